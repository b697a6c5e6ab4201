#pragma once
// The game's manager: the engine's game flow (GameManager) under the game's
// name, made by the game interface (memory category 10) as GameManager's
// instance. The game's own flow (configuration, progress, sequences) comes
// with the game manager's completion; until then it runs the engine's.
#include "gameplay/gameflow/GameManager.h"

namespace ZOK {

class Bor_GameManager : public GameManager {
public:
    Bor_GameManager();

    // "Bor_GameManager".
    const String& getName() const { return m_text1; }
};

} // namespace ZOK
