#pragma once
// Streams the sound engine reads its files from, and the serializer over
// one. A stream reads or writes; the serializer keeps the first failure of
// a transfer (a short read, a seek outside the stream, a bad structure
// found by a reader) with its cause, and every transfer after a failure
// moves nothing.
//
// The stream family's operations: `stream(buffer, size)` is read on a
// reading stream and write on a writing one (isWriting is the direction);
// `seek(offset, type)` is seek(offset, origin), whose answer says whether
// the position moved (getPosition gives it); `getCurrentPos` is
// getPosition. The family: MemoryStream, SeekableStreamPart (a window),
// AsyncReadStreamer (double-buffered, fed by the streaming thread) and the
// engine's SimpleCacheReadFileStream.
#include "core/container/Vector.h"
#include "core/types.h"

namespace sorn {

class SeekableStream {
public:
    virtual ~SeekableStream() {}
    // Bytes moved (fewer at the end of the stream).
    virtual u64 read(void* dst, u64 size) = 0;
    virtual u64 write(const void* src, u64 size) = 0;
    // origin 0: from the start, 1: from the current position, 2: from the
    // end. False (position unchanged) when the target is outside [0, size].
    virtual bool seek(i64 offset, int origin) = 0;
    virtual u64 getPosition() const = 0;
    virtual u64 getSize() const = 0;
    virtual bool isWriting() const = 0;
};

// A stream over bytes in memory: reading borrowed bytes, or writing into a
// buffer of its own.
class MemoryStream : public SeekableStream {
public:
    MemoryStream(const void* data, u64 size); // reading
    MemoryStream();                           // writing
    u64 read(void* dst, u64 size) override;
    u64 write(const void* src, u64 size) override;
    bool seek(i64 offset, int origin) override;
    u64 getPosition() const override { return m_position; }
    u64 getSize() const override { return m_writing ? u64(m_buffer.size()) : m_size; }
    bool isWriting() const override { return m_writing; }
    const ZOK::Vector<u8>& getWritten() const { return m_buffer; }

private:
    const u8* m_data;
    u64 m_size;
    u64 m_position;
    bool m_writing;
    ZOK::Vector<u8> m_buffer;
};

enum class SerializerFailure : u8 {
    None = 0,
    NoStream,      // no stream, or it did not open
    TooShort,      // a transfer ran past the end of the stream
    PastParent,    // a chunk runs past the list that holds it
    PastEnd,       // a chunk runs past the end of the file
    TooDeep,       // lists nested deeper than the reader follows
    OutOfMemory,   // a chunk or its body could not be allocated
    MissingChunks, // the file lacks a chunk that the loader needs
};

// The cause in a few words ("chunk runs past the end of the file").
const char* serializerFailureName(SerializerFailure failure);

class Serializer {
public:
    explicit Serializer(SeekableStream* stream);

    bool isWriting() const { return m_stream && m_stream->isWriting(); }
    // False, with the failure set, when fewer than size bytes move.
    bool read(void* dst, u64 size);
    bool write(const void* src, u64 size);
    bool seek(i64 offset, int origin);
    u64 getPosition() const { return m_stream ? m_stream->getPosition() : 0; }
    u64 getSize() const { return m_stream ? m_stream->getSize() : 0; }
    // Bytes between the position and the end of the stream.
    u64 getRemaining() const;

    bool hasError() const { return m_failure != SerializerFailure::None; }
    SerializerFailure getFailure() const { return m_failure; }
    // Where the failure was found (stream position).
    u64 getFailureOffset() const { return m_failureOffset; }
    // Keeps the first failure only.
    void setError(SerializerFailure failure);

private:
    SeekableStream* m_stream;
    SerializerFailure m_failure;
    u64 m_failureOffset;
};

} // namespace sorn
