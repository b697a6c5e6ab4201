/*
 * Burns a fire along a Bezier curve: it draws textured strips on the curve and sends hits to the
 * actors that touch it. Two distances along the curve drive everything, m_front where the fire has
 * spread to and m_tail where it has gone out; receiveEvent resets them, Update moves them, and the
 * strips' states, the sound and the damage area are derived from them. Strips are laid out once,
 * at the first activation. Draw also rebuilds the damage outline, which the next Update turns into
 * hits, so damage follows drawing by one step.
 */
#include "game/procedural/Bor_FirePatchAIComponent.h"

#include <cmath>

#include "core/math/AABB.h"
#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/curves/BezierCurve.h"
#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/sequence/BezierCurveComponent.h"

namespace ZOK {

namespace {

// The value of m_loopFxHandle while no loop is held; startSound and stopSound test it, so a second
// start does not add another loop.
constexpr u32 FireNoFx = 0xFFFFFFFFu;
// Chords measured along a strip to size its subdivisions.
constexpr u32 FireStripLengthSteps = 10;

// A quarter turn to the left: (1, 0) gives (0, 1). A unit tangent gives a unit normal, which
// callers scale to a width or an offset.
Vec2d fireNormalOf(const Vec2d& t) { return Vec2d(-t.y, t.x); }

// The collidable may be the actor itself; otherwise its owner is taken. updateStim groups contacts
// by this result, so all its comparisons must go through here.
Actor* fireContactActor(const SCollidableContact& contact) {
    if (Actor* actor = DynamicCast<Actor>(contact.m_collidable.getObject()))
        return actor;
    return DynamicCast<Actor>(contact.m_owner.getObject());
}

} // namespace

// --- template ----------------------------------------------------------------------------

void Bor_FirePatchAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The base fields come first and the order below is the stream layout. m_reservedFloat must be
    // kept in the sequence, or every later field would be read from the wrong place.
    GraphicComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_patchLength);
    serializer->Serialize(nullptr, m_patchHeight);
    serializer->Serialize(nullptr, m_patchSpacing);
    serializer->Serialize(nullptr, m_reservedFloat);
    serializer->Serialize(nullptr, m_offsetMin);
    serializer->Serialize(nullptr, m_offsetMax);
    serializer->Serialize(nullptr, m_scaleMin);
    serializer->Serialize(nullptr, m_scaleMax);
    serializer->Serialize(nullptr, m_framePeriodMin);
    serializer->Serialize(nullptr, m_framePeriodMax);
    serializer->Serialize(nullptr, m_spreadSpeed);
    serializer->Serialize(nullptr, m_fireStartFirst);
    serializer->Serialize(nullptr, m_fireStartLast);
    serializer->Serialize(nullptr, m_fireLoopFirst);
    serializer->Serialize(nullptr, m_fireLoopLast);
    serializer->Serialize(nullptr, m_fireEndFirst);
    serializer->Serialize(nullptr, m_fireEndLast);
    serializer->Serialize(nullptr, m_smokeStartFirst);
    serializer->Serialize(nullptr, m_smokeStartLast);
    serializer->Serialize(nullptr, m_smokeLoopFirst);
    serializer->Serialize(nullptr, m_smokeLoopLast);
    serializer->Serialize(nullptr, m_smokeEndFirst);
    serializer->Serialize(nullptr, m_smokeEndLast);
    serializer->Serialize(nullptr, m_useSmoke);
    serializer->Serialize(nullptr, m_smokeLead);
    serializer->Serialize(nullptr, m_smokeTrail);
    serializer->Serialize(nullptr, m_fireTexture);
    serializer->Serialize(nullptr, m_smokeTexture);
    serializer->Serialize(nullptr, m_tessellationStep);
    serializer->Serialize(nullptr, m_faction);
    serializer->Serialize(nullptr, m_stimStep);
    serializer->Serialize(nullptr, m_stimHeight);
    serializer->Serialize(nullptr, m_stimFrontOffset);
    serializer->Serialize(nullptr, m_tailMargin);
    serializer->Serialize(nullptr, m_mirrorMode);
    serializer->Serialize(nullptr, m_depthOffset);
    serializer->Serialize(nullptr, m_igniteMarker);
    serializer->Serialize(nullptr, m_extinguishMarker);
    serializer->Serialize(nullptr, m_extinguishable);
    serializer->Serialize(nullptr, m_frontStopsWhenOut);
    serializer->Serialize(nullptr, m_cullToView);
}

ActorComponent* Bor_FirePatchAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_FirePatchAIComponent();
}

u32 Bor_FirePatchAIComponent_Template::getComponentClassCRC() const {
    return Bor_FirePatchAIComponent::GetClassCRCStatic();
}

// --- lifecycle ---------------------------------------------------------------------------

StringID Bor_FirePatchAIComponent::loopFx() {
    static const StringID id("FirePatch_Loop");
    return id;
}

const char* Bor_FirePatchAIComponent::stateName(FireState state) {
    switch (state) {
    case FireState_Igniting:
        return "Igniting";
    case FireState_Burning:
        return "Burning";
    case FireState_Extinguishing:
        return "Extinguishing";
    case FireState_Off:
        break;
    }
    return "Off";
}

// Gives the shape a valid unit square until updateStim replaces its points with the first damage
// quad.
Bor_FirePatchAIComponent::Bor_FirePatchAIComponent() {
    // Four corners, reused for every damage quad.
    const Vec2d corners[4] = {Vec2d(0.f, 0.f), Vec2d(1.f, 0.f), Vec2d(1.f, 1.f), Vec2d(0.f, 1.f)};
    m_stimShape.setPoints(corners, 4);
}

// Gives back the resources initTexture added to the actor; without an actor there is nowhere to
// return them.
Bor_FirePatchAIComponent::~Bor_FirePatchAIComponent() {
    if (!m_actor)
        return;
    if (m_fireTexture.m_id.isValid())
        m_actor->removeResource(m_fireTexture.m_id);
    if (m_smokeTexture.m_id.isValid())
        m_actor->removeResource(m_smokeTexture.m_id);
}

void Bor_FirePatchAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    GraphicComponent::onActorLoaded(type);
    const Bor_FirePatchAIComponent_Template* tpl = getFireTemplate();
    if (!m_actor || !tpl)
        return;
    m_actor->registerEvent(EventGeneric::GetClassCRCStatic(), this);
    m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), this);
    // Hits are listened to only when they can put the fire out; onEvent tests the flag again
    // before acting.
    if (tpl->m_extinguishable)
        m_actor->registerEvent(EventHitSuccessful::GetClassCRCStatic(), this);
    m_curveComponent = m_actor->GetComponent<BezierCurveComponent>();
    m_fxController = m_actor->GetComponent<FXControllerComponent>();
    initTexture();
    // The front starts behind the curve by the smoke's lead, so the smoke's leading edge starts at
    // 0. With a lead of 2 the front starts at -2, and smoke appears while the front covers those 2
    // units, before any fire.
    if (tpl->m_useSmoke)
        m_front = -tpl->m_smokeLead;
}

// Later activations keep the strips with their states and random sizes.
void Bor_FirePatchAIComponent::onBecomeActive() {
    GraphicComponent::onBecomeActive();
    if (!m_patchesBuilt)
        initPathesList();
}

// Needs the template and the actor, both checked by onActorLoaded. The tests on the ids keep a
// repeated call from adding a resource twice.
void Bor_FirePatchAIComponent::initTexture() {
    const Bor_FirePatchAIComponent_Template* tpl = getFireTemplate();
    if (!m_fireTexture.m_id.isValid() && !tpl->m_fireTexture.isEmpty())
        m_fireTexture.m_id = m_actor->addResource(Resource::ResourceType_Texture, tpl->m_fireTexture);
    if (!m_smokeTexture.m_id.isValid() && !tpl->m_smokeTexture.isEmpty())
        m_smokeTexture.m_id = m_actor->addResource(Resource::ResourceType_Texture, tpl->m_smokeTexture);
    refreshAtlas(m_fireTexture);
    refreshAtlas(m_smokeTexture);
    // Density is the inverse of the step: 0.25 gives 4 subdivisions per unit of length. A step of
    // 0 or less leaves m_density as it was.
    if (tpl->m_tessellationStep > 0.f)
        m_density = 1.f / tpl->m_tessellationStep;
}

// A texture without a resource counts as having no atlas. Draw repeats this every time, so an
// atlas that becomes available later is picked up.
void Bor_FirePatchAIComponent::refreshAtlas(FireTexture& texture) {
    const Texture* tex = static_cast<const Texture*>(texture.m_id.getResource());
    const UVAtlas* atlas = tex ? tex->getAtlas() : nullptr;
    texture.m_hasAtlas = atlas != nullptr;
    texture.m_atlasCount = atlas ? atlas->getNumberUV() : 0u;
}

const BezierCurve* Bor_FirePatchAIComponent::getBezierCurve() const {
    return m_curveComponent ? &m_curveComponent->getCurve() : nullptr;
}

// --- curve -------------------------------------------------------------------------------

Transform3d Bor_FirePatchAIComponent::currentTransform() const {
    // The curve is in the actor's local space; this transform takes its points to the world,
    // mirrored when the actor is flipped.
    if (!m_actor)
        return Transform3d();
    return Transform3d(m_actor->getPos(), m_actor->getAngle(), m_actor->isFlipped() != 0);
}

f32 Bor_FirePatchAIComponent::curveLength() const {
    const BezierCurve* curve = getBezierCurve();
    return curve ? curve->getTotalLength() : 0.f;
}

// Gives the local position and unit tangent at a distance along the curve, or false when there is
// no edge. Where the curve finds no edge for the distance, the end of the last edge is used
// instead.
bool Bor_FirePatchAIComponent::curveAt(f32 distance, Vec3d& pos, Vec2d& tangent, u32* edgeOut, f32* tOut) const {
    const BezierCurve* curve = getBezierCurve();
    if (!curve || curve->getEdgeCount() == 0)
        return false;
    u32 edge = curve->getEdgeIndexAtDistance(distance);
    // Reported before the fallback below, so the caller sees InvalidIndex and can tell a fallback
    // from a real position on an edge.
    if (edgeOut)
        *edgeOut = edge;
    f32 t = 1.f;
    if (edge == BezierCurve::InvalidIndex) {
        edge = curve->getEdgeCount() - 1;
    } else {
        t = curve->getTAtDistance(distance, edge);
        if (t < 0.f)
            t = 1.f;
    }
    if (tOut)
        *tOut = t;
    pos = curve->getPosAtT(t, edge);
    const Vec2d d = curve->getTanAtT(t, edge).truncateTo2D();
    // A tangent of zero length has no direction; (1, 0) avoids a division by zero and keeps the
    // normals finite.
    const f32 sq = d.sqrnorm();
    tangent = sq > 0.f ? d * (1.f / std::sqrt(sq)) : Vec2d(1.f, 0.f);
    return true;
}

// --- sub-patches -------------------------------------------------------------------------

u32 Bor_FirePatchAIComponent::drawFramePeriod(u32 min, u32 max) {
    // Bounds upside down would wrap the range; they take the minimum.
    if (max <= min)
        return min;
    // Both bounds are included, so 3 and 5 give a range of 3 and a result of 3, 4 or 5. The sum is
    // 64-bit because bounds covering all of u32 give 2^32, which would wrap to 0 and make the
    // modulo divide by zero.
    const u64 range = u64(max) - u64(min) + 1u;
    return min + u32(u64(Seeder::getSharedSeeder().GetU32()) % range);
}

// Lays strips from the start of the curve at a fixed spacing until one reaches its end. The flag
// is set before the tests, so a call that returns early still counts as the one build.
void Bor_FirePatchAIComponent::initPathesList() {
    m_patchesBuilt = true;
    const Bor_FirePatchAIComponent_Template* tpl = getFireTemplate();
    if (!tpl)
        return;
    const f32 length = curveLength();
    // A curve no longer than one strip gets none. This also ensures that the first strip is not
    // the last and that the last one's start stays above 0.
    if (length <= tpl->m_patchLength)
        return;
    m_firePatches.clear();
    m_smokePatches.clear();
    // A spacing that does not move the next start forwards would never reach
    // the curve's end.
    if (!(tpl->m_patchSpacing > 0.f))
        return;
    const Transform3d t = currentTransform();
    Seeder& seeder = Seeder::getSharedSeeder();
    f32 start = 0.f;
    for (u32 k = 0;; ++k) {
        SubPatch patch;
        patch.m_mirrored = tpl->m_mirrorMode == Bor_FirePatchAIComponent_Template::Mirror_All ||
                           (tpl->m_mirrorMode == Bor_FirePatchAIComponent_Template::Mirror_Even && k % 2 == 0);
        f32 factor = 1.f;
        if (k == 0) {
            patch.m_offset = tpl->m_offsetMin;
        } else {
            // The first strip keeps its plain size and the minimum offset; the others draw an
            // offset and a scale from the shared seeder, so the order of these draws affects the
            // values that follow.
            start += tpl->m_patchSpacing;
            patch.m_offset = seeder.GetFloat(tpl->m_offsetMin, tpl->m_offsetMax);
            factor = seeder.GetFloat(tpl->m_scaleMin, tpl->m_scaleMax);
            if (start + tpl->m_patchLength * factor >= length)
                factor = 1.f;
        }
        patch.m_framePeriod = drawFramePeriod(tpl->m_framePeriodMin, tpl->m_framePeriodMax);
        patch.m_length = tpl->m_patchLength * factor;
        patch.m_height = tpl->m_patchHeight * factor;
        // Only a strip with factor 1 can get here as the last, and it is pulled back to end
        // exactly at the curve's end. With length 10, strips of 3, spacing 2 and all factors 1,
        // the starts are 0, 2, 4, 6 and then 7 instead of 8.
        const bool last = start + patch.m_length >= length;
        patch.m_start = last ? length - patch.m_length : start;
        Vec3d a, b;
        Vec2d ta, tb;
        curveAt(patch.m_start, a, ta);
        curveAt(patch.m_start + patch.m_length, b, tb);
        // The box spans the strip's two ends in world space, with the transform at build time;
        // isInView reads it later without recomputing it.
        const Vec2d wa = t.transformPos(a.truncateTo2D()), wb = t.transformPos(b.truncateTo2D());
        patch.m_boxMin = Vec2d(std::fmin(wa.x, wb.x), std::fmin(wa.y, wb.y));
        patch.m_boxMax = Vec2d(std::fmax(wa.x, wb.x), std::fmax(wa.y, wb.y));
        // Points at a member of this component, so the strips are tied to this object's address.
        patch.m_texture = &m_fireTexture;
        m_firePatches.push_back(patch);
        // The smoke strip copies the fire strip's place, size, offset and frame period; only the
        // texture differs, and its state then runs by itself.
        if (tpl->m_useSmoke) {
            patch.m_texture = &m_smokeTexture;
            m_smokePatches.push_back(patch);
        }
        if (last)
            break;
    }
}

u32 Bor_FirePatchAIComponent::countFirePatches(PatchState state) const {
    u32 n = 0;
    for (const SubPatch& p : m_firePatches)
        n += p.m_patchState == state ? 1u : 0u;
    return n;
}

// Advances one strip by one picture. A range's last value is a limit that is not shown: looping
// from 8 to 12 shows 8, 9, 10, 11 and then 8 again.
void Bor_FirePatchAIComponent::stepFrame(SubPatch& p, u32 startEnd, u32 loopFirst, u32 loopLast, u32 endLast) {
    switch (p.m_patchState) {
    case PatchState_Start:
        ++p.m_frame;
        if (p.m_frame >= startEnd)
            p.m_patchState = PatchState_Loop;
        break;
    case PatchState_Loop:
        ++p.m_frame;
        if (p.m_frame >= loopLast)
            p.m_frame = loopFirst;
        break;
    case PatchState_End:
        ++p.m_frame;
        if (p.m_frame >= endLast) {
            // The frame must return to 0 here, because relighting changes only the state and the
            // start range counts on from the current frame.
            p.m_frame = 0;
            p.m_patchState = PatchState_Off;
        }
        break;
    case PatchState_Off:
        break;
    }
}

// A strip lights when the front has passed its start and the tail has not, and goes out once the
// tail passes too. A strip still in its start range when the tail passes first finishes that
// range, since only Loop leads to End here.
void Bor_FirePatchAIComponent::updatePatchSide() {
    const Bor_FirePatchAIComponent_Template* tpl = getFireTemplate();
    for (SubPatch& p : m_firePatches) {
        if (p.m_patchState == PatchState_Off && m_front > p.m_start && m_tail <= p.m_start)
            p.m_patchState = PatchState_Start;
        if (p.m_patchState == PatchState_Loop && m_tail > p.m_start) {
            p.m_patchState = PatchState_End;
            p.m_frame = tpl->m_fireEndFirst;
        }
        // State changes above apply on any frame; only the picture waits for the strip's own
        // period.
        if (!isStepFrame(m_frameCounter, p.m_framePeriod))
            continue;
        // A fire sub-patch's start ends at the length of its start range.
        stepFrame(p, tpl->m_fireStartLast - tpl->m_fireStartFirst, tpl->m_fireLoopFirst, tpl->m_fireLoopLast,
                  tpl->m_fireEndLast);
    }
}

// Smoke covers a window that moves with the front. With a lead of 2 and a trail of -3, the strip
// starting at 10 begins to smoke when the front passes 8 and starts to end when it passes 13.
void Bor_FirePatchAIComponent::updatePatchSmoke() {
    const Bor_FirePatchAIComponent_Template* tpl = getFireTemplate();
    const f32 a = m_front + tpl->m_smokeLead;
    const f32 b = m_front + tpl->m_smokeTrail;
    for (SubPatch& p : m_smokePatches) {
        if (p.m_patchState == PatchState_Off && a > p.m_start && b <= p.m_start)
            p.m_patchState = PatchState_Start;
        // Unlike fire, smoke may be cut short in its start range.
        if ((p.m_patchState == PatchState_Start || p.m_patchState == PatchState_Loop) && b > p.m_start) {
            p.m_patchState = PatchState_End;
            p.m_frame = tpl->m_smokeEndFirst;
        }
        if (!isStepFrame(m_frameCounter, p.m_framePeriod))
            continue;
        // A smoke sub-patch's start ends at its last start frame.
        stepFrame(p, tpl->m_smokeStartLast, tpl->m_smokeLoopFirst, tpl->m_smokeLoopLast, tpl->m_smokeEndLast);
    }
}

// --- events and sound --------------------------------------------------------------------

void Bor_FirePatchAIComponent::onEvent(Event* event) {
    GraphicComponent::onEvent(event);
    const Bor_FirePatchAIComponent_Template* tpl = getFireTemplate();
    if (!tpl)
        return;
    if (const EventGeneric* generic = DynamicCast<EventGeneric>(event)) {
        if (generic->m_id == StringID("Open"))
            receiveEvent(1);
        else if (generic->m_id == StringID("Close"))
            receiveEvent(0);
    } else if (const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        // A marker left unset in the template must not match, so validity is tested before the
        // names are compared.
        if (tpl->m_igniteMarker.isValid() && marker->m_name == tpl->m_igniteMarker)
            receiveEvent(1);
        else if (tpl->m_extinguishMarker.isValid() && marker->m_name == tpl->m_extinguishMarker)
            receiveEvent(0);
    } else if (DynamicCast<EventHitSuccessful>(event)) {
        if (tpl->m_extinguishable)
            receiveEvent(0);
    }
}

// The single entry for lighting (1) and putting out (0). Lighting works only from Off, and putting
// out only from Igniting or Burning; other requests are ignored, so repeated events do not restart
// a phase.
void Bor_FirePatchAIComponent::receiveEvent(int on) {
    const Bor_FirePatchAIComponent_Template* tpl = getFireTemplate();
    if (!tpl)
        return;
    const f32 headStart = tpl->m_useSmoke ? -tpl->m_smokeLead : 0.f;
    if (on == 1 && m_state == FireState_Off) {
        m_front = headStart;
        m_tail = 0.f;
        m_state = FireState_Igniting;
        startSound();
    } else if (on == 0 && (m_state == FireState_Igniting || m_state == FireState_Burning)) {
        // The tail starts from the same head start as the front. With a lead of 2 and a speed of 1
        // it takes 2 seconds to reach the curve, and the first strips burn on until then.
        m_tail = headStart;
        m_state = FireState_Extinguishing;
    }
}

// The loop starts at the actor; moveSoundToFront then carries it along while the front is on the
// curve.
void Bor_FirePatchAIComponent::startSound() {
    if (!m_fxController || m_loopFxHandle != FireNoFx || !m_actor)
        return;
    m_loopFxHandle = m_fxController->playFX(loopFx());
    m_fxController->setFXPos(m_loopFxHandle, m_actor->getPos());
}

void Bor_FirePatchAIComponent::stopSound() {
    if (m_fxController && m_loopFxHandle != FireNoFx)
        m_fxController->stopFX(m_loopFxHandle, 0);
    // Cleared even without a controller, so the next ignition can start a new loop.
    m_loopFxHandle = FireNoFx;
}

void Bor_FirePatchAIComponent::moveSoundToFront(const Transform3d& t) {
    if (!m_fxController || m_loopFxHandle == FireNoFx)
        return;
    Vec3d pos;
    Vec2d tangent;
    // The front is negative during the smoke's head start; the sound waits at the curve's start
    // until then.
    if (curveAt(std::fmax(0.f, m_front), pos, tangent))
        m_fxController->setFXPos(m_loopFxHandle, t.transformPos(pos));
}

// --- the frame ---------------------------------------------------------------------------

void Bor_FirePatchAIComponent::growAABB(const Transform3d& t) {
    // A Bezier edge lies inside the hull of its four control points, so a box around them contains
    // the curve without sampling it.
    const BezierCurve* curve = getBezierCurve();
    if (!curve || !m_actor)
        return;
    AABB box(m_actor->get2DPos());
    for (const BezierCurve::Edge& e : curve->m_edges) {
        box.grow(t.transformPos(e.m_p0.truncateTo2D()));
        box.grow(t.transformPos(e.m_p1.truncateTo2D()));
        box.grow(t.transformPos(e.m_p2.truncateTo2D()));
        box.grow(t.transformPos(e.m_p3.truncateTo2D()));
    }
    m_actor->growRelativeAABBFromAbsolute(box);
}

// The order matters: front and tail move first, the strips then compare their starts with the new
// values, and updateStim comes last with the outline left by the latest Draw.
void Bor_FirePatchAIComponent::Update(f32 dt) {
    GraphicComponent::Update(dt);
    const Bor_FirePatchAIComponent_Template* tpl = getFireTemplate();
    if (!tpl || !m_actor)
        return;
    const Transform3d t = currentTransform();
    growAABB(t);
    const f32 length = curveLength();
    const f32 step = dt * tpl->m_spreadSpeed;
    if (m_state == FireState_Igniting) {
        m_front += step;
        if (m_front <= length)
            moveSoundToFront(t);
        // The front is held at the curve's end: with length 10, a move from 9.9 to 10.2 starts
        // Burning with the front at 10.
        if (m_front > length) {
            m_state = FireState_Burning;
            m_front = length;
        }
    } else if (m_state == FireState_Extinguishing) {
        // With the flag set the front stays where it was, so a fire put out while spreading does
        // not reach the rest of the curve.
        if (!tpl->m_frontStopsWhenOut)
            m_front += step;
        m_tail += step;
        if (m_front <= length)
            moveSoundToFront(t);
        if (m_front > length)
            m_front = length;
        // With the front at 10 and a margin of 1, the fire counts as out once the tail passes 11.
        // Setting the tail equal to the front then keeps every fire strip unlit, as no start can
        // be below the front and at or above the tail.
        if (m_tail > m_front + tpl->m_tailMargin) {
            m_state = FireState_Off;
            m_tail = m_front;
            stopSound();
        }
    }
    // One counter serves all strips, so strips with equal periods change picture on the same
    // frames.
    ++m_frameCounter;
    updatePatchSide();
    if (tpl->m_useSmoke)
        updatePatchSmoke();
    updateStim();
}

// Builds the damage outline as pairs of world points, one on either side of the curve; two
// consecutive pairs make one quad for updateStim.
void Bor_FirePatchAIComponent::calculateStimShape(const Transform3d& t) {
    const Bor_FirePatchAIComponent_Template* tpl = getFireTemplate();
    if (m_front < MinStimFront)
        return;
    m_stimPoints.clear();
    // Leaving the cleared list empty is what stops the hits once the fire is off.
    if (m_state == FireState_Off)
        return;
    // A step that does not move on would never reach the front.
    if (!(tpl->m_stimStep > 0.f))
        return;
    const f32 length = curveLength();
    // The burning part runs from a margin behind the tail to an offset behind the front. With tail
    // 5, margin 1, front 9 and offset 0.5 it covers 4 to 8.5; a step of 2 puts sections at 4, 6, 8
    // and 8.5, which makes three quads.
    const f32 from = std::fmax(0.f, m_tail - tpl->m_tailMargin);
    const f32 to = m_front - tpl->m_stimFrontOffset;
    if (to < 0.f || from > to)
        return;
    const f32 half = 0.5f * tpl->m_stimHeight;
    for (f32 d = from;;) {
        if (d > length)
            break;
        Vec3d p;
        Vec2d tangent;
        if (!curveAt(d, p, tangent))
            break;
        const Vec2d n = fireNormalOf(tangent) * half;
        const Vec2d at = p.truncateTo2D();
        m_stimPoints.push_back(t.transformPos(at + n));
        m_stimPoints.push_back(t.transformPos(at - n));
        if (d >= to)
            break;
        // Capping the step at the end places the last section exactly there, and it also lets the
        // test above end the loop.
        d = std::fmin(d + tpl->m_stimStep, to);
    }
}

// Sends hits for each quad of the outline. One stim is set up here and reused; only its contacts,
// phantom, positions and direction change from target to target.
void Bor_FirePatchAIComponent::updateStim() {
    const Bor_FirePatchAIComponent_Template* tpl = getFireTemplate();
    PhysWorld* world = PhysWorld::instance();
    // Four points are two sections, the least that encloses an area.
    if (m_stimPoints.size() < 4 || !world || !m_actor)
        return;
    const ObjectRef self = m_actor->getRef();
    const f32 depth = m_actor->getDepth();
    const bool flipped = m_actor->isFlipped() != 0;
    m_stim.reset();
    m_stim.setSender(self);
    m_stim.setLevel(0);
    m_stim.setFaction(tpl->m_faction);
    m_stim.m_receiveHitType = 4;
    m_stim.m_hitParam = 0.f;
    m_stim.m_radial = 0;
    m_stim.m_hitValue = 0;
    m_stim.m_hitFactor = 1.f;
    m_stim.m_flag = 0;
    m_stim.setDepth(depth);
    m_stim.setAngle(0.f);
    m_stim.setShape(&m_stimShape);
    const u32 sections = u32(m_stimPoints.size() / 2);
    for (u32 k = 0; k + 1 < sections; ++k) {
        const Vec2d& a0 = m_stimPoints[2 * k];
        const Vec2d& b0 = m_stimPoints[2 * k + 1];
        const Vec2d& a1 = m_stimPoints[2 * k + 2];
        const Vec2d& b1 = m_stimPoints[2 * k + 3];
        // Corners go along one side and back along the other. A flipped actor mirrors the points,
        // which reverses their winding, so the list is reversed to keep the same winding for the
        // shape.
        Vec2d quad[4] = {a0, a1, b1, b0};
        if (flipped) {
            quad[0] = b0;
            quad[1] = b1;
            quad[2] = a1;
            quad[3] = a0;
        }
        m_stimShape.setPoints(quad, 4);
        m_contacts.clear();
        // The quad is already in world space, hence the zero position and angle.
        world->collidePhantoms(Vec2d(), Vec2d(), 0.f, &m_stimShape, depth, StimFilter, m_contacts);
        // Each touched actor once for this quad, in the order of its first
        // contact, with all of its contacts.
        for (u32 i = 0; i < m_contacts.size(); ++i) {
            Actor* target = fireContactActor(m_contacts[i]);
            // Contacts without an actor and those with the fire's own actor are skipped.
            if (!target || target->getRef() == self)
                continue;
            // With contacts on A, B and A again, A gets one hit carrying two contacts and B one
            // hit carrying one; the third contact is skipped because A was seen. An actor touching
            // two quads is hit once for each.
            bool seen = false;
            for (u32 j = 0; j < i && !seen; ++j)
                seen = fireContactActor(m_contacts[j]) == target;
            if (seen)
                continue;
            m_stim.clearContacts();
            // Starting at i is enough, because no earlier contact belongs to this target.
            for (u32 j = i; j < m_contacts.size(); ++j)
                if (fireContactActor(m_contacts[j]) == target)
                    m_stim.addContact(m_contacts[j]);
            // The target's first contact decides the place and direction of the hit, even when it
            // has several.
            const SCollidableContact& first = m_contacts[i];
            m_stim.setPhantom(first.m_collidable);
            m_stim.setPos(first.m_contactPoint);
            m_stim.setPrevPos(first.m_contactPoint);
            m_stim.setFxPos(Vec3d(first.m_contactPoint, depth));
            m_stim.setDirection(first.m_normal);
            target->onEvent(&m_stim);
            m_stim.clearContacts();
            ++m_stimsSent;
        }
        if (!tpl->m_extinguishable)
            continue;
        // An extinguishable fire goes out when a quad touches a polyline of another actor; the
        // actor's own polylines are ignored. The remaining quads still send their hits in this
        // update, and further requests to go out have no effect.
        m_walls.clear();
        world->checkEncroachment(Vec2d(), Vec2d(), 0.f, &m_stimShape, WallFilter, depth, m_walls);
        for (const SCollidableContact& contact : m_walls) {
            const PolyLine* line = DynamicCast<PolyLine>(contact.m_owner.getObject());
            if (!line)
                line = DynamicCast<PolyLine>(contact.m_collidable.getObject());
            if (line && line->getOwnerActor() != m_actor) {
                receiveEvent(0);
                break;
            }
        }
    }
    // The shape is a member reused for every quad, so the stim drops its pointer once the loop is
    // over.
    m_stim.setShape(nullptr);
}

// --- drawing -----------------------------------------------------------------------------

void Bor_FirePatchAIComponent::getUVDatabyIndex(const FireTexture& texture, u32 index, Vec2d& uv0, Vec2d& uv1) {
    // Without an atlas the outputs are left untouched, and the caller's preset of 0 to 1 shows the
    // whole texture.
    if (!texture.m_hasAtlas)
        return;
    const Texture* tex = static_cast<const Texture*>(texture.m_id.getResource());
    const UVAtlas* atlas = tex ? tex->getAtlas() : nullptr;
    if (!atlas)
        return;
    const UVdata& data = atlas->getUVDatabyIndex(i32(index));
    uv0 = data.m_uv0;
    uv1 = data.m_uv1;
}

// Without a camera, strips count as visible, so they are drawn rather than lost.
bool Bor_FirePatchAIComponent::isInView(const SubPatch& patch) const {
    const Camera* camera = View::m_mainView ? View::m_mainView->getCamera() : nullptr;
    if (!camera || !m_actor)
        return true;
    const Vec3d& at = camera->getPosition();
    // Half the view's extent at the actor's depth is the camera's extent per unit of depth times
    // the distance. With 0.5 per unit and a distance of 10 it is 5, so a box from 3 to 6 is in
    // view for a camera x from -2 to 11.
    const f32 distance = std::fabs(at.z - m_actor->getDepth());
    const Vec2d perDepth = camera->getDeltaXY();
    const Vec2d half(std::fabs(perDepth.x) * distance, std::fabs(perDepth.y) * distance);
    return at.x >= patch.m_boxMin.x - half.x && at.x <= patch.m_boxMax.x + half.x &&
           at.y >= patch.m_boxMin.y - half.y && at.y <= patch.m_boxMax.y + half.y;
}

// Draws the lit fire strips, then the smoke, each at its own depth, and rebuilds the damage
// outline. When it returns early the outline stays as it was.
void Bor_FirePatchAIComponent::Draw() {
    const Bor_FirePatchAIComponent_Template* tpl = getFireTemplate();
    const BezierCurve* curve = getBezierCurve();
    if (!tpl || !m_actor || !curve || curve->getEdgeCount() == 0 || !(curve->getTotalLength() > 0.f))
        return;
    const Transform3d t = currentTransform();
    refreshAtlas(m_fireTexture);
    refreshAtlas(m_smokeTexture);
    f32 o = 0.f;
    for (SubPatch& p : m_firePatches) {
        p.m_drawnLastFrame = false;
        if (p.m_patchState == PatchState_Off)
            continue;
        // The depth step is taken before the view test, so culling one strip does not shift the
        // depth of the others. Strips that are off take no step.
        o -= PatchDepthStep;
        if (tpl->m_cullToView && !isInView(p))
            continue;
        drawSubPatch(*curve, p, o, t);
    }
    // One extra step separates the smoke from the last fire strip.
    o -= PatchDepthStep;
    if (tpl->m_useSmoke)
        for (SubPatch& p : m_smokePatches) {
            p.m_drawnLastFrame = false;
            if (p.m_patchState == PatchState_Off)
                continue;
            o -= PatchDepthStep;
            if (tpl->m_cullToView && !isInView(p))
                continue;
            drawSubPatch(*curve, p, o, t);
        }
    // Reads the front and tail, not the strips, so culled strips still do damage.
    calculateStimShape(t);
}

// Turns one strip into a single Bezier piece in local space, moves it aside by its offset,
// transforms it to the world and hands it to the strip's drawer.
void Bor_FirePatchAIComponent::drawSubPatch(const BezierCurve& curve, SubPatch& patch, f32 depthOffset,
                                            const Transform3d& t) {
    const Bor_FirePatchAIComponent_Template* tpl = getFireTemplate();
    const f32 length = curve.getTotalLength();
    if (patch.m_patchState == PatchState_Off || patch.m_start > length)
        return;
    const f32 s = patch.m_start, e = s + patch.m_length;
    Vec3d ps, pe;
    Vec2d ts, te;
    // Each end is found once: its segment and parameter serve the cut too.
    u32 edgeS = BezierCurve::InvalidIndex, edgeE = BezierCurve::InvalidIndex;
    f32 t0 = 1.f, t1 = 1.f;
    if (!curveAt(s, ps, ts, &edgeS, &t0) || !curveAt(e, pe, te, &edgeE, &t1))
        return;
    Bezier4<Vec3d> strip;
    // When both ends lie on one edge, that edge is cut exactly between them, and t1 is kept from
    // falling below t0. Otherwise a new curve joins the ends, with inner points one unit along
    // each end's tangent, so it leaves and arrives in the curve's direction.
    if (edgeS != BezierCurve::InvalidIndex && edgeS == edgeE) {
        static_cast<const Bezier4<Vec3d>&>(curve.m_edges[edgeS]).getSegment(t0, t1 < t0 ? t0 : t1, strip);
    } else {
        strip = Bezier4<Vec3d>(ps, ps + Vec3d(ts, 0.f), pe - Vec3d(te, 0.f), pe);
    }
    const f32 stripLength = strip.getLength(FireStripLengthSteps);

    BezierPatchParams params;
    const Texture* tex = static_cast<const Texture*>(patch.m_texture ? patch.m_texture->m_id.getResource() : nullptr);
    params.m_texture = const_cast<Texture*>(tex);
    params.m_uvMode = m_drawMode;
    params.m_z = m_actor->getDepth() + tpl->m_depthOffset + depthOffset;
    params.m_startColor = m_color;
    params.m_endColor = m_color;
    params.m_fogColor = m_fogColor;
    params.m_startWidth = patch.m_height;
    params.m_endWidth = patch.m_height;
    params.m_startTipWidth = patch.m_height;
    params.m_endTipWidth = patch.m_height;
    params.m_blendMode = 2;
    params.m_acrossCount = 4;
    params.m_alongLimit = 128;
    // Subdivisions follow the length: 3 units at a density of 4 give 12. Without a density the
    // choice is left to the drawer.
    params.m_alongCount = m_density > 0.f ? u32(stripLength * m_density) : BezierPatchParams::DrawerChoice;
    Vec2d uv0(0.f, 0.f), uv1(1.f, 1.f);
    if (patch.m_texture)
        getUVDatabyIndex(*patch.m_texture, patch.m_frame, uv0, uv1);
    // A mirrored strip and a flipped actor each turn the picture over, so the v coordinates are
    // swapped when exactly one of them applies; both together cancel out.
    if (patch.m_mirrored != (m_actor->isFlipped() != 0)) {
        const f32 v = uv0.y;
        uv0.y = uv1.y;
        uv1.y = v;
    }
    params.m_uvStart = uv0;
    params.m_uvEnd = uv1;

    Vec2d points[4] = {strip.m_p0.truncateTo2D(), strip.m_p1.truncateTo2D(), strip.m_p2.truncateTo2D(),
                       strip.m_p3.truncateTo2D()};
    // The offset moves the strip across the curve, to the opposite side when mirrored. Each inner
    // point moves with its own end, which keeps the end tangents unchanged. It is applied before
    // the transform, so it turns and flips with the actor.
    if (patch.m_offset != 0.f) {
        const f32 offset = patch.m_mirrored ? -patch.m_offset : patch.m_offset;
        const Vec2d ns = fireNormalOf(ts) * offset, ne = fireNormalOf(te) * offset;
        points[0] += ns;
        points[1] += ns;
        points[2] += ne;
        points[3] += ne;
    }
    for (u32 i = 0; i < 4; ++i)
        params.m_points[i] = t.transformPos(points[i]);
    patch.m_lastParams = params;
    patch.m_drawnLastFrame = true;
    patch.m_drawer.drawPatch(params);
}

} // namespace ZOK
