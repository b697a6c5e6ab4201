#pragma once
// The game's AI action templates that the AI action factory makes, and the
// game's bases they stand on. Each is known by class, with its ancestry up
// to AIAction_Template, and default-constructible; a read of its data fails
// the load (ClassShell) until the action is built. The bases have no entry
// in any factory: data naming one makes nothing. The strikes, the shots and
// the blow-off, cartoon fall, corn float, explosion, hover, curve following,
// geyser and the take-over leap are built (their own headers, as are the
// reactions to hits).
// WAITS: the friendly creatures' swimming base (`Bor_AIWaterBaseBehavior`, still a
// shell), which runs the ground mind's swim step for the water float.
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/serialize/ClassShell.h"
#include "game/ai/Bor_AIBasicBulletAction.h"
#include "game/ai/Bor_AIBlowOffAction.h"
#include "game/ai/Bor_AICartoonFallAction.h"
#include "game/ai/Bor_AICornFloatAction.h"
#include "game/ai/Bor_AIExplodeAction.h"
#include "game/ai/Bor_AIFlyIdleAction.h"
#include "game/ai/Bor_AIFollowBezierCurveAction.h"
#include "game/ai/Bor_AIHunterLaunchBulletAction.h"
#include "game/ai/Bor_AILightningAction.h"
#include "game/ai/Bor_AIMurkelificationAction.h"
#include "game/ai/Bor_AIPerformHitAction.h"
#include "game/ai/Bor_AIPerformHitPolylineJumpPunchAction.h"
#include "game/ai/Bor_AIPerformHitPolylinePunchAction.h"
#include "game/ai/Bor_AIPerformHitPunchAction.h"
#include "game/ai/Bor_AIReceiveHitAction.h"
#include "game/ai/Bor_AIShooterLaunchBulletAction.h"
#include "game/ai/Bor_AIShooterProjectileAction.h"
#include "game/ai/Bor_AIShooterReceiveHitAction.h"
#include "game/ai/Bor_AiGeyserAction.h"
#include "game/ai/Bor_AiPerformLightningAction.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIActionKinds.h"

namespace ZOK {

// The actions, in the order of their registration (a base before the
// classes on it).
class Bor_AIWaterFloatAction_Template : public ClassShell<AIPlayAnimAction_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_AIWaterFloatAction_Template, AIPlayAnimAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIWaterFloatAction_Template, MemoryId::mId_Factory)
};

} // namespace ZOK
