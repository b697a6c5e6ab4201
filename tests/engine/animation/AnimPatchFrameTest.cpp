// A track's patch frame applied to a pose: template rest lengths onto the
// pose bones, patch points placed from the pose, the templates a bone mask
// keeps, the patches listed for drawing; and a track's recook check against
// its source files' time stamps.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimInfo.h"
#include "engine/animation/AnimManager.h"
#include "engine/animation/AnimPatchBank.h"
#include "engine/animation/AnimPatchBankResource.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimTrackExt.h"
#include "engine/animation/AnimTrackResource.h"
#include "engine/resources/ResourceManager.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace animpatchframetest {

using namespace ZOK;

constexpr f32 Eps = 1e-5f;
// Differs from every length a template could write below (4, 3, 0.75 and the ghost's 9), so a bone
// that still holds it was not written.
constexpr f32 Untouched = 7.f;

// Skeleton root (0) <- arm (1) <- hand (2). Bank "body": "torso" on arm and
// hand (rest lengths 2 and 0.5, length factor 1.5; two points on arm, one
// patch), "base" on root (no patch), "ghost" on a bone the skeleton lacks
// (one patch). The frame names the three and a template no bank has.
class AnimPatchFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_resources.setImmediateFlushMode(1);
        m_skeleton = std::make_unique<AnimSkeleton>();
        const i32 root = m_skeleton->addBone(StringID("root"));
        const i32 arm = m_skeleton->addBone(StringID("arm"), root);
        m_skeleton->addBone(StringID("hand"), arm);

        m_bankId = m_resources.newResourceIDFromFile(Resource::ResourceType_AnimPatchBank, Path("anim/body.pbk"));
        AnimPatchBank* bank = new AnimPatchBank();
        const u32 torsoAt = bank->addTemplate(StringID("torso"));
        // The template pointers are kept while further templates are added, so the tests count on
        // the bank not moving its templates when it grows.
        m_torso = bank->getTemplateAt(torsoAt);
        // Template indices differ from skeleton indices on purpose: the arm is 0 here and 1 in the
        // skeleton, the hand 1 and 2. A mix-up of the two would reach the wrong pose bone.
        const i32 tArm = m_torso->addBone(StringID("arm"));
        const i32 tHand = m_torso->addBone(StringID("hand"), tArm);
        m_torso->getRestBone(u32(tArm)).m_length = 2.f;
        m_torso->getRestBone(u32(tHand)).m_length = 0.5f;
        // What reaches the pose is rest length times this factor: 2 * 1.5 = 3 for the arm and 0.5
        // * 1.5 = 0.75 for the hand. The base keeps the default factor, and its 4 arrives
        // unchanged.
        m_torso->setLengthFactor(1.5f);
        const u32 torsoPoints[2] = {m_torso->addPatchPoint(tArm, Vec2d(0.5f, 1.f), Vec2d(1.f, 0.f), Vec2d(), Vec2d()),
                                    m_torso->addPatchPoint(tArm, Vec2d(1.f, 0.f), Vec2d(0.f, 1.f), Vec2d(), Vec2d())};
        ASSERT_TRUE(m_torso->addPatch(bank, torsoAt, torsoPoints, 2));

        m_base = bank->getTemplateAt(bank->addTemplate(StringID("base")));
        // The base has a bone but neither points nor a patch, so it takes part in the rest lengths
        // and the compute table and must be passed over when points are placed or patches listed.
        m_base->getRestBone(u32(m_base->addBone(StringID("root")))).m_length = 4.f;

        const u32 ghostAt = bank->addTemplate(StringID("ghost"));
        m_ghost = bank->getTemplateAt(ghostAt);
        const i32 tail = m_ghost->addBone(StringID("tail"));
        m_ghost->getRestBone(u32(tail)).m_length = 9.f;
        const u32 ghostPoints[2] = {m_ghost->addPatchPoint(tail, Vec2d(), Vec2d(), Vec2d(), Vec2d()),
                                    m_ghost->addPatchPoint(tail, Vec2d(1.f, 0.f), Vec2d(), Vec2d(), Vec2d())};
        ASSERT_TRUE(m_ghost->addPatch(bank, ghostAt, ghostPoints, 2));

        AnimPatchBankResource* bankResource = DynamicCast<AnimPatchBankResource>(m_bankId.getResource());
        bankResource->setPatchBank(bank);
        // A template lookup gives nothing from a bank that is not flagged as loaded, so without
        // this every test here would see an empty frame.
        bankResource->setPhysicallyLoadedFlag(1);

        m_trackId = m_resources.newResourceIDFromFile(Resource::ResourceType_AnimTrack, Path("anim/walk.anm"));
        AnimTrack* track = new AnimTrack();
        // A bare pointer to the fixture's skeleton, which has to live longer than the track.
        track->m_ownSkeleton = m_skeleton.get();
        // The name maps to an index that is used in both m_bankResources and m_bankTextures. An
        // invalid texture id is therefore still pushed below, to keep the two arrays in step.
        track->m_banks.add(StringID("body").getId(), 0);
        track->m_bankResources.push_back(m_bankId);
        track->m_bankTextures.push_back(ResourceID());
        static_cast<AnimTrackResource*>(m_trackId.getResource())->setTrack(track);
        m_ext.m_trackResource = m_trackId;

        // The order fixes the frame's template indices: torso 0, base 1, ghost 2, absent 3. The
        // compute tables in the tests are written in that order.
        for (const char* name : {"torso", "base", "ghost", "absent"})
            m_frame.m_templates.push_back(TemplateRef_{StringID("body"), StringID(name)});
    }
    // Gives up the track before the bank it refers to. The fixture deletes neither object itself:
    // both were handed to their resources in SetUp.
    void TearDown() override {
        m_resources.removeUserToResourceLogicalData(m_trackId);
        m_resources.removeUserToResourceLogicalData(m_bankId);
    }

    // Masks and tables are written as int lists in the cases and converted here, so the values
    // have to fit in a char.
    static SafeArray<char> chars(const std::vector<int>& values) {
        SafeArray<char> out;
        for (int v : values)
            out.push_back(char(v));
        return out;
    }
    static std::vector<int> ints(const SafeArray<char>& values) {
        std::vector<int> out;
        for (u32 i = 0; i < values.size(); ++i)
            out.push_back(values[i]);
        return out;
    }

    // Members are destroyed in reverse order of declaration, so the skeleton, declared first, goes
    // last.
    std::unique_ptr<AnimSkeleton> m_skeleton; // outlives the track that points at it
    AnimManager m_animations;
    ResourceManager m_resources;
    ResourceID m_bankId, m_trackId;
    AnimTemplate* m_torso = nullptr;
    AnimTemplate* m_base = nullptr;
    AnimTemplate* m_ghost = nullptr;
    AnimTrackExt m_ext;
    AnimTrackBML m_frame;
};

TEST_F(AnimPatchFrameTest, TemplateRestLengthsGoOntoTheMatchedPoseBonesOnly) {
    // Without a track there is no bank to look in either, so the frame's names resolve to nothing.
    const AnimTrackExt none; // no track: no skeleton
    struct Case {
        const char* name;
        u32 poseSize;
        const AnimTrackExt* ext;
        std::vector<f32> expected; // root, arm, hand
    };
    const Case cases[] = {
        // The unmatched template's 9 and the missing one go nowhere.
        {"a pose of the skeleton", 3, &m_ext, {4.f, 3.f, 0.75f}},
        {"a pose shorter than the skeleton", 2, &m_ext, {4.f, 3.f}},
        {"no skeleton", 3, &none, {Untouched, Untouched, Untouched}},
    };
    // The cases share the fixture's bank, so the templates are still matched from the first two
    // when the last one runs. It shows that an old match alone does not let lengths through.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimInfo info;
        ASSERT_TRUE(info.m_currentFrame.m_bones.resize(c.poseSize));
        for (u32 i = 0; i < c.poseSize; ++i)
            info.m_currentFrame.m_bones[i].m_length = Untouched;
        // No template has been matched by the test before the first case, so this call has to do
        // the matching itself.
        m_frame.templateToDynamicsBonesLen(&info, c.ext);
        ASSERT_EQ(info.m_currentFrame.m_bones.size(), c.expected.size());
        // In the short pose the hand's skeleton index 2 lies past the end. That bone is skipped,
        // while the arm of the same template is still written.
        for (u32 i = 0; i < c.expected.size(); ++i)
            EXPECT_FLOAT_EQ(info.m_currentFrame.m_bones[i].m_length, c.expected[i]) << "bone " << i;
    }
    m_frame.templateToDynamicsBonesLen(nullptr, &m_ext); // no pose: nothing to do
}

TEST_F(AnimPatchFrameTest, PatchPointsArePlacedFromThePoseInItsGlobalFrame) {
    // The arm from (1, 2) to (3, 2), length 2: axis (2, 0); the torso's
    // length factor 1.5 gives an across ratio of 1.5 / 2. Point 0 sits half
    // way along, 1 across, pointing along; point 1 at the tip, pointing
    // across.
    struct Case {
        const char* name;
        i32 direct, mirror;
        // A negative sign in either component flips the bone: the cases use (-1, 1) and (1, -1).
        Vec2d scale;
        Vec2d p0, d0, p1, d1;
        // Reports the bone's own flip, not the side the point ends up on. Flip and mirror together
        // put the point back at 3.5, and the flag is still 1.
        i32 flipped;
    };
    const Case cases[] = {
        {"direct", 1, 0, Vec2d(1.f, 1.f), Vec2d(2.f, 3.5f), Vec2d(1.f, 0.f), Vec2d(3.f, 2.f), Vec2d(0.f, 1.f), 0},
        {"direct, mirrored", 1, 1, Vec2d(1.f, 1.f), Vec2d(2.f, 0.5f), Vec2d(1.f, 0.f), Vec2d(3.f, 2.f),
         Vec2d(0.f, -1.f), 0},
        {"direct, bone flipped", 1, 0, Vec2d(-1.f, 1.f), Vec2d(2.f, 0.5f), Vec2d(1.f, 0.f), Vec2d(3.f, 2.f),
         Vec2d(0.f, -1.f), 1},
        {"direct, flipped and mirrored", 1, 1, Vec2d(-1.f, 1.f), Vec2d(2.f, 3.5f), Vec2d(1.f, 0.f), Vec2d(3.f, 2.f),
         Vec2d(0.f, 1.f), 1},
        // y factor 2 about (10, 0): the arm goes to (1, 4)-(3, 4), then the
        // placed points come back by the factor; directions do not.
        {"y scaled", 0, 0, Vec2d(1.f, 1.f), Vec2d(2.f, 2.75f), Vec2d(1.f, 0.f), Vec2d(3.f, 2.f), Vec2d(0.f, 2.f), 0},
        {"y scaled, flipped and mirrored", 0, 1, Vec2d(1.f, -1.f), Vec2d(2.f, 2.75f), Vec2d(1.f, 0.f), Vec2d(3.f, 2.f),
         Vec2d(0.f, 2.f), 1},
    };
    // Point 0 in the direct case: start (1, 2), half of the axis (2, 0), and across 1 * 2 * 1.5 /
    // 2 = 1.5, giving (2, 3.5). A mirror or a flip turns the 1.5 round and gives 0.5; both
    // together cancel out.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimInfo info;
        info.m_globalData.m_direct = c.direct;
        info.m_globalData.m_mirror = c.mirror;
        // An origin away from zero shows that it is taken off and put back: x comes out the same
        // in the scaled cases as in the direct ones.
        info.m_globalData.m_origin = Vec2d(10.f, 0.f);
        // With factor 2 the arm lies at y 4, and point 0 lands at 4 + 1.5 = 5.5, then 5.5 / 2 =
        // 2.75. It is not 3.5, because the distance across was added in the scaled frame. The arm
        // is horizontal, so its length stays 2.
        info.m_globalData.m_yFactor = c.direct ? 1.f : 2.f;
        ASSERT_TRUE(info.m_currentFrame.m_bones.resize(3));
        // The reference is taken after the resize, and the array must not be resized while it is
        // in use. The other two bones keep their defaults, which does no harm because both points
        // sit on the arm.
        AnimBoneDyn& arm = info.m_currentFrame.m_bones[1];
        arm.m_pos = Vec2d(1.f, 2.f);
        arm.m_posEnd = Vec2d(3.f, 2.f);
        arm.m_length = 2.f;
        arm.m_scale = c.scale;
        arm.m_depth = 0.25f;
        arm.m_alpha = 0.5f;

        m_frame.dynamicBonesToTemplate(&info, &m_ext);
        EXPECT_EQ(patchPointBoneMatrix().size(), 3u) << "one matrix per pose bone";
        // Only the torso is placed: the base has no patch, the ghost is not
        // matched, the last is in no bank.
        ASSERT_EQ(info.getTemplateBufferCount(), 1u);
        // Asks for the run that the placing made. The count is checked again afterwards, since a
        // second run would mean that the first had not been found.
        const AnimPatchPointDyn* out = info.getTemplatePatchPointBuffer(m_torso, 0);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(info.getTemplateBufferCount(), 1u) << "the torso's run, found";
        const Vec2d expectedPos[2] = {c.p0, c.p1};
        const Vec2d expectedDir[2] = {c.d0, c.d1};
        for (u32 i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(out[i].m_pos.x, expectedPos[i].x, Eps);
            EXPECT_NEAR(out[i].m_pos.y, expectedPos[i].y, Eps);
            EXPECT_NEAR(out[i].m_dir.x, expectedDir[i].x, Eps);
            EXPECT_NEAR(out[i].m_dir.y, expectedDir[i].y, Eps);
            // Depth and alpha come from the bone unchanged, the same for both of its points.
            EXPECT_FLOAT_EQ(out[i].m_depth, 0.25f);
            EXPECT_FLOAT_EQ(out[i].m_alpha, 0.5f);
            EXPECT_EQ(out[i].m_flipped, c.flipped);
        }
    }

    // A pose too short for the torso's bones: its matrices are the pose's
    // only, and no bone or matrix past them is read (the sanitizer's check).
    AnimInfo shortPose;
    // One bone leaves room for the root only; the torso's arm and hand, at 1 and 2, are both out
    // of range.
    ASSERT_TRUE(shortPose.m_currentFrame.m_bones.resize(1));
    m_frame.dynamicBonesToTemplate(&shortPose, &m_ext);
    // The matrices sit in one buffer used by every call, which held three after the cases above.
    // The size has to shrink with the pose, or matrices of an earlier pose would count as valid.
    EXPECT_EQ(patchPointBoneMatrix().size(), 1u);
}

// One kept bone is enough: the torso stays when just its hand is kept, even though its points are
// on the arm. The ghost's bone is in no skeleton and the absent template in no bank, so neither
// can be kept.
TEST_F(AnimPatchFrameTest, TheComputeTableKeepsTheTemplatesWithABoneTheMaskKeeps) {
    const AnimTrackExt none;
    struct Case {
        const char* name;
        std::vector<int> mask; // by skeleton bone: root, arm, hand
        const AnimTrackExt* ext;
        std::vector<int> expected; // torso, base, ghost, absent
    };
    const Case cases[] = {
        {"arm kept", {0, 1, 0}, &m_ext, {1, 0, 0, 0}},
        {"hand kept", {0, 0, 1}, &m_ext, {1, 0, 0, 0}},
        {"root kept", {1, 0, 0}, &m_ext, {0, 1, 0, 0}},
        {"all kept", {1, 1, 1}, &m_ext, {1, 1, 0, 0}},
        {"none kept", {0, 0, 0}, &m_ext, {0, 0, 0, 0}},
        {"a mask shorter than the skeleton", {1}, &m_ext, {0, 1, 0, 0}},
        {"an empty mask leaves the table as it was", {}, &m_ext, {9}},
        {"no skeleton leaves the table as it was", {1, 1, 1}, &none, {9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with one entry of 9, a value the table itself never gets here, so a table left
        // alone can be told from one that was rebuilt with an entry per template.
        SafeArray<char> out = chars({9});
        // Skeleton bones past the end of the mask count as not kept. With the mask {1} the root
        // passes, so the base is kept, and the torso's bones 1 and 2 are not.
        m_frame.setComputeTab(c.ext, chars(c.mask), out, 0);
        EXPECT_EQ(ints(out), c.expected);
    }
}

// Listing goes by the table alone and does not ask whether the bones were matched. The ghost is
// therefore listed when no table is given, although setComputeTab would leave it out.
TEST_F(AnimPatchFrameTest, ThePatchesOfTheKeptTemplatesAreAppendedAtDepthZero) {
    const AnimPatch* torso = &m_torso->getPatchAt(0);
    const AnimPatch* ghost = &m_ghost->getPatchAt(0);
    struct Case {
        const char* name;
        std::vector<int> computeTab; // torso, base, ghost, absent
        std::vector<const AnimPatch*> expected;
    };
    const Case cases[] = {
        {"no table: every template found", {}, {torso, ghost}},
        {"the torso kept", {1, 0, 0, 0}, {torso}},
        {"the ghost and the absent one kept", {0, 0, 1, 1}, {ghost}},
        {"a table shorter than the frame", {1}, {torso}},
        {"nothing kept", {0, 0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SafeArray<AnimPatchZ> out;
        // An entry from before the call, with a depth of its own, shows that the list is added to
        // and neither cleared nor reset to depth 0.
        AnimPatchZ earlier;
        earlier.m_depth = 5.f;
        out.push_back(earlier);
        // The result is the size of the whole list, the earlier entry included, not the number of
        // patches added by this call.
        EXPECT_EQ(m_frame.getCurrentPatchs(&m_ext, chars(c.computeTab), out, 0), 1u + c.expected.size());
        ASSERT_EQ(out.size(), 1u + c.expected.size());
        EXPECT_EQ(out[0].m_patch, nullptr);
        EXPECT_FLOAT_EQ(out[0].m_depth, 5.f);
        for (u32 i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(out[1 + i].m_patch, c.expected[i]) << i;
            EXPECT_FLOAT_EQ(out[1 + i].m_depth, 0.f);
        }
    }
    SafeArray<AnimPatchZ> out;
    EXPECT_EQ(m_frame.getCurrentPatchs(nullptr, SafeArray<char>(), out, 0), 0u) << "no animation: no patch";
}

// File times by path; a file not listed has time 0.
class TimedFiles : public scenetest::MemoryFileManager {
public:
    // Time 0 for an unlisted file is what makes a deleted file differ from its cooked time.
    u64 getLastTimeWriteAccess(String const& path) override {
        auto it = times.find(scenetest::textOf(path));
        return it == times.end() ? 0 : it->second;
    }
    std::map<std::string, u64> times;
};

// A stored time is compared for being different, not for being older: 299 against 300 and 7
// against 100 both ask for a recook, as when an older file is put back.
TEST(AnimTrackRecookTest, ATrackNeedsRecookingWhenItsSkeletonOrABanksRedirectFileChanged) {
    AnimManager animations;
    const char* skeleton = "anim/hero/hero.skl";
    // The banks lie in two directories, and each is checked through the redirectPatchBank.rpb
    // beside it. The bank files themselves are not in the time map, and the unchanged case still
    // needs no recook.
    const char* banks[2] = {"anim/hero/body.pbk", "anim/shared/head.pbk"};
    // The track holds its paths as StringIDs. Their text is registered here so that file names,
    // and the directories of the banks, can be found from them.
    animations.setStringStringID(String(skeleton), StringID(skeleton));
    for (const char* bank : banks)
        animations.setStringStringID(String(bank), StringID(bank));

    struct Case {
        const char* name;
        std::map<std::string, u64> times;
        u32 bankCount;
        std::vector<u64> cookedRedirectTimes;
        bool expected;
    };
    // These match the stamps given to the track below, 100 for the skeleton and 200 and 300 for
    // the redirect files, so each case changes one thing from a state that needs no recook.
    const std::map<std::string, u64> cooked = {{"anim/hero/hero.skl", 100},
                                               {"anim/hero/redirectPatchBank.rpb", 200},
                                               {"anim/shared/redirectPatchBank.rpb", 300}};
    auto with = [&](const char* path, u64 time) {
        std::map<std::string, u64> t = cooked;
        t[path] = time;
        return t;
    };
    // Erasing the entry makes the file's time 0, which differs from the 200 it was cooked with.
    auto without = [&](const char* path) {
        std::map<std::string, u64> t = cooked;
        t.erase(path);
        return t;
    };
    const Case cases[] = {
        {"nothing changed", cooked, 2, {200, 300}, false},
        {"the skeleton's file changed", with("anim/hero/hero.skl", 101), 2, {200, 300}, true},
        {"the second bank's redirect file changed",
         with("anim/shared/redirectPatchBank.rpb", 299),
         2,
         {200, 300},
         true},
        {"a redirect file gone", without("anim/hero/redirectPatchBank.rpb"), 2, {200, 300}, true},
        {"a bank without its cooked time", cooked, 2, {200}, true},
        {"no bank, the skeleton unchanged", cooked, 0, {}, false},
        {"no bank, the skeleton changed", with("anim/hero/hero.skl", 7), 0, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimedFiles files;
        files.times = c.times;
        AnimTrack track;
        track.m_skeletonPath = StringID(skeleton);
        track.m_skeletonFileTime = 100;
        for (u32 i = 0; i < c.bankCount; ++i)
            track.m_bankPaths.push_back(StringID(banks[i]));
        // Redirect times go with the bank paths by index. In the case with two banks and one time,
        // the second bank has nothing to be compared with, and that alone asks for a recook.
        for (u64 t : c.cookedRedirectTimes)
            track.m_redirectFileTimes.push_back(t);
        EXPECT_EQ(track.needRecook(), c.expected);
    }
}

} // namespace animpatchframetest
