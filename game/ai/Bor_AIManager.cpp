/*
 * Makes the AI manager's allocation hook produce the game's record type.
 */
#include "game/ai/Bor_AIManager.h"

namespace ZOK {

AIData* Bor_AIManager::allocateAiData() { return new (MemoryId::mId_Gameplay) Bor_AIData(); }

} // namespace ZOK
