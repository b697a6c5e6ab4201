// The Murkel in its hole: the trap behaviour's watch over the players (near,
// in range, dead or on another layer), its strike and cool-down, the hole
// opened, the root motion from the placed position, and the component's
// answer to hits: sent back while a hit window is open, a kill otherwise.
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/AnimMarkerEvent.h"
#include "engine/physics/PhysShapes.h"
#include "game/ai/Bor_AIPerformHitPolylinePunchAction.h"
#include "game/enemies/Bor_AIMurkelTrapBehavior.h"
#include "game/enemies/Bor_MurkelTrapAIComponent.h"
#include "game/events/Bor_MurkelTrapHoleAccess.h"
#include "game/hazards/Bor_MurkelTrapHoleComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace {

using namespace ZOK;
using namespace creaturetest;

// A player as the trap sees it: its collision answer (the shape's box at
// the asked place holds the player's position), its death, and the punches
// it receives.
class TrapPlayerAnswers final : public IEventListener {
public:
    void listen(Actor* a) {
        m_actor = a;
        for (u32 crc :
             {EventCollide::GetClassCRCStatic(), EventQueryIsDead::GetClassCRCStatic(), PunchStim::GetClassCRCStatic()})
            a->registerEvent(crc, this);
    }
    void onEvent(Event* e) override {
        if (EventCollide* c = DynamicCast<EventCollide>(e)) {
            AABB box;
            c->getShape()->calculateAABB(c->getPosition(), c->getPosition(), c->getAngle(), box);
            const Vec2d p = m_actor->get2DPos();
            if (p.x >= box.getMin().x && p.x <= box.getMax().x && p.y >= box.getMin().y && p.y <= box.getMax().y)
                c->setCollided(1);
        } else if (EventQueryIsDead* d = DynamicCast<EventQueryIsDead>(e)) {
            d->setIsDead(dead);
        } else if (PunchStim* p = DynamicCast<PunchStim>(e)) {
            punches.push_back(*p);
        }
    }
    Actor* m_actor = nullptr;
    i32 dead = 0;
    std::vector<PunchStim> punches;
};

// The component with a hole the test hands it.
class PeekTrap : public Bor_MurkelTrapAIComponent {
public:
    void setHole(const ObjectRef& hole) { m_hole = hole; }
};

class MurkelTrapTest : public CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        m_behavior = new Bor_AIMurkelTrapBehavior_Template();
        m_behavior->m_detectShape = new PhysShapeBox(Vec2d(4.f, 2.f));
        m_behavior->m_attackShape = new PhysShapeBox(Vec2d(1.f, 1.f));
        m_behavior->m_trapIdle = new Bor_AIPerformHitPolylinePunchAction_Template();
        m_behavior->m_trapAttack = new Bor_AIPerformHitPolylinePunchAction_Template();
        m_behavior->m_returnHitMaxLevel = 1;
        m_trapTpl.m_faction = CreatureFaction;
        m_trapTpl.m_health = 60;
        m_trapTpl.m_trapBehavior = m_behavior;
        auto* reaction = new Bor_AIReceiveHitBehavior_Template();
        reaction->m_receiveHitData.push_back(row(new Bor_AIGround_ReceiveNormalHitAction_Template()));
        m_trapTpl.m_receiveHitBehavior = reaction;
        m_trapTpl.m_afterHitBehavior = new IdleBehavior_Template();
        // The players' answers are gameplay events.
        m_actors.getEventsFactory().RegisterObject<EventCollide>();
        m_actors.getEventsFactory().RegisterObject<EventQueryIsDead>();
        m_player.listen(m_hero);
        m_game->getPlayer(0)->setActive(1);
        m_game->getPlayer(0)->setCurrentActor(m_hero->getRef());
        m_hero->setPos(Vec3d(-6.f, 0.5f, 0.f));
    }
    void TearDown() override {
        delete m_holeActor;
        m_holeActor = nullptr;
        CreatureFixture::TearDown();
    }

    PeekTrap* trap() {
        line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
        mover(Vec2d(0.f, 0.5f));
        m_moverActor->setWorldInitialPos(Vec3d(0.f, 0.5f, 0.f));
        m_moverActor->onBecomeActive();
        m_trap = new PeekTrap();
        m_trap->setTemplate(&m_trapTpl);
        m_moverActor->addComponent(m_trap);
        m_trap->onActorLoaded(Pickable::HotReloadType(0));
        return m_trap;
    }
    Bor_AIMurkelTrapBehavior* behavior() const { return m_trap ? m_trap->getTrapBehavior() : nullptr; }
    void step(f32 dt = 1.f / 60.f) { m_trap->Update(dt); }
    void heroAt(f32 x, f32 y = 0.5f) { m_hero->setPos(Vec3d(x, y, m_hero->getDepth())); }
    // The hit window of the current strike.
    void window(const char* marker) {
        AnimPolylineEvent e;
        e.m_name = StringID(marker);
        m_moverActor->onEvent(&e);
    }

    Bor_AIMurkelTrapBehavior_Template* m_behavior = nullptr; // the component template's
    Bor_MurkelTrapAIComponent_Template m_trapTpl;
    PeekTrap* m_trap = nullptr;
    TrapPlayerAnswers m_player;
    Actor* m_holeActor = nullptr;
};

TEST_F(MurkelTrapTest, LoadingMakesTheTrapCurrentWithItsPhysicsOffAndNoHoleWhenNotHidden) {
    trap();
    ASSERT_NE(behavior(), nullptr);
    EXPECT_EQ(m_trap->getCurrentBehavior(), behavior());
    EXPECT_TRUE(m_mover->isDisabled());
    EXPECT_EQ(behavior()->getState(), Bor_AIMurkelTrapBehavior::State_Idle);
    EXPECT_EQ(behavior()->getCurrentAction(), behavior()->getIdleAction());
    // The first strike needs no wait.
    EXPECT_EQ(behavior()->getCooldown(), 0.f);
    EXPECT_FALSE(m_trap->getHole().isValid());
}

TEST_F(MurkelTrapTest, ActionSlotsOfAnotherClassLeaveTheirStateWithoutAnAction) {
    delete m_behavior->m_trapAttack;
    m_behavior->m_trapAttack = new Bor_AIPerformHitAction_Template();
    trap();
    EXPECT_NE(behavior()->getIdleAction(), nullptr);
    EXPECT_EQ(behavior()->getAttackAction(), nullptr);
    // In range, the state turns to attack and the idle strike goes on.
    heroAt(0.5f);
    step();
    EXPECT_EQ(behavior()->getState(), Bor_AIMurkelTrapBehavior::State_Attack);
    EXPECT_EQ(behavior()->getCurrentAction(), behavior()->getIdleAction());
}

// Who is near and who is in range, as rows: the attack test is made only
// for players found near; dead players and other layers count for nothing.
TEST_F(MurkelTrapTest, ThePlayersNearAndInRange) {
    struct Row {
        const char* what;
        f32 x, y, z;
        i32 dead;
        bool detectShape;
        bool near, attacks;
    } rows[] = {
        {"far away", -6.f, 0.5f, 0.f, 0, true, false, false},
        {"near, out of range", -3.f, 0.5f, 0.f, 0, true, true, false},
        {"in range", 0.5f, 0.5f, 0.f, 0, true, true, true},
        {"in range but dead", 0.5f, 0.5f, 0.f, 1, true, false, false},
        {"in range on another layer", 0.5f, 0.5f, 2.f, 0, true, false, false},
        {"in the attack shape, no detect shape", 0.5f, 0.5f, 0.f, 0, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        if (!r.detectShape) {
            delete m_behavior->m_detectShape;
            m_behavior->m_detectShape = nullptr;
        }
        trap();
        m_player.dead = r.dead;
        heroAt(r.x, r.y);
        // The hero has no template, which the actor's depth setter needs.
        m_hero->Pickable::setDepth(r.z);
        step();
        // The frame that starts a strike still reports the player near.
        EXPECT_EQ(behavior()->isPlayerNear(), r.near);
        EXPECT_EQ(behavior()->getState() == Bor_AIMurkelTrapBehavior::State_Attack, r.attacks);
        clearAll();
        m_trap = nullptr;
        m_hero->Pickable::setDepth(0.f);
    }
}

TEST_F(MurkelTrapTest, TheHoleOpensWhileAPlayerIsNearOnlyWhenItStartsHidden) {
    for (i32 hidden : {0, 1}) {
        SCOPED_TRACE(hidden);
        m_behavior->m_startsHidden = hidden;
        trap();
        heroAt(-3.f);
        step();
        EXPECT_TRUE(behavior()->isPlayerNear());
        EXPECT_EQ(behavior()->getOpenHole(), hidden == 1);
        heroAt(-6.f);
        step();
        EXPECT_FALSE(behavior()->getOpenHole());
        // A strike opens it either way.
        heroAt(0.5f);
        step();
        step();
        EXPECT_EQ(behavior()->getState(), Bor_AIMurkelTrapBehavior::State_Attack);
        EXPECT_TRUE(behavior()->getOpenHole());
        EXPECT_FALSE(behavior()->isPlayerNear());
        clearAll();
        m_trap = nullptr;
    }
}

TEST_F(MurkelTrapTest, AfterAStrikeItGoesBackToItsPlaceAndWaitsTheCooldown) {
    trap();
    heroAt(0.5f);
    step();
    ASSERT_EQ(behavior()->getState(), Bor_AIMurkelTrapBehavior::State_Attack);
    EXPECT_EQ(behavior()->getCurrentAction(), behavior()->getAttackAction());
    // The strike moved it; its end puts it back with the cool-down reloaded.
    m_moverActor->set2DPos(Vec2d(0.f, 2.f));
    behavior()->onActionFinished();
    EXPECT_EQ(behavior()->getState(), Bor_AIMurkelTrapBehavior::State_Idle);
    EXPECT_EQ(m_moverActor->get2DPos(), Vec2d(0.f, 0.5f));
    EXPECT_FLOAT_EQ(behavior()->getCooldown(), 0.5f);
    // Still in range: no strike until the 0.5 s have gone.
    for (int i = 0; i < 29; ++i)
        step();
    EXPECT_EQ(behavior()->getState(), Bor_AIMurkelTrapBehavior::State_Idle);
    step(0.1f);
    EXPECT_EQ(behavior()->getCooldown(), 0.f);
    EXPECT_EQ(behavior()->getState(), Bor_AIMurkelTrapBehavior::State_Attack);
    // The end of an idle action changes nothing.
    behavior()->onActionFinished();
    behavior()->setState(Bor_AIMurkelTrapBehavior::State_Idle);
    behavior()->onActionFinished();
    EXPECT_EQ(behavior()->getState(), Bor_AIMurkelTrapBehavior::State_Idle);
}

// Hits below the return level come back only while a hit window is open.
TEST_F(MurkelTrapTest, WhichHitsAreSentBack) {
    trap();
    EXPECT_FALSE(behavior()->returnsHits(0)); // the idle strike's window is shut
    window("MRK_Perform_Hit_Start");
    EXPECT_TRUE(behavior()->returnsHits(0));
    EXPECT_FALSE(behavior()->returnsHits(1));
    window("MRK_Perform_Hit_Stop");
    EXPECT_FALSE(behavior()->returnsHits(0));
    // A return level of 0 sends nothing back.
    m_behavior->m_returnHitMaxLevel = 0;
    window("MRK_Perform_Hit_Start");
    EXPECT_FALSE(behavior()->returnsHits(0));
}

TEST_F(MurkelTrapTest, ALowHitInAnOpenWindowIsPunchedBackTowardTheAttacker) {
    struct Row {
        f32 attackerX;
        f32 dirX;
    } rows[] = {{-3.f, -1.f}, {3.f, 1.f}, {0.f, -1.f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.attackerX);
        trap();
        window("MRK_Perform_Hit_Start");
        heroAt(r.attackerX);
        m_player.punches.clear();
        PunchStim p = punch(m_hero, 0);
        hit(p);
        ASSERT_EQ(m_player.punches.size(), 1u);
        const PunchStim& back = m_player.punches[0];
        EXPECT_EQ(back.getSender(), m_moverActor->getRef());
        EXPECT_EQ(back.getDirection(), Vec2d(r.dirX, 0.f));
        EXPECT_EQ(back.getLevel(), 0u);
        EXPECT_EQ(back.m_receiveHitType, 4);
        EXPECT_EQ(back.getFactionField(), CreatureFaction);
        EXPECT_EQ(back.getPos(), m_moverActor->get2DPos());
        // The Murkel takes nothing.
        EXPECT_EQ(m_trap->getHealth(), 60);
        EXPECT_EQ(m_trap->getCurrentBehavior(), behavior());
        clearAll();
        m_trap = nullptr;
    }
}

TEST_F(MurkelTrapTest, AHitAtTheReturnLevelKillsItEvenInAnOpenWindow) {
    trap();
    heroAt(0.5f);
    step();
    ASSERT_EQ(behavior()->getState(), Bor_AIMurkelTrapBehavior::State_Attack);
    window("MRK_Perform_Hit_Start");
    PunchStim p = punch(m_hero, 1);
    hit(p);
    EXPECT_TRUE(m_player.punches.empty());
    EXPECT_EQ(m_trap->getHealth(), 0);
    EXPECT_FALSE(m_mover->isDisabled());
    EXPECT_EQ(m_trap->getCurrentBehavior(), m_trap->getReceiveHitBehavior());
    // When the reaction ends the after-hit behaviour follows.
    m_trap->onBehaviorFinished();
    EXPECT_EQ(m_trap->getCurrentBehavior(), m_trap->getAfterHitBehavior());
}

TEST_F(MurkelTrapTest, HitsTheReactionRefusesAndHitsWithoutAReactionDoNothing) {
    // Its own faction's punch is no enemy hit.
    trap();
    PunchStim own = punch(m_hero, 3);
    own.setFaction(CreatureFaction);
    hit(own);
    EXPECT_EQ(m_trap->getHealth(), 60);
    clearAll();
    m_trap = nullptr;
    delete m_trapTpl.m_receiveHitBehavior;
    m_trapTpl.m_receiveHitBehavior = nullptr;
    trap();
    PunchStim p = punch(m_hero, 3);
    hit(p);
    EXPECT_EQ(m_trap->getHealth(), 60);
    EXPECT_EQ(m_trap->getCurrentBehavior(), behavior());
}

TEST_F(MurkelTrapTest, WithoutATrapBehaviourNothingIsCurrent) {
    delete m_trapTpl.m_trapBehavior;
    m_trapTpl.m_trapBehavior = new IdleBehavior_Template();
    trap();
    EXPECT_EQ(m_trap->getTrapBehavior(), nullptr);
    EXPECT_EQ(m_trap->getCurrentBehavior(), nullptr);
    step();
    m_behavior = nullptr;
}

// The registration tables install how the trap reaches its hole; the hole
// follows the trap's open state at every update.
TEST_F(MurkelTrapTest, TheHoleFollowsTheTrapsOpenState) {
    ObjectFactory components;
    registerActorComponentsFactory_Misc(components);
    ASSERT_NE(Bor_MurkelTrapHoleAccess::get(), nullptr);
    Bor_MurkelTrapHoleComponent_Template holeTpl;
    m_holeActor = new Actor();
    Bor_MurkelTrapHoleComponent* hole = zoktest::addLoadedComponent<Bor_MurkelTrapHoleComponent>(*m_holeActor, holeTpl);
    m_behavior->m_startsHidden = 1;
    trap();
    m_trap->setHole(m_holeActor->getRef());
    std::vector<int> seen;
    for (f32 x : {-6.f, -3.f, -6.f, 0.5f}) {
        heroAt(x);
        step();
        seen.push_back(hole->getHoleOpen());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(MurkelTrapTest, TheTemplatesRecordByHandAndReadBack) {
    Bor_AIMurkelTrapBehavior_Template defaults;
    EXPECT_EQ(Bor_AIMurkelTrapBehavior::PlayerNearInput, 0xFAF16495u);
    EXPECT_EQ(Bor_AIMurkelTrapBehavior::AnimParamInput, 0xFB27AB32u);
    EXPECT_EQ(Bor_MurkelTrapAIComponent::HitInput, 0xB1EEC949u);
    defaults.setName(StringID(0x0A0B0C0Du));
    testsupport::Bytes expected;
    testsupport::putBE32(expected, 0x0A0B0C0Du);
    testsupport::putBE32(expected, 0u); // starts hidden
    for (f32 v : {1.f, 1.f, 0.5f})
        testsupport::putBEF32(expected, v);
    testsupport::putBE32(expected, 0u); // return-hit max level
    const testsupport::Bytes written = testsupport::writeRecord(defaults);
    ASSERT_GE(written.size(), expected.size());
    EXPECT_EQ(testsupport::Bytes(written.begin(), written.begin() + long(expected.size())), expected);

    m_behavior->m_startsHidden = 1;
    m_behavior->m_rootMotionScaleY = 0.5f;
    m_behavior->m_animParam = 2.f;
    m_behavior->m_attackCooldown = 1.5f;
    m_behavior->m_returnHitMaxLevel = 2;
    const testsupport::Bytes bytes = testsupport::writeRecord(*m_behavior);
    Bor_AIMurkelTrapBehavior_Template back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.m_startsHidden, 1);
    EXPECT_EQ(back.m_rootMotionScaleY, 0.5f);
    EXPECT_EQ(back.m_animParam, 2.f);
    EXPECT_EQ(back.m_attackCooldown, 1.5f);
    EXPECT_EQ(back.m_returnHitMaxLevel, 2u);
    ASSERT_NE(back.m_detectShape, nullptr);
    ASSERT_NE(back.m_attackShape, nullptr);
    EXPECT_NE(DynamicCast<Bor_AIPerformHitPolylinePunchAction_Template>(back.m_trapIdle), nullptr);
    EXPECT_NE(DynamicCast<Bor_AIPerformHitPolylinePunchAction_Template>(back.m_trapAttack), nullptr);
    for (size_t cut = 0; cut < bytes.size(); cut += 4) {
        Bor_AIMurkelTrapBehavior_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, bytes.data(), cut).failed) << cut;
    }

    // The component's record, with its three behaviours.
    m_trapTpl.m_holePath = Path("world/murkel_hole.act");
    m_trapTpl.m_holeOffset = Vec3d(0.f, -0.5f, 0.f);
    const testsupport::Bytes component = testsupport::writeRecord(m_trapTpl);
    Bor_MurkelTrapAIComponent_Template readBack;
    const testsupport::ReadResult rc = testsupport::readRecord(readBack, component);
    ASSERT_FALSE(rc.failed);
    EXPECT_EQ(rc.left, 0u);
    EXPECT_EQ(readBack.m_holePath, m_trapTpl.m_holePath);
    EXPECT_EQ(readBack.m_holeOffset, Vec3d(0.f, -0.5f, 0.f));
    EXPECT_NE(DynamicCast<Bor_AIMurkelTrapBehavior_Template>(readBack.m_trapBehavior), nullptr);
    EXPECT_NE(DynamicCast<Bor_AIReceiveHitBehavior_Template>(readBack.m_receiveHitBehavior), nullptr);
    EXPECT_NE(readBack.m_afterHitBehavior, nullptr);
}

} // namespace
