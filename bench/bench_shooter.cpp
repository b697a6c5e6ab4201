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
// The pulled actors never arrive (a pull of 10^6 s), so the lists keep
// their 8 entries. Allocations are counted after a warm-up frame: the
// aspiration lists and stacks keep their capacity.
#include <benchmark/benchmark.h>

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
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_ShooterEvents.h"
#include "game/registration/Bor_Registration.h"
#include "game/shooter/Bor_ShooterActorParameterComponent.h"
#include "game/shooter/Bor_ShooterVacuumSkill.h"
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

} // namespace

BENCHMARK_MAIN();
