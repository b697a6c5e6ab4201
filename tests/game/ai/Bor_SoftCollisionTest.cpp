// The game's AI helpers and soft collision: the push law by stance and
// speed, the single force of bubbles, the six-way snap, the nose outline,
// the prize test and the boss medal broadcast; the squash test on a real
// physics world with static and moving polylines.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/display/PhysComponent.h"
#include "engine/events/EventManager.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PolyLine.h"
#include "game/ai/Bor_AIUtils.h"
#include "game/ai/Bor_SoftCollision.h"
#include "game/events/Bor_HUDEvents.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/ai/AIManager.h"
#include "support/FactoryRead.h"
#include "support/StartupManagers.h"
#include "tests/gameplay/physics/StickToPolylineTestSupport.h"

namespace softcolltest {

using namespace ZOK;

// A neighbour: answers the soft radius and physics queries with what the
// test sets, and keeps the soft forces it receives.
class Neighbour final : public IEventListener {
public:
    // Listens on its own actor for the three classes that onEvent handles. Being made does not
    // enter it in the AI manager; the fixture's neighbour() does that.
    Neighbour(Vec2d at, f32 radius = 1.f) : m_radius(radius) {
        m_actor.setPos(Vec3d(at.x, at.y, 0.f));
        for (u32 crc : {Bor_EventQueryAIData::GetClassCRCStatic(), EventQueryPhysicsData::GetClassCRCStatic(),
                        Bor_EventAddSoftCollForce::GetClassCRCStatic()})
            m_actor.registerEvent(crc, this);
    }
    void onEvent(Event* e) override {
        if (auto* q = DynamicCast<Bor_EventQueryAIData>(e))
            q->m_softCollRadius = m_radius;
        else if (auto* p = DynamicCast<EventQueryPhysicsData>(e)) {
            p->setWeight(m_weight);
            p->setSpeed(m_speed);
            // By default the reference is empty, which describes a neighbour in the air. A test
            // that wants one on the ground sets both the polyline and the edge index.
            p->setStuckPolyline(m_stuck);
            p->setStuckEdgeIndex(m_stuckEdge);
        } else if (auto* f = DynamicCast<Bor_EventAddSoftCollForce>(e))
            forces.push_back(Vec2d(f->m_forceX, f->m_forceY));
    }
    Actor m_actor;
    f32 m_radius;
    f32 m_weight = 1.f;
    Vec2d m_speed = Vec2d(0.f, 0.f);
    ObjectRef m_stuck;
    u32 m_stuckEdge = 0xFFFFFFFFu;
    std::vector<Vec2d> forces;
};

// The owner of a soft body: a component whose events go to it.
class SoftOwner final : public ActorComponent {
public:
    ActorComponent* CreateNewObject() const override { return nullptr; }
    // The owner asks for no updates, so the body pushes only when a test calls body.update()
    // itself, and the forces can be counted per call.
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Passes events sent to the owner's actor on to the body. Without it a radius query sent to
    // m_owner would never reach the soft collision.
    void onEvent(Event* e) override { body.onEvent(e); }
    Bor_SoftCollision body;
};

// Keeps the owner at the origin and upright, with the template's default values. Neighbours made
// by neighbour() can be found by update(); those a test makes on the stack are handed to the force
// functions directly.
class SoftCollisionTest : public movertest::MoverFixture {
protected:
    void SetUp() override {
        MoverFixture::SetUp();
        // Actors listen only for classes the events factory knows.
        registerEvents(m_actors.getEventsFactory());
        m_owner.setPos(Vec3d(0.f, 0.f, 0.f));
        m_component = new SoftOwner();
        m_owner.addComponent(m_component);
        // The body goes on reading the template through this pointer: one test changes
        // m_speedNormalizer after init and expects the forces to follow.
        m_component->body.init(&m_tpl, m_component);
    }
    // The reference stays valid when more neighbours are added, because the vector holds pointers
    // and growing it does not move the objects.
    Neighbour& neighbour(Vec2d at, f32 radius = 1.f) {
        m_neighbours.emplace_back(new Neighbour(at, radius));
        m_ai.addActor(ActorRef(&m_neighbours.back()->m_actor), DepthRange(0.f));
        return *m_neighbours.back();
    }
    // The neighbours hold actors, so they are destroyed while the base fixture's managers still
    // exist.
    void TearDown() override {
        m_neighbours.clear();
        MoverFixture::TearDown();
    }

    AIManager m_ai;
    Bor_SoftCollision_Template m_tpl;
    Actor m_owner;
    SoftOwner* m_component = nullptr; // the actor's
    std::vector<std::unique_ptr<Neighbour>> m_neighbours;
};

// The limits are 65 degrees and 180 - 65 = 115 degrees. 64 lies just inside the first, and 114 and
// 116 lie on either side of the second. Between the limits the sign of the angle picks the side:
// positive pushes left, negative right.
TEST_F(SoftCollisionTest, TheStanceFollowsTheAngleWithSixtyFiveDegreeLimits) {
    struct {
        const char* name;
        f32 degrees;
        Bor_SoftCollision::Orientation expected;
    } rows[] = {
        {"upright", 0.f, Bor_SoftCollision::Orientation_Radial},
        {"within the limit", 64.f, Bor_SoftCollision::Orientation_Radial},
        {"on a wall, turned left", 90.f, Bor_SoftCollision::Orientation_PushLeft},
        {"on a wall, turned right", -90.f, Bor_SoftCollision::Orientation_PushRight},
        {"just before upside down", 114.f, Bor_SoftCollision::Orientation_PushLeft},
        {"upside down", 116.f, Bor_SoftCollision::Orientation_None},
        {"upside down the other way", -180.f, Bor_SoftCollision::Orientation_None},
    };
    // The rows are in degrees for reading, but getOrientation takes radians.
    for (const auto& row : rows)
        EXPECT_EQ(Bor_SoftCollision::getOrientation(row.degrees * MTH_DEGTORAD), row.expected) << row.name;
}

TEST_F(SoftCollisionTest, ANeighbourIsPushedByTheFallOffAndLessWhenItMovesAway) {
    struct {
        const char* name;
        Vec2d speed;
        f32 normalizer;
        f32 expectedX;
    } rows[] = {
        {"at rest", Vec2d(0.f, 0.f), 5.f, 75.f},
        {"moving away at 10: the reduction stops at 0.1", Vec2d(10.f, 0.f), 5.f, 67.5f},
        {"moving away at 0.25", Vec2d(0.25f, 0.f), 5.f, 75.f * 0.95f},
        {"moving toward the owner", Vec2d(-10.f, 0.f), 5.f, 75.f},
        {"a normaliser of 0, moving away: the capped reduction", Vec2d(1.f, 0.f), 0.f, 67.5f},
        {"a normaliser of 0, at rest: none", Vec2d(0.f, 0.f), 0.f, 75.f},
    };
    for (const auto& row : rows) {
        m_tpl.m_speedNormalizer = row.normalizer;
        // This neighbour is not known to the AI manager. It is passed to computeForce by hand, so
        // only the force law is tested and not the search.
        Neighbour n(Vec2d(1.f, 0.f));
        n.m_speed = row.speed;
        Vec2d force;
        ASSERT_TRUE(
            m_component->body.computeForce(Vec2d(), 1.f, Bor_SoftCollision::Orientation_Radial, &n.m_actor, force))
            << row.name;
        EXPECT_NEAR(force.x, row.expectedX, 1e-3f) << row.name;
        EXPECT_NEAR(force.y, 0.f, 1e-5f) << row.name;
    }
}

// The neighbours left alone each have their own reason. The far one is at 2.5, beyond the two
// radii's sum of 2; one is in reach but has no weight; one answers a radius of 0.
TEST_F(SoftCollisionTest, TheUpdatePushesOnlyOverlappingNeighboursThatAnswer) {
    Neighbour& near = neighbour(Vec2d(1.f, 0.f));
    Neighbour& far = neighbour(Vec2d(2.5f, 0.f));
    Neighbour& weightless = neighbour(Vec2d(0.f, 1.f));
    weightless.m_weight = 0.f;
    Neighbour& hard = neighbour(Vec2d(-1.f, 0.f), 0.f);
    m_component->body.update();
    ASSERT_EQ(near.forces.size(), 1u);
    EXPECT_NEAR(near.forces[0].x, 75.f, 1e-3f);
    EXPECT_TRUE(far.forces.empty());
    EXPECT_TRUE(weightless.forces.empty());
    EXPECT_TRUE(hard.forces.empty());

    // Turned a quarter turn counter-clockwise: everything in reach goes -x.
    near.forces.clear();
    // It stands where the weightless one stands, but has the default weight of 1, so this one can
    // be pushed.
    Neighbour& above = neighbour(Vec2d(0.f, 1.f));
    // A quarter turn is 90 degrees, between the limits of 65 and 115, and positive, so the stance
    // becomes the push to the left.
    m_owner.setAngle(MTH_PI / 2.f);
    m_component->body.update();
    ASSERT_EQ(near.forces.size(), 1u);
    ASSERT_EQ(above.forces.size(), 1u);
    // The neighbour is on the owner's +x side, so a radial push would be positive. The negative
    // sign shows that the stance sets the direction.
    EXPECT_LT(near.forces[0].x, 0.f);
    // Though directly above, it is pushed fully sideways: the distance of 1 still gives the
    // strength of 75, but no longer the direction.
    EXPECT_NEAR(above.forces[0].x, -75.f, 1e-3f);
    EXPECT_NEAR(above.forces[0].y, 0.f, 1e-5f);

    // Turned more than 115 degrees: nothing.
    near.forces.clear();
    // 2.1 radians are about 120.3 degrees, just past the limit of 115.
    m_owner.setAngle(2.1f);
    m_component->body.update();
    EXPECT_TRUE(near.forces.empty());
}

TEST_F(SoftCollisionTest, ANeighbourOnTheGroundIsPushedAlongItAwayFromTheOwner) {
    PolyLine* slope = line({Vec2d(-5.f, 0.f), Vec2d(5.f, 5.f)});
    Neighbour n(Vec2d(-0.5f, 0.5f));
    // The polyline and the index are needed together to find the edge whose direction the push
    // follows.
    n.m_stuck = slope->getRef();
    n.m_stuckEdge = 0;
    Vec2d force;
    ASSERT_TRUE(m_component->body.computeForce(Vec2d(), 1.f, Bor_SoftCollision::Orientation_Radial, &n.m_actor, force));
    // Along the slope's direction, turned to point away (left and down).
    const Vec2d dir = slope->getEdgeAt(0).getDirection();
    // The edge runs up to the right, along (10, 5), and the neighbour is left of the owner. The
    // direction is therefore reversed, and the push goes left and down.
    EXPECT_LT(force.x, 0.f);
    // This is the cross product of force and edge direction. It is zero when the two are parallel,
    // whichever way the force points, which is why the sign of x is checked separately above.
    EXPECT_NEAR(force.x * dir.y - force.y * dir.x, 0.f, 1e-3f);
}

TEST_F(SoftCollisionTest, ADisabledBodyAnswersNoRadiusAndPushesNothing) {
    Neighbour& near = neighbour(Vec2d(1.f, 0.f));
    // The scale differs in x and y, so the answer of 2 shows that the x scale of 1 alone does not
    // decide the radius.
    m_owner.setScale(Vec2d(1.f, 2.f));
    Bor_EventQueryAIData query;
    m_owner.onEvent(&query);
    EXPECT_FLOAT_EQ(query.m_softCollRadius, 2.f);
    m_component->body.setDisabled(1);
    // A second query object is used, because the first already holds 2 and could not show that a
    // disabled body answers nothing.
    Bor_EventQueryAIData again;
    m_owner.onEvent(&again);
    EXPECT_FLOAT_EQ(again.m_softCollRadius, 0.f);
    m_component->body.update();
    EXPECT_TRUE(near.forces.empty());
}

// The reduction is speed / 5 here too, but may reach 1 instead of 0.1. A speed of 10 gives 2,
// capped at 1, so nothing is left of the 75; a speed of 2.5 gives 0.5 and leaves 37.5.
TEST_F(SoftCollisionTest, TheSingleForceIsRadialWithTheWholeReductionAvailable) {
    // A neighbour with a physics component (speed zero at first).
    Neighbour n(Vec2d(1.f, 0.f));
    // The speed comes from this component and not from the answers of the Neighbour, so the test
    // changes it through phys and leaves n.m_speed alone. The actor owns the component once it is
    // added.
    PhysComponent* phys = new PhysComponent();
    n.m_actor.addComponent(phys);
    EXPECT_NEAR(Bor_AIUtils::getSoftCollForce(&n.m_actor, Vec2d(0.f, 0.f), 1.f, 5.f, 100.f).x, 75.f, 1e-3f);
    phys->setSpeed(Vec2d(10.f, 0.f));
    EXPECT_NEAR(Bor_AIUtils::getSoftCollForce(&n.m_actor, Vec2d(0.f, 0.f), 1.f, 5.f, 100.f).x, 0.f, 1e-5f);
    phys->setSpeed(Vec2d(2.5f, 0.f));
    EXPECT_NEAR(Bor_AIUtils::getSoftCollForce(&n.m_actor, Vec2d(0.f, 0.f), 1.f, 5.f, 100.f).x, 37.5f, 1e-3f);
    // Out of reach, exactly at the body, and without a physics component.
    EXPECT_EQ(Bor_AIUtils::getSoftCollForce(&n.m_actor, Vec2d(-1.5f, 0.f), 1.f, 5.f, 100.f).x, 0.f);
    // At distance zero there is no direction to push in, so the result must be zero and not a
    // division by the length.
    EXPECT_EQ(Bor_AIUtils::getSoftCollForce(&n.m_actor, Vec2d(1.f, 0.f), 1.f, 5.f, 100.f).x, 0.f);
    // It still answers physics queries with a weight and a speed, so the zero force comes only
    // from the absent component.
    Neighbour bare(Vec2d(1.f, 0.f));
    EXPECT_EQ(Bor_AIUtils::getSoftCollForce(&bare.m_actor, Vec2d(0.f, 0.f), 1.f, 5.f, 100.f).x, 0.f);
}

// The six directions are 0, 45, 135, 180, 225 and 315 degrees; straight up and straight down are
// not among them. Up, at 90, lies midway between 45 and 135 and goes to 135; down, at 270, goes to
// 315. The last row, at about 354 degrees, has to wrap round to 0 instead of stopping at 315.
TEST(Bor_AIUtilsTest, TheRadialDirectionSnapsToSixDirections) {
    struct {
        const char* name;
        Vec2d to;
        f32 expectedAngle;
    } rows[] = {
        {"straight down", Vec2d(0.f, -1.f), 7.f * MTH_PI / 4.f},
        {"left and a little down", Vec2d(-1.f, -0.01f), MTH_PI},
        {"straight up", Vec2d(0.f, 1.f), 3.f * MTH_PI / 4.f},
        {"the same point", Vec2d(0.f, 0.f), 0.f},
        {"up and right", Vec2d(1.f, 1.f), MTH_PI / 4.f},
        {"down and left", Vec2d(-1.f, -1.f), 5.f * MTH_PI / 4.f},
        {"nearly right from below", Vec2d(1.f, -0.1f), 0.f},
    };
    for (const auto& row : rows) {
        const Vec2d d = Bor_AIUtils::getRadialConstrainedDir(Vec2d(0.f, 0.f), row.to);
        // Comparing cosine and sine avoids the jump between 0 and 360 degrees that comparing
        // angles would have, and also checks that the result has length 1.
        EXPECT_NEAR(d.x, std::cos(row.expectedAngle), 1e-5f) << row.name;
        EXPECT_NEAR(d.y, std::sin(row.expectedAngle), 1e-5f) << row.name;
    }
}

TEST(Bor_AIUtilsTest, TheBossMedalBroadcastCarriesItsElevenValues) {
    // Must exist before EventManager::instance() is used below, and stays until the end of the
    // test.
    testsupport::StartupManagers startup(testsupport::StartupManagers::Events);
    // Stores copies of the events, so the values can be read after the broadcast has returned.
    struct Listener final : IEventListener {
        void onEvent(Event* e) override {
            if (auto* m = DynamicCast<Bor_EventShowBrizzleMedal>(e))
                got.push_back(*m);
        }
        std::vector<Bor_EventShowBrizzleMedal> got;
    } listener;
    EventManager::instance()->registerEvent(Bor_EventShowBrizzleMedal::GetClassCRCStatic(), &listener);
    Actor boss, medal;
    // The medal comes first and the boss second. The boss ends up as the event's sender and the
    // medal as its sequence actor, so swapping the two would fail both checks below.
    Bor_AIUtils::showBossMedal(ActorRef(&medal), ActorRef(&boss));
    // Done before any check, because a failing ASSERT leaves the test at once and would leave the
    // manager with a pointer to a local listener.
    EventManager::instance()->unregisterEvent(Bor_EventShowBrizzleMedal::GetClassCRCStatic(), &listener);
    ASSERT_EQ(listener.got.size(), 1u);
    const Bor_EventShowBrizzleMedal& m = listener.got[0];
    EXPECT_EQ(m.getSender(), boss.getRef());
    // These nine values and the two checked after the loop make the eleven. The order here must
    // match that of the expected list, since a failure names only the index.
    const i32 values[] = {m.m_cage,      m.m_boss,         m.m_sequence,      m.m_sequence2,    m.m_endLevel,
                          m.m_challenge, m.m_noTimeAttack, m.m_noGletAttack2, m.m_noGletAttack4};
    const i32 expected[] = {0, 1, 1, 0, 1, 0, 1, 1, 1};
    for (u32 i = 0; i < 9; ++i)
        EXPECT_EQ(values[i], expected[i]) << "value " << i;
    EXPECT_EQ(m.m_sequenceActor, medal.getRef());
    EXPECT_EQ(m.m_extraFlags, 0u);
}

// --- the squash test on a real physics world ------------------------------------

class SquashTest : public movertest::MoverFixture {
protected:
    // The actor goes into the fixture's owner list, so the caller does not delete it. After
    // clearAll() the tests ask for a new one and do not use the old pointer again.
    Actor* creatureAt(Vec2d at) {
        Actor* a = new Actor();
        a->setPos(Vec3d(at.x, at.y, 0.f));
        m_owners.push_back(a);
        return a;
    }
    // A polyline whose shape keeps last frame's points: it was at `from`
    // and is now at `to` (each a list of two points).
    PolyLine* movingLine(Vec2d fromA, Vec2d fromB, Vec2d toA, Vec2d toB) {
        PolyLine* p = new PolyLine();
        p->addPoint(fromA);
        p->addPoint(fromB);
        p->forceRecomputeData();
        // The shape is made while the line is still at its old place, so those points become its
        // previous ones. Made after the move, it would know of no movement.
        p->setPhysShape(new (MemoryId::mId_Physics) PhysShapeMovingPolyline(p));
        p->setPosAt(toA, 0);
        p->setPosAt(toB, 1);
        // The edges have to match the new points before the line enters the physics world.
        p->forceRecomputeData();
        p->onAddedToScene(&m_scene);
        p->registerPhysic();
        // Joins the fixture's other lines, so clearAll() can remove it between scenes.
        m_lines.push_back(p);
        return p;
    }
};

// The creature's centre is at 0.5 and the edge at 0.1, a distance of 0.4. That is within the
// radius of 0.45, so in each scene with a line the edge is in reach, and only its owner can make
// the difference.
TEST_F(SquashTest, EdgesSquashByKindMaterialAndOwner) {
    Actor* creature = creatureAt(Vec2d(0.f, 0.5f));
    // Nothing near: nothing squashes.
    EXPECT_EQ(Bor_AIUtils::getSquashingPolyline(creature, ObjectRef(), nullptr, 0.f, 0.45f), nullptr);
    // A static solid edge touching the circle squashes, even the ground edge.
    PolyLine* ground = line({Vec2d(-5.f, 0.1f), Vec2d(5.f, 0.1f)});
    const PolyLineEdge* edge = &ground->getEdgeAt(0);
    // Passing the ground edge does not exempt it: the result is the same as with no ground edge in
    // the next check.
    EXPECT_EQ(Bor_AIUtils::getSquashingPolyline(creature, ObjectRef(), edge, 0.f, 0.45f), edge);
    EXPECT_EQ(Bor_AIUtils::getSquashingPolyline(creature, ObjectRef(), nullptr, 0.f, 0.45f), edge);
    // The actor's own polyline never squashes it.
    clearAll();
    creature = creatureAt(Vec2d(0.f, 0.5f));
    PolyLine* own = line({Vec2d(-5.f, 0.1f), Vec2d(5.f, 0.1f)});
    own->setOwnerActor(creature);
    EXPECT_EQ(Bor_AIUtils::getSquashingPolyline(creature, ObjectRef(), nullptr, 0.f, 0.45f), nullptr);
    // An owner that refuses the collision protects it.
    clearAll();
    creature = creatureAt(Vec2d(0.f, 0.5f));
    line({Vec2d(-5.f, 0.1f), Vec2d(5.f, 0.1f)}, true);
    // First shows that this line does squash while its owner allows the collision, so the null
    // after the refusal is due to canCollide alone.
    EXPECT_NE(Bor_AIUtils::getSquashingPolyline(creature, ObjectRef(), nullptr, 0.f, 0.45f), nullptr);
    ownerLog(0).canCollide = 0;
    EXPECT_EQ(Bor_AIUtils::getSquashingPolyline(creature, ObjectRef(), nullptr, 0.f, 0.45f), nullptr);
    // Shows that the owner was really asked, and that the edge was not merely missed.
    EXPECT_GE(ownerLog(0).queries, 1);
}

// The platform goes from 0.6 below the centre, outside the radius of 0.45, to 0.3 above it, so it
// crosses the centre within one frame.
TEST_F(SquashTest, AMovingEdgeThatPassedThroughTheActorSquashesItUnlessItIsItsPlatform) {
    Actor* creature = creatureAt(Vec2d(0.f, 0.f));
    // A platform rising from below the actor to just above its centre.
    PolyLine* rising = movingLine(Vec2d(-3.f, -0.6f), Vec2d(3.f, -0.6f), Vec2d(-3.f, 0.3f), Vec2d(3.f, 0.3f));
    EXPECT_EQ(Bor_AIUtils::getSquashingPolyline(creature, ObjectRef(), nullptr, 0.f, 0.45f), &rising->getEdgeAt(0));
    // The platform the actor stands on is left out.
    EXPECT_EQ(Bor_AIUtils::getSquashingPolyline(creature, rising->getRef(), nullptr, 0.f, 0.45f), nullptr);
    // Without this the risen platform would still be in the world and would squash the actor of
    // the next scene.
    clearAll();
    // Still well below the actor: out of reach.
    creature = creatureAt(Vec2d(0.f, 0.f));
    // It rises from 2 below to 1 below, so even at its nearest it stays outside the radius of
    // 0.45: movement alone does not squash.
    movingLine(Vec2d(-3.f, -2.f), Vec2d(3.f, -2.f), Vec2d(-3.f, -1.f), Vec2d(3.f, -1.f));
    EXPECT_EQ(Bor_AIUtils::getSquashingPolyline(creature, ObjectRef(), nullptr, 0.f, 0.45f), nullptr);
}

} // namespace softcolltest
