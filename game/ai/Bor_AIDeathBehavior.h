#pragma once
// A game creature's death: plays the death actions as the engine's death
// does, freezes the polyline mover at once, then spawns a death effect
// actor and sends the reward request of the killing blow, sized by that
// blow's level (m_rewardCounts[level]; a creature never hit, or hit at a
// level past the list, earns nothing). Effect and reward come on the death
// marker (each marker again) or at activation, as the template asks.
//
// Bor_AIDeathBehavior_Template's fields, after the engine death's: the
// reward request (a tagged event: its class id under "NAME", then its
// fields), the death effect's path, the reward counts (a counted list of
// uint), reward on marker.
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "engine/actors/Spawner.h"
#include "gameplay/ai/AIDeathBehavior.h"

namespace ZOK {

class Actor;
class Bor_EventSpawnReward;
class StickToPolylinePhysComponent;

class Bor_AIDeathBehavior_Template : public AIDeathBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIDeathBehavior_Template, AIDeathBehavior_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIDeathBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIDeathBehavior_Template();
    ~Bor_AIDeathBehavior_Template() override;
    Bor_AIDeathBehavior_Template(const Bor_AIDeathBehavior_Template&) = delete;
    Bor_AIDeathBehavior_Template& operator=(const Bor_AIDeathBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    Bor_EventSpawnReward* m_rewardEvent; // owned; null: no reward
    Path m_deathFxPath;                  // empty: no effect
    Vector<u32> m_rewardCounts;          // 0, 1, 2, 4: rewards by the killing hit's level
    i32 m_rewardOnMarker;                // 1: on the death marker; 0: at activation
};

class Bor_AIDeathBehavior : public AIDeathBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIDeathBehavior, AIDeathBehavior)

public:
    static constexpr u32 DeathMarker = 0x3D7EFB87u;

    Bor_AIDeathBehavior();
    ~Bor_AIDeathBehavior() override;

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void onActivate() override;

    // The death effect (when there is a path) and the reward request.
    void spawnFxAndReward();

    // A copy of a template's reward request (null when none, or when the
    // made object is no reward request), and its sending to the game
    // manager from the actor's place.
    static Bor_EventSpawnReward* copyRewardRequest(const Bor_EventSpawnReward* source);
    static void sendRewardRequest(Bor_EventSpawnReward* request, const Actor* actor, const ObjectRef& earner,
                                  const Vec2d& axis, u32 count);

    const Bor_AIDeathBehavior_Template* getDeathTemplate() const;
    const Bor_EventSpawnReward* getRewardEvent() const { return m_rewardEvent; }
    u32 getEffectsSpawned() const { return m_effectsSpawned; }
    u32 getRewardsSent() const { return m_rewardsSent; }
    u32 getActivations() const { return m_activations; }

private:
    StickToPolylinePhysComponent* m_stickPhys;
    SpawneeGenerator m_fxGenerator;
    Bor_EventSpawnReward* m_rewardEvent; // owned copy of the template's
    u32 m_effectsSpawned;
    u32 m_rewardsSent;
    u32 m_activations;
};

} // namespace ZOK
