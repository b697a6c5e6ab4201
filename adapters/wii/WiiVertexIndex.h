#pragma once
// One index of an indexed vertex for the attribute's array: 16 or 8 bits,
// as the vertex format declares it (every texture coordinate set takes the
// texture-coordinate form).
#include <sdk/gx/gx.h>

#include "core/types.h"

namespace ZOK {

inline void wiiVertexIndex(u32 attr, u32 v, bool index16) {
    switch (attr) {
    case GX_VA_POS:
        index16 ? GXPosition1x16(u16(v)) : GXPosition1x8(u8(v));
        break;
    case GX_VA_CLR0:
        index16 ? GXColor1x16(u16(v)) : GXColor1x8(u8(v));
        break;
    default:
        index16 ? GXTexCoord1x16(u16(v)) : GXTexCoord1x8(u8(v));
        break;
    }
}

} // namespace ZOK
