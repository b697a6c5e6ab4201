// PlayAnim on a real animated-light component (the cooked walker): the
// animation frame at play rates with and without loop, the names the
// markers give, the flip and patch switches, the weight and colour curves,
// several events on one actor committed once, the actor held while the
// span runs, the end states a label jump puts actors in, and a jump asked
// from inside the frame's event pass.
#include <gtest/gtest.h>

#include <memory>

#include "engine/adapters/RecordingGFXAdapter.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/IEventListener.h"
#include "engine/events/SequenceEvents.h"
#include "gameplay/sequence/SequenceEvents.h"
#include "gameplay/sequence/SequencePlayerComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/ComponentLoading.h"
#include "tests/engine/animation/CookedWalker.h"
#include "tests/engine/display/SmallComponentTestSupport.h"

namespace {

using namespace ZOK;

// Checks the frame arithmetic alone, through a static function, with no sequence or actor needed.
TEST(PlayAnimFrames, TheAnimationFrameFollowsTheRateAndWrapsOrHolds) {
    struct Row {
        const char* name;
        i32 localFrame;
        f32 rate;
        i32 length;
        i32 loop;
        i32 frame;
    };
    // The local frame is multiplied by the rate, then wrapped or clamped: 10 * 2 = 20, 75 wraps at
    // 30 to 15, or is held at 30 without loop. A length of -1 applies no wrap, and 3 * 0.5 = 1.5
    // rounds up to 2. The last value, 2147483520, is the largest float below 2^31, so converting
    // it to an i32 cannot overflow.
    const Row rows[] = {
        {"rate 2 at local frame 10", 10, 2.f, -1, 1, 20},
        {"a looped 30-frame animation at 75 shows 15", 75, 1.f, 30, 1, 15},
        {"held at its end without loop", 75, 1.f, 30, 0, 30},
        {"held at 0 before its start", -5, 1.f, 30, 0, 0},
        {"a length of 0 shows frame 0", 12, 1.f, 0, 1, 0},
        {"half rate rounds up from .5", 3, 0.5f, 30, 1, 2},
        {"a huge rate stays inside the range", 1000, 1e30f, -1, 0, 2147483520},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PlayAnim_evt::animationFrame(row.localFrame, row.rate, row.length, row.loop), row.frame);
    }
}

TEST(PlayAnimFrames, MarkersNameTheSubAnimationAndSwitchesHoldFromTheirFrame) {
    struct Row {
        const char* name;
        const char* text;
        i32 start, stop;
        const char* animName;
        bool anm;
    };
    // The folder, with either kind of slash, and the extension are dropped. With both markers at
    // -1 the bare name is left; otherwise both are appended, and a marker of 0 counts as set. The
    // extension test ignores case, so "walk.ANM" is still an animation path.
    const Row rows[] = {
        {"markers 10 and 40", "anims/walk.anm", 10, 40, "walk_10_40", true},
        {"no markers", "anims/walk.anm", -1, -1, "walk", true},
        {"one marker above 0", "walk.ANM", 0, 40, "walk_0_40", true},
        {"a sub-animation name", "wave", -1, -1, "wave", false},
        {"another extension", "dir\\jump.tga", -1, -1, "jump", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PlayAnim_evtTemplate tpl;
        tpl.m_anim = row.text;
        tpl.m_startMarker = row.start;
        tpl.m_stopMarker = row.stop;
        EXPECT_EQ(tpl.getAnimName(), String8(row.animName));
        EXPECT_EQ(tpl.isAnmPath(), row.anm);
    }

    PlayAnim_evtTemplate tpl;
    // Each switch is a value followed by the local frame it takes effect from: flipped from 20,
    // unflipped from 50.
    tpl.m_flips.add(1, 20);
    tpl.m_flips.add(0, 50);
    // The flip and patch lookups work from the template and the actor, so the event can be built
    // without a sequence.
    PlayAnim_evt e(nullptr, &tpl);
    Actor actor;
    actor.setFlipped(0);
    // The frames sit on either side of each switch, 19 and 20, then 49 and 50. Frame 500 shows
    // that the last switch holds with no end.
    const struct {
        i32 frame;
        i32 flip;
    } flips[] = {{0, 0}, {19, 0}, {20, 1}, {49, 1}, {50, 0}, {500, 0}};
    for (const auto& f : flips)
        EXPECT_EQ(e.getFlip(f.frame, &actor), f.flip) << f.frame;
    actor.setFlipped(1);
    // Frame 10 comes before the first switch at 20, so the answer follows the actor. The loop
    // above saw 0 before frame 20 because the actor was unflipped then.
    EXPECT_EQ(e.getFlip(10, &actor), 1) << "before the first switch the actor's own flip";
    // No actor is needed here: with no switch in the list the answer is a plain 1.
    EXPECT_EQ(e.getUsePatches(10, nullptr), 1) << "patches shown by default";
    tpl.m_usePatches.add(0, 5);
    EXPECT_EQ(e.getUsePatches(10, nullptr), 0);
    // Switches are numbered in the order they are added, from 0, so the second has id 1.
    EXPECT_EQ(tpl.m_flips.getAt(1).m_id, 1u);
}

// Sends a play-from-label command to the sequence the first time its actor
// is taken: a gameplay reaction that jumps the sequence from inside its
// event pass.
class JumpOnActivate : public IEventListener {
public:
    // Reacts to one activation at most. Other events, a release of the actor, a missing target and
    // repeat activations are all ignored.
    void onEvent(Event* event) override {
        const auto* activate = DynamicCast<EventSequenceActorActivate>(event);
        if (!activate || !activate->m_active || !m_sequence || m_sent)
            return;
        // Counted before the jump is sent, so an activation raised while the sequence handles the
        // command cannot send a second one.
        ++m_sent;
        EventSequenceControl jump;
        jump.m_state = EventSequenceControl::State_Play;
        jump.m_label = "after";
        jump.m_restart = 1;
        m_sequence->onEvent(&jump);
    }
    // Stays null until the test sets it, so activations that arrive while the sequence is still
    // being set up are ignored.
    Actor* m_sequence = nullptr;
    int m_sent = 0;
};

// Plays sequences on a hero actor whose animation component has really loaded the walker's "walk"
// and "wave". Tests add events to m_tpl first, then call play(), which builds the sequence from
// it.
class PlayAnimEventTest : public smallcomptest::SmallComponentFixture {
protected:
    void SetUp() override {
        SmallComponentFixture::SetUp();
        // The event classes are registered with the factories before any sequence is built.
        GameplayFactoryFiller::fillSequenceComponents(m_actors->getSequenceEventsFactory());
        m_actors->getEventsFactory().RegisterObject<EventSequenceControl>();
        m_rig.reset(new animframetest::TrackRig());
        // The walker is built from the rig, so the rig has to exist first and outlive it.
        m_walker.reset(new animframetest::CookedWalker(*m_rig));
        m_animTpl.m_animPath = Path("anim/");
        animframetest::addWalkAndWave(m_animTpl.m_subAnimSet);
        m_hero.reset(Actor::CreateNewObjectStatic());
        m_hero->setFlag(Pickable::Flag_PhysicalReady, true);
        m_anim = zoktest::addLoadedComponent<AnimLightComponent>(*m_hero, m_animTpl);
        // No loader runs here, so the resource callback is made by hand. The assertion below stops
        // a test early if the animations did not load.
        m_anim->onResourceLoaded();
        ASSERT_TRUE(m_anim->isLoaded());
    }
    // Goes from user to used: the sequence that controls the hero, the hero whose component plays
    // the walker's animations, the walker, then the rig it was built from. The base comes last.
    void TearDown() override {
        m_sequence.reset();
        m_hero.reset();
        m_walker.reset();
        m_rig.reset();
        SmallComponentFixture::TearDown();
    }
    // Makes a sub-animation event for the actor "hero", the name that play() links to m_hero. The
    // other settings, such as rate and loop, stay at their defaults unless the test changes them.
    PlayAnim_evtTemplate* walk(i32 start, i32 length, const char* anim = "walk") {
        auto* e = PlayAnim_evtTemplate::CreateNewObjectStatic();
        e->m_startFrame = start;
        e->m_length = length;
        e->m_mode = PlayAnim_evtTemplate::Mode_SubAnim;
        e->m_anim = anim;
        e->m_actorName = StringID("hero");
        return e;
    }
    Label_evtTemplate* label(i32 start, const char* text, i32 length = 1) {
        auto* e = Label_evtTemplate::CreateNewObjectStatic();
        e->m_startFrame = start;
        e->m_length = length;
        e->m_label = text;
        return e;
    }
    // Add all events before calling this: the hierarchy is updated and the component loaded from
    // m_tpl here. An earlier sequence actor is released first, which invalidates references to its
    // component.
    SequencePlayerComponent& play() {
        m_tpl.updateHierarchy();
        m_sequence.reset(Actor::CreateNewObjectStatic());
        m_seq = zoktest::addLoadedComponent<SequencePlayerComponent>(*m_sequence, m_tpl);
        // The hero was created directly and belongs to no scene, so its path is tied to the actor
        // by hand before the events are linked.
        m_seq->forceLinkActorByObjectPath(ObjectPath("hero"), m_hero->getRef());
        // As the load links the events of the first frames.
        m_seq->refreshActorControlled(1);
        m_seq->start();
        return *m_seq;
    }
    // The time is in seconds and the animations run at 60 frames a second, so the tests compare it
    // with a frame number divided by 60.
    f32 entryTime(u32 entry = 0) const { return m_anim->getCurTime(entry); }

    RecordingGFXAdapter m_gfx;
    std::unique_ptr<animframetest::TrackRig> m_rig;
    std::unique_ptr<animframetest::CookedWalker> m_walker;
    AnimLightComponent_Template m_animTpl;
    std::unique_ptr<Actor> m_hero;
    // Borrowed from the actor that owns the component, as is m_seq below; neither may be used once
    // that actor has been reset.
    AnimLightComponent* m_anim = nullptr;
    SequencePlayerComponent_Template m_tpl;
    std::unique_ptr<Actor> m_sequence;
    SequencePlayerComponent* m_seq = nullptr;
};

TEST_F(PlayAnimEventTest, TheSequenceSetsTheFrameHoldsTheActorAndGivesItBack) {
    PlayAnim_evtTemplate* e = walk(100, 20);
    e->m_playRate = 2.f;
    m_tpl.addEvent(e);
    SequencePlayerComponent& seq = play();
    // Frame 110 is local frame 10 of an event starting at 100; at rate 2 that is animation frame
    // 20, or 20 / 60 of a second.
    seq.setCurrentFrame(110, 0, 0);
    ASSERT_EQ(m_anim->getSubAnimsToPlayCount(), 1u);
    EXPECT_EQ(m_anim->getCurrentAnimName(), StringID("walk"));
    EXPECT_NEAR(entryTime(), 20.f / 60.f, 1e-5f) << "rate 2 at local frame 10";
    EXPECT_EQ(m_anim->getSubAnimToPlay(0).m_weight, 1.f) << "no weight curve";
    EXPECT_EQ(m_anim->m_forceAnim, 1) << "the sequence holds the component";
    ASSERT_EQ(seq.getControlledActors().size(), 1u);
    EXPECT_EQ(seq.getControlledActors()[0].m_actor, m_hero->getRef());
    auto* runtime = DynamicCast<PlayAnim_evt>(seq.getEvent(0));
    ASSERT_NE(runtime, nullptr);
    // The length is used as a divisor further down, so it must be above zero.
    EXPECT_GT(runtime->getCachedLength(), 0);

    // Frame by frame through the span, then out of it.
    for (int i = 0; i < 5; ++i)
        seq.Update(1.f / 60.f);
    EXPECT_EQ(seq.getCurrentFrame(), 115);
    // A jump past the span puts the actor in the event's end state (the
    // event taking it for that frame); the next frame gives it back.
    seq.setCurrentFrame(125, 0, 0);
    const i32 length = runtime->getCachedLength();
    EXPECT_NEAR(entryTime(), f32(40 % length) / 60.f, 1e-5f) << "its end (local frame 20), looped at rate 2";
    // The release does not come with the jump itself but with the next update, so the hold is
    // checked after it.
    seq.Update(1.f / 60.f);
    EXPECT_EQ(m_anim->m_forceAnim, 0) << "given back once the span ends";
    EXPECT_TRUE(seq.getControlledActors().empty());
}

TEST_F(PlayAnimEventTest, CurvesWeighAndTintAndTwoEventsOnOneActorCommitTogether) {
    PlayAnim_evtTemplate* a = walk(0, 50);
    // The weight rises from 0 at local frame 0 to 1 at frame 20, so frame 10 gives 0.5.
    a->m_weight.AddSplinePoint(Vec3d(0.f, 0.f, 0.f), Spline::interp_linear, 0.f);
    a->m_weight.AddSplinePoint(Vec3d(1.f, 0.f, 0.f), Spline::interp_linear, 20.f);
    // A curve with a single point is constant. Red, green and blue come from the point's x, y and
    // z, and alpha from the x of its own curve.
    a->m_color.AddSplinePoint(Vec3d(1.f, 0.5f, 0.25f), Spline::interp_linear, 0.f);
    a->m_alpha.AddSplinePoint(Vec3d(0.75f, 0.f, 0.f), Spline::interp_linear, 0.f);
    m_tpl.addEvent(a);
    // This one covers frames 5 to 54, so it overlaps the first and outlasts it by five frames.
    m_tpl.addEvent(walk(5, 50, "wave"));
    SequencePlayerComponent& seq = play();
    seq.setCurrentFrame(10, 0, 0);
    ASSERT_EQ(m_anim->getSubAnimsToPlayCount(), 2u) << "both queued, one commit";
    EXPECT_NEAR(m_anim->getSubAnimToPlay(0).m_weight, 0.5f, 1e-5f);
    // Two events queued animations on the hero, yet it is listed once for the commit, so neither
    // event replaces the other's entry.
    EXPECT_EQ(seq.getCommitActors().size(), 1u);
    const Color& c = m_anim->getColorFactor();
    EXPECT_FLOAT_EQ(c.getRed(), 1.f);
    EXPECT_FLOAT_EQ(c.getGreen(), 0.5f);
    EXPECT_FLOAT_EQ(c.getBlue(), 0.25f);
    EXPECT_FLOAT_EQ(c.getAlpha(), 0.75f);
    ASSERT_EQ(seq.getControlledActors().size(), 1u);
    // The hold is counted per event, which is why the actor is released only after both have
    // ended.
    EXPECT_EQ(seq.getControlledActors()[0].m_count, 2u) << "held by both events";
    // The first leaves at 50: the actor stays held by the second.
    seq.setCurrentFrame(52, 0, 0);
    ASSERT_EQ(seq.getControlledActors().size(), 1u);
    EXPECT_EQ(seq.getControlledActors()[0].m_count, 1u);
    // Frame 56 is past the second event's end at 55, and the update after it performs the release.
    seq.setCurrentFrame(56, 0, 0);
    seq.Update(1.f / 60.f);
    EXPECT_TRUE(seq.getControlledActors().empty()) << "released when the second leaves";
}

TEST_F(PlayAnimEventTest, ALabelJumpPutsTheActorIntoItsLastFinishedAnimation) {
    PlayAnim_evtTemplate* e = walk(0, 20);
    // Without loop the animation stays on its last frame, which gives the jump a definite end
    // state to restore.
    e->m_loop = 0;
    m_tpl.addEvent(e);
    m_tpl.addEvent(label(60, "after"));
    m_tpl.addEvent(label(0, "start"));
    SequencePlayerComponent& seq = play();
    // Playback never passed through the walk. The jump itself has to work out that the event ended
    // at frame 20 and apply its final pose, 20 / 60 of a second.
    ASSERT_EQ(seq.gotoLabel(String8("after")), 1);
    EXPECT_EQ(seq.getCurrentFrame(), 60);
    ASSERT_EQ(m_anim->getSubAnimsToPlayCount(), 1u);
    EXPECT_EQ(m_anim->getCurrentAnimName(), StringID("walk"));
    EXPECT_NEAR(entryTime(), 20.f / 60.f, 1e-5f) << "the zone's end frame, held";

    // Before the zone ends nothing is forced.
    m_anim->resetSubAnimsToPlay();
    m_anim->commitSubAnimsToPlay();
    // Frame 10 is inside the walk's span, so the time is that of local frame 10 and not the end
    // frame 20.
    seq.setCurrentFrame(10, 0, 0);
    EXPECT_NEAR(entryTime(), 10.f / 60.f, 1e-5f) << "the running event sets its own frame";
}

TEST_F(PlayAnimEventTest, AJumpAskedInsideTheEventPassIsAppliedAfterIt) {
    m_tpl.addEvent(walk(10, 20));
    // The label covers frames 80 to 179, so the sequence still has frames to play after landing
    // there.
    m_tpl.addEvent(label(80, "after", 100));
    JumpOnActivate jumper;
    // The listener is in place before playback starts, so the first activation cannot be missed.
    m_hero->registerEvent(EventSequenceActorActivate::GetClassCRCStatic(), &jumper);
    SequencePlayerComponent& seq = play();
    // The sequence actor exists only after play() has created it, so the target is set here,
    // before the first update.
    jumper.m_sequence = m_sequence.get();
    // Ten updates reach frame 10, where the hero is taken and the jump lands on 80. The remaining
    // two bring the head to 82.
    for (int i = 0; i < 12; ++i)
        seq.Update(1.f / 60.f);
    EXPECT_EQ(jumper.m_sent, 1) << "the actor was taken at frame 10 and asked for the jump";
    EXPECT_EQ(seq.getCurrentFrame(), 80 + 2) << "jumped at frame 10, then two frames on";
    EXPECT_TRUE(seq.isPlaying());
    // The jump left the walk's span while the hero was held, so this shows that the hold does not
    // outlast an event ended by a jump.
    EXPECT_TRUE(seq.getControlledActors().empty()) << "the actor given back after the jump";
    EXPECT_EQ(m_seq->getForcedActor(ObjectPath("myself")), m_sequence->getRef()) << "linked at load";
    EXPECT_EQ(m_seq->getActorFromObjectPath(ObjectPath("myself"), StringID("myself")), m_sequence.get());
    // The listener is a local registered by address, and the hero lives on until TearDown, so it
    // is unregistered before the test returns.
    m_hero->unregisterEvent(EventSequenceActorActivate::GetClassCRCStatic(), &jumper);
}

} // namespace
