// Tween sets: 1,000 tween components, each playing a looping set of three
// instructions (a line, a sine, a circle, 1 s each) on its own actor, in us
// per frame, beside a plain loop that computes the same three paths inline
// and writes the same coordinates into the same actors; and 1,000
// interpreters of the same set updated per frame. Goals: the component
// within 3x the plain loop, no allocation per warm frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "gameplay/sequence/TweenComponent.h"
#include "gameplay/sequence/TweenInstructionFactory.h"
#include "gameplay/sequence/TweenInterpreter.h"
#include "gameplay/sequence/TweenTranslations.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/AllocationCounter.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

constexpr u32 Count = 1000;
constexpr f32 Dt = 1.f / 60.f;
constexpr f32 StepTime = 1.f;
constexpr f32 Amplitude = 0.5f;

// The set's three instructions: a line of (2, 0), a sine of (2, 0) and
// amplitude 0.5, a circle about the point 1 ahead; 1 s each.
template <class AddStep>
void makeSteps(AddStep add) {
    TweenTranslationLine_Template* l = TweenTranslationLine_Template::CreateNewObjectStatic();
    l->m_move = Vec3d(2.f, 0.f, 0.f);
    l->m_duration = StepTime;
    add(l);
    TweenTranslationSine_Template* s = TweenTranslationSine_Template::CreateNewObjectStatic();
    s->m_move = Vec3d(2.f, 0.f, 0.f);
    s->m_amplitude = Amplitude;
    s->m_duration = StepTime;
    add(s);
    TweenTranslationCircle_Template* c = TweenTranslationCircle_Template::CreateNewObjectStatic();
    c->m_center = Vec3d(1.f, 0.f, 0.f);
    c->m_duration = StepTime;
    add(c);
}

Actor* makeActor(u32 i) {
    Actor* a = new Actor();
    const Vec3d p(f32(i % 40) * 5.f, f32(i / 40) * 3.f, 0.f);
    a->setLocalInitialPos(p);
    a->setLocalPos(p);
    a->setLocalInitialRot(0.f);
    a->setLocalInitialScale(Vec2d(1.f, 1.f));
    return a;
}

struct TweenCrowd {
    ActorsManager actors;
    TweenComponent_Template tpl;
    std::vector<Actor*> tweened; // each carries a tween component
    std::vector<TweenComponent*> tweens;
    std::vector<Actor*> plain; // moved by the plain loop
    std::vector<f32> plainTime;
    std::vector<f32> plainBase; // x where the pass began
    TweenInstructionSet_Template interpreted;
    std::vector<TweenInterpreter> interpreters;
    // After the warm frames, which both loops ran from the same times: the
    // largest distance between the twins shows they compute the same paths.
    f32 warmGap = 0.f;

    TweenCrowd() {
        GameplayFactoryFiller::fillEventComponents(actors.getEventsFactory());
        TweenInstructionFactory_Template::get().init();
        TweenInstructionFactory::get().init();
        tpl.m_sets.emplace_back();
        TweenComponent_Template::InstructionSet& set = tpl.m_sets.back();
        set.m_name = StringID("loop");
        makeSteps([&](TweenInstruction_Template* t) { set.m_instructions.push_back(t); });
        tpl.onTemplateLoaded();
        makeSteps([&](TweenInstruction_Template* t) { interpreted.m_instructions.push_back(t); });
        interpreted.onTemplateLoaded();
        for (u32 i = 0; i < Count; ++i) {
            // Spread the actors over the set's 3 s.
            const f32 offset = f32(i % 180) * Dt;
            Actor* a = makeActor(i);
            TweenComponent* tween = static_cast<TweenComponent*>(tpl.createComponent());
            tween->setTemplate(&tpl);
            a->addComponent(tween);
            tween->onActorLoaded(Pickable::HotReloadType(0));
            tween->Update(offset);
            tweened.push_back(a);
            tweens.push_back(tween);
            plain.push_back(makeActor(i));
            plainTime.push_back(offset);
            plainBase.push_back(0.f);
            interpreters.emplace_back();
            interpreters.back().setSet(&interpreted);
            interpreters.back().update(offset);
        }
    }
    ~TweenCrowd() {
        for (Actor* a : tweened)
            delete a;
        for (Actor* a : plain)
            delete a;
    }

    void tweenFrame() {
        for (TweenComponent* t : tweens)
            t->Update(Dt);
    }

    // The same three paths inline: the offset from the placement at the
    // set's time, written as the component writes it (place, angle, scale).
    void plainFrame() {
        constexpr f32 Period = 3.f * StepTime;
        for (u32 i = 0; i < Count; ++i) {
            f32 e = plainTime[i] + Dt;
            if (e >= Period) {
                // A looping pass goes on from where the last one ended.
                e -= Period;
                plainBase[i] += 4.f;
            }
            plainTime[i] = e;
            f32 x = plainBase[i], y = 0.f;
            if (e < StepTime) {
                x += 2.f * e / StepTime;
            } else if (e < 2.f * StepTime) {
                const f32 s = (e - StepTime) / StepTime;
                x += 2.f + 2.f * s;
                y = Amplitude * std::sin(MTH_2PI * s);
            } else {
                const f32 s = (e - 2.f * StepTime) / StepTime;
                x += 4.f + 1.f - std::cos(MTH_2PI * s);
                y = -std::sin(MTH_2PI * s);
            }
            Actor* a = plain[i];
            const Vec3d p0 = a->getBoundLocalInitialPos();
            a->setBoundLocalPos(Vec3d(p0.x + x, p0.y + y, p0.z));
            a->setBoundLocalAngle(a->getBoundLocalInitialAngle());
            const Vec2d s0 = a->getLocalInitialScale();
            a->setScale(s0);
        }
    }

    f32 interpreterFrame() {
        f32 sum = 0.f;
        for (TweenInterpreter& in : interpreters) {
            in.update(Dt);
            sum += in.getResult().m_pos.x;
        }
        return sum;
    }

    // The largest distance between a tweened actor and its plain twin: both
    // loops compute the same paths.
    f32 largestGap() const {
        f32 gap = 0.f;
        for (u32 i = 0; i < Count; ++i) {
            const Vec3d d = tweened[i]->getPos() - plain[i]->getPos();
            gap = std::fmax(gap, d.norm());
        }
        return gap;
    }
};

TweenCrowd& crowd() {
    static TweenCrowd* s = [] {
        TweenCrowd* made = new TweenCrowd();
        for (int i = 0; i < 120; ++i) { // warm: every instruction has run
            made->tweenFrame();
            made->plainFrame();
            made->interpreterFrame();
        }
        made->warmGap = made->largestGap();
        return made;
    }();
    return *s;
}

void BM_TweenComponents(benchmark::State& state) {
    installCountingHooks();
    TweenCrowd& c = crowd();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        c.tweenFrame();
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * Count);
    state.counters["allocations"] = double(s_allocations);
    state.counters["gap_to_plain"] = double(c.warmGap);
}
BENCHMARK(BM_TweenComponents)->Unit(benchmark::kMicrosecond);

void BM_TweenPlainLoop(benchmark::State& state) {
    installCountingHooks();
    TweenCrowd& c = crowd();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        c.plainFrame();
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * Count);
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_TweenPlainLoop)->Unit(benchmark::kMicrosecond);

void BM_TweenInterpreters(benchmark::State& state) {
    installCountingHooks();
    TweenCrowd& c = crowd();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(c.interpreterFrame());
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * Count);
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_TweenInterpreters)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
