/*
 * Names the kind of a host file from its mode and reads a regular file whole into heap memory. The
 * reader tests the mode by path and again on the open descriptor, whose size then drives the limit
 * check, the allocation and the read loop. Both outputs are cleared first and set only on success,
 * so a failure leaves null and zero.
 */
#include "sdk/host/HostFile.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {

const char* HostFileModeRefusal(mode_t mode) {
    if (S_ISREG(mode))
        return nullptr;
    if (S_ISDIR(mode))
        return "a directory";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    return "not a regular file";
}

int HostReadRegularFile(const char* path, const char* what, size_t maxBytes, char** data, size_t* size, char* error,
                        size_t errorSize) {
    *data = nullptr;
    *size = 0;
    // Each format takes detail first and what second; one with a single %s leaves the second
    // argument unused.
    auto fail = [&](const char* format, const char* detail) {
        if (error && errorSize)
            snprintf(error, errorSize, format, detail, what ? what : "a file");
        return 0;
    };
    struct stat st;
    if (!path || stat(path, &st) != 0)
        return fail("cannot open (%s)", strerror(path ? errno : ENOENT));
    if (const char* kind = HostFileModeRefusal(st.st_mode))
        return fail("is %s, not %s", kind);
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail("cannot open (%s)", strerror(errno));
    if (fstat(fd, &st) != 0) {
        // close() may change errno, so the cause is kept first.
        const int cause = errno;
        close(fd);
        return fail("cannot read (%s)", strerror(cause));
    }
    if (const char* kind = HostFileModeRefusal(st.st_mode)) {
        close(fd);
        return fail("is %s, not %s", kind);
    }
    if (size_t(st.st_size) > maxBytes) {
        close(fd);
        char limit[32];
        snprintf(limit, sizeof(limit), "%zu", maxBytes);
        return fail("is larger than %s bytes", limit);
    }
    // The extra byte holds the terminator: a 5-byte file takes 6 bytes and reports size 5.
    char* buffer = static_cast<char*>(malloc(size_t(st.st_size) + 1));
    size_t done = 0;
    int readError = buffer ? 0 : ENOMEM;
    while (buffer && done < size_t(st.st_size)) {
        const ssize_t n = read(fd, buffer + done, size_t(st.st_size) - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            readError = errno;
        // A file that shrank since fstat ends here with n at 0, and the bytes read so far count as
        // success.
        if (n <= 0)
            break;
        done += size_t(n);
    }
    close(fd);
    if (readError) {
        free(buffer);
        return fail("cannot read (%s)", strerror(readError));
    }
    if (done == 0) {
        free(buffer);
        return 1;
    }
    buffer[done] = 0;
    *data = buffer;
    *size = done;
    return 1;
}

} // extern "C"
