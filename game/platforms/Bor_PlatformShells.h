#pragma once
// The game's moving, sinking, floating and swinging platforms, ropes,
// elevators, rides and bubbles.
// All are built, for the tables that register them: no shell is left here.
#include "engine/actors/Actor.h"
#include "game/ai/Bor_AIComponentShells.h"
#include "game/platforms/Bor_AspiNetworkComponent.h"
#include "game/platforms/Bor_BubbleAiComponent.h"
#include "game/platforms/Bor_BubbleSpawnerComponent.h"
#include "game/platforms/Bor_DrowzoAiComponent.h"
#include "game/platforms/Bor_ElevatorAIComponent.h"
#include "game/platforms/Bor_ElevatorMonsterAIComponent.h"
#include "game/platforms/Bor_ElevatorWheelAIComponent.h"
#include "game/platforms/Bor_NautilusAIComponent.h"
#include "game/platforms/Bor_SinkingPlatformComponent.h"
#include "game/platforms/Bor_SwingComponent.h"
#include "game/platforms/Bor_SwingRopeComponent.h"
#include "game/platforms/Bor_WaterFloatingPlatformComponent.h"
#include "game/platforms/Bor_WaterPerturbationComponent.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/platforms/SoftPlatformComponent.h"
#include "gameplay/sequence/TrajectoryFollowerComponent.h"
