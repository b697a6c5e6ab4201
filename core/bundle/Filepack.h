#pragma once
// One file of a bundle opened for reading. A raw file reads from its copy in
// the bundle; a compressed one was inflated whole when it was opened and
// reads are memory copies. Every read is serialised by the bundle manager's
// access lock. Comes only from BundleFile::fileOpen; give it back through the
// file manager (or delete it).
#include "core/file/File.h"
#include "core/string/String.h"
#include "core/types.h"

namespace ZOK {

class BundleFile;

class Filepack : public File {
public:
    Filepack(BundleFile* bundle, String const& path, u64 position, u64 size, u64 compressedSize);
    // Leaves its bundle's set and frees the inflated content.
    ~Filepack() override;

    // A Filepack is never opened by path.
    bool open(String const& path, u32 mode, u32 flags) override;
    u64 getLastTimeWriteAccess() override { return 0; }
    using File::read;
    using File::write;
    // Never past the end: n is cut to the bytes left. False when the disc
    // read fails or delivers less than that; count gets what was delivered.
    bool read(void* dst, u32 n, u32* count) override;
    // Bundles are read-only: false, nothing written.
    bool write(void const* src, u32 n, u32* count) override;
    void close() override {}
    u64 getLength() override { return m_size; }
    // Origin 0 sets the cursor, 1 moves it. A target outside [0, size] or
    // origin 2 (not supported) answers -1 and leaves the cursor.
    i64 seek(i64 offset, u16 origin) override;
    void* getHandle() override { return nullptr; }

    // Reads n bytes of the stored (compressed) copy at the cursor.
    bool readFromCompressed(void* buffer, u32 n);
    // Takes ownership of the inflated bytes (size bytes, category 26).
    void setContent(u8* content);

    u64 getPosition() const { return m_position; }
    u64 getCursor() const { return m_cursor; }
    bool hasContent() const { return m_content != nullptr; }
    String const& getPath() const { return m_path; }
    BundleFile* getBundle() const { return m_bundle; }
    // Called by a bundle destroyed while this file is open.
    void detachBundle() { m_bundle = nullptr; }

private:
    u64 m_compressedSize;
    u64 m_size;
    u64 m_cursor;
    u64 m_position;
    u8* m_content;
    BundleFile* m_bundle;
    String m_path;
};

} // namespace ZOK
