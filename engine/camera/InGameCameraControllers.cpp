// The in-game camera's per-subject controllers and the component steps that
// create, update, weigh and drop them.
#include <cmath>

#include "engine/actors/Actor.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/CameraModifierComponent.h"
#include "engine/camera/CameraSubjectServices.h"
#include "engine/camera/InGameCameraComponent.h"
#include "engine/camera/InGameCameraUtils.h"
#include "engine/physics/PhysWorld.h"

namespace ZOK {

using namespace ingamecamera;

namespace {

// The environment filter the camera rays use.
constexpr ECollisionFilter CameraRayFilter = 2;

} // namespace

// --- subject stance --------------------------------------------------------------

void InGameCameraComponent::SubjectStance::initSubjectStance() {
    // The current flags move into the was fields before being cleared, so setSubject can refill
    // the stance and compare it with the previous update. The lockPosition field is copied but not
    // cleared, because setSubject still blends away from it after a lock ends.
    wasUTurn = isUTurn;
    wasWallSliding = isWallSliding;
    wasJumping = isJumping;
    hadLockPosition = hasLockPosition;
    previousLockPosition = lockPosition;
    lookDir = Vec2d();
    isSupported = 0;
    justLeftSupport = 0;
    justLanded = 0;
    isHanging = 0;
    isUTurn = 0;
    isWallSliding = 0;
    moveInput = Vec2d();
    isJumping = 0;
    hasLockPosition = 0;
    windForce = Vec2d();
}

// These two flags are cleared first so that the copy inside initSubjectStance leaves wasUTurn and
// hadLockPosition at 0 as well. A lock found after a teleport then counts as new.
void InGameCameraComponent::SubjectStance::resetSubjectStance() {
    isUTurn = 0;
    hasLockPosition = 0;
    initSubjectStance();
}

// --- component steps -------------------------------------------------------------

void InGameCameraComponent::addControllers() {
    // Gives a controller to every active subject that resolves to an actor and is not followed
    // yet. A controller that is already leaving has had its subject cleared, so a subject that
    // comes back gets a fresh controller while the old one fades out.
    CameraControllerManager* director = CameraControllerManager::instance();
    if (!director)
        return;
    const bool teleported = director->isTeleported();
    for (const CameraControllerSubject& record : director->getActiveSubjects()) {
        bool followed = false;
        for (const Controller& c : m_controllers)
            if (c.stance.subject == record.m_ref) {
                followed = true;
                break;
            }
        Actor* actor = resolveActor(record.m_ref);
        if (followed || !actor)
            continue;
        Controller c;
        c.component = this;
        c.weight = 0.f;
        c.weightCursor = 0.f;
        c.weightDest = 1.f;
        c.coastCursor = 1.f;
        c.keepFraming = 0;
        c.stance.subject = record.m_ref;
        c.stance.isPlayer = record.m_isPlayer;
        c.stance.isLead = record.m_isLead;
        // Picks how fast the weight cursor climbs from 0 to 1. After a teleport the weight is full
        // at once and the huge rate finishes the cursor on its first step. Otherwise a delay of
        // 0.5 gives a rate of 2, so the fade takes 0.5 in units of dt.
        if (teleported) {
            c.fadeInRate = MTH_HUGE;
            c.weight = 1.f;
        } else if (record.m_delay > 0.f) {
            c.fadeInRate = 1.f / record.m_delay;
        } else {
            c.fadeInRate = m_subjectFadeInRate;
        }
        // Needs component to be set already, since teleport reads the template modifier through
        // it.
        c.teleport(actor->getPos());
        m_controllers.push_back(c);
    }
}

// Starts the departure of controllers whose subject is no longer active. A weightDest of 1 means
// following and 0 means leaving; leaving controllers are skipped here, so a departure is never
// undone.
void InGameCameraComponent::removeControllers() {
    CameraControllerManager* director = CameraControllerManager::instance();
    if (!director)
        return;
    const auto& subjects = director->getActiveSubjects();
    for (Controller& c : m_controllers) {
        if (c.weightDest != 1.f)
            continue;
        bool stays = false;
        for (const CameraControllerSubject& record : subjects) {
            if (record.m_ref == c.stance.subject) {
                stays = true;
                break;
            }
            // The subject was replaced by another object: the controller takes the new reference
            // and keeps its position, speeds and weight, so the view does not jump. The handover
            // avoids a second controller only if it happens before addControllers sees the new
            // reference.
            if (record.m_previousRef.isValid() && record.m_previousRef == c.stance.subject) {
                c.stance.subject = record.m_ref;
                stays = true;
                break;
            }
        }
        if (stays)
            continue;
        // Decided while the subject reference is still valid, as it is cleared right below. With
        // keepFraming set, setControllersWeight does not fade the controller and
        // setControllersSubject goes on merging its last box.
        if (isPlayingPageSequence(c.stance.subject) || (c.stance.isPlayer && isPlayingShooter(c.stance.subject)))
            c.keepFraming = 1;
        c.stance.subject = ObjectRef();
        c.weightDest = 0.f;
    }
}

void InGameCameraComponent::setControllersSubject(f32 dt) {
    // Points into m_controllers, so it is cleared before entries are erased and has to be found
    // again on each pass.
    m_mainController = nullptr;
    m_hasLeadController = 0;
    m_subjectCountPrev = m_subjectCount;
    m_subjectCount = 0;
    m_subjectsAABB = emptyBox();
    m_subjectsDepth = MTH_HUGE;
    f32 deepest = -MTH_HUGE;
    const bool zoneActive = m_currentZone != nullptr;
    for (u32 i = 0; i < m_controllers.size();) {
        Controller& c = m_controllers[i];
        // A leaving controller ends with its cursor below 0, for example 0.02 minus a step of
        // 0.05, and is erased on the next pass. The index stays put because the following entry
        // moves into this slot.
        if (c.weightDest != 1.f && c.weightCursor < 0.f) {
            m_controllers.erase(m_controllers.begin() + i);
            continue;
        }
        if (c.weightDest == 1.f) {
            // The actor vanished without removeControllers noticing, so the controller starts
            // leaving here in the same way.
            if (!resolveActor(c.stance.subject)) {
                c.stance.subject = ObjectRef();
                c.weightDest = 0.f;
            } else {
                ++m_subjectCount;
                c.setSubject(dt);
                // The old choice is saved before the flag is cleared; setMainController uses
                // wasMain to keep the previous main subject eligible outside the zone box.
                c.wasMain = c.isMain;
                c.isMain = 0;
                deepest = f32_Max(deepest, c.subjectDepth);
                // The first lead becomes the main controller and stops later followed subjects
                // from widening the box. With the order A, lead, B the box covers A and the lead
                // when no zone is active, and the lead alone when one is, because the assignment
                // discards what was merged before.
                if (!m_hasLeadController) {
                    if (c.stance.isLead) {
                        m_mainController = &c;
                        m_hasLeadController = 1;
                    }
                    if (c.stance.isLead && zoneActive) {
                        m_subjectsAABB = c.subjectAABB;
                        m_subjectsDepth = c.subjectDepth;
                    } else {
                        mergeBox(m_subjectsAABB, c.subjectAABB);
                        m_subjectsDepth = f32_Min(m_subjectsDepth, c.subjectDepth);
                    }
                }
            }
        }
        if (c.weightDest == 0.f && c.keepFraming) {
            mergeBox(m_subjectsAABB, c.subjectAABB);
            m_subjectsDepth = f32_Min(m_subjectsDepth, c.subjectDepth);
        }
        ++i;
    }
    // Written after the loop, so the boxes above were projected with the previous plane. With no
    // followed subject the old plane is kept, since deepest would still be -MTH_HUGE.
    if (m_subjectCount > 0 && !m_modifierDest.m_subjectDepthLocked)
        m_subjectPlaneZ = deepest;
}

int InGameCameraComponent::setMainController() {
    // A lead found by setControllersSubject wins outright, so that step has to run first in each
    // update.
    if (m_mainController) {
        m_mainController->isMain = 1;
        return 1;
    }
    // Without a zone the box is practically unbounded and no followed subject is ruled out by it.
    AABB box(Vec2d(-MTH_HUGE, -MTH_HUGE), Vec2d(MTH_HUGE, MTH_HUGE));
    if (m_currentZone)
        box = m_currentZone->getModifierAABBMax();
    bool extended = false;
    // Any non-zero extension on the constraint zone skips the box test, and the second loop then
    // considers all followed subjects.
    if (m_constraintZone) {
        const CamModifier& m = m_constraintZone->getCamModifier();
        extended = m.m_constraintExtendedLeft.m_offset != 0.f || m.m_constraintExtendedRight.m_offset != 0.f ||
                   m.m_constraintExtendedTop.m_offset != 0.f || m.m_constraintExtendedBottom.m_offset != 0.f;
    }
    const Vec2d& direction = m_modifierCurrent.m_mapDirection;
    Controller* chosen = nullptr;
    f32 best = -MTH_HUGE;
    if (!extended)
        for (Controller& c : m_controllers) {
            if (c.weightDest != 1.f || !(c.subjectAABB.checkOverlap(box) || c.wasMain))
                continue;
            // Ranks subjects by how far they are along the map direction. With direction (1, 0)
            // and centres at x 3 and 8 the second one wins; on a tie the earlier controller stays.
            const f32 d = c.subjectAABB.getCenter().dot(direction);
            if (!chosen || d > best) {
                chosen = &c;
                best = d;
            }
        }
    // Falls back to every followed subject when the box admitted none, so the method returns 0
    // only if nothing is followed.
    if (!chosen)
        for (Controller& c : m_controllers) {
            if (c.weightDest != 1.f)
                continue;
            const f32 d = c.subjectAABB.getCenter().dot(direction);
            if (!chosen || d > best) {
                chosen = &c;
                best = d;
            }
        }
    if (!chosen)
        return 0;
    m_mainController = chosen;
    chosen->isMain = 1;
    return 1;
}

void InGameCameraComponent::setControllersPosition(f32 dt) {
    for (Controller& c : m_controllers) {
        // The speed is recorded while following so that a controller that leaves can coast on with
        // it instead of stopping dead. The coast fades with coastCursor, which starts at 1: a
        // drift rate of 2 ends it after 0.5 in units of dt.
        if (c.weightDest == 1.f) {
            c.update(dt);
            c.cameraTargetSpeed = (c.cameraTarget - c.cameraTargetPrev) * m_invDt;
            c.cameraTargetPrev = c.cameraTarget;
        } else if (c.coastCursor > 0.f) {
            c.coastCursor -= dt * m_subjectLeaveDriftRate;
            c.cameraTarget += c.cameraTargetSpeed * (dt * ease(c.coastCursor));
        }
    }
}

// Moves each cursor linearly and derives the weight from it through ease. The fade-out may push
// the cursor below 0, which is the mark setControllersSubject looks for before erasing.
void InGameCameraComponent::setControllersWeight(f32 dt) {
    for (Controller& c : m_controllers) {
        if (c.weightDest == 1.f) {
            if (c.weightCursor < 1.f) {
                c.weightCursor = f32_Min(1.f, c.weightCursor + dt * c.fadeInRate);
                c.weight = ease(c.weightCursor);
            }
        } else if (c.weightDest == 0.f && c.weightCursor >= 0.f && !c.keepFraming) {
            c.weightCursor -= dt * m_subjectFadeOutRate;
            c.weight = ease(c.weightCursor);
        }
    }
}

// --- controller ------------------------------------------------------------------

void InGameCameraComponent::Controller::teleport(const Vec3d& point) {
    // Moves all positions and boxes to one point and clears the speeds, so the next update
    // measures motion from here and not from the old place. Boxes keep their sizes and are only
    // recentred.
    Vec3d p = point;
    p.z += component->getTemplateModifier().m_cameraLookAtOffset.z;
    const Vec2d p2 = p.truncateTo2D();
    stance.resetSubjectStance();
    resetCameraTargetDecentering();
    subjectPrevCenter = p2;
    lockBlend = 0.f;
    subjectAABB = boxAround(p2, subjectAABB.getSize() * 0.5f);
    zoneAABB = boxAround(p2, zoneAABB.getSize() * 0.5f);
    screenAABB = boxAround(p2, screenAABB.getSize() * 0.5f);
    targetScreenAABB = boxAround(p2, targetScreenAABB.getSize() * 0.5f);
    zoneOffset = zoneSpeedScaled = zoneSpeed = Vec2d();
    zoneCenter = p2;
    cameraBase = cameraBaseDest = cameraTarget = cameraTargetPrev = p;
    cameraBaseSpeed = cameraTargetSpeed = Vec3d();
    cameraBaseBlend = cameraBaseSmoothSpeed = Vec2d();
    isJumpHold = 0;
    cameraBaseYBlendByDistance = 0.f;
    rayDownHasHit = 0;
}

// The order matters. setZone supplies the zone box and speeds, setScreenBase the rise threshold
// and initRayCastCollisionDown the ray length, all of which setCameraBase uses; setCameraTarget
// then builds on the new base. setSubject must already have refreshed the subject box.
void InGameCameraComponent::Controller::update(f32 dt) {
    setZone();
    setScreenBase();
    initRayCastCollisionDown();
    setCameraBase();
    setCameraTarget(dt);
}

void InGameCameraComponent::Controller::setSubject(f32 dt) {
    // The stance has no was field for support, so the old value is read before initSubjectStance
    // clears it.
    const i32 wasSupported = stance.isSupported;
    stance.initSubjectStance();
    component->setSubjectStance(&stance);
    const Actor* actor = resolveActor(stance.subject);
    if (!actor)
        return;
    const CameraSubjectServices* services = CameraSubjectServices::get();
    AABB box;
    // Without a box from the services, a box of 1 by 1 unit around the actor's position stands in.
    if (!services || !services->getSubjectAABB(*actor, box)) {
        const Vec2d p = actor->getPos().truncateTo2D();
        box = AABB(p - Vec2d(0.5f, 0.5f), p + Vec2d(0.5f, 0.5f));
    }
    subjectAABB = box;
    subjectCenter = box.getCenter();
    subjectDepth = actor->getDepth();
    const CamModifier_Template& tuning = component->currentTemplate();
    if (stance.hasLockPosition) {
        // On a new lock the previous point is set to the current one; otherwise setZone would read
        // the distance from an older lock as speed. After a teleport the blend jumps straight to
        // 1.
        if (!stance.hadLockPosition) {
            stance.previousLockPosition = stance.lockPosition;
            if (teleported())
                lockBlend = 1.f;
        }
        // Added once per call and not scaled by dt.
        lockBlend += tuning.m_subjectLockBlendIn;
    } else {
        lockBlend -= tuning.m_subjectLockBlendOut;
    }
    lockBlend = clamp01(lockBlend);
    if (lockBlend > 0.f) {
        const Vec2d centre = subjectCenter + (stance.lockPosition - subjectCenter) * component->ease(lockBlend);
        subjectAABB = boxAround(centre, subjectAABB.getSize() * 0.5f);
    }
    component->projectAABB(subjectAABB, subjectDepth, component->m_subjectPlaneZ);
    const Vec2d centre = subjectAABB.getCenter();
    // Turns movement per call into movement per second at 60 updates a second, so 0.1 units become
    // 6. It is zero during a lock blend, because the box is then being pulled towards the lock
    // point rather than moved by the subject.
    subjectSpeed = lockBlend > 0.f ? Vec2d() : (centre - subjectPrevCenter) * 60.f;
    subjectPrevCenter = centre;
    if (!wasSupported && stance.isSupported)
        stance.justLanded = 1;
    if (wasSupported && !stance.isSupported)
        stance.justLeftSupport = 1;
}

void InGameCameraComponent::Controller::setZone() {
    // Keeps the zone's centre from the previous update. setZoneAABB rebuilds the box there, the
    // speed below is measured from it, and a jump hold uses its height.
    zoneCenter = zoneAABB.getCenter();
    setZoneAABB();
    setZoneOffsetX();
    setZoneOffsetY();
    const Vec2d half = zoneAABB.getSize() * 0.5f;
    zoneAABB = boxAround(subjectAABB.getCenter() + zoneOffset, half);
    // A locked zone takes its speed from the movement of the lock point. While the lock blends out
    // the speed is zero, so the glide back to the subject does not count as motion.
    if (stance.hasLockPosition)
        zoneSpeed = stance.lockPosition - stance.previousLockPosition;
    else if (lockBlend > 0.f)
        zoneSpeed = Vec2d();
    else
        zoneSpeed = zoneAABB.getCenter() - zoneCenter;
    zoneSpeed *= 60.f;
    zoneSpeedScaled = zoneSpeed * component->m_zoomScale;
}

void InGameCameraComponent::Controller::setZoneAABB() {
    // The zone exceeds the subject box by m_neutralZone on each side; the subject can move that
    // far before the zone follows.
    zoneAABB = boxAround(zoneCenter, component->m_neutralZone + subjectAABB.getSize() * 0.5f);
}

namespace {

// The dead zone's offset from the subject box on one axis.
f32 zoneOffsetOnAxis(f32 zoneMin, f32 zoneMax, f32 boxMin, f32 boxMax) {
    // Take a zone of 0 to 10. A subject at 6 to 8 gets 5 - 7 = -2, which puts the zone's centre
    // back at 5, unmoved. A subject at 9 to 11 gets -4, so the centre goes to 6 and the zone's
    // edge is dragged to 11. A subject as wide as the zone is simply centred.
    const f32 W = zoneMax - zoneMin;
    const f32 w = boxMax - boxMin;
    if (w >= W)
        return 0.f;
    if (boxMin < zoneMin)
        return (W - w) * 0.5f;
    if (boxMax > zoneMax)
        return -(W - w) * 0.5f;
    return (zoneMin + zoneMax) * 0.5f - (boxMin + boxMax) * 0.5f;
}

} // namespace

void InGameCameraComponent::Controller::setZoneOffsetX() {
    zoneOffset.x = zoneOffsetOnAxis(zoneAABB.m_min.x, zoneAABB.m_max.x, subjectAABB.m_min.x, subjectAABB.m_max.x);
}

void InGameCameraComponent::Controller::setZoneOffsetY() {
    zoneOffset.y = zoneOffsetOnAxis(zoneAABB.m_min.y, zoneAABB.m_max.y, subjectAABB.m_min.y, subjectAABB.m_max.y);
}

void InGameCameraComponent::Controller::setScreenBase() {
    const CamModifier_Template& tuning = component->currentTemplate();
    screenAABB = boxAround(cameraBase.truncateTo2D(), component->m_screenHalfSize);
    const AABB& visible = component->m_realScreenAABB;
    // Measures how low the subject sits on screen. With 20 units visible and a base ratio of 0.4
    // the base height is 8; a subject 2 units above the bottom edge gives a low ratio of 0.75, and
    // a jump ratio of 0.5 makes the threshold 3. At or above the base the threshold is 0, so any
    // rise passes it. If the base height is not positive, the last values remain.
    const f32 visibleHeight = visible.getHeight();
    screenBaseY = visible.m_min.y + tuning.m_screenBaseRatio * visibleHeight;
    screenBaseHeight = screenBaseY - visible.m_min.y;
    subjectHeightOnScreen = subjectAABB.getCenter().y - visible.m_min.y;
    if (screenBaseHeight > 0.f) {
        screenLowRatio = clamp01(1.f - subjectHeightOnScreen / screenBaseHeight);
        riseThreshold = screenLowRatio * tuning.m_screenBaseJumpRatio * screenBaseHeight;
    }
}

void InGameCameraComponent::Controller::initRayCastCollisionDown() {
    // Clears the last hit, since a cast does not happen on every update.
    rayDownHit = Vec2d();
    rayDownHasHit = 0;
    rayDownLength = component->currentTemplate().m_rayCastDownLength * component->m_realScreenAABB.getHeight();
}

void InGameCameraComponent::Controller::setCameraBase() {
    const CamModifier_Template& tuning = component->currentTemplate();
    Vec2d r = tuning.m_cameraBaseSmooth;
    if (stance.isLead)
        r *= tuning.m_leadSubjectBlendRatio;
    // Running average of the zone speed: with r at 0.25, a smoothed 8 falls to 6 when the zone
    // stops. The lead subject scales r by its own ratio.
    cameraBaseSmoothSpeed.x = cameraBaseSmoothSpeed.x * (1.f - r.x) + r.x * std::fabs(zoneSpeedScaled.x);
    cameraBaseSmoothSpeed.y = cameraBaseSmoothSpeed.y * (1.f - r.y) + r.y * std::fabs(zoneSpeedScaled.y);

    const Vec2d centre = zoneAABB.getCenter();
    // The smoothed speed selects the share of the remaining distance covered in this call; a blend
    // of 0.1 moves the base 1 unit when it is 10 away.
    const f32 tx = speedRatio(cameraBaseSmoothSpeed.x, tuning.m_cameraBaseSpeedMin.x, tuning.m_cameraBaseSpeedMax.x);
    cameraBaseBlend.x = clamp01(lerpf(tuning.m_cameraBaseBlendMin.x, tuning.m_cameraBaseBlendMax.x, tx));
    cameraBaseSpeed.x = cameraBaseBlend.x * (centre.x - cameraBase.x);
    cameraBase.x += cameraBaseSpeed.x;

    // Must come before the vertical blend, because it changes both the destination and the
    // smoothed speed that blend is computed from.
    setCameraBasePositionYDest();

    // When the subject falls towards ground within reach, the smoothed speed is capped by the
    // height left to the hit, so it shrinks as the landing nears.
    if (!stance.isSupported && zoneSpeed.y < 0.f && isRayCastCollisionDown())
        cameraBaseSmoothSpeed.y = f32_Min(cameraBaseSmoothSpeed.y, std::fabs(rayDownHit.y));

    const f32 ty = speedRatio(cameraBaseSmoothSpeed.y, tuning.m_cameraBaseSpeedMin.y, tuning.m_cameraBaseSpeedMax.y);
    cameraBaseBlend.y = clamp01(lerpf(tuning.m_cameraBaseBlendMin.y, tuning.m_cameraBaseBlendMax.y, ty));
    cameraBaseSpeed.y = cameraBaseBlend.y * (cameraBaseDest.y - cameraBase.y);
    cameraBase.y += cameraBaseSpeed.y;

    cameraBase.z = component->m_subjectPlaneZ + component->m_modifierCurrent.m_cameraLookAtOffset.z;
}

// Decides the height the base heads for. During a jump hold the destination is frozen, so an
// ordinary jump does not drag the camera up and down; without a hold it follows the zone.
void InGameCameraComponent::Controller::setCameraBasePositionYDest() {
    const CamModifier_Template& tuning = component->currentTemplate();
    CameraControllerManager* director = CameraControllerManager::instance();
    const CameraControllerManager::SubjectPerform perform =
        director ? director->getSubjectPerform(stance.subject) : CameraControllerManager::SubjectPerform();
    const f32 zoneY = zoneAABB.getCenter().y;
    const bool boosted = perform.m_justBounceJumped || perform.m_justReceivedPunchUp;
    if (boosted)
        component->m_subjectBoosted = 1;

    if ((stance.isWallSliding || stance.wasWallSliding) && perform.m_justJumped && isRayCastCollisionUp()) {
        if (isJumpHold) {
            isJumpHold = 0;
            cameraBaseSmoothSpeed.y = 0.f;
        }
    } else if (stance.justLeftSupport || (perform.m_justJumped && stance.wasJumping)) {
        // Holds the height the zone had before this update, that is, before the jump or fall moved
        // it. The boosted case below holds the current height instead.
        isJumpHold = 1;
        cameraBaseDest.y = zoneCenter.y;
    } else if (!isJumpHold && boosted) {
        isJumpHold = 1;
        cameraBaseDest.y = zoneY;
    } else if ((stance.justLanded || perform.m_justJumped) && isJumpHold) {
        // Zeroing the smoothed speed restarts the vertical follow from its slow end, so the
        // release does not begin with a jerk.
        isJumpHold = 0;
        cameraBaseSmoothSpeed.y = 0.f;
    }

    if (isJumpHold) {
        // The hold ends early in two cases: the subject drops below the held height, or it rises
        // faster than riseThreshold, with any upward speed being enough in an upward wind. Only
        // passing the threshold sets m_subjectRising.
        if (zoneY < cameraBaseDest.y) {
            isJumpHold = 0;
            cameraBaseDest.y = zoneY;
            cameraBaseSmoothSpeed.y *= 0.5f;
        } else if (subjectSpeed.y > riseThreshold || (stance.windForce.y > 0.f && subjectSpeed.y > 0.f)) {
            if (subjectSpeed.y > riseThreshold)
                component->m_subjectRising = 1;
            isJumpHold = 0;
            cameraBaseDest.y = zoneY;
            cameraBaseSmoothSpeed.y = 0.f;
        }
    } else {
        cameraBaseDest.y = zoneY;
        const f32 halfHeight = component->m_screenHalfSize.y;
        // Speeds up the catch-up of a supported subject that is far from the base. With a half
        // height of 10 and a gap of 5, blends of 0.05 and 0.25 give a wanted 0.15; if the blend
        // from the previous update was 0.1, the smoothed speed is raised.
        if (stance.isSupported && halfHeight > 0.f) {
            const f32 d = clamp01(std::fabs(zoneY - cameraBase.y) / halfHeight);
            cameraBaseYBlendByDistance = lerpf(tuning.m_cameraBaseBlendMin.y, tuning.m_cameraBaseBlendMax.y, d);
            if (cameraBaseBlend.y < cameraBaseYBlendByDistance)
                cameraBaseSmoothSpeed.y += tuning.m_cameraBaseYBoost * component->m_zoomScale;
        }
    }
}

int InGameCameraComponent::Controller::isRayCastCollisionDown() {
    if (subjectSpeed.y >= 0.f || component->currentTemplate().m_rayCastDownLength <= 0.f)
        return 0;
    // The speed serves directly as the ray, so it reaches one second of travel, cut to
    // rayDownLength: a speed of 12 with a length of 8 casts 8 units.
    Vec2d ray = subjectSpeed;
    if (ray.sqrnorm() > rayDownLength * rayDownLength) {
        const Vec2d unit = ray.sqrnorm() > PhysNormalizeEpsilon ? ray * (1.f / ray.norm()) : Vec2d();
        ray = unit * rayDownLength;
    }
    const PhysWorld* world = PhysWorld::instance();
    if (!world)
        return 0;
    const Vec2d start = subjectAABB.getCenter();
    PhysRayCastContactsContainer contacts;
    world->rayCastEnvironment(start, start + ray, CameraRayFilter, subjectDepth, contacts);
    if (contacts.size() == 0)
        return 0;
    f32 nearest = MTH_HUGE;
    for (u32 i = 0; i < contacts.size(); ++i)
        nearest = f32_Min(nearest, contacts[i].m_entryT);
    // An offset from the subject's centre, not a world position. A nearest entry at 0.25 of an 8
    // unit ray gives 2 units.
    rayDownHit = ray * nearest;
    rayDownHasHit = 1;
    return 1;
}

int InGameCameraComponent::Controller::isRayCastCollisionUp() {
    // Tells whether anything lies within one second of upward travel; the distance is not needed,
    // so the ray is not shortened and no hit is stored.
    if (subjectSpeed.y <= 0.f)
        return 0;
    const PhysWorld* world = PhysWorld::instance();
    if (!world)
        return 0;
    const Vec2d start = subjectAABB.getCenter();
    PhysRayCastContactsContainer contacts;
    world->rayCastEnvironment(start, start + subjectSpeed, CameraRayFilter, subjectDepth, contacts);
    return contacts.size() != 0 ? 1 : 0;
}

void InGameCameraComponent::Controller::setCameraTarget(f32 dt) {
    const CamModifier_Template& tuning = component->currentTemplate();
    const Vec2d r = tuning.m_decenteringSmooth;
    // Two averages are kept: quick moves back and forth cancel out in the signed one but not in
    // the absolute one, which drives the blend and inertia below.
    decenteringSmoothAbsSpeed.x = decenteringSmoothAbsSpeed.x * (1.f - r.x) + r.x * std::fabs(zoneSpeed.x);
    decenteringSmoothAbsSpeed.y = decenteringSmoothAbsSpeed.y * (1.f - r.y) + r.y * std::fabs(zoneSpeed.y);
    decenteringSmoothSpeed.x = decenteringSmoothSpeed.x * (1.f - r.x) + r.x * zoneSpeed.x;
    decenteringSmoothSpeed.y = decenteringSmoothSpeed.y * (1.f - r.y) + r.y * zoneSpeed.y;

    const f32 t =
        speedRatio(decenteringSmoothAbsSpeed.x, tuning.m_decenteringSpeedMin.x, tuning.m_decenteringSpeedMax.x);
    decenteringBlend.x = clamp01(lerpf(tuning.m_decenteringBlendMin.x, tuning.m_decenteringBlendMax.x, t));
    decenteringInertia.x = clamp01(lerpf(tuning.m_decenteringInertiaMin.x, tuning.m_decenteringInertiaMax.x, t));

    // The direction has to be updated before the destination is read from it.
    setCameraTargetDecenteringDirectionX(0.f);
    const f32 D = getCameraTargetDecenteringDestinationX();

    const f32 b = decenteringBlend.x;
    const f32 i = decenteringInertia.x;
    // Two chained followers, each keeping the share i of its last step, smooth the start and the
    // reversal of the shift. With b 0.1, i 0.5 and D 4 from rest, decenteringDest moves to 0.4 and
    // decentering to 0.04; the next call brings decenteringDest to 0.96.
    decenteringDestSpeed.x = b * (D - decenteringDest.x) + decenteringDestSpeed.x * i;
    decenteringDest.x += decenteringDestSpeed.x;
    decenteringSpeed.x = b * (decenteringDest.x - decentering.x) + decenteringSpeed.x * i;
    decentering.x += decenteringSpeed.x;

    const CamModifierUpdate& current = component->m_modifierCurrent;
    cameraTarget = Vec3d(
        current.m_cameraLookAtOffset.x + cameraBase.x + decentering.x,
        current.m_cameraLookAtOffset.y + cameraBase.y + decentering.y + current.m_cameraLookAtOffsetYDir, cameraBase.z);
    // A controller still fading in is held near the camera's real position: from 10 towards 20
    // with a weight of 0.25 the target is 12.5. Depth is not blended.
    if (weight < 1.f) {
        const Vec3d& last = component->m_realPosition;
        cameraTarget.x = last.x + weight * (cameraTarget.x - last.x);
        cameraTarget.y = last.y + weight * (cameraTarget.y - last.y);
    }
    const CameraControllerManager* director = CameraControllerManager::instance();
    const f32 ratio = director ? director->getScreenRatio() : 1.f;
    // Half the height visible at the subject plane, with m_focale as the full vertical angle in
    // radians. At distance 10 and a right angle it is 10; the width follows from the screen ratio.
    const f32 h = std::fabs((cameraTarget.z - component->m_subjectPlaneZ) * std::tan(current.m_focale * 0.5f));
    targetScreenAABB = boxAround(cameraTarget.truncateTo2D(), Vec2d(h * ratio, h));
}

void InGameCameraComponent::Controller::resetCameraTargetDecentering() {
    // Clears the whole shift with its history, so no old lean survives a teleport. The ratio is 0
    // too, which keeps the destination at 0 until it is next recomputed.
    decentering = decenteringDest = decenteringDestSpeed = decenteringSpeed = Vec2d();
    decenteringDirection = decenteringDirectionInput = Vec2d();
    decenteringSmoothAbsSpeed = decenteringSmoothSpeed = Vec2d();
    decenteringBlend = decenteringInertia = decenteringRatio = Vec2d();
}

void InGameCameraComponent::Controller::setCameraTargetDecenteringDirectionX(f32) {
    const CamModifier_Template& tuning = component->currentTemplate();
    // The input is a reference to stored state: during a U-turn it is set on the first update and
    // then kept, even if the look direction flips midway. A lock sets it to 0, which leaves the
    // direction where it is.
    f32& input = decenteringDirectionInput.x;
    if (stance.moveInput.x != 0.f && stance.isHanging)
        input = stance.moveInput.x;
    else if (stance.isUTurn) {
        if (!stance.wasUTurn)
            input = -stance.lookDir.x;
    } else if (stance.isWallSliding)
        input = -stance.lookDir.x;
    else if (stance.hasLockPosition)
        input = 0.f;
    else
        input = stance.lookDir.x;
    // Accumulates per call, so with a speed of 0.05 and a full input a swing from -1 to 1 takes 40
    // calls.
    decenteringDirection.x = clampf(decenteringDirection.x + input * tuning.m_decenteringDirectionSpeed.x, -1.f, 1.f);
}

f32 InGameCameraComponent::Controller::getCameraTargetDecenteringDestinationX() {
    // No shift to one side when several subjects share the frame, when the subject is locked or
    // when the zone turns it off.
    if (component->m_subjectCount > 1 || stance.hasLockPosition)
        return 0.f;
    if (component->m_currentZone && !component->m_currentZone->getCamModifier().m_decenteringIsActive)
        return 0.f;
    const CamModifier_Template& tuning = component->currentTemplate();
    const bool sameSign = (decenteringDirection.x >= 0.f) == (decentering.x >= 0.f);
    // The ratio is frozen while the subject stands without input on the side it already leans to.
    // Otherwise the dropping speed would change the ratio and the view would drift after each
    // stop.
    if (!(stance.moveInput.x == 0.f && sameSign && !stance.justLanded)) {
        const f32 t =
            speedRatio(decenteringSmoothAbsSpeed.x, tuning.m_decenteringSpeedMin.x, tuning.m_decenteringSpeedMax.x);
        decenteringRatio.x = lerpf(tuning.m_decenteringRatioMin.x, tuning.m_decenteringRatioMax.x, t);
    }
    const f32 range = tuning.m_decenteringDepthMax - tuning.m_decenteringDepthMin;
    const f32 distance = component->m_realPosition.z - component->m_subjectPlaneZ;
    // Fades the shift out with camera distance: for depths of 10 and 30, a distance of 15 leaves
    // 0.75 and anything from 30 on leaves 0. With a ratio of 0.2, direction 1 and a half width of
    // 16 the result is 2.4 units.
    const f32 fade = range > 0.f ? clamp01(1.f - (distance - tuning.m_decenteringDepthMin) / range) : 0.f;
    return fade * decenteringDirection.x * decenteringRatio.x * component->m_screenHalfSize.x;
}

} // namespace ZOK
