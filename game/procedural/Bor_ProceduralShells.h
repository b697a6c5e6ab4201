#pragma once
// Every self-drawn level element, breakable, breakable stack and the end
// credits of the game, for the tables that register them (all are built:
// no shell is left here).
#include "game/procedural/Bor_BreakableAIComponent.h"
#include "game/procedural/Bor_BreakableStackElementAIComponent.h"
#include "game/procedural/Bor_BreakableStackManagerAIComponent.h"
#include "game/procedural/Bor_CreditsManagerAIComponent.h"
#include "game/procedural/Bor_FirePatchAIComponent.h"
#include "game/procedural/Bor_FluidFallAIComponent.h"
#include "game/procedural/Bor_GeyserPlatformAIComponent.h"
#include "game/procedural/Bor_LightningGeneratorAIComponent.h"
#include "game/procedural/Bor_LightningPatchAIComponent.h"
#include "game/procedural/Bor_MusicScoreAIComponent.h"
#include "game/procedural/Bor_MusicScoreSnapComponent.h"
