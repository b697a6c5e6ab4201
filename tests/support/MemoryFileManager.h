#pragma once
// A file manager over files held in memory, for tests: files by cooked name
// (paths are taken as they are), opened from memory; the bundle calls are
// recorded and the opens and closes counted. It is the file manager while it
// lives.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/adapters/FileManager.h"
#include "support/MemoryFile.h"

namespace testsupport {

class MemoryFileManager : public ZOK::FileManager {
public:
    using String = ZOK::String;

    MemoryFileManager() { setInstance(this); }
    ~MemoryFileManager() override { clearInstance(this); }

    // The key of a cooked name in `files`.
    static std::string key(String const& s) { return ZOK::String8(s.cStr()).cStr(); }

    bool loadSecureFat() override { return true; }
    bool registerBundle(String const& name, int, ZOK::BundlePriority, char const*) override {
        registered.push_back(key(name));
        return true;
    }
    bool unregisterBundle(String const& name) override {
        unregistered.push_back(key(name));
        return true;
    }
    int unregisterBundleTag(char const*) override { return 0; }
    bool isBundleRegistered(String const&) const override { return false; }
    u32 loadBundles() override { return 0; }
    void unloadBundles() override {}
    void reloadBundles() override {}
    void closePendingBundles() override {}
    void mountFileDevice(String const&, String const&, u32, u32) override {}
    void getPlatformFilename(String& out, String const& name) override { out = name; }
    bool fileExists(String const& path) override { return files.count(key(path)) != 0; }
    ZOK::File* openFile(String const& path, u32) override {
        ++opens;
        auto it = files.find(key(path));
        if (it == files.end() || unopenable.count(it->first))
            return nullptr;
        return new MemoryFile(it->second);
    }
    bool explainOpenFailure(String const& path, ZOK::String8& why) override {
        if (!unopenable.count(key(path)))
            return false;
        why = "listed in level_WII.ipk, but its copy lies past the end of the bundle";
        return true;
    }
    int closeFile(ZOK::File* file) override {
        if (file)
            ++closes;
        delete file;
        return 0;
    }
    u64 getLastTimeWriteAccess(String const&) override { return 0; }
    bool flushTimeWriteAccess(String const&, u64 const&) override { return false; }
    u64 getFileSize(String const& path) override {
        auto it = files.find(key(path));
        return it == files.end() ? 0 : it->second.size();
    }
    bool deleteFile(String const&) override { return false; }
    bool TranslatePath(String& out, String const& path, u32) const override {
        out = path;
        return true;
    }

    std::map<std::string, std::vector<u8>> files;
    std::set<std::string> unopenable; // listed, but they do not open
    std::vector<std::string> registered;
    std::vector<std::string> unregistered;
    int opens = 0;
    int closes = 0;
};

} // namespace testsupport
