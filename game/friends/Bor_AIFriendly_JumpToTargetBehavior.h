#pragma once
// Makes a friendly character jump onto the actor that its order giver links
// to: the first link of the giver's link component that resolves to an
// actor is written into the jump action's target, and the jump starts
// anew; its end ends the behaviour. A giver without links leaves the jump
// aimed where it was.
//
// Bor_AIFriendly_JumpToTargetBehavior_Template's fields: the name, then the
// jump action slot (only an AIJumpToTargetAction is kept). Main thread only.
#include "core/id/ObjectRef.h"
#include "game/ai/Bor_AIGroundBaseBehavior.h"

namespace ZOK {

class AIJumpToTargetAction;

class Bor_AIFriendly_JumpToTargetBehavior_Template : public Bor_AIGroundBaseBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIFriendly_JumpToTargetBehavior_Template, Bor_AIGroundBaseBehavior_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIFriendly_JumpToTargetBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIFriendly_JumpToTargetBehavior_Template() {}
    ~Bor_AIFriendly_JumpToTargetBehavior_Template() override;
    Bor_AIFriendly_JumpToTargetBehavior_Template(const Bor_AIFriendly_JumpToTargetBehavior_Template&) = delete;
    Bor_AIFriendly_JumpToTargetBehavior_Template&
    operator=(const Bor_AIFriendly_JumpToTargetBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_jumpAction = nullptr; // owned
};

class Bor_AIFriendly_JumpToTargetBehavior : public Bor_AIGroundBaseBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIFriendly_JumpToTargetBehavior, Bor_AIGroundBaseBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIFriendly_JumpToTargetBehavior, MemoryId::mId_Factory)

public:
    Bor_AIFriendly_JumpToTargetBehavior() : m_jumpAction(nullptr), m_orderGiver() {}

    void onActorLoaded(Pickable::HotReloadType type) override;
    void setData(Event* event) override;
    void onActivate() override;
    void onDeactivate() override;
    void onActionFinished() override;

    void startJump();

    AIJumpToTargetAction* getJumpAction() const { return m_jumpAction; }
    const ObjectRef& getOrderGiver() const { return m_orderGiver; }

private:
    AIJumpToTargetAction* m_jumpAction;
    ObjectRef m_orderGiver;
};

} // namespace ZOK
