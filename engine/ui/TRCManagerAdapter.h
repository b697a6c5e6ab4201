#pragma once
// The system-message manager: the platform's mandatory messages (controller
// gone, storage full or damaged, load and save prompts) shown one at a time
// as full-screen UI menu pages in front of the game (a message waits while
// the display is suspended: its page would not be drawn). It owns the queue (a
// stack: the last posted is taken first), the current message, the
// listeners told how each message closed, the periodic tasks (the pad
// check), the game pause for system screens and the file layer's
// result callback. What a context looks like comes from the platform
// back-end's _buildAndAddMessage (none here: every context builds nothing).
//
// The one adapter lives in the Singletons record (null when the platform has
// none); its constructor also publishes it as the single instance.
//
// Main thread, except pauseGame/resumeGame (also the disc-error thread) and
// the exit, disc-error and display-suspend words (atomics, any thread).
#include <atomic>

#include <sdk/os/OS.h>

#include "core/TemplateSingleton.h"
#include "core/container/Vector.h"
#include "core/file/File.h"
#include "core/string/String.h"
#include "engine/ui/TRCMessage.h"

namespace ZOK {

class TRCManagerAdapter : public TemplateSingleton<TRCManagerAdapter> {
public:
    typedef ZOK::ErrorContext ErrorContext;
    typedef TRCCloseCallback ListenerCallback;
    // 0 none, 1 shut down, 2 restart, 3 system menu, 4 data manager.
    typedef i32 ExitValue;

    static constexpr u32 NoParam = 0xFFFFFFFFu;
    // The pad-disconnection context and the file-operation contexts.
    enum : i32 {
        Context_PadDisconnected = 502,
        Context_FileOpen = 703,
        Context_FileRead = 704,
        Context_FileCheck = 706,
        Context_FileExists = 707,
        Context_FileClose = 708,
        Context_FileWrite = 709,
    };

    struct TRCListener {
        ListenerCallback m_callback;
        void* m_userData;
    };

    // Disabled until init; publishes the instance.
    TRCManagerAdapter();
    // Deletes the queued and current messages and the tasks, removes the
    // file callback.
    virtual ~TRCManagerAdapter();
    TRCManagerAdapter(const TRCManagerAdapter&) = delete;
    TRCManagerAdapter& operator=(const TRCManagerAdapter&) = delete;

    // Builds the message of a context and pushes it; false when the context
    // has none (every context, in this base).
    virtual bool _buildAndAddMessage(ErrorContext context) { return false; }
    virtual void update();
    // Enabled, messages allowed, file-result callback installed.
    virtual void init();
    virtual void enableRESETandPOWER() {}
    // Ends the threads the adapter started, for a program that exits without
    // the full teardown (none in this base).
    virtual void stopThreads() {}
    virtual void disableRESETandPOWER() {}
    // 1 when there is room; this base always answers 0.
    virtual i32 checkSpaceDisk(ErrorContext context, u32 fsBlocks, u32 inodes) { return 0; }
    // 1 to go on; this base always answers 1.
    virtual i32 checkIOError(ErrorContext context, int& result) { return 1; }

    // Posts the message of a context; 1 when it was handled (also when the
    // context has no message), 0 when dropped (disabled, not allowed, or a
    // duplicate).
    int addMessage(ErrorContext context, TRCStartCallback startCallback = nullptr, void* startUserData = nullptr,
                   TRCCloseCallback closeCallback = nullptr, void* closeUserData = nullptr);
    bool existsMessage(ErrorContext context) const;
    void addListener(ListenerCallback callback, void* userData);
    bool removeListener(ListenerCallback callback, void* userData);
    // Appends the task (when enabled) and calls its added hook; 0.
    int addTask(TRCTask* task);

    // Non-zero while a message is on screen.
    virtual i32 isDisplayingError();
    // Kills the message on screen (without callbacks) and lets the next one
    // take its place at once.
    virtual void killCurrentMessage();
    // Whether the platform's system shows the save notification through the
    // game's own notification; not on this console.
    virtual bool isSaveNotificationShownByGame() const { return false; }

    // Nested pause of the game for system screens; safe from two threads.
    void pauseGame();
    void resumeGame();
    u32 getPauseCount() const;

    void enablePadTask();
    bool isPadTaskEnable() const;

    // The file layer's operation-result callback: operations 0 to 5 go to
    // checkIOError under their contexts, others answer the result as it is.
    static int OnFileOperationResultCallback(FileOperation operation, int result);

    void setCustomParam_String(const String& text) { m_customParamString = text; }
    void setCustomParam_String2(const String& text) { m_customParamString2 = text; }
    void setHelper(TRCHelper* helper) { m_helper = helper; }
    TRCHelper* getHelper() const { return m_helper; }

    // Queue and state (tests, the back-end).
    TRCMessage_Base* getCurrentMessage() const { return m_currentMessage; }
    u32 getQueuedCount() const { return u32(m_messages.size()); }
    TRCMessage_Base* getQueued(u32 index) const { return index < m_messages.size() ? m_messages[index] : nullptr; }
    u32 getListenerCount() const { return u32(m_listeners.size()); }
    // The listener at that index as the list is now; false past its end.
    bool getListener(u32 index, TRCListener& out) const {
        if (index >= m_listeners.size())
            return false;
        out = m_listeners[index];
        return true;
    }
    u32 getTaskCount() const { return u32(m_tasks.size()); }
    TRCTask* getTask(u32 index) const { return index < m_tasks.size() ? m_tasks[index] : nullptr; }
    bool isEnabled() const { return m_enabled != 0; }
    void setMessagesAllowed(bool allowed) { m_messagesAllowed = allowed ? 1 : 0; }

    // The adapter of the Singletons record, or null (defined beside the
    // record, in engine/boot/Singletons.cpp).
    static TRCManagerAdapter* get();

    ZOK_ENGINE_ALLOCATION()

    u32 m_messageParam = NoParam;
    String m_customParamString;
    String m_customParamString2;
    TRCTask* m_postingTask = nullptr;
    std::atomic<u32> m_displaySuspendCount{0};
    ErrorContext m_lastClosedContext = 0;
    i32 m_gamePausedByMessage = 0;
    i32 m_bootMessageRequested = 0;
    std::atomic<i32> m_exitState{0};
    std::atomic<i32> m_discErrorShown{0};

protected:
    // Pushes a built message (the back-end's catalogue).
    void pushMessage(TRCMessage_Base* message) { m_messages.push_back(message); }

private:
    void _newMessageProcess();
    void _showCurrentMessage();
    void _update_messages();
    void hidePage(TRCMessage_Base* message);
    TRCMessage_Base* popMessage();

    Vector<TRCListener> m_listeners;
    Vector<TRCMessage_Base*> m_messages;
    Vector<TRCTask*> m_tasks;
    TRCMessage_Base* m_currentMessage = nullptr;
    i32 m_enabled = 0;
    i32 m_messagesAllowed = 0;
    // The pause count and the calls it guards are shared with the
    // disc-error thread.
    mutable OSMutex m_pauseLock;
    u32 m_pauseCount = 0;
    TRCHelper* m_helper = nullptr;
};

} // namespace ZOK
