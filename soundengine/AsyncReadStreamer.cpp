/*
 * Streams a source through memory: a preload held by the caller, then two buffers filled by
 * background requests. setStreamData names the data, update collects finished requests and issues
 * the next one, and read copies from whichever place holds the read position. The request position
 * runs ahead of the read position, and a drained buffer becomes free for the next request. New
 * data takes over in two steps: the request side restarts at the next update that may read, the
 * read side at seek(0, 0).
 */
#include "soundengine/AsyncReadStreamer.h"

#include "core/Assert.h"
#include "soundengine/SornMemory.h"
#include "soundengine/SornThread.h"
#include "soundengine/StreamingThread.h"

namespace sorn {

AsyncReadStreamer::~AsyncReadStreamer() {
    // Comes first because freeBuffers requires that no read is in flight.
    reinit();
    freeBuffers();
}

void AsyncReadStreamer::clearBuffer(Buffer& buffer) {
    buffer.filled = 0;
    buffer.start = 0;
    buffer.source = nullptr;
    buffer.user = nullptr;
}

bool AsyncReadStreamer::allocateBuffers(u64 size) {
    ZOK_ASSERT_MSG(canReinit(), "stream buffers replaced while the thread fills one");
    if (!canReinit())
        return false;
    freeBuffers();
    for (Buffer& buffer : m_buffers) {
        if (!buffer.data.allocateBuffer(2 * size, MemoryBlock::KindPlain, Memory::TypeStreamBuffer)) {
            // Also releases the first buffer when the second one fails, so there are two buffers
            // or none.
            freeBuffers();
            return false;
        }
        Memory::memZero(buffer.data.getBuffer(), buffer.data.getSize());
        clearBuffer(buffer);
    }
    m_bufferSize = size;
    return true;
}

void AsyncReadStreamer::freeBuffers() {
    ZOK_ASSERT_MSG(canReinit(), "stream buffers freed while the thread fills one");
    for (Buffer& buffer : m_buffers) {
        buffer.data.freeBuffer();
        clearBuffer(buffer);
    }
    m_bufferSize = 0;
}

bool AsyncReadStreamer::setStreamData(void* preload, u64 preloadSize, SeekableStream* source, void* user) {
    m_preload = static_cast<const u8*>(preload);
    m_preloadSize = preload ? preloadSize : 0;
    m_source = source;
    m_user = user;
    m_requestPosition = m_preloadSize;
    // The buffers are not emptied here: their bytes stay readable until update handles the flag,
    // and a request in flight can still finish.
    m_resetPending = true;
    // A size already known is kept, so getSize goes on describing the stream being played until
    // seek takes the new one.
    if (m_totalSize == 0)
        m_totalSize = source ? source->getSize() : 0;
    return true;
}

void AsyncReadStreamer::setStreamingThread(StreamingThread* thread) {
    ZOK_ASSERT_MSG(thread == m_thread || canReinit(), "streaming thread changed while a read is in flight");
    m_thread = thread;
}

bool AsyncReadStreamer::canReinit() const { return !m_buffers[0].request && !m_buffers[1].request; }

void AsyncReadStreamer::update(bool mayRead) {
    if (!m_source)
        return;
    bool busy = false;
    for (Buffer& buffer : m_buffers) {
        if (!buffer.request)
            continue;
        if (buffer.request->getState() != StreamingRequest::StateDone) {
            busy = true;
            continue;
        }
        const u64 got = buffer.request->getBytesRead();
        // Advances by the bytes that arrived, not those asked for, so a short read is continued
        // where it ended.
        m_requestPosition += got;
        buffer.filled = got;
        m_thread->closeReadRequest(buffer.request);
        buffer.request = nullptr;
    }
    // One request at a time: a second one issued now would start at a request position that the
    // first has not advanced yet.
    if (busy || !mayRead)
        return;
    if (m_resetPending) {
        // Repeated here because a request finishing just above may have added bytes of the old
        // data to the position.
        m_requestPosition = m_preloadSize;
        clearBuffer(m_buffers[0]);
        clearBuffer(m_buffers[1]);
        m_resetPending = false;
    }
    if (m_buffers[0].filled && m_buffers[1].filled)
        return;
    if (!m_thread)
        return;
    Buffer& buffer = m_buffers[0].filled ? m_buffers[1] : m_buffers[0];
    const u64 sourceSize = m_source->getSize();
    // With a nominal size of 16384 and a 40000-byte source without preload, the first request
    // takes 16384 bytes. The 23616 left fit in 32768, so the second takes them all and the third
    // has length 0.
    const u64 remaining = sourceSize > m_requestPosition ? sourceSize - m_requestPosition : 0;
    // A tail that fits in the doubled buffer is read at once.
    const u64 length = remaining <= 2 * m_bufferSize ? remaining : m_bufferSize;
    if (length == 0)
        return;
    StreamingRequest* request = m_thread->addReadRequest(m_source, m_requestPosition, length, buffer.data.getBuffer());
    if (!request)
        return; // the table is full: the next update asks again
    buffer.request = request;
    // Stays 0 while the request runs, which makes readStep skip the buffer until update records
    // the bytes read.
    buffer.filled = 0;
    buffer.start = m_requestPosition;
    buffer.source = m_source;
    buffer.user = m_user;
}

u64 AsyncReadStreamer::readStep(u8* dst, u64 size) {
    if (m_readPosition < m_preloadSize) {
        const u64 left = m_preloadSize - m_readPosition;
        const u64 n = size < left ? size : left;
        Memory::memcpy(dst, m_preload + m_readPosition, n);
        return n;
    }
    for (Buffer& buffer : m_buffers) {
        // The valid range is half open: the byte at start + filled belongs to the next buffer.
        if (!buffer.filled || m_readPosition < buffer.start || m_readPosition >= buffer.start + buffer.filled)
            continue;
        const u64 end = buffer.start + buffer.filled;
        const u64 n = size < end - m_readPosition ? size : end - m_readPosition;
        Memory::memcpy(dst, static_cast<const u8*>(buffer.data.getBuffer()) + (m_readPosition - buffer.start), n);
        // Drained to its end: free for the next request.
        if (m_readPosition + n == end)
            clearBuffer(buffer);
        return n;
    }
    // The position is in neither the preload nor a buffer: the data has not arrived, or the stream
    // has ended.
    return 0;
}

u64 AsyncReadStreamer::read(void* dst, u64 size) {
    u8* out = static_cast<u8*>(dst);
    u64 done = 0;
    // Example: with 100 preload bytes left and 300 wanted, the first step copies 100 and the
    // second up to 200 from a buffer.
    for (int step = 0; step < 2 && done < size; ++step) {
        const u64 n = readStep(out + done, size - done);
        if (n == 0)
            break;
        done += n;
        m_readPosition += n;
    }
    return done;
}

bool AsyncReadStreamer::seek(i64 offset, int origin) {
    if (offset != 0 || origin != 0)
        return false;
    m_totalSize = m_source ? m_source->getSize() : 0;
    m_readPosition = 0;
    return true;
}

void AsyncReadStreamer::resetWritePos() { m_requestPosition = m_preloadSize; }

void AsyncReadStreamer::finishReadsFrom(const SeekableStream* source) {
    for (Buffer& buffer : m_buffers) {
        StreamingRequest* request = buffer.request;
        // Requests on other sources are left running.
        if (!request || buffer.source != source)
            continue;
        // Failure means the thread has already begun the read, so it is polled to its end and
        // closed here instead.
        if (!m_thread->withdrawReadRequest(request)) {
            while (request->getState() == StreamingRequest::StateReading)
                Thread::sleep(ReinitPollMilliseconds);
            m_thread->closeReadRequest(request);
        }
        buffer.request = nullptr;
        clearBuffer(buffer);
    }
}

void AsyncReadStreamer::reinit() {
    for (Buffer& buffer : m_buffers) {
        StreamingRequest* request = buffer.request;
        if (!request)
            continue;
        // Not begun: taken back at once. Begun: the read ends on its own,
        // whether the thread is suspended or stopping.
        if (!m_thread->withdrawReadRequest(request)) {
            while (request->getState() == StreamingRequest::StateReading)
                Thread::sleep(ReinitPollMilliseconds);
            m_thread->closeReadRequest(request);
        }
        buffer.request = nullptr;
    }
    // Done after both requests are gone, so the thread no longer writes into the memory being
    // marked free.
    clearBuffer(m_buffers[0]);
    clearBuffer(m_buffers[1]);
    // The thread pointer and the allocated buffers survive, so the streamer can be given new data
    // without allocating again.
    m_requestPosition = 0;
    m_readPosition = 0;
    m_resetPending = false;
    m_totalSize = 0;
    m_source = nullptr;
    // The preload belongs to the data given: it may go away with it.
    m_preload = nullptr;
    m_preloadSize = 0;
    m_user = nullptr;
}

} // namespace sorn
