// The spawn, sound and text kinds: a spawned actor shown, held and given
// back at its span's edges (kept, or dying through its keep-alive), a
// sound played on its actor for its span and stopped at once by a jump,
// the text settings copied to a text actor, the banner's four choice
// modes (the draws from the shared Seeder) and its show and hide through
// the game manager, and the kinds' records through our writer.
#include <gtest/gtest.h>

#include <set>

#include "core/id/IdServer.h"
#include "core/math/Seeder.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/boot/Singletons.h"
#include "engine/display/DummyComponent.h"
#include "engine/display/KeepAliveComponent.h"
#include "engine/display/SoundComponent.h"
#include "engine/sound/MusicManager.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundManager.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/ui/InGameTextComponent.h"
#include "gameplay/ui/TutorialTextComponent.h"
#include "tests/engine/sound/RecordingMusicContainer.h"
#include "tests/engine/sound/SoundTestSupport.h"
#include "tests/gameplay/sequence/SequenceEventTestSupport.h"

namespace {

using namespace ZOK;
using namespace seqevttest;

// The two templates differ in what the end of a span does: an actor with a keep-alive component is
// told to die, one without it is simply hidden.
constexpr const char* SignPath = "seq/sign.act";
constexpr const char* KeptPath = "seq/kept.act";

// Adds two actor templates and the spawn helpers to the shared event fixture, whose event, score,
// play and playTo calls build a score and run it to a given frame.
class SpawnSoundTextTest : public SequenceEventFixture {
protected:
    void SetUp() override {
        SequenceEventFixture::SetUp();
        putActorTemplate(SignPath, {DummyComponent_Template::CreateNewObjectStatic()});
        putActorTemplate(KeptPath, {KeepAliveComponent_Template::CreateNewObjectStatic()});
        // The banner's memory of chosen lines is static and the Seeder is shared by the whole
        // process. Without both resets a test's result would depend on the tests run before it.
        PlayTextBanner_evt::resetChoices();
        Seeder::resetShared(0);
    }
    // A span covers its start frame and ends before start + length: start 10 and length 10 give
    // frames 10 to 19, and at frame 20 the event is over.
    PlaySpawn_evtTemplate* spawn(const char* name, const char* path, i32 start, i32 length) {
        auto* e = event<PlaySpawn_evtTemplate>(start, length, name);
        e->m_templatePath = path;
        // The offset is added to the sequence's position in x and y only. The expected (4, 0, 0)
        // comes from a sequence standing at (2, 1, 0).
        e->m_spawnOffset = Vec2d(2.f, -1.f);
        e->m_flipped = 1;
        return e;
    }
    Actor* spawned(const char* name) const { return m_seq->getActorFromObjectPath(ObjectPath(), StringID(name)); }
    // The player's table counts how many holds it has on each actor. An actor missing from the
    // table counts as 0, the same as one given back.
    u32 controlCount(const Actor* actor) const {
        for (const auto& record : m_seq->getControlledActors())
            if (record.m_actor == actor->getRef())
                return record.m_count;
        return 0;
    }
};

// Checks the frames on both sides of each edge of the span, 9 and 10, then 19 and 20, for the
// three ways a spawn can end.
TEST_F(SpawnSoundTextTest, ASpawnedActorIsShownAndHeldForItsSpanOnly) {
    struct Row {
        const char* name;
        const char* path;
        i32 keep;
        i32 enabledAfter; // at the span's end
        i32 dyingAfter;
    };
    const Row rows[] = {
        {"given back, hidden and unloaded", SignPath, 0, 0, 0},
        {"kept: shown and held by nothing", SignPath, 1, 1, 0},
        {"with a keep-alive: told to die", KeptPath, 0, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        newScore();
        // The label runs to frame 40, so the sequence is still playing at frame 20 and what
        // happens there comes from the end of the span, not of the sequence.
        score().addEvent(event<Label_evtTemplate>(0, 40));
        PlaySpawn_evtTemplate* sign = spawn("sign", row.path, 10, 10);
        sign->m_keep = row.keep;
        score().addEvent(sign);
        play();
        // The actor exists as soon as the sequence starts, ten frames before its span. Until then
        // it is only disabled.
        Actor* actor = spawned("sign");
        ASSERT_NE(actor, nullptr);
        EXPECT_EQ(actor->getPos(), Vec3d(4.f, 0.f, 0.f)) << "the sequence's position and the offset";
        EXPECT_EQ(actor->isFlipped(), 1);
        playTo(9);
        EXPECT_EQ(actor->isEnabled(), 0) << "hidden before its span";
        EXPECT_EQ(controlCount(actor), 0u);
        playTo(10);
        EXPECT_EQ(actor->isEnabled(), 1) << "shown from the span's first frame";
        EXPECT_EQ(controlCount(actor), 1u);
        playTo(19);
        EXPECT_EQ(controlCount(actor), 1u);
        playTo(20);
        EXPECT_EQ(actor->isEnabled(), row.enabledAfter);
        // A dying actor is still held, so the count stays 1 after the span. The hidden and the
        // kept one are both released, and only their enabled state tells them apart.
        EXPECT_EQ(controlCount(actor), row.dyingAfter ? 1u : 0u);
        const KeepAliveComponent* keepAlive = actor->GetComponent<KeepAliveComponent>();
        // An actor without a keep-alive component counts as not dying, which lets one check serve
        // all three rows.
        EXPECT_EQ(keepAlive ? keepAlive->isDying() : 0, row.dyingAfter);
    }
}

// Covers the other end of a spawned actor's life: it goes with the event that made it, and an
// event that made none must cope with that.
TEST_F(SpawnSoundTextTest, ASpawnEventDeletesItsActorAndAnUnspawnedOneDoesNothing) {
    score().addEvent(spawn("sign", SignPath, 0, 10));
    score().addEvent(spawn("ghost", "", 0, 10)); // no need of the name: nothing spawned
    play();
    // A reference is kept and not the pointer, as it can still be asked after the actor is deleted
    // and then resolves to null.
    const ObjectRef sign = spawned("sign")->getRef();
    EXPECT_EQ(spawned("ghost"), nullptr);
    playTo(5);
    EXPECT_EQ(m_seq->getSpawnedActors().size(), 1u);
    dropSequence();
    EXPECT_EQ(sign.getObject(), nullptr) << "the event deleted its actor with the player";
}

// A sound component whose one descriptor plays a loaded sound.
class SoundEventTest : public SpawnSoundTextTest {
protected:
    // Builds the sound, then the descriptor that points to it, then the component. The component
    // is loaded last because it takes its descriptors from the template.
    void SetUp() override {
        SpawnSoundTextTest::SetUp();
        m_sound.reset(new Sound(Path("sounds/jingle.wav")));
        // Marks the sound as loaded by hand, so the tests need no file on disk.
        m_sound->setPhysicallyLoadedFlag(1);
        auto* d = new SoundDescriptor_Template(StringID("jingle"));
        d->m_category = StringID("SFX");
        d->m_files.push_back(Path("sounds/jingle.wav"));
        // The descriptor carries the path and also the id of the sound made above, which ties it
        // to that object.
        d->m_resources.push_back(ResourceID(m_sound.get()));
        m_soundTpl.m_soundList.push_back(d);
        m_singer = sceneActor("singer");
        m_component = zoktest::addLoadedComponent<SoundComponent>(*m_singer, m_soundTpl);
    }
    void TearDown() override {
        // The fixture's members outlive this call, so the sequence is taken down while the sound
        // manager and the adapter still exist.
        SpawnSoundTextTest::TearDown();
        Singletons::m_this.setAppLoopFPS(60.f);
    }
    // Members are built in this order and destroyed in reverse, so the adapter and the music
    // services are there before the sound manager and outlast it.
    soundtest::FakeVoiceAdapter m_adapter;
    soundtest::RecordingMusicServices m_musicServices;
    MusicManager m_music;
    SoundManager m_manager;
    std::unique_ptr<Sound> m_sound;
    SoundComponent_Template m_soundTpl;
    Actor* m_singer = nullptr;
    SoundComponent* m_component = nullptr;
};

// The event finds its descriptor by the name taken from its path, and that name must be the same
// at either rate and with or without an extension.
TEST_F(SoundEventTest, TheSoundPlaysForItsSpanByItsFilesNameAtEitherRate) {
    struct Row {
        const char* name;
        f32 fps;
        const char* path;
    };
    const Row rows[] = {
        {"60 Hz", 60.f, "sounds/jingle.wav"},
        {"50 Hz, the event's name kept for the variant", 50.f, "sounds/jingle.wav"},
        {"a path without extension", 60.f, "sounds/jingle"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Singletons::m_this.setAppLoopFPS(row.fps);
        newScore();
        auto* jingle = event<PlaySound_evtTemplate>(5, 10, "singer");
        jingle->m_soundPath = Path(row.path);
        // The flag is on in every row, so the second row meets both conditions for the 50 Hz
        // variant while the name stays that of the event's own path.
        jingle->m_is50Hz = 1;
        score().addEvent(jingle);
        // The folder and the extension are dropped: "sounds/jingle.wav" and "sounds/jingle" both
        // give "jingle".
        EXPECT_EQ(jingle->getSoundName(), StringID("jingle"));
        play();
        auto* sound = DynamicCast<PlaySound_evt>(m_seq->getEvent(0));
        ASSERT_NE(sound, nullptr);
        playTo(4);
        EXPECT_EQ(sound->getHandle(), PlaySound_evt::NoHandle);
        playTo(5);
        ASSERT_NE(sound->getHandle(), PlaySound_evt::NoHandle);
        EXPECT_TRUE(m_component->isPlaying(sound->getHandle()));
        // The event forgets its handle when the span ends, so the number is copied to ask the
        // component about that play later.
        const u32 handle = sound->getHandle();
        // 5 + 10 = 15 is the first frame after the span.
        playTo(15);
        EXPECT_EQ(sound->getHandle(), PlaySound_evt::NoHandle) << "stopped at the span's end";
        // The event drops its handle at once, but the component is only asked after the manager
        // has had an update in which to finish the stop.
        m_manager.update(1.f);
        EXPECT_FALSE(m_component->isPlaying(handle));
    }
}

// The last argument of setCurrentFrame decides whether a jump stops the sounds. Both values are
// tried, each time with a target frame inside the event's span.
TEST_F(SoundEventTest, AJumpThatStopsSoundsStopsItAtOnceAndTheEventStaysActive) {
    score().addEvent(event<PlaySound_evtTemplate>(0, 100, "singer"));
    // The cast is sound because the event just added is the only one in the score.
    static_cast<PlaySound_evtTemplate*>(score().m_events[0])->m_soundPath = Path("sounds/jingle.wav");
    score().addEvent(event<Label_evtTemplate>(0, 100));
    play();
    playTo(10);
    auto* sound = DynamicCast<PlaySound_evt>(m_seq->getEvent(0));
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(sound->getHandle(), PlaySound_evt::NoHandle);
    // Frame 50 lies within the span of 0 to 100, so the event is not ended by the jump. Only its
    // sound is stopped.
    m_seq->setCurrentFrame(50, 0, 1);
    EXPECT_EQ(sound->getHandle(), PlaySound_evt::NoHandle);
    EXPECT_TRUE(sound->isActive());
    playTo(60);
    // A sound starts when its span is entered. An active event without a handle does not try again
    // on later frames.
    EXPECT_EQ(sound->getHandle(), PlaySound_evt::NoHandle) << "not started again";
    // A jump that keeps sounds leaves a new play alone.
    m_seq->stop();
    // Starting over enters the span anew, and that gives the event a fresh handle to test the
    // other kind of jump with.
    m_seq->start();
    playTo(2);
    ASSERT_NE(sound->getHandle(), PlaySound_evt::NoHandle);
    m_seq->setCurrentFrame(40, 0, 0);
    EXPECT_NE(sound->getHandle(), PlaySound_evt::NoHandle);

    // Without a sound component nothing plays and no handle is kept.
    dropSequence();
    newScore();
    // The actor exists and can be found, so the missing component is the only reason for silence.
    score().addEvent(event<PlaySound_evtTemplate>(0, 10, "mute"));
    sceneActor("mute");
    play();
    playTo(3);
    EXPECT_EQ(DynamicCast<PlaySound_evt>(m_seq->getEvent(0))->getHandle(), PlaySound_evt::NoHandle);
}

// The settings are written once when the span begins, and nothing restores the former ones at its
// end.
TEST_F(SpawnSoundTextTest, ATextEventGivesItsActorItsSettingsAndLeavesThemAfter) {
    auto* say = event<PlayText_evtTemplate>(5, 10, "talker");
    say->m_text.m_text = String("Hello");
    say->m_text.m_lineId = LocalisationId(42);
    say->m_text.m_width = 300.f;
    say->m_text.m_textColor = Color(1.f, 0.5f, 0.25f, 1.f);
    say->m_text.m_centered = 0;
    score().addEvent(say);
    // Shares the span of the other event, so an actor that cannot show text is met in the same
    // frame and must not disturb the one that can.
    score().addEvent(event<PlayText_evtTemplate>(5, 10, "plain")); // no text component: nothing
    Actor* talker = sceneActor("talker");
    SimpleTextComponent_Template textTpl;
    SimpleTextComponent* text = zoktest::addLoadedComponent<SimpleTextComponent>(*talker, textTpl);
    sceneActor("plain");
    play();
    playTo(4);
    // Frame 4 is the last before the span, so the settings must not arrive when the sequence
    // starts.
    EXPECT_EQ(text->m_text, String(""));
    playTo(5);
    EXPECT_EQ(text->m_text, String("Hello"));
    EXPECT_EQ(text->m_lineId, LocalisationId(42));
    EXPECT_EQ(text->m_width, 300.f);
    EXPECT_EQ(text->m_textColor, Color(1.f, 0.5f, 0.25f, 1.f));
    EXPECT_EQ(text->m_centered, 0);
    EXPECT_EQ(text->needsTextUpdate(), 1u) << "the new text is shown at the next update";
    // The event's settings are copied onto a live component. The copy must leave the link to the
    // owning actor alone, or the component would lose its place.
    EXPECT_EQ(text->getActor(), talker) << "the copy is the actor's";
    playTo(20);
    EXPECT_EQ(text->m_text, String("Hello")) << "left at the span's end";
    // Called while textTpl, a local of this test, is still alive.
    dropSequence();
}

// Drives getLineId directly, without a player or a running sequence. There is no fixture here, so
// the test resets the Seeder and the static choices itself.
TEST(PlayTextBanner, TheFourChoiceModesAndTheirEnds) {
    Seeder::resetShared(0);
    PlayTextBanner_evt::resetChoices();
    PlayTextBanner_evtTemplate tpl;
    PlayTextBanner_evt banner(nullptr, &tpl);
    // Clears every place before filling from the front, so a short list after a long one leaves no
    // old ids behind. The list must not be longer than m_lineIds.
    auto setIds = [&](std::initializer_list<u32> ids) {
        u32 i = 0;
        for (u32& id : tpl.m_lineIds)
            id = 0;
        for (u32 id : ids)
            tpl.m_lineIds[i++] = id;
    };
    // Mode 0: the first place, even empty.
    tpl.m_choiceMode = PlayTextBanner_evtTemplate::Choice_First;
    setIds({7, 8});
    EXPECT_EQ(banner.getLineId(), LocalisationId(7));
    // The first mode returns its place as it stands, so an empty one gives id 0. The other modes
    // answer with the invalid id instead.
    setIds({});
    EXPECT_EQ(banner.getLineId(), LocalisationId(0)) << "line 0";

    // Mode 3: each line once before any repeats, cycle after cycle; an id
    // whose rest by 64 is 35 has no bit and stays a candidate.
    tpl.m_choiceMode = PlayTextBanner_evtTemplate::Choice_EachOncePerCycle;
    setIds({3, 5, 9});
    // Three draws that fill a set of three ids can hold no repeat. Doing it three times shows that
    // the marks are cleared once all the lines are used.
    for (int cycle = 0; cycle < 3; ++cycle) {
        std::set<u32> seen;
        for (int i = 0; i < 3; ++i)
            seen.insert(banner.getLineId().getId());
        EXPECT_EQ(seen, (std::set<u32>{3, 5, 9})) << "cycle " << cycle;
    }
    PlayTextBanner_evt::resetChoices();
    // 35 modulo 64 is 35, the one rest without a bit. The line is never marked as used and so can
    // be drawn each time.
    setIds({35});
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(banner.getLineId(), LocalisationId(35));
    EXPECT_EQ(PlayTextBanner_evt::s_usedLines, 0u) << "no bit for 35";
    setIds({4});
    EXPECT_EQ(banner.getLineId(), LocalisationId(4));
    EXPECT_EQ(banner.getLineId(), LocalisationId(4)) << "a single line starts a new cycle";

    // Modes 1 and 2 draw among the first n; mode 1 never repeats at once.
    tpl.m_choiceMode = PlayTextBanner_evtTemplate::Choice_RandomNoRepeat;
    setIds({11, 12, 13});
    // Starts with a value that is none of the ids, so the first draw passes the check against a
    // repeat.
    u32 last = 0;
    std::set<u32> drawn;
    // The fixed seed makes these the same thirty draws on each run, so the check that all three
    // lines turn up cannot fail by chance.
    for (int i = 0; i < 30; ++i) {
        const u32 id = banner.getLineId().getId();
        EXPECT_NE(id, last);
        EXPECT_TRUE(id >= 11 && id <= 13);
        drawn.insert(id);
        last = id;
    }
    EXPECT_EQ(drawn.size(), 3u);
    // The rule against repeats gives way when there is nothing else to choose. This draw also
    // leaves 12 as the last chosen id, which the check after mode 2 relies on.
    setIds({12});
    EXPECT_EQ(banner.getLineId(), LocalisationId(12)) << "every candidate the last: any of the lines";
    tpl.m_choiceMode = PlayTextBanner_evtTemplate::Choice_Random;
    setIds({21, 22});
    drawn.clear();
    for (int i = 0; i < 20; ++i)
        drawn.insert(banner.getLineId().getId());
    EXPECT_EQ(drawn, (std::set<u32>{21, 22}));
    // Mode 2 has only drawn 21 and 22 since, so a 12 here can only stem from the mode 1 draw
    // before.
    EXPECT_EQ(PlayTextBanner_evt::s_lastChosenId, 12u) << "mode 2 leaves the last line alone";

    // No line: the invalid id, never a draw by zero or an endless cycle.
    struct Row {
        const char* name;
        u32 mode;
    };
    const Row none[] = {{"mode 1", 1}, {"mode 2", 2}, {"mode 3", 3}, {"an unknown mode", 4}};
    setIds({});
    for (const Row& row : none) {
        SCOPED_TRACE(row.name);
        tpl.m_choiceMode = row.mode;
        // The Seeder is shared, so a draw spent on an empty list would shift the results of
        // everything else that uses it.
        const u32 before = Seeder::getSharedSeeder().getState();
        EXPECT_FALSE(banner.getLineId().isValid());
        EXPECT_EQ(Seeder::getSharedSeeder().getState(), before) << "no draw";
    }

    // The draws repeat from the same seed.
    tpl.m_choiceMode = PlayTextBanner_evtTemplate::Choice_Random;
    // Eight draws from six lines have 6^8, about 1.7 million, possible outcomes, so two equal runs
    // are hardly luck. This mode ignores the remembered lines, which makes resetting the seed
    // enough.
    setIds({1, 2, 3, 4, 5, 6});
    Seeder::resetShared(77);
    std::vector<u32> first, second;
    for (int i = 0; i < 8; ++i)
        first.push_back(banner.getLineId().getId());
    Seeder::resetShared(77);
    for (int i = 0; i < 8; ++i)
        second.push_back(banner.getLineId().getId());
    EXPECT_EQ(first, second);
}

// Follows a line from the event through the game manager to the tutorial component, by the
// requests left on that component.
TEST_F(SpawnSoundTextTest, TheBannerIsShownForItsSpanThroughTheGameManager) {
    GameManager* game = new GameManager();
    GFXAdapter gfx;
    InGameTextComponent_Template textTpl;
    TutorialTextComponent_Template tutorialTpl;
    Actor* prompt = sceneActor("prompt");
    zoktest::addLoadedComponent<InGameTextComponent>(*prompt, textTpl);
    auto* tutorial = zoktest::addLoadedComponent<TutorialTextComponent>(*prompt, tutorialTpl);
    // The manager is told which actor shows the banner. The event itself names none.
    game->setTutorialTextActor(prompt->getRef());
    auto* banner = event<PlayTextBanner_evtTemplate>(10, 20);
    banner->m_lineIds[0] = 501;
    score().addEvent(banner);
    play();
    playTo(10);
    // The component's fields are read as they were set, so the test sees the request itself and
    // need not wait for the text to appear.
    EXPECT_EQ(tutorial->m_pendingLineId, LocalisationId(501));
    EXPECT_EQ(tutorial->m_hideRequest, 0u);
    // 10 + 20 = 30 is the first frame after the span, when the request to hide must be made.
    playTo(30);
    EXPECT_EQ(tutorial->m_hideRequest, 1u) << "hidden when the span ends";
    dropSequence();
    // The manager goes after the sequence, since the banner event works through it.
    delete game;
}

// Writes one event of each kind, reads the bytes into a new score and compares the fields, then
// checks that shortened bytes are refused.
TEST_F(SpawnSoundTextTest, TheKindsRecordsComeBackThroughOurWriter) {
    auto* sign = spawn("sign", SignPath, 3, 7);
    sign->m_keep = 1;
    sign->m_option = 0;
    score().addEvent(sign);
    auto* sound = event<PlaySound_evtTemplate>(4, 8, "singer");
    sound->m_soundPath = Path("sounds/jingle.wav");
    sound->m_volume = -6.f;
    sound->m_bus = "MUSIC";
    sound->m_is50Hz = 1;
    sound->m_params.m_loop = 1;
    score().addEvent(sound);
    auto* text = event<PlayText_evtTemplate>(5, 9, "talker");
    text->m_text.m_text = String("Hi");
    text->m_text.m_lineId = LocalisationId(9);
    text->m_text.m_textSize = 40.f;
    score().addEvent(text);
    auto* banner = event<PlayTextBanner_evtTemplate>(6, 10);
    // Each place gets a different number, 100 to 105, so a list read too short or out of step
    // shows up in the last place.
    for (u32 i = 0; i < 6; ++i)
        banner->m_lineIds[i] = 100 + i;
    banner->m_choiceMode = 3;
    banner->m_soundOption = 2;
    score().addEvent(banner);
    score().updateHierarchy();
    SequencePlayerComponent_Template read;
    // readScore hands back an error that is unset on success, so false is the good result here and
    // true the expected one in the truncation loop.
    ASSERT_FALSE(readScore(read, scoreBytes(score())).isSet());
    ASSERT_EQ(read.m_events.size(), 4u);
    // The events come back in the order they were added, and each index below depends on that.
    const auto* s = DynamicCast<PlaySpawn_evtTemplate>(read.m_events[0]);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_keep, 1);
    EXPECT_EQ(s->m_option, 0);
    EXPECT_EQ(s->m_templatePath, String8(SignPath));
    EXPECT_EQ(s->m_spawnOffset, Vec2d(2.f, -1.f));
    // This value and the offset are set inside the spawn helper.
    EXPECT_EQ(s->m_flipped, 1);
    const auto* p = DynamicCast<PlaySound_evtTemplate>(read.m_events[1]);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_soundPath, Path("sounds/jingle.wav"));
    EXPECT_EQ(p->m_volume, -6.f);
    EXPECT_EQ(p->m_bus, String8("MUSIC"));
    EXPECT_EQ(p->m_is50Hz, 1);
    EXPECT_EQ(p->m_params.m_loop, 1);
    const auto* t = DynamicCast<PlayText_evtTemplate>(read.m_events[2]);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->m_text.m_text, String("Hi"));
    EXPECT_EQ(t->getLineId(), LocalisationId(9));
    EXPECT_EQ(t->m_text.m_textSize, 40.f);
    const auto* b = DynamicCast<PlayTextBanner_evtTemplate>(read.m_events[3]);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_lineIds[5], 105u);
    EXPECT_EQ(b->m_choiceMode, 3u);
    EXPECT_EQ(b->m_soundOption, 2);

    // Each truncation of the record fails the score's load.
    const std::vector<u8> bytes = scoreBytes(score());
    // Cuts at 8, 21, 34 and so on. A step of 13 moves the cut by one within a four-byte field each
    // time, so records are broken in the middle of fields as well as between them.
    for (size_t cut = 8; cut < bytes.size(); cut += 13) {
        // A new template for each cut keeps a partly read score from affecting the next attempt.
        SequencePlayerComponent_Template bad;
        std::vector<u8> shorter(bytes.begin(), bytes.begin() + cut);
        EXPECT_TRUE(readScore(bad, shorter).isSet()) << "cut at " << cut;
    }
}

} // namespace
