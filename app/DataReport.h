#pragma once
// What the program says about the data it reads: every failed load names
// its file and why, on stderr, with the system's own message where there is
// one ("Missing file: ").
#include <string>

#include "core/types.h"

namespace ZOK {

class Scene;
class String8;

namespace report {

// A file of the disc folder (the demo data) as the host sees it: Special is
// neither a regular file nor a folder (a FIFO, a socket, a device), which
// the disc does not open.
enum class DiscFile { Missing, Directory, Special, Empty, Present };
// name is relative to the disc root; why gets the host's own message for a
// missing file ("No such file or directory"), or what a special file is ("a
// FIFO").
DiscFile discFileState(const char* name, std::string* why = nullptr);

// Whether a bundle file of the disc reads (its header and file table);
// otherwise why not: "missing (<host message>)", "is a directory, not a
// bundle", "is a FIFO, not a bundle", "is empty (0 bytes), not a bundle",
// "damaged: its header or file table does not read".
bool bundleReads(const char* file, std::string& why);
// The same, and the bundle hands out the packed file of path (its cooked
// name) as well; otherwise also "damaged: its copy lies past the end of the
// bundle" and the other causes of BundleFile::fileOpen.
bool packedFileReads(const char* file, const char* path, std::string& why);

// Every failed load goes into the run's one record (core/file/
// LoadFailureLog.h), whoever reads the file: the engine's readers add their
// own entries, the program adds its findings with fileError. Each entry is
// named once on stderr, "zok: <file>: <reason>", at the next call of
// printLoadFailures (the program calls it after start-up, on each frame
// and at the end). For a file of the disc (LoadFailureLog::Where::Disc)
// that did not read, the reason says what is there instead
// (discFileReason).
//
// Adds an entry of the program's own and prints what is new.
void fileError(const char* file, const char* reason);
// Prints the entries not printed yet; answers how many different files
// failed so far.
u32 printLoadFailures();
// The first entry of the record as printLoadFailures names it, "<file>:
// <reason>"; false when the record is empty.
bool firstLoadFailure(std::string& out);
// The failures the run saw: the entries of the record and the data errors.
// A run that saw one exits non-zero, whatever ended it.
u32 getFailureCount();

// Why a file of the disc that `what` names ("the alias file") did not read:
// "missing (<host message>)", "is a directory, not <what>", "is a FIFO, not
// <what>" (or a socket, a device), "is empty (0 bytes), not <what>" or
// "damaged: <what> does not read".
std::string discFileReason(const char* name, const char* what);

// Why a cooked file the engine read through the file manager (a template in
// a bundle) gave nothing: "Missing file: <path>" when the file manager does
// not find it, otherwise "damaged: <what> does not read".
std::string cookedFileReason(const String8& path, const char* what);

// Sends the data errors of the objects (a template missing, a null
// component...) to stderr, each with the object's name.
void installDataErrorSink();
void removeDataErrorSink();
u32 getDataErrorCount();

// When the scene's last read failed: one line naming the scene file and the
// cause (for a missing file also the level's bundle on the disc). False
// when the read did not fail.
bool sceneReadFailure(const Scene* scene, const char* scenePath, const char* bundleFile);

// Names each problem the save adapter listed since the last call (a slot
// refused at start-up, a slot or the banner it could not write, the banner's
// texture file that did not read), storage files with the host file beside
// them; answers how many.
u32 saveProblems();

} // namespace report
} // namespace ZOK
