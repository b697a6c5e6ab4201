#pragma once
// The game's moving, sinking, floating and swinging platforms, ropes,
// elevators, rides and bubbles.
// Each is known by class, with its ancestry, and default-constructible;
// a read of its data fails the load naming the class (engine/actors/
// ComponentShell.h) until the kind is built in a file of its own.
// WAITS: the platforms' fields and behaviour.
#include "engine/actors/Actor.h"
#include "engine/actors/ComponentShell.h"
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

namespace ZOK {

ZOK_COMPONENT_SHELL(Bor_ScreenSideTrajectoryFollowerComponent, TrajectoryFollowerComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_ScreenSideTrajectoryFollowerComponent_Template, TrajectoryFollowerComponent_Template,
                             Bor_ScreenSideTrajectoryFollowerComponent)

} // namespace ZOK
