#pragma once
// The console renderer's display-list caches: one per vertex format, keyed
// by what an element's index stream depends on. Lists unused for half a
// second are evicted; each cache holds at most MaxBytes of lists (past it
// elements are drawn directly); a list whose index buffer goes waits for a
// good sync before its memory is freed. The last few evicted lists keep
// their map node and memory aside (SpareLists of at most SpareBytes each),
// so an element that comes back into view is recorded again without an
// allocation.
#include "core/container/Map.h"
#include "core/container/Vector.h"
#include "core/types.h"

namespace ZOK {

class ZOK_IndexBuffer;
struct ZOK_MeshElement;

// What a list's index stream depends on; ordered by index buffer, count,
// first vertex, attribute count, then element (0x17 only), each unsigned.
struct MeshElementDisplayListRef {
    const ZOK_IndexBuffer* m_indexBuffer = nullptr;
    u32 m_first = 0;
    u32 m_count = 0;
    u8 m_attributes = 0;
    const ZOK_MeshElement* m_element = nullptr;

    bool operator<(const MeshElementDisplayListRef& o) const {
        if (m_indexBuffer != o.m_indexBuffer)
            return uPtr(m_indexBuffer) < uPtr(o.m_indexBuffer);
        if (m_count != o.m_count)
            return m_count < o.m_count;
        if (m_first != o.m_first)
            return m_first < o.m_first;
        if (m_attributes != o.m_attributes)
            return m_attributes < o.m_attributes;
        return uPtr(m_element) < uPtr(o.m_element);
    }
};

struct GFXDisplayList {
    void* m_memory = nullptr;
    u32 m_size = 0;     // bytes recorded
    u8 m_index16 = 0;   // indices of 16 bits (else 8)
    u32 m_lastUse = 0;  // OS time in ticks, low 32 bits
    u32 m_capacity = 0; // bytes allocated
};

class WiiDisplayListCache {
public:
    enum Cache : u32 { PC = 0, PT = 1, PCT = 2, PCBT = 3, PNC3T = 4, CacheCount = 5 };
    static constexpr u32 MaxBytes = 512 * 1024;
    static constexpr u32 StaleMs = 500;
    static constexpr u32 SpareLists = 16;
    static constexpr u32 SpareBytes = 16 * 1024;
    typedef Map<MeshElementDisplayListRef, GFXDisplayList> ListMap;
    typedef ListMap::node_type SpareNode;

    WiiDisplayListCache() { m_spares.reserve(SpareLists); }
    // Frees every list and every deferred block (nothing draws after).
    ~WiiDisplayListCache();
    WiiDisplayListCache(const WiiDisplayListCache&) = delete;
    WiiDisplayListCache& operator=(const WiiDisplayListCache&) = delete;

    // The cache of a vertex format, or CacheCount for none.
    static u32 cacheOf(u32 format);

    // Keeps an evicted list's node and memory for reuse when there is room
    // (a list the replays are done with); otherwise frees its memory.
    void spareOrFree(SpareNode&& node);
    // A spare node whose memory holds capacity bytes (the smallest that
    // does), or an empty node.
    SpareNode takeSpare(u32 capacity);

    ListMap m_maps[CacheCount];
    u32 m_bytes[CacheCount] = {};
    Vector<SpareNode> m_spares;   // capacity reserved up front: never grows in a frame
    Vector<void*> m_deferredFree; // memory of dropped lists a replay may still read
    u32 m_builds = 0;
    u32 m_replays = 0;
    u32 m_direct = 0; // draws without a list (no cache, full cache, too long)
    u32 m_evicted = 0;
    u32 m_reused = 0;  // lists recorded again into a spare's memory
    u32 m_refused = 0; // elements outside their buffers

    u32 listCount(u32 cache) const { return cache < CacheCount ? u32(m_maps[cache].size()) : 0; }
};

} // namespace ZOK
