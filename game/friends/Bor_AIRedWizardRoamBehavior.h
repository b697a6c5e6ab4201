#pragma once
// The red wizard's wandering: the ground roam, plus a greeting. While it
// walks, a friendly actor (one of the factions toward which the wizard's
// has interaction bit 8) strictly within greetRange in front of it and
// facing it is greeted with the greet action, once the wizard has walked
// for more than greetCooldown since the last greeting (pauses and turns do
// not count; the first may come on the first walking frame). After a
// greeting it walks on the way it faces.
//
// Bor_AIRedWizardRoamBehavior_Template's fields, after the roam template's:
// the greet action slot, greetRange (2.0), greetCooldown (1.0 s). Main
// thread only; nothing is allocated per frame.
#include "game/ai/Bor_AIGroundRoamBehavior.h"

namespace ZOK {

class Bor_AIRedWizardRoamBehavior_Template : public Bor_AIGroundRoamBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIRedWizardRoamBehavior_Template, Bor_AIGroundRoamBehavior_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIRedWizardRoamBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIRedWizardRoamBehavior_Template() {}
    ~Bor_AIRedWizardRoamBehavior_Template() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_greetAction = nullptr; // owned
    f32 m_greetRange = 2.f;
    f32 m_greetCooldown = 1.f; // seconds
};

class Bor_AIRedWizardRoamBehavior : public Bor_AIGroundRoamBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIRedWizardRoamBehavior, Bor_AIGroundRoamBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIRedWizardRoamBehavior, MemoryId::mId_Factory)

public:
    // The interaction bit of the factions the wizard greets.
    static constexpr u32 GreetInteraction = 8;

    Bor_AIRedWizardRoamBehavior() : m_greetAction(nullptr), m_greetTimer(0.f), m_greetings(0) {}

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActivate() override;
    void onActionFinished() override;
    bool updateMove(f32 dt) override;

    void onActionFinishedGreet();
    bool checkGreet();

    const Bor_AIRedWizardRoamBehavior_Template* getWizardRoamTemplate() const;
    AIAction* getGreetAction() const { return m_greetAction; }
    f32 getGreetTimer() const { return m_greetTimer; }
    // Greetings started since loading (the program's report).
    u32 getGreetingCount() const { return m_greetings; }

private:
    AIAction* m_greetAction;
    f32 m_greetTimer; // seconds of walking since the last greeting
    u32 m_greetings;
};

} // namespace ZOK
