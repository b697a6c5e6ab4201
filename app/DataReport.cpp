/*
 * Turns failed loads and data errors into lines on stderr and counts them for the end of the run.
 * Load failures live in LoadFailureLog, and a cursor here remembers how many of them were printed;
 * data errors arrive through a sink, are printed at once and are merely counted. Reasons are
 * worked out when a line is made, by looking at the disc folder or opening the bundle again, so
 * they describe the disc as it is at that moment.
 */
#include "app/DataReport.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include <sys/stat.h>

#include <sdk/dvd/DVDHost.h>
#include <sdk/host/HostConfig.h>
#include <sdk/nand/NANDHost.h>

#include "core/TemplateSingleton.h"
#include "core/archive/ReadFailure.h"
#include "core/bundle/BundleFile.h"
#include "core/bundle/Filepack.h"
#include "core/bundle/SharableBundleHeader.h"
#include "core/file/FileServer.h"
#include "core/file/LoadFailureLog.h"
#include "core/file/Path.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/adapters/Adapter_Savegame.h"
#include "engine/adapters/FileManager.h"
#include "engine/object/Pickable.h"
#include "engine/resources/AliasManager.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LocalisationManager.h"
#include "gameplay/gameflow/GameManager.h"

namespace ZOK {
namespace report {

namespace {

// Guards both counters below and keeps whole lines together on stderr. It is not recursive, so a
// function holding it must not call another one here that takes it.
std::mutex s_lock; // data errors may come from the scene loading thread
u32 s_dataErrors = 0;
u32 s_printed = 0; // entries of the failure record named on stderr

void printDataError(const Pickable& object, const String& text) {
    std::lock_guard<std::mutex> held(s_lock);
    ++s_dataErrors;
    const char* name = object.getUserFriendly().cStr();
    std::fprintf(stderr, "zok: data error in \"%s\": %s\n", name && *name ? name : "(unnamed)",
                 String8(text.cStr()).cStr());
}

} // namespace

// Fills why for Missing and Special alone; in the other cases the caller's string stays as it was.
// A null disc root falls back to the current folder.
DiscFile discFileState(const char* name, std::string* why) {
    const char* root = HostGetConfig()->discRoot;
    const std::string path = std::string(root ? root : ".") + "/" + name;
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        if (why)
            *why = std::strerror(errno);
        return DiscFile::Missing;
    }
    if (S_ISDIR(st.st_mode))
        return DiscFile::Directory;
    if (!S_ISREG(st.st_mode)) {
        // The disc stand-in refuses it; it says what it is.
        const char* what = DVDHostGetOpenRefusal(name);
        if (why)
            *why = what ? what : "not a regular file";
        return DiscFile::Special;
    }
    return st.st_size == 0 ? DiscFile::Empty : DiscFile::Present;
}

namespace {

// Opens the bundle file of the disc afresh (its header and file table); then,
// when path is given, the packed file. False with why otherwise.
bool openFreshBundle(const char* file, const String* path, std::string& why) {
    // Anything but a non-empty regular file is turned away here, so "damaged" below is said of a
    // file that has bytes but does not parse.
    if (discFileState(file) != DiscFile::Present) {
        why = discFileReason(file, "a bundle");
        return false;
    }
    SharableBundleHeader* header = new (MemoryId::mId_System) SharableBundleHeader();
    BundleFile* bundle = header ? new (MemoryId::mId_System) BundleFile() : nullptr;
    bool ok = bundle && bundle->openBundle(String(file), header, true, false);
    if (!ok) {
        why = "damaged: its header or file table does not read";
    } else if (path) {
        FilepackOpenFailure failure = FilepackOpenFailure::None;
        Filepack* packed = bundle->fileOpen(*path, &failure);
        ok = packed != nullptr;
        delete packed;
        if (!ok)
            why = std::string("damaged: ") + describeFilepackOpenFailure(failure);
    }
    // The packed file is already gone by now, and the bundle goes before the header it was opened
    // with. Both deletes also serve the failure paths, where either pointer may be null.
    delete bundle;
    delete header;
    return ok;
}

} // namespace

bool bundleReads(const char* file, std::string& why) { return openFreshBundle(file, nullptr, why); }

bool packedFileReads(const char* file, const char* path, std::string& why) {
    const FileServer* server = TemplateSingleton<FileServer>::instance();
    // Bundles are searched by cooked name; without a file server the path is used unchanged.
    const String cooked = server ? server->getCookedName(String(path), 1) : String(path);
    return openFreshBundle(file, &cooked, why);
}

void fileError(const char* file, const char* reason) {
    LoadFailureLog::add(file, nullptr, reason);
    // Prints the new entry together with any others still waiting, in the order of the record.
    printLoadFailures();
}

namespace {

// The line of an entry: for a file of the disc that did not read, what the
// disc holds in its place.
std::string entryReason(const LoadFailureLog::Entry& e) {
    if (e.where == LoadFailureLog::Where::Disc && e.cause != ReadFailureCause::None) {
        const DiscFile state = discFileState(e.file);
        // A disc file that is there and could be opened keeps the reader's own reason, which is
        // more exact. Otherwise the disc's state decides: a file of 0 bytes gives "is empty (0
        // bytes), not the file" when the entry has no text in what.
        if (state != DiscFile::Present || e.cause == ReadFailureCause::CannotOpen)
            return discFileReason(e.file, e.what[0] ? e.what : "the file");
    }
    return e.reason;
}

} // namespace

u32 printLoadFailures() {
    std::lock_guard<std::mutex> held(s_lock);
    // A record cleared since (a test's) starts again from its first entry.
    if (s_printed > LoadFailureLog::getCount())
        s_printed = 0;
    LoadFailureLog::Entry e;
    // The cursor outlives the call, so each entry is printed once: with 3 printed and 5 in the
    // record, this pass prints indexes 3 and 4. The lock stays held while entryReason looks at the
    // disc, so nothing it calls may take it.
    for (; s_printed < LoadFailureLog::getCount() && LoadFailureLog::get(s_printed, e); ++s_printed)
        std::fprintf(stderr, "zok: %s: %s\n", e.file, entryReason(e).c_str());
    return LoadFailureLog::getFileCount();
}

// Leaves the print cursor alone, so asking for the first entry does not stop it from being printed
// later.
bool firstLoadFailure(std::string& out) {
    LoadFailureLog::Entry e;
    if (!LoadFailureLog::get(0, e))
        return false;
    out = std::string(e.file) + ": " + entryReason(e);
    return true;
}

u32 getFailureCount() {
    // Must run before the lock is taken, because it takes the same mutex itself.
    printLoadFailures();
    std::lock_guard<std::mutex> held(s_lock);
    // Counts entries, not different files: two entries for one file and one data error give 3,
    // where printLoadFailures would answer 1.
    return LoadFailureLog::getCount() + s_dataErrors;
}

std::string discFileReason(const char* name, const char* what) {
    std::string host;
    switch (discFileState(name, &host)) {
    case DiscFile::Missing:
        return "missing (" + host + ")";
    case DiscFile::Directory:
        return std::string("is a directory, not ") + what;
    case DiscFile::Special:
        return "is " + host + ", not " + what;
    case DiscFile::Empty:
        return std::string("is empty (0 bytes), not ") + what;
    // A regular file with bytes in it leaves the switch for the "damaged" text, since its presence
    // rules out the other reasons.
    case DiscFile::Present:
        break;
    }
    return std::string("damaged: ") + what + " does not read";
}

std::string cookedFileReason(const String8& path, const char* what) {
    FileManager* files = FileManager::instance();
    const FileServer* server = TemplateSingleton<FileServer>::instance();
    const String text(path.cStr());
    // Without a file manager nothing can be looked up, and the answer falls through to "damaged".
    if (files && !files->fileExists(server ? server->getCookedName(text, 1) : text))
        return std::string("Missing file: ") + path.cStr();
    return std::string("damaged: ") + what + " does not read";
}

void installDataErrorSink() { Pickable::setDataErrorSink(&printDataError); }
void removeDataErrorSink() { Pickable::setDataErrorSink(nullptr); }

u32 getDataErrorCount() {
    std::lock_guard<std::mutex> held(s_lock);
    return s_dataErrors;
}

bool sceneReadFailure(const Scene* scene, const char* scenePath, const char* bundleFile) {
    if (!scene || !scene->getReadFailure().isSet())
        return false;
    const ReadFailure& failure = scene->getReadFailure();
    std::string reason;
    if (failure.cause == ReadFailureCause::CannotOpen) {
        reason = std::string("Missing file: ") + scenePath;
        std::string why;
        // The bundle is mentioned when it is itself at fault. If the packed file opens from a
        // fresh read of the bundle, the line stays at "Missing file: " and the scene path.
        if (!packedFileReads(bundleFile, scenePath, why))
            reason += std::string(" (its bundle ") + bundleFile + " " + why + ")";
    } else {
        char text[96];
        // The string keeps its own copy, as the text buffer ends with this block, before fileError
        // reads the reason.
        reason = formatReadFailure(failure, text, sizeof(text));
    }
    fileError(scenePath, reason.c_str());
    return true;
}

u32 saveProblems() {
    Adapter_Savegame* save = Adapter_Savegame::instance();
    if (!save)
        return 0;
    Vector<Adapter_Savegame::StorageProblem> problems;
    save->takeStorageProblems(problems);
    for (const Adapter_Savegame::StorageProblem& p : problems) {
        std::string file = p.m_file.cStr();
        // A storage path ("/title/...") is shown with the host file behind it.
        char host[512];
        // Names that do not start with a slash, or that have no host path, are reported as they
        // came.
        if (!file.empty() && file[0] == '/' && NANDHostGetHostPath(file.c_str(), host, sizeof(host)))
            file += std::string(" (") + host + ")";
        fileError(file.c_str(), p.m_reason.cStr());
    }
    return u32(problems.size());
}

} // namespace report
} // namespace ZOK
