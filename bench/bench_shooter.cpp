// The shooter's vacuum frame: four vacuums, each pulling 8 actors, among
// 100 vacuumable actors (a circle phantom and the shooter actor-parameter
// component each). Each iteration runs, per vacuum, the owner's writes and
// the skill's frame (outline rebuilt from the 4-point polyline of the
// owner's animation frame into the fixed array, one pooled VacuumStim sent,
// the aspiration list and the 10 held slots walked), then the stims
// manager's pass (the sweeps and the deliveries to the actors the outlines
// touch) and the 100 components' updates (gauge, shake). It is set against
// the bare loop over the same four polygons: requestStim, fill and sendStim,
// the same pass and the same 100 updates.
//
// The bullets: 200 basic bullets in a box of polylines (half of them
// bouncing, a quarter seeking), each frame one sweep against the
// characters' phantoms and one against the environment into the fixed
// 15-contact array. The box's edges carry no material, so a bullet passes
// them; it is put back inside the box when it leaves (in both loops). Set
// against the plain loop of the same moves with one rayCastEnvironment each.
//
// The waves: 8 shooter spawners of 12 living spawnees each (their records
// made by the spawner's own creation step), each frame every wave's watch
// (every spawnee asked whether it is dead, then whether it was swallowed,
// the bound actors and the linked waves looked at). Set against the bare
// walk of the same 96 references asking the same two questions.
//
// The shooter enemies: 60 Bor_ShooterAIComponent enemies whose default
// behaviour is the burst attack (three shots a burst, 0.2 s apart, a second
// between bursts; idle actions stand for the shots, so that no actor is
// spawned), aiming at one victim, and 200 Bor_BulletAIComponent actors in
// flight (a quarter of them Bor_SeekingBulletAIComponent seeking the
// victim), each with a physics body: per enemy one behaviour update, the
// orientation and fog inputs; per bullet one force and one nose test (a
// circle, no environment near). Set against 260 Bor_SimpleAIComponent
// flyers with an idle behaviour, the same count of game minds doing the
// least a mind does. Goal: within 2x, no allocation once warm.
//
// The pulled actors never arrive (a pull of 10^6 s), so the lists keep
// their 8 entries. Allocations are counted after a warm-up frame: the
// aspiration lists and stacks keep their capacity.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/PhysComponent.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_SimpleAIComponent.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_ShooterEvents.h"
#include "game/registration/Bor_Registration.h"
#include "game/shooter/Bor_AIShooterAttackBehavior.h"
#include "game/shooter/Bor_BasicBullet.h"
#include "game/shooter/Bor_BulletAIComponent.h"
#include "game/shooter/Bor_ShooterAIComponent.h"
#include "game/shooter/Bor_ShooterActorParameterComponent.h"
#include "game/shooter/Bor_ShooterSpawnerComponent.h"
#include "game/shooter/Bor_ShooterVacuumSkill.h"
#include "gameplay/ai/AIIdleAction.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/AllocationCounter.h"
#include "support/ComponentLoading.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

constexpr int Vacuums = 4;
constexpr int PulledEach = 8;
constexpr int Actors = 100; // 10 x 10, 1.5 units apart

struct VacuumField {
    IdServer ids;
    ObjectIdServer objectIds;
    PhysWorld world;
    ActorsManager actors;
    StimsManager stims;
    AnimSkeleton skeleton;
    PhysShapeCircle phantomShape{0.4f};
    Bor_ShooterActorParameterComponent_Template paramTpl;
    VacuumSkill_Template skillTpl;
    std::vector<Actor*> field;
    std::vector<Bor_ShooterActorParameterComponent*> params;
    std::vector<PhysPhantom*> phantoms;
    std::vector<Actor*> owners;
    std::vector<AnimatedComponent*> anims;
    std::vector<std::unique_ptr<VacuumSkill>> skills;
    std::vector<std::vector<Vec2d>> outlines;

    VacuumField() {
        registerEvents(actors.getEventsFactory());
        skeleton.addBone(StringID("root"));
        paramTpl.m_vacuumable = 0; // the gauge fills but never asks
        paramTpl.m_stackData.m_stackSize = 1;
        skillTpl.m_aspirationTime = 1e6f;
        skillTpl.m_stackCapacity = 100;
        skillTpl.m_forceModifier.m_shapeType = PhysForceModifier::ShapeType_Polyline;
        skillTpl.m_forceModifier.m_polylineData.m_polylineName = StringID("vacuum");
        for (int i = 0; i < Actors; ++i) {
            Actor* a = new Actor();
            a->setPos(Vec3d(f32(i % 10) * 1.5f, f32(i / 10) * 1.5f, 0.f));
            a->onBecomeActive();
            auto* p = static_cast<Bor_ShooterActorParameterComponent*>(paramTpl.createComponent());
            p->setTemplate(&paramTpl);
            a->addComponent(p);
            p->onActorLoaded(Pickable::HotReloadType(0));
            PhysPhantomInitCommonInfo info;
            info.m_pos = a->get2DPos();
            info.m_angle = 0.f;
            info.m_owner = a->getRef();
            info.m_shape = &phantomShape;
            info.m_group = CollisionGroup_Actor;
            PhysPhantom* ph = world.allocPhantom(info);
            ph->updateAABB();
            world.insertPhantom(ph, 0.f);
            field.push_back(a);
            params.push_back(p);
            phantoms.push_back(ph);
        }
        // The vacuums in the field's four quarters, facing right; each
        // outline (clockwise) covers a few actors.
        const Vec2d at[Vacuums] = {Vec2d(0.f, 2.f), Vec2d(0.f, 9.f), Vec2d(7.f, 2.f), Vec2d(7.f, 9.f)};
        for (int v = 0; v < Vacuums; ++v) {
            Actor* o = new Actor();
            o->setPos(Vec3d(at[v].x, at[v].y, 0.f));
            o->setFlag(Pickable::Flag_PhysicalReady, true);
            AnimatedComponent* anim = new AnimatedComponent();
            o->addComponent(anim);
            anim->setSkeleton(&skeleton);
            anim->setLoaded(1);
            owners.push_back(o);
            anims.push_back(anim);
            outlines.push_back({at[v] + Vec2d(0.3f, 0.3f), at[v] + Vec2d(4.f, 1.5f), at[v] + Vec2d(4.f, -1.5f),
                                at[v] + Vec2d(0.3f, -0.3f)});
            skills.emplace_back(new VacuumSkill());
            skills.back()->initialize(o, anim, &skillTpl);
            skills.back()->addVacuum();
            // Eight actors accepted and being pulled.
            for (int k = 0; k < PulledEach; ++k) {
                Bor_EventShooterVacuumed ask;
                ask.setSender(field[(v * 25 + k * 3) % Actors]->getRef());
                skills.back()->processVacuumed(&ask);
            }
        }
    }
    ~VacuumField() {
        skills.clear();
        for (PhysPhantom* p : phantoms) {
            world.removePhantom(p);
            world.deallocPhantom(p);
        }
        for (Actor* a : field)
            delete a;
        for (Actor* o : owners)
            delete o;
    }
    // The owner's animation shows the outline this frame.
    void showOutlines() {
        for (int v = 0; v < Vacuums; ++v) {
            anims[v]->beginPolylineFrame();
            anims[v]->addCurrentPolyline(StringID("vacuum"), outlines[v].data(), 4);
        }
    }
    void actorsUpdate() {
        for (Bor_ShooterActorParameterComponent* p : params)
            p->Update(1.f / 60.f);
    }
    void vacuumFrame() {
        showOutlines();
        for (int v = 0; v < Vacuums; ++v) {
            VacuumSkill& s = *skills[v];
            s.setOutlineScale(1.f);
            s.aspirate();
            s.aspirationUpdate(1.f / 60.f, owners[v]->getPos());
            s.updateSpecificProjectiles(owners[v]->getPos());
        }
        stims.update(1.f / 60.f);
        actorsUpdate();
    }
    // The same four stims over the same polygons, by hand.
    void bareFrame() {
        showOutlines();
        for (int v = 0; v < Vacuums; ++v) {
            const PhysShapePolygon& polygon = skills[v]->getForceZone().getOutline();
            VacuumStim* stim = stims.requestStim<VacuumStim>(&polygon);
            if (!stim)
                continue;
            stim->setPrevPos(owners[v]->get2DPos());
            stim->setPos(owners[v]->get2DPos());
            stim->setSender(owners[v]->getRef());
            stim->m_outlineLength = 3.7f;
            stim->m_strength = 1.f;
            stims.sendStim(stim);
        }
        stims.update(1.f / 60.f);
        actorsUpdate();
    }
    u32 underVacuum() const {
        u32 n = 0;
        for (const Bor_ShooterActorParameterComponent* p : params)
            n += p->getVacuumGauge() > 0.f ? 1u : 0u;
        return n;
    }
};

void BM_VacuumFrame_4Vacuums8Pulled100Actors(benchmark::State& state) {
    installCountingHooks();
    VacuumField f;
    f.vacuumFrame();
    u64 frames = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        f.vacuumFrame();
        ++frames;
    }
    s_counting = false;
    state.counters["allocations_per_frame_warm"] = frames ? double(s_allocations) / double(frames) : 0.0;
    state.counters["actors_with_gauge"] = double(f.underVacuum());
    state.counters["pulled"] = double(f.skills[0]->getAspirationList().size() * Vacuums);
}
BENCHMARK(BM_VacuumFrame_4Vacuums8Pulled100Actors)->Unit(benchmark::kMicrosecond);

void BM_BareVacuumStims_4Polygons100Actors(benchmark::State& state) {
    installCountingHooks();
    VacuumField f;
    f.vacuumFrame(); // the polygons once built
    f.bareFrame();
    u64 frames = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        f.bareFrame();
        ++frames;
    }
    s_counting = false;
    state.counters["allocations_per_frame_warm"] = frames ? double(s_allocations) / double(frames) : 0.0;
    state.counters["actors_with_gauge"] = double(f.underVacuum());
}
BENCHMARK(BM_BareVacuumStims_4Polygons100Actors)->Unit(benchmark::kMicrosecond);

constexpr int Bullets = 200;
constexpr f32 BoxHalf = 10.f;

struct BulletBox {
    IdServer ids;
    ObjectIdServer objectIds;
    PhysWorld world;
    ActorsManager actors;
    StimsManager stims;
    Scene scene;
    std::unique_ptr<PolyLine> box;
    Bor_BasicBullet_Template plainTpl, bounceTpl, seekTpl;
    std::vector<Actor*> actorsList;
    std::vector<std::unique_ptr<Bor_BasicBullet>> bullets;
    std::vector<Vec2d> points, directions;

    BulletBox() {
        registerEvents(actors.getEventsFactory());
        scene.setActive(1);
        box.reset(new PolyLine());
        for (const Vec2d& p : {Vec2d(-BoxHalf, -BoxHalf), Vec2d(BoxHalf, -BoxHalf), Vec2d(BoxHalf, BoxHalf),
                               Vec2d(-BoxHalf, BoxHalf), Vec2d(-BoxHalf, -BoxHalf)})
            box->addPoint(p);
        box->forceRecomputeData();
        box->onAddedToScene(&scene);
        box->registerPhysic();
        world.update(1.f / 60.f);
        for (Bor_BasicBullet_Template* t : {&plainTpl, &bounceTpl, &seekTpl}) {
            t->m_shape = new PhysShapeCircle(0.1f);
            t->m_velocity = Vec2d(6.f, 0.f);
            t->m_maxHits = 0;
            t->m_destroyOffScreen = 0;
            t->m_destroyOnEnvironment = 0;
            t->m_environmentContacts = 1;
        }
        bounceTpl.m_bounce = 1;
        bounceTpl.m_maxBounces = 0xFFFFFFFFu;
        seekTpl.m_autoSeek = 1;
        seekTpl.m_seekDelay = 0.f;
        seekTpl.m_seekPeriod = 0.25f;
        seekTpl.m_seekRange = 3.f;
        for (int i = 0; i < Bullets; ++i) {
            Actor* a = new Actor();
            const Vec2d at(-BoxHalf + 0.5f + f32(i % 20) * 0.95f, -BoxHalf + 0.5f + f32(i / 20) * 1.9f);
            a->setPos(Vec3d(at.x, at.y, 0.f));
            a->onBecomeActive();
            const f32 angle = f32(i) * 0.7f;
            const Vec2d dir(std::cos(angle), std::sin(angle));
            const Bor_BasicBullet_Template* t = i % 2 == 0 ? &bounceTpl : (i % 4 == 1 ? &seekTpl : &plainTpl);
            bullets.emplace_back(new Bor_BasicBullet());
            bullets.back()->init(a, t);
            bullets.back()->onBecomeActive();
            bullets.back()->setDirection(dir);
            actorsList.push_back(a);
            points.push_back(at);
            directions.push_back(dir);
        }
    }
    ~BulletBox() {
        bullets.clear();
        for (Actor* a : actorsList)
            delete a;
        box->unregisterPhysic();
    }
    static bool inside(const Vec2d& p) { return p.x > -BoxHalf && p.x < BoxHalf && p.y > -BoxHalf && p.y < BoxHalf; }
    void bulletFrame() {
        for (int i = 0; i < Bullets; ++i) {
            bullets[i]->update(1.f / 60.f);
            if (!inside(actorsList[i]->get2DPos()))
                actorsList[i]->set2DPos(Vec2d(0.f, 0.f));
        }
    }
    // The same moves, one ray each.
    u32 plainFrame() {
        u32 touched = 0;
        for (int i = 0; i < Bullets; ++i) {
            const Vec2d from = points[i];
            Vec2d to = from + directions[i] * (6.f / 60.f);
            PhysRayCastContactsContainer rays;
            if (world.rayCastEnvironment(from, to, Bor_BasicBullet::EnvironmentFilter, 0.f, rays))
                ++touched;
            if (!inside(to))
                to = Vec2d(0.f, 0.f);
            points[i] = to;
        }
        return touched;
    }
};

void BM_BasicBullets_200InABox(benchmark::State& state) {
    installCountingHooks();
    BulletBox b;
    b.bulletFrame();
    u64 frames = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        b.bulletFrame();
        ++frames;
    }
    s_counting = false;
    state.counters["allocations_per_frame_warm"] = frames ? double(s_allocations) / double(frames) : 0.0;
    u32 bounces = 0;
    for (const auto& bullet : b.bullets)
        bounces += bullet->getBounceCount();
    state.counters["bounces"] = double(bounces);
}
BENCHMARK(BM_BasicBullets_200InABox)->Unit(benchmark::kMicrosecond);

void BM_PlainRayCasts_200InABox(benchmark::State& state) {
    installCountingHooks();
    BulletBox b;
    b.plainFrame();
    u64 frames = 0;
    u64 touched = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        touched += b.plainFrame();
        ++frames;
    }
    s_counting = false;
    state.counters["allocations_per_frame_warm"] = frames ? double(s_allocations) / double(frames) : 0.0;
    benchmark::DoNotOptimize(touched);
}
BENCHMARK(BM_PlainRayCasts_200InABox)->Unit(benchmark::kMicrosecond);

constexpr int Waves = 8;
constexpr int SpawneesEach = 12;

struct WaveField {
    IdServer ids;
    ObjectIdServer objectIds;
    ActorsManager actors;
    Bor_ShooterSpawnerComponent_Template tpl;
    std::vector<Actor*> owners, spawnees;
    std::vector<Bor_ShooterSpawnerComponent*> waves;
    std::vector<ActorRef> refs;

    WaveField() {
        registerEvents(actors.getEventsFactory());
        for (int w = 0; w < Waves; ++w) {
            Actor* owner = new Actor();
            owner->onBecomeActive();
            auto* wave = static_cast<Bor_ShooterSpawnerComponent*>(tpl.createComponent());
            wave->setTemplate(&tpl);
            owner->addComponent(wave);
            wave->onActorLoaded(Pickable::HotReloadType(0));
            for (int i = 0; i < SpawneesEach; ++i) {
                Actor* a = new Actor();
                a->onBecomeActive();
                wave->onSpawneeCreated(a);
                spawnees.push_back(a);
                refs.push_back(ActorRef(a));
            }
            owners.push_back(owner);
            waves.push_back(wave);
        }
    }
    ~WaveField() {
        for (Actor* a : owners)
            delete a;
        for (Actor* a : spawnees)
            delete a;
    }
    u32 waveFrame() {
        u32 dead = 0;
        for (Bor_ShooterSpawnerComponent* wave : waves) {
            dead += wave->hasAllSpawneeDead() ? 1u : 0u;
            wave->checkActorBindedToSpawnee();
            dead += wave->checkLinkedSpawners() ? 0u : 1u;
        }
        return dead;
    }
    u32 bareFrame() {
        u32 dead = 0;
        for (const ActorRef& ref : refs) {
            Actor* a = ref.getActor();
            if (!a)
                continue;
            EventQueryIsDead isDead;
            a->onEvent(&isDead);
            Bor_EventQueryHasBeenVacuumed vacuumed;
            a->onEvent(&vacuumed);
            dead += u32(isDead.getIsDead() + vacuumed.m_vacuumed);
        }
        return dead;
    }
};

void BM_ShooterWaves_8Waves12Spawnees(benchmark::State& state) {
    installCountingHooks();
    WaveField f;
    f.waveFrame();
    u64 frames = 0, dead = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        dead += f.waveFrame();
        ++frames;
    }
    s_counting = false;
    state.counters["allocations_per_frame_warm"] = frames ? double(s_allocations) / double(frames) : 0.0;
    benchmark::DoNotOptimize(dead);
}
BENCHMARK(BM_ShooterWaves_8Waves12Spawnees)->Unit(benchmark::kMicrosecond);

void BM_BareSpawneeWalk_96References(benchmark::State& state) {
    installCountingHooks();
    WaveField f;
    f.bareFrame();
    u64 frames = 0, dead = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        dead += f.bareFrame();
        ++frames;
    }
    s_counting = false;
    state.counters["allocations_per_frame_warm"] = frames ? double(s_allocations) / double(frames) : 0.0;
    benchmark::DoNotOptimize(dead);
}
BENCHMARK(BM_BareSpawneeWalk_96References)->Unit(benchmark::kMicrosecond);

constexpr int Enemies = 60;
constexpr int BulletActors = 200;

// A behaviour that only keeps an action running: the flyers' least mind.
class HoverBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(HoverBehavior, AIBehavior)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActivate() override {}
};
class HoverBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(HoverBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(HoverBehavior_Template, MemoryId::mId_Factory)

public:
    AIBehavior* createAIBehavior() const override { return new (MemoryId::mId_System) HoverBehavior(); }
};

struct ShooterField {
    IdServer ids;
    ObjectIdServer objectIds;
    PhysWorld world;
    ActorsManager actors;
    Bor_ShooterAIComponent_Template enemyTpl;
    Bor_BulletAIComponent_Template bulletTpl;
    Bor_SeekingBulletAIComponent_Template seekTpl;
    Bor_SimpleAIComponent_Template flyerTpl;
    PhysComponent_Template bodyTpl;
    Actor victim;
    std::vector<Actor*> enemyActors, bulletActors, flyerActors;
    std::vector<Bor_ShooterAIComponent*> enemies;
    std::vector<Bor_BulletAIComponent*> bullets;
    std::vector<PhysComponent*> bodies;
    std::vector<Bor_SimpleAIComponent*> flyers;

    ShooterField() {
        // The gameplay layer's events (the fire clock's timing among them),
        // then the game's.
        GameplayFactoryFiller::fillEventComponents(actors.getEventsFactory());
        registerEvents(actors.getEventsFactory());
        auto* attack = new Bor_AIShooterAttackBehavior_Template();
        attack->m_idleAction = new AIIdleAction_Template();
        attack->m_shootAction = new AIIdleAction_Template();
        attack->m_aimWithAnimation = 1;
        enemyTpl.m_defaultBehavior = attack;
        enemyTpl.m_hitBehavior = new HoverBehavior_Template();
        enemyTpl.m_flipToMovement = 1;
        enemyTpl.m_depthFog = 1;
        enemyTpl.m_fogDistance = 10.f;
        for (Bor_BulletAIComponent_Template* t : {static_cast<Bor_BulletAIComponent_Template*>(&bulletTpl),
                                                  static_cast<Bor_BulletAIComponent_Template*>(&seekTpl)}) {
            t->m_flightBehavior = new HoverBehavior_Template();
            t->m_impactDeathBehavior = new HoverBehavior_Template();
            t->m_lifeTime = 1e9f;
            t->m_speed = 4.f;
        }
        flyerTpl.m_defaultBehavior = new HoverBehavior_Template();
        bodyTpl.m_radius = 0.1f;
        victim.setPos(Vec3d(0.f, 30.f, 0.f));
        EventTimedSpawnerDataSet timing;
        timing.setDelay(0.f);
        timing.setInterval(0.2f);
        timing.setPerBurst(3);
        timing.setBursts(-1);
        timing.setBurstDelay(1.f);
        for (int i = 0; i < Enemies; ++i) {
            Actor* a = new Actor();
            a->setPos(Vec3d(-30.f + f32(i), 20.f, -2.f));
            a->onBecomeActive();
            auto* e = zoktest::addLoadedComponent<Bor_ShooterAIComponent>(*a, enemyTpl);
            if (auto* b = DynamicCast<Bor_AIShooterAttackBehavior>(e->getDefaultBehavior()))
                b->setVictim(victim.getRef());
            a->onEvent(&timing);
            enemyActors.push_back(a);
            enemies.push_back(e);
        }
        for (int i = 0; i < BulletActors; ++i) {
            Actor* a = new Actor();
            a->setPos(Vec3d(-50.f + f32(i % 50) * 2.f, -20.f + f32(i / 50) * 2.f, 0.f));
            a->onBecomeActive();
            bodies.push_back(zoktest::addLoadedComponent<PhysComponent>(*a, bodyTpl));
            Bor_BulletAIComponent* b = i % 4 == 0
                                           ? zoktest::addLoadedComponent<Bor_SeekingBulletAIComponent>(*a, seekTpl)
                                           : zoktest::addLoadedComponent<Bor_BulletAIComponent>(*a, bulletTpl);
            EventSetDirection go;
            go.setDirection(Vec2d(std::cos(f32(i)), std::sin(f32(i))));
            a->onEvent(&go);
            if (i % 4 == 0) {
                EventSetTarget target;
                target.setTarget(victim.getRef());
                a->onEvent(&target);
            }
            bulletActors.push_back(a);
            bullets.push_back(b);
        }
        drift.resize(size_t(Enemies) * DriftFrames);
        for (int i = 0; i < Enemies; ++i)
            for (u32 k = 0; k < DriftFrames; ++k)
                drift[size_t(i) * DriftFrames + k] = 20.f + std::sin(enemyActors[i]->getPos().x + f32(k) * 0.05f);
        for (int i = 0; i < Enemies + BulletActors; ++i) {
            Actor* a = new Actor();
            a->setPos(Vec3d(-50.f + f32(i % 50) * 2.f, 40.f + f32(i / 50) * 2.f, 0.f));
            a->onBecomeActive();
            flyerActors.push_back(a);
            flyers.push_back(zoktest::addLoadedComponent<Bor_SimpleAIComponent>(*a, flyerTpl));
        }
    }
    ~ShooterField() {
        for (std::vector<Actor*>* list : {&enemyActors, &bulletActors, &flyerActors})
            for (Actor* a : *list)
                delete a;
    }
    // The enemies drift (their orientation follows), the bullets fly (their
    // bodies' speeds follow the forces they get, kept in a band).
    void shooterFrame() {
        for (int i = 0; i < Enemies; ++i) {
            const Vec3d p = enemyActors[i]->getPos();
            enemyActors[i]->setPos(Vec3d(p.x, drift[size_t(i) * DriftFrames + frame % DriftFrames], p.z));
            enemies[i]->Update(Dt);
            enemies[i]->updateAnimInput();
        }
        for (int i = 0; i < BulletActors; ++i) {
            bodies[i]->resetForces();
            bullets[i]->Update(Dt);
        }
        ++frame;
    }
    void flyerFrame() {
        for (Bor_SimpleAIComponent* f : flyers) {
            f->Update(Dt);
            f->updateAnimInput();
        }
    }
    static constexpr f32 Dt = 1.f / 60.f;
    // The enemies' heights over one period of their drift, worked out
    // beforehand: the loop times the enemies, not the harness's sines.
    static constexpr u32 DriftFrames = 126; // 0.05 a frame: about one turn
    std::vector<f32> drift;
    u32 frame = 0;
};

void BM_ShooterEnemies_60Bursts200BulletActors(benchmark::State& state) {
    installCountingHooks();
    ShooterField f;
    for (int i = 0; i < 120; ++i)
        f.shooterFrame();
    u64 frames = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        f.shooterFrame();
        ++frames;
    }
    s_counting = false;
    state.counters["allocations_per_frame_warm"] = frames ? double(s_allocations) / double(frames) : 0.0;
    u32 shots = 0;
    for (Bor_ShooterAIComponent* e : f.enemies)
        if (auto* b = DynamicCast<Bor_AIShooterAttackBehavior>(e->getDefaultBehavior()))
            shots += b->getFireClock().getSpawnCount();
    state.counters["shots"] = double(shots);
}
BENCHMARK(BM_ShooterEnemies_60Bursts200BulletActors)->Unit(benchmark::kMicrosecond);

void BM_SimpleFlyers_260(benchmark::State& state) {
    installCountingHooks();
    ShooterField f;
    for (int i = 0; i < 120; ++i)
        f.flyerFrame();
    u64 frames = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        f.flyerFrame();
        ++frames;
    }
    s_counting = false;
    state.counters["allocations_per_frame_warm"] = frames ? double(s_allocations) / double(frames) : 0.0;
}
BENCHMARK(BM_SimpleFlyers_260)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
