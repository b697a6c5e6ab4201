#pragma once
// The collectibles and level meta as the registration tables know them:
// every kind of this folder is built in a file of its own, included here
// (the shells of the game's AI components come with their own header).
#include "engine/actors/ComponentShell.h"
#include "engine/display/GraphicComponent.h"
#include "game/ai/Bor_AIComponentShells.h"
#include "game/collectibles/Bor_AIGlets2Component.h"
#include "game/collectibles/Bor_CageMapAmbianceComponent.h"
#include "game/collectibles/Bor_CharacterDebuggerComponent.h"
#include "game/collectibles/Bor_EyeAnimationComponent.h"
#include "game/collectibles/Bor_GletMusicManagerAIComponent.h"
#include "game/collectibles/Bor_SceneSettingsComponent.h"
#include "game/collectibles/Bor_ScoreGletAIComponent.h"
#include "game/collectibles/Bor_SkullCoinComponent.h"
#include "game/collectibles/Bor_TutorialComponent.h"
#include "gameplay/ai/AIComponent.h"
