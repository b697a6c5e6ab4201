/*
 * Runs the menu pages: it owns the UIMenu objects, records which page is shown at each priority
 * level and turns input actions into selection moves, page changes and listener calls. Receive
 * filters an action by page, pad and player; applyGamePadButton then moves or confirms, asks the
 * page's listener for a page action and hands that to executeMenuPageAction. The current page is
 * derived from the level table, the lowest shown level winning. Opening a page from an item pushes
 * the old page on a history, which going back pops. Listener calls may change pages, so state
 * needed across them is copied or fetched again.
 */
#include "engine/ui/UIMenuManager.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/clock/FrameClock.h"
#include "engine/ui/TRCManagerAdapter.h"
#include "engine/ui/UIGameServices.h"
#include "engine/ui/UIMenuSoundComponent.h"
#include "engine/world/World.h"

namespace ZOK {

namespace {

// The direction of a selection code; (0, 0) for any other code.
void uiMenuDirectionOf(u32 code, f32& x, f32& y) {
    // y grows downwards: Up gives atan2(-1, 0), or -pi/2, and Down +pi/2. findUIComponentToSelect
    // measures item positions in the same sense, so both must change together.
    x = 0.f;
    y = 0.f;
    switch (code) {
    case UIMenuManager::Direction_Left:
        x = -1.f;
        break;
    case UIMenuManager::Direction_Right:
        x = 1.f;
        break;
    case UIMenuManager::Direction_Up:
        y = -1.f;
        break;
    case UIMenuManager::Direction_Down:
        y = 1.f;
        break;
    default:
        break;
    }
}

// The direction code of a pad or a stick action; 0 for other actions.
u32 uiMenuPadCode(u32 action) {
    switch (action) {
    case UIMenuManager::Input_PadUp:
        return UIMenuManager::Direction_Up;
    case UIMenuManager::Input_PadDown:
        return UIMenuManager::Direction_Down;
    case UIMenuManager::Input_PadLeft:
        return UIMenuManager::Direction_Left;
    case UIMenuManager::Input_PadRight:
        return UIMenuManager::Direction_Right;
    default:
        return 0;
    }
}

// Stick actions have their own table because applyGamePadButton limits them by a timer, while pad
// moves act at once.
u32 uiMenuStickCode(u32 action) {
    switch (action) {
    case UIMenuManager::Input_StickUp:
        return UIMenuManager::Direction_Up;
    case UIMenuManager::Input_StickDown:
        return UIMenuManager::Direction_Down;
    case UIMenuManager::Input_StickLeft:
        return UIMenuManager::Direction_Left;
    case UIMenuManager::Input_StickRight:
        return UIMenuManager::Direction_Right;
    default:
        return 0;
    }
}

World* uiMenuWorldOf(ObjectRef ref) { return DynamicCast<World>(ref.getObject()); }

// The system-message manager shows an error; false while there is none.
bool uiMenuDisplayingError() {
    TRCManagerAdapter* trc = TRCManagerAdapter::instance();
    return trc && trc->isDisplayingError() != 0;
}

// Moves the selection of `menu` towards (x, y) (see selectMenuItem).
void uiMenuSelectIn(UIMenu* menu, f32 x, f32 y,
                    UIComponent* (*find)(const Vector<UIComponent*>&, UIComponent*, f32, u32)) {
    if (!menu)
        return;
    // A copy: the rollover hooks may change the menu's list.
    const Vector<UIComponent*> items = menu->getUIComponentsList();
    // A zero vector has no direction, yet atan2(0, 0) would give 0, which is the angle of Right,
    // so it has to be stopped here.
    if (items.empty() || (x == 0.f && y == 0.f))
        return;
    // The search starts from the selected item's position; without a selection there is nothing to
    // move from.
    UIComponent* selected = menu->getUIComponentSelected();
    if (!selected)
        return;
    const f32 angle = std::atan2(y, x);
    // Pass 0 looks for an item ahead and pass 1 wraps round to the far side. In a column at y 0,
    // 100 and 200, Down from the last item finds nothing ahead, and pass 1 then picks y 0, the
    // farthest item behind. Getting `selected` back means that a pass found nothing.
    UIComponent* candidate = find(items, selected, angle, 0);
    if (candidate == selected)
        candidate = find(items, selected, angle, 1);
    if (candidate == selected)
        return;
    // The old item is released completely before the new one is taken, so onRollout runs with its
    // own flag already cleared and onRollover with the new flag already set.
    selected->setSelected(0);
    selected->setChanged(1);
    selected->onRollout();
    candidate->setSelected(1);
    candidate->setChanged(1);
    candidate->onRollover();
}

} // namespace

// The four page action ids are built once here, and executeMenuPageAction compares against these
// members.
UIMenuManager::UIMenuManager()
    : m_showPrevMenuAction(showPrevMenuAction()), m_hideMenuAction(hideMenuAction()),
      m_applyItemAction(applyItemAction()), m_nothingAction(nothingAction()) {
    setInstance(this);
}

// The manager owns its menus. Deleting one runs ~UIMenu, which clears the owner pointers of its
// items, so components that outlive the manager keep no pointer to a deleted menu.
UIMenuManager::~UIMenuManager() {
    for (UIMenu* menu : m_menus)
        delete menu;
    m_menus.clear();
    clearInstance(this);
}

// These four ids are the answers executeMenuPageAction understands; a listener's onMenuPageAction
// picks among them to decide what an input does to the page.
StringID UIMenuManager::showPrevMenuAction() { return StringID("ShowPrevMenu"); }
StringID UIMenuManager::hideMenuAction() { return StringID("HideMenu"); }
StringID UIMenuManager::applyItemAction() { return StringID("ApplyItem"); }
StringID UIMenuManager::nothingAction() { return StringID("Nothing"); }

// A ready-made answer for pages with the usual buttons. Invalid for other inputs makes
// executeMenuPageAction report the input as not handled.
StringID UIMenuManager::onMenuPageAction_DefaultRootMenu(UIMenu*, const StringID& inputAction, const StringID&) {
    if (inputAction == Input_Extra1 || inputAction == Input_Extra2)
        return nothingAction();
    if (inputAction == Input_Confirm)
        return applyItemAction();
    if (inputAction == Input_Back)
        return showPrevMenuAction();
    return StringID::Invalid;
}

// Back gives Invalid here, unlike on a root menu, so it neither closes the page nor leads to the
// previous one.
StringID UIMenuManager::onMenuPageAction_Default1ButtonMenu(UIMenu*, const StringID& inputAction, const StringID&) {
    return inputAction == Input_Confirm ? applyItemAction() : StringID::Invalid;
}

// --- menus and items ---

void UIMenuManager::addMenu(String8 name) {
    const StringID id(name);
    if (UIMenu* menu = new (MemoryId::mId_UI) UIMenu(id))
        m_menus.push_back(menu);
    // The name goes to the first menu with this id, the one that getMenu returns to every caller.
    if (UIMenu* first = getMenu(id))
        first->setMenuFriendly(name);
}

UIMenu* UIMenuManager::getMenu(const StringID& id) const {
    for (UIMenu* menu : m_menus)
        if (menu->getID() == id)
            return menu;
    return nullptr;
}

String8 UIMenuManager::getMenuBaseNameFromPath(String8 path) {
    const u32 length = path.getLen();
    u32 start = 0;
    for (u32 i = 0; i < length; ++i)
        if (path[i] == '/')
            start = i + 1;
    // The last four characters are taken to be the extension with its dot. For "ui/menus/main.abc"
    // the length is 17 and start is 9, so rest is 8 and the result is the 4 characters "main". The
    // subtraction below is unsigned and would wrap for a rest under 4.
    const u32 rest = length - start;
    // A name shorter than its extension leaves nothing (not a read before
    // its start).
    if (rest < 4)
        return String8();
    return path.substr(start, rest - 4);
}

// UIMenu::getItem resolves its stored references through this, and a null result is what makes the
// menus skip an entry.
UIComponent* UIMenuManager::getUIComponent(ObjectRef actor) {
    Actor* owner = DynamicCast<Actor>(actor.getObject());
    return owner ? owner->GetComponent<UIComponent>() : nullptr;
}

void UIMenuManager::addUIComponentToMenu(ObjectRef actor) {
    UIComponent* item = getUIComponent(actor);
    if (!item)
        return;
    // The component names its menu by id; if no such menu has been added yet, the item is not
    // listed. The selection is rebuilt right after joining because addUIComponent leaves a default
    // item's flag alone. A menu with keep-selection set skips that rebuild.
    if (UIMenu* menu = getMenu(item->getMenuId())) {
        menu->addUIComponent(item);
        menu->reinitMenuSelection();
    }
}

void UIMenuManager::removeUIComponentOfTheMenu(UIComponent* item) {
    if (!item)
        return;
    if (UIMenu* menu = getMenu(item->getMenuId()))
        menu->removeUIComponent(item);
}

UIComponent* UIMenuManager::getUIComponentFromID(const StringID& menu, const StringID& itemId) const {
    UIMenu* found = getMenu(menu);
    return found ? found->getUIComponentFromID(itemId) : nullptr;
}

UIComponent* UIMenuManager::getUIComponentFromFriendly(const StringID& menu, const String8& friendly) const {
    UIMenu* found = getMenu(menu);
    return found ? found->getUIComponentByFriendly(friendly) : nullptr;
}

bool UIMenuManager::changeMenuItemActiveFlag(const StringID& menu, const String8& friendly, bool active) {
    UIComponent* item = getUIComponentFromFriendly(menu, friendly);
    if (!item)
        return false;
    // The selection leaves an item that is switched off.
    if (!active && item->isSelected())
        uiMenuSelectIn(getMenu(menu), 0.f, 1.f, &findUIComponentToSelect);
    // The move above acts like a press of Down, wrapping to the top when nothing lies below. When
    // no other active item qualifies, the selection stays where it is.
    item->setItemActive(active ? 1 : 0);
    item->setChanged(1);
    return true;
}

bool UIMenuManager::changeMenuItemFriendly(const StringID& menu, const String8& friendly, const String8& text) {
    UIComponent* item = getUIComponentFromFriendly(menu, friendly);
    if (!item)
        return false;
    item->setText(text);
    return true;
}

bool UIMenuManager::changeMenuItemFriendlyByID(const StringID& menu, const StringID& itemId, const String8& text) {
    UIComponent* item = getUIComponentFromID(menu, itemId);
    if (!item)
        return false;
    item->setText(text);
    return true;
}

void UIMenuManager::enableMenu(const StringID& menu) {
    if (UIMenu* found = getMenu(menu))
        found->setEnabled(1);
}

// Only the flag that Receive checks is changed; the page table and the world stay as they are. A
// shown page can thus stop taking input while it remains on screen.
void UIMenuManager::disableMenu(const StringID& menu) {
    if (UIMenu* found = getMenu(menu))
        found->setEnabled(0);
}

bool UIMenuManager::isEnable(const StringID& menu) const {
    UIMenu* found = getMenu(menu);
    return found && found->isEnabled();
}

// While an index other than UIMenu::AnyPad is set, Receive skips its main player and owner rules
// for this page; the pad type check still applies.
void UIMenuManager::setAllowedPadIndexOnly(const StringID& menu, u32 padIndex) {
    if (UIMenu* found = getMenu(menu))
        found->setAllowedPadIndex(padIndex);
}

void UIMenuManager::setAllowedPadTypeOnly(const StringID& menu, u32 padType) {
    if (UIMenu* found = getMenu(menu))
        found->setPadTypeAllowed(padType);
}

// --- pages ---

void UIMenuManager::showMenuPage(u32 level, const StringID& menu, bool show, MenuItemActionListener* listener,
                                 int soundVariant) {
    // The level indexes a seven-entry table.
    if (level >= PriorityCount)
        return;
    // Hiding clears the level whatever page it holds, and showing an unknown menu clears it too,
    // so the table records only ids that have a menu. Showing a page over another does not switch
    // the other one's world off; applyMenuItemAction and showPreviousMenu hide the old page first.
    UIMenu* found = getMenu(menu);
    m_pages[level] = (show && found) ? menu : StringID::Invalid;
    if (found) {
        // The listener is kept even for a page without a world: its input
        // still needs an owner.
        if (show) {
            // There is one record per menu: showing it again replaces its listener, even with
            // null. Hiding leaves the record in place, which is why callers that hide can pass
            // null without losing the listener.
            bool recorded = false;
            for (PageListener& entry : m_listeners)
                if (entry.m_menu == menu) {
                    entry.m_listener = listener;
                    recorded = true;
                }
            if (!recorded)
                m_listeners.push_back(PageListener{menu, listener});
        }
        // A menu's world is loaded with its update and draw off: the page
        // runs and draws only while it is shown.
        if (World* world = uiMenuWorldOf(found->getWorld())) {
            world->setUpdateFlag(show ? 1 : 0);
            world->setDrawFlag(show ? 1 : 0);
            world->setActive(show ? 1 : 0);
        }
        found->setEnabled(show ? 1 : 0);
    }
    // The current page must follow the table at once, because callers ask for getCurrentMenu or
    // getHighestShownPriority right after this call.
    refreshCurrentPage();
    // The variant matters only when showing. Going back passes 1 and gets Sound_PageShownVariant,
    // opening from an item passes 0 and gets Sound_PageShown.
    const u32 sound = show ? (soundVariant ? Sound_PageShownVariant : Sound_PageShown) : Sound_PageHidden;
    sendActionToSoundPlayer(menu, StringID(sound), StringID::Invalid);
}

// Must run after each change of m_pages. With pages at levels 2 and 5 the one at 2 is current;
// once it is hidden, the page at 5 becomes current again without being shown anew.
void UIMenuManager::refreshCurrentPage() {
    const u32 top = getHighestShownPriority();
    m_currentMenu = top < PriorityCount ? m_pages[top] : StringID::Invalid;
    m_isMenuShown = top < PriorityCount ? 1 : 0;
}

// A lower level means a higher priority. Callers compare the result with PriorityCount before they
// use it as an index.
u32 UIMenuManager::getHighestShownPriority() const {
    for (u32 level = 0; level < PriorityCount; ++level)
        if (m_pages[level] != StringID::Invalid)
            return level;
    return NoPriority;
}

void UIMenuManager::hideMenu(u32 level) {
    if (level >= PriorityCount)
        return;
    // A copy is needed: showMenuPage takes the id by reference and clears this very slot, so a
    // reference to it would turn invalid halfway.
    const StringID page = m_pages[level];
    showMenuPage(level, page, false, nullptr, 0);
    if (UIMenu* menu = getMenu(page))
        menu->reinitMenuSelection();
    // Hiding drops the whole way back, so the pages on it return to their default selection too,
    // except those that keep theirs.
    for (const StringID& previous : m_history)
        if (UIMenu* menu = getMenu(previous))
            menu->reinitMenuSelection();
    m_history.clear();
}

void UIMenuManager::showPreviousMenu() {
    if (m_history.empty())
        return;
    // With no page shown there is no page to go back from (and no level to
    // show the previous one at).
    const u32 level = getHighestShownPriority();
    if (level >= PriorityCount)
        return;
    // Copied because both the listener and showMenuPage may change m_currentMenu while the id is
    // still needed.
    const StringID current = m_currentMenu;
    MenuItemActionListener* listener = getListener(current);
    if (listener)
        listener->onShowPreviousMenu();
    // The listener may have changed the pages or the history itself.
    if (m_history.empty())
        return;
    showMenuPage(level, current, false, nullptr, 0);
    if (UIMenu* now = getCurrentMenu())
        now->reinitMenuSelection();
    // The previous page takes over the level and the listener of the page being left. With history
    // [A] and B shown at level 3, B is hidden, A is shown at 3 and the history ends up empty.
    const StringID previous = m_history.back();
    showMenuPage(level, previous, true, listener, 1);
    m_history.pop_back();
}

// Null means either that the menu has no record or that it was last shown without a listener;
// callers treat both alike.
UIMenuManager::MenuItemActionListener* UIMenuManager::getListener(const StringID& menu) const {
    for (const PageListener& entry : m_listeners)
        if (entry.m_menu == menu)
            return entry.m_listener;
    return nullptr;
}

// --- input ---

void UIMenuManager::update() {
    // Registration waits until the game can take it.
    if (!m_registeredAsListener && UIGameServices::get().addMenuInputListener(this))
        m_registeredAsListener = 1;
    // The timer runs on whether or not a page is shown; applyGamePadButton compares it with the
    // repeat delays and resets it.
    m_repeatTimer += FrameClock::main().getFrameTime();
    // The first update with a page shown sets m_shownFirstFrame and the second one m_shownStable.
    // An update without a page clears both, but swapping one page for another between updates does
    // not restart the count.
    if (m_isMenuShown) {
        if (!m_shownFirstFrame)
            m_shownFirstFrame = 1;
        else
            m_shownStable = 1;
    } else {
        m_shownFirstFrame = 0;
        m_shownStable = 0;
    }
}

void UIMenuManager::Receive(u32 padIndex, f32, StringID const& action) {
    if (UISystemServices::get().isInputBlocked())
        return;
    UIMenu* menu = getCurrentMenu();
    if (!menu || !menu->isEnabled())
        return;
    UIGameServices& game = UIGameServices::get();
    const u32 mainPlayer = game.getMainIndexPlayer();
    const u32 owner = game.getMenuOwnerIndex();
    // The type check comes before the split below, so it binds pages kept for one pad as well.
    if (!menu->isPadAllowed(padIndex))
        return;
    if (menu->getAllowedPadIndex() != UIMenu::AnyPad) {
        // A page kept for one pad takes that pad's input whatever the
        // players and the owner are.
        if (padIndex != menu->getAllowedPadIndex())
            return;
    } else {
        // Once there is a main player, other pads are ignored outside playable screens: with main
        // player 0, pad 1 cannot drive a front-end page.
        if (mainPlayer != UIGameServices::NoPlayer && mainPlayer != padIndex && !game.isPlayableScreen())
            return;
        if (padIndex != owner) {
            // In a pause that nobody owns, the first pad with an active, persistent player to send
            // an action becomes the owner, and that same action is still carried out.
            if (game.isInPause() && owner == UIGameServices::NoPlayer) {
                if (!game.hasActiveAndPersistentPlayer(padIndex))
                    return;
                game.setMenuOwnerIndex(padIndex);
            } else if (game.isPlayableScreen() && !uiMenuDisplayingError()) {
                // On a playable screen a pad that is not the owner is turned away, unless an error
                // is being displayed; then it may act on the menu.
                return;
            }
        }
        // The first confirm or start chooses the main player, and only pad 0 can do so: from pad 2
        // the action is dropped, from pad 0 it sets main player 0 and then goes on to the page.
        if ((action == Input_Confirm || action == Input_Start) && mainPlayer == UIGameServices::NoPlayer) {
            if (padIndex != 0)
                return;
            game.setMainIndexPlayer(0);
        }
    }

    // Page and item are remembered by id, since applyGamePadButton may change both the page and
    // the selection, and the sounds below refer to the state before it.
    const StringID page = m_currentMenu;
    UIComponent* selectedBefore = menu->getUIComponentSelected();
    const StringID itemBefore = selectedBefore ? selectedBefore->getID() : StringID::Invalid;
    bool handled = false;
    if (m_isMenuShown)
        handled = applyGamePadButton(action);
    // The handled result matters only for Input_Extra1, which gets a sound of its own when nothing
    // took it; other actions are sent as they came.
    const StringID sound = (action == Input_Extra1 && !handled) ? StringID(Sound_ExtraUnhandled) : action;
    sendActionToSoundPlayer(page, sound, itemBefore);
    // After a page change a different selected item is not a move of the selection, so the extra
    // sound is sent only if the page stayed the same.
    if (m_currentMenu == page) {
        UIMenu* now = getMenu(page);
        UIComponent* selectedAfter = now ? now->getUIComponentSelected() : nullptr;
        const StringID itemAfter = selectedAfter ? selectedAfter->getID() : StringID::Invalid;
        if (itemAfter != itemBefore)
            sendActionToSoundPlayer(page, StringID(Sound_SelectionChanged), itemBefore);
    }
}

bool UIMenuManager::applyGamePadButton(const StringID& action) {
    const u32 id = action.getId();
    if (const u32 code = uiMenuPadCode(id)) {
        // Each pad action moves at once. Resetting the timer and setting m_justMoved makes a stick
        // action that follows wait for the longer delay.
        m_repeatTimer = 0.f;
        selectMenuItemWithDPad(code);
        m_justMoved = 1;
    } else if (const u32 stick = uiMenuStickCode(id)) {
        // A held stick moves every interval, but first waits the longer
        // delay after a pad move or a confirm.
        if (m_repeatTimer > m_repeatInterval) {
            // Say the interval is 0.2 and the first delay 0.5. After a pad move, a stick action at
            // 0.3 passes the interval but is held back by m_justMoved; one at 0.6 clears the flag,
            // resets the timer and moves straight away. From then on moves come whenever 0.2 is
            // exceeded.
            if (m_justMoved && m_repeatTimer > m_repeatFirstDelay) {
                m_repeatTimer = 0.f;
                m_justMoved = 0;
            }
            if (!m_justMoved) {
                m_repeatTimer = 0.f;
                selectMenuItemWithDPad(stick);
            }
        }
    }

    // Start works as a confirm only on the page StartPageId; elsewhere it gets no page action.
    const bool confirm = id == Input_Confirm || (id == Input_Start && m_currentMenu == StartPageId);
    if (confirm) {
        m_justMoved = 1;
        m_repeatTimer = 0.f;
        // The press hook runs before the page action, so a listener hears onMenuItemPressed ahead
        // of onMenuItemAction. Menu and listener are looked up only afterwards, as the hook may
        // have changed the page.
        applyMenuPressAction();
    }

    UIMenu* menu = getCurrentMenu();
    MenuItemActionListener* listener = getListener(m_currentMenu);
    StringID pageAction = StringID::Invalid;
    // The listener is given the default action and may return another one; without a listener the
    // default stands. Start has become Input_Confirm by this point, so a listener needs no case
    // for it.
    if (confirm) {
        pageAction =
            listener ? listener->onMenuPageAction(menu, StringID(Input_Confirm), m_applyItemAction) : m_applyItemAction;
    } else if (id == Input_Extra1 || id == Input_Extra2) {
        pageAction = listener ? listener->onMenuPageAction(menu, action, m_nothingAction) : m_nothingAction;
    } else if (id == Input_Back) {
        pageAction = listener ? listener->onMenuPageAction(menu, action, m_showPrevMenuAction) : m_showPrevMenuAction;
    }

    // The listener may have changed the page: ask again.
    menu = getCurrentMenu();
    // Press and release go straight to the selected component. They leave pageAction invalid, as
    // pad and stick moves do, so the call below returns false for them.
    if (UIComponent* selected = menu ? menu->getUIComponentSelected() : nullptr) {
        if (id == Input_ItemRelease)
            selected->onReleased();
        else if (id == Input_ItemPress)
            selected->onPressed();
    }
    return executeMenuPageAction(pageAction, action);
}

// Returns whether the input was taken, which Receive uses to pick a sound. An id that matches none
// of the four actions counts as not taken.
bool UIMenuManager::executeMenuPageAction(const StringID& pageAction, const StringID& inputAction) {
    if (!pageAction.isValid())
        return false;
    if (pageAction == m_showPrevMenuAction) {
        // With no page left to go back to during a pause, Back raises the system request instead.
        // Outside a pause, an empty history makes showPreviousMenu do nothing, yet the input still
        // counts as handled.
        if (m_history.empty() && UIGameServices::get().isInPause())
            UISystemServices::get().raiseRequest();
        else
            showPreviousMenu();
        return true;
    }
    if (pageAction == m_hideMenuAction) {
        // With no page shown the level is out of range, and hideMenu returns without touching the
        // history.
        hideMenu(getHighestShownPriority());
        return true;
    }
    if (pageAction == m_applyItemAction) {
        applyMenuItemAction();
        return true;
    }
    // The page itself does nothing, so the listener gets the raw input for the selected item, and
    // its answer decides whether the input was handled.
    if (pageAction == m_nothingAction) {
        UIMenu* menu = getCurrentMenu();
        UIComponent* selected = menu ? menu->getUIComponentSelected() : nullptr;
        MenuItemActionListener* listener = getListener(m_currentMenu);
        return selected && listener && listener->onMenuItemOtherAction(selected, inputAction);
    }
    return false;
}

void UIMenuManager::applyMenuItemAction() {
    UIMenu* menu = getCurrentMenu();
    UIComponent* selected = menu ? menu->getUIComponentSelected() : nullptr;
    if (!selected)
        return;
    // Fetched before the page changes: the same listener is recorded for the target page and is
    // told about the item at the end.
    MenuItemActionListener* listener = getListener(m_currentMenu);
    const StringID target = selected->getTargetMenu();
    // A target no menu has would leave no page current: the item is
    // applied without a page change.
    if (target.isValid() && getMenu(target)) {
        // History and level are both read before the hide, which clears the slot and changes
        // m_currentMenu. For an item on A with target B, the history gains A, A is hidden and B is
        // shown at A's level with its selection reset.
        m_history.push_back(m_currentMenu);
        const u32 level = getHighestShownPriority();
        showMenuPage(level, m_currentMenu, false, nullptr, 0);
        showMenuPage(level, target, true, listener, 0);
        if (UIMenu* opened = getMenu(target))
            opened->reinitMenuSelection();
    }
    // Called after the page change, so the listener already sees the target as the current page
    // and can change it again.
    if (listener)
        listener->onMenuItemAction(selected);
}

void UIMenuManager::applyMenuPressAction() {
    UIMenu* menu = getCurrentMenu();
    UIComponent* selected = menu ? menu->getUIComponentSelected() : nullptr;
    MenuItemActionListener* listener = getListener(m_currentMenu);
    if (selected && listener)
        listener->onMenuItemPressed(selected);
}

void UIMenuManager::selectMenuItemWithDPad(u32 code) {
    f32 x, y;
    // An unknown code gives (0, 0), which uiMenuSelectIn ignores.
    uiMenuDirectionOf(code, x, y);
    selectMenuItem(x, y);
}

void UIMenuManager::selectMenuItem(f32 x, f32 y) { uiMenuSelectIn(getCurrentMenu(), x, y, &findUIComponentToSelect); }

// Rates each active item by angle and distance from the selected one and returns `selected` itself
// when none qualifies, which uiMenuSelectIn reads as a failed pass.
UIComponent* UIMenuManager::findUIComponentToSelect(const Vector<UIComponent*>& items, UIComponent* selected, f32 angle,
                                                    u32 pass) {
    const Vec3d origin = selected->getNavigationPos();
    UIComponent* best = selected;
    // Pass 0 seeks the lowest score among items less than 72 degrees (1.2566371 radians) off the
    // direction. Pass 1 seeks the highest among those more than 120 degrees (2.0943952) off. Items
    // in between are reached by neither pass.
    f32 bestScore = pass == 0 ? MTH_HUGE : 0.f;
    for (UIComponent* item : items) {
        if (item == selected || !item || !item->isItemActive())
            continue;
        const Vec3d pos = item->getNavigationPos();
        const f32 dx = pos.x - origin.x;
        const f32 dy = pos.y - origin.y;
        const f32 dz = pos.z - origin.z;
        // The difference of two angles can leave the range -pi to pi and is folded back. Moving
        // Left (pi) towards an item at dx -1, dy -0.1 gives about -3.04 - 3.14 = -6.18, and adding
        // 2 pi leaves 0.10, a near match.
        f32 a = std::atan2(dy, dx) - angle;
        if (a > MTH_PI)
            a -= MTH_2PI;
        else if (a < -MTH_PI)
            a += MTH_2PI;
        a = std::fabs(a);
        // Direction outweighs distance. Moving Right, an item 100 straight ahead scores 0 + 10000
        // / 5000 = 2, while one at 50 right and 50 down scores 0.785 * 60 + 1, about 48, and loses
        // although it is closer. z counts towards the distance but not the angle.
        const f32 score = a * 60.f + (dx * dx + dy * dy + dz * dz) / 5000.f;
        // Strict comparisons: of two equal scores the earlier item stays.
        const bool accepted = pass == 0 ? (a < 1.2566371f && score < bestScore) : (a > 2.0943952f && score > bestScore);
        if (accepted) {
            best = item;
            bestScore = score;
        }
    }
    return best;
}

// --- sounds ---

void UIMenuManager::sendActionToSoundPlayer(const StringID& menu, const StringID& action, const StringID& item) const {
    // The sound player is optional; without one the menus work the same, only silently.
    if (m_soundPlayer)
        m_soundPlayer->onAction(menu, action, item);
}

void UIMenuManager::stopMenuSound() {
    if (m_soundPlayer)
        m_soundPlayer->stopAllSounds();
}

} // namespace ZOK
