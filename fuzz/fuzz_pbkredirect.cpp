// Fuzzes the bank-redirect reader ("redirectPatchBank.rpb"): a file that
// reads answers lookups for its own keys and others, and is written, read
// back whole and written again (the same bytes).
#include <cstdint>
#include <vector>

#include "engine/animation/AnimTrackExt.h"
#include "fuzz/AnimationFuzzSupport.h"
#include "fuzz/FuzzSupport.h"
#include "support/AnimationFixtures.h"
#include "tools/writers/AnimationWriter.h"

using namespace ZOK;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Inputs over 1 MiB (0x100000 bytes) are skipped before anything is parsed.
    if (size > 0x100000)
        return 0;
    PbkRedirect r;
    if (!testsupport::readAnimationFile(r, data, size)) {
        // Both containers must be empty after a failure, so a read that stops midway may not leave
        // the paths it had already taken.
        zokfuzz::check(r.m_bankPaths.empty() && r.m_paths.empty(), "a refused file leaves nothing");
        return 0;
    }
    String out;
    // The results are ignored: these lookups only exercise the search, with one string reused as
    // the output.
    for (const String& path : r.m_bankPaths)
        r.findPatchBank(path, out);
    // The two_keys seed stores this key, so inputs grown from it can reach a stored entry.
    r.findPatchBank(String("anim/old.pbk"), out);
    zokfuzz::check(
        zokfuzz::animationRoundTrips<PbkRedirect>(tools::writeRedirectFile(r), tools::writeRedirectFile, true),
        "a written redirect reads back whole");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    auto put = [&](const char* name, const std::vector<u8>& bytes, bool ours) {
        zokfuzz::putAnimationSeed<PbkRedirect>(dir, name, bytes, ours, tools::writeRedirectFile, failures);
    };
    {
        PbkRedirect r;
        put("empty", tools::writeRedirectFile(r), true);
    }
    {
        PbkRedirect r;
        r.m_bankPaths.push_back(String("anim/new.pbk"));
        r.m_paths.add(StringID("anim/old.pbk").getId(), 0);
        // Index 3 lies past the single bank path, while the key above points at entry 0.
        r.m_paths.add(StringID("anim/other.pbk").getId(), 3);
        put("two_keys", tools::writeRedirectFile(r), true);
    }
    {
        // By hand: one path, one key, no index.
        testsupport::Bytes f;
        testsupport::putBE32(f, 1);
        testsupport::putBE32(f, 1);
        // The length of 1 counts characters: each takes two bytes, high byte first.
        f.push_back(0);
        f.push_back('a');
        testsupport::putBE32(f, 1);
        testsupport::putBE32(f, StringID("x").getId());
        testsupport::putBE32(f, 0);
        put("hand_written", f, false);
    }
    return failures;
}
