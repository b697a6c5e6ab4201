/*
 * Turns letter shapes written as text into a bitmap font: a description of its glyphs and the page
 * of texels they are cut from. On first use the drawings are packed into one shared table, a byte
 * per row, with the ASCII glyphs first and the accented ones, composed from a letter and a mark,
 * after them. A glyph's index in that table is also its cell on the page, counted left to right
 * and then down. Both fontDesc and pageTexels derive positions from this index, so they agree only
 * while they use the same layout.
 */
#include "tools/demo_data/DemoFont.h"

#include <array>
#include <cstring>

namespace ZOK::tools::demofont {

namespace {

// A glyph as drawn: up to eight rows of five marks, '#' ink and '.' clear;
// rows left out are clear.
struct GlyphArt {
    char16_t code;
    // Rows left out of an initializer are null pointers, which rowBits reads as blank.
    const char* rows[CellSize];
};

// Printable ASCII, in code order from the space.
constexpr GlyphArt Ascii[] = {
    {u' ', {}},
    {u'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {u'"', {".#.#.", ".#.#.", ".#.#."}},
    {u'#', {".#.#.", ".#.#.", "#####", ".#.#.", "#####", ".#.#.", ".#.#."}},
    {u'$', {"..#..", ".####", "#.#..", ".###.", "..#.#", "####.", "..#.."}},
    {u'%', {"##...", "##..#", "...#.", "..#..", ".#...", "#..##", "...##"}},
    {u'&', {".##..", "#..#.", "#.#..", ".#...", "#.#.#", "#..#.", ".##.#"}},
    {u'\'', {"..#..", "..#..", ".#..."}},
    {u'(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
    {u')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
    {u'*', {".....", "..#..", "#.#.#", ".###.", "#.#.#", "..#.."}},
    {u'+', {".....", "..#..", "..#..", "#####", "..#..", "..#.."}},
    {u',', {".....", ".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."}},
    {u'-', {".....", ".....", ".....", "#####"}},
    {u'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {u'/', {".....", "....#", "...#.", "..#..", ".#...", "#...."}},
    {u'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {u'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {u'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {u'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {u'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {u'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {u'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {u'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {u'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {u'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {u':', {".....", ".##..", ".##..", ".....", ".##..", ".##.."}},
    {u';', {".....", ".##..", ".##..", ".....", ".##..", "..#..", ".#..."}},
    {u'<', {"...#.", "..#..", ".#...", "#....", ".#...", "..#..", "...#."}},
    {u'=', {".....", ".....", "#####", ".....", "#####"}},
    {u'>', {".#...", "..#..", "...#.", "....#", "...#.", "..#..", ".#..."}},
    {u'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {u'@', {".###.", "#...#", "....#", ".##.#", "#.#.#", "#.#.#", ".###."}},
    {u'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {u'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {u'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {u'D', {"###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."}},
    {u'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {u'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {u'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {u'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {u'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {u'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {u'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {u'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {u'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {u'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {u'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {u'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {u'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {u'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {u'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {u'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {u'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {u'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {u'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {u'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {u'Y', {"#...#", "#...#", "#...#", ".#.#.", "..#..", "..#..", "..#.."}},
    {u'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {u'[', {".###.", ".#...", ".#...", ".#...", ".#...", ".#...", ".###."}},
    {u'\\', {".....", "#....", ".#...", "..#..", "...#.", "....#"}},
    {u']', {".###.", "...#.", "...#.", "...#.", "...#.", "...#.", ".###."}},
    {u'^', {"..#..", ".#.#.", "#...#"}},
    {u'_', {".....", ".....", ".....", ".....", ".....", ".....", ".....", "#####"}},
    {u'`', {".#...", "..#..", "...#."}},
    {u'a', {".....", ".....", ".###.", "....#", ".####", "#...#", ".####"}},
    {u'b', {"#....", "#....", "#.##.", "##..#", "#...#", "#...#", "####."}},
    {u'c', {".....", ".....", ".###.", "#....", "#....", "#...#", ".###."}},
    {u'd', {"....#", "....#", ".##.#", "#..##", "#...#", "#...#", ".####"}},
    {u'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".###."}},
    {u'f', {"..##.", ".#..#", ".#...", "###..", ".#...", ".#...", ".#..."}},
    {u'g', {".....", ".....", ".####", "#...#", "#...#", ".####", "....#", ".###."}},
    {u'h', {"#....", "#....", "#.##.", "##..#", "#...#", "#...#", "#...#"}},
    {u'i', {"..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."}},
    {u'j', {"...#.", ".....", "..##.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {u'k', {"#....", "#....", "#..#.", "#.#..", "##...", "#.#..", "#..#."}},
    {u'l', {".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {u'm', {".....", ".....", "##.#.", "#.#.#", "#.#.#", "#...#", "#...#"}},
    {u'n', {".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#"}},
    {u'o', {".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."}},
    {u'p', {".....", ".....", "####.", "#...#", "#...#", "####.", "#....", "#...."}},
    {u'q', {".....", ".....", ".####", "#...#", "#...#", ".####", "....#", "....#"}},
    {u'r', {".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."}},
    {u's', {".....", ".....", ".####", "#....", ".###.", "....#", "####."}},
    {u't', {".#...", ".#...", "###..", ".#...", ".#...", ".#..#", "..##."}},
    {u'u', {".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"}},
    {u'v', {".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {u'w', {".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#."}},
    {u'x', {".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
    {u'y', {".....", ".....", "#...#", "#...#", "#...#", ".####", "....#", ".###."}},
    {u'z', {".....", ".....", "#####", "...#.", "..#..", ".#...", "#####"}},
    {u'{', {"...#.", "..#..", "..#..", ".#...", "..#..", "..#..", "...#."}},
    {u'|', {"..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {u'}', {".#...", "..#..", "..#..", "...#.", "..#..", "..#..", ".#..."}},
    {u'~', {".....", ".....", ".#...", "#.#.#", "...#."}},
};
// asciiArt finds a glyph by subtracting 32 from its code, so a missing entry would shift those
// after it. This checks the number (127 - 32 = 95) but not the order, which has to be kept by
// hand.
static_assert(std::size(Ascii) == 95, "one glyph per printable ASCII character");

// The marks over a letter, in rows 0 and 1 of its cell.
enum class Mark { Acute, Grave, Circumflex, Diaeresis, Tilde, Cedilla, None };
// Indexed by the value of Mark, so the rows follow the enum's order. Cedilla and None have no row;
// accentedRows returns before the lookup for both.
constexpr const char* MarkRows[][2] = {
    {"...#.", "..#.."}, // acute
    {".#...", "..#.."}, // grave
    {"..#..", ".#.#."}, // circumflex
    {".#.#.", "....."}, // diaeresis
    {".##.#", "#.##."}, // tilde
};

// The accented letters: a letter of the table above with its mark. A small
// letter keeps its shape under the mark; a capital, seven rows high, comes
// down one row under a one-row mark (the mark's lower row). The cedilla
// hangs under the letter instead. The dotless i carries the i's marks.
struct Accented {
    char16_t code;
    // 0 means that the glyph has no letter to build on and is looked up by its code in Whole.
    char16_t base;
    Mark mark;
};
// Lies outside the ASCII table, so accentedRows has to fetch it from Whole even when it serves as
// a base.
constexpr char16_t DotlessI = u'\x131';
// The order here fixes the cells after ASCII: the first entry gets cell 95, the next 96. Inserting
// in the middle moves the later glyphs on the page, so the description and the texels must then be
// made anew together.
constexpr Accented Accents[] = {
    {u'\xE0', u'a', Mark::Grave},
    {u'\xE1', u'a', Mark::Acute},
    {u'\xE2', u'a', Mark::Circumflex},
    {u'\xE4', u'a', Mark::Diaeresis},
    {u'\xE7', u'c', Mark::Cedilla},
    {u'\xE8', u'e', Mark::Grave},
    {u'\xE9', u'e', Mark::Acute},
    {u'\xEA', u'e', Mark::Circumflex},
    {u'\xEB', u'e', Mark::Diaeresis},
    {u'\xEC', DotlessI, Mark::Grave},
    {u'\xED', DotlessI, Mark::Acute},
    {u'\xEE', DotlessI, Mark::Circumflex},
    {u'\xEF', DotlessI, Mark::Diaeresis},
    {u'\xF1', u'n', Mark::Tilde},
    {u'\xF2', u'o', Mark::Grave},
    {u'\xF3', u'o', Mark::Acute},
    {u'\xF4', u'o', Mark::Circumflex},
    {u'\xF6', u'o', Mark::Diaeresis},
    {u'\xF9', u'u', Mark::Grave},
    {u'\xFA', u'u', Mark::Acute},
    {u'\xFB', u'u', Mark::Circumflex},
    {u'\xFC', u'u', Mark::Diaeresis},
    {u'\xC0', u'A', Mark::Grave},
    {u'\xC4', u'A', Mark::Diaeresis},
    {u'\xC7', u'C', Mark::Cedilla},
    {u'\xC8', u'E', Mark::Grave},
    {u'\xC9', u'E', Mark::Acute},
    {u'\xD6', u'O', Mark::Diaeresis},
    {u'\xDC', u'U', Mark::Diaeresis},
    {u'\xDF', 0, Mark::None},
    {DotlessI, 0, Mark::None},
    {u'\xA1', 0, Mark::None},
    {u'\xBF', 0, Mark::None},
};
// The letters drawn whole (base 0 above).
constexpr GlyphArt Whole[] = {
    {u'\xDF', {".##..", "#..#.", "#..#.", "###..", "#..#.", "#..#.", "#.##."}},  // sharp s
    {DotlessI, {".....", ".....", ".##..", "..#..", "..#..", "..#..", ".###."}}, // dotless i
    {u'\xA1', {"..#..", ".....", "..#..", "..#..", "..#..", "..#..", "..#.."}},  // inverted !
    {u'\xBF', {"..#..", ".....", "..#..", ".#...", "#....", "#...#", ".###."}},  // inverted ?
};
// Whole is not added, since its glyphs already have entries in Accents: 95 + 33 = 128.
constexpr size_t GlyphCount = std::size(Ascii) + std::size(Accents);
// Both divisions round down, so only complete cells count. Without the room, pageTexels would
// write past the end of its buffer.
static_assert(GlyphCount <= size_t(PageWidth / CellSize) * size_t(PageHeight / CellSize), "every glyph has a cell");

// Packs a row with its leftmost mark in the highest of the GlyphWidth bits: five marks "..##."
// give 00110, or 6. A null row gives 0, and a short one leaves its remaining marks clear.
uint8_t rowBits(const char* row) {
    uint8_t bits = 0;
    for (int x = 0; row && x < GlyphWidth && row[x]; ++x)
        if (row[x] == '#')
            bits |= uint8_t(1u << (GlyphWidth - 1 - x));
    return bits;
}

// Writes every row of the cell, blank ones too, so nothing from an earlier glyph can remain.
void artRows(const GlyphArt& art, uint8_t out[CellSize]) {
    for (int y = 0; y < CellSize; ++y)
        out[y] = rowBits(art.rows[y]);
}

// 'A' (65) is entry 33. Codes outside 32 to 126 give null, which also keeps the index within the
// table.
const GlyphArt* asciiArt(char16_t code) { return code >= 32 && code < 127 ? &Ascii[code - 32] : nullptr; }

const GlyphArt* wholeArt(char16_t code) {
    for (const GlyphArt& g : Whole)
        if (g.code == code)
            return &g;
    return nullptr;
}

// Copies the letter first and then lays the mark over it. Returns false, with out untouched, when
// no drawing is found.
bool accentedRows(const Accented& a, uint8_t out[CellSize]) {
    const GlyphArt* art = a.base ? (a.base == DotlessI ? wholeArt(DotlessI) : asciiArt(a.base)) : wholeArt(a.code);
    if (!art)
        return false;
    artRows(*art, out);
    if (a.mark == Mark::None)
        return true;
    if (a.mark == Mark::Cedilla) {
        // Row 7 is blank in both c and C, so the hook replaces nothing of the letter.
        out[7] = rowBits("..##.");
        return true;
    }
    const char* const* mark = MarkRows[int(a.mark)];
    // Decides how room is made for the mark: capitals fill row 0, while the small letters used as
    // bases leave rows 0 and 1 blank.
    const bool capital = a.base >= u'A' && a.base <= u'Z';
    if (capital) {
        // Goes from the bottom up so that each row is read before it is overwritten; from the top
        // down, row 0 would be copied into all of them. The old last row is dropped, which is
        // blank for these capitals.
        for (int y = CellSize - 1; y > 0; --y)
            out[y] = out[y - 1];
        // Only one row is free, so a single row of the mark is used. The diaeresis has its dots in
        // the first row and a blank second one, hence the exception.
        out[0] = rowBits(mark[a.mark == Mark::Diaeresis ? 0 : 1]);
    } else {
        // Replaces both rows outright. A base with an ascender, such as b or d, would lose its top
        // here.
        out[0] = rowBits(mark[0]);
        out[1] = rowBits(mark[1]);
    }
    return true;
}

// rows holds CellSize bytes per glyph and codes one entry per glyph, both in cell order; count is
// the number of cells filled so far and the next one to write.
struct Table {
    std::array<uint8_t, GlyphCount * CellSize> rows{};
    std::array<char16_t, GlyphCount> codes{};
    size_t count = 0;
    Table() {
        // ASCII goes in first, so the cell of an ASCII character is its code minus 32.
        for (const GlyphArt& g : Ascii) {
            artRows(g, &rows[count * CellSize]);
            codes[count++] = g.code;
        }
        // The count moves on only for a glyph that was drawn, so a failed entry takes no cell and
        // the next one uses its place.
        for (const Accented& a : Accents)
            if (accentedRows(a, &rows[count * CellSize]))
                codes[count++] = a.code;
    }
};

const Table& table() {
    // Built on the first call and kept until the program ends, which is why glyphRows can hand out
    // pointers into it. The language makes this initialization run once even with several threads.
    static const Table t;
    return t;
}

} // namespace

// Searches the codes one by one and gives the cell, or -1 for a character the font lacks: 'A'
// gives 33.
int glyphCell(uint16_t code) {
    const Table& t = table();
    for (size_t i = 0; i < t.count; ++i)
        if (t.codes[i] == code)
            return int(i);
    return -1;
}

// Points at CellSize bytes inside the shared table, top row first, which the caller must not free;
// null when the font lacks the character.
const uint8_t* glyphRows(uint16_t code) {
    const int cell = glyphCell(code);
    return cell < 0 ? nullptr : &table().rows[size_t(cell) * CellSize];
}

FontFileDesc fontDesc(const char* pageFile) {
    FontFileDesc d;
    d.size = CellSize;
    d.lineHeight = CellSize;
    // Multiplies before dividing: with cells of 8 this is 32 / 5 = 6, whereas dividing first would
    // give 4.
    d.base = CellSize * 4 / 5;
    d.scaleW = PageWidth;
    d.scaleH = PageHeight;
    d.pages.push_back(pageFile);
    const Table& t = table();
    constexpr int PerRow = PageWidth / CellSize;
    for (size_t i = 0; i < t.count; ++i) {
        FontFileGlyph g;
        g.id = t.codes[i];
        // Column from the remainder, row from the quotient. With 16 cells to a row, for example,
        // cell 95 would be in column 15 of row 5. pageTexels repeats this sum, and the two must
        // change together.
        g.x = int(i % PerRow) * CellSize;
        g.y = int(i / PerRow) * CellSize;
        // The space has nothing to draw, so it gets an empty rectangle, yet it still advances the
        // pen and keeps cell 0 on the page.
        g.width = g.id == ' ' ? 0 : CellSize;
        g.height = g.id == ' ' ? 0 : CellSize;
        // The same for every glyph, so text is evenly spaced.
        g.xadvance = CellSize;
        d.glyphs.push_back(g);
    }
    return d;
}

std::vector<uint32_t> pageTexels() {
    // Background and ink are both white and differ in the lowest byte alone, the alpha, so
    // smoothing between them does not darken the edges.
    std::vector<uint32_t> texels(size_t(PageWidth) * PageHeight, 0xFFFFFF00u);
    const Table& t = table();
    constexpr int PerRow = PageWidth / CellSize;
    for (size_t i = 0; i < t.count; ++i) {
        const int x0 = int(i % PerRow) * CellSize, y0 = int(i / PerRow) * CellSize;
        // Tests the bits in the order rowBits packed them, highest first for the leftmost mark.
        // The extra 1 in the column leaves the cell's first column clear, which keeps a glyph's
        // ink off its left neighbour's cell.
        for (int y = 0; y < CellSize; ++y)
            for (int x = 0; x < GlyphWidth; ++x)
                if (t.rows[i * CellSize + size_t(y)] & (1u << (GlyphWidth - 1 - x)))
                    texels[size_t(y0 + y) * PageWidth + size_t(x0 + 1 + x)] = 0xFFFFFFFFu;
    }
    return texels;
}

} // namespace ZOK::tools::demofont
