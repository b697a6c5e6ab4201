/*
 * Keeps, for each animation file, the skeleton, textures, patch banks, bounding box and status it
 * depends on, and turns them into resource paths. A map is read from one binary file into a
 * resource found by its path, so lookups of the same file share it. getDependenciesMap finds or
 * creates that resource, reads it on first use and hands its user count to a group.
 * fillGroupDependencies and fillPathList both look up an entry there and walk its paths, while
 * PrefetchDep brings the map in ahead of such lookups. The global group, held in one static id,
 * keeps maps asked for without a group until terminate releases it.
 */
#include "core/Assert.h"
#include "core/archive/ArchiveCount.h"
#include "core/archive/ArchiveMemory.h"
#include "core/file/FilePath.h"
#include "core/file/FileServer.h"
#include "core/math/AABB.h"
#include "core/string/String8.h"
#include "core/thread/ThreadSettings.h"
#include "engine/adapters/FileManager.h"
#include "engine/animation/AnimDependenciesMapResource.h"
#include "engine/animation/AnimRecords.h"
#include "engine/animation/AnimationDependenciesMap.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"

namespace ZOK {

namespace {

// These are the smallest serialized sizes, with empty names and lists. A count read from the file
// is checked against them before its loop starts: 1000 entries need at least 48000 bytes.
constexpr u32 IdPathMinBytes = 8;    // directory id, name length
constexpr u32 EntryMinBytes = 48;    // key 4, opaque 8, skeleton 8, two counts 8, box 16, status 4
constexpr u32 DirectoryMinBytes = 8; // id, text length

void serializeIdPath(ArchiveMemory& archive, IdPathFilename& p) {
    p.m_directory.serialize(archive);
    p.m_fileName.serialize(archive);
}

template <class List>
void serializeIdPaths(ArchiveMemory& archive, List& list) {
    serializeList(archive, list, IdPathMinBytes, [&](IdPathFilename& p) { serializeIdPath(archive, p); });
}

// One routine serves both directions, so the order of the calls is the file format. Changing it,
// or a field's width, calls for a new Version and new minimum sizes above.
void serializeEntry(ArchiveMemory& archive, AnimationDependencies& d) {
    archive.serializeBlock(d.m_opaque, 8);
    serializeIdPath(archive, d.m_skeleton);
    serializeIdPaths(archive, d.m_textures);
    serializeIdPaths(archive, d.m_patchBanks);
    archive.serializeInternal(d.m_boxMin.x);
    archive.serializeInternal(d.m_boxMin.y);
    archive.serializeInternal(d.m_boxMax.x);
    archive.serializeInternal(d.m_boxMax.y);
    archive.serializeInternal(d.m_status);
}

// An index past the end gives an empty path instead of failing, which lets forEachDependency index
// the patch banks by texture number.
String pathAt(const AnimationDependenciesMap& map, const Vector<IdPathFilename, MemoryId::mId_Animation>& list, u32 i) {
    return i < list.size() ? list[i].getFullPath(map) : String();
}

// The global group of maps asked for without one.
ResourceID s_dependencyGroup;

// One path of an entry, with its resource type.
template <class F>
void forEachDependency(const AnimationDependenciesMap& map, const AnimationDependencies& d, F each) {
    each(d.getSkeletonPath(map), Resource::ResourceType_AnimSkeleton);
    // Textures and patch banks are paired by index. With two textures and one bank the calls are
    // skeleton, texture 0, bank 0, texture 1, then an empty bank path, so the callback has to skip
    // empty paths.
    for (u32 i = 0; i < d.m_textures.size(); ++i) {
        each(d.getTextureAt(map, i), Resource::ResourceType_Texture);
        each(d.getPatchBankAt(map, i), Resource::ResourceType_AnimPatchBank);
    }
}

// The result points into the map, which the resource owns, so it must not outlive that resource.
// The box is overwritten when the entry is found and left alone otherwise.
const AnimationDependencies* findEntry(const String& fileName, const Path& depFile, ResourceGroup* group, AABB* box,
                                       AnimationDependenciesMap*& map) {
    map = AnimDependenciesMapResource::getDependenciesMap(depFile, group);
    const AnimationDependencies* d = map ? map->find(StringID(fileName)) : nullptr;
    if (d && box) {
        box->setMin(d->m_boxMin);
        box->setMax(d->m_boxMax);
    }
    return d;
}

} // namespace

// --- the map --------------------------------------------------------------------

String IdPathFilename::getFullPath(const AnimationDependenciesMap& map) const {
    // The two texts are joined with no separator between them, so the directory text has to end
    // with its own.
    String full = map.getDirectory(m_directory);
    full += m_fileName;
    return full;
}

String AnimationDependencies::getTextureAt(const AnimationDependenciesMap& map, u32 i) const {
    return pathAt(map, m_textures, i);
}

String AnimationDependencies::getPatchBankAt(const AnimationDependenciesMap& map, u32 i) const {
    return pathAt(map, m_patchBanks, i);
}

// The layout is the version, the counted entries, then the counted directories. Entries hold only
// directory ids, which is why full paths are put together on request and not while reading.
void AnimationDependenciesMap::serialize(ArchiveMemory& archive, int) {
    const bool reading = archive.isReading();
    if (reading)
        clear();
    u32 version = Version;
    archive.serialize(version);
    // Another version reads as an empty map.
    if (reading && version != Version)
        return;
    u32 count = u32(m_entries.size());
    archive.serialize(count);
    if (reading) {
        if (!archive.hasRoomFor(count, EntryMinBytes))
            return;
        for (u32 i = 0; i < count && !archive.hasFailed(); ++i) {
            StringID key;
            key.serialize(archive);
            AnimationDependencies d;
            serializeEntry(archive, d);
            // A record cut short by the end of the data is dropped, so the map holds only records
            // read in full. When a key occurs twice, the later record replaces the earlier one.
            if (!archive.hasFailed())
                m_entries[key] = d;
        }
    } else {
        for (auto& entry : m_entries) {
            StringID key = entry.first;
            key.serialize(archive);
            serializeEntry(archive, entry.second);
        }
    }
    // When writing this is the number to store; when reading it is only a placeholder that the
    // next call overwrites.
    count = u32(m_directories.size());
    archive.serialize(count);
    if (reading) {
        if (!archive.hasRoomFor(count, DirectoryMinBytes))
            return;
        for (u32 i = 0; i < count && !archive.hasFailed(); ++i) {
            StringID key;
            key.serialize(archive);
            String text;
            text.serialize(archive);
            if (!archive.hasFailed())
                m_directories[key] = text;
        }
    } else {
        for (auto& entry : m_directories) {
            StringID key = entry.first;
            key.serialize(archive);
            entry.second.serialize(archive);
        }
    }
}

void AnimationDependenciesMap::clear() {
    m_entries.clear();
    m_directories.clear();
}

// The pointer stays good only until the map is cleared or read again.
const AnimationDependencies* AnimationDependenciesMap::find(const StringID& trackFile) const {
    auto it = m_entries.find(trackFile);
    return it == m_entries.end() ? nullptr : &it->second;
}

String AnimationDependenciesMap::getDirectory(const StringID& id) const {
    auto it = m_directories.find(id);
    return it == m_directories.end() ? String() : it->second;
}

// Just the directory of the cooked animation name is kept, so the animations cooked into one
// directory share one map file. Without a file server the path is empty.
Path AnimationDependenciesMap::getDependenciesFile(const String& animPath, const String& platform) {
    const FileServer* server = TemplateSingleton<FileServer>::instance();
    if (!server)
        return Path();
    String file = FilePath::getDirectory(server->getCookedNamePlatform(animPath, platform, 1));
    file += FileName;
    return Path(file);
}

// --- the resource ---------------------------------------------------------------

AnimDependenciesMapResource::AnimDependenciesMapResource(const Path& path) : Resource(path), m_map(nullptr) {}

AnimDependenciesMapResource::~AnimDependenciesMapResource() { delete m_map; }

// Marks the resource loaded and succeeds whatever m_map holds. The reading itself is done by
// readMap, which getDependenciesMap and PrefetchDep call.
bool AnimDependenciesMapResource::tryLoadFile() {
    // The map was read when the resource was first needed.
    if (ResourceManager* manager = ResourceManager::instance())
        manager->addResourceAsLoaded(this);
    return true;
}

// The map object is made once and stays after a failed read, because it carries the cause that
// getDependenciesMap reports.
bool AnimDependenciesMapResource::readMap() {
    if (!m_map)
        m_map = new (MemoryId::mId_Animation) AnimationDependenciesMap();
    // The path is the cooked name already; its existence is not asked first.
    return m_map->openBinary(getPath().getString(), 1, 0);
}

// Made on first use with an empty path; later calls reuse the stored id.
ResourceGroup* AnimDependenciesMapResource::getGlobalGroup() {
    if (!s_dependencyGroup.isValid()) {
        ZOK_ASSERT_MSG(ResourceManager::instance(), "start-up makes the resource manager");
        if (ResourceManager* manager = ResourceManager::instance())
            s_dependencyGroup = manager->newResourceIDFromFile(ResourceType_ResourceGroup, Path());
    }
    return static_cast<ResourceGroup*>(s_dependencyGroup.getResource());
}

// Gives back the user that creating the group took. The id is invalidated last, since the release
// needs it, and a later getGlobalGroup then makes a new group.
void AnimDependenciesMapResource::terminate() {
    ResourceManager* manager = ResourceManager::instance();
    if (s_dependencyGroup.isValid() && manager)
        manager->removeUserToResourceLogicalData(s_dependencyGroup);
    s_dependencyGroup.invalidate();
}

// Returns the map of depFile, reading it if needed, and makes the group a user of its resource.
// The variable existed decides the accounting: a resource created here already has one user to
// hand over, one found by the lookup has none from this call.
AnimationDependenciesMap* AnimDependenciesMapResource::getDependenciesMap(const Path& depFile, ResourceGroup* group) {
    ResourceManager* manager = ResourceManager::instance();
    if (!manager)
        return nullptr;
    ResourceID id;
    bool existed =
        manager->getResourceIdFromFile(id, StringID(depFile.getStringID()), ResourceType_AnimDependenciesMap);
    // Created here (or found by the creation call, which then gave it a
    // user): that user is the group's.
    if (!existed)
        id = manager->newResourceIDFromFile(ResourceType_AnimDependenciesMap, depFile);
    AnimDependenciesMapResource* r = DynamicCast<AnimDependenciesMapResource>(id.getResource());
    if (!r)
        return nullptr;
    // m_map is null only before the first read, so a missing or unreadable file is tried once per
    // resource and not on every lookup.
    if (!r->m_map) {
        if (r->readMap()) {
            manager->addResourceAsLoaded(r);
        } else if (r->m_map->getLoadFailure().cause != ReadFailureCause::CannotOpen) {
            // A file that is there but does not read is reported; a missing
            // one is the usual first lookup of a track set.
            char cause[96];
            formatReadFailure(r->m_map->getLoadFailure(), cause, sizeof(cause));
            manager->addError(id, ResourceManager::ResourceError::LoadFailed, cause);
        } else if (FileManager* files = FileManager::instance()) {
            // Listed (in a bundle, or on the disc) but its bytes cannot be
            // had: a failed read, not a missing file.
            const String name = depFile.getString();
            if (files->fileExists(name)) {
                String8 why;
                if (!files->explainOpenFailure(name, why))
                    why = "the file is there but does not open";
                manager->addError(id, ResourceManager::ResourceError::LoadFailed, why.cStr());
            }
        }
    }
    if (!group)
        group = getGlobalGroup();
    if (group) {
        if (ThreadSettings::isMainThread()) {
            // A new resource passes its user on to the group, while an existing one needs another.
            // If the group already uses a resource that was created here, the extra user is given
            // back, or the count would never reach zero.
            if (!group->usesResource(id, 0))
                group->addResource(r, existed ? 1 : 0, 0);
            else if (!existed)
                manager->removeUserToResourceLogicalData(id);
        } else {
            // Off the main thread the group is not changed directly; the manager is asked to do
            // it. An existing resource first gets a user, so both cases reach the group request
            // with one to hand over.
            if (existed)
                manager->queryAddUserToResourceLogicalData(id);
            manager->queryAddResourceToGroup(group->getID(), id);
        }
    } else if (!existed) {
        manager->removeUserToResourceLogicalData(id);
    }
    return r->m_map;
}

// Returns the entry's status, or 0 without a group or an entry. A stored status of 0 looks the
// same to the caller.
u32 AnimDependenciesMapResource::fillGroupDependencies(ResourceGroup* group, const String& fileName,
                                                       const Path& depFile, AABB* box) {
    if (!group)
        return 0;
    AnimationDependenciesMap* map = nullptr;
    // Passing the group on also makes the map resource itself a member of it, beside the
    // dependencies added below.
    const AnimationDependencies* d = findEntry(fileName, depFile, group, box, map);
    if (!d)
        return 0;
    // An empty path (a directory id the table lacks) is no resource.
    forEachDependency(*map, *d, [&](const String& path, Resource::ResourceType type) {
        if (!path.isEmpty())
            group->addResource(type, Path(path));
    });
    return d->m_status;
}

// Collects the paths without adding those resources to a group; the map itself goes to the global
// group. New items are appended, so the caller's earlier contents stay.
u32 AnimDependenciesMapResource::fillPathList(Vector<Path>& paths, Vector<u32>& types, const String& fileName,
                                              const Path& depFile, AABB* box) {
    AnimationDependenciesMap* map = nullptr;
    const AnimationDependencies* d = findEntry(fileName, depFile, nullptr, box, map);
    if (!d)
        return 0;
    forEachDependency(*map, *d, [&](const String& text, Resource::ResourceType type) {
        if (text.isEmpty())
            return;
        const Path path(text);
        // Duplicates are judged by path alone, against everything in the list, including what the
        // caller had put there. Two textures that share a patch bank list the bank once.
        for (const Path& p : paths)
            if (p == path)
                return;
        // Both lists grow together, so types[i] belongs to paths[i] as long as they came in with
        // equal lengths.
        paths.push_back(path);
        types.push_back(u32(type));
    });
    return d->m_status;
}

// On success params holds the resource id and the logical flag, standing for one user taken here.
// On failure params is not written.
bool PrefetchDep(const Path& path, PrefetchFactory::Params& params) {
    ResourceManager* manager = ResourceManager::instance();
    if (!manager)
        return false;
    ResourceID id;
    // A resource already known is accepted as it is, with a user added and no read started.
    if (manager->getResourceIdFromFile(id, StringID(path.getStringID()), Resource::ResourceType_AnimDependenciesMap)) {
        manager->queryAddUserToResourceLogicalData(id);
        params.m_resourceID = id;
        params.m_userFlags |= PrefetchFactory::UserFlag_Logical;
        return true;
    }
    id = manager->newResourceIDFromFile(Resource::ResourceType_AnimDependenciesMap, path);
    AnimDependenciesMapResource* r = DynamicCast<AnimDependenciesMapResource>(id.getResource());
    if (!r)
        return false;
    // A map object that is already present is accepted without a second read.
    if (r->getMap() || r->readMap()) {
        manager->addResourceAsLoaded(r);
        params.m_resourceID = id;
        params.m_userFlags |= PrefetchFactory::UserFlag_Logical;
        return true;
    }
    // The read's cause stays with the map for reports.
    manager->removeUserToResourceLogicalData(id);
    return false;
}

} // namespace ZOK
