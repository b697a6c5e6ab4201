#pragma once
// The game's screens as the benchmarks run them (bench_screens: the
// screens' own update; bench_frame: a whole frame under each): the
// gameplay screen with its world switched in and ready, and the main menu
// on its slot list with the context icons' page. The game manager is the
// caller's (its players made and the first `active` of them active).
#include <memory>
#include <utility>
#include <vector>

#include "engine/actors/Actor.h"
#include "engine/adapters/Adapter_Savegame.h"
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

namespace benchscreens {

using namespace ZOK;

// The players made, the first `active` of them active, player 0 the main
// one.
inline void makePlayers(Bor_GameManager& game, u32 active) {
    game.initPlayers();
    for (u32 i = 0; i < 4; ++i)
        if (Bor_Player* p = game.getBorPlayer(i))
            p->setActive(i < active ? 1 : 0);
    game.setMainIndexPlayer(0);
}

// The gameplay screen with its world switched in, as the game manager's
// switch does it.
class ReadyGameplay : public Bor_GameScreen_Gameplay {
public:
    void adopt(World* world) {
        m_ownWorld = world;
        onSwitchToWorld(world, 1);
    }
};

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
    bool areMenusReady() const override { return true; }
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

// The main menu on its slot list: the slots page shown with slot 0
// selected, the save adapter answering, slot 0's load icon beside it.
struct SlotList {
    Adapter_Savegame saves;
    ContextIconsManager icons;
    UIMenuManager* menus;
    IconsPage iconsPage;
    PageItems slots;
    UIComponent* first = nullptr;
    Bor_GameScreen_MainMenu screen;

    SlotList() : menus(UIMenuManager::instance()), iconsPage(icons, *menus) {
        const StringID page(ScreenIds::SlotsPageText);
        menus->addMenu(String8(ScreenIds::SlotsPageText));
        for (u32 slot = 0; slot < Bor_GameScreen_MainMenu::SlotCount; ++slot) {
            UIComponent& item = slots.add(*menus->getMenu(page), ScreenIds::SlotItemTexts[slot]);
            first = first ? first : &item;
        }
        menus->showMenuPage(ScreenIds::MainMenuPriority, page, true, nullptr, 0);
        menus->enableMenu(page);
        menus->getMenu(page)->setUIComponentSelected(first);
        screen.fillSaveGameSlots(0);
        // Slot 0 holds a save: its icon (load) is shown beside it.
        screen.setCanShowLoadGame(1, 0);
        screen.setState(Bor_GameScreen_MainMenu::ShowingMainMenu_SaveLoad_WaitingForAction);
    }
    bool onSlotList() const {
        return screen.getState() == Bor_GameScreen_MainMenu::ShowingMainMenu_SaveLoad_WaitingForAction;
    }
    bool slotSelected() const {
        return menus->getMenu(StringID(ScreenIds::SlotsPageText))->getUIComponentSelected() == first;
    }
};

} // namespace benchscreens
