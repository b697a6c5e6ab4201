#pragma once
// The core's way to open a file by its cooked name. The engine's file manager
// installs its open and close operations at start-up (it looks in the
// bundles first, then on the disc); until then nothing opens.
#include "core/types.h"

namespace ZOK {

class File;
class String;

class FileOpen {
public:
    // Opens name for the mode (2: reading); null when it cannot.
    typedef File* (*OpenFunction)(const String& name, u32 mode);
    // Gives a file back (destroys it); always 0.
    typedef int (*CloseFunction)(File* file);

    // Installs the pair (null removes it). Called at start-up, before any
    // thread reads files.
    static void setHooks(OpenFunction open, CloseFunction close);
    static OpenFunction getOpenHook();
    static CloseFunction getCloseHook();

    // Null when no open hook is installed or it found nothing.
    static File* openFile(const String& name, u32 mode);
    // Through the close hook; without one the file is destroyed. Null does
    // nothing.
    static int closeFile(File* file);
};

} // namespace ZOK
