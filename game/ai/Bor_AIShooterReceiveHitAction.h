#pragma once
// The flying levels' reaction to a hit: the game's reaction, then a stun.
// With a fixed stun time above 0 the action lasts that long from its
// activation, whatever the animation does; otherwise, once the hit
// animation (not looping) has ended, a stun time is drawn between the
// template's bounds from the shared sequence, the stun animation plays
// meanwhile, and the action ends when it runs out; a draw of 0 ends it at
// once.
//
// Bor_AIShooterReceiveHitAction_Template's fields, after the game
// reaction's: min stun time, max stun time, fixed stun time (-1), stun
// animation.
//
// Main thread only.
#include "game/ai/Bor_AIReceiveHitAction.h"

namespace ZOK {

class Bor_AIShooterReceiveHitAction_Template : public Bor_AIReceiveHitAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIShooterReceiveHitAction_Template, Bor_AIReceiveHitAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIShooterReceiveHitAction_Template, MemoryId::mId_Factory)

public:
    Bor_AIShooterReceiveHitAction_Template()
        : m_minStunTime(0.f), m_maxStunTime(0.f), m_fixedStunTime(-1.f), m_stunAnim() {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    f32 m_minStunTime;
    f32 m_maxStunTime;
    f32 m_fixedStunTime; // above 0: the whole length of the action
    StringID m_stunAnim;
};

class Bor_AIShooterReceiveHitAction : public Bor_AIReceiveHitAction {
    ZOK_DECLARE_CLASS_CRC(Bor_AIShooterReceiveHitAction, Bor_AIReceiveHitAction)

public:
    static constexpr u32 StunnedInput = 0xC0E070CEu;

    Bor_AIShooterReceiveHitAction() : m_stunTimer(0.f), m_stunned(0) {}
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActivate() override;
    void update(f32 dt) override;
    void updateAnimInputs() override;

    f32 getStunTimer() const { return m_stunTimer; }
    int isStunned() const { return m_stunned; }

private:
    f32 m_stunTimer;
    int m_stunned;
};

} // namespace ZOK
