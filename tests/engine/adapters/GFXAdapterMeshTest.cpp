// Meshes, patch data, the shared grid buffers and the sprite index buffer,
// on a back-end whose buffers own memory.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/engine/adapters/MemoryGFXAdapter.h"

namespace ZOK {
namespace {

// Reads the storage as 16-bit indices without a bounds check; callers must stay below
// m_indexCount.
const u16* indicesOf(const ZOK_IndexBuffer* ib) { return static_cast<const u16*>(ib->m_data); }

// A grid vertex is five floats in 20 bytes: x, y, z, u, v. Vertex 1, field 3 is therefore read at
// byte 32. Copying the bytes avoids reading a float through a byte pointer.
f32 gridFloat(const ZOK_VertexBuffer* vb, u32 vertex, u32 field) {
    f32 v;
    std::memcpy(&v, static_cast<const u8*>(vb->m_data) + vertex * 20 + field * 4, 4);
    return v;
}

TEST(MeshGrids, EachPairHasItsPatchesAndSixteenGridCopies) {
    MemoryGFXAdapter gfx;
    gfx.createInternalBuffers();
    // The index buffer's size follows the patch count, while the vertex buffer holds 16 copies
    // whatever that count is. For (2, 2) the indices run up to 1364 x 9 - 1 = 12275, which still
    // fits in 16 bits.
    struct Case {
        u32 w, h, patches;
    } cases[] = {{2, 2, 1364}, {4, 1, 341}, {4, 128, 2}, {128, 4, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w * 1000 + c.h);
        // The getters take the pair by reference and may overwrite it, so they get copies and the
        // constant case stays intact.
        u32 w = c.w, h = c.h;
        ZOK_IndexBuffer* ib = gfx.getIndexBuffer(w, h);
        ZOK_VertexBuffer* vb = gfx.getVertexBuffer(w, h);
        ASSERT_TRUE(ib && vb && ib->m_data && vb->m_data);
        EXPECT_EQ(ib->m_indexCount, c.patches * 6 * c.w * c.h);
        EXPECT_EQ(vb->m_vertexCount, 16 * (c.w + 1) * (c.h + 1));
        EXPECT_EQ(vb->m_vertexFormat, 5u);
        EXPECT_EQ(vb->m_stride, 20u);
        EXPECT_EQ(vb->m_dynamic, 0);
        EXPECT_EQ(vb->m_usage, 8u);
        // The last patch's last quad: v = b + (h - 1)(w + 1) + w - 1.
        const u32 last = (c.patches - 1) * (c.w + 1) * (c.h + 1) + (c.h - 1) * (c.w + 1) + c.w - 1;
        // For (4, 1) last is 340 x 10 + 3 = 3403, and the quad reads 3403, 3404, 3409, 3403, 3409,
        // 3408: two triangles sharing the diagonal from the first corner to the opposite one.
        const u16* q = indicesOf(ib) + ib->m_indexCount - 6;
        EXPECT_EQ(q[0], last);
        EXPECT_EQ(q[1], last + 1);
        EXPECT_EQ(q[2], last + c.w + 2);
        EXPECT_EQ(q[3], last);
        EXPECT_EQ(q[4], last + c.w + 2);
        EXPECT_EQ(q[5], last + c.w + 1);
        // Copy 3, row 1, column 1.
        const u32 v = 3 * (c.w + 1) * (c.h + 1) + (c.w + 1) + 1;
        // For (4, 1) this is vertex 3 x 10 + 5 + 1 = 36, at x = 0.25 and y = 1. Its z holds the
        // number of the copy, and u and v repeat x and y.
        EXPECT_NEAR(gridFloat(vb, v, 0), 1.f / f32(c.w), 1e-6f);
        EXPECT_NEAR(gridFloat(vb, v, 1), 1.f / f32(c.h), 1e-6f);
        EXPECT_EQ(gridFloat(vb, v, 2), 3.f);
        EXPECT_EQ(gridFloat(vb, v, 3), gridFloat(vb, v, 0));
        EXPECT_EQ(gridFloat(vb, v, 4), gridFloat(vb, v, 1));
    }
    // The (4, 1) buffer in full: 341 patches of four quads.
    u32 w = 4, h = 1;
    const ZOK_IndexBuffer* ib = gfx.getIndexBuffer(w, h);
    EXPECT_EQ(ib->m_indexCount, 8184u);
    // A row has five vertices, so vertex 5 lies below vertex 0. Four quads take 24 indices, which
    // makes entry 24 the first of the next patch.
    const u16 first[12] = {0, 1, 6, 0, 6, 5, 1, 2, 7, 1, 7, 6};
    EXPECT_EQ(std::memcmp(indicesOf(ib), first, sizeof first), 0);
    EXPECT_EQ(indicesOf(ib)[24], 10u); // patch 1 starts at vertex 10

    // An unknown pair gives (2, 2) and says so.
    u32 a = 3, b = 3;
    // The fallback pair needs variables of its own because the getters take references. Callers
    // must go on with the rewritten pair, since the buffer they receive is laid out for that one.
    u32 c2 = 2, r2 = 2;
    EXPECT_EQ(gfx.getIndexBuffer(a, b), gfx.getIndexBuffer(c2, r2));
    EXPECT_EQ(a, 2u);
    EXPECT_EQ(b, 2u);
    a = b = 7;
    EXPECT_EQ(gfx.getVertexBuffer(a, b), gfx.getVertexBuffer(c2, r2));
    EXPECT_EQ(a, 2u);

    const size_t registered = gfx.getVertexBufferManager().getIndexBuffers().size();
    gfx.createInternalBuffers(); // a second start keeps the first buffers
    EXPECT_EQ(gfx.getVertexBufferManager().getIndexBuffers().size(), registered);
    gfx.removeInternalBuffers();
    EXPECT_TRUE(gfx.getVertexBufferManager().getIndexBuffers().empty());
    EXPECT_TRUE(gfx.getVertexBufferManager().getVertexBuffers().empty());
    a = b = 2;
    // After removal even the fallback pair has no buffer, so the result is null.
    EXPECT_EQ(gfx.getIndexBuffer(a, b), nullptr);
}

TEST(MeshGrids, SpriteIndicesGrowNeverShrinkAndLeaveNoTailUnset) {
    MemoryGFXAdapter gfx;
    // 1200 indices make 200 quads over 800 vertices. Quad q uses 4q + (0, 1, 2, 2, 3, 0), another
    // corner order than in the grids, so quad 199 starts at vertex 796 and index 1194.
    ZOK_IndexBuffer* ib = gfx.needSpriteIndexBuffer(1200);
    ASSERT_TRUE(ib && ib->m_data);
    EXPECT_EQ(gfx.getSpriteIndexCapacity(), 1200u);
    const u16 quad1[6] = {4, 5, 6, 6, 7, 4};
    EXPECT_EQ(std::memcmp(indicesOf(ib) + 6, quad1, sizeof quad1), 0);
    const u16 lastQuad[6] = {796, 797, 798, 798, 799, 796};
    EXPECT_EQ(std::memcmp(indicesOf(ib) + 1194, lastQuad, sizeof lastQuad), 0);
    // A smaller request must leave the storage and the count alone; the pointer is kept to show
    // that nothing was allocated anew.
    const void* data = ib->m_data;
    EXPECT_EQ(gfx.needSpriteIndexBuffer(600), ib);
    EXPECT_EQ(ib->m_data, data);
    EXPECT_EQ(ib->m_indexCount, 1200u);
    EXPECT_TRUE(gfx.forced.empty());

    // Growing in place: the old lists go, the buffer is the same object.
    // 1205 makes 200 whole quads and 5 indices that must not hold garbage.
    std::memset(ib->m_data, 0xAB, 1200 * 2);
    // Getting the same object back matters to holders of the pointer, which stays valid although
    // the contents are rebuilt. Old bytes that survived the growth would read as 0xABAB.
    EXPECT_EQ(gfx.needSpriteIndexBuffer(1205), ib);
    EXPECT_EQ(gfx.forced, (std::vector<const ZOK_IndexBuffer*>{ib}));
    EXPECT_EQ(ib->m_indexCount, 1205u);
    EXPECT_EQ(gfx.getSpriteIndexCapacity(), 1205u);
    EXPECT_EQ(std::memcmp(indicesOf(ib) + 1194, lastQuad, sizeof lastQuad), 0);
    // Zeros in the tail name vertex 0 repeatedly, so a triangle formed from them has no area and
    // draws nothing.
    for (u32 i = 1200; i < 1205; ++i)
        EXPECT_EQ(indicesOf(ib)[i], 0u) << i;
}

TEST(MeshGrids, MeshesAndPatchDataByFormat) {
    MemoryGFXAdapter gfx;
    ZOK_IndexBuffer ib;
    // A count of 0 selects 1500 vertices. Format 5 is turned into 0x4005, while 7 and 0x3E00 are
    // kept as given.
    struct Case {
        u32 format, count;
        u32 kind, vbFormat, stride, vertices;
    } cases[] = {
        {7, 0, ZOK_Mesh::VK_Default, 7, 24, 1500},
        {0x3E00, 10, ZOK_Mesh::VK_PatchAnim, 0x3E00, 36, 10},
        {5, 20, ZOK_Mesh::VK_PT2, 0x4005, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        ZOK_Mesh mesh;
        // All three meshes point at the same local index buffer, so a mesh may refer to it but
        // must not free it.
        mesh.initStaticIndexMesh(c.format, &ib, c.count);
        ASSERT_TRUE(mesh.m_vertexBuffer);
        EXPECT_EQ(mesh.m_vertexKind, c.kind);
        EXPECT_EQ(mesh.m_vertexBuffer->m_vertexFormat, c.vbFormat);
        EXPECT_EQ(mesh.m_vertexBuffer->m_stride, c.stride);
        EXPECT_EQ(mesh.m_vertexBuffer->m_vertexCount, c.vertices);
        EXPECT_EQ(mesh.m_vertexBuffer->m_dynamic, 1);
        EXPECT_EQ(mesh.m_vertexBuffer->m_usage, 6u);
        ASSERT_EQ(mesh.m_elements.size(), 1u);
        // The single element starts with a count of 0 and an identity UV matrix, so it covers no
        // indices until patches are added.
        const ZOK_MeshElement& e = mesh.m_elements[0];
        EXPECT_EQ(e.m_indexBuffer, &ib);
        EXPECT_EQ(e.m_material.m_blendMode, 2u);
        EXPECT_FALSE(e.m_material.m_textureId.isValid());
        EXPECT_EQ(e.m_uvAnim.m_matrix.m[0][0], 1.f);
        EXPECT_EQ(e.m_uvAnim.m_matrix.m[3][0], 0.f);
        EXPECT_EQ(e.m_startIndex, 0u);
        EXPECT_EQ(e.m_count, 0u);
        // Emptying the mesh must also take its vertex buffer out of the manager, which the check
        // after the loop relies on.
        mesh.emptyIndexedMesh();
        EXPECT_EQ(mesh.m_vertexBuffer, nullptr);
    }
    EXPECT_TRUE(gfx.getVertexBufferManager().getVertexBuffers().empty());

    struct PatchCase {
        u32 format, stays;
        bool anims;
    } patches[] = {{7, 7, false}, {0x3E00, 0x3E00, true}, {5, 0x4005, false}, {0x17, 0x4005, false}};
    // Only 0x3E00 allocates animation entries, one for each vertex of the capacity; slot 15 is the
    // last of 16 and must be zeroed too. Format 0x17 falls back to 0x4005.
    for (const PatchCase& c : patches) {
        Patch32Data patch(c.format, 16);
        EXPECT_EQ(patch.m_vertexFormat, c.stays) << c.format;
        EXPECT_EQ(patch.m_anims != nullptr, c.anims) << c.format;
        EXPECT_EQ(patch.m_capacity, 16u);
        EXPECT_EQ(patch.m_usedVertices, 0u);
        if (c.anims) {
            EXPECT_EQ(patch.m_anims[15].m_values[7], 0.f);
        }
    }
}

} // namespace
} // namespace ZOK
