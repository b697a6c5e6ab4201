// The cooked track: a hand-written file, round trips through our writer
// (inline and compressed keys, every event kind), refused files, sampling,
// adding into a pose, and the frame lookups.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "core/archive/ArchiveMemory.h"
#include "engine/animation/AnimManager.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimTrack.h"
#include "support/AnimationFixtures.h"
#include "tests/engine/animation/AnimFrameTestSupport.h"
#include "tools/writers/AnimationWriter.h"

namespace animtracktest {

using namespace ZOK;
using testsupport::Bytes;
using testsupport::putBE32;
using testsupport::putBEF32;

// The high byte goes first, as in the 32-bit helpers, and the casts keep just the low 16 bits of
// v.
void put16(Bytes& out, u32 v) {
    out.push_back(u8(v >> 8));
    out.push_back(u8(v));
}
// A name is stored as the 32-bit id of its StringID, not as text.
void putName(Bytes& out, const char* name) { putBE32(out, StringID(name).getId()); }
// The length counts characters rather than bytes and no terminator follows: "ab" becomes 00 00 00
// 02 00 61 00 62. The u8 cast keeps a negative char from sign-extending into the high byte.
void putText16(Bytes& out, const char* text) {
    putBE32(out, u32(std::strlen(text)));
    for (const char* c = text; *c; ++c)
        put16(out, u8(*c));
}
// Six 16-bit words make a key of 12 bytes, and the sizes and offsets in the tests below rest on
// that. The mask keeps the two's complement form, so -32768 goes out as 80 00.
void putKey(Bytes& out, u32 frame, i32 angle, i32 x, i32 y, i32 sx, i32 sy) {
    for (i32 v : {i32(frame), angle, x, y, sx, sy})
        put16(out, u32(v) & 0xFFFFu);
}

bool readTrack(AnimTrack& t, const Bytes& bytes) {
    return testsupport::readAnimationFile(t, bytes.data(), bytes.size(), true);
}

// The scale defaults are raw values; under the ranges sampleTrack sets, a raw 1 is an unscaled
// bone.
AnimTrackBonePAS key(u16 frame, i16 angle, i16 x, i16 y, i16 sx = 1, i16 sy = 1) {
    return animframetest::milliKey(frame, angle, x, y, sx, sy);
}
// Depth and alpha have their own key list with its own frames, so a bone can have PAS keys and no
// ZAL keys. Alpha is raw here, 0 to 255, while a sample gives it as 0 to 1.
AnimTrackBoneZAL zal(u16 frame, f32 z, i16 alpha) {
    AnimTrackBoneZAL k;
    k.m_frame = frame;
    k.m_z = z;
    k.m_alpha = alpha;
    return k;
}

// Both position values are exact in a float, so a round trip can be compared with EXPECT_EQ. The
// caller receives a plain pointer from new and can still set the fields of the concrete kind
// before passing it on.
template <class E>
E* makeEvent(const char* name, i32 bone = -1) {
    E* e = new E();
    e->m_name = StringID(name);
    e->m_boneIndex = bone;
    e->m_pos = Vec2d(1.5f, -2.f);
    return e;
}

class AnimTrackTest : public ::testing::Test {
protected:
    // No test hands this to the reader, yet the path texts of a loaded track are looked up here,
    // so it has to exist before a file is read. The fixture builds a fresh one for each test.
    AnimManager m_manager;
};

// With ranges of 32768 a quantised value is its own value.
void sampleTrack(tools::TrackBuilder& b) {
    b.ranges(32768.f, 32768.f, 32768.f);
    // Bone 0 has two keys of each sort ten frames apart, so each frame from 10 to 20 is a tenth of
    // the way: at frame 15 the position is (50, -100), the scale x 2 and the depth 2.
    b.bone({key(10, 0, 0, 0, 1, 1), key(20, 10, 100, -200, 3, 1)}, {zal(10, 1.f, 0), zal(20, 3.f, 255)});
    // Bone 1 has one PAS key and no ZAL keys, so its depth and alpha are sampled as 0. The
    // negative scale x makes it the mirrored bone of the weight test.
    b.bone({key(5, 2, 7, 8, -1, 1)});
    b.bone({}); // no keys
    b.skeleton("anim/hero.skl");
}

// Every part of the file, every event kind.
void fullTrack(tools::TrackBuilder& b) {
    sampleTrack(b);
    b.patchFrame(0.f, {{StringID("body"), StringID("torso")}});
    b.patchFrame(10.f, {{StringID("body"), StringID("torso")}, {StringID("head"), StringID("face")}});
    b.polylineFrame(0.f, {"grip"});
    b.polylineFrame(10.f, {"grip", "back"});
    AnimFXEvent* fx = makeEvent<AnimFXEvent>("dust", 1);
    // Zero means stop and differs from the default of 1, so a field lost on the way through the
    // file would show.
    fx->m_action = 0;
    // Six events fall on four frames: two at 10, one at 15, two at 20 and one at 30. The tests
    // index them in the order added here, and the expected counts of the lookup test come from
    // this list.
    b.event(10.f, fx);
    b.event(10.f, makeEvent<AnimAnimationEvent>("start"));
    b.event(15.f, makeEvent<AnimGameplayEvent>("hit"));
    AnimPolylineEvent* poly = makeEvent<AnimPolylineEvent>("hand");
    poly->m_polylineName = StringID("grip");
    b.event(20.f, poly);
    AnimPartitionEvent* part = makeEvent<AnimPartitionEvent>("cut");
    part->m_value = 0.75f;
    b.event(20.f, part);
    b.event(30.f, makeEvent<AnimAnimationEvent>("stop"));
    b.soundEvent("step", 7, 8);
    b.bank("body", "anim/hero_body.png", 11);
    b.bank("head", "anim/hero_head.png", 12);
    b.track().m_lastFrame = 59.f;
    b.track().m_flags = 3;
    b.track().m_rootPositions.push_back(Vec2d(0.5f, 0.25f));
    b.track().m_boxMin = Vec2d(-1.f, -2.f);
    b.track().m_boxMax = Vec2d(3.f, 4.f);
    b.track().m_box2Min = Vec2d(-5.f, -6.f);
    b.track().m_box2Max = Vec2d(7.f, 8.f);
    // Each byte is different, so a reader and a writer that disagree on the order of bytes or
    // words cannot give the same file back.
    b.track().m_skeletonFileTime = 0x0102030405060708ull;
}

// The bytes are spelled out field by field without the writer, so a mistake that reader and writer
// share, which a round trip would hide, fails here.
TEST_F(AnimTrackTest, TheHandWrittenFileReads) {
    Bytes f;
    // The format version, followed by the last frame.
    putBE32(f, 26);
    putBEF32(f, 59.f);
    putBE32(f, 1); // patch frames
    putBEF32(f, 0.f);
    putBE32(f, 1);
    putName(f, "body");
    putName(f, "torso");
    // Two keys of 12 bytes each.
    putBE32(f, 24); // uncompressed size
    // With a compressed size of zero, a key count and the plain keys follow directly.
    putBE32(f, 0);  // compressed size: inline keys
    putBE32(f, 2);
    // The raw values reach both ends of the signed 16-bit range, which shows a lost sign or a
    // wrong width.
    putKey(f, 0, 16384, 32767, -32768, 32767, 16384);
    putKey(f, 10, 0, 1, 2, 3, 4);
    putBE32(f, 1); // ZAL: frame, z, alpha, reserved
    put16(f, 4);
    putBEF32(f, 2.5f);
    put16(f, 255);
    // The reader drops this word. A value other than zero proves that it is skipped and not
    // carried into the rewritten file.
    putBE32(f, 0xDEADBEEF);
    putBEF32(f, 2.f); // angle, position, scale ranges
    putBEF32(f, 4.f);
    putBEF32(f, 1.f);
    putBE32(f, 1); // polyline frames
    putBEF32(f, 5.f);
    putBE32(f, 1);
    putName(f, "grip");
    putBE32(f, 1); // bone lists
    // A bone list is four 16-bit words: first PAS key, PAS count, first ZAL key, ZAL count. This
    // one covers both PAS keys and the single ZAL key.
    put16(f, 0);
    put16(f, 2);
    put16(f, 0);
    put16(f, 1);
    putBE32(f, 1); // frame events
    putBEF32(f, 3.f);
    // One event at this frame; its record starts with the kind word, which decides how the rest is
    // read.
    putBE32(f, 1);
    putBE32(f, 1); // FX
    putName(f, "dust");
    putBEF32(f, 1.5f);
    putBEF32(f, -2.f);
    // Bone -1, the value for no bone, as a 32-bit word.
    putBE32(f, 0xFFFFFFFF);
    putBE32(f, 0); // stop
    putBE32(f, 1); // sound events
    putName(f, "step");
    putBE32(f, 7);
    putBE32(f, 8);
    putBE32(f, 1); // root positions
    putBEF32(f, 0.5f);
    putBEF32(f, 0.25f);
    // Four corners in the order box minimum, box maximum, second box minimum, second box maximum.
    for (f32 v : {-1.f, -2.f, 3.f, 4.f, -5.f, -6.f, 7.f, 8.f})
        putBEF32(f, v);
    // The path is stored twice, first as its id and then as text. The id becomes m_skeletonPath,
    // and the text goes to the manager so that the id can be turned back into a string.
    putName(f, "anim/hero.skl");
    putText16(f, "anim/hero.skl");
    // The map is written as two arrays, each with its own count: the names, then the index each
    // name has in the path list that follows. Here "body" leads to path 0.
    putBE32(f, 1); // bank keys, indices
    putName(f, "body");
    putBE32(f, 1);
    putBE32(f, 0);
    putBE32(f, 1); // bank paths
    putName(f, "anim/hero_body.png");
    putText16(f, "anim/hero_body.png");
    // File times are 64 bits wide, high word first, so 0 and 77 give 77.
    putBE32(f, 0); // skeleton time
    putBE32(f, 77);
    // The number of redirect times, one here, followed by a time of 88 in two words.
    putBE32(f, 1);
    putBE32(f, 0);
    putBE32(f, 88);
    putBE32(f, 3); // flags

    AnimTrack t;
    // This has to be an ASSERT, because the checks below index arrays that a refused file leaves
    // empty.
    ASSERT_TRUE(readTrack(t, f)) << int(t.getLoadFailure().cause);
    EXPECT_EQ(t.m_lastFrame, 59.f);
    // Frames 0 to 59 are 60 frames, which last one second at 60 frames a second.
    EXPECT_FLOAT_EQ(t.getDuration(), 1.f);
    ASSERT_EQ(t.m_patchFrames.size(), 1u);
    EXPECT_EQ(t.m_patchFrames[0].m_templates[0].m_templateName, StringID("torso"));
    ASSERT_EQ(t.getPASKeyCount(), 2u);
    EXPECT_EQ(t.getPASKeys()[0].m_angle, 16384);
    EXPECT_EQ(t.getPASKeys()[0].m_posY, -32768);
    EXPECT_EQ(t.getPASKeys()[1].m_scaleY, 4);
    ASSERT_EQ(t.m_zalKeys.size(), 1u);
    EXPECT_EQ(t.m_zalKeys[0].m_frame, 4);
    EXPECT_EQ(t.m_zalKeys[0].m_z, 2.5f);
    EXPECT_EQ(t.m_zalKeys[0].m_alpha, 255);
    EXPECT_EQ(t.m_angleRange, 2.f);
    EXPECT_EQ(t.m_posRange, 4.f);
    ASSERT_EQ(t.m_polylineFrames.size(), 1u);
    EXPECT_EQ(t.m_polylineFrames[0].m_polylines[0], StringID("grip"));
    ASSERT_EQ(t.m_bones.size(), 1u);
    EXPECT_EQ(t.m_bones[0].m_pasCount, 2);
    ASSERT_EQ(t.m_frameEvents.size(), 1u);
    const AnimFXEvent* fx = DynamicCast<AnimFXEvent>(t.m_frameEvents[0]->m_events[0]);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->m_name, StringID("dust"));
    EXPECT_EQ(fx->m_pos, Vec2d(1.5f, -2.f));
    EXPECT_EQ(fx->m_boneIndex, -1);
    EXPECT_EQ(fx->m_action, 0u);
    ASSERT_EQ(t.m_frameSoundEvents.size(), 1u);
    EXPECT_EQ(t.m_frameSoundEvents[0].m_value1, 8u);
    EXPECT_EQ(t.m_rootPositions[0], Vec2d(0.5f, 0.25f));
    EXPECT_EQ(t.m_box2Max, Vec2d(7.f, 8.f));
    EXPECT_EQ(t.m_skeletonPath, StringID("anim/hero.skl"));
    // The -1 is the answer for a missing key, so a 0 here proves that the entry was found.
    EXPECT_EQ(t.m_banks.getValue(StringID("body").getId(), -1), 0);
    EXPECT_EQ(t.m_skeletonFileTime, 77u);
    EXPECT_EQ(t.m_redirectFileTimes[0], 88u);
    EXPECT_EQ(t.m_flags, 3u);
    // The path texts went into the manager's table.
    EXPECT_EQ(m_manager.getString(StringID("anim/hero_body.png")), String("anim/hero_body.png"));
    EXPECT_TRUE(m_manager.getString(StringID("nothing")).isEmpty());

    // Written again, the same bytes but the reserved word (written as 0).
    Bytes again = tools::writeTrackFile(t);
    Bytes expected = f;
    // The terms follow the fields written above: 28 bytes up to the end of the patch frames, 12
    // for the two sizes and the key count, 24 of keys, 4 for the ZAL count and 8 for frame, depth
    // and alpha. The word therefore starts at byte 76.
    const size_t reserved = 4 + 4 + 4 + 4 + 4 + 8 + 4 + 4 + 4 + 24 + 4 + 2 + 4 + 2;
    for (size_t i = 0; i < 4; ++i)
        expected[reserved + i] = 0;
    EXPECT_EQ(again, expected);
}

TEST_F(AnimTrackTest, WrittenTracksReadBackToTheSameBytes) {
    // The two forms store the PAS keys differently, so the whole trip is run once for each.
    for (bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "compressed" : "inline");
        tools::TrackBuilder b;
        fullTrack(b);
        b.compress(compressed);
        const Bytes bytes = b.write();
        AnimTrack t;
        ASSERT_TRUE(readTrack(t, bytes));
        EXPECT_EQ(t.hasCompressedKeys(), compressed);
        // Equal bytes also need the track to remember which form its keys came in, since the
        // writer gets nothing but the track.
        EXPECT_EQ(tools::writeTrackFile(t), bytes);
        ASSERT_EQ(t.m_frameEvents.size(), 4u);
        // One of each kind, with its own field.
        const auto& at20 = t.m_frameEvents[2]->m_events;
        ASSERT_EQ(at20.size(), 2u);
        // The cast results are used directly, so the order within a frame matters: the polyline
        // event was added before the partition event.
        EXPECT_EQ(DynamicCast<AnimPolylineEvent>(at20[0])->m_polylineName, StringID("grip"));
        EXPECT_EQ(DynamicCast<AnimPartitionEvent>(at20[1])->m_value, 0.75f);
        EXPECT_EQ(DynamicCast<AnimFXEvent>(t.m_frameEvents[0]->m_events[0])->m_action, 0u);
        // An event answers to the CRC of its base class as well as to its own.
        EXPECT_TRUE(t.m_frameEvents[0]->m_events[1]->IsClassCRC(AnimMarkerEvent::GetClassCRCStatic()));
        EXPECT_NE(DynamicCast<AnimGameplayEvent>(t.m_frameEvents[1]->m_events[0]), nullptr);
    }
}

TEST_F(AnimTrackTest, EventsHaveTheirDefaultsAndKinds) {
    const AnimFXEvent fx;
    EXPECT_EQ(fx.m_action, 1u) << "an effect starts unless told to stop";
    EXPECT_EQ(fx.m_boneIndex, -1);
    EXPECT_EQ(AnimPartitionEvent().m_value, -1.f);
    // The base class has no kind of its own; -1 lies outside the 1 to 5 that createOfKind accepts.
    EXPECT_EQ(AnimMarkerEvent().getKind(), -1);
    for (i32 kind = 1; kind <= 5; ++kind) {
        AnimMarkerEvent* e = AnimMarkerEvent::createOfKind(kind);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->getKind(), kind);
        EXPECT_TRUE(e->IsClassCRC(Event::GetClassCRCStatic()));
        // The object belongs to the caller of createOfKind.
        delete e;
    }
    // The kinds just outside either end of the range give null instead of a default event.
    EXPECT_EQ(AnimMarkerEvent::createOfKind(0), nullptr);
    EXPECT_EQ(AnimMarkerEvent::createOfKind(6), nullptr);
    // The class CRC is the id of the class name, so renaming the class changes it.
    EXPECT_EQ(AnimFXEvent::GetClassCRCStatic(), StringID("AnimFXEvent").getId());
}

TEST_F(AnimTrackTest, BadFilesAreRefused) {
    tools::TrackBuilder b;
    fullTrack(b);
    const Bytes good = b.write();
    // The unbroken file has to load first; otherwise the refusals below could come from something
    // other than their own fault.
    AnimTrack probe;
    ASSERT_TRUE(readTrack(probe, good));

    // Offsets of the fields a case breaks, found from the writer's layout.
    const size_t sizes = 4 + 4 + 4 + (4 + 4 + 8) + (4 + 4 + 16); // version, last frame, patch frames
    struct Case {
        const char* name;
        std::function<void(Bytes&)> fault;
        ReadFailureCause cause;
    };
    // Overwrites one big-endian word in place, so the length of the file and the later offsets
    // stay as they were.
    auto setWord = [](Bytes& bytes, size_t at, u32 v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = u8(v >> (24 - 8 * i));
    };
    // The first event record's kind word: after the keys, ranges, polyline
    // frames and bone lists.
    const size_t keys = sizes + 8 + 4 + 12 * 3;
    // A ZAL key is also 12 bytes: frame 2, depth 4, alpha 2, reserved 4. Two of them end at byte
    // 128.
    const size_t zals = keys + 4 + 12 * 2;
    // The three ranges, the polyline frame count, then a frame with one name and a frame with two
    // end at byte 172, which holds the bone-list count.
    const size_t polylines = zals + 12 + 4 + (4 + 4 + 4) + (4 + 4 + 8);
    // Three bone lists of 8 bytes end at byte 200.
    const size_t bones = polylines + 4 + 8 * 3;
    // The event frame count, the first frame number and its event count come before the kind, at
    // byte 212.
    const size_t firstKind = bones + 4 + 4 + 4;
    // The list faults are about the end, not the start: first key 2 with count 2 would end at 4
    // where there are 3 PAS keys, and first key 1 with count 2 would end at 3 where there are 2
    // ZAL keys. The count of 100000 keys would need 1.2 million bytes. The cut takes three bytes
    // from the flags word that ends the file.
    const Case cases[] = {
        {"kind 6 has no record length", [&](Bytes& x) { setWord(x, firstKind, 6); }, ReadFailureCause::BadValue},
        {"a bone list past the PAS keys", [&](Bytes& x) { setWord(x, polylines + 4, (2u << 16) | 2u); },
         ReadFailureCause::BadValue},
        {"a bone list past the ZAL keys", [&](Bytes& x) { setWord(x, polylines + 4 + 4, (1u << 16) | 2u); },
         ReadFailureCause::BadValue},
        {"a PAS count beyond the bytes", [&](Bytes& x) { setWord(x, sizes + 8, 100000); }, ReadFailureCause::BadCount},
        {"cut short", [&](Bytes& x) { x.resize(x.size() - 3); }, ReadFailureCause::TooShort},
    };
    // If the format or fullTrack changes, these two checks stop the test before the faults land in
    // the wrong fields.
    ASSERT_EQ(testsupport::be32At(good, firstKind), 1u) << "the layout offsets moved";
    ASSERT_EQ(testsupport::be32At(good, polylines), 3u) << "the bone-list count";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the good bytes, so faults do not add up.
        Bytes bad = good;
        c.fault(bad);
        AnimTrack t;
        EXPECT_FALSE(readTrack(t, bad));
        EXPECT_EQ(t.getLoadFailure().cause, c.cause);
        EXPECT_TRUE(t.m_frameEvents.empty() && t.m_bones.empty()) << "cleared";
    }

    // Compressed sizes come from the file and are checked.
    tools::TrackBuilder cb;
    sampleTrack(cb);
    cb.compress(true);
    const Bytes packed = cb.write();
    // sampleTrack adds no patch frames, so the sizes come straight after version, last frame and a
    // patch count of zero.
    const size_t sizeAt = 4 + 4 + 4;
    struct SizeCase {
        const char* name;
        u32 uncompressed;
        u32 compressed;
        ReadFailureCause cause;
    };
    // 13 is not a multiple of the 12-byte key, and the second size is one key above the limit. In
    // the last row 36 is the true size of the three keys, which leaves the compressed size as the
    // sole fault.
    const SizeCase sizeCases[] = {
        {"not whole keys", 13, 0, ReadFailureCause::BadValue},
        {"more than the bone lists address", 12u * (AnimTrack::MaxPASKeys + 1), 0, ReadFailureCause::BadValue},
        {"compressed bytes missing", 36, 0xFFFFFF, ReadFailureCause::BadCount},
    };
    for (const SizeCase& c : sizeCases) {
        SCOPED_TRACE(c.name);
        Bytes bad = packed;
        setWord(bad, sizeAt, c.uncompressed);
        // Zero in a row means that the file's own compressed size is kept.
        if (c.compressed)
            setWord(bad, sizeAt + 4, c.compressed);
        AnimTrack t;
        EXPECT_FALSE(readTrack(t, bad));
        EXPECT_EQ(t.getLoadFailure().cause, c.cause);
    }
}

// --- sampling ---------------------------------------------------------------------

struct Sample {
    // What one bone should give at one frame, in real units rather than raw key values.
    Vec2d pos;
    f32 angle;
    Vec2d scale;
    f32 z, alpha;
};

TEST_F(AnimTrackTest, BonesAreSampledOnBetweenAndOutsideTheirKeys) {
    tools::TrackBuilder b;
    sampleTrack(b);
    const AnimTrack& t = b.track();
    struct Case {
        const char* name;
        u32 bone;
        f32 frame;
        Sample expected;
    };
    // At 10.5 the fraction is 0.5 / 10 = 0.05, which gives x 100 * 0.05 = 5, scale x 1 + 2 * 0.05
    // = 1.1 and alpha 255 * 0.05 = 12.75 before it is divided by 255. Outside the keys the nearest
    // key is held, with no extrapolation.
    const Case cases[] = {
        {"on the first key", 0, 10.f, {{0.f, 0.f}, 0.f, {1.f, 1.f}, 1.f, 0.f}},
        {"on the second key", 0, 20.f, {{100.f, -200.f}, 10.f, {3.f, 1.f}, 3.f, 1.f}},
        {"5 % of the way", 0, 10.5f, {{5.f, -10.f}, 0.5f, {1.1f, 1.f}, 1.1f, 12.75f / 255.f}},
        {"half way", 0, 15.f, {{50.f, -100.f}, 5.f, {2.f, 1.f}, 2.f, 127.5f / 255.f}},
        {"before the first key", 0, 3.f, {{0.f, 0.f}, 0.f, {1.f, 1.f}, 1.f, 0.f}},
        {"after the last key", 0, 42.f, {{100.f, -200.f}, 10.f, {3.f, 1.f}, 3.f, 1.f}},
        {"a single key before it", 1, 0.f, {{7.f, 8.f}, 2.f, {-1.f, 1.f}, 0.f, 0.f}},
        {"a single key after it", 1, 30.f, {{7.f, 8.f}, 2.f, {-1.f, 1.f}, 0.f, 0.f}},
    };
    // Three cuts for each of the three bones, kept across all rows. The rows jump forward and back
    // in time, so stale cuts meet frames on either side of them.
    AnimTrackBonePASCut warm[3 * 3];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimTrackBonePASCut empty[3];
        AnimTrackBone cold;
        ASSERT_TRUE(t.fillTrackAtIndex(cold, empty, t.m_bones[c.bone], c.frame));
        // The same through cuts that hold what the previous rows left.
        AnimTrackBone cached;
        ASSERT_TRUE(t.fillTrackAtIndex(cached, warm + 3 * c.bone, t.m_bones[c.bone], c.frame));
        // Cuts are a cache, so the sample must not depend on what they held before the call.
        for (const AnimTrackBone* s : {&cold, &cached}) {
            EXPECT_NEAR(s->m_pos.x, c.expected.pos.x, 1e-4f);
            EXPECT_NEAR(s->m_pos.y, c.expected.pos.y, 1e-4f);
            EXPECT_NEAR(s->m_angle, c.expected.angle, 1e-5f);
            EXPECT_NEAR(s->m_scale.x, c.expected.scale.x, 1e-5f);
            EXPECT_NEAR(s->m_scale.y, c.expected.scale.y, 1e-5f);
            EXPECT_NEAR(s->m_z, c.expected.z, 1e-5f);
            EXPECT_NEAR(s->m_alpha, c.expected.alpha, 1e-5f);
        }
    }
    // A bone without keys answers false and leaves the sample alone.
    AnimTrackBonePASCut cuts[3];
    AnimTrackBone untouched;
    untouched.m_angle = 9.f;
    EXPECT_FALSE(t.fillTrackAtIndex(untouched, cuts, t.m_bones[2], 5.f));
    EXPECT_EQ(untouched.m_angle, 9.f);
}

TEST_F(AnimTrackTest, TwoKeysOfOneFrameGiveTheFirstKeysValues) {
    tools::TrackBuilder b;
    b.ranges(32768.f, 32768.f, 32768.f);
    // Data out of order: the search and the cuts meet keys of one frame.
    b.bone({key(10, 1, 1, 1), key(10, 2, 2, 2), key(5, 3, 3, 3)}, {zal(10, 1.f, 10), zal(10, 5.f, 20)});
    b.skeleton("anim/hero.skl");
    const AnimTrack& t = b.track();
    // Frames on and after the shared one, where a division by the zero gap would show up as
    // infinity or NaN.
    for (f32 frame : {10.f, 10.5f, 11.f, 12.f}) {
        AnimTrackBonePASCut cuts[3];
        AnimTrackBone s;
        ASSERT_TRUE(t.fillTrackAtIndex(s, cuts, t.m_bones[0], frame));
        EXPECT_TRUE(std::isfinite(s.m_pos.x) && std::isfinite(s.m_angle) && std::isfinite(s.m_z)) << frame;
    }
    AnimTrackBonePASCut cuts[3];
    // Two cuts are filled by hand with the same frame and with angles 1 and 2, so the tie is met
    // in the cache and not in the key list. The first one has to win.
    cuts[0] = {10.f, 1.f, Vec2d(1.f, 1.f), Vec2d(1.f, 1.f), 0};
    cuts[1] = {10.f, 2.f, Vec2d(2.f, 2.f), Vec2d(2.f, 2.f), 1};
    cuts[2].m_frame = -1.f;
    AnimTrackBone s;
    ASSERT_TRUE(t.fillTrackAtIndex(s, cuts, t.m_bones[0], 10.f));
    EXPECT_EQ(s.m_angle, 1.f);
    // The ZAL list settles a tie the other way from the PAS cuts: of depths 1 and 5, both at frame
    // 10, the later entry is used.
    EXPECT_EQ(s.m_z, 5.f) << "the last ZAL key at or before the frame";
}

TEST_F(AnimTrackTest, InlineAndCompressedKeysGiveTheSameSamples) {
    tools::TrackBuilder plain, packed;
    sampleTrack(plain);
    sampleTrack(packed);
    packed.compress(true);
    AnimTrack a, c;
    ASSERT_TRUE(readTrack(a, plain.write()));
    ASSERT_TRUE(readTrack(c, packed.write()));
    ASSERT_TRUE(c.hasCompressedKeys());
    // The steps run from before the first key to past the last one, with most frames falling
    // between keys.
    for (f32 frame = 0.f; frame < 25.f; frame += 0.75f) {
        // Bone 2 has no keys and would answer false, so it is left out.
        for (u32 bone = 0; bone < 2; ++bone) {
            AnimTrackBonePASCut x[3], y[3];
            AnimTrackBone p, q;
            ASSERT_TRUE(a.fillTrackAtIndex(p, x, a.m_bones[bone], frame));
            ASSERT_TRUE(c.fillTrackAtIndex(q, y, c.m_bones[bone], frame));
            // Exact equality is right here, because unpacking restores the same integer keys and
            // the arithmetic after that is the same.
            EXPECT_EQ(p.m_pos, q.m_pos);
            EXPECT_EQ(p.m_angle, q.m_angle);
            EXPECT_EQ(p.m_scale, q.m_scale);
        }
    }
}

TEST_F(AnimTrackTest, TracksAddIntoAPoseWithTheirWeights) {
    tools::TrackBuilder b;
    sampleTrack(b);
    tools::SkeletonBuilder sb;
    sb.bone("root");
    sb.bone("arm", 0);
    sb.bone("hand", 1);
    AnimTrack& t = b.track();
    // ComputeAnimFrame changes nothing while the track has no skeleton, as the next test shows.
    t.m_ownSkeleton = &sb.skeleton();
    struct Case {
        const char* name;
        f32 weight;
        int applyDepth;
        f32 armScaleX;
        Vec2d armPos;
        f32 rootDepth;
    };
    // The arm's key scale is (-1, 1): its mirror sign survives the weighted
    // power only with applyDepth.
    const Case cases[] = {
        {"weight 1", 1.f, 0, -1.f, {7.f, 8.f}, 0.f},
        {"weight 1 with depth", 1.f, 1, -1.f, {7.f, 8.f}, 2.f},
        {"weight 0.5", 0.5f, 0, 1.f, {3.5f, 4.f}, 0.f},
        {"weight 0.5 with depth", 0.5f, 1, -1.f, {3.5f, 4.f}, 2.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Tracks add to what the pose already holds, so each case needs a new one.
        AnimBoneDynList pose;
        pose.resize(3);
        SafeArray<AnimTrackBonePASCut> cuts;
        // Three cuts a bone for three bones.
        cuts.resize(9);
        t.ComputeAnimFrame(&pose, cuts, 15.f, c.weight, c.applyDepth, nullptr, 0);
        EXPECT_EQ(pose[1].m_scale.x, c.armScaleX);
        EXPECT_FLOAT_EQ(pose[1].m_posLocal.x, c.armPos.x);
        EXPECT_FLOAT_EQ(pose[1].m_posLocal.y, c.armPos.y);
        EXPECT_FLOAT_EQ(pose[0].m_depth, c.rootDepth);
        // 2 to the power of the weight: 2 at full weight, about 1.414 at half.
        EXPECT_FLOAT_EQ(pose[0].m_scale.x, std::pow(2.f, c.weight));
    }
    // A bone mask skips its zero entries.
    AnimBoneDynList pose;
    pose.resize(3);
    SafeArray<AnimTrackBonePASCut> cuts;
    cuts.resize(9);
    // One entry for each bone, in bone order; the root is the one left out.
    SafeArray<char> mask;
    mask.push_back(0);
    mask.push_back(1);
    mask.push_back(1);
    t.ComputeAnimFrame(&pose, cuts, 15.f, 1.f, 0, &mask, 0);
    // The skipped bone keeps its default position instead of taking (50, -100).
    EXPECT_EQ(pose[0].m_posLocal, AnimBoneDyn().m_posLocal);
    EXPECT_EQ(pose[1].m_posLocal, Vec2d(7.f, 8.f));
}

TEST_F(AnimTrackTest, MinimalModeStaysInsideThePoseAndTheBoneLists) {
    tools::TrackBuilder b;
    sampleTrack(b);
    tools::SkeletonBuilder sb;
    sb.bone("root");
    sb.bone("arm", 0);
    sb.bone("hand", 1);
    sb.bone("finger", 2);
    const u32 line = sb.polyline("grip");
    sb.point(line, 3, Vec2d(0.f, 0.f)); // the minimal list reaches bone 3
    AnimTrack& t = b.track();
    t.m_ownSkeleton = &sb.skeleton();
    // Checks the setup: a list of four bones is longer than both the pose and the track's bone
    // lists, which is what the bounds below need.
    ASSERT_EQ(sb.skeleton().getMinimalList().size(), 4u);
    // A pose of two bones (another skeleton's) and three bone lists: only
    // the indices below both are visited.
    AnimBoneDynList pose;
    pose.resize(2);
    SafeArray<AnimTrackBonePASCut> cuts; // too small for three a bone: scratch cuts
    // The list names bones 0 to 3, the track has lists for 0 to 2 and the pose has room for 0 and
    // 1, so the last two bones are dropped. Frame 20 is on the root's second key.
    t.ComputeAnimFrame(&pose, cuts, 20.f, 1.f, 1, nullptr, 1);
    EXPECT_EQ(pose[0].m_posLocal, Vec2d(100.f, -200.f));
    EXPECT_EQ(pose[1].m_posLocal, Vec2d(7.f, 8.f));

    // Without a skeleton nothing happens.
    t.m_ownSkeleton = nullptr;
    AnimBoneDynList other;
    other.resize(2);
    t.ComputeAnimFrame(&other, cuts, 20.f, 1.f, 1, nullptr, 0);
    EXPECT_EQ(other[0].m_posLocal, AnimBoneDyn().m_posLocal);
}

// --- lookups --------------------------------------------------------------------

TEST_F(AnimTrackTest, FramesAndEventsAreLookedUp) {
    tools::TrackBuilder b;
    fullTrack(b);
    const AnimTrack& t = b.track();
    struct FrameCase {
        f32 frame;
        f32 expected; // -1: none
    };
    // An entry takes over half a frame early: 9.5 already finds the one at 10, while 9.4 still
    // finds the one at 0. A frame too far before the first entry finds none, and one past the end
    // keeps the last.
    for (const FrameCase& c : {FrameCase{9.4f, 0.f}, FrameCase{9.5f, 10.f}, FrameCase{0.f, 0.f}, FrameCase{-0.6f, -1.f},
                               FrameCase{500.f, 10.f}}) {
        SCOPED_TRACE(c.frame);
        const AnimTrackBML* bml = t.GetAnimBMLFrame(c.frame);
        const AnimTrackPolyline* pl = t.GetAnimPolylineFrame(c.frame);
        EXPECT_EQ(bml ? bml->m_frame : -1.f, c.expected);
        EXPECT_EQ(pl ? pl->m_frame : -1.f, c.expected);
    }
    AnimTrack empty;
    EXPECT_EQ(empty.GetAnimBMLFrame(3.f), nullptr);

    struct EventCase {
        const char* name;
        f32 from, to;
        int withAnimationEvents;
        u32 expected;
    };
    // From 10 up to but not including 20 there are two events at 10 and one at 15; leaving out the
    // animation event "start" makes it two. The last event is at 30, so a range from 31 is empty.
    const EventCase events[] = {
        {"from included, to excluded", 10.f, 20.f, 1, 3},
        {"animation events left out", 10.f, 20.f, 0, 2},
        {"an empty range", 12.f, 12.f, 1, 0},
        {"past the last entry", 31.f, 40.f, 1, 0},
        {"everything", 0.f, 100.f, 1, 6},
    };
    for (const EventCase& c : events) {
        SCOPED_TRACE(c.name);
        SafeArray<AnimMarkerEvent*> out;
        out.push_back(nullptr); // appended to, not replaced
        // The return value counts the events added by this call, not the size of the array, which
        // also holds the null from before.
        EXPECT_EQ(t.GetEvents(c.from, c.to, out, c.withAnimationEvents), c.expected);
        EXPECT_EQ(out.size(), c.expected + 1);
    }
    // Class and name both have to match: "stop" exists as an animation event, so asking for a
    // gameplay event of that name gives -1.
    EXPECT_EQ(t.GetEventFrame(AnimAnimationEvent::GetClassCRCStatic(), StringID("stop")), 30.f);
    EXPECT_EQ(t.GetEventFrame(AnimGameplayEvent::GetClassCRCStatic(), StringID("stop")), -1.f);
}

} // namespace animtracktest
