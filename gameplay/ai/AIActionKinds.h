#pragma once
// The generic AI action templates that the AI action factory makes: the
// built actions' headers, and the falls, follows, bounces, the Bezier
// flight and the bone holder, each known by class, with its ancestry, and
// default-constructible; a read of their data fails the load (ClassShell)
// until the action is built.
// WAITS: the falling, following, bouncing, Bezier and bone-holding actions.
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/serialize/ClassShell.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIBallisticsApexAction.h"
#include "gameplay/ai/AIBallisticsFixedGravityAction.h"
#include "gameplay/ai/AIDestroyAction.h"
#include "gameplay/ai/AIDisableAction.h"
#include "gameplay/ai/AIFadeAction.h"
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
#include "gameplay/ai/AIUTurnAction.h"
#include "gameplay/ai/AIWalkInDirAction.h"

namespace ZOK {

// Base of the hits an AI deals; no factory makes one.
class AIPerformHitAction_Template : public ClassShell<AIAction_Template> {
    ZOK_DECLARE_CLASS_CRC(AIPerformHitAction_Template, AIAction_Template)
};

// Falls under gravity until it lands.
class AIFallAction_Template : public ClassShell<AIAction_Template> {
    ZOK_DECLARE_CLASS_CRC(AIFallAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIFallAction_Template, MemoryId::mId_Factory)
};

// Falls without the physics.
class AIFallNoPhysAction_Template : public ClassShell<AIAction_Template> {
    ZOK_DECLARE_CLASS_CRC(AIFallNoPhysAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIFallNoPhysAction_Template, MemoryId::mId_Factory)
};

// Moves after another actor.
class AIFollowActorAction_Template : public ClassShell<AIAction_Template> {
    ZOK_DECLARE_CLASS_CRC(AIFollowActorAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIFollowActorAction_Template, MemoryId::mId_Factory)
};

// Follows an actor and stops on contact.
class AIFollowCollideActorAction_Template : public ClassShell<AIFollowActorAction_Template> {
    ZOK_DECLARE_CLASS_CRC(AIFollowCollideActorAction_Template, AIFollowActorAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIFollowCollideActorAction_Template, MemoryId::mId_Factory)
};

// Holds the actor on a bone of another.
class AIStickBoneAction_Template : public ClassShell<AIAction_Template> {
    ZOK_DECLARE_CLASS_CRC(AIStickBoneAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIStickBoneAction_Template, MemoryId::mId_Factory)
};

// Moves along a Bezier curve.
class AIBezierAction_Template : public ClassShell<AIAction_Template> {
    ZOK_DECLARE_CLASS_CRC(AIBezierAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIBezierAction_Template, MemoryId::mId_Factory)
};

// Bounces.
class AIBounceAction_Template : public ClassShell<AIAction_Template> {
    ZOK_DECLARE_CLASS_CRC(AIBounceAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIBounceAction_Template, MemoryId::mId_Factory)
};

// Bounces off a bumper.
class AIBumperAction_Template : public ClassShell<AIAction_Template> {
    ZOK_DECLARE_CLASS_CRC(AIBumperAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIBumperAction_Template, MemoryId::mId_Factory)
};

// Bounces to another depth layer.
class AIBounceToLayerAction_Template : public ClassShell<AIAction_Template> {
    ZOK_DECLARE_CLASS_CRC(AIBounceToLayerAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIBounceToLayerAction_Template, MemoryId::mId_Factory)
};

} // namespace ZOK
