/*
 * Drives three input device classes through scripted pad input and checks the states they publish.
 * A test sets up a pad on the scripted adapter, builds a device for that pad number, changes
 * button, position or acceleration values, and calls Update, which turns the adapter's present
 * values into per-control states. States are then looked up by control name or by index, and their
 * value, phase and change flag are compared with expected ones. Adapter changes show up in a
 * device's states only after its next Update, so the order is set, Update, check.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/IInputDevice.h"
#include "engine/input/InputTestSupport.h"

namespace {

using namespace ZOK;
using inputtest::ClockSystemAdapter;
using inputtest::ScriptedInputAdapter;

typedef InputAdapter IA;

// GoogleTest builds a new fixture for each test, so pads, button values and the clock do not carry
// over from one test to the next. The devices are locals of the test bodies and are therefore
// destroyed before the adapter and clock held here.
class InputDeviceTest : public ::testing::Test {
protected:
    ScriptedInputAdapter m_adapter;
    ClockSystemAdapter m_clock;
};

// The state is 0 for up, 1 for the frame of the press and 2 while held; the change flag compares
// it with the state of the previous Update. Going from JustPressed to Pressed thus counts as a
// change (1 to 2), while a second Pressed frame does not (2 to 2). JustReleased and Released both
// give 0, so only the first of them raises the flag.
TEST_F(InputDeviceTest, ButtonStatesFollowTheAdapterOverScriptedFrames) {
    m_adapter.connect(0, IA::PadType_WiiSideway);
    ZWiimote_wii remote(0);
    struct Frame {
        IA::PressStatus status;
        i32 state;
        i32 changed;
    };
    const Frame frames[] = {
        {IA::PressStatus_Released, 0, 0},     {IA::PressStatus_JustPressed, 1, 1}, // a short press seen by the adapter
        {IA::PressStatus_Released, 0, 1},                                          // ... gives state 1 for one frame
        {IA::PressStatus_JustPressed, 1, 1},  {IA::PressStatus_Pressed, 2, 1},
        {IA::PressStatus_Pressed, 2, 0}, // held: no change
        {IA::PressStatus_JustReleased, 0, 1}, {IA::PressStatus_Released, 0, 0},
    };
    int n = 0;
    for (const Frame& f : frames) {
        // Each frame has its own time, so the stored press time tells which frame set it: the
        // short press would leave 11.0, the held frame 4 would leave 14.0, and the expected 13.0
        // shows that holding and releasing do not overwrite it.
        m_clock.m_now = 10.0 + n;
        m_adapter.setButton(0, IA::Button_A, f.status);
        remote.Update();
        const SInputInfo* a = remote.findState("BUTTON_A");
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->m_type, SInputInfo::InputType_Button);
        EXPECT_EQ(a->valueI(), f.state) << "frame " << n;
        EXPECT_EQ(a->m_changed, f.changed) << "frame " << n;
        ++n;
    }
    // The press time is that of the last press (frame 3).
    EXPECT_EQ(remote.findState("BUTTON_A")->m_pressTime, 13.0);
}

// Unlike a button, an axis held away from 0 reports a change on every Update, even when its value
// is the same: frames 2 and 3 both read 0.5, with phases 1 and 2 and the flag set in both. The
// return to 0 is flagged once, then the axis is quiet.
TEST_F(InputDeviceTest, AxisPhasesFollowTheStickOverScriptedFrames) {
    m_adapter.connect(1, IA::PadType_WiiNunchuk);
    ZNunchuck_wii nunchuk(1);
    struct Frame {
        f32 x;
        i32 phase;
        i32 changed;
    };
    const Frame frames[] = {
        {0.f, 0, 0},                 // at rest: nothing
        {0.f, 0, 0},   {0.5f, 1, 1}, // leaves 0
        {0.5f, 2, 1},                // held away from 0: a change every frame
        {0.75f, 2, 1}, {0.f, 0, 1},  // back to 0
        {0.f, 0, 0},
    };
    int n = 0;
    for (const Frame& f : frames) {
        m_adapter.setPos(1, 0, f.x);
        nunchuk.Update();
        const SInputInfo* x = nunchuk.findState("STICK_X");
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->valueF(), f.x) << "frame " << n;
        EXPECT_EQ(x->phaseI(), f.phase) << "frame " << n;
        EXPECT_EQ(x->m_changed, f.changed) << "frame " << n;
        // Only position 0 is scripted, so this shows that movement on X does not raise the flag of
        // Y.
        EXPECT_EQ(nunchuk.findState("STICK_Y")->m_changed, 0) << "frame " << n;
        ++n;
    }
}

TEST_F(InputDeviceTest, ActiveDevicesFollowThePadType) {
    struct Case {
        bool connected;
        IA::PadType type;
        // A nunchuk pad makes two devices active at once, the remote and the nunchuk; a classic
        // pad activates the classic device alone, and an X360 pad none of the three although it is
        // connected.
        bool remote, nunchuk, classic;
    };
    const Case cases[] = {
        {false, IA::PadType_None, false, false, false},    {true, IA::PadType_WiiSideway, true, false, false},
        {true, IA::PadType_WiiNunchuk, true, true, false}, {true, IA::PadType_WiiClassic, false, false, true},
        {true, IA::PadType_X360, false, false, false},
    };
    for (const Case& c : cases) {
        if (c.connected)
            m_adapter.connect(2, c.type);
        else
            m_adapter.disconnect(2);
        ZWiimote_wii remote(2);
        ZNunchuck_wii nunchuk(2);
        ZClassic_wii classic(2);
        EXPECT_EQ(remote.isActive(), c.remote) << c.type;
        EXPECT_EQ(nunchuk.isActive(), c.nunchuk) << c.type;
        EXPECT_EQ(classic.isActive(), c.classic) << c.type;
    }
    // The masks the manager passes.
    EXPECT_EQ(ZWiimote_wii::TypeMask, 24u);
    // 24 is 8 + 16, so the remote's mask shares bit 16 with this one, in line with the nunchuk row
    // above where both are active. The classic mask, 32, overlaps neither.
    EXPECT_EQ(ZNunchuck_wii::TypeMask, 16u);
    EXPECT_EQ(ZClassic_wii::TypeMask, 32u);
}

TEST_F(InputDeviceTest, AnInactiveDeviceFreezesItsStates) {
    m_adapter.connect(0, IA::PadType_WiiSideway);
    ZWiimote_wii remote(0);
    m_adapter.setButton(0, IA::Button_B, IA::PressStatus_JustPressed);
    remote.Update();
    m_adapter.setButton(0, IA::Button_B, IA::PressStatus_Pressed);
    remote.Update();
    EXPECT_EQ(remote.findState("BUTTON_B")->valueI(), 2);
    m_adapter.disconnect(0);
    // The release is scripted after the disconnection, so a device that still read the pad would
    // drop from 2 to 0 here.
    m_adapter.setButton(0, IA::Button_B, IA::PressStatus_Released);
    const int reads = m_adapter.m_buttonReads;
    remote.Update();
    EXPECT_EQ(m_adapter.m_buttonReads, reads) << "an inactive device reads nothing";
    EXPECT_EQ(remote.findState("BUTTON_B")->valueI(), 2) << "held when the pad was lost";
    EXPECT_EQ(remote.findState("BUTTON_B")->m_changed, 1) << "flags stay as they were";
}

// Every control of every device: its index, its type and the adapter slot
// or position it follows.
TEST_F(InputDeviceTest, ControlTablesMapEachNameToItsSource) {
    // The types are written as numbers: 0 is an axis, 1 a button and 2 the accelerometer. A slot
    // of -1 marks a control that is not driven through a slot or position.
    struct Row {
        const char* name;
        i32 index;
        i32 type;
        i32 slot; // button slot, or position index for axes
    };
    const Row remoteRows[] = {
        {"DPAD_UP", 0, 1, 10},     {"DPAD_DOWN", 1, 1, 11},  {"DPAD_LEFT", 2, 1, 8},       {"DPAD_RIGHT", 3, 1, 9},
        {"BUTTON_MINUS", 4, 1, 6}, {"BUTTON_PLUS", 5, 1, 7}, {"BUTTON_1", 6, 1, 19},       {"BUTTON_2", 7, 1, 20},
        {"BUTTON_A", 8, 1, 0},     {"BUTTON_B", 9, 1, 1},    {"ACCELEROMETER", 10, 2, -1},
    };
    const Row nunchukRows[] = {
        {"STICK_X", 0, 0, 0}, {"STICK_Y", 1, 0, 1}, {"BUTTON_C", 2, 1, 21}, {"BUTTON_Z", 3, 1, 22}};
    // Slots do not follow row order: ZL is 24 and ZR 23, and the right stick uses positions 3 and
    // 4.
    const Row classicRows[] = {
        {"STICK_LX", 0, 0, 0},   {"STICK_LY", 1, 0, 1},   {"STICK_RX", 2, 0, 3},       {"STICK_RY", 3, 0, 4},
        {"DPAD_UP", 4, 1, 10},   {"DPAD_DOWN", 5, 1, 11}, {"DPAD_LEFT", 6, 1, 8},      {"DPAD_RIGHT", 7, 1, 9},
        {"BUTTON_ZL", 8, 1, 24}, {"BUTTON_ZR", 9, 1, 23}, {"BUTTON_SELECT", 10, 1, 6}, {"BUTTON_START", 11, 1, 7},
        {"BUTTON_R", 12, 1, 5},  {"BUTTON_L", 13, 1, 4},  {"BUTTON_A", 14, 1, 0},      {"BUTTON_B", 15, 1, 1},
        {"BUTTON_X", 16, 1, 2},  {"BUTTON_Y", 17, 1, 3},
    };
    struct DeviceCase {
        std::unique_ptr<IInputDevice> device;
        IA::PadType type;
        const char* name;
        const Row* rows;
        u32 count;
    };
    DeviceCase devices[] = {
        {std::unique_ptr<IInputDevice>(new ZWiimote_wii(3)), IA::PadType_WiiSideway, "SIDEWAY", remoteRows, 11},
        {std::unique_ptr<IInputDevice>(new ZNunchuck_wii(3)), IA::PadType_WiiNunchuk, "NUNCHUCK", nunchukRows, 4},
        {std::unique_ptr<IInputDevice>(new ZClassic_wii(3)), IA::PadType_WiiClassic, "CLASSIC", classicRows, 18},
    };
    for (DeviceCase& d : devices) {
        // All three devices share pad 3 and were built before it was connected, so the pad type
        // has to be switched here, ahead of Update, for the device under test to be active.
        m_adapter.connect(3, d.type);
        d.device->Update();
        EXPECT_EQ(d.device->getDeviceName(), StringID(d.name));
        // This must stop the test on a mismatch, because the rows below index the states directly.
        ASSERT_EQ(d.device->getStates().size(), d.count) << d.name;
        EXPECT_EQ(IInputDevice::TranslateControl(StringID("NO_SUCH_CONTROL"), d.device->getControls()), -1);
        for (u32 r = 0; r < d.count; ++r) {
            const Row& row = d.rows[r];
            EXPECT_EQ(IInputDevice::TranslateControl(StringID(row.name), d.device->getControls()), row.index)
                << d.name << " " << row.name;
            EXPECT_EQ(d.device->getStates()[row.index].m_type, row.type) << d.name << " " << row.name;
            if (row.slot < 0)
                continue;
            // Only this control follows its source.
            if (row.type == 1)
                m_adapter.setButton(3, u32(row.slot), IA::PressStatus_JustPressed);
            else
                m_adapter.setPos(3, u32(row.slot), 0.25f);
            d.device->Update();
            for (u32 other = 0; other < d.count; ++other) {
                const SInputInfo& s = d.device->getStates()[other];
                if (s.m_type == SInputInfo::InputType_Accelerometer)
                    continue;
                // An axis counts as on when its float value is not 0, a button when its integer
                // state is not 0; the scripted 0.25 and JustPressed (state 1) both qualify.
                const bool on = s.m_type == 0 ? s.valueF() != 0.f : s.valueI() != 0;
                EXPECT_EQ(on, other == u32(row.index)) << d.name << " " << row.name << " vs " << other;
            }
            m_adapter.setButton(3, u32(row.slot < 32 ? row.slot : 0), IA::PressStatus_Released);
            if (row.type == 0)
                m_adapter.setPos(3, u32(row.slot), 0.f);
            // This Update brings the control back to 0 before the next row, whose check expects
            // every other button and axis to be at rest.
            d.device->Update();
        }
    }
}

// Two Updates are needed: the second moves the first sample into m_prevAcc and stores the new one.
// The current x, y and z are read through valueF, phaseF and m_accZ, so for this control the phase
// field holds an acceleration.
TEST_F(InputDeviceTest, TheAccelerometerKeepsThisAndThePreviousSample) {
    m_adapter.connect(0, IA::PadType_WiiSideway);
    ZWiimote_wii remote(0);
    m_adapter.setAcc(0, Vec3d(0.1f, 0.2f, 0.3f));
    remote.Update();
    m_adapter.setAcc(0, Vec3d(1.f, 2.f, 3.f));
    remote.Update();
    const SInputInfo* acc = remote.findState("ACCELEROMETER");
    ASSERT_NE(acc, nullptr);
    EXPECT_EQ(acc->valueF(), 1.f);
    EXPECT_EQ(acc->phaseF(), 2.f);
    EXPECT_EQ(acc->m_accZ, 3.f);
    EXPECT_EQ(acc->m_prevAcc[0], 0.1f);
    EXPECT_EQ(acc->m_prevAcc[1], 0.2f);
    EXPECT_EQ(acc->m_prevAcc[2], 0.3f);
}

} // namespace
