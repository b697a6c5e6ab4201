/*
 * Records failures in a fixed table guarded by one mutex. Both add overloads settle on a reason
 * text and meet in addEntry, which drops a repeat, counts a new failure and stores it while there
 * is room. The queries take the same lock and copy entries out, so no caller holds a pointer into
 * the table.
 */
#include "core/file/LoadFailureLog.h"

#include <cstdio>
#include <cstring>
#include <mutex>

namespace ZOK {

namespace {

// Static storage: a failure may be reported before the memory manager
// exists, when memory has run out, or from the loading thread.
struct LogState {
    std::mutex lock;
    LoadFailureLog::Entry entries[LoadFailureLog::Capacity];
    u32 kept = 0;
    u32 count = 0;
    u32 files = 0; // different files among the kept entries, plus each entry past them
};

LogState& state() {
    // Built on first use, which the language makes thread-safe, so a failure reported from another
    // unit's static initialiser finds the mutex ready.
    static LogState s;
    return s;
}

// snprintf cuts to size - 1 characters and always terminates, so later strcmp calls on the fields
// stay in bounds.
void copyText(char* to, u32 size, const char* from) { std::snprintf(to, size, "%s", from ? from : ""); }

// Takes no lock itself: the caller must hold s.lock, and std::mutex may not be locked twice by one
// thread.
bool keptFile(const LogState& s, const char* file) {
    for (u32 i = 0; i < s.kept; ++i)
        if (std::strcmp(s.entries[i].file, file) == 0)
            return true;
    return false;
}

void addEntry(const char* file, const char* what, const char* reason, LoadFailureLog::Where where,
              ReadFailureCause cause) {
    // Filled before the lock is taken, which keeps the formatting out of the locked part. The
    // comparison below then sees texts cut in the same way as the stored ones.
    LoadFailureLog::Entry e;
    copyText(e.file, sizeof(e.file), file && *file ? file : "(unnamed file)");
    copyText(e.what, sizeof(e.what), what);
    copyText(e.reason, sizeof(e.reason), reason);
    e.where = where;
    e.cause = cause;

    LogState& s = state();
    std::lock_guard<std::mutex> held(s.lock);
    for (u32 i = 0; i < s.kept; ++i)
        if (std::strcmp(s.entries[i].file, e.file) == 0 && std::strcmp(s.entries[i].reason, e.reason) == 0)
            return; // the same failure again
    ++s.count;
    if (s.kept < LoadFailureLog::Capacity) {
        // Must look before the entry is stored, or it would find the entry itself and never count
        // the file. One file failing for two different reasons gives count 2 and files 1.
        if (!keptFile(s, e.file))
            ++s.files;
        s.entries[s.kept++] = e;
    } else {
        ++s.files; // no room to tell it from the others
    }
}

} // namespace

void LoadFailureLog::add(const char* file, const char* what, const ReadFailure& failure, Where where) {
    char reason[ReasonChars];
    if (failure.cause == ReadFailureCause::CannotOpen) {
        std::snprintf(reason, sizeof(reason), "Missing file: %s", file ? file : "");
    } else {
        char detail[96];
        formatReadFailure(failure, detail, sizeof(detail));
        std::snprintf(reason, sizeof(reason), "damaged: %s does not read (%s)", what && *what ? what : "the file",
                      detail);
    }
    addEntry(file, what, reason, where, failure.cause);
}

void LoadFailureLog::add(const char* file, const char* what, const char* reason, Where where) {
    // An empty reason gets a stock text, so the entry still has something to print and compare.
    addEntry(file, what, reason && *reason ? reason : "does not read", where, ReadFailureCause::None);
}

u32 LoadFailureLog::getCount() {
    LogState& s = state();
    std::lock_guard<std::mutex> held(s.lock);
    return s.count;
}

u32 LoadFailureLog::getFileCount() {
    LogState& s = state();
    std::lock_guard<std::mutex> held(s.lock);
    return s.files;
}

bool LoadFailureLog::get(u32 index, Entry& out) {
    LogState& s = state();
    std::lock_guard<std::mutex> held(s.lock);
    // Bounded by kept, not count: after 300 different failures, index 255 is the last that answers
    // true.
    if (index >= s.kept)
        return false;
    out = s.entries[index];
    return true;
}

bool LoadFailureLog::hasFile(const char* file) {
    if (!file)
        return false;
    LogState& s = state();
    std::lock_guard<std::mutex> held(s.lock);
    return keptFile(s, file);
}

bool LoadFailureLog::findFile(const char* file, Entry& out) {
    if (!file)
        return false;
    LogState& s = state();
    std::lock_guard<std::mutex> held(s.lock);
    // Entries stand in order of arrival, so the first match is the file's earliest failure.
    for (u32 i = 0; i < s.kept; ++i)
        if (std::strcmp(s.entries[i].file, file) == 0) {
            out = s.entries[i];
            return true;
        }
    return false;
}

void LoadFailureLog::clear() {
    LogState& s = state();
    std::lock_guard<std::mutex> held(s.lock);
    // The old texts stay in the table, but the loops stop at kept and so never reach them.
    s.kept = 0;
    s.count = 0;
    s.files = 0;
}

} // namespace ZOK
