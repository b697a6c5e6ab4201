// The game's screens' own work in a frame, on the game manager with its four
// players: the gameplay screen's update once its level is ready (the
// sign-in check and the join handler, which reads the 32 buttons of each
// inactive player's pad), with four players active and with one active and
// three pads read, beside a plain read of those three pads; and the main
// menu's update on its slot list (the save adapter polled for a pending
// operation or a storage change, the selected slot looked up on the slots
// page, the context icons' page shown with the load icon beside the slot).
// The whole frame under each screen (the worlds, the draw and the game
// manager's update beside it) is bench_frame's. Goal: no allocation per
// warm frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/ScreenBenchSetup.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/managers/WorldManager.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "support/AllocationCounter.h"
#include "support/StartupManagers.h"

using namespace ZOK;
using namespace benchsupport;
using namespace benchscreens;

namespace {

struct ScreenGame {
    testsupport::StartupManagers managers{testsupport::StartupManagers::Events | testsupport::StartupManagers::Worlds |
                                          testsupport::StartupManagers::System | testsupport::StartupManagers::Rewards |
                                          testsupport::StartupManagers::Menus | testsupport::StartupManagers::Inputs};
    CinematicManager cinematics;
    std::unique_ptr<Bor_GameManager> game;

    explicit ScreenGame(u32 active) {
        game.reset(new Bor_GameManager());
        makePlayers(*game, active);
    }
};

template <class Frame>
void runCounted(benchmark::State& state, Frame&& frame) {
    installCountingHooks();
    for (int i = 0; i < 8; ++i)
        frame();
    s_allocations = 0;
    s_counting = true;
    u64 frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    s_counting = false;
    state.counters["allocs/frame"] = frames ? double(s_allocations) / double(frames) : 0.0;
}

void runGameplayFrames(benchmark::State& state, u32 active) {
    ScreenGame g(active);
    WorldManager* worlds = WorldManager::instance();
    World* world = worlds ? DynamicCast<World>(worlds->createAndLoadEmptyWorld(1).getObject()) : nullptr;
    ReadyGameplay screen;
    screen.adopt(world);
    if (!screen.isReady()) {
        state.SkipWithError("the gameplay screen did not become ready");
        return;
    }
    u32 joined = 0;
    runCounted(state, [&] {
        screen.update();
        joined += screen.getLastJoined() >= 0 ? 1u : 0u;
    });
    state.counters["players_active"] = double(g.game->getNumActivePlayers());
    state.counters["joins"] = double(joined);
    screen.close();
    if (world && worlds)
        worlds->deleteWorld(world);
}

// The plain loop beside it: the same three pads' 32 buttons read from the
// input adapter and scanned for a release, nothing else.
void BM_PlainReadOfThreePads(benchmark::State& state) {
    ScreenGame g(1);
    const InputAdapter* input = InputAdapter::instance();
    u32 released = 0;
    runCounted(state, [&] {
        InputAdapter::PressStatus buttons[InputAdapter::ButtonCount];
        for (u32 pad = 1; pad < 4; ++pad) {
            input->getGamePadButtons(InputAdapter::Environment_Menu, pad, buttons, InputAdapter::ButtonCount);
            for (u32 b = 0; b < InputAdapter::ButtonCount; ++b)
                released += b != InputAdapter::Button_Home && buttons[b] == InputAdapter::PressStatus_JustReleased;
        }
        benchmark::DoNotOptimize(released);
    });
}
BENCHMARK(BM_PlainReadOfThreePads);

void BM_GameplayScreenFrame_FourPlayersActive(benchmark::State& state) { runGameplayFrames(state, 4); }
BENCHMARK(BM_GameplayScreenFrame_FourPlayersActive);

void BM_GameplayScreenFrame_OneActive_ThreePadsRead(benchmark::State& state) { runGameplayFrames(state, 1); }
BENCHMARK(BM_GameplayScreenFrame_OneActive_ThreePadsRead);

void BM_MainMenuSlotListFrame(benchmark::State& state) {
    ScreenGame g(1);
    SlotList list;
    runCounted(state, [&] { list.screen.update(); });
    if (!list.onSlotList())
        state.SkipWithError("the main menu left its slot list");
    state.counters["selected_slot"] = double(list.screen.getSelectedSlot());
    state.counters["slot_item_selected"] = list.slotSelected() ? 1.0 : 0.0;
    state.counters["icons_shown"] = list.icons.isVisible() ? 1.0 : 0.0;
    state.counters["icon_left_set"] = list.iconsPage.leftIcon->getText() == String8("[A]") ? 1.0 : 0.0;
}
BENCHMARK(BM_MainMenuSlotListFrame);

} // namespace

BENCHMARK_MAIN();
