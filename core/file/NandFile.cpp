/*
 * Adapts the File interface to the console's NAND calls through one NANDFileInfo. open builds a
 * storage name, creates the file if asked and opens it; only then does it set m_open, which read,
 * write, getLength and close test before they call the storage. Opening again first closes the
 * file held.
 */
#include "core/file/NandFile.h"

#include <cstring>

#include "core/string/String.h"

namespace ZOK {

namespace {

char const TmpPrefix[] = "/tmp/";

// Storage name of a path: "/tmp/" in front when asked, each unit its low
// byte. False when it does not fit.
bool toStorageName(String const& path, bool temporary, char (&out)[NAND_MAX_PATH]) {
    // Leaves out the literal's terminator, so "/tmp/" counts 5; the >= below then keeps one byte
    // for the final zero.
    u32 const prefix = temporary ? u32(sizeof(TmpPrefix) - 1) : 0u;
    u32 const len = path.getLen();
    if (prefix + len >= NAND_MAX_PATH)
        return false;
    std::memcpy(out, TmpPrefix, prefix);
    u16 const* units = path.cStr();
    for (u32 i = 0; i < len; ++i)
        out[prefix + i] = static_cast<char>(units[i] & 0xFF);
    out[prefix + len] = 0;
    return true;
}

} // namespace

NandFile::NandFile() : m_open(0) {
    std::memset(&m_info, 0, sizeof(m_info));
    m_info.fd = -1;
}

// A virtual call in a destructor runs this class's own close, which does nothing when the file is
// already closed.
NandFile::~NandFile() { close(); }

bool NandFile::open(String const& path, u32 mode, u32 flags) {
    if (m_open)
        close();
    char name[NAND_MAX_PATH];
    if (!toStorageName(path, (flags & FILE_FLAG_TEMPORARY) != 0, name))
        return false;
    if ((mode & FILE_MODE_CREATE) && !create(name, mode))
        return false;
    // Mode 7 creates the file and gives access 3 (both); mode 2 creates nothing and gives access 1
    // (read).
    u8 const access = static_cast<u8>((mode >> 1) & 3);
    if (NANDOpen(name, &m_info, access) != NAND_RESULT_OK)
        return false;
    m_open = 1;
    return true;
}

bool NandFile::read(void* dst, u32 n, u32* count) {
    if (count)
        *count = 0;
    if (!m_open)
        return false;
    i32 const r = NANDRead(&m_info, dst, n);
    if (count)
        *count = r > 0 ? static_cast<u32>(r) : 0;
    // The sign is tested first because a negative error cast to u32 would be a huge count. Asking
    // for 100 bytes and getting 60 sets count to 60 and answers false.
    return r >= 0 && static_cast<u32>(r) == n;
}

bool NandFile::write(void const* src, u32 n, u32* count) {
    if (count)
        *count = 0;
    // Unlike read, a request for zero bytes is refused here.
    if (!src || n == 0 || !m_open)
        return false;
    i32 const r = NANDWrite(&m_info, src, n);
    if (count)
        *count = r > 0 ? static_cast<u32>(r) : 0;
    return r >= 0 && static_cast<u32>(r) == n;
}

void NandFile::close() {
    if (m_open)
        NANDClose(&m_info);
    m_open = 0;
}

u64 NandFile::getLength() {
    u32 length = 0;
    if (!m_open || NANDGetLength(&m_info, &length) != NAND_RESULT_OK)
        return 0;
    return length;
}

i64 NandFile::seek(i64 offset, u16 origin) {
    // The storage takes a 32-bit offset; without this test 0x80000000 would narrow to a negative
    // one.
    if (offset < -0x7FFFFFFFll - 1 || offset > 0x7FFFFFFFll)
        return NAND_RESULT_INVALID;
    return NANDSeek(&m_info, static_cast<i32>(offset), origin);
}

void* NandFile::getHandle() { return &m_info; }

bool NandFile::create(char const* path, u32 mode) {
    if (!path)
        return false;
    u8 const perm =
        (mode & FILE_MODE_WRITE) ? u8(NAND_PERM_OWNER_READ | NAND_PERM_OWNER_WRITE) : u8(NAND_PERM_OWNER_READ);
    i32 const r = NANDCreate(path, perm, 0);
    return r == NAND_RESULT_OK || r == NAND_RESULT_EXISTS;
}

} // namespace ZOK
