/*
 * Builds the whole-file helpers and short read and write forms on the virtual operations that a
 * derived class supplies. Both helpers open, transfer and close on this same object, and once the
 * open succeeds every return path closes it first. The result callback is one atomic pointer
 * shared by all File objects.
 */
#include "core/file/File.h"

#include <atomic>
#include <cstring>

#include "core/memory/MEM_Manager.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"

namespace ZOK {

namespace {
std::atomic<FileOperationResultCallback> g_resultCallback{nullptr};
}

File::~File() {}

u64 File::getLastTimeWriteAccess() { return 0; }

bool File::read(void* dst, u32 n) {
    u32 count = 0;
    // The count is dropped here, so a short read shows only if the result reports it.
    return read(dst, n, &count);
}

// Implementations of the three-argument write must accept a null count.
bool File::write(void const* src, u32 n) { return write(src, n, nullptr); }

FileOperationResultCallback File::setOnFileOperationResultCallback(FileOperationResultCallback callback) {
    return g_resultCallback.exchange(callback);
}

int File::callOnResultCallback(int result, FileOperation operation) {
    // Loaded once, so the null test and the call use the same pointer even if another thread
    // exchanges it.
    FileOperationResultCallback const callback = g_resultCallback.load();
    return callback ? callback(operation, result) : result;
}

bool File::fileToBuffer(char const* path, void*& buffer, u32& size, u32 flags, u32 memoryFlags, u32* length) {
    buffer = nullptr;
    size = 0;
    if (length)
        *length = 0;
    if (!path || !open(String(path), FILE_MODE_READ, flags))
        return false;
    u64 const fileLength = getLength();
    // The limit keeps the rounding below within 32 bits: one byte more and adding 31 would wrap to
    // 0.
    if (fileLength == 0 || fileLength > 0xFFFFFFE0ull) {
        close();
        return false;
    }
    // For example, 100 bytes give 131, masked down to 128.
    u32 const padded = (static_cast<u32>(fileLength) + 31u) & ~31u;
    bool const pushed = MEM_Manager::PushThreadFlags(memoryFlags);
    void* block = Memory::alignedMalloc(padded, 32);
    if (pushed)
        MEM_Manager::PopThreadFlags();
    if (!block) {
        close();
        return false;
    }
    // The padding after the last byte is never file data: keep it zero.
    std::memset(static_cast<u8*>(block) + fileLength, 0, padded - static_cast<u32>(fileLength));
    buffer = block;
    size = padded;
    if (length)
        *length = static_cast<u32>(fileLength);
    // Only the file's own bytes are read: storage answers a read past the end
    // with fewer bytes, which is no failure here.
    bool const ok = read(block, static_cast<u32>(fileLength));
    close();
    return ok;
}

bool File::bufferToFile(char const* path, void const* buffer, u32 size, u32 flags) {
    if (!path || !open(String(path), FILE_MODE_CREATE | FILE_MODE_WRITE, flags))
        return false;
    bool const ok = write(buffer, size);
    close();
    return ok;
}

} // namespace ZOK
