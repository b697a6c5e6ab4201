// The game's screens' own work in a frame, on the game manager with its four
// players: the gameplay screen's update once its level is ready (the
// sign-in check and the join handler, which reads the 32 buttons of each
// inactive player's pad), with four players active and with one active and
// three pads read, beside a plain read of those three pads; and the main
// menu's update on its slot list (the save adapter polled for a pending
// operation or a storage change, the selected slot looked up on the slots
// page, the context icons' page shown with the load icon beside the slot).
// The frame's other work (worlds, draw) is bench_frame's. Goal: no
// allocation per warm frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/actors/Actor.h"
#include "engine/adapters/Adapter_Savegame.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/managers/WorldManager.h"
#include "engine/ui/ContextIconsManager.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIGameServices.h"
#include "engine/ui/UIMenu.h"
#include "engine/ui/UIMenuManager.h"
#include "engine/world/World.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "game/screens/Bor_GameScreen_Gameplay.h"
#include "game/screens/Bor_GameScreen_MainMenu.h"
#include "game/screens/Bor_ScreenIds.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "support/AllocationCounter.h"
#include "support/StartupManagers.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

struct ScreenGame {
    testsupport::StartupManagers managers{testsupport::StartupManagers::Events | testsupport::StartupManagers::Worlds |
                                          testsupport::StartupManagers::System | testsupport::StartupManagers::Rewards |
                                          testsupport::StartupManagers::Menus | testsupport::StartupManagers::Inputs};
    CinematicManager cinematics;
    std::unique_ptr<Bor_GameManager> game;

    explicit ScreenGame(u32 active) {
        game.reset(new Bor_GameManager());
        game->initPlayers();
        for (u32 i = 0; i < 4; ++i)
            if (Bor_Player* p = game->getBorPlayer(i))
                p->setActive(i < active ? 1 : 0);
        game->setMainIndexPlayer(0);
    }
};

// The gameplay screen with its world switched in, as the game manager's
// switch does it.
class ReadyGameplay : public Bor_GameScreen_Gameplay {
public:
    void adopt(World* world) {
        m_ownWorld = world;
        onSwitchToWorld(world, 1);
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

// Menu items, each on an actor of its own (the menus list actors), named by
// their friendly text.
struct PageItems {
    std::vector<std::unique_ptr<Actor>> actors;
    std::vector<std::pair<UIMenu*, UIComponent*>> listed;

    UIComponent& add(UIMenu& menu, const char* friendly) {
        actors.emplace_back(new Actor());
        auto* item = new UIComponent(StringID(friendly));
        actors.back()->addComponent(item);
        item->setFriendly(String8(friendly));
        item->onActorLoaded(Pickable::HotReload_None);
        menu.addUIComponent(item);
        listed.emplace_back(&menu, item);
        return *item;
    }
    ~PageItems() {
        for (auto& [menu, item] : listed)
            menu->removeUIComponent(item);
    }
};

// The menus loaded, as the game manager answers once its menu world is in.
class MenusLoaded : public UIGameServices {
public:
    bool isMenuWorldLoaded() const override { return true; }
    bool isMenuLoadingFinished() const override { return true; }
    u32 getMainIndexPlayer() const override { return 0; }
};

// The context icons' page: its four icon and text items, and a glyph for
// every controller type and icon type.
struct IconsPage {
    ContextIconsManager_Template tpl;
    PageItems items;
    UIComponent* leftIcon = nullptr;
    MenusLoaded services;

    IconsPage(ContextIconsManager& icons, UIMenuManager& menus) {
        tpl.m_menuId = StringID("contexticons_page");
        tpl.m_icons.resize(ContextIconsManager::PadTypeCount);
        for (Vector<String8>& byType : tpl.m_icons)
            byType.resize(ContextIconsManager::IconTypeCount, String8("[A]"));
        menus.addMenu(String8("contexticons_page"));
        UIMenu& menu = *menus.getMenu(tpl.m_menuId);
        for (u32 place = 0; place < 4; ++place)
            for (u32 half = 0; half < 2; ++half) {
                UIComponent& item = items.add(menu, ContextIconsManager::FriendlyNames[place][half]);
                if (place == 0 && half == 0)
                    leftIcon = &item;
            }
        icons.setTemplate(&tpl);
        UIGameServices::install(&services);
    }
    ~IconsPage() { UIGameServices::install(nullptr); }
};

void BM_MainMenuSlotListFrame(benchmark::State& state) {
    ScreenGame g(1);
    Adapter_Savegame saves;
    ContextIconsManager icons;
    UIMenuManager* menus = UIMenuManager::instance();
    IconsPage iconsPage(icons, *menus);
    const StringID page(ScreenIds::SlotsPageText);
    menus->addMenu(String8(ScreenIds::SlotsPageText));
    PageItems slots;
    UIComponent* first = nullptr;
    for (u32 slot = 0; slot < Bor_GameScreen_MainMenu::SlotCount; ++slot) {
        UIComponent& item = slots.add(*menus->getMenu(page), ScreenIds::SlotItemTexts[slot]);
        first = first ? first : &item;
    }
    menus->showMenuPage(ScreenIds::MainMenuPriority, page, true, nullptr, 0);
    menus->enableMenu(page);
    menus->getMenu(page)->setUIComponentSelected(first);
    Bor_GameScreen_MainMenu screen;
    screen.fillSaveGameSlots(0);
    // Slot 0 holds a save: its icon (load) is shown beside it.
    screen.setCanShowLoadGame(1, 0);
    screen.setState(Bor_GameScreen_MainMenu::ShowingMainMenu_SaveLoad_WaitingForAction);
    runCounted(state, [&] { screen.update(); });
    if (screen.getState() != Bor_GameScreen_MainMenu::ShowingMainMenu_SaveLoad_WaitingForAction)
        state.SkipWithError("the main menu left its slot list");
    state.counters["selected_slot"] = double(screen.getSelectedSlot());
    state.counters["slot_item_selected"] = menus->getMenu(page)->getUIComponentSelected() == first ? 1.0 : 0.0;
    state.counters["icons_shown"] = icons.isVisible() ? 1.0 : 0.0;
    state.counters["icon_left_set"] = iconsPage.leftIcon->getText() == String8("[A]") ? 1.0 : 0.0;
}
BENCHMARK(BM_MainMenuSlotListFrame);

} // namespace

BENCHMARK_MAIN();
