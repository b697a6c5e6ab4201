#include "game/registration/Bor_Registration.h"

#include "core/object/ObjectFactory.h"
#include "game/AnimNodeSwing_Template.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/Bor_MusicManager_Template.h"
#include "game/Bor_PersistentGameData.h"
#include "game/camera/Bor_BossCameraComponent.h"
#include "game/camera/Bor_CameraLimiterComponent.h"
#include "game/camera/Bor_PlatformerCameraComponent.h"
#include "game/doors/Bor_AspiNetworkComponent.h"
#include "game/events/Bor_GameplayEvents.h"
#include "game/friends/Bor_BTNodeTemplates.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/manager/Bor_UIFadeScreenComponent.h"
#include "game/player/Bor_BasicPlayerControllerComponent.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/screens/Bor_GameScreens.h"
#include "game/screens/GameScreen_Initial.h"
#include "game/shooter/Bor_ShooterCamera.h"

namespace ZOK {

void registerActorComponentsFactory(ObjectFactory& factory) {
    // The player's, the level objects', the AI's and the remaining game
    // components enter here, in that order, as they are built.
    factory.RegisterObject<Bor_BasicPlayerControllerComponent>();
    factory.RegisterObject<Bor_PlayerControllerComponent>();
    // The game's cameras.
    factory.RegisterObject<Bor_CameraLimiterComponent>();
    factory.RegisterObject<Bor_PlatformerCameraComponent>();
    factory.RegisterObject<Bor_BossCameraComponent>();
    factory.RegisterObject<Bor_ShooterCameraComponent>();
    factory.RegisterObject<Bor_ShooterCameraModifierComponent>();
    // The screen fades.
    factory.RegisterObject<Bor_UIFadeScreenComponent>();
}

void registerEvents(ObjectFactory& factory) { registerGameEventClasses(factory); }

void registerAnimTreeNodes(ObjectFactory& factory) { factory.RegisterObject<AnimNodeSwing_Template>(); }

void registerScreens(ObjectFactory& factory) {
    factory.RegisterObject<GameScreen_Initial>();
    factory.RegisterObject<Bor_GameScreen_Gameplay>();
    factory.RegisterObject<Bor_GameScreen_MainMenu>();
    factory.RegisterObject<Bor_GameScreen_Framework>();
    factory.RegisterObject<Bor_GameScreen_WorldMap>();
    factory.RegisterObject<Bor_GameScreen_LevelStats>();
    factory.RegisterObject<Bor_GameScreen_CheckpointScore>();
    factory.RegisterObject<Bor_GameScreen_WorldMapLoading>();
}

void registerTemplatesFactory(ObjectFactory& factory) {
    // The game's component templates enter here with their components.
    factory.RegisterObject<Bor_BasicPlayerControllerComponent_Template>();
    factory.RegisterObject<Bor_PlayerControllerComponent_Template>();
    factory.RegisterObject<Bor_CameraLimiterComponent_Template>();
    factory.RegisterObject<Bor_PlatformerCameraComponent_Template>();
    factory.RegisterObject<Bor_BossCameraComponent_Template>();
    factory.RegisterObject<Bor_ShooterCameraComponent_Template>();
    factory.RegisterObject<Bor_ShooterCameraModifierComponent_Template>();
    factory.RegisterObject<Bor_UIFadeScreenComponent_Template>();
}

void registerAiBehaviorsFactory(ObjectFactory& factory) {
    // The game's behaviour templates enter here with the game's AI.
}

void registerAiActionsFactory(ObjectFactory& factory) {
    // The game's action templates enter here with the game's AI.
}

void registerBTNodesFactory(ObjectFactory& factory) {
    factory.RegisterObject<Bor_BTActionWaypointPathFind_Template>();
    factory.RegisterObject<Bor_BTActionRescuedDisappear_Template>();
    factory.RegisterObject<Bor_BTActionUseTeleport_Template>();
    factory.RegisterObject<Bor_BTActionDanceOnDoor_Template>();
    factory.RegisterObject<Bor_BTActionWaitForDanceOnDoor_Template>();
    factory.RegisterObject<Bor_BTActionActivateStone_Template>();
    factory.RegisterObject<Bor_BTActionPerformPedestal_Template>();
    factory.RegisterObject<Bor_BTActionHitTarget_Template>();
    factory.RegisterObject<Bor_BTActionWalkToTargetSprintWithPlayer_Template>();
    factory.RegisterObject<Bor_BTActionFollowTarget_Template>();
    factory.RegisterObject<Bor_BTActionReceiveHit_Template>();
    factory.RegisterObject<Bor_BTActionFindAttackTarget_Template>();
    factory.RegisterObject<Bor_BTActionRunMurkelified_Template>();
    factory.RegisterObject<Bor_BTDeciderTargetInRangeToAttack_Template>();
    factory.RegisterObject<Bor_BTDeciderFindTargetAttackPos_Template>();
}

void registerPersistentData(ObjectFactory& factory) {
    factory.RegisterObject<Bor_PersistentGameData_ISD>();
    factory.RegisterObject<Bor_PersistentGameData_Level>();
    factory.RegisterObject<Bor_PersistentGameData_Universe>();
}

void registerSuctionNetwork(ObjectFactory& components, ObjectFactory& templates) {
    components.RegisterObject<Bor_AspiNetworkComponent>();
    templates.RegisterObject<Bor_AspiNetworkComponent_Template>();
}

void registerClassTemplates(ObjectFactory& factory) {
    factory.RegisterObject<Bor_GameManagerConfig_Template>();
    factory.RegisterObject<Bor_GameMaterial_Template>();
    factory.RegisterObject<Bor_MusicManager_Template>();
}

} // namespace ZOK
