/*
 * Turns a deletion notice into a modification when the file can still be found, and drops it
 * otherwise; the existence test can be swapped at run time.
 */
#include "core/file/WatchDirectoryListener.h"

#include <atomic>

#include "core/file/FilePath.h"
#include "core/file/hwFile.h"
#include "core/string/String.h"

namespace ZOK {

namespace {
std::atomic<WatchDirectoryListener::FileExistsFunction> g_fileExists{nullptr};
}

WatchDirectoryListener::~WatchDirectoryListener() {}

void WatchDirectoryListener::onDeleteFile(String const& path) {
    String relative(path);
    FilePath::transformToRelative(relative);
    // Loaded once, so a change to null on another thread cannot fall between the test and the
    // call.
    FileExistsFunction const exists = g_fileExists.load();
    bool const stillThere = exists ? exists(relative) : hwFile::exists(relative);
    if (stillThere)
        onModifiedFile(path);
}

void WatchDirectoryListener::setFileExistsFunction(FileExistsFunction function) { g_fileExists.store(function); }

} // namespace ZOK
