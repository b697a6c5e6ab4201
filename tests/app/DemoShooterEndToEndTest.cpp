// The demo's shooter actors end to end, on the program's road: every class
// registered by the game's hook object as start-up does, the templates the
// demo data writes (the shooter hero, its base shot, a vacuumable enemy and
// a pod that spits shots) read from the in-memory disc and spawned, the
// physics world, the stims manager and the game manager. The hero's vacuum
// is held (its state and the skill's frame as the vacuum state drives them)
// over the 4-point outline of its animation: both enemies are pulled in
// and swallowed, then spat in turn, the pod's entries spawning shots and
// the enemy enabled at the mouth with its eject event.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Spawner.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "game/ai/Bor_SimpleAIComponent.h"
#include "game/events/Bor_ShooterEvents.h"
#include "game/shooter/Bor_ShooterActorParameterComponent.h"
#include "game/shooter/Bor_ShooterControllerComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "support/AnimationFixtures.h"
#include "support/ComponentLoading.h"
#include "tests/game/GameSpawnRoadTestSupport.h"
#include "tools/demo_data/DemoShooterData.h"

namespace demoshooterendtoendtest {

using namespace ZOK;

// Notes the exchange's events an actor receives.
class ExchangeLog : public IEventListener {
public:
    void listenTo(Actor* a) {
        m_actor = ActorRef(a);
        for (u32 crc : crcs())
            a->registerEvent(crc, this);
    }
    ~ExchangeLog() {
        if (Actor* a = m_actor.getActor())
            for (u32 crc : crcs())
                a->unregisterEvent(crc, this);
    }
    static std::vector<u32> crcs() {
        return {Bor_EventShooterSwallow::GetClassCRCStatic(), Bor_EventShooterEjectActor::GetClassCRCStatic(),
                EventSetDirection::GetClassCRCStatic()};
    }
    void onEvent(Event* e) override {
        if (DynamicCast<Bor_EventShooterSwallow>(e))
            ++swallowed;
        else if (DynamicCast<Bor_EventShooterEjectActor>(e))
            ++ejected;
        else if (DynamicCast<EventSetDirection>(e))
            ++directed;
    }
    ActorRef m_actor; // a spawned actor may be destroyed first
    int swallowed = 0, ejected = 0, directed = 0;
};

class DemoShooterEndToEndTest : public gameinterfacetest::GameSpawnRoadFixture {
protected:
    void putTemplates() override {
        GameSpawnRoadFixture::putTemplates();
        for (demoshooter::File& file : demoshooter::files())
            m_disc.put(cooked(file.path), file.bytes);
    }
    void SetUp() override {
        GameSpawnRoadFixture::SetUp();
        m_record.m_worldManager->switchToWorld(m_world);
        if (!StimsManager::instance())
            m_ownStims.reset(new StimsManager());
    }
    void TearDown() override {
        m_logs.clear();
        m_generators.clear();
        m_ownStims.reset();
        GameSpawnRoadFixture::TearDown();
    }
    // An actor of that demo template at pos, spawned into the root scene.
    Actor* spawn(const char* path, Vec3d pos) {
        if (!Spawner::exists())
            Spawner::create();
        m_generators.emplace_back(new SpawneeGenerator());
        if (!Spawner::instance()->declareNeedsSpawnee(static_cast<ResourceGroup*>(nullptr), m_generators.back().get(),
                                                      Path(path)))
            return nullptr;
        Actor* a = m_generators.back()->getSpawnee(scene(), pos, 0.f);
        flush();
        return a;
    }
    // A phantom so that the stims find the actor.
    void addPhantom(Actor* a) {
        m_phantomTpls.emplace_back(new PhantomComponent_Template());
        m_phantomTpls.back()->setShape(new PhysShapeCircle(0.4f));
        m_phantomTpls.back()->m_collisionFilter = 4;
        PhantomComponent* p = zoktest::addLoadedComponent<PhantomComponent>(*a, *m_phantomTpls.back());
        p->onBecomeActive();
    }
    void updateAll(f32 dt, Actor* except) {
        for (u32 i = 0; i < scene()->getActors().size(); ++i) {
            Actor* a = scene()->getActors()[i];
            if (a == except || !a->isEnabled())
                continue;
            for (u32 c = 0; c < a->getComponentCount(); ++c)
                if (DynamicCast<Bor_ShooterActorParameterComponent>(a->getComponentAt(c)) ||
                    DynamicCast<PhantomComponent>(a->getComponentAt(c)))
                    a->getComponentAt(c)->Update(dt);
        }
        flush();
    }
    u32 countOf(const char* path) const {
        u32 n = 0;
        for (u32 i = 0; i < scene()->getActors().size(); ++i)
            n += scene()->getActors()[i]->getTemplatePathRef() == Path(path) ? 1u : 0u;
        return n;
    }

    std::unique_ptr<StimsManager> m_ownStims;
    std::vector<std::unique_ptr<SpawneeGenerator>> m_generators;
    std::vector<std::unique_ptr<ExchangeLog>> m_logs;
    std::vector<std::unique_ptr<PhantomComponent_Template>> m_phantomTpls;
    AnimSkeleton m_skeleton;
    Bor_SimpleAIComponent_Template m_mindTpl;
    Bor_ShooterActorParameterComponent_Template m_deadTpl;
};

TEST_F(DemoShooterEndToEndTest, TheDemoTemplatesReadWithTheirComponents) {
    Actor* hero = spawn(demoshooter::HeroTemplatePath, Vec3d(0.f, 0.f, 0.f));
    ASSERT_NE(hero, nullptr);
    Bor_ShooterControllerComponent* c = hero->GetComponent<Bor_ShooterControllerComponent>();
    ASSERT_NE(c, nullptr);
    const Bor_ShooterControllerComponent_Template* tpl = c->getShooterTemplate();
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(tpl->m_mouthBone, StringID(demoshooter::MouthBone));
    EXPECT_EQ(tpl->m_swallowBone, StringID(demoshooter::SwallowBone));
    EXPECT_EQ(tpl->m_vacuum.m_forceModifier.m_polylineData.m_polylineName, StringID(demoshooter::VacuumPolyline));
    EXPECT_EQ(tpl->m_baseShotPath, Path(demoshooter::ShotTemplatePath));
    EXPECT_NE(hero->GetComponent<AnimatedComponent>(), nullptr);
    EXPECT_EQ(c->getStateId(), u32(Bor_ShooterControllerComponent::STATE_WAIT_PLAYER));
    EXPECT_EQ(c->getBaseShotPool().getAllActors().size(), 10u) << "the base shot's pool of ten";
    for (const char* path : {demoshooter::EnemyTemplatePath, demoshooter::PodTemplatePath}) {
        Actor* e = spawn(path, Vec3d(2.f, 0.f, 0.f));
        ASSERT_NE(e, nullptr) << path;
        const Bor_ShooterActorParameterComponent* p = e->GetComponent<Bor_ShooterActorParameterComponent>();
        ASSERT_NE(p, nullptr) << path;
        EXPECT_EQ(p->getStackData()->m_stackSize, 1u) << path;
    }
    const Bor_ShooterActorParameterComponent* pod =
        spawn(demoshooter::PodTemplatePath, Vec3d(2.f, 1.f, 0.f))->GetComponent<Bor_ShooterActorParameterComponent>();
    EXPECT_EQ(pod->getStackData()->m_spawnPath, Path(demoshooter::ShotTemplatePath));
}

TEST_F(DemoShooterEndToEndTest, TheHeroVacuumsBothEnemiesAndSpitsThemInTurn) {
    using C = Bor_ShooterControllerComponent;
    Actor* hero = spawn(demoshooter::HeroTemplatePath, Vec3d(0.f, 0.f, 0.f));
    ASSERT_NE(hero, nullptr);
    C* c = hero->GetComponent<C>();
    ASSERT_NE(c, nullptr);
    Actor* enemy = spawn(demoshooter::EnemyTemplatePath, Vec3d(2.5f, -0.3f, 0.f));
    Actor* pod = spawn(demoshooter::PodTemplatePath, Vec3d(2.f, 0.3f, 0.f));
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(pod, nullptr);
    addPhantom(enemy);
    addPhantom(pod);
    for (Actor* a : {enemy, pod}) {
        m_logs.emplace_back(new ExchangeLog());
        m_logs.back()->listenTo(a);
    }
    // The hero's figure is its demo skeleton, given as the pose (the
    // textures are not on this disc); the outline of its frame: the mouth
    // at (0.6, 0), opening 3 ahead.
    AnimatedComponent* anim = hero->GetComponent<AnimatedComponent>();
    ASSERT_NE(anim, nullptr);
    const std::vector<demoshooter::File> files = demoshooter::files();
    ASSERT_TRUE(testsupport::readAnimationFile(m_skeleton, files[4].bytes.data(), files[4].bytes.size(), true));
    hero->setFlag(Pickable::Flag_PhysicalReady, true);
    anim->setSkeleton(&m_skeleton);
    anim->setLoaded(1);
    c->onResourceReady();
    EXPECT_NE(c->getMouthBone(), 0xFFFFFFFFu);
    EXPECT_NE(c->getSwallowBone(), 0xFFFFFFFFu);
    const Vec2d outline[4] = {Vec2d(0.6f, 0.2f), Vec2d(3.6f, 1.f), Vec2d(3.6f, -1.f), Vec2d(0.6f, -0.2f)};
    VacuumSkill& skill = c->getVacuumSkill();
    PlayerStateMachine& machine = c->getStateMachine();
    ASSERT_TRUE(machine.changeState(C::STATE_VACCUM_LOOP));
    skill.addVacuum();
    EXPECT_EQ(PhysWorld::instance()->getWindForceModifiers().size(), 1u);
    const f32 dt = 1.f / 60.f;
    int frames = 0;
    for (; frames < 240 && skill.getStack().size() < 3; ++frames) {
        anim->beginPolylineFrame();
        anim->addCurrentPolyline(StringID(demoshooter::VacuumPolyline), outline, 4);
        skill.setOutlineScale(1.f);
        skill.aspirate();
        Vec3d swallowAt;
        c->getSwallowPos(swallowAt);
        skill.aspirationUpdate(dt, swallowAt);
        StimsManager::instance()->update(dt);
        updateAll(dt, hero);
    }
    ASSERT_EQ(skill.getStack().size(), 3u) << "the enemy's entry and the pod's two, after " << frames << " frames";
    EXPECT_LT(frames, 120) << "about 0.7 s of gauge and 0.2 s of pull";
    EXPECT_EQ(m_logs[0]->swallowed, 1);
    EXPECT_EQ(m_logs[1]->swallowed, 1);
    EXPECT_FALSE(enemy->isEnabled());
    EXPECT_FALSE(pod->isEnabled());
    skill.removeVacuum();
    skill.aspirationFinished();
    EXPECT_EQ(PhysWorld::instance()->getWindForceModifiers().size(), 0u);
    ASSERT_TRUE(machine.changeState(C::STATE_NORMAL));

    // Spat newest first: each spit from the animation's spit marker.
    const u32 shotsBefore = countOf(demoshooter::ShotTemplatePath);
    AnimGameplayEvent spitMarker;
    spitMarker.m_name = StringID(0x8065C619u);
    const ActorRef podRef(pod);
    for (int i = 0; i < 3; ++i)
        hero->onEvent(&spitMarker);
    flush();
    EXPECT_EQ(skill.getStack().size(), 0u);
    EXPECT_EQ(m_logs[0]->ejected, 1) << "the enemy came out itself";
    EXPECT_TRUE(enemy->isEnabled());
    EXPECT_EQ(m_logs[1]->ejected, 0) << "the pod's entries spawn shots";
    EXPECT_GE(countOf(demoshooter::ShotTemplatePath), shotsBefore + 2);
    // The pod was spawned: retired by destruction once its last entry went.
    EXPECT_EQ(podRef.getActor(), nullptr);
    // The enemy came out at the mouth bone, a little in front of the hero
    // (its height is its mover's once its physics is back).
    Vec3d mouth;
    ASSERT_TRUE(anim->getBonePos(c->getMouthBone(), mouth, 0));
    EXPECT_NEAR(enemy->getPos().x, mouth.x, 1e-4f);
    EXPECT_NEAR(enemy->getDepth(), hero->getDepth() - 0.02f, 1e-5f);
}

// A dead vacuumable actor gives its death spawn once: the first at its
// place, the others around it by two draws of the shared seeder each (the
// angle, then the distance from 0.2 to 0.5).
TEST_F(DemoShooterEndToEndTest, ADeadActorScattersItsDeathSpawnOnce) {
    // The templates outlive the scene's actors: the fixture's.
    Bor_SimpleAIComponent_Template& mindTpl = m_mindTpl;
    mindTpl.m_health = 0;
    Bor_ShooterActorParameterComponent_Template& paramTpl = m_deadTpl;
    paramTpl.m_deathSpawnPath = Path(demoshooter::ShotTemplatePath);
    paramTpl.m_deathSpawnCount = 3;
    Actor* dead = place<Actor>(Vec3d(4.f, 2.f, 0.f));
    zoktest::addLoadedComponent<Bor_SimpleAIComponent>(*dead, mindTpl);
    Bor_ShooterActorParameterComponent* p =
        zoktest::addLoadedComponent<Bor_ShooterActorParameterComponent>(*dead, paramTpl);
    const u32 before = countOf(demoshooter::ShotTemplatePath);
    Seeder::resetShared(77);
    Seeder expected(77);
    p->Update(1.f / 60.f);
    flush();
    EXPECT_TRUE(p->isRewardGiven());
    std::vector<Vec2d> spawned;
    for (u32 i = 0; i < scene()->getActors().size(); ++i) {
        Actor* a = scene()->getActors()[i];
        if (a->getTemplatePathRef() == Path(demoshooter::ShotTemplatePath))
            spawned.push_back(a->get2DPos());
    }
    ASSERT_EQ(spawned.size(), before + 3u);
    const std::vector<Vec2d> last(spawned.end() - 3, spawned.end());
    EXPECT_EQ(last[0], Vec2d(4.f, 2.f));
    for (int i = 1; i < 3; ++i) {
        const f32 angle = 2.f * MTH_PI * expected.GetFloat() - MTH_PI;
        const f32 distance = 0.2f + 0.3f * expected.GetFloat();
        EXPECT_NEAR(last[i].x, 4.f + std::cos(angle) * distance, 1e-5f) << i;
        EXPECT_NEAR(last[i].y, 2.f + std::sin(angle) * distance, 1e-5f) << i;
    }
    p->Update(1.f / 60.f);
    flush();
    EXPECT_EQ(countOf(demoshooter::ShotTemplatePath), before + 3u) << "once";
}

} // namespace demoshooterendtoendtest
