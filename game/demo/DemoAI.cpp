/*
 * Turns the live state of the demo's creatures into short texts. The frame text looks its actors
 * up by name in the root scene on each call and keeps no pointer to them, so an actor that has
 * left the scene is simply not found. From an actor the path goes to its AIComponent, then the
 * current behaviour, then that behaviour's current action, and a null at any step ends in a word
 * such as "none". The report line takes no world: it reads static counters, so it still works once
 * the level is gone.
 */
#include "game/demo/DemoAI.h"

#include <cstdio>

#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "gameplay/ai/AIActionKinds.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/TimedSpawnerAIComponent.h"

namespace ZOK {

namespace {

// The names of the actions the demo's creatures play.
const char* actionName(const AIAction* action) {
    if (!action)
        return "none";
    // Matched on the action's own class CRC, so an action of any class not listed reads "other"; a
    // new action the demo plays needs a row here.
    const struct {
        u32 crc;
        const char* name;
    } names[] = {
        {AIWalkInDirAction::GetClassCRCStatic(), "AIWalkInDirAction"},
        {AIUTurnAction::GetClassCRCStatic(), "AIUTurnAction"},
        {AIIdleAction::GetClassCRCStatic(), "AIIdleAction"},
        {AIJumpInDirAction::GetClassCRCStatic(), "AIJumpInDirAction"},
        {AISendEventAction::GetClassCRCStatic(), "AISendEventAction"},
        {AIFadeAction::GetClassCRCStatic(), "AIFadeAction"},
        {AIPlayFXAction::GetClassCRCStatic(), "AIPlayFXAction"},
        {AIBounceAction::GetClassCRCStatic(), "AIBounceAction"},
    };
    for (const auto& n : names)
        if (action->GetObjectClassCRC() == n.crc)
            return n.name;
    return "other";
}

// The result may point into the one static buffer, which the next unlisted name overwrites:
// callers copy the text before they ask for another name.
const char* behaviorName(const AIBehavior* behavior) {
    static char text[32];
    if (!behavior)
        return "none";
    const TemplateAIBehavior* tpl = behavior->getTemplate();
    if (!tpl)
        return "unnamed";
    const struct {
        const char* name;
    } known[] = {{demo::RoamBehaviorName},   {demo::WaitBehaviorName}, {demo::HopBehaviorName},
                 {demo::BounceBehaviorName}, {"receive_hit"},          {"death"}};
    // Names are compared as StringIDs. One not in the list is shown as its id in eight hex digits,
    // so an id of 0x1a2b reads "00001a2b".
    for (const auto& k : known)
        if (tpl->getName() == StringID(k.name))
            return k.name;
    std::snprintf(text, sizeof(text), "%08x", tpl->getName().getId());
    return text;
}

} // namespace

// A linear search in scene order: when two actors share the name, the first wins. A null world or
// a world without a root scene gives null.
const Actor* findDemoActor(const World* world, const char* name) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        if (actor && actor->getUserFriendly() == String8(name))
            return actor;
    }
    return nullptr;
}

String8 demoAIBehaviorText(const Actor& actor) {
    const AIComponent* ai = actor.GetComponent<AIComponent>();
    if (!ai)
        return String8();
    const AIBehavior* behavior = ai->getCurrentBehavior();
    char text[64];
    // The leading space lets callers append the text straight after a position. An AI without a
    // current behaviour gives " none none".
    std::snprintf(text, sizeof(text), " %s %s", behaviorName(behavior),
                  actionName(behavior ? behavior->getCurrentAction() : nullptr));
    return String8(text);
}

std::string demoAIFrameText(const World* world) {
    std::string text = "frog";
    const Actor* frog = findDemoActor(world, demo::FrogName);
    // "none" means no such actor in the scene; "gone" means it is still there but disabled.
    // Position, behaviour and health are shown just for an enabled frog.
    if (!frog)
        text += " none";
    else if (!frog->isEnabled())
        text += " gone";
    else {
        char at[24];
        std::snprintf(at, sizeof(at), " %.2f %.2f", frog->getPos().x, frog->getPos().y);
        text += at;
        text += demoAIBehaviorText(*frog).cStr();
        // Its health: 1 until the hit that kills it (the hit lands before
        // its mind's update, which goes straight on to its death).
        if (const AIComponent* mind = frog->GetComponent<AIComponent>()) {
            char health[24];
            std::snprintf(health, sizeof(health), " health %d", int(mind->getHealth()));
            text += health;
        }
    }
    text += "  zone walker";
    const Actor* walker = findDemoActor(world, demo::ZoneWalkerName);
    const AIComponent* ai = walker ? walker->GetComponent<AIComponent>() : nullptr;
    // A missing walker, one without an AI and one without a current behaviour all read "none".
    text += std::string(" ") + (ai ? behaviorName(ai->getCurrentBehavior()) : "none");
    if (const Actor* bouncer = findDemoActor(world, demo::BouncerName)) {
        char at[48];
        std::snprintf(at, sizeof(at), "  bouncer %.2f %.2f", bouncer->getPos().x, bouncer->getPos().y);
        text += at;
        text += demoAIBehaviorText(*bouncer).cStr();
    }
    return text;
}

std::string demoAIReportLine() {
    char text[128];
    // The buffer fits exactly: 67 characters of fixed text, six counters of up to ten digits and
    // the closing null make 128. Longer wording needs a larger buffer, or snprintf cuts the end
    // off.
    std::snprintf(text, sizeof(text), "ai actions: walk %u, u-turn %u, jump %u, spawn %u, fade %u; spawner restarts %u",
                  AIWalkInDirAction::s_activations, AIUTurnAction::s_activations, AIJumpAngleAction::s_activations,
                  AISpawnAction::s_spawned, AIFadeAction::s_activations,
                  TimedSpawnerAIComponent::s_spawnBehaviorStarts);
    return text;
}

} // namespace ZOK
