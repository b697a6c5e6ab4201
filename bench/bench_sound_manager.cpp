// One frame of the sound manager with 256 playing instances, three modifiers
// each (screen roll-off, panning, Doppler), 80 of them on voices of the
// console's adapter: the instances' update, then the adapter's (bus fades,
// the voice pool). Beside it, in the same run, a plain loop doing the same
// float work over flat arrays. Also: allocations per warm frame, and one
// per-handle call of the adapter with 1 and with 80 voices playing.
#include <benchmark/benchmark.h>
#include <sdk/ai/ai.h>
#include <sdk/ax/ax.h>

#include <cmath>
#include <memory>
#include <vector>

#include "adapters/wii/SoundAdapter_WII.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundConfig_Template.h"
#include "engine/sound/SoundDescriptor.h"
#include "engine/sound/SoundInstance.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundModifier.h"
#include "soundengine/InstanceManager.h"
#include "soundengine/RiffChunk.h"
#include "soundengine/Serializer.h"
#include "soundengine/SornInterface.h"
#include "support/AllocationCounter.h"
#include "tools/sound_writer/SoundWriter.h"

namespace {

using namespace ZOK;
using namespace benchsupport;

constexpr u32 Instances = 256;
constexpr u32 Voices = 80;

// A 640 x 480 screen seen through the identity.
class BenchScreen : public GFXAdapter {
public:
    BenchScreen() {
        m_viewProj.setIdentity();
        setResolution(640, 480);
    }
};

class BenchAdapter : public SoundAdapter_WII {
public:
    void useConfig(const SoundConfig_Template* config) {
        m_config = config;
        buildBusTable();
    }
};

struct ManagerBench {
    std::unique_ptr<SornInterface> sorn;
    std::unique_ptr<BenchAdapter> adapter;
    std::unique_ptr<BenchScreen> screen;
    SoundConfig_Template config;
    std::unique_ptr<SoundManager> manager;
    std::vector<u8> file;
    std::unique_ptr<sorn::WaveFile> wave;
    std::unique_ptr<Sound> sound;
    SoundDescriptor_Template playing, waiting;
    SoundDescriptor playingDescriptor, waitingDescriptor;
    std::vector<SoundInstance*> instances;

    explicit ManagerBench(u32 voices) {
        AXHostReset();
        AIHostReset();
        installCountingHooks();
        sorn.reset(new SornInterface());
        adapter.reset(new BenchAdapter());
        adapter->init(0);
        BusDef master, sfx;
        master.m_name = StringID("MASTER");
        sfx.m_name = StringID("SFX");
        sfx.m_volume = Volume(0.5f);
        sfx.m_outputs.push_back(master.m_name);
        config.m_buses = {master, sfx};
        adapter->useConfig(&config);
        screen.reset(new BenchScreen());
        manager.reset(new SoundManager());
        manager->init();

        tools::SoundFileRecipe recipe;
        for (u32 i = 0; i < 2000; ++i)
            recipe.left.push_back(i16(8000.0 * std::sin(double(i) * 0.05)));
        recipe.loop = true;
        file = tools::writeSoundFile(recipe);
        sorn::RiffChunkManager::createSingleton();
        sorn::RiffChunkManager::singleton()->m_loadData = true;
        sorn::MemoryStream stream(file.data(), file.size());
        sorn::Serializer s(&stream);
        wave.reset(new sorn::WaveFile());
        wave->read(s);
        sound.reset(new Sound(Path("sound/hum.wav")));
        sound->setWaveFile(wave.get());
        sound->setPhysicallyLoadedFlag(1);

        for (SoundDescriptor_Template* t : {&playing, &waiting}) {
            t->m_category = sfx.m_name;
            t->m_files.push_back(sound->getPath());
            t->m_resources.push_back(ResourceID(sound.get()));
            t->getParams().m_loop = 1;
            t->getParams().m_modifiers = {new ScreenRollOff(), new SpatializedPanning(), new Doppler()};
        }
        // Those beyond the voices wait for a start that never comes.
        waiting.getParams().m_delay = 1e9f;
        playingDescriptor.init(&playing, nullptr, 1);
        waitingDescriptor.init(&waiting, nullptr, 1);
        for (u32 i = 0; i < Instances; ++i) {
            SoundDescriptor* d = i < voices ? &playingDescriptor : &waitingDescriptor;
            SoundInstance* inst = manager->acquireInstance(sound.get(), d);
            if (!inst)
                break;
            inst->setParams(ObjectRef(), d);
            inst->m_position = Vec3d(-0.9f + 1.8f * f32(i) / Instances, 0.3f, 0.f);
            inst->m_sourceVelocity = Vec3d(0.01f * f32(i % 7), 0.f, 0.f);
            manager->play(inst);
            instances.push_back(inst);
        }
        // The audio frames start the voices.
        for (int i = 0; i < 4; ++i)
            AXHostTick();
        for (int i = 0; i < 4; ++i)
            SoundManager::staticUpdate(1.f / 60.f);
    }
    ~ManagerBench() {
        for (SoundInstance* i : instances)
            manager->releaseInstance(i);
        manager.reset();
        sound->setWaveFile(nullptr);
        adapter->useConfig(nullptr);
        adapter.reset();
        wave.reset();
        screen.reset();
        sorn.reset();
        AXHostReset();
    }
};

void BM_SoundManagerFrame(benchmark::State& state) {
    ManagerBench bench(Voices);
    for (auto _ : state)
        SoundManager::staticUpdate(1.f / 60.f);
    s_allocations = 0;
    s_counting = true;
    for (int i = 0; i < 100; ++i)
        SoundManager::staticUpdate(1.f / 60.f);
    s_counting = false;
    state.counters["allocations_per_frame"] = double(s_allocations) / 100.0;
    state.counters["instances"] = double(bench.manager->getPlayingList().size());
    state.counters["voices"] = double(bench.adapter->getInstanceManager()->getHandleCount());
}
BENCHMARK(BM_SoundManagerFrame);

// The same float work over flat arrays: per instance the projection, the
// roll-off, the pan, the Doppler factor and the clamps; per voice the volume
// in decibels.
void BM_PlainFloatLoopOfTheSameWork(benchmark::State& state) {
    GMatrix44 m;
    m.setIdentity();
    const f32* mm = reinterpret_cast<const f32*>(&m);
    std::vector<f32> px(Instances), py(Instances), pz(Instances), vx(Instances), volume(Instances, 1.f);
    std::vector<f32> outVolume(Instances), outPan(Instances), outPitch(Instances);
    for (u32 i = 0; i < Instances; ++i) {
        px[i] = -0.9f + 1.8f * f32(i) / Instances;
        py[i] = 0.3f;
        vx[i] = 0.01f * f32(i % 7);
    }
    const f32 w = 640.f, h = 480.f;
    for (auto _ : state) {
        for (u32 i = 0; i < Instances; ++i) {
            const f32 c0 = mm[0] * px[i] + mm[4] * py[i] + mm[8] * pz[i] + mm[12];
            const f32 c1 = mm[1] * px[i] + mm[5] * py[i] + mm[9] * pz[i] + mm[13];
            const f32 c3 = mm[3] * px[i] + mm[7] * py[i] + mm[11] * pz[i] + mm[15];
            const f32 k = c3 != 0.f ? 1.f / c3 : 0.f;
            const f32 nx = 2.f * ((1.f + c0 * k) * w * 0.5f) / w - 1.f;
            const f32 ny = 2.f * ((1.f - c1 * k) * h * 0.5f) / h - 1.f;
            const f32 d = std::sqrt(nx * nx + ny * ny);
            f32 roll = d <= 0.f ? 1.f : 1.f - std::fmin(std::fmax(d / 2.f, 0.f), 1.f);
            f32 pan = nx >= 2.f                     ? 1.f
                      : nx <= -2.f                  ? -1.f
                      : (nx >= -0.5f && nx <= 0.5f) ? 0.f
                      : nx > 0.5f                   ? (nx - 0.5f) / 1.5f
                                                    : (nx + 0.5f) / 1.5f;
            const f32 len = std::sqrt(px[i] * px[i] + py[i] * py[i] + pz[i] * pz[i]);
            const f32 doppler = len > 0.f ? 1.f - (vx[i] * px[i] / len) / 343.2f : 1.f;
            outVolume[i] = std::fmin(std::fmax(roll * volume[i], 0.f), 1.f);
            outPan[i] = std::fmin(std::fmax(pan, -1.f), 1.f);
            outPitch[i] = std::fmin(std::fmax(doppler, 1.f / 1024.f), 1024.f);
        }
        // The voices keep their volume in decibels.
        for (u32 i = 0; i < Voices; ++i)
            outVolume[i] = outVolume[i] > 0.f ? 20.f * std::log10(outVolume[i]) : -96.f;
        benchmark::DoNotOptimize(outVolume.data());
        benchmark::DoNotOptimize(outPan.data());
        benchmark::DoNotOptimize(outPitch.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainFloatLoopOfTheSameWork);

// One per-handle call (the volume of the last voice created) with 1 or 80
// voices playing: the handle finds its voice without a search.
void BM_PerHandleCall(benchmark::State& state) {
    ManagerBench bench(u32(state.range(0)));
    SoundInstance* last = bench.instances[u32(state.range(0)) - 1];
    const u32 handle = u32(last->m_handle);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.adapter->getVolume(handle));
}
BENCHMARK(BM_PerHandleCall)->Arg(1)->Arg(80);

} // namespace

BENCHMARK_MAIN();
