#pragma once
// The game's music configuration ("imt" files): the engine's configuration
// (music parts, music tree, inputs), then the path of the actor the
// gameplay screen spawns to play the Glets' musical feedback (empty: the
// game configuration's default). The engine's form is a prefix of this
// one: a file of the engine's kind does not read as this class (it ends
// where the path would begin) and is read as the engine's instead.
#include "core/file/Path.h"
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "engine/sound/MusicManager_Template.h"

namespace ZOK {

class Bor_MusicManager_Template : public MusicManager_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_MusicManager_Template, MusicManager_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_MusicManager_Template, MemoryId::mId_Factory)

public:
    Bor_MusicManager_Template() {}
    explicit Bor_MusicManager_Template(const Path& path) : MusicManager_Template(path) {}

    // The engine's fields, then the Glet music actor path.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    const Path& getGletMusicManagerPath() const { return m_gletMusicManagerPath; }
    void setGletMusicManagerPath(const Path& path) { m_gletMusicManagerPath = path; }

private:
    Path m_gletMusicManagerPath; // empty by default
};

} // namespace ZOK
