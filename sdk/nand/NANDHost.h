#pragma once
// Host-only controls of the storage stand-in. Paths are storage paths
// ("/tmp/banner.bin"); a null path stands for every path.
#include <stdint.h>

#include "sdk/nand/nand.h"

#ifdef __cplusplus
extern "C" {
#endif

// Waits for queued asynchronous work (cancelling it), forgets every fault,
// powers the storage on, restores the free space and reads
// HostConfig::nandRoot again. Records opened before are stale afterwards.
void NANDHostReset(void);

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

// Starts the console again after a power cut: open records are stale, "/tmp"
// is emptied (as at every start), pending safe writes are dropped.
void NANDHostPowerOn(void);
BOOL NANDHostIsPoweredOff(void);

// Room NANDCheck compares requests with (blocks of NAND_FS_BLOCK_SIZE,
// entries), for the home folder and the whole storage.
void NANDHostSetFreeSpace(uint32_t homeBlocks, uint32_t homeInodes, uint32_t sysBlocks,
                          uint32_t sysInodes);

// Host file of a storage path, for tests that look at the stored bytes.
// FALSE when the path is invalid or the result does not fit.
BOOL NANDHostGetHostPath(const char* path, char* out, uint32_t outSize);

// Blocks until no asynchronous call is queued or running.
void NANDHostWaitIdle(void);

#ifdef __cplusplus
}
#endif
