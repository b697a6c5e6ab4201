#pragma once
// A strike that shoots: at the hit marker it spawns a bullet actor at a
// bone (the actor's place without one), turned along the launch direction
// (mirrored for a flipped actor), enables it, gives it its direction (times
// the speed factor) and target, and tells its own actor that a bullet left
// (Bor_EventHunterBulletLaunched, its value the bullet's reference). The
// action ends at its finish marker, or with its animation unless looping.
// The owner sets the launch direction and the target before the marker.
//
// Bor_AIHunterLaunchBulletAction_Template's fields, after the strike base's:
// finish marker ("MRK_Hit_Performed"), bone name, bullet path, target
// height, use bone orientation, speed factor (1).
//
// Main thread only.
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "engine/actors/Spawner.h"
#include "game/ai/Bor_AIPerformHitAction.h"

namespace ZOK {

class Bor_AIHunterLaunchBulletAction_Template : public Bor_AIPerformHitAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIHunterLaunchBulletAction_Template, Bor_AIPerformHitAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIHunterLaunchBulletAction_Template, MemoryId::mId_Factory)

public:
    Bor_AIHunterLaunchBulletAction_Template();
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    StringID m_finishMarker;
    StringID m_boneName; // invalid: the actor's place
    Path m_bulletPath;
    f32 m_targetHeight;
    i32 m_useBoneOrientation;
    f32 m_speedFactor;
};

class Bor_AIHunterLaunchBulletAction : public Bor_AIPerformHitAction {
    ZOK_DECLARE_CLASS_CRC(Bor_AIHunterLaunchBulletAction, Bor_AIPerformHitAction)

public:
    static constexpr u32 NoBone = 0xFFFFFFFFu;

    Bor_AIHunterLaunchBulletAction();
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    // The base's; the bullet path declared to the spawner (made when
    // missing).
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActivate() override;
    void onEvent(Event* event) override;
    void update(f32 dt) override;
    void performHit() override;

    // The spawn angle of a launch along d (a unit vector): its heading,
    // mirrored (pi minus it) for a flipped actor.
    static f32 launchAngle(const Vec2d& d, bool flipped);

    void setLaunchDir(const Vec2d& dir) { m_launchDir = dir; }
    const Vec2d& getLaunchDir() const { return m_launchDir; }
    void setBulletTarget(const ObjectRef& target) { m_bulletTarget = target; }
    // The last bullet launched, and the spawn angle it was given.
    const ObjectRef& getLastBullet() const { return m_lastBullet; }
    f32 getLastAngle() const { return m_lastAngle; }
    u32 getLaunched() const { return m_launched; }

    // Bullets every hunter launch has sent since the program started.
    static u32 s_launched;

protected:
    int m_markerReached;
    u32 m_boneIndex;
    Vec2d m_launchDir;
    SpawneeGenerator m_generator;
    ObjectRef m_bulletTarget;
    ObjectRef m_lastBullet;
    f32 m_lastAngle;
    u32 m_launched;
};

} // namespace ZOK
