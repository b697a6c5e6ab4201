/*
 * Owns the list of worlds and drives them through each frame: startFrame swaps object lists and
 * streams cells, updateSceneGraph fills and runs the update groups, draw fills and runs the draw
 * groups. Worlds reach those groups through the frame lists that the constructor installs in
 * World. Loading goes through the scene manager, and an asynchronous load ends in
 * onSceneAsyncLoadFinished. A deletion asked for while a WorldDeletionGuard is held is queued, and
 * the queue is emptied when the outermost frame pass ends. The instance must exist before init,
 * and init expects the scene manager.
 */
#include "engine/managers/WorldManager.h"

#include "core/Assert.h"
#include "core/id/ObjectId.h"
#include "core/string/String.h"
#include "core/thread/Synchronize.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/clock/LoadingScreenState.h"
#include "engine/display/ParticleGenerator.h"
#include "engine/frieze/Frise.h"
#include "engine/managers/EngineFrameServices.h"
#include "engine/object/Pickable.h"
#include "engine/physics/PhysWorld.h"
#include "engine/scene/LoadInfo.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/ui/UIMenuManager.h"
#include "engine/world/WorldDeletionGuard.h"
#include "engine/world/WorldFile.h"

namespace ZOK {

// Three states: -1 without a manager, 0 during the world pass, 1 while updateSceneGraph runs the
// 2D worlds and groups.
i32 WorldManager::m_is2DPass = -1;

namespace {

// Absolute object paths start from the manager's worlds, in list order.
class ManagerPathWorlds : public SceneObjectPathWorlds {
public:
    u32 getWorldCount() const override {
        // The instance is looked up at each call, so the static s_pathWorlds object holds no
        // pointer to a manager; without one it reports no worlds.
        const WorldManager* m = WorldManager::instance();
        return m ? m->getWorldCount() : 0;
    }
    World* getWorldAt(u32 index) const override {
        const WorldManager* m = WorldManager::instance();
        return m ? m->getWorldAt(index) : nullptr;
    }
};

ManagerPathWorlds s_pathWorlds;

} // namespace

// One frame pass of the manager, under a deletion guard. Members go in
// reverse order: the guard first, then the worlds whose deletion waited go
// when no other guard is left.
class FramePass {
public:
    explicit FramePass(WorldManager* manager) : m_flush{manager}, m_guard() {}

private:
    // The destructor is the whole purpose. It runs after that of m_guard, so the depth it sees no
    // longer counts this pass.
    struct Flush {
        WorldManager* m_manager;
        ~Flush() { m_manager->deletePendingWorldsWhenIdle(); }
    };
    // Must stay declared before m_guard. With the two swapped, this pass's own guard would still
    // count and the queued worlds would not be deleted here.
    Flush m_flush;
    WorldDeletionGuard m_guard;
};

// --- construction ---------------------------------------------------------------

WorldManager::WorldManager()
    : m_staticWorldsCreated(0), m_defaultWorldFile(nullptr), m_worlds(), m_worldHint(0), m_globalWorld(),
      m_sleepWorld(), m_currentWorld(), m_listeners(), m_listenerHint(0), m_deleteWorldOnSwitch(1), m_frameLights(),
      m_generatorsToLight(), m_listeningToScenes(0) {
    // Published first, so that create() can answer the instance without keeping the result of new.
    setInstance(this);
    Synchronize::createCriticalSection(&m_listenersLock);
    // These are pointers into this object, not copies: the groups that worlds fill are the ones
    // updateSceneGraph and draw run. They are valid only as long as the manager lives, which is
    // why the destructor uninstalls them.
    m_frameLists.m_updateGroups = m_updateGroups;
    m_frameLists.m_update2DGroups = m_update2DGroups;
    m_frameLists.m_drawGroups = m_drawGroups;
    m_frameLists.m_frameLights = &m_frameLights;
    m_frameLists.m_defaultWorldFile = nullptr;
    World::setFrameLists(&m_frameLists);
    SceneObjectPathUtils::setWorlds(&s_pathWorlds);
    // The world pass until the 2D pass starts (cell streaming at startFrame
    // fills the world pass's groups).
    m_is2DPass = 0;
}

WorldManager::~WorldManager() {
    // Worlds go first, while the frame lists, the listeners and the instance are still in place,
    // because deleting a world uses them.
    destroy();
    // Uninstalled only when still this manager's own, so lists installed by somebody else stay
    // untouched.
    if (&World::getFrameLists() == &m_frameLists)
        World::setFrameLists(nullptr);
    if (instance() == this) {
        if (SceneObjectPathUtils::getWorlds() == &s_pathWorlds)
            SceneObjectPathUtils::setWorlds(nullptr);
        m_is2DPass = -1;
    }
    for (u32 i = 0; i < 2; ++i) {
        m_updateGroups[i].clear();
        m_update2DGroups[i].clear();
        m_drawGroups[i].clear();
    }
    m_worlds.setCapacity(0);
    m_listeners.setCapacity(0);
    m_frameLights.setCapacity(0);
    m_generatorsToLight.setCapacity(0);
    Synchronize::destroyCriticalSection(&m_listenersLock);
    clearInstance(this);
}

WorldManager* WorldManager::create() {
    if (!instance())
        new (MemoryId::mId_Singleton) WorldManager();
    return instance();
}

void WorldManager::deleteInstance() { delete instance(); }

// Call after the scene manager exists: without it no scene events arrive, and an asynchronously
// loaded world would not have its loading flag cleared by onSceneAsyncLoadFinished.
void WorldManager::init() {
    ZOK_ASSERT_MSG(SceneManager::instance(), "the record makes the scene manager before the world manager");
    if (SceneManager* sm = SceneManager::instance()) {
        sm->addListener(this);
        m_listeningToScenes = 1;
    }
    if (View::m_mainView)
        if (Camera* camera = View::m_mainView->getCamera())
            camera->startFrame();
    initStaticWorlds();
}

// Also run by the destructor. A second call finds the flags cleared and the lists empty, so it has
// nothing left to do.
void WorldManager::destroy() {
    if (m_staticWorldsCreated)
        destroyStaticWorlds();
    while (m_worlds.size()) {
        // The first entry is taken anew each round, since deleteWorld unlists the world, even when
        // it only queues the deletion. It answers 0 only for null, and such an entry is simply
        // dropped.
        World* world = m_worlds[0];
        if (!world || !deleteWorld(world))
            m_worlds.removeAtUnordered(0);
    }
    // Called without looking at the guard depth: worlds that the loop could only queue are deleted
    // now, before the manager goes away.
    deletePendingWorlds();
    if (m_listeningToScenes) {
        ZOK_ASSERT_MSG(SceneManager::instance(), "the scene manager outlives the world manager");
        if (SceneManager* sm = SceneManager::instance())
            sm->removeListener(this);
        m_listeningToScenes = 0;
    }
}

// --- worlds -----------------------------------------------------------------------

World* WorldManager::resolveWorld(ObjectRef ref) const {
    if (!ref.isValid())
        return nullptr;
    // The class is checked before the cast, so a reference to another kind of object gives null
    // instead of a wrongly typed pointer.
    BaseObject* o = ref.getObject();
    return o && o->IsClassCRC(World::GetClassCRCStatic()) ? static_cast<World*>(o) : nullptr;
}

World* WorldManager::getCurrentWorldPtr() const { return resolveWorld(m_currentWorld); }

// The world is neither listed nor given a scene yet; loadWorld does both.
ObjectRef WorldManager::newWorld() {
    World* world = new (MemoryId::mId_Scene) World();
    return world ? world->getRef() : ObjectRef();
}

// Answers 0 only when the reference is not a world. A scene that could not be loaded still gives
// 1, with the world listed but lacking that scene. The info is changed on the way: the map path
// and the world reference may be overwritten.
int WorldManager::loadWorld(ObjectRef& ref, LoadInfo& info) {
    World* world = resolveWorld(ref);
    if (!world)
        return 0;
    if (!info.m_ignoreCells)
        world->createCellIndexes();
    addWorldToList(world);

    // When the path yields a world file, the scene to load is the one that file names, so the path
    // is replaced before any of the scene branches reads it.
    if (WorldFile* file = loadWorldFile(info.m_mapPath)) {
        world->setWorldFile(file);
        info.m_mapPath = file->getScenePath();
    }

    SceneManager* sm = SceneManager::instance();
    Scene* scene = nullptr;
    if (!info.m_createEmptyScene) {
        info.m_worldRef = world->getRef();
        if (info.m_asyncLoad) {
            // Without a scene manager nothing would ever end the load, so
            // the world is not left waiting for one.
            if (sm) {
                // Set before the load is queued; onSceneAsyncLoadFinished clears it. The local
                // scene stays null on this path, so the force-load step further down is skipped.
                world->setLoading(1);
                sm->preloadScene(info);
            }
        } else if (sm) {
            // The arguments register the scene but ask for no flush and no onSceneLoaded. That
            // call is made below, once the scene belongs to the world, so that it runs with the
            // world in place.
            scene = sm->loadSceneSynchronous(info, 1, 0, 0);
            if (scene) {
                world->addScene(scene);
                scene->onSceneLoaded();
            }
        }
    } else if (sm) {
        // No file is read here, and onSceneLoaded is not called for the empty scene.
        scene = sm->createScene(info.m_mapPath, 1, world->getRef());
        if (scene)
            world->addScene(scene);
    }
    if (scene) {
        scene->setForceLoad(info.m_forceLoadResources);
        if (info.m_forceLoadResources)
            scene->forceLoadResourcesAndDisableUnload();
    }

    world->setIgnoreCells(info.m_ignoreCells);
    world->setLoadedAsynchronously(info.m_asyncLoad);
    return 1;
}

ObjectRef WorldManager::createAndLoadWorld(LoadInfo& info) {
    ObjectRef ref = newWorld();
    if (!ref.isValid())
        return ObjectRef();
    // Fails only when the new reference does not resolve, so a valid result does not prove that a
    // scene was loaded.
    if (!loadWorld(ref, info))
        return ObjectRef();
    return ref;
}

ObjectRef WorldManager::createAndLoadEmptyWorld(int ignoreCells) {
    LoadInfo info;
    info.m_createEmptyScene = 1;
    info.m_ignoreCells = ignoreCells;
    return createAndLoadWorld(info);
}

// Answers 1 when the world is deleted or queued, 0 only for null. After a 1 the caller must not
// rely on the pointer: outside any guard the world is already gone.
int WorldManager::deleteWorld(World* world) {
    if (!world)
        return 0;
    // A second request for a queued world changes nothing, so it cannot be queued twice and
    // deleted twice.
    if (isWorldPendingDeletion(world))
        return 1;
    world->setActive(0);
    // Nothing of it runs in the rest of the frame.
    dropFromFrameLists(world);
    if (WorldDeletionGuard::depth()) {
        // Code of this world's objects may be on the stack (an actor's
        // update or event, the cell streaming): the world goes once the
        // frame work is over.
        removeWorldFromList(world);
        // Unlisted but still allocated, so frame loops that start later do not meet it while
        // pointers on the stack stay valid. Listeners hear of the deletion only when destroyWorld
        // runs.
        m_worldsToDelete.push_back(world);
        return 1;
    }
    destroyWorld(world);
    return 1;
}

// The order matters: listeners are told while the world and its root scene still exist, then the
// scene goes, then the list entry, and the world itself last.
void WorldManager::destroyWorld(World* world) {
    world->setActive(0);
    broadcastDelete(world);
    // Listeners may have queued its objects again.
    dropFromFrameLists(world);
    if (isStaticWorld(world)) {
        // The scene manager does not hold a static world's scene: it goes
        // here, and the manager forgets the world.
        destroyStaticWorldContent(world);
        // Must come before the delete, because it compares the reference read from the world.
        forgetStaticWorld(world);
    } else if (Scene* root = world->getRootScene()) {
        ZOK_ASSERT_MSG(SceneManager::instance(), "the record makes the scene manager");
        if (SceneManager* sm = SceneManager::instance())
            sm->unloadScene(root);
    }
    removeWorldFromList(world);
    delete world;
}

void WorldManager::deletePendingWorlds() {
    // In request order; a deletion may ask for more.
    while (m_worldsToDelete.size()) {
        World* world = m_worldsToDelete[0];
        // Unlisted before it is destroyed, since the queue may change during the deletion.
        // removeAt keeps the request order: A, B, C becomes B, C, whereas an unordered removal
        // would put C in front.
        m_worldsToDelete.removeAt(0);
        destroyWorld(world);
    }
}

void WorldManager::deletePendingWorldsWhenIdle() {
    // With nested passes only the outermost one gets here at depth 0; an inner pass ends at depth
    // 1 or more and leaves the queue alone.
    if (!WorldDeletionGuard::depth())
        deletePendingWorlds();
}

bool WorldManager::isWorldPendingDeletion(const World* world) const {
    return world && m_worldsToDelete.find(const_cast<World*>(world)) >= 0;
}

// The groups refer to objects of the world, so anything left in them would be updated or drawn
// after the world was deleted.
void WorldManager::dropFromFrameLists(const World* world) {
    for (u32 i = 0; i < 2; ++i) {
        m_updateGroups[i].dropObjectsOfWorld(world);
        m_update2DGroups[i].dropObjectsOfWorld(world);
        m_drawGroups[i].dropObjectsOfWorld(world);
    }
}

void WorldManager::switchToWorld(ObjectRef ref) {
    // Switching to the current world does nothing at all: no broadcast, no reactivation, no world
    // file settings.
    if (ref == m_currentWorld)
        return;
    // Listeners get the target both times, first with 0 while the old world is still current,
    // later with 1. A reference that does not resolve gives null and leaves no world active in its
    // place.
    broadcastSwitch(resolveWorld(ref), 0);

    if (World* left = resolveWorld(m_currentWorld)) {
        if (isStaticWorld(left)) {
            // Static worlds outlive every switch; an always-active one keeps
            // running.
            if (!left->isAlwaysActive())
                left->setActive(0);
        } else {
            // With m_deleteWorldOnSwitch off, the left world stays listed but inactive and can be
            // switched to again. With it on, the deletion is immediate or queued, depending on the
            // guard.
            left->setActive(0);
            if (m_deleteWorldOnSwitch)
                deleteWorld(left);
        }
    }

    m_currentWorld = ref;
    World* target = resolveWorld(ref);
    // For example, a switch from A to B during a frame pass queues A; a switch back to A before
    // the pass ends takes it out of the queue and lists it again. Without this the pass would
    // delete the current world.
    if (target && isWorldPendingDeletion(target)) {
        // Left earlier in this frame and not deleted yet: it stays.
        m_worldsToDelete.removeAt(u32(m_worldsToDelete.find(target)));
        addWorldToList(target);
    }
    if (target) {
        target->setActive(1);
        target->applyWorldFileSettings();
    }
    broadcastSwitch(target, 1);
}

// --- static worlds ----------------------------------------------------------------

void WorldManager::initStaticWorlds() {
    if (m_staticWorldsCreated)
        return;
    // Both static worlds ignore cells. The global one is always active, so it keeps running across
    // switches; the sleep one is not.
    m_globalWorld = newStaticWorld(String("GlobalWorld"), 1, 1);
    if (World* global = resolveWorld(m_globalWorld))
        global->setAlwaysActive(1);
    m_sleepWorld = newStaticWorld(String("SleepWorld"), 0, 1);
    if (World* sleep = resolveWorld(m_sleepWorld))
        sleep->setAlwaysActive(0);
    m_staticWorldsCreated = 1;
}

ObjectRef WorldManager::newStaticWorld(const String& name, int alwaysActive, int ignoreCells) {
    World* world = new (MemoryId::mId_Scene) World();
    if (!world)
        return ObjectRef();
    // Built directly and not through the scene manager, so the scene is not in that manager's list
    // and destroyStaticWorldContent has to delete it.
    Scene* scene = new (MemoryId::mId_Scene) Scene();
    if (!scene) {
        // The world is not listed yet, so deleting it here leaves no entry behind.
        delete world;
        return ObjectRef();
    }
    scene->setPath(Path(name));
    String lower(name);
    // The unique name is in lower case, as for scenes made by the scene manager: "GlobalWorld"
    // becomes "globalworld".
    lower.toLower();
    scene->setUniqueName(lower);
    world->setIgnoreCells(ignoreCells);
    world->addScene(scene);
    world->setAlwaysActive(alwaysActive);
    addWorldToList(world);
    return world->getRef();
}

void WorldManager::destroyStaticWorldContent(World* world) {
    Scene* root = world->getRootScene();
    if (!root)
        return;
    SceneManager* sm = SceneManager::instance();
    // A scene that was registered in the meantime must leave the scene manager's list as well, and
    // unloadScene both unlists and deletes it. Deleting it directly would leave a stale entry
    // there.
    if (sm && sm->isSceneRegistered(root)) {
        sm->unloadScene(root);
        return;
    }
    root->destroy();
    delete root;
}

void WorldManager::forgetStaticWorld(const World* world) {
    if (world->getRef() == m_globalWorld)
        m_globalWorld = ObjectRef();
    if (world->getRef() == m_sleepWorld)
        m_sleepWorld = ObjectRef();
}

// Unlike deleteWorld this deletes at once, whatever the guard depth, and tells no world listener.
// It must not be called from code of that world's own objects.
int WorldManager::deleteStaticWorld(ObjectRef ref) {
    World* world = resolveWorld(ref);
    if (!world)
        return 0;
    // deleteWorld may already have queued this world. The entry has to go, or deletePendingWorlds
    // would later destroy it a second time.
    if (isWorldPendingDeletion(world))
        m_worldsToDelete.removeAt(u32(m_worldsToDelete.find(world)));
    world->setActive(0);
    dropFromFrameLists(world);
    destroyStaticWorldContent(world);
    forgetStaticWorld(world);
    removeWorldFromList(world);
    delete world;
    return 1;
}

void WorldManager::destroyStaticWorlds() {
    deleteStaticWorld(m_globalWorld);
    deleteStaticWorld(m_sleepWorld);
    m_globalWorld = ObjectRef();
    m_sleepWorld = ObjectRef();
    m_staticWorldsCreated = 0;
}

bool WorldManager::isStaticWorld(const World* world) const {
    if (!world)
        return false;
    const ObjectRef ref = world->getRef();
    // The isValid checks keep an empty reference from matching: once a static world is forgotten,
    // its cleared reference stands for no world.
    return (m_globalWorld.isValid() && ref == m_globalWorld) || (m_sleepWorld.isValid() && ref == m_sleepWorld);
}

void WorldManager::addWorldToList(World* world) {
    // A world listed twice would be left behind, deleted, in the list.
    if (!world || m_worlds.find(world, &m_worldHint) >= 0)
        return;
    m_worlds.push_back(world);
}

int WorldManager::removeWorldFromList(World* world) {
    const i32 i = m_worlds.find(world, &m_worldHint);
    if (i < 0)
        return 0;
    // The last entry fills the gap: A, B, C, D without B becomes A, D, C. List order is therefore
    // not creation order, and lookups that take the first match can be affected.
    m_worlds.removeAtUnordered(u32(i));
    return 1;
}

// --- the frame ----------------------------------------------------------------------

void WorldManager::startFrame() {
    // Worlds left since the last frame work (from an event, say) go first.
    deletePendingWorldsWhenIdle();
    // Opened after the leftover worlds are deleted; from here to the return, deletions are queued,
    // also when the loading screen ends the function early.
    FramePass pass(this);
    for (u32 i = 0; i < View::m_views.size(); ++i) {
        View* view = View::m_views[i];
        if (view && view->isActive())
            if (Camera* camera = view->getCamera())
                camera->startFrame();
    }

    // The count is fixed so that worlds added during the loops wait for the next frame; the second
    // bound covers removals. With 3 worlds at the start and one removed on the way, the loop ends
    // at index 2.
    const u32 n = m_worlds.size();
    for (u32 i = 0; i < n && i < m_worlds.size(); ++i) {
        World* world = m_worlds[i];
        // Done for inactive worlds too, and for all worlds before the first one streams its cells.
        world->swapActiveObjectsList();
        world->flushPending();
    }

    // While the loading screen is up no world streams its cells or fills
    // the update groups.
    if (LoadingScreenState::isUp())
        return;
    for (u32 i = 0; i < n && i < m_worlds.size(); ++i)
        if (m_worlds[i]->isActive())
            m_worlds[i]->startFrame();
}

void WorldManager::updateSceneGraph(f32 dt) {
    FramePass pass(this);
    // One count serves all three listener rounds, so a listener appended during this update is
    // normally first called in the next one.
    const u32 n = m_listeners.size();

    for (u32 i = 0; i < n && i < m_listeners.size(); ++i)
        m_listeners[i]->onStartUpdateProcess(dt);

    // Frames run without a physics world in tests that build only some
    // managers.
    if (PhysWorld* physics = PhysWorld::instance())
        physics->update(dt);

    // The size is read live here, so a world added by another world's update is still updated in
    // this frame.
    for (u32 i = 0; i < m_worlds.size(); ++i) {
        World* world = m_worlds[i];
        if (world->isActive() && world->getUpdateFlag())
            world->update(dt);
    }

    m_updateGroups[0].update(dt);
    m_updateGroups[1].update(dt);
    // Placed between update and postUpdate: objects moved by either group are registered in their
    // cells before any post-update runs.
    Pickable::registerAllModifiedInWorldCells();
    m_updateGroups[0].postUpdate();
    m_updateGroups[1].postUpdate();

    // Holds until both 2D groups are updated and cleared. It must return to 0, because the
    // streaming in the next startFrame fills the groups of the world pass.
    m_is2DPass = 1;
    for (u32 i = 0; i < m_worlds.size(); ++i)
        if (m_worlds[i]->isActive())
            m_worlds[i]->update2D(dt);
    m_update2DGroups[0].update(dt);
    m_update2DGroups[1].update(dt);
    // Nothing consumes post-update entries of the 2D groups: they must not
    // pile up from frame to frame.
    m_update2DGroups[0].clear();
    m_update2DGroups[1].clear();
    m_is2DPass = 0;

    Frise::UpdateAllAnimations(dt);
    // Generators given back to the pool go on the third flush.
    ZOK_ParticleGenerator::FlushGenerators();
    if (ActorsManager* actors = ActorsManager::instance())
        actors->update(dt);
    EngineFrameServices::get()->stimsManagerUpdate(dt);
    // Frames run without the menus in tests that build only some managers.
    if (UIMenuManager* menus = UIMenuManager::instance())
        menus->update();

    for (u32 i = 0; i < n && i < m_listeners.size(); ++i)
        m_listeners[i]->onUpdateProcess(dt);
    // A separate loop, so every onUpdateProcess call is over before the first listener is told of
    // the end.
    for (u32 i = 0; i < n && i < m_listeners.size(); ++i)
        m_listeners[i]->onEndUpdateProcess(dt);
}

void WorldManager::draw() {
    FramePass pass(this);
    // All worlds fill the draw lists before anything is drawn, since the groups and the frame
    // lights are shared between worlds.
    for (u32 i = 0; i < m_worlds.size(); ++i) {
        World* world = m_worlds[i];
        if (world->isActive() && world->getDrawFlag())
            world->fillDrawList();
    }

    EngineFrameServices& services = *EngineFrameServices::get();
    // Each collected light is applied to each waiting generator: 3 lights and 2 generators make 6
    // calls. This has to precede the group draws, and the lights are kept until those are done
    // because they need them too.
    for (u32 g = 0; g < m_generatorsToLight.size(); ++g)
        for (u32 l = 0; l < m_frameLights.size(); ++l)
            services.lightProcessLight(m_frameLights[l], nullptr, m_generatorsToLight[g]);
    m_generatorsToLight.clear();

    m_drawGroups[0].draw(m_frameLights);
    m_drawGroups[1].draw(m_frameLights);
    m_frameLights.clear();

    for (u32 i = 0; i < m_worlds.size(); ++i) {
        World* world = m_worlds[i];
        // Depends on the update flag, not the draw flag: a world with drawing switched off still
        // gets postDraw.
        if (world->isActive() && world->getUpdateFlag())
            world->postDraw();
    }
    // A loop of its own, so the 2D drawing of the first world starts only after the postDraw of
    // the last.
    for (u32 i = 0; i < m_worlds.size(); ++i) {
        World* world = m_worlds[i];
        if (world->isActive() && world->getDrawFlag())
            world->draw2D();
    }
}

void WorldManager::flushPending() {
    for (u32 i = 0; i < m_worlds.size(); ++i)
        if (m_worlds[i])
            m_worlds[i]->flushPending();
}

void WorldManager::onStartDrawProcess() {
    // A world that a listener deletes here is queued and goes when this function returns, unless
    // an outer guard is still held.
    FramePass pass(this);
    const u32 n = m_listeners.size();
    for (u32 i = 0; i < n && i < m_listeners.size(); ++i)
        m_listeners[i]->onStartDrawProcess();
}

void WorldManager::onEndDrawProcess() {
    FramePass pass(this);
    const u32 n = m_listeners.size();
    for (u32 i = 0; i < n && i < m_listeners.size(); ++i)
        m_listeners[i]->onEndDrawProcess();
}

void WorldManager::broadcastSwitch(World* world, int after) {
    const u32 n = m_listeners.size();
    for (u32 i = 0; i < n && i < m_listeners.size(); ++i)
        m_listeners[i]->onSwitchToWorld(world, after);
}

void WorldManager::broadcastDelete(World* world) {
    const u32 n = m_listeners.size();
    for (u32 i = 0; i < n && i < m_listeners.size(); ++i)
        m_listeners[i]->onDeleteWorld(world);
}

// --- listeners ------------------------------------------------------------------------

void WorldManager::addListener(Interface_WorldEventsListener* listener) {
    WorldManager* m = instance();
    // Without a manager the listener is dropped silently, so register only after create(). A
    // listener already present is not added again, so one removal is enough.
    if (!m || !listener)
        return;
    csAutoLock lock(&m->m_listenersLock);
    if (m->m_listeners.find(listener, &m->m_listenerHint) < 0)
        m->m_listeners.push_back(listener);
}

// Answers 1 even when the listener was not listed; 0 means only that there is no manager. A
// listener may thus call this after the manager is gone.
int WorldManager::removeListener(Interface_WorldEventsListener* listener) {
    WorldManager* m = instance();
    if (!m)
        return 0;
    csAutoLock lock(&m->m_listenersLock);
    const i32 i = m->m_listeners.find(listener, &m->m_listenerHint);
    if (i >= 0)
        m->m_listeners.removeAtUnordered(u32(i));
    return 1;
}

// --- lookups ------------------------------------------------------------------------------

BaseObject* WorldManager::getObject(const Scene* scene, const ObjectId& id) {
    // A given scene limits the search to that scene: a miss is answered as it is and does not fall
    // back to the worlds. With a null scene, the first match in list order wins.
    if (scene)
        return scene->getObject(id);
    const WorldManager* m = instance();
    if (!m)
        return nullptr;
    for (u32 i = 0; i < m->m_worlds.size(); ++i)
        if (World* world = m->m_worlds[i])
            if (BaseObject* o = world->getObject(id))
                return o;
    return nullptr;
}

Actor* WorldManager::getActor(const Scene* scene, const ObjectId& id) {
    BaseObject* o = getObject(scene, id);
    return o && o->IsClassCRC(Actor::GetClassCRCStatic()) ? static_cast<Actor*>(o) : nullptr;
}

WorldFile* WorldManager::loadWorldFile(const Path& path) const { return WorldFile::createFromPath(path); }

void WorldManager::setDefaultWorldFile(WorldFile* file) {
    // Both pointers must change together, because the frame lists hold their own copy. The
    // previous file is not deleted here, so its owner has to deal with it.
    m_defaultWorldFile = file;
    m_frameLists.m_defaultWorldFile = file;
}

// --- scene events ---------------------------------------------------------------------------

void WorldManager::onSceneAsyncLoadFinished(const Scene* scene) {
    // A scene without a world did not come from loadWorld's asynchronous path, which sets the
    // world reference, so there is nothing to complete.
    World* world = scene ? scene->getWorld() : nullptr;
    if (!world)
        return;
    if (!world->usesCells())
        const_cast<Scene*>(scene)->disconnectFromCells();
    // Ends the wait that loadWorld began before it queued the load.
    world->setLoading(0);
    // Writes back the value the world already has; the call is made for its effect now that the
    // root scene is there, like the setActive call below.
    world->setAlwaysActive(world->isAlwaysActive());
    // A world made active while it loaded could not pass that on to a root
    // scene it did not have yet.
    if (world->isActive())
        world->setActive(1);
}

} // namespace ZOK
