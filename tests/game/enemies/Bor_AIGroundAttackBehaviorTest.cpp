// The ground attack on a creature of the real mover and AI: which entry is
// asked for, the fight manager's grant taken or refused, giving up, a lost
// target, the out-of-reach reaction, faceTarget, the squad's push and the
// side-step speed, the interruption and Murkel answers, and its record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ai/Bor_AIPerformHitAction.h"
#include "game/enemies/Bor_AIGroundAttackBehavior.h"
#include "game/events/Bor_CreatureEvents.h"
#include "game/manager/Bor_AvoidanceManager.h"
#include "game/manager/Bor_FightManager.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "support/Bytes.h"
#include "tests/game/ai/CreatureTestSupport.h"
#include "tests/gameplay/ai/AITestSupport.h"
#include "tests/gameplay/physics/StickToPolylineTestSupport.h"

namespace {

using namespace ZOK;
using namespace creaturetest;

// A strike that counts its hits.
class CountingHit : public Bor_AIPerformHitAction {
    ZOK_DECLARE_CLASS_CRC(CountingHit, Bor_AIPerformHitAction)

public:
    void performHit() override { ++hits; }
    int hits = 0;
};
class CountingHit_Template : public Bor_AIPerformHitAction_Template {
    ZOK_DECLARE_CLASS_CRC(CountingHit_Template, Bor_AIPerformHitAction_Template)

public:
    AIAction* createAIAction() const override { return new (MemoryId::mId_System) CountingHit(); }
};

// The attack with its clock in reach of the test.
class PeekAttack : public Bor_AIGroundAttackBehavior {
    ZOK_DECLARE_CLASS_CRC(PeekAttack, Bor_AIGroundAttackBehavior)

public:
    void setTimeSinceAttack(f32 t) { m_timeSinceAttack = t; }
    void refresh() { refreshTarget(); }
};
class PeekAttack_Template : public Bor_AIGroundAttackBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(PeekAttack_Template, Bor_AIGroundAttackBehavior_Template)

public:
    AIBehavior* createAIBehavior() const override { return new (MemoryId::mId_System) PeekAttack(); }
};

// A creature that counts the behaviour ends it is told of.
class NotingAI : public Bor_SimpleAIComponent {
    ZOK_DECLARE_CLASS_CRC(NotingAI, Bor_SimpleAIComponent)
    ZOK_DECLARE_CREATE_NEW(NotingAI, MemoryId::mId_ConfigTemplate)

public:
    void onBehaviorFinished() override {
        ++finished;
        Bor_SimpleAIComponent::onBehaviorFinished();
    }
    int finished = 0;
};

Bor_AIGroundAttackBehavior_Template::AttackData entry(f32 minX, f32 maxX, f32 delay, bool withAction) {
    Bor_AIGroundAttackBehavior_Template::AttackData e;
    e.m_area = AABB(Vec2d(minX, -1.f), Vec2d(maxX, 1.f));
    e.m_delay = delay;
    if (withAction)
        e.m_action = new CountingHit_Template();
    return e;
}

class GroundAttackTest : public CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        Bor_FightManager::create();
        m_tpl = new PeekAttack_Template();
        m_tpl->m_idle = new aitest::RecAction_Template();
        m_tpl->m_move = new AIWalkInDirAction_Template();
        m_tpl->m_uturn = new aitest::RecAction_Template();
        m_tpl->m_giveUp = new aitest::RecAction_Template();
        m_tpl->m_outOfRange = new aitest::RecAction_Template();
        m_tpl->m_fall = new aitest::RecAction_Template();
        // Entry 0 close, entry 1 without an action, entry 2 far.
        m_tpl->m_attacks.push_back(entry(0.5f, 2.f, 0.5f, true));
        m_tpl->m_attacks.push_back(entry(0.5f, 4.f, 0.f, false));
        m_tpl->m_attacks.push_back(entry(0.5f, 6.f, 0.f, true));
        delete m_creatureTpl.m_defaultBehavior;
        m_creatureTpl.m_defaultBehavior = m_tpl;
    }
    void TearDown() override {
        Bor_FightManager::destroy();
        CreatureFixture::TearDown();
    }
    // The creature at the origin fighting a target of the hero's faction at
    // at; the attack activated on it.
    PeekAttack* fight(Vec2d at) {
        m_target = other(HeroFaction, at);
        if (m_lines.empty())
            line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
        mover(Vec2d(0.f, 1.f));
        m_moverActor->onBecomeActive();
        m_noting = NotingAI::CreateNewObjectStatic();
        m_noting->setTemplate(&m_creatureTpl);
        m_moverActor->addComponent(m_noting);
        m_noting->onActorLoaded(Pickable::HotReloadType(0));
        m_creature = m_noting;
        m_mover->forceFindStickEdge();
        PeekAttack* a = DynamicCast<PeekAttack>(m_creature->getCurrentBehavior());
        if (!a)
            return nullptr;
        a->onDeactivate();
        a->setTarget(m_target->getRef());
        a->onActivate();
        return a;
    }
    void moveTarget(Vec2d at) { m_target->setPos(Vec3d(at.x, at.y, 0.f)); }
    u32 requests() const {
        const Bor_FightManager::VictimData* v = Bor_FightManager::instance()->findVictim(ActorRef(m_target->getRef()));
        return v ? u32(v->requests.size()) : 0u;
    }

    PeekAttack_Template* m_tpl = nullptr; // the creature template's
    NotingAI* m_noting = nullptr;
    Actor* m_target = nullptr;
};

// One action slot per entry, null where the entry has no template: the
// entries after it keep their actions.
TEST_F(GroundAttackTest, EachEntryKeepsItsOwnActionSlot) {
    PeekAttack* a = fight(Vec2d(1.f, 1.f));
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->getAttackActions().size(), 3u);
    EXPECT_NE(a->getAttackActions()[0], nullptr);
    EXPECT_EQ(a->getAttackActions()[1], nullptr);
    EXPECT_NE(a->getAttackActions()[2], nullptr);
    EXPECT_EQ(a->canBeInterrupted(), 1);
    a->HACK_setMurkelifyAction();
    EXPECT_EQ(a->getCurrentAction(), a->getAttackActions()[2]);
    EXPECT_EQ(a->canBeInterrupted(), 0) << "not while a strike plays";
}

TEST_F(GroundAttackTest, TheFirstEntryThatFitsIsAskedFor) {
    struct Row {
        const char* name;
        Vec2d target; // relative to the creature
        f32 sinceAttack;
        i32 chosen;
    };
    const Row rows[] = {
        {"close on the right", Vec2d(1.f, 0.f), 1.f, 0},
        {"close on the left: the area mirrored", Vec2d(-1.f, 0.f), 1.f, 0},
        {"close, its delay not passed: the next with an action", Vec2d(1.f, 0.f), 0.2f, 2},
        {"at 3: the entry without an action is passed over", Vec2d(3.f, 0.f), 1.f, 2},
        {"outside every area", Vec2d(8.f, 0.f), 1.f, -1},
        {"above every area", Vec2d(1.f, 2.5f), 1.f, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        PeekAttack* a = fight(Vec2d(0.f, 1.f) + r.target);
        ASSERT_NE(a, nullptr);
        a->setTimeSinceAttack(r.sinceAttack);
        const u32 before = requests();
        EXPECT_EQ(a->getBestAttack(), r.chosen >= 0);
        EXPECT_EQ(a->getChosenAttack(), r.chosen);
        EXPECT_EQ(requests(), before + (r.chosen >= 0 ? 1u : 0u));
    }
}

// The grant starts the chosen attack only while facing the target and not
// turning; the attack faces the target and is given it.
TEST_F(GroundAttackTest, AGrantStartsTheAttackOnlyWhenFacingTheTarget) {
    struct Row {
        const char* name;
        bool turning, facingAway;
        bool accepted;
    };
    const Row rows[] = {
        {"facing it", false, false, true},
        {"during the u-turn", true, false, false},
        {"facing away", false, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        PeekAttack* a = fight(Vec2d(1.f, 1.f));
        a->setTimeSinceAttack(1.f);
        ASSERT_TRUE(a->getBestAttack());
        if (r.turning)
            a->setAction(a->getUturnAction(), 0);
        if (r.facingAway) {
            // The target passed behind within the frame.
            moveTarget(Vec2d(-1.f, 1.f));
            a->refresh();
            ASSERT_NE(a->isTargetOnLeft(), a->isFacingLeft());
        }
        Bor_EventAttackGranted grant;
        m_moverActor->onEvent(&grant);
        EXPECT_EQ(grant.m_accepted, r.accepted ? 1u : 0u);
        if (r.accepted) {
            EXPECT_EQ(a->getCurrentAction(), a->getAttackActions()[0]);
            EXPECT_EQ(DynamicCast<CountingHit>(a->getCurrentAction())->getTarget(), m_target->getRef());
            EXPECT_EQ(a->getTimeSinceAttack(), 0.f);
            EXPECT_EQ(a->getGrantCount(), 1u);
        } else {
            EXPECT_EQ(a->getGrantCount(), 0u);
        }
    }
}

// A grant that comes after the frame's choice was reset starts nothing.
TEST_F(GroundAttackTest, ALateGrantStartsNothing) {
    PeekAttack* a = fight(Vec2d(1.f, 1.f));
    a->update(0.f);
    EXPECT_EQ(a->getChosenAttack(), -1);
    Bor_EventAttackGranted grant;
    m_moverActor->onEvent(&grant);
    EXPECT_NE(a->getCurrentAction(), a->getAttackActions()[0]);
}

TEST_F(GroundAttackTest, BeyondItsRangeItGivesUpThenTurnsAndEnds) {
    struct Row {
        const char* name;
        bool giveUpAction;
    };
    const Row rows[] = {{"with a give-up action", true}, {"without one: at once", false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        if (!r.giveUpAction) {
            delete m_tpl->m_giveUp;
            m_tpl->m_giveUp = nullptr;
        }
        PeekAttack* a = fight(Vec2d(-10.5f, 1.f));
        ASSERT_NE(a, nullptr);
        a->setAction(a->getIdleAction(), 0);
        const bool flipped = m_moverActor->isFlipped();
        a->update(1.f / 60.f);
        if (r.giveUpAction) {
            EXPECT_EQ(a->getCurrentAction(), a->getGiveUpAction());
            a->onActionFinished();
        }
        // Turned, and the component was told.
        EXPECT_EQ(m_noting->finished, 1);
        EXPECT_EQ(a->getCurrentAction(), a->getUturnAction());
        (void)flipped;
    }
}

// Without a fall action the attacker idles through the fall (its idle step
// falling again each frame), then asks for its attack once it has landed.
TEST_F(GroundAttackTest, WithoutAFallActionItIdlesInTheAirAndFightsOnceLanded) {
    delete m_tpl->m_fall;
    m_tpl->m_fall = nullptr;
    line({Vec2d(-20.f, -20.f), Vec2d(20.f, -20.f)});
    PeekAttack* a = fight(Vec2d(1.f, -19.f));
    ASSERT_NE(a, nullptr);
    ASSERT_FALSE(m_mover->isStuck());
    EXPECT_EQ(a->getCurrentAction(), a->getIdleAction()) << "an action is current in the air";
    a->update(0.3f);
    EXPECT_EQ(a->getCurrentAction(), a->getIdleAction());
    EXPECT_EQ(requests(), 0u) << "no attack asked for in the air";
    m_moverActor->setPos(Vec3d(0.f, -19.f, 0.f));
    m_mover->forceFindStickEdge();
    ASSERT_TRUE(m_mover->isStuck());
    a->update(0.3f);
    EXPECT_EQ(a->getCurrentAction(), a->getIdleAction());
    EXPECT_EQ(requests(), 1u) << "entry 0 asked for once landed";
}

// A strike that plays when the target goes keeps playing; the behaviour is
// left once it is no longer current.
TEST_F(GroundAttackTest, ALostTargetLetsTheRunningStrikeEnd) {
    PeekAttack* a = fight(Vec2d(1.f, 1.f));
    a->setTimeSinceAttack(1.f);
    ASSERT_TRUE(a->getBestAttack());
    Bor_EventAttackGranted grant;
    m_moverActor->onEvent(&grant);
    ASSERT_EQ(a->getCurrentAction(), a->getAttackActions()[0]);
    m_target->onBecomeInactive();
    a->update(1.f / 60.f);
    EXPECT_EQ(m_noting->finished, 0) << "still fighting";
    EXPECT_EQ(a->getCurrentAction(), a->getAttackActions()[0]);
    a->setAction(a->getIdleAction(), 0);
    a->update(1.f / 60.f);
    EXPECT_EQ(m_noting->finished, 1) << "left once the strike is over";
}

TEST_F(GroundAttackTest, ATargetHighAboveIsOutOfReach) {
    struct Row {
        const char* name;
        Vec2d target;
        bool outOfReach;
    };
    const Row rows[] = {
        {"straight above, far", Vec2d(0.5f, 4.f), true},
        {"above but within the distance", Vec2d(0.2f, 1.5f), false},
        {"far but low", Vec2d(3.f, 1.f), false},
        {"far below", Vec2d(0.5f, -4.f), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        PeekAttack* a = fight(Vec2d(0.f, 1.f) + r.target);
        a->update(0.f);
        EXPECT_EQ(a->checkOutOfRange(), r.outOfReach);
        EXPECT_EQ(a->getCurrentAction() == a->getOutOfRangeAction(), r.outOfReach);
    }
}

// The mover's contacts as the physics query leaves them: the touched
// body's reference empty and, as its owner, the polyline. A high wall the
// fighter touches ahead blocks its way that side; the same wall behind it
// does not.
TEST_F(GroundAttackTest, AWallTheMoverTouchesAheadBlocksAndOneBehindDoesNot) {
    struct Row {
        const char* name;
        bool facingAway;
        bool blocked;
    };
    const Row rows[] = {
        {"a wall 3 high ahead", false, true},
        {"a wall 3 high behind", true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        PeekAttack* a = fight(Vec2d(6.f, 1.f));
        ASSERT_NE(a, nullptr);
        const f32 radius = m_mover->getRadius();
        const Vec2d at = m_moverActor->get2DPos();
        PolyLine* wall = line({Vec2d(at.x + radius, 0.f), Vec2d(at.x + radius, 3.f)});
        m_moverActor->setFlipped(r.facingAway ? 1 : 0);
        SCollidableContact touch;
        touch.m_collidable = ObjectRef();
        touch.m_owner = wall->getRef();
        touch.m_testPos = at;
        touch.m_contactPoint = at + Vec2d(radius, 0.f);
        touch.m_normal = Vec2d(1.f, 0.f);
        touch.m_edgeIndex = 0;
        touch.m_t = 0.f;
        PhysContactsContainer& contacts = StickToPolylineMoverAccess::contacts(*m_mover);
        contacts.clear();
        contacts.push_back(touch);
        EXPECT_EQ(a->checkBlockingObstacle(), r.blocked);
        EXPECT_EQ(a->getBlockedSide() != 0, r.blocked);
    }
}

// faceTarget shows the actor turned to the target between updates, and
// gives it back its own facing for the update.
TEST_F(GroundAttackTest, FaceTargetTurnsTheActorBetweenUpdatesOnly) {
    m_tpl->m_faceTarget = 1;
    PeekAttack* a = fight(Vec2d(-3.f, 1.f));
    m_moverActor->setFlipped(0);
    a->onDeactivate();
    a->setTarget(m_target->getRef());
    a->onActivate();
    a->setAction(a->getAttackActions()[0], 0); // busy: no turn of its own
    a->update(1.f / 60.f);
    EXPECT_TRUE(m_moverActor->isFlipped()) << "shown facing the target on the left";
    a->setAction(a->getGiveUpAction(), 0);
    a->update(1.f / 60.f);
    EXPECT_TRUE(m_moverActor->isFlipped());
    EXPECT_FALSE(a->isFacingLeft() && !a->isTargetOnLeft());
}

// A neighbour overlapping on the right pushes the walker left: the walk
// turns left after pushedMoveDelay, at the first speed row that reaches
// the offset.
TEST_F(GroundAttackTest, ASquadNeighbourPushesTheWalkerAsideAtTheRowsSpeed) {
    Bor_AvoidanceManager::create();
    Bor_AvoidanceManager* avoidance = Bor_AvoidanceManager::instance();
    Bor_AIGroundAttackBehavior_Template::MoveRange slow, fast;
    slow.m_maxOffset = 0.5f;
    slow.m_speedFactor = 0.5f;
    fast.m_maxOffset = 3.f;
    fast.m_speedFactor = 2.f;
    m_tpl->m_moveRanges.push_back(slow);
    m_tpl->m_moveRanges.push_back(fast);
    PeekAttack* a = fight(Vec2d(-3.f, 1.f));
    ObjectRef neighbourRef(4242);
    Bor_SquadMemberData* me = avoidance->addMember(m_moverActor->getRef());
    Bor_SquadMemberData* neighbour = avoidance->addMember(neighbourRef);
    me->pos = me->targetPos = Vec2d(0.f, 1.f);
    neighbour->pos = neighbour->targetPos = Vec2d(0.5f, 1.f);
    avoidance->update(0.f);
    a->setSquadMember(me);
    a->setAction(a->getIdleAction(), 0);
    for (int i = 0; i < 3; ++i)
        a->avoidOtherActors();
    ASSERT_TRUE(a->isPushed());
    // The record's target moved by the push, away from the neighbour.
    EXPECT_LT(me->targetPos.x, me->pos.x);
    auto* walk = DynamicCast<AIWalkInDirAction>(a->getMoveAction());
    EXPECT_EQ(a->getCurrentAction(), a->getIdleAction()) << "the side-step waits for pushedMoveDelay";
    EXPECT_GE(a->getMoveRangeIndex(), 1);
    EXPECT_EQ(walk->getSpeedFactor(), a->getMoveRangeIndex() == 1 ? 0.5f : 2.f);
    a->setSquadMember(nullptr);
    Bor_AvoidanceManager::destroy();
}

// Two attackers on one target through the real fight manager: each asks
// every frame, one is granted at a time and strikes, the other waits its
// turn. The attackers stand without movers, so the mover's steps are
// skipped.
TEST_F(GroundAttackTest, TwoAttackersOnOneTargetAreGrantedOneAtATime) {
    m_target = other(HeroFaction, Vec2d(0.f, 1.f));
    struct Attacker {
        std::unique_ptr<Actor> actor;
        NotingAI* ai = nullptr;
        PeekAttack* attack = nullptr;
    };
    Attacker attackers[2];
    const f32 xs[2] = {-1.f, 1.5f};
    for (int i = 0; i < 2; ++i) {
        Attacker& a = attackers[i];
        a.actor.reset(new Actor());
        a.actor->setPos(Vec3d(xs[i], 1.f, 0.f));
        a.actor->setFlipped(xs[i] > 0.f ? 1 : 0); // facing the target
        a.actor->onBecomeActive();
        a.ai = NotingAI::CreateNewObjectStatic();
        a.ai->setTemplate(&m_creatureTpl);
        a.actor->addComponent(a.ai);
        a.ai->onActorLoaded(Pickable::HotReloadType(0));
        a.attack = DynamicCast<PeekAttack>(a.ai->getCurrentBehavior());
        ASSERT_NE(a.attack, nullptr);
        a.attack->onDeactivate();
        a.attack->setTarget(m_target->getRef());
        a.attack->onActivate();
        a.attack->setAction(a.attack->getIdleAction(), 0);
    }
    // The frames at which a grant started a strike, over both attackers.
    std::vector<int> grantFrames;
    u32 seen[2] = {0, 0};
    const f32 dt = 1.f / 60.f;
    for (int frame = 0; frame < 120; ++frame) {
        // The manager before the world, then each attacker's mind.
        Bor_FightManager::instance()->update(dt);
        int grantedNow = 0;
        for (int i = 0; i < 2; ++i) {
            attackers[i].attack->update(dt);
            if (attackers[i].attack->getGrantCount() != seen[i]) {
                seen[i] = attackers[i].attack->getGrantCount();
                EXPECT_TRUE(attackers[i].attack->getCurrentAction()->IsClassCRC(CountingHit::GetClassCRCStatic()));
                ++grantedNow;
            }
        }
        EXPECT_LE(grantedNow, 1) << "frame " << frame;
        if (grantedNow)
            grantFrames.push_back(frame);
    }
    // Both had a turn, at least the manager's half second apart.
    ASSERT_GE(grantFrames.size(), 2u);
    EXPECT_GE(seen[0], 1u);
    EXPECT_GE(seen[1], 1u);
    for (size_t i = 1; i < grantFrames.size(); ++i)
        EXPECT_GE(f32(grantFrames[i] - grantFrames[i - 1]) * dt, Bor_FightManager::s_minTimeBetweenAttacks - 1e-4f);
    EXPECT_EQ(Bor_FightManager::instance()->getGrantCount(), seen[0] + seen[1]);
    for (Attacker& a : attackers) {
        a.attack->onDeactivate();
        a.actor.reset();
    }
}

TEST_F(GroundAttackTest, ATemplateWithTwoEntriesReadsBackFieldForField) {
    Bor_AIGroundAttackBehavior_Template tpl;
    tpl.setName(StringID(0x55u));
    tpl.m_attacks.push_back(entry(0.5f, 2.f, 0.75f, false));
    tpl.m_attacks.push_back(entry(-1.f, 3.f, 2.f, false));
    Bor_AIGroundAttackBehavior_Template::MoveRange row;
    row.m_maxOffset = 1.5f;
    row.m_speedFactor = 0.25f;
    tpl.m_moveRanges.push_back(row);
    tpl.m_giveUpRange = 12.f;
    tpl.m_faceTarget = 1;
    tpl.m_outOfRangeDistance = 3.f;
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    Bor_AIGroundAttackBehavior_Template back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes.data(), bytes.size());
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    ASSERT_EQ(back.m_attacks.size(), 2u);
    EXPECT_EQ(back.m_attacks[0].m_area.m_min, Vec2d(0.5f, -1.f));
    EXPECT_EQ(back.m_attacks[0].m_area.m_max, Vec2d(2.f, 1.f));
    EXPECT_EQ(back.m_attacks[0].m_delay, 0.75f);
    EXPECT_EQ(back.m_attacks[1].m_area.m_min, Vec2d(-1.f, -1.f));
    EXPECT_EQ(back.m_attacks[1].m_delay, 2.f);
    EXPECT_EQ(back.m_attacks[1].m_action, nullptr);
    ASSERT_EQ(back.m_moveRanges.size(), 1u);
    EXPECT_EQ(back.m_moveRanges[0].m_maxOffset, 1.5f);
    EXPECT_EQ(back.m_moveRanges[0].m_speedFactor, 0.25f);
    EXPECT_EQ(back.m_giveUpRange, 12.f);
    EXPECT_EQ(back.m_faceTarget, 1);
    EXPECT_EQ(back.m_outOfRangeDistance, 3.f);
    // The defaults the Part gives.
    const Bor_AIGroundAttackBehavior_Template d;
    EXPECT_EQ(d.m_giveUpRange, 10.f);
    EXPECT_EQ(d.m_outOfRangeAngle, 1.047198f);
    EXPECT_EQ(d.m_outOfRangeDistance, 2.f);
    EXPECT_EQ(Bor_AIGroundAttackBehavior_Template::MoveRange().m_maxOffset, 1000.f);
    EXPECT_EQ(Bor_AIGroundAttackBehavior_Template::MoveRange().m_speedFactor, 5.f);
    EXPECT_EQ(Bor_AIGroundAttackBehavior::BackPedalingInputId, 0x5D820560u);
    EXPECT_EQ(Bor_AIGroundAttackBehavior::MoveRangeInputId, 0x962490A7u);

    // A move-range list declaring 2^20 entries in 16 bytes fails its read.
    testsupport::Bytes cut(bytes.begin(), bytes.end());
    const size_t rangesAt = bytes.size() - 4 * 3 - 4 * 2 - 4;
    cut.resize(rangesAt);
    testsupport::putBE32(cut, 1u << 20);
    for (int i = 0; i < 4; ++i)
        testsupport::putBEF32(cut, 1.f);
    Bor_AIGroundAttackBehavior_Template huge;
    EXPECT_TRUE(testsupport::readRecord(huge, cut.data(), cut.size()).failed);
}

} // namespace
