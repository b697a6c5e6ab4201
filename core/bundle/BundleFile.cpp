/*
 * Serves the files packed inside one bundle file. openBundle() opens it and can parse its table
 * into a header that the lookups then query; the header is kept by pointer and not deleted here,
 * so it must outlive its use. fileOpen() picks one stored copy, wraps it in a Filepack and
 * inflates it if it is compressed, while fileRead() fetches raw bytes with or without the cache.
 * These paths share m_headPosition, the place where the disc file stands, which saves seeks and
 * guides the choice of copy. m_openLock guards only the list of open files, not the reads.
 */
#include "core/bundle/BundleFile.h"

#include <algorithm>

#include "core/archive/ArchiveMemory.h"
#include "core/bundle/BundleCache.h"
#include "core/bundle/BundleFormat.h"
#include "core/bundle/BundleServices.h"
#include "core/bundle/Filepack.h"
#include "core/bundle/FilesPosition.h"
#include "core/bundle/SharableBundleHeader.h"
#include "core/file/Path.h"
#include "core/file/hwFile.h"
#include "core/memory/Memory.h"
#include "core/thread/Synchronize.h"

namespace ZOK {

namespace {

// Smallest header size: the boot header and a table's entry count.
constexpr u64 MinHeaderSize = BundleBootHeader::Size + 4;
// Deflate never packs more than 1032 bytes into one; a record claiming more
// is corrupt, and its size is not trusted for an allocation.
constexpr u64 MaxInflateRatio = 1032;

// Whether [H + offset, H + offset + length) lies inside a file of fileLength.
bool copyFits(u64 base, u64 offset, u64 length, u64 fileLength) {
    // Subtracting instead of adding keeps huge offsets from wrapping. With base 100 and a file of
    // 1000 bytes the area is 900: offset 850 with length 50 fits, with length 51 it does not.
    if (base > fileLength)
        return false;
    u64 const area = fileLength - base;
    return offset <= area && length <= area - offset;
}

} // namespace

BundleFile::BundleFile()
    : m_file(nullptr), m_dataBase(0), m_headPosition(0), m_header(nullptr), m_fileLength(0), m_cache(nullptr),
      m_priority(BundlePriority_Normal) {
    Synchronize::createCriticalSection(&m_openLock);
}

BundleFile::~BundleFile() {
    {
        // The inner scope gives the lock back before it is destroyed below. detachBundle() runs
        // while the list is being walked, so it must not add or remove entries. The Filepacks
        // themselves are not deleted here.
        csAutoLock lock(&m_openLock);
        for (Filepack* file : m_openFiles)
            file->detachBundle();
        m_openFiles.clear();
    }
    closeFile();
    Synchronize::destroyCriticalSection(&m_openLock);
}

void BundleFile::closeFile() {
    // The cache goes first because it holds a raw pointer to the disc file. Both pointers may be
    // null, so this also cleans up after an opening that stopped halfway.
    delete m_cache;
    m_cache = nullptr;
    delete m_file;
    m_file = nullptr;
}

// With load false, the header must already carry its header size, because the base of the file
// data is taken from it.
bool BundleFile::openBundle(String const& name, SharableBundleHeader* header, bool load, bool useCache) {
    closeFile();
    m_name = name;
    if (!header)
        return false;
    m_file = new (MemoryId::mId_System) hwFile();
    if (!m_file)
        return false;
    String discPath;
    if (!BundleServices::get()->translatePath(discPath, name, 2) || !m_file->open(discPath, FILE_MODE_READ, 0)) {
        closeFile();
        return false;
    }
    m_header = header;
    m_fileLength = m_file->getLength();
    if (load && !loadTable(header)) {
        closeFile();
        return false;
    }
    m_dataBase = header->getHeaderSize();
    // Offsets in the table count from this base, so a base outside the file would make the
    // positions built on it meaningless.
    if (m_dataBase < MinHeaderSize || m_dataBase > m_fileLength) {
        closeFile();
        return false;
    }
    m_headPosition = static_cast<u64>(m_file->seek(static_cast<i64>(m_dataBase), 0));
    // The seek above has to come first: the cache starts with an empty window at the data base,
    // and its refills read from wherever the disc file stands.
    if (useCache) {
        // Without memory for the buffer the bundle still reads, uncached.
        m_cache = new (MemoryId::mId_System) BundleCache(m_file, static_cast<u32>(m_dataBase));
        if (m_cache && !m_cache->isValid()) {
            delete m_cache;
            m_cache = nullptr;
        }
    }
    return true;
}

// Reads the boot header and then the table right behind it without seeking, so the disc file must
// stand at byte 0 on entry.
bool BundleFile::loadTable(SharableBundleHeader* header) {
    if (m_fileLength < BundleBootHeader::Size)
        return false;
    ArchiveMemory bootArchive;
    u8* boot = bootArchive.createReadingBuffer(BundleBootHeader::Size);
    u32 got = 0;
    if (!boot || !m_file->read(boot, BundleBootHeader::Size, &got) || got != BundleBootHeader::Size)
        return false;
    BundleBootHeader bootHeader;
    bootHeader.serialize(bootArchive);
    u64 const headerSize = bootHeader.getHeaderSize();
    if (bootArchive.hasFailed() || headerSize < MinHeaderSize || headerSize > m_fileLength)
        return false;

    // Cannot go below zero: the check above ensures that at least the 4 bytes of the entry count
    // follow the boot header.
    u32 const tableSize = static_cast<u32>(headerSize - BundleBootHeader::Size);
    ArchiveMemory tableArchive;
    u8* table = tableArchive.createReadingBuffer(tableSize);
    if (!table || !m_file->read(table, tableSize, &got) || got != tableSize)
        return false;
    FilePackMaster master;
    master.serialize(tableArchive);
    if (tableArchive.hasFailed())
        return false;
    // A header that already has entries keeps them; the table is still parsed, so a broken one
    // makes the opening fail either way.
    if (header->isEmpty())
        header->build(master.m_files);
    header->setHeaderSize(headerSize);
    return true;
}

bool BundleFile::fileExists(String const& path) const { return m_header && m_header->fileExists(Path(path)); }

u64 BundleFile::fileGetSize(String const& path) const { return m_header ? m_header->fileGetSize(Path(path)) : 0; }

u64 BundleFile::fileGetLastTimeWriteAccess(String const& path) const {
    return m_header ? m_header->fileGetLastTimeWriteAccess(Path(path)) : 0;
}

bool BundleFile::fileGetPosition(String const& path, FilesPosition& out) const {
    FileHeaderRuntime const* record = m_header ? m_header->getHeaderRuntime(Path(path)) : nullptr;
    if (!record || record->m_offsets.empty())
        return false;
    // Reports the first copy as an absolute position in the bundle, which need not be the copy
    // that fileOpen() would choose.
    out.m_position = m_dataBase + record->m_offsets[0];
    out.m_length = record->getDiscLength();
    return true;
}

// Picks the copy closest to p, expecting at least one offset and ascending order. With base 100
// and offsets 0, 500 and 900 the copies lie at 100, 600 and 1000: p = 300 picks 100 (200 away
// against 300), and p = 350 is a tie, which goes to the later copy at 600.
u64 BundleFile::chooseCopy(u64 base, u64 const* offsets, u32 count, u64 p) {
    auto const a = [&](u32 i) { return base + offsets[i]; };
    if (count == 1 || a(0) >= p)
        return a(0);
    if (p >= a(count - 1))
        return a(count - 1);
    for (u32 i = 0; i + 1 < count; ++i) {
        u64 const lo = a(i);
        u64 const hi = a(i + 1);
        if (lo <= p && hi >= p)
            return (p - lo < hi - p) ? lo : hi;
    }
    // Only offsets out of order get here.
    return a(0);
}

char const* describeFilepackOpenFailure(FilepackOpenFailure failure) {
    switch (failure) {
    case FilepackOpenFailure::None:
        return "it opens";
    case FilepackOpenFailure::NotListed:
        return "it is not listed in the bundle";
    case FilepackOpenFailure::NoCopy:
        return "it is listed without a copy";
    case FilepackOpenFailure::CopyOutside:
        return "its copy lies past the end of the bundle";
    case FilepackOpenFailure::ImpossibleSize:
        return "its record claims more bytes than its compressed copy can hold";
    case FilepackOpenFailure::CopyUnreadable:
        return "its copy does not read";
    case FilepackOpenFailure::InflateFailed:
        return "its copy does not inflate to its size";
    case FilepackOpenFailure::OutOfMemory:
        return "there is no memory to open it";
    }
    return "it does not open";
}

// The reason is set before the step it belongs to, so an early return already reports the right
// one; keep that order when adding steps. The bundle tracks a returned Filepack but does not
// delete it.
Filepack* BundleFile::fileOpen(String const& path, FilepackOpenFailure* failure) {
    FilepackOpenFailure ignored;
    FilepackOpenFailure& why = failure ? *failure : ignored;
    // Also what the caller sees when no bundle is open.
    why = FilepackOpenFailure::NotListed;
    if (!m_header || !m_file)
        return nullptr;
    FileHeaderRuntime const* record = m_header->getHeaderRuntime(Path(path));
    if (!record)
        return nullptr;
    why = FilepackOpenFailure::NoCopy;
    if (record->m_offsets.empty())
        return nullptr;
    u32 const count = static_cast<u32>(record->m_offsets.size());
    u64 const discLength = record->getDiscLength();
    why = FilepackOpenFailure::CopyOutside;
    // One copy out of bounds refuses the file even if others are good, since chooseCopy() does no
    // bounds checks of its own.
    for (u64 const offset : record->m_offsets) {
        if (!copyFits(m_dataBase, offset, discLength, m_fileLength))
            return nullptr;
    }
    why = FilepackOpenFailure::ImpossibleSize;
    // Worked out in 64 bits so that the product cannot wrap. A compressed size of 10 allows up to
    // 10 * 1032 + 64 = 10384 bytes.
    if (record->isCompressed() && record->m_size > u64(record->m_compressedSize) * MaxInflateRatio + 64)
        return nullptr;
    u64 const chosen = chooseCopy(m_dataBase, record->m_offsets.data(), count, m_headPosition);

    why = FilepackOpenFailure::OutOfMemory;
    Filepack* file = new (MemoryId::mId_System) Filepack(this, path, chosen, record->m_size, record->m_compressedSize);
    if (!file)
        return nullptr;
    TrackReference(file);
    if (!record->isCompressed()) {
        why = FilepackOpenFailure::None;
        return file;
    }

    u32 const packed = record->m_compressedSize;
    u32 const size = record->m_size;
    u8* source = static_cast<u8*>(Memory::mallocCategory(packed, MemoryId::mId_System));
    if (!source || !file->readFromCompressed(source, packed)) {
        // Without a source buffer the reason stays OutOfMemory from above; only a failed read
        // changes it.
        if (source) {
            why = FilepackOpenFailure::CopyUnreadable;
            Memory::free(source);
        }
        delete file;
        return nullptr;
    }
    // An empty file still gets one byte, so that null can only mean that memory ran out.
    u8* content = static_cast<u8*>(Memory::mallocCategory(size ? size : 1, MemoryId::mId_System));
    u32 const produced = content ? BundleServices::get()->inflate(content, size, source, packed) : 0;
    Memory::free(source);
    if (!content || produced != size) {
        if (content) {
            why = FilepackOpenFailure::InflateFailed;
            Memory::free(content);
        }
        delete file;
        return nullptr;
    }
    // The packed bytes were read through this same Filepack, so it is put back to the start before
    // the caller reads the inflated content. The content buffer is handed over here and not freed
    // by this function.
    file->seek(0, 0);
    file->setContent(content);
    why = FilepackOpenFailure::None;
    return file;
}

// The position counts from the start of the bundle file, not from the packed file. A null buffer
// is accepted only with n = 0, which just moves to the position. After a short read the answer is
// false, but read still tells how many bytes arrived.
bool BundleFile::fileRead(u64 position, void* buffer, u32 n, u32& read) {
    read = 0;
    if (!m_file || (!buffer && n))
        return false;
    return m_cache ? readCached(position, buffer, n, read) : readDirect(position, buffer, n, read);
}

bool BundleFile::readDirect(u64 position, void* buffer, u32 n, u32& read) {
    if (position != m_headPosition) {
        i64 const at = m_file->seek(static_cast<i64>(position), 0);
        // Keeps what the seek reported, even if it is wrong, so the next call compares against the
        // real place and seeks again if needed.
        m_headPosition = static_cast<u64>(at);
        if (m_headPosition != position)
            return false;
    }
    if (n == 0)
        return true;
    u32 got = 0;
    bool const ok = m_file->read(buffer, n, &got);
    m_headPosition += got;
    read = got;
    return ok && got == n;
}

bool BundleFile::readCached(u64 position, void* buffer, u32 n, u32& read) {
    // The cache and the disc file keep 32-bit positions.
    if (position > 0xFFFFFFFFull || n > 0xFFFFFFFFull - position)
        return false;
    u32 const pos = static_cast<u32>(position);
    BundleCache& cache = *m_cache;
    // A position inside the window needs no seek, because the disc file stays at the window's end.
    // With the window at 1000 to 5000, moving to 3000 keeps 2000 bytes, while 6000, or 5000
    // itself, leaves it empty and seeks.
    if (pos != cache.getCursor()) {
        cache.moveTo(pos);
        if (cache.isEmpty()) {
            i64 const at = m_file->seek(pos, 0);
            m_headPosition = static_cast<u64>(at);
            if (m_headPosition != pos) {
                // Puts the empty window where the disc file really stands; otherwise later refills
                // would file bytes under the wrong positions.
                cache.moveTo(static_cast<u32>(m_headPosition));
                return false;
            }
        }
    }
    if (n == 0)
        return true;
    u8* out = static_cast<u8*>(buffer);
    if (n <= BundleCache::Capacity) {
        cache.clearFailed();
        u32 const got = cache.read(out, n);
        // The head stands at the end of the read-ahead, not at the last byte handed out, so
        // chooseCopy() measures from there.
        m_headPosition = cache.getEnd();
        read = got;
        return got == n;
    }
    // Larger than the cache: hand out what is buffered, read the rest
    // straight into the caller's buffer, and restart the window there.
    u32 const buffered = cache.takeBuffered(out, n);
    // The request exceeds the capacity, so the window is now drained and its cursor equals its
    // end, where the disc file stands. With 0x8000 bytes buffered, a request for 0x30000 reads the
    // other 0x28000 directly.
    m_headPosition = cache.getCursor();
    u32 got = 0;
    bool const ok = m_file->read(out + buffered, n - buffered, &got);
    m_headPosition += got;
    cache.moveTo(static_cast<u32>(m_headPosition));
    read = buffered + got;
    return ok && read == n;
}

void BundleFile::TrackReference(Filepack* file) {
    if (!file)
        return;
    csAutoLock lock(&m_openLock);
    m_openFiles.push_back(file);
}

// Fills the gap with the last entry instead of shifting the rest, so the list keeps no order. A
// file that is not listed is ignored.
void BundleFile::UntrackReference(Filepack* file) {
    csAutoLock lock(&m_openLock);
    auto const it = std::find(m_openFiles.begin(), m_openFiles.end(), file);
    if (it != m_openFiles.end()) {
        *it = m_openFiles.back();
        m_openFiles.pop_back();
    }
}

// The count can be out of date as soon as the lock is released.
u32 BundleFile::getOpenFileCount() const {
    csAutoLock lock(&m_openLock);
    return static_cast<u32>(m_openFiles.size());
}

} // namespace ZOK
