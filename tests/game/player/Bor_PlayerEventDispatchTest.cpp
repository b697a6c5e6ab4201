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
typedef Bor_PlayerControllerComponent Hero;

// A hero whose later operations log their calls.
class DispatchHero : public Hero {
public:
    void receivePunch(PunchStim*) override { calls.push_back("punch"); }
    void disablePlayer(int d) override { calls.push_back("disable " + std::to_string(d)); }
    void processCrush(EventCrushed*) override { calls.push_back("crush"); }
    void processReset() override { calls.push_back("reset"); }
    void setMoveToPoint(const Vec2d&, f32 tolerance) override {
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
    void onEvent(Event* e) override { seen.push_back(e->GetObjectClassCRC()); }
    std::vector<u32> seen;
};

class LoggingDisplay : public Bor_PowerUpDisplay {
public:
    IRTTIObject* CreateNewObject() const override { return new LoggingDisplay(); }
    void onEvent(Event* e) override { seen.push_back(e->GetObjectClassCRC()); }
    std::vector<u32> seen;
};

class HeroDispatchTest : public gamemanagertest::GameManagerFixture {
protected:
    void SetUp() override {
        GameManagerFixture::SetUp();
        m_game = &make();
        m_actor = std::make_unique<Actor>();
        m_hero = new DispatchHero();
        m_hero->setTemplate(&m_tpl);
        m_actor->addComponent(m_hero);
        m_fx = new FXControllerComponent();
        m_actor->addComponent(m_fx);
        DispatchHero& h = *m_hero;
        PlayerControllerState* const states[] = {&h.m_stateIdle,          &h.m_stateJump,      &h.m_stateFalling,
                                                 &h.m_stateHelicopter,    &h.m_stateCaught,    &h.m_stateLock,
                                                 &h.m_stateSnapDance,     &h.m_statePlayAnim,  &h.m_stateDeadSoul,
                                                 &h.m_stateHanging,       &h.m_stateJumpToPos, &h.m_stateCaughtInPipe,
                                                 &h.m_stateBounceToLayer, &m_logState};
        for (PlayerControllerState* s : states)
            s->init(m_hero, nullptr, nullptr, nullptr);
        m_hero->m_displays.push_back(&m_display);
        m_hero->changeState(&m_logState);
        m_hero->m_currentGravityDir = Vec2d(0.f, -1.f);
        registerEngineEventClasses(m_events);
        registerAnimEventClasses(m_events);
        registerGameplayEventClasses(m_events);
        registerEvents(m_events);
    }
    void TearDown() override {
        m_hero->m_displays.clear();
        m_actor.reset();
        GameManagerFixture::TearDown();
    }
    // One frame's pending step and its end.
    void pendingFrame() {
        m_hero->processPendingEvents();
        m_hero->resetPendingEvents();
    }

    gamemanagertest::RecordingGameManager* m_game = nullptr;
    Bor_PlayerControllerComponent_Template m_tpl;
    std::unique_ptr<Actor> m_actor;
    DispatchHero* m_hero = nullptr;
    FXControllerComponent* m_fx = nullptr;
    LoggingState m_logState;
    LoggingDisplay m_display;
    ObjectFactory m_events;
};

TEST_F(HeroDispatchTest, TheTableRowsInTheirTestOrder) {
    const u32 rows[] = {
        BounceStim::GetClassCRCStatic(),
        PunchStim::GetClassCRCStatic(),
        EventQueryIsDead::GetClassCRCStatic(),
        EventStickOnPolylineUpdate::GetClassCRCStatic(),
        EventBlockedByPolyline::GetClassCRCStatic(),
        AnimGameplayEvent::GetClassCRCStatic(),
        EventPhysicsUpdated::GetClassCRCStatic(),
        Bor_EventQueryIsAccrobatic::GetClassCRCStatic(),
        EventInteractionQuery::GetClassCRCStatic(),
        EventCrushed::GetClassCRCStatic(),
        EventDetach::GetClassCRCStatic(),
        Bor_EventPowerUp::GetClassCRCStatic(),
        EventQuerySnapData::GetClassCRCStatic(),
        Bor_EventPlayLockAnim::GetClassCRCStatic(),
        Bor_EventSwingLatch::GetClassCRCStatic(),
        Bor_EventHangOnCharacter::GetClassCRCStatic(),
        Bor_EventQueryHangInfo::GetClassCRCStatic(),
        Bor_EventMagnetTrigger::GetClassCRCStatic(),
        EventPlayerActivationChanged::GetClassCRCStatic(),
        EventPlayerHpChanged::GetClassCRCStatic(),
        EventRevertToLastCheckpoint::GetClassCRCStatic(),
        Bor_EventChangePage::GetClassCRCStatic(),
        EventPlayerModeChanged::GetClassCRCStatic(),
        EventPlayerModeSet::GetClassCRCStatic(),
        Bor_EventQueryCanBeAttacked::GetClassCRCStatic(),
        Bor_EventHangCoopJump::GetClassCRCStatic(),
        Bor_EventQueryStanceInfo::GetClassCRCStatic(),
        Bor_EventQueryMurkelificationPosition::GetClassCRCStatic(),
        Bor_EventQueryCanMurkelify::GetClassCRCStatic(),
        EventQueryBlocksHits::GetClassCRCStatic(),
        EventQueryCanStickOrCollide::GetClassCRCStatic(),
        Bor_EventTriggerVictory::GetClassCRCStatic(),
        Bor_EventMoveToPoint::GetClassCRCStatic(),
        Bor_EventResetMoveToPoint::GetClassCRCStatic(),
        Bor_EventQueryReachedMoveToPoint::GetClassCRCStatic(),
        EventReset::GetClassCRCStatic(),
        EventStopPlayer::GetClassCRCStatic(),
        EventQueryIsDisabled::GetClassCRCStatic(),
        EventQueryIsCaught::GetClassCRCStatic(),
        EventSequenceActorPrepare::GetClassCRCStatic(),
        EventSequenceActorActivate::GetClassCRCStatic(),
        EventSequenceActorReady::GetClassCRCStatic(),
        EventScaleChanged::GetClassCRCStatic(),
        Bor_EventBounceToLayer::GetClassCRCStatic(),
        Bor_EventJumpToPos::GetClassCRCStatic(),
        Bor_EventQueryAIData::GetClassCRCStatic(),
        Bor_EventInstantKill::GetClassCRCStatic(),
        Bor_EventHandsCaught::GetClassCRCStatic(),
        Bor_EventHandsRelease::GetClassCRCStatic(),
        Bor_EventCaughtInPipe::GetClassCRCStatic(),
        Bor_EventTriggerEnterDoor::GetClassCRCStatic(),
        Bor_EventTriggerStargate::GetClassCRCStatic(),
        Bor_EventTriggerChangePage::GetClassCRCStatic(),
        Bor_EventScaleDoorTrigger::GetClassCRCStatic(),
        Bor_EventScaleTunnelTrigger::GetClassCRCStatic(),
        Bor_EventQueryIsInPedestal::GetClassCRCStatic(),
        EventQueryIsSprinting::GetClassCRCStatic(),
        Bor_EventStargateUse::GetClassCRCStatic(),
        Bor_EventAddSoftCollForce::GetClassCRCStatic(),
        Bor_EventCheckPedestalSupport::GetClassCRCStatic(),
        Bor_EventQueryPedestalInfo::GetClassCRCStatic(),
        Bor_EventReleasePedestal::GetClassCRCStatic(),
        Bor_EventQueryPaintTrail::GetClassCRCStatic(),
        Bor_EventScaleFunnelTrigger::GetClassCRCStatic(),
        Bor_EventAINetworkWaypoint::GetClassCRCStatic(),
        Bor_EventSnapDance::GetClassCRCStatic(),
        Bor_EventReturnTeeth::GetClassCRCStatic(),
        Bor_EventPlayAnimState::GetClassCRCStatic(),
        Bor_MoveOnPolylineFromNautilus::GetClassCRCStatic(),
        Bor_EventTriggerStartTimeAttack::GetClassCRCStatic(),
    };
    ASSERT_EQ(sizeof(rows) / sizeof(rows[0]), 70u);
    u32 made = 0;
    for (u32 i = 0; i < 70; ++i) {
        std::unique_ptr<Event> e(m_events.CreateObject<Event>(rows[i]));
        if (!e)
            continue; // a class the game's event factory does not make
        ++made;
        EXPECT_EQ(Hero::findEventRow(e.get()), i + 1) << "row " << i + 1;
    }
    EXPECT_EQ(made, 70u);
    // A subclass takes its base's row; registered classes without a row
    // take none.
    RehitStim rehit;
    EXPECT_EQ(Hero::findEventRow(&rehit), 2u);
    AnimPolylineEvent polyline;
    EXPECT_EQ(Hero::findEventRow(&polyline), 0u);
    Bor_EventQueryHitType hitType;
    EXPECT_EQ(Hero::findEventRow(&hitType), 0u);
}

TEST_F(HeroDispatchTest, QueriesAnsweredByTheTable) {
    Hero& h = *m_hero;
    // 3: dead in the dead-soul state (no player record).
    EventQueryIsDead dead;
    h.onEvent(&dead);
    EXPECT_EQ(dead.getIsDead(), 0);
    // 8: no acrobatic stage leaves the preset untouched.
    Bor_EventQueryIsAccrobatic acro;
    acro.m_acrobatic = 7;
    h.onEvent(&acro);
    EXPECT_EQ(acro.m_acrobatic, 7);
    h.m_acrobaticStageCount = 2;
    h.onEvent(&acro);
    EXPECT_EQ(acro.m_acrobatic, 1);
    // 25: immune cannot be attacked.
    Bor_EventQueryCanBeAttacked attack;
    h.onEvent(&attack);
    EXPECT_EQ(attack.m_canBeAttacked, 1);
    h.m_immunityTimer = 0.5f;
    h.onEvent(&attack);
    EXPECT_EQ(attack.m_canBeAttacked, 0);
    // 27.
    h.m_stance = Hero::Stance_Climb;
    h.m_hangMode = 3;
    Bor_EventQueryStanceInfo stance;
    h.onEvent(&stance);
    EXPECT_EQ(stance.m_stance, 2);
    EXPECT_EQ(stance.m_secondStance, 3);
    // 28: the position moved by the turned up vector times the offset.
    m_actor->setPos(Vec3d(1.f, 2.f, 3.f));
    m_actor->setAngle(1.5707964f);
    Bor_EventQueryMurkelificationPosition murkel;
    h.onEvent(&murkel);
    EXPECT_NEAR(murkel.m_position.x, 1.f - 0.75f, 1e-5f);
    EXPECT_NEAR(murkel.m_position.y, 2.f, 1e-5f);
    // 29, 30: false whatever the preset.
    Bor_EventQueryCanMurkelify murkelify;
    murkelify.m_canMurkelify = 1;
    h.onEvent(&murkelify);
    EXPECT_EQ(murkelify.m_canMurkelify, 0);
    EventQueryBlocksHits blocks;
    blocks.setBlocks(1);
    h.onEvent(&blocks);
    EXPECT_EQ(blocks.getBlocks(), 0);
    // 31: an asker that does not resolve gets both answers false.
    EventQueryCanStickOrCollide stick;
    h.onEvent(&stick);
    EXPECT_EQ(stick.getMayStick(), 0);
    EXPECT_EQ(stick.getMayCollide(), 0);
    // 35, 38, 39.
    h.m_moveToPointReached = 1;
    Bor_EventQueryReachedMoveToPoint reached;
    h.onEvent(&reached);
    EXPECT_EQ(reached.m_reached, 1);
    h.m_playerDisabled = 1;
    EventQueryIsDisabled disabled;
    h.onEvent(&disabled);
    EXPECT_EQ(disabled.m_disabled, 1);
    EventQueryIsCaught caught;
    h.onEvent(&caught);
    EXPECT_EQ(caught.m_caught, 0);
    // 56, 57.
    h.m_moveFlags = Hero::MoveFlag_Supporting;
    Bor_EventQueryIsInPedestal pedestal;
    EventQueryIsSprinting sprinting;
    h.onEvent(&pedestal);
    h.onEvent(&sprinting);
    EXPECT_EQ(pedestal.m_onPedestal, 1);
    EXPECT_EQ(sprinting.getSprinting(), 0);
    // 63: only idle, jump and whirlwing paint.
    Bor_EventQueryPaintTrail paint;
    h.onEvent(&paint);
    EXPECT_EQ(paint.m_value, 0);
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
    EXPECT_EQ(m_hero->calls, (std::vector<std::string>{"move to point 5", "reset", "disable 1", "crush"}));
    // 14: only with its play flag; the lock state takes the data.
    Bor_EventPlayLockAnim lock;
    lock.m_value = 9;
    h.onEvent(&lock);
    EXPECT_EQ(h.getCurrentState(), &m_logState);
    lock.m_enable = 1;
    h.onEvent(&lock);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateLock);
    EXPECT_EQ(h.m_stateLock.getData(), 9);
    // 47, 48, 50.
    Bor_EventInstantKill kill;
    h.onEvent(&kill);
    EXPECT_EQ(h.m_instantKillRequest, 1u);
    Bor_EventCaughtInPipe pipe;
    h.onEvent(&pipe);
    EXPECT_EQ(h.m_pendingCaughtInPipe, 0u);
    pipe.m_caught = 1;
    h.onEvent(&pipe);
    EXPECT_EQ(h.m_pendingCaughtInPipe, 1u);
    EXPECT_EQ(pipe.m_alreadyInPipe, 1);
    // 66 only with its flag.
    Bor_EventSnapDance dance;
    dance.m_dance = 0;
    h.onEvent(&dance);
    EXPECT_EQ(h.m_pendingSnapDanceSet, 0u);
}

TEST_F(HeroDispatchTest, ARehitReachesTheStateWithoutBecomingAPendingPunch) {
    RehitStim rehit;
    m_hero->onEvent(&rehit);
    EXPECT_EQ(m_hero->m_pendingPunchSet, 0u);
    PunchStim punch;
    punch.setLevel(2);
    m_hero->onEvent(&punch);
    EXPECT_EQ(m_hero->m_pendingPunchSet, 1u);
    EXPECT_EQ(m_hero->m_pendingPunch.getLevel(), 2u);
    // Both reached the state and the display, matched or not.
    Bor_EventQueryHitType unmatched;
    m_hero->onEvent(&unmatched);
    const std::vector<u32> expected = {RehitStim::GetClassCRCStatic(), PunchStim::GetClassCRCStatic(),
                                       Bor_EventQueryHitType::GetClassCRCStatic()};
    EXPECT_EQ(m_logState.seen, expected);
    EXPECT_EQ(m_display.seen, expected);
}

TEST_F(HeroDispatchTest, EventsTheBaseConsumesReachNoState) {
    EventTeleport teleport;
    EXPECT_TRUE(m_hero->internalOnEvent(&teleport));
    Bor_DoorTeleport door;
    EXPECT_TRUE(m_hero->internalOnEvent(&door));
    EXPECT_TRUE(m_logState.seen.empty());
    EXPECT_TRUE(m_display.seen.empty());
    EventQueryIsDead dead;
    EXPECT_FALSE(m_hero->internalOnEvent(&dead));
    EXPECT_EQ(m_logState.seen.size(), 1u);
}

// --- pending events ----------------------------------------------------------

TEST_F(HeroDispatchTest, PairsInOneFrame) {
    struct Case {
        const char* name;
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
        m_hero->changeState(&m_logState);
        PunchStim punch;
        m_hero->onEvent(&punch);
        c.second(*m_hero);
        pendingFrame();
        EXPECT_EQ(m_hero->calls, std::vector<std::string>{"punch"}) << c.name;
        EXPECT_EQ(m_hero->getCurrentState(), &m_logState) << c.name;
        const bool kept = m_hero->m_pendingChangePageSet || m_hero->m_pendingStargateSet ||
                          m_hero->m_pendingJumpToPosSet || m_hero->m_pendingPlayAnimStateSet ||
                          m_hero->m_pendingHandsCaught || m_hero->m_pendingCaughtInPipe;
        EXPECT_EQ(kept, c.secondKept) << c.name;
        pendingFrame();
        m_hero->m_pendingHandsCaught = 0;
        m_hero->m_pendingCaughtInPipe = 0;
    }
}

TEST_F(HeroDispatchTest, APunchWithHandsCaughtIsCaughtTheNextFrame) {
    PunchStim punch;
    m_hero->onEvent(&punch);
    Bor_EventHandsCaught hands;
    m_hero->onEvent(&hands);
    pendingFrame();
    EXPECT_EQ(m_hero->calls, std::vector<std::string>{"punch"});
    pendingFrame();
    EXPECT_EQ(m_hero->getCurrentState(), &m_hero->m_stateCaught);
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
    EXPECT_LT(m_game->isPlayingSeq(&m_game->m_seqChangePage), 0);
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
    tunnel.m_ratio = 0.5f;
    m_hero->onEvent(&tunnel);
    pendingFrame();
    EXPECT_FLOAT_EQ(m_actor->getScale().x, 0.75f);
    EXPECT_FLOAT_EQ(m_actor->getScale().y, 0.75f);
}

TEST_F(HeroDispatchTest, ReturnTeethByMode) {
    struct Case {
        i32 mode;
        const StringID* anim; // null: the idle state
    };
    const Case cases[] = {
        {1, &Hero::returnTeethAnimA()}, {2, &Hero::returnTeethAnimB()}, {4, &Hero::returnTeethAnimB()}, {3, nullptr}};
    for (const Case& c : cases) {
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
    play.m_anim = StringID("Dance");
    m_hero->onEvent(&play);
    pendingFrame();
    EXPECT_EQ(m_hero->m_statePlayAnim.getAnim(), StringID("Dance"));
    Bor_EventSnapDance dance;
    m_hero->onEvent(&dance);
    pendingFrame();
    EXPECT_EQ(m_hero->getCurrentState(), &m_hero->m_stateSnapDance);
}

TEST_F(HeroDispatchTest, TheDeadHeroOnlyTakesAPendingPunch) {
    PunchStim punch;
    m_hero->onEvent(&punch);
    Bor_EventSnapDance dance;
    m_hero->onEvent(&dance);
    m_hero->processDeadPendingEvents();
    EXPECT_EQ(m_hero->calls, std::vector<std::string>{"punch"});
    EXPECT_EQ(m_hero->getCurrentState(), &m_logState);
    m_hero->processDeadPendingEvents();
    EXPECT_EQ(m_hero->calls.size(), 1u);
    // The dead soul takes a punch itself: nothing waits.
    m_hero->changeState(&m_hero->m_stateDeadSoul);
    m_hero->onEvent(&punch);
    EXPECT_EQ(m_hero->m_pendingPunchSet, 0u);
}

} // namespace
