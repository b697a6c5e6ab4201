// The console renderer's display-list cache and mesh drawing: index sizes,
// keys, eviction on the virtual clock, removal with the index buffer, the
// byte cap, replay against direct drawing as pixels, and the per-draw
// vertex work of animated and patch vertices.
#include <cmath>
#include <cstring>
#include <vector>

#include <sdk/gx/GXRaster.h>

#define ZOK_ALLOCATION_COUNTER_HOOKS_ONLY
#include "support/AllocationCounter.h"

#include "core/file/Path.h"
#include "engine/display/Texture.h"
#include "tests/adapters/wii/GXStreamRecords.h"
#include "tests/adapters/wii/WiiGraphicsFixture.h"

namespace ZOK {
namespace {

using wiitest::efbHash;
using wiitest::InitialisedWii;
using wiitest::WiiGraphicsTest;

// Static buffers registered with the renderer's manager, removed at the end.
struct MeshBuffers {
    // The renderer is only referenced and the destructor uses it, so declare this after the
    // InitialisedWii object. Locals are destroyed in reverse order, so the buffers then go first.
    explicit MeshBuffers(GFXAdapter_WII& g) : gfx(g) {}
    // Every buffer still in the lists is removed here. A test that removes one itself must take it
    // out of the list first, or it would be removed twice.
    ~MeshBuffers() {
        for (ZOK_VertexBuffer* vb : vbs)
            gfx.getVertexBufferManager().removeVertexBuffer(vb);
        for (ZOK_IndexBuffer* ib : ibs)
            gfx.getVertexBufferManager().removeIndexBuffer(ib);
    }
    // The data, if given, must hold count * stride bytes. Without it the vertices are zeroed, so
    // that no result depends on what the memory held before. The returned pointer stays owned by
    // this helper.
    ZOK_VertexBuffer* vertices(u32 format, u32 count, const void* data = nullptr) {
        const u32 stride = GFXAdapter_WII::getVertexStride(format);
        ZOK_VertexBuffer* vb = gfx.getVertexBufferManager().createVertexBuffer(count, format, stride, 0, 0);
        if (data)
            std::memcpy(vb->m_data, data, count * stride);
        else
            std::memset(vb->m_data, 0, count * stride);
        vbs.push_back(vb);
        return vb;
    }
    ZOK_IndexBuffer* indices(const std::vector<u16>& values) {
        ZOK_IndexBuffer* ib = gfx.getVertexBufferManager().createIndexBuffer(u32(values.size()), 0);
        std::memcpy(ib->m_data, values.data(), values.size() * 2);
        ibs.push_back(ib);
        return ib;
    }
    GFXAdapter_WII& gfx;
    std::vector<ZOK_VertexBuffer*> vbs;
    std::vector<ZOK_IndexBuffer*> ibs;
};

// The values run from 0 to 199 and start again, so the largest index stays at 199 unless top
// replaces the last one. A top of 0 means no replacement, and n must not be 0 when top is given.
std::vector<u16> countingIndices(u32 n, u16 top = 0) {
    std::vector<u16> v(n);
    for (u32 i = 0; i < n; ++i)
        v[i] = u16(i % 200);
    if (top)
        v[n - 1] = top;
    return v;
}

// Builds an element without a texture or other material settings, which is enough to request a
// list directly.
ZOK_MeshElement meshElement(ZOK_IndexBuffer* ib, u32 first, u32 count) {
    ZOK_MeshElement e;
    e.m_indexBuffer = ib;
    e.m_startIndex = first;
    e.m_count = count;
    return e;
}

// A list uses 8-bit numbers only while everything it sends stays below 255, and 16-bit numbers
// otherwise. The rows stand in pairs on both sides of that limit: by first + count without an
// index buffer, by the largest index with one, and by the vertex count for the animated format.
TEST_F(WiiGraphicsTest, ListIndexSizesFollowTheLargestIndex) {
    InitialisedWii w;
    MeshBuffers b(w.gfx);
    ZOK_VertexBuffer* pct = b.vertices(7, 300);
    ZOK_VertexBuffer* anim = b.vertices(0x8187, 300);
    ZOK_IndexBuffer* small = b.indices(countingIndices(255, 254));
    ZOK_IndexBuffer* big = b.indices(countingIndices(255, 255));
    struct Case {
        ZOK_VertexBuffer* vb;
        ZOK_IndexBuffer* ib;
        u32 first, count;
        bool index16;
    } cases[] = {
        {pct, nullptr, 4, 250, false},                              // first + count = 254
        {pct, nullptr, 5, 250, true},                               // 255
        {pct, small, 0, 255, false},                                // every index below 255
        {pct, big, 0, 255, true},                                   // one index of 255
        {anim, small, 0, 254, false},  {anim, small, 0, 255, true}, // animated: 255 running numbers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count * 10 + c.first);
        const ZOK_MeshElement e = meshElement(c.ib, c.first, c.count);
        GFXDisplayList* list = w.gfx.FindOrCreateMeshElementDisplayList(c.vb, e);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->m_index16, c.index16 ? 1 : 0);
        // Formats 7 and 0x8187 both send three numbers per vertex, each of one or two bytes.
        const u32 bytes = c.count * 3 * (c.index16 ? 2 : 1);
        // For 250 vertices of 8 bits there are 750 bytes: the capacity is 877 cut to a multiple of
        // 32, so 864. The size is the three header bytes plus 750, rounded up to 768, which leaves
        // room for padding within the capacity.
        EXPECT_EQ(list->m_capacity, (bytes + 127) & ~31u);
        EXPECT_EQ(list->m_size, (3 + bytes + 31) & ~31u);
        const u8* l = static_cast<const u8*>(list->m_memory);
        EXPECT_EQ(l[0], int(GX_TRIANGLES) | int(GX_VTXFMT0)); // always a triangle list
        // The vertex count follows the command byte as 16 bits, high byte first.
        EXPECT_EQ((l[1] << 8) | l[2], int(c.count));
        // With first = 4 the bytes from l[3] on are 4, 4, 4, 5: three equal numbers for one
        // vertex, then the next vertex at l[6].
        if (!c.index16 && !c.ib) { // plain: the vertex number once per attribute
            EXPECT_EQ(l[3], c.first);
            EXPECT_EQ(l[5], c.first);
            EXPECT_EQ(l[6], c.first + 1);
        }
        if (c.vb == anim && !c.index16) { // positions by running number, the rest by index
            // Vertex 201 starts at byte 3 + 603. Its position number is 201 but its index is 201 %
            // 200 = 1, so the two kinds of number cannot be confused.
            EXPECT_EQ(l[3 + 3 * 201], 201);
            EXPECT_EQ(l[3 + 3 * 201 + 1], 1);
        }
        // The same request must return the same list and not record a second one.
        EXPECT_EQ(w.gfx.FindOrCreateMeshElementDisplayList(c.vb, e), list); // found again
    }
    // A format without a cache gets no list.
    ZOK_VertexBuffer odd;
    // Only the format is set, and this buffer is not registered with the manager. The request has
    // to be turned down on the format.
    odd.m_vertexFormat = 1;
    EXPECT_EQ(w.gfx.FindOrCreateMeshElementDisplayList(&odd, meshElement(nullptr, 0, 3)), nullptr);
    // Nor an element that reaches outside its buffers.
    EXPECT_EQ(w.gfx.FindOrCreateMeshElementDisplayList(pct, meshElement(nullptr, 290, 30)), nullptr);
    // Without an index buffer 290 + 30 = 320 passes the 300 vertices; with one, 10 + 250 = 260
    // passes the 255 indices. The range is checked against whichever buffer the element counts in.
    EXPECT_EQ(w.gfx.FindOrCreateMeshElementDisplayList(pct, meshElement(small, 10, 250)), nullptr);
}

TEST_F(WiiGraphicsTest, KeysSeparateRefractionPatchElementsAndIndexBuffers) {
    InitialisedWii w;
    MeshBuffers b(w.gfx);
    ZOK_VertexBuffer* pct = b.vertices(7, 64);
    ZOK_VertexBuffer* pcbt = b.vertices(0x17, 64);
    ZOK_IndexBuffer* ib = b.indices(countingIndices(30));
    const ZOK_MeshElement e = meshElement(ib, 0, 30);
    const WiiDisplayListCache& cache = w.gfx.getDisplayListCache();
    w.gfx.setTev(GFXAdapter_WII::Tev_VertexColorTex);
    GFXDisplayList* plain = w.gfx.FindOrCreateMeshElementDisplayList(pct, e);
    // The buffers and the element are the same as before, and only the current program changes. It
    // must be part of the key, because it decides how many numbers each vertex sends.
    w.gfx.setTev(GFXAdapter_WII::Tev_Refraction);
    GFXDisplayList* refracted = w.gfx.FindOrCreateMeshElementDisplayList(pct, e);
    EXPECT_NE(plain, refracted);
    // Four bytes for each of 30 vertices make 120, and 247 cut to a multiple of 32 is 224. With
    // three bytes per vertex the capacity would be 192.
    EXPECT_EQ(refracted->m_capacity, (30u * 4 + 127) & ~31u); // the second coordinate set
    EXPECT_EQ(cache.listCount(WiiDisplayListCache::PCT), 2u);
    w.gfx.setTev(GFXAdapter_WII::Tev_VertexColorTex);
    // 0x17 lists belong to their element.
    const ZOK_MeshElement twin = e;
    // The twin has equal contents but is another object, so for this format the element's identity
    // is in the key. A copied element does not share the list of its original.
    EXPECT_NE(w.gfx.FindOrCreateMeshElementDisplayList(pcbt, e), w.gfx.FindOrCreateMeshElementDisplayList(pcbt, twin));
    EXPECT_EQ(cache.listCount(WiiDisplayListCache::PCBT), 2u);
    // A different first index is another list.
    w.gfx.FindOrCreateMeshElementDisplayList(pct, meshElement(ib, 3, 27));
    EXPECT_EQ(cache.listCount(WiiDisplayListCache::PCT), 3u);
}

TEST_F(WiiGraphicsTest, StaleListsAllGoOnTheNextFrame) {
    InitialisedWii w;
    MeshBuffers b(w.gfx);
    ZOK_VertexBuffer* pct = b.vertices(7, 64);
    ZOK_VertexBuffer* pt = b.vertices(5, 64);
    const WiiDisplayListCache& cache = w.gfx.getDisplayListCache();
    // Makes four lists of 3, 6, 9 and 12 vertices. With the kept one the PCT cache holds five, and
    // the PT cache gets one.
    for (u32 n = 3; n <= 12; n += 3)
        w.gfx.FindOrCreateMeshElementDisplayList(pct, meshElement(nullptr, 0, n));
    GFXDisplayList* kept = w.gfx.FindOrCreateMeshElementDisplayList(pct, meshElement(nullptr, 0, 15));
    w.gfx.FindOrCreateMeshElementDisplayList(pt, meshElement(nullptr, 0, 3));
    HostAdvanceTime(OSMillisecondsToTicks(400));
    // The last use is stamped by hand, in the low 32 bits of the system ticks, as if the list had
    // been drawn at 400 ms.
    kept->m_lastUse = u32(OSGetTime());
    w.gfx.CheckDeprecatedDL();
    EXPECT_EQ(cache.listCount(WiiDisplayListCache::PCT), 5u); // nothing is 500 ms old yet
    // The extra tick takes the untouched lists just past 501 ms, while the kept one is only 101 ms
    // old.
    HostAdvanceTime(OSMillisecondsToTicks(101) + 1);
    w.gfx.CheckDeprecatedDL(); // the first five are 501 ms old
    EXPECT_EQ(cache.listCount(WiiDisplayListCache::PCT), 1u);
    EXPECT_EQ(cache.listCount(WiiDisplayListCache::PT), 0u);
    // Four lists of one format and one of the other go in a single check, so one call clears all
    // stale lists in both caches.
    EXPECT_EQ(cache.m_evicted, 5u);
    EXPECT_EQ(w.gfx.FindOrCreateMeshElementDisplayList(pct, meshElement(nullptr, 0, 15)), kept);
    // The byte count has to fall with the evicted lists, since the cap on the cache is measured by
    // it.
    EXPECT_EQ(cache.m_bytes[WiiDisplayListCache::PCT], kept->m_capacity);
}

// An element that comes back into view after its list was evicted is
// recorded again into a spare list's memory, without an allocation; a list
// too large to keep aside is freed, and a spare too small is not taken.
TEST_F(WiiGraphicsTest, AnElementBackInViewReusesAnEvictedList) {
    InitialisedWii w;
    MeshBuffers b(w.gfx);
    ZOK_VertexBuffer* pct = b.vertices(7, 8000);
    const WiiDisplayListCache& cache = w.gfx.getDisplayListCache();
    GFXDisplayList* first = w.gfx.FindOrCreateMeshElementDisplayList(pct, meshElement(nullptr, 0, 30));
    ASSERT_NE(first, nullptr);
    // Memory and capacity are copied out now, because the list object must not be read after its
    // eviction.
    void* memory = first->m_memory;
    const u32 capacity = first->m_capacity;
    // This needs 16-bit numbers, so 7500 * 3 * 2 = 45000 bytes. The check below makes sure that
    // this is really above the limit for spares.
    GFXDisplayList* large = w.gfx.FindOrCreateMeshElementDisplayList(pct, meshElement(nullptr, 0, 7500));
    ASSERT_NE(large, nullptr);
    ASSERT_GT(large->m_capacity, WiiDisplayListCache::SpareBytes);
    // Both lists get older than the stale time by a millisecond and a tick, so the next check
    // evicts them together.
    HostAdvanceTime(OSMillisecondsToTicks(WiiDisplayListCache::StaleMs + 1) + 1);
    w.gfx.CheckDeprecatedDL();
    EXPECT_EQ(cache.listCount(WiiDisplayListCache::PCT), 0u);
    EXPECT_EQ(cache.m_bytes[WiiDisplayListCache::PCT], 0u);
    EXPECT_EQ(cache.m_spares.size(), 1u); // the large list's memory went

    // A longer element does not fit the spare: it gets memory of its own.
    GFXDisplayList* longer = w.gfx.FindOrCreateMeshElementDisplayList(pct, meshElement(nullptr, 0, 300));
    ASSERT_NE(longer, nullptr);
    EXPECT_NE(longer->m_memory, memory);
    EXPECT_EQ(cache.m_reused, 0u);

    benchsupport::installCountingHooks();
    benchsupport::s_allocations = 0;
    // Counting is on for this one call only. The checks stay outside, since the test framework may
    // allocate by itself.
    benchsupport::s_counting = true;
    GFXDisplayList* again = w.gfx.FindOrCreateMeshElementDisplayList(pct, meshElement(nullptr, 0, 30));
    benchsupport::s_counting = false;
    EXPECT_EQ(benchsupport::s_allocations, 0u);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_memory, memory);
    // The list keeps the full capacity of the spare, so the memory can serve again at the same
    // size later.
    EXPECT_EQ(again->m_capacity, capacity);
    EXPECT_EQ(cache.m_reused, 1u);
    EXPECT_TRUE(cache.m_spares.empty());
    // A reused list counts towards the cache's bytes again with its whole capacity, just like one
    // with new memory.
    EXPECT_EQ(cache.m_bytes[WiiDisplayListCache::PCT], capacity + longer->m_capacity);
    // The reused list must also be filed under its new key, or every frame would record it again.
    EXPECT_EQ(w.gfx.FindOrCreateMeshElementDisplayList(pct, meshElement(nullptr, 0, 30)), again);
}

TEST_F(WiiGraphicsTest, ListsGoWithTheirIndexBufferAfterAGoodSync) {
    InitialisedWii w;
    MeshBuffers b(w.gfx);
    ZOK_VertexBuffer* pct = b.vertices(7, 64);
    ZOK_IndexBuffer* gone = b.indices(countingIndices(30));
    ZOK_IndexBuffer* stays = b.indices(countingIndices(30));
    const WiiDisplayListCache& cache = w.gfx.getDisplayListCache();
    w.gfx.FindOrCreateMeshElementDisplayList(pct, meshElement(gone, 0, 30));
    w.gfx.FindOrCreateMeshElementDisplayList(pct, meshElement(gone, 0, 12));
    w.gfx.FindOrCreateMeshElementDisplayList(pct, meshElement(stays, 0, 30));
    // Earlier work is finished first, so that only the stall set below decides how the removal
    // goes.
    retraceUntilIdle();
    // The processor does not answer: the lists leave the cache, their memory
    // waits.
    GXHostSetGpuMode(GXHOST_GPU_STALL);
    // Both lists made from this index buffer go, whatever their counts, and the list of the other
    // buffer stays. The memory may not be freed yet, because the processor could still be reading
    // it.
    w.gfx.ForceDeprecatedDL(gone);
    EXPECT_EQ(cache.listCount(WiiDisplayListCache::PCT), 1u);
    EXPECT_EQ(cache.m_deferredFree.size(), 2u);
    GXHostSetGpuMode(GXHOST_GPU_RUN);
    // With the processor answering again, the regular check is what releases the waiting memory.
    w.gfx.CheckDeprecatedDL();
    EXPECT_TRUE(cache.m_deferredFree.empty());
    // Removing a buffer through the manager drops its lists at once.
    b.ibs.erase(b.ibs.begin() + 1);
    // This buffer was the second in the helper's list and has just been taken out of it, so the
    // helper's destructor does not remove it again.
    w.gfx.getVertexBufferManager().removeIndexBuffer(stays);
    EXPECT_EQ(cache.listCount(WiiDisplayListCache::PCT), 0u);
    EXPECT_EQ(cache.m_bytes[WiiDisplayListCache::PCT], 0u);
}

TEST_F(WiiGraphicsTest, AFullCacheDrawsDirectly) {
    InitialisedWii w;
    MeshBuffers b(w.gfx);
    ZOK_VertexBuffer* pct = b.vertices(7, 60000);
    const WiiDisplayListCache& cache = w.gfx.getDisplayListCache();
    u32 made = 0;
    // Every count is a new key and so a new list, from 18000 bytes upwards at six bytes per
    // vertex. The loop ends with the first request that gets no list.
    for (u32 n = 3000; n < 60000; n += 3)
        if (w.gfx.FindOrCreateMeshElementDisplayList(pct, meshElement(nullptr, 0, n)))
            ++made;
        else
            break;
    EXPECT_GT(made, 10u);
    EXPECT_LE(cache.m_bytes[WiiDisplayListCache::PCT], WiiDisplayListCache::MaxBytes);
    // The count equals the lists made, so the refused request left no entry behind and no earlier
    // list was thrown out to make room.
    EXPECT_EQ(cache.listCount(WiiDisplayListCache::PCT), made);
}

// A 64 x 64 grid of triangles in format 7 filling the middle of the screen.
struct TriangleGrid {
    std::vector<u8> vertices;
    std::vector<u16> indices;
    TriangleGrid() {
        // 17 points a side make 16 x 16 cells with two triangles each, so 512 triangles and 1536
        // indices. The 289 vertices push the indices past 254, so the list needs 16-bit numbers.
        const u32 side = 17;
        for (u32 r = 0; r < side; ++r)
            for (u32 c = 0; c < side; ++c) {
                // The points run from 200 to 600 in x and from 50 to 370 in y, in logical units.
                const f32 p[3] = {200.f + 25.f * f32(c), 50.f + 20.f * f32(r), 0.f};
                // Red grows with the column and green with the row, up to 240, so a misplaced
                // vertex changes the picture. Blue is 0x80 everywhere, which the test uses to tell
                // the grid from the black background.
                const u32 color = 0x000000FFu | (u32(c * 15) << 24) | (u32(r * 15) << 16) | 0x8000u;
                const f32 uv[2] = {0.f, 0.f};
                // The bytes are laid out by hand as format 7: position at 0, colour at 12 and
                // coordinates at 16, 24 in all.
                const size_t at = vertices.size();
                vertices.resize(at + 24);
                std::memcpy(&vertices[at], p, 12);
                std::memcpy(&vertices[at + 12], &color, 4);
                std::memcpy(&vertices[at + 16], uv, 8);
            }
        // Both loops stop one short of the side, because each cell also uses the next column and
        // the next row.
        for (u32 r = 0; r + 1 < side; ++r)
            for (u32 c = 0; c + 1 < side; ++c) {
                const u16 v = u16(r * side + c);
                // The two triangles share the diagonal. Cell 0 gives 0, 1, 18 and 0, 18, 17, both
                // with the same winding.
                for (u16 i : {v, u16(v + 1), u16(v + side + 1), v, u16(v + side + 1), u16(v + side)})
                    indices.push_back(i);
            }
    }
};

TEST_F(WiiGraphicsTest, AReplayedElementDrawsTheSamePixelsAsTheDirectPath) {
    HostGetConfig()->rasterise = 1;
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    gfx.setFakeAAState(0xFFFFu);
    MeshBuffers b(gfx);
    TriangleGrid grid;
    ZOK_VertexBuffer* vb = b.vertices(7, u32(grid.vertices.size() / 24), grid.vertices.data());
    ZOK_IndexBuffer* ib = b.indices(grid.indices);
    // A white 4 x 4 texture of 32-bit texels, so that the vertex colours show.
    Texture texture{Path("textures/white.tga")};
    ASSERT_TRUE(gfx.createDynamicTexture(&texture, 4, 4, Texture::PF_RGBA));
    // 4 x 4 texels of four bytes are the 64 bytes filled here.
    std::memset(texture.getPixelData(), 0xFF, 64);
    ZOK_Mesh mesh;
    mesh.m_vertexBuffer = vb;
    ZOK_MeshElement& e = mesh.addElement();
    e.m_indexBuffer = ib;
    e.m_count = u32(grid.indices.size());
    e.m_material.m_textureId = ResourceID(&texture);
    e.m_material.m_blendMode = GFX_BLEND_COPY;
    // Both paths get the same background, global colour and texture, so a difference in the hash
    // can only come from the way the mesh is drawn.
    auto frame = [&](bool list) {
        gfx.init2DRender();
        gfx.setAlphaBlend(GFX_BLEND_COPY);
        gfx.drawScreenQuad(0.f, 0.f, 812.f, 456.f, 0.f, 0x000000FFu, 1);
        gfx.setGlobalColor(Color::white());
        gfx.SetTexture(0, &texture, 0);
        if (list) {
            gfx.drawMesh(mesh, 0);
        } else {
            // The direct path has to set by hand the program, matrix and blend that drawMesh works
            // out from the mesh and its material.
            gfx.setTev(GFXAdapter_WII::Tev_VertexColorTex);
            gfx.setObjectMatrix(mesh.m_matrix);
            gfx.setAlphaBlend(GFX_BLEND_COPY);
            gfx.DrawIndexedVertexBuffer(GFX_TRIANGLES, vb, ib, e.m_count);
        }
        GXFlush();
        return efbHash();
    };
    const u64 direct = frame(false);
    const u64 replayed = frame(true);
    // The first mesh frame both records the list and replays it. The later frame only replays, so
    // the builds stay at one.
    EXPECT_EQ(gfx.getDisplayListCache().m_replays, 1u);
    EXPECT_EQ(direct, replayed);
    // Two equal hashes would also come from two empty screens. The blue of 0x80 shows that the
    // grid was really drawn.
    EXPECT_EQ(GXHostEfbColor(300, 100) & 0xFF, 0x80u); // the grid is there
    const u64 again = frame(true);
    EXPECT_EQ(again, direct);
    EXPECT_EQ(gfx.getDisplayListCache().m_builds, 1u);
    EXPECT_EQ(GXHostGetRasterStats()->dropped, 0u);
}

// Copies the four bytes instead of casting the pointer, so the address needs no alignment.
f32 wiiF32(const u8* p) {
    f32 v;
    std::memcpy(&v, p, 4);
    return v;
}

// The first pair of vertex 0 holds the number of vertices that stay still; those from that number
// on are deformed by the material's parameters. The test works out each expected position by hand
// and compares it with the array that computeMeshElement leaves for the hardware.
TEST_F(WiiGraphicsTest, AnimatedVerticesMoveFromTheFixedCountOn) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    MeshBuffers b(gfx);
    // Four vertices; the pairs (p24 .. p56) of vertex 2 and 3.
    u8 data[4 * 64] = {};
    auto setF = [&](u32 v, u32 byte, f32 value) { std::memcpy(data + v * 64 + byte, &value, 4); };
    for (u32 v = 0; v < 4; ++v) {
        setF(v, 0, f32(v));
        setF(v, 4, 10.f + f32(v));
        setF(v, 8, 0.5f);
        // The ten floats fill bytes 24 to 63 as five pairs: (2, 3), (1, 1), (1, 2), (1, 0) and
        // (0.5, 0.25).
        const f32 pairs[10] = {2.f, 3.f, 1.f, 1.f, 1.f, 2.f, 1.f, 0.f, 0.5f, 0.25f};
        for (u32 k = 0; k < 10; ++k)
            setF(v, 24 + 4 * k, pairs[k]);
    }
    // The count is cut to a whole number, so 2.9 acts as 2, and it is held between 0 and the
    // vertex count: -5 becomes 0 and 1e9 becomes 4. Not-a-number counts as 0, so every vertex
    // moves.
    struct Case {
        f32 fixedFloat;
        u32 moved; // the first vertex that moves
    } cases[] = {{2.f, 2}, {2.9f, 2}, {-5.f, 0}, {1e9f, 4}, {NAN, 0}};
    GFX_MATERIAL params;
    params.m_matType = 3;
    // The first two parameters form the pair P = (1, 0.5) and the last two the pair Q = (2, 1) of
    // the working below.
    params.m_params[0] = 1.f;
    params.m_params[1] = 0.5f;
    params.m_params[2] = 2.f;
    params.m_params[3] = 1.f;
    gfx.setGfxMaterial(params);
    // The order is neither rising nor free of repeats, so it shows that one position is written
    // per index and not per vertex.
    const std::vector<u16> order = {3, 2, 1, 0, 3, 1};
    ZOK_IndexBuffer* ib = b.indices(order);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixedFloat);
        // Vertex 0 carries the fixed count in its first pair.
        const f32 keep = wiiF32(data + 24);
        setF(0, 24, c.fixedFloat);
        ZOK_VertexBuffer* vb = b.vertices(0x8187, 4, data);
        // The old value goes back into the shared bytes once the buffer has its copy, so the next
        // case starts from the same data.
        setF(0, 24, keep);
        ZOK_Mesh mesh;
        ZOK_MeshElement e = meshElement(ib, 0, 6);
        // The vertex description is set first, since the position array read below has to be the
        // one computeMeshElement points to afterwards.
        gfx.setVertexDesc(vb, false, false);
        gfx.computeMeshElement(vb, mesh, e);
        const u8* out = static_cast<const u8*>(GXHostGetShadow()->arrayBase[GX_VA_POS]);
        ASSERT_NE(out, nullptr);
        // The computed positions are packed as three floats, not spread over the 64-byte vertices.
        EXPECT_EQ(GXHostGetShadow()->arrayStride[GX_VA_POS], 12);
        for (u32 i = 0; i < order.size(); ++i) {
            const u32 v = order[i];
            if (v == 0 && c.moved == 0)
                continue; // vertex 0's first pair is the count itself: not a deformation
            const u8* src = data + v * 64;
            f32 x = wiiF32(src), y = wiiF32(src + 4);
            // The vertex number is compared with the count, not its place in the index order.
            if (v >= c.moved) {
                // A = ((P (x) p48) * p24 + p32) * p40 with P = (1, 0.5),
                // p48 = (1, 0): (1, 0.5); * (2, 3) + (1, 1) = (3, 2.5); * (1, 2) = (3, 5).
                // W = Q (x) p56 = (2, 1) (x) (0.5, 0.25) = (0.75, 1).
                x += 0.75f * 3.f - 1.f * 5.f;
                // The shift is -2.75 in x and 8 in y, so vertex 3 goes from (3, 13) to (0.25, 21).
                // The z value of 0.5 is left alone.
                y += 1.f * 3.f + 1.f * 5.f; // W.y twice, as the data expect
            }
            EXPECT_FLOAT_EQ(wiiF32(out + 12 * i), x) << i;
            EXPECT_FLOAT_EQ(wiiF32(out + 12 * i + 4), y) << i;
            EXPECT_FLOAT_EQ(wiiF32(out + 12 * i + 8), 0.5f) << i;
        }
    }
}

TEST_F(WiiGraphicsTest, PatchVerticesGetEightOffsetMatrices) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    MeshBuffers b(gfx);
    ZOK_VertexBuffer* vb = b.vertices(0x17, 8);
    ZOK_Mesh mesh;
    GMatrix44 object = GMatrixIdentity;
    // The object is moved by 5 in x, so the patch offsets must be added to its own translation and
    // not replace it.
    object.m[3][0] = 5.f;
    gfx.setOrthoView(0.f, 812.f, 0.f, 456.f);
    gfx.setObjectMatrix(object);
    GXHostClearStream();
    gfx.computeMeshElement(vb, mesh, meshElement(nullptr, 0, 3));
    EXPECT_TRUE(gxrec::matrices(0).empty()); // no offsets: nothing
    mesh.m_hasPatchOffsets = 1;
    // The offsets are (1, 0), (2, -1) and so on up to (8, -7), a different pair for each matrix.
    for (u32 k = 0; k < 8; ++k)
        mesh.m_patchOffsets[k] = Vec2d(f32(k + 1), -f32(k));
    gfx.computeMeshElement(vb, mesh, meshElement(nullptr, 0, 3));
    const std::vector<gxrec::MatrixLoad> loads = gxrec::matrices(0);
    ASSERT_EQ(loads.size(), 8u);
    for (u32 k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        // A matrix takes three slots, so the eight go to 3, 6 and on up to 24. Slot 0 is left to
        // the plain object matrix.
        EXPECT_EQ(loads[k - 1].slot, 3 * k);
        GMatrix44 want = object;
        want.m[3][0] += f32(k);
        want.m[3][1] -= f32(k - 1);
        GMatrix44 mv;
        // The offset is added to the object matrix before the view is applied, so it is measured
        // in world units.
        GFXAdapter::GFX_multiplyMatrix(mv, want, *gfx.getViewMatrix());
        // The loaded matrix keeps its translation in the last column, while GMatrix44 keeps it in
        // the last row, hence the swapped subscripts.
        EXPECT_FLOAT_EQ(loads[k - 1].m[0][3], mv.m[3][0]);
        EXPECT_FLOAT_EQ(loads[k - 1].m[1][3], mv.m[3][1]);
    }
    EXPECT_EQ(GXHostGetShadow()->currentMtx, u32(GX_PNMTX0)); // the plain matrix stays current
}

// The program follows from the format, the vertex kind and the draw call. Format 7 uses its vertex
// colour only with kind 0 through drawMesh; kind 1 or drawMeshPT turns it into the plain texture
// program. 0x4005 keeps its program in all three cases.
TEST_F(WiiGraphicsTest, MeshProgramsAndSkippedElements) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    MeshBuffers b(gfx);
    // The texture never gets any pixels. That is enough here, because only the program and the
    // replay count are checked.
    Texture texture{Path("textures/white.tga")};
    struct Case {
        u32 format, kind;
        bool pt;
        u32 program;
    } cases[] = {
        {3, 0, false, GFXAdapter_WII::Tev_Color},
        {5, 0, false, GFXAdapter_WII::Tev_Tex},
        {0x4005, 0, false, GFXAdapter_WII::Tev_GlobalColorTex},
        {7, 0, false, GFXAdapter_WII::Tev_VertexColorTex},
        {0x4005, 1, false, GFXAdapter_WII::Tev_GlobalColorTex},
        {7, 1, false, GFXAdapter_WII::Tev_Tex},
        {0x4005, 0, true, GFXAdapter_WII::Tev_GlobalColorTex},
        {7, 0, true, GFXAdapter_WII::Tev_Tex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format * 10 + c.kind);
        ZOK_Mesh mesh;
        mesh.m_vertexKind = c.kind;
        mesh.m_vertexBuffer = b.vertices(c.format, 6);
        // Each of the first two elements lacks one thing: this one has a count but no texture, the
        // next a texture but no count. Only the third has both and may be drawn.
        ZOK_MeshElement& untextured = mesh.addElement();
        untextured.m_count = 3;
        ZOK_MeshElement& empty = mesh.addElement();
        empty.m_material.m_textureId = ResourceID(&texture);
        ZOK_MeshElement& drawn = mesh.addElement();
        drawn.m_count = 3;
        drawn.m_material.m_textureId = ResourceID(&texture);
        // The counter runs on through all cases, so each one compares with the value from just
        // before its own draw.
        const u32 replays = gfx.getDisplayListCache().m_replays;
        if (c.pt)
            gfx.drawMeshPT(mesh, 0);
        else
            gfx.drawMesh(mesh, 0);
        EXPECT_EQ(gfx.getTev(), c.program);
        EXPECT_EQ(gfx.getDisplayListCache().m_replays, replays + 1); // only the textured element with indices
    }
    ZOK_Mesh none;
    gfx.drawMesh(none, 0); // no vertex buffer: nothing
}

} // namespace
} // namespace ZOK
