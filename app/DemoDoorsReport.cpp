/*
 * Watches two sequences of the game manager, the page change and the hidden area, and keeps the
 * figures of the latest run of each. sequenceFields has to be called while a sequence plays: it
 * spots a new run by the change from unlisted to listed and takes the door names while their
 * references still resolve. reportText uses those figures, but reads the count of used doors from
 * the persistent data at the moment it is called.
 */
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
    // Lets the next frame tell a continuing run from a new one; it does not say whether the tally
    // holds figures.
    bool listed = false; // on the list at the last frame
    std::string source;
    std::string destination;
    unsigned travellers = 0;
};
PageDoorTally s_page;

struct HiddenAreaTally {
    bool listed = false;
    std::string entry;
    std::string exit;
    unsigned entered = 0;
};
HiddenAreaTally s_hidden;

// Falls back to the name already kept when the reference no longer resolves, so a door that goes
// away during the run keeps its name in the report.
std::string nameOf(const ActorRef& ref, const std::string& before) {
    const Actor* actor = ref.getActor();
    return actor ? std::string(actor->getUserFriendly().cStr()) : before;
}

std::string hiddenAreaField(const Bor_GameManager& game) {
    // A negative result means the sequence is not playing. Only the flag drops here; the names and
    // count stay for the report until another run starts.
    if (game.isPlayingSeq(&game.m_seqHiddenArea) < 0) {
        s_hidden.listed = false;
        return "";
    }
    const Bor_GameManagerSequenceHiddenArea& hidden = game.m_seqHiddenArea;
    // Has to come before the flag is set below, or the old run's doors and count would leak into
    // the new one.
    if (!s_hidden.listed)
        s_hidden = HiddenAreaTally();
    s_hidden.listed = true;
    s_hidden.entry = nameOf(ActorRef(hidden.m_entryDoor), s_hidden.entry);
    s_hidden.exit = nameOf(ActorRef(hidden.m_exitDoor), s_hidden.exit);
    // Keeps the peak of the run: counts of 1, 2, 0 leave 2.
    if (hidden.m_enteredCount > s_hidden.entered)
        s_hidden.entered = hidden.m_enteredCount;
    return std::string(" HiddenArea ") + Bor_GameManagerSequenceHiddenArea::stateName(hidden.getState());
}

} // namespace

std::string sequenceFields() {
    const Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return "";
    // Runs before the page check so that the hidden area's tally is kept up even when no page
    // change is playing.
    const std::string hidden = hiddenAreaField(*game);
    if (game->isPlayingSeq(&game->m_seqChangePage) < 0) {
        s_page.listed = false;
        return hidden;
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
    return hidden + " ChangePage " + Bor_GameManagerSequenceChangePage::stateName(page.getState());
}

std::string reportText() {
    // A run shows by what it left behind: a door name or a traveller. With none of these the part
    // is omitted.
    const bool page = !s_page.source.empty() || !s_page.destination.empty() || s_page.travellers;
    const bool hidden = !s_hidden.entry.empty() || !s_hidden.exit.empty() || s_hidden.entered;
    if (!page && !hidden)
        return "doors: none";
    std::string text = "doors:";
    char part[160];
    if (page) {
        // Stays 0 when there is no game manager or no persistent record.
        unsigned used = 0;
        if (const Bor_GameManager* game = Bor_GameManager::get())
            if (const Bor_PersistentGameData_Universe* universe = game->getPersistentGameData())
                used = universe->m_passedDoors.size();
        std::snprintf(part, sizeof(part), " page %s -> %s, travellers %u, used doors %u",
                      s_page.source.empty() ? "?" : s_page.source.c_str(),
                      s_page.destination.empty() ? "?" : s_page.destination.c_str(), s_page.travellers, used);
        text += part;
    }
    if (hidden) {
        // The semicolon appears only after a page part; alone, the text reads "doors: hidden area
        // ...".
        std::snprintf(part, sizeof(part), "%s hidden area %s -> %s, entered %u", page ? ";" : "",
                      s_hidden.entry.empty() ? "?" : s_hidden.entry.c_str(),
                      s_hidden.exit.empty() ? "?" : s_hidden.exit.c_str(), s_hidden.entered);
        text += part;
    }
    return text;
}

void clear() {
    s_page = PageDoorTally();
    s_hidden = HiddenAreaTally();
}

} // namespace demodoorsreport
} // namespace ZOK
