#pragma once
// The heart-shield display's record: the heart actor that follows the hero
// while the heart power-up is on, and its follow smoothing.
#include "core/file/Path.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Spawner.h"
#include "game/player/Bor_PowerUpDisplay.h"

namespace ZOK {

class Bor_HeartShield_Template : public Bor_PowerUpDisplay_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_HeartShield_Template, Bor_PowerUpDisplay_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_HeartShield_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    Path m_heartActorPath;                 // empty: no heart is ever spawned
    StringID m_disappearBehavior;          // asked of the heart when it goes without haste
    Vec2d m_heartOffset = Vec2d(0.f, 0.f); // facing right, unscaled
    f32 m_followSpeedBlend = 1.f;
    f32 m_followMinSpeed = 0.f;
    f32 m_followMaxSpeed = 1.f;
    f32 m_followMinBlend = 0.f;
    f32 m_followMaxBlend = 1.f;
};

// The heart that floats beside the hero while its player has every hit
// point its maximum allows: the display keeps the heart power-up on then,
// spawns the heart and makes it follow the hero with the springy smoothing;
// below the maximum the power-up goes off and the heart is asked to play its
// way out. Deactivation removes the heart at once.
class Bor_HeartShield : public Bor_PowerUpDisplay {
    ZOK_DECLARE_CLASS_CRC(Bor_HeartShield, Bor_PowerUpDisplay)
    ZOK_DECLARE_CREATE_NEW(Bor_HeartShield, MemoryId::mId_Gameplay)

public:
    ~Bor_HeartShield() override;

    // Declares the heart's template to the spawner (nothing for an empty path).
    void onActorLoaded(Pickable::HotReloadType hotReload) override;
    // The next update applies the wanted state afresh.
    void onBecomeActive() override { m_initialized = 0; }
    void onBecomeInactive() override { destroyHeartActor(1); }
    void update(f32 dt) override;

    // Enables or disables the heart when it exists.
    void show(int visible);
    // A heart in the current world's root scene at the hero, bound to him.
    void createHeartActor();
    // Unbinds and forgets the heart; immediate: disabled and destroyed,
    // else asked to switch to its disappearing behaviour.
    void destroyHeartActor(int immediate);

    const Bor_HeartShield_Template* tpl() const { return static_cast<const Bor_HeartShield_Template*>(m_template); }
    const ActorRef& getHeartActor() const { return m_heartActor; }
    const SpawneeGenerator& getHeartSpawner() const { return m_heartSpawner; }
    i32 isInitialized() const { return m_initialized; }
    i32 isHeartWanted() const { return m_heartWanted; }
    void setHeartWanted(i32 wanted) { m_heartWanted = wanted; }

protected:
    i32 m_initialized = 0;
    i32 m_heartWanted = 0;
    Vec3d m_followPrevTarget = Vec3d(0.f, 0.f, 0.f);
    Vec3d m_followSpeed = Vec3d(0.f, 0.f, 0.f);
    SpawneeGenerator m_heartSpawner;
    ActorRef m_heartActor;
};

} // namespace ZOK
