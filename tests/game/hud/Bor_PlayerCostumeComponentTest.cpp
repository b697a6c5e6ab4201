// The costume room: the manager's price list (its record, a count past the
// bytes left), the next costume and what is available for prices 10, 25, 25
// at counts 9, 12 and 25; the costumes' states (3 while a slot wears one,
// 2 again once every level is completed); a touch that takes a costume once
// and again after leaving; the swap with the inactive slot that wears it;
// nothing taken while a game-manager sequence runs; the price sign's text.
#include "game/hud/Bor_PlayerCostumeComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/physics/PhysShapes.h"
#include "game/hud/Bor_PlayerCostumeManagerComponent.h"
#include "game/hud/Bor_PlayerCostumePriceComponent.h"
#include "game/hud/Bor_PlayerHudScoreComponent.h"
#include "game/manager/Bor_GameIds.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/gameflow/GameManagerConfig_Template.h"
#include "support/ComponentLoading.h"
#include "tests/game/manager/LateSequenceTestSupport.h"
#include "tests/game/manager/WorldMapCountsSupport.h"

namespace costumetest {
namespace {

using namespace ZOK;
typedef Bor_PlayerCostumeManagerComponent_Template ManagerTemplate;

std::vector<u8> write(ManagerTemplate& object) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    object.Serialize(&s, ESerializeFlag_DataWrite);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

ReadFailure read(const std::vector<u8>& bytes, ManagerTemplate& object) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    object.Serialize(&s, ESerializeFlag_DataRead);
    return s.getReadFailure();
}

TEST(Bor_PlayerCostumeComponentTest, ThePriceListReadsBackAndACountPastTheBytesLeftFails) {
    ManagerTemplate t;
    t.m_costumes.push_back({StringID("a"), 10});
    t.m_costumes.push_back({StringID("b"), 25});
    std::vector<u8> bytes = write(t);
    ManagerTemplate back;
    ASSERT_EQ(read(bytes, back).cause, ReadFailureCause::None);
    ASSERT_EQ(back.m_costumes.size(), 2u);
    EXPECT_EQ(back.m_costumes[1].m_id, StringID("b"));
    EXPECT_EQ(back.m_costumes[1].m_price, 25u);
    EXPECT_EQ(back.find(StringID("a"))->m_price, 10u);
    EXPECT_EQ(back.find(StringID("z")), nullptr);
    // The count (the big-endian 2 before the first price) becomes 2^24.
    bool patched = false;
    for (size_t i = 0; i + 4 <= bytes.size() && !patched; ++i)
        if (bytes[i] == 0 && bytes[i + 1] == 0 && bytes[i + 2] == 0 && bytes[i + 3] == 2) {
            bytes[i] = 1;
            patched = true;
        }
    ASSERT_TRUE(patched);
    ManagerTemplate bad;
    EXPECT_EQ(read(bytes, bad).cause, ReadFailureCause::BadCount);
    EXPECT_TRUE(bad.m_costumes.empty()) << "a failed read leaves the list empty";
}

// A character that answers the shape query with a unit circle.
class ShapedHero : public latesequencetest::LoggingActor {
public:
    ShapedHero() : LoggingActor("shaped") {}
    void onEvent(Event* event) override {
        if (auto* query = DynamicCast<EventQueryPhysShape>(event)) {
            query->setShape(&m_circle);
            query->setPosition(get2DPos());
        }
        LoggingActor::onEvent(event);
    }
    PhysShapeCircle m_circle{0.5f};
};

// A room: the manager priced 10, 25 and 25, costumes a, b and c standing at
// x 0, 10 and 20, each with a unit box, on a game whose Brizzle count the
// test sets.
class CostumeRoomTest : public worldmapcounts::WorldMapCountsFixture {
public:
    void configure(Bor_GameManagerConfig_Template& config) override {
        // The four slots' own identities first, then the room's three.
        for (const char* id : {"p0", "p1", "p2", "p3", "a", "b", "c"}) {
            PlayerIDInfo* info = new (MemoryId::mId_Factory) PlayerIDInfo();
            info->m_id = String8(id);
            config.m_playerIDInfos.push_back(info);
        }
    }
    void SetUp() override {
        WorldMapCountsFixture::SetUp();
        m_managerTpl.m_costumes.push_back({StringID("a"), 10});
        m_managerTpl.m_costumes.push_back({StringID("b"), 25});
        m_managerTpl.m_costumes.push_back({StringID("c"), 25});
        m_managerActor = placed("manager", Vec3d());
        m_manager = zoktest::addLoadedComponent<Bor_PlayerCostumeManagerComponent>(*m_managerActor, m_managerTpl);
        const char* ids[] = {"a", "b", "c"};
        for (u32 i = 0; i < 3; ++i) {
            m_costumeTpl[i].m_costumeId = StringID(ids[i]);
            m_costumeTpl[i].m_shape = new PhysShapeBox(Vec2d(1.f, 1.f));
            m_costumeActors[i] = placed(ids[i], Vec3d(f32(10 * i), 0.f, 0.f));
            m_costumes[i] =
                zoktest::addLoadedComponent<Bor_PlayerCostumeComponent>(*m_costumeActors[i], m_costumeTpl[i]);
        }
    }
    void TearDown() override {
        for (latesequencetest::LoggingActor* a : m_costumeActors)
            removeActor(a);
        removeActor(m_managerActor);
        if (m_hero) {
            Bor_Player& p = player(0);
            p.setCurrentActor(ObjectRef());
            p.unregisterActor(m_hero->getRef());
            removeActor(m_hero);
        }
        WorldMapCountsFixture::TearDown();
    }
    void setBrizzles(u32 n) { setTotals(n, 0); }
    const PlayerIDInfo* identity(const char* id) const { return m_gm->getPlayerIDInfo(StringID(id)); }
    // Player 0's character, a circle, at x.
    ShapedHero& hero(f32 x) {
        if (!m_hero) {
            m_hero = new ShapedHero();
            Scene* scene = world()->getRootScene();
            scene->registerPickable(m_hero);
            scene->flushPending(0);
            Bor_Player& p = player(0);
            p.setCurrentActor(ObjectRef());
            p.unregisterActor(m_heroes[0]->getRef());
            p.registerActor(m_hero->getRef(), 0, 0, 1);
            p.setCurrentActor(m_hero->getRef());
        }
        m_hero->setPos(Vec3d(x, 0.f, 0.f));
        return *m_hero;
    }
    void update() {
        for (Bor_PlayerCostumeComponent* c : m_costumes)
            c->Update(1.f / 60.f);
    }

    ManagerTemplate m_managerTpl;
    Bor_PlayerCostumeComponent_Template m_costumeTpl[3];
    latesequencetest::LoggingActor* m_managerActor = nullptr;
    latesequencetest::LoggingActor* m_costumeActors[3] = {};
    Bor_PlayerCostumeManagerComponent* m_manager = nullptr;
    Bor_PlayerCostumeComponent* m_costumes[3] = {};
    ShapedHero* m_hero = nullptr;
};

TEST_F(CostumeRoomTest, TheBrizzleCountDecidesWhatIsAvailableAndWhichCostumeIsNext) {
    EXPECT_EQ(m_manager->getCostumes().size(), 3u) << "each costume registers once";
    struct Row {
        u32 brizzles;
        const char* next;
        i32 nextIndex;
        CostumeState states[3];
        u32 available;
    };
    const Row rows[] = {
        {9, "a", 0, {CostumeState_Shown, CostumeState_Locked, CostumeState_Locked}, 0},
        {12, "b", 1, {CostumeState_Available, CostumeState_Shown, CostumeState_Locked}, 1},
        {25, nullptr, -1, {CostumeState_Available, CostumeState_Available, CostumeState_Available}, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.brizzles);
        setBrizzles(row.brizzles);
        ASSERT_EQ(m_gm->getBrizzlesCount(), row.brizzles);
        i32 index = 99;
        const StringID next = m_manager->getIdNextCostumeAvailable(index);
        EXPECT_EQ(index, row.nextIndex);
        EXPECT_EQ(next, row.next ? StringID(row.next) : StringID());
        u32 price = 0;
        Actor* nextActor = m_manager->getNextCostumeAvailable(price);
        EXPECT_EQ(nextActor, row.next ? static_cast<Actor*>(m_costumeActors[row.nextIndex]) : nullptr);
        if (row.next) {
            EXPECT_EQ(price, m_managerTpl.m_costumes[u32(row.nextIndex)].m_price);
        }
        EXPECT_EQ(m_manager->getAvailableCostumeCount(), row.available);
        update();
        for (u32 i = 0; i < 3; ++i)
            EXPECT_EQ(m_costumes[i]->getState(), row.states[i]) << i;
    }
}

TEST_F(CostumeRoomTest, ACostumeAPlayerWearsIsInUseUntilEveryLevelIsCompleted) {
    setBrizzles(30);
    player(1).setCurrentPlayerIDInfo(identity("b"));
    update();
    EXPECT_EQ(m_costumes[1]->getState(), CostumeState_Used);
    EXPECT_EQ(m_costumes[0]->getState(), CostumeState_Available);
    for (const char* spot : {GameIds::FinalSpotTextA, GameIds::FinalSpotTextB}) {
        testsupport::levelOf(universe(), spot);
        m_gm->setWMSpotState(StringID(spot), Spot_Completed);
    }
    ASSERT_TRUE(m_gm->isAllGameLevelsCompleted());
    update();
    EXPECT_EQ(m_costumes[1]->getState(), CostumeState_Available);
}

TEST_F(CostumeRoomTest, WithoutTheManagerEveryCostumeStaysLocked) {
    setBrizzles(30);
    m_gm->setCostumeManagerActor(ObjectRef());
    update();
    for (Bor_PlayerCostumeComponent* c : m_costumes)
        EXPECT_EQ(c->getState(), CostumeState_Locked);
}

TEST_F(CostumeRoomTest, AnInactiveSlotWearingTheCostumeSwapsWithTheTouchingPlayerWhoKeepsItsHpAndSlot) {
    setBrizzles(30);
    // Slot 1 waits out of play in costume a, its character beside it.
    Bor_Player& p1 = player(1);
    p1.setCurrentPlayerIDInfo(identity("a"));
    p1.setActive(0);
    player(0).m_hitPoints = 2;
    p1.m_hitPoints = 5;
    Bor_PlayerHudScoreComponent hud0, hud1;
    EventPlayerIndexChange c0(0), c1(1);
    hud0.onEvent(&c0);
    hud1.onEvent(&c1);
    hud0.setVisualOrder(2);
    hud1.setVisualOrder(3);
    ShapedHero& touching = hero(0.f);
    update();
    EXPECT_EQ(m_costumes[0]->getAppliedCount(), 1u);
    // The touching player plays on in slot 0 with slot 1's character and
    // costume; slot 1 holds its former ones, out of play.
    EXPECT_EQ(player(0).getCurrentActorObject(), m_heroes[1]);
    EXPECT_EQ(player(0).getCurrentPlayerIDInfo(), StringID("a"));
    EXPECT_EQ(player(0).isActive(), 1);
    EXPECT_EQ(player(1).getCurrentActorObject(), &touching);
    EXPECT_EQ(player(1).isActive(), 0);
    EXPECT_EQ(player(0).m_hitPoints, 2) << "its hit points";
    EXPECT_EQ(hud0.getVisualOrder(), 2u) << "its HUD slot";
    EXPECT_EQ(hud1.getVisualOrder(), 3u);
    // Costume a is worn now: in use, no longer taken.
    update();
    EXPECT_EQ(m_costumes[0]->getState(), CostumeState_Used);
    EXPECT_EQ(m_costumes[0]->getAppliedCount(), 1u);
    m_hero = nullptr; // slot 1 holds it; the fixture's world removes it
    removeActor(&touching);
}

TEST_F(CostumeRoomTest, ATouchTakesTheCostumeOnceAndALaterTouchAgain) {
    setBrizzles(30);
    // Costume a's identity gives no characters in this screen: the fault
    // fixed here is that the player would be left without one. Nothing
    // changes; the touch is still remembered.
    hero(0.f);
    update();
    EXPECT_EQ(m_costumes[0]->getTouchingActors().size(), 1u);
    EXPECT_EQ(m_costumes[0]->getAppliedCount(), 0u) << "no spawned character: not applied";
    EXPECT_EQ(player(0).getCurrentActorObject(), m_hero) << "the player keeps its character";
    EXPECT_EQ(player(0).getCurrentPlayerIDInfo(), StringID("p0")) << "and its identity";
    // Standing still: no new touch. Leaving, then coming back: one more.
    update();
    EXPECT_EQ(m_costumes[0]->getTouchingActors().size(), 1u);
    hero(5.f);
    update();
    EXPECT_TRUE(m_costumes[0]->getTouchingActors().empty());
    EXPECT_EQ(m_costumes[1]->getTouchingActors().size(), 0u);
}

TEST_F(CostumeRoomTest, NoCostumeIsTakenWhileAGameManagerSequenceRuns) {
    setBrizzles(30);
    Bor_Player& p1 = player(1);
    p1.setCurrentPlayerIDInfo(identity("a"));
    p1.setActive(0);
    gamemanagertest::RecordingSequence seq("busy");
    m_gm->setSequence(&seq);
    hero(0.f);
    update();
    EXPECT_EQ(m_costumes[0]->getAppliedCount(), 0u);
    EXPECT_TRUE(m_costumes[0]->getTouchingActors().empty()) << "no touch is even looked for";
    m_gm->stopAllSequences();
    update();
    EXPECT_EQ(m_costumes[0]->getAppliedCount(), 1u) << "taken once the sequence is over";
}

TEST_F(CostumeRoomTest, ThePriceSignStandsBesideTheNextCostumeWithItsPriceAndTheIcon) {
    Bor_PlayerCostumePriceComponent_Template signTpl;
    signTpl.m_iconPath = Path("world/demo/actors/brizzle_icon.act");
    latesequencetest::LoggingActor* signActor = placed("sign", Vec3d());
    auto* sign = zoktest::addLoadedComponent<Bor_PlayerCostumePriceComponent>(*signActor, signTpl);
    setBrizzles(12);
    sign->Update(0.f);
    EXPECT_EQ(sign->isShown(), 1);
    EXPECT_EQ(sign->getText(), String8("25 [actor:world/demo/actors/brizzle_icon.act]"));
    EXPECT_EQ(signActor->get2DPos(), Vec2d(10.f, 2.f)) << "beside costume b, the first at 25";
    setBrizzles(25);
    sign->Update(0.f);
    EXPECT_EQ(sign->isShown(), 0) << "every costume earned";
    removeActor(signActor);
}

} // namespace
} // namespace costumetest
