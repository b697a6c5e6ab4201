// The input manager's frame: four pads (two Nunchuks, a Wii Remote alone and
// a Classic Controller), the game's 12 devices and 200 actions over two
// maps, with sticks and buttons moving every frame and one listener. Beside
// it, a plain loop over the same 200 actions and four pads that tests each
// input against a flat array of the pads' raw values (no devices, no edge
// states, no modes). Allocations are counted through the engine's memory
// hooks and the global operator new once a first frame has run.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/id/StringID.h"
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/input/IInputListener.h"
#include "engine/input/ZInputManager.h"
#include "support/AllocationCounter.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

// The pads move through a fixed script of 16 frames.
class BenchInputAdapter : public InputAdapter {
public:
    BenchInputAdapter() {
        const PadType types[4] = {PadType_WiiNunchuk, PadType_WiiNunchuk, PadType_WiiSideway, PadType_WiiClassic};
        for (u32 p = 0; p < PadCount; ++p) {
            m_padConnected[p] = 1;
            m_padType[p] = types[p];
        }
    }
    void getGamePadPos(u32, u32 pad, f32* out, u32 count) const override {
        for (u32 i = 0; i < count; ++i)
            out[i] = ((m_frame + pad + i) & 7) < 4 ? 0.f : 0.125f * f32((m_frame + i) & 7);
    }
    void getGamePadButtons(u32, u32 pad, PressStatus* out, u32 count) const override {
        for (u32 i = 0; i < count; ++i)
            out[i] = ((m_frame + pad * 3 + i) & 3) == 0 ? PressStatus_JustPressed : PressStatus_Released;
    }
    void getWiimoteAcc(u32 pad, Vec3d* out) const override { *out = Vec3d(0.f, 0.1f * f32(m_frame & 15), 0.f); }
    u32 m_frame = 0;
};

class BenchListener : public IInputListener {
public:
    void Receive(u32 player, f32 value, StringID const& action) override { m_sum += value + f32(player); }
    f32 m_sum = 0.f;
};

const char* const Controls[] = {"BUTTON_A", "BUTTON_B", "BUTTON_1", "BUTTON_2",     "DPAD_UP",  "DPAD_DOWN",
                                "STICK_X",  "STICK_Y",  "BUTTON_C", "BUTTON_Z",     "STICK_LX", "BUTTON_X",
                                "BUTTON_Y", "BUTTON_L", "BUTTON_R", "ACCELEROMETER"};
const u32 Modes[] = {ZInput::ModeId_Active, ZInput::ModeId_JustPressed, ZInput::ModeId_JustReleased,
                     ZInput::ModeId_Held};
constexpr u32 ControlCount = sizeof(Controls) / sizeof(Controls[0]);

// Two maps of 100 actions; every fifth action is a chord of two inputs.
void fillMaps(ZInputManager& manager) {
    for (u32 m = 0; m < 2; ++m) {
        ZInputManager_Template map;
        map.m_name = StringID(m ? "map_b" : "map_a");
        for (u32 a = 0; a < 100; ++a) {
            ZAction action;
            action.m_action = StringID(u32(m * 100 + a));
            const u32 inputs = a % 5 == 0 ? 2 : 1;
            for (u32 i = 0; i < inputs; ++i) {
                ZInput input;
                input.m_control = StringID(Controls[(a + i * 7) % ControlCount]);
                input.m_mode = StringID(Modes[(a + i) % 4]);
                action.m_inputs.push_back(input);
            }
            map.m_actions.push_back(action);
        }
        manager.addActionMap(map);
    }
}

void BM_InputManagerUpdate(benchmark::State& state) {
    BenchInputAdapter pads;
    ZInputManager* manager = new ZInputManager();
    manager->addWiiclassic_device(4);
    manager->addWiimote_device(4);
    manager->addWiinunchuck_device(4);
    fillMaps(*manager);
    BenchListener listener;
    manager->AddListener(&listener, ZInputManager::Category_Gameplay);
    installCountingHooks();
    for (int i = 0; i < 32; ++i) {
        ++pads.m_frame;
        manager->update();
    }
    s_allocations = 0;
    s_counting = true;
    u64 frames = 0;
    for (auto _ : state) {
        ++pads.m_frame;
        manager->update();
        ++frames;
    }
    s_counting = false;
    benchmark::DoNotOptimize(listener.m_sum);
    state.counters["allocations_per_frame"] = frames ? double(s_allocations) / double(frames) : 0.0;
    delete manager;
}
BENCHMARK(BM_InputManagerUpdate);

// The same 200 actions over a flat table of raw values per pad and control.
void BM_PlainLoopOverTheSameInputs(benchmark::State& state) {
    struct Input {
        u32 control;
        u32 mode;
    };
    struct Action {
        Input inputs[2];
        u32 count;
    };
    std::vector<Action> actions;
    for (u32 m = 0; m < 2; ++m)
        for (u32 a = 0; a < 100; ++a) {
            Action action{};
            action.count = a % 5 == 0 ? 2 : 1;
            for (u32 i = 0; i < action.count; ++i)
                action.inputs[i] = {(a + i * 7) % ControlCount, (a + i) % 4};
            actions.push_back(action);
        }
    f32 raw[4][ControlCount] = {};
    u32 frame = 0;
    f32 sum = 0.f;
    for (auto _ : state) {
        ++frame;
        for (u32 p = 0; p < 4; ++p)
            for (u32 c = 0; c < ControlCount; ++c)
                raw[p][c] = ((frame + p + c) & 3) == 0 ? 1.f : 0.f;
        for (u32 p = 0; p < 4; ++p)
            for (const Action& action : actions) {
                u32 matched = 0;
                f32 value = 0.f;
                for (u32 i = 0; i < action.count; ++i) {
                    const f32 v = raw[p][action.inputs[i].control];
                    if ((action.inputs[i].mode & 1) ? v != 0.f : v == 0.f) {
                        ++matched;
                        value = v;
                    }
                }
                if (matched == action.count)
                    sum += value + f32(p);
            }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlainLoopOverTheSameInputs);

} // namespace

BENCHMARK_MAIN();
