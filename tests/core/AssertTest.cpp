/*
 * Checks what a failed assert reports and what happens after it. The default hook aborts, so its
 * cases run as death tests in a child process. A recording hook returns instead, which lets the
 * code go on past the failure and inspect what was stored in g_failure. In a build without asserts
 * a single test remains, on the condition not being evaluated.
 */
#include "core/Assert.h"

#include <gtest/gtest.h>

#include <string>

#include "core/container/FixedArray.h"
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"

namespace ZOK {
namespace {

#if ZOK_ENABLE_ASSERTS

struct Failure {
    int count = 0;
    std::string file;
    int line = 0;
    std::string condition;
    std::string message;
};
// Global because the hook is a plain function and has no other way to hand its arguments to the
// test.
Failure g_failure;

void recordingHook(const char* file, int line, const char* condition, const char* message) {
    ++g_failure.count;
    g_failure.file = file;
    g_failure.line = line;
    g_failure.condition = condition;
    g_failure.message = message;
}

// Installs the recording hook for the scope and puts the previous one back.
class RecordingHook {
public:
    // Installs first and keeps the hook it replaced, then clears the record so counts start at 0.
    RecordingHook() : m_previous(setAssertHook(recordingHook)) { g_failure = Failure(); }
    ~RecordingHook() { setAssertHook(m_previous); }

private:
    AssertHook m_previous;
};

class AssertDeathTest : public ::testing::Test {
protected:
    // The fast style forks and runs the statement directly, without starting the test program
    // anew.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
};

TEST_F(AssertDeathTest, DefaultHookPrintsPlaceAndConditionThenAborts) {
    const int value = 3;
    EXPECT_DEATH(ZOK_ASSERT(value == 4), "AssertTest\\.cpp:[0-9]+: assert failed: value == 4");
    EXPECT_DEATH(ZOK_ASSERT_MSG(value < 0, "value %d", value), "assert failed: value < 0 \\(value 3\\)");
}

TEST_F(AssertDeathTest, ContainerIndexOutsideTheElementsAsserts) {
    FixedArray<int, 4> fixed;
    EXPECT_DEATH(fixed[4] = 1, "i < N");
    EXPECT_DEATH(fixed.back(), "m_size > 0");

    SafeArray<int> safe;
    safe.push_back(1);
    // SafeArray checks the index against its capacity, not its size, so the first refused index is
    // capacity().
    EXPECT_DEATH(safe[safe.capacity()] = 1, "i < capacity\\(\\)");

    // Two elements, so index 2 is the first one outside.
    Vector<int> vector(2);
    EXPECT_DEATH(vector[2] = 1, "i < this->size\\(\\)");
}

TEST(AssertHookTest, InstalledHookIsCalledAndTheProgramGoesOn) {
    RecordingHook hook;
    int evaluated = 0;
    // The increment also shows that the condition is evaluated once: evaluated is 1 in the message
    // below.
    ZOK_ASSERT(++evaluated == 1); // holds: no call
    EXPECT_EQ(g_failure.count, 0);

    // The assert must stay on the very next line, or the expected number is wrong.
    const int line = __LINE__ + 1;
    ZOK_ASSERT_MSG(evaluated == 2, "evaluated %d of %s", evaluated, "two");
    EXPECT_EQ(g_failure.count, 1);
    EXPECT_NE(g_failure.file.find("AssertTest.cpp"), std::string::npos);
    EXPECT_EQ(g_failure.line, line);
    EXPECT_EQ(g_failure.condition, "evaluated == 2");
    EXPECT_EQ(g_failure.message, "evaluated 1 of two");

    ZOK_ASSERT(evaluated == 5);
    EXPECT_EQ(g_failure.count, 2);
    // The form without a message passes an empty string, which also replaces the text of the
    // failure before.
    EXPECT_EQ(g_failure.message, "");
}

TEST(AssertHookTest, NullRestoresTheDefaultHook) {
    // Kept so the hook in place before the test can be put back at its end.
    const AssertHook before = setAssertHook(recordingHook);
    EXPECT_EQ(getAssertHook(), &recordingHook);
    EXPECT_EQ(setAssertHook(nullptr), &recordingHook);
    EXPECT_EQ(getAssertHook(), &defaultAssertHook);
    setAssertHook(before);
}

#else

TEST(AssertHookTest, ConditionIsNotEvaluatedWhenAssertsAreOff) {
    int evaluated = 0;
    // If the condition ran, evaluated would be 1.
    ZOK_ASSERT(++evaluated == 5);
    EXPECT_EQ(evaluated, 0);
}

#endif

} // namespace
} // namespace ZOK
