#pragma once
// A read-only file over a copy of some bytes, for tests that stand in for
// the disc. A short-reading file gives one byte less than asked each time
// (a truncated read).
#include <cstring>
#include <vector>

#include "core/file/File.h"
#include "core/types.h"

namespace testsupport {

class MemoryFile : public ZOK::File {
public:
    explicit MemoryFile(const std::vector<u8>& bytes, bool shortRead = false) : m_bytes(bytes), m_short(shortRead) {}
    bool open(ZOK::String const&, u32, u32) override { return true; }
    bool read(void* dst, u32 n, u32* count) override {
        const u32 left = u32(m_bytes.size()) - m_pos;
        u32 take = n < left ? n : left;
        if (m_short && take)
            take -= 1;
        if (take)
            std::memcpy(dst, m_bytes.data() + m_pos, take);
        m_pos += take;
        if (count)
            *count = take;
        return true;
    }
    bool write(void const*, u32, u32* count) override {
        if (count)
            *count = 0;
        return false;
    }
    void close() override {}
    u64 getLength() override { return m_bytes.size(); }
    i64 seek(i64, u16) override { return m_pos; }
    void* getHandle() override { return nullptr; }

private:
    std::vector<u8> m_bytes;
    bool m_short;
    u32 m_pos = 0;
};

} // namespace testsupport
