/*
 * Turns language values into printable names and narrows a requested language to a caller's list,
 * using only a constant table.
 */
#include "core/language/Language.h"

namespace ZOK {

namespace {

// Indexed by the enumerator's value, so the order must follow the enum: entry 3 is the German
// name. The value 13 falls just past the end.
const char* const LanguageNames[] = {
    "ZOK_LANGUAGE_ENGLISH",    "ZOK_LANGUAGE_FRENCH",
    "ZOK_LANGUAGE_JAPANESE",   "ZOK_LANGUAGE_GERMAN",
    "ZOK_LANGUAGE_SPANISH",    "ZOK_LANGUAGE_ITALIAN",
    "ZOK_LANGUAGE_KOREAN",     "ZOK_LANGUAGE_TRADITIONALCHINESE",
    "ZOK_LANGUAGE_PORTUGUESE", "ZOK_LANGUAGE_SIMPLIFIEDCHINESE",
    "ZOK_LANGUAGE_POLISH",     "ZOK_LANGUAGE_RUSSIAN",
    "ZOK_LANGUAGE_DUTCH",
};

} // namespace

const char* getLanguageName(ZOK_LANGUAGE language) {
    const i32 v = language;
    if (v < 0 || v >= i32(sizeof(LanguageNames) / sizeof(LanguageNames[0])))
        return "ZOK_LANGUAGE_UNKNOWN";
    return LanguageNames[v];
}

ZOK_LANGUAGE filterSupportedLanguage(ZOK_LANGUAGE language, const ZOK_LANGUAGE* supported, u32 count,
                                     ZOK_LANGUAGE fallback) {
    if (!supported)
        return language;
    for (u32 i = 0; i < count; ++i)
        if (supported[i] == language)
            return language;
    // A non-null list with count 0 also ends here; the fallback itself is not looked up in the
    // list.
    return fallback;
}

} // namespace ZOK
