// Sounds started on the music's divisions: the sync player fed part and
// position as the audio callback feeds it, over voices that record how they
// were started.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/sound/MusicPart.h"
#include "soundengine/MusicSyncPlay.h"
#include "soundengine/Voice.h"

using namespace ZOK;

namespace {

// Counts its two ways of starting apart: start() leaves the voice pending until a command runs,
// startFromAudioCallback() ends the wait directly. Both drop the sync owner, so a started voice no
// longer points at the player it waited on.
class SyncVoice : public sorn::VoiceBase {
public:
    void destroyVoice() override {}
    void start() override {
        ++starts;
        setStartPending(true); // until its command runs
        setSyncOwner(nullptr);
    }
    void startFromAudioCallback() override {
        ++callbackStarts;
        setStartPending(false);
        setSyncOwner(nullptr);
    }
    void stop() override {}
    void pause() override {}
    void resume() override {}
    bool isPlaying() const override { return isStartPending() || callbackStarts > 0; }
    void setPitch(float) override {}
    void setPan(float) override {}
    void internalSetDecibelVolume(float dB) override { applied = dB; }
    void processCommand(u32, void**) override {}

    int starts = 0;
    int callbackStarts = 0;
    // 1 dB is a value that no linear volume of 1 or less gives, so a negative reading proves a
    // volume was sent.
    float applied = 1.f;
};

// A part of `samples` per channel over bars of beats (its sizes set as a
// load would).
std::unique_ptr<MusicPart> syncPart(u32 samples, u32 bars, u32 beats) {
    std::unique_ptr<MusicPart> p(new MusicPart(Path("music/sync.wav")));
    MusicPart_Template t;
    t.m_bars = bars;
    t.m_beatsPerBar = beats;
    p->setTemplate(t);
    // The division comes first and drops the remainder: 128000 / 14 * 16 is 9142 * 16 = 146272.
    // The tempo rests on the last argument, which goes in unrounded.
    p->setData(true, samples / 14 * 16, samples);
    return p;
}

class MusicSyncPlayTest : public ::testing::Test {
protected:
    MusicSyncPlay sync;
    // A beat has 24 ticks, so 4 bars of 4 beats are 384 ticks and 128000 / 384 = 333.33. A beat is
    // then 8000 samples and a bar 96 ticks or 32000 samples; the positions in the tests build on
    // these.
    std::unique_ptr<MusicPart> part = syncPart(128000, 4, 4); // 333.33 samples a tick
};

TEST_F(MusicSyncPlayTest, ABeatDivisionWaitsForTheNextBeatAfterItsRegistration) {
    SyncVoice voice;
    // Until a callback has brought a part there is no tempo, and a refused voice stays untouched,
    // so its caller can still start it.
    EXPECT_FALSE(sync.registerForPlayAtNextDivision(&voice, 24, 1.f)) << "no music yet";
    EXPECT_FALSE(voice.isStartPending()) << "left alone";
    sync.audioCallback(part.get(), 0);
    EXPECT_NEAR(sync.getSamplesPerTick(), 333.333f, 1e-3f);
    sync.audioCallback(part.get(), 10000); // tick 30
    // Tick 30 is past the beat at 24, so the voice waits for tick 48, at 48 * 333.33 = 16000
    // samples. The linear 0.5 is about -6 dB.
    ASSERT_TRUE(sync.registerForPlayAtNextDivision(&voice, 24, 0.5f));
    EXPECT_TRUE(voice.isStartPending());
    EXPECT_EQ(voice.getSyncOwner(), &sync);
    EXPECT_LT(voice.applied, 0.f) << "the volume applied at once (decibels)";
    // This frame is still inside tick 30, and one sample before tick 48 is still tick 47: neither
    // may start the voice.
    sync.audioCallback(part.get(), 10160);
    sync.audioCallback(part.get(), 15999); // tick 47
    EXPECT_EQ(voice.callbackStarts, 0);
    sync.audioCallback(part.get(), 16000); // tick 48
    EXPECT_EQ(voice.callbackStarts, 1);
    EXPECT_EQ(voice.starts, 0) << "started inside the callback";
    EXPECT_FALSE(voice.isStartPending());
    EXPECT_EQ(voice.getSyncOwner(), nullptr);
    EXPECT_EQ(sync.getWaitingCount(), 0u);
    EXPECT_EQ(sync.getQueuedCount(), 0u);
}

// A grid start carries two positions, the sample of its tick and the sample of the frame that
// reached it. They differ when a frame lands past the tick, as 16200 does for 16000.
TEST_F(MusicSyncPlayTest, TheLastGridStartNamesItsTickFromThePartsStartAndTheFrameThatStartedIt) {
    EXPECT_EQ(sync.getGridStartCount(), 0u);
    EXPECT_EQ(sync.getLastGridStart().part, nullptr);
    struct Row {
        const char* name;
        u32 registeredAt, frameAt; // samples
        u32 tick, tickSample;
    };
    // Sample 40000 is tick 120, 24 ticks into the second bar. The next beat is 48 ticks into that
    // bar and is reported as 96 + 48 = 144, not as 48.
    const Row rows[] = {
        {"the frame just on the beat", 10000, 16000, 48, 16000},
        {"the frame 200 samples past it", 10000, 16200, 48, 16000},
        {"in the part's second bar: the grid has wrapped", 40000, 48100, 144, 48000},
    };
    u32 count = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SyncVoice v;
        sync.audioCallback(part.get(), r.registeredAt);
        ASSERT_TRUE(sync.registerForPlayAtNextDivision(&v, 24, 1.f));
        sync.audioCallback(part.get(), r.registeredAt + 100);
        sync.audioCallback(part.get(), r.frameAt);
        ASSERT_EQ(v.callbackStarts, 1);
        EXPECT_EQ(sync.getGridStartCount(), ++count);
        const MusicSyncPlay::GridStart g = sync.getLastGridStart();
        EXPECT_EQ(g.part, part.get());
        EXPECT_EQ(g.tick, r.tick);
        EXPECT_EQ(g.tickSample, r.tickSample);
        EXPECT_EQ(g.frameSample, r.frameAt);
    }
    // Voices started without a grid (a reset) are not grid starts.
    SyncVoice forced;
    sync.audioCallback(part.get(), 50000);
    ASSERT_TRUE(sync.registerForPlayAtNextDivision(&forced, 96, 1.f));
    sync.resetMusicAndForceSyncPlays();
    EXPECT_EQ(sync.getGridStartCount(), count);
}

TEST_F(MusicSyncPlayTest, DivisionsFallOnTheirPlacesOfTheBar) {
    struct Row {
        const char* name;
        u32 division;
        u32 registeredAt, startsAt; // samples
    };
    // From tick 30 the next places are 96, 48, 36 and, for 6, also 36: tick 30 is a multiple of 6
    // itself, but it had already been reached at registration.
    const Row rows[] = {
        {"a bar: at the wrap to tick 0", 96, 10000, 32000},
        {"a half bar", 48, 10000, 16000},
        {"an eighth", 12, 10000, 12000},
        {"a frame that skips ticks still starts it", 6, 10000, 12000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MusicSyncPlay s;
        SyncVoice v;
        s.audioCallback(part.get(), r.registeredAt);
        ASSERT_TRUE(s.registerForPlayAtNextDivision(&v, r.division, 1.f));
        // 100 samples are less than a tick, so no tick is skipped. 2000 samples go from tick 30
        // straight to 36, with no frame on 31 to 35.
        const u32 step = r.division == 6 ? 2000 : 100; // 6 ticks a step
        u32 at = r.registeredAt;
        // The limit of two bars ends the loop if the voice never starts.
        while (v.callbackStarts == 0 && at < 64000) {
            at += step;
            s.audioCallback(part.get(), at);
        }
        EXPECT_EQ(v.callbackStarts, 1);
        EXPECT_EQ(at, r.startsAt);
    }
}

TEST_F(MusicSyncPlayTest, APartChangeTakesItsTempoAndWaitingSoundsCarryOver) {
    SyncVoice voice;
    // This is tick 120, so the part's next bar line is at sample 64000, which is not reached here.
    // The change of part has to start the voice instead.
    sync.audioCallback(part.get(), 40000);
    ASSERT_TRUE(sync.registerForPlayAtNextDivision(&voice, 96, 1.f));
    sync.audioCallback(part.get(), 40500);
    std::unique_ptr<MusicPart> next = syncPart(64000, 2, 4);  // the same 333.33
    std::unique_ptr<MusicPart> slow = syncPart(128000, 2, 4); // 666.67
    sync.audioCallback(slow.get(), 300);
    EXPECT_NEAR(sync.getSamplesPerTick(), 666.667f, 1e-3f);
    EXPECT_EQ(voice.callbackStarts, 1) << "the new part starts at its bar line: tick 0 passed";
    SyncVoice late;
    // Registered at 666.67 samples a tick, this voice is judged by the next part's 333.33: sample
    // 8000 is tick 24 there, but would be tick 12 in the slow part.
    ASSERT_TRUE(sync.registerForPlayAtNextDivision(&late, 24, 1.f));
    sync.audioCallback(next.get(), 8000); // tick 24 of the next part
    EXPECT_EQ(late.callbackStarts, 1);
}

// With no part, or with 0 bars or beats, there is no tick length, and a waiting voice would never
// reach its division. The player starts it in that same callback and refuses new ones afterwards.
TEST_F(MusicSyncPlayTest, WithoutATempoEveryWaitingSoundStartsAtOnce) {
    struct Row {
        const char* name;
        u32 bars, beats;
        bool part;
    };
    const Row rows[] = {
        {"no part", 4, 4, false},
        {"no beats per bar", 4, 0, true},
        {"no bars", 0, 4, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MusicSyncPlay s;
        SyncVoice v;
        s.audioCallback(part.get(), 1000);
        ASSERT_TRUE(s.registerForPlayAtNextDivision(&v, 24, 1.f));
        std::unique_ptr<MusicPart> other = syncPart(128000, r.bars, r.beats);
        s.audioCallback(r.part ? other.get() : nullptr, 2000);
        EXPECT_EQ(s.getSamplesPerTick(), 0.f);
        EXPECT_EQ(v.callbackStarts, 1) << "inside the callback, not through the command ring";
        EXPECT_EQ(v.starts, 0);
        EXPECT_FALSE(v.isStartPending());
        EXPECT_FALSE(s.registerForPlayAtNextDivision(&v, 24, 1.f)) << "no music: the caller plays it";
    }
}

TEST_F(MusicSyncPlayTest, RegistrationsItCannotKeepAreRefused) {
    sync.audioCallback(part.get(), 0);
    SyncVoice v;
    EXPECT_FALSE(sync.registerForPlayAtNextDivision(nullptr, 24, 1.f));
    // A division runs from 1 to 96 ticks, a bar of four beats. 0 and 97 are the nearest values
    // outside that range.
    for (u32 division : {0u, 97u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(division);
        EXPECT_FALSE(sync.registerForPlayAtNextDivision(&v, division, 1.f));
        EXPECT_FALSE(v.isStartPending());
    }
    // 95 wait at most: the 96th is refused, not dropped while pending.
    std::vector<SyncVoice> voices(96);
    // The vector is built at its full size and not resized, because the player holds the addresses
    // of its voices.
    for (u32 i = 0; i < 95; ++i) {
        ASSERT_TRUE(sync.registerForPlayAtNextDivision(&voices[i], 96, 1.f)) << i;
        if (i == 50)
            sync.audioCallback(part.get(), 400); // half of them drained into the table
    }
    // The limit covers both places a voice can wait: 51 were drained at sample 400 and 44 are
    // still queued, 95 in all.
    EXPECT_FALSE(sync.registerForPlayAtNextDivision(&voices[95], 96, 1.f));
    EXPECT_FALSE(voices[95].isStartPending());
    sync.audioCallback(part.get(), 800);
    EXPECT_EQ(sync.getWaitingCount(), 95u);
    sync.audioCallback(part.get(), 32000); // the bar line
    for (u32 i = 0; i < 95; ++i)
        EXPECT_EQ(voices[i].callbackStarts, 1) << i;
    EXPECT_EQ(sync.getQueuedCount(), 0u);
    EXPECT_TRUE(sync.registerForPlayAtNextDivision(&voices[95], 96, 1.f)) << "room again";
}

TEST_F(MusicSyncPlayTest, AResetStartsEverythingAndEndsTheMusic) {
    SyncVoice drained, queued;
    sync.audioCallback(part.get(), 1000);
    ASSERT_TRUE(sync.registerForPlayAtNextDivision(&drained, 96, 1.f));
    sync.audioCallback(part.get(), 1200);
    ASSERT_TRUE(sync.registerForPlayAtNextDivision(&queued, 96, 1.f)); // still in the ring
    // The reset empties the table and the ring alike. It uses start() and not the callback's path,
    // and it clears the tempo, so registrations are refused until a callback brings a part.
    sync.resetMusicAndForceSyncPlays();
    for (SyncVoice* v : {&drained, &queued}) {
        EXPECT_EQ(v->starts, 1);
        EXPECT_EQ(v->callbackStarts, 0);
        EXPECT_EQ(v->getSyncOwner(), nullptr);
    }
    EXPECT_EQ(sync.getWaitingCount(), 0u);
    EXPECT_EQ(sync.getQueuedCount(), 0u);
    EXPECT_EQ(sync.getSamplesPerTick(), 0.f);
    SyncVoice after;
    EXPECT_FALSE(sync.registerForPlayAtNextDivision(&after, 24, 1.f));
    // The same part reported again plays on the grid again.
    sync.audioCallback(part.get(), 2000);
    EXPECT_TRUE(sync.registerForPlayAtNextDivision(&after, 24, 1.f));
}

} // namespace
