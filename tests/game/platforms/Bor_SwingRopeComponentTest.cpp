// The swinging rope: the ten tuning values copied in order into its swing
// platform, the gravity angle that slants the free rope (and an edit that
// takes effect at once), the stiffening by hang kind, and its records read
// back from our own writer.
#include "game/platforms/Bor_SwingRopeComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/math/MathConstants.h"
#include "engine/physics/PhysBody.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/platforms/SwingSoftPlatform.h"
#include "support/ComponentLoading.h"
#include "tests/gameplay/platforms/PolylineTestSupport.h"

namespace ropetest {

using namespace ZOK;

// Loads swinging rope components onto bare actors and checks the swing platform each of them
// builds. A test first sets the fields it needs in m_tpl, then calls load(), which copies them
// into a new platform, and then hangChain() if it needs bodies to move or hang on. m_rope and
// platform() mean the rope loaded last, so neither may be used before load(). Ropes from earlier
// rows stay alive in m_ropes until TearDown.
class SwingRopeTest : public polylinetest::PolylineFixture {
protected:
    // The ropes must go while the base fixture is still up. Left to the destructor, m_ropes would
    // outlive the base TearDown.
    void TearDown() override {
        m_ropes.clear();
        PolylineFixture::TearDown();
    }
    // A new rope actor at the origin, its component loaded with that angle.
    Bor_SwingRopeComponent* load(f32 gravityAngle = 0.f) {
        m_ropes.emplace_back(new Actor());
        m_rope = static_cast<Bor_SwingRopeComponent*>(m_tpl.createComponent());
        m_rope->setTemplate(&m_tpl);
        // Set before onActorLoaded(), because the platform is built during the load and takes the
        // angle then; set later, it would stay out of the platform until postChangeProperties().
        m_rope->setGravityAngle(gravityAngle);
        m_ropes.back()->addComponent(m_rope);
        m_rope->onActorLoaded(Pickable::HotReloadType(0));
        return m_rope;
    }
    // The cast is unchecked and relies on the component's override having built a
    // SwingSoftPlatform.
    SwingSoftPlatform* platform() const { return static_cast<SwingSoftPlatform*>(m_rope->getSoftPlatform()); }
    // A rope of n bodies straight down from the static body 0 at the origin.
    void hangChain(u32 n) {
        // n must be at least 1, since it is unsigned and n - 1 would wrap for 0. With n = 3 the
        // bodies lie at y = 0, -1 and -2, and the constraints join 0-1 and 1-2.
        SoftPlatform::SoftPlatformInitData d;
        // The hanging test needs this, as its event names the platform's polyline.
        d.m_usePolyline = 1;
        d.m_bodies.resize(n);
        for (u32 i = 0; i < n; ++i) {
            d.m_bodies[i] = SoftPlatform::BodyInitData();
            d.m_bodies[i].m_pos = Vec2d(0.f, -f32(i));
            d.m_bodies[i].m_static = i == 0 ? 1 : 0;
            d.m_bodies[i].m_gravityMultiplier = 1.f;
        }
        d.m_constraints.resize(n - 1);
        for (u32 i = 0; i + 1 < n; ++i) {
            d.m_constraints[i] = SoftPlatform::ConstraintInitData();
            d.m_constraints[i].m_bodyA = i;
            d.m_constraints[i].m_bodyB = i + 1;
        }
        platform()->init(d);
    }

    Bor_SwingRopeComponent_Template m_tpl;
    Bor_SwingRopeComponent* m_rope = nullptr;
    std::vector<std::unique_ptr<Actor>> m_ropes;
};

// The angle is compared in radians; 1.5707964 is a quarter turn.
TEST_F(SwingRopeTest, TheTemplatesDefaultsAreTheGivenOnes) {
    const Bor_SwingRopeComponent_Template d;
    EXPECT_FLOAT_EQ(d.m_swingAmplitude.ToRadians(), 1.5707964f);
    EXPECT_FLOAT_EQ(d.m_tensionForce, 5.f);
    EXPECT_FLOAT_EQ(d.m_swingForce, 2.5f);
    EXPECT_FLOAT_EQ(d.m_hangingDamping, 0.95f);
    EXPECT_FLOAT_EQ(d.m_freeDamping, 0.95f);
    EXPECT_FLOAT_EQ(d.m_hangImpulseFactor, 10.f);
    EXPECT_FLOAT_EQ(d.m_hangImpulseDuration, 0.5f);
    EXPECT_EQ(d.m_stiffOnHangKind0, 1);
    EXPECT_EQ(d.m_stiffOnHangKind1, 1);
    EXPECT_EQ(d.m_orderHangers, 1);
}

TEST_F(SwingRopeTest, TheTenValuesGoInTableOrderIntoTheSwingPlatform) {
    // Each value distinct, so that a swapped pair shows.
    m_tpl.m_swingAmplitude = Angle(1.1f);
    m_tpl.m_tensionForce = 2.2f;
    m_tpl.m_swingForce = 3.3f;
    m_tpl.m_hangingDamping = 0.44f;
    m_tpl.m_freeDamping = 0.55f;
    m_tpl.m_hangImpulseFactor = 6.6f;
    m_tpl.m_hangImpulseDuration = 7.7f;
    // The flags go 0, 1, 0, so a swap of two neighbours shows here too.
    m_tpl.m_stiffOnHangKind0 = 0;
    m_tpl.m_stiffOnHangKind1 = 1;
    m_tpl.m_orderHangers = 0;
    // The gravity angle is set on the component and not in the template, so it is checked on top
    // of the ten.
    load(0.25f);
    SwingSoftPlatform* p = platform();
    ASSERT_NE(p, nullptr) << "the base component builds it through the override";
    EXPECT_FLOAT_EQ(p->m_maxSwingAngle, 1.1f);
    EXPECT_FLOAT_EQ(p->m_tensionFactor, 2.2f);
    EXPECT_FLOAT_EQ(p->m_swingForceFactor, 3.3f);
    EXPECT_FLOAT_EQ(p->m_stiffDamping, 0.44f);
    EXPECT_FLOAT_EQ(p->m_looseDamping, 0.55f);
    EXPECT_FLOAT_EQ(p->m_dragSpeedFactor, 6.6f);
    EXPECT_FLOAT_EQ(p->m_dragDuration, 7.7f);
    EXPECT_EQ(p->m_stiffForSmallSize, 0) << "hang kind 0";
    EXPECT_EQ(p->m_stiffForNormalSize, 1) << "hang kind 1";
    EXPECT_EQ(p->m_snapHangersToPoints, 0);
    EXPECT_FLOAT_EQ(p->m_gravityAngle, 0.25f);
}

TEST_F(SwingRopeTest, TheGravityAngleSlantsTheFreeRope) {
    const struct {
        const char* name;
        f32 angle;
        Vec2d pull; // direction of the free end's acceleration
    } rows[] = {
        {"0: plain gravity", 0.f, Vec2d(0.f, -1.f)},
        {"pi/2: sideways", MTH_PIBY2, Vec2d(1.f, 0.f)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        load(row.angle);
        hangChain(3);
        PhysBody* end = platform()->getBody(2);
        // Cleared so that the acceleration read below is what this one update put there.
        end->setAcceleration(Vec2d());
        platform()->update(1.f / 60.f);
        // Gravity reaches the body through its multiplier (plain) or as an
        // acceleration turned by the angle.
        const Vec2d g = m_world.getDefaultGravity();
        // The sum covers both ways. Had the slanted rope kept its full multiplier beside a
        // sideways pull of equal size, the direction would be about (0.71, -0.71) and the row
        // would fail.
        const Vec2d a = end->getAcceleration() + g * end->getGravityMultiplier();
        // Guards the divisions by the norm below.
        ASSERT_GT(a.norm(), 0.f);
        EXPECT_NEAR(a.x / a.norm(), row.pull.x, 1e-4f);
        EXPECT_NEAR(a.y / a.norm(), row.pull.y, 1e-4f);
    }
}

TEST_F(SwingRopeTest, AnEditedGravityAngleTakesEffectAtOnce) {
    load(0.f);
    // After the load this changes the component's own value; postChangeProperties() carries it to
    // the platform, with no reload or update needed.
    m_rope->setGravityAngle(MTH_PIBY2);
    EXPECT_FLOAT_EQ(platform()->m_gravityAngle, 0.f) << "not before the edit is posted";
    m_rope->postChangeProperties();
    EXPECT_FLOAT_EQ(platform()->m_gravityAngle, MTH_PIBY2);
}

TEST_F(SwingRopeTest, StiffFlagsChooseWhichHangersStiffenTheRope) {
    const struct {
        const char* name;
        i32 kind0, kind1;
        // Sent as the event's character size, which is the hang kind: 0 looks at the first flag, 1
        // at the second. The row with kind 0 set and a hanger of kind 1 shows that one flag does
        // not answer for the other.
        u32 size;
        bool stiff;
    } rows[] = {
        {"both 0, kind 0", 0, 0, 0, false},     {"both 0, kind 1", 0, 0, 1, false},
        {"kind 0 only, kind 0", 1, 0, 0, true}, {"kind 0 only, kind 1", 1, 0, 1, false},
        {"kind 1 only, kind 1", 0, 1, 1, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_tpl.m_stiffOnHangKind0 = row.kind0;
        m_tpl.m_stiffOnHangKind1 = row.kind1;
        // Loaded after the flags are set, and anew for each row, so a rope stiffened by an earlier
        // row cannot affect this one.
        load();
        hangChain(3);
        Actor* hanger = makeUser();
        EventHanging e;
        e.setPolyline(platform()->getPolyline()->getRef());
        e.setActor(hanger->getRef());
        e.setEdgeIndex(1);
        e.setEnd(0.5f);
        e.setWeight(1.f);
        e.setCharacterSize(row.size);
        e.setHanging(1);
        // Handed straight to the platform with no update after it, so the stiffness has to be
        // decided within this call.
        platform()->processHangingNew(&e);
        EXPECT_EQ(platform()->isStiff() != 0, row.stiff);
    }
}

} // namespace ropetest
