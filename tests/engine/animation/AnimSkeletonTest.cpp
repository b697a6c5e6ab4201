// Skeleton bones and animation polylines: the bone order, the lookups, the
// pose operations and the world points of polyline points.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/AnimPolyline.h"
#include "engine/animation/AnimSkeleton.h"

namespace animskeletontest {

using namespace ZOK;

TEST(AnimSkeletonTest, BoneOrderPutsParentsFirstAndTheRootAtTheHead) {
    AnimSkeleton empty;
    EXPECT_EQ(empty.getRootIndex(), -1);
    EXPECT_EQ(empty.getBoneAt(0), nullptr);
    EXPECT_EQ(empty.getBoneIndex(StringID("root")), -1);
    AnimPolyline* none = nullptr;
    EXPECT_FALSE(empty.getPolyline(StringID("top"), none)) << "no bank";

    // A child listed before its parent; "root" not first in the file.
    AnimSkeleton s;
    const i32 hand = s.addBone(StringID("hand"));
    const i32 arm = s.addBone(StringID("arm"));
    const i32 root = s.addBone(StringID("root"));
    s.setBoneParent(hand, arm);
    s.setBoneParent(arm, root);
    EXPECT_EQ(s.getBoneCount(), 3u);
    EXPECT_EQ(s.getBoneIndex(StringID("arm")), arm);
    EXPECT_EQ(s.getBoneIndex(StringID("leg")), -1);
    EXPECT_EQ(s.getBoneAt(-1), nullptr);
    EXPECT_EQ(s.getBoneAt(3), nullptr);
    EXPECT_EQ(s.getRootIndex(), root);
    const auto& order = s.getBonesOrder();
    ASSERT_EQ(order.size(), 3u);
    for (u32 i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i]->m_orderPos, i32(i));
        if (order[i]->m_parent) {
            EXPECT_LT(order[i]->m_parent->m_orderPos, i32(i)) << "parent before child";
        }
    }

    // Without a bone named "root": the topmost ancestor of the first bone.
    AnimSkeleton t;
    const i32 a = t.addBone(StringID("a"));
    const i32 b = t.addBone(StringID("b"));
    t.setBoneParent(a, b);
    EXPECT_EQ(t.getRootIndex(), b);

    // A parent cycle in bad data: every bone listed once, the walk ends.
    t.setBoneParent(b, a);
    EXPECT_EQ(t.getBonesOrder().size(), 2u);
}

TEST(AnimSkeletonTest, PoseFromLocalValues) {
    AnimSkeleton s;
    const i32 root = s.addBone(StringID("root"));
    const i32 arm = s.addBone(StringID("arm"), root);
    AnimBoneDynList bones;
    bones.resize(2);
    s.SetTPause(bones);
    EXPECT_EQ(bones[0].m_pos, Vec2d(0.f, 0.001f)); // the constructed values
    EXPECT_EQ(bones[0].m_length, 0.001f);

    bones[u32(root)].m_posLocal = Vec2d(1.f, 0.f);
    bones[u32(root)].m_length = 2.f;
    bones[u32(arm)].m_length = 1.f;
    bones[u32(arm)].m_angleLocal = 1.5707963f;
    bones[u32(arm)].m_posLocal = Vec2d(0.f, 0.5f);
    s.ComputeBonesGlobalPos(bones);
    s.ComputeBonesEnd(bones, 0);
    // The arm starts at the root's tip plus its offset in the root's axes.
    EXPECT_NEAR(bones[u32(arm)].m_pos.x, 3.f, 1e-5f);
    EXPECT_NEAR(bones[u32(arm)].m_pos.y, 0.5f, 1e-5f);
    EXPECT_NEAR(bones[u32(root)].m_posEnd.x, 3.f, 1e-5f);
    // A quarter turn in the frame whose y points down.
    EXPECT_NEAR(bones[u32(arm)].m_posEnd.x, 3.f, 1e-4f);
    EXPECT_NEAR(bones[u32(arm)].m_posEnd.y, -0.5f, 1e-4f);
    // Parent scale stretches the child's offset.
    bones[u32(root)].m_scale = Vec2d(2.f, 1.f);
    s.ComputeBonesGlobalPos(bones);
    EXPECT_NEAR(bones[u32(arm)].m_pos.x, 5.f, 1e-5f);
    // With flipY a root at local (0, 1) lands at (0, 0).
    bones[u32(root)].m_posLocal = Vec2d(0.f, 1.f);
    s.ComputeBonesGlobalPos(bones);
    s.ComputeBonesEnd(bones, 1);
    EXPECT_NEAR(bones[u32(root)].m_pos.y, 0.f, 1e-6f);
}

TEST(AnimSkeletonTest, PolylinePoints) {
    AnimSkeleton s;
    s.addBone(StringID("root"));
    AnimPolyline p;
    p.m_name = StringID("top");
    p.m_type = 3;
    const Vec2d locals[] = {Vec2d(0.f, 0.f), Vec2d(1.f, 0.f), Vec2d(0.5f, 1.f)};
    for (const Vec2d& l : locals) {
        AnimPolylinePoint point;
        point.m_localPos = l;
        point.m_boneId = 0;
        p.m_points.push_back(point);
    }
    AnimPolylinePoint stray;
    stray.m_boneId = 42; // names no bone
    p.m_points.push_back(stray);
    p.m_pointNameKeys.push_back(StringID("tip").getId());
    p.m_pointNameIndices.push_back(1);
    p.m_pointNameKeys.push_back(StringID("beyond").getId());
    p.m_pointNameIndices.push_back(9);
    p.m_pointNameKeys.push_back(StringID("no index").getId());
    AnimPolylineBank* bank = new AnimPolylineBank();
    bank->addPolyline(p);
    EXPECT_FALSE(bank->resolvePtr(&s)) << "one point names no bone";
    s.setPolylineBank(bank);
    AnimPolyline* found = nullptr;
    ASSERT_TRUE(s.getPolyline(StringID("top"), found));
    EXPECT_FALSE(s.getPolyline(StringID("side"), found));
    ASSERT_TRUE(s.getPolyline(StringID("top"), found));
    // The stray point falls back to the first bone of the order.
    EXPECT_EQ(found->getPointAt(3).m_bone, s.getBoneAt(0));
    EXPECT_EQ(found->getType(), AnimPolyline::PolylineType(3));
    EXPECT_EQ(found->getNamedPointCount(), 2u);
    EXPECT_EQ(found->getPointIndex(StringID("tip")), 1);
    EXPECT_EQ(found->getPointIndex(StringID("beyond")), -1) << "an index outside the points";
    EXPECT_EQ(found->getPointIndex(StringID("no index")), -1);

    AnimBoneDynList bones;
    bones.resize(1);
    bones[0].m_pos = Vec2d(1.f, 1.f);
    bones[0].m_posEnd = Vec2d(3.f, 1.f);
    bones[0].m_length = 2.f;
    Vec2d out[4];
    struct Case {
        const char* what;
        Vec2d scale;
        i32 mirrored;
        f32 acrossY; // y of the point one unit across
    };
    const Case cases[] = {
        {"plain", Vec2d(1.f, 1.f), 0, 2.f},
        {"mirrored: the other side", Vec2d(1.f, 1.f), 1, 0.f},
        {"negative determinant: the other side", Vec2d(1.f, -1.f), 0, 0.f},
        {"both cancel", Vec2d(1.f, -1.f), 1, 2.f},
    };
    for (const Case& k : cases) {
        bones[0].m_scale = k.scale;
        found->ComputeGlobalPos(bones, out, k.mirrored);
        EXPECT_EQ(out[0], Vec2d(1.f, 1.f)) << k.what << ": on the origin";
        EXPECT_EQ(out[1], Vec2d(3.f, 1.f)) << k.what << ": on the tip";
        EXPECT_NEAR(out[2].x, 2.f, 1e-6f) << k.what;
        EXPECT_NEAR(out[2].y, k.acrossY, 1e-6f) << k.what;
    }
    // A bone of no length gives no offset across (no division by zero).
    bones[0].m_length = 0.f;
    bones[0].m_scale = Vec2d(1.f, 1.f);
    found->ComputeGlobalPos(bones, out, 0);
    EXPECT_TRUE(std::isfinite(out[2].y));
}

} // namespace animskeletontest
