#pragma once
// The door teleports, the dark arena door, the geyser (on the child
// launcher, game/doors/Bor_ChildLaunchComponent.h), bounce triggers and the
// level skip; the built doors' headers beside them.
// Each is known by class, with its ancestry, and default-constructible;
// a read of its data fails the load naming the class (engine/actors/
// ComponentShell.h) until the kind is built in a file of its own.
// WAITS: the doors' and launchers' fields and behaviour.
#include "engine/actors/ComponentShell.h"
#include "game/doors/Bor_ChangePageComponent.h"
#include "game/doors/Bor_ChangePageWithAnimComponent.h"
#include "game/doors/Bor_ChangeRoomDoorComponent.h"
#include "game/doors/Bor_CheckpointComponent.h"
#include "game/doors/Bor_ChildLaunchComponent.h"
#include "game/doors/Bor_DarkArenaDoorComponent.h"
#include "game/doors/Bor_EnterDoorComponent.h"
#include "game/doors/Bor_LandOfTheDeadTeleportComponent.h"
#include "game/doors/Bor_LastPlayerTriggerComponent.h"
#include "game/doors/Bor_ScaleFunnelComponent.h"
#include "game/doors/Bor_ScaleTunnelComponent.h"
#include "game/doors/Bor_ScreenSideTrajectoryFollowerComponent.h"
#include "game/doors/Bor_SkipLevelComponent.h"
#include "game/doors/Bor_StargateComponent.h"
#include "game/doors/Bor_StargateNodeComponent.h"
#include "gameplay/components/ArenaDoorComponent.h"

namespace ZOK {

ZOK_COMPONENT_SHELL(Bor_DoorTeleportComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_DoorTeleportComponent_Template, TemplateActorComponent, Bor_DoorTeleportComponent)
ZOK_COMPONENT_SHELL(Bor_GeyserComponent, Bor_ChildLaunchComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_GeyserComponent_Template, Bor_ChildLaunchComponent_Template, Bor_GeyserComponent)
ZOK_COMPONENT_SHELL(Bor_TriggerBounceComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_TriggerBounceComponent_Template, TemplateActorComponent, Bor_TriggerBounceComponent)

} // namespace ZOK
