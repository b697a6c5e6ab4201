#pragma once
// A disc held in memory for tests: files by exact name, opened through the
// core's file-open hooks. Install one per test (install / uninstall); files
// may be marked to read short (one byte less than asked each time).
#include <map>
#include <string>
#include <vector>

#include "core/file/FileOpen.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "support/MemoryFile.h"

namespace testsupport {

class MemoryDisc {
public:
    void put(const std::string& name, const std::vector<u8>& bytes, bool shortRead = false) {
        m_files[name] = Entry{bytes, shortRead};
    }
    void remove(const std::string& name) { m_files.erase(name); }
    // Names opened so far, in order.
    const std::vector<std::string>& opened() const { return m_opened; }

    void install() {
        current() = this;
        ZOK::FileOpen::setHooks(&memoryDiscOpen, &memoryDiscClose);
    }
    static void uninstall() {
        ZOK::FileOpen::setHooks(nullptr, nullptr);
        current() = nullptr;
    }

private:
    struct Entry {
        std::vector<u8> bytes;
        bool shortRead;
    };
    static MemoryDisc*& current() {
        static MemoryDisc* disc = nullptr;
        return disc;
    }
    static ZOK::File* memoryDiscOpen(const ZOK::String& name, u32) {
        MemoryDisc* disc = current();
        if (!disc)
            return nullptr;
        const std::string key(ZOK::String8(name.cStr()).cStr());
        disc->m_opened.push_back(key);
        const auto it = disc->m_files.find(key);
        if (it == disc->m_files.end())
            return nullptr;
        return new MemoryFile(it->second.bytes, it->second.shortRead);
    }
    static int memoryDiscClose(ZOK::File* file) {
        delete file;
        return 0;
    }

    std::map<std::string, Entry> m_files;
    std::vector<std::string> m_opened;
};

} // namespace testsupport
