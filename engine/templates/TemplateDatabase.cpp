#include "engine/templates/TemplateDatabase.h"

#include <cstdio>

#include "core/Assert.h"
#include "core/archive/ArchiveMemory.h"
#include "core/file/FileServer.h"
#include "core/file/LoadFailureLog.h"
#include "core/memory/Memory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/serialize/SerializerObjectBinaryFile.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "core/thread/Synchronize.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/compress/Compress.h"

namespace ZOK {

std::atomic<u32> TemplateDatabase::s_changes{0};

TemplateDatabase::TemplateDatabase() : m_cookedData(0), m_postProcessing(0) {
    changed();
    Synchronize::createCriticalSection(&m_templatesLock);
    Synchronize::createCriticalSection(&m_clientsLock);
    Synchronize::createCriticalSection(&m_cacheLock);
    Synchronize::createCriticalSection(&m_loadLock);
    setInstance(this);
}

TemplateDatabase::~TemplateDatabase() {
    clearInstance(this);
    clear();
    changed();
    // The cache outlives clear(); its bytes go with the database.
    csAutoLock lock(&m_cacheLock);
    for (auto& entry : m_cache)
        if (entry.second.m_data)
            Memory::free(entry.second.m_data);
    m_cache.clear();
}

TemplateDatabase* TemplateDatabase::create() {
    if (!instance())
        new (MemoryId::mId_Singleton) TemplateDatabase();
    return instance();
}

void TemplateDatabase::destroy() {
    TemplateDatabase* db = instance();
    if (db) {
        db->~TemplateDatabase();
        Memory::free(db);
    }
}

// --- lookups ---------------------------------------------------------------

TemplateObj* TemplateDatabase::find(const StringID& id) const {
    csAutoLock lock(&m_templatesLock);
    auto it = m_templates.find(id);
    return it == m_templates.end() ? nullptr : it->second;
}

TemplateObj* TemplateDatabase::findLoaded(const StringID& id, u32 classCRC) const {
    TemplateObj* tpl = find(id);
    if (!tpl || !tpl->IsClassCRC(classCRC))
        return nullptr;
    if (tpl->isLoadPending())
        return nullptr;
    if (m_postProcessing.load() != 0) {
        // Not answered half-done: wait for the post-processing under way.
        csAutoLock lock(&m_loadLock);
    }
    return tpl;
}

bool TemplateDatabase::hasTemplate(const Path& path) const { return hasTemplate(StringID(path.getStringID())); }

void TemplateDatabase::reportNoTemplate(const Path& path) const {
    const String8 name = path.getString8();
    if (!name.getLen() || LoadFailureLog::hasFile(name.cStr()))
        return;
    if (hasTemplate(path))
        LoadFailureLog::add(name.cStr(), nullptr, "the file holds a template of another class than the one asked for");
    else
        LoadFailureLog::add(name.cStr(), "the template", ReadFailure{ReadFailureCause::CannotOpen, 0, 0});
}

bool TemplateDatabase::hasTemplate(const StringID& id) const { return find(id) != nullptr; }

// --- getTemplate family -----------------------------------------------------

TemplateObj* TemplateDatabase::getTemplateInternal(const void* client, const Path& path, bool prefetchOnly,
                                                   u32 classCRC, CreateFromPath create) {
    TemplateObj* tpl = find(StringID(path.getStringID()));
    if (prefetchOnly) {
        if (tpl)
            return tpl->IsClassCRC(classCRC) ? tpl : nullptr;
        return prefetchInternal(path, classCRC, create);
    }
    if (tpl) {
        // While some post-processing runs, a template whose flag is already
        // clear may still be in the middle of it: wait for it under the lock.
        if (tpl->isLoadPending() || m_postProcessing.load() != 0)
            loadIfPending(client, tpl, path);
        return tpl->IsClassCRC(classCRC) ? tpl : nullptr;
    }
    tpl = prefetchInternal(path, classCRC, create);
    if (tpl)
        loadIfPending(client, tpl, path);
    return tpl;
}

TemplateObj* TemplateDatabase::prefetchInternal(const Path& path, u32 classCRC, CreateFromPath create) {
    // Templates come from cooked data only; there is no other source.
    if (!m_cookedData)
        return nullptr;

    const StringID id(path.getStringID());
    TemplateObj* tpl = nullptr;
    {
        CSerializerObjectBinaryFile fileSerializer;
        CSerializerObjectBinary* serializer = &fileSerializer;
        CSerializerObjectBinary cacheSerializer(getFromCache(path), 1);
        if (cacheSerializer.getArchive()) {
            serializer = &cacheSerializer;
        } else {
            String text = path.getString();
            ZOK_ASSERT_MSG(TemplateSingleton<FileServer>::instance(), "the record makes the file server");
            if (const FileServer* fs = TemplateSingleton<FileServer>::instance())
                fileSerializer.open(fs->getCookedName(text, 1), 1);
            else
                fileSerializer.open(text, 1);
        }
        // A missing file: nothing is reported and nothing is stored.
        if (!serializer->getArchive())
            return nullptr;
        tpl = create(path);
        if (!tpl)
            return nullptr;
        tpl->Serialize(serializer, ESerializeFlag_DataRead);
        // Truncated or corrupt bytes fail the load as a whole; so do bytes
        // the template did not read (a file of zeros reads as an empty
        // template otherwise).
        if (serializer->hasFailed() || serializer->getArchive()->getBytesLeft() != 0) {
            // The file is there: its failure goes to the run's record (a
            // missing one is the caller's to report, as some are optional).
            const String8 name = path.getString8();
            if (serializer->hasFailed()) {
                LoadFailureLog::add(name.cStr(), "the template", serializer->getReadFailure());
            } else {
                char reason[96];
                std::snprintf(reason, sizeof(reason),
                              "damaged: the template does not read (%u bytes past its end at byte %u)",
                              serializer->getArchive()->getBytesLeft(), serializer->getArchive()->getCursor());
                LoadFailureLog::add(name.cStr(), "the template", reason);
            }
            delete tpl;
            return nullptr;
        }
        tpl->setLoadPending(true);
    }

    // Two first requests for the same path on two threads both read it; the
    // first one entered is kept and every caller gets it, so no template is
    // leaked or freed while someone holds it.
    TemplateObj* existing = nullptr;
    {
        csAutoLock lock(&m_templatesLock);
        auto it = m_templates.find(id);
        if (it != m_templates.end() && it->second)
            existing = it->second;
        else
            m_templates[id] = tpl;
        changed();
    }
    if (existing) {
        delete tpl;
        return existing->IsClassCRC(classCRC) ? existing : nullptr;
    }
    return tpl;
}

void TemplateDatabase::loadTemplate(const void* client, TemplateObj* tpl, const Path& path) {
    if (!tpl)
        return;
    bool ok;
    {
        csAutoLock lock(&m_loadLock);
        m_postProcessing.fetch_add(1);
        tpl->setLoadPending(false);
        changed();
        ok = tpl->onTemplateLoaded();
        m_postProcessing.fetch_sub(1);
    }
    if (!ok)
        reportDuplicates(path);
}

void TemplateDatabase::loadIfPending(const void* client, TemplateObj* tpl, const Path& path) {
    bool ok = true;
    {
        csAutoLock lock(&m_loadLock);
        if (!tpl->isLoadPending())
            return; // post-processed meanwhile by another caller
        m_postProcessing.fetch_add(1);
        tpl->setLoadPending(false);
        changed();
        ok = tpl->onTemplateLoaded();
        m_postProcessing.fetch_sub(1);
    }
    if (!ok)
        reportDuplicates(path);
}

void TemplateDatabase::reportDuplicates(const Path& path) {
    SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance();
    if (!system)
        return;
    String text("Duplicate components in :\n");
    text += path.getString();
    system->messageBox(String("ERROR"), text, 1, 0);
}

void TemplateDatabase::unloadTemplate(const StringID& id) {
    TemplateObj* tpl = nullptr;
    {
        csAutoLock lock(&m_templatesLock);
        auto it = m_templates.find(id);
        if (it == m_templates.end())
            return;
        tpl = it->second;
        m_templates.erase(it);
        changed();
    }
    delete tpl;
}

// --- clients ---------------------------------------------------------------

void TemplateDatabase::addTemplateClient(const StringID& id, const void* client) {
    csAutoLock lock(&m_clientsLock);
    auto it = m_clients.find(id);
    if (it == m_clients.end()) {
        TemplateClients entry;
        entry.m_id = id;
        if (!entry.m_clients.setCapacity(8))
            return;
        entry.m_clients.push_back(client);
        m_clients.emplace(id, entry);
        return;
    }
    TemplateClients& entry = it->second;
    if (entry.m_clients.find(client, &entry.m_findHint) >= 0)
        return;
    entry.m_clients.push_back(client);
}

void TemplateDatabase::removeTemplateClient(const StringID& id, const void* client) {
    csAutoLock lock(&m_clientsLock);
    auto it = m_clients.find(id);
    if (it == m_clients.end())
        return;
    TemplateClients& entry = it->second;
    const i32 index = entry.m_clients.find(client, &entry.m_findHint);
    if (index < 0)
        return;
    entry.m_clients.removeAt(u32(index));
    entry.m_findHint = 0;
    const u32 left = entry.m_clients.size();

    bool cached = false;
    bool onlyCacheClientLeft = false;
    u8* freedBytes = nullptr;
    {
        csAutoLock cacheLock(&m_cacheLock);
        auto cacheIt = m_cache.find(id);
        if (cacheIt != m_cache.end()) {
            cached = true;
            TemplateCache& cache = cacheIt->second;
            // The cache's own registration ends when that client leaves.
            if (cache.m_cacheClient == client)
                cache.m_cacheClient = nullptr;
            if (left == 0) {
                freedBytes = cache.m_data;
                m_cache.erase(cacheIt);
            } else if (left == 1) {
                onlyCacheClientLeft = cache.m_cacheClient && entry.m_clients[0] == cache.m_cacheClient;
            }
        }
    }

    if (cached) {
        if (left == 0) {
            if (freedBytes)
                Memory::free(freedBytes);
            m_clients.erase(it);
            // Nobody uses the template any more and nothing can rebuild it:
            // it goes too rather than living on unowned until shutdown.
            unloadTemplate(id);
        } else if (onlyCacheClientLeft) {
            // Only the caching registration holds it: the object goes, the
            // compressed bytes stay to rebuild it on the next request.
            if (hasTemplate(id))
                unloadTemplate(id);
        }
        return;
    }
    if (left == 0) {
        unloadTemplate(id);
        m_clients.erase(it);
    }
}

// --- cache -----------------------------------------------------------------

bool TemplateDatabase::hasCacheTemplate(const Path& path) const {
    csAutoLock lock(&m_cacheLock);
    return m_cache.find(StringID(path.getStringID())) != m_cache.end();
}

ArchiveMemory* TemplateDatabase::getFromCache(const Path& path) const {
    u32 uncompressedSize = 0;
    u32 compressedSize = 0;
    const u8* data = nullptr;
    {
        csAutoLock lock(&m_cacheLock);
        auto it = m_cache.find(StringID(path.getStringID()));
        if (it == m_cache.end())
            return nullptr;
        uncompressedSize = it->second.m_uncompressedSize;
        compressedSize = it->second.m_compressedSize;
        data = it->second.m_data;
    }
    // The entry cannot go while it is read: the reader is a registered
    // client, and an entry is removed only when no client is left.
    if (!uncompressedSize || !data)
        return nullptr;
    ArchiveMemory* archive = new (MemoryId::mId_Archive) ArchiveMemory();
    if (!archive)
        return nullptr;
    u8* buffer = archive->createReadingBuffer(uncompressedSize);
    // Bytes that do not inflate to the stored size are not parsed: the entry
    // counts as not cached.
    if (!buffer || Compress::uncompressBuffer(buffer, uncompressedSize, data, compressedSize) != uncompressedSize) {
        delete archive;
        return nullptr;
    }
    archive->setCursor(0);
    return archive;
}

void TemplateDatabase::addToCache(const void* client, const Path& path, u32 uncompressedSize, u32 compressedSize,
                                  const u8* data) {
    if (!data || !compressedSize)
        return;
    const StringID id(path.getStringID());
    {
        csAutoLock lock(&m_cacheLock);
        if (m_cache.find(id) != m_cache.end())
            return;
    }
    u8* copy = static_cast<u8*>(Memory::mallocCategory(compressedSize, MemoryId::mId_ConfigTemplate));
    if (!copy)
        return;
    WII_memcpy(copy, data, compressedSize);
    csAutoLock lock(&m_cacheLock);
    if (m_cache.find(id) != m_cache.end()) {
        Memory::free(copy); // entered meanwhile: the first data stay
        return;
    }
    TemplateCache entry;
    entry.m_uncompressedSize = uncompressedSize;
    entry.m_compressedSize = compressedSize;
    entry.m_data = copy;
    entry.m_cacheClient = client;
    m_cache.emplace(id, entry);
}

// --- shutdown and inspection -----------------------------------------------

void TemplateDatabase::clear() {
    {
        csAutoLock lock(&m_clientsLock);
        m_clients.clear();
    }
    Map<StringID, TemplateObj*> doomed;
    {
        csAutoLock lock(&m_templatesLock);
        doomed.swap(m_templates);
        changed();
    }
    for (auto& entry : doomed)
        delete entry.second;
}

u32 TemplateDatabase::getTemplateCount() const {
    csAutoLock lock(&m_templatesLock);
    return u32(m_templates.size());
}

u32 TemplateDatabase::getClientCount(const StringID& id) const {
    csAutoLock lock(&m_clientsLock);
    auto it = m_clients.find(id);
    return it == m_clients.end() ? 0 : it->second.m_clients.size();
}

bool TemplateDatabase::isTemplateClient(const StringID& id, const void* client) const {
    csAutoLock lock(&m_clientsLock);
    auto it = m_clients.find(id);
    return it != m_clients.end() && it->second.m_clients.find(client) >= 0;
}

u32 TemplateDatabase::getCacheCount() const {
    csAutoLock lock(&m_cacheLock);
    return u32(m_cache.size());
}

} // namespace ZOK
