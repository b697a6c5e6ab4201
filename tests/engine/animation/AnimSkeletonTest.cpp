// Skeleton bones and animation polylines: the bone order and root, the
// minimal list, the pose operations and the world points of polyline points.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimPolyline.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"

namespace animskeletontest {

using namespace ZOK;

// Names the bone by identifier only. m_bone is filled in later, when the bank is resolved against
// a skeleton. Most tests here pass a bone's index, which works because a bone added without an
// identifier of its own answers to its index.
AnimPolylinePoint pointOn(u32 identifier, Vec2d local = Vec2d()) {
    AnimPolylinePoint p;
    p.m_boneId = identifier;
    p.m_localPos = local;
    return p;
}

AnimPolyline polylineOf(const char* name, std::vector<AnimPolylinePoint> points) {
    AnimPolyline p;
    p.m_name = StringID(name);
    for (const AnimPolylinePoint& point : points)
        p.m_points.push_back(point);
    return p;
}

TEST(AnimSkeletonTest, TheOrderPutsParentsFirstAndTheRootAtTheHead) {
    struct Bone {
        const char* name;
        // An index into the same list, -1 for none. It may point at a later bone.
        i32 parent;
    };
    struct Case {
        const char* what;
        std::vector<Bone> bones; // in file order
        i32 root;                // expected index of the first bone of the order
    } cases[] = {
        {"\"root\" not first in the file is first in the order", {{"a", -1}, {"root", -1}, {"b", 0}}, 1},
        {"without \"root\", the topmost ancestor of the first bone", {{"x", 1}, {"y", 2}, {"z", -1}, {"w", -1}}, 2},
        {"a child listed before its parent", {{"hand", 1}, {"arm", 2}, {"root", -1}, {"tail", 2}}, 2},
        {"a skeleton without bones", {}, -1},
    };
    for (const Case& c : cases) {
        AnimSkeleton s;
        // The bones are added first without parents and linked in a second pass, because a parent
        // may come later in the list, as in the case of a child listed before its parent.
        for (const Bone& b : c.bones)
            s.addBone(StringID(b.name));
        for (u32 i = 0; i < c.bones.size(); ++i)
            s.setBoneParent(i32(i), c.bones[i].parent);
        // In the case without "root", x hangs on y and y on z, so the walk up from the first bone
        // ends at index 2. w has no parent either but is not chosen, since x doesn't descend from
        // it.
        EXPECT_EQ(s.getRootIndex(), c.root) << c.what;
        const AnimSkeleton::BoneList& order = s.getBonesOrder();
        // Fatal, because the loop below indexes the order and a short list would make it
        // meaningless.
        ASSERT_EQ(order.size(), c.bones.size()) << c.what;
        for (u32 i = 0; i < order.size(); ++i) {
            // m_orderPos is the reverse lookup: it must give the place of the bone in this list,
            // or the parent comparison below would prove nothing.
            EXPECT_EQ(order[i]->m_orderPos, i32(i)) << c.what;
            if (order[i]->m_parent) {
                EXPECT_LT(order[i]->m_parent->m_orderPos, i32(i)) << c.what << ": parent before child";
            }
        }
    }

    // "root" goes first even when data gives it a parent (shipped data gives
    // none): that parent then follows it.
    AnimSkeleton adopted;
    const i32 top = adopted.addBone(StringID("top"));
    // "root" is a child of "top" here, so the rule of parents first and the rule of "root" first
    // conflict. The name wins: "root" is at 0 and "top" at 1.
    const i32 rootBone = adopted.addBone(StringID("root"), top);
    EXPECT_EQ(adopted.getRootIndex(), rootBone);
    EXPECT_EQ(adopted.getBoneAt(top)->m_orderPos, 1);

    AnimSkeleton empty;
    // With no bones, index 0 is already out of range, and the answer is a null pointer.
    EXPECT_EQ(empty.getBoneAt(0), nullptr);
    EXPECT_EQ(empty.getBoneIndex(StringID("root")), -1);
    AnimPolyline* none = nullptr;
    EXPECT_FALSE(empty.getPolyline(StringID("top"), none)) << "no bank";

    // A parent cycle in bad data: every bone listed once, the walks end.
    AnimSkeleton t;
    const i32 a = t.addBone(StringID("a"));
    const i32 b = t.addBone(StringID("b"), a);
    // Closes the loop: a hangs on b and b on a, so neither bone has a topmost ancestor.
    t.setBoneParent(a, b);
    EXPECT_EQ(t.getBonesOrder().size(), 2u);
    AnimPolylineBank* bank = new AnimPolylineBank();
    // Collecting the ancestors of a goes to b and back to a. It has to stop at a bone already
    // taken, which gives two members.
    bank->addPolyline(polylineOf("loop", {pointOn(u32(a))}));
    t.setPolylineBank(bank);
    EXPECT_EQ(t.getMinimalList().size(), 2u);
}

// root -> spine -> arm -> hand, spine -> leg, root -> tail.
struct Body {
    AnimSkeleton s;
    i32 root, spine, arm, hand, leg, tail;
    // Parents are added before their children, so the indexes run root 0, spine 1, arm 2, hand 3,
    // leg 4, tail 5 and agree with the hierarchy. Tests use the members rather than these numbers.
    Body() {
        root = s.addBone(StringID("root"));
        spine = s.addBone(StringID("spine"), root);
        arm = s.addBone(StringID("arm"), spine);
        hand = s.addBone(StringID("hand"), arm);
        leg = s.addBone(StringID("leg"), spine);
        tail = s.addBone(StringID("tail"), root);
    }
};

TEST(AnimSkeletonTest, TheMinimalListHoldsThePolylineBonesWithTheirAncestors) {
    Body body;
    // First on a middle bone, then on a leaf below it.
    AnimPolylineBank* bank = new AnimPolylineBank();
    bank->addPolyline(polylineOf("back", {pointOn(u32(body.spine))}));
    // Two points on the same bone must not list it twice.
    bank->addPolyline(polylineOf("grip", {pointOn(u32(body.hand)), pointOn(u32(body.hand), Vec2d(1.f, 0.f))}));
    body.s.setPolylineBank(bank);
    const AnimSkeleton::BoneList& list = body.s.getMinimalList();
    // "back" brings spine and root. "grip" adds hand and arm, whose ancestors are already there.
    // That makes four, with leg and tail left out.
    ASSERT_EQ(list.size(), 4u);
    const i32 expected[] = {body.root, body.spine, body.arm, body.hand};
    for (u32 i = 0; i < 4; ++i)
        EXPECT_EQ(list[i]->m_index, expected[i]) << "parents first, position " << i;
    for (u32 i = 0; i < body.s.getBoneCount(); ++i) {
        const bool listed = i32(i) != body.leg && i32(i) != body.tail;
        EXPECT_EQ((body.s.getBoneAt(i32(i))->m_flags & AnimBone::Flag_Minimal) != 0, listed) << "bone " << i;
    }
    // Rebuilt without the polylines: only the root is left, and bit 3 with it.
    body.s.setPolylineBank(nullptr);
    ASSERT_EQ(body.s.getMinimalList().size(), 1u);
    // Starts at 1 because bone 0 is the root, which stays in the list and keeps its bit.
    for (u32 i = 1; i < body.s.getBoneCount(); ++i)
        EXPECT_EQ(body.s.getBoneAt(i32(i))->m_flags & AnimBone::Flag_Minimal, 0) << "bone " << i;
}

TEST(AnimSkeletonTest, PoseFromLocalValues) {
    AnimSkeleton s;
    const i32 root = s.addBone(StringID("root"));
    const i32 arm = s.addBone(StringID("arm"), root);
    AnimBoneDynList bones;
    // The caller sizes the pose list, one entry for each bone, before the skeleton fills it.
    bones.resize(2);
    // Copies the rest pose into the list. Nothing was set on the rest bones, so their constructed
    // values show through.
    s.SetTPause(bones);
    EXPECT_EQ(bones[0].m_pos, Vec2d(0.f, 0.001f)); // the constructed values
    EXPECT_EQ(bones[0].m_length, 0.001f);

    bones[u32(root)].m_posLocal = Vec2d(1.f, 0.f);
    bones[u32(root)].m_length = 2.f;
    bones[u32(arm)].m_length = 1.f;
    bones[u32(arm)].m_angleLocal = MTH_PIBY2;
    bones[u32(arm)].m_posLocal = Vec2d(0.f, 0.5f);
    // The positions must come before the tips. The root starts at (1, 0) with length 2, so its tip
    // is (3, 0). The arm's offset (0, 0.5) then puts its start at (3, 0.5).
    s.ComputeBonesGlobalPos(bones);
    s.ComputeBonesEnd(bones, 0);
    // The arm starts at the root's tip plus its offset in the root's axes.
    EXPECT_NEAR(bones[u32(arm)].m_pos.x, 3.f, 1e-5f);
    EXPECT_NEAR(bones[u32(arm)].m_pos.y, 0.5f, 1e-5f);
    EXPECT_NEAR(bones[u32(root)].m_posEnd.x, 3.f, 1e-5f);
    // A quarter turn in the frame whose y points down (the fast cosine and
    // sine are good to a few 1e-4).
    EXPECT_NEAR(bones[u32(arm)].m_posEnd.x, 3.f, 1e-3f);
    // The arm starts at y 0.5 and has length 1. A turn of plus a quarter takes its tip up to 0.5 -
    // 1 = -0.5.
    EXPECT_NEAR(bones[u32(arm)].m_posEnd.y, -0.5f, 1e-3f);
    // Parent scale stretches the child's offset.
    bones[u32(root)].m_scale = Vec2d(2.f, 1.f);
    // The root's x scale of 2 makes its length of 2 count as 4, so the arm starts at 1 + 4 = 5.
    s.ComputeBonesGlobalPos(bones);
    EXPECT_NEAR(bones[u32(arm)].m_pos.x, 5.f, 1e-5f);
    // With flipY a root at local (0, 1) lands at (0, 0).
    bones[u32(root)].m_posLocal = Vec2d(0.f, 1.f);
    s.ComputeBonesGlobalPos(bones);
    // The flip is an argument of this call and not of ComputeBonesGlobalPos, so it is here that
    // m_pos changes too, not just the tip.
    s.ComputeBonesEnd(bones, 1);
    EXPECT_NEAR(bones[u32(root)].m_pos.y, 0.f, 1e-6f);
}

// The body with a polyline on the hand (minimal list: root, spine, arm,
// hand), every bone of length 1 along x, the root at rootLocal.
struct PosedBody : Body {
    AnimBoneDynList bones;
    AnimGlobalData global;
    // With the root at (1, 0), root runs from x 1 to 2, spine from 2 to 3, arm and leg from 3 to 4
    // and hand from 4 to 5, all at y 0. The tail starts at (2, 0).
    explicit PosedBody(const Vec2d& rootLocal) {
        AnimPolylineBank* bank = new AnimPolylineBank();
        bank->addPolyline(polylineOf("grip", {pointOn(u32(hand))}));
        s.setPolylineBank(bank);
        // The rest bones must be set before SetTPause copies them. A later change to them does not
        // reach the list until SetTPause runs again.
        for (u32 i = 0; i < s.getBoneCount(); ++i)
            s.getRestBone(i).m_length = 1.f;
        s.getRestBone(u32(root)).m_posLocal = rootLocal;
        // Turns the tail off the x axis, so that at least one tip has a y other than 0 and a wrong
        // y factor can be seen.
        s.getRestBone(u32(tail)).m_angleLocal = 1.f;
        bones.resize(s.getBoneCount());
        s.SetTPause(bones);
        s.ComputeBonesGlobalPos(bones);
        s.ComputeBonesEnd(bones, 0);
    }
    // The polyline is on hand, so leg and tail are the two bones that are neither on it nor above
    // it.
    bool isMinimal(u32 i) const { return i32(i) != leg && i32(i) != tail; }
};

// The expected value for the rotation tests, worked out with the standard cosine and sine apart
// from the engine's code. A positive angle takes (1, 0) towards positive y. This is the sense of
// Rotate and RotateBone, and the opposite of m_angleLocal, which takes a bone towards negative y.
Vec2d turned(const Vec2d& p, const Vec2d& about, f32 angle) {
    const f32 c = std::cos(angle), s = std::sin(angle);
    const Vec2d d = p - about;
    return about + Vec2d(d.x * c - d.y * s, d.x * s + d.y * c);
}

TEST(AnimSkeletonTest, PoseTransformsMoveTheBonesAndTheGlobalFrame) {
    // Plain function pointers, so the lambdas below can't capture anything. Constants such as the
    // pivot (1, 0) are therefore written out again in them and must be changed together with
    // rootAt.
    typedef void (*Op)(const AnimSkeleton&, AnimBoneDynList&, AnimGlobalData&, i32 minimal);
    typedef Vec2d (*Map)(const Vec2d&);
    // With the first bone at the origin, a turn about that bone and a turn about the origin would
    // give the same result, and the rotation cases could not tell them apart.
    const Vec2d rootAt(1.f, 0.f); // the first bone of the order, away from the origin
    struct Case {
        const char* what;
        Vec2d rootLocal;
        Op op;
        Map bone;   // what each touched bone point becomes
        Map global; // what each global point becomes
        // The value of m_mirror after the operation, starting from 0. A negative x factor sets it
        // whatever its size: Scale by (-2, 1) gives 1, Scale by (2, 3) leaves 0.
        i32 mirror;
        // Handed to the operation as its last argument. 1 limits it to the bones of the minimal
        // list.
        i32 minimal;
    } cases[] = {
        {"Translate by (0, 0) changes nothing", rootAt,
         [](const AnimSkeleton& s, AnimBoneDynList& b, AnimGlobalData& g, i32 m) { s.Translate(b, Vec2d(), g, m); },
         [](const Vec2d& p) { return p; }, [](const Vec2d& p) { return p; }, 0, 0},
        {"Scale by (1, 1) changes nothing", rootAt,
         [](const AnimSkeleton& s, AnimBoneDynList& b, AnimGlobalData& g, i32 m) { s.Scale(b, Vec2d(1.f, 1.f), g, m); },
         [](const Vec2d& p) { return p; }, [](const Vec2d& p) { return p; }, 0, 0},
        {"Rotate by 0 changes nothing", rootAt,
         [](const AnimSkeleton& s, AnimBoneDynList& b, AnimGlobalData& g, i32 m) { s.Rotate(b, 0.f, g, m); },
         [](const Vec2d& p) { return p; }, [](const Vec2d& p) { return p; }, 0, 0},
        {"Translate by (2, -3)", rootAt,
         [](const AnimSkeleton& s, AnimBoneDynList& b, AnimGlobalData& g, i32 m) {
             s.Translate(b, Vec2d(2.f, -3.f), g, m);
         },
         [](const Vec2d& p) { return p + Vec2d(2.f, -3.f); }, [](const Vec2d& p) { return p + Vec2d(2.f, -3.f); }, 0,
         0},
        {"Scale by (2, 3)", rootAt,
         [](const AnimSkeleton& s, AnimBoneDynList& b, AnimGlobalData& g, i32 m) { s.Scale(b, Vec2d(2.f, 3.f), g, m); },
         [](const Vec2d& p) { return Vec2d(2.f * p.x, 3.f * p.y); },
         [](const Vec2d& p) { return Vec2d(2.f * p.x, 3.f * p.y); }, 0, 0},
        {"Scale by (-1, 1) mirrors", rootAt,
         [](const AnimSkeleton& s, AnimBoneDynList& b, AnimGlobalData& g, i32 m) {
             s.Scale(b, Vec2d(-1.f, 1.f), g, m);
         },
         [](const Vec2d& p) { return Vec2d(-p.x, p.y); }, [](const Vec2d& p) { return Vec2d(-p.x, p.y); }, 1, 0},
        {"SwapHorizontal mirrors", rootAt,
         [](const AnimSkeleton& s, AnimBoneDynList& b, AnimGlobalData& g, i32 m) { s.SwapHorizontal(b, g, m); },
         [](const Vec2d& p) { return Vec2d(-p.x, p.y); }, [](const Vec2d& p) { return Vec2d(-p.x, p.y); }, 1, 0},
        {"Rotate turns the bones about the first bone, the frame about the origin", rootAt,
         [](const AnimSkeleton& s, AnimBoneDynList& b, AnimGlobalData& g, i32 m) { s.Rotate(b, 0.5f, g, m); },
         [](const Vec2d& p) { return turned(p, Vec2d(1.f, 0.f), 0.5f); },
         [](const Vec2d& p) { return turned(p, Vec2d(), 0.5f); }, 0, 0},
        {"Rotate with the first bone within 0.003 of the origin turns all about the origin", Vec2d(0.003f, 0.f),
         [](const AnimSkeleton& s, AnimBoneDynList& b, AnimGlobalData& g, i32 m) { s.Rotate(b, 0.5f, g, m); },
         [](const Vec2d& p) { return turned(p, Vec2d(), 0.5f); },
         [](const Vec2d& p) { return turned(p, Vec2d(), 0.5f); }, 0, 0},
        {"Translate in minimal mode", rootAt,
         [](const AnimSkeleton& s, AnimBoneDynList& b, AnimGlobalData& g, i32 m) {
             s.Translate(b, Vec2d(2.f, -3.f), g, m);
         },
         [](const Vec2d& p) { return p + Vec2d(2.f, -3.f); }, [](const Vec2d& p) { return p + Vec2d(2.f, -3.f); }, 0,
         1},
        {"Scale in minimal mode", rootAt,
         [](const AnimSkeleton& s, AnimBoneDynList& b, AnimGlobalData& g, i32 m) {
             s.Scale(b, Vec2d(-2.f, 1.f), g, m);
         },
         [](const Vec2d& p) { return Vec2d(-2.f * p.x, p.y); }, [](const Vec2d& p) { return Vec2d(-2.f * p.x, p.y); },
         1, 1},
        {"Rotate in minimal mode", rootAt,
         [](const AnimSkeleton& s, AnimBoneDynList& b, AnimGlobalData& g, i32 m) { s.Rotate(b, -1.f, g, m); },
         [](const Vec2d& p) { return turned(p, Vec2d(1.f, 0.f), -1.f); },
         [](const Vec2d& p) { return turned(p, Vec2d(), -1.f); }, 0, 1},
        {"SwapHorizontal in minimal mode", rootAt,
         [](const AnimSkeleton& s, AnimBoneDynList& b, AnimGlobalData& g, i32 m) { s.SwapHorizontal(b, g, m); },
         [](const Vec2d& p) { return Vec2d(-p.x, p.y); }, [](const Vec2d& p) { return Vec2d(-p.x, p.y); }, 1, 1},
    };
    for (const Case& c : cases) {
        PosedBody body(c.rootLocal);
        // The pose and the frame are copied first because the operation changes both in place, and
        // the expected points are computed from the old ones.
        const AnimBoneDynList before(body.bones);
        const AnimGlobalData g0 = body.global;
        c.op(body.s, body.bones, body.global, c.minimal);
        EXPECT_EQ(body.global.m_mirror, c.mirror) << c.what;
        // Pairs of old and new for the three points of the frame, so that one loop can check them.
        const Vec2d* globals[3][2] = {{&g0.m_origin, &body.global.m_origin},
                                      {&g0.m_xPoint, &body.global.m_xPoint},
                                      {&g0.m_yPoint, &body.global.m_yPoint}};
        for (auto& g : globals) {
            // Checked in minimal mode as well: the frame moves in full even when some of the bones
            // stay where they were.
            EXPECT_NEAR(g[1]->x, c.global(*g[0]).x, 1e-5f) << c.what;
            EXPECT_NEAR(g[1]->y, c.global(*g[0]).y, 1e-5f) << c.what;
        }
        for (u32 i = 0; i < body.bones.size(); ++i) {
            // In minimal mode leg and tail must keep their old points. Otherwise the whole list
            // moves.
            const bool touched = !c.minimal || body.isMinimal(i);
            const Vec2d pos = touched ? c.bone(before[i].m_pos) : before[i].m_pos;
            const Vec2d end = touched ? c.bone(before[i].m_posEnd) : before[i].m_posEnd;
            EXPECT_NEAR(body.bones[i].m_pos.x, pos.x, 1e-5f) << c.what << ", bone " << i;
            EXPECT_NEAR(body.bones[i].m_pos.y, pos.y, 1e-5f) << c.what << ", bone " << i;
            EXPECT_NEAR(body.bones[i].m_posEnd.x, end.x, 1e-5f) << c.what << ", bone " << i;
            EXPECT_NEAR(body.bones[i].m_posEnd.y, end.y, 1e-5f) << c.what << ", bone " << i;
            // Exact, even for the Rotate cases: these operations move points and leave the stored
            // angles as they were.
            EXPECT_EQ(body.bones[i].m_angle, before[i].m_angle) << c.what;
        }
    }

    // Mirroring twice restores the flag.
    PosedBody body(rootAt);
    body.s.Scale(body.bones, Vec2d(-1.f, 1.f), body.global);
    // The flag is toggled, not set: the Scale takes it from 0 to 1 and the swap takes it back to
    // 0.
    body.s.SwapHorizontal(body.bones, body.global);
    EXPECT_EQ(body.global.m_mirror, 0);
}

TEST(AnimSkeletonTest, MinimalModeComputesOnlyTheMinimalBones) {
    PosedBody body(Vec2d(1.f, 0.f));
    // The constructor posed the body with the old angles. New ones are needed so that a computed
    // bone differs from its rest values, and a bone that was wrongly computed or wrongly skipped
    // shows.
    for (u32 i = 0; i < body.s.getBoneCount(); ++i)
        body.s.getRestBone(i).m_angleLocal = 0.25f;
    // Brings the new angles into the list and puts back the rest values over what the constructor
    // had computed. Without this, leg and tail would hold results from the earlier full
    // computation.
    body.s.SetTPause(body.bones);
    const AnimBoneDynList rest(body.bones);
    body.s.ComputeBonesGlobalPos(body.bones, 1);
    body.s.ComputeBonesEnd(body.bones, 0, 1);
    // The full computation starts from the same rest pose, so the minimal bones can be compared
    // for equality without a tolerance.
    AnimBoneDynList full(rest);
    body.s.ComputeBonesGlobalPos(full);
    body.s.ComputeBonesEnd(full, 0);
    for (u32 i = 0; i < body.bones.size(); ++i) {
        // A bone outside the list keeps exactly what SetTPause gave it. It holds no usable
        // position after a minimal computation.
        const AnimBoneDyn& expected = body.isMinimal(i) ? full[i] : rest[i];
        EXPECT_EQ(body.bones[i].m_pos, expected.m_pos) << "bone " << i;
        EXPECT_EQ(body.bones[i].m_posEnd, expected.m_posEnd) << "bone " << i;
        EXPECT_EQ(body.bones[i].m_angle, expected.m_angle) << "bone " << i;
    }
}

TEST(AnimSkeletonTest, RotateBoneTurnsItsSubTreeAboutItsOrigin) {
    PosedBody body(Vec2d(1.f, 0.f));
    const AnimBoneDynList before(body.bones);
    body.s.RotateBone(body.bones, body.spine, 0.75f);
    // The start of spine, (2, 0), taken from the copy made before the turn. Spine's own start is
    // the pivot, so it doesn't move.
    const Vec2d pivot = before[u32(body.spine)].m_pos;
    for (u32 i = 0; i < body.bones.size(); ++i) {
        // spine turns its tip; arm, hand and leg hang below it.
        const bool below = i32(i) == body.arm || i32(i) == body.hand || i32(i) == body.leg;
        const Vec2d pos = below ? turned(before[i].m_pos, pivot, 0.75f) : before[i].m_pos;
        // Spine is added here because its tip swings although its start stays. Root, above the
        // pivot, and tail, on another branch, keep both points.
        const Vec2d end =
            (below || i32(i) == body.spine) ? turned(before[i].m_posEnd, pivot, 0.75f) : before[i].m_posEnd;
        EXPECT_NEAR(body.bones[i].m_pos.x, pos.x, 1e-5f) << "bone " << i;
        EXPECT_NEAR(body.bones[i].m_pos.y, pos.y, 1e-5f) << "bone " << i;
        EXPECT_NEAR(body.bones[i].m_posEnd.x, end.x, 1e-5f) << "bone " << i;
        EXPECT_NEAR(body.bones[i].m_posEnd.y, end.y, 1e-5f) << "bone " << i;
        // After the call, m_angle and m_cosSin of the turned bones no longer match the direction
        // from m_pos to m_posEnd. Code that reads the angle next still gets the one from before.
        EXPECT_EQ(body.bones[i].m_angle, before[i].m_angle) << "angles are left";
        EXPECT_EQ(body.bones[i].m_cosSin, before[i].m_cosSin);
    }
    // Nothing for an angle of 0 or an index outside the bones.
    const AnimBoneDynList turnedOnce(body.bones);
    body.s.RotateBone(body.bones, body.arm, 0.f);
    // -1 is also what a failed name lookup returns, so its result can be passed on without a
    // check. The next call uses 6, the first index past the end.
    body.s.RotateBone(body.bones, -1, 1.f);
    body.s.RotateBone(body.bones, i32(body.bones.size()), 1.f);
    for (u32 i = 0; i < body.bones.size(); ++i)
        EXPECT_EQ(body.bones[i].m_posEnd, turnedOnce[i].m_posEnd);
}

TEST(AnimSkeletonTest, PolylinePointsOnTheirBones) {
    // "root" second in the file, so the first bone of the order is not bone 0.
    AnimSkeleton s;
    const i32 other = s.addBone(StringID("other"));
    const i32 root = s.addBone(StringID("root"));
    // The identifier 0x77 is far from the index 1, so resolving by index would not find this bone.
    s.setBoneIdentifier(root, 0x77);
    AnimPolyline p;
    p.m_name = StringID("top");
    p.m_type = 3;
    for (const Vec2d& l : {Vec2d(0.f, 0.f), Vec2d(1.f, 0.f), Vec2d(0.5f, 1.f)})
        p.m_points.push_back(pointOn(0x77, l));
    p.m_points.push_back(pointOn(42));                      // names no bone
    p.m_points.push_back(pointOn(0x77, Vec2d(0.5f, -1.f))); // below the bone
    p.m_pointNameKeys.push_back(StringID("tip").getId());
    p.m_pointNameIndices.push_back(1);
    // The keys and the indexes are two lists read side by side. "beyond" has index 9 with only
    // five points, and the last key gets no index at all.
    p.m_pointNameKeys.push_back(StringID("beyond").getId());
    p.m_pointNameIndices.push_back(9);
    p.m_pointNameKeys.push_back(StringID("no index").getId());
    AnimPolylineBank* bank = new AnimPolylineBank();
    bank->addPolyline(p);
    // Returns false if even one point finds no bone, yet the stray point still gets one, as
    // checked below.
    EXPECT_FALSE(bank->resolvePtr(&s)) << "one point names no bone";
    s.setPolylineBank(bank);
    AnimPolyline* found = nullptr;
    ASSERT_TRUE(s.getPolyline(StringID("top"), found));
    EXPECT_FALSE(s.getPolyline(StringID("side"), found));
    // Looked up again so that found doesn't depend on what the failed lookup left in it.
    ASSERT_TRUE(s.getPolyline(StringID("top"), found));
    EXPECT_EQ(found->getPointAt(0).m_bone, s.getBoneAt(root)) << "through the identifier, not the index";
    // The fallback is the head of the order, which is "root" at index 1, and not bone 0.
    EXPECT_EQ(found->getPointAt(3).m_bone, s.getBoneAt(root)) << "the stray point takes the first bone of the order";
    EXPECT_NE(s.getBoneAt(root), s.getBoneAt(other));
    EXPECT_EQ(found->getType(), AnimPolyline::PolylineType(3));
    // Two, though three keys were added: a key without an index doesn't count.
    EXPECT_EQ(found->getNamedPointCount(), 2u);
    EXPECT_EQ(found->getPointIndex(StringID("tip")), 1);
    EXPECT_EQ(found->getPointIndex(StringID("beyond")), -1) << "an index outside the points";
    EXPECT_EQ(found->getPointIndex(StringID("no index")), -1);

    AnimBoneDynList bones;
    bones.resize(2);
    AnimBoneDyn& b = bones[u32(root)];
    // The pose is written by hand, without the compute calls: a bone from (1, 1) to (3, 1) with a
    // matching length of 2.
    b.m_pos = Vec2d(1.f, 1.f);
    b.m_posEnd = Vec2d(3.f, 1.f);
    b.m_length = 2.f;
    // One slot for each of the five points. ComputeGlobalPos writes into the caller's array, so it
    // must be at least as long as the polyline.
    Vec2d out[5];
    struct Case {
        const char* what;
        Vec2d scale;
        i32 mirror;
        // The local x is a fraction of the bone and the local y a distance across it, not
        // stretched by the length. Point (0.5, 1) lies halfway, at x 1 + 0.5 * 2 = 2, and one unit
        // off, at y 1 + 1 = 2. Point (0.5, -1) lands at y 0.
        f32 acrossY; // y of the point one unit across
        f32 belowY;  // y of the point one unit across on the other side
    } cases[] = {
        {"plain", Vec2d(1.f, 1.f), 0, 2.f, 0.f},
        {"mirrored: the other side", Vec2d(1.f, 1.f), 1, 0.f, 2.f},
        {"negative determinant: the other side", Vec2d(1.f, -1.f), 0, 0.f, 2.f},
        {"both cancel", Vec2d(1.f, -1.f), 1, 2.f, 0.f},
    };
    for (const Case& k : cases) {
        // Just the sign of the scale's determinant matters in these cases, as the factors are 1 or
        // -1. A negative one and a set mirror flag each change the side, so the two together
        // restore it.
        b.m_scale = k.scale;
        AnimGlobalData global;
        global.m_mirror = k.mirror;
        found->ComputeGlobalPos(bones, out, global);
        EXPECT_EQ(out[0], Vec2d(1.f, 1.f)) << k.what << ": (0, 0) on the origin";
        EXPECT_EQ(out[1], Vec2d(3.f, 1.f)) << k.what << ": (1, 0) on the tip";
        EXPECT_NEAR(out[2].x, 2.f, 1e-6f) << k.what;
        EXPECT_NEAR(out[2].y, k.acrossY, 1e-6f) << k.what;
        // A negative offset keeps its sign: the point lies on the other side.
        EXPECT_NEAR(out[4].x, 2.f, 1e-6f) << k.what;
        EXPECT_NEAR(out[4].y, k.belowY, 1e-6f) << k.what;
    }
    // A frame that is not uniformly scaled: the point is put in its axes,
    // the y part scaled by the y factor.
    b.m_scale = Vec2d(1.f, 1.f);
    AnimGlobalData frame;
    // With 0 here the frame is applied to the result. The point that came out at (2, 2) above now
    // lands at (2, 4): its y is doubled and its x stays.
    frame.m_direct = 0;
    frame.m_origin = Vec2d(1.f, 0.f);
    frame.m_yFactor = 2.f;
    found->ComputeGlobalPos(bones, out, frame);
    EXPECT_NEAR(out[2].x, 2.f, 1e-6f);
    EXPECT_NEAR(out[2].y, 4.f, 1e-6f);
    // A bone of no length gives no offset across (no division by zero).
    b.m_length = 0.f;
    // m_posEnd is still (3, 1), so halfway along is (2, 1). The unit across is dropped, because
    // its direction can't be had from a length of 0.
    found->ComputeGlobalPos(bones, out, AnimGlobalData());
    EXPECT_EQ(out[2], Vec2d(2.f, 1.f));
}

TEST(AnimSkeletonTest, BoneIdCachesTheIndexFromTheComponent) {
    IdServer ids;
    ObjectIdServer objectIds;
    // Declared before the actor, so it outlives the component that is given a pointer to it.
    AnimSkeleton s;
    s.addBone(StringID("root"));
    const i32 arm = s.addBone(StringID("arm"), 0);
    Actor actor;
    AnimLightComponent* anim = new AnimLightComponent();
    actor.addComponent(anim);
    anim->setActor(&actor);
    actor.setFlag(Pickable::Flag_PhysicalReady, true);
    anim->setSkeleton(&s);
    BoneID id(StringID("arm"));
    id.init(anim);
    // The skeleton is set and has an "arm", but a component that isn't loaded counts as having no
    // bones to look up.
    EXPECT_EQ(id.getIndex(), -1) << "the component is not loaded";
    anim->setLoaded(1);
    // The index is looked up in init and kept, so loading the component does not change it until
    // init runs again.
    id.init(anim);
    EXPECT_EQ(id.getIndex(), arm);
    BoneID missing(StringID("leg"));
    missing.init(anim);
    EXPECT_EQ(missing.getIndex(), -1);
    // A null component is accepted and drops the index found before, instead of leaving a stale
    // one.
    id.init(nullptr);
    EXPECT_EQ(id.getIndex(), -1);
}

} // namespace animskeletontest
