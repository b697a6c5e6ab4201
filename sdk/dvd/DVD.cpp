// Disc stand-in: a read-only host folder, faults and drive-status sequences
// injected per path. A read that need not wait runs at once on its caller's
// thread; one worker thread serves the reads that wait (held drive, status
// sequence, reads queued before them) by priority.
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sdk/dvd/DVDHost.h"
#include "sdk/dvd/dvd.h"
#include "sdk/host/HostConfig.h"
#include "sdk/host/HostFile.h"
#include "sdk/os/OS.h"

namespace {

enum { LogSize = 256, MaxSequence = 32, FaultKinds = 3 };

struct Entry {
    std::string hostPath;
    std::string key; // normalised, lower case
    // What the entry is when it is not a regular file ("a directory", "a
    // FIFO"...): the disc opens regular files only. Null for one.
    const char* refusal;
    int fd; // opened on first DVDFastOpen
};

// What a host file is when the disc does not open it; null for a regular
// file. A FIFO would block open() and a device would read forever.
const char* refusalOf(mode_t mode) { return HostFileModeRefusal(mode); }

struct Faults {
    int32_t counts[FaultKinds] = {0, 0, 0};
};

struct Disc {
    std::mutex lock;
    std::condition_variable wake; // worker: new work, released hold, sequence step
    std::condition_variable done; // a command finished (cancel, idle waiters)
    std::thread worker;
    bool started = false;
    bool stop = false;
    bool rootRead = false;
    std::string root;
    BOOL autoFatal = 0;

    std::vector<Entry> entries;
    std::map<std::string, int32_t> byKey;
    std::map<std::string, Faults> faults;
    std::map<std::string, std::deque<std::vector<int32_t>>> sequences;

    std::deque<DVDCommandBlock*> queue;
    DVDCommandBlock* running = nullptr;    // on the worker
    DVDCommandBlock* inCallback = nullptr; // the worker is in its callback
    // Reads running on their callers' threads, callbacks included (few).
    struct Direct {
        DVDCommandBlock* block;
        bool inCallback;
    };
    std::vector<Direct> direct;
    bool cancelRunning = false;

    std::vector<int32_t> sequence; // sequence of the running read
    size_t sequencePos = 0;
    bool sequenceActive = false;
    int32_t heldStatus = DVD_STATE_END;

    uint32_t readCount = 0;
    DVDHostRead log[LogSize];

    ~Disc() {
        {
            std::lock_guard<std::mutex> g(lock);
            stop = true;
            for (DVDCommandBlock* b : queue)
                b->state = DVD_STATE_CANCELED;
            queue.clear();
        }
        wake.notify_all();
        if (worker.joinable())
            worker.join();
        for (Entry& e : entries)
            if (e.fd >= 0)
                ::close(e.fd);
    }
};

Disc& disc() {
    static Disc d;
    return d;
}

void workerLoop();

// Under the lock.
void ensureStarted(Disc& d) {
    if (!d.rootRead) {
        HostConfig const* cfg = HostGetConfig();
        d.root = (cfg && cfg->discRoot) ? cfg->discRoot : "";
        while (d.root.size() > 1 && d.root.back() == '/')
            d.root.pop_back();
        d.rootRead = true;
    }
    if (!d.started) {
        d.started = true;
        d.worker = std::thread(workerLoop);
    }
}

// Splits a disc path into lower-case components; false for "..", an empty
// path is the root. Backslashes are not separators on the disc.
bool normalise(const char* path, std::vector<std::string>* parts, std::string* key) {
    if (!path)
        return false;
    size_t const len = std::strlen(path);
    if (len >= DVD_MAX_PATH)
        return false;
    std::string part;
    auto flush = [&]() -> bool {
        if (part.empty() || part == ".") {
            part.clear();
            return true;
        }
        if (part == "..")
            return false;
        if (parts)
            parts->push_back(part);
        if (!key->empty())
            key->push_back('/');
        for (char c : part)
            key->push_back(static_cast<char>((c >= 'A' && c <= 'Z') ? c + 32 : c));
        part.clear();
        return true;
    };
    for (size_t i = 0; i < len; ++i) {
        if (path[i] == '/') {
            if (!flush())
                return false;
        } else {
            part.push_back(path[i]);
        }
    }
    return flush();
}

std::string keyOf(const char* path) {
    std::string key;
    if (!normalise(path, nullptr, &key))
        return std::string("\x01"); // matches nothing
    return key;
}

// Finds a name in a host folder: the exact name first, then any case.
bool findInFolder(std::string const& folder, std::string const& name, std::string* found) {
    std::string exact = folder + "/" + name;
    struct stat st;
    if (::stat(exact.c_str(), &st) == 0) {
        *found = exact;
        return true;
    }
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return false;
    bool ok = false;
    while (dirent* ent = ::readdir(dir)) {
        if (::strcasecmp(ent->d_name, name.c_str()) == 0) {
            *found = folder + "/" + ent->d_name;
            ok = true;
            break;
        }
    }
    ::closedir(dir);
    return ok;
}

// Consumes one injected fault of the kind; under the lock.
bool takeFault(Disc& d, std::string const& key, int kind) {
    auto it = d.faults.find(key);
    if (it == d.faults.end())
        return false;
    int32_t& c = it->second.counts[kind];
    if (c == 0)
        return false;
    if (c > 0)
        --c;
    return true;
}

// A read of the block runs on its caller's thread (its callback too, unless
// `running` only is asked).
bool isDirect(Disc& d, DVDCommandBlock const* block, bool runningOnly) {
    for (Disc::Direct const& r : d.direct)
        if (r.block == block && !(runningOnly && r.inCallback))
            return true;
    return false;
}

bool isQueuedOrRunning(Disc& d, DVDCommandBlock const* block) {
    if (d.running == block || isDirect(d, block, true))
        return true;
    for (DVDCommandBlock* b : d.queue)
        if (b == block)
            return true;
    return false;
}

// Nothing queued, nothing running, no read still in its callback; under the
// lock.
bool isIdle(Disc& d) { return d.queue.empty() && !d.running && !d.inCallback && d.direct.empty(); }

// A read may run at once on its caller's thread when it would not wait: the
// drive is not held, nothing waits in the queue (priority order), the worker
// is not busy (a read of a status sequence holds the drive) and no status
// sequence waits for the path. Reads of several threads may run so side by
// side. Under the lock.
bool mayRunDirect(Disc& d, Entry const* entry) {
    if (d.heldStatus != DVD_STATE_END || !d.queue.empty() || d.running)
        return false;
    if (entry && !d.sequences.empty()) {
        auto seq = d.sequences.find(entry->key);
        if (seq != d.sequences.end() && !seq->second.empty())
            return false;
    }
    return true;
}

// Reads `length` bytes at `offset`; the bytes past the file's end are zeros.
// The read must start inside the file. Without the lock.
int32_t readHost(int fd, void* addr, uint32_t offset, uint32_t length) {
    size_t got = 0;
    while (got < length) {
        ssize_t const n = ::pread(fd, static_cast<char*>(addr) + got, length - got, off_t(offset) + off_t(got));
        if (n < 0)
            return DVD_RESULT_FATAL_ERROR;
        if (n == 0)
            break; // end of file
        got += size_t(n);
    }
    if (got == 0)
        return DVD_RESULT_FATAL_ERROR; // starts at or past the end
    std::memset(static_cast<char*>(addr) + got, 0, length - got);
    return int32_t(length);
}

void logRead(Disc& d, DVDFileInfo const* fi, int32_t result) {
    DVDHostRead& r = d.log[d.readCount % LogSize];
    r.entrynum = fi->entrynum;
    r.offset = fi->cb.offset;
    r.length = fi->cb.length;
    r.priority = fi->cb.priority;
    r.result = result;
    ++d.readCount;
}

void runCallback(DVDFileInfo* fi, DVDCallback cb, int32_t result) {
    if (!cb)
        return;
    BOOL const level = OSDisableInterrupts();
    cb(result, fi);
    OSRestoreInterrupts(level);
}

// Takes the queued block of highest priority, first come first served.
DVDCommandBlock* popNext(Disc& d) {
    auto best = d.queue.begin();
    for (auto it = d.queue.begin(); it != d.queue.end(); ++it)
        if ((*it)->priority < (*best)->priority)
            best = it;
    DVDCommandBlock* b = *best;
    d.queue.erase(best);
    return b;
}

void workerLoop() {
    Disc& d = disc();
    std::unique_lock<std::mutex> g(d.lock);
    for (;;) {
        d.wake.wait(g, [&] {
            return d.stop || (!d.queue.empty() && d.heldStatus == DVD_STATE_END) ||
                   (!d.queue.empty() && d.heldStatus == DVD_STATE_FATAL_ERROR);
        });
        if (d.stop)
            return;
        DVDCommandBlock* block = popNext(d);
        DVDFileInfo* fi = reinterpret_cast<DVDFileInfo*>(block);
        d.running = block;
        d.cancelRunning = false;
        block->state = DVD_STATE_BUSY;

        int32_t result = DVD_RESULT_FATAL_ERROR;
        int32_t status = DVD_STATE_FATAL_ERROR;
        bool doRead = false;
        Entry* entry =
            (fi->entrynum >= 0 && size_t(fi->entrynum) < d.entries.size()) ? &d.entries[size_t(fi->entrynum)] : nullptr;
        if (!entry || entry->fd < 0) {
            // stale record (reset in between): fails
        } else if (takeFault(d, entry->key, DVD_HOST_FAULT_READ)) {
        } else if (d.heldStatus == DVD_STATE_FATAL_ERROR) {
        } else {
            auto seq = d.sequences.find(entry->key);
            if (seq != d.sequences.end() && !seq->second.empty()) {
                d.sequence = seq->second.front();
                seq->second.pop_front();
                d.sequencePos = 0;
                d.sequenceActive = true;
                block->state = d.sequence.front() == DVD_STATE_END ? DVD_STATE_BUSY : d.sequence.front();
                d.wake.wait(g, [&] { return d.stop || d.cancelRunning || d.sequencePos >= d.sequence.size(); });
                d.sequenceActive = false;
                int32_t const last = d.sequence.back();
                if (last == DVD_STATE_END || last == DVD_STATE_BUSY)
                    doRead = true;
                else
                    status = last;
            } else {
                doRead = true;
            }
        }
        if (d.stop)
            return;
        if (d.cancelRunning) {
            doRead = false;
            result = DVD_RESULT_CANCELED;
            status = DVD_STATE_CANCELED;
        }
        if (doRead) {
            int const fd = entry->fd;
            uint32_t const offset = block->offset;
            uint32_t const length = block->length;
            void* const addr = block->addr;
            g.unlock();
            int32_t const r = readHost(fd, addr, offset, length);
            g.lock();
            result = r;
            status = r >= 0 ? DVD_STATE_END : DVD_STATE_FATAL_ERROR;
        }
        logRead(d, fi, result);
        block->transferredSize = result > 0 ? uint32_t(result) : 0;
        block->state = status;
        d.running = nullptr;
        d.inCallback = block;
        DVDCallback const cb = fi->callback;
        g.unlock();
        runCallback(fi, cb, result);
        g.lock();
        d.inCallback = nullptr;
        d.done.notify_all();
    }
}

} // namespace

extern "C" {

void DVDInit(void) {
    Disc& d = disc();
    std::lock_guard<std::mutex> g(d.lock);
    ensureStarted(d);
}

int32_t DVDConvertPathToEntrynum(const char* path) {
    Disc& d = disc();
    std::lock_guard<std::mutex> g(d.lock);
    ensureStarted(d);
    std::vector<std::string> parts;
    std::string key;
    if (!normalise(path, &parts, &key))
        return -1;
    if (takeFault(d, key, DVD_HOST_FAULT_LOOKUP))
        return -1;
    if (d.root.empty())
        return -1;
    auto it = d.byKey.find(key);
    if (it != d.byKey.end())
        return it->second;
    std::string host = d.root;
    for (std::string const& p : parts) {
        std::string found;
        if (!findInFolder(host, p, &found))
            return -1;
        host = found;
    }
    struct stat st;
    if (::stat(host.c_str(), &st) != 0)
        return -1;
    Entry e;
    e.hostPath = host;
    e.key = key;
    e.refusal = refusalOf(st.st_mode);
    e.fd = -1;
    int32_t const num = int32_t(d.entries.size());
    d.entries.push_back(e);
    d.byKey[key] = num;
    return num;
}

BOOL DVDFastOpen(int32_t entrynum, DVDFileInfo* fileInfo) {
    if (!fileInfo)
        return 0;
    std::memset(fileInfo, 0, sizeof(*fileInfo));
    fileInfo->entrynum = -1;
    Disc& d = disc();
    std::lock_guard<std::mutex> g(d.lock);
    ensureStarted(d);
    if (entrynum < 0 || size_t(entrynum) >= d.entries.size())
        return 0;
    Entry& e = d.entries[size_t(entrynum)];
    if (e.refusal || takeFault(d, e.key, DVD_HOST_FAULT_OPEN))
        return 0;
    // Non-blocking, in case the name became a FIFO since the lookup: the
    // descriptor is checked to be a regular file before it is kept.
    if (e.fd < 0) {
        int const fd = ::open(e.hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        struct stat st;
        if (fd >= 0 && (::fstat(fd, &st) != 0 || (e.refusal = refusalOf(st.st_mode)) != nullptr)) {
            ::close(fd);
            return 0;
        }
        e.fd = fd;
    }
    if (e.fd < 0)
        return 0;
    struct stat st;
    if (::fstat(e.fd, &st) != 0 || st.st_size > 0xFFFFFFFFll)
        return 0;
    fileInfo->entrynum = entrynum;
    fileInfo->length = uint32_t(st.st_size);
    fileInfo->cb.state = DVD_STATE_END;
    return 1;
}

const char* DVDHostGetOpenRefusal(const char* path) {
    int32_t const num = DVDConvertPathToEntrynum(path);
    if (num < 0)
        return nullptr;
    Disc& d = disc();
    std::lock_guard<std::mutex> g(d.lock);
    return size_t(num) < d.entries.size() ? d.entries[size_t(num)].refusal : nullptr;
}

BOOL DVDOpen(const char* path, DVDFileInfo* fileInfo) {
    int32_t const num = DVDConvertPathToEntrynum(path);
    if (num < 0) {
        if (fileInfo) {
            std::memset(fileInfo, 0, sizeof(*fileInfo));
            fileInfo->entrynum = -1;
        }
        return 0;
    }
    return DVDFastOpen(num, fileInfo);
}

BOOL DVDClose(DVDFileInfo* fileInfo) {
    if (!fileInfo)
        return 0;
    DVDCancel(&fileInfo->cb);
    fileInfo->entrynum = -1;
    fileInfo->length = 0;
    return 1;
}

BOOL DVDReadAsyncPrio(DVDFileInfo* fileInfo, void* addr, int32_t length, int32_t offset, DVDCallback callback,
                      int32_t prio) {
    if (!fileInfo || !addr || length <= 0 || offset < 0)
        return 0;
    if ((reinterpret_cast<uintptr_t>(addr) & 31) != 0 || (length & 31) != 0 || (offset & 3) != 0) {
        OSReport("DVDReadAsyncPrio: misaligned read (buffer %p, length %d, offset %d)\n", addr, int(length),
                 int(offset));
        return 0;
    }
    if (prio < DVD_PRIO_HIGHEST || prio > DVD_PRIO_LOW)
        return 0;
    Disc& d = disc();
    DVDCommandBlock* const b = &fileInfo->cb;
    int fd = -1;
    int32_t result = DVD_RESULT_FATAL_ERROR;
    {
        std::lock_guard<std::mutex> g(d.lock);
        ensureStarted(d);
        if (fileInfo->entrynum < 0 || size_t(fileInfo->entrynum) >= d.entries.size())
            return 0;
        if (isQueuedOrRunning(d, b))
            return 0;
        b->next = nullptr;
        b->offset = uint32_t(offset);
        b->length = uint32_t(length);
        b->addr = addr;
        b->transferredSize = 0;
        b->priority = prio;
        b->callback = nullptr;
        fileInfo->callback = callback;
        Entry* const entry = &d.entries[size_t(fileInfo->entrynum)];
        if (!mayRunDirect(d, entry)) {
            b->state = DVD_STATE_WAITING;
            d.queue.push_back(b);
            d.wake.notify_all();
            return 1;
        }
        // Served here, as the worker would serve it: the fault is taken when
        // the read starts, and the read is logged when it ends.
        b->state = DVD_STATE_BUSY;
        d.direct.push_back({b, false});
        if (entry->fd >= 0 && !takeFault(d, entry->key, DVD_HOST_FAULT_READ))
            fd = entry->fd;
    }
    if (fd >= 0)
        result = readHost(fd, addr, uint32_t(offset), uint32_t(length));
    {
        std::lock_guard<std::mutex> g(d.lock);
        logRead(d, fileInfo, result);
        b->transferredSize = result > 0 ? uint32_t(result) : 0;
        b->state = result >= 0 ? DVD_STATE_END : DVD_STATE_FATAL_ERROR;
        for (Disc::Direct& r : d.direct)
            if (r.block == b && !r.inCallback) {
                r.inCallback = true;
                break;
            }
    }
    runCallback(fileInfo, callback, result);
    {
        std::lock_guard<std::mutex> g(d.lock);
        for (auto it = d.direct.begin(); it != d.direct.end(); ++it)
            if (it->block == b && it->inCallback) {
                d.direct.erase(it);
                break;
            }
    }
    d.done.notify_all();
    return 1;
}

namespace {
struct SyncWait {
    std::mutex m;
    std::condition_variable cv;
    bool finished = false;
    int32_t result = 0;
    void* savedUserData = nullptr;
};

void syncCallback(int32_t result, DVDFileInfo* fi) {
    SyncWait* w = static_cast<SyncWait*>(fi->cb.userData);
    std::lock_guard<std::mutex> g(w->m);
    w->result = result;
    w->finished = true;
    w->cv.notify_all();
}
} // namespace

int32_t DVDReadPrio(DVDFileInfo* fileInfo, void* addr, int32_t length, int32_t offset, int32_t prio) {
    if (!fileInfo)
        return DVD_RESULT_FATAL_ERROR;
    SyncWait w;
    w.savedUserData = fileInfo->cb.userData;
    fileInfo->cb.userData = &w;
    if (!DVDReadAsyncPrio(fileInfo, addr, length, offset, syncCallback, prio)) {
        fileInfo->cb.userData = w.savedUserData;
        return DVD_RESULT_FATAL_ERROR;
    }
    {
        std::unique_lock<std::mutex> g(w.m);
        w.cv.wait(g, [&] { return w.finished; });
    }
    // The worker may still be leaving the callback: wait until it has.
    {
        Disc& d = disc();
        std::unique_lock<std::mutex> g(d.lock);
        d.done.wait(g, [&] { return d.inCallback != &fileInfo->cb; });
    }
    fileInfo->cb.userData = w.savedUserData;
    return w.result;
}

int32_t DVDGetCommandBlockStatus(const DVDCommandBlock* block) {
    if (!block)
        return DVD_STATE_FATAL_ERROR;
    Disc& d = disc();
    std::lock_guard<std::mutex> g(d.lock);
    return block->state;
}

int32_t DVDGetDriveStatus(void) {
    Disc& d = disc();
    int32_t status;
    {
        std::lock_guard<std::mutex> g(d.lock);
        if (d.sequenceActive && d.running) {
            size_t const pos = d.sequencePos < d.sequence.size() ? d.sequencePos : d.sequence.size() - 1;
            status = d.sequence[pos];
            if (d.sequencePos < d.sequence.size())
                ++d.sequencePos;
            size_t const next = d.sequencePos < d.sequence.size() ? d.sequencePos : d.sequence.size() - 1;
            int32_t const shown = d.sequence[next];
            d.running->state = shown == DVD_STATE_END ? DVD_STATE_BUSY : shown;
        } else if (d.heldStatus != DVD_STATE_END) {
            status = d.heldStatus;
        } else if (d.running || !d.queue.empty() || !d.direct.empty()) {
            status = DVD_STATE_BUSY;
        } else {
            status = DVD_STATE_END;
        }
    }
    d.wake.notify_all();
    return status;
}

int32_t DVDCancel(DVDCommandBlock* block) {
    if (!block)
        return -1;
    Disc& d = disc();
    DVDFileInfo* fi = reinterpret_cast<DVDFileInfo*>(block);
    std::unique_lock<std::mutex> g(d.lock);
    for (auto it = d.queue.begin(); it != d.queue.end(); ++it) {
        if (*it == block) {
            d.queue.erase(it);
            block->state = DVD_STATE_CANCELED;
            DVDCallback const cb = fi->callback;
            g.unlock();
            runCallback(fi, cb, DVD_RESULT_CANCELED);
            return 0;
        }
    }
    if (d.running == block) {
        d.cancelRunning = true;
        d.wake.notify_all();
    }
    d.done.wait(g, [&] { return d.running != block && d.inCallback != block && !isDirect(d, block, false); });
    return 0;
}

BOOL DVDSetAutoFatalMessaging(BOOL enable) {
    Disc& d = disc();
    std::lock_guard<std::mutex> g(d.lock);
    BOOL const previous = d.autoFatal;
    d.autoFatal = enable;
    return previous;
}

// ---- host controls

void DVDHostReset(void) {
    Disc& d = disc();
    std::unique_lock<std::mutex> g(d.lock);
    for (DVDCommandBlock* b : d.queue)
        b->state = DVD_STATE_CANCELED;
    d.queue.clear();
    if (d.running) {
        d.cancelRunning = true;
        d.wake.notify_all();
    }
    d.done.wait(g, [&] { return !d.running && !d.inCallback && d.direct.empty(); });
    for (Entry& e : d.entries)
        if (e.fd >= 0)
            ::close(e.fd);
    d.entries.clear();
    d.byKey.clear();
    d.faults.clear();
    d.sequences.clear();
    d.sequence.clear();
    d.sequenceActive = false;
    d.heldStatus = DVD_STATE_END;
    d.readCount = 0;
    d.rootRead = false;
    ensureStarted(d);
}

void DVDHostInjectFault(const char* path, DVDHostFault kind, int32_t count) {
    if (int(kind) < 0 || int(kind) >= FaultKinds)
        return;
    Disc& d = disc();
    std::lock_guard<std::mutex> g(d.lock);
    d.faults[keyOf(path)].counts[kind] = count;
}

void DVDHostInjectStatusSequence(const char* path, const int32_t* statuses, uint32_t count) {
    if (!statuses || count == 0)
        return;
    if (count > MaxSequence)
        count = MaxSequence;
    Disc& d = disc();
    std::lock_guard<std::mutex> g(d.lock);
    d.sequences[keyOf(path)].push_back(std::vector<int32_t>(statuses, statuses + count));
}

void DVDHostSetDriveStatus(int32_t status) {
    Disc& d = disc();
    {
        std::lock_guard<std::mutex> g(d.lock);
        d.heldStatus = status;
    }
    d.wake.notify_all();
}

uint32_t DVDHostGetReadCount(void) {
    Disc& d = disc();
    std::lock_guard<std::mutex> g(d.lock);
    return d.readCount;
}

BOOL DVDHostGetRead(uint32_t index, DVDHostRead* out) {
    Disc& d = disc();
    std::lock_guard<std::mutex> g(d.lock);
    if (!out || index >= d.readCount || d.readCount - index > LogSize)
        return 0;
    *out = d.log[index % LogSize];
    return 1;
}

void DVDHostWaitIdle(void) {
    Disc& d = disc();
    std::unique_lock<std::mutex> g(d.lock);
    d.done.wait(g, [&] { return isIdle(d); });
}

} // extern "C"
