// Linked into every test program: before each test case the program-wide
// random sequences go back to their start, so that no case depends on the
// draws of the cases run before it. A case that draws sets the state it
// starts from itself when it needs another one.
#include <gtest/gtest.h>

#include "core/math/PortableRand.h"
#include "core/math/Seeder.h"

namespace {

class TestCaseReset : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        ZOK::Seeder::resetShared(0);
        ZOK::PortableRand::reset();
    }
};

// Appended while the program starts, before main runs the tests.
const bool s_installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestCaseReset());
    return true;
}();

} // namespace
