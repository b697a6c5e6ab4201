#pragma once
// The core's way to open a file by its cooked name. The engine's file manager
// installs its open and close operations at start-up (FileOpenServices; it
// looks in the bundles first, then on the disc); until then nothing opens.
#include "core/types.h"

namespace ZOK {

class File;
class String;

class FileOpenServices {
public:
    virtual ~FileOpenServices() {}
    // Opens name for the mode (2: reading); null when it cannot.
    virtual File* openFile(const String& name, u32 mode) = 0;
    // Gives a file back (destroys it); always 0.
    virtual int closeFile(File* file) = 0;

    // Null removes it. Called at start-up, before any thread reads files.
    static void install(FileOpenServices* services);
    static FileOpenServices* get(); // null when none
};

class FileOpen {
public:
    // Null when no services are installed or they found nothing.
    static File* openFile(const String& name, u32 mode);
    // Through the services; without them the file is destroyed. Null does
    // nothing.
    static int closeFile(File* file);
};

} // namespace ZOK
