// The renderer interface's shared services: packed colours, safe frames,
// texture-coordinate animation and the alpha fade by distance.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/adapters/GFXAdapter.h"
#include "engine/boot/Singletons.h"
#include "tests/engine/adapters/RecordingGFXAdapter.h"

namespace ZOK {
namespace {

// Checks the renderer interface against tables of exact inputs and results, without drawing
// anything. Colour packing and the fade factor are plain function calls, while safe frames and
// texture animation run on a GFXAdapter whose mode or freeze switch is set before each
// computation. Where the order of back-end calls matters, a RecordingGFXAdapter logs them for
// inspection. The published instance is shared by the whole process, so the adapters here live
// only as long as their test or inner scope.
const f32 NaN = std::numeric_limits<f32>::quiet_NaN();

TEST(GFXAdapterColor, PacksComponentsIntoTheirBytes) {
    struct Case {
        Color c;
        u32 packed;
    };
    // Bytes run red, green, blue, alpha from high to low, and fractions are cut, not rounded: 0.5
    // x 255 = 127.5 gives 7F and 0.1 x 255 = 25.5 gives 19.
    const Case cases[] = {
        {Color(1.f, 0.f, 0.f, 1.f), 0xFF0000FFu}, // red in the high byte
        {Color(0.f, 1.f, 0.f, 0.f), 0x00FF0000u},
        {Color(0.f, 0.f, 1.f, 0.f), 0x0000FF00u},       // component 0 (blue) in bits 8-15
        {Color(0.5f, 0.25f, 0.75f, 0.1f), 0x7F3FBF19u}, // integer part of 255 x c
        {Color(2.f, -1.f, 1.5f, -0.5f), 0xFF00FF00u},   // clamped to [0, 1]
        {Color(NaN, 1.f, NaN, NaN), 0x00FF0000u},       // NaN packs as 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(GFX_packColor(c.c), c.packed) << std::hex << c.packed;
    const Color back = GFX_unpackColor(0xFF00337Fu);
    EXPECT_FLOAT_EQ(back.getRed(), 1.f);
    EXPECT_FLOAT_EQ(back.getGreen(), 0.f);
    EXPECT_FLOAT_EQ(back.getBlue(), 0x33 / 255.f);
    EXPECT_FLOAT_EQ(back.getAlpha(), 0x7F / 255.f);
    // Because packing truncates, a byte divided by 255 must not come back a hair below its
    // integer, or the round trip would lose one step.
    EXPECT_EQ(GFX_packColor(GFX_unpackColor(0x12345678u)), 0x12345678u);
}

TEST(GFXAdapterSafeFrame, ModesGiveNameAndRectangle) {
    struct Case {
        int mode;
        const char* name;
        f32 h;
        f32 v;
    };
    // Modes outside 1 to 5 fall back to 85 percent both ways. In mode 1 the width is 640 x 0.808 =
    // 517.12, which leaves a centred margin of 61.44 on each side.
    const Case cases[] = {
        {0, "", 85.f, 85.f},
        {1, "WII 4/3 safe Frame", 80.8f, 84.4f},
        {2, "WII 16/9 safe Frame", 87.f, 87.f},
        {3, "X360 safe Frame", 85.f, 85.f},
        {4, "PS3 safe Frame", 85.f, 85.f},
        {5, "Minimum safe Frame", 80.8f, 84.4f},
        {6, "", 85.f, 85.f},
        {-1, "", 85.f, 85.f},
    };
    GFXAdapter gfx;
    gfx.setResolution(640, 480);
    for (const Case& c : cases) {
        gfx.setSafeFrameMode(c.mode);
        Vec2d offset, size;
        EXPECT_STREQ(gfx.computeSafeFrame(offset, size), c.name) << c.mode;
        EXPECT_FLOAT_EQ(size.x, 640.f * c.h / 100.f) << c.mode;
        EXPECT_FLOAT_EQ(size.y, 480.f * c.v / 100.f) << c.mode;
        EXPECT_FLOAT_EQ(offset.x, (640.f - size.x) * 0.5f) << c.mode;
        EXPECT_FLOAT_EQ(offset.y, (480.f - size.y) * 0.5f) << c.mode;
    }
}

TEST(GFXAdapterLifetime, PublishesAndWithdrawsTheInstance) {
    // Holds only if no earlier test left an adapter alive.
    EXPECT_EQ(GFXAdapter::instance(), nullptr);
    {
        RecordingGFXAdapter gfx;
        EXPECT_EQ(GFXAdapter::instance(), &gfx);
        EXPECT_EQ(gfx.getCurrentVertexFormat(), 7u);
        EXPECT_FLOAT_EQ(gfx.getRefreshRate(), 60.f);
        EXPECT_EQ(gfx.getMainZList().getCapacity(), 256u);
        EXPECT_EQ(gfx.getAfterFxZList().getCapacity(), 256u);
        EXPECT_EQ(gfx.SetTextureResource(0, ResourceID(), 1), 0);
        EXPECT_TRUE(gfx.calls.empty());
        // One call sets both directions and reaches the back-end as two, told apart by the index
        // in bits 8 and up: 0x002, then 0x101.
        gfx.setTextureAdressingMode(3, GFXTADDRESS_CLAMP, GFXTADDRESS_MIRROR);
        ASSERT_EQ(gfx.calls.size(), 2u);
        EXPECT_EQ(gfx.calls[0].value, (0u << 8) | 2u);
        EXPECT_EQ(gfx.calls[1].value, (1u << 8) | 1u);
        gfx.destroy(); // twice in all with the destructor
        gfx.destroyResources();
    }
    EXPECT_EQ(GFXAdapter::instance(), nullptr);
}

TEST(GFXAdapterUVAnim, FlagsSelectScrollAndRotation) {
    const f32 dt = Singletons::m_this.getFrameTime();
    EXPECT_FLOAT_EQ(dt, 1.f / 60.f);
    struct Case {
        u32 flags;
        int frozen;
        f32 ox;
        f32 oy;
        bool rotated;
    };
    // Bit 0 of the flags scrolls and bit 1 rotates. With dt = 1/60 the scroll moves the offset
    // from (3, 4) to (3.1, 3.8).
    const Case cases[] = {
        {1, 0, 3.f + 6.f * dt, 4.f - 12.f * dt, false}, // scroll from the offset in the matrix
        {1, 1, 3.f, 4.f, false},                        // frozen: the offset stays
        {2, 0, 0.f, 0.f, true},                         // rotation only: translation reset
        {3, 1, 3.f, 4.f, true},                         // freezing does not stop rotation
    };
    GFXAdapter gfx;
    for (const Case& c : cases) {
        GFX_UVANIM anim;
        anim.m_matrix.setIdentity();
        anim.m_matrix.m[3][0] = 3.f;
        anim.m_matrix.m[3][1] = 4.f;
        // A stray value that every flagged case must clear to 0.
        anim.m_matrix.m[3][2] = 9.f;
        anim.m_flags = c.flags;
        anim.m_speed = Vec2d(6.f, -12.f);
        anim.m_rotSpeed = 30.f;
        anim.m_angle = 1.f;
        anim.m_pivot = Vec2d(0.5f, 0.25f);
        gfx.setUVAnimFrozen(c.frozen);
        gfx.computeUVAnim(&anim);
        const GMatrix44& m = anim.m_matrix;
        EXPECT_FLOAT_EQ(m.m[3][0], c.ox) << c.flags;
        EXPECT_FLOAT_EQ(m.m[3][1], c.oy) << c.flags;
        EXPECT_FLOAT_EQ(m.m[3][2], 0.f) << c.flags;
        if (c.rotated) {
            // The angle advances by speed x dt: 1 + 30/60 = 1.5. The pivot lands in the fourth
            // column, apart from the scroll offset in row 3.
            const f32 a = 1.f + 30.f * dt;
            EXPECT_FLOAT_EQ(anim.m_angle, a);
            EXPECT_FLOAT_EQ(m.m[0][0], std::cos(a));
            EXPECT_FLOAT_EQ(m.m[0][1], -std::sin(a));
            EXPECT_FLOAT_EQ(m.m[1][0], std::sin(a));
            EXPECT_FLOAT_EQ(m.m[0][3], 0.5f);
            EXPECT_FLOAT_EQ(m.m[1][3], 0.25f);
        } else {
            // Without the rotation bit the angle stands still although a rotation speed is set.
            EXPECT_FLOAT_EQ(anim.m_angle, 1.f);
            EXPECT_FLOAT_EQ(m.m[0][0], 1.f);
            EXPECT_FLOAT_EQ(m.m[0][3], 0.f);
        }
    }
    GFX_UVANIM still;
    still.m_matrix.setIdentity();
    still.m_matrix.m[2][1] = 7.f;
    still.m_matrix.m[3][0] = 5.f;
    gfx.computeUVAnim(&still); // flags 0: untouched
    EXPECT_FLOAT_EQ(still.m_matrix.m[2][1], 7.f);
    EXPECT_FLOAT_EQ(still.m_matrix.m[3][0], 5.f);
}

TEST(GFXAdapterAlphaFade, FactorByTypeAndDistance) {
    struct Case {
        u32 type;
        f32 start;
        f32 end;
        f32 density;
        f32 d;
        f32 factor;
    };
    // With x = (d - start) / (end - start), type 0 gives x capped at 1, type 1 exp(-density / x),
    // type 2 exp(-(density / x)^2), and type 3 the density capped at 1 whatever the distance. Type
    // 2 at d = 15 has x = 0.5, so (0.5 / 0.5)^2 = 1. Equal limits make x a step, 0 before the
    // start and 1 from it on, which avoids dividing by zero.
    const Case cases[] = {
        {0, 10.f, 20.f, 0.f, 15.f, 0.5f},
        {0, 10.f, 20.f, 0.f, 30.f, 1.f},  // upper bound only
        {0, 10.f, 20.f, 0.f, 5.f, -0.5f}, // below the start: negative
        {1, 10.f, 20.f, 2.f, 20.f, std::exp(-2.f)},
        {2, 10.f, 20.f, 0.5f, 15.f, std::exp(-1.f)},
        {3, 10.f, 20.f, 0.25f, 99.f, 0.25f},
        {3, 10.f, 20.f, 4.f, 99.f, 1.f},
        {1, 10.f, 20.f, 2.f, 10.f, 0.f}, // x = 0
        {2, 10.f, 20.f, 0.f, 10.f, 0.f}, // x = 0, density 0: not 0 / 0
        {0, 10.f, 10.f, 0.f, 9.f, 0.f},  // equal limits, before the start
        {0, 10.f, 10.f, 0.f, 10.f, 1.f}, // equal limits, from the start
        {1, 10.f, 10.f, 0.f, 5.f, 0.f},
        {2, 10.f, 10.f, 3.f, 12.f, std::exp(-9.f)},
    };
    for (const Case& c : cases) {
        GFX_MATERIAL m;
        m.m_fadeType = c.type;
        m.m_fadeStart = c.start;
        m.m_fadeEnd = c.end;
        m.m_density = c.density;
        const f32 f = GFXAdapter::computeAlphaFadeFactor(m, c.d);
        EXPECT_FALSE(std::isnan(f));
        EXPECT_NEAR(f, c.factor, 1e-6f) << c.type << " " << c.d;
    }
}

TEST(GFXAdapterAlphaFade, ScalesTheGlobalAlphaAfterTheHook) {
    RecordingGFXAdapter gfx;
    // A depth of -15 is a distance of 15, halfway between 10 and 20, hence the alpha of 0.5 below.
    gfx.setCurrentPrimitiveDepth(-15.f); // no main view: the camera is at 0
    GFX_MATERIAL m;
    m.m_fadeStart = 10.f;
    m.m_fadeEnd = 20.f;
    gfx.setGfxMatAlphaFade(m);
    // The hook must come first, and nothing else may reach the back-end.
    ASSERT_EQ(gfx.ops(), (std::vector<std::string>{"hook34", "setGlobalColor"}));
    EXPECT_FLOAT_EQ(gfx.lastGlobalColor.getAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(gfx.lastGlobalColor.getRed(), 1.f);
    m.m_fadeEnd = 10.f; // equal limits, type 1 before the start: alpha 0, no NaN
    m.m_fadeType = 1;
    gfx.setCurrentPrimitiveDepth(0.f);
    gfx.setGfxMatAlphaFade(m);
    EXPECT_EQ(gfx.calls.back().value & 0xFFu, 0u);
    // GFX_packColor turns NaN into 0, so a zero alpha byte alone would not rule out a NaN in the
    // unpacked colour.
    EXPECT_FALSE(std::isnan(gfx.lastGlobalColor.getAlpha()));
}

} // namespace
} // namespace ZOK
