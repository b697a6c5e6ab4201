// The friendly ground characters' behaviours and the avoidance record: the
// go-to's arrival along the edge, the wait's fidget and ends, the red
// wizard's event list, greeting and follow, the dance, the pedestal, the
// swim's heading and pushes, and the avoidance component's record.
#include <gtest/gtest.h>

#include <memory>

#include "core/math/Seeder.h"
#include "engine/events/ActorEvents.h"
#include "engine/sound/Metronome.h"
#include "engine/sound/MetronomeManager.h"
#include "game/ai/Bor_AIGroundSharedSteps.h"
#include "game/events/Bor_StoneEvents.h"
#include "game/friends/Bor_AIFriendly_JumpToTargetBehavior.h"
#include "game/friends/Bor_AIFriendly_WaitBehavior.h"
#include "game/friends/Bor_AIRedWizardPedestalBehavior.h"
#include "game/friends/Bor_AIRedWizardRoamBehavior.h"
#include "game/friends/Bor_AIRedWizardWaterSwimBehavior.h"
#include "game/friends/Bor_RedWizardAIComponent.h"
#include "game/manager/Bor_AvoidanceComponent.h"
#include "game/manager/Bor_AvoidanceManager.h"
#include "gameplay/ai/AIJumpToTargetAction.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "support/Bytes.h"
#include "tests/game/friends/FriendlyGroundTestSupport.h"
#include "tests/gameplay/ai/AITestSupport.h"

namespace friendlytest {
namespace {

using aitest::RecAction_Template;

// --- go-to ---------------------------------------------------------------------

TEST_F(FriendlyComponentFixture, TheGoToArrivesByTheDistanceAlongTheEdgeAgainstTheArrivalDistanceSquared) {
    struct Row {
        const char* name;
        f32 along;
        f32 arrival; // negative: a plain event (1.0)
        bool inAir;
        bool arrived;
    };
    // The distance itself, not its square, is held against the square of the arrival distance.
    // With 0.3 the limit is 0.09, so 0.08 arrives while 0.5 and 0.6 do not. With 2.0 the limit is
    // 4, so 1.5 arrives, and with 0.0 the limit is 0, so 0.5 stays away.
    const Row rows[] = {
        {"0.5 with 0.3 (0.5 > 0.09)", 0.5f, 0.3f, false, false},
        {"0.08 with 0.3", 0.08f, 0.3f, false, true},
        {"0.6 with 0.3", 0.6f, 0.3f, false, false},
        {"1.5 with 2.0 (1.5 <= 4)", 1.5f, 2.f, false, true},
        {"0.0 arrival, 0.5 away", 0.5f, 0.f, false, false},
        {"a plain event: 1.0", 0.9f, -1.f, false, true},
        {"in the air", 0.01f, 0.3f, true, false},
    };
    for (const Row& row : rows) {
        clearAll();
        m_markers.clear();
        // The template slot has to be replaced before friendly() runs, because the behaviour read
        // back below comes from the component built on this template. The old template is freed
        // first, since the slot holds a raw pointer.
        delete m_tpl->m_goToBehavior;
        auto* goTo = new Bor_AIFriendly_GoToTargetBehavior_Template();
        goTo->m_move = new AIWalkInDirAction_Template();
        goTo->m_idle = new RecAction_Template();
        m_tpl->m_goToBehavior = goTo;
        if (row.inAir) {
            // The floor lies 25 below the starting point, so the mover has no edge under it when
            // hasArrived is asked. A mover off the ground has not arrived even at 0.01 from the
            // marker, well under the limit of 0.09.
            line({Vec2d(-30.f, -20.f), Vec2d(30.f, -20.f)});
            friendly(Vec2d(0.f, 5.f));
        } else {
            friendly();
        }
        // This guards the row's premise: a grounded row in which the mover had not settled would
        // fail to arrive for the wrong reason, and the row in the air would mean nothing if the
        // mover had landed.
        ASSERT_EQ(m_mover->isStuck(), !row.inAir) << row.name;
        // Measured from where the mover settled, not from where it was placed, so that row.along
        // is the real gap between the two.
        Marker& m = marker(m_moverActor->get2DPos() + Vec2d(row.along, 0.f));
        Bor_EventAIOrder order = m.order("wait", row.arrival);
        Bor_AIFriendly_GoToTargetBehavior* b = m_friend->getGoToBehavior();
        if (row.arrival < 0.f) {
            // A plain trigger carries a sender but no arrival distance, so setData falls back on
            // 1.0, whose square is also 1.0. The row's 0.9 is therefore close enough.
            EventTrigger plain;
            plain.setSender(m.actor->getRef());
            b->setData(&plain);
        } else {
            b->setData(&order);
        }
        m_friend->setBehavior(b, 0);
        // The walk is selected by hand so that the question is asked in the same action in each
        // row, whatever action the activation picked. No update follows, so hasArrived is judged
        // on its own, without any movement.
        b->setAction(b->getMoveAction(), 0);
        EXPECT_EQ(b->hasArrived(m.actor->get2DPos()), row.arrived) << row.name;
    }
}

TEST_F(FriendlyComponentFixture, TheGoToEndsAtOnceWhenItsTargetIsGone) {
    friendly();
    Bor_EventAIOrder order;
    order.setSender(ObjectRef(0x4242u));
    // The order's id names what is performed on arrival, which is why current() reads "wait" below
    // and not the go-to.
    order.m_id = StringID("wait");
    m_moverActor->onEvent(&order);
    step();
    // Not reached (the sender is gone, the distance not 0): the walk starts
    // and ends on its first update, in the same frame, which performs the
    // order in place.
    EXPECT_EQ(current(), "wait");
    // The component counts the go-to as arrived although no distance was covered: the end of the
    // walk is what sets it, not nearness to the marker.
    EXPECT_TRUE(m_friend->hasArrived());
}

// --- wait ----------------------------------------------------------------------

class WaitTest : public FriendlyComponentFixture {
protected:
    // Builds a friend whose wait behaviour has recording actions, so that action changes can be
    // watched without animations. The template must be complete before friendly() builds the
    // component. The result is null if the wait slot holds another class, so a caller that depends
    // on it should check it.
    Bor_AIFriendly_WaitBehavior* waiter(i32 triggerTarget = 0, bool fidget = true) {
        delete m_tpl->m_waitBehavior;
        auto* w = new Bor_AIFriendly_WaitBehavior_Template();
        w->m_idleAction = new RecAction_Template();
        if (fidget)
            w->m_fidgetAction = new RecAction_Template();
        w->m_triggerTarget = triggerTarget;
        m_tpl->m_waitBehavior = w;
        friendly();
        return DynamicCast<Bor_AIFriendly_WaitBehavior>(m_friend->getWaitBehavior());
    }
};

TEST_F(WaitTest, TheFirstFidgetComesAfterTheDelayDrawnAfterTheIdleActionsOwnDraw) {
    Bor_AIFriendly_WaitBehavior* w = waiter();
    ASSERT_NE(w, nullptr);
    Marker& m = marker(at(0.2f));
    Bor_EventAIOrder order = m.order("wait", 0.3f, 0);
    // The expected delay is found by replaying the shared random sequence: seed with 0, throw away
    // the first number, keep the second as r, then seed with 0 again so that startWait draws the
    // same numbers. One more or one fewer draw before the fidget delay would shift the sequence
    // and break the match.
    Seeder::resetShared(0);
    Seeder::getSharedSeeder().GetFloat(); // setAction(idle)'s anim number
    const f32 r = Seeder::getSharedSeeder().GetFloat();
    Seeder::resetShared(0);
    m_friend->startWait(order);
    ASSERT_EQ(m_friend->getCurrentBehavior(), w);
    // The delay runs from 10 up to 15 seconds; a draw of 0.5, for example, gives 12.5.
    EXPECT_FLOAT_EQ(w->getFidgetCountdown(), 10.f + 5.f * r);
    EXPECT_EQ(w->getCurrentAction(), w->getIdleAction());
    // Counted only while idling; at 0 the fidget plays, its end draws anew.
    const f32 total = w->getFidgetCountdown();
    // A whole second spent in the fidget must leave the countdown untouched, otherwise the time
    // between fidgets would depend on how long the fidget itself lasts.
    w->setAction(w->getFidgetAction(), 0);
    w->update(1.f);
    EXPECT_FLOAT_EQ(w->getFidgetCountdown(), total);
    w->setAction(w->getIdleAction(), 0);
    // This leaves 0.5 on the countdown, so the idle goes on. The next 0.5 brings it to 0, and the
    // same update switches to the fidget.
    w->update(total - 0.5f);
    EXPECT_EQ(w->getCurrentAction(), w->getIdleAction());
    w->update(0.5f);
    EXPECT_EQ(w->getCurrentAction(), w->getFidgetAction());
    EXPECT_EQ(w->getFidgetCountdown(), 0.f);
    // The end of the fidget is signalled by hand, as the recording action has no animation to
    // finish. It is this step that draws the next delay; until then the countdown rests at 0.
    w->onActionFinished();
    EXPECT_EQ(w->getCurrentAction(), w->getIdleAction());
    EXPECT_GE(w->getFidgetCountdown(), 10.f);
    // The upper bound is strict because the random draw stays below 1.
    EXPECT_LT(w->getFidgetCountdown(), 15.f);
}

TEST_F(WaitTest, EachModeEndsOnlyOnItsOwnSignal) {
    struct Row {
        const char* name;
        i32 mode;
        f32 heroDistance;
        bool trigger;
        bool ends;
    };
    // Mode 0 ends on neither signal, mode 1 on a player strictly nearer than the range of 3, and
    // mode 2 on a trigger. The trigger rows keep the player at 50, so that nearness cannot be what
    // ends the wait.
    const Row rows[] = {
        {"mode 0, player near", 0, 1.f, false, false},   {"mode 0, trigger", 0, 50.f, true, false},
        {"mode 1, player at 2.9", 1, 2.9f, false, true}, {"mode 1, player at 3.0", 1, 3.f, false, false},
        {"mode 1, trigger", 1, 50.f, true, false},       {"mode 2, player near", 2, 1.f, false, false},
        {"mode 2, trigger", 2, 50.f, true, true},
    };
    for (const Row& row : rows) {
        clearAll();
        m_markers.clear();
        Bor_AIFriendly_WaitBehavior* w = waiter();
        // The player starts far away so that the step() which begins the wait cannot already end
        // it in mode 1. The row's own distance is applied once the wait is known to be running.
        placeHero(50.f);
        Marker& m = marker(at(0.2f));
        Bor_EventAIOrder order = m.order("wait", 0.3f, row.mode, 3.f);
        m_moverActor->onEvent(&order);
        step();
        ASSERT_EQ(m_friend->getCurrentBehavior(), w) << row.name;
        placeHero(row.heroDistance);
        if (row.trigger) {
            EventTrigger trigger;
            trigger.setSender(m.actor->getRef());
            // The trigger goes through the actor rather than straight to the behaviour, so the
            // component's forwarding is covered as well. No update is needed, since this signal
            // acts on arrival.
            m_moverActor->onEvent(&trigger);
        } else {
            // Nearness is looked at during an update, so moving the player has no effect until one
            // has run.
            w->update(1.f / 60.f);
        }
        // Its end, with a silent marker, is the roam.
        EXPECT_EQ(m_friend->getCurrentBehavior() != w, row.ends) << row.name;
    }
}

TEST_F(WaitTest, APlainEventWaitsForAPlayerWithinThree) {
    Bor_AIFriendly_WaitBehavior* w = waiter();
    EventTrigger plain;
    // A trigger has no wait mode or range to copy, so setData has to fill in both: mode 1 with a
    // range of 3. Values left over from an earlier order must not survive here.
    w->setData(&plain);
    EXPECT_EQ(w->getWaitMode(), 1);
    EXPECT_EQ(w->getRange(), 3.f);
}

TEST_F(WaitTest, TheGiverIsToldOnlyWhenAskedAndWhileItExists) {
    for (i32 triggerTarget : {0, 1}) {
        clearAll();
        m_markers.clear();
        Bor_AIFriendly_WaitBehavior* w = waiter(triggerTarget);
        Marker& m = marker(at(0.2f));
        Bor_EventAIOrder order = m.order("wait");
        m_friend->startWait(order);
        // The marker counts the replies it receives, so the template's flag doubles as the
        // expected count: 0 replies when it is off, 1 when it is on.
        EXPECT_EQ(m.processed, triggerTarget) << triggerTarget;
        if (triggerTarget) {
            EXPECT_EQ(m.processedBy, m_moverActor->getRef());
        }
        // A giver that is gone receives nothing, and nothing breaks.
        Bor_EventAIOrder gone;
        gone.setSender(ObjectRef(0x5151u));
        w->setData(&gone);
        // Called directly, with the giver's reference leading to no actor. The first marker's
        // count must stay as it was, which shows that the reply follows the newest data and not
        // the earlier giver.
        w->triggerTarget();
        EXPECT_EQ(m.processed, triggerTarget);
    }
}

// --- red wizard ----------------------------------------------------------------

class RedWizardTest : public FriendlyFixture {
protected:
    void SetUp() override {
        FriendlyFixture::SetUp();
        // Filled in here but not yet used: tests and derived fixtures add event behaviours or swap
        // slots, and wizard() then builds the component from the result. Changes that shape the
        // component must therefore come before wizard().
        m_tpl.reset(new Bor_RedWizardAIComponent_Template());
        m_tpl->m_faction = WizardFaction;
        m_tpl->m_health = 60;
        m_tpl->m_attackDelayMax = 0.f;
        auto* roam = new Bor_AIRedWizardRoamBehavior_Template();
        roam->m_idle = new RecAction_Template();
        roam->m_move = new AIWalkInDirAction_Template();
        roam->m_greetAction = new RecAction_Template();
        roam->m_startIdleDelay = 0.f;
        // The walk is driven by hand: no standstill turn.
        roam->m_stuckDelay = 100.f;
        m_tpl->m_roamBehavior = roam;
        m_tpl->m_followBehavior = new Bor_AIGroundFollowBehavior_Template();
    }
    void TearDown() override {
        m_wizard = nullptr;
        FriendlyFixture::TearDown();
        // The template is released last, after the base fixture has torn down, because the
        // components were built on it.
        m_tpl.reset();
    }
    // Puts a wizard on the ground, already roaming. A floor is laid only if there is no line yet,
    // so a test can supply its own. The returned pointer belongs to the mover's actor and is no
    // longer valid after clearAll().
    Bor_RedWizardAIComponent* wizard(Vec2d at = Vec2d(0.f, 0.5f)) {
        if (m_lines.empty())
            line({Vec2d(-30.f, 0.f), Vec2d(30.f, 0.f)});
        mover(at);
        m_moverActor->onBecomeActive();
        m_wizard = zoktest::addLoadedComponent<Bor_RedWizardAIComponent>(*m_moverActor, *m_tpl);
        if (AIData* data = m_ai.addActor(ActorRef(m_moverActor), DepthRange(0.f)))
            data->m_faction = WizardFaction;
        // The wizard is placed slightly above the floor and needs a few updates to settle. The
        // loop stops as soon as he stands on an edge and gives up after three, so it cannot hang
        // when there is no ground.
        for (int i = 0; i < 3 && !m_mover->isStuck(); ++i)
            m_mover->Update(1.f / 60.f);
        m_wizard->setBehavior(m_wizard->getRoamBehavior(), 0);
        return m_wizard;
    }
    Bor_AIRedWizardRoamBehavior* roam() const {
        return DynamicCast<Bor_AIRedWizardRoamBehavior>(m_wizard->getRoamBehavior());
    }

    std::unique_ptr<Bor_RedWizardAIComponent_Template> m_tpl;
    Bor_RedWizardAIComponent* m_wizard = nullptr;
};

TEST_F(RedWizardTest, TheFirstEventBehaviourThatAcceptsAnEventStartsAndAnAcceptedOneIsNotRestarted) {
    // Both templates accept the same event class, so only their order in the list can decide which
    // one starts.
    m_tpl->m_eventBehaviors.push_back(new Rec_Template("first", EventTrigger::GetClassCRCStatic()));
    m_tpl->m_eventBehaviors.push_back(new Rec_Template("second", EventTrigger::GetClassCRCStatic()));
    // A null entry keeps its place in the built list, hence the size of 3 below. The indices of
    // the template's list and of the component's list therefore stay in step, which the lookups by
    // index rely on.
    m_tpl->m_eventBehaviors.push_back(nullptr);
    wizard();
    ASSERT_EQ(m_wizard->getEventBehaviors().size(), 3u);
    Rec* first = rec(m_wizard->getEventBehaviors()[0]);
    Rec* second = rec(m_wizard->getEventBehaviors()[1]);
    EventTrigger trigger;
    // The component hears an event class on its actor only after being registered for it, so this
    // has to come before the first trigger is sent.
    m_moverActor->registerEvent(EventTrigger::GetClassCRCStatic(), m_wizard);
    m_moverActor->onEvent(&trigger);
    EXPECT_EQ(m_wizard->getCurrentBehavior(), first);
    EXPECT_EQ(first->events, 1);
    EXPECT_EQ(second->events, 0);
    m_moverActor->onEvent(&trigger);
    // The second trigger is accepted by the behaviour that is already running. It is passed on to
    // it, so the event count rises, but no new activation happens, which would throw away its
    // progress.
    EXPECT_EQ(first->activations, 1);
    EXPECT_GE(first->events, 2);
    // Its end sends the wizard back to roaming.
    m_wizard->onBehaviorFinished();
    EXPECT_EQ(m_wizard->getCurrentBehavior(), m_wizard->getRoamBehavior());
}

TEST_F(RedWizardTest, TheFollowSlotKeepsOnlyAGroundFollow) {
    delete m_tpl->m_followBehavior;
    // A roam behaviour is a valid ground behaviour of the wrong class for this slot. The component
    // drops it and leaves the slot null, and the updates below must then cope with a player close
    // by and nothing to follow him with.
    m_tpl->m_followBehavior = new Bor_AIGroundRoamBehavior_Template();
    wizard();
    EXPECT_EQ(m_wizard->getFollowBehavior(), nullptr);
    placeHero(1.f);
    m_mover->Update(1.f / 60.f);
    m_wizard->Update(1.f / 60.f);
    EXPECT_EQ(m_wizard->getCurrentBehavior(), m_wizard->getRoamBehavior());
}

TEST_F(RedWizardTest, APlayerExactlyAtTheDetectionRangeIsNotFollowedOneInsideIs) {
    // The range is 5 and the comparison is strict: exactly 5 is outside, 4.99 is inside. The
    // second value is negative, which also shows that a player on the left is found.
    for (f32 x : {5.f, -4.99f}) {
        clearAll();
        wizard();
        placeHero(x);
        m_mover->Update(1.f / 60.f);
        m_wizard->Update(1.f / 60.f);
        const bool follows = m_wizard->getCurrentBehavior() == m_wizard->getFollowBehavior();
        EXPECT_EQ(follows, x != 5.f) << x;
    }
}

TEST_F(RedWizardTest, AFacingFriendAheadIsGreetedNotOneBehindOrFacingAway) {
    struct Row {
        const char* name;
        f32 dx;
        bool friendFlipped;
        bool greets;
    };
    const Row rows[] = {
        {"1.9 ahead, facing the wizard", 1.9f, true, true},
        {"1.9 behind", -1.9f, true, false},
        {"1.9 ahead, facing away", 1.9f, false, false},
        {"2.0 ahead (not strictly within)", 2.f, true, false},
    };
    for (const Row& row : rows) {
        clearAll();
        wizard();
        Actor* buddy = other(GreetedFaction, at(row.dx));
        // A flipped friend faces left, so one standing to the right of the wizard looks at him.
        // The greeting needs both the friend ahead and the friend turned toward the wizard.
        buddy->setFlipped(row.friendFlipped ? 1 : 0);
        Bor_AIRedWizardRoamBehavior* r = roam();
        // False means walking to the right, which makes a positive dx lie ahead. The walk is
        // started and updated directly, so the component's own search for players to follow plays
        // no part.
        r->startMove(false);
        r->updateMove(1.f / 60.f);
        EXPECT_EQ(r->getCurrentAction() == r->getGreetAction(), row.greets) << row.name;
    }
}

TEST_F(RedWizardTest, TheNextGreetingNeedsMoreThanTheCooldownOfWalking) {
    wizard();
    Actor* buddy = other(GreetedFaction, at(1.f));
    buddy->setFlipped(1);
    Bor_AIRedWizardRoamBehavior* r = roam();
    r->startMove(false);
    // Steps of 0.25 are exact in binary, so four of them add up to exactly 1.0 and the comparison
    // with the cooldown is not blurred by rounding. A fresh walk owes no cooldown, so the first
    // step may greet at once.
    r->updateMove(0.25f);
    ASSERT_EQ(r->getCurrentAction(), r->getGreetAction()) << "the first walking frame";
    r->onActionFinished();
    EXPECT_EQ(r->getGreetTimer(), 0.f);
    EXPECT_EQ(r->getCurrentAction(), r->getMoveAction());
    // 1.0 s of walking is not more than the cooldown; 1.25 s is.
    for (int i = 0; i < 4; ++i) {
        // The friend is put back in place before each step, so a missing greeting can come only
        // from the timer and not from a friend who is out of reach.
        buddy->setPos(Vec3d(at(1.f).x, at(1.f).y, 0.f));
        r->updateMove(0.25f);
    }
    EXPECT_EQ(r->getCurrentAction(), r->getMoveAction());
    buddy->setPos(Vec3d(at(1.f).x, at(1.f).y, 0.f));
    r->updateMove(0.25f);
    EXPECT_EQ(r->getCurrentAction(), r->getGreetAction());
    // One greeting from the first walking step and one after the cooldown; a greeting restarted in
    // between would raise the count.
    EXPECT_EQ(r->getGreetingCount(), 2u);
}

TEST_F(RedWizardTest, AListCountPastTheDataFailsTheRead) {
    testsupport::Bytes bytes = testsupport::writeRecord(*m_tpl);
    // The list's count is the record's last word.
    const size_t countAt = bytes.size() - 4;
    // Confirms that the last four bytes really are the empty list's count before they are
    // overwritten. If a field were added after the list, this would stop the test instead of
    // letting it damage some other value.
    ASSERT_EQ(testsupport::be32At(bytes, countAt), 0u);
    // Stored with the high byte first, 00 10 00 00 is 1,048,576 entries, with no data behind them.
    // The read has to report failure and leave the list empty.
    bytes[countAt] = 0x00;
    bytes[countAt + 1] = 0x10;
    Bor_RedWizardAIComponent_Template read;
    const testsupport::ReadResult r = testsupport::readRecord(read, bytes);
    EXPECT_TRUE(r.failed);
    EXPECT_TRUE(read.m_eventBehaviors.empty());
}

// --- dance ---------------------------------------------------------------------

class DanceTest : public RedWizardTest {
protected:
    void SetUp() override {
        RedWizardTest::SetUp();
        // The manager is a single shared instance. One is made here only if none exists, and
        // m_metronome then owns it; an instance made elsewhere is left alone at teardown.
        if (!MetronomeManager::instance())
            m_metronome.reset(new MetronomeManager());
        auto* d = new Bor_AIRedWizardDanceBehavior_Template();
        d->m_idle = new RecAction_Template();
        d->m_move = new AIWalkInDirAction_Template();
        m_tpl->m_eventBehaviors.push_back(d);
    }
    void TearDown() override {
        // The metronomes go before the event manager.
        m_wizard = nullptr;
        clearAll();
        m_metronome.reset();
        RedWizardTest::TearDown();
    }
    Bor_AIRedWizardDanceBehavior* dancer(Vec2d partnerAt) {
        wizard();
        // The partner's x is an offset from the wizard, while y is given on a scale where 0.5 is
        // the wizard's own level. A y of 3.5 thus puts the partner 3 above him.
        m_partner = other(GreetedFaction, at(partnerAt.x) + Vec2d(0.f, partnerAt.y - 0.5f));
        Bor_EventDance dance;
        dance.setSender(m_partner->getRef());
        // The dance is started through the component's event list, so the behaviour gets its
        // partner from the event's sender. If the event were refused, the wizard would still be
        // roaming and the cast below would give null.
        m_moverActor->onEvent(&dance);
        return DynamicCast<Bor_AIRedWizardDanceBehavior>(m_wizard->getCurrentBehavior());
    }
    std::unique_ptr<MetronomeManager> m_metronome;
    Actor* m_partner = nullptr;
};

TEST_F(DanceTest, ThePartnerIsReachedByTheHorizontalDistanceAlone) {
    struct Row {
        const char* name;
        Vec2d partner;
        bool walks;
        bool left;
    };
    const Row rows[] = {
        {"dx -0.5: walks left", Vec2d(-0.5f, 0.5f), true, true},
        {"dx 0.1: reached", Vec2d(0.1f, 0.5f), false, false},
        {"dx 0.05 but 3 above: reached", Vec2d(0.05f, 3.5f), false, false},
        {"dx 0.5: walks right", Vec2d(0.5f, 0.5f), true, false},
    };
    for (const Row& row : rows) {
        clearAll();
        Bor_AIRedWizardDanceBehavior* d = dancer(row.partner);
        ASSERT_NE(d, nullptr) << row.name;
        EXPECT_EQ(d->getPartner(), m_partner->getRef());
        // He is turned left beforehand so that the reached rows prove something: the update itself
        // must turn him to the right when he takes up his place.
        m_moverActor->setFlipped(1);
        d->update(1.f / 60.f);
        if (row.walks) {
            EXPECT_EQ(d->getCurrentAction(), d->getMoveAction()) << row.name;
            EXPECT_EQ(DynamicCast<AIWalkInDirAction>(d->getMoveAction())->isWalkingLeft(), row.left ? 1 : 0)
                << row.name;
        } else {
            EXPECT_EQ(d->getCurrentAction(), d->getIdleAction()) << row.name;
            EXPECT_FALSE(m_moverActor->isFlipped()) << row.name;
        }
    }
}

TEST_F(DanceTest, WaitForBarClearsOnTheFirstFrameNearTheBarStartAndReturnsOnReactivation) {
    // The partner is within reach from the start, so no walking gets in the way of the wait for
    // the bar.
    Bor_AIRedWizardDanceBehavior* d = dancer(Vec2d(0.05f, 0.5f));
    ASSERT_NE(d, nullptr);
    MetronomeManager* mm = MetronomeManager::instance();
    mm->start(MetronomeType_Game);
    Metronome* metronome = mm->getMetronome(MetronomeType_Game);
    // The limit is two frames of 1/60 second, about 0.0333. A value of 0.05 is still too far from
    // the bar's start, and 0.03 is near enough.
    metronome->update(0u, 0u, 0.05f);
    d->update(1.f / 60.f);
    EXPECT_TRUE(d->isWaitingForBar()) << "0.05 is not below two frames";
    metronome->update(0u, 1u, 0.03f);
    d->update(1.f / 60.f);
    EXPECT_FALSE(d->isWaitingForBar()) << "0.03 is below 0.0333";
    // Once cleared, the flag does not depend on the bar position any more: 0.5 is far over the
    // limit and the dance still goes on.
    metronome->update(0u, 1u, 0.5f);
    d->update(1.f / 60.f);
    EXPECT_FALSE(d->isWaitingForBar());
    // Made current again: it waits again.
    m_wizard->setBehavior(m_wizard->getRoamBehavior(), 0);
    m_wizard->setBehavior(d, 0);
    EXPECT_TRUE(d->isWaitingForBar());
}

TEST_F(DanceTest, ADanceWithoutAPartnerEndsOnItsFirstUpdate) {
    wizard();
    AIBehavior* d = m_wizard->getEventBehaviors()[0];
    // Made current directly, without a dance event, so no partner has been set. The first update
    // must hand control back to roaming.
    m_wizard->setBehavior(d, 0);
    d->update(1.f / 60.f);
    EXPECT_EQ(m_wizard->getCurrentBehavior(), m_wizard->getRoamBehavior());
}

// --- pedestal ------------------------------------------------------------------

class PedestalTest : public RedWizardTest {
protected:
    void SetUp() override {
        RedWizardTest::SetUp();
        auto* p = new Bor_AIRedWizardPedestalBehavior_Template();
        p->m_pedestalAction = new RecAction_Template();
        p->m_bone = StringID("B_Head");
        m_tpl->m_eventBehaviors.push_back(p);
    }
    Bor_AIRedWizardPedestalBehavior* pedestal() const {
        return DynamicCast<Bor_AIRedWizardPedestalBehavior>(m_wizard->getEventBehaviors()[0]);
    }
};

TEST_F(PedestalTest, APedestalOrderStartsItAndInteractionQueriesAreAnsweredNone) {
    wizard();
    Bor_AIRedWizardPedestalBehavior* p = pedestal();
    ASSERT_NE(p, nullptr);
    // Two points make a single edge, the platform that players can stand on.
    EXPECT_EQ(p->getPoints().size(), 2u);
    // The template names a bone, but this actor has been given no animation component in which to
    // look it up, so the index stays at NoBone.
    EXPECT_EQ(p->getBoneIndex(), Bor_AIRedWizardPedestalBehavior::NoBone);
    Marker& giver = marker(at(3.f));
    Bor_EventAIOrder wait = giver.order("wait");
    EXPECT_FALSE(p->isActivatedByEvent(&wait));
    Bor_EventAIOrder order = giver.order("pedestal", 0.3f, 0, 4.f);
    ASSERT_TRUE(p->isActivatedByEvent(&order));
    // The order is handed over before the behaviour is made current, because leaving the behaviour
    // clears the giver again, as the end of this test shows.
    p->setData(&order);
    EXPECT_EQ(p->getOrderGiver(), giver.actor->getRef());
    EXPECT_EQ(p->getPlayerRange(), 4.f);
    m_wizard->setBehavior(p, 0);
    EXPECT_TRUE(p->getPolyline().isActive());
    EXPECT_EQ(p->getCurrentAction(), p->getPedestalAction());
    EventInteractionQuery query;
    // The answer is set to 3 first so that the 0 read back must have been written by the behaviour
    // and is not just a starting value.
    query.setAnswer(3);
    p->onEvent(&query);
    EXPECT_EQ(query.getAnswer(), 0);
    m_wizard->setBehavior(m_wizard->getRoamBehavior(), 0);
    // The platform exists for collisions only while the behaviour is current. Leaving it active
    // would keep an edge in the world with no pedestal pose beneath it.
    EXPECT_FALSE(p->getPolyline().isActive());
    EXPECT_EQ(p->getOrderGiver(), ObjectRef());
}

// Without an animation component (or a bone the skeleton lacks) there is no
// platform: the behaviour ends on its first update, whatever the players.
TEST_F(PedestalTest, WithoutTheBoneThePedestalEndsOnItsFirstUpdate) {
    wizard();
    Bor_AIRedWizardPedestalBehavior* p = pedestal();
    Marker& giver = marker(at(3.f));
    // The player is within the order's range of 4 whether measured from the wizard (3.5) or from
    // the giver (0.5), so the early end cannot be put down to an absent player.
    placeHero(3.5f);
    Bor_EventAIOrder order = giver.order("pedestal", 0.3f, 0, 4.f);
    p->setData(&order);
    m_wizard->setBehavior(p, 0);
    p->update(1.f / 60.f);
    EXPECT_EQ(m_wizard->getCurrentBehavior(), m_wizard->getRoamBehavior());
    // Made current without an order: the same.
    m_wizard->setBehavior(p, 0);
    p->update(1.f / 60.f);
    EXPECT_EQ(m_wizard->getCurrentBehavior(), m_wizard->getRoamBehavior());
}

// --- swim ----------------------------------------------------------------------

class SwimTest : public RedWizardTest {
protected:
    void SetUp() override {
        RedWizardTest::SetUp();
        auto* s = new Bor_AIRedWizardWaterSwimBehavior_Template();
        s->m_swimAction = new RecAction_Template();
        m_swimTpl = s;
        m_tpl->m_eventBehaviors.push_back(s);
    }
    Bor_AIRedWizardWaterSwimBehavior* swimmer() {
        wizard();
        auto* s = DynamicCast<Bor_AIRedWizardWaterSwimBehavior>(m_wizard->getEventBehaviors()[0]);
        m_wizard->setBehavior(s, 0);
        return s;
    }
    // Points at the entry in m_tpl's list and does not own it. Changes made through it take effect
    // for swimmers built afterwards.
    Bor_AIRedWizardWaterSwimBehavior_Template* m_swimTpl = nullptr;
};

TEST_F(SwimTest, ItSwimsTowardAPlayerBetweenTwoAndTen) {
    struct Row {
        const char* name;
        f32 dx;
        bool swims;
    };
    const Row rows[] = {{"1.9: stays", 1.9f, false}, {"2.5: swims", 2.5f, true}, {"10.0: stays", 10.f, false}};
    for (const Row& row : rows) {
        clearAll();
        Bor_AIRedWizardWaterSwimBehavior* s = swimmer();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getGroundAI(), m_wizard);
        placeHero(row.dx);
        s->update(1.f / 60.f);
        if (row.swims) {
            EXPECT_NEAR(s->getSwimDirection().x, 1.f, 1e-5f) << row.name;
            // The hold is set to 0.5 when the heading is chosen, and the same update already
            // counts its own 1/60 off it, leaving about 0.483.
            EXPECT_EQ(s->getDirectionHold(), 0.5f - 1.f / 60.f) << row.name;
        } else {
            EXPECT_EQ(s->getSwimDirection(), Vec2d(0.f, 0.f)) << row.name;
        }
    }
}

TEST_F(SwimTest, TheHeadingIsKeptForHalfASecondAfterItStartsMoving) {
    Bor_AIRedWizardWaterSwimBehavior* s = swimmer();
    placeHero(4.f);
    s->update(0.1f);
    ASSERT_NEAR(s->getSwimDirection().x, 1.f, 1e-5f);
    // The player goes round within the hold: the heading stays.
    placeHero(-4.f);
    for (int i = 0; i < 3; ++i)
        s->update(0.1f);
    EXPECT_NEAR(s->getSwimDirection().x, 1.f, 1e-5f);
    EXPECT_GT(s->getDirectionHold(), 0.f);
    // About 0.1 of the hold is left after the four steps of 0.1, so 0.25 overshoots it. The hold
    // stops at exactly 0 instead of going negative, and the following update is free to aim at the
    // player again.
    s->update(0.25f);
    EXPECT_EQ(s->getDirectionHold(), 0.f);
    s->update(0.1f);
    EXPECT_NEAR(s->getSwimDirection().x, -1.f, 1e-5f);
}

// At the surface a jump starts only when the heading points out across the
// surface edge (its left normal), in the same frame; pointing down into the
// water it swims on.
TEST_F(SwimTest, AtTheSurfaceItJumpsOutOnlyWhenHeadingOutward) {
    m_swimTpl->m_jumpAction = new RecAction_Template();
    struct Row {
        const char* name;
        Vec2d hero; // from the wizard
        bool jumps;
    };
    const Row rows[] = {
        {"up and right: out across the surface", Vec2d(3.f, 4.f), true},
        {"down and right: into the water", Vec2d(3.f, -4.f), false},
    };
    for (const Row& row : rows) {
        clearAll();
        Bor_AIRedWizardWaterSwimBehavior* s = swimmer();
        ASSERT_EQ(m_wizard->getStance(), Bor_GroundAIComponent::StanceSwim) << row.name;
        // Water around the wizard, its surface 0.8 above him and its closest
        // edge, wound as water is (the water on each edge's left).
        const Vec2d c = at(0.f) + Vec2d(0.f, -0.2f);
        // The first point is repeated at the end to close the square. From the wizard the top edge
        // is 0.8 away, the sides 1.0 and the bottom 1.2, which is what makes the surface the
        // closest edge.
        PolyLine* water = line({c + Vec2d(-1.f, -1.f), c + Vec2d(1.f, -1.f), c + Vec2d(1.f, 1.f), c + Vec2d(-1.f, 1.f),
                                c + Vec2d(-1.f, -1.f)},
                               true);
        placeHero(row.hero.x);
        // The offsets (3, 4) and (3, -4) both put the hero 5 away, inside the band in which the
        // wizard swims toward a player. The headings come out as (0.6, 0.8) and (0.6, -0.8), so
        // the rows differ only in up or down.
        m_hero->setPos(Vec3d(m_hero->getPos().x, at(0.f).y + row.hero.y, 0.f));
        // One update for the gravity (without water the swim ends; the
        // heading toward the hero is taken and held), then the swim made
        // current again in the water.
        m_wizard->Update(0.f);
        m_wizard->setBehavior(s, 0);
        m_wizard->setSwimingPolyline(water);
        // A step of zero time works out where the wizard is relative to the surface without moving
        // him. The swim's update relies on that result, so it has to come first.
        m_wizard->UpdatePhysicSwim(0.f, 0, Vec2d(0.f, 0.f));
        ASSERT_TRUE(m_wizard->isSwimNearSurface()) << row.name;
        s->update(1.f / 60.f);
        EXPECT_EQ(s->getCurrentAction() == s->getJumpAction(), row.jumps) << row.name;
        if (row.jumps) {
            EXPECT_EQ(m_wizard->getStance(), Bor_GroundAIComponent::StanceNeutral) << row.name;
            // The heading has a positive x, so he leaves the water facing right.
            EXPECT_FALSE(m_moverActor->isFlipped()) << row.name;
        }
        // The water is detached before the next row's clearAll(), so that the component does not
        // keep a pointer to a line that is about to go.
        m_wizard->setSwimingPolyline(nullptr);
    }
}

TEST_F(SwimTest, BlockingContactsPushByTheirLengthBetweenThePushSpeeds) {
    struct Row {
        const char* name;
        Vec2d contact;
        f32 speedMin, speedMax, forceMax;
        Vec2d push;
    };
    // The force grows linearly from the template's minimum of 50 to the maximum as the contact's
    // length goes from the lower to the upper speed: 0.75 of 3 gives 50 + 0.25 * 200 = 100, and
    // 2.25 gives 200. Above 3 it stays at 250. A zero contact has no direction, so it gives
    // nothing, not the minimum. Equal speeds would divide by zero and use the maximum instead.
    const Row rows[] = {
        {"0.75: 100", Vec2d(0.75f, 0.f), 0.f, 3.f, 250.f, Vec2d(100.f, 0.f)},
        {"2.25: 200", Vec2d(0.f, -2.25f), 0.f, 3.f, 250.f, Vec2d(0.f, -200.f)},
        {"3.5: 250", Vec2d(3.5f, 0.f), 0.f, 3.f, 250.f, Vec2d(250.f, 0.f)},
        {"zero: none", Vec2d(0.f, 0.f), 0.f, 3.f, 250.f, Vec2d(0.f, 0.f)},
        {"equal speeds: the maximum force", Vec2d(0.5f, 0.f), 0.f, 0.f, 80.f, Vec2d(80.f, 0.f)},
        {"equal speeds, no maximum force: none", Vec2d(0.5f, 0.f), 0.f, 0.f, 0.f, Vec2d(0.f, 0.f)},
    };
    for (const Row& row : rows) {
        clearAll();
        m_swimTpl->m_pushSpeedMin = row.speedMin;
        m_swimTpl->m_pushSpeedMax = row.speedMax;
        m_swimTpl->m_pushForceMax = row.forceMax;
        Bor_AIRedWizardWaterSwimBehavior* s = swimmer();
        // Forces gathered while the wizard was being set up are cleared, so that getForce() below
        // shows the push alone.
        m_mover->resetForces();
        EventPolylineBlockingContact contact;
        contact.setContact(row.contact);
        s->onEvent(&contact);
        EXPECT_NEAR(m_mover->getForce().x, row.push.x, 1e-3f) << row.name;
        EXPECT_NEAR(m_mover->getForce().y, row.push.y, 1e-3f) << row.name;
    }
}

// --- jump ----------------------------------------------------------------------

TEST_F(FriendlyComponentFixture, TheJumpKeepsOnlyAJumpToTargetActionAndEndsWithIt) {
    delete m_tpl->m_jumpBehavior;
    auto* j = new Bor_AIFriendly_JumpToTargetBehavior_Template();
    j->m_jumpAction = new RecAction_Template();
    m_tpl->m_jumpBehavior = j;
    friendly();
    auto* jump = DynamicCast<Bor_AIFriendly_JumpToTargetBehavior>(m_friend->getJumpBehavior());
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->getJumpAction(), nullptr) << "another action class is dropped";

    // The component built on the first template is removed before that template is deleted; the
    // other order would leave it with a dangling pointer.
    clearAll();
    delete j;
    auto* j2 = new Bor_AIFriendly_JumpToTargetBehavior_Template();
    j2->m_jumpAction = new AIJumpToTargetAction_Template();
    m_tpl->m_jumpBehavior = j2;
    friendly();
    jump = DynamicCast<Bor_AIFriendly_JumpToTargetBehavior>(m_friend->getJumpBehavior());
    ASSERT_NE(jump->getJumpAction(), nullptr);
    Marker& m = marker(at(0.2f));
    Bor_EventAIOrder order = m.order("jump");
    m_moverActor->onEvent(&order);
    step();
    EXPECT_EQ(jump->getOrderGiver(), m.actor->getRef());
    EXPECT_EQ(jump->getCurrentAction(), jump->getJumpAction());
    // A giver without links leaves the target as it was (none).
    EXPECT_FALSE(jump->getJumpAction()->m_targetActor.getObjectRef().isValid());
    // The end of the jump is signalled by hand. With no further order waiting, the friend goes
    // back to roaming.
    jump->onActionFinished();
    EXPECT_EQ(current(), "roam");
}

// --- avoidance -----------------------------------------------------------------

class AvoidanceComponentTest : public FriendlyFixture {
protected:
    void SetUp() override {
        FriendlyFixture::SetUp();
        Bor_AvoidanceManager::create();
        m_tpl.m_radius = 0.8f;
    }
    void TearDown() override {
        // The actor goes before the manager, because its component's destruction takes its record
        // out of the manager.
        delete m_actor;
        m_actor = nullptr;
        Bor_AvoidanceManager::destroy();
        FriendlyFixture::TearDown();
    }
    Bor_AvoidanceComponent* component() {
        m_actor = new Actor();
        // The position is set before the component becomes active, since the record takes its
        // first position at that moment.
        m_actor->setPos(Vec3d(2.f, 1.f, 0.f));
        auto* c = zoktest::addLoadedComponent<Bor_AvoidanceComponent>(*m_actor, m_tpl);
        c->onBecomeActive();
        return c;
    }
    Bor_AvoidanceComponent_Template m_tpl;
    Actor* m_actor = nullptr;
};

TEST_F(AvoidanceComponentTest, TheRecordTakesTheTemplatesRadiusAndMarginAndStartsInactive) {
    Bor_AvoidanceComponent_Template defaults;
    EXPECT_EQ(defaults.m_active, 0);
    EXPECT_EQ(defaults.m_radius, 1.f);
    EXPECT_EQ(defaults.m_margin, 0.1f);
    EXPECT_EQ(defaults.m_offsetScale, 1.f);
    testsupport::Bytes expected;
    testsupport::putBE32(expected, 0u);
    for (f32 v : {1.f, 0.1f, 1.f})
        testsupport::putBEF32(expected, v);
    // The base's fields first, then these four.
    const testsupport::Bytes written = testsupport::writeRecord(defaults);
    ASSERT_GE(written.size(), expected.size());
    // Only the last 16 bytes are compared: four big-endian words holding 0, 1, 0.1 and 1. Fields
    // added to the base class would move them but not break the check.
    EXPECT_EQ(testsupport::Bytes(written.end() - expected.size(), written.end()), expected);

    Bor_AvoidanceComponent* c = component();
    Bor_SquadMemberData* member = c->getMember();
    ASSERT_NE(member, nullptr);
    // The component holds the manager's own record, not a copy, which is why changes made through
    // the component show up in the manager's lists.
    EXPECT_EQ(member, Bor_AvoidanceManager::instance()->findMember(m_actor->getRef()));
    EXPECT_EQ(member->radius, 0.8f);
    EXPECT_EQ(member->margin, 0.1f) << "the template's, not the manager's 0.2";
    EXPECT_EQ(member->active, 0);
    EXPECT_EQ(member->pos, Vec2d(2.f, 1.f));
    EXPECT_EQ(member->targetPos, Vec2d(2.f, 1.f));
    // Out of the active list from the manager's next frame on.
    Bor_AvoidanceManager::instance()->update(0.f);
    EXPECT_TRUE(Bor_AvoidanceManager::instance()->getActiveMembers().empty());
}

TEST_F(AvoidanceComponentTest, EachUpdateRefreshesTheRecordFromTheActor) {
    Bor_AvoidanceComponent* c = component();
    Bor_SquadMemberData* member = c->getMember();
    m_actor->setPos(Vec3d(4.f, 2.f, 0.f));
    c->setActive(1);
    // The update copies the actor's position and the component's active flag into the record.
    // Until it runs, the record still holds the position taken on activation.
    c->Update(1.f / 60.f);
    EXPECT_EQ(member->pos, Vec2d(4.f, 2.f));
    EXPECT_EQ(member->targetPos, Vec2d(4.f, 2.f));
    EXPECT_EQ(member->active, 1);
    EXPECT_EQ(member->blocked, 1);
    // The active list is rebuilt by the manager's own update, so switching a record on does not
    // put it there straight away.
    Bor_AvoidanceManager::instance()->update(0.f);
    EXPECT_EQ(Bor_AvoidanceManager::instance()->getActiveMembers().size(), 1u);
}

TEST_F(AvoidanceComponentTest, TheRecordIsRemovedOnceAndBecomingActiveAgainKeepsTheSameRecord) {
    Bor_AvoidanceComponent* c = component();
    Bor_SquadMemberData* member = c->getMember();
    // A second activation finds the existing record for this actor. Adding another would leave one
    // behind when the component later removes its own.
    c->onBecomeActive();
    EXPECT_EQ(c->getMember(), member) << "the manager's existing record";
    EXPECT_EQ(Bor_AvoidanceManager::instance()->getMembers().size(), 1u);
    c->onBecomeInactive();
    EXPECT_EQ(c->getMember(), nullptr);
    EXPECT_TRUE(Bor_AvoidanceManager::instance()->getMembers().empty());
    // Another member, registered meanwhile, is not removed by the second
    // inactive call nor by the destruction.
    Actor otherActor;
    Bor_AvoidanceManager::instance()->addMember(otherActor.getRef());
    c->onBecomeInactive();
    delete m_actor;
    // Cleared so that TearDown() does not delete the actor a second time; deleting a null pointer
    // does nothing.
    m_actor = nullptr;
    EXPECT_EQ(Bor_AvoidanceManager::instance()->getMembers().size(), 1u);
    // The manager outlives this local actor, so the record added by hand is taken out by hand too.
    Bor_AvoidanceManager::instance()->removeMember(otherActor.getRef());
}

// The walkers' behaviours switch avoidance through the component: the
// record stays active over the component's next updates, and goes out of
// the manager's active list once switched off.
TEST_F(AvoidanceComponentTest, ABehaviourSwitchesAvoidanceThroughTheComponentSoItsUpdateKeepsIt) {
    Bor_AvoidanceComponent* c = component();
    Bor_SquadMemberData* member = c->getMember();
    ASSERT_NE(member, nullptr);
    Bor_AIGroundSteps::enableAvoidance(m_actor, true);
    EXPECT_EQ(c->getActive(), 1);
    EXPECT_EQ(member->active, 1) << "at once, this frame";
    // Each component update writes its own active flag into the record. A behaviour that changed
    // the record alone would be undone here, so the switch has to set the component's flag as
    // well.
    c->Update(1.f / 60.f);
    c->Update(1.f / 60.f);
    EXPECT_EQ(member->active, 1) << "the component's update keeps what the behaviour set";
    Bor_AvoidanceManager::instance()->update(0.f);
    EXPECT_EQ(Bor_AvoidanceManager::instance()->getActiveMembers().size(), 1u);
    Bor_AIGroundSteps::enableAvoidance(m_actor, false);
    c->Update(1.f / 60.f);
    EXPECT_EQ(member->active, 0);
    Bor_AvoidanceManager::instance()->update(0.f);
    EXPECT_TRUE(Bor_AvoidanceManager::instance()->getActiveMembers().empty());
    // An actor without the component: nothing to switch, no record.
    Actor bare;
    Bor_AIGroundSteps::enableAvoidance(&bare, true);
    // A null actor is accepted too, so callers need no check of their own before switching.
    Bor_AIGroundSteps::enableAvoidance(nullptr, true);
}

} // namespace
} // namespace friendlytest
