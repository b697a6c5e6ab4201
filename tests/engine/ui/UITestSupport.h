/*
 * Puts plain public fields behind the service interfaces the menus ask, and turns what the menus
 * send out into vectors a test can compare. InstalledServices registers the two service fakes when
 * it is built and takes them out again when it goes, so it has to live longer than the code that
 * asks for them. The listener and the sound player append in call order and answer from fields set
 * beforehand, while PlacedItem and TypedPads supply the input side: items at positions and pads of
 * given types.
 */
#pragma once
// Shared by the menu tests: game and system services that a test sets
// directly (installed for the fixture's life), a menu listener and a menu
// sound player that record what they receive, pads of chosen types, and
// items on actors at chosen positions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/id/IdServer.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIGameServices.h"
#include "engine/ui/UIMenuManager.h"
#include "engine/ui/UIMenuSoundComponent.h"

namespace uitest {

using namespace ZOK;

class FakeGame : public UIGameServices {
public:
    u32 getMainIndexPlayer() const override { return m_main; }
    void setMainIndexPlayer(u32 index) override { m_main = index; }
    u32 getMenuOwnerIndex() const override { return m_owner; }
    void setMenuOwnerIndex(u32 pad) override { m_owner = pad; }
    bool isInPause() const override { return m_paused; }
    bool areMenusReady() const override { return m_menusReady; }
    bool isPlayableScreen() const override { return m_playable; }
    // The range check runs first, so an index of 4 or more answers false instead of reading past
    // the four flags.
    bool hasActiveAndPersistentPlayer(u32 pad) const override { return pad < 4 && m_activePlayers[pad]; }
    u32 getMaxPlayerCount() const override { return 4; }
    bool addMenuInputListener(IInputListener* listener) override {
        // A refused listener is not stored, so m_menuListeners holds the accepted ones in the
        // order they came, with repeats kept.
        if (!m_acceptsListeners)
            return false;
        m_menuListeners.push_back(listener);
        return true;
    }
    bool hasGameConfig() const override { return m_hasConfig; }
    Path getIconTexturePath1() const override { return m_glyphs1; }
    Path getIconTexturePath2() const override { return m_glyphs2; }

    u32 m_main = NoPlayer;
    u32 m_owner = NoPlayer;
    bool m_paused = false;
    bool m_menusReady = false;
    bool m_playable = false;
    bool m_activePlayers[4] = {false, false, false, false};
    bool m_acceptsListeners = true;
    std::vector<IInputListener*> m_menuListeners;
    bool m_hasConfig = false;
    Path m_glyphs1;
    Path m_glyphs2;
};

class FakeSystem : public UISystemServices {
public:
    bool isInputBlocked() const override { return m_blocked; }
    void raiseRequest() override { ++m_requests; }

    bool m_blocked = false;
    int m_requests = 0;
};

// Installs both fakes for its life.
struct InstalledServices {
    InstalledServices() {
        UIGameServices::install(&game);
        UISystemServices::install(&system);
    }
    ~InstalledServices() {
        // The destructor body runs before the members are destroyed, so both registrations are
        // cleared while game and system still exist.
        UIGameServices::install(nullptr);
        UISystemServices::install(nullptr);
    }
    FakeGame game;
    FakeSystem system;
};

// Every call, in order, as text.
class RecordingListener : public UIMenuManager::MenuItemActionListener {
public:
    void onMenuItemAction(UIComponent* item) override { m_calls.push_back("action " + name(item)); }
    StringID onMenuPageAction(UIMenu*, const StringID& input, const StringID& defaultAction) override {
        // Page inputs go to a list of their own, so their order relative to the entries of m_calls
        // is not recorded.
        m_pageInputs.push_back(input);
        // With m_answer left invalid the caller gets its own default back, so listening alone does
        // not change what the menu does.
        return m_answer.isValid() ? m_answer : defaultAction;
    }
    void onShowPreviousMenu() override { m_calls.push_back("previous"); }
    bool onMenuItemOtherAction(UIComponent* item, const StringID&) override {
        m_calls.push_back("other " + name(item));
        return m_otherHandled;
    }
    void onMenuItemPressed(UIComponent* item) override { m_calls.push_back("pressed " + name(item)); }

    // A null item is logged as "none", so an action without an item reads "action none".
    static std::string name(UIComponent* item) { return item ? std::string(item->getFriendly().cStr()) : "none"; }

    std::vector<std::string> m_calls;
    std::vector<StringID> m_pageInputs;
    StringID m_answer; // invalid: the default action
    bool m_otherHandled = false;
};

struct SoundCall {
    StringID menu;
    StringID action;
    StringID item;
};

class RecordingSoundPlayer : public UIMenuSoundComponent {
    ZOK_DECLARE_CLASS_CRC(RecordingSoundPlayer, UIMenuSoundComponent)
    ZOK_DECLARE_CREATE_NEW(RecordingSoundPlayer, MemoryId::mId_UI)

public:
    void onAction(const StringID& menu, const StringID& action, const StringID& item) override {
        m_calls.push_back({menu, action, item});
    }
    void stopAllSounds() override { ++m_stops; }

    std::vector<SoundCall> m_calls;
    int m_stops = 0;
};

// Pads whose types a test sets.
class TypedPads : public InputAdapter {
public:
    // The index is not checked here: pad has to be a valid index of m_padType.
    void setType(u32 pad, PadType type) { m_padType[pad] = type; }
};

// An item on its own actor at a position, listed by a menu.
struct PlacedItem {
    PlacedItem(const char* friendly, f32 x, f32 y, const StringID& menu = StringID::Invalid) {
        item = UIComponent::CreateNewObjectStatic();
        item->setFriendly(String8(friendly));
        // One text serves as both friendly name and ID, so a test can look the item up either way.
        item->setID(StringID(friendly));
        item->setMenuId(menu);
        // From here the actor owns the item, so the raw pointer is good for as long as this struct
        // lives.
        actor.addComponent(item);
        actor.setPos(Vec3d(x, y, 0.f));
    }
    Actor actor;
    UIComponent* item; // owned by the actor
};

} // namespace uitest
