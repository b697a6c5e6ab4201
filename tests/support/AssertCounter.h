#pragma once
// Counts the asserts that fail while it lives, instead of stopping the
// program: for tests of a program fault that release builds survive.
// One at a time, on the thread that makes it.
#include "core/Assert.h"

namespace testsupport {

class AssertCounter {
public:
    AssertCounter() : m_previous(ZOK::setAssertHook(&AssertCounter::count)) { s_failures = 0; }
    ~AssertCounter() { ZOK::setAssertHook(m_previous); }
    AssertCounter(const AssertCounter&) = delete;
    AssertCounter& operator=(const AssertCounter&) = delete;

    int failures() const { return s_failures; }

private:
    static void count(const char*, int, const char*, const char*) { ++s_failures; }

    ZOK::AssertHook m_previous;
    static inline int s_failures = 0;
};

} // namespace testsupport
