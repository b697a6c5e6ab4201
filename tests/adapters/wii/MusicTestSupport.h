#pragma once
// Musics for the music instance tests: a configuration of three parts
// (intro, loop A, loop B, each stereo DSP-ADPCM from the sound writer) and a
// tree whose node "main" plays the intro, then loop A again and again, or
// loop B while the input "intensity" is 1; node "other" plays loop B alone,
// looping. The rig runs the sound adapter on a fresh audio host with the
// streaming thread under the virtual clock, and loads parts directly.
#include <gtest/gtest.h>
#include <sdk/ai/ai.h>
#include <sdk/ax/ax.h>
#include <sdk/host/HostConfig.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/BlendTreeNodes.h"
#include "engine/animation/MusicTree.h"
#include "engine/events/InputCriterias.h"
#include "engine/sound/MetronomeManager.h"
#include "engine/sound/Music.h"
#include "engine/sound/MusicManager_Template.h"
#include "engine/sound/MusicPart.h"
#include "engine/sound/SoundConfig_Template.h"
#include "soundengine/MusicInstance.h"
#include "soundengine/SornInterface.h"
#include "soundengine/SornTime.h"
#include "support/StartupManagers.h"
#include "tests/adapters/wii/SoundAdapterFixture.h"
#include "tests/adapters/wii/SoundTestDisc.h"
#include "tests/soundengine/StreamingSupport.h"
#include "tools/sound_writer/SoundWriter.h"

namespace musictest {

using namespace ZOK;

// A bar of 4 beats of 24 ticks of 420 samples; every part is two bars.
constexpr u32 BarSamples = 4 * 24 * 420;
constexpr u32 PartBars = 2;
constexpr u32 PartSamples = PartBars * BarSamples;
constexpr u32 FramesPerUpdate = 5; // audio frames between two game updates
constexpr f32 UpdateSeconds = f32(FramesPerUpdate * AX_FRAME_SAMPLES) / 32000.f;

inline const StringID Intro("intro"), LoopA("loop_a"), LoopB("loop_b"), Main("main"), Other("other"),
    Intensity("intensity");

inline MusicTreeNodePlayMusic_Template* playPart(StringID part) {
    MusicTreeNodePlayMusic_Template* t = MusicTreeNodePlayMusic_Template::CreateNewObjectStatic();
    t->m_name = part;
    t->m_partName = part;
    return t;
}

// The tree and slot of the test music.
inline void buildTree(MusicTree_Template& tree, u32 slot) {
    typedef BlendTreeNodeChooseBranch_Template<MusicTreeResult> Choose;
    Choose* choose = Choose::CreateNewObjectStatic();
    choose->m_name = StringID("by_intensity");
    choose->m_children.push_back(playPart(LoopA));
    choose->m_children.push_back(playPart(LoopB));
    for (u32 value : {0u, 1u}) {
        Choose::BlendLeaf leaf;
        CriteriaDesc c;
        c.m_inputName = Intensity;
        c.m_operator = StringID(Criteria::OperatorIds[Criteria::Code_Equal]);
        c.m_value = f32(value);
        leaf.m_criteria.push_back(c);
        choose->m_leaves.push_back(leaf);
    }
    MusicTreeNodeSequence_Template* main = MusicTreeNodeSequence_Template::CreateNewObjectStatic();
    main->m_name = Main;
    main->m_loop = 1;
    main->m_skipFirstOnLoop = 1;
    main->m_children.push_back(playPart(Intro));
    main->m_children.push_back(choose);
    MusicTreeNodeSequence_Template* other = MusicTreeNodeSequence_Template::CreateNewObjectStatic();
    other->m_name = Other;
    other->m_loop = 1;
    other->m_children.push_back(playPart(LoopB));
    tree.m_nodes.push_back(main);
    tree.m_nodes.push_back(other);
    tree.m_metronomeType = slot;
}

inline std::string partPath(StringID part) {
    return part == Intro ? "music/intro.wav" : part == LoopA ? "music/loop_a.wav" : "music/loop_b.wav";
}

inline void buildConfig(MusicManager_Template& config, u32 slot) {
    for (StringID name : {Intro, LoopA, LoopB}) {
        MusicPart_Template t;
        t.m_name = name;
        t.m_file = Path(partPath(name).c_str());
        t.m_bars = PartBars;
        t.m_beatsPerBar = 4;
        t.m_prefetch = 1;
        config.m_parts.m_parts.push_back(t);
    }
    buildTree(config.m_tree, slot);
    config.m_inputs.push_back(InputDesc(Intensity, InputType_U32));
}

class MusicRig : public soundtest::StreamingThreadFixture {
protected:
    void SetUp() override {
        soundtest::StreamingThreadFixture::SetUp();
        // The main thread's sleeps (the container's and the thread's ends)
        // move the clock.
        HostSetClockDriver(nullptr);
        // The sound engine's clock counts from the virtual clock's start.
        sorn::Time::restart();
        AXHostReset();
        AIHostReset();
        m_startup.emplace(testsupport::StartupManagers::Aliases | testsupport::StartupManagers::Resources |
                          testsupport::StartupManagers::Events);
        m_disc.reset(new soundtest::SoundTestDisc());
        m_sorn.reset(new SornInterface());
        m_adapter.reset(new soundtest::ConfigurableSoundAdapter());
        ASSERT_EQ(m_adapter->init(0), 1);
        BusDef music;
        music.m_name = StringID("Music");
        BusDef menu;
        menu.m_name = StringID("Menu");
        menu.m_pausesWithGame = 0;
        m_config.m_buses = {music, menu};
        m_adapter->useConfig(&m_config);
        AXHostReset();
        AXInitSpecifyMem(SoundAdapter_WII::VoiceCount, const_cast<void*>(m_adapter->getAudioMemory()));
        AXRegisterCallback(&sorn::AudioCallbackManager::staticAudioCallback);
        m_metronomes.reset(new MetronomeManager());
        const double steps[] = {0.031, 0.047, 0.071};
        u32 i = 0;
        for (StringID name : {Intro, LoopA, LoopB}) {
            m_disc->write(partPath(name), tools::writeMusicPartFile(soundtest::sineSignal(PartSamples, steps[i]),
                                                                    soundtest::sineSignal(PartSamples, steps[i])));
            ++i;
        }
        m_disc->write("music/mono.wav", tools::writeMusicPartFile(soundtest::sineSignal(BarSamples, 0.05)));
        thread.open();
        startThread();
    }
    void TearDown() override {
        // The parts read here go back here (the program's resource manager
        // would release them).
        for (const std::unique_ptr<Music>& m : m_musics)
            for (MusicPart* p : m->getParts())
                p->flushPhysicalData();
        m_musics.clear();
        m_metronomes.reset();
        soundtest::StreamingThreadFixture::TearDown();
        m_adapter.reset();
        m_sorn.reset();
        m_disc.reset();
        m_startup.reset();
        AXHostReset();
    }

    // The parts of the music read now, as the resource manager would.
    void load(const Music& music) {
        for (MusicPart* p : music.getParts()) {
            String8 path = p->getPath().getString8();
            ASSERT_EQ(m_adapter->loadMusicPart(p, path.cStr()), 1) << path.cStr();
            p->setPhysicallyLoadedFlag(1);
        }
    }
    // A music of the test configuration on the slot (parts not loaded).
    Music* makeMusic(u32 slot = 0) {
        m_configs.emplace_back(new MusicManager_Template());
        buildConfig(*m_configs.back(), slot);
        m_musics.emplace_back(new Music());
        m_musics.back()->init(&m_configs.back()->m_parts, &m_configs.back()->m_tree, &m_configs.back()->m_inputs);
        return m_musics.back().get();
    }
    MusicSimple* makeSimple(StringID name, const char* file) {
        MusicSimple* m = new MusicSimple();
        m->init(name, Path(file));
        m_musics.emplace_back(m);
        return m;
    }

    // Audio frames, then a game update (`update`), then the streaming
    // thread's reads finished (`idle` tells), n times.
    template <class Update, class Idle>
    void run(u32 n, Update update, Idle idle) {
        for (u32 i = 0; i < n; ++i) {
            for (u32 f = 0; f < FramesPerUpdate; ++f)
                AXHostTick();
            update();
            ASSERT_TRUE(advanceUntil(idle));
        }
    }

    std::optional<testsupport::StartupManagers> m_startup;
    std::unique_ptr<soundtest::SoundTestDisc> m_disc;
    std::unique_ptr<SornInterface> m_sorn;
    std::unique_ptr<soundtest::ConfigurableSoundAdapter> m_adapter;
    SoundConfig_Template m_config;
    std::unique_ptr<MetronomeManager> m_metronomes;
    std::vector<std::unique_ptr<MusicManager_Template>> m_configs;
    std::vector<std::unique_ptr<Music>> m_musics;
};

} // namespace musictest
