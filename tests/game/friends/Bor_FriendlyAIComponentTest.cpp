// The friendly ground character: its template, the walk test to an order's
// sender, the order chain (each order word, "goto" with an answering and a
// silent marker, the lock, the jump restart, hit reactions, the exit, the
// dance and the crush), and following a player, on the creature fixture's
// real mover, registry and hero.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>

#include "game/ai/Bor_AIGroundFollowBehavior.h"
#include "game/events/Bor_StoneEvents.h"
#include "game/friends/Bor_AIFriendly_GoToTargetBehavior.h"
#include "game/friends/Bor_AIFriendly_WaitBehavior.h"
#include "game/friends/Bor_AIRedWizardDanceBehavior.h"
#include "game/manager/Bor_AvoidanceComponent.h"
#include "game/manager/Bor_AvoidanceManager.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "gameplay/events/GameplayEvents.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/friends/FriendlyGroundTestSupport.h"
#include "tests/gameplay/ai/AITestSupport.h"

namespace friendlytest {
namespace {

TEST_F(FriendlyComponentFixture, TheTemplateReadsItsSlotsAndKeepsOnlyTheRightClassesInTheTypedOnes) {
    Bor_FriendlyAIComponent_Template defaults;
    EXPECT_EQ(defaults.m_followDetectionRange, 5.f);
    EXPECT_EQ(defaults.m_waitBehavior, nullptr);
    EXPECT_EQ(defaults.m_danceBehavior, nullptr);

    // A roam template in the go-to slot and a plain one in the follow slot
    // read and make nothing there.
    delete m_tpl->m_goToBehavior;
    m_tpl->m_goToBehavior = new Bor_AIGroundRoamBehavior_Template();
    delete m_tpl->m_followBehavior;
    m_tpl->m_followBehavior = new Rec_Template("notfollow");
    m_tpl->m_followDetectionRange = 4.5f;
    const testsupport::Bytes bytes = testsupport::writeRecord(*m_tpl);
    Bor_FriendlyAIComponent_Template read;
    const testsupport::ReadResult r = testsupport::readRecord(read, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(read.m_followDetectionRange, 4.5f);
    ASSERT_NE(read.m_goToBehavior, nullptr);
    EXPECT_TRUE(read.m_goToBehavior->IsClassCRC(Bor_AIGroundRoamBehavior_Template::GetClassCRCStatic()));
    m_tpl.reset(new Bor_FriendlyAIComponent_Template());
    std::swap(m_tpl->m_goToBehavior, read.m_goToBehavior);
    std::swap(m_tpl->m_followBehavior, read.m_followBehavior);
    std::swap(m_tpl->m_waitBehavior, read.m_waitBehavior);
    friendly();
    EXPECT_EQ(m_friend->getGoToBehavior(), nullptr);
    EXPECT_EQ(m_friend->getFollowBehavior(), nullptr);
    EXPECT_NE(m_friend->getWaitBehavior(), nullptr);
    EXPECT_EQ(m_friend->getDanceBehavior(), nullptr);

    // An unknown behaviour class fails the read, naming it.
    testsupport::Bytes bad = testsupport::writeRecord(defaults);
    // The last slot before the range is the dance: its empty CRC becomes an
    // unknown one.
    const size_t danceAt = bad.size() - 8;
    ASSERT_EQ(testsupport::be32At(bad, danceAt), 0xFFFFFFFFu);
    for (int i = 0; i < 4; ++i)
        bad[danceAt + i] = u8(0x12345678u >> (24 - 8 * i));
    Bor_FriendlyAIComponent_Template unknown;
    const ReadFailure failure = testsupport::readFailureOf(unknown, bad);
    EXPECT_EQ(failure.cause, ReadFailureCause::UnknownClass);
    EXPECT_EQ(failure.detail, 0x12345678u);
}

// The walk to an order's sender counts as done with an arrival distance of
// 0, or when the squared distance is within the arrival distance itself.
TEST_F(FriendlyComponentFixture, TheWalkToTheSenderIsDoneByTheSquaredDistanceAgainstTheArrivalDistance) {
    struct Row {
        const char* name;
        f32 distance;
        f32 arrival;
        bool done;
    };
    const Row rows[] = {
        {"0.5 with 0.3 (0.25 <= 0.3)", 0.5f, 0.3f, true},
        {"0.6 with 0.3 (0.36 > 0.3)", 0.6f, 0.3f, false},
        {"1.5 with 2.0 (2.25 > 2.0)", 1.5f, 2.f, false},
        {"0.0 arrival: done at once", 8.f, 0.f, true},
    };
    friendly();
    for (const Row& row : rows) {
        Marker& m = marker(at(row.distance));
        EXPECT_EQ(m_friend->isWalkDone(m.order("wait", row.arrival)), row.done) << row.name;
    }
    // A sender that is gone is never reached unless the distance is 0.
    Bor_EventAIOrder gone;
    gone.setSender(ObjectRef(0x7777u));
    EXPECT_FALSE(m_friend->isWalkDone(gone));
    gone.m_distance = 0.f;
    EXPECT_TRUE(m_friend->isWalkDone(gone));
}

// (current step, event) -> next step, for each order word.
TEST_F(FriendlyComponentFixture, AnOrderReachedStartsItsBehaviourWithTheOrderAndItsEndChainsOn) {
    struct Row {
        const char* word;
        const char* behaviour;
        bool endsInRoam; // its end, with a silent marker
    };
    const Row rows[] = {
        {"wait", "wait", true}, {"trigger", "trigger", true}, {"pedestal", "pedestal", true},
        {"jump", "jump", true}, {"exit", "exit", false},
    };
    for (const Row& row : rows) {
        clearAll();
        m_markers.clear();
        friendly();
        Marker& m = marker(at(0.3f));
        send(m.order(row.word));
        EXPECT_TRUE(m_friend->isPendingOrder()) << row.word;
        step();
        EXPECT_EQ(current(), row.behaviour) << row.word;
        EXPECT_TRUE(m_friend->hasArrived()) << row.word;
        EXPECT_EQ(m_friend->getOrderBehavior(), m_friend->getCurrentBehavior()) << row.word;
        EXPECT_EQ(rec(m_friend->getCurrentBehavior())->dataGiven, 1) << row.word;
        m_friend->onBehaviorFinished();
        if (row.endsInRoam) {
            EXPECT_EQ(current(), "roam") << row.word;
            EXPECT_EQ(m.asked, 1) << row.word;
            EXPECT_FALSE(m_friend->isOrderActive()) << row.word;
            EXPECT_EQ(m_friend->getOrdersDone(), 1u) << row.word;
        } else {
            // The exit leaves the level: disabled, not destroyed.
            EXPECT_FALSE(m_moverActor->isEnabled()) << row.word;
            EXPECT_EQ(m_friend->getOrdersDone(), 1u) << row.word;
        }
    }
}

TEST_F(FriendlyComponentFixture, AFarOrderIsWalkedToThenPerformed) {
    friendly();
    Marker& m = marker(at(5.f));
    send(m.order("wait"));
    step();
    EXPECT_EQ(current(), "goto");
    EXPECT_FALSE(m_friend->hasArrived());
    EXPECT_EQ(m_friend->getGoToBehavior()->getTarget(), m.actor->getRef());
    EXPECT_EQ(m_friend->getGoToBehavior()->getArrivalDistance(), 0.3f);
    // The go-to reports its arrival: the order starts.
    m_friend->onBehaviorFinished();
    EXPECT_EQ(current(), "wait");
    EXPECT_TRUE(m_friend->hasArrived());
}

TEST_F(FriendlyComponentFixture, GotoAsksTheMarkerForTheNextOrderAndWalksOnLockedToIt) {
    friendly();
    Marker& first = marker(at(0.2f));
    Marker& next = marker(at(6.f));
    first.answers = true;
    first.next = next.order("wait", 0.3f, 1);
    send(first.order("goto"));
    step();
    EXPECT_EQ(first.asked, 1);
    EXPECT_TRUE(m_friend->isNextOrderLocked());
    EXPECT_TRUE(m_friend->isOrderActive());
    step();
    EXPECT_EQ(current(), "goto");
    EXPECT_EQ(m_friend->getGoToBehavior()->getTarget(), next.actor->getRef());
    // Locked: an order from another sender is dropped without a change.
    Marker& other = marker(at(1.f));
    send(other.order("exit"));
    EXPECT_FALSE(m_friend->isPendingOrder());
    EXPECT_TRUE(m_friend->isNextOrderLocked());
    // From the locked sender it is accepted and clears the lock.
    send(next.order("wait", 0.f));
    EXPECT_TRUE(m_friend->isPendingOrder());
    EXPECT_FALSE(m_friend->isNextOrderLocked());
    step();
    EXPECT_EQ(current(), "wait");
}

TEST_F(FriendlyComponentFixture, GotoWithASilentMarkerStaysAndAsksAgainEveryFrame) {
    friendly();
    Marker& m = marker(at(0.2f));
    send(m.order("goto"));
    step();
    EXPECT_EQ(m.asked, 1);
    EXPECT_FALSE(m_friend->isNextOrderLocked());
    // Made current by nothing: the go-to's arrival report repeats it.
    m_friend->startGoto(const_cast<Bor_EventAIOrder&>(m_friend->getCurrentOrder()));
    for (int i = 0; i < 3; ++i)
        m_friend->onBehaviorFinished();
    EXPECT_EQ(m.asked, 4);
    EXPECT_TRUE(m_friend->isOrderActive());
}

TEST_F(FriendlyComponentFixture, AJumpOrderWhileJumpingRestartsTheJump) {
    friendly();
    Marker& m = marker(at(0.2f));
    send(m.order("jump"));
    step();
    ASSERT_EQ(current(), "jump");
    Rec* jump = rec(m_friend->getJumpBehavior());
    EXPECT_EQ(jump->activations, 1);
    send(m.order("jump"));
    step();
    EXPECT_EQ(current(), "jump");
    EXPECT_EQ(jump->activations, 2);
    EXPECT_EQ(jump->deactivations, 1);
}

TEST_F(FriendlyComponentFixture, AHitReactionResumesTheWalkOrTheOrderItBroke) {
    friendly();
    Marker& far = marker(at(5.f));
    send(far.order("wait"));
    step();
    ASSERT_EQ(current(), "goto");
    // During the walk: the walk resumes.
    m_friend->setBehavior(m_friend->getReceiveHitBehavior(), 0);
    m_friend->onBehaviorFinished();
    EXPECT_EQ(current(), "goto");
    // During the order: the order's behaviour starts again.
    m_friend->onBehaviorFinished();
    ASSERT_EQ(current(), "wait");
    Rec* wait = rec(m_friend->getWaitBehavior());
    m_friend->setBehavior(m_friend->getReceiveHitBehavior(), 0);
    m_friend->onBehaviorFinished();
    EXPECT_EQ(current(), "wait");
    EXPECT_EQ(wait->activations, 2);
    EXPECT_EQ(wait->dataGiven, 2);
}

TEST_F(FriendlyComponentFixture, ADanceCancelsTheOrderAndIgnoresCrushesWhileOutsideItTheyReachTheBase) {
    friendly();
    Marker& m = marker(at(5.f));
    send(m.order("wait"));
    step();
    Bor_EventDance dance;
    dance.setSender(m.actor->getRef());
    m_moverActor->onEvent(&dance);
    EXPECT_TRUE(m_friend->isPendingDance());
    EXPECT_EQ(m_friend->getDanceBehavior()->getPartner(), m.actor->getRef());
    step();
    EXPECT_EQ(current(), "dance");
    EXPECT_FALSE(m_friend->isOrderActive());
    EXPECT_FALSE(m_friend->isNextOrderLocked());

    EventCrushed crush;
    crush.setSender(m_hero->getRef());
    m_moverActor->onEvent(&crush);
    step();
    EXPECT_EQ(current(), "dance");
    m_friend->setBehavior(m_friend->getRoamBehavior(), 0);
    m_moverActor->onEvent(&crush);
    step();
    EXPECT_EQ(current(), "crush");
}

TEST_F(FriendlyComponentFixture, OrdersAndDancesAreIgnoredWhileMurkelified) {
    friendly();
    m_friend->setBehavior(m_friend->getMurkelifiedBehavior(), 0);
    Marker& m = marker(at(0.2f));
    send(m.order("wait"));
    EXPECT_FALSE(m_friend->isPendingOrder());
    Bor_EventDance dance;
    dance.setSender(m.actor->getRef());
    m_moverActor->onEvent(&dance);
    EXPECT_FALSE(m_friend->isPendingDance());
}

TEST_F(FriendlyComponentFixture, APlayerStrictlyWithinTheDetectionRangeIsFollowedWhileRoaming) {
    struct Row {
        const char* name;
        Vec2d hero;
        bool follows;
    };
    const Row rows[] = {
        {"exactly at the range", Vec2d(5.f, 0.5f), false},
        {"inside, ahead", Vec2d(4.9f, 0.5f), true},
        {"inside, behind", Vec2d(-4.9f, 0.5f), true},
    };
    for (const Row& row : rows) {
        clearAll();
        friendly();
        placeHero(row.hero.x);
        step();
        EXPECT_EQ(current(), row.follows ? "follow" : "roam") << row.name;
        if (row.follows) {
            EXPECT_EQ(m_friend->getFollowBehavior()->getFollowTarget(), m_hero->getRef()) << row.name;
        }
    }
}

} // namespace
} // namespace friendlytest

namespace friendlytest {
namespace {

// On the real mover and ground: the friend's go-to takes it to the marker
// that ordered it to wait for a player (its arrival measured on the stuck
// edge while its walk is current), it waits there until the hero comes up,
// asks the marker for what follows, is sent the exit and leaves the level.
// The marker stands 1.5 away with an arrival distance of 2.0: not reached by
// the order's own test (2.25 > 2.0), so the go-to runs, and reached by the
// go-to's (1.5 <= 4.0) once its walk is current. The test world has no
// gravity for the walk's force, so no distance walked is measured here.
TEST_F(FriendlyComponentFixture, AFriendGoesToAMarkerWaitsForTheHeroAndExits) {
    delete m_tpl->m_goToBehavior;
    auto* goTo = new Bor_AIFriendly_GoToTargetBehavior_Template();
    goTo->m_idle = new aitest::RecAction_Template();
    goTo->m_move = new AIWalkInDirAction_Template();
    goTo->m_startIdleDelay = 0.f;
    goTo->m_stuckDelay = 100.f;
    m_tpl->m_goToBehavior = goTo;
    delete m_tpl->m_waitBehavior;
    auto* wait = new Bor_AIFriendly_WaitBehavior_Template();
    wait->m_idleAction = new aitest::RecAction_Template();
    m_tpl->m_waitBehavior = wait;
    friendly();
    const f32 startX = m_moverActor->get2DPos().x;
    Marker& m = marker(at(1.5f));
    send(m.order("wait", 2.f, 1, 1.f));
    step();
    ASSERT_EQ(current(), "goto");
    int frames = 0;
    while (current() == "goto" && frames < 60) {
        step();
        ++frames;
    }
    ASSERT_EQ(m_friend->getCurrentBehavior(), m_friend->getWaitBehavior()) << "never arrived";
    EXPECT_NEAR(m_moverActor->get2DPos().x, startX, 0.05f);
    // No player near: it keeps waiting.
    for (int i = 0; i < 30; ++i)
        step();
    EXPECT_EQ(m_friend->getCurrentBehavior(), m_friend->getWaitBehavior());
    // The hero comes up: the wait ends and the marker is asked.
    m.answers = true;
    m.next = m.order("exit", 0.f);
    placeHero(0.5f);
    step();
    EXPECT_EQ(m_friend->getOrdersDone(), 1u);
    EXPECT_TRUE(m_friend->isNextOrderLocked());
    step();
    // The marker sends the exit it holds: accepted from the locked sender.
    send(m.order("exit", 0.f));
    step();
    ASSERT_EQ(current(), "exit");
    m_friend->onBehaviorFinished();
    EXPECT_FALSE(m_moverActor->isEnabled());
    EXPECT_EQ(m_friend->getOrdersDone(), 2u);
}

} // namespace
} // namespace friendlytest

namespace friendlytest {
namespace {

// Two friends on the real movers, ground and avoidance manager, each with
// its avoidance component, beside the hero's record: the hero walks away
// from them; both follow him (strictly within their detection range),
// walking along the ground, pulled on by the neighbour ahead, and their
// records keep them apart: never nearer than their two bodies.
class SideBySideTest : public FriendlyFixture {
protected:
    static constexpr f32 Body = 0.45f;
    static constexpr u32 FriendFaction = 4; // nothing to anyone

    void SetUp() override {
        FriendlyFixture::SetUp();
        Bor_AvoidanceManager::create();
        m_heroRecord = Bor_AvoidanceManager::instance()->addMember(m_hero->getRef());
        m_friendTpl.m_faction = FriendFaction;
        m_friendTpl.m_health = 60;
        m_friendTpl.m_roamBehavior = new Rec_Template("roam");
        auto* follow = new Bor_AIGroundFollowBehavior_Template();
        follow->m_idle = new aitest::RecAction_Template();
        auto* walk = new AIWalkInDirAction_Template();
        walk->m_walkForce = 6400.f;
        walk->m_walkForceRandom = 0.f;
        walk->m_maxSpeed = 2.5f;
        walk->m_maxSpeedRandom = 0.f;
        walk->m_minWalkTime = 100.f;
        walk->m_maxWalkTime = 100.f;
        follow->m_move = walk;
        follow->m_uturn = new aitest::RecAction_Template();
        follow->m_moveStopDelay = 0.1f;
        follow->m_pushedMoveDelay = 0.2f;
        follow->m_giveUpRange = 8.f;
        m_friendTpl.m_followBehavior = follow;
        m_avoidTpl.m_active = 1;
        m_avoidTpl.m_radius = 0.6f;
        m_avoidTpl.m_margin = 0.1f;
        m_moverTpl.m_radius = 0.4f;
    }
    void TearDown() override {
        m_friends.clear();
        FriendlyFixture::TearDown();
        Bor_AvoidanceManager::destroy();
    }
    struct Friend {
        std::unique_ptr<Actor> actor;
        StickToPolylinePhysComponent* mover = nullptr;
        Bor_FriendlyAIComponent* mind = nullptr;
        Bor_AvoidanceComponent* avoidance = nullptr;
    };
    Friend& addFriend(f32 x) {
        m_friends.emplace_back();
        Friend& f = m_friends.back();
        f.actor.reset(new Actor());
        f.actor->setPos(Vec3d(x, 0.5f, 0.f));
        f.actor->onBecomeActive();
        f.mover = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*f.actor, m_moverTpl);
        f.mind = zoktest::addLoadedComponent<Bor_FriendlyAIComponent>(*f.actor, m_friendTpl);
        f.avoidance = zoktest::addLoadedComponent<Bor_AvoidanceComponent>(*f.actor, m_avoidTpl);
        f.actor->setFlag(Pickable::Flag_Active, true);
        f.avoidance->onBecomeActive();
        for (int i = 0; i < 3 && !f.mover->isStuck(); ++i)
            f.mover->Update(1.f / 60.f);
        f.mind->setBehavior(f.mind->getRoamBehavior(), 0);
        return f;
    }
    void frame(f32 dt) {
        // The hero's record, as his controller keeps it each frame: where he
        // stands, and he never gives way.
        m_heroRecord->radius = 1.f;
        m_heroRecord->pos = m_hero->get2DPos();
        m_heroRecord->targetPos = m_heroRecord->pos;
        m_heroRecord->blocked = 1;
        for (Friend& f : m_friends) {
            f.mover->Update(dt);
            f.mind->Update(dt);
            f.avoidance->Update(dt);
        }
        Bor_AvoidanceManager::instance()->update(dt);
    }

    Bor_FriendlyAIComponent_Template m_friendTpl;
    Bor_AvoidanceComponent_Template m_avoidTpl;
    StickToPolylinePhysComponent_Template m_moverTpl;
    std::deque<Friend> m_friends;
    Bor_SquadMemberData* m_heroRecord = nullptr;
};

TEST_F(SideBySideTest, TwoFriendsFollowTheHeroWithoutOverlapping) {
    line({Vec2d(-30.f, 0.f), Vec2d(30.f, 0.f)});
    Friend& a = addFriend(0.f);
    Friend& b = addFriend(1.3f);
    const f32 startA = a.actor->get2DPos().x;
    const f32 startB = b.actor->get2DPos().x;
    f32 heroX = 4.f;
    m_hero->setPos(Vec3d(heroX, 0.5f, 0.f));
    const f32 dt = 1.f / 60.f;
    f32 closest = 100.f;
    int bothFollowing = 0;
    for (int i = 0; i < 240; ++i) {
        // The hero walks on at 1.5 a second for two seconds, then stands.
        if (i < 120)
            heroX += 1.5f * dt;
        m_hero->setPos(Vec3d(heroX, 0.5f, 0.f));
        frame(dt);
        const bool following = a.mind->getCurrentBehavior() == a.mind->getFollowBehavior() &&
                               b.mind->getCurrentBehavior() == b.mind->getFollowBehavior();
        bothFollowing += following ? 1 : 0;
        const f32 apart = (a.actor->get2DPos() - b.actor->get2DPos()).norm();
        closest = apart < closest ? apart : closest;
    }
    EXPECT_GT(bothFollowing, 200);
    EXPECT_EQ(Bor_AvoidanceManager::instance()->getMembers().size(), 3u) << "the hero's and the two friends'";
    EXPECT_GT(a.actor->get2DPos().x - startA, 2.f) << "the one behind walked after the hero";
    EXPECT_GT(b.actor->get2DPos().x - startB, 2.f) << "the one ahead walked after the hero";
    EXPECT_GE(closest, 2.f * Body) << "the two bodies overlapped";
    // In file behind him, the one that was ahead still ahead, neither on the
    // hero's record.
    EXPECT_LT(a.actor->get2DPos().x, b.actor->get2DPos().x);
    EXPECT_LT(b.actor->get2DPos().x, heroX - 1.f);
}

} // namespace
} // namespace friendlytest
