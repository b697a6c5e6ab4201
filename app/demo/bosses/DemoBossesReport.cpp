/*
 * Offers each actor of the map to each row of the table to build the frame line's boss fields, and
 * joins the rows' tallies with the logged medals for the closing line. The rows gather their
 * tallies while making their frame text, and the medal listener is registered there too, so
 * reportText depends on frameText having run on the frames before. closingLines ends by clearing
 * the rows and the medal names together.
 */
#include "app/demo/bosses/DemoBossesReport.h"

#include <set>

#include "app/demo/DemoReportWorld.h"
#include "app/demo/DemoSectionReport.h"
#include "app/demo/bosses/DemoBossReportRows.h"
#include "engine/actors/Actor.h"
#include "engine/events/EventManager.h"
#include "engine/events/IEventListener.h"
#include "game/events/Bor_HUDEvents.h"

namespace ZOK {
namespace demobossesreport {

namespace {

// The bosses, one row each, in the order of the closing line.
const BossRow& (*const Rows[])() = {
    &morayRow, &gmorayRow, &hunterRow, &hunterHolesRow, &birdRow, &plantRow, &mamaRow, &golemRow, &jalapenoRow,
};

constexpr const char* MapEndPrefix = "map_end_";

// The boss medals shown, by the name of the map end that asked for them
// (what follows its "map_end_").
struct MedalLog : IEventListener {
    bool listening = false;
    std::set<std::string> bosses;
    void onEvent(Event* event) override {
        const auto* medal = DynamicCast<Bor_EventShowBrizzleMedal>(event);
        if (!medal || !medal->m_boss)
            return;
        // The sender's name decides the boss: "map_end_moray" is kept as "moray", which must equal
        // a row's name for reportText to pair them. A name without the prefix is kept whole. Being
        // a set, it counts a medal shown twice once.
        const Actor* sender = DynamicCast<Actor>(medal->getSender().getObject());
        const std::string name = sender ? sender->getUserFriendly().cStr() : "";
        const std::string prefix = MapEndPrefix;
        bosses.insert(name.compare(0, prefix.size(), prefix) == 0 ? name.substr(prefix.size()) : name);
    }
};
MedalLog s_medals;

void listenForMedals() {
    // Called each frame, so registration is retried until an event manager exists, and the flag
    // then keeps the listener from being registered twice.
    if (s_medals.listening)
        return;
    if (EventManager* events = EventManager::instance()) {
        events->registerEvent(Bor_EventShowBrizzleMedal::GetClassCRCStatic(), &s_medals);
        s_medals.listening = true;
    }
}

} // namespace

std::string frameText(const World* map) {
    listenForMedals();
    std::string out;
    // Actors are the outer loop, so the fields follow the map's actor order, not the table's.
    demoreport::forEachActor(map, [&](const Actor* actor) {
        for (const BossRow& (*row)() : Rows)
            if (const std::string text = row().frameText(*actor); !text.empty())
                out += std::string("  boss ") + row().name + " " + text;
    });
    return out;
}

std::string reportText() {
    std::string parts;
    // Works on a copy: each row erases its own name, so what is left at the end belongs to no row,
    // while the log itself stays whole until clear().
    std::set<std::string> medals = s_medals.bosses;
    for (const BossRow& (*row)() : Rows) {
        std::string part = row().closingText();
        const bool medal = medals.erase(row().name) != 0;
        // A medal alone is enough to list a boss, as "moray medal".
        if (part.empty() && !medal)
            continue;
        part = std::string(row().name) + (part.empty() ? "" : " " + part) + (medal ? " medal" : "");
        parts += (parts.empty() ? "" : "; ") + part;
    }
    // A medal from a map end of no boss of the table.
    for (const std::string& other : medals)
        parts += (parts.empty() ? "" : "; ") + other + " medal";
    return "bosses: " + (parts.empty() ? std::string("none") : parts);
}

void clear() {
    for (const BossRow& (*row)() : Rows)
        row().clear();
    // Only the names go; the listening flag stays set because the listener is still registered.
    s_medals.bosses.clear();
}

void frameFields(const demosections::Output& out) { *out.line += frameText(out.map); }

void closingLines(const demosections::Output& out) {
    if (const std::string line = reportText(); !line.empty())
        out.lines->push_back(line);
    clear();
}

} // namespace demobossesreport
} // namespace ZOK
