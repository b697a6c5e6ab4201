// The Glets' frame: 1,000 standing Glets (each an actor with its player box
// and the Glet's AI component, updated as the level updates them: the
// camera-rectangle test that pauses or resumes its animation, the staggered
// water-region check of its player box, its colour from the score Glet)
// plus 128 taken Glets in flight (each flight's point, direction, fade and
// scale on its curve toward the score display, as the score Glet's list
// moves them), in us per frame, beside a plain loop doing the same
// camera-rectangle test over 1,000 points and the same 128 curve
// evaluations. Goal: within 2x the plain loop; 0 allocations per warm frame.
// Then the players' HUD row: four HUD entries (one player in play, three
// join prompts) updated and drawn each frame with player 0's pulse running,
// beside a plain loop writing the same four texts and placing the same four
// quads. Goal: within 2x the plain loop; 0 allocations per warm frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/AABB.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/display/FontCall.h"
#include "engine/events/EventManager.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/scene/Scene.h"
#include "game/collectibles/Bor_AIGlets2Behavior.h"
#include "game/collectibles/Bor_AIGlets2Component.h"
#include "game/collectibles/Bor_PickedGletTrajectoryFollower.h"
#include "game/hud/Bor_PlayerHudScoreComponent.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "support/AllocationCounter.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

constexpr u32 Standing = 1000;
constexpr u32 Flying = 128;
constexpr f32 Dt = 1.f / 60.f;
constexpr u32 Columns = 50; // the standing Glets, 50 a row, 1 apart
constexpr f32 CameraX = 20.f;
constexpr f32 CameraZ = 12.f;

class GletRenderer : public GFXAdapter {};

struct GletLevel {
    IdServer ids;
    ObjectIdServer objectIds;
    PhysWorld world;
    ActorsManager actors;
    AIManager ai;
    RegionsManager regions;
    Scene scene;
    GletRenderer gfx;
    View* view = nullptr;
    PlayerDetectorComponent_Template detectorTpl;
    Bor_AIGlets2Component_Template gletTpl;
    std::unique_ptr<PolyLine> water;
    std::vector<Actor*> glets;
    std::vector<Bor_AIGlets2Component*> minds;
    Bor_PickedGletTrajectoryFollower flights[Flying];
    Vec2d pointsMin[Standing];
    Vec2d pointsMax[Standing];

    GletLevel() {
        EventManager::create();
        GameplayFactoryFiller::fillEventComponents(actors.getEventsFactory());
        scene.setActive(1);
        gfx.setResolution(640, 480);
        view = View::createView("main", 1, 0);
        view->createCamera();
        Camera* camera = view->getCamera();
        camera->update(0.f);
        camera->forcePosition(Vec3d(CameraX, 0.f, CameraZ));
        camera->startFrame();
        gfx.setCamera(CameraX, 0.f, CameraZ, camera);
        // A pool under the first rows: every region check tests it.
        water.reset(new PolyLine());
        water->addPoint(Vec2d(-1.f, -1.f));
        water->addPoint(Vec2d(10.f, -1.f));
        water->addPoint(Vec2d(10.f, 3.f));
        water->addPoint(Vec2d(-1.f, 3.f));
        water->addPoint(Vec2d(-1.f, -1.f));
        water->forceRecomputeData();
        water->onAddedToScene(&scene);
        regions.addRegion(water->getRef(), StringID("swim"), DepthRange(0.f));
        detectorTpl.setShape(new PhysShapeBox(Vec2d(0.5f, 0.5f)));
        gletTpl.m_behavior = Bor_AIGlets2Behavior_Template::CreateNewObjectStatic();
        for (u32 n = 0; n < Standing; ++n) {
            Actor* actor = Actor::CreateNewObjectStatic();
            const Vec3d pos(f32(n % Columns), f32(n / Columns), 0.f);
            actor->setPos(pos);
            actor->setWorldInitialPos(pos);
            actor->setRelativeAABB(AABB(Vec2d(-0.25f, 0.f), Vec2d(0.25f, 0.345f)));
            actor->updateAbsoluteAABB();
            actor->onBecomeActive();
            auto* detector = static_cast<PlayerDetectorComponent*>(detectorTpl.createComponent());
            detector->setTemplate(&detectorTpl);
            actor->addComponent(detector);
            auto* mind = static_cast<Bor_AIGlets2Component*>(gletTpl.createComponent());
            mind->setTemplate(&gletTpl);
            actor->addComponent(mind);
            detector->onActorLoaded(Pickable::HotReloadType(0));
            mind->onActorLoaded(Pickable::HotReloadType(0));
            glets.push_back(actor);
            minds.push_back(mind);
            const AABB box = actor->getAABB();
            pointsMin[n] = box.getMin();
            pointsMax[n] = box.getMax();
        }
        for (u32 i = 0; i < Flying; ++i)
            startFlight(i);
    }
    ~GletLevel() {
        minds.clear();
        for (Actor* a : glets)
            delete a;
        water.reset();
        View::deleteAll();
        EventManager::destroy();
    }
    // Flight i from a point of the level toward the top-left score display,
    // its clocks staggered so that flights end on different frames.
    void startFlight(u32 i) {
        Bor_PickedGletTrajectoryFollower& f = flights[i];
        const Vec3d start(f32(i % 40), f32(i / 40), 0.f);
        f.initializeParameters(Vec2d(40.f, 40.f), ActorRef(), 0.5f, 0.2f, 0, start, 0.8f,
                               AABB(Vec2d(-0.25f, 0.f), Vec2d(0.25f, 0.345f)), 1, 0, 0.2f, nullptr, start, 0.5f, 0.5f);
        f.computeFlightTrajectory(1, start);
        f.addTime(Bor_PickedGletTrajectoryFollower::FlightDuration * f32(i) / f32(Flying));
    }
    void frame() {
        Singletons::m_this.advanceFrame();
        for (Bor_AIGlets2Component* m : minds)
            m->Update(Dt);
        for (u32 i = 0; i < Flying; ++i) {
            Bor_PickedGletTrajectoryFollower& f = flights[i];
            Vec3d pos;
            Vec2d dir;
            i32 unused = 0, reached = 0;
            f32 fade = 1.f, scale = 1.f;
            const f32 progress = f.computePosOnTrajectory(pos, dir, unused, 0.f, fade, reached, scale);
            benchmark::DoNotOptimize(pos);
            benchmark::DoNotOptimize(scale);
            f.addTime(Dt);
            if (progress >= 1.f)
                startFlight(i);
        }
    }
    u32 nearScreen() const {
        u32 n = 0;
        for (const Bor_AIGlets2Component* m : minds)
            if (const auto* b = static_cast<const Bor_AIGlets2Behavior*>(m->getFixedBehavior()))
                n += b->isNearScreen() ? 1u : 0u;
        return n;
    }
    u32 regionChecks() const {
        u32 n = 0;
        for (const Bor_AIGlets2Component* m : minds)
            if (const auto* b = static_cast<const Bor_AIGlets2Behavior*>(m->getFixedBehavior()))
                n += b->getRegionChecks();
        return n;
    }
};

GletLevel& level() {
    static GletLevel* s = [] {
        GletLevel* made = new GletLevel();
        for (int i = 0; i < 30; ++i)
            made->frame();
        return made;
    }();
    return *s;
}

void BM_GletsFrame(benchmark::State& state) {
    installCountingHooks();
    GletLevel& l = level();
    const u32 checksBefore = l.regionChecks();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        l.frame();
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * (Standing + Flying));
    state.counters["allocations"] = double(s_allocations);
    state.counters["near_screen"] = double(l.nearScreen());
    state.counters["region_checks_per_frame"] =
        double(l.regionChecks() - checksBefore) / double(state.iterations() ? state.iterations() : 1);
}
BENCHMARK(BM_GletsFrame)->Unit(benchmark::kMicrosecond);

// The same camera rectangle tested against the same 1,000 boxes (grown by
// 1 as the Glet grows its own), and the same 128 flights' curve points,
// direction step, fade and scale, inline.
void BM_GletsPlainLoop(benchmark::State& state) {
    installCountingHooks();
    GletLevel& l = level();
    struct Flight {
        Vec2d a, tangent, b;
        f32 t;
    };
    static Flight flights[Flying];
    for (u32 i = 0; i < Flying; ++i)
        flights[i] = {Vec2d(f32(i), f32(2 * i)), Vec2d(8.f, -6.f), Vec2d(40.f, 40.f),
                      Bor_PickedGletTrajectoryFollower::FlightDuration * f32(i) / f32(Flying)};
    const Camera* camera = l.view->getCamera();
    u32 visible = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        const Vec3d& eye = camera->getPosition();
        const Vec2d ext = camera->getHalfExtentPerDepth() * eye.z;
        const Vec2d e(std::fabs(ext.x), std::fabs(ext.y));
        const AABB rect(eye.truncateTo2D() - e, eye.truncateTo2D() + e);
        visible = 0;
        for (u32 n = 0; n < Standing; ++n) {
            const AABB box(l.pointsMin[n] - Vec2d(1.f, 1.f), l.pointsMax[n] + Vec2d(1.f, 1.f));
            visible += box.checkOverlap(rect) ? 1u : 0u;
        }
        for (Flight& f : flights) {
            const f32 t = f.t / Bor_PickedGletTrajectoryFollower::FlightDuration;
            const f32 p = t > 1.f ? 1.f : t;
            const Vec2d pos = Bor_PickedGletTrajectoryFollower::flightPoint(f.a, f.tangent, f.b, p);
            const Vec2d ahead = Bor_PickedGletTrajectoryFollower::flightPoint(
                f.a, f.tangent, f.b, p, Bor_PickedGletTrajectoryFollower::DirectionStep);
            Vec2d dir = ahead - pos;
            const f32 len = dir.norm();
            if (len > 0.f)
                dir = dir * (1.f / len);
            const f32 fade = p > 0.5f ? 1.f - (p - 0.5f) / 0.5f : 1.f;
            const f32 scale = p > 0.5f ? 1.f + (0.5f - 1.f) * (p - 0.5f) / 0.5f : 1.f;
            benchmark::DoNotOptimize(pos);
            benchmark::DoNotOptimize(dir);
            benchmark::DoNotOptimize(fade);
            benchmark::DoNotOptimize(scale);
            f.t += Dt;
            if (p >= 1.f)
                f.t = 0.f;
        }
        benchmark::DoNotOptimize(visible);
    }
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * (Standing + Flying));
    state.counters["allocations"] = double(s_allocations);
    state.counters["near_screen"] = double(visible);
}
BENCHMARK(BM_GletsPlainLoop)->Unit(benchmark::kMicrosecond);

// The HUD row on the Glets' renderer: a game manager with its four players,
// player 0 in play, and four HUD actors told their players.
struct HudRow {
    std::unique_ptr<Bor_GameManager> game;
    Bor_PlayerHudScoreComponent_Template tpl;
    Actor actors[4];
    Bor_PlayerHudScoreComponent* huds[4] = {};

    HudRow() {
        level(); // the renderer, the camera and the event manager
        game.reset(new Bor_GameManager());
        game->initPlayers();
        for (u32 i = 0; i < 4; ++i)
            if (Bor_Player* p = game->getBorPlayer(i))
                p->setActive(i == 0 ? 1 : 0);
        for (u32 i = 0; i < 4; ++i) {
            huds[i] = static_cast<Bor_PlayerHudScoreComponent*>(tpl.createComponent());
            huds[i]->setTemplate(&tpl);
            actors[i].addComponent(huds[i]);
            huds[i]->onActorLoaded(Pickable::HotReloadType(0));
            EventPlayerIndexChange change(i);
            huds[i]->onEvent(&change);
        }
    }
    void frame() {
        // A Glet lands whenever player 0's pulse is over: the pulse runs on.
        if (huds[0]->getPulseState() == Bor_PlayerHudScoreComponent::Pulse_Idle)
            Bor_PlayerHudScoreComponent::addPendingScoreIncrement(0, 1);
        for (Bor_PlayerHudScoreComponent* h : huds)
            h->Update(Dt);
        for (Bor_PlayerHudScoreComponent* h : huds)
            h->Draw2D();
        GFXAdapter::instance()->render2D();
    }
};

HudRow& hudRow() {
    static HudRow* s = [] {
        HudRow* made = new HudRow();
        for (int i = 0; i < 60; ++i)
            made->frame();
        return made;
    }();
    return *s;
}

void BM_HudRowFrame(benchmark::State& state) {
    installCountingHooks();
    HudRow& row = hudRow();
    const u32 pulsesBefore = Bor_PlayerHudScoreComponent::getPulseCount(0);
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        row.frame();
    s_counting = false;
    state.counters["allocs/frame"] = state.iterations() ? double(s_allocations) / double(state.iterations()) : 0.0;
    state.counters["pulses"] = double(Bor_PlayerHudScoreComponent::getPulseCount(0) - pulsesBefore);
}
BENCHMARK(BM_HudRowFrame)->Unit(benchmark::kMicrosecond);

// The same four entries' work inline: the count's text when it changes, the
// pulse's scale, each entry's place and its two quads' corners, and the four
// texts queued and drawn as the row queues them.
void BM_HudRowPlainLoop(benchmark::State& state) {
    installCountingHooks();
    hudRow();
    GFXAdapter& gfx = *GFXAdapter::instance();
    struct Entry {
        Vec2d quads[2][4];
        String text;
        FontCall call; // kept, as the row keeps its entries' calls
        u32 count = 0;
        f32 scale = 1.f;
        f32 timer = 0.f;
    };
    static Entry entries[4];
    u32 score = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        ++score;
        for (u32 i = 0; i < 4; ++i) {
            Entry& e = entries[i];
            if (i == 0 && e.count != score) {
                e.count = score;
                e.text.setTextFormat("%d", int(score));
            }
            e.timer = e.timer + Dt > 0.3f ? 0.f : e.timer + Dt;
            e.scale = 1.f + 0.2f * (e.timer < 0.1f ? e.timer / 0.1f : 1.f);
            const Vec2d p(48.f + f32(i) * 70.4f, 68.f);
            for (u32 q = 0; q < 2; ++q) {
                const Vec2d size = Vec2d(64.f, 64.f) * (q ? e.scale * 0.5f : 0.8f);
                e.quads[q][0] = Vec2d(p.x, p.y - size.y);
                e.quads[q][1] = p;
                e.quads[q][2] = Vec2d(p.x + size.x, p.y);
                e.quads[q][3] = Vec2d(p.x + size.x, p.y - size.y);
            }
            benchmark::DoNotOptimize(e.quads);
            FontCall& call = e.call;
            call.m_position = Vec3d(p.x + 32.f, p.y - 40.f, 0.1f);
            call.m_size = 64.f * e.scale;
            call.m_text = e.text;
            gfx.drawTextWithStyle(&call, Bor_PlayerHudScoreComponent::TextPriority);
        }
        gfx.render2D();
    }
    s_counting = false;
    state.counters["allocs/frame"] = state.iterations() ? double(s_allocations) / double(state.iterations()) : 0.0;
}
BENCHMARK(BM_HudRowPlainLoop)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
