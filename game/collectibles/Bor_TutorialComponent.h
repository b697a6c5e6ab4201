#pragma once
// A tutorial zone: while players stand in the actor's player detector, the
// game manager's tutorial text shows the prompt of the controller kind in
// use; when the players use different kinds the prompt cycles through them,
// each staying the template's cycle time. The kind of controller comes from
// the input adapter per player on the console ("WII"); other platform
// names have one fixed prompt each.
//
// One tutorial may be the sprint tutorial: once shown and then hidden
// (switched off, or left by the players), it sets the saved universe's
// sprint-tutorial-disabled flag, and no sprint tutorial shows while the flag
// stays (the game manager may clear it on checkpoint reloads).
//
// Template record (positional): enabled from the start, sprint tutorial,
// cycle time (seconds), then the text ids of pad types 4, 3, 5, 2, 6, 7
// and 1.
//
// Main thread only; nothing allocates after load (the list of pad types
// holds at most one entry per player).
#include "core/container/FixedArray.h"
#include "core/id/LocalisationId.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Bor_TutorialComponent_Template;
class PlayerDetectorComponent;

class Bor_TutorialComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_TutorialComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_TutorialComponent, MemoryId::mId_Factory)

public:
    enum : u32 { MaxPadTypes = 4 };
    // Held in place: the list is rebuilt every frame and never allocates.
    typedef FixedArray<i32, MaxPadTypes> PadTypeList;

    Bor_TutorialComponent() {}
    ~Bor_TutorialComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }

    // The player detector; enabled from the template; the trigger listened
    // to; a sprint tutorial tells the game manager that the level has one.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // The trigger's activation flag enables or disables the tutorial.
    void onEvent(Event* event) override;
    void Update(f32 dt) override;

    // The prompt set up; shown once and on screen. With no pad type to
    // show (no active player in the game's list) nothing shows.
    void show(f32 dt);
    void hide();
    void reset();
    // The prompt of that pad type on the game manager's tutorial text.
    void setup(i32 padType);
    // The saved universe's flag; false without a game manager or universe.
    static bool isSprintTutorialDisabled();
    void disableSprintTutorialIfNeeded();

    // The text id the template gives a pad type (invalid for a type it has
    // no field for).
    static LocalisationId textOf(const Bor_TutorialComponent_Template& tpl, i32 padType);
    // The platform name the prompts are chosen by: the system adapter's,
    // "WII" without one.
    static const char* platformName();

    bool isEnabled() const { return m_enabled; }
    bool wasShown() const { return m_shownOnce; }
    bool isTextOnScreen() const { return m_textOnScreen; }
    f32 getCycleTimer() const { return m_cycleTimer; }
    const PadTypeList& getPadTypes() const { return m_padTypes; }
    i32 getIndex() const { return m_index; }
    i32 getCurrentPadType() const { return m_currentPadType; }

    // Over the run: the tutorial on screen now (null when none; the last one
    // set up wins) and the prompts set up, for the program's frame line and
    // closing report.
    static const Bor_TutorialComponent* s_onScreen;
    static u32 s_setupCount;

private:
    const Bor_TutorialComponent_Template* tpl() const;
    // The prompt chosen and set up; false when there is none to show.
    bool updateSetup(f32 dt);

    PlayerDetectorComponent* m_detector = nullptr;
    bool m_enabled = false;
    bool m_shownOnce = false;
    bool m_textOnScreen = false;
    f32 m_cycleTimer = 0.f;
    PadTypeList m_padTypes;
    i32 m_index = -1;
    i32 m_currentPadType = -1;
};

class Bor_TutorialComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_TutorialComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_TutorialComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_TutorialComponent::GetClassCRCStatic(); }

    // The pad types whose texts the record holds, in the record's order.
    enum : u32 { TextCount = 7 };
    static const i32 TextPadTypes[TextCount];

    i32 m_enabledAtStart = 0;
    i32 m_sprintTutorial = 0;
    f32 m_cycleTime = 1.f;
    LocalisationId m_texts[TextCount]; // in TextPadTypes' order
};

} // namespace ZOK
