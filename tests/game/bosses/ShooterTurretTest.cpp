// The gun turret on real actors bound through the bind handler: its state
// machine as a table of (state, event) rows, the radius edge, the default
// boxes, pieces lost and a reopening, a body hit passed once to each piece,
// death with its damage stim switched off, the stomp answer, the crush, a
// checkpoint reload, and the flip on load.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/actors/ActorBind.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysForceModifier.h"
#include "engine/physics/PhysWorld.h"
#include "game/bosses/Bor_ShooterTurretAIComponent.h"
#include "game/hazards/Bor_StimComponent.h"
#include "game/registration/Bor_Registration.h"
#include "game/shooter/Bor_AIShooterAttackBehavior.h"
#include "gameplay/ai/AIReceiveHitBehavior.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace turrettest {

using namespace ZOK;

// A behaviour that counts its activations in its template.
class Slot final : public AIBehavior {
    // Slot never finishes by itself. The turret stays in the state it plays until a test calls
    // onBehaviorFinished, which makes every transition a deliberate step.
    ZOK_DECLARE_CLASS_CRC(Slot, AIBehavior)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    // Defined further down, because the body needs the complete Slot_Template.
    void onActivate() override;
};
class Slot_Template final : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Slot_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Slot_Template, MemoryId::mId_Factory)

public:
    AIBehavior* createAIBehavior() const override { return new (MemoryId::mId_System) Slot(); }
    // The count sits in the template because the turret creates the behaviour itself, while the
    // test keeps access to the template. It is mutable since the behaviour reaches its template
    // only as const.
    mutable int activations = 0;
};
void Slot::onActivate() {
    if (const Slot_Template* t = DynamicCast<Slot_Template>(const_cast<TemplateAIBehavior*>(getTemplate())))
        ++t->activations;
}

// The reaction, counting the stims it is given.
class Reaction final : public AIReceiveHitBehavior {
    ZOK_DECLARE_CLASS_CRC(Reaction, AIReceiveHitBehavior)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    // Left empty so that the hit state, too, lasts until the test ends it.
    void onActivate() override {}
    void setData(HitStim* stim) override;
};
class Reaction_Template final : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Reaction_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Reaction_Template, MemoryId::mId_Factory)

public:
    AIBehavior* createAIBehavior() const override { return new (MemoryId::mId_System) Reaction(); }
    mutable int given = 0;
};
void Reaction::setData(HitStim* stim) {
    if (const Reaction_Template* t = DynamicCast<Reaction_Template>(const_cast<TemplateAIBehavior*>(getTemplate())))
        ++t->given;
    // The base still receives the stim after the counting, so its own data is set as usual.
    AIReceiveHitBehavior::setData(stim);
}

// Counts the hit stims that reach a piece's actor.
class HitCounter final : public IEventListener {
public:
    void onEvent(Event* e) override {
        if (DynamicCast<HitStim>(e))
            ++hits;
    }
    int hits = 0;
};

class ShooterTurretTest : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        // The AI rows install how the turret drives its shooter attack.
        registerActorComponentsFactory_AI(m_components);
        // The hero has the enemy's faction and would otherwise be found by the turret's watch. It
        // still serves as the sender of triggers, punches and crushes, which do not depend on
        // distance.
        m_hero->setPos(Vec3d(-100.f, 0.f, 0.f)); // out of every range
        freshMain();
        m_tpl.m_faction = CreatureFaction;
        m_tpl.m_health = 10;
        m_tpl.m_damageLevels.clear();
        // A single level of 1, so one hit or crush takes the health from 10 to 9.
        m_tpl.m_damageLevels.push_back(1);
        // Each slot gets a template of its own, so the activation counts of different states do
        // not mix. A test that replaces a slot deletes the old template first.
        for (TemplateAIBehavior** slot :
             {&m_tpl.m_idle, &m_tpl.m_death, &m_tpl.m_crush, &m_tpl.m_open, &m_tpl.m_close, &m_tpl.m_closed}) {
            Slot_Template* t = new Slot_Template();
            *slot = t;
        }
        // The attack has to be of this class; the turret drops any other and then has no attack at
        // all.
        m_tpl.m_attack = new Bor_AIShooterAttackBehavior_Template();
        m_reaction = new Reaction_Template();
        m_tpl.m_receiveHit = m_reaction;
        // In trigger mode the turret starts closed and opens on an activating trigger. The tests
        // of the radius and boxes turn this off.
        m_tpl.m_triggerActivated = 1;
    }
    void TearDown() override {
        // The listeners are taken off while their actors still exist, since the base's TearDown
        // removes the actors and the counters die with the fixture.
        for (auto& l : m_counters)
            l.first->unregisterEvent(HitStim::GetClassCRCStatic(), l.second.get());
        m_turret = nullptr; // the main actor's, deleted with it
        CreatureFixture::TearDown();
    }
    // A new main actor (the old one, with its turret, stays until the end).
    void freshMain() {
        if (m_main)
            m_main->setPos(Vec3d(-300.f, 0.f, 0.f));
        m_main = other(CreatureFaction, Vec2d(0.f, 2.f));
        m_main->setTemplatePath(Path("actors/turret.act"));
    }
    // The turret knows its pieces by the template path matching an entry of m_pieces, among the
    // children bound to its actor. Pieces therefore have to be made before turret(), which takes
    // their initial count.
    Actor* piece(const char* file) {
        Actor* a = other(CreatureFaction, Vec2d(0.5f, 2.f));
        a->setTemplatePath(Path(file));
        a->createParentBind(0, m_main, ActorBind::Root, 0, 1, 0, 0);
        bool listed = false;
        for (const ObjectRef& r : m_main->getBindHandler().getChildren())
            listed = listed || r == a->getRef();
        if (!listed)
            m_main->getBindHandler().addChild(a);
        return a;
    }
    HitCounter* counting(Actor* a) {
        // The counter is held by pointer so that its address, which the actor keeps as a listener,
        // stays the same when the vector grows.
        m_counters.emplace_back(a, std::make_unique<HitCounter>());
        a->registerEvent(HitStim::GetClassCRCStatic(), m_counters.back().second.get());
        return m_counters.back().second.get();
    }
    // Runs the start by hand and in order: template, fields, component, load, activation. What is
    // read on load, such as the actor's angle and the flip settings, must be set before this call.
    Bor_ShooterTurretAIComponent* turret() {
        m_turret = new Bor_ShooterTurretAIComponent();
        m_turret->setTemplate(&m_tpl);
        m_turret->m_attackAngle = 90.f;
        m_turret->m_bulletTiming.m_interval = 0.5f;
        m_main->addComponent(m_turret);
        m_turret->onActorLoaded(Pickable::HotReloadType(0));
        m_turret->onBecomeActive();
        return m_turret;
    }
    // The cast is unchecked, so it is valid only for slots that hold a Slot_Template, not for the
    // usual attack or the reaction.
    const Slot_Template* slot(TemplateAIBehavior* t) const { return static_cast<Slot_Template*>(t); }
    void trigger(int on) {
        EventTrigger t;
        t.m_activated = on;
        t.setSender(m_hero->getRef());
        // Sent through the actor and not to the component, so the turret gets it only while it is
        // registered for the event.
        m_main->onEvent(&t);
    }
    void punch() {
        PunchStim p;
        p.setSender(m_hero->getRef());
        m_main->onEvent(&p);
    }
    void crush() {
        EventCrushed c;
        c.setSender(m_hero->getRef());
        m_main->onEvent(&c);
    }
    void update() { m_turret->Update(1.f / 60.f); }
    std::string state() const { return m_turret->getStateName(); }

    ObjectFactory m_components;
    Actor* m_main = nullptr;
    Bor_ShooterTurretAIComponent_Template m_tpl;
    Reaction_Template* m_reaction = nullptr; // the template's
    Bor_ShooterTurretAIComponent* m_turret = nullptr;
    std::vector<std::pair<Actor*, std::unique_ptr<HitCounter>>> m_counters;
};

TEST_F(ShooterTurretTest, StatesFollowTheirEvents) {
    enum Step { TriggerOn, TriggerOff, End, EnemyNear, EnemyGone, Hit, Crush };
    struct Row {
        std::vector<Step> reach; // from the start (closed)
        Step event;
        const char* state;
        // The turret counts as active from the end of the opening until the closing starts,
        // through idle, attack, hit and crush alike.
        int active;
    };
    const Row rows[] = {
        {{}, TriggerOn, "open", 0},
        {{}, TriggerOff, "closed", 0},
        {{}, EnemyNear, "closed", 0},
        {{TriggerOn}, TriggerOff, "open", 0},
        {{TriggerOn}, EnemyNear, "open", 0},
        {{TriggerOn}, End, "idle", 1},
        {{TriggerOn, End}, EnemyNear, "attack", 1},
        {{TriggerOn, End}, EnemyGone, "idle", 1},
        {{TriggerOn, End}, Hit, "hit", 1},
        {{TriggerOn, End}, Crush, "crush", 1},
        {{TriggerOn, End}, TriggerOff, "close", 0},
        {{TriggerOn, End, EnemyNear}, EnemyGone, "idle", 1},
        {{TriggerOn, End, EnemyNear}, End, "idle", 1},
        {{TriggerOn, End, EnemyNear}, Hit, "hit", 1},
        {{TriggerOn, End, Hit}, End, "idle", 1},
        {{TriggerOn, End, Hit}, EnemyNear, "hit", 1},
        {{TriggerOn, End, Crush}, End, "idle", 1},
        {{TriggerOn, End, Crush}, EnemyNear, "crush", 1},
        {{TriggerOn, End, TriggerOff}, End, "closed", 0},
        {{TriggerOn, End, TriggerOff}, TriggerOn, "open", 0},
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE("row " + std::to_string(n++));
        freshMain();
        // Starts 100 away, far outside the detection radius, until a row's step brings it near.
        Actor* enemy = other(HeroFaction, Vec2d(100.f, 2.f));
        turret();
        ASSERT_EQ(state(), "closed");
        auto apply = [&](Step s) {
            switch (s) {
            case TriggerOn:
                trigger(1);
                break;
            case TriggerOff:
                trigger(0);
                break;
            case End:
                // Stands for the end of whatever behaviour is playing. What follows depends on the
                // state: open goes to idle, close to closed, and attack, hit and crush back to
                // idle.
                m_turret->onBehaviorFinished();
                break;
            case EnemyNear:
                // Two away from the turret at (0, 2): farther than the too-close radius and inside
                // the detection radius. The watch runs in Update, so the move shows only after a
                // frame.
                enemy->setPos(Vec3d(2.f, 2.f, 0.f));
                update();
                break;
            case EnemyGone:
                enemy->setPos(Vec3d(100.f, 2.f, 0.f));
                update();
                break;
            case Hit:
                punch();
                break;
            case Crush:
                crush();
                break;
            }
        };
        for (Step s : r.reach)
            apply(s);
        apply(r.event);
        EXPECT_EQ(state(), r.state);
        EXPECT_EQ(m_turret->isActive(), r.active);
        // The enemies of earlier rows stay in the world, so each is sent away before the next
        // turret starts at the same place.
        enemy->setPos(Vec3d(100.f, 2.f, 0.f));
    }
}

TEST_F(ShooterTurretTest, InRadiusModeAnEnemyNearerThanTheTooCloseRadiusIsNotFiredAt) {
    m_tpl.m_triggerActivated = 0;
    // With no trigger to wait for and no opening to play, the turret starts idle and active at
    // once.
    delete m_tpl.m_open;
    m_tpl.m_open = nullptr;
    Actor* enemy = other(HeroFaction, Vec2d(0.9f, 2.f));
    turret();
    ASSERT_EQ(state(), "idle");
    ASSERT_EQ(m_turret->isActive(), 1);
    int tooClose = 0;
    // The enemy is returned even when it is too close; the flag, not an empty result, is what
    // keeps the turret from firing.
    EXPECT_EQ(m_turret->findEnemy(tooClose), enemy->getRef());
    EXPECT_EQ(tooClose, 1);
    update();
    EXPECT_EQ(state(), "idle") << "0.9 is too close";
    // Exactly on the radius counts as far enough, so the comparison for too close is strict.
    enemy->setPos(Vec3d(1.f, 2.f, 0.f));
    update();
    EXPECT_EQ(state(), "attack") << "1.0 is not";
    EXPECT_EQ(DynamicCast<Bor_AIShooterAttackBehavior>(m_turret->getAttack())->getVictim(), enemy->getRef());
    enemy->setPos(Vec3d(4.5f, 2.f, 0.f));
    update();
    EXPECT_EQ(state(), "idle") << "beyond the detection radius";
}

TEST_F(ShooterTurretTest, WithTheDefaultBoxesEveryEnemyIsTooClose) {
    m_tpl.m_triggerActivated = 0;
    m_tpl.m_useRadius = 0;
    delete m_tpl.m_open;
    m_tpl.m_open = nullptr;
    Actor* enemy = other(HeroFaction, Vec2d(3.f, 2.f));
    turret();
    for (int i = 0; i < 5; ++i)
        update();
    EXPECT_EQ(state(), "idle");
    int tooClose = 0;
    EXPECT_EQ(m_turret->findEnemy(tooClose), enemy->getRef());
    EXPECT_EQ(tooClose, 1);
    // The box is relative to the turret. The enemy at (3, 2) is (3, 0) from the turret at (0, 2)
    // and so lies outside it. The template is changed after the load and works on the next update,
    // because the turret reads it anew.
    m_tpl.m_tooCloseBox = AABB(Vec2d(-0.5f, -0.5f), Vec2d(0.5f, 0.5f));
    update();
    EXPECT_EQ(state(), "attack") << "in the detection box, out of the too-close one";
}

TEST_F(ShooterTurretTest, AllPiecesLostCloseItAndAReopeningClosesItAgain) {
    Bor_PieceData armour;
    armour.m_actorFile = Path("actors/armour.act");
    m_tpl.m_pieces.push_back(armour);
    Actor* a = piece("actors/armour.act");
    Actor* b = piece("actors/armour.act");
    turret();
    ASSERT_EQ(m_turret->getInitialPieceCount(), 2u);
    trigger(1);
    m_turret->onBehaviorFinished();
    ASSERT_EQ(state(), "idle");
    // A piece counts as lost once its bind to the turret is disabled; its actor goes on existing.
    a->getParentBind()->setRuntimeDisabled(1);
    update();
    EXPECT_EQ(state(), "idle") << "one piece left";
    b->getParentBind()->setRuntimeDisabled(1);
    update();
    EXPECT_EQ(state(), "close");
    EXPECT_EQ(m_turret->isActive(), 0);
    m_turret->onBehaviorFinished();
    EXPECT_EQ(state(), "closed");
    // Losing the pieces does not block the trigger, so the turret opens as usual. The count is
    // checked only once it is active, and with none of the two pieces left the first update closes
    // it again.
    trigger(1);
    m_turret->onBehaviorFinished();
    EXPECT_EQ(state(), "idle");
    update();
    EXPECT_EQ(state(), "close") << "closes again as soon as it is active";
}

TEST_F(ShooterTurretTest, ABodyHitReachesEachPieceOnceAndTheTurretReactsOnce) {
    Bor_PieceData armour;
    armour.m_actorFile = Path("actors/armour.act");
    m_tpl.m_pieces.push_back(armour);
    HitCounter* first = counting(piece("actors/armour.act"));
    HitCounter* second = counting(piece("actors/armour.act"));
    turret();
    // A second activation must not double the pieces.
    m_turret->onBecomeActive();
    trigger(1);
    m_turret->onBehaviorFinished();
    // Sent to the main actor only. The turret takes one point of health, gives the stim to its
    // reaction once and passes it on to both pieces.
    punch();
    EXPECT_EQ(m_reaction->given, 1);
    EXPECT_EQ(first->hits, 1);
    EXPECT_EQ(second->hits, 1);
    EXPECT_EQ(state(), "hit");
    EXPECT_EQ(m_turret->getHealth(), 9);
}

TEST_F(ShooterTurretTest, AtZeroHealthDeathPlaysOnceAndHitsAreIgnored) {
    turret();
    trigger(1);
    m_turret->onBehaviorFinished();
    // Setting the health plays nothing by itself; the next update notices the zero and starts the
    // death. The second update must not start it again.
    m_turret->setHealth(0);
    update();
    update();
    EXPECT_EQ(state(), "death");
    EXPECT_EQ(slot(m_tpl.m_death)->activations, 1);
    // Death takes the turret off its actor's events, so the punch below reaches neither the
    // reaction nor the health.
    EXPECT_EQ(m_turret->isRegistered(), 0);
    punch();
    EXPECT_EQ(m_reaction->given, 0);
    EXPECT_EQ(state(), "death");
    m_turret->onBehaviorFinished();
    EXPECT_EQ(state(), "death") << "the end of death changes nothing";
}

TEST_F(ShooterTurretTest, AWrongClassOfAttackIsDroppedAndTheTurretNeverFires) {
    delete m_tpl.m_attack;
    m_tpl.m_attack = new Slot_Template();
    m_tpl.m_triggerActivated = 0;
    delete m_tpl.m_open;
    m_tpl.m_open = nullptr;
    // An enemy 2 away would set off an attack, so staying idle is due to the missing attack alone.
    other(HeroFaction, Vec2d(2.f, 2.f));
    turret();
    EXPECT_EQ(m_turret->getAttack(), nullptr);
    update();
    EXPECT_EQ(state(), "idle");
}

TEST_F(ShooterTurretTest, OrientFromAngleFlipsOnLoad) {
    m_tpl.m_orientFromAngle = 1;
    // An angle of 0 gives a flip and an angle of pi gives none; the template's m_flipped turns
    // each answer round.
    const struct {
        f32 angle;
        i32 flippedField;
        i32 flipped;
    } rows[] = {{0.f, 0, 1}, {3.14159265f, 0, 0}, {0.f, 1, 0}, {3.14159265f, 1, 1}};
    for (const auto& r : rows) {
        m_tpl.m_flipped = r.flippedField;
        freshMain();
        // Set before turret(), because the flip is decided once, on load.
        m_main->setAngle(r.angle);
        turret();
        EXPECT_EQ(m_main->isFlipped(), r.flipped) << "angle " << r.angle << " field " << r.flippedField;
    }
}

TEST_F(ShooterTurretTest, TheWindInputIsTheWindAlongTheFacing) {
    m_tpl.m_triggerActivated = 0;
    PhysForceModifier wind;
    wind.m_shapeType = PhysForceModifier::ShapeType_Box;
    wind.m_boxData.m_width = 4.f;
    wind.m_boxData.m_height = 4.f;
    wind.m_force = Vec2d(3.f, 4.f);
    PhysForceModifier_Instance zone;
    zone.setModifier(&wind);
    zone.setFalloff(wind.m_falloff);
    // The owner stands where the turret stands, so the 4 by 4 box covers the turret.
    Actor* owner = other(CreatureFaction, Vec2d(0.f, 2.f));
    ASSERT_NE(PhysWorld::instance(), nullptr);
    PhysWorld::instance()->addWindForce(owner->getRef(), &zone, 0.f);
    turret();
    // The result is the wind (3, 4) projected on the facing. At angle 0 the facing is (1, 0),
    // which gives 3, and flipped it is (-1, 0), which gives -3. At pi/2 the facing is (0, 1); the
    // flip changes only its x part, so both rows give 4.
    const struct {
        f32 angle;
        i32 flipped;
        f32 along;
    } rows[] = {{0.f, 0, 3.f}, {0.f, 1, -3.f}, {1.5707964f, 0, 4.f}, {1.5707964f, 1, 4.f}};
    for (const auto& r : rows) {
        m_main->setAngle(r.angle);
        m_main->setFlipped(r.flipped);
        EXPECT_NEAR(m_turret->computeWindAlongFacing(), r.along, 1e-4f) << r.angle << " flipped " << r.flipped;
    }
    m_main->setPos(Vec3d(50.f, 2.f, 0.f));
    EXPECT_EQ(m_turret->computeWindAlongFacing(), 0.f) << "out of the zone";
    // The zone is a local variable, so the world has to let go of it before the test returns.
    PhysWorld::instance()->removeWindForce(owner->getRef(), &zone);
}

// At zero health the turret's own damage stim goes off with the death (a
// dead turret hurts nobody who touches it).
TEST_F(ShooterTurretTest, DeathSwitchesTheDamageStimOff) {
    Bor_StimComponent_Template stimTpl;
    // Put on the actor before the turret is loaded, so the turret can find it there.
    Bor_StimComponent* stim = zoktest::addLoadedComponent<Bor_StimComponent>(*m_main, stimTpl);
    turret();
    trigger(1);
    m_turret->onBehaviorFinished();
    update();
    EXPECT_EQ(stim->isDisabled(), 0) << "alive, it hurts";
    m_turret->setHealth(0);
    update();
    EXPECT_EQ(state(), "death");
    EXPECT_EQ(stim->isDisabled(), 1);
}

// A stomp is allowed while the scene lets enemies be crushed, the turret
// lives and is not being crushed already; a query already answered keeps
// its answer.
TEST_F(ShooterTurretTest, AStompIsAllowedWhileTheSceneLetsEnemiesBeCrushedAndTheTurretLives) {
    const struct {
        const char* name;
        int enemiesCrushable;
        i32 health;
        bool crushing;
        i32 answer;
    } rows[] = {
        {"the default scene", 1, 10, false, 1},
        {"a scene without stomps", 0, 10, false, 0},
        {"a dead turret", 1, 0, false, 0},
        {"already crushed", 1, 10, true, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        freshMain();
        turret();
        m_game->setEnemiesCrushable(r.enemiesCrushable);
        m_game->setPlayersCrushable(0); // the players' own setting plays no part
        trigger(1);
        m_turret->onBehaviorFinished();
        if (r.crushing)
            crush();
        // Set last and without an update, so the death has not played and the turret is still
        // registered. The dead row is thus answered from the health itself, not by a turret that
        // no longer listens.
        m_turret->setHealth(r.health);
        EventInteractionQuery query;
        query.setSender(m_hero->getRef());
        m_main->onEvent(&query);
        EXPECT_EQ(query.getAnswer(), r.answer);
    }
    m_game->setEnemiesCrushable(1);
}

// A crush by an enemy takes the first damage level and names the crusher
// as the last hitter; by a friend it takes nothing. Either way the crush
// behaviour plays, and its end brings the turret back to idle.
TEST_F(ShooterTurretTest, ACrushByAnEnemyHurtsByTheFirstLevelAndItsEndReturnsToIdle) {
    for (bool byEnemy : {true, false}) {
        SCOPED_TRACE(byEnemy ? "by an enemy" : "by a friend");
        freshMain();
        turret();
        trigger(1);
        m_turret->onBehaviorFinished();
        // The hero is still 100 away: a crush is judged by the sender's faction, not by its
        // distance.
        Actor* crusher = byEnemy ? m_hero : other(CreatureFaction, Vec2d(0.f, 3.f));
        EventCrushed c;
        c.setSender(crusher->getRef());
        c.setCrusherSize(1);
        m_main->onEvent(&c);
        EXPECT_EQ(state(), "crush");
        // The enemy's crush takes the first damage level, 10 - 1 = 9; the friend's leaves 10.
        EXPECT_EQ(m_turret->getHealth(), byEnemy ? 9 : 10);
        if (byEnemy) {
            EXPECT_EQ(m_turret->getLastHitSender(), ActorRef(crusher));
        }
        update();
        EXPECT_EQ(state(), "crush") << "no watch while crushed";
        m_turret->onBehaviorFinished();
        EXPECT_EQ(state(), "idle");
    }
}

// A dead turret comes back only by a checkpoint reload, which makes the
// start's choice again (closed until its trigger) and un-pauses it.
TEST_F(ShooterTurretTest, ACheckpointReloadRestartsADeadTurretClosed) {
    m_tpl.m_reviveOnCheckpoint = 1;
    turret();
    trigger(1);
    m_turret->onBehaviorFinished();
    m_turret->setHealth(0);
    update();
    ASSERT_EQ(state(), "death");
    // Paused on purpose, so that the reload has something to undo.
    m_turret->pause();
    m_turret->onCheckpointLoaded();
    EXPECT_FALSE(m_turret->isPaused());
    // The health is back at the template's 10, without which the next update would start the death
    // again.
    EXPECT_EQ(m_turret->getHealth(), 10);
    EXPECT_EQ(state(), "closed");
    EXPECT_EQ(m_turret->isActive(), 0);
    update();
    EXPECT_EQ(state(), "closed") << "alive again: no second death";
    // Death had taken the turret off its events, so opening on this trigger shows that the reload
    // registered it again.
    trigger(1);
    EXPECT_EQ(state(), "open");
}

} // namespace turrettest
