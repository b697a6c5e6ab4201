#pragma once
// Host-only controls of the disc stand-in: faults injected per path, drive
// status sequences, and a log of the reads the drive served. Paths are disc
// paths compared without regard to case, with or without a leading "/".
#include <stdint.h>

#include "sdk/dvd/dvd.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef enum DVDHostFault {
    DVD_HOST_FAULT_LOOKUP = 0, // DVDConvertPathToEntrynum answers -1
    DVD_HOST_FAULT_OPEN = 1,   // DVDFastOpen / DVDOpen answer FALSE
    DVD_HOST_FAULT_READ = 2    // the read ends with DVD_RESULT_FATAL_ERROR,
                               // block status DVD_STATE_FATAL_ERROR
} DVDHostFault;

// Forgets every entry, fault, sequence and logged read, waits for the worker
// to be idle (queued reads are cancelled) and reads HostConfig::discRoot
// again. Call between tests; records opened before are stale afterwards.
void DVDHostReset(void);

// The next `count` operations of the kind on the path fail; a negative count
// makes the fault permanent, 0 removes it.
void DVDHostInjectFault(const char* path, DVDHostFault kind, int32_t count);

// The next read of the path runs through the statuses: while it is in
// flight, each DVDGetDriveStatus call answers the next status of the list
// (its block shows the status to come, BUSY for DVD_STATE_END); once the last
// one has been answered the read ends, normally when that last status is
// DVD_STATE_END or DVD_STATE_BUSY, with DVD_RESULT_FATAL_ERROR and that status
// as the block's status otherwise. The read is held until someone polls the
// drive that often. Up to 32 statuses; several calls queue the sequences of
// several reads.
void DVDHostInjectStatusSequence(const char* path, const int32_t* statuses, uint32_t count);

// Holds the drive in a status: while it is not DVD_STATE_END, DVDGetDriveStatus
// answers it and reads wait (DVD_STATE_FATAL_ERROR makes them fail instead).
// DVD_STATE_END lets the held reads go on.
void DVDHostSetDriveStatus(int32_t status);

typedef struct DVDHostRead {
    int32_t entrynum;
    uint32_t offset;
    uint32_t length;
    int32_t priority;
    int32_t result;
} DVDHostRead;

// Reads the drive served since the last reset (failed and cancelled ones too).
uint32_t DVDHostGetReadCount(void);
// The index-th served read (0 = first since the reset); only the last 256 are
// kept. FALSE when the read is not kept.
BOOL DVDHostGetRead(uint32_t index, DVDHostRead* out);

// The disc opens regular files only: for a path that names anything else,
// what it is ("a directory", "a FIFO", "a socket", "a character device"...);
// null when the path is a regular file or names nothing.
const char* DVDHostGetOpenRefusal(const char* path);

// Blocks until no read is queued or running.
void DVDHostWaitIdle(void);

#ifdef __cplusplus
}
#endif
