// The shooter player's flight: stick to speed, water regions and their
// surface, the screen clamp, the out-of-screen death and the contacts.
#include "game/shooter/Bor_ShooterControllerComponent.h"

#include <cmath>

#include "core/math/Geometry.h"
#include "engine/actors/Actor.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/View.h"
#include "engine/clock/FrameClock.h"
#include "engine/events/FluidEvents.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "engine/world/World.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/shooter/Bor_ShooterCamera.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

constexpr u32 FlightWaterRegion = 0x4B05AAA2u;
constexpr f32 FlightStickDeadZone = 0.02f;

f32 flightLength(const Vec2d& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
f32 flightMin(f32 a, f32 b) { return a < b ? a : b; }

// Lengths up to 0.00001 give the zero vector instead of a division by almost nothing; (3, 4) gives
// (0.6, 0.8).
Vec2d flightUnit(const Vec2d& v) {
    const f32 sq = v.x * v.x + v.y * v.y;
    if (sq <= 1e-10f)
        return Vec2d(0.f, 0.f);
    const f32 l = std::sqrt(sq);
    return Vec2d(v.x / l, v.y / l);
}

PolyLine* flightPolyline(const ObjectRef& ref) {
    return ref.isValid() ? DynamicCast<PolyLine>(ref.getObject()) : nullptr;
}

bool flightInVacuum(u32 id) {
    using C = Bor_ShooterControllerComponent;
    return BasicStateMachine::isStateInGroupRange(id, C::STATE_VACCUM_START, C::STATE_VACCUM_CATCH) ||
           id == C::STATE_VACCUM_QUICK;
}

} // namespace

// --- water ----------------------------------------------------------------------------

void Bor_ShooterControllerComponent::checkWaterRegion() {
    if (!m_actor)
        return;
    const Vec2d pos = m_actor->get2DPos();
    const DepthRange depth(m_actor->getDepth());
    // 1.
    PolyLine* region = AIUtils::getPolylineRegion(depth, StringID(FlightWaterRegion), pos);
    const i32 inWater = region ? 1 : 0;
    // Holds one code for this frame, the first that applies: 1 on entering, 2 on leaving, 3
    // outside the water with water one band below, 4 inside it and within the band of the surface.
    // A crossing therefore hides 3 and 4 for that frame.
    m_waterEvent = 0;
    if (m_inWater && !inWater) {
        setCurrentWaterPolyline(ObjectRef());
        m_waterEvent = 2;
    } else if (!m_inWater && inWater) {
        setCurrentWaterPolyline(region->getRef());
        m_waterEvent = 1;
    }
    m_inWater = inWater;
    // 2.
    const f32 band = getShooterTemplate()->m_waterSurfaceBand * m_actor->getScale().x;
    // 3. and 4.
    f32 push = 0.f;
    if (!inWater) {
        // Probing one band below the player finds water that is not yet touched. Its polyline
        // becomes the current one already, so that the push further down has a surface to work
        // with. m_nearSurface keeps it from being set again while the player stays there.
        PolyLine* below = AIUtils::getPolylineRegion(depth, StringID(FlightWaterRegion), Vec2d(pos.x, pos.y - band));
        if (below) {
            push = 1.f;
            if (!m_nearSurface)
                setCurrentWaterPolyline(below->getRef());
            m_nearSurface = 1;
            if (m_waterEvent == 0)
                m_waterEvent = 3;
        } else {
            if (m_nearSurface)
                setCurrentWaterPolyline(ObjectRef());
            m_nearSurface = 0;
        }
    } else {
        push = -1.f;
        m_nearSurface = 0;
    }
    // 5. The surface is a soft barrier of thickness band on both sides.
    PolyLine* water = flightPolyline(m_waterPolyline);
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (push != 0.f && water && mover && band > 0.f) {
        // The region's highest point serves as a level surface, and crossing it with the vertical
        // through the player gives (pos.x, top). The force points up from outside the region and
        // down from inside, and fades with distance: with a band of 2 and a distance of 0.5 it is
        // 0.75 of m_waterSurfaceForce.
        const f32 top = water->getAABB().m_max.y;
        Vec2d surface;
        if (Line_Line(Vec2d(0.f, top), Vec2d(1.f, 0.f), pos, Vec2d(0.f, 1.f), surface)) {
            const f32 distance = flightLength(pos - surface);
            if (distance < band) {
                const f32 f = push * (1.f - distance / band) * getShooterTemplate()->m_waterSurfaceForce;
                mover->setForce(mover->getForce() + Vec2d(0.f, f));
                if (m_waterEvent == 0 && !m_nearSurface)
                    m_waterEvent = 4;
            }
        }
    }
    // 6. The splash and underwater effects wait for the effect controller's
    // shooter kit; the event is kept for the frame line and the tests.
}

namespace {

// A polyline's owner: its actor, or the frieze it outlines (the swim
// regions and the fluids are friezes).
bool flightHasOwner(const PolyLine* poly) { return poly && (poly->getOwnerActor() || poly->getOwnerFrise()); }

// One EventSwiming to the owner of the polyline named by ref.
void flightSendSwiming(const ObjectRef& ref, const ObjectRef& sender, i32 entering, const Vec2d& speed, f32 radius,
                       f32 value, f32 weight) {
    PolyLine* poly = flightPolyline(ref);
    if (!flightHasOwner(poly))
        return;
    EventSwiming e;
    e.setSender(sender);
    e.setActor(sender);
    e.setInWater(entering);
    e.setVector(speed);
    e.setValue1(radius);
    e.setValue2(value);
    e.setValue3(weight);
    AIUtils::sendToPolylineOwner(poly, &e);
}

} // namespace

// Swaps the current water in a fixed order: the old owner is told of the exit before the new one
// is told of the entry. Passing the polyline already held does nothing, so repeated calls do not
// repeat the events. A polyline without an owner is not taken, which leaves no current water.
void Bor_ShooterControllerComponent::setCurrentWaterPolyline(const ObjectRef& polyline) {
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!mover || polyline == m_waterPolyline)
        return;
    const Vec2d speed = mover->getSpeed() + mover->getForce() * FrameClock::main().getFrameTime();
    const ObjectRef me = m_actor->getRef();
    flightSendSwiming(m_waterPolyline, me, 0, speed, 0.f, mover->getThirdMultiplier(), mover->getWeight());
    m_waterPolyline = ObjectRef();
    if (flightHasOwner(flightPolyline(polyline))) {
        flightSendSwiming(polyline, me, 1, speed, m_actor->getRadius(), mover->getThirdMultiplier(),
                          mover->getWeight());
        m_waterPolyline = polyline;
    }
}

void Bor_ShooterControllerComponent::setCurrentFluidContactPolyline(const ObjectRef& polyline) {
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!mover || polyline == m_fluidContactPolyline)
        return;
    const Vec2d speed = mover->getSpeed() + mover->getForce() * FrameClock::main().getFrameTime();
    const ObjectRef me = m_actor->getRef();
    flightSendSwiming(m_fluidContactPolyline, me, 0, speed, 0.f, mover->getThirdMultiplier(), mover->getWeight());
    m_fluidContactPolyline = ObjectRef();
    // The stored indices count edges of the polyline just left and would pick unrelated edges on
    // the next one. checkContacts relies on this and adds its index after the call.
    m_fluidEdges.clear();
    if (flightHasOwner(flightPolyline(polyline))) {
        // A scale of 0 would make the weight infinite: it goes unscaled then.
        const f32 scale = m_actor->getScale().x;
        const f32 weight = scale != 0.f ? mover->getWeight() / scale : mover->getWeight();
        flightSendSwiming(polyline, me, 1, speed, m_actor->getRadius(), mover->getThirdMultiplier(), weight);
        m_fluidContactPolyline = polyline;
    }
}

// Keeps the player one radius away from the fluid edges collected by checkContacts, and lets go of
// those it leaves. m_moveSpeed is reduced to its direction first, because the release test
// compares it with the edge normal as an angle.
void Bor_ShooterControllerComponent::updateFluidStickToEdge() {
    PolyLine* poly = flightPolyline(m_fluidContactPolyline);
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (m_fluidEdges.size() == 0 || !poly || !mover)
        return;
    // 1.
    m_moveSpeed = flightUnit(m_moveSpeed);
    const Vec2d d = m_moveSpeed;
    const bool moving = std::fabs(m_moveSpeed.x) > 0.01f || std::fabs(m_moveSpeed.y) > 0.01f;
    const f32 radius = mover->getRadius();
    // 2.
    const u32 edgeCount = poly->getPosCount() > 0 ? poly->getPosCount() - 1 : 0;
    u32 i = 0;
    while (i < m_fluidEdges.size()) {
        const u32 index = m_fluidEdges[i];
        if (index >= edgeCount) {
            ++i;
            continue;
        }
        const PolyLineEdge& edge = poly->getEdgeAt(index);
        // The position is read anew for each edge, since the edge before may have moved the actor.
        // t is the distance along the edge and p the nearest point on its line. For an edge from
        // (0, 0) along (1, 0), a player at (1, 0.45) and radius 0.5, t is 1, p is (1, 0) and the
        // player is set to (1, 0.5).
        const Vec2d pos = m_actor->get2DPos();
        const Vec2d dir = edge.getDirection();
        const Vec2d rel = pos - edge.getPos();
        const f32 t = rel.x * dir.x + rel.y * dir.y;
        const Vec2d p = edge.getPos() + dir * t;
        const f32 dist = flightLength(pos - p);
        const Vec2d n = dist > 0.f ? (pos - p) * (1.f / dist) : Vec2d(0.f, 0.f);
        // An edge is let go when the player heads away from it, within about 45 degrees of the
        // normal, when the gap exceeds the radius by more than 0.1, or when a moving player is
        // more than 0.05 past one of its ends. A resting player is not dropped for being past an
        // end.
        if (n.x * d.x + n.y * d.y > 0.7f || dist > radius + 0.1f ||
            (moving && (t < -0.05f || t > edge.getLength() + 0.05f))) {
            m_fluidEdges.removeAt(i);
            continue;
        }
        m_actor->set2DPos(p + n * radius);
        ++i;
    }
    // 3.
    if (m_fluidEdges.size() == 0)
        setCurrentFluidContactPolyline(ObjectRef());
}

// --- flight ---------------------------------------------------------------------------

void Bor_ShooterControllerComponent::updateMove(f32 dt) {
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!mover)
        return;
    const Bor_ShooterControllerComponent_Template* tpl = getShooterTemplate();
    // 1.
    const Bor_ShooterCameraComponent* camera = Bor_ShooterCameraComponent::instance();
    const Vec2d cameraSpeed = camera ? camera->getSpeed() : Vec2d(0.f, 0.f);
    const Vec2d current = mover->getSpeed();
    // 2.
    m_moveInput = (m_markerFlags & 0x2u) ? Vec2d(0.f, 0.f) : m_moveStick;
    const f32 a = flightLength(m_moveInput);
    f32 gain = tpl->m_moveSpeedMax;
    if (m_forcedMove) {
        // 3.
        m_moveSpeed = m_forcedSpeed;
        m_moveInput = m_forcedInput;
        gain = m_forcedGain;
    } else {
        // 4.
        f32 target = tpl->m_moveSpeedMin + a * (tpl->m_moveSpeedMax - tpl->m_moveSpeedMin);
        f32 rate = m_inWater ? tpl->m_moveRateWater : tpl->m_moveRate;
        // 5.
        const u32 id = m_machine.getCurStateId();
        bool stopped = false;
        if (m_vacuum.isFull(0)) {
            rate = flightMin(rate, tpl->m_moveRateVacuumCap);
        } else if (flightInVacuum(id)) {
            const f32 loop = tpl->m_vacuum.m_loopTime;
            m_vacuumSlowDownTime = flightMin(m_vacuumSlowDownTime + dt, loop);
            // k falls from 1 to 0 over the loop time, being 0.75 after 0.2 of 0.8 seconds, and
            // scales both target and rate. Once it reaches 0 the blend no longer changes
            // m_moveSpeed and would leave the rest of the speed standing, hence the explicit stop
            // below. A loop time of 0 stops the player at once.
            const f32 k = loop > 0.f ? 1.f - flightMin(m_vacuumSlowDownTime / loop, 1.f) : 0.f;
            rate = flightMin(rate, tpl->m_moveRateVacuumCap) * k;
            target *= k;
            stopped = k < 0.001f;
        } else {
            m_vacuumSlowDownTime = 0.f;
        }
        // 6.
        const Vec2d dir = flightUnit(m_moveInput);
        if (a >= FlightStickDeadZone)
            m_lastMoveDir = dir;
        // With the stick held, dt * 9999.9 reaches 1 in a frame of ordinary length, so the speed
        // jumps to its target. After release it eases toward the minimum along the last direction:
        // a dt of 0.02 and a rate of 5 cover a tenth of the gap. The cap at 1 prevents overshoot
        // on long frames.
        const f32 release =
            a >= FlightStickDeadZone ? 9999.9f : (m_inWater ? tpl->m_releaseRateWater : tpl->m_releaseRate);
        m_speedScalar += (target - m_speedScalar) * flightMin(dt * release, 1.f);
        // 7.
        m_moveSpeed += (m_lastMoveDir * m_speedScalar - m_moveSpeed) * flightMin(dt * rate, 1.f);
        if (stopped)
            m_moveSpeed = Vec2d(0.f, 0.f);
    }
    // 8.
    mover->setForce(mover->getForce() + (m_moveSpeed + cameraSpeed - current) * gain);
    mover->setAirFrictionMultiplier(a > 0.f ? 1.f : 0.f);
    m_forcedSpeed = Vec2d(0.f, 0.f);
    // A forced move lasts one update, so a longer one has to be requested again before the next
    // call.
    m_forcedMove = 0;
}

void Bor_ShooterControllerComponent::updateClamp(f32 dt) {
    // 1.
    m_clampDir = Vec2d(0.f, 0.f);
    const CameraControllerManager* director = CameraControllerManager::instance();
    if (director && director->isTeleported())
        return;
    const Camera* camera = View::m_mainView ? View::m_mainView->getCamera() : nullptr;
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!camera || !mover)
        return;
    const Bor_ShooterControllerComponent_Template* tpl = getShooterTemplate();
    // 2.
    AABB box = camera->getAABBatZ(m_actor->getDepth());
    // Width and height are taken before the sides move, so the margins are fractions of the full
    // view: 0.1 of a width of 20 moves a side in by 2. The first Y margin belongs to the top.
    const f32 w = box.m_max.x - box.m_min.x;
    const f32 h = box.m_max.y - box.m_min.y;
    box.m_min.x += w * tpl->m_clampMarginsX.x;
    box.m_max.x -= w * tpl->m_clampMarginsX.y;
    box.m_max.y -= h * tpl->m_clampMarginsY.x;
    box.m_min.y += h * tpl->m_clampMarginsY.y;
    // 3.
    const Vec2d pos = m_actor->get2DPos();
    Vec2d excess(0.f, 0.f);
    if (pos.x < box.m_min.x)
        excess.x = pos.x - box.m_min.x;
    else if (pos.x > box.m_max.x)
        excess.x = pos.x - box.m_max.x;
    if (pos.y < box.m_min.y)
        excess.y = pos.y - box.m_min.y;
    else if (pos.y > box.m_max.y)
        excess.y = pos.y - box.m_max.y;
    // 4.
    Vec2d wind(0.f, 0.f);
    if (const PhysWorld* world = PhysWorld::instance()) {
        PhysActorForcesContainer forces;
        world->getWindForces(pos, mover->getSpeed(), m_actor->getDepth(), forces);
        for (u32 i = 0; i < forces.size(); ++i)
            wind += forces[i].m_force;
    }
    // 5. A wind pushing outward is not resisted.
    const f32 e = flightLength(excess);
    // The push grows with the overshoot up to one unit and then stays constant: 0.5 outside gives
    // half of m_clampForce, 3 outside gives the whole. n points back toward the box.
    const f32 amount = flightMin(e, 1.f);
    if (amount > 1e-5f) {
        const Vec2d n = excess * (-1.f / e);
        // Without wind the product is 0 and the push applies. m_clampDir is set even when the wind
        // suppresses the force, so it tells that the player is past the limit, not that it is
        // being pushed back.
        if (wind.x * n.x + wind.y * n.y >= 0.f)
            mover->setForce(mover->getForce() + n * (amount * tpl->m_clampForce));
        m_clampDir = n;
    }
}

// --- contacts and death ---------------------------------------------------------------

void Bor_ShooterControllerComponent::processCollisions(f32 dt) {
    const GameManager* game = GameManager::instance();
    Player* player = game ? game->getPlayer(getPlayerIndex()) : nullptr;
    // The screen test stands last in the condition below, so while the player is immune or
    // recorded as dead its timer neither grows nor resets.
    const bool recordDead = player && player->isDead();
    // 1.
    if (!recordDead && m_immunityTime <= 0.f && checkOutOfScreen(dt))
        die();
    // 2.
    if (!m_dead)
        checkContacts();
    // 3. The enemy vacuum's pull (its answer is the damage part's).
    if (m_vacuumedThisFrame && !m_caughtByEnemy)
        m_timeUnderEnemyVacuum += dt;
    else
        m_timeUnderEnemyVacuum = m_timeUnderEnemyVacuum - dt > 0.f ? m_timeUnderEnemyVacuum - dt : 0.f;
}

bool Bor_ShooterControllerComponent::checkOutOfScreen(f32 dt) {
    // 1.
    const Camera* camera = View::m_mainView ? View::m_mainView->getCamera() : nullptr;
    const CameraControllerManager* director = CameraControllerManager::instance();
    if (!camera || camera->getMode() == 0 || !director || director->isTeleported())
        return false;
    // 2.
    AABB box(Vec2d(0.f, 0.f), Vec2d(0.f, 0.f));
    if (!director->getAABB(m_actor->getDepth(), box))
        return false;
    const Vec2d pos = m_actor->get2DPos();
    // 3. The border counts as inside.
    const bool inside = pos.x >= box.m_min.x && pos.x <= box.m_max.x && pos.y >= box.m_min.y && pos.y <= box.m_max.y;
    const Bor_ShooterControllerComponent_Template* tpl = getShooterTemplate();
    if (inside) {
        m_outOfScreenTime = 0.f;
    } else {
        // The limit has to be exceeded, not just reached: with a limit of 1.5 and frames of 0.5,
        // the fourth frame outside kills. A single frame inside starts the count over.
        m_outOfScreenTime += dt;
        if (m_outOfScreenTime > tpl->m_outOfScreenTime)
            return true;
    }
    // 4.
    const f32 mx = (box.m_max.x - box.m_min.x) * tpl->m_outOfScreenMargins.x;
    const f32 my = (box.m_max.y - box.m_min.y) * tpl->m_outOfScreenMargins.y;
    // This second limit has no delay. The margins are fractions of the box that move its sides
    // inward, or outward when negative: for x from 0 to 20, a margin of -0.1 puts the limits at -2
    // and 22.
    return pos.x < box.m_min.x + mx || pos.x > box.m_max.x - mx || pos.y < box.m_min.y + my || pos.y > box.m_max.y - my;
}

void Bor_ShooterControllerComponent::checkContacts() {
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!mover)
        return;
    const GameManager* game = GameManager::instance();
    Player* player = game ? game->getPlayer(getPlayerIndex()) : nullptr;
    // Immunity and a dead record switch off the hurting edges alone; fluid contact and crushing
    // are still handled.
    const bool skipHits = (player && player->isDead()) || m_immunityTime > 0.f;
    // A solid contact this close to the centre means the player is squeezed. At a radius of 0.5
    // the distance is 0.45, so a contact at 0.4 crushes and one at 0.48 does not.
    const f32 crushDistance = 0.9f * mover->getRadius();
    const Vec2d centre = m_actor->get2DPos();
    bool crushed = false;
    const PhysContactsContainer& contacts = mover->getContacts();
    for (u32 i = 0; i < contacts.size(); ++i) {
        const SCollidableContact& contact = contacts[i];
        // 1. The contact names the polyline as its body's owner.
        PolyLine* poly = flightPolyline(contact.m_owner);
        if (!poly)
            poly = flightPolyline(contact.m_collidable);
        if (!poly || contact.m_edgeIndex >= poly->getPosCount())
            continue;
        const PolyLineEdge& edge = poly->getEdgeAt(contact.m_edgeIndex);
        const GameMaterial_Template* material = World::getGameMaterial(edge.getGameMaterial());
        const bool solid = !material || material->isSolid();
        const Vec2d normal(-edge.getDirection().y, edge.getDirection().x);
        // 2.
        const Frise* frieze = poly->getOwnerFrise();
        const FriseConfig* config = frieze ? frieze->getConfig() : nullptr;
        if (config && config->m_buildMethod == FriseConfig::Build_Fluid) {
            setCurrentFluidContactPolyline(poly->getRef());
            if (m_fluidEdges.find(contact.m_edgeIndex) < 0)
                m_fluidEdges.push_back(contact.m_edgeIndex);
        }
        // 3. One hurting edge a frame at most.
        if (!skipHits) {
            Actor* owner = poly->getOwnerActor();
            const bool ownVacuumed = owner && m_vacuum.isVacuumedActor(ActorRef(owner));
            const Bor_GameMaterial_Template* hurting = DynamicCast<Bor_GameMaterial_Template>(material);
            if (hurting && hurting->getHurtLevel() != 0 && !ownVacuumed) {
                // The break below ends the whole loop, so later contacts are not tested for fluid
                // or crushing in this frame. A crush found earlier still kills after the loop.
                receiveDamage(1);
                bounceBackFromHit(normal, 0);
                break;
            }
        }
        // 4.
        if (solid && flightLength(contact.m_contactPoint - centre) <= crushDistance)
            crushed = true;
    }
    if (crushed)
        die();
}

} // namespace ZOK
