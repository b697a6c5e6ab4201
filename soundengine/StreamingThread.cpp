/*
 * Serves background reads from a fixed pool of requests. The client side fills a free request and
 * posts its pointer into the ring; each pass of the loop moves new messages into the active table,
 * then reads for one pending request at most. Results come back through the request's state alone,
 * which the client polls. A close message takes a request out of the table and returns it to the
 * pool, so a done request that is not closed keeps its place.
 */
#include "soundengine/StreamingThread.h"

#include "core/Assert.h"
#include "core/thread/ThreadSettings.h"
#include "soundengine/Serializer.h"
#include "soundengine/SornMemory.h"
#include "soundengine/SornThread.h"

namespace sorn {

void StreamingRequest::reinit() {
    m_source = nullptr;
    m_offset = 0;
    m_size = 0;
    m_bytesRead = 0;
    m_destination = nullptr;
    // The state goes last: once the client sees free, it may refill the fields.
    setState(StateFree);
}

void StreamingRequest::setReadRequest(SeekableStream* source, u64 offset, u64 size, void* destination) {
    m_source = source;
    m_offset = offset;
    m_size = size;
    m_destination = destination;
}

StreamingThread::StreamingThread()
    : m_ring(static_cast<Message*>(Memory::malloc(sizeof(Message) * RingCapacity, Memory::TypeObject))) {
    for (u32 i = 0; i < RequestCount; ++i)
        m_active[i] = nullptr;
}

StreamingThread::~StreamingThread() {
    ZOK_ASSERT_MSG(!isRunning(), "streaming thread destroyed while it runs");
    Memory::free(m_ring);
    m_ring = nullptr;
}

bool StreamingThread::start() {
    // Clearing stop under a loop that has not ended yet would keep that loop
    // going beside a new one.
    if (isRunning())
        return false;
    // Cleared before the thread exists, or the new loop could see the previous stop and end at
    // once.
    m_stop.store(false, std::memory_order_release);
    return startThread();
}

void StreamingThread::stop() { m_stop.store(true, std::memory_order_release); }

void StreamingThread::run() {
    i64 next = Thread::now();
    while (!isStopRequested()) {
        // Suspended: ask again a pass later; a stop ends the wait too.
        while (!canProcessRequest()) {
            if (isStopRequested())
                return;
            restUntilNextPass(next);
        }
        processPass();
        if (isStopRequested())
            return;
        restUntilNextPass(next);
    }
}

void StreamingThread::restUntilNextPass(i64& next) {
    // Counts from the previous due time, not from now. With a start at 0, passes are due at 15, 30
    // and 45 ms; if the first ends at 35, the second runs at once and the third still waits for
    // 45.
    next += Thread::millisecondsToTicks(PassMilliseconds);
    m_restingUntil.store(next, std::memory_order_release);
    Thread::sleepUntil(next);
    m_restingUntil.store(0, std::memory_order_release);
}

bool StreamingThread::isResting() const {
    const i64 until = m_restingUntil.load(std::memory_order_acquire);
    // The time is compared too, because a thread whose pass is due may not have woken to clear the
    // word yet.
    return until != 0 && until > Thread::now();
}

void StreamingThread::processPass() {
    processMessages();
    serveOneRequest();
}

bool StreamingThread::post(u32 kind, StreamingRequest* request) {
    const u32 write = m_ringWrite.load(std::memory_order_relaxed);
    // The indices run freely and wrap at 2^32, a multiple of the 512 entries, so the unsigned
    // difference stays the fill count: write 2 minus read 0xFFFFFFFE is 4.
    if (!m_ring || write - m_ringRead.load(std::memory_order_acquire) >= RingCapacity) {
        ZOK_ASSERT_MSG(!m_ring, "streaming thread message ring full");
        return false;
    }
    m_ring[write % RingCapacity] = Message{kind, request};
    m_ringWrite.store(write + 1, std::memory_order_release);
    return true;
}

u32 StreamingThread::getPendingMessageCount() const {
    return m_ringWrite.load(std::memory_order_acquire) - m_ringRead.load(std::memory_order_acquire);
}

StreamingRequest* StreamingThread::addReadRequest(SeekableStream* source, u64 offset, u64 size, void* destination) {
    ZOK_ASSERT_MSG(ZOK::ThreadSettings::isMainThread(), "streaming requests are posted from the main thread");
    if (!source || !m_ring)
        return nullptr;
    for (StreamingRequest& request : m_requests) {
        if (request.getState() != StreamingRequest::StateFree)
            continue;
        request.setReadRequest(source, offset, size, destination);
        request.m_bytesRead = 0;
        request.setState(StreamingRequest::StatePending);
        if (post(MessageAdd, &request))
            return &request;
        request.reinit();
        return nullptr;
    }
    return nullptr;
}

bool StreamingThread::withdrawReadRequest(StreamingRequest* request) {
    ZOK_ASSERT_MSG(ZOK::ThreadSettings::isMainThread(), "streaming requests are withdrawn from the main thread");
    // Competes with the thread's change from pending to reading; the exchange lets one of them
    // win. On false the destination may still be written to.
    if (!request || !request->changeState(StreamingRequest::StatePending, StreamingRequest::StateWithdrawn))
        return false;
    post(MessageClose, request);
    return true;
}

void StreamingThread::closeReadRequest(StreamingRequest* request) {
    ZOK_ASSERT_MSG(ZOK::ThreadSettings::isMainThread(), "streaming requests are closed from the main thread");
    ZOK_ASSERT_MSG(!request || request->getState() == StreamingRequest::StateDone,
                   "closing a streaming request that is not done");
    if (request)
        post(MessageClose, request);
}

void StreamingThread::processMessages() {
    u32 read = m_ringRead.load(std::memory_order_relaxed);
    const u32 write = m_ringWrite.load(std::memory_order_acquire);
    for (; read != write; ++read) {
        const Message message = m_ring[read % RingCapacity];
        if (message.kind == MessageAdd) {
            // A free slot is found: the table is as large as the pool, and a request leaves it
            // before it can be added again.
            for (u32 i = 0; i < RequestCount; ++i) {
                const u32 slot = (m_rotation + i) % RequestCount;
                if (!m_active[slot]) {
                    m_active[slot] = message.request;
                    break;
                }
            }
        } else if (message.kind == MessageClose) {
            // An add and its close can arrive in one pass; the slot just filled is then emptied
            // here. It must be cleared before reinit, after which the client may reuse the
            // request.
            for (u32 slot = 0; slot < RequestCount; ++slot)
                if (m_active[slot] == message.request)
                    m_active[slot] = nullptr;
            message.request->reinit();
        }
    }
    m_ringRead.store(read, std::memory_order_release);
}

void StreamingThread::serveOneRequest() {
    for (u32 i = 0; i < RequestCount; ++i) {
        StreamingRequest* request = m_active[(m_rotation + i) % RequestCount];
        // A request withdrawn meanwhile is passed over.
        if (!request || !request->changeState(StreamingRequest::StatePending, StreamingRequest::StateReading))
            continue;
        SeekableStream* source = request->m_source;
        bool placed = source->getPosition() == request->m_offset;
        if (!placed)
            placed = source->seek(i64(request->m_offset), 0);
        // A source that cannot reach the offset gives nothing rather than
        // the bytes at another place.
        request->m_bytesRead = placed ? source->read(request->m_destination, request->m_size) : 0;
        request->setState(StreamingRequest::StateDone);
        // Moves one slot on, whichever slot was served. The u8 wraps from 255 to 0, matching the
        // 256 slots.
        ++m_rotation;
        return;
    }
}

bool StreamingThread::hasOpenRequestOn(const SeekableStream* source) const {
    for (const StreamingRequest& r : m_requests) {
        // The state is tested before the source, since the thread may be clearing a withdrawn
        // request's source.
        const StreamingRequest::State state = r.getState();
        if ((state == StreamingRequest::StatePending || state == StreamingRequest::StateReading) &&
            r.getSource() == source)
            return true;
    }
    return false;
}

} // namespace sorn
