/*
 * Gathers helpers that several AI classes can call: medal slot progress, access to score and
 * geyser components, collision tests, direction snapping and shape building. They keep no state of
 * their own; what must last between calls, such as the previous nose outline or a scaled shape
 * copy, is held by the caller and passed by reference. Missing actors, components or managers
 * generally give null, zero or false. The collision helpers work on world positions, while
 * setupNoseShape turns its points into the actor's local space.
 */
#include "game/ai/Bor_AIUtils.h"

#include <algorithm>
#include <cmath>

#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/PhysComponent.h"
#include "engine/events/EventManager.h"
#include "engine/physics/PhysCollisionSolver.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineEdge.h"
#include "engine/world/World.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/Bor_PersistentGameData.h"
#include "game/collectibles/Bor_AIScoreGletBehavior.h"
#include "game/collectibles/Bor_CageAIComponent.h"
#include "game/collectibles/Bor_ScoreGletAIComponent.h"
#include "game/events/Bor_HUDEvents.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/procedural/Bor_GeyserPlatformAIComponent.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"

namespace ZOK {

namespace {

// The challenge bits of the level record the slot kinds test.
constexpr u32 ChallengeTimeAttack = 0x1u;
constexpr u32 ChallengeGletFirst = 0x2u;
constexpr u32 ChallengeGletLater = 0x4u;
constexpr u32 ChallengeKind3 = 0x10u;

// The excluded bits hide a challenge that the level record already holds: with a mask of 0x3 and
// 0x1 excluded, bit 0x1 counts as not won and 0x2 still counts.
bool brizzleChallengeWon(const Bor_PersistentGameData_Level& level, u32 bit, u32 excluded) {
    return (level.m_challengeMask & bit) != 0 && (excluded & bit) == 0;
}

// The vector over its length; (0, 0) when it is (nearly) zero.
Vec2d unitOrZero(const Vec2d& v) {
    const f32 sq = v.sqrnorm();
    // The limit is on the squared length, so vectors up to 1e-5 long count as zero and the
    // division below stays away from 0.
    if (sq <= 1e-10f)
        return Vec2d(0.f, 0.f);
    const f32 len = std::sqrt(sq);
    return Vec2d(v.x / len, v.y / len);
}

// The point of the edge closest to p.
Vec2d closestOnEdge(const PolyLineEdge& edge, const Vec2d& p) {
    const Vec2d& start = edge.getPos();
    const Vec2d& dir = edge.getDirection();
    // The edge direction is taken as a unit vector, so t is a distance along the edge. On an edge
    // of length 4 a projection of 6 is clamped to 4, which gives the end point.
    const f32 t = std::clamp((p - start).dot(dir), 0.f, edge.getLength());
    return start + dir * t;
}

// The edge is solid unless its material blocks from one side only.
bool isSolidEdge(const GameMaterial_Template* material) { return !material || material->isSolid(); }

Actor* scoreGletActor() { return ActorRef(Bor_AIScoreGletBehavior::m_thisObjectRef).getActor(); }

} // namespace

// Bit i of the result stands for medal slot i. With a cage slot whose cage is broken, a time
// attack not won and a first glet slot won, the mask is binary 101, which is 5, and allWon is 0.
u32 Bor_AIUtils::computeBrizzleMask(const StringID& mapType, const Bor_PersistentGameData_Level* level, Actor* cage,
                                    u32 excludedChallenges, int& allWon) {
    // Set before the early returns, so a missing mission or level reports 0.
    allWon = 0;
    const Bor_GameManager* game = Bor_GameManager::get();
    const Bor_GameManagerConfig_Template* config = game ? game->getTemplate() : nullptr;
    const MissionConfig* mission = config ? config->findMissionConfigByType(mapType, 1) : nullptr;
    if (!mission || !level)
        return 0;
    // The cage actor's own slot never counts: the medal tells its Brizzle
    // won now from one owned before.
    const Bor_CageAIComponent* cageComponent = cage ? cage->GetComponent<Bor_CageAIComponent>() : nullptr;
    const i32 ownCage = cageComponent ? cageComponent->getCageIndex() : -1;
    u32 mask = 0;
    u32 won = 0;
    u32 bit = 1;
    bool firstGlet = true;
    const u32 brokenCages = level->getBrokenCageMask();
    for (const MedalSlotConfig& slot : mission->m_medalSlots) {
        bool ok = false;
        switch (int(slot.m_kind)) {
        case MedalSlotConfig::Kind_Cage: {
            // Bits past the mask's 32 are never set.
            const u32 cage = u32(slot.m_value1) & 63u;
            // The range test stands before the shift, because shifting a 32-bit value by 32 or
            // more is undefined.
            ok = slot.m_value1 != ownCage && cage < 32 && ((brokenCages >> cage) & 1u) != 0;
        } break;
        case MedalSlotConfig::Kind_TimeAttack:
            ok = brizzleChallengeWon(*level, ChallengeTimeAttack, excludedChallenges);
            break;
        case MedalSlotConfig::Kind_GletAttack:
            // The first glet slot tests one bit and later ones another. The flag drops whether or
            // not that first slot was won, so the order of the slots in the config matters.
            ok = brizzleChallengeWon(*level, firstGlet ? ChallengeGletFirst : ChallengeGletLater, excludedChallenges);
            firstGlet = false;
            break;
        case 3:
            ok = brizzleChallengeWon(*level, ChallengeKind3, excludedChallenges);
            break;
        default:
            break;
        }
        if (ok) {
            mask |= bit;
            ++won;
        }
        // Moves on for lost and unknown slots too, which keeps bit positions equal to slot
        // positions.
        bit <<= 1;
    }
    // A slot left out as the cage's own or as an excluded challenge counts as not won, so allWon
    // stays 0 in that case. A mission with no slots gives 1.
    allWon = won == u32(mission->m_medalSlots.size()) ? 1 : 0;
    return mask;
}

// Gives null while the actor is running some other behaviour, even if it owns this one.
Bor_AIScoreGletBehavior* Bor_AIUtils::fetchScoreGletBehavior() {
    Actor* actor = scoreGletActor();
    const AIComponent* ai = actor ? actor->GetComponent<AIComponent>() : nullptr;
    AIBehavior* current = ai ? ai->getCurrentBehavior() : nullptr;
    return current ? DynamicCast<Bor_AIScoreGletBehavior>(current) : nullptr;
}

Bor_ScoreGletAIComponent* Bor_AIUtils::fetchScoreGletComponent() {
    Actor* actor = scoreGletActor();
    return actor ? actor->GetComponent<Bor_ScoreGletAIComponent>() : nullptr;
}

// Returned as a plain component so that callers need not know the geyser class. The three
// functions below cast it back without a check, so they must be given a pointer obtained here or
// null.
ActorComponent* Bor_AIUtils::findGeyser(const Actor* actor) {
    return actor ? actor->GetComponent<Bor_GeyserPlatformAIComponent>() : nullptr;
}

void Bor_AIUtils::openGeyser(ActorComponent* geyser) {
    if (geyser)
        static_cast<Bor_GeyserPlatformAIComponent*>(geyser)->open();
}

void Bor_AIUtils::closeGeyser(ActorComponent* geyser) {
    if (geyser)
        static_cast<Bor_GeyserPlatformAIComponent*>(geyser)->close();
}

bool Bor_AIUtils::isGeyserOpen(const ActorComponent* geyser) {
    return geyser && static_cast<const Bor_GeyserPlatformAIComponent*>(geyser)->getState() == 1;
}

// Tests a circle at the actor's position and returns the first contact edge that squashes it. A
// solid edge on a shape that does not move counts on contact; an edge on a moving polyline must
// have passed over the position since its previous state or lie within the radius. The result
// depends on the contact order, since an owner's refusal ends the search.
const PolyLineEdge* Bor_AIUtils::getSquashingPolyline(const Actor* actor, ObjectRef ignoredPolyline,
                                                      const PolyLineEdge* groundEdge, f32, f32 radius) {
    const PhysWorld* world = PhysWorld::instance();
    if (!actor || !world)
        return nullptr;
    const Vec2d pos = actor->get2DPos();
    const PhysShapeCircle circle(radius);
    PhysContactsContainer contacts;
    world->checkEncroachment(pos, pos, actor->getAngle(), &circle, ECollisionFilter(2), actor->getDepth(), contacts);
    for (u32 i = 0; i < contacts.size(); ++i) {
        const SCollidableContact& contact = contacts[i];
        // A contact without an edge has no polyline edge to look up.
        if (contact.m_edgeIndex == PhysNoEdge)
            continue;
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        // The polyline is the collidable's owner.
        AIUtils::getPolyLine(contact.m_collidable, contact.m_edgeIndex, polyline, edge);
        // The collidable is tried first, then the contact's owner; a contact that yields no edge
        // either way is skipped.
        if (!polyline || !edge)
            AIUtils::getPolyLine(contact.m_owner, contact.m_edgeIndex, polyline, edge);
        if (!polyline || !edge)
            continue;
        Actor* owner = polyline->getOwnerActor();
        // An actor cannot be squashed by its own polyline.
        if (owner == actor)
            continue;
        const GameMaterial_Template* material = World::getGameMaterial(edge->getGameMaterial());
        const bool solid = isSolidEdge(material);
        // A one-sided ground edge is let through just far enough for its owner to be asked below;
        // the later test on solid then drops it.
        if (!solid && edge != groundEdge)
            continue;
        const Bor_GameMaterial_Template* game = DynamicCast<Bor_GameMaterial_Template>(material);
        if (game && game->isNeverSquashing())
            continue;
        if (owner) {
            EventQueryCanStickOrCollide query;
            query.setSender(actor->getRef());
            owner->onEvent(&query);
            // An owner that refuses the collision protects the actor from
            // every other edge too.
            if (query.getMayCollide() == 0)
                return nullptr;
        }
        if (!solid)
            continue;
        const PhysShapeMovingPolyline* moving = DynamicCast<PhysShapeMovingPolyline>(polyline->getPhysShape());
        if (!moving)
            return edge;
        // Reached for moving polylines alone: a solid edge on a shape that does not move has
        // already been returned, even if its polyline is the ignored one.
        if (polyline->getRef() == ignoredPolyline)
            continue;
        const PolyLine& previous = moving->getPreviousPolyline();
        // A copy without that edge (the polyline grew) cannot tell a pass.
        if (contact.m_edgeIndex >= previous.getPosCount())
            continue;
        const PolyLineEdge& before = previous.getEdgeAt(contact.m_edgeIndex);
        // Suppose the body is at (0, 0) and an edge with direction (1, 0) rises from y = -0.1 to y
        // = 0.2. Then a is (0, -1), b is (0, 0.2) and m is (0, 1). Both dot products are -1, so
        // the edge has crossed the body from the side m points away from. Approaching from the
        // other side fails the first test.
        const Vec2d a = unitOrZero(closestOnEdge(before, pos) - pos);
        // Left at full length, because it is also compared with the radius below.
        const Vec2d b = closestOnEdge(*edge, pos) - pos;
        const Vec2d m(-before.getDirection().y, before.getDirection().x);
        const bool crossed = a.dot(m) < -1e-5f && a.dot(unitOrZero(b)) < -1e-5f;
        if (crossed || b.sqrnorm() <= radius * radius)
            return edge;
    }
    return nullptr;
}

// The result lies along the line from pos to the other actor, so a negative strength pushes away
// from it. With both radii 1, a distance of 1 and a strength of 4, the falloff is 1 - 1/4 = 0.75;
// a neighbour leaving at half the normaliser halves that, giving 1.5.
Vec2d Bor_AIUtils::getSoftCollForce(Actor* other, const Vec2d& pos, f32 radius, f32 speedNormalizer, f32 strength) {
    const PhysComponent* phys = other ? other->GetComponent<PhysComponent>() : nullptr;
    if (!phys)
        return Vec2d(0.f, 0.f);
    Bor_EventQueryAIData query;
    other->onEvent(&query);
    const f32 r2 = query.m_softCollRadius;
    // A radius of 0 after the query means this actor takes no part in soft collision.
    if (r2 == 0.f)
        return Vec2d(0.f, 0.f);
    const Vec2d d = other->get2DPos() - pos;
    const f32 reach = radius + r2;
    const f32 sq = d.sqrnorm();
    // Exactly at the body the push has no direction: none.
    if (sq > reach * reach || sq <= 0.f)
        return Vec2d(0.f, 0.f);
    const Vec2d n = d * (1.f / std::sqrt(sq));
    const f32 falloff = 1.f - sq / (reach * reach);
    // Positive when the other actor moves away from pos. An approaching one gives a negative value
    // and keeps the full factor of 1.
    const f32 s = phys->getSpeed().dot(n);
    f32 factor = 1.f;
    if (s >= 0.f)
        // A normaliser not above 0 gives a neighbour moving away the whole
        // reduction and one at rest none.
        factor = 1.f - (speedNormalizer > 0.f ? std::clamp(s / speedNormalizer, 0.f, 1.f) : (s > 0.f ? 1.f : 0.f));
    return n * (strength * falloff * factor);
}

// Snaps a direction to right, left or one of the four diagonals; straight up and down are not
// among the results. A direction at 80 degrees becomes 45 and one at 100 becomes 135. Equal points
// give an angle of 0 and so the direction (1, 0), not a zero vector.
Vec2d Bor_AIUtils::getRadialConstrainedDir(const Vec2d& from, const Vec2d& to) {
    const Vec2d d = unitOrZero(to - from);
    f32 theta = 0.f;
    if (d.x != 0.f || d.y != 0.f) {
        // acos covers the upper half turn, and the lower half is mirrored to bring theta into 0 to
        // 2 pi. The clamp keeps a component that rounding has pushed just past 1 from producing
        // NaN.
        const f32 c = std::acos(std::clamp(d.x, -1.f, 1.f));
        theta = d.y >= 0.f ? c : MTH_2PI - c;
    }
    // The limits of the six directions, each interval closed below.
    struct Snap {
        f32 below;
        f32 angle;
    };
    static constexpr Snap snaps[] = {
        {MTH_PI / 8.f, 0.f},
        {MTH_PI / 2.f, MTH_PI / 4.f},
        {7.f * MTH_PI / 8.f, 3.f * MTH_PI / 4.f},
        {9.f * MTH_PI / 8.f, MTH_PI},
        {3.f * MTH_PI / 2.f, 5.f * MTH_PI / 4.f},
        {15.f * MTH_PI / 8.f, 7.f * MTH_PI / 4.f},
    };
    // Also the answer for angles from 15/8 pi upward, which match no entry and belong to the
    // sector around 0.
    f32 snapped = 0.f;
    for (const Snap& snap : snaps)
        if (theta < snap.below) {
            snapped = snap.angle;
            break;
        }
    return unitOrZero(Vec2d(std::cos(snapped), std::sin(snapped)));
}

// Builds the area swept between the previous outline and the current one as a single polygon. With
// 3 points it has 6 corners: the current points 0, 1, 2 and then the previous points 2, 1, 0,
// which closes the ring without crossing over. The caller must keep previousPoints from one call
// to the next.
bool Bor_AIUtils::setupNoseShape(const Actor* actor, const AnimLightComponent* anim, const StringID& polylineName,
                                 PhysShapePolygon& shape, SafeArray<Vec2d>& scratch, SafeArray<Vec2d>& previousPoints) {
    if (!actor || !anim)
        return false;
    u32 n = 0;
    const Vec2d* points = anim->getCurrentPolylinePointBuffer(polylineName, &n);
    if (!points || n <= 1)
        return false;
    // The first call, or an outline whose point count changed, only
    // records: the two outlines cannot be paired point by point.
    if (previousPoints.size() != n) {
        previousPoints.clear();
        for (u32 i = 0; i < n; ++i)
            previousPoints.push_back(points[i]);
        return false;
    }
    const Vec2d origin = actor->get2DPos();
    // Both outlines go through the actor's current position and angle. The previous points are
    // kept untransformed, so the actor's own movement since the last call is part of the swept
    // area.
    const f32 turn = -actor->getAngle();
    auto local = [&](const Vec2d& p) { return (p - origin).Rotate(turn); };
    scratch.clear();
    // The two branches walk the same ring in opposite directions. Mirroring an outline reverses
    // its winding, and swapping the order makes up for that.
    if (!actor->isFlipped()) {
        for (u32 i = 0; i < n; ++i)
            scratch.push_back(local(points[i]));
        for (u32 i = n; i-- > 0;)
            scratch.push_back(local(previousPoints[i]));
    } else {
        for (u32 i = 0; i < n; ++i)
            scratch.push_back(local(previousPoints[i]));
        for (u32 i = n; i-- > 0;)
            scratch.push_back(local(points[i]));
    }
    shape.setPoints(scratch.data(), scratch.size());
    shape.setFlipped(0);
    shape.buildEdges();
    // Done after the polygon is filled, since the old points are needed until then.
    for (u32 i = 0; i < n; ++i)
        previousPoints[i] = points[i];
    return true;
}

bool Bor_AIUtils::isBubblePrize(const Actor* actor) {
    const AIComponent* ai = actor ? actor->GetComponent<AIComponent>() : nullptr;
    // The test is that the actor has a behaviour of this name, not that it is the current one.
    return ai && ai->getBehaviorFromName(StringID("BubblePrizeBehavior")) != nullptr;
}

void Bor_AIUtils::showBossMedal(ActorRef medalTarget, ActorRef sender) {
    EventManager* events = EventManager::instance();
    if (!events)
        return;
    Bor_EventShowBrizzleMedal medal;
    medal.setSender(sender.getObjectRef());
    medal.m_cage = 0;
    medal.m_boss = 1;
    medal.m_sequence = 1;
    medal.m_sequence2 = 0;
    medal.m_endLevel = 1;
    medal.m_challenge = 0;
    medal.m_noTimeAttack = 1;
    medal.m_noGletAttack2 = 1;
    medal.m_noGletAttack4 = 1;
    // The medal target travels inside the event, apart from the sender set above.
    medal.m_sequenceActor = medalTarget.getObjectRef();
    medal.m_extraFlags = 0;
    events->broadcastEvent(&medal);
}

// The copy belongs to the caller's pointer, which must start as null or as a shape that may be
// deleted. It is reused while the class matches and replaced when the source changes class; the
// scaled contents are refreshed on each call.
void Bor_AIUtils::updateScaledShapeCopy(const PhysShape& source, PhysShape*& copy, const Vec2d& scale) {
    if (!copy || copy->GetObjectClassCRC() != source.GetObjectClassCRC()) {
        PhysWorld* world = PhysWorld::instance();
        ObjectFactory* factory = world ? world->getShapeFactory() : nullptr;
        PhysShape* made = factory ? factory->CreateObject<PhysShape>(source.GetObjectClassCRC()) : nullptr;
        // The old copy goes even when no new shape could be made, which leaves the pointer null
        // and skips the scaling below.
        delete copy;
        copy = made;
        if (PhysShapePolygon* polygon = DynamicCast<PhysShapePolygon>(copy))
            polygon->setFlipped(0);
    }
    if (copy)
        PhysShape::CopyShapeScaled(&source, copy, scale);
}

bool Bor_AIUtils::collideQueriedShape(const Actor& asker, Actor& other, const PhysSweepInfo& mine,
                                      PhysContactsContainer& contacts) {
    EventQueryPhysShape query;
    query.setSender(asker.getRef());
    other.onEvent(&query);
    // Cleared before the shape is checked, so a false result leaves no contacts from an earlier
    // call.
    contacts.clear();
    if (!query.getShape())
        return false;
    PhysSweepInfo theirs;
    // The same position is passed as start and end, so the other shape is taken as standing still;
    // any movement has to be in the sweep the caller prepared.
    PhysCollisionSolver::calculateSweepInfo(query.getPosition(), query.getPosition(), query.getAngle(),
                                            query.getShape(), theirs);
    PhysCollisionSolver::collide(mine, theirs, contacts);
    return contacts.size() != 0;
}

} // namespace ZOK
