/*
 * Makes the frame text and the closing line for the demo's striking creatures from two sources:
 * the live actors, found by name on each call, and static counters kept by the action classes. The
 * boxer's hits exist just in its current punch action, so the frame text remembers the highest
 * count it has seen. The closing line prints that memory, and it shows 0 if no frame text was made
 * before it.
 */
#include "game/demo/DemoAttackers.h"

#include <cstdio>

#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/ai/Bor_AIBasicBulletAction.h"
#include "game/ai/Bor_AIExplodeAction.h"
#include "game/ai/Bor_AIHunterLaunchBulletAction.h"
#include "game/ai/Bor_AIPerformHitPolylinePunchAction.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/ai/Bor_SimpleAIComponent.h"

namespace ZOK {

namespace {

// The most hits the boxer's frame texts saw (its actor goes with its level).
u32 s_boxerHitsSeen = 0;

const Actor* findAttacker(const World* world, const char* name) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    if (!scene)
        return nullptr;
    for (u32 i = 0; i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        if (actor && actor->getUserFriendly() == String8(name))
            return actor;
    }
    return nullptr;
}

// Gives the actor's current action as a T. Null covers a missing actor, AI, behaviour or action as
// well as an action of another class, so callers need a single check.
template <class T>
const T* currentActionOf(const Actor* actor) {
    const AIComponent* ai = actor ? actor->GetComponent<AIComponent>() : nullptr;
    const AIBehavior* b = ai ? ai->getCurrentBehavior() : nullptr;
    return b ? DynamicCast<T>(b->getCurrentAction()) : nullptr;
}

// Reads 0 whenever the boxer is playing something other than its punch.
u32 boxerHits(const World* world) {
    const auto* punch = currentActionOf<Bor_AIPerformHitPolylinePunchAction>(findAttacker(world, demo::BoxerName));
    return punch ? punch->getHitsDelivered() : 0u;
}

const char* puffballState(const World* world) {
    const Actor* puffball = findAttacker(world, demo::PuffballName);
    // Removal is tested first, so a puffball about to be destroyed reads "gone" whatever action it
    // still holds; an explosion likewise comes before a received hit.
    if (!puffball || puffball->isDestructionRequested() || !puffball->isEnabled())
        return "gone";
    if (currentActionOf<Bor_AIExplodeAction>(puffball))
        return "explode";
    const Bor_SimpleAIComponent* ai = puffball->GetComponent<Bor_SimpleAIComponent>();
    if (ai && DynamicCast<Bor_AIReceiveHitBehavior>(ai->getCurrentBehavior()))
        return "receive-hit";
    return "idle";
}

} // namespace

String8 demoAttackersFrameText(const World* world) {
    // The boxer or the spitter is enough for the full text; without the boxer its hits read 0.
    if (!findAttacker(world, demo::BoxerName) && !findAttacker(world, demo::SpitterName))
        return String8("no attackers");
    const u32 hits = boxerHits(world);
    // Keeps a maximum, not a sum: counts of 2, then 0, then 1 leave 2.
    s_boxerHitsSeen = hits > s_boxerHitsSeen ? hits : s_boxerHitsSeen;
    char text[120];
    std::snprintf(text, sizeof(text), "boxer hits %u  seeds %u in flight  puffball %s", hits,
                  Bor_AIBasicBulletAction::s_inFlight, puffballState(world));
    return String8(text);
}

String8 demoAttackersReportText() {
    char text[160];
    // The seeds left are those in flight at the moment of this call, while the boxer's figure
    // comes from earlier frames.
    std::snprintf(text, sizeof(text),
                  "attackers: boxer %u, seeds launched %u (%u at the wall, %u left), explosions %u, debris %u",
                  s_boxerHitsSeen, Bor_AIHunterLaunchBulletAction::s_launched,
                  Bor_AIBasicBulletAction::s_endedOnGeometry, Bor_AIBasicBulletAction::s_inFlight,
                  Bor_AIExplodeAction::s_explosions, Bor_AIExplodeAction::s_debris);
    return String8(text);
}

} // namespace ZOK
