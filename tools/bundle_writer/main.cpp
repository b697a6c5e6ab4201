// bundle_writer: makes bundles and global file tables from host files.
//   bundle_writer ipk OUT.ipk [-z] [-r] [-c N] [-t TIME] NAME=HOSTFILE ...
//       -z / -r: store the following files compressed / raw (raw first)
//       -c N: store the following files N times; -t: their write time
//   bundle_writer fat OUT.gf BUNDLE:PATH ...
//       PATH is held by BUNDLE (a path may be given for several bundles, the
//       first one preferred)
//   bundle_writer list IN.ipk
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/bundle/BundleFormat.h"
#include "core/string/String8.h"
#include "tools/bundle_writer/BundleWriter.h"

using namespace ZOK;

namespace {

int usage() {
    std::fprintf(stderr, "usage: bundle_writer ipk OUT.ipk [-z] [-r] [-c N] [-t TIME] NAME=HOSTFILE ...\n"
                         "       bundle_writer fat OUT.gf BUNDLE:PATH ...\n"
                         "       bundle_writer list IN.ipk\n");
    return 2;
}

int makeBundle(char const* out, int argc, char** argv) {
    tools::BundleWriter writer;
    bool compress = false;
    u32 copies = 1;
    u64 writeTime = 0;
    for (int i = 0; i < argc; ++i) {
        std::string const arg = argv[i];
        if (arg == "-z") {
            compress = true;
        } else if (arg == "-r") {
            compress = false;
        } else if ((arg == "-c" || arg == "-t") && i + 1 < argc) {
            unsigned long long const v = std::strtoull(argv[++i], nullptr, 0);
            if (arg == "-c")
                copies = v ? static_cast<u32>(v) : 1;
            else
                writeTime = v;
        } else {
            size_t const eq = arg.find('=');
            if (eq == std::string::npos || eq == 0)
                return usage();
            std::vector<u8> data;
            if (!tools::readHostFile(arg.substr(eq + 1), data)) {
                std::fprintf(stderr, "bundle_writer: cannot read %s\n", arg.substr(eq + 1).c_str());
                return 1;
            }
            writer.addFile(arg.substr(0, eq), std::move(data), compress, copies, writeTime);
        }
    }
    if (!writer.writeFile(out)) {
        std::fprintf(stderr, "bundle_writer: cannot write %s\n", out);
        return 1;
    }
    return 0;
}

int makeFat(char const* out, int argc, char** argv) {
    std::vector<std::string> order;
    std::map<std::string, std::vector<std::string>> bundlesOf;
    for (int i = 0; i < argc; ++i) {
        std::string const arg = argv[i];
        size_t const colon = arg.find(':');
        if (colon == std::string::npos || colon == 0)
            return usage();
        std::string const path = arg.substr(colon + 1);
        if (!bundlesOf.count(path))
            order.push_back(path);
        bundlesOf[path].push_back(arg.substr(0, colon));
    }
    tools::SecureFatWriter writer;
    for (std::string const& path : order)
        writer.addFile(path, bundlesOf[path]);
    if (!writer.writeFile(out)) {
        std::fprintf(stderr, "bundle_writer: cannot write %s\n", out);
        return 1;
    }
    return 0;
}

int listBundle(char const* in) {
    std::vector<u8> bytes;
    if (!tools::readHostFile(in, bytes) || bytes.size() < BundleBootHeader::Size) {
        std::fprintf(stderr, "bundle_writer: cannot read %s\n", in);
        return 1;
    }
    ArchiveMemory archive(bytes.data(), static_cast<u32>(bytes.size()));
    BundleBootHeader boot;
    boot.serialize(archive);
    u32 const h = boot.getHeaderSize();
    if (h < BundleBootHeader::Size + 4 || h > bytes.size()) {
        std::fprintf(stderr, "bundle_writer: bad header size %u\n", h);
        return 1;
    }
    ArchiveMemory table(bytes.data() + BundleBootHeader::Size, h - BundleBootHeader::Size);
    FilePackMaster master;
    master.serialize(table);
    if (table.hasFailed()) {
        std::fprintf(stderr, "bundle_writer: bad file table\n");
        return 1;
    }
    std::printf("header size %u, %zu files\n", h, master.m_files.size());
    for (auto const& entry : master.m_files) {
        String8 const path(entry.first.cStr());
        std::printf("%s size %u packed %u time %llu copies", path.cStr(), entry.second.m_size,
                    entry.second.m_compressedSize, static_cast<unsigned long long>(entry.second.m_writeTime));
        for (u64 const o : entry.second.m_offsets)
            std::printf(" 0x%llx", static_cast<unsigned long long>(o));
        std::printf("\n");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return usage();
    std::string const command = argv[1];
    if (command == "ipk")
        return makeBundle(argv[2], argc - 3, argv + 3);
    if (command == "fat")
        return makeFat(argv[2], argc - 3, argv + 3);
    if (command == "list")
        return listBundle(argv[2]);
    return usage();
}
