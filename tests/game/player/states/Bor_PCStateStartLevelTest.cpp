// The two short states the game's events enter on the real mover: the
// level-start appearance, ended by its markers and the player's input, and
// the squash of a character landing on the hero.
#include <gtest/gtest.h>

#include "engine/animation/AnimMarkerEvent.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

// Puts a hero on a flat floor and drives its short states by hand. A test enters a state with
// changeState, sends markers through the mover's actor, sets input fields directly and then calls
// checkStateChange for one frame of 1/60 s. No game loop runs between these steps, so buffers and
// flags hold what the test wrote unless the state itself changes them.
class HeroShortStatesTest : public HeroGroundFixture {
protected:
    Hero& standing() {
        // The floor is built on first use and then reused. A test that calls clearAll must also
        // null m_ground, so that the next call builds a new floor for the new hero.
        if (!m_ground)
            m_ground = line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
        return hero(Vec2d(0.f, 0.5f), m_ground, 0);
    }
    // The animation's marker, as the animated component sends it.
    void marker(const StringID& name) {
        // The event goes to the actor and not to the state, so the tests also depend on the actor
        // passing it down to the state that is current. It lives on the stack and need only last
        // for the call.
        AnimGameplayEvent e;
        e.m_name = name;
        m_moverActor->onEvent(&e);
    }
    PolyLine* m_ground = nullptr;
};

TEST_F(HeroShortStatesTest, TheStartOfALevelEndsByItsMarkersAndTheInputPastTheFirst) {
    struct Row {
        const char* name;
        bool interruptible; // the interruptible marker came
        bool ended;         // the end marker came
        f32 stickX;         // the player's input
        bool idle;          // the state ended
    };
    // Input alone and the interruptible marker alone both leave the state running; only the two
    // together end it. The end marker needs no input.
    const Row rows[] = {
        {"no markers, no input: it lasts", false, false, 0.f, false},
        {"no markers, input: it lasts", false, false, 1.f, false},
        {"interruptible, no input", true, false, 0.f, false},
        {"interruptible, input", true, false, 1.f, true},
        {"the end marker", false, true, 0.f, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Hero& h = standing();
        h.changeState(&h.m_stateStartLevel);
        EXPECT_EQ(h.m_stateStartLevel.getAnimAction(), StringID(Bor_PlayerInputIds::ActionStartLevel));
        if (row.interruptible)
            marker(StringID(Bor_PlayerInputIds::MarkerStartLevelInterruptible));
        if (row.ended)
            marker(StringID(Bor_PlayerInputIds::MarkerStartLevelEnd));
        // The input is set after the markers, just before the check that reads it. With the
        // interruptible marker in and stickX 1 the check returns true, while with stickX 0 it
        // returns false.
        h.m_moveInput = Vec2d(row.stickX, 0.f);
        EXPECT_EQ(h.m_stateStartLevel.checkStateChange(1.f / 60.f), row.idle);
        // The return value and the actual switch must agree, so both are compared with the same
        // column.
        EXPECT_EQ(h.getCurrentState() == &h.m_stateIdle, row.idle);
        // Entered again, the markers are forgotten.
        h.changeState(&h.m_stateStartLevel);
        // This has force in the row where the end marker came, because only there was the flag set
        // before the second entry. The next line gets its force from the two interruptible rows in
        // the same way.
        EXPECT_FALSE(h.m_stateStartLevel.m_animEnded);
        EXPECT_FALSE(h.m_stateStartLevel.m_interruptible);
        // The next row needs a new hero and floor, otherwise it would start from the state this
        // row left behind.
        clearAll();
        m_ground = nullptr;
    }
}

TEST_F(HeroShortStatesTest, TheSquashIgnoresTheStickUntilItsMarker) {
    Hero& h = standing();
    h.changeState(&h.m_stateCrushedByCharacter);
    EXPECT_EQ(h.m_stateCrushedByCharacter.getAnimAction().getId(), 0x010F982Bu);
    // Stick, direction and a buffered jump are all present before the marker, so the false below
    // can only come from the marker not having arrived.
    h.m_moveInput = Vec2d(1.f, 0.f);
    h.m_moveDir = Hero::MoveDir_Right;
    h.m_jumpBufferTimer = 0.2f;
    EXPECT_FALSE(h.m_stateCrushedByCharacter.checkStateChange(1.f / 60.f));
    // The update wipes the stick and the direction but leaves the jump buffer alone. The second
    // check therefore tests the jump by itself.
    h.m_stateCrushedByCharacter.update(1.f / 60.f);
    EXPECT_EQ(h.m_moveInput.x, 0.f) << "the stick has no effect";
    EXPECT_EQ(h.m_moveDir, Hero::MoveDir_None);
    EXPECT_FALSE(h.m_stateCrushedByCharacter.checkStateChange(1.f / 60.f)) << "a held jump neither";
    EXPECT_EQ(h.getCurrentState(), &h.m_stateCrushedByCharacter);
    // A second crush starts the animation again in place.
    h.m_stateCrushedByCharacter.restart();
    // The restart must not pass through another state, and the hero must still be in the squash
    // for the marker below to reach it.
    EXPECT_EQ(h.getCurrentState(), &h.m_stateCrushedByCharacter);
    // Past the marker, the buffered jump ends it at once, on the ground to
    // the idle state, the jump left in the buffer for it.
    marker(StringID(Bor_PlayerInputIds::MarkerHangCanExit));
    EXPECT_TRUE(h.m_stateCrushedByCharacter.m_canExit);
    EXPECT_TRUE(h.m_stateCrushedByCharacter.checkStateChange(1.f / 60.f));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle);
    // Nothing called in this test counts the buffer down, so the full 0.2 s must remain. A smaller
    // value would mean that leaving the squash had used up the jump meant for the next state.
    EXPECT_FLOAT_EQ(h.m_jumpBufferTimer, 0.2f);
}

TEST_F(HeroShortStatesTest, TheSquashEndsOnEachInputPastItsMarker) {
    struct Row {
        const char* name;
        Hero::EMoveDir dir;
        f32 jump, hit, hitDelay;
        bool ends;
    };
    // Each of the first three rows sets one input only, so that no other can explain the exit. A
    // buffered hit counts once its delay has run out: 0.1 s buffered with 0.05 s of delay left
    // keeps the hero squashed, the same hit with no delay frees him.
    const Row rows[] = {
        {"the stick", Hero::MoveDir_Left, 0.f, 0.f, 0.f, true},
        {"a jump", Hero::MoveDir_None, 0.1f, 0.f, 0.f, true},
        {"a fresh hit", Hero::MoveDir_None, 0.f, 0.1f, 0.f, true},
        {"a hit still delayed", Hero::MoveDir_None, 0.f, 0.1f, 0.05f, false},
        {"nothing", Hero::MoveDir_None, 0.f, 0.f, 0.f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Hero& h = standing();
        h.changeState(&h.m_stateCrushedByCharacter);
        // The marker has to come first, since without it no input ends the state and the rows that
        // expect an exit would fail.
        marker(StringID(Bor_PlayerInputIds::MarkerHangCanExit));
        // No update runs between these writes and the check, so the check sees the row's values
        // exactly as written.
        h.m_moveDir = row.dir;
        h.m_jumpBufferTimer = row.jump;
        h.m_hitBufferTimer = row.hit;
        h.m_bounceHitDelayTimer = row.hitDelay;
        EXPECT_EQ(h.m_stateCrushedByCharacter.checkStateChange(1.f / 60.f), row.ends);
        clearAll();
        m_ground = nullptr;
    }
}

TEST_F(HeroShortStatesTest, SquashedInTheAirTheHeroKeepsFallingAndLeavesToTheFall) {
    m_ground = line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
    // The hero is made without a ground line, 6 units above the floor, so he starts in the air.
    Hero& h = hero(Vec2d(0.f, 6.f));
    h.m_currentGravityDir = Vec2d(0.f, -1.f);
    h.changeState(&h.m_stateCrushedByCharacter);
    const f32 top = m_moverActor->get2DPos().y;
    for (int i = 0; i < 10; ++i) {
        // The state updates before the mover, which then moves the hero by the same time step. Ten
        // frames are about 0.17 s, and he must still be airborne after them for the exit below to
        // lead to the fall.
        h.m_stateCrushedByCharacter.update(1.f / 60.f);
        m_mover->Update(1.f / 60.f);
    }
    EXPECT_LT(m_moverActor->get2DPos().y, top) << "the air physics run";
    marker(StringID(Bor_PlayerInputIds::MarkerHangCanExit));
    h.m_jumpBufferTimer = 0.1f;
    // The same marker and buffered jump lead to the idle state when he stands on the ground. Being
    // in the air is what selects falling instead.
    EXPECT_TRUE(h.m_stateCrushedByCharacter.checkStateChange(1.f / 60.f));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateFalling);
}

} // namespace
