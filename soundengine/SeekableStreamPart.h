#pragma once
// A window [start, start + size) onto another stream: positions count from
// the window's start, seeks are clamped to the window (a seek past its end
// lands on its end), and reads and writes stop at its end. The window owns
// nothing: the underlying stream outlives it.
#include "core/types.h"
#include "soundengine/Serializer.h"

namespace sorn {

class SeekableStreamPart : public SeekableStream {
public:
    SeekableStreamPart() {}

    // Stores the window and moves the underlying stream to its start.
    void set(SeekableStream* underlying, u64 start, u64 size);
    SeekableStream* getUnderlying() const { return m_underlying; }
    u64 getStart() const { return m_start; }

    // Nothing while the underlying position lies outside the window.
    u64 read(void* dst, u64 size) override;
    u64 write(const void* src, u64 size) override;
    // The target is clamped to [0, size] instead of refused; true when the
    // underlying stream reached it (false without one).
    bool seek(i64 offset, int origin) override;
    // The underlying position minus the start (0 below the start).
    u64 getPosition() const override;
    u64 getSize() const override { return m_size; }
    bool isWriting() const override { return m_underlying && m_underlying->isWriting(); }

private:
    // Bytes from the underlying position to the window's end, 0 outside.
    u64 roomLeft() const;

    SeekableStream* m_underlying = nullptr;
    u64 m_start = 0;
    u64 m_size = 0;
};

} // namespace sorn
