/*
 * Implements the life of a message and the task that watches the pads. start() asks the start
 * callback, fills in the texts and marks the message as shown; a button, a polled condition or the
 * manager later ends it with kill(). Killing only marks the message and wakes the task that posted
 * it, while the manager does the deleting. Answers travel through callOnCloseCallback to the
 * poster first and then to the manager's listeners. The pad task posts a message for a missing pad
 * and sleeps until it is woken.
 */
#include "engine/ui/TRCMessage.h"

#include "core/Assert.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/clock/FrameClock.h"
#include "engine/ui/TRCGameServices.h"
#include "engine/ui/TRCManagerAdapter.h"

namespace ZOK {

namespace {

u32 trcCurrentFrame() { return FrameClock::main().getFrameCount(); }

const StringID& trcButtonId() {
    static const StringID id("template_button");
    return id;
}
const StringID& trcLeftButtonId() {
    static const StringID id("template_button_left");
    return id;
}
const StringID& trcRightButtonId() {
    static const StringID id("template_button_right");
    return id;
}

TRCHelper* trcHelper() {
    TRCManagerAdapter* manager = TRCManagerAdapter::instance();
    return manager ? manager->getHelper() : nullptr;
}

} // namespace

bool TRCIsPadConnected(u32 pad) {
    InputAdapter* input = InputAdapter::instance();
    // An out-of-range pad number or a missing input adapter counts as not connected. The range
    // test comes first, so isPadConnected never sees such a number.
    return pad < InputAdapter::PadCount && input && input->isPadConnected(pad);
}

TRCMessage_Base::TRCMessage_Base(const String8& menuName, ErrorContext context)
    : m_menuName(menuName), m_errorContext(context) {}

void TRCMessage_Base::kill() {
    // The object outlives this call, so callers can still hand it to the close callbacks.
    m_alive = 0;
    if (TRCTask* owner = m_ownerTask) {
        owner->m_waiting = 0;
        owner->m_disabled = 0;
        // Forgotten before the wake-up, so a second kill() does not wake the task twice.
        m_ownerTask = nullptr;
        owner->onWakeUp();
    }
    if (TRCHelper* helper = trcHelper())
        helper->buildPlayerField(m_menuName, m_playerIndex, 1);
}

void TRCMessage_Base::callOnCloseCallback(const StringID& answer) {
    if (m_closeCallback)
        m_closeCallback(answer, this, m_closeUserData);
    TRCManagerAdapter* manager = TRCManagerAdapter::instance();
    if (!manager)
        return;
    // Read once: a listener that removes itself must not make the loop run
    // past the end; the index is checked against the list as it is now.
    const u32 count = manager->getListenerCount();
    for (u32 i = 0; i < count; ++i) {
        // A copy, because the callback may change the listener list while it runs.
        TRCManagerAdapter::TRCListener listener;
        if (!manager->getListener(i, listener))
            break;
        if (listener.m_callback)
            listener.m_callback(answer, this, listener.m_userData);
    }
}

bool TRCMessage_Base::checkStartCallback() {
    // A start callback that returns 0 refuses the message. The close callbacks still run, with an
    // invalid answer, so the poster learns that it ended.
    if (m_startCallback && m_startCallback(this, m_startUserData) == 0) {
        kill();
        callOnCloseCallback(StringID::Invalid);
        return false;
    }
    return true;
}

bool TRCMessage_Base::start() {
    if (!checkStartCallback())
        return false;
    m_startFrame = trcCurrentFrame();
    // From here on the manager updates the message instead of trying to show it.
    m_waitingForDisplay = 0;
    if (TRCHelper* helper = trcHelper()) {
        helper->buildMessageField(m_menuName, m_message, 0);
        helper->buildTitleField(m_menuName, m_title, 0);
        helper->buildPlayerField(m_menuName, m_playerIndex, 0);
    }
    return true;
}

bool TRCMessage_OneButton::start() {
    if (!TRCMessage_Base::start())
        return false;
    ZOK_ASSERT_MSG(UIMenuManager::instance(), "the record makes the menu manager");
    // The manager calls start() before it shows the page, so the text is in place when the page
    // appears.
    if (UIMenuManager* menus = UIMenuManager::instance())
        menus->changeMenuItemFriendlyByID(getPageID(), trcButtonId(), m_buttonText);
    return true;
}

StringID TRCMessage_OneButton::onMenuPageAction(UIMenu* menu, const StringID& action, const StringID& answer) {
    // An action in the very frame the message started is ignored, and with an empty button text
    // this path never closes it.
    if (action == StringID(ValidateAction) && !m_buttonText.isEmpty() && m_startFrame != trcCurrentFrame()) {
        kill();
        callOnCloseCallback(StringID::Invalid);
    }
    return answer;
}

void TRCMessage_OneButton::onMenuItemAction(UIComponent* item) {
    if (item && item->isSelected()) {
        kill();
        callOnCloseCallback(StringID::Invalid);
    }
}

bool TRCMessage_TwoButton::start() {
    if (!TRCMessage_Base::start())
        return false;
    ZOK_ASSERT_MSG(UIMenuManager::instance(), "the record makes the menu manager");
    if (UIMenuManager* menus = UIMenuManager::instance()) {
        menus->changeMenuItemFriendlyByID(getPageID(), trcLeftButtonId(), m_leftText);
        menus->changeMenuItemFriendlyByID(getPageID(), trcRightButtonId(), m_rightText);
        if (UIMenu* menu = menus->getMenu(getPageID()))
            menu->reinitMenuSelection();
    }
    return true;
}

StringID TRCMessage_TwoButton::onMenuPageAction(UIMenu* menu, const StringID& action, const StringID& answer) {
    // The comparison is strict: with a start at frame 100 and a delay of, say, 10, frame 111 is
    // the first to be accepted.
    if (action != StringID(ValidateAction) || !(m_startFrame + ValidateDelay < trcCurrentFrame()))
        return answer;
    UIComponent* selected = menu ? menu->getUIComponentSelected() : nullptr;
    // With nothing selected the ID matches neither button, m_answer stays unset and the message
    // remains open.
    const StringID id = selected ? selected->getID() : StringID::Invalid;
    if (id == trcRightButtonId()) {
        onRightButtonAction();
        m_answer = 2;
    } else if (id == trcLeftButtonId()) {
        onLeftButtonAction();
        m_answer = 1;
    }
    // m_answer, 1 for left and 2 for right, is set before the callbacks receive the message. They
    // run ahead of kill(), so an owner task is still asleep meanwhile.
    if (m_answer) {
        callOnCloseCallback(action);
        kill();
    }
    return answer;
}

bool TRCMessage_Callback_WaitforPadState::check() {
    u32 first = m_padIndex;
    u32 last = m_padIndex;
    if (m_padIndex == TRCMessage_Base::NoPad) {
        const u32 count = TRCGameServices::get().getMaxPlayerCount();
        // Without this exit, count - 1 would wrap and the loop would run over a huge range of
        // pads.
        if (count == 0)
            return false;
        first = 0;
        last = count - 1;
    }
    for (u32 pad = first; pad <= last; ++pad) {
        const bool connected = TRCIsPadConnected(pad);
        // One matching pad is enough. A wanted state of 0 waits for a connected pad, any other
        // value for a disconnected one.
        if (m_wantedState == 0 ? connected : !connected)
            return true;
    }
    return false;
}

void TRCMessage_OneButtonWithCB::update() {
    // Polled by the manager while the message is shown, so it can close without a button press.
    if (m_callback && m_callback->check()) {
        kill();
        callOnCloseCallback(StringID::Invalid);
    }
}

void TRCPadTask::run() {
    TRCGameServices& game = TRCGameServices::get();
    if (game.isLoadingScreenUp())
        return;
    // Counts down only while no loading screen is up. After a wake-up sets it to 2, two runs are
    // skipped and the third looks at the pads.
    if (m_wakeDelay) {
        --m_wakeDelay;
        return;
    }
    if (!game.isPlayableScreen())
        return;
    TRCManagerAdapter* manager = TRCManagerAdapter::instance();
    if (!manager)
        return;
    const u32 count = game.getNumActiveAndPersistent();
    for (u32 i = 0; i < count; ++i) {
        u32 pad = 0;
        bool disconnected = false;
        // Players already marked disconnected are passed over, or their message would come back
        // after each wake-up.
        if (!game.getActivePlayerPad(i, pad, disconnected) || disconnected)
            continue;
        if (TRCIsPadConnected(pad))
            continue;
        m_padIndex = pad;
        // Set before the post, since addMessage uses the parameter in its duplicate test.
        manager->m_messageParam = pad;
        manager->m_postingTask = this;
        manager->addMessage(TRCManagerAdapter::Context_PadDisconnected);
        // Stops update() from running this task until a wake-up clears it. One pad is handled per
        // run, so a second missing pad is found after that.
        m_waiting = 1;
        return;
    }
}

void TRCPadTask::onWakeUp() {
    if (m_padIndex != TRCMessage_Base::NoPad) {
        // The pad is tested at wake-up time: if it is back the player is reconnected, otherwise
        // the game is told that the player is gone.
        if (TRCIsPadConnected(m_padIndex))
            TRCGameServices::get().onPlayerReconnected(m_padIndex);
        else
            TRCGameServices::get().onPlayerDisconnected(m_padIndex);
    }
    m_wakeDelay = 2;
}

} // namespace ZOK
