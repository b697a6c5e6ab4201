#pragma once
// The game's AI action templates that the AI action factory makes, and the
// game's bases they stand on. Each is known by class, with its ancestry up
// to AIAction_Template, and default-constructible; a read of its data fails
// the load (ClassShell) until the action is built. The bases have no entry
// in any factory: data naming one makes nothing.
// WAITS: the game's creatures' shots and other actions (the reactions to hits
// have files of their own).
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/serialize/ClassShell.h"
#include "game/ai/Bor_AIReceiveHitAction.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIActionKinds.h"

namespace ZOK {

// The base of the game's hits that an AI deals.
class Bor_AIPerformHitAction_Template : public ClassShell<AIPerformHitAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_AIPerformHitAction_Template, AIPerformHitAction_Template)
};

// The actions, in the order of their registration (a base before the
// classes on it).
class Bor_AIBasicBulletAction_Template : public ClassShell<AIAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_AIBasicBulletAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIBasicBulletAction_Template, MemoryId::mId_Factory)
};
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
class Bor_AIPerformHitPunchAction_Template : public ClassShell<Bor_AIPerformHitAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_AIPerformHitPunchAction_Template, Bor_AIPerformHitAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIPerformHitPunchAction_Template, MemoryId::mId_Factory)
};
class Bor_AIPerformHitPolylinePunchAction_Template : public ClassShell<Bor_AIPerformHitAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_AIPerformHitPolylinePunchAction_Template, Bor_AIPerformHitAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIPerformHitPolylinePunchAction_Template, MemoryId::mId_Factory)
};
class Bor_AIPerformHitPolylineJumpPunchAction_Template
    : public ClassShell<Bor_AIPerformHitPolylinePunchAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_AIPerformHitPolylineJumpPunchAction_Template,
                          Bor_AIPerformHitPolylinePunchAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIPerformHitPolylineJumpPunchAction_Template, MemoryId::mId_Factory)
};
class Bor_AIMurkelificationAction_Template : public ClassShell<Bor_AIPerformHitPunchAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_AIMurkelificationAction_Template, Bor_AIPerformHitPunchAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIMurkelificationAction_Template, MemoryId::mId_Factory)
};
class Bor_AIShooterLaunchBulletAction_Template : public ClassShell<Bor_AIPerformHitAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_AIShooterLaunchBulletAction_Template, Bor_AIPerformHitAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIShooterLaunchBulletAction_Template, MemoryId::mId_Factory)
};
class Bor_AIHunterLaunchBulletAction_Template : public ClassShell<Bor_AIPerformHitAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_AIHunterLaunchBulletAction_Template, Bor_AIPerformHitAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIHunterLaunchBulletAction_Template, MemoryId::mId_Factory)
};
class Bor_AICartoonFallAction_Template : public ClassShell<AIAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_AICartoonFallAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AICartoonFallAction_Template, MemoryId::mId_Factory)
};
class Bor_AICornFloatAction_Template : public ClassShell<AIAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_AICornFloatAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AICornFloatAction_Template, MemoryId::mId_Factory)
};
class Bor_AIShooterReceiveHitAction_Template : public ClassShell<Bor_AIReceiveHitAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_AIShooterReceiveHitAction_Template, Bor_AIReceiveHitAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIShooterReceiveHitAction_Template, MemoryId::mId_Factory)
};
class Bor_AIWaterFloatAction_Template : public ClassShell<AIPlayAnimAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_AIWaterFloatAction_Template, AIPlayAnimAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIWaterFloatAction_Template, MemoryId::mId_Factory)
};
class Bor_AIShooterProjectileAction_Template : public ClassShell<AIAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_AIShooterProjectileAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIShooterProjectileAction_Template, MemoryId::mId_Factory)
};
class Bor_AIGeyserAction_Template : public ClassShell<AIAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGeyserAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIGeyserAction_Template, MemoryId::mId_Factory)
};
class Bor_AIExplodeAction_Template : public ClassShell<AIAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_AIExplodeAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIExplodeAction_Template, MemoryId::mId_Factory)
};
class Bor_AILightningAction_Template : public ClassShell<AIAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_AILightningAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AILightningAction_Template, MemoryId::mId_Factory)
};
class Bor_AiPerformLightningAction_Template : public ClassShell<AIAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_AiPerformLightningAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AiPerformLightningAction_Template, MemoryId::mId_Factory)
};

} // namespace ZOK
