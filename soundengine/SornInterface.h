#pragma once
// The bridge to the sound engine's low level: starts and stops the
// audio-callback rings, the chunk registry and the disc-error pause table,
// and sets the output mode from the console's sound mode.
#include "core/types.h"

namespace ZOK {

class SornInterface {
public:
    struct InitStruct {
        void* audioMemory = nullptr; // the audio library's block
        u32 audioMemorySize = 0;
        // The console's sound mode: 1 mono, 2 stereo, 3 surround, 0 unknown
        // (read through the system adapter by the caller).
        u32 soundMode = 2;
    };

    // False without audio memory.
    static bool initLowLevelAudio(InitStruct const* init);
    static void shutdownLowLevelAudio();
    static bool isLowLevelAudioRunning();
};

} // namespace ZOK
