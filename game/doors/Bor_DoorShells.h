#pragma once
// Every door, checkpoint and launcher of the game, for the tables that
// register them (all are built: no shell is left here).
#include "game/doors/Bor_ChangePageComponent.h"
#include "game/doors/Bor_ChangePageWithAnimComponent.h"
#include "game/doors/Bor_ChangeRoomDoorComponent.h"
#include "game/doors/Bor_CheckpointComponent.h"
#include "game/doors/Bor_ChildLaunchComponent.h"
#include "game/doors/Bor_DarkArenaDoorComponent.h"
#include "game/doors/Bor_DoorTeleportComponent.h"
#include "game/doors/Bor_EnterDoorComponent.h"
#include "game/doors/Bor_GeyserComponent.h"
#include "game/doors/Bor_LandOfTheDeadTeleportComponent.h"
#include "game/doors/Bor_LastPlayerTriggerComponent.h"
#include "game/doors/Bor_ScaleFunnelComponent.h"
#include "game/doors/Bor_ScaleTunnelComponent.h"
#include "game/doors/Bor_ScreenSideTrajectoryFollowerComponent.h"
#include "game/doors/Bor_SkipLevelComponent.h"
#include "game/doors/Bor_StargateComponent.h"
#include "game/doors/Bor_StargateNodeComponent.h"
#include "game/doors/Bor_TriggerBounceComponent.h"
#include "gameplay/components/ArenaDoorComponent.h"

