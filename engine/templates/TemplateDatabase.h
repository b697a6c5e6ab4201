#pragma once
// The single owner of every template. A template is made at most once per
// file path (keyed by the path's StringID), handed to every caller, and freed
// when its last client leaves. Clients register before they fetch: a
// template nobody registered for lives until shutdown.
//
// Large actor templates can be kept compressed in memory (the cache, filled
// by the prefetch of a loading sequence) and rebuilt from there instead of
// the disc.
//
// Used from the main thread, the scene loader and the loading-sequence
// thread. Locks, in the only order in which they nest:
//   clients lock -> cache lock, clients lock -> templates lock.
// The load lock serialises post-processing (onTemplateLoaded) and is never
// taken while one of the others is held. No lock is held while a file is
// read or inflated.
#include <atomic>

#include <sdk/os/OS.h>

#include "core/TemplateSingleton.h"
#include "core/container/Map.h"
#include "core/container/SafeArray.h"
#include "core/id/StringID.h"
#include "core/object/ObjectFactory.h"
#include "engine/templates/TemplateObj.h"

namespace ZOK {

class ArchiveMemory;

class TemplateDatabase : public TemplateSingleton<TemplateDatabase> {
public:
    // The clients of one template: distinct identities in registration order.
    struct TemplateClients {
        TemplateClients() : m_id(), m_findHint(0) {}
        TemplateClients(const TemplateClients& other) : m_id(other.m_id), m_clients(other.m_clients), m_findHint(0) {}
        TemplateClients& operator=(const TemplateClients& other) {
            m_id = other.m_id;
            m_clients = other.m_clients;
            m_findHint = 0;
            return *this;
        }

        StringID m_id;
        SafeArray<const void*, 8, MemoryId::mId_SafeArray> m_clients;
        i32 m_findHint; // where a client was last found
    };

    // One compressed template file.
    struct TemplateCache {
        u32 m_uncompressedSize;
        u32 m_compressedSize;
        u8* m_data;                // owned, m_compressedSize bytes (zlib)
        const void* m_cacheClient; // the registration made when the file was
                                   // cached; null once that client left
    };

    // Makes a template of some class from its path (memory category 48).
    typedef TemplateObj* (*CreateFromPath)(const Path& path);

    // Empty tables, cooked-data flag 0; publishes the instance.
    TemplateDatabase();
    // clear(), then frees the cache.
    ~TemplateDatabase();

    TemplateDatabase(const TemplateDatabase&) = delete;
    TemplateDatabase& operator=(const TemplateDatabase&) = delete;

    // Makes the instance (memory category 10) when there is none; answers it.
    static TemplateDatabase* create();
    static void destroy();

    // The T of a path, read and post-processed when missing. With
    // prefetchOnly the template is read but not post-processed. Null when
    // the file is missing or bad (it breaks off, or holds bytes after the
    // template), or when the path holds another class. The
    // client is registered by nobody here.
    template <class T>
    const T* getTemplate(const void* client, const Path& path, bool prefetchOnly = false) {
        return static_cast<const T*>(
            getTemplateInternal(client, path, prefetchOnly, T::GetClassCRCStatic(), &createFromPath<T>));
    }
    // For a caller that cannot do without the template of path (a
    // configuration that an alias or another file names), after getTemplate
    // gave it nothing: names the file in the run's failure record
    // (core/file/LoadFailureLog.h) as missing, or as holding a template of
    // another class. A damaged file needs no call: its read failure is
    // named when it happens. An empty path names nothing.
    void reportNoTemplate(const Path& path) const;
    // The T with that path id when it exists, is post-processed and is a T;
    // never reads anything.
    template <class T>
    const T* getTemplate(const void* client, const StringID& id) {
        return static_cast<const T*>(findLoaded(id, T::GetClassCRCStatic()));
    }
    // Reads a T from the path (cache first) and enters it, load pending.
    template <class T>
    T* prefetchTemplate(const Path& path) {
        return static_cast<T*>(prefetchInternal(path, T::GetClassCRCStatic(), &createFromPath<T>));
    }

    // Post-processing: clears the load-pending flag, onTemplateLoaded, and
    // the duplicate-components message when it answers false.
    void loadTemplate(const void* client, TemplateObj* tpl, const Path& path);
    // Destroys the template with that id, if any.
    void unloadTemplate(const StringID& id);

    void addTemplateClient(const StringID& id, const void* client);
    void removeTemplateClient(const StringID& id, const void* client);

    // Whether a template of that path exists (loaded or pending).
    bool hasTemplate(const Path& path) const;
    bool hasTemplate(const StringID& id) const;

    // --- compressed cache ---
    bool hasCacheTemplate(const Path& path) const;
    // A new reading archive with the inflated file, or null when the path is
    // not cached or its bytes do not inflate to the stored size.
    ArchiveMemory* getFromCache(const Path& path) const;
    // Keeps a copy of the compressed bytes under the path's id, with client
    // as the registration the cache holds; an existing entry stays as it is.
    void addToCache(const void* client, const Path& path, u32 uncompressedSize, u32 compressedSize, const u8* data);

    // Empties the clients table and destroys every template. The cache is
    // kept.
    void clear();

    // A count bumped whenever what a lookup may answer changes, in any
    // database of the run: a template entered, post-processed or destroyed,
    // a database made or destroyed. A caller may keep an answer for as long
    // as the count stays the same (World::getGameMaterial does).
    static u32 getChanges() { return s_changes.load(std::memory_order_acquire); }

    i32 getCookedData() const { return m_cookedData; }
    void setCookedData(i32 cooked) { m_cookedData = cooked; }

    // Component templates of actor templates, by class CRC.
    ObjectFactory& getComponentTemplateFactory() { return m_componentFactory; }
    // Behaviour-tree node templates.
    ObjectFactory& getBTTemplateFactory() { return m_btFactory; }
    // Top-level template classes.
    ObjectFactory& getClassTemplateFactory() { return m_classFactory; }

    // --- inspection (tests and diagnostics) ---
    u32 getTemplateCount() const;
    u32 getClientCount(const StringID& id) const;
    bool isTemplateClient(const StringID& id, const void* client) const;
    u32 getCacheCount() const;

private:
    template <class T>
    static TemplateObj* createFromPath(const Path& path) {
        return new (MemoryId::mId_ConfigTemplate) T(path);
    }

    TemplateObj* getTemplateInternal(const void* client, const Path& path, bool prefetchOnly, u32 classCRC,
                                     CreateFromPath create);
    TemplateObj* prefetchInternal(const Path& path, u32 classCRC, CreateFromPath create);
    TemplateObj* findLoaded(const StringID& id, u32 classCRC) const;
    // Under the templates lock.
    TemplateObj* find(const StringID& id) const;
    // Post-processes the template unless another caller already did.
    void loadIfPending(const void* client, TemplateObj* tpl, const Path& path);
    void reportDuplicates(const Path& path);

    mutable OSMutex m_templatesLock;
    mutable OSMutex m_clientsLock;
    mutable OSMutex m_cacheLock;
    mutable OSMutex m_loadLock;
    i32 m_cookedData;
    std::atomic<i32> m_postProcessing; // post-processings under way (load lock)
    static std::atomic<u32> s_changes;
    static void changed() { s_changes.fetch_add(1, std::memory_order_acq_rel); }
    Map<StringID, TemplateObj*> m_templates;
    ObjectFactory m_componentFactory;
    ObjectFactory m_btFactory;
    ObjectFactory m_classFactory;
    Map<StringID, TemplateClients> m_clients;
    Map<StringID, TemplateCache> m_cache;
};

} // namespace ZOK
