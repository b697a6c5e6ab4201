// StringID hashing of typical name lengths, next to the standard library's
// string hash and Bob Jenkins' lookup2 as he published it (no case folding,
// bytes unsigned) over the same bytes, in the same run. On upper-case texts
// the two lookup2s give the same values: the bench checks that first.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/id/StringID.h"

namespace {

// A small rotating set of names so that the loop is not one constant input.
std::vector<std::string> makeNames(size_t length) {
    // The 63 characters are followed by a terminator, which the modulo leaves out through sizeof -
    // 1, so no name holds a zero byte. Name 0 begins a, h, o (indices 0, 7, 14) and name 1 begins
    // n, u (13, 20). As 7 divides 63, a name repeats after 9 characters.
    static char const alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789";
    std::vector<std::string> names;
    // The count is tied to the & 15 mask in the benchmark loops: with fewer names the mask would
    // index past the end. The start index n * 13 differs for each of the 16, so no two names are
    // equal.
    for (size_t n = 0; n < 16; ++n) {
        std::string s;
        for (size_t i = 0; i < length; ++i)
            s.push_back(alphabet[(i * 7 + n * 13) % (sizeof(alphabet) - 1)]);
        names.push_back(s);
    }
    return names;
}

// Names of upper-case letters, digits and '_': no byte is folded.
std::vector<std::string> makeUpperNames(size_t length) {
    // With 37 characters, a prime count, the step of 7 visits every one before repeating.
    // Lower-case letters must stay out, since folding them would make StringID differ from the
    // reference.
    static char const alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789";
    std::vector<std::string> names;
    for (size_t n = 0; n < 16; ++n) {
        std::string s;
        for (size_t i = 0; i < length; ++i)
            s.push_back(alphabet[(i * 7 + n * 13) % (sizeof(alphabet) - 1)]);
        names.push_back(s);
    }
    return names;
}

// lookup2, from its published description: three 32-bit words start at the
// golden ratio (a, b) and the initial value (c); each 12-byte block is added
// little-endian, byte by byte, then mixed; the length goes into c, the last
// 0-11 bytes into a, b and the upper three bytes of c, and a last mix.
#define REF_MIX(a, b, c)                                                                                               \
    {                                                                                                                  \
        a -= b;                                                                                                        \
        a -= c;                                                                                                        \
        a ^= (c >> 13);                                                                                                \
        b -= c;                                                                                                        \
        b -= a;                                                                                                        \
        b ^= (a << 8);                                                                                                 \
        c -= a;                                                                                                        \
        c -= b;                                                                                                        \
        c ^= (b >> 13);                                                                                                \
        a -= b;                                                                                                        \
        a -= c;                                                                                                        \
        a ^= (c >> 12);                                                                                                \
        b -= c;                                                                                                        \
        b -= a;                                                                                                        \
        b ^= (a << 16);                                                                                                \
        c -= a;                                                                                                        \
        c -= b;                                                                                                        \
        c ^= (b >> 5);                                                                                                 \
        a -= b;                                                                                                        \
        a -= c;                                                                                                        \
        a ^= (c >> 3);                                                                                                 \
        b -= c;                                                                                                        \
        b -= a;                                                                                                        \
        b ^= (a << 10);                                                                                                \
        c -= a;                                                                                                        \
        c -= b;                                                                                                        \
        c ^= (b >> 15);                                                                                                \
    }

// Walks the key in 12-byte blocks, then folds in the tail and returns c. The callers here pass 0
// as initval, the value for which the result is compared with StringID.
uint32_t referenceLookup2(unsigned char const* k, uint32_t length, uint32_t initval) {
    uint32_t a = 0x9E3779B9u, b = 0x9E3779B9u, c = initval;
    // len counts down to the tail size while length keeps the full size, which is added to c after
    // the loop.
    uint32_t len = length;
    // A block of exactly 12 bytes is consumed here and leaves an empty tail. A key of 64 bytes
    // runs five rounds and leaves 4 bytes, one of 16 runs one and leaves 4, and one of 8 runs
    // none.
    while (len >= 12) {
        // Assembling each word from single bytes gives the same value on any byte order and needs
        // no alignment of k. The casts come before the shifts because a byte promotes to signed
        // int, where a value of 0x80 or more shifted by 24 would reach the sign bit.
        a += k[0] + (uint32_t(k[1]) << 8) + (uint32_t(k[2]) << 16) + (uint32_t(k[3]) << 24);
        b += k[4] + (uint32_t(k[5]) << 8) + (uint32_t(k[6]) << 16) + (uint32_t(k[7]) << 24);
        c += k[8] + (uint32_t(k[9]) << 8) + (uint32_t(k[10]) << 16) + (uint32_t(k[11]) << 24);
        REF_MIX(a, b, c);
        k += 12;
        len -= 12;
    }
    // The length takes the low end of c, which is why the tail bytes k[8] to k[10] start at a
    // shift of 8 and not 0.
    c += length;
    // Each case adds one byte and falls through to the lower ones, so the entry point decides how
    // many are taken. A tail of 4 enters at case 4 and touches a alone, while a tail of 8 fills b
    // from k[7] down to k[4], then a.
    switch (len) {
    case 11:
        c += uint32_t(k[10]) << 24;
        [[fallthrough]];
    case 10:
        c += uint32_t(k[9]) << 16;
        [[fallthrough]];
    case 9:
        c += uint32_t(k[8]) << 8;
        [[fallthrough]];
    case 8:
        b += uint32_t(k[7]) << 24;
        [[fallthrough]];
    case 7:
        b += uint32_t(k[6]) << 16;
        [[fallthrough]];
    case 6:
        b += uint32_t(k[5]) << 8;
        [[fallthrough]];
    case 5:
        b += k[4];
        [[fallthrough]];
    case 4:
        a += uint32_t(k[3]) << 24;
        [[fallthrough]];
    case 3:
        a += uint32_t(k[2]) << 16;
        [[fallthrough]];
    case 2:
        a += uint32_t(k[1]) << 8;
        [[fallthrough]];
    case 1:
        a += k[0];
        [[fallthrough]];
    default:
        break;
    }
    // This last mix also runs when the tail is empty, so a key of length 0 is still mixed once.
    REF_MIX(a, b, c);
    return c;
}

// Stops at the first name whose two values differ. The comparison holds for names without
// lower-case letters, so it must be given the output of makeUpperNames and not of makeNames.
bool sameAsReference(std::vector<std::string> const& names) {
    for (std::string const& s : names)
        if (ZOK::StringID(s.data(), u32(s.size())).getId() !=
            referenceLookup2(reinterpret_cast<unsigned char const*>(s.data()), uint32_t(s.size()), 0))
            return false;
    return true;
}

void BM_StringIDUpper(benchmark::State& state) {
    auto const names = makeUpperNames(size_t(state.range(0)));
    // The check comes before the timed loop, so it adds nothing to the measurement, and a mismatch
    // ends the benchmark with an error instead of a time for a different hash.
    if (!sameAsReference(names)) {
        state.SkipWithError("StringID differs from the reference lookup2");
        return;
    }
    size_t i = 0;
    for (auto _ : state) {
        // Masking with 15 wraps the index over the 16 names without a division in the timed loop.
        std::string const& s = names[i++ & 15];
        benchmark::DoNotOptimize(ZOK::StringID(s.data(), u32(s.size())).getId());
    }
    // Every name has exactly range(0) bytes, so iterations times that length is the total hashed:
    // 1000 iterations at 64 give 64000 bytes.
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

// Takes the same upper-case names as BM_StringIDUpper, so both compute identical values and the
// gap between their times is down to the implementation.
void BM_Lookup2Reference(benchmark::State& state) {
    auto const names = makeUpperNames(size_t(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        std::string const& s = names[i++ & 15];
        benchmark::DoNotOptimize(
            referenceLookup2(reinterpret_cast<unsigned char const*>(s.data()), uint32_t(s.size()), 0));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

// Mixed-case names with the length passed in, so any cost of case folding is part of this time.
void BM_StringID(benchmark::State& state) {
    auto const names = makeNames(size_t(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        std::string const& s = names[i++ & 15];
        benchmark::DoNotOptimize(ZOK::StringID(s.data(), u32(s.size())).getId());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

// Only a pointer is passed, so the end of the text has to be found from its terminator. Set
// against BM_StringID on the same names, this shows what knowing the length saves.
void BM_StringIDCString(benchmark::State& state) {
    auto const names = makeNames(size_t(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ZOK::StringID(names[i++ & 15].c_str()).getId());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

void BM_StdHash(benchmark::State& state) {
    auto const names = makeNames(size_t(state.range(0)));
    std::hash<std::string_view> const hash;
    size_t i = 0;
    for (auto _ : state) {
        std::string const& s = names[i++ & 15];
        // The view refers to the existing characters, so no string copy is timed. The result is a
        // size_t of the library's own hash, so its speed can be compared with StringID but not its
        // value.
        benchmark::DoNotOptimize(hash(std::string_view(s)));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

} // namespace

// For a hash with 12-byte blocks, 8 is tail only, 16 is one block plus 4 bytes, and 64 is mostly
// whole blocks.
BENCHMARK(BM_StringID)->Arg(8)->Arg(16)->Arg(64);
BENCHMARK(BM_StringIDCString)->Arg(8)->Arg(16)->Arg(64);
BENCHMARK(BM_StdHash)->Arg(8)->Arg(16)->Arg(64);
// This case and the next need the same lengths, or their times could not be set side by side.
BENCHMARK(BM_StringIDUpper)->Arg(8)->Arg(16)->Arg(64);
BENCHMARK(BM_Lookup2Reference)->Arg(8)->Arg(16)->Arg(64);

BENCHMARK_MAIN();
