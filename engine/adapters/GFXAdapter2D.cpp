// The sixteen 2D layers: queuing by kind and the pass that draws them after
// the world, layer 15 first so that layer 0 ends up on top.
#include "core/math/Vec3d.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/animation/AnimMeshScene.h"
#include "engine/display/AFTERFX.h"
#include "engine/display/FontCall.h"
#include "engine/display/Trail.h"

namespace ZOK {

void PrimitivesContainer2d::clear() {
    m_meshes.clear();
    m_animMeshes.clear();
    m_texts.clear(); // the copies stay, for the next frame's texts
    m_quads.clear();
    m_trails.clear();
    m_afx.clear();
}

bool PrimitivesContainer2d::empty() const {
    return m_meshes.empty() && m_animMeshes.empty() && m_texts.empty() && m_quads.empty() && m_trails.empty() &&
           m_afx.empty();
}

void GFXAdapter::addPrimitive2d(const Vec2d& pos, const Vec2d& size, int layer, PRIMITIVETYPE kind, void* primitive,
                                const FontCall* text, const Quad2DInfo* quad, AFTERFX* afx, int frontSet) {
    // Only the front set is ever drawn and emptied: anything queued
    // elsewhere would pile up for the whole run.
    if (!frontSet)
        return;
    if (layer < 0)
        layer = 0;
    else if (layer > int(LayerCount) - 1)
        layer = int(LayerCount) - 1;
    PrimitivesContainer2d& c = m_layers[layer];
    switch (kind) {
    case GFX_QUADS:
        if (quad)
            c.m_quads.push_back(*quad);
        break;
    case GFX_ITF_MESH:
        if (primitive)
            c.m_meshes.push_back(PrimMeshInfo{pos, size, static_cast<ZOK_Mesh*>(primitive)});
        break;
    case GFX_ITF_ANIMSCENE:
        if (primitive)
            c.m_animMeshes.push_back(PrimAnimMeshInfo{pos, size, static_cast<AnimMeshScene*>(primitive)});
        break;
    case GFX_ITF_AFTERFX:
        if (afx)
            c.m_afx.push_back(PrimAFXInfo{afx});
        break;
    case GFX_ITF_FONT:
        if (text)
            c.m_texts.push_back(*text);
        break;
    case GFX_ITF_TRAIL:
        if (primitive)
            c.m_trails.push_back(PrimTrailInfo{static_cast<Trail*>(primitive)});
        break;
    default:
        break;
    }
}

void GFXAdapter::render2D() {
    init2DRender();
    drawPrimitives2d(m_layers);
    end2DRender();
}

namespace {

// Scale (sx, sy, 1) then translation (x, y, 0), row-vector form.
GMatrix44 layerMatrix(f32 sx, f32 sy, f32 x, f32 y) {
    GMatrix44 m;
    m.setIdentity();
    m.m[0][0] = sx;
    m.m[1][1] = sy;
    m.m[3][0] = x;
    m.m[3][1] = y;
    return m;
}

} // namespace

void GFXAdapter::drawPrimitives2d(PrimitivesContainer2d* layers) {
    const f32 screenHeight = f32(m_screenHeight);
    Vec3d running; // the chained text position, carried from layer to layer
    for (int l = int(LayerCount) - 1; l >= 0; --l) {
        PrimitivesContainer2d& c = layers[l];
        if (c.empty())
            continue;
        for (const PrimMeshInfo& info : c.m_meshes) {
            ZOK_Mesh* mesh = info.m_mesh;
            mesh->m_matrix = layerMatrix(info.m_size.x, -info.m_size.y, info.m_pos.x, screenHeight - info.m_pos.y);
            if (mesh->m_vertexKind == ZOK_Mesh::VK_PT1)
                drawMeshPT(*mesh, 0);
            else
                drawMesh(*mesh, 0);
        }
        for (const PrimAnimMeshInfo& info : c.m_animMeshes) {
            AnimMeshScene* scene = info.m_scene;
            // A scene whose draw has not made its patch mesh yet has nothing
            // to place.
            if (scene->m_patchMeshes.empty() || !scene->m_patchMeshes[0])
                continue;
            scene->m_patchMeshes[0]->m_matrix =
                layerMatrix(info.m_size.x, info.m_size.y, info.m_pos.x, screenHeight - info.m_pos.y);
            scene->m_draw.Draw(scene);
            if (scene->m_flags != 0)
                scene->m_flags = 0;
        }
        for (const PrimTrailInfo& info : c.m_trails)
            drawTrail(info.m_trail);
        // Each text after its background; the running position chains
        // appended texts.
        for (const FontCall& call : c.m_texts)
            drawText2D(call, running);
        for (const Quad2DInfo& q : c.m_quads)
            drawQuad2D(q.m_x, q.m_y, q.m_width, q.m_height, q.m_z, q.m_color, q.m_texture, &q.m_uvStart, &q.m_uvEnd);
        // After-effects last, over the layer's own drawing: the glow, the
        // colour screen and the bright border take the picture themselves
        // (flag 1), the others from the copy the prepare step makes.
        for (const PrimAFXInfo& info : c.m_afx) {
            AFTERFX* fx = info.m_afx;
            if (!fx)
                continue;
            const int flag = (fx->m_type == 2 || fx->m_type == 9 || fx->m_type == 16) ? 1 : 0;
            prepareAfterFx(flag);
            AFTERFX_drawOne(fx);
            endAfterfx(flag, fx->m_blendMode);
        }
        c.clear();
    }
}

} // namespace ZOK
