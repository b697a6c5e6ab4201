#pragma once
// The thread that reads streamed data in the background. Clients post read
// requests through a message ring and poll each request's state; the
// thread serves one request per 15 ms pass, taking the requests of several
// clients in turn, and never calls back. The passes keep to a grid of 15 ms
// from the loop's start (a pass that comes late does not move the later
// ones), so on a clock that only the main thread moves the passes fall at
// the same times whatever the host's speed; isResting tells the main thread
// that every pass due by now has run.
//
// A request goes free (0) -> pending (1, addReadRequest) -> reading (3, the
// thread has begun) -> done (2) -> free again when the thread takes the
// client's close message. A pending request the client no longer wants is
// withdrawn (4) instead: the thread never begins it, and it stays out of use
// until the thread takes its close message.
//
// Threads: the clients (addReadRequest, withdrawReadRequest,
// closeReadRequest) are the main thread; the loop is the thread's. The ring
// is single-producer single-consumer; a request's state is the one word both
// sides write, with release stores and acquire loads, so the fields and the
// destination bytes written before a state change are seen after it.
#include <atomic>

#include "core/types.h"
#include "soundengine/ThreadBase.h"

namespace sorn {

class SeekableStream;

class StreamingRequest {
public:
    enum State : u32 { StateFree = 0, StatePending = 1, StateDone = 2, StateReading = 3, StateWithdrawn = 4 };

    StreamingRequest() { reinit(); }
    virtual ~StreamingRequest() {}

    // Every field cleared, state free.
    void reinit();
    void setReadRequest(SeekableStream* source, u64 offset, u64 size, void* destination);

    State getState() const { return State(m_state.load(std::memory_order_acquire)); }
    // Bytes the read gave (fewer at the end of the source); read once done.
    u64 getBytesRead() const { return m_bytesRead; }
    SeekableStream* getSource() const { return m_source; }
    u64 getOffset() const { return m_offset; }
    u64 getSize() const { return m_size; }
    void* getDestination() const { return m_destination; }

private:
    friend class StreamingThread;
    void setState(State state) { m_state.store(state, std::memory_order_release); }
    bool changeState(State from, State to) {
        u32 expected = from;
        return m_state.compare_exchange_strong(expected, to, std::memory_order_acq_rel);
    }

    SeekableStream* m_source;
    u64 m_offset; // stream position of the first byte to read
    u64 m_size;   // bytes to read
    u64 m_bytesRead;
    void* m_destination;
    std::atomic<u32> m_state;
};

class StreamingThread : public ThreadBase {
public:
    enum : u32 {
        RequestCount = 256,
        // Two messages per request at most (its add and its close), so a post
        // never finds the ring full.
        RingCapacity = 2 * RequestCount,
        PassMilliseconds = 15,
    };
    enum MessageKind : u32 { MessageAdd = 0, MessageClose = 2 };

    // Every request free, the active table empty; the ring is allocated
    // here (nothing is allocated later).
    StreamingThread();
    // The thread must have ended.
    ~StreamingThread() override;

    void run() override;
    // True: the loop may touch the source now. The engine's subclass
    // suspends the reads by answering false.
    virtual bool canProcessRequest() { return true; }

    // Clears stop and starts the thread (false when it could not start, or
    // while the previous run has not ended).
    bool start();
    // The loop ends after the pass in progress, suspended or not.
    void stop();
    bool isStopRequested() const { return m_stop.load(std::memory_order_acquire); }
    // Asleep until a pass that is still to come: every pass due by now has
    // run (false while a pass runs, before the loop's first pass and after
    // its end).
    bool isResting() const;

    // The first free request (lowest index), filled and pending, with its
    // add message posted; null when all are in use.
    StreamingRequest* addReadRequest(SeekableStream* source, u64 offset, u64 size, void* destination);
    // Takes back a pending request the thread has not begun: true, and its
    // close message is posted (no close is needed after this). False when the
    // thread is reading it or has done it.
    bool withdrawReadRequest(StreamingRequest* request);
    // The client has taken a done request's result: the thread frees it.
    void closeReadRequest(StreamingRequest* request);

    // One pass of the loop without its sleep: the messages, then at most one
    // read. run() calls it; a benchmark may call it on the one thread that
    // is both the client and the server.
    void processPass();

    // A request on the source is pending or being read (main thread).
    bool hasOpenRequestOn(const SeekableStream* source) const;

    // For tests, while the thread is stopped or waits for canProcessRequest.
    const StreamingRequest& getRequest(u32 index) const { return m_requests[index]; }
    const StreamingRequest* getActiveRequest(u32 slot) const { return m_active[slot]; }
    u32 getRotationIndex() const { return m_rotation; }
    u32 getPendingMessageCount() const;

private:
    struct Message {
        u32 kind;
        StreamingRequest* request;
    };

    bool post(u32 kind, StreamingRequest* request);
    // Sleeps until the next pass of the grid (at once when it is due).
    void restUntilNextPass(i64& next);
    void processMessages();
    void serveOneRequest();

    StreamingRequest m_requests[RequestCount];
    StreamingRequest* m_active[RequestCount]; // null = empty slot
    Message* m_ring;                          // RingCapacity messages, Memory::TypeObject
    std::atomic<u32> m_ringRead{0};           // the thread's
    std::atomic<u32> m_ringWrite{0};          // the clients'
    std::atomic<bool> m_stop{false};
    std::atomic<i64> m_restingUntil{0}; // the next pass while asleep, else 0
    u8 m_rotation = 0;                  // the slot each scan starts from
};

} // namespace sorn
