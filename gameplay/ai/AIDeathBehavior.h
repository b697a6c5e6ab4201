#pragma once
// A death: plays its actions as the play-actions behaviour does, may take
// the actor's mover out of the world at the start (no collision, disabled,
// or weightless), and once the last action has ended pauses the AI
// component, disables the actor and ends it (disabled when the actor was
// placed in the level, destroyed when it was spawned), as the template
// asks; the three apply in that order and may combine.
//
// AIDeathBehavior_Template's fields: the play-actions template's, then
// pause component at end, disable actor at end, destroy actor at end,
// disable physics, zero weight (ints; defaults 0, 1, 0, 0, 0).
//
// Main thread only.
#include "gameplay/ai/AIPlayActionsBehavior.h"

namespace ZOK {

class AIDeathBehavior_Template : public AIPlayActionsBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(AIDeathBehavior_Template, AIPlayActionsBehavior_Template)
    ZOK_DECLARE_CREATE_NEW(AIDeathBehavior_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    i32 m_pauseComponentAtEnd = 0;
    i32 m_disableActorAtEnd = 1;
    i32 m_destroyActorAtEnd = 0;
    i32 m_disablePhysics = 0;
    i32 m_zeroWeight = 0;
};

class AIDeathBehavior : public AIPlayActionsBehavior {
    ZOK_DECLARE_CLASS_CRC(AIDeathBehavior, AIPlayActionsBehavior)

public:
    void onActivate() override;
    void onActionFinished() override;

    // The actor's end as the template asks (after the last action).
    void applyEnd();
};

} // namespace ZOK
