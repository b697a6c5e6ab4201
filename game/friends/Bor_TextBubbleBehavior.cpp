/*
 * Runs a speech bubble as a cycle of four actions in which events only set flags and the state
 * code acts on them later. update() polls the flags while the bubble sleeps or idles, and
 * onActionFinished() moves on when the open or close action ends, so a request that arrives in
 * mid-animation waits for it. A text goes from onEvent() through the open action to startIdle(),
 * the one place that fills and shows the text box.
 */
#include "game/friends/Bor_TextBubbleBehavior.h"

#include "core/math/Color.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/EventActivate.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/ui/UITextBox.h"

namespace ZOK {

Bor_TextBubbleBehavior_Template::~Bor_TextBubbleBehavior_Template() {
    delete m_sleepAction;
    delete m_openAction;
    delete m_idleAction;
    delete m_closeAction;
}

void Bor_TextBubbleBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // Its own id in the place of the behaviour name, which stays invalid.
    serializer->Serialize(nullptr, m_ownId);
    // The order of these four reads is the record's layout, so it can't change without the data.
    AIAction_Template::SerializeMember(serializer, m_sleepAction, flags);
    AIAction_Template::SerializeMember(serializer, m_openAction, flags);
    AIAction_Template::SerializeMember(serializer, m_idleAction, flags);
    AIAction_Template::SerializeMember(serializer, m_closeAction, flags);
}

AIBehavior* Bor_TextBubbleBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_TextBubbleBehavior();
}

const Bor_TextBubbleBehavior_Template* Bor_TextBubbleBehavior::getBubbleTemplate() const {
    return DynamicCast<Bor_TextBubbleBehavior_Template>(m_template);
}

void Bor_TextBubbleBehavior::onActorLoaded(Pickable::HotReloadType) {
    const Bor_TextBubbleBehavior_Template* tpl = getBubbleTemplate();
    // Actions are created only while the list is empty, so a repeated load keeps the ones it has.
    if (tpl && m_actions.empty()) {
        m_sleepAction = createAiAction(tpl->m_sleepAction);
        m_openAction = createAiAction(tpl->m_openAction);
        m_idleAction = createAiAction(tpl->m_idleAction);
        m_closeAction = createAiAction(tpl->m_closeAction);
    }
    if (!m_actor)
        return;
    m_textBox = m_actor->GetComponent<UITextBox>();
    m_actor->registerEvent(EventActivate::GetClassCRCStatic(), m_aiComponent);
    m_actor->registerEvent(EventDisplayText::GetClassCRCStatic(), m_aiComponent);
}

void Bor_TextBubbleBehavior::onActivate() { startSleep(); }

void Bor_TextBubbleBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    AIAction* current = getCurrentAction();
    // Also keeps a null current action from matching an action pointer that was never filled in.
    if (!current)
        return;
    if (current == m_sleepAction)
        updateSleep();
    else if (current == m_idleAction)
        updateIdle();
}

void Bor_TextBubbleBehavior::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    if (const EventActivate* activate = DynamicCast<EventActivate>(event)) {
        m_activated = activate->getActivate() != 0;
        m_activationReceived = true;
    } else if (const EventDisplayText* display = DynamicCast<EventDisplayText>(event)) {
        const LocalisationId id(display->getText());
        if (id.isValid()) {
            // The flag stays set while the bubble sleeps with showing forbidden, so updateSleep()
            // opens on this text once showing is allowed.
            m_textRequested = true;
            m_textId = id;
        } else {
            m_hideRequested = true;
        }
    }
}

void Bor_TextBubbleBehavior::onActionFinished() {
    AIAction* current = getCurrentAction();
    if (current && current == m_openAction) {
        startIdle();
    } else if (current && current == m_closeAction) {
        // Both tests are made when the close ends, so an EventActivate or a hide that came during
        // it still sends the bubble to sleep.
        if (!isShowAllowed() || m_hideRequested)
            startSleep();
        else
            startOpen();
    }
}

void Bor_TextBubbleBehavior::hideBox() {
    if (m_textBox)
        m_textBox->hide();
}

void Bor_TextBubbleBehavior::startSleep() {
    setAction(m_sleepAction, 0);
    hideBox();
    // Cleared only here, so the request that started a close is still seen when that close ends.
    m_hideRequested = false;
}

void Bor_TextBubbleBehavior::updateSleep() {
    if (isShowAllowed() && m_textRequested)
        startOpen();
}

void Bor_TextBubbleBehavior::startOpen() {
    setAction(m_openAction, 0);
    hideBox();
    m_textRequested = false;
}

void Bor_TextBubbleBehavior::startIdle() {
    setAction(m_idleAction, 0);
    if (!m_textBox)
        return;
    m_textBox->clearText();
    m_textBox->addTextFromLineId(m_textId, Color(0.f, 0.f, 0.f, 1.f));
    m_textBox->show();
}

void Bor_TextBubbleBehavior::updateIdle() {
    // Being forbidden is tested first and leaves m_textRequested set, so a text that came at the
    // same time survives the close and the sleep.
    if (!isShowAllowed()) {
        startClose();
    } else if (m_textRequested) {
        // The close ends in an open, which shows the new text.
        startClose();
        m_textRequested = false;
    } else if (m_hideRequested) {
        startClose();
    }
}

void Bor_TextBubbleBehavior::startClose() {
    setAction(m_closeAction, 0);
    hideBox();
}

} // namespace ZOK
