/*
 * Scans the map's root scene each frame for costumes and their price sign, and notices a costume
 * being taken when its applied count rises above the one remembered for that actor. frameText
 * writes the field and records the last taking; reportText gives only that last one, however many
 * there were. closingLines then resets the figures, remembered counts included.
 */
#include "app/demo/doors/DemoCostumeRoomReport.h"
#include "app/demo/DemoSectionReport.h"

#include <cstdio>
#include <map>

#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/hud/Bor_PlayerCostumeComponent.h"
#include "game/hud/Bor_PlayerCostumePriceComponent.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/gameflow/GameManagerConfig_Template.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {
namespace democostumeroomreport {

namespace {

struct Figures {
    std::map<std::string, unsigned> applied; // by costume actor: its costume's takings seen
    std::string taken;                       // the identity of the costume taken last
    int taker = -1;                          // the player wearing it then
};
Figures s_figures;

// The identity's name, from the configuration's records.
std::string identityName(const StringID& id) {
    // Gives "?" when there is no game manager or it has no record for the identity, so the field
    // always has a word in this place.
    const Bor_GameManager* game = Bor_GameManager::get();
    const PlayerIDInfo* info = game ? game->getPlayerIDInfo(id) : nullptr;
    return info ? std::string(info->getId().cStr()) : std::string("?");
}

} // namespace

std::string frameText(const World* map) {
    const Scene* scene = map ? map->getRootScene() : nullptr;
    const Bor_GameManager* game = Bor_GameManager::get();
    std::string costumes;
    std::string sign = "none";
    for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        if (!actor)
            continue;
        // An actor with a price component is handled here alone and never read as a costume. If
        // several signs are shown, the last in scene order is kept.
        if (const auto* price = actor->GetComponent<Bor_PlayerCostumePriceComponent>()) {
            if (price->isShown()) {
                const std::string text = price->getText().cStr();
                // Keeps the first word of the sign: "250 coins" gives "250". Without a space, find
                // returns npos and the whole text is kept.
                sign = text.substr(0, text.find(' '));
            }
            continue;
        }
        const Bor_PlayerCostumeComponent* costume = actor->GetComponent<Bor_PlayerCostumeComponent>();
        if (!costume)
            continue;
        const std::string id = identityName(costume->getCostumeId());
        char part[64];
        std::snprintf(part, sizeof(part), " %s:%u", id.c_str(), unsigned(costume->getState()));
        costumes += part;
        // A costume taken again since the last frame: the player who
        // wears its identity now took it.
        unsigned& seen = s_figures.applied[actor->getUserFriendly().cStr()];
        // A new actor's entry starts at 0, so a costume whose count is already above 0 when first
        // seen is recorded as taken.
        if (costume->getAppliedCount() > seen) {
            s_figures.taken = id;
            // Reset first so that an earlier taker isn't kept when no active player wears the
            // identity now. If several do, the highest player index is kept.
            s_figures.taker = -1;
            for (u32 p = 0; game && p < game->getMaxPlayerCount(); ++p)
                if (const Player* player = game->getPlayer(p))
                    if (player->isActive() && player->getCurrentPlayerIDInfo() == costume->getCostumeId())
                        s_figures.taker = int(p);
        }
        // Follows the count down as well as up: if it falls from 2 to 0, the next rise to 1 is
        // noticed again.
        seen = costume->getAppliedCount();
    }
    // Costumes decide whether there is a field at all; a price sign alone gives none.
    if (costumes.empty())
        return std::string();
    // "none" means there is no player 0, while "?" means a player whose identity has no record.
    const Player* first = game ? game->getPlayer(0) : nullptr;
    const std::string wearer = first ? identityName(first->getCurrentPlayerIDInfo()) : std::string("none");
    return "costumes" + costumes + " sign " + sign + " p0 " + wearer;
}

std::string reportText() {
    const Figures& f = s_figures;
    if (f.taken.empty())
        return std::string();
    char text[96];
    std::snprintf(text, sizeof(text), "costume room: costume %s taken by player %d", f.taken.c_str(), f.taker);
    return text;
}

void clear() { s_figures = Figures(); }

void frameFields(const demosections::Output& out) {
    if (const std::string costumes = frameText(out.map); !costumes.empty())
        *out.line += "  " + costumes;
}

void closingLines(const demosections::Output& out) {
    if (const std::string costume = reportText(); !costume.empty())
        out.lines->push_back(costume);
    clear();
}

} // namespace democostumeroomreport
} // namespace ZOK
