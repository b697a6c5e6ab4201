/*
 * Forwards open and close requests to one process-wide services pointer that this code neither
 * owns nor locks; a file closed while no services are installed is deleted directly instead.
 */
#include "core/file/FileOpen.h"

#include "core/file/File.h"

namespace ZOK {

namespace {
FileOpenServices* s_services = nullptr;
} // namespace

void FileOpenServices::install(FileOpenServices* services) { s_services = services; }

FileOpenServices* FileOpenServices::get() { return s_services; }

File* FileOpen::openFile(const String& name, u32 mode) {
    return s_services ? s_services->openFile(name, mode) : nullptr;
}

int FileOpen::closeFile(File* file) {
    if (!file)
        return 0;
    if (s_services)
        return s_services->closeFile(file);
    delete file;
    return 0;
}

} // namespace ZOK
