#pragma once
// A shooter enemy's damage shown by steps: a table maps ranges of health to
// a hit and an idle animation. Each hit is taken (with damage when it is a
// damage hit for the faction or a rehit), the step for the new health is
// chosen, its hit animation plays once and then its idle animation; the
// sender is told the hit landed. The behaviour never ends by itself.
//
// Bor_AIShooterStepDamageBehavior_Template's fields, after the behaviour
// name: the steps (a count, then per step its health, hit animation and
// idle animation), in data order. A step applies while the health is at
// most its value; the last step in data order that qualifies is chosen.
//
// Both classes take the identity their data gives (not their names' hash).
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class HitStim;

struct Bor_StepDamage {
    // An object block, then the fields.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    i32 m_health = 0;
    StringID m_hitAnim;
    StringID m_idleAnim;
};

class Bor_AIShooterStepDamageBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIShooterStepDamageBehavior_Template, TemplateAIBehavior, 0xA9B7DFCDu)
    ZOK_DECLARE_CREATE_NEW(Bor_AIShooterStepDamageBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIShooterStepDamageBehavior_Template() = default;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    // The step for that health, or null (no step, or the health is above
    // every threshold).
    const Bor_StepDamage* getStepDamageFromHealth(i32 health) const;

    Vector<Bor_StepDamage> m_steps;
};

class Bor_AIShooterStepDamageBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIShooterStepDamageBehavior, AIBehavior, 0x2A186004u)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void onActivate() override;

    const Bor_StepDamage* getCurrentStep() const { return m_currentStep; }
    const StringID& getLastAnim() const { return m_lastAnim; }

private:
    const Bor_AIShooterStepDamageBehavior_Template* getStepTemplate() const;
    const Bor_StepDamage* stepForHealth() const;
    void onHit(HitStim* stim);
    void playAnimation(const StringID& name);
    bool animationFinished() const;

    const Bor_StepDamage* m_currentStep = nullptr; // into the template's steps
    StringID m_lastAnim;                           // the last one this behaviour started
};

} // namespace ZOK
