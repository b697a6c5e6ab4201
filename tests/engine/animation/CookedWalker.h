#pragma once
// A cooked walker for the playback tests: a two-bone skeleton, a patch bank
// of one four-point limb patch on the arm, its bank texture and two tracks
// ("walk", looping with a "step" marker at frame 15, and "wave"), all written
// by our writers and read back, played through a sub-animation set.
#include <gtest/gtest.h>

#include "engine/animation/AnimInfo.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimPatchBank.h"
#include "engine/animation/AnimPatchBankResource.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/Texture.h"
#include "tests/engine/animation/AnimFrameTestSupport.h"

namespace animframetest {

// The two sub-animations over the walker's tracks: "walk" (looping) and
// "wave", then the set's own post-read step.
inline void addWalkAndWave(ZOK::SubAnimSet_Template& set) {
    using namespace ZOK;
    SubAnim_Template walk, wave;
    walk.m_name = StringID("walk");
    walk.m_trackPath = Path("walk.anm");
    walk.m_loop = 1;
    wave.m_name = StringID("wave");
    wave.m_trackPath = Path("wave.anm");
    set.m_subAnims.push_back(walk);
    set.m_subAnims.push_back(wave);
    set.postSerialize(String(""));
}

class CookedWalker {
public:
    // Built on rig's resources; a failure is a fatal test failure.
    explicit CookedWalker(TrackRig& rig) : m_rig(rig) { build(); }
    ~CookedWalker() {
        m_rig.m_resources.removeUserToResourceLogicalData(m_bank);
        m_rig.m_resources.removeUserToResourceLogicalData(m_texture);
    }
    CookedWalker(const CookedWalker&) = delete;
    CookedWalker& operator=(const CookedWalker&) = delete;

    // The bank texture (physically loaded, without pixels).
    ZOK::Texture* texture() const { return static_cast<ZOK::Texture*>(m_texture.getResource()); }
    // A cursor on the named sub-animation of the set.
    void start(ZOK::SubAnimFrameInfo& cursor, const char* name) {
        cursor.setSubAnimSet(&m_set);
        cursor.setSubAnimIndex(m_set.getSubAnimIndex(ZOK::StringID(name)));
    }
    // The cursor's track and frame played on a, evaluated.
    static void evaluate(ZOK::AnimInfo& a, const ZOK::SubAnimFrameInfo& cursor) {
        a.m_frameInfo[0].m_track = &cursor.getSubAnim()->getTemplate()->m_trackExt;
        a.m_frameInfo[0].m_frame = cursor.getTime() * 60.f;
        a.SetFrame();
    }

    ZOK::AnimSkeleton m_skeleton;
    i32 m_arm = -1;

private:
    void build() {
        using namespace ZOK;
        tools::SkeletonBuilder sb;
        const i32 root = sb.bone("root");
        m_arm = sb.bone("arm", root);
        sb.rest(root).m_posLocal = Vec2d(0.f, 1.f);
        sb.rest(root).m_length = 1.f;
        sb.rest(m_arm).m_length = 2.f;
        {
            const auto bytes = sb.write();
            ASSERT_TRUE(testsupport::readAnimationFile(m_skeleton, bytes.data(), bytes.size(), true));
        }
        tools::PatchBankBuilder pb;
        const u32 limb = pb.addTemplate("limb");
        const i32 tArm = pb.bone(limb, "arm");
        pb.rest(limb, tArm).m_length = 2.f;
        u32 points[4];
        for (u32 i = 0; i < 4; ++i)
            points[i] = pb.point(limb, tArm, Vec2d(f32(i >> 1), (i & 1) ? -0.5f : 0.5f), Vec2d(1.f, 0.f),
                                 Vec2d(f32(i & 1), f32(i >> 1)), Vec2d(1.f, 0.f));
        pb.patch(limb, {points[0], points[1], points[2], points[3]});
        m_bank = m_rig.m_resources.newResourceIDFromFile(Resource::ResourceType_AnimPatchBank, Path("anim/hero.pbk"));
        {
            const auto bytes = pb.write();
            AnimPatchBank* bank = new AnimPatchBank();
            ASSERT_TRUE(testsupport::readAnimationFile(*bank, bytes.data(), bytes.size(), true));
            auto* r = static_cast<AnimPatchBankResource*>(m_bank.getResource());
            r->setPatchBank(bank);
            r->setPhysicallyLoadedFlag(1);
        }
        m_texture = m_rig.m_resources.newResourceIDFromFile(Resource::ResourceType_Texture, Path("anim/hero.png"));
        m_texture.getResource()->setPhysicallyLoadedFlag(1);

        auto track = [&](const char* path, i16 armAngle, bool step) {
            tools::TrackBuilder b;
            TrackRig::milli(b);
            b.bone({milliKey(0, 0, 0, 0)});
            b.bone({milliKey(0, 0, 0, 0), milliKey(29, armAngle, 0, 0)});
            b.patchFrame(0.f, {{StringID("hero"), StringID("limb")}});
            if (step) {
                AnimGameplayEvent* e = new AnimGameplayEvent();
                e->m_name = StringID("step");
                b.event(15.f, e);
            }
            b.bank("hero", "anim/hero.png");
            b.track().m_lastFrame = 29.f; // half a second
            b.track().m_flags = 2;
            AnimTrackExt& ext = m_rig.add(b, &m_skeleton, path);
            ext.getTrack()->m_bankResources.push_back(m_bank);
            ext.getTrack()->m_bankTextures.push_back(m_texture);
        };
        track("anim/walk.anm", 1000, true);
        track("anim/wave.anm", -1000, false);

        addWalkAndWave(m_setTemplate);
        m_set.setTemplate(&m_setTemplate);
        ASSERT_EQ(m_set.resolveMarkers(String("anim/")), 1);
        ASSERT_EQ(m_set.isResolveMarkersOk(), 1);
    }

    TrackRig& m_rig;
    ZOK::ResourceID m_bank, m_texture;
    ZOK::SubAnimSet_Template m_setTemplate;
    ZOK::SubAnimSet m_set;
};

} // namespace animframetest
