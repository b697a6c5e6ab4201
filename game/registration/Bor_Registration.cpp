/*
 * Fills the object factories with the game's classes and lets separate kinds of game code reach
 * each other. Most classes stand in compile-time row tables, which small register functions hand
 * to the factory they are given; a few functions name their classes one by one instead. The
 * component functions for the Misc and AI tables also install access tables, structs of plain
 * functions that find or cast a component so that callers need not name its class. A component and
 * its template are registered by different functions, so both must run before the pair is
 * complete.
 */
#include "game/registration/Bor_Registration.h"

#include <cstddef>

#include "core/object/ObjectFactory.h"
#include "engine/actors/Actor.h"
#include "game/AnimNodeSwing_Template.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/Bor_MusicManager_Template.h"
#include "game/Bor_PersistentGameData.h"
#include "game/ai/Bor_AIActionShells.h"
#include "game/ai/Bor_AIBehaviorShells.h"
#include "game/ai/Bor_AIComponentShells.h"
#include "game/ai/Bor_AIGround_ReceiveEarthquakeHitAction.h"
#include "game/ai/Bor_AIGround_ReceiveHitLaunchBulletAction.h"
#include "game/ai/Bor_AIGround_ReceiveInAirHitAction.h"
#include "game/ai/Bor_AIGround_ReceiveNormalHitAction.h"
#include "game/ai/Bor_AIGround_ReceiveUpperHitAction.h"
#include "game/ai/Bor_AIReceiveCameraEjectHitAction.h"
#include "game/ai/Bor_AbyssLightComponent.h"
#include "game/bosses/Bor_ArmouredActorAIComponent.h"
#include "game/bosses/Bor_BossMapEndAIComponent.h"
#include "game/bosses/Bor_BossMorayAIComponent.h"
#include "game/bosses/Bor_BossMorayNodeComponent.h"
#include "game/bosses/Bor_BossShells.h"
#include "game/bosses/Bor_BossTobboAIComponent.h"
#include "game/bosses/Bor_ShooterPirateShipAIComponent.h"
#include "game/bosses/Bor_ShooterTurretAIComponent.h"
#include "game/bosses/Bor_SnakeAIComponent.h"
#include "game/camera/Bor_BossCameraComponent.h"
#include "game/camera/Bor_CameraLimiterComponent.h"
#include "game/camera/Bor_PlatformerCameraComponent.h"
#include "game/collectibles/Bor_AIBonusSkullBehavior.h"
#include "game/collectibles/Bor_AIBrizzleBehavior.h"
#include "game/collectibles/Bor_AIBubblePrizeBehavior.h"
#include "game/collectibles/Bor_AIBubblePrizeFixedBehavior.h"
#include "game/collectibles/Bor_AICageBehavior.h"
#include "game/collectibles/Bor_AIChest2Behavior.h"
#include "game/collectibles/Bor_AIGlets2Behavior.h"
#include "game/collectibles/Bor_AIMedalBehavior.h"
#include "game/collectibles/Bor_AIRelicBehavior.h"
#include "game/collectibles/Bor_AIScoreGletBehavior.h"
#include "game/collectibles/Bor_CageAIComponent.h"
#include "game/collectibles/Bor_CollectibleShells.h"
#include "game/collectibles/Bor_RewardAIComponent.h"
#include "game/doors/Bor_BubblePrizeBumperComponent.h"
#include "game/doors/Bor_BubblePrizeHubComponent.h"
#include "game/doors/Bor_BubblePrizePlatformComponent.h"
#include "game/doors/Bor_BubblePrizeSpawnerComponent.h"
#include "game/doors/Bor_ChildLaunchComponent.h"
#include "game/doors/Bor_DoorShells.h"
#include "game/enemies/Bor_AnglerFishAIComponent.h"
#include "game/enemies/Bor_BoulderAIComponent.h"
#include "game/enemies/Bor_DarkBirdAIComponent.h"
#include "game/enemies/Bor_GrumbelAIComponent2.h"
#include "game/enemies/Bor_GrumbelHatAIComponent.h"
#include "game/enemies/Bor_HandsAIComponent.h"
#include "game/enemies/Bor_MurkelAIComponent.h"
#include "game/enemies/Bor_MurkelTrapAIComponent.h"
#include "game/enemies/Bor_OceanSpiderAIComponent.h"
#include "game/enemies/Bor_PlatformEnemyAIComponent.h"
#include "game/enemies/Bor_PokkaAIComponent.h"
#include "game/enemies/Bor_StoneManAIComponent.h"
#include "game/enemies/Bor_VorrixAIComponent.h"
#include "game/events/Bor_AIOrderEvents.h"
#include "game/events/Bor_BabyPiranhaAccess.h"
#include "game/events/Bor_BossEvents.h"
#include "game/events/Bor_BounceTriggerAccess.h"
#include "game/events/Bor_CameraEvents.h"
#include "game/events/Bor_ChildLaunchAccess.h"
#include "game/events/Bor_CreatureEvents.h"
#include "game/events/Bor_DamageStimAccess.h"
#include "game/events/Bor_GameManagerEvents.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_HUDEvents.h"
#include "game/events/Bor_LevelFlowEvents.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/events/Bor_MurkelEvents.h"
#include "game/events/Bor_MurkelTrapHoleAccess.h"
#include "game/events/Bor_PageEvents.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "game/events/Bor_SequenceSlotAccess.h"
#include "game/events/Bor_ShooterAttackAccess.h"
#include "game/events/Bor_ShooterEvents.h"
#include "game/events/Bor_StargateEvents.h"
#include "game/events/Bor_StoneEvents.h"
#include "game/events/Bor_SubAnchorAccess.h"
#include "game/friends/Bor_AIBTOrderComponent.h"
#include "game/friends/Bor_AIFriendly_GoToTargetBehavior.h"
#include "game/friends/Bor_AIFriendly_JumpToTargetBehavior.h"
#include "game/friends/Bor_AIFriendly_WaitBehavior.h"
#include "game/friends/Bor_AINetworkComponent.h"
#include "game/friends/Bor_AINotePiafBehavior.h"
#include "game/friends/Bor_AIRedWizardDanceBehavior.h"
#include "game/friends/Bor_AIRedWizardPedestalBehavior.h"
#include "game/friends/Bor_AIRedWizardRoamBehavior.h"
#include "game/friends/Bor_AIRedWizardWaterSwimBehavior.h"
#include "game/friends/Bor_BabyPiranhaComponent.h"
#include "game/friends/Bor_DeadGuyBTAIComponent.h"
#include "game/friends/Bor_FizboAIComponent.h"
#include "game/friends/Bor_FriendlyAIComponent.h"
#include "game/friends/Bor_FriendlyBTAIComponent.h"
#include "game/friends/Bor_RedWizardAIComponent.h"
#include "game/friends/Bor_SlumbrelAIComponent.h"
#include "game/friends/Bor_TalkingBubbleComponent.h"
#include "game/friends/Bor_TalkingHatAIComponent.h"
#include "game/friends/Bor_TextBubbleBehavior.h"
#include "game/friends/Bor_WaterHandsAIComponent.h"
#include "game/friends/Bor_WizzetRobotAIComponent.h"
#include "game/friends/nodes/Bor_BTActionActivateStone.h"
#include "game/friends/nodes/Bor_BTActionDanceOnDoor.h"
#include "game/friends/nodes/Bor_BTActionFindAttackTarget.h"
#include "game/friends/nodes/Bor_BTActionFollowTarget.h"
#include "game/friends/nodes/Bor_BTActionHitTarget.h"
#include "game/friends/nodes/Bor_BTActionPerformPedestal.h"
#include "game/friends/nodes/Bor_BTActionReceiveHit.h"
#include "game/friends/nodes/Bor_BTActionRescuedDisappear.h"
#include "game/friends/nodes/Bor_BTActionRunMurkelified.h"
#include "game/friends/nodes/Bor_BTActionUseTeleport.h"
#include "game/friends/nodes/Bor_BTActionWaitForDanceOnDoor.h"
#include "game/friends/nodes/Bor_BTActionWalkToTargetSprintWithPlayer.h"
#include "game/friends/nodes/Bor_BTActionWaypointPathFind.h"
#include "game/friends/nodes/Bor_BTDeciderFindTargetAttackPos.h"
#include "game/friends/nodes/Bor_BTDeciderTargetInRangeToAttack.h"
#include "game/hazards/Bor_ActivationSequenceStoneComponent.h"
#include "game/hazards/Bor_ActivationSequenceTriggerComponent.h"
#include "game/hazards/Bor_ActivationSequenceVisualComponent.h"
#include "game/hazards/Bor_BreakableCageComponent.h"
#include "game/hazards/Bor_CageStoneComponent.h"
#include "game/hazards/Bor_DanceDoorComponent.h"
#include "game/hazards/Bor_DanceEyeComponent.h"
#include "game/hazards/Bor_DanceStoneComponent.h"
#include "game/hazards/Bor_DispenserComponent.h"
#include "game/hazards/Bor_HazardShells.h"
#include "game/hazards/Bor_MurkelTrapHoleComponent.h"
#include "game/hazards/Bor_SpikyBallComponent.h"
#include "game/hazards/Bor_StimComponent.h"
#include "game/hazards/Bor_StringWaveFaderComponent.h"
#include "game/hazards/Bor_StringWaveGeneratorComponent.h"
#include "game/hazards/Bor_WaveBallComponent.h"
#include "game/hud/Bor_BrizzleTeethComponent.h"
#include "game/hud/Bor_ChronoAIComponent.h"
#include "game/hud/Bor_LevelTitleComponent.h"
#include "game/hud/Bor_LoadNotificationComponent.h"
#include "game/hud/Bor_PlayerCostumeComponent.h"
#include "game/hud/Bor_PlayerCostumeManagerComponent.h"
#include "game/hud/Bor_PlayerCostumePriceComponent.h"
#include "game/hud/Bor_PlayerDeadSoul2DComponent.h"
#include "game/hud/Bor_PlayerHudScoreComponent.h"
#include "game/hud/Bor_PlayerOffScreenIconComponent.h"
#include "game/hud/Bor_PlayerScoreComponent.h"
#include "game/hud/Bor_ScoreBoardComponent.h"
#include "game/hud/Bor_ScoreGuageComponent.h"
#include "game/hud/Bor_TimeAttackFlagComponent.h"
#include "game/hud/Bor_TimeAttackHUDResultsComponent.h"
#include "game/hud/Bor_TimeAttackHUDTimerComponent.h"
#include "game/manager/Bor_AvoidanceComponent.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/manager/Bor_PauseActorComponent.h"
#include "game/manager/Bor_UIFadeScreenComponent.h"
#include "game/platforms/Bor_AspiNetworkComponent.h"
#include "game/platforms/Bor_BasculePlatformComponent.h"
#include "game/platforms/Bor_BezierTreeAIComponent.h"
#include "game/platforms/Bor_PlatformAIComponent.h"
#include "game/platforms/Bor_PlatformChainAIComponent.h"
#include "game/platforms/Bor_PlatformShells.h"
#include "game/platforms/Bor_PlatformTreeComponent.h"
#include "game/platforms/Bor_PushedAIComponent.h"
#include "game/platforms/Bor_SpikyPlatformAIComponent.h"
#include "game/platforms/Bor_SubAnchorComponent.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/procedural/Bor_BreakableAIComponent.h"
#include "game/procedural/Bor_BreakableStackElementAIComponent.h"
#include "game/procedural/Bor_BreakableStackManagerAIComponent.h"
#include "game/procedural/Bor_CreditsManagerAIComponent.h"
#include "game/procedural/Bor_FirePatchAIComponent.h"
#include "game/procedural/Bor_FluidFallAIComponent.h"
#include "game/procedural/Bor_GeyserPlatformAIComponent.h"
#include "game/procedural/Bor_LightningGeneratorAIComponent.h"
#include "game/procedural/Bor_LightningPatchAIComponent.h"
#include "game/procedural/Bor_MusicScoreAIComponent.h"
#include "game/procedural/Bor_MusicScoreSnapComponent.h"
#include "game/procedural/Bor_ProceduralShells.h"
#include "game/screens/Bor_GameScreens.h"
#include "game/screens/Bor_MenuE3Component.h"
#include "game/screens/Bor_MoviePlayerComponent.h"
#include "game/screens/GameScreen_Initial.h"
#include "game/shooter/Bor_AIShooterAttackBehavior.h"
#include "game/shooter/Bor_AIShooterEjectedBehavior.h"
#include "game/shooter/Bor_AIShooterFlyingBombBehavior.h"
#include "game/shooter/Bor_AIShooterStepDamageBehavior.h"
#include "game/shooter/Bor_AIShooterVacuumBehavior.h"
#include "game/shooter/Bor_BulletAIComponent.h"
#include "game/shooter/Bor_ShooterAIComponent.h"
#include "game/shooter/Bor_ShooterActorParameterComponent.h"
#include "game/shooter/Bor_ShooterCamera.h"
#include "game/shooter/Bor_ShooterCheckPointComponent.h"
#include "game/shooter/Bor_ShooterControllerComponent.h"
#include "game/shooter/Bor_ShooterDoorComponent.h"
#include "game/shooter/Bor_ShooterGardianAIComponent.h"
#include "game/shooter/Bor_ShooterSpawnerComponent.h"
#include "game/shooter/Bor_ShooterSpawnerModifierComponent.h"
#include "game/shooter/Bor_ShooterStimComponent.h"
#include "game/swarms/Bor_AbyssalHandAIComponent.h"
#include "game/swarms/Bor_BabyPiranhaAIComponent.h"
#include "game/swarms/Bor_BlackSwarmComponent.h"
#include "game/swarms/Bor_BlackSwarmRepellerAIComponent.h"
#include "game/swarms/Bor_BlackSwarmSpawnerComponent.h"
#include "game/swarms/Bor_DynamicFogComponent.h"
#include "game/swarms/Bor_FireFlyKrillAIComponent.h"
#include "game/swarms/Bor_FireFlyKrillSpawnerComponent.h"
#include "game/swarms/Bor_FishSwarmAIComponent.h"
#include "game/swarms/Bor_RockFishAIComponent.h"
#include "game/swarms/Bor_SeekingJellyfishAIComponent.h"
#include "game/swarms/Bor_SwarmChaseAIComponent.h"
#include "game/swarms/Bor_SwarmChaseNodeComponent.h"
#include "game/worldmap/Bor_StargateManagerAIComponent.h"
#include "game/worldmap/Bor_WMContentUnlockComponent.h"
#include "game/worldmap/Bor_WM_BonusLevelSpotComponent.h"
#include "game/worldmap/Bor_WM_ControllerComponent.h"
#include "game/worldmap/Bor_WM_FootpathComponent.h"
#include "game/worldmap/Bor_WM_GameStatsComponent.h"
#include "game/worldmap/Bor_WM_LevelRecapComponent.h"
#include "game/worldmap/Bor_WM_LevelSpotComponent.h"
#include "game/worldmap/Bor_WM_LoadingScreenComponent.h"
#include "game/worldmap/Bor_WM_NewComponent.h"
#include "game/worldmap/Bor_WM_PanelComponent.h"
#include "game/worldmap/Bor_WM_ShowComponent.h"
#include "game/worldmap/Bor_WM_SpotComponent.h"
#include "game/worldmap/Bor_WM_WorldRecapComponent.h"
#include "game/worldmap/Bor_WM_WorldSpotComponent.h"

namespace ZOK {

namespace {

// The game's tables (components, component templates, events, AI behaviours
// and actions): one row a class,
// in registration order, each made when the program is compiled (class CRC,
// create and is-class functions, whether the class is a shell), so entering
// a table computes no hash.
template <class T>
constexpr ObjectFactory::Row row() {
    // Lets a table name just the class. The tables are constexpr, so a class that cannot give its
    // row as a constant expression stops the build instead of failing when the game starts.
    return ObjectFactory::rowOf<T>();
}

// registerActorComponentsFactory_Player: 14 classes.
constexpr ObjectFactory::Row PlayerComponents[] = {
    // The hero.
    row<Bor_PlayerControllerComponent>(),
    // Collectibles and level meta.
    row<Bor_CharacterDebuggerComponent>(),
    // Doors, launchers and platforms.
    row<Bor_ChangeRoomDoorComponent>(),
    // The shooter.
    row<Bor_ShooterControllerComponent>(),
    row<Bor_ShooterStimComponent>(),
    row<Bor_ShooterSpawnerComponent>(),
    row<Bor_ShooterSpawnerModifierComponent>(),
    // World map, HUD and menus.
    row<Bor_PlayerCostumeComponent>(),
    row<Bor_PlayerCostumeManagerComponent>(),
    row<Bor_PlayerCostumePriceComponent>(),
    row<Bor_PlayerOffScreenIconComponent>(),
    row<Bor_PlayerDeadSoul2DComponent>(),
    row<Bor_PlayerHudScoreComponent>(),
    row<Bor_WM_ControllerComponent>(),
};

// registerActorComponentsFactory_Misc: 55 classes.
constexpr ObjectFactory::Row MiscComponents[] = {
    // The game's cameras.
    row<Bor_PlatformerCameraComponent>(),
    row<Bor_ShooterCameraComponent>(),
    row<Bor_ShooterCameraModifierComponent>(),
    // The game manager's actors.
    row<Bor_PauseActorComponent>(),
    // Collectibles and level meta.
    row<Bor_SkullCoinComponent>(),
    row<Bor_SceneSettingsComponent>(),
    row<Bor_FixedAIComponent>(),
    row<Bor_EyeAnimationComponent>(),
    row<Bor_GletMusicManagerAIComponent>(),
    row<Bor_ScoreBoardComponent>(),
    row<Bor_CageMapAmbianceComponent>(),
    // Doors, launchers and platforms.
    row<Bor_SwingComponent>(),
    row<Bor_SwingRopeComponent>(),
    row<Bor_DoorTeleportComponent>(),
    row<Bor_LandOfTheDeadTeleportComponent>(),
    row<Bor_EnterDoorComponent>(),
    row<Bor_StargateComponent>(),
    row<Bor_StargateNodeComponent>(),
    row<Bor_ScaleTunnelComponent>(),
    row<Bor_ScaleFunnelComponent>(),
    row<Bor_DarkArenaDoorComponent>(),
    row<Bor_PlatformAIComponent>(),
    row<Bor_GeyserComponent>(),
    row<Bor_SubAnchorComponent>(),
    row<Bor_LastPlayerTriggerComponent>(),
    row<Bor_PlatformChainAIComponent>(),
    row<Bor_BubblePrizeBumperComponent>(),
    row<Bor_BubblePrizeHubComponent>(),
    row<Bor_BubblePrizePlatformComponent>(),
    row<Bor_BubblePrizeSpawnerComponent>(),
    // Hazards and puzzles.
    row<Bor_DanceDoorComponent>(),
    row<Bor_DanceStoneComponent>(),
    row<Bor_DanceEyeComponent>(),
    row<Bor_ActivationSequenceStoneComponent>(),
    row<Bor_ActivationSequenceVisualComponent>(),
    row<Bor_ActivationSequenceTriggerComponent>(),
    row<Bor_SpawnerComponent>(),
    row<Bor_MurkelTrapHoleComponent>(),
    row<Bor_DispenserComponent>(),
    row<Bor_BulletLauncherComponent>(),
    row<Bor_StringWaveGeneratorComponent>(),
    row<Bor_CageStoneComponent>(),
    row<Bor_BrizzleSpawnerComponent>(),
    // Procedural elements and breakables.
    row<Bor_BezierTreeAIComponent>(),
    // Friends, the tree AIs and their network.
    row<Bor_AvoidanceComponent>(),
    row<Bor_BabyPiranhaComponent>(),
    // Swarms, flocks and dark zones.
    row<Bor_DynamicFogComponent>(),
    row<Bor_BabyPiranhaAIComponent>(),
    row<Bor_BlackSwarmComponent>(),
    row<Bor_BlackSwarmSpawnerComponent>(),
    row<Bor_BlackSwarmRepellerAIComponent>(),
    // The shooter.
    row<Bor_ShooterCheckPointComponent>(),
    row<Bor_ShooterDoorComponent>(),
    row<Bor_ShooterActorParameterComponent>(),
    // World map, HUD and menus.
    row<Bor_MenuE3Component>(),
};

// registerActorComponentsFactory_AI: 128 classes.
constexpr ObjectFactory::Row AIComponents[] = {
    // The game's cameras.
    row<Bor_BossCameraComponent>(),
    row<Bor_CameraLimiterComponent>(),
    // The game's AI bases.
    row<Bor_GroundAIControllerComponent>(),
    row<Bor_GroundEnemyAIComponent>(),
    row<Bor_GroundAIComponent>(),
    row<Bor_SimpleAIComponent>(),
    // Enemies and creatures.
    row<Bor_GrumbelAIComponent2>(),
    row<Bor_VorrixAIComponent>(),
    row<Bor_DarkBirdAIComponent>(),
    row<Bor_MurkelAIComponent>(),
    row<Bor_MurkelTrapAIComponent>(),
    row<Bor_FruitAIComponent>(),
    row<Bor_PokkaAIComponent>(),
    row<Bor_GrumbelHatAIComponent>(),
    row<Bor_HandsAIComponent>(),
    row<Bor_PlatformEnemyAIComponent>(),
    row<Bor_OceanSpiderAIComponent>(),
    row<Bor_AnglerFishAIComponent>(),
    row<Bor_BoulderAIComponent>(),
    row<Bor_StoneManAIComponent>(),
    // Collectibles and level meta.
    row<Bor_RewardAIComponent>(),
    row<Bor_TutorialComponent>(),
    row<Bor_WMContentUnlockComponent>(),
    row<Bor_LoadNotificationComponent>(),
    row<Bor_LevelTitleComponent>(),
    row<Bor_CageAIComponent>(),
    row<Bor_AIGlets2Component>(),
    row<Bor_ScoreGletAIComponent>(),
    row<Bor_BrizzleTeethComponent>(),
    // Doors, launchers and platforms.
    row<Bor_CheckpointComponent>(),
    row<Bor_ChildLaunchComponent>(),
    row<Bor_TriggerBounceComponent>(),
    row<Bor_SkipLevelComponent>(),
    row<Bor_WaterPerturbationComponent>(),
    row<Bor_PlatformTreeComponent>(),
    row<Bor_PushedAIComponent>(),
    row<Bor_ChangePageComponent>(),
    row<Bor_ChangePageWithAnimComponent>(),
    row<Bor_ElevatorAIComponent>(),
    row<Bor_ElevatorWheelAIComponent>(),
    row<Bor_ElevatorMonsterAIComponent>(),
    row<Bor_NautilusAIComponent>(),
    row<Bor_SinkingPlatformComponent>(),
    row<Bor_BasculePlatformComponent>(),
    row<Bor_WaterFloatingPlatformComponent>(),
    row<Bor_BubbleAiComponent>(),
    row<Bor_DrowzoAiComponent>(),
    row<Bor_BubbleSpawnerComponent>(),
    row<Bor_ScreenSideTrajectoryFollowerComponent>(),
    row<Bor_SpikyPlatformAIComponent>(),
    // Hazards and puzzles.
    row<Bor_ConditionalTriggerComponent>(),
    row<Bor_StimComponent>(),
    row<Bor_PushButtonComponent>(),
    row<Bor_ForceFieldComponent>(),
    row<Bor_StringWaveFaderComponent>(),
    row<Bor_BreakableCageComponent>(),
    row<Bor_BrizzleTargetComponent>(),
    row<Bor_WaveBallComponent>(),
    row<Bor_SpikyBallComponent>(),
    row<Bor_SpikyShellTrapComponent>(),
    row<Bor_SequenceSwitchComponent>(),
    // Procedural elements and breakables.
    row<Bor_BreakableAIComponent>(),
    row<Bor_BreakableStackManagerAIComponent>(),
    row<Bor_BreakableStackElementAIComponent>(),
    row<Bor_CreditsManagerAIComponent>(),
    row<Bor_GeyserPlatformAIComponent>(),
    row<Bor_MusicScoreAIComponent>(),
    row<Bor_FluidFallAIComponent>(),
    row<Bor_FirePatchAIComponent>(),
    row<Bor_MusicScoreSnapComponent>(),
    row<Bor_LightningGeneratorAIComponent>(),
    row<Bor_LightningPatchAIComponent>(),
    // Friends, the tree AIs and their network.
    row<Bor_RedWizardAIComponent>(),
    row<Bor_FriendlyAIComponent>(),
    row<Bor_WaterHandsAIComponent>(),
    row<Bor_FriendlyBTAIComponent>(),
    row<Bor_DeadGuyBTAIComponent>(),
    row<Bor_TalkingHatAIComponent>(),
    row<Bor_FizboAIComponent>(),
    row<Bor_TalkingBubbleComponent>(),
    row<Bor_WizzetRobotAIComponent>(),
    row<Bor_AIBTOrderComponent>(),
    row<Bor_AINetworkComponent>(),
    row<Bor_SlumbrelAIComponent>(),
    // Swarms, flocks and dark zones.
    row<Bor_FishSwarmAIComponent>(),
    row<Bor_SwarmChaseAIComponent>(),
    row<Bor_SwarmChaseNodeComponent>(),
    row<Bor_SeekingJellyfishAIComponent>(),
    row<Bor_AbyssalHandAIComponent>(),
    row<Bor_AbyssLightComponent>(),
    row<Bor_FireFlyKrillAIComponent>(),
    row<Bor_RockFishAIComponent>(),
    row<Bor_FireFlyKrillSpawnerComponent>(),
    // Bosses and composite actors.
    row<Bor_ShooterTurretAIComponent>(),
    row<Bor_ShooterPirateShipAIComponent>(),
    row<Bor_HunterHoleAIComponent>(),
    row<Bor_HunterBossAIComponent>(),
    row<Bor_HunterBossNodeComponent>(),
    row<Bor_BossTobboAIComponent>(),
    row<Bor_BossMapEndAIComponent>(),
    row<Bor_BossPlantAIComponent>(),
    row<Bor_BossPlantNodeComponent>(),
    row<Bor_BossPlantArenaAIComponent>(),
    row<Bor_BossBirdAIComponent>(),
    row<Bor_BossBirdPawnAIComponent>(),
    row<Bor_BigMamaAIComponent>(),
    row<Bor_MamaEyesAIComponent>(),
    row<Bor_BossMorayAIComponent>(),
    row<Bor_BossMorayNodeComponent>(),
    row<Bor_GolemAIComponent>(),
    row<Bor_CrystalKingAIComponent>(),
    row<Bor_JalapenoKingAiComponent>(),
    row<Bor_SnakeAIComponent>(),
    row<Bor_ShooterGardianMoray>(),
    row<Bor_MultiPiecesActorAIComponent>(),
    // The shooter.
    row<Bor_ShooterGardianAIComponent>(),
    row<Bor_BulletAIComponent>(),
    row<Bor_WalkingBulletAIComponent>(),
    row<Bor_SeekingBulletAIComponent>(),
    row<Bor_ShooterAIComponent>(),
    // World map, HUD and menus.
    row<Bor_StargateManagerAIComponent>(),
    row<Bor_ChronoAIComponent>(),
    row<Bor_TimeAttackHUDTimerComponent>(),
    row<Bor_TimeAttackHUDResultsComponent>(),
    row<Bor_TimeAttackFlagComponent>(),
    row<Bor_ScoreGuageComponent>(),
    row<Bor_PlayerScoreComponent>(),
    row<Bor_MoviePlayerComponent>(),
};

// registerActorComponentsFactory_Misc2: 13 classes.
constexpr ObjectFactory::Row Misc2Components[] = {
    // The game manager's actors.
    row<Bor_UIFadeScreenComponent>(),
    // World map, HUD and menus.
    row<Bor_WM_SpotComponent>(),
    row<Bor_WM_WorldSpotComponent>(),
    row<Bor_WM_LevelSpotComponent>(),
    row<Bor_WM_BonusLevelSpotComponent>(),
    row<Bor_WM_GameStatsComponent>(),
    row<Bor_WM_LoadingScreenComponent>(),
    row<Bor_WM_FootpathComponent>(),
    row<Bor_WM_PanelComponent>(),
    row<Bor_WM_WorldRecapComponent>(),
    row<Bor_WM_LevelRecapComponent>(),
    row<Bor_WM_NewComponent>(),
    row<Bor_WM_ShowComponent>(),
};

// registerTemplatesFactory_Template_1: 81 classes, by direct base.
constexpr ObjectFactory::Row Templates1[] = {
    // On TemplateActorComponent.
    row<Bor_PlayerCostumeComponent_Template>(),
    row<Bor_PlayerCostumeManagerComponent_Template>(),
    row<Bor_PlayerCostumePriceComponent_Template>(),
    row<Bor_ChangeRoomDoorComponent_Template>(),
    row<Bor_SwingComponent_Template>(),
    row<Bor_DoorTeleportComponent_Template>(),
    row<Bor_LandOfTheDeadTeleportComponent_Template>(),
    row<Bor_DynamicFogComponent_Template>(),
    row<Bor_StargateComponent_Template>(),
    row<Bor_StargateNodeComponent_Template>(),
    row<Bor_ActivationSequenceStoneComponent_Template>(),
    row<Bor_ActivationSequenceTriggerComponent_Template>(),
    row<Bor_ScaleTunnelComponent_Template>(),
    row<Bor_ScaleFunnelComponent_Template>(),
    row<Bor_BulletLauncherComponent_Template>(),
    row<Bor_ChildLaunchComponent_Template>(),
    row<Bor_TriggerBounceComponent_Template>(),
    row<Bor_TutorialComponent_Template>(),
    row<Bor_WMContentUnlockComponent_Template>(),
    row<Bor_LoadNotificationComponent_Template>(),
    row<Bor_SkipLevelComponent_Template>(),
    row<Bor_LevelTitleComponent_Template>(),
    row<Bor_WaterPerturbationComponent_Template>(),
    row<Bor_PlayerOffScreenIconComponent_Template>(),
    row<Bor_PlayerDeadSoul2DComponent_Template>(),
    row<Bor_WM_ControllerComponent_Template>(),
    row<Bor_ShooterStimComponent_Template>(),
    row<Bor_ShooterCameraModifierComponent_Template>(),
    row<Bor_AvoidanceComponent_Template>(),
    row<Bor_SceneSettingsComponent_Template>(),
    row<Bor_DanceDoorComponent_Template>(),
    row<Bor_DanceStoneComponent_Template>(),
    row<Bor_DanceEyeComponent_Template>(),
    row<Bor_PlatformAIComponent_Template>(),
    row<Bor_EyeAnimationComponent_Template>(),
    row<Bor_BossPlantNodeComponent_Template>(),
    row<Bor_BossMorayNodeComponent_Template>(),
    row<Bor_CameraLimiterComponent_Template>(),
    row<Bor_PlatformTreeComponent_Template>(),
    row<Bor_PushButtonComponent_Template>(),
    // On Bor_AIComponent_Template.
    row<Bor_BreakableAIComponent_Template>(),
    row<Bor_BreakableStackManagerAIComponent_Template>(),
    row<Bor_BreakableStackElementAIComponent_Template>(),
    row<Bor_BossTobboAIComponent_Template>(),
    row<Bor_BossMapEndAIComponent_Template>(),
    row<Bor_BossBirdAIComponent_Template>(),
    row<Bor_BossBirdPawnAIComponent_Template>(),
    row<Bor_BigMamaAIComponent_Template>(),
    row<Bor_MamaEyesAIComponent_Template>(),
    row<Bor_ShooterAIComponent_Template>(),
    row<Bor_MurkelTrapAIComponent_Template>(),
    row<Bor_GrumbelHatAIComponent_Template>(),
    row<Bor_BulletAIComponent_Template>(),
    row<Bor_FruitAIComponent_Template>(),
    row<Bor_GroundAIComponent_Template>(),
    // On AIComponent_Template.
    row<Bor_RewardAIComponent_Template>(),
    row<Bor_BossPlantAIComponent_Template>(),
    row<Bor_BossPlantArenaAIComponent_Template>(),
    row<Bor_BabyPiranhaAIComponent_Template>(),
    // On Bor_GroundAIComponent_Template.
    row<Bor_RedWizardAIComponent_Template>(),
    row<Bor_FriendlyAIComponent_Template>(),
    row<Bor_MurkelAIComponent_Template>(),
    // On GraphicComponent_Template.
    row<Bor_ActivationSequenceVisualComponent_Template>(),
    row<Bor_PlayerHudScoreComponent_Template>(),
    row<Bor_SkullCoinComponent_Template>(),
    // On BaseCameraComponent_Template.
    row<Bor_ShooterCameraComponent_Template>(),
    row<Bor_BossCameraComponent_Template>(),
    // On Bor_BasicPlayerControllerComponent_Template.
    row<Bor_PlayerControllerComponent_Template>(),
    row<Bor_ShooterControllerComponent_Template>(),
    // On Bor_BulletAIComponent_Template.
    row<Bor_SeekingBulletAIComponent_Template>(),
    row<Bor_WalkingBulletAIComponent_Template>(),
    // On CheckpointComponent_Template.
    row<Bor_CheckpointComponent_Template>(),
    row<Bor_ShooterCheckPointComponent_Template>(),
    // On TriggerComponent_Template.
    row<Bor_EnterDoorComponent_Template>(),
    row<Bor_PauseActorComponent_Template>(),
    // On Bor_SnakeAIComponent_Template.
    row<Bor_BossMorayAIComponent_Template>(),
    // On CharacterDebuggerComponent_Template.
    row<Bor_CharacterDebuggerComponent_Template>(),
    // On EventReceivePlayAnimComponent_Template.
    row<Bor_ShooterDoorComponent_Template>(),
    // On GroundAIControllerComponent_Template.
    row<Bor_GroundAIControllerComponent_Template>(),
    // On ShapeComponent_Template.
    row<Bor_StimComponent_Template>(),
    // On SoftPlatformComponent_Template.
    row<Bor_SwingRopeComponent_Template>(),
};

// registerTemplatesFactory_Template_2: 82 classes, by direct base.
constexpr ObjectFactory::Row Templates2[] = {
    // On TemplateActorComponent.
    row<Bor_SwarmChaseNodeComponent_Template>(),
    row<Bor_ElevatorAIComponent_Template>(),
    row<Bor_ElevatorWheelAIComponent_Template>(),
    row<Bor_ElevatorMonsterAIComponent_Template>(),
    row<Bor_NautilusAIComponent_Template>(),
    row<Bor_TalkingHatAIComponent_Template>(),
    row<Bor_FizboAIComponent_Template>(),
    row<Bor_ChronoAIComponent_Template>(),
    row<Bor_TimeAttackHUDTimerComponent_Template>(),
    row<Bor_TimeAttackHUDResultsComponent_Template>(),
    row<Bor_TimeAttackFlagComponent_Template>(),
    row<Bor_TalkingBubbleComponent_Template>(),
    row<Bor_AIBTOrderComponent_Template>(),
    row<Bor_AINetworkComponent_Template>(),
    row<Bor_MusicScoreSnapComponent_Template>(),
    row<Bor_BreakableCageComponent_Template>(),
    row<Bor_StringWaveFaderComponent_Template>(),
    row<Bor_SnakeAIComponent_Template>(),
    row<Bor_BlackSwarmRepellerAIComponent_Template>(),
    row<Bor_BlackSwarmSpawnerComponent_Template>(),
    row<Bor_BrizzleTargetComponent_Template>(),
    row<Bor_WaveBallComponent_Template>(),
    row<Bor_SpikyBallComponent_Template>(),
    row<Bor_SeekingJellyfishAIComponent_Template>(),
    row<Bor_CageMapAmbianceComponent_Template>(),
    row<Bor_SinkingPlatformComponent_Template>(),
    row<Bor_BasculePlatformComponent_Template>(),
    row<Bor_WaterFloatingPlatformComponent_Template>(),
    row<Bor_SpikyShellTrapComponent_Template>(),
    row<Bor_AbyssalHandAIComponent_Template>(),
    row<Bor_FireFlyKrillAIComponent_Template>(),
    row<Bor_RockFishAIComponent_Template>(),
    row<Bor_FireFlyKrillSpawnerComponent_Template>(),
    row<Bor_LightningPatchAIComponent_Template>(),
    row<Bor_ScoreGuageComponent_Template>(),
    row<Bor_PlayerScoreComponent_Template>(),
    row<Bor_SlumbrelAIComponent_Template>(),
    row<Bor_SpikyPlatformAIComponent_Template>(),
    // On Bor_AIComponent_Template.
    row<Bor_SimpleAIComponent_Template>(),
    row<Bor_HunterBossAIComponent_Template>(),
    row<Bor_GroundEnemyAIComponent_Template>(),
    row<Bor_PushedAIComponent_Template>(),
    row<Bor_FishSwarmAIComponent_Template>(),
    row<Bor_GolemAIComponent_Template>(),
    row<Bor_CrystalKingAIComponent_Template>(),
    row<Bor_StargateManagerAIComponent_Template>(),
    row<Bor_CreditsManagerAIComponent_Template>(),
    row<Bor_SwarmChaseAIComponent_Template>(),
    row<Bor_GletMusicManagerAIComponent_Template>(),
    row<Bor_WaterHandsAIComponent_Template>(),
    row<Bor_HandsAIComponent_Template>(),
    row<Bor_MultiPiecesActorAIComponent_Template>(),
    row<Bor_BubbleAiComponent_Template>(),
    // On GraphicComponent_Template.
    row<Bor_GeyserPlatformAIComponent_Template>(),
    row<Bor_MusicScoreAIComponent_Template>(),
    row<Bor_FluidFallAIComponent_Template>(),
    row<Bor_FirePatchAIComponent_Template>(),
    row<Bor_ForceFieldComponent_Template>(),
    // On Bor_SimpleAIComponent_Template.
    row<Bor_VorrixAIComponent_Template>(),
    row<Bor_ShooterGardianAIComponent_Template>(),
    row<Bor_OceanSpiderAIComponent_Template>(),
    row<Bor_AnglerFishAIComponent_Template>(),
    // On AIComponent_Template.
    row<Bor_HunterHoleAIComponent_Template>(),
    row<Bor_JalapenoKingAiComponent_Template>(),
    row<Bor_DrowzoAiComponent_Template>(),
    // On BTAIComponent_Template.
    row<Bor_FriendlyBTAIComponent_Template>(),
    row<Bor_DeadGuyBTAIComponent_Template>(),
    row<Bor_WizzetRobotAIComponent_Template>(),
    // On Bor_GroundEnemyAIComponent_Template.
    row<Bor_DarkBirdAIComponent_Template>(),
    row<Bor_GrumbelAIComponent2_Template>(),
    row<Bor_StoneManAIComponent_Template>(),
    // On Bor_FixedAIComponent_Template.
    row<Bor_PokkaAIComponent_Template>(),
    row<Bor_ScoreGletAIComponent_Template>(),
    // On Bor_MultiPiecesActorAIComponent_Template.
    row<Bor_ShooterTurretAIComponent_Template>(),
    row<Bor_ShooterPirateShipAIComponent_Template>(),
    // On Bor_FruitAIComponent_Template.
    row<Bor_BoulderAIComponent_Template>(),
    // On Bor_SnakeAIComponent_Template.
    row<Bor_ShooterGardianMoray_Template>(),
    // On LightComponent_Template.
    row<Bor_AbyssLightComponent_Template>(),
    // On LinkComponent_Template.
    row<Bor_HunterBossNodeComponent_Template>(),
    // On SwarmComponent_Template.
    row<Bor_BlackSwarmComponent_Template>(),
    // On TimedSpawnerAIComponent_Template.
    row<Bor_LightningGeneratorAIComponent_Template>(),
    // On TriggerComponent_Template.
    row<Bor_ConditionalTriggerComponent_Template>(),
};

// registerTemplatesFactory_Misc: 47 classes, by direct base.
constexpr ObjectFactory::Row MiscTemplates[] = {
    // On TemplateActorComponent.
    row<Bor_WM_SpotComponent_Template>(),
    row<Bor_WM_GameStatsComponent_Template>(),
    row<Bor_WM_LoadingScreenComponent_Template>(),
    row<Bor_WM_PanelComponent_Template>(),
    row<Bor_WM_WorldRecapComponent_Template>(),
    row<Bor_WM_LevelRecapComponent_Template>(),
    row<Bor_WM_NewComponent_Template>(),
    row<Bor_WM_ShowComponent_Template>(),
    row<Bor_BabyPiranhaComponent_Template>(),
    row<Bor_SpawnerComponent_Template>(),
    row<Bor_MurkelTrapHoleComponent_Template>(),
    row<Bor_DispenserComponent_Template>(),
    row<Bor_ChangePageComponent_Template>(),
    row<Bor_ChangePageWithAnimComponent_Template>(),
    row<Bor_ShooterActorParameterComponent_Template>(),
    row<Bor_StringWaveGeneratorComponent_Template>(),
    row<Bor_SubAnchorComponent_Template>(),
    row<Bor_MenuE3Component_Template>(),
    row<Bor_ScoreBoardComponent_Template>(),
    row<Bor_CageStoneComponent_Template>(),
    row<Bor_PlatformChainAIComponent_Template>(),
    row<Bor_BubbleSpawnerComponent_Template>(),
    row<Bor_SequenceSwitchComponent_Template>(),
    row<Bor_BrizzleSpawnerComponent_Template>(),
    row<Bor_BrizzleTeethComponent_Template>(),
    row<Bor_BubblePrizeSpawnerComponent_Template>(),
    // On Bor_ChildLaunchComponent_Template.
    row<Bor_GeyserComponent_Template>(),
    row<Bor_BubblePrizeBumperComponent_Template>(),
    row<Bor_BubblePrizeHubComponent_Template>(),
    row<Bor_BubblePrizePlatformComponent_Template>(),
    // On Bor_FixedAIComponent_Template.
    row<Bor_CageAIComponent_Template>(),
    row<Bor_AIGlets2Component_Template>(),
    // On Bor_WM_SpotComponent_Template.
    row<Bor_WM_WorldSpotComponent_Template>(),
    row<Bor_WM_LevelSpotComponent_Template>(),
    // On GraphicComponent_Template.
    row<Bor_WM_FootpathComponent_Template>(),
    row<Bor_BezierTreeAIComponent_Template>(),
    // On ArenaDoorComponent_Template.
    row<Bor_DarkArenaDoorComponent_Template>(),
    // On Bor_AIComponent_Template.
    row<Bor_FixedAIComponent_Template>(),
    // On Bor_GroundEnemyAIComponent_Template.
    row<Bor_PlatformEnemyAIComponent_Template>(),
    // On Bor_WM_LevelSpotComponent_Template.
    row<Bor_WM_BonusLevelSpotComponent_Template>(),
    // On InGameCameraComponent_Template.
    row<Bor_PlatformerCameraComponent_Template>(),
    // On MoviePlayerComponent_Template.
    row<Bor_MoviePlayerComponent_Template>(),
    // On TimedSpawnerComponent_Template.
    row<Bor_ShooterSpawnerComponent_Template>(),
    // On TimedSpawnerModifierComponent_Template.
    row<Bor_ShooterSpawnerModifierComponent_Template>(),
    // On TrajectoryFollowerComponent_Template.
    row<Bor_ScreenSideTrajectoryFollowerComponent_Template>(),
    // On TriggerComponent_Template.
    row<Bor_LastPlayerTriggerComponent_Template>(),
    // On UIComponent_Template.
    row<Bor_UIFadeScreenComponent_Template>(),
};

// The child launcher as the kinds outside the doors reach it.
Bor_ChildLaunchComponent* asLauncher(ActorComponent* c) { return DynamicCast<Bor_ChildLaunchComponent>(c); }
// The entries are matched to the struct by position: find, ask, launch one, launch all, suppress
// the hint. The third and fourth have the same signature, so swapping them would still compile and
// make a single launch fire everything. The lambdas capture nothing; whatever they need comes in
// as an argument.
const Bor_ChildLaunchAccess ChildLaunchAccess = {
    [](Actor* actor) -> ActorComponent* { return actor ? actor->GetComponent<Bor_ChildLaunchComponent>() : nullptr; },
    [](ActorComponent* c) { return asLauncher(c) && asLauncher(c)->canLaunch(); },
    [](ActorComponent* c) {
        // A component of another kind is passed over without a sign to the caller. This entry does
        // not ask canLaunch either, so a caller that cares must use the entry above first.
        if (Bor_ChildLaunchComponent* launcher = asLauncher(c))
            launcher->launch();
    },
    [](ActorComponent* c) {
        // Returns nothing, like the single launch, so the caller cannot tell a launch from a
        // component that was no launcher.
        if (Bor_ChildLaunchComponent* launcher = asLauncher(c))
            launcher->launchAll();
    },
    [](ActorComponent* c, bool suppressed) {
        // The flag is handed on as it came, so this one entry both suppresses the hint (true) and
        // lets it show again (false).
        if (Bor_ChildLaunchComponent* launcher = asLauncher(c))
            launcher->setHintSuppressed(suppressed);
    },
};

// The sub-anchors as the kinds outside the platforms read them.
const Bor_SubAnchorAccess SubAnchorAccess = {
    [](const Actor* actor, const StringID& name, Vec3d& out) {
        // A null actor and an actor without anchors end the same way, with a null pointer, so the
        // two tests below cover both cases.
        const Bor_SubAnchorComponent* anchors = actor ? actor->GetComponent<Bor_SubAnchorComponent>() : nullptr;
        // out is written only when the component exists. A caller can therefore put a fallback in
        // it beforehand: if out holds (1, 2, 0) and the actor has no anchors, it still holds (1,
        // 2, 0) afterwards.
        if (anchors)
            out = anchors->getPos(name);
        // True means that the actor has the component, not that it knows the name: by then out
        // holds whatever getPos gave for that name.
        return anchors != nullptr;
    },
};

// The Murkel trap's hole as the enemies drive it.
const Bor_MurkelTrapHoleAccess MurkelTrapHoleAccess = {
    [](Actor* hole, int open) {
        // Takes the hole's actor instead of its component, so the lookup is made anew on each call
        // and the caller has no component pointer to keep valid.
        Bor_MurkelTrapHoleComponent* component = hole ? hole->GetComponent<Bor_MurkelTrapHoleComponent>() : nullptr;
        // The value goes through as an int, with no range check and no conversion to bool, so
        // setHoleOpen receives exactly what the enemy passed.
        if (component)
            component->setHoleOpen(open);
        // False tells the enemy that nothing was driven, because the actor was null or carries no
        // hole component.
        return component != nullptr;
    },
};

// The damage stim as the boulder switches it.
const Bor_DamageStimAccess DamageStimAccess = {
    [](const Actor* actor, int& out) {
        // The three entries of this table each look the stim up anew and report by their result
        // whether there was one. This one only reads, so it accepts a const actor.
        const Bor_StimComponent* stim = actor ? actor->GetComponent<Bor_StimComponent>() : nullptr;
        // The state comes out as an int, the type the next entry takes, so a caller can save it,
        // switch the stim and later hand the saved value back.
        if (stim)
            out = stim->isDisabled();
        // Look at this result before using out: on false, out still holds what it held before the
        // call.
        return stim != nullptr;
    },
    [](Actor* actor, int disabled) {
        // The argument is the disabled state, in the same sense as the value read above, not an
        // enabled state; a caller that thinks in terms of on and off has to invert it.
        Bor_StimComponent* stim = actor ? actor->GetComponent<Bor_StimComponent>() : nullptr;
        if (stim)
            stim->setDisabled(disabled);
        // The result says that a stim was there, not that its state changed: setting the value it
        // already has gives true as well.
        return stim != nullptr;
    },
    [](Actor* actor, float angle) {
        // The angle is passed on without conversion or wrapping, so it must already be in the unit
        // and range that setAngle takes.
        Bor_StimComponent* stim = actor ? actor->GetComponent<Bor_StimComponent>() : nullptr;
        if (stim)
            stim->setAngle(angle);
        // For an actor without a stim the caller gets false and nothing has been touched, so it
        // can simply go on.
        return stim != nullptr;
    },
};

// The shooter attack as the turret (a bosses kind) drives it.
const Bor_ShooterAttackAccess ShooterAttackAccess = {
    [](const AIBehavior* behavior) {
        // The const is cast away just for the type test: the resulting pointer is compared with
        // null and then dropped, so the behaviour is not changed through it.
        return DynamicCast<Bor_AIShooterAttackBehavior>(const_cast<AIBehavior*>(behavior)) != nullptr;
    },
    [](AIBehavior* behavior, const ObjectRef& victim, const TimedSpawnerData* timing, f32 baseAngle) {
        // For a behaviour of another kind none of the three settings is made, and this entry
        // returns nothing. The test entry above is how the turret finds out beforehand.
        if (Bor_AIShooterAttackBehavior* attack = DynamicCast<Bor_AIShooterAttackBehavior>(behavior)) {
            // Angle, victim and timing are set in one call, so the turret cannot leave an attack
            // with a new victim but the timing of the previous one.
            attack->setBaseAimAngle(baseAngle);
            attack->setVictim(victim);
            // The timing goes on as a bare pointer, without a copy or a null test here, so the
            // caller has to know what setTimingData expects of it.
            attack->setTimingData(timing);
        }
    },
};

// The baby piranha school as its brain (a swarm kind) drives it.
Bor_BabyPiranhaComponent* piranhaSchool(ActorComponent* c) { return DynamicCast<Bor_BabyPiranhaComponent>(c); }
// The const twin of the function above. The overload is picked by the argument, so the query
// entries, which take a const component, get a const school back and cannot change it by mistake.
const Bor_BabyPiranhaComponent* piranhaSchool(const ActorComponent* c) {
    return DynamicCast<Bor_BabyPiranhaComponent>(c);
}
// The first entry finds the school; the other nine take that pointer back as a plain
// ActorComponent and cast it on each use. For a component of another kind the actions do nothing
// and the queries give a fixed fallback. Entries are matched by position, so a new one must stand
// at the same place here as in the struct.
const Bor_BabyPiranhaAccess BabyPiranhaAccess = {
    [](const Actor* actor) -> ActorComponent* {
        // Gives the school out as its base class, so the brain can hold the result without naming
        // Bor_BabyPiranhaComponent.
        return actor ? actor->GetComponent<Bor_BabyPiranhaComponent>() : nullptr;
    },
    [](ActorComponent* c) {
        // This entry and the escape entry below have the same signature. Swapped, the table would
        // still compile, and a request to stop the attacks would start an escape.
        if (Bor_BabyPiranhaComponent* s = piranhaSchool(c))
            s->stopAllAttacks();
    },
    [](ActorComponent* c, f32 ratio, u32 type) {
        // The u32 stands in for the school's own enum, which the caller need not know: 0 becomes
        // AttackType_Up and any other value, 1 as well as 7, becomes AttackType_Down. A third
        // attack type would need a change here, since it would now end up as Down.
        if (Bor_BabyPiranhaComponent* s = piranhaSchool(c))
            s->startAttack(ratio,
                           type ? Bor_BabyPiranhaComponent::AttackType_Down : Bor_BabyPiranhaComponent::AttackType_Up);
    },
    [](ActorComponent* c) {
        // Takes nothing beyond the school, so every detail of the escape is left to startEscape,
        // whereas an attack gets its ratio and type from the caller.
        if (Bor_BabyPiranhaComponent* s = piranhaSchool(c))
            s->startEscape();
    },
    [](ActorComponent* c, f32 dx) {
        // dx is used as given: no time step and no limit is applied here, so a caller that thinks
        // in speeds has to work in its frame time, such as 2 per second times 0.5 seconds for a dx
        // of 1.
        if (Bor_BabyPiranhaComponent* s = piranhaSchool(c))
            s->moveHorizontally(dx);
    },
    [](ActorComponent* c, Actor* actor, PhysShapeCircle*& shape, Vec2d& pos) {
        // shape and pos are references and are passed on as such, so the school can fill them in
        // for the caller.
        Bor_BabyPiranhaComponent* s = piranhaSchool(c);
        // The && stops at a null school: the answer is then false and shape and pos remain as the
        // caller set them. Read them after a true result, not otherwise.
        return s && s->isCollidingWithPiranha(actor, shape, pos);
    },
    [](ActorComponent* c, f32 weight) {
        // Writes the field directly, with no setter and no clamp in between, so a weight of 1.5 is
        // stored as 1.5.
        if (Bor_BabyPiranhaComponent* s = piranhaSchool(c))
            s->m_ploufWeight = weight;
    },
    [](const ActorComponent* c) {
        const Bor_BabyPiranhaComponent* s = piranhaSchool(c);
        // No school counts as not updated, so this query falls back to true where the collision
        // and actor-driven queries fall back to false. Any nonzero m_notUpdated also reads as
        // true.
        return !s || s->m_notUpdated != 0;
    },
    [](const ActorComponent* c) {
        const Bor_BabyPiranhaComponent* s = piranhaSchool(c);
        // Without a school the caller gets a default-made ObjectRef, so it has to be ready for a
        // reference that was never set to an actor.
        return s ? s->m_swimPolylineRef : ObjectRef();
    },
    [](const ActorComponent* c) {
        const Bor_BabyPiranhaComponent* s = piranhaSchool(c);
        // The setting lives in the template, so two pointers can be missing: the school and then
        // its template. The chain yields null in either case instead of reading through a null
        // school.
        const Bor_BabyPiranhaComponent_Template* tpl = s ? s->getPiranhaTemplate() : nullptr;
        // Turns the stored number into a bool: true needs a school, a template and a nonzero flag,
        // and when any of the three is missing the school counts as not actor-driven.
        return tpl && tpl->m_actorDriven != 0;
    },
};

// An activation sequence's slot as the kinds outside the hazards open it.
const Bor_SequenceSlotAccess SequenceSlotAccess = {
    [](Actor* actor) {
        // Finds the slot's visual on the actor that is passed in, and a null actor is treated like
        // one without a visual.
        Bor_ActivationSequenceVisualComponent* visual =
            actor ? actor->GetComponent<Bor_ActivationSequenceVisualComponent>() : nullptr;
        // Leaves before the pointer is used; false lets the caller tell an actor that has no slot
        // from a slot that was opened.
        if (!visual)
            return false;
        // Opening a slot means clearing the lock of its visual. The table has no entry that sets
        // the lock, so a caller outside the hazards can open a slot but not close it again.
        visual->setLocked(false);
        // True also for a slot that was unlocked before the call, so the result must not be used
        // to count how many slots were newly opened.
        return true;
    },
};

// The bounce trigger as the kinds outside the doors read it.
const Bor_BounceTriggerAccess BounceTriggerAccess = {
    [](const ActorComponent* c) {
        // Works on a component that the caller already holds, not on an actor, so the caller may
        // pass a component whose kind it does not know.
        const Bor_TriggerBounceComponent* trigger = DynamicCast<Bor_TriggerBounceComponent>(c);
        // A component of another kind answers false, the same as a trigger at rest; the caller
        // cannot tell the two apart and so should not take false as proof that a trigger is there.
        return trigger && trigger->isBouncing();
    },
};
} // namespace

// Adds rows and nothing else: no access table belongs to a class of the Player table, so there is
// nothing to install here.
void registerActorComponentsFactory_Player(ObjectFactory& factory) { factory.RegisterRows(PlayerComponents); }
// Adds the rows first and then installs four access tables, each for a component that is listed in
// MiscComponents. Moving one of those rows to another table means moving its install call along
// with it, so that the class and the way to reach it still arrive together.
void registerActorComponentsFactory_Misc(ObjectFactory& factory) {
    // The access tables installed below are constants at namespace scope, so the addresses handed
    // over stay valid after this function returns. A table local to the function, unless static,
    // would leave a dangling pointer behind.
    factory.RegisterRows(MiscComponents);
    // With the sub-anchor's row, how the other kinds read anchors.
    Bor_SubAnchorAccess::install(&SubAnchorAccess);
    // With the school's row, how its brain drives it.
    Bor_BabyPiranhaAccess::install(&BabyPiranhaAccess);
    // With the hole's row, how the Murkel trap opens it.
    Bor_MurkelTrapHoleAccess::install(&MurkelTrapHoleAccess);
    // With the visual's row, how the crystal king opens its seal's slot.
    Bor_SequenceSlotAccess::install(&SequenceSlotAccess);
}
// Works like the Misc function: rows first, then four installs. ShooterAttackAccess is the odd
// one, because it acts on a behaviour and not on a component. It is installed with the turret that
// uses it, while the row of the attack behaviour's template comes from registerAiBehaviorsFactory.
void registerActorComponentsFactory_AI(ObjectFactory& factory) {
    // Both halves of the music score are in this table, the staff and the snap component of its
    // children, so neither is registered without the other. Their templates are in Templates2 and
    // need registerTemplatesFactory_Template_2.
    factory.RegisterRows(AIComponents);
    // With the launcher's row, how the other kinds reach it.
    Bor_ChildLaunchAccess::install(&ChildLaunchAccess);
    // With the bounce trigger's row, how the platforms read it.
    Bor_BounceTriggerAccess::install(&BounceTriggerAccess);
    // With the stim's row, how the boulder switches its damage stim.
    Bor_DamageStimAccess::install(&DamageStimAccess);
    // With the turret's row, how it drives its shooter attack.
    Bor_ShooterAttackAccess::install(&ShooterAttackAccess);
}
// These are the fade screen and world map components, but not the whole world map:
// Bor_WM_ControllerComponent is in the Player table and Bor_StargateManagerAIComponent in the AI
// table. A set-up that wants the map therefore needs more than this function.
void registerActorComponentsFactory_Misc2(ObjectFactory& factory) { factory.RegisterRows(Misc2Components); }

namespace {

// The bonus-level spot speaks through its bubble actor's talking bubble
// (the world map's kind knows no friends: the registration joins them).
class TalkingBubbleSpeaker : public Bor_WM_BubbleSpeaker {
public:
    // Rebuilds m_ids from the caller's list and then hands it over, because the bubble is given a
    // SafeArray and not a LocalisationIdList. An empty list works too: the loop does not run and
    // the bubble gets an empty array.
    void setSentences(const LocalisationIdList& lines) override {
        // The speaker is shared and its array lives on between calls. Without this, a spot with
        // three lines followed by one with two would hand over five, with the first spot's lines
        // in front.
        m_ids.clear();
        // Appends in the order of the list, so an index into the caller's list names the same line
        // in m_ids. Sorting or skipping entries here would make showSentence show a different line
        // from the one the spot meant.
        for (u32 i = 0; i < lines.size(); ++i)
            m_ids.push_back(lines[i]);
        // m_ids is a member and not a local, so the array passed here outlives the call; it keeps
        // its content until the next setSentences.
        m_bubble->setSentences(m_ids);
    }
    // Uses m_bubble without a null test, as do the other forwarders: findTalkingBubbleSpeaker
    // gives the speaker out only when it has found a bubble. The index is not checked against
    // m_ids, so the caller must keep it below the number of lines it set.
    void showSentence(u32 index) override { m_bubble->showSentence(index); }
    // Does not set any lines itself, so a spot that wants its own text has to call setSentences
    // for it; otherwise m_ids still holds what was set last.
    void setAppear() override { m_bubble->setAppear(); }
    // Leaves m_bubble and m_ids as they are, so the spot can let the bubble appear again without
    // another lookup.
    void setDisappear() override { m_bubble->setDisappear(); }

    // Points at the component of the bubble found last and does not own it: nothing here deletes
    // it or clears the pointer when the actor goes. The spot must look the speaker up again if the
    // bubble actor may have changed.
    Bor_TalkingBubbleComponent* m_bubble = nullptr;
    // Holds the line ids in the container type the bubble takes. It is refilled by each
    // setSentences and is not touched by a lookup, so finding another bubble does not empty it.
    SafeArray<LocalisationId> m_ids;
};

// The one speaker that all lookups share. Nothing is allocated for a spot and nobody has to free
// the result, but the speaker can serve just one bubble at a time.
TalkingBubbleSpeaker s_talkingBubbleSpeaker;

// Points the shared speaker at the given bubble actor and returns it as the world map's interface.
// Since each lookup redirects the same object, a result is good until the next lookup: after
// finding bubble A and then bubble B, the pointer obtained for A speaks through B. Do the lookup
// right before use instead of storing the result.
Bor_WM_BubbleSpeaker* findTalkingBubbleSpeaker(Actor* bubble) {
    // A failed lookup overwrites m_bubble as well, with null, so the speaker does not go on
    // talking through the previous bubble. A pointer kept from an earlier lookup must then no
    // longer be used, because the forwarders do not test for null.
    s_talkingBubbleSpeaker.m_bubble = bubble ? bubble->GetComponent<Bor_TalkingBubbleComponent>() : nullptr;
    // Null is the caller's sign that there is nobody to speak, and it upholds the rule the
    // forwarders depend on: whoever has just received a speaker has one with a bubble.
    return s_talkingBubbleSpeaker.m_bubble ? &s_talkingBubbleSpeaker : nullptr;
}

} // namespace

// The single entry point for the component tables. It joins the bonus-level spot to the talking
// bubble and then runs the four table functions on the same factory, so a fifth component table
// would need its call added here.
void registerActorComponentsFactory(ObjectFactory& factory) {
    // Passes the function's address and not a speaker, because no bubble actor is at hand during
    // registration; the search is made when the finder is called with one.
    Bor_WM_BonusLevelSpotComponent::setBubbleSpeakerFinder(&findTalkingBubbleSpeaker);
    // The rows reach the factory in the order of these four calls, and within a call in the order
    // of the table. Keep it when adding a call, in case something outside depends on the order.
    registerActorComponentsFactory_Player(factory);
    // This call and the next do more than add rows, since they also install the access tables.
    // Dropping one of them would take away both its classes and the means by which other kinds
    // reach anchors, launchers, stims and the like.
    registerActorComponentsFactory_Misc(factory);
    registerActorComponentsFactory_AI(factory);
    registerActorComponentsFactory_Misc2(factory);
}

// The first of the three event groups that registerEvents joins. The groups all go to the same
// factory, so a new event needs a row in one of them and not in several.
void registerEvents_Object1(ObjectFactory& factory) {
    // Being static constexpr, the rows are made by the compiler and take no work when the function
    // is entered. They also stay alive after it returns, which a plain local array would not, so
    // pointers to them do not dangle.
    static constexpr ObjectFactory::Row rows[] = {
        row<Bor_EventFruitAttachQuery>(),
        row<Bor_EventFruitDetach>(),
        row<Bor_EventPowerUp>(),
        row<Bor_EventPlayLockAnim>(),
        row<Bor_EventSwingLatch>(),
        row<Bor_EventSwingDetach>(),
        row<Bor_EventQueryIsAccrobatic>(),
        row<Bor_EventQueryIsReceivingHit>(),
        row<Bor_EventHangOnCharacter>(),
        row<Bor_EventQueryHangInfo>(),
        row<Bor_EventQueryStanceInfo>(),
        row<Bor_EventHangCoopJump>(),
        row<Bor_EventSetPickedUp>(),
        row<Bor_EventReuse>(),
        row<Bor_EventSpawnRewardGlet>(),
        row<Bor_EventSpawnRewardTun>(),
        row<Bor_EventSpawnRewardHeart>(),
        row<Bor_EventGletEjection>(),
        row<Bor_EventBossSpawnActor>(),
        row<Bor_EventRewardPickedUp>(),
        row<Bor_EventSetDeathReward>(),
        row<Bor_EventMagnetTrigger>(),
        row<Bor_EventQueryCanBeAttacked>(),
        row<Bor_EventAttackGranted>(),
        row<Bor_EventMainGletDestroyed>(),
        row<Bor_EventQueryMurkelificationPosition>(),
        row<Bor_EventQueryCanMurkelify>(),
        row<Bor_EventUnmurkelify>(),
        row<Bor_EventDance>(),
        row<Bor_DoorTeleport>(),
        row<Bor_EventSetInitialNode>(),
        row<Bor_EventSetNodeSelector>(),
        row<Bor_EventQueryCameraLimiter>(),
        row<Bor_EventChestUpsideDown>(),
        row<Bor_EventNodeReached>(),
        row<Bor_EventBossMorayNodeReached>(),
        row<Bor_EventBossMorayFireMissile>(),
        row<Bor_EventSetMissileRegion>(),
        row<Bor_EventTriggerVictory>(),
        row<Bor_EventChangePage>(),
        row<Bor_EventChangePageQueryPoints>(),
        row<Bor_EventMoveToPoint>(),
        row<Bor_EventResetMoveToPoint>(),
        row<Bor_EventQueryDoorData>(),
        row<Bor_EventShowUI>(),
        row<Bor_EventShowBrizzleMedal>(),
        row<Bor_EventReleaseChild>(),
        row<Bor_EventUturn>(),
        row<Bor_EventSpawn>(),
        row<Bor_EventAddGlet>(),
        row<Bor_EventGletReachesScore>(),
        row<Bor_EventQueryHunterNode>(),
        row<Bor_EventQueryReachedMoveToPoint>(),
        row<Bor_EventQueryGletStage>(),
        row<Bor_EventBounceToLayer>(),
        row<Bor_EventTriggerBounce>(),
        row<Bor_EventJumpToPos>(),
        row<Bor_EventShooterVacuumed>(),
        row<Bor_EventShooterSwallow>(),
        row<Bor_EventShooterVacuumReleased>(),
        row<Bor_EventShooterEjectActor>(),
        row<Bor_EventCanBeVacuum>(),
        row<Bor_EventQueryHasBeenVacuumed>(),
        row<Bor_EventIsInfluencedByVacuum>(),
        row<Bor_EventHasBeenVacuumed>(),
        row<Bor_EventShooterCamera_TransitionNotify>(),
        row<Bor_EventShooterLandingRequested>(),
        row<Bor_EventShooterVacuumBhvChangeState>(),
        row<Bor_EventShooterInvulnerableActor>(),
        row<Bor_EventShooterSpawnerDataSet>(),
        row<Bor_EventShooterBossDataSet>(),
        row<Bor_EventQueryChildLaunch>(),
        row<Bor_EventChildLaunch>(),
        row<Bor_EventChildLaunchAll>(),
        row<Bor_EventBulletLaunch>(),
        row<Bor_EventSetBubblePrizeRewardNumber>(),
        row<Bor_EventHunterBirdBind>(),
        row<Bor_EventHunterBirdUnbind>(),
    };
    // The array is passed by name and no count is written here, so an added row is picked up
    // without any other change in this function.
    factory.RegisterRows(rows);
}

// The second group. It holds both music score events, which Bor_MusicScoreSnapComponent makes on
// the stack and passes straight to its actor. That path does not go through the factory, so a
// staff that works in the game does not prove that these two rows are present.
void registerEvents_Object2(ObjectFactory& factory) {
    static constexpr ObjectFactory::Row rows[] = {
        row<Bor_EventQueryAIData>(),
        row<Bor_EventSuperPunchLaunch>(),
        row<Bor_EventAIOrder>(),
        row<Bor_EventAIOrderProcessed>(),
        row<Bor_EventAIQueryNextOrder>(),
        row<Bor_EventInstantKill>(),
        row<Bor_EventSnapDance>(),
        row<Bor_EventHandsCaught>(),
        row<Bor_EventHandsRelease>(),
        row<Bor_EventCaughtInPipe>(),
        row<Bor_EventTeleportUsed>(),
        row<Bor_EventTriggerChangePage>(),
        row<Bor_EventTriggerEnterDoor>(),
        row<Bor_EventTriggerStargate>(),
        row<Bor_EventCanDanceOnStone>(),
        row<Bor_EventQueryEmptyStone>(),
        row<Bor_EventStoneActivationFinished>(),
        row<Bor_EventQueryIsInPedestal>(),
        row<Bor_MusicScoreOpenEvent>(),
        row<Bor_MusicScoreCloseEvent>(),
        row<Bor_EventRestoreDeath>(),
        row<Bor_EventQueryCanJumpFromCurrent>(),
        row<Bor_EventActivateStone>(),
        row<Bor_EventQueryCanActivateStone>(),
        row<Bor_EventStargateUse>(),
        row<Bor_EventStargateStageFinished>(),
        row<Bor_EventBouncePropagate>(),
        row<Bor_EventAIOrderBT>(),
        row<Bor_EventAIBTSetDetectionArea>(),
        row<Bor_EventDisableAIOrderBT>(),
        row<Bor_EventAINetworkWaypoint>(),
        row<Bor_EventMedalCinematicEnded>(),
        row<Bor_EventMedalNonCinematicEnded>(),
        row<Bor_EventSpawnWave>(),
        row<Bor_EventWaveGeneratorNotification>(),
        row<Bor_EventDynamicFogParamSet>(),
        row<Bor_EventDynamicFogParamQuery>(),
        row<Bor_EventQueryWindTunnelInfo>(),
        row<Bor_EventQueryGeyserBehavior>(),
        row<Bor_EventRescueFriendly>(),
        row<Bor_EventQueryIsRescued>(),
        row<Bor_EventBreakableBreak>(),
        row<Bor_EventBreakableQuery>(),
        row<Bor_EventSetSpikyFlower>(),
        row<Bor_EventQueryOpen>(),
        row<Bor_EventAddSoftCollForce>(),
        row<Bor_EventScaleDoorTrigger>(),
        row<Bor_EventScaleFunnelTrigger>(),
        row<Bor_EventScaleTunnelTrigger>(),
        row<Bor_EventCheckPedestalSupport>(),
        row<Bor_EventQueryPedestalInfo>(),
        row<Bor_EventReleasePedestal>(),
        row<Bor_EventReinitializeNPC>(),
        row<Bor_EventQueryPaintTrail>(),
        row<Bor_EventQueryGletCount>(),
        row<Bor_EventRegisterBubblePrizeHub>(),
        row<Bor_EventNotifyBubblePrizeHub>(),
        row<Bor_EventQueryHitType>(),
        row<Bor_EventScoreGuageAddGlet>(),
        row<Bor_EventScoreSetup>(),
        row<Bor_EventGoToWorldMap>(),
        row<Bor_EventStoneManLaunch>(),
        row<Bor_EventTakeTooth>(),
        row<Bor_EventQueryDisableAirControlInfo>(),
        row<Bor_EventReturnTeeth>(),
        row<Bor_EventHunterBulletLaunched>(),
        row<Bor_EventPlayAnimState>(),
        row<Bor_EventDyingStoneMan>(),
        row<Bor_EventWorldMapUnlock>(),
        row<Bor_EventEndSequence>(),
        row<Bor_EventFxScreen>(),
        row<Bor_EventTriggerStartTimeAttack>(),
        row<Bor_EventShowBrizzleToothScore>(),
        row<Bor_EventFetchBrizzleToothScoreInfos>(),
        row<Bor_EventWMOpenPaths>(),
        row<Bor_MoveOnPolylineFromNautilus>(),
        row<Bor_EventFetchWMOpenPaths>(),
        row<Bor_EventWMDisplayWorldRecap>(),
    };
    // There is no guard against a second call, here or in registerEvents: running either twice on
    // one factory hands it the same rows twice. Whoever sets up the factory has to see to it that
    // it happens once.
    factory.RegisterRows(rows);
}

// A small group of two HUD events, two notifications and five stims. The notifications and stims
// carry no Bor_ prefix, unlike the classes in the two larger groups, so look for them by their
// full names.
void registerEvents_Misc(ObjectFactory& factory) {
    static constexpr ObjectFactory::Row rows[] = {
        row<Bor_EventHUDDisplayElem>(),
        row<Bor_EventHUDSetText>(),
        row<EventHurtNotification>(),
        row<EventPickRewardNotification>(),
        row<PunchStim>(),
        row<BounceStim>(),
        row<RehitStim>(),
        row<ScareStim>(),
        row<VacuumStim>(),
    };
    factory.RegisterRows(rows);
}

// Runs the three groups on one factory, so the caller needs this one function for the events. A
// group that is added later takes effect only once its call stands here.
void registerEvents(ObjectFactory& factory) {
    registerEvents_Object1(factory);
    registerEvents_Object2(factory);
    registerEvents_Misc(factory);
}

// Registers its one class by naming it in the call, without a row table. Another node template
// would be added as a further RegisterObject call.
void registerAnimTreeNodes(ObjectFactory& factory) { factory.RegisterObject<AnimNodeSwing_Template>(); }

// Registers the eight screen classes themselves, one call each, where the behaviour and action
// functions further down register _Template classes. A new screen needs its own line here; there
// is no table that could pick it up.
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

// Covers just the templates in this table. Where a component's row stands does not tell where its
// template's is: Bor_PlayerControllerComponent is in the Player table and Bor_StimComponent in the
// AI table, yet the templates of both come in here. Check the template tables by name when moving
// a class.
void registerTemplatesFactory_Template_1(ObjectFactory& factory) { factory.RegisterRows(Templates1); }
// The tables do not put a base before the classes built on it. Bor_SnakeAIComponent_Template comes
// in here, while Bor_BossMorayAIComponent_Template, grouped under it, is already in the first
// table, so a class cannot count on its base having been registered earlier.
void registerTemplatesFactory_Template_2(ObjectFactory& factory) { factory.RegisterRows(Templates2); }
// No function in this file gathers the three template functions as registerActorComponentsFactory
// does for the components, so each has to be called on its own. Leaving this one out would lose,
// among others, the template of Bor_FixedAIComponent, which classes in the second table are
// grouped under.
void registerTemplatesFactory_Misc(ObjectFactory& factory) { factory.RegisterRows(MiscTemplates); }

// Registers the behaviours' templates and not the behaviour classes: each row here names a
// _Template class. For example, Bor_AIShooterAttackBehavior_Template is in the list, while the
// class without the suffix is what ShooterAttackAccess casts to when the turret drives an attack.
void registerAiBehaviorsFactory(ObjectFactory& factory) {
    static constexpr ObjectFactory::Row rows[] = {
        row<Bor_AIBounceRoamingBehavior_Template>(),
        row<Bor_AIBubblePrizeBehavior_Template>(),
        row<Bor_AIBubblePrizeFixedBehavior_Template>(),
        row<Bor_AICageBehavior_Template>(),
        row<Bor_AIChest2Behavior_Template>(),
        row<Bor_AICornBehavior_Template>(),
        row<Bor_AIBrizzleBehavior_Template>(),
        row<Bor_AIGlets2Behavior_Template>(),
        row<Bor_AIScoreGletBehavior_Template>(),
        row<Bor_AIGrumbelWindBehavior_Template>(),
        row<Bor_AIGrumbelDrowningBehavior_Template>(),
        row<Bor_AIGrumbelStaticBehavior_Template>(),
        row<Bor_AIMedalBehavior_Template>(),
        row<Bor_AINotePiafBehavior_Template>(),
        row<Bor_AIShooterAttackBehavior_Template>(),
        row<Bor_AIHunterAttackBehavior_Template>(),
        row<Bor_AIShooterCloseAttackBehavior_Template>(),
        row<Bor_AIGroundRoamBehavior_Template>(),
        row<Bor_AIGrumbelRoamBehavior_Template>(),
        row<Bor_AISleepBehavior_Template>(),
        row<Bor_AIGroundRunAwayBehavior_Template>(),
        row<Bor_AIGroundAttackBehavior_Template>(),
        row<Bor_AIMurkelAttackBehavior_Template>(),
        row<Bor_AIMurkelLaunchBehavior_Template>(),
        row<Bor_AIMurkelTrapBehavior_Template>(),
        row<Bor_AIRedWizardRoamBehavior_Template>(),
        row<Bor_AIReceiveHitBehavior_Template>(),
        row<Bor_AIDeathBehavior_Template>(),
        row<Bor_AIBubbleDeathBehavior_Template>(),
        row<Bor_AIGroundFollowBehavior_Template>(),
        row<Bor_AIRedWizardDanceBehavior_Template>(),
        row<Bor_AIRedWizardPedestalBehavior_Template>(),
        row<Bor_AIRelicBehavior_Template>(),
        row<Bor_AIGroundMurkeledBehavior_Template>(),
        row<Bor_AIFruitRoamingBehavior_Template>(),
        row<Bor_AIFruitTrapBehavior_Template>(),
        row<Bor_AIPokkaRoamingBehavior_Template>(),
        row<Bor_AIPokkaTweenedBehavior_Template>(),
        row<Bor_AIWaterFloatingBehavior_Template>(),
        row<Bor_AIRedWizardWaterSwimBehavior_Template>(),
        row<Bor_AIOrangeFloatingBehavior_Template>(),
        row<Bor_AIMurkelusVorrixBehavior_Template>(),
        row<Bor_AIShooterEjectedBehavior_Template>(),
        row<Bor_AIShooterStepDamageBehavior_Template>(),
        row<Bor_AIShooterFlyingBombBehavior_Template>(),
        row<Bor_AIShooterVacuumBehavior_Template>(),
        row<Bor_AIHitWallBehavior_Template>(),
        row<Bor_AIBonusSkullBehavior_Template>(),
        row<Bor_AIUtensilTrapBehavior_Template>(),
        row<Bor_AIFriendly_WaitBehavior_Template>(),
        row<Bor_AIFriendly_GoToTargetBehavior_Template>(),
        row<Bor_AIFriendly_JumpToTargetBehavior_Template>(),
        row<Bor_AIRestoreAngleBehavior_Template>(),
        row<Bor_AISkorboStaticBehavior_Template>(),
        row<Bor_AISkorboPatrolBehavior_Template>(),
        row<Bor_AILookatBehavior_Template>(),
        row<Bor_AIBlowingBirdLookatBehavior_Template>(),
        row<Bor_AIHarissaToggleBehavior_Template>(),
        row<Bor_AIUmbrellaBehavior_Template>(),
        row<Bor_AISkorboWaiterBehavior_Template>(),
        row<Bor_AIBlowFishBehavior_Template>(),
        row<Bor_AIOceanSpiderBehavior_Template>(),
        row<Bor_AISwordFishBehavior_Template>(),
        row<Bor_AIFishBehavior_Template>(),
        row<Bor_AIRobotPatrolBehavior_Template>(),
        row<Bor_AIBoulderSentBackBehavior_Template>(),
        row<Bor_AIStoneManAttackBehavior_Template>(),
        row<Bor_TextBubbleBehavior_Template>(),
    };
    // Adds the whole list at once and installs nothing, although ShooterAttackAccess serves one of
    // these behaviours: that install is made in registerActorComponentsFactory_AI. A set-up that
    // ran this function alone would have the attack's template but not the turret's way to drive
    // it.
    factory.RegisterRows(rows);
}

// The counterpart of the behaviour function for the actions, again with _Template classes only.
// Behaviours and actions are separate calls with a factory argument each, so the caller decides
// whether they share a factory.
void registerAiActionsFactory(ObjectFactory& factory) {
    static constexpr ObjectFactory::Row rows[] = {
        row<Bor_AIBasicBulletAction_Template>(),
        row<Bor_AIBlowOffAction_Template>(),
        row<Bor_AIFlyIdleAction_Template>(),
        row<Bor_AIFollowBezierCurveAction_Template>(),
        row<Bor_AIPerformHitPunchAction_Template>(),
        row<Bor_AIPerformHitPolylinePunchAction_Template>(),
        row<Bor_AIPerformHitPolylineJumpPunchAction_Template>(),
        row<Bor_AIMurkelificationAction_Template>(),
        row<Bor_AIShooterLaunchBulletAction_Template>(),
        row<Bor_AIHunterLaunchBulletAction_Template>(),
        row<Bor_AICartoonFallAction_Template>(),
        row<Bor_AICornFloatAction_Template>(),
        row<Bor_AIReceiveCameraEjectHitAction_Template>(),
        row<Bor_AIReceiveHitAction_Template>(),
        row<Bor_AIGround_ReceiveNormalHitAction_Template>(),
        row<Bor_AIGround_ReceiveUpperHitAction_Template>(),
        row<Bor_AIGround_ReceiveInAirHitAction_Template>(),
        row<Bor_AIGround_ReceiveEarthquakeHitAction_Template>(),
        row<Bor_AIShooterReceiveHitAction_Template>(),
        row<Bor_AIWaterFloatAction_Template>(),
        row<Bor_AIShooterProjectileAction_Template>(),
        row<Bor_AIGeyserAction_Template>(),
        row<Bor_AIExplodeAction_Template>(),
        row<Bor_AILightningAction_Template>(),
        row<Bor_AiPerformLightningAction_Template>(),
        row<Bor_AIGround_ReceiveHitLaunchBulletAction_Template>(),
    };
    // Spelling matters when a row is added or searched for: one class in this list is written with
    // Ai and not AI, Bor_AiPerformLightningAction_Template, so a search for the usual prefix
    // misses it.
    factory.RegisterRows(rows);
}

// Registers the tree nodes of the friends by single calls: thirteen actions and then two deciders,
// all of them _Template classes. The order of the calls is the order in which the factory gets
// them, and a node without a line here is not registered by this file.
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
    // From here on the classes are deciders and no longer actions. They go to the same factory in
    // the same way, so the factory gets no mark of where one kind ends and the other begins.
    factory.RegisterObject<Bor_BTDeciderTargetInRangeToAttack_Template>();
    factory.RegisterObject<Bor_BTDeciderFindTargetAttackPos_Template>();
}

// Registers three classes for the persistent game data by their own names, with no _Template class
// beside them. A further data class would need a line here, as no table feeds this function.
void registerPersistentData(ObjectFactory& factory) {
    factory.RegisterObject<Bor_PersistentGameData_ISD>();
    factory.RegisterObject<Bor_PersistentGameData_Level>();
    factory.RegisterObject<Bor_PersistentGameData_Universe>();
}

// The one register function here that takes two factories, because it brings in a component and
// its template together. Neither class stands in the row tables above, so
// registerActorComponentsFactory and the template functions do not cover them, and this function
// has to be called as well.
void registerSuctionNetwork(ObjectFactory& components, ObjectFactory& templates) {
    // Both parameters have the same type, so a call with the two factories swapped would compile
    // and put the component among the templates and the template among the components. Check the
    // order of the arguments at the call.
    components.RegisterObject<Bor_AspiNetworkComponent>();
    // The template has to go in along with the component: with just one of the two lines, the pair
    // would be split between a factory that knows its class and one that does not.
    templates.RegisterObject<Bor_AspiNetworkComponent_Template>();
}

// Registers three _Template classes that belong to no component table: the game manager's
// configuration, the game material and the music manager. They have a function of their own, so
// running the three component template functions does not bring them in.
void registerClassTemplates(ObjectFactory& factory) {
    factory.RegisterObject<Bor_GameManagerConfig_Template>();
    factory.RegisterObject<Bor_GameMaterial_Template>();
    factory.RegisterObject<Bor_MusicManager_Template>();
}

} // namespace ZOK
