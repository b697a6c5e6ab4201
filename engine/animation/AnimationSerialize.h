#pragma once
// The base of every object read from a cooked animation file (skeletons,
// patch banks, polyline banks, and later tracks and dependency maps), and
// the one loader they all go through: the whole file in one read through
// the file manager, parsed from memory by the object's serialize with the
// archive's linker, then link() to resolve the ids stored in it.
//
// A read that fails (a short file, a count larger than the bytes left, a
// value out of range) leaves the object cleared and the cause in
// getLoadFailure(); nothing is read past the file's bytes.
#include "core/archive/ReadFailure.h"
#include "core/memory/Memory.h"
#include "core/types.h"

namespace ZOK {

class ArchiveMemory;
class String;

class AnimationSerialize {
public:
    AnimationSerialize() {}
    virtual ~AnimationSerialize() {}
    AnimationSerialize(const AnimationSerialize&) = delete;
    AnimationSerialize& operator=(const AnimationSerialize&) = delete;

    // Reads or writes the object in the file's positional layout; the
    // platform flag is 1 for data cooked for the console.
    virtual void serialize(ArchiveMemory& archive, int platformFlag) = 0;
    // Resolves the link ids stored by serialize, once the whole file is read.
    virtual void link() {}
    // Drops the contents.
    virtual void clear() = 0;
    virtual bool needRecook() { return false; }
    // Work after a successful load.
    virtual void postProcess(const String& path, const String& platform, int flag) {
        (void)path;
        (void)platform;
        (void)flag;
    }

    // The cooked name of path for the platform (the file server's), read
    // with openBinary (platform flag 1 for "WII", any case), then
    // postProcess. False when the file does not open, is empty or does not
    // read (the object is then cleared).
    bool loadFile(const String& path, const String& platform, int flag);
    // Reads the file of that cooked name whole through the file manager and
    // parses it (readFromArchive). With skipExistCheck 0 a file the file
    // manager reports missing is not opened.
    bool openBinary(const String& cookedName, int skipExistCheck, int platformFlag);
    // Parses a reading archive from its cursor: its linker, serialize, link.
    // False, with the object cleared, when the archive failed.
    bool readFromArchive(ArchiveMemory& archive, int platformFlag);

    // Why the last load failed; cause None after a load that succeeded.
    const ReadFailure& getLoadFailure() const { return m_loadFailure; }

    ZOK_ENGINE_ALLOCATION()

private:
    bool failLoad(ReadFailureCause cause);

    ReadFailure m_loadFailure;
};

} // namespace ZOK
