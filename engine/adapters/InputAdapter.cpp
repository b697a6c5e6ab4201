/*
 * Holds the input state shared by the back-ends and passes queued low-level events to listeners.
 * The base pad queries answer with released buttons and zero positions. Listeners sit in ascending
 * priority, and events wait in a queue until the dispatch offers each to the listeners in turn.
 * Handlers may queue more events while the dispatch runs, so it works on the count it found at the
 * start.
 */
#include "engine/adapters/InputAdapter.h"

#include <string.h>

namespace ZOK {

namespace {

// Class of each button slot: 0-3 class 1, 4-5 class 8, 6-7 class 1, 8-11
// class 4, 12-13 class 0x80, 14-15 class 2, 16-17 class 0x10, 18-31 class 0x80.
const u8 InputButtonClasses[InputAdapter::ButtonCount] = {
    0x01, 0x01, 0x01, 0x01, 0x08, 0x08, 0x01, 0x01, 0x04, 0x04, 0x04, 0x04, 0x80, 0x80, 0x02, 0x02,
    0x10, 0x10, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};

} // namespace

InputAdapter::InputAdapter() : m_inputEnvironmentMask(Environment_All), m_classicOnly(0) {
    memset(m_keyState, 0, sizeof(m_keyState));
    memcpy(m_buttonClass, InputButtonClasses, sizeof(m_buttonClass));
    for (u32 i = 0; i < PadCount; ++i) {
        m_padConnected[i] = 0;
        m_padType[i] = PadType_None;
    }
    // Published last, so that code reaching the adapter through the singleton finds its tables
    // filled.
    setInstance(this);
}

InputAdapter::~InputAdapter() {
    clearInstance(this);
    m_listeners.setCapacity(0);
    m_events.setCapacity(0);
}

void InputAdapter::fillReleased(PressStatus* out, u32 count) {
    if (!out)
        return;
    for (u32 i = 0; i < count; ++i)
        out[i] = PressStatus_Released;
}

void InputAdapter::fillZero(f32* out, u32 count) {
    if (!out)
        return;
    for (u32 i = 0; i < count; ++i)
        out[i] = 0.f;
}

// Environment and pad are ignored here; a null output is skipped by fillZero.
void InputAdapter::getGamePadPos(u32 environment, u32 pad, f32* out, u32 count) const { fillZero(out, count); }

void InputAdapter::getGamePadButtons(u32 environment, u32 pad, PressStatus* out, u32 count) const {
    fillReleased(out, count);
}

void InputAdapter::getGamePadButtonClasses(u32 pad, u8* out, u32 count) const {
    if (!out)
        return;
    // A count of 40 copies 32 classes and then zeroes the remaining 8 bytes.
    const u32 n = count < ButtonCount ? count : ButtonCount;
    memcpy(out, m_buttonClass, n);
    if (count > n)
        memset(out + n, 0, count - n);
}

void InputAdapter::addListener(Interface_InputListener* listener, u32 priority) {
    if (!listener)
        return;
    u32 at = 0;
    // Passing over equal priorities keeps their order of addition: adding 5 to 1, 5, 5, 9 inserts
    // at index 3.
    while (at < m_listeners.size() && m_listeners[at].priority <= priority)
        ++at;
    m_listeners.insertAt(at, ListenerEntry{listener, priority});
}

void InputAdapter::removeListener(Interface_InputListener* listener) {
    // Runs from the end so that a removal shifts only entries already checked.
    for (u32 i = m_listeners.size(); i-- > 0;) {
        if (m_listeners[i].listener == listener)
            m_listeners.removeAt(i);
    }
}

void InputAdapter::queueEvent(i32 kind, i32 arg0, i32 arg1) { m_events.push_back(QueuedEvent{kind, arg0, arg1}); }

void InputAdapter::dispatchEventsToListeners() {
    // A handler may queue further events; they wait for the next dispatch.
    const u32 count = m_events.size();
    for (u32 e = 0; e < count; ++e) {
        // Copied, because a handler that calls queueEvent may make the array grow and move its
        // storage.
        const QueuedEvent event = m_events[e];
        for (u32 l = 0; l < m_listeners.size(); ++l) {
            Interface_InputListener* listener = m_listeners[l].listener;
            bool goOn = true;
            switch (event.kind) {
            case EventKind_Key:
                goOn = listener->onKey(event.arg0, static_cast<PressStatus>(event.arg1));
                break;
            case EventKind_MouseButton:
                goOn = listener->onMouseButton(event.arg0, event.arg1);
                break;
            case EventKind_MousePos:
                goOn = listener->onMousePos(event.arg0, event.arg1);
                break;
            case EventKind_MouseWheel:
                goOn = listener->onMouseWheel(event.arg0, event.arg1);
                break;
            default:
                // Ends the listener loop at the first listener without calling any handler.
                goOn = false;
                break;
            }
            // Outside the switch, so this break leaves the listener loop and the next event starts
            // again at the first listener.
            if (!goOn)
                break;
        }
    }
    if (m_events.size() > count) {
        // With 3 events at the start and 2 added by handlers, entries 3 and 4 move to 0 and 1 and
        // the size becomes 2. Copying upwards is sound because each target lies below its source.
        for (u32 i = count; i < m_events.size(); ++i)
            m_events[i - count] = m_events[i];
        m_events.resize(m_events.size() - count);
    } else {
        m_events.clear();
    }
}

i32 InputAdapter::isKeyPressed(i32 key) const {
    if (key < 0 || u32(key) >= KeyCount)
        return 0;
    return m_keyState[key];
}

// Stores the word as given; isKeyPressed returns the same value, not just 0 or 1.
void InputAdapter::setKeyState(i32 key, i32 state) {
    if (key < 0 || u32(key) >= KeyCount)
        return;
    m_keyState[key] = state;
}

} // namespace ZOK
