// StateHitRelease's crush (the dive onto the ground and what it hits) and its two dashes (the tornado
// and the reduced-size hit).
#include "game/player/states/Bor_PCStateHitRelease.h"
#include "game/player/states/Bor_PCStateHitReleaseInternal.h"

namespace ZOK {

// --- the crush ----------------------------------------------------------------------------------------

void StateHitRelease::setupCrushHit() {
    // Prepares the state that updateCrushHit then works from each update: the start position, the
    // stall timer and the blocked flag with its count. Without an owner, template, mover or actor
    // nothing is touched.
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (!tpl || !mover || !m_actor)
        return;
    // 1, 2.
    if (mover->isStuck())
        mover->unstick(0);
    // Rising counts as 0, so vertical is never positive, and the larger of it and the template's
    // hop speed is used. With a hop speed of -5, a fall of -9 gives -5 and a fall of -3 gives -3.
    // The factor then scales the result along the axis opposite to gravity, whatever way gravity
    // points.
    const f32 vertical = mover->getWorldSpeed().y < 0.f ? mover->getWorldSpeed().y : 0.f;
    const f32 hop = vertical > tpl->m_crushHopSpeed ? vertical : tpl->m_crushHopSpeed;
    const Vec2d up(-c->m_currentGravityDir.x, -c->m_currentGravityDir.y);
    mover->setSpeed(up * (hop * tpl->m_crushHopFactor));
    // 3.
    mover->setUnstickForceMultiplier(1000.f);
    m_crushSpeedLimitSet = true;
    // 4.
    m_crushLastPos = m_actor->get2DPos();
    m_crushStuckTimer = 0.f;
    m_crushBlocked = false;
    m_crushBlockedFrames = 0;
    // While this timer is not 0, updateCrushHit raises the punch level but leaves the falling
    // speed alone.
    c->m_crushHitTimer = tpl->m_crushHitDelay;
    // 5. The main player's reward record.
    c->restartRewardRecord(true);
}

// Ends the dive by setting m_crushFinished on one of three signs: stuck to the ground on two
// updates in a row, no movement for 0.05 seconds, or blocked by the ground on more than one update
// in a row. The blocked flag comes from processCrushHitGround and covers the time since the
// previous update.
void StateHitRelease::updateCrushHit(f32 dt) {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (!tpl || !mover || !m_actor)
        return;
    const bool stuck = mover->isStuck();
    // 1.
    if (m_crushBlocked) {
        ++m_crushBlockedFrames;
        mover->setSpeed(Vec2d(0.f, 0.f));
    }
    // 2.
    bool resetBlocked = false;
    if (!m_crushFinished) {
        if (m_crushGrounded) {
            if (stuck) {
                // The first stuck update only sets m_crushGrounded, and the second one finishes.
                // Coming loose in between returns the dive to falling and clears the stall timer.
                m_crushFinished = true;
            } else {
                m_crushGrounded = false;
                m_crushStuckTimer = 0.f;
                resetBlocked = !m_crushBlocked;
            }
        } else if (stuck) {
            m_crushGrounded = true;
            m_crushStuckTimer = 0.f;
        } else {
            m_crushGrounded = false;
            m_crushTime += dt;
            u32 extra = 0;
            if (m_crushTime >= tpl->m_crushLevel3Time)
                extra = 2;
            else if (m_crushTime >= tpl->m_crushLevel2Time)
                extra = 1;
            // The level grows with the time spent falling. With thresholds of 0.3 and 0.6 seconds,
            // a fall of 0.4 gives the base level plus 1 and one of 0.7 the base plus 2. The longer
            // time must be tested first, since it passes both tests.
            c->m_currentPunchLevel = tpl->m_crushBaseLevel + extra;
            if (c->m_crushHitTimer == 0.f) {
                const Vec2d& g = c->m_currentGravityDir;
                const Vec2d side(-g.y, g.x);
                const Vec2d speed = mover->getSpeed();
                f32 s = g.dot(speed);
                // The speed along gravity must grow by at least what gravity adds. If it was 10
                // and gravity adds 30 per second, a step of 0.02 expects 10.6, so a measured 4 is
                // raised to 10.6 while the sideways part is kept. A stored 0 means there is no
                // earlier sample to compare with.
                if (m_crushSpeedAlong != 0.f) {
                    const f32 e = m_crushSpeedAlong + dt * g.dot(c->m_currentGravity);
                    if (s <= e - 1e-5f) {
                        mover->setSpeed(g * e + side * side.dot(speed));
                        // A restored speed starts the blocked count again, so step 4 cannot finish
                        // the dive in the same update.
                        m_crushBlockedFrames = 0;
                        s = e;
                    }
                }
                m_crushSpeedAlong = s;
            }
            // d.
            if ((m_actor->get2DPos() - m_crushLastPos).sqrnorm() < 1e-5f) {
                // The limit is on the squared distance, so moving less than about 0.003 counts as
                // standing still. With steps of 0.02 the timer reads 0.02, 0.04 and 0.06, and the
                // third such update finishes the dive.
                m_crushStuckTimer += dt;
                if (m_crushStuckTimer >= 0.05f)
                    m_crushFinished = true;
            } else {
                m_crushStuckTimer = 0.f;
            }
        }
    }
    // 3.
    if (m_crushStuckTimer == 0.f)
        m_crushLastPos = m_actor->get2DPos();
    // 4.
    if (!m_crushFinished) {
        // One blocked update alone does not end the dive: the count is 1 after the first and 2
        // after the second, which passes the test. An update without a block puts it back to 0.
        if (!m_crushBlocked || resetBlocked)
            m_crushBlockedFrames = 0;
        else if (m_crushBlockedFrames > 1)
            m_crushFinished = true;
    }
    // 5.
    m_crushBlocked = false;
}

// Raises the blocked flag for ground that can neither bounce the hero nor be attacked by a crush.
// An edge without a Bor material counts as blocking too, while a stale polyline or an edge index
// out of range leaves the flag as it was.
void StateHitRelease::processCrushHitGround(const ObjectRef& polylineRef, u32 edgeIndex) {
    PolyLine* polyline = AIUtils::getPolyLine(polylineRef);
    if (!polyline || edgeIndex >= AIUtils::getEdgeCount(polyline))
        return;
    const Bor_GameMaterial_Template* material = borMaterial(polyline->getEdgeAt(edgeIndex).getGameMaterial());
    if (!material || (!material->isBouncingEdge() && !material->isCrushAttackGround()))
        m_crushBlocked = true;
}

// Performs the impact in three releases that share one stim: what was already queued, the impact
// shape aimed down, and the two side shapes aimed up. It then picks the next state from what the
// impact shape touched. If no stim can be had, it returns before any of this, and the state does
// not change.
void StateHitRelease::processPerformCrush() {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    AnimatedComponent* anim = c ? c->getAnimComponent() : nullptr;
    StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (!tpl || !m_actor)
        return;
    // 1, 2.
    PunchStim* stim = setupPunchStim();
    if (!stim)
        return;
    // This goes first because the queue is cleared below for the impact shape. It also uses up a
    // pending m_holdRelease, which would otherwise throw away the impact's hits.
    releaseHitsFromQueue(stim);
    // 3.
    using namespace Bor_PlayerInputIds;
    const Vec2d down = getBaseHitDir();
    const Vec2d up(-down.x, -down.y);
    bool enemyBounce = false;
    ObjectRef bouncePolyline;
    u32 bounceEdge = PhysNoEdge;
    u32 bounceHurt = 0;
    StringID bounceMaterial;
    Vec2d bounceEdgeDir(0.f, 0.f);
    u32 count = 0;
    const Vec2d* points = anim ? anim->getCurrentPolylinePointBuffer(StringID(PolylineCrushImpact), &count) : nullptr;
    // If the animation does not supply this polyline, the previous hit shape stays in place and is
    // swept instead.
    if (points && count >= 2)
        calculateHitShapeFromPolyLine(points, count);
    m_hitQueue.clear();
    fillHitQueue(0, down);
    // The queue has to be read before the release, which empties it. That is why the bounce data
    // is copied into locals.
    for (const HitQueueInfo& entry : m_hitQueue) {
        const Bor_GameMaterial_Template* material =
            entry.m_edgeIndex != PhysNoEdge ? borMaterial(entry.m_gameMaterial) : nullptr;
        // The queue is sorted by distance, so the first valid bouncing edge found is the nearest
        // one, and later ones are ignored.
        if (!bouncePolyline.isValid() && material && material->isBouncingEdge()) {
            PolyLine* polyline = AIUtils::getPolyLine(entry.m_edgeOwner);
            if (polyline && entry.m_edgeIndex < AIUtils::getEdgeCount(polyline)) {
                bouncePolyline = entry.m_edgeOwner;
                bounceEdge = entry.m_edgeIndex;
                bounceHurt = material->getHurtLevel();
                bounceMaterial = entry.m_gameMaterial;
                bounceEdgeDir = polyline->getEdgeAt(entry.m_edgeIndex).getDirection();
            }
        }
        const Actor* target = AIUtils::getActor(entry.m_target);
        // An enemy touched on its body always gives a bounce. One touched through a polyline edge
        // does so only if the edge's material is crush attack ground.
        if (target && AIUtils::isEnemy(c->getFaction(), AIUtils::getFaction(target), nullptr) &&
            (entry.m_edgeIndex == PhysNoEdge || (material && material->isCrushAttackGround())))
            enemyBounce = true;
    }
    releaseHitsFromQueue(stim);
    // 4. The sides.
    stim->m_receiveHitType = 2;
    // Both sides are gathered into one queue and released together. Targets the impact has just
    // hit are held in m_memorizedHits, so the sides do not hit them again.
    for (const char* side : {PolylineCrushSideA, PolylineCrushSideB}) {
        u32 n = 0;
        const Vec2d* sidePoints = anim ? anim->getCurrentPolylinePointBuffer(StringID(side), &n) : nullptr;
        if (!sidePoints || n < 2)
            continue;
        calculateHitShapeFromPolyLine(sidePoints, n);
        fillHitQueue(0, up);
    }
    releaseHitsFromQueue(stim);
    if (StimsManager* stims = StimsManager::instance())
        stims->recycleStim(stim);
    // 5.
    m_impactDone = true;
    m_lastCrushLevel = c->m_currentPunchLevel;
    ++m_crushesLanded;
    // 6, 7.
    if (enemyBounce || bouncePolyline.isValid()) {
        // An enemy bounce takes precedence over a bouncing edge when the impact found both. Either
        // way the bounce is set up before the change to the jump state.
        c->resetBounce();
        if (enemyBounce) {
            c->processBounce(0, up, 1, mover ? mover->getSpeed() : Vec2d(0.f, 0.f), StringID());
        } else {
            c->setBounceEdgeCheck(bounceEdgeDir, bounceHurt, bouncePolyline, bounceEdge,
                                  mover ? mover->getSpeed() : Vec2d(0.f, 0.f), bounceMaterial);
            c->checkBounceEdge();
        }
        c->changeState(&c->m_stateJump);
    } else if (!checkBounce()) {
        c->changeState(&c->m_stateIdle);
        shakeCamera(c->m_currentPunchLevel);
    }
    // 8.
    c->m_crushCooldownTimer = tpl->m_crushCooldownTime;
    if (PadRumbleManager* rumble = PadRumbleManager::instance())
        rumble->startRumble(StringID(RumbleCrush), c->getPlayerIndex());
}

// --- the dashes --------------------------------------------------------------------------------------

void StateHitRelease::setupTornadoAttack() {
    // Used for a dash on the ground or in water, and again by updateDashHit whenever the dash
    // turns. It chooses duration and speed, then the direction, and last writes the speed, so a
    // second call restarts the full duration.
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (!tpl || !mover || !m_actor)
        return;
    const bool swimming = c->m_stance == Hero::Stance_Swim;
    const bool recent = c->m_timeSinceDashHit <= tpl->m_swimPunchRecoverTime;
    // 1.
    f32 T = tpl->m_tornadoDuration, V = tpl->m_tornadoSpeed;
    if (swimming) {
        if (c->m_moveFlags & Hero::MoveFlag_Sprinting) {
            T = tpl->m_swimSprintTornadoDuration;
            V = tpl->m_swimSprintTornadoSpeed * (recent ? tpl->m_swimSprintTornadoSpeedFactor : 1.f);
        } else {
            T = tpl->m_swimTornadoDuration;
            V = tpl->m_swimTornadoSpeed * (recent ? tpl->m_swimTornadoSpeedFactor : 1.f);
        }
    } else if (c->isSizeReduced()) {
        T = tpl->m_reducedDashAirDuration;
        // Here the template's speed is multiplied by the frame time, unlike in the other branches:
        // 600 at a frame time of 1/60 gives 10.
        V = tpl->m_reducedTornadoSpeed * Singletons::m_this.getFrameTime();
        f32 f = tpl->m_reducedTornadoFriction;
        if (const PolyLineEdge* edge = mover->getStickedEdge()) {
            // The edge's own friction, limited to 0..1, picks a factor between the two bounds.
            // With bounds 0.5 and 1.5, an edge friction of 0.25 gives 0.75. Without an edge the
            // template's friction is used unchanged.
            const f32 lo = tpl->m_reducedTornadoEdgeFrictionMin, hi = tpl->m_reducedTornadoEdgeFrictionMax;
            f *= lo + (hi - lo) * clampf(AIUtils::getEdgeFriction(edge), 0.f, 1.f);
        }
        c->setFrictionMode(ReducedTornadoFrictionMode, f);
    } else {
        c->setFrictionMode(TornadoFrictionMode, tpl->m_tornadoFriction);
    }
    // 2.
    const Vec2d speed = mover->getSpeed();
    const Vec2d look = AIUtils::getLookDir(m_actor);
    u32 moveDir = c->m_moveDir;
    Vec2d D = look;
    if (swimming) {
        // Shortly after a dash hit the stick is ignored and the swimmer keeps the present course,
        // provided the speed is above 1. Otherwise the look direction stands.
        if (!recent && c->m_moveDir != Hero::MoveDir_None)
            D = c->m_analogMoveData.m_appliedDirection;
        else if (speed.sqrnorm() > 1.f)
            D = unitOf(speed);
    } else if (mover->isStuck() && speed.sqrnorm() > 1.f &&
               (mover->getEdgeOrientationType(mover->getGroundDir()) != 0 || c->m_wallRunning)) {
        // On such ground the dash follows the existing motion, and the stored direction is taken
        // from that motion instead of the stick. The two can differ, so the switch timer is
        // cleared to keep updateDashHit from reading a held stick as a turn.
        const f32 along = mover->getGroundDir().dot(speed);
        moveDir = along > 0.f ? Hero::MoveDir_Right : (along < 0.f ? Hero::MoveDir_Left : Hero::MoveDir_None);
        D = unitOf(speed);
        m_switchTimer = 0.f;
    }
    // 3.
    const f32 norm = std::sqrt(speed.sqrnorm());
    // Speed already pointing the dash's way is never reduced. With V at 8, a speed of 12 stays 12
    // and a speed of 5 becomes 8, while moving against D gives 8 along D at once.
    mover->setSpeed(D.dot(speed) > 0.f ? D * (norm > V ? norm : V) : D * V);
    // 4.
    m_dashVelocity = mover->getSpeed();
    m_dashTime = m_dashDuration = T;
    m_enemyTouchedLastFrame = false;
    // With m_permanentHit set, calculateHitQueue stops accumulating and gives its entries a repeat
    // time, so one dash can hit the same target more than once.
    m_permanentHit = m_releaseEachFrame = true;
    m_dashMoveDir = moveDir;
    // 5.
    Bor_EventSuperPunchLaunch launch;
    launch.setSender(m_actor->getRef());
    launch.m_direction = D;
    launch.m_value = c->m_currentPunchType == Hero::Punch_Reduced ? 1 : 0;
    m_actor->onEvent(&launch);
}

// On the ground, any direction but up goes through setupTornadoAttack. In the air, or for an
// upward dash, the motion starts from rest through a force instead.
void StateHitRelease::setupReducedSizeHit() {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (!tpl || !mover || !m_actor)
        return;
    const u32 d = c->m_moveDir;
    // 1.
    if (mover->isStuck() && d != Hero::MoveDir_Up) {
        setupTornadoAttack();
    } else {
        // 2.
        f32 S = tpl->m_reducedDashSpeed;
        if (d == Hero::MoveDir_Up) {
            c->setGravityMode(ReducedUpGravityMode, tpl->m_reducedDashUpGravity);
            S = tpl->m_reducedDashUpSpeed;
        }
        // 3.
        m_dashDir = d;
        mover->setSpeed(Vec2d(0.f, 0.f));
        mover->setForce(Vec2d(0.f, 0.f));
        // 4.
        Vec2d v(0.f, 0.f);
        if (d == Hero::MoveDir_Up) {
            v = Vec2d(0.f, S);
            c->cancelPhysicAirHit();
            // setReceiveHitTypeOnStim compares with exactly this value to treat the dash as an
            // upward hit.
            c->m_punchOrientation = 90.f;
            // While this lock is set, updateDashHit refuses to turn the dash upward again.
            c->m_airHitLock = 1;
            m_dashTime = tpl->m_reducedDashUpDuration;
        } else {
            if (d == Hero::MoveDir_Right) {
                c->setLookRight(1);
                v = Vec2d(S, 0.f);
            } else if (d == Hero::MoveDir_Left) {
                c->setLookRight(0);
                v = Vec2d(-S, 0.f);
            } else if (m_actor->isFlipped()) {
                m_dashDir = Hero::MoveDir_Left;
                v = Vec2d(-S, 0.f);
            } else {
                m_dashDir = Hero::MoveDir_Right;
                v = Vec2d(S, 0.f);
            }
            c->m_punchOrientation = 0.f;
            m_dashTime = tpl->m_reducedDashAirDuration;
        }
        // 5.
        if (!mover->isDisabled())
            mover->setForce(mover->getForce() + v);
        // This is stored for updateDashHit, which can put it back if an enemy stops the hero. The
        // mover's own speed is still 0 here, so it could not serve.
        m_dashVelocity = v * Singletons::m_this.getFrameTime();
        m_enemyTouchedLastFrame = false;
        m_permanentHit = m_releaseEachFrame = true;
        m_dashDuration = m_dashTime;
        // The stick's direction is stored, not the one chosen from the facing. A dash begun
        // without input therefore sees any later press as a change.
        m_dashMoveDir = c->m_moveDir;
        Bor_EventSuperPunchLaunch launch;
        launch.setSender(m_actor->getRef());
        launch.m_direction = getBaseHitDir();
        launch.m_value = c->m_currentPunchType == Hero::Punch_Reduced ? 1 : 0;
        m_actor->onEvent(&launch);
    }
    // 6.
    if (c->m_stance != Hero::Stance_Swim)
        if (AnimatedComponent* anim = c->getAnimComponent())
            anim->resetTree();
}

// Keeps the dash moving through a first enemy contact, counts its time down and handles a change
// of direction. The order matters: step 1 needs the velocity and the touch flag of the previous
// update, which step 3 overwrites.
void StateHitRelease::updateDashHit(f32 dt) {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (!tpl || !mover || !m_actor)
        return;
    // 1.
    if (m_enemyTouchedThisFrame && !m_enemyTouchedLastFrame && mover->getSpeed().sqrnorm() < 1.f)
        mover->setSpeed(m_dashVelocity);
    // 2.
    if (m_enemyTouched)
        c->m_dashHitTimer = 0.f;
    else if (c->m_stance == Hero::Stance_Swim)
        c->m_dashHitTimer = tpl->m_swimDashHitTime;
    else if (c->isSizeReduced())
        c->m_dashHitTimer = m_dashDir == Hero::MoveDir_Up ? tpl->m_reducedUpDashHitTime : tpl->m_reducedDashHitTime;
    else
        c->m_dashHitTimer = tpl->m_dashHitTime;
    // 3.
    m_dashTime = m_dashTime - dt > 0.f ? m_dashTime - dt : 0.f;
    // The velocity is not sampled on the first frame, so the value stored by the setup remains.
    m_enemyTouchedLastFrame = m_enemyTouchedThisFrame;
    if (!m_firstFrame)
        m_dashVelocity = mover->getSpeed();
    // 4.
    const u32 d = c->m_moveDir;
    if (m_switchTimer == 0.f || d == Hero::MoveDir_None || d == m_dashMoveDir)
        return;
    if (c->m_stance == Hero::Stance_Swim) {
        setupTornadoAttack();
        const Vec2d dir = unitOf(mover->getSpeed());
        // acos gives only 0 to pi, so the sign of y picks the half. Heading straight down gives
        // -pi/2, and a flipped actor adds pi, which makes +pi/2. The clamp keeps rounding just
        // past 1 from producing a NaN.
        f32 angle = std::acos(clampf(dir.x, -1.f, 1.f));
        if (dir.y < 0.f)
            angle = -angle;
        if (m_actor->isFlipped())
            angle += MTH_PI;
        m_actor->setAngle(angle);
        m_switchTimer = 0.f;
    } else if (c->isSizeReduced()) {
        // An upward request under the air lock is dropped, yet the timer is cleared all the same,
        // so it is not tried again on the next update.
        if (!(d == Hero::MoveDir_Up && c->m_airHitLock))
            setupReducedSizeHit();
        m_switchTimer = 0.f;
    } else if (d == Hero::MoveDir_Left || d == Hero::MoveDir_Right) {
        // The facing is turned first because setupTornadoAttack aims along the look direction by
        // default.
        c->setLookRight(d == Hero::MoveDir_Right ? 1 : 0);
        setupTornadoAttack();
        m_switchTimer = 0.f;
    }
}

// An expired dash always exits, and the exact test works because updateDashHit stops the time at
// 0. Before that an enemy must have been touched and the hit timer be 0. Then a buffered jump
// exits at any speed, but a buffered hit only at or below minSpeed with no bounce delay running.
bool StateHitRelease::checkShouldExitDashHit(f32 minSpeed) const {
    const Hero* c = m_owner;
    const StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (m_dashTime == 0.f)
        return true;
    if (!c || !m_enemyTouched || c->m_dashHitTimer != 0.f)
        return false;
    const f32 speed = mover ? std::sqrt(mover->getSpeed().sqrnorm()) : 0.f;
    return (speed <= minSpeed && c->m_hitBufferTimer != 0.f && c->m_bounceHitDelayTimer == 0.f) ||
           c->m_jumpBufferTimer != 0.f;
}

// Builds one four-point shape from the first two points of two animation polylines, sweeps it and
// releases the hits at once. If either polyline is missing or too short, nothing is swept.
void StateHitRelease::updatePermanentHit() {
    Hero* c = m_owner;
    AnimatedComponent* anim = c ? c->getAnimComponent() : nullptr;
    if (!anim || !m_actor)
        return;
    using namespace Bor_PlayerInputIds;
    u32 na = 0, nb = 0;
    const Vec2d* a = anim->getCurrentPolylinePointBuffer(StringID(PolylinePermanentA), &na);
    const Vec2d* b = anim->getCurrentPolylinePointBuffer(StringID(PolylinePermanentB), &nb);
    if (!a || !b || na < 2 || nb < 2)
        return;
    const Vec2d points[4] = {a[0], a[1], b[0], b[1]};
    const Vec2d flippedPoints[4] = {a[1], a[0], b[1], b[0]};
    // The flip is taken here: calculateHitShapeFromPolyLine would reverse the
    // order again.
    const Vec2d* use = m_actor->isFlipped() ? flippedPoints : points;
    const Vec2d p = m_actor->get2DPos();
    const f32 angle = m_actor->getAngle();
    const Vec2d r(std::cos(angle), std::sin(angle));
    const Vec2d u(-r.y, r.x);
    m_hitShapePoints.clear();
    for (u32 i = 0; i < 4; ++i) {
        const Vec2d d = use[i] - p;
        m_hitShapePoints.push_back(Vec2d(d.dot(r), d.dot(u)));
    }
    m_hitShape.setPoints(m_hitShapePoints.data(), m_hitShapePoints.size());
    m_hitShape.buildEdges();
    // Each call sweeps into an empty queue. What keeps a target from being hit on every call is
    // m_memorizedHits, through the repeat time.
    m_hitQueue.clear();
    fillHitQueue(0, getBaseHitDir());
    release();
}

} // namespace ZOK
