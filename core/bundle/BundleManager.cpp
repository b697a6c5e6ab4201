/*
 * Keeps one shared list of registered bundles and, for each thread that calls loadBundles, a
 * private list of open ones. Adding or removing an entry steps a version; synchronize compares it
 * and then reorders, opens or closes the calling thread's bundles. Lookups search the calling
 * thread's list first, then the global file table if one is loaded, which may open a further
 * bundle. Parsed headers are shared by file name and counted, so each successful open must be
 * matched by one destroyBundle. Bundles closed while files are open on them wait in the pending
 * list.
 */
#include "core/bundle/BundleManager.h"

#include <algorithm>

#include "core/TemplateSingleton.h"
#include "core/bundle/BundleFile.h"
#include "core/bundle/BundleServices.h"
#include "core/bundle/Filepack.h"
#include "core/bundle/GlobalFat.h"
#include "core/bundle/SharableBundleHeader.h"
#include "core/file/FileServer.h"
#include "core/file/Path.h"
#include "core/file/hwFile.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "core/thread/Synchronize.h"

namespace ZOK {

ThreadLocalStorage BundleManager::m_TLSBundle;
char const* const BundleManager::PlatformName = "WII";

namespace {

// A bundle name taken from the global file table must name a file of the
// disc root: no separator, no device prefix, no way up.
bool isSafeBundleName(String const& name) {
    // An empty name would pass the checks below and turn into the file name "_WII.ipk".
    if (name.isEmpty())
        return false;
    return !name.strstr('/') && !name.strstr('\\') && !name.strstr(':') && !name.strstr(u"..");
}

// Matches by path id, not by path text, and treats a bundle without a header as holding nothing.
bool holds(BundleFile const* bundle, u32 pathId) {
    return bundle->getHeader() && bundle->getHeader()->getHeaderRuntime(pathId) != nullptr;
}

} // namespace

// --- header registry ---

BundleManager::HeaderRegistry::HeaderRegistry() { Synchronize::createCriticalSection(&m_lock); }

BundleManager::HeaderRegistry::~HeaderRegistry() {
    // Every thread has unloaded its bundles by now.
    for (auto& entry : m_headers)
        delete entry.second;
    m_headers.clear();
    Synchronize::destroyCriticalSection(&m_lock);
}

// Settles the case where two threads both missed in acquire and each parsed the same table: the
// first to arrive here registers its header, the second has its own deleted. The caller must go on
// with the pointer left in header, since the one it passed in may be gone.
bool BundleManager::HeaderRegistry::add(String8 const& fileName, SharableBundleHeader*& header) {
    csAutoLock lock(&m_lock);
    auto const it = m_headers.find(fileName);
    if (it != m_headers.end()) {
        // Adding the registered header itself again only counts; deleting it here would leave the
        // map with a dead pointer.
        if (it->second != header)
            delete header;
        header = it->second;
        ++header->m_refCount;
        return false;
    }
    header->m_refCount = 1;
    m_headers.emplace(fileName, header);
    return true;
}

SharableBundleHeader* BundleManager::HeaderRegistry::acquire(String8 const& fileName) {
    csAutoLock lock(&m_lock);
    auto const it = m_headers.find(fileName);
    if (it == m_headers.end())
        return nullptr;
    // The count grows under the same lock as the lookup, so a release on another thread cannot
    // delete the header before the caller holds its reference.
    ++it->second->m_refCount;
    return it->second;
}

void BundleManager::HeaderRegistry::release(String8 const& fileName) {
    csAutoLock lock(&m_lock);
    auto const it = m_headers.find(fileName);
    if (it == m_headers.end())
        return;
    // With a count of 2 the header stays and the count becomes 1; the next release finds 1,
    // deletes the header and drops the name.
    if (it->second->m_refCount > 1) {
        --it->second->m_refCount;
        return;
    }
    delete it->second;
    m_headers.erase(it);
}

u32 BundleManager::HeaderRegistry::getCount() const {
    csAutoLock lock(&m_lock);
    return static_cast<u32>(m_headers.size());
}

// --- manager ---

String8 BundleManager::makeFileName(String const& name) {
    // The bundle name "music" gives "music_WII.ipk". This result is also the key of the header
    // registry.
    String8 fileName;
    fileName.setTextFormat("%ls_%ls.ipk", name.cStr16(), u"WII");
    return fileName;
}

BundleManager::BundleManager() : m_version(0), m_globalFat(nullptr) {
    Synchronize::createCriticalSection(&m_registrationLock);
    Synchronize::createCriticalSection(&m_pendingLock);
    Synchronize::createCriticalSection(&m_accessLock);
    // Published last, when the locks exist, because code that finds the instance may lock at once.
    TemplateSingleton<BundleManager>::setInstance(this);
}

BundleManager::~BundleManager() {
    // Must come before the pending list is drained, as it parks this thread's bundles that still
    // have open files there. Other threads' lists are not reached from here, so they have to call
    // unloadBundles themselves beforehand. The header registry is a member and outlives this body,
    // so destroyBundle can still release into it.
    unloadBundles();
    {
        csAutoLock lock(&m_pendingLock);
        for (BundlePending const& pending : m_pending)
            destroyBundle(pending.m_bundle);
        m_pending.clear();
    }
    delete m_globalFat;
    m_globalFat = nullptr;
    TemplateSingleton<BundleManager>::clearInstance(this);
    Synchronize::destroyCriticalSection(&m_accessLock);
    Synchronize::destroyCriticalSection(&m_pendingLock);
    Synchronize::destroyCriticalSection(&m_registrationLock);
}

// --- registration ---

i32 BundleManager::findByName(String8 const& name) const {
    for (u32 i = 0; i < m_registered.size(); ++i)
        if (m_registered[i].m_name == name)
            return static_cast<i32>(i);
    return -1;
}

bool BundleManager::registerBundle(String const& name, int useCache, BundlePriority priority, char const* tag) {
    String8 const name8(name.cStr());
    csAutoLock lock(&m_registrationLock);
    i32 const index = findByName(name8);
    if (index >= 0) {
        // A repeated registration keeps the cache flag, priority and tag of the first one and
        // ignores the new values. The version stays as it is, because no thread has anything to
        // open or close.
        ++m_registered[index].m_refCount;
        return true;
    }
    String8 const fileName = makeFileName(name);
    String discPath;
    if (!BundleServices::get()->translatePath(discPath, String(fileName), 2) || !hwFile::exists(discPath))
        return false;
    BundleInfo info;
    info.m_refCount = 1;
    info.m_fileName = fileName;
    info.m_name = name8;
    info.m_tag = tag ? tag : "";
    info.m_useCache = useCache;
    info.m_priority = priority;
    m_registered.push_back(info);
    ++m_version;
    return true;
}

// Only the removal of an entry steps the version. With a count of 2 the call just lowers it to 1,
// and the threads keep the bundle open.
bool BundleManager::unregisterBundle(u32 index) {
    csAutoLock lock(&m_registrationLock);
    if (index >= m_registered.size())
        return false;
    if (m_registered[index].m_refCount > 1) {
        --m_registered[index].m_refCount;
        return true;
    }
    m_registered.erase(m_registered.begin() + index);
    ++m_version;
    return true;
}

bool BundleManager::unregisterBundle(String const& name) {
    String8 const name8(name.cStr());
    csAutoLock lock(&m_registrationLock);
    i32 const index = findByName(name8);
    if (index < 0)
        return false;
    // The index stays valid because the lock is held across both steps. The inner call locks
    // again, which an OSMutex allows to the thread that owns it.
    return unregisterBundle(static_cast<u32>(index));
}

int BundleManager::unregisterBundleTag(char const* tag) {
    if (!tag)
        return 0;
    csAutoLock lock(&m_registrationLock);
    u32 i = 0;
    while (i < m_registered.size()) {
        if (m_registered[i].m_tag == tag) {
            // Read before the call, since afterwards place i may hold another entry or lie past
            // the end.
            bool const removed = m_registered[i].m_refCount <= 1;
            unregisterBundle(i);
            if (removed)
                continue; // the next entry moved into this place
        }
        ++i;
    }
    return 0;
}

bool BundleManager::isRegistered(String const& name) const {
    String8 const name8(name.cStr());
    csAutoLock lock(&m_registrationLock);
    return findByName(name8) >= 0;
}

u32 BundleManager::getRegisteredCount() const {
    csAutoLock lock(&m_registrationLock);
    return static_cast<u32>(m_registered.size());
}

u32 BundleManager::getVersion() const {
    csAutoLock lock(&m_registrationLock);
    return m_version;
}

Vector<BundleManager::BundleInfo> BundleManager::getRegisteredList() const {
    csAutoLock lock(&m_registrationLock);
    return m_registered;
}

bool BundleManager::loadSecureFat() {
    if (!m_globalFat) {
        GlobalFat* fat = new (MemoryId::mId_System) GlobalFat();
        // A failed load leaves the member null, so a later call tries again.
        if (fat && !fat->load(String("secure_fat.gf"))) {
            delete fat;
            fat = nullptr;
        }
        m_globalFat = fat;
    }
    return m_globalFat != nullptr;
}

// --- opening and closing ---

BundleFile* BundleManager::openBundle(BundleInfo const& info) {
    return openBundleFile(info.m_fileName, info.m_useCache != 0, info.m_priority);
}

// Tries the shared header first, so the file table is read and parsed only when no other open
// bundle has registered it. On failure the header reference is undone in the way it was obtained:
// a new header was never registered and is deleted, an acquired one is released.
BundleFile* BundleManager::openBundleFile(String8 const& fileName, bool useCache, BundlePriority priority) {
    SharableBundleHeader* header = m_headerRegistry.acquire(fileName);
    bool const isNew = header == nullptr;
    if (isNew) {
        header = new (MemoryId::mId_System) SharableBundleHeader();
        if (!header)
            return nullptr;
    }
    BundleFile* bundle = new (MemoryId::mId_System) BundleFile();
    if (!bundle || !bundle->openBundle(String(fileName), header, isNew, useCache)) {
        delete bundle;
        if (isNew)
            delete header;
        else
            m_headerRegistry.release(fileName);
        return nullptr;
    }
    bundle->setPriority(priority);
    // When add answers false it has deleted the header this bundle points to and replaced the
    // local pointer, so the bundle must be redirected before use.
    if (isNew && !m_headerRegistry.add(fileName, header))
        bundle->setHeader(header); // another thread registered it meanwhile
    return bundle;
}

void BundleManager::destroyBundle(BundleFile* bundle) {
    if (!bundle)
        return;
    // The name is copied first because it is the registry key and dies with the bundle. The header
    // is released after the delete, so it outlives the bundle that points to it.
    String8 const fileName(bundle->getName().cStr());
    delete bundle;
    m_headerRegistry.release(fileName);
}

void BundleManager::closeBundle(BundleFile* bundle) {
    if (!bundle)
        return;
    if (bundle->getOpenFileCount() == 0) {
        destroyBundle(bundle);
        return;
    }
    BundlePending pending;
    pending.m_bundle = bundle;
    csAutoLock lock(&m_pendingLock);
    m_pending.push_back(pending);
}

void BundleManager::unloadBundle(BundleList& list, u32 index) {
    if (index >= list.m_registered.size())
        return;
    BundleFile* bundle = list.m_registered[index];
    // Taken out of the list before closing, so the list never holds a pointer to a destroyed
    // bundle.
    list.m_registered.erase(list.m_registered.begin() + index);
    closeBundle(bundle);
}

void BundleManager::removePendings() {
    csAutoLock lock(&m_pendingLock);
    u32 i = 0;
    while (i < m_pending.size()) {
        BundleFile* bundle = m_pending[i].m_bundle;
        if (bundle->getOpenFileCount() == 0) {
            destroyBundle(bundle);
            // After the erase the next bundle sits at index i, so i must not advance.
            m_pending.erase(m_pending.begin() + i);
        } else {
            ++i;
        }
    }
}

u32 BundleManager::getPendingCount() const {
    csAutoLock lock(&m_pendingLock);
    return static_cast<u32>(m_pending.size());
}

// --- per thread ---

BundleManager::BundleList* BundleManager::getThreadList() {
    // A slot value of 0 means that the thread has no list; unloadBundles puts it back to 0.
    return reinterpret_cast<BundleList*>(m_TLSBundle.getValue());
}

u32 BundleManager::loadBundles() {
    if (BundleList* existing = getThreadList()) {
        synchronizeList(*existing);
        return static_cast<u32>(existing->m_registered.size());
    }
    Vector<BundleInfo> entries;
    u32 version;
    {
        // List and version are copied together and the lock is dropped before the slow disc opens.
        // A registration made during those opens leaves this list with the older version, so the
        // next synchronize picks it up.
        csAutoLock lock(&m_registrationLock);
        entries = m_registered;
        version = m_version;
    }
    BundleList* list = new (MemoryId::mId_System) BundleList();
    if (!list)
        return 0;
    m_TLSBundle.setValue(reinterpret_cast<uPtr>(list));
    if (getThreadList() != list) {
        // A thread without engine thread storage cannot keep a list.
        delete list;
        return 0;
    }
    for (BundleInfo const& info : entries) {
        // An entry that fails to open is skipped, so the answer can be smaller than the registered
        // count. It is not tried again until the version changes.
        if (BundleFile* bundle = openBundle(info))
            list->m_registered.push_back(bundle);
    }
    list->m_version = version;
    return static_cast<u32>(list->m_registered.size());
}

void BundleManager::synchronize() {
    if (BundleList* list = getThreadList())
        synchronizeList(*list);
}

// Builds the registered order from the front. With A, B, C open and C, A, D registered, C moves to
// the front, A is already in place, D is opened and inserted third, and B, left behind them, is
// unloaded.
void BundleManager::synchronizeList(BundleList& list) {
    Vector<BundleInfo> entries;
    u32 version;
    {
        csAutoLock lock(&m_registrationLock);
        if (list.m_version == m_version)
            return;
        entries = m_registered;
        version = m_version;
    }
    Vector<BundleFile*>& registered = list.m_registered;
    // `placed` counts the bundles already in line; it equals the entry index
    // unless an entry failed to open, so that a failed entry never shifts a
    // stale bundle into the kept range.
    u32 placed = 0;
    for (BundleInfo const& entry : entries) {
        String const fileName(entry.m_fileName);
        bool done = false;
        for (u32 j = placed; j < registered.size(); ++j) {
            if (registered[j]->getName() == fileName) {
                BundleFile* bundle = registered[j];
                if (j != placed) {
                    bundle->setPriority(entry.m_priority);
                    registered.erase(registered.begin() + j);
                    registered.insert(registered.begin() + placed, bundle);
                }
                ++placed;
                done = true;
                break;
            }
        }
        if (done)
            continue;
        // A bundle already opened through the global file table is moved over, so it is not opened
        // twice on this thread.
        for (u32 j = 0; j < list.m_onDemand.size(); ++j) {
            if (list.m_onDemand[j]->getName() == fileName) {
                BundleFile* bundle = list.m_onDemand[j];
                list.m_onDemand.erase(list.m_onDemand.begin() + j);
                registered.insert(registered.begin() + placed, bundle);
                ++placed;
                done = true;
                break;
            }
        }
        if (done)
            continue;
        if (BundleFile* bundle = openBundle(entry)) {
            registered.insert(registered.begin() + placed, bundle);
            ++placed;
        }
    }
    // Whatever lies beyond the placed bundles matches no entry any more. Those with open files go
    // to the pending list.
    while (registered.size() > placed)
        unloadBundle(list, static_cast<u32>(registered.size() - 1));
    u32 i = 0;
    // Idle on-demand bundles are dropped at each version change; a later lookup can open them
    // again. Busy ones stay in the list and remain searchable.
    while (i < list.m_onDemand.size()) {
        BundleFile* bundle = list.m_onDemand[i];
        if (bundle->getOpenFileCount() == 0) {
            list.m_onDemand.erase(list.m_onDemand.begin() + i);
            destroyBundle(bundle);
        } else {
            ++i;
        }
    }
    // Stores the version of the copied list, not the current one, so changes made meanwhile are
    // still noticed.
    list.m_version = version;
}

void BundleManager::unloadBundles() {
    BundleList* list = getThreadList();
    if (!list)
        return;
    while (!list->m_registered.empty())
        unloadBundle(*list, static_cast<u32>(list->m_registered.size() - 1));
    for (BundleFile* bundle : list->m_onDemand)
        closeBundle(bundle);
    list->m_onDemand.clear();
    delete list;
    // Clears the slot so that no later call sees the deleted list. Lookups on this thread find
    // nothing until loadBundles runs again.
    m_TLSBundle.setValue(0);
}

// --- lookup ---

BundleFile* BundleManager::getBundle(String const& path) {
    BundleList* list = getThreadList();
    if (!list)
        return nullptr;
    Path const p(path);
    u32 const id = p.getStringID();
    Vector<BundleFile*> const& registered = list->m_registered;
    // The first pass takes bundles whose priority is not normal, the second the normal ones, and
    // each goes from the last registered to the first. With a raised A before a normal B, both
    // holding the path, A wins; if both are normal, B wins.
    for (int pass = 0; pass < 2; ++pass) {
        bool const high = pass == 0;
        // The index is tested before it is lowered, so an empty list does no step and index 0 is
        // still visited without wrapping.
        for (u32 i = static_cast<u32>(registered.size()); i-- > 0;) {
            BundleFile* bundle = registered[i];
            if ((bundle->getPriority() != BundlePriority_Normal) == high && holds(bundle, id))
                return bundle;
        }
    }
    for (BundleFile* bundle : list->m_onDemand)
        if (holds(bundle, id))
            return bundle;

    if (!m_globalFat)
        return nullptr;
    String const name = m_globalFat->findBundleContaining(path);
    if (!isSafeBundleName(name))
        return nullptr;
    String8 const fileName = makeFileName(name);
    String const fileName16(fileName);
    // Already open on this thread, and it does not hold the path.
    for (BundleFile* bundle : registered)
        if (bundle->getName() == fileName16)
            return nullptr;
    for (BundleFile* bundle : list->m_onDemand)
        if (bundle->getName() == fileName16)
            return nullptr;
    BundleFile* bundle = openBundleFile(fileName, false, BundlePriority_Normal);
    if (!bundle)
        return nullptr;
    // Kept even if it turns out not to hold the path: the next lookup then meets it in the check
    // above and does not open the file again.
    list->m_onDemand.push_back(bundle);
    return holds(bundle, id) ? bundle : nullptr;
}

Filepack* BundleManager::fileOpen(String const& path, FilepackOpenFailure* failure) {
    BundleFile* bundle = getBundle(path);
    if (!bundle && failure)
        *failure = FilepackOpenFailure::NotListed;
    return bundle ? bundle->fileOpen(path, failure) : nullptr;
}

bool BundleManager::explainOpenFailure(String const& path, String8& why) {
    BundleFile* bundle = getBundle(path);
    if (!bundle)
        return false;
    FilepackOpenFailure failure = FilepackOpenFailure::None;
    // A successful open here is only a probe, so the file is deleted at once. A failure gives a
    // text such as "listed in music_WII.ipk, but its copy lies past the end of the bundle".
    if (Filepack* file = bundle->fileOpen(path, &failure)) {
        delete file;
        return false;
    }
    why = "listed in ";
    why += String8(bundle->getName().cStr());
    why += ", but ";
    why += describeFilepackOpenFailure(failure);
    return true;
}

// Not a plain table query: like every lookup through getBundle, it may open a bundle from the
// disc.
bool BundleManager::fileExists(String const& path) { return getBundle(path) != nullptr; }

u64 BundleManager::fileGetSize(String const& path) {
    BundleFile* bundle = getBundle(path);
    // 0 is also the answer for a path that no bundle holds, so use fileExists to tell that from an
    // empty file.
    return bundle ? bundle->fileGetSize(path) : 0;
}

u64 BundleManager::fileGetLastTimeWriteAccess(String const& path) {
    BundleFile* bundle = getBundle(path);
    return bundle ? bundle->fileGetLastTimeWriteAccess(path) : 0;
}

bool BundleManager::getPositionInBundle(String const& path, FilesPosition& out) {
    BundleFile* bundle = getBundle(path);
    if (!bundle)
        return false;
    // Written only once a bundle is found; otherwise the caller's record stays untouched.
    out.m_bundle = bundle;
    bundle->fileGetPosition(path, out);
    return true;
}

void BundleManager::orderLoad(Vector<FilesPosition>& requests) {
    FileServer const* server = TemplateSingleton<FileServer>::instance();
    for (FilesPosition& request : requests) {
        String path;
        // A request without a path, or whose path is in no bundle, keeps the position it came with
        // and is still sorted among the others.
        if (!BundleResourceServices::get()->resourcePath(request.m_resource, path))
            continue;
        getPositionInBundle(server ? server->getCookedName(path, 1) : path, request);
    }
    // Requests given as group 1 at 50, group 2 at 900 and group 2 at 100 come out as group 2 at
    // 100, group 2 at 900, group 1 at 50. Equal ones keep the caller's order.
    std::stable_sort(requests.begin(), requests.end(), [](FilesPosition const& a, FilesPosition const& b) {
        if (a.m_groupKey != b.m_groupKey)
            return a.m_groupKey > b.m_groupKey;
        return a.m_position < b.m_position;
    });
}

} // namespace ZOK
