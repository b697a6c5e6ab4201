#pragma once
// Host-only controls of the storage stand-in. Paths are storage paths
// ("/tmp/banner.bin"); a null path stands for every path.
#include <stddef.h>
#include <stdint.h>

#include "sdk/nand/nand.h"

#ifdef __cplusplus
extern "C" {
#endif

// Waits for queued asynchronous work (cancelling it), forgets every fault,
// powers the storage on, restores the free space and reads
// HostConfig::nandRoot again. Records opened before are stale afterwards.
void NANDHostReset(void);

// Whether the folder that stands for the storage (HostConfig::nandRoot) can
// serve it: the root, the title's home folder and "/tmp" in it are folders
// the host may write (the stand-in makes them when they are missing). 1 when
// they are, and without a root (every storage call then fails: there is no
// storage); 0 with why ("is a file, not a folder", "its folder /tmp is a
// FIFO, not a folder", "is not writable (<host message>)").
BOOL NANDHostCheckRoot(char* why, size_t whySize);

// The next `count` NANDCreate (and NANDCreateDir) calls on the path answer
// `result` and create nothing; a negative count keeps the fault, 0 removes it.
void NANDHostInjectCreateFailure(const char* path, int32_t result, int32_t count);

// The next `count` writes to the path store at most `maxBytes` bytes and
// answer that count.
void NANDHostInjectShortWrite(const char* path, uint32_t maxBytes, int32_t count);

// The power goes during the next write to the path, once `afterBytes` bytes
// of it are stored: that write and every later call answer
// NAND_RESULT_FATAL_ERROR (asynchronous ones are never completed: the
// console is off) until NANDHostPowerOn. The bytes stored stay on the
// storage; a safe write's working copy is lost.
void NANDHostInjectPowerCut(const char* path, uint32_t afterBytes);

// Steps of a commit at which the power can go (bits, may be combined).
#define NAND_HOST_COMMIT_CLOSE 1u      // NANDClose of the path
#define NAND_HOST_COMMIT_SAFE_CLOSE 2u // NANDSimpleSafeClose: the working copy renamed into place
#define NAND_HOST_COMMIT_MOVE 4u       // NANDMove of the path (its source)

// The power goes during the next commit step of `steps` on the path (null:
// any path). With `afterEffect` 0 it goes before the step takes effect (a
// safe close leaves the old contents, a move leaves the file where it was);
// with 1 just after (the new contents or the moved file are in place). The
// call answers NAND_RESULT_FATAL_ERROR either way, and the console stays off
// as after NANDHostInjectPowerCut.
void NANDHostInjectCommitPowerCut(const char* path, uint32_t steps, BOOL afterEffect);

// The next `count` reads of the path (synchronous or not) answer `result`
// (NAND_RESULT_ECC_CRIT, NAND_RESULT_CORRUPT, ...) and deliver no byte; a
// negative count keeps the fault, 0 removes it.
void NANDHostInjectReadError(const char* path, int32_t result, int32_t count);

// Damages bytes already stored: each of `length` bytes from `offset` of the
// path's stored file is XOR-ed with `mask` (the range is clipped to the
// file). TRUE when at least one byte changed.
BOOL NANDHostDamageStoredBytes(const char* path, uint32_t offset, uint32_t length, uint8_t mask);

// Starts the console again after a power cut: open records are stale, "/tmp"
// is emptied (as at every start), pending safe writes are dropped.
void NANDHostPowerOn(void);
BOOL NANDHostIsPoweredOff(void);

// Room NANDCheck compares requests with (blocks of NAND_FS_BLOCK_SIZE,
// entries), for the home folder and the whole storage.
void NANDHostSetFreeSpace(uint32_t homeBlocks, uint32_t homeInodes, uint32_t sysBlocks, uint32_t sysInodes);

// Host file of a storage path, for tests that look at the stored bytes.
// FALSE when the path is invalid or the result does not fit.
BOOL NANDHostGetHostPath(const char* path, char* out, uint32_t outSize);

// While held, the worker starts no queued asynchronous call (one already
// running finishes). NANDHostReset lets it go.
void NANDHostHoldWorker(BOOL hold);

// Blocks until no asynchronous call is queued or running.
void NANDHostWaitIdle(void);

#ifdef __cplusplus
}
#endif
