// Cell streaming: a camera pans back and forth across a world of 10,000
// actors (most in layer 0, some in the larger layers). Each iteration is one
// frame start as the world manager runs it: the frame counter advances, the
// main camera starts its frame, the world swaps its active lists, flushes
// its scene and streams its cells (activation, staggered resource loading,
// unloading, deactivation). Allocations are counted through the engine's
// memory hooks and the global operator new once the pan has been run once,
// so every list has grown to its size: the figure reported is the count per
// frame once warm.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/memory/Memory.h"
#include "engine/actors/Actor.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/managers/SceneManager.h"
#include "engine/scene/Scene.h"
#include "engine/world/ObjectGroup.h"
#include "engine/world/World.h"
#include "support/AllocationCounter.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

// --- the world --------------------------------------------------------------------

constexpr int GridSide = 100;  // 100 x 100 actors
constexpr f32 Spacing = 20.f;  // one per layer-0 cell
constexpr f32 PanHalf = 900.f; // the camera pans from -900 to 900
constexpr f32 PanStep = 6.f;   // per frame
constexpr f32 CameraHeight = 300.f;

struct StreamingWorld {
    IdServer* ids = nullptr;
    ObjectIdServer* objectIds = nullptr;
    World* world = nullptr;
    Scene* scene = nullptr;
    Camera* camera = nullptr;
    f32 cameraX = -PanHalf;
    f32 direction = 1.f;

    StreamingWorld() {
        ids = new IdServer();
        objectIds = new ObjectIdServer();
        SceneManager::create();
        world = new World();
        world->createCellIndexes();
        scene = new Scene();
        world->addScene(scene);
        world->setActive(1);
        View* view = View::createView("main", 1, 0);
        view->createCamera();
        view->setActive(1);
        camera = view->getCamera();
        camera->update(0.f);
        // Mostly small actors; one in ten spans a few cells, one in a
        // hundred is large enough for the upper layers.
        for (int i = 0; i < GridSide * GridSide; ++i) {
            const int cx = i % GridSide, cy = i / GridSide;
            Actor* a = new (MemoryId::mId_Actor) Actor();
            scene->registerPickable(a);
            const f32 h = (i % 100 == 0) ? 200.f : (i % 10 == 0 ? 30.f : 4.f);
            a->setRelativeAABB(AABB(Vec2d(-h, -h), Vec2d(h, h)));
            a->setUpdateType(i % 2 ? Pickable::UpdateType_OnScreen : Pickable::UpdateType_CellEnabled, 1);
            a->setPos(Vec3d((f32(cx) - GridSide / 2) * Spacing + 10.f, (f32(cy) - GridSide / 2) * Spacing + 10.f, 0.f));
        }
        scene->flushPending(0);
        for (u32 i = 0; i < scene->getPickables().size(); ++i)
            scene->getPickables()[i]->registerInWorldCells();
    }
    ~StreamingWorld() {
        delete scene;
        delete world;
        View::deleteAll();
        SceneManager::destroy();
        Pickable::registerAllModifiedInWorldCells();
        delete objectIds;
        delete ids;
    }

    void frame() {
        cameraX += direction * PanStep;
        if (cameraX > PanHalf || cameraX < -PanHalf)
            direction = -direction;
        camera->forcePosition(Vec3d(cameraX, 0.f, CameraHeight));
        Singletons::m_this.advanceFrame();
        camera->startFrame();
        world->swapActiveObjectsList();
        world->flushPending();
        world->startFrame();
        // The world manager updates (and so empties) the groups.
        ObjectGroup* groups = World::getFrameLists().m_updateGroups;
        groups[0].clear();
        groups[1].clear();
    }
    u32 activeCount() const { return world->getActiveObjects(world->getCurrentActiveList()).getObjectCount(); }
};

void BM_WorldStartFrame_CameraPan(benchmark::State& state) {
    installCountingHooks();
    Singletons::m_this.setFrameCount(100);
    StreamingWorld w;
    // Warm-up: one whole pan there and back, so that every list has grown.
    // (Its allocations are counted too, to show that the hooks see them.)
    const int panFrames = int(2.f * PanHalf / PanStep) * 2 + 8;
    s_allocations = 0;
    s_counting = true;
    for (int i = 0; i < panFrames; ++i)
        w.frame();
    s_counting = false;
    const u64 warmUpAllocations = s_allocations;

    u64 frames = 0, active = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        w.frame();
        ++frames;
        active += w.activeCount();
    }
    s_counting = false;
    state.counters["allocations_per_frame_warm"] = frames ? double(s_allocations) / double(frames) : 0.0;
    state.counters["allocations_warm_total"] = double(s_allocations);
    state.counters["allocations_warm_up"] = double(warmUpAllocations);
    state.counters["active_objects"] = frames ? double(active) / double(frames) : 0.0;
    state.counters["actors"] = double(GridSide * GridSide);
}
BENCHMARK(BM_WorldStartFrame_CameraPan)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
