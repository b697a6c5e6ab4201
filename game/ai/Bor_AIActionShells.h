#pragma once
// The game's AI action templates that the AI action factory makes, and the
// game's bases they stand on: every one is built now, each in its own
// header (as are the reactions to hits); this header gathers them for the
// registration. The bases have no entry in any factory: data naming one
// makes nothing.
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
#include "game/ai/Bor_AIWaterFloatAction.h"
#include "game/ai/Bor_AiGeyserAction.h"
#include "game/ai/Bor_AiPerformLightningAction.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIActionKinds.h"
