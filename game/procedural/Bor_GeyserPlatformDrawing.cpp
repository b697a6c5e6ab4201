// What the geyser shows and carries: the strip along (or across) the column
// and the actor's box, the platform polyline at its top (built here, or the
// animation bone that carries one), the column effect with its particle
// generators sized to the column, the effect of a column that has just shut,
// the users' effects, and the region polylines laid around the column.
#include <cmath>

#include "core/math/AABB.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/ParticleGenerator.h"
#include "engine/display/Texture.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/World.h"
#include "game/procedural/Bor_GeyserPlatformAIComponent.h"
#include "gameplay/fx/FXControllerComponent.h"

namespace ZOK {

namespace geyser_draw {

// Start and end closer than this on both axes: no strip.
constexpr f32 MinStripExtent = 1e-05f;
// The column effect's generators are sized only above these.
constexpr f32 MinGeneratorSize = 1e-05f;
// Below this squared length a direction is taken as none.
constexpr f32 MinDirectionSq = 9.9999994e-11f;
// The strip drawer's fixed settings, in the record's order.
constexpr u32 StripBlendMode = 2;
constexpr u32 StripAcrossCount = 4;
// Used twice by buildPatchParams: handed to the drawer as its limit and passed to segmentCount as
// the cap, so the two agree.
constexpr u32 StripAlongLimit = 128;

bool isNullMaterial(const Path& path) { return path.isEmpty(); }

// a / b, or 1 for a divisor of 0 (a strip of no width repeats once).
f32 ratioOrOne(f32 a, f32 b) { return b != 0.f ? a / b : 1.f; }

} // namespace geyser_draw

// Fractions are dropped: 3.7 cells give 3, and 200 cells against a limit of 128 give 128. The
// finite and sign tests come first because converting a NaN or a negative float to u32 is
// undefined in C++.
u32 Bor_GeyserPlatformAIComponent::segmentCount(f32 cells, u32 limit) {
    if (!std::isfinite(cells) || cells < 0.f)
        return BezierPatchParams::DrawerChoice;
    return cells >= f32(limit) ? limit : u32(cells);
}

// --- strip ---------------------------------------------------------------------

void Bor_GeyserPlatformAIComponent::updatePatch(f32) {
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    if (!tpl || !m_actor)
        return;
    const Vec2d s = getScale();
    const Frame w = getWorldTransform2d(1);
    // The flip sign turns the axis round for a mirrored actor, so dir points the way the column
    // grows; perp is dir turned a quarter turn counterclockwise.
    const Vec2d dir = w.m_xAxis * w.m_flip;
    const Vec2d perp(-dir.y, dir.x);
    const f32 o = tpl->m_patchStartOffset;
    // Measured from the strip's own start, hence the subtraction of the start offset. With a
    // current length of 10, factor 1, end offset 1 and start offset 2, the strip is 9 long and
    // runs from 2 to 11 along the column.
    const f32 length = m_currentLength * tpl->m_patchEndFactor + tpl->m_patchEndOffset - o;
    if (!tpl->m_patchAcross) {
        m_patchSide = perp;
        m_patchStart = w.m_pos + dir * o;
        m_patchEnd = m_patchStart + dir * length;
    } else {
        // Across mode swaps the roles: the strip runs from one side of the column to the other
        // over the larger of the two widths, and its own width, along dir, covers the column's
        // length. It is centred on the column's middle, so start and end lie half a width to
        // either side.
        const f32 wide = tpl->m_patchStartWidth > tpl->m_patchEndWidth ? tpl->m_patchStartWidth : tpl->m_patchEndWidth;
        const f32 width = s.y * wide;
        m_patchSide = dir;
        const Vec2d middle = w.m_pos + dir * o + dir * (length * 0.5f);
        m_patchStart = middle - perp * (width * 0.5f);
        m_patchEnd = m_patchStart + perp * width;
    }
}

// Reads the start, end and side left by updatePatch, so it has to run after it in a frame,
// otherwise the box follows the previous column.
void Bor_GeyserPlatformAIComponent::growAABB() {
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    if (!tpl || !m_actor)
        return;
    const Vec2d s = getScale();
    const f32 length = m_currentLength * tpl->m_patchEndFactor + tpl->m_patchEndOffset - tpl->m_patchStartOffset;
    const f32 extent = tpl->m_patchAcross ? length : tpl->m_maxWidth * s.x;
    // Half the strip's width to each side. The box begins as a point at one corner and grows over
    // the other three, so it holds a strip at any angle, all in world coordinates.
    const Vec2d h = m_patchSide * (0.5f * extent);
    AABB box(m_patchStart + h);
    box.grow(m_patchStart - h);
    box.grow(m_patchEnd + h);
    box.grow(m_patchEnd - h);
    m_actor->growRelativeAABBFromAbsolute(box);
}

// Works from the points updatePatch stored plus the current length, time and open ratio, and
// changes no member, so it can be called outside Draw. A texture that is missing or not yet loaded
// yields false, as does a strip without extent, and p is then left untouched.
bool Bor_GeyserPlatformAIComponent::buildPatchParams(BezierPatchParams& p) const {
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    Texture* texture = m_texture.isValid() ? static_cast<Texture*>(m_texture.getResource()) : nullptr;
    if (!tpl || !m_actor || !texture)
        return false;
    const Vec2d span = m_patchEnd - m_patchStart;
    if (std::fabs(span.x) <= geyser_draw::MinStripExtent && std::fabs(span.y) <= geyser_draw::MinStripExtent)
        return false;
    const Vec2d s = getScale();
    const f32 length = m_currentLength * tpl->m_patchEndFactor + tpl->m_patchEndOffset - tpl->m_patchStartOffset;
    f32 ls, ws, startWidth, endWidth;
    // ls is the size along the strip's run and ws the size across it; the texture repeats, the
    // fades and the cell count below are all worked out from these two.
    if (!tpl->m_patchAcross) {
        ls = length;
        ws = s.y * tpl->m_patchStartWidth;
        startWidth = s.y * tpl->m_patchStartWidth;
        endWidth = s.y * tpl->m_patchEndWidth;
    } else {
        ls = s.y * tpl->m_patchStartWidth;
        ws = length;
        startWidth = endWidth = length;
    }
    p = BezierPatchParams();
    // The inner control points sit at a third and two thirds of the span, which makes the curve a
    // straight line travelled at a nearly even pace, so the texture is not stretched towards one
    // end.
    p.m_points[0] = m_patchStart;
    p.m_points[1] = m_patchStart + span * 0.333f;
    p.m_points[2] = m_patchStart + span * 0.667f;
    p.m_points[3] = m_patchEnd;
    // One repeat length keeps the texture's aspect against the other side.
    f32 u = 1.f, v = 1.f;
    // With both tile lengths set, each direction repeats by its own: ls 10 over a tile of 5 gives
    // 2. With U alone, the tile is scaled by the strip's width: ls 10, ws 2 and a tile of 1 give 5
    // repeats along and 1 across. With neither, the texture is laid once.
    if (tpl->m_tileLengthU != 0.f)
        u = geyser_draw::ratioOrOne(ls, tpl->m_tileLengthU * (tpl->m_tileLengthV != 0.f ? 1.f : ws));
    if (tpl->m_tileLengthV != 0.f)
        v = geyser_draw::ratioOrOne(ws, tpl->m_tileLengthV * (tpl->m_tileLengthU != 0.f ? 1.f : ls));
    // Scrolling moves both corners by the same amount, so the number of repeats stays the same
    // while the texture slides.
    p.m_uvStart = tpl->m_uvScrollSpeed * m_time;
    p.m_uvEnd = p.m_uvStart + Vec2d(u, v);
    p.m_startWidth = startWidth;
    p.m_endWidth = endWidth;
    p.m_uvMode = tpl->m_uvMode;
    Color c = getColorFactor();
    // The whole strip fades with the open ratio, on top of the component's own alpha.
    c.m_a *= m_openRatio;
    p.m_startColor = c;
    p.m_endColor = c;
    p.m_fogColor = getColorFog();
    f32 fadeInEnd = 0.5f, fadeOutStart = 0.5f;
    // The fade lengths become fractions of the run: ls 10 with fades of 2 gives 0.2 and 0.8. A run
    // of 0 keeps both at the middle, which avoids dividing by it.
    if (ls != 0.f) {
        fadeInEnd = tpl->m_fadeInLength / ls;
        fadeOutStart = 1.f - tpl->m_fadeOutLength / ls;
    }
    // On a short strip the two fades would cross: ls 3 with fades of 2 gives 0.667 and 0.333. Both
    // are then moved to their midpoint, here 0.5, so the strip rises to one peak and falls again.
    if (fadeInEnd > fadeOutStart)
        fadeInEnd = fadeOutStart = (fadeInEnd + fadeOutStart) * 0.5f;
    p.m_alphaRampEnd = fadeInEnd;
    p.m_alphaRampStart = fadeOutStart;
    p.m_startTipAlpha = 0.f;
    p.m_endTipAlpha = 0.f;
    p.m_texture = texture;
    p.m_z = m_actor->getDepth() + tpl->m_zOffset;
    p.m_blendMode = geyser_draw::StripBlendMode;
    p.m_acrossCount = geyser_draw::StripAcrossCount;
    p.m_alongLimit = geyser_draw::StripAlongLimit;
    p.m_alongCount = tpl->m_segmentsPerLength > 0.f
                         ? segmentCount(ls * tpl->m_segmentsPerLength, geyser_draw::StripAlongLimit)
                         : BezierPatchParams::DrawerChoice;
    return true;
}

void Bor_GeyserPlatformAIComponent::Draw() {
    BezierPatchParams params;
    if (buildPatchParams(params))
        m_patch.drawPatch(params);
}

// --- platform polyline ---------------------------------------------------------

void Bor_GeyserPlatformAIComponent::preparePlatform() {
    // The test for an existing polyline makes a second call do nothing, so the polyline is not
    // initialised twice.
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    if (!tpl || !m_actor || !tpl->m_proceduralPlatform || m_proceduralPolyline.getPolyline())
        return;
    m_proceduralPolyline.init(m_actor, this, 0);
    if (!geyser_draw::isNullMaterial(tpl->m_platformGameMaterial)) {
        World::addGameMaterialFromFile(tpl->m_platformGameMaterial, m_actor->getResourceGroup());
        m_proceduralPolyline.setGameMaterial(tpl->m_platformGameMaterial);
    }
    // Two placeholder points, the ends of the platform; updatePolyline overwrites them while the
    // column is open and relies on there being exactly two.
    m_platformPoints.clear();
    m_platformPoints.push_back(Vec2d());
    m_platformPoints.push_back(Vec2d());
}

void Bor_GeyserPlatformAIComponent::updatePolyline(f32 dt) {
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    if (!tpl || !m_actor)
        return;
    if (tpl->m_proceduralPlatform) {
        // The platform goes as soon as the column is told to close, even while the column is still
        // shrinking.
        if (!m_isOpen) {
            m_proceduralPolyline.deactivate();
            return;
        }
        m_proceduralPolyline.activate();
        // Uses the side and end computed by updatePatch, which must have run for this frame, or
        // the platform trails the strip.
        const Vec2d half = m_patchSide * (tpl->m_platformWidth * 0.5f);
        // From the column's left to its right as it points: a polyline is
        // stood on from the left of its run, so the riders are on top.
        if (m_platformPoints.size() == 2) {
            m_platformPoints[0] = m_patchEnd + half;
            m_platformPoints[1] = m_patchEnd - half;
        }
        m_proceduralPolyline.setPoints(m_platformPoints);
        m_proceduralPolyline.update(dt);
        return;
    }
    if (m_platformBoneIndex == NoBone || !m_animComponent)
        return;
    if (AnimBoneDyn* bone = m_animComponent->getBone(m_platformBoneIndex)) {
        // The bone is pushed along its local x by the column's length; a negative result counts as
        // 0, so the bone is not pulled back behind its own position. The push is divided by the
        // actor's x scale: 6 at scale 2 adds 3 in local units. A scale of 0 adds nothing.
        const f32 raw = m_currentLength * tpl->m_platformBoneFactor + tpl->m_platformBoneOffset;
        const f32 d = raw > 0.f ? raw : 0.f;
        const f32 sx = getScale().x;
        bone->m_posLocal += Vec2d(sx != 0.f ? d / sx : 0.f, 0.f);
    }
}

// --- effects -------------------------------------------------------------------

void Bor_GeyserPlatformAIComponent::initBoxGenerators() {
    // Called by updateFX right after the column effect starts, and it depends on that caller for a
    // non-null controller and a valid handle.
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    if (!tpl || tpl->m_fxGeneratorMode != Bor_GeyserPlatformAIComponent_Template::FxGenerator_Box)
        return;
    // Sized to the full length, not the current one, since this runs once per start and not while
    // the column grows.
    const f32 height = m_length * tpl->m_fxHeightFactor + tpl->m_fxHeightOffset;
    const f32 width = getScale().y * tpl->m_fxWidthFactor;
    if (height < geyser_draw::MinGeneratorSize || width < geyser_draw::MinGeneratorSize)
        return;
    for (const StringID& name : tpl->m_fxGenerators) {
        ZOK_ParticleGenerator* gen = m_fxController->getParticleGenerator(m_columnFxHandle, name);
        if (!gen)
            continue;
        // Sized from the generator's data, so that a restart does not compound.
        const ParticleGeneratorParameters& from =
            gen->getTemplate() ? gen->getTemplate()->m_params : gen->getParameters();
        ParticleGeneratorParameters& to = gen->getParameters();
        // A wider column gets particles more often, keeping their density: width 2 halves the
        // period. The early return above keeps this divisor away from 0.
        const f32 period = from.m_emitPeriod / width;
        const f32 sum = from.computeSumPhaseTime();
        // Travel time over the summed phase time, so particles live just long enough to cross the
        // height: height 10 at speed 5 takes 2 seconds, and a sum of 1 gives a scale of 2. A
        // negative or non-finite result falls back to 1.
        const f32 scale = (height / from.m_speed) / sum;
        // Read before the writes because from and to are the same object when the generator has no
        // template.
        const u32 maxParticles = from.m_maxParticles;
        to.m_emitPeriod = period;
        to.m_phaseTimeScale = scale < 0.f || !std::isfinite(scale) ? 1.f : scale;
        to.m_spawnBox.m_min.y = -width * 0.5f;
        to.m_spawnBox.m_max.y = width * 0.5f;
        gen->setMaxParticles(maxParticles);
    }
}

// Runs each frame while the effect plays, unlike the box sizing, so a change of m_length, for
// instance by a new target, reaches the particles without restarting the effect.
void Bor_GeyserPlatformAIComponent::updateBallisticGenerators() {
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    if (!tpl || m_columnFxHandle == NoHandle ||
        tpl->m_fxGeneratorMode != Bor_GeyserPlatformAIComponent_Template::FxGenerator_Ballistic)
        return;
    const f32 height = m_length * tpl->m_fxHeightFactor + tpl->m_fxHeightOffset;
    if (height < geyser_draw::MinGeneratorSize)
        return;
    for (const StringID& name : tpl->m_fxGenerators) {
        ZOK_ParticleGenerator* gen = m_fxController->getParticleGenerator(m_columnFxHandle, name);
        if (!gen)
            continue;
        ParticleGeneratorParameters& params = gen->getParameters();
        const Vec3d& a = params.m_acceleration;
        const f32 g = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
        // Enough to rise the column's height under that gravity.
        const f32 speed = std::sqrt(2.f * g * height);
        params.m_speed = speed;
        const f32 scale =
            ((speed / g) * tpl->m_fxLifetimeFactor + tpl->m_fxLifetimeOffset) / params.computeSumPhaseTime();
        // No gravity gives 0 / 0: the generator keeps its own lifetime.
        params.m_phaseTimeScale = scale < 0.f || !std::isfinite(scale) ? 1.f : scale;
    }
}

void Bor_GeyserPlatformAIComponent::updateUserFX() {
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    if (!tpl || !tpl->m_userFx.isValid())
        return;
    for (u32 i = 0; i < m_users.size(); ++i) {
        User& u = m_users[i];
        // The handle is kept in the user's entry, so each user has one effect that follows the
        // actor. An entry without a handle tries again on the next frame.
        if (u.m_fxHandle == NoHandle)
            u.m_fxHandle = m_fxController->playFX(tpl->m_userFx);
        if (const Actor* a = u.m_actor.getActor())
            m_fxController->setFXPos(u.m_fxHandle, a->getPos());
    }
}

void Bor_GeyserPlatformAIComponent::updateFX(f32) {
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    if (!tpl || !m_fxController || !m_actor)
        return;
    // The flag is consumed here, so the column effect is restarted once per change of state. The
    // old effect is stopped before its handle is overwritten, since the handle is the only means
    // of stopping it; on closing, nothing replaces it.
    if (m_stateChanged) {
        m_stateChanged = 0;
        if (m_columnFxHandle != NoHandle) {
            m_fxController->stopFX(m_columnFxHandle, 0);
            m_columnFxHandle = NoHandle;
        }
        if (m_isOpen)
            m_columnFxHandle = m_fxController->playFX(tpl->m_columnFx);
        if (m_columnFxHandle != NoHandle) {
            if (tpl->m_placeFxAtBase) {
                const Frame w = getWorldTransform2d(1);
                m_fxController->setFXPos(m_columnFxHandle, Vec3d(w.m_pos.x, w.m_pos.y, m_actor->getDepth()));
                m_fxController->setFXAngle(m_columnFxHandle, w.m_angle);
            }
            initBoxGenerators();
        }
    }
    updateBallisticGenerators();
    updateUserFX();
    // The column has just shrunk past the closing length.
    if (!m_isOpen && m_currentLength < tpl->m_closedFxLength && m_previousLength > tpl->m_closedFxLength)
        m_fxController->playFX(tpl->m_closedFx);
}

// --- regions -------------------------------------------------------------------

void Bor_GeyserPlatformAIComponent::createRegions() {
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    if (!tpl || !m_actor || !m_regionPolylines.empty())
        return;
    // Every template region adds an entry, null when it has no id or material, so that index i
    // means the same region in both arrays; updateRegions depends on that.
    for (const Bor_GeyserPlatformAIComponent_Template::RegionData& r : tpl->m_regions) {
        PolyLine* polyline = nullptr;
        if (r.m_regionId.isValid() && !geyser_draw::isNullMaterial(r.m_gameMaterial)) {
            World::addGameMaterialFromFile(r.m_gameMaterial, m_actor->getResourceGroup());
            polyline = new (MemoryId::mId_Gameplay) PolyLine();
            polyline->setOwnerActor(m_actor);
            for (u32 i = 0; i < 4; ++i)
                polyline->addPoint(Vec2d());
            polyline->setLoop(1);
            const StringID material(r.m_gameMaterial.getStringID());
            // The point count is read after the loop is closed, so a point added by closing gets
            // the material too.
            for (u32 i = 0; i < polyline->getPosCount(); ++i)
                polyline->getPointList().setGameMaterialAt(material, i);
        }
        m_regionPolylines.push_back(polyline);
    }
}

// The component owns these polylines. Emptying the array also lets createRegions build them again,
// as it refuses to run on a filled one.
void Bor_GeyserPlatformAIComponent::deleteRegions() {
    for (PolyLine* p : m_regionPolylines)
        delete p;
    m_regionPolylines.clear();
}

void Bor_GeyserPlatformAIComponent::updateRegions(f32) {
    const Bor_GeyserPlatformAIComponent_Template* tpl = getGeyserTemplate();
    const f32 length = getForceLength();
    // A closed column has a force length of 0, so its regions keep the corners they last had.
    if (!tpl || !m_actor || length == 0.f)
        return;
    Vec2d base;
    f32 a = 0.f;
    getColumnInActorSpace(base, a);
    const Vec2d end = base + Vec2d(std::cos(a), std::sin(a)) * length;
    const Vec2d at = m_actor->get2DPos();
    // Base and end are in actor space; turning them by the actor's angle and adding its position
    // brings them to the world.
    const Vec2d bw = at + base.Rotate(m_actor->getAngle());
    const Vec2d ew = at + end.Rotate(m_actor->getAngle());
    const Vec2d axis = ew - bw;
    // A column too short to have a direction gets a zero one, which avoids dividing by a tiny
    // norm; the margins then have no effect and the corners fall on the base and the end.
    const Vec2d dir = axis.sqrnorm() <= geyser_draw::MinDirectionSq ? Vec2d() : axis * (1.f / axis.norm());
    const Vec2d perp(-dir.y, dir.x);
    const f32 wide = tpl->m_forceBaseWidth > tpl->m_forceTopWidth ? tpl->m_forceBaseWidth : tpl->m_forceTopWidth;
    // Regions take the wider end of the force zone along their whole length, so they are
    // rectangles even when the zone widens. Widths 1 and 2 at scale 1 give a half width of 1, and
    // a width margin of 0.5 makes r 1.5.
    const f32 hw = 0.5f * getScale().y * wide;
    for (u32 i = 0; i < m_regionPolylines.size() && i < tpl->m_regions.size(); ++i) {
        PolyLine* polyline = m_regionPolylines[i];
        if (!polyline)
            continue;
        const f32 r = hw + tpl->m_regions[i].m_widthMargin;
        const f32 m = tpl->m_regions[i].m_lengthMargin;
        // The corners go round in order: base and end on the perp side, then end and base on the
        // other. A length margin of 1 makes a column of 10 into an outline 12 long.
        polyline->setPosAt(bw + perp * r - dir * m, 0);
        polyline->setPosAt(ew + perp * r + dir * m, 1);
        polyline->setPosAt(ew - perp * r + dir * m, 2);
        polyline->setPosAt(bw - perp * r - dir * m, 3);
        // Once closed, the outline ends on a copy of its first corner.
        if (polyline->getPosCount() > 4)
            polyline->setPosAt(bw + perp * r - dir * m, polyline->getPosCount() - 1);
        // Done after the last corner is set, so the polyline's derived data is computed from the
        // complete outline.
        polyline->executeRecomputeData();
    }
}

} // namespace ZOK
