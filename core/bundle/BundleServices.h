#pragma once
// What the bundle code needs from the layers above it, installed at start-up:
// the file manager's path translation, the engine's whole-stream inflate and
// the resource manager's path of a resource. Core never includes engine
// headers; until a hook is installed the defaults below apply.
#include "core/types.h"

namespace ZOK {

class String;

class BundleServices {
public:
    // Turns a data path into a disc path (flags 2 from every core caller);
    // false when it cannot.
    typedef bool (*TranslatePathFunction)(String& out, String const& path, u32 flags);
    // Inflates one whole zlib stream; the number of bytes produced, 0 on any
    // failure.
    typedef u32 (*InflateFunction)(u8* dst, u32 dstSize, u8 const* src, u32 srcSize);
    // The data path of a resource (the word of its ResourceID); false when
    // the resource is unknown.
    typedef bool (*ResourcePathFunction)(uPtr resource, String& path);

    // Null restores the default.
    static void setTranslatePath(TranslatePathFunction function);
    static void setInflate(InflateFunction function);
    static void setResourcePath(ResourcePathFunction function);
    static TranslatePathFunction getTranslatePath();
    static InflateFunction getInflate();
    static ResourcePathFunction getResourcePath();

    // Without a hook the path is taken unchanged (true).
    static bool translatePath(String& out, String const& path, u32 flags);
    // Without a hook nothing inflates (0).
    static u32 inflate(u8* dst, u32 dstSize, u8 const* src, u32 srcSize);
    // Without a hook no path is known (false).
    static bool resourcePath(uPtr resource, String& path);
};

} // namespace ZOK
