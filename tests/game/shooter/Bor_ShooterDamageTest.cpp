// The shooter player's hits, death, bubble and landing: hurting stims
// against immunity and their senders, the death that becomes a bubble or
// the death state, the bubble popped by a friend and flown back, and the
// landing flight at a section's end.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/system/Time.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/boot/Singletons.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/events/Bor_ShooterEvents.h"
#include "game/manager/Bor_Player.h"
#include "game/shooter/Bor_ShooterControllerComponent.h"
#include "game/shooter/Bor_ShooterGameMode.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/GameModeController.h"
#include "tests/game/shooter/ShooterTestSupport.h"

namespace shooterdamagetest {
namespace {

using namespace ZOK;
using C = Bor_ShooterControllerComponent;
// One frame at 60 per second. The counted loops below become times through it: 12 steps are 0.2 s
// and 28 steps about 0.467 s.
constexpr f32 Dt = 1.f / 60.f;

// Counts the acknowledged hits a sender receives.
class HitLog : public IEventListener {
public:
    // The log listens on the sender, because the acknowledgement of a hit goes back to the actor
    // that sent the stim. The destructor uses the same pointer to unregister, so the log has to go
    // while that actor still exists.
    explicit HitLog(Actor* a) : m_actor(a) { a->registerEvent(EventHitSuccessful::GetClassCRCStatic(), this); }
    ~HitLog() { m_actor->unregisterEvent(EventHitSuccessful::GetClassCRCStatic(), this); }
    void onEvent(Event* e) override {
        if (EventHitSuccessful* hit = DynamicCast<EventHitSuccessful>(e)) {
            ++count;
            flag = hit->getFlag();
        }
    }
    Actor* m_actor;
    int count = 0;
    i32 flag = 0;
};

// A system clock the test moves (the machine counts the time in a state
// only once the clock has passed the entry).
class TestClock : public SystemAdapter {
public:
    // The time stands still at 10 until a test moves m_now, so no state ages by itself between two
    // calls.
    f64 getTime() override { return m_now; }
    String userName() const override { return String(); }
    void getTime(Time& out) const override { out = Time(); }
    i32 messageBox(String const&, String const&, u32, i32) override { return 0; }
    f64 m_now = 10.0;
};

class ShooterDamageTest : public shootertest::VacuumFixture {
protected:
    void SetUp() override {
        VacuumFixture::SetUp();
        // The adapter in place is kept so that TearDown can put it back; the singleton outlives
        // this fixture and its clock.
        m_previousClock = Singletons::m_this.m_systemAdapter;
        Singletons::m_this.m_systemAdapter = &m_clock;
        // The modes' controllers the game manager's late start-up makes.
        m_game->getGameModeControllers().push_back(new GameModeController(0));
        // The shooter controller goes in second, so its place in the list agrees with the 1 it is
        // built with and with the mode number setRecord gives the players.
        m_shooter = new Bor_ShooterGameModeController(1);
        m_game->getGameModeControllers().push_back(m_shooter);
        m_ctlTpl.m_faction = HeroFaction;
        // A fixed starting frame. The burst test advances it through nextFrame, which makes the
        // gaps between its stims exact.
        Singletons::m_this.setFrameCount(100);
    }
    void TearDown() override {
        m_controller = nullptr;
        // The base tears down while the test clock is still installed, so code that asks for the
        // time on the way out finds a live adapter. The previous one returns only afterwards,
        // before m_clock goes with the fixture.
        VacuumFixture::TearDown();
        Singletons::m_this.m_systemAdapter = m_previousClock;
    }
    // The controller on the mover actor at pos as player 1, with hp hit
    // points, in the shooter mode; player 0 (the hero) alive or not.
    C* controller(i32 hp = 3, bool partnerAlive = true, Vec2d pos = Vec2d(0.f, 0.f)) {
        mover(pos);
        // This adds a player to the game manager on each call. A test that calls controller() in a
        // loop must undo it at the end of the pass: delete m_moverActor, null it, then call
        // removeLastPlayer(), or the next controller would not be player 1.
        m_game->addPlayerActor(m_moverActor->getRef());
        m_controller = zoktest::addLoadedComponent<C>(*m_moverActor, m_ctlTpl);
        // Alive or dead is expressed by hit points alone: the partner stays active and in the
        // shooter mode with 3 or 0 points. Both records are filled before the first state change.
        setRecord(0, partnerAlive ? 3 : 0);
        setRecord(1, hp);
        m_controller->getStateMachine().changeState(C::STATE_NORMAL);
        return m_controller;
    }
    // Puts the slot into the shooter mode, active, with hp of at most 5 points. Only slot 0 is
    // given an actor here, the hero; slot 1 has its actor from addPlayerActor.
    void setRecord(u32 index, i32 hp) {
        Bor_Player* p = record(index);
        p->setActive(1);
        p->setCurrentGameMode(1);
        p->m_maxHitPoints = 5;
        p->m_hitPoints = hp;
        if (index == 0)
            p->setCurrentActor(m_hero->getRef());
    }
    Bor_Player* record(u32 index) const { return static_cast<Bor_Player*>(m_game->getPlayer(index)); }
    // A punch from the sender (none for a stim of that faction alone).
    PunchStim stim(const Actor* sender, i32 type = 0) const {
        PunchStim p = punch(sender, 0, Vec2d(1.f, 0.f), type);
        if (!sender)
            p.setFaction(CreatureFaction);
        return p;
    }
    // Sends an animation marker through the actor, the way a playing animation would, so a test
    // can reach a marker without running the animation.
    void marker(u32 name) {
        AnimGameplayEvent e;
        e.m_name = StringID(name);
        m_moverActor->onEvent(&e);
    }
    Vec2d force() const { return m_mover->getForce(); }
    // Moves the frame counter only. No component is updated and no time passes, so an immunity
    // that is running does not get shorter.
    void nextFrame() { Singletons::m_this.setFrameCount(FrameClock::main().getFrameCount() + 1); }

    TestClock m_clock;
    SystemAdapter* m_previousClock = nullptr;
    Bor_ShooterControllerComponent_Template m_ctlTpl;
    Bor_ShooterGameModeController* m_shooter = nullptr; // the game manager's
    C* m_controller = nullptr;
};

// --- hurting stims ---------------------------------------------------------------

TEST_F(ShooterDamageTest, AHostilePunchCostsAPointStartsTheHitAndBouncesAwayFromTheSender) {
    C* c = controller();
    Actor* enemy = other(CreatureFaction, Vec2d(2.f, 0.f));
    HitLog hits(enemy);
    PunchStim p = stim(enemy);
    m_moverActor->onEvent(&p);
    EXPECT_EQ(record(1)->m_hitPoints, 2);
    EXPECT_EQ(record(1)->m_hurtInLevel, 1);
    EXPECT_EQ(c->getStateId(), u32(C::STATE_HIT));
    // A hit gives one second of immunity of kind 1. The kind matters to the next stim: under kind
    // 1 it may still bounce the player without costing a point, while kind 0, which die() sets,
    // ignores it completely.
    EXPECT_EQ(c->getImmunityTime(), 1.f);
    EXPECT_EQ(c->getImmunityKind(), 1);
    // The sender hears of the hit exactly once, with flag 1. Ignored stims must send nothing back,
    // which the tests below check through the same log.
    EXPECT_EQ(hits.count, 1);
    EXPECT_EQ(hits.flag, 1);
    // The sender stands at x = 2 and the player at 0, so a push away from the sender is along -x,
    // here with a length of 100 and no vertical part.
    EXPECT_NEAR(force().x, -100.f, 1e-3f);
    EXPECT_NEAR(force().y, 0.f, 1e-3f);
}

// (state, immunity, stim kind, sender) -> outcome.
TEST_F(ShooterDamageTest, WhoseStimsHurt) {
    enum Sender { Enemy, Friend, Self, Spat, Held, NoSender };
    const struct Row {
        const char* name;
        Sender sender;
        i32 type;
        bool hurts;
        bool bounces;
    } rows[] = {
        {"an enemy", Enemy, 0, true, true},
        {"a friend", Friend, 0, false, false},
        {"the player's own stim", Self, 0, false, false},
        {"the actor just spat", Spat, 0, false, false},
        {"an actor the vacuum holds", Held, 0, false, false},
        {"an actor the vacuum holds, hit type 6", Held, 6, true, true},
        {"a stim whose sender is gone", NoSender, 0, false, false},
    };
    for (const Row& r : rows) {
        // Each row starts from a fresh controller. A row that hurts leaves the hit state and an
        // immunity behind, and either would change the answer to the next row's stim.
        C* c = controller();
        Actor* a = nullptr;
        switch (r.sender) {
        case Enemy:
            a = other(CreatureFaction, Vec2d(2.f, 0.f));
            break;
        case Friend:
            a = other(HeroFaction, Vec2d(2.f, 0.f));
            break;
        case Self:
            a = m_moverActor;
            break;
        case Spat:
            a = other(CreatureFaction, Vec2d(2.f, 0.f));
            // The sender is hostile, as in the first row, so only its protection as the last spat
            // actor, 0.3 s with no update in between, can stop the stim.
            c->setLastSpatActor(ActorRef(a), 0.3f);
            break;
        case Held: {
            a = vacuumable(Vec2d(2.f, 0.f), sized(1));
            // The held actor is made a creature in the AI data, so it is not spared as a friend.
            // Being held is then what stops its type 0 stim, and type 6 passes in spite of it.
            if (AIData* data = m_ai.addActor(ActorRef(a), DepthRange(0.f)))
                data->m_faction = CreatureFaction;
            Bor_EventShooterVacuumed ask;
            ask.setSender(a->getRef());
            // The request to be vacuumed is sent while the player is in the vacuum loop, and
            // m_value = 1 is the answer that it was taken. The player then goes back to the normal
            // state, which the row compares against after the stim.
            c->getStateMachine().changeState(C::STATE_VACCUM_LOOP);
            m_moverActor->onEvent(&ask);
            ASSERT_EQ(ask.m_value, 1) << r.name;
            c->getStateMachine().changeState(C::STATE_NORMAL);
            break;
        }
        case NoSender:
            break;
        }
        // The player's own stim and the one without a sender get no log; the count is checked only
        // where another actor could receive the acknowledgement.
        std::unique_ptr<HitLog> hits(a && a != m_moverActor ? new HitLog(a) : nullptr);
        // Clears whatever force the set-up left, so a force other than zero afterwards comes from
        // this stim.
        m_mover->resetForces();
        PunchStim p = stim(a, r.type);
        m_moverActor->onEvent(&p);
        EXPECT_EQ(record(1)->m_hitPoints, r.hurts ? 2 : 3) << r.name;
        EXPECT_EQ(c->getStateId(), r.hurts ? u32(C::STATE_HIT) : u32(C::STATE_NORMAL)) << r.name;
        EXPECT_EQ(force().x != 0.f || force().y != 0.f, r.bounces) << r.name;
        if (hits) {
            EXPECT_EQ(hits->count, r.hurts ? 1 : 0) << r.name;
        }
        // The log lets go of its sender first, then the vacuum gives up what it holds, and only
        // then does the actor that carries the controller go.
        hits.reset();
        c->getVacuumSkill().reset(0);
        delete m_moverActor;
        m_moverActor = nullptr;
        m_controller = nullptr;
        m_game->removeLastPlayer();
    }
}

TEST_F(ShooterDamageTest, DuringImmunityAfterDamageOnlyTheFirstStimOfABurstBounces) {
    C* c = controller();
    Actor* enemy = other(CreatureFaction, Vec2d(2.f, 0.f));
    PunchStim first = stim(enemy);
    m_moverActor->onEvent(&first);
    ASSERT_EQ(record(1)->m_hitPoints, 2);
    // Two stims in consecutive frames while immune: the first bounces, the
    // second is ignored; a later one bounces again. None costs a point.
    const struct {
        // Frames since the previous row, not since the first hit. That hit lands at frame 100, so
        // the four stims come at 105, 106, 106 and 108. Those at 106 lie within one frame of the
        // last stim and count as the same burst; 108 is two frames on and begins a new one.
        u32 frameStep;
        bool bounces;
    } burst[] = {{5, true}, {1, false}, {0, false}, {2, true}};
    for (const auto& b : burst) {
        for (u32 i = 0; i < b.frameStep; ++i)
            nextFrame();
        // Forces add up on the mover, so without this an ignored stim would still show the
        // previous bounce.
        m_mover->resetForces();
        PunchStim p = stim(enemy);
        m_moverActor->onEvent(&p);
        EXPECT_EQ(force().x != 0.f, b.bounces) << b.frameStep;
        EXPECT_EQ(record(1)->m_hitPoints, 2);
    }
    // Only the frame counter moved, so the immunity from the first hit covers all four stims and
    // explains why none of them cost a point.
    EXPECT_GT(c->getImmunityTime(), 0.f);
}

TEST_F(ShooterDamageTest, DuringTheSecondAfterADeathStimsAreIgnoredEntirely) {
    // With the partner alive, die() leaves the player in a bubble and not in the death state.
    C* c = controller(1, true);
    c->die();
    ASSERT_EQ(c->getImmunityKind(), 0);
    ASSERT_EQ(c->getImmunityTime(), 1.f);
    Actor* enemy = other(CreatureFaction, Vec2d(2.f, 0.f));
    HitLog hits(enemy);
    m_mover->resetForces();
    // The state is read after die() and before the stim, so the last check compares the same state
    // across the stim alone.
    const u32 state = c->getStateId();
    PunchStim p = stim(enemy);
    m_moverActor->onEvent(&p);
    EXPECT_EQ(force(), Vec2d(0.f, 0.f));
    EXPECT_EQ(hits.count, 0);
    EXPECT_EQ(c->getStateId(), state);
}

TEST_F(ShooterDamageTest, TheActorJustSpatHurtsTheSpitterOnlyAfterItsProtection) {
    C* c = controller();
    Actor* spat = other(CreatureFaction, Vec2d(2.f, 0.f));
    c->setLastSpatActor(ActorRef(spat), 0.3f);
    for (int i = 0; i < 12; ++i) // 0.2 s
        c->Update(Dt);
    PunchStim p = stim(spat);
    m_moverActor->onEvent(&p);
    EXPECT_EQ(record(1)->m_hitPoints, 3) << "protected";
    // Twelve more steps make 0.4 s in all, past the 0.3 s of protection. The controller then
    // forgets the spat actor, and the same stim hurts as any enemy's would.
    for (int i = 0; i < 12; ++i)
        c->Update(Dt);
    EXPECT_FALSE(c->getLastSpatActor().isValid());
    // The first sending was ignored and so started no immunity; otherwise this one could not cost
    // a point.
    m_moverActor->onEvent(&p);
    EXPECT_EQ(record(1)->m_hitPoints, 2);
}

// --- death --------------------------------------------------------------------------

TEST_F(ShooterDamageTest, ADeathIsABubbleWhileAPartnerLivesElseTheDeathState) {
    for (bool partner : {true, false}) {
        // Two points are left on purpose: die() must bring them to 0 whatever remains, unlike a
        // hit, which takes one.
        C* c = controller(2, partner);
        // A disabled actor pushed straight onto the vacuum's stack stands for something swallowed,
        // so that the two outcomes can be told apart: the bubble empties the stack and the death
        // state keeps its one entry.
        Actor* held = vacuumable(Vec2d(5.f, 0.f), sized(1));
        held->disable();
        VacuumSkill::StackEntry entry;
        c->getVacuumSkill().pushEntryForTest(entry, held);
        c->die();
        EXPECT_TRUE(c->isDead());
        EXPECT_EQ(record(1)->m_hitPoints, 0);
        EXPECT_EQ(c->getStateId(), partner ? u32(C::STATE_BUBBLE) : u32(C::STATE_DEATH)) << partner;
        EXPECT_EQ(c->getVacuumSkill().getStack().size(), partner ? 0u : 1u) << "a bubble retires the stack";
        // Twice: nothing more changes.
        const u32 state = c->getStateId();
        c->die();
        EXPECT_EQ(c->getStateId(), state);
        // In the pass without a partner the stack still holds its entry, so the vacuum is cleared
        // before the controller's actor is deleted.
        clearVacuum();
        delete m_moverActor;
        m_moverActor = nullptr;
        m_game->removeLastPlayer();
    }
}

TEST_F(ShooterDamageTest, TheLastPointLostInTheHitDiesAtTheMarkerOrTheAnimationEnd) {
    for (bool byMarker : {true, false}) {
        C* c = controller(1, true);
        Actor* enemy = other(CreatureFaction, Vec2d(2.f, 0.f));
        PunchStim p = stim(enemy);
        m_moverActor->onEvent(&p);
        ASSERT_EQ(c->getStateId(), u32(C::STATE_HIT));
        // The last point is gone, but the player is not dead yet. The hit only notes on entry that
        // it will end in death, and isDead() stays false until the hit animation has come that
        // far.
        EXPECT_EQ(c->getStateHit()->m_deadOnEntry, 1);
        EXPECT_FALSE(c->isDead());
        // Dead on entry, the hit refuses to restart itself.
        EXPECT_FALSE(c->getStateMachine().changeState(C::STATE_HIT));
        // Two ways lead to the same death. The marker kills in the middle of the animation; the
        // check for its end kills when no marker came, so a hit without one cannot leave a player
        // at 0 points alive.
        if (byMarker)
            marker(0xBA493671u);
        else
            c->getStateHit()->changeStateCheckAnimFinished();
        EXPECT_TRUE(c->isDead()) << byMarker;
        EXPECT_EQ(c->getStateId(), u32(C::STATE_BUBBLE)) << byMarker;
        delete m_moverActor;
        m_moverActor = nullptr;
        m_game->removeLastPlayer();
    }
}

TEST_F(ShooterDamageTest, TheHitSwellsTheBodyAndGivesItsScaleBack) {
    C* c = controller();
    m_moverActor->setScale(Vec2d(1.f, 1.f));
    c->receiveDamage(1);
    ASSERT_EQ(c->getStateId(), u32(C::STATE_HIT));
    // The hit was entered at clock time 10. Moving past it lets the updates below count as time in
    // the state.
    m_clock.m_now += 1.0;
    PlayerStateMachine& m = c->getStateMachine();
    // A swell that rises to 2.5 and falls back to nothing over 0.3 s.
    const struct {
        // The steps add up to 0.06, 0.15, 0.24 and 0.40 s. The scale is 1 plus the swell: 2.5 *
        // 0.06 / 0.15 = 1 gives 2, the peak at 0.15 s gives 3.5, 2.5 * (0.30 - 0.24) / 0.15 = 1
        // gives 2 again, and past 0.30 s only the 1 remains.
        f32 step;
        f32 scale;
    } swell[] = {{0.06f, 2.f}, {0.09f, 3.5f}, {0.09f, 2.f}, {0.16f, 1.f}};
    for (const auto& s : swell) {
        m.update(s.step);
        ASSERT_EQ(c->getStateId(), u32(C::STATE_HIT));
        EXPECT_NEAR(m_moverActor->getScale().x, s.scale, 1e-3f) << m.getTimeInState();
    }
    m.update(0.f);
    // A scale that the hit never set. Leaving the state must write back the one saved on entry,
    // which a body already at 1 could not show.
    m_moverActor->setScale(Vec2d(3.f, 3.f));
    m.changeState(C::STATE_NORMAL);
    EXPECT_EQ(m_moverActor->getScale(), Vec2d(1.f, 1.f));
}

TEST_F(ShooterDamageTest, ABounceToLayerHurtsAndPullsTheHitTowardItsActor) {
    C* c = controller();
    // The target is of the player's own faction, and the event still costs a point: this way of
    // being hurt does not go through the faction test of the stims.
    Actor* target = other(HeroFaction, Vec2d(0.f, 3.1f));
    Bor_EventBounceToLayer layer;
    layer.m_layer = 1;
    layer.m_target = target->getRef();
    m_moverActor->onEvent(&layer);
    EXPECT_EQ(record(1)->m_hitPoints, 2);
    ASSERT_EQ(c->getStateId(), u32(C::STATE_HIT));
    EXPECT_EQ(c->getStateHit()->m_pullTarget, ActorRef(target));
    // The pull is set by the state's update, not by entering the hit. The target is straight above
    // the player, so the forced speed of 10 is along y.
    c->getStateHit()->update(Dt);
    EXPECT_TRUE(c->isForcedMove());
    EXPECT_NEAR(c->getForcedGain(), 10.f, 1e-4f);
    EXPECT_NEAR(c->getForcedSpeed().y, 10.f, 1e-3f);
}

TEST_F(ShooterDamageTest, TheDeathReportsTheRestartOnceAtItsMarkerOrEnd) {
    // No partner lives, so the death goes to the death state, the one that reports the restart.
    C* c = controller(1, false);
    c->die();
    ASSERT_EQ(c->getStateId(), u32(C::STATE_DEATH));
    EXPECT_EQ(m_shooter->getRecord(1)->m_readyToRestart, 0);
    marker(0x47A4BB62u);
    EXPECT_EQ(m_shooter->getRecord(1)->m_readyToRestart, 1);
    // The flag sits on the object that getStateHit() returns, although the current state is the
    // death. It is what keeps the marker and the animation's end from both reporting.
    EXPECT_EQ(c->getStateHit()->m_restartReported, 1);
    // Clears the mode's own flag, so that a second report would show as a 1 below.
    m_shooter->resetPlayerReadyToRestart();
    c->getStateHit()->changeStateCheckAnimFinished();
    EXPECT_EQ(m_shooter->getRecord(1)->m_readyToRestart, 0) << "already reported";
}

TEST_F(ShooterDamageTest, ReviveClearsTheDeathAndTheEnemyCatch) {
    C* c = controller(1, true);
    c->die();
    // Hidden by hand, so that the test sees revive() making the actor visible again.
    m_moverActor->setActorFlag(Actor::ActorFlag_DrawDisabled, true);
    c->revive();
    EXPECT_FALSE(c->isDead());
    EXPECT_GT(record(1)->m_hitPoints, 0);
    EXPECT_FALSE(m_moverActor->hasActorFlag(Actor::ActorFlag_DrawDisabled));
    EXPECT_EQ(c->isEnemyCaught(), 0);
}

// --- the bubble -----------------------------------------------------------------------

TEST_F(ShooterDamageTest, OnlyAFriendsPunchOfFactionOneOrNinePopsTheBubble) {
    // The sender is the hero in every row, so the faction written into the stim decides alone. 12
    // is the faction the bubble itself takes, and it does not pop it either.
    const struct {
        u32 faction;
        bool pops;
    } rows[] = {{1, true}, {9, true}, {0, false}, {2, false}, {12, false}, {0xFFFFFFFFu, false}};
    for (const auto& r : rows) {
        C* c = controller(1, true);
        c->die();
        ASSERT_EQ(c->getStateId(), u32(C::STATE_BUBBLE));
        EXPECT_EQ(c->getFaction(), 12u);
        PunchStim p;
        p.setSender(m_hero->getRef());
        p.setFaction(r.faction);
        m_moverActor->onEvent(&p);
        EXPECT_EQ(c->getStateId(), r.pops ? u32(C::STATE_BUBBLE_EXIT) : u32(C::STATE_BUBBLE)) << r.faction;
        if (r.pops) {
            EXPECT_EQ(c->getFaction(), u32(HeroFaction)) << "the faction comes back";
        }
        delete m_moverActor;
        m_moverActor = nullptr;
        m_game->removeLastPlayer();
    }
}

TEST_F(ShooterDamageTest, ThePoppedBubbleFliesToTheLivingPlayerAndRevives) {
    // The living player's place is the end of the flight, which the position checks below expect
    // exactly.
    m_hero->setPos(Vec3d(4.f, 1.f, 0.f));
    C* c = controller(1, true);
    c->die();
    c->getStateMachine().changeState(C::STATE_BUBBLE_EXIT);
    C::StateBubble* bubble = c->getStateBubble();
    // After 28 steps, about 0.467 s, the flight is still on. The 0.05 s that follow bring it to
    // about 0.517 s and end it, and the overshoot must not carry the body past the living player.
    for (int i = 0; i < 28; ++i)
        bubble->update(Dt);
    EXPECT_EQ(c->getStateId(), u32(C::STATE_BUBBLE_EXIT));
    EXPECT_TRUE(c->isForcedMove());
    bubble->update(0.05f);
    EXPECT_EQ(c->getStateId(), u32(C::STATE_NORMAL));
    EXPECT_NEAR(m_moverActor->getPos().x, 4.f, 1e-4f);
    EXPECT_NEAR(m_moverActor->getPos().y, 1.f, 1e-4f);
    EXPECT_FALSE(c->isDead());
    // The revived player gets half the immunity of a hit, but of the same kind 1, so enemies can
    // still bounce it.
    EXPECT_EQ(c->getImmunityTime(), 0.5f);
    EXPECT_EQ(c->getImmunityKind(), 1);
    EXPECT_EQ(m_moverActor->getAngle(), 0.f);
}

TEST_F(ShooterDamageTest, WhenTheLastLivingPlayerDiesDuringTheFlightBackTheBubbleDies) {
    C* c = controller(1, true);
    c->die();
    c->getStateMachine().changeState(C::STATE_BUBBLE_EXIT);
    c->getStateBubble()->update(Dt);
    ASSERT_EQ(c->getStateId(), u32(C::STATE_BUBBLE_EXIT));
    // The partner's points are taken directly, with no event. The flight therefore has to look for
    // a living player in each update, and it finds none in the next one.
    record(0)->m_hitPoints = 0;
    c->getStateBubble()->update(Dt);
    EXPECT_EQ(c->getStateId(), u32(C::STATE_DEATH_BUBBLE));
}

TEST_F(ShooterDamageTest, GivingUpInABubbleEndsItExceptForTheMainPlayer) {
    for (bool main : {false, true}) {
        C* c = controller(1, true);
        if (main) {
            // Index 0 makes this controller the main player. Its slot is now 0, so slot 1 has to
            // hold the living partner, or die() would lead to the death state instead of the
            // bubble.
            EventPlayerIndexChange index(0);
            c->processPlayerIndexChange(&index);
            setRecord(0, 0);
            setRecord(1, 3);
        }
        c->die();
        ASSERT_EQ(c->getStateId(), u32(C::STATE_BUBBLE)) << main;
        c->getStateMachine().update(Dt); // the frame of the change
        ASSERT_EQ(c->getStateId(), u32(C::STATE_BUBBLE)) << main;
        // The input is sent with the controller's current index, which differs between the two
        // passes. The bubble acts on it in the following update.
        c->Receive(c->getPlayerIndex(), 1.f, StringID(0x3A8E8172u));
        c->getStateMachine().update(Dt);
        EXPECT_EQ(c->getStateId(), main ? u32(C::STATE_BUBBLE) : u32(C::STATE_DEATH_BUBBLE)) << main;
        c->cleanListener();
        delete m_moverActor;
        m_moverActor = nullptr;
        m_game->removeLastPlayer();
    }
}

TEST_F(ShooterDamageTest, TheStickSteersTheBubbleAndTheScreenEdgeReflectsIt) {
    // Set before controller(), which builds the component from this template.
    m_ctlTpl.m_bubbleRate = 1000.f; // the velocity follows at once
    C* c = controller(1, true);
    c->die();
    C::StateBubble* bubble = c->getStateBubble();
    c->Receive(c->getPlayerIndex(), 1.f, StringID(0x39850699u)); // right
    bubble->updateBubble(Dt);
    EXPECT_NEAR(bubble->m_velocity.x, 10.f, 1e-4f);
    // A full push to the right gives a speed of 10 and a tilt of minus a quarter of pi, 45
    // degrees; the negative sign is the turn to the right.
    EXPECT_NEAR(m_moverActor->getAngle(), -0.7853982f, 1e-4f) << "tilted right";
    // Against the right edge (the clamp pushes left) the velocity turns back.
    c->setClampDirForTest(Vec2d(-1.f, 0.f));
    bubble->updateBubble(Dt);
    // The reflection turns the direction and keeps the speed: 10 becomes -10, with nothing gained
    // along y.
    EXPECT_NEAR(bubble->m_velocity.x, -10.f, 1e-3f);
    EXPECT_NEAR(bubble->m_velocity.y, 0.f, 1e-3f);
}

// --- the landing ----------------------------------------------------------------------

TEST_F(ShooterDamageTest, TheLandingFliesAnEasedCurveInOneToOneAndAHalfSeconds) {
    for (f32 distance : {5.f, 9.f}) {
        C* c = controller(3, true);
        m_moverActor->setPos(Vec3d(0.f, 0.f, 0.f));
        Bor_EventShooterLandingRequested landing;
        // The factors 0.8 and 0.6 form a vector of length 1, so the landing lies exactly 5 or 9
        // away: (4, -3) and (7.2, -5.4).
        landing.m_position = Vec2d(distance * 0.8f, -distance * 0.6f);
        m_moverActor->onEvent(&landing);
        ASSERT_EQ(c->getStateId(), u32(C::STATE_SEQUENCE_LAND_TRAVEL));
        EXPECT_EQ(m_shooter->getRecord(1)->m_travellingToLand, 1);
        const C::StateSequences* seq = DynamicCast<C::StateSequences>(c->getStateMachine().getCurImplement());
        ASSERT_NE(seq, nullptr);
        EXPECT_GE(seq->m_duration, 1.f) << distance;
        EXPECT_LE(seq->m_duration, 1.5f) << distance;
        // Half the time: the ease-out has covered three quarters of the curve.
        const f32 half = seq->m_duration * 0.5f;
        c->getStateMachine().update(half);
        const f32 s = 0.75f;
        const f32 a = 1.f - s;
        const Vec2d t = landing.m_position;
        const Vec2d mid = t * 0.5f;
        // A cubic curve from the origin, whose own term is zero and left out. For the distance 5,
        // t is (4, -3) and mid (2, -1.5); with s = 0.75 the weights are 0.1406, 0.4219 and 0.4219,
        // which gives about (2.81, -2.74).
        const Vec2d expect = mid * (3.f * a * a * s) + Vec2d(mid.x, t.y) * (3.f * a * s * s) + t * (s * s * s);
        EXPECT_NEAR(m_moverActor->getPos().x, expect.x, 1e-3f);
        EXPECT_NEAR(m_moverActor->getPos().y, expect.y, 1e-3f);
        // This step runs 0.01 s past the end. The body stops at the target, and the state lasts
        // until the next update, which does the hand-over.
        c->getStateMachine().update(half + 0.01f);
        EXPECT_NEAR(m_moverActor->getPos().x, t.x, 1e-4f);
        EXPECT_EQ(c->getStateId(), u32(C::STATE_SEQUENCE_LAND_TRAVEL));
        // The flight is over: the exit hands the player back to the platform
        // mode, whose change parks the shooter actor.
        c->getStateMachine().update(Dt);
        EXPECT_EQ(record(1)->getCurrentGameMode(), 0u);
        EXPECT_EQ(c->getStateId(), u32(C::STATE_WAIT_PLAYER));
        EXPECT_EQ(m_shooter->getRecord(1)->m_travellingToLand, 0);
        delete m_moverActor;
        m_moverActor = nullptr;
        m_game->removeLastPlayer();
    }
}

TEST_F(ShooterDamageTest, ADeadPlayerLandsInItsBubble) {
    C* c = controller(1, true);
    c->die();
    ASSERT_EQ(c->getStateId(), u32(C::STATE_BUBBLE));
    Bor_EventShooterLandingRequested landing;
    landing.m_position = Vec2d(6.f, 0.f);
    m_moverActor->onEvent(&landing);
    ASSERT_EQ(c->getStateId(), u32(C::STATE_SEQUENCE_LAND_TRAVEL));
    // The request is read after one update in the landing, so it is the flight that asks for the
    // bubble animation while the player is dead.
    c->getStateMachine().update(Dt);
    const WithAnimState* state = DynamicCast<WithAnimState>(c->getStateMachine().getCurState());
    EXPECT_EQ(state->m_requestedAnimation, StringID("BUBBLE"));
}

// A player still in a bubble when the exit asks everyone to land flies the
// landing in the bubble and reaches the platform mode dead: the flight
// neither revives it nor makes it a live shooter on the way, whether it
// floated or was already flying back to a friend. The record stays dead
// (the platform mode takes it as a dead player); the parked shooter is
// re-initialised as every hand-back does.
TEST_F(ShooterDamageTest, ABubbleAtTheExitLandsStillDeadAndIsHandedBackDead) {
    for (u32 from : {u32(C::STATE_BUBBLE), u32(C::STATE_BUBBLE_EXIT)}) {
        SCOPED_TRACE(from);
        m_hero->setPos(Vec3d(4.f, 1.f, 0.f));
        C* c = controller(1, true);
        c->die();
        ASSERT_EQ(c->getStateId(), u32(C::STATE_BUBBLE));
        if (from == C::STATE_BUBBLE_EXIT) {
            ASSERT_TRUE(c->getStateMachine().changeState(C::STATE_BUBBLE_EXIT));
        }
        // Both passes start the flight from the origin, whatever the bubble did before.
        m_moverActor->setPos(Vec3d(0.f, 0.f, 0.f));
        Bor_EventShooterLandingRequested landing;
        landing.m_position = Vec2d(6.f, -2.f);
        m_moverActor->onEvent(&landing);
        ASSERT_EQ(c->getStateId(), u32(C::STATE_SEQUENCE_LAND_TRAVEL));
        EXPECT_EQ(m_shooter->getRecord(1)->m_travellingToLand, 1);
        // 200 steps are about 3.3 s, more than twice the longest flight of 1.5 s. A flight that
        // never ends leaves the loop and fails the checks after it, and does not hang the test.
        for (int i = 0; i < 200 && c->getStateId() == u32(C::STATE_SEQUENCE_LAND_TRAVEL); ++i) {
            c->getStateMachine().update(Dt);
            // The update may just have ended the flight. The animation and the death are promised
            // only during it, so they are not read once the state has changed.
            if (c->getStateId() != u32(C::STATE_SEQUENCE_LAND_TRAVEL))
                break;
            const WithAnimState* state = DynamicCast<WithAnimState>(c->getStateMachine().getCurState());
            ASSERT_NE(state, nullptr);
            EXPECT_EQ(state->m_requestedAnimation, StringID("BUBBLE")) << "frame " << i;
            EXPECT_TRUE(c->isDead()) << "frame " << i;
        }
        EXPECT_EQ(record(1)->getCurrentGameMode(), 0u) << "handed back to the platform mode";
        EXPECT_EQ(c->getStateId(), u32(C::STATE_WAIT_PLAYER));
        EXPECT_EQ(m_shooter->getRecord(1)->m_travellingToLand, 0);
        EXPECT_EQ(record(1)->m_hitPoints, 0) << "no revive on the way";
        EXPECT_TRUE(record(1)->isDead());
        // The bubble had changed the faction to 12. The landing leaves it without a revive, so the
        // faction has to be given back on this way out as well.
        EXPECT_EQ(c->getFaction(), u32(HeroFaction)) << "not left in the bubble's faction";
        delete m_moverActor;
        m_moverActor = nullptr;
        m_game->removeLastPlayer();
    }
}

} // namespace
} // namespace shooterdamagetest
