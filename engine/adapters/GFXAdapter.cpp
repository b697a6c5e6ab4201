/*
 * Collects a frame's primitives in three depth lists, draws them in order, and keeps the matrices
 * that link world and screen. Callers queue through addPrimitiveInZList; drawPrimitives then moves
 * the after-effects into the main list, draws the internal target's list and finally the main one,
 * with drawZlistPrimitives choosing the draw call by node kind. setCamera builds the view and
 * projection, and computeRenderMatrix derives the products and inverses that the 2D and 3D
 * conversions read, so a camera must have been set before those give useful results. Matrices
 * follow the row-vector convention, with the translation in row 3.
 */
#include "engine/adapters/GFXAdapter.h"

#include "engine/adapters/RenderTarget.h"

#include <cmath>
#include <cstring>

#include "core/TemplateSingleton.h"
#include "core/memory/Memory.h"
#include "engine/animation/AnimMeshScene.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/clock/FrameClock.h"
#include "engine/display/AFTERFX.h"
#include "engine/display/Font.h"
#include "engine/display/FontCall.h"
#include "engine/display/Texture.h"
#include "engine/display/Trail.h"
#include "engine/frieze/EdgeFluid.h"

namespace ZOK {

namespace {

u32 channelByte(f32 v) {
    if (!(v > 0.f)) // also NaN
        return 0;
    if (v > 1.f)
        v = 1.f;
    // The product is truncated, not rounded: 0.5 gives 127.5 and so 127. The clamp above keeps the
    // value within 0 to 255, so the conversion to u32 is always defined.
    return u32(v * 255.f) & 0xFFu;
}

void zeroMatrix(GMatrix44& m) { std::memset(&m, 0, sizeof(m)); }

} // namespace

// Red sits in the top byte and alpha in the lowest, so opaque red packs to 0xFF0000FF.
// GFX_unpackColor reads the same order.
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
    m_vertexBufferManager.setRenderer(this);
    m_zlistMain.ZList_init();
    m_zlistInternal.ZList_init();
    m_zlistAfterFx.ZList_init();
    // With the matrices at zero, a projection done before the first setCamera gets w = 0, which
    // compute3DTo2D turns into the screen centre instead of dividing by it.
    GMatrix44* all[] = {&m_world,       &m_view,        &m_projection,     &m_worldViewProj, &m_viewProj,
                        &m_viewProjInv, &m_viewRotProj, &m_viewRotProjInv, &m_viewRotated,   &m_textureMatrix};
    for (GMatrix44* m : all)
        zeroMatrix(*m);
    // Both arrays hold InternalBufferCount pointers. They are cleared so that an unused slot reads
    // as null, and an array that could not be allocated stays null itself.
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
    // Targets nobody gave back go with the renderer (their GPU side is the
    // back-end's, which its own teardown releases first).
    delete m_renderTargetManager;
    m_renderTargetManager = nullptr;
    // Text calls still queued belong to the lists and go with them.
    TemplateSingleton<GFXAdapter>::clearInstance(this);
}

// Frees the two pointer arrays only; the buffers their slots name are not released here. The
// pointers are nulled because the destructor calls this again after any earlier call.
void GFXAdapter::destroy() {
    Memory::free(m_internalIndexBuffers);
    Memory::free(m_internalVertexBuffers);
    m_internalIndexBuffers = nullptr;
    m_internalVertexBuffers = nullptr;
}

void GFXAdapter::destroyResources() {
    // The fonts loaded by path hold users of their resources: given back
    // while the resource manager still exists.
    destroyFonts();
    delete m_renderTargetManager;
    // Nulled because the destructor deletes the manager too; its delete then does nothing.
    m_renderTargetManager = nullptr;
}

// Viewports and screen conversions use the new size from the next call on, but the matrices stay
// as they are until setCamera runs again.
void GFXAdapter::setResolution(u32 width, u32 height) {
    m_screenWidth = width;
    m_screenHeight = height;
    m_screenOrigin = Vec2d(0.f, 0.f);
    m_screenSize = Vec2d(f32(width), f32(height));
}

// h and v are percentages of the screen, and the frame is centred. In mode 1 at 640 by 480 the
// size is 517.12 by 405.12 and the offset 61.44, 37.44. Modes 3 and 4 set only a name and keep 85
// percent, as does an unknown mode, whose name is empty.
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

// Answers 0 and leaves the sampler alone when the id has no loaded resource. The id must be that
// of a texture, since the cast does not check the resource's type.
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

// Advances the animation by one frame and rebuilds its matrix from identity, so each call moves it
// on: call it once per frame for each animation. With no flag set the matrix is left untouched.
void GFXAdapter::computeUVAnim(GFX_UVANIM* anim) {
    if (anim->m_flags == 0)
        return;
    GMatrix44 m;
    m.setIdentity();
    const f32 dt = FrameClock::main().getFrameTime();
    if (anim->m_flags & 1u) {
        f32 ox = anim->m_matrix.m[3][0], oy = anim->m_matrix.m[3][1];
        // The scroll has no field of its own: it accumulates in row 3 of the previous matrix.
        // While frozen, the old offset must still be copied over, or the fresh identity would put
        // it back to 0.
        if (!m_uvAnimFrozen) {
            ox += anim->m_speed.x * dt;
            oy += anim->m_speed.y * dt;
        }
        m.m[3][0] = ox;
        m.m[3][1] = oy;
        m.m[3][2] = 0.f;
    }
    // The angle accumulates in m_angle and the 2x2 block is recomputed from it, so rounding does
    // not build up in the matrix. The pivot goes into column 3, clear of the scroll in row 3.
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

// x is how far d lies between the fade's start and end. With start 10, end 30 and d = 15, x is
// 0.25: the default case answers 0.25, and with density 0.5 case 1 gives exp(-2), about 0.135, and
// case 2 gives exp(-4), about 0.018. Case 3 ignores the distance.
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
        // x = 0 is answered directly because the division would give an infinity, or NaN for a
        // density of 0.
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
    // Only NaN differs from itself. It has to be caught before the comparison below, which is
    // false for NaN and would answer 1, fully visible.
    if (factor != factor)
        factor = 0.f;
    return factor < 1.f ? factor : 1.f;
}

// Multiplies the global colour's alpha by the fade for the distance in z between the main camera
// and the primitive being drawn. m_currentPrimitiveDepth is set per node by drawZlistPrimitives,
// so the result belongs to that node only. Without a main camera the distance is measured from z =
// 0.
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

// After-effects go to their own list whatever the target asked for, because drawPrimitives has to
// expand them first. A request for the internal target falls back to the main list when that
// target is not in use, so the primitive is still drawn.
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

// The order matters: effects are moved first so that they are sorted along with the main
// primitives, and the internal target is drawn before the main list, whose RT_Internal effects are
// queued only while that target is in use.
void GFXAdapter::drawPrimitives() {
    const u32 fxCount = m_zlistAfterFx.getCount();
    if (fxCount) {
        for (u32 i = 0; i < fxCount; ++i) {
            const ZList_Node* node = m_zlistAfterFx.getNode(i);
            if (node->m_kind == GFX_ITF_REMOVED)
                continue;
            AFTERFX* record = static_cast<AFTERFX*>(node->m_primitive);
            // An effect with its own target becomes two nodes that share one record: the first
            // switches to the target at m_startDepth, the second applies the effect at m_depth.
            // Primitives sorted between the two are drawn after the switch and before the effect.
            if (record->m_renderTargetMode == AFTERFX::RT_Own)
                m_zlistMain.AddPrimitiveInZList(record, GFX_ITF_AFTERFX_START, nullptr, record->m_startDepth,
                                                ObjectRef::InvalidRef);
            else if (record->m_renderTargetMode == AFTERFX::RT_Internal && !m_internalTargetInUse)
                continue;
            m_zlistMain.AddPrimitiveInZList(record, GFX_ITF_AFTERFX, nullptr, record->m_depth, ObjectRef::InvalidRef);
        }
        // The main list's new nodes point at the effect records, not at this list's nodes, so it
        // can be emptied now. The records themselves must live until the main list is drawn.
        m_zlistAfterFx.ZList_reset();
    }
    if (m_internalTargetInUse) {
        // Runs even when nothing was queued for the target, so the prepare and end calls stay
        // paired and the target is set up on every frame that uses it.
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

// Draws the nodes in sorted order. The kind alone decides what m_primitive is cast to, so whoever
// queues a node must pass a kind that matches the object. The node's depth is published first
// because setGfxMatAlphaFade reads it during the draw.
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
            // Back to the neutral colours, so that a following node that sets none does not
            // inherit this mesh's tint or fog.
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
            // Worked out once, because prepareAfterFx and endAfterfx bracket the draw and must get
            // the same value.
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
            // A call that does not append starts a line and an appended one continues it. A call
            // at x = 100 that advances 40 leaves running.x at 140; an appended call with position
            // x = 5 is then written at 145, and only its advance is added to running, not the 5.
            // This relies on appended calls being sorted after the one they continue.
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
            // The list owns its text calls, and a drawn one is deleted here. Clearing the pointer
            // and m_ownsText keeps the node from naming a deleted call when the list is reset.
            delete call;
            node->m_primitive = nullptr;
            node->m_ownsText = 0;
            break;
        }
        case GFX_ITF_TRAIL:
            drawTrail(static_cast<Trail*>(p));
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
            EdgeFluidLevel* level = static_cast<EdgeFluidLevel*>(p);
            setGlobalColor(level->m_colorFactor);
            if (level->m_edgeFluid)
                level->m_edgeFluid->Draw(&level->m_data, level->m_friezePos, level->m_layers);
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
    // With indices, e is a position in the index array: if entry 4 holds 9, element 4 is vertex 9.
    // Without them, e is the vertex number itself. Both the position and the number found are
    // checked.
    if (strip.m_indices) {
        if (e >= strip.m_indexCount)
            return nullptr;
        v = strip.m_indices[e];
    }
    if (v >= strip.m_vertexCount)
        return nullptr;
    // The vertex number is widened before the multiplication, so on a 64-bit platform a large byte
    // offset does not wrap at 32 bits.
    return static_cast<const u8*>(strip.m_vertices) + uPtr(v) * Strip::VertexStride;
}

} // namespace

// One refused corner drops the whole triangle. The strip loop in drawTriangles counts on this for
// its last pair.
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
        // Vertices left over after the last full triple are ignored: a count of 7 from 0 draws the
        // triangles at 0 and 3 and leaves element 6 out.
        for (u32 i = s; i + 2 < end; i += 3)
            drawStripTriangle(strip, end, i, i + 1, i + 2, texture);
        break;
    case GFX_TRIANGLE_FAN:
        // Every triangle shares the first element: five elements from 0 give (0,1,2), (0,2,3) and
        // (0,3,4).
        for (u32 i = s + 1; i + 1 < end; ++i)
            drawStripTriangle(strip, end, s, i, i + 1, texture);
        break;
    default:
        // Pairs (i, i+2, i+1) and (i+2, i+3, i+1); with an odd count the
        // last pair's second triangle would reach past the strip and is
        // refused.
        for (u32 i = s; i < end - 2; i += 2) {
            // Both triangles of a pair turn the same way, so the whole strip keeps one facing.
            // Five elements from 0 give (0,2,1), (2,3,1) and (2,4,3); the fourth, (4,5,3), is
            // refused because element 5 lies outside.
            drawStripTriangle(strip, end, i, i + 2, i + 1, texture);
            drawStripTriangle(strip, end, i + 2, i + 3, i + 1, texture);
        }
        break;
    }
}

void GFXAdapter::drawStrip(const Strip& strip, Texture* texture) { drawTriangles(strip, texture, GFX_TRIANGLE_STRIP); }

void GFXAdapter::drawTrail(Trail* trail) {
    // A trail draws immediately: its strip is written, then its mesh drawn.
    if (!trail || !trail->directDraw())
        return;
    ZOK_Mesh& mesh = trail->getMesh();
    setFogColor(mesh.m_fogColor);
    setGlobalColor(mesh.m_globalColor);
    drawMesh(mesh, 0);
    setGlobalColor(Color::white());
    setFogColor(Color::zero());
}

void GFXAdapter::cleanBufferEndOfFrame() {
    m_vertexBufferManager.cleanEndOfFrame();
    for (const ResourceID& id : m_fonts) {
        // The call is never written; it serves only to find the Font behind the id. Fonts that do
        // not resolve are passed over.
        FontCall probe;
        probe.m_font = id;
        if (Font* font = probe.getFont())
            font->manageFontCache();
    }
}

ZOK_VertexBuffer* GFXAdapter::createVertexBuffer(u32 count, u32 format, u32 stride, int dynamic, u32 usage) {
    return m_vertexBufferManager.createVertexBuffer(count, format, stride, dynamic, usage);
}

ZOK_IndexBuffer* GFXAdapter::createIndexBuffer(u32 count, int type) {
    return m_vertexBufferManager.createIndexBuffer(count, type);
}

void GFXAdapter::removeVertexBuffer(ZOK_VertexBuffer* buffer) { m_vertexBufferManager.removeVertexBuffer(buffer); }

void GFXAdapter::removeIndexBuffer(ZOK_IndexBuffer* buffer) { m_vertexBufferManager.removeIndexBuffer(buffer); }

// ---- matrices and screen projection

namespace {

bool gfxFinite(f32 v) { return std::isfinite(v); }

bool gfxMatrixFinite(const GMatrix44& m) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!gfxFinite(m.m[r][c]))
                return false;
    return true;
}

// Row vector (x, y, z, w) times m.
void gfxTransform(const GMatrix44& m, f32 x, f32 y, f32 z, f32 w, f32 out[4]) {
    for (int c = 0; c < 4; ++c)
        out[c] = x * m.m[0][c] + y * m.m[1][c] + z * m.m[2][c] + w * m.m[3][c];
}

} // namespace

Vec3d GFXAdapter::GFX_normalize(const Vec3d& v) {
    const f32 len2 = v.dot(v);
    if (len2 == 0.f)
        return Vec3d();
    // The console's estimate refined by one Newton step.
    const f32 e = 1.f / std::sqrt(len2);
    // The step pulls an estimate towards the true inverse length: for len2 = 4 an e of 0.49
    // becomes about 0.4997, while the exact 0.5 stays 0.5.
    const f32 r = e * 0.5f * (3.f - len2 * e * e);
    return v * r;
}

bool GFXAdapter::GFX_computeMatrixLookAtRH(GMatrix44& out, const Vec3d& eye, const Vec3d& target, const Vec3d& up) {
    // The z axis points from the target back to the eye, so the camera looks along its own
    // negative z. For eye (0,0,10), target (0,0,9) and up (0,1,0) the axes are the world's and the
    // translation is (0,0,-10), which puts the world origin at view z = -10.
    const Vec3d zaxis = GFX_normalize(eye - target);
    const Vec3d xaxis = GFX_normalize(up.cross(zaxis));
    const Vec3d yaxis = zaxis.cross(xaxis);
    GMatrix44 m = {{{xaxis.x, yaxis.x, zaxis.x, 0.f},
                    {xaxis.y, yaxis.y, zaxis.y, 0.f},
                    {xaxis.z, yaxis.z, zaxis.z, 0.f},
                    {-xaxis.dot(eye), -yaxis.dot(eye), -zaxis.dot(eye), 1.f}}};
    // As in the projection builders below, the result is checked in a local first, so a refused
    // matrix leaves out as it was.
    if (!gfxMatrixFinite(m))
        return false;
    out = m;
    return true;
}

bool GFXAdapter::GFX_computeMatrixPerspectiveFovRH(GMatrix44& out, f32 fov, f32 aspect, f32 zNear, f32 zFar) {
    const f32 t = std::tan(fov * 0.5f);
    if (t == 0.f || aspect == 0.f || zNear == zFar)
        return false;
    const f32 ys = 1.f / t;
    const f32 xs = ys / aspect;
    // Depth runs from 0 at the near plane to 1 at the far plane. With near 1 and far 100, q is
    // about -1.0101: view z = -1 gives 0, and z = -100 gives 100, which the division by w = 100
    // makes 1.
    const f32 q = zFar / (zNear - zFar);
    GMatrix44 m = {{{xs, 0.f, 0.f, 0.f}, {0.f, ys, 0.f, 0.f}, {0.f, 0.f, q, -1.f}, {0.f, 0.f, zNear * q, 0.f}}};
    if (!gfxMatrixFinite(m))
        return false;
    out = m;
    return true;
}

bool GFXAdapter::GFX_computeMatrixOrthoOffCenterRH(GMatrix44& out, f32 l, f32 r, f32 b, f32 t, f32 zNear, f32 zFar) {
    if (r == l || t == b || zNear == zFar)
        return false;
    // d is negative for a far plane beyond the near one, which turns view z = -zNear into depth 0
    // and z = -zFar into 1. Across, l maps to -1 and r to 1; b and t do the same vertically.
    const f32 w = r - l, h = t - b, d = zNear - zFar;
    GMatrix44 m = {{{2.f / w, 0.f, 0.f, 0.f},
                    {0.f, 2.f / h, 0.f, 0.f},
                    {0.f, 0.f, 1.f / d, 0.f},
                    {-(l + r) / w, -(t + b) / h, zNear / d, 1.f}}};
    if (!gfxMatrixFinite(m))
        return false;
    out = m;
    return true;
}

void GFXAdapter::GFX_multiplyMatrix(GMatrix44& out, const GMatrix44& a, const GMatrix44& b) {
    // Built in a local, so out may be the same matrix as a or b. With row vectors, a is applied
    // first and b second.
    GMatrix44 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    out = r;
}

// Inverts by cofactors: inv takes the transposed cofactor matrix, which is then divided by the
// determinant. Since out is written only after all of mat has been read, the two may be the same
// matrix.
bool GFXAdapter::GFX_invertMatrix(GMatrix44& out, const GMatrix44& mat) {
    const f32* m = &mat.m[0][0];
    f32 inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] -
              m[8] * m[2] * m[5];
    const f32 det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // Unlike the matrix builders above, a failure here overwrites out, with identity.
    // computeRenderMatrix does not look at the answer, so its inverses are then identity rather
    // than infinities.
    if (det == 0.f || !gfxFinite(det)) {
        out.setIdentity();
        return false;
    }
    const f32 k = 1.f / det;
    for (int i = 0; i < 16; ++i)
        (&out.m[0][0])[i] = inv[i] * k;
    return true;
}

// Must run after every change of m_world, m_view or m_projection, since the combined matrices and
// inverses are stored copies that do not follow by themselves.
void GFXAdapter::computeRenderMatrix() {
    GMatrix44 wv;
    GFX_multiplyMatrix(wv, m_world, m_view);
    GFX_multiplyMatrix(m_worldViewProj, wv, m_projection);
    GFX_multiplyMatrix(m_viewProj, m_view, m_projection);
    GFX_invertMatrix(m_viewProjInv, m_viewProj);
    // The view without its translation, as if the camera stood at the origin. Its inverse serves
    // coord2DTo3D when only the rotation counts.
    GMatrix44 rot = m_view;
    rot.m[3][0] = rot.m[3][1] = rot.m[3][2] = 0.f;
    GFX_multiplyMatrix(m_viewRotProj, rot, m_projection);
    GFX_invertMatrix(m_viewRotProjInv, m_viewRotProj);
}

void GFXAdapter::setCamera(f32 x, f32 y, f32 z, Camera* camera) {
    Vec2d a(0.f, 0.f), b(1.f, 1.f);
    if (camera) {
        a = camera->getViewportMin();
        b = camera->getViewportMax();
    }
    const f32 w = f32(m_screenWidth), h = f32(m_screenHeight);
    GFX_RECT rect;
    // The camera's viewport is given as fractions of the screen: (0,0) to (0.5,1) on 1280 by 720
    // gives the rectangle 0, 0, 640, 720. Without a camera the whole screen is used and the
    // matrices stay unchanged.
    rect.left = i32(a.x * w);
    rect.top = i32(a.y * h);
    rect.right = i32(b.x * w);
    rect.bottom = i32(b.y * h);
    setupViewport(&rect);
    if (!camera)
        return;
    // Numbers that give no projection leave the previous matrices.
    const Vec3d eye(x, y, z);
    GMatrix44 view, projection;
    // A far distance of 0 needs its own test below: the projection would be finite and pass the
    // builder's check, but q would be 0 and the last row all zero, leaving nothing to invert.
    const f32 zFar = camera->getFarPlaneDistance();
    if (!GFX_computeMatrixLookAtRH(view, eye, eye - Vec3d(0.f, 0.f, 1.f), Vec3d(0.f, 1.f, 0.f)) ||
        !GFX_computeMatrixPerspectiveFovRH(projection, camera->getFocale(), camera->getAspectRatio(),
                                           camera->getEffectiveNearPlane(), zFar) ||
        zFar == 0.f)
        return;
    // The view and projection are stored together, only once both were built, so one camera's view
    // is never combined with another's projection. The identity world makes m_worldViewProj equal
    // to m_viewProj.
    m_world.setIdentity();
    m_view = view;
    m_projection = projection;
    computeRenderMatrix();
    m_matrixCamera = camera;
}

// The division by w gives coordinates from -1 to 1 inside the view, and y is flipped because
// pixels count downwards. On 1280 by 720, clip values x = 2, y = 1, w = 4 land at pixel (960,
// 270). When w is 0, the centre with depth 0 is answered.
void GFXAdapter::compute3DTo2D(const Vec3d& p, Vec3d& out) const {
    f32 c[4];
    gfxTransform(m_viewProj, p.x, p.y, p.z, 1.f, c);
    const f32 k = c[3] != 0.f ? 1.f / c[3] : 0.f;
    out.x = (1.f + c[0] * k) * f32(m_screenWidth) * 0.5f;
    out.y = (1.f - c[1] * k) * f32(m_screenHeight) * 0.5f;
    out.z = c[2] * k;
}

namespace {

// Screen pixels and depth through an inverse projection; zero when w is 0.
void gfxUnproject(const GMatrix44& inv, f32 sx, f32 sy, f32 sd, f32 width, f32 height, f32 out[3]) {
    // Undoes the mapping of compute3DTo2D: on 1280 by 720 pixel (960, 270) becomes (0.5, 0.25). A
    // screen size of 0 is treated like pixel 0, giving -1 and 1, to avoid dividing by zero.
    const f32 nx = width != 0.f ? 2.f * sx / width - 1.f : -1.f;
    const f32 ny = height != 0.f ? 1.f - 2.f * sy / height : 1.f;
    f32 c[4];
    gfxTransform(inv, nx, ny, sd, 1.f, c);
    if (c[3] == 0.f) {
        out[0] = out[1] = out[2] = 0.f;
        return;
    }
    out[0] = c[0] / c[3];
    out[1] = c[1] / c[3];
    out[2] = c[2] / c[3];
}

} // namespace

void GFXAdapter::compute2DTo3D(const Vec3d& s, Vec3d& out) const {
    // s.z must be a projected depth such as compute3DTo2D answers, not a world z; the overload
    // below takes the world z.
    f32 r[3];
    gfxUnproject(m_viewProjInv, s.x, s.y, s.z, f32(m_screenWidth), f32(m_screenHeight), r);
    out = Vec3d(r[0], r[1], r[2]);
}

void GFXAdapter::compute2DTo3D(const Vec2d& s, f32 z, Vec3d& out) const {
    // Projecting a point on the plane at world z gives the depth the unprojection needs. With the
    // matrices from setCamera, which looks straight along z, that depth depends on z alone, so the
    // x and y taken from the camera do not change it.
    Vec3d ref(0.f, 0.f, z);
    if (View::m_mainView && View::m_mainView->getCamera()) {
        const Camera* cam = View::m_mainView->getCamera();
        if (cam->m_useReferenceXY) {
            ref.x = cam->m_referenceXY.x;
            ref.y = cam->m_referenceXY.y;
        } else {
            ref.x = cam->getPosition().x;
            ref.y = cam->getPosition().y;
        }
    }
    Vec3d projected;
    compute3DTo2D(ref, projected);
    f32 r[3];
    gfxUnproject(m_viewProjInv, s.x, s.y, projected.z, f32(m_screenWidth), f32(m_screenHeight), r);
    // The requested z is answered as given, not r[2], which went through two projections and may
    // carry rounding error.
    out = Vec3d(r[0], r[1], z);
}

// With rotationOnly the answer is relative to the camera's position, because that inverse leaves
// the translation out; otherwise it is in world coordinates. The depth is a projected one.
void GFXAdapter::coord2DTo3D(const Vec2d& s, f32 depth, Vec2d& out, bool rotationOnly) const {
    f32 r[3];
    gfxUnproject(rotationOnly ? m_viewRotProjInv : m_viewProjInv, s.x, s.y, depth, f32(m_screenWidth),
                 f32(m_screenHeight), r);
    out = Vec2d(r[0], r[1]);
}

void GFXAdapter::initializeDynamicRgbaTexture(Texture* texture, void* texels, u16 width, u16 height, u32 colorSize) {
    if (!texture)
        return;
    // The texels are attached first, so that initializeDynamicTexture already finds them on the
    // texture.
    setTextureTexels(texture, texels);
    initializeDynamicTexture(texture, width, height, Texture::PF_RGBA, colorSize, 0);
}

// Stores the pointer without copying the texels or freeing the former ones, so the caller keeps
// the memory and must leave it valid while the texture refers to it.
void GFXAdapter::setTextureTexels(Texture* texture, void* texels) {
    if (texture)
        texture->m_pixels = texels;
}

} // namespace ZOK
