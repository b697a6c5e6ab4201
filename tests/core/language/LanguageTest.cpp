/*
 * Checks the mapping from language values to names and the choice of a supported language. Both
 * take values outside the enum: the name lookup answers with the unknown name, and the filter
 * returns its fallback or, without a list, the value itself.
 */
#include "core/language/Language.h"

#include <gtest/gtest.h>

#include <string>

using namespace ZOK;

namespace {

TEST(Language, NamesTable) {
    const char* const expected[] = {
        "ZOK_LANGUAGE_ENGLISH",    "ZOK_LANGUAGE_FRENCH",
        "ZOK_LANGUAGE_JAPANESE",   "ZOK_LANGUAGE_GERMAN",
        "ZOK_LANGUAGE_SPANISH",    "ZOK_LANGUAGE_ITALIAN",
        "ZOK_LANGUAGE_KOREAN",     "ZOK_LANGUAGE_TRADITIONALCHINESE",
        "ZOK_LANGUAGE_PORTUGUESE", "ZOK_LANGUAGE_SIMPLIFIEDCHINESE",
        "ZOK_LANGUAGE_POLISH",     "ZOK_LANGUAGE_RUSSIAN",
        "ZOK_LANGUAGE_DUTCH",
    };
    // The value doubles as the index into the table, so the names must stay in enum order.
    for (i32 v = 0; v < 13; ++v)
        EXPECT_EQ(std::string(getLanguageName(ZOK_LANGUAGE(v))), expected[v]) << v;
    // Values just past the end, negative ones and both 32-bit extremes must not index the table.
    for (i32 v : {13, 14, 100, -1, 0x7FFFFFFF, i32(0x80000000)})
        EXPECT_EQ(std::string(getLanguageName(ZOK_LANGUAGE(v))), "ZOK_LANGUAGE_UNKNOWN") << v;
    EXPECT_EQ(ZOK_LANGUAGE_DUTCH, 12);
    EXPECT_EQ(ZOK_LANGUAGE_UNKNOWN, 13);
    static_assert(sizeof(ZOK_LANGUAGE) == 4);
}

// A null list and an empty one differ: null lets the language through unchanged, while a list with
// count 0 matches nothing. The fallback is returned as given, here French, though the list does
// not hold it.
TEST(Language, FilterSupported) {
    const ZOK_LANGUAGE list[] = {ZOK_LANGUAGE_ENGLISH, ZOK_LANGUAGE_GERMAN, ZOK_LANGUAGE_DUTCH};
    struct Case {
        ZOK_LANGUAGE language;
        const ZOK_LANGUAGE* supported;
        u32 count;
        ZOK_LANGUAGE expected;
    };
    const Case cases[] = {
        {ZOK_LANGUAGE_GERMAN, list, 3, ZOK_LANGUAGE_GERMAN},
        {ZOK_LANGUAGE_DUTCH, list, 3, ZOK_LANGUAGE_DUTCH},
        {ZOK_LANGUAGE_DUTCH, list, 2, ZOK_LANGUAGE_FRENCH}, // beyond the count
        {ZOK_LANGUAGE_KOREAN, list, 3, ZOK_LANGUAGE_FRENCH},
        {ZOK_LANGUAGE_ENGLISH, list, 0, ZOK_LANGUAGE_FRENCH}, // empty list
        {ZOK_LANGUAGE_KOREAN, nullptr, 0, ZOK_LANGUAGE_KOREAN},
        {ZOK_LANGUAGE(57), nullptr, 5, ZOK_LANGUAGE(57)}, // null accepts anything
    };
    for (const Case& c : cases)
        EXPECT_EQ(filterSupportedLanguage(c.language, c.supported, c.count, ZOK_LANGUAGE_FRENCH), c.expected)
            << c.language << " " << c.count;
}

} // namespace
