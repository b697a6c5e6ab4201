/*
 * Carries a frieze through its life: its record, its configuration, its placement, and its physics
 * and region registration. Moving or editing a static frieze mostly just raises
 * Flag_RecomputePending, and the rebuild follows from update, registerPhysic or
 * forceRecomputeData. A moving frieze keeps what was built and has one matrix applied to its
 * meshes, collisions and boxes on each update. Loading sets the configuration first, then the
 * placement, then builds, and ends in updatePhysicalReady, which registers the physics. The
 * meshes, the full data and the visual polyline may be absent at any of these points, so the
 * methods test for them.
 */
#include "engine/frieze/Frise.h"

#include <cmath>
#include <cstring>

#include "core/Assert.h"
#include "core/TemplateSingleton.h"
#include "core/archive/ArchiveMemory.h"
#include "core/file/File.h"
#include "core/file/FileServer.h"
#include "core/file/ReadWholeFile.h"
#include "core/id/IdServer.h"
#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/thread/ThreadSettings.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/CookedReadReport.h"
#include "engine/adapters/FileManager.h"
#include "engine/events/FluidEvents.h"
#include "engine/events/FriezeEvents.h"
#include "engine/frieze/DataFluid.h"
#include "engine/frieze/FriezeFullData.h"
#include "engine/frieze/FriezeMeshAnimData.h"
#include "engine/frieze/FriezeMeshStaticData.h"
#include "engine/frieze/FriezePlugin.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/frieze/MeshOverlayData.h"
#include "engine/physics/PolyLine.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/world/RegionServices.h"

namespace ZOK {

static_assert(Frise::GetClassCRCStatic() == 0x99BA2AA8u, "class CRC of Frise");

namespace {

// The values a describing serializer is told for the corner mode, in order.
const CSerializerObject::EnumValue s_cornerModes[] = {
    {4, nullptr}, {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {5, nullptr},
};

} // namespace

// The recompute flag starts set, so the first update or registerPhysic builds the frieze. The
// phase offset is drawn from the shared seeder and scaled by 2 pi, but it is part of the record,
// so reading one replaces the drawn value.
Frise::Frise()
    : m_alpha(1.f), m_animFlags(0), m_resourceGroup(), m_pointsList(), m_anchorMode(Anchor_Center), m_anchorPos(),
      m_configPath(), m_pipeMode(0), m_colorFactor(1.f, 1.f, 1.f, 1.f), m_colorFog(1.f, 1.f, 1.f, 0.f),
      m_storedValue(0), m_useInternalTarget(0), m_uvXStart(0.f), m_uvYStart(0.f), m_isFlipped(false), m_uvYFlip(false),
      m_uvYSize(1.f), m_fillOffset(), m_animPhaseOffset(MTH_2PI * Seeder::getSharedSeeder().GetFloat()),
      m_isDynamicRequested(0), m_atlasIndex(0), m_thickness(1.f), m_cornerMode(4), m_config(), m_regionRegistered(0),
      m_time(0.f), m_animPhase(0.f), m_lightFactor(1.f, 1.f, 1.f, 1.f), m_hasFilling(0), m_meshFluidData(nullptr),
      m_meshOverlayData(nullptr), m_meshAnimData(nullptr), m_meshStaticData(nullptr), m_fullData(nullptr),
      m_visualPolyline(), m_isDynamic(0), m_flags(Flag_RecomputePending), m_binding(), m_collisionsInGlobalSpace(0),
      m_plugin(nullptr), m_eventListeners(), m_controllers(), m_lightRefreshCountdown(0), m_loopOpened(0),
      m_secondAABB(), m_cellFlags(0), m_lights(), m_lastDrawnFrame(InvalidFrame) {
    m_objectType = eFrise;
    setFlag(Flag_PhysicalReady, false);
    m_binding.setOwner(this);
    // The frieze's own group holds its configuration; without a resource
    // manager (tests of the record alone) there is none.
    if (ResourceManager* manager = ResourceManager::instance())
        m_resourceGroup = manager->newResourceIDFromFile(Resource::ResourceType_ResourceGroup, Path());
}

// Gives back the group the constructor asked for and deletes the plug-in, which the frieze owns.
Frise::~Frise() {
    unloadResources();
    if (m_resourceGroup.isValid()) {
        ZOK_ASSERT_MSG(ResourceManager::instance(), "the resource manager that made the group outlives the friezes");
        if (ResourceManager* manager = ResourceManager::instance())
            manager->removeUserToResourceLogicalData(m_resourceGroup);
    }
    clearComputedData();
    delete m_plugin;
    m_plugin = nullptr;
}

// --- record ----------------------------------------------------------------

void Frise::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // When the group does not open, the frieze keeps the values it has.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

// Reading and writing run through the same calls, and the fields carry no names, so in binary data
// the order of the calls is the format. A field moved, added or removed here changes how existing
// data reads; clone depends on the two directions matching as well.
void Frise::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Pickable::SerializeImpl(serializer, flags);
    const u32 f = u32(flags);

    // 1: the points.
    if (f & 0xF3u)
        PolyPointList::SerializePoints(serializer, m_pointsList.m_edges, flags);

    // 2: points of the old format, only while the list is still empty (a
    // writer writes a count of 0 there). A data read expects the group for
    // every frieze without points, so a data write writes it too; otherwise
    // an empty frieze written as data could not be read back.
    bool legacyGroup = false;
    // The count is taken after the first list has been handled, so a read that already found
    // points there does not look for this second group.
    if ((f & (0x140u | ESerializeFlag_DataWrite)) && m_pointsList.getPosCount() == 0) {
        legacyGroup = true;
        PolyPointList::SerializePoints(serializer, m_pointsList.m_edges, flags);
    }
    // The fix-up is for a real read that succeeded and brought points: a failed read must not move
    // the frieze, and neither must a write, which passes through the same code.
    if (legacyGroup && (f & ESerializeFlag_DataRead) && serializer->isReading() &&
        !serializer->hasProperty(SerializerProperty_NoLoadFixups) && !serializer->hasFailed() &&
        m_pointsList.getPosCount()) {
        // Old data kept world points: the first point becomes the origin.
        m_initialPos = m_pointsList.getPosAt(0);
        m_pointsList.m_edges[0].m_pos = Vec2d();
        setPos(getWorldInitialPos());
        setWorldInitialRot(0.f);
    }

    // 3-7
    if (f & ESerializeFlag_Data) {
        serializer->SerializeEnum(nullptr, m_anchorMode);
        serializer->Serialize(nullptr, m_pointsList.m_loop);
        serializer->Serialize(nullptr, m_anchorPos);
        serializer->Serialize(nullptr, m_configPath);
        serializer->Serialize(nullptr, m_pipeMode);
    }

    // Describing serializers read the colours of the old format first, as
    // red, green, blue, alpha on a 0-255 scale. Binary data never has them.
    if ((f & ESerializeFlag_DataRead) && !serializer->hasProperty(SerializerProperty_Binary)) {
        Color* colors[2] = {&m_colorFactor, &m_colorFog};
        for (Color* c : colors) {
            // Each component starts from the current colour, so one the serializer leaves alone
            // comes back as it was: 1.0 goes in as 255 and returns as 255 / 255 = 1. The
            // present-day colours are serialized after these and replace them where the data has
            // both.
            f32 v[4] = {c->getRed() * 255.f, c->getGreen() * 255.f, c->getBlue() * 255.f, c->getAlpha() * 255.f};
            for (f32& x : v)
                serializer->Serialize(nullptr, x);
            if (serializer->isReading())
                *c = Color(v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f);
        }
    }

    // 8-22
    if (f & ESerializeFlag_DataOrEdit) {
        serializer->Serialize(nullptr, m_colorFactor);
        serializer->Serialize(nullptr, m_colorFog);
        serializer->Serialize(nullptr, m_storedValue);
        serializer->Serialize(nullptr, m_useInternalTarget);
        serializer->Serialize(nullptr, m_uvXStart);
        serializer->Serialize(nullptr, m_uvYStart);
        serializer->Serialize(nullptr, m_isFlipped);
        serializer->Serialize(nullptr, m_uvYFlip);
        serializer->Serialize(nullptr, m_uvYSize);
        serializer->Serialize(nullptr, m_fillOffset);
        serializer->Serialize(nullptr, m_animPhaseOffset);
        serializer->Serialize(nullptr, m_isDynamicRequested);
        serializer->Serialize(nullptr, m_atlasIndex);
        serializer->Serialize(nullptr, m_thickness);
        serializer->SerializeEnum(nullptr, m_cornerMode, s_cornerModes, 6);
    }
}

// --- loading ---------------------------------------------------------------

void Frise::preloadFileDependencies() {
    // A configuration the manager already knows needs no reading ahead. Otherwise setFriseConfig
    // does the whole work now, and on the main thread the later call from onLoaded finds it in the
    // group and returns early.
    ResourceManager* manager = ResourceManager::instance();
    ResourceID known;
    if (manager &&
        manager->getResourceIdFromFile(known, StringID(m_configPath.getStringID()), Resource::ResourceType_FriseConfig))
        return;
    setFriseConfig(m_configPath);
}

void Frise::postCheckPoint() {
    onLoaded(HotReload_Reload);
    // A rebuild still pending after the reload is dropped, so the frieze goes on with the meshes
    // and collisions it has.
    m_flags &= ~Flag_RecomputePending;
}

// The configuration comes first because the update type and the build depend on it. The placement
// returns to the initial one before the rebuild, since a static frieze's meshes are built with it.
// On a reload a static frieze keeps both its placement and its meshes.
void Frise::onLoaded(HotReloadType type) {
    m_flags &= ~Flag_CollisionDisabled;
    m_alpha = 1.f;
    // Left at none, getAnchorPos would take its default case and answer with the frieze's own
    // origin.
    if (m_anchorMode == Anchor_None)
        m_anchorMode = Anchor_Center;

    setFriseConfig(m_configPath);
    if (!isUpdateTypeOverridden()) {
        // Values other than the two update types are read as on-screen.
        if (const FriseConfig* config = getConfig())
            setUpdateType(config->m_updateType == UpdateType_CellEnabled ? UpdateType_CellEnabled : UpdateType_OnScreen,
                          0);
    }

    Pickable::onLoaded(type);

    if (type != HotReload_Reload || m_isDynamic) {
        setPos(getWorldInitialPos());
        setAngle(getWorldInitialRot());
    }
    if (type != HotReload_Reload)
        forceRecomputeData();
    // A moving frieze starts again from its placement: its meshes and
    // collisions lose whatever move its controller gave it (a checkpoint's
    // reload comes through here). Moving friezes exist only once the build
    // has made their full data.
    if (m_isDynamic && m_fullData) {
        GMatrix44 identity;
        identity.setIdentity();
        setDynamicTransform(identity);
        applyDynamicTransform();
    }

    applyColorFactors();
    updatePhysicalReady();
    if (m_meshFluidData)
        m_meshFluidData->resetAllLayerSettings();
}

namespace {

// Same cached id, then the same text.
bool samePath(const Path& a, const Path& b) {
    // The id tells different paths apart cheaply, but two texts may share a 32-bit id, so the text
    // has the last word.
    return a.getStringID() == b.getStringID() && a.getString8() == b.getString8();
}

// The configuration the manager knows under the path, counted once more for
// the caller (directly on the main thread, queued elsewhere); null when none.
FriseConfig* findKnownConfig(const Path& path, bool mainThread) {
    ResourceManager* manager = ResourceManager::instance();
    ResourceID id;
    if (!manager ||
        !manager->getResourceIdFromFile(id, StringID(path.getStringID()), Resource::ResourceType_FriseConfig))
        return nullptr;
    Resource* r = id.getResource();
    if (!r || !r->IsClassCRC(FriseConfig::GetClassCRCStatic()))
        return nullptr;
    // One whose read failed is still known until its release is processed:
    // it is read again (and fails again), never handed out empty.
    if (r->isLoadFailed())
        return nullptr;
    if (mainThread)
        r->addLogicalUser();
    else
        manager->queryAddUserToResourceLogicalData(id);
    return static_cast<FriseConfig*>(r);
}

// The configuration of the path: a known one, else read from its file.
FriseConfig* findOrLoadConfig(const Path& path, bool mainThread, bool& readFromFile) {
    // True only when this call read the file; setFriseConfig uses it to make the default
    // configuration static when it is first read, not each time a frieze falls back to it.
    readFromFile = false;
    if (FriseConfig* known = findKnownConfig(path, mainThread))
        return known;
    FriseConfig* read = Frise::loadFriezeConfig(path, 0);
    readFromFile = read != nullptr;
    return read;
}

} // namespace

// Looks for the configuration among the known ones, then in its file, then does the same for the
// default one. The frieze ends with m_config naming what was found, or invalid when even the
// default is missing, and with a plug-in that matches it.
void Frise::setFriseConfig(const Path& path) {
    const bool mainThread = ThreadSettings::isMainThread();
    ResourceManager* manager = ResourceManager::instance();
    ResourceGroup* group = getResourceGroup();

    // Already in use: nothing changes. Any other configuration leaves the group.
    if (group) {
        // This is a copy because removeResource below changes the group's own list while the loop
        // runs.
        const Vector<ResourceID> members = group->getResources();
        for (const ResourceID& id : members) {
            const Resource* r = id.getResource();
            if (!r || r->getType() != Resource::ResourceType_FriseConfig)
                continue;
            // Returning here also keeps the plug-in alive with whatever state it has; anything
            // past this loop makes a new one.
            if (samePath(r->getPath(), path))
                return;
            group->removeResource(id, 0);
        }
    }

    m_configPath = path;
    bool readFromFile = false;
    FriseConfig* config = findOrLoadConfig(path, mainThread, readFromFile);
    if (!config) {
        const Path fallback(FriseConfig::defaultFriseConfig);
        config = findOrLoadConfig(fallback, mainThread, readFromFile);
        if (config) {
            // Kept loaded for every frieze that falls back to it.
            if (readFromFile)
                config->setStatic(1);
            // With the fallback's path stored, the next setFriseConfig(m_configPath) matches the
            // group's member and stops early instead of trying the missing file again. The path is
            // also part of the record, so a later write or clone carries the fallback.
            m_configPath = fallback;
        }
    }

    if (config) {
        m_config = config->getID();
        if (getUserFriendly().isEmpty())
            generateNewUserFriendly(m_configPath.getString8());
        // Away from the main thread the group takes the configuration only when the manager works
        // through its queue. getConfig does not wait for that, since it goes through m_config, set
        // above.
        if (group) {
            if (mainThread)
                group->addResource(config, 0, 1);
            else if (manager)
                manager->queryAddResourceToGroup(m_resourceGroup, m_config);
        }
    } else {
        m_config.invalidate();
    }

    // The plug-in belongs to one configuration, so the old one goes even when no new configuration
    // was found. A name the registry does not know leaves m_plugin null, which is why update and
    // onEvent test it.
    delete m_plugin;
    m_plugin = nullptr;
    if (config && config->m_pluginName.isValid())
        m_plugin = FriezePluginRegistry::instance().create(config->m_pluginName, this);
}

// Reads the cooked file whole, closes it, then lets the configuration serialize itself from
// memory. Null means that a service is missing, that the file did not open or read, or that its
// data was bad; callers then try the default or go without.
FriseConfig* Frise::loadFriezeConfig(const Path& path, int) {
    const FileServer* server = TemplateSingleton<FileServer>::instance();
    FileManager* files = FileManager::instance();
    ResourceManager* manager = ResourceManager::instance();
    if (!server || !files || !manager)
        return nullptr;
    String text;
    path.getString(text);
    const String cooked = server->getCookedName(text, 1);
    // A configuration that does not read is named in the run's failure
    // record, also when the frieze falls back to the default one.
    const String8 name = path.getString8();
    File* file = files->openFile(cooked, 2);
    if (!file) {
        // An empty path fails without a report, as there is no name to file it under.
        if (name.getLen())
            reportCookedReadFailure(name, cooked, "the frieze configuration",
                                    ReadFailure{ReadFailureCause::CannotOpen, 0, 0});
        return nullptr;
    }

    // The whole file into a reading archive.
    ArchiveMemory archive;
    // The file is closed before the cause is looked at, so none of the returns below leaves it
    // open.
    const ReadFailureCause cause = readOpenFileToArchive(*file, archive);
    files->closeFile(file);
    if (cause != ReadFailureCause::None) {
        reportCookedReadFailure(name, cooked, "the frieze configuration", ReadFailure{cause, 0, 0});
        return nullptr;
    }

    ResourceID id;
    const bool known =
        manager->getResourceIdFromFile(id, StringID(path.getStringID()), Resource::ResourceType_FriseConfig);
    // Only an unknown path gets a new id. One that is still known after a failed read is read
    // again into the object it already has.
    if (!known)
        id = manager->newResourceIDFromFile(Resource::ResourceType_FriseConfig, path);
    Resource* r = id.getResource();
    if (!r || !r->IsClassCRC(FriseConfig::GetClassCRCStatic()))
        return nullptr;
    FriseConfig* config = static_cast<FriseConfig*>(r);
    config->startSerialization_load();
    config->serialize(archive);
    // Bytes after the configuration are not its own (a file of zeros reads
    // as an empty configuration otherwise).
    const u32 left = archive.hasFailed() ? 0 : archive.getBytesLeft();
    // Left-over bytes turn a read that seemed good into a failed one: a 120-byte file whose
    // configuration ends at byte 100 leaves 20. An archive that had already failed counts 0 left,
    // so it takes the other branch and is reported once, not twice.
    if (left) {
        reportBytesPastEnd(name, "the frieze configuration", left, archive.getCursor());
        archive.setFailed(ReadFailureCause::BadValue);
    } else if (archive.hasFailed()) {
        reportCookedReadFailure(name, cooked, "the frieze configuration", archive.getFailure());
    }
    if (archive.hasFailed()) {
        // Bad data reads as a file that cannot be opened: a configuration
        // made for it is given back. Until that release is processed the
        // manager still knows it: marked, it is not handed to the next
        // frieze that asks.
        config->setFlag(Resource::Flag_LoadFailed);
        if (!known)
            manager->removeUserToResourceLogicalData(id);
        return nullptr;
    }
    // Takes off the mark an earlier failed read may have left; with it on, findKnownConfig would
    // go on refusing this configuration.
    config->clearFlag(Resource::Flag_LoadFailed);
    config->setPhysicallyLoadedFlag(1);
    return config;
}

// The result is true even when there is no configuration. In that case the id and the flags in
// params stay as they came, so the logical flag is added only along with an id.
bool PrefetchFcg(const Path& path, PrefetchFactory::Params& params) {
    FriseConfig* config = findKnownConfig(path, ThreadSettings::isMainThread());
    if (!config)
        config = Frise::loadFriezeConfig(path, 0);
    if (config) {
        params.m_resourceID = config->getID();
        params.m_userFlags |= PrefetchFactory::UserFlag_Logical;
    }
    return true;
}

// A static frieze without a configuration can still be connected, since the build method is the
// only thing asked of it.
bool Frise::canConnectToOtherFrieze() const {
    if (m_isDynamic)
        return false;
    const FriseConfig* config = getConfig();
    return !config ||
           (config->m_buildMethod != FriseConfig::Build_Fluid && config->m_buildMethod != FriseConfig::Build_String);
}

// --- computed data ---------------------------------------------------------

void Frise::forceRecomputeData() {
    m_flags |= Flag_RecomputePending;
    executeRecomputeData();
}

// --- configuration and resources -------------------------------------------

ResourceGroup* Frise::getResourceGroup() const { return static_cast<ResourceGroup*>(m_resourceGroup.getResource()); }

// The resource is looked up through its id at each call and may be null, for instance before
// setFriseConfig has run, so callers test the result.
FriseConfig* Frise::getConfig() const { return DynamicCast<FriseConfig>(m_config.getResource()); }

bool Frise::isZForced() const {
    const FriseConfig* config = getConfig();
    return config && config->m_isZForced;
}

// --- placement -------------------------------------------------------------

Vec3d Frise::getAnchorPos() const {
    // The points' box is local, so the chosen point still goes through the frieze's transform.
    // With a box from (0, 0) to (10, 4) and the centre mode, the local point is (5, 2); a static,
    // unrotated frieze at (100, 50) answers (105, 52), at its own depth.
    const AABB& box = m_pointsList.getAABB();
    Vec2d local;
    switch (m_anchorMode) {
    case Anchor_Center:
        local = (box.m_min + box.m_max) * 0.5f;
        break;
    case Anchor_Min:
    case Anchor_Min2:
        local = box.m_min;
        break;
    case Anchor_Max:
    case Anchor_Max2:
        local = box.m_max;
        break;
    case Anchor_Custom:
        local = m_anchorPos;
        break;
    default:
        break;
    }
    return transformPos(Vec3d(local.x, local.y, 0.f), 1);
}

// Unlike setPos, this asks for a rebuild of a moving frieze too, and it leaves the depth alone.
void Frise::set2DPos(const Vec2d& pos) {
    m_pos.x = pos.x;
    m_pos.y = pos.y;
    setModified();
    m_flags |= Flag_RecomputePending;
}

void Frise::setPos(const Vec3d& pos) {
    m_pos.x = pos.x;
    m_pos.y = pos.y;
    // The depth must go through setDepth while m_pos.z still has its old value: setDepth compares
    // the two to decide whether the polylines have to be registered again. Assigning z here first
    // would hide the change.
    setDepth(pos.z);
    setModified();
    // A static frieze's meshes carry the placement of their build.
    if (!m_isDynamic)
        m_flags |= Flag_RecomputePending;
}

// The limit is on the squared length, so a static frieze ignores moves shorter than about 0.0032:
// 0.003 squared is 0.000009 and is dropped, 0.004 squared is 0.000016 and is kept. This spares it
// a rebuild for next to nothing. A moving frieze takes every offset, and is rebuilt only when its
// initial placement moves as well.
void Frise::offsetPosition(const Vec3d& delta, int applyToInitial) {
    if (!m_isDynamic && delta.sqrnorm() < 0.00001f)
        return;
    Pickable::offsetPosition(delta, applyToInitial);
    if (!m_isDynamic || applyToInitial)
        m_flags |= Flag_RecomputePending;
}

void Frise::setDepth(f32 z) {
    // The polylines take the depth before the test for an unchanged z, so they are brought to it
    // even when the frieze itself is already there.
    if (const SafeArray<PolyLine*>* list = currentCollisions())
        for (u32 i = 0; i < list->size(); ++i)
            (*list)[i]->setDepth(z);
    if (PolyLine* visual = getVisualPolyline())
        visual->setDepth(z);
    if (z == m_pos.z)
        return;
    Pickable::setDepth(z);
    // The polylines move to the island of their new depth.
    if (isActive()) {
        unregisterPhysic();
        registerPhysic();
    }
}

void Frise::rotate(f32 angle, int applyToInitial, const Vec3d* pivot) {
    Pickable::rotate(angle, applyToInitial, pivot);
    if (applyToInitial)
        m_flags |= Flag_RecomputePending;
}

void Frise::setTaggedForDeletion() {
    Pickable::setTaggedForDeletion();
    // A frieze on its way out must not be built again by the next update or registerPhysic.
    m_flags &= ~Flag_RecomputePending;
}

bool Frise::updatePhysicalReady() {
    ResourceGroup* group = getResourceGroup();
    if (!group) {
        // Nothing to load: ready, and flagged so, or the cells would never
        // make the frieze active.
        setFlag(Flag_PhysicalReady, true);
        return true;
    }
    group->updatePhysicallyLoaded();
    // Ready on the call after the one that registered the frieze.
    const bool wasRegistered = (m_flags & Flag_PhysicRegistered) != 0;
    // Registering also builds a frieze whose rebuild is pending, so that work happens before it is
    // active. Even with the group already loaded, this first call answers false and the next one
    // true, provided unregisterPhysic did not run in between.
    if (!wasRegistered)
        registerPhysic();
    const bool ready = group->isPhysicallyLoaded() && wasRegistered;
    setFlag(Flag_PhysicalReady, ready);
    return ready;
}

const SafeArray<PolyLine*>* Frise::currentCollisions() const {
    if (!m_fullData)
        return nullptr;
    return m_isDynamic ? &m_fullData->m_dynamicCollisions : &m_fullData->m_staticCollisions;
}

void Frise::registerPhysic() {
    // The rebuild has to come before the lists are read below, because it can replace the
    // polylines in them.
    if (m_flags & Flag_RecomputePending)
        forceRecomputeData();
    // Set before the early return, so a frieze that has no collisions, or has them disabled, still
    // counts as registered; updatePhysicalReady would otherwise never report it ready.
    m_flags |= Flag_PhysicRegistered;
    if (!m_fullData || (m_flags & Flag_CollisionDisabled))
        return;
    switchCollisionsToGlobalSpace();
    const SafeArray<PolyLine*>& list = *currentCollisions();
    for (u32 i = 0; i < list.size(); ++i) {
        PolyLine* poly = list[i];
        // A polyline without a body has yet to enter the scene; one that has a body was only taken
        // out by unregisterPhysic and is put back.
        if (!poly->getPhysBody())
            poly->onAddedToScene(getScene());
        else
            poly->registerPhysic();
    }
}

// Walks both lists although registerPhysic enters only the current one, so the result does not
// depend on whether the frieze is moving at the moment.
void Frise::unregisterPhysic() {
    m_flags &= ~Flag_PhysicRegistered;
    if (!m_fullData)
        return;
    for (u32 i = 0; i < m_fullData->m_dynamicCollisions.size(); ++i)
        m_fullData->m_dynamicCollisions[i]->unregisterPhysic();
    for (u32 i = 0; i < m_fullData->m_staticCollisions.size(); ++i)
        m_fullData->m_staticCollisions[i]->unregisterPhysic();
}

// --- regions -------------------------------------------------------------------

PolyLine* Frise::getVisualPolyline() const {
    // The polyline is held by id, not by pointer, so once it is gone the lookup gives null and
    // callers must test for it.
    if (!m_visualPolyline.isValid())
        return nullptr;
    IdServer* ids = IdServer::instance();
    return ids ? DynamicCast<PolyLine>(ids->getObject(m_visualPolyline)) : nullptr;
}

void Frise::removeRegion() {
    // The region is named by m_visualPolyline, so this has to run while that still holds the
    // reference the region was added with.
    if (!m_regionRegistered)
        return;
    // Skipped without the service (engine programs without gameplay).
    if (RegionServices* regions = RegionServices::get())
        regions->removeRegion(m_visualPolyline);
    // Cleared even without the service, so that a later activation may add the region again.
    m_regionRegistered = 0;
}

void Frise::addRegionWhenActive() {
    const FriseConfig* config = getConfig();
    if (m_regionRegistered || !isActive() || !config || !config->m_regionId.isValid() || !getVisualPolyline())
        return;
    // The flag is raised only when the service took the region; without the service, the next
    // activation simply tries again.
    if (RegionServices* regions = RegionServices::get()) {
        regions->addRegion(m_visualPolyline, config->m_regionId, DepthRange(m_pos.z));
        m_regionRegistered = 1;
    }
}

// --- activation ------------------------------------------------------------------

void Frise::onBecomeActive() {
    Pickable::onBecomeActive();
    // registerPhysic may run a pending rebuild, so it comes before the region, which needs the
    // visual polyline to be there.
    registerPhysic();
    addRegionWhenActive();
}

void Frise::onBecomeInactive() {
    Pickable::onBecomeInactive();
    unregisterPhysic();
    removeRegion();
}

void Frise::onSceneActive() { registerInWorldCells(); }

void Frise::onSceneInactive() { removeRegion(); }

void Frise::onRemovedFromScene(Scene* scene, int destroy) {
    if (m_fullData) {
        for (u32 i = 0; i < m_fullData->m_dynamicCollisions.size(); ++i)
            m_fullData->m_dynamicCollisions[i]->onRemovedFromScene(scene, destroy);
        for (u32 i = 0; i < m_fullData->m_staticCollisions.size(); ++i)
            m_fullData->m_staticCollisions[i]->onRemovedFromScene(scene, destroy);
    }
    // The polylines are told that they leave the scene while they still exist, and only then is
    // the collision data cleared. onAddedToScene raises the recompute flag, so a frieze that comes
    // back builds it again.
    clearCollisionData();
    Pickable::onRemovedFromScene(scene, destroy);
}

void Frise::requestDestruction() {
    // A frieze that is in no scene has nobody to ask, and the request does nothing.
    if (Scene* scene = getScene())
        scene->unregisterPickable(this, 1);
}

// --- events and update -------------------------------------------------------------

void Frise::onEvent(Event* event) {
    // Listeners add or remove themselves while they are told: a copy is
    // walked, so each listener present now hears the event once.
    if (m_eventListeners.size()) {
        const SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray> listeners = m_eventListeners;
        IdServer* ids = IdServer::instance();
        // A listener that no longer exists, or is not an actor, resolves to null and is passed
        // over.
        for (u32 i = 0; ids && i < listeners.size(); ++i)
            if (Actor* actor = DynamicCast<Actor>(ids->getObject(listeners[i])))
                actor->onEvent(event);
    }
    if (EventDisableCollision* disable = DynamicCast<EventDisableCollision>(event)) {
        const bool disabled = disable->getDisable() != 0;
        // The flag changes before the registration does, because registerPhysic stops early while
        // it is set. Switching on registers an active frieze that is not registered yet; an
        // inactive one waits for onBecomeActive. The event ends here and reaches neither the
        // liquid nor the plug-in.
        if (disabled)
            m_flags |= Flag_CollisionDisabled;
        else
            m_flags &= ~Flag_CollisionDisabled;
        if (disabled && (m_flags & Flag_PhysicRegistered))
            unregisterPhysic();
        else if (!disabled && !(m_flags & Flag_PhysicRegistered) && isActive())
            registerPhysic();
        return;
    }
    // A liquid hears its swimmers, walkers, splashes and wave generators.
    const FriseConfig* config = getConfig();
    if (config && m_meshFluidData &&
        (config->m_buildMethod == FriseConfig::Build_Fluid || config->m_buildMethod == FriseConfig::Build_String)) {
        DataFluid* fluid = m_meshFluidData;
        IdServer* ids = IdServer::instance();
        if (EventStickOnPolyline* stick = DynamicCast<EventStickOnPolyline>(event)) {
            if (stick->getStuck()) {
                // Adding needs the actor itself for its radius, so one that cannot be found is not
                // added. Removing needs only its reference, so it still works for an actor that is
                // already gone.
                if (Actor* actor = ids ? DynamicCast<Actor>(ids->getObject(stick->getActor())) : nullptr)
                    fluid->addActor(stick->getActor(), Vec2d(0.f, 0.f), actor->getRadius(), 1.f, stick->getWeight(), 0);
            } else {
                fluid->removeActor(stick->getActor(), Vec2d(0.f, 0.f));
            }
        } else if (EventSwiming* swim = DynamicCast<EventSwiming>(event)) {
            if (swim->getInWater())
                fluid->addActor(swim->getActor(), swim->getVector(), swim->getValue1(), swim->getValue2(),
                                swim->getValue3(), i32(swim->getValue()));
            else
                fluid->removeActor(swim->getActor(), swim->getVector());
        } else if (EventSwimingPlouf* splash = DynamicCast<EventSwimingPlouf>(event)) {
            fluid->sendPerturbation(splash->getPosition(), splash->getValue1(), splash->getValue2(),
                                    i32(splash->getValue()), 1.f);
        } else if (EventOnLinkedToWaveGenerator* link = DynamicCast<EventOnLinkedToWaveGenerator>(event)) {
            if (link->getLinked())
                fluid->addStringWaveGenerator(link->getGenerator());
            else
                fluid->removeStringWaveGenerator(link->getGenerator());
        }
    }
    // The plug-in also hears the events the liquid has just handled.
    if (m_plugin)
        m_plugin->onEvent(event);
}

void Frise::udpateCollisionData(f32 dt) {
    if (!m_fullData)
        return;
    SafeArray<PolyLine*>* lists[2] = {&m_fullData->m_dynamicCollisions, &m_fullData->m_staticCollisions};
    for (SafeArray<PolyLine*>* list : lists)
        for (u32 i = 0; i < list->size(); ++i) {
            PolyLine* poly = (*list)[i];
            // A pending polyline is brought up to date before its children, so they are not
            // updated against its old edges.
            if (poly->needsRecompute())
                poly->executeRecomputeData();
            poly->getBinding()->updateChildren(dt);
        }
}

// Without a configuration only the dynamic transform is applied; time, phase, children, plug-in
// and even a pending rebuild wait until there is one.
void Frise::update(f32 dt) {
    if (m_isDynamic)
        applyDynamicTransform();
    const FriseConfig* config = getConfig();
    if (!config)
        return;
    if ((m_animFlags & 1u) && m_meshFluidData) {
        if (config->m_buildMethod == FriseConfig::Build_Fluid)
            m_meshFluidData->ProcessEdgeFluidList_InFluid(dt);
        else if (config->m_buildMethod == FriseConfig::Build_String)
            m_meshFluidData->ProcessEdgeFluidList_InString(dt);
    }
    // The rebuild runs before the collision update, so polylines it makes are handled in this same
    // frame.
    if (m_flags & Flag_RecomputePending)
        executeRecomputeData();
    if (!(m_cellFlags & Cell_Static))
        udpateCollisionData(dt);
    m_time += dt;
    if (m_animFlags & 3u) {
        m_animPhase += config->m_vertexAnim.m_phaseSpeed;
        // Wraps the phase into one turn in either direction: 6.4 has one whole turn taken off and
        // becomes about 0.117, while -0.1 has floor -1 and becomes about 6.183.
        if (m_animPhase >= MTH_2PI || m_animPhase < 0.f) {
            m_animPhase -= MTH_2PI * std::floor(m_animPhase / MTH_2PI);
            // Rounding can land on 2 pi itself, as when a tiny negative phase is lifted by a full
            // turn, and an infinite phase turns into NaN. Written as a negated range test, this
            // catches both and restarts at 0.
            if (!(m_animPhase > 0.f && m_animPhase < MTH_2PI))
                m_animPhase = 0.f;
        }
    }
    m_binding.updateChildren(dt);
    if (m_plugin)
        m_plugin->update(dt);
}

i32 Frise::addObjectInGroupForUpdate(ObjectGroup* groups, int activate) {
    // A frieze joins the update groups only for a reason: it needs updates, has a rebuild pending
    // or has children bound to it. An idle one stays out until a change raises
    // Flag_RecomputePending.
    if (m_flags & (Flag_NeedsUpdate | Flag_RecomputePending) || m_binding.hasChildren())
        return Pickable::addObjectInGroupForUpdate(groups, activate);
    return 2;
}

// --- clone -------------------------------------------------------------------------

Pickable* Frise::clone(Scene* scene, int callOnLoaded) const {
    // The copy is made by writing the record to memory and reading it back, so it receives only
    // what is serialized. Meshes, collisions, listeners and the plug-in's state do not come along.
    Frise* copy = new (MemoryId::mId_Frieze) Frise();
    // Group 2 is written for a frieze without points on every data write,
    // so the copy reads what the source wrote.
    {
        ArchiveMemory archive;
        CSerializerObjectBinary writer(&archive);
        const_cast<Frise*>(this)->Serialize(&writer, ESerializeFlag_DataWrite);
        archive.rewindForReading();
        CSerializerObjectBinary reader(&archive);
        copy->Serialize(&reader, ESerializeFlag_DataRead);
    }
    // The new id comes before the registration, so the scene takes the copy in under an id of its
    // own.
    copy->regenerateObjectId();
    // With callOnLoaded at 0 nothing after this would give the copy its configuration and plug-in.
    // Otherwise onLoaded asks again for the same path, which costs nothing once the group holds
    // it.
    copy->setFriseConfig(m_configPath);
    if (scene) {
        scene->registerPickable(copy);
        // Registrations are queued; working through them now puts the copy in the scene before
        // onLoaded builds it.
        scene->processRegisterPending();
    }
    if (callOnLoaded)
        copy->onLoaded(HotReload_None);
    else
        copy->resetCurrentInfos();
    return copy;
}

void Frise::onAddedToScene(Scene* scene) {
    Pickable::onAddedToScene(scene);
    m_flags |= Flag_RecomputePending;
}

// --- transforms ------------------------------------------------------------------

void Frise::computeStaticDisplayMatrix(Matrix44& out) const {
    // Points are row vectors, so the translation sits in the last row. For a frieze at (10, 0)
    // turned by pi / 2, the local point (2, 0) becomes (0, 2) and then (10, 2).
    const f32 c = std::cos(m_angle);
    const f32 sn = std::sin(m_angle);
    const f32 rows[4][4] = {
        {c, sn, 0.f, 0.f}, {-sn, c, 0.f, 0.f}, {0.f, 0.f, 1.f, 0.f}, {m_pos.x, m_pos.y, m_pos.z, 1.f}};
    std::memcpy(out.m, rows, sizeof(rows));
}

void Frise::computeDynamicDisplayMatrix(Matrix44& out) const {
    Matrix44 placement;
    computeStaticDisplayMatrix(placement);
    if (!m_fullData) {
        out = placement;
        return;
    }
    // With row vectors, placement times transform means that a point is placed first and moved
    // afterwards, so the dynamic transform works in world space. A quarter turn in it carries a
    // frieze placed at (10, 0) round the world's origin to (0, 10), rather than turning it on the
    // spot. Swapping the factors would change that.
    const GMatrix44& d = m_fullData->m_dynamicTransform;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            f32 v = 0.f;
            for (int k = 0; k < 4; ++k)
                v += placement.m[r][k] * d.m[k][c];
            out.m[r][c] = v;
        }
}

Matrix44 Frise::getTransformMatrix(int withTranslation) const {
    Matrix44 m;
    if (m_isDynamic)
        computeDynamicDisplayMatrix(m);
    else
        computeStaticDisplayMatrix(m);
    // Clearing the last row leaves the rotation alone, which is what turning a direction needs.
    if (!withTranslation)
        m.m[3][0] = m.m[3][1] = m.m[3][2] = 0.f;
    return m;
}

Vec3d Frise::transformPos(const Matrix44& m, const Vec3d& p) {
    // Row vector times matrix, matching the layout computeStaticDisplayMatrix writes; the fourth
    // column is not used, so there is no perspective divide.
    return Vec3d(p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
                 p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
                 p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]);
}

Vec3d Frise::transformPos(const Vec3d& p, int withTranslation) const {
    return transformPos(getTransformMatrix(withTranslation), p);
}

void Frise::setDynamicTransform(const GMatrix44& m) {
    ZOK_ASSERT_MSG(m_fullData, "setDynamicTransform on a frieze that is not moving");
    // Only stores the matrix. Meshes, collisions and boxes follow at the next
    // applyDynamicTransform, which update calls each frame and onLoaded calls directly.
    if (m_fullData)
        m_fullData->m_dynamicTransform = m;
}

void Frise::computeDynamicAABB(const AABB& local, AABB& out, const Matrix44& m) const {
    // Two corners are not enough once the frieze turns. The box from (0, 0) to (4, 2) turned by pi
    // / 2 has its corners at (0, 0), (-2, 4), (-2, 0) and (0, 4), so the result runs from (-2, 0)
    // to (0, 4).
    const Vec2d corners[4] = {local.m_min, local.m_max, Vec2d(local.m_min.x, local.m_max.y),
                              Vec2d(local.m_max.x, local.m_min.y)};
    for (u32 i = 0; i < 4; ++i) {
        const Vec3d p = transformPos(m, Vec3d(corners[i].x, corners[i].y, m_pos.z));
        // The first corner starts the box, so whatever the caller had in out does not widen it.
        if (i == 0)
            out = AABB(Vec2d(p.x, p.y));
        else
            out.grow(Vec2d(p.x, p.y));
    }
}

void Frise::makeDynamicGraphicAABB() {
    if (!m_fullData)
        return;
    Matrix44 m;
    computeDynamicDisplayMatrix(m);
    // Each box is computed from the mesh's own local one, not from the last moved box, so repeated
    // moves do not make it grow. An empty mesh box is skipped and the stored box stays as it is.
    if (m_meshStaticData && !m_meshStaticData->m_aabb.isEmpty())
        computeDynamicAABB(m_meshStaticData->m_aabb.getBox(), m_fullData->m_staticAABB, m);
    if (m_meshAnimData && !m_meshAnimData->m_aabb.isEmpty())
        computeDynamicAABB(m_meshAnimData->m_aabb.getBox(), m_fullData->m_animAABB, m);
    if (m_meshOverlayData && !m_meshOverlayData->m_aabb.isEmpty())
        computeDynamicAABB(m_meshOverlayData->m_aabb.getBox(), m_fullData->m_overlayAABB, m);
}

// One matrix goes to all three meshes, so they stay together; the collisions and the boxes are
// then derived from the same transform. The frieze's own box comes last because it reads the
// static box that makeDynamicGraphicAABB has just computed.
void Frise::applyDynamicTransform() {
    if (!m_fullData)
        return;
    Matrix44 m;
    computeDynamicDisplayMatrix(m);
    if (m_meshStaticData)
        std::memcpy(m_meshStaticData->m_mesh.m_matrix.m, m.m, sizeof(m.m));
    if (m_meshAnimData)
        std::memcpy(m_meshAnimData->m_mesh.m_matrix.m, m.m, sizeof(m.m));
    if (m_meshOverlayData)
        std::memcpy(m_meshOverlayData->m_matrix.m, m.m, sizeof(m.m));
    makeDynamicCollisionsFromStatic();
    makeDynamicGraphicAABB();
    const AABB zero;
    bool applied = false;
    // A box equal to a default one is taken to mean that there is no static mesh to measure, and
    // the collision points are used instead.
    if (!(m_fullData->m_staticAABB.m_min == zero.m_min && m_fullData->m_staticAABB.m_max == zero.m_max)) {
        m_absoluteAABB = m_fullData->m_staticAABB;
        applied = true;
    }
    if (applied) {
        // The relative box is the absolute one seen from the frieze's position: from (12, 3) to
        // (16, 5) with the frieze at (10, 0), it runs from (2, 3) to (6, 5).
        m_relativeAABB = AABB(m_absoluteAABB.m_min - get2DPos(), m_absoluteAABB.m_max - get2DPos());
        setModified();
    } else if (!m_fullData->m_collisionPointLists.empty()) {
        AABB box = m_fullData->m_collisionPointLists[0].getAABB();
        for (u32 i = 1; i < m_fullData->m_collisionPointLists.size(); ++i)
            box.grow(m_fullData->m_collisionPointLists[i].getAABB());
        m_relativeAABB = box;
        setModified();
    }
}

bool Frise::getNearestEdgeFromPos(const Vec2d& pos, PolyLineEdge& edge, i32& index, f32& ratio) const {
    const u32 count = m_pointsList.getPosCount();
    // Fewer than two points make no edge; the caller's edge, index and ratio are then left
    // untouched.
    if (count < 2)
        return false;
    const Matrix44 m = getTransformMatrix(1);
    f32 best = MTH_HUGE;
    for (u32 i = 0; i + 1 < count; ++i) {
        const Vec2d& pa = m_pointsList.getPosAt(i);
        const Vec2d& pb = m_pointsList.getPosAt(i + 1);
        const Vec3d a3 = transformPos(m, Vec3d(pa.x, pa.y, 0.f));
        const Vec3d b3 = transformPos(m, Vec3d(pb.x, pb.y, 0.f));
        const Vec2d a(a3.x, a3.y);
        const Vec2d b(b3.x, b3.y);
        Vec2d d = b - a;
        const f32 len2 = d.x * d.x + d.y * d.y;
        d = len2 > 1e-10f ? d * (1.f / std::sqrt(len2)) : Vec2d();
        const Vec2d ap = pos - a;
        // The direction has unit length, so t is the distance along the edge and can be compared
        // with the edge's stored length.
        const f32 t = ap.x * d.x + ap.y * d.y;
        const f32 length = m_pointsList.getEdgeAt(i).m_length;
        f32 dist;
        f32 r;
        // Before the start or past the end, the nearest point is that end; in between it is the
        // foot of the perpendicular. On an edge from (0, 0) to (10, 0), the position (4, 3) gives
        // t = 4, ratio 0.4 and distance 3, while (13, 4) gives t = 13, so the ratio is 1 and the
        // distance to the end is 5.
        if (t < 0.f) {
            dist = std::sqrt(ap.x * ap.x + ap.y * ap.y);
            r = 0.f;
        } else if (t > length) {
            const Vec2d bp = pos - b;
            dist = std::sqrt(bp.x * bp.x + bp.y * bp.y);
            r = 1.f;
        } else {
            r = length > 0.f ? t / length : 0.f;
            dist = std::fabs(-d.y * ap.x + d.x * ap.y);
        }
        // The strict comparison keeps the first of two equally near edges: a position nearest to
        // the point that edges 1 and 2 share gives edge 1 with ratio 1, not edge 2 with ratio 0.
        if (dist < best) {
            best = dist;
            edge = m_pointsList.getEdgeAt(i);
            index = i32(i);
            ratio = r;
        }
    }
    return true;
}

} // namespace ZOK
