/*
 * Lays out bundles and the global file table in memory and writes them to host files. The add
 * calls only collect entries; a build then packs each file, gives its copies offsets, serializes
 * the table to learn the header size and copies the data in behind it. A build leaves the entries
 * as they are but refreshes the header size and the placements, so those two are read after it.
 * The file table writer keeps three lists of records and writes them one after another.
 */
#include "tools/bundle_writer/BundleWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/archive/ArchiveMemory.h"
#include "core/bundle/BundleFormat.h"
#include "core/string/String.h"
#include "core/string/String8.h"

namespace ZOK {
namespace tools {

namespace {

// compressBound gives the worst-case length, so the buffer is large enough for any result.
// compress2 then overwrites length with the real one, and the second resize cuts the buffer to it.
bool deflateWhole(std::vector<u8> const& in, std::vector<u8>& out) {
    uLongf length = compressBound(static_cast<uLong>(in.size()));
    out.resize(length);
    if (compress2(out.data(), &length, in.data(), static_cast<uLong>(in.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        return false;
    out.resize(length);
    return true;
}

void append(std::vector<u8>& out, ArchiveMemory const& archive) {
    out.insert(out.end(), archive.getData(), archive.getData() + archive.getSize());
}

} // namespace

// A replaced entry loses its place: adding A, B and A again leaves B, A. The layout of the data
// area and the placements follow this order.
void BundleWriter::add(Entry entry) {
    auto const same =
        std::find_if(m_entries.begin(), m_entries.end(), [&](Entry const& e) { return e.path == entry.path; });
    if (same != m_entries.end())
        m_entries.erase(same);
    m_entries.push_back(std::move(entry));
}

void BundleWriter::addFile(std::string const& path, std::vector<u8> data, bool compress, u32 copies, u64 writeTime) {
    // The empty offset list is what marks the entry for layout in rounds; a count of 0 is raised
    // to 1.
    add(Entry{path, std::move(data), compress, copies ? copies : 1, writeTime, {}});
}

void BundleWriter::addFileAt(std::string const& path, std::vector<u8> data, std::vector<u64> offsets, bool compress,
                             u64 writeTime) {
    // The count is read before the list is moved into the entry.
    u32 const copies = static_cast<u32>(offsets.size());
    add(Entry{path, std::move(data), compress, copies, writeTime, std::move(offsets)});
}

void BundleWriter::setBootWord(u32 index, u32 value) {
    // Other indexes are ignored without a sign. The pairs are kept in call order, so the last
    // value given for a word wins.
    if (index < BundleBootHeader::WordCount && index != BundleBootHeader::HeaderSizeWord)
        m_bootWords.emplace_back(index, value);
}

// Both failing returns come before the first append, so out is empty when this returns false, and
// so are the placements.
bool BundleWriter::build(std::vector<u8>& out) const {
    out.clear();
    m_placements.clear();

    // What each entry stores.
    std::vector<std::vector<u8>> stored(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].compress) {
            if (!deflateWhole(m_entries[i].data, stored[i]))
                return false;
        } else {
            stored[i] = m_entries[i].data;
        }
    }

    // Offsets: explicit ones first, then rounds of copies after them.
    std::vector<std::vector<u64>> offsets(m_entries.size());
    // End of the data area so far, counted from its start. With 10 bytes fixed at 100 it becomes
    // 110; then A (4 bytes, 2 copies) and B (6 bytes, 1 copy) give A at 110, B at 114, A again at
    // 120, and the end is 124.
    u64 cursor = 0;
    u32 rounds = 0;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (!m_entries[i].offsets.empty()) {
            offsets[i] = m_entries[i].offsets;
            for (u64 const o : offsets[i])
                cursor = std::max<u64>(cursor, o + stored[i].size());
        } else {
            rounds = std::max(rounds, m_entries[i].copies);
        }
    }
    for (u32 r = 0; r < rounds; ++r) {
        for (size_t i = 0; i < m_entries.size(); ++i) {
            // An entry drops out of the rounds once it has all its copies, while the others go on.
            if (m_entries[i].offsets.empty() && m_entries[i].copies > r) {
                offsets[i].push_back(cursor);
                cursor += stored[i].size();
            }
        }
    }

    FilePackMaster master;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        FileHeaderRuntime record;
        record.m_size = static_cast<u32>(m_entries[i].data.size());
        // 0 stands for a raw file. A compressed one cannot give 0, since even empty input makes a
        // zlib stream of some bytes.
        record.m_compressedSize = m_entries[i].compress ? static_cast<u32>(stored[i].size()) : 0;
        record.m_writeTime = m_entries[i].writeTime;
        // Offsets count from the data area, not from the file's start, as the header's size is
        // known only after this table is serialized.
        record.m_offsets.assign(offsets[i].begin(), offsets[i].end());
        master.m_files.insert_or_assign(String(m_entries[i].path.c_str()), record);
    }
    ArchiveMemory table;
    master.serialize(table);
    if (table.hasFailed())
        return false;

    m_headerSize = BundleBootHeader::Size + table.getSize();
    BundleBootHeader boot;
    boot.m_words[0] = Magic;
    boot.m_words[1] = LayoutVersion;
    boot.m_words[4] = static_cast<u32>(master.m_files.size());
    boot.m_words[5] = static_cast<u32>(cursor);
    // Overrides come after the defaults so that they win, and before the header size so that this
    // one stays the computed value.
    for (auto const& w : m_bootWords)
        boot.m_words[w.first] = w.second;
    boot.setHeaderSize(static_cast<u32>(m_headerSize));
    ArchiveMemory bootArchive;
    boot.serialize(bootArchive);

    append(out, bootArchive);
    append(out, table);
    // Sizes the whole data area at once. The cursor is the highest end of any copy, so the copies
    // below fit, and gaps between explicit offsets stay zero.
    out.resize(m_headerSize + cursor, 0);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Placement placement{m_entries[i].path, {}, static_cast<u32>(stored[i].size())};
        for (u64 const o : offsets[i]) {
            // An empty vector may have a null data pointer, which memcpy must not get. The empty
            // file still has its positions recorded.
            if (!stored[i].empty())
                std::memcpy(out.data() + m_headerSize + o, stored[i].data(), stored[i].size());
            placement.positions.push_back(m_headerSize + o);
        }
        m_placements.push_back(std::move(placement));
    }
    return true;
}

bool BundleWriter::writeFile(std::string const& hostPath) const {
    std::vector<u8> bytes;
    // The build runs first, so when it fails the host file is not opened and its old content
    // stays.
    return build(bytes) && writeHostFile(hostPath, bytes);
}

// --- global file table ---

void SecureFatWriter::addFileRecord(u16 directoryIndex, std::string const& name, std::vector<u8> const& bundles) {
    m_files.push_back(FileRecord{directoryIndex, name, bundles});
}

void SecureFatWriter::addBundleRecord(u8 index, std::string const& name) { m_bundles.emplace_back(index, name); }

void SecureFatWriter::addDirectoryRecord(std::string const& path, u16 index) {
    m_directories.emplace_back(path, index);
}

// Splits "a/b/c" into "a/b/" and "c"; the directory keeps its slash, and the search compares it in
// that form. With p and q as the first bundles, a file in both gets indexes 0, 1 and a later file
// in q alone gets 1.
void SecureFatWriter::addFile(std::string const& path, std::vector<std::string> const& bundleNames) {
    size_t const slash = path.rfind('/');
    u16 directory = NoDirectory;
    std::string name = path;
    if (slash != std::string::npos) {
        std::string const dir = path.substr(0, slash + 1);
        name = path.substr(slash + 1);
        auto const it =
            std::find_if(m_directories.begin(), m_directories.end(), [&](auto const& d) { return d.first == dir; });
        if (it != m_directories.end()) {
            directory = it->second;
        } else {
            directory = static_cast<u16>(m_directories.size());
            m_directories.emplace_back(dir, directory);
        }
    }
    std::vector<u8> indexes;
    for (std::string const& bundle : bundleNames) {
        auto const it =
            std::find_if(m_bundles.begin(), m_bundles.end(), [&](auto const& b) { return b.second == bundle; });
        if (it != m_bundles.end()) {
            indexes.push_back(it->first);
        } else {
            u8 const index = static_cast<u8>(m_bundles.size());
            m_bundles.emplace_back(index, bundle);
            indexes.push_back(index);
        }
    }
    addFileRecord(directory, name, indexes);
}

// Each list is preceded by its count. The field order is part of the layout: a bundle has its
// index before the name, a directory its path before the index.
std::vector<u8> SecureFatWriter::build() const {
    ArchiveMemory a;
    a.writeU32(static_cast<u32>(m_files.size()));
    for (FileRecord const& f : m_files) {
        a.writeU16(f.directory);
        String8(f.name.c_str()).serialize(a);
        a.writeU32(static_cast<u32>(f.bundles.size()));
        for (u8 const b : f.bundles)
            a.writeU8(b);
    }
    a.writeU32(static_cast<u32>(m_bundles.size()));
    for (auto const& b : m_bundles) {
        a.writeU8(b.first);
        String8(b.second.c_str()).serialize(a);
    }
    a.writeU32(static_cast<u32>(m_directories.size()));
    for (auto const& d : m_directories) {
        String8(d.first.c_str()).serialize(a);
        a.writeU16(d.second);
    }
    return std::vector<u8>(a.getData(), a.getData() + a.getSize());
}

bool SecureFatWriter::writeFile(std::string const& hostPath) const { return writeHostFile(hostPath, build()); }

// --- host files ---

bool writeHostFile(std::string const& hostPath, std::vector<u8> const& bytes) {
    std::FILE* f = std::fopen(hostPath.c_str(), "wb");
    if (!f)
        return false;
    bool const ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the condition so that the file is closed after a short write too. It
    // also flushes, so a late write error shows up here.
    return std::fclose(f) == 0 && ok;
}

bool readHostFile(std::string const& hostPath, std::vector<u8>& bytes) {
    bytes.clear();
    std::FILE* f = std::fopen(hostPath.c_str(), "rb");
    if (!f)
        return false;
    u8 chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof(chunk), f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    // fread returns 0 at the end and on an error alike; only ferror tells them apart, and it must
    // be asked before the file is closed.
    bool const ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

} // namespace tools
} // namespace ZOK
