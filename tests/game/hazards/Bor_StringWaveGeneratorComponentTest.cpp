// The string-wave generator: its fade over the starting state, the metronome
// window, preparing and start-behind waves, the excite decision, the wave
// limit, the string search and projection, the layer-2 collision cycle and
// the marks; its records as our writer writes them; a bump wave on a
// real string frieze's fluid, raised and silenced by a fader; and the
// generator's own wave ball, driven by a standing spikes wave, its damage
// stim reaching a phantom while it is dangerous.
#include "game/hazards/Bor_StringWaveGeneratorComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/boot/Singletons.h"
#include "engine/clock/FrameClock.h"
#include "engine/display/SoundComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/FriezeEvents.h"
#include "engine/frieze/DataFluid.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/sound/MetronomeManager.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/hazards/Bor_FluidShaper_Bump.h"
#include "game/hazards/Bor_FluidShaper_Spikes.h"
#include "game/hazards/Bor_StimComponent.h"
#include "game/hazards/Bor_StringWaveFaderComponent.h"
#include "game/hazards/Bor_WaveBallComponent.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "support/FxControllerFakes.h"
#include "tests/engine/frieze/FriezeTestWorld.h"
#include "tests/gameplay/events/StimsSupport.h"
#include "tests/gameplay/spawn/SpawnTestSupport.h"

namespace stringwavetest {
namespace {

using namespace ZOK;
// Short names for the component under test and its template, used all through the fixture and the
// tests.
typedef Bor_StringWaveGeneratorComponent G;
typedef Bor_StringWaveGeneratorComponent_Template T;

// One game step in seconds. The tests below fix its size: a wave at speed 3 travels 1 unit in 20
// frames, so a step is 1/60 s, and 30 frames take half a second.
const f32 Frame = FrameClock::LogicFrameTime;

// Records the generator's notifications to its own actor.
class NotificationRecorder : public IEventListener {
public:
    // Events of other types are ignored. The event is copied by value, so the tests can still read
    // it after the sender's object is gone.
    void onEvent(Event* event) override {
        if (auto* n = DynamicCast<Bor_EventWaveGeneratorNotification>(event))
            notes.push_back(*n);
    }
    // Oldest first and never cleared by the recorder itself; a test that wants only later
    // notifications clears it by hand.
    std::vector<Bor_EventWaveGeneratorNotification> notes;
};

// Base of the scene tests. A test changes m_tpl first and then calls generator(), because parts of
// the template, such as the permanent wave, act at load. Waves are then added by hand and time is
// driven through frame().
class Bor_StringWaveGeneratorTest : public spawntest::SpawnFixture {
protected:
    // The game's events and stims besides the generic classes.
    void registerClasses() override {
        SpawnFixture::registerClasses();
        registerEvents(*m_record.m_actorsManager->getEventsFactoryPtr());
    }
    void SetUp() override {
        SpawnFixture::SetUp();
        FriseConfig* c =
            FriezeTestWorld::knownConfig(m_record.m_resourceManager, "fcg/string.fcg", FriseConfig::Build_String);
        // A point every 0.2 along the string. The bump test turns a position into a point index
        // with this number, so changing it here breaks that lookup.
        c->m_fluidSegmentLength = 0.2f;
        // Three layers are needed because bumps deform layer 1 and spikes layer 2. The separate
        // count must stay equal to the size of the vector.
        c->m_fluidLayers.resize(3);
        c->m_fluidLayerCount = 3;
        m_config = c;
        // With waves coming from events, a loaded generator starts empty and wave 0 is the one the
        // test created. Tests of the permanent wave set this back to 0.
        m_tpl.m_spawnOnEvent = 1;
    }
    void TearDown() override {
        // Null except in the metronome test. It is released before the base class tears the scene
        // down.
        m_metronomes.reset();
        SpawnFixture::TearDown();
    }
    // A string frieze of the scene through those local points at pos.
    Frise* string(std::initializer_list<Vec2d> pts, const Vec3d& pos = Vec3d(0.f, 0.f, 0.f)) {
        // The points, position and config are set before the frieze joins the scene, and its data
        // is recomputed last, so it is complete when returned. The fixture keeps no pointer to it
        // and does not delete it.
        Frise* f = new Frise();
        FriezeTestWorld::points(*f, pts);
        f->setPos(pos);
        f->setLocalInitialPos(pos);
        f->setFriseConfig(Path("fcg/string.fcg"));
        scene()->registerPickable(f);
        flush();
        f->forceRecomputeData();
        return f;
    }
    // A generator at pos (with an FX controller when asked), loaded.
    G* generator(const Vec3d& pos, bool withFx = false, const Vec2d& scale = Vec2d(1.f, 1.f)) {
        // The scale is set before the generator loads, because a wave takes its radius from the
        // actor's x scale and its height from the y scale.
        Actor* a = place<Actor>(pos);
        a->setScale(scale);
        if (withFx) {
            a->addComponent(new SoundComponent());
            // The FX controller is built and loaded by hand, ahead of the generator. It keeps
            // pointers to m_fxTpl and m_fxRec, which are fixture members and so outlive the actor.
            m_fx = new FXControllerComponent();
            // These are the only two effect names in the generator template's defaults. The
            // controls are appended, so a second call with effects in the same test would list
            // both twice.
            for (const char* n : {"Wave_Move", "Wave_DangerousStatic"})
                m_fxTpl.m_fxControls.push_back(fxtest::soundControl(StringID(n)));
            m_fxTpl.onTemplateLoaded();
            m_fx->setTemplate(&m_fxTpl);
            m_fx->setServices(&m_fxRec);
            a->addComponent(m_fx);
            m_fx->onActorLoaded(Pickable::HotReloadType(0));
        }
        // Registered before the generator loads, so nothing sent during the load is missed. All
        // generators of a test share this recorder, so the last note belongs to whichever was
        // updated last.
        a->registerEvent(Bor_EventWaveGeneratorNotification::GetClassCRCStatic(), &m_notes);
        return zoktest::addLoadedComponent<G>(*a, m_tpl);
    }
    // Advances the clock before the update, so the generator sees the same frame count that a test
    // reads from m_clock afterwards. The layer-2 cycle test depends on that.
    void frame(G* g) {
        m_clock.advanceFrame();
        Singletons::m_this.setFrameCount(m_clock.getFrameCount());
        g->Update(Frame);
    }
    // Counts the recorded starts of one effect; each comparison adds 0 or 1.
    int started(const char* name) const {
        int n = 0;
        for (const auto& s : m_fxRec.starts)
            n += s.name == StringID(name);
        return n;
    }

    // The shared string config, kept so that a test can alter it after the frieze is built.
    FriseConfig* m_config = nullptr;
    T m_tpl;
    FXControllerComponent_Template m_fxTpl;
    fxtest::RecordingFxServices m_fxRec;
    // Stays null unless generator() was asked for effects.
    FXControllerComponent* m_fx = nullptr;
    NotificationRecorder m_notes;
    FrameClock m_clock;
    std::unique_ptr<MetronomeManager> m_metronomes;
};

TEST(Bor_StringWaveGeneratorTemplateTest, DefaultsRoundTripAndACutRecordFails) {
    const T d;
    EXPECT_EQ(d.m_syncToMetronome, 0);
    EXPECT_EQ(d.m_metronomeOffset, 0.f);
    EXPECT_EQ(d.m_metronomeBarScale, 1.f);
    EXPECT_EQ(d.m_defaultWaveSpikes, 0);
    EXPECT_EQ(d.m_waveHeight, 1.f);
    EXPECT_EQ(d.m_metronomeWindow, 0.1f);
    EXPECT_EQ(d.m_dangerMinScaleY, 0.5f);
    EXPECT_EQ(d.m_coverWholeString, 0);
    EXPECT_EQ(d.m_startDuration, 1.f);
    EXPECT_EQ(d.m_startHoldDuration, 0.8f);
    EXPECT_EQ(d.m_spikeMargin, 1.f);
    EXPECT_EQ(d.m_spawnOnEvent, 0);
    EXPECT_EQ(d.m_maxWaves, 8u);
    EXPECT_EQ(d.m_stopWhenInactive, 1);
    EXPECT_EQ(d.m_startAmplitude, 0.1f);
    EXPECT_EQ(d.m_clampSpikesToString, 0);
    EXPECT_EQ(d.m_entryMargin, 0.3f);
    EXPECT_EQ(d.m_preparePulseAmplitude, 2.f);
    EXPECT_EQ(d.m_preparePulseFrequency, 5.f);
    EXPECT_EQ(d.m_startFXSpikes, StringID("Wave_DangerousStatic"));
    EXPECT_EQ(d.m_startFXBump, StringID("Wave_DangerousStatic"));
    EXPECT_EQ(d.m_moveFXSpikes, StringID("Wave_Move"));
    EXPECT_EQ(d.m_moveFXBump, StringID("Wave_Move"));
    EXPECT_EQ(d.m_prepareFXSpikes, StringID("Wave_DangerousStatic"));
    EXPECT_EQ(d.m_prepareFXBump, StringID("Wave_DangerousStatic"));

    // The changed fields include the first and the last one written, so a field missing or out of
    // order in between would shift the values read back. The fields left alone must return with
    // their defaults.
    T t;
    t.m_syncToMetronome = 1;
    t.m_metronomeOffset = 0.5f;
    t.m_maxWaves = 3;
    t.m_stopWhenInactive = 0;
    t.m_preparePulseFrequency = 7.f;
    t.m_prepareFXBump = StringID("bumpPrepare");
    const testsupport::Bytes bytes = testsupport::writeRecord(t);
    // 19 numbers and 6 ids after the base: the first is the metronome flag
    // as a 32-bit int, the last the bump's preparing effect.
    ASSERT_GE(bytes.size(), 100u);
    // The expected last four bytes, in big-endian order.
    testsupport::Bytes tail;
    testsupport::putBE32(tail, StringID("bumpPrepare").getId());
    EXPECT_EQ(testsupport::Bytes(bytes.end() - 4, bytes.end()), tail);
    T back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(back.m_syncToMetronome, 1);
    EXPECT_EQ(back.m_metronomeOffset, 0.5f);
    EXPECT_EQ(back.m_maxWaves, 3u);
    EXPECT_EQ(back.m_stopWhenInactive, 0);
    EXPECT_EQ(back.m_preparePulseFrequency, 7.f);
    EXPECT_EQ(back.m_prepareFXBump, StringID("bumpPrepare"));
    EXPECT_EQ(back.m_moveFXSpikes, StringID("Wave_Move"));
    // The cuts end the record inside the last id, just before it, inside a field near the middle,
    // and after only two bytes. Each must be reported as a failure and not pass with defaults in
    // the lost fields.
    for (size_t cut : {size_t(1), size_t(4), size_t(50), bytes.size() - 2}) {
        T truncated;
        EXPECT_TRUE(testsupport::readRecord(truncated, bytes.data(), bytes.size() - cut).failed) << cut;
    }
}

TEST(Bor_StringWaveGeneratorTemplateTest, TheInstanceKeepsItsStartFlagInTheDataPassOnly) {
    G g;
    EXPECT_EQ(g.getStartEnabled(), 1);
    // Set to the opposite of its default of 1, so the value read back cannot be a default left
    // untouched.
    g.setStartEnabled(0);
    const testsupport::Bytes bytes = testsupport::writeRecord(g);
    testsupport::Bytes tail;
    testsupport::putBE32(tail, 0);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(testsupport::Bytes(bytes.end() - 4, bytes.end()), tail) << "the flag last, a 32-bit int";
    G back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(back.getStartEnabled(), 0);
    G cut;
    EXPECT_TRUE(testsupport::readRecord(cut, bytes.data(), bytes.size() - 1).failed);
    // Only the sizes are compared, so it does not matter that this instance still has its flag at
    // 1. The 4 bytes of difference are exactly that flag.
    G checkpoint;
    EXPECT_EQ(testsupport::writeRecord(checkpoint, ESerializeFlag_CheckpointWrite).size(), bytes.size() - 4)
        << "a checkpoint does not carry it";
}

TEST(Bor_StringWaveGeneratorRulesTest, StartingFadeAndThresholdsForAnyDurations) {
    // After the hold the fade climbs in a straight line from the amplitude to 1. At 0.85 with the
    // defaults, (0.85 - 0.8) / (1 - 0.8) = 0.25 of the ramp is done, giving 0.1 + 0.25 * 0.9 =
    // 0.325. A negative hold acts as 0. When the duration is not longer than the hold there is no
    // ramp to divide by, and the fade jumps to 1 once the hold is past.
    const struct {
        const char* name;
        f32 t, amplitude, hold, duration, fade;
    } rows[] = {
        {"defaults: held at 0.8", 0.8f, 0.1f, 0.8f, 1.f, 0.1f},
        {"defaults at 0.85", 0.85f, 0.1f, 0.8f, 1.f, 0.325f},
        {"defaults at 0.9", 0.9f, 0.1f, 0.8f, 1.f, 0.55f},
        {"defaults at 0.95", 0.95f, 0.1f, 0.8f, 1.f, 0.775f},
        {"defaults at 1.0", 1.f, 0.1f, 0.8f, 1.f, 1.f},
        {"never above 1", 2.f, 0.1f, 0.8f, 1.f, 1.f},
        {"a zero hold counts as passed", 0.f, 0.1f, 0.f, 1.f, 0.1f},
        {"a zero hold ramps from the start", 0.5f, 0.2f, 0.f, 1.f, 0.6f},
        {"a negative hold likewise", 0.5f, 0.2f, -1.f, 1.f, 0.6f},
        {"equal durations: held, then full", 0.5f, 0.1f, 0.5f, 0.5f, 0.1f},
        {"equal durations past the hold", 0.51f, 0.1f, 0.5f, 0.5f, 1.f},
        {"a start below the hold", 0.9f, 0.1f, 0.8f, 0.5f, 1.f},
        {"both zero", 0.f, 0.1f, 0.f, 0.f, 1.f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const f32 fade = G::startingFade(row.t, row.amplitude, row.hold, row.duration);
        EXPECT_FALSE(std::isnan(fade));
        EXPECT_NEAR(fade, row.fade, 1e-5f);
    }
    // The threshold is the hold divided by the start duration, here 0.8 / 1. A duration of 0 or
    // less gives 0 and so avoids the division; any fade then reaches it.
    EXPECT_FLOAT_EQ(G::drawLayerThreshold(0.8f, 1.f), 0.8f);
    EXPECT_EQ(G::drawLayerThreshold(0.8f, 0.f), 0.f) << "a start duration of 0";
    EXPECT_EQ(G::drawLayerThreshold(0.8f, -1.f), 0.f);
    // Layer 2's collision multiplier: in mode 1 it cycles with the frame.
    const struct {
        // The value depends on the frame count modulo 3: -1, then 0.1, then 1. Frame 7 leaves 1
        // and gives 0.1. Modes other than 1 in this table give 1 whatever the frame.
        i32 mode;
        u32 frame;
        f32 value;
    } cycle[] = {{1, 0, -1.f}, {1, 1, 0.1f}, {1, 2, 1.f}, {1, 3, -1.f}, {1, 7, 0.1f}, {0, 0, 1.f}, {2, 1, 1.f}};
    for (const auto& row : cycle)
        EXPECT_EQ(G::spikesCollisionMultiplier(row.mode, row.frame), row.value) << row.mode << " " << row.frame;
}

TEST_F(Bor_StringWaveGeneratorTest, TheStartingStateFadesThenTurnsOn) {
    const f32 times[] = {0.8f, 0.85f, 0.9f, 0.95f, 1.f};
    const f32 fades[] = {0.1f, 0.325f, 0.55f, 0.775f, 1.f};
    // A new generator for each time, so that one single step covers the whole time since the
    // starting state was entered.
    for (u32 i = 0; i < 5; ++i) {
        G* g = generator(Vec3d(0.f, 0.f, 0.f));
        EXPECT_EQ(g->getState(), G::State_On) << "the load enters the on state";
        g->setState(G::State_Starting);
        g->Update(times[i]);
        EXPECT_NEAR(g->getFade(), fades[i], 1e-5f) << times[i];
        // Only the last step reaches the start duration of 1 s and turns the generator on. At 0.95
        // s it is still starting, with its fade at 0.775.
        EXPECT_EQ(g->getState(), i == 4 ? G::State_On : G::State_Starting) << times[i];
    }
    // Off when disabled, and starting again when enabled.
    G* g = generator(Vec3d(0.f, 0.f, 0.f));
    // Setting the flag does not change the state by itself; the next update does. Enabling leads
    // back to the starting state and not straight to on, so the fade runs again.
    g->setEnabled(0);
    g->Update(Frame);
    EXPECT_EQ(g->getState(), G::State_Off);
    g->Update(Frame);
    EXPECT_EQ(g->getFade(), 0.f);
    g->setEnabled(1);
    g->Update(Frame);
    EXPECT_EQ(g->getState(), G::State_Starting);
    // Zero durations never give NaN to a shaper.
    m_tpl.m_startDuration = 0.f;
    m_tpl.m_startHoldDuration = 0.f;
    G* z = generator(Vec3d(0.f, 0.f, 0.f));
    z->createNewWave(G::Wave_Bump, 1.f, 0.f, 0);
    z->setState(G::State_Starting);
    // A step of 0 with a hold and duration of 0 is the case that would divide 0 by 0. The fade
    // must come out as 1, which also passes the draw threshold of 0, so the mark is on at once.
    z->Update(0.f);
    EXPECT_EQ(z->getFade(), 1.f);
    EXPECT_FALSE(std::isnan(z->getWave(0).m_shaper->getYScale()));
    EXPECT_EQ(z->getWave(0).m_shaper->getMarksDrawLayer(), 1);
}

TEST_F(Bor_StringWaveGeneratorTest, TheMetronomeWindowKeepsTheGeneratorRunning) {
    // Created only here; TearDown releases it.
    m_metronomes.reset(new MetronomeManager());
    m_metronomes->setParameters(4, 4, 8.f, MetronomeType_Game);
    m_metronomes->start(MetronomeType_Game);
    m_tpl.m_syncToMetronome = 1;
    // The default window is 0.1 of a bar and includes its end: 0.1 still runs and 0.11 does not.
    // Each row loads a fresh generator, which starts in the on state. One that had been off would
    // show the starting state first.
    const struct {
        f32 fraction;
        i32 state;
    } rows[] = {{0.05f, G::State_On}, {0.1f, G::State_On}, {0.5f, G::State_Off}, {0.11f, G::State_Off}};
    for (const auto& row : rows) {
        m_metronomes->update(0, 0, row.fraction, MetronomeType_Game);
        G* g = generator(Vec3d(0.f, 0.f, 0.f));
        g->Update(Frame);
        EXPECT_EQ(g->getState(), row.state) << row.fraction;
    }
    // Without the stop rule an inactive generator keeps running.
    m_tpl.m_stopWhenInactive = 0;
    // Both reasons to stop hold here, a bar fraction outside the window and a disabled generator,
    // and yet it stays on.
    m_metronomes->update(0, 0, 0.5f, MetronomeType_Game);
    G* g = generator(Vec3d(0.f, 0.f, 0.f));
    g->setEnabled(0);
    g->Update(Frame);
    EXPECT_EQ(g->getState(), G::State_On);
}

TEST_F(Bor_StringWaveGeneratorTest, APreparingWavePulsesInPlaceThenMoves) {
    G* g = generator(Vec3d(0.f, 0.f, 0.f));
    // The extra frame is used up by the first update, which leaves exactly 0.5 s to prepare and
    // makes the expected pulse easy to compute.
    g->createNewWave(G::Wave_Bump, 3.f, 0.5f + Frame, 0);
    frame(g);
    const G::FluidShaperDesc& w = g->getWave(0);
    EXPECT_NEAR(w.m_prepareTime, 0.5f, 1e-6f);
    EXPECT_EQ(w.m_offset, 0.f) << "it does not move while preparing";
    // The pulse follows the time left, with the template's amplitude 2 and frequency 5: 2 * (1 +
    // sin(2.5)) is about 3.2.
    EXPECT_NEAR(w.m_shaper->getYScale(), 2.f * (1.f + std::sin(0.5f * 5.f)), 1e-4f);
    ASSERT_FALSE(m_notes.notes.empty());
    EXPECT_EQ(m_notes.notes.back().m_preparing, 0u) << "no frieze: never preparing";
    // Thirty frames use up the remaining 0.5 s. The move begins one frame later, and the height
    // then drops from the pulse to the actor's own scale of 1.
    for (int i = 0; i < 30; ++i)
        frame(g);
    EXPECT_LE(g->getWave(0).m_prepareTime, 0.f);
    EXPECT_EQ(g->getWave(0).m_offset, 0.f) << "the frame that ends the preparation does not move it";
    frame(g);
    EXPECT_NEAR(g->getWave(0).m_offset, 3.f * Frame, 1e-6f);
    EXPECT_EQ(g->getWave(0).m_shaper->getYScale(), 1.f);
}

TEST_F(Bor_StringWaveGeneratorTest, AWaveSpawnedBehindEntersFromOutside) {
    // The start offset is the radius less the entry margin, against the direction of travel. With
    // an x scale of 2 the radius is 2, so speed 3 starts at -(2 - 0.3) = -1.7 and speed -3 at 1.7.
    // A standing wave has no side to come from and starts at 0.
    const struct { f32 speed, offset; } rows[] = {{3.f, -1.7f}, {-3.f, 1.7f}, {0.f, 0.f}};
    for (const auto& row : rows) {
        G* g = generator(Vec3d(0.f, 0.f, 0.f), false, Vec2d(2.f, 1.f));
        g->createNewWave(G::Wave_Bump, row.speed, 0.f, 1);
        EXPECT_NEAR(g->getWave(0).m_offset, row.offset, 1e-6f) << row.speed;
        EXPECT_EQ(g->getWave(0).m_startBehind, 1);
        EXPECT_EQ(g->getWave(0).m_shaper->getRadius(), 2.f);
    }
}

TEST_F(Bor_StringWaveGeneratorTest, TheExciteDecisionWithAndWithoutAFrieze) {
    // Without a frieze: while the offset crosses 0.
    G* g = generator(Vec3d(0.f, 0.f, 0.f));
    // A step counts when it touches 0 at either end. The first move goes from 0 to 0.05 and
    // passes; the second, from 0.05 to 0.1, does not.
    g->createNewWave(G::Wave_Bump, 3.f, 0.f, 0);
    EXPECT_TRUE(g->getLastExcite()) << "created at offset 0";
    frame(g);
    EXPECT_TRUE(g->getLastExcite()) << "the first move crosses 0";
    frame(g);
    EXPECT_FALSE(g->getLastExcite()) << "past 0";
    G* back = generator(Vec3d(0.f, 0.f, 0.f), false, Vec2d(2.f, 1.f));
    back->createNewWave(G::Wave_Bump, 0.f, 0.f, 0);
    frame(back);
    EXPECT_TRUE(back->getLastExcite()) << "an offset staying at 0 passes";
    // With a frieze: a wave spawned behind at speed 3, radius 2, passes from
    // its creation until its rear bound has gone past the generator.
    string({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
    G* s = generator(Vec3d(0.f, 0.f, 0.f), false, Vec2d(2.f, 1.f));
    // This frame makes the generator find its string. Without it the wave would be judged by the
    // rule for no frieze.
    frame(s);
    ASSERT_TRUE(s->getRelatedFrieze().isValid());
    s->createNewWave(G::Wave_Bump, 3.f, 0.f, 1);
    m_notes.notes.clear();
    int passing = 0;
    // The wave starts at -1.7 and gains 0.05 a frame, so it passes until it is beyond 2, about 74
    // frames. That explains the bounds of 60 and 120 below. After 120 frames it is at 4.3, still
    // well inside the string.
    for (int i = 0; i < 120; ++i) {
        frame(s);
        const f32 pos = s->getWave(0).m_shaper->getPosition();
        EXPECT_EQ(s->getLastExcite(), pos - 2.f <= 0.f && 0.f <= pos + 2.f - 0.3f) << i;
        passing += s->getLastExcite() ? 1 : 0;
    }
    EXPECT_GT(passing, 60);
    EXPECT_LT(passing, 120);
    ASSERT_FALSE(m_notes.notes.empty());
    EXPECT_EQ(m_notes.notes.front().m_excite, 1u) << "full and drawn: the ball is excited";
    EXPECT_EQ(m_notes.notes.back().m_excite, 0u);
    // Stopped: the notification tells spikes and nothing excited.
    s->setEnabled(0);
    frame(s);
    EXPECT_EQ(m_notes.notes.back().m_waveType, 1u);
    EXPECT_EQ(m_notes.notes.back().m_excite, 0u);
}

TEST_F(Bor_StringWaveGeneratorTest, TheNinthWaveDropsTheOldestAndItsEffects) {
    string({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
    G* g = generator(Vec3d(0.f, 0.f, 0.f), true);
    // Lets the generator find the string before any wave exists.
    frame(g);
    // The speeds run from 0.1 to 0.8 and serve as names for the waves. New waves go to the front,
    // so the first one made ends up at index 7.
    for (int i = 0; i < 8; ++i)
        g->createNewWave(G::Wave_Bump, f32(i + 1) * 0.1f, 0.f, 0);
    frame(g);
    ASSERT_EQ(g->getWaveCount(), 8u);
    EXPECT_EQ(started("Wave_Move"), 8);
    // A copy and not a reference, because the next creation moves the entries and drops this one.
    // Its shaper pointer must not be used after that.
    const G::FluidShaperDesc oldest = g->getWave(7);
    EXPECT_NEAR(oldest.m_speed, 0.1f, 1e-6f);
    ASSERT_NE(oldest.m_waveFX, G::NoFX);
    const size_t stopsBefore = m_fxRec.soundStops.size();
    g->createNewWave(G::Wave_Spikes, 5.f, 0.f, 0);
    EXPECT_EQ(g->getWaveCount(), 8u);
    EXPECT_EQ(g->getWave(0).m_type, G::Wave_Spikes) << "the new wave first";
    EXPECT_NEAR(g->getWave(7).m_speed, 0.2f, 1e-6f) << "the oldest gone";
    EXPECT_GT(m_fxRec.soundStops.size(), stopsBefore) << "its moving effect stopped";
    // An unknown type makes nothing.
    g->createNewWave(7, 1.f, 0.f, 0);
    EXPECT_EQ(g->getWave(0).m_type, G::Wave_Spikes);
    EXPECT_EQ(g->getWaveCount(), 8u);
}

TEST_F(Bor_StringWaveGeneratorTest, ProjectionOnABentStringSkipsHoles) {
    // In the world the edges run from (1, 0) to (5, 0), up to (5, 4), then to (9, 8), all at depth
    // 2.
    Frise* f = string({Vec2d(0.f, 0.f), Vec2d(4.f, 0.f), Vec2d(4.f, 4.f), Vec2d(8.f, 8.f)}, Vec3d(1.f, 0.f, 2.f));
    // Values the projection cannot give here, so an output left unwritten would fail the checks.
    f32 ratio = -1.f, distance = -1.f;
    Vec2d dir;
    Vec3d origin;
    // Nearest to the vertical edge (world x 5).
    EXPECT_EQ(G::projectOnPointList(*f, Vec2d(5.5f, 1.f), ratio, dir, distance, origin), 1);
    EXPECT_NEAR(dir.x, 0.f, 1e-6f);
    EXPECT_NEAR(dir.y, 1.f, 1e-6f);
    EXPECT_NEAR(distance, 0.5f, 1e-5f);
    EXPECT_NEAR(ratio, 0.25f, 1e-5f);
    EXPECT_NEAR(origin.x, 5.f, 1e-5f);
    EXPECT_NEAR(origin.y, 0.f, 1e-5f);
    EXPECT_NEAR(origin.z, 2.f, 1e-5f) << "the frieze's depth";
    // The same edge as a visual hole: the first edge wins instead.
    f->getPointsList().setHoleAt(1, PolyLineEdge::Hole_Visual);
    EXPECT_EQ(G::projectOnPointList(*f, Vec2d(5.5f, 1.f), ratio, dir, distance, origin), 0);
    EXPECT_NEAR(dir.x, 1.f, 1e-6f);
    // A collision hole still counts.
    f->getPointsList().setHoleAt(1, PolyLineEdge::Hole_Collision);
    EXPECT_EQ(G::projectOnPointList(*f, Vec2d(5.5f, 1.f), ratio, dir, distance, origin), 1);
    // The extent on the x axis with the last edge a hole.
    f->getPointsList().setHoleAt(2, PolyLineEdge::Hole_Both);
    f32 min = 0.f, max = 0.f;
    Vec2d centre;
    ASSERT_TRUE(G::getFriezeProjectionOnEdge(*f, Vec2d(1.f, 0.f), min, max, centre));
    EXPECT_NEAR(min, 1.f, 1e-5f);
    EXPECT_NEAR(max, 5.f, 1e-5f);
    EXPECT_NEAR(centre.x, 3.f, 1e-5f);
    EXPECT_NEAR(centre.y, 2.f, 1e-5f);
    // With no usable edge the function returns false and leaves the extent inverted, the minimum
    // at the largest float and the maximum at the smallest. A caller must test the result before
    // using them.
    for (u32 i = 0; i < 3; ++i)
        f->getPointsList().setHoleAt(i, PolyLineEdge::Hole_Visual);
    EXPECT_FALSE(G::getFriezeProjectionOnEdge(*f, Vec2d(1.f, 0.f), min, max, centre));
    EXPECT_EQ(min, 3.4028235e38f);
    EXPECT_EQ(max, -3.4028235e38f);
    EXPECT_EQ(G::projectOnPointList(*f, Vec2d(5.5f, 1.f), ratio, dir, distance, origin), -1);
}

TEST_F(Bor_StringWaveGeneratorTest, TheSearchKeepsTheFirstOfTwoFriezesAtEqualDistance) {
    // Both strings are 0.3 from the generator. A later frieze has to be strictly nearer to replace
    // the one already found.
    Frise* first = string({Vec2d(-5.f, 0.3f), Vec2d(5.f, 0.3f)});
    string({Vec2d(-5.f, -0.3f), Vec2d(5.f, -0.3f)});
    G* g = generator(Vec3d(0.f, 0.f, 0.f));
    frame(g);
    EXPECT_EQ(g->getRelatedFrieze(), first->getRef());
    ASSERT_NE(first->getStringWaveGenerators(), nullptr);
    EXPECT_EQ(first->getStringWaveGenerators()->size(), 1u) << "linked";
    EXPECT_EQ(g->getStringDirection().x, 1.f);
    // The two strings share a direction, so the height of the origin is what tells them apart.
    EXPECT_NEAR(g->getStringOrigin().y, 0.3f, 1e-6f);
}

TEST_F(Bor_StringWaveGeneratorTest, WithoutAStringTheSearchIsThrottled) {
    string({Vec2d(20.f, 0.f), Vec2d(30.f, 0.f)}); // out of reach
    G* g = generator(Vec3d(0.f, 0.f, 0.f));
    // One search for each full interval, whatever its length, as long as no string is found. The
    // override then searches on every frame, which adds 2 and gives 5.
    for (u32 i = 0; i < 3 * G::SearchInterval; ++i)
        frame(g);
    EXPECT_EQ(g->getSearchCount(), 3u);
    EXPECT_FALSE(g->getRelatedFrieze().isValid());
    g->setSearchEveryFrame(true);
    frame(g);
    frame(g);
    EXPECT_EQ(g->getSearchCount(), 5u);
}

TEST_F(Bor_StringWaveGeneratorTest, MarksFollowTheFadeAndSpikesCycleLayerTwo) {
    Frise* f = string({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
    // The collision mode, the same 1 that is passed to spikesCollisionMultiplier in the check
    // below.
    m_config->m_stringCollisionSides = 1;
    G* g = generator(Vec3d(0.f, 0.f, 0.f));
    g->createNewWave(G::Wave_Spikes, 0.f, 0.f, 0);
    // Drawing compares the fade, not the time, with the threshold of 0.8. At 0.9 s the fade is
    // 0.55 and the mark stays off; at 0.96 s it is 0.1 + 0.8 * 0.9 = 0.82 and the mark is on.
    // Collision waits for the full fade at 1 s.
    const struct {
        f32 t; // into the starting state
        i32 draw, collision;
    } rows[] = {{0.5f, 0, 0}, {0.9f, 0, 0}, {0.96f, 1, 0}, {1.0f, 1, 1}};
    for (const auto& row : rows) {
        // Entering the state again restarts its time, so each row counts from 0 although the
        // generator is reused.
        g->setState(G::State_Starting);
        g->Update(row.t);
        EXPECT_EQ(g->getWave(0).m_shaper->getMarksDrawLayer(), row.draw) << row.t;
        EXPECT_EQ(g->getWave(0).m_shaper->getMarksCollisionLayer(), row.collision) << row.t;
    }
    // Three frames cover the whole cycle wherever the frame count happens to start.
    for (u32 k = 0; k < 3; ++k) {
        frame(g);
        EXPECT_EQ(f->getMeshFluidData()->m_layers[2].m_collisionHeightMultiplier,
                  G::spikesCollisionMultiplier(1, m_clock.getFrameCount()));
    }
    // A bump below the danger scale is never drawn with its layer.
    G* low = generator(Vec3d(0.f, 0.f, 0.f), false, Vec2d(1.f, 0.4f));
    low->createNewWave(G::Wave_Bump, 0.f, 0.f, 0);
    frame(low);
    EXPECT_EQ(low->getWave(0).m_shaper->getMarksDrawLayer(), 0);
    EXPECT_EQ(low->getWave(0).m_shaper->getMarksCollisionLayer(), 1);
}

TEST_F(Bor_StringWaveGeneratorTest, TriggersAndSpawnRequests) {
    G* g = generator(Vec3d(0.f, 0.f, 0.f));
    // The first float becomes the wave's speed and the second its preparation time.
    Bor_EventSpawnWave spawn;
    spawn.m_waveType = 1;
    spawn.m_float0 = 2.f;
    spawn.m_float1 = 0.25f;
    spawn.m_value = 0;
    g->getActor()->onEvent(&spawn);
    ASSERT_EQ(g->getWaveCount(), 1u);
    EXPECT_EQ(g->getWave(0).m_type, G::Wave_Spikes);
    EXPECT_EQ(g->getWave(0).m_speed, 2.f);
    EXPECT_EQ(g->getWave(0).m_prepareTime, 0.25f);
    spawn.m_waveType = 9;
    g->getActor()->onEvent(&spawn);
    EXPECT_EQ(g->getWaveCount(), 1u) << "an unknown type makes nothing";
    // A toggle flips the current flag, here from 1 to 0.
    EventTrigger toggle;
    toggle.m_toggle = 1;
    g->getActor()->onEvent(&toggle);
    EXPECT_EQ(g->getEnabled(), 0);
    // A valid type again, so only the disabled flag can be the reason for the unchanged count.
    spawn.m_waveType = 0;
    g->getActor()->onEvent(&spawn);
    EXPECT_EQ(g->getWaveCount(), 1u) << "disabled: ignored";
    // Without the toggle, the activated value is taken as the new flag.
    EventTrigger on;
    on.m_toggle = 0;
    on.m_activated = 1;
    g->getActor()->onEvent(&on);
    EXPECT_EQ(g->getEnabled(), 1);
    // A permanent wave is made at load when waves do not come from events.
    m_tpl.m_spawnOnEvent = 0;
    m_tpl.m_defaultWaveSpikes = 1;
    G* p = generator(Vec3d(0.f, 0.f, 0.f));
    ASSERT_EQ(p->getWaveCount(), 1u);
    EXPECT_EQ(p->getWave(0).m_type, G::Wave_Spikes);
    // Nothing has been updated yet, so the wave is the shaper's only holder and no frieze has
    // taken a reference.
    EXPECT_EQ(p->getWave(0).m_shaper->getRefCount(), 1);
    // The request is valid and the generator enabled; it is refused because this template does not
    // take waves from events.
    p->getActor()->onEvent(&spawn);
    EXPECT_EQ(p->getWaveCount(), 1u);
}

TEST_F(Bor_StringWaveGeneratorTest, ABumpWaveRisesTheStringAndLeavesWhenStopped) {
    Frise* f = string({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
    G* g = generator(Vec3d(0.f, 0.f, 0.f));
    g->createNewWave(G::Wave_Bump, 3.f, 0.f, 0);
    // The generator goes first because it places the shaper in the fluid, which the frieze then
    // uses to compute its heights. Twenty frames at speed 3 carry the wave to 1.
    for (int i = 0; i < 20; ++i) {
        frame(g);
        f->update(Frame);
    }
    DataFluid* fluid = f->getMeshFluidData();
    ASSERT_NE(fluid, nullptr);
    ASSERT_EQ(g->getApplicationCount(), 1u);
    EXPECT_EQ(g->getApplication(0).m_layer, 1u);
    ASSERT_EQ(fluid->m_shapers[1].size(), 1u);
    // A plain pointer without a reference of its own. It stays valid after the stop because the
    // wave still holds one.
    const FluidShaper* shaper = g->getWave(0).m_shaper;
    EXPECT_EQ(fluid->m_shapers[1][0], shaper);
    EXPECT_EQ(shaper->getRefCount(), 2) << "the wave's and the frieze's";
    // The point under the wave (string from x -10, points every 0.2).
    const f32 at = shaper->getPosition();
    EXPECT_NEAR(at, 1.f, 1e-4f);
    const EdgeFluid& e = fluid->m_edgeFluids[0];
    // Position 1 is 11 units from the string's start, so the index is 11 / 0.2 = 55; rounding
    // absorbs the float error. Index 5 lies at x -9, far outside the bump.
    const u32 under = u32(std::lround((at + 10.f) / 0.2f));
    const u32 far = 5;
    EXPECT_GT(e.m_heights[1][under].y, e.m_heights[1][far].y + 0.5f);
    // Stopped: the shaper leaves the fluid at the end of the frame.
    g->setEnabled(0);
    // The generator's update alone takes the shaper out; the frieze does not need to run.
    frame(g);
    EXPECT_EQ(g->getApplicationCount(), 0u);
    EXPECT_TRUE(fluid->m_shapers[1].empty());
    EXPECT_EQ(shaper->getRefCount(), 1);
}

TEST_F(Bor_StringWaveGeneratorTest, AFaderOnTheStringLowersTheWaveAndSwitchesItOff) {
    Frise* f = string({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
    // The name by which the fader's link finds the string, so it must match the path given below.
    f->setUserFriendly(String8("string"));
    G* g = generator(Vec3d(0.f, 0.f, 0.f));
    g->createNewWave(G::Wave_Bump, 0.f, 0.f, 0);
    // The generator has to be linked to the string before the fader acts, since the fader reaches
    // it through that string.
    frame(g);
    ASSERT_TRUE(g->getRelatedFrieze().isValid());

    Actor* faderActor = place<Actor>(Vec3d(-4.f, 0.f, 0.f));
    LinkComponent* links = new LinkComponent();
    links->getChildren().push_back(ChildEntry(ObjectPath("string")));
    faderActor->addComponent(links);
    const Bor_StringWaveFaderComponent_Template faderTpl;
    Bor_StringWaveFaderComponent* fader =
        zoktest::addLoadedComponent<Bor_StringWaveFaderComponent>(*faderActor, faderTpl);
    Actor* hero = place<Actor>(Vec3d(-4.f, 0.5f, 0.f));
    // Tells the fader that an actor now stands on it, which starts the lowering.
    EventStickOnPolyline stick;
    stick.setActor(hero->getRef());
    stick.setStuck(1);
    faderActor->onEvent(&stick);
    f32 lastHeight = g->getWave(0).m_shaper->getYScale();
    EXPECT_EQ(lastHeight, 1.f);
    bool switchedOff = false;
    // The fader runs before the generator, so the generator works with this frame's value and its
    // y scale matches it exactly. The limit of 120 frames ends the loop if the switch never comes.
    for (int i = 0; i < 120 && !switchedOff; ++i) {
        fader->Update(Frame);
        frame(g);
        const f32 h = g->getWave(0).m_shaper->getYScale();
        if (g->getEnabled()) {
            EXPECT_LE(h, lastHeight) << i;
            EXPECT_NEAR(g->getActor()->getScale().y, fader->getValue(), 1e-6f);
        } else {
            // The switch comes when the value reaches 0.25 or just below. The lower bound leaves
            // room for a small overshoot and would catch a late switch.
            switchedOff = true;
            EXPECT_LE(fader->getValue(), 0.25f);
            EXPECT_GT(fader->getValue(), 0.25f - 2.f * Frame);
        }
        lastHeight = h;
    }
    EXPECT_TRUE(switchedOff);
    EXPECT_LT(lastHeight, 0.5f);
}

// A generator whose actor carries a wave ball and its damage stim, beside
// a real string frieze, with a physics world, an AI manager and the stims
// manager; a phantom sits where the ball hangs.
class WaveBallOnGeneratorTest : public Bor_StringWaveGeneratorTest {
protected:
    // Each manager is created only when none exists yet; otherwise its pointer stays null and
    // TearDown leaves the existing one alone.
    void SetUp() override {
        Bor_StringWaveGeneratorTest::SetUp();
        if (!PhysWorld::instance())
            m_physics.reset(new PhysWorld());
        if (!AIManager::instance())
            m_ai.reset(new AIManager());
        if (!StimsManager::instance())
            m_stims.reset(new StimsManager());
        // The ball's profile is shared by the whole class and outlives a test, while m_clock
        // starts afresh in each. A stamp from an earlier test could otherwise match a frame of
        // this one.
        Bor_WaveBallComponent::profile().resetFrameStampForTest();
        // A standing spikes wave made at load, free of the metronome.
        m_tpl.m_spawnOnEvent = 0;
        m_tpl.m_defaultWaveSpikes = 1;
        m_tpl.m_syncToMetronome = 0;
        m_tpl.m_stopWhenInactive = 1;
        m_stimTpl.reset(Bor_StimComponent_Template::CreateNewObjectStatic());
        m_stimTpl->setShape(new PhysShapeCircle(0.15f));
        m_stimTpl->m_onScreenOnly = 0;
    }
    void TearDown() override {
        // The phantoms are released while the physics world still exists. The managers go only
        // after the base TearDown, so they are still there while the scene and its actors are torn
        // down.
        for (PhysPhantom* p : m_phantoms) {
            PhysWorld::instance()->removePhantom(p);
            PhysWorld::instance()->deallocPhantom(p);
        }
        m_phantoms.clear();
        m_recorder.reset();
        Bor_StringWaveGeneratorTest::TearDown();
        m_stims.reset();
        m_ai.reset();
        m_physics.reset();
    }
    // The ball's actor at pos: the stim, the ball, then the generator.
    G* generatorWithBall(const Vec3d& pos) {
        Actor* a = place<Actor>(pos);
        m_stim = zoktest::addLoadedComponent<Bor_StimComponent>(*a, *m_stimTpl);
        m_ball = zoktest::addLoadedComponent<Bor_WaveBallComponent>(*a, m_ballTpl);
        // Activated by hand only if placing the actor has not done so, to avoid a second
        // activation.
        if (!a->isActive())
            a->onBecomeActive();
        a->registerEvent(Bor_EventWaveGeneratorNotification::GetClassCRCStatic(), &m_notes);
        return zoktest::addLoadedComponent<G>(*a, m_tpl);
    }
    // A victim actor whose phantom (radius 0.5) stands at pos.
    void victimAt(const Vec2d& pos) {
        Actor* victim = place<Actor>(Vec3d(pos.x, pos.y, 0.f));
        // There is one recorder for the fixture, so a second victim would replace the first one's.
        m_recorder.reset(new stimstest::StimsRecorder(victim, &m_received));
        PhysPhantomInitCommonInfo info;
        info.m_pos = pos;
        info.m_angle = 0.f;
        info.m_owner = victim->getRef();
        // The phantom points at a fixture member, which must live until TearDown has released the
        // phantom.
        info.m_shape = &m_phantomCircle;
        info.m_group = CollisionGroup_Actor;
        PhysPhantom* p = PhysWorld::instance()->allocPhantom(info);
        // The bounds are computed before the phantom enters the world, so it is inserted where it
        // really stands.
        p->updateAABB();
        PhysWorld::instance()->insertPhantom(p, 0.f);
        m_phantoms.push_back(p);
    }
    // One frame of the actor's components in their order, then the stims.
    void ballFrame(G* g) {
        // The generator's notification reaches the ball in the same frame, the ball then pauses or
        // resumes its stim, and the manager delivers last. Another order would delay the chain and
        // upset the exact stim counts.
        frame(g);
        m_ball->Update(Frame);
        // The components are updated directly here, so the pause has to be respected by hand.
        if (!m_stim->isPaused())
            m_stim->Update(Frame);
        StimsManager::instance()->update(0.f);
    }
    // Notify events are left out, so only the stims themselves are counted.
    size_t stimsReceived() const {
        size_t n = 0;
        for (const stimstest::Received& r : m_received)
            n += r.classCRC != EventStimNotify::GetClassCRCStatic();
        return n;
    }

    FriezeRenderer m_renderer; // the ball's mesh and the string's, in real memory
    std::unique_ptr<PhysWorld> m_physics;
    std::unique_ptr<AIManager> m_ai;
    std::unique_ptr<StimsManager> m_stims;
    std::unique_ptr<Bor_StimComponent_Template> m_stimTpl;
    Bor_WaveBallComponent_Template m_ballTpl;
    Bor_StimComponent* m_stim = nullptr;
    Bor_WaveBallComponent* m_ball = nullptr;
    PhysShapeCircle m_phantomCircle{0.5f};
    // Kept so that TearDown can remove each one from the world.
    std::vector<PhysPhantom*> m_phantoms;
    std::vector<stimstest::Received> m_received;
    std::unique_ptr<stimstest::StimsRecorder> m_recorder;
};

TEST_F(WaveBallOnGeneratorTest, AStandingSpikesWaveKeepsTheBallDangerousUntilTheGeneratorTurnsOff) {
    Frise* f = string({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
    G* g = generatorWithBall(Vec3d(0.f, 0.f, 0.f));
    victimAt(Vec2d(0.f, 0.f));
    ASSERT_EQ(g->getWaveCount(), 1u);
    EXPECT_EQ(g->getWave(0).m_type, i32(G::Wave_Spikes));
    EXPECT_EQ(g->getWave(0).m_speed, 0.f);
    // Up: every frame's notification excites the ball; it grows over its
    // 0.1 s and stays dangerous, its stim reaching the phantom each frame.
    ballFrame(g);
    ASSERT_FALSE(m_notes.notes.empty());
    EXPECT_EQ(m_notes.notes.back().m_excite, 1u);
    EXPECT_EQ(m_ball->getState(), Bor_WaveBallComponent::State_Growing);
    EXPECT_TRUE(m_stim->isPaused());
    // Starts at 1 because the frame above already counted as growth. At 1/60 s a frame, 0.1 s is 6
    // frames; the upper bound of 8 allows for rounding and the change of state.
    int growing = 1;
    while (m_ball->getState() == Bor_WaveBallComponent::State_Growing && growing < 30) {
        ballFrame(g);
        ++growing;
    }
    EXPECT_GE(growing, 6);
    EXPECT_LE(growing, 8);
    ASSERT_EQ(m_ball->getState(), Bor_WaveBallComponent::State_Dangerous);
    EXPECT_FLOAT_EQ(m_ball->getRadius(), m_ballTpl.m_bigRadius);
    // Drops whatever arrived during growth, so that the 60 frames below must give exactly 60
    // stims.
    m_received.clear();
    for (int i = 0; i < 60; ++i) {
        ballFrame(g);
        ASSERT_EQ(m_ball->getState(), Bor_WaveBallComponent::State_Dangerous) << "frame " << i;
        EXPECT_EQ(m_notes.notes.back().m_excite, 1u);
    }
    EXPECT_FALSE(m_stim->isPaused());
    EXPECT_EQ(stimsReceived(), 60u) << "a stim a frame reaches the phantom";
    // Drawn at its big radius, its rim pushed by the class's profile.
    m_ball->Draw();
    const Bor_SpikeRing::Profile& profile = Bor_WaveBallComponent::profile();
    // The ball's centre is the origin, so the length of this vector is the rim's distance: the big
    // radius times 1 plus half the profile's first value.
    const Vec2d rim = m_ball->getRingPoints()[0] - Vec2d(0.f, 0.f);
    EXPECT_NEAR(std::sqrt(rim.x * rim.x + rim.y * rim.y),
                m_ballTpl.m_bigRadius * (1.f + 0.5f * profile.m_computedWave[0]), 1e-5f);
    // Its own ball shows the waves: the string beside it is never searched
    // for nor deformed.
    EXPECT_FALSE(g->getRelatedFrieze().isValid());
    EXPECT_EQ(g->getApplicationCount(), 0u);
    ASSERT_NE(f->getMeshFluidData(), nullptr);
    // Layer 2 is where a spikes wave would have put its shaper.
    EXPECT_TRUE(f->getMeshFluidData()->m_shapers[2].empty());
    // Off: the next notification is harmless; the ball shrinks at once, its
    // stim paused, and is back at rest 0.1 s later.
    EventTrigger off;
    off.m_activated = 0;
    // Sent straight to the generator and not through its actor, so the other components do not
    // receive it.
    g->onEvent(&off);
    m_received.clear();
    ballFrame(g);
    EXPECT_EQ(m_notes.notes.back().m_excite, 0u);
    EXPECT_EQ(m_ball->getState(), Bor_WaveBallComponent::State_Shrinking);
    EXPECT_TRUE(m_stim->isPaused());
    // Eight more frames after the first shrinking one make nine, comfortably more than the 6 that
    // 0.1 s takes. The stim count below covers all nine.
    for (int i = 0; i < 8; ++i)
        ballFrame(g);
    EXPECT_EQ(m_ball->getState(), Bor_WaveBallComponent::State_Rest);
    EXPECT_FLOAT_EQ(m_ball->getRadius(), m_ballTpl.m_smallRadius);
    EXPECT_EQ(stimsReceived(), 0u) << "no damage once it shrinks";
}

} // namespace
} // namespace stringwavetest
