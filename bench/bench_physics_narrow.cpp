// The narrow phase: a circle swept against a polyline of 50 edges, and box
// against box, in ns per call; beside a plain loop that only computes each
// edge's closest point to the circle. No allocation once warm.
//
// And the room door's per-frame touch test with four players standing in
// its area: the area rebuilt from the template shape (the same class, so
// only rescaled), placed, and each player slot asked through the door's own
// test (the player, its depth layer, its shape by EventQueryPhysShape, the
// boxes, then the sweep and collide), beside the solver's plain
// sweep-and-collide of the same shapes at the same places.
//
// And a spiky shell trap of 40 shells with 4 enemies along it, every shell
// thrusting: its frame (the enemies of its faction, the nearest per shell,
// each shell's state and spike, one triangle collide per shell per enemy,
// the punches), beside the same 160 triangle collides made by a plain
// loop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/physics/PhysCollisionSolver.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/world/DepthRange.h"
#include "game/doors/Bor_ChangeRoomDoorComponent.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/hazards/Bor_SpikyShellTrapComponent.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/player/PlayerControllerComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/AllocationCounter.h"
#include "support/ComponentLoading.h"
#include "support/StartupManagers.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

constexpr u32 EdgeCount = 50;

// A wavy ground of 50 edges under a circle that sweeps along it, touching
// a few edges.
struct NarrowScene {
    IdServer ids;
    PolyLine ground;
    PhysShapePolyline groundShape;
    PhysShapeCircle circle{0.5f};
    PhysSweepInfo circleSweep;
    PhysSweepInfo groundSweep;

    NarrowScene() {
        for (u32 i = 0; i <= EdgeCount; ++i)
            ground.addPoint(Vec2d(f32(i), 0.3f * std::sin(f32(i) * 0.7f)));
        ground.forceRecomputeData();
        groundShape.setPolyline(&ground);
        circleSweep.m_startPos = Vec2d(10.f, 1.f);
        PhysCollisionSolver::calculateSweepInfo(Vec2d(10.f, 1.f), Vec2d(14.f, 0.2f), 0.f, &circle, circleSweep);
        groundSweep.m_shape = &groundShape;
    }
};

void BM_CircleSweepPolyline50(benchmark::State& state) {
    installCountingHooks();
    NarrowScene scene;
    PhysContactsContainer contacts;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        contacts.clear();
        benchmark::DoNotOptimize(PhysCollisionSolver::collide(scene.circleSweep, scene.groundSweep, contacts));
        benchmark::DoNotOptimize(contacts);
    }
    s_counting = false;
    state.counters["contacts"] = double(contacts.size());
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_CircleSweepPolyline50)->Unit(benchmark::kNanosecond);

// The floor: each edge's closest point to the circle's end, nothing more.
void BM_ClosestPointLoop50(benchmark::State& state) {
    NarrowScene scene;
    const Vec2d p = scene.circleSweep.m_endPos;
    for (auto _ : state) {
        f32 best = 1e30f;
        for (u32 i = 0; i < EdgeCount; ++i) {
            const PolyLineEdge& e = scene.ground.getEdgeAt(i);
            f32 k = e.m_direction.dot(p - e.m_pos);
            k = k < 0.f ? 0.f : (k > e.m_length ? e.m_length : k);
            const f32 d = (e.m_pos + e.m_direction * k - p).sqrnorm();
            best = d < best ? d : best;
        }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_ClosestPointLoop50)->Unit(benchmark::kNanosecond);

void BM_BoxBox(benchmark::State& state) {
    installCountingHooks();
    const PhysShapeBox box(Vec2d(1.f, 1.f));
    PhysSweepInfo a;
    a.m_shape = &box;
    a.m_angle = 0.2f;
    PhysSweepInfo b;
    b.m_shape = &box;
    b.m_endPos = Vec2d(1.8f, 0.3f);
    PhysContactsContainer contacts;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        contacts.clear();
        benchmark::DoNotOptimize(PhysCollisionSolver::collide(a, b, contacts));
        benchmark::DoNotOptimize(contacts);
    }
    s_counting = false;
    state.counters["contacts"] = double(contacts.size());
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_BoxBox)->Unit(benchmark::kNanosecond);

// --- the room door's touch test ---

class DoorBenchGame : public GameManager {
public:
    DoorBenchGame() { initPlayers(); }
    u32 getMaxPlayerCount() const override { return 4; }
};

// A room door at the origin, its area a box of half-size 1.5 x 2 offset
// 0.5 to the right, and four active players whose circles (radius 0.5)
// stand across it, each touching it.
struct DoorScene {
    IdServer ids;
    ObjectIdServer objectIds;
    PhysWorld world;
    ActorsManager actors;
    AIManager ai;
    PlayerControllerComponent_Template controllerTemplate;
    PhysShapeBox area{Vec2d(1.5f, 2.f)};
    Vec2d areaOffset{0.5f, 0.f};
    Actor door;
    PhysShape* scaled = nullptr;
    std::unique_ptr<DoorBenchGame> game;
    std::vector<std::unique_ptr<Actor>> players;

    DoorScene() {
        GameplayFactoryFiller::fillEventComponents(actors.getEventsFactory());
        controllerTemplate.m_phantomShape = new PhysShapeCircle(0.5f);
        door.set2DPos(Vec2d(0.f, 0.f));
        game.reset(new DoorBenchGame());
        for (u32 i = 0; i < 4; ++i) {
            players.emplace_back(new Actor());
            Actor* a = players.back().get();
            a->set2DPos(Vec2d(-0.6f + 0.8f * f32(i), 0.3f * f32(i % 2)));
            auto* controller = static_cast<PlayerControllerComponent*>(controllerTemplate.createComponent());
            controller->setTemplate(&controllerTemplate);
            a->addComponent(controller);
            controller->onActorLoaded(Pickable::HotReloadType(0));
            Player* p = game->getPlayer(i);
            p->registerActor(a->getRef(), p->getCurrentGameMode(), 1, 1);
            p->setCurrentActor(a->getRef());
            p->setActive(1);
        }
    }
    ~DoorScene() {
        delete scaled;
        players.clear();
        game.reset();
    }
    // The door's frame: its area, then each player slot.
    u32 doorFrame() {
        Bor_ChangeRoomDoorComponent::rebuildArea(&area, scaled, door);
        Bor_ChangeRoomDoorComponent::PlacedArea placed;
        Bor_ChangeRoomDoorComponent::placeArea(door, *scaled,
                                               Bor_ChangeRoomDoorComponent::areaPosition(door, areaOffset), placed);
        u32 touching = 0;
        for (u32 i = 0; i < game->getMaxPlayerCount(); ++i)
            touching += Bor_ChangeRoomDoorComponent::touchingPlayer(i, door, placed) ? 1u : 0u;
        return touching;
    }
    // The same shapes at the same places through the solver alone: each
    // pair swept and collided into one container for the frame (a
    // container is 600 bytes to clear: made once, as the door makes its
    // own once).
    u32 plainFrame() const {
        const Vec2d pos = door.get2DPos() + areaOffset;
        u32 touching = 0;
        PhysContactsContainer contacts;
        for (const auto& player : players) {
            PhysSweepInfo mine;
            PhysCollisionSolver::calculateSweepInfo(pos, pos, 0.f, scaled, mine);
            const Vec2d at = player->get2DPos();
            PhysSweepInfo theirs;
            PhysCollisionSolver::calculateSweepInfo(at, at, 0.f, controllerTemplate.m_phantomShape, theirs);
            contacts.clear();
            PhysCollisionSolver::collide(mine, theirs, contacts);
            touching += contacts.size() != 0 ? 1u : 0u;
        }
        return touching;
    }
};

void BM_RoomDoorTouchTest_4Players(benchmark::State& state) {
    installCountingHooks();
    DoorScene s;
    s.doorFrame(); // warm: the area's copy is made
    u64 frames = 0, touching = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        touching += s.doorFrame();
        ++frames;
    }
    s_counting = false;
    state.counters["allocations_per_frame_warm"] = frames ? double(s_allocations) / double(frames) : 0.0;
    state.counters["touching_per_frame"] = frames ? double(touching) / double(frames) : 0.0;
}
BENCHMARK(BM_RoomDoorTouchTest_4Players)->Unit(benchmark::kNanosecond);

void BM_PlainSweepAndCollide_4Players(benchmark::State& state) {
    DoorScene s;
    s.doorFrame();
    u64 frames = 0, touching = 0;
    for (auto _ : state) {
        touching += s.plainFrame();
        ++frames;
    }
    state.counters["touching_per_frame"] = frames ? double(touching) / double(frames) : 0.0;
}
BENCHMARK(BM_PlainSweepAndCollide_4Players)->Unit(benchmark::kNanosecond);

// --- the spiky shell trap ---

// An enemy with a circle body of radius 0.5 that counts the punches.
class ShellEnemy : public Actor {
public:
    void onEvent(Event* event) override {
        if (EventQueryPhysShape* q = DynamicCast<EventQueryPhysShape>(event)) {
            q->setShape(&body);
            q->setPosition(get2DPos());
            q->setAngle(0.f);
        } else if (DynamicCast<PunchStim>(event)) {
            ++punches;
        }
        Actor::onEvent(event);
    }
    PhysShapeCircle body = PhysShapeCircle(0.5f);
    u64 punches = 0;
};

constexpr u32 TrapShells = 40;
constexpr u32 TrapEnemies = 4;

// Small shells (0.25 wide, 0.05 to 0.1 apart) so that four enemies, a
// quarter of the row apart just above it, are each within the attack
// distance of a tenth of the row: after two seconds every shell thrusts.
struct TrapScene {
    testsupport::StartupManagers startup{testsupport::StartupManagers::Events | testsupport::StartupManagers::Files |
                                         testsupport::StartupManagers::Worlds | testsupport::StartupManagers::Messages};
    FactionManager factions;
    AIManager ai;
    Bor_SpikyShellTrapComponent_Template tpl;
    std::unique_ptr<Actor> trapActor;
    Bor_SpikyShellTrapComponent* trap = nullptr;
    ShellEnemy enemies[TrapEnemies];
    static constexpr f32 Dt = 1.f / 60.f;

    TrapScene() {
        // Faction 2 (the trap's) targets faction 0.
        Vector<FactionRelationContainer, MemoryId::mId_Vector> rows;
        rows.resize(3);
        for (FactionRelationContainer& row : rows)
            row.m_relations.resize(3, 0u);
        rows[2].m_relations[0] = Interaction_Target | Interaction_Enemy | Interaction_Damage;
        factions.setRelations(rows);
        tpl.m_shellSize = 0.25f;
        tpl.m_minGap = 0.05f;
        tpl.m_maxGap = 0.1f;
        // The shortest row of 40 shells.
        f32 halfLength = 5.f;
        for (;;) {
            trapActor.reset(new Actor());
            trapActor->setScale(Vec2d(halfLength, 1.f));
            trap = zoktest::addLoadedComponent<Bor_SpikyShellTrapComponent>(*trapActor, tpl);
            if (trap->getElements().size() >= TrapShells || halfLength > 20.f)
                break;
            halfLength += 0.05f;
        }
        for (u32 i = 0; i < TrapEnemies; ++i) {
            enemies[i].setPos(Vec3d(-halfLength + halfLength * (0.25f + 0.5f * f32(i)), 0.6f, 0.f));
            ai.addActor(ActorRef(&enemies[i]), DepthRange(0.f));
        }
        // Awake, past the minimum alert time, thrusting.
        for (int frame = 0; frame < 150; ++frame)
            trap->Update(Dt);
    }
    ~TrapScene() {
        for (ShellEnemy& e : enemies)
            ai.removeActor(ActorRef(&e), DepthRange(0.f));
    }
    u32 attacking() const {
        u32 rest = 0, alert = 0, attack = 0;
        trap->countStates(rest, alert, attack);
        return attack;
    }
};

void BM_SpikyShellTrap_40Shells_4Enemies(benchmark::State& state) {
    installCountingHooks();
    TrapScene s;
    s.trap->Update(TrapScene::Dt); // warm
    u64 frames = 0;
    u64 punchesBefore = 0;
    for (const ShellEnemy& e : s.enemies)
        punchesBefore += e.punches;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        s.trap->Update(TrapScene::Dt);
        ++frames;
    }
    s_counting = false;
    u64 punches = 0;
    for (const ShellEnemy& e : s.enemies)
        punches += e.punches;
    state.counters["allocations_per_frame_warm"] = frames ? double(s_allocations) / double(frames) : 0.0;
    state.counters["shells"] = double(s.trap->getElements().size());
    state.counters["attacking"] = double(s.attacking());
    state.counters["punches_per_frame"] = frames ? double(punches - punchesBefore) / double(frames) : 0.0;
}
BENCHMARK(BM_SpikyShellTrap_40Shells_4Enemies)->Unit(benchmark::kNanosecond);

// The same triangles (each shell's, as it stands) against the same four
// circles: 160 sweeps and collides, one container each as the trap makes.
void BM_PlainTriangleCollides_40x4(benchmark::State& state) {
    TrapScene s;
    std::vector<PhysShapePolygon> triangles(s.trap->getElements().size());
    for (size_t i = 0; i < triangles.size(); ++i)
        s.trap->getElements()[i].computeCollisionShape(triangles[i]);
    u64 frames = 0, touching = 0;
    for (auto _ : state) {
        for (const PhysShapePolygon& triangle : triangles) {
            PhysSweepInfo mine;
            PhysCollisionSolver::calculateSweepInfo(Vec2d::Zero, Vec2d::Zero, 0.f, &triangle, mine);
            for (const ShellEnemy& e : s.enemies) {
                const Vec2d at = e.get2DPos();
                PhysSweepInfo theirs;
                PhysCollisionSolver::calculateSweepInfo(at, at, 0.f, &e.body, theirs);
                PhysContactsContainer contacts;
                PhysCollisionSolver::collide(mine, theirs, contacts);
                touching += contacts.size() != 0 ? 1u : 0u;
            }
        }
        ++frames;
    }
    state.counters["touching_per_frame"] = frames ? double(touching) / double(frames) : 0.0;
}
BENCHMARK(BM_PlainTriangleCollides_40x4)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
