#include "game/demo/DemoSystemPages.h"

#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/object/IRTTIObject.h"
#include "core/string/String8.h"
#include "engine/managers/WorldManager.h"
#include "engine/scene/LoadInfo.h"
#include "engine/ui/UIMenu.h"
#include "engine/ui/UIMenuManager.h"
#include "engine/world/World.h"
#include "game/demo/DemoLevel.h"

namespace ZOK {

namespace {

ObjectRef g_pageWorld;
bool g_pageRequested = false; // read once per run, not again after it went
bool g_pageReady = false;

World* demoPageWorld() { return DynamicCast<World>(g_pageWorld.getObject()); }

void demoLoadSystemPages() {
    UIMenuManager* menus = UIMenuManager::instance();
    WorldManager* worlds = WorldManager::instance();
    // The hooks of a game interface run without the menus (their tests)
    // read no page.
    if (!menus || !worlds || demoPageWorld())
        return;
    const StringID page(demo::TwoButtonPageName);
    if (!menus->getMenu(page))
        menus->addMenu(String8(demo::TwoButtonPageName));
    // As the game manager's menus (kept, without cells), but read at once:
    // the boot does not wait for this page, and a message posted at
    // start-up (the save adapter's) must find its items.
    LoadInfo info;
    info.m_mapPath = Path(demo::TwoButtonPagePath);
    info.m_forceLoadResources = 1;
    info.m_ignoreCells = 1;
    info.m_asyncLoad = 0;
    g_pageWorld = worlds->createAndLoadWorld(info);
    g_pageReady = false;
    if (UIMenu* menu = menus->getMenu(page))
        menu->setWorld(g_pageWorld);
}

} // namespace

void updateDemoSystemPages() {
    if (!g_pageRequested) {
        g_pageRequested = true;
        demoLoadSystemPages();
    }
    World* world = demoPageWorld();
    if (g_pageReady || !world || !world->isPhysicalReady())
        return;
    // Shown before it finished loading: it stays on.
    const UIMenuManager* menus = UIMenuManager::instance();
    const bool shown = menus && menus->getPageAt(1) == StringID(demo::TwoButtonPageName);
    world->setUpdateFlag(shown ? 1 : 0);
    world->setDrawFlag(shown ? 1 : 0);
    g_pageReady = true;
}

void unloadDemoSystemPages() {
    if (World* world = demoPageWorld())
        if (WorldManager* worlds = WorldManager::instance())
            worlds->deleteWorld(world);
    g_pageWorld = ObjectRef();
    g_pageReady = false;
    g_pageRequested = false;
}

} // namespace ZOK
