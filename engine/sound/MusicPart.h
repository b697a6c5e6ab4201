#pragma once
// One part of an interactive music (type 11): its headers and prebuffer are
// loaded, the rest streams while it plays. Its identity is Resource's.
#include "core/id/StringID.h"
#include "engine/resources/Resource.h"

namespace ZOK {

class MusicPart : public Resource {
public:
    explicit MusicPart(const Path& path);
    ~MusicPart() override;

    ResourceType getType() const override { return ResourceType_MusicPart; }
    void flushPhysicalData() override;
    // The load fails until the part reader exists.
    // WAITS: the music part reader.
    bool tryLoadFile() override;

    u32 getSamplesPerChannel() const { return m_samplesPerChannel; }
    u32 getDataSize() const { return m_dataSize; }
    const StringID& getName() const { return m_name; }

private:
    void* m_prebuffer;
    void* m_waveFile;
    u32 m_samplesPerChannel;
    u32 m_dataSize;
    u32 m_belongsToMusic;
    StringID m_name;
};

} // namespace ZOK
