#pragma once
// The creature explodes: its health goes to 0, its effect plays ("Explode"
// by default), its debris fly out on Bezier curves fanned over the
// template's spread to the end radius, its reward goes to the game manager
// (as many as the level of the last hit it took gives), and a circular hit
// grows from the start radius to the end radius over the growth time (none
// at all with no growth time). When the hit has grown and the animation
// has ended (without an animation the actor is made transparent), the actor
// goes away one second later: a spawned one is disabled, a placed one
// destroyed; or, without the removal flag, the action ends.
//
// Bor_AIExplodeAction_Template's fields, after the action's: start radius,
// end radius (1), growth time, an int kept but not used, hit type (an int
// enumeration of -1, 0, 1, 3, 4, 5, 6, 7), hit level, remove actor (1),
// effect name, debris path, debris count, debris spread (2 pi), debris
// start angle, reward event (a tagged event), reward by hit level (a
// counted array, {0, 1, 2, 4}).
//
// Main thread only; the growing hit sends one pooled stim a frame.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/math/Angle.h"
#include "engine/actors/Spawner.h"
#include "engine/physics/PhysShapes.h"
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class Bor_EventSpawnReward;

class Bor_AIExplodeAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIExplodeAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIExplodeAction_Template, MemoryId::mId_Factory)

public:
    Bor_AIExplodeAction_Template();
    ~Bor_AIExplodeAction_Template() override;
    Bor_AIExplodeAction_Template(const Bor_AIExplodeAction_Template&) = delete;
    Bor_AIExplodeAction_Template& operator=(const Bor_AIExplodeAction_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;
    // Takes the event (null: none).
    void setRewardEvent(Bor_EventSpawnReward* event);
    // The largest amount of the list (0 for an empty list).
    u32 getLargestReward() const;

    f32 m_startRadius;
    f32 m_endRadius;
    f32 m_growDuration; // 0: no hit
    i32 m_unused;
    i32 m_hitType;
    u32 m_hitLevel;
    i32 m_removeActor;
    StringID m_fxName; // invalid: "Explode"
    Path m_debrisPath;
    u32 m_debrisCount;
    Angle m_debrisSpread;
    Angle m_debrisStartAngle;
    Bor_EventSpawnReward* m_rewardEvent; // owned; null: none
    Vector<u32> m_rewardByHitLevel;
};

class Bor_AIExplodeAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(Bor_AIExplodeAction, AIAction)

public:
    Bor_AIExplodeAction();
    ~Bor_AIExplodeAction() override;
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActivate() override;
    void update(f32 dt) override;
    // The Glet count query.
    void onEvent(Event* event) override;

    f32 getRadius() const { return m_radius; }
    f32 getGrowTime() const { return m_growTime; }
    f32 getRemoveTimer() const { return m_removeTimer; }
    int hasDebris() const { return m_hasDebris; }
    u32 getHitsSent() const { return m_hitsSent; }
    u32 getDebrisSpawned() const { return m_debrisSpawned; }
    u32 getRewardsSent() const { return m_rewardsSent; }
    // The directions the last activation threw its debris in (spawned or not).
    const Vector<Vec2d>& getDebrisDirections() const { return m_debrisDirections; }

    // Across the program: explosions started, debris spawned.
    static u32 s_explosions;
    static u32 s_debris;

private:
    void sendStim();
    void spawnReward();
    void throwDebris();

    PhysShapeCircle m_shape;
    f32 m_radius;
    f32 m_growTime;
    SpawneeGenerator m_generator;
    int m_hasDebris;
    f32 m_removeTimer;
    Bor_EventSpawnReward* m_reward; // owned copy
    u32 m_hitsSent;
    u32 m_debrisSpawned;
    u32 m_rewardsSent;
    Vector<Vec2d> m_debrisDirections;
};

} // namespace ZOK
