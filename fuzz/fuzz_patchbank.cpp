// Fuzzes the patch-bank reader: the input is a cooked patch-bank file, read
// as the animation loader reads it (from memory with the archive's linker,
// linked, then post-processed).
//
// Every patch a bank keeps must reach only records that exist; every
// template is matched against a small skeleton and placed when it can be.
// Then the bank is written, read back (whole, without failure) and written
// again: both writes must be the same bytes.
#include <cstdint>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/string/String.h"
#include "engine/animation/AnimPatchBank.h"
#include "engine/animation/AnimSkeleton.h"
#include "fuzz/AnimationFuzzSupport.h"
#include "fuzz/FuzzSupport.h"
#include "support/AnimationFixtures.h"
#include "tools/writers/AnimationWriter.h"

using namespace ZOK;

namespace {

bool roundTrips(const std::vector<u8>& bytes, bool report = false) {
    return zokfuzz::animationRoundTrips<AnimPatchBank>(bytes, tools::writePatchBankFile, report);
}

const AnimSkeleton& skeleton() {
    static AnimSkeleton* s = [] {
        AnimSkeleton* k = new AnimSkeleton();
        const i32 root = k->addBone(StringID("root"));
        const i32 arm = k->addBone(StringID("arm"), root);
        k->addBone(StringID("hand"), arm);
        k->addBone(StringID("torso"), root);
        return k;
    }();
    return *s;
}

void checkAndPlace(const AnimPatchBank& bank) {
    std::vector<PatchPointBoneMatrix> matrices(skeleton().getBoneCount());
    for (u32 i = 0; i < matrices.size(); ++i) {
        matrices[i].m_origin = Vec2d(f32(i), 1.f);
        matrices[i].m_axis = Vec2d(1.f, 0.f);
        matrices[i].m_normal = Vec2d(0.f, 1.f);
    }
    for (u32 i = 0; i < bank.getTemplateCount(); ++i) {
        AnimTemplate* t = bank.getTemplateAt(i);
        zokfuzz::check(t->getRestPoseCount() == t->getBoneCount(), "one rest record per template bone");
        for (u32 k = 0; k < t->getPatchCount(); ++k) {
            const AnimPatch& patch = t->getPatchAt(k);
            const AnimTemplate* target = bank.getTemplateAt(patch.m_templateIndex);
            zokfuzz::check(target && patch.m_pointCount >= 2 && patch.m_pointCount <= 4,
                           "a kept patch has its template and two to four points");
            for (u32 j = 0; j < patch.m_pointCount; ++j)
                zokfuzz::check(patch.m_points[j] && patch.m_points[j]->m_index < target->getPatchPointCount(),
                               "a kept patch's points have records in its template's run");
        }
        t->ComputeBoneInMainSkeleton(&skeleton());
        std::vector<AnimPatchPointDyn> out(t->getPatchPointCount());
        AnimGlobalData frame;
        frame.m_yFactor = 0.5f;
        const bool placed =
            t->ComputePatchPointGlobalPosMatrix(matrices.data(), u32(matrices.size()), out.data(), frame);
        t->ComputePatchPointGlobalPosMatrixRatio(matrices.data(), u32(matrices.size()), out.data(), frame);
        zokfuzz::check(!placed || t->getPatchPointCount() == 0 || t->hasAllBonesFound(),
                       "only a template with all its bones is placed");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    AnimPatchBank bank;
    if (!testsupport::readAnimationFile(bank, data, size)) {
        zokfuzz::check(bank.getTemplateCount() == 0, "a refused file leaves nothing");
        return 0;
    }
    checkAndPlace(bank);
    zokfuzz::check(roundTrips(tools::writePatchBankFile(bank), true), "a written bank reads back whole");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    auto put = [&](const char* name, const std::vector<u8>& bytes, bool ours) {
        zokfuzz::putAnimationSeed<AnimPatchBank>(dir, name, bytes, ours, tools::writePatchBankFile, failures);
    };
    {
        tools::PatchBankBuilder b;
        put("empty", b.write(), true);
    }
    {
        // Several templates: an arm of two bones with a four-point and a
        // two-point patch, a bare template, and one whose bone the skeleton
        // lacks.
        tools::PatchBankBuilder b;
        const u32 arm = b.addTemplate("arm", 0.5f);
        const i32 upper = b.bone(arm, "arm");
        const i32 lower = b.bone(arm, "hand", upper);
        const u32 p0 = b.point(arm, upper, Vec2d(0.f, 1.f), Vec2d(1.f, 0.f), Vec2d(0.f, 0.f), Vec2d(1.f, 0.f));
        const u32 p1 = b.point(arm, upper, Vec2d(1.f, 1.f), Vec2d(1.f, 0.f), Vec2d(1.f, 0.f), Vec2d(1.f, 0.f));
        const u32 p2 = b.point(arm, lower, Vec2d(0.f, -1.f), Vec2d(0.f, 1.f), Vec2d(0.f, 1.f), Vec2d(0.f, 1.f));
        const u32 p3 = b.point(arm, lower, Vec2d(1.f, -1.f), Vec2d(0.f, 1.f), Vec2d(1.f, 1.f), Vec2d(0.f, 1.f));
        b.patch(arm, {p0, p1, p2, p3});
        b.patch(arm, {p1, p3});
        b.addTemplate("bare");
        const u32 wing = b.addTemplate("wing");
        const i32 w = b.bone(wing, "wing");
        b.patch(wing, {b.point(wing, w, Vec2d(), Vec2d(1.f, 0.f)), b.point(wing, w, Vec2d(1.f, 0.f), Vec2d())});
        put("templates", b.write(), true);
    }
    {
        testsupport::PatchBankFixture fixture;
        put("hand_written", fixture.bytes(), false);
        fixture.secondPointLink = 0x99;
        put("hand_written_dropped_patch", fixture.bytes(), false);
    }
    return failures;
}
