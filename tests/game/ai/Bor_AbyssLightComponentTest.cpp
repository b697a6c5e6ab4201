// The light of the abyss: its radius from the template at load, the fade
// an owner starts (linear to 0, then the actor disabled when spawned or its
// destruction requested when the owner asked, kept otherwise; a duration
// of 0 ends at once), the centre with the owner's offset, and the record.
#include "game/ai/Bor_AbyssLightComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/actors/Actor.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"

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

} // namespace
} // namespace abysslighttest
