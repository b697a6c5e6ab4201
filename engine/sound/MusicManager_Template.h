#pragma once
// A music configuration: the music parts (files with their bar counts), the
// music tree that chooses among them, and the descriptions of the tree's
// inputs, in that order (the file format). Read through the template
// database; the music manager plays its musics from it.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "engine/animation/MusicTree.h"
#include "engine/events/InputCriterias.h"
#include "engine/sound/MusicPart_Template.h"
#include "engine/templates/TemplateObj.h"

namespace ZOK {

class MusicManager_Template : public TemplateObj {
    ZOK_DECLARE_CLASS_CRC(MusicManager_Template, TemplateObj)
    ZOK_DECLARE_CREATE_NEW(MusicManager_Template, MemoryId::mId_Factory)

public:
    MusicManager_Template() : m_unread(0) {}
    explicit MusicManager_Template(const Path& path) : TemplateObj(path), m_unread(0) {}
    ~MusicManager_Template() override {}

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The parts, the tree (through its own Serialize), the inputs.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    MusicPartSet_Template m_parts;
    MusicTree_Template m_tree; // its node factory: the music-tree node factory
    Vector<InputDesc> m_inputs;
    u32 m_unread; // outside the format: 0
};

} // namespace ZOK
