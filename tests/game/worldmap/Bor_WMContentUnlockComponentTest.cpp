// The world map's content-unlock announcer: the sentences each stage gets
// from the old and new counts (a level reached at its Brizzle requirement,
// a closed spot, the third kind's sentences by level, teeth content, none
// when the counts are unchanged), paging through them with the input
// (empty stages passed over, the wrong pad, action or a pause ignored), the
// silent end, a panel already up when the counts come, and the whole world-map unlock with the score display and
// the announcer holding the sequence until the last sentence is paged.
#include "game/worldmap/Bor_WMContentUnlockComponent.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/adapters/GFXAdapter.h"
#include "engine/events/EventManager.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "game/hud/Bor_BrizzleTeethComponent.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "support/ComponentLoading.h"
#include "tests/game/manager/WorldMapCountsSupport.h"

namespace wmcontentunlocktest {
namespace {

using namespace ZOK;
typedef Bor_WMContentUnlockComponent Announcer;

constexpr u32 KindD = 0x6668EB7Fu; // the third sentence of the third kind

// Builds one map entry from the five fields these tests rely on. A count of 0 stands for no
// requirement of that sort: the Brizzle levels pass 0 teeth, and the teeth level passes 0
// Brizzles.
MapConfig level(StringID tag, u32 kind, u32 brizzles, u32 teeth, u32 title) {
    MapConfig map;
    map.m_tag = tag;
    map.m_mapType = StringID(kind);
    map.m_minBrizzles = brizzles;
    map.m_minTeeth = teeth;
    map.m_titleId = LocalisationId(title);
    return map;
}

// Loads the announcer from m_tpl onto an actor of its own, over the seven maps set up in
// configure. Sentence ids stay below 20 and title ids start at 100, so a swapped sentence and name
// shows at once in a failed comparison.
class ContentUnlockTest : public worldmapcounts::WorldMapCountsFixture {
public:
    // lvl_closed copies lvl_a's kind and requirement, so only its spot state can keep it silent.
    // lvl_far needs 9 Brizzles, more than the highest count used here, 5. The two levels of the
    // third kind share a requirement of 4, so they are reached together and differ by tag.
    void configure(Bor_GameManagerConfig_Template& config) override {
        config.m_maps.push_back(level(StringID("lvl_a"), Announcer::LevelKind0, 3, 0, 100));
        config.m_maps.push_back(level(StringID("lvl_b"), Announcer::LevelKind1, 5, 0, 101));
        config.m_maps.push_back(level(StringID("lvl_closed"), Announcer::LevelKind0, 3, 0, 102));
        config.m_maps.push_back(level(StringID(KindD), Announcer::LevelKind2, 4, 0, 103));
        config.m_maps.push_back(level(StringID("lvl_e"), Announcer::LevelKind2, 4, 0, 104));
        config.m_maps.push_back(level(StringID("lvl_teeth"), 0, 0, 2, 105));
        config.m_maps.push_back(level(StringID("lvl_far"), Announcer::LevelKind0, 9, 0, 106));
    }
    void SetUp() override {
        WorldMapCountsFixture::SetUp();
        // Opens six of the seven spots; lvl_closed is left out on purpose. A new level meant to be
        // announced must be added here as well as in configure.
        for (const StringID& tag : {StringID("lvl_a"), StringID("lvl_b"), StringID("lvl_e"), StringID("lvl_teeth"),
                                    StringID("lvl_far"), StringID(KindD)}) {
            universe().getLevel(tag); // a stored record keeps the spot's state
            m_gm->setWMSpotState(tag, Spot_Open);
        }
        m_tpl.m_levelKind0Sentence = LocalisationId(1);
        m_tpl.m_levelKind1Sentence = LocalisationId(2);
        m_tpl.m_costumeSentence = LocalisationId(3);
        m_tpl.m_teethSentence = LocalisationId(4);
        // Gives ids 10 to 13. The level tagged KindD gets the entry at index 2, hence the 12 in
        // the expected stages.
        for (u32 i = 0; i < 4; ++i)
            m_tpl.m_levelKind2Sentences[i] = LocalisationId(10 + i);
        m_actor = placed("announcer", Vec3d());
        m_announcer = zoktest::addLoadedComponent<Announcer>(*m_actor, m_tpl);
    }
    // The announcer is cleared while the world it was loaded into still stands; the base fixture's
    // teardown comes last.
    void TearDown() override {
        m_announcer->onActorClearComponents();
        // The quad index buffer the display's atlas shares is the renderer's.
        if (GFXAdapter* gfx = GFXAdapter::instance())
            gfx->removeInternalBuffers();
        WorldMapCountsFixture::TearDown();
    }
    // Each stage's sentences as (sentence, name) pairs.
    std::vector<std::vector<std::pair<u32, u32>>> stages() const {
        // Every stage adds a list, even an empty one, so the index in the result is the stage
        // number and the comparisons can tell an empty stage from a missing one.
        std::vector<std::vector<std::pair<u32, u32>>> out;
        for (u32 s = 0; s < Announcer::StageCount; ++s) {
            out.emplace_back();
            for (const Announcer::StageSentence& e : m_announcer->getSentences(s))
                out.back().emplace_back(e.m_sentence.getId(), e.m_name.getId());
        }
        return out;
    }
    // Presses the input once and runs the two updates a change of sentence takes. With a single
    // update the old sentence would still be leaving.
    void page(u32 pad = 0, u32 action = Announcer::NextAction) {
        m_announcer->Receive(pad, 1.f, StringID(action));
        m_announcer->Update(1.f / 60.f); // the disappear starts
        m_announcer->Update(1.f / 60.f); // and is over: the next sentence
    }

    Bor_WMContentUnlockComponent_Template m_tpl;
    latesequencetest::LoggingActor* m_actor = nullptr;
    Announcer* m_announcer = nullptr;
};

// Marks an absent half of a pair: the teeth sentence carries no level name, and lvl_e, whose tag
// matches no sentence of its kind, keeps its name without a sentence.
constexpr u32 None = LocalisationId::InvalidValue;

TEST_F(ContentUnlockTest, EachStageGetsTheSentencesOfWhatTheNewCountsReach) {
    typedef std::vector<std::vector<std::pair<u32, u32>>> Stages;
    struct Row {
        const char* name;
        u32 oldBrizzles, newBrizzles, oldTeeth, newTeeth;
        Stages expected;
        bool finished;
    };
    // A level is announced when the old count is below its requirement and the new one is not.
    // From 2 to 5, lvl_a (3), lvl_b (5) and both levels needing 4 qualify; from 3 to 5, lvl_a
    // drops out because 3 was already enough.
    const Row rows[] = {
        {"two to five Brizzles, one to two teeth", 2, 5, 1, 2,
         Stages{{{1, 100}}, {{2, 101}}, {{4, None}}, {{12, 103}, {None, 104}}, {}}, false},
        {"three is not below a requirement of three", 3, 5, 0, 0,
         Stages{{}, {{2, 101}}, {}, {{12, 103}, {None, 104}}, {}}, false},
        {"reached at exactly the requirement", 2, 3, 0, 0, Stages{{{1, 100}}, {}, {}, {}, {}}, false},
        {"unchanged counts: nothing, finished", 5, 5, 2, 2, Stages{{}, {}, {}, {}, {}}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_announcer->onBecomeInactive(); // no sentence shown
        m_announcer->setCounts(row.oldBrizzles, row.newBrizzles, row.oldTeeth, row.newTeeth);
        m_announcer->prepareSentences();
        EXPECT_EQ(stages(), row.expected) << "the closed spot and the far level say nothing";
        // Moves from no stage to the first one with sentences; when all are empty, as in the last
        // row, this ends the announcer.
        m_announcer->setNextStage();
        EXPECT_EQ(m_announcer->isFinished(), row.finished);
    }
}

TEST_F(ContentUnlockTest, TheScoreEventGivesTheCountsAndAFirstVisitAnnouncesNothing) {
    // The totals serve as the new counts and the recorded ones as the old, so 2 to 3 reaches lvl_a
    // alone.
    setTotals(3, 0);
    setRecorded(2, 0);
    Bor_EventShowBrizzleToothScore show;
    EventManager::instance()->broadcastEvent(&show);
    EXPECT_TRUE(m_announcer->isStarted()) << "the sequence waits from the event on";
    m_announcer->prepareSentences();
    EXPECT_EQ(stages()[0], (std::vector<std::pair<u32, u32>>{{1, 100}}));

    setRecorded(0xFFFFFFFFu, 0xFFFFFFFFu);
    EventManager::instance()->broadcastEvent(&show);
    m_announcer->prepareSentences();
    EXPECT_TRUE(m_announcer->isFinished()) << "no counts recorded: nothing is new";
}

TEST_F(ContentUnlockTest, APanelAlreadyUpWhenTheScoreEventComesStartsOverWithItsCounts) {
    // Up since its map loaded, before any count: nothing to say.
    m_announcer->onBecomeActive();
    ASSERT_TRUE(m_announcer->isFinished());
    // Marks the actor as active without another onBecomeActive, so the event itself has to restart
    // the announcer from its finished state.
    m_actor->setFlag(Pickable::Flag_Active, true);
    setTotals(3, 0);
    setRecorded(2, 0);
    Bor_EventShowBrizzleToothScore show;
    EventManager::instance()->broadcastEvent(&show);
    EXPECT_EQ(m_announcer->getCurrentSentence(), LocalisationId(1)) << "the sequence's enable would not start it";
    EXPECT_FALSE(m_announcer->isFinished());
    // Going from 2 to 3 gives a single sentence, so one page reaches the end.
    page();
    EXPECT_TRUE(m_announcer->isFinished()) << "so the sequence waits only for the paging";
}

TEST_F(ContentUnlockTest, ThePlayerPagesThroughTheSentencesPassingOverEmptyStagesToTheSilentEnd) {
    m_announcer->setCounts(2, 5, 0, 0); // stages 0, 1 and 3; stage 2 empty
    m_actor->disable();
    m_announcer->onBecomeActive();
    EXPECT_EQ(m_announcer->getStage(), 0u);
    EXPECT_EQ(m_announcer->getCurrentSentence(), LocalisationId(1));

    struct Ignored {
        const char* name;
        u32 pad;
        u32 action;
    };
    const Ignored ignored[] = {{"another pad", 1, Announcer::NextAction}, {"another action", 0, 0x1234u}};
    for (const Ignored& row : ignored) {
        SCOPED_TRACE(row.name);
        // The full page runs, updates included, so a press wrongly accepted would have time to
        // show the next sentence.
        page(row.pad, row.action);
        EXPECT_EQ(m_announcer->getCurrentSentence(), LocalisationId(1));
    }
    m_gm->enterPause(0);
    page();
    EXPECT_EQ(m_announcer->getCurrentSentence(), LocalisationId(1)) << "paused";
    m_gm->leavePause(0);

    std::vector<std::pair<u32, u32>> walk;
    // Four pages are enough; the bound of 6 stops the loop if the end never comes. The pair {3, 1}
    // is lvl_e's entry, which takes a page of its own though it has no sentence.
    for (int i = 0; i < 6 && !m_announcer->isFinished(); ++i) {
        page();
        walk.emplace_back(m_announcer->getStage(), m_announcer->getIndex());
    }
    EXPECT_EQ(walk, (std::vector<std::pair<u32, u32>>{{1, 0}, {3, 0}, {3, 1}, {Announcer::NoStage, 0}}))
        << "stage 2 is empty and passed over; after the last, none";
    EXPECT_TRUE(m_announcer->isFinished());
    EXPECT_EQ(m_announcer->getCurrentSentence(), LocalisationId());
    page();
    EXPECT_EQ(m_announcer->getStage(), Announcer::NoStage) << "silent";

    m_announcer->onBecomeInactive();
    EXPECT_EQ(m_announcer->getStage(), Announcer::NoStage);
}

TEST_F(ContentUnlockTest, AfterALevelTheCountersCountAndTheAnnouncerHoldsTheUnlockUntilPaged) {
    // The score display beside the announcer, which the sequence enables.
    setTotals(2, 0);
    setRecorded(2, 0);
    latesequencetest::LoggingActor* scoreActor = placed("score", Vec3d());
    const Bor_BrizzleTeethComponent_Template scoreTpl;
    auto* score = zoktest::addLoadedComponent<Bor_BrizzleTeethComponent>(*scoreActor, scoreTpl);
    m_actor->disable();
    ASSERT_EQ(m_gm->m_contentUnlockActor, m_actor->getRef()) << "registered on load";

    setTotals(3, 0); // the level broke one cage: lvl_a (3 Brizzles) opens
    latesequencetest::LoggingActor* spot = placed("spot", Vec3d(4.f, 5.f, 0.f));
    m_gm->triggerWorldMapUnlockSequence(ActorRef(spot));
    Bor_GameManagerSequenceWorldMapUnlock& unlock = m_gm->m_seqWorldMapUnlock;
    std::vector<i32> states;
    // At 0.1 s a frame, 400 frames allow 40 s before giving up. A state is stored only when it
    // changes, so the list shows the order of states, not their length.
    for (int frame = 0; frame < 400 && m_gm->isPlayingSeq(&unlock) >= 0; ++frame) {
        if (states.empty() || states.back() != unlock.m_state)
            states.push_back(unlock.m_state);
        if (m_actor->isEnabled() && !m_announcer->isStarted())
            FAIL() << "enabled without the score event";
        // Once activated, the announcer has a stage or is finished, so this does not fire again on
        // later frames.
        if (m_actor->isEnabled() && m_announcer->getStage() == Announcer::NoStage && !m_announcer->isFinished())
            m_announcer->onBecomeActive(); // the cells activate it once enabled
        // Presses only on every thirtieth frame, so the sentence can stay up for many updates
        // while the sequence has to wait for it.
        if (m_announcer->getCurrentSentence() == LocalisationId(1) && frame % 30 == 0)
            m_announcer->Receive(0, 1.f, StringID(Announcer::NextAction));
        score->Update(0.1f);
        m_announcer->Update(0.1f);
        m_gm->update(0.1f);
    }
    EXPECT_EQ(states, (std::vector<i32>{0, 1, 2, 3})) << "score delay, score shown, content unlock, paths";
    EXPECT_EQ(score->getCounter(Bor_BrizzleTeethComponent::Kind_Brizzle).m_target, 3) << "the icon arrived";
    EXPECT_TRUE(m_announcer->isFinished());
    EXPECT_EQ(m_actor->isEnabled(), 0) << "the sequence put the panel away";
    removeActor(scoreActor);
}

} // namespace
} // namespace wmcontentunlocktest
