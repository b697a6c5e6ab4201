#pragma once
// A double-buffered reader of a stream: reads are served from a prefix
// already in memory (the preload), then from two buffers that the streaming
// thread fills in the background, one request at a time; a tail of at most
// twice the nominal buffer size is read in one request. update (every
// frame) takes finished reads and asks for the next; read copies what has
// arrived and returns short (0 at worst) when the data is not there yet,
// which the caller treats as an underrun.
//
// Threads: everything here runs on the main thread; the streaming thread
// only writes into the buffer named by a request. A buffer whose request is
// in flight is never read or refilled, so its memory needs no lock. Buffers
// are allocated once (allocateBuffers); update and read never allocate.
#include "core/types.h"
#include "soundengine/MemoryBlock.h"
#include "soundengine/Serializer.h"

namespace sorn {

class StreamingRequest;
class StreamingThread;

class AsyncReadStreamer : public SeekableStream {
public:
    // Polling period of reinit while the thread finishes a read.
    enum : u32 { ReinitPollMilliseconds = 1 };

    AsyncReadStreamer() {}
    // Back to idle (as reinit), then the buffers are freed.
    ~AsyncReadStreamer() override;

    // Two buffers of twice the nominal size, zeroed. False (and no buffers)
    // when one cannot be allocated; never while a read is in flight.
    bool allocateBuffers(u64 size);
    void freeBuffers();
    // The preload (the first preloadSize bytes of the source, held by the
    // caller), the source and the caller's pointer. The read position moves
    // back to the preload's end at the next update that may issue reads.
    bool setStreamData(void* preload, u64 preloadSize, SeekableStream* source, void* user);
    // The thread must not change while a read is in flight.
    void setStreamingThread(StreamingThread* thread);
    // Takes the finished reads; then, when mayRead and nothing is in
    // flight, asks for the next range into the first free buffer.
    void update(bool mayRead);
    // No read in flight.
    bool canReinit() const;
    // Back to idle: a pending read the thread has not begun is withdrawn,
    // a read in progress is waited for (it always ends); the buffers are
    // emptied and the data, the source and the positions forgotten.
    void reinit();
    // The next request starts again at the preload's end.
    void resetWritePos();
    // A read from that source that the thread has not finished is taken
    // back when not begun, or waited for; its buffer is emptied. After it
    // the thread no longer touches the source for this streamer.
    void finishReadsFrom(const SeekableStream* source);

    // The stream's `stream`: copies at most size bytes in at most two
    // steps (preload, then a buffer; or a buffer, then the other).
    u64 read(void* dst, u64 size) override;
    u64 write(const void*, u64) override { return 0; }
    // Only seek(0, 0): back to the first byte (the total size is taken from
    // the source again). Any other seek changes nothing and answers false.
    bool seek(i64 offset, int origin) override;
    u64 getPosition() const override { return m_readPosition; }
    // The total size while a source is set, else 0.
    u64 getSize() const override { return m_source ? m_totalSize : 0; }
    bool isWriting() const override { return false; }

    // For tests.
    u64 getNominalBufferSize() const { return m_bufferSize; }
    u64 getRequestPosition() const { return m_requestPosition; }
    u64 getBufferFilled(u32 index) const { return m_buffers[index].filled; }
    u64 getBufferStart(u32 index) const { return m_buffers[index].start; }
    const StreamingRequest* getBufferRequest(u32 index) const { return m_buffers[index].request; }
    const void* getBufferData(u32 index) const { return m_buffers[index].data.getBuffer(); }

private:
    struct Buffer {
        MemoryBlock data;                    // twice the nominal size
        u64 filled = 0;                      // bytes of valid data, 0 = free
        u64 start = 0;                       // stream offset of the first valid byte
        StreamingRequest* request = nullptr; // in flight, or null
        SeekableStream* source = nullptr;    // what the request reads from
        void* user = nullptr;                // copied from the streamer
    };

    static void clearBuffer(Buffer& buffer);
    // Copies from the preload or from the buffer holding the read position;
    // 0 when it is in neither.
    u64 readStep(u8* dst, u64 size);

    Buffer m_buffers[2];
    u64 m_bufferSize = 0;      // nominal
    u64 m_readPosition = 0;    // the next byte read returns
    u64 m_requestPosition = 0; // the next byte to ask the thread for
    u64 m_totalSize = 0;       // the source's size, 0 until known
    u64 m_preloadSize = 0;
    const u8* m_preload = nullptr;
    SeekableStream* m_source = nullptr; // null = no data
    void* m_user = nullptr;
    StreamingThread* m_thread = nullptr;
    bool m_resetPending = false;
};

} // namespace sorn
