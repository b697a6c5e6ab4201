#pragma once
// The engine's one assert macro, with a hook.
//
//   ZOK_ASSERT(cond)                 checks an invariant;
//   ZOK_ASSERT_MSG(cond, fmt, ...)   the same with a printf-style message.
//
// Asserts are on when ZOK_ENABLE_ASSERTS is 1: by default in every build
// without NDEBUG (the test and debug builds); CMake also sets it for the fuzz
// build, which is optimised but keeps its asserts. In a release build the
// condition is not evaluated, so it must have no side effect.
//
// A failed assert calls the installed hook with the file, line, condition
// text and formatted message. The default hook prints "file:line: assert
// failed: cond (message)" on stderr and aborts. A hook that returns lets the
// program go on past the assert (tests count failures that way).
//
// Asserts are for the program's own invariants (indexes, heap structure,
// which thread calls what, start-up order). Readers of outside data never
// assert on bad data: they fail the load with a cause.

#if !defined(ZOK_ENABLE_ASSERTS)
#if defined(NDEBUG)
#define ZOK_ENABLE_ASSERTS 0
#else
#define ZOK_ENABLE_ASSERTS 1
#endif
#endif

namespace ZOK {

// message is "" when the assert gave none.
typedef void (*AssertHook)(const char* file, int line, const char* condition, const char* message);

// Null restores the default hook; answers the previous one.
AssertHook setAssertHook(AssertHook hook);
AssertHook getAssertHook();
// Prints the failure and aborts.
void defaultAssertHook(const char* file, int line, const char* condition, const char* message);

// Formats the message and calls the hook. Out of line, so that an assert
// costs one compare and one call at its place.
void assertFailed(const char* file, int line, const char* condition);
void assertFailedMsg(const char* file, int line, const char* condition, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

} // namespace ZOK

#if ZOK_ENABLE_ASSERTS
#define ZOK_ASSERT(cond)                                                                                               \
    do {                                                                                                               \
        if (!(cond)) [[unlikely]]                                                                                      \
            ::ZOK::assertFailed(__FILE__, __LINE__, #cond);                                                            \
    } while (0)
#define ZOK_ASSERT_MSG(cond, ...)                                                                                      \
    do {                                                                                                               \
        if (!(cond)) [[unlikely]]                                                                                      \
            ::ZOK::assertFailedMsg(__FILE__, __LINE__, #cond, __VA_ARGS__);                                            \
    } while (0)
// Code that exists only to feed asserts (a held-lock record, a thread check).
#define ZOK_IF_ASSERTS(...) __VA_ARGS__
#else
#define ZOK_ASSERT(cond)                                                                                               \
    do {                                                                                                               \
        (void)sizeof(!(cond));                                                                                         \
    } while (0)
#define ZOK_ASSERT_MSG(cond, ...)                                                                                      \
    do {                                                                                                               \
        (void)sizeof(!(cond));                                                                                         \
    } while (0)
#define ZOK_IF_ASSERTS(...)
#endif
