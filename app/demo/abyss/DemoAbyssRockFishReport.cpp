#include "app/demo/abyss/DemoAbyssRockFishReport.h"

#include <sdk/wpad/WPADHost.h>

#include <cstdio>

#include "engine/actors/Actor.h"
#include "game/ai/Bor_SimpleAIComponent.h"
#include "game/demo/DemoAI.h"
#include "game/friends/Bor_AINotePiafBehavior.h"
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
// The note bird's row after it (DemoAbyssNoteBird.h).
constexpr const char* NoteBirdName = "abyss_notebird";

struct Tally {
    bool seen = false;
    unsigned opens = 0;
    unsigned kills = 0;
    unsigned hunts = 0; // jellyfish that took aim at a player
    bool birdSeen = false;
    unsigned sinks = 0; // lines the note bird sank
    // The marks the pad script waits on, each given once.
    bool landedGiven = false;
    bool sinkingGiven = false;
    bool birdLanding = false; // it has been in Land since the score opened
};
Tally s_tally;

// "  notebird STATE line N" (N -1 with no line), and the pad script's
// marks: "notebird landed" once it has landed on its home line after its
// flight in, "notebird sinking" once it sinks under the hero.
std::string noteBirdText(const World* world) {
    const Actor* birdActor = findDemoActor(world, NoteBirdName);
    const Bor_SimpleAIComponent* mind = birdActor ? birdActor->GetComponent<Bor_SimpleAIComponent>() : nullptr;
    const Bor_AINotePiafBehavior* bird =
        mind ? DynamicCast<Bor_AINotePiafBehavior>(mind->getDefaultBehavior()) : nullptr;
    if (!bird) {
        // Gone (the level has ended) before a mark it owed: the script goes
        // on rather than waiting for ever.
        if (s_tally.birdSeen && !(s_tally.landedGiven && s_tally.sinkingGiven)) {
            s_tally.landedGiven = s_tally.sinkingGiven = true;
            WPADHostMark("notebird landed");
            WPADHostMark("notebird sinking");
        }
        return std::string();
    }
    s_tally.birdSeen = true;
    if (bird->getSinkCount() > s_tally.sinks)
        s_tally.sinks = bird->getSinkCount();
    const Bor_AINotePiafBehavior::State_t state = bird->getState();
    if (state == Bor_AINotePiafBehavior::Land)
        s_tally.birdLanding = true;
    if (!s_tally.landedGiven && s_tally.birdLanding && state == Bor_AINotePiafBehavior::Idle) {
        s_tally.landedGiven = true;
        WPADHostMark("notebird landed");
    }
    if (!s_tally.sinkingGiven && state == Bor_AINotePiafBehavior::Sinking) {
        s_tally.sinkingGiven = true;
        WPADHostMark("notebird sinking");
    }
    char field[64];
    const u32 line = bird->getLineIndex();
    std::snprintf(field, sizeof(field), "  notebird %s line %d", Bor_AINotePiafBehavior::stateName(state),
                  line == Bor_AINotePiafBehavior::NoLine ? -1 : int(line));
    return field;
}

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
    out += noteBirdText(world);
    return out;
}

std::string reportText() {
    if (!s_tally.seen)
        return std::string();
    char text[160];
    std::snprintf(text, sizeof(text), "abyss: rockfish opened %u kills %u; jelly hunts %u", s_tally.opens,
                  s_tally.kills, s_tally.hunts);
    std::string line = text;
    if (s_tally.birdSeen) {
        std::snprintf(text, sizeof(text), "; notebird sinks %u", s_tally.sinks);
        line += text;
    }
    return line;
}

void clear() { s_tally = Tally(); }

} // namespace demoabyssrockfishreport
} // namespace ZOK
