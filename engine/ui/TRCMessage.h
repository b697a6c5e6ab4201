#pragma once
// The system messages the manager shows as UI menu pages, the tasks it runs
// every frame and the pad-disconnection task. Main thread only.
#include "core/id/StringID.h"
#include "core/memory/Memory.h"
#include "core/string/String8.h"
#include "core/types.h"
#include "engine/ui/UIMenuManager.h"

namespace ZOK {

class TRCMessage_Base;
class TRCTask;

typedef i32 ErrorContext;
typedef int (*TRCStartCallback)(TRCMessage_Base* message, void* userData);
typedef void (*TRCCloseCallback)(const StringID& answer, TRCMessage_Base* message, void* userData);

// Fills the text fields of the pages (the game's helper).
class TRCHelper {
public:
    virtual ~TRCHelper() {}
    virtual void buildPlayerField(const String8& menuName, u32 pad, int hide) = 0;
    virtual void buildMessageField(const String8& menuName, const String8& text, int clear) = 0;
    virtual void buildTitleField(const String8& menuName, const String8& text, int clear) = 0;
};

class TRCMessage_Base : public UIMenuManager::MenuItemActionListener {
public:
    static constexpr u32 NoPad = 0xFFFFFFFFu;
    // Page action of the validate button (the identifier of "menu_valid").
    static constexpr u32 ValidateAction = 0x40A15156u;

    TRCMessage_Base(const String8& menuName, ErrorContext context);
    ~TRCMessage_Base() override {}

    void onMenuItemAction(UIComponent* item) override {}
    StringID onMenuPageAction(UIMenu* menu, const StringID& action, const StringID& answer) override { return answer; }
    virtual void update() = 0;
    // Shows the texts; false when the start callback refused (the message
    // is then dead).
    virtual bool start();
    virtual void onLeftButtonAction() {}
    virtual void onRightButtonAction() {}

    void forceTexts(const String8& title, const String8& message) {
        m_title = title;
        m_message = message;
    }
    // Dead from now on; wakes the owner task and clears the player field.
    void kill();
    // The close callback, then every listener; the count is read once.
    void callOnCloseCallback(const StringID& answer);
    bool checkStartCallback();

    // The page identifier.
    StringID getPageID() const { return StringID(m_menuName); }
    // UI menu level of the page: 0 for priority 2, 1 otherwise.
    u32 getPagePriority() const { return m_priority == 2 ? 0u : 1u; }

    ZOK_ENGINE_ALLOCATION()

    String8 m_title;
    String8 m_message;
    i32 m_alive = 1;
    i32 m_waitingForDisplay = 1;
    i32 m_showWhilePaused = 0;
    i32 m_perPad = 0;
    i32 m_priority = 1;
    String8 m_menuName;
    TRCTask* m_ownerTask = nullptr;
    u32 m_playerIndex = NoPad;
    u32 m_allowedPadIndex = NoPad;
    u32 m_startFrame = 0;
    TRCStartCallback m_startCallback = nullptr;
    TRCCloseCallback m_closeCallback = nullptr;
    void* m_startUserData = nullptr;
    void* m_closeUserData = nullptr;
    ErrorContext m_errorContext;
};

class TRCMessage_OneButton : public TRCMessage_Base {
public:
    TRCMessage_OneButton(const String8& menuName, ErrorContext context) : TRCMessage_Base(menuName, context) {}

    void onMenuItemAction(UIComponent* item) override;
    StringID onMenuPageAction(UIMenu* menu, const StringID& action, const StringID& answer) override;
    void update() override {}
    bool start() override;

    // Empty: no button, only code closes the page.
    String8 m_buttonText;
};

class TRCMessage_TwoButton : public TRCMessage_Base {
public:
    // Validation is ignored for this many frames after the page appeared.
    static constexpr u32 ValidateDelay = 30;

    TRCMessage_TwoButton(const String8& menuName, ErrorContext context) : TRCMessage_Base(menuName, context) {}

    StringID onMenuPageAction(UIMenu* menu, const StringID& action, const StringID& answer) override;
    void update() override {}
    bool start() override;

    String8 m_leftText;
    String8 m_rightText;
    i32 m_answer = 0; // 0 none, 1 left, 2 right
};

// The condition that closes a TRCMessage_OneButtonWithCB.
class TRCMessage_Callback_Template {
public:
    virtual bool check() = 0;
    virtual ~TRCMessage_Callback_Template() {}

    ZOK_ENGINE_ALLOCATION()
};

// True once a pad in range is connected (wanted state 0) or not connected
// (wanted state 1). Pad NoPad: every pad below the game's player count.
class TRCMessage_Callback_WaitforPadState : public TRCMessage_Callback_Template {
public:
    TRCMessage_Callback_WaitforPadState(u32 pad, u32 wantedState) : m_padIndex(pad), m_wantedState(wantedState) {}
    bool check() override;

    u32 m_padIndex;
    u32 m_wantedState;
};

class TRCMessage_OneButtonWithCB : public TRCMessage_OneButton {
public:
    TRCMessage_OneButtonWithCB(const String8& menuName, ErrorContext context)
        : TRCMessage_OneButton(menuName, context) {}
    ~TRCMessage_OneButtonWithCB() override { delete m_callback; }

    void update() override;

    TRCMessage_Callback_Template* m_callback = nullptr; // owned
};

// A periodic job of the manager; it runs while active, not blocked and not
// waiting for its message.
class TRCTask {
public:
    virtual ~TRCTask() {}
    virtual void onAdded() {}
    virtual void run() = 0;
    virtual void onWakeUp() {}

    ZOK_ENGINE_ALLOCATION()

    i32 m_blocked = 0;
    i32 m_active = 1;
    i32 m_waiting = 0;
    i32 m_disabled = 0;
    i32 m_kind = 0;
};

// Posts the pad-disconnection message for the first active player whose pad
// is gone, and tells the game when that message is over.
class TRCPadTask : public TRCTask {
public:
    static constexpr i32 Kind = 1;

    void run() override;
    void onWakeUp() override;

    u32 m_padIndex = TRCMessage_Base::NoPad;
    u32 m_wakeDelay = 0;
};

// Whether the input adapter has the pad connected (false for pad 4 and up).
bool TRCIsPadConnected(u32 pad);

} // namespace ZOK
