// The hero's event table: each row's class in its test order, the answers
// of the queries it answers itself, subclasses taking their base's row,
// what reaches the state and the displays; and the pending records, one
// carried out per frame in priority order.
#include "game/player/Bor_PlayerControllerComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/object/ObjectFactory.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/boot/EngineEventClasses.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/SequenceEvents.h"
#include "game/events/Bor_GameManagerEvents.h"
#include "game/events/Bor_GameplayEvents.h"
#include "game/events/Bor_MurkelEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/events/GameplayEventClasses.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "tests/game/manager/GameManagerTestSupport.h"

namespace {

using namespace ZOK;
// Short name for the component's static helpers and enums, such as findEventRow and MoveDir_Left.
// The object behind it in these tests is a DispatchHero, so a call through a Hero reference still
// lands in the logging overrides where there is one.
typedef Bor_PlayerControllerComponent Hero;

// A hero whose later operations log their calls.
class DispatchHero : public Hero {
public:
    // None of these overrides calls the base version. A logged entry therefore proves that the
    // operation was reached and with which argument, while its usual effect on the hero does not
    // happen; disablePlayer, for one, leaves m_playerDisabled as it was.
    void receivePunch(PunchStim*) override { calls.push_back("punch"); }
    void disablePlayer(int d) override { calls.push_back("disable " + std::to_string(d)); }
    void processCrush(EventCrushed*) override { calls.push_back("crush"); }
    void processReset() override { calls.push_back("reset"); }
    void setMoveToPoint(const Vec2d&, f32 tolerance) override {
        // The tolerance is logged in tenths, cut to a whole number, to keep float formatting out
        // of the expected strings: 0.5 gives "move to point 5".
        calls.push_back("move to point " + std::to_string(int(tolerance * 10.f)));
    }
    std::vector<std::string> calls;
};

// A state that keeps the events it is given.
class LoggingState : public Bor_State {
    BOR_DECLARE_STATE(LoggingState, Bor_State)
    BOR_DECLARE_STATE_CREATE(LoggingState)
public:
    StringID getAnimAction() const override { return StringID("Log"); }
    // Keeps the class id and not the pointer, because the tests pass events that live on their own
    // stack. The id is that of the event's real class, so a RehitStim is not logged as a
    // PunchStim.
    void onEvent(Event* e) override { seen.push_back(e->GetObjectClassCRC()); }
    std::vector<u32> seen;
};

// Counterpart of LoggingState for the hero's display list. It uses the same form of log, so one
// expected vector can be compared with both.
class LoggingDisplay : public Bor_PowerUpDisplay {
public:
    IRTTIObject* CreateNewObject() const override { return new LoggingDisplay(); }
    void onEvent(Event* e) override { seen.push_back(e->GetObjectClassCRC()); }
    std::vector<u32> seen;
};

// Builds one actor carrying the logging hero, with the logging state current and the logging
// display attached. A test sends events through onEvent, runs pendingFrame where an action is put
// off, and then looks at the hero's call log, his current state, his pending records or the two
// event logs.
class HeroDispatchTest : public gamemanagertest::GameManagerFixture {
protected:
    void SetUp() override {
        GameManagerFixture::SetUp();
        m_game = &make();
        m_actor = std::make_unique<Actor>();
        // Handed to the actor as a raw pointer. The fixture has no delete for it and afterwards
        // destroys only the actor.
        m_hero = new DispatchHero();
        m_hero->setTemplate(&m_tpl);
        m_actor->addComponent(m_hero);
        m_fx = new FXControllerComponent();
        m_actor->addComponent(m_fx);
        DispatchHero& h = *m_hero;
        // The states are given their hero before the first changeState below. A test that enters a
        // state not listed here has to add it first.
        PlayerControllerState* const states[] = {&h.m_stateIdle,          &h.m_stateJump,      &h.m_stateFalling,
                                                 &h.m_stateHelicopter,    &h.m_stateCaught,    &h.m_stateLock,
                                                 &h.m_stateSnapDance,     &h.m_statePlayAnim,  &h.m_stateDeadSoul,
                                                 &h.m_stateHanging,       &h.m_stateJumpToPos, &h.m_stateCaughtInPipe,
                                                 &h.m_stateBounceToLayer, &m_logState};
        for (PlayerControllerState* s : states)
            s->init(m_hero, nullptr, nullptr, nullptr);
        // The list holds the address of a fixture member, not an object of its own; TearDown
        // depends on this.
        m_hero->m_displays.push_back(&m_display);
        // Tests start in the logging state, so a change to any of the hero's own states shows up
        // in getCurrentState.
        m_hero->changeState(&m_logState);
        m_hero->m_currentGravityDir = Vec2d(0.f, -1.f);
        // The table test creates its events by class id from this factory. The four registrations
        // together have to cover all 70 row classes, or its final count fails.
        registerEngineEventClasses(m_events);
        registerAnimEventClasses(m_events);
        registerGameplayEventClasses(m_events);
        registerEvents(m_events);
    }
    void TearDown() override {
        // Empties the list while the hero still exists, so that he goes away holding no pointer to
        // m_display, which belongs to the fixture.
        m_hero->m_displays.clear();
        // Done by hand and not left to the member destructors: m_logState and m_display are
        // declared after m_actor and would be destroyed before it, while the hero still had the
        // logging state as his current one.
        m_actor.reset();
        GameManagerFixture::TearDown();
    }
    // One frame's pending step and its end.
    void pendingFrame() {
        // The first call carries out at most one record; the second ends the frame and is where
        // losing requests are dropped. Tests that leave the second call out look at the processing
        // alone.
        m_hero->processPendingEvents();
        m_hero->resetPendingEvents();
    }

    gamemanagertest::RecordingGameManager* m_game = nullptr;
    // The hero is given this object's address, so it has to outlive him; resetting the actor in
    // TearDown sees to that.
    Bor_PlayerControllerComponent_Template m_tpl;
    std::unique_ptr<Actor> m_actor;
    // Borrowed, like m_fx below: both pointers are good until TearDown resets the actor.
    DispatchHero* m_hero = nullptr;
    FXControllerComponent* m_fx = nullptr;
    LoggingState m_logState;
    LoggingDisplay m_display;
    ObjectFactory m_events;
};

TEST_F(HeroDispatchTest, TheTableRowsInTheirTestOrder) {
    // The list written again here, so that a row moved in the table (name
    // and class together) is caught.
    const struct {
        Bor_PlayerEventRow row;
        u32 classCRC;
    } rows[] = {
        {PlayerEventRow_BounceStim, BounceStim::GetClassCRCStatic()},
        {PlayerEventRow_PunchStim, PunchStim::GetClassCRCStatic()},
        {PlayerEventRow_QueryIsDead, EventQueryIsDead::GetClassCRCStatic()},
        {PlayerEventRow_StickOnPolylineUpdate, EventStickOnPolylineUpdate::GetClassCRCStatic()},
        {PlayerEventRow_BlockedByPolyline, EventBlockedByPolyline::GetClassCRCStatic()},
        {PlayerEventRow_AnimGameplayEvent, AnimGameplayEvent::GetClassCRCStatic()},
        {PlayerEventRow_PhysicsUpdated, EventPhysicsUpdated::GetClassCRCStatic()},
        {PlayerEventRow_QueryIsAccrobatic, Bor_EventQueryIsAccrobatic::GetClassCRCStatic()},
        {PlayerEventRow_InteractionQuery, EventInteractionQuery::GetClassCRCStatic()},
        {PlayerEventRow_Crushed, EventCrushed::GetClassCRCStatic()},
        {PlayerEventRow_Detach, EventDetach::GetClassCRCStatic()},
        {PlayerEventRow_PowerUp, Bor_EventPowerUp::GetClassCRCStatic()},
        {PlayerEventRow_QuerySnapData, EventQuerySnapData::GetClassCRCStatic()},
        {PlayerEventRow_PlayLockAnim, Bor_EventPlayLockAnim::GetClassCRCStatic()},
        {PlayerEventRow_SwingLatch, Bor_EventSwingLatch::GetClassCRCStatic()},
        {PlayerEventRow_HangOnCharacter, Bor_EventHangOnCharacter::GetClassCRCStatic()},
        {PlayerEventRow_QueryHangInfo, Bor_EventQueryHangInfo::GetClassCRCStatic()},
        {PlayerEventRow_MagnetTrigger, Bor_EventMagnetTrigger::GetClassCRCStatic()},
        {PlayerEventRow_PlayerActivationChanged, EventPlayerActivationChanged::GetClassCRCStatic()},
        {PlayerEventRow_PlayerHpChanged, EventPlayerHpChanged::GetClassCRCStatic()},
        {PlayerEventRow_RevertToLastCheckpoint, EventRevertToLastCheckpoint::GetClassCRCStatic()},
        {PlayerEventRow_ChangePage, Bor_EventChangePage::GetClassCRCStatic()},
        {PlayerEventRow_PlayerModeChanged, EventPlayerModeChanged::GetClassCRCStatic()},
        {PlayerEventRow_PlayerModeSet, EventPlayerModeSet::GetClassCRCStatic()},
        {PlayerEventRow_QueryCanBeAttacked, Bor_EventQueryCanBeAttacked::GetClassCRCStatic()},
        {PlayerEventRow_HangCoopJump, Bor_EventHangCoopJump::GetClassCRCStatic()},
        {PlayerEventRow_QueryStanceInfo, Bor_EventQueryStanceInfo::GetClassCRCStatic()},
        {PlayerEventRow_QueryMurkelificationPosition, Bor_EventQueryMurkelificationPosition::GetClassCRCStatic()},
        {PlayerEventRow_QueryCanMurkelify, Bor_EventQueryCanMurkelify::GetClassCRCStatic()},
        {PlayerEventRow_QueryBlocksHits, EventQueryBlocksHits::GetClassCRCStatic()},
        {PlayerEventRow_QueryCanStickOrCollide, EventQueryCanStickOrCollide::GetClassCRCStatic()},
        {PlayerEventRow_TriggerVictory, Bor_EventTriggerVictory::GetClassCRCStatic()},
        {PlayerEventRow_MoveToPoint, Bor_EventMoveToPoint::GetClassCRCStatic()},
        {PlayerEventRow_ResetMoveToPoint, Bor_EventResetMoveToPoint::GetClassCRCStatic()},
        {PlayerEventRow_QueryReachedMoveToPoint, Bor_EventQueryReachedMoveToPoint::GetClassCRCStatic()},
        {PlayerEventRow_Reset, EventReset::GetClassCRCStatic()},
        {PlayerEventRow_StopPlayer, EventStopPlayer::GetClassCRCStatic()},
        {PlayerEventRow_QueryIsDisabled, EventQueryIsDisabled::GetClassCRCStatic()},
        {PlayerEventRow_QueryIsCaught, EventQueryIsCaught::GetClassCRCStatic()},
        {PlayerEventRow_SequenceActorPrepare, EventSequenceActorPrepare::GetClassCRCStatic()},
        {PlayerEventRow_SequenceActorActivate, EventSequenceActorActivate::GetClassCRCStatic()},
        {PlayerEventRow_SequenceActorReady, EventSequenceActorReady::GetClassCRCStatic()},
        {PlayerEventRow_ScaleChanged, EventScaleChanged::GetClassCRCStatic()},
        {PlayerEventRow_BounceToLayer, Bor_EventBounceToLayer::GetClassCRCStatic()},
        {PlayerEventRow_JumpToPos, Bor_EventJumpToPos::GetClassCRCStatic()},
        {PlayerEventRow_QueryAIData, Bor_EventQueryAIData::GetClassCRCStatic()},
        {PlayerEventRow_InstantKill, Bor_EventInstantKill::GetClassCRCStatic()},
        {PlayerEventRow_HandsCaught, Bor_EventHandsCaught::GetClassCRCStatic()},
        {PlayerEventRow_HandsRelease, Bor_EventHandsRelease::GetClassCRCStatic()},
        {PlayerEventRow_CaughtInPipe, Bor_EventCaughtInPipe::GetClassCRCStatic()},
        {PlayerEventRow_TriggerEnterDoor, Bor_EventTriggerEnterDoor::GetClassCRCStatic()},
        {PlayerEventRow_TriggerStargate, Bor_EventTriggerStargate::GetClassCRCStatic()},
        {PlayerEventRow_TriggerChangePage, Bor_EventTriggerChangePage::GetClassCRCStatic()},
        {PlayerEventRow_ScaleDoorTrigger, Bor_EventScaleDoorTrigger::GetClassCRCStatic()},
        {PlayerEventRow_ScaleTunnelTrigger, Bor_EventScaleTunnelTrigger::GetClassCRCStatic()},
        {PlayerEventRow_QueryIsInPedestal, Bor_EventQueryIsInPedestal::GetClassCRCStatic()},
        {PlayerEventRow_QueryIsSprinting, EventQueryIsSprinting::GetClassCRCStatic()},
        {PlayerEventRow_StargateUse, Bor_EventStargateUse::GetClassCRCStatic()},
        {PlayerEventRow_AddSoftCollForce, Bor_EventAddSoftCollForce::GetClassCRCStatic()},
        {PlayerEventRow_CheckPedestalSupport, Bor_EventCheckPedestalSupport::GetClassCRCStatic()},
        {PlayerEventRow_QueryPedestalInfo, Bor_EventQueryPedestalInfo::GetClassCRCStatic()},
        {PlayerEventRow_ReleasePedestal, Bor_EventReleasePedestal::GetClassCRCStatic()},
        {PlayerEventRow_QueryPaintTrail, Bor_EventQueryPaintTrail::GetClassCRCStatic()},
        {PlayerEventRow_ScaleFunnelTrigger, Bor_EventScaleFunnelTrigger::GetClassCRCStatic()},
        {PlayerEventRow_AINetworkWaypoint, Bor_EventAINetworkWaypoint::GetClassCRCStatic()},
        {PlayerEventRow_SnapDance, Bor_EventSnapDance::GetClassCRCStatic()},
        {PlayerEventRow_ReturnTeeth, Bor_EventReturnTeeth::GetClassCRCStatic()},
        {PlayerEventRow_PlayAnimState, Bor_EventPlayAnimState::GetClassCRCStatic()},
        {PlayerEventRow_MoveOnPolylineFromNautilus, Bor_MoveOnPolylineFromNautilus::GetClassCRCStatic()},
        {PlayerEventRow_TriggerStartTimeAttack, Bor_EventTriggerStartTimeAttack::GetClassCRCStatic()},
    };
    // Has to be an ASSERT: the loop below runs to a fixed 70 and would read past the array if the
    // list were shorter.
    ASSERT_EQ(sizeof(rows) / sizeof(rows[0]), 70u);
    // Counts the classes the factory could make. The loop skips the others without failing, so
    // this count is what stops a missing registration from passing unnoticed.
    u32 made = 0;
    for (u32 i = 0; i < 70; ++i) {
        // Row numbers start at 1, not 0: entry 0, BounceStim, has to be row 1 and the last entry,
        // index 69, row 70.
        EXPECT_EQ(u32(rows[i].row), i + 1) << "row " << i + 1;
        std::unique_ptr<Event> e(m_events.CreateObject<Event>(rows[i].classCRC));
        if (!e)
            continue; // a class the game's event factory does not make
        ++made;
        // Looks the row up from a live event and not from the enum, so the table's class for that
        // row is tested as well as its number.
        EXPECT_EQ(Hero::findEventRow(e.get()), rows[i].row) << "row " << i + 1;
    }
    EXPECT_EQ(made, 70u);
    // A subclass takes its base's row; registered classes without a row
    // take none.
    RehitStim rehit;
    // The rehit has no row of its own in the list above, so row 2 can come only from its base
    // class. Adding a row for it would change this answer.
    EXPECT_EQ(Hero::findEventRow(&rehit), PlayerEventRow_PunchStim);
    AnimPolylineEvent polyline;
    EXPECT_EQ(Hero::findEventRow(&polyline), PlayerEventRow_None);
    Bor_EventQueryHitType hitType;
    EXPECT_EQ(Hero::findEventRow(&hitType), PlayerEventRow_None);
}

TEST_F(HeroDispatchTest, QueriesAnsweredByTheTable) {
    Hero& h = *m_hero;
    // Is dead: dead in the dead-soul state (no player record).
    EventQueryIsDead dead;
    h.onEvent(&dead);
    EXPECT_EQ(dead.getIsDead(), 0);
    // Is acrobatic: no acrobatic stage leaves the preset untouched.
    Bor_EventQueryIsAccrobatic acro;
    // A value that is neither 0 nor 1, so an answer that was never written can be told from either
    // real answer.
    acro.m_acrobatic = 7;
    h.onEvent(&acro);
    EXPECT_EQ(acro.m_acrobatic, 7);
    h.m_acrobaticStageCount = 2;
    h.onEvent(&acro);
    // The answer is a flag and not the number of stages: a count of 2 gives 1.
    EXPECT_EQ(acro.m_acrobatic, 1);
    // Can be attacked: immune cannot be attacked.
    Bor_EventQueryCanBeAttacked attack;
    h.onEvent(&attack);
    EXPECT_EQ(attack.m_canBeAttacked, 1);
    // Half a second on the timer is enough to turn the answer from 1 to 0. The same event object
    // is sent again, so the handler has to overwrite the earlier 1.
    h.m_immunityTimer = 0.5f;
    h.onEvent(&attack);
    EXPECT_EQ(attack.m_canBeAttacked, 0);
    // The stance query.
    h.m_stance = Hero::Stance_Climb;
    // The second stance in the answer is the hang mode, passed on as its number; the 3 here comes
    // back unchanged next to the 2 of Stance_Climb.
    h.m_hangMode = 3;
    Bor_EventQueryStanceInfo stance;
    h.onEvent(&stance);
    EXPECT_EQ(stance.m_stance, 2);
    EXPECT_EQ(stance.m_secondStance, 3);
    // The murkelification position: moved by the turned up vector times the offset.
    m_actor->setPos(Vec3d(1.f, 2.f, 3.f));
    // A quarter turn in radians. It takes the up vector (0, 1) to (-1, 0), so an offset of 0.75
    // moves x from 1 to 0.25 and leaves y at 2. The check allows 1e-5 for the rounding of sine and
    // cosine.
    m_actor->setAngle(1.5707964f);
    Bor_EventQueryMurkelificationPosition murkel;
    h.onEvent(&murkel);
    EXPECT_NEAR(murkel.m_position.x, 1.f - 0.75f, 1e-5f);
    EXPECT_NEAR(murkel.m_position.y, 2.f, 1e-5f);
    // Can murkelify, blocks hits: false whatever the preset.
    Bor_EventQueryCanMurkelify murkelify;
    // Preset to the opposite of the expected answer, as with setBlocks below, so that a handler
    // that writes nothing would fail.
    murkelify.m_canMurkelify = 1;
    h.onEvent(&murkelify);
    EXPECT_EQ(murkelify.m_canMurkelify, 0);
    EventQueryBlocksHits blocks;
    blocks.setBlocks(1);
    h.onEvent(&blocks);
    EXPECT_EQ(blocks.getBlocks(), 0);
    // Can stick or collide: an asker that does not resolve gets both answers false.
    EventQueryCanStickOrCollide stick;
    h.onEvent(&stick);
    EXPECT_EQ(stick.getMayStick(), 0);
    EXPECT_EQ(stick.getMayCollide(), 0);
    // Reached the move-to point, is disabled, is caught.
    h.m_moveToPointReached = 1;
    Bor_EventQueryReachedMoveToPoint reached;
    h.onEvent(&reached);
    EXPECT_EQ(reached.m_reached, 1);
    // Set directly because disablePlayer is overridden to log and would not change the field.
    h.m_playerDisabled = 1;
    EventQueryIsDisabled disabled;
    h.onEvent(&disabled);
    EXPECT_EQ(disabled.m_disabled, 1);
    EventQueryIsCaught caught;
    h.onEvent(&caught);
    // The logging state is current, so the answer is no. The same event is asked again at the end
    // of the test, once the caught state has been entered.
    EXPECT_EQ(caught.m_caught, 0);
    // Is on a pedestal, is sprinting.
    h.m_moveFlags = Hero::MoveFlag_Supporting;
    Bor_EventQueryIsInPedestal pedestal;
    EventQueryIsSprinting sprinting;
    h.onEvent(&pedestal);
    h.onEvent(&sprinting);
    EXPECT_EQ(pedestal.m_onPedestal, 1);
    EXPECT_EQ(sprinting.getSprinting(), 0);
    // The paint trail: only idle, jump and whirlwing paint.
    Bor_EventQueryPaintTrail paint;
    h.onEvent(&paint);
    EXPECT_EQ(paint.m_value, 0);
    // Leaves the logging state, which does not paint, for one that does. The answer follows the
    // current state, so the reused event goes from 0 to 1.
    h.changeState(&h.m_stateHelicopter);
    h.onEvent(&paint);
    EXPECT_EQ(paint.m_value, 1);
    h.changeState(&h.m_stateCaught);
    h.onEvent(&caught);
    EXPECT_EQ(caught.m_caught, 1);
}

TEST_F(HeroDispatchTest, ActionsOfTheTable) {
    Hero& h = *m_hero;
    Bor_EventMoveToPoint move;
    h.onEvent(&move);
    EventReset reset;
    h.onEvent(&reset);
    EventStopPlayer stop;
    stop.setStop(1);
    h.onEvent(&stop);
    EventCrushed crushed;
    h.onEvent(&crushed);
    // No pending frame has run, so these four actions happen inside onEvent itself, in the order
    // the events were sent. The 5 is the tolerance of a default move event, 0.5 in tenths; the 1
    // is the value given to setStop.
    EXPECT_EQ(m_hero->calls, (std::vector<std::string>{"move to point 5", "reset", "disable 1", "crush"}));
    // The lock animation: only with its play flag; its stored value names
    // the partner, and the lock state takes the look-right flag.
    Bor_EventPlayLockAnim lock;
    lock.m_value = 9;
    lock.m_lookRight = 0;
    h.onEvent(&lock);
    // Without the play flag the whole event is ignored: the state stays and the partner reference
    // is not filled in, although the event carries a 9.
    EXPECT_EQ(h.getCurrentState(), &m_logState);
    EXPECT_FALSE(h.m_lockPartner.isValid());
    // The same event with nothing but the flag changed, so the differences below can come from the
    // flag alone.
    lock.m_enable = 1;
    h.onEvent(&lock);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateLock);
    EXPECT_EQ(h.m_lockPartner, ObjectRef(9u));
    EXPECT_EQ(h.m_desiredLookDir, u32(Hero::MoveDir_Left)) << "the lock state faces left";
    // Instant kill, caught in a pipe.
    Bor_EventInstantKill kill;
    h.onEvent(&kill);
    // Only the request is recorded here; no frame runs in this test to act on it.
    EXPECT_EQ(h.m_instantKillRequest, 1u);
    Bor_EventCaughtInPipe pipe;
    h.onEvent(&pipe);
    // An event whose caught flag is off must not leave a request behind.
    EXPECT_EQ(h.m_pendingCaughtInPipe, 0u);
    pipe.m_caught = 1;
    h.onEvent(&pipe);
    EXPECT_EQ(h.m_pendingCaughtInPipe, 1u);
    // The event carries an answer back to its sender: the handler writes this field in the object
    // that was sent.
    EXPECT_EQ(pipe.m_alreadyInPipe, 1);
    // The snap dance only with its flag.
    Bor_EventSnapDance dance;
    // Switched off on purpose. A default event has the flag on, as the tests that send one
    // unchanged and end up in the dance show.
    dance.m_dance = 0;
    h.onEvent(&dance);
    EXPECT_EQ(h.m_pendingSnapDanceSet, 0u);
}

TEST_F(HeroDispatchTest, ARehitReachesTheStateWithoutBecomingAPendingPunch) {
    RehitStim rehit;
    m_hero->onEvent(&rehit);
    // findEventRow puts the rehit in the punch row, so the handler has to tell the two apart
    // itself. Without that a rehit would wait as an ordinary punch.
    EXPECT_EQ(m_hero->m_pendingPunchSet, 0u);
    PunchStim punch;
    punch.setLevel(2);
    m_hero->onEvent(&punch);
    EXPECT_EQ(m_hero->m_pendingPunchSet, 1u);
    // The level is read from the hero's own record and not from the event, so the punch's data has
    // to be taken over when it is received, not just the flag.
    EXPECT_EQ(m_hero->m_pendingPunch.getLevel(), 2u);
    // Both reached the state and the display, matched or not.
    Bor_EventQueryHitType unmatched;
    m_hero->onEvent(&unmatched);
    // Three events sent, three ids in sending order. The last has no row in the table and is still
    // passed on, so forwarding does not depend on a match.
    const std::vector<u32> expected = {RehitStim::GetClassCRCStatic(), PunchStim::GetClassCRCStatic(),
                                       Bor_EventQueryHitType::GetClassCRCStatic()};
    EXPECT_EQ(m_logState.seen, expected);
    EXPECT_EQ(m_display.seen, expected);
}

TEST_F(HeroDispatchTest, EventsTheBaseConsumesReachNoState) {
    EventTeleport teleport;
    // True means the event was consumed. Neither log may then hold an entry, which the checks
    // after the second event confirm for both.
    EXPECT_TRUE(m_hero->internalOnEvent(&teleport));
    Bor_DoorTeleport door;
    EXPECT_TRUE(m_hero->internalOnEvent(&door));
    EXPECT_TRUE(m_logState.seen.empty());
    EXPECT_TRUE(m_display.seen.empty());
    EventQueryIsDead dead;
    // False although the table has a row for this query: the result tells whether the event was
    // consumed, not whether it was answered. The state therefore receives it too.
    EXPECT_FALSE(m_hero->internalOnEvent(&dead));
    EXPECT_EQ(m_logState.seen.size(), 1u);
}

// --- pending events ----------------------------------------------------------

TEST_F(HeroDispatchTest, PairsInOneFrame) {
    struct Case {
        const char* name;
        // Raises the second request's flag directly, without an event, so the case is about
        // priority alone. The lambdas capture nothing, which lets them convert to plain function
        // pointers.
        void (*second)(Hero&);
        // After the first frame: the second record still pending?
        bool secondKept;
    };
    const Case cases[] = {
        {"change page", [](Hero& h) { h.m_pendingChangePageSet = 1; }, false},
        {"star gate", [](Hero& h) { h.m_pendingStargateSet = 1; }, false},
        {"jump to position", [](Hero& h) { h.m_pendingJumpToPosSet = 1; }, false},
        {"play animation", [](Hero& h) { h.m_pendingPlayAnimStateSet = 1; }, false},
        {"hands caught", [](Hero& h) { h.m_pendingHandsCaught = 1; }, true},
        {"caught in pipe", [](Hero& h) { h.m_pendingCaughtInPipe = 1; }, true},
    };
    for (const Case& c : cases) {
        m_hero->calls.clear();
        // An earlier case may have moved the hero to another state in its second frame; the state
        // check below needs a fixed starting point.
        m_hero->changeState(&m_logState);
        PunchStim punch;
        m_hero->onEvent(&punch);
        c.second(*m_hero);
        pendingFrame();
        // Exactly one entry, and the state unchanged: the second request was not carried out along
        // with the punch.
        EXPECT_EQ(m_hero->calls, std::vector<std::string>{"punch"}) << c.name;
        EXPECT_EQ(m_hero->getCurrentState(), &m_logState) << c.name;
        // Just one of the six was raised in this case, so the OR tells whether that one survived,
        // without the case having to name its field.
        const bool kept = m_hero->m_pendingChangePageSet || m_hero->m_pendingStargateSet ||
                          m_hero->m_pendingJumpToPosSet || m_hero->m_pendingPlayAnimStateSet ||
                          m_hero->m_pendingHandsCaught || m_hero->m_pendingCaughtInPipe;
        EXPECT_EQ(kept, c.secondKept) << c.name;
        // Gives a request that was kept its turn. The two lines after it clear both flags that
        // outlive a frame, so that none reaches the next case.
        pendingFrame();
        m_hero->m_pendingHandsCaught = 0;
        m_hero->m_pendingCaughtInPipe = 0;
    }
}

TEST_F(HeroDispatchTest, APunchWithHandsCaughtIsCaughtTheNextFrame) {
    PunchStim punch;
    m_hero->onEvent(&punch);
    // Sent as a real event here, where the pair test only raises the flag. Both requests are in
    // place before the first frame, and the punch goes first.
    Bor_EventHandsCaught hands;
    m_hero->onEvent(&hands);
    pendingFrame();
    EXPECT_EQ(m_hero->calls, std::vector<std::string>{"punch"});
    pendingFrame();
    EXPECT_EQ(m_hero->getCurrentState(), &m_hero->m_stateCaught);
    // Being caught also disables the player, in the second frame and after the punch. The log
    // shows both the order and that the punch was not repeated.
    EXPECT_EQ(m_hero->calls, (std::vector<std::string>{"punch", "disable 1"}));
    // Released: enabled again and idle.
    Bor_EventHandsRelease release;
    m_hero->onEvent(&release);
    pendingFrame();
    EXPECT_EQ(m_hero->calls.back(), "disable 0");
    EXPECT_EQ(m_hero->getCurrentState(), &m_hero->m_stateIdle);
}

TEST_F(HeroDispatchTest, ThePageChangeIsHeldDuringTheRestoreDeathOrACinematic) {
    Bor_EventTriggerChangePage page;
    m_hero->onEvent(&page);
    m_game->setSequence(&m_game->m_seqRestoreDeath);
    pendingFrame();
    // A negative result from isPlayingSeq means the sequence is not playing, zero or more that it
    // is; the last check of this test relies on the second half.
    EXPECT_LT(m_game->isPlayingSeq(&m_game->m_seqChangePage), 0);
    // The request is gone and not put off. Nothing starts by itself when the restore ends, which
    // is why the event is sent again for each later part.
    EXPECT_EQ(m_hero->m_pendingChangePageSet, 0u);
    // Without a door's change-page component no effect plays.
    EXPECT_EQ(m_fx->getSlotCount(), 0u);
    // During a cinematic too.
    m_game->stopAllSequences();
    m_cinematics->setPlaying(1);
    m_hero->onEvent(&page);
    pendingFrame();
    EXPECT_LT(m_game->isPlayingSeq(&m_game->m_seqChangePage), 0);
    EXPECT_EQ(m_hero->m_pendingChangePageSet, 0u);
    // Otherwise the sequence starts with the kept fields.
    m_cinematics->setPlaying(0);
    m_hero->onEvent(&page);
    pendingFrame();
    EXPECT_GE(m_game->isPlayingSeq(&m_game->m_seqChangePage), 0);
}

TEST_F(HeroDispatchTest, ScaleDoorAndTunnelWithoutTheShrinkPowerUpAreDropped) {
    m_actor->setWorldInitialScale(Vec2d(1.f, 1.f));
    m_actor->setScale(Vec2d(1.f, 1.f));
    Bor_EventScaleTunnelTrigger tunnel;
    // Half size at full ratio would bring the scale to 0.5, so a scale still at 1 shows that the
    // trigger had no effect at all.
    tunnel.m_scale = 0.5f;
    tunnel.m_ratio = 1.f;
    m_hero->onEvent(&tunnel);
    pendingFrame();
    EXPECT_FLOAT_EQ(m_actor->getScale().y, 1.f);
    EXPECT_EQ(m_hero->m_pendingScaleTunnelSet, 0u);
    Bor_EventScaleDoorTrigger door;
    m_hero->onEvent(&door);
    pendingFrame();
    EXPECT_LT(m_game->isPlayingSeq(&m_game->m_seqScaleDoor), 0);
    // With it the tunnel blends the scale: i + (i * s - i) * blend.
    m_game->getPowerUpManager().init(nullptr);
    m_game->getPowerUpManager().setEnabled(Hero::shrinkPowerUp(), 1);
    // With an initial scale of 1 and the event's 0.5, half a blend gives 1 + (1 * 0.5 - 1) * 0.5 =
    // 0.75 on both axes.
    tunnel.m_ratio = 0.5f;
    m_hero->onEvent(&tunnel);
    pendingFrame();
    EXPECT_FLOAT_EQ(m_actor->getScale().x, 0.75f);
    EXPECT_FLOAT_EQ(m_actor->getScale().y, 0.75f);
}

TEST_F(HeroDispatchTest, ReturnTeethByMode) {
    struct Case {
        i32 mode;
        // The helpers return references, so their addresses can be kept here and compared by value
        // later.
        const StringID* anim; // null: the idle state
    };
    // Modes 2 and 4 share an animation. Mode 3 has none and stands for the fallback, which goes to
    // idle and does not leave the hero where he was.
    const Case cases[] = {
        {1, &Hero::returnTeethAnimA()}, {2, &Hero::returnTeethAnimB()}, {4, &Hero::returnTeethAnimB()}, {3, nullptr}};
    for (const Case& c : cases) {
        // Without this the second and third cases would start in the play-animation state left by
        // the one before, and the state check could pass without a change.
        m_hero->changeState(&m_logState);
        Bor_EventReturnTeeth teeth;
        teeth.m_stage = c.mode;
        m_hero->onEvent(&teeth);
        pendingFrame();
        if (c.anim) {
            EXPECT_EQ(m_hero->getCurrentState(), &m_hero->m_statePlayAnim) << c.mode;
            EXPECT_EQ(m_hero->m_statePlayAnim.getAnim(), *c.anim) << c.mode;
        } else {
            EXPECT_EQ(m_hero->getCurrentState(), &m_hero->m_stateIdle);
        }
    }
    Bor_EventPlayAnimState play;
    // The same state is used with a name chosen by the sender, so the animation has to come from
    // this event and not from the teeth case before it.
    play.m_anim = StringID("Dance");
    m_hero->onEvent(&play);
    pendingFrame();
    EXPECT_EQ(m_hero->m_statePlayAnim.getAnim(), StringID("Dance"));
    Bor_EventSnapDance dance;
    m_hero->onEvent(&dance);
    pendingFrame();
    EXPECT_EQ(m_hero->getCurrentState(), &m_hero->m_stateSnapDance);
}

// The door's release goes to every player: one asked into the dance in the
// same frame (not yet dancing) stays out of it; one dancing stops; one that
// was never asked stays as he was.
TEST_F(HeroDispatchTest, AReleaseCancelsADanceNotYetBegunAndEndsOneBegun) {
    struct Case {
        const char* name;
        bool asked;   // a snap with its flag first
        bool danced;  // the pending frame ran between the two
        bool dancing; // in the dance pose once the release is handled
    };
    const Case cases[] = {
        {"asked and released in one frame", true, false, false},
        {"dancing, then released", true, true, false},
        {"never asked", false, false, false},
    };
    for (const Case& c : cases) {
        m_hero->changeState(&m_logState);
        if (c.asked) {
            Bor_EventSnapDance dance;
            m_hero->onEvent(&dance);
        }
        if (c.danced) {
            pendingFrame();
            ASSERT_EQ(m_hero->getCurrentState(), &m_hero->m_stateSnapDance) << c.name;
        }
        Bor_EventSnapDance release;
        release.m_dance = 0;
        m_hero->onEvent(&release);
        // Checked before any frame has run: the release withdraws a waiting request as soon as it
        // is received.
        EXPECT_EQ(m_hero->m_pendingSnapDanceSet, 0u) << c.name;
        // Gives a wrongly kept request its chance to start the dance. In the first case the hero
        // would then be dancing and the final check would fail.
        m_hero->processPendingEvents();
        // The dance is left through the state's own check, not within onEvent. No state update
        // runs in this test, so the check is called by hand, with no time passed.
        if (m_hero->getCurrentState() == &m_hero->m_stateSnapDance)
            m_hero->m_stateSnapDance.checkStateChange(0.f);
        EXPECT_EQ(m_hero->getCurrentState() == &m_hero->m_stateSnapDance, c.dancing) << c.name;
    }
}

TEST_F(HeroDispatchTest, TheDeadHeroOnlyTakesAPendingPunch) {
    PunchStim punch;
    m_hero->onEvent(&punch);
    Bor_EventSnapDance dance;
    m_hero->onEvent(&dance);
    // The dance is waiting too, yet the log has just the punch and the state does not change: this
    // path passes over the other request.
    m_hero->processDeadPendingEvents();
    EXPECT_EQ(m_hero->calls, std::vector<std::string>{"punch"});
    EXPECT_EQ(m_hero->getCurrentState(), &m_logState);
    // No resetPendingEvents has run in between, so the first call must have used up the punch
    // itself; otherwise the log would grow to two.
    m_hero->processDeadPendingEvents();
    EXPECT_EQ(m_hero->calls.size(), 1u);
    // The dead soul takes a punch itself: nothing waits.
    m_hero->changeState(&m_hero->m_stateDeadSoul);
    m_hero->onEvent(&punch);
    EXPECT_EQ(m_hero->m_pendingPunchSet, 0u);
}

} // namespace
