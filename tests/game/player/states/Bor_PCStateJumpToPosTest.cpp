// The scripted flight to a target on the real mover and physics world: the
// target's point for each kind of target, the two speed steps, the landing
// test, a lost target, the bounces and air punches taken on the way, and the
// whole flight up to a perch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/events/Bor_PlayerEvents.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

// The step given to checkStateChange. The speed tests use their own 0.01 s, which keeps their
// expected numbers round.
constexpr f32 JumpToPosDt = 1.f / 60.f;

// A hero whose air punch a test decides.
class FlightHero final : public Hero {
public:
    // Counts refused tries as well, so a test can tell a punch that was asked for and denied from
    // one that was never asked for. On success it changes the state itself, as the flight then
    // reports a change without choosing the next state.
    bool setAirPunch() override {
        ++punchTries;
        if (!punch)
            return false;
        changeState(&m_stateHitRelease);
        return true;
    }
    bool punch = false;
    int punchTries = 0;
};

class HeroJumpToPosTest : public HeroGroundFixture {
protected:
    // No ground is handed over, so the hero starts in the air and in falling, whatever lines the
    // scene holds.
    FlightHero& flying(const Vec2d& pos) {
        FlightHero& h = heroOf<FlightHero>(pos);
        h.changeState(&h.m_stateFalling);
        return h;
    }
    StateJumpToPos& state() { return m_hero->m_stateJumpToPos; }
    // Read from the current mover, so it can be used only once a hero has been built.
    f32 radius() const { return m_mover->getRadius(); }
    // A polyline of the scene, outside the physics world.
    PolyLine* polyline(const std::vector<Vec2d>& points) {
        PolyLine* p = new PolyLine();
        for (const Vec2d& v : points)
            p->addPoint(v);
        // The edges are derived from the points, so this has to follow the last addPoint.
        p->forceRecomputeData();
        p->onAddedToScene(&m_scene);
        m_lines.push_back(p);
        return p;
    }
};

// The lift is 0.9 radii against the gravity direction: straight up under normal gravity, to the
// left under a gravity of (1, 0), and nothing without gravity. A lost target is reported as the
// zero vector and gets no lift.
TEST_F(HeroJumpToPosTest, TheTargetPointOfEachKindIsLiftedAgainstGravity) {
    enum Kind { Pos, Obj, ObjGone, Edge, Poly };
    struct Row {
        const char* name;
        Kind kind;
        std::vector<Vec2d> points; // the polyline, if any
        Vec2d value;               // the position, or the object's
        u32 edge;
        // A fraction of the edge's length, not a distance: 0.25 on an edge four units long is one
        // unit from its start.
        f32 dist;
        Vec2d gravity;
        Vec2d hero;
        Vec2d expected; // before the lift; zero: lost
    };
    // With this index the whole polyline is the target, and the point is searched by the hero's x.
    const u32 none = StateJumpToPos::NoEdge;
    const Vec2d down(0.f, -1.f);
    // The edge row starts at (4, 2) and goes a quarter of the way to (4, 6), giving (4, 3). For
    // the row with two edges, the hero's x of 3 lies three quarters along the one from (0, 3) to
    // (4, 5), so y is 3 + 0.75 * 2 = 4.5. A vertical edge has no width to interpolate over and
    // falls back to its start. If no edge spans the hero's x, the centre is used, here x = 12.
    const Row rows[] = {
        {"a position", Pos, {}, Vec2d(3.f, 4.f), none, 0.f, down, Vec2d(0.f, 5.f), Vec2d(3.f, 4.f)},
        {"a position under a sideways gravity",
         Pos,
         {},
         Vec2d(3.f, 4.f),
         none,
         0.f,
         Vec2d(1.f, 0.f),
         Vec2d(0.f, 5.f),
         Vec2d(3.f, 4.f)},
        {"no gravity: no lift", Pos, {}, Vec2d(3.f, 4.f), none, 0.f, Vec2d(0.f, 0.f), Vec2d(0.f, 5.f), Vec2d(3.f, 4.f)},
        {"an object", Obj, {}, Vec2d(2.f, 5.f), none, 0.f, down, Vec2d(0.f, 5.f), Vec2d(2.f, 5.f)},
        {"an object gone", ObjGone, {}, Vec2d(2.f, 5.f), none, 0.f, down, Vec2d(0.f, 5.f), Vec2d(0.f, 0.f)},
        {"a point of an edge",
         Edge,
         {Vec2d(0.f, 2.f), Vec2d(4.f, 2.f), Vec2d(4.f, 6.f)},
         Vec2d(),
         1,
         0.25f,
         down,
         Vec2d(0.f, 5.f),
         Vec2d(4.f, 3.f)},
        {"an edge the polyline has not",
         Edge,
         {Vec2d(0.f, 2.f), Vec2d(4.f, 2.f)},
         Vec2d(),
         3,
         0.25f,
         down,
         Vec2d(0.f, 5.f),
         Vec2d(0.f, 0.f)},
        {"a flat polyline under the hero",
         Poly,
         {Vec2d(-5.f, 3.f), Vec2d(5.f, 3.f)},
         Vec2d(),
         none,
         0.f,
         down,
         Vec2d(1.f, 6.f),
         Vec2d(1.f, 3.f)},
        {"a sloped edge: on its line at the hero's x",
         Poly,
         {Vec2d(0.f, 0.f), Vec2d(4.f, 2.f)},
         Vec2d(),
         none,
         0.f,
         down,
         Vec2d(2.f, 5.f),
         Vec2d(2.f, 1.f)},
        {"the second edge spans the hero",
         Poly,
         {Vec2d(-4.f, 3.f), Vec2d(0.f, 3.f), Vec2d(4.f, 5.f)},
         Vec2d(),
         none,
         0.f,
         down,
         Vec2d(3.f, 5.f),
         Vec2d(3.f, 4.5f)},
        {"a repeated point is skipped",
         Poly,
         {Vec2d(0.f, 3.f), Vec2d(0.f, 3.f), Vec2d(4.f, 3.f)},
         Vec2d(),
         none,
         0.f,
         down,
         Vec2d(1.f, 6.f),
         Vec2d(1.f, 3.f)},
        {"a vertical edge gives its start",
         Poly,
         {Vec2d(2.f, 0.f), Vec2d(2.f, 4.f)},
         Vec2d(),
         none,
         0.f,
         down,
         Vec2d(0.f, 2.f),
         Vec2d(2.f, 0.f)},
        {"no edge spans the hero: the centre's projection",
         Poly,
         {Vec2d(10.f, 3.f), Vec2d(14.f, 3.f)},
         Vec2d(),
         none,
         0.f,
         down,
         Vec2d(0.f, 5.f),
         Vec2d(12.f, 3.f)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FlightHero& h = flying(row.hero);
        // Written after the hero is built, since the lift is taken from this direction at the
        // moment the target is asked for.
        h.m_currentGravityDir = row.gravity;
        PolyLine* poly = row.points.empty() ? nullptr : polyline(row.points);
        switch (row.kind) {
        case Pos:
            state().setTargetPos(row.value);
            break;
        case Obj:
        case ObjGone: {
            Actor* object = new Actor();
            object->setPos(Vec3d(row.value.x, row.value.y, 0.f));
            state().setTargetObj(object->getRef());
            // The state holds a reference and looks the object up when asked, so deleting it after
            // the setter is what makes the target lost.
            if (row.kind == ObjGone)
                delete object;
            else
                m_owners.push_back(object);
            break;
        }
        case Edge:
        case Poly:
            state().setTargetPoly(poly->getRef(), row.edge, row.dist);
            break;
        }
        const Vec2d got = state().getTargetPos();
        // A repeated point makes an edge of length zero, and dividing by that length would give a
        // value that is not finite.
        ASSERT_TRUE(std::isfinite(got.x) && std::isfinite(got.y));
        const bool lost = row.expected == Vec2d(0.f, 0.f);
        const Vec2d want = lost ? row.expected : row.expected - row.gravity * (0.9f * radius());
        EXPECT_NEAR(got.x, want.x, 1e-5f);
        EXPECT_NEAR(got.y, want.y, 1e-5f);
        // Each row needs an empty scene and a new hero, as the radius and the target belong to
        // them.
        clearAll();
    }
}

// The target kinds share one set of fields, so a setter must also reset those it does not use.
// Otherwise an old edge index or position could leak into the next flight.
TEST_F(HeroJumpToPosTest, EachSetterReplacesTheWholeTarget) {
    flying(Vec2d(0.f, 5.f));
    PolyLine* poly = line({Vec2d(0.f, 2.f), Vec2d(4.f, 2.f)});
    // Edge 0 and 0.5 both differ from the reset values, so the expectations after the next setter
    // show a real change.
    state().setTargetPoly(poly->getRef(), 0, 0.5f);
    state().setTargetPos(Vec2d(1.f, 1.f));
    EXPECT_FALSE(state().getTargetPoly().isValid());
    EXPECT_EQ(state().getEdgeIndex(), StateJumpToPos::NoEdge);
    EXPECT_EQ(state().getPosOnEdge(), 0.f);
    // Any valid reference will do, as the target is only stored here and never looked up.
    state().setTargetObj(poly->getRef());
    EXPECT_EQ(state().m_targetPos, Vec2d(0.f, 0.f));
    state().setTargetPoly(poly->getRef(), 0, 0.5f);
    EXPECT_FALSE(state().getTargetObj().isValid());
    EXPECT_EQ(state().getTargetKind(), u32(StateJumpToPos::Target_Poly));
}

// In a step of 0.01 s the speed gains 0.3 towards the target or loses 1 by braking. The cap is 5
// far away and 1 close by.
TEST_F(HeroJumpToPosTest, TheHorizontalSpeedSteersTowardsTheTargetAndBrakesAway) {
    struct Row {
        const char* name;
        f32 target; // from x = 0
        f32 v, expected;
    };
    constexpr f32 dt = 0.01f;
    // Speeding up stops at the cap: 4.9 + 0.3 would be 5.2 and becomes 5. Braking towards the
    // target stops there too: 5.5 - 1 would be 4.5 and also becomes 5, and 1.04 becomes 1. Braking
    // while moving away has no such stop, so 0.5 - 1 passes through zero to -0.5 and the hero
    // turns round. The leftward rows mirror this with the signs changed.
    const Row rows[] = {
        {"from rest, far", 10.f, 0.f, 0.3f},
        {"from rest, near", 0.03f, 0.f, 0.3f},
        {"near, at the near speed", 0.03f, 0.95f, 1.f},
        {"near, just above the near speed", 0.03f, 1.04f, 1.f},
        {"near, well above it: brakes", 0.03f, 3.f, 2.f},
        {"far, at the cap", 10.f, 4.9f, 5.f},
        {"far, above the cap: brakes", 10.f, 8.f, 7.f},
        {"far, just above the cap", 10.f, 5.5f, 5.f},
        {"moving away: brakes", -10.f, 4.f, 3.f},
        {"moving away, slowly: reverses", -10.f, 0.5f, -0.5f},
        {"on the target, moving: brakes", 0.f, 2.f, 1.f},
        {"on the target, at rest", 0.f, 0.f, -1.f},
        {"leftward from the left, far", -10.f, -2.f, -2.3f},
        {"leftward, near", -0.03f, -0.5f, -0.8f},
        {"leftward, near, just above the near speed", -0.03f, -1.04f, -1.f},
        {"leftward, above the cap: brakes", -10.f, -8.f, -7.f},
        {"leftward, just above the cap", -10.f, -5.5f, -5.f},
        {"leftward moving away: brakes", 10.f, -4.f, -3.f},
    };
    FlightHero& h = flying(Vec2d(0.f, 5.f));
    (void)h;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Written directly, which leaves out the search for the target and its lift, so the
        // distance is exactly the row's number.
        state().m_currentTarget = Vec2d(row.target, 5.f);
        m_mover->setSpeed(Vec2d(row.v, 0.25f));
        f32 x = 0.f;
        state().updateX(dt, x);
        EXPECT_NEAR(m_mover->getSpeed().x, row.expected, 1e-5f);
        EXPECT_EQ(m_mover->getSpeed().y, 0.25f) << "the vertical speed is kept";
        // The way covered uses the speed after the change: from rest that is 0.3 * 0.01 = 0.003,
        // not zero.
        EXPECT_NEAR(x, row.expected * dt, 1e-6f);
    }
}

// Three cases by height: a target above pulls the hero up to a cap of 10, a level one brakes, and
// for one below gravity does the work. The sideways speed is left to updateX.
TEST_F(HeroJumpToPosTest, TheVerticalSpeedRisesToTheTargetAndFallsUnderGravity) {
    struct Row {
        const char* name;
        f32 target; // from y = 0
        f32 w, expected;
    };
    constexpr f32 dt = 0.01f;
    // A step of 0.01 s adds 0.4 when rising and 1.5 when braking. So 9.9 + 0.4 is capped to 10,
    // and 12 - 1.5 = 10.5 may stay above the cap for another step. A target 0.02 below still
    // counts as level, where a fall of -1 becomes 0.5.
    const Row rows[] = {
        {"above, falling: brakes the fall", 5.f, -3.f, -1.5f},
        {"above, rising", 5.f, 2.f, 2.4f},
        {"above, at the cap", 5.f, 9.9f, 10.f},
        {"above, over the cap: brakes", 5.f, 12.f, 10.5f},
        {"level, rising: brakes", -0.02f, 2.f, 0.5f},
        {"level, falling: brakes", -0.02f, -1.f, 0.5f},
        {"below: gravity", -5.f, 0.f, -0.3f},
        {"below, rising: gravity", -5.f, 1.f, 0.7f},
    };
    FlightHero& h = flying(Vec2d(0.f, 0.f));
    // At -30 gravity takes 0.3 per step, which gives the -0.3 and 0.7 of the last two rows.
    h.m_currentGravity = Vec2d(0.f, -30.f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        state().m_currentTarget = Vec2d(0.f, row.target);
        m_mover->setSpeed(Vec2d(0.75f, row.w));
        f32 y = 0.f;
        state().updateY(dt, 0.f, y);
        EXPECT_NEAR(m_mover->getSpeed().y, row.expected, 1e-5f);
        EXPECT_EQ(m_mover->getSpeed().x, 0.75f) << "the horizontal speed is kept";
        EXPECT_NEAR(y, row.expected * dt, 1e-6f);
    }
}

// Three conditions must hold together: within one radius of the lifted target, not below the
// landing point, and an edge in reach. Each refusing row breaks at least one of them.
TEST_F(HeroJumpToPosTest, ItLandsOnlyCloseToTheTargetNotBelowItsLandingPointAndOnAnEdge) {
    struct Row {
        const char* name;
        f32 targetY; // the fixed target's y (the perch is at 3)
        // The lifted target is at 0.9 on this scale, which gives the distances: 0.5 is 0.4 radii
        // away and lands, 2 is 1.1 away and too far. 1.8 is only 0.9 away but finds no edge, and
        // 0.05 is 0.85 away and is refused for being too low.
        f32 heroY;   // in radii above the perch
        f32 heroX;
        bool lands;
    };
    const Row rows[] = {
        {"on the lifted target", 3.f, 0.9f, 0.f, true},
        {"below the target, above the landing point", 3.f, 0.5f, 0.f, true},
        {"within one radius above the target, out of the edge's reach", 3.f, 1.8f, 0.f, false},
        {"farther than one radius", 3.f, 2.f, 0.f, false},
        {"aside, farther than one radius", 3.f, 0.9f, 1.2f, false},
        {"below the landing point", 3.f, 0.05f, 0.f, false},
        {"a target in the air: no edge there", 9.f, 6.f / 0.5f, 0.f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        line({Vec2d(-5.f, 3.f), Vec2d(5.f, 3.f)});
        FlightHero& h = flying(Vec2d(0.f, 0.f));
        const f32 r = radius();
        // For the target in the air the hero is put exactly on the lifted point, so distance and
        // height are met and only the missing edge can refuse the landing.
        const f32 y = row.targetY == 3.f ? 3.f + row.heroY * r : 9.f + 0.9f * r;
        // The hero is built at the origin first because the row's position needs its radius.
        m_moverActor->setPos(Vec3d(row.heroX * r, y, 0.f));
        state().setTargetPos(Vec2d(0.f, row.targetY));
        h.changeState(&h.m_stateJumpToPos);
        // The flight moves the hero itself, so the mover is off for as long as the state lasts,
        // and leaving the state has to switch it on again.
        ASSERT_TRUE(m_mover->isDisabled());
        EXPECT_EQ(state().checkStateChange(JumpToPosDt), row.lands);
        EXPECT_EQ(h.getCurrentState() == &h.m_stateIdle, row.lands);
        if (row.lands) {
            EXPECT_FALSE(m_mover->isDisabled()) << "the mover is back";
            // A flight uses its target up. Whoever starts another one has to set a target again
            // before the change of state.
            EXPECT_EQ(state().getTargetKind(), u32(StateJumpToPos::Target_None)) << "the target is reset";
            EXPECT_EQ(state().m_landCount, 1u);
        }
        clearAll();
    }
}

// The target is looked up again at each check, so it can vanish in mid-flight. The hero then goes
// to idle if there is ground in reach and to falling if not.
TEST_F(HeroJumpToPosTest, ALostTargetEndsTheFlightOnTheGroundOrInTheAir) {
    struct Row {
        const char* name;
        f32 heroY;
        bool idle;
    };
    const Row rows[] = {{"on the ground: stands", 0.f, true}, {"in the air: falls", 4.f, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        line({Vec2d(-5.f, 0.f), Vec2d(5.f, 0.f)});
        FlightHero& h = flying(Vec2d(0.f, 0.f));
        // 0.9 radii above the line is close enough to the ground to stand; four units more is well
        // out of reach.
        m_moverActor->setPos(Vec3d(0.f, row.heroY + radius() * 0.9f, 0.f));
        Actor* object = new Actor();
        object->setPos(Vec3d(0.f, 8.f, 0.f));
        state().setTargetObj(object->getRef());
        h.changeState(&h.m_stateJumpToPos);
        // Shows that the flight would have gone on, so the change after the deletion is due to the
        // lost target alone.
        EXPECT_FALSE(state().checkStateChange(JumpToPosDt)) << "the target is far";
        delete object;
        EXPECT_TRUE(state().checkStateChange(JumpToPosDt));
        EXPECT_EQ(h.getCurrentState(),
                  row.idle ? static_cast<PlayerControllerState*>(&h.m_stateIdle) : &h.m_stateFalling);
        EXPECT_FALSE(m_mover->isDisabled());
        clearAll();
    }
}

TEST_F(HeroJumpToPosTest, BouncesAndAirPunchesAreTakenOnTheWay) {
    FlightHero& h = flying(Vec2d(0.f, 5.f));
    // Five units above the hero, too far for a landing to end the flight before the punches are
    // tried.
    state().setTargetPos(Vec2d(0.f, 10.f));
    h.changeState(&h.m_stateJumpToPos);
    // A punch asked for but refused, then a punch still delayed: the flight goes on.
    h.m_hitBufferTimer = 0.1f;
    EXPECT_FALSE(state().checkStateChange(JumpToPosDt));
    EXPECT_EQ(h.punchTries, 1);
    h.m_bounceHitDelayTimer = 0.1f;
    EXPECT_FALSE(state().checkStateChange(JumpToPosDt));
    // Still one try: while the delay runs, the hero is not even asked for the punch.
    EXPECT_EQ(h.punchTries, 1);
    h.m_bounceHitDelayTimer = 0.f;
    h.punch = true;
    EXPECT_TRUE(state().checkStateChange(JumpToPosDt));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateHitRelease);
    EXPECT_FALSE(m_mover->isDisabled());
    // A bounce comes first.
    h.m_hitBufferTimer = 0.f;
    // The target has to be given again, because leaving the flight for the punch ended the first
    // one.
    state().setTargetPos(Vec2d(0.f, 10.f));
    h.changeState(&h.m_stateJumpToPos);
    h.m_bounceDir = Vec2d(0.f, 1.f);
    h.m_bounceWaitTimer = 0.f;
    EXPECT_TRUE(state().checkStateChange(JumpToPosDt));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateJump);
}

TEST_F(HeroJumpToPosTest, AJumpToAPolylineThreeUnitsUpCarriesTheHeroOntoIt) {
    line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
    PolyLine* perch = line({Vec2d(1.f, 3.f), Vec2d(5.f, 3.f)});
    FlightHero& h = flying(Vec2d(0.f, 1.f));
    // With no edge given, the aim depends on the hero's x. At x = 0 the perch, which begins at 1,
    // does not span the hero, so the first aim is its centre, (3, 3) before the lift.
    Bor_EventJumpToPos jump(perch->getRef(), StateJumpToPos::NoEdge, 0.f);
    m_moverActor->onEvent(&jump);
    // The change of state is expected only after a frame has run, not straight from the event.
    frame();
    ASSERT_EQ(h.getCurrentState(), &h.m_stateJumpToPos);
    f32 top = 0.f;
    int n = 0;
    // The limit keeps a flight that never lands from looping for ever; the state check after the
    // loop then fails and reports the count.
    for (; n < 600 && h.getCurrentState() == &h.m_stateJumpToPos; ++n) {
        frame();
        top = std::max(top, m_moverActor->get2DPos().y);
    }
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle) << "landed after " << n << " frames";
    // The hero has to come down onto the perch from above its line, not stop against it from
    // below.
    EXPECT_GT(top, 3.f);
    EXPECT_GE(m_moverActor->get2DPos().x, 1.f);
    // Standing, the centre is a whole radius above the line, slightly more than the 0.9 aimed for
    // in flight, and the tolerance leaves room for settling.
    EXPECT_NEAR(m_moverActor->get2DPos().y, 3.f + radius(), 0.1f) << "on the perch";
    const PolyLine* standing = nullptr;
    const PolyLineEdge* edge = m_mover->getStickedEdge();
    // Tested before the polyline is asked for, since a hero without an edge has no ground to
    // compare.
    ASSERT_NE(edge, nullptr);
    standing = m_mover->getStickedPolyline();
    EXPECT_EQ(standing, perch);
    // It stays there.
    frames(30);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle);
    EXPECT_NEAR(m_moverActor->get2DPos().y, 3.f + radius(), 0.1f);
}

} // namespace
