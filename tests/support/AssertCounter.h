#pragma once
// Counts the asserts that fail while it lives instead of aborting, for tests
// of code that asserts on a misuse and then keeps its release behaviour.
// Main thread only; one at a time.
#include "core/Assert.h"

namespace testsupport {

class AssertCounter {
public:
    AssertCounter() : m_previous(ZOK::setAssertHook(&record)) { failures() = 0; }
    ~AssertCounter() { ZOK::setAssertHook(m_previous); }
    AssertCounter(const AssertCounter&) = delete;
    AssertCounter& operator=(const AssertCounter&) = delete;

    // Failed asserts so far (0 in builds without asserts).
    int count() const { return failures(); }

private:
    static int& failures() {
        static int n = 0;
        return n;
    }
    static void record(const char*, int, const char*, const char*) { ++failures(); }

    ZOK::AssertHook m_previous;
};

} // namespace testsupport
