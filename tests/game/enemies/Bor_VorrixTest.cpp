// The one-eyed Vorrix, its routine and its mind, on a creature in the AI
// registry beside one enemy: the detection cone and range as rows, flipped
// and not; the pupil's two values, its smoothing and its clamp while
// watching, a non-finite angle; the pupil angle as the animation sees it;
// the reach over frames with and without its marker, contacts near and
// far, the retraction; which hits count in which state, the stack limit,
// the hurt behaviour and the parent told; both templates as our writer
// writes them and by hand, with slots of the wrong class.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/animation/AnimMarkerEvent.h"
#include "game/ai/Bor_AIPerformHitPolylinePunchAction.h"
#include "game/enemies/Bor_AIMurkelusVorrixBehavior.h"
#include "game/enemies/Bor_EnemyIds.h"
#include "game/enemies/Bor_VorrixAIComponent.h"
#include "gameplay/ai/AIIdleAction.h"
#include "gameplay/ai/AIPlayAnimAction.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace vorrixtest {
namespace {

using namespace ZOK;
typedef Bor_AIMurkelusVorrixBehavior V;
typedef Bor_AIMurkelusVorrixBehavior_Template VT;
typedef Bor_VorrixAIComponent C;
typedef Bor_VorrixAIComponent_Template CT;

// Keeps what reaches it: hit acknowledgements and generic events.
class Listener : public Actor {
public:
    // Counts the two event types the tests ask about, then hands every event on to Actor, so the
    // listener still behaves as a plain actor while it is bound or hit.
    void onEvent(Event* event) override {
        if (DynamicCast<EventHitSuccessful>(event))
            ++acks;
        if (EventGeneric* g = DynamicCast<EventGeneric>(event)) {
            ++generics;
            lastId = g->m_id;
            lastSender = g->getSender();
        }
        Actor::onEvent(event);
    }
    int acks = 0;
    int generics = 0;
    StringID lastId;
    ObjectRef lastSender;
};

// Fills the five action slots with classes the routine accepts. The attack slot needs the polyline
// punch action, the other four a play-animation action; a test that wants a slot refused swaps its
// template afterwards.
VT* routine() {
    VT* t = new VT();
    t->m_lookAction = new AIPlayAnimAction_Template();
    t->m_spotAction = new AIPlayAnimAction_Template();
    t->m_chargeAction = new AIPlayAnimAction_Template();
    t->m_attackAction = new Bor_AIPerformHitPolylinePunchAction_Template();
    t->m_recoverAction = new AIPlayAnimAction_Template();
    return t;
}

class VorrixTest : public creaturetest::CreatureFixture {
protected:
    void TearDown() override {
        // The creature goes before the base fixture is torn down, while its template, a member of
        // this fixture, is still alive.
        m_vorrix.reset();
        CreatureFixture::TearDown();
    }
    // Builds a fresh creature at the origin, so an aim point's coordinates are also its offset
    // from the creature. It leaves m_enemy alone: a test that loops over rows sets that to null
    // itself to get a new enemy.
    C* make(bool flipped = false, f32 angle = 0.f, u32 maxStacked = 3, bool hurt = true) {
        // The old actor has to go first, since the next line frees the template its component was
        // loaded from.
        m_vorrix.reset();
        m_tpl.reset(new CT());
        m_tpl->m_faction = CreatureFaction;
        m_tpl->m_defaultBehavior = routine();
        m_tpl->m_receiveHitBehavior = new creaturetest::IdleBehavior_Template();
        if (hurt)
            m_tpl->m_hurtBehavior = new creaturetest::IdleBehavior_Template();
        m_tpl->m_maxStackedHits = maxStacked;
        m_vorrix.reset(new Actor());
        m_vorrix->setPos(Vec3d(0.f, 0.f, 0.f));
        m_vorrix->setAngle(angle);
        m_vorrix->setFlipped(flipped ? 1 : 0);
        m_vorrix->onBecomeActive();
        // Registered under its own faction before the component loads; the enemy is made with
        // HeroFaction, which is what sets the two apart for the detection.
        if (AIData* data = m_ai.addActor(ActorRef(m_vorrix.get()), DepthRange(0.f)))
            data->m_faction = CreatureFaction;
        m_c = zoktest::addLoadedComponent<C>(*m_vorrix, *m_tpl);
        m_v = m_c->getVorrixBehavior();
        return m_c;
    }
    // The enemy with its aim point (0.5 above its position) at `aim`.
    Actor* enemyAimedAt(Vec2d aim) {
        // The first call creates the enemy and later calls only move it. The raise is taken off
        // the height, so an aim of (3, 0) puts the actor itself at (3, -0.5).
        if (!m_enemy)
            m_enemy = other(HeroFaction, Vec2d(aim.x, aim.y - V::AimRaise));
        m_enemy->setPos(Vec3d(aim.x, aim.y - V::AimRaise, 0.f));
        return m_enemy;
    }
    // Drives the component directly, not through the actor, so each call is exactly one update of
    // dt seconds and the tests can work out timers and lengths by hand.
    void frames(int n, f32 dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i)
            m_c->Update(dt);
    }
    // Sent through the actor as the animation would send it. The same marker name serves both
    // directions: it lets the reach grow while extending and shrink while retracting.
    void marker() {
        AnimGameplayEvent e;
        e.m_name = StringID(EnemyIds::VorrixExtendMarker);
        m_vorrix->onEvent(&e);
    }
    // An empty notification is enough: the tests never fill in who or what was touched, and near
    // or far is decided by the length reached.
    void contact() {
        EventStimNotify e;
        m_vorrix->onEvent(&e);
    }
    // Falls back to a readable text when the template gave no routine, so a failed comparison
    // prints that instead of reading through a null pointer.
    std::string action() const { return m_v ? m_v->getActionName() : "no routine"; }
    // Spotted, charged (0.5 s), attacking.
    void toAttack() {
        enemyAimedAt(Vec2d(3.f, 0.f));
        // One update is enough, because a new creature's first spot does not wait for the spot
        // delay.
        frames(1);
        ASSERT_EQ(action(), "spot");
        m_v->onActionFinished();
        ASSERT_EQ(action(), "charge");
        // Three quarter seconds make 0.75 s, past the default charge time of 0.5 s.
        frames(3, 0.25f);
        ASSERT_EQ(action(), "attack");
    }
    // Tells whether the punch was taken by comparing the component's counter before and after. The
    // sender is set because the acknowledgement goes back to it and because a creature's own
    // punches are refused.
    bool hit(Listener& from) {
        PunchStim p;
        p.setSender(from.getRef());
        const u32 before = m_c->getHitsTaken();
        m_vorrix->onEvent(&p);
        return m_c->getHitsTaken() != before;
    }

    std::unique_ptr<CT> m_tpl;
    std::unique_ptr<Actor> m_vorrix; // after its template
    Actor* m_enemy = nullptr;
    // This and m_v point into the component owned by m_vorrix. They are stale once that actor is
    // reset, so whoever rebuilds it must fetch both again, as make() does.
    C* m_c = nullptr;
    V* m_v = nullptr;
};

TEST_F(VorrixTest, ItSpotsAnEnemyInRangeInTheConeInFrontOfItsEye) {
    // The default detection angle is 1.22173 radians, 70 degrees to either side of straight ahead.
    // The rows at 60 and 80 degrees lie on both sides of that edge at a distance of 5, where the
    // range of 10 cannot decide the result.
    const f32 cos60 = 0.5f, sin60 = 0.8660254f;
    const struct {
        const char* name;
        bool flipped;
        Vec2d aim;
        bool spotted;
    } rows[] = {
        {"9.9 ahead", false, Vec2d(9.9f, 0.f), true},
        {"10.1 ahead", false, Vec2d(10.1f, 0.f), false},
        {"behind", false, Vec2d(-3.f, 0.f), false},
        {"60 degrees up, inside the cone", false, Vec2d(5.f * cos60, 5.f * sin60), true},
        {"80 degrees up, outside it", false, Vec2d(5.f * 0.1736482f, 5.f * 0.9848078f), false},
        {"flipped: 9.9 ahead is to the left", true, Vec2d(-9.9f, 0.f), true},
        {"flipped: 10.1 to the left", true, Vec2d(-10.1f, 0.f), false},
        {"flipped: to the right is behind", true, Vec2d(3.f, 0.f), false},
    };
    for (const auto& r : rows) {
        m_enemy = nullptr;
        make(r.flipped);
        enemyAimedAt(r.aim);
        // Asked directly first, so the distance can be read, then through an update to see the
        // routine act on it. For the row at 60 degrees the distance is 5, measured to the aim
        // point and not to the actor's position.
        EXPECT_EQ(m_v->enemiesIsDetectForAttack(), r.spotted) << r.name;
        if (r.spotted) {
            EXPECT_NEAR(m_v->getEnemyDistance(), std::sqrt(r.aim.x * r.aim.x + r.aim.y * r.aim.y), 1e-4f) << r.name;
        }
        frames(1);
        EXPECT_EQ(action(), r.spotted ? "spot" : "look") << r.name;
        // The enemy of this row stays alive after m_enemy is cleared. Moved 500 away it is out of
        // range, so the next row sees only its own enemy.
        m_owners.back()->setPos(Vec3d(500.f, 0.f, 0.f));
    }
}

TEST_F(VorrixTest, AStraightAheadEnemyGivesAPupilAngleOfZeroFlippedOrNot) {
    for (bool flipped : {false, true}) {
        m_enemy = nullptr;
        make(flipped);
        // The enemy is put on the side the creature faces, left when flipped. The angle is
        // measured from that facing direction, so both cases must give 0 and not half a turn for
        // the flipped one.
        enemyAimedAt(Vec2d(flipped ? -4.f : 4.f, 0.f));
        ASSERT_TRUE(m_v->enemiesIsDetectForAttack()) << flipped;
        EXPECT_NEAR(m_v->getPupilAngle(), 0.f, 1e-5f) << flipped;
        m_owners.back()->setPos(Vec3d(500.f, 0.f, 0.f));
    }
    // Above the unflipped forward: positive; below: negative.
    m_enemy = nullptr;
    make(false);
    enemyAimedAt(Vec2d(4.f, 1.f));
    ASSERT_TRUE(m_v->enemiesIsDetectForAttack());
    // One up for four ahead is about 0.245 radians; moving the same enemy one below must give the
    // same size with the sign turned.
    EXPECT_NEAR(m_v->getPupilAngle(), std::atan2(1.f, 4.f), 1e-5f);
    enemyAimedAt(Vec2d(4.f, -1.f));
    ASSERT_TRUE(m_v->enemiesIsDetectForAttack());
    EXPECT_NEAR(m_v->getPupilAngle(), -std::atan2(1.f, 4.f), 1e-5f);
}

TEST_F(VorrixTest, AfterTheFirstSpotTheNextNeedsTheSpotDelayOfUninterruptedDetection) {
    make();
    enemyAimedAt(Vec2d(3.f, 0.f));
    frames(1);
    ASSERT_EQ(action(), "spot") << "the first spot is immediate";
    EXPECT_EQ(m_v->getSpotTimer(), 2.f);
    // Back to watching by hand (the rest of the routine is tested below).
    m_v->setAction(m_v->getLookAction(), 0);
    // Seven quarter seconds are 1.75 s, short of the 2 s delay, so it must still be watching
    // although the enemy is in view.
    frames(7, 0.25f);
    EXPECT_EQ(action(), "look");
    // Losing the enemy puts the delay back.
    enemyAimedAt(Vec2d(30.f, 0.f));
    // A single update without detection is enough to restore the full 2 s; the 1.75 s already
    // waited count for nothing.
    frames(1, 0.25f);
    EXPECT_EQ(m_v->getSpotTimer(), 2.f);
    enemyAimedAt(Vec2d(3.f, 0.f));
    // Eight quarter seconds add up to exactly 2 s and it still watches; the ninth update is the
    // one that spots. A quarter is exact in binary, so rounding cannot shift this by an update.
    frames(8, 0.25f);
    EXPECT_EQ(action(), "look");
    frames(1, 0.25f);
    EXPECT_EQ(action(), "spot");
}

// Both values run from 0 to 1 with 0.5 in the middle: x is 1 ahead and 0 behind, y is 0 up and 1
// down. The creature's angle is taken out of the direction first, so up seen from a creature
// turned a quarter becomes ahead, (1, 0.5).
TEST(Bor_VorrixPupilTest, ThePupilsTwoValuesByDirection) {
    const f32 pi = 3.14159265f;
    const struct {
        const char* name;
        Vec2d n;
        f32 angle;
        int flipped;
        f32 x, y;
    } rows[] = {
        {"ahead", Vec2d(1.f, 0.f), 0.f, 0, 1.f, 0.5f},
        {"up", Vec2d(0.f, 1.f), 0.f, 0, 0.5f, 0.f},
        {"behind", Vec2d(-1.f, 0.f), 0.f, 0, 0.f, 0.5f},
        {"down", Vec2d(0.f, -1.f), 0.f, 0, 0.5f, 1.f},
        {"ahead, flipped", Vec2d(1.f, 0.f), 0.f, 1, 0.f, 0.5f},
        {"up, turned a quarter: ahead of the eye", Vec2d(0.f, 1.f), pi / 2.f, 0, 1.f, 0.5f},
        {"ahead, turned by a whole turn and more", Vec2d(1.f, 0.f), 4.f * pi, 0, 1.f, 0.5f},
    };
    for (const auto& r : rows) {
        // Both start outside the range of 0 to 1, so a value the function failed to write would
        // show.
        f32 x = -1.f, y = -1.f;
        V::pupilTarget(r.n.x, r.n.y, r.angle, r.flipped, x, y);
        EXPECT_NEAR(x, r.x, 1e-5f) << r.name;
        EXPECT_NEAR(y, r.y, 1e-5f) << r.name;
    }
}

// A negative angle comes out as its positive equivalent: -0.1 radians is -5.73 degrees, shown as
// 354.27.
TEST(Bor_VorrixPupilTest, ThePupilAngleIsShownInDegreesFoldedIntoAWholeTurn) {
    EXPECT_NEAR(V::pupilAngleDegrees(-0.1f), 354.27042f, 1e-3f);
    EXPECT_NEAR(V::pupilAngleDegrees(0.5f), 28.647890f, 1e-3f);
    EXPECT_EQ(V::pupilAngleDegrees(0.f), 0.f);
}

TEST_F(VorrixTest, ThePupilSmoothsItsHeightClampedWhileWatchingAndFollowsBeyondTheDetection) {
    make();
    // Straight above, 30 away: too far to spot, near enough to look at.
    enemyAimedAt(Vec2d(0.f, 30.f));
    // The height starts at 0 and each update covers 0.3 of what is left to the target: 0.09, then
    // 0.153, and so on towards 0.3.
    f32 expected = 0.f;
    for (int i = 0; i < 6; ++i) {
        frames(1);
        // Its target height 0 is clamped to 0.3 while it watches.
        expected += (0.3f - expected) * 0.3f;
        EXPECT_NEAR(m_v->getPupilY(), expected, 1e-5f) << i;
        EXPECT_NEAR(m_v->getPupilX(), 0.5f, 1e-5f) << "x is not smoothed";
    }
    EXPECT_EQ(action(), "look");
    // Within a ten-thousandth it lands on the target.
    for (int i = 0; i < 40; ++i)
        frames(1);
    // Exact equality works only because of the final snap. The gap is 0.3 times 0.7 to the number
    // of updates, which drops under 0.0001 at the 23rd; 46 have run by now.
    EXPECT_EQ(m_v->getPupilY(), 0.3f);
    // Behind and below it, still followed (x 0 behind).
    enemyAimedAt(Vec2d(-40.f, -1.f));
    frames(1);
    // The direction is almost straight back, so x is close to 0 but not quite, hence the wide
    // tolerance. At about 40 away the enemy is still within the 50 the pupil follows.
    EXPECT_NEAR(m_v->getPupilX(), 0.f, 0.03f);
    // Beyond 50 the pupil stays where it was.
    const f32 x = m_v->getPupilX(), y = m_v->getPupilY();
    enemyAimedAt(Vec2d(60.f, 0.f));
    frames(3);
    EXPECT_EQ(m_v->getPupilX(), x);
    EXPECT_EQ(m_v->getPupilY(), y);
}

TEST_F(VorrixTest, ANonFiniteAngleLeavesThePupilAsItWas) {
    for (f32 bad : {std::numeric_limits<f32>::infinity(), std::numeric_limits<f32>::quiet_NaN()}) {
        m_enemy = nullptr;
        make();
        enemyAimedAt(Vec2d(20.f, 0.f));
        // Two updates leave the height still short of its target, so if the pupil went on moving
        // under the bad angle, the comparison below would notice. The enemy at 20 is too far to be
        // spotted.
        frames(2);
        const f32 x = m_v->getPupilX(), y = m_v->getPupilY();
        m_vorrix->setAngle(bad);
        frames(3);
        EXPECT_EQ(m_v->getPupilX(), x);
        EXPECT_EQ(m_v->getPupilY(), y);
        m_owners.back()->setPos(Vec3d(500.f, 0.f, 0.f));
    }
}

TEST_F(VorrixTest, TheReachGrowsOnlyWithItsMarkerUntilAContactOrFullLength) {
    // At the default speed of 30 units a second, 30 * (0.4 / 30) gives the 0.4.
    const f32 step = 0.4f / 30.f; // one update at the default speed grows 0.4
    const struct {
        const char* name;
        int growUpdates; // updates with the marker held before the contact
        bool marker;
        bool contact;
        f32 reach;
        i32 result;
    } rows[] = {
        {"a contact at 0.4", 1, true, true, 0.4f, V::TouchedNear},
        {"a contact at 0.8", 2, true, true, 0.8f, V::TouchedFar},
        {"no marker: no growth", 3, false, true, 0.f, V::TouchedNear},
    };
    for (const auto& r : rows) {
        m_enemy = nullptr;
        make();
        toAttack();
        EXPECT_EQ(m_v->getAttackPhase(), V::Extending) << r.name;
        if (r.marker)
            marker();
        // One marker keeps the growth going over several updates: two updates after it give 0.8.
        // The row without a marker stays at 0, and its contact therefore counts as near.
        frames(r.growUpdates, step);
        EXPECT_NEAR(m_v->getReach(), r.reach, 1e-5f) << r.name;
        EXPECT_NEAR(m_v->getReachInput(), r.reach, 1e-5f) << r.name;
        contact();
        // The contact is acted on by the next update, which turns the attack round. The marker is
        // dropped at the same time, so pulling back has to wait for a marker of its own.
        frames(1, step);
        EXPECT_EQ(m_v->getAttackPhase(), V::Retracting) << r.name;
        EXPECT_EQ(m_v->getAttackResult(), r.result) << r.name;
        EXPECT_FALSE(m_v->isExtendMarker()) << r.name;
        m_owners.back()->setPos(Vec3d(500.f, 0.f, 0.f));
    }
    // No contact: it stops at full length with the result 0.
    m_enemy = nullptr;
    make();
    toAttack();
    marker();
    // Each update adds 30 * 0.05 = 1.5, so the twenty allow for up to 30. Growth goes in whole
    // steps and may end a little past the full length, which is why the reach is compared with at
    // least and not equal.
    frames(20, 0.05f);
    EXPECT_EQ(m_v->getAttackPhase(), V::Retracting);
    EXPECT_EQ(m_v->getAttackResult(), V::Missed);
    EXPECT_GE(m_v->getReach(), V::MaxReach);
    EXPECT_EQ(m_v->getAttackCount(), 1u);
}

TEST_F(VorrixTest, ItPullsBackWithItsMarkerAndEndsWithinHalfAUnit) {
    make();
    toAttack();
    marker();
    frames(4, 0.05f); // 6 long
    contact();
    frames(1, 0.05f);
    ASSERT_EQ(m_v->getAttackPhase(), V::Retracting);
    // Read back instead of assumed, as the update that noticed the contact came after the 6 was
    // reached; the steps below are measured from this value.
    const f32 full = m_v->getReach();
    frames(3, 0.05f);
    EXPECT_EQ(m_v->getReach(), full) << "no marker: it holds its length";
    marker();
    frames(1, 0.05f);
    // The default retract speed of 40 gives 40 * 0.05 = 2 for each update.
    EXPECT_NEAR(m_v->getReach(), full - 2.f, 1e-4f);
    frames(1, 0.05f);
    EXPECT_NEAR(m_v->getReach(), full - 4.f, 1e-4f);
    // The step that would pass 0.5 ends the retraction, the reach left as it was.
    while (m_v->getAttackPhase() == V::Retracting)
        frames(1, 0.05f);
    // Starting from 6, the reach goes to 4 and 2; the next step would reach 0, past 0.5, so the
    // phase ends with 2 still standing. The reach is cleared later, when the attack action
    // finishes.
    EXPECT_EQ(m_v->getAttackPhase(), V::Done);
    EXPECT_GT(m_v->getReach(), 0.5f);
    // The attack's end resets it and starts the recovery.
    const f32 shown = m_v->getReachInput();
    m_v->onActionFinished();
    EXPECT_EQ(action(), "recover");
    EXPECT_EQ(m_v->getReach(), 0.f);
    EXPECT_EQ(m_v->getReachInput(), shown) << "the animation keeps the last value";
    EXPECT_EQ(m_v->getRecoverTimer(), 2.f);
    // No update has run since the recovery began, so its timer still holds the full 2 s: the end
    // of the animation alone brings it back to watching.
    m_v->onActionFinished();
    EXPECT_EQ(action(), "look");
}

TEST_F(VorrixTest, HitsCountOnlyWhileItReactsChargesOrRecovers) {
    const struct {
        const char* name;
        const char* state;
        bool taken;
    } rows[] = {
        {"watching", "look", false},    {"reacting", "spot", true},      {"charging", "charge", true},
        {"attacking", "attack", false}, {"recovering", "recover", true}, {"recovered", "recovered", false},
    };
    for (const auto& r : rows) {
        m_enemy = nullptr;
        make();
        const std::string state = r.state;
        // Each later state is reached through the ones before it: finishing the spot starts the
        // charge, 0.75 s of updates lead to the attack, and finishing that starts the recovery.
        if (state != "look") {
            enemyAimedAt(Vec2d(3.f, 0.f));
            frames(1);
            if (state != "spot")
                m_v->onActionFinished();
            if (state == "attack" || state == "recover" || state == "recovered")
                frames(3, 0.25f);
            if (state == "recover" || state == "recovered")
                m_v->onActionFinished();
            if (state == "recovered") {
                // Nine quarter seconds are 2.25 s, past the recovery time of 2 s. The recover
                // action is still the current one, but its vulnerable time is over.
                frames(9, 0.25f);
                EXPECT_TRUE(m_v->isRecoverOver()) << r.name;
            }
        }
        Listener puncher;
        EXPECT_EQ(hit(puncher), r.taken) << r.name;
        EXPECT_EQ(puncher.acks, r.taken ? 1 : 0) << r.name;
        // A taken hit also replaces the routine by the hit reaction at once; a refused one must
        // leave the behaviour as it was.
        EXPECT_EQ(m_c->getCurrentBehavior() == m_c->getReceiveHitBehavior(), r.taken) << r.name;
        // The watching row never creates an enemy, so the pointer can be null here.
        if (m_enemy)
            m_enemy->setPos(Vec3d(500.f, 0.f, 0.f));
    }
}

TEST_F(VorrixTest, HitsBeyondTheStackLimitAreIgnoredAndTheHurtBehaviourFollowsTheReaction) {
    make();
    enemyAimedAt(Vec2d(3.f, 0.f));
    frames(1);
    Listener puncher;
    // Four hits in one reaction with a limit of 3; the fifth is ignored.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(hit(puncher)) << i;
    // A hit is refused once the count is above the limit, not when it equals it: the fourth
    // arrives with 3 counted and passes, the fifth arrives with 4.
    EXPECT_FALSE(hit(puncher));
    EXPECT_EQ(m_c->getHitCount(), 4u);
    // Its own hits never count.
    m_c->onReceiveHitBehaviorFinished();
    EXPECT_EQ(m_c->getCurrentBehavior(), m_c->getHurtBehavior());
    // The count starts over when the reaction hands over to the hurt behaviour, so the next
    // reaction gets its full allowance.
    EXPECT_EQ(m_c->getHitCount(), 0u);
    EXPECT_FALSE(hit(puncher)) << "hurt: ignored";
    m_c->onBehaviorFinished();
    EXPECT_EQ(m_c->getCurrentBehavior(), m_c->getDefaultBehavior());
    EXPECT_EQ(m_c->getHurtCount(), 1u);
}

TEST_F(VorrixTest, ItsOwnHitsAndHitsOfAnEndedReactionWithoutHurtBehaviour) {
    make(false, 0.f, 3, false);
    enemyAimedAt(Vec2d(3.f, 0.f));
    frames(1);
    PunchStim own;
    own.setSender(m_vorrix->getRef());
    // It has just spotted the enemy, a state in which a punch from another actor is taken, so only
    // the sender can be the reason this one is refused.
    m_vorrix->onEvent(&own);
    EXPECT_EQ(m_c->getHitsTaken(), 0u);
    Listener puncher;
    ASSERT_TRUE(hit(puncher));
    // Without a hurt behaviour the routine comes back at once.
    m_c->onBehaviorFinished();
    EXPECT_EQ(m_c->getCurrentBehavior(), m_c->getDefaultBehavior());
}

TEST_F(VorrixTest, ABoundVorrixTellsItsParentWhenHit) {
    make();
    Listener parent;
    m_vorrix->createParentBind(0, &parent, ActorBind::Root, 0, 1, 0, 0);
    ASSERT_NE(m_vorrix->getParentBind(), nullptr);
    // Adds the child to the parent's list only if binding has not already done so, to avoid a
    // double entry.
    if (parent.getBindHandler().getChildren().size() == 0)
        parent.getBindHandler().addChild(m_vorrix.get());
    enemyAimedAt(Vec2d(3.f, 0.f));
    frames(1);
    Listener puncher;
    ASSERT_TRUE(hit(puncher));
    EXPECT_EQ(parent.generics, 1);
    EXPECT_EQ(parent.lastId, StringID(EnemyIds::VorrixHitParentEvent));
    EXPECT_EQ(parent.lastSender, m_vorrix->getRef());
    // The parent is a local and dies at the end of this test, while the creature lives until the
    // teardown; the bind must be undone before that.
    m_vorrix->unbindFromParent(1);
}

TEST_F(VorrixTest, SlotsOfTheWrongClassGiveNoActionAndTheRoutineStaysPut) {
    make();
    VT* t = routine();
    delete t->m_attackAction;
    t->m_attackAction = new AIPlayAnimAction_Template();
    delete t->m_spotAction;
    t->m_spotAction = new AIIdleAction_Template();
    delete m_tpl->m_defaultBehavior;
    m_tpl->m_defaultBehavior = t;
    m_vorrix.reset();
    // Rebuilt by hand, since make() would replace the altered template with a fresh valid one.
    m_vorrix.reset(new Actor());
    m_vorrix->onBecomeActive();
    if (AIData* data = m_ai.addActor(ActorRef(m_vorrix.get()), DepthRange(0.f)))
        data->m_faction = CreatureFaction;
    m_c = zoktest::addLoadedComponent<C>(*m_vorrix, *m_tpl);
    m_v = m_c->getVorrixBehavior();
    ASSERT_NE(m_v, nullptr);
    EXPECT_EQ(m_v->getSpotAction(), nullptr);
    EXPECT_EQ(m_v->getAttackAction(), nullptr);
    EXPECT_EQ(m_v->getActions().size(), 3u) << "the dropped ones are deleted";
    enemyAimedAt(Vec2d(3.f, 0.f));
    // The enemy is in view and the first spot needs no delay, so only the missing spot action
    // keeps it watching.
    frames(10);
    EXPECT_EQ(action(), "look");
}

TEST(Bor_VorrixTemplateTest, DefaultsAndHandWrittenRecords) {
    const VT d;
    EXPECT_EQ(d.m_detectRange, 10.f);
    EXPECT_EQ(d.m_detectAngle.ToRadians(), 1.22173f);
    EXPECT_EQ(d.m_spotDelay, 2.f);
    EXPECT_EQ(d.m_extendSpeed, 30.f);
    EXPECT_EQ(d.m_retractSpeed, 40.f);
    EXPECT_EQ(d.m_recoverTime, 2.f);
    EXPECT_EQ(d.m_chargeTime, 0.5f);
    const CT c;
    EXPECT_EQ(c.m_maxStackedHits, 3u);
    EXPECT_EQ(c.m_hurtBehavior, nullptr);

    testsupport::Bytes b;
    testsupport::putBE32(b, 0x33333333u);
    // Five words, one for each of the routine's action slots, stand between the name and the
    // numbers.
    for (int i = 0; i < 5; ++i)
        testsupport::putBE32(b, 0xFFFFFFFFu);
    // In the order they are read: range, angle, spot delay, extend speed, retract speed, recover
    // time, charge time. The values differ from each other and from the defaults, so a field
    // skipped or swapped shows up.
    for (f32 v : {12.f, 0.5f, 3.f, 20.f, 25.f, 1.5f, 0.25f})
        testsupport::putBEF32(b, v);
    testsupport::putBE32(b, 7u);
    VT read;
    const testsupport::ReadResult r = testsupport::readRecord(read, b);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(read.getName(), StringID(0x33333333u));
    EXPECT_EQ(read.m_detectRange, 12.f);
    EXPECT_EQ(read.m_detectAngle.ToRadians(), 0.5f);
    EXPECT_EQ(read.m_spotDelay, 3.f);
    EXPECT_EQ(read.m_extendSpeed, 20.f);
    EXPECT_EQ(read.m_retractSpeed, 25.f);
    EXPECT_EQ(read.m_recoverTime, 1.5f);
    EXPECT_EQ(read.m_chargeTime, 0.25f);
    EXPECT_EQ(read.m_reserved, 7);
    // The record is 14 words, 56 bytes. Cut at every word before its end, it must be reported as
    // failed and not accepted with defaults for the rest.
    for (size_t cut = 0; cut < b.size(); cut += 4) {
        VT part;
        EXPECT_TRUE(testsupport::readRecord(part, b.data(), cut).failed) << cut;
    }
}

TEST_F(VorrixTest, BothTemplatesRoundTripWithTheirSlots) {
    // The reader creates the objects in the slots by class through these factories, so the classes
    // must be registered before the record is read back.
    m_actors.getAIActionsFactory().RegisterObject<AIPlayAnimAction_Template>();
    m_actors.getAIBehaviorsFactory().RegisterObject<VT>();
    CT t;
    t.m_defaultBehavior = routine();
    t.m_hurtBehavior = new creaturetest::IdleBehavior_Template();
    // Not the default of 3, just as the range of 6 is not the default of 10, so a value that was
    // never read could not pass.
    t.m_maxStackedHits = 5;
    static_cast<VT*>(t.m_defaultBehavior)->m_detectRange = 6.f;
    const testsupport::Bytes bytes = testsupport::writeRecord(t);
    CT back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    const VT* v = DynamicCast<VT>(back.m_defaultBehavior);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->m_detectRange, 6.f);
    EXPECT_NE(DynamicCast<Bor_AIPerformHitPolylinePunchAction_Template>(v->m_attackAction), nullptr);
    EXPECT_NE(DynamicCast<AIPlayAnimAction_Template>(v->m_recoverAction), nullptr);
    EXPECT_NE(back.m_hurtBehavior, nullptr);
    EXPECT_EQ(back.m_maxStackedHits, 5u);
    // Steps of 5 also cut inside a four-byte word, not only between words.
    for (size_t cut = 0; cut < bytes.size(); cut += 5) {
        CT part;
        EXPECT_TRUE(testsupport::readRecord(part, bytes.data(), cut).failed) << cut;
    }
}

} // namespace
} // namespace vorrixtest
