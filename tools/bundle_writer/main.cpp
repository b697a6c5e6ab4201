// bundle_writer: makes bundles and global file tables from host files.
//   bundle_writer ipk OUT.ipk [-z] [-r] [-c N] [-t TIME] NAME=HOSTFILE ...
//   bundle_writer fat OUT.gf BUNDLE:PATH ...
//   bundle_writer list IN.ipk
// `bundle_writer --help` prints the commands and the flags from the tables
// below, which the parser reads too.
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

// The commands, for the usage line and --help.
struct CommandRow {
    // Only printed: main compares the command with its own literals, so a new command needs a
    // branch there as well as a row here.
    const char* name;
    const char* arguments;
    const char* help;
};

const CommandRow CommandTable[] = {
    {"ipk", "OUT.ipk [FLAG]... NAME=HOSTFILE ...", "writes a bundle of the host files, each under its NAME"},
    {"fat", "OUT.gf BUNDLE:PATH ...",
     "writes a global file table: PATH is held by BUNDLE (a path given for several bundles prefers the first)"},
    {"list", "IN.ipk", "lists a bundle's files: size, packed size, write time and the copies' offsets"},
};

// The flags of `ipk`, read by its parser and printed by --help; each holds
// for the files after it.
struct BundleFlags {
    bool compress = false;
    u32 copies = 1;
    u64 writeTime = 0;
};

struct FlagRow {
    const char* name;
    const char* value; // null for a switch
    // Text for --help only. The value in force comes from the initializers of BundleFlags, so the
    // two must be changed together.
    const char* defaultText;
    const char* help;
    // Gets a null value when the row is a switch, so only rows with a value name may read it.
    void (*apply)(BundleFlags& flags, const char* value);
};

// A new row is enough for both the parser and --help. -z and -r set the same field, so the later
// one on the command line wins.
const FlagRow FlagTable[] = {
    {"-z", nullptr, "raw", "store the following files compressed",
     [](BundleFlags& f, const char*) { f.compress = true; }},
    {"-r", nullptr, "raw", "store the following files raw", [](BundleFlags& f, const char*) { f.compress = false; }},
    {"-c", "N", "1", "store the following files N times (0 reads as 1)",
     [](BundleFlags& f, const char* v) {
         // Base 0 takes decimal, 0x for hexadecimal and a leading 0 for octal: "0x10" is 16 and
         // "010" is 8. Text that does not start with a number reads as 0, hence one copy.
         const unsigned long long n = std::strtoull(v, nullptr, 0);
         f.copies = n ? static_cast<u32>(n) : 1;
     }},
    {"-t", "TIME", "0", "the following files' write time",
     [](BundleFlags& f, const char* v) { f.writeTime = std::strtoull(v, nullptr, 0); }},
};

void printUsage(std::FILE* to) {
    for (const CommandRow& row : CommandTable)
        std::fprintf(to, "%s bundle_writer %s %s\n", &row == CommandTable ? "usage:" : "      ", row.name,
                     row.arguments);
}

// Exit code 2 marks a wrong command line; failures while reading or writing files return 1.
int usage() {
    printUsage(stderr);
    std::fprintf(stderr, "(bundle_writer --help says more)\n");
    return 2;
}

int help() {
    printUsage(stdout);
    std::printf("\nCommands:\n");
    for (const CommandRow& row : CommandTable)
        std::printf("  %-5s %s\n", row.name, row.help);
    std::printf("\nFlags of ipk (each holds for the files after it):\n");
    for (const FlagRow& row : FlagTable) {
        // Name and value are joined first so that the column width pads them as one text.
        const std::string head = std::string(row.name) + (row.value ? std::string(" ") + row.value : std::string());
        std::printf("  %-8s %s (default %s)\n", head.c_str(), row.help, row.defaultText);
    }
    return 0;
}

// argv starts after the output name. The flags live across the loop, so "-z a=x -r b=y" compresses
// a and stores b raw. The output is written only after every input has been read, so a bad
// argument or unreadable file leaves it untouched.
int makeBundle(char const* out, int argc, char** argv) {
    tools::BundleWriter writer;
    BundleFlags flags;
    for (int i = 0; i < argc; ++i) {
        std::string const arg = argv[i];
        const FlagRow* flag = nullptr;
        for (const FlagRow& row : FlagTable)
            if (arg == row.name)
                flag = &row;
        if (flag) {
            if (flag->value && i + 1 >= argc)
                return usage();
            // Stepping i here consumes the value, which would otherwise be taken for a
            // NAME=HOSTFILE argument in the next round.
            flag->apply(flags, flag->value ? argv[++i] : nullptr);
            continue;
        }
        // The first "=" splits, so a host name may contain more of them: "a=b=c" stores the file
        // "b=c" as "a". An empty name is refused.
        size_t const eq = arg.find('=');
        if (eq == std::string::npos || eq == 0)
            return usage();
        std::vector<u8> data;
        if (!tools::readHostFile(arg.substr(eq + 1), data)) {
            std::fprintf(stderr, "bundle_writer: cannot read %s\n", arg.substr(eq + 1).c_str());
            return 1;
        }
        writer.addFile(arg.substr(0, eq), std::move(data), flags.compress, flags.copies, flags.writeTime);
    }
    if (!writer.writeFile(out)) {
        std::fprintf(stderr, "bundle_writer: cannot write %s\n", out);
        return 1;
    }
    return 0;
}

// Groups the bundles by path before any record is made. "p:x q:y q:x" gives x the bundles p, q and
// y the bundle q. The order list is needed because the map sorts its keys, while records are to
// follow the first mention of each path.
int makeFat(char const* out, int argc, char** argv) {
    std::vector<std::string> order;
    std::map<std::string, std::vector<std::string>> bundlesOf;
    for (int i = 0; i < argc; ++i) {
        std::string const arg = argv[i];
        size_t const colon = arg.find(':');
        if (colon == std::string::npos || colon == 0)
            return usage();
        std::string const path = arg.substr(colon + 1);
        // Must be tested before the next indexing, which creates the map entry.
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
    // An archive made over existing bytes reads, so the same serialize calls that write a bundle
    // fill the header and the table here.
    ArchiveMemory archive(bytes.data(), static_cast<u32>(bytes.size()));
    BundleBootHeader boot;
    boot.serialize(archive);
    u32 const h = boot.getHeaderSize();
    // The lower bound leaves at least four bytes for the table and keeps the subtraction below
    // from wrapping; the upper one keeps the table inside the bytes that were read.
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
        // These offsets count from the data area; adding the printed header size gives the
        // position in the file.
        for (u64 const o : entry.second.m_offsets)
            std::printf(" 0x%llx", static_cast<unsigned long long>(o));
        std::printf("\n");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Line buffering has to be set before the first output to the stream.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0))
        return help();
    // Every command needs at least its own name and one file name.
    if (argc < 3)
        return usage();
    std::string const command = argv[1];
    // Three arguments are taken off: program, command and output. "ipk OUT a=x" has an argc of 4
    // and passes on 1.
    if (command == "ipk")
        return makeBundle(argv[2], argc - 3, argv + 3);
    if (command == "fat")
        return makeFat(argv[2], argc - 3, argv + 3);
    if (command == "list")
        return listBundle(argv[2]);
    return usage();
}
