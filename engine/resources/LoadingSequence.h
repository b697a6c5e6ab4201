#pragma once
// Loading sequences: prefetch lists (".bse", read through their cooked
// names) whose files are handed to the prefetch factory, so that the
// resource manager's thread loads them ahead of use. Lists load on the
// calling thread (start-up) or on the "LoadingSequence" thread (the boot
// steps); what they prefetched is kept until the boot releases it.
//
// List file (big-endian): count u32, then count texts, each a u32 length and
// that many UTF-16 units: a data path whose extension picks the prefetch
// function.
//
// One asynchronous list runs at a time (the boot waits for isLoaded before
// starting the next). The running flag is set before the thread starts and
// cleared by the thread as its last act; the kept resources are filled by
// that thread and read by the main thread only once isLoaded answered true.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/string/String.h"
#include "engine/resources/PrefetchFactoryParams.h"

namespace ZOK {

class ArchiveMemory;
class TemplateClientHandler;

class LoadingSequence {
public:
    // One file the sequence prefetched: the resource and the users that the
    // prefetch gave it.
    struct PrefetchResource {
        PrefetchFactory::Params m_params;
    };
    typedef Vector<PrefetchResource> PrefetchResourceList;

    // What the loading thread runs.
    struct Info {
        String m_name;
        u8 m_isStatic = 0;
        TemplateClientHandler* m_clientHandler = nullptr;
    };

    // Reads one list (its cooked name for the file server's platform) and
    // prefetches its entries with the resource manager paused; each entry
    // that holds users on a resource is kept, and every resource prefetched
    // is marked static or not by `isStatic`. `handler` null: the sequence's
    // own handler. A list that is missing, unreadable, bad or cut short
    // prefetches nothing; false then.
    static bool load(const String& name, bool isStatic, TemplateClientHandler* handler);
    // Prefetches paths given in memory with the resource manager paused;
    // appends to `out` each entry that holds users on a resource. No static
    // marking.
    static void load(const Vector<Path>& paths, PrefetchResourceList& out, TemplateClientHandler* handler);
    // Runs load(name, isStatic) on the "LoadingSequence" thread. When the
    // thread cannot start (or there is no thread manager), the list is
    // loaded on the calling thread. False when a list is already running.
    static bool loadAsync(const String& name, bool isStatic, TemplateClientHandler* handler);
    // No list running and the resource manager idle (nothing to load, no
    // queued user operation).
    static bool isLoaded();
    static bool isAsyncRunning();

    // Gives back the users of every kept resource, unless the release is
    // still delayed (the default until disableDelayRelease).
    static void releaseResources();
    // For each entry: the physical user (flag bit 1), then the logical user
    // (bit 0) is given back to the resource manager. The list is emptied and
    // its storage freed, so a second call releases nothing twice.
    static void releaseResources(PrefetchResourceList& resources);
    static void disableDelayRelease();
    static bool isDelayRelease();

    // The kept resources (main thread, once isLoaded).
    static const PrefetchResourceList& getResources();
    // The handler used when a caller gives none.
    static TemplateClientHandler& getClientHandler();

    // The list format: reading fills `paths` (emptied first; a count or a
    // text that the bytes left cannot hold fails the archive and leaves it
    // empty); writing writes them. The list writer is this write pass.
    static void serializeList(ArchiveMemory& archive, Vector<Path>& paths);

    // Back to the program's start state: no list running, the release
    // delayed, nothing kept, the handler's templates freed (tests, shutdown;
    // never while a list runs).
    static void reset();

private:
    static u32 loadProc(void* info);
    static void prefetchEntries(const Vector<Path>& paths, bool markStatic, bool isStatic, PrefetchResourceList& out,
                                TemplateClientHandler* handler);
};

} // namespace ZOK
