#pragma once
// A read-only stream over a file of the file manager that opens its file
// lazily, on the thread that first reads it: the streamed music gives it the
// cooked name on the main thread, and the streaming thread opens the file at
// its first read (after the file manager's bundles are brought up to date
// for that thread). A seek asked for before the file is open is kept and
// applied at the opening.
//
// The name is set on the main thread while no read request on the stream is
// pending (asserted); every other call runs on the thread that reads.
#include <atomic>

#include "core/string/String.h"
#include "core/types.h"
#include "soundengine/Serializer.h"

namespace sorn {
class StreamingThread;
}

namespace ZOK {

class File;

class ReadFileStream : public sorn::SeekableStream {
public:
    ReadFileStream();
    // Closes the file.
    ~ReadFileStream() override;
    ReadFileStream(const ReadFileStream&) = delete;
    ReadFileStream& operator=(const ReadFileStream&) = delete;

    // The file to open at the next read. `streamer`, when given, is the
    // thread that reads the stream: it must hold no pending request on it.
    void setPendingName(const String& name, const sorn::StreamingThread* streamer = nullptr);
    bool hasPendingName() const { return m_pendingName.getLen() != 0; }

    // With a name pending, closes the open file and opens the named one
    // (0 bytes when it does not open), then reads.
    u64 read(void* dst, u64 size) override;
    u64 write(const void*, u64) override { return 0; }
    // With a name pending, the offset is kept for the opening (the origin is
    // ignored). Without a file, or with origin 2, false.
    bool seek(i64 offset, int origin) override;
    // The kept offset while a name is pending, else the file's position (0
    // without a file).
    u64 getPosition() const override;
    // 0 without a file.
    u64 getSize() const override { return m_file ? m_size : 0; }
    bool isWriting() const override { return false; }
    void close();
    bool isOpen() const { return m_file != nullptr; }

private:
    void openPending();

    String m_pendingName;     // empty when none
    u64 m_pendingPosition;    // a seek before the opening
    File* m_file;             // null when closed
    u64 m_size;               // taken at the opening
    u64 m_position;           // in the open file
    std::atomic<u32> m_reads; // reads in progress (the name may not change then)
};

} // namespace ZOK
