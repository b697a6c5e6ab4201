#pragma once
// The game's AI registry: the engine's AIManager whose records are the
// game's own class. The game interface makes it at start-up (memory
// category 10) as AIManager's instance.
#include "gameplay/ai/AIManager.h"

namespace ZOK {

// The game's per-actor AI record: the engine's fields, none of its own.
struct Bor_AIData : public AIData {};

class Bor_AIManager : public AIManager {
public:
    // A Bor_AIData in memory category 18; null when the allocation fails.
    AIData* allocateAiData() override;
};

} // namespace ZOK
