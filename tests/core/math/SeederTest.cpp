#include "core/math/Seeder.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace ZOK;

namespace {

// The first steps from state 0: the state after each and the float it gives.
TEST(Seeder, FirstDrawsFromZero) {
    const struct {
        u32 state;
        f32 value;
    } rows[] = {
        {0x3C6EF35Fu, 0.23606789f},
        {0x47502932u, 0.27856684f},
        {0xD1CCF6E9u, 0.81953371f},
        {0xAAF95334u, 0.66786683f},
    };
    Seeder::resetShared();
    Seeder& s = Seeder::getSharedSeeder();
    EXPECT_EQ(s.getState(), 0u);
    for (const auto& row : rows) {
        EXPECT_EQ(s.GetFloat(), row.value);
        EXPECT_EQ(s.getState(), row.state);
    }
}

TEST(Seeder, RangeAndIntegerDrawsTakeOneStepEach) {
    Seeder::resetShared();
    Seeder& s = Seeder::getSharedSeeder();
    EXPECT_EQ(s.GetU32(), 0x3C6EF35Fu);
    EXPECT_EQ(s.GetFloat(10.f, 20.f), 10.f + 10.f * 0.27856684f);
    EXPECT_EQ(s.getState(), 0x47502932u);
    EXPECT_EQ(s.GetFloat(-1.f, 1.f), -1.f + 2.f * 0.81953371f);
    // The largest mantissa stays below 1.
    EXPECT_LT(Seeder::toUnitFloat(0xFFFFFFFFu), 1.f);
    EXPECT_EQ(Seeder::toUnitFloat(0x1FFu), 0.f);
}

TEST(Seeder, ResetSharedPutsTheSequenceBackAtTheGivenState) {
    Seeder& s = Seeder::getSharedSeeder();
    Seeder::resetShared(0x47502932u);
    EXPECT_EQ(s.GetU32(), 0xD1CCF6E9u);
    Seeder::resetShared();
    EXPECT_EQ(s.GetU32(), 0x3C6EF35Fu);
}

// Every test case starts from state 0 (the listener every test program links).
TEST(Seeder, EachTestCaseStartsFromZeroA) {
    EXPECT_EQ(Seeder::getSharedSeeder().getState(), 0u);
    Seeder::getSharedSeeder().GetU32();
}
TEST(Seeder, EachTestCaseStartsFromZeroB) {
    EXPECT_EQ(Seeder::getSharedSeeder().getState(), 0u);
    Seeder::getSharedSeeder().GetU32();
}

// Draws from several threads: no step is lost, so the state ends where the
// same number of draws from one thread would leave it.
TEST(Seeder, ConcurrentDrawsLoseNoStep) {
    Seeder threaded(0);
    constexpr int Threads = 4, Draws = 2000;
    std::vector<std::thread> pool;
    for (int t = 0; t < Threads; ++t)
        pool.emplace_back([&threaded] {
            for (int i = 0; i < Draws; ++i)
                threaded.GetU32();
        });
    for (auto& t : pool)
        t.join();
    Seeder single(0);
    for (int i = 0; i < Threads * Draws; ++i)
        single.GetU32();
    EXPECT_EQ(threaded.getState(), single.getState());
}

} // namespace
