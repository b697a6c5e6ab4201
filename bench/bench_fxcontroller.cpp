// The effect controller's frame: 100 actors, each with a sound component,
// an effect bank and an effect controller whose calls go to a recording
// fake. Each actor keeps a looping default sound; every frame its
// animation's markers start a play-once, stop-on-end effect and a hit (a
// sound and two effects, attached to a bone), stop the hit by name, and the
// animation ends; the controller's Update then stops the stop-on-end effect
// and releases the two silent slots. In us per frame of all 100, beside the
// bare fake calls of the same frame (the same starts, stops, attaches and
// queries with the same arguments, in the same order) in the same run.
// Goal: within 2x of the bare calls; no allocation per warm frame.
//
// The fake answers like a component of 8 voices: a start takes the lowest
// free voice, a stop frees it. It records every call as a count and an
// order-sensitive hash of the call and its arguments; the setup checks that
// the two cases make the same calls before anything is timed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/BenchPeers.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/FxBankComponent.h"
#include "engine/display/SoundComponent.h"
#include "engine/events/PhysicsEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "support/AllocationCounter.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

constexpr u32 Actors = 100;
constexpr f32 Dt = 1.f / 60.f;
constexpr u32 Voices = 8;
constexpr i32 HitBone = 2;
constexpr u32 NoBone = 0xFFFFFFFFu;

const StringID kLoop("fxbench_loop");
const StringID kOnce("fxbench_once");
const StringID kHit("fxbench_hit");
const StringID kDust("fxbench_dust");
const StringID kAnim("fxbench_swing");

class VoiceFakes : public FXControllerServices {
public:
    u32 playSound(SoundComponent* sound, const StringID& name, u32 bone, const SoundDescriptor_Template* tpl,
                  const StringID& category) override {
        record(1, ptr(sound), name.getId(), bone, ptr(tpl), category.getId());
        ++m_starts;
        return take(m_sounds, SoundComponent::InvalidSoundHandle);
    }
    void stopSound(SoundComponent* sound, u32 handle, int onlyFlagged) override {
        record(2, ptr(sound), handle, u32(onlyFlagged));
        ++m_stops;
        if (!onlyFlagged && handle < Voices)
            m_sounds &= ~(1u << handle);
    }
    bool isSoundPlaying(const SoundComponent* sound, u32 handle) override {
        record(3, ptr(sound), handle);
        ++m_queries;
        return handle < Voices && (m_sounds & (1u << handle));
    }
    void setSoundPos(SoundComponent* sound, u32 handle, const Vec3d& pos) override {
        record(4, ptr(sound), handle, bits(pos.x), bits(pos.y), bits(pos.z));
    }
    void attachSoundToBone(SoundComponent* sound, u32 handle, u32 bone) override {
        record(5, ptr(sound), handle, bone);
        ++m_attaches;
    }
    u32 playFx(FxBankComponent* bank, const StringID& name, u32 bone, int boneOrient, int onBase, int actorSpeed,
               int actorOrient, f32 timeScale, const FxDescriptor_Template* tpl) override {
        record(6, ptr(bank), name.getId(), bone, u32(boneOrient), u32(onBase), u32(actorSpeed), u32(actorOrient),
               bits(timeScale), ptr(tpl));
        ++m_starts;
        return take(m_fx, FxBankComponent::InvalidIndex);
    }
    void stopFx(FxBankComponent* bank, u32 handle) override {
        record(7, ptr(bank), handle);
        ++m_stops;
        if (handle < Voices)
            m_fx &= ~(1u << handle);
    }
    bool isFxPlaying(const FxBankComponent* bank, u32 handle) override {
        record(8, ptr(bank), handle);
        ++m_queries;
        return handle < Voices && (m_fx & (1u << handle));
    }
    void setFxPos(FxBankComponent* bank, u32 handle, const Vec3d& pos) override {
        record(9, ptr(bank), handle, bits(pos.x), bits(pos.y), bits(pos.z));
    }
    void setFxAngle(FxBankComponent* bank, u32 handle, f32 angle) override {
        record(10, ptr(bank), handle, bits(angle));
    }
    void attachFxToBone(FxBankComponent* bank, u32 handle, u32 bone) override {
        record(11, ptr(bank), handle, bone);
        ++m_attaches;
    }
    StringID getFxInstanceName(const FxBankComponent* bank, u32 handle) override {
        record(12, ptr(bank), handle);
        return StringID();
    }
    ZOK_ParticleGenerator* getFxGenerator(const FxBankComponent* bank, u32 handle) override {
        record(13, ptr(bank), handle);
        return nullptr;
    }

    void resetRecord() {
        m_hash = 0xcbf29ce484222325ull;
        m_calls = m_starts = m_stops = m_queries = m_attaches = 0;
    }

    u64 m_hash = 0xcbf29ce484222325ull;
    u64 m_calls = 0, m_starts = 0, m_stops = 0, m_queries = 0, m_attaches = 0;

private:
    static u32 ptr(const void* p) { return u32(reinterpret_cast<uintptr_t>(p)); }
    static u32 bits(f32 f) {
        u32 b;
        std::memcpy(&b, &f, sizeof b);
        return b;
    }
    // FNV-1a over the words of a call.
    template <class... W>
    void record(u32 kind, W... words) {
        ++m_calls;
        for (u32 w : {kind, u32(words)...})
            m_hash = (m_hash ^ w) * 0x100000001b3ull;
    }
    static u32 take(u32& voices, u32 invalid) {
        const u32 freeVoices = ~voices & ((1u << Voices) - 1u);
        if (!freeVoices)
            return invalid;
        const u32 h = u32(__builtin_ctz(freeVoices));
        voices |= 1u << h;
        return h;
    }
    u32 m_sounds = 0, m_fx = 0;
};

struct FxActor {
    Actor* actor = nullptr;
    SoundComponent* sound = nullptr;
    FxBankComponent* bank = nullptr;
    FXControllerComponent* fx = nullptr;
    VoiceFakes fakes;
    u32 loopSound = SoundComponent::InvalidSoundHandle;
};

// The markers and the animation's end of a frame.
struct Markers {
    AnimFXEvent onceStart, hitStart, hitStop;
    EventAnimChanged ended;
    Markers() {
        onceStart.m_name = kOnce;
        onceStart.m_action = 1;
        onceStart.m_subAnimName = kAnim;
        hitStart.m_name = kHit;
        hitStart.m_action = 1;
        hitStart.m_subAnimName = kAnim;
        hitStart.m_boneIndex = HitBone;
        hitStop.m_name = kHit;
        hitStop.m_action = 0;
        hitStop.m_subAnimName = kAnim;
        ended.m_animation = kAnim;
    }
};

struct FxLayer {
    IdServer ids;
    ObjectIdServer objectIds;
    FXControllerComponent_Template tpl;
    Markers markers;
    std::vector<FxActor> actors;

    FxLayer() : actors(Actors) {
        FXControl loop;
        loop.m_name = kLoop;
        loop.m_sound = kLoop;
        FXControl once;
        once.m_name = kOnce;
        once.m_fx = kOnce;
        once.m_singlePlay = 1;
        once.m_stopListed = 1;
        FXControl hit;
        hit.m_name = kHit;
        hit.m_sound = kHit;
        hit.m_fx = kHit;
        hit.m_fxs.push_back(kDust);
        tpl.m_fxControls = {loop, once, hit};
        tpl.m_defaultFx = kLoop;
        tpl.onTemplateLoaded();
        for (FxActor& a : actors) {
            a.actor = new Actor();
            a.sound = new SoundComponent();
            a.bank = new FxBankComponent();
            a.actor->addComponent(a.sound);
            a.actor->addComponent(a.bank);
            a.fx = static_cast<FXControllerComponent*>(tpl.createComponent());
            a.fx->setTemplate(&tpl);
            a.fx->setServices(&a.fakes);
            a.actor->addComponent(a.fx);
            a.fx->onActorLoaded(Pickable::HotReloadType(0));
            a.fx->onBecomeActive(); // the looping default sound
            a.loopSound = a.fx->getInstance(a.fx->getDefaultFxHandle())->m_soundHandle;
        }
    }

    void controllerFrame() {
        for (FxActor& a : actors) {
            a.fx->onEvent(&markers.onceStart);
            a.fx->onEvent(&markers.hitStart);
            a.fx->onEvent(&markers.hitStop);
            a.fx->onEvent(&markers.ended);
            a.fx->Update(Dt);
        }
    }

    // The calls the controller's frame makes, without the controller.
    void bareFrame() {
        const FXControl& c = tpl.m_fxControls[1]; // the play options, all controls alike
        const int o1 = c.m_fxPlayOption1, o2 = c.m_fxPlayOption2, o3 = c.m_fxPlayOption3, o4 = c.m_fxPlayOption4;
        const StringID noCategory;
        for (FxActor& a : actors) {
            FXControllerServices* s = &a.fakes;
            benchmark::DoNotOptimize(s);
            SoundComponent* sound = a.sound;
            FxBankComponent* bank = a.bank;
            // The markers: the play-once effect, the hit on its bone, the hit's stop.
            const u32 once = s->playFx(bank, kOnce, NoBone, o1, o2, o3, o4, 1.f, nullptr);
            const u32 hitSound = s->playSound(sound, kHit, NoBone, nullptr, noCategory);
            const u32 hitFx = s->playFx(bank, kHit, NoBone, o1, o2, o3, o4, 1.f, nullptr);
            const u32 dust = s->playFx(bank, kDust, NoBone, o1, o2, o3, o4, 1.f, nullptr);
            s->attachSoundToBone(sound, hitSound, u32(HitBone));
            s->attachFxToBone(bank, hitFx, u32(HitBone));
            s->attachFxToBone(bank, dust, u32(HitBone));
            s->stopSound(sound, hitSound, 0);
            s->stopFx(bank, hitFx);
            s->stopFx(bank, dust);
            // Update: the animation's end stops the stop-on-end effect ...
            s->stopFx(bank, once);
            // ... then the slots: the default plays on, the silent two are released.
            benchmark::DoNotOptimize(s->isSoundPlaying(sound, a.loopSound));
            if (!s->isFxPlaying(bank, once))
                s->stopFx(bank, once);
            bool hitPlaying = s->isSoundPlaying(sound, hitSound);
            hitPlaying = hitPlaying || s->isFxPlaying(bank, hitFx);
            hitPlaying = hitPlaying || s->isFxPlaying(bank, dust);
            if (!hitPlaying) {
                s->stopSound(sound, hitSound, 0);
                s->stopFx(bank, hitFx);
                s->stopFx(bank, dust);
            }
        }
    }

    void resetRecords() {
        for (FxActor& a : actors)
            a.fakes.resetRecord();
    }
    u64 calls() const {
        u64 n = 0;
        for (const FxActor& a : actors)
            n += a.fakes.m_calls;
        return n;
    }
};

// Made once and warmed: the slots and lists take their storage. Aborts when
// the bare frame does not make the controller's calls.
FxLayer& layer() {
    static FxLayer* s = [] {
        FxLayer* made = new FxLayer();
        for (int i = 0; i < 30; ++i)
            made->controllerFrame();
        std::vector<u64> hashes;
        made->resetRecords();
        made->controllerFrame();
        for (const FxActor& a : made->actors)
            hashes.push_back(a.fakes.m_hash);
        const u64 controllerCalls = made->calls();
        made->resetRecords();
        made->bareFrame();
        for (u32 i = 0; i < Actors; ++i) {
            if (hashes[i] != made->actors[i].fakes.m_hash || made->calls() != controllerCalls) {
                std::fprintf(stderr, "bench_fxcontroller: the bare frame's calls differ from the controller's\n");
                std::abort();
            }
        }
        const FxActor& a = made->actors[0];
        if (a.fx->getSlotCount() != 3 || !a.fx->isPlaying(a.fx->getDefaultFxHandle())) {
            std::fprintf(stderr, "bench_fxcontroller: the controller is not in its steady state\n");
            std::abort();
        }
        return made;
    }();
    return *s;
}

void reportCalls(benchmark::State& state, FxLayer& l) {
    const FxActor& a = l.actors[0];
    state.counters["calls/frame"] = double(l.calls()) / double(state.iterations());
    state.counters["starts/actor"] = double(a.fakes.m_starts) / double(state.iterations());
    state.counters["stops/actor"] = double(a.fakes.m_stops) / double(state.iterations());
}

void BM_FxBareCalls(benchmark::State& state) {
    installCountingHooks();
    FxLayer& l = layer();
    l.resetRecords();
    s_allocations = 0;
    s_counting = true;
    const bench::LoopClock clock;
    for (auto _ : state)
        l.bareFrame();
    bench::storePeerTime("bare calls", clock.perIteration(state));
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * Actors);
    state.counters["allocations/frame"] = double(s_allocations) / double(state.iterations());
    reportCalls(state, l);
}
BENCHMARK(BM_FxBareCalls)->Unit(benchmark::kMicrosecond);

void BM_FxControllerFrame(benchmark::State& state) {
    installCountingHooks();
    FxLayer& l = layer();
    l.resetRecords();
    s_allocations = 0;
    s_counting = true;
    const bench::LoopClock clock;
    for (auto _ : state)
        l.controllerFrame();
    const double perFrame = clock.perIteration(state);
    s_counting = false;
    bench::printRatio(state, "bare calls", perFrame);
    state.SetItemsProcessed(state.iterations() * Actors);
    state.counters["allocations/frame"] = double(s_allocations) / double(state.iterations());
    reportCalls(state, l);
    state.counters["slots"] = double(l.actors[0].fx->getSlotCount());
}
BENCHMARK(BM_FxControllerFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
