#pragma once
// Shared by the animation-file fuzz targets: the round trip of a file
// through its class's reader and writer, and the seed writer that checks a
// seed reads (and, when ours, reads back to the same bytes) before writing
// it.
#include <cstdio>
#include <vector>

#include "core/types.h"
#include "fuzz/FuzzSupport.h"
#include "support/AnimationFixtures.h"

namespace zokfuzz {

// Reads bytes whole as a T and writes it again with write: true when the
// write gives the same bytes. With report, a difference is a finding.
template <class T, class Write>
bool animationRoundTrips(const std::vector<u8>& bytes, Write write, bool report = false) {
    T copy;
    if (!testsupport::readAnimationFile(copy, bytes.data(), bytes.size(), true))
        return false;
    const std::vector<u8> again = write(copy);
    if (report)
        checkSame(bytes, again, "a written animation file read back writes the same bytes");
    return again == bytes;
}

// Writes a seed into dir; it must read as a T, and one of ours (written by
// our writer) must round-trip too. The failures found are added to failures.
template <class T, class Write>
void putAnimationSeed(const char* dir, const char* name, const std::vector<u8>& bytes, bool ours, Write write,
                      int& failures) {
    T back;
    if (!testsupport::readAnimationFile(back, bytes.data(), bytes.size(), true) ||
        (ours && !animationRoundTrips<T>(bytes, write))) {
        std::fprintf(stderr, "seed %s does not read back\n", name);
        ++failures;
    }
    if (!writeSeed(dir, name, bytes))
        ++failures;
}

} // namespace zokfuzz
