/*
 * Checks String8 through its text, length, capacity and buffer address. Much of it turns on two
 * kinds of empty string: one that has no buffer, with capacity 0 and the shared empty text, and
 * one that was emptied but keeps its buffer. They compare equal, yet capacity tells them apart.
 * Other cases pass a string's own text back to it, give null pointers, or read damaged archive
 * images.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/string/String8.h"

using ZOK::ArchiveMemory;
using ZOK::String8;

namespace {

// Built from the stored length, so a wrong getLen fails the comparison even when the characters
// are right.
std::string text(const String8& s) { return std::string(s.cStr(), s.getLen()); }

std::vector<u8> bytesOf(const ArchiveMemory& a) { return std::vector<u8>(a.getData(), a.getData() + a.getSize()); }

} // namespace

TEST(String8Test, ConstructionAndAssignment) {
    String8 none;
    EXPECT_TRUE(none.isEmpty());
    // Compares addresses, not characters: a string without a buffer points at the shared empty
    // text.
    EXPECT_EQ(none.cStr(), String8::internalEmptyString);
    EXPECT_EQ(String8("").getCapacity(), 0u);
    EXPECT_EQ(String8(static_cast<const char*>(nullptr)).getCapacity(), 0u);
    EXPECT_EQ(String8(none).getCapacity(), 0u);

    String8 s("path/file");
    EXPECT_EQ(text(s), "path/file");
    String8 copy(s);
    EXPECT_EQ(text(copy), "path/file");
    EXPECT_NE(copy.cStr(), s.cStr());

    // An empty source leaves the target's buffer holding the empty text.
    copy = none;
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_NE(copy.getCapacity(), 0u);
    copy = copy;
    copy = "x";
    EXPECT_EQ(text(copy), "x");
    // Null acts as empty text here but keeps the buffer, while constructing from null leaves
    // capacity 0.
    copy.setText(static_cast<const char*>(nullptr));
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_NE(copy.getCapacity(), 0u);

    // From 16-bit texts: the low byte of each unit.
    const u16 wide[] = {u'a', 0x1E9, u'c', 0};
    // The literal is split because a hex escape takes in all hex digits that follow, and c is one.
    // 0x1E9 keeps only its low byte, 0xE9.
    EXPECT_EQ(text(String8(wide)), "a\xE9"
                                   "c");
    EXPECT_EQ(text(String8(u"abc")), "abc");
    String8 w("old");
    w.setText(static_cast<const u16*>(nullptr));
    EXPECT_TRUE(w.isEmpty());

    s.setText("abcdef", 3);
    EXPECT_EQ(text(s), "abc");
    // The source lies inside the string's own buffer, so the copy must cope with overlap.
    s.setText(s.cStr() + 1);
    EXPECT_EQ(text(s), "bc");
}

TEST(String8Test, ClearKeepsTheBuffer) {
    String8 s("a longer text");
    const char* before = s.cStr();
    const u32 capacity = s.getCapacity();
    s.clear();
    EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(s.getLen(), 0u);
    s.setText("short");
    // The shorter text fits the kept buffer, so neither address nor capacity may change.
    EXPECT_EQ(s.cStr(), before);
    EXPECT_EQ(s.getCapacity(), capacity);
    s.release();
    EXPECT_EQ(s.getCapacity(), 0u);
    EXPECT_FALSE(s.isInSlot());
}

TEST(String8Test, TruncateAndTrim) {
    String8 s("abcdef");
    s.truncate(2);
    EXPECT_EQ(text(s), "ab");
    // A length beyond the end changes nothing; truncate never extends the text.
    s.truncate(9);
    EXPECT_EQ(text(s), "ab");

    String8 t("   ab");
    t.trimStart();
    EXPECT_EQ(text(t), "ab");
    EXPECT_EQ(t.getLen(), 2u);
    String8 u("\t\n ab \r\n");
    u.trimStart();
    u.trimEnd();
    EXPECT_EQ(text(u), "ab");
    String8 spaces("    ");
    spaces.trimEnd();
    EXPECT_EQ(text(spaces), "");
    String8 high("\xA0"
                 "a\xA0"); // 0x80-0xFF is never white space
    high.trimStart();
    high.trimEnd();
    EXPECT_EQ(text(high), "\xA0"
                          "a\xA0");
    String8 none;
    none.trimStart();
    none.trimEnd();
    EXPECT_TRUE(none.isEmpty());
}

TEST(String8Test, Comparisons) {
    EXPECT_TRUE(String8() == String8());
    String8 emptied("x");
    // Cleared but still holding a buffer, unlike a default string; the two must compare equal.
    emptied.clear();
    EXPECT_TRUE(String8() == emptied);
    EXPECT_FALSE(String8() == String8("a"));
    EXPECT_TRUE(String8("abc") == String8("abc"));
    EXPECT_TRUE(String8("abc") != String8("abd"));

    EXPECT_FALSE(String8("chars") == "char");
    EXPECT_FALSE(String8("cha") == "char");
    EXPECT_TRUE(String8("char") == "char");
    EXPECT_FALSE(String8("char") == static_cast<const char*>(nullptr));
    EXPECT_TRUE(String8() == "");
    EXPECT_FALSE(String8() == "a");
    EXPECT_TRUE(emptied == "");
    EXPECT_FALSE(emptied == "x");

    EXPECT_TRUE(String8("Actor").equals(String8("ACTOR"), true));
    EXPECT_FALSE(String8("Actor").equals(String8("ACTOR"), false));
    // Unlike the == operator, equals answers false for two empty strings, with or without regard
    // to case.
    EXPECT_FALSE(String8().equals(String8(), true));
    EXPECT_FALSE(String8().equals(String8(), false));
    EXPECT_FALSE(String8("Actor").equals(String8("Actors"), true));

    // As a signed byte 0xE9 is -23, which sorts before A at 65.
    EXPECT_TRUE(String8("\xE9") < String8("A")); // signed bytes
    EXPECT_FALSE(String8("A") < String8("\xE9"));
    EXPECT_TRUE(String8("ab") < String8("abc"));
    EXPECT_TRUE(String8() < String8("a"));
    EXPECT_FALSE(String8("b") < String8("a"));
}

TEST(String8Test, Building) {
    String8 s;
    s += "ab";
    s += String8("cd");
    s += 'e';
    EXPECT_EQ(text(s), "abcde");
    // The source is the string being grown, so its text must stay readable until it has been
    // copied. The append from offset 8 adds "de" in the same way.
    s += s;
    EXPECT_EQ(text(s), "abcdeabcde");
    s += s.cStr() + 8;
    EXPECT_EQ(text(s), "abcdeabcdede");
    String8 z;
    // Appending a zero character adds nothing and does not even allocate a buffer.
    z += '\0';
    EXPECT_TRUE(z.isEmpty());
    EXPECT_EQ(z.getCapacity(), 0u);
    EXPECT_EQ(text(String8("ab") + String8("cd")), "abcd");
    EXPECT_EQ(text(String8("ab") + "cd"), "abcd");

    String8 c("MiXeD.TxT");
    c.toLower();
    EXPECT_EQ(text(c), "mixed.txt");
    c.replace('.', '_');
    EXPECT_EQ(text(c), "mixed_txt");

    const String8 four("abcd");
    // A range past the end gives an empty string and is not clipped to "cd": 2 + 3 exceeds 4,
    // while 1 + 3 just fits.
    EXPECT_EQ(text(four.substr(2, 3)), "");
    EXPECT_EQ(text(four.substr(1, 3)), "bcd");
    EXPECT_EQ(text(four.substr(1, 0)), "");
}

TEST(String8Test, Search) {
    const String8 s("abcab");
    struct Case {
        const char* pattern;
        bool fromEnd;
        i32 index;
    };
    const Case cases[] = {
        {"ab", true, 3},    {"ab", false, 0},      {"ca", false, 2}, {"ca", true, 2},
        {"abcab", true, 0}, {"abcabc", false, -1}, {"x", false, -1}, {"b", true, 4},
    };
    for (const Case& c : cases) {
        // Preset to a value no case expects, so a miss must really store -1.
        i32 index = 77;
        const char* r = s.strstr(c.pattern, c.fromEnd, &index);
        EXPECT_EQ(index, c.index) << c.pattern << " " << c.fromEnd;
        EXPECT_EQ(r, c.index < 0 ? nullptr : s.cStr() + c.index);
    }
    i32 index = 0;
    EXPECT_EQ(s.strstr(nullptr, false, &index), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(String8().strstr("a", false, &index), nullptr);

    EXPECT_EQ(s.rfind('a'), 3);
    EXPECT_EQ(s.rfind('c'), 2);
    EXPECT_EQ(s.rfind('z'), -1);
    EXPECT_EQ(String8().rfind('a'), -1);
}

TEST(String8Test, NumbersAndFormat) {
    EXPECT_EQ(String8("-12a").atoi32(), -12);
    // A leading plus sign is not accepted, so parsing stops at once with 0.
    EXPECT_EQ(String8("+5").atoi32(), 0);
    EXPECT_EQ(String8("").atoi32(), 0);
    EXPECT_EQ(String8("4294967296").atoi64(), 4294967296ll);
    // One more than 2^32, so the low 32 bits leave 1.
    EXPECT_EQ(String8("4294967297").atoi32(), 1);
    EXPECT_FLOAT_EQ(String8("0.25").atof32(), 0.25f);

    String8 f;
    f.setTextFormat("%s", std::string(300, 'w').c_str());
    // Formatted text is cut at 255 characters.
    EXPECT_EQ(f.getLen(), 255u);
    f.setTextFormat("%03d:%ls", 7, u"\u00E9t\u00E9");
    EXPECT_EQ(text(f), "007:\xE9t\xE9");
}

TEST(String8Test, ArchiveForm) {
    ArchiveMemory out;
    String8("ab").serialize(out);
    EXPECT_EQ(bytesOf(out), (std::vector<u8>{0, 0, 0, 2, 0x61, 0x62}));
    String8().serialize(out);
    out.rewindForReading();
    String8 a, b("old");
    a.serialize(out);
    b.serialize(out);
    EXPECT_EQ(text(a), "ab");
    EXPECT_TRUE(b.isEmpty());
    EXPECT_FALSE(out.hasFailed());

    // In turn: no length at all, half a length, a length of 3 with two bytes behind it, and the
    // largest 32-bit length with three. Each must mark the archive as failed and drop the previous
    // text together with its buffer.
    const std::vector<std::vector<u8>> truncated = {
        {},
        {0, 0},
        {0, 0, 0, 3, 0x61, 0x62},
        {0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3},
    };
    for (const auto& image : truncated) {
        ArchiveMemory in(image.data(), u32(image.size()));
        String8 s("previous");
        s.serialize(in);
        EXPECT_TRUE(in.hasFailed());
        EXPECT_TRUE(s.isEmpty());
        EXPECT_EQ(s.getCapacity(), 0u);
    }
}
