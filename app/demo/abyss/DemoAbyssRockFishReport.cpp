#include "app/demo/abyss/DemoAbyssRockFishReport.h"

#include <cstdio>

#include "engine/actors/Actor.h"
#include "game/demo/DemoAI.h"
#include "game/swarms/Bor_DynamicFogComponent.h"
#include "game/swarms/Bor_RockFishAIComponent.h"
#include "game/swarms/Bor_SeekingJellyfishAIComponent.h"

namespace ZOK {
namespace demoabyssrockfishreport {

namespace {

// The row's actors (tools/demo_data/sections/abyss/DemoAbyssRockFish.h).
constexpr const char* RockFishName = "abyss_rockfish";
constexpr const char* JellyName = "abyss_jelly";
constexpr const char* FogName = "abyss_fog_plate";

struct Tally {
    bool seen = false;
    unsigned opens = 0;
    unsigned kills = 0;
    unsigned hunts = 0; // jellyfish that took aim at a player
};
Tally s_tally;

} // namespace

std::string frameText(const World* world) {
    std::string out;
    char field[96];
    const Actor* fishActor = findDemoActor(world, RockFishName);
    if (const Bor_RockFishAIComponent* fish =
            fishActor ? fishActor->GetComponent<Bor_RockFishAIComponent>() : nullptr) {
        s_tally.seen = true;
        // A reloaded checkpoint makes a new fish: the counts keep their highest.
        if (fish->getOpenCount() > s_tally.opens)
            s_tally.opens = fish->getOpenCount();
        if (fish->getKillCount() > s_tally.kills)
            s_tally.kills = fish->getKillCount();
        std::snprintf(field, sizeof(field), "  rockfish %s region %d",
                      Bor_RockFishAIComponent::stateName(fish->getState()), fish->isRegionAdded() ? 1 : 0);
        out += field;
    }
    const Actor* jellyActor = findDemoActor(world, JellyName);
    if (const Bor_SeekingJellyfishAIComponent* jelly =
            jellyActor ? jellyActor->GetComponent<Bor_SeekingJellyfishAIComponent>() : nullptr) {
        s_tally.seen = true;
        // The row's one jellyfish counts once it has taken aim at a player.
        if (jelly->getHuntCount() > 0)
            s_tally.hunts = 1;
        std::snprintf(field, sizeof(field), "  jelly hit %d speed %.2f at %.2f %.2f", jelly->isHit() ? 1 : 0,
                      double(jelly->getSpeed()), double(jellyActor->get2DPos().x), double(jellyActor->get2DPos().y));
        out += field;
    }
    const Actor* plate = findDemoActor(world, FogName);
    if (const Bor_DynamicFogComponent* fog = plate ? plate->GetComponent<Bor_DynamicFogComponent>() : nullptr) {
        std::snprintf(field, sizeof(field), "  fog %.2f", double(fog->getStrength()));
        out += field;
    }
    return out;
}

std::string reportText() {
    if (!s_tally.seen)
        return std::string();
    char text[160];
    std::snprintf(text, sizeof(text), "abyss: rockfish opened %u kills %u; jelly hunts %u", s_tally.opens,
                  s_tally.kills, s_tally.hunts);
    return text;
}

void clear() { s_tally = Tally(); }

} // namespace demoabyssrockfishreport
} // namespace ZOK
