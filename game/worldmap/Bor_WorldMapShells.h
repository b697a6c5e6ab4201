#pragma once
// The world map: the controller of its characters, the spots (world, level,
// bonus level), footpaths, panels, statistics, recaps, the new and show
// markers, the loading screen's component, the stargate manager.
// Each is known by class, with its ancestry, and default-constructible;
// a read of its data fails the load naming the class (engine/actors/
// ComponentShell.h) until the kind is built in a file of its own.
// WAITS: the world map's screen, spots and footpaths.
#include "engine/actors/ComponentShell.h"
#include "engine/display/GraphicComponent.h"
#include "game/ai/Bor_AIComponentShells.h"

namespace ZOK {

ZOK_COMPONENT_SHELL(Bor_WM_ControllerComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_WM_ControllerComponent_Template, TemplateActorComponent, Bor_WM_ControllerComponent)
ZOK_COMPONENT_SHELL(Bor_StargateManagerAIComponent, Bor_AIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_StargateManagerAIComponent_Template, Bor_AIComponent_Template,
                             Bor_StargateManagerAIComponent)
ZOK_COMPONENT_SHELL(Bor_WM_SpotComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_WM_SpotComponent_Template, TemplateActorComponent, Bor_WM_SpotComponent)
ZOK_COMPONENT_SHELL(Bor_WM_WorldSpotComponent, Bor_WM_SpotComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_WM_WorldSpotComponent_Template, Bor_WM_SpotComponent_Template,
                             Bor_WM_WorldSpotComponent)
ZOK_COMPONENT_SHELL(Bor_WM_LevelSpotComponent, Bor_WM_SpotComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_WM_LevelSpotComponent_Template, Bor_WM_SpotComponent_Template,
                             Bor_WM_LevelSpotComponent)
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
