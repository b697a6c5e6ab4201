// The avoidance manager's records: members by object, the active list,
// the neighbours on each side, the overlap test and the pushes.
#include <gtest/gtest.h>

#include <vector>

#include "game/manager/Bor_AvoidanceManager.h"

namespace {

using namespace ZOK;

// Places squad member records on a plane and checks how each keeps its distance from the nearest
// active record on either side. The manager owns the records and lists the active ones; a record
// searches that list for its neighbours, turns each distance into an overlap and a push, then
// combines both sides. Adding or removing a member refreshes the active list, while a change of
// the active flag shows only after an update. Tests write the record fields directly to set up
// each situation.
class AvoidanceTest : public ::testing::Test {
protected:
    // The target is set to the same point as the position, so distances agree until a test moves
    // one of them. Calling this again for a known object moves its existing record, since
    // addMember returns the same one.
    Bor_SquadMemberData* at(u32 object, f32 x, f32 y = 0.f) {
        Bor_SquadMemberData* m = m_manager.addMember(ObjectRef(object));
        m->pos = Vec2d(x, y);
        m->targetPos = Vec2d(x, y);
        return m;
    }
    Bor_AvoidanceManager m_manager;
};

TEST_F(AvoidanceTest, MembersByObjectInTheirOrder) {
    Bor_SquadMemberData* a = m_manager.addMember(ObjectRef(1));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->object, ObjectRef(1));
    EXPECT_EQ(a->radius, 1.f);
    EXPECT_EQ(a->margin, 0.2f);
    EXPECT_EQ(a->active, 1);
    EXPECT_EQ(a->pos, Vec2d(0.f, 0.f));
    EXPECT_EQ(a->targetPos, Vec2d(0.f, 0.f));
    EXPECT_EQ(a->blocked, 0);
    EXPECT_EQ(m_manager.addMember(ObjectRef(1)), a) << "twice: the same record";
    Bor_SquadMemberData* b = m_manager.addMember(ObjectRef(2));
    Bor_SquadMemberData* c = m_manager.addMember(ObjectRef(3));
    EXPECT_EQ(m_manager.getMembers().size(), 3u);
    EXPECT_EQ(m_manager.getActiveMembers().size(), 3u) << "adding runs the update";
    m_manager.removeMember(ObjectRef(2));
    ASSERT_EQ(m_manager.getMembers().size(), 2u);
    EXPECT_EQ(m_manager.getMembers()[0], a);
    EXPECT_EQ(m_manager.getMembers()[1], c) << "the others keep their order";
    EXPECT_EQ(m_manager.getActiveMembers().size(), 2u) << "removing runs the update";
    EXPECT_EQ(m_manager.findMember(ObjectRef(2)), nullptr);
    m_manager.removeMember(ObjectRef(9)); // unknown: ignored
    EXPECT_EQ(m_manager.getMembers().size(), 2u);
    (void)b;
}

TEST_F(AvoidanceTest, AnInactiveRecordIsUnseenAfterTheUpdate) {
    Bor_SquadMemberData* self = at(1, 0.f);
    Bor_SquadMemberData* right = at(2, 1.f);
    Bor_SquadMemberData* left = nullptr;
    Bor_SquadMemberData* found = nullptr;
    // Writing the flag does not touch the active list, so the neighbour search goes on finding
    // this record until update rebuilds the list.
    right->active = 0;
    self->getNeighbors(left, found);
    EXPECT_EQ(found, right) << "still listed until the update";
    m_manager.update(0.f);
    self->getNeighbors(left, found);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(m_manager.getActiveMembers().size(), 1u);
    // The list keeps its capacity from frame to frame.
    const size_t capacity = m_manager.getActiveMembers().capacity();
    // The capacity was read while the list held one entry. Bringing the second back and updating
    // twice must fit in the storage already there.
    right->active = 1;
    m_manager.update(0.f);
    m_manager.update(0.f);
    EXPECT_EQ(m_manager.getActiveMembers().capacity(), capacity);
}

TEST_F(AvoidanceTest, TheNearestNeighbourOnEachSide) {
    Bor_SquadMemberData* self = at(1, 0.f);
    // Only x decides the side, and a difference of 0 goes to the right. The distance still uses y,
    // so this one is 3 away.
    Bor_SquadMemberData* above = at(2, 0.f, 3.f);
    Bor_SquadMemberData* nearLeft = at(3, -1.f);
    at(4, -2.f);
    Bor_SquadMemberData* left = nullptr;
    Bor_SquadMemberData* right = nullptr;
    self->getNeighbors(left, right);
    EXPECT_EQ(left, nearLeft);
    EXPECT_EQ(right, above) << "straight above counts as on the right";
    // A tie: the first one found wins.
    Bor_SquadMemberData* first = at(5, 2.f);
    at(6, 2.f);
    self->getNeighbors(left, right);
    EXPECT_EQ(right, first);
    // Alone: nobody on either side.
    Bor_AvoidanceManager alone;
    // Both pointers still hold results from the first manager, so the null checks also show that
    // the search clears its outputs.
    Bor_SquadMemberData* only = alone.addMember(ObjectRef(1));
    only->getNeighbors(left, right);
    EXPECT_EQ(left, nullptr);
    EXPECT_EQ(right, nullptr);
}

TEST_F(AvoidanceTest, ThePenetrationOfOneSide) {
    struct Case {
        const char* name;
        f32 a, b;
        int leads, otherBlocked;
        f32 otherGap;
        f32 push, overlap;
        int blocked;
    };
    // The overlap is b minus a: the contact distance less the actual one. With the margin of 0.2,
    // 2 - 1.85 = 0.15 gives no push, while 2 - 1.5 = 0.5 is pushed in full, not reduced by the
    // margin. Against a blocked neighbour, an overlap of 1 with a gap of 0.5 gives a push of 0.5;
    // with a gap of -0.1 the push is 0 and the member is held.
    const Case cases[] = {
        {"at contact: no push", 2.f, 2.f, 0, 0, 0.f, 0.f, 0.f, 0},
        {"overlap within the margin: no push", 1.85f, 2.f, 0, 0, 0.f, 0.f, 0.15f, 0},
        {"overlap past the margin: pushed apart", 1.5f, 2.f, 0, 0, 0.f, 0.5f, 0.5f, 0},
        {"far, not leading: no push", 3.f, 2.f, 0, 0, 0.f, 0.f, -1.f, 0},
        {"far and leading: closes up", 3.f, 2.f, 1, 0, 0.f, -1.f, -1.f, 0},
        {"against a blocked neighbour with room: no more than the room", 1.f, 2.f, 0, 1, 0.5f, 0.5f, 1.f, 0},
        {"against a blocked neighbour with more room: the whole push", 1.5f, 2.f, 0, 1, 3.f, 0.5f, 0.5f, 0},
        {"against a blocked neighbour, no room: held", 1.f, 2.f, 0, 1, -0.1f, 0.f, 1.f, 1},
        {"a gap within the margin changes nothing", 1.f, 2.f, 0, 1, 0.1f, 1.f, 1.f, 0},
        {"leading ignores the other side", 1.f, 2.f, 1, 1, -0.1f, 1.f, 1.f, 0},
    };
    Bor_SquadMemberData* self = at(1, 0.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f32 push = 0.f, overlap = 0.f;
        int blocked = 0;
        self->getPenetration(c.a, c.b, c.leads, c.otherBlocked, c.otherGap, push, overlap, blocked);
        EXPECT_FLOAT_EQ(push, c.push);
        EXPECT_FLOAT_EQ(overlap, c.overlap);
        EXPECT_EQ(blocked, c.blocked);
    }
}

TEST_F(AvoidanceTest, AvoidNeighborsOnBothSides) {
    Bor_SquadMemberData* self = at(1, 0.f);
    Bor_SquadMemberData::AvoidanceData out;
    // A stale value is planted to show that the outputs are reset even when there is no neighbour.
    out.leftPush = 9.f;
    self->avoidNeighbors(0, out);
    EXPECT_EQ(out.leftPush, 0.f) << "nobody: all zero";
    EXPECT_EQ(out.rightOverlap, 0.f);
    EXPECT_FALSE(out.blocked);

    // A neighbour overlapping on the left, another at contact on the right.
    Bor_SquadMemberData* left = at(2, -1.5f);
    Bor_SquadMemberData* right = at(3, 2.f);
    self->avoidNeighbors(0, out);
    EXPECT_FLOAT_EQ(out.leftPush, 0.5f);
    EXPECT_FLOAT_EQ(out.leftOverlap, 0.5f);
    EXPECT_EQ(out.rightPush, 0.f);
    EXPECT_EQ(out.rightOverlap, 0.f);
    EXPECT_FALSE(out.blocked);
    // The right one blocked and leaving no room: squeezed, the member is held.
    right->blocked = 1;
    // The right target, at 1.9, lies inside the contact distance of 2, which leaves a gap of -0.1.
    // The left push of 0.5 would drive the member that way, so it is cancelled.
    right->targetPos = Vec2d(1.9f, 0.f);
    self->avoidNeighbors(0, out);
    EXPECT_EQ(out.leftPush, 0.f);
    EXPECT_TRUE(out.blocked);
    // The distance is to the neighbour's target, from this one's position.
    right->blocked = 0;
    // The left target is now 4 away while its position is still 1.5 away. The overlap becomes 2 -
    // 4 = -2, and leading turns it into a pull of the same size.
    left->targetPos = Vec2d(-4.f, 0.f);
    self->avoidNeighbors(1, out);
    EXPECT_FLOAT_EQ(out.leftPush, -2.f) << "leading on the left: closes up";
    EXPECT_EQ(out.rightPush, 0.f) << "an overlap of 0.1 lies within the margin";
    EXPECT_NEAR(out.rightOverlap, 0.1f, 1e-6f);
}

} // namespace
