/*
 * Turns the demo creature's live state into text and makes the behaviour that lets it stand. The
 * frame text and the creature report look the creature up again on each call, keeping no pointer
 * to it, and name its action through the same helper. The report of the ends covers the root
 * scene's actors, not this creature alone. Reward requests are printed separately, by comparing
 * the game manager's count with a file-level one, the only state kept here between calls.
 */
#include "game/demo/DemoCreature.h"

#include <cstdio>
#include <cstring>

#include "core/file/Path.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/managers/WorldManager.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/ai/Bor_AIBounceRoamingBehavior.h"
#include "game/ai/Bor_AIBubbleDeathBehavior.h"
#include "game/ai/Bor_AIComponent.h"
#include "game/ai/Bor_AIDeathBehavior.h"
#include "game/ai/Bor_AIExplodeAction.h"
#include "game/ai/Bor_AIGround_ReceiveInAirHitAction.h"
#include "game/ai/Bor_AIGround_ReceiveNormalHitAction.h"
#include "game/ai/Bor_AIReceiveCameraEjectHitAction.h"
#include "game/ai/Bor_AIReceiveHitAction.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/ai/Bor_SimpleAIComponent.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/ai/AIIdleAction.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

AIBehavior* DemoStandBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) DemoStandBehavior();
}

namespace {

// Takes the first actor of that name. A null world or scene also gives null, so callers test only
// the result.
const Actor* findCreature(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    if (!scene)
        return nullptr;
    for (u32 i = 0; i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        if (actor && actor->getUserFriendly() == String8(demo::CreatureTargetName))
            return actor;
    }
    return nullptr;
}

// The first cast that succeeds decides, so the order of the tests counts wherever one class
// derives from another.
const char* behaviorName(const Bor_SimpleAIComponent& ai) {
    const AIBehavior* b = ai.getCurrentBehavior();
    if (!b)
        return "none";
    if (DynamicCast<Bor_AIReceiveHitBehavior>(b))
        return "receive-hit";
    if (DynamicCast<DemoStandBehavior>(b))
        return "stand";
    if (DynamicCast<Bor_AIDeathBehavior>(b))
        return "death";
    return "other";
}

// The creature report compares these words with strcmp to choose its ending: renaming
// "camera-eject" or "none" here means changing them there too.
const char* actionName(const Bor_SimpleAIComponent& ai) {
    const AIBehavior* b = ai.getCurrentBehavior();
    const AIAction* a = b ? b->getCurrentAction() : nullptr;
    if (!a)
        return "none";
    if (DynamicCast<Bor_AIReceiveCameraEjectHitAction>(a))
        return "camera-eject";
    if (DynamicCast<Bor_AIGround_ReceiveInAirHitAction>(a))
        return "in-air-hit";
    if (DynamicCast<Bor_AIGround_ReceiveNormalHitAction>(a))
        return "normal-hit";
    if (DynamicCast<AIIdleAction>(a))
        return "linger";
    return "other";
}

// The reward requests the creature itself sent the game manager: its
// component's on the first hit taken, then its behaviours' and actions' (a
// bubble's or another actor's are not its own).
u32 rewardsRequestedBy(const AIComponent& ai) {
    u32 sent = 0;
    if (const Bor_AIComponent* game = DynamicCast<Bor_AIComponent>(&ai))
        sent += game->isRewardSpawned() ? 1u : 0u;
    // Goes over all the behaviours, not just the current one, so requests sent before a change of
    // behaviour still count. The component's flag, one request from a hit action and one from the
    // death behaviour add up to 3.
    for (const AIBehavior* b : ai.getBehaviors()) {
        if (!b)
            continue;
        if (const Bor_AIDeathBehavior* death = DynamicCast<Bor_AIDeathBehavior>(b))
            sent += death->getRewardsSent();
        else if (const Bor_AIBubbleDeathBehavior* bubble = DynamicCast<Bor_AIBubbleDeathBehavior>(b))
            sent += bubble->getBubbleRewardsSent() + bubble->getPopRewardsSent();
        for (const AIAction* a : b->getActions()) {
            if (const Bor_AIReceiveHitAction* hit = DynamicCast<Bor_AIReceiveHitAction>(a))
                sent += hit->getRewardsSent();
            else if (const Bor_AIExplodeAction* explode = DynamicCast<Bor_AIExplodeAction>(a))
                sent += explode->getRewardsSent();
        }
    }
    return sent;
}

} // namespace

String8 demoCreatureFrameText(const World* world) {
    const Actor* creature = findCreature(world);
    const Bor_SimpleAIComponent* ai = creature ? creature->GetComponent<Bor_SimpleAIComponent>() : nullptr;
    if (!ai)
        return String8("no creature");
    const AnimLightComponent* anim = creature->GetComponent<AnimLightComponent>();
    const StickToPolylinePhysComponent* mover = creature->GetComponent<StickToPolylinePhysComponent>();
    char text[160];
    // Missing components print defaults: alpha 1.00 without a light component, and "on" without a
    // mover, so "off" means a mover that exists and is disabled.
    std::snprintf(text, sizeof(text), "creature %s %.2f %.2f %s %s health %d depth %.2f alpha %.2f mover %s",
                  demo::CreatureTargetName, double(creature->get2DPos().x), double(creature->get2DPos().y),
                  behaviorName(*ai), actionName(*ai), int(ai->getHealth()), double(creature->getDepth()),
                  double(anim ? anim->getAlpha() : 1.f), mover && mover->isDisabled() ? "off" : "on");
    return String8(text);
}

String8 demoCreatureReportText(const World* world) {
    const Actor* creature = findCreature(world);
    const Bor_SimpleAIComponent* ai = creature ? creature->GetComponent<Bor_SimpleAIComponent>() : nullptr;
    if (!ai)
        return String8("creatures: none");
    // Asked for by its role rather than taken from the current behaviour, so the hits are still
    // reported once the creature has moved on to its death.
    const Bor_AIReceiveHitBehavior* reaction = DynamicCast<Bor_AIReceiveHitBehavior>(ai->getReceiveHitBehavior());
    const char* action = actionName(*ai);
    char text[160];
    const bool dead = DynamicCast<Bor_AIDeathBehavior>(ai->getCurrentBehavior()) != nullptr;
    // Death is tested before the action: while that behaviour is current the line ends in "dying",
    // or "dead" once the actor is disabled, whatever action runs. Otherwise an action without
    // wording of its own, such as "linger", is printed as it is.
    std::snprintf(text, sizeof(text), "creatures: %s hits %u, rewards %u, %s", demo::CreatureTargetName,
                  reaction ? reaction->getHitsApplied() : 0u, rewardsRequestedBy(*ai),
                  dead                                       ? (creature->isEnabled() ? "dying" : "dead")
                  : std::strcmp(action, "camera-eject") == 0 ? "camera eject"
                  : std::strcmp(action, "none") == 0         ? "standing"
                                                             : action);
    return String8(text);
}

String8 demoEndsReportText(const World* world) {
    u32 deaths = 0, puffs = 0, puffsLeft = 0, bubbles = 0, popped = 0, hops = 0;
    const Scene* scene = world ? world->getRootScene() : nullptr;
    const Path puffPath(demo::CreaturePuffTemplatePath);
    // The scene is tested in the loop condition, so without a world the line is still made, with
    // all its counts 0. Actors that have left the scene add nothing.
    for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        // Counted before the AI test below, which would skip a puff that has no AI component. One
        // already asked to go is not counted as left.
        if (actor && !actor->isDestructionRequested() && actor->getTemplatePathRef() == puffPath)
            ++puffsLeft;
        const AIComponent* ai = actor ? actor->GetComponent<AIComponent>() : nullptr;
        if (!ai)
            continue;
        for (const AIBehavior* b : ai->getBehaviors()) {
            if (const Bor_AIDeathBehavior* death = DynamicCast<Bor_AIDeathBehavior>(b)) {
                deaths += death->getActivations();
                puffs += death->getEffectsSpawned();
            } else if (const Bor_AIBubbleDeathBehavior* bubble = DynamicCast<Bor_AIBubbleDeathBehavior>(b)) {
                bubbles += bubble->getPhase() != Bor_AIBubbleDeathBehavior::Phase_None ? 1u : 0u;
                // Relies on the order of the phases: Phase_Pop and those after it count as popped.
                // A bubble in Phase_Pop adds to both numbers, one in an earlier phase other than
                // Phase_None to the first alone.
                popped += bubble->getPhase() >= Bor_AIBubbleDeathBehavior::Phase_Pop ? 1u : 0u;
            } else if (const Bor_AIBounceRoamingBehavior* roam = DynamicCast<Bor_AIBounceRoamingBehavior>(b))
                hops += roam->getHopCount();
        }
    }
    char text[128];
    std::snprintf(text, sizeof(text), "ends: deaths %u, puffs %u (%u left), bubbles %u popped %u, hops %u", deaths,
                  puffs, puffsLeft, bubbles, popped, hops);
    return String8(text);
}

namespace {

// The number of the last request printed, kept from one call to the next.
u32 s_rewardRequestsReported = 0;

} // namespace

void demoCreatureStep() {
    const Bor_GameManager* game = Bor_GameManager::get();
    const u32 taken = game ? game->getRewardRequestCount() : 0u;
    // Catches up one line at a time when several requests came in since the last call: with 1
    // reported and 3 taken it prints 2 and then 3. Without a manager the count is 0 and nothing is
    // printed.
    while (s_rewardRequestsReported < taken)
        std::printf("zok: the game manager took reward request %u\n", ++s_rewardRequestsReported);
}

} // namespace ZOK
