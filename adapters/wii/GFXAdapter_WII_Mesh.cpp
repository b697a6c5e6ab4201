// The console renderer's meshes: each element's index stream recorded once
// into a display list and replayed each frame (the vertex arrays are set
// again before every replay, so a list survives its vertices moving), the
// per-draw vertex work of animated and patch vertices, and drawMesh.
#include <math.h>
#include <string.h>

#include <sdk/gx/gx.h>
#include <sdk/os/OS.h>
#include <sdk/os/OSSync.h>

#include "adapters/wii/GFXAdapter_WII.h"
#include "adapters/wii/WiiVertexIndex.h"
#include "core/memory/MEM_Manager.h"
#include "core/memory/Memory.h"

namespace ZOK {

namespace {

constexpr u32 MaxListVertices = 0xFFFF; // one GXBegin

// Keeps the low 32 bits of the clock. Ages are taken as unsigned differences, which stay right
// across a wrap as long as the real span is below 2^32 ticks.
u32 meshNowTicks() { return u32(OSGetTime()); }

// The copy through memcpy reads a float from raw vertex bytes without breaking the aliasing rules
// or asking for an aligned address.
f32 meshReadF32(const u8* p) {
    f32 v;
    memcpy(&v, p, 4);
    return v;
}

void meshFreeList(void* memory) { Memory::alignedFree(memory); }

} // namespace

// ---- the caches

WiiDisplayListCache::~WiiDisplayListCache() {
    // List memory has three possible holders: a map entry, the deferred queue, or a spare node. A
    // block is in one of them at a time, so each is freed once here.
    for (ListMap& map : m_maps) {
        for (auto& entry : map)
            meshFreeList(entry.second.m_memory);
        map.clear();
    }
    for (void* p : m_deferredFree)
        meshFreeList(p);
    m_deferredFree.clear();
    for (SpareNode& node : m_spares)
        meshFreeList(node.mapped().m_memory);
    m_spares.clear();
}

// Keeps an evicted map node together with its list memory, so the next recording can save both
// allocations. The number of spares and the size of each are bounded; past either bound the memory
// is freed, and the emptied node goes with the caller's handle.
void WiiDisplayListCache::spareOrFree(SpareNode&& node) {
    if (m_spares.size() < SpareLists && node.mapped().m_capacity <= SpareBytes) {
        m_spares.push_back(std::move(node));
        return;
    }
    meshFreeList(node.mapped().m_memory);
}

// Best fit: the smallest spare that is large enough. With spares of 256, 512 and 1024 bytes, a
// request for 300 takes the one of 512. An index equal to the size of the array means none was
// found, and an empty node is returned.
WiiDisplayListCache::SpareNode WiiDisplayListCache::takeSpare(u32 capacity) {
    u32 best = u32(m_spares.size());
    for (u32 i = 0; i < m_spares.size(); ++i) {
        const u32 c = m_spares[i].mapped().m_capacity;
        if (c >= capacity && (best == m_spares.size() || c < m_spares[best].mapped().m_capacity))
            best = i;
    }
    if (best == m_spares.size())
        return SpareNode();
    SpareNode node = std::move(m_spares[best]);
    // The last spare fills the hole, so nothing is shifted; the order of the spares carries no
    // meaning.
    m_spares[best] = std::move(m_spares.back());
    m_spares.pop_back();
    return node;
}

// CacheCount is the answer for a format that has no cache. FindOrCreateMeshElementDisplayList then
// returns null and the element is drawn directly.
u32 WiiDisplayListCache::cacheOf(u32 format) {
    switch (format) {
    case WiiVertexFormat::PC:
        return PC;
    case WiiVertexFormat::PT:
    case WiiVertexFormat::PTGlobal:
        return PT;
    case WiiVertexFormat::PCT:
        return PCT;
    case WiiVertexFormat::PCBT:
        return PCBT;
    case WiiVertexFormat::PNC3T:
        return PNC3T;
    default:
        return CacheCount;
    }
}

namespace {

// The number of indices written per vertex. It sizes the list and is also part of the key, so a
// list recorded with the extra refraction coordinate is not replayed without it. PC has the same
// count either way.
u8 meshAttributeCount(u32 format, bool refraction) {
    u8 n;
    switch (format) {
    case WiiVertexFormat::PC:
        return 2; // no texture coordinates: never a second set
    case WiiVertexFormat::PT:
    case WiiVertexFormat::PTGlobal:
        n = 2;
        break;
    case WiiVertexFormat::PCBT:
        n = 4;
        break;
    default:
        n = 3;
        break;
    }
    return u8(n + (refraction ? 1 : 0));
}

// The element's range inside its buffers: indices (or vertices) that exist
// and vertex numbers below the buffer's count.
bool meshElementInside(const ZOK_VertexBuffer* vb, const ZOK_MeshElement& e) {
    if (e.m_count == 0)
        return false;
    // The sum is made in 64 bits: with a start of 0xFFFFFFFF and a count of 2 a 32-bit sum would
    // wrap to 1 and pass.
    if (!e.m_indexBuffer)
        return u64(e.m_startIndex) + e.m_count <= vb->m_vertexCount;
    const ZOK_IndexBuffer* ib = e.m_indexBuffer;
    if (!ib->m_data || u64(e.m_startIndex) + e.m_count > ib->m_indexCount)
        return false;
    const u16* idx = static_cast<const u16*>(ib->m_data) + e.m_startIndex;
    for (u32 i = 0; i < e.m_count; ++i)
        if (idx[i] >= vb->m_vertexCount)
            return false;
    // 0x8187 positions are numbered in index order and streamed into ring
    // space of one position per index, so an element may hold more indices
    // than its buffer has vertices (a strip shares its vertices).
    return true;
}

// Decides the index width of a recorded list. Eight bits are used only when no index reaches 255,
// since the hardware takes 0xFF as a position index to mean that the vertex is skipped.
bool meshNeeds16(const ZOK_VertexBuffer* vb, const ZOK_MeshElement& e) {
    if (!e.m_indexBuffer)
        return u64(e.m_startIndex) + e.m_count > 254;
    // PNC3T positions are numbered from 0 to count - 1 whatever the index values are, so the count
    // has to be looked at as well as the indices.
    if (vb->m_vertexFormat == WiiVertexFormat::PNC3T && e.m_count >= 255)
        return true;
    const u16* idx = static_cast<const u16*>(e.m_indexBuffer->m_data) + e.m_startIndex;
    for (u32 i = 0; i < e.m_count; ++i)
        if (idx[i] >= 255)
            return true;
    return false;
}

} // namespace

// Returns the recorded list or null, and null simply means that the caller draws the element
// directly. The shader must already be chosen, as m_currentTevType decides whether the refraction
// coordinate is part of the list.
GFXDisplayList* GFXAdapter_WII::FindOrCreateMeshElementDisplayList(ZOK_VertexBuffer* vb,
                                                                   const ZOK_MeshElement& element) {
    WiiDisplayListCache& dl = m_displayLists;
    if (!vb)
        return nullptr;
    const u32 f = vb->m_vertexFormat;
    const u32 cache = WiiDisplayListCache::cacheOf(f);
    if (cache == WiiDisplayListCache::CacheCount)
        return nullptr;
    const bool refraction = m_currentTevType == Tev_Refraction;
    MeshElementDisplayListRef key;
    // The vertex buffer is not part of the key: elements with the same index buffer, range and
    // attribute count share one list within a format's cache. PCBT is the exception, where the
    // element's own address keeps two elements with equal ranges apart.
    key.m_indexBuffer = element.m_indexBuffer;
    key.m_first = element.m_startIndex;
    key.m_count = element.m_count;
    key.m_attributes = meshAttributeCount(f, refraction);
    key.m_element = f == WiiVertexFormat::PCBT ? &element : nullptr;
    WiiDisplayListCache::ListMap& map = dl.m_maps[cache];
    auto found = map.find(key);
    if (found != map.end())
        return &found->second;

    // These checks run only before recording; a hit has already returned above. A count over
    // 65,535 does not fit one GXBegin and goes to the batches of the direct path.
    if (element.m_count > MaxListVertices || !vb->m_data || !meshElementInside(vb, element))
        return nullptr;
    const bool index16 = meshNeeds16(vb, element);
    const u64 size = u64(element.m_count) * key.m_attributes * (index16 ? 2 : 1);
    // Rounds to the 32-byte units that display lists need and leaves at least 96 bytes for the
    // draw command and the padding. For 300 vertices with 3 one-byte indices, size is 900 and
    // capacity is 1027 rounded down to 1024.
    const u32 capacity = u32((size + 127) & ~u64(31));
    WiiDisplayListCache::SpareNode spare = dl.takeSpare(capacity);
    // A spare may be larger than needed. Its real capacity is what counts against the budget and
    // is stored in the list, so that eviction later subtracts the same number.
    const u32 held = spare ? spare.mapped().m_capacity : capacity;
    if (u64(dl.m_bytes[cache]) + held > WiiDisplayListCache::MaxBytes) {
        if (spare)
            dl.spareOrFree(std::move(spare));
        return nullptr; // full: drawn directly until lists are evicted
    }
    void* memory = nullptr;
    if (spare) {
        memory = spare.mapped().m_memory;
    } else {
        MEM_Manager::PushThreadFlags(2);
        memory = Memory::alignedMallocCategory(capacity, 32, MemoryId::mId_IndexBuffer);
        // Popped before the null test, so that a failed allocation does not leave the thread's
        // flags changed.
        MEM_Manager::PopThreadFlags();
        if (!memory)
            return nullptr;
    }
    // Recording writes to memory past the data cache. Old cached lines of this block must go
    // first, or they could be written back later over the recorded commands.
    DCInvalidateRange(memory, held);

    // The encoding follows the descriptors in force while recording.
    setVertexDesc(vb, index16, refraction);
    GXBeginDisplayList(memory, held);
    GXBegin(GX_TRIANGLES, GX_VTXFMT0, u16(element.m_count));
    const u8* data = static_cast<const u8*>(vb->m_data) + (f == WiiVertexFormat::PNC3T ? 0 : vb->m_lockedOffset);
    const u32 stride = getVertexStride(f);
    if (!element.m_indexBuffer) {
        for (u32 i = 0; i < element.m_count; ++i) {
            const u32 v = element.m_startIndex + i;
            wiiIndexedVertex(f, data, stride, v, v, index16, refraction);
        }
    } else {
        const u16* idx = static_cast<const u16*>(element.m_indexBuffer->m_data) + element.m_startIndex;
        // For PNC3T the position number is the place in the index stream, because
        // computeMeshElement writes one moved position per index. Indices 7, 3, 7 give the
        // positions 0, 1, 2, while the other attributes still use 7, 3, 7.
        for (u32 i = 0; i < element.m_count; ++i)
            wiiIndexedVertex(f, data, stride, idx[i], f == WiiVertexFormat::PNC3T ? i : idx[i], index16, refraction);
    }
    GXEnd();
    const u32 recorded = GXEndDisplayList();
    // The library returns 0 when the list did not fit its memory. Nothing has been entered in the
    // map or the byte count yet, so handing the memory back undoes everything.
    if (!recorded) {
        if (spare)
            dl.spareOrFree(std::move(spare));
        else
            meshFreeList(memory);
        return nullptr;
    }
    // Does not wait for the flush to finish. The PPCSync before the replay in drawMeshElement does
    // that.
    DCFlushRangeNoSync(memory, recorded);
    GFXDisplayList list;
    list.m_memory = memory;
    list.m_size = recorded;
    list.m_index16 = index16 ? 1 : 0;
    list.m_lastUse = meshNowTicks();
    list.m_capacity = held;
    dl.m_bytes[cache] += held;
    ++dl.m_builds;
    // The lookup above missed, so the key is new and the emplace really inserts. The pointer
    // handed out is to the map's own entry and is good until that entry is evicted or erased.
    if (!spare)
        return &map.emplace(key, list).first->second;
    ++dl.m_reused;
    // An extracted node allows its key to be rewritten, which an entry inside a map does not. The
    // old key and list are replaced before the node goes back in.
    spare.key() = key;
    spare.mapped() = list;
    return &map.insert(std::move(spare)).position->second;
}

void GFXAdapter_WII::CheckDeprecatedDL() {
    WiiDisplayListCache& dl = m_displayLists;
    // Lists dropped with their index buffer: every earlier frame is drawn
    // by now; freed once the processor confirms it.
    if (!dl.m_deferredFree.empty() && syncGPU()) {
        for (void* p : dl.m_deferredFree)
            meshFreeList(p);
        dl.m_deferredFree.clear();
    }
    const u32 now = meshNowTicks();
    const u32 ticksPerMs = u32(OS_TIMER_CLOCK / 1000);
    for (u32 c = 0; c < WiiDisplayListCache::CacheCount; ++c) {
        WiiDisplayListCache::ListMap& map = dl.m_maps[c];
        for (auto it = map.begin(); it != map.end();) {
            // Unsigned subtraction gives the right age across a wrap of the clock: now = 5 and a
            // last use of 0xFFFFFFFB are 10 ticks apart.
            const u32 ms = (now - it->second.m_lastUse) / ticksPerMs;
            if (ms > WiiDisplayListCache::StaleMs) {
                // The capacity is subtracted while the entry is still in the map, because extract
                // takes the list away with its node.
                dl.m_bytes[c] -= it->second.m_capacity;
                ++dl.m_evicted;
                // The iterator steps on before its old position is extracted; extracting a node
                // invalidates only iterators to that node.
                dl.spareOrFree(map.extract(it++));
            } else {
                ++it;
            }
        }
    }
}

// Drops the lists recorded from one index buffer. They are keyed by its address, so a list left
// behind would match another buffer that later gets the same address. The memory is freed or
// deferred, not kept as a spare.
void GFXAdapter_WII::ForceDeprecatedDL(ZOK_IndexBuffer* ib) {
    WiiDisplayListCache& dl = m_displayLists;
    int synced = -1; // one sync for the whole call, taken when needed
    for (u32 c = 0; c < WiiDisplayListCache::CacheCount; ++c) {
        WiiDisplayListCache::ListMap& map = dl.m_maps[c];
        for (auto it = map.begin(); it != map.end();) {
            if (it->first.m_indexBuffer != ib) {
                ++it;
                continue;
            }
            LockRendering();
            // -1 means not asked yet, 0 that the sync failed and 1 that the memory may go now.
            // During teardown no sync is attempted and the memory is freed at once.
            if (synced < 0)
                synced = m_tearingDown || syncGPU() ? 1 : 0;
            // A replay of this list may still be queued: its memory goes
            // only after the processor has passed it.
            if (synced)
                meshFreeList(it->second.m_memory);
            else
                dl.m_deferredFree.push_back(it->second.m_memory);
            // The budget drops even when the memory is only queued, so blocks waiting in
            // m_deferredFree are not counted against MaxBytes.
            dl.m_bytes[c] -= it->second.m_capacity;
            it = map.erase(it);
            UnlockRendering();
        }
    }
}

// ---- per-draw vertex work

void GFXAdapter_WII::computeMeshElement(ZOK_VertexBuffer* vb, ZOK_Mesh& mesh, const ZOK_MeshElement& element) {
    // Has to run after the vertex descriptors and arrays have been set and before the draw,
    // because the PNC3T branch replaces the position array and the PCBT branch loads extra
    // matrices. Other formats pass through untouched.
    const u32 f = vb->m_vertexFormat;
    if (f == WiiVertexFormat::PNC3T) {
        // Animated vertices: those before F stay, the others move by their
        // deformation pairs. Positions go to ring space in index order.
        const ZOK_IndexBuffer* ib = element.m_indexBuffer;
        if (!ib || !ib->m_data || !vb->m_data || element.m_count == 0)
            return;
        const u8* data = static_cast<const u8*>(vb->m_data);
        // The number of fixed vertices is stored as a float in vertex 0, at byte 24, where moving
        // vertices hold the x of p24. It is cut to a whole number, 3.7 to 3, and clamped to the
        // vertex count before the conversion, since a float out of range has no defined integer
        // value.
        const f32 fixedF = meshReadF32(data + 24);
        u32 fixed = 0;
        if (fixedF > 0.f) // NaN and negatives: none fixed
            fixed = fixedF >= f32(vb->m_vertexCount) ? vb->m_vertexCount : u32(fixedF);
        ZOK_VertexBuffer ring;
        ring.m_dynamic = 1;
        void* out = nullptr;
        if (!m_vertexBufferManager.LockDynamicRingVB(element.m_count * 12, &ring, &out) || !out) {
            ring.m_data = nullptr;
            return;
        }
        const f32 px = m_materialParams[0], py = m_materialParams[1];
        const f32 qx = m_materialParams[2], qy = m_materialParams[3];
        const u16* idx = static_cast<const u16*>(ib->m_data) + element.m_startIndex;
        u8* w = static_cast<u8*>(out);
        // One position per index, not per vertex: a vertex used by three triangles is computed
        // three times. This is the order the recorded position numbers expect.
        for (u32 i = 0; i < element.m_count; ++i, w += 12) {
            const u32 v = idx[i];
            const u8* src = data + uPtr(v) * 64;
            f32 pos[3] = {meshReadF32(src), meshReadF32(src + 4), meshReadF32(src + 8)};
            if (v >= fixed) {
                const f32 a24x = meshReadF32(src + 24), a24y = meshReadF32(src + 28);
                const f32 a32x = meshReadF32(src + 32), a32y = meshReadF32(src + 36);
                const f32 a40x = meshReadF32(src + 40), a40y = meshReadF32(src + 44);
                const f32 a48x = meshReadF32(src + 48), a48y = meshReadF32(src + 52);
                const f32 a56x = meshReadF32(src + 56), a56y = meshReadF32(src + 60);
                // A = ((P (x) p48) * p24 + p32) * p40, W = Q (x) p56.
                const f32 cx = px * a48x - py * a48y, cy = px * a48y + py * a48x;
                // (x) is a complex product, the other operations work per component. P = (1, 0)
                // and p48 = (0, 1) give c = (0, 1); with p24 = (2, 2), p32 = (0, 1) and p40 =
                // (0.5, 0.5), A is (0, 1.5).
                const f32 ax = (cx * a24x + a32x) * a40x, ay = (cy * a24y + a32y) * a40y;
                const f32 wx = qx * a56x - qy * a56y, wy = qx * a56y + qy * a56x;
                // The second component uses W.y twice: the data are made for it.
                pos[0] += wx * ax - wy * ay;
                pos[1] += wy * ax + wy * ay;
            }
            memcpy(w, pos, 12);
        }
        ring.m_streamedBytes = element.m_count * 12;
        m_vertexBufferManager.UnlockDynamicRingVB(&ring);
        // The list holds position numbers and no addresses, so pointing the array at this draw's
        // ring memory is enough to replay it with new positions. The stride is 12, three floats.
        GXSetArray(GX_VA_POS, out, 12);
        ring.m_data = nullptr; // the ring's memory
    } else if (f == WiiVertexFormat::PCBT && mesh.m_hasPatchOffsets) {
        // Each patch offset gets a copy of the object matrix with the offset added to its
        // translation, so the object's rotation and scale do not act on the offset. The slots are
        // 3, 6, 9 and so on because a position matrix takes three rows of matrix memory.
        for (u32 k = 1; k <= ZOK_Mesh::PatchOffsetCount; ++k) {
            GMatrix44 m = m_objectMatrix;
            m.m[3][0] += mesh.m_patchOffsets[k - 1].x;
            m.m[3][1] += mesh.m_patchOffsets[k - 1].y;
            setObjectMatrix(m, 3 * k);
        }
    }
}

void GFXAdapter_WII::drawMeshElement(ZOK_Mesh& mesh, ZOK_VertexBuffer* vb, const ZOK_MeshElement& element) {
    WiiDisplayListCache& dl = m_displayLists;
    finalizeTevSetting();
    // Checked before the list lookup as well, since a hit there skips the range checks. An index
    // buffer whose contents went out of range after recording is therefore still refused.
    if (!vb || !vb->m_data || !getVertexStride(vb->m_vertexFormat) || !meshElementInside(vb, element)) {
        ++dl.m_refused;
        return;
    }
    const bool refraction = m_currentTevType == Tev_Refraction;
    if (GFXDisplayList* list = FindOrCreateMeshElementDisplayList(vb, element)) {
        // The descriptors must have the index width the list was recorded with, or the processor
        // would read its bytes at the wrong boundaries.
        setVertexDesc(vb, list->m_index16 != 0, refraction);
        computeMeshElement(vb, mesh, element);
        // Makes sure that the flushes begun earlier have reached memory before the processor is
        // told to read the list.
        PPCSync();
        GXCallDisplayList(list->m_memory, list->m_size);
        // Each replay renews the age, so a list in use every frame is not evicted by
        // CheckDeprecatedDL.
        list->m_lastUse = meshNowTicks();
        ++dl.m_replays;
        return;
    }
    ++dl.m_direct;
    setVertexBuffer(vb);
    computeMeshElement(vb, mesh, element);
    const u32 f = vb->m_vertexFormat;
    const u8* data = static_cast<const u8*>(vb->m_data) + (f == WiiVertexFormat::PNC3T ? 0 : vb->m_lockedOffset);
    const u32 stride = getVertexStride(f);
    const u16* idx =
        element.m_indexBuffer ? static_cast<const u16*>(element.m_indexBuffer->m_data) + element.m_startIndex : nullptr;
    // Whole triangles per batch of at most 65,535 vertices.
    const u32 batch = MaxListVertices - MaxListVertices % 3;
    for (u32 done = 0; done < element.m_count;) {
        const u32 n = element.m_count - done < batch ? element.m_count - done : batch;
        DrawBegin(GFX_TRIANGLES, n);
        for (u32 i = 0; i < n; ++i) {
            const u32 k = done + i;
            const u32 v = idx ? idx[k] : element.m_startIndex + k;
            // k runs on across batches, so PNC3T positions keep matching the ring memory, which
            // was filled once for the whole element.
            wiiIndexedVertex(f, data, stride, v, idx && f == WiiVertexFormat::PNC3T ? k : v, true, refraction);
        }
        GXEnd();
        done += n;
    }
}

// ---- drawing meshes

namespace {

bool meshElementDrawable(const ZOK_MeshElement& e) { return e.m_count > 0 && e.m_material.m_textureId.isValid(); }

} // namespace

void GFXAdapter_WII::drawMesh(ZOK_Mesh& mesh, int) {
    ZOK_VertexBuffer* vb = mesh.m_vertexBuffer;
    if (!vb || !vb->m_data)
        return;
    const u32 f = vb->m_vertexFormat;
    u32 program;
    // The mesh's vertex kind is tested before the buffer's format: a VK_PT1 mesh gets a texture
    // program whatever format its buffer has.
    if (mesh.m_vertexKind == ZOK_Mesh::VK_PT1)
        program = f == WiiVertexFormat::PTGlobal ? Tev_GlobalColorTex : Tev_Tex;
    else if (f == WiiVertexFormat::PC)
        program = Tev_Color;
    else if (f == WiiVertexFormat::PT)
        program = Tev_Tex;
    else if (f == WiiVertexFormat::PTGlobal)
        program = Tev_GlobalColorTex;
    else
        program = Tev_VertexColorTex;
    setTev(program);
    setObjectMatrix(mesh.m_matrix);
    for (ZOK_MeshElement& e : mesh.m_elements) {
        if (!meshElementDrawable(e))
            continue;
        // The animation state lives in the element and is updated here, so drawing a mesh changes
        // it. Elements without animation reset the transform, or they would inherit the one of the
        // element before.
        if (e.m_uvAnimOn) {
            computeUVAnim(&e.m_uvAnim);
            setUVAnim(e.m_uvAnim);
        } else {
            resetUVAnim();
        }
        // The material comes before the draw because drawMeshElement reads the current shader to
        // pick the list. Unsetting it is given the mesh's program, the one the next element starts
        // from.
        setGfxMaterial(e.m_material);
        drawMeshElement(mesh, vb, e);
        unsetGfxMaterial(e.m_material, program);
    }
    resetUVAnim();
}

void GFXAdapter_WII::drawMeshPT(ZOK_Mesh& mesh, int) {
    ZOK_VertexBuffer* vb = mesh.m_vertexBuffer;
    if (!vb || !vb->m_data)
        return;
    // A reduced drawMesh: the program is chosen between the two texture ones, and element texture
    // animations are neither advanced nor applied.
    const u32 program = vb->m_vertexFormat == WiiVertexFormat::PTGlobal ? Tev_GlobalColorTex : Tev_Tex;
    setTev(program);
    setObjectMatrix(mesh.m_matrix);
    for (ZOK_MeshElement& e : mesh.m_elements) {
        if (!meshElementDrawable(e))
            continue;
        resetUVAnim();
        setGfxMaterial(e.m_material);
        drawMeshElement(mesh, vb, e);
        unsetGfxMaterial(e.m_material, program);
    }
    resetUVAnim();
}

} // namespace ZOK
