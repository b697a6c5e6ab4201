#pragma once
// A shooter enemy's close attack: it gives its one action the victim, plays
// it from the start of the actor's animation and ends when it ends.
//
// Bor_AIShooterCloseAttackBehavior_Template's fields, after the behaviour
// name: the attack action (a tagged action template).
//
// Main thread only.
#include "core/id/ObjectRef.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class Bor_AIShooterCloseAttackBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIShooterCloseAttackBehavior_Template, TemplateAIBehavior, 0x57732622u)
    ZOK_DECLARE_CREATE_NEW(Bor_AIShooterCloseAttackBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIShooterCloseAttackBehavior_Template() = default;
    ~Bor_AIShooterCloseAttackBehavior_Template() override;
    Bor_AIShooterCloseAttackBehavior_Template(const Bor_AIShooterCloseAttackBehavior_Template&) = delete;
    Bor_AIShooterCloseAttackBehavior_Template& operator=(const Bor_AIShooterCloseAttackBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_attackAction = nullptr; // owned
};

class Bor_AIShooterCloseAttackBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIShooterCloseAttackBehavior, AIBehavior, 0x6F13E356u)

public:
    Bor_AIShooterCloseAttackBehavior() = default;
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActivate() override;
    void onDeactivate() override;
    void onActionFinished() override;

    void setVictim(const ObjectRef& victim) { m_victim = victim; }
    const ObjectRef& getVictim() const { return m_victim; }
    AIAction* getAttackAction() const { return m_attackAction; }

private:
    AIAction* m_attackAction = nullptr;
    ObjectRef m_victim;
};

} // namespace ZOK
