// The overlay mesh: one vertex buffer of 28-byte vertices and one element
// drawn with blend mode 6; its eight patch offsets, recomputed each time
// the mesh is drawn, move the top vertices of the quads.
#include <cmath>
#include <cstring>

#include "core/math/Trigonometry.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/frieze/MeshOverlayData.h"

namespace ZOK {

// Both lists belong to this call: on every path they are deleted and the caller's pointers set to
// null. m_meshOverlayData is overwritten without a look at its old value, so an earlier overlay
// has to go through clearMeshOverlayData first.
void Frise::buildMesh_Overlay(OverlayVertexList*& vertices, OverlayIndexList*& indices, const Matrix44* matrix) {
    if (!vertices || !indices) {
        delete vertices;
        delete indices;
        vertices = nullptr;
        indices = nullptr;
        return;
    }
    const FriseConfig* config = getConfig();
    const i32 texture = getFirstNoFillTextureIndex(config);
    const u32 count = vertices->size();
    if (config && texture != -1 && count >= 3 && !isMeshTooLarge(count)) {
        MeshOverlayData* data = new (MemoryId::mId_Frieze) MeshOverlayData();
        m_meshOverlayData = data;
        const VertexPCBT* v = vertices->data();
        // The box grows from the indices, not the vertex list, so a vertex that no triangle names
        // does not widen it; an index past the vertices is skipped rather than read out of bounds.
        for (u32 i = 0; i < indices->size(); ++i) {
            const u16 index = (*indices)[i];
            if (index < count)
                data->m_aabb.grow(Vec2d(v[index].m_pos.x, v[index].m_pos.y));
        }
        if (matrix)
            std::memcpy(data->m_matrix.m, matrix->m, sizeof(matrix->m));
        if (GFXAdapter* gfx = GFXAdapter::instance()) {
            ZOK_VertexBuffer* vb =
                gfx->createVertexBuffer(count, OverlayVertexFormat, sizeof(VertexPCBT), 0, OverlayVertexKind);
            void* out = nullptr;
            if (vb && gfx->getVertexBufferManager().LockVertexBuffer(vb, &out)) {
                std::memcpy(out, v, count * sizeof(VertexPCBT));
                gfx->getVertexBufferManager().UnlockVertexBuffer(vb);
            }
            data->m_vertexBuffer = vb;
        }
        ZOK_MeshElement& element = data->addElement();
        setMeshElement(element, config, indices->size(), u32(texture));
        // Has to follow setMeshElement, which assigns the whole texture material and would
        // overwrite the blend mode.
        element.m_material.m_blendMode = OverlayBlendMode;
        if (ZOK_IndexBuffer* ib = element.m_indexBuffer) {
            void* out = nullptr;
            ib->Lock(&out);
            if (out) {
                std::memcpy(out, indices->data(), indices->size() * sizeof(u16));
                ib->Unlock();
            }
        }
    }
    delete vertices;
    delete indices;
    vertices = nullptr;
    indices = nullptr;
}

void Frise::initOverlay(const VertexAnim* anim) {
    MeshOverlayData* data = m_meshOverlayData;
    if (!data || !anim)
        return;
    f32 c, s;
    CosSin_0_2pi_a(anim->m_direction, &c, &s);
    data->m_swayDirection = Vec2d(c, s);
    // w points into the member array, so the three angles keep their advance and a second call
    // goes on from there: with w[0] at 0 and a rotation step of 0.5, the eight phases run from 0
    // to 3.5 and w[0] ends at 4.
    f32* w = m_recomputeData.m_vertexAnimWork;
    for (u32 i = 0; i < ZOK_Mesh::PatchOffsetCount; ++i) {
        data->m_swayBase[i] = Vec2d(std::cos(w[1]), std::sin(w[2]));
        data->m_swayPhase[i] = Vec2d(std::cos(w[0]), std::sin(w[0]));
        w[0] += anim->m_rotationStep;
        w[1] += anim->m_cosPhaseStep;
        w[2] += anim->m_sinPhaseStep;
    }
}

void Frise::setMeshOverlayDataMatrix(const VertexAnim* anim) {
    MeshOverlayData* data = m_meshOverlayData;
    if (!data || !anim)
        return;
    f32 c1, s1, c2, s2;
    CosSin_0_2pi_a(m_time * anim->m_speed + m_animPhaseOffset, &c1, &s1);
    CosSin_0_2pi_a(m_animPhase, &c2, &s2);
    const f32 cd = data->m_swayDirection.x;
    const f32 sd = data->m_swayDirection.y;
    // Angle addition: cs and sn are the cosine and sine of the sway direction plus m_animPhase.
    const f32 cs = cd * c2 - sd * s2;
    const f32 sn = cd * s2 + sd * c2;
    for (u32 i = 0; i < ZOK_Mesh::PatchOffsetCount; ++i) {
        const f32 ci = data->m_swayPhase[i].x;
        const f32 si = data->m_swayPhase[i].y;
        // The inner brackets are the cosine and sine of the time angle plus this patch's phase, so
        // the offset runs round an ellipse about m_swayBase, then is scaled and turned. With
        // amplitude 2, base 1, scale 1 and a summed angle of 0, x is 3; a quarter turn sends (3,
        // 0) to (0, 3).
        const f32 x = anim->m_scaleX * (anim->m_amplitudeX * (c1 * ci - s1 * si) + data->m_swayBase[i].x);
        const f32 y = anim->m_scaleY * (anim->m_amplitudeY * (s1 * ci + c1 * si) + data->m_swayBase[i].y);
        data->m_patchOffsets[i] = Vec2d(x * cs - y * sn, x * sn + y * cs);
    }
}

void Frise::clearMeshOverlayData() {
    MeshOverlayData* data = m_meshOverlayData;
    if (!data)
        return;
    // Taken off the render lists while the mesh is still whole, before its buffers and then the
    // object itself are freed.
    if (GFXAdapter* gfx = GFXAdapter::instance())
        gfx->removePrimitiveFromRenderLists(GFX_ITF_MESH, static_cast<ZOK_Mesh*>(data));
    if (data->m_vertexBuffer) {
        FreeVB(data->m_vertexBuffer);
        data->m_vertexBuffer = nullptr;
    }
    for (ZOK_MeshElement& element : data->m_elements)
        if (element.m_indexBuffer) {
            FreeIB(element.m_indexBuffer);
            element.m_indexBuffer = nullptr;
        }
    delete data;
    m_meshOverlayData = nullptr;
}

} // namespace ZOK
