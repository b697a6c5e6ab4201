#pragma once
// A file in the console's flash storage (NAND), optionally under "/tmp/",
// for the save-game adapter. Storage errors give false or 0; nothing is
// reported to the result callback.
#include <sdk/nand/nand.h>

#include "core/file/File.h"

namespace ZOK {

class NandFile : public File {
public:
    NandFile();
    ~NandFile() override;
    NandFile(NandFile const&) = delete;
    NandFile& operator=(NandFile const&) = delete;

    // mode bit 0 creates the file first (owner read and write when bit 2 is
    // set, owner read otherwise; an existing file is accepted); (mode >> 1) & 3
    // is the access (1 read, 2 write, 3 both). flags bit 3 puts the path
    // under "/tmp/". A path that does not fit the storage's path buffer is
    // refused.
    bool open(String const& path, u32 mode, u32 flags) override;
    using File::read;
    using File::write;
    // True when all n bytes were transferred; count receives the bytes
    // transferred (0 on a storage error).
    bool read(void* dst, u32 n, u32* count) override;
    bool write(void const* src, u32 n, u32* count) override;
    void close() override;
    u64 getLength() override;
    // The storage's answer: the new position, or a negative storage error.
    i64 seek(i64 offset, u16 origin) override;
    void* getHandle() override;

    bool isOpen() const { return m_open != 0; }

    // Creates the file (see open); success also when it exists already.
    static bool create(char const* path, u32 mode);

private:
    u32 m_open;
    NANDFileInfo m_info;
};

} // namespace ZOK
