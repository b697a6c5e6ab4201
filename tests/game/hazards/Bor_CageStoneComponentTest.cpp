// The cage stone: the row of actors it spawns for a cage saved as broken,
// centred on itself, none for the default index or an index the mask cannot
// hold; the row enabled and disabled with the stone and destroyed with it;
// its template as our writer writes it.
#include "game/hazards/Bor_CageStoneComponent.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/manager/Bor_GameManager.h"
#include "sdk/libc/CRand.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "support/SaveContent.h"
#include "support/StartupManagers.h"
#include "tests/gameplay/spawn/SpawnTestSupport.h"

namespace cagestonetest {
namespace {

using namespace ZOK;
typedef Bor_CageStoneComponent S;
typedef Bor_CageStoneComponent_Template T;

class CageStoneTest : public spawntest::SpawnFixture {
protected:
    // The order matters: the spawn world comes first, then the startup managers, then the game
    // manager that needs both.
    void SetUp() override {
        SpawnFixture::SetUp();
        // What the game manager needs that the spawn world has not made.
        m_startup.reset(new testsupport::StartupManagers(
            testsupport::StartupManagers::Events | testsupport::StartupManagers::Files |
            testsupport::StartupManagers::Worlds | testsupport::StartupManagers::Messages));
        m_game.reset(new Bor_GameManager());
        m_tpl.m_spawnPath = Path("actor/drop.act");
    }
    // Takes things down in the reverse order, so the game manager goes while the managers it uses
    // still exist.
    void TearDown() override {
        m_game.reset();
        m_startup.reset();
        SpawnFixture::TearDown();
    }
    // Bit n of the mask stands for cage index n. The call replaces the whole mask, and must come
    // before stone(), because the stone reads it when it becomes active.
    void brokenCages(u32 mask) {
        testsupport::sceneOf(m_game->getCurrentLevelData(), "levels/one/main.isc")->m_brokenCageMask = mask;
    }
    // A stone at x 4, loaded and become active.
    S* stone(u32 index, f32 spacing) {
        m_tpl.m_cageIndex = index;
        m_tpl.m_spawnSpacing = spacing;
        Actor* a = place<Actor>(Vec3d(4.f, 1.f, 0.5f));
        S* s = zoktest::addLoadedComponent<S>(*a, m_tpl);
        s->onBecomeActive();
        return s;
    }

    // Declared before m_game, so that C++ destroys it after m_game even if TearDown is not
    // reached.
    std::unique_ptr<testsupport::StartupManagers> m_startup;
    std::unique_ptr<Bor_GameManager> m_game;
    T m_tpl;
};

// The row has index + 1 actors and starts half its width to the left of the stone. For index 1 at
// spacing 0.5 that is 4 - 0.25 = 3.75; for index 31 at 0.25 it is 4 - 31 * 0.25 / 2 = 0.125. The
// mask has 32 bits, and shifting by 32 is undefined in C++, so a larger index must be turned away
// before the mask is tested.
TEST_F(CageStoneTest, ARowOfOneMoreThanTheIndexForACageSavedAsBroken) {
    const struct {
        const char* name;
        u32 index;
        f32 spacing;
        u32 mask;
        u32 spawned;
        f32 firstX;
    } rows[] = {
        {"index 2 at spacing 1: x - 1, x, x + 1", 2, 1.f, 1u << 2, 3, 3.f},
        {"index 1 at spacing 0.5", 1, 0.5f, 1u << 1, 2, 3.75f},
        {"index 0: one actor on the stone", 0, 2.f, 1u, 1, 4.f},
        {"index 31: the mask's last bit", 31, 0.25f, 0x80000000u, 32, 4.f - 3.875f},
        {"a cage not broken: nothing", 2, 1.f, ~(1u << 2), 0, 0.f},
        {"index 32: never broken", 32, 1.f, 0xFFFFFFFFu, 0, 0.f},
        {"the default index: nothing", T::NoCage, 1.f, 0xFFFFFFFFu, 0, 0.f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        brokenCages(row.mask);
        const S* s = stone(row.index, row.spacing);
        ASSERT_EQ(s->getSpawned().size(), row.spawned);
        for (u32 i = 0; i < row.spawned; ++i) {
            const Actor* a = s->getSpawned()[i].getActor();
            ASSERT_NE(a, nullptr);
            EXPECT_FLOAT_EQ(a->getPos().x, row.firstX + f32(i) * row.spacing);
            EXPECT_FLOAT_EQ(a->getPos().y, 1.f);
            EXPECT_FLOAT_EQ(a->getPos().z, s->getActor()->getPos().z) << "the stone's depth";
            // The facing is drawn at random, so either value is right here; the seeded test below
            // pins it down.
            EXPECT_TRUE(a->isFlipped() == 0 || a->isFlipped() == 1);
        }
    }
}

// Checks the row arithmetic alone, around a centre of 10. In u32 the default index plus one wraps
// to 0, and 0x7FFFFFFE plus one would ask for over two thousand million actors; both must give a
// count of 0 with start and end on the centre.
TEST_F(CageStoneTest, TheRowIsComputedInSignedArithmeticAndNeverReservedPastTheMask) {
    const struct {
        const char* name;
        u32 index;
        f32 spacing;
        u32 count;
        f32 start, end;
    } rows[] = {
        {"index 2, spacing 1", 2, 1.f, 3, 9.f, 11.f},
        {"index 1, spacing 0.5", 1, 0.5f, 2, 9.75f, 10.25f},
        {"index 0", 0, 1.f, 1, 10.f, 10.f},
        {"the default index: no row, no wrap", T::NoCage, 1.f, 0, 10.f, 10.f},
        {"an index far past the mask: no huge reserve", 0x7FFFFFFEu, 1.f, 0, 10.f, 10.f},
        {"index 32", 32, 1.f, 0, 10.f, 10.f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Preset to values no row expects, so an output left unwritten fails the check.
        u32 count = 99;
        f32 start = -1.f, end = -1.f;
        S::computeRow(row.index, row.spacing, 10.f, count, start, end);
        EXPECT_EQ(count, row.count);
        EXPECT_FLOAT_EQ(start, row.start);
        EXPECT_FLOAT_EQ(end, row.end);
    }
    // With every bit set, only the index itself can be the reason for the empty row.
    brokenCages(0xFFFFFFFFu);
    const S* s = stone(0x7FFFFFFEu, 1.f);
    EXPECT_EQ(s->getSpawnCount(), 0u);
    EXPECT_TRUE(s->getSpawned().empty());
}

TEST_F(CageStoneTest, TheRowFollowsTheStoneAndGoesWithIt) {
    brokenCages(1u << 1);
    // Seeded right before the stone is made, so that the row's facings are the first draws taken.
    SDKSrand(1); // 16838, 5758: the first faces right, the second left
    S* s = stone(1, 1.f);
    ASSERT_EQ(s->getSpawned().size(), 2u);
    Actor* first = s->getSpawned()[0].getActor();
    Actor* second = s->getSpawned()[1].getActor();
    EXPECT_EQ(first->isFlipped(), 1);
    EXPECT_EQ(second->isFlipped(), 0);
    s->onBecomeInactive();
    EXPECT_FALSE(first->isEnabled());
    brokenCages(0); // read once: the same actors come back
    s->onBecomeActive();
    EXPECT_TRUE(first->isEnabled());
    EXPECT_EQ(s->getSpawned().size(), 2u);
    // A reference and not the raw pointers above, which must not be used once the actors are
    // destroyed; the reference then gives null.
    const ActorRef a = s->getSpawned()[0];
    s->getActor()->requestDestruction();
    // Destruction is only requested, and flush carries it out. Two rounds are allowed, so the row
    // may go one round later than its stone.
    flush();
    flush();
    EXPECT_EQ(a.getActor(), nullptr);
}

TEST(Bor_CageStoneTemplateTest, IndexPathThenSpacingAndACutRecordFails) {
    const T defaults;
    EXPECT_EQ(defaults.m_cageIndex, 0xFFFFFFFFu);
    EXPECT_TRUE(defaults.m_spawnPath.isEmpty());
    EXPECT_EQ(defaults.m_spawnSpacing, 1.f);
    T t;
    t.m_cageIndex = 1;
    t.m_spawnPath = Path("actor/friend.act");
    t.m_spawnSpacing = 0.5f;
    const testsupport::Bytes bytes = testsupport::writeRecord(t);
    // Guards the step back of four bytes from the end just below.
    ASSERT_GE(bytes.size(), 8u);
    testsupport::Bytes tail;
    testsupport::putBEF32(tail, 0.5f);
    EXPECT_EQ(testsupport::Bytes(bytes.end() - 4, bytes.end()), tail) << "the spacing last";
    T back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(back.m_cageIndex, 1u);
    EXPECT_EQ(back.m_spawnPath, Path("actor/friend.act"));
    EXPECT_EQ(back.m_spawnSpacing, 0.5f);
    // The cuts take part of the spacing, all of it, a piece of the path as well, and finally
    // everything but two bytes, so a shortage is met in different fields.
    for (size_t cut : {size_t(1), size_t(4), size_t(9), bytes.size() - 2}) {
        T truncated;
        EXPECT_TRUE(testsupport::readRecord(truncated, bytes.data(), bytes.size() - cut).failed) << cut;
    }
}

} // namespace
} // namespace cagestonetest
