/*
 * Finds the demo's buddy in the root scene by name and turns the state of its behavior tree into
 * one line of text per call. The same call that builds the frame line also updates the shared
 * figures, so the closing report holds what the last frame line collected. Clearing the figures
 * starts the leaf count afresh.
 */
#include "app/demo/DemoBuddyReport.h"

#include <cstdio>
#include <cstring>

#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/demo/DemoBuddy.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/BTAIComponent.h"
#include "gameplay/ai/BTNodeKinds.h"
#include "gameplay/ai/GroundAIControllerComponent.h"

namespace ZOK {
namespace demobuddyreport {

namespace {

struct Figures {
    // Only compared by address, never followed.
    const BTNode* lastLeaf = nullptr;
    unsigned ticks = 0;
    unsigned decides = 0;
    float walked = 0.f;
};
Figures s_figures;

// The running leaf under a node.
const BTNode* runningLeaf(const BTNode* node) {
    // Each pass steps one level down, through a timer to its child or through a decider or
    // sequence to its current child. The walk stops at the first other node, or gives null when a
    // composite has no child running.
    while (node) {
        if (const BTTimer* timer = DynamicCast<BTTimer>(node)) {
            node = timer->getChild();
            continue;
        }
        const BTDecider* composite = static_cast<const BTDecider*>(node);
        if (DynamicCast<BTDecider>(node) || DynamicCast<BTSequence>(node)) {
            const BTNode* child = composite->getCurrentChild();
            if (!child)
                return nullptr;
            node = child;
            continue;
        }
        return node;
    }
    return nullptr;
}

// The tests run in order and the first match names the leaf; an action with no test of its own
// reads "action".
const char* leafName(const BTNode* leaf) {
    if (!leaf)
        return "none";
    if (DynamicCast<BTActionWalkToTarget>(leaf))
        return "walk to target";
    if (DynamicCast<BTActionStayIdle>(leaf))
        return "stay idle";
    if (DynamicCast<BTActionPlayAnim>(leaf))
        return "play anim";
    if (DynamicCast<BTDelay>(leaf))
        return "delay";
    return "action";
}

} // namespace

void clear() { s_figures = Figures(); }

std::string frameText(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
        Actor* actor = scene->getActors()[i];
        if (!actor || std::strcmp(actor->getUserFriendly().cStr(), demo::BuddyName) != 0)
            continue;
        BTAIComponent* mind = actor->GetComponent<BTAIComponent>();
        if (!mind)
            return "buddy absent";
        BehaviorTree& tree = mind->getBehaviorTree();
        const BTNode* leaf = runningLeaf(tree.getRoot());
        // Counts changes of leaf, not ticks: idle, idle, walk, idle gives 3, the first leaf
        // included because the stored one starts null. A change to no leaf counts too, and a leaf
        // restarted in place does not.
        if (leaf != s_figures.lastLeaf) {
            ++s_figures.decides;
            s_figures.lastLeaf = leaf;
        }
        // The component keeps the running total, so it is copied and not added up.
        s_figures.ticks = mind->getTickCount();
        if (const GroundAIControllerComponent* walker = actor->GetComponent<GroundAIControllerComponent>())
            s_figures.walked = walker->getWalkedDistance();
        const BTActionWalkToTarget* walk = DynamicCast<BTActionWalkToTarget>(leaf);
        ObjectRef player;
        const Actor* playerActor = nullptr;
        // Without the fact, or with a reference that resolves to no actor, the player stays
        // "none".
        if (tree.getBlackboard().getFact(StringID(demo::BuddyPlayerFact), player))
            playerActor = AIUtils::getActor(player);
        // Players' actors carry no name of their own: the frame line calls
        // them "hero" elsewhere too.
        const char* playerName = "none";
        if (playerActor)
            playerName = playerActor->getUserFriendly().isEmpty() ? "hero" : playerActor->getUserFriendly().cStr();
        char text[160];
        std::snprintf(text, sizeof(text), "buddy %s %s player %s at %.2f", leafName(leaf),
                      walk ? BTActionWalkToTarget::getWalkStateName(walk->getWalkState()) : "none", playerName,
                      double(actor->getPos().x));
        return text;
    }
    return "buddy absent";
}

std::string reportText() {
    char text[128];
    std::snprintf(text, sizeof(text), "trees: buddy ticks %u, decides %u, walked %.1f m", s_figures.ticks,
                  s_figures.decides, double(s_figures.walked));
    return text;
}

} // namespace demobuddyreport
} // namespace ZOK
