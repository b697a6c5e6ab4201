/*
 * Keeps a level's scene list and passes state changes and much of the frame work on to the root
 * scene, the first entry of that list. While the level loads, update, update2D, fillDrawList and
 * postDraw do nothing, whereas the list swap, flushPending and draw2D still run. Prefetching
 * registers the pickables in cells, turns each target into a view rectangle and loads what the
 * covered cells hold; its views stay listed for the readiness test and the per-frame cell query
 * until stopPrefetch deletes them. The material look-ups use no world and register their use with
 * one shared handler.
 */
#include "engine/world/World.h"

#include "core/Assert.h"
#include "core/container/FixedArray.h"
#include "engine/actors/Actor.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/View.h"
#include "engine/clock/LoadingScreenState.h"
#include "engine/display/AFTERFXManager.h"
#include "engine/frieze/Frise.h"
#include "engine/materials/GameMaterialSource.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/object/Pickable.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/FriezeConnectionResult.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/scene/SubSceneActor.h"
#include "engine/templates/TemplateClientHandler.h"
#include "engine/templates/TemplateDatabase.h"
#include "engine/world/Cell.h"
#include "engine/world/ObjectGroup.h"
#include "engine/world/WorldFile.h"
#include "engine/world/WorldGameServices.h"

namespace ZOK {

static_assert(World::GetClassCRCStatic() == 0xC5218963u, "class CRC of World");

namespace {

// The world layer's own frame lists, used until the world manager installs
// its own.
ObjectGroup s_ownUpdateGroups[2];
ObjectGroup s_ownUpdate2DGroups[2];
ObjectGroup s_ownDrawGroups[2];
SafeArray<LightComponent*> s_ownFrameLights;
// The default world file is null here, so until other lists are installed, applyWorldFileSettings
// does nothing for a world without a file of its own.
const WorldFrameLists s_ownFrameLists = {s_ownUpdateGroups, s_ownUpdate2DGroups, s_ownDrawGroups, &s_ownFrameLights,
                                         nullptr};
const WorldFrameLists* s_frameLists = &s_ownFrameLists;

// Every frieze of the world's scenes, gathered for the connection check;
// room for 1024 is taken once.
SafeArray<Pickable*, 1024, MemoryId::mId_SafeArray> s_friezeScratch;

constexpr f32 PrefetchDistance = 23.f;
constexpr f32 PrefetchFocale = 0.785398f;

// Live objects of a handle list as pickables (others are passed over).
} // namespace

const f32 World::m_fminCellXCoord = -2500.f;
const f32 World::m_fminCellYCoord = -2500.f;
const f32 World::m_fmaxCellXCoord = 2500.f;
const f32 World::m_fmaxCellYCoord = 2500.f;
u32 World::m_loadResourcesMask = 7;

// Null selects the own set, so s_frameLists is never null and getFrameLists can dereference it
// without a test.
void World::setFrameLists(const WorldFrameLists* lists) { s_frameLists = lists ? lists : &s_ownFrameLists; }

const WorldFrameLists& World::getFrameLists() { return *s_frameLists; }

World::World()
    : m_name(), m_active(0), m_alwaysActive(0), m_scenes(), m_drawFlag(1), m_updateFlag(1),
      m_afterFx(new (MemoryId::mId_GfxAdapter) AFTERFXManager()), m_friezeConnectionsDirty(0), m_loading(0),
      m_worldFile(nullptr), m_currentActiveList(0), m_prefetchTargets(), m_unloadEnabled(1), m_prefetchViews(),
      m_minDepth(1e30f), m_maxDepth(-1e30f), m_loadedAsync(0), m_pendingDeactivations() {
    m_objectType = eOther;
    for (u32 i = 0; i < ParticleGeneratorCount; ++i)
        m_particleGenerators[i] = nullptr;
    Vec2d size(20.f, 20.f);
    for (u32 layer = 0; layer < LayerCount; ++layer) {
        // Layer 0 has 250 cells of 20, exactly 5000 units. The others round up and reach past
        // that: 63 cells of 80 make 5040, 32 of 320 make 10240 and 21 of 1280 make 26880.
        const u32 n = layer == 0 ? 250u : 250u / (4u * layer) + 1u;
        m_gridWidth[layer] = n;
        m_gridHeight[layer] = n;
        // The bounds start inverted, so the first box given to cellHasObjects replaces both ends.
        m_occupiedMin[layer] = Vec2d(1e19f, 1e19f);
        m_occupiedMax[layer] = Vec2d(-1e19f, -1e19f);
        m_cellSize[layer] = size;
        size = size * 4.f;
        m_gridIndex[layer] = nullptr;
    }
    ZOK_ASSERT_MSG(SceneManager::instance(), "the record makes the scene manager before any world");
    // Through this registration onDeleteScene takes a scene that goes away out of m_scenes, which
    // holds plain pointers.
    if (SceneManager* sm = SceneManager::instance())
        sm->addListener(this);
}

World::~World() {
    stopPrefetch();
    delete m_worldFile;
    m_worldFile = nullptr;
    ZOK_ASSERT_MSG(SceneManager::instance(), "the scene manager outlives the worlds");
    if (SceneManager* sm = SceneManager::instance())
        sm->removeListener(this);
    delete m_afterFx;
    m_afterFx = nullptr;
    freeGrid();
    // freeGrid releases only the index arrays; the cells survive it and have to be deleted one by
    // one.
    for (u32 layer = 0; layer < LayerCount; ++layer) {
        for (u32 i = 0; i < m_cells[layer].size(); ++i)
            delete m_cells[layer][i];
        m_cells[layer].setCapacity(0);
    }
}

// --- scenes and state ---------------------------------------------------------

void World::addScene(Scene* scene) {
    // A scene already listed (a sub-scene that includes itself) is not
    // walked again.
    if (!scene || m_scenes.find(scene) >= 0)
        return;
    scene->setWorldID(getRef());
    if (!m_scenes.push_back(scene))
        return;
    if (m_scenes.size() == 1)
        m_name = scene->getUniqueName();
    // The scene is already listed at this point, so a sub-scene chain that leads back to it ends
    // at the test above instead of recursing forever.
    const Scene::RefList& holders = scene->getSubSceneActors();
    for (u32 i = 0; i < holders.size(); ++i) {
        BaseObject* o = holders[i].getObject();
        if (!o || !o->IsClassCRC(SubSceneActor::GetClassCRCStatic()))
            continue;
        if (Scene* sub = static_cast<SubSceneActor*>(o)->getSubScene())
            addScene(sub);
    }
}

void World::onDeleteScene(const Scene* scene) {
    for (u32 i = 0; i < m_scenes.size(); ++i)
        if (m_scenes[i] == scene) {
            m_scenes.removeAtUnordered(i);
            return;
        }
}

void World::setActive(int active) {
    // During loading only the flag is recorded; startFrame reads it before it fills the update
    // groups.
    if (!m_loading)
        if (Scene* root = getRootScene())
            root->setActive(active);
    m_active = active;
}

void World::setAlwaysActive(int on) {
    Scene* root = m_loading ? nullptr : getRootScene();
    if (root)
        root->setIsAlwaysActive(on);
    m_alwaysActive = on;
    // Switching the flag off leaves the activity as it is; only switching it on changes both.
    if (on) {
        if (root)
            root->setActive(on);
        m_active = on;
    }
}

void World::activeAll() {
    for (u32 i = 0; i < m_scenes.size(); ++i)
        m_scenes[i]->activeAll(0);
}

void World::forceLoadResourcesAndDisableUnload() {
    // From here on unloadOutOfRangeResources returns at once, so what the scenes load next stays
    // loaded when its cells go out of range.
    m_unloadEnabled = 0;
    for (u32 i = 0; i < m_scenes.size(); ++i)
        m_scenes[i]->forceLoadResourcesAndDisableUnload();
}

BaseObject* World::getObject(const ObjectId& id) const {
    for (u32 i = 0; i < m_scenes.size(); ++i)
        if (m_scenes[i])
            if (BaseObject* o = m_scenes[i]->getObject(id))
                return o;
    return nullptr;
}

void World::applyWorldFileSettings() {
    if (m_worldFile)
        m_worldFile->applySettings();
    else if (WorldFile* fallback = getFrameLists().m_defaultWorldFile)
        fallback->applySettings();
}

void World::setWorldFile(WorldFile* file) {
    // Passing the current file again must not delete it, or m_worldFile would point to freed
    // memory.
    if (file == m_worldFile)
        return;
    delete m_worldFile;
    m_worldFile = file;
}

void World::setParticleGenerator(u32 i, WorldParticleGenerator* generator) {
    // An index of 16 or more is ignored, and a null generator empties the slot.
    if (i < ParticleGeneratorCount)
        m_particleGenerators[i] = generator;
}

void World::setAfterFx(WorldAfterFx* fx) {
    // Same guard as in setWorldFile. Null is a valid argument and leaves the world without
    // after-effects, which postDraw tests for.
    if (fx == m_afterFx)
        return;
    delete m_afterFx;
    m_afterFx = fx;
}

bool World::isPhysicalReady() {
    if (m_loading)
        return false;
    for (u32 i = 0; i < m_prefetchViews.size(); ++i)
        if (!isPhysicalReady(m_prefetchViews[i]->getTargetAABB()))
            return false;
    // A world without scenes counts as ready once its prefetch areas are.
    Scene* root = getRootScene();
    return root ? root->isPhysicalReady() : true;
}

// Projects nothing: it takes the rectangle stored in the view, so a camera move made after the
// last projection is not seen.
bool World::isPhysicalReady(const View& view) { return isPhysicalReady(view.getLastRect()); }

// --- frame work -------------------------------------------------------------

void World::swapActiveObjectsList() {
    // The index goes 0, 1, 0 and so on. The list that stops being current keeps the last frame's
    // objects, which desactivateOutOfRangeObjects compares with the new frame, so the swap belongs
    // before startFrame.
    m_currentActiveList = 1 - m_currentActiveList;
    m_activeObjects[m_currentActiveList].clear();
    for (u32 i = 0; i < m_scenes.size(); ++i)
        m_scenes[i]->getActiveObjects().clear();
}

void World::flushPending() {
    if (Scene* root = getRootScene())
        root->flushPending(1);
}

void World::update(f32 dt) {
    if (!m_updateFlag || m_loading)
        return;
    for (u32 i = 0; i < ParticleGeneratorCount; ++i)
        if (m_particleGenerators[i])
            m_particleGenerators[i]->update(dt, 1);
    updateFriezeConnections();
}

void World::update2D(f32) {
    if (m_loading)
        return;
    if (Scene* root = getRootScene())
        root->fill2DUpdateList(getFrameLists().m_update2DGroups);
}

void World::fillDrawList() {
    if (!m_drawFlag || m_loading)
        return;
    if (Scene* root = getRootScene())
        root->fillDrawList();
}

void World::postDraw() {
    if (!m_drawFlag || m_loading)
        return;
    for (u32 i = 0; i < ParticleGeneratorCount; ++i)
        if (m_particleGenerators[i])
            m_particleGenerators[i]->render();
    if (m_afterFx && !LoadingScreenState::isUp())
        m_afterFx->addFxPrimitive();
}

void World::draw2D() {
    for (u32 i = 0; i < m_scenes.size(); ++i)
        m_scenes[i]->draw2D();
}

void World::updateFriezeConnections() {
    if (!m_friezeConnectionsDirty)
        return;
    // Cleared before the work, so a request that arrives while the results are applied survives
    // and causes another rebuild at the next update.
    m_friezeConnectionsDirty = 0;
    Scene* root = getRootScene();
    if (!root)
        return;
    Vector<FriezeConnectionResult>& results = root->getFriezeConnections();
    results.reserve(200);
    results.clear();
    s_friezeScratch.clear();
    for (u32 i = 0; i < m_scenes.size(); ++i) {
        const Scene::FriseList& friezes = m_scenes[i]->getFriezes();
        for (u32 k = 0; k < friezes.size(); ++k)
            s_friezeScratch.push_back(friezes[k]);
    }
    // All pairs are checked before the first result is applied, so applying one cannot influence
    // the check of another.
    Frise::checkConnections(s_friezeScratch, results);
    for (const FriezeConnectionResult& r : results)
        r.applyResult();
    results.clear();
    // The scratch list is static and holds plain pointers; emptying it keeps none to a frieze that
    // may be gone by the next rebuild.
    s_friezeScratch.clear();
}

// --- prefetch ---------------------------------------------------------------

void World::prefetchResource() {
    // A repeated prefetch replaces the earlier views instead of adding to them.
    stopPrefetch();
    m_activeObjects[0].clear();
    m_activeObjects[1].clear();
    // Static to keep its storage between calls, hence the clearing of each layer before use.
    static CellIndexList s_cells[LayerCount];
    for (u32 layer = 0; layer < LayerCount; ++layer) {
        s_cells[layer].clear();
        clearCellsEnable(layer);
    }
    // Registration comes before the queries because it creates the cells, and getCellsFromBox
    // returns only cells that exist and hold objects.
    for (u32 i = 0; i < m_scenes.size(); ++i) {
        const Scene::PickableList& pickables = m_scenes[i]->getPickables();
        for (u32 k = 0; k < pickables.size(); ++k)
            pickables[k]->registerInWorldCells();
    }

    // The cells a camera at the prefetch distance would see around a place,
    // and a prefetch view over them.
    auto addArea = [&](const Vec2d& centre, const char* viewName) {
        AABB box;
        if (CameraControllerManager::instance())
            CameraControllerManager::instance()->predictViewAABB(box, centre, PrefetchDistance, PrefetchFocale);
        else
            CameraControllerManager::predictViewAABB(box, centre, PrefetchDistance, PrefetchFocale, 1.f);
        // AnyFrame skips both the span limit and the enabling pass, so the box is covered in full
        // however large it is.
        for (u32 layer = 0; layer < LayerCount; ++layer)
            getCellsFromBox(layer, box.m_min, box.m_max, s_cells[layer], AnyFrame, 0, 1);
        if (View* view = View::createView(viewName, 0, 1)) {
            view->setTargetAABB(box);
            // A view that could not be listed is deleted here, since stopPrefetch would never find
            // it.
            if (!m_prefetchViews.push_back(view))
                View::deleteView(view);
        }
    };

    if (!m_prefetchTargets.empty()) {
        for (const ObjectPath& path : m_prefetchTargets)
            if (Pickable* target = SceneObjectPathUtils::getObjectFromAbsolutePath(path))
                addArea(target->get2DPos(), "Prefetch");
    } else {
        Actor* checkpoint = WorldGameServices::get().getCheckpointFromIndex(getRef(), 0, 1);
        // With neither a target nor a checkpoint no resources are loaded, although the pickables
        // stay registered in their cells.
        if (!checkpoint)
            return;
        addArea(checkpoint->get2DPos(), "Default prefetch to first checkpoint");
    }

    // The references are copied out first, so a load that changes the content of a cell cannot
    // disturb the walk over the cells.
    BaseObjectList gathered;
    for (u32 layer = 0; layer < LayerCount; ++layer)
        for (u32 i = 0; i < s_cells[layer].size(); ++i) {
            const Cell* cell = m_cells[layer][s_cells[layer][i]];
            for (u32 k = 0; k < cell->getObjectCount(); ++k)
                gathered.addObject(cell->getObjects()[k]);
        }
    ZOK_ASSERT_MSG(IdServer::instance(), "the record makes the id server");
    if (IdServer* ids = IdServer::instance()) {
        SafeArray<BaseObject*> objects;
        ids->getObjectListNoNullV2(gathered, &objects);
        for (u32 i = 0; i < objects.size(); ++i)
            if (Pickable* p = DynamicCast<Pickable>(objects[i]))
                p->loadResources();
    }
    if (LoadingScreenState::isUp()) {
        ZOK_ASSERT_MSG(ResourceManager::instance(),
                       "the loading screen is up only after start-up made the resource manager");
        if (ResourceManager* rm = ResourceManager::instance())
            rm->flushResourcesForDestroy();
    }
}

void World::stopPrefetch() {
    for (u32 i = 0; i < m_prefetchViews.size(); ++i)
        View::deleteView(m_prefetchViews[i]);
    m_prefetchViews.clear();
}

// --- game materials ---

TemplateClientHandler& World::getMaterialClients() {
    // Built at the first call and then shared, so it does not depend on the order in which static
    // objects are constructed.
    static TemplateClientHandler s_materialClients;
    return s_materialClients;
}

const GameMaterial_Template* World::getGameMaterial(const Path& path) {
    TemplateDatabase* db = TemplateDatabase::instance();
    if (!db || !db->hasTemplate(path))
        return nullptr;
    TemplateClientHandler& clients = getMaterialClients();
    clients.addUsedTemplate(path.getStringID());
    return db->getTemplate<GameMaterial_Template>(&clients, path, false);
}

namespace {

// The materials this thread asked for last, each kept while the template
// database's contents stay the same (TemplateDatabase::getChanges): a mover
// asks for the material of the edge it stands on several times a frame, and
// the database's look-up takes its lock.
struct MaterialMemo {
    StringID m_id;
    u32 m_changes = 0;
    // Tells an unused slot from one that really holds the default id with a change count of 0.
    bool m_valid = false;
    const GameMaterial_Template* m_material = nullptr;
};
thread_local MaterialMemo t_materialMemos[4];

} // namespace

const GameMaterial_Template* World::getGameMaterial(const StringID& id) {
    // Read before the look-up: if the database changes in between, the memo carries the older
    // count and misses next time instead of returning a stale pointer.
    const u32 changes = TemplateDatabase::getChanges();
    TemplateDatabase* db = TemplateDatabase::instance();
    if (!db)
        return nullptr;
    TemplateClientHandler& clients = getMaterialClients();
    // Done on a memo hit as well, so the use is registered whichever way the material is found.
    clients.addUsedTemplate(id);
    // The low two bits of the id pick the slot: ids 5 and 9 both land in slot 1 and displace each
    // other. The slots belong to one thread and need no lock.
    MaterialMemo& memo = t_materialMemos[id.getId() & 3u];
    if (memo.m_valid && memo.m_changes == changes && memo.m_id == id)
        return memo.m_material;
    const GameMaterial_Template* material = db->getTemplate<GameMaterial_Template>(&clients, id);
    memo.m_id = id;
    memo.m_changes = changes;
    memo.m_valid = true;
    // A null result is remembered too, so an id without a loaded material costs one look-up per
    // database change.
    memo.m_material = material;
    return material;
}

const GameMaterial_Template* World::addGameMaterialFromFile(const Path& path, ResourceGroup* group) {
    const GameMaterial_Template* material = getGameMaterial(path);
    // The game interface is asked only when the database gave nothing; if both fail, the group is
    // left alone.
    if (!material)
        if (GameMaterialSource* source = GameMaterialSource::current())
            material = source->allocateGameMaterial(path, false);
    if (material && group)
        group->addResource(material->getResourceGroup().getResource(), 1, 1);
    return material;
}

} // namespace ZOK
