#pragma once
// One after-effect record as the renderer reads it: effect kind, parameter
// arrays, blend mode, render-target colour and mode, and the two depths.
#include "core/container/Vector.h"
#include "core/math/Color.h"
#include "core/math/Vec3d.h"
#include "engine/adapters/GFXTypes.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class Texture;

class AFTERFX {
public:
    enum RenderTargetMode : i32 { RT_None = 0, RT_Own = 1, RT_Internal = 2 };
    static constexpr u32 TextureCount = 4;
    static constexpr u32 ParamCount = 8;

    i32 m_type = 0;
    ResourceID m_textures[TextureCount];
    f32 m_floatParams[ParamCount] = {};
    i32 m_intParams[ParamCount] = {};
    Vec3d m_vectorParams[ParamCount];
    Color m_colorParams[ParamCount];
    GFX_BLENDMODE m_blendMode = GFX_BLEND_COPY;
    Color m_renderTargetColor;
    i32 m_renderTargetMode = RT_None;
    f32 m_startDepth = 0.f; // where an own render target starts (mode 1)
    f32 m_depth = 0.f;      // where the effect is drawn
    i32 m_is2D = 0;

    // The texture of a slot (0 to 3) when its resource is there and
    // loaded; else null.
    Texture* getTexture(u32 slot) const;
};

// A group of after-effects drawn as one by the back-end (kind 14): each
// record in order, then the group's blend mode puts the result back.
class AFX_Group {
public:
    GFX_BLENDMODE m_blendMode = GFX_BLEND_COPY;
    Vector<AFTERFX*> m_list;
};

} // namespace ZOK
