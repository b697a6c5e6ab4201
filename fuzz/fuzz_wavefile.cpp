// Fuzzes the RIFF wave reader: the input is a sound file, read the way the
// sound adapter reads it (data chunks into memory), with the marker chunks
// ("cue ", "labl", "ltxt") registered as well so that the marker map is
// built from what was read.
//
// A file that reads keeps a tree whose every chunk lies inside the file and
// markers whose labels end inside their chunks. Written back, it reads
// again to a tree with the same loaded leaves (ids, sizes, bytes, in order)
// and writes the same bytes again. A file that fails keeps nothing and holds
// no sample block.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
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

void fuzzWaveRegistry() {
    static bool markersRegistered = false;
    sorn::RiffChunkManager::createSingleton();
    sorn::RiffChunkManager* registry = sorn::RiffChunkManager::singleton();
    if (!markersRegistered) {
        for (const char* id : {"cue ", "labl", "ltxt"})
            registry->addType(id, false);
        markersRegistered = true;
    }
    registry->m_loadData = true;
}

bool fuzzWaveRead(sorn::WaveFile& wave, const u8* data, size_t size) {
    fuzzWaveRegistry();
    sorn::MemoryStream stream(data, size);
    sorn::Serializer s(&stream);
    return wave.read(s);
}

void fuzzWaveCheckInside(const sorn::RiffChunk* c, size_t size) {
    zokfuzz::check(u64(c->getDataOffset()) <= size, "a chunk starts inside the file");
    for (const sorn::RiffChunk* child : c->getChildren())
        fuzzWaveCheckInside(child, size);
}

// The loaded leaves in file order: id, size and bytes.
void fuzzWaveLoadedLeaves(const sorn::RiffChunk* c, std::vector<u8>& out) {
    if (c->isListOrRiff()) {
        for (const sorn::RiffChunk* child : c->getChildren())
            fuzzWaveLoadedLeaves(child, out);
        return;
    }
    if (!c->getData())
        return;
    const u32 id = c->getId();
    const u32 size = c->getSize();
    out.insert(out.end(), reinterpret_cast<const u8*>(&id), reinterpret_cast<const u8*>(&id) + 4);
    out.insert(out.end(), reinterpret_cast<const u8*>(&size), reinterpret_cast<const u8*>(&size) + 4);
    const u8* body = static_cast<const u8*>(c->getData());
    out.insert(out.end(), body, body + size);
}

// Whether the text lies in a loaded "labl" body and ends inside it.
bool fuzzWaveLabelInside(const sorn::RiffChunk* c, const char* text) {
    if (c->isListOrRiff()) {
        for (const sorn::RiffChunk* child : c->getChildren())
            if (fuzzWaveLabelInside(child, text))
                return true;
        return false;
    }
    const char* body = static_cast<const char*>(c->getData());
    if (!body || c->getId() != sorn::RiffChunkManager::getTypeIdFromName("labl") || text < body + 4 ||
        text >= body + c->getSize())
        return false;
    return std::memchr(text, 0, size_t(body + c->getSize() - text)) != nullptr;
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
        for (const sorn::WaveFile::Marker& m : wave.getMarkers())
            zokfuzz::check(fuzzWaveLabelInside(wave.getRoot(), m.info.label), "a marker's label ends in its chunk");
        const std::vector<u8> once = fuzzWaveWrite(wave);
        sorn::WaveFile back;
        zokfuzz::check(fuzzWaveRead(back, once.data(), once.size()) || once.empty(), "a written tree reads back");
        if (!once.empty()) {
            std::vector<u8> leaves, leavesBack;
            fuzzWaveLoadedLeaves(wave.getRoot(), leaves);
            fuzzWaveLoadedLeaves(back.getRoot(), leavesBack);
            zokfuzz::checkSame(leavesBack, leaves, "a written tree reads back to the same loaded leaves");
            zokfuzz::checkSame(fuzzWaveWrite(back), once, "a written tree writes the same bytes again");
        }
    }
    zokfuzz::check(sorn::Memory::getMem2BlockCount() == blocks, "the wave files free their sample blocks");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    using namespace ZOK::tools;
    int failures = 0;
    auto put = [&](const char* name, const std::vector<u8>& bytes) {
        sorn::WaveFile wave;
        if (bytes.empty() || !fuzzWaveRead(wave, bytes.data(), bytes.size())) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    SoundFileRecipe mono;
    for (int i = 0; i < 60; ++i)
        mono.left.push_back(i16(i * 500 - 15000));
    put("mono", writeSoundFile(mono));
    SoundFileRecipe stereo = mono;
    stereo.right = mono.left;
    stereo.loop = true;
    put("stereo", writeSoundFile(stereo));
    SoundFileRecipe data = mono;
    data.dataInsteadOfDatL = true;
    put("data", writeSoundFile(data));

    // Odd leaves (each followed by its pad) and leaves no registry knows.
    put("odd_and_unregistered",
        writeRiffTree(riffList("RIFF", "WAVE",
                               {riffLeaf("fmt ", {0, 2, 0, 1, 0}), riffLeaf("zzzz", {1, 2, 3}),
                                riffList("LIST", "info", {riffLeaf("INAM", {'a', 'b', 'c'}), riffLeaf("dspL", {7})}),
                                riffLeaf("datL", {9, 9, 9})})));
    // Lists nested as deep as the reader follows: the root and 31 more.
    RiffNode deep = riffLeaf("dspL", {1, 2, 3, 4});
    for (u32 depth = sorn::RiffChunk::MaxDepth - 1; depth > 0; --depth)
        deep = riffList("LIST", "nest", {deep});
    put("nesting_limit", writeRiffTree(riffList("RIFF", "WAVE", {deep})));
    // Cue points with labels that end in their chunk and labels that do not.
    put("cue_and_labels",
        writeRiffTree(riffList(
            "RIFF", "WAVE",
            {riffLeaf("cue ", cueBody({{1, 100}, {2, 50}, {3, 70}})),
             riffList("LIST", "adtl",
                      {riffLeaf("labl", lablBody(1, "intro")), riffLeaf("ltxt", ltxtBody(1, 400)),
                       riffLeaf("labl", lablBody(2, "loop")), riffLeaf("labl", lablBody(3, "open", false))})})));
    return failures;
}
