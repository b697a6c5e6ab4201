#pragma once
// The streamed-voice data provider of a music: it feeds the voice from the
// current music part through a streamer that the music streaming thread
// fills, asks the music for the next part 32000 samples before the current
// one ends (the streamer then reads the next part's prebuffer and file into
// its buffers as they free up) and makes it current 8000 samples before the
// end, so that the voice queues the next part's first samples right behind
// the current part's last ones. Parts are whole bars, so the music stays on
// the beat; a part followed by itself starts again from its first sample.
//
// Two file streams, each with a window on its part's data chunk, serve the
// parts in turn: a part switch sets up the pair the streaming thread is not
// reading, so a read in flight at the switch finishes on the old file.
//
// Threads: everything runs on the main thread but getDspadpcmL/R, which the
// audio callback reads when a buffer of a new part starts playing; the
// headers it reads belong to the pair set up last, which the main thread
// changes only two parts later.
#include <atomic>

#include "core/types.h"
#include "soundengine/AsyncReadStreamer.h"
#include "soundengine/ReadFileStream.h"
#include "soundengine/SeekableStreamPart.h"
#include "soundengine/SoundStreamDataProvider.h"
#include "soundengine/Voice.h"

namespace sorn {
class StreamSoundNative;
class StreamingThread;
} // namespace sorn

namespace ZOK {

class MusicPart;

class ADPCMDataProvider : public sorn::WiiAdpcmSoundStreamDataProvider {
public:
    // The music instance the provider serves: it chooses the part that
    // follows the current one.
    class Instance {
    public:
        virtual ~Instance() {}
        // The loaded part to play next, or null when the music ends.
        virtual const MusicPart* getNextPart() = 0;
    };

    // The streamer's buffers for that many channels (getStreamBufferSize of
    // DSP-ADPCM, the nominal size; twice that per buffer), allocated once.
    explicit ADPCMDataProvider(u32 channels);
    // Waits for the streamer's read in flight, then frees the buffers.
    ~ADPCMDataProvider() override;
    ADPCMDataProvider(const ADPCMDataProvider&) = delete;
    ADPCMDataProvider& operator=(const ADPCMDataProvider&) = delete;

    // The thread that reads the parts' files (the music manager's); handed
    // to the streamer with each part.
    void setStreamingThread(sorn::StreamingThread* thread) { m_thread = thread; }
    sorn::StreamingThread* getStreamingThread() const { return m_thread; }

    // For each play: the instance and voice, the streamer back to idle, no
    // parts; then `part` set up and made current.
    void init(Instance* instance, const MusicPart* part, sorn::StreamSoundNative* voice);
    // The part that follows. Null: the streamer goes back to idle. A part
    // with its wave file: the free file pair opens the part's cooked file at
    // its next read, its window covers the data chunk, the headers come from
    // "dspL" and "dspR", and the streamer takes the prebuffer and the
    // window.
    void setNextPart(const MusicPart* part);

    // A next part chosen since the last call is set up first (see
    // onNextPartChoiceChanged), then the streamer's update.
    void update(bool mayRead) override;
    // The instance's choice of the part that follows may have changed (it
    // plays another node). At the provider's next update, a next part
    // already prefetched but not yet current is asked for again and, when
    // the answer differs, replaced by it before it plays; without one the
    // choice is read at the prefetch point as always.
    void onNextPartChoiceChanged() { m_nextChoiceChanged = true; }
    u64 pullData(void* dst, u64 size) override { return m_streamer.read(dst, size); }
    u64 getRemainingByteSize() override;
    // The current part's data size and samples per channel (0 without one).
    u64 getEntireByteSize() override;
    u64 getEntireSampleSize() override;
    // The streamer's position in samples of one channel (0 without a part).
    u64 getCurrentSamplePosition() override;
    // The current part.
    const void* getCurrentUserObject() override { return m_currentPart; }
    // The next part from the instance (the current one again: it repeats),
    // and the streamer's requests start again after its preload.
    void prefetchNextStream() override;
    // The next part becomes current, read from its first byte.
    void setNextStreamNow() override;
    const sorn::DspAdpcmHeader* getDspadpcmL() override;
    const sorn::DspAdpcmHeader* getDspadpcmR() override;
    // The current part's grid (0 without a part): bars x beats per bar x 24
    // ticks, and the samples per tick (0 without ticks).
    u32 getSizeInTicks() const;
    u32 getSizeInBars() const;
    u32 getNbBeatsPerBar() const;
    double getSamplesPerTicks() const;

    bool canReinit() const { return m_streamer.canReinit(); }
    // The streamer back to idle and no parts.
    void reinit();
    // The voice's (false without one).
    bool isStopping() const;

    const MusicPart* getCurrentPart() const { return m_currentPart; }
    const MusicPart* getNextPart() const { return m_nextPart; }
    Instance* getInstance() const { return m_instance; }
    const sorn::AsyncReadStreamer& getStreamer() const { return m_streamer; }
    // The file pair set up last (0 or 1), and its window.
    u32 getSetupPair() const { return m_setupPair; }
    const sorn::SeekableStreamPart& getWindow(u32 pair) const { return m_files[pair & 1].window; }

private:
    struct FilePair {
        ReadFileStream file;
        sorn::SeekableStreamPart window;
        sorn::DspAdpcmHeader left;
        sorn::DspAdpcmHeader right;
        bool hasLeft = false;
        bool hasRight = false;
    };

    sorn::AsyncReadStreamer m_streamer;
    const MusicPart* m_currentPart = nullptr;
    const MusicPart* m_nextPart = nullptr;
    bool m_nextChoiceChanged = false;
    Instance* m_instance = nullptr;
    sorn::StreamSoundNative* m_voice = nullptr;
    sorn::StreamingThread* m_thread = nullptr;
    FilePair m_files[2];
    u32 m_setupPair = 1;              // main thread
    std::atomic<u32> m_headerPair{1}; // published to the audio callback
};

} // namespace ZOK
