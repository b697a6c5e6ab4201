// Sub-animations: the set template's record and post-load work (name index,
// path list and box from the dependency files), ranges from markers, bank
// changes filed into the tracks' redirects, the global sync offset, and the
// cursor: forward, reverse, looping, clamped, rates, procedural and
// metronome positions, with the marker events it crosses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/file/FileServer.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/animation/AnimDependenciesMapResource.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimationDependenciesMap.h"
#include "engine/animation/SubAnim.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/sound/MetronomeManager.h"
#include "support/MemoryFileManager.h"
#include "support/StartupManagers.h"
#include "tests/engine/animation/AnimFrameTestSupport.h"

namespace subanimtest {

using namespace ZOK;
using animframetest::milliKey;
using animframetest::TrackRig;

// The tolerance is in seconds. One frame lasts 1/60 s, about 0.0167, so a result that is off by a
// single frame still fails.
constexpr f32 Eps = 1e-5f;

// Each character is narrowed to a char, so this holds only for text whose characters fit in one
// byte. The result serves as the key of the in-memory file table.
std::string textOf(const String& s) {
    std::string out;
    for (u32 i = 0; i < s.getLen(); ++i)
        out.push_back(char(s[i]));
    return out;
}

// Serializes into memory and copies the bytes out before the archive goes away. The object is
// taken by non-const reference because the same Serialize method also does the loading. The flags
// must match those in read(), or the two sides could disagree on the layout.
template <class T>
std::vector<u8> write(T& object) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    object.Serialize(&s, ESerializeFlags(0x40));
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}
// Success needs both halves of the return: the serializer reports no failure and the archive is
// used up. A reader that skips a field at the end would leave bytes behind and so be caught here.
template <class T>
bool read(T& object, const std::vector<u8>& bytes) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    object.Serialize(&s, ESerializeFlags(0x40));
    return !s.hasFailed() && archive.getBytesLeft() == 0;
}

// The flag picks the event class, and the class matters to the cursor tests: the gameplay kind
// turns up in the collected events, while the range kind serves as a bound for resolveMarkers().
AnimMarkerEvent* marker(const char* name, bool range) {
    // The casts are needed for the conditional to compile, since pointers to two sibling classes
    // have no common type of their own.
    AnimMarkerEvent* e = range ? static_cast<AnimMarkerEvent*>(new AnimAnimationEvent())
                               : static_cast<AnimMarkerEvent*>(new AnimGameplayEvent());
    e->m_name = StringID(name);
    return e;
}

// Track "anim/walk.anm" of 60 frames (1 s) on bank "body": range markers
// "begin" on frame 10 and "end" on frame 29; gameplay markers "step" on
// frames 1 and 59, "mid" on frame 30.
class SubAnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The platform name here is the one the tests later pass to getDependenciesFile().
        m_server.rebuildCookDepot(String("WII"));
        tools::SkeletonBuilder sb;
        sb.bone("root");
        m_skeleton = std::make_unique<AnimSkeleton>();
        m_skeleton->addBone(StringID("root"));
        tools::TrackBuilder b;
        TrackRig::milli(b);
        b.bone({milliKey(0, 0, 0, 0)});
        b.event(1.f, marker("step", false));
        b.event(10.f, marker("begin", true));
        b.event(29.f, marker("end", true));
        b.event(30.f, marker("mid", false));
        b.event(59.f, marker("step", false));
        b.bank("body", "anim/body.png");
        // The last frame is inclusive: frames 0 to 59 make 60 frames, so the duration is (59 + 1)
        // / 60 = 1 s. The expected stop of 1.0 in the tests below depends on this.
        b.track().m_lastFrame = 59.f;
        // The rig files the track under its full path, which is what the folder "anim/" and the
        // template's "walk.anm" give when joined. A different path here would leave
        // resolveMarkers() without a track.
        m_walk = &m_rig.add(b, m_skeleton.get(), "anim/walk.anm");
    }
    // This runs before the fixture's members are destroyed, so the set lets go of its template and
    // tracks while the rig and the resources are still there.
    void TearDown() override {
        m_set.clear();
        m_set.destroy();
        AnimDependenciesMapResource::terminate(); // the dependency maps' global group
    }

    // The path is a bare file name. The folder is supplied later, as the argument of
    // postSerialize() or resolveMarkers(), so sub-animations with different names can share one
    // track.
    SubAnim_Template anim(const char* name, const char* path = "walk.anm") {
        SubAnim_Template t;
        t.m_name = StringID(name);
        t.m_trackPath = Path(path);
        return t;
    }
    // A set of one resolved sub-animation with this range and flags.
    void cursorOn(f32 start, f32 stop, int loop, int reverse) {
        // Tests call this helper several times in a loop. Without the clear, index 0 would still
        // be the sub-animation of the previous case.
        m_setTemplate.m_subAnims.clear();
        SubAnim_Template t = anim("walk");
        t.m_start = start;
        t.m_stop = stop;
        t.m_loop = loop;
        t.m_reverse = reverse;
        m_setTemplate.m_subAnims.push_back(t);
        m_setTemplate.postSerialize(String(""));
        // A fatal assertion only leaves this helper, not the calling test, and it requires a void
        // return type. That is why the helper hands nothing back.
        ASSERT_EQ(m_setTemplate.resolveMarkers(String("anim/")), 1);
        m_set.setTemplate(&m_setTemplate);
        m_cursor.setSubAnimSet(&m_set);
        // The selection comes last because it needs the set, and the set needs a template whose
        // markers are resolved.
        m_cursor.setSubAnimIndex(0);
    }
    // Turns the collected events into comparable text in the order they were reported. A marker
    // with another name becomes "?" instead of being dropped, so an unexpected event makes the
    // comparison fail.
    std::vector<std::string> names(const SafeArray<AnimMarkerEvent*>& events) {
        std::vector<std::string> out;
        for (AnimMarkerEvent* e : events) {
            // The events come from the track, which knows no sub-animation. This checks that the
            // cursor stamps them with the name of the one being played.
            EXPECT_EQ(e->m_subAnimName, StringID("walk"));
            out.push_back(e->m_name == StringID("step") ? "step" : e->m_name == StringID("mid") ? "mid" : "?");
        }
        return out;
    }

    // The order of these members matters, as they are destroyed in reverse. The managers come
    // first and so outlive the rest, and the template, the set that points at it and the cursor
    // that points at the set follow in that order.
    testsupport::StartupManagers m_managers{testsupport::StartupManagers::Events};
    testsupport::MemoryFileManager m_files;
    FileServer m_server;
    TrackRig m_rig;
    std::unique_ptr<AnimSkeleton> m_skeleton;
    // Not owned: it refers to the track held by the rig and is used to check that a template
    // resolved to that very track.
    AnimTrackExt* m_walk = nullptr;
    SubAnimSet_Template m_setTemplate;
    SubAnimSet m_set;
    SubAnimFrameInfo m_cursor;
};

TEST_F(SubAnimTest, TheSetTemplateRecordRoundTripsInItsFieldOrder) {
    SubAnimSet_Template t;
    SubAnim_Template a = anim("walk");
    a.m_playRate = 2.f;
    a.m_loop = 1;
    a.m_keepRootRotation = 0;
    a.m_reverse = 1;
    a.m_flip = 1;
    a.m_startMarker = StringID("begin");
    a.m_stopMarker = StringID("end");
    a.m_procedural = 1;
    a.m_metronomeSync = 1;
    a.m_syncEighths = 3;
    a.m_syncRatio = 0.5f;
    a.m_globalSync = 0;
    a.m_shadowLengthFactor = 0.25f;
    a.m_metronomeType = 1;
    t.m_subAnims.push_back(a);
    BankChange_Template c;
    c.m_subAnimFilter = StringID("walk");
    c.m_bankName = StringID("body");
    c.m_texturePath = Path("tex/red.png");
    c.m_key = 7;
    t.m_bankChanges.push_back(c);
    t.m_excludedBankPaths.push_back(String8("tex/old.png"));
    t.m_resolved = 1;
    t.m_pathList.push_back(Path("anim/walk.anm"));
    t.m_resourceTypes.push_back(6);
    t.m_box = AABB(Vec2d(-1.f, -2.f), Vec2d(3.f, 4.f));
    t.m_trackKeys.push_back(StringID("walk").getId());
    t.m_trackPathIndices.push_back(0);
    const std::vector<u8> bytes = write(t);
    // The sub-animation record alone: name, path, 14 four-byte fields.
    const std::vector<u8> one = write(a);
    // The name's identifier opens the record and is stored with its most significant byte first.
    EXPECT_EQ(one[0], u8(StringID("walk").getId() >> 24));
    SubAnim_Template plain = anim("walk");
    // Both records use the same name and path, so a difference in size could only come from a
    // field that is left out when it has its default value.
    EXPECT_EQ(one.size(), write(plain).size()); // positional: no field is optional
    SubAnimSet_Template r;
    ASSERT_TRUE(read(r, bytes));
    ASSERT_EQ(r.m_subAnims.size(), 1u);
    const SubAnim_Template& ra = r.m_subAnims[0];
    EXPECT_EQ(ra.m_name, StringID("walk"));
    EXPECT_EQ(ra.m_trackPath.getStringID(), Path("walk.anm").getStringID());
    EXPECT_EQ(ra.m_playRate, 2.f);
    // The five flags were each written as 1, so their sum is 5. One that was lost or swapped with
    // a zero field lowers it.
    EXPECT_EQ(ra.m_loop + ra.m_reverse + ra.m_flip + ra.m_procedural + ra.m_metronomeSync, 5);
    EXPECT_EQ(ra.m_keepRootRotation + ra.m_globalSync, 0);
    EXPECT_EQ(ra.m_startMarker, StringID("begin"));
    EXPECT_EQ(ra.m_stopMarker, StringID("end"));
    EXPECT_EQ(ra.m_syncEighths, 3u);
    EXPECT_EQ(ra.m_syncRatio, 0.5f);
    EXPECT_EQ(ra.m_shadowLengthFactor, 0.25f);
    EXPECT_EQ(ra.m_metronomeType, 1);
    ASSERT_EQ(r.m_bankChanges.size(), 1u);
    EXPECT_EQ(r.m_bankChanges[0].m_key, 7u);
    EXPECT_EQ(r.m_bankChanges[0].m_bankName, StringID("body"));
    ASSERT_EQ(r.m_excludedBankPaths.size(), 1u);
    EXPECT_EQ(r.m_resolved, 1);
    EXPECT_EQ(r.m_pathList.size(), 1u);
    EXPECT_EQ(r.m_box.getMax(), Vec2d(3.f, 4.f));
    EXPECT_EQ(r.m_trackPathIndices.size(), 1u);
    // A short record fails its read.
    SubAnimSet_Template cut;
    EXPECT_FALSE(read(cut, std::vector<u8>(bytes.begin(), bytes.begin() + bytes.size() / 2)));
}

TEST_F(SubAnimTest, PostLoadIndexesNamesAndListsTracksWithTheirDependenciesOnce) {
    AnimationDependenciesMap map;
    map.m_directories[StringID("anim/")] = String("anim/");
    AnimationDependencies d;
    // Both entries of the map name this same skeleton, which lets the test see that it is listed
    // only once.
    d.m_skeleton = IdPathFilename{StringID("anim/"), String("hero.skl")};
    d.m_boxMin = Vec2d(-1.f, -2.f);
    d.m_boxMax = Vec2d(3.f, 4.f);
    d.m_status = 1;
    map.m_entries[StringID("anim/walk.anm")] = d;
    // Only the minimum changes for "run". The joined box then needs both entries: x comes from run
    // (-5 against -1) and y from walk (-2 against 0), giving (-5, -2).
    d.m_boxMin = Vec2d(-5.f, 0.f);
    map.m_entries[StringID("anim/run.anm")] = d;
    // The file is asked for by walk's path, yet it also carries the entry for run. Only this one
    // file is written, so the lookup for run has to lead to it as well.
    const Path depFile = AnimationDependenciesMap::getDependenciesFile(String("anim/walk.anm"), String("WII"));
    // The file must be in place before postSerialize(), which reads the boxes and skeletons from
    // it.
    m_files.files[textOf(depFile.getString())] = tools::writeDependenciesFile(map);

    SubAnimSet_Template t;
    t.m_subAnims.push_back(anim("idle", "walk.anm"));
    t.m_subAnims.push_back(anim("run", "run.anm"));
    t.m_subAnims.push_back(anim("idle", "walk.anm")); // the later "idle" wins; its path is listed once
    t.postSerialize(String("anim/"));
    EXPECT_EQ(t.findSubAnimIndex(StringID("idle")), 2);
    EXPECT_EQ(t.findSubAnimIndex(StringID("run")), 1);
    EXPECT_EQ(t.findSubAnimIndex(StringID("none")), -1);
    EXPECT_EQ(t.m_resolved, 1);
    // walk, its skeleton, run (the skeleton already listed).
    ASSERT_EQ(t.m_pathList.size(), 3u);
    // The types run parallel to the path list: entries 0 and 2 are the tracks, entry 1 is the
    // skeleton.
    EXPECT_EQ(t.m_resourceTypes[0], 6u);
    EXPECT_EQ(t.m_resourceTypes[1], 7u);
    EXPECT_EQ(t.m_resourceTypes[2], 6u);
    // Three sub-animations give two keys, because both "idle" entries use the same track.
    ASSERT_EQ(t.m_trackKeys.size(), 2u);
    EXPECT_EQ(t.m_trackKeys[0], StringID("walk").getId()); // the file name up to its first "."
    // This indexes the path list, not the list of keys. The second track is path 2, since walk's
    // skeleton was listed in between at 1.
    EXPECT_EQ(t.m_trackPathIndices[1], 2);
    EXPECT_EQ(t.m_box.getMin(), Vec2d(-5.f, -2.f));
    EXPECT_EQ(t.m_box.getMax(), Vec2d(3.f, 4.f));
    // Resolved: a second post-load only rebuilds the index.
    t.postSerialize(String("anim/"));
    EXPECT_EQ(t.m_pathList.size(), 3u);

    // The instance loads the listed paths and maps the track keys.
    ResourceID groupId = m_rig.m_resources.newResourceIDFromFile(Resource::ResourceType_ResourceGroup, Path());
    SubAnimSet set;
    set.setTemplate(&t);
    // The template must be set first, as its path list and track keys are what gets linked.
    set.linkSubAnimToTrack(static_cast<ResourceGroup*>(groupId.getResource()), Path("anim/"));
    // The track that is not loaded still counts: it keeps its place, and looking it up gives null.
    EXPECT_EQ(set.getTrackCount(), 2u);
    EXPECT_NE(set.getTrack(StringID("walk")), nullptr); // loaded by the rig
    EXPECT_EQ(set.getTrack(StringID("run")), nullptr);  // not loaded
    EXPECT_EQ(set.getTrackBox().getMin(), Vec2d(-5.f, -2.f));
    EXPECT_EQ(set.getSubAnimIndex(StringID("idle")), 2);
    // The set is destroyed before the test gives up its use of the group that the set was linked
    // to.
    set.destroy();
    m_rig.m_resources.removeUserToResourceLogicalData(groupId);
}

TEST_F(SubAnimTest, ATrackWithoutADependencyEntryAddsNothingToTheSetsBox) {
    AnimationDependenciesMap map;
    map.m_directories[StringID("anim/")] = String("anim/");
    AnimationDependencies d;
    d.m_skeleton = IdPathFilename{StringID("anim/"), String("hero.skl")};
    // The box lies away from the origin on purpose. An entry wrongly read as a box of zeros would
    // pull the minimum from (2, 2) to (0, 0).
    d.m_boxMin = Vec2d(2.f, 2.f);
    d.m_boxMax = Vec2d(3.f, 3.f);
    d.m_status = 1;
    map.m_entries[StringID("anim/walk.anm")] = d;
    const Path depFile = AnimationDependenciesMap::getDependenciesFile(String("anim/walk.anm"), String("WII"));
    m_files.files[textOf(depFile.getString())] = tools::writeDependenciesFile(map);

    ResourceID groupId = m_rig.m_resources.newResourceIDFromFile(Resource::ResourceType_ResourceGroup, Path());
    TrackSet set;
    set.setParentResourceGroup(static_cast<ResourceGroup*>(groupId.getResource()));
    set.addTrack(StringID("lost"), String("anim/lost.anm"), depFile);
    EXPECT_FALSE(set.getTrackBox().isValid()) << "no entry: the box stays empty";
    set.addTrack(StringID("walk"), String("anim/walk.anm"), depFile);
    // A track with no entry is added both before and after the real one, so the test covers an
    // empty box as well as one that is already filled.
    set.addTrack(StringID("gone"), String("anim/gone.anm"), depFile);
    // Having no entry affects only the box. The tracks are still registered.
    EXPECT_EQ(set.getTrackCount(), 3u);
    EXPECT_EQ(set.getTrackBox().getMin(), Vec2d(2.f, 2.f)) << "the origin is not in it";
    EXPECT_EQ(set.getTrackBox().getMax(), Vec2d(3.f, 3.f));
    set.destroy();
    m_rig.m_resources.removeUserToResourceLogicalData(groupId);
}

TEST_F(SubAnimTest, MarkersResolveRanges) {
    struct Case {
        const char* name;
        const char* start;
        const char* stop;
        f32 givenStart;
        f32 expectedStart, expectedStop;
    };
    // The stop marker's frame belongs to the range, so the stop is the end of that frame: (29 + 1)
    // / 60 = 0.5. The start is the beginning of its frame: 10 / 60.
    const Case cases[] = {
        {"both markers", "begin", "end", 0.f, 10.f / 60.f, 0.5f},
        {"no markers: the whole track", nullptr, nullptr, 0.f, 0.f, 1.f},
        {"a stop marker the track lacks: its duration", nullptr, "gone", 0.f, 0.f, 1.f},
        {"a start marker the track lacks: the stored start", "gone", nullptr, 0.f, 0.f, 1.f},
        {"a start already given stays", "begin", nullptr, 0.2f, 0.2f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SubAnim_Template t = anim("walk");
        if (c.start)
            t.m_startMarker = StringID(c.start);
        if (c.stop)
            t.m_stopMarker = StringID(c.stop);
        t.m_start = c.givenStart;
        ASSERT_NE(t.resolveMarkers(String("anim/")), nullptr);
        EXPECT_NEAR(t.m_start, c.expectedStart, Eps);
        EXPECT_NEAR(t.m_stop, c.expectedStop, Eps);
        EXPECT_EQ(t.m_trackExt.getTrack(), m_walk->getTrack());
        // Resolving twice changes nothing.
        t.resolveMarkers(String("anim/"));
        EXPECT_NEAR(t.m_start, c.expectedStart, Eps);
    }
    // A track that is not loaded: null, the set not resolved.
    SubAnimSet_Template set;
    set.m_subAnims.push_back(anim("walk"));
    set.m_subAnims.push_back(anim("fly", "fly.anm"));
    EXPECT_EQ(set.m_subAnims[1].resolveMarkers(String("anim/")), nullptr);
    // One missing track is enough to make the whole set report 0, although "walk" resolves.
    EXPECT_EQ(set.resolveMarkers(String("anim/")), 0);
    SubAnimSet instance;
    instance.setTemplate(&set);
    EXPECT_EQ(instance.isResolveMarkersOk(), 0);
}

TEST_F(SubAnimTest, BankChangesAreFiledIntoTheRedirectsOfTheTracksThatUseTheBank) {
    // The patch bank has the texture's path with another extension. A bank change names only the
    // texture, so the bank has to be found from that path.
    const ResourceID bank =
        m_rig.m_resources.newResourceIDFromFile(Resource::ResourceType_AnimPatchBank, Path("tex/red.pbk"));
    const ResourceID texture =
        m_rig.m_resources.newResourceIDFromFile(Resource::ResourceType_Texture, Path("tex/red.png"));
    struct Case {
        const char* name;
        const char* filter;
        const char* bankName;
        const char* texture;
        bool filed;
    };
    const Case cases[] = {
        {"for every sub-animation", nullptr, "body", "tex/red.png", true},
        {"for this one", "walk", "body", "tex/red.png", true},
        {"for another one", "run", "body", "tex/red.png", false},
        {"a bank the track does not use", nullptr, "head", "tex/red.png", false},
        {"resources missing", nullptr, "body", "tex/blue.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SubAnimSet_Template set;
        set.m_subAnims.push_back(anim("walk"));
        BankChange_Template change;
        if (c.filter)
            change.m_subAnimFilter = StringID(c.filter);
        change.m_bankName = StringID(c.bankName);
        change.m_texturePath = Path(c.texture);
        change.m_key = 5;
        set.m_bankChanges.push_back(change);
        // The result covers tracks and markers only. It stays 1 even when the change is filtered
        // out or its resources are missing.
        EXPECT_EQ(set.resolveMarkers(String("anim/")), 1);
        const AnimTrackExt& ext = set.m_subAnims[0].m_trackExt;
        if (!c.filed) {
            EXPECT_EQ(ext.m_redirects.size(), 0u);
            continue;
        }
        // The change's key leads to a position in the redirect list, with -1 for a key that was
        // not filed.
        const i32 at = ext.m_redirectKeys.getValue(5, -1);
        ASSERT_EQ(at, 0);
        const BankRedirect& r = ext.m_redirects[0];
        // Inside a redirect the bank name gives one index that is valid for both the texture and
        // the bank list.
        EXPECT_EQ(r.m_bankNames.getValue(StringID("body").getId(), -1), 0);
        ASSERT_EQ(r.m_textures.size(), 1u);
        EXPECT_EQ(r.m_textures[0], texture);
        EXPECT_EQ(r.m_banks[0], bank);
    }
    // The two resources are released only after the loop, since each case looks them up again.
    m_rig.m_resources.removeUserToResourceLogicalData(bank);
    m_rig.m_resources.removeUserToResourceLogicalData(texture);
}

TEST_F(SubAnimTest, TheGlobalSyncOffsetReachesOnlyTheSubAnimationsThatTakeIt) {
    SubAnimSet_Template t;
    t.m_subAnims.push_back(anim("a"));
    t.m_subAnims.push_back(anim("b"));
    t.m_subAnims[1].m_globalSync = 0;
    t.postSerialize(String(""));
    SubAnimSet set;
    set.setTemplate(&t);
    set.setGlobalSyncOffset(0.25f);
    EXPECT_EQ(set.getSubAnimAt(0)->getSyncOffset(), 0.25f);
    EXPECT_EQ(set.getSubAnimAt(1)->getSyncOffset(), 0.f);
    // This value is a probe. If the next call wrote the global offset again, 0.5 would be
    // overwritten. As 0.250001 differs from the stored 0.25 by only 0.000001, it must survive.
    set.getSubAnimAt(0)->setSyncOffset(0.5f);
    set.setGlobalSyncOffset(0.250001f); // within 0.00001 of the stored one: nothing
    EXPECT_EQ(set.getSubAnimAt(0)->getSyncOffset(), 0.5f);
}

TEST_F(SubAnimTest, TheCursorLoopsClampsAndCollectsTheMarkersItCrosses) {
    struct Case {
        const char* name;
        f32 start, stop;
        int loop, reverse;
        f32 from, dt;
        f32 expectedTime;
        std::vector<std::string> events;
        bool finished;
    };
    // In the first case 0.98 + 0.05 = 1.03 wraps to 0.03. The third goes from frame 24 to 36 and
    // passes the range marker "end" on 29, yet only "mid" is reported. The fourth goes to -0.03,
    // which wraps to 0.97. The last reaches 0.005, still above the start but inside its first
    // frame, and is expected at the stop.
    const Case cases[] = {
        // Frames [59, 60) then [0, 2).
        {"forward looping past the stop", 0.f, 1.f, 1, 0, 0.98f, 0.05f, 0.03f, {"step", "step"}, false},
        {"forward clamped at the stop", 0.f, 1.f, 0, 0, 0.98f, 0.05f, 1.f, {"step"}, true},
        {"forward within the range", 0.f, 1.f, 0, 0, 0.4f, 0.2f, 0.6f, {"mid"}, false},
        {"reverse looping below the start", 0.f, 1.f, 1, 1, 0.02f, 0.05f, 0.97f, {"step"}, false},
        // Frames [0, 1): the frame left is not reported going back.
        {"reverse clamped at the start", 0.f, 1.f, 0, 1, 0.02f, 0.05f, 0.f, {}, true},
        {"reverse onto the start frame wraps to the stop", 0.f, 1.f, 1, 1, 0.03f, 0.025f, 1.f, {"step"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new range and a new selection, so no time or finished state carries
        // over from the one before.
        cursorOn(c.start, c.stop, c.loop, c.reverse);
        SafeArray<AnimMarkerEvent*> events;
        // The starting time is set without an event list, so only the markers crossed by the
        // update that follows are compared.
        m_cursor.setCurTime(c.from, nullptr);
        m_cursor.updateAnimTime(c.dt, &events);
        EXPECT_NEAR(m_cursor.getTime(), c.expectedTime, 1e-4f);
        EXPECT_EQ(names(events), c.events);
        EXPECT_EQ(m_cursor.isSubAnimFinished(), c.finished);
    }
}

TEST(SubAnimFrameInfoTest, TimesBecomeFramesHeldToTheRangeOfAnInt) {
    const f32 inf = std::numeric_limits<f32>::infinity();
    // Converting a float that is too large for an int, or a NaN, is undefined behaviour in C++, so
    // these cases fix the results: the nearest limit, and 0 for a NaN. The smallest value is
    // written as a subtraction because 2147483648 does not fit in an int before it is negated.
    const struct {
        const char* name;
        f32 time;
        i32 frame;
    } cases[] = {
        {"zero", 0.f, 0},
        {"half a frame rounds up", 0.5f / 60.f, 1},
        {"one second", 1.f, 60},
        {"a negative time", -1.f, -60},
        {"past the largest frame", 1e30f, 2147483647},
        {"an infinity", inf, 2147483647},
        {"below the smallest frame", -1e30f, i32(-2147483647 - 1)},
        {"a negative infinity", -inf, i32(-2147483647 - 1)},
        {"a NaN", std::nanf(""), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SubAnimFrameInfo::timeToFrame(c.time), c.frame) << c.name;
}

// With the stop's frame held at 2147483647, a cursor at 0.6 s, frame 36, is still far below it.
// The cursor therefore advances by the plain 0.1 s and is not finished.
TEST_F(SubAnimTest, ARangeWhoseStopIsPastTheLargestFramePlaysFromItsStart) {
    // A stop of 1e30 s is past every frame: the cursor moves on, it does not
    // jump to the stop.
    for (const f32 stop : {1e30f, std::numeric_limits<f32>::infinity()}) {
        SCOPED_TRACE(stop);
        cursorOn(0.f, stop, 0, 0);
        m_cursor.setCurTime(0.5f, nullptr);
        m_cursor.updateAnimTime(0.1f, nullptr);
        EXPECT_NEAR(m_cursor.getTime(), 0.6f, Eps);
        EXPECT_FALSE(m_cursor.isSubAnimFinished());
    }
}

TEST_F(SubAnimTest, RatesProceduralPositionsAndTheRangePosition) {
    cursorOn(0.f, 1.f, 0, 0);
    // The template's rate and the cursor's multiply.
    m_setTemplate.m_subAnims[0].m_playRate = 2.f;
    m_cursor.setSubAnimIndex(0);
    // Selecting the sub-animation also gives the cursor the template's rate, so both factors are 2
    // here: 0.1 * 2 * 2 = 0.4. After setPlayRate(0.5) the step is 0.1 * 2 * 0.5 = 0.1, which leads
    // to 0.5.
    m_cursor.updateAnimTime(0.1f, nullptr);
    EXPECT_NEAR(m_cursor.getTime(), 0.4f, Eps);
    EXPECT_NEAR(m_cursor.calculateT(), 0.4f, Eps);
    m_cursor.setPlayRate(0.5f);
    m_cursor.updateAnimTime(0.1f, nullptr);
    EXPECT_NEAR(m_cursor.getTime(), 0.5f, Eps);
    // Procedural: the outside position in the range.
    m_setTemplate.m_subAnims[0].m_procedural = 1;
    m_setTemplate.m_subAnims[0].m_start = 0.5f;
    m_cursor.setSubAnimIndex(0);
    m_cursor.setProceduralCursor(0.25f);
    // The elapsed second has no effect on a procedural cursor. The position is 0.5 + 0.25 * (1 -
    // 0.5) = 0.625.
    m_cursor.updateAnimTime(1.f, nullptr);
    EXPECT_NEAR(m_cursor.getTime(), 0.625f, Eps);
    EXPECT_NEAR(m_cursor.calculateT(), 0.25f, Eps);
    // Reversed: 0 at the stop.
    m_cursor.setReverse(1);
    // A reversed range starts at its stop, so the reset goes to 1.0, and calculateT() measures
    // from there.
    m_cursor.resetCurTime();
    EXPECT_NEAR(m_cursor.getTime(), 1.f, Eps);
    EXPECT_NEAR(m_cursor.calculateT(), 0.f, Eps);
    // A range of no length keeps the time at its start, never NaN.
    m_setTemplate.m_subAnims[0].m_procedural = 0;
    m_setTemplate.m_subAnims[0].m_stop = 0.5f;
    m_cursor.setSubAnimIndex(0);
    // Both ways of ending a range are tried, as wrapping and the relative position would each
    // divide by the length, here 0. The comparisons are exact because the time has to be the start
    // itself.
    for (int loop : {0, 1}) {
        m_cursor.setSubAnimIndex(0);
        m_setTemplate.m_subAnims[0].m_loop = loop;
        m_cursor.updateAnimTime(0.3f, nullptr);
        EXPECT_EQ(m_cursor.getTime(), 0.5f);
        EXPECT_EQ(m_cursor.calculateT(), 0.f);
    }
    // No sub-animation: nothing.
    SubAnimFrameInfo none;
    none.updateAnimTime(1.f, nullptr);
    EXPECT_EQ(none.getSubAnim(), nullptr);
    EXPECT_FALSE(none.isSubAnimFinished());
}

// At 120 beats a minute a beat lasts 0.5 s and a bar of four beats 2 s, so after 0.5 s the
// fraction is 0.25. It is multiplied by the ratio, the offset is added and the whole part dropped:
// 0.25 + 0.75 gives 0. An offset in beats is divided by the beats per bar, so one beat adds 0.25.
TEST(MetronomeBarPercentage, FractionOfBarsTimesRatioPlusOffset) {
    const testsupport::StartupManagers managers(testsupport::StartupManagers::Events);
    MetronomeManager metronomes;
    metronomes.setTimeSignature(120, 4, 4, MetronomeType_Game); // a bar of 2 s
    // Only this metronome is started. The Music one stays still, which is what its fallback case
    // relies on.
    metronomes.start(MetronomeType_Game);
    metronomes.update(0.5f, MetronomeType_Game); // a quarter bar
    struct Case {
        const char* name;
        f32 offset, ratio;
        int inBeats;
        MetronomeType type;
        f32 expected;
    };
    const Case cases[] = {
        {"a quarter bar", 0.f, 1.f, 0, MetronomeType_Game, 0.25f},
        {"twice per bar", 0.f, 2.f, 0, MetronomeType_Game, 0.5f},
        {"offset by a bar fraction", 0.5f, 1.f, 0, MetronomeType_Game, 0.75f},
        {"offset by one beat", 1.f, 1.f, 1, MetronomeType_Game, 0.5f},
        {"a whole number is 0", 0.75f, 1.f, 0, MetronomeType_Game, 0.f},
        {"a still metronome falls back to the first", 0.f, 1.f, 0, MetronomeType_Music, 0.25f},
        {"a type out of range falls back to the first", 0.f, 1.f, 0, MetronomeType(7), 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(metronomes.getBarPercentage(c.offset, c.ratio, c.inBeats, c.type), c.expected, Eps);
    }
    // The local manager is also the one instance() returns, so this call changes the object tested
    // on the next line. Without a tempo the result is 0, and the offset of 0.1 is not added
    // either.
    MetronomeManager::instance()->setTimeSignature(0, 4, 4, MetronomeType_Game);
    EXPECT_EQ(metronomes.getBarPercentage(0.1f, 1.f, 0, MetronomeType_Game), 0.f); // no tempo
}

TEST_F(SubAnimTest, AMetronomeSyncedRangePlaysOncePerBarFromTheBarLine) {
    // The cursor is not given this manager. It finds it through the shared instance, so the object
    // has to live as long as the updates below.
    MetronomeManager metronomes;
    metronomes.setTimeSignature(120, 4, 4, MetronomeType_Game);
    metronomes.start(MetronomeType_Game);
    cursorOn(0.f, 1.f, 1, 0);
    m_setTemplate.m_subAnims[0].m_metronomeSync = 1;
    m_cursor.setSubAnimIndex(0);
    // Syncing to the metronome makes the cursor procedural although the template's own
    // m_procedural flag was not set.
    EXPECT_EQ(m_cursor.getIsProcedural(), 1);
    const f32 steps[] = {0.f, 0.5f, 1.f, 1.5f, 2.f};
    const f32 expected[] = {0.f, 0.25f, 0.5f, 0.75f, 0.f};
    for (int i = 0; i < 5; ++i) {
        // The steps are absolute times while update() takes elapsed time, hence the difference
        // from the previous step, with 0 for the first one.
        metronomes.update(steps[i] - (i ? steps[i - 1] : 0.f), MetronomeType_Game);
        // The elapsed time passed here does not move the cursor. The position follows the bar: at
        // 0.5 s of a 2 s bar it is 0.25 of the 1 s range, and at 2 s a new bar begins and it is 0
        // again.
        m_cursor.updateAnimTime(1.f / 60.f, nullptr);
        EXPECT_NEAR(m_cursor.getTime(), expected[i], 1e-4f) << "at " << steps[i] << " s";
    }
    // Two eighths: one beat, a quarter bar, ahead.
    m_setTemplate.m_subAnims[0].m_syncEighths = 2;
    // The new offset takes effect without selecting the sub-animation again, and even with no time
    // elapsed. The metronome still stands on the bar line, so the position is the offset alone.
    m_cursor.updateAnimTime(0.f, nullptr);
    EXPECT_NEAR(m_cursor.getTime(), 0.25f, 1e-4f);
}

} // namespace subanimtest
