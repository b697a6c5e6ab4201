/*
 * Looks up the black swarm and its repeller each frame, prints a field for whichever is present,
 * and gathers figures for the closing line in s_tally. Respawns and cycles are copied from the
 * components, while hits are summed here from the zone manager's player records. That sum relies
 * on frameText running once a frame, after the zone update.
 */
#include "app/demo/abyss/DemoAbyssDarkReport.h"

#include <cstdio>

#include "engine/actors/Actor.h"
#include "game/demo/DemoAI.h"
#include "game/manager/Bor_BlackSwarmZoneManager.h"
#include "game/swarms/Bor_BlackSwarmComponent.h"
#include "game/swarms/Bor_BlackSwarmRepellerAIComponent.h"

namespace ZOK {
namespace demoabyssdarkreport {

namespace {

// The row's actors (tools/demo_data/sections/abyss/DemoAbyssDark.h).
constexpr const char* SwarmName = "abyss_swarm";
constexpr const char* RepellerName = "abyss_gong";

struct Tally {
    bool seen = false;
    unsigned respawns = 0;
    unsigned cycles = 0;
    unsigned hits = 0;
};
Tally s_tally;

// The zone's hits this frame: a record whose timer reads -1 was hit in
// this frame's zone update (it counts up from there the next).
unsigned hitsThisFrame() {
    const Bor_BlackSwarmZoneManager* zones = Bor_BlackSwarmZoneManager::getSingleton();
    unsigned hits = 0;
    // The null test sits in the loop condition, so without a manager the loop never runs and the
    // result is 0.
    for (u32 z = 0; zones && z < zones->getZones().size(); ++z)
        for (const Bor_BlackSwarmZone::PlayerZoneData& data : zones->getZones()[z].getPlayerData())
            if (data.hitTimer == -1.f)
                ++hits;
    return hits;
}

} // namespace

std::string frameText(const World* world) {
    std::string text;
    char field[160];
    const Actor* swarmActor = findDemoActor(world, SwarmName);
    if (const Bor_BlackSwarmComponent* swarm =
            swarmActor ? swarmActor->GetComponent<Bor_BlackSwarmComponent>() : nullptr) {
        s_tally.seen = true;
        s_tally.respawns = swarm->getRespawnCount();
        const auto* tpl = static_cast<const Bor_BlackSwarmComponent_Template*>(swarm->getTemplate());
        const f32 spread = swarm->getSpread();
        // The same spread is measured against two ranges of the template, close and far; without a
        // template both read 0.
        const f32 close =
            tpl ? Bor_BlackSwarmComponent::densityInput(spread, tpl->m_densityCloseMin, tpl->m_densityCloseMax) : 0.f;
        const f32 far =
            tpl ? Bor_BlackSwarmComponent::densityInput(spread, tpl->m_densityFarMin, tpl->m_densityFarMax) : 0.f;
        std::snprintf(field, sizeof(field), "  swarm alive %u spread %.2f close %.2f far %.2f", swarm->getAliveCount(),
                      double(spread), double(close), double(far));
        // Appended at once, since the repeller's part below writes over the same buffer.
        text += field;
    }
    const Actor* gong = findDemoActor(world, RepellerName);
    if (const Bor_BlackSwarmRepellerAIComponent* repeller =
            gong ? gong->GetComponent<Bor_BlackSwarmRepellerAIComponent>() : nullptr) {
        s_tally.seen = true;
        s_tally.cycles = repeller->getCycleCount();
        std::snprintf(field, sizeof(field), "  repeller %d r %.2f", repeller->getState(),
                      double(repeller->getCurrentRadius()));
        text += field;
    }
    // Placed after both lookups so that the first frame showing either actor already counts its
    // hits. seen stays set until clear, so hits go on being added after the actors are gone. A
    // second call in one frame would add the same records again.
    if (s_tally.seen)
        s_tally.hits += hitsThisFrame();
    return text;
}

std::string reportText() {
    if (!s_tally.seen)
        return std::string();
    char text[160];
    std::snprintf(text, sizeof(text), "abyss: swarm respawns %u; repeller cycles %u; hero hit %u", s_tally.respawns,
                  s_tally.cycles, s_tally.hits);
    return text;
}

void clear() { s_tally = Tally(); }

} // namespace demoabyssdarkreport
} // namespace ZOK
