// The light of the abyss: its radius from the template at load, the fade
// an owner starts (linear to 0, then the actor disabled when spawned or its
// destruction requested when the owner asked, kept otherwise; a duration
// of 0 ends at once), the centre with the owner's offset, and the record.
#include "game/ai/Bor_AbyssLightComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/Seeder.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/resources/ResourceManager.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/engine/adapters/HeapBufferGFXAdapter.h"

namespace abysslighttest {
namespace {

using namespace ZOK;

struct LitActor {
    std::unique_ptr<Actor> actor = std::make_unique<Actor>();
    Bor_AbyssLightComponent* light = nullptr;
};

LitActor litActor(const Bor_AbyssLightComponent_Template& tpl, bool spawned = false) {
    LitActor out;
    out.actor->setPos(Vec3d(4.f, 5.f, 0.f));
    out.actor->setActorFlag(Actor::ActorFlag_Spawned, spawned);
    out.light = zoktest::addLoadedComponent<Bor_AbyssLightComponent>(*out.actor, tpl);
    return out;
}

// An owner's fade, as the angler fish starts it.
void startFade(Bor_AbyssLightComponent& light, f32 duration, bool destroy) {
    light.m_stopDuration = duration;
    light.m_stopTimer = duration;
    light.m_stopStartRadius = light.m_radius;
    light.m_destroyWhenStopped = destroy;
}

TEST(Bor_AbyssLightComponentTest, TheRadiusStartsAtTheBaseRadiusAndStaysWithoutAFade) {
    Bor_AbyssLightComponent_Template tpl;
    tpl.m_baseRadius = 3.f;
    LitActor lit = litActor(tpl);
    EXPECT_EQ(lit.light->m_radius, 3.f);
    EXPECT_FALSE(lit.light->isStopping());
    EXPECT_EQ(lit.light->m_stopTimer, -1.f);
    // An owner's radius is kept from frame to frame while no fade runs.
    lit.light->m_radius = 4.5f;
    for (int i = 0; i < 3; ++i)
        lit.light->Update(0.5f);
    EXPECT_EQ(lit.light->m_radius, 4.5f);
    EXPECT_TRUE(lit.actor->isEnabled());
    EXPECT_FALSE(lit.actor->isDestructionRequested());
}

// Each row: a fade from radius 3 over its duration, the radius after each
// step, and what becomes of the actor when it ends.
TEST(Bor_AbyssLightComponentTest, TheFadeShrinksLinearlyAndEndsTheActorAsAsked) {
    enum End { Kept, Disabled, Destroyed };
    const struct Row {
        const char* name;
        f32 duration;
        bool destroy;
        bool spawned;
        std::vector<f32> steps;
        std::vector<f32> radii;
        End end;
    } rows[] = {
        {"2 s, placed, destroyed", 2.f, true, false, {1.f, 0.5f, 0.5f}, {1.5f, 0.75f, 0.f}, Destroyed},
        {"2 s, spawned, disabled", 2.f, true, true, {1.f, 1.f}, {1.5f, 0.f}, Disabled},
        {"2 s, not asked, kept", 2.f, false, false, {1.f, 1.f}, {1.5f, 0.f}, Kept},
        {"a step past the end stops at 0", 2.f, true, false, {1.5f, 5.f}, {0.75f, 0.f}, Destroyed},
        {"a duration of 0 ends at the next update", 0.f, true, false, {0.1f}, {0.f}, Destroyed},
        {"a negative timer starts no fade", -1.f, true, true, {0.1f}, {0.f}, Kept},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Bor_AbyssLightComponent_Template tpl;
        tpl.m_baseRadius = 3.f;
        LitActor lit = litActor(tpl, r.spawned);
        startFade(*lit.light, r.duration, r.destroy);
        // A negative timer is no fade: the owner's fade never runs.
        const bool runs = r.duration >= 0.f;
        for (size_t i = 0; i < r.steps.size(); ++i) {
            EXPECT_TRUE(lit.actor->isEnabled()) << "step " << i;
            EXPECT_FALSE(lit.actor->isDestructionRequested()) << "step " << i;
            lit.light->Update(r.steps[i]);
            if (runs) {
                EXPECT_FLOAT_EQ(lit.light->m_radius, r.radii[i]) << "step " << i;
            }
        }
        if (!runs) {
            EXPECT_EQ(lit.light->m_radius, 3.f);
            EXPECT_TRUE(lit.actor->isEnabled());
            continue;
        }
        EXPECT_FALSE(lit.light->isStopping());
        EXPECT_EQ(lit.light->m_stopTimer, -1.f);
        EXPECT_EQ(lit.actor->isEnabled() != 0, r.end != Disabled);
        EXPECT_EQ(lit.actor->isDestructionRequested() != 0, r.end == Destroyed);
        // Once over, the light stays at 0 and asks nothing more.
        lit.light->Update(1.f);
        EXPECT_EQ(lit.light->m_radius, 0.f);
    }
}

TEST(Bor_AbyssLightComponentTest, ADurationThatIsNoNumberEndsTheFadeWithoutANanRadius) {
    for (f32 duration : {std::numeric_limits<f32>::infinity(), std::numeric_limits<f32>::quiet_NaN()}) {
        SCOPED_TRACE(duration);
        Bor_AbyssLightComponent_Template tpl;
        LitActor lit = litActor(tpl);
        lit.light->m_stopDuration = duration;
        lit.light->m_stopTimer = std::isnan(duration) ? 1.f : duration;
        lit.light->m_stopStartRadius = 2.f;
        lit.light->m_destroyWhenStopped = true;
        lit.light->Update(0.1f);
        EXPECT_EQ(lit.light->m_radius, 0.f);
        EXPECT_FALSE(lit.light->isStopping());
        EXPECT_TRUE(lit.actor->isDestructionRequested());
    }
}

TEST(Bor_AbyssLightComponentTest, TheCentreIsTheActorsPositionPlusTheOffset) {
    Bor_AbyssLightComponent_Template tpl;
    LitActor lit = litActor(tpl);
    EXPECT_EQ(lit.light->get2DPos(), Vec2d(4.f, 5.f));
    lit.light->m_offset = Vec2d(0.5f, -1.f);
    EXPECT_EQ(lit.light->get2DPos(), Vec2d(4.5f, 4.f));
}

TEST(Bor_AbyssLightComponentTest, TheTemplateDefaults) {
    const Bor_AbyssLightComponent_Template tpl;
    EXPECT_EQ(tpl.m_baseRadius, 2.f);
    EXPECT_EQ(tpl.m_useGlow, 1);
    EXPECT_TRUE(tpl.m_texturePath.isEmpty());
    EXPECT_EQ(tpl.m_glowDepth, 0.f);
    EXPECT_EQ(tpl.m_glowSizeFactor, 0.5f);
    EXPECT_FALSE(tpl.m_boneName.isValid());
    EXPECT_EQ(tpl.m_periodMin, 1.f);
    EXPECT_EQ(tpl.m_periodMax, 2.f);
    EXPECT_EQ(tpl.m_alphaVariation, 0.15f);
    EXPECT_EQ(tpl.m_sizeVariation, 0.1f);
    EXPECT_EQ(tpl.m_wobbleRadius, 0.2f);
    EXPECT_FALSE(tpl.m_loopSound.isValid());
    EXPECT_EQ(tpl.getComponentClassCRC(), Bor_AbyssLightComponent::GetClassCRCStatic());
}

// The light's own fields follow the engine light's, written here by hand
// in their order.
TEST(Bor_AbyssLightComponentTest, TheRecordReadsItsFieldsInOrderAfterTheLightsAndTruncationFails) {
    LightComponent_Template base;
    base.m_nearRadius = 0.5f;
    base.m_farRadius = 4.f;
    base.m_shape = String8("circle");
    testsupport::Bytes bytes = testsupport::writeRecord(base);
    testsupport::putBEF32(bytes, 3.5f); // base radius
    testsupport::putBE32(bytes, 0);     // no glow
    testsupport::putEmptyPath(bytes);   // texture
    testsupport::putBEF32(bytes, -0.25f);
    testsupport::putBEF32(bytes, 0.75f);
    testsupport::putBE32(bytes, 0x0A0B0C0Du); // bone
    testsupport::putBEF32(bytes, 1.5f);
    testsupport::putBEF32(bytes, 2.5f);
    testsupport::putBEF32(bytes, 0.3f);
    testsupport::putBEF32(bytes, 0.2f);
    testsupport::putBEF32(bytes, 0.4f);
    testsupport::putBE32(bytes, 0x01020304u); // loop sound
    Bor_AbyssLightComponent_Template read;
    const testsupport::ReadResult r = testsupport::readRecord(read, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(read.m_farRadius, 4.f);
    EXPECT_EQ(read.m_shape, String8("circle"));
    EXPECT_EQ(read.m_baseRadius, 3.5f);
    EXPECT_EQ(read.m_useGlow, 0);
    EXPECT_TRUE(read.m_texturePath.isEmpty());
    EXPECT_EQ(read.m_glowDepth, -0.25f);
    EXPECT_EQ(read.m_glowSizeFactor, 0.75f);
    EXPECT_EQ(read.m_boneName, StringID(0x0A0B0C0Du));
    EXPECT_EQ(read.m_periodMin, 1.5f);
    EXPECT_EQ(read.m_periodMax, 2.5f);
    EXPECT_EQ(read.m_alphaVariation, 0.3f);
    EXPECT_EQ(read.m_sizeVariation, 0.2f);
    EXPECT_EQ(read.m_wobbleRadius, 0.4f);
    EXPECT_EQ(read.m_loopSound, StringID(0x01020304u));
    // Our writer gives the same bytes back.
    EXPECT_EQ(testsupport::writeRecord(read), bytes);
    for (size_t cut = 0; cut < bytes.size(); cut += 3) {
        Bor_AbyssLightComponent_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, bytes.data(), cut).failed) << cut;
    }
}

// --- the breathing, the glow, the registry ------------------------------------------

TEST(Bor_AbyssLightComponentTest, TheLitRadiiFollowTheRadiusOwnersSet) {
    Bor_AbyssLightComponent_Template tpl;
    tpl.m_shape = String8("circle");
    tpl.m_baseRadius = 3.f;
    LitActor lit = litActor(tpl);
    lit.light->Update(0.1f);
    EXPECT_EQ(lit.light->getFarRadius(), 3.f);
    EXPECT_EQ(lit.light->getNearRadius(), 2.f);
    lit.light->m_radius = 5.5f;
    lit.light->Update(0.1f);
    EXPECT_EQ(lit.light->getFarRadius(), 5.5f);
    EXPECT_EQ(lit.light->getNearRadius(), 4.5f);
    // The lit area grows with it.
    EXPECT_NEAR(lit.light->getWorldBox().m_max.x - lit.light->getWorldBox().m_min.x, 11.f, 1e-4f);
}

// Over a period of 2 s (min = max) the alpha, the size delta and the wobble
// follow sin and cos of the phase; at the period's end a new one starts.
TEST(Bor_AbyssLightComponentTest, TheGlowBreathesOverItsPeriod) {
    Bor_AbyssLightComponent_Template tpl;
    tpl.m_periodMin = 2.f;
    tpl.m_periodMax = 2.f;
    tpl.m_alphaVariation = 0.2f;
    tpl.m_sizeVariation = 0.1f;
    tpl.m_wobbleRadius = 0.5f;
    LitActor lit = litActor(tpl);
    const struct Row {
        f32 time;
        f32 alpha;
        f32 sizeDelta;
        Vec2d wobble;
    } rows[] = {
        {0.f, 0.8f, 0.f, Vec2d(0.5f, 0.f)},
        {0.5f, 1.f, 0.1f, Vec2d(0.f, 0.5f)},    // a quarter: the top
        {1.f, 0.8f, 0.f, Vec2d(-0.5f, 0.f)},    // half
        {1.5f, 0.6f, -0.1f, Vec2d(0.f, -0.5f)}, // three quarters: the bottom
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.time);
        lit.light->setVariation(r.time, 2.f);
        lit.light->updateVariations(0.25f);
        EXPECT_NEAR(lit.light->getGlowAlpha(), r.alpha, 1e-5f);
        EXPECT_NEAR(lit.light->getGlowSizeDelta(), r.sizeDelta, 1e-5f);
        EXPECT_NEAR(lit.light->getGlowWobble().x, r.wobble.x, 1e-5f);
        EXPECT_NEAR(lit.light->getGlowWobble().y, r.wobble.y, 1e-5f);
        EXPECT_FLOAT_EQ(lit.light->getVariationTime(), r.time + 0.25f);
    }
    // Past the period the time restarts, and the next step draws a period.
    lit.light->setVariation(1.9f, 2.f);
    lit.light->updateVariations(0.2f);
    EXPECT_EQ(lit.light->getVariationTime(), 0.f);
    lit.light->setVariation(0.f, 7.f);
    lit.light->updateVariations(0.1f);
    EXPECT_EQ(lit.light->getVariationPeriod(), 2.f);
}

TEST(Bor_AbyssLightComponentTest, ThePeriodIsDrawnFromTheSharedSeederWithinItsRange) {
    Bor_AbyssLightComponent_Template tpl;
    tpl.m_periodMin = 1.f;
    tpl.m_periodMax = 3.f;
    LitActor lit = litActor(tpl);
    Seeder::resetShared(1234);
    Seeder copy;
    copy.setState(1234);
    const f32 expected = copy.GetFloat(1.f, 3.f);
    lit.light->updateVariations(0.1f);
    EXPECT_EQ(lit.light->getVariationPeriod(), expected);
    EXPECT_GE(expected, 1.f);
    EXPECT_LT(expected, 3.f);
}

// A period of 0 would divide by 0: the breathing stays at its time-0
// values, with no number that is not one.
TEST(Bor_AbyssLightComponentTest, APeriodNotAboveZeroHoldsTheBreathingAtTimeZero) {
    for (f32 period : {0.f, -1.f}) {
        SCOPED_TRACE(period);
        Bor_AbyssLightComponent_Template tpl;
        tpl.m_periodMin = period;
        tpl.m_periodMax = period;
        tpl.m_alphaVariation = 0.15f;
        tpl.m_wobbleRadius = 0.2f;
        LitActor lit = litActor(tpl);
        for (int i = 0; i < 4; ++i) {
            lit.light->Update(0.3f);
            EXPECT_FLOAT_EQ(lit.light->getGlowAlpha(), 0.85f) << i;
            EXPECT_EQ(lit.light->getGlowSizeDelta(), 0.f) << i;
            EXPECT_FLOAT_EQ(lit.light->getGlowWobble().x, 0.2f) << i;
            EXPECT_EQ(lit.light->getGlowWobble().y, 0.f) << i;
        }
    }
}

// Radius 2, size factor 0.5: h = 1; a size delta of 0.25 narrows the quad
// to a half-width of 0.75 and stretches it to a half-height of 1.25, around
// the centre moved by the wobble.
TEST(Bor_AbyssLightComponentTest, TheGlowQuadsVerticesAndTextureCoordinates) {
    Bor_AbyssLightComponent_Template tpl;
    tpl.m_baseRadius = 2.f;
    tpl.m_glowSizeFactor = 0.5f;
    tpl.m_periodMin = 2.f;
    tpl.m_periodMax = 2.f;
    tpl.m_sizeVariation = 0.25f;
    tpl.m_wobbleRadius = 0.5f;
    LitActor lit = litActor(tpl);       // at (4, 5)
    lit.light->setVariation(0.5f, 2.f); // the top of the breathing: wobble (0, 0.5)
    lit.light->updateVariations(0.f);
    lit.light->computeVertexBuffer();
    const VertexPCT* v = lit.light->getGlowVertices();
    const struct Corner {
        f32 x, y, u, w;
    } corners[4] = {
        {3.25f, 4.25f, 0.f, 0.f}, {4.75f, 4.25f, 2.f, 0.f}, {4.75f, 6.75f, 2.f, 2.f}, {3.25f, 6.75f, 0.f, 2.f}};
    for (u32 k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(v[k].m_pos.x, corners[k].x, 1e-5f);
        EXPECT_NEAR(v[k].m_pos.y, corners[k].y, 1e-5f);
        EXPECT_EQ(v[k].m_pos.z, 0.f);
        EXPECT_EQ(v[k].m_uv, Vec2d(corners[k].u, corners[k].w));
        EXPECT_EQ(v[k].m_color, 0xFFFFFFFFu);
    }
    EXPECT_FLOAT_EQ(lit.light->getGlowMesh().m_globalColor.getAlpha(), lit.light->getGlowAlpha());
}

TEST(Bor_AbyssLightComponentTest, LightVolumeFollowsTheRadiusAgainstTheBaseRadius) {
    const struct Row {
        f32 radius, base, volume;
    } rows[] = {
        {1.5f, 3.f, 0.5f}, {0.f, 3.f, 0.f}, {3.f, 3.f, 1.f},  {6.f, 3.f, 1.f}, // above the base: 1
        {2.f, 0.f, 1.f},   {0.f, 0.f, 0.f}, {1.f, -2.f, 1.f},                  // no base radius
    };
    for (const Row& r : rows)
        EXPECT_FLOAT_EQ(Bor_AbyssLightComponent::volumeFor(r.radius, r.base), r.volume) << r.radius << " of " << r.base;
}

// A bone of the actor's animation carries the light on its end; a name the
// skeleton lacks, or no animation, leaves it on the actor.
TEST(Bor_AbyssLightComponentTest, TheLightSitsOnItsBonesEndOrOnTheActor) {
    IdServer ids;
    AnimSkeleton skeleton;
    skeleton.addBone(StringID("root"));
    skeleton.addBone(StringID("lure"));
    for (const char* bone : {"lure", "tail", ""}) {
        SCOPED_TRACE(bone);
        Actor actor;
        actor.setPos(Vec3d(4.f, 5.f, 0.f));
        auto* anim = new AnimLightComponent();
        actor.addComponent(anim);
        anim->setActor(&actor);
        actor.setFlag(Pickable::Flag_PhysicalReady, true);
        anim->setSkeleton(&skeleton);
        anim->setLoaded(1);
        anim->getBones()[1].m_pos = Vec2d(6.f, 6.f);
        anim->getBones()[1].m_posEnd = Vec2d(7.f, 8.f);
        Bor_AbyssLightComponent_Template tpl;
        if (*bone)
            tpl.m_boneName = StringID(bone);
        auto* light = zoktest::addLoadedComponent<Bor_AbyssLightComponent>(actor, tpl);
        light->m_offset = Vec2d(0.5f, 0.f);
        const bool onBone = std::string(bone) == "lure";
        EXPECT_EQ(light->get2DPos(), onBone ? Vec2d(7.5f, 8.f) : Vec2d(4.5f, 5.f));
    }
}

// The registry: lights enter on activation, leave on deactivation, on the
// clearing of their actor's components and when destroyed.
class AbyssLightRegistryTest : public ::testing::Test {
protected:
    void TearDown() override { m_lights.clear(); }
    Bor_AbyssLightComponent* light(Vec2d pos, f32 radius) {
        m_lights.push_back(litActor(m_tpl));
        LitActor& lit = m_lights.back();
        lit.actor->setPos(Vec3d(pos.x, pos.y, 0.f));
        lit.light->m_radius = radius;
        lit.light->onBecomeActive();
        return lit.light;
    }
    Bor_AbyssLightComponent_Template m_tpl;
    std::vector<LitActor> m_lights;
};

TEST_F(AbyssLightRegistryTest, TheSegmentTestAsATable) {
    using L = Bor_AbyssLightComponent;
    EXPECT_TRUE(L::getInstances().empty());
    EXPECT_FALSE(L::segmentIntersectWithLight(Vec2d(-100.f, 0.f), Vec2d(100.f, 0.f))) << "no light";
    Bor_AbyssLightComponent* first = light(Vec2d(0.f, 0.f), 1.f);
    light(Vec2d(10.f, 0.f), 2.f);
    ASSERT_EQ(L::getInstances().size(), 2u);
    const struct Row {
        const char* name;
        Vec2d a, b;
        bool hit;
    } rows[] = {
        {"ending exactly on the circle", Vec2d(-3.f, 0.f), Vec2d(-1.f, 0.f), true},
        {"just missing its end", Vec2d(-3.f, 0.f), Vec2d(-1.001f, 0.f), false},
        {"passing at the radius", Vec2d(-3.f, 1.f), Vec2d(3.f, 1.f), true},
        {"passing just beyond", Vec2d(-3.f, 1.001f), Vec2d(3.f, 1.001f), false},
        {"through the second", Vec2d(10.f, -5.f), Vec2d(10.f, 5.f), true},
        {"starting behind the first, away", Vec2d(-1.5f, 0.f), Vec2d(-5.f, 0.f), false},
        {"one point inside", Vec2d(0.5f, 0.5f), Vec2d(0.5f, 0.5f), true},
        {"one point outside", Vec2d(3.f, 0.f), Vec2d(3.f, 0.f), false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(L::segmentIntersectWithLight(r.a, r.b), r.hit) << r.name;
    // The direction-and-length form.
    EXPECT_TRUE(L::segmentIntersectWithLight(Vec2d(5.f, 0.f), Vec2d(1.f, 0.f), 3.f));
    EXPECT_FALSE(L::segmentIntersectWithLight(Vec2d(5.f, 0.f), Vec2d(1.f, 0.f), 2.9f));
    // The first deactivated: the second stays and answers.
    first->onBecomeInactive();
    EXPECT_FALSE(first->isRegistered());
    ASSERT_EQ(L::getInstances().size(), 1u);
    EXPECT_FALSE(L::segmentIntersectWithLight(Vec2d(-3.f, 0.f), Vec2d(3.f, 0.f)));
    EXPECT_TRUE(L::segmentIntersectWithLight(Vec2d(10.f, -5.f), Vec2d(10.f, 5.f)));
    // Active again: listed after the second.
    first->onBecomeActive();
    first->onBecomeActive();
    ASSERT_EQ(L::getInstances().size(), 2u);
    EXPECT_EQ(L::getInstances()[1], first);
}

TEST_F(AbyssLightRegistryTest, ADestroyedOrClearedLightLeavesTheRegistry) {
    using L = Bor_AbyssLightComponent;
    light(Vec2d(0.f, 0.f), 1.f);
    Bor_AbyssLightComponent* kept = light(Vec2d(10.f, 0.f), 1.f);
    Bor_AbyssLightComponent* cleared = light(Vec2d(20.f, 0.f), 1.f);
    ASSERT_EQ(L::getInstances().size(), 3u);
    // Destroyed without becoming inactive first (the actor goes with it).
    m_lights.front().actor.reset();
    ASSERT_EQ(L::getInstances().size(), 2u);
    EXPECT_EQ(L::getInstances()[0], cleared) << "the last one takes the gap";
    EXPECT_FALSE(L::segmentIntersectWithLight(Vec2d(-3.f, 0.f), Vec2d(3.f, 0.f)));
    cleared->onActorClearComponents();
    ASSERT_EQ(L::getInstances().size(), 1u);
    EXPECT_EQ(L::getInstances()[0], kept);
    EXPECT_FALSE(L::segmentIntersectWithLight(Vec2d(20.f, -3.f), Vec2d(20.f, 3.f)));
    EXPECT_TRUE(L::segmentIntersectWithLight(Vec2d(10.f, -3.f), Vec2d(10.f, 3.f)));
}

// The glow through a renderer whose buffers are heap memory: one mesh
// primitive (kind 10) at the glow depth, in the alternate list while it is
// in use, the six vertices copied into its buffer; nothing without a
// texture, without the glow or with a radius of 0.
class AbyssLightGlowDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_gfx.getVertexBufferManager().createDynamicRingVB(1u << 20, 8);
        m_gfx.createInternalBuffers();
        m_tpl.m_glowDepth = -2.5f;
    }
    void TearDown() override {
        m_lights.clear();
        m_gfx.getMainZList().ZList_reset();
        m_gfx.getInternalZList().ZList_reset();
        m_gfx.removeInternalBuffers();
        std::free(m_gfx.getVertexBufferManager().deleteDynamicRingVB());
    }
    Bor_AbyssLightComponent* light(const Path& texture, i32 useGlow = 1) {
        m_tpls.push_back(std::make_unique<Bor_AbyssLightComponent_Template>());
        m_tpls.back()->m_glowDepth = m_tpl.m_glowDepth;
        m_tpls.back()->m_texturePath = texture;
        m_tpls.back()->m_useGlow = useGlow;
        m_lights.push_back(litActor(*m_tpls.back()));
        Bor_AbyssLightComponent* l = m_lights.back().light;
        l->onBecomeActive();
        l->Update(0.125f);
        return l;
    }
    u32 queued() { return m_gfx.getMainZList().getCount() + m_gfx.getInternalZList().getCount(); }

    IdServer m_ids;
    ObjectIdServer m_objectIds;
    ResourceManager m_resources;
    HeapBufferGFXAdapter m_gfx;
    Bor_AbyssLightComponent_Template m_tpl;
    std::vector<std::unique_ptr<Bor_AbyssLightComponent_Template>> m_tpls;
    std::vector<LitActor> m_lights;
};

TEST_F(AbyssLightGlowDrawTest, TheGlowIsOneMeshAtItsDepthInTheAlternateList) {
    light(Path())->Draw();
    EXPECT_EQ(queued(), 0u) << "no texture: no glow";
    light(Path("world/test/glow.tga"), 0)->Draw();
    EXPECT_EQ(queued(), 0u) << "no glow asked";
    m_gfx.setInternalTargetInUse(1);
    Bor_AbyssLightComponent* l = light(Path("world/test/glow.tga"));
    ASSERT_TRUE(l->getTextureId().isValid());
    const ZOK_Mesh& mesh = l->getGlowMesh();
    ASSERT_EQ(mesh.m_elements.size(), 1u);
    EXPECT_EQ(mesh.m_elements[0].m_count, 6u);
    EXPECT_EQ(mesh.m_elements[0].m_material.m_texAddressU, u32(GFXTADDRESS_MIRROR));
    EXPECT_EQ(mesh.m_elements[0].m_material.m_texAddressV, u32(GFXTADDRESS_MIRROR));
    EXPECT_EQ(mesh.m_elements[0].m_material.m_blendMode, u32(GFX_BLEND_ALPHA));
    ASSERT_NE(mesh.m_elements[0].m_indexBuffer, nullptr);
    const u16* indices = static_cast<const u16*>(mesh.m_elements[0].m_indexBuffer->m_data);
    ASSERT_NE(indices, nullptr);
    const u16 order[6] = {0, 1, 2, 2, 3, 0};
    for (u32 k = 0; k < 6; ++k)
        EXPECT_EQ(indices[k], order[k]) << k;
    l->Draw();
    EXPECT_EQ(m_gfx.getMainZList().getCount(), 0u);
    ASSERT_EQ(m_gfx.getInternalZList().getCount(), 1u);
    const ZList_Node* node = m_gfx.getInternalZList().getNode(0);
    EXPECT_EQ(node->m_primitive, &mesh);
    EXPECT_EQ(node->m_kind, 10u);
    EXPECT_EQ(node->m_texture, nullptr);
    EXPECT_NEAR(node->m_depth, -2.5f, 1e-4f); // the list orders equal depths by a small step
    EXPECT_EQ(node->m_owner, l->getActor()->getRef());
    ASSERT_NE(mesh.m_vertexBuffer, nullptr);
    const VertexPCT* written = static_cast<const VertexPCT*>(mesh.m_vertexBuffer->m_data);
    ASSERT_NE(written, nullptr);
    for (u32 k = 0; k < 4; ++k) {
        EXPECT_EQ(written[k].m_pos, l->getGlowVertices()[k].m_pos) << k;
        EXPECT_EQ(written[k].m_uv, l->getGlowVertices()[k].m_uv) << k;
    }
    // A radius of 0 draws nothing.
    m_gfx.getInternalZList().ZList_reset();
    l->m_radius = 0.f;
    l->Draw();
    EXPECT_EQ(queued(), 0u);
    // Cleared, the glow's texture and mesh are given back.
    l->onActorClearComponents();
    EXPECT_FALSE(l->getTextureId().isValid());
    EXPECT_EQ(l->getGlowMesh().m_vertexBuffer, nullptr);
}

} // namespace
} // namespace abysslighttest
