/*
 * Finds the ground creatures by name, describes what they are doing for the frame line, and
 * tallies events for the closing line. The ground frame text does both jobs: it compares each
 * creature's present behavior with the one kept in a shared static record, and the report line
 * later just prints that record. Events are therefore noticed only as often as the frame text is
 * asked for, and the report stays empty until that text has found a creature. The text for the
 * creatures' ends stands apart and touches no shared state.
 */
#include "game/demo/DemoGround.h"

#include <cstdio>

#include "engine/actors/Actor.h"
#include "engine/frieze/DataFluid.h"
#include "engine/frieze/Frise.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/ai/Bor_AIBounceRoamingBehavior.h"
#include "game/ai/Bor_AIBubbleDeathBehavior.h"
#include "game/ai/Bor_AILookatBehavior.h"
#include "game/ai/Bor_GroundAIComponent.h"
#include "game/ai/Bor_GroundEnemyAIComponent.h"
#include "game/ai/Bor_SimpleAIComponent.h"
#include "game/demo/DemoAI.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {

namespace {

// One record serves the program's whole run; nothing here resets it, so the totals carry on
// through a reload.
struct GroundCounts {
    unsigned crushed = 0;
    unsigned floated = 0;
    bool seen = false;
    // What each one did at the last frame line: 0 grub_01, 1 grub_02,
    // 2 the critter.
    const AIBehavior* last[3] = {nullptr, nullptr, nullptr};
    // The most players each grub had punched back (a reload starts it over).
    unsigned punchedBy[2] = {0, 0};
    // The critter's entries into the creek's water, as its frieze holds
    // them: counted when a frame line finds it there after one that did not.
    unsigned creekEntries = 0;
    bool critterInCreek = false;
};

GroundCounts& counts() {
    static GroundCounts s;
    return s;
}

// The template's name is compared with the ID of each known name in turn, which gives back
// readable text. No behavior gives "none", one without a template "unnamed", and a name outside
// the list "other"; a new behavior has to join the list to show by name.
std::string groundBehaviorName(const AIBehavior* behavior) {
    if (!behavior)
        return "none";
    const TemplateAIBehavior* tpl = behavior->getTemplate();
    if (!tpl)
        return "unnamed";
    for (const char* name : {demo::GroundRoamName, demo::GroundSleepName, demo::GroundTouchName, demo::GroundCrushName,
                             demo::GroundDeathName, demo::GroundHitName, demo::GroundFloatName, demo::GroundSpawnName})
        if (tpl->getName() == StringID(name))
            return name;
    return "other";
}

// The grub's field, counting a newly entered touch or crush.
std::string grubText(const Actor* grub, unsigned slot, const char* name) {
    GroundCounts& c = counts();
    const Bor_GroundEnemyAIComponent* mind = grub ? grub->GetComponent<Bor_GroundEnemyAIComponent>() : nullptr;
    if (!mind)
        return std::string(name) + " none";
    const AIBehavior* now = mind->getCurrentBehavior();
    // A behavior counts when its pointer differs from the last one seen, so a crush lasting fifty
    // frames adds one. A crush that ended and began again between two calls adds nothing.
    if (now && now != c.last[slot]) {
        if (now == mind->getCrushBehavior())
            ++c.crushed;
    }
    c.last[slot] = now;
    // Only a rise is kept: after a high of 2, the grub's own count may drop to 0 and climb to 1
    // while 2 stays.
    if (mind->getPunchedPlayers() > c.punchedBy[slot])
        c.punchedBy[slot] = mind->getPunchedPlayers();
    char text[96];
    std::snprintf(text, sizeof(text), "%s %s touches %u", name, groundBehaviorName(now).c_str(),
                  unsigned(mind->getTouchingPlayerCount()));
    return text;
}

} // namespace

std::string demoGroundFrameText(const World* world) {
    const Actor* grub1 = findDemoActor(world, demo::Grub1Name);
    const Actor* grub2 = findDemoActor(world, demo::Grub2Name);
    const Actor* critter = findDemoActor(world, demo::CritterName);
    if (!grub1 && !grub2 && !critter)
        return std::string();
    counts().seen = true;
    std::string text = grubText(grub1, 0, demo::Grub1Name);
    text += "  " + grubText(grub2, 1, demo::Grub2Name);
    GroundCounts& c = counts();
    const Bor_GroundAIComponent* mind = critter ? critter->GetComponent<Bor_GroundAIComponent>() : nullptr;
    // Returning here leaves the critter's last behavior and its creek flag unchanged, so the next
    // sighting is compared with the last real one.
    if (!mind) {
        text += "  critter none";
        return text;
    }
    const AIBehavior* now = mind->getCurrentBehavior();
    if (now && now != c.last[2] && now == mind->getFloatBehavior())
        ++c.floated;
    c.last[2] = now;
    // The creek's frieze: the actors its water holds, the critter among them.
    unsigned inCreek = 0;
    bool critterIn = false;
    const Scene* scene = world ? world->getRootScene() : nullptr;
    // The scene and fluid tests sit in the loop conditions, so a missing scene, or a frieze of
    // another name or without fluid data, adds no actors. Past the check above the critter is
    // known to exist, which the use of its handle here needs.
    for (u32 i = 0; scene && i < scene->getFriezes().size(); ++i) {
        const Frise* frieze = scene->getFriezes()[i];
        const DataFluid* fluid =
            frieze && frieze->getUserFriendly() == String8(demo::CreekName) ? frieze->getMeshFluidData() : nullptr;
        for (u32 j = 0; fluid && j < fluid->m_actors.size(); ++j) {
            ++inCreek;
            critterIn = critterIn || fluid->m_actors[j].m_actor == critter->getRef();
        }
    }
    // Sightings of out, in, in, out, in make two entries: only a step from out to in counts, so
    // the flag is updated after the test.
    if (critterIn && !c.critterInCreek)
        ++c.creekEntries;
    c.critterInCreek = critterIn;
    char field[128];
    std::snprintf(field, sizeof(field), "  critter %s stance %d at %.2f %.2f creek %u entries %u",
                  groundBehaviorName(now).c_str(), int(mind->getStance()), double(critter->get2DPos().x),
                  double(critter->get2DPos().y), inCreek, c.creekEntries);
    text += field;
    return text;
}

std::string demoEndsFrameText(const World* world) {
    const Actor* bubbler = findDemoActor(world, demo::BubblerName);
    const Actor* watcher = findDemoActor(world, demo::WatcherName);
    const Actor* roamer = findDemoActor(world, demo::RoamerName);
    if (!bubbler && !watcher && !roamer)
        return std::string();
    std::string text;
    char field[96];
    // The bubbler: its bubble's phase (none before its death) and the life
    // time it has left.
    const Bor_SimpleAIComponent* simple = bubbler ? bubbler->GetComponent<Bor_SimpleAIComponent>() : nullptr;
    const Bor_AIBubbleDeathBehavior* bubble =
        simple ? DynamicCast<Bor_AIBubbleDeathBehavior>(simple->getDeathBehavior()) : nullptr;
    // A null at any step of the chain, from a missing actor to a death behavior of another type,
    // ends up as "gone".
    if (bubble)
        std::snprintf(field, sizeof(field), "bubble %s life %.2f", bubble->getPhaseName(),
                      double(bubble->getLifeTimer()));
    else
        std::snprintf(field, sizeof(field), "bubble gone");
    text += field;
    const AIComponent* watching = watcher ? watcher->GetComponent<AIComponent>() : nullptr;
    const Bor_AILookatBehavior* look =
        watching ? DynamicCast<Bor_AILookatBehavior>(watching->getCurrentBehavior()) : nullptr;
    if (look)
        std::snprintf(field, sizeof(field), "  watcher look %.1f facing %s", double(look->getLookAtInputDegrees()),
                      watcher->isFlipped() ? "left" : "right");
    else
        std::snprintf(field, sizeof(field), "  watcher none");
    text += field;
    const AIComponent* roaming = roamer ? roamer->GetComponent<AIComponent>() : nullptr;
    const Bor_AIBounceRoamingBehavior* bounce =
        roaming ? DynamicCast<Bor_AIBounceRoamingBehavior>(roaming->getCurrentBehavior()) : nullptr;
    const AIAction* action = bounce ? bounce->getCurrentAction() : nullptr;
    // The action is told apart by its address among the behavior's own. It can be non-null only if
    // the behavior is, so the comparisons never go through a null behavior.
    const char* doing = !action                             ? "none"
                        : action == bounce->getHopAction()  ? "hop"
                        : action == bounce->getMoveAction() ? "move"
                        : action == bounce->getIdleAction() ? "idle"
                                                            : "other";
    if (roamer)
        std::snprintf(field, sizeof(field), "  bouncer %s at %.2f %.2f", doing, double(roamer->get2DPos().x),
                      double(roamer->get2DPos().y));
    else
        std::snprintf(field, sizeof(field), "  bouncer none");
    text += field;
    return text;
}

std::string demoGroundReportLine() {
    const GroundCounts& c = counts();
    if (!c.seen)
        return std::string();
    char text[96];
    std::snprintf(text, sizeof(text), "ground: punched players %u, crushed %u, floated %u",
                  c.punchedBy[0] + c.punchedBy[1], c.crushed, c.floated);
    return text;
}

} // namespace ZOK
