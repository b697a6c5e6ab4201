#pragma once
// Writes a font file in the text font format the engine reads: an "info"
// line, a "common" line, one "page" line per page texture, one "char" line
// per glyph and one "kerning" line per pair. Values are written unquoted,
// file names quoted.
#include <cstdio>
#include <string>
#include <vector>

#include "core/types.h"

namespace ZOK {
namespace tools {

struct FontFileGlyph {
    int id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int page = 0;
    int chnl = 15;
};

struct FontFileKerning {
    int first = 0, second = 0, amount = 0;
};

struct FontFileDesc {
    std::string face = "zok";
    int size = 20;
    int outline = 0;
    int lineHeight = 20;
    int base = 16;
    int scaleW = 256;
    int scaleH = 256;
    int packed = 0;
    std::vector<std::string> pages; // texture file names, by page id
    std::vector<FontFileGlyph> glyphs;
    std::vector<FontFileKerning> kernings;
};

inline std::string writeFontText(const FontFileDesc& d) {
    std::string out;
    char line[256];
    std::snprintf(line, sizeof line, "info face=\"%s\" size=%d bold=0 italic=0 outline=%d\n", d.face.c_str(), d.size,
                  d.outline);
    out += line;
    std::snprintf(line, sizeof line, "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=%d packed=%d\n",
                  d.lineHeight, d.base, d.scaleW, d.scaleH, int(d.pages.size()), d.packed);
    out += line;
    for (size_t i = 0; i < d.pages.size(); ++i) {
        std::snprintf(line, sizeof line, "page id=%d file=\"%s\"\n", int(i), d.pages[i].c_str());
        out += line;
    }
    std::snprintf(line, sizeof line, "chars count=%d\n", int(d.glyphs.size()));
    out += line;
    for (const FontFileGlyph& g : d.glyphs) {
        std::snprintf(line, sizeof line,
                      "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=%d chnl=%d\n",
                      g.id, g.x, g.y, g.width, g.height, g.xoffset, g.yoffset, g.xadvance, g.page, g.chnl);
        out += line;
    }
    if (!d.kernings.empty()) {
        std::snprintf(line, sizeof line, "kernings count=%d\n", int(d.kernings.size()));
        out += line;
    }
    for (const FontFileKerning& k : d.kernings) {
        std::snprintf(line, sizeof line, "kerning first=%d second=%d amount=%d\n", k.first, k.second, k.amount);
        out += line;
    }
    return out;
}

inline std::vector<u8> writeFontFile(const FontFileDesc& d) {
    const std::string text = writeFontText(d);
    return std::vector<u8>(text.begin(), text.end());
}

// A monospaced font of the printable ASCII characters in a grid of cells
// (cell x cell pixels, 16 per row) on one page.
inline FontFileDesc monospacedFont(const std::string& pageFile, int cell, int pageSize) {
    FontFileDesc d;
    d.size = cell;
    d.lineHeight = cell;
    d.base = cell * 4 / 5;
    d.scaleW = d.scaleH = pageSize;
    d.pages.push_back(pageFile);
    for (int c = 32; c < 127; ++c) {
        FontFileGlyph g;
        g.id = c;
        g.x = ((c - 32) % 16) * cell;
        g.y = ((c - 32) / 16) * cell;
        g.width = c == 32 ? 0 : cell;
        g.height = c == 32 ? 0 : cell;
        g.xadvance = cell;
        d.glyphs.push_back(g);
    }
    return d;
}

} // namespace tools
} // namespace ZOK
