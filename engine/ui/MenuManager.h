#pragma once
// The registry of the actors that make up menus: those with a menu page
// component and those with a menu item component. Components register
// their own actor. Only handles are kept, never pointers, so a destroyed
// actor leaves a handle that resolves to nothing. The menus the player
// navigates are run by UIMenuManager, not by this registry.
//
// Main thread only.
#include "core/TemplateSingleton.h"
#include "core/container/SafeArray.h"
#include "core/id/ObjectRef.h"
#include "core/memory/Memory.h"
#include "core/types.h"

namespace ZOK {

class MenuManager : public TemplateSingleton<MenuManager> {
public:
    typedef SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray> RefList;

    // Empty lists with room for 8 pages and 16 items; publishes the
    // instance.
    MenuManager();
    // Empties both lists and releases their storage.
    ~MenuManager();

    MenuManager(const MenuManager&) = delete;
    MenuManager& operator=(const MenuManager&) = delete;

    // Appends the actor unless the handle is 0 or already listed, does not
    // resolve to an actor, or the actor has no menu page component.
    void registerPage(const ObjectRef& actor);
    // Removes the handle when listed: the last one takes its slot.
    void unregisterPage(const ObjectRef& actor);
    // As registerPage, for actors with a menu item component.
    void registerInteractiveElem(const ObjectRef& actor);
    // Removes the handle when listed: the last one takes its slot.
    void unregisterInteractiveElem(const ObjectRef& actor);

    const RefList& getPages() const { return m_pages; }
    const RefList& getInteractiveElems() const { return m_interactiveElems; }

    ZOK_ENGINE_ALLOCATION()

private:
    RefList m_pages;
    RefList m_interactiveElems;
};

} // namespace ZOK
