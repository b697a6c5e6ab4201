#include "core/file/Path.h"

#include <cstring>
#include <mutex>
#include <shared_mutex>

#include "core/archive/ArchiveMemory.h"
#include "core/container/Map.h"
#include "core/file/FilePath.h"
#include "core/id/StringID.h"
#include "core/string/String.h"

namespace ZOK {

// 256 buckets, each a map from the id of a directory text to its entry.
// Paths are set on the main thread and on the loading threads at once, so
// each bucket has a reader-writer lock: lookups share it, an insertion takes
// it alone (and looks again, another thread may have added the entry).
// Entries are never removed and map nodes never move, so an entry pointer
// stays valid and its text is never written again once the lock is released.
class PathDictionary {
public:
    enum : u32 { BucketCount = 256 };

    PathDictionary() : m_entryCount(0) {}

    // The entry of a directory text, added when missing. Null only when the
    // text could not be stored.
    MapEntry const* intern(char const* text, u32 length) {
        u32 const id = StrToCRC(reinterpret_cast<unsigned char const*>(text), length);
        Bucket& bucket = m_buckets[Path::getBucketIndex(id)];
        {
            std::shared_lock<std::shared_mutex> reading(bucket.m_lock);
            auto found = bucket.m_entries.find(StringID(id));
            if (found != bucket.m_entries.end())
                return &found->second;
        }
        std::unique_lock<std::shared_mutex> writing(bucket.m_lock);
        auto added = bucket.m_entries.try_emplace(StringID(id));
        MapEntry& entry = added.first->second;
        if (!added.second)
            return &entry;
        entry.m_directory.setText(text, length);
        if (entry.m_directory.getLen() != length) {
            bucket.m_entries.erase(added.first);
            return nullptr;
        }
        __atomic_add_fetch(&m_entryCount, 1u, __ATOMIC_RELAXED);
        return &entry;
    }

    u32 getEntryCount() const { return __atomic_load_n(&m_entryCount, __ATOMIC_RELAXED); }

private:
    struct Bucket {
        std::shared_mutex m_lock;
        Map<StringID, MapEntry> m_entries;
    };
    Bucket m_buckets[BucketCount];
    u32 m_entryCount;
};

namespace {

// Made on first use, so that a path set by another unit's static
// initialiser finds it ready; destroyed at exit.
PathDictionary& dictionary() {
    static PathDictionary m_dictionary;
    return m_dictionary;
}

} // namespace

Path const Path::EmptyPath;

Path::Path(char const* text) : Path() { set(text); }

Path::Path(String const& text) : Path() { set(text); }

Path::Path(Path const& other) : m_directory(other.m_directory), m_id(__atomic_load_n(&other.m_id, __ATOMIC_RELAXED)) {
    std::memcpy(m_name, other.m_name, NameSize);
}

Path& Path::operator=(Path const& other) {
    if (this != &other) {
        std::memcpy(m_name, other.m_name, NameSize);
        m_directory = other.m_directory;
        m_id = __atomic_load_n(&other.m_id, __ATOMIC_RELAXED);
    }
    return *this;
}

Path& Path::operator=(String const& text) {
    set(text);
    return *this;
}

Path& Path::operator=(char const* text) {
    set(text);
    return *this;
}

void Path::clearAll() {
    releaseEntry();
    std::memset(m_name, 0, NameSize);
}

void Path::set(char const* text) {
    if (!text || !text[0]) {
        clearAll();
        return;
    }
    set(String(text));
}

void Path::set(String const& text) {
    clearAll();
    char buffer[SetBufferSize];
    buffer[0] = 0;
    if (FilePath::isAbsolute(text)) {
        String relative(text);
        FilePath::normPath(relative);
        FilePath::transformToRelative(relative);
        relative.charCopyToBuffer(buffer, SetBufferSize);
    } else {
        text.charCopyToBuffer(buffer, SetBufferSize);
    }
    setFromBuffer(buffer);
}

void Path::setFromBuffer(char const* text) {
    char dir[SetBufferSize];
    char name[NameSize];
    FilePath::splitPathAndNormalize(text, dir, name, NameSize, SetBufferSize);
    u32 const dirLength = u32(std::strlen(dir));
    if (dirLength > MaxDirectoryLength)
        return; // refused: the path stays empty
    u32 nameLength = u32(std::strlen(name));
    if (dirLength + nameLength > MaxTextLength)
        nameLength = MaxTextLength - dirLength;
    if (dirLength) {
        MapEntry const* entry = dictionary().intern(dir, dirLength);
        if (!entry)
            return;
        m_directory = entry;
    }
    std::memcpy(m_name, name, nameLength);
}

char const* Path::getDirectory() const { return m_directory ? m_directory->m_directory.cStr() : ""; }

u32 Path::fullLength() const {
    u32 const dirLength = m_directory ? m_directory->m_directory.getLen() : 0;
    return dirLength + u32(std::strlen(m_name));
}

u32 Path::getStringID() const {
    u32 id = __atomic_load_n(&m_id, __ATOMIC_RELAXED);
    if (id == InvalidIdValue) {
        char buffer[TextBufferSize];
        getString(buffer);
        id = StrToCRC(buffer);
        __atomic_store_n(&m_id, id, __ATOMIC_RELAXED);
    }
    return id;
}

char* Path::concatenateStrings(char* dst, char const* a, char const* b) {
    size_t const la = std::strlen(a);
    std::memcpy(dst, a, la);
    size_t const lb = std::strlen(b);
    std::memcpy(dst + la, b, lb);
    dst[la + lb] = 0;
    return dst + la + lb;
}

void Path::getString(char* buffer) const { concatenateStrings(buffer, getDirectory(), m_name); }

void Path::getString(String& out) const {
    char buffer[TextBufferSize];
    getString(buffer);
    out.setText(buffer);
}

void Path::getString(String8& out) const {
    char buffer[TextBufferSize];
    getString(buffer);
    out.setText(buffer);
}

String Path::getString() const {
    String out;
    getString(out);
    return out;
}

String8 Path::getString8() const {
    String8 out;
    getString(out);
    return out;
}

String Path::getBasenameWithoutExtension() const {
    char buffer[NameSize];
    std::memcpy(buffer, m_name, NameSize);
    if (char* dot = std::strrchr(buffer, '.'))
        *dot = 0;
    return String(buffer);
}

String Path::getExtension() const {
    char const* dot = std::strrchr(m_name, '.');
    return dot ? String(dot + 1) : String();
}

void Path::changeExtension(char const* ext) {
    __atomic_store_n(&m_id, InvalidIdValue, __ATOMIC_RELAXED);
    if (char* dot = std::strrchr(m_name, '.'))
        std::memset(dot, 0, size_t(m_name + NameSize - dot));
    if (!ext)
        return;
    if (*ext == '.')
        ++ext;
    if (!*ext)
        return;
    u32 const dirLength = m_directory ? m_directory->m_directory.getLen() : 0;
    u32 limit = MaxTextLength - dirLength;
    if (limit > MaxNameLength)
        limit = MaxNameLength;
    size_t const nameLength = std::strlen(m_name);
    size_t const extLength = std::strlen(ext);
    if (nameLength + 1 + extLength > limit)
        return;
    m_name[nameLength] = '.';
    std::memcpy(m_name + nameLength + 1, ext, extLength);
}

void Path::writeTo(ArchiveMemory& archive) const {
    char const* dir = getDirectory();
    u32 const dirLength = u32(std::strlen(dir));
    u32 const nameLength = u32(std::strlen(m_name));
    archive.writeU32(dirLength);
    archive.writeBlock(dir, dirLength);
    archive.writeU32(nameLength);
    archive.writeBlock(m_name, nameLength);
    // The path's own id: the one of its text, or the one a read took from
    // the data as stored, so that a path read back is equal to the path
    // written (paths compare by id).
    StringID id(getStringID());
    id.serialize(archive);
}

void Path::serialize(ArchiveMemory& archive) const {
    if (!archive.isReading())
        writeTo(archive);
}

void Path::serialize(ArchiveMemory& archive) {
    if (!archive.isReading()) {
        writeTo(archive);
        return;
    }
    clearAll();

    u32 const dirLength = archive.readU32();
    if (archive.hasFailed())
        return;
    if (dirLength > MaxDirectoryLength || !archive.hasRoomFor(dirLength, 1)) {
        archive.setFailed();
        return;
    }
    char dir[MaxDirectoryLength + 1];
    archive.readBlock(dir, dirLength);
    dir[dirLength] = 0;
    // The directory is a text: a zero byte in it is bad data (interned, its
    // bytes after the zero would never be written back).
    if (std::memchr(dir, 0, dirLength)) {
        archive.setFailed();
        return;
    }

    u32 const nameLength = archive.readU32();
    if (archive.hasFailed())
        return;
    if (nameLength > MaxNameLength || dirLength + nameLength > MaxTextLength || !archive.hasRoomFor(nameLength, 1)) {
        archive.setFailed();
        return;
    }
    char name[NameSize] = {};
    archive.readBlock(name, nameLength);

    StringID id;
    id.serialize(archive);
    if (archive.hasFailed())
        return;

    if (dirLength) {
        MapEntry const* entry = dictionary().intern(dir, dirLength);
        if (!entry) {
            archive.setFailed();
            return;
        }
        m_directory = entry;
    }
    std::memcpy(m_name, name, NameSize);
    m_id = id.getId();
}

u32 Path::getDictionaryEntryCount() { return dictionary().getEntryCount(); }

} // namespace ZOK
