/*
 * Scans every scene for suction pipes, copies each pipe's own counters into a tally by name, and
 * looks through the travellers for player 0's hero to build the ride field. The tally and the
 * field come from the same pass, so frameText has to keep running even when nobody rides, or the
 * closing report goes stale. reportText reads only the tally.
 */
#include "app/DemoRidesReport.h"

#include <cstdio>
#include <map>
#include <string>

#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/platforms/Bor_AspiNetworkComponent.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {
namespace demoridesreport {

namespace {

struct PipeTally {
    unsigned taken = 0;
    unsigned blownOut = 0;
};
// By pipe name, in name order.
std::map<std::string, PipeTally> s_pipes;

const char* phaseName(i32 phase) {
    switch (phase) {
    case Bor_AspiNetworkComponent::Phase_Suction:
        return "suction";
    case Bor_AspiNetworkComponent::Phase_Pipe:
        return "pipe";
    // Anything other than suction or pipe is shown as exit.
    default:
        return "exit";
    }
}

// Gives a default reference when the game manager or the player is missing; the scan still runs
// then, as the tally does not depend on the hero.
ObjectRef heroOfPlayer0() {
    const GameManager* game = GameManager::instance();
    const Player* player = game ? game->getPlayer(0) : nullptr;
    return player ? player->getActorForMode(0, 1) : ObjectRef();
}

} // namespace

std::string frameText(const World* world) {
    if (!world)
        return "";
    const ObjectRef hero = heroOfPlayer0();
    std::string field;
    // Every pipe of the world's scenes, for the tally; the one carrying the
    // hero for the field.
    for (const Scene* scene : world->getScenes()) {
        for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
            const Actor* actor = scene->getActors()[i];
            const Bor_AspiNetworkComponent* pipe = actor ? actor->GetComponent<Bor_AspiNetworkComponent>() : nullptr;
            if (!pipe)
                continue;
            const std::string name = actor->getUserFriendly().cStr();
            // Merely being in the world gives a pipe an entry, so an unused one is reported as
            // "took 0, blew out 0".
            PipeTally& tally = s_pipes[name];
            // The pipe does the counting, so its totals replace the old values; adding them each
            // frame would multiply them.
            tally.taken = pipe->getTaken();
            tally.blownOut = pipe->getBlownOut();
            for (u32 t = 0; t < pipe->getTravelerCount(); ++t)
                if (pipe->getTraveler(t).m_actor == hero)
                    field = " ride " + name + " " + phaseName(pipe->getTraveler(t).m_phase);
        }
    }
    return field;
}

std::string reportText() {
    if (s_pipes.empty())
        return "rides: none";
    std::string text = "rides:";
    // Starts as a space and becomes "; " after the first pipe: "rides: pipe a ...; pipe b ...".
    const char* separator = " ";
    for (const auto& [name, tally] : s_pipes) {
        char part[96];
        std::snprintf(part, sizeof(part), "%spipe %s took %u, blew out %u", separator, name.c_str(), tally.taken,
                      tally.blownOut);
        text += part;
        separator = "; ";
    }
    return text;
}

void clear() { s_pipes.clear(); }

} // namespace demoridesreport
} // namespace ZOK
