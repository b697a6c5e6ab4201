#pragma once
// Helpers and look-ups the game's minds, collectibles and the world map
// share. They keep no state between calls. Main thread only.
// WAITS: How creatures end, watch, sleep and bounce (the rest of the game's AI helpers).
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/types.h"

namespace ZOK {

class Actor;
class Bor_PersistentGameData_Level;
class Bor_AIScoreGletBehavior;
class Bor_ScoreGletAIComponent;
class PolyLineEdge;

class Bor_AIUtils {
public:
    // One bit per medal slot of the map type's mission (the default mission
    // when the type has none), the first slot bit 0: set when the level
    // record holds that slot's Brizzle (a cage broken, a challenge met and
    // not excluded). allWon answers whether every slot is won. No mission
    // or no record: 0, allWon 0.
    static u32 computeBrizzleMask(const StringID& mapType, const Bor_PersistentGameData_Level* level, Actor* cageActor,
                                  u32 excludedChallenges, int& allWon);
    // The level's score Glet (the one loaded last), through its actor's
    // reference: the current behaviour of its AI component, or its
    // component; null when it is gone or is not one.
    static Bor_AIScoreGletBehavior* fetchScoreGletBehavior();
    static Bor_ScoreGletAIComponent* fetchScoreGletComponent();
    // The edge that squashes the actor, or null. ignoredPolyline is the one
    // the caller's mover stands on (its moving shape is never tested),
    // groundEdge the edge it stands on; the fourth argument is not read.
    static const PolyLineEdge* getSquashingPolyline(const Actor* actor, ObjectRef ignoredPolyline,
                                                    const PolyLineEdge* groundEdge, f32, f32 radius);
};

} // namespace ZOK
