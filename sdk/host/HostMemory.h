#pragma once
// Memory of the emulated hardware. What the stand-in's devices allocate while
// they work (the graphics processor's rasteriser decoding textures and frames)
// belongs to the host, not to the program: while a scope is open on a thread,
// the program's global new takes its blocks from the C library. So the
// program's heaps, and every address in them, are the same whether the
// rasteriser draws a frame or not (the renderer orders primitives of one
// depth by their addresses).
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// Whether the calling thread is inside a device's work.
int HostInDeviceMemory(void);

#ifdef __cplusplus
}

// Opens the scope on this thread for its lifetime (scopes nest).
class HostDeviceMemoryScope {
public:
    HostDeviceMemoryScope();
    ~HostDeviceMemoryScope();
    HostDeviceMemoryScope(const HostDeviceMemoryScope&) = delete;
    HostDeviceMemoryScope& operator=(const HostDeviceMemoryScope&) = delete;
};
#endif
