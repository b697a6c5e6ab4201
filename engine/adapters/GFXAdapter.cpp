#include "engine/adapters/GFXAdapter.h"

#include <cmath>
#include <cstring>

#include "core/TemplateSingleton.h"
#include "core/memory/Memory.h"
#include "engine/animation/AnimMeshScene.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/display/AFTERFX.h"
#include "engine/display/Font.h"
#include "engine/display/FontCall.h"
#include "engine/display/Trail.h"
#include "engine/frieze/EdgeFluid.h"

namespace ZOK {

namespace {

u32 channelByte(f32 v) {
    if (!(v > 0.f)) // also NaN
        return 0;
    if (v > 1.f)
        v = 1.f;
    return u32(v * 255.f) & 0xFFu;
}

void zeroMatrix(GMatrix44& m) { std::memset(&m, 0, sizeof(m)); }

} // namespace

u32 GFX_packColor(const Color& c) {
    return (channelByte(c.m_r) << 24) | (channelByte(c.m_g) << 16) | (channelByte(c.m_b) << 8) | channelByte(c.m_a);
}

Color GFX_unpackColor(u32 p) {
    return Color(f32((p >> 24) & 0xFF) / 255.f, f32((p >> 16) & 0xFF) / 255.f, f32((p >> 8) & 0xFF) / 255.f,
                 f32(p & 0xFF) / 255.f);
}

GFXAdapter::GFXAdapter()
    : m_internalTargetClearColor(Color::zero()), m_internalTargetInUse(0), m_spriteIndexBuffer(nullptr),
      m_spriteIndexCapacity(0), m_renderTargetManager(nullptr), m_screenOrigin(0.f, 0.f), m_screenSize(0.f, 0.f),
      m_uvAnimFrozen(0), m_internalIndexBuffers(nullptr), m_internalVertexBuffers(nullptr),
      m_currentPrimitiveDepth(0.f), m_currentVertexFormat(7), m_screenWidth(0), m_screenHeight(0),
      m_globalColor(Color::white()), m_fogColor(Color::zero()), m_fogEnabled(0), m_safeFrameMode(0), m_viewFlag(0),
      m_refreshRate(60.f) {
    TemplateSingleton<GFXAdapter>::setInstance(this);
    m_zlistMain.ZList_init();
    m_zlistInternal.ZList_init();
    m_zlistAfterFx.ZList_init();
    GMatrix44* all[] = {&m_world,    &m_view,        &m_projection,  &m_worldViewProj,
                        &m_viewProj, &m_viewProjInv, &m_viewRotProj, &m_viewRotProjInv};
    for (GMatrix44* m : all)
        zeroMatrix(*m);
    const u32 bytes = sizeof(void*) * InternalBufferCount;
    m_internalIndexBuffers = static_cast<ZOK_IndexBuffer**>(Memory::mallocCategory(bytes, MemoryId::mId_GfxAdapter));
    m_internalVertexBuffers = static_cast<ZOK_VertexBuffer**>(Memory::mallocCategory(bytes, MemoryId::mId_GfxAdapter));
    if (m_internalIndexBuffers)
        std::memset(m_internalIndexBuffers, 0, bytes);
    if (m_internalVertexBuffers)
        std::memset(m_internalVertexBuffers, 0, bytes);
}

GFXAdapter::~GFXAdapter() {
    destroy();
    // Text calls still queued belong to the lists and go with them.
    TemplateSingleton<GFXAdapter>::clearInstance(this);
}

GFXAdapter* GFXAdapter::getInstance() { return TemplateSingleton<GFXAdapter>::instance(); }

void GFXAdapter::destroy() {
    Memory::free(m_internalIndexBuffers);
    Memory::free(m_internalVertexBuffers);
    m_internalIndexBuffers = nullptr;
    m_internalVertexBuffers = nullptr;
}

void GFXAdapter::destroyResources() {
    delete m_renderTargetManager;
    m_renderTargetManager = nullptr;
}

void GFXAdapter::setResolution(u32 width, u32 height) {
    m_screenWidth = width;
    m_screenHeight = height;
    m_screenOrigin = Vec2d(0.f, 0.f);
    m_screenSize = Vec2d(f32(width), f32(height));
}

const char* GFXAdapter::computeSafeFrame(Vec2d& offset, Vec2d& size) const {
    const char* name = "";
    f32 h = 85.f, v = 85.f;
    switch (m_safeFrameMode) {
    case 1:
        name = "WII 4/3 safe Frame";
        h = 80.8f;
        v = 84.4f;
        break;
    case 2:
        name = "WII 16/9 safe Frame";
        h = 87.f;
        v = 87.f;
        break;
    case 3:
        name = "X360 safe Frame";
        break;
    case 4:
        name = "PS3 safe Frame";
        break;
    case 5:
        name = "Minimum safe Frame";
        h = 80.8f;
        v = 84.4f;
        break;
    default:
        break;
    }
    const f32 w = f32(m_screenWidth), ht = f32(m_screenHeight);
    size = Vec2d(w * h / 100.f, ht * v / 100.f);
    offset = Vec2d((w - size.x) * 0.5f, (ht - size.y) * 0.5f);
    return name;
}

int GFXAdapter::SetTextureResource(int sampler, const ResourceID& id, int flag) {
    if (!id.isValid() || !id.getResource())
        return 0;
    SetTexture(sampler, reinterpret_cast<Texture*>(id.getResource()), flag);
    return 1;
}

void GFXAdapter::setTextureAdressingMode(u32 sampler, GFX_TEXADRESSMODE u, GFX_TEXADRESSMODE v) {
    setSamplerState(sampler, GFXSAMP_ADDRESSU, int(u));
    setSamplerState(sampler, GFXSAMP_ADDRESSV, int(v));
}

void GFXAdapter::computeUVAnim(GFX_UVANIM* anim) {
    if (anim->m_flags == 0)
        return;
    GMatrix44 m;
    m.setIdentity();
    const f32 dt = Singletons::m_this.getFrameTime();
    if (anim->m_flags & 1u) {
        f32 ox = anim->m_matrix.m[3][0], oy = anim->m_matrix.m[3][1];
        if (!m_uvAnimFrozen) {
            ox += anim->m_speed.x * dt;
            oy += anim->m_speed.y * dt;
        }
        m.m[3][0] = ox;
        m.m[3][1] = oy;
        m.m[3][2] = 0.f;
    }
    if (anim->m_flags & 2u) {
        anim->m_angle += anim->m_rotSpeed * dt;
        const f32 c = std::cos(anim->m_angle), s = std::sin(anim->m_angle);
        m.m[0][0] = c;
        m.m[0][1] = -s;
        m.m[1][0] = s;
        m.m[1][1] = c;
        m.m[0][3] = anim->m_pivot.x;
        m.m[1][3] = anim->m_pivot.y;
    }
    anim->m_matrix = m;
}

f32 GFXAdapter::computeAlphaFadeFactor(const GFX_MATERIAL& mat, f32 d) {
    f32 x;
    const f32 range = mat.m_fadeEnd - mat.m_fadeStart;
    if (range == 0.f)
        x = d < mat.m_fadeStart ? 0.f : 1.f; // a step instead of 0 / 0
    else
        x = (d - mat.m_fadeStart) / range;
    f32 factor;
    switch (mat.m_fadeType) {
    case 1:
        factor = x == 0.f ? 0.f : std::exp(-mat.m_density / x);
        break;
    case 2: {
        if (x == 0.f) {
            factor = 0.f;
            break;
        }
        const f32 q = mat.m_density / x;
        factor = std::exp(-(q * q));
        break;
    }
    case 3:
        factor = mat.m_density;
        break;
    default:
        factor = x;
        break;
    }
    if (factor != factor)
        factor = 0.f;
    return factor < 1.f ? factor : 1.f;
}

void GFXAdapter::setGfxMatAlphaFade(GFX_MATERIAL material) {
    beginFullScreenEffect();
    Color color = m_globalColor;
    f32 camZ = 0.f;
    if (View::m_mainView && View::m_mainView->getCamera())
        camZ = View::m_mainView->getCamera()->getPosition().z;
    const f32 d = std::fabs(camZ - m_currentPrimitiveDepth);
    color.m_a *= computeAlphaFadeFactor(material, d);
    if (color.m_a != color.m_a)
        color.m_a = 0.f;
    setGlobalColor(color);
}

void GFXAdapter::addPrimitiveInZList(void* primitive, u32 kind, Texture* texture, f32 depth, int useInternalTarget,
                                     ObjectRef owner) {
    if (kind == GFX_ITF_AFTERFX)
        m_zlistAfterFx.AddPrimitiveInZList(primitive, kind, texture, depth, owner);
    else if (useInternalTarget && m_internalTargetInUse)
        m_zlistInternal.AddPrimitiveInZList(primitive, kind, texture, depth, owner);
    else
        m_zlistMain.AddPrimitiveInZList(primitive, kind, texture, depth, owner);
}

void GFXAdapter::removePrimitiveFromRenderLists(u32 kind, const void* primitive) {
    m_zlistMain.removePrimitive(primitive);
    m_zlistInternal.removePrimitive(primitive);
}

void GFXAdapter::drawPrimitives() {
    const u32 fxCount = m_zlistAfterFx.getCount();
    if (fxCount) {
        for (u32 i = 0; i < fxCount; ++i) {
            const ZList_Node* node = m_zlistAfterFx.getNode(i);
            if (node->m_kind == GFX_ITF_REMOVED)
                continue;
            AFTERFX* record = static_cast<AFTERFX*>(node->m_primitive);
            if (record->m_renderTargetMode == AFTERFX::RT_Own)
                m_zlistMain.AddPrimitiveInZList(record, GFX_ITF_AFTERFX_START, nullptr, record->m_startDepth,
                                                ObjectRef::InvalidRef);
            else if (record->m_renderTargetMode == AFTERFX::RT_Internal && !m_internalTargetInUse)
                continue;
            m_zlistMain.AddPrimitiveInZList(record, GFX_ITF_AFTERFX, nullptr, record->m_depth, ObjectRef::InvalidRef);
        }
        m_zlistAfterFx.ZList_reset();
    }
    if (m_internalTargetInUse) {
        prepareInternalRT();
        if (m_zlistInternal.getCount()) {
            m_zlistInternal.sort();
            drawZlistPrimitives(m_zlistInternal);
            m_zlistInternal.ZList_reset();
        }
        endInternalRT();
    }
    if (m_zlistMain.getCount()) {
        m_zlistMain.sort();
        drawZlistPrimitives(m_zlistMain);
        m_zlistMain.ZList_reset();
        SetTextureBind(0, 0, 1);
        m_internalTargetInUse = 0;
    }
}

void GFXAdapter::drawZlistPrimitives(GFX_Zlist& list) {
    Vec3d running;
    const u32 count = list.getCount();
    for (u32 i = 0; i < count; ++i) {
        ZList_Node* node = list.getOrdered(i);
        m_currentPrimitiveDepth = node->m_depth;
        void* p = node->m_primitive;
        switch (node->m_kind) {
        case GFX_TRIANGLES:
        case GFX_TRIANGLE_STRIP:
        case GFX_TRIANGLE_FAN:
            if (p)
                drawTriangles(*static_cast<const Strip*>(p), node->m_texture, node->m_kind);
            break;
        case GFX_ITF_MESH: {
            ZOK_Mesh* mesh = static_cast<ZOK_Mesh*>(p);
            setFogColor(mesh->m_fogColor);
            setGlobalColor(mesh->m_globalColor);
            if (mesh->m_vertexKind == ZOK_Mesh::VK_PT1 || mesh->m_vertexKind == ZOK_Mesh::VK_PT2)
                drawMeshPT(*mesh, 0);
            else
                drawMesh(*mesh, 0);
            setGlobalColor(Color::white());
            setFogColor(Color::zero());
            break;
        }
        case GFX_ITF_ANIMSCENE: {
            AnimMeshScene* scene = static_cast<AnimMeshScene*>(p);
            scene->m_draw.Draw(scene);
            ++scene->m_drawCount;
            break;
        }
        case GFX_ITF_AFTERFX_START:
            AFTERFX_startRenderTarget(static_cast<AFTERFX*>(p)->m_renderTargetColor);
            break;
        case GFX_ITF_AFTERFX: {
            AFTERFX* record = static_cast<AFTERFX*>(p);
            const int flag = (record->m_type == 2 || record->m_type == 9 || record->m_type == 16) ? 1 : 0;
            prepareAfterFx(flag);
            AFTERFX_drawOne(record);
            endAfterfx(flag, record->m_blendMode);
            break;
        }
        case GFX_ITF_AFTERFX_GROUP:
            AFTERFX_draw(static_cast<AFX_Group*>(p));
            break;
        case GFX_ITF_FONT: {
            FontCall* call = static_cast<FontCall*>(p);
            if (!call)
                break;
            if (!call->m_append) {
                const f32 advance = call->write();
                restoreDefaultShader();
                running = call->m_position;
                running.x += advance;
            } else {
                FontCall copy(*call);
                copy.m_position = call->m_position + running;
                const f32 advance = copy.write();
                restoreDefaultShader();
                running.x += advance;
            }
            delete call;
            node->m_primitive = nullptr;
            node->m_ownsText = 0;
            break;
        }
        case GFX_ITF_TRAIL:
            static_cast<Trail*>(p)->directDraw();
            break;
        case GFX_ITF_3DQUAD: {
            GFX_3DQUAD* quad = static_cast<GFX_3DQUAD*>(p);
            setFogColor(quad->m_fogColor);
            setGlobalColor(Color::white());
            SetTexture(0, node->m_texture, 1);
            draw3DQuad(quad);
            SetTextureBind(0, 0, 1);
            setFogColor(Color::zero());
            break;
        }
        case GFX_ITF_FLUID: {
            EdgeFluidDrawRecord* record = static_cast<EdgeFluidDrawRecord*>(p);
            setGlobalColor(record->m_color);
            if (record->m_fluid)
                record->m_fluid->Draw(&record->m_data, record->m_offset, record->m_layers);
            break;
        }
        case GFX_ITF_RESERVED20:
            setFogColor(*static_cast<const Color*>(p));
            setGlobalColor(Color::white());
            setFogColor(Color::zero());
            break;
        case GFX_ITF_RESERVED21:
            setGlobalColor(*static_cast<const Color*>(p));
            drawReserved21(p);
            break;
        default:
            break; // 19, removed, unused and unknown kinds
        }
    }
}

namespace {

// Element e of a strip: its vertex, or null when e lies outside the strip,
// its index array or its vertices.
const void* stripVertex(const Strip& strip, u32 end, u32 e) {
    if (e < strip.m_start || e >= end)
        return nullptr;
    u32 v = e;
    if (strip.m_indices) {
        if (e >= strip.m_indexCount)
            return nullptr;
        v = strip.m_indices[e];
    }
    if (v >= strip.m_vertexCount)
        return nullptr;
    return static_cast<const u8*>(strip.m_vertices) + uPtr(v) * Strip::VertexStride;
}

} // namespace

void GFXAdapter::drawStripTriangle(const Strip& strip, u32 end, u32 a, u32 b, u32 c, Texture* texture) {
    const void* va = stripVertex(strip, end, a);
    const void* vb = stripVertex(strip, end, b);
    const void* vc = stripVertex(strip, end, c);
    if (va && vb && vc)
        drawTriangle(va, vb, vc, texture, 0);
}

void GFXAdapter::drawTriangles(const Strip& strip, Texture* texture, u32 kind) {
    if (strip.m_count < 3 || !strip.m_vertices)
        return;
    const u32 end = strip.m_start + strip.m_count;
    if (end < strip.m_start)
        return; // start + count wrapped
    const u32 s = strip.m_start;
    switch (kind) {
    case GFX_TRIANGLES:
        for (u32 i = s; i + 2 < end; i += 3)
            drawStripTriangle(strip, end, i, i + 1, i + 2, texture);
        break;
    case GFX_TRIANGLE_FAN:
        for (u32 i = s + 1; i + 1 < end; ++i)
            drawStripTriangle(strip, end, s, i, i + 1, texture);
        break;
    default:
        // Pairs (i, i+2, i+1) and (i+2, i+3, i+1); with an odd count the
        // last pair's second triangle would reach past the strip and is
        // refused.
        for (u32 i = s; i < end - 2; i += 2) {
            drawStripTriangle(strip, end, i, i + 2, i + 1, texture);
            drawStripTriangle(strip, end, i + 2, i + 3, i + 1, texture);
        }
        break;
    }
}

void GFXAdapter::drawStrip(const Strip& strip, Texture* texture) { drawTriangles(strip, texture, GFX_TRIANGLE_STRIP); }

void GFXAdapter::cleanBufferEndOfFrame() {
    m_vertexBufferManager.cleanEndOfFrame();
    for (const ResourceID& id : m_fonts) {
        FontCall probe;
        probe.m_font = id;
        if (Font* font = probe.getFont())
            font->manageFontCache();
    }
}

} // namespace ZOK
