// The medal: its states walked Brizzle by Brizzle, its place and size on
// the screen, the time and Glet challenges around their thresholds, the
// end events and the show event's bookkeeping.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/adapters/GFXAdapter.h"
#include "engine/events/SequenceEvents.h"
#include "game/Bor_PersistentGameData.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "gameplay/sequence/SequencePlayerComponent.h"
#include "tests/game/collectibles/RescueTestSupport.h"

namespace {

using namespace ZOK;
using rescuetest::RescueFixture;

// Records what a cage hears from the medal.
class EndLog : public IEventListener {
public:
    // Both registrations hold this log by address. The tests declare the log after its cage, so
    // the log is destroyed first and each test has to unregister both classes before it returns.
    void listenTo(Actor* a) {
        a->registerEvent(Bor_EventMedalNonCinematicEnded::GetClassCRCStatic(), this);
        a->registerEvent(Bor_EventMedalCinematicEnded::GetClassCRCStatic(), this);
    }
    // Sorts by class, so an event of neither class leaves both counts as they were.
    void onEvent(Event* e) override {
        if (DynamicCast<Bor_EventMedalNonCinematicEnded>(e))
            ++nonCinematic;
        else if (DynamicCast<Bor_EventMedalCinematicEnded>(e))
            ++cinematic;
    }
    int nonCinematic = 0;
    int cinematic = 0;
};

class MedalTest : public RescueFixture {
protected:
    void SetUp() override {
        RescueFixture::SetUp();
        // The screen is wider than high, so a size taken from the smaller side follows 448 and
        // differs from one taken from the width.
        m_gfx.setResolution(640, 448);
    }
    // The actor goes before the base fixture is torn down and before m_medalTpl, which its
    // component was loaded from, is destroyed. Deleting null is harmless, so a test that builds no
    // medal passes through here too.
    void TearDown() override {
        delete m_medal;
        m_medal = nullptr;
        RescueFixture::TearDown();
    }
    // Builds an active actor whose AI component has the medal behaviour as its default, and
    // returns that behaviour, or null if the default is of another class. Call it once per test:
    // m_medal holds a single actor and TearDown deletes just that one.
    Bor_AIMedalBehavior* medal() {
        m_medalTpl.m_health = 1;
        m_medalTpl.m_defaultBehavior = Bor_AIMedalBehavior_Template::CreateNewObjectStatic();
        m_medal = new Actor();
        m_medal->onBecomeActive();
        Bor_SimpleAIComponent* mind = zoktest::addLoadedComponent<Bor_SimpleAIComponent>(*m_medal, m_medalTpl);
        return DynamicCast<Bor_AIMedalBehavior>(mind->getDefaultBehavior());
    }
    // Hands the named animation marker straight to the actor, so a state change can be checked on
    // the next line without an update. It needs medal() to have run, since m_medal is null until
    // then.
    void marker(const StringID& name) {
        AnimGameplayEvent e;
        e.m_name = name;
        m_medal->onEvent(&e);
    }

    GFXAdapter m_gfx;
    Bor_SimpleAIComponent_Template m_medalTpl;
    Actor* m_medal = nullptr;
};

TEST_F(MedalTest, TheMedalRegistersItselfAndStartsHidden) {
    Bor_AIMedalBehavior* m = medal();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m_game->getMedalActor(), m_medal);
    EXPECT_EQ(m->getState(), Bor_AIMedalBehavior::State_Hidden);
}

TEST_F(MedalTest, TwoBrizzlesWonAtOnceAreShownOneAfterTheOther) {
    Bor_AIMedalBehavior* m = medal();
    // The arguments are the bits already shown, the bits still to animate and the bits that
    // bounce. Here bit 1 is on the medal, bits 0 and 3 (0x9) are to come and none bounces.
    m->setMasks(0x2u, (1u << 0) | (1u << 3), 0);
    m->setState(Bor_AIMedalBehavior::State_Shows);
    EXPECT_EQ(m_game->getMedalStage(), 1u);
    // The medal sits at the screen's centre, 640 / 2 by 448 / 2.
    EXPECT_EQ(m_medal->getPos().x, 320.f);
    EXPECT_EQ(m_medal->getPos().y, 224.f);
    // Both axes take 0.8 of the smaller side, 358.4, so the medal stays square on a wide screen.
    EXPECT_FLOAT_EQ(m_medal->getScale().x, 0.8f * 448.f);
    EXPECT_FLOAT_EQ(m_medal->getScale().y, 0.8f * 448.f);

    marker(Bor_AIMedalBehavior::appearsMarker());
    EXPECT_EQ(m->getState(), Bor_AIMedalBehavior::State_OneBrizzle);
    // The lowest waiting bit goes first: 0x2 | 0x1 = 0x3 is shown, and 0x9 without bit 0 leaves
    // bit 3 for the next appearance.
    EXPECT_EQ(m->getShownMask(), 0x3u);
    EXPECT_EQ(m->getToAnimateMask(), 1u << 3);
    EXPECT_EQ(m->isBouncing(), 0);
    // The bounce's end marker is not this arrival's.
    marker(Bor_AIMedalBehavior::bounceEndMarker());
    EXPECT_EQ(m->getState(), Bor_AIMedalBehavior::State_OneBrizzle);
    marker(Bor_AIMedalBehavior::arrivalEndMarker());
    EXPECT_EQ(m->getState(), Bor_AIMedalBehavior::State_Next);
    marker(Bor_AIMedalBehavior::appearsMarker());
    // 0x3 | 0x8 = 0xB. Nothing is left to animate, so the coming end marker leads to Done and not
    // to Next.
    EXPECT_EQ(m->getShownMask(), 0xBu);
    EXPECT_EQ(m->getToAnimateMask(), 0u);
    marker(Bor_AIMedalBehavior::arrivalEndMarker());
    EXPECT_EQ(m->getState(), Bor_AIMedalBehavior::State_Done);
    EXPECT_EQ(m->getAnimatedCount(), 2u);
}

TEST_F(MedalTest, ABrizzleOwnedBeforeBouncesAndAnEmptyMaskCloses) {
    Bor_AIMedalBehavior* m = medal();
    // Bit 0 is in all three masks: already shown, yet animated again, this time as a bounce.
    m->setMasks(0x1u, 0x1u, 0x1u);
    m->setState(Bor_AIMedalBehavior::State_Shows);
    marker(Bor_AIMedalBehavior::appearsMarker());
    EXPECT_EQ(m->isBouncing(), 1);
    // The bounce bit is used up as the bounce starts, not when it ends.
    EXPECT_EQ(m->getBounceMask(), 0u);
    marker(Bor_AIMedalBehavior::bounceEndMarker());
    EXPECT_EQ(m->getState(), Bor_AIMedalBehavior::State_Done);
    // The markers may enter state 3 with nothing left: it closes.
    marker(Bor_AIMedalBehavior::appearsMarker());
    EXPECT_EQ(m->getState(), Bor_AIMedalBehavior::State_Done);
}

TEST_F(MedalTest, TheEndMarkerAnswersTheSenderAndHidesTheMedal) {
    Bor_AIMedalBehavior* m = medal();
    Actor cage;
    EndLog log;
    log.listenTo(&cage);
    Bor_EventShowBrizzleMedal show;
    show.setSender(cage.getRef());
    EventManager::instance()->broadcastEvent(&show);
    EXPECT_EQ(m->getLastEvent().getSender(), cage.getRef());
    // Set after the broadcast, so the state runs on these masks whatever the show event did to
    // them.
    m->setMasks(0, 1, 0);
    m->setState(Bor_AIMedalBehavior::State_Shows);
    marker(Bor_AIMedalBehavior::endMarker());
    EXPECT_EQ(m->getState(), Bor_AIMedalBehavior::State_Hidden);
    EXPECT_EQ(log.nonCinematic, 1);
    EXPECT_EQ(log.cinematic, 0);
    // The stage reads 1 while the medal shows and 2 once the end marker has hidden it.
    EXPECT_EQ(m_game->getMedalStage(), 2u);
    cage.unregisterEvent(Bor_EventMedalNonCinematicEnded::GetClassCRCStatic(), &log);
    cage.unregisterEvent(Bor_EventMedalCinematicEnded::GetClassCRCStatic(), &log);
}

TEST_F(MedalTest, AVictoryCinematicThatStopsAnswersTheSenderAndGoes) {
    Bor_AIMedalBehavior* m = medal();
    Actor cage;
    EndLog log;
    log.listenTo(&cage);
    // The cinematic's actor, in the scene the medal removes it from.
    Actor* cine = new Actor();
    SequencePlayerComponent* player = new SequencePlayerComponent();
    cine->addComponent(player);
    m_scene.registerPickable(cine);
    // Taken while the actor lives: the later checks compare references and never touch the
    // pointer, which dangles once the scene frees the actor.
    const ObjectRef cineRef = cine->getRef();
    Bor_EventShowBrizzleMedal show;
    show.setSender(cage.getRef());
    show.m_sequence = 1;
    show.m_sequenceActor = cineRef;
    EventManager::instance()->broadcastEvent(&show);
    m->setMasks(0, 1, 0);
    m->setState(Bor_AIMedalBehavior::State_Shows);
    marker(Bor_AIMedalBehavior::endMarker());
    // The non-cinematic answer comes at the end marker even with a cinematic to follow; the
    // cinematic one waits for the player to stop.
    EXPECT_EQ(log.nonCinematic, 1);
    EXPECT_EQ(m->getCineActor(), cineRef);
    // Playing, it stays; once its player stops, the next update frees the
    // actor and answers the cage.
    ASSERT_TRUE(player->isPlaying());
    EXPECT_EQ(Bor_AIMedalBehavior::m_isSequencePlaying, 1);
    m_medal->GetComponent<Bor_SimpleAIComponent>()->Update(1.f / 60.f);
    EXPECT_EQ(m->getCineActor(), cineRef);
    EventSequenceControl stop;
    stop.m_state = EventSequenceControl::State_Stop;
    player->onEvent(&stop);
    m_medal->GetComponent<Bor_SimpleAIComponent>()->Update(1.f / 60.f);
    // Removal from the scene is deferred, so the pending work is flushed before the reference is
    // tested.
    m_scene.flushPending(0);
    EXPECT_FALSE(m->getCineActor().isValid());
    EXPECT_EQ(log.cinematic, 1);
    // The flag is static and outlives this medal; left at 1 it would carry over into later tests.
    EXPECT_EQ(Bor_AIMedalBehavior::m_isSequencePlaying, 0);
    cage.unregisterEvent(Bor_EventMedalNonCinematicEnded::GetClassCRCStatic(), &log);
    cage.unregisterEvent(Bor_EventMedalCinematicEnded::GetClassCRCStatic(), &log);
}

TEST_F(MedalTest, AShowEventThatChangesNoBrizzleLeavesTheMedalHidden) {
    Bor_AIMedalBehavior* m = medal();
    Bor_EventShowBrizzleMedal show;
    show.m_boss = 1;
    EventManager::instance()->broadcastEvent(&show);
    EXPECT_EQ(m->getState(), Bor_AIMedalBehavior::State_Hidden);
    // The challenge is recorded although nothing is shown.
    EXPECT_TRUE(m_game->isChallengeWon(16));
}

TEST(MedalChallenges, TimesAroundTheThresholdsAndATimeThatIsNoNumber) {
    struct {
        const char* name;
        f32 time;
        // A threshold of -1 selects the default, 90 s for the first and 60 s for the second.
        // Limits are inclusive and compared after truncation, so 60.9 counts as 60. With 50 and 40
        // given, 45 meets only the first.
        i32 t0, t1;
        u32 won;
    } rows[] = {
        {"defaults: 60 s wins both", 60.f, -1, -1, 1u | 8u},
        {"defaults: 60.9 s truncates to 60", 60.9f, -1, -1, 1u | 8u},
        {"defaults: 61 s wins the first", 61.f, -1, -1, 1u},
        {"defaults: 90 s wins the first", 90.f, -1, -1, 1u},
        {"defaults: 91 s wins nothing", 91.f, -1, -1, 0u},
        {"given thresholds", 45.f, 50, 40, 1u},
        {"not a number", std::numeric_limits<f32>::quiet_NaN(), -1, -1, 0u},
        {"infinite", std::numeric_limits<f32>::infinity(), -1, -1, 0u},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Bor_AIMedalBehavior::timeChallengesWon(row.time, row.t0, row.t1), row.won) << row.name;
}

TEST(MedalChallenges, GletSumsAroundTheThresholds) {
    struct {
        const char* name;
        u32 sum;
        // Unlike the times, -1 here is compared as it stands: a sum of 0 reaches it and wins both.
        // Read as unsigned it would be 4294967295 and win nothing. A nonzero ex2 or ex4 withholds
        // bit 2 or bit 4 however large the sum.
        i32 t0, t1, ex2, ex4;
        u32 won;
    } rows[] = {
        {"below both", 99, 100, 200, 0, 0, 0u},          {"at the first", 100, 100, 200, 0, 0, 2u},
        {"at the second", 200, 100, 200, 0, 0, 2u | 4u}, {"second excluded", 200, 100, 200, 0, 1, 2u},
        {"both excluded", 500, 100, 200, 1, 1, 0u},      {"no threshold in the data (-1)", 0, -1, -1, 0, 0, 2u | 4u},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Bor_AIMedalBehavior::gletChallengesWon(row.sum, row.t0, row.t1, row.ex2, row.ex4), row.won)
            << row.name;
}

} // namespace
