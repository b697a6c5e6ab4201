#pragma once
// Dances with the sender of a Bor_EventDance: walks (the movement base's
// move action) until it stands within 0.1 of the partner horizontally, then
// faces right and plays the dance action (the movement base's first, idle,
// action) in time with the game metronome: after each activation the
// WaitForBar input holds until the first frame whose bar position is below
// two frame times. A partner that is gone ends it.
//
// Bor_AIRedWizardDanceBehavior_Template's fields, after the movement
// template's: barRate (1.0), beatOffset (0.0, in beats). Nothing is
// serialised at run time. Main thread only.
#include "core/id/ObjectRef.h"
#include "game/ai/Bor_AIGroundBaseMovementBehavior.h"

namespace ZOK {

class Bor_AIRedWizardDanceBehavior_Template : public Bor_AIGroundBaseMovementBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIRedWizardDanceBehavior_Template, Bor_AIGroundBaseMovementBehavior_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIRedWizardDanceBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIRedWizardDanceBehavior_Template() {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    f32 m_barRate = 1.f;
    f32 m_beatOffset = 0.f; // beats
};

class Bor_AIRedWizardDanceBehavior : public Bor_AIGroundBaseMovementBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIRedWizardDanceBehavior, Bor_AIGroundBaseMovementBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIRedWizardDanceBehavior, MemoryId::mId_Factory)

public:
    static constexpr u32 WaitForBarInputId = 0xE6C985DDu; // "WaitForBar"
    static constexpr f32 ReachDistance = 0.1f;

    Bor_AIRedWizardDanceBehavior() : m_waitForBar(1), m_partner() {}

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    int isActivatedByEvent(Event* event) override;
    void onActivate() override;
    void onDeactivate() override;

    const Bor_AIRedWizardDanceBehavior_Template* getDanceTemplate() const;
    i32 isWaitingForBar() const { return m_waitForBar; }
    const ObjectRef& getPartner() const { return m_partner; }

private:
    i32 m_waitForBar;
    ObjectRef m_partner;
};

} // namespace ZOK
