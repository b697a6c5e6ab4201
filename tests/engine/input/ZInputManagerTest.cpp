/*
 * Drives the input manager through whole frames and checks what its listeners receive. Each map is
 * built in memory, written out by the config writer and loaded back through the template database,
 * so the file format is exercised as well. A test adds devices, loads maps, registers listeners
 * and scripts the pads, then calls frame(), which moves the clock and updates the manager. The
 * last test also hooks the engine's allocation functions to check that warmed-up frames allocate
 * nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/memory/Memory.h"
#include "engine/input/IInputDevice.h"
#include "engine/input/InputTestSupport.h"
#include "engine/input/ZInputManager.h"
#include "engine/templates/TemplateTestSupport.h"
#include "tools/writers/GameDataWriter.h"

namespace {

using namespace ZOK;
using inputtest::ClockSystemAdapter;
using inputtest::Received;
using inputtest::RecordingListener;
using inputtest::ScriptedInputAdapter;

typedef InputAdapter IA;

// The mode is passed as a raw id so that tests can also give one that matches no known mode. The
// default range of (0, 0) sets no bound on an axis: the mode test expects a stick at 0.5 to fire
// with it.
ZInput makeInput(const char* control, u32 mode, Vec2d range = Vec2d(0.f, 0.f), f32 threshold = 0.f, f32 delay = 0.f) {
    ZInput input;
    input.m_control = StringID(control);
    input.m_mode = StringID(mode);
    input.m_range = range;
    input.m_threshold = threshold;
    input.m_delay = delay;
    return input;
}

// A scale of 0 means no scaling rather than a value of zero: the "plain" action in the shaping
// test still delivers 0.5.
ZAction makeAction(const char* name, std::vector<ZInput> inputs, i32 invert = 0, f32 scale = 0.f) {
    ZAction action;
    action.m_action = StringID(name);
    action.m_invert = invert;
    action.m_scale = scale;
    for (const ZInput& input : inputs)
        action.m_inputs.push_back(input);
    return action;
}

// The manager over the template database (maps loaded from our writer's
// files), a scripted input adapter and a clock.
class ZInputManagerTest : public tpltest::TemplateFixture {
protected:
    // The base fixture runs first because it provides m_db, and the template class is registered
    // there before a test loads its first map.
    void SetUp() override {
        tpltest::TemplateFixture::SetUp();
        m_db->getClassTemplateFactory().RegisterObject<ZInputManager_Template>();
        delete m_adapter; // the fixture's system adapter: this test keeps its own clock
        // Cleared so that the fixture is not left holding a freed adapter.
        m_adapter = nullptr;
        m_clock = new ClockSystemAdapter();
        m_input = new ZInputManager();
    }
    // Undoes SetUp in reverse, so the manager is destroyed while the clock and the database still
    // exist.
    void TearDown() override {
        delete m_input;
        delete m_clock;
        tpltest::TemplateFixture::TearDown();
    }

    // Writes a map's file and loads it.
    void loadMap(const char* file, const char* name, const char* config, u32 category, std::vector<ZAction> actions) {
        ZInputManager_Template tpl;
        tpl.m_name = StringID(name);
        // A null config leaves m_config as the template constructs it. Only the
        // forced-configuration test passes a name.
        if (config)
            tpl.m_config = StringID(config);
        tpl.m_category = category;
        for (const ZAction& action : actions)
            tpl.m_actions.push_back(action);
        // The file must be in place before the manager is asked to load the same path.
        putFile(file, tools::writeInputConfigFile(tpl));
        m_input->load_configFile(Path(file));
    }
    // Uses one fixed file and map name. A second call in the same test needs a fresh manager and
    // database first, because a second map with a name already taken is dropped.
    void loadOne(ZAction action, u32 category = ZInputManager::Category_Gameplay, const char* config = nullptr) {
        loadMap("input/one.ipt", "one", config, category, {action});
    }
    // The clock moves before the update, so the manager already sees the new time when it weighs
    // an input's delay.
    void frame(f64 dt = 1.0 / 60.0) {
        m_clock->m_now += dt;
        m_input->update();
    }

    ScriptedInputAdapter m_pads;
    ClockSystemAdapter* m_clock = nullptr;
    // A raw pointer because the mode test deletes and rebuilds the manager for each case; TearDown
    // frees the last one.
    ZInputManager* m_input = nullptr;
    RecordingListener m_gameplay;
};

// fires[f] tells whether frame f must deliver exactly one action, and axis selects how the
// expected value is worked out.
struct ModeCase {
    const char* what;
    const char* control;
    u32 mode;
    bool axis;
    bool fires[5];
};

// Five frames: a button released, just pressed, held, just released,
// released; an axis at 0, leaving 0, away from 0, back to 0, at 0.
TEST_F(ZInputManagerTest, ModesMatchTheirPhasesOfTheControl) {
    // Active includes the frame of release, so it fires on frames 1 to 3 for buttons and axes
    // alike. Held leaves out both edges and fires on frame 2 alone. An unknown mode must match
    // nothing, even while the control is in use.
    const ModeCase cases[] = {
        {"button active", "BUTTON_A", ZInput::ModeId_Active, false, {false, true, true, true, false}},
        {"button just pressed", "BUTTON_A", ZInput::ModeId_JustPressed, false, {false, true, false, false, false}},
        {"button just released", "BUTTON_A", ZInput::ModeId_JustReleased, false, {false, false, false, true, false}},
        {"button held", "BUTTON_A", ZInput::ModeId_Held, false, {false, false, true, false, false}},
        {"button unknown mode", "BUTTON_A", 0x12345678u, false, {false, false, false, false, false}},
        {"axis active", "STICK_X", ZInput::ModeId_Active, true, {false, true, true, true, false}},
        {"axis just pressed", "STICK_X", ZInput::ModeId_JustPressed, true, {false, true, false, false, false}},
        {"axis just released", "STICK_X", ZInput::ModeId_JustReleased, true, {false, false, false, true, false}},
        {"axis held", "STICK_X", ZInput::ModeId_Held, true, {false, false, true, false, false}},
        {"axis unknown mode", "STICK_X", 0x0u, true, {false, false, false, false, false}},
    };
    const IA::PressStatus buttons[5] = {IA::PressStatus_Released, IA::PressStatus_JustPressed, IA::PressStatus_Pressed,
                                        IA::PressStatus_JustReleased, IA::PressStatus_Released};
    // The adapter states a button's phase outright, but an axis reports only its position, so its
    // phases depend on the frame before. That is why the order of these values matters.
    const f32 axis[5] = {0.f, 0.5f, 0.5f, 0.f, 0.f};
    for (const ModeCase& c : cases) {
        // Each case starts from a new manager and an empty database. Otherwise the map of the
        // previous case, which has the same name, would be kept and the new one dropped, and the
        // axis history would carry over.
        delete m_input;
        m_db->clear();
        m_input = new ZInputManager();
        m_input->addWiimote_device(4);
        m_input->addWiinunchuck_device(4);
        // Pad 1 rather than 0, so that the player number checked below has to come from the pad
        // and cannot pass as a default.
        m_pads.connect(1, IA::PadType_WiiNunchuk);
        loadOne(makeAction("act", {makeInput(c.control, c.mode)}));
        RecordingListener listener;
        m_input->AddListener(&listener, ZInputManager::Category_Gameplay);
        // Button and stick are both scripted in every case, so a case also shows that the control
        // it does not name causes no delivery.
        for (int f = 0; f < 5; ++f) {
            m_pads.setButton(1, IA::Button_A, buttons[f]);
            m_pads.setPos(1, 0, axis[f]);
            listener.m_received.clear();
            frame();
            EXPECT_EQ(listener.m_received.size(), c.fires[f] ? 1u : 0u) << c.what << " frame " << f;
            if (!listener.m_received.empty()) {
                EXPECT_EQ(listener.m_received[0].player, 1u) << c.what;
                EXPECT_EQ(listener.m_received[0].action, StringID("act").getId());
                // A released button leaves the value at 0; an axis gives its position.
                const f32 expected = c.axis ? axis[f] : (buttons[f] == IA::PressStatus_JustReleased ? 0.f : 1.f);
                EXPECT_EQ(listener.m_received[0].value, expected) << c.what << " frame " << f;
            }
        }
    }
}

// A shake matches when y passes the threshold on the side given by the threshold's sign, y has
// risen since the last frame, and the input's delay has run out.
TEST_F(ZInputManagerTest, ShakeMatchesAboveItsThresholdAtMostOncePerDelay) {
    m_input->addWiimote_device(1);
    m_pads.connect(0, IA::PadType_WiiSideway);
    loadMap("input/shake.ipt", "shake", nullptr, 0,
            {makeAction("up", {makeInput("ACCELEROMETER", ZInput::ModeId_Shake, Vec2d(), 1.0f, 0.25f)}),
             makeAction("down", {makeInput("ACCELEROMETER", ZInput::ModeId_Shake, Vec2d(), -1.0f, 0.f)})});
    m_input->AddListener(&m_gameplay, ZInputManager::Category_Gameplay);
    // y rises every frame; frames 0.1 s apart.
    std::vector<int> upFrames;
    // y runs 0.5, 1.0, 1.5 and on, so frame 1 sits exactly on the threshold and must not match.
    // After the match on frame 2, frames 3 and 4 are only 0.1 and 0.2 s later, within the 0.25 s
    // delay; frame 5 is 0.3 s later and matches, and so does frame 8.
    for (int f = 0; f < 10; ++f) {
        m_pads.setAcc(0, Vec3d(0.f, 0.5f + 0.5f * f, 0.f));
        m_gameplay.m_received.clear();
        frame(0.1);
        for (const Received& r : m_gameplay.m_received) {
            EXPECT_EQ(r.action, StringID("up").getId()) << "a negative threshold needs a negative y";
            EXPECT_EQ(r.value, 1.f);
            upFrames.push_back(f);
        }
    }
    // |y| > 1 from frame 2 (1.5); then only once more than 0.25 s passed.
    EXPECT_EQ(upFrames, (std::vector<int>{2, 5, 8}));

    // A falling or steady y never matches, however strong.
    m_gameplay.m_received.clear();
    // The loop ended with y at 5.0, so 3.0 is a fall although it is well above the threshold, and
    // the second frame repeats it as a steady value. Each frame lasts a full second so that the
    // delay cannot be what keeps the action quiet.
    m_pads.setAcc(0, Vec3d(0.f, 3.f, 0.f));
    frame(1.0);
    frame(1.0);
    EXPECT_TRUE(m_gameplay.m_received.empty());
}

TEST_F(ZInputManagerTest, AxisRangesAreOpenAtBothBounds) {
    m_input->addWiinunchuck_device(1);
    m_pads.connect(0, IA::PadType_WiiNunchuk);
    loadOne(makeAction("push", {makeInput("STICK_X", ZInput::ModeId_Active, Vec2d(0.5f, 1.1f))}));
    m_input->AddListener(&m_gameplay, ZInputManager::Category_Gameplay);
    struct Case {
        f32 x;
        bool fires;
    };
    // The adapter hands these floats on unchanged, so 0.5 and 1.1 land exactly on the bounds and
    // must not fire. Going from 1.0 to 1.1 also shows that leaving a range gives no last delivery,
    // unlike returning to 0 without a range. The value -0.75 shows that the sign counts, since its
    // magnitude would fit.
    const Case cases[] = {{0.5f, false}, {0.50001f, true}, {1.0f, true}, {1.1f, false}, {-0.75f, false}};
    for (const Case& c : cases) {
        m_pads.setPos(0, 0, c.x);
        m_gameplay.m_received.clear();
        frame();
        EXPECT_EQ(m_gameplay.m_received.size(), c.fires ? 1u : 0u) << c.x;
    }
}

// The stick belongs to the Nunchuk and the button to the Wii Remote, both on the same pad. A chord
// gives one delivery with one value, taken from the input evaluated last. The stick is listed
// first in the action, yet its value wins, so the order in the list does not decide this; the
// order of the devices does.
TEST_F(ZInputManagerTest, AChordAcrossDevicesFiresOnlyWhenBothMatchWithTheLastValue) {
    // The game's order: Classic, Wii Remote, Nunchuk.
    m_input->addWiiclassic_device(4);
    m_input->addWiimote_device(4);
    m_input->addWiinunchuck_device(4);
    m_pads.connect(2, IA::PadType_WiiNunchuk);
    loadOne(makeAction(
        "dash", {makeInput("STICK_X", ZInput::ModeId_Active), makeInput("BUTTON_A", ZInput::ModeId_JustPressed)}));
    m_input->AddListener(&m_gameplay, ZInputManager::Category_Gameplay);

    m_pads.setPos(2, 0, 0.6f);
    frame();
    EXPECT_TRUE(m_gameplay.m_received.empty()) << "the stick alone";
    m_pads.setButton(2, IA::Button_A, IA::PressStatus_JustPressed);
    frame();
    // The Nunchuk evaluates after the Wii Remote: the stick's value.
    EXPECT_EQ(m_gameplay.m_received, (std::vector<Received>{{2, 0.6f, StringID("dash").getId()}}));
    m_gameplay.m_received.clear();
    // The stick stays at 0.6, so the button's change of phase is the only thing that can break the
    // chord.
    m_pads.setButton(2, IA::Button_A, IA::PressStatus_Pressed);
    frame();
    EXPECT_TRUE(m_gameplay.m_received.empty()) << "the button no longer just pressed";
}

// One stick position feeds four actions, so a single frame gives four deliveries. From 0.5 come
// -0.5 when inverted, 1.0 with a scale of 2, and -1.5 with inversion and a scale of 3.
TEST_F(ZInputManagerTest, InvertAndScaleShapeTheValue) {
    m_input->addWiinunchuck_device(1);
    m_pads.connect(0, IA::PadType_WiiNunchuk);
    loadMap("input/shape.ipt", "shape", nullptr, 0,
            {makeAction("plain", {makeInput("STICK_Y", ZInput::ModeId_Active)}),
             makeAction("inverted", {makeInput("STICK_Y", ZInput::ModeId_Active)}, 1),
             makeAction("scaled", {makeInput("STICK_Y", ZInput::ModeId_Active)}, 0, 2.f),
             makeAction("both", {makeInput("STICK_Y", ZInput::ModeId_Active)}, 1, 3.f)});
    m_input->AddListener(&m_gameplay, ZInputManager::Category_Gameplay);
    m_pads.setPos(0, 1, 0.5f);
    frame();
    // Delivered in the map's order.
    EXPECT_EQ(m_gameplay.m_received, (std::vector<Received>{{0, 0.5f, StringID("plain").getId()},
                                                            {0, -0.5f, StringID("inverted").getId()},
                                                            {0, 1.f, StringID("scaled").getId()},
                                                            {0, -1.5f, StringID("both").getId()}}));
}

// The map asks for CLASSIC. Player 0 is forced to another configuration and receives nothing,
// player 1 is forced to the matching one, and player 2 is not forced at all, which lets the map
// through.
TEST_F(ZInputManagerTest, ForcedConfigurationsSelectTheMapsAPlayerReceives) {
    m_input->addWiiclassic_device(4);
    for (u32 pad = 0; pad < 3; ++pad)
        m_pads.connect(pad, IA::PadType_WiiClassic);
    loadOne(makeAction("jump", {makeInput("BUTTON_A", ZInput::ModeId_JustPressed)}), ZInputManager::Category_Gameplay,
            "CLASSIC");
    m_input->AddListener(&m_gameplay, ZInputManager::Category_Gameplay);
    m_input->ForceConfigForPlayer(0, StringID("SIDEWAY"));
    m_input->ForceConfigForPlayer(1, StringID("CLASSIC"));
    // Players are numbered 0 to 3, so 4 is the first index out of range.
    m_input->ForceConfigForPlayer(4, StringID("SIDEWAY")); // ignored
    for (u32 pad = 0; pad < 3; ++pad)
        m_pads.setButton(pad, IA::Button_A, IA::PressStatus_JustPressed);
    frame();
    std::vector<u32> players;
    for (const Received& r : m_gameplay.m_received)
        players.push_back(r.player);
    // Comparing the whole list also fixes the order of delivery: player 1 before player 2.
    EXPECT_EQ(players, (std::vector<u32>{1, 2})) << "player 2 has no forced configuration";
}

TEST_F(ZInputManagerTest, CategoriesAndMapsTurnedOffDeliverNothing) {
    m_input->addWiimote_device(1);
    m_pads.connect(0, IA::PadType_WiiSideway);
    loadMap("input/game.ipt", "game", nullptr, ZInputManager::Category_Gameplay,
            {makeAction("fire", {makeInput("BUTTON_2", ZInput::ModeId_Active)})});
    // Both maps bind the same button under different action names, so a delivery sent to the wrong
    // category would show by its name.
    loadMap("input/menu.ipt", "menu", nullptr, ZInputManager::Category_Menu,
            {makeAction("select", {makeInput("BUTTON_2", ZInput::ModeId_Active)})});
    RecordingListener menu, cheat;
    m_input->AddListener(&m_gameplay, ZInputManager::Category_Gameplay);
    m_input->AddListener(&menu, ZInputManager::Category_Menu);
    // No loaded map has this category, so its listener must stay empty.
    m_input->AddListener(&cheat, ZInputManager::Category_Cheat);
    m_pads.setButton(0, IA::Button_Two, IA::PressStatus_Pressed);
    frame();
    EXPECT_EQ(m_gameplay.m_received.size(), 1u);
    EXPECT_EQ(menu.m_received.size(), 1u);
    EXPECT_EQ(menu.m_received[0].action, StringID("select").getId());
    EXPECT_TRUE(cheat.m_received.empty());

    // The lists are not cleared between frames in this test, so counts add up: gameplay goes 1, 1,
    // 2 while the menu, which is never switched off, keeps growing.
    m_input->setActionMapsActive(ZInputManager::Category_Gameplay, false);
    frame();
    EXPECT_EQ(m_gameplay.m_received.size(), 1u) << "the gameplay map is off";
    EXPECT_EQ(menu.m_received.size(), 2u);
    m_input->setActionMapsActive(ZInputManager::Category_Gameplay, true);
    frame();
    EXPECT_EQ(m_gameplay.m_received.size(), 2u);
}

// The hooks change the listener list while the manager is walking it. A removal must count at
// once, even for a listener whose turn is still to come, while an addition waits until the current
// map has been delivered.
TEST_F(ZInputManagerTest, ListenersChangedDuringDeliveryTakeEffectAfterTheMap) {
    m_input->addWiimote_device(1);
    m_pads.connect(0, IA::PadType_WiiSideway);
    // Two maps, two actions and one; maps are delivered in the order of
    // their ids.
    loadMap("input/a.ipt", "a", nullptr, 0,
            {makeAction("a1", {makeInput("BUTTON_1", ZInput::ModeId_Active)}),
             makeAction("a2", {makeInput("BUTTON_1", ZInput::ModeId_Active)})});
    loadMap("input/b.ipt", "b", nullptr, 0, {makeAction("b1", {makeInput("BUTTON_1", ZInput::ModeId_Active)})});
    // Ids need not sort as their names do, so the test works out which map comes second and builds
    // the expected list from that.
    const bool aFirst = StringID("a") < StringID("b");
    const std::vector<Received> secondMap =
        aFirst ? std::vector<Received>{{0, 1.f, StringID("b1").getId()}}
               : std::vector<Received>{{0, 1.f, StringID("a1").getId()}, {0, 1.f, StringID("a2").getId()}};
    RecordingListener selfRemoving, adder, added, victim;
    selfRemoving.m_onReceive = [&](u32, f32, StringID const&) { m_input->RemoveListener(&selfRemoving); };
    bool addedOnce = false;
    adder.m_onReceive = [&](u32, f32, StringID const&) {
        // The hook runs three times in the frame, once per action; the flag keeps the change to
        // the first call.
        if (!addedOnce) {
            addedOnce = true;
            m_input->AddListener(&added, ZInputManager::Category_Gameplay);
            m_input->RemoveListener(&victim); // later in the list
        }
    };
    // The order of registration matters: adder has to come before victim so that victim is removed
    // ahead of its first delivery.
    m_input->AddListener(&selfRemoving, ZInputManager::Category_Gameplay);
    m_input->AddListener(&adder, ZInputManager::Category_Gameplay);
    m_input->AddListener(&victim, ZInputManager::Category_Gameplay);
    m_pads.setButton(0, IA::Button_One, IA::PressStatus_Pressed);
    frame();
    EXPECT_EQ(selfRemoving.m_received.size(), 1u) << "nothing more after removing itself";
    // The flag reads 0 once a listener is out of the list and 1 for one that has joined, as
    // checked for added below.
    EXPECT_EQ(selfRemoving.m_listenerActive, 0u);
    EXPECT_TRUE(victim.m_received.empty()) << "removed before its turn";
    // Two actions from map "a" and one from map "b".
    EXPECT_EQ(adder.m_received.size(), 3u);
    // The listener added during the first map joined for the second.
    EXPECT_EQ(added.m_received, secondMap);
    EXPECT_EQ(added.m_listenerActive, 1u);
    EXPECT_EQ(m_input->getListeners(ZInputManager::Category_Gameplay).size(), 2u) << "adder and added";

    // Added then removed inside one delivery: never joins.
    RecordingListener transient;
    // Without a guard this hook adds and removes the listener on each of the frame's three
    // deliveries, and the list must still end with two entries.
    adder.m_onReceive = [&](u32, f32, StringID const&) {
        m_input->AddListener(&transient, ZInputManager::Category_Gameplay);
        m_input->RemoveListener(&transient);
    };
    frame();
    EXPECT_TRUE(transient.m_received.empty());
    EXPECT_EQ(m_input->getListeners(ZInputManager::Category_Gameplay).size(), 2u);
}

// Both maps are called "same" and bind the same button, so the action name delivered tells which
// of them was kept.
TEST_F(ZInputManagerTest, TheFirstOfTwoMapsWithOneNameIsKept) {
    m_input->addWiimote_device(1);
    m_pads.connect(0, IA::PadType_WiiSideway);
    loadMap("input/first.ipt", "same", nullptr, 0,
            {makeAction("first", {makeInput("BUTTON_A", ZInput::ModeId_Active)})});
    loadMap("input/second.ipt", "same", nullptr, 0,
            {makeAction("second", {makeInput("BUTTON_A", ZInput::ModeId_Active)})});
    m_input->load_configFile(Path("input/missing.ipt")); // loads nothing
    ASSERT_EQ(m_input->getActionMaps().size(), 1u);
    // Dropping the second map does not release its file: the manager's template client still
    // counts it as used.
    EXPECT_TRUE(m_input->getTemplateClient().isUsedTemplate(Path("input/second.ipt").getStringID()));
    m_input->AddListener(&m_gameplay, ZInputManager::Category_Gameplay);
    m_pads.setButton(0, IA::Button_A, IA::PressStatus_Pressed);
    frame();
    EXPECT_EQ(m_gameplay.m_received, (std::vector<Received>{{0, 1.f, StringID("first").getId()}}));
}

TEST_F(ZInputManagerTest, PadsBeyondTheFourPlayersGetNoDevice) {
    m_input->addWiimote_device(6);
    m_input->addWiiclassic_device(2);
    // Six Wii Remotes are asked for and four are made, which with two Classics gives 4 + 2 = 6
    // devices.
    ASSERT_EQ(m_input->getDevices().size(), 6u);
    for (u32 i = 0; i < 4; ++i)
        EXPECT_EQ(m_input->getDevices()[i]->getPad(), i);
    // The Classics follow the four Wii Remotes, so devices are listed in the order they were
    // added.
    EXPECT_EQ(m_input->getDevices()[4]->getTypeMask(), ZClassic_wii::TypeMask);
}

// Counts the engine's allocations while switched on.
struct InputAllocationCount {
    // The state is static because the engine's hooks are plain function pointers that cannot carry
    // an object. Only one counter may exist at a time: a second would save the counting functions
    // as the originals, and they would then call themselves without end.
    static inline bool s_on = false;
    static inline int s_count = 0;
    static inline Memory::MallocFunction s_malloc = nullptr;
    static inline Memory::MallocCategoryFunction s_mallocCategory = nullptr;
    // Passes each request on to the saved function, so memory is still really allocated whether
    // counting is on or off.
    static void* countMalloc(unsigned long size) {
        if (s_on)
            ++s_count;
        return s_malloc(size);
    }
    static void* countMallocCategory(unsigned long size, MemoryId::ZOK_ALLOCATOR_IDS category) {
        if (s_on)
            ++s_count;
        return s_mallocCategory(size, category);
    }
    // The engine's functions are saved before the hooks go in, since the counting functions call
    // them from the first allocation on.
    InputAllocationCount() {
        s_malloc = Memory::m_mallocFunction;
        s_mallocCategory = Memory::m_mallocCategoryFunction;
        Memory::m_mallocFunction = &countMalloc;
        Memory::m_mallocCategoryFunction = &countMallocCategory;
    }
    // Restoring in the destructor means that a test that returns early still leaves the engine's
    // own functions in place.
    ~InputAllocationCount() {
        Memory::m_mallocFunction = s_malloc;
        Memory::m_mallocCategoryFunction = s_mallocCategory;
        s_on = false;
    }
};

TEST_F(ZInputManagerTest, AWarmFrameAllocatesNothing) {
    m_input->addWiiclassic_device(4);
    m_input->addWiimote_device(4);
    m_input->addWiinunchuck_device(4);
    for (u32 pad = 0; pad < 4; ++pad)
        m_pads.connect(pad, pad == 3 ? IA::PadType_WiiClassic : IA::PadType_WiiNunchuk);
    loadMap("input/all.ipt", "all", nullptr, 0,
            {makeAction("x", {makeInput("STICK_X", ZInput::ModeId_Active)}),
             makeAction("a", {makeInput("BUTTON_A", ZInput::ModeId_JustPressed)}),
             makeAction("chord",
                        {makeInput("BUTTON_Z", ZInput::ModeId_Held), makeInput("BUTTON_B", ZInput::ModeId_Held)})});
    // This listener is never added. Removing one that is not registered must be free of
    // allocations too, so it is done in every frame.
    RecordingListener remover;
    remover.m_received.reserve(1000);
    m_input->AddListener(&m_gameplay, ZInputManager::Category_Gameplay);
    // Reserved in advance so that the test's own recording does not have to grow a buffer while
    // allocations are counted.
    m_gameplay.m_received.reserve(1000);
    // Warm: every buffer at its largest.
    for (int f = 0; f < 4; ++f) {
        // Makes the same calls as the counted loop, so buffers created on first use exist before
        // counting starts.
        m_input->RemoveListener(&remover);
        frame();
    }
    InputAllocationCount counter;
    // Counting covers the loop alone, leaving out the set-up above and the expectations below.
    InputAllocationCount::s_on = true;
    for (int f = 0; f < 20; ++f) {
        for (u32 pad = 0; pad < 4; ++pad) {
            // The stick returns to 0 on every third frame, as on 0, 3 and 6, and is elsewhere
            // otherwise, for example 1.0 on frame 4. The button alternates too, so the counted
            // frames include both matches and misses.
            m_pads.setPos(pad, 0, f % 3 ? 0.25f * f : 0.f);
            m_pads.setButton(pad, IA::Button_A, f % 2 ? IA::PressStatus_JustPressed : IA::PressStatus_Released);
        }
        m_input->RemoveListener(&remover);
        frame();
    }
    InputAllocationCount::s_on = false;
    EXPECT_EQ(InputAllocationCount::s_count, 0);
    // Without this check the test could pass with no action ever delivered, and a count of zero
    // would prove little.
    EXPECT_FALSE(m_gameplay.m_received.empty());
}

} // namespace
