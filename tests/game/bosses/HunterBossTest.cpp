// The hunter boss and the hunter holes on the creatures' world. The boss
// is the real mover's actor, with a phantom, its own node component whose
// links name node actors of the scene, and a travel behaviour that lasts a
// few frames; the hero (the one player) walks where each case needs it.
// Holes stand on their own actors and attack the hero when it is in reach.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PhysShapes.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/bosses/Bor_HunterBossAIComponent.h"
#include "game/bosses/Bor_HunterBossNodeComponent.h"
#include "game/bosses/Bor_HunterHoleAIComponent.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/shooter/Bor_AIHunterAttackBehavior.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/CreatureTestSupport.h"
#include "tests/gameplay/ai/AITestSupport.h"

#define ZOK_ALLOCATION_COUNTER_HOOKS_ONLY
#include "support/AllocationCounter.h"

namespace hunterbosstest {

using namespace ZOK;
typedef Bor_HunterBossAIComponent Boss;

constexpr f32 Dt = 1.f / 60.f;

// A behaviour that ends after a few frames (the travel and the crush).
class ShortBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(ShortBehavior, AIBehavior)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActivate() override { m_frames = 0; }
    void update(f32 dt) override {
        AIBehavior::update(dt);
        if (++m_frames >= 3 && m_aiComponent)
            m_aiComponent->onBehaviorFinished();
    }
    int m_frames = 0;
};
class ShortBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(ShortBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(ShortBehavior_Template, MemoryId::mId_Factory)

public:
    AIBehavior* createAIBehavior() const override { return new (MemoryId::mId_System) ShortBehavior(); }
};

Bor_AIHunterAttackBehavior_Template* quietAttack() {
    auto* t = new Bor_AIHunterAttackBehavior_Template();
    t->m_idleAction = new aitest::RecAction_Template();
    t->m_aimAction = new aitest::RecAction_Template();
    t->m_missileLimit = 0; // aims, never shoots
    return t;
}

class HunterWorld : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
        m_hero->setPos(Vec3d(0.f, 100.f, 0.f));
        // The hero takes part: the boss looks among the active players.
        if (Player* player = m_game->getPlayer(0)) {
            player->setActive(1);
            player->setCurrentActor(m_hero->getRef());
        }
        if (AIData* data = m_ai.addActor(ActorRef(m_hero), DepthRange(0.f)))
            data->m_faction = HeroFaction;
    }
    void TearDown() override {
        for (Pickable* p : m_registered)
            m_scene.unregisterPickable(p, 0);
        m_scene.flushPending(0);
        m_holes.clear();
        CreatureFixture::TearDown();
    }
    void named(Actor& a, const char* name) {
        a.setUserFriendly(String8(name));
        m_scene.registerPickable(&a);
        m_scene.flushPending(0);
        m_registered.push_back(&a);
    }
    void heroAt(Vec2d p) {
        m_hero->setPos(Vec3d(p.x, p.y, 0.f));
        m_ai.removeActor(ActorRef(m_hero), DepthRange(0.f));
        if (AIData* data = m_ai.addActor(ActorRef(m_hero), DepthRange(0.f)))
            data->m_faction = HeroFaction;
    }
    std::vector<Pickable*> m_registered;
    std::vector<std::unique_ptr<Actor>> m_holes;
};

class HunterBossTest : public HunterWorld {
protected:
    void SetUp() override {
        HunterWorld::SetUp();
        m_tpl.m_faction = CreatureFaction;
        m_tpl.m_health = 100;
        m_tpl.m_damageLevels.clear();
        m_tpl.m_damageLevels.push_back(20);
        m_tpl.m_idle = new creaturetest::IdleBehavior_Template();
        m_tpl.m_attack = quietAttack();
        m_tpl.m_hangingAttack = quietAttack();
        auto* hit = new Bor_AIReceiveHitBehavior_Template();
        hit->m_receiveHitData.push_back(creaturetest::row(new Bor_AIGround_ReceiveNormalHitAction_Template()));
        m_tpl.m_receiveHit = hit;
        m_tpl.m_death = new creaturetest::IdleBehavior_Template();
        m_tpl.m_closeRange = new creaturetest::IdleBehavior_Template();
        m_tpl.m_crush = new ShortBehavior_Template();
        m_tpl.m_travel = new ShortBehavior_Template();
        m_tpl.m_damagePerNode = 50;
        m_phantomTpl.setShape(new PhysShapeCircle(0.5f));
        m_animTpl.m_inputs.push_back(InputDesc(StringID(Boss::WindInput), InputType_F32));
        m_animTpl.m_inputs.push_back(InputDesc(StringID(Boss::HangingInput), InputType_U32));
    }
    // A node actor at that place with that slot, standing or hanging.
    Actor& node(const char* name, Vec2d at, u32 slot, i32 hanging = 0) {
        Actor* a = other(7, at);
        named(*a, name);
        auto* n = zoktest::addLoadedComponent<Bor_HunterBossNodeComponent>(*a, m_nodeTpl);
        n->getParameters().m_unsigned2 = slot;
        n->getParameters().m_signed1 = hanging;
        n->getParameters().m_signed0 = 0; // facing +x there
        n->getParameters().m_unsigned0 = 4 + slot;
        n->getParameters().m_unsigned1 = 1 + slot;
        return *a;
    }
    // The boss at that place linking to those names; loaded.
    Boss& boss(std::vector<const char*> links, Vec2d at = Vec2d(0.f, 0.5f)) {
        mover(at);
        named(*m_moverActor, "boss");
        m_moverActor->onBecomeActive();
        auto* own = zoktest::addLoadedComponent<Bor_HunterBossNodeComponent>(*m_moverActor, m_nodeTpl);
        for (const char* name : links)
            own->getChildren().push_back(ChildEntry(ObjectPath(name)));
        m_phantom = zoktest::addLoadedComponent<PhantomComponent>(*m_moverActor, m_phantomTpl);
        m_anim = zoktest::addLoadedComponent<AnimatedComponent>(*m_moverActor, m_animTpl);
        m_boss = zoktest::addLoadedComponent<Boss>(*m_moverActor, m_tpl);
        return *m_boss;
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            m_mover->Update(Dt);
            m_boss->Update(Dt);
        }
    }
    // Frames until the boss idles at a node (at most 30).
    void arrive() {
        for (int i = 0; i < 30 && m_boss->getCurrentBehavior() != m_boss->getIdle(); ++i)
            step();
        ASSERT_EQ(m_boss->getCurrentBehavior(), m_boss->getIdle());
    }
    // The hero shows itself and goes: the attack loses its target.
    void chaseAway() {
        const Vec2d p = m_moverActor->get2DPos();
        heroAt(p + Vec2d(2.5f, 0.f));
        step();
        ASSERT_EQ(m_boss->getCurrentBehavior(), m_boss->getCurrentAttack());
        heroAt(Vec2d(0.f, 100.f));
        step();
        ASSERT_EQ(m_boss->getCurrentBehavior(), m_boss->getTravel());
    }
    void punch() {
        PunchStim p;
        p.setSender(m_hero->getRef());
        p.setLevel(0);
        p.setDirection(Vec2d(1.f, 0.f));
        m_moverActor->onEvent(&p);
    }

    Bor_HunterBossAIComponent_Template m_tpl;
    Bor_HunterBossNodeComponent_Template m_nodeTpl;
    PhantomComponent_Template m_phantomTpl;
    AnimatedComponent_Template m_animTpl;
    PhantomComponent* m_phantom = nullptr;
    AnimatedComponent* m_anim = nullptr;
    Boss* m_boss = nullptr;
};

// Slots [A, empty, C]: the load ends in a travel from slot 0, so the
// first arrival is at C; then A, then C again, the empty slot skipped.
TEST_F(HunterBossTest, TheTourVisitsTheSlotsInOrderSkippingEmptyOnes) {
    Actor& a = node("node_a", Vec2d(-6.f, 0.5f), 0);
    Actor& c = node("node_c", Vec2d(6.f, 0.5f), 2);
    boss({"node_a", "node_gone", "node_c"});
    EXPECT_EQ(m_boss->getNodeSlotCount(), 20u);
    EXPECT_EQ(m_boss->getCurrentBehavior(), m_boss->getTravel());
    EXPECT_FALSE(m_boss->isRegistered()) << "away: out of the registries";
    EXPECT_TRUE(m_phantom->isDisabled()) << "away: no hits";
    const Actor* expected[] = {&c, &a, &c};
    for (const Actor* at : expected) {
        arrive();
        EXPECT_NEAR(m_moverActor->get2DPos().x, at->get2DPos().x, 1e-3f) << at->getUserFriendly().cStr();
        EXPECT_TRUE(m_boss->isRegistered());
        EXPECT_FALSE(m_phantom->isDisabled());
        chaseAway();
    }
}

// One node in slot 3: reached after the load; leaving it the search comes
// back to slot 3 and there is no node any more. One in slot 0: never
// reached. No links, or a node count of 0: no node at all.
TEST_F(HunterBossTest, ASingleNodeIsReachedOnceOrNeverAsItsSlotSays) {
    struct Row {
        const char* what;
        u32 slot;
        u32 nodeCount;
        bool reached;
    } rows[] = {
        {"slot 3", 3, 20, true},
        {"slot 0", 0, 20, false},
        {"node count 0", 0, 0, false},
    };
    for (const Row& r : rows) {
        m_tpl.m_nodeCount = r.nodeCount;
        for (Pickable* p : m_registered)
            m_scene.unregisterPickable(p, 0);
        m_scene.flushPending(0);
        m_registered.clear();
        clearAll();
        line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
        Actor& n = node("single", Vec2d(5.f, 0.5f), r.slot);
        boss({"single"});
        EXPECT_EQ(m_boss->getNodeSlotCount(), r.nodeCount) << r.what;
        arrive();
        EXPECT_EQ(m_boss->getCurrentNode(), r.reached ? i32(r.slot) : -1) << r.what;
        EXPECT_EQ(std::fabs(m_moverActor->get2DPos().x - n.get2DPos().x) < 1e-3f, r.reached) << r.what;
        if (!r.reached)
            continue;
        chaseAway();
        arrive();
        EXPECT_EQ(m_boss->getCurrentNode(), -1) << r.what << ": left";
        EXPECT_EQ(m_boss->getArrivals(), 1u) << r.what << ": later arrivals do not teleport";
    }
}

// A node whose slot is beyond the table leaves its link unused; the others
// are toured.
TEST_F(HunterBossTest, ANodeBeyondTheNodeCountIsLeftOutAndTheOthersToured) {
    m_tpl.m_nodeCount = 4;
    node("n1", Vec2d(-5.f, 0.5f), 1);
    node("n9", Vec2d(0.f, 0.5f), 9);
    node("n2", Vec2d(5.f, 0.5f), 2);
    boss({"n1", "n9", "n2"});
    for (u32 s = 0; s < 4; ++s)
        EXPECT_EQ(m_boss->getNodeSlot(s).isValid(), s == 1 || s == 2) << s;
    for (i32 expected : {1, 2, 1}) {
        arrive();
        EXPECT_EQ(m_boss->getCurrentNode(), expected);
        chaseAway();
    }
}

// Damage per node 50, punches of 20: the third punch (60) sends it away on
// the next frame; a killing punch is not counted and death follows.
TEST_F(HunterBossTest, EnoughDamageAtANodeSendsItAwayAndAKillingHitIsNotCounted) {
    node("n1", Vec2d(3.f, 0.5f), 1);
    node("n2", Vec2d(-3.f, 0.5f), 2);
    boss({"n1", "n2"});
    arrive();
    heroAt(m_moverActor->get2DPos() + Vec2d(-2.f, 0.f));
    for (u32 i = 1; i <= 3; ++i) {
        punch();
        EXPECT_EQ(m_boss->getDamageAtNode(), 20u * i);
        if (i < 3)
            step();
    }
    EXPECT_NE(m_boss->getCurrentBehavior(), m_boss->getTravel()) << "not in the frame of the punch";
    step();
    EXPECT_EQ(m_boss->getCurrentBehavior(), m_boss->getTravel());
    EXPECT_EQ(m_boss->getDamageAtNode(), 0u);
    EXPECT_EQ(m_boss->getHealth(), 40);

    m_boss->setHealth(20);
    heroAt(Vec2d(0.f, 100.f));
    arrive();
    EXPECT_EQ(m_boss->getCurrentNode(), 2);
    heroAt(m_moverActor->get2DPos() + Vec2d(-2.f, 0.f));
    punch();
    EXPECT_EQ(m_boss->getHealth(), 0);
    EXPECT_EQ(m_boss->getDamageAtNode(), 0u) << "the killing hit";
    step();
    EXPECT_EQ(m_boss->getCurrentBehavior(), m_boss->getDeath());
    EXPECT_FALSE(m_boss->isRegistered());
    punch();
    EXPECT_EQ(m_boss->getCurrentBehavior(), m_boss->getDeath()) << "a punch while dead changes nothing";
}

// At a hanging node: the ground physics off, the hanging attack with the
// node's numbers, the hanging input at 1; a player too close makes it flee.
// Back at a standing node the physics is on and the input 0.
TEST_F(HunterBossTest, AtAHangingNodeItHangsAttacksFromThereAndFleesFromAClosePlayer) {
    node("stand", Vec2d(-5.f, 0.5f), 0);
    node("hang", Vec2d(2.f, 4.f), 1, 1);
    boss({"stand", "hang"});
    arrive();
    ASSERT_EQ(m_boss->getCurrentNode(), 1);
    EXPECT_TRUE(m_boss->isHanging());
    EXPECT_TRUE(m_mover->isDisabled());
    EXPECT_EQ(m_boss->getCurrentAttack(), m_boss->getHangingAttack());
    Bor_AIHunterAttackBase* attack = m_boss->getCurrentHunterAttack();
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->getShotsPerBurst(), 5u);
    EXPECT_EQ(attack->getBurstLimit(), 2u);
    step(5);
    EXPECT_NEAR(m_moverActor->get2DPos().y, 4.f, 1e-3f) << "hanging: it does not fall";
    m_boss->updateAnimInput();
    EXPECT_EQ(m_anim->getInputs()[1].m_u32, 1u);
    EXPECT_FLOAT_EQ(m_anim->getInputs()[0].getF32(), 0.f) << "no wind";
    heroAt(m_moverActor->get2DPos() + Vec2d(2.5f, 0.f));
    step();
    EXPECT_EQ(m_boss->getCurrentBehavior(), m_boss->getHangingAttack());
    heroAt(m_moverActor->get2DPos() + Vec2d(0.5f, 0.f));
    step();
    EXPECT_EQ(m_boss->getCurrentBehavior(), m_boss->getTravel()) << "too close while hanging: it flees";
    heroAt(Vec2d(0.f, 100.f));
    arrive();
    EXPECT_EQ(m_boss->getCurrentNode(), 0);
    EXPECT_FALSE(m_boss->isHanging());
    EXPECT_FALSE(m_mover->isDisabled());
    EXPECT_EQ(m_boss->getCurrentAttack(), m_boss->getAttack());
    m_boss->updateAnimInput();
    EXPECT_EQ(m_anim->getInputs()[1].m_u32, 0u);
    heroAt(m_moverActor->get2DPos() + Vec2d(0.5f, 0.f));
    step();
    EXPECT_EQ(m_boss->getCurrentBehavior(), m_boss->getCloseRange()) << "standing: close combat";
}

// Watching a player from its node, the boss looks for the closest enemy
// every frame of its attack: once warm, a frame takes no memory.
TEST_F(HunterBossTest, AnAttackLookingForItsTargetTakesNoMemoryOnceWarm) {
    node("left", Vec2d(-5.f, 0.5f), 0);
    node("right", Vec2d(5.f, 0.5f), 1);
    boss({"left", "right"});
    arrive();
    ASSERT_NE(m_boss->getCurrentAttack(), nullptr);
    heroAt(m_moverActor->get2DPos() + Vec2d(2.5f, 0.f));
    step(3);
    ASSERT_EQ(m_boss->getCurrentBehavior(), m_boss->getCurrentAttack());
    benchsupport::installCountingHooks();
    benchsupport::s_allocations = 0;
    benchsupport::s_counting = true;
    step(30);
    benchsupport::s_counting = false;
    EXPECT_EQ(m_boss->getCurrentBehavior(), m_boss->getCurrentAttack()) << "still attacking";
    EXPECT_EQ(benchsupport::s_allocations, 0u);
}

// A crush plays the crush behaviour, whose end sends the boss away; the
// stomp query is answered while alive and not being crushed.
TEST_F(HunterBossTest, ACrushEndsInATravel) {
    node("n1", Vec2d(3.f, 0.5f), 1);
    boss({"n1"});
    arrive();
    EventInteractionQuery query;
    query.setSender(m_hero->getRef());
    m_moverActor->onEvent(&query);
    EXPECT_EQ(query.getAnswer(), 1);
    EventCrushed crushed;
    crushed.setSender(m_hero->getRef());
    m_moverActor->onEvent(&crushed);
    EXPECT_EQ(m_boss->getCurrentBehavior(), m_boss->getCrush());
    EventInteractionQuery again;
    m_moverActor->onEvent(&again);
    EXPECT_EQ(again.getAnswer(), 0) << "not while crushed";
    for (int i = 0; i < 10 && m_boss->getCurrentBehavior() == m_boss->getCrush(); ++i)
        step();
    EXPECT_EQ(m_boss->getCurrentBehavior(), m_boss->getTravel());
}

// A stomp is allowed while the scene lets enemies be crushed (on by
// default) and the boss lives; the players' own crush setting plays no part.
TEST_F(HunterBossTest, AStompIsAllowedWhileTheSceneLetsEnemiesBeCrushed) {
    const struct {
        const char* name;
        int enemiesCrushable;
        int playersCrushable;
        i32 health;
        i32 answer;
    } rows[] = {
        {"the default scene", 1, 0, 100, 1},
        {"a scene without stomps", 0, 1, 100, 0},
        {"a dead boss", 1, 1, 0, 0},
    };
    node("n1", Vec2d(3.f, 0.5f), 1);
    boss({"n1"});
    arrive();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_game->setEnemiesCrushable(r.enemiesCrushable);
        m_game->setPlayersCrushable(r.playersCrushable);
        m_boss->setHealth(r.health);
        EventInteractionQuery query;
        query.setSender(m_hero->getRef());
        m_moverActor->onEvent(&query);
        EXPECT_EQ(query.getAnswer(), r.answer);
    }
    m_game->setEnemiesCrushable(1);
    m_game->setPlayersCrushable(0);
}

class HunterHoleTest : public HunterWorld {
protected:
    void SetUp() override {
        HunterWorld::SetUp();
        m_tpl.m_faction = CreatureFaction;
        m_tpl.m_idle = new creaturetest::IdleBehavior_Template();
        m_tpl.m_attack = quietAttack();
        m_tpl.m_detectionRadius = 3.f;
    }
    Bor_HunterHoleAIComponent& hole(int flipped = 0) {
        m_holes.emplace_back(new Actor());
        Actor& a = *m_holes.back();
        a.setPos(Vec3d(0.f, 0.f, 0.f));
        a.setFlipped(flipped);
        a.onBecomeActive();
        m_hole = zoktest::addLoadedComponent<Bor_HunterHoleAIComponent>(a, m_tpl);
        return *m_hole;
    }
    Bor_HunterHoleAIComponent_Template m_tpl;
    Bor_HunterHoleAIComponent* m_hole = nullptr;
};

TEST_F(HunterHoleTest, AHoleAttacksAPlayerInReachAtOnceAndIdlesTheMomentItLeaves) {
    hole();
    EXPECT_EQ(m_hole->getCurrentBehavior(), m_hole->getIdle());
    m_hole->Update(Dt);
    EXPECT_EQ(m_hole->getCurrentBehavior(), m_hole->getIdle());
    heroAt(Vec2d(2.f, 0.f));
    m_hole->Update(Dt);
    EXPECT_TRUE(m_hole->isAttacking()) << "the frame it enters";
    auto* attack = DynamicCast<Bor_AIHunterAttackBehavior>(m_hole->getAttack());
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->getVictim(), m_hero->getRef());
    m_hole->Update(Dt);
    EXPECT_EQ(attack->getCurrentAction(), attack->getAimAction());
    heroAt(Vec2d(6.f, 0.f));
    m_hole->Update(Dt);
    EXPECT_EQ(m_hole->getCurrentBehavior(), m_hole->getIdle()) << "mid-attack, at once";
    EXPECT_EQ(m_hole->getAttacksStarted(), 1u);
}

// The box is mirrored with the hole's flip.
TEST_F(HunterHoleTest, InBoxModeTheBoxFollowsTheFlip) {
    m_tpl.m_useRadius = 0;
    m_tpl.m_detectionBox = AABB(Vec2d(0.f, -1.f), Vec2d(4.f, 1.f));
    for (int flipped : {0, 1}) {
        hole(flipped);
        heroAt(Vec2d(flipped ? -3.f : 3.f, 0.f));
        m_hole->Update(Dt);
        EXPECT_TRUE(m_hole->isAttacking()) << "in front, flipped " << flipped;
        heroAt(Vec2d(flipped ? 3.f : -3.f, 0.f));
        m_hole->Update(Dt);
        EXPECT_FALSE(m_hole->isAttacking()) << "behind, flipped " << flipped;
    }
}

// An attack that ends with the player still in reach: idle for that
// moment, attacking again on the next frame.
TEST_F(HunterHoleTest, AnAttackEndingWithThePlayerInReachIdlesOneFrame) {
    hole();
    heroAt(Vec2d(2.f, 0.f));
    m_hole->Update(Dt);
    ASSERT_TRUE(m_hole->isAttacking());
    m_hole->onBehaviorFinished();
    EXPECT_EQ(m_hole->getCurrentBehavior(), m_hole->getIdle());
    m_hole->Update(Dt);
    EXPECT_TRUE(m_hole->isAttacking());
    EXPECT_EQ(m_hole->getAttacksStarted(), 2u);
}

} // namespace hunterbosstest
