// A demo sprite queues one textured 3D quad round its actor in its tint for
// the depth-sorted pass, and a legend square of the same tint on the top 2D
// layer; nothing (but its count) without a renderer or an actor.
#include <gtest/gtest.h>

#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "game/demo/DemoComponents.h"
#include "support/AssertCounter.h"

namespace ZOK {
namespace demospritetest {

TEST(DemoSpriteDraw, AQuadRoundTheActorInItsTintAndALegendSquare) {
    // The renderer start-up makes outlives every sprite; here it goes first,
    // for the release behaviour.
    testsupport::AssertCounter asserts;
    Actor actor;
    actor.setPos(Vec3d(3.f, -2.f, 0.5f));
    actor.setScale(Vec2d(2.f, 4.f));
    DemoSpriteComponent sprite;
    sprite.setTint(9); // taken round the table: the second tint
    sprite.setActor(&actor);
    {
        GFXAdapter gfx;
        const u32 before = DemoSpriteComponent::s_totalDraws;
        sprite.Draw();
        EXPECT_EQ(DemoSpriteComponent::s_totalDraws - before, 1u);
        ASSERT_EQ(gfx.getMainZList().getCount(), 1u);
        const ZList_Node* node = gfx.getMainZList().getNode(0);
        EXPECT_EQ(node->m_kind, u32(GFX_ITF_3DQUAD));
        EXPECT_EQ(node->m_primitive, &sprite.getQuad());
        EXPECT_EQ(node->m_texture, nullptr); // no template: untextured
        // Just behind the actor's depth, plus the address bias.
        EXPECT_NEAR(node->m_depth, actor.getPos().z - DemoSpriteComponent::BehindOwnDepth, 1e-4f);
        EXPECT_LT(node->m_depth, actor.getPos().z - 0.5f * DemoSpriteComponent::BehindOwnDepth);
        const GFX_3DQUAD& q = sprite.getQuad();
        EXPECT_EQ(q.m_pos.x, 3.f);
        EXPECT_EQ(q.m_pos.y, -2.f);
        EXPECT_EQ(q.m_size.x, 2.f);
        EXPECT_EQ(q.m_size.y, 4.f);
        EXPECT_EQ(q.m_color, 0x40C050FFu);
        EXPECT_EQ(q.m_blendMode, u32(GFX_BLEND_ALPHA));
        const PrimitivesContainer2d& top = gfx.getLayer2d(0);
        ASSERT_EQ(top.m_quads.size(), 1u);
        EXPECT_EQ(top.m_quads[0].m_color, 0x40C050FFu);
        EXPECT_EQ(top.m_quads[0].m_x, DemoSpriteComponent::legendPosition(9).x);
        EXPECT_EQ(top.m_quads[0].m_x, 48.f);
        EXPECT_EQ(top.m_quads[0].m_width, DemoSpriteComponent::LegendSize);
    }
    // No renderer: only counted.
    sprite.Draw();
    EXPECT_EQ(asserts.count(), 1);
    EXPECT_EQ(sprite.getDrawCount(), 2u);
    sprite.setActor(nullptr);
}

} // namespace demospritetest
} // namespace ZOK
