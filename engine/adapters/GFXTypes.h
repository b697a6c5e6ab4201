#pragma once
// Shared renderer types: primitive kinds, render-state enumerations and the
// small records that the drawing interface takes by pointer.
#include "core/math/Color.h"
#include "core/math/Matrix44.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/types.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class Texture;

// Primitive shapes and queued kinds in one enumeration.
enum PRIMITIVETYPE : u32 {
    GFX_POINTS = 0,
    GFX_LINES = 1,
    GFX_LINE_STRIP = 3,
    GFX_TRIANGLES = 4,      // a Strip record drawn as a triangle list
    GFX_TRIANGLE_STRIP = 5, // a Strip record
    GFX_TRIANGLE_FAN = 6,   // a Strip record drawn as a fan
    GFX_QUADS = 7,
    GFX_ITF_MESH = 10,
    GFX_ITF_ANIMSCENE = 11,
    GFX_ITF_AFTERFX_START = 12,
    GFX_ITF_AFTERFX = 13,
    GFX_ITF_AFTERFX_GROUP = 14,
    GFX_ITF_FONT = 15,
    GFX_ITF_TRAIL = 16,
    GFX_ITF_3DQUAD = 17,
    GFX_ITF_FLUID = 18,
    GFX_ITF_RESERVED19 = 19,
    GFX_ITF_RESERVED20 = 20,
    GFX_ITF_RESERVED21 = 21,
    GFX_ITF_UNUSED = 22,  // a node never filled
    GFX_ITF_REMOVED = 23, // a node taken out of the frame
};

enum GFX_BLENDMODE : u32 { GFX_BLEND_UNKNOWN = 0, GFX_BLEND_COPY = 1, GFX_BLEND_ALPHA = 2 };
enum GFX_CULLMODE : u32 { GFX_CULL_NONE = 0, GFX_CULL_CW = 1, GFX_CULL_CCW = 2 };
enum GFX_SAMPLERSTATETYPE : u32 { GFXSAMP_ADDRESSU = 0, GFXSAMP_ADDRESSV = 1 };
enum GFX_TEXADRESSMODE : u32 { GFXTADDRESS_WRAP = 0, GFXTADDRESS_MIRROR = 1, GFXTADDRESS_CLAMP = 2 };
// What setMatrixTransform sets: 0 and 6 the view, 1 the projection, 2 the
// texture matrix; every other value the object matrix.
enum MATRIXMODE : u32 { GFX_MVIEW = 0, GFX_MPROJECTION = 1, GFX_MTEXTURE = 2, GFX_MWORLD = 3, GFX_MVIEW_ALT = 6 };
enum GFX_QUALITY : u32 { GFX_QUALITY_LOW = 0, GFX_QUALITY_MEDIUM = 1, GFX_QUALITY_HIGH = 2 };

// A material: its texture, blend and addressing, its type (1 refraction,
// 3 four parameters, 5 alpha fade by distance) and the type's parameters.
struct GFX_MATERIAL {
    ResourceID m_textureId;
    ResourceID m_textureId2; // the refraction's normal texture
    u32 m_blendMode = GFX_BLEND_ALPHA;
    f32 m_params[4] = {};
    u32 m_texAddressU = GFXTADDRESS_WRAP;
    u32 m_texAddressV = GFXTADDRESS_WRAP;
    u32 m_matType = 0;
    f32 m_fadeStart = 0.f;
    f32 m_fadeEnd = 0.f;
    f32 m_density = 0.f;
    u32 m_fadeType = 0; // 1 exp, 2 exp squared, 3 constant density, else linear
};

struct GFX_RECT {
    i32 left = 0;
    i32 top = 0;
    i32 right = 0;
    i32 bottom = 0;
};

struct Size {
    u32 width = 0;
    u32 height = 0;
};

// A quad placed in the world (kind 17); its geometry is read by the back-end.
struct GFX_3DQUAD {
    Vec3d m_pos;
    Vec2d m_size;
    f32 m_angle = 0.f; // rotation about z (radians)
    u32 m_color = 0xFFFFFFFF;
    Color m_fogColor;
    Vec2d m_uvStart;
    Vec2d m_uvEnd;
    u32 m_blendMode = GFX_BLEND_ALPHA;
    f32 m_angleX = 0.f; // rotations about x and y, applied before z
    f32 m_angleY = 0.f;
};

// One texture-coordinate animation, advanced a frame at a time.
struct GFX_UVANIM {
    GMatrix44 m_matrix;   // result; its row 3 holds the scroll offset
    Vec2d m_pivot;        // rotation pivot, written to [0][3] and [1][3]
    u32 m_flags = 0;      // bit 0 scroll, bit 1 rotate
    Vec2d m_speed;        // scroll per second
    f32 m_rotSpeed = 0.f; // radians per second
    f32 m_angle = 0.f;    // accumulated
};

// A strip of 24-byte vertices with an optional 16-bit index array; `start`
// and `count` name the elements drawn.
struct Strip {
    const void* m_vertices = nullptr;
    u32 m_vertexCount = 0;
    const u16* m_indices = nullptr; // null: elements are vertex numbers
    u32 m_indexCount = 0;
    u32 m_start = 0;
    u32 m_count = 0;
    static constexpr u32 VertexStride = 24;
};

// A position-colour-texture vertex (vertex format 7, 24 bytes): the static
// frieze meshes and the shadows of graphic components use it.
struct VertexPCT {
    Vec3d m_pos;
    u32 m_color = 0; // 0xRRGGBBAA
    Vec2d m_uv;
};
static_assert(sizeof(VertexPCT) == 24, "VertexPCT is 24 bytes");

// The animated frieze vertex (vertex format 0x8187, 64 bytes): VertexPCT's
// fields, then the sway parameters of an upper border vertex (all 0 on a
// vertex that stays still).
struct VertexPNC3T {
    Vec3d m_pos;
    u32 m_color = 0; // 0xRRGGBBAA
    Vec2d m_uv;
    Vec2d m_amplitude;
    Vec2d m_phase;     // cos of the cosine phase, sin of the sine phase
    Vec2d m_scale;     // (0, 0): not animated
    Vec2d m_rotation;  // cos and sin of the rotation phase
    Vec2d m_direction; // cos and sin of the sway direction
};
static_assert(sizeof(VertexPNC3T) == 64, "VertexPNC3T is 64 bytes");

// The overlay vertex (vertex format 0x17, 28 bytes): position, colour, the
// blend index that picks the position matrix (0 the mesh's own, k in 1 to
// 8 the same moved by the mesh's offset k - 1) and texture coordinate.
struct VertexPCBT {
    Vec3d m_pos;
    u32 m_color = 0; // 0xRRGGBBAA
    u32 m_blendIndex = 0;
    Vec2d m_uv;
};
static_assert(sizeof(VertexPCBT) == 28, "VertexPCBT is 28 bytes");

// The packed 32-bit colour: component 0 in bits 8-15, 1 in 16-23, 2 in
// 24-31, alpha in 0-7, each 255 x the component clamped to [0, 1]; a NaN
// component packs as 0.
u32 GFX_packColor(const Color& c);
// The inverse: each byte divided by 255 in the same positions.
Color GFX_unpackColor(u32 packed);

} // namespace ZOK
