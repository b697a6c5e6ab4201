/*
 * Walks the actors of every scene for fire patch components, writes one field per fire and updates
 * a tally kept under the actor's name. reportText goes through those tallies after the fact, so it
 * covers fires whose scene is no longer in the world. The tallies last until clear, and they grow
 * only through frameText.
 */
#include "app/DemoFireReport.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/procedural/Bor_FirePatchAIComponent.h"

namespace ZOK {
namespace demofirereport {

namespace {

struct FireTally {
    bool lit = false;
    bool outAfterLit = false;
    f32 furthestFront = 0.f;
    u32 mostLooping = 0;
    u32 patches = 0;
};
std::map<std::string, FireTally> s_fires;

} // namespace

std::string frameText(const World* world) {
    if (!world)
        return "";
    std::string field;
    for (const Scene* scene : world->getScenes()) {
        // The scene test sits in the loop condition, so a null scene is passed over without ending
        // the outer loop.
        for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
            const Actor* actor = scene->getActors()[i];
            const Bor_FirePatchAIComponent* fire = actor ? actor->GetComponent<Bor_FirePatchAIComponent>() : nullptr;
            if (!fire)
                continue;
            const std::string name = actor->getUserFriendly().cStr();
            const Bor_FirePatchAIComponent::FireState state = fire->getState();
            const u32 looping = fire->countFirePatches(Bor_FirePatchAIComponent::PatchState_Loop);
            const u32 patches = u32(fire->getFirePatches().size());
            // The first sight of a name creates its entry with the defaults. Two actors with the
            // same name share one entry.
            FireTally& tally = s_fires[name];
            // Going out counts only after burning: a fire that is off from the start stays "never
            // lit" and "not out", while off, burning, off gives "lit" and "out". Neither flag goes
            // back if the fire is lit again.
            if (state != Bor_FirePatchAIComponent::FireState_Off)
                tally.lit = true;
            else if (tally.lit)
                tally.outAfterLit = true;
            tally.furthestFront = std::max(tally.furthestFront, fire->getFront());
            // The front and the looping count are peaks, so 2, 5, 3 looping patches leave 5; the
            // patch total is simply the latest one.
            tally.mostLooping = std::max(tally.mostLooping, looping);
            tally.patches = patches;
            char text[160];
            std::snprintf(text, sizeof(text), "%sfire %s %s front %.2f loop %u of %u", field.empty() ? "" : "  ",
                          name.c_str(), Bor_FirePatchAIComponent::stateName(state), fire->getFront(), looping, patches);
            field += text;
        }
    }
    return field;
}

std::string reportText() {
    if (s_fires.empty())
        return "";
    std::string text = "fire:";
    bool first = true;
    // The map yields the fires sorted by name, not in the order they were met. The separator goes
    // before each entry but the first, giving "fire: a ...; b ...".
    for (const auto& [name, tally] : s_fires) {
        char line[192];
        std::snprintf(line, sizeof(line), "%s %s %s, front to %.2f, %u of %u sub-patches looped, %s", first ? "" : ";",
                      name.c_str(), tally.lit ? "lit" : "never lit", tally.furthestFront, tally.mostLooping,
                      tally.patches, tally.outAfterLit ? "out" : "not out");
        text += line;
        first = false;
    }
    return text;
}

void clear() { s_fires.clear(); }

} // namespace demofirereport
} // namespace ZOK
