/*
 * Turns 16-bit samples into DSP-ADPCM sound files, and also builds arbitrary chunk trees, fake
 * movies and serialized configuration bytes. For a sound file, a recipe is encoded channel by
 * channel, the results become leaf chunks under one root, and writerWrite turns that root into
 * bytes. The encoder tries its candidates through the same single-sample decoder that
 * decodeDspAdpcm uses, so both follow identical predictor history. Numbers in sound headers and
 * movie headers are stored high byte first, while cue and label bodies are stored low byte first.
 */
#include "tools/sound_writer/SoundWriter.h"

#include <sdk/movie/bink.h>

#include <string.h>

#include <algorithm>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/sound/MusicManager_Template.h"
#include "engine/sound/SoundConfig_Template.h"
#include "soundengine/RiffChunk.h"
#include "soundengine/Serializer.h"

namespace ZOK {
namespace tools {

// Each pair weights the previous sample and the one before it, with 2048 standing for 1.0. Pair 2
// (4096, -2048) thus predicts 2 * h1 - h2, a straight line through the last two samples.
const i16 DspAdpcmCoefs[16] = {
    0, 0, 2048, 0, 4096, -2048, 3584, -1536, 1024, 0, 3072, -1024, 3840, -1920, 1536, -512,
};

namespace {

i16 writerClamp16(i32 v) { return v < -32768 ? -32768 : (v > 32767 ? 32767 : i16(v)); }

// Decodes one signed nibble and advances the caller's history through h1 and h2. The 1024 is half
// a unit before the shift by 11. With nibble 3, scaleShift 4, pair 1 (2048, 0) and h1 = 100, the
// sum is 98304 + 1024 + 204800 = 304128, which gives 148.
i16 writerDecodeOne(i32 nibble, u32 index, u32 scaleShift, i16& h1, i16& h2) {
    const i32 c1 = DspAdpcmCoefs[index * 2];
    const i32 c2 = DspAdpcmCoefs[index * 2 + 1];
    const i32 value = ((nibble * (1 << scaleShift)) << 11) + 1024 + c1 * h1 + c2 * h2;
    const i16 out = writerClamp16(value >> 11);
    // h2 must take the old h1 before h1 is overwritten. The history holds the clamped output, not
    // the raw sum.
    h2 = h1;
    h1 = out;
    return out;
}

// Encodes one frame with one predictor and scale; the squared error.
u64 writerEncodeFrame(const i16* x, u32 n, u32 index, u32 scaleShift, i16 h1, i16 h2, u8* nibbles) {
    u64 error = 0;
    const i32 c1 = DspAdpcmCoefs[index * 2];
    const i32 c2 = DspAdpcmCoefs[index * 2 + 1];
    const i32 step = (1 << scaleShift) << 11;
    for (u32 i = 0; i < 14; ++i) {
        // A short last frame is filled up with zero targets so that all 14 nibbles get a value;
        // the padding is kept out of the error below.
        const i32 target = i < n ? x[i] : 0;
        const i64 residual = (i64(target) << 11) - 1024 - c1 * h1 - c2 * h2;
        // Division truncates toward zero, so each sign is rounded on its magnitude. With a step of
        // 2048, 6000 gives 3 and -6000 gives -3.
        i64 q = residual >= 0 ? (residual + step / 2) / step : -((-residual + step / 2) / step);
        if (q < -8)
            q = -8;
        if (q > 7)
            q = 7;
        // The history follows the decoded output rather than the input, so each later nibble
        // corrects the error left by earlier ones. h1 and h2 are this function's own copies, so a
        // trial leaves the caller's history alone.
        const i16 out = writerDecodeOne(i32(q), index, scaleShift, h1, h2);
        const i64 d = i64(out) - target;
        if (i < n)
            error += u64(d * d);
        // Keeps the low four bits of the two's complement value: -3 is stored as 13.
        nibbles[i] = u8(q & 15);
    }
    return error;
}

// High byte first whatever the host's order: 32000 (0x7D00) becomes 00 00 7D 00.
void writerStore32(u8* p, u32 v) {
    p[0] = u8(v >> 24);
    p[1] = u8(v >> 16);
    p[2] = u8(v >> 8);
    p[3] = u8(v);
}

void writerStore16(u8* p, u16 v) {
    p[0] = u8(v >> 8);
    p[1] = u8(v);
}

// Returns null when the chunk can't be created or filled, having destroyed a half-made one, so
// callers test the result before adding it to a parent.
sorn::RiffChunk* writerLeaf(const char* id, const void* data, u32 size) {
    sorn::RiffChunk* c = sorn::RiffChunk::create();
    if (c && !c->setLeaf(id, data, size)) {
        sorn::RiffChunk::destroy(c);
        return nullptr;
    }
    return c;
}

// The tree's bytes through the chunk writer; the tree is freed.
SoundBytes writerWrite(sorn::RiffChunk* root) {
    sorn::WaveFile wave;
    wave.setRoot(root);
    sorn::MemoryStream stream;
    sorn::Serializer serializer(&stream);
    wave.serialize(serializer);
    // The reference points into the local stream, so the bytes are copied out before it goes out
    // of scope.
    const Vector<u8>& written = stream.getWritten();
    return SoundBytes(written.begin(), written.end());
}

// Encodes the channel whatever the two flags say; they only choose which chunks are added. A chunk
// that can't be made is left out and the rest of the tree is still built.
void writerAddChannel(sorn::RiffChunk* root, const std::vector<i16>& samples, u32 rate, bool loop, const char* headerId,
                      const char* dataId, bool writeHeader, bool writeData) {
    sorn::DspAdpcmHeader header;
    SoundBytes data;
    encodeDspAdpcm(samples, rate, loop, header, data);
    if (writeHeader) {
        u8 bytes[96];
        memset(bytes, 0, sizeof(bytes));
        header.write(bytes);
        if (sorn::RiffChunk* c = writerLeaf(headerId, bytes, sizeof(bytes)))
            root->addChild(c);
    }
    if (writeData)
        if (sorn::RiffChunk* c = writerLeaf(dataId, data.data(), u32(data.size())))
            root->addChild(c);
}

} // namespace

// Works frame by frame: all 8 * 12 = 96 pairings of predictor and scale are tried from the same
// starting history, and the one with the least squared error is written. The choice is made per
// frame, without looking at its effect on later ones.
void encodeDspAdpcm(const std::vector<i16>& samples, u32 sampleRate, bool loop, sorn::DspAdpcmHeader& header,
                    SoundBytes& data) {
    const u32 n = u32(samples.size());
    // Rounds up to whole frames: 30 samples need 3 frames, 24 bytes, the last holding 2 real
    // samples.
    const u32 frames = (n + 13) / 14;
    data.assign(size_t(frames) * 8, 0);
    i16 h1 = 0, h2 = 0;
    for (u32 f = 0; f < frames; ++f) {
        const i16* x = samples.data() + f * 14;
        const u32 count = n - f * 14 < 14 ? n - f * 14 : 14;
        // Starts at the largest value so that the first trial is always taken. The strict
        // comparison below then keeps the earlier candidate on a tie, which makes the output
        // repeatable.
        u64 best = ~u64(0);
        u32 bestIndex = 0, bestScale = 0;
        u8 bestNibbles[14] = {};
        for (u32 index = 0; index < 8; ++index)
            for (u32 scale = 0; scale < 12; ++scale) {
                u8 nibbles[14];
                const u64 e = writerEncodeFrame(x, count, index, scale, h1, h2, nibbles);
                if (e < best) {
                    best = e;
                    bestIndex = index;
                    bestScale = scale;
                    memcpy(bestNibbles, nibbles, sizeof(nibbles));
                }
            }
        u8* out = data.data() + f * 8;
        // Predictor in the high half, scale in the low half: predictor 2 with scale 5 gives 0x25.
        out[0] = u8((bestIndex << 4) | bestScale);
        for (u32 i = 0; i < 14; ++i) {
            // Undoes the four-bit storage (13 becomes -3) so the winning nibbles can be decoded
            // once more. This replay is what moves the real h1 and h2 on to the next frame's
            // start.
            i32 q = bestNibbles[i] >= 8 ? i32(bestNibbles[i]) - 16 : bestNibbles[i];
            writerDecodeOne(q, bestIndex, bestScale, h1, h2);
            // Even samples go to the high half and odd ones to the low half, so sample 13 ends up
            // low in byte 7. The OR relies on data having been zero-filled above.
            out[1 + i / 2] |= (i & 1) ? bestNibbles[i] : u8(bestNibbles[i] << 4);
        }
    }
    memset(&header, 0, sizeof(header));
    header.sampleCount = n;
    // Counts 16 nibbles a frame, including the two of the header byte.
    header.nibbleCount = frames * 16;
    header.sampleRate = sampleRate;
    header.loopFlag = loop ? 1 : 0;
    header.format = 0;
    // Keeps empty input from wrapping below zero; the end address is then 2 and sampleCount 0.
    const u32 last = n ? n - 1 : 0;
    header.loopStart = 2;
    // The address of the last sample itself, not one past it. For 30 samples, last is 29 and the
    // address 2 + 2 * 16 + 1 = 35: frame 2 starts at nibble 32, and its samples at 34.
    header.endAddress = 2 + (last / 14) * 16 + last % 14;
    header.currentAddress = 2;
    for (int i = 0; i < 16; ++i)
        header.coefs[i] = DspAdpcmCoefs[i];
    header.predScale = data.empty() ? 0 : data[0];
    // The loop returns to the first sample, so it starts under the first frame's header byte too.
    header.loopPredScale = header.predScale;
}

// Walks nibble addresses from currentAddress to endAddress inclusive, starting from the header's
// history. It makes one pass and doesn't follow the loop fields.
std::vector<i16> decodeDspAdpcm(const sorn::DspAdpcmHeader& header, const SoundBytes& data) {
    std::vector<i16> out;
    i16 h1 = header.yn1, h2 = header.yn2;
    for (u32 a = header.currentAddress; a <= header.endAddress;) {
        // The first two nibbles of each frame are its header byte, so address 16 moves on to 18.
        if ((a & 15) < 2)
            a = (a & ~15u) + 2;
        const u32 byte = a >> 1;
        // Data shorter than the header claims ends the output early; empty data gives no samples.
        if (byte >= data.size())
            break;
        const u8 ps = data[(a & ~15u) >> 1];
        i32 nibble = (a & 1) ? (data[byte] & 15) : (data[byte] >> 4);
        if (nibble >= 8)
            nibble -= 16;
        out.push_back(writerDecodeOne(nibble, (ps >> 4) & 7, ps & 15, h1, h2));
        ++a;
    }
    return out;
}

// The longer channel sets the length, rounded up to whole frames. With 24 bytes on the left and 16
// on the right, the result is 48 bytes whose last 8 are zero.
SoundBytes interleaveDspAdpcmFrames(const SoundBytes& left, const SoundBytes& right) {
    const size_t frames = (std::max(left.size(), right.size()) + 7) / 8;
    SoundBytes out(frames * 16, 0);
    for (size_t f = 0; f < frames; ++f)
        for (size_t b = 0; b < 8; ++b) {
            if (f * 8 + b < left.size())
                out[f * 16 + b] = left[f * 8 + b];
            if (f * 8 + b < right.size())
                out[f * 16 + 8 + b] = right[f * 8 + b];
        }
    return out;
}

SoundBytes writeSoundFile(const SoundFileRecipe& recipe) {
    sorn::RiffChunk* root = sorn::RiffChunk::create();
    root->setList("RIFF", "WAVE");
    const bool stereo = !recipe.right.empty();
    if (recipe.writeFmt) {
        u8 fmt[16];
        writerStore16(fmt + 0, recipe.formatTag);
        // A non-empty right channel is what makes the file stereo; there is no separate flag.
        writerStore16(fmt + 2, stereo ? 2 : 1);
        writerStore32(fmt + 4, recipe.sampleRate);
        // Bytes per second, at 8 bytes for every 14 samples of a channel: 32000 Hz stereo gives
        // 512000 / 14 = 36571, rounded down.
        writerStore32(fmt + 8, recipe.sampleRate * (stereo ? 2 : 1) * 8 / 14);
        writerStore16(fmt + 12, 8);
        writerStore16(fmt + 14, 4);
        if (sorn::RiffChunk* c = writerLeaf("fmt ", fmt, sizeof(fmt)))
            root->addChild(c);
    }
    // A recipe marked interleaved but with no right channel takes the other branch and is written
    // as plain mono.
    if (stereo && recipe.interleaved) {
        SoundBytes channels[2];
        const std::vector<i16>* samples[2] = {&recipe.left, &recipe.right};
        const char* headerIds[2] = {"dspL", "dspR"};
        for (int c = 0; c < 2; ++c) {
            sorn::DspAdpcmHeader header;
            encodeDspAdpcm(*samples[c], recipe.sampleRate, recipe.loop, header, channels[c]);
            u8 bytes[96];
            memset(bytes, 0, sizeof(bytes));
            header.write(bytes);
            // Skips only the left header chunk. The channel is already encoded by this point,
            // because the shared data chunk below needs it either way.
            if (c == 0 && !recipe.writeDspL)
                continue;
            if (sorn::RiffChunk* chunk = writerLeaf(headerIds[c], bytes, sizeof(bytes)))
                root->addChild(chunk);
        }
        const SoundBytes both = interleaveDspAdpcmFrames(channels[0], channels[1]);
        if (sorn::RiffChunk* chunk = writerLeaf("datS", both.data(), u32(both.size())))
            root->addChild(chunk);
    } else {
        writerAddChannel(root, recipe.left, recipe.sampleRate, recipe.loop, "dspL",
                         recipe.dataInsteadOfDatL ? "data" : "datL", recipe.writeDspL, recipe.writeDatL);
        if (stereo)
            writerAddChannel(root, recipe.right, recipe.sampleRate, recipe.loop, "dspR", "datR", true, true);
    }
    root->computeSizes();
    return writerWrite(root);
}

RiffNode riffLeaf(const char* id, const SoundBytes& body) { return RiffNode{id, "", body, {}}; }

// An empty form would make writerTree treat the node as a leaf and ignore its children.
RiffNode riffList(const char* id, const char* form, const std::vector<RiffNode>& children) {
    return RiffNode{id, form, {}, children};
}

namespace {

// Builds the chunks depth first, keeping the children's order. If one child fails, the list built
// so far is destroyed and null passes up through every level, so writeRiffTree returns empty bytes
// rather than a partial tree.
sorn::RiffChunk* writerTree(const RiffNode& node) {
    if (node.form.empty())
        return writerLeaf(node.id.c_str(), node.body.data(), u32(node.body.size()));
    sorn::RiffChunk* list = sorn::RiffChunk::create();
    if (!list)
        return nullptr;
    list->setList(node.id.c_str(), node.form.c_str());
    for (const RiffNode& child : node.children) {
        sorn::RiffChunk* c = writerTree(child);
        if (!c) {
            sorn::RiffChunk::destroy(list);
            return nullptr;
        }
        list->addChild(c);
    }
    return list;
}

// Little-endian words: the cue and label fields are compared as they lie.
void writerAppendLE(SoundBytes& out, u32 v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(u8(v >> (8 * i)));
}

} // namespace

SoundBytes writeRiffTree(const RiffNode& root) {
    sorn::RiffChunk* tree = writerTree(root);
    return tree ? writerWrite(tree) : SoundBytes();
}

// A count, then 24 bytes for each point, so two points take 4 + 2 * 24 = 52 bytes.
SoundBytes cueBody(const std::vector<std::pair<u32, u32>>& points) {
    SoundBytes out;
    writerAppendLE(out, u32(points.size()));
    for (const std::pair<u32, u32>& p : points) {
        writerAppendLE(out, p.first);
        writerAppendLE(out, p.second);
        for (int i = 0; i < 4; ++i)
            writerAppendLE(out, 0);
    }
    return out;
}

// The length isn't padded here: "ab" with its terminator gives 4 + 2 + 1 = 7 bytes. The text must
// not be null, as its first character is read at once.
SoundBytes lablBody(u32 id, const char* text, bool terminated) {
    SoundBytes out;
    writerAppendLE(out, id);
    for (const char* c = text; *c; ++c)
        out.push_back(u8(*c));
    if (terminated)
        out.push_back(0);
    return out;
}

SoundBytes ltxtBody(u32 id, u32 length) {
    SoundBytes out;
    writerAppendLE(out, id);
    writerAppendLE(out, length);
    writerAppendLE(out, 0x6E676D72); // "rgn " purpose, not read
    return out;
}

// Both values wrap at 256: frame 37 has first byte 37, and 37 * 7 + 1 = 260 leaves 4 in the
// others.
u8 fakeMovieFrameByte(u32 frame, u32 index) { return index == 0 ? u8(frame) : u8(frame * 7 + 1); }

// Six words fill the first 24 bytes of the header and the rest of it stays zero; the frames follow
// without gaps, width * height bytes each.
SoundBytes writeFakeMovie(u32 frames, u32 width, u32 height, u32 rate, u32 rateDiv) {
    SoundBytes out(BINK_FAKE_HEADER_SIZE, 0);
    writerStore32(out.data() + 0, BINK_FAKE_MAGIC);
    writerStore32(out.data() + 4, frames);
    writerStore32(out.data() + 8, width);
    writerStore32(out.data() + 12, height);
    writerStore32(out.data() + 16, rate);
    writerStore32(out.data() + 20, rateDiv);
    const u32 plane = width * height;
    for (u32 f = 0; f < frames; ++f)
        for (u32 i = 0; i < plane; ++i)
            out.push_back(fakeMovieFrameByte(f, i));
    return out;
}

SoundBytes writeMusicPartFile(const std::vector<i16>& left, const std::vector<i16>& right, u32 sampleRate) {
    SoundFileRecipe recipe;
    recipe.left = left;
    recipe.right = right;
    recipe.sampleRate = sampleRate;
    recipe.interleaved = !right.empty();
    recipe.formatTag = 2;
    return writeSoundFile(recipe);
}

SoundBytes writeMusicPartSet(MusicPartSet_Template& set) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    set.Serialize(&s, ESerializeFlag_DataWrite);
    const u8* data = archive.getData();
    // Copied while the archive still exists; an archive with no data gives an empty result.
    return data ? SoundBytes(data, data + archive.getSize()) : SoundBytes();
}

bool readMusicPartSet(MusicPartSet_Template& set, const u8* data, u32 size) {
    ArchiveMemory archive(data, size);
    CSerializerObjectBinary s(&archive);
    set.Serialize(&s, ESerializeFlag_DataRead);
    // Failure is checked once, after the whole pass, and nothing here restores the set's earlier
    // contents, so a caller that gets false can't count on them.
    return !s.hasFailed();
}

SoundBytes writeMusicConfig(MusicManager_Template& config) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    config.Serialize(&s, ESerializeFlag_DataWrite);
    const u8* data = archive.getData();
    return data ? SoundBytes(data, data + archive.getSize()) : SoundBytes();
}

SoundBytes writeSoundConfig(SoundConfig_Template& config) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    config.Serialize(&s, ESerializeFlag_DataWrite);
    const u8* data = archive.getData();
    return data ? SoundBytes(data, data + archive.getSize()) : SoundBytes();
}

bool readSoundConfig(SoundConfig_Template& config, const u8* data, u32 size) {
    ArchiveMemory archive(data, size);
    CSerializerObjectBinary s(&archive);
    config.Serialize(&s, ESerializeFlag_DataRead);
    return !s.hasFailed();
}

} // namespace tools
} // namespace ZOK
