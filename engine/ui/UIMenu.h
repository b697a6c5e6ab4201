#pragma once
// One menu: a page's identifier and the name it was added under, its items
// (the actors of UI components, in the order they joined), the page's
// world, the pad restrictions of the page and its enabled flag. The menu
// keeps actor references, resolved at each use: an entry whose actor is
// gone or has no UI component is skipped. An item also leaves the menu
// when it is destroyed.
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/memory/Memory.h"
#include "core/string/String8.h"
#include "core/types.h"

namespace ZOK {

class UIComponent;

class UIMenu {
public:
    static constexpr u32 AnyPad = 0xFFFFFFFFu;

    explicit UIMenu(const StringID& id) : m_id(id), m_enabled(0) {}
    // The items forget the menu.
    ~UIMenu();

    UIMenu(const UIMenu&) = delete;
    UIMenu& operator=(const UIMenu&) = delete;

    const StringID& getID() const { return m_id; }
    const String8& getFriendlyName() const { return m_friendlyName; }
    void setFriendlyName(const String8& name) { m_friendlyName = name; }
    void setMenuFriendly(const String8& name) { m_friendlyName = name; }
    i32 isEnabled() const { return m_enabled; }
    void setEnabled(int on) { m_enabled = on ? 1 : 0; }

    // --- items ---
    // Appends the item's actor (null, an item without actor and an item
    // already listed are ignored); an item listed by another menu leaves
    // that one first. A default item
    // takes the selection from the items listed (they are unselected and
    // marked changed; it keeps its own flag); the first item of an empty
    // menu is selected, marked changed and rolled over.
    void addUIComponent(UIComponent* item);
    // The UI component of the actor the handle resolves to (nothing for a
    // stale handle or an actor without one).
    void addUIComponent(ObjectRef actor);
    // Removes the item's actor when listed (the order of the others is
    // kept); when it was selected, the first remaining entry that resolves
    // is (no rollover). Nothing for null or an item without actor.
    void removeUIComponent(UIComponent* item);
    // The items whose actors resolve now, in order.
    Vector<UIComponent*> getUIComponentsList() const;
    const Vector<ObjectRef>& getUIComponentRefs() const { return m_items; }
    // Entries, resolving or not.
    u32 getItemCount() const { return u32(m_items.size()); }
    // The entry's component, or null when it does not resolve.
    UIComponent* getItem(u32 index) const;
    UIComponent* getUIComponentFromID(const StringID& id) const;
    // Exact, case-sensitive comparison of the friendly name.
    UIComponent* getUIComponentByFriendly(const String8& friendly) const;

    // --- selection ---
    // The first item whose selected flag is set, or null.
    UIComponent* getUIComponentSelected() const;
    // Only `item` selected afterwards (null: none); changed items are marked.
    void setUIComponentSelected(UIComponent* item);
    // Nothing while the keep-selection flag is set. Otherwise the default
    // items are selected (and rolled over), every other item unselected,
    // all marked changed; without a default item the first item is
    // selected (no rollover).
    void reinitMenuSelection();
    u32 isKeepSelection() const { return m_keepSelection; }
    void setKeepSelection(u32 keep) { m_keepSelection = keep; }
    u32 getSelectionResets() const { return m_selectionResets; }

    // --- page ---
    ObjectRef getWorld() const { return m_world; }
    void setWorld(ObjectRef world) { m_world = world; }

    // --- pads ---
    u32 getAllowedPadIndex() const { return m_allowedPadIndex; }
    void setAllowedPadIndex(u32 pad) { m_allowedPadIndex = pad; }
    u32 getAllowedPadType() const { return m_allowedPadType; }
    void setAllowedPadType(u32 type) { m_allowedPadType = type; }
    void setPadTypeAllowed(u32 type) { m_allowedPadType = type; }
    // Any pad while no type is set (AnyPad); otherwise the input adapter's
    // type of that pad must be the allowed one (pads 4 and above, or no
    // input adapter, count as type 0, which is a type like the others).
    bool isPadAllowed(u32 pad) const;

    ZOK_ENGINE_ALLOCATION()

private:
    StringID m_id;
    String8 m_friendlyName;
    i32 m_enabled;
    Vector<ObjectRef> m_items;
    ObjectRef m_world;
    u32 m_selectionResets = 0;
    u32 m_keepSelection = 0;
    u32 m_allowedPadIndex = AnyPad;
    u32 m_allowedPadType = AnyPad; // AnyPad: any type
};

} // namespace ZOK
