#include "engine/sound/MusicPart.h"

namespace ZOK {

MusicPart::MusicPart(const Path& path)
    : Resource(path), m_prebuffer(nullptr), m_waveFile(nullptr), m_samplesPerChannel(0), m_dataSize(0),
      m_belongsToMusic(0), m_name() {}

MusicPart::~MusicPart() { flushPhysicalData(); }

void MusicPart::flushPhysicalData() {
    m_prebuffer = nullptr;
    m_waveFile = nullptr;
}

bool MusicPart::tryLoadFile() { return false; }

} // namespace ZOK
