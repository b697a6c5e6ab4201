// The punch node: the attack drawn from the shared seeder (three, two and
// one attacks; the fourth draw that stands), the hit directions and the hit
// shape in the actor's frame, the queue on the real physics world as rows of
// layouts (an enemy, a wall facing the punch, enemies just within and just
// beyond the wall's margin, accumulating and releasing; a hit-stopping
// material; an actor that blocks; a stim-ignoring edge; the enemy filter
// within and across passes), the bound entry followed through a removal and
// an insert, the release window's memory (a sixth target struck but not
// recorded), the markers and the charge and repeat rules.
#include <gtest/gtest.h>

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/physics/PhysBody.h"
#include "game/friends/nodes/Bor_BTActionHitTarget.h"
#include "support/Bytes.h"
#include "tests/game/friends/CombatTestSupport.h"

namespace hittargettest {
namespace {

using namespace ZOK;
using namespace combattest;
using Node = Bor_BTActionHitTarget;
using Tpl = Bor_BTActionHitTarget_Template;

Tpl::AttackData attack(u32 type, const char* anim, f32 repeat = 0.f, u32 level = 1) {
    Tpl::AttackData a;
    a.m_punchType = type;
    a.m_attackLevel = level;
    a.m_stimParam = 0.25f;
    a.m_repeatDuration = repeat;
    a.m_anim = StringID(anim);
    return a;
}

class Bor_BTActionHitTargetTest : public CombatFixture {
public: // the rows' layouts reach the fixture
    StringID m_stopId;
    // A fighter at the origin with those attacks.
    Node* puncher(std::initializer_list<Tpl::AttackData> attacks, f32 angle = 0.f, int flipped = 0) {
        Tpl* t = Tpl::CreateNewObjectStatic();
        for (const Tpl::AttackData& a : attacks)
            t->m_attacks.push_back(a);
        fighter(0.f, 0.f, t);
        m_fighter->setAngle(angle);
        m_fighter->setFlipped(flipped);
        return root<Node>();
    }
    // The hit area from x 0.2 to 3 in front of a fighter at the origin
    // looking right, as a polyline marker of that name carries it.
    void marker(u32 name, bool polyline = true) {
        static const Vec2d box[] = {Vec2d(0.2f, 0.5f), Vec2d(3.f, 0.5f), Vec2d(3.f, -0.5f), Vec2d(0.2f, -0.5f)};
        if (polyline) {
            AnimPolylineEvent e;
            e.m_name = StringID(name);
            e.setPoints(box, 4);
            m_fighter->onEvent(&e);
        } else {
            AnimGameplayEvent e;
            e.m_name = StringID(name);
            m_fighter->onEvent(&e);
        }
    }
    void accumulate(Node* n) { marker(friendmarkers::ReachCheck); }
    // The queue rebuilt as a release would, without striking.
    Node::HitQueue releasePass(Node* n) {
        Node::HitQueue q;
        n->calculateHitQueue(n->getBaseHitDir(), 0, q);
        return q;
    }
};

// --- the attack -------------------------------------------------------------------------

TEST_F(Bor_BTActionHitTargetTest, TheAttackIsDrawnNeverThePreviousBeforeTheFourthDrawAndOneAttackDrawsNothing) {
    const struct {
        int attacks;
        u32 expected[3];
    } rows[] = {
        {3, {1, 2, 1}}, // 1013904223 % 3 = 1, then 2, then 1
        {2, {1, 0, 1}}, // the low bit alternates
        {1, {0, 0, 0}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.attacks);
        Node* n = r.attacks == 3   ? puncher({attack(4, "a"), attack(4, "b"), attack(4, "c")})
                  : r.attacks == 2 ? puncher({attack(4, "a"), attack(4, "b")})
                                   : puncher({attack(4, "a")});
        Seeder::resetShared();
        for (u32 i = 0; i < 3; ++i) {
            n->onActivate();
            EXPECT_EQ(n->getCurrentAttackIndex(), r.expected[i]) << i;
            n->onDeactivate();
        }
        if (r.attacks == 1) {
            EXPECT_EQ(Seeder::getSharedSeeder().getState(), 0u) << "one attack draws nothing";
        }
    }
    // From this state the next four draws are all 2 (mod 3): with 2 the
    // previous attack, the fourth stands; with 1 the first does.
    Node* n = puncher({attack(4, "a"), attack(4, "b"), attack(4, "c")});
    Seeder::resetShared();
    n->onActivate();
    n->onActivate();
    ASSERT_EQ(n->getCurrentAttackIndex(), 2u);
    Seeder::resetShared(0x741c7a8u);
    n->onActivate();
    EXPECT_EQ(n->getCurrentAttackIndex(), 2u);
    Seeder four(0x741c7a8u);
    for (int i = 0; i < 4; ++i)
        four.GetU32();
    EXPECT_EQ(Seeder::getSharedSeeder().getState(), four.getState()) << "four draws, no more";
    EXPECT_EQ(n->getPreviousAttackIndex(), 2u);
    EXPECT_EQ(m_look->last, StringID("c"));
}

TEST_F(Bor_BTActionHitTargetTest, HitDirectionsFollowThePunchTypeAndTheFlip) {
    const struct {
        u32 type;
        int flipped;
        Vec2d dir; // at angle 0.3
    } rows[] = {
        {1, 0, Vec2d(std::cos(0.3f - MTH_PIBY2), std::sin(0.3f - MTH_PIBY2))},
        {1, 1, Vec2d(std::cos(0.3f - MTH_PIBY2), std::sin(0.3f - MTH_PIBY2))},
        {9, 0, Vec2d(std::cos(0.3f + MTH_PIBY2), std::sin(0.3f + MTH_PIBY2))},
        {9, 1, Vec2d(std::cos(0.3f + MTH_PIBY2), std::sin(0.3f + MTH_PIBY2))},
        {4, 0, Vec2d(std::cos(0.3f), std::sin(0.3f))},
        {4, 1, Vec2d(-std::cos(0.3f), -std::sin(0.3f))},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "type " << r.type << " flipped " << r.flipped);
        Node* n = puncher({attack(r.type, "a")}, 0.3f, r.flipped);
        n->onActivate();
        const Vec2d d = n->getBaseHitDir();
        EXPECT_NEAR(d.x, r.dir.x, 1e-5f);
        EXPECT_NEAR(d.y, r.dir.y, 1e-5f);
    }
}

TEST_F(Bor_BTActionHitTargetTest, TheHitShapeIsTakenIntoTheActorsFrameLastToFirstWhenFlipped) {
    const Vec2d world[] = {Vec2d(1.f, 2.f), Vec2d(1.f, 4.f), Vec2d(0.f, 3.f)};
    for (int flipped : {0, 1}) {
        SCOPED_TRACE(flipped);
        Node* n = puncher({attack(4, "a")}, MTH_PIBY2, flipped);
        m_fighter->setPos(Vec3d(1.f, 1.f, 0.f));
        n->calculateHitShapeFromPolyLine(world, 3);
        // Offsets (0, 1), (0, 3), (-1, 2) turned by -pi/2: (1, 0), (3, 0), (2, 1).
        const Vec2d local[] = {Vec2d(1.f, 0.f), Vec2d(3.f, 0.f), Vec2d(2.f, 1.f)};
        ASSERT_EQ(n->getHitShapePoints().size(), 3u);
        for (u32 i = 0; i < 3; ++i) {
            const Vec2d& want = local[flipped ? 2 - i : i];
            EXPECT_NEAR(n->getHitShapePoints()[i].x, want.x, 1e-5f) << i;
            EXPECT_NEAR(n->getHitShapePoints()[i].y, want.y, 1e-5f) << i;
        }
        EXPECT_EQ(n->getHitShape().getVertexCount(), 3u);
    }
}

// --- the queue ----------------------------------------------------------------------------

// Rows of layouts in front of the fighter (the hit area from x 0.2 to 3):
// the queue of an accumulating pass, its anim values, and the release's.
TEST_F(Bor_BTActionHitTargetTest, TheQueueStopsAtWhatBlocksWhileAccumulatingAndTakesTheNearestThreeOnRelease) {
    Bor_GameMaterial_Template stopping;
    stopping.m_hurtLevel = 1;
    const StringID stop = material("world/stop.gmt", stopping);
    struct Row {
        const char* name;
        void (*layout)(Bor_BTActionHitTargetTest& t, RecordingActor* enemy, RecordingActor* far);
        u32 accumulated;  // entries after an accumulating pass
        f32 reach;        // HitReach after it
        u32 result;       // HitResult after it
        u32 released;     // entries of a release pass
        int enemyPunches; // punches of one release
        int farPunches;
    };
    const Row rows[] = {
        {"an enemy alone", [](auto& t, auto* e, auto*) { t.wall(1.5f, e); }, 1, 1.f, 1, 1, 1, 0},
        {"a wall facing the punch", [](auto& t, auto*, auto*) { t.wall(2.f); }, 1, 0.6f, 1, 1, 0, 0},
        {"a wall facing away", [](auto& t, auto*, auto*) { t.wall(2.f, nullptr, StringID(), true); }, 1, 1.f, 1, 1, 0,
         0},
        {"an enemy within 0.1 beyond the wall",
         [](auto& t, auto* e, auto* f) {
             t.wall(1.5f, e);
             t.wall(2.f);
             t.wall(2.1f, f);
         },
         3, 1.f, 1, 3, 1, 1},
        {"an enemy 0.11 beyond the wall",
         [](auto& t, auto* e, auto* f) {
             t.wall(1.5f, e);
             t.wall(2.f);
             t.wall(2.11f, f);
         },
         2, 0.6f, 1, 3, 1, 1},
        {"a hit-stopping material",
         [](auto& t, auto* e, auto*) {
             t.wall(1.5f, nullptr, t.m_stopId, true);
             t.wall(2.5f, e);
         },
         1, 0.4f, 2, 2, 1, 0},
        {"an actor that blocks",
         [](auto& t, auto* e, auto* f) {
             answers(e).blocks = 1;
             t.wall(1.5f, e);
             t.wall(2.5f, f);
         },
         1, 0.4f, 1, 2, 1, 1},
    };
    m_stopId = stop;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        for (PolyLine* p : m_lines)
            delete p;
        m_lines.clear();
        RecordingActor* enemy = thing("enemy", 1.5f, 5.f, CreatureFaction, true);
        RecordingActor* far = thing("far", 2.5f, 5.f, CreatureFaction, true);
        Node* n = puncher({attack(4, "a")});
        n->onActivate();
        r.layout(*this, enemy, far);
        accumulate(n);
        EXPECT_EQ(n->getHitQueue().size(), r.accumulated);
        EXPECT_NEAR(n->getHitReach(), r.reach, 1e-4f);
        EXPECT_EQ(n->getHitResult(), r.result);
        EXPECT_EQ(releasePass(n).size(), r.released);
        marker(friendmarkers::PerformHit);
        EXPECT_EQ(answers(enemy).punches, r.enemyPunches);
        EXPECT_EQ(answers(far).punches, r.farPunches);
        EXPECT_TRUE(n->getHitQueue().empty()) << "a release empties the queue";
    }
}

TEST_F(Bor_BTActionHitTargetTest, AStimIgnoringEdgeIsDroppedAndAnEnemyInThePassRemovesTheNonEnemies) {
    Bor_GameMaterial_Template ignoring;
    ignoring.m_noStim = 1;
    wall(1.f, nullptr, material("world/nostim.gmt", ignoring));
    RecordingActor* enemy = thing("enemy", 1.5f, 0.f, CreatureFaction);
    RecordingActor* bystander = thing("bystander", 2.f, 0.f, HeroFaction);
    Node* n = puncher({attack(4, "a")});
    n->onActivate();
    accumulate(n);
    ASSERT_EQ(n->getHitQueue().size(), 1u) << "no wall entry, no bystander";
    EXPECT_EQ(n->getHitQueue()[0].m_actor, enemy->getRef());
    EXPECT_TRUE(n->hasEnemyContact());
    // The enemy gone, a later pass of the same cycle still leaves the
    // bystander out; a new cycle takes it.
    place(enemy, 1.5f, 20.f);
    accumulate(n);
    EXPECT_TRUE(n->getHitQueue().empty());
    n->onActivate();
    accumulate(n);
    ASSERT_EQ(n->getHitQueue().size(), 1u);
    EXPECT_EQ(n->getHitQueue()[0].m_actor, bystander->getRef());
    EXPECT_FALSE(n->hasEnemyContact());
}

// The queue [A 1.0, C 1.5] of a first pass; then a wall at 1.2 blocks, A
// moves to 1.25 (removed from before the wall and inserted after it) and D
// at 1.4 lies beyond the margin: the cut keeps what lies up to the wall the
// bound names.
TEST_F(Bor_BTActionHitTargetTest, TheBoundFollowsItsEntryThroughARemovalAndAnInsert) {
    RecordingActor* a = thing("a", 1.f, 5.f, CreatureFaction, true);
    RecordingActor* c = thing("c", 1.5f, 5.f, CreatureFaction, true);
    RecordingActor* d = thing("d", 1.4f, 5.f, CreatureFaction, true);
    PolyLine* lineA = wall(1.f, a);
    wall(1.5f, c);
    Node* n = puncher({attack(4, "a")});
    n->onActivate();
    accumulate(n);
    ASSERT_EQ(n->getHitQueue().size(), 2u);
    PolyLine* w = wall(1.2f);
    moveLine(lineA, 0.25f);
    wall(1.4f, d);
    n->fillHitQueue(1, n->getBaseHitDir());
    ASSERT_EQ(n->getHitQueue().size(), 1u) << "cut after the wall, not past the queue";
    EXPECT_EQ(n->getHitQueue()[0].m_polyline, w->getPhysBody()->getRef()) << "the wall's collidable";
    EXPECT_TRUE(n->getHitQueue()[0].m_blocking);
    EXPECT_NEAR(n->getHitReach(), (1.2f - 0.5f) / 2.5f, 1e-4f);
}

// A two-point polyline makes a degenerate polygon: its contacts stay finite.
TEST_F(Bor_BTActionHitTargetTest, ATwoPointHitShapeGivesFiniteContacts) {
    RecordingActor* enemy = thing("enemy", 1.5f, 0.f, CreatureFaction);
    wall(1.f);
    Node* n = puncher({attack(4, "a")});
    n->onActivate();
    const Vec2d segment[] = {Vec2d(0.2f, 0.f), Vec2d(2.f, 0.f)};
    AnimPolylineEvent e;
    e.m_name = StringID(friendmarkers::PerformHit);
    e.setPoints(segment, 2);
    PhysContactsContainer contacts;
    n->calculateHitShapeFromPolyLine(segment, 2);
    m_world->checkEncroachment(Vec2d(0.f, 0.f), Vec2d(0.f, 0.f), 0.f, &n->getHitShape(), 2, 0.f, contacts);
    m_world->collidePhantoms(Vec2d(0.f, 0.f), Vec2d(0.f, 0.f), 0.f, &n->getHitShape(), 0.f, 30, contacts);
    for (const SCollidableContact& c : contacts) {
        EXPECT_TRUE(std::isfinite(c.m_normal.x) && std::isfinite(c.m_normal.y));
        EXPECT_TRUE(std::isfinite(c.m_contactPoint.x) && std::isfinite(c.m_contactPoint.y));
    }
    m_fighter->onEvent(&e);
    EXPECT_LE(answers(enemy).punches, 1);
}

// --- the release window --------------------------------------------------------------------

TEST_F(Bor_BTActionHitTargetTest, AWindowStrikesEachTargetOnceAndASixthIsStruckButNotRecorded) {
    RecordingActor* targets[6];
    const char* names[] = {"t0", "t1", "t2", "t3", "t4", "t5"};
    for (int i = 0; i < 6; ++i)
        targets[i] = thing(names[i], 1.f, 5.f, CreatureFaction, true);
    Node* n = puncher({attack(4, "a")});
    n->onActivate();
    marker(friendmarkers::PerformHitStart, false);
    EXPECT_TRUE(n->isReleasing());
    auto queue = [&](std::initializer_list<int> which) {
        n->getHitQueue().clear();
        for (int i : which) {
            Node::HitQueueInfo e;
            e.m_actor = targets[i]->getRef();
            e.m_direction = Vec2d(1.f, 0.f);
            n->getHitQueue().push_back(e);
        }
    };
    PunchStim stim;
    queue({0, 1, 2});
    n->releaseHitsFromQueue(&stim);
    queue({0, 3, 4});
    n->releaseHitsFromQueue(&stim);
    EXPECT_EQ(n->getAlreadyHit().size(), 5u);
    queue({5, 0});
    n->releaseHitsFromQueue(&stim);
    queue({5, 1});
    n->releaseHitsFromQueue(&stim);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(answers(targets[i]).punches, 1) << i;
    EXPECT_EQ(answers(targets[5]).punches, 2) << "the sixth is not recorded";
    // The stop marker forgets the window.
    marker(friendmarkers::PerformHitStop, false);
    EXPECT_TRUE(n->getAlreadyHit().empty());
    EXPECT_FALSE(n->isReleasing());
}

TEST_F(Bor_BTActionHitTargetTest, AReleaseSendsThePunchOfTheAttackAndTheFaction) {
    RecordingActor* enemy = thing("enemy", 1.5f, 0.f, CreatureFaction);
    Node* n = puncher({attack(9, "up", 0.f, 2)});
    n->onActivate();
    m_fighter->setPos(Vec3d(0.f, -1.f, 0.f));
    // The up punch strikes along +y: the area above the fighter.
    const Vec2d above[] = {Vec2d(1.f, 1.f), Vec2d(2.f, 1.f), Vec2d(2.f, -0.8f), Vec2d(1.f, -0.8f)};
    AnimPolylineEvent e;
    e.m_name = StringID(friendmarkers::PerformHit);
    e.setPoints(above, 4);
    m_fighter->onEvent(&e);
    ASSERT_EQ(answers(enemy).punches, 1);
    EXPECT_EQ(answers(enemy).lastType, 1) << "type 9 sends received-hit type 1";
    EXPECT_EQ(answers(enemy).lastLevel, 2u);
    EXPECT_NEAR(answers(enemy).lastDirection.y, 1.f, 1e-5f);
    EXPECT_GT(answers(enemy).lastContacts, 0u);
    EXPECT_EQ(StimsManager::instance()->getRecycledCount(PunchStim::GetClassCRCStatic()), 1u)
        << "the stim goes back to the pool";
    EXPECT_EQ(n->getPunchCount(), 1u);
}

// --- the markers and the update rules -------------------------------------------------------

TEST_F(Bor_BTActionHitTargetTest, TheFillWindowRefillsEachUpdateAndTheFactLivesWhileTheNodeRuns) {
    RecordingActor* enemy = thing("enemy", 1.5f, 0.f, CreatureFaction);
    Node* n = puncher({attack(4, "a")});
    n->onActivate();
    EXPECT_TRUE(facts().hasFact(StringID(friendfacts::HitInProgress)));
    marker(friendmarkers::QueueFillStart);
    EXPECT_TRUE(n->isFilling());
    EXPECT_EQ(n->getHitQueue().size(), 1u);
    n->getHitQueue().clear();
    n->update(Dt);
    EXPECT_EQ(n->getHitQueue().size(), 1u) << "refilled";
    EXPECT_EQ(answers(enemy).punches, 0) << "filling strikes nothing";
    marker(friendmarkers::QueueFillStop);
    EXPECT_FALSE(n->isFilling());
    // An empty polyline marker keeps the last shape and releases from it.
    AnimPolylineEvent bare;
    bare.m_name = StringID(friendmarkers::PerformHitStart);
    m_fighter->onEvent(&bare);
    EXPECT_EQ(answers(enemy).punches, 1);
    n->update(Dt);
    n->update(Dt);
    EXPECT_EQ(answers(enemy).punches, 1) << "once per window";
    n->onDeactivate();
    EXPECT_FALSE(facts().hasFact(StringID(friendfacts::HitInProgress)));
}

TEST_F(Bor_BTActionHitTargetTest, ChargeCrouchAndRepeatingPunchesEndAsTheirRulesSay) {
    // Charge: two animation ends.
    Node* n = puncher({attack(0, "charge")});
    n->onActivate();
    EXPECT_TRUE(n->isChargePending());
    EXPECT_TRUE(n->update(Dt));
    m_look->finished = true;
    EXPECT_TRUE(n->update(Dt)) << "the release follows";
    EXPECT_FALSE(n->isChargePending());
    EXPECT_FALSE(n->update(Dt));
    // Crouch kick: one end.
    n = puncher({attack(2, "kick")});
    n->onActivate();
    EXPECT_TRUE(n->update(Dt));
    m_look->finished = true;
    EXPECT_FALSE(n->update(Dt));
    // Repeating: restarts while the time is below 0.1 s once allowed, the
    // toggle flipping; then ends with the animation.
    n = puncher({attack(4, "jab", 0.1f)});
    n->onActivate();
    m_look->finished = true;
    EXPECT_TRUE(n->update(Dt)) << "no repeat allowed yet: runs on";
    marker(friendmarkers::RepeatAllowed, false);
    EXPECT_TRUE(n->update(Dt));
    EXPECT_EQ(n->getRepeatToggle(), 1u);
    EXPECT_FALSE(n->isRepeatAllowed());
    for (int i = 0; i < 10; ++i)
        n->update(Dt);
    marker(friendmarkers::RepeatAllowed, false);
    EXPECT_FALSE(n->update(Dt)) << "past the duration the finished animation ends it";
    EXPECT_EQ(n->getRepeatToggle(), 1u);
}

TEST_F(Bor_BTActionHitTargetTest, ValidationAndTheTemplateRecord) {
    Tpl filled;
    filled.m_attacks.push_back(attack(9, "up", 0.5f, 2));
    filled.m_hitFxBone = StringID("hand");
    const std::vector<u8> bytes = testsupport::writeRecord(filled);
    Tpl back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    ASSERT_EQ(back.m_attacks.size(), 1u);
    EXPECT_EQ(back.m_attacks[0].m_punchType, 9u);
    EXPECT_EQ(back.m_attacks[0].m_attackLevel, 2u);
    EXPECT_EQ(back.m_attacks[0].m_stimParam, 0.25f);
    EXPECT_EQ(back.m_attacks[0].m_repeatDuration, 0.5f);
    EXPECT_EQ(back.m_attacks[0].m_anim, StringID("up"));
    EXPECT_EQ(back.m_hitFxBone, StringID("hand"));
    // A count past the bytes fails the read, not a resize.
    std::vector<u8> huge = bytes;
    huge[4] = 0x7F;
    Tpl bad;
    EXPECT_EQ(testsupport::readFailureOf(bad, huge).cause, ReadFailureCause::BadCount);
    EXPECT_TRUE(bad.m_attacks.empty());

    Node* n = puncher({attack(4, "a")});
    EXPECT_TRUE(n->validate(m_fighter));
    n = puncher({attack(4, "a"), attack(4, "")});
    EXPECT_FALSE(n->validate(m_fighter)) << "an attack without animation";
    n = puncher({});
    EXPECT_FALSE(n->validate(m_fighter)) << "no attack";
}

} // namespace
} // namespace hittargettest
