// Storage stand-in: a host folder with the library's result codes, one
// worker for the asynchronous calls, and injectable creation failures, short
// writes, read errors, damaged stored bytes and power cuts (inside a write
// or at a commit step: close, safe close, move).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <thread>

#include "sdk/host/HostConfig.h"
#include "sdk/host/HostFile.h"
#include "sdk/nand/NANDHost.h"
#include "sdk/nand/nand.h"
#include "sdk/os/OS.h"

namespace {

namespace fs = std::filesystem;

// Keeps the console's storage in a host folder: a storage path gets the configured root put before
// it, and the calls become file operations there, answered with the library's codes. The state
// sits in one Storage record under one lock, and calls that reach the files pass entryCheck, which
// refuses them while the power is off. Asynchronous reads and writes queue command blocks, which
// one worker thread runs through the same readLocked and writeLocked as the direct calls. NANDHost
// functions arm faults that the matching operation later takes up. A safe open works on a copy
// that the safe close renames over the file.
char const HomeDir[] = "/title/00010000/5a4f4b45/data";
char const SafeFolder[] = "/.host_safe"; // working copies, outside any storage path

enum Command : uint32_t { Command_Read = 1, Command_Write = 2 };

// An injected result with the number of times it still applies. takeCounted lowers a count above
// zero, passes over a count of 0, and leaves a negative one alone, so that it applies until it is
// replaced or reset.
struct CountedFault {
    int32_t value;
    int32_t count;
};

// A power cut inside a write. afterBytes is counted within the first matching write, not across
// several, and that write disarms the cut whether or not it was long enough.
struct PowerCut {
    bool armed = false;
    bool anyPath = false;
    std::string path;
    uint32_t afterBytes = 0;
};

// A power cut at a close, safe close or move. steps is a mask of the NAND_HOST_COMMIT bits it
// answers to, and afterEffect says whether the step's change to the files still happens before the
// power goes.
struct CommitCut {
    bool armed = false;
    bool anyPath = false;
    std::string path;
    uint32_t steps = 0;
    bool afterEffect = false;
};

struct Storage {
    std::mutex lock;
    // wake tells the worker that there is work, a release or the end; done tells waiting callers
    // that a command and its callback have finished.
    std::condition_variable wake;
    std::condition_variable done;
    std::thread worker;
    bool started = false;
    bool stop = false;
    bool rootRead = false;
    std::string root;
    bool poweredOff = false;
    bool held = false; // the worker starts no command while held
    // Raised by a reset and a power-on. The host hands out descriptor numbers again, so a
    // NANDFileInfo from before could match a new file by its number; the generation it carries
    // tells them apart.
    uint32_t generation = 1;
    BOOL autoError = 0;

    std::map<std::string, CountedFault> createFaults; // "" = any path
    std::map<std::string, CountedFault> shortWrites;
    std::map<std::string, CountedFault> readErrors;
    PowerCut powerCut;
    CommitCut commitCut;

    // Plain figures for NANDCheck to compare with; writing and deleting files does not change
    // them.
    uint32_t homeBlocks, homeInodes, sysBlocks, sysInodes;

    std::set<int> openFds;
    std::map<uint32_t, std::string> safeCopies; // id -> host path of the copy
    uint32_t nextSafeId = 1;

    std::deque<NANDCommandBlock*> queue;
    // Stays set until the callback has returned, not merely until the transfer is done.
    NANDCommandBlock* running = nullptr;

    Storage() { resetSpace(); }
    void resetSpace() {
        homeBlocks = sysBlocks = 0x7FFFFFFFu;
        homeInodes = sysInodes = 0x7FFFFFFFu;
    }
    ~Storage() {
        {
            std::lock_guard<std::mutex> g(lock);
            // The join below comes after the lock is let go, since the worker needs the lock to
            // see stop. Blocks still queued are dropped without a callback.
            stop = true;
            queue.clear();
        }
        wake.notify_all();
        if (worker.joinable())
            worker.join();
        for (int fd : openFds)
            ::close(fd);
    }
};

Storage& storage() {
    static Storage s;
    return s;
}

void workerLoop();

// Under the lock.
void ensureStarted(Storage& s) {
    // The root is read once and kept until NANDHostReset clears rootRead, so a changed
    // configuration takes effect there.
    if (!s.rootRead) {
        HostConfig const* cfg = HostGetConfig();
        s.root = (cfg && cfg->nandRoot) ? cfg->nandRoot : "";
        // Storage paths begin with a slash, so slashes at the end of the root are cut; a root of
        // "/" alone is kept.
        while (s.root.size() > 1 && s.root.back() == '/')
            s.root.pop_back();
        s.rootRead = true;
        if (!s.root.empty()) {
            // The title's home folder and "/tmp" always exist on the console.
            std::error_code ec;
            fs::create_directories(s.root + HomeDir, ec);
            fs::create_directories(s.root + "/tmp", ec);
        }
    }
    if (!s.started) {
        s.started = true;
        s.worker = std::thread(workerLoop);
    }
}

// Storage path of a path: absolute, or relative to the home folder; no empty,
// "." or ".." component; shorter than NAND_MAX_PATH.
bool resolve(const char* path, std::string* out) {
    if (!path || !path[0])
        return false;
    if (std::strlen(path) >= NAND_MAX_PATH)
        return false;
    // "save.bin" becomes the home folder, a slash and "save.bin"; the length is checked again
    // because the folder adds to it. A trailing slash and the bare root are refused.
    std::string full = path[0] == '/' ? std::string(path) : std::string(HomeDir) + "/" + path;
    if (full.size() >= NAND_MAX_PATH || full.size() < 2 || full.back() == '/')
        return false;
    size_t start = 1;
    while (start <= full.size()) {
        size_t end = full.find('/', start);
        if (end == std::string::npos)
            end = full.size();
        std::string const part = full.substr(start, end - start);
        // Refusing ".." keeps a path from climbing out of the root. The name of the folder of
        // working copies is refused at any depth, so that a storage path cannot name one of them.
        if (part.empty() || part == "." || part == ".." || part == SafeFolder + 1)
            return false;
        start = end + 1;
    }
    *out = full;
    return true;
}

std::string hostOf(Storage const& s, std::string const& nandPath) { return s.root + nandPath; }

// Common entry check: root set and power on.
int32_t entryCheck(Storage& s) {
    ensureStarted(s);
    if (s.root.empty() || s.poweredOff)
        return NAND_RESULT_FATAL_ERROR;
    return NAND_RESULT_OK;
}

bool takeCounted(std::map<std::string, CountedFault>& table, std::string const& path, int32_t* value) {
    // A fault for the exact path is looked for before the one for any path, which is stored under
    // the empty key. With a count of 2 the first two matching calls get the value; the third finds
    // 0 and goes on to the next key.
    for (std::string const& key : {path, std::string()}) {
        auto it = table.find(key);
        if (it == table.end() || it->second.count == 0)
            continue;
        *value = it->second.value;
        if (it->second.count > 0)
            --it->second.count;
        return true;
    }
    return false;
}

bool validInfo(Storage const& s, NANDFileInfo const* info) {
    return info && info->fd >= 0 && info->generation == s.generation && s.openFds.count(info->fd);
}

// The caller holds the lock and has checked info. With commitSafe the working copy is renamed over
// the file, which swaps the content in one step; without it the copy is removed and the file stays
// as it was.
void closeInfo(Storage& s, NANDFileInfo* info, bool commitSafe) {
    ::close(info->fd);
    s.openFds.erase(info->fd);
    // validInfo refuses a negative descriptor, so closing or using the file again answers
    // NAND_RESULT_INVALID.
    info->fd = -1;
    if (info->safe) {
        auto it = s.safeCopies.find(info->safeId);
        if (it != s.safeCopies.end()) {
            std::error_code ec;
            if (commitSafe)
                fs::rename(it->second, hostOf(s, info->path), ec);
            else
                fs::remove(it->second, ec);
            s.safeCopies.erase(it);
        }
        info->safe = 0;
    }
}

// The power goes: every descriptor is closed, queued work is dropped, working
// copies are lost.
void powerOff(Storage& s) {
    // Callers hold the lock. The NANDFileInfo records are not touched: entryCheck turns their
    // calls away while the power is off, and the new generation does so after power-on.
    s.poweredOff = true;
    for (int fd : s.openFds)
        ::close(fd);
    s.openFds.clear();
    std::error_code ec;
    for (auto const& c : s.safeCopies)
        fs::remove(c.second, ec);
    s.safeCopies.clear();
    s.queue.clear();
}

// Whether the power goes at this commit step of the path; disarms the cut.
bool takeCommitCut(Storage& s, uint32_t step, std::string const& path, bool* afterEffect) {
    CommitCut& c = s.commitCut;
    if (!c.armed || !(c.steps & step) || (!c.anyPath && c.path != path))
        return false;
    *afterEffect = c.afterEffect;
    c = CommitCut();
    return true;
}

int32_t readLocked(Storage& s, NANDFileInfo* info, void* buffer, uint32_t length) {
    int32_t const c = entryCheck(s);
    if (c != NAND_RESULT_OK)
        return c;
    if (!validInfo(s, info) || (!buffer && length))
        return NAND_RESULT_INVALID;
    if (!(info->access & NAND_ACCESS_READ))
        return NAND_RESULT_ACCESS;
    // The count is returned as a signed 32-bit number, so a longer transfer could not be told.
    if (length > 0x7FFFFFFFu)
        return NAND_RESULT_INVALID;
    int32_t injected = 0;
    if (takeCounted(s.readErrors, info->path, &injected))
        return injected;
    uint32_t got = 0;
    while (got < length) {
        // pread may give fewer bytes than asked, hence the loop; 0 is the end of the file. With 10
        // bytes stored and position 8, a read of 4 answers 2 and leaves position 10, while a
        // failed one leaves the position where it was.
        ssize_t n = ::pread(info->fd, static_cast<char*>(buffer) + got, length - got, off_t(info->position) + got);
        if (n < 0)
            return NAND_RESULT_UNKNOWN;
        if (n == 0)
            break;
        got += uint32_t(n);
    }
    info->position += got;
    return int32_t(got);
}

int32_t writeLocked(Storage& s, NANDFileInfo* info, void const* buffer, uint32_t length) {
    int32_t const c = entryCheck(s);
    if (c != NAND_RESULT_OK)
        return c;
    if (!validInfo(s, info) || (!buffer && length))
        return NAND_RESULT_INVALID;
    if (!(info->access & NAND_ACCESS_WRITE))
        return NAND_RESULT_ACCESS;
    if (length > 0x7FFFFFFFu)
        return NAND_RESULT_INVALID;
    uint32_t limit = length;
    int32_t maxBytes = 0;
    // A short write lowers the limit, and reaching the lowered limit counts as success: a write of
    // 100 held to 40 answers 40. NAND_RESULT_MAXBLOCKS is left for the host itself not taking the
    // bytes.
    if (takeCounted(s.shortWrites, info->path, &maxBytes) && uint32_t(maxBytes) < limit)
        limit = uint32_t(maxBytes);
    bool cut = false;
    if (s.powerCut.armed && (s.powerCut.anyPath || s.powerCut.path == info->path)) {
        s.powerCut.armed = false;
        // Compared with the limit that a short write may already have lowered. For a write of 100,
        // afterBytes 30 stores 30 bytes and then cuts the power; afterBytes 200 stores the 100 and
        // cuts the power after them.
        if (s.powerCut.afterBytes < limit) {
            limit = s.powerCut.afterBytes;
            cut = true;
        } else {
            cut = true; // the power goes right after this write
        }
    }
    uint32_t put = 0;
    while (put < limit) {
        ssize_t n =
            ::pwrite(info->fd, static_cast<char const*>(buffer) + put, limit - put, off_t(info->position) + put);
        if (n <= 0)
            break;
        put += uint32_t(n);
    }
    if (cut) {
        powerOff(s);
        return NAND_RESULT_FATAL_ERROR;
    }
    info->position += put;
    if (put < limit)
        return NAND_RESULT_MAXBLOCKS;
    return int32_t(put);
}

void workerLoop() {
    Storage& s = storage();
    std::unique_lock<std::mutex> g(s.lock);
    for (;;) {
        s.wake.wait(g, [&] { return s.stop || (!s.held && !s.queue.empty()); });
        if (s.stop)
            return;
        NANDCommandBlock* block = s.queue.front();
        s.queue.pop_front();
        s.running = block;
        int32_t const result = block->command == Command_Read
                                   ? readLocked(s, block->info, block->buffer, block->length)
                                   : writeLocked(s, block->info, block->buffer, block->length);
        // Read under the lock and after the command, so a write that ran into a power cut is not
        // called back.
        bool const deliver = !s.poweredOff; // a console without power calls nothing back
        NANDCallback const cb = block->callback;
        // The lock is released for the callback, which may call the library itself: a std::mutex
        // must not be locked twice by one thread.
        g.unlock();
        if (deliver && cb) {
            BOOL const level = OSDisableInterrupts();
            cb(result, block);
            OSRestoreInterrupts(level);
        }
        g.lock();
        s.running = nullptr;
        s.done.notify_all();
    }
}

int32_t queueCommand(NANDFileInfo* info, void* buffer, uint32_t length, NANDCallback callback, NANDCommandBlock* block,
                     uint32_t command) {
    Storage& s = storage();
    {
        std::lock_guard<std::mutex> g(s.lock);
        int32_t const c = entryCheck(s);
        if (c != NAND_RESULT_OK)
            return c;
        if (!block || !validInfo(s, info) || (!buffer && length))
            return NAND_RESULT_INVALID;
        // A block that is queued or being worked on must not be filled in again. That covers the
        // time of its own callback too, since running is cleared after it returns: to chain a
        // command from a callback, use another block.
        if (s.running == block)
            return NAND_RESULT_BUSY;
        for (NANDCommandBlock* b : s.queue)
            if (b == block)
                return NAND_RESULT_BUSY;
        block->next = nullptr;
        // Pointers are stored, not contents: info, buffer and block must stay alive until the
        // command is finished, and the position used is the one info has when it runs. If the file
        // is closed before that, the command's result is NAND_RESULT_INVALID.
        block->info = info;
        block->buffer = buffer;
        block->length = length;
        block->command = command;
        block->callback = callback;
        s.queue.push_back(block);
    }
    s.wake.notify_all();
    return NAND_RESULT_OK;
}

int32_t openLocked(Storage& s, const char* path, NANDFileInfo* info, uint8_t access, bool safe) {
    int32_t const c = entryCheck(s);
    if (c != NAND_RESULT_OK)
        return c;
    if (!info)
        return NAND_RESULT_INVALID;
    // Cleared before the path is checked, so that after a failed open the record holds descriptor
    // -1 and validInfo refuses it. A call turned away by entryCheck leaves the record untouched.
    std::memset(info, 0, sizeof(*info));
    info->fd = -1;
    std::string nandPath;
    if (!resolve(path, &nandPath) || access < NAND_ACCESS_READ || access > NAND_ACCESS_RW)
        return NAND_RESULT_INVALID;
    std::string const host = hostOf(s, nandPath);
    struct stat st;
    if (::stat(host.c_str(), &st) != 0)
        return NAND_RESULT_NOEXISTS;
    if (!S_ISREG(st.st_mode))
        return NAND_RESULT_INVALID;
    // The mode is looked at here because a host user with full rights could open a read-only file
    // for writing all the same.
    if ((access & NAND_ACCESS_WRITE) && !(st.st_mode & S_IWUSR))
        return NAND_RESULT_ACCESS;
    int const flags = access == NAND_ACCESS_READ ? O_RDONLY : access == NAND_ACCESS_WRITE ? O_WRONLY : O_RDWR;
    std::string target = host;
    uint32_t safeId = 0;
    // A safe open for reading needs no copy and is a plain open. Otherwise the whole file is
    // copied and the descriptor belongs to the copy, so the file itself stays as it was until the
    // safe close. Numbers start at 1, leaving 0 to mean no copy.
    if (safe && (access & NAND_ACCESS_WRITE)) {
        std::error_code ec;
        fs::create_directories(s.root + SafeFolder, ec);
        safeId = s.nextSafeId++;
        target = s.root + SafeFolder + "/" + std::to_string(safeId);
        if (!fs::copy_file(host, target, fs::copy_options::overwrite_existing, ec))
            return NAND_RESULT_UNKNOWN;
        s.safeCopies[safeId] = target;
    }
    int const fd = ::open(target.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        if (safeId) {
            std::error_code ec;
            fs::remove(target, ec);
            s.safeCopies.erase(safeId);
        }
        return NAND_RESULT_UNKNOWN;
    }
    s.openFds.insert(fd);
    info->fd = fd;
    info->position = 0;
    info->access = access;
    info->safe = safeId ? 1 : 0;
    info->safeId = safeId;
    info->generation = s.generation;
    std::memcpy(info->path, nandPath.c_str(), nandPath.size() + 1);
    return NAND_RESULT_OK;
}

int32_t createLocked(Storage& s, const char* path, uint8_t perm, bool dir) {
    int32_t const c = entryCheck(s);
    if (c != NAND_RESULT_OK)
        return c;
    std::string nandPath;
    if (!resolve(path, &nandPath))
        return NAND_RESULT_INVALID;
    int32_t injected = 0;
    // Comes before the look at the folder, so an injected result is given even where the real
    // answer would be another.
    if (takeCounted(s.createFaults, nandPath, &injected))
        return injected;
    std::string const host = hostOf(s, nandPath);
    std::string const parent = host.substr(0, host.rfind('/'));
    struct stat st;
    if (::stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return NAND_RESULT_NOEXISTS;
    if (::lstat(host.c_str(), &st) == 0)
        return NAND_RESULT_EXISTS;
    if (dir)
        return ::mkdir(host.c_str(), 0755) == 0 ? NAND_RESULT_OK : NAND_RESULT_UNKNOWN;
    // The owner's write bit is kept as the host file's mode, which openLocked reads back; the
    // other permission bits have no effect.
    mode_t const mode = (perm & NAND_PERM_OWNER_WRITE) ? 0644 : 0444;
    int const fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return NAND_RESULT_UNKNOWN;
    ::close(fd);
    return NAND_RESULT_OK;
}

} // namespace

extern "C" {

int32_t NANDInit(void) {
    Storage& s = storage();
    std::lock_guard<std::mutex> g(s.lock);
    return entryCheck(s);
}

int32_t NANDCreate(const char* path, uint8_t perm, uint8_t attr) {
    Storage& s = storage();
    std::lock_guard<std::mutex> g(s.lock);
    return createLocked(s, path, perm, false);
}

int32_t NANDCreateDir(const char* path, uint8_t perm, uint8_t attr) {
    Storage& s = storage();
    std::lock_guard<std::mutex> g(s.lock);
    return createLocked(s, path, perm, true);
}

int32_t NANDDelete(const char* path) {
    Storage& s = storage();
    std::lock_guard<std::mutex> g(s.lock);
    int32_t const c = entryCheck(s);
    if (c != NAND_RESULT_OK)
        return c;
    std::string nandPath;
    if (!resolve(path, &nandPath))
        return NAND_RESULT_INVALID;
    std::string const host = hostOf(s, nandPath);
    struct stat st;
    if (::lstat(host.c_str(), &st) != 0)
        return NAND_RESULT_NOEXISTS;
    std::error_code ec;
    fs::remove_all(host, ec);
    return ec ? NAND_RESULT_UNKNOWN : NAND_RESULT_OK;
}

// Both closes: the safe one also moves the written copy into place.
static int32_t closeChecked(NANDFileInfo* info, bool safe) {
    Storage& s = storage();
    std::lock_guard<std::mutex> g(s.lock);
    int32_t const c = entryCheck(s);
    if (c != NAND_RESULT_OK)
        return c;
    if (!validInfo(s, info))
        return NAND_RESULT_INVALID;
    bool afterEffect = false;
    if (takeCommitCut(s, safe ? NAND_HOST_COMMIT_SAFE_CLOSE : NAND_HOST_COMMIT_CLOSE, info->path, &afterEffect)) {
        // Before: the working copy is lost with the power. After: it was
        // renamed into place just before the power went.
        closeInfo(s, info, safe && afterEffect);
        powerOff(s);
        return NAND_RESULT_FATAL_ERROR;
    }
    // Closing a safely opened file with NANDClose gives up its changes, as the working copy is
    // removed instead of renamed.
    closeInfo(s, info, safe);
    return NAND_RESULT_OK;
}

int32_t NANDOpen(const char* path, NANDFileInfo* info, uint8_t access) {
    Storage& s = storage();
    std::lock_guard<std::mutex> g(s.lock);
    return openLocked(s, path, info, access, false);
}

int32_t NANDClose(NANDFileInfo* info) { return closeChecked(info, false); }

int32_t NANDRead(NANDFileInfo* info, void* buffer, uint32_t length) {
    Storage& s = storage();
    std::lock_guard<std::mutex> g(s.lock);
    return readLocked(s, info, buffer, length);
}

int32_t NANDWrite(NANDFileInfo* info, const void* buffer, uint32_t length) {
    Storage& s = storage();
    std::lock_guard<std::mutex> g(s.lock);
    return writeLocked(s, info, buffer, length);
}

int32_t NANDSeek(NANDFileInfo* info, int32_t offset, int32_t whence) {
    Storage& s = storage();
    std::lock_guard<std::mutex> g(s.lock);
    int32_t const c = entryCheck(s);
    if (c != NAND_RESULT_OK)
        return c;
    if (!validInfo(s, info))
        return NAND_RESULT_INVALID;
    struct stat st;
    if (::fstat(info->fd, &st) != 0)
        return NAND_RESULT_UNKNOWN;
    int64_t base;
    switch (whence) {
    case NAND_SEEK_SET:
        base = 0;
        break;
    case NAND_SEEK_CUR:
        base = info->position;
        break;
    case NAND_SEEK_END:
        base = st.st_size;
        break;
    default:
        return NAND_RESULT_INVALID;
    }
    // Worked out in 64 bits so that it cannot overflow. The end itself is allowed, past it is not:
    // in a file of 100 bytes, -10 from the end gives 90, and 20 on from there is refused with the
    // position still 90.
    int64_t const pos = base + offset;
    if (pos < 0 || pos > st.st_size || pos > 0x7FFFFFFF)
        return NAND_RESULT_INVALID;
    info->position = uint32_t(pos);
    return int32_t(pos);
}

int32_t NANDGetLength(NANDFileInfo* info, uint32_t* length) {
    Storage& s = storage();
    std::lock_guard<std::mutex> g(s.lock);
    int32_t const c = entryCheck(s);
    if (c != NAND_RESULT_OK)
        return c;
    if (!validInfo(s, info) || !length)
        return NAND_RESULT_INVALID;
    struct stat st;
    if (::fstat(info->fd, &st) != 0)
        return NAND_RESULT_UNKNOWN;
    *length = uint32_t(st.st_size);
    return NAND_RESULT_OK;
}

int32_t NANDGetType(const char* path, uint8_t* type) {
    Storage& s = storage();
    std::lock_guard<std::mutex> g(s.lock);
    int32_t const c = entryCheck(s);
    if (c != NAND_RESULT_OK)
        return c;
    std::string nandPath;
    if (!type || !resolve(path, &nandPath))
        return NAND_RESULT_INVALID;
    *type = NAND_TYPE_NONE;
    struct stat st;
    if (::lstat(hostOf(s, nandPath).c_str(), &st) != 0)
        return NAND_RESULT_NOEXISTS;
    if (S_ISREG(st.st_mode))
        *type = NAND_TYPE_FILE;
    else if (S_ISDIR(st.st_mode))
        *type = NAND_TYPE_DIR;
    else
        return NAND_RESULT_INVALID;
    return NAND_RESULT_OK;
}

int32_t NANDReadAsync(NANDFileInfo* info, void* buffer, uint32_t length, NANDCallback callback,
                      NANDCommandBlock* block) {
    return queueCommand(info, buffer, length, callback, block, Command_Read);
}

int32_t NANDWriteAsync(NANDFileInfo* info, const void* buffer, uint32_t length, NANDCallback callback,
                       NANDCommandBlock* block) {
    return queueCommand(info, const_cast<void*>(buffer), length, callback, block, Command_Write);
}

void NANDSetUserData(NANDCommandBlock* block, void* data) {
    if (block)
        block->userData = data;
}

void* NANDGetUserData(const NANDCommandBlock* block) { return block ? block->userData : nullptr; }

int32_t NANDMove(const char* path, const char* destDir) {
    Storage& s = storage();
    std::lock_guard<std::mutex> g(s.lock);
    int32_t const c = entryCheck(s);
    if (c != NAND_RESULT_OK)
        return c;
    std::string from, dir;
    if (!resolve(path, &from) || !resolve(destDir, &dir))
        return NAND_RESULT_INVALID;
    // The name is kept: moving "/tmp/a.bin" to "/title" gives "/title/a.bin". The joined path
    // needs its own length check, since resolve saw the two parts separately.
    std::string const to = dir + from.substr(from.rfind('/'));
    if (to.size() >= NAND_MAX_PATH)
        return NAND_RESULT_INVALID;
    struct stat st;
    if (::stat(hostOf(s, from).c_str(), &st) != 0)
        return NAND_RESULT_NOEXISTS;
    if (::stat(hostOf(s, dir).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return NAND_RESULT_NOEXISTS;
    if (to == from)
        return NAND_RESULT_OK;
    bool afterEffect = false;
    if (takeCommitCut(s, NAND_HOST_COMMIT_MOVE, from, &afterEffect)) {
        if (afterEffect)
            ::rename(hostOf(s, from).c_str(), hostOf(s, to).c_str());
        powerOff(s);
        return NAND_RESULT_FATAL_ERROR;
    }
    return ::rename(hostOf(s, from).c_str(), hostOf(s, to).c_str()) == 0 ? NAND_RESULT_OK : NAND_RESULT_UNKNOWN;
}

int32_t NANDCheck(uint32_t fsBlocks, uint32_t inodes, uint32_t* answer) {
    Storage& s = storage();
    std::lock_guard<std::mutex> g(s.lock);
    int32_t const c = entryCheck(s);
    if (c != NAND_RESULT_OK)
        return c;
    if (!answer)
        return NAND_RESULT_INVALID;
    // The answer is a set of bits, and the call succeeds even when some are set. A request equal
    // to the free figure fits: with 10 home blocks free, 10 sets nothing and 11 sets
    // NAND_CHECK_HOME_NO_SPACE.
    uint32_t a = 0;
    if (fsBlocks > s.homeBlocks)
        a |= NAND_CHECK_HOME_NO_SPACE;
    if (inodes > s.homeInodes)
        a |= NAND_CHECK_HOME_NO_INODE;
    if (fsBlocks > s.sysBlocks)
        a |= NAND_CHECK_SYS_NO_SPACE;
    if (inodes > s.sysInodes)
        a |= NAND_CHECK_SYS_NO_INODE;
    *answer = a;
    return NAND_RESULT_OK;
}

int32_t NANDGetHomeDir(char path[NAND_MAX_PATH]) {
    Storage& s = storage();
    std::lock_guard<std::mutex> g(s.lock);
    int32_t const c = entryCheck(s);
    if (c != NAND_RESULT_OK)
        return c;
    if (!path)
        return NAND_RESULT_INVALID;
    std::memcpy(path, HomeDir, sizeof(HomeDir));
    return NAND_RESULT_OK;
}

BOOL NANDSetAutoErrorMessaging(BOOL enable) {
    Storage& s = storage();
    std::lock_guard<std::mutex> g(s.lock);
    BOOL const previous = s.autoError;
    s.autoError = enable;
    return previous;
}

int32_t NANDSimpleSafeOpen(const char* path, NANDFileInfo* info, uint8_t access, void* buffer, uint32_t length) {
    Storage& s = storage();
    std::lock_guard<std::mutex> g(s.lock);
    // A buffer and a length have to be given although the host does the copying. Power and root
    // are judged first, so their error wins over a missing buffer.
    if (!buffer || length == 0) {
        int32_t const c = entryCheck(s);
        return c != NAND_RESULT_OK ? c : NAND_RESULT_INVALID;
    }
    return openLocked(s, path, info, access, true);
}

int32_t NANDSimpleSafeClose(NANDFileInfo* info) { return closeChecked(info, true); }

void NANDInitBanner(NANDBanner* banner, uint32_t flag, const uint16_t* title, const uint16_t* comment) {
    if (!banner)
        return;
    banner->signature = NAND_BANNER_SIGNATURE;
    banner->flag = flag;
    banner->iconSpeed = 0;
    std::memset(banner->reserved, 0, sizeof(banner->reserved));
    // Zeroed first, so copying at most NAND_BANNER_TITLE_MAX - 1 characters leaves a zero behind
    // the text, and a null text leaves its line empty.
    std::memset(banner->comment, 0, sizeof(banner->comment));
    uint16_t const* texts[2] = {title, comment};
    for (int t = 0; t < 2; ++t)
        for (int i = 0; texts[t] && i < NAND_BANNER_TITLE_MAX - 1 && texts[t][i]; ++i)
            banner->comment[t][i] = texts[t][i];
}

// ---- host controls

BOOL NANDHostCheckRoot(char* why, size_t whySize) {
    Storage& s = storage();
    std::string root;
    {
        std::lock_guard<std::mutex> g(s.lock);
        ensureStarted(s);
        root = s.root;
    }
    if (root.empty())
        return 1;
    auto refuse = [&](const std::string& text) {
        if (why && whySize)
            std::snprintf(why, whySize, "%s", text.c_str());
        return 0;
    };
    // The root, the title's home folder and "/tmp", which start-up made.
    for (const char* folder : {"", HomeDir, "/tmp"}) {
        const std::string host = root + folder;
        const std::string which = *folder ? std::string("its folder ") + folder + " " : std::string();
        struct stat st;
        if (::stat(host.c_str(), &st) != 0)
            return refuse(which + "cannot be made (" + std::strerror(errno) + ")");
        if (!S_ISDIR(st.st_mode))
            return refuse(which + "is " + (S_ISREG(st.st_mode) ? "a file" : HostFileModeRefusal(st.st_mode)) +
                          ", not a folder");
        if (::access(host.c_str(), W_OK | X_OK) != 0)
            return refuse(which + "is not writable (" + std::strerror(errno) + ")");
    }
    return 1;
}

void NANDHostReset(void) {
    Storage& s = storage();
    std::unique_lock<std::mutex> g(s.lock);
    s.queue.clear();
    s.held = false;
    // The wait gives up the lock, so a running command and its callback can end before the
    // descriptors are closed. A callback must not call this, as it would wait for its own return.
    s.done.wait(g, [&] { return !s.running; });
    for (int fd : s.openFds)
        ::close(fd);
    s.openFds.clear();
    std::error_code ec;
    for (auto const& c : s.safeCopies)
        fs::remove(c.second, ec);
    s.safeCopies.clear();
    s.createFaults.clear();
    s.shortWrites.clear();
    s.readErrors.clear();
    s.powerCut = PowerCut();
    s.commitCut = CommitCut();
    s.poweredOff = false;
    ++s.generation;
    s.resetSpace();
    s.rootRead = false;
    ensureStarted(s);
}

void NANDHostInjectCreateFailure(const char* path, int32_t result, int32_t count) {
    Storage& s = storage();
    std::lock_guard<std::mutex> g(s.lock);
    std::string key;
    // A null path leaves the key empty, which takeCounted reads as any path; a path that does not
    // resolve arms nothing.
    if (path && !resolve(path, &key))
        return;
    s.createFaults[key] = CountedFault{result, count};
}

void NANDHostInjectShortWrite(const char* path, uint32_t maxBytes, int32_t count) {
    Storage& s = storage();
    std::lock_guard<std::mutex> g(s.lock);
    std::string key;
    if (path && !resolve(path, &key))
        return;
    s.shortWrites[key] = CountedFault{int32_t(maxBytes > 0x7FFFFFFFu ? 0x7FFFFFFFu : maxBytes), count};
}

void NANDHostInjectPowerCut(const char* path, uint32_t afterBytes) {
    Storage& s = storage();
    std::lock_guard<std::mutex> g(s.lock);
    PowerCut cut;
    cut.armed = true;
    cut.anyPath = path == nullptr;
    // The cut is built aside and stored last, so a path that does not resolve leaves the one armed
    // before in force.
    if (path && !resolve(path, &cut.path))
        return;
    cut.afterBytes = afterBytes;
    s.powerCut = cut;
}

void NANDHostInjectCommitPowerCut(const char* path, uint32_t steps, BOOL afterEffect) {
    Storage& s = storage();
    std::lock_guard<std::mutex> g(s.lock);
    CommitCut cut;
    cut.anyPath = path == nullptr;
    if (path && !resolve(path, &cut.path))
        return;
    // With steps 0 the stored cut is unarmed, which calls off a pending one.
    cut.armed = steps != 0;
    cut.steps = steps;
    cut.afterEffect = afterEffect != 0;
    s.commitCut = cut;
}

void NANDHostInjectReadError(const char* path, int32_t result, int32_t count) {
    Storage& s = storage();
    std::lock_guard<std::mutex> g(s.lock);
    std::string key;
    if (path && !resolve(path, &key))
        return;
    s.readErrors[key] = CountedFault{result, count};
}

BOOL NANDHostDamageStoredBytes(const char* path, uint32_t offset, uint32_t length, uint8_t mask) {
    Storage& s = storage();
    std::lock_guard<std::mutex> g(s.lock);
    ensureStarted(s);
    std::string nandPath;
    if (s.root.empty() || !mask || !resolve(path, &nandPath))
        return 0;
    int const fd = ::open(hostOf(s, nandPath).c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return 0;
    struct stat st;
    bool changed = false;
    if (::fstat(fd, &st) == 0 && offset < uint64_t(st.st_size)) {
        // Stops at the end of the file, so damage does not make it longer: offset 8 and length 10
        // in a file of 12 bytes touch bytes 8 to 11. The sum is 64-bit and cannot wrap.
        uint64_t const end = std::min<uint64_t>(uint64_t(offset) + length, uint64_t(st.st_size));
        for (uint64_t at = offset; at < end; ++at) {
            unsigned char b = 0;
            if (::pread(fd, &b, 1, off_t(at)) != 1)
                break;
            // Flipping the same bits twice restores the byte, so a second identical call undoes
            // the first.
            b ^= mask;
            if (::pwrite(fd, &b, 1, off_t(at)) != 1)
                break;
            changed = true;
        }
    }
    ::close(fd);
    return changed ? 1 : 0;
}

void NANDHostPowerOn(void) {
    Storage& s = storage();
    std::lock_guard<std::mutex> g(s.lock);
    ensureStarted(s);
    if (!s.poweredOff)
        powerOff(s); // a restart drops everything open, as a power cut does
    s.poweredOff = false;
    // Files opened before the restart stay refused by validInfo even though the power is back.
    ++s.generation;
    if (!s.root.empty()) {
        std::error_code ec;
        fs::remove_all(s.root + "/tmp", ec);
        fs::remove_all(s.root + SafeFolder, ec);
        fs::create_directories(s.root + "/tmp", ec);
    }
}

BOOL NANDHostIsPoweredOff(void) {
    Storage& s = storage();
    std::lock_guard<std::mutex> g(s.lock);
    return s.poweredOff ? 1 : 0;
}

void NANDHostSetFreeSpace(uint32_t homeBlocks, uint32_t homeInodes, uint32_t sysBlocks, uint32_t sysInodes) {
    Storage& s = storage();
    std::lock_guard<std::mutex> g(s.lock);
    s.homeBlocks = homeBlocks;
    s.homeInodes = homeInodes;
    s.sysBlocks = sysBlocks;
    s.sysInodes = sysInodes;
}

BOOL NANDHostGetHostPath(const char* path, char* out, uint32_t outSize) {
    Storage& s = storage();
    std::lock_guard<std::mutex> g(s.lock);
    ensureStarted(s);
    std::string nandPath;
    if (!out || s.root.empty() || !resolve(path, &nandPath))
        return 0;
    std::string const host = hostOf(s, nandPath);
    // The extra byte is the terminator; a buffer that is too small gets nothing, not a shortened
    // path.
    if (host.size() + 1 > outSize)
        return 0;
    std::memcpy(out, host.c_str(), host.size() + 1);
    return 1;
}

void NANDHostHoldWorker(BOOL hold) {
    Storage& s = storage();
    {
        std::lock_guard<std::mutex> g(s.lock);
        // A hold stops the worker from taking the next command; one under way runs to its end, and
        // direct calls are not held. The wake-up makes the worker look at the flag again.
        s.held = hold != 0;
    }
    s.wake.notify_all();
}

void NANDHostWaitIdle(void) {
    Storage& s = storage();
    std::unique_lock<std::mutex> g(s.lock);
    // A callback still running counts as work. With the worker held and commands queued this does
    // not return, so release the worker first.
    s.done.wait(g, [&] { return s.queue.empty() && !s.running; });
}

} // extern "C"
