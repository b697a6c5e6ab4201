/*
 * Turns an actor's position and scale into a rectangular camera zone and registers it with the
 * camera director. Loading links the template data, derives the box, the travel direction, the
 * border strips and the edge limits, then lists the update functions the zone contributes. After
 * that, each Update refits the box and moves the four edge extensions through their cycle of
 * extending, holding and returning. The setConstraintExtended calls start or prolong such a cycle,
 * and the box getters report the zone at its current, destination or widest extension.
 */
#include "engine/camera/CameraModifierComponent.h"
#include "engine/camera/InGameCameraUtils.h"

#include <algorithm>
#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/events/ActorEvents.h"

namespace ZOK {

namespace {

// cos 45 degrees: beyond it a direction counts as vertical.
constexpr f32 DiagonalCos = 0.7071068f;
// The aspect ratio a zone is trimmed to, and its inverse.
constexpr f32 Ratio16By9 = 16.f / 9.f;
constexpr f32 Ratio9By16 = 0.5625f;

// 1 / time, or the largest float for a time of 0 (at once); a negative
// time gives a negative rate.
f32 rateOrAtOnce(f32 time) { return time != 0.f ? 1.f / time : MTH_HUGE; }

} // namespace

CameraModifierComponent::CameraModifierComponent() {
    m_extensionCurve.m_inputMin = -10.f;
    m_extensionCurve.m_inputMax = 10.f;
}

// The unregistration also runs for a zone that never registered or that a pause has already taken
// out, so the director has to accept a zone it does not hold.
CameraModifierComponent::~CameraModifierComponent() {
    // The director may be gone first at shutdown.
    if (CameraControllerManager* director = CameraControllerManager::instance())
        director->unregisterCamModifierComponent(this);
    m_camModifierUpdate.clear();
}

const CameraModifierComponent_Template* CameraModifierComponent::getModifierTemplate() const {
    return DynamicCast<CameraModifierComponent_Template>(m_template);
}

// The override block holds the flags that updateModifiersList turns into list entries, which is
// why an edit that reads them again has to rebuild the lists.
void CameraModifierComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    if (flags & ESerializeFlag_DataOrEdit) {
        m_camModifier.Serialize(serializer, flags);
        m_camModifierOverride.Serialize(serializer, flags);
    }
    // Instance data read again (an edit) takes effect at once.
    if ((flags & ESerializeFlag_EditRead) && !serializer->hasProperty(SerializerProperty_NoLoadFixups))
        updateModifiersList();
}

// The order matters. The template links come first because updateModifiersList reads the
// override's template, and init() writes the map direction into m_camModifierUpdate after that
// object has been initialised. Registration comes last, so the director receives a zone whose box
// and limits are already computed.
void CameraModifierComponent::onActorLoaded(Pickable::HotReloadType) {
    const CameraModifierComponent_Template* tpl = getModifierTemplate();
    if (m_actor)
        m_actor->registerEvent(EventPause::GetClassCRCStatic(), this);
    m_camModifierOverride.m_template = tpl ? &tpl->m_camModifierOverride : nullptr;
    m_camModifierUpdate.init(&m_camModifier, tpl ? &tpl->m_camModifier : nullptr);
    init();
    updateModifiersList();
    CameraControllerManager* director = CameraControllerManager::instance();
    ZOK_ASSERT_MSG(director, "the camera director exists before actors load");
    if (director) {
        director->registerCamModifierComponent(this);
        m_registered = 1;
    }
}

// A paused zone leaves the director's registry altogether and comes back on resume. The zone's own
// extension state is not touched by either.
void CameraModifierComponent::onEvent(Event* event) {
    EventPause* pause = DynamicCast<EventPause>(event);
    CameraControllerManager* director = CameraControllerManager::instance();
    if (!pause || !director)
        return;
    if (pause->m_pause)
        director->unregisterCamModifierComponent(this);
    else
        director->registerCamModifierComponent(this);
}

// Left and bottom extensions live in the x and y of the Min vectors, right and top in those of the
// Max vectors. All four are distances outwards from the box, so a positive value widens the zone
// on any side.
void CameraModifierComponent::Update(f32 dt) {
    updateZoneBox();
    updateExtendedParams(m_camModifier.m_constraintExtendedLeft, m_extendedParams[Left], m_extensionCurMin.x,
                         m_extensionDestMin.x, dt);
    updateExtendedParams(m_camModifier.m_constraintExtendedRight, m_extendedParams[Right], m_extensionCurMax.x,
                         m_extensionDestMax.x, dt);
    updateExtendedParams(m_camModifier.m_constraintExtendedBottom, m_extendedParams[Bottom], m_extensionCurMin.y,
                         m_extensionDestMin.y, dt);
    updateExtendedParams(m_camModifier.m_constraintExtendedTop, m_extendedParams[Top], m_extensionCurMax.y,
                         m_extensionDestMax.y, dt);
}

// The scale is the zone's full size, centred on the actor. A mirrored actor has a negative scale,
// hence the min and max: at x = 10 with a scale of -4 the corners come out as 12 and 8, and the
// box runs from 8 to 12.
void CameraModifierComponent::updateZoneBox() {
    if (!m_actor)
        return;
    const Vec3d& pos = m_actor->getPos();
    const Vec2d& scale = m_actor->getScale();
    const Vec2d a(pos.x - 0.5f * scale.x, pos.y - 0.5f * scale.y);
    const Vec2d b(pos.x + 0.5f * scale.x, pos.y + 0.5f * scale.y);
    AABB box(Vec2d(std::min(a.x, b.x), std::min(a.y, b.y)), Vec2d(std::max(a.x, b.x), std::max(a.y, b.y)));
    tryToSetAABBToRatio16By9(box);
    const Vec2d p(pos.x, pos.y);
    // During the actor's update the box it gathers replaces the stored one
    // at the update's end: the zone's box goes into that one too, or the
    // zone would shrink to a point at its actor's position after its first
    // update and no camera would find it.
    const AABB relative(box.m_min - p, box.m_max - p);
    m_actor->setRelativeAABB(relative);
    m_actor->growRelativeAABB(relative);
    m_actor->updateAbsoluteAABB();
    m_actor->setModified();
}

// Computes what depends on the actor's placement and the instance data. The box has to be
// refreshed before initBorderBlendings, which reads it back from the actor.
void CameraModifierComponent::init() {
    updateZoneBox();
    if (m_actor) {
        const f32 angle = m_actor->getAngle();
        Vec2d direction(std::cos(angle), std::sin(angle));
        if (m_actor->getScale().x < 0.f)
            direction.x = -direction.x;
        if (m_actor->getScale().y < 0.f)
            direction.y = -direction.y;
        // Must be set before initBorderBlendings, which picks the entry side from it. An unrotated
        // actor gives (1, 0), and a negative x scale turns that into (-1, 0).
        m_camModifierUpdate.m_mapDirection = direction;
    }
    initBorderBlendings();
    initConstraintsExtended();
    const CamModifierOverride& o = m_camModifierOverride;
    const CamModifier& m = m_camModifier;
    // A side counts only when the override imposes it and the modifier has it active; one such
    // side is enough.
    m_hasConstraint = (o.m_constraintLeftIsActive && m.m_constraintLeftIsActive) ||
                      (o.m_constraintRightIsActive && m.m_constraintRightIsActive) ||
                      (o.m_constraintTopIsActive && m.m_constraintTopIsActive) ||
                      (o.m_constraintBottomIsActive && m.m_constraintBottomIsActive);
    m_camModifier.m_zoneNeutral.x = std::max(0.f, m_camModifier.m_zoneNeutral.x);
    m_camModifier.m_zoneNeutral.y = std::max(0.f, m_camModifier.m_zoneNeutral.y);
}

// The lists are only ever appended to below, so they are cleared first; otherwise each edit would
// add the same functions again. Template entries follow the flags of the template's override, and
// the others follow the instance's own flags.
void CameraModifierComponent::updateModifiersList() {
    CamModifierUpdate& u = m_camModifierUpdate;
    u.clear();
    if (const CamModifierOverride_Template* t = m_camModifierOverride.m_template) {
        if (t->m_focale)
            u.m_templateUpdates.push_back(&CamModifierUpdate::update_focale);
        if (t->m_cameraLookAtOffset)
            u.m_templateUpdates.push_back(&CamModifierUpdate::update_cameraLookAtOffset);
        if (t->m_cameraLookAtOffsetMaxInMulti)
            u.m_templateUpdates.push_back(&CamModifierUpdate::update_cameraLookAtOffsetMaxInMulti);
        if (t->m_constraintDelayToDisable)
            u.m_templateUpdates.push_back(&CamModifierUpdate::update_constraintDelayToDisable);
        if (t->m_constraintDelayToActivate)
            u.m_templateUpdates.push_back(&CamModifierUpdate::update_constraintDelayToActivate);
        if (t->m_cameraModifierInertie)
            u.m_templateUpdates.push_back(&CamModifierUpdate::update_cameraModifierInertie);
        if (t->m_cameraModifierBlend)
            u.m_templateUpdates.push_back(&CamModifierUpdate::update_cameraModifierBlend);
    }
    const CamModifierOverride& o = m_camModifierOverride;
    // Only the override flag decides here. A side that is imposed but inactive in m_camModifier is
    // still listed, although it does not count for m_hasConstraint.
    if (o.m_constraintLeftIsActive)
        u.m_modifierUpdates.push_back(&CamModifierUpdate::update_constraintLeftIsActive);
    if (o.m_constraintRightIsActive)
        u.m_modifierUpdates.push_back(&CamModifierUpdate::update_constraintRightIsActive);
    if (o.m_constraintTopIsActive)
        u.m_modifierUpdates.push_back(&CamModifierUpdate::update_constraintTopIsActive);
    if (o.m_constraintBottomIsActive)
        u.m_modifierUpdates.push_back(&CamModifierUpdate::update_constraintBottomIsActive);
    if (o.m_constraintMatchView)
        u.m_modifierUpdates.push_back(&CamModifierUpdate::update_constraintMatchView);
}

// Trims the longer dimension equally at both ends, and only when the surplus is at most 1 unit, so
// a deliberate other shape is kept. A box of 16.5 by 9 has a surplus of 0.5 and becomes 16 by 9;
// one of 20 by 9 has a surplus of 4 and stays as it is.
void CameraModifierComponent::tryToSetAABBToRatio16By9(AABB& box) {
    const f32 h = box.m_max.y - box.m_min.y;
    const f32 w = box.m_max.x - box.m_min.x;
    // Rejects a flat box before the division by its height.
    if (!(h > 0.f))
        return;
    const f32 ratio = w / h;
    if (ratio > Ratio16By9) {
        const f32 d = w - Ratio16By9 * h;
        if (d <= 1.f) {
            box.m_min.x += 0.5f * d;
            box.m_max.x -= 0.5f * d;
        }
    } else if (ratio < Ratio16By9) {
        const f32 d = h - Ratio9By16 * w;
        if (d <= 1.f) {
            box.m_min.y += 0.5f * d;
            box.m_max.y -= 0.5f * d;
        }
    }
}

// Prepares the strips along the entry and exit edges in which the zone's weight fades. Each strip
// is stored as the coordinate where it begins and the inverse of its width; an inverse of 0 means
// that the side has no strip.
void CameraModifierComponent::initBorderBlendings() {
    m_borderLeftLimit = m_borderLeftInvWidth = m_borderRightLimit = m_borderRightInvWidth = 0.f;
    m_borderTopLimit = m_borderTopInvWidth = m_borderBottomLimit = m_borderBottomInvWidth = 0.f;
    f32 a = std::fabs(m_camModifier.m_borderBlendingEntry);
    f32 b = std::fabs(m_camModifier.m_borderBlendingExit);
    // The full widths are stored before the locals are shortened to fit the box, so a later init()
    // with a larger box starts from the configured widths again.
    m_camModifier.m_borderBlendingEntry = a;
    m_camModifier.m_borderBlendingExit = b;
    const AABB box = m_actor ? m_actor->getAABB() : AABB();
    const Vec2d& d = m_camModifierUpdate.m_mapDirection;
    // Which strip lies on which side: a on the side the level is entered from.
    f32 *left = nullptr, *right = nullptr, *top = nullptr, *bottom = nullptr;
    f32 extent;
    // Travelling down means entering through the top edge, so the entry strip goes there; the
    // other branches follow the same rule. The last branch takes what is left, which is travel to
    // the left.
    if (d.y <= -DiagonalCos) {
        extent = box.m_max.y - box.m_min.y;
        top = &a;
        bottom = &b;
    } else if (d.y >= DiagonalCos) {
        extent = box.m_max.y - box.m_min.y;
        bottom = &a;
        top = &b;
    } else if (d.x >= DiagonalCos) {
        extent = box.m_max.x - box.m_min.x;
        left = &a;
        right = &b;
    } else {
        extent = box.m_max.x - box.m_min.x;
        right = &a;
        left = &b;
    }
    // Two strips that would overlap give up half of the excess each. With an extent of 10 and
    // widths of 8 and 6 the excess is 4, which leaves 6 and 4, and the strips meet exactly. A
    // strip on its own is merely capped at the extent.
    if (a != 0.f && b != 0.f && a + b > extent) {
        const f32 excess = a + b - extent;
        a -= 0.5f * excess;
        b -= 0.5f * excess;
    } else {
        a = std::min(a, extent);
        b = std::min(b, extent);
    }
    if (left && *left != 0.f) {
        m_borderLeftInvWidth = 1.f / *left;
        m_borderLeftLimit = box.m_min.x + *left;
    }
    if (right && *right != 0.f) {
        m_borderRightInvWidth = 1.f / *right;
        m_borderRightLimit = box.m_max.x - *right;
    }
    if (bottom && *bottom != 0.f) {
        m_borderBottomInvWidth = 1.f / *bottom;
        m_borderBottomLimit = box.m_min.y + *bottom;
    }
    if (top && *top != 0.f) {
        m_borderTopInvWidth = 1.f / *top;
        m_borderTopLimit = box.m_max.y - *top;
    }
    m_hasBorderBlending = m_borderLeftInvWidth > 0.f || m_borderRightInvWidth > 0.f || m_borderTopInvWidth > 0.f ||
                          m_borderBottomInvWidth > 0.f;
}

// The weight is 1 inside the strips and falls linearly to 0 at the edge. With the left edge at 100
// and a strip of 4, a point at x = 101 gets 0.25. Beyond the edge the product is negative and the
// clamp makes it 0. outsideBox is written only when the point lies in a strip and wantBox is set,
// so the caller must be ready to find it unchanged.
f32 CameraModifierComponent::getBorderBlending(const Vec2d& pos, AABB& outsideBox, int wantBox) const {
    const AABB box = m_actor ? m_actor->getAABB() : AABB();
    f32 weight = 1.f;
    if (m_borderLeftInvWidth != 0.f && pos.x < m_borderLeftLimit) {
        weight = (pos.x - box.m_min.x) * m_borderLeftInvWidth;
        // The box is 1 unit thick and begins 0.01 past the edge, so it does not touch the zone's
        // own box. For a left edge at 100 it covers x from 98.99 to 99.99.
        if (wantBox)
            outsideBox = AABB(Vec2d(box.m_min.x - 1.01f, box.m_min.y), Vec2d(box.m_min.x - 0.01f, box.m_max.y));
    } else if (m_borderRightInvWidth != 0.f && pos.x > m_borderRightLimit) {
        weight = (box.m_max.x - pos.x) * m_borderRightInvWidth;
        if (wantBox)
            outsideBox = AABB(Vec2d(box.m_max.x + 0.01f, box.m_min.y), Vec2d(box.m_max.x + 1.01f, box.m_max.y));
    } else if (m_borderBottomInvWidth != 0.f && pos.y < m_borderBottomLimit) {
        weight = (pos.y - box.m_min.y) * m_borderBottomInvWidth;
        if (wantBox)
            outsideBox = AABB(Vec2d(box.m_min.x, box.m_min.y - 1.01f), Vec2d(box.m_max.x, box.m_min.y - 0.01f));
    } else if (m_borderTopInvWidth != 0.f && pos.y > m_borderTopLimit) {
        weight = (box.m_max.y - pos.y) * m_borderTopInvWidth;
        if (wantBox)
            outsideBox = AABB(Vec2d(box.m_min.x, box.m_max.y + 0.01f), Vec2d(box.m_max.x, box.m_max.y + 1.01f));
    }
    return ingamecamera::clamp01(weight);
}

void CameraModifierComponent::initConstraintsExtended() {
    const CamModifierOverride& o = m_camModifierOverride;
    CamModifier& m = m_camModifier;
    struct SideFlags {
        i32 imposed;
        i32 active;
        ConstraintExtended& constraint;
    } sides[] = {
        {o.m_constraintLeftIsActive, m.m_constraintLeftIsActive, m.m_constraintExtendedLeft},
        {o.m_constraintRightIsActive, m.m_constraintRightIsActive, m.m_constraintExtendedRight},
        {o.m_constraintTopIsActive, m.m_constraintTopIsActive, m.m_constraintExtendedTop},
        {o.m_constraintBottomIsActive, m.m_constraintBottomIsActive, m.m_constraintExtendedBottom},
    };
    // The constraints are references into m_camModifier, so zeroing an offset here lasts. It makes
    // setConstraintExtended ignore that side and keeps getModifierAABBMax from growing there.
    for (SideFlags& side : sides) {
        if (side.imposed && side.active)
            initConstraintExtended(side.constraint);
        else
            side.constraint.m_offset = 0.f;
    }
}

// Offsets and growth times lose their sign, while the return takes at least 5 and the hold at
// least 2, whatever the data says. A growth time of 0 is allowed and means at once, through
// rateOrAtOnce.
void CameraModifierComponent::initConstraintExtended(ConstraintExtended& c) {
    c.m_offset = std::fabs(c.m_offset);
    c.m_timeToIncrease = std::fabs(c.m_timeToIncrease);
    c.m_timeToDecrease = std::max(c.m_timeToDecrease, 5.f);
    c.m_timeToWait = std::max(c.m_timeToWait, 2.f);
}

// Reports that something pushes against an edge by the given distance. An idle or returning edge
// starts to extend, an extending one may skip ahead, and a holding one waits its full time again.
// The destination jumps to the full offset at once, whereas the current extension only follows in
// updateExtendedParams.
void CameraModifierComponent::setConstraintExtended(ConstraintExtended& c, ExtendedParams& p, f32& dest, f32 push) {
    // An edge without an extension does not give way (its push would be
    // divided by an offset of 0).
    if (!(c.m_offset > 0.f))
        return;
    // The push as a part of the full extension: a push of 1 against an offset of 4 starts the
    // cursor at 0.25.
    const f32 share = push / c.m_offset;
    switch (p.m_state) {
    case ExtendedParams::Extending:
        // A weaker push must not move a running extension backwards, so the cursor can only be
        // raised.
        if (p.m_cursor < 1.f)
            p.m_cursor = std::max(p.m_cursor, share);
        return;
    case ExtendedParams::Holding:
        p.m_cursor = 0.f; // the hold starts again
        return;
    case ExtendedParams::Returning:
        // The return goes on as a fading residue under the new extension.
        p.m_fadeCursor = p.m_cursor;
        // The speed of a return is negative, so the residue keeps running down towards 0 at the
        // pace it had.
        p.m_fadeSpeed = p.m_speed;
        break;
    default:
        break;
    }
    // A push greater than the offset gives a cursor above 1, which the clamp in
    // updateExtendedParams brings back to 1.
    p.m_cursor = std::max(0.f, share);
    p.m_state = ExtendedParams::Extending;
    p.m_speed = rateOrAtOnce(c.m_timeToIncrease);
    dest = c.m_offset;
}

void CameraModifierComponent::setConstraintExtendedLeft(f32 push) {
    setConstraintExtended(m_camModifier.m_constraintExtendedLeft, m_extendedParams[Left], m_extensionDestMin.x, push);
}
void CameraModifierComponent::setConstraintExtendedRight(f32 push) {
    setConstraintExtended(m_camModifier.m_constraintExtendedRight, m_extendedParams[Right], m_extensionDestMax.x, push);
}
void CameraModifierComponent::setConstraintExtendedBottom(f32 push) {
    setConstraintExtended(m_camModifier.m_constraintExtendedBottom, m_extendedParams[Bottom], m_extensionDestMin.y,
                          push);
}
void CameraModifierComponent::setConstraintExtendedTop(f32 push) {
    setConstraintExtended(m_camModifier.m_constraintExtendedTop, m_extendedParams[Top], m_extensionDestMax.y, push);
}

// Skips the gradual movement on this side. The state is left alone, so for an extending edge the
// next update finds the cursor at 1 and goes on to the hold, once no residue is left. The three
// functions below do the same for their sides.
void CameraModifierComponent::setConstraintExtendedLeftToDest() {
    m_extendedParams[Left].m_cursor = 1.f;
    m_extensionCurMin.x = m_extensionDestMin.x;
}
void CameraModifierComponent::setConstraintExtendedRightToDest() {
    m_extendedParams[Right].m_cursor = 1.f;
    m_extensionCurMax.x = m_extensionDestMax.x;
}
void CameraModifierComponent::setConstraintExtendedBottomToDest() {
    m_extendedParams[Bottom].m_cursor = 1.f;
    m_extensionCurMin.y = m_extensionDestMin.y;
}
void CameraModifierComponent::setConstraintExtendedTopToDest() {
    m_extendedParams[Top].m_cursor = 1.f;
    m_extensionCurMax.y = m_extensionDestMax.y;
}

// Advances one edge by dt. The cursor has two uses: while extending or returning it is the
// position on the curve, and while holding it is the elapsed share of the waiting time.
void CameraModifierComponent::updateExtendedParams(ConstraintExtended& c, ExtendedParams& p, f32& cur, f32& dest,
                                                   f32 dt) {
    if (p.m_state == ExtendedParams::Idle)
        return;
    p.m_fadeCursor = std::max(0.f, p.m_fadeCursor + dt * p.m_fadeSpeed);
    const f32 residue = p.m_fadeCursor > 0.f ? m_extensionCurve.getValue(p.m_fadeCursor) * c.m_offset : 0.f;
    p.m_cursor = ingamecamera::clamp01(p.m_cursor + dt * p.m_speed);
    // During the hold the current extension is not written and keeps its value. When the wait is
    // over the cursor stands at 1, which is just where the return has to start counting down.
    if (p.m_state == ExtendedParams::Holding && residue == 0.f) {
        if (p.m_cursor >= 1.f) {
            p.m_state = ExtendedParams::Returning;
            p.m_speed = -rateOrAtOnce(c.m_timeToDecrease);
        }
        return;
    }
    // The curve carries the edge from the residue to the full offset. With an offset of 4, a
    // residue of 1 and a curve value of 0.5 this gives 1 + 3 * 0.5 = 2.5. The shrinking residue
    // keeps the edge from dropping suddenly when a push interrupts a return.
    cur = residue + (c.m_offset - residue) * m_extensionCurve.getValue(p.m_cursor);
    // No state change while a residue remains: an extension that has reached cursor 1 stays in
    // Extending, and its hold is counted only from when the residue is gone.
    if (residue != 0.f)
        return;
    if (p.m_state == ExtendedParams::Returning && p.m_cursor <= 0.f) {
        // The destination is cleared only at the end of the return, so getModifierAABBDest reports
        // the extended box throughout the hold and the return.
        dest = 0.f;
        p.m_state = ExtendedParams::Idle;
    } else if (p.m_state == ExtendedParams::Extending && p.m_cursor >= 1.f) {
        // Restarts the cursor as the hold's timer: a wait of 2 gives a speed of 0.5, so it reaches
        // 1 after 2 units of dt.
        p.m_cursor = 0.f;
        p.m_speed = rateOrAtOnce(c.m_timeToWait);
        p.m_state = ExtendedParams::Holding;
    }
}

// Both arguments are outward distances, hence the subtraction at the minimum corner. The actor's
// absolute box is brought up to date first, so the result follows an actor that has moved since
// the last Update.
AABB CameraModifierComponent::grownActorBox(const Vec2d& min, const Vec2d& max) const {
    if (!m_actor)
        return AABB();
    const AABB& box = m_actor->updateAbsoluteAABB();
    return AABB(box.m_min - min, box.m_max + max);
}

AABB CameraModifierComponent::getModifierAABBCur() const { return grownActorBox(m_extensionCurMin, m_extensionCurMax); }

AABB CameraModifierComponent::getModifierAABBDest() const {
    return grownActorBox(m_extensionDestMin, m_extensionDestMax);
}

AABB CameraModifierComponent::getModifierAABBMax() const {
    const CamModifier& m = m_camModifier;
    // Uses the configured offsets whatever the edges are doing now, so the result covers the zone
    // at full extension on every side that can give way.
    return grownActorBox(Vec2d(m.m_constraintExtendedLeft.m_offset, m.m_constraintExtendedBottom.m_offset),
                         Vec2d(m.m_constraintExtendedRight.m_offset, m.m_constraintExtendedTop.m_offset));
}

void CameraModifierComponent::resetExtension() {
    const CamModifier& m = m_camModifier;
    if (m.m_constraintExtendedLeft.m_offset == 0.f && m.m_constraintExtendedRight.m_offset == 0.f &&
        m.m_constraintExtendedTop.m_offset == 0.f && m.m_constraintExtendedBottom.m_offset == 0.f)
        return;
    // Drops the extensions at once instead of letting them return. The fade cursor has to go too,
    // or the next extension would start with the residue of an old return.
    for (ExtendedParams& p : m_extendedParams) {
        p.m_cursor = 0.f;
        p.m_state = ExtendedParams::Idle;
        p.m_fadeCursor = 0.f;
    }
    m_extensionCurMin = Vec2d();
    m_extensionCurMax = Vec2d();
}

// --- template ------------------------------------------------------------------

void CameraModifierComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    m_camModifier.Serialize(serializer, flags);
    m_camModifierOverride.Serialize(serializer, flags);
}

// The new component is not linked to the template's data yet; onActorLoaded does that through
// m_template.
ActorComponent* CameraModifierComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) CameraModifierComponent();
}

} // namespace ZOK
