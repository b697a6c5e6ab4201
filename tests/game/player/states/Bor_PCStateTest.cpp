// The hero's states: the catalogue's class identities and ancestry, their
// inert checks, and the shared bounce test with its restart in place.
#include "game/player/states/Bor_PCState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/object/ClassCRC.h"
#include "game/player/Bor_PlayerControllerComponent.h"

namespace {

using namespace ZOK;

// A hero whose switches and deaths are logged.
class LoggingHero : public Bor_PlayerControllerComponent {
public:
    // Logs the class CRC of the next state, or 0 for none, and then lets the real switch run. The
    // entry is written first, so a switch made from inside another appears after it in the log.
    void changeState(PlayerControllerState* next) override {
        log.push_back(std::string("change ") + std::to_string(next ? next->GetObjectClassCRC() : 0u));
        Bor_PlayerControllerComponent::changeState(next);
    }
    // Only logs and does not call the base, so the hero is not killed and a test sees the request
    // alone.
    void triggerDeath(u32 type) override { log.push_back("death " + std::to_string(type)); }
    std::vector<std::string> log;
};

struct StateRow {
    const char* name;
    // A function and not a pointer to a state, since the states are members of a hero and the
    // table is built without one. The caller passes the hero whose state it wants.
    PlayerControllerState* (*get)(Bor_PlayerControllerComponent&);
};
// Builds a row from a member and its class. The class name becomes the text that is later hashed,
// and the member gets its m_ prefix: stateIdle reads c.m_stateIdle. The lambda captures nothing,
// which is what lets it convert to a plain function pointer.
#define STATE_ROW(member, cls)                                                                                         \
    StateRow {                                                                                                         \
#cls, [](Bor_PlayerControllerComponent & c) -> PlayerControllerState* { return &c.m_##member; }                \
    }

// The table of states that the identity test walks through. A state added to the hero is covered
// only when it gets a row and the expected count in that test is raised.
std::vector<StateRow> catalogue() {
    return {
        STATE_ROW(stateIdle, StateIdle),
        STATE_ROW(stateHitPrepare, StateHitPrepare),
        STATE_ROW(stateHitRelease, StateHitRelease),
        STATE_ROW(stateJump, StateJump),
        STATE_ROW(stateHelicopter, StateHelicopter),
        STATE_ROW(stateFalling, StateFalling),
        STATE_ROW(stateHanging, StateHanging),
        STATE_ROW(stateIdleToHang, StateIdleToHang),
        STATE_ROW(stateHangToIdle, StateHangToIdle),
        STATE_ROW(stateHangToJump, StateHangToJump),
        STATE_ROW(stateCoopHangClimb, StateCoopHangClimb),
        STATE_ROW(stateHitReceive, StateHitReceive),
        STATE_ROW(stateHitReceiveCrash, StateHitReceiveCrash),
        STATE_ROW(stateClimbing, StateClimbing),
        STATE_ROW(statePunchComboMitraille, StatePunchComboMitraille),
        STATE_ROW(stateWallSlide, StateWallSlide),
        STATE_ROW(stateCrushedByCharacter, StateCrushedByCharacter),
        STATE_ROW(stateDeadSoul, StateDeadSoul),
        STATE_ROW(stateRevive, StateRevive),
        STATE_ROW(stateHangToStanding, StateHangToStanding),
        STATE_ROW(stateLock, StateLock),
        STATE_ROW(stateSnapDance, StateSnapDance),
        STATE_ROW(statePlayAnim, StatePlayAnim),
        STATE_ROW(stateSwimIdle, StateSwimIdle),
        STATE_ROW(stateSwing, StateSwing),
        STATE_ROW(stateStartLevel, StateStartLevel),
        STATE_ROW(stateExitLevel, StateExitLevel),
        STATE_ROW(stateDeath, StateDeath),
        STATE_ROW(stateBounceToLayer, StateBounceToLayer),
        STATE_ROW(stateJumpToPos, StateJumpToPos),
        STATE_ROW(stateCaught, StateCaught),
        STATE_ROW(stateCaughtInPipe, StateCaughtInPipe),
        STATE_ROW(stateStargate, StateStargate),
        STATE_ROW(stateOnPedestal, StateOnPedestal),
    };
}

TEST(Bor_StateTest, EveryStateHasItsClassAndAnInertCheck) {
    LoggingHero hero;
    const std::vector<StateRow> rows = catalogue();
    // Fixes the size of the table, so a row lost by accident does not quietly reduce what is
    // tested.
    EXPECT_EQ(rows.size(), 34u);
    EXPECT_EQ(Bor_State::GetClassCRCStatic(), ClassCRC::hash("Bor_State"));
    for (const StateRow& row : rows) {
        PlayerControllerState* state = row.get(hero);
        // The CRC must be the hash of the class name as spelled in the row. A class registered
        // under another name, or one that inherited its parent's identity, would fail.
        EXPECT_EQ(state->GetObjectClassCRC(), ClassCRC::hash(row.name)) << row.name;
        EXPECT_TRUE(state->IsClassCRC(Bor_State::GetClassCRCStatic())) << row.name;
        EXPECT_TRUE(state->IsClassCRC(PlayerControllerState::GetClassCRCStatic())) << row.name;
        // The play-animation state plays what its event names: nothing yet.
        EXPECT_EQ(state->getAnimAction().isValid(), state != &hero.m_statePlayAnim) << row.name;
        // The caller owns the new object, so the unique_ptr deletes it at the end of the pass. Its
        // CRC is compared with the original's, to catch a class that creates its parent instead.
        std::unique_ptr<PlayerControllerState> fresh(state->CreateNewObject());
        EXPECT_EQ(fresh->GetObjectClassCRC(), state->GetObjectClassCRC()) << row.name;
        // No init has been called in this test, so the check has to cope with that and ask for no
        // switch.
        EXPECT_FALSE(state->checkStateChange(0.1f)) << row.name;
    }
    // The hit states' bases, and which of them turns with the stick.
    EXPECT_TRUE(hero.m_stateHitPrepare.IsClassCRC(StateHitBase::GetClassCRCStatic()));
    EXPECT_TRUE(hero.m_stateHitRelease.IsClassCRC(StateHitBase::GetClassCRCStatic()));
    // The combo derives from the release state, so it must answer to that class as well as to its
    // own. Like the release, it does not turn with the stick.
    EXPECT_TRUE(hero.m_statePunchComboMitraille.IsClassCRC(StateHitRelease::GetClassCRCStatic()));
    EXPECT_FALSE(hero.m_stateHitReceive.IsClassCRC(StateHitBase::GetClassCRCStatic()));
    EXPECT_TRUE(hero.m_stateHitPrepare.canTurnDuringHit());
    EXPECT_FALSE(hero.m_stateHitRelease.canTurnDuringHit());
    EXPECT_FALSE(hero.m_statePunchComboMitraille.canTurnDuringHit());
    EXPECT_EQ(hero.m_stateIdle.getAnimAction(), StringID("Idle"));
    // Two different classes that share one animation action.
    EXPECT_EQ(hero.m_stateJumpToPos.getAnimAction(), hero.m_stateFalling.getAnimAction());
}

TEST(Bor_StateTest, TheBounceTestKillsHitsJumpsOrWaits) {
    struct Case {
        const char* name;
        u32 hurt;
        f32 wait;
        Vec2d dir;
        bool changed;
        const char* logged; // "" for nothing
    };
    // Written in the same form as the entries of LoggingHero, so the two can be compared as text.
    // Both strings must outlive the table, which keeps only pointers into them.
    const std::string hit = "change " + std::to_string(StateHitReceive::GetClassCRCStatic());
    const std::string jump = "change " + std::to_string(StateJump::GetClassCRCStatic());
    // The hurt level is looked at first: 100 or more kills, 1 to 99 hits, and only at 0 does the
    // direction count. The kill at 250 goes through with a wait of 0.5 and no direction, while a
    // wait of just 0.01 holds back the jump.
    const Case cases[] = {
        {"level 100 kills", 100, 0.f, Vec2d(0.f, 1.f), true, "death 2"},
        {"level 250 kills", 250, 0.5f, Vec2d(0.f, 0.f), true, "death 2"},
        {"level 99 hits", 99, 0.f, Vec2d(0.f, 1.f), true, hit.c_str()},
        {"level 1 hits", 1, 0.f, Vec2d(0.f, 0.f), true, hit.c_str()},
        {"a direction jumps", 0, 0.f, Vec2d(1.f, 0.f), true, jump.c_str()},
        {"a waiting bounce is ignored", 0, 0.01f, Vec2d(1.f, 0.f), false, ""},
        {"no bounce", 0, 0.f, Vec2d(0.f, 0.f), false, ""},
    };
    for (const Case& k : cases) {
        // A new hero for each case, so neither the log nor the bounce fields carry over.
        LoggingHero hero;
        // Sets the owner, through which the bounce test reads its fields and makes its switch. The
        // other three arguments are not needed for that.
        hero.m_stateIdle.init(&hero, nullptr, nullptr, nullptr);
        EXPECT_EQ(hero.m_stateIdle.getOwner(), &hero);
        hero.m_bounceHurtLevel = k.hurt;
        hero.m_bounceWaitTimer = k.wait;
        hero.m_bounceDir = k.dir;
        EXPECT_EQ(hero.m_stateIdle.checkBounce(), k.changed) << k.name;
        // An empty text starts with its terminating zero, so this is false for the cases that
        // expect no entry.
        if (*k.logged) {
            // Exactly one entry: a kill must not also switch to the hit state. It is an assertion
            // because the next line reads the first element.
            ASSERT_EQ(hero.log.size(), 1u) << k.name;
            EXPECT_EQ(hero.log[0], k.logged) << k.name;
        } else {
            EXPECT_TRUE(hero.log.empty()) << k.name;
        }
    }
}

TEST(Bor_StateTest, ABounceWhileJumpingRestartsTheJumpInPlace) {
    LoggingHero hero;
    hero.changeState(&hero.m_stateJump);
    hero.m_stateJump.init(&hero, nullptr, nullptr, nullptr);
    // Entering the jump was logged too, so the log is emptied to hold only what the bounce does.
    hero.log.clear();
    hero.m_bounceDir = Vec2d(0.f, 1.f);
    // The bounce is still reported as handled, although the hero already is in the jump state and
    // no switch follows.
    EXPECT_TRUE(hero.m_stateJump.checkBounce());
    EXPECT_TRUE(hero.log.empty()) << "no switch: neither exit nor entry runs";
    EXPECT_EQ(hero.getCurrentState(), &hero.m_stateJump);
}

} // namespace
