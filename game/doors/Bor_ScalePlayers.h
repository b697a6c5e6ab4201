#pragma once
// The players a scale funnel or tunnel looks at: for each player index below
// the game manager's player count, an active, living player whose current
// actor stands in the given depth layer. No list is built (these run every
// frame). Main thread only.
#include "engine/actors/Actor.h"
#include "engine/world/DepthRange.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {
namespace scaleplayers {

template <class F>
void forEachLivePlayer(const DepthRange& depth, F&& visit) {
    // Without a game manager (a tool's world) there are no players.
    GameManager* game = GameManager::instance();
    if (!game)
        return;
    const u32 count = game->getMaxPlayerCount();
    for (u32 i = 0; i < count; ++i) {
        Player* player = game->getPlayer(i);
        if (!player || !player->isActive() || player->isDead())
            continue;
        Actor* actor = player->getCurrentActorObject();
        if (!actor || DepthRange(actor->getDepth()) != depth)
            continue;
        visit(actor);
    }
}

} // namespace scaleplayers
} // namespace ZOK
