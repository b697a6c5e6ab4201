/*
 * Follows the subjects with a perspective camera, pulling back when they spread out.
 * onManagerUpdate runs the frame in a fixed order: subjects, zone tuning, controller targets and
 * weights, their weighted average, then the constraints and the final position. Tuning passes from
 * m_zoneTuning through m_modifierDest and m_modifierTarget to m_modifierCurrent, which gives the
 * field of view and depths used by the later steps. With no subject left, the target coasts on at
 * its last speed and slows down. When the director reports a teleport, many smoothed values jump
 * straight to their goals instead.
 */
#include "engine/camera/InGameCameraComponent.h"

#include <cmath>

#include "core/math/Geometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/CameraModifierComponent.h"
#include "engine/camera/InGameCameraUtils.h"

namespace ZOK {

using namespace ingamecamera;

namespace {

// A zone pointing more than 45 degrees up or down.
constexpr f32 VerticalDirection = 0.7071068f;
// The screen height at distance 8 with a 45-degree field of view.
constexpr f32 ReferenceScreenHeight = 6.6274f;

// Stands in when the component has no template of its own. The single shared instance lives until
// the program ends, so references to it can be kept.
const CamModifier_Template& defaultModifier() {
    static const CamModifier_Template defaults;
    return defaults;
}

// One spring step: speed := (goal - value) * blend + speed * inertia.
void springStep(f32& value, f32& speed, f32 goal, f32 blend, f32 inertia) {
    // The speed is in units per call, not per second. From value 0 at rest with goal 10, blend 0.1
    // and inertia 0.5, the first call moves by 1 and the second by 0.9 + 0.5 = 1.4, reaching 2.4.
    speed = (goal - value) * blend + speed * inertia;
    value += speed;
}

} // namespace

InGameCameraComponent::InGameCameraComponent() {
    m_easeCurve.m_inputMin = -10.f;
    m_easeCurve.m_inputMax = 10.f;
    m_controllers.reserve(10);
    m_subjectsAABB = emptyBox();
}

InGameCameraComponent::~InGameCameraComponent() {
    clearInstance(this);
    m_modifierCurrent.clear();
    m_modifierTarget.clear();
    m_modifierDest.clear();
    m_modifierBorder.clear();
    m_zoneTuning.clear();
}

const InGameCameraComponent_Template* InGameCameraComponent::getInGameCameraTemplate() const {
    return DynamicCast<InGameCameraComponent_Template>(m_template);
}

const CamModifier_Template& InGameCameraComponent::getTemplateModifier() const {
    const InGameCameraComponent_Template* tpl = getInGameCameraTemplate();
    return tpl ? tpl->m_camModifier : defaultModifier();
}

// The tuning in force may carry a template pointer of its own; the component's template answers
// when it does not.
const CamModifier_Template& InGameCameraComponent::currentTemplate() const {
    return m_modifierCurrent.m_modifierTemplate ? *m_modifierCurrent.m_modifierTemplate : getTemplateModifier();
}

void InGameCameraComponent::onActorLoaded(Pickable::HotReloadType type) {
    BaseCameraComponent::onActorLoaded(type);
    setInstance(this);
    const CamModifier_Template& tuning = getTemplateModifier();
    // All five stages start from the same tuning, so the first blend has no difference to work
    // off.
    for (CamModifierUpdate* u :
         {&m_modifierCurrent, &m_modifierTarget, &m_modifierDest, &m_modifierBorder, &m_zoneTuning})
        u->init(nullptr, &tuning);
    CameraControllerManager* director = CameraControllerManager::instance();
    if (director)
        director->setInGameDefaultDepth(m_modifierCurrent.m_cameraLookAtOffset.z);
    m_subjectFadeInRate = rateOf(tuning.m_subjectFadeInTime);
    m_subjectFadeOutRate = rateOf(tuning.m_subjectFadeOutTime);
    m_subjectLeaveDriftRate = rateOf(tuning.m_subjectLeaveDriftTime);
    m_noSubjectDriftRate = rateOf(tuning.m_noSubjectDriftTime);
    m_driftRate = m_noSubjectDriftRate;
    m_visibilityMargin = tuning.m_visibilityOffsetHorizontal;
    if (director && director->getSubjectPlayerListCount() > 0) {
        CameraControllerSubject first;
        director->getSubjectByIndex(0, first);
        if (const Actor* actor = resolveActor(first.m_ref))
            teleport(actor->getPos());
        addControllers();
        // These controllers were just added again, after teleport had set up its own. The huge
        // rate spares subjects present at load a visible fade-in.
        for (Controller& c : m_controllers)
            c.fadeInRate = MTH_HUGE;
    }
    if (m_actor) {
        m_actor->setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
        m_actor->setFlag(Pickable::Flag_AlwaysVisible, true);
    }
}

f32 InGameCameraComponent::getCameraFocale() const { return m_modifierCurrent.m_focale; }

CameraModifierComponent* InGameCameraComponent::getCameraModifier() const {
    // The zone in force comes first; the constraint zone answers only when the former no longer
    // resolves.
    if (CameraModifierComponent* zone = resolveZone(m_currentZoneRef))
        return zone;
    return resolveZone(m_constraintZoneRef);
}

// Zones are remembered by actor reference and looked up again at each use, because the actor may
// disappear between frames. Null covers both a missing actor and an actor without the component.
CameraModifierComponent* InGameCameraComponent::resolveZone(ObjectRef ref) {
    const Actor* actor = resolveActor(ref);
    return actor ? actor->GetComponent<CameraModifierComponent>() : nullptr;
}

void InGameCameraComponent::rebuildControllers() {
    removeControllers();
    addControllers();
}

// --- the per-frame pass ----------------------------------------------------------

void InGameCameraComponent::onManagerUpdate(f32 dt) {
    CameraControllerManager* director = CameraControllerManager::instance();
    if (director && director->haveSubjectsChanged())
        rebuildControllers();
    // Both flags describe a single frame, so they are cleared before the subjects are read;
    // setDezoomCur uses them later to restart its zoom-in wait.
    m_subjectRising = 0;
    m_subjectBoosted = 0;
    // A frame of length 0 keeps the previous inverse, so the speeds computed from it never divide
    // by zero.
    if (dt > 0.f)
        m_invDt = 1.f / dt;
    setControllersSubject(dt);
    if (m_subjectCount != 0) {
        // setModifiers must come first: it picks m_currentZone, which setZoneNeutral and
        // blendingModifiers read.
        setModifiers();
        setZoneNeutral(dt);
        if (setMainController()) {
            blendingModifiers();
            setControllersPosition(dt);
            setControllersWeight(dt);
            setCameraTargetAverage(dt);
        }
    } else {
        updateModifiers();
        // The first frame without subjects restarts the countdown at 1. A drift rate of 2 takes it
        // to 0 in half a second, while the eased value scales the last target speed.
        if (m_subjectCountPrev > 0)
            m_driftTime = 1.f;
        m_driftTime -= dt * m_driftRate;
        m_cameraTarget += m_cameraTargetSpeed * (dt * ease(m_driftTime));
    }
    setCameraReal(dt);
    if (m_actor)
        m_actor->setPos(m_realPosition);
}

// --- the view --------------------------------------------------------------------

void InGameCameraComponent::setScreenReal() {
    m_realDepth = m_realPosition.z - m_subjectPlaneZ;
    // Half the visible height is depth * tan(half the field of view). At depth 8 with pi/4 this is
    // about 3.3137, so the full height is 6.6274, the reference height used for m_zoomScale.
    const f32 h = std::fabs(m_realDepth * std::tan(0.5f * m_modifierCurrent.m_focale));
    m_screenHalfSize = Vec2d(screenRatio() * h, h);
    m_realScreenAABB = boxAround(m_realPosition.truncateTo2D(), m_screenHalfSize);
}

void InGameCameraComponent::setScreenAABBLongBy2(Vec2d& out, f32 depth) const {
    const f32 h = std::fabs(depth * std::tan(0.5f * m_modifierCurrent.m_focale));
    out = Vec2d(screenRatio() * h, h);
}

// Finds what a box at one depth covers at a deeper one, as seen from the eye. With the eye at x =
// 0, z = 10, a box from x = 1 to 2 at z = 5 covers 2 to 4 at z = 0.
void InGameCameraComponent::projectAABB(AABB& box, f32 fromDepth, f32 toDepth) const {
    // Through the eye onto the plane z = toDepth; a source at or behind the
    // eye (or a failed intersection) leaves the box as it is.
    if (!(m_realPosition.z > toDepth) || toDepth > fromDepth || !(fromDepth < m_realPosition.z))
        return;
    const Plane plane(Vec3d(0.f, 0.f, 1.f), toDepth);
    Vec3d corners[2] = {Vec3d(box.m_min, fromDepth), Vec3d(box.m_max, fromDepth)};
    Vec2d projected[2];
    // Two opposite corners are enough because both planes face the z axis, so the box stays
    // axis-aligned. The box is written after both succeed, so a failure cannot leave it half
    // projected.
    for (u32 i = 0; i < 2; ++i) {
        const Vec3d direction = corners[i] - m_realPosition;
        Vec3d point;
        f32 t = 0.f;
        if (!plane.testLineIntersection(m_realPosition, direction, point, t) || !(t > 0.f))
            return;
        projected[i] = point.truncateTo2D();
    }
    box = AABB(projected[0], projected[1]);
}

// --- the tuning ------------------------------------------------------------------

void InGameCameraComponent::prepareDest(CamModifierUpdate& update) const {
    if (m_hasLeadController)
        update.m_cameraLookAtOffsetYDir = 0.f;
    else if (update.m_mapDirection.y > VerticalDirection)
        update.m_cameraLookAtOffsetYDir = update.m_cameraLookAtOffsetYUp;
    else if (update.m_mapDirection.y < -VerticalDirection)
        update.m_cameraLookAtOffsetYDir = update.m_cameraLookAtOffsetYDown;
    else
        update.m_cameraLookAtOffsetYDir = 0.f;
    // The order matters: the largest depth is capped first, then the normal depth is held under
    // that result. With m_maxDepth 12, a largest depth of 15 and a normal depth of 14 both become
    // 12.
    update.m_cameraLookAtOffsetMaxInMulti.z = f32_Min(update.m_cameraLookAtOffsetMaxInMulti.z, m_maxDepth);
    update.m_cameraLookAtOffset.z = f32_Min(update.m_cameraLookAtOffset.z, update.m_cameraLookAtOffsetMaxInMulti.z);
}

void InGameCameraComponent::setModifiers() {
    CameraControllerManager* director = CameraControllerManager::instance();
    m_modifierChanged = 0;
    m_constraintChanged = 0;
    m_constraintLost = 0;
    m_currentZone = nullptr;
    CameraModifierComponent* previous = resolveZone(m_currentZoneRef);
    if (!previous)
        m_currentZoneRef = ObjectRef();
    m_constraintZone = resolveZone(m_constraintZoneRef);
    // Noted before the reference is cleared below; otherwise a constraint zone whose actor has
    // gone would look the same as having had none.
    const bool hadConstraint = m_constraintZoneRef.isValid();
    if (!m_constraintZone)
        m_constraintZoneRef = ObjectRef();
    const CamModifier_Template& tuning = getTemplateModifier();

    CameraModifierComponent* zone =
        director ? director->getCameraModifierComponent(m_subjectsAABB, m_subjectsDepth) : nullptr;
    // A zone writes only the values it imposes: the others keep what the
    // zones before it left. Outside every zone the template's come back.
    if (zone) {
        m_currentZone = zone;
        m_currentZoneRef = zone->getActor()->getRef();
        zone->getCamModifierUpdate().getModifierList(m_zoneTuning);
        // Only a change of zone raises the flag and sets up the constraint; staying in the same
        // zone just writes its tuning again.
        if (zone != previous) {
            m_modifierChanged = 1;
            setModifierConstraint();
        }
    } else if (m_constraintZone && director && director->isCamModifierComponentActive(m_constraintZone) &&
               (director->isMainCameraController(this) || director->cameraControllerHasInfluence(this))) {
        // The subjects are outside every zone the director offers, but the constraint zone is
        // still active and this camera is main or has influence, so that zone goes on supplying
        // the tuning.
        m_currentZone = m_constraintZone;
        m_currentZoneRef = m_constraintZoneRef;
        m_constraintZone->getCamModifierUpdate().getModifierList(m_zoneTuning);
    } else {
        // A constraint zone whose actor has gone is lost as well.
        if (m_constraintZone || hadConstraint)
            m_constraintLost = 1;
        if (previous)
            m_modifierChanged = 1;
        m_currentZoneRef = ObjectRef();
        m_constraintZone = nullptr;
        m_constraintZoneRef = ObjectRef();
        m_zoneTuning.init(nullptr, &tuning);
    }
    // This frame's depth cap and up/down offset go on the copy only, so a
    // cap does not outlive the constraint that set it.
    m_modifierDest = m_zoneTuning;
    prepareDest(m_modifierDest);
    // After a teleport there is no earlier view to blend from, so the later stages take the new
    // tuning whole and the border weight returns to its resting value of 1.
    if (director && director->isTeleported()) {
        m_modifierTarget = m_modifierDest;
        m_modifierCurrent = m_modifierDest;
        m_modifierBorder = m_modifierDest;
        m_borderWeight = 1.f;
    }
}

void InGameCameraComponent::blendingModifiers() {
    CameraControllerManager* director = CameraControllerManager::instance();
    if (m_currentZone && m_currentZone->hasBorderBlending() && m_mainController) {
        AABB strip;
        // The strip beyond the edge is requested only while last frame's weight was 1, as it is
        // needed just once, on entering the border.
        const f32 w = m_currentZone->getBorderBlending(m_mainController->subjectAABB.getCenter(), strip,
                                                       m_borderWeight == 1.f ? 1 : 0);
        // The neighbour is looked up on the frame the weight first drops below 1. Its tuning is
        // then kept until the weight has been back at 1, even if the main subject moves along the
        // edge.
        if (w < 1.f && m_borderWeight == 1.f) {
            // The neighbour's tuning as the camera would take it on crossing:
            // its imposed values over the ones carried here, or the
            // template's when no zone lies there.
            CameraModifierComponent* neighbour =
                director ? director->getCameraModifierComponent(strip, m_mainController->subjectDepth) : nullptr;
            m_modifierBorder = m_zoneTuning;
            if (neighbour)
                neighbour->getCamModifierUpdate().getModifierList(m_modifierBorder);
            else
                m_modifierBorder.init(nullptr, &getTemplateModifier());
            prepareDest(m_modifierBorder);
        }
        // Stored after the test above, which needs last frame's weight.
        m_borderWeight = w;
        m_modifierTarget.setModifierListByBorderBlending(m_modifierDest, m_modifierBorder, w);
    } else {
        m_borderWeight = 1.f;
        // Smoothing happens twice: the target follows the destination here, and the current tuning
        // follows the target below, so a new zone sets in gently.
        m_modifierTarget.setModifierList(m_modifierDest, m_modifierDest.m_cameraModifierBlend,
                                         m_modifierDest.m_cameraModifierInertie);
    }
    // Only the target depth is replaced, so the current depth still moves there through the last
    // blend.
    if (director && director->isCheatDezoomMax())
        m_modifierTarget.m_cameraLookAtOffset.z = m_modifierDest.m_cameraLookAtOffsetMaxInMulti.z;
    m_modifierCurrent.setModifierList(m_modifierTarget, m_modifierDest.m_cameraModifierBlend,
                                      m_modifierDest.m_cameraModifierInertie);
}

void InGameCameraComponent::updateModifiers() {
    if (!resolveZone(m_currentZoneRef))
        m_currentZoneRef = ObjectRef();
    m_constraintZone = resolveZone(m_constraintZoneRef);
    if (!m_constraintZone)
        m_constraintZoneRef = ObjectRef();
}

void InGameCameraComponent::setZoneNeutral(f32) {
    const CamModifier_Template& tuning = currentTemplate();
    const f32 a = tuning.m_zoneNeutralDepthMin;
    const f32 b = tuning.m_zoneNeutralDepthMax;
    // The neutral zone grows with the camera's depth, taken from the last computed view. For
    // depths 10 to 20 and sizes 2 to 4, depth 15 gives 3. An empty depth range leaves the previous
    // size in place and avoids a division by zero.
    if (b - a > 0.f) {
        const f32 k = clamp01((m_realDepth - a) / (b - a));
        s_neutralZoneByDepth = tuning.m_zoneNeutralMin + (tuning.m_zoneNeutralMax - tuning.m_zoneNeutralMin) * k;
    }
    Vec2d result = s_neutralZoneByDepth;
    if (m_currentZone) {
        // Each axis is overridden separately, and 0 means the zone leaves that axis to the
        // depth-based size.
        const Vec2d& own = m_currentZone->getCamModifier().m_zoneNeutral;
        if (own.x != 0.f)
            result.x = own.x;
        if (own.y != 0.f)
            result.y = own.y;
    }
    if (teleported())
        m_neutralZone = result;
    else
        m_neutralZone += (result - m_neutralZone) * tuning.m_zoneNeutralBlend;
}

// --- the target ------------------------------------------------------------------

void InGameCameraComponent::setCameraTargetAverage(f32 dt) {
    m_cameraTargetPrev = m_cameraTarget;
    f32 total = 0.f;
    Vec2d sum;
    for (const Controller& c : m_controllers) {
        total += c.weight;
        sum += c.cameraTarget.truncateTo2D() * c.weight;
    }
    // Dividing by the total lets the weights sum to anything above 0: targets x = 0 with weight 1
    // and x = 6 with weight 0.5 give 3 / 1.5 = 2. With no weight at all, x and y stay as they
    // were.
    if (total > 0.f) {
        m_cameraTarget.x = sum.x / total;
        m_cameraTarget.y = sum.y / total;
    }
    // These four calls depend on each other: updateVisibility builds the boxes that setDezoomDest
    // measures, setDezoomCur smooths that result, and setVisibilityOffset compares the same boxes.
    // They must see the plain average, so the offset is added afterwards.
    updateVisibility(dt);
    setDezoomDest(dt);
    setDezoomCur(dt);
    setVisibilityOffset(dt);
    m_cameraTarget.x += m_visibilityOffset.x;
    m_cameraTarget.y += m_visibilityOffset.y;
    if (m_mainController)
        m_cameraTarget.z = m_mainController->cameraTarget.z + m_dezoomCur;
    // Measured after the offset and pull-back are included, since this is the speed the camera
    // coasts with once the subjects are gone. A teleport gives 0, or the jump would count as
    // speed.
    m_cameraTargetSpeed = teleported() ? Vec3d() : (m_cameraTarget - m_cameraTargetPrev) * m_invDt;
    Vec2d half;
    setScreenAABBLongBy2(half, m_cameraTarget.z - m_subjectPlaneZ);
    m_targetScreenAABB = boxAround(m_cameraTarget.truncateTo2D(), half);
}

void InGameCameraComponent::updateVisibility(f32 dt) {
    const bool snap = teleported();
    if (m_modifierChanged) {
        m_visibilityMargin = std::fabs(m_modifierDest.m_mapDirection.y) > VerticalDirection
                                 ? currentTemplate().m_visibilityOffsetVertical
                                 : currentTemplate().m_visibilityOffsetHorizontal;
        // The transition starts from the values reached so far, so a zone change in the middle of
        // another one causes no jump.
        m_visibilitySizeStart = m_visibilitySize;
        m_extraDepthStart = m_extraDepthCur;
        m_extraDepthCursor = m_visibilityCursor = snap ? 1.f : 0.f;
    }
    if (m_extraDepthCursor < 1.f) {
        // The extra depth takes two seconds to blend in, as the cursor gains 0.5 per second.
        m_extraDepthCursor += 0.5f * dt;
        m_extraDepthCur = m_extraDepthStart + (m_extraDepth - m_extraDepthStart) * ease(m_extraDepthCursor);
    }
    if (m_extraDepthCursor >= 1.f)
        m_extraDepthCur = m_extraDepth;
    const Vec2d target = m_cameraTarget.truncateTo2D();
    Vec2d half;
    setScreenAABBLongBy2(half, m_modifierCurrent.m_cameraLookAtOffset.z);
    m_normalViewAABB = boxAround(target, half);
    setScreenAABBLongBy2(half, m_modifierCurrent.m_cameraLookAtOffsetMaxInMulti.z + m_extraDepthCur);
    m_maxDezoomAABB = boxAround(target, half);
    const Vec2d m = m_visibilityMargin + m_neutralZone;
    // Keeps the box from filling the view when the margin is large. With a half width of 10, a
    // margin of 4 stays 4, but a margin of 8 becomes min(8, 10 - 4) = 6.
    const Vec2d size(f32_Min(m.x, half.x - 0.5f * m.x), f32_Min(m.y, half.y - 0.5f * m.y));
    m_visibilityCursor += dt * currentTemplate().m_visibilityOffsetSpeed;
    if (m_visibilityCursor < 1.f)
        m_visibilitySize = m_visibilitySizeStart + (size - m_visibilitySizeStart) * ease(m_visibilityCursor);
    else
        m_visibilitySize = size;
    const Vec2d mainTarget = m_mainController ? m_mainController->cameraTarget.truncateTo2D() : target;
    m_subjectVisibilityAABB = boxAround(mainTarget, m_visibilitySize);
}

void InGameCameraComponent::setDezoomDest(f32) {
    const f32 range =
        m_modifierCurrent.m_cameraLookAtOffsetMaxInMulti.z + m_extraDepth - m_modifierCurrent.m_cameraLookAtOffset.z;
    m_dezoomDest = 0.f;
    if (!(range > 0.f)) {
        // With no room to pull back, the target is cleared as well, so the return skips the
        // zoom-in delay.
        m_dezoomTarget = 0.f;
        return;
    }
    // The room on each side between the normal and the widest view. Half widths of 10 and 16 give
    // 6, so a subject box reaching 3 past the normal view asks for half the range.
    const f32 mx = 0.5f * (m_maxDezoomAABB.getWidth() - m_normalViewAABB.getWidth());
    const f32 my = 0.5f * (m_maxDezoomAABB.getHeight() - m_normalViewAABB.getHeight());
    f32 rx = 0.f, ry = 0.f;
    for (const Controller& c : m_controllers) {
        if (!(c.weightDest == 1.f || c.keepFraming))
            continue;
        // Scaling the box by the weight lets a subject that is fading in widen the view little by
        // little.
        const AABB box = boxAround(c.cameraTarget.truncateTo2D(), m_visibilitySize * c.weight);
        if (mx > 0.f) {
            const f32 pass =
                f32_Max(f32_Max(m_normalViewAABB.m_min.x - box.m_min.x, box.m_max.x - m_normalViewAABB.m_max.x), 0.f);
            rx = f32_Max(rx, pass / mx);
        }
        if (my > 0.f) {
            const f32 pass =
                f32_Max(f32_Max(m_normalViewAABB.m_min.y - box.m_min.y, box.m_max.y - m_normalViewAABB.m_max.y), 0.f);
            ry = f32_Max(ry, pass / my);
        }
    }
    // The more demanding axis decides, and the cap at 1 stops a distant subject from pulling the
    // camera past its largest depth.
    m_dezoomDest = range * f32_Max(f32_Min(rx, 1.f), f32_Min(ry, 1.f));
}

void InGameCameraComponent::setDezoomCur(f32 dt) {
    if (teleported()) {
        m_dezoomTarget = m_dezoomMid = m_dezoomCur = m_dezoomDest;
        m_dezoomMidSpeed = m_dezoomCurSpeed = m_dezoomTimer = 0.f;
        return;
    }
    const CamModifier_Template& tuning = currentTemplate();
    if (m_subjectBoosted || (m_subjectRising && m_subjectCount > 1))
        m_dezoomTimer = 0.f;
    if (m_dezoomTarget > m_dezoomDest) {
        // Zooming in waits until the subjects have needed less room for the whole delay, which
        // stops the view from pumping. A shrinking extra depth fills the timer and so ends the
        // wait at once; zooming out, below, has no wait.
        if (m_extraDepth < m_extraDepthPrev)
            m_dezoomTimer = tuning.m_zoomInDelay;
        else
            m_dezoomTimer += dt;
        if (m_dezoomTimer >= tuning.m_zoomInDelay)
            m_dezoomTarget = m_dezoomDest;
    } else {
        m_dezoomTimer = 0.f;
        m_dezoomTarget = m_dezoomDest;
    }
    auto follow = [&](f32& value, f32& speed, f32 goal) {
        if (value >= goal)
            springStep(value, speed, goal, tuning.m_zoomInBlend, tuning.m_zoomInInertie);
        else
            springStep(value, speed, goal, tuning.m_zoomOutBlend, tuning.m_zoomOutInertie);
    };
    // Two springs in a row: the middle value chases the target and the used value chases the
    // middle one, which softens the start of the movement. Each picks its zoom-in or zoom-out
    // settings by its own direction.
    follow(m_dezoomMid, m_dezoomMidSpeed, m_dezoomTarget);
    follow(m_dezoomCur, m_dezoomCurSpeed, m_dezoomMid);
}

namespace {

// The soft push of one axis: C against D (B shrunk by q), capped by B.
f32 visibilityPush(f32 cMin, f32 cMax, f32 dMin, f32 dMax, f32 bMin, f32 bMax, f32 q) {
    // An empty box has no soft range and would divide by zero below.
    if (!(q > 0.f))
        return 0.f;
    if (cMin < dMin) {
        const f32 p = dMin - cMin;
        // The push grows as p * p / 4q up to p = 2q, then follows the overshoot past B directly.
        // Both forms give q there with the same slope, so nothing jerks: for q = 1, p of 1, 2 and
        // 3 push by 0.25, 1 and 2.
        return p <= 2.f * q ? -p * p / (4.f * q) : cMin - bMin;
    }
    if (cMax > dMax) {
        const f32 p = cMax - dMax;
        return p <= 2.f * q ? p * p / (4.f * q) : cMax - bMax;
    }
    return 0.f;
}

} // namespace

Vec2d InGameCameraComponent::getVisibilityOffset() const {
    if (!m_modifierCurrent.m_useVisibilityOffset)
        return Vec2d();
    const AABB& C = m_subjectVisibilityAABB;
    const AABB& B = m_maxDezoomAABB;
    const f32 qx = 0.25f * C.getWidth();
    const f32 qy = 0.25f * C.getHeight();
    // The soft range begins a quarter of the subject box inside the widest view, so pushing starts
    // before that box reaches the edge.
    const AABB D(B.m_min + Vec2d(qx, qy), B.m_max - Vec2d(qx, qy));
    return Vec2d(visibilityPush(C.m_min.x, C.m_max.x, D.m_min.x, D.m_max.x, B.m_min.x, B.m_max.x, qx),
                 visibilityPush(C.m_min.y, C.m_max.y, D.m_min.y, D.m_max.y, B.m_min.y, B.m_max.y, qy));
}

void InGameCameraComponent::setVisibilityOffset(f32 dt) {
    if ((m_mainController && !m_mainController->wasMain) ||
        (m_modifierChanged && !m_modifierCurrent.m_useVisibilityOffset)) {
        // A new main subject, or a zone change with the offset switched off, would make the goal
        // jump. The eased transition restarts from the present offset and remembers its speed.
        m_visibilityOffsetCursor = 0.f;
        m_visibilityOffsetStart = m_visibilityOffset;
        m_visibilityOffsetSpeed = (m_visibilityOffset - m_visibilityOffsetPrev) * m_invDt;
        // Larger offsets take longer to change: up to 1 unit the rate is 1, a one-second blend;
        // from 2 units on it is 0.5, or two seconds.
        const f32 size = clampf(f32_Max(std::fabs(m_visibilityOffset.x), std::fabs(m_visibilityOffset.y)), 1.f, 2.f);
        m_visibilityOffsetRate = 1.f - 0.5f * (size - 1.f);
    }
    m_visibilityOffsetSpeed *= 0.9f;
    m_visibilityOffsetPrev = m_visibilityOffset;
    // The starting point keeps moving at the old speed, which loses a tenth per call, so the
    // earlier motion dies away instead of stopping dead.
    m_visibilityOffsetStart += m_visibilityOffsetSpeed * dt;
    const Vec2d goal = getVisibilityOffset();
    if (m_visibilityOffsetCursor < 1.f) {
        m_visibilityOffsetCursor += dt * m_visibilityOffsetRate;
        m_visibilityOffset =
            m_visibilityOffsetStart + (goal - m_visibilityOffsetStart) * ease(m_visibilityOffsetCursor);
    } else {
        m_visibilityOffset = goal;
    }
    if (teleported())
        m_visibilityOffsetPrev = m_visibilityOffset;
}

// --- the camera ------------------------------------------------------------------

void InGameCameraComponent::setCameraReal(f32 dt) {
    if (teleported()) {
        // The view is moved first so that updateConstraints sees the screen at the new place, not
        // the one left behind. Position and screen are then computed again below with the updated
        // offset.
        m_realPosition = m_cameraTarget + m_constraintOffset;
        setScreenReal();
    }
    updateConstraints(dt);
    m_realPosition = m_cameraTarget + m_constraintOffset;
    setScreenReal();
    // A screen twice the reference height gives 0.5. The floor of 1 prevents a division by zero
    // for a collapsed view.
    m_zoomScale = ReferenceScreenHeight / f32_Max(m_realScreenAABB.getHeight(), 1.f);
}

void InGameCameraComponent::teleport(const Vec3d& point) {
    // The controller list is rebuilt first, so the loop below places the subjects that exist now.
    rebuildControllers();
    const CamModifier_Template& tuning = getTemplateModifier();
    const Vec3d position = point + Vec3d(0.f, 0.f, tuning.m_cameraLookAtOffset.z);
    m_realDepth = tuning.m_cameraLookAtOffset.z;
    resetConstraints();
    m_mainController = nullptr;
    // The index advances only for controllers that stay, because erasing moves the next one into
    // the same slot. Those not meant to reach full weight are dropped rather than left to fade out
    // at the old place.
    for (u32 i = 0; i < m_controllers.size();) {
        Controller& c = m_controllers[i];
        if (c.weightDest != 1.f) {
            m_controllers.erase(m_controllers.begin() + i);
            continue;
        }
        c.teleport(point);
        c.weight = 1.f;
        c.fadeInRate = MTH_HUGE;
        c.isMain = 1;
        ++i;
    }
    const Vec2d p2 = point.truncateTo2D();
    m_targetScreenAABB = boxAround(p2, m_targetScreenAABB.getSize() * 0.5f);
    m_modifierChanged = m_constraintChanged = m_constraintLost = 0;
    m_currentZone = nullptr;
    m_currentZoneRef = ObjectRef();
    m_borderWeight = 1.f;
    m_subjectPlaneZ = point.z;
    // Whatever earlier zones had left in the tuning is discarded, so the next setModifiers begins
    // from the template.
    m_modifierDest.init(nullptr, &tuning);
    m_modifierBorder.init(nullptr, &tuning);
    m_zoneTuning.init(nullptr, &tuning);
    m_cameraTarget = m_cameraTargetPrev = position;
    m_cameraTargetSpeed = Vec3d();
    m_driftTime = 1.f;
    m_dezoomDest = m_dezoomCur = m_dezoomCurSpeed = m_dezoomMid = m_dezoomMidSpeed = m_dezoomTarget = 0.f;
    m_dezoomTimer = 0.f;
    m_realPosition = position;
    m_realScreenAABB = boxAround(p2, m_realScreenAABB.getSize() * 0.5f);
    setScreenReal();
    m_visibilityOffset = m_visibilityOffsetSpeed = m_visibilityOffsetStart = m_visibilityOffsetPrev = Vec2d();
    // A cursor at 1 marks the transition as finished, so the next frame takes its goal directly
    // instead of easing from the old place.
    m_visibilityOffsetCursor = 1.f;
    m_visibilityOffsetRate = 1.f;
    m_visibilityMargin = currentTemplate().m_visibilityOffsetHorizontal;
    m_visibilitySizeStart = m_visibilitySize;
    m_visibilityCursor = 1.f;
    m_extraDepthCur = m_extraDepthStart = m_extraDepthCursor = 0.f;
}

String8 InGameCameraComponent::getReportText() const {
    String8 text;
    text.setTextFormat("follow %d subject%s at %.2f %.2f", int(m_subjectCount), m_subjectCount == 1 ? "" : "s",
                       double(m_realPosition.x), double(m_realPosition.y));
    return text;
}

// --- template --------------------------------------------------------------------

void InGameCameraComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The base fields come first in the data; reading the camera tuning before them would misplace
    // everything that follows.
    BaseCameraComponent_Template::SerializeImpl(serializer, flags);
    m_camModifier.Serialize(serializer, flags);
}

ActorComponent* InGameCameraComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) InGameCameraComponent();
}

} // namespace ZOK
