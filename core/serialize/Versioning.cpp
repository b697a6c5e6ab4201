/*
 * Holds the table of format versions and moves version words to or from a memory archive. One
 * method handles a single version and checks it on reading; the other handles the whole table and
 * checks nothing.
 */
#include "core/serialize/Versioning.h"

#include "core/archive/ArchiveMemory.h"

namespace ZOK {

// The order matters as much as the numbers: exchanging two different entries changes the bytes
// written and so the signatures. The named constants must stay at the positions given in the
// header.
const u32 Versioning::FormatVersions[Versioning::FormatVersionCount] = {10,
                                                                        3,
                                                                        1,
                                                                        AnimPatchBankVersion,
                                                                        AnimTrackVersion,
                                                                        AnimSkeletonVersion,
                                                                        8,
                                                                        4,
                                                                        3,
                                                                        FriseConfigVersion,
                                                                        5,
                                                                        UVAtlasVersion};

bool Versioning::serializeVersion(ArchiveMemory& archive, u32 version) {
    if (!archive.isReading()) {
        archive.writeU32(version);
        return true;
    }
    const u32 stored = archive.readU32();
    // The failure test comes first so that whatever a failed read returned cannot pass for a
    // match.
    return !archive.hasFailed() && stored == version;
}

void Versioning::serializeAll(ArchiveMemory& archive) {
    if (archive.isReading()) {
        archive.skip(FormatVersionCount * 4);
        return;
    }
    for (u32 i = 0; i < FormatVersionCount; ++i)
        archive.writeU32(FormatVersions[i]);
}

} // namespace ZOK
