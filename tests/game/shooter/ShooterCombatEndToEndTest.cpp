// The shooter's fights played through on the program's road: every class
// registered by the game's hook object as start-up does, the game manager
// it makes, the record's physics world and stims manager, enemies spawned
// from their actor files on the in-memory disc, and the shooter player's
// own controller and vacuum.
//
// A wave of three vacuumable enemies: the player swallows the first and
// spits it into the second, whose hit the flying enemy counts and which
// dies; the third falls last, shot or swallowed; the wave is won, and its
// reward goes the way the last fall says: the held-back reward actor comes
// out where the last enemy fell, and, when the player swallowed that one,
// the wave's reward event reaches the game manager, which spawns it.
//
// A gunner fires a burst of three bullet actors at the flying player, who
// is hit once (the rest of the burst lands in its immunity); the player
// swallows the gunner and spits it into a second enemy.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/math/MathConstants.h"
#include "core/system/Time.h"
#include "engine/actors/Spawner.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/physics/PhysShapes.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/ai/Bor_AIShooterLaunchBulletAction.h"
#include "game/ai/Bor_AIShooterProjectileAction.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/manager/Bor_Player.h"
#include "game/shooter/Bor_AIShooterAttackBehavior.h"
#include "game/shooter/Bor_AIShooterEjectedBehavior.h"
#include "game/shooter/Bor_BasicBullet.h"
#include "game/shooter/Bor_ShooterAIComponent.h"
#include "game/shooter/Bor_ShooterActorParameterComponent.h"
#include "game/shooter/Bor_ShooterControllerComponent.h"
#include "game/shooter/Bor_ShooterGameMode.h"
#include "game/shooter/Bor_ShooterSpawnerComponent.h"
#include "game/shooter/Bor_ShooterStimComponent.h"
#include "gameplay/ai/AIIdleAction.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/gameflow/GameModeController.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/GameSpawnRoadTestSupport.h"

// A named namespace: the paths would shadow other road tests' in a unity
// batch.
namespace shootercombate2e {

using namespace ZOK;
using C = Bor_ShooterControllerComponent;
constexpr const char* FlyerPath = "world/shooter/flyer.act";
constexpr const char* GletPath = "world/shooter/glet.act";
constexpr const char* GunnerPath = "world/shooter/gunner.act";
constexpr const char* BulletPath = "world/shooter/bullet.act";
constexpr u32 HeroFaction = 0;
constexpr u32 EnemyFaction = 1;
constexpr f32 CombatDt = 1.f / 60.f;

// The manager's configuration and players, reached as a subclass may.
struct CombatManagerAccess : Bor_GameManager {
    static const Bor_GameManagerConfig_Template* Bor_GameManager::*config() { return &CombatManagerAccess::m_template; }
    static Vector<Player*> GameManager::*players() { return &CombatManagerAccess::m_players; }
};

// The machine counts time in a state only once this clock has moved.
class CombatClock : public SystemAdapter {
public:
    f64 getTime() override { return m_now; }
    String userName() const override { return String(); }
    void getTime(Time& out) const override { out = Time(); }
    i32 messageBox(String const&, String const&, u32, i32) override { return 0; }
    f64 m_now = 10.0;
};

// Counts the acknowledged hits an actor receives.
class HitAnswers : public IEventListener {
public:
    explicit HitAnswers(Actor* a) : m_actor(a) { a->registerEvent(EventHitSuccessful::GetClassCRCStatic(), this); }
    ~HitAnswers() {
        if (Actor* a = m_actor.getActor())
            a->unregisterEvent(EventHitSuccessful::GetClassCRCStatic(), this);
    }
    void onEvent(Event* e) override {
        if (DynamicCast<EventHitSuccessful>(e))
            ++count;
    }
    ActorRef m_actor;
    int count = 0;
};

class ShooterCombatFixture : public gameinterfacetest::GameSpawnRoadFixture {
protected:
    void SetUp() override {
        GameSpawnRoadFixture::SetUp();
        m_record.m_worldManager->switchToWorld(m_world);
        m_previousClock = Singletons::m_this.m_systemAdapter;
        Singletons::m_this.m_systemAdapter = &m_clock;
        Singletons::m_this.setFrameCount(100);
        Vector<FactionRelationContainer, MemoryId::mId_Vector> rows(2);
        const u32 foe = Interaction_Target | Interaction_Enemy | Interaction_Damage;
        for (u32 a = 0; a < 2; ++a)
            for (u32 b = 0; b < 2; ++b)
                rows[a].m_relations.push_back(a == b ? 0u : foe);
        ASSERT_NE(FactionManager::instance(), nullptr);
        FactionManager::instance()->setRelations(rows);
        // The stims manager start-up makes through the gameplay layer's
        // services, which this record is built without.
        if (!StimsManager::instance())
            m_stims.reset(new StimsManager());
        m_manager = static_cast<Bor_GameManager*>(GameManager::instance());
        ASSERT_NE(m_manager, nullptr);
        m_config.m_rewardGletPath = Path(GletPath);
        m_manager->*CombatManagerAccess::config() = &m_config;
        m_manager->getGameModeControllers().push_back(new GameModeController(0));
        m_manager->getGameModeControllers().push_back(new Bor_ShooterGameModeController(1));

        {
            tpltest::ActorTemplateWriter glet;
            glet.add(Bor_FixedAIComponent_Template::CreateNewObjectStatic());
            m_disc.put(cooked(GletPath), tpltest::writeBytes(glet));
        }
        // The flyer: a vacuumable enemy and nothing more.
        {
            tpltest::ActorTemplateWriter flyer;
            vacuumableEnemy(flyer, nullptr);
            m_disc.put(cooked(FlyerPath), tpltest::writeBytes(flyer));
        }
        // The gunner: a vacuumable enemy whose default behaviour is the
        // burst attack, its aim fixed half a turn from its facing (at the
        // player on its left), each shot a bullet actor.
        {
            tpltest::ActorTemplateWriter gunner;
            auto* attack = Bor_AIShooterAttackBehavior_Template::CreateNewObjectStatic();
            auto* shot = Bor_AIShooterLaunchBulletAction_Template::CreateNewObjectStatic();
            shot->m_bulletPath = Path(BulletPath);
            attack->m_shootAction = shot;
            attack->m_idleAction = AIIdleAction_Template::CreateNewObjectStatic();
            attack->m_fixedAim = 1;
            attack->m_baseAimAngle = Angle(MTH_PI);
            vacuumableEnemy(gunner, attack);
            m_disc.put(cooked(GunnerPath), tpltest::writeBytes(gunner));
        }
        // The gunner's bullet: a whole-actor projectile of the enemies'
        // faction, ending at its first acknowledged hit.
        {
            tpltest::ActorTemplateWriter bullet;
            auto* stim = Bor_ShooterStimComponent_Template::CreateNewObjectStatic();
            stim->m_bullet.m_shape = new PhysShapeCircle(0.2f);
            stim->m_bullet.m_velocity = Vec2d(6.f, 0.f);
            stim->m_bullet.m_faction = i32(EnemyFaction);
            bullet.add(stim);
            m_disc.put(cooked(BulletPath), tpltest::writeBytes(bullet));
        }
        // The camera the shots are kept near and judged on screen by.
        Camera* camera = View::m_mainView ? View::m_mainView->getCamera() : nullptr;
        ASSERT_NE(camera, nullptr);
        camera->computeDeltaXY();
        camera->forcePosition(Vec3d(0.f, 0.f, 10.f));
    }
    // An enemy one hit kills, with that default behaviour; it can be
    // swallowed, and once spat it flies as a bullet that ends at its first
    // acknowledged hit; a phantom body.
    static void vacuumableEnemy(tpltest::ActorTemplateWriter& w, TemplateAIBehavior* defaultBehavior) {
        auto* mind = Bor_ShooterAIComponent_Template::CreateNewObjectStatic();
        mind->m_faction = EnemyFaction;
        mind->m_health = 10;
        mind->m_damageLevels.clear();
        mind->m_damageLevels.push_back(40);
        mind->m_defaultBehavior = defaultBehavior;
        mind->m_hitBehavior = new Bor_AIReceiveHitBehavior_Template();
        w.add(mind);
        auto* flight = new Bor_AIShooterProjectileAction_Template();
        flight->m_bullet.m_shape = new PhysShapeCircle(0.25f);
        auto* ejected = new Bor_AIShooterEjectedBehavior_Template();
        ejected->m_projectileAction = flight;
        ejected->m_maxHits = 1;
        auto* params = Bor_ShooterActorParameterComponent_Template::CreateNewObjectStatic();
        params->m_ejectedBehavior = ejected;
        params->m_stackData.m_stackSize = 1;
        w.add(params);
        w.add(body(0.5f));
    }
    void TearDown() override {
        m_answers.clear();
        m_shot.reset();
        m_generators.clear();
        delete m_playerActor;
        m_playerActor = nullptr;
        if (m_manager)
            m_manager->*CombatManagerAccess::config() = nullptr;
        GameSpawnRoadFixture::TearDown();
        m_stims.reset();
        Singletons::m_this.m_systemAdapter = m_previousClock;
    }
    // A phantom body of radius r that bullets find.
    static PhantomComponent_Template* body(f32 r) {
        auto* phantom = PhantomComponent_Template::CreateNewObjectStatic();
        phantom->setShape(new PhysShapeCircle(r));
        phantom->m_collisionFilter = ECollisionFilter(CollisionGroup_Actor);
        return phantom;
    }

    // The shooter player at pos: player 0 of the game manager, alive with 3
    // hit points in the shooter mode, flying in normal flight, with a body
    // the enemies' bullets find.
    C* player(Vec2d pos) {
        m_playerActor = new Actor();
        m_playerActor->setPos(Vec3d(pos.x, pos.y, 0.f));
        m_playerActor->onBecomeActive();
        if (AIData* data = AIManager::instance()->addActor(ActorRef(m_playerActor), DepthRange(0.f)))
            data->m_faction = HeroFaction;
        Bor_Player* record = new Bor_Player();
        record->setIndex(0);
        record->registerActor(m_playerActor->getRef(), 1, 1, 1);
        record->setActive(1);
        record->setCurrentGameMode(1);
        record->setCurrentActor(m_playerActor->getRef());
        record->m_maxHitPoints = 5;
        record->m_hitPoints = 3;
        (m_manager->*CombatManagerAccess::players()).push_back(record);
        m_record0 = record;
        zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*m_playerActor, m_moverTpl);
        m_bodyTpl.reset(body(0.5f));
        zoktest::addLoadedComponent<PhantomComponent>(*m_playerActor, *m_bodyTpl);
        m_ctlTpl.m_faction = HeroFaction;
        m_ctlTpl.m_ejectVelocity = Vec2d(12.f, 0.f);
        m_player = zoktest::addLoadedComponent<C>(*m_playerActor, m_ctlTpl);
        m_player->getStateMachine().changeState(C::STATE_NORMAL);
        return m_player;
    }

    // An actor of that file at pos, spawned into the level as a spawner does.
    Actor* spawn(const char* path, Vec2d pos) {
        m_generators.emplace_back(new SpawneeGenerator());
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        EXPECT_TRUE(spawner && spawner->declareNeedsSpawnee(static_cast<ResourceGroup*>(nullptr),
                                                            m_generators.back().get(), Path(path)));
        Actor* a = m_generators.back()->getSpawnee(scene(), Vec3d(pos.x, pos.y, 0.f), 0.f);
        flush();
        return a;
    }
    static Bor_ShooterAIComponent* mind(const Actor* a) { return a->GetComponent<Bor_ShooterAIComponent>(); }
    static Bor_ShooterActorParameterComponent* params(const Actor* a) {
        return a->GetComponent<Bor_ShooterActorParameterComponent>();
    }
    static i32 isDead(Actor* a) {
        EventQueryIsDead q;
        a->onEvent(&q);
        return q.getIsDead();
    }

    // The wave of three flyers at the given places, holding back a linked
    // reward actor, with a Glet reward event for a swallower.
    Bor_ShooterSpawnerComponent* wave(const Vec2d (&at)[3]) {
        m_waveTpl.m_actorPath = Path(FlyerPath);
        m_waveTpl.m_data.m_delay = 0.f;
        m_waveTpl.m_data.m_interval = 0.f;
        m_waveTpl.m_data.m_perBurst = 3;
        m_waveTpl.m_data.m_bursts = 1;
        m_waveTpl.setStartEvent(new EventTrigger());
        auto* glets = new Bor_EventSpawnRewardGlet();
        glets->m_forPlayersOnly = 0;
        m_waveTpl.setRewardEvent(glets);
        m_reward = place<Actor>(Vec3d(0.f, 8.f, 0.f));
        m_reward->setUserFriendly(String8("wave_reward"));
        Actor* owner = place<Actor>(Vec3d(8.f, 0.f, 0.f));
        LinkComponent* link = new LinkComponent();
        ChildEntry child{ObjectPath("wave_reward")};
        child.addTag(StringID(Bor_ShooterSpawnerComponent::TagReward), String8("1"));
        link->getChildren().push_back(child);
        owner->addComponent(link);
        Bor_ShooterSpawnerComponent* w = zoktest::addLoadedComponent<Bor_ShooterSpawnerComponent>(*owner, m_waveTpl);
        EventTrigger start;
        owner->onEvent(&start);
        for (int i = 0; i < 10 && !w->getSpawner().isFinished(); ++i)
            w->Update(CombatDt);
        flush();
        // The three fly in from the spawner to their places.
        for (u32 i = 0; i < w->getSpawned().size() && i < 3; ++i)
            if (Actor* e = w->getSpawned()[i].m_spawnee.getActor()) {
                e->setPos(Vec3d(at[i].x, at[i].y, 0.f));
                m_answers.emplace_back(new HitAnswers(e));
            }
        return w;
    }
    // One frame: every enabled actor of the level, active as the world makes
    // the actors of its active area, then updated; the player's shot, the
    // player's state; then the frame's pending changes.
    void frame() {
        m_clock.m_now += CombatDt;
        Singletons::m_this.setFrameCount(FrameClock::main().getFrameCount() + 1);
        std::vector<Actor*> actors;
        for (u32 i = 0; i < scene()->getActors().size(); ++i)
            actors.push_back(scene()->getActors()[i]);
        for (Actor* a : actors)
            if (a->isEnabled())
                a->onBecomeActive();
        for (Actor* a : actors)
            if (a->isEnabled())
                for (u32 i = 0; i < a->getComponentCount(); ++i)
                    a->getComponentAt(i)->Update(CombatDt);
        if (m_shot)
            m_shot->update(CombatDt);
        if (PhantomComponent* phantom = m_playerActor ? m_playerActor->GetComponent<PhantomComponent>() : nullptr)
            phantom->Update(CombatDt);
        m_player->getStateMachine().update(CombatDt);
        flush();
    }
    // The player's vacuum takes a: its stim reaches a until a asks to be
    // taken, then the pull brings it in and it is swallowed.
    void swallow(Actor* a) {
        ASSERT_TRUE(m_player->getStateMachine().changeState(C::STATE_VACCUM_LOOP));
        const size_t before = m_player->getVacuumSkill().getStack().size();
        for (int i = 0; i < 60 && !params(a)->isVacuumed(); ++i) {
            VacuumStim s;
            s.setSender(m_playerActor->getRef());
            s.m_outlineLength = 10.f;
            a->onEvent(&s);
            frame();
        }
        ASSERT_TRUE(params(a)->isVacuumed());
        for (int i = 0; i < 60 && m_player->getVacuumSkill().getStack().size() == before; ++i)
            frame();
        ASSERT_EQ(m_player->getVacuumSkill().getStack().size(), before + 1) << "swallowed";
        EXPECT_FALSE(a->isEnabled()) << "parked in the stack";
        m_player->getStateMachine().changeState(C::STATE_NORMAL);
    }
    // The player spits its newest swallowed enemy straight ahead; it flies
    // into the victim, which dies, and the flight counts that one hit and,
    // spent, the projectile is retired (destroyed: it was spawned).
    void spitInto(Actor* spat, Actor* victim, const HitAnswers& spatAnswers) {
        const ActorRef spatRef(spat);
        m_player->spit();
        ASSERT_TRUE(spat->isEnabled());
        ASSERT_NE(DynamicCast<Bor_AIShooterEjectedBehavior>(mind(spat)->getCurrentBehavior()), nullptr)
            << "the spat enemy flies as a projectile";
        for (int i = 0; i < 60 && !isDead(victim); ++i)
            frame();
        EXPECT_EQ(isDead(victim), 1);
        EXPECT_EQ(mind(victim)->getShotsTaken(), 1u);
        EXPECT_EQ(spatAnswers.count, 1) << "the victim answered the flying enemy";
        EXPECT_EQ(spatRef.getActor(), nullptr) << "the spent projectile is retired";
    }
    // A shot of the player's flying from the player's position along dir.
    void shoot(Vec2d dir) {
        Actor* shot = place<Actor>(Vec3d(m_playerActor->get2DPos().x, m_playerActor->get2DPos().y, 0.f));
        if (AIData* data = AIManager::instance()->addActor(ActorRef(shot), DepthRange(0.f)))
            data->m_faction = HeroFaction;
        m_shotTpl.m_shape = new PhysShapeCircle(0.25f);
        m_shotTpl.m_velocity = Vec2d(12.f, 0.f);
        m_shot.reset(new Bor_BasicBullet());
        m_shot->init(shot, &m_shotTpl);
        m_shot->setLauncher(m_playerActor->getRef());
        m_shot->onBecomeActive();
        m_shot->setDirection(dir);
    }

    CombatClock m_clock;
    std::unique_ptr<StimsManager> m_stims;
    SystemAdapter* m_previousClock = nullptr;
    Bor_GameManagerConfig_Template m_config;
    Bor_GameManager* m_manager = nullptr;
    StickToPolylinePhysComponent_Template m_moverTpl;
    std::unique_ptr<PhantomComponent_Template> m_bodyTpl;
    Bor_ShooterControllerComponent_Template m_ctlTpl;
    Actor* m_playerActor = nullptr;
    Bor_Player* m_record0 = nullptr; // the game manager's
    C* m_player = nullptr;
    Bor_ShooterSpawnerComponent_Template m_waveTpl;
    Bor_BasicBullet_Template m_shotTpl;
    std::unique_ptr<Bor_BasicBullet> m_shot;
    std::vector<std::unique_ptr<HitAnswers>> m_answers;
    std::vector<std::unique_ptr<SpawneeGenerator>> m_generators;
    Actor* m_reward = nullptr;
};

// The row: the third enemy shot (true) or swallowed (false).
class ShooterWaveEndToEndTest : public ShooterCombatFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ShooterWaveEndToEndTest, ASwallowedEnemySpatIntoTheNextKillsItAndTheLastFallDecidesTheWavesReward) {
    const bool lastShot = GetParam();
    player(Vec2d(0.f, 0.f));
    const Vec2d places[3] = {Vec2d(1.5f, 1.5f), Vec2d(3.f, 0.f), Vec2d(-3.f, 0.f)};
    Bor_ShooterSpawnerComponent* w = wave(places);
    ASSERT_EQ(w->getSpawned().size(), 3u) << "spawned from the flyer's file";
    Actor* first = w->getSpawned()[0].m_spawnee.getActor();
    Actor* second = w->getSpawned()[1].m_spawnee.getActor();
    Actor* third = w->getSpawned()[2].m_spawnee.getActor();
    ASSERT_TRUE(first && second && third);
    ASSERT_TRUE(w->isTracking());
    ASSERT_NE(w->getRewardEvent(), nullptr);
    EXPECT_FALSE(m_reward->isEnabled()) << "held back until the wave is won";
    frame();

    // The first is swallowed: the wave counts it as fallen to the player.
    swallow(first);
    EXPECT_FALSE(w->isAllDead());

    // Spat straight ahead, it flies into the second, which dies.
    spitInto(first, second, *m_answers[0]);
    EXPECT_EQ(isDead(third), 0);
    EXPECT_FALSE(w->isAllDead());

    const u32 requests = m_manager->getRewardRequestCount();
    const u32 spawned = m_manager->getSpawnedRewardCount();
    if (lastShot) {
        shoot(Vec2d(-1.f, 0.f));
        for (int i = 0; i < 30 && !isDead(third); ++i)
            frame();
        EXPECT_EQ(isDead(third), 1) << "shot";
    } else {
        swallow(third);
    }
    frame();
    EXPECT_TRUE(w->isAllDead()) << "the wave is won";
    EXPECT_EQ(w->isLastDeathSwallowed(), !lastShot);
    EXPECT_TRUE(m_reward->isEnabled()) << "the held-back reward comes out";
    if (lastShot) {
        EXPECT_EQ(m_reward->get2DPos(), third->get2DPos()) << "where the last enemy fell";
        EXPECT_EQ(m_manager->getRewardRequestCount(), requests) << "no reward event after a shot";
    } else {
        EXPECT_EQ(m_manager->getRewardRequestCount(), requests + 1) << "one reward event for the wave";
        EXPECT_EQ(m_manager->getSpawnedRewardCount(), spawned + 3) << "worth the wave's three";
    }
}

INSTANTIATE_TEST_SUITE_P(TheLastEnemy, ShooterWaveEndToEndTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Shot" : "Swallowed");
                         });

// The gunner's animation as the test plays it: a shot that starts reaches
// its hit marker and its end at once.
void playShot(Actor* gunner) {
    const auto* attack =
        DynamicCast<Bor_AIShooterAttackBehavior>(gunner->GetComponent<Bor_ShooterAIComponent>()->getCurrentBehavior());
    if (!attack || !attack->getShootAction() || attack->getCurrentAction() != attack->getShootAction())
        return;
    for (const StringID marker : {StringID("MRK_Perform_Hit"), StringID(u32(AIAction_Template::DefaultEndMarker))}) {
        AnimGameplayEvent e;
        e.m_name = marker;
        gunner->onEvent(&e);
    }
}

TEST_F(ShooterCombatFixture, ABurstOfThreeHitsTheFlyingPlayerOnceThenTheSwallowedGunnerIsSpatIntoAnotherEnemy) {
    C* c = player(Vec2d(0.f, 0.f));
    Actor* gunner = spawn(GunnerPath, Vec2d(4.f, 0.f));
    Actor* other = spawn(FlyerPath, Vec2d(6.f, 0.f));
    ASSERT_TRUE(gunner && other);
    m_answers.emplace_back(new HitAnswers(gunner));
    ASSERT_NE(DynamicCast<Bor_AIShooterAttackBehavior>(mind(gunner)->getCurrentBehavior()), nullptr);

    // The burst's timing, as a wave hands it to its gunners: three shots
    // a tenth of a second apart.
    EventTimedSpawnerDataSet timing;
    timing.setDelay(0.f);
    timing.setInterval(0.1f);
    timing.setPerBurst(3);
    timing.setBursts(1);
    timing.setBurstDelay(1.f);
    gunner->onEvent(&timing);

    std::set<u32> bullets;
    for (int i = 0; i < 90; ++i) {
        playShot(gunner);
        frame();
        for (u32 k = 0; k < scene()->getActors().size(); ++k)
            if (scene()->getActors()[k]->getTemplatePathRef() == Path(BulletPath)) {
                bullets.insert(scene()->getActors()[k]->getRef().getValue());
            }
    }
    EXPECT_EQ(bullets.size(), 3u) << "one burst of three bullet actors";
    EXPECT_EQ(m_record0->m_hitPoints, 2) << "hit once: the rest of the burst came during its immunity";
    EXPECT_EQ(m_record0->m_hurtInLevel, 1);
    for (u32 k = 0; k < scene()->getActors().size(); ++k)
        EXPECT_NE(scene()->getActors()[k]->getTemplatePathRef(), Path(BulletPath)) << "every bullet spent";

    // The player swallows the gunner and spits it into the other enemy.
    c->getStateMachine().changeState(C::STATE_NORMAL);
    swallow(gunner);
    spitInto(gunner, other, *m_answers[0]);
    EXPECT_EQ(m_record0->m_hitPoints, 2);
}

} // namespace shootercombate2e
