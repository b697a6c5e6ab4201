/*
 * Takes an atlas-animated quad through setup, Update and Draw, and checks the cell reached, the
 * corners, the texture coordinates and the stored template. The component tests share one order of
 * calls: actor, template and batch texture first, then a first Update that finds the cell count,
 * then further updates that advance the cell, then Draw, which fills the batch. The last test uses
 * no fixture: it writes a template to memory, reads it back and creates a component from it.
 */
#include "engine/display/AtlasAnimationComponent.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor.h"
#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "tests/engine/display/DisplayTestGFX.h"

namespace {

using namespace ZOK;

class AtlasAnimationTest : public ::testing::Test {
protected:
    AtlasAnimationTest() : m_texture(Path("fx/flip.tga")) {
        // Four cells side by side, each a quarter of the width and the full height: cell 2 runs
        // from u 0.5 to 0.75.
        for (i32 i = 0; i < 4; ++i)
            m_atlas.addUV(i, UVdata(Vec2d(0.25f * f32(i), 0.f), Vec2d(0.25f * f32(i + 1), 1.f)));
        m_texture.m_atlas = &m_atlas;
        m_texture.setPhysicallyLoadedFlag(1);
        m_tpl.m_width = 2.f;
        m_tpl.m_height = 4.f;
        m_component.setActor(&m_actor);
        m_component.setTemplate(&m_tpl);
        m_component.getBatch().initialize(nullptr, Path(), 1);
        m_component.getBatch().setTexture(ResourceID(&m_texture));
    }
    // The atlas is a plain member of the fixture, so the texture's pointer to it is cleared before
    // either is destroyed.
    ~AtlasAnimationTest() override { m_texture.m_atlas = nullptr; }

    // Declared first, so the renderer is built before the other members and destroyed after them.
    DisplayTestGFX m_gfx;
    UVAtlas m_atlas;
    Texture m_texture;
    Actor m_actor;
    AtlasAnimationComponent_Template m_tpl;
    AtlasAnimationComponent m_component;
};

// At speed 1 an update of 0.5 moves one cell. At 2.5 the distance adds up to 2.5, 5, 7.5, 10 and
// 12.5; cut to whole cells and wrapped at 4, that gives 2, 1, 3, 2, 0. The fraction has to be
// carried between updates, or the steps would all be equal.
TEST_F(AtlasAnimationTest, CellsAdvanceAtTheTemplatesSpeedAndWrap) {
    struct Case {
        f32 speed;
        std::vector<i32> cells; // after each update past the first
    } cases[] = {
        {1.f, {1, 2, 3, 0, 1}}, {0.f, {0, 0, 0, 0, 0}}, {2.5f, {2, 1, 3, 2, 0}}, // 2 and 3 cells in turn
    };
    for (const Case& c : cases) {
        AtlasAnimationComponent component;
        component.setActor(&m_actor);
        component.setTemplate(&m_tpl);
        component.getBatch().initialize(nullptr, Path(), 1);
        component.getBatch().setTexture(ResourceID(&m_texture));
        // Set after setTemplate, so the expected cells come out only if the speed is read from the
        // template at update time.
        m_tpl.m_speed = c.speed;
        component.Update(0.5f); // learns the count
        EXPECT_EQ(component.getCellCount(), 4);
        EXPECT_EQ(component.getCurrentCell(), 0);
        for (size_t i = 0; i < c.cells.size(); ++i) {
            component.Update(0.5f);
            EXPECT_EQ(component.getCurrentCell(), c.cells[i]) << c.speed << " update " << i;
        }
        // Under pause (dt 0) nothing advances.
        const i32 cell = component.getCurrentCell();
        // The timer is compared too, since it could creep forward without yet changing the cell.
        const f32 timer = component.getTimer();
        component.Update(0.f);
        EXPECT_EQ(component.getCurrentCell(), cell);
        EXPECT_EQ(component.getTimer(), timer);
    }
}

TEST_F(AtlasAnimationTest, ATextureWithoutAtlasShowsItWhole) {
    m_texture.m_atlas = nullptr;
    // The size matters here because the coordinates are inset by half a texel: 0.5 / 64 across and
    // 0.5 / 32 down.
    m_texture.m_size.width = 64;
    m_texture.m_size.height = 32;
    m_component.Update(0.5f);
    EXPECT_EQ(m_component.getCellCount(), 1);
    m_component.Update(0.5f);
    EXPECT_EQ(m_component.getCurrentCell(), 0);
    m_component.Draw();
    const VertexPCT* v = m_component.getBatch().getVertices();
    EXPECT_FLOAT_EQ(v[0].m_uv.x, 0.5f / 64.f);
    EXPECT_FLOAT_EQ(v[2].m_uv.y, 1.f - 0.5f / 32.f);
    // Not loaded: the count is not known yet.
    AtlasAnimationComponent waiting;
    // This component's batch is given no texture, so there is nothing to take a count from and it
    // stays at -1.
    waiting.setActor(&m_actor);
    waiting.setTemplate(&m_tpl);
    waiting.Update(0.5f);
    EXPECT_EQ(waiting.getCellCount(), -1);
}

TEST_F(AtlasAnimationTest, AFlippedActorMirrorsTheQuadAndItIsQueued) {
    m_actor.setPos(Vec3d(10.f, 5.f, 2.f));
    m_component.Update(0.5f);
    m_component.Update(0.5f); // cell 1
    // The pointer is read again after the next Update, so the component must keep its corners in
    // the same place. With a 2 x 4 quad centred on (10, 5), x runs from 9 to 11 and y from 3 to 7.
    const Vec2d* c = m_component.getCorners();
    EXPECT_EQ(c[0], Vec2d(9.f, 7.f));  // top-left
    EXPECT_EQ(c[2], Vec2d(11.f, 3.f)); // bottom-right
    // Flipping swaps left and right in the corners only; the cell's texture coordinates keep their
    // order, which is what mirrors the picture.
    m_actor.setFlipped(1);
    m_component.Update(0.5f); // cell 2
    EXPECT_EQ(c[0], Vec2d(11.f, 7.f));
    EXPECT_EQ(c[2], Vec2d(9.f, 3.f));
    m_component.Draw();
    const VertexPCT* v = m_component.getBatch().getVertices();
    // The texture corners follow the mirrored corners.
    EXPECT_EQ(v[0].m_pos.x, 11.f);
    EXPECT_EQ(v[0].m_uv, Vec2d(0.5f, 0.f));
    EXPECT_EQ(v[2].m_uv, Vec2d(0.75f, 1.f));
    EXPECT_EQ(v[0].m_color, 0xFFFFFFFFu);
    EXPECT_TRUE(m_component.getBatch().isQueued());
    EXPECT_EQ(m_component.getBatch().getMesh().m_elements[0].m_count, 6u);
}

TEST(AtlasAnimationTemplate, FieldsInTheirOrderAfterTheGraphicOnes) {
    AtlasAnimationComponent_Template t;
    t.m_texture = Path("fx/flip.tga");
    t.m_speed = 2.5f;
    t.m_width = 3.f;
    t.m_height = 4.f;
    ArchiveMemory out;
    {
        CSerializerObjectBinary s(&out);
        t.SerializeImpl(&s, ESerializeFlag_DataWrite);
    }
    std::vector<u8> bytes(out.getData(), out.getData() + out.getSize());
    // The last three floats: speed, width, height.
    ASSERT_GE(bytes.size(), 12u);
    // Only the end of the data is compared, so the test does not depend on how many bytes the
    // fields before it take. The floats are big-endian: 2.5 is 40 20 00 00, 3 is 40 40 00 00 and 4
    // is 40 80 00 00.
    const std::vector<u8> tail(bytes.end() - 12, bytes.end());
    EXPECT_EQ(tail, (std::vector<u8>{0x40, 0x20, 0, 0, 0x40, 0x40, 0, 0, 0x40, 0x80, 0, 0}));
    AtlasAnimationComponent_Template back;
    ArchiveMemory in(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&in);
    back.SerializeImpl(&s, ESerializeFlag_DataRead);
    EXPECT_FALSE(s.hasFailed());
    EXPECT_EQ(back.m_speed, 2.5f);
    EXPECT_EQ(back.m_height, 4.f);
    EXPECT_EQ(back.m_texture.getStringID(), Path("fx/flip.tga").getStringID());
    // The caller owns the created component, and the class CRC shows its real type behind the base
    // pointer.
    std::unique_ptr<ActorComponent> made(back.createComponent());
    EXPECT_EQ(made->GetObjectClassCRC(), AtlasAnimationComponent::GetClassCRCStatic());
}

} // namespace
