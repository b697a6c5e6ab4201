#pragma once
// Friendly characters and companions: the water hands.
// Each is known by class, with its ancestry, and default-constructible;
// a read of its data fails the load naming the class (engine/actors/
// ComponentShell.h) until the kind is built in a file of its own.
// The waypoints, the order zones and the friendly tree characters have
// files of their own in this folder.
// The dead guy, the robot, the friendly ground character, the red wizard
// and the avoidance have files of their own.
// WAITS: «Water creatures» (the
// water hands; the baby piranhas have a file of their own).
#include "engine/actors/ComponentShell.h"
#include "game/ai/Bor_AIComponentShells.h"
#include "gameplay/ai/AIComponentKinds.h"

namespace ZOK {

ZOK_COMPONENT_SHELL(Bor_WaterHandsAIComponent, Bor_AIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_WaterHandsAIComponent_Template, Bor_AIComponent_Template, Bor_WaterHandsAIComponent)

} // namespace ZOK
