/*
 * Polls the players' HUD entries, off-screen bubbles and dead souls, and turns state changes into
 * counts by comparing them with what the previous call stored. frameText drives this: it updates
 * player 0's tallies, calls offscreenText for the bubble part, then builds the row, while
 * reportText and bubblesText only read the results. All of them share s_tally, so a change that
 * comes and goes between two calls is missed, and clear has to run before a new run is counted.
 */
#include "app/demo/DemoHudReport.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

#include "core/math/Vec2d.h"
#include "engine/actors/Actor.h"
#include "game/hud/Bor_PlayerDeadSoul2DComponent.h"
#include "game/hud/Bor_PlayerHudScoreComponent.h"
#include "game/hud/Bor_PlayerOffScreenIconComponent.h"
#include "game/manager/Bor_GameManager.h"

namespace ZOK {
namespace demohudreport {

namespace {

struct Tally {
    bool seen = false;   // player 0's entry showed
    bool frozen = false; // and has gone since: its level is over
    unsigned count = 0;
    unsigned pulses = 0;
    // Player 0's pulse state at the last update; a pulse is counted on the change into Pulse_Grow,
    // not on each frame spent in it.
    unsigned lastState = 0;
    std::set<unsigned> prompted; // players whose entry showed the prompt
    std::set<unsigned> joined;   // and then the count
    unsigned bubbles = 0;
    unsigned deadSouls = 0;
    bool bubbleOn[4] = {};
    bool soulOn[4] = {};
    // Where each player's first bubble stood as it came on (screen
    // pixels), for those that came on.
    bool bubbleSeen[4] = {};
    Vec2d firstBubbleAt[4];
};

Tally s_tally;

} // namespace

std::string offscreenText();

std::string frameText() {
    typedef Bor_PlayerHudScoreComponent Hud;
    std::vector<const Hud*> entries;
    for (unsigned i = 0; i < Hud::MaxPlayers; ++i)
        if (const Hud* hud = Hud::getPlayerComponent(i))
            entries.push_back(hud);
    const Hud* first = Hud::getPlayerComponent(0);
    // Once frozen, an entry that comes back no longer touches the count or the pulses: if player 0
    // ended on 13 and a later level starts at 0, the report still says 13.
    if (first && !s_tally.frozen) {
        s_tally.seen = true;
        s_tally.count = unsigned(first->getDisplayedScore());
        if (first->getPulseState() == Hud::Pulse_Grow && s_tally.lastState != Hud::Pulse_Grow)
            ++s_tally.pulses;
        s_tally.lastState = first->getPulseState();
    } else if (!first && s_tally.seen) {
        s_tally.frozen = true;
    }
    // Called before the return for an empty row, so bubbles and dead souls are counted even while
    // no entry exists.
    const std::string offscreen = offscreenText();
    const std::string tail = offscreen.empty() ? std::string() : "  " + offscreen;
    if (entries.empty())
        return "hud none" + tail;
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Hud* a, const Hud* b) { return a->getVisualOrder() < b->getVisualOrder(); });
    // A prompt counts once it has shown beside a player in play; its player
    // joins the running game when the count replaces it.
    bool anyInPlay = false;
    // Needs its own pass: a prompt may stand left of the only player in play, and the loop below
    // must already know the answer by then.
    for (const Hud* hud : entries)
        anyInPlay = anyInPlay || !hud->isJoinPrompt();
    std::string text("hud");
    for (const Hud* hud : entries) {
        const unsigned player = hud->getPlayerIndex();
        // A prompt at opacity 0 does not count, and a player whose count shows with no prompt
        // before it is no join. The sets keep a player from counting twice.
        if (hud->isJoinPrompt() && hud->getAlpha() > 0.f && anyInPlay)
            s_tally.prompted.insert(player);
        else if (!hud->isJoinPrompt() && s_tally.prompted.count(player))
            s_tally.joined.insert(player);
        char part[48];
        if (hud->isJoinPrompt())
            std::snprintf(part, sizeof(part), " %u:join/%.2f/%u", player, hud->getAlpha(), hud->getPulseState());
        else
            std::snprintf(part, sizeof(part), " %u:%u/%.2f/%u", player, unsigned(hud->getDisplayedScore()),
                          hud->getAlpha(), hud->getPulseState());
        text += part;
    }
    return text + tail;
}

std::string offscreenText() {
    const Bor_GameManager* game = Bor_GameManager::get();
    std::string text;
    if (!game)
        return text;
    for (const ObjectRef& ref : game->getHudActors()) {
        const Actor* actor = DynamicCast<Actor>(ref.getObject());
        if (!actor)
            continue;
        if (const auto* icon = actor->GetComponent<Bor_PlayerOffScreenIconComponent>()) {
            const unsigned i = icon->getPlayerIndex();
            // The tally arrays hold four players; a larger index would write past them.
            if (i >= 4)
                continue;
            const bool on = icon->isOnScreen();
            // Counts only the change from hidden to shown: shown, shown, hidden, shown makes two
            // bubbles. A second call in the same frame adds nothing.
            if (on && !s_tally.bubbleOn[i]) {
                ++s_tally.bubbles;
                if (!s_tally.bubbleSeen[i]) {
                    s_tally.bubbleSeen[i] = true;
                    s_tally.firstBubbleAt[i] = icon->getLastPos();
                }
            }
            s_tally.bubbleOn[i] = on;
            char part[32];
            std::snprintf(part, sizeof(part), " %u %s", i, on ? "shown" : "hidden");
            text += part;
        }
        // Dead souls are only counted; they add nothing to the returned text.
        if (const auto* soul = actor->GetComponent<Bor_PlayerDeadSoul2DComponent>()) {
            const unsigned i = soul->getPlayerIndex();
            if (i >= 4)
                continue;
            const bool on = soul->isShown() != 0;
            if (on && !s_tally.soulOn[i])
                ++s_tally.deadSouls;
            s_tally.soulOn[i] = on;
        }
    }
    return text.empty() ? std::string() : "offscreen" + text;
}

std::string reportText() {
    char text[160];
    std::snprintf(text, sizeof(text),
                  "hud: player 0 count %u, pulses %u, joins %u; offscreen bubbles %u; dead souls %u", s_tally.count,
                  s_tally.pulses, unsigned(s_tally.joined.size()), s_tally.bubbles, s_tally.deadSouls);
    return text;
}

std::string bubblesText() {
    std::string text;
    for (unsigned i = 0; i < 4; ++i)
        if (s_tally.bubbleSeen[i]) {
            char part[48];
            std::snprintf(part, sizeof(part), "%s p%u at %.0f,%.0f", text.empty() ? "" : ",", i,
                          double(s_tally.firstBubbleAt[i].x), double(s_tally.firstBubbleAt[i].y));
            text += part;
        }
    return text.empty() ? text : "offscreen bubbles first shown:" + text;
}

void clear() { s_tally = Tally(); }

} // namespace demohudreport
} // namespace ZOK
