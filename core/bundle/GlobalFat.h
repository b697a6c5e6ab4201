#pragma once
// The global file table "secure_fat.gf": for every cooked file, the bundles
// that hold it, so that a file in none of a thread's bundles can be found by
// opening one on demand. Big-endian, read whole:
//   u32 file count; per file: u16 directory index, String8 file name,
//       u32 bundle count n, n u8 bundle indexes (in order of preference)
//   u32 bundle count; per bundle: u8 index, String8 name
//   u32 directory count; per directory: String8 path (ending "/"), u16 index
// (String8: u32 byte count, the bytes.) A later record with the same index or
// file key replaces the earlier one. Loaded once, then only read, from any
// thread, without a lock.
#include "core/container/Map.h"
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/string/String8.h"
#include "core/types.h"

namespace ZOK {

class ArchiveMemory;
class Path;
class String;

class GlobalFat {
public:
    // Reads and parses the file (translated, flags 2). False when it does not
    // open, does not read whole, or does not parse (nothing is kept then).
    bool load(String const& name);
    // The reading parser; false (and empty tables) when the data is cut short.
    bool serialize(ArchiveMemory& archive);

    // The first named bundle of the path's list, or the empty text. The text
    // form looks up the whole name; a Path keeps at most 47 characters of
    // its name, so it finds only files with names that short.
    String findBundleContaining(String const& path) const;
    String findBundleContaining(Path const& path) const;

    u32 getFileCount() const { return static_cast<u32>(m_files.size()); }
    u32 getBundleCount() const { return static_cast<u32>(m_bundleNames.size()); }

private:
    String findBundleContaining(u32 key) const;

    Map<u8, String8> m_bundleNames;
    Map<StringID, Vector<u8>> m_files;
};

} // namespace ZOK
