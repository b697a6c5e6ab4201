#pragma once
// The game's languages. The system back-end maps the console's setting onto
// them, the localisation manager loads texts per language.
#include "core/types.h"

namespace ZOK {

enum ZOK_LANGUAGE : i32 {
    ZOK_LANGUAGE_ENGLISH = 0,
    ZOK_LANGUAGE_FRENCH = 1,
    ZOK_LANGUAGE_JAPANESE = 2,
    ZOK_LANGUAGE_GERMAN = 3,
    ZOK_LANGUAGE_SPANISH = 4,
    ZOK_LANGUAGE_ITALIAN = 5,
    ZOK_LANGUAGE_KOREAN = 6,
    ZOK_LANGUAGE_TRADITIONALCHINESE = 7,
    ZOK_LANGUAGE_PORTUGUESE = 8,
    ZOK_LANGUAGE_SIMPLIFIEDCHINESE = 9,
    ZOK_LANGUAGE_POLISH = 10,
    ZOK_LANGUAGE_RUSSIAN = 11,
    ZOK_LANGUAGE_DUTCH = 12,
    // The first value past the table: "no language chosen".
    ZOK_LANGUAGE_UNKNOWN = 13,
};

// "ZOK_LANGUAGE_ENGLISH" .. "ZOK_LANGUAGE_DUTCH"; "ZOK_LANGUAGE_UNKNOWN" for
// any other value.
const char* getLanguageName(ZOK_LANGUAGE language);

// `language` when `supported` is null or holds it among its `count` entries,
// `fallback` otherwise.
ZOK_LANGUAGE filterSupportedLanguage(ZOK_LANGUAGE language, const ZOK_LANGUAGE* supported, u32 count,
                                     ZOK_LANGUAGE fallback);

} // namespace ZOK
