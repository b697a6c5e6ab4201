#pragma once
// A sound-effect resource (type 1): the sound engine's wave file of the
// loaded file, null while not loaded. The sound adapter loads and unloads
// it.
#include "engine/resources/Resource.h"

namespace sorn {
class WaveFile;
}

namespace ZOK {

class Sound : public Resource {
    ZOK_DECLARE_CLASS_CRC(Sound, Resource)

public:
    explicit Sound(const Path& path);
    ~Sound() override;

    ResourceType getType() const override { return ResourceType_Sound; }
    // The adapter deletes the wave file, unless the engine configuration's
    // sound-free switch is off (the destructor always does).
    void flushPhysicalData() override;
    // The adapter loads the cooked file (8-bit path) into the sound.
    bool tryLoadFile() override;

    sorn::WaveFile* getWaveFile() const { return m_waveFile; }
    void setWaveFile(sorn::WaveFile* file) { m_waveFile = file; }
    void* getAdapterData() const { return m_waveFile; }
    // The option a cut-scene's banner gives its lines' voices (kept; the
    // console's sound adapter does not read it).
    i32 getSequenceOption() const { return m_sequenceOption; }
    void setSequenceOption(i32 option) { m_sequenceOption = option; }

private:
    void unload();

    sorn::WaveFile* m_waveFile; // owned by the adapter's loading
    i32 m_sequenceOption;
};

} // namespace ZOK
