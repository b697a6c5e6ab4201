#include "engine/sound/Sound.h"

#include "core/Assert.h"
#include "core/TemplateSingleton.h"
#include "core/file/FileServer.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/config/EngineConfig.h"
#include "engine/sound/SoundAdapter.h"

namespace ZOK {

Sound::Sound(const Path& path) : Resource(path), m_waveFile(nullptr), m_sequenceOption(0) {}

Sound::~Sound() { unload(); }

void Sound::flushPhysicalData() {
    // The command argument "no_soundfree" keeps every loaded sound.
    const EngineConfig* config = EngineConfig::current();
    if (config && !config->soundFreeEnabled)
        return;
    unload();
}

void Sound::unload() {
    if (!m_waveFile)
        return;
    // The adapter that loaded the wave may be gone at teardown, or absent on a platform without sound.
    if (SoundAdapter* adapter = SoundAdapter::instance())
        adapter->unloadSound(this);
}

bool Sound::tryLoadFile() {
    SoundAdapter* adapter = SoundAdapter::instance();
    if (!adapter)
        return false;
    String source;
    getPath().getString(source);
    String file = source;
    ZOK_ASSERT_MSG(TemplateSingleton<FileServer>::instance(), "the record makes the file server");
    if (FileServer* server = TemplateSingleton<FileServer>::instance())
        file = server->getCookedName(source, 1);
    const String8 path(file.cStr());
    return adapter->loadSound(this, path.cStr()) != 0;
}

} // namespace ZOK
