/*
 * Polls the world's actors once a frame, writes a field for each breakable, dispenser, cage stone
 * and cage, and keeps by actor name what the closing line will sum. The closing figures therefore
 * hold only what some frame saw, and actors sharing a name share an entry. closingLines builds its
 * text before clearing the maps.
 */
#include "app/demo/breakables/DemoBreakablesReport.h"
#include "app/demo/DemoSectionReport.h"

#include <cstdio>
#include <map>
#include <string>

#include "app/demo/DemoReportWorld.h"
#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/hazards/Bor_BreakableCageComponent.h"
#include "game/hazards/Bor_CageStoneComponent.h"
#include "game/hazards/Bor_DispenserComponent.h"
#include "game/procedural/Bor_BreakableAIComponent.h"

namespace ZOK {
namespace demobreakablesreport {

namespace {

// By name: whether each breakable was seen destroyed, each dispenser's
// dispenses, whether each cage was seen broken.
std::map<std::string, bool> s_breakables;
// The latest count read from each dispenser, where the two maps of flags keep a true once it is
// seen.
std::map<std::string, unsigned> s_dispensers;
std::map<std::string, bool> s_cages;

} // namespace

std::string frameText(const World* world) {
    if (!world)
        return "";
    std::string out;
    demoreport::forEachActor(world, [&](const Actor* actor) {
        // The four components are tested independently, so an actor carrying two of them gets two
        // fields.
        const std::string name = actor->getUserFriendly().cStr();
        char text[128];
        if (const Bor_BreakableAIComponent* b = actor->GetComponent<Bor_BreakableAIComponent>()) {
            // A new name starts at false, and once true the entry stays true whatever the
            // component reports on later frames.
            s_breakables[name] = s_breakables[name] || b->isDestroyed();
            std::snprintf(text, sizeof(text), "  breakable %s stage %u/%u", name.c_str(), b->getCurrentStage(),
                          b->getStageCount());
            out += text;
        }
        if (const Bor_DispenserComponent* d = actor->GetComponent<Bor_DispenserComponent>()) {
            // Assigned, not added, because the component keeps the running count: readings of 1, 2
            // and 3 on three frames leave 3, not 6.
            s_dispensers[name] = d->getDispenseCount();
            // The Unlimited marker is turned into -1 before the conversion to int, so it can't be
            // taken for a real stock.
            const int left = d->getGoodsLeft() == Bor_DispenserComponent::Unlimited ? -1 : int(d->getGoodsLeft());
            std::snprintf(text, sizeof(text), "  dispenser %s state %d left %d", name.c_str(), int(d->getState()),
                          left);
            out += text;
        }
        if (const Bor_CageStoneComponent* stone = actor->GetComponent<Bor_CageStoneComponent>()) {
            // The places are gathered first because the count goes before them: two enabled actors
            // give "stone s shown 2 x 1.00 x 3.50". The buffer is reused for the heading, so each
            // place must already be copied into the row.
            std::string row;
            u32 shown = 0;
            for (u32 k = 0; k < stone->getSpawned().size(); ++k) {
                const Actor* friendActor = stone->getSpawned()[k].getActor();
                // References that resolve to no actor and disabled actors are skipped, so the
                // count can be lower than the size of the spawned list.
                if (!friendActor || !friendActor->isEnabled())
                    continue;
                ++shown;
                std::snprintf(text, sizeof(text), " x %.2f", friendActor->getPos().x);
                row += text;
            }
            std::snprintf(text, sizeof(text), "  stone %s shown %u", name.c_str(), shown);
            out += text + row;
        }
        if (const Bor_BreakableCageComponent* c = actor->GetComponent<Bor_BreakableCageComponent>()) {
            s_cages[name] = s_cages[name] || c->getState() == Bor_BreakableCageComponent::State_Broken;
            std::snprintf(text, sizeof(text), "  cage %s state %d", name.c_str(), int(c->getState()));
            out += text;
        }
    });
    return out;
}

std::string reportText() {
    unsigned destroyed = 0, dispensed = 0, broken = 0;
    // Undestroyed breakables have entries too, so the flags are summed rather than the map's size
    // taken: three seen and one destroyed gives 1.
    for (const auto& b : s_breakables)
        destroyed += b.second ? 1 : 0;
    for (const auto& d : s_dispensers)
        dispensed += d.second;
    for (const auto& c : s_cages)
        broken += c.second ? 1 : 0;
    char text[128];
    std::snprintf(text, sizeof(text), "breakables destroyed %u, dispensed %u, cages broken %u", destroyed, dispensed,
                  broken);
    return text;
}

void clear() {
    s_breakables.clear();
    s_dispensers.clear();
    s_cages.clear();
}

void frameFields(const demosections::Output& out) { *out.line += frameText(out.map); }

void closingLines(const demosections::Output& out) {
    // Pushed even when nothing was seen; the line then reads zero for all three figures.
    out.lines->push_back(reportText());
    clear();
}

} // namespace demobreakablesreport
} // namespace ZOK
