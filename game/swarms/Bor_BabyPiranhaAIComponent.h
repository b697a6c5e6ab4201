#pragma once
// The brain of a baby piranha school (game/friends/Bor_BabyPiranhaComponent.h)
// on the same actor. It picks a target within its detection range (a
// player first, else an enemy of its faction, preferring the one its group
// attacked least last frame, then the nearest), makes the school follow it
// along the water and, once it is within attack range, launches an upward
// attack (the target above the school) or a downward one (at or below),
// then cools down and drops it. Damage is not dealt on contact alone: the
// AI files an attack request with the fight manager every frame and only a
// grant (Bor_EventAttackGranted) in an attack state tests the attacking
// fish against the victim and, on contact, sends one punch straight up. An
// enemy punch of level 2 or more scatters the school for a while.
//
// Template record (positional): the AI base's record, then the 16 fields
// below in their declared order. The instance record is the AI base's.
// Main thread only.
#include "engine/actors/Actor.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {

class ActorComponent;

class Bor_BabyPiranhaAIComponent_Template : public AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BabyPiranhaAIComponent_Template, AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BabyPiranhaAIComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_followSpeed = 0.5f;         // units per second
    f32 m_detectRange = 5.f;          // targets are found and kept within it
    f32 m_attackRange = 1.f;          // an attack starts under it
    f32 m_attackStateDuration = 0.5f; // seconds
    f32 m_cooldownDuration = 2.f;     // seconds
    f32 m_ambientAttackRatio = 0.05f; // fish jumping while calm
    f32 m_upAttackRatio = 0.3f;
    f32 m_downAttackRatio = 0.3f;
    f32 m_idlePloufWeight = 0.001f;
    f32 m_attackPloufWeight = 0.005f;
    f32 m_aiReserved1 = 0.1f;
    f32 m_aiReserved2 = 3.f;
    f32 m_hitDuration = 2.f; // seconds the school scatters after a punch
    u32 m_punchLevel = 1;
    f32 m_punchParam = 1.f;
    i32 m_checkSameWater = 0; // a grant counts only for a victim in the school's water
};

class Bor_BabyPiranhaAIComponent : public AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BabyPiranhaAIComponent, AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BabyPiranhaAIComponent, MemoryId::mId_Factory)

public:
    enum State : u32 {
        State_Idle = 0,
        State_Follow = 1,
        State_AttackUp = 2,
        State_AttackDown = 3,
        State_Cooldown = 4,
        State_Hit = 5,
    };
    static constexpr f32 PunchAngle = 1.5707964f; // straight up

    Bor_BabyPiranhaAIComponent() = default;
    ~Bor_BabyPiranhaAIComponent() override = default;

    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onEvent(Event* event) override;

    void setState(State s);
    // Players first, then enemies of the faction; false when none is in range.
    bool searchTarget(ActorRef& target, u32& score);
    bool searchTargetByType(ActorRef& target, u32& score, bool players);
    // True while the school keeps following this frame.
    bool followTarget(f32 dt);
    void mayAttackTarget();

    State getState() const { return m_state; }
    const ActorRef& getTarget() const { return m_target; }
    f32 getTimer() const { return m_timer; }
    // The school on the actor (reached through Bor_BabyPiranhaAccess).
    ActorComponent* getSchool() const { return m_school; }
    // Punches sent, grants received in an attack state and used.
    u32 getBiteCount() const { return m_bites; }
    u32 getGrantCount() const { return m_grants; }
    const Bor_BabyPiranhaAIComponent_Template* getPiranhaAITemplate() const;

private:
    void normalEntry();
    void requestAttack();
    u32 attackerScore(Actor* candidate) const;
    ObjectRef schoolWater() const;

    ActorComponent* m_school = nullptr;
    f32 m_timer = 0.f;
    State m_state = State_Idle;
    ActorRef m_target;
    f32 m_punchAngle = PunchAngle;
    u32 m_bites = 0;
    u32 m_grants = 0;
};

} // namespace ZOK
