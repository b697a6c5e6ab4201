#include "core/file/FileOpen.h"

#include "core/file/File.h"

namespace ZOK {

namespace {
FileOpen::OpenFunction s_open = nullptr;
FileOpen::CloseFunction s_close = nullptr;
} // namespace

void FileOpen::setHooks(OpenFunction open, CloseFunction close) {
    s_open = open;
    s_close = close;
}

FileOpen::OpenFunction FileOpen::getOpenHook() { return s_open; }

FileOpen::CloseFunction FileOpen::getCloseHook() { return s_close; }

File* FileOpen::openFile(const String& name, u32 mode) { return s_open ? s_open(name, mode) : nullptr; }

int FileOpen::closeFile(File* file) {
    if (!file)
        return 0;
    if (s_close)
        return s_close(file);
    delete file;
    return 0;
}

} // namespace ZOK
