#pragma once
// The game's project data inside a world file: no field of its own, so its
// cooked form is an empty object. Registered in
// WorldFile::m_projectDataFactory; owned by the world file that names it.
#include "core/object/ClassCRC.h"
#include "engine/world/WorldFile.h"

namespace ZOK {

class Bor_WorldFile : public Interface_WorldFile_ProjectData {
    ZOK_DECLARE_CLASS_CRC(Bor_WorldFile, Interface_WorldFile_ProjectData)
    ZOK_DECLARE_CREATE_NEW(Bor_WorldFile, MemoryId::mId_Factory)

public:
    // Opens the object group and closes it: nothing in between.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override {}
    void applySettings() override {}
};

} // namespace ZOK
