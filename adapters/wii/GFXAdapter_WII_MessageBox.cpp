// The system-font message box of the console renderer.
#include <string.h>

#include <sdk/gx/gx.h>
#include <sdk/sc/sc.h>

#include "adapters/wii/GFXAdapter_WII.h"
#include "adapters/wii/WiiMessageBox.h"
#include "core/string/String.h"

namespace ZOK {

namespace {

// The font call takes a string, so the character is wrapped in one. Only the width is asked for;
// it is in font pixels, the unit of the layout's screenWidth.
f32 messageCharWidth(const OSFontHeader* font, char c) {
    int32_t w = 0;
    const char text[2] = {c, 0};
    OSHostGetFontTextureOf(font, text, nullptr, nullptr, nullptr, &w);
    return f32(w);
}

bool isBreakCandidate(char c) {
    return c == ' ' || c == '(' || c == ':' || c == ',' || c == '.' || c == '[' || c == '\t';
}

} // namespace

// Breaks the text greedily into lines, stored as [start, end) ranges into out.text together with
// their width and tab count. Reading stops at count characters, at the terminator, at the end of
// the buffer or when the lines run out, whichever comes first.
void layoutMessageBox(const OSFontHeader* font, const char* text, u32 count, f32 screenWidth, MessageBoxLayout& out) {
    memset(out.text, 0, sizeof(out.text));
    out.lineCount = 0;
    // Copies one byte less than the buffer holds, so the zero from the memset stays as the
    // terminator even for text that is too long.
    if (text)
        strncpy(out.text, text, MessageBoxLayout::TextBytes - 1);
    const char* buf = out.text;
    u32 start = 0, tabs = 0;
    f32 width = 0.f;
    i32 candidate = -1;
    // Stores the width and tabs as they stand at the call, so both must describe exactly the range
    // being pushed.
    auto push = [&](u32 end) {
        if (out.lineCount < MessageBoxLayout::MaxLines)
            out.lines[out.lineCount++] = MessageBoxLine{start, end, width, tabs};
    };
    u32 i = 0;
    while (i < count && i < MessageBoxLayout::TextBytes - 1 && buf[i] != 0 &&
           out.lineCount < MessageBoxLayout::MaxLines) {
        const char c = buf[i];
        if (c == '\n' || c == '\r') {
            // The line feed belongs to the line it ends, and its width is not added. The drawing
            // loop strips it again.
            push(i + 1);
            start = i + 1;
            width = 0.f;
            tabs = 0;
            candidate = -1;
            ++i;
            continue;
        }
        if (isBreakCandidate(c)) {
            candidate = i32(i);
            if (c == '\t')
                ++tabs;
        }
        width += messageCharWidth(font, c);
        // A cut needs a candidate beyond the line's first character. That guarantees progress,
        // since a space carried over to the next line cannot be cut at again. A word with no
        // candidate runs past the screen width until one turns up.
        if (width > screenWidth && candidate > i32(start)) {
            const u32 b = u32(candidate);
            const char bc = buf[b];
            // The width up to the cut, and the tabs that stay on the line.
            f32 kept = 0.f;
            u32 keptTabs = 0;
            // Comma, colon and full stop stay on the line they end. With 10-pixel characters and a
            // width of 40, "ab cd" overflows at 'd' and is cut at 2, leaving "ab" and " cd";
            // "ab,cd" is cut at 3, leaving "ab," and "cd".
            const u32 end = (bc == ',' || bc == ':' || bc == '.') ? b + 1 : b;
            for (u32 k = start; k < end; ++k) {
                kept += messageCharWidth(font, buf[k]);
                keptTabs += buf[k] == '\t';
            }
            width = kept;
            tabs = keptTabs;
            push(end);
            // A space starts the next line (dropped when drawn); a tab, '('
            // or '[' starts it too, never the character before it.
            start = end;
            // Goes back to the cut, so the characters after it are measured again as part of the
            // new line.
            i = end;
            width = 0.f;
            tabs = 0;
            candidate = -1;
            continue;
        }
        ++i;
    }
    // The last line has no line feed to push it. Text that ends in one leaves i equal to start and
    // adds no empty line.
    if (i > start && out.lineCount < MessageBoxLayout::MaxLines)
        push(i);
}

// Draws one whole font cell, even for a narrower character. s and t are texels of the font sheet;
// the texture matrix loaded by DisplayMessageBox turns them into fractions.
void DrawCell(int x, int y, int s, int t, u32 colour, float scale) {
    const OSFontHeader* font = static_cast<const OSFontHeader*>(GFXAdapter_WII::FontData);
    if (!font)
        return;
    const int w = font->cellWidth, h = font->cellHeight;
    const int x1 = int(f32(x) + f32(w) * scale), y1 = int(f32(y) + f32(h) * scale);
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    // Position, colour and texture coordinate must be written in this order and in these types,
    // matching the vertex descriptors set in DisplayMessageBox.
    GXPosition3s16(i16(x), i16(y), 0);
    GXColor1u32(colour);
    GXTexCoord2s16(i16(s), i16(t));
    GXPosition3s16(i16(x1), i16(y), 0);
    GXColor1u32(colour);
    GXTexCoord2s16(i16(s + w), i16(t));
    GXPosition3s16(i16(x1), i16(y1), 0);
    GXColor1u32(colour);
    GXTexCoord2s16(i16(s + w), i16(t + h));
    GXPosition3s16(i16(x), i16(y1), 0);
    GXColor1u32(colour);
    GXTexCoord2s16(i16(s), i16(t + h));
    GXEnd();
}

void GFXAdapter_WII::setShaderForFont(int) {
    static const Color white(1.f, 1.f, 1.f, 1.f);
    static const Color clear(0.f, 0.f, 0.f, 0.f);
    setGlobalColor(white);
    setFogColor(clear);
    setTev(0);
    setAlphaBlend(GFX_BLENDMODE(2));
    setTextureAdressingMode(0, GFXTADDRESS_WRAP, GFXTADDRESS_WRAP);
}

void GFXAdapter_WII::DisplayMessageBox(String const& text, u32 count) {
    const OSFontHeader* font = static_cast<const OSFontHeader*>(FontData);
    if (!m_renderMode || !font)
        return;
    clear(1, 0u);
    startRendering();
    setFogColor(Color(0.f, 0.f, 0.f, 0.f));
    const bool wide = SCGetAspectRatio() == SC_ASPECT_RATIO_16x9;
    // The same width goes into the resolution, the projection and the line layout, so lines are
    // wrapped at the edge that is actually drawn.
    const u32 width = wide ? 812 : 608, height = 456;
    setResolution_WII(width, height, wide ? 1 : 0);

    // Screen pixels, origin at the top left.
    Mtx44 ortho = {};
    // Maps x from 0..width to -1..1 and y from 0..height to 1..-1: at a width of 608, x = 0 gives
    // -1 and x = 608 gives 1. The negative y scale makes y grow downwards.
    ortho[0][0] = 2.f / f32(width);
    ortho[0][3] = -1.f;
    ortho[1][1] = -2.f / f32(height);
    ortho[1][3] = 1.f;
    ortho[2][2] = -1.f;
    ortho[3][3] = 1.f;
    GXSetProjection(ortho, GX_ORTHOGRAPHIC);
    Mtx identity = {{1.f, 0.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 0.f}, {0.f, 0.f, 1.f, 0.f}};
    GXLoadPosMtxImm(identity, GX_PNMTX0);
    GXSetCurrentMtx(GX_PNMTX0);
    resetUVAnim();

    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);
    GXSetNumChans(1);
    // Lighting is off and the vertex colour passes straight through, so the modulate stage
    // multiplies it by the font texel; white leaves the glyph unchanged.
    GXSetChanCtrl(GX_COLOR0A0, 0, GX_SRC_REG, GX_SRC_VTX, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
    setAlphaBlend(GFX_BLENDMODE(2));
    GXSetZMode(0, GX_LEQUAL, 0);
    GXSetCullMode(GX_CULL_NONE);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_S16, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_S16, 0);

    MessageBoxLayout layout;
    char copy[MessageBoxLayout::TextBytes];
    // A failed copy becomes an empty text: the layout has no lines, and a box without text is
    // still presented.
    if (!text.charCopyToBuffer(copy, sizeof(copy)))
        copy[0] = 0;
    layoutMessageBox(font, copy, count, f32(width), layout);
    const f32 spaceWidth = messageCharWidth(font, ' ');
    const f32 tabWidth = messageCharWidth(font, '\t');

    const f32 lineHeight = f32(font->cellHeight);
    // Centres the block of lines vertically. Three lines of 24 pixels start at (456 - 72) / 2 =
    // 192.
    f32 y = (f32(height) - lineHeight * f32(layout.lineCount)) * 0.5f;

    // sheetImage is a byte offset from the start of the font header, hence the cast to bytes
    // before the addition.
    void* sheet = const_cast<u8*>(reinterpret_cast<const u8*>(font) + font->sheetImage);
    GXTexObj obj;
    GXInitTexObj(&obj, sheet, font->sheetWidth, font->sheetHeight, font->sheetFormat, GX_CLAMP, GX_CLAMP, 0);
    GXInitTexObjLOD(&obj, GX_LINEAR, GX_LINEAR, 0.f, 0.f, 0.f, 0, 0, 0);
    GXLoadTexObj(&obj, GX_TEXMAP0);
    // Scales texels to the 0..1 range of the sheet: on a sheet 512 wide, s = 48 becomes 0.09375.
    Mtx scale = {{1.f / f32(font->sheetWidth), 0.f, 0.f, 0.f},
                 {0.f, 1.f / f32(font->sheetHeight), 0.f, 0.f},
                 {0.f, 0.f, 1.f, 0.f}};
    GXLoadTexMtxImm(scale, GX_TEXMTX0, GX_MTX2x4);
    GXSetNumTexGens(1);
    GXSetTexCoordGen2(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_TEXMTX0, 0, GX_PTIDENTITY);

    for (u32 l = 0; l < layout.lineCount; ++l, y += lineHeight) {
        MessageBoxLine line = layout.lines[l];
        // Line feeds end a line and are not drawn.
        while (line.end > line.start && (layout.text[line.end - 1] == '\n' || layout.text[line.end - 1] == '\r'))
            --line.end;
        if (line.width <= 0.f)
            break;
        // Spaces at both ends are dropped from the range and from the width, or they would push
        // the visible text off centre. The leading one is usually the space at which the layout
        // cut the line.
        while (line.end > line.start && layout.text[line.end - 1] == ' ') {
            --line.end;
            line.width -= spaceWidth;
        }
        while (line.start < line.end && layout.text[line.start] == ' ') {
            ++line.start;
            line.width -= spaceWidth;
        }
        const f32 centring = (f32(width) - line.width) * 0.5f;
        // A line with tabs starts at the left edge, and the free space is shared out among its
        // tabs. A width of 208 on a 608 screen gives a centring of 200; with two tabs each one
        // adds 200 to its own width, and the line fills all 608 pixels.
        f32 x = line.tabs ? 0.f : centring;
        for (u32 k = line.start; k < line.end; ++k) {
            const char c = layout.text[k];
            if (c == '\t') {
                x += tabWidth + 2.f * centring / f32(line.tabs);
                continue;
            }
            void* image = nullptr;
            int32_t s = 0, t = 0, w = 0;
            const char one[2] = {c, 0};
            OSHostGetFontTextureOf(font, one, &image, &s, &t, &w);
            DrawCell(int(x), int(y), s, t, 0xFFFFFFFFu, 1.f);
            // Advances by the character's own width and not by the cell's, the same measure that
            // the layout summed up.
            x += f32(w);
        }
    }
    endRendering();
    present();
    // The box used its own resolution, so the game's is put back after the picture has been
    // presented.
    setResolution_WII(u32(m_wiiScreenSize.x), u32(m_wiiScreenSize.y), 1);
}

} // namespace ZOK
