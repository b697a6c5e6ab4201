// Atlas quad batches: the vertices of a quad, its texture coordinates with
// and without atlas, the capacity, and what the world and 2D draws queue.
#include <gtest/gtest.h>

#include "engine/display/AtlasDynamicObject.h"
#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "tests/engine/display/DisplayTestGFX.h"
#include "tools/writers/AtlasWriter.h"

namespace ZOK {
namespace {

// Shares a loaded 64 x 32 texture with a 2 x 2 atlas, so each cell covers half the texture in both
// directions. Tests that need no atlas or an unloaded texture change the shared texture before
// making their batch.
class AtlasBatchTest : public ::testing::Test {
protected:
    AtlasBatchTest() : m_texture(Path("fx/cells.tga")) {
        m_atlas = tools::makeAtlas(tools::gridCells(2, 2));
        m_texture.m_atlas = &m_atlas;
        m_texture.m_size = Size{64, 32};
        m_texture.setPhysicallyLoadedFlag(1);
    }
    ~AtlasBatchTest() override { m_texture.m_atlas = nullptr; }

    // The capacity is counted in quads, not in vertices or indices.
    void make(AtlasDynamicObject& batch, u32 capacity) {
        batch.initialize(nullptr, Path(), capacity);
        batch.setTexture(ResourceID(&m_texture));
    }
    // Adds a 1 x 1 quad with its left edge at x. The corners go in as top-left, bottom-left,
    // bottom-right, top-right, which is not the order in which the vertices are stored.
    void quad(AtlasDynamicObject& batch, i32 cell, f32 x = 0.f) {
        batch.addQuad(cell, Vec2d(x, 1.f), Vec2d(x, 0.f), Vec2d(x + 1.f, 0.f), Vec2d(x + 1.f, 1.f), 0.5f, 0xAABBCCDDu);
    }

    DisplayTestGFX m_gfx;
    UVAtlas m_atlas;
    Texture m_texture;
};

// The corners are passed down the left side and up the right, but stored clockwise from the
// top-left: vertices 0, 1, 2 and 3 take the first, fourth, third and second corner. A mix-up would
// twist the quad or turn its picture.
TEST_F(AtlasBatchTest, AQuadIsWrittenAroundFromItsTopLeftCorner) {
    AtlasDynamicObject batch;
    make(batch, 4);
    EXPECT_TRUE(batch.isValid());
    // This is the number of atlas cells, not of mesh indices: 1 without an atlas and -1 while the
    // texture is not loaded.
    EXPECT_EQ(batch.getNumIndices(), 4);
    batch.addQuad(3, Vec2d(0.f, 1.f), Vec2d(0.f, 0.f), Vec2d(2.f, 0.f), Vec2d(2.f, 1.f), 0.5f, 0xAABBCCDDu);
    ASSERT_EQ(batch.getQuadCount(), 1u);
    const VertexPCT* v = batch.getVertices();
    // top-left, top-right, bottom-right, bottom-left; cell 3 is (0.5, 0.5) to (1, 1).
    const struct {
        Vec2d pos, uv;
    } want[4] = {{Vec2d(0.f, 1.f), Vec2d(0.5f, 0.5f)},
                 {Vec2d(2.f, 1.f), Vec2d(1.f, 0.5f)},
                 {Vec2d(2.f, 0.f), Vec2d(1.f, 1.f)},
                 {Vec2d(0.f, 0.f), Vec2d(0.5f, 1.f)}};
    for (u32 k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Vec2d(v[k].m_pos.x, v[k].m_pos.y), want[k].pos);
        EXPECT_EQ(v[k].m_pos.z, 0.5f);
        EXPECT_EQ(v[k].m_uv, want[k].uv);
        EXPECT_EQ(v[k].m_color, 0xAABBCCDDu);
    }
}

TEST_F(AtlasBatchTest, WithoutAtlasTheWholeTextureInsetByHalfATexel) {
    m_texture.m_atlas = nullptr;
    AtlasDynamicObject batch;
    make(batch, 1);
    EXPECT_EQ(batch.getNumIndices(), 1);
    // Cell 7 does not exist in a texture without atlas; the number is ignored and the whole
    // texture is used.
    quad(batch, 7);
    const VertexPCT* v = batch.getVertices();
    EXPECT_EQ(v[0].m_uv, Vec2d(0.5f / 64.f, 0.5f / 32.f));
    EXPECT_EQ(v[2].m_uv, Vec2d(1.f - 0.5f / 64.f, 1.f - 0.5f / 32.f));
    // Not loaded: nothing is taken and the cell count is unknown.
    m_texture.setPhysicallyLoadedFlag(0);
    AtlasDynamicObject waiting;
    make(waiting, 1);
    EXPECT_FALSE(waiting.isValid());
    EXPECT_EQ(waiting.getNumIndices(), -1);
    quad(waiting, 0);
    EXPECT_EQ(waiting.getQuadCount(), 0u);
}

// Drawing hands the quads to the depth-sorted list and empties the batch, so a second draw without
// new quads adds no node.
TEST_F(AtlasBatchTest, TheWorldDrawQueuesOneMeshAtItsDepthOncePerFill) {
    AtlasDynamicObject batch;
    make(batch, 1);
    GFX_Zlist& list = m_gfx.getMainZList();
    batch.draw(3.f);
    EXPECT_EQ(list.getCount(), 0u) << "nothing to draw";
    quad(batch, 0);
    EXPECT_EQ(batch.getDroppedQuads(), 0u);
    quad(batch, 1, 5.f); // beyond the capacity of 1
    EXPECT_EQ(batch.getQuadCount(), 1u);
    EXPECT_EQ(batch.getDroppedQuads(), 1u) << "refused and counted";
    // The factor is set before the draw, which passes it on as the mesh's global colour; the
    // vertex colours are a separate value.
    batch.m_colorFactor = Color(0.5f, 0.5f, 0.5f, 1.f);
    batch.draw(3.f);
    ASSERT_EQ(list.getCount(), 1u);
    const ZList_Node* node = list.getNode(0);
    EXPECT_EQ(node->m_kind, u32(GFX_ITF_MESH));
    EXPECT_EQ(node->m_primitive, &batch.getMesh());
    // The node carries no texture of its own; the mesh element's material holds it.
    EXPECT_EQ(node->m_texture, nullptr);
    EXPECT_NEAR(node->m_depth, 3.f, 0.001f);
    const ZOK_Mesh& mesh = batch.getMesh();
    ASSERT_EQ(mesh.m_elements.size(), 1u);
    EXPECT_EQ(mesh.m_elements[0].m_count, 6u);
    EXPECT_EQ(mesh.m_elements[0].m_material.m_textureId.getResource(), &m_texture);
    EXPECT_EQ(mesh.m_globalColor.getRed(), 0.5f);
    EXPECT_EQ(batch.getQuadCount(), 0u);
    batch.draw(3.f);
    EXPECT_EQ(list.getCount(), 1u) << "a second draw in the frame queues nothing";
}

// With false the quads stay in the batch and count against its capacity in the next fill; with
// true the batch is empty after the draw.
TEST_F(AtlasBatchTest, The2DDrawKeepsItsQuadsUnlessAskedToClear) {
    AtlasDynamicObject batch;
    make(batch, 3);
    quad(batch, 0);
    batch.draw2d(4, false);
    const PrimitivesContainer2d& layer = m_gfx.getLayer2d(4);
    ASSERT_EQ(layer.m_meshes.size(), 1u);
    EXPECT_EQ(layer.m_meshes[0].m_mesh, &batch.getMesh());
    // Position 0 and size 1 leave the quads where their own coordinates put them.
    EXPECT_EQ(layer.m_meshes[0].m_pos, Vec2d(0.f, 0.f));
    EXPECT_EQ(layer.m_meshes[0].m_size, Vec2d(1.f, 1.f));
    // The next frame draws the kept quad and the new ones, up to the capacity.
    quad(batch, 1, 2.f);
    quad(batch, 2, 4.f);
    // One quad was kept and two were added, so the capacity of 3 is reached and this fourth one is
    // refused. The draw then has 3 x 6 = 18 indices.
    quad(batch, 3, 6.f);
    EXPECT_EQ(batch.getQuadCount(), 3u);
    batch.draw2d(4, true);
    EXPECT_EQ(batch.getMesh().m_elements[0].m_count, 18u);
    EXPECT_EQ(batch.getQuadCount(), 0u);
}

// The caller writes vertices straight into the buffer here, without addQuad, so the number of
// quads to draw has to be passed to drawVertexBuffer.
TEST_F(AtlasBatchTest, AFilledBufferIsQueuedAsFilledAndClearReleasesIt) {
    AtlasDynamicObject batch;
    make(batch, 2);
    auto* v = static_cast<VertexPCT*>(batch.startFillVertexBuffer());
    ASSERT_NE(v, nullptr);
    v[0].m_pos = Vec3d(9.f, 9.f, 0.f);
    batch.endFillVertexBuffer();
    // Five quads are asked for but the buffer holds 2, so 2 x 6 = 12 indices are drawn.
    batch.drawVertexBuffer(1.f, 5); // never more than the buffer holds
    EXPECT_EQ(batch.getMesh().m_elements[0].m_count, 12u);
    EXPECT_EQ(m_gfx.getMainZList().getCount(), 1u);
    ASSERT_NE(batch.getMaterial(), nullptr);
    // Clearing goes further than emptying the quads: the vertex buffer, the mesh elements and the
    // material all go.
    batch.clear();
    EXPECT_EQ(batch.getMesh().m_vertexBuffer, nullptr);
    EXPECT_TRUE(batch.getMesh().m_elements.empty());
    EXPECT_EQ(batch.getMaterial(), nullptr);
}

} // namespace
} // namespace ZOK
