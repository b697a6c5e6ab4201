/*
 * Checks a key-frame store that holds a position, a rotation and a scale spline, where a key
 * carries a value, a time and an interpolation kind. The tests add keys through the template, then
 * read them back by kind and index, sample them by time, cut a range out, and write and reread the
 * record. Global positions have an offset subtracted on the way in and added on the way out, so
 * both calls must be given the same offset. The last test has the factory make the object from its
 * class hash and round-trips that as well.
 */
#include "engine/animation/Trajectory.h"

#include <gtest/gtest.h>

#include "core/object/BaseObject.h"
#include "engine/scene/BaseObjectFactory.h"
#include "support/Bytes.h"

using namespace ZOK;

namespace {

// An owner whose frame count the test picks; the template uses that count as the upper limit for
// bounded keys.
class FrameOwner : public TrajectoryOwner {
public:
    explicit FrameOwner(f32 frames) : m_frames(frames) {}
    f32 getFrameCount() const override { return m_frames; }
    f32 m_frames;
};

// Only x is non-zero, so an offset that is missed or applied twice shows up in x: 12 is stored as
// 2 and read back as 12.
const Vec3d Offset(10.f, 0.f, 0.f);

TEST(TrajectoryTemplateTest, GlobalPositionsAreKeptRelativeToTheOffset) {
    Trajectory_Template t;
    EXPECT_TRUE(t.isEmpty());
    ASSERT_TRUE(t.addGlobalPosData(Vec3d(12.f, 1.f, 0.f), Offset, Spline::interp_linear, 0.f, 0));
    EXPECT_FALSE(t.isEmpty());
    EXPECT_EQ(t.getPosSpline().GetNthPoint(0), Vec3d(2.f, 1.f, 0.f));
    EXPECT_EQ(t.getDataAt(TrajectoryData_GlobalPosition, 0, Offset), Vec3d(12.f, 1.f, 0.f));
    EXPECT_EQ(t.getDataAt(TrajectoryData_Position, 0, Offset), Vec3d(2.f, 1.f, 0.f)) << "position: stored unchanged";
    // Kinds 0 and 3 share the position spline.
    EXPECT_EQ(t.getCount(TrajectoryData_Position), 1u);
    EXPECT_EQ(t.getCount(TrajectoryData_GlobalPosition), 1u);
    EXPECT_EQ(t.getCount(TrajectoryData_Rotation), 0u);

    // This kind takes the value as already relative, so x stays 4 although an offset is passed.
    ASSERT_TRUE(t.addData(TrajectoryData_Position, Vec3d(4.f, 1.f, 0.f), Offset, Spline::interp_linear, 10.f, 0));
    Vec3d out;
    ASSERT_TRUE(t.computeGlobalPosAtTime(5.f, out, Offset));
    // Time 5 is halfway between x = 2 at time 0 and x = 4 at time 10, which gives 3; the offset of
    // 10 makes it 13.
    EXPECT_NEAR(out.x, 13.f, 1e-5f);
    EXPECT_NEAR(out.y, 1.f, 1e-5f);
}

TEST(TrajectoryTemplateTest, BoundedKeysStayWithinTheOwnersFrames) {
    const FrameOwner owner(100.f);
    Trajectory_Template t;
    t.setOwner(&owner);
    // The final argument 1 asks for the bounds check. Times -1 and 101 are dropped while 0 and 100
    // stay, so both ends of the range are included.
    for (f32 time : {-1.f, 0.f, 100.f, 101.f})
        t.addRotData(Vec3d(time, 0.f, 0.f), Spline::interp_linear, time, 1);
    ASSERT_EQ(t.getCount(TrajectoryData_Rotation), 2u);
    EXPECT_EQ(t.getDataTimeAt(TrajectoryData_Rotation, 0), 0.f);
    EXPECT_EQ(t.getDataTimeAt(TrajectoryData_Rotation, 1), 100.f);
    // Unbounded keys, or keys without an owner, are all kept.
    t.addScaleData(Vec3d::One, Spline::interp_constant, 101.f, 0);
    Trajectory_Template free;
    // Time -1 with the bounds flag set would be dropped under an owner; without one there is no
    // range to test against.
    free.addScaleData(Vec3d::One, Spline::interp_constant, -1.f, 1);
    EXPECT_EQ(t.getCount(TrajectoryData_Scale), 1u);
    EXPECT_EQ(free.getCount(TrajectoryData_Scale), 1u);
    EXPECT_EQ(t.getDataInterpAt(TrajectoryData_Scale, 0), Spline::interp_constant);
}

TEST(TrajectoryTemplateTest, QueriesOutsideTheKeysOrKindsGiveZeros) {
    Trajectory_Template t;
    t.addScaleData(Vec3d(2.f, 2.f, 2.f), Spline::interp_constant, 3.f, 0);
    const TrajectoryDataType unknown = TrajectoryDataType(7);
    EXPECT_FALSE(t.addData(unknown, Vec3d::One, Vec3d::Zero, Spline::interp_linear, 0.f, 0));
    EXPECT_EQ(t.getCount(unknown), 0u);
    for (TrajectoryDataType kind : {TrajectoryData_Scale, unknown}) {
        // The scale spline has one key, so index 1 is the first one past its end. For the unknown
        // kind even index 0 has to miss.
        const u32 index = kind == unknown ? 0u : 1u;
        EXPECT_EQ(t.getDataAt(kind, index, Offset), Vec3d::Zero) << kind;
        EXPECT_EQ(t.getDataTimeAt(kind, index), 0.f) << kind;
        EXPECT_EQ(t.getDataInterpAt(kind, index), Spline::interp_linear) << kind;
    }
    // No key: the output is left as it was.
    Vec3d out(5.f, 6.f, 7.f);
    EXPECT_FALSE(t.computeRotAtTime(1.f, out));
    EXPECT_FALSE(t.computeGlobalPosAtTime(1.f, out, Offset));
    EXPECT_EQ(out, Vec3d(5.f, 6.f, 7.f));
    // Time 4 lies after the only key, at time 3, and the constant key holds its value there.
    EXPECT_TRUE(t.computeScaleAtTime(4.f, out));
    EXPECT_EQ(out, Vec3d(2.f, 2.f, 2.f));
}

TEST(TrajectoryTemplateTest, ExtractKeepsAKeyRangeMovedInTime) {
    Trajectory_Template t;
    for (int i = 0; i < 5; ++i)
        t.addRotData(Vec3d(f32(i), 0.f, 0.f), Spline::interp_linear, f32(i), 0);
    EXPECT_FALSE(t.extractData(TrajectoryDataType(9), 0, 1, 0.f));
    EXPECT_FALSE(t.extractData(TrajectoryData_Rotation, 4, 2, 0.f)) << "past the keys";
    // In 32 bits 1 + 0xFFFFFFFF is 0, so a check on the plain sum would accept this range.
    EXPECT_FALSE(t.extractData(TrajectoryData_Rotation, 1, 0xFFFFFFFFu, 0.f)) << "a range that wraps";
    // A refused extraction leaves the five keys in place.
    EXPECT_EQ(t.getCount(TrajectoryData_Rotation), 5u);
    ASSERT_TRUE(t.extractData(TrajectoryData_Rotation, 1, 3, 10.f));
    ASSERT_EQ(t.getCount(TrajectoryData_Rotation), 3u);
    EXPECT_EQ(t.getDataAt(TrajectoryData_Rotation, 0, Vec3d::Zero), Vec3d(1.f, 0.f, 0.f));
    // Keys 1, 2 and 3 survive with their values; only the times move, so the last one goes from 3
    // to 3 + 10 = 13.
    EXPECT_EQ(t.getDataTimeAt(TrajectoryData_Rotation, 2), 13.f);
}

TEST(TrajectoryTemplateTest, TheRecordRoundTripsItsThreeSplines) {
    Trajectory_Template t;
    t.addGlobalPosData(Vec3d(12.f, 1.f, 0.f), Offset, Spline::interp_spline, 0.f, 0);
    t.addGlobalPosData(Vec3d(15.f, 3.f, 1.f), Offset, Spline::interp_bezier, 20.f, 0);
    t.addRotData(Vec3d(0.f, 0.f, 1.f), Spline::interp_linear, 5.f, 0);
    t.addScaleData(Vec3d(2.f, 1.f, 1.f), Spline::interp_constant, 7.f, 0);
    const testsupport::Bytes bytes = testsupport::writeRecord(t);
    Trajectory_Template back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.getCount(TrajectoryData_Position), 2u);
    EXPECT_EQ(back.getDataAt(TrajectoryData_GlobalPosition, 1, Offset), Vec3d(15.f, 3.f, 1.f));
    EXPECT_EQ(back.getDataInterpAt(TrajectoryData_Position, 1), Spline::interp_bezier);
    EXPECT_EQ(back.getDataTimeAt(TrajectoryData_Scale, 0), 7.f);
    // Comparing the rewritten bytes also covers the fields that are not checked one by one above.
    EXPECT_EQ(testsupport::writeRecord(back), bytes);
    // A truncated record fails.
    Trajectory_Template cut;
    EXPECT_TRUE(testsupport::readRecord(cut, bytes.data(), bytes.size() - 3).failed);
}

TEST(TrajectoryTest, TheObjectIsMadeByClassAndReadsAsAPickable) {
    // The factory is a shared instance; it is destroyed at the end only if this test was the one
    // to create it.
    const bool ours = !BaseObjectFactory::instance();
    BaseObjectFactory* factory = BaseObjectFactory::create();
    ASSERT_NE(factory, nullptr);
    IRTTIObject* made = factory->CreateObjectRaw(ClassCRC::hash("Trajectory"));
    Trajectory* trajectory = DynamicCast<Trajectory>(made);
    ASSERT_NE(trajectory, nullptr);
    EXPECT_EQ(trajectory->getObjectType(), u32(BaseObject::eTrajectory));
    EXPECT_EQ(trajectory->getTrajectoryTemplate(), nullptr);
    EXPECT_EQ(trajectory->getTransform().m[0][0], 1.f);
    EXPECT_EQ(trajectory->getTransform().m[3][0], 0.f);
    Trajectory_Template t;
    trajectory->init(&t);
    EXPECT_EQ(trajectory->getTrajectoryTemplate(), &t);

    trajectory->setLocalInitialPos(Vec3d(1.f, 2.f, 3.f));
    const testsupport::Bytes bytes = testsupport::writeRecord(*trajectory);
    Trajectory back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(testsupport::writeRecord(back), bytes);
    // Both pointers name the same object, so it is deleted once, while the template it points to
    // is still alive.
    delete made;
    if (ours)
        BaseObjectFactory::destroy();
}

} // namespace
