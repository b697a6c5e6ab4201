// What surrounds the hero, turned into state: a roof too low to stand
// under, characters landed on, the bouncy edge the mover touched, the
// current region that drags him and the mood zone.
#include <cmath>

#include "core/Assert.h"
#include "core/object/IRTTIObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "engine/frieze/Frise.h"
#include "engine/managers/RewardManager.h"
#include "engine/physics/PhysCollisionSolver.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/World.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

// An exact comparison with no tolerance, so even a tiny bounce direction counts as a bounce.
bool heroEnvZero(const Vec2d& v) { return v.x == 0.f && v.y == 0.f; }

// Never hands on the unset index: a missing manager or an index of all ones gives player 0.
u32 heroEnvMainPlayer() {
    const GameManager* game = GameManager::instance();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    const u32 index = game ? game->getMainIndexPlayer() : 0xFFFFFFFFu;
    return index == 0xFFFFFFFFu ? 0u : index;
}

} // namespace

const StringID& Bor_PlayerControllerComponent::currentRegionType() {
    // Built on the first call, so it does not depend on the order in which static objects of
    // different source files are set up. The returned reference stays good between calls.
    static const StringID id(0x914CEDEBu);
    return id;
}

const StringID& Bor_PlayerControllerComponent::moodZoneRegionType() {
    static const StringID id(0x549524DAu);
    return id;
}

// --- low roofs -------------------------------------------------------------------------

void Bor_PlayerControllerComponent::checkLowRoof() {
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    PhysWorld* world = PhysWorld::instance();
    ZOK_ASSERT_MSG(world, "the singletons record makes the physics world");
    // Leaves the low roof flag as it was; a missing shape or world does not clear it.
    if (!m_scaledStandShape || !m_actor || !mover || !world)
        return;
    const Vec2d pos = m_actor->get2DPos();
    const f32 angle = m_actor->getAngle();
    const PhysPhantom* phantom = getPhantom();
    // The overlap is tested at the phantom's place and angle when there is one; the height and ray
    // tests further down use the actor's.
    const Vec2d probePos = phantom ? phantom->getPos() : pos;
    const f32 probeAngle = phantom ? phantom->getAngle() : angle;
    PhysContactsContainer contacts;
    world->checkEncroachment(probePos, probePos, probeAngle, m_scaledStandShape, CollisionGroup_Environment,
                             m_actor->getDepth(), contacts);
    const f32 r = mover->getRadius();
    // Gravity turned by a quarter: (0, -1) gives (1, 0), the direction a level roof runs in.
    const Vec2d side(-m_currentGravityDir.y, m_currentGravityDir.x);
    const f32 c = std::cos(-angle);
    const f32 s = std::sin(-angle);
    bool lowRoof = false;
    // One edge that passes all the tests is enough, so the loop stops there.
    for (u32 i = 0; i < contacts.size() && !lowRoof; ++i) {
        const SCollidableContact& contact = contacts[i];
        if (contact.m_edgeIndex == PhysNoEdge)
            continue;
        const Vec2d rel = contact.m_contactPoint - pos;
        // The contact is turned by the negative angle into the actor's own frame, so above means
        // above his head at any tilt. With a radius of 0.5 only contacts more than 0.4 up are
        // kept.
        const f32 localY = rel.x * s + rel.y * c;
        if (!(localY > 0.8f * r))
            continue;
        // The contact names the polyline as the body's owner.
        PolyLine* polyline = AIUtils::getPolyLine(contact.m_owner);
        if (!polyline)
            polyline = AIUtils::getPolyLine(contact.m_collidable);
        // The hero's own polylines are no roof to him. The index is checked against the edge count
        // before getEdgeAt uses it.
        if (!polyline || polyline->getOwnerActor() == m_actor || AIUtils::getEdgeCount(polyline) <= contact.m_edgeIndex)
            continue;
        const PolyLineEdge& edge = polyline->getEdgeAt(contact.m_edgeIndex);
        // An edge without a material skips these exceptions and can still be a roof.
        if (const GameMaterial_Template* material = World::getGameMaterial(edge.getGameMaterial())) {
            const Bor_GameMaterial_Template* game = DynamicCast<Bor_GameMaterial_Template>(material);
            if ((game && game->isLowRoofIgnored()) || !material->isSolid())
                continue;
        }
        const Vec2d dir = edge.getDirection();
        // Drops edges more than 60 degrees off the side direction, where the cosine falls below
        // 0.5: those are walls. The absolute value makes the edge's running direction irrelevant.
        if (std::fabs(dir.x * side.x + dir.y * side.y) < 0.5f)
            continue;
        PhysRayCastContactsContainer rays;
        // The ray runs along the edge through the stand shape, so its entry and exit are fractions
        // of the edge's length.
        if (!PhysCollisionSolver::rayCast(edge.getPos(), edge.getPos() + edge.getVector(), m_scaledStandShape, pos,
                                          angle, rays) ||
            rays.size() == 0)
            continue;
        const f32 length = edge.getLength();
        // The stretch of edge inside the shape must be at least 0.1 long. On an edge of length 4,
        // entry 0.25 and exit 0.5 leave 1.0 and count; 0.49 and 0.51 leave 0.08, a mere graze.
        if (std::fabs(length * rays[0].m_entryT - length * rays[0].m_exitT) >= 0.1f)
            lowRoof = true;
    }
    // Acts only on a change, so the shape rule is not applied again on every call. The flag is set
    // first, then the rule.
    if (lowRoof != ((m_moveFlags & MoveFlag_LowRoof) != 0)) {
        setLowRoof(lowRoof ? 1 : 0);
        applyPhantomShapeRule();
    }
}

// --- landing on characters -------------------------------------------------------------------

bool Bor_PlayerControllerComponent::checkFallOnCharacter() {
    // Answers false on every path, also after a bounce. The outcome lies in the events sent and in
    // what processBounce changes, so a caller cannot learn of a bounce from the return value.
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    PhysWorld* world = PhysWorld::instance();
    ZOK_ASSERT_MSG(world, "the singletons record makes the physics world");
    if (!tpl || !mover || !m_actor || !world || !m_scaledStandShape)
        return false;
    // 1.
    if (m_playerDisabled || m_moveToPointActive)
        return false;
    // A mover stuck to an edge is not falling, with the wall slide as the one exception.
    if (mover->isStuck() && getCurrentState() != &m_stateWallSlide)
        return false;
    const Vec2d g = m_currentGravityDir;
    const Vec2d speed = mover->getSpeed();
    // Only the part of the speed along gravity counts: with gravity (0, -1), a speed of (3, -5)
    // gives 5. Sideways or upward motion alone cannot crush anybody.
    if (g.x * speed.x + g.y * speed.y < tpl->m_fallOnCharacterMinSpeed)
        return false;
    // 2. One list for every call: each character is crushed once a call.
    static SafeArray<ActorRef, 8, MemoryId::mId_Gameplay> processedActors;
    processedActors.clear();
    const Vec2d pos = m_actor->get2DPos();
    PhysContactsContainer contacts;
    world->collidePhantoms(pos, pos, m_actor->getAngle(), m_scaledStandShape, m_actor->getDepth(), CollisionGroup_Actor,
                           contacts);
    const bool mainPlayer = getPlayerIndex() == heroEnvMainPlayer();
    bool bounced = false;
    for (u32 i = 0; i < contacts.size(); ++i) {
        const SCollidableContact& contact = contacts[i];
        Actor* character = AIUtils::getActor(contact.m_owner);
        if (!character || character == m_actor)
            continue;
        const ActorRef ref(character);
        bool seen = false;
        for (const ActorRef& done : processedActors)
            seen = seen || done == ref;
        if (seen)
            continue;
        // Entered before the questions are asked, so a character that refuses is not asked again
        // through another of its contacts.
        processedActors.push_back(ref);
        // 3.1.
        EventInteractionQuery query;
        query.setSender(m_actor->getRef());
        character->onEvent(&query);
        if (query.getAnswer() != 1)
            continue;
        // 3.2.
        bool wasDead = false;
        // Asked before the crush, so that the reward in 3.5 is not given for a character that was
        // already dead. Other players skip the question because only the main player can earn it.
        if (mainPlayer) {
            EventQueryIsDead dead;
            dead.setSender(m_actor->getRef());
            character->onEvent(&dead);
            wasDead = dead.getIsDead() != 0;
        }
        // 3.3.
        EventCrushed crushed;
        crushed.setSender(m_actor->getRef());
        crushed.setFallVector(Vec2d(0.f, -1.f));
        crushed.setValue1(contact.m_contactPoint.x);
        crushed.setValue2(contact.m_contactPoint.y);
        crushed.setValue3(character->getDepth());
        crushed.setCrusherSize(
            u32(AIUtils::calculateCharacterSize(m_actor->getWorldInitialScale().y, m_actor->getScale().y)));
        // Preset to 1 and read back after the event: a receiver that leaves the value alone counts
        // as crushed, and one that refuses must clear it.
        crushed.setCrushed(1);
        character->onEvent(&crushed);
        // 3.4. One bounce for the call.
        if (crushed.getCrushed() && !bounced) {
            // Later characters in the list are still crushed, but they do not bounce the hero
            // again.
            bounced = true;
            // The push goes straight against gravity. The speed is the copy taken on entry, so
            // nothing the crush events did to the mover changes it.
            processBounce(0, Vec2d(-g.x, -g.y), 1, speed, StringID());
            m_bounceStimPos = contact.m_contactPoint;
            // A timer of -1 is left alone, and a template time of 0 turns this extension off.
            if (m_surfingHoldTimer != -1.f && tpl->m_crushBounceSurfTime != 0.f) {
                m_surfingHoldTimer = tpl->m_crushBounceSurfTime;
                mover->setSurfing(1);
            }
        }
        // 3.5.
        if (mainPlayer && !wasDead && m_specialLevelFlag) {
            EventQueryIsDead dead;
            dead.setSender(m_actor->getRef());
            character->onEvent(&dead);
            // The character must be dead by the time its crush event has returned; a later death
            // earns nothing here.
            if (dead.getIsDead()) {
                ZOK_ASSERT_MSG(RewardManager::instance(), "the singletons record makes the reward manager");
                if (RewardManager* rewards = RewardManager::instance())
                    rewards->Action_New(17, getPlayerIndex(), 1.f);
            }
        }
    }
    return false;
}

// --- the bounce-edge record ----------------------------------------------------------------------

void Bor_PlayerControllerComponent::setBounceEdgeCheck(const Vec2d& dir, u32 hurtLevel, ObjectRef polyline,
                                                       u32 edgeIndex, const Vec2d& speed, const StringID& material) {
    // Only stores the contact; checkBounceEdge turns it into a bounce. A second call before that
    // overwrites the first, so just the latest edge counts. The sender is emptied because this
    // record names an edge instead.
    m_bounceEdgeCheckDir = dir;
    m_bounceEdgeHurtLevel = hurtLevel;
    m_bounceEdgePolyline = polyline;
    m_bounceEdgeIndex = edgeIndex;
    m_bounceEdgeSpeed = speed;
    m_bounceEdgeMaterial = material;
    m_bounceSender = ObjectRef();
}

void Bor_PlayerControllerComponent::resetBounceEdgeCheck() {
    m_bounceEdgeCheckDir = Vec2d(0.f, 0.f);
    // All ones stands for unset, since 0 is a real level: it is the one passed for a bounce that
    // does not hurt.
    m_bounceEdgeHurtLevel = 0xFFFFFFFFu;
    m_bounceEdgePolyline = ObjectRef();
    m_bounceEdgeIndex = 0xFFFFFFFFu;
    m_bounceEdgeMaterial = StringID();
    m_bounceEdgeSpeed = Vec2d(0.f, 0.f);
    m_bounceSender = ObjectRef();
}

void Bor_PlayerControllerComponent::checkBounceEdge() {
    // 1.
    if (!heroEnvZero(m_bounceDir)) {
        // A bounce already under way wins. The record is dropped, not kept for later, so it cannot
        // fire once that bounce is over.
        resetBounceEdgeCheck();
        return;
    }
    // 2, 3.
    const Vec2d c = m_bounceEdgeCheckDir;
    // The stored direction turned by a quarter: (1, 0) gives (0, 1). Together with type 3 it
    // serves when the material is missing or names no bounce type.
    Vec2d d(-c.y, c.x);
    u32 type = 3;
    if (m_bounceEdgeMaterial.isValid())
        if (const Bor_GameMaterial_Template* material =
                DynamicCast<Bor_GameMaterial_Template>(World::getGameMaterial(m_bounceEdgeMaterial))) {
            // A reverse bounce comes first: it ignores the edge's direction and the material's own
            // type, and sends the hero against gravity.
            if (material->isReverseBounce()) {
                type = 4;
                d = Vec2d(-m_currentGravityDir.x, -m_currentGravityDir.y);
            } else if (material->getBounceType() != Bor_GameMaterial_Template::BounceType_None) {
                type = u32(material->getBounceType());
            }
        }
    // 4. The record's fields are copied before processBounce empties it.
    const ObjectRef polylineRef = m_bounceEdgePolyline;
    const u32 edgeIndex = m_bounceEdgeIndex;
    const u32 hurt = m_bounceEdgeHurtLevel;
    processBounce(hurt, d, type, m_bounceEdgeSpeed, m_bounceEdgeMaterial);
    // 5.
    if (!heroEnvZero(m_bounceDir)) {
        if (hurt != 0)
            setLastHitNature(2);
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        AIUtils::getPolyLine(polylineRef, edgeIndex, polyline, edge);
        // The owner hears of the bounce only if the edge can still be found after processBounce
        // has run.
        if (edge && polyline->getOwnerActor()) {
            EventBouncedOnPolyline bounced(polylineRef, edgeIndex, m_bounceDir);
            polyline->getOwnerActor()->onEvent(&bounced);
        }
    }
    // 6.
    resetBounceEdgeCheck();
}

// --- regions -------------------------------------------------------------------------------------

void Bor_PlayerControllerComponent::updateMoodZone() {
    // Worked out afresh on each call, so leaving the last zone clears it. Several zones at once
    // still give 1.
    m_moodValue = 0;
    for (const PolylineRegion& region : m_polylineRegions)
        if (region.m_region == moodZoneRegionType())
            m_moodValue = 1;
}

void Bor_PlayerControllerComponent::updateRegionCurrent(f32 dt) {
    // 1.
    if (isDead()) {
        // Death drops the current without adding its velocity to the mover, unlike leaving it in
        // step 3.
        m_regionCurrentPolyline = 0;
        m_regionCurrentVelocity = Vec2d(0.f, 0.f);
        return;
    }
    // 2. The first current that resolves and moves.
    ObjectRef found;
    Vec2d velocity(0.f, 0.f);
    for (const PolylineRegion& region : m_polylineRegions) {
        if (region.m_region != currentRegionType())
            continue;
        PolyLine* polyline = AIUtils::getPolyLine(region.m_polyline);
        if (!polyline || AIUtils::getEdgeCount(polyline) == 0)
            continue;
        // The first edge's material speaks for the whole polyline, which is why one without edges
        // is passed over above.
        const GameMaterial_Template* material = World::getGameMaterial(polyline->getEdgeAt(0).getGameMaterial());
        // A current at rest is skipped rather than chosen, so a moving one later in the list can
        // still take effect.
        if (!material || material->getConveyorSpeed() == 0.f)
            continue;
        f32 angle = 0.f;
        // The angle gives the direction of the flow, from the frieze first and else from the
        // owning actor. With neither there is no direction and the region is passed over.
        if (const Frise* frieze = polyline->getOwnerFrise())
            angle = frieze->getAngle();
        else if (const Actor* owner = polyline->getOwnerActor())
            angle = owner->getAngle();
        else
            continue;
        found = region.m_polyline;
        // The conveyor speed along that angle: a speed of 2 gives (2, 0) at angle 0 and (0, 2) at
        // 90 degrees. A negative speed flows the other way.
        velocity = Vec2d(std::cos(angle), std::sin(angle)) * material->getConveyorSpeed();
        break;
    }
    // 3. Leaving a current hands its motion over once.
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    // The stored velocity is still that of the previous call, which is why step 5 must come last.
    // Passing from one current straight into another hands the old motion over as well.
    if (found.getValue() != m_regionCurrentPolyline && m_regionCurrentPolyline != 0 && mover)
        mover->setSpeed(mover->getSpeed() + m_regionCurrentVelocity);
    // 4. Drifting with the current.
    if (found.isValid() && m_actor) {
        EventTeleport move;
        const Vec3d& pos = m_actor->getPos();
        // The drift moves the position directly and never enters the mover's speed, so without
        // step 3 it would stop dead at the region's border. A velocity of (2, 0) over 0.5 seconds
        // shifts him by 1.
        move.m_position = Vec3d(pos.x + velocity.x * dt, pos.y + velocity.y * dt, pos.z);
        move.m_angle = m_actor->getAngle();
        move.m_forceMove = 0;
        move.m_flip = 0;
        move.m_setFlip = 0;
        m_actor->onEvent(&move);
    }
    // 5.
    m_regionCurrentPolyline = found.getValue();
    // With no current found this is zero, so the next call has nothing left to hand over.
    m_regionCurrentVelocity = velocity;
}

} // namespace ZOK
