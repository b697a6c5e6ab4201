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
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/scene/Scene.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_ShooterEvents.h"
#include "game/registration/Bor_Registration.h"
#include "game/shooter/Bor_BasicBullet.h"
#include "game/shooter/Bor_ShooterActorParameterComponent.h"
#include "game/shooter/Bor_ShooterSpawnerComponent.h"
#include "game/shooter/Bor_ShooterVacuumSkill.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/StimsManager.h"
#include "support/AllocationCounter.h"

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

} // namespace

BENCHMARK_MAIN();
