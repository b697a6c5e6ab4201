/*
 * Checks the language helpers and shared strings of SystemAdapter, all reached as static members
 * without creating an adapter.
 */
#include "engine/adapters/SystemAdapter.h"

#include <gtest/gtest.h>

#include "core/string/String.h"

using namespace ZOK;

namespace {

TEST(SystemAdapter, LanguageToString) {
    // Starts with text and is reused for three calls, so a helper that appended instead of
    // replacing would fail.
    String out("previous text");
    SystemAdapter::getLanguageToStr(ZOK_LANGUAGE_TRADITIONALCHINESE, out);
    EXPECT_TRUE(out == "ZOK_LANGUAGE_TRADITIONALCHINESE");
    // A value without a name gives the UNKNOWN text and does not leave the previous name in place.
    SystemAdapter::getLanguageToStr(ZOK_LANGUAGE(13), out);
    EXPECT_TRUE(out == "ZOK_LANGUAGE_UNKNOWN");
    SystemAdapter::getLanguageToStr(ZOK_LANGUAGE_ENGLISH, out);
    EXPECT_TRUE(out == "ZOK_LANGUAGE_ENGLISH");
}

TEST(SystemAdapter, FilterSupportedLanguages) {
    const ZOK_LANGUAGE list[] = {ZOK_LANGUAGE_ITALIAN, ZOK_LANGUAGE_POLISH};
    EXPECT_EQ(SystemAdapter::filterSupportedLanguages(ZOK_LANGUAGE_POLISH, list, 2, ZOK_LANGUAGE_ENGLISH),
              ZOK_LANGUAGE_POLISH);
    EXPECT_EQ(SystemAdapter::filterSupportedLanguages(ZOK_LANGUAGE_RUSSIAN, list, 2, ZOK_LANGUAGE_ENGLISH),
              ZOK_LANGUAGE_ENGLISH);
    // With no list there is nothing to filter by: the language comes back unchanged, even 99, and
    // the fallback is not used.
    EXPECT_EQ(SystemAdapter::filterSupportedLanguages(ZOK_LANGUAGE(99), nullptr, 0, ZOK_LANGUAGE_ENGLISH),
              ZOK_LANGUAGE(99));
}

TEST(SystemAdapter, SharedTextsStartEmpty) {
    EXPECT_TRUE(SystemAdapter::m_szModuleName.isEmpty());
    EXPECT_TRUE(SystemAdapter::szNotFound.isEmpty());
}

} // namespace
