/*
 * Checks the case-insensitive 32-bit name hash behind StringID against fixed values and against a
 * slow byte-by-byte version kept here. The same text has to give the same hash through C strings,
 * std::string, counted bytes, 16-bit units and the engine's string classes. Fixed values pin the
 * result itself, while random input looks for differences between the fast and the slow path. The
 * remaining tests cover the invalid value, ordering, the stored byte order and the similar
 * LocalisationId.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/id/LocalisationId.h"
#include "core/id/StringID.h"
#include "core/string/String.h"
#include "core/string/String8.h"

using ZOK::StringID;

namespace {

// Straight transcription of the hash, byte by byte, to check the word-wise
// implementation against.
u32 referenceHash(u8 const* bytes, u32 n) {
    // Folds a-z to upper case ('a' 0x61 becomes 0x41), then widens the byte as signed. A byte
    // above 0x7F therefore brings set upper bits along: 0xE9 becomes 0xFFFFFFE9. Widening it as
    // unsigned would change the hash of any text with such bytes.
    auto k = [&](u32 i) -> u32 {
        u8 b = bytes[i];
        if (b >= 0x61 && b <= 0x7A)
            b = static_cast<u8>(b - 0x20);
        return static_cast<u32>(static_cast<i32>(static_cast<i8>(b)));
    };
    u32 x = 0x9E3779B9u, y = 0x9E3779B9u, z = 0;
    // Each step uses the values the previous steps have just changed, so neither their order nor
    // the shift counts can be altered without changing the hashes. The arithmetic is unsigned and
    // wraps at 32 bits.
    auto mix = [&]() {
        x -= y;
        x -= z;
        x ^= z >> 13;
        y -= z;
        y -= x;
        y ^= x << 8;
        z -= x;
        z -= y;
        z ^= y >> 13;
        x -= y;
        x -= z;
        x ^= z >> 12;
        y -= z;
        y -= x;
        y ^= x << 16;
        z -= x;
        z -= y;
        z ^= y >> 5;
        x -= y;
        x -= z;
        x ^= z >> 3;
        y -= z;
        y -= x;
        y ^= x << 10;
        z -= x;
        z -= y;
        z ^= y >> 15;
    };
    u32 p = 0, left = n;
    while (left >= 12) {
        // The bytes are added, not OR-ed: the sign bits of a high byte have to carry into the
        // bytes above it, and an OR would give another sum.
        x += k(p) + (k(p + 1) << 8) + (k(p + 2) << 16) + (k(p + 3) << 24);
        y += k(p + 4) + (k(p + 5) << 8) + (k(p + 6) << 16) + (k(p + 7) << 24);
        z += k(p + 8) + (k(p + 9) << 8) + (k(p + 10) << 16) + (k(p + 11) << 24);
        mix();
        p += 12;
        left -= 12;
    }
    // Adds the whole length, not what is left: 13 for "abcdefghijklm", although one byte remains.
    // The tail cases start z at bit 8, which leaves its low byte to the length.
    z += n;
    // Each case falls through to the ones below, so 7 left-over bytes fill y from p + 6 down to p
    // + 4 and then x from p + 3 down to p.
    switch (left) {
    case 11:
        z += k(p + 10) << 24;
        [[fallthrough]];
    case 10:
        z += k(p + 9) << 16;
        [[fallthrough]];
    case 9:
        z += k(p + 8) << 8;
        [[fallthrough]];
    case 8:
        y += k(p + 7) << 24;
        [[fallthrough]];
    case 7:
        y += k(p + 6) << 16;
        [[fallthrough]];
    case 6:
        y += k(p + 5) << 8;
        [[fallthrough]];
    case 5:
        y += k(p + 4);
        [[fallthrough]];
    case 4:
        x += k(p + 3) << 24;
        [[fallthrough]];
    case 3:
        x += k(p + 2) << 16;
        [[fallthrough]];
    case 2:
        x += k(p + 1) << 8;
        [[fallthrough]];
    case 1:
        x += k(p);
        break;
    default:
        break;
    }
    // Runs even when no bytes are left, so a 12-byte text is mixed twice and an empty one once.
    mix();
    return z;
}

struct KnownHash {
    char const* text;
    u32 value;
};

// The three spellings of "Actor" share one value, while the bytes 0xE9 and 0xC9 do not, as only
// a-z is folded. A changed value here means that ids stored earlier no longer match their names.
TEST(StringIDTest, KnownValues) {
    KnownHash const cases[] = {
        {"BaseObject", 0xBFC64EFBu},    {"Pickable", 0x2371CC09u},      {"Actor", 0x97CA628Bu},
        {"actor", 0x97CA628Bu},         {"ACTOR", 0x97CA628Bu},         {"Scene", 0x0C75B172u},
        {"Frise", 0x99BA2AA8u},         {"PolyLine", 0x732A7AA3u},      {"World", 0xC5218963u},
        {"SubSceneActor", 0x4FA40F09u}, {"abcdefghijklm", 0xC9A8AD4Du}, {"ABCDEFGHIJKLM", 0xC9A8AD4Du},
        {"\xE9", 0x68D974CDu},          {"\xC9", 0x725AD38Fu},
    };
    for (KnownHash const& c : cases) {
        SCOPED_TRACE(c.text);
        u32 const len = static_cast<u32>(std::strlen(c.text));
        EXPECT_EQ(StringID(c.text).getId(), c.value);
        EXPECT_EQ(StringID(std::string(c.text)).getId(), c.value);
        EXPECT_EQ(StringID(c.text, len).getId(), c.value);
        EXPECT_EQ(ZOK::StrToCRC(c.text), c.value);
        EXPECT_EQ(ZOK::StrToCRC(reinterpret_cast<unsigned char const*>(c.text), len), c.value);
        EXPECT_EQ(referenceHash(reinterpret_cast<u8 const*>(c.text), len), c.value);
    }
}

// StringID turns null or empty text into the invalid id without hashing it. StrToCRC has no such
// case and returns the hash of zero bytes, 0xBD49D10D, so the two agree only on non-empty text.
TEST(StringIDTest, EmptyAndNullAreInvalidButStrToCRCHashesEmpty) {
    EXPECT_EQ(StringID(static_cast<char const*>(nullptr)).getId(), 0xFFFFFFFFu);
    EXPECT_EQ(StringID("").getId(), 0xFFFFFFFFu);
    EXPECT_EQ(StringID(std::string()).getId(), 0xFFFFFFFFu);
    EXPECT_EQ(StringID(static_cast<u16 const*>(nullptr), 0).getId(), 0xFFFFFFFFu);
    EXPECT_EQ(StringID().getId(), 0xFFFFFFFFu);
    EXPECT_EQ(StringID::Invalid.getId(), 0xFFFFFFFFu);
    EXPECT_EQ(ZOK::StrToCRC(""), 0xBD49D10Du);
    EXPECT_EQ(ZOK::StrToCRC(static_cast<unsigned char const*>(nullptr), 0), 0xBD49D10Du);
    // The length decides, not the pointer: "x" with length 0 hashes as empty.
    EXPECT_EQ(ZOK::StrToCRC(reinterpret_cast<unsigned char const*>("x"), 0), 0xBD49D10Du);
}

// Every length around the block boundaries, with bytes above 0x7F and letters
// in both cases, against the byte-by-byte transcription.
TEST(StringIDTest, MatchesReferenceOverLengthsAndHighBytes) {
    // The fixed seed repeats the same bytes on each run, so a reported length and round can be
    // reproduced. Lengths up to 40 reach three whole blocks and cover each tail size from 0 to 11.
    std::mt19937 rng(1234);
    for (u32 len = 1; len <= 40; ++len) {
        for (int round = 0; round < 50; ++round) {
            std::vector<u8> bytes(len);
            for (u8& b : bytes) {
                // Gives 1 to 255, so no zero byte turns up inside the text.
                b = static_cast<u8>(rng() % 255 + 1);
            }
            SCOPED_TRACE(testing::Message() << "len " << len << " round " << round);
            u32 const expected = referenceHash(bytes.data(), len);
            EXPECT_EQ(ZOK::StringID_hashBytes(bytes.data(), len), expected);
            EXPECT_EQ(StringID(reinterpret_cast<char const*>(bytes.data()), len).getId(), expected);
            std::vector<u16> units(len);
            // Random upper bytes are put on the units; the hash must still equal that of the plain
            // bytes, which shows that the upper half is ignored.
            for (u32 i = 0; i < len; ++i)
                units[i] = static_cast<u16>((rng() & 0xFF00u) | bytes[i]);
            EXPECT_EQ(StringID(units.data(), len).getId(), expected);
        }
    }
}

TEST(StringIDTest, BlockBoundaryLengthsFoldCase) {
    // 11, 12 and 13 bytes: tail only, one exact block, block plus one byte.
    char const* lower[] = {"abcdefghijk", "abcdefghijkl", "abcdefghijklm"};
    char const* upper[] = {"ABCDEFGHIJK", "ABCDEFGHIJKL", "ABCDEFGHIJKLM"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(StringID(lower[i]), StringID(upper[i]));
        EXPECT_EQ(StringID(lower[i]).getId(), referenceHash(reinterpret_cast<u8 const*>(lower[i]), 11 + i));
    }
    EXPECT_NE(StringID(lower[0]), StringID(lower[1]));
    // Accented and punctuation bytes are not folded.
    EXPECT_NE(StringID("\xE9"), StringID("\xC9"));
    // "[" and "{" are 0x20 apart, as are "@" and "`", but they lie just outside the letter ranges.
    // Folding by clearing bit 0x20 without a range check would make each pair equal.
    EXPECT_NE(StringID("["), StringID("{"));
    EXPECT_NE(StringID("@"), StringID("`"));
}

TEST(StringIDTest, UnitsHashTheirLowByte) {
    u16 const actor[] = {'A', 'c', 't', 'o', 'r'};
    EXPECT_EQ(StringID(actor, 5).getId(), 0x97CA628Bu);
    // 0x0141 keeps its low byte 0x41, which is "A", so different wide characters can share an id.
    u16 const wide[] = {0x0141};
    EXPECT_EQ(StringID(wide, 1), StringID("A"));
    EXPECT_EQ(ZOK::StringID_hashUnits(wide, 1), ZOK::StrToCRC("A"));
}

TEST(StringIDTest, TextClassesHashLikeTheirBytes) {
    EXPECT_EQ(StringID(ZOK::String8("Actor")).getId(), 0x97CA628Bu);
    EXPECT_EQ(StringID(ZOK::String(u"Actor")).getId(), 0x97CA628Bu);
    EXPECT_EQ(StringID(ZOK::String(u"abcdefghijklm")).getId(), 0xC9A8AD4Du);
    u16 const wide[] = {0x0141, 0x01E9, 0};
    EXPECT_EQ(StringID(ZOK::String(wide)), StringID("A\xE9"));
    EXPECT_EQ(StringID(ZOK::String8()).getId(), 0xFFFFFFFFu);
    EXPECT_EQ(StringID(ZOK::String8("")).getId(), 0xFFFFFFFFu);
    EXPECT_EQ(StringID(ZOK::String()).getId(), 0xFFFFFFFFu);
    EXPECT_EQ(StringID(ZOK::String(u"")).getId(), 0xFFFFFFFFu);
}

TEST(StringIDTest, ValidityComparisonAndOrdering) {
    EXPECT_FALSE(StringID(0xFFFFFFFFu).isValid());
    // Zero is an ordinary hash value; only 0xFFFFFFFF means invalid, so ids must not be tested
    // against 0.
    EXPECT_TRUE(StringID(0u).isValid());
    EXPECT_TRUE(StringID("Actor").isValid());
    EXPECT_TRUE(StringID("Actor") == 0x97CA628Bu);
    EXPECT_TRUE(StringID("Scene") != 0x97CA628Bu);
    // Unsigned order: 0x0C75B172 ("Scene") before 0x97CA628B ("Actor").
    EXPECT_LT(StringID("Scene"), StringID("Actor"));
    EXPECT_STREQ(StringID("Actor").getDebugString(), "");
}

TEST(StringIDTest, SerializeWritesAndReadsBigEndianValue) {
    ZOK::ArchiveMemory out;
    StringID id("Actor");
    id.serialize(out);
    ASSERT_EQ(out.getSize(), 4u);
    u8 const expected[] = {0x97, 0xCA, 0x62, 0x8B};
    EXPECT_EQ(std::memcmp(out.getData(), expected, 4), 0);

    // The same serialize call reads when the archive is built over existing bytes and writes when
    // it starts out empty.
    ZOK::ArchiveMemory in(expected, 4);
    StringID back;
    back.serialize(in);
    EXPECT_EQ(back.getId(), 0x97CA628Bu);
}

TEST(LocalisationIdTest, InvalidAndComparison) {
    EXPECT_EQ(ZOK::LocalisationId::Invalid.getId(), 0xFFFFFFFFu);
    EXPECT_FALSE(ZOK::LocalisationId().isValid());
    ZOK::LocalisationId a(5), b(7);
    EXPECT_TRUE(a.isValid());
    EXPECT_LT(a, b);
    EXPECT_EQ(a, ZOK::LocalisationId(5));
    EXPECT_NE(a, b);
}

} // namespace
