// Drawing a particle generator: the frame's lights folded into one ambient
// colour, four vertices per live particle written in order into the
// generator's vertex buffer, and one mesh queued in the depth-sorted list,
// in the 2D list (screen-space generators) or through an off-screen
// impostor target.
#include <cmath>

#include "core/id/ObjectRef.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/RenderTarget.h"
#include "engine/display/ParticleGenerator.h"
#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"

namespace ZOK {

namespace {

// A pivot within this distance of zero on both axes counts as no pivot, and fillNormal then builds
// a centred quad.
constexpr f32 PivotEpsilon = 9.999999747378752e-06f;

// Writes one vertex. uvScale is 2 on a mirrored axis, so a coordinate of 1 becomes 2 and the
// mirror addressing set in drawParticles shows the texture followed by its reflection.
void put(VertexPCT& v, const Vec3d& pos, u32 color, f32 u, f32 w, const Vec2d& uvScale) {
    v.m_pos = pos;
    v.m_color = color;
    v.m_uv = Vec2d(u * uvScale.x, w * uvScale.y);
}

Vec3d cross(const Vec3d& a, const Vec3d& b) {
    return Vec3d(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// A zero vector is returned unchanged in place of a division by zero; the negated test also
// catches a NaN length.
Vec3d unit(const Vec3d& v) {
    const f32 len2 = v.x * v.x + v.y * v.y + v.z * v.z;
    if (!(len2 > 0.f))
        return Vec3d();
    const f32 inv = 1.f / std::sqrt(len2);
    return v * inv;
}

// The result tells only whether the resource is loaded. The texture is null when the resource is
// of another type, which is why fillNormal tests the pointer before asking for an atlas.
bool textureLoaded(const ParticleGeneratorParameters& params, Texture*& texture) {
    Resource* r = params.m_texture.getResource();
    texture = (r && r->getType() == Resource::ResourceType_Texture) ? static_cast<Texture*>(r) : nullptr;
    return r && r->isPhysicallyLoaded();
}

} // namespace

// R and U are the quad's half axes after rotation, and each corner is the centre plus or minus
// both. With angle 0 and size (2, 4), R is (1, 0) and U is (0, 2), so the corners run (-1, 2),
// (-1, -2), (1, -2), (1, 2) around the position.
void Quad_ToVB(VertexPCT* out, f32 angle, u32 color, const Vec3d& pos, const Vec2d& size, const UVdata& uv,
               const Vec2d& uvScale) {
    const f32 c = std::cos(angle), s = std::sin(angle);
    const Vec3d R(c * size.x * 0.5f, s * size.x * 0.5f, 0.f);
    const Vec3d U(-s * size.y * 0.5f, c * size.y * 0.5f, 0.f);
    put(out[0], pos + U - R, color, uv.m_uv0.x, uv.m_uv0.y, uvScale);
    put(out[1], pos - U - R, color, uv.m_uv0.x, uv.m_uv1.y, uvScale);
    put(out[2], pos - U + R, color, uv.m_uv1.x, uv.m_uv1.y, uvScale);
    put(out[3], pos + U + R, color, uv.m_uv1.x, uv.m_uv0.y, uvScale);
}

// The pivot is added to each corner before the rotation, so the quad turns around the particle's
// position and not around its own centre. With pivot (1, 0), size (2, 2) and angle 0, x runs from
// 0 to 2; a quarter turn moves the quad's centre from (1, 0) to (0, 1).
void Quad_ToVBPivot(VertexPCT* out, const ZOK_Particle* p, const UVdata& uv, const Vec2d& uvScale) {
    const f32 hx = p->m_size.x * 0.5f, hy = p->m_size.y * 0.5f;
    const f32 c = std::cos(p->m_angle), s = std::sin(p->m_angle);
    const u32 color = p->m_color.packed();
    auto corner = [&](f32 ax, f32 ay) {
        const f32 x = p->m_pivot.x + ax, y = p->m_pivot.y + ay;
        return Vec3d(p->m_pos.x + x * c - y * s, p->m_pos.y + x * s + y * c, p->m_pos.z);
    };
    put(out[0], corner(-hx, -hy), color, uv.m_uv0.x, uv.m_uv0.y, uvScale);
    put(out[1], corner(-hx, hy), color, uv.m_uv0.x, uv.m_uv1.y, uvScale);
    put(out[2], corner(hx, hy), color, uv.m_uv1.x, uv.m_uv1.y, uvScale);
    put(out[3], corner(hx, -hy), color, uv.m_uv1.x, uv.m_uv0.y, uvScale);
}

// Builds a quad stretched along the velocity D and turned towards the view: S is perpendicular to
// both, and u runs along D while v runs along S. A particle at rest has zero D and S, so its four
// corners coincide and nothing shows.
void Quad_ToVBOrient(VertexPCT* out, const ZOK_Particle* p, const Vec2d& pivot, const UVdata& uv,
                     const Vec2d& uvScale) {
    Vec3d view(0.f, 0.f, 1.f);
    // Without an adapter or a view matrix the view axis stays +z.
    if (GFXAdapter* gfx = GFXAdapter::instance())
        if (const GMatrix44* m = gfx->getViewMatrix())
            view = Vec3d(m->m[0][2], m->m[1][2], m->m[2][2]);
    const Vec3d D = unit(p->m_vel);
    const Vec3d S = unit(cross(D, view));
    const f32 hx = p->m_size.x * 0.5f, hy = p->m_size.y * 0.5f;
    // The pivot is a fraction of the size here. With size (2, 2) and pivot (0.5, 0), ox is 1, so
    // the quad reaches 2 to the -S side and 0 to the +S side.
    const f32 ox = pivot.x * p->m_size.x, oy = pivot.y * p->m_size.y;
    const f32 sMinus = hx + ox, sPlus = hx - ox, dPlus = hy - oy, dMinus = hy + oy;
    const u32 color = p->m_color.packed();
    const Vec3d& P = p->m_pos;
    put(out[0], P - S * sMinus + D * dPlus, color, uv.m_uv0.x, uv.m_uv0.y, uvScale);
    put(out[1], P - S * sMinus - D * dMinus, color, uv.m_uv1.x, uv.m_uv0.y, uvScale);
    put(out[2], P + S * sPlus - D * dMinus, color, uv.m_uv1.x, uv.m_uv1.y, uvScale);
    put(out[3], P + S * sPlus + D * dPlus, color, uv.m_uv0.x, uv.m_uv1.y, uvScale);
}

void ZOK_ParticleGenerator::addlight(const LightInfo& light) {
    if (m_params.m_disableLight)
        return;
    // The capacity grows by doubling: 2, 4, 8 and so on.
    if (m_lights.size() == m_lights.capacity())
        m_lights.reserve(m_lights.empty() ? 2 : 2 * m_lights.size());
    m_lights.push_back(light);
}

// Lights last for one render. They are dropped even when nothing could be drawn, so addlight has
// to be called again before the next one.
void ZOK_ParticleGenerator::render() {
    if (m_params.m_useImpostor)
        impostorRender();
    else
        drawParticles(0);
    m_lights.clear();
}

// Folds the lights into m_ambientColor by summing their colours into acc and their influence into
// w, then blending from white towards the sum by w. With no lights the particles keep their own
// colours.
void ZOK_ParticleGenerator::lightProcess() {
    if (m_params.m_disableLight)
        return;
    if (m_lights.empty()) {
        m_ambientColor = Color(1.f, 1.f, 1.f, 1.f);
        return;
    }
    Color acc(0.f, 0.f, 0.f, 0.f);
    f32 w = 0.f;
    const Vec3d& pos = m_params.m_position;
    for (const LightInfo& light : m_lights) {
        f32 d;
        // Distance to the box instead of the position: the larger of the x and y gaps outside the
        // box, combined with the depth gap. For a box centred at the origin with half sizes 2 and
        // 1 and a light at (5, 2), the gaps are 3 and 1; with a depth gap of 4, d is sqrt(9 + 16)
        // = 5.
        if (light.m_useBoxDistance) {
            const AABB& box = m_params.m_boundingBox;
            const f32 cx = 0.5f * (box.m_min.x + box.m_max.x), cy = 0.5f * (box.m_min.y + box.m_max.y);
            const f32 hx = 0.5f * (box.m_max.x - box.m_min.x), hy = 0.5f * (box.m_max.y - box.m_min.y);
            const f32 ex = std::fmax(std::fabs(light.m_position.x - cx) - hx, 0.f);
            const f32 ey = std::fmax(std::fabs(light.m_position.y - cy) - hy, 0.f);
            const f32 m = std::fmax(ex, ey);
            const f32 dz = pos.z - light.m_position.z;
            d = std::sqrt(m * m + dz * dz);
        } else {
            const Vec3d v = light.m_position - pos;
            d = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        }
        // Past this test d is below the far radius, so in the falloff branch, where d is at least
        // the near radius, the divisor is positive.
        if (d >= light.m_radFar)
            continue;
        const Color& c = light.m_color;
        // A type 0 light adds its full colour but no weight, so on its own it leaves the result
        // white.
        if (light.m_type == 0) {
            acc = Color(acc.m_r + c.m_r, acc.m_g + c.m_g, acc.m_b + c.m_b, acc.m_a + c.m_a);
        } else if (light.m_type == 1) {
            if (d < light.m_radNear) {
                acc = Color(acc.m_r + c.m_r, acc.m_g + c.m_g, acc.m_b + c.m_b, acc.m_a + c.m_a);
                w = 1.f;
            } else {
                // Linear falloff from 1 at the near radius to 0 at the far one: with radii 2 and
                // 10 and d = 4, t is 1 - 2 / 8 = 0.75.
                const f32 t = 1.f - (d - light.m_radNear) / (light.m_radFar - light.m_radNear);
                acc = Color(acc.m_r + c.m_r * t, acc.m_g + c.m_g * t, acc.m_b + c.m_b * t, acc.m_a + c.m_a * t);
                w += t;
            }
        }
    }
    // Overlapping lights can add up to more than 1, which would push the blend past the summed
    // colour.
    if (w > 1.f)
        w = 1.f;
    // A single light with red 0.4 and t = 0.75 gives a sum of 0.3 and a weight of 0.75, hence 1 +
    // (0.3 - 1) * 0.75 = 0.475.
    m_ambientColor = Color(1.f + (acc.m_r - 1.f) * w, 1.f + (acc.m_g - 1.f) * w, 1.f + (acc.m_b - 1.f) * w, 1.f);
}

// Writes the four vertices of one particle. The atlas frame and flips settle the texture rectangle
// first, then the angle mode and pivot choose the quad builder; without an atlas or with a
// negative frame, the default UVdata is used.
void ZOK_ParticleGenerator::fillNormal(const ZOK_Particle* p, const Texture* texture, VertexPCT* out,
                                       Vec2d uvScale) const {
    UVdata uv;
    if (texture && texture->getAtlas() && p->m_frame >= 0)
        uv = texture->getAtlas()->getUVDatabyIndex(p->m_frame);
    // Swapping the two edges mirrors the image without moving any corner.
    if (p->has(ZOK_Particle::Flag_FlipU)) {
        const f32 u = uv.m_uv0.x;
        uv.m_uv0.x = uv.m_uv1.x;
        uv.m_uv1.x = u;
    }
    if (p->has(ZOK_Particle::Flag_FlipV)) {
        const f32 v = uv.m_uv0.y;
        uv.m_uv0.y = uv.m_uv1.y;
        uv.m_uv1.y = v;
    }
    const bool oriented = m_params.m_angleMode == ParticleGeneratorParameters::AngleMode_Oriented;
    if (std::fabs(p->m_pivot.x) <= PivotEpsilon && std::fabs(p->m_pivot.y) <= PivotEpsilon) {
        if (oriented)
            Quad_ToVBOrient(out, p, p->m_pivot, uv, uvScale);
        else
            Quad_ToVB(out, p->m_angle, p->m_color.packed(), p->m_pos, p->m_size, uv, uvScale);
    } else if (oriented) {
        // This is the generator's pivot, which Quad_ToVBOrient scales by the particle's size; the
        // particle's own pivot only selects the branch.
        Quad_ToVBOrient(out, p, m_params.m_pivot, uv, uvScale);
    } else {
        Quad_ToVBPivot(out, p, uv, uvScale);
    }
}

// Lights, fills the vertex buffer, sets up the single mesh element and then draws or queues it.
// Returns 1 when the mesh was submitted and 0 when there was nothing to draw or a resource was not
// ready.
int ZOK_ParticleGenerator::drawParticles(int impostorPass) {
    Texture* texture = nullptr;
    if (!textureLoaded(m_params, texture) || m_activeCount == 0)
        return 0;
    GFXAdapter* gfx = GFXAdapter::instance();
    ZOK_VertexBuffer* vb = m_mesh.m_vertexBuffer;
    if (!gfx || !vb || m_mesh.m_elements.empty())
        return 0;
    lightProcess();
    // The buffer holds capacity quads (twice as many with depth stacking);
    // never more are written, whatever a manual list holds.
    const u32 quadRoom = m_vertexCount / 4;
    const u32 quads = m_liveCount < quadRoom ? m_liveCount : quadRoom;
    if (quads == 0)
        return 0;
    void* data = nullptr;
    if (!gfx->getVertexBufferManager().LockVertexBuffer(vb, &data) || !data)
        return 0;
    const Vec2d uvScale(m_params.m_mirrorU ? 2.f : 1.f, m_params.m_mirrorV ? 2.f : 1.f);
    VertexPCT* cursor = static_cast<VertexPCT*>(data);
    u32 written = 0, alive = 0;
    // Counts each living particle but writes only while there is room, so the difference
    // afterwards is the number dropped: with 130 alive and 100 quads, m_droppedQuads is 30.
    auto write = [&](const ZOK_Particle* p) {
        ++alive;
        if (written >= quads)
            return;
        fillNormal(p, texture, cursor, uvScale);
        cursor += 4;
        ++written;
    };
    if (m_params.m_updateMode == ParticleGeneratorParameters::UpdateMode_Manual) {
        for (const ZOK_Particle* p = m_manualList; p; p = p->m_next)
            if (p->has(ZOK_Particle::Flag_Alive))
                write(p);
    } else {
        // Living particles may sit anywhere in the array, so all slots are scanned; the cursor
        // moves only on a write, which leaves the quads packed without gaps.
        for (u32 i = 0; i < m_capacity; ++i)
            if (m_particles[i].has(ZOK_Particle::Flag_Alive))
                write(&m_particles[i]);
    }
    m_droppedQuads = alive - written;
    gfx->getVertexBufferManager().UnlockVertexBufferUsage(vb, written * 4 * u32(sizeof(VertexPCT)));
    // Depth-stacked generators write their quads but draw none: no drawing
    // path reads their sort list.
    const u32 drawn = m_params.m_depthStacking ? 0 : written;
    if (drawn == 0)
        return 0;
    ZOK_MeshElement& e = m_mesh.m_elements[0];
    e.m_startIndex = 0;
    // Two triangles per quad: 10 quads are 40 vertices and 60 indices.
    e.m_count = 6 * drawn;
    e.m_material.m_textureId = m_params.m_texture;
    e.m_material.m_blendMode = m_params.m_blendMode;
    e.m_material.m_texAddressU = m_params.m_mirrorU ? GFXTADDRESS_MIRROR : GFXTADDRESS_CLAMP;
    e.m_material.m_texAddressV = m_params.m_mirrorV ? GFXTADDRESS_MIRROR : GFXTADDRESS_CLAMP;
    // The light colour, or white when lighting is off, is multiplied by the colour factor, and
    // m_alpha then fades the alpha alone.
    Color color = m_params.m_disableLight ? Color(1.f, 1.f, 1.f, 1.f)
                                          : Color(m_ambientColor.m_r, m_ambientColor.m_g, m_ambientColor.m_b, 1.f);
    color = color * m_colorFactor;
    color.m_a *= m_alpha;
    m_mesh.m_globalColor = color;
    // The impostor pass draws at once, because impostorRender has its target bound only around
    // this call; the lists below are not used.
    if (impostorPass) {
        gfx->drawMesh(m_mesh, 0);
        if (m_params.m_useImpostor && m_impostorTarget) {
            gfx->startImpostorAlphaRendering(m_impostorTarget);
            gfx->drawMesh(m_mesh, 0);
        }
        return 1;
    }
    if (m_params.m_useMatrix || m_params.m_localSpace)
        m_mesh.m_matrix = m_transform;
    else
        m_mesh.m_matrix.setIdentity();
    // Only the depth-sorted list uses this value.
    const f32 depth = (m_params.m_useZAsDepth ? m_params.m_position.z : m_params.m_depth) + m_params.m_depthOffset;
    if (m_template && m_template->m_screenSpace) {
        const f32 w = f32(gfx->getScreenWidth());
        gfx->addPrimitive2d(Vec2d(m_params.m_position.x, m_params.m_position.y), Vec2d(w, -w), 0, GFX_ITF_MESH, &m_mesh,
                            nullptr, nullptr, nullptr, 1);
    } else {
        gfx->addPrimitiveInZList(&m_mesh, GFX_ITF_MESH, nullptr, depth, i32(m_renderInTarget), ObjectRef::InvalidRef);
    }
    return 1;
}

// Renders the particles into an off-screen target and then, if asked, queues one textured quad in
// their place. The target is created on first use with the size set at that time, and kept for
// later frames.
void ZOK_ParticleGenerator::impostorRender() {
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!gfx)
        return;
    if (!m_impostorTarget) {
        m_impostorTarget = gfx->getNewRenderTarget();
        if (!m_impostorTarget)
            return;
        m_impostorTarget->create(f32(m_params.m_impostorWidth), f32(m_params.m_impostorHeight));
    }
    AABB box = m_params.m_boundingBox;
    // A fixed box is relative to the generator and has to be moved to its position; a dynamic one
    // is used as it is.
    if (!m_dynamicBox) {
        const Vec2d at(m_params.m_position.x, m_params.m_position.y);
        box = AABB(box.m_min + at, box.m_max + at);
    }
    gfx->startImpostorRendering(m_impostorTarget, box.m_min.x, box.m_min.y, box.m_max.x, box.m_max.y, 1);
    drawParticles(1);
    gfx->stopImpostorRendering(m_impostorTarget);
    // The target has been filled by now, so it is up to date even when no quad is shown.
    if (!m_params.m_drawImpostor)
        return;
    const f32 w = box.m_max.x - box.m_min.x, h = box.m_max.y - box.m_min.y;
    m_impostorQuad.m_pos = Vec3d(m_params.m_position.x + w * 0.5f, m_params.m_position.y, m_params.m_position.z);
    m_impostorQuad.m_size = Vec2d(w, h);
    // Opaque white leaves the target's colours unchanged, and the UVs from 0 to 1 cover the whole
    // target.
    m_impostorQuad.m_color = 0xFFFFFFFFu;
    m_impostorQuad.m_uvStart = Vec2d(0.f, 0.f);
    m_impostorQuad.m_uvEnd = Vec2d(1.f, 1.f);
    gfx->addPrimitiveInZList(&m_impostorQuad, GFX_ITF_3DQUAD, m_impostorTarget->getTexture(),
                             m_params.m_position.z + m_params.m_depthOffset, 0, ObjectRef::InvalidRef);
}

} // namespace ZOK
