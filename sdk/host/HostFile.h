#pragma once
// Host files that the stand-ins must not open: open() on a FIFO blocks until
// a writer comes, a device reads forever and a folder has no bytes. The disc
// and the controllers' script refuse them before opening, with what they are.
#include <stddef.h>
#include <sys/types.h>

#ifdef __cplusplus
extern "C" {
#endif

// What a file of that mode is when it is not a regular file: "a directory",
// "a FIFO", "a socket", "a character device", "a block device" or "not a
// regular file"; null for a regular file.
const char* HostFileModeRefusal(mode_t mode);

// Reads a whole regular host file of at most maxBytes into a buffer of the C
// heap (free() it; *data is null for an empty file). 0 on failure, with the
// cause in error: "cannot open (<host message>)", "is a FIFO, not <what>"
// (or the other kinds above), "cannot read (<host message>)" or "is larger
// than <maxBytes> bytes". The file is opened without blocking and checked
// again once open, so a FIFO put in its place meanwhile is refused too.
int HostReadRegularFile(const char* path, const char* what, size_t maxBytes, char** data, size_t* size, char* error,
                        size_t errorSize);

#ifdef __cplusplus
}
#endif
