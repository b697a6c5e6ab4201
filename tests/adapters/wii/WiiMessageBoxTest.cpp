// The system-font message box: its line layout as a table, the glyph sheet,
// and a drawn screen of text.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include <sdk/gx/GXHost.h>
#include <sdk/gx/GXRaster.h>
#include <sdk/os/OS.h>

#include "adapters/wii/WiiMessageBox.h"
#include "core/string/String.h"
#include "tests/adapters/wii/WiiGraphicsFixture.h"

namespace ZOK {
namespace {

// Owns the bytes of a font that OSInitFont builds in place, so the pointer from font() holds only
// as long as this object lives. The vector gets its full size before the constructor's body runs,
// which gives OSInitFont room to write.
struct FontBuffer {
    FontBuffer() : bytes(OS_FONT_SIZE_ANSI) { OSInitFont(font()); }
    OSFontHeader* font() { return reinterpret_cast<OSFontHeader*>(bytes.data()); }
    std::vector<u8> bytes;
};

// Turns the layout's index pairs back into strings: start is included and end is not. Control
// characters inside a range are kept, so a test can see on which side of a break they fell.
std::vector<std::string> linesOf(const MessageBoxLayout& l) {
    std::vector<std::string> out;
    for (u32 i = 0; i < l.lineCount; ++i)
        out.emplace_back(l.text + l.lines[i].start, l.text + l.lines[i].end);
    return out;
}

TEST(WiiMessageBox, LinesBreakWhereTheTextAllows) {
    FontBuffer f; // fixed pitch: 8 pixels a character
    struct Case {
        const char* what;
        const char* text;
        f32 width;
        std::vector<std::string> lines;
    };
    // At 8 pixels a character, 80 pixels hold ten. In "aaaa bbbb cccc" the eleventh character
    // overflows, and the last space, at index 9, opens the second line. In "aaaa,bbbb,cccc" the
    // comma at index 9 is the tenth character and still fits. A line of exactly the width is not
    // cut: 21 characters fill 168 pixels.
    const Case cases[] = {
        {"fits", "Disc error", 608.f, {"Disc error"}},
        {"line feeds end lines after them", "ab\ncd\n\nef", 608.f, {"ab\n", "cd\n", "\n", "ef"}},
        {"carriage return", "ab\rcd", 608.f, {"ab\r", "cd"}},
        {"cut at the last space before the width", "aaaa bbbb cccc", 80.f, {"aaaa bbbb", " cccc"}},
        {"a comma stays on its line", "aaaa,bbbb,cccc", 80.f, {"aaaa,bbbb,", "cccc"}},
        {"a colon stays", "aaaa:bbbbbbb", 80.f, {"aaaa:", "bbbbbbb"}},
        {"a full stop stays", "aaaa.bbbbbbb", 80.f, {"aaaa.", "bbbbbbb"}},
        {"a bracket starts the next line", "aaaa(bbbbbbb", 80.f, {"aaaa", "(bbbbbbb"}},
        {"a square bracket too", "aaaa[bbbbbbb", 80.f, {"aaaa", "[bbbbbbb"}},
        {"a tab starts the next line", "aaaa\tbbbbbbb", 80.f, {"aaaa", "\tbbbbbbb"}},
        {"hyphens and slashes do not break", "aaaa-bbbb/cccc", 80.f, {"aaaa-bbbb/cccc"}},
        {"no candidate: one long line", "abcdefghijklmnop", 80.f, {"abcdefghijklmnop"}},
        {"the wide screen holds more", "aaaaaaaaaa aaaaaaaaaa", 168.f, {"aaaaaaaaaa aaaaaaaaaa"}},
    };
    for (const Case& c : cases) {
        MessageBoxLayout layout;
        // The count of 10000 is longer than any text here, so the text's own end stops the
        // reading.
        layoutMessageBox(f.font(), c.text, 10000, c.width, layout);
        EXPECT_EQ(linesOf(layout), c.lines) << c.what;
    }
}

TEST(WiiMessageBox, TabsAndWidthsAreCounted) {
    FontBuffer f;
    MessageBoxLayout layout;
    layoutMessageBox(f.font(), "a\tb\tc\nxy", 10000, 608.f, layout);
    ASSERT_EQ(layout.lineCount, 2u);
    EXPECT_EQ(layout.lines[0].tabs, 2u);
    // Three letters and two tabs: a tab is as wide as a letter here.
    EXPECT_FLOAT_EQ(layout.lines[0].width, 5 * 8.f); // the line feed adds nothing
    EXPECT_EQ(layout.lines[1].tabs, 0u);
    EXPECT_FLOAT_EQ(layout.lines[1].width, 16.f);
    // A cut at a tab takes the tab off the first line.
    layoutMessageBox(f.font(), "a\taaa\tbbbbbbb", 10000, 80.f, layout);
    // The 13 characters need 104 pixels, so the line is cut at the second tab, index 5, which then
    // counts for the second line.
    ASSERT_EQ(layout.lineCount, 2u);
    EXPECT_EQ(layout.lines[0].tabs, 1u);
    EXPECT_EQ(layout.lines[1].tabs, 1u);
}

TEST(WiiMessageBox, TheTextAndTheLinesAreBounded) {
    FontBuffer f;
    MessageBoxLayout layout;
    const std::string longText(2000, 'x');
    layoutMessageBox(f.font(), longText.c_str(), 10000, 608.f, layout);
    // Far wider than 608 pixels, but without a break candidate it stays one line.
    ASSERT_EQ(layout.lineCount, 1u);
    EXPECT_EQ(layout.lines[0].end, 511u); // cut at 511 characters
    // 200 characters stay below the text limit, so it is the line limit that stops this one.
    std::string many;
    for (int i = 0; i < 100; ++i)
        many += "a\n";
    layoutMessageBox(f.font(), many.c_str(), 10000, 608.f, layout);
    EXPECT_EQ(layout.lineCount, MessageBoxLayout::MaxLines);
    // The count limits the characters read.
    layoutMessageBox(f.font(), "abcdef", 3, 608.f, layout);
    ASSERT_EQ(layout.lineCount, 1u);
    EXPECT_EQ(layout.lines[0].end, 3u);
    layoutMessageBox(f.font(), nullptr, 10, 608.f, layout);
    EXPECT_EQ(layout.lineCount, 0u);
}

TEST(WiiMessageBox, TheSheetHoldsEachGlyphInItsCell) {
    FontBuffer f;
    const OSFontHeader* h = f.font();
    EXPECT_EQ(h->sheetFormat, u16(GX_TF_I8));
    // I8 tiles are 8 by 4 texels of one byte each; the sheet must consist of whole tiles for the
    // index sum below to hold.
    EXPECT_EQ(h->sheetWidth % 8, 0);
    EXPECT_EQ(h->sheetHeight % 4, 0);
    void* image = nullptr;
    // Starting at -1 shows that a position of 0 was really written.
    int32_t x = -1, y = -1, w = 0;
    const char* rest = OSHostGetFontTextureOf(h, "Ab", &image, &x, &y, &w);
    EXPECT_STREQ(rest, "b");
    // The sheet's cells start at the space character, 0x20, so 'A' is cell 33, counted row by row.
    const u32 index = 'A' - 0x20;
    EXPECT_EQ(x, int32_t((index % h->sheetColumns) * h->cellWidth));
    EXPECT_EQ(y, int32_t((index / h->sheetColumns) * h->cellHeight));
    EXPECT_EQ(w, 8);
    // sheetImage is an offset in bytes from the start of the header.
    EXPECT_EQ(image, f.bytes.data() + h->sheetImage);
    // The sheet's pixels are the glyph's bits: read back through the tiles.
    const u8* sheet = static_cast<const u8*>(image);
    const u8* glyph = OSGetFontGlyph(h, 'A');
    for (u32 row = 0; row < 8; ++row)
        for (u32 col = 0; col < 8; ++col) {
            const u32 px = u32(x) + col, py = u32(y) + row;
            // A tile takes 32 bytes. With a sheet 128 wide, texel (10, 5) lies in tile 1 * 16 + 1
            // = 17, at byte 17 * 32 + 1 * 8 + 2 = 554.
            const u32 tile = (py / 4) * (h->sheetWidth / 8) + px / 8;
            const bool set = sheet[tile * 32 + (py % 4) * 8 + px % 8] != 0;
            // A glyph row is one byte whose highest bit is the leftmost pixel.
            EXPECT_EQ(set, (glyph[row] & (0x80u >> col)) != 0) << row << " " << col;
        }
}

} // namespace
} // namespace ZOK

namespace ZOK {
namespace wiitest {
namespace {

// Bright pixels of the last presented frame, and the rows they span.
u32 brightPixels(u32* top, u32* bottom) {
    const GXHostFrame f = GXHostLastFrame();
    u32 n = 0;
    *top = f.height;
    *bottom = 0;
    // Without a picture the loop is skipped: the result is 0, with top at the frame's height and
    // bottom at 0, so the rows mean something only when the count is not 0.
    for (u32 y = 0; f.rgba && y < f.height; ++y)
        for (u32 x = 0; x < f.width; ++x)
            if (f.rgba[(size_t(y) * f.width + x) * 4] > 128) {
                ++n;
                *top = y < *top ? y : *top;
                *bottom = y > *bottom ? y : *bottom;
            }
    return n;
}

TEST_F(WiiGraphicsTest, TheMessageBoxPresentsItsTextCentred) {
    // Set before the renderer is made, so that its init already runs with them; TearDown puts the
    // old settings back.
    HostGetConfig()->rasterise = 1;
    HostGetConfig()->aspectRatio = 1;
    InitialisedWii w;
    struct Case {
        const char* text;
        bool drawn;
    };
    for (const Case c : {Case{"DISC ERROR", true}, Case{"\n\nHIDDEN", false}}) {
        // Taken anew for each case, so a frame left from the previous text cannot pass for this
        // one.
        const u32 before = GXHostLastFrame().number;
        w.gfx.DisplayMessageBox(String(c.text), u32(strlen(c.text)));
        retraceUntilIdle();
        ASSERT_GT(GXHostLastFrame().number, before) << c.text; // presented at once
        u32 top = 0, bottom = 0;
        const u32 n = brightPixels(&top, &bottom);
        if (!c.drawn) {
            // Zero also shows that nothing of the previous case's text remains in the new frame.
            EXPECT_EQ(n, 0u) << c.text; // an empty first line ends the drawing
            continue;
        }
        EXPECT_GT(n, 50u);
        const u32 h = GXHostLastFrame().height;
        EXPECT_LT(top, h / 2); // one line around the middle
        EXPECT_GT(bottom, h / 2 - 16);
        // The difference is unsigned: were top below bottom on the screen, it would wrap to a huge
        // value and fail.
        EXPECT_LT(bottom - top, 20u);
    }
}

} // namespace
} // namespace wiitest
} // namespace ZOK
