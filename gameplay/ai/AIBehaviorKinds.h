#pragma once
// The engine's AI behaviours that the AI behaviour factory makes, with
// their templates.
#include "gameplay/ai/AIDeathBehavior.h"
#include "gameplay/ai/AIPlayActionsBehavior.h"
#include "gameplay/ai/AIReplicateParentAnimBehavior.h"
#include "gameplay/ai/AIRoamingBehavior.h"
#include "gameplay/ai/AISimplePlayAnimBehavior.h"
