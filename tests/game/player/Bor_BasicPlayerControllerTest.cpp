// The death drop of the game's basic player controller: its stored record,
// the cycle of drop slots, at most one collectible per update, the player's
// collectible count, and the cycles that have no length.
#include "game/player/Bor_BasicPlayerControllerComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/id/StringID.h"
#include "gameplay/events/GameplayEvents.h"
#include "support/Bytes.h"
#include "tests/game/manager/GameManagerTestSupport.h"

namespace {

using namespace ZOK;
using testsupport::Bytes;

// The slots it would spawn, by index.
class RecordingController : public Bor_BasicPlayerControllerComponent {
public:
    void deathSpawnGlet(const GletDrop* slot) override {
        for (u32 i = 0; i < getDropSlots().size(); ++i)
            if (getDropSlots()[i] == slot)
                spawned.push_back(int(i));
        Bor_BasicPlayerControllerComponent::deathSpawnGlet(slot);
    }
    std::vector<int> spawned;
};

class BasicControllerTest : public gamemanagertest::GameManagerFixture {
protected:
    void SetUp() override {
        GameManagerFixture::SetUp();
        m_game = &make();
    }
    // A controller of player 0 on slots of these weights, holding that many
    // collectibles.
    RecordingController& controller(const std::vector<f32>& weights, u32 held) {
        m_tpl.m_deathDrops.clear();
        for (f32 w : weights) {
            DeathDropEntry entry;
            entry.m_weight = w;
            m_tpl.m_deathDrops.push_back(entry);
        }
        m_controller.reset(new RecordingController());
        m_controller->setTemplate(&m_tpl);
        EventPlayerIndexChange index(0);
        m_controller->processPlayerIndexChange(&index);
        m_controller->initializeDeathDropGlet();
        m_game->setPlayerLevelScore(0, held);
        return *m_controller;
    }

    gamemanagertest::RecordingGameManager* m_game = nullptr;
    Bor_BasicPlayerControllerComponent_Template m_tpl;
    std::unique_ptr<RecordingController> m_controller;
};

TEST_F(BasicControllerTest, TheRecordHoldsTheSlotsThenThePath) {
    Bor_BasicPlayerControllerComponent_Template written;
    DeathDropEntry entry;
    entry.m_weight = 2.f;
    entry.m_angle = Angle(0.5f);
    entry.m_distance = 3.f;
    written.m_deathDrops.push_back(entry);
    written.m_deathDropActorPath = Path("hero/glet.act");
    const Bytes bytes = testsupport::writeRecord(written);
    // No phantom shape, factions 1 and 1, one slot, then the path.
    Bytes expected;
    testsupport::putBE32(expected, StringID::InvalidId);
    testsupport::putBE32(expected, 1);
    testsupport::putBE32(expected, 1);
    testsupport::putBE32(expected, 1);
    testsupport::putBEF32(expected, 2.f);
    testsupport::putBEF32(expected, 0.5f);
    testsupport::putBEF32(expected, 3.f);
    ASSERT_GT(bytes.size(), expected.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + long(expected.size())), expected);

    Bor_BasicPlayerControllerComponent_Template read;
    ASSERT_FALSE(testsupport::readRecord(read, bytes).failed);
    ASSERT_EQ(read.m_deathDrops.size(), 1u);
    EXPECT_EQ(read.m_deathDrops[0].m_distance, 3.f);
    EXPECT_TRUE(read.m_deathDropActorPath == written.m_deathDropActorPath);
    EXPECT_EQ(DeathDropEntry().m_weight, 1.f);
    EXPECT_EQ(DeathDropEntry().m_distance, 1.f);
}

TEST_F(BasicControllerTest, TheSlotsRunTheWeightsAndPointAlongTheirAngles) {
    m_tpl.m_deathDrops.clear();
    for (f32 a : {0.f, 1.5707964f}) {
        DeathDropEntry entry;
        entry.m_weight = 0.5f;
        entry.m_angle = Angle(a);
        m_tpl.m_deathDrops.push_back(entry);
    }
    RecordingController c;
    c.setTemplate(&m_tpl);
    c.initializeDeathDropGlet();
    c.initializeDeathDropGlet(); // built once
    ASSERT_EQ(c.getDropSlots().size(), 2u);
    EXPECT_EQ(c.getDropCycle(), 1.f);
    EXPECT_EQ(c.getDropSlots()[0]->m_threshold, 0.5f);
    EXPECT_EQ(c.getDropSlots()[1]->m_threshold, 1.f);
    EXPECT_NEAR(c.getDropSlots()[1]->m_launchDir.y, 1.f, 1e-6f);
    EXPECT_NEAR(c.getDropSlots()[1]->m_launchDir.x, 0.f, 1e-6f);
    // No drop actor: no generator is declared.
    EXPECT_FALSE(c.getDropSpawner().isValid());
}

TEST_F(BasicControllerTest, DropsFollowTheCycleOneAtMostPerUpdate) {
    struct Case {
        const char* name;
        std::vector<f32> weights;
        u32 held;
        f32 startClock;
        std::vector<f32> frames;
        std::vector<int> spawned; // slot indices, in order
        u32 heldAfter;
    };
    const Case cases[] = {
        // Cycle 3: one per second of the clock, the first at 1 s.
        {"weights 1 1 1", {1.f, 1.f, 1.f}, 10, 0.f, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, {0, 1, 2}, 7},
        // A frame over several thresholds drops the first only, and the
        // skipped slots are not made up.
        {"several thresholds", {1.f, 1.f, 1.f}, 10, 0.f, {2.5f, 0.25f}, {0}, 9},
        // The clock wraps inside one frame: the end of the cycle is tested.
        {"wrap", {1.f, 1.f, 1.f}, 10, 2.5f, {1.f}, {2}, 9},
        // The count stops at 0.
        {"last collectible", {1.f}, 1, 0.f, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, {0}, 0},
        {"no collectibles", {1.f}, 0, 0.f, {1.f, 1.f}, {}, 0},
        // Cycles of no length drop nothing (and divide by nothing).
        {"no slots", {}, 5, 0.f, {1.f, 1.f}, {}, 5},
        {"zero weights", {0.f, 0.f}, 5, 0.f, {1.f, 1.f}, {}, 5},
    };
    for (const Case& k : cases) {
        RecordingController& c = controller(k.weights, k.held);
        c.setDropTimer(k.startClock);
        for (f32 dt : k.frames)
            c.updateDeathDropGlet(dt);
        EXPECT_EQ(c.spawned, k.spawned) << k.name;
        EXPECT_EQ(m_game->getPlayerLevelScore(0), k.heldAfter) << k.name;
    }
}

TEST_F(BasicControllerTest, WithNoCollectiblesTheClockStands) {
    RecordingController& c = controller({1.f}, 0);
    c.updateDeathDropGlet(0.7f);
    EXPECT_EQ(c.getDropTimer(), 0.f);
}

} // namespace
