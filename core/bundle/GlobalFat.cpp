/*
 * Loads a table that maps the CRC of a cooked file's full name to a list of bundle indexes, and
 * answers lookups with a bundle name. load reads the whole file into an archive and hands it to
 * serialize, which fills both member tables; the findBundleContaining overloads reduce their path
 * to a CRC and end in one search. Lookups only read those tables, so loading must finish before
 * other threads search.
 */
#include "core/bundle/GlobalFat.h"

#include "core/archive/ArchiveMemory.h"
#include "core/bundle/BundleServices.h"
#include "core/file/FilePath.h"
#include "core/file/Path.h"
#include "core/file/hwFile.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"

namespace ZOK {

namespace {

// Identifies a file record while its directory is known only by index; ordering by index, then
// name, makes it usable as a map key.
struct FileKey {
    String8 m_name;
    u16 m_directory;

    bool operator<(FileKey const& other) const {
        if (m_directory != other.m_directory)
            return m_directory < other.m_directory;
        return m_name < other.m_name;
    }
};

// Smallest records: index, empty name length and bundle count / index and
// empty name / empty path and index.
constexpr u32 MinFileRecord = 2 + 4 + 4;
constexpr u32 MinBundleRecord = 1 + 4;
constexpr u32 MinDirectoryRecord = 4 + 2;

} // namespace

bool GlobalFat::load(String const& name) {
    hwFile* file = new (MemoryId::mId_Utility) hwFile();
    if (!file)
        return false;
    String discPath;
    if (!BundleServices::get()->translatePath(discPath, name, 2) || !file->open(discPath, FILE_MODE_READ, 0)) {
        delete file;
        return false;
    }
    u64 const length = file->getLength();
    ArchiveMemory archive;
    // The reading buffer takes a 32-bit size, so a longer file gets none and fails the load; an
    // empty file fails on the length test below.
    u8* bytes = length <= 0xFFFFFFFFull ? archive.createReadingBuffer(static_cast<u32>(length)) : nullptr;
    u32 got = 0;
    bool const read = bytes && length && file->read(bytes, static_cast<u32>(length), &got) && got == length;
    delete file;
    if (!read)
        return false;
    return serialize(archive);
}

bool GlobalFat::serialize(ArchiveMemory& archive) {
    m_bundleNames.clear();
    m_files.clear();
    if (!archive.isReading())
        return false;

    // Directory paths come last in the data, so file records wait here until their index can be
    // turned into text.
    Map<FileKey, Vector<u8>> files;
    u32 const fileCount = archive.readU32();
    // Checking the count against the smallest record size stops a corrupt count before the loop:
    // 1000 files need at least 10000 bytes.
    if (!archive.hasRoomFor(fileCount, MinFileRecord))
        return false;
    for (u32 i = 0; i < fileCount && !archive.hasFailed(); ++i) {
        FileKey key;
        key.m_directory = archive.readU16();
        key.m_name.serialize(archive);
        u32 const count = archive.readU32();
        if (!archive.hasRoomFor(count, 1))
            break;
        Vector<u8> bundles(count);
        if (count)
            archive.readBlock(bundles.data(), count);
        if (!archive.hasFailed())
            files.insert_or_assign(key, bundles);
    }

    u32 const bundleCount = archive.readU32();
    if (!archive.hasRoomFor(bundleCount, MinBundleRecord))
        return false;
    for (u32 i = 0; i < bundleCount && !archive.hasFailed(); ++i) {
        u8 const index = archive.readU8();
        String8 bundleName;
        bundleName.serialize(archive);
        if (!archive.hasFailed())
            m_bundleNames.insert_or_assign(index, bundleName);
    }

    Map<u16, String8> directories;
    u32 const directoryCount = archive.readU32();
    // Bundle names may already be stored by now, so a failure from here on has to clear them;
    // m_files is still empty.
    if (!archive.hasRoomFor(directoryCount, MinDirectoryRecord)) {
        m_bundleNames.clear();
        return false;
    }
    for (u32 i = 0; i < directoryCount && !archive.hasFailed(); ++i) {
        String8 directory;
        directory.serialize(archive);
        u16 const index = archive.readU16();
        if (!archive.hasFailed())
            directories.insert_or_assign(index, directory);
    }
    if (archive.hasFailed()) {
        m_bundleNames.clear();
        return false;
    }

    for (auto const& entry : files) {
        auto const dir = directories.find(entry.first.m_directory);
        String8 full;
        // An unknown directory index leaves the prefix empty, so the file is keyed by its name
        // alone. Otherwise "ui/" and "menu.bin" are hashed as "ui/menu.bin".
        if (dir != directories.end())
            full = dir->second;
        full += entry.first.m_name;
        m_files.insert_or_assign(StringID(StrToCRC(full.cStr())), entry.second);
    }
    return true;
}

String GlobalFat::findBundleContaining(String const& path) const {
    // The same normalisation as Path, without its cut of long names: the
    // table is keyed by whole cooked names.
    char text[Path::SetBufferSize];
    text[0] = 0;
    if (FilePath::isAbsolute(path)) {
        String relative(path);
        FilePath::normPath(relative);
        FilePath::transformToRelative(relative);
        relative.charCopyToBuffer(text, Path::SetBufferSize);
    } else {
        path.charCopyToBuffer(text, Path::SetBufferSize);
    }
    char directory[Path::SetBufferSize];
    char name[Path::SetBufferSize];
    FilePath::splitPathAndNormalize(text, directory, name, Path::SetBufferSize, Path::SetBufferSize);
    // Twice the size, because directory and name can each fill a buffer of their own.
    char full[2 * Path::SetBufferSize];
    Path::concatenateStrings(full, directory, name);
    return findBundleContaining(StrToCRC(full));
}

String GlobalFat::findBundleContaining(Path const& path) const { return findBundleContaining(path.getStringID()); }

String GlobalFat::findBundleContaining(u32 key) const {
    auto const it = m_files.find(StringID(key));
    if (it == m_files.end())
        return String();
    // Indexes without a bundle record are skipped: for the list 3, 1 with only 1 named, the name
    // of bundle 1 is returned.
    for (u8 const index : it->second) {
        auto const name = m_bundleNames.find(index);
        if (name != m_bundleNames.end())
            return String(name->second);
    }
    return String();
}

} // namespace ZOK
