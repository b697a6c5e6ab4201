#pragma once
// The engine's interface to one open file, and the process-wide callback
// that sees the result of every disc operation (the system-message manager
// installs it to show the console's disc messages and decide the answer).
#include "core/types.h"

namespace ZOK {

class String;

// Kind of operation reported to the result callback. The disc file reports
// reads (1), existence tests (2) and opens (3).
enum FileOperation : i32 {
    FileOperation_None = 0,
    FileOperation_Read = 1,
    FileOperation_Exists = 2,
    FileOperation_Open = 3,
    FileOperation_Write = 4,
    FileOperation_Close = 5
};

typedef int (*FileOperationResultCallback)(FileOperation operation, int result);

// Bits of the `mode` of File::open: create first, open for reading, open for
// writing. 2 reads; 5 creates and writes.
enum : u32 { FILE_MODE_CREATE = 0x1, FILE_MODE_READ = 0x2, FILE_MODE_WRITE = 0x4 };

// Bit of the `flags` of File::open: the console-storage file lives under
// "/tmp/".
enum : u32 { FILE_FLAG_TEMPORARY = 0x8 };

class File {
public:
    virtual ~File();

    virtual bool open(String const& path, u32 mode, u32 flags) = 0;
    // Write time of the file; 0 when the kind of file keeps none.
    virtual u64 getLastTimeWriteAccess();
    // Reads up to n bytes at the current position; count receives the number
    // of bytes delivered (never bytes that were not read from the file).
    virtual bool read(void* dst, u32 n, u32* count) = 0;
    virtual bool read(void* dst, u32 n);
    virtual bool write(void const* src, u32 n, u32* count) = 0;
    virtual bool write(void const* src, u32 n);
    virtual void close() = 0;
    virtual u64 getLength() = 0;
    // origin 0: from the start, 1: from the current position, 2: from the end.
    // Answers the new position.
    virtual i64 seek(i64 offset, u16 origin) = 0;
    // The platform record of the open file.
    virtual void* getHandle() = 0;

    // Installs the process-wide result callback (null removes it) and
    // answers the previous one.
    static FileOperationResultCallback setOnFileOperationResultCallback(FileOperationResultCallback callback);
    // The callback's answer for (operation, result), or result itself when
    // no callback is installed.
    static int callOnResultCallback(int result, FileOperation operation);

    // Opens the path on this object (mode 2 and the flags) and reads it whole
    // into a new 32-byte aligned buffer (release with Memory::alignedFree) of
    // the length rounded up to 32 (the padding is zero), allocated with
    // `memoryFlags` forced for the calling thread. False when the file does
    // not open or is empty (no buffer), or when the read fails (the buffer
    // then stays allocated for the caller). `length`, when given, gets the
    // file's own length (size is the padded one).
    bool fileToBuffer(char const* path, void*& buffer, u32& size, u32 flags, u32 memoryFlags, u32* length = nullptr);
    // Opens the path with mode 5 and the flags, writes the buffer, closes;
    // the write's result, false when the file does not open.
    bool bufferToFile(char const* path, void const* buffer, u32 size, u32 flags);
};

} // namespace ZOK
