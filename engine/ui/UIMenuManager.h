#pragma once
// The UI menu manager as far as the game flow fills it: the known menus, by
// identifier, each with its friendly name. Pages, selection moves, input and
// the menu sounds come with the menus themselves.
//
// Main thread only.
#include "core/TemplateSingleton.h"
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/memory/Memory.h"
#include "core/string/String8.h"
#include "core/types.h"

namespace ZOK {

// One menu: a page's identifier and the name it was added under.
class UIMenu {
public:
    explicit UIMenu(const StringID& id) : m_id(id), m_enabled(0) {}

    const StringID& getID() const { return m_id; }
    const String8& getFriendlyName() const { return m_friendlyName; }
    void setFriendlyName(const String8& name) { m_friendlyName = name; }
    i32 isEnabled() const { return m_enabled; }
    void setEnabled(int on) { m_enabled = on ? 1 : 0; }

    ZOK_ENGINE_ALLOCATION()

private:
    StringID m_id;
    String8 m_friendlyName;
    i32 m_enabled;
};

class UIMenuManager : public TemplateSingleton<UIMenuManager> {
public:
    // Publishes the instance.
    UIMenuManager();
    // Deletes the menus.
    ~UIMenuManager();

    UIMenuManager(const UIMenuManager&) = delete;
    UIMenuManager& operator=(const UIMenuManager&) = delete;

    // Appends a menu with the name's StringID (duplicates are kept), then
    // names the first menu of that identifier.
    void addMenu(String8 name);
    // The first menu with that identifier, or null.
    UIMenu* getMenu(const StringID& id) const;
    u32 getMenuCount() const { return u32(m_menus.size()); }
    // The text after the last '/' (all of it without one), less its last
    // four characters (the extension); empty when it has fewer.
    static String8 getMenuBaseNameFromPath(String8 path);

    ZOK_ENGINE_ALLOCATION()

private:
    Vector<UIMenu*> m_menus;
};

} // namespace ZOK
