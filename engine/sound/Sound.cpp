#include "engine/sound/Sound.h"

#include "core/TemplateSingleton.h"
#include "core/file/FileServer.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/adapters/SoundAdapter.h"

namespace ZOK {

Sound::Sound(const Path& path) : Resource(path), m_waveFile(nullptr), m_reserved(0) {}

Sound::~Sound() { flushPhysicalData(); }

void Sound::flushPhysicalData() {
    if (!m_waveFile)
        return;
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
    if (FileServer* server = TemplateSingleton<FileServer>::instance())
        file = server->getCookedName(source, 1);
    const String8 path(file.cStr());
    return adapter->loadSound(this, path.cStr()) != 0;
}

} // namespace ZOK
