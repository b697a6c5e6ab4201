#pragma once
// A bitmap font as the text drawing sees it: the state that a text call sets
// before writing (native size, scale, shadow, two settings) and the five
// operations. This font has no glyphs: its writes draw nothing and advance
// by 0. The operations are virtual so that the font reader's font (and a
// test's) provides them.
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"
#include "core/types.h"

namespace ZOK {

class String;

class Font {
public:
    Font() {}
    virtual ~Font() {}

    // Prepares the effect state before a write.
    virtual void prepareEffect();
    // Per-frame glyph cache maintenance.
    virtual void manageFontCache();
    // One line of text at (x, y, z); the advance width.
    virtual f32 write(u32 color, f32 x, f32 y, f32 z, const String& text, int mode, u32 option, int final);
    // Multi-line text; the advance width.
    virtual f32 writeML(u32 color, f32 x, f32 y, f32 z, const String& text, int mode, u32 option, int final);
    // Boxed text with style runs (a vector of TextInfo).
    virtual void writeBoxWithStyle(f32 x, f32 y, f32 z, int screenSpace, const Vec3d& v1, const Vec3d& v2,
                                   const Vec3d& v3, f32 scalar, int boxInt, f32 boxWidth, f32 boxHeight,
                                   const Vec2d& shadowOffset, u32 shadowColor, int mode, u32 option, u32 boxOption,
                                   const void* styles, int styleSwitch, u32 rangeStart, u32 rangeEnd, int final);

    int m_nativeSize = 1;
    f32 m_scale = 1.f; // requested size / native size
    Vec2d m_shadowOffset;
    Color m_shadowColor;
    int m_settingA = 1;
    f32 m_settingB = 1.f;

    ZOK_ENGINE_ALLOCATION()
};

} // namespace ZOK
