#include "engine/display/Font.h"

namespace ZOK {

// No glyphs: nothing to prepare, cache, or write.
void Font::prepareEffect() {}

void Font::manageFontCache() {}

f32 Font::write(u32, f32, f32, f32, const String&, int, u32, int) { return 0.f; }

f32 Font::writeML(u32, f32, f32, f32, const String&, int, u32, int) { return 0.f; }

void Font::writeBoxWithStyle(f32, f32, f32, int, const Vec3d&, const Vec3d&, const Vec3d&, f32, int, f32, f32,
                             const Vec2d&, u32, int, u32, u32, const void*, int, u32, u32, int) {}

} // namespace ZOK
