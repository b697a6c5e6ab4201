/*
 * Checks the 16-bit String class call by call: when setters keep or free the buffer, how 8-bit
 * bytes widen, comparison, search, number parsing, formatting, UTF-8 and the archive form. The
 * tests share no fixture and no mutable state, so each builds its own texts and the order of runs
 * does not matter. Many tests read getCapacity next to isEmpty, because a text can be empty with
 * or without a buffer and some calls answer differently for the two. Out-parameters usually start
 * with an odd value, so that a missing write shows.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "core/string/StringConverter.h"

using ZOK::ArchiveMemory;
using ZOK::String;
using ZOK::String8;

namespace {

// Built from pointer and length instead of stopping at the terminator, so a wrong getLen shows as
// a mismatch even when the units before the zero are right.
std::u16string units(const String& s) { return std::u16string(s.cStr16(), s.getLen()); }

std::vector<u8> bytesOf(const ArchiveMemory& a) { return std::vector<u8>(a.getData(), a.getData() + a.getSize()); }

} // namespace

TEST(StringTest, NewAndEmptyTextsHaveNoBuffer) {
    String a;
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(a.getLen(), 0u);
    EXPECT_NE(a.cStr(), nullptr);
    EXPECT_EQ(a.cStr()[0], 0);
    // A text without a buffer hands out this one shared empty string, so callers can read cStr()
    // without a null test.
    EXPECT_EQ(a.cStr(), String::internalEmptyString);
    EXPECT_FALSE(a.isInSlot());
    EXPECT_EQ(a.getSlotIndex(), String::NoSlot);

    // The cast picks the 8-bit constructor; a bare nullptr would fit the 16-bit one just as well
    // and not compile.
    String b(static_cast<const char*>(nullptr));
    String c("");
    String d(u"");
    String e(a);
    for (const String* s : {&b, &c, &d, &e}) {
        EXPECT_TRUE(s->isEmpty());
        EXPECT_EQ(s->getCapacity(), 0u);
    }
    EXPECT_TRUE(String::emptyString.isEmpty());
}

TEST(StringTest, SettersKeepOrFreeTheBuffer) {
    String s(u"hello");
    EXPECT_EQ(units(s), u"hello");
    // Only a lower bound: a reserve slot gives 127 units, a heap buffer may hold exactly 5.
    EXPECT_GE(s.getCapacity(), 5u);

    // Empty 16-bit text: buffer kept, holding the empty text.
    s.setText(u"");
    EXPECT_TRUE(s.isEmpty());
    EXPECT_NE(s.getCapacity(), 0u);

    // Empty String: buffer freed.
    s.setText(u"x");
    s.setText(String());
    EXPECT_EQ(s.getCapacity(), 0u);

    // Empty 8-bit text: buffer freed; null 8-bit: emptied, buffer kept.
    s.setText("abc");
    s.setText(static_cast<const char*>(nullptr));
    EXPECT_TRUE(s.isEmpty());
    EXPECT_NE(s.getCapacity(), 0u);
    s.setText("");
    EXPECT_EQ(s.getCapacity(), 0u);

    s = u"abc";
    // clearContent drops the units but keeps the buffer for reuse, while clear gives the buffer
    // back. Only the capacity tells the two apart.
    s.clearContent();
    EXPECT_TRUE(s.isEmpty());
    EXPECT_NE(s.getCapacity(), 0u);
    s.clear();
    EXPECT_EQ(s.getCapacity(), 0u);
    EXPECT_FALSE(s.isInSlot());

    s = u"abcdef";
    s.truncate(3);
    EXPECT_EQ(units(s), u"abc");
    // A length past the end changes nothing; the text is neither padded nor grown.
    s.truncate(10);
    EXPECT_EQ(units(s), u"abc");

    // Self-assignment and assignment from its own units.
    s = s;
    EXPECT_EQ(units(s), u"abc");
    // The source lies inside the buffer being written. The units must be moved with overlap in
    // mind and before any release of the old buffer: "abc" read from offset 1 becomes "bc".
    s.setText(s.cStr() + 1);
    EXPECT_EQ(units(s), u"bc");
}

TEST(StringTest, CopyOfAPrefix) {
    const String src(u"abcd");
    EXPECT_EQ(units(String(src, 2)), u"ab");
    EXPECT_EQ(units(String(src, 4)), u"abcd");
    EXPECT_EQ(String(src, 0).getCapacity(), 0u);
    // A count beyond the source is refused.
    String over(src, 5);
    // The count is not clamped to the 4 units available, so a caller who wants "at most n" has to
    // compare with getLen first.
    EXPECT_TRUE(over.isEmpty());
    EXPECT_EQ(over.getCapacity(), 0u);
}

TEST(StringTest, WideningOfEightBitBytes) {
    const char e9[] = {char(0xE9), 0};
    String set;
    set.setText(e9);
    ASSERT_EQ(set.getLen(), 1u);
    EXPECT_EQ(set.cStr()[0], 0x00E9);

    String appended(u"a");
    // Appending to a text that already has units sign-extends each byte: 0xE9 is -23 as a signed
    // char, which is 0xFFE9 in 16 bits. setText above gave 0x00E9 for the same byte.
    appended += e9;
    ASSERT_EQ(appended.getLen(), 2u);
    EXPECT_EQ(appended.cStr()[1], 0xFFE9);

    String fresh;
    // On an empty text += widens like setText, without sign, so the unit stored for a byte from
    // 0x80 up depends on whether the text had content before.
    fresh += e9;
    ASSERT_EQ(fresh.getLen(), 1u);
    EXPECT_EQ(fresh.cStr()[0], 0x00E9);

    String8 narrow(e9);
    EXPECT_EQ(String(narrow).cStr()[0], 0x00E9);
}

TEST(StringTest, Comparisons) {
    String none;
    String emptyBuffer(u"x");
    emptyBuffer.clearContent();
    EXPECT_TRUE(none == String());
    EXPECT_TRUE(none == emptyBuffer);
    // equals answers false when the text it is called on has no buffer, even against another empty
    // text, while operator== calls the two equal. The left side decides: emptyBuffer, which kept
    // its buffer, does equal none below.
    EXPECT_FALSE(none.equals(String(), false));
    EXPECT_FALSE(none.equals(String(), true));
    EXPECT_TRUE(emptyBuffer.equals(none, false));

    EXPECT_TRUE(String(u"abc") == String(u"abc"));
    EXPECT_TRUE(String(u"abc") != String(u"abd"));
    EXPECT_TRUE(String(u"abc") != String(u"ab"));
    EXPECT_TRUE(String(u"Actor").equals(String(u"aCTOR"), true));
    EXPECT_FALSE(String(u"Actor").equals(String(u"aCTOR"), false));
    EXPECT_FALSE(String(u"Actor").equals(String(u"Actors"), true));
    // Only A-Z fold.
    const u16 upper[] = {0xC9, 0};
    // 0xC9 and 0xE9 differ by 0x20, just like 'A' and 'a', so folding by that offset without the
    // A-Z range test would make them match.
    const u16 lower[] = {0xE9, 0};
    EXPECT_FALSE(String(upper).equals(String(lower), true));

    // 8-bit comparison takes bytes as signed: 0x80-0xFF never match.
    const char e9[] = {char(0xE9), 0};
    const u16 unitE9[] = {0x00E9, 0};
    const u16 unitFFE9[] = {0xFFE9, 0};
    // The byte counts as -23 and the units as 233 and 65513, so neither the zero-extended nor the
    // sign-extended form of 0xE9 compares equal.
    EXPECT_FALSE(String(unitE9) == e9);
    EXPECT_FALSE(String(unitFFE9) == e9);
    EXPECT_TRUE(String(u"abc") == "abc");
    EXPECT_FALSE(String(u"abc") == "ab");
    EXPECT_FALSE(String(u"ab") == "abc");
    EXPECT_FALSE(String(u"abc") == static_cast<const char*>(nullptr));
    EXPECT_TRUE(none == "");
    EXPECT_FALSE(none == "a");
}

TEST(StringTest, Ordering) {
    struct Case {
        const char16_t* a;
        const char16_t* b;
        bool less;
    };
    // The first differing unit decides, and a text that is a prefix of the other is the lesser
    // one. Case is not folded: 'Z' (0x5A) sorts before 'a' (0x61).
    const Case cases[] =
        {
            {u"a", u"b", true},      {u"b", u"a", false}, {u"ab", u"abc", true},
            {u"abc", u"ab", false},  {u"", u"a", true},   {u"a", u"", false},
            {u"abc", u"abc", false}, {u"Z", u"a", true},  {u"\u00E9", u"z", false}, // units compare unsigned
        };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
        EXPECT_EQ(String(cases[i].a) < String(cases[i].b), cases[i].less) << "case " << i;
    EXPECT_TRUE(String() < String(u"a"));
    EXPECT_FALSE(String() < String());
}

TEST(StringTest, Appending) {
    String s;
    s += String(u"ab");
    s += u"cd";
    s += u'e';
    s += "fg";
    EXPECT_EQ(units(s), u"abcdefg");
    // Source and destination are one object, and growing from 7 to 14 units may replace the buffer
    // being read. The old units have to be copied before that buffer goes away.
    s += s; // appending a text to itself
    EXPECT_EQ(units(s), u"abcdefgabcdefg");
    // A zero unit adds nothing, so getLen keeps matching the place of the terminator.
    s += u'\0';
    EXPECT_EQ(s.getLen(), 14u);
    EXPECT_EQ(units(String(u"ab") + String(u"cd")), u"abcd");
    EXPECT_EQ(units(String(u"ab") + "cd"), u"abcd");
    EXPECT_EQ(units(String() + String()), u"");

    // Growth is exact, not geometric.
    String g;
    // Each append beyond the current capacity reallocates for just one more unit, so building a
    // long text this way copies it over and over. Doubling would have ended above 200.
    for (int i = 0; i < 200; ++i)
        g += u'x';
    EXPECT_EQ(g.getLen(), 200u);
    EXPECT_EQ(g.getCapacity(), 200u);
}

TEST(StringTest, CaseAndReplace) {
    String s(u"Hello WORLD \u00C9");
    s.toLower();
    EXPECT_EQ(units(s), u"hello world \u00C9");

    String c(u"a.b.c");
    c.replace('.', '/');
    EXPECT_EQ(units(c), u"a/b/c");
    // Bytes are sign-extended: 0xE9 stands for the unit 0xFFE9.
    const u16 text[] = {0xFFE9, 0x00E9, 0};
    String e(text);
    e.replace(char(0xE9), 'x');
    EXPECT_EQ(e.cStr()[0], u'x');
    EXPECT_EQ(e.cStr()[1], 0x00E9);

    struct Case {
        const char16_t* text;
        const char16_t* from;
        const char16_t* to;
        const char16_t* result;
    };
    // Replaced units are not searched again: in "aaaa" the matches lie at 0 and 2, each becomes
    // "a", and the resulting "aa" stays.
    const Case cases[] = {
        {u"aaa", u"a", u"bb", u"bbbbbb"},
        {u"aaaa", u"aa", u"a", u"aa"}, // left to right, no overlap
        {u"abcabc", u"bc", u"", u"aa"},
        {u"abc", u"abc", u"", u""},
        {u"abc", u"x", u"y", u"abc"},
        {u"ab", u"abc", u"y", u"ab"},
        {u"path/to/file", u"/", u"\\\\", u"path\\\\to\\\\file"},
    };
    for (const Case& k : cases) {
        String t(k.text);
        // The result is true even when nothing matched, as with "x" in "abc": it means the request
        // was accepted, not that the text changed.
        EXPECT_TRUE(t.replace(String(k.from), String(k.to)));
        EXPECT_EQ(units(t), std::u16string(k.result));
    }

    // An empty search text is refused.
    String r(u"abc");
    EXPECT_FALSE(r.replace(String(), String(u"x")));
    EXPECT_FALSE(r.replace(String(u""), String(u"x")));
    EXPECT_EQ(units(r), u"abc");

    // Replacing with the text itself, and a result far past 512 units.
    String self(u"ab");
    // The replacement is the text under change, so its old units must stay readable until the
    // result is complete: 'a' becomes "ab", the 'b' follows, giving "abb".
    EXPECT_TRUE(self.replace(String(u"a"), self));
    EXPECT_EQ(units(self), u"abb");
    String big;
    for (int i = 0; i < 300; ++i)
        big += u'x';
    EXPECT_TRUE(big.replace(String(u"x"), String(u"yyy")));
    EXPECT_EQ(big.getLen(), 900u);
    EXPECT_EQ(big.cStr()[899], u'y');

    String none;
    EXPECT_TRUE(none.replace(String(u"a"), String(u"b")));
    EXPECT_EQ(none.getCapacity(), 0u);
}

TEST(StringTest, Substr) {
    const String s(u"abcd");
    // Arguments are start and count. A range that runs past the end gives an empty text, not a
    // shortened one: 2 + 3 is 5, beyond the 4 units.
    EXPECT_EQ(units(s.substr(2, 3)), u"");
    EXPECT_EQ(units(s.substr(1, 3)), u"bcd");
    EXPECT_EQ(units(s.substr(0, 4)), u"abcd");
    EXPECT_EQ(units(s.substr(1, 0)), u"");
    // In 32 bits 0xFFFFFFFF + 2 wraps to 1, which would pass a plain "start + count <= length"
    // test.
    EXPECT_EQ(units(s.substr(0xFFFFFFFFu, 2)), u"");
    EXPECT_EQ(units(String().substr(0, 1)), u"");
}

TEST(StringTest, SearchForAUnit) {
    const String s(u"a/b/c");
    i32 index = 99;
    EXPECT_EQ(s.strstr('/', false, &index), s.cStr() + 1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(s.strstr('/', true, &index), s.cStr() + 3);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(s.strstr('x', false, &index), nullptr);
    EXPECT_EQ(index, -1);
    // Searching for zero finds the terminator at index getLen, here 5, as the C function strchr
    // does. A text without a buffer reports not found instead, at least for an ordinary unit as
    // below.
    EXPECT_EQ(s.strstr('\0', false, &index), s.cStr() + 5); // the terminator
    EXPECT_EQ(index, 5);
    EXPECT_EQ(String().strstr('a', false, &index), nullptr);
    EXPECT_EQ(index, -1);

    EXPECT_EQ(s.rfind(u'/'), 3);
    EXPECT_EQ(s.rfind(u'a'), 0);
    EXPECT_EQ(s.rfind(u'x'), -1);
    EXPECT_EQ(String().rfind(u'a'), -1);
}

TEST(StringTest, SearchForAPattern) {
    const String s(u"abcabcab");
    struct Case {
        const char16_t* pattern;
        bool fromEnd;
        u32 start;
        i32 index;    // written index (-1: not found)
        i32 position; // offset of the result from the start of the text
    };
    // The matches of "bc" start at 1 and 4. Searching forward from 2 finds the one at 4 but writes
    // index 2, so a caller must add the start index to get a position; the returned pointer needs
    // no such step.
    const Case cases[] = {
        {u"bc", false, 0, 1, 1},          {u"bc", false, 2, 2, 4}, // index counted from the start index
        {u"bc", true, 0, 4, 4},           {u"bc", true, 7, 4, 4},  // start ignored backward
        {u"ab", true, 0, 6, 6},           {u"abcabcab", false, 0, 0, 0},
        {u"abcabcabc", false, 0, -1, -1}, // longer than the text
        {u"x", false, 0, -1, -1},         {u"ab", false, 7, -1, -1},
        {u"ab", false, 100, -1, -1},
    };
    for (const Case& c : cases) {
        i32 index = 42;
        const u16* r = s.strstr(c.pattern, c.fromEnd, &index, c.start);
        EXPECT_EQ(index, c.index);
        if (c.position < 0)
            EXPECT_EQ(r, nullptr);
        else
            EXPECT_EQ(r, s.cStr() + c.position);
    }
    i32 index = 0;
    EXPECT_EQ(s.strstr(static_cast<const u16*>(nullptr), false, &index), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(String().strstr(u"a", false, &index), nullptr);
}

TEST(StringTest, NumberParsing) {
    struct Case {
        const char16_t* text;
        i32 i32Value;
        i64 i64Value;
        u32 u32Value;
    };
    // Parsing takes an optional '-' for the signed calls, then digits up to the first other unit;
    // a leading space or '+' gives 0. Values too large wrap: 4294967295 reads as -1 in 32 bits,
    // and -9223372036854775808 leaves 0 because its low 32 bits are zero.
    const Case cases[] = {
        {u"-12a", -12, -12, 0},
        {u"+5", 0, 0, 0},
        {u"", 0, 0, 0},
        {u" 7", 0, 0, 0},
        {u"123", 123, 123, 123},
        {u"-", 0, 0, 0},
        {u"4294967295", -1, 4294967295ll, 4294967295u},
        {u"-9223372036854775808", 0, i64(0x8000000000000000ull), 0},
        {u"007", 7, 7, 7},
    };
    for (const Case& c : cases) {
        const String s(c.text);
        EXPECT_EQ(s.atoi32(), c.i32Value);
        EXPECT_EQ(s.atoi64(), c.i64Value);
        EXPECT_EQ(s.atoui32(), c.u32Value);
    }
    EXPECT_EQ(String(u"18446744073709551615").atoui64(), 0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(String().atoi32(), 0);
    EXPECT_FLOAT_EQ(String(u"2.5").atof32(), 2.5f);
    EXPECT_FLOAT_EQ(String(u"-1e3x").atof32(), -1000.0f);
    EXPECT_FLOAT_EQ(String().atof32(), 0.0f);
}

TEST(StringTest, FormatCutsAt255Units) {
    String s;
    s.setTextFormat("%s", std::string(300, 'q').c_str());
    EXPECT_EQ(s.getLen(), 255u);
    EXPECT_EQ(s.cStr()[254], u'q');

    // 2.25 lies halfway between 2.2 and 2.3 and comes out as 2.2; the width of 5 then pads it with
    // zeros to 002.2.
    s.setTextFormat("%d-%05.1f-%x-%s", -3, 2.25, 255u, "ok");
    EXPECT_EQ(units(s), u"-3-002.2-ff-ok");

    // "%ls" takes a 16-bit text, unit for unit.
    const u16 name[] = {u'n', 0x20AC, 0xFFE9, 0};
    s.setTextFormat("[%ls|%3ls|%.1ls]", name, u"ab", u"xyz");
    EXPECT_EQ(units(s), u"[n\u20AC\uFFE9| ab|x]");

    s.setTextFormat("%s", "");
    // An empty format result frees the buffer, unlike setText with an empty 16-bit text, which
    // keeps it.
    EXPECT_EQ(s.getCapacity(), 0u);
}

TEST(StringTest, EightBitCopies) {
    const u16 text[] = {u'a', 0x1E9, u'c', 0};
    const String s(text);
    char* copy = s.getCharCopy();
    ASSERT_NE(copy, nullptr);
    // The literal is split because a hex escape takes every hex digit that follows: "\xE9c" would
    // be read as one oversized character. The unit 0x1E9 keeps only its low byte, 0xE9.
    EXPECT_STREQ(copy, "a\xE9"
                       "c");
    ZOK::Memory::free(copy);
    // Even an empty text yields an allocated copy holding just the terminator, so the caller frees
    // the result in either case.
    char* empty = String().getCharCopy();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty[0], 0);
    ZOK::Memory::free(empty);

    char buffer[8];
    std::memset(buffer, 'z', sizeof(buffer));
    // The size includes the terminator: 3 bytes hold two characters and the zero, and buffer[3]
    // stays untouched.
    EXPECT_TRUE(s.charCopyToBuffer(buffer, 3));
    EXPECT_STREQ(buffer, "a\xE9");
    EXPECT_EQ(buffer[3], 'z');
    EXPECT_TRUE(s.charCopyToBuffer(buffer, 8));
    EXPECT_STREQ(buffer, "a\xE9"
                         "c");
    EXPECT_TRUE(s.charCopyToBuffer(buffer, 1));
    EXPECT_EQ(buffer[0], 0);
    // A zero-sized buffer is refused: nothing written.
    buffer[0] = 'k';
    EXPECT_FALSE(s.charCopyToBuffer(buffer, 0));
    EXPECT_EQ(buffer[0], 'k');
    EXPECT_FALSE(s.charCopyToBuffer(nullptr, 4));

    ZOK::StringConverter conv(s);
    EXPECT_STREQ(conv.getChar(), "a\xE9"
                                 "c");
    EXPECT_FALSE(conv.hasUtf8());
    conv.setData(s, true);
    // UTF-8 keeps the whole unit where the 8-bit form drops the high byte: 0x1E9 splits into 0x07
    // and 0x29, giving 0xC7 0xA9.
    EXPECT_STREQ(conv.getUtf8(), "a\xC7\xA9"
                                 "c");
    ZOK::StringConverter none(static_cast<const u16*>(nullptr));
    EXPECT_STREQ(none.getChar(), "");
}

TEST(StringTest, Utf8Lengths) {
    struct Case {
        u32 codePoint;
        u32 length;
    };
    // The values sit on both sides of each length limit. A length of 0 marks what cannot be
    // encoded: surrogates and anything above 0x10FFFF.
    const Case cases[] = {{0, 1},       {0x7F, 1},     {0x80, 2},     {0x7FF, 2},     {0x800, 3},
                          {0xD7FF, 3},  {0xD800, 0},   {0xDFFF, 0},   {0xE000, 3},    {0xFFFF, 3},
                          {0x10000, 4}, {0x10FFFF, 4}, {0x110000, 0}, {0xFFFFFFFF, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(String::getUnicodeLength(c.codePoint), c.length) << std::hex << c.codePoint;
}

TEST(StringTest, Utf8EncodeAndDecodeOneCharacter) {
    struct Case {
        u32 codePoint;
        std::vector<u8> bytes;
    };
    const std::vector<Case> cases = {
        {0x41, {0x41}},
        {0xE9, {0xC3, 0xA9}},
        {0x7FF, {0xDF, 0xBF}},
        {0x20AC, {0xE2, 0x82, 0xAC}},
        {0xFFFD, {0xEF, 0xBF, 0xBD}},
        {0x1F600, {0xF0, 0x9F, 0x98, 0x80}},
        {0x10FFFF, {0xF4, 0x8F, 0xBF, 0xBF}},
    };
    for (const Case& c : cases) {
        char buffer[8] = {};
        String::convertUnicodeChartoUtf8(buffer, c.codePoint);
        EXPECT_EQ(std::vector<u8>(buffer, buffer + c.bytes.size()), c.bytes);
        // The buffer starts zero-filled, so any other value here would mean the encoder wrote more
        // bytes than the character needs.
        EXPECT_EQ(buffer[c.bytes.size()], 0);
        EXPECT_EQ(String::convertUtf8toUnicodeChar(reinterpret_cast<const char*>(c.bytes.data()), u32(c.bytes.size())),
                  c.codePoint);
    }
    // A surrogate writes nothing.
    char buffer[4] = {'k', 'k', 'k', 'k'};
    String::convertUnicodeChartoUtf8(buffer, 0xD800);
    EXPECT_EQ(buffer[0], 'k');
    // No validation of continuation bytes; a count of 1 is the byte unsigned.
    EXPECT_EQ(String::convertUtf8toUnicodeChar("\xE9", 1), 0xE9u);
    // Only the low 6 bits of the second byte count: 0xC3 gives 3 << 6 = 0xC0, and 0x29 adds 0x29,
    // making 0xE9 although 0x29 is no continuation byte.
    EXPECT_EQ(String::convertUtf8toUnicodeChar("\xC3\x29", 2), 0xE9u);
    EXPECT_EQ(String::convertUtf8toUnicodeChar("abcde", 5), 0u);
    EXPECT_EQ(String::convertUtf8toUnicodeChar("a", 0), 0u);
}

TEST(StringTest, Utf8OfWholeTexts) {
    const u16 e9[] = {0x00E9, 0};
    u32 length = 99;
    // With a null buffer the call allocates the result, and the caller must release it with
    // Memory::free. The length written leaves out the terminator.
    char* utf8 = String(e9).convertStringClasstoUtf8Str(&length, nullptr);
    ASSERT_NE(utf8, nullptr);
    EXPECT_EQ(length, 2u);
    EXPECT_STREQ(utf8, "\xC3\xA9");
    ZOK::Memory::free(utf8);

    char* none = String().convertStringClasstoUtf8Str(&length, nullptr);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(none[0], 0);
    ZOK::Memory::free(none);

    // Surrogate units vanish from the output.
    const u16 withPair[] = {u'a', 0xD83D, 0xDE00, u'b', 0};
    char out[16];
    // No size is passed, so the caller must provide enough room. A unit needs at most 3 bytes, so
    // 4 units and the terminator need at most 13 of the 16.
    String(withPair).convertStringClasstoUtf8Str(&length, out);
    EXPECT_EQ(length, 2u);
    EXPECT_STREQ(out, "ab");

    // Into a bounded buffer the output is cut at a whole character.
    const u16 mixed[] = {u'a', 0x20AC, u'b', 0};
    const String m(mixed);
    EXPECT_EQ(m.getUtf8Length(), 5u);
    char small[4] = {'x', 'x', 'x', 'x'};
    // The size counts the terminator. 'a' takes 1 byte and 0x20AC takes 3, which would leave no
    // room for the zero, so output stops after 'a'; the 'b' behind it is not pulled forward.
    EXPECT_EQ(m.convertStringClasstoUtf8Str(&length, small, 4), small);
    EXPECT_EQ(length, 1u);
    EXPECT_STREQ(small, "a");
    EXPECT_EQ(m.convertStringClasstoUtf8Str(&length, small, 0), nullptr);
}

TEST(StringTest, Utf8RoundTrips) {
    // Every non-surrogate unit, through the encoder and the decoder.
    std::vector<u16> all;
    // Starts at 1 because a zero unit would end the text passed to setText.
    for (u32 u = 1; u <= 0xFFFF; ++u)
        if (u < 0xD800 || u > 0xDFFF)
            all.push_back(u16(u));
    all.push_back(0);
    String text;
    text.setText(all.data());
    u32 length = 0;
    char* utf8 = text.convertStringClasstoUtf8Str(&length, nullptr);
    ASSERT_NE(utf8, nullptr);
    String back;
    EXPECT_TRUE(back.setTextFromUtf8(utf8, length));
    ZOK::Memory::free(utf8);
    EXPECT_TRUE(back == text);

    // Decoding: four-byte forms become surrogate pairs; bad input U+FFFD.
    struct Case {
        const char* bytes;
        std::u16string expected;
    };
    // Each byte that cannot be part of a valid sequence becomes its own U+FFFD, and decoding
    // resumes at the next byte. In E2 28 A1 the 28 therefore survives as '('.
    const Case cases[] = {
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {"a\xC3", u"a\uFFFD"},                             // cut sequence
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                     // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},           // encoded surrogate
        {"\xE2\x28\xA1", u"\uFFFD(\uFFFD"},                // bad continuation
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // above 0x10FFFF
        {"\xFF", u"\uFFFD"},
    };
    for (const Case& c : cases) {
        String s;
        // Malformed bytes are replaced, not refused, so the result is still true.
        EXPECT_TRUE(s.setTextFromUtf8(c.bytes, u32(std::strlen(c.bytes))));
        EXPECT_EQ(units(s), c.expected) << c.bytes;
    }
    String s(u"keep");
    // A null source with a length is refused, and the former text is lost as well.
    EXPECT_FALSE(s.setTextFromUtf8(nullptr, 3));
    EXPECT_TRUE(s.isEmpty());
}

TEST(StringTest, ArchiveForm) {
    ArchiveMemory out;
    String(u"ABC").serialize(out);
    // A 4-byte unit count comes first, then the units without a terminator, all with the high byte
    // first: 4 + 3 * 2 = 10 bytes.
    EXPECT_EQ(bytesOf(out), (std::vector<u8>{0, 0, 0, 3, 0x00, 0x41, 0x00, 0x42, 0x00, 0x43}));
    // Being const, this text selects the overload that only writes; the non-const one writes or
    // reads depending on the archive's direction.
    const String constText(u"\u20AC");
    constText.serialize(out);
    String().serialize(out);

    out.rewindForReading();
    // c starts with content so that reading a count of 0 has to empty it.
    String a, b, c(u"old");
    a.serialize(out);
    b.serialize(out);
    c.serialize(out);
    EXPECT_EQ(units(a), u"ABC");
    EXPECT_EQ(units(b), u"\u20AC");
    EXPECT_TRUE(c.isEmpty());
    EXPECT_FALSE(out.hasFailed());

    // The const form writes nothing into a reading archive.
    const u8 image[] = {0, 0, 0, 0};
    ArchiveMemory in(image, 4);
    constText.serialize(in);
    EXPECT_EQ(in.getSize(), 4u);
    // The cursor has not moved either, so the const form does not consume the count it finds.
    EXPECT_EQ(in.getCursor(), 0u);
}

TEST(StringTest, TruncatedArchivesLeaveTheTextEmpty) {
    // The count must be checked against the bytes left before any allocation, without 32-bit
    // overflow: 0x80000000 units of 2 bytes wrap to a size of 0, which would look as if it fitted.
    const std::vector<std::vector<u8>> images = {
        {},                                // no count
        {0, 0, 0},                         // cut count
        {0, 0, 0, 2, 0, 0x41},             // one unit of two
        {0, 0, 0, 2, 0, 0x41, 0},          // one and a half
        {0xFF, 0xFF, 0xFF, 0xFF, 0, 0x41}, // huge count: nothing allocated
        {0x80, 0, 0, 0},
    };
    for (const auto& image : images) {
        ArchiveMemory in(image.data(), u32(image.size()));
        // The earlier content must not survive a failed read, nor may units read before the cut
        // remain: the text ends empty and without a buffer.
        String s(u"previous");
        s.serialize(in);
        EXPECT_TRUE(in.hasFailed());
        EXPECT_TRUE(s.isEmpty());
        EXPECT_EQ(s.getLen(), 0u);
        EXPECT_EQ(s.getCapacity(), 0u);
    }
}
