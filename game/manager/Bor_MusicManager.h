#pragma once
// The program's music manager: the engine's, reading the game's kind of
// music configuration (Bor_MusicManager_Template), which may name the actor
// that plays the Glets' musical feedback. The path of the configuration
// added last is kept; a configuration of the engine's kind gives the game
// configuration's default path. The gameplay screen spawns that actor when
// a level starts. Main thread only.
#include "core/file/Path.h"
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "engine/resources/PrefetchFactoryParams.h"
#include "engine/sound/MusicManager.h"

namespace ZOK {

class Bor_MusicManager : public MusicManager {
    ZOK_DECLARE_CLASS_CRC(Bor_MusicManager, MusicManager)
    ZOK_DECLARE_CREATE_NEW(Bor_MusicManager, MemoryId::mId_Factory)

public:
    // The path recorded as a used template; the game's configuration read
    // there (its actor path kept), or else the engine's (the default path
    // kept); what was found installed as the engine installs it.
    void addMusicFromConfigFile(const Path& file) override;

    const Path& getGletMusicManagerPath() const { return m_gletMusicManagerPath; }

    // The prefetch of "imt" files: the game's configuration, prefetched.
    static bool PrefetchImt(const Path& path, PrefetchFactory::Params& params);

private:
    Path m_gletMusicManagerPath;
};

} // namespace ZOK
