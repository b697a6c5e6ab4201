#pragma once
// A disc held in memory for tests: files by exact name, opened through the
// core's file-open services. Install one per test (install / uninstall); files
// may be marked to read short (one byte less than asked each time).
#include <map>
#include <string>
#include <vector>

#include "core/file/FileOpen.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "support/MemoryFile.h"

namespace testsupport {

class MemoryDisc : public ZOK::FileOpenServices {
public:
    void put(const std::string& name, const std::vector<u8>& bytes, bool shortRead = false) {
        m_files[name] = Entry{bytes, shortRead};
    }
    void remove(const std::string& name) { m_files.erase(name); }
    // Names opened so far, in order.
    const std::vector<std::string>& opened() const { return m_opened; }

    void install() { ZOK::FileOpenServices::install(this); }
    static void uninstall() { ZOK::FileOpenServices::install(nullptr); }

    ZOK::File* openFile(const ZOK::String& name, u32) override {
        const std::string key(ZOK::String8(name.cStr()).cStr());
        m_opened.push_back(key);
        const auto it = m_files.find(key);
        if (it == m_files.end())
            return nullptr;
        return new MemoryFile(it->second.bytes, it->second.shortRead);
    }
    int closeFile(ZOK::File* file) override {
        delete file;
        return 0;
    }

private:
    struct Entry {
        std::vector<u8> bytes;
        bool shortRead;
    };

    std::map<std::string, Entry> m_files;
    std::vector<std::string> m_opened;
};

} // namespace testsupport
