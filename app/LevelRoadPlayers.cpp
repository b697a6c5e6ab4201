/*
 * Keeps per-player flags and a running count of hero updates in one file-local record, and turns
 * the flags into a line of text. Callers raise flags through joined and heroInPlay, which ignore
 * an index of Slots or more. A raised flag stays up until clear replaces the whole record.
 */
#include "app/LevelRoadPlayers.h"

#include "engine/actors/Actor.h"
#include "engine/boot/Singletons.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {
namespace roadplayers {

namespace {

constexpr u32 Slots = 4;

struct Record {
    bool joined[Slots] = {};
    bool inPlay[Slots] = {};
    bool beside[Slots] = {};
    u32 heroUpdates = 0;
};
Record s_players;

// Picks players on in `set` whose `unless` flag equals `want`, skipping player 0. With p1 and p2
// in play and p1 beside, true gives "p1" and false gives "p2".
std::string listOf(const bool (&set)[Slots], const bool (&unless)[Slots], bool want) {
    std::string text;
    for (u32 i = 1; i < Slots; ++i)
        if (set[i] && unless[i] == want)
            text += (text.empty() ? "p" : " p") + std::to_string(i);
    return text;
}

} // namespace

void joined(u32 player) {
    if (player < Slots)
        s_players.joined[player] = true;
}

void heroInPlay(u32 player, bool beside) {
    if (player >= Slots)
        return;
    s_players.inPlay[player] = true;
    // Once beside, a later call with false cannot move the player to the elsewhere list.
    s_players.beside[player] = s_players.beside[player] || beside;
}

void countHeroUpdates() {
    const GameManager* game = GameManager::instance();
    const u32 frame = Singletons::m_this.getFrameCount();
    for (u32 i = 0; game && i < Slots && i < game->getMaxPlayerCount(); ++i) {
        const Player* player = game->getPlayer(i);
        const Actor* hero = player ? DynamicCast<Actor>(player->getActorForMode(0, 1).getObject()) : nullptr;
        // Compares with the current frame number, so this must run before that number moves on.
        // Player 0's hero counts here too.
        if (hero && hero->getLastUpdateFrame() == frame)
            ++s_players.heroUpdates;
    }
}

u32 joinedCount() {
    u32 n = 0;
    for (u32 i = 1; i < Slots; ++i)
        n += s_players.joined[i] ? 1u : 0u;
    return n;
}

u32 heroUpdates() { return s_players.heroUpdates; }

std::string joinsText() {
    // An all-true filter lets listOf go by the joined flags alone.
    const bool all[Slots] = {true, true, true, true};
    const std::string joinedList = listOf(s_players.joined, all, true);
    const std::string beside = listOf(s_players.inPlay, s_players.beside, true);
    const std::string elsewhere = listOf(s_players.inPlay, s_players.beside, false);
    std::string text = "players joined: " + (joinedList.empty() ? std::string("none") : joinedList) +
                       ", heroes in play beside p0: " + (beside.empty() ? std::string("none") : beside);
    if (!elsewhere.empty())
        text += ", and elsewhere: " + elsewhere;
    return text;
}

void clear() { s_players = Record(); }

} // namespace roadplayers
} // namespace ZOK
