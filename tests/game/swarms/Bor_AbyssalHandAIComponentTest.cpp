// The abyssal hand: its state machine as a table (player, lights on the
// probe, the hand and the arm, the strike's cool-down and the return delay),
// its turn by the shortest way capped by the turn speed, its speed easing,
// the two angle rules, the strike's stim, the arm's control points against
// the extension, and its template record.
#include "game/swarms/Bor_AbyssalHandAIComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/actors/Actor.h"
#include "game/ai/Bor_AbyssLightComponent.h"
#include "game/events/Bor_GameplayStims.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"

namespace abyssalhandtest {
namespace {

using namespace ZOK;
using Hand = Bor_AbyssalHandAIComponent;
constexpr f32 Pi = 3.14159265358979f;

// Records the punches it receives.
class PunchTarget : public Actor {
public:
    // Only punches are recorded, but punches and other events alike go on to the base class, so
    // the recording leaves the actor's own handling in place.
    void onEvent(Event* event) override {
        if (PunchStim* punch = DynamicCast<PunchStim>(event)) {
            ++punches;
            level = punch->getLevel();
            faction = punch->getFactionField();
            hitType = punch->m_receiveHitType;
        }
        Actor::onEvent(event);
    }
    int punches = 0;
    u32 level = 0;
    u32 faction = 0;
    // Starts at -1 so that a punch that never arrived cannot be mistaken for a hit type of 0.
    i32 hitType = -1;
};

// A hand rooted at (0, 0) pointing up (angle 0), and abyss lights placed
// on demand (active, so registered).
class AbyssalHandTest : public ::testing::Test {
protected:
    // Besides the framework's call after a test, the table tests call this between rows to empty
    // the world, so it has to stand being run twice in a row. It leaves the templates and m_player
    // alone: tuning and the punch count carry over from row to row.
    void TearDown() override {
        m_lightActors.clear();
        m_hand.reset();
    }
    // Loads over m_tpl, so tuning has to come first. The returned pointer belongs to m_hand and
    // dangles after TearDown or another makeHand.
    Hand* makeHand() {
        m_hand = std::make_unique<Actor>();
        m_hand->setPos(Vec3d(0.f, 0.f, 0.f));
        Hand* h = zoktest::addLoadedComponent<Hand>(*m_hand, m_tpl);
        h->onBecomeActive();
        return h;
    }
    void light(Vec2d at, f32 radius) {
        m_lightActors.push_back(std::make_unique<Actor>());
        m_lightActors.back()->setPos(Vec3d(at.x, at.y, 0.f));
        auto* l = zoktest::addLoadedComponent<Bor_AbyssLightComponent>(*m_lightActors.back(), m_lightTpl);
        // The radius is set on the component and not in m_lightTpl, which the lights share, so
        // lights of one test can differ in size. It is in place before the light becomes active.
        l->m_radius = radius;
        l->onBecomeActive();
    }

    Bor_AbyssalHandAIComponent_Template m_tpl;
    Bor_AbyssLightComponent_Template m_lightTpl;
    std::unique_ptr<Actor> m_hand;
    std::vector<std::unique_ptr<Actor>> m_lightActors;
    // Hands are given this actor's address through setPlayer. TearDown destroys the hand before
    // the fixture's members go, so the hand does not outlive its player.
    PunchTarget m_player;
};

TEST_F(AbyssalHandTest, LoadingFixesTheRootTheRestDirectionAndTheZone) {
    m_tpl.m_detectionShape.setPoints(std::vector<Vec2d>{{-1.f, 0.f}, {1.f, 0.f}, {1.f, 4.f}, {-1.f, 4.f}}.data(), 4);
    // Built here and not by makeHand, which puts the root at (0, 0) with no turn. Place and angle
    // must be set before the load, because the load derives the root, the rest direction and the
    // zone from them.
    m_hand = std::make_unique<Actor>();
    m_hand->setPos(Vec3d(3.f, 2.f, 0.f));
    m_hand->setAngle(Pi * 0.5f); // a quarter turn: rest points left
    Hand* h = zoktest::addLoadedComponent<Hand>(*m_hand, m_tpl);
    h->onBecomeActive();
    EXPECT_EQ(h->getState(), Hand::Hand_Idle);
    EXPECT_EQ(h->getOrigin(), Vec2d(3.f, 2.f));
    // A quarter turn takes (x, y) to (-y, x), so the unturned rest direction (0, 1) becomes (-1,
    // 0).
    EXPECT_NEAR(h->getRestDir().x, -1.f, 1e-5f);
    EXPECT_NEAR(h->getRestDir().y, 0.f, 1e-5f);
    EXPECT_EQ(h->getArmCurve().getPointCount(), 2u);
    // The zone turned with the actor and moved to the root: (1, 4) goes to
    // (-4, 1) + (3, 2).
    const PhysShapePolygon& zone = h->getDetectionPolygon();
    ASSERT_EQ(zone.getVertexCount(), 4u);
    EXPECT_NEAR(zone.getVertex()[2].x, -1.f, 1e-4f);
    EXPECT_NEAR(zone.getVertex()[2].y, 3.f, 1e-4f);
}

// Each row sets the state, the hand's place, the player, the lights and the
// timers, then runs the state's update once.
TEST_F(AbyssalHandTest, TheStateMachineAsATable) {
    struct Light {
        Vec2d at;
        f32 radius;
    };
    // A light matters by the span it covers. At height 0.2 with radius 0.3 it reaches from -0.1 to
    // 0.5 and so lies on a hand at 0. At 1.5 with radius 0.2 it covers 1.3 to 1.7, clear of a hand
    // at 3 but on the arm that runs from there down to the root.
    const struct Row {
        const char* name;
        Hand::AbyssalHandState from;
        Vec2d hand;
        // When this is false the hand gets a null player, and playerAt is only a filler.
        bool player;
        Vec2d playerAt;
        std::vector<Light> lights;
        // This and stateTime are neighbouring floats filled by position, so swapping them still
        // compiles. In the rows, 2 seconds since the last strike is enough to strike again and 0.5
        // is not; a hand left out alone draws back after 2 seconds in its state but not after 1.
        f32 sinceAttack;
        f32 stateTime;
        Hand::AbyssalHandState to;
    } rows[] = {
        {"idle, a player in the dark: reach", Hand::Hand_Idle, {0, 0}, true, {0, 3}, {}, 2, 0, Hand::Hand_Forward},
        {"idle, the player behind a light: stay",
         Hand::Hand_Idle,
         {0, 0},
         true,
         {0, 3},
         {{{0, 2}, 0.5f}},
         2,
         0,
         Hand::Hand_Idle},
        {"idle, the light on the hand too: flee",
         Hand::Hand_Idle,
         {0, 0},
         true,
         {0, 3},
         {{{0, 0.2f}, 0.3f}},
         2,
         0,
         Hand::Hand_Flee},
        {"idle, light on the arm: flee",
         Hand::Hand_Idle,
         {0, 3},
         true,
         {0, -1},
         {{{0, 1.5f}, 0.2f}},
         2,
         0,
         Hand::Hand_Flee},
        {"idle, close behind a far light: strike",
         Hand::Hand_Idle,
         {0, 0},
         true,
         {0, 0.4f},
         {{{0, 2.5f}, 0.4f}},
         2,
         0,
         Hand::Hand_Attack},
        {"idle, close, cooling down: stay",
         Hand::Hand_Idle,
         {0, 0},
         true,
         {0, 0.4f},
         {{{0, 2.5f}, 0.4f}},
         0.5f,
         0,
         Hand::Hand_Idle},
        {"idle alone, out past the delay: draw back",
         Hand::Hand_Idle,
         {0, 2},
         false,
         {},
         {},
         2,
         2,
         Hand::Hand_Backward},
        {"idle alone, out within the delay: stay", Hand::Hand_Idle, {0, 2}, false, {}, {}, 2, 1, Hand::Hand_Idle},
        {"idle alone at the root: stay", Hand::Hand_Idle, {0, 0}, false, {}, {}, 2, 5, Hand::Hand_Idle},
        {"forward, the player gone: idle", Hand::Hand_Forward, {0, 1}, false, {}, {}, 2, 0, Hand::Hand_Idle},
        {"forward in the dark: go on", Hand::Hand_Forward, {0, 1}, true, {0, 4}, {}, 2, 0, Hand::Hand_Forward},
        {"forward, a light ahead: idle",
         Hand::Hand_Forward,
         {0, 1},
         true,
         {0, 4},
         {{{0, 2.f}, 0.3f}},
         2,
         0,
         Hand::Hand_Idle},
        {"forward, close: strike", Hand::Hand_Forward, {0, 1}, true, {0, 1.3f}, {}, 2, 0, Hand::Hand_Attack},
        {"forward, close, cooling down: wait",
         Hand::Hand_Forward,
         {0, 1},
         true,
         {0, 1.3f},
         {},
         0.5f,
         0,
         Hand::Hand_Forward},
        {"backward alone in the dark: go on", Hand::Hand_Backward, {0, 2}, false, {}, {}, 2, 0, Hand::Hand_Backward},
        {"backward, a player seen: idle", Hand::Hand_Backward, {0, 2}, true, {0, 3}, {}, 2, 0, Hand::Hand_Idle},
        {"backward, light on the hand: idle",
         Hand::Hand_Backward,
         {0, 2},
         false,
         {},
         {{{0, 2.2f}, 0.3f}},
         2,
         0,
         Hand::Hand_Idle},
        {"backward at the root: idle", Hand::Hand_Backward, {0, 0}, false, {}, {}, 2, 0, Hand::Hand_Idle},
        {"flee, light on the arm: go on",
         Hand::Hand_Flee,
         {0, 3},
         false,
         {},
         {{{0, 1.5f}, 0.2f}},
         2,
         0,
         Hand::Hand_Flee},
        {"flee, light on the whole probe: go on",
         Hand::Hand_Flee,
         {0, 0},
         false,
         {},
         {{{0, 1.4f}, 0.2f}},
         2,
         0,
         Hand::Hand_Flee},
        {"flee, no light: idle", Hand::Hand_Flee, {0, 3}, false, {}, {}, 2, 0, Hand::Hand_Idle},
        {"attack without an animation: idle", Hand::Hand_Attack, {0, 0}, true, {0, 0.3f}, {}, 0, 0, Hand::Hand_Idle},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Without this the lights of the row before would still be registered and would fall on
        // this row's probes.
        TearDown();
        Hand* h = makeHand();
        for (const Light& l : r.lights)
            light(l.at, l.radius);
        h->placeHand(r.hand);
        h->setPlayer(r.player ? &m_player : nullptr, r.playerAt);
        // The state is entered before the timers and the speed are set, because entering one sets
        // its target speed, and entering the attack also restarts the cool-down. In the other
        // order the row's values would be overwritten. The player is set earlier still, since the
        // attack strikes on entry.
        h->changeState(r.from);
        h->setTimeSinceAttack(r.sinceAttack);
        h->setStateTime(r.stateTime);
        // Current and target speed are equal, so no easing is pending. At 1 a second, the update
        // of 0.1 moves a hand by 0.1 at most, too little to carry it out of its row's situation.
        h->setSpeed(1.f, 1.f);
        // The hand has been moved since the load, so the curve is brought up to its new place
        // before the edges are built from it.
        h->updateCurve();
        h->Draw(); // builds the arm's edges, which the arm's probe reads
        h->updateState(0.1f);
        EXPECT_EQ(h->getState(), r.to);
    }
}

TEST_F(AbyssalHandTest, ForwardMovesTowardsThePlayerAndBackwardStopsAtTheRoot) {
    Hand* h = makeHand();
    h->placeHand(Vec2d(0.f, 1.f));
    h->setPlayer(&m_player, Vec2d(0.f, 5.f));
    h->changeState(Hand::Hand_Forward);
    // Set after changeState, which would replace the target speed. Half a second at 2 a second is
    // a step of 1, from height 1 to 2, and the hand, its actor and the extension must agree on it.
    h->setSpeed(2.f, 2.f);
    h->updateState(0.5f);
    EXPECT_NEAR(h->getHandPos().y, 2.f, 1e-5f);
    EXPECT_NEAR(m_hand->get2DPos().y, 2.f, 1e-5f);
    EXPECT_NEAR(h->getExtension(), 2.f, 1e-5f);
    h->setPlayer(nullptr, Vec2d());
    h->changeState(Hand::Hand_Backward);
    // The step would be 10 with only 2 to go. The hand is put on the root itself instead of
    // passing it, which is why the checks below compare exactly and not within a tolerance.
    h->setSpeed(10.f, 10.f);
    h->updateState(1.f); // a step longer than the way back
    EXPECT_EQ(h->getHandPos(), Vec2d(0.f, 0.f));
    EXPECT_EQ(h->getExtension(), 0.f);
}

TEST_F(AbyssalHandTest, TheStrikeSendsItsPunchAndStartsTheCoolDown) {
    Hand* h = makeHand();
    h->setPlayer(&m_player, Vec2d(0.f, 0.3f));
    h->setTimeSinceAttack(5.f);
    // Entering the state is what strikes: the punch has arrived and the cool-down is back at 0
    // before any update runs.
    h->changeState(Hand::Hand_Attack);
    EXPECT_EQ(m_player.punches, 1);
    // The template is untouched in this test, so these three are what a hand sends by default.
    EXPECT_EQ(m_player.level, 1u);
    EXPECT_EQ(m_player.faction, 2u);
    EXPECT_EQ(m_player.hitType, 4);
    EXPECT_EQ(h->getTimeSinceAttack(), 0.f);
    EXPECT_EQ(h->getStrikeCount(), 1u);
    // A stim filled by hand shows the fields PunchTarget does not record. Its previous and current
    // positions are both the hand's, so the strike covers no path between two points.
    PunchStim stim;
    h->setDir(Vec2d(-1.f, 0.f));
    h->buildStim(stim);
    EXPECT_EQ(stim.getSender(), m_hand->getRef());
    EXPECT_EQ(stim.getPos(), h->getHandPos());
    EXPECT_EQ(stim.getPrevPos(), h->getHandPos());
    EXPECT_EQ(stim.getDirection(), Vec2d(-1.f, 0.f));
    // Straight left is where the two angle rules differ: the strike gives plus pi, the orientation
    // minus pi.
    EXPECT_FLOAT_EQ(stim.getAngle(), Pi);
    EXPECT_EQ(stim.m_hitFactor, 1.f);
    EXPECT_EQ(stim.m_radial, 0);
    // Without a player nothing is sent.
    h->setPlayer(nullptr, Vec2d());
    h->changeState(Hand::Hand_Attack);
    EXPECT_EQ(m_player.punches, 1);
}

// Both rules give a direction below the axis a negative angle, so (0, -1) is -pi/2 in either. They
// part on the axis itself: (-1, 0) is -pi as an orientation and pi as a strike. It is the same
// direction, but swapping the functions would flip the sign of the stored angle.
TEST(AbyssalHandAngles, TheOrientationAndTheStrikeNegateDifferently) {
    EXPECT_FLOAT_EQ(Hand::orientationAngle(Vec2d(-1.f, 0.f)), -Pi);
    EXPECT_FLOAT_EQ(Hand::strikeAngle(Vec2d(-1.f, 0.f)), Pi);
    EXPECT_FLOAT_EQ(Hand::orientationAngle(Vec2d(0.f, 1.f)), Pi * 0.5f);
    EXPECT_FLOAT_EQ(Hand::orientationAngle(Vec2d(0.f, -1.f)), -Pi * 0.5f);
    EXPECT_FLOAT_EQ(Hand::strikeAngle(Vec2d(0.f, -1.f)), -Pi * 0.5f);
    EXPECT_EQ(Hand::orientationAngle(Vec2d(1.5f, 0.f)), 0.f) << "x at or above 1";
}

TEST(AbyssalHandAngles, TheTurnTakesTheShortestWayCappedByTheStep) {
    // From 3 to -3 the plain difference is -6, while the way across pi is 2 pi - 6, about 0.283. A
    // step of 0.1 therefore leads up to 3.1. A step of 1 covers the whole way and ends at about
    // 3.283, which is the same direction as -3: the result is not wrapped back into the range from
    // -pi to pi.
    const struct Row {
        f32 from, to, step, expected;
    } rows[] = {
        {0.f, 1.f, 2.f, 1.f},                     // reached
        {0.f, 1.f, 0.25f, 0.25f},                 // capped
        {0.f, -1.f, 0.25f, -0.25f},               // the other way
        {3.f, -3.f, 0.1f, 3.1f},                  // across pi, not back through 0
        {-3.f, 3.f, 0.1f, -3.1f},                 // across -pi
        {3.f, -3.f, 1.f, 3.f + (2.f * Pi - 6.f)}, // reached across pi
        {0.5f, 0.5f, 1.f, 0.5f},                  // nothing to turn
    };
    for (const Row& r : rows)
        EXPECT_NEAR(Hand::turnTowards(r.from, r.to, r.step), r.expected, 1e-5f) << r.from << " to " << r.to;
}

TEST_F(AbyssalHandTest, TheHandTurnsTowardsThePlayerAndBackToRestWhileFleeing) {
    m_tpl.m_turnSpeed = Angle(Pi * 0.5f); // a quarter turn a second
    Hand* h = makeHand();                 // pointing up
    h->setPlayer(&m_player, Vec2d(3.f, 0.f));
    // The orientation is measured from the x axis, so up is pi/2 and the player is at 0. Half a
    // second at pi/2 a second turns by pi/4 and leaves pi/4. The actor's own angle is 0 when
    // pointing up, so it is the orientation less pi/2, here -pi/4.
    h->updateOrientation(0.5f); // an eighth of a turn towards the right
    EXPECT_NEAR(Hand::orientationAngle(h->getDir()), Pi * 0.25f, 1e-5f);
    EXPECT_NEAR(m_hand->getAngle(), -Pi * 0.25f, 1e-5f);
    // The player stays set, yet a fleeing hand aims at its rest direction. The same pi/4 step then
    // brings it back up to pi/2.
    h->changeState(Hand::Hand_Flee);
    h->updateOrientation(0.5f);
    EXPECT_EQ(h->getTargetDir(), h->getRestDir());
    EXPECT_NEAR(Hand::orientationAngle(h->getDir()), Pi * 0.5f, 1e-5f);
}

TEST_F(AbyssalHandTest, TheSpeedEasesTowardsItsTarget) {
    m_tpl.m_speedChangeRate = 2.f;
    Hand* h = makeHand();
    h->setSpeed(0.f, 5.f);
    // The rate is a fixed change per second, not a share of the gap: 2 a second for 0.5 seconds
    // adds 1. Over 10 seconds it would add 20, so the speed is held at its target of 5.
    h->updateSpeed(0.5f);
    EXPECT_FLOAT_EQ(h->getSpeed(), 1.f);
    h->updateSpeed(10.f);
    EXPECT_FLOAT_EQ(h->getSpeed(), 5.f) << "no overshoot";
    // Slowing down uses the same rate: one second takes 2 off and leaves 3.
    h->setSpeed(5.f, 0.f);
    h->updateSpeed(1.f);
    EXPECT_FLOAT_EQ(h->getSpeed(), 3.f);
    // Entering a state sets its target speed.
    h->changeState(Hand::Hand_Flee);
    EXPECT_EQ(h->getTargetSpeed(), m_tpl.m_fleeSpeed);
    h->changeState(Hand::Hand_Idle);
    EXPECT_EQ(h->getTargetSpeed(), 0.f);
}

// The arm from the hand (pointing up at (0, E)) to the root: its handles
// grow with the extension between the tangent distances 1 and 3.
TEST_F(AbyssalHandTest, TheArmsControlPointsFollowTheExtension) {
    // The share is (extension - 1) / (3 - 1), held between 0 and 1. An extension of 2 gives 0.5,
    // while 0.5 falls below the range and 5 above it.
    const struct Row { f32 extension, share; } rows[] = {{0.5f, 0.f}, {1.f, 0.f}, {2.f, 0.5f}, {3.f, 1.f}, {5.f, 1.f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.extension);
        TearDown();
        Hand* h = makeHand();
        h->placeHand(Vec2d(0.f, r.extension));
        h->updateCurve();
        // Point 0 is the hand and point 1 the root, so the curve runs from the hand back to the
        // base.
        const BezierCurve::Point& hand = h->getArmCurve().m_points[0];
        const BezierCurve::Point& root = h->getArmCurve().m_points[1];
        const f32 th = r.share * m_tpl.m_handTangentLength, tb = r.share * m_tpl.m_baseTangentLength;
        EXPECT_EQ(hand.m_pos, Vec3d(0.f, r.extension, 0.f));
        // Tangents are stored as points in the world, not as offsets from their control point. The
        // hand's outgoing handle lies below it, towards the root, and the root's incoming handle
        // lies above it, towards the hand. With a share of 0 they fall on the control points
        // themselves.
        EXPECT_NEAR(hand.m_tangentIn.y, r.extension + th, 1e-5f);
        EXPECT_NEAR(hand.m_tangentOut.y, r.extension - th, 1e-5f);
        EXPECT_EQ(root.m_pos, Vec3d(0.f, 0.f, 0.f));
        EXPECT_NEAR(root.m_tangentIn.y, tb, 1e-5f);
        EXPECT_NEAR(root.m_tangentOut.y, -tb, 1e-5f);
    }
    // Equal distances: 0 at or below them, 1 beyond.
    EXPECT_EQ(Hand::tangentShare(2.f, 2.f, 2.f), 0.f);
    EXPECT_EQ(Hand::tangentShare(1.f, 2.f, 2.f), 0.f);
    EXPECT_EQ(Hand::tangentShare(2.5f, 2.f, 2.f), 1.f);
}

TEST_F(AbyssalHandTest, AtItsRootTheHandProbesAQuarterOrAllOfItsReach) {
    Hand* h = makeHand(); // reach 1.5 upwards
    // The light covers heights 1.0 to 1.4. A quarter of the reach ends at 0.375 and misses it,
    // while the full 1.5 runs through it. The argument picks the probe: 0 for the quarter, 1 for
    // the whole.
    light(Vec2d(0.f, 1.2f), 0.2f);
    EXPECT_FALSE(h->collideWithLight(0));
    EXPECT_TRUE(h->collideWithLight(1));
}

TEST(AbyssalHandRecord, TheTemplateRecordComesBackAndTruncationFails) {
    Bor_AbyssalHandAIComponent_Template tpl;
    tpl.m_forwardSpeed = 6.f;
    tpl.m_fleeSpeed = 12.f;
    tpl.m_armStyle.m_startWidth = 0.3f;
    const Vec2d zone[3] = {Vec2d(0.f, 0.f), Vec2d(2.f, 0.f), Vec2d(0.f, 2.f)};
    tpl.m_detectionShape.setPoints(zone, 3);
    tpl.m_reachLength = 2.5f;
    tpl.m_turnSpeed = Angle(1.f);
    tpl.m_handBone = StringID(0x11223344u);
    tpl.m_tangentMinDistance = 0.5f;
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    Bor_AbyssalHandAIComponent_Template read;
    const testsupport::ReadResult r = testsupport::readRecord(read, bytes);
    ASSERT_FALSE(r.failed);
    // Nothing may be left over: a reader that skipped a trailing field could still return the
    // values checked below.
    EXPECT_EQ(r.left, 0u);
    // Exact comparison is right for these floats, since they are stored and read back without any
    // arithmetic.
    EXPECT_EQ(read.m_forwardSpeed, 6.f);
    EXPECT_EQ(read.m_fleeSpeed, 12.f);
    EXPECT_EQ(read.m_armStyle.m_startWidth, 0.3f);
    ASSERT_EQ(read.m_detectionShape.getVertexCount(), 3u);
    EXPECT_EQ(read.m_detectionShape.getVertex()[1], Vec2d(2.f, 0.f));
    EXPECT_EQ(read.m_reachLength, 2.5f);
    EXPECT_EQ(read.m_turnSpeed.ToRadians(), 1.f);
    EXPECT_EQ(read.m_handBone, StringID(0x11223344u));
    EXPECT_EQ(read.m_tangentMinDistance, 0.5f);
    // Writing the copy again also covers the fields that are not compared one by one: a stored
    // field that came back changed would alter the bytes.
    EXPECT_EQ(testsupport::writeRecord(read), bytes);
    // The cuts start with an empty record and stay shorter than the full one. Steps of 3 against
    // four-byte values make them fall inside fields as well as between them. Each cut reads into a
    // fresh template, so nothing is carried over from the one before.
    for (size_t cut = 0; cut < bytes.size(); cut += 3) {
        Bor_AbyssalHandAIComponent_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, bytes.data(), cut).failed) << cut;
    }
    // The template has to name the class of the component it belongs to, so the two identifiers
    // must stay equal if either class is renamed.
    EXPECT_EQ(Bor_AbyssalHandAIComponent_Template().getComponentClassCRC(),
              Bor_AbyssalHandAIComponent::GetClassCRCStatic());
}

} // namespace
} // namespace abyssalhandtest
