#pragma once
// Writes bundle files (".ipk") and the global file table ("secure_fat.gf")
// from their byte layout, for tests and for demo data. The records go through
// the core's own archive writers; the data area is laid out here.
#include <string>
#include <vector>

#include "core/types.h"

namespace ZOK {
namespace tools {

class BundleWriter {
public:
    // Boot header word 0 and 1 of every bundle this writer makes (the reader
    // ignores them): "ZOKB" and a layout version.
    static constexpr u32 Magic = 0x5A4F4B42u;
    static constexpr u32 LayoutVersion = 1;

    // A file stored `copies` times (at least once). Copies are laid out in
    // rounds: every file's first copy, then every second copy, and so on, so
    // the copies of one file are far apart and ascending. A path given twice
    // keeps the later file.
    void addFile(std::string const& path, std::vector<u8> data, bool compress = false, u32 copies = 1,
                 u64 writeTime = 0);
    // A file at given offsets from the data area (ascending). Files laid out
    // in rounds start after the last such copy. Overlaps are not checked.
    void addFileAt(std::string const& path, std::vector<u8> data, std::vector<u64> offsets, bool compress = false,
                   u64 writeTime = 0);
    // Overrides a boot header word other than word 3 (the header size).
    void setBootWord(u32 index, u32 value);

    // The whole bundle; false when a compression failed.
    bool build(std::vector<u8>& out) const;
    bool writeFile(std::string const& hostPath) const;

    // After build: the header size H and, per path, the absolute position of
    // each copy and the stored length (tests).
    struct Placement {
        std::string path;
        std::vector<u64> positions;
        u32 storedLength;
    };
    u64 getHeaderSize() const { return m_headerSize; }
    std::vector<Placement> const& getPlacements() const { return m_placements; }

private:
    struct Entry {
        std::string path;
        std::vector<u8> data;
        bool compress;
        u32 copies;
        u64 writeTime;
        std::vector<u64> offsets; // explicit when not empty
    };
    void add(Entry entry);

    std::vector<Entry> m_entries;
    std::vector<std::pair<u32, u32>> m_bootWords;
    mutable u64 m_headerSize = 0;
    mutable std::vector<Placement> m_placements;
};

class SecureFatWriter {
public:
    // Low-level records, written in the order given.
    void addFileRecord(u16 directoryIndex, std::string const& name, std::vector<u8> const& bundleIndexes);
    void addBundleRecord(u8 index, std::string const& name);
    void addDirectoryRecord(std::string const& path, u16 index);

    // Convenience: splits the path after its last "/", gives each new
    // directory and each new bundle name the next index, and records the
    // file with its bundles in the order given. A path without "/" uses a
    // directory index that has no record (the file is keyed by its name).
    void addFile(std::string const& path, std::vector<std::string> const& bundleNames);

    std::vector<u8> build() const;
    bool writeFile(std::string const& hostPath) const;

    static constexpr u16 NoDirectory = 0xFFFF;

private:
    struct FileRecord {
        u16 directory;
        std::string name;
        std::vector<u8> bundles;
    };
    std::vector<FileRecord> m_files;
    std::vector<std::pair<u8, std::string>> m_bundles;
    std::vector<std::pair<std::string, u16>> m_directories;
};

// Writes bytes to a host file; false when it cannot.
bool writeHostFile(std::string const& hostPath, std::vector<u8> const& bytes);
// Reads a host file whole; false when it cannot.
bool readHostFile(std::string const& hostPath, std::vector<u8>& bytes);

} // namespace tools
} // namespace ZOK
