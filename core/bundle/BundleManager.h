#pragma once
// The registered bundles (by name, tag, priority and reference count), opened
// per thread into that thread's bundle list, plus bundles opened on demand
// through the global file table. Parsed file tables are shared between
// threads through the header registry; a bundle with open files is closed
// only later (removePendings, once a frame). Single instance, published by
// its constructor.
//
// Locks: registration (list and version), header registry, pending closes,
// and the access lock that serialises every bundle read. The registry lock
// is taken inside the pending lock only, and never held while a bundle opens.
#include <sdk/os/OS.h>

#include "core/bundle/BundlePriority.h"
#include "core/bundle/FilesPosition.h"
#include "core/container/Map.h"
#include "core/container/Vector.h"
#include "core/string/String8.h"
#include "core/thread/ThreadLocalStorage.h"
#include "core/types.h"

namespace ZOK {

class BundleFile;
class Filepack;
enum class FilepackOpenFailure : u8;
class GlobalFat;
class SharableBundleHeader;
class String;

class BundleManager {
public:
    struct BundleInfo {
        BundleInfo() : m_refCount(0), m_useCache(0), m_priority(BundlePriority_Normal) {}
        u32 m_refCount;
        String8 m_fileName; // name + "_WII.ipk"
        String8 m_name;
        String8 m_tag;
        i32 m_useCache;
        BundlePriority m_priority;
    };

    struct BundlePending {
        BundleFile* m_bundle;
    };

    // One per thread, in the thread-local slot m_TLSBundle.
    struct BundleList {
        BundleList() : m_version(0) {}
        Vector<BundleFile*> m_registered; // in the order of the registered list
        Vector<BundleFile*> m_onDemand;   // opened through the global file table
        u32 m_version;
    };

    class HeaderRegistry {
    public:
        HeaderRegistry();
        ~HeaderRegistry();
        // Registers the header under the file name with count 1 (true); when
        // the name holds one already, destroys the given header, hands back
        // the registered one with its count grown, and answers false.
        bool add(String8 const& fileName, SharableBundleHeader*& header);
        // The registered header with its count grown, or null.
        SharableBundleHeader* acquire(String8 const& fileName);
        // Drops one count; at 0 the header is destroyed and the name removed.
        void release(String8 const& fileName);
        u32 getCount() const;

    private:
        mutable OSMutex m_lock;
        Map<String8, SharableBundleHeader*> m_headers;
    };

    // The bundle file name of a bundle name: "%ls_%ls.ipk" with "WII".
    static String8 makeFileName(String const& name);
    static char const* const PlatformName;

    BundleManager();
    // Closes the calling thread's bundles, every pending bundle (files still
    // open on them are cut off) and the global file table.
    ~BundleManager();
    BundleManager(BundleManager const&) = delete;
    BundleManager& operator=(BundleManager const&) = delete;

    // --- registration ---
    // A name already registered gains a reference (true). Otherwise false
    // when the disc file does not exist; else a new entry, the version steps.
    bool registerBundle(String const& name, int useCache, BundlePriority priority, char const* tag);
    // Whether a registration of the name existed; it loses one reference.
    bool unregisterBundle(String const& name);
    bool unregisterBundle(u32 index);
    // Every entry with the tag loses one reference; answers 0.
    int unregisterBundleTag(char const* tag);
    bool isRegistered(String const& name) const;
    // Loads "secure_fat.gf" when no table is loaded; whether one is.
    bool loadSecureFat();

    u32 getRegisteredCount() const;
    u32 getVersion() const;
    // A copy of the registered list (tests and diagnostics).
    Vector<BundleInfo> getRegisteredList() const;

    // --- per thread ---
    // Opens every registered bundle into the calling thread's list; answers
    // the number opened. A thread that has a list already is synchronised.
    u32 loadBundles();
    // Brings the calling thread's list in line with the registered list.
    void synchronize();
    // Closes (or hands over for later) every bundle of the calling thread
    // and deletes its list.
    void unloadBundles();
    // The calling thread's list, or null.
    static BundleList* getThreadList();

    // --- lookup, in the calling thread's list ---
    BundleFile* getBundle(String const& path);
    // Null when no bundle lists the path, or when the one that does cannot
    // hand out its bytes (failure, when given, gets why).
    Filepack* fileOpen(String const& path, FilepackOpenFailure* failure = nullptr);
    // Why a path that a bundle lists does not open: "listed in
    // <bundle file>, but <reason>". False when no bundle lists it or it
    // opens (the open is tried again, so this is for reports only).
    bool explainOpenFailure(String const& path, String8& why);
    bool fileExists(String const& path);
    u64 fileGetSize(String const& path);
    u64 fileGetLastTimeWriteAccess(String const& path);
    bool getPositionInBundle(String const& path, FilesPosition& out);
    // Places each request (its resource's cooked name) and sorts them by
    // group key, larger first, then by position, smaller first.
    void orderLoad(Vector<FilesPosition>& requests);

    // --- housekeeping ---
    // Destroys the pending bundles that have no open file.
    void removePendings();
    u32 getPendingCount() const;
    void lockAccess() { OSLockMutex(&m_accessLock); }
    void unlockAccess() { OSUnlockMutex(&m_accessLock); }

    GlobalFat* getGlobalFat() const { return m_globalFat; }
    HeaderRegistry& getHeaderRegistry() { return m_headerRegistry; }

    static ThreadLocalStorage m_TLSBundle;

private:
    BundleFile* openBundle(BundleInfo const& info);
    BundleFile* openBundleFile(String8 const& fileName, bool useCache, BundlePriority priority);
    // Destroys the bundle, or parks it while files are open on it.
    void closeBundle(BundleFile* bundle);
    void destroyBundle(BundleFile* bundle);
    void unloadBundle(BundleList& list, u32 index);
    i32 findByName(String8 const& name) const;
    void synchronizeList(BundleList& list);

    HeaderRegistry m_headerRegistry;
    mutable OSMutex m_registrationLock;
    u32 m_version;
    Vector<BundleInfo> m_registered;
    mutable OSMutex m_pendingLock;
    Vector<BundlePending> m_pending;
    GlobalFat* m_globalFat;
    OSMutex m_accessLock;
};

} // namespace ZOK
