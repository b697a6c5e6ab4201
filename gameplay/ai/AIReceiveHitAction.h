#pragma once
// The engine's reaction to a hit taken: an action that only names its kind,
// so that a behaviour can tell a reaction from any other action it is
// given (the game's reactions derive from it). Its template adds no field.
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class AIReceiveHitAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(AIReceiveHitAction_Template, AIAction_Template)
};

class AIReceiveHitAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(AIReceiveHitAction, AIAction)
};

} // namespace ZOK
