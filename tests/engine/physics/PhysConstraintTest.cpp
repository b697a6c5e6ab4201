/*
 * Checks how physics bodies and phantoms move, change island and obey a constraint that limits
 * length, angle or both. A test initialises its bodies from the fixture's shared circle, binds
 * them to a constraint through the creation record, then calls preUpdate for the spring
 * accelerations or solve for the corrected positions. Bodies keep a start position beside the
 * current one, and postUpdate turns the difference into a speed and lets the two meet again.
 * Expected values are worked out by hand for simple points on the axes.
 */
#include "engine/physics/PhysConstraint.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/id/IdServer.h"
#include "core/math/MathConstants.h"
#include "engine/boot/Singletons.h"
#include "engine/physics/PhysBody.h"
#include "engine/physics/PhysIsland.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/world/DepthRange.h"

namespace {

using namespace ZOK;

// The physics world with its default gravity and no zones; moves counts the
// depth changes (setPos3D below) that left a collidable in another island.
class ConstraintTestWorld : public PhysWorld {
public:
    // Lets a test name the island it expects by depth, for comparison by pointer with the one a
    // collidable reports.
    PhysIsland* islandOf(f32 z) { return getIsland(DepthRange(z)); }

    int m_moves = 0;
};

class PhysConstraintTest : public ::testing::Test {
protected:
    // A template because bodies and phantoms offer the same getIsland and setPos3D; a collidable
    // in no island compares null with null and is not counted.
    template <class Collidable>
    void setPos3D(Collidable& collidable, const Vec3d& pos) {
        const PhysIsland* before = collidable.getIsland();
        collidable.setPos3D(pos);
        if (collidable.getIsland() != before)
            ++m_world.m_moves;
    }

    // The body is given the address of the fixture's circle, which outlives it because bodies are
    // locals of the test. The angle is always written, so the record's default of -1 never reaches
    // these bodies.
    void initBody(PhysBody& body, const Vec2d& pos, bool isStatic, f32 angle = 0.f) {
        PhysBodyInitCommonInfo info;
        info.m_static = isStatic ? 1 : 0;
        info.m_pos = pos;
        info.m_angle = angle;
        body.init(&m_circle, info);
    }

    // Members are built in this order and destroyed in reverse, so the id server exists before the
    // world and goes after it.
    IdServer m_ids;
    ConstraintTestWorld m_world;
    PhysShapeCircle m_circle{0.5f};
};

TEST_F(PhysConstraintTest, CreationRecordsAndIdentity) {
    const PhysBodyInitCommonInfo body;
    EXPECT_EQ(body.m_static, 1);
    EXPECT_EQ(body.m_angle, -1.f);
    EXPECT_EQ(body.m_userValue, -1.f);
    EXPECT_EQ(body.m_group, CollisionGroup_Default);
    const PhysPhantomInitCommonInfo phantom;
    EXPECT_EQ(phantom.m_shape, nullptr);
    EXPECT_EQ(phantom.m_group, CollisionGroup_Default);
    const PhysConstraint c;
    EXPECT_EQ(c.getLength(), 1.f);
    EXPECT_EQ(c.getStiffness(), 1.f);
    EXPECT_EQ(c.getPoolIndex(), 0xFFFFFFFFu);

    PhysBody b;
    // One body answers to several class CRCs, while the phantom below refuses the first of them,
    // so the check tells the two kinds apart.
    EXPECT_TRUE(b.IsClassCRC(0x422CCDC4u));
    EXPECT_TRUE(b.IsClassCRC(0x69317427u));
    EXPECT_TRUE(b.IsClassCRC(0xBFC64EFBu));
    EXPECT_EQ(b.getObjectType(), 8u);
    EXPECT_EQ(b.getPoolIndex(), 0xFFFFFFFFu);
    EXPECT_TRUE(b.getRef().isValid());
    PhysPhantom p;
    EXPECT_TRUE(p.IsClassCRC(0x078B2647u));
    EXPECT_FALSE(p.IsClassCRC(0x422CCDC4u));

    PhysBodyInitCommonInfo info;
    info.m_static = 0;
    info.m_pos = Vec2d(1.f, 2.f);
    info.m_userValue = 1.f;
    info.m_userFlags = 4;
    info.m_group = CollisionGroup_Environment;
    // Set before init on purpose: init must discard both, giving speed zero and multiplier 1
    // below.
    b.setGravityMultiplier(3.f);
    b.setSpeed(Vec2d(5.f, 5.f));
    b.init(&m_circle, info);
    EXPECT_EQ(b.getPos(), Vec2d(1.f, 2.f));
    EXPECT_EQ(b.getStartPos(), Vec2d(1.f, 2.f));
    EXPECT_EQ(b.getSpeed(), Vec2d());
    EXPECT_EQ(b.getGravityMultiplier(), 1.f);
    EXPECT_EQ(b.getUserFlags(), 4u);
    EXPECT_EQ(b.getCollisionGroup(), CollisionGroup_Environment);
    EXPECT_EQ(b.isAABBDirty(), 1);
    // init leaves the box marked dirty; startFrame rebuilds it around the circle, 1 - 0.5 and 2 -
    // 0.5 for the minimum, and clears the mark.
    b.startFrame();
    EXPECT_EQ(b.isAABBDirty(), 0);
    EXPECT_EQ(b.getAABB().m_min, Vec2d(0.5f, 1.5f));
}

TEST_F(PhysConstraintTest, SetPosMeasuresFromTheLastSync) {
    PhysBody body;
    initBody(body, Vec2d(0.f, 0.f), false);
    body.setPos(Vec2d(1.f, 0.f));
    body.setPos(Vec2d(3.f, 4.f)); // twice in one frame
    EXPECT_EQ(body.getStartPos(), Vec2d(0.f, 0.f));
    // The sweep runs from the start position, not from the previous setPos: (3, 4) with length 5,
    // instead of the last step of (2, 4).
    EXPECT_EQ(body.getSweep().m_delta, Vec2d(3.f, 4.f));
    EXPECT_FLOAT_EQ(body.getSweep().m_length, 5.f);
    EXPECT_EQ(body.getSweep().m_moving, 1);
    body.updateAABB();
    // The box covers the whole sweep: both the start (0, 0) and the end (3, 4), grown by the
    // radius 0.5.
    EXPECT_EQ(body.getAABB().m_min, Vec2d(-0.5f, -0.5f));
    EXPECT_EQ(body.getAABB().m_max, Vec2d(3.5f, 4.5f));
    // Half a second for the sweep (3, 4) gives the speed (6, 8); the start position then catches
    // up, so the next frame measures from (3, 4).
    body.postUpdate(0.5f);
    EXPECT_EQ(body.getSpeed(), Vec2d(6.f, 8.f));
    EXPECT_EQ(body.getStartPos(), Vec2d(3.f, 4.f));
    body.setPos(Vec2d(3.f, 4.f)); // back to the start: no move
    EXPECT_EQ(body.getSweep().m_moving, 0);
    // A sweep of no length has a zero direction, not the result of dividing by its length.
    EXPECT_EQ(body.getSweep().m_dir, Vec2d());

    // A static body never changes speed; its positions meet after the frame.
    PhysBody ground;
    initBody(ground, Vec2d(0.f, 0.f), true);
    ground.setPos(Vec2d(2.f, 0.f));
    ground.postUpdate(1.f / 60.f);
    EXPECT_EQ(ground.getSpeed(), Vec2d());
    EXPECT_EQ(ground.getStartPos(), ground.getPos());
}

TEST_F(PhysConstraintTest, GravityOverOneFrame) {
    PhysBody body;
    initBody(body, Vec2d(0.f, 10.f), false);
    const f32 dt = 1.f / 60.f;
    // The expected values hold for this step alone, so the test stops here if the engine's frame
    // time differs.
    ASSERT_EQ(Singletons::m_this.getFrameTime(), 1.f / 60.f);
    body.update(dt);
    EXPECT_NEAR(body.getSpeed().y, -40.f / 60.f, 1e-6f);
    // The speed is changed first and the position then moves with the new speed: a drop of 0.6667
    // / 60, about 0.0111, in the very first frame.
    EXPECT_NEAR(body.getPos().y, 10.f - (40.f / 60.f) / 60.f, 1e-6f);
    body.postUpdate(dt);
    EXPECT_EQ(body.getAcceleration(), Vec2d());
    // postUpdate derives the speed again from the positions. Floats near 10 are about 1e-6 apart
    // and dividing by dt multiplies that by 60, hence the wider tolerance.
    EXPECT_NEAR(body.getSpeed().y, -40.f / 60.f, 1e-4f);
}

TEST_F(PhysConstraintTest, DepthChangeMovesToAnotherIsland) {
    PhysBody body;
    initBody(body, Vec2d(), false);
    setPos3D(body, Vec3d(1.f, 2.f, 5.f)); // in no island: only moves
    EXPECT_EQ(m_world.m_moves, 0);
    EXPECT_EQ(body.getPos(), Vec2d(1.f, 2.f));

    m_world.insertBody(&body, 0.4f);
    setPos3D(body, Vec3d(1.f, 2.f, 0.4f));
    EXPECT_EQ(m_world.m_moves, 0);
    // Depths 0.4 and 0.6 lie in different islands, and 0.6 shares the one of depth 1, so this
    // counts as a move.
    setPos3D(body, Vec3d(1.f, 3.f, 0.6f));
    EXPECT_EQ(m_world.m_moves, 1);
    EXPECT_EQ(body.getIsland(), m_world.islandOf(1.f));
    EXPECT_EQ(body.getPos(), Vec2d(1.f, 3.f));

    PhysPhantom phantom;
    PhysPhantomInitCommonInfo info;
    info.m_shape = &m_circle;
    phantom.init(info);
    m_world.insertPhantom(&phantom, 1.f);
    setPos3D(phantom, Vec3d(0.f, 0.f, -0.2f));
    EXPECT_EQ(m_world.m_moves, 2);
    EXPECT_EQ(phantom.getIsland(), m_world.islandOf(0.f));

    // The islands keep no link to these stack objects.
    m_world.removeBody(&body);
    m_world.removePhantom(&phantom);
}

TEST_F(PhysConstraintTest, SolveRigidRangedAndAngular) {
    // Bodies in the settings stay null until the loop fills them in. In the ranged rows -0.5 and 1
    // are offsets on the length 1, allowing 0.5 to 2: a gap of 4 shrinks to 2, one of 0.2 grows to
    // 0.5. A correction is split evenly between two dynamic bodies, while a static one leaves the
    // whole of it to the other.
    const struct {
        const char* name;
        bool staticA;
        bool staticB;
        PhysConstraintInitCommonInfo settings;
        Vec2d a, b;
        Vec2d wantA, wantB;
    } cases[] = {
        {"rigid, both dynamic", false, false, {}, {0.f, 0.f}, {3.f, 0.f}, {1.f, 0.f}, {2.f, 0.f}},
        {"rigid, against a static A", true, false, {}, {0.f, 0.f}, {3.f, 0.f}, {0.f, 0.f}, {1.f, 0.f}},
        {"rigid, against a static B", false, true, {}, {0.f, 0.f}, {3.f, 0.f}, {2.f, 0.f}, {3.f, 0.f}},
        {"ranged, inside the range",
         false,
         false,
         {nullptr, nullptr, 1.f, 0.f, 0.f, -0.5f, 1.f, 1.f, 0.f, 0, 1},
         {0.f, 0.f},
         {1.8f, 0.f},
         {0.f, 0.f},
         {1.8f, 0.f}},
        {"ranged, too long",
         false,
         false,
         {nullptr, nullptr, 1.f, 0.f, 0.f, -0.5f, 1.f, 1.f, 0.f, 0, 1},
         {0.f, 0.f},
         {4.f, 0.f},
         {1.f, 0.f},
         {3.f, 0.f}},
        {"ranged, too short, static A",
         true,
         false,
         {nullptr, nullptr, 1.f, 0.f, 0.f, -0.5f, 1.f, 1.f, 0.f, 0, 1},
         {0.f, 0.f},
         {0.f, 0.2f},
         {0.f, 0.f},
         {0.f, 0.5f}},
        {"angular, min = max, static A",
         true,
         false,
         {nullptr, nullptr, 2.f, MTH_PI * 0.5f, MTH_PI * 0.5f, -10.f, 10.f, 1.f, 0.f, 1, 1},
         {0.f, 0.f},
         {2.f, 0.f},
         {0.f, 0.f},
         {0.f, 2.f}},
        {"angular, within the range",
         true,
         false,
         {nullptr, nullptr, 2.f, -1.f, 1.f, -10.f, 10.f, 1.f, 0.f, 1, 1},
         {0.f, 0.f},
         {2.f, 0.f},
         {0.f, 0.f},
         {2.f, 0.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysBody a, b;
        initBody(a, c.a, c.staticA);
        initBody(b, c.b, c.staticB);
        // Copied because the table is const; the bodies are fresh for each row, so no correction
        // carries over to the next.
        PhysConstraintInitCommonInfo settings = c.settings;
        settings.m_bodyA = &a;
        settings.m_bodyB = &b;
        PhysConstraint constraint;
        constraint.init(settings);
        constraint.solve();
        EXPECT_NEAR(a.getPos().x, c.wantA.x, 1e-5f);
        EXPECT_NEAR(a.getPos().y, c.wantA.y, 1e-5f);
        EXPECT_NEAR(b.getPos().x, c.wantB.x, 1e-5f);
        EXPECT_NEAR(b.getPos().y, c.wantB.y, 1e-5f);
    }

    // The angular range follows A's angle.
    PhysBody a, b;
    initBody(a, Vec2d(), true, MTH_PI * 0.5f);
    initBody(b, Vec2d(3.f, 0.f), false);
    PhysConstraintInitCommonInfo settings;
    settings.m_bodyA = &a;
    settings.m_bodyB = &b;
    settings.m_length = 3.f;
    // A's own pi/2 plus this limit of pi/2 makes pi, so B swings from (3, 0) to (-3, 0) at an
    // unchanged distance.
    settings.m_minAngle = settings.m_maxAngle = MTH_PI * 0.5f;
    settings.m_limitAngle = 1;
    settings.m_limitLength = 1;
    PhysConstraint turned;
    turned.init(settings);
    turned.solve();
    EXPECT_NEAR(b.getPos().x, -3.f, 1e-5f);
    EXPECT_NEAR(b.getPos().y, 0.f, 1e-5f);
}

TEST_F(PhysConstraintTest, PreUpdateSprings) {
    PhysBody a, b;
    initBody(a, Vec2d(0.f, 0.f), false);
    initBody(b, Vec2d(3.f, 0.f), false);
    PhysConstraintInitCommonInfo settings;
    settings.m_bodyA = &a;
    settings.m_bodyB = &b;
    settings.m_stiffness = 2.f;
    settings.m_damping = 0.5f;
    settings.m_limitLength = 1;
    // At right angles to the spring, so damping shows up in y alone: 0.5 * 2 = 1 against the
    // motion.
    b.setSpeed(Vec2d(0.f, 2.f));
    PhysConstraint c;
    c.init(settings);
    c.preUpdate(1.f / 60.f);
    // k = (3 - 1) / 3, halved between two dynamic bodies.
    EXPECT_NEAR(a.getAcceleration().x, 3.f * (1.f / 3.f) * 2.f, 1e-5f);
    EXPECT_NEAR(b.getAcceleration().x, -2.f, 1e-5f);
    EXPECT_NEAR(b.getAcceleration().y, -1.f, 1e-5f); // damping

    // Against a static A, B takes the whole spring.
    PhysBody s;
    initBody(s, Vec2d(0.f, 0.f), true);
    // Clears what the first spring and the damping left, so the -4 below comes from this
    // constraint alone: 3 * (2 / 3) * 2.
    b.setAcceleration(Vec2d());
    b.setSpeed(Vec2d());
    settings.m_bodyA = &s;
    c.init(settings);
    // The frame time does not scale the spring: with zero the acceleration comes out in full.
    c.preUpdate(0.f);
    EXPECT_NEAR(b.getAcceleration().x, -4.f, 1e-5f);

    // Coincident bodies: no length spring, no NaN.
    PhysBody p, q;
    initBody(p, Vec2d(1.f, 1.f), false);
    initBody(q, Vec2d(1.f, 1.f), false);
    settings.m_bodyA = &p;
    settings.m_bodyB = &q;
    c.init(settings);
    c.preUpdate(0.f);
    c.solve();
    EXPECT_EQ(p.getAcceleration(), Vec2d());
    EXPECT_EQ(q.getAcceleration(), Vec2d());
    EXPECT_EQ(q.getPos(), Vec2d(1.f, 1.f));

    // The angular spring pulls B toward the middle of the range.
    PhysBody r, t;
    initBody(r, Vec2d(), true);
    initBody(t, Vec2d(0.f, 2.f), false);
    PhysConstraintInitCommonInfo angular;
    angular.m_bodyA = &r;
    angular.m_bodyB = &t;
    angular.m_limitAngle = 1;
    c.init(angular);
    c.preUpdate(0.f);
    // The middle of the range is angle 0 here, so B is drawn from (0, 2) to (2, 0), the point at
    // the same distance on A's x axis; the acceleration is that difference, (2, -2).
    EXPECT_NEAR(t.getAcceleration().x, 2.f, 1e-5f);
    EXPECT_NEAR(t.getAcceleration().y, -2.f, 1e-5f);
}

} // namespace
