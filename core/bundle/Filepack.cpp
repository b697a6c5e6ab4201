/*
 * Serves reads of one bundle entry from either inflated bytes in memory or the bundle itself, at
 * the entry's position plus a cursor. read, readFromCompressed and seek share that cursor; the two
 * read methods hold the bundle manager's lock while they copy and advance it, seek takes no lock.
 * setContent switches read to memory, while readFromCompressed still goes to the bundle.
 */
#include "core/bundle/Filepack.h"

#include "core/TemplateSingleton.h"
#include "core/bundle/BundleFile.h"
#include "core/bundle/BundleManager.h"
#include "core/memory/Memory.h"

namespace ZOK {

namespace {

// The access lock of the bundle manager, when one exists.
class AccessLock {
public:
    // Keeps the pointer it locked, so the destructor unlocks the same manager; without a manager
    // nothing is locked.
    AccessLock() : m_manager(TemplateSingleton<BundleManager>::instance()) {
        if (m_manager)
            m_manager->lockAccess();
    }
    ~AccessLock() {
        if (m_manager)
            m_manager->unlockAccess();
    }
    AccessLock(AccessLock const&) = delete;
    AccessLock& operator=(AccessLock const&) = delete;

private:
    BundleManager* m_manager;
};

} // namespace

Filepack::Filepack(BundleFile* bundle, String const& path, u64 position, u64 size, u64 compressedSize)
    : m_compressedSize(compressedSize), m_size(size), m_cursor(0), m_position(position), m_content(nullptr),
      m_bundle(bundle), m_path(path) {}

Filepack::~Filepack() {
    if (m_content)
        Memory::free(m_content);
    m_content = nullptr;
    // Last: once untracked, the bundle may be destroyed by another thread.
    if (m_bundle)
        m_bundle->UntrackReference(this);
}

bool Filepack::open(String const&, u32, u32) { return false; }

bool Filepack::read(void* dst, u32 n, u32* count) {
    if (count)
        *count = 0;
    if (!dst && n)
        return false;
    AccessLock lock;
    // With size 100 and cursor 90, a request for 20 is cut to 10; at the end it becomes 0 and
    // succeeds with a count of 0.
    u64 const left = m_cursor < m_size ? m_size - m_cursor : 0;
    if (n > left)
        n = static_cast<u32>(left);
    bool ok = true;
    u32 got = 0;
    if (n) {
        if (m_content) {
            WII_memcpy(dst, m_content + m_cursor, n);
            got = n;
        } else if (m_bundle) {
            ok = m_bundle->fileRead(m_position + m_cursor, dst, n, got);
        } else {
            ok = false;
        }
    }
    m_cursor += got;
    if (count)
        *count = got;
    return ok;
}

// Even a partial read moves the cursor, so seek back to 0 before reading inflated content from its
// start.
bool Filepack::readFromCompressed(void* buffer, u32 n) {
    if (!m_bundle || (!buffer && n))
        return false;
    AccessLock lock;
    u32 got = 0;
    bool const ok = m_bundle->fileRead(m_position + m_cursor, buffer, n, got);
    m_cursor += got;
    return ok && got == n;
}

bool Filepack::write(void const*, u32, u32* count) {
    if (count)
        *count = 0;
    return false;
}

i64 Filepack::seek(i64 offset, u16 origin) {
    i64 target;
    switch (origin) {
    case 0:
        target = offset;
        break;
    case 1:
        target = static_cast<i64>(m_cursor) + offset;
        break;
    default:
        return -1;
    }
    // The end itself is a valid target: with size 100 and cursor 40, moving by 60 gives 100,
    // moving by 61 gives -1.
    if (target < 0 || static_cast<u64>(target) > m_size)
        return -1;
    m_cursor = static_cast<u64>(target);
    return target;
}

void Filepack::setContent(u8* content) {
    if (m_content)
        Memory::free(m_content);
    m_content = content;
}

} // namespace ZOK
