// The hero's activation and the services of his frame that keep the players
// together: the camera limits (the push back into the eject box and the
// deaths outside the screen), the base he stands or hangs on and its speed,
// the squash test after each physics step, the squad record, the soft
// collisions between the players, and the AI data query.
#include <algorithm>
#include <cmath>

#include "core/math/AABB.h"
#include "engine/actors/Actor.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/clock/LoadingScreenState.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "game/ai/Bor_AIUtils.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/friends/Bor_AINetworkManager.h"
#include "game/manager/Bor_AvoidanceManager.h"
#include "game/manager/Bor_CameraControllerManager.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerGround.h"
#include "game/shooter/Bor_ShooterControllerComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/gameflow/CameraSubjectComponent.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

using namespace Bor_PlayerGround;

namespace {

// A push that fades while its receiver already moves the push's way at v:
// whole while moving against it, reduced by v / fadeSpeed clamped to
// [0, maxReduction] otherwise. A fade speed of 0 gives the full reduction
// for any v of 0 or more (never v / 0).
f32 pushFade(f32 v, f32 fadeSpeed, f32 maxReduction) {
    if (v < 0.f)
        return 1.f;
    if (fadeSpeed == 0.f)
        return 1.f - maxReduction;
    return 1.f - clampf(v / fadeSpeed, 0.f, maxReduction);
}

// Where on the edge the fraction t of its length lies.
Vec2d basePoint(const PolyLineEdge& edge, f32 t) { return edge.getPos() + edge.getVector() * t; }

Vec2d snapPosition(Actor* actor) {
    EventQuerySnapData query;
    actor->onEvent(&query);
    return Vec2d(query.getPosition().x, query.getPosition().y);
}

bool boxesTouch(const AABB& a, const AABB& b) {
    return !(a.m_min.x > b.m_max.x || a.m_min.y > b.m_max.y || a.m_max.x < b.m_min.x || a.m_max.y < b.m_min.y);
}

} // namespace

const StringID& Bor_PlayerControllerComponent::noSoftCollisionRegionType() {
    static const StringID id(Bor_PlayerInputIds::NoSoftCollisionRegionType);
    return id;
}

const StringID& Bor_PlayerControllerComponent::specialLevelTag() {
    static const StringID id(Bor_PlayerInputIds::SpecialLevelTag);
    return id;
}

// --- activation -------------------------------------------------------------------

void Bor_PlayerControllerComponent::onBecomeActive() {
    // 1.
    Bor_BasicPlayerControllerComponent::onBecomeActive();
    if (!m_actor)
        return;
    const ObjectRef self = m_actor->getRef();
    // 2. The game interface makes both managers; a hero of a test without
    // them goes without.
    if (Bor_AvoidanceManager* avoidance = Bor_AvoidanceManager::instance()) {
        m_squadData = avoidance->addMember(self);
        updateSquadData(0.f);
    }
    // 3.
    if (!m_listenerRegistered)
        addListener();
    // 4.
    if (!m_aiNetworkRegistered) {
        if (Bor_AINetworkManager* network = Bor_AINetworkManager::instance()) {
            network->registerActor(ActorRef(self));
            if (m_currentWaypoint.isValid())
                network->updateWaypoint(ActorRef(self), m_currentWaypoint);
            m_aiNetworkRegistered = 1;
        }
    }
    // 5.
    const Bor_GameManager* game = Bor_GameManager::get();
    m_specialLevelFlag = (game && game->getCurrentLevelTag() == specialLevelTag()) ? 1u : 0u;
    // 6.
    for (Bor_PowerUpDisplay* display : m_displays)
        display->onBecomeActive();
}

void Bor_PlayerControllerComponent::onBecomeInactive() {
    Bor_BasicPlayerControllerComponent::onBecomeInactive();
    const ObjectRef self = m_actor ? m_actor->getRef() : ObjectRef();
    if (Bor_AvoidanceManager* avoidance = Bor_AvoidanceManager::instance())
        avoidance->removeMember(self);
    m_squadData = nullptr;
    if (m_listenerRegistered)
        removeListener();
    if (m_aiNetworkRegistered) {
        if (Bor_AINetworkManager* network = Bor_AINetworkManager::instance())
            network->unregisterActor(ActorRef(self));
        m_aiNetworkRegistered = 0;
    }
    for (Bor_PowerUpDisplay* display : m_displays)
        display->onBecomeInactive();
}

void Bor_PlayerControllerComponent::updateSquadData(f32) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    if (!m_squadData || !m_actor)
        return;
    m_squadData->radius = tpl ? tpl->m_squadRadius : 1.f;
    m_squadData->pos = Vec2d(m_actor->getPos().x, m_actor->getPos().y);
    m_squadData->targetPos = m_squadData->pos;
    // The hero never gives way: the others avoid him.
    m_squadData->blocked = 1;
}

// --- camera limits ------------------------------------------------------------------

bool Bor_PlayerControllerComponent::useCameraLimits() const {
    if (m_playerDisabled || m_moveToPointActive || !m_actor)
        return false;
    const CameraControllerManager* director = CameraControllerManager::instance();
    if (!director || director->getSubjectIndex(m_actor->getRef()) < 0)
        return false;
    if (isDead())
        return false;
    const LoadingScreenState* loading = LoadingScreenState::current();
    if (loading && loading->isShown() && loading->isReady())
        return false;
    const Bor_GameManager* game = Bor_GameManager::get();
    if (game && game->isPlayerInSequence(m_actor->getRef()))
        return false;
    if (const CinematicManager* cinematics = CinematicManager::instance())
        if (cinematics->isPlaying())
            return false;
    const PlayerControllerState* state = getCurrentState();
    return state != &m_stateStartLevel && state != &m_stateStargate;
}

bool Bor_PlayerControllerComponent::isCameraLimited() const {
    if (!useCameraLimits())
        return false;
    const Bor_CameraControllerManager* director = Bor_CameraControllerManager::get();
    if (!director || !director->getLimiterData().m_ejectEnabled)
        return false;
    AABB eject;
    if (!director->getLimiterData().getEjectAABB(m_actor->getDepth(), eject))
        return false;
    const Vec3d& p = m_actor->getPos();
    return p.x < eject.m_min.x || p.x > eject.m_max.x || p.y < eject.m_min.y || p.y > eject.m_max.y;
}

void Bor_PlayerControllerComponent::updateCameraLimiter(f32 dt) {
    // 1.
    const f32 previousLimiterTimer = m_limiterDeathTimer;
    const f32 previousOffscreenTimer = m_offscreenDeathTimer;
    m_limiterDeathTimer = 0.f;
    m_offscreenDeathTimer = 0.f;
    m_cameraLimiterActive = 1;
    m_cameraEjectPush = 0.f;
    if (!useCameraLimits())
        return;
    const Bor_CameraControllerManager* director = Bor_CameraControllerManager::get();
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    if (!director || !tpl)
        return;
    const Bor_CameraLimiterData& limits = director->getLimiterData();
    // 2.
    m_cameraLimiterActive = limits.m_limiterActive ? 1u : 0u;
    const f32 z = m_actor->getDepth();
    const Vec2d pos(m_actor->getPos().x, m_actor->getPos().y);
    // 3. Back into the eject box.
    AABB eject;
    if (limits.m_ejectEnabled && m_stance != Stance_Swing && limits.getEjectAABB(z, eject)) {
        Vec2d p(0.f, 0.f);
        if (pos.x < eject.m_min.x)
            p.x = pos.x - eject.m_min.x;
        else if (pos.x > eject.m_max.x)
            p.x = pos.x - eject.m_max.x;
        if (pos.y < eject.m_min.y)
            p.y = pos.y - eject.m_min.y;
        else if (pos.y > eject.m_max.y)
            p.y = pos.y - eject.m_max.y;
        const f32 squared = p.x * p.x + p.y * p.y;
        if (std::sqrt(squared) > 1e-5f) {
            if (limits.m_ejectStateChange) {
                if (getCurrentState() == &m_stateHelicopter)
                    changeState(&m_stateFalling);
                else
                    setStance(Stance_Stand);
            }
            StickToPolylinePhysComponent* mover = getCharacterPhys();
            if (mover && !mover->isDisabled()) {
                Vec2d d;
                const PolyLineEdge* edge = mover->isStuck() ? mover->getStickedEdge() : nullptr;
                if (edge) {
                    d = edge->getDirection();
                    if (!(d.dot(p) < 0.f))
                        d = -d;
                } else {
                    d = unitOrZero(-p);
                }
                const f32 k = pushFade(mover->getSpeed().dot(d), tpl->m_pushFadeSpeed, 1.f);
                const Vec2d force = d * (k * std::min(squared, tpl->m_cameraEjectPushMax) * limits.m_ejectStrength);
                mover->setForce(mover->getForce() + force);
                m_cameraEjectPush = std::sqrt(force.sqrnorm());
            }
        }
    }
    // 4.
    const bool onScreen = !m_cameraSubject || m_cameraSubject->isSubjectOnScreen(1);
    if (onScreen)
        return;
    // 5. Off screen and outside the death box.
    AABB death;
    if (limits.m_deathEnabled && limits.getDeathAABB(z, death) && !boxesTouch(m_cameraSubject->getAABB(), death)) {
        m_limiterDeathTimer = previousLimiterTimer + dt;
        if (m_limiterDeathTimer > 0.1f) {
            ++m_cameraLimitDeaths;
            triggerDeath(DeathType_Instant);
        }
    } else {
        // 6. Off screen, near it or without a death box, too long.
        m_offscreenDeathTimer = previousOffscreenTimer + dt;
        if (m_offscreenDeathTimer > limits.m_offscreenDeathDelay) {
            m_offscreenDeathTimer = 0.f;
            ++m_cameraLimitDeaths;
            triggerDeath(DeathType_Instant);
        }
    }
}

// --- the squash test ------------------------------------------------------------------

const PolyLineEdge* Bor_PlayerControllerComponent::querySquashingPolyline(ObjectRef stuckPolyline,
                                                                          const PolyLineEdge* stuckEdge, f32 radius,
                                                                          f32 reducedRadius) const {
    return Bor_AIUtils::getSquashingPolyline(m_actor, stuckPolyline, stuckEdge, radius, reducedRadius);
}

void Bor_PlayerControllerComponent::processPhysicsUpdated() {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    const Bor_GameManager* game = Bor_GameManager::get();
    const Bor_Player* record = game ? game->getBorPlayer(getPlayerIndex()) : nullptr;
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    // 1.
    const bool tested = !isDead() && !m_playerDisabled && !m_moveToPointActive && m_bounceMoveTime == 0.f && record &&
                        !record->m_invulnerable && !m_hangPolyline.isValid() && !m_hangCharacter.isValid() &&
                        m_pedestalHopTimer == 0.f && mover && tpl;
    // 2.
    if (tested) {
        const f32 r = mover->getRadius();
        if (querySquashingPolyline(mover->getStickedPolylineRef(), mover->getStickedEdge(), r,
                                   r * tpl->m_crushRadiusFactor)) {
            setLastHitNature(1);
            triggerDeath(DeathType_Other);
        }
    }
    updatePhantom();
}

// --- the base -----------------------------------------------------------------------

void Bor_PlayerControllerComponent::resetBaseInfo() {
    m_basePolyline = ObjectRef();
    m_baseEdgeIndex = 0xFFFFFFFFu;
    m_baseActor = ActorRef();
    m_baseSpeedSideFactor = 0.f;
    m_baseSpeedUpFactor = 0.f;
}

void Bor_PlayerControllerComponent::updateBaseInfo(f32 dt) {
    // 1. The speed of last frame's base. A frame of no time (a paused
    // world) keeps the last speed: its move over 0 s means nothing.
    bool measured = false;
    if (m_basePolyline.isValid()) {
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        AIUtils::getPolyLine(m_basePolyline, m_baseEdgeIndex, polyline, edge);
        if (polyline && edge) {
            if (dt > 0.f)
                m_baseSpeed = (basePoint(*edge, m_baseEdgeT) - m_basePos) / dt;
            measured = true;
        }
    } else if (m_baseActor.isValid()) {
        if (Actor* base = m_baseActor.getActor()) {
            if (dt > 0.f)
                m_baseSpeed = (snapPosition(base) - m_basePos) / dt;
            measured = true;
        }
    }
    if (!measured && m_lateJumpTimer == 0.f)
        m_baseSpeed = Vec2d(0.f, 0.f);
    // 2.
    resetBaseInfo();
    // 3. This frame's base. The place on an edge is kept as a fraction of
    // its length, so that the recorded point follows the edge wherever it
    // moves: the hang and climb holds give one, the mover's distance along
    // its edge is divided by the edge's length.
    const PolyLineEdge* baseEdge = nullptr;
    auto takeEdge = [&](const ObjectRef& ref, u32 edgeIndex, f32 t, bool isFraction) {
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        AIUtils::getPolyLine(ref, edgeIndex, polyline, edge);
        if (!polyline || !edge)
            return;
        const f32 length = edge->getLength();
        if (isFraction)
            m_baseEdgeT = clampf(t, 0.f, 1.f);
        else
            m_baseEdgeT = length > 0.f ? clampf(t, 0.f, length) / length : 0.f;
        m_basePos = basePoint(*edge, m_baseEdgeT);
        m_basePolyline = ref;
        m_baseEdgeIndex = edgeIndex;
        baseEdge = edge;
    };
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (m_hangCharacter.isValid()) {
        if (Actor* partner = m_hangCharacter.getActor()) {
            m_basePos = snapPosition(partner);
            m_baseActor = m_hangCharacter;
        }
    } else if (m_hangPolyline.isValid()) {
        takeEdge(m_hangPolyline, m_hangEdgeIndex, m_edgeDistance, true);
    } else if (m_climbPolyline.isValid()) {
        takeEdge(m_climbPolyline, m_climbEdgeIndex, m_edgeDistance, true);
    } else if (mover && mover->isStuck()) {
        takeEdge(mover->getStickedPolylineRef(), mover->getStickedEdgeIndex(), mover->getRelDist(), false);
    }
    // 4. The share of the base's speed a jump inherits: the material's two
    // values copied into the base information.
    if (const Bor_GameMaterial_Template* material = edgeMaterial(baseEdge)) {
        m_baseSpeedSideFactor = material->getPushAngle();
        m_baseSpeedUpFactor = material->getPushParam();
    }
}

// --- soft collisions -------------------------------------------------------------------

f32 Bor_PlayerControllerComponent::getSoftCollisionRadius() const {
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    return mover ? mover->getRadius() * m_softCollisionScale : 0.f;
}

void Bor_PlayerControllerComponent::updateSoftCollisions(f32) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    // 1.
    if (m_softCollisionDisabled || !(m_softCollisionRecovery * m_softCollisionScale > 0.f) || !tpl || !mover ||
        !m_actor)
        return;
    // 2.
    m_softCollisionPlayers.clear();
    AIUtils::getPlayers(DepthRange(m_actor->getDepth()), m_softCollisionPlayers);
    if (m_softCollisionPlayers.empty())
        return;
    // 3.
    for (const PolylineRegion& region : m_polylineRegions)
        if (region.m_region == noSoftCollisionRegionType())
            return;
    // 4.
    const bool alive = !isDead();
    const Vec2d self(m_actor->getPos().x, m_actor->getPos().y);
    const f32 rA = m_softCollisionRecovery * getSoftCollisionRadius();
    for (Actor* other : m_softCollisionPlayers) {
        if (!other || other == m_actor || other->GetComponent<Bor_ShooterControllerComponent>())
            continue;
        const Bor_PlayerControllerComponent* hero = other->GetComponent<Bor_PlayerControllerComponent>();
        const StickToPolylinePhysComponent* otherMover = other->GetComponent<StickToPolylinePhysComponent>();
        if (!hero || !otherMover)
            continue;
        // A dead soul collides with everyone, a live hero with the living.
        if (alive && hero->isDead())
            continue;
        const f32 rB = hero->m_softCollisionRecovery * hero->getSoftCollisionRadius();
        if (rB <= 0.f)
            continue;
        const f32 R = rA + rB;
        const Vec2d away = self - Vec2d(other->getPos().x, other->getPos().y);
        const f32 squared = away.sqrnorm();
        if (!(squared < R * R))
            continue;
        // Along the ground, away from the other. Two players on one spot
        // have no way away: the lower slot steps back along the ground and
        // the higher forward, so that they part instead of sliding off
        // together.
        const Vec2d n = unitOrZero(away);
        Vec2d t = mover->getGroundDir();
        if (isNullVector(n)) {
            if (getPlayerIndex() < hero->getPlayerIndex())
                t = -t;
        } else if (n.dot(t) < 0.f) {
            t = -t;
        }
        const f32 d = std::sqrt(squared);
        const f32 s = (mover->getSpeed() - otherMover->getSpeed()).dot(t);
        const f32 k = pushFade(s, tpl->m_pushFadeSpeed, 0.1f);
        const f32 overlap = 1.f - (d / R) * (d / R);
        mover->setForce(mover->getForce() + t * (tpl->m_softCollisionForce * overlap * k *
                                                 (m_softCollisionRecovery * hero->m_softCollisionRecovery)));
        ++m_softCollisionPairs;
    }
}

// --- the AI data query ---------------------------------------------------------------------

void Bor_PlayerControllerComponent::processQueryAIData(Bor_EventQueryAIData* event) {
    if (!event)
        return;
    event->m_softCollRadius = getSoftCollisionRadius();
    event->m_factor = m_softCollisionRecovery;
    event->m_sizeReduced = isSizeReduced() ? 1 : 0;
    // The swim polyline's reference, only while swimming.
    if (m_stance == Stance_Swim)
        event->m_value = i32(m_swimPolyline.getValue());
}

} // namespace ZOK
