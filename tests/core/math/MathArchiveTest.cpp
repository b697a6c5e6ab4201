/*
 * Fixes the byte format in which angles, vectors and colours are stored in an archive. One
 * serialize method both writes and reads, depending on the state of the archive: a default-built
 * one takes data, while one built over bytes, or rewound, gives it back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/math/Angle.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"

using namespace ZOK;

namespace {

// Copies the whole written buffer, so a comparison checks its length as well as its bytes.
std::vector<u8> bytesOf(const ArchiveMemory& ar) { return std::vector<u8>(ar.getData(), ar.getData() + ar.getSize()); }

TEST(MathArchive, ColorIntegerIsStoredRotated) {
    ArchiveMemory out;
    ColorInteger c(0x11223344u);
    c.serialize(out);
    // The value holds red, green, blue, alpha from the top byte down; the archive puts alpha
    // first.
    EXPECT_EQ(bytesOf(out), (std::vector<u8>{0x44, 0x11, 0x22, 0x33}));

    const u8 fixture[] = {0x44, 0x11, 0x22, 0x33};
    ArchiveMemory in(fixture, sizeof(fixture));
    ColorInteger back;
    back.serialize(in);
    EXPECT_FALSE(in.hasFailed());
    EXPECT_EQ(back.getAsU32(), 0x11223344u);
}

TEST(MathArchive, FloatValuesAreBigEndianWords) {
    ArchiveMemory out;
    Vec2d v(1.f, -2.f);
    v.serialize(out);
    Angle a(0.5f);
    a.serialize(out);
    Color c(0.5f, 0.25f, 1.f, 0.f); // red, green, blue, alpha
    c.serialize(out);
    const std::vector<u8> expected = {
        0x3F, 0x80, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, // x, y
        0x3F, 0x00, 0x00, 0x00,                         // angle
        0x3F, 0x80, 0x00, 0x00,                         // blue
        0x3E, 0x80, 0x00, 0x00,                         // green
        0x3F, 0x00, 0x00, 0x00,                         // red
        0x00, 0x00, 0x00, 0x00,                         // alpha
    };
    EXPECT_EQ(bytesOf(out), expected);
}

TEST(MathArchive, RoundTrip) {
    ArchiveMemory ar;
    Vec2d v(-123.5f, 1e-7f);
    Angle a(-3.f);
    Color c(0.1f, 0.2f, 0.3f, 0.4f);
    ColorInteger ci(0xDEADBEEFu);
    v.serialize(ar);
    a.serialize(ar);
    c.serialize(ar);
    ci.serialize(ar);
    // The sizes add up to 32 bytes with no tags or padding, so values must be read back in the
    // order they were written.
    EXPECT_EQ(ar.getSize(), 8u + 4u + 16u + 4u);

    ar.rewindForReading();
    Vec2d v2;
    Angle a2;
    Color c2;
    ColorInteger ci2;
    v2.serialize(ar);
    a2.serialize(ar);
    c2.serialize(ar);
    ci2.serialize(ar);
    EXPECT_FALSE(ar.hasFailed());
    EXPECT_EQ(v2, v);
    EXPECT_EQ(a2, a);
    EXPECT_EQ(c2, c);
    EXPECT_EQ(ci2, ci);
}

TEST(MathArchive, ShortDataFailsTheArchive) {
    const u8 fixture[] = {0x3F, 0x80, 0x00, 0x00, 0xC0};
    ArchiveMemory in(fixture, sizeof(fixture));
    Vec2d v(5.f, 5.f);
    v.serialize(in);
    EXPECT_TRUE(in.hasFailed());
    // The first four bytes hold 1.0 and are kept; only one byte is left for y, which fails the
    // archive.
    EXPECT_EQ(v.x, 1.f);
}

} // namespace
