#pragma once
// The parsed file table of one bundle, shared by every BundleFile of that
// bundle on every thread (through the bundle manager's header registry).
// Entries are keyed by the StringID of the record's path taken through Path,
// so case and the kind of slash do not matter. Built once by the first
// opener, read-only afterwards.
#include "core/bundle/BundleFormat.h"
#include "core/container/Map.h"
#include "core/id/StringID.h"
#include "core/types.h"

namespace ZOK {

class Path;

class SharableBundleHeader {
public:
    typedef Map<StringID, FileHeaderRuntime> FileHeaderMap;
    static constexpr u64 NotFound = ~u64(0);

    SharableBundleHeader() : m_refCount(0), m_headerSize(0) {}

    // Fills the map from the file table, in path order: of two paths with the
    // same id the later wins.
    void build(FilePackMaster::FileMap const& files);

    FileHeaderRuntime const* getHeaderRuntime(Path const& path) const;
    FileHeaderRuntime const* getHeaderRuntime(u32 pathId) const;
    bool fileExists(Path const& path) const;
    // Offset of the first copy relative to the data area; NotFound when absent.
    u64 fileGetPosition(Path const& path) const;
    // All ones when absent.
    u32 fileGetCompressedSize(Path const& path) const;
    // 0 when absent.
    u32 fileGetSize(Path const& path) const;
    u64 fileGetLastTimeWriteAccess(Path const& path) const;

    bool isEmpty() const { return m_files.empty(); }
    u32 getFileCount() const { return static_cast<u32>(m_files.size()); }
    FileHeaderMap const& getFiles() const { return m_files; }

    // H: the offset of the data area in the bundle file.
    u64 getHeaderSize() const { return m_headerSize; }
    void setHeaderSize(u64 size) { m_headerSize = size; }

    // Counted by the header registry, under its lock.
    u32 m_refCount;

private:
    FileHeaderMap m_files;
    u64 m_headerSize;
};

} // namespace ZOK
