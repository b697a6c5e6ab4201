// One frame of the sound manager with 256 playing instances, three modifiers
// each (screen roll-off, panning, Doppler), 80 of them on voices of the
// console's adapter: the instances' update, then the adapter's (bus fades,
// the voice pool). Beside it, in the same run, a plain loop doing the same
// float work over flat arrays. Also: allocations per warm frame, and one
// per-handle call of the adapter with 1 and with 80 voices playing.
//
// The music: one update of the music instance container with two
// interactive instances streaming and two ambiances (and the two free
// instances' updates), beside the same four providers' and voices' updates
// by hand, each with the streaming thread's pass (run on this thread) and
// the audio frames of a game frame. Also: allocations per warm frame and
// when a music starts.
#include <benchmark/benchmark.h>
#include <sdk/ai/ai.h>
#include <sdk/ax/ax.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "adapters/wii/SoundAdapter_WII.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/animation/MusicTree.h"
#include "engine/events/InputCriterias.h"
#include "engine/sound/Music.h"
#include "engine/sound/MusicPart.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundConfig_Template.h"
#include "engine/sound/SoundDescriptor.h"
#include "engine/sound/SoundInstance.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundModifier.h"
#include "soundengine/ADPCMDataProvider.h"
#include "soundengine/Initializer.h"
#include "soundengine/InstanceManager.h"
#include "soundengine/MusicInstance.h"
#include "soundengine/MusicInstanceContainer.h"
#include "soundengine/RiffChunk.h"
#include "soundengine/Serializer.h"
#include "soundengine/SoftwareBus.h"
#include "soundengine/SornInterface.h"
#include "soundengine/StreamSound.h"
#include "soundengine/StreamingThread.h"
#include "support/AllocationCounter.h"
#include "support/MemoryFileManager.h"
#include "tools/sound_writer/SoundWriter.h"

namespace {

using namespace ZOK;
using namespace benchsupport;

// Shared by the manager's bench and the plain loop, so both handle the same number of positions
// and their times can be set side by side.
constexpr u32 Instances = 256;
// Must not exceed Instances: the plain loop converts the first 80 entries of an array of 256, and
// the manager's bench picks its playing instances by index below this figure.
constexpr u32 Voices = 80;

// A 640 x 480 screen seen through the identity.
class BenchScreen : public GFXAdapter {
public:
    // With the identity a world position is already a clip position: x = -0.9 lands on pixel (1 -
    // 0.9) * 640 / 2 = 32. The plain loop can therefore use the same positions and the same 640 x
    // 480.
    BenchScreen() {
        m_viewProj.setIdentity();
        setResolution(640, 480);
    }
};

class BenchAdapter : public SoundAdapter_WII {
public:
    // The adapter keeps a bare pointer, so the configuration must outlive it or be taken back with
    // a null call, as both benches' destructors do. The bus table is built here, so the buses must
    // be filled in before the call.
    void useConfig(const SoundConfig_Template* config) {
        m_config = config;
        buildBusTable();
    }
};

// Build one at a time: construction and destruction both reset the audio host, which is shared by
// the whole process.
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

    // The argument is how many instances really play. The rest, up to 256, are started with a huge
    // delay: 80 gives 80 playing and 176 waiting, 1 gives 1 and 255.
    explicit ManagerBench(u32 voices) {
        AXHostReset();
        AIHostReset();
        installCountingHooks();
        sorn.reset(new SornInterface());
        adapter.reset(new BenchAdapter());
        adapter->init(0);
        // The sounds' category is SFX, which feeds MASTER at half volume, so the table has a
        // parent and a child bus to work through.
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

        // A sine of 2000 samples, peaking at 8000 and so well inside 16 bits. It is looped so that
        // a voice does not run out while the bench is measuring.
        tools::SoundFileRecipe recipe;
        for (u32 i = 0; i < 2000; ++i)
            recipe.left.push_back(i16(8000.0 * std::sin(double(i) * 0.05)));
        recipe.loop = true;
        file = tools::writeSoundFile(recipe);
        sorn::RiffChunkManager::createSingleton();
        // Set before the read below, and to the opposite value in the music bench. The manager is
        // a singleton, so each bench sets the flag itself and does not rely on what the last one
        // left.
        sorn::RiffChunkManager::singleton()->m_loadData = true;
        sorn::MemoryStream stream(file.data(), file.size());
        sorn::Serializer s(&stream);
        wave.reset(new sorn::WaveFile());
        wave->read(s);
        sound.reset(new Sound(Path("sound/hum.wav")));
        // The sound gets a bare pointer; the wave stays owned by this struct and is detached in
        // the destructor before it is freed.
        sound->setWaveFile(wave.get());
        sound->setPhysicallyLoadedFlag(1);

        // Both templates are alike but for the delay set afterwards, and each gets its own three
        // modifier objects.
        for (SoundDescriptor_Template* t : {&playing, &waiting}) {
            t->m_category = sfx.m_name;
            t->m_files.push_back(sound->getPath());
            t->m_resources.push_back(ResourceID(sound.get()));
            t->getParams().m_loop = 1;
            t->getParams().m_modifiers = {new ScreenRollOff(), new SpatializedPanning(), new Doppler()};
        }
        // Those beyond the voices wait for a start that never comes.
        waiting.getParams().m_delay = 1e9f;
        // Done only once the templates are complete, the waiting one's delay included.
        playingDescriptor.init(&playing, nullptr, 1);
        waitingDescriptor.init(&waiting, nullptr, 1);
        for (u32 i = 0; i < Instances; ++i) {
            SoundDescriptor* d = i < voices ? &playingDescriptor : &waitingDescriptor;
            // A null result ends the filling early and leaves fewer than 256 instances. The
            // per-handle bench indexes this list by its voice count, so it needs at least that
            // many to have been acquired.
            SoundInstance* inst = manager->acquireInstance(sound.get(), d);
            if (!inst)
                break;
            inst->setParams(ObjectRef(), d);
            // Spreads the sources across the screen: x runs from -0.9 at i = 0 through 0 at i =
            // 128 to about 0.89 at i = 255. The height of 0.3 keeps each source away from the
            // origin, so its distance is never zero.
            inst->m_position = Vec3d(-0.9f + 1.8f * f32(i) / Instances, 0.3f, 0.f);
            // Speeds cycle through 0 to 0.06, so one source in seven stands still. The plain loop
            // repeats the formula.
            inst->m_sourceVelocity = Vec3d(0.01f * f32(i % 7), 0.f, 0.f);
            manager->play(inst);
            instances.push_back(inst);
        }
        // The audio frames start the voices.
        for (int i = 0; i < 4; ++i)
            AXHostTick();
        // A few updates after the audio frames, so that first-time work is over before a caller
        // starts its timing.
        for (int i = 0; i < 4; ++i)
            SoundManager::staticUpdate(1.f / 60.f);
    }
    // The order matters: instances go back while their manager lives, the sound lets go of the
    // wave before the wave is freed, and the adapter drops the configuration and goes before the
    // sound engine it was set up on.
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
    // Allocations are counted over 100 separate frames after the timed loop, so the counting does
    // not weigh on the timing and the frames are warm. 50 allocations in all would show as 0.5 per
    // frame.
    s_allocations = 0;
    s_counting = true;
    for (int i = 0; i < 100; ++i)
        SoundManager::staticUpdate(1.f / 60.f);
    s_counting = false;
    state.counters["allocations_per_frame"] = double(s_allocations) / 100.0;
    // Read from the live objects and not from the constants, so a setup that came up short shows
    // in the results.
    state.counters["instances"] = double(bench.manager->getPlayingList().size());
    state.counters["voices"] = double(bench.adapter->getInstanceManager()->getHandleCount());
}
BENCHMARK(BM_SoundManagerFrame);

// The same float work over flat arrays: per instance the projection, the
// roll-off, the pan, the Doppler factor and the clamps; per voice the volume
// in decibels.
void BM_PlainFloatLoopOfTheSameWork(benchmark::State& state) {
    // The matrix is read as 16 plain floats. The identity equals its transpose, so rows and
    // columns cannot be confused in the result.
    GMatrix44 m;
    m.setIdentity();
    const f32* mm = reinterpret_cast<const f32*>(&m);
    // pz is never written and stays 0 from the vector's construction; volume is 1 throughout.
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
            // Only x, y and w are projected, since depth plays no part in the roll-off or the pan.
            const f32 c0 = mm[0] * px[i] + mm[4] * py[i] + mm[8] * pz[i] + mm[12];
            const f32 c1 = mm[1] * px[i] + mm[5] * py[i] + mm[9] * pz[i] + mm[13];
            const f32 c3 = mm[3] * px[i] + mm[7] * py[i] + mm[11] * pz[i] + mm[15];
            // A zero w gives k = 0, which puts the point at the screen's centre instead of
            // dividing by zero.
            const f32 k = c3 != 0.f ? 1.f / c3 : 0.f;
            // Goes to pixels and back on purpose, to cost what the real path costs: -0.9 becomes
            // pixel 32, then 2 * 32 / 640 - 1 = -0.9 again. The y line also flips the sign, so 0.3
            // becomes -0.3.
            const f32 nx = 2.f * ((1.f + c0 * k) * w * 0.5f) / w - 1.f;
            const f32 ny = 2.f * ((1.f - c1 * k) * h * 0.5f) / h - 1.f;
            const f32 d = std::sqrt(nx * nx + ny * ny);
            // Falls in a straight line from 1 at the centre to 0 at distance 2. The first source,
            // at (-0.9, -0.3), is about 0.95 away and gets about 0.53.
            f32 roll = d <= 0.f ? 1.f : 1.f - std::fmin(std::fmax(d / 2.f, 0.f), 1.f);
            // Centred within 0.5 either side, then a ramp to full left or right at 2: -0.9 gives
            // (-0.9 + 0.5) / 1.5, about -0.27.
            f32 pan = nx >= 2.f                     ? 1.f
                      : nx <= -2.f                  ? -1.f
                      : (nx >= -0.5f && nx <= 0.5f) ? 0.f
                      : nx > 0.5f                   ? (nx - 0.5f) / 1.5f
                                                    : (nx + 0.5f) / 1.5f;
            // The listener stands at the origin and sources move along x only, so the speed along
            // the line of sight needs just the x term. A source nearing the origin gives a
            // negative product and so a factor above 1; at zero distance the factor is 1.
            const f32 len = std::sqrt(px[i] * px[i] + py[i] * py[i] + pz[i] * pz[i]);
            const f32 doppler = len > 0.f ? 1.f - (vx[i] * px[i] / len) / 343.2f : 1.f;
            outVolume[i] = std::fmin(std::fmax(roll * volume[i], 0.f), 1.f);
            outPan[i] = std::fmin(std::fmax(pan, -1.f), 1.f);
            outPitch[i] = std::fmin(std::fmax(doppler, 1.f / 1024.f), 1024.f);
        }
        // The voices keep their volume in decibels.
        for (u32 i = 0; i < Voices; ++i)
            outVolume[i] = outVolume[i] > 0.f ? 20.f * std::log10(outVolume[i]) : -96.f;
        // Nothing reads these arrays, so without these calls the compiler could drop the whole
        // loop.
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
    // The playing instances come first in the list, so index range - 1 is the last of them: 0 for
    // one voice, 79 for eighty. The next one would be a waiting instance.
    SoundInstance* last = bench.instances[u32(state.range(0)) - 1];
    // Fetched outside the loop, so only the adapter's own call is timed.
    const u32 handle = u32(last->m_handle);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.adapter->getVolume(handle));
}
// The two arguments are there to be compared: a cost that grew with the number of voices would
// show as a gap between them.
BENCHMARK(BM_PerHandleCall)->Arg(1)->Arg(80);

// --- the music ---

constexpr u32 MusicPartSamples = 64000; // a bar at 120 beats per minute
constexpr u32 FramesPerUpdate = 5;      // the audio frames of a game frame, near enough

// A music whose parts are given by hand (no resource manager).
class BenchMusic : public MusicSimple {
public:
    // The part is not owned here; the music bench keeps it, and declares its parts before its
    // musics so that they outlive them.
    void addPart(MusicPart* part) { m_parts.push_back(part); }
    // The inputs point at this object's own empty list, so the tree has a valid list with nothing
    // in it. A copy would still point into the original, so keep these objects in place, as the
    // bench's fixed array does.
    void setTree(const MusicTree_Template* tree, u32 slot) {
        m_tree = tree;
        m_slot = slot;
        m_inputs = &m_noInputs;
    }

private:
    Vector<InputDesc> m_noInputs;
};

// A tree whose node "main" plays the part again and again.
void loopTree(MusicTree_Template& tree, StringID part) {
    MusicTreeNodePlayMusic_Template* play = MusicTreeNodePlayMusic_Template::CreateNewObjectStatic();
    play->m_name = part;
    play->m_partName = part;
    MusicTreeNodeSequence_Template* main = MusicTreeNodeSequence_Template::CreateNewObjectStatic();
    main->m_name = StringID("main");
    // The sequence has a single child, so looping it starts the same part over each time it ends.
    main->m_loop = 1;
    main->m_children.push_back(play);
    tree.m_nodes.push_back(main);
}

// Both music benches build on this, so they stream the same four parts. Declare it before the
// container, providers or voices that use it: they are then destroyed first, while the adapter and
// the thread still exist.
struct MusicBench {
    testsupport::MemoryFileManager files;
    std::unique_ptr<SornInterface> sorn;
    std::unique_ptr<BenchAdapter> adapter;
    SoundConfig_Template config;
    std::vector<std::vector<u8>> bytes;
    std::vector<std::unique_ptr<sorn::WaveFile>> waves;
    std::vector<std::unique_ptr<MusicPart>> parts;
    BenchMusic musics[4];
    MusicTree_Template trees[2];
    sorn::StreamingThread thread;

    MusicBench() {
        AXHostReset();
        AIHostReset();
        installCountingHooks();
        sorn.reset(new SornInterface());
        adapter.reset(new BenchAdapter());
        adapter->init(0);
        BusDef music;
        music.m_name = StringID("Music");
        config.m_buses = {music};
        adapter->useConfig(&config);
        sorn::RiffChunkManager::createSingleton();
        // The opposite of the sound bench: the parts are streamed, through the file manager filled
        // below.
        sorn::RiffChunkManager::singleton()->m_loadData = false;
        for (u32 i = 0; i < 4; ++i) {
            // The pitch differs by part and by channel, which gives each file its own content.
            std::vector<i16> left(MusicPartSamples), right(MusicPartSamples);
            for (u32 k = 0; k < MusicPartSamples; ++k) {
                left[k] = i16(6000.0 * std::sin(double(k) * (0.03 + 0.01 * i)));
                right[k] = i16(6000.0 * std::sin(double(k) * (0.05 + 0.01 * i)));
            }
            // Two stereo parts (the interactive musics), a stereo and a
            // mono ambiance.
            const bool mono = i == 3;
            // This one string is the file's key, the part's path, its name, its template's name
            // and the name the tree looks for. They must stay equal, or a lookup by name would
            // miss the part.
            const std::string name = "music/part_" + std::to_string(i) + ".wav";
            bytes.push_back(mono ? tools::writeMusicPartFile(left) : tools::writeMusicPartFile(left, right));
            files.files[name] = bytes.back();
            waves.emplace_back(new sorn::WaveFile());
            sorn::MemoryStream stream(bytes.back().data(), bytes.back().size());
            sorn::Serializer serializer(&stream);
            waves.back()->read(serializer);
            parts.emplace_back(new MusicPart(Path(name.c_str())));
            MusicPart& p = *parts.back();
            MusicPart_Template t;
            t.m_name = StringID(name.c_str());
            t.m_bars = 1;
            t.m_beatsPerBar = 4;
            p.setTemplate(t);
            p.setName(StringID(name.c_str()));
            p.setWaveFile(waves.back().get());
            const u32 data = waves.back()->getChunkSize(mono ? "datL" : "datS");
            // DSP ADPCM packs 14 samples into 8 bytes per channel, so an interleaved stereo step
            // takes 16. For 16000 bytes that is 14000 samples in stereo and 28000 in mono.
            // Multiplying first keeps the division from losing samples.
            p.setData(!mono, data, data * 14 / (mono ? 8 : 16));
            p.setPhysicallyLoadedFlag(1);
            musics[i].addPart(&p);
            // Only parts 0 and 1 get a tree, each with its index as slot; 2 and 3 are played as
            // plain ambiances.
            if (i < 2) {
                loopTree(trees[i], StringID(name.c_str()));
                musics[i].setTree(&trees[i], i);
            }
        }
    }
    // The parts let go of their waves first, then the adapter drops the configuration and is
    // destroyed before the sound engine.
    ~MusicBench() {
        for (auto& p : parts)
            p->setWaveFile(nullptr);
        adapter->useConfig(nullptr);
        adapter.reset();
        sorn.reset();
        AXHostReset();
    }
    // The audio frames of a game frame and the streaming thread's pass.
    void audioAndThread() {
        // The pass runs before the audio frames, so data asked for by the update just made can
        // arrive before the voices play on.
        thread.processPass();
        for (u32 f = 0; f < FramesPerUpdate; ++f)
            AXHostTick();
    }
};

// Two interactive musics (slots 0 and 1, each a tree looping its part) and
// two ambiances (a stereo and a mono file, looped).
void BM_MusicContainerUpdate(benchmark::State& state) {
    MusicBench b;
    MusicInstanceContainer container;
    container.setStreamingThread(&b.thread);
    u32 handles[4];
    s_allocations = 0;
    s_counting = true;
    // Creation and start of all four musics are counted together; this is the start-up figure.
    for (u32 i = 0; i < 4; ++i) {
        handles[i] = i < 2 ? container.createMusicInstance(&b.musics[i], StringID("Music"))
                           : container.createMusicInstanceSimple(&b.musics[i], StringID("Music"));
        // An interactive music is started by the name of a tree node, which must match the one
        // loopTree gives; an ambiance is started by the name of its part.
        container.play(handles[i], i < 2 ? StringID("main") : b.musics[i].getFirstMusicPart()->getPartName(), 0.f, 1.f,
                       1, 1);
    }
    s_counting = false;
    const double startAllocations = double(s_allocations);
    // Half a second of game time, or 150 audio frames, gets the streams past their start before
    // the timing.
    for (int i = 0; i < 30; ++i) {
        container.update(1.f / 60.f);
        b.audioAndThread();
    }
    for (auto _ : state) {
        // The thread's pass and the audio frames are inside the timing here and in the bare bench
        // alike, so the difference between the two is the container's own cost.
        container.update(1.f / 60.f);
        b.audioAndThread();
    }
    s_allocations = 0;
    s_counting = true;
    for (int i = 0; i < 100; ++i) {
        container.update(1.f / 60.f);
        // Counting is paused around the audio and the thread's pass, so only the container's
        // update is charged with allocations.
        s_counting = false;
        b.audioAndThread();
        s_counting = true;
    }
    s_counting = false;
    u32 playing = 0, underruns = 0;
    // A handle whose instance is gone finds null and adds nothing, so a playing figure below 4
    // means a music stopped during the run.
    for (u32 h : handles)
        if (MusicInstance* m = container.find(h)) {
            playing += m->isPlaying() ? 1 : 0;
            underruns += m->getVoice().getUnderrunCount();
        }
    state.counters["allocations_per_frame"] = double(s_allocations) / 100.0;
    state.counters["allocations_at_start"] = startAllocations;
    state.counters["playing"] = double(playing);
    state.counters["underruns"] = double(underruns);
    // One more update and pass follow the stop, so it can be carried through before the container
    // and the bench are destroyed.
    container.stopAll(0.f);
    container.update(1.f / 60.f);
    b.audioAndThread();
}
BENCHMARK(BM_MusicContainerUpdate);

// The same four streams by hand: the providers' and the voices' updates.
class LoopingPart : public ADPCMDataProvider::Instance {
public:
    // Handing back the same part each time makes the stream endless, as the looping trees do for
    // the container. The part must be set before the provider is initialised.
    const MusicPart* getNextPart() override { return part; }
    const MusicPart* part = nullptr;
};

void BM_BareProvidersAndVoices(benchmark::State& state) {
    MusicBench b;
    std::unique_ptr<ADPCMDataProvider> providers[4];
    std::unique_ptr<sorn::ADPCMStreamSoundNative> voices[4];
    LoopingPart loops[4];
    const sorn::EngineInitializer* engine = sorn::EngineInitializer::singleton();
    for (u32 i = 0; i < 4; ++i) {
        const u32 channels = i == 3 ? 1 : 2;
        providers[i].reset(new ADPCMDataProvider(channels));
        providers[i]->setStreamingThread(&b.thread);
        voices[i].reset(new sorn::ADPCMStreamSoundNative(channels == 2 ? sorn::StreamSoundNative::ModeInterleaved
                                                                       : sorn::StreamSoundNative::ModeMono));
        voices[i]->allocateBuffers(engine->getStreamBufferSize(sorn::EngineInitializer::KindDspAdpcm, channels));
        const MusicPart* part = b.musics[i].getFirstMusicPart();
        loops[i].part = part;
        // The format comes from the file's own header chunk and must be filled in before the voice
        // is created from it.
        sorn::Format format(false, false);
        format.setFormatHeader(part->getWaveFile()->getChunkData("fmt "), part->getWaveFile()->getChunkSize("fmt "));
        voices[i]->createVoice(&format);
        voices[i]->setRoutingGroup(b.adapter->getBus(StringID("Music")));
        // The provider and the voice are tied together in both directions, here and in prepare,
        // and the volume is applied before the start so that the first audio frame already has it.
        providers[i]->init(&loops[i], part, voices[i].get());
        voices[i]->prepare(providers[i].get());
        voices[i]->updateVolume(true);
        voices[i]->start();
    }
    auto frame = [&] {
        // The provider goes first, so the voice's update sees the state of its data for this
        // frame.
        for (u32 i = 0; i < 4; ++i) {
            providers[i]->update(true);
            voices[i]->update();
            voices[i]->updateVolume(false);
        }
    };
    // The same warm-up as the container's bench, so both are timed from a like point in their
    // streams.
    for (int i = 0; i < 30; ++i) {
        frame();
        b.audioAndThread();
    }
    for (auto _ : state) {
        frame();
        b.audioAndThread();
    }
    u32 underruns = 0;
    for (auto& v : voices)
        underruns += v->getUnderrunCount();
    state.counters["underruns"] = double(underruns);
    // Voices are stopped and destroyed first, then an audio frame passes, and only then are the
    // providers reset. That happens while the looping parts they were given still exist, since
    // those are declared last and destroyed first.
    for (u32 i = 0; i < 4; ++i) {
        voices[i]->stop();
        voices[i]->destroyVoice();
    }
    AXHostTick();
    for (auto& p : providers)
        p->reinit();
}
BENCHMARK(BM_BareProvidersAndVoices);

} // namespace

BENCHMARK_MAIN();
