#pragma once
// The texture fields the render-target, after-effect and refraction code
// of the console renderer reads and writes, in one place.
#include <sdk/gx/gx.h>

#include "engine/display/Texture.h"

namespace ZOK {
namespace wiitex {

inline void* data(const Texture* t) { return t ? t->m_pixels : nullptr; }
inline void setData(Texture* t, void* p) { t->m_pixels = p; }
inline u32 format(const Texture* t) { return t ? u32(t->m_pixFormat) : 0u; }
inline GXTexObj& colorObj(Texture* t) { return t->m_colorObj; }
inline GXTexObj& alphaObj(Texture* t) { return t->m_alphaObj; }

} // namespace wiitex
} // namespace ZOK
