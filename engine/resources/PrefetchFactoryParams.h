#pragma once
// The prefetch factory: a table from file extension to the function that
// prefetches files of that kind, and the parameters such a function fills
// (the resource it prefetched, the template client handler that records
// the templates used, and which users the parameters hold on the resource).
//
// The table is filled at start-up, before anything is prefetched, and kept
// for the run; prefetch may then run on any thread (the scene loader, a
// loading sequence). It takes no lock.
#include "core/types.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class Path;
class String;
class TemplateClientHandler;

class PrefetchFactory {
public:
    enum : u8 {
        UserFlag_Logical = 0x01, // the parameters hold a logical user
        UserFlag_Physical = 0x02 // the parameters hold a physical user
    };

    struct Params {
        Params() : m_resourceID(), m_templateClientHandler(nullptr), m_userFlags(0) {}

        ResourceID m_resourceID;
        TemplateClientHandler* m_templateClientHandler;
        u8 m_userFlags;
    };

    // Prefetches one file; whether it was handled.
    typedef bool (*PrefetchFunction)(const Path& path, Params& params);

    // Longest extension the table holds, and how many it holds.
    static constexpr u32 MaxExtensionLength = 7;
    static constexpr u32 MaxCallbacks = 32;

    // The function of an extension (text without the dot); a second
    // registration of the same extension replaces the first. False when the
    // extension is empty or too long, or the table is full.
    static bool registerCallback(const char* extension, PrefetchFunction function);
    // The function of an extension, or null.
    static PrefetchFunction getCallback(const String& extension);
    // Empties the table (shutdown and tests).
    static void clearCallbacks();

    // An "act" file larger than the large-template size, not cached yet, is
    // kept compressed in the template database (true, no resource); any
    // other file goes to the function of its extension. False when there is
    // none or when it answers false.
    static bool prefetch(const Path& path, Params& params);
};

} // namespace ZOK
