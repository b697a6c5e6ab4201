// The music manager's configuration as the fuzz targets read and write it:
// the binary serializer over memory, the music tree's nodes made by the
// program's music-tree node factory.
#pragma once

#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/animation/MusicTree.h"
#include "engine/sound/MusicManager_Template.h"
#include "fuzz/FuzzSupport.h"
#include "gameplay/services/GameplayFactoryFiller.h"

namespace zokfuzz {

// The program's music-tree node factory, made once.
inline ZOK::ObjectFactory& musicNodeFactory() {
    static ZOK::ObjectFactory* factory = nullptr;
    if (!factory) {
        factory = new ZOK::ObjectFactory();
        ZOK::GameplayFactoryFiller::fillMusicTreeComponents(*factory);
    }
    return *factory;
}

inline std::vector<u8> writeMusicConfig(ZOK::MusicManager_Template& config) {
    ZOK::ArchiveMemory archive;
    ZOK::CSerializerObjectBinary s(&archive);
    config.Serialize(&s, ZOK::ESerializeFlag_DataWrite);
    check(!s.hasFailed(), "a configuration writes");
    return bytesOf(archive);
}

// True when the read took every byte; failure (when given) is the serializer's.
inline bool readMusicConfig(ZOK::MusicManager_Template& config, const u8* data, size_t size,
                            ZOK::ReadFailure* failure = nullptr) {
    ZOK::ArchiveMemory archive(data, u32(size));
    ZOK::CSerializerObjectBinary s(&archive);
    config.m_tree.setNodeFactory(&musicNodeFactory());
    config.Serialize(&s, ZOK::ESerializeFlag_DataRead);
    if (failure)
        *failure = s.getReadFailure();
    return !s.hasFailed() && archive.getBytesLeft() == 0;
}

// A read that failed on a class no factory makes names that class by the
// id the data holds where the failure points (0 is an unknown id like any
// other).
inline void checkUnknownClassNamed(const u8* data, size_t size, const ZOK::ReadFailure& failure) {
    if (failure.cause != ZOK::ReadFailureCause::UnknownClass)
        return;
    const size_t at = failure.offset;
    check(at + 4 <= size, "an unknown class is found inside the data");
    const u32 word = u32(data[at]) << 24 | u32(data[at + 1]) << 16 | u32(data[at + 2]) << 8 | u32(data[at + 3]);
    check(failure.detail == word, "an unknown class is named by the id the data holds");
}

} // namespace zokfuzz
