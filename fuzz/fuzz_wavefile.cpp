// Fuzzes the RIFF wave reader: the input is a sound file, read the way the
// sound adapter reads it (data chunks into memory).
//
// A file that reads keeps a tree whose every chunk lies inside the file;
// written back, it reads again to the same bytes. A file that fails keeps
// nothing and holds no sample block.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "soundengine/RiffChunk.h"
#include "soundengine/Serializer.h"
#include "soundengine/SornMemory.h"
#include "tools/sound_writer/SoundWriter.h"

namespace {

std::vector<u8> fuzzWaveWrite(sorn::WaveFile& wave) {
    sorn::MemoryStream out;
    sorn::Serializer s(&out);
    wave.serialize(s);
    return std::vector<u8>(out.getWritten().begin(), out.getWritten().end());
}

bool fuzzWaveRead(sorn::WaveFile& wave, const u8* data, size_t size) {
    sorn::RiffChunkManager::createSingleton();
    sorn::RiffChunkManager::singleton()->m_loadData = true;
    sorn::MemoryStream stream(data, size);
    sorn::Serializer s(&stream);
    return wave.read(s);
}

void fuzzWaveCheckInside(const sorn::RiffChunk* c, size_t size) {
    zokfuzz::check(u64(c->getDataOffset()) <= size, "a chunk starts inside the file");
    for (const sorn::RiffChunk* child : c->getChildren())
        fuzzWaveCheckInside(child, size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    const u32 blocks = sorn::Memory::getMem2BlockCount();
    {
        sorn::WaveFile wave;
        if (!fuzzWaveRead(wave, data, size)) {
            zokfuzz::check(wave.getRoot() == nullptr, "a failed read keeps no tree");
            zokfuzz::check(sorn::Memory::getMem2BlockCount() == blocks, "a failed read keeps no sample block");
            return 0;
        }
        fuzzWaveCheckInside(wave.getRoot(), size);
        const std::vector<u8> once = fuzzWaveWrite(wave);
        sorn::WaveFile back;
        zokfuzz::check(fuzzWaveRead(back, once.data(), once.size()) || once.empty(), "a written tree reads back");
        if (!once.empty())
            zokfuzz::checkSame(fuzzWaveWrite(back), once, "a written tree writes the same bytes again");
    }
    zokfuzz::check(sorn::Memory::getMem2BlockCount() == blocks, "the wave files free their sample blocks");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    auto put = [&](const char* name, const ZOK::tools::SoundFileRecipe& recipe) {
        const std::vector<u8> bytes = ZOK::tools::writeSoundFile(recipe);
        sorn::WaveFile wave;
        if (!fuzzWaveRead(wave, bytes.data(), bytes.size()) || !wave.getChunkData("fmt ")) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    ZOK::tools::SoundFileRecipe mono;
    for (int i = 0; i < 60; ++i)
        mono.left.push_back(i16(i * 500 - 15000));
    put("mono", mono);
    ZOK::tools::SoundFileRecipe stereo = mono;
    stereo.right = mono.left;
    stereo.loop = true;
    put("stereo", stereo);
    ZOK::tools::SoundFileRecipe data = mono;
    data.dataInsteadOfDatL = true;
    put("data", data);
    return failures;
}
