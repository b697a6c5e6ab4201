#include "app/DemoDoorsReport.h"

#include <cstdio>

#include "engine/actors/Actor.h"
#include "game/Bor_PersistentGameData.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerSequence.h"

namespace ZOK {
namespace demodoorsreport {

namespace {

struct PageDoorTally {
    bool listed = false; // on the list at the last frame
    std::string source;
    std::string destination;
    unsigned travellers = 0;
};
PageDoorTally s_page;

std::string nameOf(const ActorRef& ref, const std::string& before) {
    const Actor* actor = ref.getActor();
    return actor ? std::string(actor->getUserFriendly().cStr()) : before;
}

} // namespace

std::string sequenceFields() {
    const Bor_GameManager* game = Bor_GameManager::get();
    if (!game || game->isPlayingSeq(&game->m_seqChangePage) < 0) {
        s_page.listed = false;
        return "";
    }
    const Bor_GameManagerSequenceChangePage& page = game->m_seqChangePage;
    // A new run: the figures are its own.
    if (!s_page.listed)
        s_page = PageDoorTally();
    s_page.listed = true;
    s_page.source = nameOf(page.m_sourceDoor, s_page.source);
    s_page.destination = nameOf(page.m_destinationDoor, s_page.destination);
    if (page.getTravellerCount() > s_page.travellers)
        s_page.travellers = page.getTravellerCount();
    return std::string(" ChangePage ") + Bor_GameManagerSequenceChangePage::stateName(page.getState());
}

std::string reportText() {
    if (s_page.source.empty() && s_page.destination.empty() && !s_page.travellers)
        return "doors: none";
    unsigned used = 0;
    if (const Bor_GameManager* game = Bor_GameManager::get())
        if (const Bor_PersistentGameData_Universe* universe = game->getPersistentGameData())
            used = universe->m_passedDoors.size();
    char text[160];
    std::snprintf(text, sizeof(text), "doors: page %s -> %s, travellers %u, used doors %u",
                  s_page.source.empty() ? "?" : s_page.source.c_str(),
                  s_page.destination.empty() ? "?" : s_page.destination.c_str(), s_page.travellers, used);
    return text;
}

void clear() { s_page = PageDoorTally(); }

} // namespace demodoorsreport
} // namespace ZOK
