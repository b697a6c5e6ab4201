/*
 * Defers opening a file to the reading side: a name and an optional start offset are stored first,
 * and the next read swaps the old file for the named one, applies the offset and then reads. Until
 * that read, position queries and seeks concern the stored offset, not the file still open.
 */
#include "soundengine/ReadFileStream.h"

#include "core/Assert.h"
#include "core/file/File.h"
#include "engine/adapters/FileManager.h"
#include "soundengine/StreamingThread.h"

namespace ZOK {

ReadFileStream::ReadFileStream() : m_pendingPosition(0), m_file(nullptr), m_size(0), m_position(0), m_reads(0) {}

ReadFileStream::~ReadFileStream() { close(); }

// The name has no lock of its own; the handover relies on no read running or being queued. The old
// file is not closed here but in openPending.
void ReadFileStream::setPendingName(const String& name, const sorn::StreamingThread* streamer) {
    ZOK_ASSERT_MSG(m_reads.load(std::memory_order_acquire) == 0, "a stream's file changes while it is read");
    ZOK_ASSERT_MSG(!streamer || !streamer->hasOpenRequestOn(this),
                   "a stream's file changes while a read request on it is pending");
    m_pendingName = name;
}

void ReadFileStream::openPending() {
    const String name = m_pendingName;
    // Cleared before the opening, so a file that fails to open is not tried again: later reads
    // give 0 bytes until a new name is set.
    m_pendingName.clear();
    close();
    FileManager* files = FileManager::instance();
    ZOK_ASSERT_MSG(files, "a sound stream opens a file before the file manager exists");
    if (files) {
        files->reloadBundles();
        m_file = files->openFile(name, FILE_MODE_READ);
        // The open file's own length: the file manager's size query knows
        // only the files of bundles.
        m_size = m_file ? m_file->getLength() : 0;
    }
    // close() has already set the position to 0, so an offset of 0 needs no seek. If the seek
    // fails, the position is recorded as 0.
    if (m_file && m_pendingPosition) {
        const i64 at = m_file->seek(i64(m_pendingPosition), 0);
        m_position = at < 0 ? 0 : u64(at);
    }
    m_pendingPosition = 0;
}

u64 ReadFileStream::read(void* dst, u64 size) {
    // Counted before the name is looked at, so the assertion in setPendingName covers the opening
    // as well as the read itself.
    m_reads.fetch_add(1, std::memory_order_acq_rel);
    if (hasPendingName())
        openPending();
    u64 done = 0;
    if (m_file && size) {
        // The file reads 32-bit counts.
        const u32 n = size > 0xFFFFFFFFull ? 0xFFFFFFFFu : u32(size);
        u32 count = 0;
        m_file->read(dst, n, &count);
        done = count;
        m_position += done;
    }
    m_reads.fetch_sub(1, std::memory_order_acq_rel);
    return done;
}

bool ReadFileStream::seek(i64 offset, int origin) {
    if (hasPendingName()) {
        m_pendingPosition = offset < 0 ? 0 : u64(offset);
        return true;
    }
    if (!m_file || (origin != 0 && origin != 1))
        return false;
    const i64 at = m_file->seek(offset, u16(origin));
    if (at < 0)
        return false;
    m_position = u64(at);
    return true;
}

u64 ReadFileStream::getPosition() const {
    if (hasPendingName())
        return m_pendingPosition;
    return m_file ? m_position : 0;
}

// Leaves the pending name and offset alone: openPending closes the old file first and applies the
// offset afterwards.
void ReadFileStream::close() {
    if (m_file) {
        FileManager* files = FileManager::instance();
        ZOK_ASSERT_MSG(files, "a sound stream closes its file after the file manager is gone");
        if (files)
            files->closeFile(m_file);
    }
    m_file = nullptr;
    m_size = 0;
    m_position = 0;
}

} // namespace ZOK
