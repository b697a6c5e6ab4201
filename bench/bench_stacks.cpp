// The end credits' stack: a 20 x 12 stack of half-unit cells scrolling up a
// row each half second, a credit line written into it per row (centred
// lines of 12 letters and two-column lines, in turn), so that about half its
// cells hold letters; one frame of the stack's update (grid copy, outline
// reset and rebuild, the edges' polylines, scrolling) per iteration, in us.
// Beside it the same number of plain ProceduralPolyline updates as the
// stack has active edges, standing and moved each frame (as the scrolling
// stack moves its edges). The allocations are counted in the frames that
// write no line (a line makes its letters' blocks). Goals: within 1.5x of
// the plain updates, no allocation in a frame that writes no line.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/system/Time.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/physics/PhysWorld.h"
#include "game/procedural/Bor_BreakableStackManagerAIComponent.h"
#include "game/procedural/Bor_CreditsManagerAIComponent.h"
#include "gameplay/platforms/ProceduralPolyline.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/AllocationCounter.h"
#include "support/ComponentLoading.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

typedef Bor_BreakableStackManagerAIComponent M;
constexpr f32 Dt = 1.f / 60.f;
constexpr u32 FramesPerRow = 30; // a row of 0.5 at 1 unit a second

struct CreditsWorld {
    IdServer ids;
    ObjectIdServer objectIds;
    PhysWorld physics;
    ActorsManager actors;
    Bor_BreakableStackManagerAIComponent_Template stackTpl;
    Bor_CreditsManagerAIComponent_Template creditsTpl;
    std::unique_ptr<Actor> stackActor, creditsActor;
    M* stack = nullptr;
    Bor_CreditsManagerAIComponent* credits = nullptr;
    u32 frame = 0;
    std::vector<std::unique_ptr<ProceduralPolyline>> plain;
    std::unique_ptr<Actor> plainOwner;

    CreditsWorld() {
        objectIds.setTimeFunction(&getConsoleTime);
        GameplayFactoryFiller::fillEventComponents(actors.getEventsFactory());
        stackTpl.m_boxSize = 0.5f;
        for (u32 i = 0; i < 4000; ++i) {
            CreditsLine l;
            l.m_kind = i % 2 ? 2 : 0;
            l.m_text = String(u"CREDITS LINE");
            l.m_leftText = String(u"LEFT TEXT");
            l.m_rightText = String(u"RIGHT TEXT");
            creditsTpl.m_lines.push_back(l);
        }
        stackActor.reset(new Actor());
        stack = new (MemoryId::mId_Gameplay) M();
        stack->m_gridWidth = 20;
        stack->m_gridHeight = 12;
        stack->m_scrolling = 1;
        stack->m_scrollSpeed = -1.f;
        stack->setTemplate(&stackTpl);
        stackActor->addComponent(stack);
        stack->onActorLoaded(Pickable::HotReloadType(0));
        stackActor->onBecomeActive();
        creditsActor.reset(new Actor());
        credits = zoktest::addLoadedComponent<Bor_CreditsManagerAIComponent>(*creditsActor, creditsTpl);
        credits->setPartners(stackActor->getRef(), ObjectRef(), ObjectRef(), ObjectRef());
        credits->Update(Dt);
        // Warm: the grid full of lines, the first ones gone.
        for (u32 i = 0; i < 40 * FramesPerRow; ++i)
            step();
        plainOwner.reset(new Actor());
        const u32 edges = activeEdges();
        for (u32 i = 0; i < edges; ++i) {
            plain.emplace_back(new ProceduralPolyline());
            ProceduralPolyline& p = *plain.back();
            p.init(plainOwner.get(), nullptr, 0);
            ProceduralPolyline::PointArray points;
            points.push_back(Vec2d(f32(i % 20) * 0.5f, f32(i / 20) * 0.5f));
            points.push_back(Vec2d(f32(i % 20) * 0.5f + 0.5f, f32(i / 20) * 0.5f));
            p.setPoints(points);
            p.activate();
        }
        for (auto& p : plain)
            p->update(Dt);
    }
    // One frame; the stack's row event, as it would reach the credits, at
    // each row.
    void step() {
        if (++frame % FramesPerRow == 0)
            credits->newLine();
        stack->Update(Dt);
    }
    u32 activeEdges() const {
        u32 n = 0;
        for (u32 s = 0; s < stack->getBlockSlotCount(); ++s)
            if (const M::Block* b = stack->getBlockAt(s))
                for (const M::Box* box : b->m_boxes)
                    for (const M::PolylineBox& e : box->m_polylines)
                        n += e.m_poly.isActive() ? 1 : 0;
        return n;
    }
};

CreditsWorld& world() {
    static CreditsWorld* s = new CreditsWorld();
    return *s;
}

template <class F>
void run(benchmark::State& state, F f) {
    installCountingHooks();
    CreditsWorld& w = world();
    s_allocations = 0;
    for (auto _ : state)
        f(w);
    s_counting = false;
    state.counters["allocations"] = double(s_allocations);
    state.counters["edges"] = double(w.plain.size());
}

void BM_CreditsStackFrame(benchmark::State& state) {
    run(state, [](CreditsWorld& w) {
        // Counted unless this frame writes a line.
        s_counting = (w.frame + 1) % FramesPerRow != 0;
        w.step();
    });
    state.counters["blocks"] = double(world().stack->getLiveBlockCount());
}
BENCHMARK(BM_CreditsStackFrame)->Unit(benchmark::kMicrosecond);
void BM_PlainProceduralPolylines(benchmark::State& state) {
    run(state, [](CreditsWorld& w) {
        s_counting = true;
        for (auto& p : w.plain)
            p->update(Dt);
    });
}
BENCHMARK(BM_PlainProceduralPolylines)->Unit(benchmark::kMicrosecond);
void BM_PlainProceduralPolylinesMoved(benchmark::State& state) {
    run(state, [](CreditsWorld& w) {
        s_counting = true;
        ++w.frame;
        const f32 dy = f32(w.frame % FramesPerRow) * (0.5f / f32(FramesPerRow));
        ProceduralPolyline::PointArray points;
        for (u32 i = 0; i < w.plain.size(); ++i) {
            points.clear();
            points.push_back(Vec2d(f32(i % 20) * 0.5f, f32(i / 20) * 0.5f + dy));
            points.push_back(Vec2d(f32(i % 20) * 0.5f + 0.5f, f32(i / 20) * 0.5f + dy));
            w.plain[i]->setPoints(points);
            w.plain[i]->update(Dt);
        }
    });
}
BENCHMARK(BM_PlainProceduralPolylinesMoved)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
