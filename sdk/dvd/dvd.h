#pragma once
// Host stand-in for the console's disc library. The disc is a read-only host
// folder (HostConfig::discRoot) whose names are matched without regard to
// case. A read that need not wait runs at once on the thread that starts it,
// and so do reads of other threads beside it; a read that must wait (the
// drive is held, a status sequence is injected for the path, reads are
// queued before it) is queued by priority and served by one worker thread,
// one command at a time. Completion callbacks run where the read ran, with
// interrupts disabled.
//
// Host-only controls (fault injection, read log) are in sdk/dvd/DVDHost.h.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int BOOL;

// Status of a command block and of the drive.
#define DVD_STATE_FATAL_ERROR -1
#define DVD_STATE_END 0 // idle, or the command finished well
#define DVD_STATE_BUSY 1
#define DVD_STATE_WAITING 2 // queued, not started yet
#define DVD_STATE_COVER_CLOSED 3
#define DVD_STATE_NO_DISK 4
#define DVD_STATE_COVER_OPEN 5
#define DVD_STATE_WRONG_DISK 6
#define DVD_STATE_MOTOR_STOPPED 7
#define DVD_STATE_PAUSING 8
#define DVD_STATE_IGNORED 9
#define DVD_STATE_CANCELED 10
#define DVD_STATE_RETRY 11
#define DVD_STATE_NO_INPUT 12

// Results handed to completion callbacks and answered by the blocking reads:
// a non-negative result is the number of bytes transferred.
#define DVD_RESULT_GOOD 0
#define DVD_RESULT_FATAL_ERROR -1
#define DVD_RESULT_IGNORED -2
#define DVD_RESULT_CANCELED -3

// Priorities of DVDReadAsyncPrio: 0 is served first.
#define DVD_PRIO_HIGHEST 0
#define DVD_PRIO_HIGH 1
#define DVD_PRIO_MEDIUM 2
#define DVD_PRIO_LOW 3

// Longest disc path the library accepts, terminating zero included.
#define DVD_MAX_PATH 256

typedef struct DVDCommandBlock DVDCommandBlock;
typedef struct DVDFileInfo DVDFileInfo;

typedef void (*DVDCBCallback)(int32_t result, DVDCommandBlock* block);
typedef void (*DVDCallback)(int32_t result, DVDFileInfo* fileInfo);

struct DVDCommandBlock {
    DVDCommandBlock* next;    // host queue link
    volatile int32_t state;   // DVD_STATE_*
    uint32_t offset;          // byte offset of the read in the file
    uint32_t length;          // bytes asked for
    void* addr;               // destination
    uint32_t transferredSize; // bytes delivered by the last read
    int32_t priority;
    DVDCBCallback callback; // set by the library
    void* userData;         // free for the caller
};

// The command block comes first so that a block pointer is its file record.
struct DVDFileInfo {
    DVDCommandBlock cb;
    int32_t entrynum;     // directory entry, -1 when not open
    uint32_t length;      // file length in bytes
    DVDCallback callback; // completion callback of the current read
};

#define DVDGetLength(fileInfo) ((fileInfo)->length)

// Starts the worker and looks at HostConfig::discRoot. Calling it again is
// harmless; every other call initialises the library on first use.
void DVDInit(void);

// Entry number of a file or folder of the disc ("/" separated, with or
// without a leading "/"), or -1 when there is none. ".." is refused.
int32_t DVDConvertPathToEntrynum(const char* path);

// Opens the file of an entry; FALSE for a folder, a bad entry or an
// injected open failure. The record is cleared first.
BOOL DVDFastOpen(int32_t entrynum, DVDFileInfo* fileInfo);
BOOL DVDOpen(const char* path, DVDFileInfo* fileInfo);
// Cancels a read still queued or running, then closes. TRUE.
BOOL DVDClose(DVDFileInfo* fileInfo);

// Queues a read of `length` bytes at `offset` into `addr`. The buffer must be
// 32-byte aligned, the length a multiple of 32 and the offset a multiple of
// 4, as the drive requires; FALSE (and nothing queued) otherwise, and while
// the record has a read in flight. A read may run into the padding after the
// file's last byte (delivered as zeros) but must start inside the file.
// `callback` (may be null) runs with interrupts disabled: before this call
// returns when the read ran at once on the calling thread, on the worker
// thread when it was queued.
BOOL DVDReadAsyncPrio(DVDFileInfo* fileInfo, void* addr, int32_t length, int32_t offset, DVDCallback callback,
                      int32_t prio);
#define DVDReadAsync(fileInfo, addr, length, offset, callback)                                                         \
    DVDReadAsyncPrio((fileInfo), (addr), (length), (offset), (callback), DVD_PRIO_MEDIUM)
// Blocking read: bytes read, or a DVD_RESULT_* error.
int32_t DVDReadPrio(DVDFileInfo* fileInfo, void* addr, int32_t length, int32_t offset, int32_t prio);
#define DVDRead(fileInfo, addr, length, offset) DVDReadPrio((fileInfo), (addr), (length), (offset), DVD_PRIO_MEDIUM)

// Status of a command: DVD_STATE_WAITING while queued, BUSY while running,
// then END, FATAL_ERROR or CANCELED (or the drive status it is held by).
int32_t DVDGetCommandBlockStatus(const DVDCommandBlock* block);
#define DVDGetFileInfoStatus(fileInfo) DVDGetCommandBlockStatus(&(fileInfo)->cb)
// Status of the drive: BUSY while a read is in flight, END when idle, or the
// status an injected sequence or DVDHostSetDriveStatus puts it in.
int32_t DVDGetDriveStatus(void);

// Cancels a queued or running command and waits for it: its callback (when
// still to come) receives DVD_RESULT_CANCELED. 0; also 0 for a finished one.
int32_t DVDCancel(DVDCommandBlock* block);

// Whether the library shows its own fatal-error screen. Recorded only.
BOOL DVDSetAutoFatalMessaging(BOOL enable);

#ifdef __cplusplus
}
#endif
