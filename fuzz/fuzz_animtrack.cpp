// Fuzzes the track reader: the input is a cooked track (keys inline or
// compressed, every event kind), read as the animation loader reads it.
//
// A track that reads has its keys made available through the animation
// manager (a compressed image that does not inflate must fail cleanly) and
// is sampled at a few frames into poses of its own size, of a smaller one,
// and in minimal mode; its lookups run over a range of frames. Then it is
// written, read back whole and written again: both writes the same bytes.
#include <cstdint>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "engine/animation/AnimManager.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimTrack.h"
#include "fuzz/AnimationFuzzSupport.h"
#include "fuzz/FuzzSupport.h"
#include "support/AnimationFixtures.h"
#include "tools/demo_data/DemoHeroPunches.h"
#include "tools/writers/AnimationWriter.h"

using namespace ZOK;

namespace {

AnimManager& manager() {
    static AnimManager* m = new AnimManager();
    return *m;
}

AnimSkeleton& skeleton() {
    static AnimSkeleton* s = [] {
        tools::SkeletonBuilder* b = new tools::SkeletonBuilder();
        b->bone("root");
        b->bone("arm", 0);
        b->bone("hand", 1);
        const u32 line = b->polyline("grip");
        b->point(line, 2, Vec2d());
        return &b->skeleton();
    }();
    return *s;
}

void sample(AnimTrack& t) {
    manager().UseTrack(&t);
    zokfuzz::check(!t.hasCompressedKeys() || t.hasInflateFailed() ||
                       t.getPASKeyCount() * AnimTrack::PASKeyBytes == t.getUncompressedSize(),
                   "an inflated image has its stated size");
    t.m_ownSkeleton = &skeleton();
    for (u32 poseSize : {t.m_bones.size(), 2u}) {
        AnimBoneDynList pose;
        pose.resize(poseSize < 256 ? poseSize : 256);
        SafeArray<AnimTrackBonePASCut> cuts;
        cuts.resize(3 * pose.size());
        SafeArray<char> mask;
        mask.push_back(1);
        mask.push_back(0);
        for (f32 frame : {0.f, 0.5f, 7.25f, 100.f, 70000.f}) {
            t.ComputeAnimFrame(&pose, cuts, frame, 1.f, 1, nullptr, 0);
            t.ComputeAnimFrame(&pose, cuts, frame, 0.5f, 0, &mask, 1);
        }
    }
    SafeArray<AnimMarkerEvent*> events;
    for (f32 frame : {-1.f, 0.f, 3.4f, 9.5f, 1e6f}) {
        t.GetAnimBMLFrame(frame);
        t.GetAnimPolylineFrame(frame);
        t.GetEvents(frame, frame + 10.f, events, 0);
    }
    t.GetEventFrame(AnimAnimationEvent::GetClassCRCStatic(), StringID("start"));
    t.m_ownSkeleton = nullptr;
    manager().synchronize();
    manager().synchronize();
}

AnimTrackBonePAS key(u16 frame, i16 v) {
    AnimTrackBonePAS k;
    k.m_frame = frame;
    k.m_angle = k.m_posX = k.m_posY = v;
    return k;
}

AnimTrackBoneZAL zal(u16 frame, f32 z) {
    AnimTrackBoneZAL k;
    k.m_frame = frame;
    k.m_z = z;
    k.m_alpha = 128;
    return k;
}

void everyPart(tools::TrackBuilder& b) {
    b.bone({key(0, 0), key(10, 100), key(20, -100)}, {zal(0, 1.f), zal(20, 2.f)});
    b.bone({key(5, 7)});
    b.bone({});
    b.skeleton("anim/hero.skl");
    b.bank("body", "anim/body.png", 3);
    b.patchFrame(0.f, {{StringID("body"), StringID("torso")}});
    b.polylineFrame(0.f, {"grip"});
    AnimFXEvent* fx = new AnimFXEvent();
    fx->m_action = 0;
    b.event(1.f, fx);
    b.event(1.f, new AnimAnimationEvent());
    b.event(2.f, new AnimGameplayEvent());
    AnimPolylineEvent* poly = new AnimPolylineEvent();
    poly->m_polylineName = StringID("grip");
    b.event(3.f, poly);
    b.event(4.f, new AnimPartitionEvent());
    b.soundEvent("step", 1, 2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    manager();
    AnimTrack t;
    if (!testsupport::readAnimationFile(t, data, size)) {
        zokfuzz::check(t.m_bones.empty() && t.m_frameEvents.empty() && !t.getCompressedKeys(),
                       "a refused file leaves nothing");
        return 0;
    }
    const std::vector<u8> written = tools::writeTrackFile(t);
    sample(t);
    zokfuzz::check(zokfuzz::animationRoundTrips<AnimTrack>(written, tools::writeTrackFile, true),
                   "a written track reads back whole");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    manager();
    int failures = 0;
    auto put = [&](const char* name, const std::vector<u8>& bytes, bool ours) {
        zokfuzz::putAnimationSeed<AnimTrack>(dir, name, bytes, ours, tools::writeTrackFile, failures);
    };
    {
        tools::TrackBuilder b;
        put("empty", b.write(), true);
    }
    for (bool compressed : {false, true}) {
        tools::TrackBuilder b;
        everyPart(b);
        b.compress(compressed);
        put(compressed ? "every_part_compressed" : "every_part_inline", b.write(), true);
    }
    // The demo hero's front punch: its markers and the frames of its hit
    // polylines (one of a single point, one of twelve).
    put("hero_release", demohero::releaseTrackBytes(), true);
    {
        // By hand: one bone of one inline key, nothing else.
        testsupport::Bytes f;
        auto word = [&](u32 v) { testsupport::putBE32(f, v); };
        word(26);
        word(0);
        word(0);
        word(12);
        word(0);
        word(1);
        for (u32 v : {0x00000001u, 0x00020003u, 0x00010001u})
            word(v);
        word(0); // ZAL
        for (int i = 0; i < 3; ++i)
            testsupport::putBEF32(f, 1.f);
        word(0); // polyline frames
        word(1);
        word(0x00000001u); // PAS first 0, count 1
        word(0);
        for (int i = 0; i < 3; ++i)
            word(0); // events, sounds, roots
        for (int i = 0; i < 8; ++i)
            testsupport::putBEF32(f, 0.f);
        word(StringID("a.skl").getId());
        word(0);
        word(0);
        word(0);
        word(0);
        word(0);
        word(0);
        word(0);
        word(0);
        put("hand_written", f, false);
    }
    return failures;
}
