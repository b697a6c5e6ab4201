/*
 * Checks formatText8f and formatText16f by formatting into small fixed buffers and comparing the
 * text and the returned length. Plain integer conversions are held against std::snprintf, the rest
 * against literal strings. The returned length counts the units written without the terminator,
 * which lets a test rebuild a 16-bit string from buffer and length.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/string/TextFormat.h"

using ZOK::formatText16f;
using ZOK::formatText8f;

TEST(TextFormatTest, NumbersFollowTheCLibrary) {
    struct Case {
        const char* format;
        long long value;
    };
    const Case cases[] = {
        {"%d", -42},    {"%5d", 42},     {"%-5d|", 42}, {"%05d", -42}, {"%+d", 3},  {"% d", 3},
        {"%x", 0xBEEF}, {"%#X", 0xBEEF}, {"%o", 8},     {"%u", 7},     {"%.3d", 5},
    };
    for (const Case& c : cases) {
        char ours[64];
        char reference[64];
        formatText8f(ours, sizeof(ours), c.format, int(c.value));
        std::snprintf(reference, sizeof(reference), c.format, int(c.value));
        EXPECT_STREQ(ours, reference) << c.format;
    }
    char out[64];
    // The length prefix cuts the argument to its size: 300 as %hhd is 300 - 256 = 44, and 70000 as
    // %hu is 70000 - 65536 = 4464.
    formatText8f(out, sizeof(out), "%lld %llu %ld %hhd %hu %zu", -1ll, 18446744073709551615ull, -5l, 300, 70000,
                 size_t(9));
    EXPECT_STREQ(out, "-1 18446744073709551615 -5 44 4464 9");
    formatText8f(out, sizeof(out), "%.2f %e %g %*d %-*d|", 3.14159, 1000.0, 0.5, 4, 1, 3, 2);
    EXPECT_STREQ(out, "3.14 1.000000e+03 0.5    1 2  |");
    formatText8f(out, sizeof(out), "100%% %c%c %q", 'o', 'k');
    EXPECT_STREQ(out, "100% ok %q");
}

TEST(TextFormatTest, SixteenBitTexts) {
    const u16char name[] = {u'A', 0x20AC, 0xE9, 0};
    u16char wide[32];
    // The 8-bit byte 0xE9 has to widen to the unit 0x00E9; sign extension of a signed char would
    // give 0xFFE9.
    const u32 n = formatText16f(wide, 32, "<%ls><%s><%lc><%-4ls>", name, "\xE9", 0x263A, u"ab");
    EXPECT_EQ(std::u16string(wide, n), u"<A\u20AC\u00E9><\u00E9><\u263A><ab  >");

    // Into 8 bits each unit is cut to its low byte.
    char narrow[32];
    formatText8f(narrow, sizeof(narrow), "%ls|%.2ls|%ls", name, u"xyz", static_cast<const u16char*>(nullptr));
    EXPECT_STREQ(narrow, "A\xAC\xE9|xy|(null)");
}

TEST(TextFormatTest, OutputIsBoundedAndTerminated) {
    char out[8];
    // The result is what fitted, 7 characters in 8 bytes, and not the 11 that snprintf would
    // report for abcdef12345.
    EXPECT_EQ(formatText8f(out, sizeof(out), "%s%d", "abcdef", 12345), 7u);
    EXPECT_STREQ(out, "abcdef1");
    u16char wide[4];
    EXPECT_EQ(formatText16f(wide, 4, "%ls", u"abcdef"), 3u);
    EXPECT_EQ(std::u16string(wide), u"abc");
    // Filled with 'x' so that the 0 found afterwards must be the written terminator.
    char one[1] = {'x'};
    EXPECT_EQ(formatText8f(one, 1, "abc"), 0u);
    EXPECT_EQ(one[0], 0);
    EXPECT_EQ(formatText8f(one, 0, "abc"), 0u);
    // Huge widths and precisions are clamped, never overflow.
    char big[600];
    const u32 n = formatText8f(big, sizeof(big), "%999999d|%.99999f", 1, 1.0);
    EXPECT_EQ(n, 599u);
    int written = 0;
    // %n is dropped without storing a count, so `written` keeps its 0.
    formatText8f(out, sizeof(out), "a%nb", &written);
    EXPECT_STREQ(out, "ab");
    EXPECT_EQ(written, 0);
    formatText8f(out, sizeof(out), "end%");
    EXPECT_STREQ(out, "end%");
}
