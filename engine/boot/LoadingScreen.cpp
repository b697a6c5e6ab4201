/*
 * Builds a private world from a loading template, then updates and draws its objects at the main
 * camera's position. load registers the screen with the template database, picks the scene and has
 * the world manager create and load the world; destroy undoes both and also runs from load and the
 * destructor. The world is held by handle, so update, draw and destroy each resolve it through
 * getWorld and cope with its absence.
 */
#include "engine/boot/LoadingScreen.h"

#include "core/Assert.h"
#include "core/id/IdServer.h"
#include "core/object/BaseObject.h"
#include "core/serialize/SerializerObject.h"
#include "core/thread/ThreadSettings.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/managers/WorldManager.h"
#include "engine/object/Pickable.h"
#include "engine/resources/TemplatePrefetch.h"
#include "engine/scene/LoadInfo.h"
#include "engine/world/World.h"

namespace ZOK {

static_assert(Loading_Template::GetClassCRCStatic() == 0x283EC81Cu, "class CRC of the loading template");

// --- Loading_Template ----------------------------------------------------------

void Loading_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // When the group does not open, both fields keep the values they had, and there is no group to
    // close.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void Loading_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_scenePath);
    serializer->Serialize(nullptr, m_cameraZ);
}

// --- LoadingScreen -------------------------------------------------------------

namespace {

// The main camera's position, or the origin without one.
Vec3d loadingScreenCameraPos() {
    if (View::m_mainView)
        if (Camera* camera = View::m_mainView->getCamera())
            return camera->getPosition();
    return Vec3d::Zero;
}

// The live objects of the world's current list.
void loadingScreenObjects(const World& world, SafeArray<BaseObject*>& out) {
    // Emptied first, so without an id server the caller gets an empty list rather than old
    // entries.
    out.clear();
    ZOK_ASSERT_MSG(IdServer::instance(), "the record makes the id server");
    if (IdServer* ids = IdServer::instance())
        ids->getObjectListNoNullV2(world.getActiveObjects(world.getCurrentActiveList()), &out);
}

} // namespace

const LoadingScreenState* LoadingScreenState::current() { return LoadingScreen::instance(); }

LoadingScreen::~LoadingScreen() {
    destroy();
    clearInstance(this);
}

void LoadingScreen::load(const Path& path) {
    ZOK_ASSERT_MSG(ThreadSettings::isMainThread(), "LoadingScreen::load off the main thread");
    // Has to run before the new path is stored: destroy uses the old m_templatePath to withdraw
    // this screen as a client. It also resets m_loadingTemplate, which therefore stays null below
    // when there is no database.
    destroy();
    m_templatePath = path;
    TemplateDatabase* db = TemplateDatabase::instance();
    if (db) {
        db->addTemplateClient(path.getStringID(), this);
        m_loadingTemplate = db->getTemplate<Loading_Template>(this, path);
    }

    // Without a template, or with an empty scene path, the world gets an
    // empty scene; without a template the screen draws black.
    // Its actors follow the camera: no cells decide which of them are
    // active.
    LoadInfo info;
    info.m_ignoreCells = 1;
    if (m_loadingTemplate && !m_loadingTemplate->getScenePath().isEmpty())
        info.m_mapPath = Path(m_loadingTemplate->getScenePath());
    else
        info.m_createEmptyScene = 1;
    WorldManager* worlds = WorldManager::instance();
    if (!worlds)
        return;
    // Kept in the member before loading starts, so that destroy can find the world from here on.
    // If no valid world comes back, the template stays registered and draw falls through to black.
    m_world = worlds->newWorld();
    if (!m_world.isValid())
        return;
    info.m_worldRef = m_world;
    worlds->loadWorld(m_world, info);
    if (World* world = getWorld()) {
        world->activeAll();
        world->forceLoadResourcesAndDisableUnload();
    }
}

void LoadingScreen::destroy() {
    if (World* world = getWorld()) {
        ZOK_ASSERT_MSG(WorldManager::instance(), "a world lives in the world manager");
        if (WorldManager* worlds = WorldManager::instance())
            worlds->deleteWorld(world);
    }
    m_world.invalidate();
    // A non-empty path stands for a client registration still to be withdrawn. It is emptied
    // afterwards, and the world handle is invalidated above, so a second call finds nothing to do.
    if (!m_templatePath.isEmpty()) {
        ZOK_ASSERT_MSG(TemplateDatabase::instance(), "the template database outlives the loading screen");
        if (TemplateDatabase* db = TemplateDatabase::instance())
            db->removeTemplateClient(m_templatePath.getStringID(), this);
        m_templatePath = Path();
    }
    m_loadingTemplate = nullptr;
}

void LoadingScreen::show() {
    // The flag keeps the adapter calls paired: show, show, hide gives one disable and one enable.
    if (m_shown)
        return;
    ZOK_ASSERT_MSG(TemplateSingleton<SystemAdapter>::instance(), "start-up makes the system adapter");
    if (SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance())
        system->disableHomeButton();
    m_shown = 1;
}

void LoadingScreen::hide() {
    if (!m_shown)
        return;
    // No system adapter: see show.
    if (SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance())
        system->enableHomeButton();
    m_shown = 0;
}

void LoadingScreen::update(f32 dt) {
    World* world = getWorld();
    if (!world)
        return;
    world->startFrame();
    const Vec3d camera = loadingScreenCameraPos();
    SafeArray<BaseObject*> objects;
    loadingScreenObjects(*world, objects);
    for (BaseObject* object : objects) {
        Pickable* pickable = DynamicCast<Pickable>(object);
        if (!pickable)
            continue;
        // Placed before its update, so the object updates at this frame's camera position.
        pickable->set2DPos(camera.truncateTo2D());
        pickable->update(dt);
    }
}

void LoadingScreen::draw() {
    const Vec3d camera = loadingScreenCameraPos();
    GFXAdapter* gfx = GFXAdapter::instance();
    const f32 depth = m_loadingTemplate ? m_loadingTemplate->getCameraZ() : 0.f;
    if (gfx)
        gfx->setCamera(camera.x, camera.y, depth, View::m_mainView ? View::m_mainView->getCamera() : nullptr);
    World* world = getWorld();
    // A template that was read is not enough: until the world is physically ready, frames take the
    // black path below, though already at the template's depth.
    if (m_loadingTemplate && world && world->isPhysicalReady()) {
        if (gfx)
            gfx->clear(1, 1.f, 1.f, 1.f, 0.f);
        SafeArray<BaseObject*> objects;
        loadingScreenObjects(*world, objects);
        for (BaseObject* object : objects) {
            if (Pickable* pickable = DynamicCast<Pickable>(object)) {
                // Both calls are made object by object, not in two passes: for A and B the order
                // is A draw, A draw2D, B draw, B draw2D.
                pickable->draw();
                pickable->draw2D();
            }
        }
        // Leaves before the black clear, which would otherwise follow the objects just drawn.
        return;
    }
    if (gfx)
        gfx->clear(1, 0.f, 0.f, 0.f, 0.f);
}

// Tests the resolved world, not just the handle, so a handle that no longer leads to a World is
// reported as invalid.
ObjectRef LoadingScreen::getRef() const { return getWorld() ? m_world : ObjectRef::InvalidRef; }

World* LoadingScreen::getWorld() const { return m_world.isValid() ? DynamicCast<World>(m_world.getObject()) : nullptr; }

bool LoadingScreen::PrefetchLoa(const Path& path, PrefetchFactory::Params& params) {
    return TemplatePrefetch::PrefetchTemplate<Loading_Template>(path, params);
}

} // namespace ZOK
