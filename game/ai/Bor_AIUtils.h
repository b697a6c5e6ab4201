#pragma once
// Look-ups the game's creatures and collectibles share.
// WAITS: How creatures end, watch, sleep and bounce (the rest of the game's AI helpers).
namespace ZOK {

class Bor_AIScoreGletBehavior;
class Bor_ScoreGletAIComponent;

class Bor_AIUtils {
public:
    // The level's score Glet (the one loaded last), through its actor's
    // reference: the current behaviour of its AI component, or its
    // component; null when it is gone or is not one.
    static Bor_AIScoreGletBehavior* fetchScoreGletBehavior();
    static Bor_ScoreGletAIComponent* fetchScoreGletComponent();
};

} // namespace ZOK
