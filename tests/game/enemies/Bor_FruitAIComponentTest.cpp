// The fruit's mind: pushes and their cooldown, knocks into plain and sticky
// walls, the memory of characters that just left, a sticky edge followed
// when it moves, sleeping fruits and the punches that wake them, the first
// second after placement, death regions and squashing, and the template's
// and the instance's records.
#include <gtest/gtest.h>

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "game/enemies/Bor_AIGrumbelDrowningBehavior.h"
#include "gameplay/ai/RegionsManager.h"
#include "support/Bytes.h"
#include "tests/game/enemies/FruitTestSupport.h"

namespace {

using namespace ZOK;
using namespace fruittest;

// Each case builds a fruit from the shared template m_tpl, advances its mind with think(dt,
// count), feeds it events through send and then reads back the current behaviour, timers and mover
// state. Table-driven cases build a fresh fruit per row and end the row with clearAll, so no
// timer, attachment or polyline leaks into the next one. Sticking to edges is refused for the
// first second, so cases that need it let a full second pass first. Template records are checked
// apart from this, by writing them to bytes and reading them back.
class FruitAITest : public FruitFixture {};

TEST_F(FruitAITest, LoadingMakesTheBehavioursAndStartsTheRoamFrozenForASecond) {
    Bor_FruitAIComponent* f = fruit();
    ASSERT_NE(f, nullptr);
    EXPECT_NE(DynamicCast<Bor_AIFruitRoamingBehavior>(f->getRoamBehavior()), nullptr);
    EXPECT_NE(f->getReceiveHitBehavior(), nullptr);
    EXPECT_EQ(f->getSleepBehavior(), nullptr);
    EXPECT_EQ(f->getCurrentBehavior(), f->getRoamBehavior());
    EXPECT_EQ(f->getRestickTimer(), Bor_FruitAIComponent::InitialRestickTimer);
    EXPECT_EQ(m_mover->isRotationEnabled(), 0);
    // With a sleep behaviour it starts asleep and frozen.
    clearAll();
    // The template must be changed before fruit() is called, because the behaviours are made from
    // it at loading. A sleeper differs from a roamer in two ways here: it counts as stuck, and its
    // mover is disabled rather than just barred from rotating.
    m_tpl.m_sleepBehavior = sleepTemplate();
    Bor_FruitAIComponent* sleeper = fruit();
    EXPECT_EQ(sleeper->getCurrentBehavior(), sleeper->getSleepBehavior());
    EXPECT_EQ(sleeper->isStuck(), 1);
    EXPECT_EQ(m_mover->isDisabled(), 1);
}

// Pushes (hit type 7), in the air so that nothing but the push moves the
// speed: one force per cooldown, 80 % kept of the speed against it.
TEST_F(FruitAITest, PushesAddTheirForceOncePerCooldownAndBrakeTheMotionAgainstThem) {
    // The force and the speed are checked apart because a push changes them by different rules.
    // The force adds up per accepted push, 600 + 600 = 1200 once the 0.1 s cooldown has passed.
    // The speed is only scaled where it opposes the push: with a push along +x, -2 becomes -2 *
    // 0.8 = -1.6, while the y speed of 1 is left alone.
    struct Row {
        const char* name;
        Vec2d speed;     // before the first push
        f32 secondAfter; // seconds from the first push to the second, < 0: none
        Vec2d force;     // accumulated after both
        Vec2d speedAfter;
    } rows[] = {
        {"a single push along no motion", Vec2d(0.f, 0.f), -1.f, Vec2d(600.f, 0.f), Vec2d(0.f, 0.f)},
        {"two pushes within 0.1 s: one force", Vec2d(0.f, 0.f), 0.05f, Vec2d(600.f, 0.f), Vec2d(0.f, 0.f)},
        {"a second push after the cooldown", Vec2d(0.f, 0.f), 0.125f, Vec2d(1200.f, 0.f), Vec2d(0.f, 0.f)},
        {"against the motion: 80 % kept, full force", Vec2d(-2.f, 1.f), -1.f, Vec2d(600.f, 0.f), Vec2d(-1.6f, 1.f)},
        {"along the motion: speed kept", Vec2d(2.f, 1.f), -1.f, Vec2d(600.f, 0.f), Vec2d(2.f, 1.f)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A new ear starts its success count from zero, so it has to be attached to the hero again
        // for each row.
        m_heroEar = CharacterEar();
        m_heroEar.listenTo(m_hero);
        fruit();
        // This frame has to come before the force and speed are set below. The roam hands out its
        // initial speed on its first update, which would otherwise overwrite the row's speed.
        think(Frame); // the roam's initial speed is given
        m_mover->setForce(Vec2d(0.f, 0.f));
        m_mover->setSpeed(r.speed);
        PunchStim p = punch(m_hero, Bor_FruitAIComponent::PushHitType);
        send(p);
        if (r.secondAfter >= 0.f) {
            // The wait is split into two equal updates, so 0.125 s runs as 2 * 0.0625 s and the
            // cooldown has to add up over frames. 0.05 s stays inside the 0.1 s window and 0.125 s
            // falls outside it.
            think(r.secondAfter / 2.f, 2);
            PunchStim again = punch(m_hero, Bor_FruitAIComponent::PushHitType);
            send(again);
        }
        EXPECT_NEAR(m_mover->getForce().x, r.force.x, 1e-3f);
        EXPECT_NEAR(m_mover->getForce().y, r.force.y, 1e-3f);
        EXPECT_NEAR(m_mover->getSpeed().x, r.speedAfter.x, 1e-5f);
        // The count follows the pushes sent, not the forces applied: the row with a push inside
        // the cooldown still expects two successes although just one force was added.
        EXPECT_NEAR(m_mover->getSpeed().y, r.speedAfter.y, 1e-5f);
        // Every push is reported successful, not closing.
        EXPECT_EQ(m_heroEar.successes, r.secondAfter >= 0.f ? 2 : 1);
        EXPECT_EQ(m_heroEar.lastSuccessFlag, 0);
        EXPECT_EQ(m_fruit->getCurrentBehavior(), m_fruit->getRoamBehavior());
        clearAll();
    }
}

// A fruit knocked away by a punch meets a wall.
TEST_F(FruitAITest, AKnockedFruitSticksToAStickyWallOnlyAfterTheRestickDelay) {
    struct Row {
        const char* name;
        bool sticky;
        bool unstuckJustBefore; // stuck and knocked off within the delay
        bool stuck;
    } rows[] = {
        {"a plain wall: back to roaming at once", false, false, false},
        {"a sticky wall: stuck", true, false, true},
        {"a sticky wall within the restick delay: roaming", true, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The wall is vertical at x 4 and spans y -2 to 6. The same geometry serves each row, so
        // the dressing and the timer alone decide the outcome.
        PolyLine* wall = line({Vec2d(4.f, -2.f), Vec2d(4.f, 6.f)});
        dress(wall, r.sticky ? m_sticky : m_plain);
        fruit();
        // Four updates of 0.25 s make exactly the one second of the initial timer. The assertion
        // below needs it at zero, otherwise the sticky row would fail for the wrong reason.
        think(0.25f, 4); // the first second is over
        ASSERT_EQ(m_fruit->getRestickTimer(), 0.f);
        if (r.unstuckJustBefore) {
            // Sticking first and then punching it off is what restarts the timer, at the
            // template's restick delay of 1 s. After the 0.5 s update that follows, half a second
            // is still left when the wall is met, so the sticky wall is refused.
            ASSERT_TRUE(m_fruit->tryStickOnPolyline(wall->getRef(), 0));
            PunchStim off = punch(m_hero);
            send(off);
            ASSERT_EQ(m_fruit->isStuck(), 0);
            EXPECT_EQ(m_fruit->getRestickTimer(), 1.f);
            think(0.5f);
        } else {
            PunchStim knock = punch(m_hero);
            send(knock);
        }
        // Both branches must arrive at the wall while the hit reaction is running, so that the
        // rows differ in nothing but the wall's dressing and the remaining delay.
        ASSERT_TRUE(isCurrent(m_fruit->getReceiveHitBehavior()));
        blockedBy(wall);
        EXPECT_EQ(m_fruit->isStuck() != 0, r.stuck);
        EXPECT_TRUE(isCurrent(r.stuck ? m_fruit->getStuckBehavior() : m_fruit->getRoamBehavior()));
        // Being stuck goes together with a disabled mover. A fruit sent back to roaming needs its
        // mover enabled again, so this catches a state change that forgets one half.
        EXPECT_EQ(m_mover->isDisabled() != 0, r.stuck);
        clearAll();
    }
}

TEST_F(FruitAITest, TheStuckFruitFollowsAMovingStickyEdgeInPositionAndRotation) {
    PolyLine* platform = line({Vec2d(-2.f, 1.f), Vec2d(2.f, 1.f)}, true);
    dress(platform, m_sticky);
    fruit(m_tpl, Vec2d(1.f, 2.5f)); // clear of the edge: not squashed
    think(0.5f, 2);
    // The fruit is attached to edge 0 at its present place instead of being moved onto the line,
    // so the distance it had from the edge becomes the offset it keeps.
    ASSERT_TRUE(m_fruit->tryStickOnPolyline(platform->getRef(), 0));
    EXPECT_TRUE(isCurrent(m_fruit->getStuckBehavior()));
    EXPECT_EQ(ownerLog(0).count("stick"), 1);
    EXPECT_TRUE(ownerLog(0).has("stick") && ownerLog(0).lines.back().find("stuck 1") != std::string::npos);
    // The offset is measured from the edge's first point in the edge's own axes: the fruit at (1,
    // 2.5) less the point (-2, 1) gives 3 along the edge and 1.5 out from it.
    EXPECT_NEAR(m_fruit->getStuckOffset().x, 3.f, 1e-5f);
    EXPECT_NEAR(m_fruit->getStuckOffset().y, 1.5f, 1e-5f);
    const f32 angle = m_moverActor->getAngle();
    // The expected place is the edge's new first point plus 3 along its direction and 1.5 along
    // its normal. Moved: (0 + 3, 3 + 1.5) = (3, 4.5). Turned to point up, the direction is (0, 1)
    // and the normal (-1, 0), which gives (-1.5, 3). A follower that merely added the edge's
    // translation would pass the first row and fail the second.
    struct Row {
        const char* name;
        Vec2d a, b; // the edge moved to
        Vec2d expected;
    } rows[] = {
        {"moved up and right", Vec2d(0.f, 3.f), Vec2d(4.f, 3.f), Vec2d(3.f, 4.5f)},
        {"turned a quarter", Vec2d(0.f, 0.f), Vec2d(0.f, 4.f), Vec2d(-1.5f, 3.f)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        platform->setPosAt(r.a, 0);
        platform->setPosAt(r.b, 1);
        // Moving the points alone is not enough: what the polyline derives from them has to be
        // recomputed before the fruit follows it in the next update.
        platform->forceRecomputeData();
        think(Frame);
        EXPECT_NEAR(m_moverActor->get2DPos().x, r.expected.x, 1e-4f);
        EXPECT_NEAR(m_moverActor->get2DPos().y, r.expected.y, 1e-4f);
        // The comparison is exact on purpose. Even after the quarter turn the edge's rotation
        // moves the fruit around it but is not added to the fruit's own angle.
        EXPECT_EQ(m_moverActor->getAngle(), angle) << "its own angle is kept";
    }
    // Knocked off: the owner hears it unstick.
    PunchStim off = punch(m_hero);
    send(off);
    EXPECT_TRUE(ownerLog(0).lines.back().find("stuck 0") != std::string::npos);
}

// Characters that leave the fruit's own polyline are remembered 0.5 s.
TEST_F(FruitAITest, TheMemoryKeepsLeaversHalfASecondAndDropsTheOldestOfFive) {
    fruit();
    // The line is owned by the fruit's actor, which is what makes a character standing on it a
    // rider of this fruit.
    PolyLine* own = line({Vec2d(-1.f, 3.5f), Vec2d(1.f, 3.5f)});
    own->setOwnerActor(m_moverActor);
    auto standOn = [&](Actor* who, i32 on) {
        EventStickOnPolyline e;
        e.setSender(who->getRef());
        e.setActor(who->getRef());
        e.setPolyline(own->getRef());
        e.setEdgeIndex(0);
        e.setStuck(on);
        send(e);
    };
    Actor* jumper = character();
    standOn(jumper, 1);
    EXPECT_EQ(m_fruit->getRiders().size(), 1u);
    // A jump off and a landing within 0.5 s.
    standOn(jumper, 0);
    EXPECT_EQ(m_fruit->getRiders().size(), 0u);
    EXPECT_TRUE(m_fruit->isActorInMemory(jumper->getRef()));
    think(0.25f);
    EXPECT_TRUE(m_fruit->isActorInMemory(jumper->getRef())) << "still in the air";
    // Landing removes the entry at 0.25 s, before its time is up, so a character is not both a
    // rider and a remembered leaver.
    standOn(jumper, 1);
    EXPECT_FALSE(m_fruit->isActorInMemory(jumper->getRef())) << "landed";
    // Hanging counts alike.
    EventHanging hang;
    hang.setActor(jumper->getRef());
    hang.setHanging(1);
    send(hang);
    EXPECT_EQ(m_fruit->getHangers().size(), 1u);
    hang.setHanging(0);
    send(hang);
    EXPECT_EQ(m_fruit->getHangers().size(), 0u);
    EXPECT_TRUE(m_fruit->isActorInMemory(jumper->getRef()));
    // Letting go of the hang made a new entry, so its age starts from zero here. One update of 0.5
    // s reaches the limit exactly, and the entry is already gone at that age.
    think(0.5f);
    EXPECT_FALSE(m_fruit->isActorInMemory(jumper->getRef())) << "aged out";
    // Five leavers within 0.5 s: the first is dropped for the fifth.
    Actor* leavers[5];
    // No time passes between these leavers, so nothing ages out and only the lack of room can drop
    // an entry. The first four fill the memory, and the fifth pushes out leavers[0], leaving 1, 2,
    // 3, 4.
    for (Actor*& a : leavers) {
        a = character();
        standOn(a, 1);
        standOn(a, 0);
    }
    EXPECT_EQ(m_fruit->getMemoryCount(), Bor_FruitAIComponent::MemorySize);
    EXPECT_FALSE(m_fruit->isActorInMemory(leavers[0]->getRef()));
    for (int i = 1; i < 5; ++i)
        EXPECT_TRUE(m_fruit->isActorInMemory(leavers[i]->getRef())) << i;
    EXPECT_EQ(m_fruit->getMemoryEntry(0).m_actor, leavers[1]->getRef()) << "oldest first";
    // A landing takes the last entry into its place.
    standOn(leavers[2], 1);
    // Entries 1, 2, 3, 4 become 1, 4, 3: the gap is filled from the end instead of shifting the
    // rest. After such a removal the index no longer tells the age.
    EXPECT_EQ(m_fruit->getMemoryEntry(1).m_actor, leavers[4]->getRef());
}

TEST_F(FruitAITest, ASleepingFruitWakesOnlyAsConfigured) {
    // Being awake and roaming are separate results. In the first row neither flag is set: the hit
    // frees the fruit from the place it was stuck to, but the sleep behaviour stays current. With
    // wake on contact the hit type no longer matters and the roam starts at once.
    struct Row {
        const char* name;
        i32 type;
        i32 wakeOnContact;
        bool roaming; // straight into the roam
        bool frozen;  // still stuck where it slept
    } rows[] = {
        {"type 6 wakes the sleep behaviour", Bor_FruitAIComponent::WakeHitType, 0, false, false},
        {"another type leaves it asleep", 0, 0, false, true},
        {"type 6 with wake on contact: roaming", Bor_FruitAIComponent::WakeHitType, 1, true, false},
        {"another type with wake on contact: roaming", 0, 1, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        m_tpl.m_sleepBehavior = sleepTemplate();
        m_tpl.m_wakeOnContact = r.wakeOnContact;
        fruit();
        PunchStim p = punch(m_hero, r.type);
        send(p);
        EXPECT_EQ(isCurrent(m_fruit->getRoamBehavior()), r.roaming);
        EXPECT_EQ(isCurrent(m_fruit->getSleepBehavior()), !r.roaming);
        EXPECT_EQ(m_fruit->isStuck() != 0, r.frozen);
        clearAll();
        // The order matters: clearAll removes the fruit while its template is still whole, and
        // only then is the sleep template freed. The pointer is cleared so that nothing frees or
        // reads it a second time.
        delete m_tpl.m_sleepBehavior;
        m_tpl.m_sleepBehavior = nullptr;
    }
    // A trigger wakes it into the roam.
    m_tpl.m_sleepBehavior = sleepTemplate();
    fruit();
    // This fruit is still asleep with wake on contact off, the value left by the last row aside: a
    // trigger takes a path of its own and does not pass through the hit types.
    EventTrigger t;
    t.m_activated = 1;
    send(t);
    EXPECT_TRUE(isCurrent(m_fruit->getRoamBehavior()));
    EXPECT_EQ(m_mover->isDisabled(), 0);
}

// The first second after placement: no edge, no character to stick to; a
// snap point does not wait.
TEST_F(FruitAITest, NoStickingDuringTheFirstSecondButCarryingDoesNotWait) {
    PolyLine* wall = line({Vec2d(4.f, -2.f), Vec2d(4.f, 6.f)});
    dress(wall, m_sticky);
    fruit();
    Actor* carrier = character();
    struct Row {
        f32 after; // seconds since placement
        bool sticks;
    } rows[] = {{0.f, false}, {0.5f, false}, {0.75f, false}, {1.f, true}};
    // One fruit lives through the whole table, so each row advances by the difference only: 0,
    // 0.5, 0.25 and 0.25 s. Refused attempts must leave it free, or the later rows would not start
    // from the same state. At exactly 1 s the attempt succeeds.
    f32 elapsed = 0.f;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.after);
        think(r.after - elapsed);
        elapsed = r.after;
        EXPECT_EQ(m_fruit->tryStickOnPolyline(wall->getRef(), 0), r.sticks);
    }
    clearAll();
    fruit();
    m_fruit->requestDelayedSnapToCharacter(ActorRef(carrier));
    // The request is stored and carried out by the next update. A single frame after placement is
    // far inside the first second, so success here shows that the snap does not look at the
    // restick timer.
    think(Frame);
    EXPECT_TRUE(isCurrent(m_fruit->getSnappedBehavior()));
    EXPECT_EQ(m_fruit->getAttachedCharacter(), carrier->getRef());
    EXPECT_EQ(m_mover->isDisabled(), 1);
}

TEST_F(FruitAITest, ACarriedFruitSitsAtTheSnapPointAndResetsWhenItsCarrierGoes) {
    fruit();
    Actor* carrier = character();
    CharacterEar ear;
    ear.listenTo(carrier);
    ear.snapPos = Vec3d(5.f, 2.f, 0.f);
    // The angle and the side are answered by the carrier. With side 0 the fruit is turned by half
    // a turn on top of the snap angle, so 0.25 becomes about 3.3916.
    ear.snapAngle = 0.25f;
    ear.snapSide = 0;
    m_fruit->requestDelayedSnapToCharacter(ActorRef(carrier));
    think(Frame, 2);
    EXPECT_NEAR(m_moverActor->get2DPos().x, 5.f, 1e-5f);
    EXPECT_NEAR(m_moverActor->get2DPos().y, 2.f, 1e-5f);
    EXPECT_NEAR(m_moverActor->getAngle(), 0.25f + 3.14159265f, 1e-5f) << "facing the other way";
    EXPECT_EQ(m_fruit->getAnimSide(), 0);
    // The carrier asks whether it may collide with what it carries.
    EventQueryCanStickOrCollide q;
    // The sender decides the answer: the query comes from the very character that carries the
    // fruit, and the reply must be no collision.
    q.setSender(carrier->getRef());
    send(q);
    EXPECT_EQ(q.getMayCollide(), 0);
    // Its carrier disabled: back where it was placed.
    carrier->disable();
    think(Frame);
    // The snap point was at y 2, so y 3, the height of its placement, shows that the fruit was put
    // back and not just let go where it hung.
    EXPECT_NEAR(m_moverActor->get2DPos().y, 3.f, 1e-5f);
    EXPECT_TRUE(isCurrent(m_fruit->getRoamBehavior()));
    // Released: forgotten.
    Bor_EventReleaseChild release;
    send(release);
    EXPECT_FALSE(m_fruit->getAttachedCharacter().isValid());
}

TEST_F(FruitAITest, AnAttackerThatTakesTheFruitHasItStuckToIt) {
    fruit();
    // The full second has to pass first, so that the initial restick timer cannot be what decides
    // whether the fruit attaches.
    think(0.5f, 2);
    Actor* taker = character(Vec2d(1.f, 3.f));
    CharacterEar ear;
    ear.listenTo(taker);
    // The ear accepts when the fruit asks whether it may attach. The punch then ends in the stuck
    // behaviour instead of the usual hit reaction.
    ear.accept = 1;
    PunchStim p = punch(taker);
    send(p);
    EXPECT_EQ(ear.attachQueries, 1);
    EXPECT_TRUE(isCurrent(m_fruit->getStuckBehavior()));
    EXPECT_EQ(m_fruit->getStuckActor(), taker->getRef());
    taker->setPos(Vec3d(3.f, 4.f, 0.f));
    think(Frame);
    // The offset to the taker is kept. The fruit sat one unit to its left at the same height, so
    // with the taker at (3, 4) it belongs at (2, 4).
    EXPECT_NEAR(m_moverActor->get2DPos().x, 2.f, 1e-5f);
    EXPECT_NEAR(m_moverActor->get2DPos().y, 4.f, 1e-5f);
    // Unstuck, it tells the character it left.
    m_fruit->unstick();
    EXPECT_EQ(ear.detaches, 1);
}

TEST_F(FruitAITest, DeathRegionsAndSquashingKillTheFruit) {
    RegionsManager regions;
    // Each row checks the current behaviour and the health together, since death has to show in
    // both. An edgeAbove of 0 is a real edge through the centre, which is why a negative number
    // stands for no edge.
    struct Row {
        const char* name;
        bool deathRegion;
        f32 edgeAbove; // a crossing edge over the fruit's centre, < 0: none
        bool dead;
    } rows[] = {
        {"in a death region", true, -1.f, true},
        {"squashed by an edge through it", false, 0.f, true},
        {"an edge far above", false, 5.f, false},
        {"nothing", false, -1.f, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
        PolyLine* region = nullptr;
        if (r.deathRegion) {
            // The box from (-3, -2) to (3, 4) encloses the fruit placed at (0, 0.5). A polyline
            // becomes deadly only through its registration with the manager under the DEATH name.
            region = line({Vec2d(-3.f, -2.f), Vec2d(3.f, -2.f), Vec2d(3.f, 4.f), Vec2d(-3.f, 4.f)});
            regions.addRegion(region->getRef(), StringID("DEATH"), DepthRange(0.f));
        }
        fruit(m_tpl, Vec2d(0.f, 0.5f));
        // The fruit settles on the floor first, within three updates at most. The edge is placed
        // from the position read afterwards, so it crosses the centre where the fruit really
        // rests.
        for (int i = 0; i < 3 && !m_mover->isStuck(); ++i)
            m_mover->Update(Frame);
        if (r.edgeAbove >= 0.f) {
            const Vec2d at = m_moverActor->get2DPos();
            line({Vec2d(at.x - 2.f, at.y + r.edgeAbove), Vec2d(at.x + 2.f, at.y + r.edgeAbove)});
        }
        think(Frame);
        EXPECT_EQ(isCurrent(m_fruit->getDeathBehavior()), r.dead);
        EXPECT_EQ(m_fruit->getHealth() == 0, r.dead);
        // The manager outlives the row, so the region is taken out while its polyline still
        // exists. Left in, it would also reach into the next rows.
        if (region)
            regions.removeRegion(region->getRef());
        clearAll();
    }
}

TEST_F(FruitAITest, QueriesAnswerWhetherItCanBeAttackedAndBlocksHits) {
    fruit();
    Bor_EventQueryCanBeAttacked attacked;
    send(attacked);
    EXPECT_EQ(attacked.m_canBeAttacked, 1);
    EventQueryBlocksHits blocks;
    send(blocks);
    EXPECT_EQ(blocks.getBlocks(), 1);
    Bor_EventQueryCanMurkelify murkelify;
    // The answer is preset to 1 so that the 0 below can only come from the fruit writing it.
    murkelify.m_canMurkelify = 1;
    send(murkelify);
    EXPECT_EQ(murkelify.m_canMurkelify, 0);
    PunchStim knock = punch(m_hero);
    send(knock);
    ASSERT_TRUE(isCurrent(m_fruit->getReceiveHitBehavior()));
    // The same questions are put again in the middle of the hit reaction with new event objects,
    // because the earlier ones already carry an answer. Both answers must flip to 0 while the
    // reaction runs.
    Bor_EventQueryCanBeAttacked during;
    send(during);
    EXPECT_EQ(during.m_canBeAttacked, 0);
    EventQueryBlocksHits duringBlocks;
    send(duringBlocks);
    EXPECT_EQ(duringBlocks.getBlocks(), 0);
    // The reaction ends: roaming again.
    m_fruit->onBehaviorFinished();
    // The end of the reaction is signalled by hand, so the test does not depend on how long its
    // action would play.
    EXPECT_TRUE(isCurrent(m_fruit->getRoamBehavior()));
}

// The instance value travels in scene and edit passes after the base's.
TEST_F(FruitAITest, TheInitialBounceDirectionIsTheInstanceRecordsLastWord) {
    Bor_FruitAIComponent source;
    source.setInitialBounceDirection(-1.f);
    Bor_AIComponent base;
    const testsupport::Bytes scene = testsupport::writeRecord(source, ESerializeFlag_DataWrite);
    // The fruit adds a single 32-bit float after the base's record, hence the 4 extra bytes. Its
    // last word, 0xBF800000, is -1.0 in IEEE 754 form, stored big-endian. The checkpoint record
    // must keep the base's size, so the value is not written there.
    EXPECT_EQ(scene.size(), testsupport::writeRecord(base, ESerializeFlag_DataWrite).size() + 4u);
    EXPECT_EQ(testsupport::be32At(scene, scene.size() - 4u), 0xBF800000u);
    EXPECT_EQ(testsupport::writeRecord(source, ESerializeFlag_CheckpointWrite).size(),
              testsupport::writeRecord(base, ESerializeFlag_CheckpointWrite).size());
    Bor_FruitAIComponent back;
    const testsupport::ReadResult result = testsupport::readRecord(back, scene, ESerializeFlag_DataRead);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(back.getInitialBounceDirection(), -1.f);
    Bor_FruitAIComponent cut;
    // Dropping two bytes leaves half of the final float, so the base part still reads in full and
    // the failure has to come from the fruit's own value.
    const testsupport::Bytes shortScene(scene.begin(), scene.end() - 2);
    EXPECT_TRUE(testsupport::readRecord(cut, shortScene, ESerializeFlag_DataRead).failed);
}

} // namespace

namespace {

using namespace ZOK;

TEST(FruitTemplateTest, DefaultsAndFilledFieldsReadBackAndWrongSlotsAreDropped) {
    ObjectFactory behaviours, actions;
    registerAiBehaviorsFactory(behaviours);
    registerAiActionsFactory(actions);
    // The idle behaviour is a test class, so it has to be registered by hand before a slot holding
    // it can be made again from its record.
    behaviours.RegisterObject<creaturetest::IdleBehavior_Template>();
    // Defaults, as the template's table gives them.
    Bor_FruitAIComponent_Template defaults;
    EXPECT_EQ(defaults.m_wakeOnContact, 0);
    EXPECT_EQ(defaults.m_restickDelay, 1.f);
    EXPECT_EQ(defaults.m_resetWhenInactive, 0);
    EXPECT_EQ(defaults.m_canBeHit, 1);
    EXPECT_EQ(defaults.m_pushForce, 600.f);
    EXPECT_EQ(defaults.m_pushSpeedRatio, 0.8f);
    EXPECT_EQ(defaults.m_squashRadiusRatio, 0.8f);
    const testsupport::Bytes plain = testsupport::writeRecord(defaults, ESerializeFlag_DataWrite, &behaviours);
    // The seven values after the seven empty slots, by hand.
    testsupport::Bytes tail;
    testsupport::putBE32(tail, 0u);
    testsupport::putBEF32(tail, 1.f);
    testsupport::putBE32(tail, 0u);
    testsupport::putBE32(tail, 1u);
    testsupport::putBEF32(tail, 600.f);
    testsupport::putBEF32(tail, 0.8f);
    testsupport::putBEF32(tail, 0.8f);
    // Seven values of 4 bytes make the 28 bytes compared. Their order is part of the format: wake
    // on contact, restick delay, reset when inactive, can be hit, push force, push speed ratio,
    // squash radius ratio.
    EXPECT_EQ(testsupport::Bytes(plain.end() - 28, plain.end()), tail);

    Bor_FruitAIComponent_Template filled;
    filled.m_roamBehavior = new Bor_AIFruitRoamingBehavior_Template();
    filled.m_deathBehavior = new creaturetest::IdleBehavior_Template();
    filled.m_floatBehavior = new Bor_AIGrumbelDrowningBehavior_Template();
    filled.m_receiveHitBehavior = new Bor_AIReceiveHitBehavior_Template();
    filled.m_sleepBehavior = new Bor_AISleepBehavior_Template();
    filled.m_stuckBehavior = new creaturetest::IdleBehavior_Template();
    filled.m_snappedBehavior = new creaturetest::IdleBehavior_Template();
    // Each value differs from its default, so a field that is skipped in either direction shows up
    // as its default after the round trip.
    filled.m_wakeOnContact = 1;
    filled.m_restickDelay = 0.25f;
    filled.m_resetWhenInactive = 1;
    filled.m_canBeHit = 0;
    filled.m_pushForce = 50.f;
    filled.m_pushSpeedRatio = 0.5f;
    filled.m_squashRadiusRatio = 0.25f;
    const testsupport::Bytes bytes = testsupport::writeRecord(filled, ESerializeFlag_DataWrite, &behaviours);
    Bor_FruitAIComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes, ESerializeFlag_DataRead, &behaviours).failed);
    EXPECT_NE(DynamicCast<Bor_AIFruitRoamingBehavior_Template>(back.m_roamBehavior), nullptr);
    EXPECT_NE(DynamicCast<Bor_AIWaterBaseBehavior_Template>(back.m_floatBehavior), nullptr);
    EXPECT_NE(DynamicCast<Bor_AISleepBehavior_Template>(back.m_sleepBehavior), nullptr);
    EXPECT_NE(back.m_snappedBehavior, nullptr);
    EXPECT_EQ(back.m_wakeOnContact, 1);
    EXPECT_EQ(back.m_restickDelay, 0.25f);
    EXPECT_EQ(back.m_resetWhenInactive, 1);
    EXPECT_EQ(back.m_canBeHit, 0);
    EXPECT_EQ(back.m_pushForce, 50.f);
    EXPECT_EQ(back.m_pushSpeedRatio, 0.5f);
    EXPECT_EQ(back.m_squashRadiusRatio, 0.25f);
    // The cuts fall at different depths: 2 bytes split the last float, 8 bytes take the last two
    // values whole, and half the record is lost in the third. Each must be reported as a failure
    // rather than filled up with defaults.
    for (size_t cut : {size_t(2), size_t(8), bytes.size() / 2}) {
        SCOPED_TRACE(cut);
        Bor_FruitAIComponent_Template shortened;
        EXPECT_TRUE(
            testsupport::readRecord(shortened, bytes.data(), bytes.size() - cut, ESerializeFlag_DataRead, &behaviours)
                .failed);
    }
}

// A roam, float, reaction or sleep of another class is dropped when the
// fruit makes its behaviours. The fruit is built on the fixture's template,
// which outlives the fruit's actor (the tear-down resets the fruit's AI
// through it).
TEST_F(FruitAITest, SlotsOfTheWrongClassAreDropped) {
    Bor_FruitAIComponent_Template& odd = m_tpl;
    // The fixture's own roam template is freed before its pointer is replaced, since nothing else
    // would hold it afterwards.
    delete odd.m_roamBehavior;
    odd.m_roamBehavior = new creaturetest::IdleBehavior_Template();
    odd.m_floatBehavior = new creaturetest::IdleBehavior_Template();
    odd.m_sleepBehavior = new creaturetest::IdleBehavior_Template();
    Bor_FruitAIComponent* f = fruit(odd);
    EXPECT_EQ(f->getRoamBehavior(), nullptr);
    EXPECT_EQ(f->getFloatBehavior(), nullptr);
    EXPECT_EQ(f->getSleepBehavior(), nullptr);
    // A dropped slot is left null without stopping the rest: the stuck behaviour is still made.
    EXPECT_NE(f->getStuckBehavior(), nullptr);
}

} // namespace

namespace {

using namespace ZOK;

// A slot of a class no factory knows fails the read naming it.
TEST(FruitTemplateTest, AnUnknownClassFailsTheReadNamingIt) {
    // The idle test class is deliberately not registered here, unlike in the round trip above, so
    // its slot can be written but not made again on reading.
    ObjectFactory behaviours;
    registerAiBehaviorsFactory(behaviours);
    Bor_FruitAIComponent_Template unknown;
    unknown.m_stuckBehavior = new creaturetest::IdleBehavior_Template();
    const testsupport::Bytes bytes = testsupport::writeRecord(unknown, ESerializeFlag_DataWrite, &behaviours);
    Bor_FruitAIComponent_Template refused;
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    // The serializer is set up directly because the cause and detail of a failure are read from it
    // afterwards. The detail carries the class CRC, which tells a maintainer which class the
    // factory lacks.
    CSerializerObjectBinary s(&archive);
    s.setFactory(&behaviours);
    refused.Serialize(&s, ESerializeFlag_DataRead);
    EXPECT_EQ(s.getReadFailure().cause, ReadFailureCause::UnknownClass);
    EXPECT_EQ(s.getReadFailure().detail, creaturetest::IdleBehavior_Template::GetClassCRCStatic());
}

} // namespace
