// The AI layer's per-frame scans, by the number of bodies on one layer
// (N = 10, 50, 200), in us per frame of all N and per body:
//
// - N soft bodies pushing each other (each one's push to every overlapping
//   neighbour of the layer, the radius query to each, and its squash test
//   against the polylines around it), beside a plain loop over the same N
//   positions testing each neighbour's squared distance (the O(n) floor per
//   body). Goal: within 3x of that loop at each N; no allocation per warm
//   frame.
// - N ground creatures and ground enemies (half of each) roaming one floor
//   on their movers, each frame their decision: the region lookups, the
//   squash test, the close-range and detection boxes over the layer (the
//   creatures), the close-range touch scan (the enemies); beside a plain
//   loop over the same N positions testing each one against the three
//   boxes. Goal: within 3x of that loop at each N; no allocation per warm
//   frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/AABB.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AIBehaviorShells.h"
#include "game/ai/Bor_AIUtils.h"
#include "game/ai/Bor_GroundAIComponent.h"
#include "game/ai/Bor_GroundEnemyAIComponent.h"
#include "game/ai/Bor_SoftCollision.h"
#include "game/enemies/Bor_AIGroundAttackBehavior.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/AIRoamingBehavior.h"
#include "gameplay/ai/AIUTurnAction.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/AllocationCounter.h"
#include "support/ComponentLoading.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

constexpr f32 Dt = 1.f / 60.f;
constexpr f32 Half = 150.f; // the floor runs from -Half to Half
constexpr f32 Spacing = 1.4f;

// The owner of a soft body: a component whose events go to its body.
class SoftOwner final : public ActorComponent {
public:
    ActorComponent* CreateNewObject() const override { return nullptr; }
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onEvent(Event* e) override { body.onEvent(e); }
    Bor_SoftCollision body;
};

// The world the bodies share: a flat floor in the physics world, the AI
// registry, the actors' factories.
struct Level {
    IdServer ids;
    ObjectIdServer objectIds;
    PhysWorld world;
    ActorsManager actors;
    AIManager ai;
    Scene scene;
    std::unique_ptr<PolyLine> floor;

    Level() {
        GameplayFactoryFiller::fillEventComponents(actors.getEventsFactory());
        registerEvents(actors.getEventsFactory());
        registerAiBehaviorsFactory(actors.getAIBehaviorsFactory());
        registerAiActionsFactory(actors.getAIActionsFactory());
        scene.setActive(1);
        floor.reset(new PolyLine());
        for (int i = 0; i <= 30; ++i)
            floor->addPoint(Vec2d(-Half + f32(i) * (2.f * Half / 30.f), 0.f));
        floor->forceRecomputeData();
        floor->onAddedToScene(&scene);
        floor->registerPhysic();
        world.update(Dt);
    }
};

Level& level() {
    static Level* s = new Level();
    return *s;
}

// Where body n of a row of count stands: close enough that each has a few
// neighbours in reach.
Vec3d rowPos(u32 n, u32 count, f32 y) { return Vec3d(-f32(count) * Spacing * 0.5f + f32(n) * Spacing, y, 0.f); }

// ---- soft bodies -------------------------------------------------------------

struct SoftLayer {
    Bor_SoftCollision_Template tpl;
    std::vector<Actor*> actors;
    std::vector<SoftOwner*> owners;

    explicit SoftLayer(u32 count) {
        Level& l = level();
        tpl.m_radius = 1.f;
        for (u32 n = 0; n < count; ++n) {
            Actor* a = new Actor();
            a->setPos(rowPos(n, count, 0.5f));
            a->setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
            a->onBecomeActive();
            SoftOwner* owner = new SoftOwner();
            a->addComponent(owner);
            owner->body.init(&tpl, owner);
            l.ai.addActor(ActorRef(a), DepthRange(0.f));
            actors.push_back(a);
            owners.push_back(owner);
        }
    }
    ~SoftLayer() {
        for (Actor* a : actors) {
            level().ai.removeActor(ActorRef(a), DepthRange(0.f));
            delete a;
        }
    }
    // Each body's pushes, then its squash test.
    u32 frame() {
        u32 squashed = 0;
        for (u32 i = 0; i < owners.size(); ++i) {
            owners[i]->body.update();
            if (Bor_AIUtils::getSquashingPolyline(actors[i], ObjectRef(), nullptr, 0.5f, 0.3f))
                ++squashed;
        }
        return squashed;
    }
};

void BM_SoftBodiesFrame(benchmark::State& state) {
    installCountingHooks();
    const u32 count = u32(state.range(0));
    SoftLayer layer(count);
    u32 squashed = layer.frame(); // warm
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        squashed = layer.frame();
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["allocations"] = double(s_allocations);
    state.counters["squashed"] = double(squashed);
}
BENCHMARK(BM_SoftBodiesFrame)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// The floor: every body against every other one's squared distance.
void BM_SoftPlainLoop(benchmark::State& state) {
    const u32 count = u32(state.range(0));
    std::vector<Vec2d> pos(count);
    for (u32 n = 0; n < count; ++n) {
        const Vec3d p = rowPos(n, count, 0.5f);
        pos[n] = Vec2d(p.x, p.y);
    }
    const f32 reach = 2.f * 2.f;
    for (auto _ : state) {
        u32 inReach = 0;
        for (u32 i = 0; i < count; ++i)
            for (u32 j = 0; j < count; ++j) {
                if (i == j)
                    continue;
                const Vec2d d = pos[j] - pos[i];
                if (d.x * d.x + d.y * d.y < reach)
                    ++inReach;
            }
        benchmark::DoNotOptimize(inReach);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SoftPlainLoop)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// ---- ground creatures and ground enemies -----------------------------------------

AIRoamingBehavior_Template* roamTemplate() {
    AIRoamingBehavior_Template* roam = AIRoamingBehavior_Template::CreateNewObjectStatic();
    roam->setName(StringID("roam"));
    AIUTurnAction_Template* turn = AIUTurnAction_Template::CreateNewObjectStatic();
    turn->m_animName = StringID(); // no animation: the turn takes one frame
    roam->m_turnAction = turn;
    AIWalkInDirAction_Template* walk = AIWalkInDirAction_Template::CreateNewObjectStatic();
    walk->m_walkForce = 6400.f;
    walk->m_walkForceRandom = 0.f;
    walk->m_maxSpeed = 2.9f;
    walk->m_maxSpeedRandom = 0.f;
    walk->m_flipActor = 1;
    roam->m_walkAction = walk;
    return roam;
}

struct Roamer {
    Actor* actor = nullptr;
    StickToPolylinePhysComponent* mover = nullptr;
    AIComponent* ai = nullptr;
};

struct GroundLayer {
    StickToPolylinePhysComponent_Template moverTpl;
    Bor_GroundAIComponent_Template creatureTpl;
    Bor_GroundEnemyAIComponent_Template enemyTpl;
    std::vector<Roamer> roamers;

    explicit GroundLayer(u32 count) {
        // One faction for all: the boxes scan the whole layer and find no
        // enemy, so each keeps roaming (the scans' full cost every frame).
        creatureTpl.m_faction = 1;
        creatureTpl.m_roamBehavior = roamTemplate();
        creatureTpl.m_attackBehavior = new Bor_AIGroundAttackBehavior_Template();
        creatureTpl.m_attackDelayMax = 0.f;
        enemyTpl.m_faction = 1;
        enemyTpl.m_roamBehavior = roamTemplate();
        enemyTpl.m_closeRangeAttackBehavior = roamTemplate();
        enemyTpl.m_hitShape = new PhysShapeCircle(1.f);
        for (u32 n = 0; n < count; ++n) {
            Roamer r;
            r.actor = new Actor();
            r.actor->setPos(rowPos(n, count, 1.f));
            r.actor->setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
            r.actor->onBecomeActive();
            r.mover = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*r.actor, moverTpl);
            if (n % 2 == 0)
                r.ai = zoktest::addLoadedComponent<Bor_GroundAIComponent>(*r.actor, creatureTpl);
            else
                r.ai = zoktest::addLoadedComponent<Bor_GroundEnemyAIComponent>(*r.actor, enemyTpl);
            roamers.push_back(r);
        }
    }
    ~GroundLayer() {
        for (Roamer& r : roamers) {
            level().ai.removeActor(ActorRef(r.actor), DepthRange(0.f));
            delete r.actor;
        }
    }
    void frame() {
        for (Roamer& r : roamers) {
            r.ai->Update(Dt);
            r.mover->Update(Dt);
        }
    }
    u32 roaming() const {
        u32 n = 0;
        for (const Roamer& r : roamers) {
            AIBehavior* b = r.ai->getCurrentBehavior();
            if (const Bor_GroundAIComponent* c = DynamicCast<Bor_GroundAIComponent>(r.ai))
                n += b && b == c->getRoamBehavior() ? 1u : 0u;
            else if (const Bor_GroundEnemyAIComponent* e = DynamicCast<Bor_GroundEnemyAIComponent>(r.ai))
                n += b && b == e->getRoamBehavior() ? 1u : 0u;
        }
        return n;
    }
};

void BM_GroundCreaturesFrame(benchmark::State& state) {
    installCountingHooks();
    const u32 count = u32(state.range(0));
    level();
    GroundLayer layer(count);
    for (int i = 0; i < 60; ++i) // on the ground and past the first turns
        layer.frame();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        layer.frame();
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["allocations"] = double(s_allocations);
    state.counters["roaming"] = double(layer.roaming());
    state.counters["filed"] = double(level().ai.getActorCount(DepthRange(0.f)));
}
BENCHMARK(BM_GroundCreaturesFrame)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// The floor: every position against every other one, in each of the three
// boxes (close range, detection mirrored by the side faced, the touch box).
void BM_GroundPlainLoop(benchmark::State& state) {
    const u32 count = u32(state.range(0));
    std::vector<Vec2d> pos(count);
    std::vector<u8> flipped(count);
    for (u32 n = 0; n < count; ++n) {
        const Vec3d p = rowPos(n, count, 1.f);
        pos[n] = Vec2d(p.x, p.y);
        flipped[n] = u8(n % 3 == 0);
    }
    const AABB closeRange(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f));
    const AABB detection(Vec2d(-2.f, -2.f), Vec2d(5.f, 2.f));
    const AABB touch(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f));
    auto inside = [](const AABB& box, const Vec2d& d, bool mirror) {
        const f32 x = mirror ? -d.x : d.x;
        return x >= box.getMin().x && x <= box.getMax().x && d.y >= box.getMin().y && d.y <= box.getMax().y;
    };
    for (auto _ : state) {
        u32 hits = 0;
        for (u32 i = 0; i < count; ++i)
            for (u32 j = 0; j < count; ++j) {
                if (i == j)
                    continue;
                const Vec2d d = pos[j] - pos[i];
                hits += inside(closeRange, d, false) ? 1u : 0u;
                hits += inside(detection, d, flipped[i] != 0) ? 1u : 0u;
                hits += inside(touch, d, false) ? 1u : 0u;
            }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_GroundPlainLoop)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
