// The AI utilities about how actors look and where things are around them:
// look directions and flips, offsets and mirrored boxes, feet, mirrored
// vectors, sorting along a direction and event matching.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/FriezeEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "tests/gameplay/ai/AIUtilsTestSupport.h"

namespace aiutilstest {

// The unflipped result is (cos angle, sin angle), and a flip negates both components, not just x:
// pi/4 with flip 5 gives (-0.707, -0.707), where a mirror in x alone would give (-0.707, 0.707).
TEST(AIUtilsLooksTest, LookDirectionTurnsRightByTheAngleAndFlipsWhole) {
    struct Case {
        f32 angle;
        int flipped;
        Vec2d want;
    } cases[] = {
        {0.f, 0, Vec2d(1, 0)},
        {0.f, 1, Vec2d(-1, 0)},
        {MTH_PI / 2, 0, Vec2d(0, 1)},
        {MTH_PI / 2, 1, Vec2d(0, -1)},
        {-MTH_PI / 4, 0, Vec2d(std::sqrt(0.5f), -std::sqrt(0.5f))},
        {MTH_PI / 4, 5, Vec2d(-std::sqrt(0.5f), -std::sqrt(0.5f))}, // any non-zero flip
    };
    for (const Case& c : cases) {
        const Vec2d d = AIUtils::getLookDir(c.angle, c.flipped);
        EXPECT_NEAR(d.x, c.want.x, 1e-5f) << c.angle << " " << c.flipped;
        EXPECT_NEAR(d.y, c.want.y, 1e-5f) << c.angle << " " << c.flipped;
    }
}

// The inverse of getLookDir. The angle stays between -pi/2 and pi/2: a direction pointing left is
// negated first and the flip set. So (-h, h) becomes (h, -h), which is -pi/4 with flip 1. Straight
// up and straight down need no flip, so they come back unflipped.
TEST(AIUtilsLooksTest, AngleAndFlipOfADirection) {
    const f32 h = std::sqrt(0.5f);
    struct Case {
        Vec2d dir;
        f32 angle;
        int flipped;
    } cases[] = {
        {Vec2d(1, 0), 0.f, 0},        {Vec2d(0, 1), MTH_PI / 2, 0},   {Vec2d(0, -1), -MTH_PI / 2, 0},
        {Vec2d(-1, 0), 0.f, 1},       {Vec2d(-h, h), -MTH_PI / 4, 1}, {Vec2d(-h, -h), MTH_PI / 4, 1},
        {Vec2d(h, h), MTH_PI / 4, 0},
    };
    for (const Case& c : cases) {
        // Both outputs start at 9, which no case expects, so an output left unwritten fails the
        // comparison.
        f32 angle = 9.f;
        int flipped = 9;
        AIUtils::getAngleAndFlipped(c.dir, angle, flipped);
        EXPECT_NEAR(angle, c.angle, 1e-5f) << c.dir.x << "," << c.dir.y;
        EXPECT_EQ(flipped, c.flipped) << c.dir.x << "," << c.dir.y;
        // Back to the direction through the look.
        const Vec2d back = AIUtils::getLookDir(angle, flipped);
        EXPECT_NEAR(back.x, c.dir.x, 1e-5f);
        EXPECT_NEAR(back.y, c.dir.y, 1e-5f);
    }
}

class AIUtilsPlacesTest : public PolylineFixture {
protected:
    Actor* actor(const Vec2d& at, f32 angle = 0.f) {
        Actor* a = new Actor();
        a->set2DPos(at);
        a->setAngle(angle);
        m_actors.emplace_back(a);
        return a;
    }
    // Owns the actors made by actor(). As a member of the derived fixture it is destroyed before
    // the members of PolylineFixture.
    std::vector<std::unique_ptr<Actor>> m_actors;
};

TEST_F(AIUtilsPlacesTest, OffsetsAndBoxesFlippedAndNot) {
    // The offset (1, 2) is turned by the actor's angle, negated whole on a flip, then added to the
    // position (3, 4). At pi/2 it turns into (-2, 1): unflipped that ends at (1, 5), flipped at
    // (5, 3).
    struct Case {
        f32 angle;
        int flipped;
        Vec2d want;
    } cases[] = {
        {0.f, 0, Vec2d(4, 6)},
        {0.f, 1, Vec2d(2, 2)},
        {MTH_PI / 2, 0, Vec2d(1, 5)},
        {MTH_PI / 2, 1, Vec2d(5, 3)},
    };
    for (const Case& c : cases)
        expectNear(AIUtils::getOffsetPosition(actor(Vec2d(3, 4), c.angle), c.flipped, Vec2d(1, 2)), c.want, "offset");

    // A flipped box is mirrored in x alone, unlike a flipped offset. The x range 1..3 becomes
    // -3..-1 and lands on 7..9 around x = 10, while y stays -1..2. The old maximum gives the new
    // minimum, so the two must change places to keep the box ordered.
    const AABB box(Vec2d(1, -1), Vec2d(3, 2));
    const AABB straight = AIUtils::getAbsoluteAABB(box, Vec2d(10, 0), 0);
    const AABB mirrored = AIUtils::getAbsoluteAABB(box, Vec2d(10, 0), 1);
    expectNear(straight.m_min, Vec2d(11, -1), "min");
    expectNear(straight.m_max, Vec2d(13, 2), "max");
    expectNear(mirrored.m_min, Vec2d(7, -1), "mirrored min");
    expectNear(mirrored.m_max, Vec2d(9, 2), "mirrored max");
}

TEST_F(AIUtilsPlacesTest, MirroredVectorsKeepTheirLengthWithinTheAngle) {
    const f32 r8 = 2.f * std::sqrt(2.f);
    // With (1, 0) as the direction, the part along it is reversed and the part along its normal
    // (0, 1) is kept. The limit is the angle between the result and that normal: (-2, 2) stands
    // pi/4 from it, so a limit of pi/8 turns it closer to the normal and keeps its length of 2 *
    // sqrt(2).
    struct Case {
        Vec2d v;
        f32 maxAngle;
        Vec2d want;
        const char* what;
    } cases[] = {
        {Vec2d(2, 2), MTH_PI / 2, Vec2d(-2, 2), "reflected about the normal"},
        {Vec2d(-3, 1), MTH_PI / 2, Vec2d(3, 1), "from the other side"},
        {Vec2d(2, 2), MTH_PI / 8, Vec2d(-std::sin(MTH_PI / 8), std::cos(MTH_PI / 8)) * r8, "clamped to pi/8"},
        {Vec2d(0, 0), MTH_PI / 2, Vec2d(0, 0), "no vector"},
    };
    for (const Case& c : cases)
        expectNear(AIUtils::mirrorVector(Vec2d(1, 0), c.v, c.maxAngle), c.want, c.what, 1e-4f);
    // Feet under an actor of radius 0 are its position.
    Actor* a = actor(Vec2d(3, 4), 1.f);
    expectNear(AIUtils::getFeetPos(a), Vec2d(3, 4), "feet");
}

// Actors are ordered by ascending projection of their position on the direction. Along (1, 0) the
// values are b 1, c 2, a 3; along (0, -1) they are b -5, a 0, c 5. The comparator answers with the
// sign of the difference, and 0 for equal projections.
TEST_F(AIUtilsPlacesTest, SortingAlongADirection) {
    Actor* a = actor(Vec2d(3, 0));
    Actor* b = actor(Vec2d(1, 5));
    Actor* c = actor(Vec2d(2, -5));
    AIUtils::ActorList list;
    for (Actor* x : {a, b, c})
        list.push_back(x);
    AIUtils::sortOnDirection(Vec2d(1, 0), list);
    EXPECT_EQ(std::vector<Actor*>(list.begin(), list.end()), (std::vector<Actor*>{b, c, a}));
    AIUtils::sortOnDirection(Vec2d(0, -1), list);
    EXPECT_EQ(std::vector<Actor*>(list.begin(), list.end()), (std::vector<Actor*>{b, a, c}));
    const AIUtils::CompareOnDirection cmp(Vec2d(1, 0));
    EXPECT_EQ(cmp(a, b), 1);
    EXPECT_EQ(cmp(b, a), -1);
    EXPECT_EQ(cmp(a, a), 0);
}

// Two events match when both exist, share a class and agree on the field compared for that class:
// the id of a generic event, the activation of a trigger, the stuck flag of a stick event. A null
// on either side is no match, and a generic event never equals a trigger, whichever comes first.
TEST(AIUtilsEventsTest, MatchingEvents) {
    EventGeneric g1, g2, g3;
    g1.m_id = StringID("open");
    g2.m_id = StringID("open");
    g3.m_id = StringID("shut");
    EventTrigger on, on2, off;
    on.m_activated = 1;
    on2.m_activated = 1;
    off.m_activated = 0;
    EventStickOnPolyline stuck, stuck2, loose;
    stuck.setStuck(1);
    stuck2.setStuck(1);
    EventDisableCollision d1, d2;
    d2.setDisable(0);
    struct Case {
        const Event* a;
        const Event* b;
        i32 want;
    } cases[] =
        {
            {nullptr, &g1, 0},    {&g1, nullptr, 0},   {&g1, &g2, 1},  {&g1, &g3, 0},
            {&g1, &on, 0},        {&on, &g1, 0},       {&on, &on2, 1}, {&on, &off, 0},
            {&stuck, &stuck2, 1}, {&stuck, &loose, 0}, {&d1, &d2, 1}, // no field compared for other classes
        };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
        EXPECT_EQ(AIUtils::matchEvent(cases[i].a, cases[i].b), cases[i].want) << "case " << i;
}

} // namespace aiutilstest
