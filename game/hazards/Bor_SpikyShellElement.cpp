/*
 * Drives one shell of the trap through a frame and turns its state into hits and vertices. A
 * distance passed to signalNearestEnemy picks the state, then updateCurrentState turns that state
 * into a target extension, moves the spike towards it, and tests the spike against the enemies at
 * its new place. The distance has to be signalled first, because the attack reads the stored value
 * for its speed. Collision and drawing both take the spike from getSpikeGeometry and the current
 * extension, and fillBuffers changes nothing in the shell. The scratch list and triangle are
 * shared by all shells, so their contents last only until the next use.
 */
#include "game/hazards/Bor_SpikyShellElement.h"

#include <algorithm>
#include <cmath>

#include "engine/actors/Actor.h"
#include "engine/adapters/GFXTypes.h"
#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "engine/physics/PhysCollisionSolver.h"
#include "engine/physics/PhysShapes.h"
#include "game/hazards/Bor_SpikyShellTrapComponent.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/triggers/PhantomComponent.h"

namespace ZOK {

// Sets geometry, tiles and the spike tile timer, but not state, state time or extension. A newly
// built shell has those from its member initialisers; one that was already running would keep
// them.
void Bor_SpikyShellElement::setup(Actor* actor, const Bor_SpikyShellTrapComponent_Template* tpl, u32 backTile,
                                  u32 frontTile, u32 spikeTile, const Vec3d& position, const Vec3d& normal,
                                  const Vec3d& widthVector, const Vec3d& heightVector, const Vec3d& spikeWidthVector,
                                  const Vec3d& spikeBaseOffsetVector, f32 restExtension, f32 spikeLength) {
    setup_dontChangeState(actor, tpl, position, normal, widthVector, heightVector, spikeWidthVector,
                          spikeBaseOffsetVector, restExtension, spikeLength);
    m_spikeTileTimer = tpl ? tpl->m_spikeTileHoldTime : 0.f;
    m_backTile = backTile;
    m_frontTile = frontTile;
    m_spikeTile = spikeTile;
}

void Bor_SpikyShellElement::setup_dontChangeState(Actor* actor, const Bor_SpikyShellTrapComponent_Template* tpl,
                                                  const Vec3d& position, const Vec3d& normal, const Vec3d& widthVector,
                                                  const Vec3d& heightVector, const Vec3d& spikeWidthVector,
                                                  const Vec3d& spikeBaseOffsetVector, f32 restExtension,
                                                  f32 spikeLength) {
    m_actor = actor;
    m_template = tpl;
    m_position = position;
    m_normal = normal;
    m_widthVector = widthVector;
    m_heightVector = heightVector;
    m_spikeWidthVector = spikeWidthVector;
    m_spikeBaseOffsetVector = spikeBaseOffsetVector;
    m_restExtension = restExtension;
    m_spikeLength = spikeLength;
}

// Makes at most one transition per call. The minimum times keep a shell from flickering between
// states when an enemy hovers at a limit, and NoEnemy works as a very large distance, so it leads
// back to rest without a case of its own.
void Bor_SpikyShellElement::signalNearestEnemy(f32 d) {
    const Bor_SpikyShellTrapComponent_Template* t = m_template;
    m_nearestEnemyDistance = d;
    if (!t)
        return;
    switch (m_state) {
    case State_Rest:
        // A spike still well out from an earlier attack skips the alert. With a rest extension of
        // 0.1 and a wobble of 0.05, anything above 0.25 goes straight back to attack.
        if (d < t->m_alertDistance)
            setState(m_extension > m_restExtension + t->m_alertWobble + 0.1f ? State_Attack : State_Alert);
        break;
    case State_Alert:
        if (m_stateTime > t->m_minAlertTime) {
            if (d > t->m_alertDistance)
                setState(State_Rest);
            else if (d <= t->m_attackDistance)
                setState(State_Attack);
        }
        break;
    case State_Attack:
        // Leaving needs the release distance, not the attack distance, so the two can be set apart
        // to give hysteresis.
        if (m_stateTime > t->m_minAttackTime && d > t->m_releaseDistance)
            setState(State_Rest);
        break;
    }
}

// Restarts the state clock even when the state is unchanged, which also restarts the wobble or
// pulse computed from it. Without a template the state still changes, but no sound or tile does.
void Bor_SpikyShellElement::setState(State_t state) {
    const Bor_SpikyShellTrapComponent_Template* t = m_template;
    const State_t previous = m_state;
    m_state = state;
    m_stateTime = 0.f;
    if (!t)
        return;
    switch (state) {
    case State_Alert:
        playSound(StringID(AlertSound));
        m_backTile = t->m_alertBackTileFirst;
        m_frontTile = t->m_alertFrontTileFirst;
        m_alertTileTimer = t->m_alertTileFrameTime;
        break;
    case State_Attack:
        playSound(StringID(AttackSound));
        m_backTile = t->m_restBackTile;
        m_frontTile = t->m_restFrontTile;
        break;
    case State_Rest:
        // Coming back from an alert is silent; the calm sound belongs to the end of an attack.
        if (previous == State_Attack)
            playSound(StringID(CalmSound));
        m_backTile = t->m_restBackTile;
        m_frontTile = t->m_restFrontTile;
        break;
    }
}

void Bor_SpikyShellElement::playSound(const StringID& name) {
    FXControllerComponent* fx = m_actor ? m_actor->GetComponent<FXControllerComponent>() : nullptr;
    if (!fx)
        return;
    if (m_fxHandle != 0xFFFFFFFFu)
        fx->stopFX(name);
    if (!name.isValid())
        return;
    m_fxHandle = fx->playFX(name);
    // The position is set once, when the effect starts; a shell laid out elsewhere later does not
    // move it.
    fx->setFXPos(m_fxHandle, m_position);
}

namespace {
// The bodies of a list of enemies asked for one shell alone.
Bor_SpikyShellElement::BodyList& scratchBodies() {
    static Bor_SpikyShellElement::BodyList s_bodies;
    return s_bodies;
}
} // namespace

void Bor_SpikyShellElement::updateCurrentState(f32 dt, const ActorList& enemies, ActorList& hits) {
    BodyList& bodies = scratchBodies();
    gatherBodies(m_actor, enemies, bodies);
    updateCurrentState(dt, bodies, hits);
}

void Bor_SpikyShellElement::updateCurrentState(f32 dt, const BodyList& enemies, ActorList& hits) {
    const Bor_SpikyShellTrapComponent_Template* t = m_template;
    if (!t)
        return;
    m_stateTime += dt;
    f32 g = m_restExtension;
    f32 smooth = t->m_restSmoothTime;
    bool dangerous = false;
    switch (m_state) {
    case State_Rest:
        break;
    case State_Alert:
        // The tremble swings both ways around rest: with rest 0.1 and wobble 0.05 the target runs
        // between 0.05 and 0.15.
        g = m_restExtension + t->m_alertWobble * std::sin(m_stateTime * t->m_alertWobbleFrequency);
        smooth = t->m_fastSmoothTime;
        dangerous = true;
        m_alertTileTimer -= dt;
        // One step at most per update, however long the frame. Both tiles advance together but
        // only the front one ends the cycle, so the back tiles need a run of the same length:
        // front tiles 4 to 6 use three back tiles.
        if (m_alertTileTimer < 0.f) {
            m_alertTileTimer = t->m_alertTileFrameTime;
            ++m_backTile;
            ++m_frontTile;
            if (m_frontTile > t->m_alertFrontTileLast) {
                m_backTile = t->m_alertBackTileFirst;
                m_frontTile = t->m_alertFrontTileFirst;
            }
        }
        break;
    case State_Attack: {
        f32 span = t->m_attackDistance - t->m_smoothBlendDistance;
        if (!(span > 0.f))
            span = 1.f;
        // f is 0 at the attack distance and 1 at the blend distance or nearer, so a close enemy
        // gets the fast smoothing time. With distances 5 and 1, an enemy at 3 gives 1 - 2/4 = 0.5,
        // halfway between the two times. After two seconds of attack the distance no longer
        // matters.
        const f32 f = std::clamp(1.f - (m_nearestEnemyDistance - t->m_smoothBlendDistance) / span, 0.f, 1.f);
        smooth = m_stateTime > 2.f ? t->m_fastSmoothTime
                                   : t->m_attackSmoothTimeFar + f * (t->m_fastSmoothTime - t->m_attackSmoothTimeFar);
        const f32 period = t->m_pulseRiseTime + t->m_pulseFallTime;
        const f32 p = period > 0.f ? std::fmod(m_stateTime, period) : 0.f;
        // k climbs from 0 to 1 over the rise and drops back over the fall. With a rise of 0.2 and
        // a fall of 0.6, state time 1.3 is phase 0.5, so k = 1 - 0.3/0.6 = 0.5 and, squared, adds
        // a quarter of the amplitude. With both times zero k stays 1, a steady full thrust.
        f32 k = 0.f;
        if (p <= t->m_pulseRiseTime)
            k = t->m_pulseRiseTime > 0.f ? p / t->m_pulseRiseTime : 1.f;
        else
            k = 1.f - (p - t->m_pulseRiseTime) / t->m_pulseFallTime;
        g = t->m_attackExtension + k * k * t->m_pulseAmplitude;
        dangerous = true;
        break;
    }
    }
    m_targetExtension = g;
    // The spring reaches the target in about `smooth` seconds. A frame of
    // no time moves nothing; a smoothing time of less than two frames has
    // no spring to speak of: the spike is at its target at once.
    if (dt > 0.f) {
        // n is the smoothing time in frames. The divisor below holds n - 1, so the cut at 2 also
        // keeps it away from zero.
        const f32 n = std::max(smooth / dt, 1.f);
        if (n < 2.f) {
            m_extensionSpeed = 0.f;
            m_extension = std::clamp(g, 0.f, 1.f);
        } else {
            // Acceleration that covers the remaining way in n frames, less what the present speed
            // already covers. With no gain, dt 0.02, n = 5, a gap of 0.4 and no speed, it is 0.4 /
            // 0.004 = 100; speed becomes 2 and the spike moves 0.04.
            const f32 a = ((g - m_extension) * (1.f + t->m_springGain) - m_extensionSpeed * n * dt) /
                          (0.5f * n * (n - 1.f) * dt * dt);
            m_extensionSpeed += a * dt;
            m_extension = std::clamp(m_extension + m_extensionSpeed * dt, 0.f, 1.f);
        }
    }
    // Tested after the spring so that the triangle matches this frame's extension. A resting shell
    // is tested too while its spike is still drawing in.
    if (dangerous || m_extension > m_restExtension + 0.01f)
        addVictimsToList(enemies, hits);
    // Runs in every state: the first tile is held for the hold time, the later ones for one frame
    // time each, then the cycle wraps.
    m_spikeTileTimer -= dt;
    if (m_spikeTileTimer < 0.f) {
        m_spikeTileTimer = t->m_spikeTileFrameTime;
        ++m_spikeTile;
        if (m_spikeTile > t->m_spikeTileLast) {
            m_spikeTileTimer = t->m_spikeTileHoldTime;
            m_spikeTile = t->m_spikeTileFirst;
        }
    }
}

void Bor_SpikyShellElement::getSpikeGeometry(f32 extension, Vec3d& base, Vec3d& spike) const {
    // Centres the spike on the shell's width: a spike 0.4 wide on a shell 1 wide starts 0.3 along
    // it, before the offset.
    base = m_position + (m_widthVector - m_spikeWidthVector) * 0.5f + m_spikeBaseOffsetVector;
    spike = m_normal * (m_spikeLength * extension);
}

bool Bor_SpikyShellElement::computeCollisionShape(PhysShapePolygon& polygon) const {
    const Bor_SpikyShellTrapComponent_Template* t = m_template;
    // The reach is capped at the attack extension, so the pulse on top of it lengthens the drawn
    // spike but not the hurting one. Extension 0.95 with a cap of 0.8 and a margin of 0.1 hurts up
    // to 0.7 of the spike's length.
    const f32 e = std::min(t ? t->m_attackExtension : 0.9f, m_extension);
    const f32 margin = t ? t->m_collisionMargin : 0.1f;
    // At an extension of 0.1 and a margin of 0.1 nothing is left, so there is no triangle; this
    // also avoids building one without height.
    if (e - margin < 0.01f) {
        polygon.clear();
        return false;
    }
    Vec3d base, spike;
    getSpikeGeometry(e - margin, base, spike);
    const Vec2d h = Vec2d(m_spikeWidthVector.x, m_spikeWidthVector.y) * (0.5f * (t ? t->m_collisionWidthFactor : 0.5f));
    const Vec2d b(base.x, base.y);
    const Vec2d points[3] = {b + Vec2d(spike.x, spike.y), b + h, b - h};
    polygon.setPoints(points, 3);
    polygon.buildEdges();
    return true;
}

namespace {
// The triangle every shell builds in turn.
PhysShapePolygon& scratchTriangle() {
    static PhysShapePolygon s_triangle;
    return s_triangle;
}
} // namespace

// Bodies hold plain actor pointers and a sweep of this moment, so the list is meant for use in the
// same frame.
void Bor_SpikyShellElement::gatherBodies(const Actor* asker, const ActorList& enemies, BodyList& out) {
    out.clear();
    for (u32 i = 0; i < enemies.size(); ++i) {
        Actor* enemy = enemies[i];
        if (!enemy)
            continue;
        EventQueryPhysShape query;
        query.setSender(asker ? asker->getRef() : ObjectRef());
        enemy->onEvent(&query);
        const PhysShape* shape = query.getShape();
        Vec2d pos = query.getPosition();
        f32 angle = query.getAngle();
        // The fallback replaces position and angle along with the shape, since the query's values
        // belong to the shape it did not give.
        if (!shape) {
            const PhantomComponent* phantom = enemy->GetComponent<PhantomComponent>();
            shape = phantom ? phantom->getCurrentShape() : nullptr;
            pos = enemy->get2DPos();
            angle = enemy->getAngle();
        }
        if (!shape)
            continue;
        EnemyBody body;
        body.actor = enemy;
        PhysCollisionSolver::calculateSweepInfo(pos, pos, angle, shape, body.sweep);
        out.push_back(body);
    }
}

void Bor_SpikyShellElement::addVictimsToList(const ActorList& enemies, ActorList& hits) const {
    BodyList& bodies = scratchBodies();
    gatherBodies(m_actor, enemies, bodies);
    addVictimsToList(bodies, hits);
}

void Bor_SpikyShellElement::addVictimsToList(const BodyList& bodies, ActorList& hits) const {
    PhysShapePolygon& triangle = scratchTriangle();
    if (!computeCollisionShape(triangle))
        return;
    PhysSweepInfo mine;
    // The triangle's points are already in world space, hence the zero position and angle.
    PhysCollisionSolver::calculateSweepInfo(Vec2d::Zero, Vec2d::Zero, 0.f, &triangle, mine);
    for (u32 i = 0; i < bodies.size(); ++i) {
        Actor* enemy = bodies[i].actor;
        PhysContactsContainer contacts;
        PhysCollisionSolver::collide(mine, bodies[i].sweep, contacts);
        if (contacts.size() == 0)
            continue;
        // The list may already hold victims of other shells in the row; keeping each enemy once is
        // what limits it to one punch per frame.
        bool known = false;
        for (u32 j = 0; j < hits.size() && !known; ++j)
            known = hits[j] == enemy;
        if (!known)
            hits.push_back(enemy);
    }
}

void Bor_SpikyShellElement::fillBuffers(const Texture* texture, VertexPCT*& vertices, const VertexPCT* verticesEnd,
                                        u16*& indices, const u16* indicesEnd, u16& baseVertex) const {
    const UVAtlas* atlas = texture ? texture->getAtlas() : nullptr;
    if (!atlas || atlas->getNumberUV() < 2)
        return;
    // Room is checked for the whole shell before anything is written. On an early return no cursor
    // moves, so the next shell's indices still match its vertices.
    if (verticesEnd - vertices < i32(VerticesPerShell) || indicesEnd - indices < i32(IndicesPerShell))
        return;
    // A tile the atlas does not hold (past its count) leaves its quad out:
    // its four vertices are written, none of its indices.
    auto uvOf = [atlas](u32 tile, Vec2d* out) {
        const bool held = tile <= 0x7FFFFFFFu && atlas->hasIndex(i32(tile));
        if (held)
            atlas->get4UVbyIndex(i32(tile), out);
        else
            out[0] = out[1] = out[2] = out[3] = Vec2d::Zero;
        return held;
    };
    auto put = [&vertices](const Vec3d& pos, const Vec2d& uv) {
        vertices->m_pos = pos;
        vertices->m_color = 0xFFFFFFFFu;
        vertices->m_uv = uv;
        ++vertices;
    };
    Vec2d c[4];
    const Vec3d& P = m_position;
    const Vec3d& W = m_widthVector;
    const Vec3d& H = m_heightVector;
    bool shown[3];
    shown[0] = uvOf(m_backTile, c);
    put(P + H, c[0]);
    put(P, c[1]);
    put(P + W, c[2]);
    put(P + W + H, c[3]);
    Vec3d base, spike;
    getSpikeGeometry(m_extension, base, spike);
    base.z += 0.01f;
    shown[1] = uvOf(m_spikeTile, c);
    // Slides the texture out with the spike instead of squeezing it: the tip keeps the tile's top
    // edge and the base cuts the tile at the extension. At 0.25 the top quarter of the tile covers
    // a quarter of the length.
    const Vec2d out = (c[1] - c[0]) * m_extension;
    put(base + spike, c[0]);
    put(base, c[0] + out);
    put(base + m_spikeWidthVector, c[3] + out);
    put(base + m_spikeWidthVector + spike, c[3]);
    shown[2] = uvOf(m_frontTile, c);
    put(P + H, c[0]);
    put(P, c[1]);
    put(P + W, c[2]);
    put(P + W + H, c[3]);
    // Two triangles sharing the edge 1-3. For the spike quad (q = 1) with a base vertex of 12 the
    // indices are 16, 17, 19, 17, 18, 19.
    static const u16 quad[6] = {0, 1, 3, 1, 2, 3};
    for (u16 q = 0; q < 3; ++q)
        if (shown[q])
            for (u16 k : quad)
                *indices++ = u16(baseVertex + q * 4 + k);
    baseVertex = u16(baseVertex + VerticesPerShell);
}

} // namespace ZOK
