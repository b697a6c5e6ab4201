// The hero's passive states on the real mover: the level-exit animation that
// tells the game manager when it ends, the animation an event asks for, the
// catch, the travel in a pipe and the lock while a partner drives the hero.
#include <gtest/gtest.h>

#include "engine/animation/AnimMarkerEvent.h"
#include "game/events/Bor_LevelFlowEvents.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/manager/Bor_GameManagerSequence.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

constexpr f32 PassiveDt = 1.f / 60.f;

// Counts the finished-sequence events the game manager hands its sequences.
class FinishedCounter final : public Bor_GameManagerSequenceBase {
public:
    void onEvent(Event* event) override {
        if (DynamicCast<Bor_EventSequenceFinished>(event))
            ++finished;
    }
    bool isPlayerInSequence(ObjectRef) const override { return false; }
    int finished = 0;
};

// A hero whose hang release is counted.
class PassiveHero final : public Hero {
public:
    void clearHanging() override {
        ++hangCleared;
        Hero::clearHanging();
    }
    int hangCleared = 0;
};

class HeroPassiveStatesTest : public HeroGroundFixture {
protected:
    PassiveHero& standing() {
        m_ground = line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
        return heroOf<PassiveHero>(Vec2d(0.f, 0.5f), m_ground, 0);
    }
    void marker(u32 name) {
        AnimGameplayEvent e;
        e.m_name = StringID(name);
        m_moverActor->onEvent(&e);
    }
    void lockEvent(int play) {
        Bor_EventPlayLockAnim lock;
        lock.m_enable = play;
        m_moverActor->onEvent(&lock);
    }
    PolyLine* m_ground = nullptr;
};

TEST_F(HeroPassiveStatesTest, TheExitTellsTheGameManagerEveryFramePastItsEndMarker) {
    PassiveHero& h = standing();
    FinishedCounter counter;
    ASSERT_GE(gameManager().setSequence(&counter), 0);
    Bor_EventTriggerVictory victory;
    h.onEvent(&victory);
    ASSERT_EQ(h.getCurrentState(), &h.m_stateExitLevel);
    EXPECT_EQ(h.m_stateExitLevel.getAnimAction(), StringID("ExitLevel"));
    EXPECT_EQ(h.m_stateExitLevel.getAnimAction().getId(), 0x62A79B79u);
    // Before the marker: nothing, whatever the player does.
    for (int i = 0; i < 5; ++i) {
        h.m_inputJumpPressed = 1;
        h.m_inputAttackPressed = 1;
        frame(1.f, 0.f);
    }
    EXPECT_EQ(counter.finished, 0);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateExitLevel) << "no input leaves it";
    // Another marker does not end it.
    marker(0xBA493671u);
    frame();
    EXPECT_EQ(counter.finished, 0);
    // Past the end marker, one event a frame, still with the stick and jump.
    marker(StateExitLevel::MarkerExitLevelEnd);
    for (int i = 1; i <= 4; ++i) {
        frame(-1.f, 1.f);
        EXPECT_EQ(counter.finished, i);
    }
    EXPECT_EQ(h.getCurrentState(), &h.m_stateExitLevel);
    // Won again, the marker is forgotten.
    h.changeState(&h.m_stateIdle);
    h.changeState(&h.m_stateExitLevel);
    EXPECT_FALSE(h.m_stateExitLevel.m_sequenceFinished);
    frame();
    EXPECT_EQ(counter.finished, 4);
    gameManager().stopAllSequences();
}

TEST_F(HeroPassiveStatesTest, ThePlayedAnimationLastsUntilTheScriptAndIsForgottenOnExit) {
    PassiveHero& h = standing();
    struct Row {
        const char* name;
        StringID anim;
    };
    const Row rows[] = {{"a named animation", StringID("Dance")}, {"no animation", StringID()}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Bor_EventPlayAnimState play;
        play.m_anim = row.anim;
        m_moverActor->onEvent(&play);
        h.processPendingEvents();
        ASSERT_EQ(h.getCurrentState(), &h.m_statePlayAnim);
        EXPECT_EQ(h.m_statePlayAnim.getAnimAction(), row.anim);
        frames(30, 1.f, 0.f);
        EXPECT_EQ(h.getCurrentState(), &h.m_statePlayAnim) << "it never leaves by itself";
        h.changeState(&h.m_stateIdle);
        EXPECT_FALSE(h.m_statePlayAnim.m_animId.isValid());
    }
    // The catch only plays its animation.
    h.changeState(&h.m_stateCaught);
    EXPECT_EQ(h.m_stateCaught.getAnimAction().getId(), 0x76D5B606u);
    EXPECT_EQ(h.m_stateCaught.getAnimAction(), StringID("Caught"));
    frames(30, 1.f, 0.f);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateCaught);
}

TEST_F(HeroPassiveStatesTest, ThePipeHoldsTheHeroUntilItsReleaseThenHeFallsOrGlides) {
    struct Row {
        const char* name;
        bool powerUp, holding;
        bool glides;
    };
    const Row rows[] = {
        {"no input, no power-up: falls", false, false, false},
        {"holding without the power-up: falls", false, true, false},
        {"the power-up without holding: falls", true, false, false},
        {"holding with the power-up: glides", true, true, true},
    };
    gameManager().getPowerUpManager().init(nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        gameManager().getPowerUpManager().setEnabled(Bor_PowerUpManager::Glide, row.powerUp ? 1 : 0);
        PolyLine* ground = line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
        Hero& h = heroOf<Hero>(Vec2d(0.f, 5.f));
        (void)ground;
        Actor* pipe = new Actor();
        m_owners.push_back(pipe);
        Bor_EventCaughtInPipe in;
        in.m_caught = 1;
        in.setSender(pipe->getRef());
        m_moverActor->onEvent(&in);
        EXPECT_EQ(in.m_alreadyInPipe, 1);
        h.processPendingEvents();
        ASSERT_EQ(h.getCurrentState(), &h.m_stateCaughtInPipe);
        EXPECT_EQ(h.m_stateCaughtInPipe.getAnimAction().getId(), 0xE541446Cu);
        EXPECT_TRUE(m_mover->isDisabled());
        EXPECT_EQ(h.m_pipeActor, pipe->getRef());
        // The pipe moves the hero: the mover does nothing meanwhile.
        const Vec2d held = m_moverActor->get2DPos();
        for (int i = 0; i < 10; ++i) {
            h.m_inputWhirlwingHeld = row.holding ? 1u : 0u;
            EXPECT_FALSE(h.m_stateCaughtInPipe.checkStateChange(PassiveDt));
            m_mover->Update(PassiveDt);
        }
        EXPECT_EQ(m_moverActor->get2DPos(), held);
        // Taken in again: no release.
        m_moverActor->onEvent(&in);
        EXPECT_EQ(in.m_alreadyInPipe, 0) << "already in the pipe";
        EXPECT_FALSE(h.m_stateCaughtInPipe.checkStateChange(PassiveDt));
        // Released.
        Bor_EventCaughtInPipe out;
        out.setSender(pipe->getRef());
        m_moverActor->onEvent(&out);
        EXPECT_TRUE(h.m_stateCaughtInPipe.m_released);
        h.m_inputWhirlwingHeld = row.holding ? 1u : 0u;
        EXPECT_EQ(h.isPowerUpEnabled(Hero::whirlwingPowerUp()), row.powerUp);
        EXPECT_EQ(h.isHoldingHelicopterAction(), row.holding);
        EXPECT_TRUE(h.m_stateCaughtInPipe.checkStateChange(PassiveDt));
        EXPECT_EQ(h.getCurrentState(),
                  row.glides ? static_cast<PlayerControllerState*>(&h.m_stateHelicopter) : &h.m_stateFalling);
        EXPECT_FALSE(h.m_stateCaughtInPipe.m_released);
        EXPECT_FALSE(h.m_pipeActor.isValid());
        EXPECT_FALSE(m_mover->isDisabled());
        clearAll();
    }
}

TEST_F(HeroPassiveStatesTest, TheLockEndsByItsPartnerAndKeepsALockHeldBefore) {
    PassiveHero& h = standing();
    // setData faces the hero both ways.
    h.m_stateLock.setData(0);
    EXPECT_FALSE(h.isLookingRight());
    EXPECT_EQ(h.m_desiredLookDir, u32(Hero::MoveDir_Left));
    h.m_stateLock.setData(1);
    EXPECT_TRUE(h.isLookingRight());
    EXPECT_EQ(h.m_desiredLookDir, u32(Hero::MoveDir_Right));
    // The partner's play event enters the lock, which takes the actor lock.
    lockEvent(1);
    ASSERT_EQ(h.getCurrentState(), &h.m_stateLock);
    EXPECT_TRUE(h.m_stateLock.m_lockedHere);
    EXPECT_EQ(h.m_actorLocked, 1u);
    frames(5);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateLock);
    // A release then a play before the check: the release is cancelled.
    lockEvent(0);
    EXPECT_TRUE(h.m_stateLock.m_released);
    lockEvent(1);
    EXPECT_FALSE(h.m_stateLock.m_released);
    EXPECT_FALSE(h.m_stateLock.checkStateChange(PassiveDt));
    // Released: idle, the lock given back, the hang cleared, the edge found.
    const int cleared = h.hangCleared;
    lockEvent(0);
    EXPECT_TRUE(h.m_stateLock.checkStateChange(PassiveDt));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle);
    EXPECT_EQ(h.m_actorLocked, 0u);
    EXPECT_FALSE(m_mover->isDisabled());
    EXPECT_EQ(h.hangCleared, cleared + 1);
    EXPECT_NE(m_mover->getStickedEdge(), nullptr);
    // A lock already held stays held when the lock state ends.
    h.actorLock();
    h.changeState(&h.m_stateLock);
    EXPECT_FALSE(h.m_stateLock.m_lockedHere);
    lockEvent(0);
    EXPECT_TRUE(h.m_stateLock.checkStateChange(PassiveDt));
    EXPECT_EQ(h.m_actorLocked, 1u);
    EXPECT_TRUE(m_mover->isDisabled());
    h.clearActorLock();
}

} // namespace
