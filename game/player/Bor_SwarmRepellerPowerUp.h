#pragma once
// The swarm-repeller display's record: the repeller actor that follows the
// hero while the power-up is on, and its follow smoothing.
#include "core/file/Path.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Spawner.h"
#include "game/player/Bor_PowerUpDisplay.h"

namespace ZOK {

class Bor_BlackSwarmRepellerAIComponent;

class Bor_SwarmRepellerPowerUp_Template : public Bor_PowerUpDisplay_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_SwarmRepellerPowerUp_Template, Bor_PowerUpDisplay_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_SwarmRepellerPowerUp_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    Path m_repellerActorPath;
    Vec2d m_repellerOffset = Vec2d(0.f, 0.f); // facing right, unscaled
    f32 m_followSpeedBlend = 1.f;
    f32 m_followMinSpeed = 0.f;
    f32 m_followMaxSpeed = 1.f;
    f32 m_followMinBlend = 0.f;
    f32 m_followMaxBlend = 1.f;
};

// The repeller that floats just in front of the hero while the swarm
// repeller power-up is on: bought with one unit when the power-up comes on,
// each further unit restarts its pulse (one a frame); it wears out after
// the cycles its own template allows or when the player dies.
class Bor_SwarmRepellerPowerUp : public Bor_PowerUpDisplay {
    ZOK_DECLARE_CLASS_CRC(Bor_SwarmRepellerPowerUp, Bor_PowerUpDisplay)
    ZOK_DECLARE_CREATE_NEW(Bor_SwarmRepellerPowerUp, MemoryId::mId_Gameplay)

public:
    // How far in front of the hero the repeller is drawn.
    static constexpr f32 DepthAhead = 0.001f;

    ~Bor_SwarmRepellerPowerUp() override;

    void onActorLoaded(Pickable::HotReloadType hotReload) override;
    // Removes the repeller but stays active: it comes back only after the
    // power-up went off and on again, or after a reset.
    void onBecomeInactive() override { destroyRepeller(); }
    void update(f32 dt) override;
    // A reset removes the repeller at once and makes the display idle.
    void onEvent(Event* event) override;

    // A repeller at the hero, bound to him; one unit spent, spawned or not
    // (nothing without a world).
    void createRepeller();
    // Unbinds and destroys the repeller (nothing while idle); stays active.
    void destroyRepeller();
    void updateRepellerPosition(f32 dt);
    // Ammunition above 1 (unlimited included): the repeller's pulse restarts
    // and one unit goes.
    void checkRefill();
    // Worn out past its cycles, or the player dead or gone: power-up off.
    void checkDisableCondition();

    const Bor_SwarmRepellerPowerUp_Template* tpl() const {
        return static_cast<const Bor_SwarmRepellerPowerUp_Template*>(m_template);
    }
    i32 isRepellerActive() const { return m_repellerActive; }
    const ActorRef& getRepellerActor() const { return m_repellerActor; }
    Bor_BlackSwarmRepellerAIComponent* getRepellerAI() const { return m_repellerAI; }
    const SpawneeGenerator& getRepellerSpawner() const { return m_repellerSpawner; }

private:
    i32 m_repellerActive = 0;
    Vec3d m_followPrevTarget = Vec3d(0.f, 0.f, 0.f);
    Vec3d m_followSpeed = Vec3d(0.f, 0.f, 0.f);
    SpawneeGenerator m_repellerSpawner;
    ActorRef m_repellerActor;
    Bor_BlackSwarmRepellerAIComponent* m_repellerAI = nullptr;
};

} // namespace ZOK
