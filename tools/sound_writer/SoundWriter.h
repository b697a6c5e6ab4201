#pragma once
// Writers of the sound test data: DSP-ADPCM encoding, sound files (RIFF
// "WAVE" trees written through the sound engine's own chunk writer), fake
// movies for the movie stand-in, and sound configurations through the
// template's write pass.
#include <string>
#include <utility>
#include <vector>

#include "core/types.h"
#include "soundengine/Voice.h"

namespace ZOK {

class MusicManager_Template;
class MusicPartSet_Template;
class SoundConfig_Template;

namespace tools {

typedef std::vector<u8> SoundBytes;

// The encoder's eight predictor pairs (11-bit fixed point).
extern const i16 DspAdpcmCoefs[16];

// Encodes samples into 8-byte frames (header byte, then 14 nibbles) and
// fills the header (addresses relative to the data block: the first sample
// at nibble 2). With loop, the whole sound loops from its first sample.
void encodeDspAdpcm(const std::vector<i16>& samples, u32 sampleRate, bool loop, sorn::DspAdpcmHeader& header,
                    SoundBytes& data);
// The samples the data decode to (the same arithmetic as the mixer).
std::vector<i16> decodeDspAdpcm(const sorn::DspAdpcmHeader& header, const SoundBytes& data);

struct SoundFileRecipe {
    std::vector<i16> left;
    std::vector<i16> right; // empty: one channel
    u32 sampleRate = 32000;
    bool loop = false;
    bool writeFmt = true;
    bool writeDspL = true;
    bool writeDatL = true;
    // The samples of the left channel under "data" instead of "datL".
    bool dataInsteadOfDatL = false;
    // Stereo data as one "datS" chunk interleaved by 8-byte frames (left,
    // right, left ...) instead of "datL" and "datR" (the headers stay).
    bool interleaved = false;
    // The "fmt " body's format tag (music parts need 2, DSP-ADPCM).
    u16 formatTag = 1;
};

// Two channels' frames, 8 bytes each, interleaved (left first); the shorter
// channel is padded with zero frames.
SoundBytes interleaveDspAdpcmFrames(const SoundBytes& left, const SoundBytes& right);

// A whole sound file.
SoundBytes writeSoundFile(const SoundFileRecipe& recipe);
// A music part file: format tag 2; two channels interleaved under "datS"
// with "dspL" and "dspR", one channel under "datL" with "dspL".
SoundBytes writeMusicPartFile(const std::vector<i16>& left, const std::vector<i16>& right = {}, u32 sampleRate = 32000);

// Any chunk tree: a list when `form` is set ("RIFF" or "LIST" ids), else a
// leaf with its body.
struct RiffNode {
    std::string id;
    std::string form;
    SoundBytes body;
    std::vector<RiffNode> children;
};
RiffNode riffLeaf(const char* id, const SoundBytes& body);
RiffNode riffList(const char* id, const char* form, const std::vector<RiffNode>& children);
// The tree's bytes, written by the chunk writer (empty when a chunk cannot
// be allocated).
SoundBytes writeRiffTree(const RiffNode& root);
// Cue points of a "cue " body ({id, position} each, the four unused words
// zero) and the bodies of "labl" (id, then the text with its terminating 0
// unless `terminated` is false) and "ltxt" (id, sample length, a purpose
// word).
SoundBytes cueBody(const std::vector<std::pair<u32, u32>>& points);
SoundBytes lablBody(u32 id, const char* text, bool terminated = true);
SoundBytes ltxtBody(u32 id, u32 length);

// A fake movie (sdk/movie): frame f's bytes are all (f * 7 + 1) & 0xFF,
// except its first byte, which is f & 0xFF. width x height must be a
// multiple of 4.
SoundBytes writeFakeMovie(u32 frames, u32 width, u32 height, u32 rate, u32 rateDiv = 1);
u8 fakeMovieFrameByte(u32 frame, u32 index);

// A music part set's bytes and a music configuration's (their binary
// write pass), and the read back of a set.
SoundBytes writeMusicPartSet(MusicPartSet_Template& set);
bool readMusicPartSet(MusicPartSet_Template& set, const u8* data, u32 size);
SoundBytes writeMusicConfig(MusicManager_Template& config);

// A configuration's bytes (its binary write pass).
SoundBytes writeSoundConfig(SoundConfig_Template& config);
// Reads bytes into a configuration; false when the read fails.
bool readSoundConfig(SoundConfig_Template& config, const u8* data, u32 size);

} // namespace tools
} // namespace ZOK
