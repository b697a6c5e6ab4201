// The generic input adapter: the single instance, listener order and
// dispatch, keys, the base answers and their bounds.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "engine/adapters/InputAdapter.h"

namespace {

using ZOK::InputAdapter;
using ZOK::Interface_InputListener;

// The callbacks below all go through note, which appends "name:what a b" to a log held by
// reference and then answers goOn. Several listeners share one log, so it shows their calls
// interleaved, and it must outlive them. With pass set to false a listener answers false to every
// event it gets.
struct RecordingInputListener : Interface_InputListener {
    RecordingInputListener(std::string n, std::vector<std::string>& l, bool pass = true)
        : name(n), log(l), goOn(pass) {}
    bool onMouseButton(i32 a, i32 b) override { return note("button", a, b); }
    bool onMousePos(i32 a, i32 b) override { return note("pos", a, b); }
    bool onMouseWheel(i32 a, i32 b) override { return note("wheel", a, b); }
    bool onKey(i32 key, InputAdapter::PressStatus s) override { return note("key", key, s); }
    bool note(const char* what, int a, int b) {
        log.push_back(name + ":" + what + " " + std::to_string(a) + " " + std::to_string(b));
        return goOn;
    }
    std::string name;
    std::vector<std::string>& log;
    bool goOn;
};

TEST(InputAdapterBase, PublishesAndWithdrawsTheInstance) {
    // The instance pointer is shared by the whole process, so this holds only while no other
    // adapter is alive.
    EXPECT_EQ(InputAdapter::instance(), nullptr);
    {
        InputAdapter adapter;
        EXPECT_EQ(InputAdapter::instance(), &adapter);
        {
            // A second adapter takes the instance; destroying it clears the
            // pointer only because it still names that one.
            InputAdapter other;
            EXPECT_EQ(InputAdapter::instance(), &other);
        }
        // The first adapter still exists here, but the pointer is not handed back to it: after the
        // second one is destroyed there is no instance.
        EXPECT_EQ(InputAdapter::instance(), nullptr);
    }
    EXPECT_EQ(InputAdapter::instance(), nullptr);
}

TEST(InputAdapterBase, ListenersRunInPriorityOrderUntilOneStops) {
    // Declared ahead of the listeners, which keep a reference to it, so it is destroyed after
    // them.
    std::vector<std::string> log;
    // Only c answers false. It sits ahead of d in the order, so d hears nothing until c is
    // removed.
    RecordingInputListener a("a", log), b("b", log), c("c", log, false), d("d", log);
    InputAdapter adapter;
    // Equal priorities keep their order of addition; lower priorities first.
    adapter.addListener(&a, 5);
    adapter.addListener(&b, 1);
    // Same priority as a but added later, so the order becomes b (1), a (5), c (5), d (7).
    adapter.addListener(&c, 5);
    adapter.addListener(&d, 7);
    // A null listener is not stored: the count stays at 4, although its priority of 0 would have
    // put it first.
    adapter.addListener(nullptr, 0);
    EXPECT_EQ(adapter.getListenerCount(), 4u);

    // The status is logged as a number, so JustPressed shows up as the 3 in "key 68 3".
    adapter.queueEvent(InputAdapter::EventKind_Key, 68, InputAdapter::PressStatus_JustPressed);
    adapter.queueEvent(InputAdapter::EventKind_MouseButton, 1, 2);
    adapter.queueEvent(InputAdapter::EventKind_MousePos, 30, 40);
    adapter.queueEvent(InputAdapter::EventKind_MouseWheel, -1, 0);
    adapter.queueEvent(9, 0, 0); // unknown kind: nobody
    adapter.dispatchEventsToListeners();
    // Events are the outer loop and listeners the inner one: the key event goes to b, a and c
    // before the button event starts again at b. A false answer ends the walk for that event
    // alone, and d appears nowhere.
    const std::vector<std::string> expected = {
        "b:key 68 3",  "a:key 68 3",  "c:key 68 3",  "b:button 1 2", "a:button 1 2", "c:button 1 2",
        "b:pos 30 40", "a:pos 30 40", "c:pos 30 40", "b:wheel -1 0", "a:wheel -1 0", "c:wheel -1 0",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(adapter.getQueuedEventCount(), 0u);

    // The queue was emptied; a second dispatch calls nobody.
    log.clear();
    adapter.dispatchEventsToListeners();
    EXPECT_TRUE(log.empty());

    // With c gone nothing stops the walk, so the next key event gets past a and reaches d for the
    // first time.
    adapter.removeListener(&c);
    adapter.queueEvent(InputAdapter::EventKind_Key, 1, 1);
    adapter.dispatchEventsToListeners();
    const std::vector<std::string> afterRemoval = {"b:key 1 1", "a:key 1 1", "d:key 1 1"};
    EXPECT_EQ(log, afterRemoval);
}

// Queues key 2 from inside the callback for key 1. Key 2 queues nothing more, so the chain ends
// after two dispatches. The adapter pointer must be set before the first event arrives, as it
// starts out null.
struct RequeueingListener : Interface_InputListener {
    InputAdapter* adapter = nullptr;
    int keys = 0;
    bool onKey(i32 key, InputAdapter::PressStatus) override {
        ++keys;
        if (key == 1)
            adapter->queueEvent(InputAdapter::EventKind_Key, 2, 0);
        return true;
    }
};

TEST(InputAdapterBase, EventsQueuedWhileDispatchingWaitForTheNextFrame) {
    InputAdapter adapter;
    RequeueingListener listener;
    listener.adapter = &adapter;
    adapter.addListener(&listener, 0);
    adapter.queueEvent(InputAdapter::EventKind_Key, 1, 0);
    adapter.dispatchEventsToListeners();
    // Only key 1 was delivered. Key 2 was queued during the walk and is still waiting, hence the
    // count of 1 below; delivering it at once would let a listener that always requeues hold the
    // dispatch forever.
    EXPECT_EQ(listener.keys, 1);
    EXPECT_EQ(adapter.getQueuedEventCount(), 1u);
    adapter.dispatchEventsToListeners();
    EXPECT_EQ(listener.keys, 2);
    EXPECT_EQ(adapter.getQueuedEventCount(), 0u);
}

TEST(InputAdapterBase, KeysAndPadTablesStayInsideTheirArrays) {
    InputAdapter adapter;
    EXPECT_EQ(adapter.isKeyPressed(0), 0);
    adapter.setKeyState(289, 1);
    // 319 is the last index that keeps a state. Writes to 320 and -1 are dropped, and reads
    // outside the range answer 0. The stored 7 also shows that a state is kept as given and not
    // reduced to 0 or 1.
    adapter.setKeyState(319, 7);
    adapter.setKeyState(320, 9); // ignored
    adapter.setKeyState(-1, 9);  // ignored
    EXPECT_EQ(adapter.isKeyPressed(289), 1);
    EXPECT_EQ(adapter.isKeyPressed(319), 7);
    EXPECT_EQ(adapter.isKeyPressed(320), 0);
    EXPECT_EQ(adapter.isKeyPressed(-5), 0);

    // Pad 100 must give the same answers as pad 0: not connected, and no type.
    for (u32 pad : {0u, 3u, 4u, 100u}) {
        EXPECT_FALSE(adapter.isPadConnected(pad));
        EXPECT_EQ(adapter.getPadType(pad), InputAdapter::PadType_None);
    }
}

TEST(InputAdapterBase, BaseAnswersNothingConnected) {
    InputAdapter adapter;
    EXPECT_EQ(adapter.getGamePadCount(), 0u);
    // Enabled does not mean connected: pad 2 is enabled although the pad count is zero.
    EXPECT_TRUE(adapter.getIsPadEnable(2));
    EXPECT_EQ(adapter.getInputEnvironmentMask(), 3u);
    EXPECT_FALSE(adapter.isClassicOnly());

    // Exactly `count` entries are written, the sentinel after them is kept.
    float pos[7];
    // Filled with a value other than zero, so that a written 0 can be told from an entry that was
    // never touched.
    for (float& p : pos)
        p = 9.f;
    adapter.getGamePadPos(3, 0, pos, 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pos[i], 0.f);
    EXPECT_EQ(pos[6], 9.f);

    // One entry more than the count of 40 passed below; the last one starts as Pressed and must
    // stay so.
    InputAdapter::PressStatus buttons[41];
    for (auto& b : buttons)
        b = InputAdapter::PressStatus_Pressed;
    adapter.getGamePadButtons(3, 7, buttons, 40);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(buttons[i], InputAdapter::PressStatus_Released);
    EXPECT_EQ(buttons[40], InputAdapter::PressStatus_Pressed);

    // The touch queries never report a touch on this platform.
    u16 x = 5, y = 6;
    EXPECT_FALSE(adapter.isTouchReleased());
    // A query that finds no touch must leave the coordinates at 5 and 6.
    EXPECT_FALSE(adapter.isTouchHeld(x, y));
    EXPECT_FALSE(adapter.isTouchPressed());
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
}

TEST(InputAdapterBase, ButtonClassesByRangeAndZeroPastTheLastSlot) {
    InputAdapter adapter;
    unsigned char classes[40];
    // The fill splits the buffer in three after a request for 36: slots 0 to 31 hold classes, 32
    // to 35 are written as 0, and 36 to 39 keep 0xAA because they lie past the count.
    memset(classes, 0xAA, sizeof(classes));
    adapter.getGamePadButtonClasses(0, classes, 36);
    const unsigned char expected[32] = {1,    1,    1,    1,    8,    8,    1,    1,    4,    4,    4,
                                        4,    0x80, 0x80, 2,    2,    0x10, 0x10, 0x80, 0x80, 0x80, 0x80,
                                        0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(classes[i], expected[i]) << "slot " << i;
    for (int i = 32; i < 36; ++i)
        EXPECT_EQ(classes[i], 0) << "slot " << i;
    for (int i = 36; i < 40; ++i)
        EXPECT_EQ(classes[i], 0xAA) << "slot " << i;
}

TEST(InputAdapterBase, EnvironmentMaskBits) {
    InputAdapter adapter;
    EXPECT_TRUE(adapter.isEnvironmentAllowed(InputAdapter::Environment_Gameplay));
    adapter.clearInputEnvironmentBits(InputAdapter::Environment_Gameplay);
    // The mask goes from 3 to 2, so the Gameplay bit is 1 and the other bit is untouched.
    EXPECT_EQ(adapter.getInputEnvironmentMask(), 2u);
    EXPECT_FALSE(adapter.isEnvironmentAllowed(1));
    // One shared bit is enough: 3 and the mask 2 have bit 2 in common, while 1 and 2 have none.
    EXPECT_TRUE(adapter.isEnvironmentAllowed(3));
    adapter.setInputEnvironmentBits(InputAdapter::Environment_Gameplay);
    EXPECT_EQ(adapter.getInputEnvironmentMask(), 3u);
}

} // namespace
