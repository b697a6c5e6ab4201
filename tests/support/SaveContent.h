#pragma once
// A save slot's content as the game writes it: the universe as the owned
// object "CONTENT" (with the binary serializer a presence word, then the
// records), read and written with the save records' factory as the
// serializer's own.
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "game/Bor_PersistentGameData.h"

namespace testsupport {

inline std::vector<u8> writeSaveContent(ZOK::Bor_PersistentGameData_Universe* universe,
                                             ZOK::ObjectFactory& records) {
    ZOK::ArchiveMemory archive;
    ZOK::CSerializerObjectBinary s(&archive);
    s.setFactory(&records);
    s.SerializeObject("CONTENT", universe, ZOK::ESerializeFlag_DataWrite);
    const u8* data = archive.getData();
    return data ? std::vector<u8>(data, data + archive.getSize()) : std::vector<u8>();
}

// Reads into universe (made when null, deleted when the content holds
// none). False when the read failed; the cause goes to failure.
inline bool readSaveContent(const u8* data, size_t size, ZOK::Bor_PersistentGameData_Universe*& universe,
                            ZOK::ObjectFactory& records, ZOK::ReadFailure* failure = nullptr) {
    ZOK::ArchiveMemory archive(data, u32(size));
    ZOK::CSerializerObjectBinary s(&archive);
    s.setFactory(&records);
    s.SerializeObject("CONTENT", universe, ZOK::ESerializeFlag_DataRead);
    if (failure)
        *failure = s.getReadFailure();
    return !s.hasFailed();
}

} // namespace testsupport
