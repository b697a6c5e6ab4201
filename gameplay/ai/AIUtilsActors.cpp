// The AI utilities about actors: factions, players, the closest candidate in
// a range, a box or a polygon, looks and places, events, alpha and
// animation tests. Candidates are visited where they are kept (the AI
// manager's layer, the player slots): nothing is allocated.
#include <cmath>

#include "core/id/IdServer.h"
#include "core/math/Angle.h"
#include "core/math/MathConstants.h"
#include "core/object/IRTTIObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimTree.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/CameraModifierComponent.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/GraphicComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/FriezeEvents.h"
#include "engine/frieze/Frise.h"
#include "engine/scene/GraphicAlpha.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/scene/SubSceneActor.h"
#include "engine/world/DepthRange.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

namespace aiutils_detail {

// Declared by hand rather than through a header, so the signature has to stay the same as the
// definition's or the link fails. getAngleAndFlipped and mirrorVector use it to turn dot products
// of unit vectors into angles.
f32 clampedAcos(f32 v); // AIUtils.cpp

// Answers 0 while there is no faction manager, so every faction test built on it fails instead of
// crashing during start-up or shutdown.
int interacts(u32 a, u32 b, Interaction bit) {
    const FactionManager* factions = FactionManager::instance();
    return factions ? factions->hasInteraction(a, b, bit) : 0;
}

// Returns the whole bit set for the pair, so a caller that needs two answers, as isEnemy does for
// enemy and damage, makes one look-up. No manager gives no bits.
u32 interactions(u32 a, u32 b) {
    const FactionManager* factions = FactionManager::instance();
    return factions ? factions->getInteractions(a, b) : 0u;
}

// The faction the AI manager files a record under: its own, 0 for none.
u32 factionOf(const AIData* data) { return (data && data->m_faction != AIData::NoFaction) ? data->m_faction : 0u; }

// Calls fn(actor) for every actor the AI manager files on the layer, in its
// order, with which the faction has the interaction; fn answers false to
// stop. The faction's row of the faction table is read once, and each
// record's reference is resolved through the id server directly (the
// queries walk whole layers, often every frame).
template <class Fn>
void forEachInteractingOn(const AIManager::DepthRangeData& layer, u32 faction, Interaction interaction, Fn&& fn) {
    // Without either manager fn is never called; the closest queries then end with null and a
    // count of 0.
    const FactionManager* factions = FactionManager::instance();
    const IdServer* ids = IdServer::instance();
    if (!factions || !ids)
        return;
    // row stays null until getInteractionRow fills it, and known is the number of faction ids that
    // can be indexed in it.
    const u32* row = nullptr;
    const u32 known = factions->getInteractionRow(faction, row);
    // fn runs while the layer's own record map is being walked. The callbacks passed here only
    // measure or collect actors; one that sent events could change the map under the loop, so
    // collect first if that is needed.
    for (const AIRecordMap::Entry& record : layer.m_aiData) {
        // The faction filed under the candidate's depth: this record's,
        // since AI components move their record with their depth.
        const u32 theirs = factionOf(record.second);
        // The bound check has to come before the indexing: a record whose faction is at or past
        // the row's length is skipped, and with known at 0 the row is never read at all.
        if (theirs >= known || !(row[theirs] & u32(interaction)))
            continue;
        // The record's reference may no longer resolve, and ids can name objects other than
        // actors; both are skipped here, which is what makes the static_cast below valid.
        BaseObject* object = ids->getObject(record.first.getObjectRef());
        if (!object || object->getObjectType() != BaseObject::eActor)
            continue;
        if (!fn(static_cast<Actor*>(object)))
            return;
    }
}

// For callers that already know the faction. A depth on which nothing is filed has no layer, and
// then fn is never called.
template <class Fn>
void forEachInteracting(u32 faction, Interaction interaction, const DepthRange& depth, Fn&& fn) {
    const AIManager* ai = AIManager::instance();
    // The first record of that layer is the one filed.
    if (const AIManager::DepthRangeData* layer = ai ? ai->getLayer(depth) : nullptr)
        forEachInteractingOn(*layer, faction, interaction, fn);
}

// The players, in slot order, that pass the tests: live (active, not dead,
// the current actor resolves) or only active (getActivePlayer), on a depth
// when one is given. fn(actor, player) answers false to stop.
template <class Fn>
void forEachPlayer(bool live, const DepthRange* depth, Fn&& fn) {
    // Shared by the live and the active player queries, which differ only in how a slot's actor is
    // found. The player passed to fn is non-null in both modes.
    const GameManager* game = GameManager::instance();
    if (!game)
        return;
    // The count is capped at s_maxPlayers, so a fixed array of that size, such as the one in
    // sendEventToLivePlayers, can hold every actor this loop reports.
    const u32 count =
        game->getMaxPlayerCount() < AIUtils::s_maxPlayers ? game->getMaxPlayerCount() : AIUtils::s_maxPlayers;
    for (u32 i = 0; i < count; ++i) {
        Player* player = game->getPlayer(i);
        Actor* actor = nullptr;
        if (live) {
            if (!player || !player->isActive() || player->isDead())
                continue;
            // The current actor is held by reference and may not resolve, for instance between two
            // spawns; the null test below then drops the slot.
            actor = AIUtils::getActor(player->getCurrentActor());
        } else {
            // A slot without its player (a game manager whose players are
            // not made yet) has no actor.
            actor = player ? game->getActivePlayer(i) : nullptr;
        }
        if (!actor)
            continue;
        if (depth) {
            const f32 z = actor->getDepth();
            const f32 d = depth->getValue();
            // A half-open band one unit wide around the depth: for depth 3, an actor at 2.5 passes
            // and one at 3.5 belongs to the next band. Written as a negated test, it also rejects
            // a NaN depth.
            if (!(z >= d - 0.5f && z < d + 0.5f))
                continue;
        }
        if (!fn(actor, player))
            return;
    }
}

// The range test of the closest queries over candidates visited by
// forEach(fn); stops at the first that passes when firstOnly.
template <class ForEach>
Actor* closestInRange(ForEach&& forEach, Actor* actor, int flipped, f32 range, int bothSides, u32* outCount,
                      int skipSameFlip, bool firstOnly) {
    // Zeroed before the null test, so the caller reads a defined count even when there is no
    // actor.
    if (outCount)
        *outCount = 0;
    if (!actor)
        return nullptr;
    // Only a one-sided query reads the look direction (a rotation).
    const Vec2d look = bothSides ? Vec2d::Right : AIUtils::getLookDir(actor->getAngle(), flipped);
    const Vec2d origin = actor->get2DPos();
    // Distances are compared squared to avoid a square root per candidate. The sign of range is
    // lost here, and a range of 0 matches nobody because the test below is strict.
    const f32 range2 = range * range;
    f32 best = MTH_HUGE;
    u32 count = 0;
    Actor* result = nullptr;
    forEach([&](Actor* candidate) {
        if (candidate == actor)
            return true;
        // flipped is compared as a value, not as a truth value, so it should be the same 0 or 1
        // that isFlipped() yields.
        if (skipSameFlip && candidate->isFlipped() == flipped)
            return true;
        const Vec2d d = candidate->get2DPos() - origin;
        // Only candidates strictly in front remain: one exactly beside the actor, or at its very
        // position, has a dot product of 0 and is dropped. With look (1, 0), an offset of (2, 5)
        // passes and (0, 5) does not.
        if (!bothSides && !(d.dot(look) > 0.f))
            return true;
        const f32 d2 = d.sqrnorm();
        if (!(d2 < range2))
            return true;
        ++count;
        // Strictly less, so of two candidates at the same distance the first one visited is kept.
        // That makes the order of forEach matter for ties.
        if (d2 < best) {
            best = d2;
            result = candidate;
        }
        // With firstOnly the walk ends at the first match, so the result then only proves that one
        // exists; it need not be the nearest, and the count is 1.
        return !firstOnly;
    });
    if (outCount)
        *outCount = count;
    return result;
}

// The nearest to pos of the candidates that pass inside(candidate).
template <class ForEach, class Inside>
Actor* closestInside(ForEach&& forEach, const Actor* self, const Vec2d& pos, Inside&& inside, u32* outCount) {
    // self may be null, in which case nobody is excluded; the position queries use that. Unlike
    // closestInRange there is no early stop, so the count covers every candidate that passes.
    f32 best = MTH_HUGE;
    u32 count = 0;
    Actor* result = nullptr;
    forEach([&](Actor* candidate) {
        // The identity test comes first, so the actor never counts itself even though its own
        // position usually lies in its box.
        if (candidate == self || !inside(candidate))
            return true;
        ++count;
        const f32 d2 = (candidate->get2DPos() - pos).sqrnorm();
        if (d2 < best) {
            best = d2;
            result = candidate;
        }
        return true;
    });
    if (outCount)
        *outCount = count;
    return result;
}

// The box is in world space and its edges count as inside: with x from 0 to 10, a candidate at 10
// passes. Only the candidate's position is tested, not its extents. The box is copied into the
// predicate, which therefore does not depend on the argument's lifetime.
auto inBox(const AABB& box) {
    return [box](const Actor* candidate) {
        const Vec2d p = candidate->get2DPos();
        return p.x >= box.m_min.x && p.x <= box.m_max.x && p.y >= box.m_min.y && p.y <= box.m_max.y;
    };
}

// A null polygon contains nobody, so the query returns null with a count of 0 instead of failing.
auto inPolygon(const PhysShapePolygon* polygon) {
    return [polygon](const Actor* candidate) { return polygon && polygon->isPointInside(candidate->get2DPos()); };
}

// Adapts a list to the forEach(fn) form that closestInRange and closestInside expect. It keeps a
// reference, so the list must outlive the returned object. Null entries are skipped, so the
// callbacks may dereference what they get.
auto overList(const AIUtils::ActorList& list) {
    return [&list](auto&& fn) {
        for (u32 i = 0; i < list.size(); ++i)
            if (list[i] && !fn(list[i]))
                return;
    };
}

// The actor's own faction is the one filed on its layer (getFaction), the
// layer its query walks: one look-up finds both.
auto overInteracting(Interaction interaction, const Actor* actor) {
    // The actor is dereferenced when the walk runs, not when this object is made; callers test it
    // for null beforehand.
    return [interaction, actor](auto&& fn) {
        const AIManager* ai = AIManager::instance();
        const AIManager::DepthRangeData* layer = ai ? ai->getLayer(DepthRange(actor->getDepth())) : nullptr;
        if (!layer)
            return;
        // An actor with no record on the layer falls back to faction 0 and is still matched
        // through that faction's row.
        const auto own = layer->m_aiData.find(ActorRef(actor));
        const u32 faction = own != layer->m_aiData.end() ? factionOf(own->second) : 0u;
        forEachInteractingOn(*layer, faction, interaction, fn);
    };
}

// The depth is copied because callers pass a temporary; the pointer given to forEachPlayer refers
// to that copy. The answer of fn is passed on, so an early stop still works.
auto overLivePlayers(const DepthRange& depth) {
    return [depth](auto&& fn) { forEachPlayer(true, &depth, [&fn](Actor* a, Player*) { return fn(a); }); };
}

// The attacker's faction of a hit: its own when valid, else its sender's.
u32 attackerFaction(const HitStim* stim, const Actor* sender) {
    // stim must not be null here; both callers have already resolved the sender through it.
    return stim->getFactionField() != HitStim::NoFaction ? stim->getFactionField() : AIUtils::getFaction(sender);
}

} // namespace aiutils_detail

using aiutils_detail::clampedAcos;

// --- factions ---------------------------------------------------------------------

i32 AIUtils::isTarget(u32 a, u32 b) { return aiutils_detail::interacts(a, b, Interaction_Target); }

// outDamage is optional and is written whether or not the pair are enemies, since damage and
// enmity are separate bits: a pair can have either one alone.
i32 AIUtils::isEnemy(u32 a, u32 b, int* outDamage) {
    const u32 bits = aiutils_detail::interactions(a, b);
    if (outDamage)
        *outDamage = (bits & Interaction_Damage) ? 1 : 0;
    return (bits & Interaction_Enemy) ? 1 : 0;
}

i32 AIUtils::isEnemyHit(const HitStim* stim, u32 faction, int* outDamage) {
    const Actor* sender = stim ? getActor(stim->getSender()) : nullptr;
    // Without a stim or a sender that resolves, the hit counts as not hostile and outDamage keeps
    // whatever value the caller put in it.
    if (!sender)
        return 0;
    const u32 bits = aiutils_detail::interactions(faction, aiutils_detail::attackerFaction(stim, sender)) & 7u;
    if (outDamage)
        *outDamage = (bits & Interaction_Damage) ? 1 : 0;
    return (bits & Interaction_Enemy) ? 1 : 0;
}

// The sender must resolve even when the stim carries its own faction, so a hit whose sender is
// gone does no damage by this test.
i32 AIUtils::isDamageHit(const HitStim* stim, u32 faction) {
    const Actor* sender = stim ? getActor(stim->getSender()) : nullptr;
    if (!sender)
        return 0;
    return aiutils_detail::interacts(faction, aiutils_detail::attackerFaction(stim, sender), Interaction_Damage);
}

// Appends to out without clearing it, so several factions or depths can be gathered in one list; a
// caller reusing a list must clear it first.
void AIUtils::getActorsByInteraction(u32 faction, Interaction interaction, const DepthRange& depth, ActorList& out) {
    aiutils_detail::forEachInteracting(faction, interaction, depth, [&out](Actor* a) {
        out.push_back(a);
        return true;
    });
}

// Enemies here are the factions with the Interaction_Target bit, not the Interaction_Enemy bit
// that isEnemy tests. getClosestEnemy and hasEnemyInRange follow the same choice.
void AIUtils::getEnemies(u32 faction, const DepthRange& depth, ActorList& out) {
    getActorsByInteraction(faction, Interaction_Target, depth, out);
}

// --- players ----------------------------------------------------------------------

namespace aiutils_detail {

// Common body of the four player getters below. It appends in slot order and leaves what out
// already holds; a null depth means all depths.
void appendPlayers(bool live, const DepthRange* depth, AIUtils::ActorList& out) {
    forEachPlayer(live, depth, [&out](Actor* a, Player*) {
        out.push_back(a);
        return true;
    });
}

} // namespace aiutils_detail

void AIUtils::getLivePlayers(const DepthRange& depth, ActorList& out) {
    aiutils_detail::appendPlayers(true, &depth, out);
}
void AIUtils::getLivePlayers(ActorList& out) { aiutils_detail::appendPlayers(true, nullptr, out); }
void AIUtils::getPlayers(const DepthRange& depth, ActorList& out) { aiutils_detail::appendPlayers(false, &depth, out); }
void AIUtils::getPlayers(ActorList& out) { aiutils_detail::appendPlayers(false, nullptr, out); }

void AIUtils::getLivePlayersForGameMode(ActorList& out, u32 mode) {
    // The live test looks at the player's current actor, while the actor collected is the one for
    // the given mode. The two can differ, and a player without an actor for that mode adds
    // nothing.
    aiutils_detail::forEachPlayer(true, nullptr, [&out, mode](Actor*, Player* player) {
        if (Actor* a = getActor(player->getActorForMode(mode, 1)))
            out.push_back(a);
        return true;
    });
}

// --- closest and in range ---------------------------------------------------------

Actor* AIUtils::getClosestActor(const ActorList& list, Actor* actor, int flipped, f32 range, int bothSides,
                                u32* outCount, int skipSameFlip) {
    return aiutils_detail::closestInRange(aiutils_detail::overList(list), actor, flipped, range, bothSides, outCount,
                                          skipSameFlip, false);
}

i32 AIUtils::hasActorInRange(const ActorList& list, Actor* actor, int flipped, f32 range, int bothSides,
                             int skipSameFlip) {
    // Passes firstOnly, so this is cheaper than getClosestActor when only a yes or no is needed.
    return aiutils_detail::closestInRange(aiutils_detail::overList(list), actor, flipped, range, bothSides, nullptr,
                                          skipSameFlip, true)
               ? 1
               : 0;
}

Actor* AIUtils::getClosestActor(const ActorList& list, Actor* actor, int flipped, const AABB& box, u32* outCount) {
    // The null test has to be here, because actor->get2DPos() is evaluated for the arguments
    // before closestInside could check anything.
    if (!actor) {
        if (outCount)
            *outCount = 0;
        return nullptr;
    }
    // box is relative to the actor: getAbsoluteAABB mirrors it for the given flip and moves it to
    // the actor before the candidates are tested.
    return aiutils_detail::closestInside(aiutils_detail::overList(list), actor, actor->get2DPos(),
                                         aiutils_detail::inBox(getAbsoluteAABB(box, actor->get2DPos(), flipped)),
                                         outCount);
}

Actor* AIUtils::getClosestActor(const ActorList& list, const Vec2d& pos, const PhysShapePolygon* polygon,
                                u32* outCount) {
    // No actor is involved, so nobody is excluded and distances are measured from pos, which need
    // not lie inside the polygon.
    return aiutils_detail::closestInside(aiutils_detail::overList(list), nullptr, pos,
                                         aiutils_detail::inPolygon(polygon), outCount);
}

Actor* AIUtils::getClosestActor(Interaction interaction, Actor* actor, int flipped, f32 range, int bothSides,
                                u32* outCount, int skipSameFlip) {
    if (!actor) {
        if (outCount)
            *outCount = 0;
        return nullptr;
    }
    return aiutils_detail::closestInRange(aiutils_detail::overInteracting(interaction, actor), actor, flipped, range,
                                          bothSides, outCount, skipSameFlip, false);
}

i32 AIUtils::hasActorInRange(Interaction interaction, Actor* actor, int flipped, f32 range, int bothSides,
                             int skipSameFlip) {
    // overInteracting reads the actor's depth, so null is turned away before the walk is built.
    if (!actor)
        return 0;
    return aiutils_detail::closestInRange(aiutils_detail::overInteracting(interaction, actor), actor, flipped, range,
                                          bothSides, nullptr, skipSameFlip, true)
               ? 1
               : 0;
}

Actor* AIUtils::getClosestActor(Interaction interaction, Actor* actor, int flipped, const AABB& box, u32* outCount) {
    if (!actor) {
        if (outCount)
            *outCount = 0;
        return nullptr;
    }
    return aiutils_detail::closestInside(aiutils_detail::overInteracting(interaction, actor), actor, actor->get2DPos(),
                                         aiutils_detail::inBox(getAbsoluteAABB(box, actor->get2DPos(), flipped)),
                                         outCount);
}

Actor* AIUtils::getClosestEnemy(Actor* actor, int flipped, f32 range, int bothSides, u32* outCount, int skipSameFlip) {
    return getClosestActor(Interaction_Target, actor, flipped, range, bothSides, outCount, skipSameFlip);
}

Actor* AIUtils::getClosestEnemy(Actor* actor, int flipped, const AABB& box, u32* outCount) {
    return getClosestActor(Interaction_Target, actor, flipped, box, outCount);
}

i32 AIUtils::hasEnemyInRange(Actor* actor, int flipped, f32 range, int bothSides, int skipSameFlip) {
    return hasActorInRange(Interaction_Target, actor, flipped, range, bothSides, skipSameFlip);
}

Actor* AIUtils::getClosestLivePlayer(Actor* actor) {
    if (!actor)
        return nullptr;
    // With bothSides set and skipSameFlip clear, the 0 given for flipped has no effect. An actor
    // that is itself a player is skipped, so it gets the nearest other one.
    return aiutils_detail::closestInRange(aiutils_detail::overLivePlayers(DepthRange(actor->getDepth())), actor, 0,
                                          MTH_HUGE, 1, nullptr, 0, false);
}

Actor* AIUtils::getClosestLivePlayer(Actor* actor, const AABB& box) {
    if (!actor)
        return nullptr;
    // Uses the actor's own flip to mirror the box, where the other box queries take the flip from
    // the caller.
    return aiutils_detail::closestInside(
        aiutils_detail::overLivePlayers(DepthRange(actor->getDepth())), actor, actor->get2DPos(),
        aiutils_detail::inBox(getAbsoluteAABB(box, actor->get2DPos(), actor->isFlipped())), nullptr);
}

Actor* AIUtils::getClosestLivePlayer(const Vec2d& pos, const DepthRange& depth, const PhysShapePolygon* polygon) {
    return aiutils_detail::closestInside(aiutils_detail::overLivePlayers(depth), nullptr, pos,
                                         aiutils_detail::inPolygon(polygon), nullptr);
}

Actor* AIUtils::getLeadLivePlayer(Actor* actor) {
    if (!actor)
        return nullptr;
    Vec2d dir;
    CameraControllerManager* camera = CameraControllerManager::instance();
    // Without a camera manager or a map direction there is no notion of lead, so the nearest live
    // player stands in.
    if (!camera || !camera->getMapDirection(dir, actor->getPos()))
        return getClosestLivePlayer(actor);
    // The last of the players sorted along the direction.
    Actor* lead = nullptr;
    // Only a placeholder: the !lead test accepts the first player whatever its value, which
    // matters when all projections are negative. With players at -5 then -3 along the direction,
    // -5 is taken first and -3 replaces it.
    f32 best = 0.f;
    aiutils_detail::overLivePlayers(DepthRange(actor->getDepth()))([&](Actor* a) {
        const f32 along = dir.dot(a->get2DPos());
        // The >= gives ties to the later slot. The actor itself is not excluded here, unlike in
        // the closest queries, so a player can be its own lead.
        if (!lead || along >= best) {
            lead = a;
            best = along;
        }
        return true;
    });
    return lead;
}

Actor* AIUtils::getClosestPursuer(Actor* actor, f32& outDistance) {
    // Set before any exit, so a null result always comes with MTH_HUGE.
    outDistance = MTH_HUGE;
    if (!actor)
        return nullptr;
    Vec2d dir = Vec2d::XAxis;
    if (const CameraControllerManager* camera = CameraControllerManager::instance()) {
        // The box is brought up to date first, since the camera zone is looked up from it.
        const AABB& box = actor->updateAbsoluteAABB();
        if (const CameraModifierComponent* zone = camera->getCameraModifierComponent(box, actor->getDepth())) {
            const Vec2d d = zone->getMapDirection();
            // A zone with an exactly zero direction keeps the X axis. One that is tiny but not
            // zero becomes a zero vector, since normalizing it would be unstable; every projection
            // is then 0 and the first player not dead is kept.
            if (d.x != 0.f || d.y != 0.f)
                dir = d.sqrnorm() > 1e-10f ? d.normalized() : Vec2d(0.f, 0.f);
        }
    }
    Actor* result = nullptr;
    aiutils_detail::forEachPlayer(false, nullptr, [&](Actor* candidate, Player*) {
        // Players of every depth are visited, and only as active ones, so death is asked of the
        // actor itself through an event. The query is made anew for each player so that no answer
        // carries over.
        EventQueryIsDead query;
        candidate->onEvent(&query);
        if (query.getIsDead())
            return true;
        // A signed distance along dir, not a length: with dir (1, 0) and the actor at x = 10, a
        // player at x = 7 gives 3 and one at x = 12 gives -2. The smallest value is kept, and
        // sideways offset is ignored.
        const f32 p = dir.dot(actor->get2DPos() - candidate->get2DPos());
        if (p < outDistance) {
            outDistance = p;
            result = candidate;
        }
        return true;
    });
    return result;
}

i32 AIUtils::isTargetStillValid(Actor* actor, Actor* target) {
    if (!target || !actor)
        return 0;
    // Registered as AI components register: active and enabled.
    if (!target->isActive() || !target->isEnabled())
        return 0;
    // A target without an AI component has no health to test and goes on to the depth and faction
    // checks.
    if (const AIComponent* ai = target->GetComponent<AIComponent>())
        if (ai->getHealth() <= 0)
            return 0;
    // Compared as depth ranges rather than raw floats, the same form used to find a layer in the
    // AI manager.
    if (DepthRange(target->getDepth()) != DepthRange(actor->getDepth()))
        return 0;
    return aiutils_detail::interacts(getFaction(target), getFaction(actor), Interaction_Target);
}

// --- looks and places ---------------------------------------------------------------

void AIUtils::getAngleAndFlipped(const Vec2d& dir, f32& outAngle, int& outFlipped) {
    // dir is expected to have unit length, as its dot product is used as a cosine. A direction to
    // the left is negated and reported as flipped, so the angle stays within a quarter turn either
    // way.
    const bool left = Vec2d::Right.dot(dir) < 0.f;
    outFlipped = left ? 1 : 0;
    const Vec2d v = left ? -dir : dir;
    const f32 a = clampedAcos(Vec2d::Right.dot(v));
    // The cross product with Right gives the sign that acos loses. Taking Right as (1, 0), dir
    // (-0.6, 0.8) is flipped to (0.6, -0.8); acos(0.6) is about 0.927 and the cross product is
    // 0.8, so the angle is -0.927.
    outAngle = (v.x * Vec2d::Right.y - v.y * Vec2d::Right.x >= 0.f) ? -a : a;
}

Vec2d AIUtils::getOffsetPosition(Actor* actor, int flipped, const Vec2d& offset) {
    const Vec2d turned = offset.Rotate(actor->getAngle());
    // Flipped negates both components, matching getAngleAndFlipped, where a flipped look is the
    // opposite of the rotated one. At angle 0 an offset of (2, 1) becomes (-2, -1).
    return actor->get2DPos() + (flipped ? -turned : turned);
}

AABB AIUtils::getAbsoluteAABB(const AABB& box, const Vec2d& pos, int flipped) {
    AABB out = box;
    // Mirroring in x swaps the roles of the two edges, which keeps min below max: x from 1 to 4
    // becomes -4 to -1, and at pos.x = 10 the result spans 6 to 9. y is only moved. The reads come
    // from box, not out, so the first write cannot spoil the second.
    if (flipped) {
        out.m_min.x = -box.m_max.x;
        out.m_max.x = -box.m_min.x;
    }
    out.m_min += pos;
    out.m_max += pos;
    return out;
}

Vec2d AIUtils::mirrorVector(const Vec2d& dir, const Vec2d& v, f32 maxAngle) {
    // Reflects v across the normal of dir, keeping its length. dir should have unit length, since
    // the normal is used as a unit vector.
    const Vec2d normal(-dir.y, dir.x);
    const f32 len2 = v.sqrnorm();
    // A near-zero v has no direction to normalize; a zero vector stands in, and the final scaling
    // by the length brings the result down to almost nothing.
    const Vec2d nv = len2 > 1e-10f ? v / std::sqrt(len2) : Vec2d(0.f, 0.f);
    const f32 angle = clampedAcos(nv.dot(normal));
    // acos gives only the size of the angle to the normal; the side comes from dir. For dir (1, 0)
    // and v (3, 4), the angle is acos(0.8), about 0.644, and positive. Rotating the normal (0, 1)
    // by it and scaling by 5 gives (-3, 4).
    const f32 signedAngle = nv.dot(dir) > 0.f ? angle : -angle;
    // Limits how far the result may lean from the normal: with maxAngle 0.5, the 0.644 above
    // becomes 0.5. maxAngle is in radians and meant to be positive, as it bounds both sides.
    const f32 clamped = ClampAngle(Angle(signedAngle), Angle(-maxAngle), Angle(maxAngle)).ToRadians();
    return normal.Rotate(clamped) * std::sqrt(len2);
}

// Three-way result for quickSort, ascending along m_dir. Both actors are dereferenced, so a list
// given to sortOnDirection must not hold null entries, though the closest queries accept them.
int AIUtils::CompareOnDirection::operator()(const Actor* a, const Actor* b) const {
    const f32 da = m_dir.dot(a->get2DPos());
    const f32 db = m_dir.dot(b->get2DPos());
    return da < db ? -1 : (da > db ? 1 : 0);
}

void AIUtils::sortOnDirection(const Vec2d& dir, ActorList& list) {
    const CompareOnDirection cmp(dir);
    list.quickSort([&cmp](Actor* const& a, Actor* const& b) { return cmp(a, b); });
}

// --- events and listeners -------------------------------------------------------------

void AIUtils::sendEventToLivePlayers(Event* event) {
    // Collected first: a receiver may change the players.
    FixedArray<Actor*, s_maxPlayers> players;
    // Collecting finishes before the first event goes out, so a receiver that changes a player's
    // state cannot alter who else is told.
    aiutils_detail::forEachPlayer(true, nullptr, [&players](Actor* a, Player*) { return players.push_back(a); });
    for (Actor* a : players)
        a->onEvent(event);
}

void AIUtils::sendEventToBoundChildren(const Actor* parent, Event* event) {
    if (!parent)
        return;
    const auto children = parent->getBindHandler().getChildren(); // a copy: receivers may unbind
    // Each reference is resolved only when its turn comes, so a child that no longer resolves
    // after an earlier receiver ran is skipped. Children that are not Pickable get no event.
    for (u32 i = 0; i < children.size(); ++i)
        if (BaseObject* child = children[i].getObject())
            if (Pickable* p = DynamicCast<Pickable>(child))
                p->onEvent(event);
}

namespace aiutils_detail {

// fn(listeners) for every frieze of the scenes of the actor's bound
// sub-scene actors.
template <class Fn>
void forEachBoundFrieze(Actor* actor, Fn&& fn) {
    if (!actor)
        return;
    AIUtils::ActorBindIterator it(actor);
    while (BaseObject* child = it.getNextChild()) {
        const SubSceneActor* holder = DynamicCast<SubSceneActor>(child);
        // A bound child contributes only if it is a sub-scene actor whose scene exists at this
        // moment; friezes of a scene that appears later need another call.
        const Scene* scene = holder ? holder->getSubScene() : nullptr;
        if (!scene)
            continue;
        for (Frise* frieze : scene->getFriezes())
            if (frieze)
                fn(frieze->getEventListeners());
    }
}

} // namespace aiutils_detail

void AIUtils::addListenersToBoundFrises(Actor* actor) {
    aiutils_detail::forEachBoundFrieze(actor, [actor](auto& listeners) {
        // The search keeps one entry per actor, so repeated calls do not make it hear an event
        // twice and a single removal is enough.
        if (listeners.find(actor->getRef()) < 0)
            listeners.push_back(actor->getRef());
    });
}

void AIUtils::removeListenersToBoundFrises(Actor* actor) {
    aiutils_detail::forEachBoundFrieze(actor, [actor](auto& listeners) {
        const i32 i = listeners.find(actor->getRef());
        // A negative index means the actor was not listening; it has to be ruled out before the
        // cast to u32, where -1 would become a huge index.
        if (i >= 0)
            listeners.removeAtUnordered(u32(i));
    });
}

void AIUtils::disableCollision(Actor* actor, int disable) {
    if (!actor)
        return;
    // The event lives on the stack and is gone after the call, so receivers must not keep its
    // address.
    EventDisableCollision event;
    event.setDisable(disable);
    actor->onEvent(&event);
}

i32 AIUtils::matchEvent(const Event* a, const Event* b) {
    // a is the pattern and b the event tested against it: b has to pass as a's class. This is what
    // makes the static_casts of b below valid once a itself has been cast, and why swapping the
    // arguments can change the answer.
    if (!a || !b || !b->IsClassCRC(a->GetObjectClassCRC()))
        return 0;
    if (const EventTrigger* ta = DynamicCast<EventTrigger>(a))
        return ta->m_activated == static_cast<const EventTrigger*>(b)->m_activated ? 1 : 0;
    if (const EventGeneric* ga = DynamicCast<EventGeneric>(a))
        return ga->m_id == static_cast<const EventGeneric*>(b)->m_id ? 1 : 0;
    if (const EventStickOnPolyline* sa = DynamicCast<EventStickOnPolyline>(a))
        return sa->getStuck() == static_cast<const EventStickOnPolyline*>(b)->getStuck() ? 1 : 0;
    // Other event types have no payload compared, so the class alone decides.
    return 1;
}

// --- alpha and activity -------------------------------------------------------------

void AIUtils::setAlpha(Pickable* pickable, f32 alpha) { GraphicAlpha::setAlpha(pickable, alpha); }

i32 AIUtils::setRadialAlpha(Pickable* pickable, const Vec2d& center, f32 radius, f32 start, f32 length, int fadeIn) {
    return GraphicAlpha::setRadialAlpha(pickable, center, radius, start, length, fadeIn);
}

void AIUtils::setAlwaysActive(Actor* actor, int on) {
    Scene* scene = actor ? actor->getScene() : nullptr;
    if (!scene)
        return;
    // The scene is told only when the state really changes, so calling this repeatedly is
    // harmless; on may be any non-zero value.
    if (scene->isAlwaysActiveActor(actor) != (on != 0))
        scene->setAlwaysActiveActor(actor, on ? 1 : 0);
}

void AIUtils::growAABB(const LinkComponent* link) {
    Actor* owner = link ? link->getActor() : nullptr;
    if (!owner)
        return;
    const Vec2d p = owner->get2DPos();
    // Starts as a single point at the owner, so the result always includes the owner's position,
    // even if no child resolves.
    AABB box(p, p);
    for (const ChildEntry& entry : link->getChildren()) {
        Pickable* child = SceneObjectPathUtils::getObjectFromRelativePath(owner, entry.getPath());
        if (!child)
            continue;
        // Asks each child for a freshly updated box, so a child that has just moved is covered
        // where it is now.
        box.grow(child->updateAbsoluteAABB());
    }
    // The box gathered is in world space; this call relates it to the owner and grows the existing
    // box rather than replacing it.
    owner->growRelativeAABBFromAbsolute(box);
}

// --- animations -------------------------------------------------------------------------

i32 AIUtils::isAnimFinished(AnimLightComponent* light, AnimatedComponent* animated) {
    // The animated component takes precedence and the light one is read only when it is null; with
    // neither, the answer is 0, so code waiting for the end would go on waiting.
    if (animated)
        return animated->isAnimToPlayFinished() ? 1 : 0;
    if (light)
        return light->isSubAnimFinished() ? 1 : 0;
    return 0;
}

i32 AIUtils::isAnimLooped(AnimLightComponent* light, AnimatedComponent* animated) {
    if (animated) {
        // Once the tree has nodes, its blended result decides whether the animation loops; with an
        // empty tree the component's own state is used.
        if (animated->getTree().getNodeCount() > 0)
            return animated->getTree().getResult().m_looped ? 1 : 0;
        return animated->isAnimLooped() ? 1 : 0;
    }
    if (light)
        return light->isAnimLooped() ? 1 : 0;
    return 0;
}

} // namespace ZOK
