#pragma once
// Listener of file-change notifications in a watched folder.
#include "core/types.h"

namespace ZOK {

class String;

class WatchDirectoryListener {
public:
    // Answers whether a data path still exists; the engine's file manager
    // installs its own test (bundles first, then the disc).
    typedef bool (*FileExistsFunction)(String const& path);

    virtual ~WatchDirectoryListener();
    virtual void onAddFile(String const& path) = 0;
    // A deleted file that still exists (relative to the working depot, in a
    // bundle or on the disc) was replaced: it is reported as modified, with
    // the path as given.
    virtual void onDeleteFile(String const& path);
    virtual void onModifiedFile(String const& path) = 0;

    // Installs the existence test (null restores the default: the disc).
    static void setFileExistsFunction(FileExistsFunction function);
};

} // namespace ZOK
