#pragma once
// The world map's kinds still to build: the bonus-level spot, footpaths,
// panels, statistics, recaps, the new and show markers and the loading
// screen's component (the controller, the spots and the stargate manager
// have files of their own, included here for the registration).
// Each is known by class, with its ancestry, and default-constructible;
// a read of its data fails the load naming the class (engine/actors/
// ComponentShell.h) until the kind is built in a file of its own.
// WAITS: «World-map footpaths and panels» (the footpaths, the panel, the new
// and show markers, the loading map), «The bonus-level spot» (its spot, the
// statistics board, the world and level recaps).
#include "engine/actors/ComponentShell.h"
#include "engine/display/GraphicComponent.h"
#include "game/ai/Bor_AIComponentShells.h"
#include "game/worldmap/Bor_StargateManagerAIComponent.h"
#include "game/worldmap/Bor_WM_ControllerComponent.h"
#include "game/worldmap/Bor_WM_LevelSpotComponent.h"
#include "game/worldmap/Bor_WM_SpotComponent.h"
#include "game/worldmap/Bor_WM_WorldSpotComponent.h"

namespace ZOK {

ZOK_COMPONENT_SHELL(Bor_WM_BonusLevelSpotComponent, Bor_WM_LevelSpotComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_WM_BonusLevelSpotComponent_Template, Bor_WM_LevelSpotComponent_Template,
                             Bor_WM_BonusLevelSpotComponent)
ZOK_COMPONENT_SHELL(Bor_WM_GameStatsComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_WM_GameStatsComponent_Template, TemplateActorComponent, Bor_WM_GameStatsComponent)
ZOK_COMPONENT_SHELL(Bor_WM_LoadingScreenComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_WM_LoadingScreenComponent_Template, TemplateActorComponent,
                             Bor_WM_LoadingScreenComponent)
ZOK_COMPONENT_SHELL(Bor_WM_FootpathComponent, GraphicComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_WM_FootpathComponent_Template, GraphicComponent_Template, Bor_WM_FootpathComponent)
ZOK_COMPONENT_SHELL(Bor_WM_PanelComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_WM_PanelComponent_Template, TemplateActorComponent, Bor_WM_PanelComponent)
ZOK_COMPONENT_SHELL(Bor_WM_WorldRecapComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_WM_WorldRecapComponent_Template, TemplateActorComponent, Bor_WM_WorldRecapComponent)
ZOK_COMPONENT_SHELL(Bor_WM_LevelRecapComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_WM_LevelRecapComponent_Template, TemplateActorComponent, Bor_WM_LevelRecapComponent)
ZOK_COMPONENT_SHELL(Bor_WM_NewComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_WM_NewComponent_Template, TemplateActorComponent, Bor_WM_NewComponent)
ZOK_COMPONENT_SHELL(Bor_WM_ShowComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_WM_ShowComponent_Template, TemplateActorComponent, Bor_WM_ShowComponent)

} // namespace ZOK
