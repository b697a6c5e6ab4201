// The program stop. Tests install a handler so that a stop the code under
// test reaches is seen instead of ending the test program.
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

#include "sdk/os/OS.h"

namespace {

OSHostPanicHandler g_panicHandler = nullptr;

} // namespace

extern "C" {

void OSPanic(const char* file, int line, const char* fmt, ...) {
    char message[256];
    va_list args;
    va_start(args, fmt);
    vsnprintf(message, sizeof message, fmt ? fmt : "", args);
    va_end(args);
    const OSHostPanicHandler handler = __atomic_load_n(&g_panicHandler, __ATOMIC_ACQUIRE);
    if (handler) {
        handler(file ? file : "", line, message);
        return;
    }
    fprintf(stderr, "%s:%d: %s\n", file ? file : "", line, message);
    fflush(stderr);
    abort();
}

OSHostPanicHandler OSHostSetPanicHandler(OSHostPanicHandler handler) {
    return __atomic_exchange_n(&g_panicHandler, handler, __ATOMIC_ACQ_REL);
}

} // extern "C"
