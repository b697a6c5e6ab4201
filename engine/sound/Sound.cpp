#include "engine/sound/Sound.h"

namespace ZOK {

Sound::Sound(const Path& path) : Resource(path), m_adapterData(nullptr), m_reserved(0) {}

Sound::~Sound() { flushPhysicalData(); }

void Sound::flushPhysicalData() { m_adapterData = nullptr; }

bool Sound::tryLoadFile() { return false; }

} // namespace ZOK
