/*
 * Drives a PhysWorld through its public calls and checks its pools, depth islands, frame order,
 * queries and force zones. A fixture owns the world and a default circle; its helpers allocate an
 * object from a pool and insert it at a depth, which picks the island. Most checks then run a
 * frame with update, or query directly, and read the lists, positions and contacts left behind.
 * Allocation and insertion are separate steps, and bounds need a frame or updateAABB before a
 * query can use them. The last test compares two runs of the same scene bit by bit.
 */
#include "engine/physics/PhysWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/boot/Singletons.h"
#include "engine/physics/PhysBody.h"
#include "engine/physics/PhysConstraint.h"
#include "engine/physics/PhysForceModifier.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"

namespace physworldtest {

using namespace ZOK;

// A circle that notes each bounds computation: which body asked (by its
// tag) and at which position, so a test can read the order of a frame.
class RecordingCircle : public PhysShapeCircle {
public:
    // Log and tag are kept as bare pointers, so both must outlive the shape; the tests pass a
    // local vector and string literals.
    RecordingCircle(f32 radius, std::vector<std::string>* log, const char* tag)
        : PhysShapeCircle(radius), m_log(log), m_tag(tag) {}
    void calculateAABB(const Vec2d& pos, const Vec2d& lastPos, f32 angle, AABB& aabb) const override {
        // A null log turns the recording off and leaves an ordinary circle.
        if (m_log)
            m_log->push_back(std::string("aabb ") + m_tag);
        // The real bounds are still computed, so the world behaves as it does with a plain circle.
        PhysShapeCircle::calculateAABB(pos, lastPos, angle, aabb);
    }

private:
    std::vector<std::string>* m_log;
    const char* m_tag;
};

// Each test gets its own world, so pool counts and islands start fresh.
class PhysWorldTest : public ::testing::Test {
protected:
    // Without a shape the body borrows the shared circle. The bounds are not computed here, unlike
    // for a phantom, so a test that queries before a frame must call updateAABB.
    PhysBody* body(const Vec2d& pos, bool isStatic, ECollisionGroup group, f32 z, const PhysShape* shape = nullptr,
                   const ObjectRef& owner = ObjectRef()) {
        PhysBodyInitCommonInfo info;
        info.m_static = isStatic ? 1 : 0;
        info.m_pos = pos;
        info.m_angle = 0.f;
        info.m_group = group;
        info.m_owner = owner;
        // The pool hands out the storage and the world keeps ownership; tests return a body with
        // deallocBody, never with delete.
        PhysBody* b = m_world.allocBody(shape ? shape : &m_circle, info);
        m_world.insertBody(b, z);
        return b;
    }
    PhysPhantom* phantom(const Vec2d& pos, ECollisionGroup group, f32 z) {
        PhysPhantomInitCommonInfo info;
        info.m_pos = pos;
        info.m_angle = 0.f;
        info.m_shape = &m_circle;
        info.m_group = group;
        PhysPhantom* p = m_world.allocPhantom(info);
        // Computed before insertion, so that a query finds the phantom without a frame in between.
        p->updateAABB();
        m_world.insertPhantom(p, z);
        return p;
    }

    // The id servers are declared ahead of the world, so they exist before it is built and are
    // destroyed after it.
    IdServer m_ids;
    ObjectIdServer m_objectIds;
    PhysWorld m_world;
    PhysShapeCircle m_circle{0.5f};
};

// --- construction, pools ---------------------------------------------------

TEST_F(PhysWorldTest, ConstructionGivesChunkZeroGravityAndFactory) {
    EXPECT_EQ(PhysWorld::instance(), &m_world);
    EXPECT_EQ(m_world.getDefaultGravity(), Vec2d(0.f, -40.f));
    // Each pool starts with one chunk: 300 bodies, or 200 constraints. The tests below use these
    // sizes to force growth.
    EXPECT_EQ(m_world.getBodyPools().size(), 1u);
    EXPECT_EQ(m_world.getPhantomPools().size(), 1u);
    EXPECT_EQ(m_world.getConstraintPools().size(), 1u);
    EXPECT_EQ(m_world.getBodyChunkCount(), 1u);
    EXPECT_EQ(m_world.getBodyPools()[0].m_freeCount, 300u);
    EXPECT_EQ(m_world.getConstraintPools()[0].m_freeCount, 200u);
    EXPECT_TRUE(m_world.getIslands().empty());
    ASSERT_NE(m_world.getShapeFactory(), nullptr);
    for (u32 crc : {PhysShapeCircle::GetClassCRCStatic(), PhysShapePolygon::GetClassCRCStatic(),
                    PhysShapeBox::GetClassCRCStatic(), PhysShapePolyline::GetClassCRCStatic()})
        EXPECT_TRUE(m_world.getShapeFactory()->IsRegistered(crc));
}

TEST(PhysWorldLifetime, DestructionClearsTheInstance) {
    IdServer ids;
    {
        // The inner scope ends the world's life before the second check, while the id server lives
        // on. This test has no fixture, since that would hold a world of its own.
        PhysWorld world;
        EXPECT_TRUE(PhysWorld::exists());
    }
    EXPECT_FALSE(PhysWorld::exists());
}

TEST_F(PhysWorldTest, BodyPoolGrowsAtThe301stAndShrinksByChunk) {
    // The bodies are allocated but not inserted, so the test moves only the pool lists and no
    // island comes into play.
    PhysBodyInitCommonInfo info;
    std::vector<PhysBody*> first, second;
    for (u32 i = 0; i < 300; ++i)
        first.push_back(m_world.allocBody(&m_circle, info));
    EXPECT_EQ(m_world.getBodyPools().size(), 1u);
    EXPECT_EQ(m_world.getBodyPools()[0].m_freeCount, 0u);
    // Head and tail must both be null in a used-up chunk; a stale tail would link the next
    // returned body behind one that is in use.
    EXPECT_EQ(m_world.getBodyPools()[0].m_freeHead, nullptr);
    EXPECT_EQ(m_world.getBodyPools()[0].m_freeTail, nullptr);

    PhysBody* b301 = m_world.allocBody(&m_circle, info);
    second.push_back(b301);
    ASSERT_EQ(m_world.getBodyPools().size(), 2u);
    EXPECT_EQ(m_world.getBodyPools()[1].m_index, 1u);
    // The new chunk gives its first object to the call that caused it, so 299 remain.
    EXPECT_EQ(m_world.getBodyPools()[1].m_freeCount, 299u);
    EXPECT_EQ(b301->getPoolIndex(), 1u);
    EXPECT_EQ(b301, m_world.getBodyPools()[1].m_base);
    // An allocated body must not keep its free-list links, because islands use the same getNext
    // and getPrev for their own lists.
    EXPECT_EQ(b301->getNext(), nullptr);
    EXPECT_EQ(b301->getPrev(), nullptr);
    EXPECT_EQ(m_world.getBodyChunkCount(), 2u);
    for (u32 i = 1; i < 300; ++i)
        second.push_back(m_world.allocBody(&m_circle, info));
    EXPECT_EQ(m_world.getBodiesInUse(), 600u);

    // Chunk 1 wholly free: destroyed. Chunk 0 wholly free: kept.
    for (PhysBody* b : second)
        m_world.deallocBody(b);
    // Chunk 1 goes as soon as its last body returns, so the pointers in second are dead from here
    // on.
    EXPECT_EQ(m_world.getBodyPools().size(), 1u);
    for (PhysBody* b : first)
        m_world.deallocBody(b);
    ASSERT_EQ(m_world.getBodyPools().size(), 1u);
    // The first chunk stays with all 300 free, so an empty world can allocate again without a new
    // chunk.
    EXPECT_EQ(m_world.getBodyPools()[0].m_freeCount, 300u);
    EXPECT_EQ(m_world.getBodiesInUse(), 0u);

    // The chunk counter only grows: the next chunk is number 2.
    for (u32 i = 0; i < 301; ++i)
        first.push_back(m_world.allocBody(&m_circle, info));
    // The record at position 1 carries number 2: position and number part ways once a chunk has
    // been destroyed. A body stores the number.
    EXPECT_EQ(m_world.getBodyPools()[1].m_index, 2u);
    // Only the last entry is read; first now holds 601 pointers, 300 of them from the earlier
    // round.
    EXPECT_EQ(first.back()->getPoolIndex(), 2u);
    EXPECT_EQ(m_world.getBodyChunkCount(), 3u);
    m_world.deallocBody(nullptr); // ignored
}

TEST_F(PhysWorldTest, FreeListPopsTheHeadAndTakesReturnsAtTheTail) {
    PhysPhantomInitCommonInfo info;
    // The free list of a new chunk follows memory order, so the expected objects can be named as
    // offsets from the base.
    PhysPhantom* base = m_world.getPhantomPools()[0].m_base;
    PhysPhantom* a = m_world.allocPhantom(info);
    PhysPhantom* b = m_world.allocPhantom(info);
    EXPECT_EQ(a, base);
    EXPECT_EQ(b, base + 1);
    EXPECT_EQ(m_world.getPhantomPools()[0].m_freeHead, base + 2);
    // Popping the head must also clear the new head's back link, which pointed at b.
    EXPECT_EQ(m_world.getPhantomPools()[0].m_freeHead->getPrev(), nullptr);
    m_world.deallocPhantom(a);
    EXPECT_EQ(m_world.getPhantomPools()[0].m_freeTail, a);
    // The returned phantom is linked behind the old tail, number 299, and comes up again only
    // after the 298 ahead of it.
    EXPECT_EQ(a->getPrev(), base + 299);
    EXPECT_EQ(m_world.allocPhantom(info), base + 2); // not a: it waits at the tail
    // 300 less two taken, plus one returned, less one taken again.
    EXPECT_EQ(m_world.getPhantomPools()[0].m_freeCount, 298u);
}

TEST_F(PhysWorldTest, ConstraintPoolAndPhantomPoolGrowByTheirChunkSizes) {
    PhysConstraintInitCommonInfo cinfo;
    std::vector<PhysConstraint*> constraints;
    for (u32 i = 0; i < 201; ++i)
        constraints.push_back(m_world.allocConstraint(cinfo));
    EXPECT_EQ(m_world.getConstraintPools().size(), 2u);
    // The 201st constraint is the sole one in chunk 1, so returning it empties and destroys that
    // chunk.
    EXPECT_EQ(constraints.back()->getPoolIndex(), 1u);
    m_world.deallocConstraint(constraints.back());
    EXPECT_EQ(m_world.getConstraintPools().size(), 1u);

    PhysPhantomInitCommonInfo pinfo;
    for (u32 i = 0; i < 301; ++i)
        m_world.allocPhantom(pinfo);
    EXPECT_EQ(m_world.getPhantomPools().size(), 2u);
    // The in-use count spans both chunks: 300 in the first and one in the second.
    EXPECT_EQ(m_world.getPhantomsInUse(), 301u);
}

TEST_F(PhysWorldTest, ARemovedMiddleChunkRecordIsReplacedByTheLast) {
    PhysBodyInitCommonInfo info;
    std::vector<PhysBody*> bodies;
    for (u32 i = 0; i < 900; ++i)
        bodies.push_back(m_world.allocBody(&m_circle, info));
    ASSERT_EQ(m_world.getBodyPools().size(), 3u);
    // Returns exactly the bodies of the middle chunk, which destroys it while chunks 0 and 2 are
    // still full.
    for (u32 i = 300; i < 600; ++i)
        m_world.deallocBody(bodies[i]);
    ASSERT_EQ(m_world.getBodyPools().size(), 2u);
    // The last record moved into the gap, so position 1 now holds chunk 2.
    EXPECT_EQ(m_world.getBodyPools()[1].m_index, 2u);
    // Chunk 2's objects still find their record.
    m_world.deallocBody(bodies[899]);
    EXPECT_EQ(m_world.getBodyPools()[1].m_freeCount, 1u);
}

TEST_F(PhysWorldTest, ObjectsReturnedWhileInAnIslandOrListAreUnlinkedFirst) {
    PhysBody* a = body(Vec2d(0.f, 0.f), false, CollisionGroup_Environment, 0.f);
    PhysBody* b = body(Vec2d(5.f, 0.f), false, CollisionGroup_Environment, 0.f);
    PhysIsland* island = a->getIsland();
    ASSERT_NE(island, nullptr);
    m_world.deallocBody(a);
    // Both bodies are non-static and in a query group, so each is in the query list and the
    // dynamic list, and the return has to unlink it from both.
    EXPECT_EQ(island->getBodyHead(), b);
    EXPECT_EQ(island->getDynamicHead(), b);
    EXPECT_EQ(b->getPrev(), nullptr);
    EXPECT_EQ(b->getPrevDynamic(), nullptr);
    // Reading a after its return is possible because chunk 0 is kept; the object is free but its
    // memory remains.
    EXPECT_EQ(a->getIsland(), nullptr);

    PhysPhantom* p = phantom(Vec2d(), CollisionGroup_Actor, 0.f);
    m_world.deallocPhantom(p);
    // The phantom at depth 0 joined the same island, so its head can be checked through the
    // pointer taken earlier.
    EXPECT_EQ(island->getPhantomHead(), nullptr);
    EXPECT_EQ(p->getIsland(), nullptr);

    PhysConstraintInitCommonInfo cinfo;
    PhysConstraint* c = m_world.allocConstraint(cinfo);
    m_world.insertConstraint(c);
    m_world.deallocConstraint(c);
    // Constraints hang in one list of the world, not in an island, and that list is unlinked on
    // return as well.
    EXPECT_EQ(m_world.getConstraintHead(), nullptr);
    // A frame after all this walks no freed object.
    m_world.update(1.f / 60.f);
    EXPECT_EQ(island->getBodyCount(), 1u);
}

// --- islands ---------------------------------------------------------------

TEST_F(PhysWorldTest, DepthsGoToTheIslandOfTheirNearestWholeDepth) {
    struct Row {
        f32 z;
        f32 layer;
    };
    // The layer is floor(z + 0.5): halves go up, also below zero. So -0.5 gives 0 and 2.5 gives 3,
    // while -0.51 falls to -1. Rounding halves away from zero would put -0.5 in layer -1.
    const Row rows[] = {{0.49f, 0.f},   {-0.5f, 0.f}, {0.5f, 1.f},  {0.f, 0.f},
                        {-0.51f, -1.f}, {2.5f, 3.f},  {-3.2f, -3.f}};
    for (const Row& row : rows) {
        PhysBody* b = body(Vec2d(), true, CollisionGroup_Environment, row.z);
        ASSERT_NE(b->getIsland(), nullptr);
        EXPECT_EQ(b->getIsland()->getDepthRange().getValue(), row.layer) << "z " << row.z;
        // The lookup rounds the same way as the insertion, so a raw depth finds the island its
        // body went to.
        EXPECT_EQ(m_world.getIsland(DepthRange(row.z)), b->getIsland());
    }
    // Islands in creation order, one per layer, kept when empty.
    ASSERT_EQ(m_world.getIslands().size(), 5u);
    EXPECT_EQ(m_world.getIslands()[0]->getDepthRange().getValue(), 0.f);
    EXPECT_EQ(m_world.getIslands()[1]->getDepthRange().getValue(), 1.f);
    EXPECT_EQ(m_world.getIslands()[2]->getDepthRange().getValue(), -1.f);
    EXPECT_EQ(m_world.getIslands()[3]->getDepthRange().getValue(), 3.f);
    EXPECT_EQ(m_world.getIslands()[4]->getDepthRange().getValue(), -3.f);
    // Looking up an unused depth returns null and makes no island; inserting is what creates one.
    EXPECT_EQ(m_world.getIsland(DepthRange(7.f)), nullptr);
    // The body at 0.49 and a phantom at -0.5 share one island.
    EXPECT_EQ(phantom(Vec2d(), CollisionGroup_Actor, -0.5f)->getIsland(), m_world.getIslands()[0]);
}

TEST_F(PhysWorldTest, ListMembershipFollowsGroupAndStaticFlag) {
    struct Row {
        bool isStatic;
        ECollisionGroup group;
        bool inQuery;
        bool inDynamic;
    };
    // The two lists are independent: a group other than Default puts a body in the query list, and
    // not being static puts it in the dynamic list. A static Default body is in neither, yet still
    // belongs to an island.
    const Row rows[] = {
        {true, CollisionGroup_Environment, true, false}, {false, CollisionGroup_Default, false, true},
        {false, CollisionGroup_Environment, true, true}, {true, CollisionGroup_Default, false, false},
        {false, CollisionGroup_Actor, true, true},
    };
    for (const Row& row : rows) {
        // Depth 10 is used by nothing else here, so after each removal both lists must be empty.
        PhysBody* b = body(Vec2d(), row.isStatic, row.group, 10.f);
        PhysIsland* island = b->getIsland();
        bool query = false, dynamic = false;
        // Walks the links instead of trusting a count, so a body that was counted but not linked
        // would show.
        for (PhysCollidable* c = island->getBodyHead(); c; c = c->getNext())
            query |= c == b;
        for (PhysBody* d = island->getDynamicHead(); d; d = d->getNextDynamic())
            dynamic |= d == b;
        EXPECT_EQ(query, row.inQuery) << "group " << row.group;
        EXPECT_EQ(dynamic, row.inDynamic) << "group " << row.group;
        m_world.removeBody(b);
        EXPECT_EQ(b->getIsland(), nullptr);
        EXPECT_EQ(island->getBodyHead(), nullptr);
        EXPECT_EQ(island->getDynamicHead(), nullptr);
        // Removing twice must leave the lists alone; the null island marks the body as already
        // out.
        m_world.removeBody(b); // no island: nothing
    }
}

TEST_F(PhysWorldTest, RemovalRelinksNeighboursHeadsAndTails) {
    PhysBody* a = body(Vec2d(), false, CollisionGroup_Environment, 0.f);
    PhysBody* b = body(Vec2d(), false, CollisionGroup_Environment, 0.f);
    PhysBody* c = body(Vec2d(), false, CollisionGroup_Environment, 0.f);
    PhysIsland* island = a->getIsland();
    // Removes the middle, then the tail, then the head, so each kind of relinking happens in both
    // lists.
    m_world.removeBody(b);
    EXPECT_EQ(a->getNext(), c);
    EXPECT_EQ(c->getPrev(), a);
    EXPECT_EQ(a->getNextDynamic(), c);
    EXPECT_EQ(c->getPrevDynamic(), a);
    m_world.removeBody(c);
    EXPECT_EQ(a->getNext(), nullptr);
    EXPECT_EQ(island->getDynamicCount(), 1u);
    m_world.removeBody(a);
    EXPECT_EQ(island->getBodyHead(), nullptr);
    // A removed body can be inserted again; its old links must not leak into the new list.
    m_world.insertBody(c, 0.f);
    EXPECT_EQ(island->getBodyHead(), c);
    // Changing depth through setPos3D moves the body between islands.
    c->setPos3D(Vec3d(0.f, 0.f, 0.6f));
    EXPECT_EQ(c->getIsland()->getDepthRange().getValue(), 1.f);
    EXPECT_EQ(island->getBodyHead(), nullptr);
}

// --- frame -----------------------------------------------------------------

TEST_F(PhysWorldTest, TheFrameRefreshesQueryBodiesThenDynamicOnesIslandByIsland) {
    std::vector<std::string> log;
    // One shape for each body, because the tag that tells the calls apart belongs to the shape.
    RecordingCircle sA(0.5f, &log, "A"), sB(0.5f, &log, "B"), sC(0.5f, &log, "C"), sD(0.5f, &log, "D");
    body(Vec2d(0.f, 0.f), false, CollisionGroup_Default, 0.f, &sB);    // dynamic only
    body(Vec2d(3.f, 0.f), true, CollisionGroup_Environment, 0.f, &sA); // query only
    body(Vec2d(6.f, 0.f), false, CollisionGroup_Actor, 0.f, &sC);      // both lists
    body(Vec2d(9.f, 0.f), true, CollisionGroup_Environment, 1.f, &sD); // second island
    m_world.update(1.f / 60.f);
    // Island 0: query list (A, C), then the dynamic bodies not yet done (B);
    // then island 1. C, in both lists, is refreshed once.
    const std::vector<std::string> expected = {"aabb A", "aabb C", "aabb B", "aabb D"};
    // The log was not cleared after the bodies were made, so this also shows that allocating and
    // inserting compute no bounds.
    EXPECT_EQ(log, expected);
    log.clear();
    m_world.update(1.f / 60.f);
    // Static A and D are clean; the moved B and C are refreshed.
    const std::vector<std::string> second = {"aabb C", "aabb B"};
    EXPECT_EQ(log, second);
}

TEST_F(PhysWorldTest, UpdateZeroChangesNothingAndTheNextFrameIntegrates) {
    PhysBody* b = body(Vec2d(1.f, 2.f), false, CollisionGroup_Default, 0.f);
    b->setSpeed(Vec2d(3.f, 0.f));
    b->addAcceleration(Vec2d(0.f, 5.f));
    // A zero step must not use up the acceleration either; it is still there for the next frame
    // that has time in it.
    m_world.update(0.f);
    EXPECT_EQ(b->getPos(), Vec2d(1.f, 2.f));
    EXPECT_EQ(b->getSpeed(), Vec2d(3.f, 0.f));
    EXPECT_EQ(b->getAcceleration(), Vec2d(0.f, 5.f));
    // The bounds stay marked for refresh, because the zero step skipped that work too.
    EXPECT_EQ(b->isAABBDirty(), 1);

    // Speed over the engine's frame period, displacement over dt.
    b->setAcceleration(Vec2d());
    b->setSpeed(Vec2d());
    // The frame period is shared by the whole process, so it is put back right after the update,
    // before later tests can see it.
    const f32 saved = Singletons::m_this.m_frameTime;
    Singletons::m_this.m_frameTime = 0.5f;
    m_world.update(0.25f);
    Singletons::m_this.m_frameTime = saved;
    // The two times differ so they can be told apart: the speed is -40 * 0.5 = -20 and the move is
    // -20 * 0.25 = -5, from y 2 to -3.
    EXPECT_FLOAT_EQ(b->getPos().y, 2.f - 40.f * 0.5f * 0.25f);
    EXPECT_FLOAT_EQ(b->getSpeed().y, -20.f);
    // The acceleration is cleared once integrated; otherwise it would act again in the next frame.
    EXPECT_EQ(b->getAcceleration(), Vec2d());
    EXPECT_EQ(b->getStartPos(), b->getPos());
}

TEST_F(PhysWorldTest, EveryDynamicBodyIsVisitedOncePerFrame) {
    // Group 2 puts the body in both lists; its speed still reads its move.
    PhysBody* both = body(Vec2d(), false, CollisionGroup_Environment, 0.f);
    PhysBody* dynamicOnly = body(Vec2d(5.f, 0.f), false, CollisionGroup_Default, 0.f);
    m_world.update(1.f / 60.f);
    // A second visit through the other list would add gravity twice and give -80 / 60.
    EXPECT_FLOAT_EQ(both->getSpeed().y, -40.f / 60.f);
    EXPECT_EQ(both->getSpeed(), dynamicOnly->getSpeed());
    EXPECT_FLOAT_EQ(both->getPos().y, -40.f / 3600.f);
}

TEST_F(PhysWorldTest, SpringsComeBeforeTheMoveAndTheSolverBeforeTheSpeeds) {
    // Without gravity, any movement comes from the links.
    m_world.setDefaultGravity(Vec2d());
    PhysBody* anchor = body(Vec2d(0.f, 0.f), true, CollisionGroup_Default, 0.f);
    PhysBody* bob = body(Vec2d(3.f, 0.f), false, CollisionGroup_Default, 0.f);
    PhysConstraintInitCommonInfo info;
    // No limits are set, so the link is rigid: the bob at distance 3 must end at the length, 1,
    // from the anchor.
    info.m_bodyA = anchor;
    info.m_bodyB = bob;
    info.m_length = 1.f;
    PhysConstraint* c = m_world.allocConstraint(info);
    m_world.insertConstraint(c);
    PhysPhantom* p = phantom(Vec2d(), CollisionGroup_Actor, 0.f);
    p->setPos(Vec2d(2.f, 0.f));
    const f32 dt = 1.f / 60.f;
    m_world.update(dt);
    // A rigid link: the solver puts the bob back at length 1 after its move,
    // and the speed is the whole move over dt.
    EXPECT_FLOAT_EQ(bob->getPos().x, 1.f);
    // From x 3 to x 1 is -2, and over 1/60 that is -120. The speed is taken after the solver;
    // taken before it, the pull would be missing.
    EXPECT_FLOAT_EQ(bob->getSpeed().x, -2.f / dt);
    // The phantom is synchronised at the end of the frame.
    EXPECT_EQ(p->getStartPos(), Vec2d(2.f, 0.f));

    // With a length spring, preUpdate's acceleration is integrated by the
    // same frame's update.
    PhysBody* bob2 = body(Vec2d(0.f, 10.f), false, CollisionGroup_Default, 0.f);
    PhysBody* anchor2 = body(Vec2d(0.f, 12.f), true, CollisionGroup_Default, 0.f);
    PhysConstraintInitCommonInfo spring;
    spring.m_bodyA = bob2;
    spring.m_bodyB = anchor2;
    spring.m_length = 1.f;
    // With limits the length may vary from 1 - 5 to 1 + 5, and the present 2 lies inside, so the
    // solver has nothing to correct and just the spring acts.
    spring.m_limitLength = 1;
    spring.m_minLengthOffset = -5.f;
    spring.m_maxLengthOffset = 5.f;
    m_world.insertConstraint(m_world.allocConstraint(spring));
    m_world.update(dt);
    // d = (0, 2), k = 0.5, B static: A's acceleration = (0, 1).
    EXPECT_FLOAT_EQ(bob2->getPos().y, 10.f + dt * dt);
}

TEST_F(PhysWorldTest, IterateSystemStepsOnlyTheOwnersBodies) {
    // A made-up reference is enough, since the bodies are picked by comparing owners and the owner
    // itself is not needed.
    const ObjectRef owner(1234u);
    PhysBody* mine = body(Vec2d(), false, CollisionGroup_Default, 0.f, nullptr, owner);
    PhysBody* other = body(Vec2d(5.f, 0.f), false, CollisionGroup_Default, 0.f);
    // No update is called: this single call runs the steps, and for the owner's bodies alone.
    m_world.iterateSystem(owner);
    const f32 t = Singletons::m_this.getFrameTime();
    // 750 steps of gravity: speed -40 t per step, so y = -40 t^2 (1 + ... + 750)
    // (one step more or less is 8 units away; float sums drift by about 1).
    EXPECT_NEAR(mine->getPos().y, -40.f * t * t * (750.f * 751.f / 2.f), 2.f);
    EXPECT_NEAR(mine->getSpeed().y, -40.f * t * 750.f, 2.f);
    EXPECT_EQ(other->getPos(), Vec2d(5.f, 0.f));
    EXPECT_EQ(other->getSpeed(), Vec2d());
}

TEST_F(PhysWorldTest, TheReportTextCountsBodiesAndIslands) {
    EXPECT_STREQ(m_world.getReportText().cStr(), "bodies 0 islands 0");
    body(Vec2d(), true, CollisionGroup_Environment, 0.f);
    body(Vec2d(), true, CollisionGroup_Environment, 4.f);
    PhysBodyInitCommonInfo info;
    // The body total counts what is taken from the pool, so this one raises it to 3 although no
    // island holds it.
    m_world.allocBody(&m_circle, info); // allocated, inserted nowhere
    EXPECT_STREQ(m_world.getReportText().cStr(), "bodies 3 islands 2");
}

// --- queries ---------------------------------------------------------------

TEST_F(PhysWorldTest, SweepsFindOnlyWhatTheFilterAndTheDepthAllow) {
    PhysBody* ground = body(Vec2d(0.f, 0.f), true, CollisionGroup_Environment, 0.f);
    body(Vec2d(0.f, 0.f), false, CollisionGroup_Default, 0.f); // simulated, never found
    phantom(Vec2d(0.f, 0.f), CollisionGroup_Actor, 0.f);
    // The frame brings the bounds up to date; the ground is static and stays in place for the
    // queries below.
    m_world.update(1.f / 60.f);
    ground->updateAABB();

    PhysShapeCircle probe(0.5f);
    PhysContactsContainer contacts;
    // The filter comes before the depth here, but after it in collidePhantoms. Both are plain
    // numbers, so the compiler accepts them swapped.
    EXPECT_TRUE(m_world.checkEncroachment(Vec2d(-3.f, 0.f), Vec2d(0.f, 0.f), 0.f, &probe, 2, 0.f, contacts));
    // At least one, since a sweep may record the same collidable more than once; each record must
    // name the ground.
    ASSERT_GE(contacts.size(), 1u);
    for (const SCollidableContact& c : contacts)
        EXPECT_EQ(c.m_collidable, ground->getRef());
    // The answer tells whether the list holds records, not whether this sweep added one, so old
    // ones must go before a miss is expected.
    contacts.clear();
    EXPECT_FALSE(m_world.checkEncroachment(Vec2d(-3.f, 0.f), Vec2d(0.f, 0.f), 0.f, &probe, 1, 0.f, contacts));
    // Filter 4 matches the phantom's group, but this query looks at bodies only and finds nothing.
    EXPECT_FALSE(m_world.checkEncroachment(Vec2d(-3.f, 0.f), Vec2d(0.f, 0.f), 0.f, &probe, 4, 0.f, contacts));
    // Phantoms: filter 2 ignores the group-4 phantom, filter 4 finds it.
    EXPECT_FALSE(m_world.collidePhantoms(Vec2d(-3.f, 0.f), Vec2d(0.f, 0.f), 0.f, &probe, 0.f, 2, contacts));
    // The record added here stays in the list on purpose: the last sweep at depth 5 relies on it.
    EXPECT_TRUE(m_world.collidePhantoms(Vec2d(-3.f, 0.f), Vec2d(0.f, 0.f), 0.f, &probe, 0.f, 4, contacts));

    // Another depth: no island, so nothing, and the answer tells whether
    // the list already held records.
    PhysContactsContainer none;
    EXPECT_FALSE(m_world.checkEncroachment(Vec2d(-3.f, 0.f), Vec2d(0.f, 0.f), 0.f, &probe, 6, 5.f, none));
    EXPECT_TRUE(none.empty());
    // Depth 5 has no island, yet the answer is true because of the record left by the phantom
    // sweep.
    EXPECT_TRUE(m_world.checkEncroachment(Vec2d(-3.f, 0.f), Vec2d(0.f, 0.f), 0.f, &probe, 6, 5.f, contacts));

    PhysRayCastContactsContainer rays;
    // 0x1E has the bit with value 2 set, which the ground's group matches; a filter of 1 lacks it.
    EXPECT_TRUE(m_world.rayCastEnvironment(Vec2d(-3.f, 0.f), Vec2d(3.f, 0.f), 0x1E, 0.f, rays));
    ASSERT_EQ(rays.size(), 1u);
    EXPECT_EQ(rays[0].m_collidable, ground->getRef());
    rays.clear();
    EXPECT_FALSE(m_world.rayCastEnvironment(Vec2d(-3.f, 0.f), Vec2d(3.f, 0.f), 1, 0.f, rays));
    EXPECT_FALSE(m_world.rayCastPhantoms(Vec2d(-3.f, 0.f), Vec2d(3.f, 0.f), 2, 0.f, rays));
    EXPECT_TRUE(m_world.rayCastPhantoms(Vec2d(-3.f, 0.f), Vec2d(3.f, 0.f), 4, 0.f, rays));
    rays.clear();
    // The filter would match the ground, but there is no island at depth -2.
    EXPECT_FALSE(m_world.rayCastEnvironment(Vec2d(-3.f, 0.f), Vec2d(3.f, 0.f), 0x1E, -2.f, rays));
}

TEST_F(PhysWorldTest, BroadphaseCountsTouchingBoundsAndStopsAt128) {
    struct Row {
        Vec2d min, max;
        bool candidate;
    };
    // Stored bounds (-0.5, -0.5)-(0.5, 0.5) against query boxes.
    const Row rows[] = {
        {Vec2d(0.5f, -1.f), Vec2d(2.f, 1.f), true},       // touches +x
        {Vec2d(-2.f, 0.5f), Vec2d(2.f, 2.f), true},       // touches +y
        {Vec2d(-2.f, -2.f), Vec2d(-0.5f, -0.5f), true},   // touches a corner
        {Vec2d(0.5001f, -1.f), Vec2d(2.f, 1.f), false},   // just apart
        {Vec2d(-2.f, -2.f), Vec2d(-0.5001f, 2.f), false}, // just apart on -x
    };
    PhysBody* b = body(Vec2d(), true, CollisionGroup_Environment, 0.f);
    // No frame runs in this test, so the bounds are computed by hand.
    b->updateAABB();
    for (const Row& row : rows) {
        PhysCollidableCandidates candidates;
        // The body is passed as the head of a list and the query follows its links; in this loop
        // it is the list's only member.
        PhysBroadphase::collide(AABB(row.min, row.max), b, 2, candidates);
        EXPECT_EQ(candidates.size(), row.candidate ? 1u : 0u) << row.min.x << " " << row.min.y;
    }
    for (u32 i = 0; i < 140; ++i)
        body(Vec2d(), true, CollisionGroup_Environment, 0.f)->updateAABB();
    PhysCollidableCandidates candidates;
    PhysBroadphase::collide(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)), b, 2, candidates);
    // 141 bodies overlap the box, and the list stops at 128 without overflowing. The first ones
    // walked are those kept.
    EXPECT_EQ(candidates.size(), 128u);
    EXPECT_EQ(candidates[0], b); // walk order
}

// --- zones through the world -------------------------------------------------

class PhysWorldZoneTest : public PhysWorldTest {
protected:
    // Runs after the world is built. The box has no force yet; each test copies it and sets its
    // own.
    void SetUp() override {
        m_box.m_shapeType = PhysForceModifier::ShapeType_Box;
        m_box.m_boxData.m_width = 4.f;
        m_box.m_boxData.m_height = 4.f;
    }
    PhysForceModifier_Instance instance(const PhysForceModifier& modifier) {
        PhysForceModifier_Instance i;
        // The modifier is passed by address, so it must stay alive as long as the instance; the
        // falloff is set separately, from the modifier's value.
        i.setModifier(&modifier);
        i.setFalloff(modifier.m_falloff);
        return i;
    }
    PhysForceModifier m_box;
};

TEST_F(PhysWorldZoneTest, TheFirstRegisteredGravityZoneWins) {
    Actor owner;
    owner.set2DPos(Vec2d(0.f, 0.f));
    PhysForceModifier up = m_box, left = m_box;
    up.m_force = Vec2d(0.f, 10.f);
    left.m_force = Vec2d(-10.f, 0.f);
    // The instances are registered by address, and the test removes both from the world before
    // they go out of scope.
    PhysForceModifier_Instance iUp = instance(up), iLeft = instance(left);
    // Depth 0.2 rounds to layer 0, so both zones land in one island and just the order of
    // registration decides between them.
    m_world.addGravityModifier(owner.getRef(), &iUp, 0.2f);
    m_world.addGravityModifier(owner.getRef(), &iLeft, 0.f);
    // The zone's force replaces the default gravity: adding them would give (0, -30).
    EXPECT_EQ(m_world.getGravity(Vec2d(1.f, 1.f), 0.f), Vec2d(0.f, 10.f));
    EXPECT_EQ(m_world.getGravity(Vec2d(9.f, 1.f), 0.f), Vec2d(0.f, -40.f)); // outside both
    EXPECT_EQ(m_world.getGravity(Vec2d(1.f, 1.f), 3.f), Vec2d(0.f, -40.f)); // no island there

    // A body inside the zone falls up.
    PhysBody* b = body(Vec2d(1.f, 1.f), false, CollisionGroup_Default, 0.f);
    m_world.update(1.f / 60.f);
    EXPECT_GT(b->getPos().y, 1.f);

    m_world.removeGravityModifier(owner.getRef(), &iUp);
    // With the first zone gone the second takes over, as it covers the same point.
    EXPECT_EQ(m_world.getGravity(Vec2d(1.f, 1.f), 0.f), Vec2d(-10.f, 0.f));
    EXPECT_EQ(m_world.getGravityModifiers().size(), 1u);
    // The world and the island each keep a list of zones, and a removal must take the entry out of
    // both.
    EXPECT_EQ(m_world.getIsland(DepthRange(0.f))->getGravityModifiers().size(), 1u);
    m_world.removeGravityModifier(owner.getRef(), &iUp); // gone already: nothing
    m_world.removeGravityModifier(owner.getRef(), &iLeft);
    EXPECT_TRUE(m_world.getGravityModifiers().empty());
}

TEST_F(PhysWorldZoneTest, WindKeepsTheFirstTenAndSkipsStaleOwners) {
    Actor owner;
    PhysForceModifier wind = m_box;
    wind.m_force = Vec2d(1.f, 0.f);
    // Sized once and never grown, so the addresses registered below stay valid.
    std::vector<PhysForceModifier_Instance> instances(11, instance(wind));
    for (PhysForceModifier_Instance& i : instances)
        m_world.addWindForce(owner.getRef(), &i, 0.f);
    PhysActorForcesContainer forces;
    m_world.getWindForces(Vec2d(0.5f, 0.5f), Vec2d(), 0.f, forces);
    // Eleven zones cover the point and the container takes ten; the last is left out without an
    // error.
    EXPECT_EQ(forces.size(), 10u);
    EXPECT_EQ(forces[0].m_actor, owner.getRef());
    EXPECT_EQ(forces[0].m_speedMultiplier, Vec2d(1.f, 1.f));
    // The body's wind is the sum of those ten.
    PhysBody* b = body(Vec2d(0.5f, 0.5f), false, CollisionGroup_Default, 0.f);
    // Ten times (1, 0). The eleventh zone is missing from the sum too, because the body's wind is
    // built from the same capped list.
    EXPECT_EQ(m_world.getBodyWindForce(*b, b->getPos(), Vec2d()), Vec2d(10.f, 0.f));
    // ... which a frame integrates with the body's wind multiplier.
    b->setWindMultiplier(0.5f);
    m_world.update(1.f / 60.f);
    // The wind of 10 times the multiplier 0.5 is an acceleration of 5, which over 1/60 gives the
    // speed. Gravity acts on y alone.
    EXPECT_NEAR(b->getSpeed().x, 5.f / 60.f, 1e-5f);

    // A reference that names no actor is skipped but stays registered.
    PhysBody* notAnActor = body(Vec2d(), true, CollisionGroup_Default, 0.f);
    PhysForceModifier_Instance stale = instance(wind);
    PhysWorld other; // none of the above: a second world only for this
    // The reference is valid but names a body, and the next one is empty: two ways for the owner
    // not to be an actor.
    other.addWindForce(notAnActor->getRef(), &stale, 0.f);
    other.addWindForce(ObjectRef(), &stale, 0.f);
    PhysActorForcesContainer none;
    other.getWindForces(Vec2d(), Vec2d(), 0.f, none);
    EXPECT_TRUE(none.empty());
    // Skipping happens at query time; the entries stay until removeWindForce is called for them.
    EXPECT_EQ(other.getWindForceModifiers().size(), 2u);
    // Removed one by one, as all eleven share an owner and the instance tells them apart.
    for (PhysForceModifier_Instance& i : instances)
        m_world.removeWindForce(owner.getRef(), &i);
    EXPECT_TRUE(m_world.getWindForceModifiers().empty());
    EXPECT_TRUE(m_world.getIsland(DepthRange(0.f))->getWindForceModifiers().empty());
}

// --- determinism -----------------------------------------------------------

u64 physWorldRunHash() {
    // Everything the scene needs is local, so a second call starts from nothing and can differ
    // only through state kept outside the function.
    IdServer ids;
    PhysWorld world;
    PhysShapeCircle circle(0.25f);
    Actor owner;
    owner.set2DPos(Vec2d(2.f, -3.f));
    PhysForceModifier windZone;
    windZone.m_shapeType = PhysForceModifier::ShapeType_Circle;
    windZone.m_circleData.m_radius = 6.f;
    windZone.m_force = Vec2d(7.f, 2.f);
    windZone.m_falloff = 0.3f;
    PhysForceModifier_Instance wind;
    wind.setModifier(&windZone);
    wind.setFalloff(windZone.m_falloff);
    world.addWindForce(owner.getRef(), &wind, 0.f);

    // A rope of 12 bodies hanging from a static anchor.
    std::vector<PhysBody*> bodies;
    PhysBodyInitCommonInfo info;
    info.m_angle = 0.f;
    // Thirteen bodies, 0.5 apart along x. The first is static and the other twelve each get a link
    // to the one before.
    for (u32 i = 0; i < 13; ++i) {
        info.m_static = i == 0 ? 1 : 0;
        info.m_pos = Vec2d(f32(i) * 0.5f, 0.f);
        bodies.push_back(world.allocBody(&circle, info));
        world.insertBody(bodies.back(), 0.f);
        if (i) {
            PhysConstraintInitCommonInfo c;
            c.m_bodyA = bodies[i - 1];
            c.m_bodyB = bodies[i];
            c.m_length = 0.5f;
            // The limits let a link run from 0.4 to 0.6, so both the spring and the solver take
            // part in the result.
            c.m_limitLength = 1;
            c.m_minLengthOffset = -0.1f;
            c.m_maxLengthOffset = 0.1f;
            c.m_stiffness = 30.f;
            c.m_damping = 0.5f;
            world.insertConstraint(world.allocConstraint(c));
        }
    }
    // FNV-1a: for each byte, xor first and then multiply. A change in any byte spreads through the
    // rest of the hash.
    u64 hash = 14695981039346656037ull;
    auto mix = [&hash](f32 v) {
        u32 bits;
        // Hashes the bits, so the smallest rounding difference shows, and even 0 and -0 count as
        // different.
        std::memcpy(&bits, &v, 4);
        for (u32 k = 0; k < 4; ++k) {
            // Bytes are taken by shifting, low one first, so the hash does not depend on the
            // machine's byte order.
            hash ^= (bits >> (8 * k)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    };
    // 600 frames are ten seconds of simulated time, in which a tiny difference can grow through
    // the links.
    for (u32 frame = 0; frame < 600; ++frame)
        world.update(1.f / 60.f);
    for (const PhysBody* b : bodies) {
        mix(b->getPos().x);
        mix(b->getPos().y);
        mix(b->getSpeed().x);
        mix(b->getSpeed().y);
    }
    // The wind instance is declared after the world and so is destroyed before it; it must be out
    // of the world's list by then.
    world.removeWindForce(owner.getRef(), &wind);
    return hash;
}

// The runs are compared with each other, not with a stored number, so the test asks for
// repeatability and does not tie the result to one compiler or processor.
TEST(PhysWorldDeterminism, AFixedWorldRunTwiceGivesTheSameHash) {
    const u64 first = physWorldRunHash();
    const u64 second = physWorldRunHash();
    EXPECT_EQ(first, second);
}

} // namespace physworldtest
