#pragma once
// Helpers the game's minds and the world map share. They keep no state
// between calls. Main thread only.
#include "core/id/StringID.h"
#include "core/types.h"

namespace ZOK {

class Actor;
class Bor_PersistentGameData_Level;

class Bor_AIUtils {
public:
    // One bit per medal slot of the map type's mission (the default mission
    // when the type has none), the first slot bit 0: set when the level
    // record holds that slot's Brizzle (a cage broken, a challenge met and
    // not excluded). allWon answers whether every slot is won. No mission
    // or no record: 0, allWon 0.
    static u32 computeBrizzleMask(const StringID& mapType, const Bor_PersistentGameData_Level* level, Actor* cageActor,
                                  u32 excludedChallenges, int& allWon);
};

} // namespace ZOK
