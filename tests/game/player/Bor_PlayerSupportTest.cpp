// The hero's support and pedestal on the real mover and physics world: the
// probe around the head point and its scaled distance, the stick's wish and
// release rule, the laying-down release, the hop onto a pedestal, a lost or
// refusing support; the walk to a point on the ground and in water; and two
// heroes end to end, one standing on the other's head and jumping off.
#include "game/player/Bor_PlayerControllerComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gameplay/ai/AIUtils.h"
#include "tests/game/player/HeroSupportTestSupport.h"

namespace {

using namespace ZOK;
using herotest::HeadHero;
using herotest::Hero;

class HeroSupportTest : public herotest::HeroSupportFixture {
protected:
    void SetUp() override {
        HeroSupportFixture::SetUp();
        m_tpl.m_radius = 0.5f;
        m_ground = line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
    }
    // Back to the ground alone, for the next case of a table.
    void restart() {
        clearAll();
        m_ground = line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
    }
    // A support standing on the ground at x, his phantom in the world.
    HeadHero& support(f32 x = 0.f) {
        HeadHero& h = heroOf<HeadHero>(Vec2d(x, 0.5f), m_ground);
        m_moverActor->setWorldInitialScale(Vec2d(1.f, 1.f));
        enterWorld(h);
        return h;
    }
    // The stick read, then the support check with the idle state's flags.
    void stickCheck(Hero& h, f32 x, f32 y) {
        h.m_inputMoveX = x;
        h.m_inputMoveY = y;
        h.UpdateMoveDir();
        int became = 0;
        h.checkSetPedestal(became, m_released, m_reset);
    }

    PolyLine* m_ground = nullptr;
    int m_released = 1; // the idle state's pedestal flag, set on its entry
    int m_reset = 1;
};

TEST_F(HeroSupportTest, TheProbeAsksPlayersUpToTheScaledMaxDistanceOnce) {
    struct Case {
        const char* name;
        f32 scale;
        f32 initialScaleX;
        f32 offset; // of the player above the head point
        bool asked;
    };
    const f32 beyond = 1.f / 64.f;
    const Case cases[] = {
        {"exactly the max distance", 1.f, 1.f, 0.5f, true},
        {"just beyond it", 1.f, 1.f, 0.5f + beyond, false},
        {"twice as large reaches twice as far", 2.f, 1.f, 1.f, true},
        {"twice as large, just beyond", 2.f, 1.f, 1.f + beyond, false},
        {"an initial scale of 0 is a ratio of 1", 2.f, 0.f, 0.5f, true},
        {"an initial scale of 0, just beyond", 2.f, 0.f, 0.5f + beyond, false},
    };
    HeadHero& h = support();
    Actor* self = h.getActor();
    for (const Case& c : cases) {
        self->setWorldInitialScale(Vec2d(c.initialScaleX, 1.f));
        self->setScale(Vec2d(c.scale, c.scale));
        h.m_supportedPlayers.clear();
        const Vec2d head = h.getPedestalPos();
        herotest::LandingAnswers& player = fakeLanding(head + Vec2d(0.f, c.offset));
        h.UpdateSupport(1.f / 60.f);
        EXPECT_EQ(player.asked, c.asked ? 1 : 0) << c.name;
        EXPECT_EQ(h.m_supportedPlayers.size(), c.asked ? 1u : 0u) << c.name << ": only the player, never himself";
        if (c.asked) {
            EXPECT_EQ(player.lastHead, head) << c.name;
            h.UpdateSupport(1.f / 60.f);
            EXPECT_EQ(player.asked, 1) << c.name << ": a passenger is not asked again";
        }
        m_world.removePhantom(m_phantoms.back());
    }
    // A player who says no is not carried; a hero without a head point
    // asks nobody.
    self->setWorldInitialScale(Vec2d(1.f, 1.f));
    self->setScale(Vec2d(1.f, 1.f));
    h.m_supportedPlayers.clear();
    herotest::LandingAnswers& refuses = fakeLanding(h.getPedestalPos());
    refuses.answer = 0;
    h.UpdateSupport(1.f / 60.f);
    EXPECT_EQ(refuses.asked, 1);
    EXPECT_TRUE(h.m_supportedPlayers.empty());
    h.hasHead = false;
    h.UpdateSupport(1.f / 60.f);
    EXPECT_EQ(refuses.asked, 1);
}

TEST_F(HeroSupportTest, TheStickMakesASupportOnlyOnceLetGoAfterACrouch) {
    struct Step {
        const char* name;
        Vec2d stick;
        u32 flags; // moveFlags set for the step
        bool supporting;
        int released;
    };
    const u32 crouch = Hero::MoveFlag_Crouching;
    const Step steps[] = {
        {"stick up", Vec2d(0.f, 1.f), 0, true, 1},
        {"crouching", Vec2d(0.f, 1.f), crouch, false, 0},
        {"standing, stick still up", Vec2d(0.f, 1.f), 0, false, 0},
        {"stick let go", Vec2d(0.f, 0.f), 0, false, 1},
        {"stick up again", Vec2d(0.f, 1.f), 0, true, 1},
        {"stick to the side", Vec2d(1.f, 0.f), 0, false, 1},
        {"stick up while sprinting", Vec2d(0.f, 1.f), Hero::MoveFlag_Sprinting, false, 1},
        {"stick up under a low roof", Vec2d(0.f, 1.f), Hero::MoveFlag_LowRoof, false, 1},
        {"stick up, nothing in the way", Vec2d(0.f, 1.f), 0, true, 1},
    };
    HeadHero& h = support();
    for (const Step& s : steps) {
        h.m_moveFlags = (h.m_moveFlags & Hero::MoveFlag_Supporting) | s.flags;
        stickCheck(h, s.stick.x, s.stick.y);
        EXPECT_EQ((h.m_moveFlags & Hero::MoveFlag_Supporting) != 0, s.supporting) << s.name;
        EXPECT_EQ(m_released, s.released) << s.name;
    }
}

TEST_F(HeroSupportTest, ACarryingSupportLaysHisPassengersDownAllAtOnce) {
    HeadHero& h = support();
    stickCheck(h, 0.f, 1.f);
    ASSERT_TRUE(h.m_moveFlags & Hero::MoveFlag_Supporting);
    const u32 capacity = h.m_supportedPlayers.capacity();
    h.m_supportedPlayers.push_back(ObjectRef(101u));
    h.m_supportedPlayers.push_back(ObjectRef(102u));
    // Carrying, he keeps supporting with the stick let go.
    stickCheck(h, 0.f, 0.f);
    EXPECT_TRUE(h.m_moveFlags & Hero::MoveFlag_Supporting);
    // Down: laying starts, the walk input is dropped, he still supports.
    h.m_moveInput = Vec2d(1.f, 0.f);
    stickCheck(h, 0.f, -1.f);
    EXPECT_TRUE(h.m_moveFlags & Hero::MoveFlag_LayingDown);
    EXPECT_TRUE(h.m_moveFlags & Hero::MoveFlag_Supporting);
    EXPECT_EQ(h.m_moveInput, Vec2d(0.f, 0.f));
    EXPECT_EQ(h.m_supportedPlayers.size(), 2u);
    // The laying played out (this hero has no animation to wait for): both
    // passengers go at once, the list keeps its room.
    stickCheck(h, 0.f, -1.f);
    EXPECT_FALSE(h.m_moveFlags & Hero::MoveFlag_LayingDown);
    EXPECT_FALSE(h.m_moveFlags & Hero::MoveFlag_Supporting);
    EXPECT_TRUE(h.m_supportedPlayers.empty());
    EXPECT_GE(h.m_supportedPlayers.capacity(), capacity);
}

TEST_F(HeroSupportTest, TheHopRisesByItsScaledHeightAndLandsOnTheTarget) {
    struct Case {
        const char* name;
        f32 hopHeight;
        f32 scale;
    };
    const Case cases[] = {
        {"the default height", 1.f, 1.f},
        {"no height: a straight line", 0.f, 1.f},
        {"twice as large: twice as high", 1.f, 2.f},
    };
    for (const Case& c : cases) {
        restart();
        m_heroTpl.m_pedestalHopHeight = c.hopHeight;
        herotest::SupportAnswers& pedestal = fakeSupport(Vec2d(3.f, 0.5f));
        const Vec2d head = pedestal.actor->get2DPos() + pedestal.head;
        const f32 radius = m_tpl.m_radius * c.scale;
        const Vec2d target = head + Vec2d(0.f, radius);
        // From a point level with the target, 3 to its left.
        Hero& h = placedHero(target - Vec2d(3.f, 0.f));
        m_moverActor->setScale(Vec2d(c.scale, c.scale));
        h.m_currentGravityDir = Vec2d(0.f, -1.f);
        h.startOnPedestal(pedestal.actor->getRef(), head);
        EXPECT_TRUE(m_mover->isDisabled()) << c.name;
        EXPECT_EQ(h.m_pedestalTarget, target) << c.name;
        const f32 s = target.y, hh = c.hopHeight * c.scale;
        // Steps of a quarter of the hop: t = 0, 0.25, 0.5, 0.75, 1.
        const Vec2d expected[] = {Vec2d(0.f, s), Vec2d(0.75f, s + 0.75f * hh), Vec2d(1.5f, s + hh),
                                  Vec2d(2.25f, s + 0.75f * hh), Vec2d(3.f, s)};
        for (const Vec2d& e : expected) {
            h.UpdateSupported(1.f / 16.f);
            const Vec2d at = m_moverActor->get2DPos() - Vec2d(target.x - 3.f, 0.f);
            EXPECT_NEAR(at.x, e.x, 1e-5f) << c.name;
            EXPECT_NEAR(at.y, e.y, 1e-5f) << c.name;
        }
        EXPECT_EQ(h.m_pedestalHopTimer, 0.f) << c.name;
        // Standing: exactly on the target, upright.
        m_moverActor->setAngle(0.3f);
        h.UpdateSupported(1.f / 16.f);
        EXPECT_EQ(m_moverActor->get2DPos(), target) << c.name;
        EXPECT_EQ(m_moverActor->getAngle(), 0.f) << c.name;
        EXPECT_EQ(h.m_pedestalSupported, 1u) << c.name;
        EXPECT_EQ(h.m_pedestalDropAllowed, 1) << c.name;
    }
}

TEST_F(HeroSupportTest, ALostOrRefusingSupportLeavesThePassengerWhereHeIs) {
    for (const bool vanished : {false, true}) {
        restart();
        herotest::SupportAnswers& pedestal = fakeSupport(Vec2d(0.f, 0.5f));
        Hero& h = placedHero(Vec2d(0.f, 2.5f));
        h.startOnPedestal(pedestal.actor->getRef(), pedestal.actor->get2DPos() + pedestal.head);
        h.m_pedestalHopTimer = 0.f;
        m_moverActor->set2DPos(Vec2d(0.5f, 2.f));
        if (vanished) {
            delete pedestal.actor;
            m_owners.pop_back();
        } else {
            pedestal.valid = false;
        }
        h.UpdateSupported(1.f / 60.f);
        EXPECT_EQ(h.m_pedestalSupported, 0u) << vanished;
        EXPECT_EQ(m_moverActor->get2DPos(), Vec2d(0.5f, 2.f)) << vanished;
    }
}

// --- the walk to a point -------------------------------------------------------------

TEST_F(HeroSupportTest, AWalkToAPointWritesTheStickTowardIt) {
    struct Case {
        const char* name;
        Vec2d offset; // of the target from the feet on the ground, from the centre in water
        bool swimming;
        f32 x, y; // the stick written
        bool jumps;
    };
    const Case cases[] = {
        {"left, far: the full input", Vec2d(-3.f, 0.f), false, -1.f, 0.f, false},
        {"right, far", Vec2d(3.f, 0.f), false, 1.f, 0.f, false},
        {"straight above: a jump and no side input", Vec2d(0.f, 3.f), false, 0.f, 0.f, true},
        {"swimming left, far: the full input", Vec2d(-3.f, 0.f), true, -1.f, 0.f, false},
        {"swimming left, near: the distance", Vec2d(-0.9f, 0.f), true, -0.9f, 0.f, false},
        {"swimming right: capped by the distance", Vec2d(0.9f, 0.f), true, 0.9f, 0.f, false},
        {"swimming up and right", Vec2d(2.f, 2.f), true, 0.70710677f, 0.70710677f, false},
    };
    for (const Case& c : cases) {
        restart();
        Hero& h = placedHero(Vec2d(0.f, 0.5f), m_ground);
        // Standing on the ground: his feet are a radius below his centre.
        ASSERT_NEAR(AIUtils::getFeetPos(m_moverActor).y, 0.f, 1e-6f) << c.name;
        const Vec2d from = c.swimming ? m_moverActor->get2DPos() : AIUtils::getFeetPos(m_moverActor);
        h.m_currentGravityDir = Vec2d(0.f, -1.f);
        h.m_swimInside = c.swimming;
        h.m_inputMoveX = 0.5f; // the player's own input is dropped
        h.m_inputMoveY = -0.5f;
        h.setMoveToPoint(from + c.offset, 0.5f);
        EXPECT_EQ(h.isPhantomEnabled(), 0u) << c.name;
        h.updateMoveToPoint();
        EXPECT_NEAR(h.m_inputMoveX, c.x, 1e-5f) << c.name;
        EXPECT_NEAR(h.m_inputMoveY, c.y, 1e-5f) << c.name;
        EXPECT_EQ(h.getCurrentState() == &h.m_stateJump, c.jumps) << c.name;
        EXPECT_EQ(h.m_moveToPointReached, 0u) << c.name;
        EXPECT_EQ(h.m_moveToPointFirstFrame, c.swimming ? 1u : 0u) << c.name;
        h.resetMoveToPoint();
        EXPECT_EQ(h.isPhantomEnabled(), 1u) << c.name;
        EXPECT_EQ(h.m_moveToPointActive, 0u) << c.name;
    }
}

TEST_F(HeroSupportTest, AWalkToAPointFinishesOnItOrNearItInWater) {
    struct Case {
        const char* name;
        Vec2d target; // his feet stand at (0, 0), his centre at (0, 0.5)
        bool swimming;
        bool firstFrame;
        Vec2d previous; // the position of the frame before, from the hero's
        Vec2d placed;   // the hero's position (his centre) after the update
    };
    const Case cases[] = {
        {"within the tolerance: his feet put on the point", Vec2d(0.3f, 0.f), false, true, Vec2d(0.f, 0.f),
         Vec2d(0.3f, 0.5f)},
        {"an overshoot: his feet put back on the point", Vec2d(3.f, 0.f), false, false, Vec2d(0.1f, 0.f),
         Vec2d(3.f, 0.5f)},
        {"a point a radius above the feet: his feet put on it", Vec2d(0.f, 0.4f), false, true, Vec2d(0.f, 0.f),
         Vec2d(0.f, 0.9f)},
        {"swimming within the root of a half: left there", Vec2d(0.6f, 0.7f), true, true, Vec2d(0.f, 0.f),
         Vec2d(0.f, 0.5f)},
    };
    for (const Case& c : cases) {
        restart();
        Hero& h = placedHero(Vec2d(0.f, 0.5f), m_ground);
        h.m_currentGravityDir = Vec2d(0.f, -1.f);
        h.m_swimInside = c.swimming;
        h.setMoveToPoint(c.target, 0.5f);
        h.m_moveToPointFirstFrame = c.firstFrame ? 1u : 0u;
        h.m_previousPosition = m_moverActor->get2DPos() + c.previous;
        h.updateMoveToPoint();
        EXPECT_EQ(h.m_moveToPointReached, 1u) << c.name;
        EXPECT_EQ(h.m_moveToPointActive, 1u) << c.name << ": the move stays until reset";
        EXPECT_NEAR(m_moverActor->get2DPos().x, c.placed.x, 1e-5f) << c.name;
        EXPECT_NEAR(m_moverActor->get2DPos().y, c.placed.y, 1e-5f) << c.name;
    }
}

TEST_F(HeroSupportTest, AHeroWalksToThePointAnEventGivesAndStopsThere) {
    Hero& h = placedHero(Vec2d(0.f, 0.5f), m_ground);
    land();
    Bor_EventMoveToPoint move;
    move.m_point = Vec2d(4.f, 0.f); // on the ground, where his feet walk

    m_moverActor->onEvent(&move);
    ASSERT_EQ(h.m_moveToPointActive, 1u);
    int n = 0;
    for (; n < 600 && !h.m_moveToPointReached; ++n)
        frame(-1.f, 0.f); // the player pushes the other way: ignored
    ASSERT_TRUE(h.m_moveToPointReached) << "after " << n << " frames";
    EXPECT_GT(n, 10);
    // Within the tolerance each of his updates puts him on the point again
    // while he slows down.
    frames(60);
    m_hero->Update(1.f / 60.f);
    EXPECT_NEAR(AIUtils::getFeetPos(m_moverActor).x, 4.f, 1e-4f);
    Bor_EventQueryReachedMoveToPoint reached;
    m_moverActor->onEvent(&reached);
    EXPECT_EQ(reached.m_reached, 1);
    Bor_EventResetMoveToPoint reset;
    m_moverActor->onEvent(&reset);
    EXPECT_EQ(h.m_moveToPointActive, 0u);
    EXPECT_EQ(h.isPhantomEnabled(), 1u);
}

// --- two heroes -------------------------------------------------------------------------

TEST_F(HeroSupportTest, APlayerLandsOnASupportsHeadStandsThereAndJumpsOff) {
    HeadHero& base = support(0.f);
    HeadHero& rider = secondHero(Vec2d(0.f, 6.f));
    StickToPolylinePhysComponent* riderMover = rider.getCharacterPhys();
    auto step = [&](f32 baseY, bool riderJumps) {
        base.m_inputMoveY = baseY;
        rider.m_inputJumpPressed = riderJumps ? 1u : 0u;
        rider.m_inputJumpHeld = riderJumps ? 1u : 0u;
        base.Update(1.f / 60.f);
        rider.Update(1.f / 60.f);
        m_mover->Update(1.f / 60.f);
        riderMover->Update(1.f / 60.f);
    };
    // The support holds the stick up; the rider falls onto his head.
    int n = 0;
    for (; n < 180 && rider.getCurrentState() != &rider.m_stateOnPedestal; ++n)
        step(1.f, false);
    ASSERT_EQ(rider.getCurrentState(), &rider.m_stateOnPedestal) << "after " << n << " frames";
    EXPECT_TRUE(base.m_moveFlags & Hero::MoveFlag_Supporting);
    ASSERT_EQ(base.m_supportedPlayers.size(), 1u);
    EXPECT_EQ(base.m_supportedPlayers[0], rider.getActor()->getRef());
    EXPECT_TRUE(riderMover->isDisabled());
    // A second on his head, the support's stick let go: he stays carried,
    // standing on the head point.
    for (int i = 0; i < 60; ++i)
        step(0.f, false);
    EXPECT_EQ(rider.getCurrentState(), &rider.m_stateOnPedestal);
    const Vec2d head = base.getPedestalPos();
    EXPECT_NEAR(rider.getActor()->get2DPos().x, head.x, 1e-4f);
    EXPECT_NEAR(rider.getActor()->get2DPos().y, head.y + m_tpl.m_radius, 1e-4f);
    // A jump: off the head, the support lets him go.
    step(0.f, true);
    EXPECT_EQ(rider.getCurrentState(), &rider.m_stateJump);
    EXPECT_FALSE(rider.m_pedestalActor.isValid());
    EXPECT_EQ(rider.m_lastPedestalActor.getObjectRef(), base.getActor()->getRef());
    EXPECT_FALSE(riderMover->isDisabled());
    EXPECT_TRUE(base.m_supportedPlayers.empty());
    EXPECT_GT(riderMover->getSpeed().y, 0.f);
}

} // namespace
