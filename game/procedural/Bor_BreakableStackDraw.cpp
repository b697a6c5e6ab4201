// The breakable stack's drawing: every box of the grid, then the flying
// boxes of destroyed blocks, as quads of one vertex buffer with the UVs
// cached at load; the fragments in the particle atlas, in front.
#include <cmath>

#include "core/math/Seeder.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXTypes.h"
#include "game/procedural/Bor_BreakableStackManagerAIComponent.h"

namespace ZOK {

typedef Bor_BreakableStackManagerAIComponent M;

void M::Draw() { drawAtlas(); }

void M::writeQuad(VertexPCT* out, u32& count, u32 capacity, u32 entry, const Vec2d* k, f32 z, u32 color) {
    if (entry >= m_uvCount)
        return; // a picture the atlas does not hold
    if (!out || count >= capacity) {
        ++m_droppedQuads; // never written past the buffer's room
        return;
    }
    // Top-left, bottom-left, bottom-right, top-right, each with its UV.
    VertexPCT* v = out + 4 * count;
    for (u32 c = 0; c < 4; ++c) {
        v[c].m_pos = Vec3d(k[c].x, k[c].y, z);
        v[c].m_color = color;
        v[c].m_uv = m_uvs[4 * entry + c];
    }
    ++count;
}

void M::drawParticles(const Box& box) {
    for (const Particle& p : box.m_particles.m_particles) {
        const f32 g = p.m_scale * m_boxSize * 0.75f * 0.5f;
        Vec2d c[4] = {Vec2d(p.m_pos.x - g, p.m_pos.y + g), Vec2d(p.m_pos.x - g, p.m_pos.y - g),
                      Vec2d(p.m_pos.x + g, p.m_pos.y - g), Vec2d(p.m_pos.x + g, p.m_pos.y + g)};
        for (Vec2d& k : c)
            k = turnAbout(k, p.m_pos, p.m_angle);
        m_particlesAtlas.addQuad(i32(p.m_fragment), c[0], c[1], c[2], c[3], 0.f, packColor(1.f, 1.f, 1.f, p.m_alpha));
    }
}

void M::drawAtlas() {
    if (!m_actor)
        return;
    const f32 size = m_boxSize, m = size * m_drawMarginRatio, h = 0.5f * size, t = m_time;
    const Vec2d o = getOrigin();
    const u32 capacity = m_atlas.getCapacity();
    // The texture may load after the stack: its UVs are cached once it has.
    if (!m_uvCount && capacity)
        cacheUVs();
    VertexPCT* out = capacity && m_uvCount ? static_cast<VertexPCT*>(m_atlas.startFillVertexBuffer()) : nullptr;
    u32 count = 0;
    Seeder& seeder = Seeder::getSharedSeeder();
    const u32 white = packColor(1.f, 1.f, 1.f, 1.f);
    const u32 lit = packColor(1.f, 0.5f, 0.5f, 1.f);
    // The grid: bottom row first, right to left.
    for (u32 row = 0; row < m_gridHeight; ++row)
        for (u32 col = m_gridWidth; col-- > 0;) {
            Block* b = getBlock(row, col);
            if (!b || b->m_state == State_Gone)
                continue;
            Box* box = b->getGlobalBox(row, col);
            if (!box || !box->m_present)
                continue;
            const Vec2d c = box->m_relPos;
            Vec2d k[4] = {Vec2d(c.x - h - m, c.y + h + m), Vec2d(c.x - h - m, c.y - h - m),
                          Vec2d(c.x + h + m, c.y - h - m), Vec2d(c.x + h + m, c.y + h + m)};
            if (b->m_shaking || b->m_state == State_AboutToFall) {
                const f32 u1 = seeder.GetFloat(), u2 = seeder.GetFloat();
                const f32 ax = 0.01f + 0.001f * u1;
                Vec2d s;
                if (b->m_shaking) {
                    // After a hit or a landing the box only rises.
                    const f32 ay = 0.06f + 0.006f * u2;
                    s = Vec2d(ax * std::sin(40.f * t), 0.5f * ay * (1.f + std::sin(58.f * t)));
                } else {
                    const f32 ay = 0.03f + 0.003f * u2;
                    s = Vec2d(ax * std::sin(40.f * t), ay * std::sin(58.f * t));
                }
                for (Vec2d& q : k)
                    q += s;
            }
            u32 color = white;
            if (b->m_explosionPending) {
                if (b->m_blinkLit) {
                    if (b->m_blinkTimer <= 0.f) {
                        b->m_blinkTimer = 0.4f;
                        b->m_blinkLit = 0;
                    }
                } else if (b->m_blinkTimer <= 0.f) {
                    const f32 d = 0.1f - 0.025f * f32(b->m_blinkCount);
                    b->m_blinkTimer = d < 0.025f ? 0.025f : (d > 0.1f ? 0.1f : d);
                    b->m_blinkLit = 1;
                    ++b->m_blinkCount;
                }
                if (b->m_blinkLit)
                    color = lit;
            }
            for (Vec2d& q : k)
                q = o + q;
            writeQuad(out, count, capacity, box->m_atlasPlayer.getCurAtlas(), k, 0.f, color);
            drawParticles(*box);
        }
    // The flying boxes, at their world positions, turned and fading.
    for (Block* b : m_blocks) {
        if (!b || b->m_state != State_Flying)
            continue;
        const u32 color = packColor(1.f, 1.f, 1.f, b->m_alpha);
        for (Box* box : b->m_boxes) {
            if (!box->m_present)
                continue;
            const Vec2d c = box->m_relPos;
            Vec2d k[4] = {Vec2d(c.x - h - m, c.y + h + m), Vec2d(c.x - h - m, c.y - h - m),
                          Vec2d(c.x + h + m, c.y - h - m), Vec2d(c.x + h + m, c.y + h + m)};
            for (Vec2d& q : k)
                q = turnAbout(q, c, box->m_angle);
            writeQuad(out, count, capacity, box->m_atlasPlayer.getCurAtlas(), k, box->m_depthOffset, color);
            drawParticles(*box);
        }
    }
    if (out) {
        m_atlas.endFillVertexBuffer();
        m_atlas.drawVertexBuffer(m_actor->getDepth(), count);
    }
    m_particlesAtlas.draw(m_actor->getDepth() + 0.1f);
}

} // namespace ZOK
