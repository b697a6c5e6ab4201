// The hero's hit states on the real mover and physics world: the hit shape,
// the hit queue and its release, the charge, the release's checks, markers
// and follow-ups, the crush, the dashes and the punch combo.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/AnimMarkerEvent.h"
#include "engine/events/IEventListener.h"
#include "engine/managers/RewardManager.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/events/Bor_PlayerEvents.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/StimsManager.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

// A target actor: counts the punch stims it receives (with their levels)
// and answers the block query as told.
class Target final : public IEventListener {
public:
    // The actor is given a raw pointer to this target, so the target has to outlive the actor's
    // last event.
    void listenTo(Actor* actor) {
        actor->registerEvent(PunchStim::GetClassCRCStatic(), this);
        actor->registerEvent(EventQueryBlocksHits::GetClassCRCStatic(), this);
    }
    // The two event classes are told apart by DynamicCast. The block query is answered by writing
    // into the event itself, so the sender finds the answer there after dispatch.
    void onEvent(Event* e) override {
        if (auto* stim = DynamicCast<PunchStim>(e)) {
            levels.push_back(stim->getLevel());
            types.push_back(stim->m_receiveHitType);
        } else if (auto* q = DynamicCast<EventQueryBlocksHits>(e)) {
            q->setBlocks(blocks ? 1 : 0);
            ++asked;
        }
    }
    // Each received stim adds one entry to both levels and types, so the length of either is the
    // hit count and an index names the same stim in both.
    int hits() const { return int(levels.size()); }
    std::vector<u32> levels;
    std::vector<i32> types;
    bool blocks = false;
    int asked = 0;
};

// Adds punch targets to the ground fixture. SetUp prepares the managers and a floor at y = 0,
// standing() and post() place the hero and the targets, and shape() and release() drive the hit
// state directly, without input or a playing animation. Tests that loop over cases clear the scene
// themselves and must build m_floor again, because the next standing() puts the hero on it.
class HeroHitTest : public HeroGroundFixture {
protected:
    // The hero at its full size (the fixture's actor has no initial scale of its own).
    Hero& hero(const Vec2d& pos, PolyLine* ground = nullptr, u32 edge = 0) {
        Hero& h = HeroGroundFixture::hero(pos, ground, edge);
        m_moverActor->setWorldInitialScale(Vec2d(1.f, 1.f));
        return h;
    }
    void SetUp() override {
        HeroGroundFixture::SetUp();
        // Created only when no instance exists yet. m_ownStims records that, so TearDown destroys
        // the singleton only if this fixture made it.
        if (!StimsManager::instance()) {
            StimsManager::createSingleton();
            m_ownStims = true;
        }
        if (!RewardManager::instance()) {
            m_rewards.reset(new RewardManager());
            m_rewards->setTagCount(20);
            m_rewards->computeRewardManager();
        }
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    }
    void TearDown() override {
        // clearAll goes before the targets are freed, because listenTo handed the actors raw
        // pointers to them.
        clearAll();
        m_targets.clear();
        HeroGroundFixture::TearDown();
        if (m_ownStims)
            StimsManager::destroySingleton();
        m_rewards.reset();
    }
    // Needs a valid m_floor: the hero is put on its edge 0 and then forced into the idle state, a
    // known start on the ground.
    Hero& standing() {
        Hero& h = hero(Vec2d(0.f, 0.5f), m_floor, 0);
        h.changeState(&h.m_stateIdle);
        return h;
    }
    // A vertical post owned by a target actor at x, from the floor up.
    Target& post(f32 x, f32 height = 1.5f) {
        // The line must be made right before listenTo: m_owners.back() is taken to be the actor
        // that owns this new post. The post starts at 0.1, so it does not touch the floor at y =
        // 0.
        line({Vec2d(x, 0.1f), Vec2d(x, height)}, true);
        m_targets.push_back(std::make_unique<Target>());
        m_targets.back()->listenTo(m_owners.back());
        return *m_targets.back();
    }
    // The hit shape: a box ahead of the hero (world points), reaching x1.
    void shape(StateHitRelease& s, f32 x0, f32 x1) {
        // The offsets are added to the hero's position because calculateHitShapeFromPolyLine takes
        // world points and converts them itself. With x0 = 0.2 and x1 = 3, posts at x = 1 and x =
        // 2 are both in reach of a hero at x = 0.
        const Vec2d p = m_moverActor->get2DPos();
        const Vec2d pts[4] = {p + Vec2d(x0, -0.3f), p + Vec2d(x0, 0.6f), p + Vec2d(x1, 0.6f), p + Vec2d(x1, -0.3f)};
        s.calculateHitShapeFromPolyLine(pts, 4);
    }
    // The release state entered with that punch.
    StateHitRelease& release(Hero& h, u32 type, u32 level) {
        // The punch is set before the state is entered, since entering already depends on the
        // type: a crush (type 1), for instance, starts with no switch window.
        h.setCurrentPunch(type, level);
        h.changeState(&h.m_stateHitRelease);
        return h.m_stateHitRelease;
    }
    AnimGameplayEvent marker(const char* name) {
        AnimGameplayEvent e;
        e.m_name = StringID(name);
        return e;
    }

    bool m_ownStims = false;
    std::unique_ptr<RewardManager> m_rewards;
    // Held by pointer so that the references post() returns stay valid when a later post makes the
    // vector grow.
    std::vector<std::unique_ptr<Target>> m_targets;
    PolyLine* m_floor = nullptr;
};

// --- the hit shape ---------------------------------------------------------------------------------

TEST_F(HeroHitTest, TheHitShapeIsInTheActorsFrameAndKeepsItsWindingWhenFlipped) {
    Hero& h = standing();
    StateHitRelease& s = release(h, 0, 0);
    const Vec2d p = m_moverActor->get2DPos();
    // A triangle without symmetry, so its first and last points differ and a reversed order shows
    // up in the first entry.
    const Vec2d pts[3] = {p + Vec2d(1.f, 0.f), p + Vec2d(2.f, 0.f), p + Vec2d(2.f, 1.f)};
    s.calculateHitShapeFromPolyLine(pts, 3);
    ASSERT_EQ(s.m_hitShapePoints.size(), 3u);
    EXPECT_EQ(s.m_hitShapePoints[0], Vec2d(1.f, 0.f));
    EXPECT_EQ(s.m_hitShapePoints[2], Vec2d(2.f, 1.f));
    // Flipping changes the order and not this point's coordinates: the last input point, (2, 1),
    // now comes first with its x still positive.
    m_moverActor->setFlipped(1);
    s.calculateHitShapeFromPolyLine(pts, 3);
    EXPECT_EQ(s.m_hitShapePoints[0], Vec2d(2.f, 1.f)) << "reversed";
    // A polyline marker of one point keeps the shape.
    AnimPolylineEvent one;
    // The array holds three points but the count passed is 1. That is too few for a shape, so the
    // three reversed points of the previous call must survive.
    one.setPoints(pts, 1);
    s.calculateHitShapeFromEvent(&one);
    EXPECT_EQ(s.m_hitShapePoints.size(), 3u);
    EXPECT_EQ(s.m_hitShapePoints[0], Vec2d(2.f, 1.f));
}

// --- the queue -------------------------------------------------------------------------------------

TEST_F(HeroHitTest, TheQueueSortsAlongThePunchAndReleasesEachTargetOnce) {
    Hero& h = standing();
    // The far post is made first, so the order of creation is the opposite of the order expected
    // in the queue and cannot pass for sorting.
    Target& far = post(2.f);
    Target& near = post(1.f);
    StateHitRelease& s = release(h, 0, 2);
    shape(s, 0.2f, 3.f);
    s.fillHitQueue(1, Vec2d(1.f, 0.f));
    ASSERT_EQ(s.m_hitQueue.size(), 2u);
    EXPECT_LT(s.m_hitQueue[0].m_distance, s.m_hitQueue[1].m_distance);
    EXPECT_EQ(h.m_punchHitResult, 1u);
    EXPECT_FLOAT_EQ(h.m_punchHitRatio, 1.f) << "the last entry does not stop the punch";
    s.release();
    EXPECT_EQ(near.hits(), 1);
    EXPECT_EQ(far.hits(), 1);
    EXPECT_EQ(near.levels[0], 2u) << "the level is on the stim";
    EXPECT_EQ(near.types[0], 9) << "a front punch";
    EXPECT_TRUE(s.m_hitQueue.empty());
    EXPECT_EQ(s.m_memorizedHits.size(), 2u);
    // The same objects again during the punch: memorized.
    s.fillHitQueue(0, Vec2d(1.f, 0.f));
    s.release();
    // The count is still 1 after a second fill and release, because the first release memorized
    // both objects.
    EXPECT_EQ(near.hits(), 1);
    // Refilling moves an entry instead of duplicating it.
    s.fillHitQueue(0, Vec2d(1.f, 0.f));
    s.fillHitQueue(0, Vec2d(1.f, 0.f));
    // Both targets are memorized by now and are queued all the same. The memory is therefore
    // applied when the queue is released, not when it is filled.
    EXPECT_EQ(s.m_hitQueue.size(), 2u);
}

TEST_F(HeroHitTest, TheStopMarginCutsTheQueueBeyondABlockingTarget) {
    struct Case {
        f32 second;
        size_t queued;
    };
    // The first post blocks at x = 1. A second one 0.1 behind it stays in the queue and one 0.5
    // behind it is cut, so the stop margin lies between those two distances.
    for (const Case& c : {Case{1.1f, 2u}, Case{1.5f, 1u}}) {
        SCOPED_TRACE(c.second);
        Hero& h = standing();
        Target& first = post(1.f);
        // Must be set before fillHitQueue, which sends the block query while it builds the queue.
        first.blocks = true;
        post(c.second);
        StateHitRelease& s = release(h, 0, 1);
        s.m_fillEachFrame = true;
        shape(s, 0.2f, 3.f);
        s.fillHitQueue(1, Vec2d(1.f, 0.f));
        EXPECT_GE(first.asked, 1);
        EXPECT_EQ(s.m_hitQueue.size(), c.queued);
        EXPECT_TRUE(s.m_hitQueue[0].m_stops);
        EXPECT_LT(h.m_punchHitRatio, 1.f + 1e-6f);
        // clearAll takes the floor with it, so m_floor is made anew for the next case. The targets
        // are dropped as well, so that the next case starts without listeners from this one.
        clearAll();
        m_targets.clear();
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    }
}

TEST_F(HeroHitTest, AnEdgeAlongThePunchIsIgnored) {
    struct Case {
        f32 dot;
        size_t queued;
    };
    // The limit lies between the two cosines: 0.995 is an edge about 5.7 degrees off the punch and
    // is skipped, 0.98 is about 11.5 degrees off and is queued.
    for (const Case& c : {Case{0.995f, 0u}, Case{0.98f, 1u}}) {
        SCOPED_TRACE(c.dot);
        Hero& h = standing();
        // The sine that belongs to c.dot, which makes (c.dot, s2) a unit vector. Its dot product
        // with the punch direction (1, 0) is then exactly c.dot; for 0.98 the sine is about 0.199.
        const f32 s2 = std::sqrt(1.f - c.dot * c.dot);
        line({Vec2d(0.5f, 0.5f), Vec2d(0.5f + 2.f * c.dot, 0.5f + 2.f * s2)}, true);
        StateHitRelease& s = release(h, 0, 1);
        shape(s, 0.2f, 3.f);
        s.fillHitQueue(1, Vec2d(1.f, 0.f));
        EXPECT_EQ(s.m_hitQueue.size(), c.queued);
        clearAll();
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    }
}

TEST_F(HeroHitTest, TheQueueHoldsFiftyEntries) {
    Hero& h = standing();
    StateHitRelease& s = release(h, 0, 1);
    HitQueueInfo entry;
    // The queue is filled by hand with default entries, so the post below is the first real hit to
    // meet a full queue.
    for (u32 i = 0; i < StateHitRelease::MaxQueue; ++i)
        s.m_hitQueue.push_back(entry);
    post(1.f);
    shape(s, 0.2f, 3.f);
    s.fillHitQueue(0, Vec2d(1.f, 0.f));
    EXPECT_EQ(s.m_hitQueue.size(), StateHitRelease::MaxQueue) << "the 51st is dropped";
    // Frees a single slot, and the same fill that was refused before now brings the size back to
    // the maximum.
    s.m_hitQueue.removeAt(0);
    s.fillHitQueue(0, Vec2d(1.f, 0.f));
    EXPECT_EQ(s.m_hitQueue.size(), StateHitRelease::MaxQueue) << "the 50th is taken";
}

TEST_F(HeroHitTest, ReceivedHitTypesAsATable) {
    struct Case {
        u32 type;
        f32 orientation;
        i32 hitType;
    };
    // Either the type or the angle can lead to the same result: type 5 at 0 degrees and type 2 at
    // 90 both give 2, type 9 at 0 and type 4 at 90 both give 1. Types 3, 7 and 11 give 0.
    const Case cases[] = {{5, 0.f, 2}, {2, 90.f, 2}, {9, 0.f, 1}, {4, 90.f, 1}, {1, 0.f, 6},
                          {0, 0.f, 9}, {3, 0.f, 0},  {7, 0.f, 0}, {11, 0.f, 0}};
    Hero& h = standing();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The fields are written directly and the release state is never entered:
        // setReceiveHitTypeOnStim works from the hero's current type and orientation alone.
        h.m_currentPunchType = c.type;
        h.m_punchOrientation = c.orientation;
        PunchStim stim;
        h.m_stateHitRelease.setReceiveHitTypeOnStim(&stim);
        EXPECT_EQ(stim.m_receiveHitType, c.hitType);
    }
}

TEST_F(HeroHitTest, PermanentHitsRepeatEveryRepeatTime) {
    Hero& h = standing();
    Target& t = post(1.f);
    StateHitRelease& s = release(h, 0, 1);
    s.m_permanentHit = true;
    shape(s, 0.2f, 2.f);
    // 130 frames of 1/60 s are about 2.17 s, long enough for the repeats at 1 s and 2 s and too
    // short for one at 3 s.
    for (int frame = 0; frame < 130; ++frame) {
        // The queue is emptied and filled again each frame, so the target is offered to every
        // release and the memorized time alone decides whether it is hit.
        s.m_hitQueue.clear();
        s.fillHitQueue(0, Vec2d(1.f, 0.f));
        s.release();
        s.updateMemorizedHits(1.f / 60.f);
    }
    EXPECT_EQ(t.hits(), 3) << "at 0, after 1 s and after 2 s";
    s.m_permanentHit = false;
    // Without this the target would still be memorized from the permanent run and the first normal
    // punch would not count. With it the total goes from 3 to 4 and stays there.
    s.m_memorizedHits.clear();
    for (int frame = 0; frame < 130; ++frame) {
        s.m_hitQueue.clear();
        s.fillHitQueue(0, Vec2d(1.f, 0.f));
        s.release();
        s.updateMemorizedHits(1.f / 60.f);
    }
    EXPECT_EQ(t.hits(), 4) << "a normal punch hits once";
}

TEST_F(HeroHitTest, AHeldReleaseOnlyEmptiesTheQueue) {
    Hero& h = standing();
    Target& t = post(1.f);
    StateHitRelease& s = release(h, 0, 1);
    shape(s, 0.2f, 2.f);
    s.fillHitQueue(0, Vec2d(1.f, 0.f));
    // The hold works for one release: that call drops the queued target without a stim and resets
    // the flag, so the next release acts normally.
    s.m_holdRelease = true;
    s.release();
    EXPECT_EQ(t.hits(), 0);
    EXPECT_TRUE(s.m_hitQueue.empty());
    EXPECT_FALSE(s.m_holdRelease);
    // An empty queue: released, nothing sent.
    s.m_released = false;
    s.release();
    EXPECT_TRUE(s.m_released);
}

// --- the charge ---------------------------------------------------------------------------------------

TEST_F(HeroHitTest, TheChargeLevelsByHoldTimeAndTheTapIntoTheCombo) {
    Hero& h = standing();
    h.changeState(&h.m_stateHitPrepare);
    StateHitPrepare& s = h.m_stateHitPrepare;
    h.m_inputAttackHeld = 1;
    f32 t = 0.f;
    // Advances to a total hold time, not by a duration, since t carries over between calls. The
    // 1e-4 tolerance keeps the rounding of the summed 0.01 steps from adding one step too many.
    auto hold = [&](f32 until) {
        while (t + 1e-4f < until) {
            s.update(0.01f);
            t += 0.01f;
        }
    };
    // The level times add up: level 1 at 0.5 s, level 2 after 0.66 s more (1.16 s), level 3 after
    // another 0.16 s (1.32 s). Each is checked a step past its limit, the first one also a step
    // before it.
    hold(0.49f);
    EXPECT_EQ(s.m_chargeLevel, 0u);
    hold(0.51f);
    EXPECT_EQ(s.m_chargeLevel, 1u);
    hold(0.5f + 0.66f + 0.01f);
    EXPECT_EQ(s.m_chargeLevel, 2u);
    hold(0.5f + 0.66f + 0.16f + 0.01f);
    EXPECT_EQ(s.m_chargeLevel, 3u);
    EXPECT_FALSE(s.checkStateChange(0.01f)) << "held on the ground: no change";
    // Letting go is noticed in checkStateChange, with no further update. The charge level reached
    // so far becomes the level of the punch.
    h.m_inputAttackHeld = 0;
    EXPECT_TRUE(s.checkStateChange(0.01f));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateHitRelease);
    EXPECT_EQ(h.m_currentPunchType, 0u);
    EXPECT_EQ(h.m_currentPunchLevel, 3u);

    // A tap: the quick punch of the combo at the tap level.
    h.changeState(&h.m_stateHitPrepare);
    // A single step of 0.01 s with the button up is far below the first charge time, so the level
    // is still 0 and the release counts as a tap.
    s.update(0.01f);
    EXPECT_TRUE(s.checkStateChange(0.01f));
    EXPECT_EQ(h.getCurrentState(), &h.m_statePunchComboMitraille);
    EXPECT_EQ(h.m_currentPunchLevel, m_heroTpl.m_tapPunchLevel);

    // The same early release while hanging: a level-0 front punch.
    h.changeState(&h.m_stateHitPrepare);
    s.update(0.01f);
    // Only the stance differs from the tap above. It leads to the release state instead of the
    // combo, and to level 0 instead of the template's tap level.
    h.m_stance = Hero::Stance_Hang;
    EXPECT_TRUE(s.checkStateChange(0.01f));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateHitRelease);
    EXPECT_EQ(h.m_currentPunchType, 0u);
    EXPECT_EQ(h.m_currentPunchLevel, 0u);
}

TEST_F(HeroHitTest, AChargeTimeOfZeroGivesAFullInput) {
    // The charge input is the timer divided by this time. Zero has to give a full input of 1
    // instead of a division by zero.
    m_heroTpl.m_hitChargeTime1 = 0.f;
    Hero& h = standing();
    h.changeState(&h.m_stateHitPrepare);
    h.m_stateHitPrepare.m_chargeTimer = 0.3f;
    EXPECT_EQ(h.m_stateHitPrepare.getChargeInput(), 1.f);
    // Changed while the state is active: the template is read at each call, and 0.3 / 0.5 gives
    // 0.6.
    m_heroTpl.m_hitChargeTime1 = 0.5f;
    EXPECT_FLOAT_EQ(h.m_stateHitPrepare.getChargeInput(), 0.6f);
}

TEST_F(HeroHitTest, AUTurnAtTheChargeGivesAKickUntilLevelOne) {
    for (bool reachLevel : {false, true}) {
        SCOPED_TRACE(reachLevel);
        Hero& h = standing();
        // The turn must be running before the charge is entered: entering stops it and keeps it as
        // a pending kick.
        h.startUTurn(1);
        h.changeState(&h.m_stateHitPrepare);
        StateHitPrepare& s = h.m_stateHitPrepare;
        EXPECT_TRUE(s.m_uTurnKickPending);
        EXPECT_EQ(h.m_uTurning, 0u);
        h.m_inputAttackHeld = 1;
        // 0.6 s passes the first charge time of 0.5 s, which drops the pending kick and leaves the
        // front punch, type 0. After 0.1 s the kick, type 7, is still due.
        s.update(reachLevel ? 0.6f : 0.1f);
        h.m_inputAttackHeld = 0;
        EXPECT_TRUE(s.checkStateChange(0.01f));
        EXPECT_EQ(h.m_currentPunchType, reachLevel ? 0u : 7u);
        clearAll();
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    }
}

TEST_F(HeroHitTest, HeldInTheAirTheChargeReleasesAndABounceWinsFirst) {
    Hero& h = standing();
    h.changeState(&h.m_stateHitPrepare);
    StateHitPrepare& s = h.m_stateHitPrepare;
    h.m_inputAttackHeld = 1;
    s.update(0.6f);
    // The button is still held, so leaving the ground is the one thing that can end the charge
    // here.
    m_mover->unstick(1);
    EXPECT_TRUE(s.checkStateChange(0.01f)) << "the charge continues only on the ground";
    EXPECT_EQ(h.getCurrentState(), &h.m_stateHitRelease);

    h.changeState(&h.m_stateHitPrepare);
    s.update(0.01f);
    // The hero is still in the air, which by itself would lead to the release state again. The
    // pending bounce is looked at before that, hence the jump.
    h.m_bounceDir = Vec2d(0.f, 1.f);
    h.m_bounceWaitTimer = 0.f;
    EXPECT_TRUE(s.checkStateChange(0.01f));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateJump);
}

// --- the release ---------------------------------------------------------------------------------------

TEST_F(HeroHitTest, TheSwitchWindowPerStance) {
    struct Case {
        const char* name;
        std::function<void(Hero&)> arrange;
        u32 type;
        f32 window;
    };
    const Case cases[] = {
        {"standing", [](Hero&) {}, 0, 0.2f},
        {"hanging", [this](Hero& h) { h.m_hangPolyline = m_floor->getRef(); }, 0, 0.f},
        {"climbing", [this](Hero& h) { h.m_climbPolyline = m_floor->getRef(); }, 0, 0.f},
        {"crushing", [](Hero&) {}, 1, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hero& h = standing();
        // Arranged before the release is entered, because the switch window is chosen on entry.
        c.arrange(h);
        release(h, c.type, 0);
        EXPECT_FLOAT_EQ(h.m_stateHitRelease.m_switchTimer, c.window);
        clearAll();
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    }
}

TEST_F(HeroHitTest, BackwardsInTheWindowTurnsThePunchIntoAKick) {
    Hero& h = standing();
    StateHitRelease& s = release(h, 0, 1);
    // The hero is not flipped and faces right, so left is backwards. The window opened on entry is
    // still running when checkSwitchHit looks at it.
    h.m_moveDir = Hero::MoveDir_Left;
    s.checkSwitchHit();
    EXPECT_EQ(h.m_currentPunchType, 7u);
    EXPECT_FLOAT_EQ(s.m_switchTimer, 0.f) << "re-entered for the kick: the window is 0 after a switch";
}

TEST_F(HeroHitTest, TheInterruptibleMarkerLetsMovementEndThePunch) {
    Hero& h = standing();
    StateHitRelease& s = release(h, 0, 1);
    h.m_moveDir = Hero::MoveDir_Right;
    EXPECT_FALSE(s.checkStateChange(0.01f)) << "before the marker moving does not end it";
    // The state recognises the marker by its name, so an event with that name and no animation
    // behind it is enough to set m_canExit.
    AnimGameplayEvent e = marker(Bor_PlayerInputIds::MarkerHitInterruptible);
    s.onEvent(&e);
    EXPECT_TRUE(s.m_canExit);
    EXPECT_TRUE(s.checkStateChange(0.01f));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle);
}

TEST_F(HeroHitTest, FollowUpStatesAsATable) {
    struct Case {
        const char* name;
        std::function<void(Hero&)> arrange;
        std::function<PlayerControllerState*(Hero&)> want;
    };
    // Declared outside the table because the pedestal case stores its address in the hero and the
    // loop uses it later.
    Actor pedestal;
    const Case cases[] = {
        {"a pedestal wins over a buffered jump",
         [&](Hero& h) {
             h.m_pedestalActor = ActorRef(&pedestal);
             h.m_jumpBufferTimer = 0.1f;
         },
         [](Hero& h) { return &h.m_stateOnPedestal; }},
        {"a buffered jump on the ground", [](Hero& h) { h.m_jumpBufferTimer = 0.1f; },
         [](Hero& h) { return &h.m_stateJump; }},
        {"on the ground", [](Hero&) {}, [](Hero& h) { return &h.m_stateIdle; }},
        {"in the air", [this](Hero&) { m_mover->unstick(1); }, [](Hero& h) { return &h.m_stateFalling; }},
        {"hanging",
         [this](Hero& h) {
             h.m_stance = Hero::Stance_Hang;
             h.m_hangPolyline = m_floor->getRef();
             h.m_hangEdgeIndex = 0;
         },
         [](Hero& h) { return &h.m_stateHanging; }},
        {"hanging, the hold gone", [](Hero& h) { h.m_stance = Hero::Stance_Hang; },
         [](Hero& h) { return &h.m_stateFalling; }},
        {"climbing", [](Hero& h) { h.m_stance = Hero::Stance_Climb; }, [](Hero& h) { return &h.m_stateClimbing; }},
        {"swimming", [](Hero& h) { h.m_stance = Hero::Stance_Swim; }, [](Hero& h) { return &h.m_stateSwimIdle; }},
    };
    // The wanted state is a function, not a pointer, because the states belong to the hero and
    // each case makes its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hero& h = standing();
        release(h, 0, 1);
        // Arranged after the release is entered, so that entering the state cannot disturb the
        // setup. changeToNextState is then called directly and skips the exit conditions.
        c.arrange(h);
        h.m_stateHitRelease.changeToNextState();
        EXPECT_EQ(h.getCurrentState(), c.want(h));
        clearAll();
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    }
}

TEST_F(HeroHitTest, TheWallFollowUpByDistance) {
    struct Case {
        f32 factor;
        bool slides;
    };
    // The wall stands at 0.95 or 1.2 times the mover's radius from the hero's centre. The first is
    // near enough to slide on, the second counts as lost and the hero falls.
    for (const Case& c : {Case{0.95f, true}, Case{1.2f, false}}) {
        SCOPED_TRACE(c.factor);
        Hero& h = hero(Vec2d(0.f, 2.f));
        const f32 r = m_mover->getRadius();
        // A wall on the left going down: its front (-dir.y, dir.x) faces the hero.
        PolyLine* wall = line({Vec2d(-r * c.factor, 4.f), Vec2d(-r * c.factor, 0.f)});
        release(h, 0, 1);
        // The stance and the wall reference are both set by hand; what is left for
        // changeToNextState to decide is the distance.
        h.m_stance = Hero::Stance_WallSlide;
        h.m_stickWallPolyline = wall->getRef();
        h.m_stickWallEdgeIndex = 0;
        h.m_stateHitRelease.changeToNextState();
        EXPECT_EQ(h.getCurrentState(),
                  c.slides ? static_cast<PlayerControllerState*>(&h.m_stateWallSlide) : &h.m_stateFalling);
        clearAll();
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    }
}

TEST_F(HeroHitTest, TheHitDirectionByTypeFlipAndHang) {
    struct Case {
        u32 type;
        f32 orientation;
        bool flipped;
        bool reverse;
        Vec2d dir;
    };
    // Orientation is in degrees, 0 ahead and 90 up, and a flip mirrors x. Type 1 points down and
    // type 9 points up at orientation 0, and the reverse flag negates the result, so (1, 0)
    // becomes (-1, 0).
    const Case cases[] = {
        {0, 0.f, false, false, Vec2d(1.f, 0.f)}, {0, 90.f, false, false, Vec2d(0.f, 1.f)},
        {0, 0.f, true, false, Vec2d(-1.f, 0.f)}, {1, 0.f, false, false, Vec2d(0.f, -1.f)},
        {9, 0.f, true, false, Vec2d(0.f, 1.f)},  {11, 90.f, true, false, Vec2d(0.f, 1.f)},
        {3, 0.f, true, false, Vec2d(-1.f, 0.f)}, {0, 0.f, false, true, Vec2d(-1.f, 0.f)},
    };
    Hero& h = standing();
    StateHitRelease& s = release(h, 0, 1);
    // One release is enough for all rows: getBaseHitDir works from the current type, orientation,
    // flip and reverse flag at each call.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        h.m_currentPunchType = c.type;
        h.m_punchOrientation = c.orientation;
        m_moverActor->setFlipped(c.flipped ? 1 : 0);
        s.m_reverseHitDir = c.reverse;
        const Vec2d d = s.getBaseHitDir();
        // Compared with a tolerance, since the cosine of 90 degrees is not exactly 0 in floating
        // point.
        EXPECT_NEAR(d.x, c.dir.x, 1e-5f);
        EXPECT_NEAR(d.y, c.dir.y, 1e-5f);
    }
}

TEST_F(HeroHitTest, ThePunchMarkersAsATable) {
    using namespace Bor_PlayerInputIds;
    // The flags stand for m_fillEachFrame, m_permanentHit, m_releaseEachFrame and m_holdRelease
    // after one marker, and hits for the stims the post got from that marker alone.
    struct Case {
        const char* marker;
        bool polyline;
        bool fill, permanent, each, hold;
        int hits;
    };
    const Case cases[] = {
        // The gameplay markers release an emptied queue: the refills of the
        // frames hit while the hit stays active.
        {MarkerHitPerform, false, false, false, false, false, 0},
        {MarkerHitPerformActive, false, false, false, true, false, 0},
        {MarkerHitStop, false, false, false, false, false, 0},
        {MarkerHitPreview, true, false, false, false, false, 0},
        {MarkerHitPreviewHold, true, true, false, false, true, 0},
        {MarkerHitEndPreview, true, false, false, false, false, 0},
        {MarkerHitPerform, true, false, false, false, false, 1},
        {MarkerHitPerformActive, true, false, false, true, false, 1},
        {MarkerHitPermanent, true, false, true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.marker) + (c.polyline ? " polyline" : " gameplay"));
        Hero& h = standing();
        Target& t = post(1.f);
        StateHitRelease& s = release(h, 0, 1);
        shape(s, 0.2f, 2.f);
        // The target is queued before the marker arrives, so a marker that released this older
        // queue as it stands would show up as a hit.
        s.fillHitQueue(0, Vec2d(1.f, 0.f));
        // The same box as the shape above, in world points. The polyline cases thus cover the same
        // area and differ from the gameplay ones in the kind of event alone.
        const Vec2d p = m_moverActor->get2DPos();
        const Vec2d pts[4] = {p + Vec2d(0.2f, -0.3f), p + Vec2d(0.2f, 0.6f), p + Vec2d(2.f, 0.6f),
                              p + Vec2d(2.f, -0.3f)};
        if (c.polyline) {
            AnimPolylineEvent e;
            e.m_name = StringID(c.marker);
            e.setPoints(pts, 4);
            s.onEvent(&e);
        } else {
            AnimGameplayEvent e = marker(c.marker);
            s.onEvent(&e);
        }
        EXPECT_EQ(s.m_fillEachFrame, c.fill);
        EXPECT_EQ(s.m_permanentHit, c.permanent);
        EXPECT_EQ(s.m_releaseEachFrame, c.each);
        EXPECT_EQ(s.m_holdRelease, c.hold);
        EXPECT_EQ(t.hits(), c.hits);
        clearAll();
        m_targets.clear();
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    }
}

TEST_F(HeroHitTest, TheHitTypeQueryIsAnsweredWithThePunchType) {
    Hero& h = standing();
    StateHitRelease& s = release(h, 9, 1);
    Bor_EventQueryHitType q;
    // The answer is written into the query, so it is read back from the same object.
    s.onEvent(&q);
    EXPECT_EQ(q.m_hitType, 9);
}

// --- the crush and the dashes -------------------------------------------------------------------------------

TEST_F(HeroHitTest, TheCrushLevelGrowsWithTheFallTime) {
    struct Case {
        f32 fall;
        u32 extra;
    };
    for (const Case& c : {Case{0.24f, 0u}, Case{0.26f, 1u}, Case{0.34f, 2u}}) {
        SCOPED_TRACE(c.fall);
        // The hero starts at y = 30 and falls at most 3.4 units in the longest case, so the floor
        // never comes into play.
        Hero& h = hero(Vec2d(0.f, 30.f));
        h.m_currentGravityDir = Vec2d(0.f, -1.f);
        StateHitRelease& s = release(h, 1, 0);
        EXPECT_FLOAT_EQ(m_mover->getUnstickForceMultiplier(), 1000.f);
        // The level grows by steps of time: nothing extra at 0.24 s, one at 0.26 s, two at 0.34 s.
        // The level 0 passed to release is not used as the base; the template's crush base level
        // is.
        for (f32 t = 0.f; t + 1e-4f < c.fall; t += 0.01f) {
            // The hero is moved by hand because no physics runs here. Without the movement the
            // crush would count as stuck and finish early.
            m_moverActor->setPos(m_moverActor->getPos() - Vec3d(0.f, 0.1f, 0.f));
            s.updateCrushHit(0.01f);
        }
        EXPECT_EQ(h.m_currentPunchLevel, m_heroTpl.m_crushBaseLevel + c.extra);
        h.changeState(&h.m_stateIdle);
        EXPECT_FLOAT_EQ(m_mover->getUnstickForceMultiplier(), 1.f) << "given back on exit";
        clearAll();
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    }
}

TEST_F(HeroHitTest, ACrushStuckOrBlockedTwiceEndsAndAPlainLandingShakesIntoIdle) {
    Hero& h = hero(Vec2d(0.f, 30.f));
    h.m_currentGravityDir = Vec2d(0.f, -1.f);
    StateHitRelease& s = release(h, 1, 0);
    // Six steps of 0.01 s without any movement make 0.06 s, just past the 0.05 s of rest that end
    // a crush.
    for (int i = 0; i < 6; ++i)
        s.updateCrushHit(0.01f);
    EXPECT_TRUE(s.m_crushFinished) << "resting 0.05 s in the air ends it";

    // Entering the state again clears m_crushFinished, which the first pass of the loop below
    // relies on.
    release(h, 1, 0);
    for (int i = 0; i < 2; ++i) {
        // Keeps the rest rule out of this part, so that the blocked frames alone can end the
        // crush.
        m_moverActor->setPos(m_moverActor->getPos() - Vec3d(0.f, 0.1f, 0.f));
        // The ground contact is reported before the update, which then counts the frame as
        // blocked. One such frame is tolerated and the second ends the crush.
        s.processCrushHitGround(m_floor->getRef(), 0);
        s.updateCrushHit(0.01f);
        EXPECT_EQ(s.m_crushFinished, i == 1) << "two blocked frames";
    }
    // The impact on plain ground: the idle state and the cooldown.
    s.processPerformCrush();
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle);
    EXPECT_FLOAT_EQ(h.m_crushCooldownTimer, m_heroTpl.m_crushCooldownTime);
    EXPECT_TRUE(s.m_impactDone);
}

TEST_F(HeroHitTest, BouncyGroundNeverBlocksTheCrush) {
    Bor_GameMaterial_Template bouncy;
    bouncy.m_bouncingEdge = 1;
    const StringID id = material("world/bouncy.gmt", bouncy);
    // The material has to be on the floor before the contact is reported. On the plain floor of
    // the test above the same call counts as a block.
    dress(m_floor, id);
    Hero& h = hero(Vec2d(0.f, 30.f));
    StateHitRelease& s = release(h, 1, 0);
    s.processCrushHitGround(m_floor->getRef(), 0);
    EXPECT_FALSE(s.m_crushBlocked);
}

TEST_F(HeroHitTest, TheTornadoKeepsAHigherSpeedAndIsReAimedInTheWindow) {
    Hero& h = standing();
    // Chosen above the template's tornado speed: entering the dash raises a lower speed to that
    // value and leaves a higher one alone.
    m_mover->setSpeed(Vec2d(14.f, 0.f));
    StateHitRelease& s = release(h, 3, 1);
    EXPECT_NEAR(m_mover->getSpeed().x, 14.f, 1e-4f) << "the higher speed is kept";
    EXPECT_TRUE(s.m_permanentHit);
    m_mover->setSpeed(Vec2d(0.f, 0.f));
    release(h, 3, 1);
    EXPECT_NEAR(m_mover->getSpeed().x, m_heroTpl.m_tornadoSpeed, 1e-4f);
    h.m_moveDir = Hero::MoveDir_Right;
    // No direction stored for the dash, so the left push below counts as a new one.
    s.m_dashMoveDir = Hero::MoveDir_None;
    s.m_firstFrame = false;
    h.m_moveDir = Hero::MoveDir_Left;
    // The re-aim uses up the switch window by setting its timer to 0, so the dash cannot be turned
    // again and again.
    s.updateDashHit(0.01f);
    EXPECT_LT(m_mover->getSpeed().x, 0.f) << "pushing the other way re-aims it";
    EXPECT_FLOAT_EQ(s.m_switchTimer, 0.f);
}

TEST_F(HeroHitTest, ADashEndsByItsTimeOrByAJumpOnceItTouchedAnEnemy) {
    Hero& h = standing();
    StateHitRelease& s = release(h, 3, 1);
    // The jump stays buffered for the next two checks. It has no effect until m_enemyTouched is
    // set, and then it ends the dash at once.
    h.m_jumpBufferTimer = 0.1f;
    EXPECT_FALSE(s.checkShouldExitDashHit(9.f)) << "before touching an enemy only the time ends it";
    s.m_enemyTouched = true;
    h.m_dashHitTimer = 0.f;
    EXPECT_TRUE(s.checkShouldExitDashHit(9.f));
    h.m_jumpBufferTimer = 0.f;
    s.m_enemyTouched = false;
    // With the jump and the touched enemy both taken away, the used-up dash time is the only
    // reason left to end it.
    s.m_dashTime = 0.f;
    EXPECT_TRUE(s.checkShouldExitDashHit(9.f));
}

TEST_F(HeroHitTest, APermanentHitWithoutItsPolylinesHitsNothing) {
    Hero& h = standing();
    Target& t = post(1.f);
    StateHitRelease& s = release(h, 3, 1);
    // The post is within reach, but no polyline marker has arrived to give the permanent hit its
    // area.
    s.updatePermanentHit();
    EXPECT_EQ(t.hits(), 0);
}

// --- the combo ---------------------------------------------------------------------------------------

TEST_F(HeroHitTest, TheComboQueuesAtMostFourPresses) {
    Hero& h = standing();
    h.setCurrentPunch(4, 0);
    h.changeState(&h.m_statePunchComboMitraille);
    StatePunchComboMitraille& s = h.m_statePunchComboMitraille;
    for (int i = 0; i < 6; ++i) {
        // Set again before each update so that every pass is a new press. Six presses are made and
        // the queue stops at four.
        h.m_hitBufferTimer = 0.1f;
        s.update(0.01f);
    }
    EXPECT_EQ(h.m_comboQueuedPresses, 4u);
}

TEST_F(HeroHitTest, TheGroundFinisherAfterTheThirdPunch) {
    Hero& h = standing();
    h.setCurrentPunch(4, 0);
    h.changeState(&h.m_statePunchComboMitraille);
    StatePunchComboMitraille& s = h.m_statePunchComboMitraille;
    AnimGameplayEvent combo = marker(Bor_PlayerInputIds::MarkerCombo);
    // One pass per follow-up punch: the press is queued by the first update, the marker allows the
    // next punch, and the second update starts it. m_released is set by hand in place of a real
    // hit.
    for (u32 punch = 1; punch < 3; ++punch) {
        h.m_hitBufferTimer = 0.1f;
        s.update(0.01f);
        s.onEvent(&combo);
        s.m_released = true;
        s.update(0.01f);
        EXPECT_EQ(s.m_punchCount, punch + 1);
        // The variant follows from the new count as (count - 1) % 2: the second punch gives 1, the
        // third gives 0.
        EXPECT_EQ(s.m_comboVariant, punch % 2) << "ground variants 0 and 1";
    }
    h.m_hitBufferTimer = 0.1f;
    s.update(0.01f);
    s.onEvent(&combo);
    // With three punches done, the same press and marker no longer start another combo punch but
    // lead to the finisher, a front punch at the template's finisher level.
    EXPECT_TRUE(s.checkStateChange(0.01f));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateHitRelease);
    EXPECT_EQ(h.m_currentPunchType, 0u);
    EXPECT_EQ(h.m_currentPunchLevel, m_heroTpl.m_comboFinisherPunchLevel);
}

TEST_F(HeroHitTest, AirVariantsCycleAndNoVariantsGiveZero) {
    // The count starts at 1, so punch 1 gives variant 0, punch 7 gives 6 and punch 8 wraps round
    // to 0.
    for (u32 count = 1; count <= 8; ++count)
        EXPECT_EQ(StatePunchComboMitraille::variantOf(count, 7), (count - 1) % 7);
    EXPECT_EQ(StatePunchComboMitraille::variantOf(5, 0), 0u) << "no division by zero";
}

TEST_F(HeroHitTest, APunchStoppingMaterialEndsTheComboWithItsAnimation) {
    Hero& h = standing();
    h.setCurrentPunch(4, 0);
    h.changeState(&h.m_statePunchComboMitraille);
    StatePunchComboMitraille& s = h.m_statePunchComboMitraille;
    // Presses are waiting on purpose: even so the state must neither leave nor move on while the
    // animation runs.
    h.m_comboQueuedPresses = 3;
    h.m_punchHitResult = 2;
    EXPECT_FALSE(s.checkStateChange(0.01f)) << "the animation has not ended";
    EXPECT_EQ(h.getCurrentState(), &s);
}

TEST_F(HeroHitTest, TurningAboutInTheAirAfterTheExitMarkerEndsTheCombo) {
    Hero& h = hero(Vec2d(0.f, 5.f));
    h.m_currentGravityDir = Vec2d(0.f, -1.f);
    h.setCurrentPunch(4, 1);
    h.changeState(&h.m_statePunchComboMitraille);
    StatePunchComboMitraille& s = h.m_statePunchComboMitraille;
    h.m_comboQueuedPresses = 2;
    // The hero faces right, so left is turning about. On its own this is not enough; the exit
    // marker's flag has to be set too.
    h.m_moveDir = Hero::MoveDir_Left;
    EXPECT_FALSE(s.checkStateChange(0.01f));
    s.m_canExit = true;
    // The two queued presses do not keep the combo alive, and with no ground below the follow-up
    // is the fall.
    EXPECT_TRUE(s.checkStateChange(0.01f));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateFalling);
}

} // namespace
