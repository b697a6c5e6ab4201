// A demo sprite draws one quad round its actor in its tint through the
// renderer, and nothing (but its count) without a renderer or an actor.
#include <gtest/gtest.h>

#include <vector>

#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "gameplay/demo/DemoComponents.h"

namespace ZOK {
namespace demospritetest {

// The layout the recorder reads the drawn vertices with: three floats, then a packed colour. It
// has to match what the sprite passes to DrawPrimitive, because the void pointer carries no type
// to check against.
struct SpriteVertex {
    f32 x, y, z;
    u32 color;
};

// Stands in for the renderer and notes the calls in order. The sprite is never given it: draws
// reach it while it is alive and find no renderer once it has gone out of scope.
class SpriteRecorder : public GFXAdapter {
public:
    std::vector<std::string> ops;
    std::vector<SpriteVertex> vertices;
    u32 format = 0;
    PRIMITIVETYPE type = GFX_POINTS;

    void setMatrixTransform(MATRIXMODE mode, const GMatrix44* m) override {
        // Only one diagonal and one translation entry are looked at, enough to tell an
        // untransformed world matrix from one that moves the quad along x.
        ops.push_back(mode == GFX_MWORLD && m->m[0][0] == 1.f && m->m[3][0] == 0.f ? "object identity" : "matrix");
    }
    void setAlphaBlend(GFX_BLENDMODE mode) override { ops.push_back(mode == GFX_BLEND_ALPHA ? "alpha" : "blend"); }
    void setVertexFormat(u32 f) override {
        format = f;
        ops.push_back("format");
    }
    void DrawPrimitive(PRIMITIVETYPE t, void* v, u32 count) override {
        type = t;
        const SpriteVertex* p = static_cast<const SpriteVertex*>(v);
        // Copied during the call, as the pointer is the caller's; a second draw would replace the
        // vertices of the first.
        vertices.assign(p, p + count);
        ops.push_back("draw");
    }
};

TEST(DemoSpriteDraw, AQuadRoundTheActorInItsTint) {
    Actor actor;
    actor.setPos(Vec3d(3.f, -2.f, 0.5f));
    actor.setScale(Vec2d(2.f, 4.f));
    DemoSpriteComponent sprite;
    sprite.setTint(9); // taken round the table: the second tint
    sprite.setActor(&actor);
    {
        SpriteRecorder gfx;
        const u32 before = DemoSpriteComponent::s_totalDraws;
        sprite.Draw();
        EXPECT_EQ(DemoSpriteComponent::s_totalDraws - before, 1u);
        EXPECT_EQ(gfx.ops, (std::vector<std::string>{"object identity", "alpha", "format", "draw"}));
        EXPECT_EQ(gfx.format, 3u);
        EXPECT_EQ(gfx.type, GFX_QUADS);
        ASSERT_EQ(gfx.vertices.size(), 4u);
        // The position is the centre and the scale the full size: x runs 3 - 1 to 3 + 1 and y runs
        // -2 - 2 to -2 + 2. The corners go round the edge from the lowest x and y, as a quad
        // needs.
        const f32 expect[4][2] = {{2.f, -4.f}, {4.f, -4.f}, {4.f, 0.f}, {2.f, 0.f}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(gfx.vertices[i].x, expect[i][0]) << i;
            EXPECT_EQ(gfx.vertices[i].y, expect[i][1]) << i;
            EXPECT_EQ(gfx.vertices[i].z, actor.getPos().z) << i;
            EXPECT_EQ(gfx.vertices[i].color, 0x40C050FFu) << i;
        }
    }
    // No renderer: only counted.
    sprite.Draw();
    // One draw with the renderer and one without: the sprite's own count takes in both.
    EXPECT_EQ(sprite.getDrawCount(), 2u);
    sprite.setActor(nullptr);
}

} // namespace demospritetest
} // namespace ZOK
