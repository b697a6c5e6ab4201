/*
 * Maps a window's positions onto the underlying stream and back. The window keeps no position of
 * its own, so moving the underlying stream directly moves the window's position too.
 */
#include "soundengine/SeekableStreamPart.h"

namespace sorn {

void SeekableStreamPart::set(SeekableStream* underlying, u64 start, u64 size) {
    m_underlying = underlying;
    m_start = start;
    m_size = size;
    seek(0, 0);
}

u64 SeekableStreamPart::roomLeft() const {
    if (!m_underlying)
        return 0;
    const u64 at = m_underlying->getPosition();
    // With start 100 and size 50, an underlying position of 120 leaves 30 bytes; 99 or 150 leaves
    // none.
    if (at < m_start || at - m_start >= m_size)
        return 0;
    return m_size - (at - m_start);
}

u64 SeekableStreamPart::read(void* dst, u64 size) {
    const u64 room = roomLeft();
    return room ? m_underlying->read(dst, size < room ? size : room) : 0;
}

u64 SeekableStreamPart::write(const void* src, u64 size) {
    const u64 room = roomLeft();
    return room ? m_underlying->write(src, size < room ? size : room) : 0;
}

bool SeekableStreamPart::seek(i64 offset, int origin) {
    if (!m_underlying || origin < 0 || origin > 2)
        return false;
    const i64 base = origin == 0 ? 0 : (origin == 1 ? i64(getPosition()) : i64(m_size));
    i64 target = base + offset;
    // In a 50-byte window starting at 100, seek(10, 2) aims at 60, is cut to 50 and puts the
    // underlying stream at 150.
    if (target < 0)
        target = 0;
    if (u64(target) > m_size)
        target = i64(m_size);
    return m_underlying->seek(i64(m_start) + target, 0);
}

u64 SeekableStreamPart::getPosition() const {
    if (!m_underlying)
        return 0;
    const u64 at = m_underlying->getPosition();
    return at > m_start ? at - m_start : 0;
}

} // namespace sorn
