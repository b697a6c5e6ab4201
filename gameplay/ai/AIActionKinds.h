#pragma once
// The generic AI action templates that the AI action factory makes: every
// action's header, and the base of the hits an AI deals, known by class
// only (no factory makes one).
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/serialize/ClassShell.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIBallisticsApexAction.h"
#include "gameplay/ai/AIBallisticsFixedGravityAction.h"
#include "gameplay/ai/AIBezierAction.h"
#include "gameplay/ai/AIBounceAction.h"
#include "gameplay/ai/AIBounceToLayerAction.h"
#include "gameplay/ai/AIBumperAction.h"
#include "gameplay/ai/AIDestroyAction.h"
#include "gameplay/ai/AIDisableAction.h"
#include "gameplay/ai/AIFadeAction.h"
#include "gameplay/ai/AIFallAction.h"
#include "gameplay/ai/AIFallNoPhysAction.h"
#include "gameplay/ai/AIFollowActorAction.h"
#include "gameplay/ai/AIFollowCollideActorAction.h"
#include "gameplay/ai/AIIdleAction.h"
#include "gameplay/ai/AIJumpAction.h"
#include "gameplay/ai/AIJumpAngleAction.h"
#include "gameplay/ai/AIJumpInDirAction.h"
#include "gameplay/ai/AIJumpToTargetAction.h"
#include "gameplay/ai/AIPlayAnimAction.h"
#include "gameplay/ai/AIPlayFXAction.h"
#include "gameplay/ai/AIReceiveHitAction.h"
#include "gameplay/ai/AISendEventAction.h"
#include "gameplay/ai/AISpawnAction.h"
#include "gameplay/ai/AIStickBoneAction.h"
#include "gameplay/ai/AIUTurnAction.h"
#include "gameplay/ai/AIWalkInDirAction.h"

namespace ZOK {

// Base of the hits an AI deals; no factory makes one.
class AIPerformHitAction_Template : public ClassShell<AIAction_Template> {
    ZOK_DECLARE_CLASS_CRC(AIPerformHitAction_Template, AIAction_Template)
};

} // namespace ZOK
