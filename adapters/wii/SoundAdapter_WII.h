#pragma once
// The console's sound adapter: the audio library's memory block (71424
// bytes of the second memory bank, 32-byte aligned) is taken when the
// adapter starts and freed when it is destroyed. The sound engine's
// low-level start comes with the sound engine; until then init takes the
// block and the adapter runs with no voice.
#include "engine/adapters/SoundAdapter.h"

namespace ZOK {

class SoundAdapter_WII : public SoundAdapter {
public:
    static constexpr u32 AudioMemorySize = 71424;
    static constexpr u32 AudioMemoryAlign = 32;

    SoundAdapter_WII();
    ~SoundAdapter_WII() override;

    // The base init, then initInternal; 0 when either fails.
    int init(int value) override;
    bool isAvailable() override { return true; }

    const void* getAudioMemory() const { return m_audioMemory; }

private:
    // Takes the audio library's memory; 1 when it is there.
    int initInternal();

    void* m_audioMemory; // owned
};

} // namespace ZOK
