/*
 * Turns a list of paths into prefetch calls and keeps the entries that hold users until they are
 * given back. A named list goes through its cooked name, an in-memory archive, serializeList and
 * prefetchEntries; loadAsync takes the same path through loadProc on another thread. The state is
 * file-wide and has no lock: the running flag alone hands the kept list from the loading thread to
 * the main one. Callers therefore wait for isLoaded before they read or release the kept
 * resources.
 */
#include "engine/resources/LoadingSequence.h"

#include <atomic>
#include <new>

#include "core/Assert.h"
#include "core/archive/ArchiveMemory.h"
#include "core/file/FileServer.h"
#include "core/file/ReadWholeFile.h"
#include "core/thread/ThreadSettings.h"
#include "engine/adapters/ThreadManager.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceFileAccessServices.h"
#include "engine/resources/ResourceManager.h"
#include "engine/templates/TemplateClientHandler.h"

namespace ZOK {

namespace {

// The sequence's state. The handler lives in plain storage, built on first
// use and never destroyed at exit (its templates are given back by reset).
LoadingSequence::Info s_info;
LoadingSequence::PrefetchResourceList* s_resources = nullptr;
alignas(LoadingSequence::PrefetchResourceList) unsigned char s_resourcesStorage[sizeof(
    LoadingSequence::PrefetchResourceList)];
alignas(TemplateClientHandler) unsigned char s_handlerStorage[sizeof(TemplateClientHandler)];
TemplateClientHandler* s_clientHandler = nullptr;
std::atomic<u32> s_asyncRunning{0};
u8 s_delayRelease = 1;

LoadingSequence::PrefetchResourceList& keptResources() {
    // Built on first use without a lock, so two threads must not make the first call together.
    if (!s_resources)
        s_resources = new (s_resourcesStorage) LoadingSequence::PrefetchResourceList();
    return *s_resources;
}

bool resourceManagerIdle() {
    ResourceManager* manager = ResourceManager::instance();
    // Both queues count as well as the load list, since user operations may still wait there when
    // nothing is left to load. Without a manager the answer is idle, so waiting on isLoaded can
    // end.
    return !manager || (!manager->hasResourcesToLoad() && manager->getAdditionQueueSize() == 0 &&
                        manager->getRemovalQueueSize() == 0);
}

} // namespace

TemplateClientHandler& LoadingSequence::getClientHandler() {
    // First built by start-up on the main thread, before any list runs.
    if (!s_clientHandler)
        s_clientHandler = new (s_handlerStorage) TemplateClientHandler();
    return *s_clientHandler;
}

const LoadingSequence::PrefetchResourceList& LoadingSequence::getResources() { return keptResources(); }

void LoadingSequence::serializeList(ArchiveMemory& archive, Vector<Path>& paths) {
    if (!archive.isReading()) {
        archive.writeU32(u32(paths.size()));
        for (const Path& path : paths)
            path.getString().serialize(archive);
        return;
    }
    paths.clear();
    const u32 count = archive.readU32();
    // Each entry holds its text's length at least.
    if (archive.hasFailed() || !archive.hasRoomFor(count, 4))
        return;
    // Reserved only after the room check, so a corrupt count cannot force a large allocation: 1000
    // entries need at least 4000 bytes left.
    paths.reserve(count);
    for (u32 i = 0; i < count; ++i) {
        String text;
        text.serialize(archive);
        if (archive.hasFailed())
            break;
        paths.push_back(Path(text));
    }
    // A list that breaks off prefetches nothing, never part of it.
    if (archive.hasFailed())
        paths.clear();
}

// A path that cannot be prefetched is skipped and does not fail the list. The loop has no early
// return, so each pause is matched by its unpause.
void LoadingSequence::prefetchEntries(const Vector<Path>& paths, bool markStatic, bool isStatic,
                                      PrefetchResourceList& out, TemplateClientHandler* handler) {
    ResourceManager* manager = ResourceManager::instance();
    // Paused so that the loading thread does not start on a half-built
    // batch.
    if (manager)
        manager->pause();
    for (const Path& path : paths) {
        PrefetchResource entry;
        entry.m_params.m_templateClientHandler = handler;
        // A large actor template kept in the template database answers true without a resource,
        // hence the second test: there is nothing to keep or mark for it.
        if (!PrefetchFactory::prefetch(path, entry.m_params) || !entry.m_params.m_resourceID.isValid())
            continue;
        // Only entries with users have something to give back later; the others are still marked
        // below.
        if (entry.m_params.m_userFlags != 0)
            out.push_back(entry);
        if (markStatic)
            if (Resource* resource = entry.m_params.m_resourceID.getResource())
                resource->setStatic(isStatic ? 1 : 0);
    }
    if (manager)
        manager->unpause();
}

bool LoadingSequence::load(const String& name, bool isStatic, TemplateClientHandler* handler) {
    String cookedName = name;
    ZOK_ASSERT_MSG(TemplateSingleton<FileServer>::instance(), "the record makes the file server");
    // Where the assertion does not stop the run, a missing file server means the name is opened as
    // given.
    if (const FileServer* server = TemplateSingleton<FileServer>::instance())
        cookedName = server->getCookedNamePlatform(name, server->getPlatform(), 1);
    ArchiveMemory archive;
    if (!readWholeFileToArchive(cookedName, archive))
        return false;
    Vector<Path> paths;
    serializeList(archive, paths);
    if (archive.hasFailed())
        return false;
    prefetchEntries(paths, true, isStatic, keptResources(), handler ? handler : &getClientHandler());
    return true;
}

void LoadingSequence::load(const Vector<Path>& paths, PrefetchResourceList& out, TemplateClientHandler* handler) {
    prefetchEntries(paths, false, false, out, handler);
}

// Keeps the bundles loaded for the whole list. The result of load is dropped, so a missing or bad
// list also clears the running flag and does not block a caller waiting on isLoaded.
u32 LoadingSequence::loadProc(void* argument) {
    const Info* info = static_cast<const Info*>(argument);
    ResourceFileAccessServices* access = ResourceManager::currentFileAccess();
    access->loadBundles();
    load(info->m_name, info->m_isStatic != 0, nullptr);
    access->unloadBundles();
    // Last: the main thread may read the kept resources from here on.
    s_asyncRunning.store(0, std::memory_order_release);
    return 0;
}

bool LoadingSequence::loadAsync(const String& name, bool isStatic, TemplateClientHandler* handler) {
    // This test and the store further down are separate steps, so calls have to come from one
    // thread.
    if (s_asyncRunning.load(std::memory_order_acquire))
        return false;
    // Filled before the thread is created, which reads it through a pointer. It is static, so it
    // outlives this call, and the test above keeps it unchanged while a list runs.
    s_info.m_name = name;
    s_info.m_isStatic = isStatic ? 1 : 0;
    s_info.m_clientHandler = handler ? handler : &getClientHandler();
    // Marked running before the thread exists: a list that ends at once
    // clears the mark after it was set, never before.
    s_asyncRunning.store(1, std::memory_order_release);
    ZOK_ThreadManager* threads = ZOK_ThreadManager::instance();
    if (threads &&
        threads->createThread(&LoadingSequence::loadProc, &s_info, ThreadSettings::m_settings[eThread_LoadingSequence]))
        return true;
    // No thread: the list loads here, and the boot goes on as if it had
    // loaded on its own thread.
    loadProc(&s_info);
    return true;
}

bool LoadingSequence::isAsyncRunning() { return s_asyncRunning.load(std::memory_order_acquire) != 0; }

// The flag is read first: once it is clear, the whole list has been handed over, so the idle test
// covers its work. Before that, the manager could look idle between two entries.
bool LoadingSequence::isLoaded() { return !isAsyncRunning() && resourceManagerIdle(); }

// A call during the delay does nothing and is not remembered; the caller must call again after
// disableDelayRelease.
void LoadingSequence::releaseResources() {
    if (s_delayRelease)
        return;
    releaseResources(keptResources());
}

void LoadingSequence::releaseResources(PrefetchResourceList& resources) {
    ResourceManager* manager = ResourceManager::instance();
    for (PrefetchResource& r : resources) {
        PrefetchFactory::Params& p = r.m_params;
        if (manager && p.m_resourceID.isValid()) {
            // Flags of 3 give back both users, 2 the physical one alone. Without a manager the
            // entries are dropped with no call.
            if (p.m_userFlags & PrefetchFactory::UserFlag_Physical)
                manager->removeUserToResourcePhysicalData(p.m_resourceID);
            if (p.m_userFlags & PrefetchFactory::UserFlag_Logical)
                manager->removeUserToResourceLogicalData(p.m_resourceID);
        }
        p.m_userFlags = 0;
    }
    // Swapping with an empty temporary gives up the storage as well as the entries.
    PrefetchResourceList().swap(resources);
}

void LoadingSequence::disableDelayRelease() { s_delayRelease = 0; }

bool LoadingSequence::isDelayRelease() { return s_delayRelease != 0; }

void LoadingSequence::reset() {
    s_asyncRunning.store(0, std::memory_order_release);
    s_delayRelease = 1;
    // The entries go without their users being given back, so any release has to come before
    // reset.
    PrefetchResourceList().swap(keptResources());
    if (s_clientHandler)
        s_clientHandler->freeUsedTemplates();
    s_info = Info();
}

} // namespace ZOK
