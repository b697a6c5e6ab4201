#pragma once
// Layout and drawing of the console's text screens in the system font: the
// text broken into centred lines that fit the screen's width, and one glyph
// cell drawn as a quad.
#include <sdk/os/OS.h>

#include "core/types.h"

namespace ZOK {

struct MessageBoxLine {
    u32 start, end; // characters [start, end) of the text
    f32 width;      // pixels
    u32 tabs;
};

struct MessageBoxLayout {
    static constexpr u32 TextBytes = 512; // the text is cut at 511 characters
    static constexpr u32 MaxLines = 64;   // lines past these are not kept
    char text[TextBytes];
    MessageBoxLine lines[MaxLines];
    u32 lineCount;
};

// Breaks at most `count` characters of text into lines no wider than
// screenWidth where a line holds a break candidate: line feeds and carriage
// returns end a line; a space, '(', ':', ',', '.', '[' or a tab may break
// one. A cut at a space or at ',', ':' or '.' keeps the character on the
// first line; a cut at a tab, '(' or '[' starts the next line at that
// character.
void layoutMessageBox(const OSFontHeader* font, const char* text, u32 count, f32 screenWidth, MessageBoxLayout& out);

// One glyph cell of the system font at (x, y), texel position (s, t) in
// its sheet, scaled; vertex format 0 as the message box sets it up.
void DrawCell(int x, int y, int s, int t, u32 colour, float scale);

} // namespace ZOK
