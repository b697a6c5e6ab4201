#pragma once
// A hand-built font of 20-unit lines for layout tests: every printable
// letter 10 wide (8 drawn, xoffset 1, yoffset 2, 12 high) on page 0, the
// space 10 wide, sizes taken as given (no resolution scaling).
#include "engine/display/Font.h"
#include "engine/display/Texture.h"

namespace fonttest {

inline void buildTestFont(ZOK::Font& font, ZOK::Texture& page) {
    using namespace ZOK;
    page.setPhysicallyLoadedFlag(1);
    font.m_resolutionScaling = 0;
    font.m_lineHeight = 20;
    font.m_base = 16;
    font.m_scaleW = 256;
    font.m_scaleH = 128;
    font.m_pages.push_back(ResourceID(&page));
    for (int c = 33; c < 127; ++c) {
        Font::Glyph g;
        g.m_x = i16((c - 33) * 2);
        g.m_y = 4;
        g.m_width = 8;
        g.m_height = 12;
        g.m_xoffset = 1;
        g.m_yoffset = 2;
        g.m_xadvance = 10;
        font.addGlyph(c, g);
    }
    Font::Glyph space;
    space.m_xadvance = 10;
    font.addGlyph(' ', space);
}

} // namespace fonttest
