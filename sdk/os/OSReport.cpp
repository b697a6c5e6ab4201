// Debug output of the console goes to the host's standard output.
#include <stdarg.h>
#include <stdio.h>

#include "sdk/os/OS.h"

extern "C" void OSReport(const char* fmt, ...) {
    if (!fmt)
        return;
    va_list args;
    va_start(args, fmt);
    vfprintf(stdout, fmt, args);
    va_end(args);
    fflush(stdout);
}
