// Creatures that watch, right themselves, sleep, get pinned on walls and
// roam by bounces: each run as a simple creature's behaviour on the real
// mover and physics world of the creature fixture, with the hero as the
// one player.
#include <gtest/gtest.h>

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "engine/events/ActorEvents.h"
#include "game/ai/Bor_AIBounceRoamingBehavior.h"
#include "game/ai/Bor_AIBounceUtility.h"
#include "game/ai/Bor_AIHitWallBehavior.h"
#include "game/ai/Bor_AILookatBehavior.h"
#include "game/ai/Bor_AIRestoreAngleBehavior.h"
#include "game/ai/Bor_AISleepBehavior.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/ai/AIIdleAction.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "gameplay/events/PolylineEvents.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace watcherstest {

using namespace ZOK;

// Puts one creature at a time into the fixture's world with a single behaviour as its default,
// moves the hero or hands it events, and reads back the current action, the mover's switches and
// the actor's pose. A behaviour template goes into the creature template, the component is loaded
// from it, and the live behaviour is fetched from that component. Time then passes either through
// the fixture's frames or through direct update calls, where other parts of the world must not
// interfere. Tests that run several rows clear the world and drop the creature pointer before
// building the next creature. The static helpers and the bounce force are checked from plain
// tables of numbers, without a world.
AIIdleAction_Template* idleAction(f32 seconds = 0.f) {
    AIIdleAction_Template* t = new AIIdleAction_Template();
    t->m_minDuration = seconds;
    t->m_maxDuration = seconds;
    return t;
}

// A simple creature that counts the ends of its behaviours.
class CountingMind : public Bor_SimpleAIComponent {
public:
    // The count goes up before the base class reacts, so an end is recorded whatever the base does
    // next, and the base still does its normal work of moving on from the finished behaviour.
    void onBehaviorFinished() override {
        ++finished;
        Bor_SimpleAIComponent::onBehaviorFinished();
    }
    int finished = 0;
};
class CountingMind_Template : public Bor_SimpleAIComponent_Template {
public:
    ActorComponent* createComponent() const override { return new CountingMind(); }
};

class WatchersTest : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        // The hero is a living player in play.
        m_game->getPlayer(0)->setCurrentActor(m_hero->getRef());
        m_game->getPlayer(0)->setActive(1);
        // Far off until a test brings it near.
        heroAt(Vec2d(40.f, 0.5f));
        if (Bor_Player* hero = static_cast<Bor_Player*>(m_game->getPlayer(0)))
            hero->m_hitPoints = 3;
    }
    // Kept in the fixture rather than in a test body, so the template is still there for as long
    // as the fixture's own members are.
    CountingMind_Template m_countingTpl;
    // The creature with `behavior` as its default, standing at `at`.
    template <class B>
    B* with(TemplateAIBehavior* behavior, Vec2d at = Vec2d(0.f, 0.5f)) {
        // The creature template owns its default behaviour here: the old one is freed before the
        // new one is stored, so a test may call this once per row. The caller hands over the
        // pointer and must not delete it.
        delete m_creatureTpl.m_defaultBehavior;
        m_creatureTpl.m_defaultBehavior = behavior;
        creature(at);
        // Null when the loaded default is not a B, which is why callers assert on the result
        // before using it.
        return DynamicCast<B>(m_creature->getDefaultBehavior());
    }
    void heroAt(Vec2d at) { m_hero->setPos(Vec3d(at.x, at.y, 0.f)); }
    void frames(int n) {
        // The frame counts in these tests take a frame as 1/60 s, so 30 frames are half a second.
        for (int i = 0; i < n; ++i)
            frame();
    }
};

// --- look-at ---------------------------------------------------------------------

Bor_AILookatBehavior_Template* watcher(bool attack) {
    // Idle and aggro get separate action objects even though both are plain idles, because the
    // tests tell the states apart by comparing action pointers. Without attack, m_attackAction is
    // left as the template's constructor set it.
    Bor_AILookatBehavior_Template* t = new Bor_AILookatBehavior_Template();
    t->m_idleAction = idleAction();
    t->m_aggroAction = idleAction();
    if (attack)
        t->m_attackAction = idleAction(0.3f);
    return t;
}

TEST_F(WatchersTest, AWatcherNoticesAPlayerInItsRingAndLosesInterestOutside) {
    Bor_AILookatBehavior* look = with<Bor_AILookatBehavior>(watcher(false));
    ASSERT_NE(look, nullptr);
    // Exactly at the attack range: neither noticed nor attacked.
    const Vec2d at = m_moverActor->get2DPos();
    // Measured from where the actor really stands, not from the spawn point, because the case
    // depends on the distance being 1.8 exactly.
    heroAt(Vec2d(at.x + 1.8f, at.y));
    frames(2);
    EXPECT_EQ(look->getCurrentAction(), look->getIdleAction());
    // In the ring, behind it: it turns round and watches.
    heroAt(Vec2d(-3.f, 0.5f));
    frames(1);
    EXPECT_EQ(look->getCurrentAction(), look->getAggroAction());
    EXPECT_TRUE(m_moverActor->isFlipped());
    // Round to its front again: it turns back to follow.
    heroAt(Vec2d(3.f, 0.5f));
    frames(1);
    EXPECT_FALSE(m_moverActor->isFlipped());
    EXPECT_EQ(look->getTarget(), m_hero->getRef());
    // Out of range: idle again after the interest time (0.5 s).
    heroAt(Vec2d(9.f, 0.5f));
    // 25 frames are about 0.42 s, still inside the interest time of 0.5 s. The 10 frames that
    // follow bring it to about 0.58 s, past the end, so the two checks bracket the limit.
    frames(25);
    EXPECT_EQ(look->getCurrentAction(), look->getAggroAction());
    frames(10);
    EXPECT_EQ(look->getCurrentAction(), look->getIdleAction());
}

TEST_F(WatchersTest, AttacksAtCloseRangeWaitForTheCooldown) {
    Bor_AILookatBehavior* look = with<Bor_AILookatBehavior>(watcher(true));
    // Noticed from a distance first, then brought close: the attack is tested as a step out of
    // watching, not straight out of idle.
    heroAt(Vec2d(3.f, 0.5f));
    frames(1);
    ASSERT_EQ(look->getCurrentAction(), look->getAggroAction());
    heroAt(Vec2d(1.f, 0.5f));
    frames(1);
    EXPECT_EQ(look->getCurrentAction(), look->getAttackAction());
    // The attack (0.3 s) ends: watching again, the cooldown of 2 s running.
    frames(25);
    EXPECT_EQ(look->getCurrentAction(), look->getAggroAction());
    EXPECT_GT(look->getCooldown(), 1.5f);
    frames(60);
    EXPECT_EQ(look->getCurrentAction(), look->getAggroAction());
    // The attack ends about 18 frames after it began, and 2 s of cooldown from there run out near
    // frame 138. This stops at about frame 145, inside the second attack's own 18 frames; a much
    // longer wait would find the creature watching again.
    frames(60);
    EXPECT_EQ(look->getCurrentAction(), look->getAttackAction());
}

TEST_F(WatchersTest, WithoutAnAttackActionAnAttackOnlyRestartsTheCooldown) {
    Bor_AILookatBehavior* look = with<Bor_AILookatBehavior>(watcher(false));
    heroAt(Vec2d(3.f, 0.5f));
    frames(1);
    heroAt(Vec2d(1.f, 0.5f));
    frames(1);
    EXPECT_EQ(look->getCurrentAction(), look->getAggroAction());
    // The tolerance is far smaller than one frame's 1/60 s, so this holds only if the cooldown was
    // set in this very frame and nothing has been taken off it yet.
    EXPECT_NEAR(look->getCooldown(), 2.f, 1e-5f);
}

TEST_F(WatchersTest, TheLookAngleInputIsDegreesFromTheFacingFlippedOrNot) {
    struct {
        const char* name;
        Vec2d hero; // from the watcher
        f32 smoothing;
        // The angle is taken in the creature's own facing. A hero at (-3, 3) lies at 135 degrees
        // in the world, but the watcher has turned round to it, and mirrored that is 45 degrees up
        // again.
        f32 expectedDegrees;
    } rows[] = {
        {"ahead and up", Vec2d(3.f, 3.f), 1.f, 45.f},
        {"behind and up: flipped", Vec2d(-3.f, 3.f), 1.f, 45.f},
        {"ahead and down", Vec2d(3.f, -3.f), 1.f, -45.f},
    };
    for (const auto& row : rows) {
        clearAll();
        // The component went with the cleared world, so the pointer is dropped before the next
        // creature is made.
        m_creature = nullptr;
        Bor_AILookatBehavior_Template* t = watcher(false);
        t->m_lookSmoothing = row.smoothing;
        // The hero stands about 4.24 away, the length of (3, 3), well within this range, so the
        // rows depend on the angle alone.
        t->m_detectRange = 10.f;
        Bor_AILookatBehavior* look = with<Bor_AILookatBehavior>(t);
        heroAt(m_moverActor->get2DPos() + row.hero);
        frames(1); // noticed
        frames(1); // one look step
        EXPECT_NEAR(look->getLookAtInputDegrees(), row.expectedDegrees, 0.01f) << row.name;
    }
    // Half the remaining angle per update: on its way, then there.
    clearAll();
    m_creature = nullptr;
    Bor_AILookatBehavior_Template* t = watcher(false);
    t->m_lookSmoothing = 0.5f;
    t->m_detectRange = 10.f;
    Bor_AILookatBehavior* look = with<Bor_AILookatBehavior>(t);
    heroAt(m_moverActor->get2DPos() + Vec2d(3.f, 3.f));
    // One frame to notice and one look step: half of 45 is 22.5 degrees. The bounds of 10 and 40
    // leave room for a step more, which would give 33.75. After 30 further halvings the remainder
    // is far below the tolerance.
    frames(2);
    EXPECT_GT(look->getLookAtInputDegrees(), 10.f);
    EXPECT_LT(look->getLookAtInputDegrees(), 40.f);
    frames(30);
    EXPECT_NEAR(look->getLookAtInputDegrees(), 45.f, 0.01f);
}

TEST_F(WatchersTest, AWatcherThatChangesStickRulesHoldsToWallsOnlyWhileActive) {
    for (const i32 change : {0, 1}) {
        clearAll();
        m_creature = nullptr;
        Bor_AILookatBehavior_Template* t = watcher(false);
        t->m_changeStickRules = change;
        Bor_AILookatBehavior* look = with<Bor_AILookatBehavior>(t);
        ASSERT_NE(look, nullptr);
        // Marked so that a reset to the usual values shows.
        m_mover->setDetachAtFallingWallCorners(0);
        m_mover->setWallGravity(0);
        // Called directly, so the switches are read before any frame can alter them. With change 0
        // the zeros set above must survive; with change 1 all three switches must come on.
        look->onActivate();
        EXPECT_EQ(m_mover->isWallRunAllowed(), change) << change;
        EXPECT_EQ(m_mover->isDetachAtFallingWallCorners(), change) << change;
        EXPECT_EQ(m_mover->isWallGravity(), change) << change;
        // Marked again with the opposite of what leaving should produce: wall run on, so that
        // switching it off shows, and corner detaching off, so that its return to 1 shows. Wall
        // gravity is not marked again, so its check says that leaving keeps it as it was.
        m_mover->setWallRunAllowed(1);
        m_mover->setDetachAtFallingWallCorners(0);
        look->onDeactivate();
        EXPECT_EQ(m_mover->isWallRunAllowed(), change ? 0 : 1) << change;
        EXPECT_EQ(m_mover->isDetachAtFallingWallCorners(), change) << change;
        EXPECT_EQ(m_mover->isWallGravity(), change) << change;
    }
}

// --- restore angle -----------------------------------------------------------------

TEST(Bor_AIRestoreAngleTest, TheAngleStepsTowardZeroThenTakesTheRestAngle) {
    struct {
        const char* name;
        // The steps head for 0, not for the rest angle, which is taken in one jump once 0 is
        // within a step. So 0.05 becomes 0.5, and 6.0 is first brought to about -0.283 and then
        // stepped to about -0.183. An angle already at rest is tested before any stepping, or 0.5
        // would go to 0.4.
        f32 angle;
        f32 expected;
    } rows[] = {
        {"above a step", 0.8f, 0.7f},
        {"below minus a step", -0.8f, -0.7f},
        {"within a step of 0: the rest angle", 0.05f, 0.5f},
        {"past a half turn, brought back first", 6.0f, 6.0f - MTH_2PI + 0.1f},
        {"at the rest angle: unchanged", 0.5f, 0.5f},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(Bor_AIRestoreAngleBehavior::stepAngle(row.angle, 0.5f, 0.1f), row.expected, 1e-5f) << row.name;
}

TEST_F(WatchersTest, RestoringTurnsTheActorUpdateByUpdate) {
    Bor_AIRestoreAngleBehavior_Template* t = new Bor_AIRestoreAngleBehavior_Template();
    t->addAction(idleAction());
    // Loaded at its rest angle of 0.5 rad, then knocked to 0.8.
    line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
    mover(Vec2d(0.f, 3.f));
    // The angle must be set before the component is loaded, since the behaviour takes its rest
    // angle from the actor at that point. That is why the creature is built by hand here instead
    // of through with().
    m_moverActor->setAngle(0.5f);
    delete m_creatureTpl.m_defaultBehavior;
    m_creatureTpl.m_defaultBehavior = t;
    m_creature = zoktest::addLoadedComponent<Bor_SimpleAIComponent>(*m_moverActor, m_creatureTpl);
    auto* restore = DynamicCast<Bor_AIRestoreAngleBehavior>(m_creature->getDefaultBehavior());
    ASSERT_NE(restore, nullptr);
    EXPECT_EQ(restore->getRestAngle(), 0.5f);
    m_moverActor->setAngle(0.8f);
    int updates = 0;
    // An exact comparison works because the behaviour ends by assigning the rest angle itself. The
    // turn passes 0.5 on its way down toward 0 and only then jumps back up to it, so the count
    // covers the whole way from 0.8. The limit of 20 ends the loop if the angle never arrives.
    while (m_moverActor->getAngle() != 0.5f && updates < 20) {
        restore->update(1.f / 60.f);
        ++updates;
    }
    EXPECT_EQ(updates, 8);
}

// --- sleep ---------------------------------------------------------------------------

TEST_F(WatchersTest, ASleeperWakesOnATriggerWithItsMoverHeldOffUntilThen) {
    CountingMind_Template& tpl = m_countingTpl;
    tpl.m_faction = CreatureFaction;
    tpl.m_health = 60;
    Bor_AISleepBehavior_Template* sleep = new Bor_AISleepBehavior_Template();
    sleep->m_sleepAction = idleAction();
    sleep->m_wakeUpAction = idleAction(0.2f);
    sleep->m_disablePhysicsWhileAsleep = 1;
    tpl.m_defaultBehavior = sleep;
    line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
    mover(Vec2d(0.f, 0.5f));
    // Loading alone puts the creature to sleep: the sleep action and the disabled mover are
    // checked before any update has run.
    auto* mind = zoktest::addLoadedComponent<CountingMind>(*m_moverActor, tpl);
    auto* sleeper = DynamicCast<Bor_AISleepBehavior>(mind->getDefaultBehavior());
    ASSERT_NE(sleeper, nullptr);
    EXPECT_EQ(sleeper->getCurrentAction(), sleeper->getSleepAction());
    EXPECT_TRUE(m_mover->isDisabled());
    EventTrigger trigger;
    m_moverActor->onEvent(&trigger);
    EXPECT_EQ(sleeper->getCurrentAction(), sleeper->getWakeUpAction());
    EXPECT_FALSE(m_mover->isDisabled());
    // A second trigger does not restart the wake-up: it ends 0.2 s after
    // the first.
    for (int i = 0; i < 6; ++i)
        mind->Update(1.f / 60.f);
    m_moverActor->onEvent(&trigger);
    EXPECT_EQ(sleeper->getCurrentAction(), sleeper->getWakeUpAction());
    // Six updates and these five make 11/60, about 0.18 s, just short of the 0.2 s wake-up. The
    // next three reach about 0.23 s. Had the second trigger restarted the action at update 6, it
    // would last until about update 18 and nothing would have finished by then.
    for (int i = 0; i < 5; ++i)
        mind->Update(1.f / 60.f);
    EXPECT_EQ(mind->finished, 0);
    for (int i = 0; i < 3; ++i)
        mind->Update(1.f / 60.f);
    // At least one, not exactly one: a further end within the same updates is counted too.
    EXPECT_GE(mind->finished, 1);
}

// --- hit wall --------------------------------------------------------------------------

class HitWallTest : public WatchersTest {
protected:
    Bor_AIHitWallBehavior* pinned(i32 flipOnWall = 0) {
        Bor_AIHitWallBehavior_Template* t = new Bor_AIHitWallBehavior_Template();
        t->m_hitWallAction = idleAction(0.5f);
        t->m_flipOnWall = flipOnWall;
        // With no receive-hit behaviour in the template, a hit given in a row sets the hit level
        // without a reaction behaviour taking over from the one under test.
        m_creatureTpl.m_receiveHitBehavior = nullptr;
        delete m_behaviorTpl;
        // Cleared so that a second call in the same test deletes null, which does nothing.
        m_behaviorTpl = nullptr;
        return with<Bor_AIHitWallBehavior>(t, Vec2d(-5.f, 0.5f));
    }
    // Builds the block event by hand, so a row can name any wall, edge and contact without flying
    // the creature into it. The wall is passed on as a reference, not as a pointer.
    EventBlockedByPolyline blockedBy(PolyLine* wall, u32 edge, Vec2d contact) {
        EventBlockedByPolyline e;
        e.setPolyline(wall->getRef());
        e.setEdgeIndex(edge);
        e.setContact(contact);
        return e;
    }
};

TEST_F(HitWallTest, TheTestAsksForAnImpactOnAWallHighEnoughOrACeiling) {
    // The floor, a wall 0.7 high at x 2 and one 1.2 high at x 4, one 0.4
    // high at x 6, and a ceiling.
    PolyLine* low = line({Vec2d(2.f, 0.f), Vec2d(2.f, 0.7f)});
    PolyLine* high = line({Vec2d(4.f, 0.f), Vec2d(4.f, 1.2f)});
    PolyLine* tiny = line({Vec2d(6.f, 0.f), Vec2d(6.f, 0.4f)});
    // Drawn from right to left so that its left normal points down, into the room.
    PolyLine* ceiling = line({Vec2d(10.f, 3.f), Vec2d(-10.f, 3.f)});
    Bor_AIHitWallBehavior* hitWall = pinned();
    ASSERT_NE(hitWall, nullptr);
    struct {
        const char* name;
        // The level stays with the creature from row to row, as all rows share one creature. The
        // never-hit row therefore has to come first.
        i32 lastHitLevel; // -1: never hit
        PolyLine* wall;
        f32 flightDegrees; // from the wall's direction
        int expected;
    } rows[] = {
        {"never hit, a 0.7 wall", -1, low, 90.f, 1},
        {"last hit of level 0", 0, low, 90.f, 0},
        {"a 1.2 wall", 1, high, 90.f, 1},
        {"a 0.4 wall", 1, tiny, 90.f, 0},
        {"4 degrees to the wall", 1, high, 4.f, 0},
        {"6 degrees to the wall", 1, high, 6.f, 1},
        {"a ceiling", 1, ceiling, 90.f, 1},
    };
    for (const auto& row : rows) {
        if (row.lastHitLevel >= 0)
            m_creature->receiveHit(ActorRef(), u32(row.lastHitLevel), Vec2d(1.f, 0.f), Vec3d(), 0, 0);
        const Vec2d dir = row.wall->getEdgeAt(0).getDirection();
        const f32 a = row.flightDegrees * MTH_DEGTORAD;
        // The wall's direction turned counter-clockwise by the row's angle. For a wall drawn
        // upward, 90 degrees gives (-1, 0), along its left normal, and 4 degrees is almost
        // parallel to it. The limit lies between the rows of 4 and 6 degrees.
        const Vec2d flight(dir.x * std::cos(a) - dir.y * std::sin(a), dir.x * std::sin(a) + dir.y * std::cos(a));
        m_mover->setSpeed(flight * 5.f);
        EventBlockedByPolyline e = blockedBy(row.wall, 0, row.wall->getEdgeAt(0).getPos());
        EXPECT_EQ(hitWall->canHitWall(&e), row.expected) << row.name;
    }
}

TEST_F(HitWallTest, ThePinLaysTheActorFlatAtTheImpactAndTheEndRestoresIt) {
    struct {
        const char* name;
        Vec2d a, b; // the wall
        Vec2d contact;
        i32 expectedKind;
        Vec2d expectedPin;
        bool flips;
    } rows[] = {
        {"a low wall: pinned at its top", Vec2d(2.f, 0.f), Vec2d(2.f, 0.7f), Vec2d(2.f, 0.f),
         Bor_AIHitWallBehavior::WallKind_LowWall, Vec2d(2.f, 0.7f), true},
        {"a wall: pinned at the contact", Vec2d(4.f, 0.f), Vec2d(4.f, 1.2f), Vec2d(4.f, 0.f),
         Bor_AIHitWallBehavior::WallKind_Wall, Vec2d(4.f, 0.f), true},
        {"a ceiling: never turned round", Vec2d(10.f, 3.f), Vec2d(-10.f, 3.f), Vec2d(0.f, 3.f),
         Bor_AIHitWallBehavior::WallKind_Ceiling, Vec2d(0.f, 3.f), false},
    };
    for (const auto& row : rows) {
        m_creature = nullptr;
        clearAll();
        PolyLine* wall = line({row.a, row.b});
        line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
        Bor_AIHitWallBehavior* hitWall = pinned(1);
        // Taken after the creature is built and before it is pinned, because these are the values
        // that leaving has to bring back.
        const f32 angleBefore = m_moverActor->getAngle();
        const i32 flippedBefore = m_moverActor->isFlipped();
        EventBlockedByPolyline e = blockedBy(wall, 0, row.contact);
        // The event has to be handed over before the behaviour is made current, since activation
        // works out the wall kind, the pin point and the pose from it.
        hitWall->setData(&e);
        m_creature->setBehavior(hitWall, 1);
        EXPECT_EQ(hitWall->getWallKind(), row.expectedKind) << row.name;
        EXPECT_NEAR(hitWall->getPinPoint().x, row.expectedPin.x, 1e-4f) << row.name;
        EXPECT_NEAR(hitWall->getPinPoint().y, row.expectedPin.y, 1e-4f) << row.name;
        EXPECT_TRUE(m_mover->isDisabled()) << row.name;
        EXPECT_EQ(m_moverActor->isFlipped() != flippedBefore, row.flips) << row.name;
        // Lying flat: turned to the wall's left normal.
        const Vec2d d = wall->getEdgeAt(0).getDirection();
        // The left normal of direction d is (-d.y, d.x), and its two parts are the cosine and sine
        // of the expected angle. Comparing those instead of the angle avoids a mismatch by a full
        // turn: an upright wall gives (-1, 0), which is both 180 and -180 degrees.
        EXPECT_NEAR(std::cos(m_moverActor->getAngle()), -d.y, 1e-4f) << row.name;
        EXPECT_NEAR(std::sin(m_moverActor->getAngle()), d.x, 1e-4f) << row.name;
        // Left: everything comes back.
        hitWall->onDeactivate();
        EXPECT_EQ(m_moverActor->getAngle(), angleBefore) << row.name;
        EXPECT_EQ(m_moverActor->isFlipped(), flippedBefore) << row.name;
        EXPECT_FALSE(m_mover->isDisabled()) << row.name;
    }
}

// --- bounce roaming and the bounce mix-in ----------------------------------------------------

TEST_F(WatchersTest, RoamingDrawsTwiceAtActivationAndAlternatesIdleAndMove) {
    Bor_AIBounceRoamingBehavior_Template* t = new Bor_AIBounceRoamingBehavior_Template();
    t->m_idleAction = idleAction(0.1f);
    t->m_moveAction = idleAction(0.1f);
    t->m_hopAction = idleAction(0.1f);
    auto* roam = with<Bor_AIBounceRoamingBehavior>(t);
    ASSERT_NE(roam, nullptr);
    // An idle time of 3 to 4 s; the facing turned once for the next move.
    EXPECT_GE(roam->getTimer(), 3.f - 0.1f);
    EXPECT_LT(roam->getTimer(), 4.f);
    EXPECT_EQ(roam->getFacingFlag(), 1);
    EXPECT_EQ(roam->getCurrentAction(), roam->getIdleAction());
    // The idle time runs out: it moves, facing the flag.
    for (int i = 0; i < 60 * 5 && roam->getCurrentAction() == roam->getIdleAction(); ++i)
        frame();
    EXPECT_EQ(roam->getCurrentAction(), roam->getMoveAction());
    EXPECT_TRUE(m_moverActor->isFlipped());
}

TEST_F(WatchersTest, ARoamersWalkGoesTheWayItFacesEachMove) {
    Bor_AIBounceRoamingBehavior_Template* t = new Bor_AIBounceRoamingBehavior_Template();
    t->m_idleAction = idleAction(0.1f);
    AIWalkInDirAction_Template* walk = new AIWalkInDirAction_Template();
    walk->m_walkForce = 2000.f;
    walk->m_maxSpeed = 2.f;
    walk->m_flipActor = 1;
    // Short steps: the roam looks at its time each time one ends.
    walk->m_minWalkTime = walk->m_maxWalkTime = 0.1f;
    t->m_moveAction = walk;
    t->m_hopAction = idleAction(0.1f);
    // Equal minimum and maximum leave nothing to chance: the idle lasts 0.2 s and the move 0.5 s.
    t->m_minIdleTime = t->m_maxIdleTime = 0.2f;
    t->m_minMoveTime = t->m_maxMoveTime = 0.5f;
    auto* roam = with<Bor_AIBounceRoamingBehavior>(t);
    ASSERT_NE(roam, nullptr);
    // Two moves in turn: the first facing left (the flag turned once at
    // activation), the next facing right; each walk is told that way, and the
    // walk, which turns the creature to its own way, leaves it facing so.
    const AIWalkInDirAction* walking = DynamicCast<AIWalkInDirAction>(roam->getMoveAction());
    ASSERT_NE(walking, nullptr);
    for (const bool left : {true, false}) {
        for (int i = 0; i < 60 * 2 && roam->getCurrentAction() != roam->getMoveAction(); ++i)
            frame();
        ASSERT_EQ(roam->getCurrentAction(), roam->getMoveAction());
        // Ten frames are about 0.17 s: past the first 0.1 s walk but still inside the 0.5 s move,
        // so a walk started again within the move must keep the direction too.
        for (int i = 0; i < 10; ++i)
            frame();
        EXPECT_EQ(walking->isWalkingLeft() != 0, left);
        EXPECT_EQ(m_moverActor->isFlipped() != 0, left);
        // Waits for this move to end; otherwise the next pass would find the same move still
        // running and check it against the other direction.
        for (int i = 0; i < 60 * 2 && roam->getCurrentAction() == roam->getMoveAction(); ++i)
            frame();
    }
}

// The mix-in with hooks that note what they are told.
class Bouncer : public Bor_AIBounceUtility {
public:
    Vec2d bounceUtility_getBounceForce(Vec2d) override { return Vec2d(0.f, 0.f); }
    void bounceUtility_UpdateJumpOrFall_onIsOnGround(const Vec2d&, int) override { ++grounds; }
    void bounceUtility_UpdateJumpOrFall_onNearTopOfJump() override { ++tops; }
    void setCurrentAnim(const StringID& anim) override { m_anim = anim; }
    StringID getCurrentAnim() const override { return m_anim; }
    StringID m_anim;
    int grounds = 0, tops = 0;
};

TEST_F(WatchersTest, AWallBlockBecomesAMirroredBounceOnlyWhenMovingIntoIt) {
    PolyLine* wall = line({Vec2d(3.f, 0.f), Vec2d(3.f, 5.f)}); // its left normal points -x
    PolyLine* ground = line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
    mover(Vec2d(0.f, 2.f));
    struct {
        const char* name;
        PolyLine* edge;
        Vec2d speed;
        bool pending;
        // The part of the speed along the wall's normal is turned round and the rest kept: (4, 1)
        // against the normal (-1, 0) becomes (-4, 1). A speed of 0.01 would give a bounce too weak
        // to matter, so 0.05 is used instead.
        Vec2d expected;
    } rows[] = {
        {"into the wall", wall, Vec2d(4.f, 1.f), true, Vec2d(-4.f, 1.f)},
        {"slowly into the wall: sent back at 0.05", wall, Vec2d(0.01f, 0.f), true, Vec2d(-0.05f, 0.f)},
        {"moving away from it", wall, Vec2d(-4.f, 1.f), false, Vec2d()},
        {"ground: only remembered", ground, Vec2d(1.f, -3.f), false, Vec2d()},
    };
    for (const auto& row : rows) {
        // A new one for each row, so a pending bounce or a remembered ground cannot carry over.
        Bouncer b;
        EventBlockedByPolyline e;
        e.setPolyline(row.edge->getRef());
        e.setEdgeIndex(0);
        e.setMovement(row.speed);
        b.bounceUtility_processEvent(&e, m_mover);
        EXPECT_EQ(b.m_wallBouncePending != 0, row.pending) << row.name;
        if (row.pending) {
            EXPECT_NEAR(b.m_wallBounceSpeed.x, row.expected.x, 1e-5f) << row.name;
            EXPECT_NEAR(b.m_wallBounceSpeed.y, row.expected.y, 1e-5f) << row.name;
        }
        if (row.edge == ground) {
            // Taken off any edge, the mover has no ground of its own to report, so the answer has
            // to come from the ground remembered from the event. owned starts at 1 so that its
            // being cleared shows.
            m_mover->unstick(1);
            Vec2d dir;
            int owned = 1;
            EXPECT_TRUE(b.bounceUtility_isOnGroundEdge(m_mover, dir, owned)) << row.name;
            EXPECT_EQ(dir.x, 1.f) << row.name;
            EXPECT_EQ(owned, 0) << row.name;
        }
    }
}

TEST(Bor_AIBounceUtilityTest, TheBounceForceIsClampedAndSnappedFromStraightUp) {
    struct {
        const char* name;
        Vec2d edge;
        // Negative leans left. The edge at 0.1 rad tilts by 5.7 degrees, under the snap of 10, and
        // goes straight up; 1.2 rad is 68.8 degrees and stops at 30. The edge drawn right to left
        // has a normal pointing down, which is brought round to the upper side, leaving its own
        // 28.6 degrees.
        f32 expectedDegrees; // from straight up
    } rows[] = {
        {"flat ground", Vec2d(1.f, 0.f), 0.f},
        {"a gentle slope: snapped up", Vec2d(std::cos(0.1f), std::sin(0.1f)), 0.f},
        {"a steep slope: clamped", Vec2d(std::cos(1.2f), std::sin(1.2f)), -30.f},
        {"a slope drawn right to left", Vec2d(-std::cos(0.5f), -std::sin(0.5f)), -0.5f / MTH_DEGTORAD},
    };
    struct : Bor_AIBounceUtility {
        Vec2d bounceUtility_getBounceForce(Vec2d) override { return Vec2d(); }
        void bounceUtility_UpdateJumpOrFall_onIsOnGround(const Vec2d&, int) override {}
        void bounceUtility_UpdateJumpOrFall_onNearTopOfJump() override {}
        void setCurrentAnim(const StringID&) override {}
        StringID getCurrentAnim() const override { return StringID(); }
    } b;
    b.m_bounceStrength = 10.f;
    b.m_maxBounceAngle = 30.f * MTH_DEGTORAD;
    b.m_snapBounceAngle = 10.f * MTH_DEGTORAD;
    for (const auto& row : rows) {
        const Vec2d f = b.bounceUtility_getBounceOnlyForce(row.edge, 2.f);
        // Strength 10 times the factor 2: clamping and snapping turn the force but do not change
        // its length.
        EXPECT_NEAR(f.norm(), 20.f, 1e-3f) << row.name;
        // With x given first, atan2 measures from straight up instead of from the x axis.
        EXPECT_NEAR(std::atan2(f.x, f.y) / MTH_DEGTORAD, row.expectedDegrees, 1e-2f) << row.name;
    }
}

TEST(Bor_AIBounceUtilityTest, TheForceToReachAPointCoversShortTimesAndPauses) {
    const f32 dt = 1.f / 60.f;
    // Ten frames, from rest: the law's own force.
    const Vec2d f = Bor_AIBounceUtility::forceToReach(2.f, Vec2d(), Vec2d(), Vec2d(1.f, 0.f), 10.f * dt, 1e6f, dt);
    // Speed gained in one frame moves the body from the next frame on, so ten frames cover 10 * 9
    // / 2 = 45 steps of a * dt * dt. For mass 2 and distance 1 that is a force of 160.
    EXPECT_NEAR(f.x, 2.f / (0.5f * 10.f * 9.f * dt * dt), 1e-1f);
    // One frame or less: the force that gets there in one frame.
    const Vec2d one = Bor_AIBounceUtility::forceToReach(2.f, Vec2d(), Vec2d(), Vec2d(1.f, 0.f), dt, 1e6f, dt);
    // Mass 2 over one frame squared is 7200, well under the maximum of 1e6, so the clamp plays no
    // part here. A time of 0 must give the same force instead of dividing by zero.
    EXPECT_NEAR(one.x, 2.f / (dt * dt), 1.f);
    const Vec2d zero = Bor_AIBounceUtility::forceToReach(2.f, Vec2d(), Vec2d(), Vec2d(1.f, 0.f), 0.f, 1e6f, dt);
    EXPECT_NEAR(zero.x, one.x, 1.f);
    // Clamped to the maximum, and nothing while paused.
    EXPECT_NEAR(Bor_AIBounceUtility::forceToReach(2.f, Vec2d(), Vec2d(), Vec2d(1.f, 0.f), dt, 50.f, dt).norm(), 50.f,
                1e-3f);
    // A frame time of 0 is the pause; it must be caught before the division by it.
    EXPECT_EQ(Bor_AIBounceUtility::forceToReach(2.f, Vec2d(), Vec2d(), Vec2d(1.f, 0.f), dt, 50.f, 0.f).x, 0.f);
}

} // namespace watcherstest
