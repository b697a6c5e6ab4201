// The plain ground enemy on the creature fixture's real mover, physics
// world, AI registry and players: touches punched back, punches taken and
// refused, bounce-to-layer requests, water regions, the ground snap and the
// binds of the actors bound to it; and the game's ground controller class.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/actors/ActorBind.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/physics/PhysShapes.h"
#include "game/ai/Bor_AISleepBehavior.h"
#include "game/ai/Bor_GroundAIControllerComponent.h"
#include "game/ai/Bor_GroundEnemyAIComponent.h"
#include "game/enemies/Bor_AIGroundAttackBehavior.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/ai/AIIdleAction.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/events/PolylineEvents.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace groundenemytest {

using namespace ZOK;

// Does nothing by itself. It only carries a name, so current() can tell by a cast which of the
// enemy's template slots is running.
class NamedBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(NamedBehavior, AIBehavior)

public:
    explicit NamedBehavior(std::string n) : name(std::move(n)) {}
    // Instances come from the template's createAIBehavior, so this hook has nothing to make.
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActivate() override {}
    std::string name;
};
class NamedBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(NamedBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(NamedBehavior_Template, MemoryId::mId_Factory)

public:
    NamedBehavior_Template() = default;
    explicit NamedBehavior_Template(std::string n) : name(std::move(n)) {}
    // Each call makes a new behavior with its own copy of the name, so several enemies built from
    // one template do not share behavior objects.
    AIBehavior* createAIBehavior() const override { return new (MemoryId::mId_System) NamedBehavior(name); }
    std::string name;
};

// A player that answers the touch test and keeps the punches it gets.
class TouchedPlayer final : public IEventListener {
public:
    // A class that onEvent handles must also be registered here, otherwise the actor has no reason
    // to pass it on to this listener.
    void listen(Actor* a) {
        a->registerEvent(EventCollide::GetClassCRCStatic(), this);
        a->registerEvent(PunchStim::GetClassCRCStatic(), this);
    }
    void onEvent(Event* e) override {
        if (EventCollide* c = DynamicCast<EventCollide>(e)) {
            // When the player is not touching, the event is left as it came, so the asker reads
            // its own default answer as "no contact".
            if (touching)
                c->setCollided(1);
        } else if (PunchStim* p = DynamicCast<PunchStim>(e)) {
            // Punches are counted, but direction and level are overwritten, so a test sees the
            // values of the latest punch only.
            ++punches;
            lastDir = p->getDirection();
            lastLevel = p->getLevel();
        }
    }
    int touching = 1;
    int punches = 0;
    Vec2d lastDir;
    u32 lastLevel = 0;
};

class GroundEnemyTest : public creaturetest::CreatureFixture {
protected:
    // The base set-up runs first because the lines after it already use its actor manager and its
    // hero.
    void SetUp() override {
        CreatureFixture::SetUp();
        m_actors.getAIBehaviorsFactory().RegisterObject<NamedBehavior_Template>();
        m_actors.getEventsFactory().RegisterObject<EventCollide>();
        // The default ground runs from x = -30 to 30 and the enemy stands near 0. At -60 the hero
        // is far outside both, so the only touches come from players a test adds.
        m_hero->setPos(Vec3d(-60.f, 0.5f, 0.f));
        m_tpl.reset(new Bor_GroundEnemyAIComponent_Template());
        m_tpl->m_faction = CreatureFaction;
        // Health is 60 and each damage level is worth 20, so two hits at level 0 would still leave
        // 20. Where a test expects 0 health after two punches, the damage alone does not explain
        // it.
        m_tpl->m_health = 60;
        m_tpl->m_damageLevels.clear();
        m_tpl->m_damageLevels.push_back(20);
        m_tpl->m_damageLevels.push_back(20);
        m_tpl->m_damageLevels.push_back(20);
        // The four slots get four different names, and the tests compare these strings with what
        // current() returns.
        m_tpl->m_roamBehavior = new NamedBehavior_Template("roam");
        m_tpl->m_deathBehavior = new NamedBehavior_Template("death");
        m_tpl->m_crushBehavior = new NamedBehavior_Template("crush");
        m_tpl->m_closeRangeAttackBehavior = new NamedBehavior_Template("closerange");
        Bor_AIReceiveHitBehavior_Template* hit = new Bor_AIReceiveHitBehavior_Template();
        hit->m_receiveHitData.push_back(creaturetest::row(new Bor_AIGround_ReceiveNormalHitAction_Template()));
        // One hit fills the reaction. A further hit that arrives while it runs is refused, which
        // the test of the refused second punch depends on.
        hit->m_maxHitCount = 1;
        m_tpl->m_receiveHitBehavior = hit;
        // With a radius of 1 around an enemy at x = 0, a player at x = 1.2 whose box is 1 wide
        // begins at 0.7 and so overlaps the shape.
        m_tpl->m_hitShape = new PhysShapeCircle(1.f);
    }
    // The enemy is a component of the mover's actor, so this pointer is only dropped here, not
    // deleted. The regions manager goes last, so whatever the base fixture tears down can still
    // reach it.
    void TearDown() override {
        m_enemy = nullptr;
        CreatureFixture::TearDown();
        m_regions.reset();
    }
    // Lays a default ground only if the test has made no line yet, then builds the mover,
    // activates its actor and loads the enemy onto it. Pass settle = false to leave the enemy in
    // the air, as the snap tests do.
    Bor_GroundEnemyAIComponent* enemy(Vec2d at = Vec2d(0.f, 1.f), bool settle = true) {
        if (m_lines.empty())
            line({Vec2d(-30.f, 0.f), Vec2d(30.f, 0.f)});
        mover(at);
        m_moverActor->onBecomeActive();
        m_enemy = zoktest::addLoadedComponent<Bor_GroundEnemyAIComponent>(*m_moverActor, *m_tpl);
        // Only the mover is updated, for at most three frames and until it sticks. The enemy's own
        // Update has not run yet, so what it does in its first update is still ahead when the test
        // starts.
        if (settle)
            for (int i = 0; i < 3 && !m_mover->isStuck(); ++i)
                m_mover->Update(1.f / 60.f);
        return m_enemy;
    }
    // The mover goes first, so the enemy decides on the position and contacts of this same frame.
    void step(f32 dt = 1.f / 60.f) {
        m_mover->Update(dt);
        m_enemy->Update(dt);
    }
    std::string current() const {
        AIBehavior* b = m_enemy->getCurrentBehavior();
        if (!b)
            return "none";
        // The cast finds the test's own behaviors. The hit reaction is the game's class and has no
        // name, so it is recognised by comparing pointers instead.
        if (NamedBehavior* n = DynamicCast<NamedBehavior>(b))
            return n->name;
        if (b == m_enemy->getReceiveHitBehavior())
            return "receivehit";
        return "other";
    }
    // A live player whose box covers that place.
    Actor* player(Vec2d at) {
        Actor* p = other(HeroFaction, at);
        // The box is one unit wide and high, centred on the place: for (1.2, 1) it covers x from
        // 0.7 to 1.7 and y from 0.5 to 1.5.
        p->setAABB(AABB(Vec2d(at.x - 0.5f, at.y - 0.5f), Vec2d(at.x + 0.5f, at.y + 0.5f)));
        m_game->addPlayerActor(p->getRef());
        // A living player in play.
        Player* slot = m_game->getPlayer(++m_playerSlots);
        slot->setCurrentActor(p->getRef());
        slot->setActive(1);
        static_cast<Bor_Player*>(slot)->m_hitPoints = 3;
        return p;
    }

    std::unique_ptr<Bor_GroundEnemyAIComponent_Template> m_tpl;
    std::unique_ptr<RegionsManager> m_regions;
    Bor_GroundEnemyAIComponent* m_enemy = nullptr;
    // It is raised before use, so the first call of player() takes slot 1. Tests that loop over
    // cases do not set it back, so each new player gets a slot of its own.
    u32 m_playerSlots = 0; // the hero's is 0
};

// Calls updateBehaviors directly instead of step(), so one call is exactly one check and the mover
// neither moves the enemy nor uses up the force in between.
TEST_F(GroundEnemyTest, ATouchIsRememberedOncePunchedAtTheNextCheckAndForgottenWhenItEnds) {
    enemy();
    ASSERT_EQ(current(), "roam");
    Actor* p = player(Vec2d(1.2f, 1.f));
    TouchedPlayer touch;
    touch.listen(p);
    // Settling on the ground may leave forces behind. Clearing them means the -600 read below
    // comes from the punch alone.
    m_mover->resetForces();
    m_enemy->updateBehaviors(1.f / 60.f);
    EXPECT_EQ(touch.punches, 0) << "the first check only remembers";
    EXPECT_EQ(m_enemy->getTouchingPlayerCount(), 1u);
    EXPECT_EQ(current(), "roam");
    m_enemy->updateBehaviors(1.f / 60.f);
    EXPECT_EQ(touch.punches, 1);
    EXPECT_EQ(touch.lastLevel, 1u);
    EXPECT_NEAR(touch.lastDir.x, 1.f, 1e-5f);
    // The player stands on the +x side, so the punch goes toward +x and the enemy itself is pushed
    // toward -x.
    EXPECT_NEAR(m_mover->getForce().x, -600.f, 1e-3f) << "pushed away";
    EXPECT_EQ(current(), "closerange");
    EXPECT_EQ(m_enemy->isEnemyInFront(), 1);
    // The reaction's end forgets the touches and roams: starting over.
    m_enemy->onBehaviorFinished();
    EXPECT_EQ(current(), "roam");
    EXPECT_EQ(m_enemy->getTouchingPlayerCount(), 0u);
    // The player still touches, but the list was just emptied, so this check counts as a first
    // one: it remembers and does not punch.
    m_enemy->updateBehaviors(1.f / 60.f);
    EXPECT_EQ(touch.punches, 1);
    // Letting go forgets the player.
    touch.touching = 0;
    m_enemy->updateBehaviors(1.f / 60.f);
    EXPECT_EQ(m_enemy->getTouchingPlayerCount(), 0u);
    touch.touching = 1;
    m_enemy->updateBehaviors(1.f / 60.f);
    EXPECT_EQ(touch.punches, 1) << "remembered again, not punched";
}

// The mirror of the test above, with the player at -1.2 instead of 1.2. The first check remembers,
// the second punches, and the attacker is then recorded as not in front.
TEST_F(GroundEnemyTest, APlayerBehindIsPunchedFromBehind) {
    enemy();
    Actor* p = player(Vec2d(-1.2f, 1.f));
    TouchedPlayer touch;
    touch.listen(p);
    m_enemy->updateBehaviors(1.f / 60.f);
    m_enemy->updateBehaviors(1.f / 60.f);
    EXPECT_EQ(touch.punches, 1);
    EXPECT_EQ(m_enemy->isEnemyInFront(), 0);
}

// The first punch uses up the single hit the reaction accepts, so both later hits are refused.
// What differs is the kind of stimulus: a refused rehit changes nothing, a refused punch leads to
// death.
TEST_F(GroundEnemyTest, ARefusedSecondPunchKillsWhileARefusedRehitIsIgnored) {
    enemy();
    Actor* hero = player(Vec2d(-5.f, 1.f));
    PunchStim first = punch(hero, 0);
    m_moverActor->onEvent(&first);
    ASSERT_EQ(current(), "receivehit");
    EXPECT_EQ(m_enemy->getLastAttacker(), hero->getRef());
    EXPECT_EQ(m_enemy->getStance(), 1);
    RehitStim rehit;
    // The three hits come from three different actors, at x = -5, -6 and -7, so a refusal cannot
    // be blamed on a repeated sender.
    rehit.setSender(other(HeroFaction, Vec2d(-6.f, 1.f))->getRef());
    m_moverActor->onEvent(&rehit);
    EXPECT_EQ(current(), "receivehit");
    PunchStim second = punch(other(HeroFaction, Vec2d(-7.f, 1.f)), 0);
    m_moverActor->onEvent(&second);
    EXPECT_EQ(current(), "death");
    // Two hits of 20 would leave 20 of the 60 health, so the 0 shows that the refusal itself
    // kills.
    EXPECT_EQ(m_enemy->getHealth(), 0);
}

TEST_F(GroundEnemyTest, ABounceToLayerBecomesAPunchOnlyWithALayer) {
    struct Case {
        u32 layer;
        const char* after;
    } cases[] = {{0, "roam"}, {2, "receivehit"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        // Each case needs a fresh enemy in its roam behavior, otherwise the reaction of one case
        // would carry over into the next.
        clearAll();
        enemy();
        Actor* bouncer = other(3, Vec2d(0.f, -2.f));
        Bor_EventBounceToLayer bounce;
        bounce.setSender(bouncer->getRef());
        bounce.m_layer = c.layer;
        m_moverActor->onEvent(&bounce);
        EXPECT_EQ(current(), c.after);
    }
}

// The same scene runs twice and only m_dieInSwimRegion differs, so the template flag alone decides
// between death and carrying on roaming.
TEST_F(GroundEnemyTest, SwimRegionsKillUnlessTheTemplateSaysOtherwise) {
    for (int die : {1, 0}) {
        SCOPED_TRACE(die);
        clearAll();
        m_regions.reset(new RegionsManager());
        m_tpl->m_dieInSwimRegion = die;
        enemy();
        // The box spans x from -3 to 3 and y from -2 to 4, so it encloses the enemy near (0, 1).
        // It is laid after enemy(), because enemy() makes the ground only while there are no
        // lines.
        PolyLine* water = line({Vec2d(-3.f, -2.f), Vec2d(3.f, -2.f), Vec2d(3.f, 4.f), Vec2d(-3.f, 4.f)}, true);
        m_regions->addRegion(water->getRef(), StringID("Swim"), DepthRange(0.f));
        // The region is noticed during an update, so one frame has to pass before the behavior is
        // looked at.
        step();
        EXPECT_EQ(current(), die ? "death" : "roam");
    }
}

// The enemy starts 3 above the ground and may snap over 5, so the ground is within reach.
TEST_F(GroundEnemyTest, ItSnapsOntoTheGroundOncePerActivation) {
    m_tpl->m_groundSnapDistance = 5.f;
    enemy(Vec2d(0.f, 3.f), false);
    EXPECT_FALSE(m_mover->isStuck());
    step();
    EXPECT_EQ(m_enemy->isGroundSnapDone(), 1);
    EXPECT_TRUE(m_mover->isStuck()) << "stuck on the ground below";
    // Falling from 3 to below 2 within a sixtieth of a second would take a speed of over 60, so
    // this drop shows the snap and not gravity.
    EXPECT_LT(m_moverActor->get2DPos().y, 2.f);
}

TEST_F(GroundEnemyTest, ABoundEnemyLooksAtItsBindFirstAndSnapsInTheNextUpdate) {
    Actor* parent = other(CreatureFaction, Vec2d(0.f, 6.f));
    enemy(Vec2d(0.f, 3.f), false);
    m_moverActor->createParentBind(0, parent, ActorBind::Root, 0, 1, 0, 0);
    ASSERT_NE(m_moverActor->getParentBind(), nullptr);
    // Only the enemy is updated here, not the mover, so the two flags change through the enemy's
    // own steps alone.
    m_enemy->Update(1.f / 60.f);
    EXPECT_EQ(m_enemy->isBindChecked(), 1);
    EXPECT_EQ(m_enemy->isGroundSnapDone(), 0) << "the first update ends there";
    m_enemy->Update(1.f / 60.f);
    EXPECT_EQ(m_enemy->isGroundSnapDone(), 1);
    EXPECT_TRUE(m_moverActor->getParentBind()->isRuntimeDisabled()) << "the snap frees it from its parent";
}

// Follows one bind through the whole cycle: frozen by a hit, which needs the template flag, thawed
// by the checkpoint, and frozen again by death.
TEST_F(GroundEnemyTest, BindsOfBoundActorsFreezeOnHitAndDeathAndThawAtACheckpoint) {
    m_tpl->m_freezeBoundOnHit = 1;
    enemy();
    Actor* child = other(CreatureFaction, Vec2d(0.f, 2.f));
    child->createParentBind(0, m_moverActor, ActorBind::Root, 0, 1, 0, 0);
    ASSERT_NE(child->getParentBind(), nullptr);
    // Placed actors find their parent by path; here it is told directly.
    if (m_moverActor->getBindHandler().getChildren().size() == 0)
        m_moverActor->getBindHandler().addChild(child);
    // Exactly one child is required, so a child entered twice would stop the test here.
    ASSERT_EQ(m_moverActor->getBindHandler().getChildren().size(), 1u);
    PunchStim p = punch(player(Vec2d(-5.f, 1.f)), 0);
    m_moverActor->onEvent(&p);
    EXPECT_TRUE(child->getParentBind()->isRuntimeDisabled());
    // The thaw also matters for the last check: without it the bind would still be frozen from the
    // hit, and startDeath would prove nothing.
    m_enemy->onCheckpointLoaded();
    EXPECT_FALSE(child->getParentBind()->isRuntimeDisabled());
    m_enemy->startDeath();
    EXPECT_TRUE(child->getParentBind()->isRuntimeDisabled());
}

// A stomp from above is allowed by the scene's enemies-crushable setting (on
// by default); the players' own crush setting plays no part. Not from below,
// nor during the close-range reaction.
TEST_F(GroundEnemyTest, AStompFromAboveIsAllowedByTheScenesEnemiesSetting) {
    // Every refusing row differs from the first in what it is meant to show. The second row also
    // turns the players' setting on, to show that it cannot stand in for the enemies' one.
    struct Case {
        const char* name;
        int enemiesCrushable;
        int playersCrushable;
        f32 stomperY; // the enemy stands at 1
        bool closeRange;
        i32 answer;
    } cases[] = {
        {"the default scene", 1, 0, 3.f, false, 1},
        {"a scene without stomps", 0, 1, 3.f, false, 0},
        {"from below", 1, 0, -2.f, false, 0},
        {"during the close-range reaction", 1, 0, 3.f, true, 0},
    };
    // One enemy serves all rows, so each row sets the position, the behavior and both settings
    // again. A new row that leaves one out would inherit it from the row before.
    enemy();
    Actor* stomper = player(Vec2d(0.f, 3.f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stomper->setPos(Vec3d(0.f, c.stomperY, 0.f));
        m_enemy->setBehavior(c.closeRange ? m_enemy->getCloseRangeAttackBehavior() : m_enemy->getRoamBehavior(), 0);
        m_game->setEnemiesCrushable(c.enemiesCrushable);
        m_game->setPlayersCrushable(c.playersCrushable);
        // A new query for each row, so an answer of 1 cannot linger into a row that expects 0.
        EventInteractionQuery q;
        q.setSender(stomper->getRef());
        m_moverActor->onEvent(&q);
        EXPECT_EQ(q.getAnswer(), c.answer);
    }
    m_game->setEnemiesCrushable(1);
    m_game->setPlayersCrushable(0);
}

// A crush has two stages. EventCrushed starts the crush behavior at once, and the animation marker
// then settles the outcome: death for a normal player, while a reduced one leaves this enemy alive
// and still in the crush.
TEST_F(GroundEnemyTest, ACrushByANormalPlayerKillsAtTheMarkerAndAReducedOneOnlyWithoutHealth) {
    struct Case {
        const char* name;
        i32 reduced;
        const char* afterMarker;
    } cases[] = {{"normal", 0, "death"}, {"reduced", 1, "crush"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearAll();
        enemy();
        Actor* crusher = player(Vec2d(0.f, 3.f));
        // Answers the enemy's question about the crusher's size. A local class cannot use the loop
        // variable c, so the case's value is copied into a member.
        class Size final : public IEventListener {
        public:
            void onEvent(Event* e) override {
                if (Bor_EventQueryAIData* q = DynamicCast<Bor_EventQueryAIData>(e))
                    q->m_sizeReduced = reduced;
            }
            i32 reduced = 0;
        } size;
        size.reduced = c.reduced;
        crusher->registerEvent(Bor_EventQueryAIData::GetClassCRCStatic(), &size);
        // The permission query comes before the crush, as the same event would be asked in play;
        // the answer 1 confirms that the crusher's position allows the stomp.
        EventInteractionQuery q;
        q.setSender(crusher->getRef());
        m_moverActor->onEvent(&q);
        EXPECT_EQ(q.getAnswer(), 1) << "the player is above";
        EventCrushed crush;
        crush.setSender(crusher->getRef());
        m_moverActor->onEvent(&crush);
        EXPECT_EQ(current(), "crush") << "at once";
        EXPECT_EQ(m_enemy->getCrushesTaken(), 1u);
        AnimGameplayEvent marker;
        // The name comes from the component's own constant, so the test follows if the marker is
        // renamed.
        marker.m_name = StringID(Bor_GroundEnemyAIComponent::DeathMarker);
        m_moverActor->onEvent(&marker);
        EXPECT_EQ(current(), c.afterMarker);
    }
}

TEST_F(GroundEnemyTest, TheGameControllerIsTheEnginesUnderTheGamesClass) {
    Bor_GroundAIControllerComponent_Template tpl;
    // The component comes back as a base pointer and belongs to the caller, hence the unique_ptr.
    std::unique_ptr<ActorComponent> made(tpl.createComponent());
    ASSERT_NE(made, nullptr);
    // IsClassCRC also accepts a parent class, whereas GetObjectClassCRC names the exact class.
    // Together they show a game class derived from the engine's controller.
    EXPECT_TRUE(made->IsClassCRC(GroundAIControllerComponent::GetClassCRCStatic()));
    EXPECT_EQ(made->GetObjectClassCRC(), Bor_GroundAIControllerComponent::GetClassCRCStatic());
    EXPECT_EQ(tpl.getComponentClassCRC(), Bor_GroundAIControllerComponent::GetClassCRCStatic());
}

} // namespace groundenemytest
