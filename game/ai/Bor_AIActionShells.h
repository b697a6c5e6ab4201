#pragma once
// The game's AI action templates that the AI action factory makes, and the
// game's bases they stand on. Each is known by class, with its ancestry up
// to AIAction_Template, and default-constructible; a read of its data fails
// the load (ClassShell) until the action is built. The bases have no entry
// in any factory: data naming one makes nothing. The strikes are built
// (their own headers).
// WAITS: the game's creatures' shots and other actions (the reactions to hits
// have files of their own).
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/serialize/ClassShell.h"
#include "game/ai/Bor_AIBasicBulletAction.h"
#include "game/ai/Bor_AIExplodeAction.h"
#include "game/ai/Bor_AIHunterLaunchBulletAction.h"
#include "game/ai/Bor_AILightningAction.h"
#include "game/ai/Bor_AIPerformHitAction.h"
#include "game/ai/Bor_AIPerformHitPolylineJumpPunchAction.h"
#include "game/ai/Bor_AIPerformHitPolylinePunchAction.h"
#include "game/ai/Bor_AIPerformHitPunchAction.h"
#include "game/ai/Bor_AIReceiveHitAction.h"
#include "game/ai/Bor_AIShooterLaunchBulletAction.h"
#include "game/ai/Bor_AIShooterProjectileAction.h"
#include "game/ai/Bor_AIShooterReceiveHitAction.h"
#include "game/ai/Bor_AiPerformLightningAction.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIActionKinds.h"

namespace ZOK {

// The actions, in the order of their registration (a base before the
// classes on it).
class Bor_AIBlowOffAction_Template : public ClassShell<AIAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_AIBlowOffAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIBlowOffAction_Template, MemoryId::mId_Factory)
};
class Bor_AIFlyIdleAction_Template : public ClassShell<AIAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_AIFlyIdleAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIFlyIdleAction_Template, MemoryId::mId_Factory)
};
class Bor_AIFollowBezierCurveAction_Template : public ClassShell<AIAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_AIFollowBezierCurveAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIFollowBezierCurveAction_Template, MemoryId::mId_Factory)
};
class Bor_AIMurkelificationAction_Template : public ClassShell<Bor_AIPerformHitPunchAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_AIMurkelificationAction_Template, Bor_AIPerformHitPunchAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIMurkelificationAction_Template, MemoryId::mId_Factory)
};
class Bor_AICartoonFallAction_Template : public ClassShell<AIAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_AICartoonFallAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AICartoonFallAction_Template, MemoryId::mId_Factory)
};
class Bor_AICornFloatAction_Template : public ClassShell<AIAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_AICornFloatAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AICornFloatAction_Template, MemoryId::mId_Factory)
};
class Bor_AIWaterFloatAction_Template : public ClassShell<AIPlayAnimAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_AIWaterFloatAction_Template, AIPlayAnimAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIWaterFloatAction_Template, MemoryId::mId_Factory)
};
class Bor_AIGeyserAction_Template : public ClassShell<AIAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGeyserAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIGeyserAction_Template, MemoryId::mId_Factory)
};

} // namespace ZOK
