#pragma once
// A Murkel lurking in a hole in the ground. It stays at its placed position
// and watches the players of its depth layer: one inside the detect shape
// is near (the animation hears it, and a Murkel that starts hidden opens its
// hole); one near and also inside the attack shape makes it strike, once the
// cool-down since the last strike is over. The strike's animation root
// motion, scaled vertically, carries it out of the hole, always measured
// from the placed position; when the strike ends it is back at that position
// with the cool-down reloaded. The behaviour never ends by itself.
//
// Hits below the return level are sent back by the owning component while a
// hit window of its current action is open (returnsHits).
//
// Bor_AIMurkelTrapBehavior_Template's fields, after the behaviour name:
// starts hidden, root motion scale y, anim param, attack cool-down
// (seconds), return-hit max level, detect shape, attack shape (tagged
// physics shapes), idle and attack actions (tagged action templates; each
// must be a polyline punch, any other class leaves that state without an
// action).
//
// Main thread only; nothing is allocated after load.
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class Bor_AIPerformHitPolylinePunchAction;
class PhysShape;

class Bor_AIMurkelTrapBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIMurkelTrapBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIMurkelTrapBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIMurkelTrapBehavior_Template() = default;
    ~Bor_AIMurkelTrapBehavior_Template() override;
    Bor_AIMurkelTrapBehavior_Template(const Bor_AIMurkelTrapBehavior_Template&) = delete;
    Bor_AIMurkelTrapBehavior_Template& operator=(const Bor_AIMurkelTrapBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    i32 m_startsHidden = 0;
    f32 m_rootMotionScaleY = 1.f;
    f32 m_animParam = 1.f;
    f32 m_attackCooldown = 0.5f;
    u32 m_returnHitMaxLevel = 0;               // 0: never
    PhysShape* m_detectShape = nullptr;        // owned; null: nobody is ever near
    PhysShape* m_attackShape = nullptr;        // owned; null: never in range
    AIAction_Template* m_trapIdle = nullptr;   // owned
    AIAction_Template* m_trapAttack = nullptr; // owned
};

class Bor_AIMurkelTrapBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIMurkelTrapBehavior, AIBehavior)

public:
    enum State : i32 { State_Idle = 1, State_Attack = 2 };

    // The animation inputs, known by their ids.
    static constexpr u32 PlayerNearInput = 0xFAF16495u;
    static constexpr u32 AnimParamInput = 0xFB27AB32u;

    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void updateAnimInputs() override;
    void onActivate() override;
    void onActionFinished() override;

    void setState(State state);
    void updateIdleState(f32 dt);
    void updateAttackState(f32 dt);
    bool getStartsHidden() const;
    bool getOpenHole() const { return m_holeOpen; }
    // Whether a hit of that level is sent back now.
    bool returnsHits(u32 level) const;

    State getState() const { return m_state; }
    f32 getCooldown() const { return m_cooldown; }
    bool isPlayerNear() const { return m_playerNear; }
    Bor_AIPerformHitPolylinePunchAction* getIdleAction() const { return m_trapIdle; }
    Bor_AIPerformHitPolylinePunchAction* getAttackAction() const { return m_trapAttack; }

private:
    const Bor_AIMurkelTrapBehavior_Template* getTrapTemplate() const;
    // The two queries for one player: near, and in attack range.
    void testPlayer(Actor* player, const Bor_AIMurkelTrapBehavior_Template& tpl, bool& near, bool& inRange) const;

    State m_state = State_Idle;
    f32 m_cooldown = 0.f;
    bool m_playerNear = false;
    bool m_holeOpen = false;
    Bor_AIPerformHitPolylinePunchAction* m_trapIdle = nullptr;
    Bor_AIPerformHitPolylinePunchAction* m_trapAttack = nullptr;
};

} // namespace ZOK
