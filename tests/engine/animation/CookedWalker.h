#pragma once
// A cooked walker for the playback tests: a two-bone skeleton, a patch bank
// of one four-point limb patch on the arm, its bank texture and two tracks
// ("walk", looping with a "step" marker at frame 15, and "wave"), all written
// by our writers and read back, played through a sub-animation set.
#include <gtest/gtest.h>

#include "engine/animation/AnimInfo.h"
#include "engine/animation/SubAnim.h"
#include "tests/engine/animation/CookedCharacter.h"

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

class CookedWalker : public CookedLimbCharacter {
public:
    // Built on rig's resources; a failure is a fatal test failure.
    explicit CookedWalker(TrackRig& rig) : CookedLimbCharacter(rig) { build(); }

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

    // The limb bone ("arm").
    i32 m_arm = -1;

private:
    void build() {
        using namespace ZOK;
        CookedLimbCharacter::build("hero", "arm", nullptr,
                                   {{"anim/walk.anm", 1000, true}, {"anim/wave.anm", -1000, false}});
        m_arm = m_limb;
        addWalkAndWave(m_setTemplate);
        m_set.setTemplate(&m_setTemplate);
        ASSERT_EQ(m_set.resolveMarkers(String("anim/")), 1);
        ASSERT_EQ(m_set.isResolveMarkersOk(), 1);
    }

    ZOK::SubAnimSet_Template m_setTemplate;
    ZOK::SubAnimSet m_set;
};

} // namespace animframetest
