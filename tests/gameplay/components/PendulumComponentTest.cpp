// The pendulum: a few frames of its semi-implicit swing against values
// worked out by hand, around the actor's placement angle; its template.
#include "gameplay/components/PendulumComponent.h"

#include <gtest/gtest.h>

#include "../../support/Bytes.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PhysWorld.h"
#include "support/ComponentLoading.h"

namespace {

using namespace ZOK;

// The test sets gravity on m_world and does not pass that world to the component, which finds it
// by itself.
class PendulumComponentTest : public ::testing::Test {
protected:
    // Adds the component to the actor and loads it with m_tpl, so the template must be filled in
    // before this call.
    PendulumComponent* pendulum(Actor& actor) { return zoktest::addLoadedComponent<PendulumComponent>(actor, m_tpl); }
    IdServer m_ids;
    ObjectIdServer m_objectIds;
    PhysWorld m_world;
    PendulumComponent_Template m_tpl;
};

TEST_F(PendulumComponentTest, SwingsAroundThePlacementAngle) {
    struct Case {
        const char* what;
        // The start angle is given in degrees, while the speed and the expected angle are in
        // radians: 45 degrees comes back as 0.785398.
        f32 length, startDegrees, startSpeed, gravityFactor;
        Vec2d gravity;
        int frames;
        f32 dt;
        f32 angle, speed; // expected, from the placement angle
    };
    // Each frame changes the speed first and then moves the angle with the new speed. In the last
    // case the gravity is 25, so frame one gives 1 + 0.05 x sin(30 deg) x 25 = 1.625 and an angle
    // of -0.523599 + 1.625 x 0.05 / 2 = -0.482974. Moving the angle with the old speed would give
    // other numbers in every case that has gravity and a swing.
    const Case cases[] = {
        {"at rest straight down it never moves", 2.f, 0.f, 0.f, 1.f, Vec2d(0.f, -40.f), 10, 0.1f, 0.f, 0.f},
        // 10 deg + 3 x 1 s / 2.
        {"without gravity it turns at a constant rate", 2.f, 10.f, 3.f, 1.f, Vec2d(0.f, 0.f), 10, 0.1f, 1.674533f, 3.f},
        // The speed still changes: 3 - 5 x 0.1 x sin(45 deg) x 40.
        {"length 0 holds the angle", 0.f, 45.f, 3.f, 1.f, Vec2d(0.f, -40.f), 5, 0.1f, 0.7853985f, -11.14214f},
        // w1 = -0.1 sin(0.785398) 40 = -2.828427, a1 = 0.785398 - 0.1414214;
        // w2 = w1 - 0.1 sin(a1) 40, a2 = a1 + w2 x 0.1 / 2.
        {"two default frames", 2.f, 45.f, 0.f, 1.f, Vec2d(0.f, -40.f), 2, 0.1f, 0.3824795f, -5.229951f},
        {"a longer one swings more slowly", 8.f, 45.f, 0.f, 1.f, Vec2d(0.f, -40.f), 2, 0.1f, 0.6806043f, -5.555109f},
        // |(30, 40)| = 50, halved.
        {"the gravity's magnitude times the factor", 2.f, -30.f, 1.f, 0.5f, Vec2d(30.f, 40.f), 3, 0.05f, -0.3597323f,
         2.724148f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // World gravity, template and placement angle are all set before the component is loaded.
        m_world.setDefaultGravity(k.gravity);
        m_tpl.m_length = k.length;
        m_tpl.m_startAngle = k.startDegrees;
        m_tpl.m_startAngularSpeed = k.startSpeed;
        m_tpl.m_gravityFactor = k.gravityFactor;
        Actor actor;
        // A placement angle other than zero separates the two angles checked below: the
        // component's own is relative to the placement, the actor's is the sum of both.
        actor.setWorldInitialRot(0.25f);
        PendulumComponent* p = pendulum(actor);
        for (int i = 0; i < k.frames; ++i)
            p->Update(k.dt);
        EXPECT_NEAR(p->getAngle(), k.angle, 1e-4f);
        EXPECT_NEAR(p->getAngularSpeed(), k.speed, 1e-4f);
        EXPECT_NEAR(actor.getAngle(), 0.25f + k.angle, 1e-4f);
    }
}

TEST_F(PendulumComponentTest, TemplateRecord) {
    // Written from an untouched template, so this pins the default values as well as the field
    // order.
    const testsupport::Bytes bytes = testsupport::writeRecord(m_tpl);
    // 2.0, 45.0, 0.0, 1.0.
    const testsupport::Bytes expected = {0x40, 0, 0, 0, 0x42, 0x34, 0, 0, 0, 0, 0, 0, 0x3F, 0x80, 0, 0};
    EXPECT_EQ(bytes, expected);
    m_tpl.m_length = 0.5f;
    m_tpl.m_startAngle = -90.f;
    m_tpl.m_startAngularSpeed = 2.f;
    m_tpl.m_gravityFactor = 3.f;
    PendulumComponent_Template back;
    // The four values differ from the defaults and from each other, so a field that is skipped or
    // swapped shows up.
    ASSERT_FALSE(testsupport::readRecord(back, testsupport::writeRecord(m_tpl)).failed);
    EXPECT_EQ(back.m_length, 0.5f);
    EXPECT_EQ(back.m_startAngle, -90.f);
    EXPECT_EQ(back.m_startAngularSpeed, 2.f);
    EXPECT_EQ(back.m_gravityFactor, 3.f);
    // 15 of the 16 bytes: the last float is cut short and the read must fail.
    EXPECT_TRUE(testsupport::readRecord(back, testsupport::Bytes(bytes.begin(), bytes.end() - 1)).failed);
}

TEST_F(PendulumComponentTest, ClassIdentity) {
    // Identity can be asked of a bare component, with neither an actor nor a template.
    PendulumComponent c;
    EXPECT_EQ(c.GetObjectClassCRC(), 0xB4648C0Eu);
    EXPECT_TRUE(c.IsClassCRC(0x9F18A5D3u)) << "ActorComponent";
    EXPECT_EQ(m_tpl.GetObjectClassCRC(), 0x71CA7C14u);
    EXPECT_EQ(m_tpl.getComponentClassCRC(), 0xB4648C0Eu);
}

} // namespace
