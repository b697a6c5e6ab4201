/*
 * Checks the physics component from three sides: its class identity and defaults, the binary
 * record of its template, and its behaviour inside an actor. The behaviour tests go through
 * loadPhys, which writes a template file, loads an actor from it and hands back that actor's
 * component. Forces and sequence activation then reach the component as events sent to the actor,
 * while speed and multipliers are set on it directly. A pointer from loadPhys is good only until
 * the next loadPhys call, which replaces the actor.
 */
#include "engine/display/PhysComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SmallComponentTestSupport.h"
#include "engine/boot/Singletons.h"

namespace {

using namespace ZOK;
using namespace smallcomptest;

class PhysComponentTest : public SmallComponentFixture {
protected:
    // An actor of one physics component with these template values.
    PhysComponent* loadPhys(f32 radius, f32 weight, f32 forceMultiplier = 1.f) {
        auto* tpl = PhysComponent_Template::CreateNewObjectStatic();
        tpl->m_radius = radius;
        tpl->m_weight = weight;
        tpl->m_forceMultiplier = forceMultiplier;
        // These three are fixed at 2, 3 and 4, different from each other and from the default 1,
        // so a multiplier that is skipped or swapped on loading shows up.
        tpl->m_gravityMultiplier = 2.f;
        tpl->m_windMultiplier = 3.f;
        tpl->m_thirdMultiplier = 4.f;
        // A file of its own each time: the database keeps a template by path.
        const std::string path = "actors/phys" + std::to_string(m_loads++) + ".act";
        // The new actor is fully loaded before reset destroys the previous one, so two actors
        // exist for a moment. Component pointers from an earlier call dangle afterwards.
        m_actor.reset(loadActor(path.c_str(), {tpl}));
        EXPECT_EQ(m_actor->getComponentCount(), 1u);
        return m_actor->GetComponent<PhysComponent>();
    }
    std::unique_ptr<Actor> m_actor;
    // Numbers the template files within one test: phys0.act, phys1.act and so on. Googletest
    // builds a new fixture for each test, so the count starts again at 0.
    int m_loads = 0;
};

TEST_F(PhysComponentTest, IdentityAnswersAndDefaults) {
    // Written as literals, so a change to either class CRC fails here instead of passing
    // unnoticed.
    EXPECT_EQ(PhysComponent::GetClassCRCStatic(), 0x4CABF630u);
    EXPECT_EQ(PhysComponent_Template::GetClassCRCStatic(), 0x9EAA0C3Bu);
    PhysComponent c;
    EXPECT_FALSE(c.needsUpdate());
    EXPECT_FALSE(c.needsDraw());
    EXPECT_FALSE(c.needsDraw2D());
    EXPECT_FALSE(c.keepAlive());
    EXPECT_EQ(c.getGravityMultiplier(), 1.f);
    EXPECT_EQ(c.getWindMultiplier(), 1.f);
    EXPECT_EQ(c.getThirdMultiplier(), 1.f);
    EXPECT_EQ(c.getWeightMultiplier(), 1.f);
    EXPECT_EQ(c.getRadiusMultiplier(), 1.f);
    EXPECT_EQ(c.getSpeed(), Vec2d(0.f, 0.f));
    EXPECT_EQ(c.getForce(), Vec2d(0.f, 0.f));
    EXPECT_EQ(c.usesWindSpeedLimitation(), 1);
    EXPECT_EQ(c.isDisabled(), 0);

    PhysComponent_Template tpl;
    // The CRC the template reports and the class createComponent really builds must agree, so both
    // are checked against the component's own CRC.
    EXPECT_EQ(tpl.getComponentClassCRC(), PhysComponent::GetClassCRCStatic());
    std::unique_ptr<ActorComponent> made(tpl.createComponent());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsClassCRC(PhysComponent::GetClassCRCStatic()));
    // IsClassCRC also answers true for a base class, not just for the object's own.
    EXPECT_TRUE(made->IsClassCRC(ActorComponent::GetClassCRCStatic()));
}

TEST_F(PhysComponentTest, TemplateDefaults) {
    PhysComponent_Template tpl;
    EXPECT_EQ(tpl.getRadius(), 1.f);
    EXPECT_EQ(tpl.getWeight(), 1.f);
    EXPECT_EQ(tpl.getGravityMultiplier(), 1.f);
    EXPECT_EQ(tpl.getWindMultiplier(), 1.f);
    EXPECT_EQ(tpl.getThirdMultiplier(), 1.f);
    // The wind limit scale starts as the engine's frame time.
    EXPECT_EQ(tpl.getWindLimitScale(), Singletons::m_this.getFrameTime());
    // The check above would still pass if the frame time changed; this one pins the number itself.
    EXPECT_EQ(tpl.getWindLimitScale(), 1.f / 60.f);
    EXPECT_EQ(tpl.getWindSpeedLimit(), 20.f);
    EXPECT_EQ(tpl.getWindBoostBound(), 1.5f);
    EXPECT_EQ(tpl.getForceMultiplier(), 1.f);
}

TEST_F(PhysComponentTest, TemplateBytesAreNineFloatsInOrder) {
    PhysComponent_Template tpl;
    // All nine values differ, so swapping two fields changes the bytes, and each is exact in
    // binary, so no rounding enters the comparison.
    tpl.m_radius = 0.5f;
    tpl.m_weight = 2.f;
    tpl.m_gravityMultiplier = 0.25f;
    tpl.m_windMultiplier = 4.f;
    tpl.m_thirdMultiplier = -1.f;
    tpl.m_windLimitScale = 0.0625f;
    tpl.m_windSpeedLimit = 20.f;
    tpl.m_windBoostBound = 1.5f;
    tpl.m_forceMultiplier = 3.f;
    // Four bytes for each float, highest byte first, in the order of the assignments above: 36
    // bytes with no header or field names.
    const std::vector<u8> hand = {0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x3E, 0x80, 0x00, 0x00,
                                  0x40, 0x80, 0x00, 0x00, 0xBF, 0x80, 0x00, 0x00, 0x3D, 0x80, 0x00, 0x00,
                                  0x41, 0xA0, 0x00, 0x00, 0x3F, 0xC0, 0x00, 0x00, 0x40, 0x40, 0x00, 0x00};
    EXPECT_EQ(writeObject(tpl, ESerializeFlag_DataWrite), hand);

    // Reads the hand-written bytes, not the writer's output, so matching mistakes in writing and
    // reading cannot cancel out.
    PhysComponent_Template back;
    ASSERT_TRUE(readObject(back, hand, ESerializeFlag_DataRead));
    EXPECT_EQ(back.getRadius(), 0.5f);
    EXPECT_EQ(back.getWeight(), 2.f);
    EXPECT_EQ(back.getGravityMultiplier(), 0.25f);
    EXPECT_EQ(back.getWindMultiplier(), 4.f);
    EXPECT_EQ(back.getThirdMultiplier(), -1.f);
    EXPECT_EQ(back.getWindLimitScale(), 0.0625f);
    EXPECT_EQ(back.getWindSpeedLimit(), 20.f);
    EXPECT_EQ(back.getWindBoostBound(), 1.5f);
    EXPECT_EQ(back.getForceMultiplier(), 3.f);

    // A record cut short fails the read.
    PhysComponent_Template cut;
    // 30 bytes hold seven whole floats and two bytes of the eighth, so the data ends in the middle
    // of a field.
    EXPECT_FALSE(readObject(cut, std::vector<u8>(hand.begin(), hand.begin() + 30), ESerializeFlag_DataRead));
}

TEST_F(PhysComponentTest, LoadCopiesTheMultipliersFromTheTemplateFile) {
    PhysComponent* c = loadPhys(1.f, 1.f);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getGravityMultiplier(), 2.f);
    EXPECT_EQ(c->getWindMultiplier(), 3.f);
    EXPECT_EQ(c->getThirdMultiplier(), 4.f);
    ASSERT_NE(c->getPhysTemplate(), nullptr);
    // loadPhys leaves these two alone, so they show template defaults surviving the trip through
    // the file.
    EXPECT_EQ(c->getPhysTemplate()->getWindSpeedLimit(), 20.f);
    EXPECT_EQ(c->getPhysTemplate()->getWindBoostBound(), 1.5f);
}

// Both getters give the template value times the actor's scale y times the component's own
// multiplier. In the fourth case the radius is 2 * 0.5 * 3 = 3 and the weight 4 * 0.5 * 0.25 =
// 0.5.
TEST_F(PhysComponentTest, RadiusAndWeightFollowTheActorsScaleYAndTheMultipliers) {
    struct Case {
        f32 radius, weight;
        Vec2d scale;
        f32 radiusMultiplier, weightMultiplier;
        f32 expectedRadius, expectedWeight;
    };
    const Case cases[] = {
        {1.f, 1.f, Vec2d(1.f, 1.f), 1.f, 1.f, 1.f, 1.f},
        {0.5f, 3.f, Vec2d(1.f, 2.f), 1.f, 1.f, 1.f, 6.f},    // scale y 2: radius 0.5 becomes 1
        {0.5f, 3.f, Vec2d(7.f, 2.f), 1.f, 1.f, 1.f, 6.f},    // the x of the scale plays no part
        {2.f, 4.f, Vec2d(1.f, 0.5f), 3.f, 0.25f, 3.f, 0.5f}, // both multipliers
        {2.f, 4.f, Vec2d(1.f, -1.f), 1.f, 1.f, -2.f, -4.f},  // a mirrored scale as it is
        {1.5f, 2.f, Vec2d(1.f, 0.f), 1.f, 1.f, 0.f, 0.f},
    };
    for (const Case& k : cases) {
        PhysComponent* c = loadPhys(k.radius, k.weight);
        ASSERT_NE(c, nullptr);
        // The scale changes after loading and the getters must still follow it, so a radius worked
        // out once at load time would fail.
        m_actor->setScale(k.scale);
        c->setRadiusMultiplier(k.radiusMultiplier);
        c->setWeightMultiplier(k.weightMultiplier);
        EXPECT_FLOAT_EQ(c->getRadius(), k.expectedRadius) << k.radius << " scale y " << k.scale.y;
        EXPECT_FLOAT_EQ(c->getWeight(), k.expectedWeight) << k.weight << " scale y " << k.scale.y;
        // The actor's radius is its physics component's; its base lies that
        // far below its position at angle 0.
        EXPECT_FLOAT_EQ(m_actor->getRadius(), k.expectedRadius);
        // In the mirrored case the radius is -2, so the base ends up 2 above the position.
        EXPECT_FLOAT_EQ(m_actor->getBase().y, m_actor->getPos().y - k.expectedRadius);

        // The event carries the answers back: the component fills it in when the actor passes it
        // on. Whoever asks gets the scaled radius and weight, not the template's.
        EventQueryPhysicsData query;
        c->setSpeed(Vec2d(3.f, -4.f));
        m_actor->onEvent(&query);
        EXPECT_EQ(query.getSpeed(), Vec2d(3.f, -4.f));
        EXPECT_FLOAT_EQ(query.getRadius(), k.expectedRadius);
        EXPECT_FLOAT_EQ(query.getWeight(), k.expectedWeight);
    }
}

TEST_F(PhysComponentTest, AnActorWithoutAPhysicsComponentHasNoRadius) {
    Actor bare;
    EXPECT_EQ(bare.getRadius(), 0.f);
}

TEST_F(PhysComponentTest, AddedForcesTakeTheForceMultiplierOnlyWhenFlagged) {
    struct Case {
        int flag;
        f32 expectedX;
    };
    // Multiplier 3: flag 1 triples, any other value adds the force as it is.
    const Case cases[] = {{0, 1.f}, {1, 3.f}, {2, 1.f}, {-1, 1.f}};
    for (const Case& k : cases) {
        PhysComponent* c = loadPhys(1.f, 1.f, 3.f);
        EventAddForce add;
        add.m_force = Vec2d(1.f, 0.5f);
        add.m_scaled = k.flag;
        m_actor->onEvent(&add);
        // Both axes take the same factor: flag 1 turns (1, 0.5) into (3, 1.5).
        EXPECT_EQ(c->getForce(), Vec2d(k.expectedX, 0.5f * k.expectedX)) << "flag " << k.flag;
    }

    // Two forces of (1, 0) in one frame, the second flagged: (4, 0).
    PhysComponent* c = loadPhys(1.f, 1.f, 3.f);
    EventAddForce plain;
    plain.m_force = Vec2d(1.f, 0.f);
    m_actor->onEvent(&plain);
    EventAddForce flagged;
    flagged.m_force = Vec2d(1.f, 0.f);
    flagged.m_scaled = 1;
    m_actor->onEvent(&flagged);
    // 1 + 3 * 1 = 4: the multiplier applies to the force being added. Scaling the running sum
    // would give (1 + 1) * 3 = 6.
    EXPECT_EQ(c->getForce(), Vec2d(4.f, 0.f));
}

TEST_F(PhysComponentTest, SequenceActivationSetsTheDisabledFlagAndDropsTheForce) {
    PhysComponent* c = loadPhys(1.f, 1.f);
    EventAddForce add;
    add.m_force = Vec2d(2.f, 2.f);
    m_actor->onEvent(&add);

    EventSequenceActorActivate activate; // value 1: the sequence takes the actor
    m_actor->onEvent(&activate);
    EXPECT_EQ(c->isDisabled(), 1);
    EXPECT_EQ(c->getForce(), Vec2d(0.f, 0.f));

    // A force sent while the sequence holds the actor must not be left over at release, or the
    // body would start off with a push gathered while it was disabled.
    m_actor->onEvent(&add);
    activate.m_active = 0;
    m_actor->onEvent(&activate);
    EXPECT_EQ(c->isDisabled(), 0);
    EXPECT_EQ(c->getForce(), Vec2d(0.f, 0.f));
}

TEST_F(PhysComponentTest, ACheckpointLoadStopsTheBody) {
    PhysComponent* c = loadPhys(1.f, 1.f);
    c->setSpeed(Vec2d(5.f, 1.f));
    EventAddForce add;
    add.m_force = Vec2d(2.f, 2.f);
    m_actor->onEvent(&add);
    // A marker value: the load clears speed and force but must leave the total force alone.
    c->setTotalForce(Vec2d(9.f, 9.f));
    c->onCheckpointLoaded();
    EXPECT_EQ(c->getSpeed(), Vec2d(0.f, 0.f));
    EXPECT_EQ(c->getForce(), Vec2d(0.f, 0.f));
    EXPECT_EQ(c->getTotalForce(), Vec2d(9.f, 9.f)) << "the derived components recompute it";
}

} // namespace
