/*
 * Turns the state of the abyss lantern and the abyssal hand into a piece of frame text, and keeps
 * running figures for one closing line. frameText gets the hand's part from handText and puts the
 * lantern's part in front of it; both write to s_tally, which reportText only reads and clear
 * resets. The lit count grows by one per call, so it is a count of frames only while frameText
 * runs once a frame.
 */
#include "app/demo/abyss/DemoAbyssBasinReport.h"

#include <cstdio>

#include "engine/actors/Actor.h"
#include "game/ai/Bor_AbyssLightComponent.h"
#include "game/demo/DemoAI.h"
#include "game/swarms/Bor_AbyssalHandAIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {
namespace demoabyssbasinreport {

namespace {

// The row's actor (tools/demo_data/sections/abyss/DemoAbyssBasin.h).
constexpr const char* LanternName = "abyss_lantern";
constexpr const char* HandName = "abyss_hand";

const char* const HandStates[] = {"Idle", "Forward", "Flee", "Backward", "Attack"};

struct Tally {
    bool seen = false;
    unsigned litFrames = 0;
    bool handSeen = false;
    unsigned strikes = 0;
    unsigned flees = 0;
};
Tally s_tally;

// Null without a game manager, a player 0 or an actor for that player, so the result has to be
// checked before use.
const Actor* hero() {
    const GameManager* game = GameManager::instance();
    const Player* player = game ? game->getPlayer(0) : nullptr;
    return player ? AIUtils::getActor(player->getActorForMode(0, 1)) : nullptr;
}

} // namespace

std::string handText(const World* world) {
    const Actor* actor = findDemoActor(world, HandName);
    const Bor_AbyssalHandAIComponent* hand = actor ? actor->GetComponent<Bor_AbyssalHandAIComponent>() : nullptr;
    if (!hand)
        return std::string();
    s_tally.handSeen = true;
    // Copied, not added: the component keeps the totals, and the last values read stay here once
    // the hand is gone.
    s_tally.strikes = hand->getStrikeCount();
    s_tally.flees = hand->getFleeCount();
    const i32 state = hand->getState();
    char field[64];
    // The range check guards HandStates, which has five entries: state 4 prints "Attack", state 5
    // or -1 prints "?".
    std::snprintf(field, sizeof(field), "  hand %s ext %.2f", state >= 0 && state < 5 ? HandStates[state] : "?",
                  double(hand->getExtension()));
    return field;
}

std::string frameText(const World* world) {
    // Taken before the lantern is looked up, so that the hand is tallied and shown in a level
    // without one.
    const std::string hand = handText(world);
    const Actor* lantern = findDemoActor(world, LanternName);
    const Bor_AbyssLightComponent* light = lantern ? lantern->GetComponent<Bor_AbyssLightComponent>() : nullptr;
    if (!light)
        return hand;
    s_tally.seen = true;
    const Actor* h = hero();
    // Both ends of the segment are the hero's position, which makes this a test of a single point.
    // Without a hero the frame counts as unlit.
    const bool lit = h && Bor_AbyssLightComponent::segmentIntersectWithLight(h->get2DPos(), h->get2DPos());
    if (lit)
        ++s_tally.litFrames;
    char field[96];
    std::snprintf(field, sizeof(field), "  glow r %.2f alpha %.2f lit %d", double(light->m_radius),
                  double(light->getGlowAlpha()), lit ? 1 : 0);
    return field + hand;
}

std::string reportText() {
    if (!s_tally.seen && !s_tally.handSeen)
        return std::string();
    char text[160];
    if (s_tally.handSeen)
        std::snprintf(text, sizeof(text), "abyss: lantern lit the hero on %u frames; hand strikes %u flees %u",
                      s_tally.litFrames, s_tally.strikes, s_tally.flees);
    else
        std::snprintf(text, sizeof(text), "abyss: lantern lit the hero on %u frames", s_tally.litFrames);
    return text;
}

void clear() { s_tally = Tally(); }

} // namespace demoabyssbasinreport
} // namespace ZOK
