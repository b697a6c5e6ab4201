#pragma once
// The flying levels' shot: at the hit marker it spawns a bullet actor at a
// bone (its end with the flag) in the actor's own scene, turned along the
// launch direction, and keeps it only when it starts near the screen: the
// bullet's box, doubled about its centre and grown by the main camera's
// half view at the launcher's depth, must hold the camera's position.
// A kept bullet is enabled and given its direction and target; another is
// destroyed at once. The action ends at its end marker.
//
// Bor_AIShooterLaunchBulletAction_Template's fields, after the strike
// base's: bone name, use bone end, bullet path, target height.
//
// Main thread only.
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "engine/actors/Spawner.h"
#include "game/ai/Bor_AIPerformHitAction.h"

namespace ZOK {

class Bor_AIShooterLaunchBulletAction_Template : public Bor_AIPerformHitAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIShooterLaunchBulletAction_Template, Bor_AIPerformHitAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIShooterLaunchBulletAction_Template, MemoryId::mId_Factory)

public:
    Bor_AIShooterLaunchBulletAction_Template() : m_boneName(), m_useBoneEnd(0), m_bulletPath(), m_targetHeight(0.f) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    StringID m_boneName;
    i32 m_useBoneEnd;
    Path m_bulletPath;
    f32 m_targetHeight;
};

class Bor_AIShooterLaunchBulletAction : public Bor_AIPerformHitAction {
    ZOK_DECLARE_CLASS_CRC(Bor_AIShooterLaunchBulletAction, Bor_AIPerformHitAction)

public:
    static constexpr u32 NoBone = 0xFFFFFFFFu;

    Bor_AIShooterLaunchBulletAction();
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActivate() override;
    void onEndMarkerReached() override { m_markerReached = 1; }
    void update(f32 dt) override;
    void performHit() override;

    // Whether a bullet spawned with that world box survives: the camera
    // test above (false without a main camera).
    bool isNearScreen(const AABB& bulletBox) const;

    void setLaunchDir(const Vec2d& dir) { m_launchDir = dir; }
    void setBulletTarget(const ObjectRef& target) { m_bulletTarget = target; }
    u32 getKept() const { return m_kept; }
    u32 getDropped() const { return m_dropped; }

protected:
    int m_markerReached;
    u32 m_boneIndex;
    Vec2d m_launchDir;
    SpawneeGenerator m_generator;
    ObjectRef m_bulletTarget;
    u32 m_kept;
    u32 m_dropped;
};

} // namespace ZOK
