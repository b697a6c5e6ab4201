// Short-text construction: a text on a thread's reserve (no heap call)
// against std::u16string, for lengths inside and beyond the small-string
// buffer of the standard library.
#include <benchmark/benchmark.h>

#include <string>

#include "core/string/String.h"
#include "core/string/String8.h"

using ZOK::String;
using ZOK::String8;

namespace {

const char16_t Short[] = u"short";
// At 26 characters this text makes the standard string allocate, while the five of Short fit its
// internal buffer. Shortening it would turn the medium cases into a second short case.
const char16_t Medium[] = u"a_medium_length_actor_name"; // past the SSO buffer
// These 39 narrow characters also exceed the usual inline capacity of std::string, which is larger
// in char than in char16_t.
const char Medium8[] = "a_medium_length_actor_name_of_the_level";

struct Reserves {
    Reserves() {
        String::createThreadsData();
        String8::createThreadsData();
    }
};

// The function-local static runs the constructor at the first call, so several benchmarks can ask
// for the reserves and they are created once. Callers do it before their timed loop.
void ensureReserves() { static Reserves reserves; }

void BM_StringReserveShort(benchmark::State& state) {
    ensureReserves();
    for (auto _ : state) {
        String s(Short);
        benchmark::DoNotOptimize(s.cStr());
    }
}
BENCHMARK(BM_StringReserveShort);

void BM_StringReserveMedium(benchmark::State& state) {
    ensureReserves();
    bool inSlot = true;
    for (auto _ : state) {
        String s(Medium);
        // One text placed outside a slot clears the flag for the whole run, which is then reported
        // as an error below instead of passing as a reserve timing.
        inSlot &= s.isInSlot();
        benchmark::DoNotOptimize(s.cStr());
    }
    if (!inSlot)
        state.SkipWithError("text did not take a reserve slot");
}
BENCHMARK(BM_StringReserveMedium);

// Growth is timed here too: 5 characters, then 26 more, then one, ending at 32.
void BM_StringReserveAppend(benchmark::State& state) {
    ensureReserves();
    for (auto _ : state) {
        String s(Short);
        s += Medium;
        s += u'!';
        benchmark::DoNotOptimize(s.cStr());
    }
}
BENCHMARK(BM_StringReserveAppend);

void BM_StringHeapMedium(benchmark::State& state) {
    // The same text without the reserves' help (excluded from them).
    for (auto _ : state) {
        String s;
        // The exclusion is set while the string is still empty, because constructing it from
        // Medium would place the text first.
        s.setReserveExclusion(true);
        s.setText(Medium);
        benchmark::DoNotOptimize(s.cStr());
    }
}
BENCHMARK(BM_StringHeapMedium);

void BM_StdU16StringShort(benchmark::State& state) {
    for (auto _ : state) {
        std::u16string s(Short);
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_StdU16StringShort);

void BM_StdU16StringMedium(benchmark::State& state) {
    for (auto _ : state) {
        std::u16string s(Medium);
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_StdU16StringMedium);

void BM_StdU16StringAppend(benchmark::State& state) {
    for (auto _ : state) {
        std::u16string s(Short);
        s += Medium;
        s += u'!';
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_StdU16StringAppend);

void BM_String8ReserveMedium(benchmark::State& state) {
    ensureReserves();
    for (auto _ : state) {
        String8 s(Medium8);
        benchmark::DoNotOptimize(s.cStr());
    }
}
BENCHMARK(BM_String8ReserveMedium);

void BM_StdStringMedium(benchmark::State& state) {
    for (auto _ : state) {
        std::string s(Medium8);
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_StdStringMedium);

} // namespace

BENCHMARK_MAIN();
