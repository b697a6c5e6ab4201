#pragma once
// The world map's kinds still to build: the bonus-level spot, the
// statistics and the recaps (the controller, the spots, the footpaths, the
// panels, the new and show markers, the loading screen's component and the
// stargate manager have files of their own, included here for the
// registration).
// Each is known by class, with its ancestry, and default-constructible;
// a read of its data fails the load naming the class (engine/actors/
// ComponentShell.h) until the kind is built in a file of its own.
// WAITS: «The bonus-level spot» (its spot, the statistics board, the world
// and level recaps).
#include "engine/actors/ComponentShell.h"
#include "game/ai/Bor_AIComponentShells.h"
#include "game/worldmap/Bor_StargateManagerAIComponent.h"
#include "game/worldmap/Bor_WM_ControllerComponent.h"
#include "game/worldmap/Bor_WM_FootpathComponent.h"
#include "game/worldmap/Bor_WM_LevelSpotComponent.h"
#include "game/worldmap/Bor_WM_LoadingScreenComponent.h"
#include "game/worldmap/Bor_WM_NewComponent.h"
#include "game/worldmap/Bor_WM_PanelComponent.h"
#include "game/worldmap/Bor_WM_ShowComponent.h"
#include "game/worldmap/Bor_WM_SpotComponent.h"
#include "game/worldmap/Bor_WM_WorldSpotComponent.h"

namespace ZOK {

ZOK_COMPONENT_SHELL(Bor_WM_BonusLevelSpotComponent, Bor_WM_LevelSpotComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_WM_BonusLevelSpotComponent_Template, Bor_WM_LevelSpotComponent_Template,
                             Bor_WM_BonusLevelSpotComponent)
ZOK_COMPONENT_SHELL(Bor_WM_GameStatsComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_WM_GameStatsComponent_Template, TemplateActorComponent, Bor_WM_GameStatsComponent)
ZOK_COMPONENT_SHELL(Bor_WM_WorldRecapComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_WM_WorldRecapComponent_Template, TemplateActorComponent, Bor_WM_WorldRecapComponent)
ZOK_COMPONENT_SHELL(Bor_WM_LevelRecapComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_WM_LevelRecapComponent_Template, TemplateActorComponent, Bor_WM_LevelRecapComponent)

} // namespace ZOK
