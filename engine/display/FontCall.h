#pragma once
// One piece of text handed to the renderer: font, colour, position, string,
// box, style, background and shadow. The renderer queues copies; `write`
// hands the record to its font. The write mode is the count of units
// written (0 or less: all), the write option the alignment; a box takes its
// box option as its vertical centring and the box vectors and scalar as its
// transform (position, pivot, scale, angle; box int enables it).
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "engine/resources/ResourceID.h"
#include "engine/ui/TextInfo.h"

namespace ZOK {

class Texture;
class Font;

class FontCall {
public:
    FontCall() {}

    // The font of the resource, or null when it has none loaded.
    Font* getFont() const;
    // Sets up the font and writes; the advance width. Nothing is written
    // (advance 0) without a loaded font (font id 0 included) or for a box
    // without style runs.
    f32 write() const;

    ResourceID m_font;
    u32 m_color = 0xFFFFFFFF;
    Vec3d m_position;
    String m_text;
    int m_writeMode = 0;
    u32 m_writeOption = 0;
    u32 m_boxOption = 0;
    int m_append = 0;
    Texture* m_backgroundTexture = nullptr;
    Vec2d m_backgroundUVStart;
    Vec2d m_backgroundUVEnd;
    u32 m_backgroundColor = 0xFFFFFFFF;
    f32 m_size = -1.f;
    f32 m_boxWidth = 0.f;
    f32 m_boxHeight = 0.f;
    Vec3d m_boxVector1;
    f32 m_boxScalar = 0.f;
    Vec3d m_boxVector2;
    Vec3d m_boxVector3;
    int m_boxInt = 0;
    int m_screenSpace = 1;
    int m_fontSettingA = 1;   // resolution scaling
    f32 m_fontSettingB = 1.f; // line spacing
    int m_boxStyleSwitch = 1;
    const Vector<TextInfo>* m_styles = nullptr; // the style runs of a box; the font writes their actors' positions
    u32 m_styleRangeStart = 0;
    u32 m_styleRangeEnd = 0xFFFFFFFF;
    int m_boxMode = 0; // the box path: the style runs laid out in the box
    int m_multiLine = 0;
    int m_layoutMode = 0; // the text box's own box mode, handed through; the layout reads it not
    Vec2d m_backgroundOffset;
    f32 m_backgroundMargin = 1.f;
    int m_background = 0;
    int m_final = 1;
    Vec2d m_shadowOffset;
    u32 m_shadowColor = 0x000000FF;

    ZOK_ENGINE_ALLOCATION()
};

} // namespace ZOK
