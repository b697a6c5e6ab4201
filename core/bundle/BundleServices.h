#pragma once
// What the bundle code needs from the layers above it, installed at start-up:
// the file manager's path translation and the engine's whole-stream inflate
// (BundleServices, installed by the file manager), and the resource manager's
// path of a resource (BundleResourceServices). Core never includes engine
// headers. Each has safe defaults: get() answers the installed services, or
// the defaults while none is installed (never null). Any thread may call them.
#include "core/types.h"

namespace ZOK {

class String;

class BundleServices {
public:
    virtual ~BundleServices() {}
    // Turns a data path into a disc path (flags 2 from every core caller);
    // false when it cannot. By default the path is taken unchanged (true).
    virtual bool translatePath(String& out, String const& path, u32 flags);
    // Inflates one whole zlib stream; the number of bytes produced, 0 on any
    // failure. By default nothing inflates (0).
    virtual u32 inflate(u8* dst, u32 dstSize, u8 const* src, u32 srcSize) { return 0; }

    static void install(BundleServices* services); // null restores the defaults
    static BundleServices* get();
};

class BundleResourceServices {
public:
    virtual ~BundleResourceServices() {}
    // The data path of a resource (the word of its ResourceID); false when
    // the resource is unknown. By default no path is known (false).
    virtual bool resourcePath(uPtr resource, String& path) { return false; }

    static void install(BundleResourceServices* services); // null restores the defaults
    static BundleResourceServices* get();
};

} // namespace ZOK
