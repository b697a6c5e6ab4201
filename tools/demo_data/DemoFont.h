#pragma once
// The demo's text font (game/demo/DemoLevel.h's TitleFontPath and its page
// TitleFontPagePath): a bitmap alphabet drawn here, so that the title, the
// menus, the pause page and the system messages read in the frames. Every
// glyph sits in an 8 x 8 cell of the 128 x 64 page, 16 cells to a row: its
// ink 5 texels wide in the cell's columns 1 to 5, capitals and digits 7
// rows high on the baseline under row 6, descenders in row 7, the marks of
// the accented small letters in rows 0 and 1. Printable ASCII fills the
// first six rows of cells in code order (from the space), the accented
// letters the texts of other languages use the next two.
#include <cstdint>
#include <vector>

#include "tools/writers/FontWriter.h"

namespace ZOK::tools::demofont {

constexpr int CellSize = 8;
constexpr int PageWidth = 128;
constexpr int PageHeight = 64;
constexpr int GlyphWidth = 5;

// The rows of a glyph's ink, top to bottom: bit 4 is the glyph's left
// column (the cell's column 1). Null when the font has no glyph for `code`.
const uint8_t* glyphRows(uint16_t code);
// The cell of `code` on the page (0 to 127, 16 to a row), -1 without one.
int glyphCell(uint16_t code);
// The font file's description: one glyph per character drawn.
FontFileDesc fontDesc(const char* pageFile);
// The page texture's level: white ink on clear texels.
std::vector<uint32_t> pageTexels();

} // namespace ZOK::tools::demofont
