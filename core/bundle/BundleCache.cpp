/*
 * Hands out file bytes from a read-ahead window and refills it from the disc file once it is
 * empty. It does not seek, so after moveTo() empties the window the caller must place the file
 * there.
 */
#include "core/bundle/BundleCache.h"

#include "core/file/File.h"
#include "core/memory/Memory.h"

namespace ZOK {

BundleCache::BundleCache(File* file, u32 start)
    : m_file(file), m_capacity(Capacity), m_buffer(nullptr), m_cursor(start), m_end(start), m_failed(false) {
    m_buffer = static_cast<u8*>(Memory::mallocCategory(m_capacity, MemoryId::mId_System));
}

BundleCache::~BundleCache() {
    if (m_buffer)
        Memory::free(m_buffer);
}

void BundleCache::moveTo(u32 position) {
    if (position >= m_cursor && position <= m_end)
        m_cursor = position;
    else
        m_cursor = m_end = position;
}

u32 BundleCache::takeBuffered(u8* buffer, u32 n) {
    u32 const available = m_end - m_cursor;
    u32 const k = n < available ? n : available;
    if (k) {
        // The mask equals a modulo because the capacity is a power of two: position 0x20010 lies
        // at index 0x10.
        WII_memcpy(buffer, m_buffer + (m_cursor & (m_capacity - 1)), k);
        m_cursor += k;
    }
    return k;
}

u32 BundleCache::read(u8* buffer, u32 n) {
    if (!buffer || n == 0 || !m_buffer || !m_file)
        return 0;
    u32 copied = 0;
    while (copied < n) {
        if (m_cursor == m_end) {
            u32 const at = m_end & (m_capacity - 1);
            u32 got = 0;
            // With the end at 0x2F000, the refill starts at index 0xF000 and asks for at most
            // 0x11000 bytes, which stops it at the buffer's end.
            bool const ok = m_file->read(m_buffer + at, m_capacity - at, &got);
            // Bytes delivered before a failure are file bytes: keep them.
            m_end += got;
            if (!ok && got == 0)
                m_failed = true;
            if (got == 0)
                break;
        }
        copied += takeBuffered(buffer + copied, n - copied);
    }
    return copied;
}

} // namespace ZOK
