// The free particle: a few steps under gravity, air friction and wind
// against values worked out by hand, its turn towards upright at the rate
// its speed gives, the disabled and paused cases; its template.
#include "gameplay/physics/ParticlePhysComponent.h"

#include <gtest/gtest.h>

#include "../../support/Bytes.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PhysForceModifier.h"
#include "engine/physics/PhysWorld.h"
#include "support/ComponentLoading.h"

namespace {

using namespace ZOK;

// The id servers and the world are declared before the template, so they are built first and
// destroyed last. The particles are loaded from the shared m_tpl, which is why the tests fill in
// its fields before they call particle().
class ParticlePhysComponentTest : public ::testing::Test {
protected:
    ParticlePhysComponent* particle(Actor& actor) {
        return zoktest::addLoadedComponent<ParticlePhysComponent>(actor, m_tpl);
    }
    IdServer m_ids;
    ObjectIdServer m_objectIds;
    PhysWorld m_world;
    ParticlePhysComponent_Template m_tpl;
};

TEST_F(ParticlePhysComponentTest, FallsAndTurnsUpright) {
    // A row holds the world's gravity, the template's values, the start state with its step and
    // frame count, and then the expected speed, place and angle. Rates are in radians per second.
    struct Case {
        const char* what;
        Vec2d gravity;
        f32 airFriction, minSpeed, maxSpeed, minRate, maxRate;
        i32 disabled;
        Vec2d startSpeed;
        f32 startAngle, dt;
        int frames;
        Vec2d speed, pos;
        f32 angle;
    };
    // A step turns the particle by at most rate x dt. With rates of 150 to 250 and a step of 0.1 s
    // that is 15 radians or more, beyond the longest possible turn, so those rows end exactly
    // upright. Low rates show the limit: above the max speed the rate is 3, and 1 - 3 x 0.1 = 0.7.
    const Case cases[] = {
        // v = -4 then -8; y = -0.4 then -1.2.
        {"at rest under (0, -40) it gains -40 dt a step and stays upright", Vec2d(0.f, -40.f), 0.f, 1.f, 10.f, 150.f,
         250.f, 0, Vec2d(), 0.f, 0.1f, 2, Vec2d(0.f, -8.f), Vec2d(0.f, -1.2f), 0.f},
        {"air friction 1 over a step of 1 s stops it", Vec2d(0.f, -40.f), 1.f, 1.f, 10.f, 150.f, 250.f, 0,
         Vec2d(3.f, 1.f), 0.f, 1.f, 1, Vec2d(), Vec2d(), 0.f},
        {"gravity to the right stands it at pi / 2", Vec2d(1.f, 0.f), 0.f, 1.f, 10.f, 150.f, 250.f, 0, Vec2d(), 0.f,
         0.1f, 1, Vec2d(0.1f, 0.f), Vec2d(0.01f, 0.f), MTH_PI * 0.5f},
        {"disabled it keeps its place, angle and speed", Vec2d(0.f, -40.f), 0.f, 1.f, 10.f, 150.f, 250.f, 1,
         Vec2d(3.f, 1.f), 0.5f, 0.1f, 3, Vec2d(3.f, 1.f), Vec2d(), 0.5f},
        // The empty speed range turns at the min rate: 1 x 0.1.
        {"equal min and max speeds turn at the min rate", Vec2d(1.f, 0.f), 0.f, 5.f, 5.f, 1.f, 100.f, 0, Vec2d(), 0.f,
         0.1f, 1, Vec2d(0.1f, 0.f), Vec2d(0.01f, 0.f), 0.1f},
        // No gravity: upright is 0. |v| = 5.5 is half way: rate 2.
        {"half way between the speeds, half way between the rates", Vec2d(), 0.f, 1.f, 10.f, 1.f, 3.f, 0,
         Vec2d(5.5f, 0.f), 1.f, 0.1f, 1, Vec2d(5.5f, 0.f), Vec2d(0.55f, 0.f), 0.8f},
        {"above the max speed, the max rate", Vec2d(), 0.f, 1.f, 10.f, 1.f, 3.f, 0, Vec2d(20.f, 0.f), 1.f, 0.1f, 1,
         Vec2d(20.f, 0.f), Vec2d(2.f, 0.f), 0.7f},
        // Upright under (-40, 20) is pi/2 + acos(-0.894427) = 4.248741, the
        // shortest turn from 3 is +1.248741: 3.5 wraps to 3.5 - 2 pi.
        {"a turn past pi wraps", Vec2d(-40.f, 20.f), 0.f, 1.f, 10.f, 5.f, 5.f, 0, Vec2d(), 3.f, 0.1f, 1,
         Vec2d(-4.f, 2.f), Vec2d(-0.4f, 0.2f), -2.783185f},
        {"an upright angle past pi wraps", Vec2d(-40.f, 20.f), 0.f, 1.f, 10.f, 50.f, 50.f, 0, Vec2d(), 3.f, 0.1f, 1,
         Vec2d(-4.f, 2.f), Vec2d(-0.4f, 0.2f), -2.034444f},
    };
    // Each row has its own actor and component, so no speed or angle carries over from the row
    // before; the world and the template are shared and therefore set in full every time.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        m_world.setDefaultGravity(k.gravity);
        m_tpl.m_airFriction = k.airFriction;
        m_tpl.m_rotationMinSpeed = k.minSpeed;
        m_tpl.m_rotationMaxSpeed = k.maxSpeed;
        // Angle takes the table's number as radians.
        m_tpl.m_rotationMinRate = Angle(k.minRate);
        m_tpl.m_rotationMaxRate = Angle(k.maxRate);
        Actor actor;
        actor.setAngle(k.startAngle);
        ParticlePhysComponent* p = particle(actor);
        p->setSpeed(k.startSpeed);
        p->setDisabled(k.disabled);
        for (int i = 0; i < k.frames; ++i)
            p->Update(k.dt);
        EXPECT_NEAR(p->getSpeed().x, k.speed.x, 1e-4f);
        EXPECT_NEAR(p->getSpeed().y, k.speed.y, 1e-4f);
        EXPECT_NEAR(actor.getPos().x, k.pos.x, 1e-4f);
        EXPECT_NEAR(actor.getPos().y, k.pos.y, 1e-4f);
        EXPECT_NEAR(actor.getAngle(), k.angle, 1e-4f);
        // Compared exactly, since the world's default gravity should arrive unchanged when nothing
        // else acts on it.
        EXPECT_EQ(p->getCurrentGravity(), k.gravity) << "refreshed, disabled or not";
    }
}

TEST_F(ParticlePhysComponentTest, TheGravityDirection) {
    Actor actor;
    ParticlePhysComponent* p = particle(actor);
    // A 3-4-5 triangle: the length is 50, so the direction is (30 / 50, -40 / 50) = (0.6, -0.8).
    m_world.setDefaultGravity(Vec2d(30.f, -40.f));
    // A step of 0 s moves nothing but still refreshes the gravity and its direction.
    p->Update(0.f);
    EXPECT_NEAR(p->getCurrentGravityDir().x, 0.6f, 1e-6f);
    EXPECT_NEAR(p->getCurrentGravityDir().y, -0.8f, 1e-6f);
    // Too short to normalise: kept as it is.
    m_world.setDefaultGravity(Vec2d(1e-6f, 0.f));
    p->Update(0.f);
    EXPECT_EQ(p->getCurrentGravityDir(), Vec2d(1e-6f, 0.f));
}

TEST_F(ParticlePhysComponentTest, WindForceAndTheirLimits) {
    // Without gravity, the wind and the added force are what changes the speed.
    m_world.setDefaultGravity(Vec2d());
    Actor source;
    PhysForceModifier zone;
    // The zone is large against the roughly 5 units that the particle travels in this test, so it
    // does not drift out of the wind.
    zone.m_boxData.m_width = 100.f;
    zone.m_boxData.m_height = 100.f;
    zone.m_force = Vec2d(6.f, 0.f);
    PhysForceModifier_Instance instance;
    instance.setModifier(&zone);
    m_world.addWindForce(source.getRef(), &instance, 0.f);
    m_tpl.m_windMultiplier = 0.5f;

    // At rest the limitation lets the whole wind through: 6 x 0.5, plus an
    // added force, over 0.1 s; the force is spent.
    Actor actor;
    ParticlePhysComponent* p = particle(actor);
    p->setForce(Vec2d(0.f, 10.f));
    p->Update(0.1f);
    EXPECT_NEAR(p->getSpeed().x, 0.3f, 1e-5f);
    EXPECT_NEAR(p->getSpeed().y, 1.f, 1e-5f);
    // The total keeps what the last step applied, while the particle's own force has been cleared;
    // a caller must set the force again for each step.
    EXPECT_NEAR(p->getTotalForce().x, 3.f, 1e-5f);
    EXPECT_NEAR(p->getTotalForce().y, 10.f, 1e-5f);
    EXPECT_EQ(p->getForce(), Vec2d());

    // At the wind speed limit (20) along the wind it no longer pushes ...
    p->setSpeed(Vec2d(25.f, 0.f));
    p->Update(0.1f);
    EXPECT_NEAR(p->getSpeed().x, 25.f, 1e-5f);
    // ... unless the limitation is off.
    p->setWindSpeedLimitation(0);
    p->Update(0.1f);
    // The full wind again: 25 + 6 x 0.5 x 0.1 = 25.3.
    EXPECT_NEAR(p->getSpeed().x, 25.3f, 1e-4f);

    // A source bound below the particle's actor leaves it alone.
    actor.getBinding()->bindChild(source.getRef());
    // The limitation is still off and the speed starts at 0, so a push by the wind would show as
    // 0.3.
    p->setSpeed(Vec2d());
    p->Update(0.1f);
    EXPECT_EQ(p->getSpeed(), Vec2d());
    // The instance and the zone are locals and die before the fixture's world does, so the world
    // must let go of them here.
    m_world.removeWindForce(source.getRef(), &instance);
}

TEST_F(ParticlePhysComponentTest, PausedItWaitsATeleportStopsIt) {
    Actor actor;
    ParticlePhysComponent* p = particle(actor);
    p->setSpeed(Vec2d(1.f, 2.f));
    p->pause();
    // Unpaused, this step would have moved the actor by (0.1, 0.2).
    p->Update(0.1f);
    EXPECT_EQ(actor.get2DPos(), Vec2d());
    EXPECT_EQ(p->getSpeed(), Vec2d(1.f, 2.f));
    // The particle is still paused here; the teleport clears its speed all the same.
    actor.onForceMove();
    EXPECT_EQ(p->getSpeed(), Vec2d());
}

TEST_F(ParticlePhysComponentTest, TemplateRecord) {
    // The physics template's nine floats, then 0.25, 2, 2, 3 and 4.
    testsupport::Bytes set;
    // Fourteen big-endian words in the order the record is read: nine for the physics base, then
    // five for this class. The order is the file format, so moving a field breaks existing data.
    for (u32 word : {0x3F000000u, 0x40000000u, 0x3F800000u, 0x3F800000u, 0x3F800000u, 0x3C888889u, 0x41A00000u,
                     0x3FC00000u, 0x3F800000u, 0x3E800000u, 0x40000000u, 0x40000000u, 0x40400000u, 0x40800000u})
        testsupport::putBE32(set, word);
    ParticlePhysComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, set).failed);
    EXPECT_EQ(back.m_radius, 0.5f);
    EXPECT_EQ(back.m_weight, 2.f);
    EXPECT_EQ(back.m_windSpeedLimit, 20.f);
    EXPECT_EQ(back.m_airFriction, 0.25f);
    EXPECT_EQ(back.m_rotationMinSpeed, 2.f);
    EXPECT_EQ(back.m_rotationMaxSpeed, 2.f);
    EXPECT_EQ(back.m_rotationMinRate.ToRadians(), 3.f);
    EXPECT_EQ(back.m_rotationMaxRate.ToRadians(), 4.f);
    // Writing the record back must give the same bytes, which also covers the physics fields that
    // are not checked by name.
    EXPECT_EQ(testsupport::writeRecord(back), set);
    // One byte short of the last float: the read must report failure.
    EXPECT_TRUE(testsupport::readRecord(back, testsupport::Bytes(set.begin(), set.end() - 1)).failed);

    // The defaults after the physics floats: 0, 1, 10, 150 and 250 (radians).
    const testsupport::Bytes defaults = testsupport::writeRecord(m_tpl);
    // 14 words of 4 bytes.
    ASSERT_EQ(defaults.size(), 56u);
    const u32 tail[] = {0u, 0x3F800000u, 0x41200000u, 0x43160000u, 0x437A0000u};
    // The class's own fields start after nine floats, at byte 36; the fifth is at 36 + 4 x 4 = 52.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(testsupport::be32At(defaults, 36 + 4 * i), tail[i]) << i;
    ASSERT_FALSE(testsupport::readRecord(back, defaults).failed);
    EXPECT_EQ(testsupport::writeRecord(back), defaults);
}

TEST_F(ParticlePhysComponentTest, ClassIdentity) {
    ParticlePhysComponent c;
    EXPECT_EQ(c.GetObjectClassCRC(), 0xA5396A8Fu);
    // IsClassCRC also answers for the base classes, which lets a component be found by the type it
    // derives from.
    EXPECT_TRUE(c.IsClassCRC(0x4CABF630u)) << "PhysComponent";
    EXPECT_TRUE(c.IsClassCRC(0x9F18A5D3u)) << "ActorComponent";
    EXPECT_EQ(m_tpl.GetObjectClassCRC(), 0xC53BC898u);
    EXPECT_TRUE(m_tpl.IsClassCRC(0x9EAA0C3Bu)) << "PhysComponent_Template";
    EXPECT_TRUE(m_tpl.IsClassCRC(TemplateActorComponent::GetClassCRCStatic()));
    // The template names the component it creates by the same id that the component gives for
    // itself.
    EXPECT_EQ(m_tpl.getComponentClassCRC(), 0xA5396A8Fu);
}

} // namespace
