#pragma once
// The game's screens besides the initial one, in the order the screen
// factory registers them.
#include "core/file/Path.h"
#include "core/id/ObjectPath.h"
#include "core/id/ObjectRef.h"
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "game/screens/Bor_GameScreen_CheckpointScore.h"
#include "game/screens/Bor_GameScreen_Framework.h"
#include "game/screens/Bor_GameScreen_Gameplay.h"
#include "game/screens/Bor_GameScreen_LevelStats.h"
#include "game/screens/Bor_GameScreen_MainMenu.h"
#include "game/screens/Bor_GameScreen_SplashScreenBase.h"
#include "game/screens/Bor_GameScreen_WorldMap.h"
#include "game/screens/Bor_GameScreen_WorldMapLoading.h"
