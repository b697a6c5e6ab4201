#pragma once
// One after-effect record as the renderer reads it: effect kind, parameter
// arrays, blend mode, render-target colour and mode, and the two depths.
// The eight float parameters start at 1, everything else at 0.
//
// AFX_Group gathers records that the renderer opens at one depth (kind 12,
// only with the has-start flag) and draws at another (kind 14); the world's
// AFTERFXManager (AFTERFXManager.h) queues its groups once per frame.
#include "core/container/Vector.h"
#include "core/math/Color.h"
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"
#include "engine/adapters/GFXTypes.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class Texture;

class AFTERFX {
public:
    enum RenderTargetMode : i32 { RT_None = 0, RT_Own = 1, RT_Internal = 2 };
    static constexpr u32 TextureCount = 4;
    static constexpr u32 ParamCount = 8;
    static constexpr u32 ColorParamCount = 2;

    i32 m_type = 0;
    ResourceID m_textures[TextureCount];
    f32 m_floatParams[ParamCount] = {1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f};
    i32 m_intParams[ParamCount] = {};
    Vec3d m_vectorParams[ParamCount];
    Color m_colorParams[ColorParamCount];
    GFX_BLENDMODE m_blendMode = GFX_BLEND_COPY;
    Color m_renderTargetColor;
    i32 m_renderTargetMode = RT_None;
    f32 m_startDepth = 0.f; // where an own render target starts (mode 1)
    f32 m_depth = 0.f;      // where the effect is drawn
    i32 m_is2D = 0;

    // The texture of a slot (0 to 3) when its resource is there and
    // loaded; else null.
    Texture* getTexture(u32 slot) const;
    // Stores the id in a slot (below 4).
    void setTexture(u32 slot, const ResourceID& id);

    ZOK_ENGINE_ALLOCATION()
};

// A group of after-effects drawn as one by the back-end (kind 14): each
// record in order, then the group's blend mode puts the result back. The
// group owns its records.
class AFX_Group {
public:
    ~AFX_Group() { destroy(); }

    // Frees every record and empties the list.
    void destroy();

    f32 m_z = 0.f;
    f32 m_startOffset = 0.f;
    f32 m_endOffset = 0.f;
    i32 m_hasStart = 0;
    GFX_BLENDMODE m_blendMode = GFX_BLEND_COPY;
    Vector<AFTERFX*> m_list;

    ZOK_ENGINE_ALLOCATION()
};

} // namespace ZOK
