#pragma once
// The kinds of AI component and the AI controllers, with their templates:
// the built kinds' headers, the behaviour-tree component and the ground
// controller.
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AdditionalBehaviorsComponent.h"
#include "gameplay/ai/BTAIComponent.h"
#include "gameplay/ai/BaseAIControllerComponent.h"
#include "gameplay/ai/GenericAIComponent.h"
#include "gameplay/ai/GroundAIControllerComponent.h"
#include "gameplay/ai/SimpleAIComponent.h"
#include "gameplay/ai/TimedSpawnerAIComponent.h"
