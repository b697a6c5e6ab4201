/*
 * Runs the system messages as a stack with at most one current message beside it. addMessage has
 * the back-end build and push a message, then _newMessageProcess decides whether it becomes
 * current. Each update() moves the current message along: it waits until the game allows it, is
 * shown with the game paused, and once dead is hidden, deleted and replaced from the stack. The
 * tasks run after that, and may post messages themselves. A separate counted pause, guarded by a
 * mutex, serves the system screens.
 */
#include "engine/ui/TRCManagerAdapter.h"

#include "engine/adapters/InputAdapter.h"
#include "engine/clock/LoadingScreenState.h"
#include "engine/ui/TRCGameServices.h"

namespace ZOK {

// Handed out by get() while nothing is installed, so callers here use the services without a null
// test.
TRCGameServices TRCGameServices::s_defaults;

bool TRCGameServices::isLoadingScreenUp() const { return LoadingScreenState::isUp(); }

TRCManagerAdapter::TRCManagerAdapter() {
    OSInitMutex(&m_pauseLock);
    m_tasks.reserve(5);
    setInstance(this);
}

TRCManagerAdapter::~TRCManagerAdapter() {
    // Messages are deleted without kill(), so no close callback runs and no owner task is woken.
    // The current message is never in the stack at the same time, hence its own delete.
    for (TRCMessage_Base* message : m_messages)
        delete message;
    m_messages.clear();
    delete m_currentMessage;
    m_currentMessage = nullptr;
    for (TRCTask* task : m_tasks)
        delete task;
    m_tasks.clear();
    if (m_enabled)
        File::setOnFileOperationResultCallback(nullptr);
    clearInstance(this);
}

void TRCManagerAdapter::init() {
    m_enabled = 1;
    m_messagesAllowed = 1;
    File::setOnFileOperationResultCallback(&TRCManagerAdapter::OnFileOperationResultCallback);
}

int TRCManagerAdapter::addMessage(ErrorContext context, TRCStartCallback startCallback, void* startUserData,
                                  TRCCloseCallback closeCallback, void* closeUserData) {
    if (!m_enabled || !m_messagesAllowed)
        return 0;
    // m_messageParam and m_postingTask are inputs for a single post, set by the caller beforehand.
    // They are reset here and at the end so that the next post does not inherit them.
    if (existsMessage(context)) {
        m_messageParam = NoParam;
        m_postingTask = nullptr;
        return 0;
    }
    // The size shows whether the back-end really pushed something. If it answers true with 2
    // messages queued before and after, 2 > 2 fails, and the callbacks are not hung on an older
    // message.
    const u32 before = u32(m_messages.size());
    if (_buildAndAddMessage(context) && m_messages.size() > before) {
        TRCMessage_Base* built = m_messages.back();
        if (startCallback) {
            built->m_startCallback = startCallback;
            built->m_startUserData = startUserData;
        }
        if (closeCallback) {
            built->m_closeCallback = closeCallback;
            built->m_closeUserData = closeUserData;
        }
        _newMessageProcess();
    }
    m_messageParam = NoParam;
    m_postingTask = nullptr;
    return 1;
}

bool TRCManagerAdapter::existsMessage(ErrorContext context) const {
    if (m_currentMessage && !m_currentMessage->m_perPad && m_currentMessage->m_errorContext == context)
        return true;
    for (const TRCMessage_Base* message : m_messages) {
        if (!message->m_perPad && message->m_errorContext == context)
            return true;
        // Queued per-pad messages are matched by pad, not by context: with m_messageParam at 1,
        // one queued for player 1 is a duplicate and one for player 2 is not. m_messageParam must
        // therefore be set before the call.
        if (message->m_perPad && message->m_playerIndex == m_messageParam)
            return true;
    }
    return false;
}

void TRCManagerAdapter::addListener(ListenerCallback callback, void* userData) {
    if (m_enabled)
        m_listeners.push_back(TRCListener{callback, userData});
}

bool TRCManagerAdapter::removeListener(ListenerCallback callback, void* userData) {
    // Only the first match goes, so a pair added twice must be removed twice. Both the callback
    // and its user data have to match.
    for (u32 i = 0; i < m_listeners.size(); ++i)
        if (m_listeners[i].m_callback == callback && m_listeners[i].m_userData == userData) {
            m_listeners.erase(m_listeners.begin() + i);
            return true;
        }
    return false;
}

int TRCManagerAdapter::addTask(TRCTask* task) {
    if (m_enabled && task) {
        // Doubles a full list, with 8 as the least: a capacity of 5 becomes 10, one of 3 becomes
        // 8. A task that is taken belongs to the adapter, which deletes it in its destructor.
        if (m_tasks.size() == m_tasks.capacity())
            m_tasks.reserve(m_tasks.capacity() * 2 > 8 ? m_tasks.capacity() * 2 : 8);
        m_tasks.push_back(task);
        task->onAdded();
    }
    return 0;
}

TRCMessage_Base* TRCManagerAdapter::popMessage() {
    if (m_messages.empty())
        return nullptr;
    // The caller takes over the message, which is no longer reachable through the stack.
    TRCMessage_Base* top = m_messages.back();
    m_messages.pop_back();
    return top;
}

void TRCManagerAdapter::hidePage(TRCMessage_Base* message) {
    ZOK_ASSERT_MSG(UIMenuManager::instance(), "the record makes the menu manager");
    if (UIMenuManager* menus = UIMenuManager::instance())
        menus->showMenuPage(message->getPagePriority(), message->getPageID(), false, nullptr, 0);
}

void TRCManagerAdapter::_newMessageProcess() {
    if (m_currentMessage) {
        // Only a strictly higher priority displaces the current message: against a current 3, a
        // new 5 takes over, while a new 3 stays in the stack.
        if (m_messages.empty() || !(m_currentMessage->m_priority < m_messages.back()->m_priority))
            return;
        TRCMessage_Base* taken = popMessage();
        if (!m_currentMessage->m_waitingForDisplay) {
            hidePage(m_currentMessage);
            // Marks the displaced message as not shown, so its next turn goes through start()
            // again, start callback included.
            m_currentMessage->m_waitingForDisplay = 1;
            // The pause it took goes with it: a message that may not show
            // while the game is paused would otherwise never come back.
            TRCGameServices& game = TRCGameServices::get();
            if (m_gamePausedByMessage && game.isInPause())
                game.leavePause(0);
            m_gamePausedByMessage = 0;
        }
        // Pushed back only after the newcomer was popped, or the pop would return this one. On top
        // of the stack, it is the next candidate when the newcomer closes.
        m_messages.push_back(m_currentMessage);
        m_currentMessage = taken;
        return;
    }
    m_currentMessage = popMessage();
}

void TRCManagerAdapter::_showCurrentMessage() {
    TRCMessage_Base* message = m_currentMessage;
    // On a refusal start() has already killed the message, and _update_messages, which called
    // this, deletes it in the same pass.
    if (!message->start())
        return;
    TRCGameServices& game = TRCGameServices::get();
    // The flag records that a message took the pause. A pause that was already there is left alone
    // when the message closes.
    if (game.canPause() && !game.isInPause()) {
        game.enterPause(0);
        m_gamePausedByMessage = 1;
    } else {
        m_gamePausedByMessage = 0;
    }
    UIMenuManager* menus = UIMenuManager::instance();
    if (!menus)
        return;
    const StringID page = message->getPageID();
    menus->showMenuPage(message->getPagePriority(), page, true, message, 0);
    if (message->m_allowedPadIndex != TRCMessage_Base::NoPad)
        menus->setAllowedPadIndexOnly(page, message->m_allowedPadIndex);
    if (message->m_errorContext == 604 || message->m_errorContext == 605)
        menus->setAllowedPadTypeOnly(page, InputAdapter::PadType_WiiSideway);
}

void TRCManagerAdapter::_update_messages() {
    TRCMessage_Base* message = m_currentMessage;
    if (!message)
        return;
    TRCGameServices& game = TRCGameServices::get();
    if (message->m_waitingForDisplay) {
        // While the display is suspended (the logo screen, a disc error on
        // screen) nothing of the world is drawn, the pages neither: a
        // message shown then would be answered unseen, so it waits.
        if (!game.isLoadingScreenUp() && game.canDisplayTRCMessages() && !game.isChangingMapOrTeleporting() &&
            (message->m_showWhilePaused || !game.isInPause()) && m_displaySuspendCount.load() == 0)
            _showCurrentMessage();
    } else if (message->m_alive) {
        // update() may kill the message, so m_alive is tested again below. If the page has gone
        // from its priority slot, nobody can answer the message any more, and it is killed or it
        // would block the stack for good.
        message->update();
        UIMenuManager* menus = UIMenuManager::instance();
        if (message->m_alive && (!menus || menus->getPageAt(message->getPagePriority()) == StringID::Invalid))
            message->kill();
        // Takes the pause back if something ended it while the message was up.
        if (game.canPause() && !game.isInPause()) {
            game.enterPause(0);
            m_gamePausedByMessage = 1;
        }
    }
    // Not an else branch: a message that died just above, or in a menu action since the last call,
    // is closed in this same pass.
    if (!message->m_alive) {
        if (m_gamePausedByMessage && game.isInPause()) {
            game.leavePause(0);
            m_gamePausedByMessage = 0;
        }
        if (!message->m_waitingForDisplay)
            hidePage(message);
        m_lastClosedContext = message->m_errorContext;
        // Cleared before the delete, so the adapter never points at a message being destroyed. The
        // successor is only made current here; it is shown by a later call at the earliest.
        m_currentMessage = nullptr;
        delete message;
        m_currentMessage = popMessage();
    }
}

void TRCManagerAdapter::update() {
    if (!m_enabled)
        return;
    _update_messages();
    // Goes by index and rereads the size, because a task may add another while it runs and so move
    // the list's storage.
    for (u32 i = 0; i < m_tasks.size(); ++i) {
        TRCTask* task = m_tasks[i];
        if (task && task->m_active && !task->m_blocked && !task->m_waiting)
            task->run();
    }
}

i32 TRCManagerAdapter::isDisplayingError() {
    return (m_enabled && m_currentMessage && !m_currentMessage->m_waitingForDisplay) ? 1 : 0;
}

void TRCManagerAdapter::killCurrentMessage() {
    // A current message that still waits for display is left alone. The direct _update_messages
    // call closes the killed one without waiting for the next update().
    if (m_currentMessage && !m_currentMessage->m_waitingForDisplay) {
        m_currentMessage->kill();
        _update_messages();
    }
}

void TRCManagerAdapter::pauseGame() {
    OSLockMutex(&m_pauseLock);
    // Counted even when no game manager is ready, to keep calls paired. Only the step from 0 to 1
    // acts: after two pauses and one resume the count is 1 and the game stays silent. The lock is
    // held across the game calls so that a resume on the other thread cannot mix with them.
    ++m_pauseCount;
    TRCGameServices& game = TRCGameServices::get();
    if (game.isGameManagerReady() && m_pauseCount == 1) {
        if (!game.isInPause()) {
            game.pauseMap(1);
            game.stopDefaultBusMix();
            game.pauseSounds(1);
        } else {
            game.stopPauseBusMix();
        }
        game.playBusMix(StringID("nosound"), 1);
    }
    OSUnlockMutex(&m_pauseLock);
}

void TRCManagerAdapter::resumeGame() {
    OSLockMutex(&m_pauseLock);
    // An extra resume is ignored; without this test the unsigned count would wrap from 0 to its
    // maximum.
    if (m_pauseCount) {
        --m_pauseCount;
        TRCGameServices& game = TRCGameServices::get();
        if (game.isGameManagerReady() && m_pauseCount == 0) {
            game.stopBusMix(StringID("nosound"), 1);
            if (!game.isInPause()) {
                game.setDefaultBusMix();
                game.pauseSounds(0);
                game.pauseMap(0);
            } else {
                game.setPauseBusMix();
            }
        }
    }
    OSUnlockMutex(&m_pauseLock);
}

u32 TRCManagerAdapter::getPauseCount() const {
    OSLockMutex(&m_pauseLock);
    const u32 count = m_pauseCount;
    OSUnlockMutex(&m_pauseLock);
    return count;
}

void TRCManagerAdapter::enablePadTask() {
    for (TRCTask* task : m_tasks)
        if (task && task->m_waiting && task->m_kind == TRCPadTask::Kind) {
            // Clearing m_waiting lets update() run the task again. Only the first waiting pad task
            // is woken.
            task->m_waiting = 0;
            task->m_disabled = 0;
            task->onWakeUp();
            return;
        }
}

bool TRCManagerAdapter::isPadTaskEnable() const {
    // A disabled adapter answers true, whereas an enabled one without a pad task answers false.
    if (!m_enabled)
        return true;
    for (const TRCTask* task : m_tasks)
        if (task && task->m_kind == TRCPadTask::Kind)
            return !task->m_disabled;
    return false;
}

int TRCManagerAdapter::OnFileOperationResultCallback(FileOperation operation, int result) {
    // Indexed by the operation, so the order must follow the FileOperation values: operation 0
    // gives 706 and operation 3 gives 703.
    static const ErrorContext contexts[] = {Context_FileCheck, Context_FileRead,  Context_FileExists,
                                            Context_FileOpen,  Context_FileWrite, Context_FileClose};
    if (operation < 0 || operation > 5)
        return result;
    if (TRCManagerAdapter* manager = instance())
        manager->checkIOError(contexts[operation], result);
    return result;
}

} // namespace ZOK
