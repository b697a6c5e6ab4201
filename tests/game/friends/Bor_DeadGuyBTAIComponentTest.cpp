// The dead guy on the real game manager and its tooth-return sequence: the
// slots shown from the count returned, the sequence asked for by the
// nearest live player within reach who carries more teeth, the stage
// events and the throw's markers moving the slots, the stop finishing a
// transfer the markers left, the door opened once every slot is back (and
// at once when a level loads with all of them back), and the punch fact.
// End to end: a return run through the sequence counts the teeth in the
// saved progress and fills the slots.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/actors/ActorsManager.h"
#include "engine/adapters/Adapter_Savegame.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/events/FriezeEvents.h"
#include "engine/events/IEventListener.h"
#include "game/Bor_PersistentGameData.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_LevelFlowEvents.h"
#include "game/friends/Bor_DeadGuyBTAIComponent.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/ComponentLoading.h"
#include "support/SaveContent.h"
#include "tests/game/manager/LateSequenceTestSupport.h"

namespace deadguytest {
namespace {

using namespace ZOK;
using namespace latesequencetest;
typedef Bor_DeadGuyBTAIComponent DeadGuy;

// Counts the collision switches a door receives.
class DoorLog final : public IEventListener {
public:
    void onEvent(Event* e) override {
        if (auto* d = DynamicCast<EventDisableCollision>(e))
            disables += d->getDisable() ? 1 : 0;
    }
    int disables = 0;
};

class Bor_DeadGuyBTAIComponentTest : public LateSequenceFixture {
public:
    void SetUp() override {
        LateSequenceFixture::SetUp();
        // Actors hear only the classes the events factory knows.
        if (!ActorsManager::instance()) {
            ActorsManager::create();
            m_ownActors = true;
        }
        GameplayFactoryFiller::fillEventComponents(ActorsManager::instance()->getEventsFactory());
        registerEvents(ActorsManager::instance()->getEventsFactory());
        m_door = named("door", Vec3d(14.f, 0.f, 0.f));
        m_door->registerEvent(EventDisableCollision::GetClassCRCStatic(), &m_doorLog);
        // The players stand far from the dead guy unless a test moves them.
        m_heroes[0]->setPos(Vec3d(-50.f, 0.f, 0.f));
        m_heroes[1]->setPos(Vec3d(-60.f, 0.f, 0.f));
    }
    void TearDown() override {
        m_door->unregisterEvent(EventDisableCollision::GetClassCRCStatic(), &m_doorLog);
        LateSequenceFixture::TearDown();
        if (m_ownActors)
            ActorsManager::destroy();
    }
    // An actor of the test's world found by its name (a link's path).
    LoggingActor* named(const char* name, const Vec3d& at) {
        LoggingActor* actor = new LoggingActor(name);
        actor->setUserFriendly(String8(name));
        Scene* scene = world()->getRootScene();
        scene->registerPickable(actor);
        scene->flushPending(0);
        actor->setPos(at);
        return actor;
    }
    Bor_PersistentGameData_Universe& universe() { return *m_gm->getPersistentGameData(); }
    void takeTeeth(u32 count) {
        Bor_PersistentGameData_Level* level = testsupport::levelOf(universe(), "lvl_teeth");
        auto& teeth = testsupport::sceneOf(*level, "levels/teeth/main.isc")->m_takenTeeth;
        const u32 first = u32(teeth.size());
        for (u32 i = 0; i < count; ++i)
            teeth.push_back(testsupport::pathOf(first + i + 1));
    }
    // The dead guy at x 10 with its door linked, loaded with the progress
    // as it stands.
    DeadGuy* deadGuy(u32 slots, u32 returned) {
        universe().m_returnedTeethCount = returned;
        m_tpl.m_toothCount = slots;
        m_actor = named("dead_guy", Vec3d(10.f, 0.f, 0.f));
        LinkComponent* links = new LinkComponent();
        m_actor->addComponent(links);
        links->getChildren().push_back(ChildEntry(ObjectPath("door")));
        m_guy = zoktest::addLoadedComponent<DeadGuy>(*m_actor, m_tpl);
        return m_guy;
    }
    Blackboard& facts() { return m_guy->getBehaviorTree().getBlackboard(); }
    bool has(u32 fact) { return facts().hasFact(StringID(fact)); }
    // The slots as digits, "2220000000".
    std::string slots() const {
        std::string out;
        for (u32 s : m_guy->getToothStates())
            out += char('0' + s);
        return out;
    }
    u32 numTeeth() {
        u32 n = 0xFFFFFFFFu;
        facts().getFact<u32>(StringID(DeadGuy::FactNumTeeth), n);
        return n;
    }
    void stage(u32 count, i32 value) {
        Bor_EventReturnTeeth e;
        e.m_count = count;
        e.m_stage = value;
        m_actor->onEvent(&e);
    }
    void marker(u32 name) {
        AnimGameplayEvent e;
        e.m_name = StringID(name);
        m_actor->onEvent(&e);
    }
    bool sequenceRunning() { return m_gm->isPlayingSeq(&m_gm->m_seqReturnTeeth) >= 0; }

    Adapter_Savegame m_saves; // the return's end saves the game
    bool m_ownActors = false;
    Bor_DeadGuyBTAIComponent_Template m_tpl;
    LoggingActor* m_actor = nullptr;
    LoggingActor* m_door = nullptr;
    DeadGuy* m_guy = nullptr;
    DoorLog m_doorLog;
};

TEST_F(Bor_DeadGuyBTAIComponentTest, TheSlotsShowTheCountReturnedAndAFullSetOpensTheDoorOnTheFirstUpdate) {
    struct Row {
        const char* name;
        u32 slots, returned;
        const char* shown;
        u32 numTeeth;
        bool opens;
    };
    const Row rows[] = {
        {"three of ten back", 10, 3, "2220000000", 3, false},
        {"all ten back", 10, 10, "2222222222", 10, true},
        {"a saved count above the slots", 10, 12, "2222222222", 12, true},
        {"no slot at all", 0, 0, "", 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_doorLog.disables = 0;
        deadGuy(row.slots, row.returned);
        EXPECT_EQ(slots(), row.shown);
        EXPECT_EQ(numTeeth(), row.numTeeth);
        EXPECT_TRUE(m_guy->isFirstUpdate());
        m_guy->Update(1.f / 60.f);
        EXPECT_FALSE(m_guy->isFirstUpdate());
        EXPECT_EQ(m_doorLog.disables, row.opens ? 1 : 0);
        EXPECT_EQ(m_actor->isEnabled(), !row.opens) << "the character leaves with its door open";
        m_guy->Update(1.f / 60.f);
        EXPECT_EQ(m_doorLog.disables, row.opens ? 1 : 0) << "once";
        removeActor(m_actor);
    }
}

TEST_F(Bor_DeadGuyBTAIComponentTest, TheNearestLivePlayerWithinReachCarryingMoreTeethStartsTheReturn) {
    struct Row {
        const char* name;
        u32 taken;
        f32 p0x, p1x; // the dead guy stands at x 10, reach 7
        bool p1Dead;
        int starter; // -1 none
    };
    const Row rows[] = {
        {"p1 nearer", 4, 4.f, 7.f, false, 1},
        {"the same distance: the lower index", 4, 5.f, 15.f, false, 0},
        {"exactly at the reach", 4, 3.f, -40.f, false, 0},
        {"just past it", 4, 2.99f, -40.f, false, -1},
        {"the nearer one dead", 4, 5.f, 8.f, true, 0},
        {"no tooth beyond those returned", 3, 9.f, 9.f, false, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        universe().clear();
        takeTeeth(row.taken);
        m_heroes[0]->setPos(Vec3d(row.p0x, 0.f, 0.f));
        m_heroes[1]->setPos(Vec3d(row.p1x, 0.f, 0.f));
        player(1).m_hitPoints = row.p1Dead ? 0 : 3;
        deadGuy(10, 3);
        m_guy->Update(1.f / 60.f);
        EXPECT_EQ(sequenceRunning(), row.starter >= 0);
        if (row.starter >= 0) {
            EXPECT_EQ(m_gm->m_seqReturnTeeth.m_playerIndex, u32(row.starter));
            EXPECT_EQ(m_gm->m_seqReturnTeeth.m_receiver.getActor(), m_actor);
            EXPECT_TRUE(has(DeadGuy::FactReturnTeeth)) << "the sequence's start told it";
            EXPECT_EQ(m_guy->getPendingCount(), row.taken - 3);
        }
        m_gm->stopAllSequences();
        removeActor(m_actor);
    }
}

TEST_F(Bor_DeadGuyBTAIComponentTest, TheStagesAndMarkersMoveTheSlotsAndTheStopFinishesWhatTheMarkersLeft) {
    deadGuy(10, 3);
    m_guy->Update(1.f / 60.f);
    // Four teeth on their way, over ten slots with three back.
    stage(4, 0);
    EXPECT_TRUE(has(DeadGuy::FactReturnTeeth));
    EXPECT_EQ(m_guy->getPendingCount(), 4u);
    marker(DeadGuy::MarkerThrowStart);
    EXPECT_EQ(slots(), "2221111000");
    marker(DeadGuy::MarkerThrowEnd);
    EXPECT_EQ(slots(), "2222222000");
    EXPECT_FALSE(has(DeadGuy::FactReturnTeeth)) << "the throw's end ends the run";
    EXPECT_EQ(numTeeth(), 7u);
    EXPECT_EQ(m_guy->getReturnedCount(), 7u);
    EXPECT_EQ(m_guy->getPendingCount(), 0u);
    stage(0, DeadGuy::StageStopped);
    EXPECT_FALSE(has(DeadGuy::FactReturnTeeth));
    EXPECT_EQ(slots(), "2222222000") << "nothing pending: the stop adds none";
    // Eleven claimed over ten slots: nothing returns, the fact still set.
    stage(11, 0);
    EXPECT_TRUE(has(DeadGuy::FactReturnTeeth));
    EXPECT_EQ(m_guy->getPendingCount(), 0u);
    marker(DeadGuy::MarkerThrowStart);
    EXPECT_EQ(slots(), "2222222000");
    stage(0, DeadGuy::StageStopped);
    // A run stopped before its throw ends still returns its teeth; the last
    // one back opens the door.
    stage(3, 0);
    marker(DeadGuy::MarkerThrowStart);
    EXPECT_EQ(slots(), "2222222111");
    EXPECT_EQ(m_doorLog.disables, 0);
    stage(0, DeadGuy::StageStopped);
    EXPECT_EQ(slots(), "2222222222");
    EXPECT_EQ(numTeeth(), 10u);
    EXPECT_TRUE(has(DeadGuy::FactAllTeethReturned));
    EXPECT_EQ(m_doorLog.disables, 1);
    // Other markers are not the throw's.
    marker(0x12345678u);
    EXPECT_EQ(slots(), "2222222222");
}

TEST_F(Bor_DeadGuyBTAIComponentTest, APunchSetsThePunchedFact) {
    deadGuy(10, 0);
    EXPECT_FALSE(has(DeadGuy::FactPunched));
    PunchStim punch;
    punch.setSender(m_heroes[0]->getRef());
    m_actor->onEvent(&punch);
    int punched = 0;
    EXPECT_TRUE(facts().getFact<int>(StringID(DeadGuy::FactPunched), punched));
    EXPECT_EQ(punched, 1);
}

TEST_F(Bor_DeadGuyBTAIComponentTest, EndToEndAReturnRunThroughTheSequenceCountsTheToothAndFillsItsSlot) {
    takeTeeth(1);
    deadGuy(10, 0);
    m_heroes[0]->setPos(Vec3d(6.f, 0.f, 0.f));
    m_guy->Update(1.f / 60.f);
    ASSERT_TRUE(sequenceRunning());
    EXPECT_EQ(m_guy->getPendingCount(), 1u) << "the sequence's start gave the count";
    m_gm->update(1.f / 60.f);
    // The throw's markers, as the dead guy's animation sends them.
    marker(DeadGuy::MarkerThrowStart);
    EXPECT_EQ(m_gm->m_seqReturnTeeth.m_throwStarted, 1) << "the game manager heard the throw";
    EXPECT_EQ(slots(), "1000000000");
    marker(DeadGuy::MarkerThrowEnd);
    EXPECT_EQ(slots(), "2000000000");
    EXPECT_EQ(universe().m_returnedTeethCount, 1u) << "counted in the saved progress";
    m_gm->update(1.f / 60.f);
    EXPECT_FALSE(sequenceRunning());
    // The tooth is back: nobody near starts another, until a second tooth
    // is taken (the first run's end left the way open).
    m_guy->Update(1.f / 60.f);
    EXPECT_FALSE(sequenceRunning());
    EXPECT_EQ(numTeeth(), 1u);
    takeTeeth(1);
    m_heroes[0]->setPos(Vec3d(6.f, 0.f, 0.f)); // the throw landed him past the reach
    m_guy->Update(1.f / 60.f);
    EXPECT_TRUE(sequenceRunning()) << "a second return";
    EXPECT_EQ(m_guy->getPendingCount(), 1u);
}

} // namespace
} // namespace deadguytest
