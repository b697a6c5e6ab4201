#pragma once
// The base of the game's reactions to a hit. Activation turns the actor
// toward its attacker, may randomise the animation's speed, sends the
// template's reward request to the game manager when a player's hit
// started it, and switches the wind off while it plays.
//
// Bor_AIReceiveHitAction_Template's fields, after the action's (whose
// animation defaults here to "ReceiveHit"): reward event (a tagged event),
// play rate random, face attacker, ignore wind.
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "gameplay/ai/AIReceiveHitAction.h"

namespace ZOK {

class Bor_EventSpawnReward;
class HitStim;

class Bor_AIReceiveHitAction_Template : public AIReceiveHitAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIReceiveHitAction_Template, AIReceiveHitAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIReceiveHitAction_Template, MemoryId::mId_Factory)

public:
    static constexpr u32 DefaultAnim = 0x3298C6D8u; // "ReceiveHit"

    Bor_AIReceiveHitAction_Template();
    ~Bor_AIReceiveHitAction_Template() override;
    Bor_AIReceiveHitAction_Template(const Bor_AIReceiveHitAction_Template&) = delete;
    Bor_AIReceiveHitAction_Template& operator=(const Bor_AIReceiveHitAction_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    Bor_EventSpawnReward* m_rewardEvent; // owned; null: none
    f32 m_playRateRandom;                // 0: the animation's own speed
    i32 m_faceAttacker;                  // 1
    i32 m_ignoreWind;                    // 1
};

class Bor_AIReceiveHitAction : public AIReceiveHitAction {
    ZOK_DECLARE_CLASS_CRC(Bor_AIReceiveHitAction, AIReceiveHitAction)

public:
    static constexpr u32 TurnInput = 0x74170609u; // 1 when the actor turned to its attacker

    Bor_AIReceiveHitAction();
    ~Bor_AIReceiveHitAction() override;
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    // The base's registration, and the Glet count query, which reaches the
    // current action through the AI component.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void updateAnimInputs() override;
    void onActivate() override;
    void onDeactivate() override;

    // --- added here ---
    // Only a PunchStim is taken; another leaves the previous hit's data.
    virtual void setData(HitStim* stim);

    const Bor_AIReceiveHitAction_Template* getHitTemplate() const;
    const ObjectRef& getAttacker() const { return m_attacker; }
    i32 getReceiveHitType() const { return m_receiveHitType; }
    u32 getHitLevel() const { return m_hitLevel; }
    const Vec2d& getHitDir() const { return m_hitDir; }
    f32 getHitParameter() const { return m_hitParameter; }
    i32 getTurnToAttacker() const { return m_turnToAttacker; }
    // The play rate the last activation set (1 when it set none).
    f32 getPlayRate() const { return m_playRate; }
    // The reward requests activations have sent.
    u32 getRewardsSent() const { return m_rewardsSent; }

protected:
    // The owning behaviour's reaction timer is 0; also true when the owner
    // is not the game's receive-hit behaviour (the reaction counts as run
    // out).
    bool isReactionTimerDone() const;
    // Flips the actor to face the attacker when the template asks.
    void faceAttacker();

    Bor_EventSpawnReward* m_rewardEvent; // owned copy, made on first use
    ObjectRef m_attacker;
    i32 m_receiveHitType;
    u32 m_hitLevel;
    Vec2d m_hitDir;
    f32 m_hitParameter;
    i32 m_turnToAttacker;
    f32 m_savedWindMultiplier;
    f32 m_playRate;
    u32 m_rewardsSent;
};

} // namespace ZOK
