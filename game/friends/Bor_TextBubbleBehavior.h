#pragma once
// A bubble actor that shows one localised text at a time in its own text
// box. EventDisplayText names the text (the invalid id hides it) and
// EventActivate allows or forbids showing (allowed until the first one
// arrives). Four actions from the template animate it: sleep (hidden), open,
// idle (the text shown, in black) and close; a new text while one is shown
// closes the bubble and opens it again on the new text. The box is hidden
// in every state but idle.
//
// Bor_TextBubbleBehavior_Template's fields: a StringID of its own (kept,
// unused; the behaviour name is not in the record), then the sleep, open,
// idle and close actions (tagged action templates). Main thread only.
#include "core/id/LocalisationId.h"
#include "core/id/StringID.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class UITextBox;

class Bor_TextBubbleBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_TextBubbleBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_TextBubbleBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_TextBubbleBehavior_Template() = default;
    ~Bor_TextBubbleBehavior_Template() override;
    Bor_TextBubbleBehavior_Template(const Bor_TextBubbleBehavior_Template&) = delete;
    Bor_TextBubbleBehavior_Template& operator=(const Bor_TextBubbleBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    StringID m_ownId;                           // read, unused
    AIAction_Template* m_sleepAction = nullptr; // owned
    AIAction_Template* m_openAction = nullptr;  // owned
    AIAction_Template* m_idleAction = nullptr;  // owned
    AIAction_Template* m_closeAction = nullptr; // owned
};

class Bor_TextBubbleBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_TextBubbleBehavior, AIBehavior)

public:
    Bor_TextBubbleBehavior() = default;
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void onActivate() override;
    void onActionFinished() override;

    // Showing is allowed until an EventActivate forbids it.
    bool isShowAllowed() const { return !m_activationReceived || m_activated; }

    AIAction* getSleepAction() const { return m_sleepAction; }
    AIAction* getOpenAction() const { return m_openAction; }
    AIAction* getIdleAction() const { return m_idleAction; }
    AIAction* getCloseAction() const { return m_closeAction; }
    UITextBox* getTextBox() const { return m_textBox; }
    LocalisationId getTextId() const { return m_textId; }
    bool isTextRequested() const { return m_textRequested; }
    bool isHideRequested() const { return m_hideRequested; }

private:
    const Bor_TextBubbleBehavior_Template* getBubbleTemplate() const;
    void startSleep();
    void updateSleep();
    void startOpen();
    void startIdle();
    void updateIdle();
    void startClose();
    void hideBox();

    UITextBox* m_textBox = nullptr;
    AIAction* m_sleepAction = nullptr;
    AIAction* m_openAction = nullptr;
    AIAction* m_idleAction = nullptr;
    AIAction* m_closeAction = nullptr;
    LocalisationId m_textId;
    bool m_activated = false;
    bool m_activationReceived = false;
    bool m_textRequested = false;
    bool m_hideRequested = false;
};

} // namespace ZOK
