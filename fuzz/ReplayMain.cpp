// Replays saved inputs through the fuzz targets without libFuzzer, so that
// the ordinary sanitizer test build runs every corpus and regression input.
// Every target is linked in (fuzz/ReplayTargets.h); the first argument names
// the one to run:
//
//   fuzz_replay NAME PATH...            every regular file of each directory
//                                       (in name order), or the file itself,
//                                       through target NAME (fuzz_NAME.cpp)
//   fuzz_replay NAME --write-seeds DIR  writes the target's seed inputs into
//                                       DIR
//
// A missing directory counts as empty (regression folders may not exist);
// finding no input at all is an error, so that a wrong path does not pass.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/ReplayTargets.h"

namespace {

bool readFile(const std::string& path, std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    bytes.clear();
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof(chunk), f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool isDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void collect(const std::string& path, std::vector<std::string>& files) {
    if (!isDirectory(path)) {
        if (isRegularFile(path))
            files.push_back(path);
        return;
    }
    DIR* dir = opendir(path.c_str());
    if (!dir)
        return;
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const std::string full = path + "/" + entry->d_name;
        if (isRegularFile(full))
            names.push_back(full);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    files.insert(files.end(), names.begin(), names.end());
}

const ZokFuzzReplayTarget* findTarget(const char* name) {
    for (size_t i = 0; i < ZokFuzzReplayTargetCount; ++i)
        if (std::strcmp(ZokFuzzReplayTargets[i].name, name) == 0)
            return &ZokFuzzReplayTargets[i];
    return nullptr;
}

int usage(const char* program) {
    std::fprintf(stderr, "usage: %s NAME PATH... | NAME --write-seeds DIR\ntargets:", program);
    for (size_t i = 0; i < ZokFuzzReplayTargetCount; ++i)
        std::fprintf(stderr, " %s", ZokFuzzReplayTargets[i].name);
    std::fprintf(stderr, "\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return usage(argv[0]);
    const ZokFuzzReplayTarget* target = findTarget(argv[1]);
    if (!target) {
        std::fprintf(stderr, "no fuzz target %s\n", argv[1]);
        return usage(argv[0]);
    }
    // The target sees the arguments after its name, as its own program would.
    char* program = argv[0];
    --argc;
    ++argv;
    argv[0] = program;
    if (argc == 3 && std::strcmp(argv[1], "--write-seeds") == 0) {
        // The folder and its parents.
        const std::string dir = argv[2];
        for (size_t at = dir.find('/', 1); at != std::string::npos; at = dir.find('/', at + 1))
            mkdir(dir.substr(0, at).c_str(), 0755);
        mkdir(dir.c_str(), 0755);
        if (!isDirectory(argv[2])) {
            std::fprintf(stderr, "no folder %s\n", argv[2]);
            return 1;
        }
        if (target->init)
            target->init(&argc, &argv);
        return target->writeSeeds(argv[2]);
    }
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i)
        collect(argv[i], files);
    if (files.empty()) {
        std::fprintf(stderr, "no input found\n");
        return 1;
    }
    if (target->init)
        target->init(&argc, &argv);
    std::vector<uint8_t> bytes;
    for (const std::string& file : files) {
        if (!readFile(file, bytes)) {
            std::fprintf(stderr, "cannot read %s\n", file.c_str());
            return 1;
        }
        // Stderr names the input before it runs: a crash report then says which.
        std::fprintf(stderr, "replay %s (%zu bytes)\n", file.c_str(), bytes.size());
        // Like libFuzzer, never a null pointer, even for an empty input.
        static const uint8_t none = 0;
        target->input(bytes.empty() ? &none : bytes.data(), bytes.size());
    }
    std::printf("replayed %zu inputs\n", files.size());
    return 0;
}
