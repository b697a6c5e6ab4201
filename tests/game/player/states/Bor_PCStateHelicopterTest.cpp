// The whirlwing glide on the real mover: the grace time after a release, the
// first frame, the order of the exits, the reward timer that runs while
// gliding and the air hit cancelled on entry.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/managers/RewardManager.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

// Steps are 1/60 s, so frame counts in the tests turn into seconds by this factor: 6 frames are
// 0.1 s.
constexpr f32 GlideDt = 1.f / 60.f;

// A hero whose wall jump, air punch and hold search a test decides.
class GlideHero : public Bor_PlayerControllerComponent {
public:
    // Returns true only after it has really changed the state, so a test can check the result of
    // the glide's check and the current state together. With the flag off the glide moves on to
    // its next exit.
    bool tryWallJump(int) override {
        if (!wallJump)
            return false;
        changeState(&m_stateJump);
        return true;
    }
    bool setAirPunch() override {
        if (!punch)
            return false;
        changeState(&m_stateHitRelease);
        return true;
    }
    // Only the answer is scripted; the HangingInfo is left as it came. That is enough because
    // setHangState below ignores it too and just counts.
    bool tryHanging(HangingInfo&) const override { return hold; }
    void setHangState(const HangingInfo&) override { ++hangs; }
    // Always declines, so it never ends the glide itself. The count shows whether the check got as
    // far as asking.
    bool checkFallOnCharacter() override {
        ++fallChecks;
        return false;
    }
    bool wallJump = false, punch = false, hold = false;
    int hangs = 0, fallChecks = 0;
};

class HelicopterTest : public HeroGroundFixture {
protected:
    void SetUp() override {
        HeroGroundFixture::SetUp();
        // Another manager may already be installed, in which case m_rewards stays empty and
        // TearDown has nothing of its own to free.
        if (!RewardManager::instance()) {
            m_rewards = std::make_unique<RewardManager>();
            m_rewards->setTimerCount(4);
            m_rewards->computeRewardManager();
            m_rewards->Session_New();
            m_rewards->Action_AddPlayer(0);
        }
    }
    void TearDown() override {
        // The base goes first, so whatever it destroys can still reach the reward manager that the
        // glide's timer lives in.
        HeroGroundFixture::TearDown();
        m_rewards.reset();
    }
    // High above a floor, falling slowly, gliding.
    GlideHero& gliding() {
        // The table test calls this once per row and keeps one floor for all of them; a new line
        // each time would stack solids at the same place.
        if (!m_floor)
            m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
        GlideHero& h = heroOf<GlideHero>(Vec2d(0.f, 8.f));
        h.m_currentGravity = Vec2d(0.f, -40.f);
        m_mover->setCurrentGravityDir(h.m_currentGravityDir);
        m_mover->setCurrentGravity(h.m_currentGravity);
        m_mover->setSpeed(Vec2d(1.f, -1.f));
        // The button has to count as held before the first check, or the glide would start out as
        // released.
        h.m_inputWhirlwingHeld = 1;
        h.changeState(&h.m_stateHelicopter);
        return h;
    }
    StateHelicopter& glide() { return m_hero->m_stateHelicopter; }
    // The state's frame: its check, then its update.
    bool step() {
        // A frame that leaves the glide returns before the update, so the old state is not updated
        // after the change.
        if (glide().checkStateChange(GlideDt))
            return true;
        glide().update(GlideDt);
        return false;
    }
    // Removes the hero between two rows of a table. The pointer is cleared so that nothing deletes
    // or uses the dead actor afterwards.
    void closeHero() {
        delete m_moverActor;
        m_moverActor = nullptr;
    }

    std::unique_ptr<RewardManager> m_rewards;
    PolyLine* m_floor = nullptr;
};

TEST_F(HelicopterTest, TheGlidesActionIsNamedAndEntrySetsTheStance) {
    EXPECT_EQ(StringID("Helico").getId(), 0x1168BD8Bu);
    GlideHero& h = gliding();
    EXPECT_EQ(glide().getAnimAction(), StringID("Helico"));
    EXPECT_EQ(h.m_stance, Hero::Stance_Whirlwing);
    // The flag is still set because changeState ran the entry but no update has followed; the
    // first update is what ends the first frame.
    EXPECT_TRUE(glide().m_firstFrame);
    EXPECT_FALSE(glide().m_released);
    EXPECT_EQ(h.m_airControlTimer, 0.f);
}

TEST_F(HelicopterTest, AShortReleaseKeepsTheGlideALongerOneFalls) {
    GlideHero& h = gliding();
    step();
    // Let go for 0.1 s, then hold again: the glide goes on.
    h.m_inputWhirlwingHeld = 0;
    // Six steps of 1/60 s make 0.1 s, which has to stay below the template's grace time for this
    // half of the test to hold.
    for (int i = 0; i < 6; ++i)
        ASSERT_FALSE(step()) << "frame " << i;
    EXPECT_TRUE(glide().m_released);
    h.m_inputWhirlwingHeld = 1;
    ASSERT_FALSE(step());
    // Holding again clears the release, so the next release starts with the full grace time and
    // the two do not add up.
    EXPECT_FALSE(glide().m_released);
    // Let go for longer than the grace time: the hero falls.
    h.m_inputWhirlwingHeld = 0;
    int frames = 0;
    // Counts the steps that stayed in the glide. The limit of 60 ends the loop when the fall never
    // comes, and the state check below then fails.
    while (!step() && frames < 60)
        ++frames;
    EXPECT_EQ(h.getCurrentState(), &h.m_stateFalling);
    // One step is added for the frame that notices the release. With a grace time of 0.2 s the
    // expected value would be 12 + 1 = 13, and the tolerance of 1.5 accepts 12, 13 or 14.
    EXPECT_NEAR(f32(frames), m_heroTpl.m_whirlwingReleaseGraceTime / GlideDt + 1.f, 1.5f);
    EXPECT_FLOAT_EQ(h.m_whirlwingExitTimer, m_heroTpl.m_whirlwingExitTime);
    EXPECT_NE(h.m_stance, Hero::Stance_Whirlwing);
}

TEST_F(HelicopterTest, OnTheFirstFrameNeitherTheWallJumpNorTheFallHappen) {
    GlideHero& h = gliding();
    h.wallJump = true;
    h.m_jumpBufferTimer = 0.1f;
    // A release whose grace time is already spent makes the fall due at once. Together with the
    // wall jump above, two exits are ready and only the first frame holds them back.
    glide().m_released = true;
    glide().m_graceTimer = 0.f;
    EXPECT_FALSE(glide().checkStateChange(GlideDt));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateHelicopter);
    // This update ends the first frame. Nothing else is rearranged, so the change in the next
    // check comes from that alone.
    glide().update(GlideDt);
    EXPECT_TRUE(glide().checkStateChange(GlideDt));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateJump) << "the wall jump, once past the first frame";
}

// Each row starts from every exit being possible and switches off those that earlier rows have
// shown to win. The exit that then happens therefore stands before all that are still possible.
TEST_F(HelicopterTest, TheExitsComeInTheirOrder) {
    struct Case {
        const char* name;
        std::function<void(GlideHero&)> arrange;
        const char* expect; // the state, or "hang" or "stay"
    };
    auto all = [this](GlideHero& h) {
        h.wallJump = h.punch = h.hold = true;
        h.m_jumpBufferTimer = 0.1f;
        h.m_hitBufferTimer = 0.1f;
        glide().m_released = true;
        glide().m_graceTimer = 0.f;
        // The hero hangs at height 8, far from the floor, so the contact that makes landing
        // possible is written straight into the mover.
        StickToPolylineMoverAccess::setStickedEdge(*m_mover, m_floor, 0);
    };
    const Case cases[] = {
        {"a pedestal first",
         [&](GlideHero& h) {
             all(h);
             // The row only needs the reference to be set; no actor is created for it.
             h.m_pedestalActor = ActorRef(ObjectRef(7));
         },
         "StateOnPedestal"},
        {"then a wall jump", [&](GlideHero& h) { all(h); }, "StateJump"},
        {"then the fall after the grace time",
         [&](GlideHero& h) {
             all(h);
             h.wallJump = false;
         },
         "StateFalling"},
        {"then an air punch",
         [&](GlideHero& h) {
             all(h);
             h.wallJump = false;
             glide().m_released = false;
         },
         "StateHitRelease"},
        {"a punch waits while the hit delay runs",
         [&](GlideHero& h) {
             all(h);
             h.wallJump = false;
             glide().m_released = false;
             // The punch is still granted by the hero, but the running delay keeps it from being
             // asked for, so the next exit, landing, takes over. The row after this gets the same
             // state with the punch refused instead.
             h.m_bounceHitDelayTimer = 0.1f;
         },
         "StateIdle"},
        {"then landing",
         [&](GlideHero& h) {
             all(h);
             h.wallJump = h.punch = false;
             glide().m_released = false;
         },
         "StateIdle"},
        {"then a hold",
         [&](GlideHero& h) {
             // Does not start from all(): the floor contact set there would make the hero land
             // before the hold is tried.
             h.hold = true;
             (void)h;
         },
         "hang"},
        {"nothing", [](GlideHero&) {}, "stay"},
    };
    for (const Case& k : cases) {
        GlideHero& h = gliding();
        // Without this update the first-frame rule would suppress the wall jump and the fall, and
        // those rows would fail.
        glide().update(GlideDt); // past the first frame
        h.m_inputWhirlwingHeld = 1;
        k.arrange(h);
        const bool changed = glide().checkStateChange(GlideDt);
        const std::string expect = k.expect;
        const PlayerControllerState* s = h.getCurrentState();
        if (expect == "stay") {
            EXPECT_FALSE(changed) << k.name;
            EXPECT_EQ(s, &h.m_stateHelicopter) << k.name;
            // When no exit applies the check runs through to the fall on a character, asked
            // exactly once.
            EXPECT_EQ(h.fallChecks, 1) << k.name;
        } else if (expect == "hang") {
            EXPECT_TRUE(changed) << k.name;
            // The state is not compared here, since the test's setHangState counts the call and
            // changes no state.
            EXPECT_EQ(h.hangs, 1) << k.name;
        } else {
            EXPECT_TRUE(changed) << k.name;
            // The table holds names because the hero of a row does not exist yet when the table is
            // built; here they become states of the current hero. The cast gives the arms of the
            // conditional one common pointer type.
            const PlayerControllerState* want = expect == "StateOnPedestal" ? &h.m_stateOnPedestal
                                                : expect == "StateJump"     ? &h.m_stateJump
                                                : expect == "StateFalling"  ? &h.m_stateFalling
                                                : expect == "StateHitRelease"
                                                    ? static_cast<const PlayerControllerState*>(&h.m_stateHitRelease)
                                                    : &h.m_stateIdle;
            EXPECT_EQ(s, want) << k.name;
        }
        closeHero();
    }
}

TEST_F(HelicopterTest, TheRewardTimerRunsExactlyWhileGliding) {
    RewardManager* rewards = RewardManager::instance();
    ASSERT_TRUE(rewards);
    GlideHero& h = gliding();
    EXPECT_TRUE(rewards->getTimer(StateHelicopter::GlideTimer, 0).started);
    EXPECT_TRUE(rewards->getTimer(StateHelicopter::GlideTimer, 0).running);
    // Leaving by changeState, not by a glide exit, shows that the timer is stopped by the state's
    // own leaving code, whichever way it ends.
    h.changeState(&h.m_stateFalling);
    EXPECT_FALSE(rewards->getTimer(StateHelicopter::GlideTimer, 0).running);
    h.changeState(&h.m_stateHelicopter);
    EXPECT_TRUE(rewards->getTimer(StateHelicopter::GlideTimer, 0).running) << "resumed";
}

TEST_F(HelicopterTest, EnteringTheGlideCancelsAnAirHit) {
    if (!m_floor)
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    // Built by hand because gliding() enters the state at once, and the air hit has to be active
    // before the entry.
    GlideHero& h = heroOf<GlideHero>(Vec2d(0.f, 8.f));
    h.m_airHitActive = 1;
    // A slowed mover, so that the check for a multiplier of 1 can only pass if the entry resets
    // it.
    m_mover->setSpeedMultiplier(Vec2d(0.2f, 0.2f));
    h.changeState(&h.m_stateHelicopter);
    EXPECT_EQ(h.m_airHitActive, 0u);
    EXPECT_EQ(m_mover->getSpeedMultiplier(), Vec2d(1.f, 1.f));
}

} // namespace
