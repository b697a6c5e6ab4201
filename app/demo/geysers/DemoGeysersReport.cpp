/*
 * Walks the world's actors once per frame line, appends a field for each geyser or fall component
 * it finds, and remembers by actor name what it has seen. The two maps are shared by the frame and
 * closing halves: frameText fills them, reportText counts their true entries, and closingLines
 * empties them after the line is made. The closing line therefore covers just the frames for which
 * frameText ran.
 */
#include "app/demo/geysers/DemoGeysersReport.h"
#include "app/demo/DemoSectionReport.h"

#include <cstdio>
#include <map>
#include <string>

#include "app/demo/DemoReportWorld.h"
#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/procedural/Bor_FluidFallAIComponent.h"
#include "game/procedural/Bor_GeyserPlatformAIComponent.h"

namespace ZOK {
namespace demogeysersreport {

namespace {

// By name: whether each geyser was seen open, each fall seen complete.
std::map<std::string, bool> s_geysers;
std::map<std::string, bool> s_falls;

} // namespace

std::string frameText(const World* world) {
    if (!world)
        return "";
    std::string out;
    demoreport::forEachActor(world, [&](const Actor* actor) {
        const std::string name = actor->getUserFriendly().cStr();
        char text[128];
        if (const Bor_GeyserPlatformAIComponent* g = actor->GetComponent<Bor_GeyserPlatformAIComponent>()) {
            // Once true, the entry stays true, so a geyser that opens and shuts again still counts
            // as opened. The lookup also creates an entry for a closed geyser, which is enough for
            // reportText to give "geysers opened 0, falls completed 0".
            s_geysers[name] = s_geysers[name] || g->getState() == 1;
            std::snprintf(text, sizeof(text), "  geyser %s length %.2f users %u",
                          g->getState() == 1 ? "open" : "closed", g->getCurrentLength(), g->getPlatformUserCount());
            out += text;
        }
        // Tested apart from the geyser, so an actor with both components gives both fields.
        if (const Bor_FluidFallAIComponent* f = actor->GetComponent<Bor_FluidFallAIComponent>()) {
            s_falls[name] = s_falls[name] || f->getFirstState() == Bor_FluidFallAIComponent::State_Complete;
            std::snprintf(text, sizeof(text), "  fall %d", int(f->getFirstState()));
            out += text;
        }
    });
    return out;
}

std::string reportText() {
    if (s_geysers.empty() && s_falls.empty())
        return "";
    unsigned opened = 0, completed = 0;
    for (const auto& g : s_geysers)
        opened += g.second ? 1 : 0;
    for (const auto& f : s_falls)
        completed += f.second ? 1 : 0;
    char text[128];
    std::snprintf(text, sizeof(text), "geysers opened %u, falls completed %u", opened, completed);
    return text;
}

void clear() {
    s_geysers.clear();
    s_falls.clear();
}

void frameFields(const demosections::Output& out) { *out.line += frameText(out.map); }

void closingLines(const demosections::Output& out) {
    if (const std::string geysers = reportText(); !geysers.empty())
        out.lines->push_back(geysers);
    clear();
}

} // namespace demogeysersreport
} // namespace ZOK
