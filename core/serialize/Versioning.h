#pragma once
// The engine version and the version numbers of the data formats. The
// layout signature ends with the twelve format versions, so a change of any
// of them changes every signature.
#include "core/types.h"

namespace ZOK {

class ArchiveMemory;

class Versioning {
public:
    static constexpr u32 EngineVersion = 24869;
    static constexpr u32 FormatVersionCount = 12;
    // In list order.
    static const u32 FormatVersions[FormatVersionCount];

    // The formats whose readers use their number.
    static constexpr u32 AnimPatchBankVersion = 13; // position 4
    static constexpr u32 AnimTrackVersion = 26;     // position 5
    static constexpr u32 AnimSkeletonVersion = 11;  // position 6
    static constexpr u32 FriseConfigVersion = 75;   // position 10
    static constexpr u32 UVAtlasVersion = 2;        // position 12

    static u32 getEngineVersion() { return EngineVersion; }

    // Writing: appends version as a u32 and answers true. Reading: reads a
    // u32 and answers whether it equals version (false too when the word is
    // not there).
    static bool serializeVersion(ArchiveMemory& archive, u32 version);
    // Writing: appends the twelve versions in list order; reading: skips
    // twelve u32s.
    static void serializeAll(ArchiveMemory& archive);
};

} // namespace ZOK
