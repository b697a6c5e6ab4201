#pragma once
// The sound engine's low level for a test: the engine's bridge (its
// allocator, the chunk registry, the audio-callback rings and the
// disc-error table) over a fresh mixer.
#include <gtest/gtest.h>
#include <sdk/ai/ai.h>
#include <sdk/ax/ax.h>

#include <memory>
#include <string>
#include <vector>

#include "soundengine/AudioCallback.h"
#include "soundengine/Initializer.h"
#include "soundengine/RiffChunk.h"
#include "soundengine/SornInterface.h"
#include "soundengine/Voice.h"

namespace soundtest {

class SoundEngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        AXHostReset();
        AIHostReset();
        AXInitSpecifyMem(AX_MAX_VOICES, nullptr);
        AXRegisterCallback(&sorn::AudioCallbackManager::staticAudioCallback);
        m_sorn.reset(new ZOK::SornInterface());
        static char memory[32];
        ZOK::SornInterface::InitStruct init;
        init.audioMemory = memory;
        ASSERT_TRUE(m_sorn->initLowLevelAudio(&init));
    }
    void TearDown() override {
        m_sorn.reset();
        AXHostReset();
    }
    // Runs audio frames.
    static void frames(unsigned n) {
        for (unsigned i = 0; i < n; ++i)
            AXHostTick();
    }
    // The output mode the console's sound mode would give.
    static void setMonoOutput(bool mono) {
        sorn::EngineInitializer::InitStruct init;
        init.monoOutput = mono;
        sorn::EngineInitializer::singleton()->initialize(init);
    }

    std::unique_ptr<ZOK::SornInterface> m_sorn;
};

// A chunk's bytes: id, big-endian size, body, pad byte when odd.
inline std::vector<u8> chunkBytes(const char* id, const std::vector<u8>& body) {
    std::vector<u8> out(id, id + 4);
    const u32 n = u32(body.size());
    out.push_back(u8(n >> 24));
    out.push_back(u8(n >> 16));
    out.push_back(u8(n >> 8));
    out.push_back(u8(n));
    out.insert(out.end(), body.begin(), body.end());
    if (n & 1)
        out.push_back(0);
    return out;
}

inline std::vector<u8> listBytes(const char* id, const char* form, const std::vector<std::vector<u8>>& children) {
    std::vector<u8> body(form, form + 4);
    for (const std::vector<u8>& c : children)
        body.insert(body.end(), c.begin(), c.end());
    return chunkBytes(id, body);
}

} // namespace soundtest
