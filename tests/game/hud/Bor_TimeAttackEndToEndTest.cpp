// A whole time attack on the game manager with its start sequence and two
// players: the hero punches the chrono, which flies to the timer while the
// start sequence carries the players (the clock standing still); its start
// marker turns the attack on; the clock runs with the timer's text; the flag
// stops it and, two seconds later, prepares the players and shows the
// results, which reveal both targets, store the time and, on confirm, save
// and return to the world map. And the level's medal the results open for a
// beaten target: its show event wins the time attack's Brizzle, the medal
// walks its states and its end steps the results on.
#include <gtest/gtest.h>

#include <string>

#include "engine/actors/ActorsManager.h"
#include "engine/adapters/Adapter_Savegame.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/boot/Singletons.h"
#include "engine/events/ActorEvents.h"
#include "game/ai/Bor_SimpleAIComponent.h"
#include "game/collectibles/Bor_AIMedalBehavior.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_HUDEvents.h"
#include "game/manager/Bor_GameIds.h"
#include "tests/game/hud/TimeAttackTestSupport.h"

namespace timeattacktest {
namespace {

class TimeAttackEndToEndTest : public TimeAttackFixture {
public:
    Adapter_Savegame m_saves; // confirm saves
};

TEST_F(TimeAttackEndToEndTest, APunchedChronoStartsTheRunTheFlagEndsItAndConfirmStoresTheTime) {
    const f32 frame = Singletons::m_this.getFrameTime();
    Bor_TimeAttackHUDTimerComponent_Template timerTpl;
    timerTpl.m_textActorPath = Path();
    auto* timer = put<Bor_TimeAttackHUDTimerComponent>("timer", timerTpl);
    timer->updatePosition();
    Bor_TimeAttackFlagComponent_Template flagTpl;
    auto* flag = put<Bor_TimeAttackFlagComponent>("flag", flagTpl, Vec3d(14.f, 0.f, 0.f));
    Bor_TimeAttackHUDResultsComponent_Template resultsTpl;
    auto* results = put<Bor_TimeAttackHUDResultsComponent>("results", resultsTpl);
    Bor_ChronoAIComponent_Template chronoTpl;
    chronoTpl.m_flightDuration = 0.5f;
    auto* chrono = put<Bor_ChronoAIComponent>("chrono", chronoTpl, Vec3d(2.f, 1.f, 0.f));
    flag->getActor()->disable();
    timer->getActor()->disable();
    results->getActor()->disable();

    // The punch, and the flight with the start sequence: no time counts.
    PunchStim punch;
    punch.setSender(m_heroes[0]->getRef());
    chrono->onEvent(&punch);
    chrono->Update(frame);
    ASSERT_GE(m_gm->isPlayingSeq(&m_gm->m_seqStartTimeAttack), 0);
    u32 frames = 0;
    while ((chrono->getState() != Bor_ChronoAIComponent::State_Arrived ||
            m_gm->isPlayingSeq(&m_gm->m_seqStartTimeAttack) >= 0) &&
           frames < 200) {
        m_gm->update(frame);
        chrono->Update(frame);
        ++frames;
    }
    EXPECT_LT(frames, 40u) << "the flight and the sequence take half a second";
    EXPECT_EQ(m_gateHeroes[0]->timeAttack, (std::vector<i32>{1, 0})) << "held and released";
    EXPECT_EQ(m_gm->m_timeAttackTime, 0.f);

    // The start marker: the flag and the timer appear, the clock runs.
    AnimGameplayEvent start;
    start.m_name = StringID(Bor_ChronoAIComponent::StartMarkerId);
    chrono->onEvent(&start);
    ASSERT_EQ(m_gm->m_timeAttackActive, 1);
    EXPECT_TRUE(flag->getActor()->isEnabled());
    EXPECT_TRUE(timer->getActor()->isEnabled());
    EXPECT_FALSE(chrono->getActor()->isEnabled());
    timer->onBecomeActive();
    for (u32 i = 0; i < 360; ++i) {
        m_gm->update(frame);
        timer->Update(frame);
    }
    EXPECT_NEAR(m_gm->m_timeAttackTime, 6.f, 1e-3f);
    char shown[Bor_TimeAttackHUDTimerComponent::TimeTextBytes];
    Bor_TimeAttackHUDTimerComponent::formatTime(shown, i32(m_gm->m_timeAttackTime));
    EXPECT_EQ(utf8(timer->getTimeText().m_text), shown) << "whole seconds of the clock";
    EXPECT_EQ(timer->getTargetOk0(), 1);
    EXPECT_EQ(timer->getTargetOk1(), 1);

    // The flag: the clock stops at once; two seconds later the players are
    // prepared and the results shown.
    EventTrigger trigger;
    trigger.m_activated = 1;
    flag->onEvent(&trigger);
    const f32 stopped = m_gm->m_timeAttackTime;
    for (u32 i = 0; i < 130 && !results->getActor()->isEnabled(); ++i) {
        m_gm->update(frame);
        flag->Update(frame);
    }
    EXPECT_EQ(m_gm->m_timeAttackTime, stopped) << "the clock stands from the flag on";
    ASSERT_TRUE(results->getActor()->isEnabled());
    u32 prepared = 0;
    for (const std::string& line : heroLog())
        prepared += line.find("prepare 1") != std::string::npos ? 1u : 0u;
    EXPECT_EQ(prepared, 2u);

    results->onBecomeActive();
    EXPECT_EQ(results->getFinalTime(), i32(stopped));
    for (int i = 0; i < 2; ++i) {
        Bor_EventMedalNonCinematicEnded ended;
        results->onEvent(&ended);
        results->Update(frame);
    }
    EXPECT_EQ(results->getMedalsShown(), 2u) << "six seconds beat both targets, 20 s and 8 s";
    results->Update(frame);
    ASSERT_EQ(results->isListening(), 1);
    EXPECT_EQ(m_gm->getCurrentLevelData().m_bestTimeAttackTime, u32(stopped));
    results->Receive(m_gm->getMainIndexPlayer(), 1.f, StringID(Bor_TimeAttackHUDResultsComponent::ConfirmAction));
    bool toWorldMap = false;
    for (const std::string& line : gamemanagertest::flowLog())
        toWorldMap = toWorldMap || line == "reset to world map 1";
    EXPECT_TRUE(toWorldMap);
}

// The level's mission offers the time attack's Brizzle (its targets the
// level's own), and the level holds its medal.
class TimeAttackMedalTest : public TimeAttackFixture {
public:
    void configure(Bor_GameManagerConfig_Template& config) override {
        TimeAttackFixture::configure(config);
        MissionConfig mission;
        mission.m_type = GameIds::DefaultMissionType;
        MedalSlotConfig slot;
        slot.m_kind = MedalSlotConfig::Kind_TimeAttack;
        slot.m_value1 = 20;
        slot.m_value2 = 8;
        mission.m_medalSlots.push_back(slot);
        config.m_missions.push_back(mission);
    }
    void SetUp() override {
        TimeAttackFixture::SetUp();
        // The events the results and the medal hear through their actors.
        m_madeActors = ActorsManager::instance() == nullptr;
        if (m_madeActors)
            ActorsManager::create();
        ObjectFactory& events = *ActorsManager::instance()->getEventsFactoryPtr();
        if (!events.GetClassInfo(AnimGameplayEvent::GetClassCRCStatic()))
            events.RegisterObject<AnimGameplayEvent>();
        if (!events.GetClassInfo(Bor_EventMedalNonCinematicEnded::GetClassCRCStatic()))
            events.RegisterObject<Bor_EventMedalNonCinematicEnded>();
    }
    void TearDown() override {
        TimeAttackFixture::TearDown();
        if (m_madeActors && ActorsManager::instance())
            ActorsManager::destroy();
    }
    Bor_AIMedalBehavior* medal() {
        m_medalTpl.m_health = 1;
        m_medalTpl.m_defaultBehavior = Bor_AIMedalBehavior_Template::CreateNewObjectStatic();
        auto* mind = put<Bor_SimpleAIComponent>("medal", m_medalTpl);
        return DynamicCast<Bor_AIMedalBehavior>(mind->getDefaultBehavior());
    }
    static void marker(Actor* actor, const StringID& name) {
        AnimGameplayEvent e;
        e.m_name = name;
        actor->onEvent(&e);
    }

    Bor_SimpleAIComponent_Template m_medalTpl;
    bool m_madeActors = false;
};

TEST_F(TimeAttackMedalTest, TheBeatenTargetOpensTheLevelsMedalWhoseEndStepsTheResults) {
    const f32 frame = Singletons::m_this.getFrameTime();
    Bor_TimeAttackHUDResultsComponent_Template resultsTpl;
    auto* results = put<Bor_TimeAttackHUDResultsComponent>("results", resultsTpl);
    Bor_AIMedalBehavior* m = medal();
    ASSERT_NE(m, nullptr);
    Actor* medalActor = m_gm->getMedalActor();
    ASSERT_NE(medalActor, nullptr);
    ASSERT_EQ(m->getState(), Bor_AIMedalBehavior::State_Hidden);

    // 12 s: the 20 s target beaten, the 8 s one missed.
    runFor(12.f);
    results->onBecomeActive();
    marker(results->getActor(), StringID(Bor_TimeAttackHUDResultsComponent::RevealMarker0));
    results->Update(frame);
    ASSERT_EQ(results->getStep(), 1);
    EXPECT_EQ(results->getMedalsShown(), 1u);
    EXPECT_TRUE(m_gm->isChallengeWon(1)) << "the time attack's challenge, won within 20 s";
    EXPECT_FALSE(m_gm->isChallengeWon(8)) << "12 s misses the 8 s target";
    EXPECT_EQ(m->getState(), Bor_AIMedalBehavior::State_Shows);
    EXPECT_EQ(DynamicCast<Actor>(m->getLastEvent().getSender().getObject()), results->getActor());

    // The medal's own markers: the Brizzle arrives, the medal closes and
    // answers the results, which reveal the second target (no medal).
    marker(medalActor, Bor_AIMedalBehavior::appearsMarker());
    EXPECT_EQ(m->getState(), Bor_AIMedalBehavior::State_OneBrizzle);
    EXPECT_EQ(m->getShownMask(), 1u) << "the mission's first slot, the time attack's";
    marker(medalActor, Bor_AIMedalBehavior::arrivalEndMarker());
    EXPECT_EQ(m->getState(), Bor_AIMedalBehavior::State_Done);
    marker(medalActor, Bor_AIMedalBehavior::endMarker());
    EXPECT_EQ(m->getState(), Bor_AIMedalBehavior::State_Hidden);
    results->Update(frame);
    EXPECT_EQ(results->getStep(), 2);
    EXPECT_EQ(results->getMedalsShown(), 1u);
    EXPECT_EQ(m->getAnimatedCount(), 1u);

    // A second run within 20 s opens nothing: the Brizzle is already won.
    results->onBecomeActive();
    marker(results->getActor(), StringID(Bor_TimeAttackHUDResultsComponent::RevealMarker0));
    results->Update(frame);
    EXPECT_EQ(results->getMedalsShown(), 1u);
    EXPECT_EQ(m->getState(), Bor_AIMedalBehavior::State_Hidden);
}

} // namespace
} // namespace timeattacktest
