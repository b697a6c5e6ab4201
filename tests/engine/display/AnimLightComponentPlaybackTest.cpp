// The anim light component playing the cooked walker's sub-animations:
// requests and blends, cursors, colour transitions, root motion, flips,
// checkpoints, the job path, bones and boxes, marker events and drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "SmallComponentTestSupport.h"
#include "engine/adapters/RecordingGFXAdapter.h"
#include "engine/animation/AnimManager.h"
#include "engine/animation/AnimMeshScene.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/GraphicComponentShadow.h"
#include "engine/events/EventActivate.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/sound/MetronomeManager.h"
#include "engine/world/Scheduler.h"
#include "support/ComponentLoading.h"
#include "support/StartupManagers.h"
#include "tests/engine/animation/CookedWalker.h"
#include "tests/engine/display/AnimEventRecorder.h"

namespace {

using namespace ZOK;
using namespace smallcomptest;

// Sets up the walker's cooked data and a template that lists the walk, then the wave. A test sets
// in m_tpl what the load depends on, calls make, then steps the component with Update. The
// component goes on reading the template after that: the z offsets and the 2D flag take effect
// when changed on a made component.
class AnimLightPlaybackTest : public SmallComponentFixture {
protected:
    void SetUp() override {
        SmallComponentFixture::SetUp();
        registerPlaybackEvents(m_actors->getEventsFactory());
        m_rig.reset(new animframetest::TrackRig());
        m_walker.reset(new animframetest::CookedWalker(*m_rig));
        m_tpl.m_animPath = Path("anim/");
        animframetest::addWalkAndWave(m_tpl.m_subAnimSet);
    }
    // Undoes SetUp backwards: the actor's component plays the walker's tracks, the walker stands
    // on the rig, and the base fixture goes last.
    void TearDown() override {
        m_actor.reset();
        m_walker.reset();
        m_rig.reset();
        SmallComponentFixture::TearDown();
    }

    // A physically ready actor with the component and a recorder, resources loaded.
    AnimLightComponent* make() {
        // A second call deletes the actor of the first, so pointers taken from it are dead unless
        // the test has moved that actor out of m_actor.
        m_actor.reset(Actor::CreateNewObjectStatic());
        // Without this flag isLoaded answers false, whatever resources are there.
        m_actor->setFlag(Pickable::Flag_PhysicalReady, true);
        m_recorder = new AnimEventRecorder();
        m_actor->addComponent(m_recorder);
        // Registered before the light component is added, so the recorder already listens when
        // that component loads and starts its first animation.
        m_actor->registerEvent(EventAnimChanged::GetClassCRCStatic(), m_recorder);
        m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), m_recorder);
        m_anim = zoktest::addLoadedComponent<AnimLightComponent>(*m_actor, m_tpl);
        m_anim->onResourceLoaded();
        return m_anim;
    }
    AnimTrack* track(const char* name) const {
        // The name must be in the set, since the sub-animation found is used unchecked.
        return m_anim->getSubAnimSet().getSubAnim(StringID(name))->getTemplate()->m_trackExt.getTrack();
    }
    f32 prevFactor() const { return m_anim->getAnimInfo()->m_prevFactor; }
    // Made, with thirty root positions 0.1 apart on x in the walk track.
    AnimTrack* makeWithRootSteps() {
        // The position at frame i is 0.1 * i on x: 0.5 at frame 5 and 2.9 at frame 29, the last
        // one.
        make();
        AnimTrack* walk = track("walk");
        walk->m_rootPositions.clear();
        for (int i = 0; i < 30; ++i)
            walk->m_rootPositions.push_back(Vec2d(0.1f * f32(i), 0.f));
        return walk;
    }
    // The walk alone on the play list, its cursor reversed or not at time.
    void playWalkAlone(i32 reverse, f32 time) {
        // Index 0 is the walk. The commit comes last: it brings the new list into the frame info
        // that the root deltas read, so a test that wants a frame of its own must write it after
        // this call.
        SubAnimFrameInfo cursor;
        cursor.setSubAnimSet(&m_anim->getSubAnimSet());
        cursor.setSubAnimIndex(0);
        cursor.setReverse(reverse);
        cursor.setCurTime(time, nullptr);
        m_anim->resetSubAnimsToPlay();
        m_anim->addSubAnimToPlay(cursor, 1.f, 1);
        m_anim->commitSubAnimsToPlay();
    }

    // The renderer the program's start-up makes: meshes are made through it.
    RecordingGFXAdapter m_gfx;
    std::unique_ptr<animframetest::TrackRig> m_rig;
    std::unique_ptr<animframetest::CookedWalker> m_walker;
    AnimLightComponent_Template m_tpl;
    // Declared after the renderer, the walker and the template: members are destroyed in reverse
    // order, so the actor goes before what its component uses.
    std::unique_ptr<Actor> m_actor;
    AnimLightComponent* m_anim = nullptr;
    AnimEventRecorder* m_recorder = nullptr;
};

TEST_F(AnimLightPlaybackTest, TheFirstResourceLoadPlaysTheFirstSubAnimation) {
    // The default names nothing in the set, so the load falls back on the first entry, the walk.
    m_tpl.m_defaultAnim = StringID("nothing");
    make();
    ASSERT_TRUE(m_anim->isLoaded());
    ASSERT_EQ(m_anim->getSubAnimsToPlayCount(), 1u);
    EXPECT_EQ(m_anim->getCurrentAnimName(), StringID("walk"));
    EXPECT_EQ(m_anim->getBoneCount(), 2u);
    EXPECT_EQ(m_anim->getBoneIndex(StringID("arm")), m_walker->m_arm);
    EXPECT_EQ(m_anim->getLocalVisualAABB().m_min, Vec2d(-0.5f, -0.5f));

    // A later request of a name the set does not hold empties the play list.
    m_anim->setAnim(StringID("nothing"), 0);
    // A request by name takes effect at the next Update, not inside setAnim.
    m_anim->Update(1.f / 60.f);
    EXPECT_EQ(m_anim->getSubAnimsToPlayCount(), 0u);
    EXPECT_EQ(m_anim->getBoneIndex(StringID("arm")), -1) << "no track plays: no skeleton to look in";
    EXPECT_EQ(m_anim->addSubAnimToPlay(StringID("nothing"), 1.f, 1), -1);
    // Emptying the play list sends no change event: the one recorded is from the start of the
    // walk.
    ASSERT_EQ(m_recorder->m_changed.size(), 1u);
    EXPECT_EQ(m_recorder->m_changed[0], StringID("walk"));
}

TEST_F(AnimLightPlaybackTest, BlendsWeighThePreviousPoseOverTheirFrames) {
    struct Case {
        const char* name;
        u32 templateBlend;
        u32 blend;
        f32 afterOne; // the previous factor after a frame of 1/60 s; 0: no blend
    };
    const Case cases[] = {
        {"-1 takes the template's 6 frames", 6, 0xFFFFFFFFu, 5.f / 6.f},
        {"n frames", 0, 3, 2.f / 3.f},
        {"0 frames: no blend", 6, 0, 0.f},
        {"a template of all ones: no blend", 0xFFFFFFFFu, 0xFFFFFFFFu, 0.f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        m_tpl.m_defaultBlendFrames = k.templateBlend;
        make();
        // Gives the walk a frame, so that there is a previous pose to blend from.
        m_anim->Update(1.f / 60.f);
        m_anim->setAnim(StringID("wave"), k.blend);
        m_anim->Update(1.f / 60.f); // commits: the blend starts at 1
        EXPECT_EQ(m_anim->getCurrentAnimName(), StringID("wave"));
        // A frame lowers the previous factor by one over the blend's length: from 1 to 5/6 for 6
        // frames, to 2/3 for 3 frames.
        m_anim->Update(1.f / 60.f);
        if (k.afterOne > 0.f)
            EXPECT_NEAR(prevFactor(), k.afterOne, 1e-4f);
        else
            EXPECT_LE(prevFactor(), 0.f);
        // Over after its frames (one more for rounding).
        for (int i = 0; i < 6; ++i)
            m_anim->Update(1.f / 60.f);
        EXPECT_LE(prevFactor(), 0.f);
        EXPECT_EQ(m_anim->getBlendFrames(), 0.f);
    }
}

TEST_F(AnimLightPlaybackTest, ABlendEndsAtOnceWithoutALengthOrAcrossAFlip) {
    make();
    m_anim->setAnim(StringID("wave"), 10);
    m_anim->Update(1.f / 60.f);
    EXPECT_GT(prevFactor(), 0.f);
    // A zero request during the blend ends it.
    m_anim->setCurrentBlendFrames(0);
    // Ended inside the call, with no Update in between.
    EXPECT_LE(prevFactor(), 0.f);

    m_anim->setAnim(StringID("walk"), 10);
    m_anim->Update(1.f / 60.f);
    EXPECT_GT(prevFactor(), 0.f);
    // Without the flip, the next Update would leave this 10-frame blend at 9/10. A flip between
    // two frames drops the rest of it.
    m_actor->setFlipped(1);
    m_anim->Update(1.f / 60.f);
    EXPECT_LE(prevFactor(), 0.f);
}

TEST_F(AnimLightPlaybackTest, CursorTimesAndFramesRoundTrip) {
    struct Case {
        const char* name;
        i32 reverse, fractional;
        f32 time;
        // Frames are 1/60 s, so 0.025 s is frame 1.5, which becomes 2 when whole frames are asked
        // for. Reversed, the frame is counted back from the end of the walk at frame 30: 0.1 s is
        // 6 frames, and 30 - 6 = 24.
        f32 frame;
    };
    const Case cases[] = {
        {"forward, whole frames", 0, 0, 0.025f, 2.f},
        {"forward, fractional frames", 0, 1, 0.025f, 1.5f},
        {"reversed, whole frames", 1, 0, 0.1f, 24.f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        m_tpl.m_fractionalFrames = k.fractional;
        m_tpl.m_subAnimSet.m_subAnims[0].m_reverse = k.reverse;
        make();
        m_anim->setCurTime(k.time, 0);
        // The time comes back as it was set even when reversed; the direction shows in the frame,
        // not in the cursor's time.
        EXPECT_NEAR(m_anim->getCurTime(0), k.time, 1e-6f);
        // setCurTime moves the cursor; the frame info checked next is filled by the commit.
        m_anim->commitSubAnimsToPlay();
        EXPECT_NEAR(m_anim->getAnimInfo()->m_frameInfo[0].m_frame, k.frame, 1e-4f);
        m_anim->resetCurTime();
        EXPECT_NEAR(m_anim->getCurTime(0), 0.f, 1e-6f);
    }
}

TEST_F(AnimLightPlaybackTest, TheColourFollowsTheFadeWithSnapsAtItsEnds) {
    m_tpl.m_defaultColor = Color(1.f, 1.f, 1.f, 1.f);
    make();
    EventShow show(1.f, 1.f);
    show.setChangeColor(1);
    show.setColor(Color(0.f, 0.f, 0.f, 1.f));
    m_actor->onEvent(&show);
    struct Step {
        f32 dt;
        f32 red;
    };
    // Here Update adds dt before it blends, so a step shows the colour of the time it reaches:
    // 0.015, 0.5, 0.985 and 1 s. The plain blend would give 0.985 at the first and 0.015 at the
    // third; the snaps make them exactly 1 and 0.
    const Step steps[] = {{0.015f, 1.f}, {0.485f, 0.5f}, {0.485f, 0.f}, {0.015f, 0.f}};
    for (const Step& s : steps) {
        m_anim->Update(s.dt);
        EXPECT_NEAR(m_anim->getAnimInfo()->m_colorFactor.getRed(), s.red, 1e-4f);
    }
    EventReset reset;
    m_actor->onEvent(&reset);
    // A step of zero is enough: the reset drops the fade, and the update writes the default colour
    // into the anim info.
    m_anim->Update(0.f);
    EXPECT_EQ(m_anim->getAnimInfo()->m_colorFactor.getRed(), 1.f);
}

TEST_F(AnimLightPlaybackTest, RootDeltasAreClampedIntoTheRootPositions) {
    AnimTrack* walk = makeWithRootSteps();
    struct Case {
        const char* name;
        i32 reverse, actorFlipped;
        u32 facing;
        f32 time;
        // The delta is the step to the next root position, and the cumulated one is the way from
        // the start. At frame 29 there is no next position, so the delta is 0 while 2.9 has been
        // covered. A reversed cursor at frame 0 has nothing before it and gives 0 as well. Where
        // the actor's flip and the track's facing disagree, x changes sign: 0.1 becomes -0.1.
        Vec2d delta, cumulated;
    };
    const Case cases[] = {
        {"forward", 0, 0, 2, 5.f / 60.f, Vec2d(0.1f, 0.f), Vec2d(0.5f, 0.f)},
        {"last frame before the stop", 0, 0, 2, 29.f / 60.f, Vec2d(0.f, 0.f), Vec2d(2.9f, 0.f)},
        {"reversed at frame 0", 1, 0, 2, 0.f, Vec2d(0.f, 0.f), Vec2d(0.f, 0.f)},
        {"facing against the flip", 0, 1, 2, 5.f / 60.f, Vec2d(-0.1f, 0.f), Vec2d(-0.5f, 0.f)},
        {"a left-facing track unflipped", 0, 0, 0, 5.f / 60.f, Vec2d(-0.1f, 0.f), Vec2d(-0.5f, 0.f)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        walk->m_flags = k.facing;
        m_actor->setFlipped(k.actorFlipped);
        // No Update runs in this loop, so the flip and the facing just set reach the anim info
        // through this call.
        m_anim->fillAnimInfo();
        playWalkAlone(k.reverse, k.time);
        // The frame itself (a looping cursor would wrap a reversed 0 to the stop).
        m_anim->getAnimInfo()->m_frameInfo[0].m_frame = k.time * 60.f;
        ASSERT_TRUE(m_anim->canGetRootDelta());
        const Vec2d d = m_anim->getRootDelta();
        EXPECT_NEAR(d.x, k.delta.x, 1e-5f);
        EXPECT_NEAR(d.y, k.delta.y, 1e-5f);
        const Vec2d c = m_anim->getRootDeltaCumulated(0);
        EXPECT_NEAR(c.x, k.cumulated.x, 1e-5f);
        // The cases lie on whole frames, 0, 5 and 29, where both forms of the call have to agree.
        const Vec2d ci = m_anim->getRootDeltaCumulated(1);
        EXPECT_NEAR(ci.x, k.cumulated.x, 1e-5f);
    }
    walk->m_flags = 2;
}

// A track whose last frame or markers are out of range (or not numbers)
// gives a sub-animation range and frames no integer holds: root deltas stay
// inside the root positions and do no arithmetic past the integer range.
TEST_F(AnimLightPlaybackTest, RootDeltasOfRangesAndFramesOutOfIntegerRangeStayInside) {
    makeWithRootSteps()->m_flags = 2;
    // The range the component plays, as the track's data gave it.
    SubAnim_Template& tpl =
        const_cast<SubAnim_Template&>(*m_anim->getSubAnimSet().getSubAnim(StringID("walk"))->getTemplate());
    // Kept to be put back after the loop, which writes its ranges into the template the component
    // is playing.
    const f32 start = tpl.m_start, stop = tpl.m_stop;
    const f32 nan = std::numeric_limits<f32>::quiet_NaN();
    struct Case {
        const char* name;
        f32 start, stop, frame;
        i32 reverse;
    };
    const Case cases[] = {
        {"a stop past the integer range", 0.f, 1e30f, 5.f, 0},
        {"a stop that is not a number", 0.f, nan, 5.f, 0},
        {"a start and stop below the integer range", -1e30f, -1e30f, 5.f, 0},
        {"a reversed frame below the integer range", 0.f, 1e30f, -1e30f, 1},
        {"a frame past the integer range", 0.f, 1e30f, 1e30f, 0},
        {"a frame that is not a number", 0.f, 29.f / 60.f, nan, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        tpl.m_start = k.start;
        tpl.m_stop = k.stop;
        playWalkAlone(k.reverse, 0.f);
        // Written after the commit, which would otherwise replace it with the frame worked out
        // from the cursor.
        m_anim->getAnimInfo()->m_frameInfo[0].m_frame = k.frame;
        ASSERT_TRUE(m_anim->canGetRootDelta());
        // Converting a float that is not a number, or lies outside the integer range, to an
        // integer is undefined in C++. The test therefore asks for no exact value, just a finite
        // one no longer than 2.9, the distance between the first and last root positions.
        for (const Vec2d& d :
             {m_anim->getRootDelta(), m_anim->getRootDeltaCumulated(0), m_anim->getRootDeltaCumulated(1)}) {
            EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y));
            EXPECT_LE(std::fabs(d.x), 2.9f + 1e-5f);
        }
    }
    tpl.m_start = start;
    tpl.m_stop = stop;
}

TEST_F(AnimLightPlaybackTest, TheFrameFlipGivesThePoseMirroringToPolylineReaders) {
    make();
    struct Case {
        const char* name;
        i32 actorFlipped;
        u32 facing;
        bool mirrored;
    };
    const Case cases[] = {
        {"unflipped on a right-facing track", 0, 2, false},
        {"flipped on a right-facing track", 1, 2, true},
        {"unflipped on a left-facing track", 0, 0, true},
        {"flipped on a left-facing track", 1, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        track("walk")->m_flags = k.facing;
        m_actor->setFlipped(k.actorFlipped);
        m_anim->Update(1.f / 60.f);
        // The pose is mirrored when the two flags differ, so neither tells it alone. By the cases,
        // the frame flip is set exactly on the left-facing track: unflipped there, 0 against 1 is
        // mirrored; flipped there, 1 against 1 is not.
        EXPECT_EQ((m_actor->isFlipped() != 0) != (m_anim->isFrameFlipped() != 0), k.mirrored);
        // The pose itself: the arm points to -x exactly when mirrored.
        Vec2d o;
        ASSERT_TRUE(m_anim->getBoneOrientation(u32(m_walker->m_arm), o));
        EXPECT_EQ(o.x < 0.f, k.mirrored);
    }
    track("walk")->m_flags = 2;
}

TEST_F(AnimLightPlaybackTest, CheckpointsRestartOrKeepThePlayList) {
    for (i32 restore : {0, 1}) {
        SCOPED_TRACE(restore);
        m_tpl.m_restoreAnimOnCheckpoint = restore;
        make();
        // The wave is not what a fresh load plays. Had the walk been left playing, a restart and a
        // kept play list would look the same.
        m_anim->setAnim(StringID("wave"), 0);
        m_anim->Update(1.f / 60.f);
        m_anim->onCheckpointLoaded();
        m_anim->Update(1.f / 60.f);
        EXPECT_EQ(m_anim->getCurrentAnimName(), StringID(restore ? "wave" : "walk"));
    }
}

TEST_F(AnimLightPlaybackTest, TheJobAndTheDirectEvaluationGiveTheSamePose) {
    // The scheduler has to be there for the job path; the assertion below that the component is
    // not synchronous depends on it.
    Scheduler::initSingleton();
    make();
    AnimLightComponent* jobbed = m_anim;
    ASSERT_FALSE(jobbed->isSynchronous());
    // make replaces m_actor and would delete the actor jobbed belongs to, so that actor is moved
    // out first.
    std::unique_ptr<Actor> first(m_actor.release());
    make();
    m_anim->m_externalDraw = 1; // evaluated directly
    ASSERT_TRUE(m_anim->isSynchronous());
    // Both components get the same seven steps, so their cursors stand at the same frame.
    for (int i = 0; i < 7; ++i) {
        jobbed->Update(1.f / 60.f);
        m_anim->Update(1.f / 60.f);
    }
    ASSERT_EQ(jobbed->getBoneCount(), m_anim->getBoneCount());
    for (u32 b = 0; b < m_anim->getBoneCount(); ++b) {
        // Compared for exact equality: both paths must do the same arithmetic on the same input,
        // so no tolerance is allowed.
        EXPECT_EQ(jobbed->getBones()[b].m_pos, m_anim->getBones()[b].m_pos);
        EXPECT_EQ(jobbed->getBones()[b].m_posEnd, m_anim->getBones()[b].m_posEnd);
    }
    ASSERT_NE(AnimManager::instance(), nullptr);
    // Shows that jobbed really went through the manager's queue. Had it been evaluated directly,
    // the poses would match without testing the job.
    EXPECT_FALSE(AnimManager::instance()->getPending().empty());
    // This actor's component may still have work pending, so it goes while the scheduler exists.
    first.reset();
    Scheduler::destroySingleton();
}

TEST_F(AnimLightPlaybackTest, MarkerEventsArePlacedOnTheirBones) {
    make();
    // The walk's "step" marker at frame 15, on the root (-1).
    for (int i = 0; i < 16; ++i)
        m_anim->Update(1.f / 60.f);
    // Sixteen frames pass the marker once, so a single event is expected.
    ASSERT_EQ(m_recorder->m_markers.size(), 1u);
    const AnimBoneDyn* root = m_anim->getBone(0);
    ASSERT_NE(root, nullptr);
    // The event stands at the bone's far end, not at its origin: its scaled length along its
    // angle. The sine is subtracted, so an angle of 0 gives (l, 0) and a quarter turn gives (0,
    // -l).
    const f32 l = root->m_length * root->m_scale.x;
    const Vec2d expected = root->m_pos + Vec2d(l * std::cos(root->m_angle), -l * std::sin(root->m_angle));
    EXPECT_NEAR(m_recorder->m_markers[0].x, expected.x, 1e-4f);
    EXPECT_NEAR(m_recorder->m_markers[0].y, expected.y, 1e-4f);
}

TEST_F(AnimLightPlaybackTest, HiddenActorsAnswerTheRootForBonesOutsideTheMinimalList) {
    make();
    m_anim->Update(1.f / 60.f);
    // The component then answers the root instead of a null pointer or an old pose, so a caller
    // that looks for the arm on a hidden actor gets a usable but different bone.
    m_anim->m_visible = 0;
    const AnimBoneDyn* arm = m_anim->getBone(u32(m_walker->m_arm));
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm, m_anim->getBone(0));
    // With all bones updated, the arm is itself again although the actor stays hidden.
    m_anim->setUpdateAllBones(1);
    EXPECT_NE(m_anim->getBone(u32(m_walker->m_arm)), m_anim->getBone(0));

    // Depths from the z offsets.
    m_tpl.m_frontZOffset = 0.5f;
    m_tpl.m_backZOffset = -0.5f;
    Vec3d p;
    ASSERT_TRUE(m_anim->getBonePos(0, p, 0));
    // The sign of the bone's own depth picks the offset, and a depth of exactly 0 counts as front:
    // it gives the actor's depth plus 0.5.
    EXPECT_EQ(p.z, m_actor->getDepth() + (m_anim->getBone(0)->m_depth >= 0.f ? 0.5f : -0.5f));
}

TEST_F(AnimLightPlaybackTest, BoxesFollowTheActorAndTheTracks) {
    make();
    AnimTrack* walk = track("walk");
    walk->m_boxMin = Vec2d(2.f, 2.f);
    walk->m_boxMax = Vec2d(3.f, 3.f);
    // The track's box runs from 2 to 3, but the patch box starts at 0, as it also takes in the
    // origin, where the actor stands.
    const AABB patch = m_anim->getPatchAABB();
    EXPECT_EQ(patch.m_min, Vec2d(0.f, 0.f));
    EXPECT_EQ(patch.m_max, Vec2d(3.f, 3.f));
    m_actor->setFlipped(1);
    // This box does not reach back to the origin. The flip turns 2 to 3 on x into -3 to -2 and
    // leaves y alone.
    const AABB anims = m_anim->getAnimsAABB();
    EXPECT_EQ(anims.m_min, Vec2d(-3.f, 2.f));
    EXPECT_EQ(anims.m_max, Vec2d(-2.f, 3.f));
    // Mirroring negates the ends on x and swaps them: -1 to 3 becomes -3 to 1. Without the swap
    // the minimum would be 1 and lie above the maximum.
    const AABB flipped = m_anim->transformBox(AABB(Vec2d(-1.f, 0.f), Vec2d(3.f, 2.f)));
    EXPECT_EQ(flipped.m_min, Vec2d(-3.f, 0.f));
    EXPECT_EQ(flipped.m_max, Vec2d(1.f, 2.f));
}

} // namespace

namespace {

TEST_F(AnimLightPlaybackTest, ActivationPutsTheGloballySyncedSubAnimationsOnTheBar) {
    const testsupport::StartupManagers managers(testsupport::StartupManagers::Events);
    MetronomeManager metronome;
    metronome.setTimeSignature(120, 4, 4, MetronomeType_Game);
    metronome.start(MetronomeType_Game);
    m_tpl.m_subAnimSet.m_subAnims[1].m_globalSync = 0; // the wave keeps its own
    make();
    SubAnim* walk = m_anim->getSubAnimSet().getSubAnim(StringID("walk"));
    SubAnim* wave = m_anim->getSubAnimSet().getSubAnim(StringID("wave"));
    wave->setSyncOffset(0.25f);
    // A fresh EventActivate means deactivation until setActivate(1) is called. The walk's offset
    // stays at 0 through it.
    EventActivate off;
    m_actor->onEvent(&off);
    EXPECT_EQ(walk->getSyncOffset(), 0.f);
    EventActivate on;
    on.setActivate(1);
    // Moved away from 0 first: otherwise a bar percentage of 0 would pass the check below even if
    // the event wrote nothing.
    walk->setSyncOffset(0.75f);
    m_actor->onEvent(&on);
    EXPECT_EQ(walk->getSyncOffset(), metronome.getBarPercentage(0.f, 1.f, 1, MetronomeType_Game));
    // Without the global sync the wave does not take the bar's percentage; it ends at 0 instead of
    // the 0.25 given above.
    EXPECT_EQ(wave->getSyncOffset(), 0.f);
}

} // namespace

namespace {

TEST_F(AnimLightPlaybackTest, DrawQueuesTheMeshSceneInTheDepthListWhenItShows) {
    RecordingGFXAdapter& gfx = m_gfx;
    m_tpl.m_frontZOffset = 0.5f;
    make();
    m_anim->Update(1.f / 60.f);
    struct Case {
        const char* name;
        i32 drawEnabled, visible;
        // The alpha need not be exactly 0 to stop the draw: 0.00001 already counts as faded out.
        f32 alpha;
        u32 queued;
    };
    const Case cases[] = {
        {"shown", 1, 1, 1.f, 1},
        {"draw switched off", 0, 1, 1.f, 0},
        {"predicted off screen", 1, 0, 1.f, 0},
        {"faded out", 1, 1, 0.00001f, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        m_anim->m_drawEnabled = k.drawEnabled;
        m_anim->m_visible = k.visible;
        m_anim->setAlpha(k.alpha);
        m_anim->Draw();
        ASSERT_EQ(gfx.getMainZList().getCount(), k.queued);
        if (k.queued) {
            const ZList_Node* node = gfx.getMainZList().getNode(0);
            EXPECT_EQ(node->m_kind, u32(GFX_ITF_ANIMSCENE));
            // The list holds the scene itself by pointer, so the scene has to live until the list
            // is drawn.
            EXPECT_EQ(node->m_primitive, m_anim->getMeshScene());
            EXPECT_NEAR(node->m_depth, m_actor->getDepth() + 0.5f, 0.01f); // the front offset
        }
        // Empties the list. Without it the node of the first case would still be counted in the
        // next ones, which expect none.
        gfx.drawPrimitives();
    }
    EXPECT_TRUE(m_anim->needsDraw());
    EXPECT_FALSE(m_anim->needsDraw2D());
    // The component reads the flag from the template at the call, so one already made moves from
    // one pass to the other.
    m_tpl.m_draw2D = 1;
    EXPECT_FALSE(m_anim->needsDraw());
    EXPECT_TRUE(m_anim->needsDraw2D());
    // A component drawn in the 2D pass is always predicted visible.
    m_anim->setAlpha(1.f);
    m_anim->m_visible = 0;
    m_anim->computeVisiblePrediction();
    EXPECT_EQ(m_anim->m_visible, 1);
    m_actor.reset(); // its meshes go back to this renderer
}

// The visibility prediction tests the world's camera only for a light
// drawn in the world's pass: one drawn in the screen's pass, by itself or
// by a component that draws it (the simple renderer, the off-screen
// bubble: its external-draw flag), stands at a place in pixels, which
// the camera's world point says nothing about.
TEST_F(AnimLightPlaybackTest, OnlyALightDrawnInTheWorldsPassIsPredictedAgainstTheCamera) {
    make();
    m_anim->Update(1.f / 60.f);
    View* view = View::createView("main", 1, 0);
    // The prediction needs a camera to test against, so the view gets one, is made active and has
    // its camera started for a frame before the loop.
    view->createCamera();
    view->setActive(1);
    view->getCamera()->forcePosition(Vec3d(0.f, 0.f, 10.f));
    view->getCamera()->startFrame();
    m_actor->set2DPos(Vec2d(5000.f, 4000.f)); // far outside the camera's view at its depth
    struct Case {
        const char* name;
        // The 2D flag alone decides: the external-draw flag takes both values under it and does
        // not change the answer.
        i32 draw2D, externalDraw, visible;
    };
    const Case cases[] = {
        {"in the world's pass", 0, 0, 0},
        {"drawn by another in the world's pass", 0, 1, 0},
        {"in the screen's pass", 1, 0, 1},
        {"drawn by another in the screen's pass", 1, 1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        m_tpl.m_draw2D = k.draw2D;
        m_anim->m_externalDraw = k.externalDraw;
        // Starts at the opposite of the expected value, so a prediction that writes nothing fails
        // the case.
        m_anim->m_visible = 1 - k.visible;
        m_anim->computeVisiblePrediction();
        EXPECT_EQ(m_anim->m_visible, k.visible);
    }
    m_tpl.m_draw2D = 0;
    m_anim->m_externalDraw = 0;
    // The view was made through a static call and no object of this test owns it; left alone, it
    // would still be there for later tests.
    View::deleteAll();
    m_actor.reset(); // its meshes go back to this renderer
}

TEST_F(AnimLightPlaybackTest, AnActorNotReadyOrUnloadedAnswersNoBonesAndLosesItsMeshSceneAtTheNextSynchronize) {
    make();
    m_anim->Update(1.f / 60.f);
    ASSERT_TRUE(m_anim->isLoaded());
    Vec2d pos;
    // An actor that is not physically ready is not loaded.
    m_actor->setFlag(Pickable::Flag_PhysicalReady, false);
    // isLoaded looks at the actor's flag when asked: clearing it makes the answer false, and
    // setting it again makes it true with no new load.
    EXPECT_FALSE(m_anim->isLoaded());
    EXPECT_FALSE(m_anim->getBonePos(u32(m_walker->m_arm), pos, 0));
    m_actor->setFlag(Pickable::Flag_PhysicalReady, true);
    ASSERT_TRUE(m_anim->isLoaded());

    // Unloaded and loaded again before the manager's synchronize: the new
    // scene is kept.
    AnimManager& manager = *AnimManager::instance();
    m_anim->onUnloadResources();
    m_anim->onResourceLoaded();
    AnimMeshScene* again = m_anim->getMeshScene();
    // An unload leaves the deletion to this call, so a load in between has to withdraw it;
    // otherwise the scene now in use would be deleted here.
    manager.synchronize();
    EXPECT_EQ(m_anim->getMeshScene(), again);
    EXPECT_TRUE(m_anim->isLoaded());

    // Unloaded: the scene stays for the frame, the synchronize deletes it.
    m_anim->onUnloadResources();
    // Draws queued earlier in the frame hold the scene by pointer. Deleting it inside the unload
    // would leave them pointing at freed memory.
    EXPECT_NE(m_anim->getMeshScene(), nullptr);
    manager.synchronize();
    EXPECT_EQ(m_anim->getMeshScene(), nullptr);
    EXPECT_FALSE(m_anim->isLoaded());
    // Without a scene the answer is null, unlike a hidden actor's, which is the root. Callers have
    // to be ready for both.
    EXPECT_EQ(m_anim->getBone(u32(m_walker->m_arm)), nullptr);
    EXPECT_FALSE(m_anim->getBonePos(u32(m_walker->m_arm), pos, 0));
    EXPECT_EQ(m_anim->getBoneIndex(StringID("arm")), -1);
    m_anim->Update(1.f / 60.f); // a frame without a scene
    m_anim->Draw();
    EXPECT_EQ(m_gfx.getMainZList().getCount(), 0u);

    // A resource load makes a new one.
    m_anim->onResourceLoaded();
    EXPECT_NE(m_anim->getMeshScene(), nullptr);
    EXPECT_TRUE(m_anim->isLoaded());
    EXPECT_EQ(m_anim->getBoneIndex(StringID("arm")), m_walker->m_arm);
    m_actor.reset();
}

TEST_F(AnimLightPlaybackTest, SplitDepthsQueueTheBackDrawOnlyWithPatchesBehindAndDrawEveryPatchOnce) {
    // The walker has one limb patch, on a bone of depth 0 (in front of the
    // skeleton) or of a negative depth (behind it).
    struct Case {
        const char* name;
        f32 back, front;
        f32 limbDepth;
        // Nodes in the depth list, not draw calls: with the limb behind, a back and a front node
        // are queued, but the front one has no patch left to draw.
        u32 queued;
        f32 drawnAt; // the offset of the depth the limb is drawn at
    };
    const Case cases[] = {
        {"one depth", 0.f, 0.f, 0.f, 1, 0.f},
        {"split depths, nothing behind", -0.5f, 0.5f, 0.f, 1, 0.5f},
        {"split depths, the limb behind", -0.5f, 0.5f, -1.f, 2, -0.5f},
        {"split depths the other way round, the limb behind", 0.5f, -0.5f, -1.f, 2, 0.5f},
    };
    // A reference into the walker's own skeleton, so the depth written in the loop has to be in
    // place before make and is put back at the end.
    AnimBoneDyn& limb = m_walker->m_skeleton.getRestBone(u32(m_walker->m_arm));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        m_tpl.m_backZOffset = k.back;
        m_tpl.m_frontZOffset = k.front;
        limb.m_depth = k.limbDepth;
        make();
        m_anim->Update(1.f / 60.f);
        const AnimInfo& a = *m_anim->getAnimInfo();
        // -1 means that one depth serves the whole mesh. With two depths, the walker's single
        // patch gives 1 when it lies behind and 0 when it does not. The sign of the limb's depth
        // decides, not which offset is larger.
        EXPECT_EQ(a.m_patchSplit, k.back == k.front ? -1 : (k.limbDepth < 0.f ? 1 : 0));
        // Drops what making and updating recorded, so the calls counted below come from this draw.
        m_gfx.calls.clear();
        m_anim->Draw();
        ASSERT_EQ(m_gfx.getMainZList().getCount(), k.queued);
        m_gfx.drawPrimitives();
        std::vector<f32> drawn;
        for (const RecordingGFXAdapter::Call& c : m_gfx.calls)
            if (c.op == "drawMeshPT")
                drawn.push_back(c.depth);
        ASSERT_EQ(drawn.size(), 1u) << "the limb is drawn once";
        EXPECT_NEAR(drawn[0], m_actor->getDepth() + k.drawnAt, 0.01f);
        m_actor.reset(); // its meshes go back to this renderer
    }
    limb.m_depth = 0.f;
}

TEST_F(AnimLightPlaybackTest, SetAnimLoopWritesEveryEntryAndKeepsItsCursor) {
    make();
    m_anim->Update(1.f / 60.f);
    ASSERT_TRUE(m_anim->isAnimLooped());
    // A rate other than the usual one, and a time past 0, would both be lost if setAnimLoop
    // restarted the entry instead of changing its flag.
    m_anim->setPlayRate(2.f);
    m_anim->Update(1.f / 60.f);
    const f32 time = m_anim->getCurTime(0);
    m_anim->setAnimLoop(0);
    // A reference to the playing entry, so these checks see the play list itself and not the
    // template.
    const SubAnimFrameInfo& cursor = m_anim->getSubAnimToPlay(0).m_cursor;
    EXPECT_EQ(cursor.getIsLooped(), 0);
    EXPECT_FALSE(m_anim->isAnimLooped());
    EXPECT_EQ(cursor.getPlayRate(), 2.f);
    EXPECT_FLOAT_EQ(m_anim->getCurTime(0), time);
    EXPECT_EQ(m_anim->getSubAnimSet().getSubAnim(StringID("walk"))->getTemplate()->m_loop, 1)
        << "the shared template keeps its own flag";
    // Half a second of walk at twice its rate: it ends and stays ended.
    for (int i = 0; i < 30; ++i)
        m_anim->Update(1.f / 60.f);
    EXPECT_TRUE(m_anim->isSubAnimFinished());
    // Looping again after the end sets the stopped cursor going, with no new setAnim.
    m_anim->setAnimLoop(1);
    EXPECT_EQ(m_anim->getSubAnimToPlay(0).m_cursor.getIsLooped(), 1);
    for (int i = 0; i < 10; ++i)
        m_anim->Update(1.f / 60.f);
    EXPECT_FALSE(m_anim->isSubAnimFinished());
    EXPECT_TRUE(m_anim->isAnimLooped());
}

TEST_F(AnimLightPlaybackTest, TheExtraAnimationPathAddsAWholeTrackSubAnimation) {
    // The instance record names an extra file; the set holds "walk" alone.
    AnimLightComponent_Template tpl;
    tpl.m_animPath = Path("anim/");
    SubAnim_Template walk;
    walk.m_name = StringID("walk");
    walk.m_trackPath = Path("walk.anm");
    walk.m_loop = 1;
    tpl.m_subAnimSet.m_subAnims.push_back(walk);
    tpl.m_subAnimSet.postSerialize(String(""));

    AnimLightComponent plain;
    // The record of a default component ends with an empty path. Cutting off that path's bytes and
    // appending those of "wave.anm" gives an instance that names an extra file. This holds as long
    // as the path is the last thing the component writes.
    std::vector<u8> record = writeObject(plain, ESerializeFlag_EditWrite);
    ArchiveMemory emptyPath, extraPath;
    Path().serialize(emptyPath);
    Path("wave.anm").serialize(extraPath);
    record.resize(record.size() - emptyPath.getSize());
    record.insert(record.end(), extraPath.getData(), extraPath.getData() + extraPath.getSize());

    m_actor.reset(Actor::CreateNewObjectStatic());
    m_actor->setFlag(Pickable::Flag_PhysicalReady, true);
    AnimLightComponent* c = static_cast<AnimLightComponent*>(tpl.createComponent());
    // Built by hand instead of through make, because the record has to be read after the template
    // is set and before the component is loaded.
    c->setTemplate(&tpl);
    ASSERT_TRUE(readObject(*c, record, ESerializeFlag_EditRead));
    // Writing back the same bytes shows that the new tail was read as the path.
    EXPECT_EQ(writeObject(*c, ESerializeFlag_EditWrite), record);
    m_actor->addComponent(c);
    c->onActorLoaded(Pickable::HotReloadType(0));
    c->onResourceLoaded();
    const i32 index = c->getSubAnimSet().getSubAnimIndex(StringID("wave"));
    // The extra sub-animation is named after its file without the extension: "wave.anm" is found
    // as "wave".
    ASSERT_GE(index, 0);
    const SubAnim_Template* extra = c->getSubAnimSet().getSubAnim(StringID("wave"))->getTemplate();
    // Set by the component: no template entry in this test describes the wave.
    EXPECT_EQ(extra->m_loop, 1);
    c->setAnim(StringID("wave"), 0);
    c->Update(1.f / 60.f);
    EXPECT_EQ(c->getCurrentAnimName(), StringID("wave"));
    EXPECT_TRUE(c->isAnimLooped());
    const SubAnim_Template* whole = c->getSubAnimSet().getSubAnim(StringID("walk"))->getTemplate();
    // The whole track: from before its first frame to the end of the walk's unmarked range.
    EXPECT_LE(extra->m_start, 0.f);
    EXPECT_FLOAT_EQ(extra->m_stop, whole->m_stop);
    // The template is a local of this test and dies before TearDown, so the actor whose component
    // points to it has to go here.
    m_actor.reset();
}

TEST_F(AnimLightPlaybackTest, ForceUpdateFlipMirrorsThePoseAtOnce) {
    make();
    m_anim->Update(1.f / 60.f);
    Vec2d before, after;
    ASSERT_TRUE(m_anim->getBoneOrientation(u32(m_walker->m_arm), before));
    m_actor->setFlipped(1);
    m_anim->forceUpdateFlip();
    // Both read 0 although the actor is flipped, so they cannot tell whether the pose is mirrored;
    // the bone checked below does.
    EXPECT_EQ(m_anim->getFlipState(), 0);
    EXPECT_EQ(m_anim->getAnimInfo()->m_flipped, 0);
    ASSERT_TRUE(m_anim->getBoneOrientation(u32(m_walker->m_arm), after));
    EXPECT_NEAR(after.x, -before.x, 1e-4f) << "mirrored without a frame";
    EXPECT_NEAR(after.y, before.y, 1e-4f);
}

TEST_F(AnimLightPlaybackTest, TheFrameLaysTheShadowWithThePlayingSubAnimationsLength) {
    PhysWorld world;
    Scene scene;
    // The shadow looks for ground in the physics world, so the polyline needs its data computed
    // and an active scene to be added to.
    scene.setActive(1);
    std::unique_ptr<PolyLine> ground(new PolyLine());
    ground->addPoint(Vec2d(-5.f, 0.f));
    ground->addPoint(Vec2d(5.f, 0.f));
    ground->forceRecomputeData();
    ground->onAddedToScene(&scene);
    // Set before make, so that the component has a shadow from the start.
    m_tpl.m_useShadow = 1;
    // The walk's ribbon is half as long.
    m_tpl.m_subAnimSet.m_subAnims[0].m_shadowLengthFactor = 0.5f;
    make();
    m_actor->set2DPos(Vec2d(0.f, 1.f));
    const GraphicShadow* shadow = m_anim->getShadow();
    ASSERT_NE(shadow, nullptr);
    m_anim->Update(1.f / 60.f);
    ASSERT_EQ(shadow->m_visible, 1);
    EXPECT_EQ(shadow->m_lengthFactor, 0.5f);
    // The factor of 0.5 enters the distance between these points directly: 1.8 * 0.5 * 0.75 =
    // 0.675, where a factor of 1 would give 1.35.
    EXPECT_NEAR(shadow->m_points[3].x - shadow->m_points[1].x, 1.8f * 0.5f * 0.75f, 1e-4f);
    // Without ground under it, the next frame hides it.
    m_actor->set2DPos(Vec2d(20.f, 1.f));
    m_anim->Update(1.f / 60.f);
    // The ground ends at x = 5 and the actor is now at 20. The shadow object stays; its visible
    // flag is what changes.
    EXPECT_EQ(shadow->m_visible, 0);
    // The world, the scene and the ground are locals that die before TearDown, so the actor has to
    // go first.
    m_actor.reset();
}

} // namespace
