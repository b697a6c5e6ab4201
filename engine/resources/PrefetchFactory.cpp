/*
 * Picks a prefetch function by file extension from a fixed table. registerCallback fills the table
 * or replaces an entry, and prefetch looks the extension up through getCallback after offering
 * "act" files to the template cache. Only the first s_callbackCount entries are live, and nothing
 * is locked, so registration must end before other threads prefetch.
 */
#include <cstring>

#include "core/file/Path.h"
#include "core/string/String.h"
#include "engine/resources/PrefetchFactoryParams.h"
#include "engine/resources/TemplatePrefetch.h"

namespace ZOK {

namespace {

struct Callback {
    char m_extension[PrefetchFactory::MaxExtensionLength + 1];
    PrefetchFactory::PrefetchFunction m_function;
};

// Plain storage: usable before the memory manager exists and never freed.
Callback s_callbacks[PrefetchFactory::MaxCallbacks];
u32 s_callbackCount = 0;

// The match is exact, so case matters.
Callback* find(const char* extension) {
    for (u32 i = 0; i < s_callbackCount; ++i)
        if (std::strcmp(s_callbacks[i].m_extension, extension) == 0)
            return &s_callbacks[i];
    return nullptr;
}

} // namespace

bool PrefetchFactory::registerCallback(const char* extension, PrefetchFunction function) {
    if (!extension)
        return false;
    const size_t length = std::strlen(extension);
    if (length == 0 || length > MaxExtensionLength)
        return false;
    // Searched before the table-full test, so a known extension can be replaced even when all 32
    // places are taken.
    if (Callback* existing = find(extension)) {
        existing->m_function = function;
        return true;
    }
    if (s_callbackCount >= MaxCallbacks)
        return false;
    Callback& c = s_callbacks[s_callbackCount];
    // The extra byte is the terminator: 7 characters plus it fill the array exactly.
    std::memcpy(c.m_extension, extension, length + 1);
    c.m_function = function;
    ++s_callbackCount;
    return true;
}

PrefetchFactory::PrefetchFunction PrefetchFactory::getCallback(const String& extension) {
    // Compared unit by unit: a text with units beyond ASCII matches nothing.
    const u32 length = extension.getLen();
    if (length == 0 || length > MaxExtensionLength)
        return nullptr;
    for (u32 i = 0; i < s_callbackCount; ++i) {
        const char* e = s_callbacks[i].m_extension;
        u32 k = 0;
        // Stored "ac" stops at k = 2 against "act", short of its length; stored "actx" reaches k =
        // 3 but has no terminator there, so neither matches. The u8 cast keeps a negative char
        // from being sign-extended.
        while (k < length && e[k] && u16(u8(e[k])) == extension[k])
            ++k;
        if (k == length && e[k] == 0)
            return s_callbacks[i].m_function;
    }
    return nullptr;
}

// The old entries stay in storage, but a count of 0 hides them from both searches.
void PrefetchFactory::clearCallbacks() { s_callbackCount = 0; }

bool PrefetchFactory::prefetch(const Path& path, Params& params) {
    const String extension = path.getExtension();
    // When the cache declines the file, it falls through to the function registered for "act", if
    // there is one.
    if (extension == "act" && TemplatePrefetch::cacheLargeActorTemplate(path, params))
        return true;
    const PrefetchFunction function = getCallback(extension);
    return function ? function(path, params) : false;
}

} // namespace ZOK
