#pragma once
// One part of an interactive music (resource type 11): a DSP-ADPCM file of
// a whole number of bars. Loading reads only the file's header chunks and,
// when the part belongs to a music that asks for it, its first samples (the
// prebuffer); the rest streams from the disc while it plays. The sound
// adapter reads the file (SoundAdapter::loadMusicPart) and frees what it
// read (unloadMusicPart).
//
// The music that owns the part writes its template copy and marks it as
// belonging to a music before it is loaded; the part is then known by its
// template's name, otherwise by its own.
//
// Loaded on the resource manager's loading thread; read on the main thread
// once loaded.
#include "core/id/StringID.h"
#include "engine/resources/Resource.h"
#include "engine/sound/MusicPart_Template.h"

namespace sorn {
class MemoryBlock;
class WaveFile;
} // namespace sorn

namespace ZOK {

class ResourceGroup;

class MusicPart : public Resource {
    ZOK_DECLARE_CLASS_CRC(MusicPart, Resource)

public:
    explicit MusicPart(const Path& path);
    // flushPhysicalData.
    ~MusicPart() override;

    ResourceType getType() const override { return ResourceType_MusicPart; }
    // The wave file and the prebuffer go back through the sound adapter.
    void flushPhysicalData() override;
    // The adapter reads the cooked file of the path; false when it cannot
    // (getLoadFailureCause says why).
    bool tryLoadFile() override;
    const char* getLoadFailureCause() const override { return m_loadFailure; }

    // The parts of a set as members of the group, in the set's order: each
    // the music part of its template's file (made, or found when the group
    // holds it already), given the template and marked as belonging to a
    // music. `out`, when given, receives them (null for one refused).
    static void addPartsToGroup(const MusicPartSet_Template& set, ResourceGroup& group,
                                Vector<MusicPart*>* out = nullptr);

    // Written by the music that owns the part.
    void setTemplate(const MusicPart_Template& t) { m_template = t; }
    const MusicPart_Template& getTemplate() const { return m_template; }
    void setBelongsToMusic(u32 belongs) { m_belongsToMusic = belongs; }
    u32 getBelongsToMusic() const { return m_belongsToMusic; }
    void setName(StringID name) { m_name = name; }
    const StringID& getName() const { return m_name; }
    // The name the music's part lookup compares: the template's when the
    // part belongs to a music, else its own.
    StringID getPartName() const { return m_belongsToMusic ? m_template.m_name : m_name; }
    // Whether the load reads the first samples into memory.
    bool wantsPrebuffer() const { return m_belongsToMusic != 0 && m_template.m_prefetch != 0; }

    u32 getSamplesPerChannel() const { return m_samplesPerChannel; }
    u32 getDataSize() const { return m_dataSize; }
    u32 getPrebufferSize() const { return m_prebufferSize; }
    // "datS" (two channels interleaved) rather than "datL".
    bool isStereo() const { return m_stereo; }

    // The adapter's side: what it read. The part holds them until the
    // adapter's unloadMusicPart takes them back.
    sorn::WaveFile* getWaveFile() const { return m_waveFile; }
    void setWaveFile(sorn::WaveFile* wave) { m_waveFile = wave; }
    sorn::MemoryBlock* getPrebuffer() const { return m_prebuffer; }
    void setPrebuffer(sorn::MemoryBlock* block, u32 size) {
        m_prebuffer = block;
        m_prebufferSize = block ? size : 0;
    }
    void setData(bool stereo, u32 dataSize, u32 samplesPerChannel) {
        m_stereo = stereo;
        m_dataSize = dataSize;
        m_samplesPerChannel = samplesPerChannel;
    }
    // The cause of a failed load (a static text), null to clear.
    void setLoadFailure(const char* cause) { m_loadFailure = cause; }

private:
    sorn::MemoryBlock* m_prebuffer; // null when none
    sorn::WaveFile* m_waveFile;     // the header chunks, null before loading
    MusicPart_Template m_template;
    u32 m_samplesPerChannel;
    u32 m_dataSize;
    u32 m_belongsToMusic;
    StringID m_name;
    u32 m_prebufferSize;
    bool m_stereo;
    const char* m_loadFailure;
};

} // namespace ZOK
