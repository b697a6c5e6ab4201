// The spawner: a fixed number of actors one interval apart after an
// activating trigger, each thrown with the shared seeder's force; the dead
// answer for the whole group; a count of 0; a generator that makes nothing.
#include "game/hazards/Bor_SpawnerComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/math/Seeder.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/hazards/PuzzleTestSupport.h"

namespace spawnertest {
namespace {

using namespace puzzletest;
typedef Bor_SpawnerComponent_Template T;

// A spawner whose actors the test makes (or not), each with a log.
class TestSpawner final : public Bor_SpawnerComponent {
public:
    Actor* makeSpawnee() override {
        if (!makes)
            return nullptr;
        made.push_back(std::make_unique<Actor>());
        logs.push_back(std::make_unique<PuzzleLog>());
        logs.back()->listenTo(*made.back());
        return made.back().get();
    }
    bool makes = true;
    std::vector<std::unique_ptr<Actor>> made;
    std::vector<std::unique_ptr<PuzzleLog>> logs;
};

class SpawnerTest : public PuzzleFixture {
protected:
    TestSpawner& make() {
        Actor& a = actorAt(Vec2d(0.f, 0.f));
        auto* s = new TestSpawner();
        s->setTemplate(&m_tpl);
        a.addComponent(s);
        s->onActorLoaded(Pickable::HotReloadType(0));
        m_spawner = s;
        return *s;
    }
    void activate(i32 on = 1) {
        EventTrigger t;
        t.m_activated = on;
        m_spawner->getActor()->onEvent(&t);
    }
    bool dead() {
        EventQueryIsDead q;
        m_spawner->getActor()->onEvent(&q);
        return q.getIsDead() != 0;
    }
    // Updates until n actors exist (at most `limit`); the frame counts.
    std::vector<int> runUntil(size_t n, f32 dt, int limit = 100) {
        std::vector<int> at;
        for (int f = 1; f <= limit && m_spawner->made.size() < n; ++f) {
            const size_t before = m_spawner->made.size();
            m_spawner->Update(dt);
            if (m_spawner->made.size() != before)
                at.push_back(f);
        }
        return at;
    }

    T m_tpl;
    TestSpawner* m_spawner = nullptr;
};

TEST_F(SpawnerTest, FiveActorsAnIntervalApartEachThrownWithinItsRanges) {
    Seeder::resetShared(0);
    // Four a second: an interval and a frame time the timer counts exactly.
    m_tpl.m_spawnRate = 4.f;
    TestSpawner& s = make();
    activate(0);
    s.Update(0.1f);
    EXPECT_TRUE(s.made.empty()) << "a deactivating trigger does not start it";
    activate();
    EXPECT_EQ(s.getSpawnTimer(), 0.25f);
    // At 1/16 s a frame: the timer reaches 0 on the fourth update, the spawn
    // is on the fifth, then one every four.
    EXPECT_EQ(runUntil(5, 0.0625f), (std::vector<int>{5, 9, 13, 17, 21}));
    EXPECT_FALSE(s.isSpawning());
    // The draws in order, angle then magnitude, from a fresh seeder.
    Seeder check;
    check.setState(0);
    for (size_t i = 0; i < s.made.size(); ++i) {
        SCOPED_TRACE(i);
        const PuzzleLog& log = *s.logs[i];
        ASSERT_EQ(log.forces.size(), 1u);
        EXPECT_EQ(log.spawns, 1);
        const f32 u1 = check.GetFloat();
        const f32 u2 = check.GetFloat();
        const f32 angle = 1.5707964f + (2.f * u1 - 1.f) * 0.17453292f;
        const f32 magnitude = 1000.f + (2.f * u2 - 1.f) * 100.f;
        EXPECT_NEAR(log.forces[0].x, std::cos(angle) * magnitude, 1e-2f);
        EXPECT_NEAR(log.forces[0].y, std::sin(angle) * magnitude, 1e-2f);
        const f32 length = std::sqrt(log.forces[0].sqrnorm());
        EXPECT_GE(length, 900.f);
        EXPECT_LE(length, 1100.f);
        EXPECT_LE(std::fabs(std::atan2(log.forces[0].y, log.forces[0].x) - 1.5707964f), 0.17453293f);
    }
    s.Update(1.f);
    EXPECT_EQ(s.made.size(), 5u);
}

TEST_F(SpawnerTest, DeadOnlyOnceTheWholeGroupIsDeadAndAgainAfterANewActivation) {
    TestSpawner& s = make();
    EXPECT_FALSE(dead()) << "never activated";
    activate();
    runUntil(3, 0.2f);
    for (auto& log : s.logs)
        log->dead = 1;
    EXPECT_FALSE(dead()) << "three of five made, all dead";
    runUntil(5, 0.2f);
    EXPECT_FALSE(dead()) << "the last two live";
    s.logs[3]->dead = 1;
    s.made[4]->disable(); // disabled rather than destroyed
    EXPECT_TRUE(dead());
    s.made[4]->enable();
    s.made[4]->requestDestruction();
    EXPECT_TRUE(dead()) << "one waiting for its destruction counts as dead";
    activate();
    EXPECT_TRUE(s.getSpawnedActors().empty());
    EXPECT_FALSE(dead()) << "a new group";
    // An actor gone altogether counts as dead.
    runUntil(10, 0.2f);
    for (size_t i = 5; i < 9; ++i)
        s.logs[i]->dead = 1;
    s.made[9].reset();
    EXPECT_TRUE(dead());
}

TEST_F(SpawnerTest, ACountOfZeroSpawnsNothingAndIsDead) {
    m_tpl.m_spawnCount = 0;
    TestSpawner& s = make();
    activate();
    for (int i = 0; i < 20; ++i)
        s.Update(0.1f);
    EXPECT_TRUE(s.made.empty());
    EXPECT_FALSE(s.isSpawning());
    EXPECT_TRUE(dead());
}

TEST_F(SpawnerTest, AGeneratorThatMakesNothingRetriesEveryFrameAndIsNeverDead) {
    TestSpawner& s = make();
    s.makes = false;
    activate();
    for (int i = 0; i < 20; ++i)
        s.Update(0.1f);
    EXPECT_TRUE(s.isSpawning());
    EXPECT_EQ(s.getSpawnTimer(), 0.f);
    EXPECT_FALSE(dead());
    s.makes = true;
    s.Update(0.1f);
    EXPECT_EQ(s.made.size(), 1u) << "the next update that can make one does";
}

TEST_F(SpawnerTest, ARateOfZeroNeverSpawns) {
    m_tpl.m_spawnRate = 0.f;
    TestSpawner& s = make();
    activate();
    for (int i = 0; i < 50; ++i)
        s.Update(1.f);
    EXPECT_TRUE(s.made.empty());
    EXPECT_TRUE(s.isSpawning());
}

TEST(Bor_SpawnerTemplateTest, TheTemplateReadsWhatOurWriterWroteAndFailsWhenCut) {
    T tpl;
    EXPECT_EQ(tpl.m_spawnCount, 5u);
    EXPECT_EQ(tpl.m_launchForce, 1000.f);
    EXPECT_EQ(tpl.m_launchForceVariation, 100.f);
    EXPECT_EQ(tpl.m_launchAngle.ToRadians(), 1.5707964f);
    EXPECT_EQ(tpl.m_launchAngleVariation.ToRadians(), 0.17453292f);
    EXPECT_EQ(tpl.m_spawnRate, 5.f);
    tpl.m_spawneePath = Path("world/demo/frog.act");
    tpl.m_spawnCount = 3;
    tpl.m_spawnRate = 10.f;
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    // The six numbers after the path, by hand.
    testsupport::Bytes tail;
    testsupport::putBE32(tail, 3);
    testsupport::putBEF32(tail, 1000.f);
    testsupport::putBEF32(tail, 100.f);
    testsupport::putBEF32(tail, 1.5707964f);
    testsupport::putBEF32(tail, 0.17453292f);
    testsupport::putBEF32(tail, 10.f);
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(testsupport::Bytes(bytes.end() - tail.size(), bytes.end()), tail);
    T back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(back.m_spawneePath, tpl.m_spawneePath);
    EXPECT_EQ(back.m_spawnCount, 3u);
    EXPECT_EQ(back.m_spawnRate, 10.f);
    for (size_t cut = 1; cut <= tail.size(); cut += 4) {
        T truncated;
        EXPECT_TRUE(testsupport::readRecord(truncated, bytes.data(), bytes.size() - cut).failed) << cut;
    }
}

} // namespace
} // namespace spawnertest
