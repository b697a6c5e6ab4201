#pragma once
// Indexed vertices for the graphics processor: one index of an attribute's
// array (16 or 8 bits, as the vertex format declares it; every texture
// coordinate set takes the texture-coordinate form), and one whole vertex of
// a vertex buffer, shared by the renderer's indexed draws and the mesh
// cache's display lists.
#include <string.h>

#include <sdk/gx/gx.h>

#include "core/types.h"

namespace ZOK {

// The vertex formats of the renderer's vertex buffers (m_vertexFormat).
namespace WiiVertexFormat {
constexpr u32 PC = 3;
constexpr u32 PT = 5;
constexpr u32 PTGlobal = 0x4005;
constexpr u32 PCT = 7;
constexpr u32 PCBT = 0x17;
constexpr u32 PNC3T = 0x8187;

inline bool hasColour(u32 f) { return f == PC || f == PCT || f == PCBT || f == PNC3T; }
inline bool hasTexture(u32 f) { return f != PC; }
} // namespace WiiVertexFormat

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

// Vertex v of a buffer of format f: for 0x17 its matrix index x 3 first
// (read from the vertex at `data`), then one index per array attribute;
// `position` is the index sent for the position (the running number for
// 0x8187 drawn from an index buffer). secondUV repeats the texture index
// for the second coordinate set.
inline void wiiIndexedVertex(u32 f, const u8* data, u32 stride, u32 v, u32 position, bool index16, bool secondUV) {
    if (f == WiiVertexFormat::PCBT) {
        u32 m;
        memcpy(&m, data + uPtr(v) * stride + 16, 4);
        GXMatrixIndex1x8(u8(m * 3));
    }
    wiiVertexIndex(GX_VA_POS, position, index16);
    if (WiiVertexFormat::hasColour(f))
        wiiVertexIndex(GX_VA_CLR0, v, index16);
    if (WiiVertexFormat::hasTexture(f)) {
        wiiVertexIndex(GX_VA_TEX0, v, index16);
        if (secondUV)
            wiiVertexIndex(GX_VA_TEX1, v, index16);
    }
}

} // namespace ZOK
