// Fuzzes the bundle reader: the boot header and the file table parsed from a
// memory archive, then the input as a bundle file on the disc, opened with
// and without the read-ahead cache, every file of its table looked up,
// opened, read whole and sought in.
//
// A raw file must read exactly the bytes of its chosen copy; a compressed
// one must inflate to its size or not open at all.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <sdk/dvd/DVDHost.h>
#include <sdk/host/HostConfig.h>

#include "core/archive/ArchiveMemory.h"
#include "core/bundle/BundleFile.h"
#include "core/bundle/BundleFormat.h"
#include "core/bundle/BundleServices.h"
#include "core/bundle/Filepack.h"
#include "core/bundle/FilesPosition.h"
#include "core/bundle/SharableBundleHeader.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "fuzz/FuzzSupport.h"
#include "support/ZlibBundleServices.h"
#include "tools/bundle_writer/BundleWriter.h"

using namespace ZOK;

namespace {

constexpr char BundleName[] = "fuzz_WII.ipk";
// Bounds that keep one input fast: its size and the files tried per bundle.
constexpr size_t MaxInput = 0x10000;
constexpr u32 MaxFiles = 32;

std::string s_root;
// The bundle file, kept open for writing: each input is written over it in
// place (same file, so the disc stand-in's open handle sees the new bytes
// and size, and nothing of the disc needs resetting between inputs).
int s_bundleFd = -1;

testsupport::ZlibBundleServices s_zlib;

void removeRoot() {
    if (s_root.empty())
        return;
    if (s_bundleFd >= 0)
        close(s_bundleFd);
    s_bundleFd = -1;
    unlink((s_root + "/" + BundleName).c_str());
    rmdir(s_root.c_str());
}

bool putOnDisc(const u8* data, size_t size) {
    if (s_bundleFd < 0)
        return false;
    size_t done = 0;
    while (done < size) {
        const ssize_t n = pwrite(s_bundleFd, data + done, size - done, off_t(done));
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return ftruncate(s_bundleFd, off_t(size)) == 0;
}

// The paths of the file table, when the table parses (as the bundle reads it).
std::vector<String> tablePaths(const u8* data, size_t size) {
    std::vector<String> paths;
    const u32 bootSize = BundleBootHeader::Size;
    ArchiveMemory boot(data, u32(size < bootSize ? size : bootSize));
    BundleBootHeader header;
    header.serialize(boot);
    const u32 h = header.getHeaderSize();
    if (boot.hasFailed() || h < BundleBootHeader::Size || h > size)
        return paths;
    ArchiveMemory table(data + BundleBootHeader::Size, h - BundleBootHeader::Size);
    FilePackMaster master;
    master.serialize(table);
    if (table.hasFailed())
        zokfuzz::check(master.m_files.empty(), "a table that fails to parse leaves no file");
    for (const auto& entry : master.m_files) {
        if (paths.size() >= MaxFiles)
            break;
        paths.push_back(entry.first);
    }
    // The same table written and read again keeps its files.
    ArchiveMemory out;
    master.serialize(out);
    ArchiveMemory back(out.getData(), out.getSize());
    FilePackMaster again;
    again.serialize(back);
    zokfuzz::check(!back.hasFailed() && again.m_files.size() == master.m_files.size(),
                   "a written file table reads back");
    return paths;
}

void readEvery(BundleFile& bundle, const std::vector<String>& paths, const u8* data, size_t size) {
    std::vector<u8> buffer;
    for (const String& path : paths) {
        bundle.fileExists(path);
        const u64 length = bundle.fileGetSize(path);
        bundle.fileGetLastTimeWriteAccess(path);
        FilesPosition where;
        bundle.fileGetPosition(path, where);
        std::unique_ptr<Filepack> file(bundle.fileOpen(path));
        if (!file)
            continue;
        zokfuzz::check(file->getLength() == length, "an opened file has the table's size");
        const u64 position = file->getPosition();
        const bool raw = !file->hasContent();
        if (raw)
            zokfuzz::check(position <= size && length <= size - position, "a raw copy lies inside the bundle");
        buffer.assign(size_t(length) + 1, 0);
        u32 got = 0;
        const bool ok = file->read(buffer.data(), u32(length) + 1, &got);
        zokfuzz::check(got <= length, "a read never passes the end of the file");
        if (ok)
            zokfuzz::check(got == length, "a whole read delivers the whole file");
        if (ok && raw)
            zokfuzz::check(std::memcmp(buffer.data(), data + position, size_t(length)) == 0,
                           "a raw file reads the bytes of its copy");
        // Seeks: back to the middle, relative, out of range, from the end.
        file->seek(i64(length / 2), 0);
        file->read(buffer.data(), 4, &got);
        file->seek(-1, 1);
        zokfuzz::check(file->seek(i64(length) + 1, 0) == -1, "a seek past the end is refused");
        zokfuzz::check(file->seek(-1, 0) == -1, "a seek before the start is refused");
        file->seek(0, 2);
        file->write(buffer.data(), 1, &got);
        zokfuzz::check(got == 0, "a bundle file takes no write");
    }
}

} // namespace

// Each input allocates a few hundred kilobytes (the bundle's read-ahead
// cache, the file's read buffer): with the default quarantine of 256 MiB the
// sanitizer keeps handing out fresh pages, and faulting them in costs more
// than the whole read. 16 MiB still holds a freed block for dozens of
// inputs, so a use after free within one input is caught.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!s_root.empty())
        return 0;
    // A memory file system when there is one: every input is a file write.
    char shm[] = "/dev/shm/zok_fuzz_bundle_XXXXXX";
    char tmp[] = "/tmp/zok_fuzz_bundle_XXXXXX";
    const char* root = mkdtemp(shm);
    if (!root)
        root = mkdtemp(tmp);
    if (!root) {
        std::perror("mkdtemp");
        std::abort();
    }
    s_root = root;
    s_bundleFd = open((s_root + "/" + BundleName).c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (s_bundleFd < 0) {
        std::perror("open");
        std::abort();
    }
    HostGetConfig()->discRoot = strdup(s_root.c_str());
    BundleServices::install(&s_zlib);
    DVDHostReset();
    std::atexit(removeRoot);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > MaxInput)
        return 0;
    const std::vector<String> paths = tablePaths(data, size);
    if (!putOnDisc(data, size))
        return 0;
    for (int cached = 0; cached < 2; ++cached) {
        SharableBundleHeader header;
        BundleFile bundle;
        if (bundle.openBundle(String(BundleName), &header, true, cached != 0)) {
            zokfuzz::check(header.getHeaderSize() >= BundleBootHeader::Size + 4 && header.getHeaderSize() <= size,
                           "an opened bundle has its data area inside the file");
            readEvery(bundle, paths, data, size);
        }
        zokfuzz::check(bundle.getOpenFileCount() == 0, "every file given back");
    }
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    LLVMFuzzerInitialize(nullptr, nullptr);
    int failures = 0;
    auto put = [&](const char* name, const tools::BundleWriter& writer, u32 files) {
        std::vector<u8> bytes;
        if (!writer.build(bytes)) {
            std::fprintf(stderr, "seed %s does not build\n", name);
            ++failures;
            return;
        }
        // The seed opens and holds its files.
        putOnDisc(bytes.data(), bytes.size());
        SharableBundleHeader header;
        BundleFile bundle;
        u32 opened = 0;
        if (bundle.openBundle(String(BundleName), &header, true, false))
            for (const String& path : tablePaths(bytes.data(), bytes.size())) {
                std::unique_ptr<Filepack> file(bundle.fileOpen(path));
                opened += file ? 1 : 0;
            }
        if (opened != files) {
            std::fprintf(stderr, "seed %s opens %u of %u files\n", name, opened, files);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    auto text = [](size_t n, u32 seed) {
        static const char words[] = "the quick brown fox jumps over the lazy dog ";
        std::vector<u8> bytes(n);
        for (size_t i = 0; i < n; ++i)
            bytes[i] = u8(words[(i + seed) % (sizeof(words) - 1)]);
        return bytes;
    };

    {
        tools::BundleWriter w;
        put("empty", w, 0);
    }
    {
        tools::BundleWriter w;
        w.addFile("zok_cooked/wii/a.txt.ckd", {'h', 'e', 'l', 'l', 'o'}, false, 1, 77);
        w.addFile("Dir/B.bin", {'x', 'y', 'z'}, false, 1, 0x0102030405060708ull);
        put("raw", w, 2);
    }
    {
        tools::BundleWriter w;
        w.addFile("world/level1/a.isc.ckd", text(600, 1), true);
        w.addFile("world/level1/b.tpl.ckd", text(40, 2), true);
        w.addFile("empty.ckd", {}, false);
        put("compressed", w, 3);
    }
    {
        tools::BundleWriter w;
        w.addFile("sound/music.wav", text(300, 3), false, 3);
        w.addFile("sound/voice.wav", text(200, 4), true, 2);
        put("copies", w, 2);
    }
    {
        tools::BundleWriter w;
        w.addFileAt("placed/one.bin", text(16, 5), {0, 64});
        w.addFileAt("placed/two.bin", text(8, 6), {32});
        w.addFile("after.bin", text(10, 7));
        for (u32 i = 0; i < 11; ++i)
            if (i != 3)
                w.setBootWord(i, 0x1000u + i);
        put("placed", w, 3);
    }
    return failures;
}
