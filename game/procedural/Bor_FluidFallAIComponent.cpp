/*
 * Runs streams of fluid along the actor's Bezier curve, draws them as textured strips and turns
 * the covered part into hit areas and polylines. Events append streams, and each stream carries
 * its own head, tail and scroll distances through announcing, deploying, complete, closing and
 * dead. Update advances those distances and deletes dead streams. Draw cuts the curve between tail
 * and head into pieces, fades them, draws them and samples points, which the next Update uses for
 * stims and polylines. The curve must be looked up before a stream is appended, because the stream
 * sizes its segments from it.
 */
#include "game/procedural/Bor_FluidFallAIComponent.h"

#include <cmath>

#include "core/math/AABB.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysWorld.h"
#include "engine/world/DepthRange.h"
#include "engine/world/World.h"
#include "game/events/Bor_GameplayStims.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/sequence/CurveComponent.h"

namespace ZOK {

namespace fall_detail {

constexpr ECollisionFilter ActorsFilter = 4;
// Compared with a squared tangent length, so it corresponds to a length of about 1e-5. At or below
// it, sample() uses a zero normal instead of dividing by a tiny norm.
constexpr f32 MinTangentSq = 9.9999994e-11f;
// The strip drawer's fixed settings, in the record's order.
constexpr u32 StripBlendMode = 2;
constexpr u32 StripAcrossCount = 4;
constexpr u32 StripAlongLimit = 128;

// SerializeImpl passes the entry count separately and repeats both values in its range check, so a
// new mode has to be added in all three places.
const CSerializerObject::EnumValue UvModes[] = {{0, "UvMode_0"}, {1, "UvMode_1"}};

// A NaN fails both comparisons and comes back unchanged.
f32 clampf(f32 v, f32 lo, f32 hi) { return v < lo ? lo : (v > hi ? hi : v); }
f32 minf(f32 a, f32 b) { return a < b ? a : b; }

// Turns a fractional cell count into the strip's subdivision count. The limit is tested before the
// cast because converting a float that does not fit in u32 is undefined. For example 6.7 gives 6,
// 500 gives 128, and a negative or non-finite count leaves the choice to the drawer.
u32 stripCount(f32 cells) {
    if (!std::isfinite(cells) || cells < 0.f)
        return BezierPatchParams::DrawerChoice;
    return cells >= f32(StripAlongLimit) ? StripAlongLimit : u32(cells);
}

Vec2d to2d(const Vec3d& v) { return Vec2d(v.x, v.y); }

} // namespace fall_detail

// --- template ------------------------------------------------------------------

void Bor_FluidFallAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // Fields are serialized without names, so their order here is what ties data to members.
    // Moving or inserting a line shifts every value after it in existing data.
    GraphicComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_texturePath);
    serializer->Serialize(nullptr, m_uvLength);
    serializer->Serialize(nullptr, m_tessellationStep);
    serializer->Serialize(nullptr, m_stimStep);
    serializer->Serialize(nullptr, m_stimWidthFactor);
    serializer->Serialize(nullptr, m_fadeLength);
    serializer->Serialize(nullptr, m_useStim);
    serializer->Serialize(nullptr, m_faction);
    serializer->Serialize(nullptr, m_announce);
    serializer->Serialize(nullptr, m_announceDuration);
    serializer->Serialize(nullptr, m_atlasFrameInterval);
    serializer->Serialize(nullptr, m_announceFx);
    serializer->Serialize(nullptr, m_openFx);
    serializer->Serialize(nullptr, m_extraFx);
    serializer->Serialize(nullptr, m_flowFx);
    serializer->Serialize(nullptr, m_announceFx2);
    serializer->Serialize(nullptr, m_usePolyline);
    serializer->Serialize(nullptr, m_polylineStep);
    serializer->Serialize(nullptr, m_gameMaterial);
    serializer->Serialize(nullptr, m_zOffset);
    serializer->Serialize(nullptr, m_ignoreTrigger);
}

void Bor_FluidFallAIComponent_Template::onTemplateLoaded() {
    // Stored as a reciprocal so that drawing multiplies: a step of 0.25 gives 4 segments per unit
    // of length. A result of 0 marks "no step set", and calculateAlphaAndDraw then lets the drawer
    // choose.
    m_segmentsPerLength = m_tessellationStep > 0.f ? 1.f / m_tessellationStep : 0.f;
}

ActorComponent* Bor_FluidFallAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_FluidFallAIComponent();
}

// --- a stream ------------------------------------------------------------------

void Bor_FluidFallAIComponent::FluidFallProgress::init(const CurveComponent* curve, int complete, f32 topWidth,
                                                       f32 width) {
    // N nodes bound N - 1 segments. A missing curve or a single node leaves the list empty, and
    // buildPieces then produces nothing.
    const u32 nodes = curve ? curve->getNodes().size() : 0;
    m_segments.clear();
    if (nodes > 1) {
        m_segments.resize(nodes - 1);
        for (u32 i = 0; i < m_segments.size(); ++i) {
            // Only the first segment tapers. With three nodes, a top width of 2 and a width of 1,
            // the segments run 2 to 1 and then 1 to 1.
            m_segments[i].m_startWidth = i == 0 ? topWidth : width;
            m_segments[i].m_endWidth = width;
        }
    }
    const f32 total = curve ? curve->getTotalLength() : 0.f;
    m_tailDistance = m_announceDistance = 0.f;
    if (complete) {
        m_headDistance = m_scrollDistance = total;
        m_state = State_Complete;
    } else {
        m_headDistance = m_scrollDistance = 0.f;
        // Dead is only a starting value here: receiveEvent announces or opens the stream straight
        // after appending it. A stream left in this state is deleted by the next Update.
        m_state = State_Dead;
    }
}

// --- component: record ---------------------------------------------------------

Bor_FluidFallAIComponent::Bor_FluidFallAIComponent() {}

// The cleanup can run twice, once from the actor and once from here. The first run resets the
// registration flag, the texture handle and the stream list, which leaves nothing for the second
// to release.
Bor_FluidFallAIComponent::~Bor_FluidFallAIComponent() { onActorClearComponents(); }

// Gives null when the template is missing or of another type, which is why the callers test the
// result or fall back to a default.
const Bor_FluidFallAIComponent_Template* Bor_FluidFallAIComponent::getFallTemplate() const {
    return DynamicCast<Bor_FluidFallAIComponent_Template>(m_template);
}

void Bor_FluidFallAIComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    GraphicComponent::SerializeImpl(serializer, flags);
    serializer->SerializeEnum(nullptr, m_uvMode, fall_detail::UvModes, 2);
    // A value outside the table falls back to mode 0 on reading, so fillParams never hands the
    // drawer an unknown mode from data.
    if (serializer->isReading() && m_uvMode != 0 && m_uvMode != 1)
        m_uvMode = 0;
    // The UV mode above is serialized under any flags; the fields below only for data or edit
    // passes.
    if (!(flags & ESerializeFlag_DataOrEdit))
        return;
    serializer->Serialize(nullptr, m_startOpen);
    serializer->Serialize(nullptr, m_topWidth);
    serializer->Serialize(nullptr, m_width);
    serializer->Serialize(nullptr, m_speed);
}

// --- effects -------------------------------------------------------------------

void Bor_FluidFallAIComponent::startFx(u32& handle, const StringID& name) {
    // A handle owns at most one running effect: if it is already set, the call does nothing, so an
    // effect has to be stopped before the same handle can start another.
    if (!m_fxController || !name.isValid() || handle != NoHandle || !m_actor)
        return;
    handle = m_fxController->playFX(name);
    if (handle != NoHandle)
        m_fxController->setFXPos(handle, m_actor->getPos());
}

// The handle is reset even when there is no controller or no running effect, so repeated stops are
// harmless and a later startFx can use the handle again.
void Bor_FluidFallAIComponent::stopFx(u32& handle) {
    if (m_fxController && handle != NoHandle)
        m_fxController->stopFX(handle, 0);
    handle = NoHandle;
}

// Does nothing for an effect that was not started, so buildPieces can move every handle without
// checking which effects the template defines.
void Bor_FluidFallAIComponent::moveFx(u32 handle, const Vec3d& pos) {
    if (m_fxController && handle != NoHandle)
        m_fxController->setFXPos(handle, pos);
}

// --- requests ------------------------------------------------------------------

Bor_FluidFallAIComponent::FluidFallProgress* Bor_FluidFallAIComponent::appendFall(int complete) {
    // The new stream belongs to m_falls. Update deletes it once it is dead, and destroyFalls
    // deletes whatever is left at cleanup.
    const Bor_FluidFallAIComponent_Template* tpl = getFallTemplate();
    FluidFallProgress* fall = new (MemoryId::mId_Gameplay) FluidFallProgress();
    // Widths and segment count are captured at this moment. buildPieces later indexes the curve's
    // nodes by this count, so the curve must keep at least as many nodes while the stream lives.
    fall->init(m_curve, complete, m_topWidth, m_width);
    if (tpl && tpl->m_usePolyline && m_actor) {
        fall->m_polyline.init(m_actor, this, 0);
        fall->m_polyline.setGameMaterial(tpl->m_gameMaterial);
    }
    m_falls.push_back(fall);
    return fall;
}

// Sends a marker down the curve ahead of the fluid. The marker starts at the head and moves alone
// until openFall; afterwards both advance by the same step, so the lead stays constant. At speed 3
// with a 1 second announce the marker runs about 3 units in front.
void Bor_FluidFallAIComponent::startAnnounce(FluidFallProgress& fall) {
    const Bor_FluidFallAIComponent_Template* tpl = getFallTemplate();
    fall.m_state = State_Announcing;
    fall.m_announceTimer = tpl ? tpl->m_announceDuration : 0.f;
    fall.m_announceDistance = fall.m_headDistance;
    if (tpl) {
        startFx(fall.m_announceFxHandle, tpl->m_announceFx);
        startFx(fall.m_announceFx2Handle, tpl->m_announceFx2);
    }
}

// Makes the head start moving. It is reached directly from receiveEvent, or from updateDeploy when
// the announce ends.
void Bor_FluidFallAIComponent::openFall(FluidFallProgress& fall) {
    const Bor_FluidFallAIComponent_Template* tpl = getFallTemplate();
    fall.m_state = State_Deploying;
    // Scrolling also ran during the announce, so it is set back to the head. While deploying, both
    // then grow together and the texture coordinate at the tip stays at 0, which pins the pattern
    // to the advancing front.
    fall.m_scrollDistance = fall.m_headDistance;
    if (tpl) {
        startFx(fall.m_openFxHandle, tpl->m_openFx);
        startFx(fall.m_flowFxHandle, tpl->m_flowFx);
    }
}

// Starts draining. The tail stays at the source until m_detachDelay runs out, and during the last
// fade length of flow the source end fades out.
void Bor_FluidFallAIComponent::closeFall(FluidFallProgress& fall) {
    const Bor_FluidFallAIComponent_Template* tpl = getFallTemplate();
    fall.m_state = State_Closing;
    if (m_speed <= 0.f) {
        // A stream that does not flow never drains: it ends now.
        fall.m_state = State_Dead;
        fall.m_detachDelay = 0.f;
        return;
    }
    const f32 fade = tpl ? tpl->m_fadeLength : 0.f;
    // Time for the fluid to travel one fade length. With fade 4 and speed 2 this is 2 seconds.
    fall.m_detachDelay = fade / m_speed;
    // A stream shorter than the fade gets extra time for its head to run on first. With fade 4,
    // speed 2 and 1 unit drawn, the delay becomes 2 + 3 / 2 = 3.5 seconds, and after the extra 1.5
    // seconds the head has covered the missing 3 units.
    if (fall.m_drawnLength < fade)
        fall.m_detachDelay += (fade - fall.m_drawnLength) / m_speed;
}

// Opens or closes according to m_isOpen; a request for the state already held is ignored. Closing
// does not remove the stream, so reopening early appends a second one that runs while the first
// still drains.
void Bor_FluidFallAIComponent::receiveEvent(int open) {
    const Bor_FluidFallAIComponent_Template* tpl = getFallTemplate();
    if (!tpl)
        return;
    if (open) {
        if (m_isOpen)
            return;
        FluidFallProgress* fall = appendFall(0);
        if (tpl->m_announce)
            startAnnounce(*fall);
        else
            openFall(*fall);
        m_isOpen = 1;
        return;
    }
    if (!m_isOpen)
        return;
    // Streams already closing are left out, because closing them again would restart their detach
    // delay.
    for (FluidFallProgress* fall : m_falls)
        if (fall->m_state == State_Announcing || fall->m_state == State_Deploying || fall->m_state == State_Complete)
            closeFall(*fall);
    m_isOpen = 0;
}

// Appends a stream with no announce or deploy phase; a nonzero argument makes it cover the whole
// curve at once. Unlike receiveEvent it does not test m_isOpen, so each call adds a stream.
void Bor_FluidFallAIComponent::forceOpen(int complete) {
    m_isOpen = 1;
    appendFall(complete);
}

// A trigger toggles the fall, while the named generic events request a definite state. Polylines
// get the event last, so one appended by this same event receives it too.
void Bor_FluidFallAIComponent::onEvent(Event* event) {
    GraphicComponent::onEvent(event);
    const Bor_FluidFallAIComponent_Template* tpl = getFallTemplate();
    if (!tpl)
        return;
    if (DynamicCast<EventTrigger>(event)) {
        if (!tpl->m_ignoreTrigger)
            receiveEvent(m_isOpen ? 0 : 1);
    } else if (EventGeneric* g = DynamicCast<EventGeneric>(event)) {
        if (g->m_id == StringID("Open"))
            receiveEvent(1);
        else if (g->m_id == StringID("Close"))
            receiveEvent(0);
        else if (g->m_id == StringID("forceOpen"))
            forceOpen(1);
    }
    if (tpl->m_usePolyline)
        for (FluidFallProgress* fall : m_falls)
            fall->m_polyline.onEvent(event);
}

// --- the frame -----------------------------------------------------------------

void Bor_FluidFallAIComponent::updateDeploy(FluidFallProgress& fall, f32 dt) {
    const Bor_FluidFallAIComponent_Template* tpl = getFallTemplate();
    // Distances are measured along the curve from its first node; without a curve the length is 0.
    const f32 total = m_curve ? m_curve->getTotalLength() : 0.f;
    const f32 step = m_speed * dt;
    const bool announce = tpl && tpl->m_announce;
    // Scrolling continues in every state. That keeps the texture flowing once the head has stopped
    // at the end of the curve.
    fall.m_scrollDistance += step;
    switch (fall.m_state) {
    case State_Announcing:
        fall.m_announceTimer -= dt;
        fall.m_announceDistance += step;
        // The announce ends when its time is up or when the marker leaves the curve, whichever
        // comes first. The head starts moving on the next frame.
        if (fall.m_announceTimer <= 0.f || fall.m_announceDistance > total)
            openFall(fall);
        break;
    case State_Deploying:
        fall.m_headDistance += step;
        fall.m_announceDistance += step;
        fall.m_tailFading = 0;
        if (announce && fall.m_announceDistance > total) {
            stopFx(fall.m_announceFxHandle);
            stopFx(fall.m_announceFx2Handle);
        }
        // The head is clamped to the curve's end, and from then on buildPieces emits whole
        // segments. The flow effect keeps running until the stream has drained.
        if (fall.m_headDistance > total) {
            fall.m_headDistance = total;
            fall.m_tailDistance = 0.f;
            fall.m_state = State_Complete;
            stopFx(fall.m_openFxHandle);
        }
        break;
    case State_Closing: {
        fall.m_headDistance += step;
        fall.m_announceDistance += step;
        if (announce && fall.m_announceDistance > total) {
            stopFx(fall.m_announceFxHandle);
            stopFx(fall.m_announceFx2Handle);
        }
        // The exact comparison with 0 works because the countdown below stores a literal 0 when it
        // expires. The test comes before the countdown, so the tail first moves on the frame after
        // that.
        if (fall.m_detachDelay == 0.f)
            fall.m_tailDistance += step;
        const f32 fade = tpl ? tpl->m_fadeLength : 0.f;
        // True once less than one fade length of flow remains in the delay. Any extra time that
        // closeFall added for a short stream passes before the source end begins to fade.
        fall.m_tailFading = m_speed > 0.f && fall.m_detachDelay < fade / m_speed ? 1 : 0;
        fall.m_detachDelay = fall.m_detachDelay - dt > 0.f ? fall.m_detachDelay - dt : 0.f;
        if (fall.m_headDistance > total) {
            fall.m_headDistance = total;
            stopFx(fall.m_openFxHandle);
        }
        // The whole stream has left the curve. Update sees the dead state right after this call
        // and deletes it in the same frame.
        if (fall.m_tailDistance > total) {
            fall.m_headDistance = fall.m_tailDistance = fall.m_announceDistance = fall.m_scrollDistance = 0.f;
            fall.m_stimPoints.clear();
            fall.m_polylinePoints.clear();
            fall.m_state = State_Dead;
            stopFx(fall.m_flowFxHandle);
        }
        break;
    }
    default:
        break;
    }
}

// Grows the actor's box by every node and tangent handle. A cubic Bezier stays inside the hull of
// its four control points, so the box encloses the centre line without sampling it.
void Bor_FluidFallAIComponent::growAABB() {
    if (!m_actor)
        return;
    AABB box(m_actor->get2DPos());
    if (m_curve)
        for (const CurveComponent::TrajectoryNode& n : m_curve->getNodes())
            for (const Vec3d* p : {&n.m_pos, &n.m_in, &n.m_out})
                box.grow(fall_detail::to2d(m_curve->actorTransform(*p, 1)));
    m_actor->growRelativeAABBFromAbsolute(box);
}

// Each stream is advanced first, so the stim and polyline steps already see its new state. The
// points they use are those stored by the last Draw.
void Bor_FluidFallAIComponent::Update(f32 dt) {
    GraphicComponent::Update(dt);
    const Bor_FluidFallAIComponent_Template* tpl = getFallTemplate();
    if (!tpl || !m_actor)
        return;
    growAABB();
    if (m_hasAtlas) {
        ++m_frameCount;
        // With an interval of 3 and 4 atlas entries, the index steps on frames 3, 6 and 9 and
        // returns to 0 on frame 12. The two zero tests guard the modulo operations.
        if (tpl->m_atlasFrameInterval != 0 && m_frameCount % tpl->m_atlasFrameInterval == 0 && m_atlasCount != 0)
            m_atlasIndex = (m_atlasIndex + 1) % m_atlasCount;
    }
    for (u32 i = 0; i < m_falls.size();) {
        FluidFallProgress* fall = m_falls[i];
        updateDeploy(*fall, dt);
        if (tpl->m_useStim && !fall->m_stimPoints.empty())
            updateStim(*fall);
        if (tpl->m_usePolyline)
            updatePolyline(*fall, dt);
        if (fall->m_state == State_Dead) {
            stopFx(fall->m_announceFxHandle);
            stopFx(fall->m_announceFx2Handle);
            stopFx(fall->m_openFxHandle);
            stopFx(fall->m_flowFxHandle);
            delete fall;
            // The next stream slides into slot i, so the index advances only in the other branch.
            m_falls.erase(m_falls.begin() + i);
        } else {
            ++i;
        }
    }
}

// --- drawing -------------------------------------------------------------------

f32 Bor_FluidFallAIComponent::alphaAt(const FluidFallProgress& fall, f32 d, f32 total) const {
    // Gives the opacity at distance d, measured from the start of the drawn part rather than from
    // the start of the curve. The front end fades to 0 over the last fade length; the source end
    // fades only while m_tailFading is set.
    const Bor_FluidFallAIComponent_Template* tpl = getFallTemplate();
    const f32 fade = tpl ? tpl->m_fadeLength : 0.f;
    if (fade <= 0.f)
        return 1.f; // no fade length: the stream is opaque end to end
    // How far the source-end ramp has moved downstream: 0 when the last fade length of delay
    // begins, the full fade length when the delay is over.
    const f32 detached = fade - fall_detail::clampf(fall.m_detachDelay * m_speed, 0.f, fade);
    if (!fall.m_tailFading)
        return fall_detail::minf(1.f, (total - d) / fade);
    // With fade 4, detached 1 and total 10: d = 0 gives 3 / 4, d = 1 gives 1, and d = 8 gives 2 /
    // 4 from the front ramp.
    if (total > detached)
        return d < detached ? (d + fade - detached) / fade : fall_detail::minf(1.f, (total - d) / fade);
    // The stream is no longer than the detached ramp, so both ramps overlap and the lower one
    // wins.
    return fall_detail::minf(fall_detail::clampf(d / fade, 0.f, 1.f),
                             fall_detail::clampf((total - d) / fade, 0.f, 1.f));
}

Bor_FluidFallAIComponent::PieceAlpha Bor_FluidFallAIComponent::pieceAlpha(const FluidFallProgress& fall, f32 d0, f32 d1,
                                                                          f32 total) const {
    const Bor_FluidFallAIComponent_Template* tpl = getFallTemplate();
    const f32 fade = tpl ? tpl->m_fadeLength : 0.f;
    PieceAlpha a;
    if (fade <= 0.f)
        return a; // full alpha, no ramps
    // Ramp positions are fractions of this piece's length, and a zero-length piece gets 0 instead
    // of a division by zero.
    const f32 lp = d1 - d0;
    const f32 inv = lp > 0.f ? 1.f / lp : 0.f;
    const f32 detached = fade - fall_detail::clampf(fall.m_detachDelay * m_speed, 0.f, fade);
    a.m_startAlpha = a.m_startColorAlpha = alphaAt(fall, d0, total);
    a.m_endAlpha = alphaAt(fall, d1, total);
    // Both ramps touch this piece. With d0 = 0, d1 = total = 10 and fade 4, the fade-in ends at
    // 0.4 and the fade-out starts at 0.6.
    if (fall.m_tailFading && d0 < fade && d1 > total - fade) {
        a.m_fadeInEnd = (fade - d0) * inv;
        a.m_startColorAlpha = alphaAt(fall, fade, total);
        a.m_fadeOutStart = (total - fade - d0) * inv;
        a.m_endColorAlpha = alphaAt(fall, total - fade, total);
        // On a short stream the ramps cross. With total 6, fade 4 and the ramp fully detached,
        // they would end at 4/6 and start at 2/6, both with alpha 0.5; moving the first to 2/6
        // keeps the two positions in order.
        if (a.m_startColorAlpha == a.m_endColorAlpha && a.m_fadeOutStart < a.m_fadeInEnd)
            a.m_fadeInEnd = a.m_fadeOutStart;
    } else if (d0 < total - fade && total - fade < d1) {
        a.m_fadeInEnd = 0.f;
        a.m_fadeOutStart = (total - fade - d0) * inv;
        a.m_endColorAlpha = alphaAt(fall, total - fade, total);
    } else if (d0 < detached && detached < d1) {
        a.m_fadeInEnd = 0.f;
        // Measured from the piece's start, as the other ramps are.
        a.m_fadeOutStart = (detached - d0) * inv;
        a.m_endColorAlpha = alphaAt(fall, fade, total);
    } else {
        // No ramp begins within this piece, so its alpha runs directly from the start value to the
        // end value.
        a.m_fadeInEnd = 0.f;
        a.m_fadeOutStart = 1.f;
        a.m_endColorAlpha = a.m_endAlpha;
    }
    return a;
}

void Bor_FluidFallAIComponent::fillParams(const FluidFallProgress& fall, PatchData& piece) const {
    const Bor_FluidFallAIComponent_Template* tpl = getFallTemplate();
    BezierPatchParams& p = piece.m_params;
    // Starts from defaults each frame. calculateAlphaAndDraw multiplies alpha into the colours,
    // and without this reset the fade would compound from draw to draw.
    p = BezierPatchParams();
    p.m_points[0] = piece.m_curve.m_p0;
    p.m_points[1] = piece.m_curve.m_p1;
    p.m_points[2] = piece.m_curve.m_p2;
    p.m_points[3] = piece.m_curve.m_p3;
    // The texture travels with the fluid; no repeat length: no repeat.
    const f32 uvLength = tpl ? tpl->m_uvLength : 0.f;
    f32 u0 = 0.f, u1 = 0.f;
    if (uvLength > 0.f) {
        // A point's coordinate is (curve distance - scroll) / repeat length. With scroll 5, repeat
        // 2, distance 4 and length 3 the piece runs from -0.5 to 1. It uses distance on the curve,
        // so the pattern stays continuous across pieces and does not jump when the tail moves.
        u0 = -fall.m_scrollDistance / uvLength + piece.m_curveDistance / uvLength;
        u1 = u0 + piece.m_length / uvLength;
    }
    p.m_uvStart = Vec2d(u0, 0.f);
    p.m_uvEnd = Vec2d(u1, 1.f);
    if (m_hasAtlas && m_texture.isValid())
        if (const Texture* t = static_cast<const Texture*>(m_texture.getResource()))
            if (const UVAtlas* atlas = t->getAtlas()) {
                const UVdata& uv = atlas->getUVDatabyIndex(i32(m_atlasIndex));
                // An atlas entry replaces only the coordinate across the strip. Its two corners
                // may come in either order, so the smaller one becomes the start.
                p.m_uvStart.y = uv.m_uv0.y < uv.m_uv1.y ? uv.m_uv0.y : uv.m_uv1.y;
                p.m_uvEnd.y = uv.m_uv0.y < uv.m_uv1.y ? uv.m_uv1.y : uv.m_uv0.y;
            }
    p.m_startWidth = piece.m_startWidth;
    p.m_endWidth = piece.m_endWidth;
    p.m_uvMode = m_uvMode;
    p.m_texture = m_texture.isValid() ? static_cast<Texture*>(m_texture.getResource()) : nullptr;
    p.m_z = (m_actor ? m_actor->getDepth() : 0.f) + (tpl ? tpl->m_zOffset : 0.f);
    p.m_startColor = getColorFactor();
    p.m_endColor = getColorFactor();
    p.m_fogColor = getColorFog();
    p.m_blendMode = fall_detail::StripBlendMode;
    p.m_acrossCount = fall_detail::StripAcrossCount;
    p.m_alongLimit = fall_detail::StripAlongLimit;
}

// Cuts the curve to the part between tail and head, at most one piece per segment and in flow
// order. With segments of length 5, tail 2 and head 12, the pieces have lengths 3, 5 and 2 and
// curve distances 2, 5 and 10. It also moves the stream's effects, since the positions are looked
// up here.
void Bor_FluidFallAIComponent::buildPieces(FluidFallProgress& fall, Vector<PatchData>& pieces) {
    pieces.clear();
    if (!m_curve || fall.m_segments.empty())
        return;
    const Vector<CurveComponent::TrajectoryNode>& nodes = m_curve->getNodes();
    // Control points are transformed on each call, so the strip follows an actor that moves or
    // turns.
    auto segmentCurve = [&](u32 i) {
        return Bezier4<Vec2d>(fall_detail::to2d(m_curve->actorTransform(nodes[i].m_pos, 1)),
                              fall_detail::to2d(m_curve->actorTransform(nodes[i].m_out, 1)),
                              fall_detail::to2d(m_curve->actorTransform(nodes[i + 1].m_in, 1)),
                              fall_detail::to2d(m_curve->actorTransform(nodes[i + 1].m_pos, 1)));
    };
    const u32 segments = fall.m_segments.size();
    if (fall.m_state == State_Complete) {
        f32 s0 = 0.f;
        for (u32 i = 0; i < segments; ++i) {
            PatchData piece;
            piece.m_segmentIndex = i;
            piece.m_length = nodes[i].m_length;
            piece.m_curveDistance = s0;
            piece.m_startWidth = fall.m_segments[i].m_startWidth;
            piece.m_endWidth = fall.m_segments[i].m_endWidth;
            piece.m_curve = segmentCurve(i);
            pieces.push_back(piece);
            s0 += nodes[i].m_length;
        }
        return;
    }
    const Bor_FluidFallAIComponent_Template* tpl = getFallTemplate();
    if (tpl && tpl->m_announce) {
        Vec3d pos, tangent;
        u32 seg = 0;
        f32 t = 0.f;
        // The marker is looked up before the early return below, so its effects travel during the
        // announce as well as after it.
        if (m_curve->getPosAndIndexSegAtDist(fall.m_announceDistance, pos, tangent, seg, t)) {
            moveFx(fall.m_announceFxHandle, pos);
            moveFx(fall.m_announceFx2Handle, pos);
        }
    }
    if (fall.m_state == State_Announcing)
        return;
    Vec3d headPos, tailPos, tangent;
    u32 hs = 0, ts = 0;
    f32 hT = 0.f, tT = 0.f;
    // If either end cannot be located, the list stays empty and drawFall skips the stream for this
    // frame.
    if (!m_curve->getPosAndIndexSegAtDist(fall.m_headDistance, headPos, tangent, hs, hT) ||
        !m_curve->getPosAndIndexSegAtDist(fall.m_tailDistance, tailPos, tangent, ts, tT))
        return;
    moveFx(fall.m_openFxHandle, headPos);
    moveFx(fall.m_flowFxHandle, headPos);
    // Keeps the index inside m_segments, and with it nodes[i + 1] inside the node list.
    if (hs >= segments)
        hs = segments - 1;
    if (ts > hs)
        return;
    // Sums the segments fully passed by the tail, so that s0 is the curve distance at which
    // segment ts begins.
    f32 s0 = 0.f;
    for (u32 i = 0; i < ts; ++i)
        s0 += nodes[i].m_length;
    for (u32 i = ts; i <= hs; ++i) {
        const f32 s1 = s0 + nodes[i].m_length;
        const SegmentCurve& sc = fall.m_segments[i];
        // Width follows the curve parameter, so a cut piece has the width the whole segment would
        // have at that point.
        auto widthAt = [&](f32 t) { return sc.m_startWidth + (sc.m_endWidth - sc.m_startWidth) * t; };
        const Bezier4<Vec2d> whole = segmentCurve(i);
        PatchData piece;
        piece.m_segmentIndex = i;
        Bezier4<Vec2d> left, right;
        // Head and tail share one segment, so both ends have to be cut at once.
        if (ts == hs) {
            whole.getSegment(tT, hT, piece.m_curve);
            piece.m_curveDistance = fall.m_tailDistance;
            piece.m_length = fall.m_headDistance - fall.m_tailDistance;
            piece.m_startWidth = widthAt(tT);
            piece.m_endWidth = widthAt(hT);
        } else if (i == ts) {
            whole.split(tT, left, right);
            piece.m_curve = right;
            piece.m_curveDistance = fall.m_tailDistance;
            piece.m_length = s1 - fall.m_tailDistance;
            piece.m_startWidth = widthAt(tT);
            piece.m_endWidth = sc.m_endWidth;
        } else if (i == hs) {
            whole.split(hT, left, right);
            piece.m_curve = left;
            piece.m_curveDistance = s0;
            piece.m_length = fall.m_headDistance - s0;
            piece.m_startWidth = sc.m_startWidth;
            piece.m_endWidth = widthAt(hT);
        } else {
            piece.m_curve = whole;
            piece.m_curveDistance = s0;
            piece.m_length = nodes[i].m_length;
            piece.m_startWidth = sc.m_startWidth;
            piece.m_endWidth = sc.m_endWidth;
        }
        pieces.push_back(piece);
        s0 = s1;
    }
}

// Adds up piece lengths as it draws. The running sum gives each piece its place for the fade, and
// its final value stays in m_drawnLength for closeFall and for sampling.
void Bor_FluidFallAIComponent::calculateAlphaAndDraw(FluidFallProgress& fall, Vector<PatchData>& pieces, f32 total) {
    const Bor_FluidFallAIComponent_Template* tpl = getFallTemplate();
    fall.m_drawnLength = 0.f;
    for (PatchData& piece : pieces) {
        const f32 d0 = fall.m_drawnLength;
        const f32 d1 = d0 + piece.m_length;
        fall.m_drawnLength = d1;
        fillParams(fall, piece);
        const PieceAlpha a = pieceAlpha(fall, d0, d1, total);
        BezierPatchParams& p = piece.m_params;
        p.m_alphaRampEnd = a.m_fadeInEnd;
        p.m_startTipAlpha = a.m_startAlpha;
        p.m_startColor.m_a *= a.m_startColorAlpha;
        p.m_alphaRampStart = a.m_fadeOutStart;
        p.m_endColor.m_a *= a.m_endColorAlpha;
        p.m_endTipAlpha = a.m_endAlpha;
        p.m_alongCount = tpl && tpl->m_segmentsPerLength > 0.f
                             ? fall_detail::stripCount(piece.m_length * tpl->m_segmentsPerLength)
                             : BezierPatchParams::DrawerChoice;
        // Each segment owns one patch. This works because buildPieces never emits two pieces for
        // the same segment.
        if (total > 0.f && piece.m_segmentIndex < fall.m_segments.size()) {
            fall.m_segments[piece.m_segmentIndex].m_patch.drawPatch(p);
            ++m_drawnPieces;
        }
    }
}

// Walks all pieces at a fixed step that carries over piece boundaries. With across set it writes
// left and right edge points relative to the actor; otherwise it writes centre points in world
// space. Only the output array for the chosen mode may be used, so the other can be null. The step
// must be positive or the walk never ends.
void Bor_FluidFallAIComponent::sample(const FluidFallProgress& fall, const Vector<PatchData>& pieces, f32 total,
                                      f32 step, bool across, Vector<Vec2d>* pairs,
                                      ProceduralPolyline::PointArray* points) const {
    const Bor_FluidFallAIComponent_Template* tpl = getFallTemplate();
    const Vec2d at = m_actor ? m_actor->get2DPos() : Vec2d();
    f32 d = 0.f, d0 = 0.f;
    for (const PatchData& piece : pieces) {
        const f32 lp = piece.m_length;
        while (d <= d0 + lp) {
            const f32 t = lp > 0.f ? (d - d0) / lp : 0.f;
            const Vec2d p = piece.m_curve.getPos(t);
            if (across) {
                const Vec2d tan = piece.m_curve.getTangent(t);
                // The tangent turned by 90 degrees and scaled to length 1. With a degenerate
                // tangent the normal is zero and both edge points fall on the centre line.
                const Vec2d n =
                    tan.sqrnorm() <= fall_detail::MinTangentSq ? Vec2d() : Vec2d(-tan.y, tan.x) * (1.f / tan.norm());
                const f32 w = piece.m_startWidth + t * (piece.m_endWidth - piece.m_startWidth);
                // Half the width to each side: a width of 2 with a factor of 0.5 puts the edges
                // 0.5 from the centre.
                const Vec2d h = n * (0.5f * w * (tpl ? tpl->m_stimWidthFactor : 0.f));
                pairs->push_back(p + h - at);
                pairs->push_back(p - h - at);
            } else {
                points->push_back(p);
            }
            // The last step is shortened to land exactly on the end, and the following one goes
            // past it to leave the loop. With total 10 and step 4 the samples lie at 0, 4, 8 and
            // 10.
            d = d == total ? d + 1.f : fall_detail::minf(d + step, total);
        }
        d0 += lp;
    }
    (void)fall;
}

void Bor_FluidFallAIComponent::drawFall(FluidFallProgress& fall) {
    const Bor_FluidFallAIComponent_Template* tpl = getFallTemplate();
    buildPieces(fall, m_pieces);
    if (fall.m_state == State_Announcing || m_pieces.empty())
        return;
    // The fade needs the full length before the first piece is drawn. A complete stream takes it
    // from its previous draw, others add it up now; it is copied because calculateAlphaAndDraw
    // resets the field.
    f32 total = fall.m_drawnLength;
    if (fall.m_state != State_Complete) {
        total = 0.f;
        for (const PatchData& piece : m_pieces)
            total += piece.m_length;
    }
    calculateAlphaAndDraw(fall, m_pieces, total);
    const f32 drawn = fall.m_drawnLength;
    // A step of 0 or less would never reach the end: no samples then.
    if (tpl && tpl->m_useStim && drawn >= MinSampledLength && tpl->m_stimStep > 0.f) {
        fall.m_stimPoints.clear();
        sample(fall, m_pieces, drawn, tpl->m_stimStep, true, &fall.m_stimPoints, nullptr);
    }
    if (tpl && tpl->m_usePolyline && drawn >= MinSampledLength && tpl->m_polylineStep > 0.f) {
        fall.m_polylinePoints.clear();
        sample(fall, m_pieces, drawn, tpl->m_polylineStep, false, nullptr, &fall.m_polylinePoints);
    }
}

void Bor_FluidFallAIComponent::Draw() {
    // Counts the patches drawn in one Draw, over all streams.
    m_drawnPieces = 0;
    for (FluidFallProgress* fall : m_falls) {
        if (fall->m_state == State_Dead)
            break;
        drawFall(*fall);
    }
}

// --- stims and polyline --------------------------------------------------------

void Bor_FluidFallAIComponent::updateStim(FluidFallProgress& fall) {
    const Bor_FluidFallAIComponent_Template* tpl = getFallTemplate();
    const PhysWorld* world = PhysWorld::instance();
    if (!tpl || !m_actor || !world)
        return;
    // One stim is reused for every victim; only the contacts, position and direction change
    // between sends.
    PunchStim stim;
    stim.setSender(m_actor->getRef());
    stim.setLevel(0);
    stim.setAngle(0.f);
    stim.setFaction(tpl->m_faction);
    stim.m_receiveHitType = StimPunchType;
    const Vec2d at = m_actor->get2DPos();
    const f32 depth = m_actor->getDepth();
    // Points come in left and right pairs, so n pairs give n - 1 quads. The loop tests i + 1 <
    // pairs because pairs - 1 would wrap around when there are none.
    const u32 pairs = fall.m_stimPoints.size() / 2;
    // Each quad's contacts go to their actors once that quad is tested.
    for (u32 i = 0; i + 1 < pairs; ++i) {
        // Order is left, next left, next right, right, which goes around the outline. Taking the
        // points in stored order would make the edges cross.
        const Vec2d quad[4] = {fall.m_stimPoints[2 * i], fall.m_stimPoints[2 * i + 2], fall.m_stimPoints[2 * i + 3],
                               fall.m_stimPoints[2 * i + 1]};
        fall.m_stimShape.setPoints(quad, 4);
        PhysContactsContainer contacts;
        // The sampled points are relative to the actor, so the shape is placed at the actor's
        // position.
        world->collidePhantoms(at, at, 0.f, &fall.m_stimShape, depth, fall_detail::ActorsFilter, contacts);
        // Indexed by contact, so it relies on the container holding no more than PhysMaxContacts
        // entries.
        bool sent[PhysMaxContacts] = {};
        for (u32 c = 0; c < contacts.size(); ++c) {
            if (sent[c])
                continue;
            const ActorRef who(contacts[c].m_owner);
            Actor* victim = who.getActor();
            // Contacts whose owner no longer resolves, and those with the fall's own actor, are
            // skipped.
            if (!victim || victim == m_actor)
                continue;
            const SCollidableContact& first = contacts[c];
            stim.clearContacts();
            // Gathers all contacts of one actor so that it gets a single event per quad. With
            // owners A, B, A, the first pass sends contacts 0 and 2 to A, the second sends 1 to B,
            // and the third is skipped. An actor touching two quads still gets two events.
            for (u32 k = c; k < contacts.size(); ++k)
                if (!sent[k] && ActorRef(contacts[k].m_owner) == who) {
                    stim.addContact(contacts[k]);
                    sent[k] = true;
                }
            stim.setPos(first.m_contactPoint);
            stim.setPrevPos(first.m_contactPoint);
            stim.setDirection(first.m_normal);
            stim.setFxPos(Vec3d(first.m_contactPoint.x, first.m_contactPoint.y, depth));
            victim->onEvent(&stim);
            stim.clearContacts();
        }
    }
}

void Bor_FluidFallAIComponent::updatePolyline(FluidFallProgress& fall, f32 dt) {
    // A line needs at least two points. With fewer, for example before the first sampling, the
    // polyline is switched off so that nothing collides with it.
    if (fall.m_polylinePoints.size() > 1) {
        if (!fall.m_polyline.isActive())
            fall.m_polyline.activate();
        fall.m_polyline.setPoints(fall.m_polylinePoints);
        fall.m_polyline.update(dt);
    } else if (fall.m_polyline.isActive()) {
        fall.m_polyline.deactivate();
    }
}

// --- life cycle ----------------------------------------------------------------

void Bor_FluidFallAIComponent::setAtlas(u32 count) {
    // A count of 0 is accepted; Update checks it before cycling the index.
    m_hasAtlas = 1;
    m_atlasCount = count;
}

void Bor_FluidFallAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    GraphicComponent::onActorLoaded(type);
    const Bor_FluidFallAIComponent_Template* tpl = getFallTemplate();
    if (!m_actor || !tpl)
        return;
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventGeneric::GetClassCRCStatic(), this);
    // Both lookups must come before the forceOpen below, because the new stream reads its segments
    // and length from m_curve.
    m_curve = m_actor->GetComponent<CurveComponent>();
    m_fxController = m_actor->GetComponent<FXControllerComponent>();
    if (!tpl->m_gameMaterial.isEmpty())
        World::addGameMaterialFromFile(tpl->m_gameMaterial, m_actor->getResourceGroup());
    // The validity test keeps a repeated load from adding the texture to the actor a second time.
    if (!tpl->m_texturePath.isEmpty() && !m_texture.isValid()) {
        m_texture = m_actor->addResource(Resource::ResourceType_Texture, tpl->m_texturePath);
        if (const Texture* t = static_cast<const Texture*>(m_texture.getResource()))
            if (const UVAtlas* atlas = t->getAtlas())
                setAtlas(atlas->getNumberUV());
    }
    if (m_startOpen)
        forceOpen(1);
    else
        m_isOpen = 0;
}

// Enters the actor in the AI registry or takes it out. The flag is compared directly with the
// argument, so callers must pass 0 or 1, and repeated calls with the same value do nothing.
void Bor_FluidFallAIComponent::registerObjects(int on) {
    const Bor_FluidFallAIComponent_Template* tpl = getFallTemplate();
    if (m_registered == on || !tpl || !m_actor)
        return;
    m_registered = on;
    // A test world may run without the AI registry.
    if (AIManager* ai = AIManager::instance()) {
        if (on) {
            // addActor may give back no data, in which case no faction is set.
            if (AIData* data = ai->addActor(ActorRef(m_actor), DepthRange(m_actor->getDepth())))
                data->m_faction = tpl->m_faction;
        } else {
            ai->removeActor(ActorRef(m_actor), DepthRange(m_actor->getDepth()));
        }
    }
}

void Bor_FluidFallAIComponent::onBecomeActive() { registerObjects(1); }

void Bor_FluidFallAIComponent::onBecomeInactive() { registerObjects(0); }

// Removal passes the depth current at that time, so a change made while registered has to be
// forwarded for the entry to be found under the new range.
void Bor_FluidFallAIComponent::onDepthChanged(f32 oldZ, f32 newZ) {
    if (!m_registered || !m_actor)
        return;
    if (AIManager* ai = AIManager::instance())
        ai->changeDepth(ActorRef(m_actor), DepthRange(oldZ), DepthRange(newZ));
}

void Bor_FluidFallAIComponent::destroyFalls() {
    // The list holds raw pointers, and clearing it alone would leak the streams.
    for (FluidFallProgress* fall : m_falls)
        delete fall;
    m_falls.clear();
}

void Bor_FluidFallAIComponent::onActorClearComponents() {
    registerObjects(0);
    // The resource is released before the handle is overwritten, since the handle is the only
    // record of what to remove.
    if (m_texture.isValid() && m_actor)
        m_actor->removeResource(m_texture);
    m_texture = ResourceID();
    destroyFalls();
}

} // namespace ZOK
