// Patch banks: the cooked file (a hand-written fixture, round trips, refused
// files, patches dropped at link), matching templates to skeletons, and the
// two routines that place patch points from bone matrices.
#include <gtest/gtest.h>

#include <cmath>

#include "core/archive/ArchiveMemory.h"
#include "engine/animation/AnimPatchBank.h"
#include "engine/animation/AnimSkeleton.h"
#include "support/AnimationFixtures.h"
#include "tools/writers/AnimationWriter.h"

namespace animpatchbanktest {

using namespace ZOK;
using testsupport::Bytes;
using testsupport::PatchBankFixture;

// The size is passed apart from the bytes so that a test can read just a prefix of them, as the
// truncation loop below does. It must not exceed bytes.size(), since only the pointer and this
// number reach the reader.
bool readBank(AnimPatchBank& bank, const Bytes& bytes, size_t size) {
    return testsupport::readAnimationFile(bank, bytes.data(), size);
}
bool readBank(AnimPatchBank& bank, const Bytes& bytes) { return readBank(bank, bytes, bytes.size()); }

// Two templates: "body" (bones torso and head, three points, a four-point
// and a two-point patch... of its points) and "tail" (one bone, two
// points, one patch).
void buildBank(tools::PatchBankBuilder& b) {
    // The values set in here differ from one another where it matters (bank value 0.5, length
    // factor 2, head length 4), so that a value lost or swapped on the way through the file shows
    // in the round trip.
    b.bank().setBankValue(0.5f);
    const u32 body = b.addTemplate("body", 2.f);
    const i32 torso = b.bone(body, "torso");
    const i32 head = b.bone(body, "head", torso);
    b.rest(body, head).m_length = 4.f;
    const u32 p0 = b.point(body, torso, Vec2d(0.f, 1.f), Vec2d(1.f, 0.f), Vec2d(0.f, 0.f), Vec2d(1.f, 0.f));
    const u32 p1 = b.point(body, torso, Vec2d(1.f, 1.f), Vec2d(0.f, 1.f), Vec2d(1.f, 0.f), Vec2d(0.f, 1.f));
    const u32 p2 = b.point(body, head, Vec2d(0.5f, -1.f), Vec2d(1.f, 1.f), Vec2d(0.5f, 1.f), Vec2d(1.f, 1.f));
    // The fourth corner repeats p0: a patch may name the same point twice. Four points is also the
    // largest patch these tests accept; the refused file below has five.
    b.patch(body, {p0, p1, p2, p0});
    b.patch(body, {p1, p2});
    const u32 tail = b.addTemplate("tail");
    const i32 t = b.bone(tail, "tail");
    // Inside the braces the two points are added left to right, so the patch gets point 0 and then
    // point 1 of the tail.
    b.patch(tail, {b.point(tail, t, Vec2d(), Vec2d(1.f, 0.f)), b.point(tail, t, Vec2d(1.f, 0.f), Vec2d(1.f, 0.f))});
}

// The fixture's bytes do not come from the writer used by the round-trip test, so a layout mistake
// made alike in the reader and the writer would still show here.
TEST(AnimPatchBankTest, TheHandWrittenFixtureReadsAndLinks) {
    PatchBankFixture fixture;
    AnimPatchBank bank;
    ASSERT_TRUE(readBank(bank, fixture.bytes())) << readFailureCauseName(bank.getLoadFailure().cause);
    EXPECT_EQ(bank.getBankValue(), 2.f);
    // Reading leaves the bank without a valid texture. One is put on it when a track looks up a
    // template, as the redirect tests check.
    EXPECT_FALSE(bank.getTexture().isValid());
    ASSERT_EQ(bank.getTemplateCount(), 1u);
    AnimTemplate* t = bank.getTemplate(StringID("arm"));
    ASSERT_EQ(t, bank.getTemplateAt(0));
    // An unknown name gives null, so a caller has to check the result before using it.
    EXPECT_EQ(bank.getTemplate(StringID("leg")), nullptr);
    EXPECT_EQ(t->getLengthFactor(), 0.5f);
    ASSERT_EQ(t->getBoneCount(), 2u);
    EXPECT_EQ(t->getBoneIndex(StringID("hand")), 1);
    const AnimBone& arm = t->getBoneAt(0);
    const AnimBone& hand = t->getBoneAt(1);
    // Addresses are compared here, not names: linking must point at the bones held by this very
    // template, not at equal copies of them.
    EXPECT_EQ(hand.m_parent, &arm);
    EXPECT_EQ(arm.m_parent, nullptr);
    EXPECT_EQ(hand.m_index, 1);
    EXPECT_EQ(hand.m_orderPos, -1) << "post-processed: not matched yet";
    EXPECT_EQ(t->getRestBone(1).m_length, 2.f);
    ASSERT_EQ(t->getPatchPointCount(), 2u);
    const AnimPatchPoint& p0 = t->getPatchPointAt(0);
    const AnimPatchPoint& p1 = t->getPatchPointAt(1);
    // A template bone's links resolve to the objects they name.
    ASSERT_EQ(hand.m_linkedObjects.size(), 1u);
    EXPECT_EQ(hand.m_linkedObjects[0], &p0);
    EXPECT_EQ(p0.m_local.m_bone, &arm);
    EXPECT_EQ(p1.m_local.m_bone, &hand);
    EXPECT_EQ(p1.m_index, 1u);
    EXPECT_EQ(p1.m_texCoord, Vec2d(1.f, 1.f));
    EXPECT_EQ(p1.m_texDir, Vec2d(0.f, 1.f));
    EXPECT_EQ(p1.m_local.m_pos, Vec2d(1.f, -1.f));
    EXPECT_EQ(p1.m_local.m_dir, Vec2d(0.f, 1.f));
    ASSERT_EQ(t->getPatchCount(), 1u);
    const AnimPatch& patch = t->getPatchAt(0);
    EXPECT_EQ(patch.m_bank, &bank);
    EXPECT_EQ(patch.m_pointCount, 2);
    EXPECT_EQ(patch.m_points[0], &p0);
    EXPECT_EQ(patch.m_points[1], &p1);
    // Slots from m_pointCount on stay null, so a loop over a patch's points has to stop at
    // m_pointCount.
    EXPECT_EQ(patch.m_points[2], nullptr);
    EXPECT_EQ(bank.getDroppedPatchCount(), 0u);
}

// Goes from a built bank to bytes, to a read bank and back to bytes. The field checks in between
// say what differs when something does; the byte comparison at the end also covers the fields not
// compared one by one.
TEST(AnimPatchBankTest, WrittenBanksReadBackToTheSameBytes) {
    tools::PatchBankBuilder built;
    buildBank(built);
    const Bytes bytes = built.write();
    // The file opens with its version as a big-endian word. The refused file below carries 12 in
    // its place.
    EXPECT_EQ(testsupport::be32At(bytes, 0), 13u);
    AnimPatchBank read;
    ASSERT_TRUE(readBank(read, bytes)) << readFailureCauseName(read.getLoadFailure().cause);
    EXPECT_EQ(read.getBankValue(), 0.5f);
    ASSERT_EQ(read.getTemplateCount(), 2u);
    EXPECT_EQ(read.getDroppedPatchCount(), 0u);
    for (u32 i = 0; i < 2; ++i) {
        const AnimTemplate& a = *built.bank().getTemplateAt(i);
        const AnimTemplate& b = *read.getTemplateAt(i);
        EXPECT_EQ(a.getLengthFactor(), b.getLengthFactor());
        ASSERT_EQ(a.getBoneCount(), b.getBoneCount());
        for (u32 k = 0; k < a.getBoneCount(); ++k) {
            EXPECT_EQ(a.getBoneAt(k).m_name, b.getBoneAt(k).m_name);
            EXPECT_EQ(a.getRestBone(k).m_length, b.getRestBone(k).m_length);
        }
        ASSERT_EQ(a.getPatchPointCount(), b.getPatchPointCount());
        for (u32 k = 0; k < a.getPatchPointCount(); ++k) {
            EXPECT_EQ(a.getPatchPointAt(k).m_local.m_pos, b.getPatchPointAt(k).m_local.m_pos);
            EXPECT_EQ(a.getPatchPointAt(k).m_texDir, b.getPatchPointAt(k).m_texDir);
            // The two banks hold separate objects, so their pointers can never be equal. Links are
            // compared through the index of the object they lead to.
            EXPECT_EQ(a.getPatchPointAt(k).m_local.m_bone->m_index, b.getPatchPointAt(k).m_local.m_bone->m_index);
        }
        ASSERT_EQ(a.getPatchCount(), b.getPatchCount());
        for (u32 k = 0; k < a.getPatchCount(); ++k) {
            const AnimPatch& x = a.getPatchAt(k);
            const AnimPatch& y = b.getPatchAt(k);
            // The link has to lead to the bank that was read, not to the one the bytes were
            // written from.
            EXPECT_EQ(y.m_bank, &read);
            EXPECT_EQ(x.m_templateIndex, y.m_templateIndex);
            ASSERT_EQ(x.m_pointCount, y.m_pointCount);
            for (u32 j = 0; j < x.m_pointCount; ++j)
                EXPECT_EQ(x.m_points[j]->m_index, y.m_points[j]->m_index);
        }
    }
    // Written from the bank that was read, so anything the reader lost or linking altered would
    // change these bytes.
    EXPECT_EQ(tools::writePatchBankFile(read), bytes);

    // An empty bank.
    tools::PatchBankBuilder empty;
    // Zero templates is a valid file, not a failed read.
    AnimPatchBank e;
    ASSERT_TRUE(readBank(e, empty.write()));
    EXPECT_EQ(e.getTemplateCount(), 0u);
}

// Covers the faults that make the whole read fail, in contrast to the next test, where the bank
// survives and loses just a patch.
TEST(AnimPatchBankTest, BadFilesAreRefusedWithTheirCause) {
    // The faults lie just past what is accepted: version 12 where 13 is read, index 1 in a bank
    // whose one template has index 0, five points where four is allowed.
    struct Case {
        const char* what;
        void (*fault)(PatchBankFixture&);
        ReadFailureCause cause;
    } cases[] = {
        {"another version", [](PatchBankFixture& f) { f.version = 12; }, ReadFailureCause::WrongVersion},
        {"a template-name map index outside the templates", [](PatchBankFixture& f) { f.templateNameValue = 1; },
         ReadFailureCause::BadValue},
        {"a patch of five points", [](PatchBankFixture& f) { f.patchPointCount = 5; }, ReadFailureCause::BadValue},
    };
    // A new fixture and a new bank for each case, so that one fault cannot carry over into the
    // next.
    for (const Case& c : cases) {
        PatchBankFixture fixture;
        c.fault(fixture);
        AnimPatchBank bank;
        EXPECT_FALSE(readBank(bank, fixture.bytes())) << c.what;
        EXPECT_EQ(bank.getLoadFailure().cause, c.cause) << c.what;
        // A refused file must leave an empty bank, so that a caller who goes on after a failure
        // does not meet half-linked templates.
        EXPECT_EQ(bank.getTemplateCount(), 0u) << c.what;
    }
    // Every truncated copy of the fixture and of a written bank.
    tools::PatchBankBuilder built;
    buildBank(built);
    const Bytes files[] = {PatchBankFixture().bytes(), built.write()};
    // The lengths run from 0 to one byte short of the whole file, so the complete file, which
    // would read correctly, is not among them.
    for (const Bytes& bytes : files)
        for (size_t n = 0; n < bytes.size(); ++n) {
            AnimPatchBank bank;
            ASSERT_FALSE(readBank(bank, bytes, n)) << "the first " << n << " bytes";
            const ReadFailureCause cause = bank.getLoadFailure().cause;
            // Which of the two causes comes up depends on where the cut falls: a value may itself
            // run past the end, or a count read whole may promise more than the bytes that are
            // left.
            EXPECT_TRUE(cause == ReadFailureCause::TooShort || cause == ReadFailureCause::BadCount) << n;
            EXPECT_EQ(bank.getTemplateCount(), 0u);
        }
}

// These faults break one patch but not the file: the read succeeds, the patch is left out and the
// drop is counted. The index faults are the first bad values, template 1 of one and point 2 of
// two.
TEST(AnimPatchBankTest, PatchesThatWouldReachAMissingRecordAreDropped) {
    struct Case {
        const char* what;
        void (*fault)(PatchBankFixture&);
    } cases[] = {
        {"a point link that names no point", [](PatchBankFixture& f) { f.secondPointLink = 0x99; }},
        {"a point link that names a bone", [](PatchBankFixture& f) { f.secondPointLink = 0x61; }},
        {"a template index outside the bank", [](PatchBankFixture& f) { f.patchTemplateIndex = 1; }},
        {"a point index not below the template's point count", [](PatchBankFixture& f) { f.secondPointIndex = 2; }},
        {"a patch of one point", [](PatchBankFixture& f) { f.patchPointCount = 1; }},
    };
    for (const Case& c : cases) {
        PatchBankFixture fixture;
        c.fault(fixture);
        AnimPatchBank bank;
        // Has to be fatal on failure, because a refused bank has no template 0 for the checks
        // below to use.
        ASSERT_TRUE(readBank(bank, fixture.bytes())) << c.what;
        EXPECT_EQ(bank.getDroppedPatchCount(), 1u) << c.what;
        EXPECT_EQ(bank.getTemplateAt(0)->getPatchCount(), 0u) << c.what;
    }
    // A patch whose bank link names another object keeps no bank.
    PatchBankFixture fixture;
    Bytes bytes = fixture.bytes();
    bytes[fixture.patchesAt + 7] = 0x60;
    AnimPatchBank bank;
    ASSERT_TRUE(readBank(bank, bytes));
    ASSERT_EQ(bank.getTemplateAt(0)->getPatchCount(), 1u);
    // A bad bank link is treated more mildly than a bad point link: the patch stays in its
    // template. Whoever follows m_bank therefore has to allow for null.
    EXPECT_EQ(bank.getTemplateAt(0)->getPatchAt(0).m_bank, nullptr);
}

// A skeleton with the given bones, each under the one before.
struct Chain {
    // A template remembers the address of the skeleton it was matched to, so a Chain should stay
    // in place while a template is being used with it.
    AnimSkeleton s;
    // Each addBone result becomes the parent of the next bone, and the first gets -1, no parent.
    // For root, hand, arm the indices are 0, 1, 2 and the parents -1, 0, 1.
    explicit Chain(std::initializer_list<const char*> names) {
        i32 parent = -1;
        for (const char* n : names)
            parent = s.addBone(StringID(n), parent);
    }
};

// The match is cached by skeleton address. The steps below therefore depend on their order: each
// call starts from the state the one before it left.
TEST(AnimPatchBankTest, TemplatesAreMatchedByBoneName) {
    PatchBankFixture fixture;
    AnimPatchBank bank;
    ASSERT_TRUE(readBank(bank, fixture.bytes()));
    AnimTemplate* t = bank.getTemplateAt(0);
    // The hand stands above the arm here, the reverse of the template, and the match still
    // succeeds. Names decide it; the parent links are not compared.
    Chain full({"root", "hand", "arm"});
    Chain partial({"root", "arm"});
    t->ComputeBoneInMainSkeleton(&full.s);
    EXPECT_EQ(t->hasAllBonesFound(), 1);
    EXPECT_EQ(t->getMatchedSkeleton(), &full.s);
    EXPECT_EQ(t->getBoneAt(0).m_orderPos, 2) << "arm's index in the skeleton";
    EXPECT_EQ(t->getBoneAt(1).m_orderPos, 1);
    // Another skeleton: recomputed; "hand" is missing there.
    t->ComputeBoneInMainSkeleton(&partial.s);
    EXPECT_EQ(t->hasAllBonesFound(), 0);
    EXPECT_EQ(t->getBoneAt(0).m_orderPos, 1);
    // The -1 replaces the 1 found in the full skeleton. A stale index left here would pick the
    // wrong bone of the partial one.
    EXPECT_EQ(t->getBoneAt(1).m_orderPos, -1);
    // The same skeleton again is not redone, even though it now has "hand".
    partial.s.addBone(StringID("hand"));
    t->ComputeBoneInMainSkeleton(&partial.s);
    EXPECT_EQ(t->hasAllBonesFound(), 0);
    // Matching to another skeleton in between is what makes the next call compute again. Code that
    // adds bones to a skeleton already matched cannot rely on a repeated call to notice them.
    t->ComputeBoneInMainSkeleton(&full.s);
    t->ComputeBoneInMainSkeleton(&partial.s);
    EXPECT_EQ(t->hasAllBonesFound(), 1);
    EXPECT_EQ(t->getBoneAt(1).m_orderPos, 2);

    // A point whose bone link named no bone: the names all match, but the
    // template cannot be placed.
    PatchBankFixture unbound;
    unbound.firstPointBoneLink = 0x71;
    AnimPatchBank other;
    ASSERT_TRUE(readBank(other, unbound.bytes()));
    EXPECT_EQ(other.getTemplateAt(0)->getPatchPointAt(0).m_local.m_bone, nullptr);
    other.getTemplateAt(0)->ComputeBoneInMainSkeleton(&full.s);
    EXPECT_EQ(other.getTemplateAt(0)->hasAllBonesFound(), 0);
    // There is a matrix for each of the full skeleton's three bones and a slot for each of the two
    // points, so the false below comes from the unbound point and not from a size.
    PatchPointBoneMatrix matrices[3];
    AnimPatchPointDyn out[2];
    EXPECT_FALSE(other.getTemplateAt(0)->ComputePatchPointGlobalPosMatrix(matrices, 3, out, AnimGlobalData()));
}

TEST(AnimPatchBankTest, PatchPointsArePlacedFromTheBoneMatrices) {
    // Three points (an odd count): 0 and 1 on bone "a", 2 on bone "b".
    AnimPatchBank bank;
    AnimTemplate* t = bank.getTemplateAt(bank.addTemplate(StringID("t")));
    const i32 a = t->addBone(StringID("a"));
    const i32 b = t->addBone(StringID("b"), a);
    // A local position is a fraction along the bone's axis, then a distance across it. The points
    // are placed in pairs with the first one's matrix, so point 1 rides on a although it names b.
    t->addPatchPoint(a, Vec2d(0.5f, 1.f), Vec2d(1.f, 0.f), Vec2d(), Vec2d());
    t->addPatchPoint(b, Vec2d(1.f, -2.f), Vec2d(0.f, 0.f), Vec2d(), Vec2d()); // placed on a's matrix
    t->addPatchPoint(b, Vec2d(0.f, 1.f), Vec2d(3.f, 4.f), Vec2d(), Vec2d());  // alone, on b's
    // The skeleton lists b before a, so a has index 2 here and index 0 in the template. Matrices
    // are picked by the skeleton index; using the template's own index would read m[0], which is
    // left unset.
    Chain skeleton({"root", "b", "a"});
    t->ComputeBoneInMainSkeleton(&skeleton.s);
    ASSERT_EQ(t->hasAllBonesFound(), 1);

    PatchPointBoneMatrix m[3];
    m[2].m_origin = Vec2d(10.f, 0.f); // a
    m[2].m_axis = Vec2d(2.f, 0.f);
    m[2].m_normal = Vec2d(0.f, 1.f);
    m[2].m_lengthRatio = 3.f;
    m[2].m_depth = 5.f;
    m[2].m_alpha = 0.5f;
    m[2].m_flipped = 1;
    m[1].m_origin = Vec2d(0.f, 20.f); // b
    m[1].m_axis = Vec2d(0.f, 1.f);
    m[1].m_normal = Vec2d(-1.f, 0.f);
    m[1].m_depth = 7.f;
    AnimPatchPointDyn out[3];
    ASSERT_TRUE(t->ComputePatchPointGlobalPosMatrix(m, 3, out, AnimGlobalData()));
    // Origin (10, 0), plus 0.5 of the axis (2, 0), plus 1 across times the length ratio 3 along
    // the normal (0, 1), gives (11, 3).
    EXPECT_EQ(out[0].m_pos, Vec2d(11.f, 3.f));
    EXPECT_EQ(out[0].m_dir, Vec2d(1.f, 0.f)) << "normalised";
    EXPECT_EQ(out[0].m_depth, 5.f);
    EXPECT_EQ(out[0].m_alpha, 0.5f);
    EXPECT_EQ(out[0].m_flipped, 1);
    EXPECT_EQ(out[1].m_pos, Vec2d(12.f, -6.f)) << "the pair rides its first point's bone";
    // A zero vector has no length to divide by, so it must be passed through; dividing would give
    // NaN, which compares equal to nothing.
    EXPECT_EQ(out[1].m_dir, Vec2d(0.f, 0.f)) << "a zero direction stays zero";
    EXPECT_EQ(out[1].m_depth, 5.f);
    EXPECT_EQ(out[2].m_pos, Vec2d(-1.f, 20.f)) << "the odd last point on its own bone";
    // On b, (3, 4) becomes 3 * (0, 1) + 4 * (-1, 0) = (-4, 3), and dividing by its length 5 gives
    // (-0.8, 0.6).
    EXPECT_NEAR(out[2].m_dir.x, -0.8f, 1e-6f);
    EXPECT_NEAR(out[2].m_dir.y, 0.6f, 1e-6f);
    EXPECT_EQ(out[2].m_depth, 7.f);

    // The y-factor variant: positions in the frame's axes with y divided by
    // k, directions with y multiplied by k, not normalised again.
    AnimGlobalData frame;
    frame.m_origin = Vec2d(1.f, 1.f);
    frame.m_yFactor = 2.f;
    AnimPatchPointDyn ratio[3];
    ASSERT_TRUE(t->ComputePatchPointGlobalPosMatrixRatio(m, 3, ratio, frame));
    // Placed at (11, 3) as before, then y is taken about the frame's origin: 1 + (3 - 1) / 2 = 2.
    // The same step takes point 2 from 20 to 1 + 19 / 2 = 10.5, and x is unchanged.
    EXPECT_EQ(ratio[0].m_pos, Vec2d(11.f, 2.f));
    EXPECT_EQ(ratio[2].m_pos, Vec2d(-1.f, 10.5f));
    EXPECT_NEAR(ratio[2].m_dir.x, -0.8f, 1e-6f);
    EXPECT_NEAR(ratio[2].m_dir.y, 1.2f, 1e-6f);
    // The factor is a divisor, so 0 needs a case of its own: y falls back to the origin's 1
    // instead of becoming infinite.
    frame.m_yFactor = 0.f;
    ASSERT_TRUE(t->ComputePatchPointGlobalPosMatrixRatio(m, 3, ratio, frame));
    EXPECT_EQ(ratio[0].m_pos, Vec2d(11.f, 1.f)) << "a y factor of 0 gives no y part";

    // A matched index beyond the matrices: nothing is written.
    AnimPatchPointDyn untouched[3];
    untouched[0].m_depth = -1.f;
    // With two matrices the valid indices are 0 and 1, but a was matched to 2. The range is
    // checked before the first write, so the caller's buffer keeps its old contents.
    EXPECT_FALSE(t->ComputePatchPointGlobalPosMatrix(m, 2, untouched, AnimGlobalData()));
    EXPECT_EQ(untouched[0].m_depth, -1.f);

    // No patch point: true, nothing written (even unmatched).
    AnimTemplate* empty = bank.getTemplateAt(bank.addTemplate(StringID("empty")));
    EXPECT_TRUE(empty->ComputePatchPointGlobalPosMatrix(m, 3, untouched, AnimGlobalData()));
    EXPECT_TRUE(empty->ComputePatchPointGlobalPosMatrixRatio(m, 3, untouched, frame));
    EXPECT_EQ(untouched[0].m_depth, -1.f);
}

} // namespace animpatchbanktest
