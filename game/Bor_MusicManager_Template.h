#pragma once
// The game's music configuration: the engine's, then the path of the actor
// spawned as a level's Glet music manager. Its create function is its only
// construction: an empty configuration and an empty path. A read of its data
// fails the load (ClassShell) until the configuration's fields are read.
// WAITS: the music configuration's fields.
#include "core/file/Path.h"
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/serialize/ClassShell.h"
#include "engine/sound/MusicManager_Template.h"

namespace ZOK {

class Bor_MusicManager_Template : public ClassShell<MusicManager_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_MusicManager_Template, MusicManager_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_MusicManager_Template, MemoryId::mId_Factory)

public:
    const Path& getGletMusicManagerPath() const { return m_gletMusicManagerPath; }

private:
    Path m_gletMusicManagerPath; // empty by default
};

} // namespace ZOK
