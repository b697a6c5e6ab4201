#pragma once
// Base of the input adapter: the engine's platform-neutral view of the
// controllers. Per pad index (0 to 3) it answers the statuses of 32 button
// slots, up to six analog positions, whether the pad is connected and which
// kind of controller it is, and it starts and stops rumble. It also keeps a
// priority-ordered list of low-level listeners and a queue of low-level
// events that the main loop dispatches once per frame.
//
// The constructor publishes the single instance (TemplateSingleton<InputAdapter>)
// and the destructor withdraws it. The base answers "nothing connected";
// a platform back-end (InputAdapter_WII) fills the pad tables.
//
// Pads above 3 read not connected, pad type 0 and released buttons; button
// counts above 32 read released (classes 0) past slot 31: no query ever
// reads or writes past its arrays.
#include "core/TemplateSingleton.h"
#include "core/container/SafeArray.h"
#include "core/types.h"

namespace ZOK {

class Interface_InputListener;
class Vec3d;

class InputAdapter : public TemplateSingleton<InputAdapter> {
public:
    // Status of one button slot.
    enum PressStatus : i32 {
        PressStatus_Released = 0,
        PressStatus_Pressed = 1, // down now and in the previous frame
        PressStatus_JustPressed = 3,
        PressStatus_JustReleased = 4
    };

    // Kind of controller of a pad.
    enum PadType : i32 {
        PadType_None = 0,
        PadType_X360 = 1,
        PadType_PS3 = 2,
        PadType_WiiSideway = 3, // Wii Remote alone, held sideways
        PadType_WiiNunchuk = 4, // Wii Remote with Nunchuk
        PadType_WiiClassic = 5  // Classic Controller
    };

    // Kinds of queued low-level events.
    enum EventKind : i32 {
        EventKind_Key = 0,
        EventKind_MouseButton = 1,
        EventKind_MousePos = 2,
        EventKind_MouseWheel = 3
    };

    // Environment bits of the position queries: 1 gameplay (player
    // controllers, world-map abilities, home-button and splash checks),
    // 2 menus (pause, join and leave, button triggers); 3 both.
    enum : u32 { Environment_Gameplay = 1u, Environment_Menu = 2u, Environment_All = 3u };

    // Button slots (index into the 32 statuses).
    enum Button : u32 {
        Button_A = 0,
        Button_B = 1,
        Button_X = 2,
        Button_Y = 3,
        Button_L = 4,
        Button_R = 5,
        Button_Minus = 6,
        Button_Plus = 7,
        Button_Left = 8,
        Button_Right = 9,
        Button_Up = 10,
        Button_Down = 11,
        Button_Home = 18,
        Button_One = 19,
        Button_Two = 20,
        Button_C = 21,
        Button_Z = 22,
        Button_ZR = 23,
        Button_ZL = 24
    };

    static constexpr u32 PadCount = 4;
    static constexpr u32 ButtonCount = 32;
    static constexpr u32 KeyCount = 320;

    struct ListenerEntry {
        Interface_InputListener* listener;
        u32 priority;
    };
    struct QueuedEvent {
        i32 kind; // EventKind
        i32 arg0;
        i32 arg1;
    };

    InputAdapter();
    virtual ~InputAdapter();

    InputAdapter(const InputAdapter&) = delete;
    InputAdapter& operator=(const InputAdapter&) = delete;

    // ---- Virtual operations (base behaviour; back-ends override).
    // Number of pads connected (0 in the base).
    virtual u32 getGamePadCount() const { return 0; }
    // Fills `count` floats with 0.0.
    virtual void getGamePadPos(u32 environment, u32 pad, f32* out, u32 count) const;
    // Fills `count` statuses with PressStatus_Released.
    virtual void getGamePadButtons(u32 environment, u32 pad, PressStatus* out, u32 count) const;
    // Copies the class of the first `count` button slots (0 past slot 31).
    virtual void getGamePadButtonClasses(u32 pad, u8* out, u32 count) const;
    // Window focus change (desktop platforms); nothing on the console.
    virtual void onFocusChanged(bool focused) {}
    virtual void setIsPadEnable(u32 pad, bool enable) {}
    virtual bool getIsPadEnable(u32 pad) const { return true; }
    // Starts the pad's motor for `duration` seconds; the intensities are
    // for back-ends with variable motors.
    virtual void startRumble(u32 pad, f64 duration, f32 lowIntensity, f32 highIntensity) {}
    virtual void stopRumble(u32 pad) {}
    virtual void pauseAllRumble(bool pause) {}
    // Mouse and keyboard presence of desktop platforms, and capability
    // answers that no caller on the console relies on.
    virtual void showMouseCursor(bool show) {}
    virtual void captureMouse(bool capture) {}
    virtual bool isMousePresent() const { return false; }
    virtual bool hasGamePads() const { return true; }
    virtual bool isKeyboardPresent() const { return false; }
    virtual bool isTouchScreenPresent() const { return false; }
    virtual bool hasRumble() const { return true; }
    // Touch queries of touch-screen platforms; no touch is ever reported on
    // the console. Held answers the touch point in x and y when true.
    virtual bool isTouchReleased() const { return false; }
    virtual bool isTouchHeld(u16& x, u16& y) const { return false; }
    virtual bool isTouchPressed() const { return false; }
    // The Wii Remote's acceleration of a pad; leaves the vector untouched
    // when the pad is not connected (and always in the base).
    virtual void getWiimoteAcc(u32 pad, Vec3d* out) const {}

    // ---- Listeners and events.
    // Inserts before the first entry whose priority is greater, so equal
    // priorities keep their order of addition. A null listener is ignored.
    void addListener(Interface_InputListener* listener, u32 priority);
    // Removes every entry of that listener.
    void removeListener(Interface_InputListener* listener);
    u32 getListenerCount() const { return m_listeners.size(); }
    // Queues one event for the next dispatch.
    void queueEvent(i32 kind, i32 arg0, i32 arg1);
    // For each queued event in order, calls the handler of its kind on each
    // listener in priority order until one answers false; then empties the
    // queue. An event of an unknown kind reaches no listener.
    void dispatchEventsToListeners();
    u32 getQueuedEventCount() const { return m_events.size(); }

    // ---- Keys.
    // The key's state word; 0 for a key outside 0..319.
    i32 isKeyPressed(i32 key) const;
    // Sets a key's state word (keyboard back-ends); a key outside 0..319 is ignored.
    void setKeyState(i32 key, i32 state);

    // ---- Pad status (the back-end writes them).
    bool isPadConnected(u32 pad) const { return pad < PadCount && m_padConnected[pad] != 0; }
    PadType getPadType(u32 pad) const { return pad < PadCount ? m_padType[pad] : PadType_None; }

    // ---- Environment mask: position queries whose environment shares no
    // bit with it answer 0.0 (3 at start).
    u32 getInputEnvironmentMask() const { return m_inputEnvironmentMask; }
    void setInputEnvironmentMask(u32 mask) { m_inputEnvironmentMask = mask; }
    void setInputEnvironmentBits(u32 bits) { m_inputEnvironmentMask |= bits; }
    void clearInputEnvironmentBits(u32 bits) { m_inputEnvironmentMask &= ~bits; }
    bool isEnvironmentAllowed(u32 environment) const { return (environment & m_inputEnvironmentMask) != 0; }

    // ---- Classic-only: while set, a pad with a Classic Controller reports
    // every button slot but home from the Classic Controller alone.
    bool isClassicOnly() const { return m_classicOnly != 0; }
    void setClassicOnly(bool classicOnly) { m_classicOnly = classicOnly ? 1 : 0; }

protected:
    // Fills out[i] for i below count with PressStatus_Released.
    static void fillReleased(PressStatus* out, u32 count);
    static void fillZero(f32* out, u32 count);

    SafeArray<ListenerEntry> m_listeners; // ascending priority
    i32 m_keyState[KeyCount];
    SafeArray<QueuedEvent> m_events;
    u8 m_buttonClass[ButtonCount];
    u32 m_inputEnvironmentMask;
    i32 m_classicOnly;
    i32 m_padConnected[PadCount];
    PadType m_padType[PadCount];
};

// Receiver of the low-level input events. Each handler answers whether the
// event may go on to the listeners further down the list; the defaults let
// it through.
class Interface_InputListener {
public:
    virtual ~Interface_InputListener() = default;
    // Event kind 1: a mouse button (button, status).
    virtual bool onMouseButton(i32 button, i32 status) { return true; }
    // Event kind 2: the mouse position (x, y).
    virtual bool onMousePos(i32 x, i32 y) { return true; }
    // Event kind 3: the mouse wheel (delta, unused).
    virtual bool onMouseWheel(i32 delta, i32 arg) { return true; }
    // Event kind 0: a key changed status.
    virtual bool onKey(i32 key, InputAdapter::PressStatus status) { return true; }
};

} // namespace ZOK
