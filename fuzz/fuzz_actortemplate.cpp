// Fuzzes the actor template reader: the input is a cooked actor template
// file, read the way the template database reads it (a template made from
// its path, the binary serializer, the persistent-data pass) with the
// database's component template factory, then post-processed.
//
// A template that reads is written, read back (whole, without failure) and
// written again: both writes must be the same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/AABB.h"
#include "core/math/Angle.h"
#include "core/math/Color.h"
#include "core/math/Margin.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/actors/Actor_Template.h"
#include "engine/actors/ActorsManager.h"
#include "engine/actors/ComponentShell.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/animation/AnimTreeNodes.h"
#include "engine/animation/SubAnim.h"
#include "engine/camera/BaseCameraComponent.h"
#include "engine/camera/CameraModifierComponent.h"
#include "engine/camera/InGameCameraComponent.h"
#include "engine/display/AfterFxComponent.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/AtlasAnimationComponent.h"
#include "engine/display/DummyComponent.h"
#include "engine/display/FxBankComponent.h"
#include "engine/display/GraphicComponent.h"
#include "engine/display/KeepAliveComponent.h"
#include "engine/display/MoviePlayerComponent.h"
#include "engine/display/MusicControllerComponent.h"
#include "engine/display/ParticleGeneratorComponent.h"
#include "engine/display/PhysComponent.h"
#include "engine/display/SoundBusControllerComponent.h"
#include "engine/display/SoundComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/display/TextureGraphicComponent2D.h"
#include "engine/display/TpControlerComponent.h"
#include "engine/display/colorComputerComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventActivate.h"
#include "engine/events/FriezeEvents.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/sound/SoundDescriptor.h"
#include "engine/templates/TemplateDatabase.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIMenuSoundComponent.h"
#include "fuzz/FuzzSupport.h"
#include "game/ai/Bor_AIActionShells.h"
#include "game/ai/Bor_AIBehaviorShells.h"
#include "game/ai/Bor_AIBounceRoamingBehavior.h"
#include "game/ai/Bor_AIBubbleDeathBehavior.h"
#include "game/ai/Bor_AIComponentShells.h"
#include "game/ai/Bor_AICornFloatAction.h"
#include "game/ai/Bor_AIDeathBehavior.h"
#include "game/ai/Bor_AIFlyIdleAction.h"
#include "game/ai/Bor_AIGroundFollowBehavior.h"
#include "game/ai/Bor_AIGroundRoamBehavior.h"
#include "game/ai/Bor_AIGround_ReceiveEarthquakeHitAction.h"
#include "game/ai/Bor_AIGround_ReceiveHitLaunchBulletAction.h"
#include "game/ai/Bor_AIGround_ReceiveInAirHitAction.h"
#include "game/ai/Bor_AIGround_ReceiveNormalHitAction.h"
#include "game/ai/Bor_AIGround_ReceiveUpperHitAction.h"
#include "game/ai/Bor_AIHitWallBehavior.h"
#include "game/ai/Bor_AILookatBehavior.h"
#include "game/ai/Bor_AIOrangeFloatingBehavior.h"
#include "game/ai/Bor_AIPerformHitPunchAction.h"
#include "game/ai/Bor_AIReceiveCameraEjectHitAction.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/ai/Bor_AIRestoreAngleBehavior.h"
#include "game/ai/Bor_AIShooterLaunchBulletAction.h"
#include "game/ai/Bor_AIShooterProjectileAction.h"
#include "game/ai/Bor_AISleepBehavior.h"
#include "game/ai/Bor_AIWaterFloatAction.h"
#include "game/ai/Bor_AIWaterFloatingBehavior.h"
#include "game/ai/Bor_AbyssLightComponent.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/ai/Bor_GroundAIComponent.h"
#include "game/ai/Bor_GroundAIControllerComponent.h"
#include "game/ai/Bor_GroundEnemyAIComponent.h"
#include "game/ai/Bor_SimpleAIComponent.h"
#include "game/bosses/BodyPartFactory.h"
#include "game/bosses/Bor_ArmouredActorAIComponent.h"
#include "game/bosses/Bor_BigMamaAIComponent.h"
#include "game/bosses/Bor_BossBirdAIComponent.h"
#include "game/bosses/Bor_BossBirdPawnAIComponent.h"
#include "game/bosses/Bor_BossMapEndAIComponent.h"
#include "game/bosses/Bor_BossMorayAIComponent.h"
#include "game/bosses/Bor_BossMorayBodyPart.h"
#include "game/bosses/Bor_BossPlantAIComponent.h"
#include "game/bosses/Bor_BossPlantArenaAIComponent.h"
#include "game/bosses/Bor_BossPlantNodeComponent.h"
#include "game/bosses/Bor_BossShells.h"
#include "game/bosses/Bor_BossTobboAIComponent.h"
#include "game/bosses/Bor_CrystalKingAIComponent.h"
#include "game/bosses/Bor_GolemAIComponent.h"
#include "game/bosses/Bor_HunterBossAIComponent.h"
#include "game/bosses/Bor_HunterBossNodeComponent.h"
#include "game/bosses/Bor_HunterHoleAIComponent.h"
#include "game/bosses/Bor_JalapenoKingAiComponent.h"
#include "game/bosses/Bor_MamaEyesAIComponent.h"
#include "game/bosses/Bor_ShooterGardianMoray.h"
#include "game/bosses/Bor_ShooterGardianMorayBodyPart.h"
#include "game/bosses/Bor_ShooterPirateShipAIComponent.h"
#include "game/bosses/Bor_ShooterTurretAIComponent.h"
#include "game/camera/Bor_BossCameraComponent.h"
#include "game/camera/Bor_CameraLimiterComponent.h"
#include "game/camera/Bor_PlatformerCameraComponent.h"
#include "game/demo/DemoResults.h"
#include "game/doors/Bor_ChildLaunchComponent.h"
#include "game/doors/Bor_DoorTeleportComponent.h"
#include "game/doors/Bor_EnterDoorComponent.h"
#include "game/doors/Bor_GeyserComponent.h"
#include "game/doors/Bor_TriggerBounceComponent.h"
#include "game/enemies/Bor_AIBlowFishBehavior.h"
#include "game/enemies/Bor_AIBlowingBirdLookatBehavior.h"
#include "game/enemies/Bor_AIBoulderSentBackBehavior.h"
#include "game/enemies/Bor_AICornBehavior.h"
#include "game/enemies/Bor_AIFishBehavior.h"
#include "game/enemies/Bor_AIFruitRoamingBehavior.h"
#include "game/enemies/Bor_AIFruitTrapBehavior.h"
#include "game/enemies/Bor_AIGroundAttackBehavior.h"
#include "game/enemies/Bor_AIGroundMurkeledBehavior.h"
#include "game/enemies/Bor_AIGroundRunAwayBehavior.h"
#include "game/enemies/Bor_AIGrumbelDrowningBehavior.h"
#include "game/enemies/Bor_AIGrumbelRoamBehavior.h"
#include "game/enemies/Bor_AIGrumbelStaticBehavior.h"
#include "game/enemies/Bor_AIGrumbelWindBehavior.h"
#include "game/enemies/Bor_AIHarissaToggleBehavior.h"
#include "game/enemies/Bor_AIMurkelAttackBehavior.h"
#include "game/enemies/Bor_AIMurkelLaunchBehavior.h"
#include "game/enemies/Bor_AIMurkelTrapBehavior.h"
#include "game/enemies/Bor_AIMurkelusVorrixBehavior.h"
#include "game/enemies/Bor_AIOceanSpiderBehavior.h"
#include "game/enemies/Bor_AIPokkaRoamingBehavior.h"
#include "game/enemies/Bor_AIPokkaTweenedBehavior.h"
#include "game/enemies/Bor_AIRobotPatrolBehavior.h"
#include "game/enemies/Bor_AISkorboPatrolBehavior.h"
#include "game/enemies/Bor_AISkorboStaticBehavior.h"
#include "game/enemies/Bor_AISkorboWaiterBehavior.h"
#include "game/enemies/Bor_AIStoneManAttackBehavior.h"
#include "game/enemies/Bor_AISwordFishBehavior.h"
#include "game/enemies/Bor_AIUmbrellaBehavior.h"
#include "game/enemies/Bor_AIUtensilTrapBehavior.h"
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
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/events/Bor_ShooterEvents.h"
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
#include "game/hazards/Bor_BrizzleSpawnerComponent.h"
#include "game/hazards/Bor_BulletLauncherComponent.h"
#include "game/hazards/Bor_CageStoneComponent.h"
#include "game/hazards/Bor_DanceDoorComponent.h"
#include "game/hazards/Bor_DanceEyeComponent.h"
#include "game/hazards/Bor_DanceStoneComponent.h"
#include "game/hazards/Bor_DispenserComponent.h"
#include "game/hazards/Bor_ForceFieldComponent.h"
#include "game/hazards/Bor_MurkelTrapHoleComponent.h"
#include "game/hazards/Bor_PushButtonComponent.h"
#include "game/hazards/Bor_SpawnerComponent.h"
#include "game/hazards/Bor_SpikyBallComponent.h"
#include "game/hazards/Bor_SpikyShellTrapComponent.h"
#include "game/hazards/Bor_StimComponent.h"
#include "game/hazards/Bor_StringWaveFaderComponent.h"
#include "game/hazards/Bor_StringWaveGeneratorComponent.h"
#include "game/hazards/Bor_WaveBallComponent.h"
#include "game/hud/Bor_ChronoAIComponent.h"
#include "game/hud/Bor_PlayerCostumeComponent.h"
#include "game/hud/Bor_PlayerCostumeManagerComponent.h"
#include "game/hud/Bor_PlayerCostumePriceComponent.h"
#include "game/hud/Bor_PlayerDeadSoul2DComponent.h"
#include "game/hud/Bor_PlayerHudScoreComponent.h"
#include "game/hud/Bor_PlayerOffScreenIconComponent.h"
#include "game/hud/Bor_PlayerScoreComponent.h"
#include "game/hud/Bor_ScoreGuageComponent.h"
#include "game/hud/Bor_TimeAttackFlagComponent.h"
#include "game/hud/Bor_TimeAttackHUDResultsComponent.h"
#include "game/hud/Bor_TimeAttackHUDTimerComponent.h"
#include "game/manager/Bor_AvoidanceComponent.h"
#include "game/manager/Bor_PauseActorComponent.h"
#include "game/manager/Bor_UIFadeScreenComponent.h"
#include "game/platforms/Bor_BezierTreeAIComponent.h"
#include "game/platforms/Bor_PlatformTreeComponent.h"
#include "game/platforms/Bor_SinkingPlatformComponent.h"
#include "game/platforms/Bor_SubAnchorComponent.h"
#include "game/platforms/Bor_SwingComponent.h"
#include "game/platforms/Bor_SwingRopeComponent.h"
#include "game/platforms/Bor_WaterFloatingPlatformComponent.h"
#include "game/platforms/Bor_WaterPerturbationComponent.h"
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
#include "game/registration/Bor_Registration.h"
#include "game/screens/Bor_MenuE3Component.h"
#include "game/screens/Bor_MoviePlayerComponent.h"
#include "game/shooter/Bor_AIHunterAttackBehavior.h"
#include "game/shooter/Bor_AIShooterAttackBehavior.h"
#include "game/shooter/Bor_AIShooterCloseAttackBehavior.h"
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
#include "game/shooter/Bor_ShooterGameMode.h"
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
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIActionKinds.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIBehaviorKinds.h"
#include "gameplay/ai/AIBezierAction.h"
#include "gameplay/ai/AIBounceToLayerAction.h"
#include "gameplay/ai/AIBumperAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIComponentKinds.h"
#include "gameplay/ai/AIIdleAction.h"
#include "gameplay/ai/AIJumpToTargetAction.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "gameplay/ai/BTAIComponent.h"
#include "gameplay/ai/BTNodeKinds.h"
#include "gameplay/ai/GroundAIControllerComponent.h"
#include "gameplay/ai/WaypointComponent.h"
#include "gameplay/anim/AnimMarkerTriggerComponent.h"
#include "gameplay/anim/AnimTriggeredComponent.h"
#include "gameplay/anim/EventReceivePlayAnimComponent.h"
#include "gameplay/anim/PlayAnimBasedOnBoneAngleComponent.h"
#include "gameplay/anim/PlayAnimOnEventReceiveComponent.h"
#include "gameplay/anim/PlayAnimOnTouchPolylineComponent.h"
#include "gameplay/anim/PlayAnimOnWeightChangeComponent.h"
#include "gameplay/anim/RenderSimpleAnimComponent.h"
#include "gameplay/anim/SpeedInputProviderComponent.h"
#include "gameplay/anim/SynchronizedAnimComponent.h"
#include "gameplay/anim/ToggleAnimOnEventComponent.h"
#include "gameplay/components/ArenaDoorComponent.h"
#include "gameplay/components/BoxInterpolatorComponent.h"
#include "gameplay/components/CircleInterpolatorComponent.h"
#include "gameplay/components/ConstantMovementComponent.h"
#include "gameplay/components/FriezeControllerComponent.h"
#include "gameplay/components/ObjectControllerComponent.h"
#include "gameplay/components/PendulumComponent.h"
#include "gameplay/components/TeleporterComponent.h"
#include "gameplay/fx/AfterFxControllerComponent.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/fx/LightComponent.h"
#include "gameplay/fx/SwarmComponent.h"
#include "gameplay/fx/Trail3DComponent.h"
#include "gameplay/fx/TrailComponent.h"
#include "gameplay/gameflow/AABBPrefetchComponent.h"
#include "gameplay/gameflow/AlwaysActiveActorComponent.h"
#include "gameplay/gameflow/CameraSubjectComponent.h"
#include "gameplay/gameflow/CheckpointComponent.h"
#include "gameplay/gameflow/PrefetchComponent.h"
#include "gameplay/gameflow/TODOComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/links/LinkCurveComponent.h"
#include "gameplay/links/VirtualLinkComponent.h"
#include "gameplay/physics/BounceOnPolylinePhysComponent.h"
#include "gameplay/physics/CharacterDebuggerComponent.h"
#include "gameplay/physics/FlyingComponent.h"
#include "gameplay/physics/ParticlePhysComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/platforms/AxisPolylineComponent.h"
#include "gameplay/platforms/HingePlatformComponent.h"
#include "gameplay/platforms/PointsCollisionComponent.h"
#include "gameplay/platforms/PolylineComponent.h"
#include "gameplay/platforms/ProceduralSoftPlatformComponent.h"
#include "gameplay/platforms/RotatingPolylineComponent.h"
#include "gameplay/platforms/SoftPlatformComponent.h"
#include "gameplay/platforms/SolidPolylineComponent.h"
#include "gameplay/player/PlayerControllerComponent.h"
#include "gameplay/sequence/BezierCurveComponent.h"
#include "gameplay/sequence/SequenceLauncherComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "gameplay/spawn/ActorSpawnComponent.h"
#include "gameplay/spawn/PoolActorComponent.h"
#include "gameplay/spawn/SpawnManagerComponent.h"
#include "gameplay/spawn/TimedSpawnerComponent.h"
#include "gameplay/spawn/TimedSpawnerModifierComponent.h"
#include "gameplay/triggers/CameraDetectorComponent.h"
#include "gameplay/triggers/DeathDetectorComponent.h"
#include "gameplay/triggers/FriezeContactDetectorComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "gameplay/triggers/PhantomDetectorComponent.h"
#include "gameplay/triggers/PhantomTriggerComponent.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "gameplay/triggers/TriggerOnButtonPressedComponent.h"
#include "gameplay/ui/InGameTextComponent.h"
#include "gameplay/ui/SaveNotificationComponent.h"
#include "gameplay/ui/SimpleTextComponent.h"
#include "gameplay/ui/TutorialTextComponent.h"
#include "gameplay/ui/UIButtonComponent.h"
#include "gameplay/ui/UIMenuItemText.h"
#include "gameplay/ui/UITextBox.h"
#include "gameplay/ui/UITextBoxesComponent.h"
#include "gameplay/zones/GravityComponent.h"
#include "gameplay/zones/WindComponent.h"
#include "tools/demo_data/sections/objects/DemoStringWaves.h"
#include "tools/demo_data/sections/results/DemoResults.h"
#include "tools/writers/ActorTemplateWriter.h"

using namespace ZOK;
using ZOK::tools::ActorTemplateWriter;

namespace {

// A component template known by class whose data is not read: every game
// kind is built, so the fuzzer brings its own.
ZOK_COMPONENT_SHELL(FuzzShellComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(FuzzShellComponent_Template, TemplateActorComponent, FuzzShellComponent)

int s_liveComponents = 0;

// Two component templates with a few fields each.
class FuzzAnimComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(FuzzAnimComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(FuzzAnimComponent_Template, MemoryId::mId_Factory)

public:
    FuzzAnimComponent_Template() { ++s_liveComponents; }
    ~FuzzAnimComponent_Template() override { --s_liveComponents; }
    void SerializeImpl(CSerializerObject* s, ESerializeFlags flags) override {
        TemplateActorComponent::SerializeImpl(s, flags);
        s->Serialize(nullptr, m_value);
        s->Serialize(nullptr, m_name);
        s->Serialize(nullptr, m_anims, flags);
    }
    ActorComponent* createComponent() const override { return nullptr; }
    u32 getComponentClassCRC() const override { return ClassCRC::hash("FuzzAnimComponent"); }
    int m_value = 0;
    String8 m_name;
    Vector<StringID> m_anims;
};

class FuzzSoundComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(FuzzSoundComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(FuzzSoundComponent_Template, MemoryId::mId_Factory)

public:
    FuzzSoundComponent_Template() { ++s_liveComponents; }
    ~FuzzSoundComponent_Template() override { --s_liveComponents; }
    void SerializeImpl(CSerializerObject* s, ESerializeFlags flags) override {
        TemplateActorComponent::SerializeImpl(s, flags);
        s->Serialize(nullptr, m_volume);
        s->Serialize(nullptr, m_bus);
        s->Serialize(nullptr, m_sound);
    }
    ActorComponent* createComponent() const override { return nullptr; }
    u32 getComponentClassCRC() const override { return ClassCRC::hash("FuzzSoundComponent"); }
    float m_volume = 1.f;
    StringID m_bus;
    Path m_sound;
};

// A component template that embeds a spawn bank, as the game's shooter
// spawner does.
class FuzzBankComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(FuzzBankComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(FuzzBankComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* s, ESerializeFlags flags) override {
        TemplateActorComponent::SerializeImpl(s, flags);
        s->Serialize(nullptr, m_rate);
        m_bank.Serialize(s, flags);
    }
    ActorComponent* createComponent() const override { return nullptr; }
    u32 getComponentClassCRC() const override { return ClassCRC::hash("FuzzBankComponent"); }
    f32 m_rate = 1.f;
    ActorSpawnBank_Template m_bank;
};

// An action and a behaviour template of their own kinds, and an AI
// component template holding the behaviour, which holds the action: both
// polymorphic members, made through the actors manager's AI factories.
class FuzzAIAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(FuzzAIAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(FuzzAIAction_Template, MemoryId::mId_Factory)
};

// An action template that no factory makes.
class FuzzUnlistedAIAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(FuzzUnlistedAIAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(FuzzUnlistedAIAction_Template, MemoryId::mId_Factory)
};

// A component template of no field of its own that no factory makes.
class FuzzUnlistedComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(FuzzUnlistedComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(FuzzUnlistedComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override { return nullptr; }
    u32 getComponentClassCRC() const override { return ClassCRC::hash("FuzzUnlistedComponent"); }
};

// A shape of a class the shape factory does not know.
class FuzzUnknownShape : public PhysShape {
    ZOK_DECLARE_CLASS_CRC(FuzzUnknownShape, PhysShape)
    ZOK_DECLARE_CREATE_NEW(FuzzUnknownShape, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject*, ESerializeFlags) override {}
    void calculateAABB(const Vec2d& pos, const Vec2d&, f32, AABB& aabb) const override { aabb = AABB(pos); }
    bool isValid() const override { return true; }
};

class FuzzAIBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(FuzzAIBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(FuzzAIBehavior_Template, MemoryId::mId_Factory)

public:
    ~FuzzAIBehavior_Template() override { delete m_action; }
    void SerializeImpl(CSerializerObject* s, ESerializeFlags flags) override {
        TemplateAIBehavior::SerializeImpl(s, flags);
        AIAction_Template::SerializeMember(s, m_action, flags);
    }
    AIAction_Template* m_action = nullptr;
};

// A behaviour class no factory knows.
class FuzzUnlistedAIBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(FuzzUnlistedAIBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(FuzzUnlistedAIBehavior_Template, MemoryId::mId_Factory)
};

class FuzzAIComponent_Template : public AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(FuzzAIComponent_Template, AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(FuzzAIComponent_Template, MemoryId::mId_Factory)

public:
    ~FuzzAIComponent_Template() override { delete m_behavior; }
    void SerializeImpl(CSerializerObject* s, ESerializeFlags flags) override {
        AIComponent_Template::SerializeImpl(s, flags);
        TemplateAIBehavior::SerializeMember(s, m_behavior, flags);
    }
    u32 getComponentClassCRC() const override { return ClassCRC::hash("FuzzAIComponent"); }
    TemplateAIBehavior* m_behavior = nullptr;
};

const Path& templatePath() {
    static const Path path("actor/fuzz/fuzz.act");
    return path;
}

std::vector<u8> write(Actor_Template& tpl) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ESerializeFlag_DataWrite);
    zokfuzz::check(!s.hasFailed(), "a template writes");
    return zokfuzz::bytesOf(archive);
}

bool read(Actor_Template& tpl, const u8* data, size_t size, bool whole = false) {
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ESerializeFlag_DataRead);
    return !s.hasFailed() && (!whole || archive.getBytesLeft() == 0);
}

bool roundTrips(const std::vector<u8>& bytes, bool report = false) {
    Actor_Template copy(templatePath());
    if (!read(copy, bytes.data(), bytes.size(), true))
        return false;
    const std::vector<u8> again = write(copy);
    if (report)
        zokfuzz::checkSame(bytes, again, "a written template read back writes the same bytes");
    return again == bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The snakes' part lists read their parts through the body-part
    // factories.
    BodyPartFactory_Template::get().init();
    BodyPartFactory::get().init();
    if (!TemplateDatabase::instance()) {
        TemplateDatabase* db = TemplateDatabase::create();
        zokfuzz::check(db != nullptr, "the template database exists");
        db->setCookedData(1);
        ObjectFactory& components = db->getComponentTemplateFactory();
        components.RegisterObject<FuzzAnimComponent_Template>();
        components.RegisterObject<FuzzSoundComponent_Template>();
        components.RegisterObject<GravityComponent_Template>();
        components.RegisterObject<WindComponent_Template>();
        components.RegisterObject<PolylineComponent_Template>();
        components.RegisterObject<RotatingPolylineComponent_Template>();
        components.RegisterObject<SolidPolylineComponent_Template>();
        components.RegisterObject<AxisPolylineComponent_Template>();
        components.RegisterObject<PointsCollisionComponent_Template>();
        components.RegisterObject<HingePlatformComponent_Template>();
        // Soft platforms and flying actors.
        components.RegisterObject<SoftPlatformComponent_Template>();
        components.RegisterObject<ProceduralSoftPlatformComponent_Template>();
        components.RegisterObject<FlyingComponent_Template>();
        // The engine's small component templates.
        components.RegisterObject<PhysComponent_Template>();
        components.RegisterObject<KeepAliveComponent_Template>();
        components.RegisterObject<DummyComponent_Template>();
        components.RegisterObject<colorComputerComponent_Template>();
        components.RegisterObject<TpControlerComponent_Template>();
        // The character mover and its debugger.
        components.RegisterObject<StickToPolylinePhysComponent_Template>();
        components.RegisterObject<CharacterDebuggerComponent_Template>();
        // Movers without collision.
        components.RegisterObject<PendulumComponent_Template>();
        // Lights, the after-effect controller, swarms and to-do notes.
        components.RegisterObject<LightComponent_Template>();
        components.RegisterObject<AfterFxControllerComponent_Template>();
        components.RegisterObject<SwarmComponent_Template>();
        components.RegisterObject<Trail3DComponent_Template>();
        components.RegisterObject<TrailComponent_Template>();
        components.RegisterObject<TODOComponent_Template>();
        // Text boxes and the simple text that feeds them.
        components.RegisterObject<UITextBox_Template>();
        components.RegisterObject<SimpleTextComponent_Template>();
        components.RegisterObject<UITextBoxesComponent_Template>();
        components.RegisterObject<BezierCurveComponent_Template>();
        components.RegisterObject<SaveNotificationComponent_Template>();
        components.RegisterObject<InGameTextComponent_Template>();
        components.RegisterObject<TutorialTextComponent_Template>();
        components.RegisterObject<UIMenuPageComponent_Template>();
        components.RegisterObject<UIMenuItemComponent_Template>();
        components.RegisterObject<UIComponent_Template>();
        components.RegisterObject<UIButtonComponent_Template>();
        components.RegisterObject<UIMenuItemText_Template>();
        components.RegisterObject<ParticlePhysComponent_Template>();
        components.RegisterObject<ConstantMovementComponent_Template>();
        // The bouncing body.
        components.RegisterObject<BounceOnPolylinePhysComponent_Template>();
        // Cameras and camera modifier zones.
        components.RegisterObject<FixedCameraComponent_Template>();
        components.RegisterObject<CameraModifierComponent_Template>();
        // The follow camera and the box of its subjects.
        components.RegisterObject<InGameCameraComponent_Template>();
        components.RegisterObject<CameraSubjectComponent_Template>();
        components.RegisterObject<GraphicComponent_Template>();
        components.RegisterObject<AnimLightComponent_Template>();
        // The animated component, whose tree reads its nodes through the
        // actors manager's anim-tree node factory.
        components.RegisterObject<AnimatedComponent_Template>();
        if (!ActorsManager::instance()) {
            ActorsManager* actors = new ActorsManager();
            zokfuzz::check(actors != nullptr, "the actors manager exists");
            GameplayFactoryFiller::fillAnimTreeComponents(actors->getAnimTreeNodesFactory());
        }
        components.RegisterObject<AtlasAnimationComponent_Template>();
        components.RegisterObject<TextureGraphicComponent_Template>();
        components.RegisterObject<TextureGraphicComponent2D_Template>();
        // The sound component, the bus controller and the menu sounds.
        components.RegisterObject<SoundComponent_Template>();
        components.RegisterObject<SoundBusControllerComponent_Template>();
        components.RegisterObject<UIMenuSoundComponent_Template>();
        // The music volume and the movie components.
        components.RegisterObject<MusicControllerComponent_Template>();
        components.RegisterObject<MoviePlayerComponent_Template>();
        // Particle emitters, effect banks and after-effects.
        components.RegisterObject<ParticleGeneratorComponent_Template>();
        components.RegisterObject<FxBankComponent_Template>();
        components.RegisterObject<AfterFxComponent_Template>();
        // The player controller, whose phantom shape the physics world's
        // shape factory makes.
        components.RegisterObject<PlayerControllerComponent_Template>();
        // A template the program knows by class and does not read yet.
        components.RegisterObject<SpawnManagerComponent_Template>();
        // The game's component templates, as the program enters them: the
        // hero's controller, the game's cameras and their zones, and the
        // shells of the kinds not built yet.
        registerTemplatesFactory_Template_1(components);
        registerTemplatesFactory_Template_2(components);
        registerTemplatesFactory_Misc(components);
        components.RegisterObject<FuzzShellComponent_Template>();
        // The AI component, and a kind of it whose members the actors
        // manager's AI factories make.
        components.RegisterObject<AIComponent_Template>();
        components.RegisterObject<FuzzAIComponent_Template>();
        if (!ActorsManager::instance())
            zokfuzz::check(new ActorsManager() != nullptr, "the actors manager exists");
        ActorsManager::instance()->getAIBehaviorsFactory().RegisterObject<FuzzAIBehavior_Template>();
        ActorsManager::instance()->getAIActionsFactory().RegisterObject<FuzzAIAction_Template>();
        if (!PhysWorld::instance())
            zokfuzz::check(new PhysWorld() != nullptr, "the physics world exists");
        // Shapes, phantoms, detectors and triggers; the triggers' events are
        // made by the actors manager's event factory.
        components.RegisterObject<ShapeComponent_Template>();
        components.RegisterObject<PhantomComponent_Template>();
        components.RegisterObject<DetectorComponent_Template>();
        components.RegisterObject<ShapeDetectorComponent_Template>();
        components.RegisterObject<PlayerDetectorComponent_Template>();
        components.RegisterObject<PhantomDetectorComponent_Template>();
        components.RegisterObject<CameraDetectorComponent_Template>();
        components.RegisterObject<TriggerComponent_Template>();
        components.RegisterObject<PhantomTriggerComponent_Template>();
        components.RegisterObject<AnimMarkerTriggerComponent_Template>();
        components.RegisterObject<TriggerOnButtonPressedComponent_Template>();
        components.RegisterObject<SequenceLauncherComponent_Template>();
        // The checkpoint.
        components.RegisterObject<CheckpointComponent_Template>();
        // Spawners, spawn banks, pools, death and frieze-contact detectors,
        // teleporter and arena door.
        components.RegisterObject<TimedSpawnerComponent_Template>();
        components.RegisterObject<TimedSpawnerModifierComponent_Template>();
        components.RegisterObject<ActorSpawnComponent_Template>();
        components.RegisterObject<FuzzBankComponent_Template>();
        components.RegisterObject<PoolActorComponent_Template>();
        components.RegisterObject<DeathDetectorComponent_Template>();
        components.RegisterObject<FriezeContactDetectorComponent_Template>();
        components.RegisterObject<TeleporterComponent_Template>();
        components.RegisterObject<ArenaDoorComponent_Template>();
        // Waypoints.
        components.RegisterObject<WaypointComponent_Template>();
        // Prefetch, off-screen activity, controllers, virtual links and link curves.
        components.RegisterObject<PrefetchComponent_Template>();
        components.RegisterObject<AABBPrefetchComponent_Template>();
        components.RegisterObject<AlwaysActiveActorComponent_Template>();
        components.RegisterObject<ObjectControllerComponent_Template>();
        components.RegisterObject<FriezeControllerComponent_Template>();
        components.RegisterObject<VirtualLinkComponent_Template>();
        if (!components.IsRegistered(LinkComponent_Template::GetClassCRCStatic()))
            components.RegisterObject<LinkComponent_Template>();
        components.RegisterObject<LinkCurveComponent_Template>();
        // The effect controller and the animation-driving components.
        components.RegisterObject<FXControllerComponent_Template>();
        components.RegisterObject<SynchronizedAnimComponent_Template>();
        components.RegisterObject<RenderSimpleAnimComponent_Template>();
        components.RegisterObject<PlayAnimOnWeightChangeComponent_Template>();
        components.RegisterObject<PlayAnimOnEventReceiveComponent_Template>();
        components.RegisterObject<PlayAnimBasedOnBoneAngleComponent_Template>();
        components.RegisterObject<PlayAnimOnTouchPolylineComponent_Template>();
        components.RegisterObject<EventReceivePlayAnimComponent_Template>();
        components.RegisterObject<ToggleAnimOnEventComponent_Template>();
        components.RegisterObject<AnimTriggeredComponent_Template>();
        components.RegisterObject<BoxInterpolatorComponent_Template>();
        components.RegisterObject<CircleInterpolatorComponent_Template>();
        components.RegisterObject<SpeedInputProviderComponent_Template>();
        GameplayFactoryFiller::fillEventComponents(ActorsManager::instance()->getEventsFactory());
        // The game's events (the creatures' reward requests) and its AI
        // behaviours and actions (their reactions to hits).
        registerEvents(ActorsManager::instance()->getEventsFactory());
        registerAiBehaviorsFactory(ActorsManager::instance()->getAIBehaviorsFactory());
        registerAiActionsFactory(ActorsManager::instance()->getAIActionsFactory());
        // The engine's data-driven creatures: their components, behaviours
        // and actions.
        components.RegisterObject<GenericAIComponent_Template>();
        components.RegisterObject<SimpleAIComponent_Template>();
        components.RegisterObject<TimedSpawnerAIComponent_Template>();
        components.RegisterObject<AdditionalBehaviorsComponent_Template>();
        if (!ActorsManager::instance()->getAIBehaviorsFactory().IsRegistered(
                AIPlayActionsBehavior_Template::GetClassCRCStatic()))
            GameplayFactoryFiller::fillAIComponents(ActorsManager::instance()->getAIBehaviorsFactory(),
                                                    ActorsManager::instance()->getAIActionsFactory());
        // The behaviour-tree component with its node templates, and the
        // ground controller.
        components.RegisterObject<BTAIComponent_Template>();
        components.RegisterObject<GroundAIControllerComponent_Template>();
        GameplayFactoryFiller::fillBtComponents(db->getBTTemplateFactory());
        // The friends' network, order zones and tree character, with the
        // route step among the tree's nodes.
        components.RegisterObject<Bor_AINetworkComponent_Template>();
        components.RegisterObject<Bor_AIBTOrderComponent_Template>();
        components.RegisterObject<Bor_FriendlyBTAIComponent_Template>();
        components.RegisterObject<Bor_WizzetRobotAIComponent_Template>();
        db->getBTTemplateFactory().RegisterObject<Bor_BTActionWaypointPathFind_Template>();
        db->getBTTemplateFactory().RegisterObject<Bor_BTActionFollowTarget_Template>();
        db->getBTTemplateFactory().RegisterObject<Bor_BTActionWalkToTargetSprintWithPlayer_Template>();
        db->getBTTemplateFactory().RegisterObject<Bor_BTActionRescuedDisappear_Template>();
        db->getBTTemplateFactory().RegisterObject<Bor_BTActionActivateStone_Template>();
        db->getBTTemplateFactory().RegisterObject<Bor_BTActionUseTeleport_Template>();
        db->getBTTemplateFactory().RegisterObject<Bor_BTActionRunMurkelified_Template>();
        db->getBTTemplateFactory().RegisterObject<Bor_BTActionPerformPedestal_Template>();
        db->getBTTemplateFactory().RegisterObject<Bor_BTActionDanceOnDoor_Template>();
        db->getBTTemplateFactory().RegisterObject<Bor_BTActionWaitForDanceOnDoor_Template>();
        db->getBTTemplateFactory().RegisterObject<Bor_BTActionHitTarget_Template>();
        db->getBTTemplateFactory().RegisterObject<Bor_BTActionReceiveHit_Template>();
        db->getBTTemplateFactory().RegisterObject<Bor_BTActionFindAttackTarget_Template>();
        db->getBTTemplateFactory().RegisterObject<Bor_BTDeciderFindTargetAttackPos_Template>();
        db->getBTTemplateFactory().RegisterObject<Bor_BTDeciderTargetInRangeToAttack_Template>();
        db->getBTTemplateFactory().RegisterObject<BTDecider_Template>();
        db->getClassTemplateFactory().RegisterObject<Actor_Template>();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    {
        Actor_Template tpl(templatePath());
        if (read(tpl, data, size)) {
            zokfuzz::check(roundTrips(write(tpl), true), "a written template reads back whole");
            tpl.setLoadPending(false);
            tpl.onTemplateLoaded();
            for (u32 i = 0; i < tpl.getComponentCount(); ++i) {
                const TemplateActorComponent* component = tpl.getComponent(i);
                zokfuzz::check(component && component->getActorTemplate() == &tpl,
                               "every component of a loaded template knows its owner");
                for (u32 j = i + 1; j < tpl.getComponentCount(); ++j)
                    zokfuzz::check(tpl.getComponent(j)->getComponentClassCRC() != component->getComponentClassCRC(),
                                   "a loaded template lists each component class once");
            }
        }
    }
    zokfuzz::check(s_liveComponents == 0, "no component template outlives its template");
    return 0;
}

namespace {

// A pass over a record's fields that changes each one it is shown, in its
// place: numbers grow, flags flip, texts and paths and identifiers become
// others, colours turn. Class names ("NAME"), enums and array counts are
// left, so that the changed record still names what it held.
class ChangingPass : public CSerializerObject {
public:
    bool OpenObjectGroup(const char*, u32) override { return true; }
    void CloseObjectGroup() override {}
    void Serialize(const char*, unsigned long& v) override { v += 1; }
    void Serialize(const char*, char& v) override { v = char(v + 1); }
    void Serialize(const char*, unsigned char& v) override { v = u8(v + 1); }
    void Serialize(const char*, short& v) override { v = short(v + 1); }
    void Serialize(const char*, int& v) override { v += 1; }
    void Serialize(const char*, unsigned int& v) override { v += 1; }
    void Serialize(const char*, float& v) override { v += 0.5f; }
    void Serialize(const char*, double& v) override { v += 0.5; }
    void Serialize(const char*, bool& v) override { v = !v; }
    void Serialize(const char*, String& v) override { v = String("changed"); }
    void Serialize(const char*, Vec2d& v) override { v = Vec2d(v.x + 0.5f, v.y + 0.25f); }
    void Serialize(const char*, Vec3d& v) override { v = Vec3d(v.x + 0.5f, v.y + 0.25f, v.z + 0.125f); }
    void Serialize(const char*, ObjectPath&) override {}
    void Serialize(const char*, Color& v) override { v = Color(1.f - v.getRed() * 0.5f, 0.25f, 0.75f, 0.5f); }
    void Serialize(const char*, ObjectId&) override {}
    void Serialize(const char*, String8& v) override { v = String8("changed"); }
    void Serialize(const char*, std::string& v) override { v = "changed"; }
    void Serialize(const char*, Angle& v) override { v = Angle(v.ToRadians() + 0.25f); }
    void Serialize(const char*, Path& v) override { v = Path("changed/path.act"); }
    void Serialize(const char* name, StringID& v) override {
        if (!name || std::strcmp(name, "NAME") != 0)
            v = StringID(0x5EED0000u + ++m_ids);
    }
    void Serialize(const char*, Volume&) override {}
    void Serialize(const char*, LocalisationId&) override {}
    void BeginEnumField(const char*, int&) override {}
    void DescribeEnumValue(int, const char*) override {}
    void EndEnumField() override {}
    bool ReadArrayCount(const char*, u32&) override { return false; }
    bool WriteArrayCount(const char*, u32) override { return true; }

private:
    u32 m_ids = 0;
};

} // namespace

namespace {

// How creatures end, watch, sleep and bounce: each behaviour as a simple
// creature's default at its defaults and filled, a death claiming 2^24
// reward counts and a bubble claiming 2^31 rider slots (that one reads: the
// slots are cut to the game's players when it is loaded).
template <class Put, class PutRefused>
void writeEndsSeeds(Put& put, PutRefused& putRefused) {
    auto creatureWith = [](ActorTemplateWriter& w, TemplateAIBehavior* behavior) {
        auto* t = Bor_SimpleAIComponent_Template::CreateNewObjectStatic();
        t->m_defaultBehavior = behavior;
        w.add(t);
    };
    auto idle = [](f32 seconds) {
        auto* a = AIIdleAction_Template::CreateNewObjectStatic();
        a->m_minDuration = seconds;
        a->m_maxDuration = seconds;
        return a;
    };
    auto glets = [](u32 n) {
        auto* g = Bor_EventSpawnRewardGlet::CreateNewObjectStatic();
        g->m_numRewards = n;
        return g;
    };
    struct Defaults {
        const char* name;
        TemplateAIBehavior* (*make)();
    } defaults[] = {
        {"ends_death_defaults",
         [] { return static_cast<TemplateAIBehavior*>(Bor_AIDeathBehavior_Template::CreateNewObjectStatic()); }},
        {"ends_bubble_defaults",
         [] { return static_cast<TemplateAIBehavior*>(Bor_AIBubbleDeathBehavior_Template::CreateNewObjectStatic()); }},
        {"ends_hitwall_defaults",
         [] { return static_cast<TemplateAIBehavior*>(Bor_AIHitWallBehavior_Template::CreateNewObjectStatic()); }},
        {"ends_lookat_defaults",
         [] { return static_cast<TemplateAIBehavior*>(Bor_AILookatBehavior_Template::CreateNewObjectStatic()); }},
        {"ends_restore_defaults",
         [] { return static_cast<TemplateAIBehavior*>(Bor_AIRestoreAngleBehavior_Template::CreateNewObjectStatic()); }},
        {"ends_sleep_defaults",
         [] { return static_cast<TemplateAIBehavior*>(Bor_AISleepBehavior_Template::CreateNewObjectStatic()); }},
        {"ends_bounce_defaults",
         [] {
             return static_cast<TemplateAIBehavior*>(Bor_AIBounceRoamingBehavior_Template::CreateNewObjectStatic());
         }},
    };
    for (const Defaults& d : defaults) {
        ActorTemplateWriter w;
        creatureWith(w, d.make());
        put(d.name, w, 1);
    }
    {
        auto* death = Bor_AIDeathBehavior_Template::CreateNewObjectStatic();
        death->m_rewardEvent = glets(2);
        death->m_deathFxPath = Path("world/fx/puff.act");
        death->m_rewardCounts.clear();
        death->m_rewardCounts.push_back(0x5EED0001u);
        death->m_rewardOnMarker = 0;
        death->addAction(idle(0.5f));
        ActorTemplateWriter w;
        creatureWith(w, death);
        put("ends_death_filled", w, 1);
        std::vector<u8> bytes = write(w);
        // The count before the one value becomes 2^24.
        bool patched = false;
        const u8 tail[] = {0x00, 0x00, 0x00, 0x01, 0x5E, 0xED, 0x00, 0x01};
        for (size_t i = 0; i + sizeof(tail) <= bytes.size() && !patched; ++i)
            if (std::memcmp(&bytes[i], tail, sizeof(tail)) == 0) {
                bytes[i] = 0x01;
                bytes[i + 3] = 0x00;
                patched = true;
            }
        putRefused("ends_death_claimed_counts", bytes, patched);
    }
    {
        auto* bubble = Bor_AIBubbleDeathBehavior_Template::CreateNewObjectStatic();
        bubble->m_popReward = glets(1);
        bubble->m_bubbleReward = glets(3);
        bubble->m_deathFxPath = Path("world/fx/pop.act");
        bubble->m_enterAction = idle(0.2f);
        bubble->m_floatAction = AIIdleAction_Template::CreateNewObjectStatic();
        bubble->m_popAction = idle(0.3f);
        bubble->m_lifeTime = 3.f;
        bubble->m_riderSlots = 0x80000000u;
        bubble->m_popOnPlayerContact = 1;
        ActorTemplateWriter w;
        creatureWith(w, bubble);
        put("ends_bubble_filled_claimed_riders", w, 1);
    }
    {
        auto* look = Bor_AILookatBehavior_Template::CreateNewObjectStatic();
        look->m_idleAction = idle(0.f);
        look->m_aggroAction = idle(0.f);
        look->m_attackAction = idle(0.4f);
        look->m_detectRange = 6.f;
        ActorTemplateWriter w;
        creatureWith(w, look);
        put("ends_lookat_filled", w, 1);
        auto* hitWall = Bor_AIHitWallBehavior_Template::CreateNewObjectStatic();
        hitWall->m_hitWallAction = idle(0.5f);
        hitWall->m_flipOnWall = 1;
        ActorTemplateWriter h;
        creatureWith(h, hitWall);
        put("ends_hitwall_filled", h, 1);
        auto* sleep = Bor_AISleepBehavior_Template::CreateNewObjectStatic();
        sleep->m_sleepAction = idle(0.f);
        sleep->m_wakeUpAction = idle(0.2f);
        sleep->m_disablePhysicsWhileAsleep = 1;
        ActorTemplateWriter sl;
        creatureWith(sl, sleep);
        put("ends_sleep_filled", sl, 1);
        auto* restore = Bor_AIRestoreAngleBehavior_Template::CreateNewObjectStatic();
        restore->addAction(idle(1.f));
        restore->m_angleStep = 0.2f;
        ActorTemplateWriter r;
        creatureWith(r, restore);
        put("ends_restore_filled", r, 1);
        auto* bounce = Bor_AIBounceRoamingBehavior_Template::CreateNewObjectStatic();
        bounce->m_moveAction = idle(0.5f);
        bounce->m_idleAction = idle(0.5f);
        bounce->m_hopAction = idle(0.5f);
        bounce->m_maxHopHeight = 1.f;
        ActorTemplateWriter b;
        creatureWith(b, bounce);
        put("ends_bounce_filled", b, 1);
    }
}

// The game's creatures: the fixed and simple components at their defaults
// and with every member filled, a reaction table of three rows, a row whose
// action is no reaction (kept null when loaded), and an unknown rehit
// shape class (refused, naming it).
template <class Put, class PutRefusedWith>
void writeCreatureSeeds(const char* dir, Put& put, PutRefusedWith& putRefusedWith, int& failures) {
    (void)dir;
    (void)failures;
    {
        ActorTemplateWriter w;
        w.add(Bor_FixedAIComponent_Template::CreateNewObjectStatic());
        put("creature_fixed_defaults", w, 1);
    }
    {
        ActorTemplateWriter w;
        w.add(Bor_SimpleAIComponent_Template::CreateNewObjectStatic());
        put("creature_simple_defaults", w, 1);
    }
    auto filled = []() {
        auto* t = Bor_SimpleAIComponent_Template::CreateNewObjectStatic();
        t->m_faction = 1;
        t->m_health = 60;
        t->m_reviveOnCheckpoint = 0;
        t->m_ignoreCheckpoint = 1;
        t->m_softCollisionRadius = 1.5f;
        auto* glets = Bor_EventSpawnRewardGlet::CreateNewObjectStatic();
        glets->m_numRewards = 3;
        t->m_rewardEvent = glets;
        t->m_ignoreDamagingMaterials = 1;
        t->m_checkMaterialContacts = 1;
        t->m_allowHitDuringReceiveHit = 1;
        auto* hits = Bor_AIReceiveHitBehavior_Template::CreateNewObjectStatic();
        hits->setName(StringID("receive_hit"));
        auto rowOf = [](AIAction_Template* action, i32 alive, i32 dead, i32 air, i32 ground) {
            ReceiveHitData r;
            r.m_action = action;
            r.m_whenAlive = alive;
            r.m_whenDead = dead;
            r.m_inAir = air;
            r.m_onGround = ground;
            return r;
        };
        auto* normal = Bor_AIGround_ReceiveNormalHitAction_Template::CreateNewObjectStatic();
        normal->m_hitForce = 150.f;
        normal->m_rewardEvent = Bor_EventSpawnRewardGlet::CreateNewObjectStatic();
        hits->m_receiveHitData.push_back(rowOf(normal, 1, 0, 0, 1));
        hits->m_receiveHitData.back().m_types.push_back(2);
        hits->m_receiveHitData.back().m_level = 1;
        hits->m_receiveHitData.push_back(
            rowOf(Bor_AIGround_ReceiveInAirHitAction_Template::CreateNewObjectStatic(), 1, 0, 1, 0));
        auto* eject = Bor_AIReceiveCameraEjectHitAction_Template::CreateNewObjectStatic();
        eject->m_fadeStart = 1.f;
        hits->m_receiveHitData.push_back(rowOf(eject, 0, 1, 1, 1));
        hits->m_rehitShape = new PhysShapeCircle(0.75f);
        hits->m_rehitEnabled = 1;
        hits->m_roofAction = Bor_AIGround_ReceiveUpperHitAction_Template::CreateNewObjectStatic();
        hits->m_wallAction = Bor_AIGround_ReceiveEarthquakeHitAction_Template::CreateNewObjectStatic();
        hits->m_endMarker = StringID("MRK_End");
        t->m_receiveHitBehavior = hits;
        return t;
    };
    {
        ActorTemplateWriter w;
        w.add(filled());
        put("creature_simple_filled", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* t = Bor_SimpleAIComponent_Template::CreateNewObjectStatic();
        auto* hits = Bor_AIReceiveHitBehavior_Template::CreateNewObjectStatic();
        ReceiveHitData r;
        r.m_action = Bor_AIGround_ReceiveHitLaunchBulletAction_Template::CreateNewObjectStatic();
        hits->m_receiveHitData.push_back(std::move(r));
        // A row whose action is an action of another kind.
        ReceiveHitData other;
        other.m_action = FuzzAIAction_Template::CreateNewObjectStatic();
        hits->m_receiveHitData.push_back(std::move(other));
        t->m_receiveHitBehavior = hits;
        w.add(t);
        put("creature_row_not_a_reaction", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* t = filled();
        Bor_AIReceiveHitBehavior_Template* hits =
            static_cast<Bor_AIReceiveHitBehavior_Template*>(t->m_receiveHitBehavior);
        delete hits->m_rehitShape;
        hits->m_rehitShape = new FuzzUnknownShape();
        w.add(t);
        putRefusedWith("creature_unknown_shape", w, ReadFailureCause::UnknownClass,
                       FuzzUnknownShape::GetClassCRCStatic());
    }
}

} // namespace

namespace {

// Every strike, shot and movement of the game's creatures in one list, at
// their defaults or with their fields set.
AIPlayActionsBehavior_Template* strikeList(bool filled) {
    AIPlayActionsBehavior_Template* b = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
    b->setName(StringID(filled ? "strikes_filled" : "strikes"));
    auto* punch = Bor_AIPerformHitPunchAction_Template::CreateNewObjectStatic();
    auto* polyline = Bor_AIPerformHitPolylinePunchAction_Template::CreateNewObjectStatic();
    auto* jump = Bor_AIPerformHitPolylineJumpPunchAction_Template::CreateNewObjectStatic();
    auto* leap = Bor_AIMurkelificationAction_Template::CreateNewObjectStatic();
    auto* bullet = Bor_AIBasicBulletAction_Template::CreateNewObjectStatic();
    auto* shooter = Bor_AIShooterLaunchBulletAction_Template::CreateNewObjectStatic();
    auto* hunter = Bor_AIHunterLaunchBulletAction_Template::CreateNewObjectStatic();
    auto* stun = Bor_AIShooterReceiveHitAction_Template::CreateNewObjectStatic();
    auto* projectile = Bor_AIShooterProjectileAction_Template::CreateNewObjectStatic();
    auto* lightning = Bor_AILightningAction_Template::CreateNewObjectStatic();
    auto* patch = Bor_AiPerformLightningAction_Template::CreateNewObjectStatic();
    auto* explode = Bor_AIExplodeAction_Template::CreateNewObjectStatic();
    auto* blow = Bor_AIBlowOffAction_Template::CreateNewObjectStatic();
    auto* fall = Bor_AICartoonFallAction_Template::CreateNewObjectStatic();
    auto* hover = Bor_AIFlyIdleAction_Template::CreateNewObjectStatic();
    auto* geyser = Bor_AIGeyserAction_Template::CreateNewObjectStatic();
    auto* curve = Bor_AIFollowBezierCurveAction_Template::CreateNewObjectStatic();
    auto* corn = Bor_AICornFloatAction_Template::CreateNewObjectStatic();
    if (filled) {
        punch->setHitShape(new PhysShapeCircle(0.5f));
        punch->m_hitOffset = Vec2d(0.5f, 0.25f);
        punch->m_hitLevel = 2;
        punch->m_loop = 1;
        polyline->m_dirAngle = Angle(0.5f);
        polyline->m_hitEnvironment = 1;
        polyline->m_rehitDelay = 0.3f;
        jump->m_jumpUpForce = 150.f;
        jump->m_jumpForwardForce = 20.f;
        leap->setHitShape(new PhysShapeCircle(0.4f));
        leap->m_hitOffset = Vec2d(0.25f, 0.f);
        leap->m_jumpDuration = 0.6f;
        leap->m_jumpGravityMultiplier = 0.75f;
        leap->m_dropGravityMultiplier = 3.f;
        leap->m_dropSpeed = 8.f;
        leap->m_hitProgress = 0.4f;
        leap->m_maxTargetHeight = 2.f;
        leap->m_maxTargetVerticalDistance = 2.5f;
        bullet->m_bullet.m_velocity = Vec2d(6.f, 0.f);
        // The bullet's polymorphic shape, and enums outside their values (read
        // as stored; the bullet clamps them where it uses them).
        bullet->m_bullet.m_shape = new PhysShapeCircle(0.3f);
        bullet->m_bullet.m_hitType = 9;
        bullet->m_bullet.m_faction = 18;
        bullet->m_bullet.m_bounce = 1;
        bullet->m_bullet.m_autoSeek = 1;
        bullet->m_ownerFromDirection = 1;
        shooter->m_boneName = StringID("mouth");
        shooter->m_bulletPath = Path("world/demo/actors/seed.act");
        shooter->m_targetHeight = 1.f;
        hunter->m_bulletPath = Path("world/demo/actors/seed.act");
        hunter->m_useBoneOrientation = 1;
        hunter->m_speedFactor = 2.f;
        stun->m_minStunTime = 1.f;
        stun->m_maxStunTime = 2.f;
        stun->m_stunAnim = StringID("stunned");
        projectile->m_bullet.m_velocity = Vec2d(0.f, 3.f);
        projectile->m_animOffset = Vec2d(0.5f, 0.f);
        lightning->m_startBone = StringID("hand");
        lightning->m_boltLength = 3.f;
        lightning->m_endHitOffset = Vec2d(0.f, 1.f);
        explode->m_growDuration = 0.4f;
        explode->m_hitType = -1;
        explode->m_debrisPath = Path("world/demo/actors/debris.act");
        explode->m_debrisCount = 3;
        explode->setRewardEvent(Bor_EventSpawnRewardGlet::CreateNewObjectStatic());
        explode->m_rewardByHitLevel.push_back(8);
        blow->m_dirWobbleAmplitude = Angle(0.25f);
        blow->m_upTime = 2.f;
        fall->m_hangSpeed = 0.25f;
        hover->m_stiffness = 3.f;
        geyser->m_animName = StringID("spout");
        curve->m_speed = 4.f;
        corn->m_minAmplitude = 0.25f;
        corn->m_maxPeriod = 3.f;
        corn->m_sinkWeight = 2.f;
    }
    for (AIAction_Template* a : std::initializer_list<AIAction_Template*>{
             punch, polyline, jump, leap, bullet, shooter, hunter, stun, projectile, lightning, patch, explode, blow,
             fall, hover, geyser, curve, corn})
        b->addAction(a);
    return b;
}

// The creatures' strikes at their defaults and filled, a punch whose shape
// is of an unknown class (refused, naming it), and an explosion claiming
// 2^20 reward levels with none behind the count (refused).
template <class Put, class PutRefused, class PutRefusedWith>
void writeStrikeSeeds(const char* dir, Put& put, PutRefused& putRefused, PutRefusedWith& putRefusedWith) {
    (void)dir;
    for (bool filled : {false, true}) {
        ActorTemplateWriter w;
        auto* t = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
        t->m_behavior = strikeList(filled);
        w.add(t);
        put(filled ? "creature_strikes_filled" : "creature_strikes_defaults", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* t = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
        AIPlayActionsBehavior_Template* b = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
        auto* punch = Bor_AIPerformHitPunchAction_Template::CreateNewObjectStatic();
        punch->setHitShape(new FuzzUnknownShape());
        b->addAction(punch);
        t->m_behavior = b;
        w.add(t);
        putRefusedWith("creature_punch_unknown_shape", w, ReadFailureCause::UnknownClass,
                       FuzzUnknownShape::GetClassCRCStatic());
    }
    {
        ActorTemplateWriter w;
        auto* t = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
        AIPlayActionsBehavior_Template* b = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
        auto* explode = Bor_AIExplodeAction_Template::CreateNewObjectStatic();
        explode->m_rewardByHitLevel.clear();
        explode->m_rewardByHitLevel.push_back(0x5EED0001u);
        explode->m_rewardByHitLevel.push_back(0x5EED0002u);
        b->addAction(explode);
        t->m_behavior = b;
        w.add(t);
        std::vector<u8> bytes = write(w);
        // The count before the two values becomes 2^20.
        bool patched = false;
        const u8 tail[] = {0x00, 0x00, 0x00, 0x02, 0x5E, 0xED, 0x00, 0x01, 0x5E, 0xED, 0x00, 0x02};
        for (size_t i = 0; i + sizeof(tail) <= bytes.size() && !patched; ++i)
            if (std::memcmp(&bytes[i], tail, sizeof(tail)) == 0) {
                bytes[i + 1] = 0x10;
                bytes[i + 3] = 0x00;
                patched = true;
            }
        putRefused("creature_explode_claimed_levels", bytes, patched);
    }
}

} // namespace

namespace {

// A list of every movement action: the falls, follows, bounces, the bump,
// the Bezier flight and the bone holder, at their defaults or with every
// field set.
AIPlayActionsBehavior_Template* movementList(bool filled) {
    AIPlayActionsBehavior_Template* b = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
    b->setName(StringID(filled ? "moves_filled" : "moves"));
    AIFallAction_Template* fall = AIFallAction_Template::CreateNewObjectStatic();
    AIFallNoPhysAction_Template* drop = AIFallNoPhysAction_Template::CreateNewObjectStatic();
    AIFollowActorAction_Template* follow = AIFollowActorAction_Template::CreateNewObjectStatic();
    AIFollowCollideActorAction_Template* bump = AIFollowCollideActorAction_Template::CreateNewObjectStatic();
    AIBounceAction_Template* bounce = AIBounceAction_Template::CreateNewObjectStatic();
    AIBounceToLayerAction_Template* layer = AIBounceToLayerAction_Template::CreateNewObjectStatic();
    AIBumperAction_Template* bumper = AIBumperAction_Template::CreateNewObjectStatic();
    AIBezierAction_Template* bezier = AIBezierAction_Template::CreateNewObjectStatic();
    AIStickBoneAction_Template* stick = AIStickBoneAction_Template::CreateNewObjectStatic();
    if (filled) {
        fall->m_useRootPos = 1;
        drop->m_duration = 2.5f;
        drop->m_acceleration = 3.f;
        drop->m_maxSpeed = 4.f;
        for (AIFollowActorAction_Template* f : {follow, static_cast<AIFollowActorAction_Template*>(bump)}) {
            f->m_offset = Vec3d(1.f, 2.f, 0.5f);
            f->m_offset2 = Vec3d(-1.f, 0.f, 0.f);
            f->m_stiffness = 40.f;
            f->m_damping = 6.f;
            f->m_faceMovement = 0;
        }
        bounce->m_maxHorizontalSpeed = 3.f;
        bounce->m_bounceForce = 250.f;
        bounce->m_brakeForce = 800.f;
        bounce->m_bounceAngle = 0.5f;
        layer->m_endMarker = StringID("MRK_Land");
        bumper->m_bumpForce = 700.f;
        bezier->m_orientToCurve = 1;
        bezier->m_keepExitSpeed = 1;
        bezier->m_speed = 6.f;
        bezier->m_duration = 1.5f;
        bezier->m_easing = 7;
        stick->m_boneName = StringID("hand_l");
        stick->m_useBoneEnd = 1;
        stick->m_blendTime = 0.25f;
    }
    for (AIAction_Template* a :
         std::initializer_list<AIAction_Template*>{fall, drop, follow, bump, bounce, layer, bumper, bezier, stick})
        b->addAction(a);
    return b;
}

// The data-driven creatures: the generic, simple and timed-spawner AI
// components and the additional behaviours at their defaults and with
// every member and array filled, the movement actions likewise, a behaviour
// list naming an action class nobody registered (refused, naming it) and a
// timed spawner whose clock record is cut short (refused).
template <class Put, class PutRefusedWith, class PutRefused>
void writeDataAISeeds(Put& put, PutRefusedWith& putRefusedWith, PutRefused& putRefused) {
    for (bool filled : {false, true}) {
        ActorTemplateWriter w;
        GenericAIComponent_Template* t = GenericAIComponent_Template::CreateNewObjectStatic();
        t->setBehavior(movementList(filled));
        w.add(t);
        put(filled ? "data_ai_movement_filled" : "data_ai_movement_defaults", w, 1);
    }
    {
        // The spawner template's clock ends the bytes two bytes into its
        // interval (a value found nowhere else in the template).
        ActorTemplateWriter w;
        TimedSpawnerAIComponent_Template* spawner = TimedSpawnerAIComponent_Template::CreateNewObjectStatic();
        spawner->m_spawnerTemplate.m_actorPath = Path("world/demo/actors/drifter.act");
        spawner->m_spawnerTemplate.m_data.m_delay = 0.5f;
        spawner->m_spawnerTemplate.m_data.m_interval = 1.2345678f;
        spawner->m_spawnerTemplate.m_data.m_perBurst = 3;
        spawner->m_preSpawnTime = 0.5f;
        w.add(spawner);
        std::vector<u8> bytes = write(w);
        u32 word = 0;
        const f32 interval = 1.2345678f;
        std::memcpy(&word, &interval, 4);
        bool cut = false;
        for (size_t i = 0; i + 4 <= bytes.size() && !cut; ++i)
            if (bytes[i] == u8(word >> 24) && bytes[i + 1] == u8(word >> 16) && bytes[i + 2] == u8(word >> 8) &&
                bytes[i + 3] == u8(word)) {
                bytes.resize(i + 2);
                cut = true;
            }
        putRefused("data_ai_timed_spawner_cut", bytes, cut);
    }
    {
        ActorTemplateWriter w;
        w.add(GenericAIComponent_Template::CreateNewObjectStatic());
        w.add(SimpleAIComponent_Template::CreateNewObjectStatic());
        w.add(TimedSpawnerAIComponent_Template::CreateNewObjectStatic());
        w.add(AdditionalBehaviorsComponent_Template::CreateNewObjectStatic());
        put("data_ai_defaults", w, 4);
    }
    auto list = [](const char* name) {
        AIPlayActionsBehavior_Template* b = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
        b->setName(StringID(name));
        AIIdleAction_Template* idle = AIIdleAction_Template::CreateNewObjectStatic();
        idle->m_minDuration = 0.5f;
        idle->m_maxDuration = 1.5f;
        b->addAction(idle);
        AIJumpInDirAction_Template* hop = AIJumpInDirAction_Template::CreateNewObjectStatic();
        hop->m_force = Vec2d(90.f, 420.f);
        b->addAction(hop);
        AIBallisticsFixedGravityAction_Template* fly = AIBallisticsFixedGravityAction_Template::CreateNewObjectStatic();
        fly->m_duration = 1.f;
        fly->m_gravity = -10.f;
        b->addAction(fly);
        AIJumpToTargetAction_Template* onto = AIJumpToTargetAction_Template::CreateNewObjectStatic();
        onto->m_duration = 0.f;
        b->addAction(onto);
        AISendEventAction_Template* reset = AISendEventAction_Template::CreateNewObjectStatic();
        reset->setEvent(EventReset::CreateNewObjectStatic());
        b->addAction(reset);
        b->addAction(AIDisableAction_Template::CreateNewObjectStatic());
        b->addAction(AIDestroyAction_Template::CreateNewObjectStatic());
        return b;
    };
    {
        ActorTemplateWriter w;
        GenericAIComponent_Template* roaming = GenericAIComponent_Template::CreateNewObjectStatic();
        AIRoamingBehavior_Template* roam = AIRoamingBehavior_Template::CreateNewObjectStatic();
        roam->setName(StringID("roam"));
        roam->m_turnAction = AIUTurnAction_Template::CreateNewObjectStatic();
        AIWalkInDirAction_Template* walk = AIWalkInDirAction_Template::CreateNewObjectStatic();
        walk->m_walkForce = 6400.f;
        walk->m_minWalkTime = 4.f;
        walk->m_maxWalkTime = 7.f;
        walk->m_flipActor = 1;
        roam->m_walkAction = walk;
        roaming->setBehavior(roam);
        w.add(roaming);
        SimpleAIComponent_Template* simple = SimpleAIComponent_Template::CreateNewObjectStatic();
        simple->m_health = 1;
        simple->setBehavior(list("hop"));
        AIDeathBehavior_Template* death = AIDeathBehavior_Template::CreateNewObjectStatic();
        death->setName(StringID("death"));
        AIFadeAction_Template* fade = AIFadeAction_Template::CreateNewObjectStatic();
        fade->m_duration = 1.f;
        death->addAction(fade);
        simple->m_deathBehavior = death;
        w.add(simple);
        TimedSpawnerAIComponent_Template* spawner = TimedSpawnerAIComponent_Template::CreateNewObjectStatic();
        spawner->m_spawnerTemplate.m_actorPath = Path("world/demo/actors/drifter.act");
        spawner->m_spawnerTemplate.m_data.m_delay = 1.f;
        spawner->m_preSpawnTime = 0.5f;
        spawner->m_inactiveBehavior = list("inactive");
        spawner->m_activeBehavior = list("active");
        spawner->m_preSpawnBehavior = list("pre_spawn");
        spawner->m_spawnBehavior = list("spawn");
        w.add(spawner);
        AdditionalBehaviorsComponent_Template* extras = AdditionalBehaviorsComponent_Template::CreateNewObjectStatic();
        for (const char* name : {"wait", "flee"}) {
            ExternBehaviorData_Template record;
            record.setBehavior(list(name));
            record.m_cutBy.push_back(StringID("roam"));
            record.m_disablePhysics = 1;
            NextBhvData next;
            next.m_previousBehavior = StringID("roam");
            next.m_nextBehavior = StringID("flee");
            record.m_nextBehaviors.push_back(next);
            record.m_defaultNextBehavior = StringID("roam");
            extras->m_externBehaviors.push_back(std::move(record));
        }
        extras->m_startBehavior = StringID("wait");
        extras->m_triggerActivateBehavior = StringID("wait");
        extras->m_triggerDeactivateBehavior = StringID("roam");
        extras->m_useNextBehaviorOnTrigger = 1;
        w.add(extras);
        put("data_ai_filled", w, 4);
    }
    {
        ActorTemplateWriter w;
        GenericAIComponent_Template* t = GenericAIComponent_Template::CreateNewObjectStatic();
        AIPlayActionsBehavior_Template* b = list("unknown");
        b->addAction(FuzzUnlistedAIAction_Template::CreateNewObjectStatic());
        t->setBehavior(b);
        w.add(t);
        putRefusedWith("data_ai_unknown_action", w, ReadFailureCause::UnknownClass,
                       FuzzUnlistedAIAction_Template::GetClassCRCStatic());
    }
}

// Ground creatures and ground enemies: both templates at their defaults and
// with every slot filled, a hit-wall slot of another class (read; left empty
// at load), the attack slot naming a class whose data is not read yet, an
// unknown behaviour class, the game's ground controller, and a ground
// attack whose move-range list declares 2^20 entries over 16 bytes.
template <class Put, class PutRefusedWith, class PutRefused>
void writeGroundSeeds(Put& put, PutRefusedWith& putRefusedWith, PutRefused& putRefused) {
    auto idle = [](f32 seconds) {
        auto* a = AIIdleAction_Template::CreateNewObjectStatic();
        a->m_minDuration = seconds;
        a->m_maxDuration = seconds;
        return a;
    };
    auto sleep = [&]() {
        auto* b = Bor_AISleepBehavior_Template::CreateNewObjectStatic();
        b->m_sleepAction = idle(0.f);
        b->m_wakeUpAction = idle(0.2f);
        return b;
    };
    auto wall = [&]() {
        auto* b = Bor_AIHitWallBehavior_Template::CreateNewObjectStatic();
        b->m_hitWallAction = idle(0.5f);
        return b;
    };
    auto plain = [&](f32 seconds) {
        auto* b = Bor_AIRestoreAngleBehavior_Template::CreateNewObjectStatic();
        b->addAction(idle(seconds));
        return b;
    };
    auto groundFilled = [&]() {
        auto* t = Bor_GroundAIComponent_Template::CreateNewObjectStatic();
        t->m_faction = 1;
        t->m_health = 40;
        t->m_roamBehavior = plain(1.f);
        t->m_runAwayBehavior = plain(2.f);
        t->m_attackBehavior = Bor_AILookatBehavior_Template::CreateNewObjectStatic();
        t->m_receiveHitBehavior = Bor_AIReceiveHitBehavior_Template::CreateNewObjectStatic();
        t->m_deathBehavior = Bor_AIDeathBehavior_Template::CreateNewObjectStatic();
        t->m_crushBehavior = plain(0.5f);
        t->m_murkelifiedBehavior = plain(3.f);
        t->m_releasedBehavior = plain(0.25f);
        t->m_sleepBehavior = sleep();
        t->m_spawnBehavior = plain(0.1f);
        t->m_floatBehavior = plain(4.f);
        t->m_closeRangeAttackBehavior = plain(0.3f);
        t->m_hitWallBehavior = wall();
        t->m_detectionBox = AABB(Vec2d(-3.f, -1.f), Vec2d(6.f, 3.f));
        t->m_runAwayEnemyCount = 2;
        t->m_roamTimeBeforeSleep = 5.f;
        t->m_sleepDuration = 2.f;
        t->m_spawneePath = Path("world/demo/actors/murkel.act");
        t->m_startMurkelified = 1;
        t->m_murkelBone = StringID("B_Head");
        t->m_attackDelayMax = 0.5f;
        t->m_hitShape = new PhysShapeCircle(0.8f);
        t->m_rehitOnHit = 0;
        return t;
    };
    {
        ActorTemplateWriter w;
        w.add(Bor_GroundAIComponent_Template::CreateNewObjectStatic());
        put("ground_creature_defaults", w, 1);
    }
    {
        ActorTemplateWriter w;
        w.add(groundFilled());
        put("ground_creature_filled", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* t = groundFilled();
        delete t->m_hitWallBehavior;
        t->m_hitWallBehavior = sleep();
        w.add(t);
        put("ground_creature_hitwall_of_another_class", w, 1);
    }
    // The ground walkers' roam and attack in the creature's slots: at their
    // defaults, with every slot filled, and an attack list of three entries
    // whose middle one has no action.
    auto walkerIdle = [] { return AIIdleAction_Template::CreateNewObjectStatic(); };
    auto fillMovement = [&](Bor_AIGroundBaseMovementBehavior_Template* t) {
        t->m_idle = walkerIdle();
        t->m_move = AIWalkInDirAction_Template::CreateNewObjectStatic();
        t->m_uturn = walkerIdle();
        t->m_bounceToLayer = AIBounceToLayerAction_Template::CreateNewObjectStatic();
        t->m_bounce = AIBumperAction_Template::CreateNewObjectStatic();
    };
    {
        ActorTemplateWriter w;
        auto* t = groundFilled();
        delete t->m_roamBehavior;
        t->m_roamBehavior = Bor_AIGroundRoamBehavior_Template::CreateNewObjectStatic();
        delete t->m_attackBehavior;
        t->m_attackBehavior = Bor_AIGroundAttackBehavior_Template::CreateNewObjectStatic();
        w.add(t);
        put("ground_walker_roam_attack_defaults", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* t = groundFilled();
        auto* roam = Bor_AIGroundRoamBehavior_Template::CreateNewObjectStatic();
        fillMovement(roam);
        roam->m_fall = walkerIdle();
        roam->m_jumpUp = walkerIdle();
        roam->m_jumpDown = walkerIdle();
        roam->m_walkEndPause = walkerIdle();
        roam->m_slopePause = walkerIdle();
        roam->m_blockedPause = walkerIdle();
        roam->m_hitWall = walkerIdle();
        roam->m_defaultPause = walkerIdle();
        roam->m_waypointId = StringID("back");
        delete t->m_roamBehavior;
        t->m_roamBehavior = roam;
        auto* attack = Bor_AIGroundAttackBehavior_Template::CreateNewObjectStatic();
        fillMovement(attack);
        attack->m_detect = walkerIdle();
        attack->m_backDetect = walkerIdle();
        attack->m_jump = walkerIdle();
        attack->m_fall = walkerIdle();
        attack->m_giveUp = walkerIdle();
        attack->m_outOfRange = walkerIdle();
        for (int i = 0; i < 3; ++i) {
            Bor_AIGroundAttackBehavior_Template::AttackData e;
            e.m_area = AABB(Vec2d(0.5f, -1.f), Vec2d(2.f + f32(i), 1.f));
            if (i != 1)
                e.m_action = Bor_AIPerformHitPunchAction_Template::CreateNewObjectStatic();
            attack->m_attacks.push_back(std::move(e));
        }
        attack->m_moveRanges.resize(2);
        attack->m_moveRanges[0].m_maxOffset = 0.5f;
        delete t->m_attackBehavior;
        t->m_attackBehavior = attack;
        w.add(t);
        put("ground_walker_roam_attack_filled", w, 1);
    }
    // The follow, Murkeled, run-away and Murkel attack in the creature's
    // slots: at their defaults and with every slot filled.
    auto followers = [&](bool filled) {
        auto* t = groundFilled();
        auto* follow = Bor_AIGroundFollowBehavior_Template::CreateNewObjectStatic();
        auto* murkeled = Bor_AIGroundMurkeledBehavior_Template::CreateNewObjectStatic();
        auto* run = Bor_AIGroundRunAwayBehavior_Template::CreateNewObjectStatic();
        auto* murkel = Bor_AIMurkelAttackBehavior_Template::CreateNewObjectStatic();
        if (filled) {
            for (Bor_AIGroundRoamBehavior_Template* roam :
                 {static_cast<Bor_AIGroundRoamBehavior_Template*>(follow),
                  static_cast<Bor_AIGroundRoamBehavior_Template*>(murkeled)}) {
                fillMovement(roam);
                roam->m_fall = walkerIdle();
                roam->m_jumpUp = walkerIdle();
                roam->m_jumpDown = walkerIdle();
                roam->m_walkEndPause = walkerIdle();
                roam->m_slopePause = walkerIdle();
                roam->m_blockedPause = walkerIdle();
                roam->m_hitWall = walkerIdle();
                roam->m_defaultPause = walkerIdle();
            }
            follow->m_detect = walkerIdle();
            follow->m_giveUp = walkerIdle();
            follow->m_giveUpRange = 7.f;
            murkeled->m_hitPointA = Vec2d(0.75f, -0.25f);
            murkeled->m_punchType = 42; // outside the listed types: kept
            fillMovement(run);
            run->m_jump = walkerIdle();
            run->m_edgeJump = walkerIdle();
            run->m_fall = walkerIdle();
            fillMovement(murkel);
            murkel->m_detect = walkerIdle();
            murkel->m_backDetect = walkerIdle();
            murkel->m_fall = walkerIdle();
            murkel->m_giveUp = walkerIdle();
            murkel->m_outOfRange = walkerIdle();
            murkel->m_attack = Bor_AIPerformHitPunchAction_Template::CreateNewObjectStatic();
            murkel->m_travelAttack = Bor_AIPerformHitPunchAction_Template::CreateNewObjectStatic();
            murkel->m_moveRanges.resize(3);
            murkel->m_moveRanges[0].m_maxOffset = 0.25f;
            murkel->m_moveRanges[1].m_maxOffset = 1.5f;
        }
        delete t->m_roamBehavior;
        t->m_roamBehavior = follow;
        delete t->m_murkelifiedBehavior;
        t->m_murkelifiedBehavior = murkeled;
        delete t->m_runAwayBehavior;
        t->m_runAwayBehavior = run;
        delete t->m_attackBehavior;
        t->m_attackBehavior = murkel;
        return t;
    };
    {
        ActorTemplateWriter w;
        w.add(followers(false));
        put("ground_walker_follow_flee_murkel_defaults", w, 1);
    }
    {
        ActorTemplateWriter w;
        w.add(followers(true));
        put("ground_walker_follow_flee_murkel_filled", w, 1);
    }
    {
        // Two move ranges of marked values (16 bytes), their count turned
        // into 2^20: the counted read finds too few bytes left and fails.
        ActorTemplateWriter w;
        auto* t = groundFilled();
        auto* attack = Bor_AIGroundAttackBehavior_Template::CreateNewObjectStatic();
        attack->m_moveRanges.resize(2);
        attack->m_moveRanges[0].m_maxOffset = 123.25f; // 0x42F68000
        attack->m_moveRanges[0].m_speedFactor = 7.5f;
        attack->m_moveRanges[1].m_maxOffset = 123.25f;
        attack->m_moveRanges[1].m_speedFactor = 7.5f;
        delete t->m_attackBehavior;
        t->m_attackBehavior = attack;
        w.add(t);
        std::vector<u8> bytes = write(w);
        bool patched = false;
        const u8 head[] = {0x00, 0x00, 0x00, 0x02, 0x42, 0xF6, 0x80, 0x00};
        for (size_t i = 0; i + sizeof(head) <= bytes.size() && !patched; ++i)
            if (std::memcmp(&bytes[i], head, sizeof(head)) == 0) {
                bytes[i + 1] = 0x10;
                bytes[i + 3] = 0x00;
                patched = true;
            }
        putRefused("ground_attack_move_ranges_claimed", bytes, patched);
    }
    {
        ActorTemplateWriter w;
        auto* t = groundFilled();
        delete t->m_floatBehavior;
        t->m_floatBehavior = FuzzUnlistedAIBehavior_Template::CreateNewObjectStatic();
        w.add(t);
        putRefusedWith("ground_creature_unknown_behavior", w, ReadFailureCause::UnknownClass,
                       FuzzUnlistedAIBehavior_Template::GetClassCRCStatic());
    }
    auto enemyFilled = [&]() {
        auto* t = Bor_GroundEnemyAIComponent_Template::CreateNewObjectStatic();
        t->m_faction = 1;
        t->m_health = 20;
        t->m_roamBehavior = plain(1.f);
        t->m_receiveHitBehavior = Bor_AIReceiveHitBehavior_Template::CreateNewObjectStatic();
        t->m_deathBehavior = Bor_AIDeathBehavior_Template::CreateNewObjectStatic();
        t->m_crushBehavior = plain(0.5f);
        t->m_spawnBehavior = plain(0.1f);
        t->m_closeRangeAttackBehavior = plain(0.3f);
        t->m_hitWallBehavior = wall();
        t->m_sleepBehavior = sleep();
        t->m_hitShape = new PhysShapeCircle(0.6f);
        t->m_touchPushForce = 400.f;
        t->m_dieInSwimRegion = 0;
        t->m_groundSnapDistance = 3.f;
        t->m_freezeBoundOnHit = 1;
        t->m_touchOnlyOnGround = 1;
        t->m_ownHitRewardTag = 1;
        return t;
    };
    {
        ActorTemplateWriter w;
        w.add(Bor_GroundEnemyAIComponent_Template::CreateNewObjectStatic());
        put("ground_enemy_defaults", w, 1);
    }
    {
        ActorTemplateWriter w;
        w.add(enemyFilled());
        put("ground_enemy_filled", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* t = enemyFilled();
        delete t->m_sleepBehavior;
        t->m_sleepBehavior = wall();
        delete t->m_receiveHitBehavior;
        t->m_receiveHitBehavior = plain(0.2f);
        w.add(t);
        put("ground_enemy_slots_of_other_classes", w, 1);
    }
    {
        ActorTemplateWriter w;
        w.add(Bor_GroundAIControllerComponent_Template::CreateNewObjectStatic());
        put("ground_game_controller_defaults", w, 1);
    }
}

// The Grumbels: the component and the hat at their defaults and filled (the
// roam, static, wind and drowning behaviours in the slots, every action
// slot filled), and a hat whose swim slot names a behaviour that is no
// water behaviour (it reads; the load drops it).
template <class Put>
void writeGrumbelSeeds(Put& put) {
    auto idle = [] { return AIIdleAction_Template::CreateNewObjectStatic(); };
    auto roamFilled = [&]() {
        auto* r = Bor_AIGrumbelRoamBehavior_Template::CreateNewObjectStatic();
        r->m_idle = idle();
        r->m_move = AIWalkInDirAction_Template::CreateNewObjectStatic();
        r->m_uturn = idle();
        r->m_bounceToLayer = AIBounceToLayerAction_Template::CreateNewObjectStatic();
        r->m_bounce = AIBumperAction_Template::CreateNewObjectStatic();
        r->m_fall = idle();
        r->m_pause = idle();
        r->m_attack = Bor_AIPerformHitPunchAction_Template::CreateNewObjectStatic();
        r->m_uturnCooldown = 0.5f;
        r->m_detectionBox = AABB(Vec2d(0.f, -1.f), Vec2d(3.f, 2.f));
        return r;
    };
    auto drowningFilled = [&]() {
        auto* d = Bor_AIGrumbelDrowningBehavior_Template::CreateNewObjectStatic();
        d->m_waterGravityMultiplier = 0.3f;
        d->m_drown = idle();
        d->m_drowned = idle();
        return d;
    };
    {
        ActorTemplateWriter w;
        w.add(Bor_GrumbelAIComponent2_Template::CreateNewObjectStatic());
        put("grumbel_defaults", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* t = Bor_GrumbelAIComponent2_Template::CreateNewObjectStatic();
        t->m_faction = 1;
        t->m_health = 30;
        t->m_roamBehavior = roamFilled();
        t->m_deathBehavior = drowningFilled();
        auto* st = Bor_AIGrumbelStaticBehavior_Template::CreateNewObjectStatic();
        st->m_idle = idle();
        st->m_uturn = idle();
        st->m_aggro = idle();
        st->m_attack = Bor_AIPerformHitPunchAction_Template::CreateNewObjectStatic();
        st->m_aggroRange = 6.f;
        st->m_attackRange = AABB(Vec2d(0.5f, -1.f), Vec2d(2.f, 1.f));
        t->m_closeRangeAttackBehavior = st;
        auto* wind = Bor_AIGrumbelWindBehavior_Template::CreateNewObjectStatic();
        wind->m_idle = idle();
        wind->m_move = AIWalkInDirAction_Template::CreateNewObjectStatic();
        wind->m_uturn = idle();
        t->m_crushBehavior = wind;
        t->m_hitShape = new PhysShapeCircle(0.7f);
        t->m_bounceAttackersFromAbove = 1;
        t->m_bounceHeightMargin = 1.5f;
        w.add(t);
        put("grumbel_filled", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* t = Bor_GrumbelAIComponent2_Template::CreateNewObjectStatic();
        t->m_roamBehavior = Bor_AIGrumbelRoamBehavior_Template::CreateNewObjectStatic();
        t->m_deathBehavior = Bor_AIGrumbelDrowningBehavior_Template::CreateNewObjectStatic();
        t->m_closeRangeAttackBehavior = Bor_AIGrumbelStaticBehavior_Template::CreateNewObjectStatic();
        t->m_crushBehavior = Bor_AIGrumbelWindBehavior_Template::CreateNewObjectStatic();
        w.add(t);
        put("grumbel_behaviours_defaults", w, 1);
    }
    {
        ActorTemplateWriter w;
        w.add(Bor_GrumbelHatAIComponent_Template::CreateNewObjectStatic());
        put("grumbel_hat_defaults", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* t = Bor_GrumbelHatAIComponent_Template::CreateNewObjectStatic();
        t->m_faction = 1;
        t->m_roamBehavior = roamFilled();
        t->m_swimBehavior = drowningFilled();
        w.add(t);
        put("grumbel_hat_filled", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* t = Bor_GrumbelHatAIComponent_Template::CreateNewObjectStatic();
        t->m_roamBehavior = roamFilled();
        t->m_swimBehavior = Bor_AIGrumbelStaticBehavior_Template::CreateNewObjectStatic();
        w.add(t);
        put("grumbel_hat_swim_not_water", w, 1);
    }
}

// The creatures and traps fixed in the level: the Vorrix's mind and routine
// and the dark bird at their defaults and filled, the hot sauce, the umbrella
// and the utensil trap in a fixed mind at their defaults and filled, a Vorrix
// slot naming an unknown action class, and a utensil record written with a
// behaviour name in front, which its reader (the record has none) refuses.
template <class Put, class PutRefused, class PutRefusedWith>
void writeFixedCreatureSeeds(Put& put, PutRefused& putRefused, PutRefusedWith& putRefusedWith) {
    auto playAnim = [] { return AIPlayAnimAction_Template::CreateNewObjectStatic(); };
    auto vorrixRoutine = [&] {
        auto* r = Bor_AIMurkelusVorrixBehavior_Template::CreateNewObjectStatic();
        r->setName(StringID("vorrix"));
        r->m_lookAction = playAnim();
        r->m_spotAction = playAnim();
        r->m_chargeAction = playAnim();
        r->m_attackAction = Bor_AIPerformHitPolylinePunchAction_Template::CreateNewObjectStatic();
        r->m_recoverAction = playAnim();
        r->m_detectRange = 6.f;
        r->m_detectAngle = Angle(0.8f);
        r->m_spotDelay = 1.f;
        r->m_extendSpeed = 20.f;
        r->m_retractSpeed = 30.f;
        r->m_recoverTime = 1.5f;
        r->m_chargeTime = 0.25f;
        return r;
    };
    {
        ActorTemplateWriter w;
        w.add(Bor_VorrixAIComponent_Template::CreateNewObjectStatic());
        put("vorrix_defaults", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* t = Bor_VorrixAIComponent_Template::CreateNewObjectStatic();
        t->m_faction = 1;
        t->m_defaultBehavior = vorrixRoutine();
        t->m_receiveHitBehavior = Bor_AIReceiveHitBehavior_Template::CreateNewObjectStatic();
        t->m_deathBehavior = Bor_AIDeathBehavior_Template::CreateNewObjectStatic();
        t->m_hurtBehavior = Bor_AIDeathBehavior_Template::CreateNewObjectStatic();
        t->m_maxStackedHits = 2;
        w.add(t);
        put("vorrix_filled", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* t = Bor_VorrixAIComponent_Template::CreateNewObjectStatic();
        auto* r = vorrixRoutine();
        delete r->m_chargeAction;
        r->m_chargeAction = FuzzUnlistedAIAction_Template::CreateNewObjectStatic();
        t->m_defaultBehavior = r;
        w.add(t);
        putRefusedWith("vorrix_unknown_action", w, ReadFailureCause::UnknownClass,
                       FuzzUnlistedAIAction_Template::GetClassCRCStatic());
    }
    {
        ActorTemplateWriter w;
        w.add(Bor_DarkBirdAIComponent_Template::CreateNewObjectStatic());
        put("dark_bird_defaults", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* t = Bor_DarkBirdAIComponent_Template::CreateNewObjectStatic();
        t->m_faction = 1;
        t->m_roamBehavior = Bor_AIDeathBehavior_Template::CreateNewObjectStatic();
        t->m_receiveHitBehavior = Bor_AIReceiveHitBehavior_Template::CreateNewObjectStatic();
        t->m_flyOffset = Vec3d(-2.f, 3.f, 0.5f);
        t->m_detachOnDeath = 1;
        t->m_leaveBehavior = Bor_AIDeathBehavior_Template::CreateNewObjectStatic();
        t->m_bounceBehavior = Bor_AIDeathBehavior_Template::CreateNewObjectStatic();
        w.add(t);
        put("dark_bird_filled", w, 1);
    }
    auto fixed = [](TemplateAIBehavior* b) {
        auto* t = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
        t->m_behavior = b;
        return t;
    };
    auto harissa = [&] {
        auto* h = Bor_AIHarissaToggleBehavior_Template::CreateNewObjectStatic();
        h->setName(StringID("harissa"));
        h->m_off = playAnim();
        h->m_on = playAnim();
        h->m_hit = playAnim();
        h->m_flameFx = StringID("flame");
        h->m_openAnim = StringID("open");
        h->m_burnAnim = StringID("burn");
        h->m_closeAnim = StringID("close");
        h->m_minWeight = 0.5f;
        h->m_punchOnDuration = 2.f;
        h->m_hitOnDuration = 0.5f;
        return h;
    };
    auto umbrella = [&] {
        auto* u = Bor_AIUmbrellaBehavior_Template::CreateNewObjectStatic();
        u->setName(StringID("umbrella"));
        u->m_open = playAnim();
        u->m_closed = playAnim();
        u->m_opening = playAnim();
        u->m_closing = playAnim();
        u->m_warning = playAnim();
        u->m_closedDuration = 1.f;
        u->m_warningDuration = 0.5f;
        u->m_weightThreshold = 1.f;
        u->m_automatic = 1;
        return u;
    };
    auto utensil = [&] {
        auto* u = Bor_AIUtensilTrapBehavior_Template::CreateNewObjectStatic();
        u->m_stickMargin = 0.5f;
        u->m_flightSpeed = 12.f;
        u->m_armed = playAnim();
        u->m_trigger = playAnim();
        u->m_flight = playAnim();
        u->m_strike = playAnim();
        u->m_stuck = playAnim();
        u->m_creditTriggeringPlayer = 1;
        return u;
    };
    const struct {
        const char* name;
        TemplateAIBehavior* (*make)();
    } behaviours[] = {
        {"harissa_defaults",
         [] {
             return static_cast<TemplateAIBehavior*>(Bor_AIHarissaToggleBehavior_Template::CreateNewObjectStatic());
         }},
        {"umbrella_defaults",
         [] { return static_cast<TemplateAIBehavior*>(Bor_AIUmbrellaBehavior_Template::CreateNewObjectStatic()); }},
        {"utensil_trap_defaults",
         [] { return static_cast<TemplateAIBehavior*>(Bor_AIUtensilTrapBehavior_Template::CreateNewObjectStatic()); }},
    };
    for (const auto& b : behaviours) {
        ActorTemplateWriter w;
        w.add(fixed(b.make()));
        put(b.name, w, 1);
    }
    {
        ActorTemplateWriter w;
        w.add(fixed(harissa()));
        put("harissa_filled", w, 1);
    }
    {
        ActorTemplateWriter w;
        w.add(fixed(umbrella()));
        put("umbrella_filled", w, 1);
    }
    {
        ActorTemplateWriter w;
        w.add(fixed(utensil()));
        put("utensil_trap_filled", w, 1);
    }
    {
        // A name word after the utensil's class: every field is read one word
        // early, and the first action slot's class (the speed's bits) names
        // nothing, so the read fails there instead of misaligning.
        ActorTemplateWriter w;
        w.add(fixed(utensil()));
        std::vector<u8> bytes = write(w);
        const u32 crc = Bor_AIUtensilTrapBehavior_Template::GetClassCRCStatic();
        bool patched = false;
        for (size_t i = 0; i + 4 <= bytes.size() && !patched; ++i)
            if (bytes[i] == u8(crc >> 24) && bytes[i + 1] == u8(crc >> 16) && bytes[i + 2] == u8(crc >> 8) &&
                bytes[i + 3] == u8(crc)) {
                const u32 name = StringID("utensil").getId();
                const u8 word[4] = {u8(name >> 24), u8(name >> 16), u8(name >> 8), u8(name)};
                bytes.insert(bytes.begin() + std::ptrdiff_t(i + 4), word, word + 4);
                patched = true;
            }
        putRefused("utensil_trap_read_with_a_name", bytes, patched);
    }
}

// The shooter's vacuum: the shooter controller (41 fields, the vacuum
// skill's group and the two displays) and the vacuumable actor's parameters
// (two nested groups, four behaviours, three events, the stack data), at
// their defaults and filled; the filled ones with a force modifier whose
// outline polyline is named (its 16-point frames are refused at run time,
// not here) and a stack size of 0xFFFFFFFF; the parameters cut inside the
// stack data and with a behaviour of a class nobody registered (refused).
template <class Put, class PutRefused>
void writeShooterVacuumSeeds(Put& put, PutRefused& putRefused) {
    {
        ActorTemplateWriter w;
        w.add(Bor_ShooterControllerComponent_Template::CreateNewObjectStatic());
        w.add(Bor_ShooterActorParameterComponent_Template::CreateNewObjectStatic());
        put("shooter_vacuum_defaults", w, 2);
    }
    auto filledController = [] {
        auto* c = Bor_ShooterControllerComponent_Template::CreateNewObjectStatic();
        c->m_bankState = 1;
        c->m_moveSpeedMax = 12.f;
        c->m_mouthBone = StringID("mouth");
        c->m_swallowBone = StringID("belly");
        c->m_vacuum.m_forceModifier.m_shapeType = PhysForceModifier::ShapeType_Polyline;
        c->m_vacuum.m_forceModifier.m_polylineData.m_polylineName = StringID("vacuum_16_points");
        c->m_vacuum.m_stackCapacity = 7;
        c->m_vacuum.m_replaceOldest = 1;
        c->m_vacuum.m_strength = 2.f;
        c->m_baseShotPath = Path("world/demo/shooter_shot.act");
        c->m_deathSpawnPath = Path("world/demo/actors/seed.act");
        c->m_perUseCapacity = 1;
        c->m_releaseToStop = 1;
        return c;
    };
    auto filledParameters = [] {
        auto* p = Bor_ShooterActorParameterComponent_Template::CreateNewObjectStatic();
        p->m_gaugeThresholdNear = 0.25f;
        p->m_gaugeThresholdFar = 0.75f;
        p->m_ejectedBehavior = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
        p->m_counterBehaviorName = StringID("counter");
        p->m_vacuumFx[0] = StringID("fx_influence");
        p->m_swallowReward = new Bor_EventSpawnRewardGlet();
        p->m_deathSpawnPath = Path("world/demo/actors/seed.act");
        p->m_deathSpawnCount = 3;
        p->m_stackData.m_stackSize = 0xFFFFFFFFu;
        p->m_stackData.m_spawnPath = Path("world/demo/shooter_shot.act");
        p->m_stackData.m_projectileCount = 3;
        p->m_stackData.m_unique = 1;
        p->m_stackData.m_id = StringID("pod");
        p->m_swallowHit = new PunchStim();
        p->m_counterHit = new PunchStim();
        return p;
    };
    {
        ActorTemplateWriter w;
        w.add(filledController());
        w.add(filledParameters());
        put("shooter_vacuum_filled", w, 2);
    }
    {
        // Cut just after the stack data's projectile count (3).
        ActorTemplateWriter w;
        w.add(filledParameters());
        std::vector<u8> bytes = write(w);
        bool patched = false;
        const u8 mark[] = {0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01}; // count 3, unique 1
        for (size_t i = 0; i + sizeof(mark) <= bytes.size() && !patched; ++i)
            if (std::memcmp(&bytes[i], mark, sizeof(mark)) == 0) {
                bytes.resize(i + 4);
                patched = true;
            }
        putRefused("shooter_parameters_cut_in_stack_data", bytes, patched);
    }
    {
        ActorTemplateWriter w;
        w.add(filledParameters());
        std::vector<u8> bytes = write(w);
        const bool patched = zokfuzz::renameClass(bytes, AIPlayActionsBehavior_Template::GetClassCRCStatic());
        putRefused("shooter_parameters_unknown_behaviour", bytes, patched);
    }
}

// The shooter's enemy behaviours: a creature whose default behaviour
// vacuums (the embedded vacuum skill's group, three actions, its markers,
// mouth bone and a spit direction of (0, 0)) beside a vacuumable actor whose
// ejected behaviour flies a projectile action for two hits; the vacuum
// behaviour cut just after its spit marker (refused).
template <class Put, class PutRefused>
void writeShooterBehaviorSeeds(Put& put, PutRefused& putRefused) {
    auto vacuumer = [] {
        auto* b = Bor_AIShooterVacuumBehavior_Template::CreateNewObjectStatic();
        b->setName(StringID("vacuum"));
        b->m_vacuum.m_forceModifier.m_shapeType = PhysForceModifier::ShapeType_Polyline;
        b->m_vacuum.m_forceModifier.m_polylineData.m_polylineName = StringID("vacuum");
        b->m_vacuum.m_stackCapacity = 3;
        b->m_waitAction = Bor_AIFlyIdleAction_Template::CreateNewObjectStatic();
        b->m_vacuumAction = Bor_AIFlyIdleAction_Template::CreateNewObjectStatic();
        b->m_spitAction = Bor_AIFlyIdleAction_Template::CreateNewObjectStatic();
        b->m_spitMarker = StringID("spit_marker");
        b->m_mouthBone = StringID("mouth");
        b->m_vacuumMarker = StringID("vacuum_marker");
        auto* t = Bor_SimpleAIComponent_Template::CreateNewObjectStatic();
        t->m_defaultBehavior = b;
        return t;
    };
    {
        ActorTemplateWriter w;
        w.add(vacuumer());
        auto* p = Bor_ShooterActorParameterComponent_Template::CreateNewObjectStatic();
        auto* e = Bor_AIShooterEjectedBehavior_Template::CreateNewObjectStatic();
        auto* flight = Bor_AIShooterProjectileAction_Template::CreateNewObjectStatic();
        flight->m_bullet.m_velocity = Vec2d(8.f, 0.f);
        e->m_projectileAction = flight;
        e->m_retireWhenDone = 0;
        e->m_killAtEnd = 1;
        e->m_maxHits = 2;
        e->m_behaviorAfterHits = StringID("death");
        e->m_behaviorAfterFlight = StringID("idle");
        p->m_ejectedBehavior = e;
        w.add(p);
        put("shooter_enemy_behaviours", w, 2);
    }
    {
        ActorTemplateWriter w;
        w.add(vacuumer());
        std::vector<u8> bytes = write(w);
        const u32 id = StringID("spit_marker").getId();
        const u8 mark[4] = {u8(id >> 24), u8(id >> 16), u8(id >> 8), u8(id)};
        bool patched = false;
        for (size_t i = 0; i + 4 <= bytes.size() && !patched; ++i)
            if (std::memcmp(&bytes[i], mark, 4) == 0) {
                bytes.resize(i + 4);
                patched = true;
            }
        putRefused("shooter_vacuum_behaviour_cut", bytes, patched);
    }
}

// The shooter's waves: a spawner at its defaults and one filled (a spawn
// bank whose entry carries a modifier's data event, two tween sets, both
// reward paths and a reward event counting 0 rewards) beside a modifier
// with its tween sets; the filled spawner cut inside its reward event
// (refused).
template <class Put, class PutRefused>
void writeShooterWaveSeeds(Put& put, PutRefused& putRefused) {
    {
        ActorTemplateWriter w;
        w.add(Bor_ShooterSpawnerComponent_Template::CreateNewObjectStatic());
        w.add(Bor_ShooterSpawnerModifierComponent_Template::CreateNewObjectStatic());
        put("shooter_wave_defaults", w, 2);
    }
    auto filled = [] {
        auto* t = Bor_ShooterSpawnerComponent_Template::CreateNewObjectStatic();
        t->m_data.m_perBurst = 12;
        t->m_data.m_bursts = 1;
        t->setStartEvent(new EventTrigger());
        ActorSpawnBank_Template::ActorSpawnData entry;
        entry.m_id = StringID("flyer");
        entry.m_actorPath = Path("world/demo/shooter_flyer_enemy.act");
        entry.m_values[0] = 1;
        entry.m_flags = 3;
        auto* data = new Bor_EventShooterSpawnerDataSet();
        data->setInterval(0.25f);
        entry.m_event = data;
        t->m_spawnBank.m_spawns.push_back(entry);
        t->m_tweenSets.push_back(StringID("swoop"));
        t->m_tweenSets.push_back(StringID("dive"));
        t->m_cameraRelative = 1;
        t->m_smallReward = Path("world/demo/actors/seed.act");
        t->m_bigReward = Path("world/demo/actors/seed.act");
        auto* reward = new Bor_EventSpawnRewardGlet();
        reward->m_numRewards = 0;
        t->setRewardEvent(reward);
        return t;
    };
    {
        ActorTemplateWriter w;
        w.add(filled());
        auto* m = Bor_ShooterSpawnerModifierComponent_Template::CreateNewObjectStatic();
        m->m_data.m_perBurst = 4;
        m->m_sendOnTrigger = 1;
        m->m_tweenSets.push_back(StringID("swoop"));
        w.add(m);
        put("shooter_wave_filled", w, 2);
    }
    {
        ActorTemplateWriter w;
        w.add(filled());
        std::vector<u8> bytes = write(w);
        const u32 crc = Bor_EventSpawnRewardGlet::GetClassCRCStatic();
        const u8 mark[4] = {u8(crc >> 24), u8(crc >> 16), u8(crc >> 8), u8(crc)};
        bool patched = false;
        for (size_t i = 0; i + 4 <= bytes.size() && !patched; ++i)
            if (std::memcmp(&bytes[i], mark, 4) == 0) {
                bytes.resize(i + 8);
                patched = true;
            }
        putRefused("shooter_wave_cut_in_reward", bytes, patched);
    }
}

// The shooter checkpoint: at its defaults (no game-mode parameters), and
// filled (switch point, exit, the view-edge column, two character offsets,
// the shooter parameters with two players' shooter actors, an animation
// scale); the filled one with the parameters' count claiming more players
// than bytes are left, and with parameters of a class nobody registered:
// both refused.
template <class Put, class PutRefused>
void writeShooterCheckpointSeeds(Put& put, PutRefused& putRefused) {
    {
        ActorTemplateWriter w;
        w.add(Bor_ShooterCheckPointComponent_Template::CreateNewObjectStatic());
        put("shooter_checkpoint_defaults", w, 1);
    }
    auto filled = [] {
        auto* c = Bor_ShooterCheckPointComponent_Template::CreateNewObjectStatic();
        c->m_switchPoint = 1;
        c->m_exit = 1;
        c->m_spawnAtViewEdge = 1;
        c->m_edgeMargin = 2.f;
        c->m_playerSpacing = 1.25f;
        for (const char* id : {"hero", "buddy"}) {
            Bor_ShooterCheckPointComponent_Template::PlayerSpawnPos offset;
            offset.m_playerID = StringID(id);
            offset.m_offset = Vec2d(0.5f, 1.5f);
            c->m_playerSpawnOffsets.push_back(offset);
        }
        auto* params = new Bor_ShooterGameModeParameters();
        for (const char* id : {"hero", "buddy"}) {
            Bor_ShooterGameModeParameters::PlayerData data;
            data.m_playerID = StringID(id);
            data.m_actor = Path("world/demo/shooter_hero.act");
            params->m_playerData.push_back(data);
        }
        c->m_gameModeParameters = params;
        c->m_animScale = 0.75f;
        return c;
    };
    {
        ActorTemplateWriter w;
        w.add(filled());
        put("shooter_checkpoint_filled", w, 1);
    }
    {
        // The parameters' player count (2, just after their class CRC)
        // raised past the bytes left.
        ActorTemplateWriter w;
        w.add(filled());
        std::vector<u8> bytes = write(w);
        const u32 crc = Bor_ShooterGameModeParameters::GetClassCRCStatic();
        const u8 mark[] = {u8(crc >> 24), u8(crc >> 16), u8(crc >> 8), u8(crc), 0x00, 0x00, 0x00, 0x02};
        bool patched = false;
        for (size_t i = 0; i + sizeof(mark) <= bytes.size() && !patched; ++i)
            if (std::memcmp(&bytes[i], mark, sizeof(mark)) == 0) {
                bytes[i + 4] = 0x7F;
                bytes[i + 7] = 0xFF;
                patched = true;
            }
        putRefused("shooter_checkpoint_players_past_the_bytes", bytes, patched);
    }
    {
        ActorTemplateWriter w;
        w.add(filled());
        std::vector<u8> bytes = write(w);
        const bool patched = zokfuzz::renameClass(bytes, Bor_ShooterGameModeParameters::GetClassCRCStatic());
        putRefused("shooter_checkpoint_unknown_parameters", bytes, patched);
    }
}

} // namespace

// The waiter's template written in the order its members are declared
// (fall, attack, patrol, crushed, uturnWalk) under the waiter's own class:
// a reader must take it in the stored order (fall, patrol, attack ...).
class FuzzWaiterDeclaredOrder_Template : public Bor_AISkorboWaiterBehavior_Template {
public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override {
        Bor_AIGroundBaseMovementBehavior_Template::SerializeImpl(serializer, flags);
        AIAction_Template::SerializeMember(serializer, m_fall, flags);
        AIAction_Template::SerializeMember(serializer, m_attack, flags);
        AIAction_Template::SerializeMember(serializer, m_patrol, flags);
        AIAction_Template::SerializeMember(serializer, m_crushed, flags);
        AIAction_Template::SerializeMember(serializer, m_uturnWalk, flags);
        Bor_AISkorboPatrolBehavior_Template::serializeBox(serializer, m_targetBox);
        serializer->Serialize(nullptr, m_flamesFx);
        serializer->Serialize(nullptr, m_catchAnim);
        serializer->Serialize(nullptr, m_crushSpeed);
        serializer->Serialize(nullptr, m_targetDelay);
        serializer->Serialize(nullptr, m_brakeFactor);
    }
};

// The Skorbos and the robot: the patrol and the robot in a ground enemy's
// roam slot, the static Skorbo and the waiter as a fixed creature's
// behaviour, each at its defaults and with every slot filled; the waiter
// written in its declared order; an unknown action class in the patrol.
template <class Put, class PutRefusedWith>
void writeSkorboSeeds(Put& put, PutRefusedWith& putRefusedWith) {
    auto idle = [] { return AIIdleAction_Template::CreateNewObjectStatic(); };
    auto movement = [&](Bor_AIGroundBaseMovementBehavior_Template* t) {
        t->m_idle = idle();
        t->m_move = AIWalkInDirAction_Template::CreateNewObjectStatic();
        t->m_uturn = idle();
        t->m_bounceToLayer = AIBounceToLayerAction_Template::CreateNewObjectStatic();
        t->m_bounce = AIBumperAction_Template::CreateNewObjectStatic();
    };
    auto patrol = [&](Bor_AISkorboPatrolBehavior_Template* t, bool filled) {
        if (filled) {
            movement(t);
            t->m_fall = idle();
            t->m_pause = idle();
            t->m_attack = Bor_AIPerformHitPunchAction_Template::CreateNewObjectStatic();
            t->m_uturnCooldown = 0.5f;
            t->m_detectionBox = AABB(Vec2d(-2.f, -1.f), Vec2d(5.f, 2.f));
        }
        return t;
    };
    auto enemy = [](TemplateAIBehavior* roam) {
        auto* t = Bor_GroundEnemyAIComponent_Template::CreateNewObjectStatic();
        t->m_faction = 1;
        t->m_roamBehavior = roam;
        return t;
    };
    auto fixed = [](TemplateAIBehavior* b) {
        auto* t = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
        t->m_behavior = b;
        return t;
    };
    auto waiter = [&](Bor_AISkorboWaiterBehavior_Template* t, bool filled) {
        if (filled) {
            movement(t);
            t->m_fall = idle();
            t->m_patrol = AIWalkInDirAction_Template::CreateNewObjectStatic();
            t->m_attack = idle();
            t->m_crushed = idle();
            t->m_uturnWalk = idle();
            t->m_targetBox = AABB(Vec2d(0.f, -1.f), Vec2d(8.f, 2.f));
            t->m_flamesFx = StringID("waiter_flames");
            t->m_catchAnim = StringID("catch");
            t->m_crushSpeed = -20.f;
        }
        return t;
    };
    for (bool filled : {false, true}) {
        const char* suffix = filled ? "filled" : "defaults";
        {
            ActorTemplateWriter w;
            w.add(enemy(patrol(Bor_AISkorboPatrolBehavior_Template::CreateNewObjectStatic(), filled)));
            put((std::string("skorbo_patrol_") + suffix).c_str(), w, 1);
        }
        {
            ActorTemplateWriter w;
            w.add(enemy(patrol(Bor_AIRobotPatrolBehavior_Template::CreateNewObjectStatic(), filled)));
            put((std::string("robot_patrol_") + suffix).c_str(), w, 1);
        }
        {
            ActorTemplateWriter w;
            auto* s = Bor_AISkorboStaticBehavior_Template::CreateNewObjectStatic();
            if (filled) {
                s->m_idle = idle();
                s->m_uturn = idle();
                s->m_attack = idle();
                s->m_cycleUturn = idle();
                s->m_idleDuration = 1.5f;
                s->m_detectionBox = AABB(Vec2d(-4.f, -1.f), Vec2d(4.f, 1.f));
                s->m_watchEnemies = 1;
                s->m_stickToWalls = 1;
            }
            w.add(fixed(s));
            put((std::string("skorbo_static_") + suffix).c_str(), w, 1);
        }
        {
            ActorTemplateWriter w;
            w.add(fixed(waiter(Bor_AISkorboWaiterBehavior_Template::CreateNewObjectStatic(), filled)));
            put((std::string("skorbo_waiter_") + suffix).c_str(), w, 1);
        }
    }
    {
        ActorTemplateWriter w;
        w.add(fixed(waiter(new FuzzWaiterDeclaredOrder_Template(), true)));
        put("skorbo_waiter_declared_order", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* t = patrol(Bor_AISkorboPatrolBehavior_Template::CreateNewObjectStatic(), true);
        delete t->m_pause;
        t->m_pause = FuzzUnlistedAIAction_Template::CreateNewObjectStatic();
        w.add(enemy(t));
        putRefusedWith("skorbo_patrol_unknown_action", w, ReadFailureCause::UnknownClass,
                       FuzzUnlistedAIAction_Template::GetClassCRCStatic());
    }
}

// The players' HUD row: the HUD entry (43 fields, two margins, three
// paths), the off-screen bubble and the dead soul, each at its defaults and
// filled; the HUD entry cut inside its second margin (refused); the costume
// room's three templates.
template <class Put, class PutRefused>
void writeHudSeeds(Put& put, PutRefused& putRefused) {
    {
        ActorTemplateWriter w;
        w.add(Bor_PlayerHudScoreComponent_Template::CreateNewObjectStatic());
        w.add(Bor_PlayerOffScreenIconComponent_Template::CreateNewObjectStatic());
        w.add(Bor_PlayerDeadSoul2DComponent_Template::CreateNewObjectStatic());
        put("hud_row_defaults", w, 3);
    }
    ActorTemplateWriter w;
    auto* hud = Bor_PlayerHudScoreComponent_Template::CreateNewObjectStatic();
    hud->m_iconSizeRatio = 0.06f;
    hud->m_scoreMargin = Margin(0.1f, 0.2f, 0.3f, 0.4f);
    hud->m_joinPromptMargin = Margin(0.5f, 0.6f, 0.7f, 0.8f);
    hud->m_scoreFontPath = Path("world/demo/fonts/title.fnt");
    hud->m_joinPromptFontPath = Path("world/demo/fonts/title.fnt");
    hud->m_reservedCounts[1] = 99;
    hud->m_multiplierFx = StringID("FX_OTHER");
    hud->m_joinPromptLineId = LocalisationId(7401);
    hud->m_captionAtlasPath = Path("world/demo/textures/hud_glet.tga");
    hud->m_backgroundAtlasPath = Path("world/demo/textures/hud_plate.tga");
    hud->m_backgroundSize = Vec2d(1.5f, 0.75f);
    w.add(hud);
    auto* icon = Bor_PlayerOffScreenIconComponent_Template::CreateNewObjectStatic();
    icon->m_arrowBoneName = StringID("pointer");
    icon->m_screenMargin = Vec2d(24.f, 16.f);
    icon->m_appearDelay = 0.5f;
    icon->m_fadeInDuration = 0.25f;
    icon->m_disappearDelay = 0.5f;
    icon->m_fadeOutDuration = 0.25f;
    w.add(icon);
    auto* soul = Bor_PlayerDeadSoul2DComponent_Template::CreateNewObjectStatic();
    soul->m_fxName = StringID("SoulFx");
    w.add(soul);
    put("hud_row_filled", w, 3);
    // The HUD entry alone, cut just after the first float of its join
    // prompt's margin.
    ActorTemplateWriter alone;
    auto* cutHud = Bor_PlayerHudScoreComponent_Template::CreateNewObjectStatic();
    cutHud->m_joinPromptMargin = Margin(123.25f, 0.f, 0.f, 0.f);
    alone.add(cutHud);
    std::vector<u8> bytes = write(alone);
    bool patched = false;
    const u8 mark[] = {0x42, 0xF6, 0x80, 0x00}; // 123.25
    for (size_t i = 0; i + sizeof(mark) <= bytes.size() && !patched; ++i)
        if (std::memcmp(&bytes[i], mark, sizeof(mark)) == 0) {
            bytes.resize(i + sizeof(mark));
            patched = true;
        }
    putRefused("hud_entry_cut_in_its_margin", bytes, patched);

    // The costume room: a costume, the manager's price list and the sign,
    // at their defaults and filled; a costume whose shape names a class
    // nobody registered and a price list claiming 2^24 prices (refused).
    {
        ActorTemplateWriter room;
        room.add(Bor_PlayerCostumeComponent_Template::CreateNewObjectStatic());
        room.add(Bor_PlayerCostumeManagerComponent_Template::CreateNewObjectStatic());
        room.add(Bor_PlayerCostumePriceComponent_Template::CreateNewObjectStatic());
        put("costume_room_defaults", room, 3);
    }
    auto costume = [] {
        auto* t = Bor_PlayerCostumeComponent_Template::CreateNewObjectStatic();
        t->m_newIconPath = Path("world/demo/actors/costume_new.act");
        t->m_newIconOffset = Vec3d(0.f, 2.f, 0.1f);
        t->m_costumeId = StringID("hero_2");
        t->m_availableAnim = StringID("costume_available");
        t->m_changeEffectPath = Path("world/demo/actors/costume_change.act");
        t->m_shape = new PhysShapeBox(Vec2d(0.5f, 1.f));
        t->m_shapeOffset = Vec2d(0.f, 1.f);
        return t;
    };
    {
        ActorTemplateWriter room;
        room.add(costume());
        auto* manager = Bor_PlayerCostumeManagerComponent_Template::CreateNewObjectStatic();
        manager->m_costumes.push_back({StringID("hero"), 0});
        manager->m_costumes.push_back({StringID("hero_2"), 2});
        manager->m_costumes.push_back({StringID("hero_3"), 50});
        room.add(manager);
        auto* sign = Bor_PlayerCostumePriceComponent_Template::CreateNewObjectStatic();
        sign->m_textId = StringID("price");
        sign->m_iconPath = Path("world/demo/actors/brizzle_icon.act");
        room.add(sign);
        put("costume_room_filled", room, 3);
    }
    {
        ActorTemplateWriter shaped;
        shaped.add(costume());
        std::vector<u8> renamed = write(shaped);
        const bool found = zokfuzz::renameClass(renamed, PhysShapeBox::GetClassCRCStatic());
        putRefused("costume_unknown_shape", renamed, found);
    }
    {
        ActorTemplateWriter priced;
        auto* manager = Bor_PlayerCostumeManagerComponent_Template::CreateNewObjectStatic();
        manager->m_costumes.push_back({StringID("hero"), 0x12345678u});
        priced.add(manager);
        std::vector<u8> claimed = write(priced);
        // The count (1) right before the price's object block holding
        // 0x12345678 becomes 2^24.
        bool found = false;
        const u8 price[] = {0x12, 0x34, 0x56, 0x78};
        for (size_t i = 0; i + sizeof(price) <= claimed.size() && !found; ++i)
            if (std::memcmp(&claimed[i], price, sizeof(price)) == 0)
                for (size_t k = i; k >= 4 && !found; --k)
                    if (claimed[k - 4] == 0 && claimed[k - 3] == 0 && claimed[k - 2] == 0 && claimed[k - 1] == 1) {
                        claimed[k - 4] = 1;
                        claimed[k - 1] = 0;
                        found = true;
                    }
        putRefused("costume_prices_claimed_count", claimed, found);
    }
}

// The time attack's four templates at their defaults and filled, and each
// cut inside one of its fields (a float the filled record holds once).
template <class Put, class PutRefused>
void writeTimeAttackSeeds(Put& put, PutRefused& putRefused) {
    {
        ActorTemplateWriter w;
        w.add(Bor_ChronoAIComponent_Template::CreateNewObjectStatic());
        w.add(Bor_TimeAttackFlagComponent_Template::CreateNewObjectStatic());
        w.add(Bor_TimeAttackHUDTimerComponent_Template::CreateNewObjectStatic());
        w.add(Bor_TimeAttackHUDResultsComponent_Template::CreateNewObjectStatic());
        put("time_attack_defaults", w, 4);
    }
    constexpr f32 ArcMark = 77.75f, DelayMark = 2.71875f, BlinkMark = 0.4375f, ScaleMark = 12.375f;
    auto chrono = [&] {
        auto* t = Bor_ChronoAIComponent_Template::CreateNewObjectStatic();
        t->m_boneName = StringID("bubble");
        t->m_bubblePath = Path("world/demo/actors/ta_bubble.act");
        t->m_medalIconPath1 = Path("world/demo/actors/ta_medal_0.act");
        t->m_medalIconPath2 = Path("world/demo/actors/ta_medal_1.act");
        t->m_textColor = Color(1.f, 0.5f, 0.25f, 1.f);
        t->m_textSize = 2.f;
        t->m_flightDuration = 0.75f;
        t->m_arcHeight = ArcMark;
        return t;
    };
    auto flag = [&] {
        auto* t = Bor_TimeAttackFlagComponent_Template::CreateNewObjectStatic();
        t->m_delay = DelayMark;
        return t;
    };
    auto timer = [&] {
        auto* t = Bor_TimeAttackHUDTimerComponent_Template::CreateNewObjectStatic();
        t->m_scale = 12.f;
        t->m_rightOffset = 240.f;
        t->m_topOffset = 8.f;
        t->m_timeTextBoneName = StringID("time");
        t->m_target1TextBoneName = StringID("target1");
        t->m_target0TextBoneName = StringID("target0");
        t->m_timerBoneName = StringID("timer");
        t->m_textActorPath = Path("world/demo/actors/ta_text.act");
        t->m_timeTextSize = 40.f;
        t->m_warningTextSize = 50.f;
        t->m_targetTextSize = 30.f;
        t->m_normalColor = Color(0.9f, 0.9f, 0.9f, 1.f);
        t->m_warningColor = Color(1.f, 0.2f, 0.1f, 1.f);
        t->m_warningSeconds = 3;
        t->m_blinkPeriod = BlinkMark;
        t->m_appearAnim = StringID("appear");
        t->m_markerAnim = StringID("marker");
        t->m_criticSoundId = StringID("critic");
        return t;
    };
    auto results = [&] {
        auto* t = Bor_TimeAttackHUDResultsComponent_Template::CreateNewObjectStatic();
        t->m_resultsScale = ScaleMark;
        t->m_finalTimeTextId = StringID("final");
        t->m_target1TextId = StringID("target1");
        t->m_target0TextId = StringID("target0");
        return t;
    };
    {
        ActorTemplateWriter w;
        w.add(chrono());
        w.add(flag());
        w.add(timer());
        w.add(results());
        put("time_attack_filled", w, 4);
    }
    // The bytes of one template cut two bytes into its marked float.
    auto cutAt = [&](const char* name, TemplateActorComponent* component, f32 mark) {
        ActorTemplateWriter w;
        w.add(component);
        std::vector<u8> bytes = write(w);
        u32 word = 0;
        std::memcpy(&word, &mark, 4);
        bool cut = false;
        for (size_t i = 0; i + 4 <= bytes.size() && !cut; ++i)
            if (bytes[i] == u8(word >> 24) && bytes[i + 1] == u8(word >> 16) && bytes[i + 2] == u8(word >> 8) &&
                bytes[i + 3] == u8(word)) {
                bytes.resize(i + 2);
                cut = true;
            }
        putRefused(name, bytes, cut);
    };
    cutAt("time_attack_chrono_cut", chrono(), ArcMark);
    cutAt("time_attack_flag_cut", flag(), DelayMark);
    cutAt("time_attack_timer_cut", timer(), BlinkMark);
    cutAt("time_attack_results_cut", results(), ScaleMark);
}

// The attract movies and the demo menu: the game's movie template (the
// engine's fields, the movie list, two delays, the skip) and the demo
// menu's (paths, three ids, an int, two offsets and a float), each at its
// defaults and filled; a movie list claiming 2^24 movies and a demo menu
// cut inside its second offset (refused).
template <class Put, class PutRefused>
void writeAttractSeeds(Put& put, PutRefused& putRefused) {
    {
        ActorTemplateWriter w;
        w.add(Bor_MoviePlayerComponent_Template::CreateNewObjectStatic());
        w.add(Bor_MenuE3Component_Template::CreateNewObjectStatic());
        put("attract_defaults", w, 2);
    }
    auto movies = [] {
        auto* t = Bor_MoviePlayerComponent_Template::CreateNewObjectStatic();
        t->m_autoPlay = 0;
        t->m_movies.push_back(String("movies/attract_0"));
        t->m_movies.push_back(String("movies/attract_1"));
        t->m_idleDelay = 3.f;
        t->m_betweenDelay = 1.f;
        t->m_skippable = 1;
        t->m_minTimeBeforeSkip = 1.5f;
        return t;
    };
    {
        ActorTemplateWriter w;
        w.add(movies());
        auto* menu = Bor_MenuE3Component_Template::CreateNewObjectStatic();
        menu->m_paths.push_back(Path("world/demo/frontend/mainmenu.isc"));
        menu->m_musicId = StringID("menu_music");
        menu->m_firstSoundId = StringID("menu_move");
        menu->m_secondSoundId = StringID("menu_valid");
        menu->m_intSetting = 3;
        menu->m_firstOffset = Vec2d(1.f, 2.f);
        menu->m_floatSetting = 0.5f;
        menu->m_secondOffset = Vec2d(-123.25f, 4.f);
        w.add(menu);
        put("attract_filled", w, 2);
    }
    {
        // The movies' count (2) before the first movie's string (16 UTF-16
        // characters) becomes 2^24.
        ActorTemplateWriter w;
        w.add(movies());
        std::vector<u8> claimed = write(w);
        bool found = false;
        const u8 head[] = {0, 0, 0, 2, 0, 0, 0, 0x10, 0, 'm'};
        for (size_t i = 0; i + sizeof(head) <= claimed.size() && !found; ++i)
            if (std::memcmp(&claimed[i], head, sizeof(head)) == 0) {
                claimed[i] = 1;
                claimed[i + 3] = 0;
                found = true;
            }
        putRefused("attract_movies_claimed_count", claimed, found);
    }
    {
        ActorTemplateWriter w;
        auto* menu = Bor_MenuE3Component_Template::CreateNewObjectStatic();
        menu->m_secondOffset = Vec2d(-123.25f, 4.f);
        w.add(menu);
        std::vector<u8> bytes = write(w);
        bool cut = false;
        const u8 mark[] = {0xC2, 0xF6, 0x80, 0x00}; // -123.25
        for (size_t i = 0; i + sizeof(mark) <= bytes.size() && !cut; ++i)
            if (std::memcmp(&bytes[i], mark, sizeof(mark)) == 0) {
                bytes.resize(i + sizeof(mark));
                cut = true;
            }
        putRefused("demo_menu_cut_in_its_offset", bytes, cut);
    }
}

// The talking characters: the bubble, the hat, Fizbo, the Slumbrel and a
// simple creature whose behaviour is a text bubble, at their defaults and
// filled; a Slumbrel with an empty dialog (reads) and one whose dialog
// claims 10,000 lines, and a text bubble whose first action names a class
// that is no action (both refused).
template <class Put, class PutRefused>
void writeTalkSeeds(Put& put, PutRefused& putRefused) {
    auto textBubble = [](bool filled) {
        auto* t = Bor_TextBubbleBehavior_Template::CreateNewObjectStatic();
        if (filled) {
            t->m_ownId = StringID("bubble");
            t->m_sleepAction = AIIdleAction_Template::CreateNewObjectStatic();
            t->m_openAction = AIIdleAction_Template::CreateNewObjectStatic();
            t->m_idleAction = AIIdleAction_Template::CreateNewObjectStatic();
            t->m_closeAction = AIIdleAction_Template::CreateNewObjectStatic();
        }
        auto* host = Bor_SimpleAIComponent_Template::CreateNewObjectStatic();
        host->m_defaultBehavior = t;
        return host;
    };
    {
        ActorTemplateWriter w;
        w.add(Bor_TalkingBubbleComponent_Template::CreateNewObjectStatic());
        w.add(Bor_TalkingHatAIComponent_Template::CreateNewObjectStatic());
        w.add(Bor_FizboAIComponent_Template::CreateNewObjectStatic());
        w.add(Bor_SlumbrelAIComponent_Template::CreateNewObjectStatic());
        w.add(textBubble(false));
        put("talk_defaults", w, 5);
    }
    auto dialog = [](const char* name, u32 lines) {
        Bor_SlumbrelAIComponent_Template::Dialog d;
        d.m_playerName = StringID(name);
        for (u32 i = 0; i < lines; ++i)
            d.m_lines.push_back(LocalisationId(0x5EED0100u + i));
        return d;
    };
    {
        ActorTemplateWriter w;
        auto* bubble = Bor_TalkingBubbleComponent_Template::CreateNewObjectStatic();
        bubble->m_textBone = StringID("b_text");
        bubble->m_textActorPath = Path("world/demo/actors/talk_text.act");
        bubble->m_textColor = Color(0.5f, 0.25f, 1.f, 1.f);
        bubble->m_autoAdvance = 1;
        w.add(bubble);
        auto* hat = Bor_TalkingHatAIComponent_Template::CreateNewObjectStatic();
        hat->m_bubbleBone = StringID("b_bubble");
        hat->m_bubblePath = Path("world/demo/actors/talk_bubble.act");
        w.add(hat);
        auto* fizbo = Bor_FizboAIComponent_Template::CreateNewObjectStatic();
        fizbo->m_bubblePath = Path("world/demo/actors/talk_bubble.act");
        fizbo->m_appearAnim = StringID("appear");
        fizbo->m_disappearAnim = StringID("leave");
        w.add(fizbo);
        auto* sleeper = Bor_SlumbrelAIComponent_Template::CreateNewObjectStatic();
        sleeper->m_bubblePath = Path("world/demo/actors/talk_bubble.act");
        sleeper->m_startClosed = 1;
        sleeper->m_dialogs.push_back(dialog("hero", 2));
        sleeper->m_dialogs.push_back(dialog("friend", 1));
        sleeper->m_randomLines.push_back(LocalisationId(0x5EED0200u));
        w.add(sleeper);
        w.add(textBubble(true));
        put("talk_filled", w, 5);
    }
    {
        ActorTemplateWriter w;
        auto* sleeper = Bor_SlumbrelAIComponent_Template::CreateNewObjectStatic();
        sleeper->m_dialogs.push_back(dialog("hero", 0));
        w.add(sleeper);
        put("talk_slumbrel_empty_dialog", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* sleeper = Bor_SlumbrelAIComponent_Template::CreateNewObjectStatic();
        sleeper->m_dialogs.push_back(dialog("hero", 1));
        w.add(sleeper);
        std::vector<u8> bytes = write(w);
        // The line count before the one line becomes 10,000.
        bool patched = false;
        const u8 tail[] = {0x00, 0x00, 0x00, 0x01, 0x5E, 0xED, 0x01, 0x00};
        for (size_t i = 0; i + sizeof(tail) <= bytes.size() && !patched; ++i)
            if (std::memcmp(&bytes[i], tail, sizeof(tail)) == 0) {
                bytes[i + 2] = 0x27;
                bytes[i + 3] = 0x10;
                patched = true;
            }
        putRefused("talk_slumbrel_claimed_lines", bytes, patched);
    }
    {
        ActorTemplateWriter w;
        w.add(textBubble(true));
        std::vector<u8> bytes = write(w);
        // The first action's class becomes the bubble component's template,
        // a class the action factory does not make.
        bool patched = false;
        const u32 idle = AIIdleAction_Template::GetClassCRCStatic();
        const u32 other = Bor_TalkingBubbleComponent_Template::GetClassCRCStatic();
        const u8 crc[] = {u8(idle >> 24), u8(idle >> 16), u8(idle >> 8), u8(idle)};
        for (size_t i = 0; i + 4 <= bytes.size() && !patched; ++i)
            if (std::memcmp(&bytes[i], crc, 4) == 0) {
                bytes[i] = u8(other >> 24);
                bytes[i + 1] = u8(other >> 16);
                bytes[i + 2] = u8(other >> 8);
                bytes[i + 3] = u8(other);
                patched = true;
            }
        putRefused("talk_text_bubble_not_an_action", bytes, patched);
    }
}

// The dead guy at its defaults and filled, and one whose slot count is
// huge (refused: the slots are sized by it).
template <class Put, class PutRefused>
void writeDeadGuySeeds(Put& put, PutRefused& putRefused) {
    {
        ActorTemplateWriter w;
        w.add(Bor_DeadGuyBTAIComponent_Template::CreateNewObjectStatic());
        put("dead_guy_defaults", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* t = Bor_DeadGuyBTAIComponent_Template::CreateNewObjectStatic();
        t->m_toothCount = 12;
        t->m_triggerDistance = 3.5f;
        w.add(t);
        put("dead_guy_filled", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* t = Bor_DeadGuyBTAIComponent_Template::CreateNewObjectStatic();
        t->m_toothCount = 0xFFFFFFF0u;
        w.add(t);
        putRefused("dead_guy_huge_tooth_count", write(w), true);
    }
}

// The rock fish, the seeking jellyfish, the dynamic fog and the note bird
// (as a simple creature's behaviour), at their defaults and filled; rock
// fish with 0 and 2 body points (both read: a short body is the
// component's to refuse), one whose point count claims more than the bytes
// left and one whose attack shape names an unknown class, and a note bird
// whose first action names a class that is no action (all refused).
template <class Put, class PutRefused>
void writeRockFishSeeds(Put& put, PutRefused& putRefused) {
    auto rockFish = [](u32 points, bool filled) {
        auto* t = Bor_RockFishAIComponent_Template::CreateNewObjectStatic();
        const Vec2d body[4] = {Vec2d(-2.f, 0.f), Vec2d(-1.f, 1.f), Vec2d(2.f, 1.f), Vec2d(2.f, 0.f)};
        for (u32 i = 0; i < points && i < 4; ++i)
            t->m_polylinePoints.push_back(body[i]);
        if (filled) {
            auto* shape = PhysShapeCircle::CreateNewObjectStatic();
            shape->setRadius(1.5f);
            t->m_attackShape = shape;
            t->m_detectionRadius = 6.f;
            t->m_openAnim = StringID("open");
            t->m_closeAnim = StringID("close");
            t->m_regionType = StringID("RockFish");
            t->m_gameMaterial = Path("world/demo/materials/rock.gmt");
        }
        return t;
    };
    auto notePiaf = [](bool filled) {
        auto* t = Bor_AINotePiafBehavior_Template::CreateNewObjectStatic();
        if (filled) {
            t->m_weightThreshold = 0.5f;
            t->m_returnDelay = 2.f;
            t->m_flightOffset = Vec3d(3.f, 4.f, 0.f);
            t->m_lineFx.push_back(StringID("note_do"));
            t->m_lineFx.push_back(StringID("note_re"));
            for (AIAction_Template** slot :
                 {&t->m_idleAction, &t->m_pressAction, &t->m_lineReachedAction, &t->m_sinkAction, &t->m_flyInAction,
                  &t->m_flyOutAction, &t->m_returnAction, &t->m_landAction, &t->m_flyAwayAction})
                *slot = AIIdleAction_Template::CreateNewObjectStatic();
        }
        auto* host = Bor_SimpleAIComponent_Template::CreateNewObjectStatic();
        host->m_defaultBehavior = t;
        return host;
    };
    {
        ActorTemplateWriter w;
        w.add(Bor_RockFishAIComponent_Template::CreateNewObjectStatic());
        w.add(Bor_SeekingJellyfishAIComponent_Template::CreateNewObjectStatic());
        w.add(Bor_DynamicFogComponent_Template::CreateNewObjectStatic());
        w.add(notePiaf(false));
        put("rockfish_jelly_fog_notebird_defaults", w, 4);
    }
    {
        ActorTemplateWriter w;
        w.add(rockFish(4, true));
        auto* jelly = Bor_SeekingJellyfishAIComponent_Template::CreateNewObjectStatic();
        jelly->m_minSpeed = 2.f;
        jelly->m_maxSpeed = 4.f;
        jelly->m_startSpeedFactor = 0.5f;
        jelly->m_startDuration = 1.f;
        jelly->m_hitDepthSpeed = -2.f;
        jelly->m_homeRegionType = StringID("JellyHome");
        jelly->m_rayLength = 2.f;
        w.add(jelly);
        auto* fog = Bor_DynamicFogComponent_Template::CreateNewObjectStatic();
        fog->m_applyByDefault = 1;
        fog->m_fogColor = Color(0.1f, 0.2f, 0.4f, 1.f);
        fog->m_fogDistance = 12.f;
        fog->m_triggered = 1;
        w.add(fog);
        w.add(notePiaf(true));
        put("rockfish_jelly_fog_notebird_filled", w, 4);
    }
    {
        ActorTemplateWriter none, two;
        none.add(rockFish(0, true));
        put("rockfish_no_body_point", none, 1);
        two.add(rockFish(2, true));
        put("rockfish_two_body_points", two, 1);
    }
    {
        ActorTemplateWriter w;
        w.add(rockFish(1, false));
        std::vector<u8> bytes = write(w);
        // The point count (1, followed by the point (-2, 0)) claims 10,000.
        bool patched = false;
        const u8 tail[] = {0x00, 0x00, 0x00, 0x01, 0xC0, 0x00, 0x00, 0x00};
        for (size_t i = 0; i + sizeof(tail) <= bytes.size() && !patched; ++i)
            if (std::memcmp(&bytes[i], tail, sizeof(tail)) == 0) {
                bytes[i + 2] = 0x27;
                bytes[i + 3] = 0x10;
                patched = true;
            }
        putRefused("rockfish_claimed_points", bytes, patched);
    }
    {
        ActorTemplateWriter w;
        w.add(rockFish(4, true));
        std::vector<u8> bytes = write(w);
        putRefused("rockfish_unknown_shape_class", bytes,
                   zokfuzz::renameClass(bytes, PhysShapeCircle::GetClassCRCStatic()));
    }
    {
        ActorTemplateWriter w;
        w.add(notePiaf(true));
        std::vector<u8> bytes = write(w);
        // The first action's class becomes the fog's template, a class the
        // action factory does not make.
        bool patched = false;
        const u32 idle = AIIdleAction_Template::GetClassCRCStatic();
        const u32 other = Bor_DynamicFogComponent_Template::GetClassCRCStatic();
        const u8 crc[] = {u8(idle >> 24), u8(idle >> 16), u8(idle >> 8), u8(idle)};
        for (size_t i = 0; i + 4 <= bytes.size() && !patched; ++i)
            if (std::memcmp(&bytes[i], crc, 4) == 0) {
                bytes[i] = u8(other >> 24);
                bytes[i + 1] = u8(other >> 16);
                bytes[i + 2] = u8(other >> 8);
                bytes[i + 3] = u8(other);
                patched = true;
            }
        putRefused("notebird_action_not_an_action", bytes, patched);
        std::vector<u8> cut = write(w);
        const bool shortened = cut.size() > 30;
        if (shortened)
            cut.resize(cut.size() - 30);
        putRefused("notebird_cut_in_its_actions", cut, shortened);
    }
}

int ZokFuzzWriteSeeds(const char* dir) {
    LLVMFuzzerInitialize(nullptr, nullptr);
    int failures = 0;
    auto put = [&](const char* name, ActorTemplateWriter& w, u32 components) {
        const std::vector<u8> bytes = write(w);
        Actor_Template back(templatePath());
        if (!roundTrips(bytes) || !read(back, bytes.data(), bytes.size(), true) ||
            back.getComponentCount() != components) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    // A seed the reader must refuse: bytes after a patch (patched false when
    // the patch found nothing to change).
    auto putRefused = [&](const char* name, const std::vector<u8>& bytes, bool patched) {
        Actor_Template back(templatePath());
        if (!patched || read(back, bytes.data(), bytes.size())) {
            std::fprintf(stderr, "seed %s reads\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    // w's bytes with the first big-endian class CRC crc turned into a class
    // nobody registered, refused.
    auto putUnknownClass = [&](const char* name, ActorTemplateWriter& w, u32 crc) {
        std::vector<u8> bytes = write(w);
        const bool patched = zokfuzz::renameClass(bytes, crc);
        putRefused(name, bytes, patched);
    };
    {
        ActorTemplateWriter w;
        // A Murkel attack whose move-range count runs past the bytes left.
        auto* t = Bor_GroundAIComponent_Template::CreateNewObjectStatic();
        auto* murkel = Bor_AIMurkelAttackBehavior_Template::CreateNewObjectStatic();
        t->m_attackBehavior = murkel;
        murkel->m_moveRanges.resize(2);
        murkel->m_moveRanges[0].m_maxOffset = 123.25f;
        murkel->m_moveRanges[0].m_speedFactor = 0.5f;
        murkel->m_moveRanges[1].m_maxOffset = 456.5f;
        w.add(t);
        std::vector<u8> bytes = write(w);
        // The count before the two rows becomes 2^20.
        bool patched = false;
        const u8 tail[] = {0x00, 0x00, 0x00, 0x02, 0x42, 0xF6, 0x80, 0x00};
        for (size_t i = 0; i + sizeof(tail) <= bytes.size() && !patched; ++i)
            if (std::memcmp(&bytes[i], tail, sizeof(tail)) == 0) {
                bytes[i + 1] = 0x10;
                bytes[i + 3] = 0x00;
                patched = true;
            }
        putRefused("ground_walker_murkel_attack_claimed_ranges", bytes, patched);
    }

    {
        ActorTemplateWriter w;
        put("bare", w, 0);
    }
    {
        ActorTemplateWriter w;
        w.setPlacement(0.5f, Vec2d(2.f, 3.f), 9);
        w.setScales(Vec2d(0.f, 0.f), Vec2d(0.5f, 0.25f), Vec2d(4.f, 8.f));
        w.setRest(0, 0, 1, 1.5f, 1, StringID(0x11223344u), StringID(0xAABBCCDDu), 1);
        auto* anim = FuzzAnimComponent_Template::CreateNewObjectStatic();
        anim->m_value = 42;
        anim->m_name = String8("walk");
        anim->m_anims.push_back(StringID("idle"));
        anim->m_anims.push_back(StringID("run"));
        w.add(anim);
        auto* sound = FuzzSoundComponent_Template::CreateNewObjectStatic();
        sound->m_volume = 0.75f;
        sound->m_bus = StringID(0x00C0FFEEu);
        sound->m_sound = Path("sound/step.wav");
        w.add(sound);
        put("two_components", w, 2);
    }
    {
        // The same component class twice: post-processing drops the second.
        ActorTemplateWriter w;
        w.add(FuzzSoundComponent_Template::CreateNewObjectStatic());
        w.add(FuzzAnimComponent_Template::CreateNewObjectStatic());
        w.add(FuzzSoundComponent_Template::CreateNewObjectStatic());
        put("duplicate_class", w, 3);
    }
    {
        // Force zones: a gravity template of two zones, a wind template of one.
        ActorTemplateWriter w;
        auto* gravity = GravityComponent_Template::CreateNewObjectStatic();
        PhysForceModifier up;
        up.m_force = Vec2d(0.f, 20.f);
        up.m_boxData.m_width = 8.f;
        gravity->getModifiers().push_back(up);
        PhysForceModifier well;
        well.m_shapeType = PhysForceModifier::ShapeType_Circle;
        well.m_circleData.m_radius = 5.f;
        well.m_radial = 1;
        well.m_falloff = 0.5f;
        well.m_force = Vec2d(0.f, 30.f);
        gravity->getModifiers().push_back(well);
        w.add(gravity);
        auto* wind = WindComponent_Template::CreateNewObjectStatic();
        PhysForceModifier gust;
        gust.m_force = Vec2d(6.f, 0.f);
        gust.m_centeringForce = 2.f;
        gust.m_centeringSpeed = 3.f;
        gust.m_speedMultiplier = Vec2d(0.5f, 1.f);
        wind->getModifiers().push_back(gust);
        w.add(wind);
        put("force_zones", w, 2);
    }
    {
        // The small engine components with their default values.
        ActorTemplateWriter w;
        w.add(PhysComponent_Template::CreateNewObjectStatic());
        w.add(KeepAliveComponent_Template::CreateNewObjectStatic());
        w.add(DummyComponent_Template::CreateNewObjectStatic());
        w.add(colorComputerComponent_Template::CreateNewObjectStatic());
        w.add(TpControlerComponent_Template::CreateNewObjectStatic());
        put("small_components", w, 5);
    }
    {
        // ... and with values of their own.
        ActorTemplateWriter w;
        auto* phys = PhysComponent_Template::CreateNewObjectStatic();
        phys->m_radius = 0.5f;
        phys->m_weight = 3.f;
        phys->m_gravityMultiplier = 0.25f;
        phys->m_windMultiplier = 2.f;
        phys->m_thirdMultiplier = -1.f;
        phys->m_windLimitScale = 0.02f;
        phys->m_windSpeedLimit = 12.f;
        phys->m_windBoostBound = 0.75f;
        phys->m_forceMultiplier = 4.f;
        w.add(phys);
        auto* keep = KeepAliveComponent_Template::CreateNewObjectStatic();
        keep->m_dieOnActivation = 1;
        w.add(keep);
        put("small_components_set", w, 2);
    }
    {
        // The drawing components with their defaults.
        ActorTemplateWriter w;
        w.add(GraphicComponent_Template::CreateNewObjectStatic());
        auto* anim = AnimLightComponent_Template::CreateNewObjectStatic();
        anim->m_subAnimSet.postSerialize(anim->m_animPath.getString());
        w.add(anim);
        put("graphic_defaults", w, 2);
    }
    {
        // ... with values of their own: a shadow, a visual box, sub-animations
        // with a bank change, bone mappings.
        ActorTemplateWriter w;
        auto* graphic = GraphicComponent_Template::CreateNewObjectStatic();
        graphic->m_patchLevel = 5;
        graphic->m_visualAABB = AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 2.f));
        graphic->m_reservedFlag = 3;
        graphic->m_useShadow = 1;
        graphic->m_shadowTexture = Path("world/shadow.tga");
        graphic->m_shadowOffset = Vec3d(0.f, 0.5f, -0.1f);
        graphic->m_blendMode = 19;
        graphic->m_materialType = 6;
        w.add(graphic);
        auto* anim = AnimLightComponent_Template::CreateNewObjectStatic();
        anim->m_animPath = Path("world/anim/");
        anim->m_defaultBlendFrames = 0xFFFFFFFFu;
        anim->m_draw2D = 1;
        anim->m_defaultAnim = StringID("walk");
        anim->m_backZOffset = -0.01f;
        anim->m_frontZOffset = 0.01f;
        SubAnim_Template walk;
        walk.m_name = StringID("walk");
        walk.m_trackPath = Path("walk.anm");
        walk.m_loop = 1;
        walk.m_reverse = 1;
        anim->m_subAnimSet.m_subAnims.push_back(walk);
        BankChange_Template change;
        change.m_bankName = StringID("hero");
        change.m_texturePath = Path("world/anim/hero_red.tga");
        change.m_key = 2;
        anim->m_subAnimSet.m_bankChanges.push_back(change);
        BoneMapping mapping;
        mapping.m_source = StringID("arm");
        mapping.m_replacement = StringID("arm_long");
        anim->m_boneMappings.push_back(mapping);
        // As a cooked read leaves it, so that it writes back the same.
        anim->m_subAnimSet.postSerialize(anim->m_animPath.getString());
        w.add(anim);
        put("graphic_set", w, 2);
    }
    {
        // The flip-book: its defaults, then an atlas texture, a speed and a size.
        ActorTemplateWriter w;
        w.add(AtlasAnimationComponent_Template::CreateNewObjectStatic());
        put("atlas_animation_defaults", w, 1);
        ActorTemplateWriter set;
        auto* flip = AtlasAnimationComponent_Template::CreateNewObjectStatic();
        flip->m_texture = Path("world/fx/flip4.tga");
        flip->m_speed = 0.5f;
        flip->m_width = 2.f;
        flip->m_height = 3.f;
        flip->m_posOffset = Vec2d(0.f, 1.f);
        set.add(flip);
        put("atlas_animation_set", set, 1);
    }
    {
        // The texture components: their defaults, then a spinning quad and
        // a ranked screen picture.
        ActorTemplateWriter w;
        w.add(TextureGraphicComponent_Template::CreateNewObjectStatic());
        w.add(TextureGraphicComponent2D_Template::CreateNewObjectStatic());
        put("texture_components_defaults", w, 2);
        ActorTemplateWriter set;
        auto* quad = TextureGraphicComponent_Template::CreateNewObjectStatic();
        quad->m_texture = Path("world/lamp.tga");
        quad->m_color = Color(1.f, 0.5f, 0.25f, 0.75f);
        quad->m_rotationX = Angle(0.25f);
        quad->m_rotationZ = Angle(-1.f);
        quad->m_spinY = 2.f;
        quad->m_spinZ = 0.5f;
        set.add(quad);
        auto* picture = TextureGraphicComponent2D_Template::CreateNewObjectStatic();
        picture->m_texture = Path("ui/panel.tga");
        picture->m_drawRank = 3;
        set.add(picture);
        put("texture_components_set", set, 2);
    }
    {
        // A walking character: the mover with its defaults and the debugger.
        ActorTemplateWriter w;
        w.add(StickToPolylinePhysComponent_Template::CreateNewObjectStatic());
        w.add(CharacterDebuggerComponent_Template::CreateNewObjectStatic());
        put("mover_defaults", w, 2);
    }
    {
        // ... with values of its own: equal range ends, wall running limits,
        // moving polylines.
        ActorTemplateWriter w;
        auto* mover = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
        mover->m_radius = 0.4f;
        mover->m_weight = 2.f;
        mover->m_detachCornerAngleMin = mover->m_detachCornerAngleMax = 0.5f;
        mover->m_speedLossAngleMin = mover->m_speedLossAngleMax = 0.3f;
        mover->m_landingSlopeMin = mover->m_landingSlopeMax = 1.f;
        mover->m_groundRotationDeltaMin = mover->m_groundRotationDeltaMax = 0.f;
        mover->m_minWallSpeed = 7.5f;
        mover->m_cornerCases = 0;
        mover->m_unstickDelay = 0.f;
        mover->m_dynamicEnvironment = 1;
        w.add(mover);
        auto* debugger = CharacterDebuggerComponent_Template::CreateNewObjectStatic();
        debugger->m_maxTrailPoints = 3;
        debugger->m_showEdge = 1;
        w.add(debugger);
        put("mover_set", w, 2);
    }
    {
        // A bouncing body with its defaults.
        ActorTemplateWriter w;
        w.add(BounceOnPolylinePhysComponent_Template::CreateNewObjectStatic());
        put("bounce_defaults", w, 1);
    }
    {
        // ... with values of its own: no load unit, no restitution, a
        // decay above 1.
        ActorTemplateWriter w;
        auto* bounce = BounceOnPolylinePhysComponent_Template::CreateNewObjectStatic();
        bounce->m_radius = 0.75f;
        bounce->m_weight = 4.f;
        bounce->m_restitution = 0.f;
        bounce->m_minBounceSpeed = 30.f;
        bounce->m_loadDecay = 1.5f;
        bounce->m_loadUnit = 0.f;
        bounce->m_hitForce = -20.f;
        bounce->m_alignFactor = 1.f;
        w.add(bounce);
        put("bounce_set", w, 1);
    }
    {
        // Polyline components: a default set and one for named points with
        // a material, a region and every flag; a rotating one with a pivot.
        ActorTemplateWriter w;
        auto* poly = PolylineComponent_Template::CreateNewObjectStatic();
        poly->m_polylineParams.push_back(PolylineParameters());
        PolylineParameters set;
        set.m_weightMultiplier = 2.f;
        set.m_landForceMultiplier = 0.5f;
        set.m_gameMaterial = Path("materials/wood.gmt");
        set.m_hasPhantom = 1;
        set.m_isMoving = 1;
        set.m_letHitsThrough = 1;
        set.m_regionType = StringID("Swim");
        set.m_polylineNames.push_back(StringID("top"));
        set.m_pointNames.push_back(StringID("left"));
        set.m_pointNames.push_back(StringID("right"));
        poly->m_polylineParams.push_back(set);
        poly->m_keepAnimUpdate = 1;
        w.add(poly);
        put("polyline_component", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* rotating = RotatingPolylineComponent_Template::CreateNewObjectStatic();
        rotating->m_polylineParams.push_back(PolylineParameters());
        RotatingPolylineComponent_Template::RotatingPoly pivot;
        pivot.m_angularBrake = 0.5f;
        pivot.m_forceScale = 0.01f;
        pivot.m_pivotBone = StringID("axis");
        pivot.m_polylines.push_back(StringID("plank"));
        pivot.m_polylines.push_back(StringID("seat"));
        rotating->m_rotatingPolys.push_back(pivot);
        rotating->m_rotatingPolys.push_back(RotatingPolylineComponent_Template::RotatingPoly());
        w.add(rotating);
        put("rotating_polyline_component", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* solid = SolidPolylineComponent_Template::CreateNewObjectStatic();
        solid->m_polylineParams.push_back(PolylineParameters());
        SolidPolylineComponent_Template::SolidEdgeData blade;
        blade.m_boneName = StringID("blade");
        blade.m_minMove = 0.25f;
        solid->m_solidEdges.push_back(blade);
        blade.m_boneName = StringID("hilt");
        blade.m_minMove = -1.f;
        solid->m_solidEdges.push_back(blade);
        w.add(solid);
        put("solid_polyline_component", w, 1);
    }
    {
        // A fixed camera and a camera modifier zone with their defaults, then
        // with values and override masks of their own.
        ActorTemplateWriter w;
        w.add(FixedCameraComponent_Template::CreateNewObjectStatic());
        w.add(CameraModifierComponent_Template::CreateNewObjectStatic());
        put("camera_defaults", w, 2);
        ActorTemplateWriter set;
        auto* fixed = FixedCameraComponent_Template::CreateNewObjectStatic();
        fixed->m_startAsMainCamera = 1;
        fixed->m_depth = 15.f;
        set.add(fixed);
        auto* zone = CameraModifierComponent_Template::CreateNewObjectStatic();
        zone->m_camModifier.m_cameraLookAtOffset = Vec3d(0.f, 1.f, 13.f);
        zone->m_camModifier.m_focale = 0.9f;
        zone->m_camModifier.m_useVisibilityOffset = 0;
        zone->m_camModifierOverride.m_focale = 1;
        zone->m_camModifierOverride.m_cameraLookAtOffset = 1;
        set.add(zone);
        put("camera_set", set, 2);
    }
    {
        // The follow camera and a subject box: defaults; a tuning with every
        // delay and spring set; zero and negative times.
        ActorTemplateWriter w;
        w.add(InGameCameraComponent_Template::CreateNewObjectStatic());
        w.add(CameraSubjectComponent_Template::CreateNewObjectStatic());
        put("ingame_camera_defaults", w, 2);
        ActorTemplateWriter set;
        auto* follow = InGameCameraComponent_Template::CreateNewObjectStatic();
        CamModifier_Template& t = follow->m_camModifier;
        follow->m_startAsMainCamera = 1;
        t.m_cameraModifierBlend = 0.1f;
        t.m_cameraModifierInertie = 0.8f;
        t.m_constraintDelayToActivate = Vec3d(0.5f, 0.5f, 1.f);
        t.m_constraintDelayToDisable = Vec3d(1.f, 1.f, 2.f);
        t.m_cameraLookAtOffset = Vec3d(0.f, 2.5f, 15.f);
        t.m_cameraLookAtOffsetMaxInMulti = Vec3d(0.f, 0.f, 20.f);
        t.m_zoomInBlend = 0.05f;
        t.m_zoomInInertie = 0.9f;
        t.m_zoomInDelay = 1.5f;
        t.m_zoomOutBlend = 0.1f;
        t.m_zoomOutInertie = 0.8f;
        t.m_noSubjectDriftTime = 1.f;
        t.m_subjectLeaveDriftTime = 0.5f;
        t.m_subjectFadeInTime = 0.25f;
        t.m_subjectFadeOutTime = 0.75f;
        t.m_visibilityOffsetSpeed = 2.f;
        t.m_cameraBaseBlendMin = Vec2d(0.1f, 0.1f);
        t.m_cameraBaseBlendMax = Vec2d(0.4f, 0.4f);
        t.m_cameraBaseSmooth = Vec2d(0.2f, 0.2f);
        set.add(follow);
        auto* box = CameraSubjectComponent_Template::CreateNewObjectStatic();
        box->m_boxMin = Vec2d(-0.5f, 0.f);
        box->m_boxMax = Vec2d(0.5f, 2.f);
        box->m_boxOffset = Vec2d(0.f, 0.25f);
        set.add(box);
        put("ingame_camera_set", set, 2);
        ActorTemplateWriter times;
        auto* odd = InGameCameraComponent_Template::CreateNewObjectStatic();
        odd->m_camModifier.m_zoomInDelay = -1.f;
        odd->m_camModifier.m_noSubjectDriftTime = -2.f;
        odd->m_camModifier.m_subjectLeaveDriftTime = 0.f;
        odd->m_camModifier.m_subjectFadeInTime = -0.5f;
        odd->m_camModifier.m_subjectFadeOutTime = 0.f;
        odd->m_camModifier.m_constraintDelayToActivate = Vec3d(0.f, -1.f, 0.f);
        odd->m_camModifier.m_constraintDelayToDisable = Vec3d(-1.f, 0.f, -3.f);
        times.add(odd);
        put("ingame_camera_times", times, 1);
    }
    {
        // The game's cameras and zones: defaults, then values of their own
        // (a limiter that ignores the zone's edges, a platformer camera
        // without eject margins, a boss camera on a bone, a shooter camera
        // scrolling up).
        ActorTemplateWriter w;
        w.add(Bor_CameraLimiterComponent_Template::CreateNewObjectStatic());
        w.add(Bor_PlatformerCameraComponent_Template::CreateNewObjectStatic());
        w.add(Bor_BossCameraComponent_Template::CreateNewObjectStatic());
        w.add(Bor_ShooterCameraComponent_Template::CreateNewObjectStatic());
        w.add(Bor_ShooterCameraModifierComponent_Template::CreateNewObjectStatic());
        put("game_cameras_defaults", w, 5);
        ActorTemplateWriter set;
        auto* limiter = Bor_CameraLimiterComponent_Template::CreateNewObjectStatic();
        limiter->m_useEjectMargin = 0;
        limiter->m_ejectMargin = Margin(0.5f, 0.6f, 0.7f, 0.8f);
        limiter->m_ignoreConstraint = 1;
        limiter->m_deathValue = 0.f;
        set.add(limiter);
        auto* platformer = Bor_PlatformerCameraComponent_Template::CreateNewObjectStatic();
        platformer->m_useEjectMargin = 0;
        platformer->m_deathMargin = 3.f;
        platformer->m_useDeathMarginLead = 0;
        platformer->m_deathValueLead = 5.f;
        set.add(platformer);
        auto* boss = Bor_BossCameraComponent_Template::CreateNewObjectStatic();
        boss->m_startAsMainCamera = 1;
        boss->m_boneName = StringID("head");
        set.add(boss);
        auto* shooter = Bor_ShooterCameraComponent_Template::CreateNewObjectStatic();
        shooter->m_speed = Vec2d(0.f, 2.f);
        shooter->m_depth = 0.f;
        set.add(shooter);
        put("game_cameras_set", set, 4);
    }
    {
        // A pendulum with its defaults, then one of length 0 with a swing of
        // its own.
        ActorTemplateWriter w;
        w.add(PendulumComponent_Template::CreateNewObjectStatic());
        put("pendulum_defaults", w, 1);
        ActorTemplateWriter set;
        auto* pendulum = PendulumComponent_Template::CreateNewObjectStatic();
        pendulum->m_length = 0.f;
        pendulum->m_startAngle = -30.f;
        pendulum->m_startAngularSpeed = 2.5f;
        pendulum->m_gravityFactor = 0.5f;
        set.add(pendulum);
        put("pendulum_set", set, 1);
    }
    {
        // A circle light and a box light with a margin and a colour.
        ActorTemplateWriter w;
        auto* circle = LightComponent_Template::CreateNewObjectStatic();
        circle->m_shape = String8("circle");
        circle->m_nearRadius = 1.f;
        circle->m_farRadius = 3.f;
        circle->m_color = Color(1.f, 0.8f, 0.5f, 1.f);
        w.add(circle);
        put("light_circle", w, 1);
        ActorTemplateWriter box;
        auto* b = LightComponent_Template::CreateNewObjectStatic();
        b->m_shape = String8("box");
        b->m_box = AABB(Vec2d(-2.f, -1.f), Vec2d(2.f, 1.f));
        b->m_boxMargin = 0.5f;
        box.add(b);
        put("light_box", box, 1);
    }
    {
        // An after-effect controller by box with activation.
        ActorTemplateWriter w;
        auto* c = AfterFxControllerComponent_Template::CreateNewObjectStatic();
        c->m_useCircle = 0;
        c->m_useBox = 1;
        c->m_nearDistance = 1.f;
        c->m_farDistance = 5.f;
        c->m_nearColor = Color(1.f, 0.f, 0.f, 1.f);
        c->m_farColor = Color(0.f, 0.f, 1.f, 1.f);
        c->m_box = AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f));
        c->m_manageActivation = 1;
        w.add(c);
        put("afterfx_controller", w, 1);
    }
    {
        // Swarms of no member and of 300.
        ActorTemplateWriter none;
        auto* empty = SwarmComponent_Template::CreateNewObjectStatic();
        empty->m_particleCount = 0;
        none.add(empty);
        put("swarm_empty", none, 1);
        ActorTemplateWriter full;
        auto* motes = SwarmComponent_Template::CreateNewObjectStatic();
        motes->m_texture = Path("world/demo/textures/lamp.tga");
        full.add(motes);
        put("swarm_300", full, 1);
    }
    {
        // Trails of 0, 1, 4 and 5000 points (the 2D one is cut to 1501 at load).
        const u32 counts[4] = {0u, 1u, 4u, 5000u};
        for (u32 k = 0; k < 4; ++k) {
            ActorTemplateWriter w2d;
            auto* ribbon = TrailComponent_Template::CreateNewObjectStatic();
            ribbon->m_texture = Path("world/demo/textures/lamp.tga");
            ribbon->m_nbPoints = counts[k];
            w2d.add(ribbon);
            put((std::string("trail2d_") + std::to_string(counts[k])).c_str(), w2d, 1);
            ActorTemplateWriter w3d;
            auto* trails = Trail3DComponent_Template::CreateNewObjectStatic();
            Trail_Template t;
            t.m_texture = Path("world/demo/textures/lamp.tga");
            t.m_pointCount = counts[k];
            trails->m_trailTemplates.push_back(t);
            trails->m_trailTemplates.push_back(t);
            w3d.add(trails);
            put((std::string("trail3d_") + std::to_string(counts[k])).c_str(), w3d, 1);
        }
    }
    {
        // A to-do note's text actor.
        ActorTemplateWriter w;
        auto* note = TODOComponent_Template::CreateNewObjectStatic();
        note->m_textActorPath = Path("world/demo/note.act");
        w.add(note);
        put("todo_note", w, 1);
    }
    {
        // A particle with its defaults, then one with air friction, equal
        // rotation speeds and physics values of its own.
        ActorTemplateWriter w;
        w.add(ParticlePhysComponent_Template::CreateNewObjectStatic());
        put("particle_defaults", w, 1);
        ActorTemplateWriter set;
        auto* particle = ParticlePhysComponent_Template::CreateNewObjectStatic();
        particle->m_radius = 0.25f;
        particle->m_gravityMultiplier = 0.5f;
        particle->m_windMultiplier = 3.f;
        particle->m_airFriction = 0.8f;
        particle->m_rotationMinSpeed = particle->m_rotationMaxSpeed = 4.f;
        particle->m_rotationMinRate = Angle(2.f);
        particle->m_rotationMaxRate = Angle(6.f);
        set.add(particle);
        put("particle_set", set, 1);
    }
    {
        // Constant movement with its zero defaults, then every velocity set.
        ActorTemplateWriter w;
        w.add(ConstantMovementComponent_Template::CreateNewObjectStatic());
        put("constant_movement_defaults", w, 1);
        ActorTemplateWriter set;
        auto* movement = ConstantMovementComponent_Template::CreateNewObjectStatic();
        movement->m_localSpeed = Vec2d(1.f, -0.5f);
        movement->m_worldSpeed = Vec3d(0.f, 2.f, -0.25f);
        movement->m_angularSpeed = Angle(1.5f);
        set.add(movement);
        put("constant_movement_set", set, 1);
    }
    {
        // An axis platform: one default axis and one with every field set.
        ActorTemplateWriter w;
        auto* axis = AxisPolylineComponent_Template::CreateNewObjectStatic();
        axis->m_polylineParams.push_back(PolylineParameters());
        axis->m_axisPolys.push_back(AxisPolylineComponent_Template::AxisPoly());
        AxisPolylineComponent_Template::AxisPoly seesaw;
        seesaw.m_stiffness = 8.f;
        seesaw.m_damping = 1.5f;
        seesaw.m_weightToAngle = 0.1f;
        seesaw.m_maxAngle = Angle(0.5f);
        seesaw.m_bone = StringID("axis");
        seesaw.m_weightFactor = 2.f;
        seesaw.m_forceFactor = 0.01f;
        seesaw.m_polylines.push_back(StringID("plank"));
        seesaw.m_polylines.push_back(StringID("seat"));
        axis->m_axisPolys.push_back(seesaw);
        w.add(axis);
        put("axis_polyline_component", w, 1);
    }
    {
        // Points collision: a default record and a closed, moving triangle
        // with a material and a region.
        ActorTemplateWriter w;
        auto* points = PointsCollisionComponent_Template::CreateNewObjectStatic();
        points->m_polylineDatas.push_back(PolylineData());
        PolylineData triangle;
        triangle.m_points.push_back(Vec2d(-1.f, 0.f));
        triangle.m_points.push_back(Vec2d(1.f, 0.f));
        triangle.m_points.push_back(Vec2d(0.f, 2.f));
        triangle.m_gameMaterial = Path("materials/stone.gmt");
        triangle.m_regionId = StringID("Water");
        triangle.m_loop = 1;
        triangle.m_moving = 1;
        points->m_polylineDatas.push_back(triangle);
        w.add(points);
        put("points_collision_component", w, 1);
    }
    {
        // A hinge platform with its defaults: one record of each kind.
        ActorTemplateWriter w;
        auto* hinge = HingePlatformComponent_Template::CreateNewObjectStatic();
        hinge->m_polylineParams.push_back(PolylineParameters());
        hinge->m_hingeBones.resize(1);
        hinge->m_platforms.resize(1);
        hinge->m_movingPolylines.resize(1);
        w.add(hinge);
        put("hinge_platform_defaults", w, 1);
    }
    {
        // ... with a branch of two hinges, a tilting platform and a moving
        // polyline of their own values.
        ActorTemplateWriter w;
        auto* hinge = HingePlatformComponent_Template::CreateNewObjectStatic();
        hinge->m_polylineParams.push_back(PolylineParameters());
        HingePlatformComponent_Template::HingeBoneData branch;
        branch.m_bone = StringID("branch");
        branch.m_endBone = StringID("branch_end");
        branch.m_minAngle = Angle(-0.5f);
        branch.m_maxAngle = Angle(0.5f);
        branch.m_resistance = 4.f;
        branch.m_stiffnessByAngle = 1;
        branch.m_stiffnessAngleMin = Angle(0.1f);
        branch.m_stiffnessAngleMax = Angle(0.4f);
        branch.m_stiffnessAtMax = 3.f;
        branch.m_stiffnessOnlyAway = 1;
        branch.m_clampTarget = 1;
        hinge->m_hingeBones.push_back(branch);
        HingePlatformComponent_Template::HingeBoneData twig;
        twig.m_bone = StringID("twig");
        twig.m_noScale = 1;
        twig.m_noCollision = 1;
        twig.m_animImpulse = 0.f;
        hinge->m_hingeBones.push_back(twig);
        HingePlatformComponent_Template::PlatformData leaf;
        leaf.m_polyline = StringID("leaf");
        leaf.m_bone = StringID("twig");
        leaf.m_weightBone = StringID("twig");
        leaf.m_tiltAngle = Angle(0.3f);
        leaf.m_squashWeightMin = leaf.m_squashWeightMax = 2.f;
        leaf.m_tiltWeightMin = 1.f;
        leaf.m_noCollision = 0;
        leaf.m_downHitsOnly = 1;
        hinge->m_platforms.push_back(leaf);
        HingePlatformComponent_Template::MovingPolylineData moving;
        moving.m_polyline = StringID("branchline");
        moving.m_pushResistance = 10.f;
        moving.m_pushFactor = 50.f;
        hinge->m_movingPolylines.push_back(moving);
        w.add(hinge);
        put("hinge_platform_set", w, 1);
    }
    {
        // Skeletal soft platforms: the defaults, then bodies on bones and on
        // a bone's end ("*"), constraints by those names and every factor set.
        ActorTemplateWriter w;
        w.add(SoftPlatformComponent_Template::CreateNewObjectStatic());
        put("soft_platform_defaults", w, 1);
        ActorTemplateWriter set;
        auto* soft = SoftPlatformComponent_Template::CreateNewObjectStatic();
        for (const char* bone : {"root", "plank", "plank*"}) {
            SoftPlatformComponent_Template::BodyData b;
            b.m_boneName = bone;
            b.m_static = std::string(bone) == "root" ? 1 : 0;
            b.m_gravityMultiplier = 0.5f;
            b.m_useBoneAngle = 1;
            b.m_angleOffset = Angle(0.25f);
            soft->m_bodies.push_back(b);
        }
        SoftPlatformComponent_Template::ConstraintData c;
        c.m_boneA = "root";
        c.m_boneB = "plank";
        c.m_maxAngle = Angle(1.f);
        c.m_limitAngle = 1;
        soft->m_constraints.push_back(c);
        c.m_boneA = "plank";
        c.m_boneB = "plank*";
        c.m_maxLengthOffset = 0.5f;
        c.m_limitLength = 1;
        soft->m_constraints.push_back(c);
        soft->m_movingPolylineForceFactor = 2.f;
        soft->m_weightFactor = 0.5f;
        soft->m_gameMaterial = Path("world/materials/rope.gmt");
        soft->m_usePolyline = 1;
        set.add(soft);
        put("soft_platform_set", set, 1);
    }
    {
        // Self-drawn soft platforms: the defaults, a swinging rope with its
        // renderer and caps, and a spacing of 0 (no bodies).
        ActorTemplateWriter w;
        w.add(ProceduralSoftPlatformComponent_Template::CreateNewObjectStatic());
        put("procedural_soft_platform_defaults", w, 1);
        ActorTemplateWriter set;
        auto* rope = ProceduralSoftPlatformComponent_Template::CreateNewObjectStatic();
        rope->m_isSwing = 1;
        rope->m_freeEnd = 1;
        rope->m_limitLength = 1;
        rope->m_stiffness = 30.f;
        rope->m_spacing = 0.5f;
        rope->m_curveRenderer.m_texture = Path("world/textures/rope.tga");
        rope->m_curveRenderer.m_midWidth = 0.25f;
        rope->m_startTexture = Path("world/textures/knot.tga");
        rope->m_endTexture = Path("world/textures/knot.tga");
        rope->m_edgeSampleCount = 8;
        set.add(rope);
        put("procedural_soft_platform_set", set, 1);
        ActorTemplateWriter zero;
        auto* flat = ProceduralSoftPlatformComponent_Template::CreateNewObjectStatic();
        flat->m_spacing = 0.f;
        zero.add(flat);
        put("procedural_soft_platform_spacing_0", zero, 1);
    }
    {
        // Flying actors: the defaults, then a debug block that follows a
        // waypoint and every steering value set.
        ActorTemplateWriter w;
        w.add(FlyingComponent_Template::CreateNewObjectStatic());
        put("flying_defaults", w, 1);
        ActorTemplateWriter set;
        auto* fly = FlyingComponent_Template::CreateNewObjectStatic();
        fly->m_debug.m_enabled = 1;
        fly->m_debug.m_waypoint = StringID("perch");
        fly->m_debug.m_collisionForce = 4.f;
        fly->m_turnTime = 0.5f;
        fly->m_maxSpeed = 6.f;
        fly->m_maxFlyAngle = 0.785f;
        fly->m_minFlyAngle = 0.1f;
        fly->m_detourDistance = 2.f;
        set.add(fly);
        put("flying_set", set, 1);
    }
    {
        // Player controllers: without a phantom shape, with a circle (and
        // factions of their own), with a box polygon; then the circle's
        // record with a shape class the factory does not make, which fails
        // the read.
        ActorTemplateWriter none;
        none.add(PlayerControllerComponent_Template::CreateNewObjectStatic());
        put("player_controller_no_shape", none, 1);
        ActorTemplateWriter circle;
        auto* round = PlayerControllerComponent_Template::CreateNewObjectStatic();
        round->m_phantomShape = new PhysShapeCircle(0.75f);
        round->m_faction = 2;
        round->m_deadSoulFaction = 5;
        circle.add(round);
        put("player_controller_circle", circle, 1);
        ActorTemplateWriter polygon;
        auto* boxed = PlayerControllerComponent_Template::CreateNewObjectStatic();
        auto* shape = new PhysShapePolygon();
        const Vec2d points[] = {Vec2d(-0.5f, 0.f), Vec2d(0.5f, 0.f), Vec2d(0.5f, 2.f), Vec2d(-0.5f, 2.f)};
        shape->setPoints(points, 4);
        boxed->m_phantomShape = shape;
        polygon.add(boxed);
        put("player_controller_polygon", polygon, 1);

        putUnknownClass("player_controller_unknown_shape", circle, PhysShapeCircle::GetClassCRCStatic());
    }
    {
        // The hero's controller: its defaults; its rows changed (every kind
        // of field and the embedded records); a circle crouch shape and a box
        // swim shape; three drop slots.
        ActorTemplateWriter defaults;
        defaults.add(Bor_PlayerControllerComponent_Template::CreateNewObjectStatic());
        put("hero_controller_defaults", defaults, 1);

        ActorTemplateWriter fields;
        auto* hero = Bor_PlayerControllerComponent_Template::CreateNewObjectStatic();
        hero->m_characterHeight = 2.1f;
        hero->m_walkForce = 450.f;
        hero->m_efficiencyAngleMin = Angle(0.5f);
        hero->m_hangPosCheckOffset = Vec2d(0.4f, 0.1f);
        hero->m_airHitSpeedMultiplier = Vec2d(0.5f, 0.25f);
        hero->m_comboMaxQueuedPresses = 6;
        hero->m_hitFxBone = StringID("hand_r");
        hero->m_bounceToLayerActorPath = Path("hero/bounce.act");
        hero->m_trailActorPath = Path("hero/trail.act");
        hero->m_fxColorB = Color(0.5f, 0.25f, 0.125f, 1.f);
        hero->m_snapDataId = StringID("snap");
        hero->m_deadSoulState.m_speed = 12.f;
        hero->m_deadSoulState.m_useTrail = 1;
        hero->m_deadSoulState.m_phantomShape = new PhysShapeCircle(0.5f);
        hero->m_reviveState.m_apexHeight = 4.f;
        hero->m_moveCursorAngleMin = -0.5f;
        hero->m_deathActorPath = Path("hero/death.act");
        hero->m_screenMarginA = Margin(1.f, 2.f, 3.f, 4.f);
        hero->m_swimStanceMode = 0;
        hero->m_stargateActorPath = Path("hero/stargate.act");
        hero->m_deadSoulTimeLimit = 20.f;
        hero->m_heartShield.m_powerUpId = StringID("heart");
        hero->m_heartShield.m_heartActorPath = Path("hero/heart.act");
        hero->m_superPunchGaugeA.m_fadeParticleCount = 5;
        hero->m_superPunchGaugeB.m_projectilePath = Path("hero/punch.act");
        hero->m_swarmRepeller.m_repellerOffset = Vec2d(0.f, 1.f);
        fields.add(hero);
        put("hero_controller_fields", fields, 1);

        ActorTemplateWriter everyRow;
        auto* changed = Bor_PlayerControllerComponent_Template::CreateNewObjectStatic();
        ChangingPass pass;
        changed->SerializeImpl(&pass, ESerializeFlag_DataWrite);
        everyRow.add(changed);
        put("hero_controller_every_row", everyRow, 1);

        ActorTemplateWriter shapes;
        auto* shaped = Bor_PlayerControllerComponent_Template::CreateNewObjectStatic();
        shaped->m_crouchPhantomShape = new PhysShapeCircle(0.4f);
        auto* box = new PhysShapePolygon();
        const Vec2d corners[] = {Vec2d(-0.5f, 0.f), Vec2d(0.5f, 0.f), Vec2d(0.5f, 1.f), Vec2d(-0.5f, 1.f)};
        box->setPoints(corners, 4);
        shaped->m_swimPhantomShape = box;
        shapes.add(shaped);
        put("hero_controller_shapes", shapes, 1);

        ActorTemplateWriter drops;
        auto* dropping = Bor_PlayerControllerComponent_Template::CreateNewObjectStatic();
        for (int i = 0; i < 3; ++i) {
            DeathDropEntry entry;
            entry.m_weight = 1.f + f32(i);
            entry.m_angle = Angle(0.5f * f32(i));
            entry.m_distance = 0.5f;
            dropping->m_deathDrops.push_back(entry);
        }
        dropping->m_deathDropActorPath = Path("hero/glet.act");
        drops.add(dropping);
        put("hero_controller_drops", drops, 1);

        // The power-up displays' records: a heart with its path and offset,
        // two gauges of different effects (the second ramping over no
        // particle), a repeller with its path.
        ActorTemplateWriter displays;
        auto* shown = Bor_PlayerControllerComponent_Template::CreateNewObjectStatic();
        shown->m_heartShield.m_powerUpId = StringID("heart");
        shown->m_heartShield.m_heartActorPath = Path("hero/heart.act");
        shown->m_heartShield.m_disappearBehavior = StringID("disappear");
        shown->m_heartShield.m_heartOffset = Vec2d(-0.7f, 0.9f);
        shown->m_heartShield.m_followMaxSpeed = 4.f;
        shown->m_superPunchGaugeA.m_fxName = StringID("gaugeA");
        shown->m_superPunchGaugeA.m_particleGenName = StringID("trailA");
        shown->m_superPunchGaugeA.m_projectilePath = Path("hero/shotA.act");
        shown->m_superPunchGaugeA.m_firstParticleOffset = Vec2d(-0.8f, 0.3f);
        shown->m_superPunchGaugeA.m_launchDistance = 1.f;
        shown->m_superPunchGaugeB.m_fxName = StringID("gaugeB");
        shown->m_superPunchGaugeB.m_particleGenName = StringID("trailB");
        shown->m_superPunchGaugeB.m_fadeParticleCount = 0;
        shown->m_superPunchGaugeB.m_reducedLaunchHeight = 0.1f;
        shown->m_swarmRepeller.m_powerUpId = StringID("repeller");
        shown->m_swarmRepeller.m_repellerActorPath = Path("hero/repeller.act");
        shown->m_swarmRepeller.m_repellerOffset = Vec2d(0.6f, 1.2f);
        displays.add(shown);
        put("hero_controller_displays", displays, 1);
    }
    {
        // AI components: the defaults, every field changed, and a kind
        // holding a behaviour that holds an action (defaults, then changed).
        ActorTemplateWriter defaults;
        defaults.add(AIComponent_Template::CreateNewObjectStatic());
        put("ai_component_defaults", defaults, 1);
        ActorTemplateWriter fields;
        auto* ai = AIComponent_Template::CreateNewObjectStatic();
        ai->m_registerToAIManager = 0;
        ai->m_faction = 3;
        ai->m_health = 250;
        ai->m_damageLevels.clear();
        ai->m_damageLevels.push_back(1);
        ai->m_damageLevels.push_back(0xFFFFFFFFu);
        ai->m_scaleRandomFactor = 0.2f;
        ai->m_listenToActivateEvent = 1;
        fields.add(ai);
        put("ai_component_fields", fields, 1);
        ActorTemplateWriter membersDefault;
        auto* kind = FuzzAIComponent_Template::CreateNewObjectStatic();
        auto* behavior = FuzzAIBehavior_Template::CreateNewObjectStatic();
        behavior->m_action = FuzzAIAction_Template::CreateNewObjectStatic();
        kind->m_behavior = behavior;
        membersDefault.add(kind);
        put("ai_members_defaults", membersDefault, 1);
        ActorTemplateWriter members;
        auto* kind2 = FuzzAIComponent_Template::CreateNewObjectStatic();
        auto* behavior2 = FuzzAIBehavior_Template::CreateNewObjectStatic();
        behavior2->setName(StringID("roam"));
        auto* action = FuzzAIAction_Template::CreateNewObjectStatic();
        action->m_animName = StringID("walk");
        action->m_endMarker = StringID("end");
        action->m_useRootPos = 1;
        action->m_finishOnStick = 0;
        action->m_rootDeltaScale = Vec2d(2.f, 0.5f);
        action->m_obstacleIgnoreTime = 0.25f;
        behavior2->m_action = action;
        kind2->m_behavior = behavior2;
        members.add(kind2);
        put("ai_members_fields", members, 1);
        ActorTemplateWriter noMember;
        noMember.add(FuzzAIComponent_Template::CreateNewObjectStatic());
        put("ai_members_none", noMember, 1);
    }
    {
        // The animated component: its inputs and a tree of a choose-branch
        // over a blend-branches node and a play node, with a transition.
        ActorTemplateWriter w;
        auto* anim = AnimatedComponent_Template::CreateNewObjectStatic();
        anim->m_animPath = Path("world/anim/");
        anim->m_inputs.push_back(InputDesc(StringID("speed"), InputType_F32));
        anim->m_inputs.push_back(InputDesc(StringID("state"), InputType_U32));
        auto* move = BlendTreeNodeChooseBranch_Template<AnimTreeResult>::CreateNewObjectStatic();
        move->m_name = StringID("move");
        move->m_blendTime = 0.2f;
        auto* blend = BlendTreeNodeBlendBranches_Template<AnimTreeResult>::CreateNewObjectStatic();
        blend->m_input = StringID("speed");
        for (f32 p : {0.f, 1.f}) {
            BlendTreeNodeBlendBranches_Template<AnimTreeResult>::BlendLeaf leaf;
            leaf.m_position = p;
            blend->m_leaves.push_back(leaf);
            auto* play = AnimTreeNodePlayAnim_Template::CreateNewObjectStatic();
            play->m_animationName = StringID(p == 0.f ? "idle" : "walk");
            blend->m_children.push_back(play);
        }
        move->m_children.push_back(blend);
        auto* jump = AnimTreeNodePlayAnim_Template::CreateNewObjectStatic();
        jump->m_animationName = StringID("jump");
        move->m_children.push_back(jump);
        for (u32 v : {0u, 1u}) {
            BlendTreeNodeChooseBranch_Template<AnimTreeResult>::BlendLeaf leaf;
            CriteriaDesc c;
            c.m_inputName = StringID("state");
            c.m_operator = StringID(Criteria::OperatorIds[Criteria::Code_Equal]);
            c.m_value = f32(v);
            leaf.m_criteria.push_back(c);
            move->m_leaves.push_back(leaf);
        }
        anim->m_tree.m_nodes.push_back(move);
        auto* wave = AnimTreeNodePlayAnim_Template::CreateNewObjectStatic();
        wave->m_name = StringID("wave");
        wave->m_animationName = StringID("wave");
        anim->m_tree.m_nodes.push_back(wave);
        auto* t = BlendTreeTransition_Template<AnimTreeResult>::CreateNewObjectStatic();
        t->m_from.push_back(StringID("move"));
        t->m_to.push_back(StringID("wave"));
        t->m_blend = 6;
        anim->m_tree.m_transitions.push_back(t);
        anim->m_subAnimSet.postSerialize(anim->m_animPath.getString());
        w.add(anim);
        put("animated_tree", w, 1);
    }
    {
        // The animated component with its defaults: no input, no tree.
        ActorTemplateWriter w;
        auto* anim = AnimatedComponent_Template::CreateNewObjectStatic();
        anim->m_subAnimSet.postSerialize(anim->m_animPath.getString());
        w.add(anim);
        put("animated_defaults", w, 1);
    }
    {
        // Shapes and phantoms: the defaults; every field set with named
        // shapes (one without a name, one without a shape); the same with
        // five named shapes, which fails the read.
        ActorTemplateWriter defaults;
        defaults.add(ShapeComponent_Template::CreateNewObjectStatic());
        put("shape_component_defaults", defaults, 1);
        ActorTemplateWriter named;
        auto* shape = ShapeComponent_Template::CreateNewObjectStatic();
        shape->m_polyline = StringID("body");
        shape->setShape(new PhysShapeCircle(0.5f));
        shape->m_offset = Vec2d(1.f, 2.f);
        shape->m_anchorPolyline = StringID("anchor");
        shape->m_useAnimBox = 1;
        ShapeData_Template* first = shape->addShape();
        first->m_name = StringID(0x11111111u);
        first->m_shape = new PhysShapeBox(Vec2d(1.f, 2.f));
        first->m_offset = Vec2d(0.5f, 0.f);
        shape->addShape()->m_shape = new PhysShapeCircle(1.f); // no name
        shape->addShape()->m_name = StringID("noshape");
        ShapeData_Template* last = shape->addShape();
        last->m_name = StringID("hit");
        last->m_shape = new PhysShapeCircle(2.f);
        last->m_anchorPolyline = StringID("hand");
        named.add(shape);
        put("shape_component_named", named, 1);
        std::vector<u8> five = write(named);
        bool patched = false;
        for (size_t i = 0; i + 8 <= five.size() && !patched; ++i)
            if (five[i] == 0 && five[i + 1] == 0 && five[i + 2] == 0 && five[i + 3] == 4 && five[i + 4] == 0x11 &&
                five[i + 5] == 0x11 && five[i + 6] == 0x11 && five[i + 7] == 0x11) {
                five[i + 3] = 5;
                patched = true;
            }
        putRefused("shape_component_five_named", five, patched);
        ActorTemplateWriter phantom;
        auto* p = PhantomComponent_Template::CreateNewObjectStatic();
        p->setShape(new PhysShapeCircle(0.5f));
        p->m_collisionFilter = 4;
        phantom.add(p);
        put("phantom_component", phantom, 1);
        ActorTemplateWriter phantomDefaults;
        phantomDefaults.add(PhantomComponent_Template::CreateNewObjectStatic());
        put("phantom_component_defaults", phantomDefaults, 1);
    }
    {
        // Detectors: the three kinds with their fields set, and the shape
        // detector with every animation polyline named.
        ActorTemplateWriter shapes;
        auto* sd = ShapeDetectorComponent_Template::CreateNewObjectStatic();
        sd->m_clearOnCheckpoint = 0;
        sd->setShape(new PhysShapeBox(Vec2d(1.f, 1.f)));
        sd->m_offset = Vec2d(0.f, 1.f);
        sd->m_anchorPolyline = StringID("anchor");
        sd->m_polyline = StringID("zone");
        sd->m_referencePolyline = StringID("ref");
        sd->m_positionPolyline = StringID("pos");
        sd->m_openPolyline = 1;
        shapes.add(sd);
        put("shape_detector_set", shapes, 1);
        ActorTemplateWriter players;
        auto* pd = PlayerDetectorComponent_Template::CreateNewObjectStatic();
        pd->setShape(new PhysShapeCircle(3.f));
        pd->m_playerIndex = 1;
        pd->m_includeDead = 1;
        pd->m_firstPlayerOnly = 1;
        pd->m_gameMode = 2;
        pd->m_radius = 4.f;
        players.add(pd);
        put("player_detector_set", players, 1);
        ActorTemplateWriter playerDefaults;
        playerDefaults.add(PlayerDetectorComponent_Template::CreateNewObjectStatic());
        put("player_detector_defaults", playerDefaults, 1);
        ActorTemplateWriter phantoms;
        auto* ph = PhantomDetectorComponent_Template::CreateNewObjectStatic();
        ph->setShape(new PhysShapeBox(Vec2d(2.f, 1.f)));
        ph->m_faction = 1;
        ph->m_includeDead = 1;
        phantoms.add(ph);
        put("phantom_detector_set", phantoms, 1);
        ActorTemplateWriter camera;
        auto* cd = CameraDetectorComponent_Template::CreateNewObjectStatic();
        cd->m_detectCameraActor = 0;
        camera.add(cd);
        put("camera_detector_set", camera, 1);
    }
    {
        // Triggers: both events present with every flag changed; then one
        // event's class word changed to a class the factory does not make,
        // which fails the read; and the kinds.
        ActorTemplateWriter both;
        auto* t = TriggerComponent_Template::CreateNewObjectStatic();
        t->m_activateChildren = 1;
        t->m_triggerOnce = 0;
        t->m_resetOnCheckpoint = 1;
        t->m_retriggerOnExit = 1;
        t->m_triggerOnHit = 1;
        t->m_triggerOnWind = 1;
        t->m_triggerOnCrush = 1;
        t->m_sendToChildren = 1;
        t->m_sendToParent = 1;
        t->m_sendToActivator = 1;
        t->m_sendToGameManager = 1;
        t->m_broadcast = 1;
        t->m_perActor = 0;
        t->m_triggerOnEventTrigger = 1;
        EventTrigger* enter = new EventTrigger();
        enter->m_activated = 1;
        t->setOnEnterEvent(enter);
        t->setOnExitEvent(new EventTrigger());
        t->m_sendWhileInside = 1;
        both.add(t);
        put("trigger_both_events", both, 1);
        putUnknownClass("trigger_unknown_event", both, EventTrigger::GetClassCRCStatic());
        ActorTemplateWriter defaults;
        defaults.add(TriggerComponent_Template::CreateNewObjectStatic());
        put("trigger_defaults", defaults, 1);
        // A trigger that sends the players walking to a point (the event
        // carries its base fields only; the point is set at run time).
        ActorTemplateWriter walk;
        auto* walkTrigger = TriggerComponent_Template::CreateNewObjectStatic();
        walkTrigger->setOnEnterEvent(new Bor_EventMoveToPoint());
        walkTrigger->setOnExitEvent(new Bor_EventResetMoveToPoint());
        walk.add(walkTrigger);
        put("trigger_move_to_point", walk, 1);
        ActorTemplateWriter phantom;
        auto* pt = PhantomTriggerComponent_Template::CreateNewObjectStatic();
        pt->setOnEnterEvent(new EventTrigger());
        phantom.add(pt);
        put("phantom_trigger", phantom, 1);
        ActorTemplateWriter marker;
        auto* mt = AnimMarkerTriggerComponent_Template::CreateNewObjectStatic();
        mt->m_markerEvents.resize(2);
        mt->m_markerEvents[0].m_marker = StringID("step");
        mt->m_markerEvents[0].m_event = new EventTrigger();
        mt->m_markerEvents[1].m_marker = StringID("none");
        marker.add(mt);
        put("anim_marker_trigger", marker, 1);
        ActorTemplateWriter button;
        auto* bt = TriggerOnButtonPressedComponent_Template::CreateNewObjectStatic();
        bt->m_buttons.push_back(2);
        bt->m_buttons.push_back(5);
        button.add(bt);
        put("trigger_on_button", button, 1);
        ActorTemplateWriter launcher;
        auto* sl = SequenceLauncherComponent_Template::CreateNewObjectStatic();
        sl->m_sequenceEvent.m_state = EventSequenceControl::State_Play;
        sl->m_sequenceEvent.m_label = String8("intro");
        sl->m_sequenceEvent.m_restart = 1;
        launcher.add(sl);
        put("sequence_launcher", launcher, 1);
        ActorTemplateWriter launcherDefaults;
        launcherDefaults.add(SequenceLauncherComponent_Template::CreateNewObjectStatic());
        put("sequence_launcher_defaults", launcherDefaults, 1);
    }
    {
        // A checkpoint with its defaults, then one that spawns nobody, after
        // the detector and trigger a checkpoint actor carries.
        ActorTemplateWriter w;
        w.add(CheckpointComponent_Template::CreateNewObjectStatic());
        put("checkpoint_defaults", w, 1);
        ActorTemplateWriter set;
        set.add(PlayerDetectorComponent_Template::CreateNewObjectStatic());
        set.add(TriggerComponent_Template::CreateNewObjectStatic());
        auto* checkpoint = CheckpointComponent_Template::CreateNewObjectStatic();
        checkpoint->m_canSpawnPlayer = 0;
        set.add(checkpoint);
        put("checkpoint_no_spawn", set, 3);
    }
    {
        // A timed spawner with its three events, then the same bytes with
        // the stop event's class spoilt: nobody makes it, the read fails.
        ActorTemplateWriter spawner;
        auto* ts = TimedSpawnerComponent_Template::CreateNewObjectStatic();
        ts->m_actorPath = Path("world/demo/actors/drifter.act");
        ts->m_data.m_delay = 1.f;
        ts->m_data.m_perBurst = 3;
        ts->m_data.m_bursts = 2;
        ts->m_data.m_burstDelay = 3.f;
        ts->m_useInstanceData = 1;
        ts->setStartEvent(new EventTrigger());
        ts->setStopEvent(new EventDie());
        ts->setSpawnEvent(new EventReset());
        spawner.add(ts);
        put("timed_spawner_events", spawner, 1);
        putUnknownClass("timed_spawner_unknown_event", spawner, EventDie::GetClassCRCStatic());
        ActorTemplateWriter modifier;
        auto* tm = TimedSpawnerModifierComponent_Template::CreateNewObjectStatic();
        tm->m_data.m_interval = 0.5f;
        tm->m_sendOnTrigger = 1;
        modifier.add(tm);
        put("timed_spawner_modifier", modifier, 1);
        ActorTemplateWriter attached;
        auto* as = ActorSpawnComponent_Template::CreateNewObjectStatic();
        as->m_delayedSpawn = 1;
        ActorSpawnComponent_Template::SpawnData weapon;
        weapon.m_actorPath = Path("world/enemy/spear.act");
        weapon.m_boneName = String8("hand*");
        weapon.m_offset = Vec3d(0.5f, 0.f, 0.01f);
        as->m_spawns.push_back(weapon);
        ActorSpawnComponent_Template::SpawnData prop;
        prop.m_boneName = String8("head");
        prop.m_polyline = StringID("rope");
        prop.m_polylinePoint = StringID("tip");
        prop.m_inheritFlip = 0;
        as->m_spawns.push_back(prop);
        attached.add(as);
        put("actor_spawn_bones", attached, 1);
        ActorTemplateWriter bank;
        auto* fb = FuzzBankComponent_Template::CreateNewObjectStatic();
        fb->m_bank.m_spawns.resize(2);
        fb->m_bank.m_spawns[0].m_id = StringID("fast");
        fb->m_bank.m_spawns[0].m_actorPath = Path("world/shooter/bullet.act");
        fb->m_bank.m_spawns[0].m_values[0] = 3;
        fb->m_bank.m_spawns[0].m_flags = 3;
        fb->m_bank.m_spawns[0].m_event = new EventTrigger();
        fb->m_bank.m_spawns[1].m_id = StringID("slow");
        bank.add(fb);
        put("spawn_bank", bank, 1);
        ActorTemplateWriter others;
        others.add(PoolActorComponent_Template::CreateNewObjectStatic());
        auto* death = DeathDetectorComponent_Template::CreateNewObjectStatic();
        death->m_allDead = 1;
        others.add(death);
        auto* contact = FriezeContactDetectorComponent_Template::CreateNewObjectStatic();
        contact->m_faction = 2;
        contact->m_detectHanging = 0;
        others.add(contact);
        others.add(TeleporterComponent_Template::CreateNewObjectStatic());
        auto* door = ArenaDoorComponent_Template::CreateNewObjectStatic();
        door->m_openAnim = StringID("open");
        others.add(door);
        put("pool_detectors_teleporter_door", others, 5);
    }
    {
        // A waypoint with the invalid id (its default), and one with an id.
        ActorTemplateWriter invalid;
        invalid.add(WaypointComponent_Template::CreateNewObjectStatic());
        put("waypoint_invalid_id", invalid, 1);
        ActorTemplateWriter named;
        auto* waypoint = WaypointComponent_Template::CreateNewObjectStatic();
        waypoint->m_waypointId = StringID("perch");
        named.add(waypoint);
        put("waypoint_id", named, 1);
    }
    {
        // The music volume and the movie components: defaults, then a
        // volume driven by an input over two inputs and a faded movie read
        // into memory.
        ActorTemplateWriter w;
        w.add(MusicControllerComponent_Template::CreateNewObjectStatic());
        w.add(MoviePlayerComponent_Template::CreateNewObjectStatic());
        put("music_movie_defaults", w, 2);
        ActorTemplateWriter set;
        auto* music = MusicControllerComponent_Template::CreateNewObjectStatic();
        music->m_volumeInput.m_inputName = StringID("danger");
        music->m_volumeInput.m_outMin = -20.f;
        music->m_volumeInput.m_outMax = 0.f;
        music->m_musicId = StringID("theme").getId();
        music->m_inputs.push_back(InputDesc(StringID("danger"), InputType_F32));
        music->m_inputs.push_back(InputDesc(StringID("count"), InputType_U32));
        set.add(music);
        auto* movie = MoviePlayerComponent_Template::CreateNewObjectStatic();
        movie->m_movie = Path("movie/intro");
        movie->m_autoPlay = 0;
        movie->m_fadeInDuration = 0.5f;
        movie->m_fadeOutDuration = -1.f;
        movie->m_loadInMemory = 1;
        set.add(movie);
        put("music_movie_set", set, 2);
    }
    {
        // The sound components: defaults, then two descriptors with a
        // default sound and inputs, two buses, and menu pages with defaults
        // and specific entries.
        ActorTemplateWriter w;
        w.add(SoundComponent_Template::CreateNewObjectStatic());
        w.add(SoundBusControllerComponent_Template::CreateNewObjectStatic());
        w.add(UIMenuSoundComponent_Template::CreateNewObjectStatic());
        put("sound_components_defaults", w, 3);
        ActorTemplateWriter set;
        auto* sound = SoundComponent_Template::CreateNewObjectStatic();
        for (const char* name : {"step", "hum"}) {
            auto* d = new SoundDescriptor_Template(StringID(name));
            d->m_category = StringID("SFX");
            d->m_files.push_back(Path("sound/step.wav"));
            d->m_maxInstances = 2;
            d->m_limiterMode = 1;
            sound->m_soundList.push_back(d);
        }
        sound->m_defaultSound = StringID("hum");
        sound->m_volume = Volume(0.5f);
        sound->m_inputs.push_back(InputDesc(StringID("speed"), InputType_F32));
        set.add(sound);
        auto* buses = SoundBusControllerComponent_Template::CreateNewObjectStatic();
        buses->m_buses.resize(2);
        buses->m_buses[0].m_bus = StringID("SFX");
        buses->m_buses[0].m_volume.m_inputName = StringID("danger");
        buses->m_buses[1].m_bus = StringID("music");
        buses->m_buses[1].m_first.m_inputName = StringID("danger");
        buses->m_inputs.push_back(Input(StringID("danger"), InputType_F32));
        set.add(buses);
        auto* menu = UIMenuSoundComponent_Template::CreateNewObjectStatic();
        menu->m_pages.resize(2);
        menu->m_pages[0].m_page = StringID("main");
        menu->m_pages[0].m_entries.push_back({StringID("play"), StringID(), StringID("click")});
        menu->m_pages[0].m_entries.push_back({StringID("play"), StringID("select"), StringID("confirm")});
        menu->m_pages[1].m_page = StringID("main");
        set.add(menu);
        put("sound_components_set", set, 3);
    }
    {
        // The particle emitter, the effect bank and the after-effect: their
        // defaults, then every list filled.
        ActorTemplateWriter w;
        w.add(ParticleGeneratorComponent_Template::CreateNewObjectStatic());
        w.add(FxBankComponent_Template::CreateNewObjectStatic());
        w.add(AfterFxComponent_Template::CreateNewObjectStatic());
        put("particle_fx_afterfx_defaults", w, 3);
        ActorTemplateWriter set;
        auto* emitter = ParticleGeneratorComponent_Template::CreateNewObjectStatic();
        emitter->m_texturePath = Path("world/fx/spark.tga");
        emitter->m_startEmitting = 0;
        emitter->m_inputs.push_back(InputDesc(StringID("rate"), InputType_F32));
        emitter->m_frequencyInput.m_inputName = StringID("rate");
        emitter->m_emitCountInput.m_inputName = StringID("rate");
        emitter->m_generatorTemplate.m_params.setNumberPhase(2);
        set.add(emitter);
        auto* bank = FxBankComponent_Template::CreateNewObjectStatic();
        for (const char* name : {"dust", "dust", "smoke"}) {
            FxDescriptor_Template* d = new FxDescriptor_Template(StringID(name));
            d->m_texturePath = Path("world/fx/dust.tga");
            d->m_delayMin = -1.f;
            d->m_delayMax = 0.5f;
            d->m_angularSpeedInput.m_inputName = StringID("turn");
            d->m_generatorTemplate.m_params.setNumberPhase(1);
            bank->m_descriptors.push_back(d);
        }
        bank->m_inputs.push_back(InputDesc(StringID("turn"), InputType_U32));
        set.add(bank);
        auto* afx = AfterFxComponent_Template::CreateNewObjectStatic();
        afx->m_afxType = 16;
        afx->m_drawMode = 1;
        // Lists longer than the record's 8, 8, 8 and 2.
        for (int i = 0; i < 10; ++i) {
            afx->m_floatParams.push_back(f32(i));
            afx->m_intParams.push_back(i);
            afx->m_vectorParams.push_back(Vec3d(f32(i), 0.f, 0.f));
            afx->m_colorParams.push_back(Color(0.1f * f32(i), 0.f, 0.f, 1.f));
            afx->m_floatInputs.push_back(ProceduralInputData());
        }
        afx->m_inputs.push_back(InputDesc(StringID("Timer"), InputType_F32));
        afx->m_colorInput.m_inputName = StringID("Timer");
        afx->m_texturePath = Path("world/fx/afx.tga");
        afx->m_fadeKind = 2;
        // Zero and negative periods, durations and speeds.
        afx->m_radialSpeed = 0.f;
        afx->m_fadeDuration = 0.f;
        afx->m_duration = -1.f;
        set.add(afx);
        put("particle_fx_afterfx_set", set, 3);
        ActorTemplateWriter zero;
        auto* still = ParticleGeneratorComponent_Template::CreateNewObjectStatic();
        still->m_generatorTemplate.m_params.m_emitPeriod = 0.f;
        still->m_reservedFloatA = -1.f;
        zero.add(still);
        auto* back = AfterFxComponent_Template::CreateNewObjectStatic();
        back->m_radialSpeed = -2.f;
        back->m_fadeDuration = -1.f;
        back->m_blendMode = 99;
        zero.add(back);
        put("particle_afterfx_zero_and_negative", zero, 2);
    }
    {
        // Off-screen activity with both events, and the same with the
        // deactivation event of a class nobody registered (refused).
        auto always = [] {
            auto* a = AlwaysActiveActorComponent_Template::CreateNewObjectStatic();
            a->m_duration = 2.f;
            a->m_untilOffScreen = 1;
            a->m_activateEvent = new EventTrigger();
            a->m_deactivateEvent = new EventActivate();
            return a;
        };
        ActorTemplateWriter both;
        both.add(always());
        put("always_active_both_events", both, 1);
        ActorTemplateWriter unknown;
        unknown.add(always());
        putUnknownClass("always_active_unknown_event", unknown, EventActivate::GetClassCRCStatic());
        // A camera subject box, a virtual link listing three events, a link
        // curve with its texture, and the prefetch and controller templates
        // (the link record, no fields of their own).
        ActorTemplateWriter links;
        auto* box = CameraSubjectComponent_Template::CreateNewObjectStatic();
        box->m_boxMin = Vec2d(-2.f, 0.f);
        links.add(box);
        auto* virtualLink = VirtualLinkComponent_Template::CreateNewObjectStatic();
        virtualLink->m_channel = StringID("door");
        virtualLink->m_isParent = 1;
        virtualLink->m_broadcastList.push_back(new EventTrigger());
        virtualLink->m_broadcastList.push_back(new EventActivate());
        virtualLink->m_broadcastList.push_back(new EventTrigger());
        links.add(virtualLink);
        auto* curve = LinkCurveComponent_Template::CreateNewObjectStatic();
        curve->m_texture = Path("fx/link.tga");
        links.add(curve);
        links.add(PrefetchComponent_Template::CreateNewObjectStatic());
        links.add(AABBPrefetchComponent_Template::CreateNewObjectStatic());
        links.add(ObjectControllerComponent_Template::CreateNewObjectStatic());
        links.add(FriezeControllerComponent_Template::CreateNewObjectStatic());
        put("subject_virtual_link_curve_prefetch_controllers", links, 7);
    }
    {
        // A text box with its defaults beside a simple text, then a paged
        // world box with three pages, a background and a shadow of its own.
        ActorTemplateWriter w;
        w.add(UITextBox_Template::CreateNewObjectStatic());
        w.add(SimpleTextComponent_Template::CreateNewObjectStatic());
        put("text_box_defaults", w, 2);
        ActorTemplateWriter set;
        auto* box = UITextBox_Template::CreateNewObjectStatic();
        box->m_fontPath = Path("fonts/dialog.fnt");
        box->m_alignment = 3;
        box->m_centerVertically = 1;
        box->m_textSize = 22.f;
        box->m_boxWidth = 6.f;
        box->m_boxHeight = 2.f;
        box->m_reservedInt = 5;
        box->m_boxMode = 0;
        box->m_paged = 1;
        box->m_boxPosition = 2;
        box->m_pageTextIds.push_back(StringID("page_a"));
        box->m_pageTextIds.push_back(StringID("page_b"));
        box->m_pageTextIds.push_back(StringID("page_c"));
        box->m_backgroundTexturePath = Path("ui/bubble.tga");
        box->m_backgroundOffset = Vec2d(-4.f, 2.f);
        box->m_extraOffset = Vec2d(1.f, 1.f);
        box->m_textDepthOffset = 0.1f;
        box->m_is2D = 0;
        box->m_actorDepthOffset = 0.2f;
        box->m_pivotOnActor = 0;
        box->m_scaleWithActor = 1;
        box->m_rotateWithActor = 0;
        box->m_shadowOffset = Vec2d(0.f, 0.f);
        box->m_shadowColor = Color(0.2f, 0.2f, 0.2f, 0.5f);
        box->m_lineSpacing = 1.3f;
        set.add(box);
        put("text_box_paged_world", set, 1);
    }
    {
        // Text fields: the defaults, then two fields (one on a bone) with
        // angles, screen scale and manual activation; a save notification
        // with its defaults and one of its own.
        ActorTemplateWriter w;
        w.add(UITextBoxesComponent_Template::CreateNewObjectStatic());
        w.add(SaveNotificationComponent_Template::CreateNewObjectStatic());
        put("text_fields_defaults", w, 2);
        ActorTemplateWriter set;
        auto* fields = UITextBoxesComponent_Template::CreateNewObjectStatic();
        fields->m_followAngle = 1;
        fields->m_useBoneScale = 0;
        fields->m_screenScale = 1;
        fields->m_manualActivation = 1;
        UITextField score;
        score.m_actorPath = Path("ui/score_text.act");
        score.m_name = StringID("score");
        score.m_lineId = LocalisationId(40);
        score.m_depthRank = 3;
        UITextField bone;
        bone.m_actorPath = Path("ui/bone_text.act");
        bone.m_name = StringID("b_text01");
        bone.m_textSize = 24.f;
        bone.m_color = Color(1.f, 0.8f, 0.f, 0.5f);
        fields->m_fields.push_back(score);
        fields->m_fields.push_back(bone);
        set.add(fields);
        auto* notification = SaveNotificationComponent_Template::CreateNewObjectStatic();
        notification->m_minDisplayTime = 3.f;
        notification->m_relativePos = Vec2d(0.9f, 0.1f);
        set.add(notification);
        put("text_fields_two", set, 2);
    }
    {
        // The in-game and tutorial texts: defaults, then values of their own
        // (a maximum below the minimum included).
        ActorTemplateWriter w;
        w.add(InGameTextComponent_Template::CreateNewObjectStatic());
        w.add(TutorialTextComponent_Template::CreateNewObjectStatic());
        put("ingame_tutorial_text_defaults", w, 2);
        ActorTemplateWriter set;
        auto* text = InGameTextComponent_Template::CreateNewObjectStatic();
        text->m_textFieldName = StringID("line");
        text->m_stiffness = 200.f;
        text->m_damping = 0.f;
        text->m_minCharacters = 300;
        text->m_maxCharacters = 20;
        set.add(text);
        auto* tutorial = TutorialTextComponent_Template::CreateNewObjectStatic();
        tutorial->m_screenScale = Vec2d(100.f, 50.f);
        tutorial->m_iconPolyline = StringID("icon_pos");
        set.add(tutorial);
        put("ingame_tutorial_text_set", set, 2);
    }
    {
        // A menu page with an item of its own (neither template has fields).
        ActorTemplateWriter w;
        w.add(UIMenuPageComponent_Template::CreateNewObjectStatic());
        w.add(UIMenuItemComponent_Template::CreateNewObjectStatic());
        put("menu_page_and_item", w, 2);
    }
    {
        // The effect controller: defaults, and two controls of one name and
        // one without a name (kept as written; the load drops them).
        ActorTemplateWriter plain;
        plain.add(FXControllerComponent_Template::CreateNewObjectStatic());
        put("fx_controller_default", plain, 1);
        ActorTemplateWriter named;
        auto* fx = FXControllerComponent_Template::CreateNewObjectStatic();
        FXControl a;
        a.m_name = StringID("hit");
        a.m_sound = StringID("snd_hit");
        a.m_sounds.push_back(StringID("snd_hit2"));
        a.m_fxs.push_back(StringID("fx_spark"));
        a.m_boneName = StringID("hand");
        a.m_singlePlay = 1;
        a.m_stopListed = 1;
        FXControl b = a;
        b.m_fx = StringID("fx_other");
        FXControl none;
        none.m_fx = StringID("fx_none");
        fx->m_fxControls = {a, b, none};
        fx->m_triggerFx = StringID("hit");
        fx->m_defaultFx = StringID("idle");
        named.add(fx);
        put("fx_controller_duplicate_and_invalid_names", named, 1);

        // Synchronized anim, simple renderer, and the four play-animation
        // components with their events and a list holding an unknown class.
        ActorTemplateWriter anims;
        auto* sync = SynchronizedAnimComponent_Template::CreateNewObjectStatic();
        sync->m_activeAnim = StringID("on");
        sync->m_inactiveAnim = StringID("off");
        anims.add(sync);
        anims.add(RenderSimpleAnimComponent_Template::CreateNewObjectStatic());
        auto* weight = PlayAnimOnWeightChangeComponent_Template::CreateNewObjectStatic();
        weight->m_onAnim = StringID("down");
        weight->m_onIdleAnim = StringID("downIdle");
        weight->m_weightThreshold = 2.f;
        weight->m_holdOnAnim = 1;
        weight->m_triggerOnEvent = new EventActivate();
        weight->m_onChildEvent = new EventTrigger();
        weight->m_offChildEvent = new EventTrigger();
        anims.add(weight);
        auto* receive = PlayAnimOnEventReceiveComponent_Template::CreateNewObjectStatic();
        receive->m_triggerEvents.push_back(new EventTrigger());
        receive->m_triggerEvents.push_back(new EventActivate());
        receive->m_triggerAnim = StringID("hit");
        receive->m_disableActorAtEnd = 1;
        anims.add(receive);
        auto* bone = PlayAnimBasedOnBoneAngleComponent_Template::CreateNewObjectStatic();
        bone->m_boneName = StringID("arm");
        bone->m_minAngle = Angle(-1.f);
        anims.add(bone);
        auto* touch = PlayAnimOnTouchPolylineComponent_Template::CreateNewObjectStatic();
        touch->m_speed = 2.f;
        anims.add(touch);
        put("sync_render_and_play_anim_components", anims, 6);
        ActorTemplateWriter unknownList;
        auto* listed = PlayAnimOnEventReceiveComponent_Template::CreateNewObjectStatic();
        listed->m_triggerEvents.push_back(new EventTrigger());
        listed->m_triggerEvents.push_back(new EventActivate());
        unknownList.add(listed);
        putUnknownClass("play_anim_event_list_unknown_class", unknownList, EventActivate::GetClassCRCStatic());

        // The event-driven components: a shape and two events, a toggle, an
        // anim-triggered; the interpolators and the speed provider.
        ActorTemplateWriter driven;
        auto* push = EventReceivePlayAnimComponent_Template::CreateNewObjectStatic();
        push->m_shape = new PhysShapeCircle(0.5f);
        push->m_triggerEvent = new EventTrigger();
        push->m_resetEvent = new EventActivate();
        push->m_shapeOffset = Vec2d(0.f, 1.f);
        push->m_waitTime = 1.f;
        push->m_bounce = 0.5f;
        driven.add(push);
        auto* toggle = ToggleAnimOnEventComponent_Template::CreateNewObjectStatic();
        toggle->m_openAnim = StringID("open");
        toggle->m_closeAnim = StringID("closed");
        driven.add(toggle);
        auto* triggered = AnimTriggeredComponent_Template::CreateNewObjectStatic();
        triggered->m_triggeredAnim = StringID("shake");
        driven.add(triggered);
        auto* box = BoxInterpolatorComponent_Template::CreateNewObjectStatic();
        box->m_input = StringID("near");
        box->m_innerBox = AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f));
        box->m_outerBox = AABB(Vec2d(-3.f, -3.f), Vec2d(3.f, 3.f));
        box->m_angle = Angle(0.5f);
        driven.add(box);
        auto* circle = CircleInterpolatorComponent_Template::CreateNewObjectStatic();
        circle->m_usePlayer = 0;
        driven.add(circle);
        auto* speed = SpeedInputProviderComponent_Template::CreateNewObjectStatic();
        speed->m_speedInput = StringID("speed");
        speed->m_speedZInput = StringID("speedZ");
        driven.add(speed);
        put("event_driven_anims_and_interpolators", driven, 6);
    }
    {
        // UI components, buttons and item texts: defaults, then every field set.
        ActorTemplateWriter plain;
        plain.add(UIComponent_Template::CreateNewObjectStatic());
        plain.add(UIButtonComponent_Template::CreateNewObjectStatic());
        plain.add(UIMenuItemText_Template::CreateNewObjectStatic());
        put("ui_components_default", plain, 3);
        ActorTemplateWriter set;
        auto* ui = UIComponent_Template::CreateNewObjectStatic();
        ui->m_fontPath = Path("fonts/menu.fnt");
        ui->m_fontHeight = 24.f;
        ui->m_textColor = Color(0.5f, 0.5f, 1.f, 1.f);
        ui->m_alignment = 1;
        ui->m_selectedAtStart = 1;
        ui->m_depthRankOffset = 2;
        ui->m_friendlyOverride = String8("play");
        ui->m_menuOverride = String8("main");
        ui->m_screenScale = Vec2d(2.f, 0.5f);
        ui->m_fontHeightSelected = 30.f;
        ui->m_shadowOffset = Vec2d(2.f, 2.f);
        ui->m_lineSpacing = 1.25f;
        ui->m_forceScale = 1;
        set.add(ui);
        auto* button = UIButtonComponent_Template::CreateNewObjectStatic();
        button->m_fontHeight = 18.f;
        button->m_slideFactor = 0.3f;
        button->m_textActorPath = Path("actors/ui/button_text.act");
        button->m_pulseAmplitude = 0.2f;
        button->m_pulseFrequency = 1.f;
        button->m_is2D = 1;
        button->m_scaleBlend = 0.5f;
        button->m_neighbourScale = 0.75f;
        set.add(button);
        auto* item = UIMenuItemText_Template::CreateNewObjectStatic();
        item->m_fontHeight = 0.f; // a selected factor without division
        item->m_fontHeightSelected = 20.f;
        item->m_pulseAmplitude = 0.1f;
        item->m_pulseFrequency = 3.f;
        set.add(item);
        put("ui_components_set", set, 3);
    }

    {
        // Behaviour trees: named and in-place nodes, a reference to nothing,
        // a named node that refers back to itself (it reads; the tree built
        // from it gets a null child), a node list of an unknown class, and
        // the ground controller at its defaults.
        auto ref = [](const char* name, BTNode_Template* node) {
            BTNodeTemplate_Ref r;
            if (name)
                r.m_name = StringID(name);
            r.m_node = node;
            return r;
        };
        ActorTemplateWriter tree;
        auto* bt = BTAIComponent_Template::CreateNewObjectStatic();
        auto* walk = BTActionWalkToTarget_Template::CreateNewObjectStatic();
        walk->m_name = StringID("walk");
        walk->m_targetActorFact = StringID("player");
        bt->m_behaviorTree.m_nodes.push_back(walk);
        auto* near = BTDeciderHasPlayerNear_Template::CreateNewObjectStatic();
        near->m_outputFact = StringID("player");
        near->m_factsToRemove.push_back(StringID("player"));
        near->m_childRefs.push_back(ref("walk", nullptr));
        auto* timer = BTTimer_Template::CreateNewObjectStatic();
        auto* play = BTActionPlayAnim_Template::CreateNewObjectStatic();
        play->m_anim = StringID("idle");
        timer->m_childRef = ref(nullptr, play);
        auto* seq = BTSequence_Template::CreateNewObjectStatic();
        auto* set = BTActionSetFact_Template::CreateNewObjectStatic();
        set->m_fact = StringID("f");
        set->m_value = String8("1 2");
        set->m_valueType = 6;
        seq->m_childRefs.push_back(ref(nullptr, set));
        seq->m_childRefs.push_back(ref(nullptr, BTDelay_Template::CreateNewObjectStatic()));
        seq->m_childRefs.push_back(ref("nothing", nullptr));
        auto* root = BTDecider_Template::CreateNewObjectStatic();
        root->m_childRefs.push_back(ref(nullptr, near));
        root->m_childRefs.push_back(ref(nullptr, timer));
        root->m_childRefs.push_back(ref(nullptr, seq));
        root->m_childRefs.push_back(ref(nullptr, BTActionStayIdle_Template::CreateNewObjectStatic()));
        bt->m_behaviorTree.m_root = ref(nullptr, root);
        tree.add(bt);
        put("bt_tree_named_and_in_place", tree, 1);

        ActorTemplateWriter selfRef;
        auto* loop = BTAIComponent_Template::CreateNewObjectStatic();
        auto* again = BTDecider_Template::CreateNewObjectStatic();
        again->m_name = StringID("again");
        again->m_childRefs.push_back(ref("again", nullptr));
        loop->m_behaviorTree.m_nodes.push_back(again);
        loop->m_behaviorTree.m_root = ref("again", nullptr);
        selfRef.add(loop);
        put("bt_tree_self_reference", selfRef, 1);

        ActorTemplateWriter nullRef;
        nullRef.add(BTAIComponent_Template::CreateNewObjectStatic());
        put("bt_tree_null_root", nullRef, 1);

        ActorTemplateWriter unknown;
        auto* odd = BTAIComponent_Template::CreateNewObjectStatic();
        auto* remove = BTActionRemoveFact_Template::CreateNewObjectStatic();
        remove->m_fact = StringID("gone");
        odd->m_behaviorTree.m_nodes.push_back(remove);
        unknown.add(odd);
        putUnknownClass("bt_tree_unknown_node_class", unknown, BTActionRemoveFact_Template::GetClassCRCStatic());

        ActorTemplateWriter ground;
        ground.add(GroundAIControllerComponent_Template::CreateNewObjectStatic());
        put("ground_ai_controller_defaults", ground, 1);
    }

    // Templates naming the game's component templates. A refused seed is
    // checked for its cause and the class it names; one with the invalid id
    // in its component list reads without that element.
    auto readFailure = [](const std::vector<u8>& bytes, u32& components) {
        Actor_Template back(templatePath());
        ArchiveMemory archive(bytes.data(), u32(bytes.size()));
        CSerializerObjectBinary s(&archive);
        back.Serialize(&s, ESerializeFlag_DataRead);
        components = back.getComponentCount();
        return s.getReadFailure();
    };
    auto putRefusedWith = [&](const char* name, ActorTemplateWriter& w, ReadFailureCause cause, u32 crc) {
        const std::vector<u8> bytes = write(w);
        u32 components = 0;
        const ReadFailure failure = readFailure(bytes, components);
        if (failure.cause != cause || failure.detail != crc) {
            std::fprintf(stderr, "seed %s: cause %d, class 0x%08x\n", name, int(failure.cause), failure.detail);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    {
        // The game's built templates: the hero's controller and a camera zone.
        ActorTemplateWriter w;
        w.add(Bor_PlayerControllerComponent_Template::CreateNewObjectStatic());
        w.add(Bor_CameraLimiterComponent_Template::CreateNewObjectStatic());
        put("game_templates_built", w, 2);
    }
    {
        // The bounce trigger (its shape by class name), the child launcher,
        // the geyser, the enter door and the teleport door, as our writers
        // give them.
        ActorTemplateWriter bounce;
        auto* b = Bor_TriggerBounceComponent_Template::CreateNewObjectStatic();
        b->setShape(new PhysShapeCircle(0.75f));
        b->m_hitLevel = 2;
        b->m_receivePunches = 1;
        b->m_detectionAngle = Angle(1.5f);
        bounce.add(b);
        put("trigger_bounce", bounce, 1);
        ActorTemplateWriter launcher;
        auto* l = Bor_ChildLaunchComponent_Template::CreateNewObjectStatic();
        l->m_launchPolyline = StringID("mouth");
        l->m_hintPath = Path("world/demo/actors/hint.act");
        launcher.add(l);
        put("child_launch", launcher, 1);
        ActorTemplateWriter geyser;
        auto* g = Bor_GeyserComponent_Template::CreateNewObjectStatic();
        g->m_warningDuration = 0.5f;
        g->m_eruptionDuration = 0.9f;
        g->m_cameraShake = StringID("shake");
        g->m_warningSpawnPath = Path("world/demo/actors/warning.act");
        g->m_eruptionSpawnOffset = Vec3d(0.f, 1.f, 0.f);
        geyser.add(g);
        put("geyser", geyser, 1);
        ActorTemplateWriter enter;
        auto* e = Bor_EnterDoorComponent_Template::CreateNewObjectStatic();
        e->m_enterPolyline = StringID("door_in");
        e->m_exitPolyline = StringID("door_out");
        e->m_doorFlag = 1;
        enter.add(e);
        put("enter_door", enter, 1);
        ActorTemplateWriter teleport;
        auto* t = Bor_DoorTeleportComponent_Template::CreateNewObjectStatic();
        t->m_exitPolyline = StringID("door_out");
        teleport.add(t);
        put("door_teleport", teleport, 1);
    }
    {
        // A template known by class whose data is not read, between two
        // built game ones: the template's load fails there, naming it.
        ActorTemplateWriter w;
        w.add(Bor_CameraLimiterComponent_Template::CreateNewObjectStatic());
        w.add(FuzzShellComponent_Template::CreateNewObjectStatic());
        w.add(Bor_ShooterCameraModifierComponent_Template::CreateNewObjectStatic());
        putRefusedWith("game_template_shell", w, ReadFailureCause::ClassNotRead,
                       FuzzShellComponent_Template::GetClassCRCStatic());
    }
    {
        // The game's AI base template, which no factory makes: an unknown
        // class.
        ActorTemplateWriter w;
        w.add(Bor_AIComponent_Template::CreateNewObjectStatic());
        w.add(Bor_CameraLimiterComponent_Template::CreateNewObjectStatic());
        putRefusedWith("game_template_unregistered", w, ReadFailureCause::UnknownClass,
                       Bor_AIComponent_Template::GetClassCRCStatic());
    }
    {
        // The invalid id in the list: that element is dropped and the next
        // takes its place (the element wrote no field of its own).
        ActorTemplateWriter w;
        w.add(Bor_CameraLimiterComponent_Template::CreateNewObjectStatic());
        w.add(FuzzUnlistedComponent_Template::CreateNewObjectStatic());
        w.add(Bor_ShooterCameraModifierComponent_Template::CreateNewObjectStatic());
        std::vector<u8> bytes = write(w);
        const u32 crc = FuzzUnlistedComponent_Template::GetClassCRCStatic();
        const bool patched = zokfuzz::replaceClassWithInvalidId(bytes, crc);
        u32 components = 0;
        if (!patched || readFailure(bytes, components).isSet() || components != 2) {
            std::fprintf(stderr, "seed game_template_invalid_id: %u components\n", components);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, "game_template_invalid_id", bytes))
            ++failures;
    }
    // The fade screen's actor: 0, 1 and 3 fades, one of them of no
    // duration.
    for (u32 fades : {0u, 1u, 3u}) {
        ActorTemplateWriter w;
        auto* fade = Bor_UIFadeScreenComponent_Template::CreateNewObjectStatic();
        fade->m_screenScale = Vec2d(812.f, 456.f);
        for (u32 i = 0; i < fades; ++i) {
            UIFadeEntry e;
            e.m_name = StringID(i == 0 ? "Fade_Default" : "Fade_Other");
            e.m_duration = i == 1 ? 0.f : 0.5f;
            e.m_color = Color(0.f, 0.f, 0.f, 1.f);
            e.m_animation = StringID("fade");
            fade->m_fades.push_back(e);
        }
        w.add(fade);
        char name[32];
        std::snprintf(name, sizeof(name), "fade_screen_%u", fades);
        put(name, w, 1);
    }
    writeCreatureSeeds(dir, put, putRefusedWith, failures);
    writeEndsSeeds(put, putRefused);
    writeHudSeeds(put, putRefused);
    writeTimeAttackSeeds(put, putRefused);
    writeAttractSeeds(put, putRefused);
    writeShooterVacuumSeeds(put, putRefused);
    writeShooterBehaviorSeeds(put, putRefused);
    writeShooterWaveSeeds(put, putRefused);
    writeShooterCheckpointSeeds(put, putRefused);
    writeTalkSeeds(put, putRefused);
    writeRockFishSeeds(put, putRefused);
    writeDeadGuySeeds(put, putRefused);
    writeStrikeSeeds(dir, put, putRefused, putRefusedWith);
    writeDataAISeeds(put, putRefusedWith, putRefused);
    writeGroundSeeds(put, putRefusedWith, putRefused);
    writeGrumbelSeeds(put);
    writeSkorboSeeds(put, putRefusedWith);
    writeFixedCreatureSeeds(put, putRefused, putRefusedWith);
    {
        // The dead soul's shape of a class the shape factory does not make:
        // the hero's template read fails there, naming the class.
        ActorTemplateWriter w;
        auto* hero = Bor_PlayerControllerComponent_Template::CreateNewObjectStatic();
        hero->m_deadSoulState.m_phantomShape = new FuzzUnknownShape();
        w.add(hero);
        putRefusedWith("hero_dead_soul_unknown_shape", w, ReadFailureCause::UnknownClass,
                       FuzzUnknownShape::GetClassCRCStatic());
    }
    {
        // A revive flight of no duration and a dead soul whose tilt speeds
        // are one value: both read, and the states take them without a
        // division by zero.
        ActorTemplateWriter w;
        auto* hero = Bor_PlayerControllerComponent_Template::CreateNewObjectStatic();
        hero->m_reviveState.m_reviveDuration = 0.f;
        hero->m_deadSoulState.m_tiltSpeedLow = 4.f;
        hero->m_deadSoulState.m_tiltSpeedHigh = 4.f;
        w.add(hero);
        put("hero_revive_zero_duration", w, 1);
    }
    {
        // The pause actor as the demo's sleeping stretch has it: a player
        // box, the pause trigger (the trigger's record, both events) and the
        // link the scene gives its three children.
        ActorTemplateWriter w;
        auto* detector = PlayerDetectorComponent_Template::CreateNewObjectStatic();
        detector->setShape(new PhysShapeBox(Vec2d(4.f, 4.f)));
        w.add(detector);
        auto* pause = Bor_PauseActorComponent_Template::CreateNewObjectStatic();
        pause->m_triggerOnce = 0;
        pause->m_sendToSelf = 0;
        pause->m_perActor = 0;
        EventTrigger* enter = new EventTrigger();
        enter->m_activated = 1;
        pause->setOnEnterEvent(enter);
        pause->setOnExitEvent(new EventTrigger());
        w.add(pause);
        w.add(LinkComponent_Template::CreateNewObjectStatic());
        put("pause_actor", w, 3);
    }
    {
        // The baby piranha school and its brain at their defaults, then
        // filled (every field away from its default); a school asking no
        // fish and one asking 5000 of each generator (capped at the
        // generators' 1000 at load), and a brain whose attack ratios are
        // above 1 (every fish).
        ActorTemplateWriter defaults;
        defaults.add(Bor_BabyPiranhaComponent_Template::CreateNewObjectStatic());
        defaults.add(Bor_BabyPiranhaAIComponent_Template::CreateNewObjectStatic());
        put("baby_piranhas_defaults", defaults, 2);
        ActorTemplateWriter filled;
        auto* school = Bor_BabyPiranhaComponent_Template::CreateNewObjectStatic();
        school->m_standParticles.m_params.m_maxParticles = 20;
        school->m_attackParticles.m_params.m_maxParticles = 20;
        school->m_attackParticles.m_params.setNumberPhase(2);
        school->m_texturePath = Path("world/demo/textures/lamp.tga");
        school->m_bobAmplitudeMin = 0.1f;
        school->m_bobAmplitudeMax = 0.3f;
        school->m_bobFrequencyMin = 0.5f;
        school->m_bobFrequencyMax = 2.f;
        school->m_acceleration = 0.3f;
        school->m_rangeFactorMin = 0.6f;
        school->m_upAttackHeightMin = 1.f;
        school->m_upAttackHeightMax = 1.5f;
        school->m_attackDurationMin = 0.8f;
        school->m_attackDurationMax = 1.2f;
        school->m_downAttackHeightMin = -0.5f;
        school->m_downAttackHeightMax = -1.f;
        school->m_speedMin = 1.5f;
        school->m_speedMax = 2.5f;
        school->m_attackSpeedFactor = 0.5f;
        school->m_headOffset = 0.2f;
        school->m_ploufPeriod = 1.5f;
        school->m_startSlowFactor = 0.25f;
        school->m_fishRadius = 0.3f;
        school->m_fishYOffset = -0.2f;
        school->m_actorDriven = 1;
        filled.add(school);
        auto* brain = Bor_BabyPiranhaAIComponent_Template::CreateNewObjectStatic();
        brain->m_followSpeed = 4.f;
        brain->m_detectRange = 6.f;
        brain->m_attackRange = 2.5f;
        brain->m_attackStateDuration = 0.8f;
        brain->m_cooldownDuration = 1.f;
        brain->m_ambientAttackRatio = 0.1f;
        brain->m_upAttackRatio = 0.5f;
        brain->m_downAttackRatio = 0.4f;
        brain->m_idlePloufWeight = 0.002f;
        brain->m_attackPloufWeight = 0.01f;
        brain->m_hitDuration = 1.f;
        brain->m_punchLevel = 2;
        brain->m_punchParam = 0.5f;
        brain->m_checkSameWater = 1;
        filled.add(brain);
        put("baby_piranhas_filled", filled, 2);
        for (u32 fish : {0u, 5000u}) {
            ActorTemplateWriter counted;
            auto* many = Bor_BabyPiranhaComponent_Template::CreateNewObjectStatic();
            many->m_standParticles.m_params.m_maxParticles = fish;
            many->m_attackParticles.m_params.m_maxParticles = fish;
            counted.add(many);
            put(fish ? "baby_piranhas_5000_fish" : "baby_piranhas_no_fish", counted, 1);
        }
        ActorTemplateWriter greedy;
        auto* eager = Bor_BabyPiranhaAIComponent_Template::CreateNewObjectStatic();
        eager->m_ambientAttackRatio = 1.5f;
        eager->m_upAttackRatio = 2.f;
        eager->m_downAttackRatio = 3.f;
        greedy.add(eager);
        put("baby_piranhas_ratios_above_one", greedy, 1);
    }
    {
        // The water hands at their defaults, then filled (every own field
        // away from its default, a hand path and an unused box); the filled
        // one cut inside its last field (refused).
        ActorTemplateWriter defaults;
        defaults.add(Bor_WaterHandsAIComponent_Template::CreateNewObjectStatic());
        put("water_hands_defaults", defaults, 1);
        auto filledHands = [] {
            auto* h = Bor_WaterHandsAIComponent_Template::CreateNewObjectStatic();
            h->m_auxBox = AABB(Vec2d(-1.f, -2.f), Vec2d(3.f, 4.f));
            h->m_handPath = Path("world/demo/actors/abyss_water_hand.act");
            h->m_trackSpeed = 8.f;
            h->m_moveSpeed = 4.f;
            h->m_waitTime = 1.f;
            h->m_holdTime = 0.3f;
            h->m_anticipTime = 0.4f;
            h->m_auxFlag = 0;
            h->m_spawnUnderTarget = 1;
            h->m_strikeReach = 3.5f;
            h->m_useAnimVariants = 0x0BADF00D; // a last word the cut can find
            return h;
        };
        ActorTemplateWriter filled;
        filled.add(filledHands());
        put("water_hands_filled", filled, 1);
        ActorTemplateWriter cutHands;
        cutHands.add(filledHands());
        std::vector<u8> bytes = write(cutHands);
        bool cut = false;
        for (size_t i = 0; i + 4 <= bytes.size() && !cut; ++i)
            if (bytes[i] == 0x0B && bytes[i + 1] == 0xAD && bytes[i + 2] == 0xF0 && bytes[i + 3] == 0x0D) {
                bytes.resize(i + 2);
                cut = true;
            }
        putRefused("water_hands_cut", bytes, cut);
    }
    {
        // The floating objects in a fixed mind: the floating object and the
        // orange at their defaults (no float action), then filled with their
        // float actions; a float action of a class nobody registered, and an
        // orange cut in its last field (both refused).
        auto floatAction = [] {
            auto* a = Bor_AIWaterFloatAction_Template::CreateNewObjectStatic();
            a->m_floatStiffness = 12.f;
            a->m_floatDamping = 3.f;
            a->m_angleStiffness = 40.f;
            a->m_angleDamping = 5.f;
            a->m_landingWeightFactor = 4.f;
            a->m_landingSpeedFactor = 6.f;
            return a;
        };
        auto fill = [&](Bor_AIWaterFloatingBehavior_Template* t) {
            t->m_waterGravityMultiplier = 0.1f;
            t->m_pushSpeedMin = 0.5f;
            t->m_pushSpeedMax = 4.f;
            t->m_pushForceMin = 40.f;
            t->m_pushForceMax = 200.f;
            t->m_ownSpeedMin = 0.5f;
            t->m_ownSpeedMax = 4.f;
            t->m_landForceFactor = 20.f;
            t->m_landForceXFactor = 4.f;
            t->m_floatAction = floatAction();
            return t;
        };
        auto mind = [](TemplateAIBehavior* behavior) {
            auto* m = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
            m->m_behavior = behavior;
            return m;
        };
        ActorTemplateWriter floatingDefaults;
        floatingDefaults.add(mind(Bor_AIWaterFloatingBehavior_Template::CreateNewObjectStatic()));
        put("water_floating_defaults", floatingDefaults, 1);
        ActorTemplateWriter orangeDefaults;
        orangeDefaults.add(mind(Bor_AIOrangeFloatingBehavior_Template::CreateNewObjectStatic()));
        put("water_orange_defaults", orangeDefaults, 1);
        ActorTemplateWriter floatingFilled;
        floatingFilled.add(mind(fill(Bor_AIWaterFloatingBehavior_Template::CreateNewObjectStatic())));
        put("water_floating_filled", floatingFilled, 1);
        auto filledOrange = [&] {
            auto* o = Bor_AIOrangeFloatingBehavior_Template::CreateNewObjectStatic();
            fill(o);
            o->m_slowSpeed = 4.f;
            o->m_fastSpeed = 8.f;
            o->m_fastPushThreshold = 3.f;
            o->m_arrivalDistance = 1.5f;
            o->m_homeTolerance = 0.8765432f;
            return o;
        };
        ActorTemplateWriter orangeFilled;
        orangeFilled.add(mind(filledOrange()));
        put("water_orange_filled", orangeFilled, 1);
        ActorTemplateWriter unknownAction;
        unknownAction.add(mind(fill(Bor_AIWaterFloatingBehavior_Template::CreateNewObjectStatic())));
        putUnknownClass("water_floating_unknown_action", unknownAction,
                        Bor_AIWaterFloatAction_Template::GetClassCRCStatic());
        ActorTemplateWriter cutOrange;
        cutOrange.add(mind(filledOrange()));
        std::vector<u8> bytes = write(cutOrange);
        u32 word = 0;
        const f32 tolerance = 0.8765432f;
        std::memcpy(&word, &tolerance, 4);
        bool cut = false;
        for (size_t i = 0; i + 4 <= bytes.size() && !cut; ++i)
            if (bytes[i] == u8(word >> 24) && bytes[i + 1] == u8(word >> 16) && bytes[i + 2] == u8(word >> 8) &&
                bytes[i + 3] == u8(word)) {
                bytes.resize(i + 2);
                cut = true;
            }
        putRefused("water_orange_cut", bytes, cut);
    }
    {
        // The dark swarm's least templates: the generator (margin, delay,
        // protection path), a spawner and a repeller; then a generator whose
        // hit delay is negative (read as none).
        ActorTemplateWriter w;
        auto* swarm = Bor_BlackSwarmComponent_Template::CreateNewObjectStatic();
        swarm->m_playerDetectionMargin = 12.f;
        swarm->m_hitDelay = 0.35f;
        swarm->m_playerProtectionPath = Path("world/demo/actors/protection.act");
        w.add(swarm);
        auto* spawner = Bor_BlackSwarmSpawnerComponent_Template::CreateNewObjectStatic();
        spawner->m_radius = 2.5f;
        w.add(spawner);
        auto* repeller = Bor_BlackSwarmRepellerAIComponent_Template::CreateNewObjectStatic();
        repeller->m_radiusMargin = 0.5f;
        repeller->m_maxCycles = 3;
        w.add(repeller);
        put("black_swarm", w, 3);
        ActorTemplateWriter negative;
        auto* early = Bor_BlackSwarmComponent_Template::CreateNewObjectStatic();
        early->m_hitDelay = -1.f;
        negative.add(early);
        put("black_swarm_negative_hit_delay", negative, 1);
    }
    {
        // The dark swarm, its spawner and its repeller at their defaults,
        // then filled (every field away from its default, the swarm's second
        // generator with two phases); a swarm asking 2000 particles of each
        // generator (cut to the generators' 1000 when it sets up) and one
        // asking none; a repeller whose four fractions are negative (every
        // state held); then the filled swarm cut inside its second
        // generator (refused).
        ActorTemplateWriter defaults;
        defaults.add(Bor_BlackSwarmComponent_Template::CreateNewObjectStatic());
        defaults.add(Bor_BlackSwarmSpawnerComponent_Template::CreateNewObjectStatic());
        defaults.add(Bor_BlackSwarmRepellerAIComponent_Template::CreateNewObjectStatic());
        put("black_swarm_defaults", defaults, 3);
        ActorTemplateWriter filled;
        auto* swarm = Bor_BlackSwarmComponent_Template::CreateNewObjectStatic();
        swarm->m_texture = Path("world/demo/textures/lamp.tga");
        swarm->m_particleCount = 120;
        swarm->m_playerDetectionMargin = 4.f;
        swarm->m_maxSpeed = 6.f;
        swarm->m_particleSize = 0.5f;
        swarm->m_particleSizeVariation = 0.4f;
        swarm->m_particleColor = Color(0.1f, 0.f, 0.2f, 0.9f);
        swarm->m_particleLifetime = 3.f;
        swarm->m_fadeOutSpeed = 700;
        swarm->m_fadeInSpeed = 50;
        swarm->m_containerRepulsion = 100.f;
        swarm->m_repellerRepulsion = 90.f;
        swarm->m_separation = 20.f;
        swarm->m_attraction = 12.f;
        swarm->m_hitDelay = 0.4f;
        swarm->m_densityCloseMax = 9.f;
        swarm->m_densityCloseMin = 9.f;
        swarm->m_densityFarMax = 25.f;
        swarm->m_densityFarMin = 10.f;
        swarm->m_playerProtectionPath = Path("world/demo/actors/abyss_protection.act");
        swarm->m_secondParticleCount = 80;
        swarm->m_secondGenerator.m_params.setNumberPhase(2);
        swarm->m_secondGenerator.m_params.m_phases[1].m_phaseTime = 0.5f;
        filled.add(swarm);
        auto* spawner = Bor_BlackSwarmSpawnerComponent_Template::CreateNewObjectStatic();
        spawner->m_radius = 6.f;
        filled.add(spawner);
        auto* gong = Bor_BlackSwarmRepellerAIComponent_Template::CreateNewObjectStatic();
        gong->m_interactive = 1;
        gong->m_radiusMargin = 0.3f;
        gong->m_minRadius = 1.f;
        gong->m_maxRadius = 5.f;
        gong->m_musicOffset = 0.25f;
        gong->m_initialState = 2;
        gong->m_cyclePeriod = 4.f;
        gong->m_maxCycles = 2;
        gong->m_restFraction = 0.1f;
        gong->m_growFraction = 0.2f;
        gong->m_openFraction = 0.4f;
        gong->m_shrinkFraction = 0.3f;
        gong->m_syncToMusic = 1;
        gong->m_pulseAmplitude = 0.5f;
        gong->m_pulseDuration = 0.f;
        gong->m_pulseAlphaLow = 0.1f;
        gong->m_pulseAlphaHigh = 0.9f;
        gong->m_centerOffset = Vec2d(0.5f, 1.f);
        gong->m_pulseTexture = Path("world/demo/textures/lamp.tga");
        gong->m_gongFx = StringID("FXGongLoud");
        gong->m_ratio = 0.5f;
        gong->m_pulseBlendMode = 1;
        gong->m_interactiveFx = StringID("Gong_Punched");
        gong->m_periodicFx = StringID("Gong_Rings");
        filled.add(gong);
        put("black_swarm_filled", filled, 3);
        ActorTemplateWriter crowded;
        auto* many = Bor_BlackSwarmComponent_Template::CreateNewObjectStatic();
        many->m_particleCount = 2000;
        many->m_secondParticleCount = 2000;
        crowded.add(many);
        put("black_swarm_counts_2000", crowded, 1);
        ActorTemplateWriter empty;
        auto* none = Bor_BlackSwarmComponent_Template::CreateNewObjectStatic();
        none->m_particleCount = 0;
        none->m_secondParticleCount = 0;
        empty.add(none);
        put("black_swarm_counts_0", empty, 1);
        ActorTemplateWriter held;
        auto* still = Bor_BlackSwarmRepellerAIComponent_Template::CreateNewObjectStatic();
        still->m_restFraction = still->m_growFraction = still->m_openFraction = still->m_shrinkFraction = -1.f;
        held.add(still);
        put("black_swarm_repeller_fractions_negative", held, 1);
        ActorTemplateWriter alone;
        auto* cutSwarm = Bor_BlackSwarmComponent_Template::CreateNewObjectStatic();
        cutSwarm->m_secondGenerator.m_params.setNumberPhase(2);
        alone.add(cutSwarm);
        std::vector<u8> cut = write(alone);
        const bool shortened = cut.size() > 40;
        if (shortened)
            cut.resize(cut.size() - 40);
        putRefused("black_swarm_cut_in_second_generator", cut, shortened);
    }
    {
        // The fish school at its defaults, then filled (every field away
        // from its default), then with every count 0 (read as 1) and a cell
        // of no width (no fish); then the filled one cut short (refused).
        ActorTemplateWriter defaults;
        defaults.add(Bor_FishSwarmAIComponent_Template::CreateNewObjectStatic());
        put("fish_swarm_defaults", defaults, 1);
        ActorTemplateWriter filled;
        auto* school = Bor_FishSwarmAIComponent_Template::CreateNewObjectStatic();
        school->m_pathAtlas = Path("world/demo/textures/lamp.tga");
        school->m_secondLayerZOffset = -0.5f;
        school->m_cellWidth = 0.5f;
        school->m_cellHeight = 0.75f;
        school->m_cruiseSpeedMin = 1.f;
        school->m_cruiseSpeedMax = 3.f;
        school->m_avoidRadius = 2.f;
        school->m_fleeSpeedMin = 5.f;
        school->m_fleeSpeedMax = 9.f;
        school->m_waveCount = 3;
        school->m_waveAmplitudeMin = 0.1f;
        school->m_waveAmplitudeMax = 0.3f;
        school->m_waveFrequencyMin = 1.f;
        school->m_waveFrequencyMax = 3.f;
        school->m_waveTimeOffsetMin = 0.f;
        school->m_waveTimeOffsetMax = 1.f;
        school->m_spriteWidth = 0.6f;
        school->m_spriteHeight = 0.4f;
        school->m_scaleMin = 0.8f;
        school->m_scaleMax = 1.2f;
        school->m_variantCount = 2;
        school->m_framesPerVariant = 2;
        school->m_framePeriod = 6;
        school->m_positionSmoothing = 0.2f;
        school->m_angleSmoothing = 0.3f;
        school->m_bobAmplitudeMin = 0.1f;
        school->m_bobAmplitudeMax = 0.2f;
        school->m_bobFrequencyMin = 1.f;
        school->m_bobFrequencyMax = 1.5f;
        filled.add(school);
        std::vector<u8> cut = write(filled);
        put("fish_swarm_filled", filled, 1);
        ActorTemplateWriter zeros;
        auto* none = Bor_FishSwarmAIComponent_Template::CreateNewObjectStatic();
        none->m_waveCount = 0;
        none->m_variantCount = 0;
        none->m_framesPerVariant = 0;
        none->m_framePeriod = 0;
        none->m_cellWidth = 0.f;
        zeros.add(none);
        put("fish_swarm_counts_0", zeros, 1);
        const bool shortened = cut.size() > 2;
        if (shortened)
            cut.resize(cut.size() - 2);
        putRefused("fish_swarm_cut_short", cut, shortened);
    }
    {
        // The chase swarm and its path node at their defaults, then the swarm
        // filled (every field away from its default); then a punch type and
        // a faction off their lists (refused with the value), and the filled
        // one cut short.
        ActorTemplateWriter defaults;
        defaults.add(Bor_SwarmChaseAIComponent_Template::CreateNewObjectStatic());
        defaults.add(Bor_SwarmChaseNodeComponent_Template::CreateNewObjectStatic());
        put("swarm_chase_defaults", defaults, 2);
        auto filledSwarm = [] {
            auto* t = Bor_SwarmChaseAIComponent_Template::CreateNewObjectStatic();
            t->m_atlasPath = Path("world/demo/textures/lamp.tga");
            t->m_hitLevel = 2;
            t->m_punchType = 7;
            t->m_faction = 23;
            t->m_followFactorMin = 0.25f;
            t->m_speedMin = 3.5f;
            t->m_speedMax = 6.f;
            t->m_cameraLeadDistance = 6.f;
            t->m_objectCount = 200;
            t->m_objectSize = 0.35f;
            return t;
        };
        ActorTemplateWriter filled;
        filled.add(filledSwarm());
        std::vector<u8> cut = write(filled);
        put("swarm_chase_filled", filled, 1);
        ActorTemplateWriter badPunch;
        auto* punch = filledSwarm();
        punch->m_punchType = 2;
        badPunch.add(punch);
        putRefusedWith("swarm_chase_punch_type_2", badPunch, ReadFailureCause::BadValue, 2u);
        ActorTemplateWriter badFaction;
        auto* faction = filledSwarm();
        faction->m_faction = 18;
        badFaction.add(faction);
        putRefusedWith("swarm_chase_faction_18", badFaction, ReadFailureCause::BadValue, 18u);
        const bool shortened = cut.size() > 2;
        if (shortened)
            cut.resize(cut.size() - 2);
        putRefused("swarm_chase_cut_short", cut, shortened);
    }
    {
        // Three sub-anchors: ordered bounds, inverted bounds and none; then
        // the same with the anchor count beyond the bytes left, and cut
        // inside the last anchor's nested bounds (both refused).
        ActorTemplateWriter w;
        auto* anchors = Bor_SubAnchorComponent_Template::CreateNewObjectStatic();
        const AABB bounds[3] = {AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 2.f)), AABB(Vec2d(1.f, 1.f), Vec2d(-1.f, -1.f)),
                                AABB()};
        const char* names[3] = {"spawn", "hint", "slot"};
        for (u32 i = 0; i < 3; ++i) {
            Bor_SubAnchor_Template a;
            a.m_name = StringID(names[i]);
            a.m_offset = Vec3d(f32(i), 2.f, -0.5f);
            a.m_color = Color(1.f, 0.5f, 0.f, 1.f);
            a.m_bounds = bounds[i];
            anchors->getAnchors().push_back(a);
        }
        w.add(anchors);
        put("sub_anchors_three", w, 1);
        const std::vector<u8> bytes = write(w);
        std::vector<u8> counted = bytes;
        bool patched = false;
        for (size_t i = 0; i + 8 <= counted.size() && !patched; ++i)
            if (counted[i] == 0 && counted[i + 1] == 0 && counted[i + 2] == 0 && counted[i + 3] == 3 &&
                ((u32(counted[i + 4]) << 24) | (u32(counted[i + 5]) << 16) | (u32(counted[i + 6]) << 8) |
                 u32(counted[i + 7])) == StringID("spawn").getId()) {
                counted[i + 2] = 0x40;
                patched = true;
            }
        putRefused("sub_anchors_count_beyond_bytes", counted, patched);
        // Cut halfway through the last anchor's nested bounds: its name, 12
        // bytes of offset, 16 of colour, then 8 of the bounds' 16.
        size_t end = 0;
        for (size_t i = 0; i + 4 <= bytes.size(); ++i)
            if (((u32(bytes[i]) << 24) | (u32(bytes[i + 1]) << 16) | (u32(bytes[i + 2]) << 8) | u32(bytes[i + 3])) ==
                StringID("slot").getId())
                end = i + 4 + 12 + 16 + 8;
        putRefused("sub_anchors_cut_in_bounds", std::vector<u8>(bytes.begin(), bytes.begin() + end), end != 0);
    }
    {
        // The demo's bramble: a stim circle with every field set; then its
        // shape of a class the shape factory does not make (refused, naming
        // the class).
        ActorTemplateWriter w;
        auto* stims = Bor_StimComponent_Template::CreateNewObjectStatic();
        stims->setShape(new PhysShapeCircle(0.4f));
        stims->m_faction = 1;
        stims->m_useFixedAngle = 1;
        stims->m_fixedAngle = Angle(1.5f);
        stims->m_angleOffset = Angle(-0.25f);
        stims->m_punchType = 3;
        stims->m_hitLevel = 2;
        stims->m_punchParam = 7;
        stims->m_reserved = -1;
        stims->m_registerInAIManager = 0;
        stims->m_onScreenOnly = 0;
        stims->m_noRehitBySameSender = 1;
        w.add(stims);
        put("stim_shape_filled", w, 1);
        ActorTemplateWriter unknown;
        auto* odd = Bor_StimComponent_Template::CreateNewObjectStatic();
        odd->setShape(new FuzzUnknownShape());
        unknown.add(odd);
        putRefusedWith("stim_shape_unknown_shape", unknown, ReadFailureCause::UnknownClass,
                       FuzzUnknownShape::GetClassCRCStatic());
    }
    {
        // Breakables, dispensers, cages and cage stones: each filled; a
        // breakable whose stage count runs past the bytes, and a dispenser
        // whose goods name an event class no factory makes (both refused).
        ActorTemplateWriter crate;
        auto* breakable = Bor_BreakableAIComponent_Template::CreateNewObjectStatic();
        breakable->m_health = 2;
        auto* glets = Bor_EventSpawnRewardGlet::CreateNewObjectStatic();
        glets->m_numRewards = 3;
        breakable->m_breakReward = glets;
        breakable->m_damageFromFront = 1;
        breakable->m_hitAngleLimit = Angle(0.5f);
        for (const char* stage : {"crate_crack", "crate_burst"}) {
            Bor_BreakableAIComponent_Template::DestructionStage st;
            st.m_hitAnim = StringID("crate_hit");
            st.m_destructionAnim = StringID(stage);
            breakable->m_stages.push_back(st);
        }
        breakable->m_destroyedAnim = StringID("crate_gone");
        crate.add(breakable);
        put("breakable_two_stages", crate, 1);
        std::vector<u8> stages = write(crate);
        bool patched = false;
        for (size_t i = 0; i + 8 <= stages.size() && !patched; ++i)
            if (stages[i] == 0 && stages[i + 1] == 0 && stages[i + 2] == 0 && stages[i + 3] == 2 &&
                ((u32(stages[i + 4]) << 24) | (u32(stages[i + 5]) << 16) | (u32(stages[i + 6]) << 8) |
                 u32(stages[i + 7])) == StringID("crate_hit").getId()) {
                stages[i] = 0x20;
                patched = true;
            }
        putRefused("breakable_stages_beyond_bytes", stages, patched);

        // A breakable stack, a two-row element with its pictures and
        // fragments, and the credits' lines; an element whose row count runs
        // past the bytes (refused).
        ActorTemplateWriter stackWriter;
        auto* stack = Bor_BreakableStackManagerAIComponent_Template::CreateNewObjectStatic();
        stack->m_atlasPath = Path("textures/stack.tga");
        stack->m_boxSize = 0.5f;
        stackWriter.add(stack);
        put("breakable_stack", stackWriter, 1);
        ActorTemplateWriter elementWriter;
        auto* element = Bor_BreakableStackElementAIComponent_Template::CreateNewObjectStatic();
        element->m_width = 2;
        element->m_height = 2;
        element->m_layout.resize(2);
        for (InfoElementList& row : element->m_layout) {
            row.m_elements.resize(2);
            for (InfoElement& cell : row.m_elements) {
                AnimationAtlas::Key key;
                key.m_atlasIndex = 3;
                key.m_frameCount = 2;
                cell.m_idle.m_keys.push_back(key);
                cell.m_hit.m_keys.push_back(key);
                cell.m_fragments.m_values.push_back(7);
                cell.m_reward = 1;
            }
        }
        element->m_layout[1].m_elements[1].m_present = 0;
        element->m_fxData[FxData::Landing] = StringID("stack_land");
        element->m_explosive = 1;
        elementWriter.add(element);
        put("breakable_stack_element", elementWriter, 1);
        std::vector<u8> rows = write(elementWriter);
        bool rowsPatched = false;
        for (size_t i = 0; i + 12 <= rows.size() && !rowsPatched; ++i)
            if (rows[i] == 0 && rows[i + 1] == 0 && rows[i + 2] == 0 && rows[i + 3] == 2 && rows[i + 7] == 2 &&
                rows[i + 11] == 1) {
                rows[i] = 0x20;
                rowsPatched = true;
            }
        putRefused("breakable_stack_element_rows_beyond_bytes", rows, rowsPatched);
        ActorTemplateWriter creditsWriter;
        auto* credits = Bor_CreditsManagerAIComponent_Template::CreateNewObjectStatic();
        CreditsLine centred;
        centred.m_text = String(u"THE END");
        CreditsLine columns;
        columns.m_kind = 2;
        columns.m_leftText = String(u"ART");
        columns.m_rightText = String(u"ANNA \u0141");
        credits->m_lines.push_back(centred);
        credits->m_lines.push_back(columns);
        creditsWriter.add(credits);
        put("credits_two_lines", creditsWriter, 1);

        ActorTemplateWriter dispenserWriter;
        auto* dispenser = Bor_DispenserComponent_Template::CreateNewObjectStatic();
        dispenser->m_goodsCount = 3;
        dispenser->m_cooldownDuration = 0.25f;
        dispenser->m_hitRateWindow = 1.f;
        for (f32 a : {-0.5f, 0.f, 0.5f})
            dispenser->m_angles.push_back(Angle(a));
        dispenser->m_idleAnim = StringID("dispenser_idle");
        dispenser->m_dispenseAnim = StringID("dispenser_give");
        dispenser->m_goodsEvent = Bor_EventSpawnRewardGlet::CreateNewObjectStatic();
        dispenser->m_lowLifeGoodsEvent = Bor_EventSpawnRewardHeart::CreateNewObjectStatic();
        dispenserWriter.add(dispenser);
        put("dispenser_three_goods", dispenserWriter, 1);
        putUnknownClass("dispenser_unknown_goods_event", dispenserWriter,
                        Bor_EventSpawnRewardHeart::GetClassCRCStatic());

        ActorTemplateWriter cageWriter;
        auto* cage = Bor_BreakableCageComponent_Template::CreateNewObjectStatic();
        cage->m_cageIntactAnim = StringID("cage_intact");
        cage->m_cageCrackAnim = StringID("cage_crack");
        cage->m_cageBrokenAnim = StringID("cage_broken");
        cageWriter.add(cage);
        put("breakable_cage", cageWriter, 1);

        ActorTemplateWriter stoneWriter;
        auto* stone = Bor_CageStoneComponent_Template::CreateNewObjectStatic();
        stone->m_cageIndex = 1;
        stone->m_spawnPath = Path("world/demo/actors/cage_friend.act");
        stone->m_spawnSpacing = 0.5f;
        stoneWriter.add(stone);
        put("cage_stone_index_1", stoneWriter, 1);

        // A geyser in wind-tunnel mode with its nested force zone, two
        // generator names and a region; one whose generator count runs past
        // the bytes (refused); and a fluid fall with stims and a polyline.
        ActorTemplateWriter geyserWriter;
        auto* geyser = Bor_GeyserPlatformAIComponent_Template::CreateNewObjectStatic();
        geyser->m_baseBone = StringID("base");
        geyser->m_defaultLength = 6.f;
        geyser->m_texturePath = Path("world/demo/textures/lamp.tga");
        geyser->m_uvMode = 1;
        geyser->m_forceModifier.m_shapeType = PhysForceModifier::ShapeType_Polyline;
        geyser->m_forceModifier.m_force = Vec2d(0.f, 20.f);
        geyser->m_platformPolylineRef = StringID("top");
        geyser->m_fxGeneratorMode = 0;
        for (const char* g : {"drops", "mist"})
            geyser->m_fxGenerators.push_back(StringID(g));
        geyser->m_windTunnelKind = 1;
        Bor_GeyserPlatformAIComponent_Template::RegionData region;
        region.m_widthMargin = 0.5f;
        region.m_regionId = StringID("Swim");
        region.m_gameMaterial = Path("world/demo/materials/water.gmt");
        geyser->m_regions.push_back(region);
        geyserWriter.add(geyser);
        put("geyser_wind_tunnel", geyserWriter, 1);
        std::vector<u8> names = write(geyserWriter);
        bool namesPatched = false;
        const u32 drops = StringID("drops").getId();
        for (size_t i = 0; i + 8 <= names.size() && !namesPatched; ++i)
            if (names[i] == 0 && names[i + 1] == 0 && names[i + 2] == 0 && names[i + 3] == 2 &&
                ((u32(names[i + 4]) << 24) | (u32(names[i + 5]) << 16) | (u32(names[i + 6]) << 8) |
                 u32(names[i + 7])) == drops) {
                names[i] = 0x20;
                namesPatched = true;
            }
        putRefused("geyser_generators_beyond_bytes", names, namesPatched);

        ActorTemplateWriter fallWriter;
        auto* fall = Bor_FluidFallAIComponent_Template::CreateNewObjectStatic();
        fall->m_texturePath = Path("world/demo/textures/lamp.tga");
        fall->m_uvLength = 2.f;
        fall->m_useStim = 1;
        fall->m_announce = 1;
        fall->m_announceFx = StringID("fall_announce");
        fall->m_usePolyline = 1;
        fall->m_polylineStep = 1.f;
        fall->m_gameMaterial = Path("world/demo/materials/water.gmt");
        fallWriter.add(fall);
        put("fluid_fall_stims_and_polyline", fallWriter, 1);

        // The Brizzles' spawner with its unread float off its default, a
        // launcher in stay-open mode on a timer, and a shell trap with
        // tiles and distances of its own.
        ActorTemplateWriter brizzleWriter;
        auto* brizzles = Bor_BrizzleSpawnerComponent_Template::CreateNewObjectStatic();
        brizzles->m_brizzlePath = Path("world/demo/actors/brizzle_flyer.act");
        brizzles->m_maxActivatorSpeed = 9.f;
        brizzles->m_unused = 0.75f;
        brizzleWriter.add(brizzles);
        put("brizzle_spawner", brizzleWriter, 1);

        ActorTemplateWriter launcherWriter;
        auto* launcher = Bor_BulletLauncherComponent_Template::CreateNewObjectStatic();
        launcher->m_bulletPath = Path("world/demo/actors/bullet.act");
        launcher->m_spawnBone = StringID("mouth");
        launcher->m_bulletDepthOffset = 0.1f;
        launcher->m_closedAnim = StringID("launcher_closed");
        launcher->m_openAnim = StringID("launcher_open");
        launcher->m_openedAnim = StringID("launcher_opened");
        launcher->m_fireAnim = StringID("launcher_fire");
        launcher->m_closeAnim = StringID("launcher_close");
        launcher->m_stayOpen = 1;
        launcher->m_useTimer = 1;
        launcherWriter.add(launcher);
        put("bullet_launcher_stay_open", launcherWriter, 1);

        ActorTemplateWriter shellWriter;
        auto* shells = Bor_SpikyShellTrapComponent_Template::CreateNewObjectStatic();
        shells->m_texturePath = Path("world/demo/textures/shells.tga");
        shells->m_alertBackTileFirst = 9;
        shells->m_attackDistance = 2.5f;
        shells->m_maxTilt = Angle(0.1f);
        shellWriter.add(shells);
        put("spiky_shell_trap", shellWriter, 1);

        // The string-wave generator synchronised, spawning spikes on events,
        // and the fader reversed, each with fields off their defaults.
        ActorTemplateWriter generatorWriter;
        auto* generator = Bor_StringWaveGeneratorComponent_Template::CreateNewObjectStatic();
        generator->m_syncToMetronome = 1;
        generator->m_metronomeWindow = 0.25f;
        generator->m_defaultWaveSpikes = 1;
        generator->m_spawnOnEvent = 1;
        generator->m_maxWaves = 3;
        generator->m_startHoldDuration = 0.f;
        generator->m_moveFXBump = StringID("wave_roll");
        generatorWriter.add(generator);
        put("string_wave_generator", generatorWriter, 1);

        ActorTemplateWriter faderWriter;
        auto* fader = Bor_StringWaveFaderComponent_Template::CreateNewObjectStatic();
        fader->m_scaleAtBottom = 1.f;
        fader->m_scaleAtTop = 0.f;
        fader->m_punchSpeed = 2.f;
        fader->m_clicFX = StringID("fader_click");
        faderWriter.add(fader);
        put("string_wave_fader", faderWriter, 1);

        // The demo's string section as the level's data writer gives it:
        // the generator, its trigger and the fader with its look blended by
        // its value and its handle polyline.
        for (const demostringwave::File& file : demostringwave::files()) {
            const std::string path = file.path;
            if (path.size() < 4 || path.compare(path.size() - 4, 4, ".act") != 0)
                continue;
            const size_t slash = path.rfind('/');
            const std::string name = "demo_" + path.substr(slash + 1, path.size() - slash - 5);
            Actor_Template back(templatePath());
            // Read whole; not compared once rewritten: a look's sub-animations
            // are listed again by the load, which the demo writes empty.
            if (!read(back, file.bytes.data(), file.bytes.size(), true)) {
                std::fprintf(stderr, "seed %s does not read back\n", name.c_str());
                ++failures;
            }
            if (!zokfuzz::writeSeed(dir, name.c_str(), file.bytes))
                ++failures;
        }

        // The spiky ball with two circles and the transition between them;
        // the wave ball with fields off their defaults.
        ActorTemplateWriter spikyWriter;
        auto* spiky = Bor_SpikyBallComponent_Template::CreateNewObjectStatic();
        Bor_SpikyBall_Circle small;
        small.m_radius = 0.5f;
        small.m_fx = StringID("spiky_small");
        Bor_SpikyBall_Circle large;
        large.m_radius = 1.5f;
        large.m_detectorScale = 3.f;
        large.m_collision = 0;
        spiky->m_circles.push_back(small);
        spiky->m_circles.push_back(large);
        Bor_SpikyBall_Transition grow;
        grow.m_from = 1;
        grow.m_to = 2;
        grow.m_duration = 0.5f;
        grow.m_fx = StringID("spiky_grow");
        spiky->m_transitions.push_back(grow);
        spiky->m_texturePath = Path("world/demo/textures/spiky.tga");
        spikyWriter.add(spiky);
        put("spiky_ball_two_circles", spikyWriter, 1);

        ActorTemplateWriter waveWriter;
        auto* wave = Bor_WaveBallComponent_Template::CreateNewObjectStatic();
        wave->m_smallRadius = 0.1f;
        wave->m_bigRadius = 0.3f;
        wave->m_growDuration = 0.2f;
        wave->m_shrinkDuration = 0.f;
        wave->m_texturePath = Path("world/demo/textures/waveball.tga");
        wave->m_idleSpikes = 0.25f;
        waveWriter.add(wave);
        put("wave_ball", waveWriter, 1);

        // The push button with its charge list, the spawner and the force
        // field with a link event of each kind, each off its defaults; the
        // button whose charge list runs past the bytes and the field whose
        // opening event names a class no factory makes (both refused).
        ActorTemplateWriter buttonWriter;
        auto* button = Bor_PushButtonComponent_Template::CreateNewObjectStatic();
        button->m_pressDuration = 0.25f;
        button->m_holdDuration = 0.5f;
        button->m_activateChildren = 1;
        button->m_pressOnHit = 1;
        button->m_chargeMode = 1;
        button->m_chargePerHitLevel.clear();
        for (u32 share : {10u, 30u, 60u, 100u, 7u})
            button->m_chargePerHitLevel.push_back(share);
        button->m_stayPressed = 1;
        buttonWriter.add(button);
        put("push_button_charge", buttonWriter, 1);
        std::vector<u8> shares = write(buttonWriter);
        bool sharesPatched = false;
        for (size_t i = 0; i + 8 <= shares.size() && !sharesPatched; ++i)
            if (shares[i] == 0 && shares[i + 1] == 0 && shares[i + 2] == 0 && shares[i + 3] == 5 &&
                shares[i + 4] == 0 && shares[i + 5] == 0 && shares[i + 6] == 0 && shares[i + 7] == 10) {
                shares[i] = 0x7F;
                sharesPatched = true;
            }
        putRefused("push_button_shares_beyond_bytes", shares, sharesPatched);

        ActorTemplateWriter spawnerWriter;
        auto* spawner = Bor_SpawnerComponent_Template::CreateNewObjectStatic();
        spawner->m_spawneePath = Path("world/demo/actors/switch_creature.act");
        spawner->m_spawnCount = 3;
        spawner->m_launchForce = 200.f;
        spawner->m_launchForceVariation = 20.f;
        spawner->m_launchAngleVariation = Angle(0.1f);
        spawner->m_spawnRate = 5.f;
        spawnerWriter.add(spawner);
        put("spawner_three", spawnerWriter, 1);

        ActorTemplateWriter fieldWriter;
        auto* field = Bor_ForceFieldComponent_Template::CreateNewObjectStatic();
        field->m_fieldRadius = 0.2f;
        Bor_ForceFieldComponent_Template::LinkEvent_Template lockEvents;
        lockEvents.m_tag = StringID("Lock");
        lockEvents.m_lockEvent = new EventTrigger();
        lockEvents.m_openEvent = EventDisableCollision::CreateNewObjectStatic();
        field->m_linkEvents.push_back(lockEvents);
        field->m_tetherTexture = Path("world/demo/textures/lamp.tga");
        field->m_tetherSegmentLength = 0.f;
        field->m_wavePeriod2 = -1.f;
        field->m_lockedAnim = StringID("field_locked");
        field->m_openAnim = StringID("field_open");
        field->m_tetherBlendMode = 7;
        fieldWriter.add(field);
        put("force_field_lock_events", fieldWriter, 1);
        putUnknownClass("force_field_unknown_open_event", fieldWriter, EventDisableCollision::GetClassCRCStatic());

        // The activation sequence's stone, trigger and visual, and the dance
        // door, eye and stone, each with fields off their defaults.
        ActorTemplateWriter activationStoneWriter;
        auto* activationStone = Bor_ActivationSequenceStoneComponent_Template::CreateNewObjectStatic();
        activationStone->m_fxPath = Path("world/demo/actors/stone_fx.act");
        activationStone->m_fxBone = StringID("fx_bone");
        activationStone->m_activationDuration = 1.f;
        activationStoneWriter.add(activationStone);
        put("activation_stone", activationStoneWriter, 1);

        ActorTemplateWriter activationTriggerWriter;
        auto* activationTrigger = Bor_ActivationSequenceTriggerComponent_Template::CreateNewObjectStatic();
        activationTrigger->m_offerToNonPlayers = 0;
        activationTriggerWriter.add(activationTrigger);
        put("activation_trigger_players", activationTriggerWriter, 1);

        ActorTemplateWriter activationVisualWriter;
        auto* activationVisual = Bor_ActivationSequenceVisualComponent_Template::CreateNewObjectStatic();
        activationVisual->m_texturePath = Path("world/demo/textures/beam.tga");
        activationVisual->m_uvLength = 8.f;
        activationVisual->m_blendMode = 3;
        activationVisualWriter.add(activationVisual);
        put("activation_visual", activationVisualWriter, 1);

        ActorTemplateWriter danceDoorWriter;
        auto* danceDoor = Bor_DanceDoorComponent_Template::CreateNewObjectStatic();
        danceDoor->m_openAnim = StringID("door_open");
        danceDoor->m_danceDuration = 4.f;
        danceDoorWriter.add(danceDoor);
        put("dance_door", danceDoorWriter, 1);

        ActorTemplateWriter danceEyeWriter;
        auto* danceEye = Bor_DanceEyeComponent_Template::CreateNewObjectStatic();
        danceEye->m_stateAnims[3] = StringID("eye_wake");
        danceEye->m_godraySpeed = 2.f;
        danceEyeWriter.add(danceEye);
        put("dance_eye", danceEyeWriter, 1);

        ActorTemplateWriter danceStoneWriter;
        auto* danceStone = Bor_DanceStoneComponent_Template::CreateNewObjectStatic();
        danceStone->m_danceGoal = 2;
        danceStone->m_upWindow.m_end = 0.25f;
        danceStoneWriter.add(danceStone);
        put("dance_stone_goal_2", danceStoneWriter, 1);
    }
    {
        // The swing with two arms and its rest angles; the sinking and
        // floating platforms, the swimmer with its ripple, and the rope,
        // each with fields off their defaults.
        ActorTemplateWriter w;
        auto* swing = Bor_SwingComponent_Template::CreateNewObjectStatic();
        swing->m_armCount = 2;
        swing->m_swingLength = 3.f;
        swing->m_maxSwingAngle = Angle(0.9f);
        swing->m_armRestAngles.resize(2);
        w.add(swing);
        put("swing_two_arms", w, 1);
    }
    {
        // The platform tree with its nested soft collision off its
        // defaults; the Bezier tree with its renderer, a spawnable and its
        // embedded anemone.
        ActorTemplateWriter w;
        auto* tree = Bor_PlatformTreeComponent_Template::CreateNewObjectStatic();
        tree->m_maxChildDelay = 0.5f;
        tree->m_useSplitCurve = 1;
        tree->m_transitionLoopAnim = StringID("loop");
        tree->m_softCollision.m_radius = 2.f;
        tree->m_wiggleEnabled = 1;
        w.add(tree);
        put("platform_tree", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* vine = Bor_BezierTreeAIComponent_Template::CreateNewObjectStatic();
        vine->m_polylineWidth = 0.6f;
        vine->m_renderer.m_texture = Path("world/demo/textures/vine.tga");
        vine->m_headActor = Path("world/demo/actors/vine_head.act");
        vine->m_spawnables.resize(1);
        vine->m_spawnables[0].m_name = StringID("leaf");
        vine->m_spawnables[0].m_path = Path("world/demo/actors/leaf.act");
        vine->m_anemone.m_growSpeed = 4.f;
        vine->m_polylineOnlyWhenOpen = 1;
        w.add(vine);
        put("bezier_tree", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* sinking = Bor_SinkingPlatformComponent_Template::CreateNewObjectStatic();
        sinking->m_sinkWeight = 0.5f;
        sinking->m_waterBone = StringID("B_Water");
        sinking->m_sinkFX = StringID("sink");
        w.add(sinking);
        put("sinking_platform", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* floating = Bor_WaterFloatingPlatformComponent_Template::CreateNewObjectStatic();
        floating->m_maxTilt = Angle(0.5f);
        floating->m_bobMax = 0.2f;
        w.add(floating);
        put("water_floating_platform", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* swimmer = Bor_WaterPerturbationComponent_Template::CreateNewObjectStatic();
        swimmer->m_surfaceFXPath = Path("world/demo/actors/ripple.act");
        swimmer->m_wanderOctavesX = 2;
        swimmer->m_useInfluenceQuery = 1;
        w.add(swimmer);
        put("water_perturbation", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* rope = Bor_SwingRopeComponent_Template::CreateNewObjectStatic();
        rope->m_swingAmplitude = Angle(0.7f);
        rope->m_stiffOnHangKind0 = 0;
        rope->m_orderHangers = 0;
        w.add(rope);
        put("swing_rope", w, 1);
    }
    {
        // The fire band with smoke, the lightning bolt with its nested
        // renderer, its generator, the music staff and its snapped child,
        // and the Murkel trap's hole, each with fields off their defaults.
        ActorTemplateWriter w;
        auto* fire = Bor_FirePatchAIComponent_Template::CreateNewObjectStatic();
        fire->m_patchSpacing = 0.6f;
        fire->m_framePeriodMin = 1;
        fire->m_framePeriodMax = 3;
        fire->m_fireLoopLast = 8;
        fire->m_useSmoke = 1;
        fire->m_fireTexture = Path("world/demo/textures/fire.tga");
        fire->m_igniteMarker = StringID("fire_on");
        fire->m_extinguishable = 1;
        w.add(fire);
        put("fire_patch", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* bolt = Bor_LightningPatchAIComponent_Template::CreateNewObjectStatic();
        bolt->m_maxLength = 8.f;
        bolt->m_startBone = StringID("B_Bolt");
        bolt->m_headAtlas = Path("world/demo/textures/bolt_head.tga");
        bolt->m_headSize = Vec2d(1.f, 1.f);
        bolt->m_bodyRenderer.m_fadeInLength = 0.5f;
        bolt->m_frameSpeed = 0.5f;
        w.add(bolt);
        put("lightning_patch", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* generator = Bor_LightningGeneratorAIComponent_Template::CreateNewObjectStatic();
        generator->m_aimBone = StringID("B_Aim");
        generator->m_cursorMinAngle = -1.f;
        generator->m_cursorMaxAngle = 1.f;
        generator->m_cursorInput = StringID("aimCursor");
        generator->m_continuousAim = 1;
        w.add(generator);
        put("lightning_generator", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* score = Bor_MusicScoreAIComponent_Template::CreateNewObjectStatic();
        score->m_texturePath = Path("world/demo/textures/staff.tga");
        score->m_textureLength = 4.f;
        score->m_widthWaveAmplitude = 0.2f;
        score->m_widthWaveFrequency = 0.5f;
        score->m_openFx = StringID("staff_open");
        w.add(score);
        w.add(Bor_MusicScoreSnapComponent_Template::CreateNewObjectStatic());
        put("music_score_and_snap", w, 2);
    }
    {
        ActorTemplateWriter w;
        auto* hole = Bor_MurkelTrapHoleComponent_Template::CreateNewObjectStatic();
        hole->m_startAnim = StringID("hole_closed");
        w.add(hole);
        put("murkel_trap_hole", w, 1);
    }
    {
        ActorTemplateWriter w;
        w.add(Bor_MurkelTrapAIComponent_Template::CreateNewObjectStatic());
        put("murkel_trap_defaults", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* t = Bor_MurkelTrapAIComponent_Template::CreateNewObjectStatic();
        t->m_holePath = Path("world/demo/murkel_hole.act");
        t->m_holeOffset = Vec3d(0.f, -0.5f, 0.f);
        auto* trap = Bor_AIMurkelTrapBehavior_Template::CreateNewObjectStatic();
        trap->m_startsHidden = 1;
        trap->m_returnHitMaxLevel = 2;
        trap->m_detectShape = new PhysShapeBox(Vec2d(4.f, 2.f));
        trap->m_attackShape = new PhysShapeCircle(1.f);
        trap->m_trapIdle = Bor_AIPerformHitPolylinePunchAction_Template::CreateNewObjectStatic();
        trap->m_trapAttack = Bor_AIPerformHitPolylinePunchAction_Template::CreateNewObjectStatic();
        t->m_trapBehavior = trap;
        t->m_receiveHitBehavior = Bor_AIReceiveHitBehavior_Template::CreateNewObjectStatic();
        auto* launch = Bor_AIMurkelLaunchBehavior_Template::CreateNewObjectStatic();
        launch->m_launch = AIBallisticsFixedGravityAction_Template::CreateNewObjectStatic();
        launch->m_land = AIIdleAction_Template::CreateNewObjectStatic();
        t->m_afterHitBehavior = launch;
        w.add(t);
        put("murkel_trap_filled", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* trap = Bor_AIMurkelTrapBehavior_Template::CreateNewObjectStatic();
        trap->m_detectShape = new FuzzUnknownShape();
        auto* t = Bor_MurkelTrapAIComponent_Template::CreateNewObjectStatic();
        t->m_trapBehavior = trap;
        w.add(t);
        putRefusedWith("murkel_trap_unknown_shape", w, ReadFailureCause::UnknownClass,
                       FuzzUnknownShape::GetClassCRCStatic());
    }
    {
        ActorTemplateWriter w;
        w.add(Bor_MurkelAIComponent_Template::CreateNewObjectStatic());
        put("murkel_defaults", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* t = Bor_MurkelAIComponent_Template::CreateNewObjectStatic();
        t->m_windBehavior = Bor_AIGrumbelWindBehavior_Template::CreateNewObjectStatic();
        t->m_waterBehavior = Bor_AIGrumbelDrowningBehavior_Template::CreateNewObjectStatic();
        auto* launch = Bor_AIMurkelLaunchBehavior_Template::CreateNewObjectStatic();
        launch->m_launch = AIBallisticsFixedGravityAction_Template::CreateNewObjectStatic();
        launch->m_land = AIIdleAction_Template::CreateNewObjectStatic();
        t->m_launchBehavior = launch;
        w.add(t);
        put("murkel_filled", w, 1);
    }
    {
        // The wind slot holding a roam: read, and left empty at load.
        ActorTemplateWriter w;
        auto* t = Bor_MurkelAIComponent_Template::CreateNewObjectStatic();
        t->m_windBehavior = Bor_AIGroundRoamBehavior_Template::CreateNewObjectStatic();
        w.add(t);
        put("murkel_wind_slot_roam", w, 1);
    }
    // The fruit trap, the boulder's flight back and the stone man, each at
    // its defaults and filled; the trap's record has no name in front, and
    // one read with a name shifts every field and fails.
    auto withTrap = [](Bor_AIFruitTrapBehavior_Template* trap) {
        auto* t = Bor_SimpleAIComponent_Template::CreateNewObjectStatic();
        t->m_defaultBehavior = trap;
        return t;
    };
    {
        ActorTemplateWriter w;
        w.add(withTrap(Bor_AIFruitTrapBehavior_Template::CreateNewObjectStatic()));
        put("fruit_trap_defaults", w, 1);
    }
    auto filledTrap = []() {
        auto* trap = Bor_AIFruitTrapBehavior_Template::CreateNewObjectStatic();
        trap->m_carryTime = 1.5f;
        trap->m_carryWeight = 2.f;
        trap->m_waitAction = AIIdleAction_Template::CreateNewObjectStatic();
        trap->m_triggerAction = AIIdleAction_Template::CreateNewObjectStatic();
        return trap;
    };
    {
        ActorTemplateWriter w;
        w.add(withTrap(filledTrap()));
        put("fruit_trap_filled", w, 1);
    }
    {
        ActorTemplateWriter w;
        w.add(withTrap(filledTrap()));
        std::vector<u8> bytes = write(w);
        // A name inserted after the trap's class CRC.
        const u32 crc = Bor_AIFruitTrapBehavior_Template::GetClassCRCStatic();
        bool patched = false;
        for (size_t i = 0; i + 4 <= bytes.size() && !patched; ++i)
            if (bytes[i] == u8(crc >> 24) && bytes[i + 1] == u8(crc >> 16) && bytes[i + 2] == u8(crc >> 8) &&
                bytes[i + 3] == u8(crc)) {
                const u8 name[4] = {0x12, 0x34, 0x56, 0x78};
                bytes.insert(bytes.begin() + std::ptrdiff_t(i + 4), name, name + 4);
                patched = true;
            }
        putRefused("fruit_trap_read_with_name", bytes, patched);
    }
    {
        ActorTemplateWriter w;
        auto* t = Bor_SimpleAIComponent_Template::CreateNewObjectStatic();
        t->m_defaultBehavior = Bor_AIBoulderSentBackBehavior_Template::CreateNewObjectStatic();
        w.add(t);
        put("boulder_sent_back_defaults", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* t = Bor_SimpleAIComponent_Template::CreateNewObjectStatic();
        auto* flight = Bor_AIBoulderSentBackBehavior_Template::CreateNewObjectStatic();
        flight->setName(StringID("sentBack"));
        flight->m_flightGravity = 12.f;
        flight->m_flightDrag = 1.5f;
        t->m_defaultBehavior = flight;
        w.add(t);
        put("boulder_sent_back_filled", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* t = Bor_StoneManAIComponent_Template::CreateNewObjectStatic();
        t->m_roamBehavior = Bor_AIStoneManAttackBehavior_Template::CreateNewObjectStatic();
        w.add(t);
        put("stoneman_defaults", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* t = Bor_StoneManAIComponent_Template::CreateNewObjectStatic();
        auto* cycle = Bor_AIStoneManAttackBehavior_Template::CreateNewObjectStatic();
        for (AIAction_Template** slot : {&cycle->m_respawnBoulderAction, &cycle->m_idleAction,
                                         &cycle->m_anticipationAction, &cycle->m_sleepAction, &cycle->m_wakeUpAction})
            *slot = AIIdleAction_Template::CreateNewObjectStatic();
        auto* launch = Bor_AIHunterLaunchBulletAction_Template::CreateNewObjectStatic();
        launch->m_bulletPath = Path("world/demo/actors/boulder.act");
        cycle->m_launchActions.push_back(launch);
        cycle->m_launchActions.push_back(nullptr);
        cycle->m_launchActions.push_back(AIIdleAction_Template::CreateNewObjectStatic());
        t->m_roamBehavior = cycle;
        t->m_receiveHitWithBoulderBehavior = Bor_AIReceiveHitBehavior_Template::CreateNewObjectStatic();
        t->m_closeAttackWithBoulderBehavior = Bor_AIBoulderSentBackBehavior_Template::CreateNewObjectStatic();
        t->m_closeAttackBehindBehavior = Bor_AIBoulderSentBackBehavior_Template::CreateNewObjectStatic();
        t->m_closeAttackBehindWithBoulderBehavior = Bor_AIBoulderSentBackBehavior_Template::CreateNewObjectStatic();
        w.add(t);
        put("stoneman_filled", w, 1);
    }
    {
        // A launch count beyond the bytes left.
        ActorTemplateWriter w;
        auto* t = Bor_StoneManAIComponent_Template::CreateNewObjectStatic();
        t->m_roamBehavior = Bor_AIStoneManAttackBehavior_Template::CreateNewObjectStatic();
        w.add(t);
        std::vector<u8> bytes = write(w);
        const u32 crc = Bor_AIStoneManAttackBehavior_Template::GetClassCRCStatic();
        bool patched = false;
        // The cycle's record: class CRC, name, five empty slots, the count.
        for (size_t i = 0; i + 4 <= bytes.size() && !patched; ++i)
            if (bytes[i] == u8(crc >> 24) && bytes[i + 1] == u8(crc >> 16) && bytes[i + 2] == u8(crc >> 8) &&
                bytes[i + 3] == u8(crc)) {
                const size_t count = i + 4 + 4 + 5 * 4;
                if (count + 4 <= bytes.size() && bytes[count] == 0 && bytes[count + 1] == 0 && bytes[count + 2] == 0 &&
                    bytes[count + 3] == 0) {
                    bytes[count] = 0x40;
                    patched = true;
                }
            }
        putRefused("stoneman_launch_count_too_large", bytes, patched);
    }
    {
        // The Pokka, its two behaviours, the hands and the platform enemy:
        // at their defaults and filled; an unknown behaviour class in the
        // Pokka's slots is refused.
        ActorTemplateWriter w;
        w.add(Bor_PokkaAIComponent_Template::CreateNewObjectStatic());
        put("pokka_defaults", w, 1);

        ActorTemplateWriter filled;
        auto* pokka = Bor_PokkaAIComponent_Template::CreateNewObjectStatic();
        auto* hop = Bor_AIPokkaRoamingBehavior_Template::CreateNewObjectStatic();
        hop->m_hitLevel = 2;
        hop->m_bristleDuration = 1.5f;
        hop->m_jumpHeight = 2.f;
        hop->m_homeMode = 1;
        hop->m_returnHome = 1;
        hop->m_cycleBased = 1;
        hop->m_cycleDuration = 0.1f;
        hop->m_bounceAngleMax = Angle(1.f);
        pokka->m_behavior = hop;
        pokka->m_receiveHitBehavior = Bor_AIReceiveHitBehavior_Template::CreateNewObjectStatic();
        pokka->m_deathBehavior = Bor_AIReceiveHitBehavior_Template::CreateNewObjectStatic();
        pokka->m_crushBehavior = Bor_AIReceiveHitBehavior_Template::CreateNewObjectStatic();
        pokka->m_squashRatio = 0.4f;
        pokka->m_restartHit = 1;
        filled.add(pokka);
        put("pokka_filled", filled, 1);

        ActorTemplateWriter tweened;
        auto* onTween = Bor_PokkaAIComponent_Template::CreateNewObjectStatic();
        auto* ride = Bor_AIPokkaTweenedBehavior_Template::CreateNewObjectStatic();
        ride->m_bristleDuration = 0.5f;
        onTween->m_behavior = ride;
        tweened.add(onTween);
        put("pokka_tweened", tweened, 1);

        ActorTemplateWriter unknown;
        auto* odd = Bor_PokkaAIComponent_Template::CreateNewObjectStatic();
        odd->m_crushBehavior = FuzzUnlistedAIBehavior_Template::CreateNewObjectStatic();
        unknown.add(odd);
        putRefusedWith("pokka_unknown_behavior", unknown, ReadFailureCause::UnknownClass,
                       FuzzUnlistedAIBehavior_Template::GetClassCRCStatic());

        ActorTemplateWriter hands;
        hands.add(Bor_HandsAIComponent_Template::CreateNewObjectStatic());
        put("hands_defaults", hands, 1);

        ActorTemplateWriter platform;
        platform.add(Bor_PlatformEnemyAIComponent_Template::CreateNewObjectStatic());
        put("platform_enemy_defaults", platform, 1);

        ActorTemplateWriter platformFilled;
        auto* carried = Bor_PlatformEnemyAIComponent_Template::CreateNewObjectStatic();
        carried->m_stayOnTweenWhenHit = 1;
        carried->m_receiveHitBehavior = Bor_AIReceiveHitBehavior_Template::CreateNewObjectStatic();
        platformFilled.add(carried);
        put("platform_enemy_filled", platformFilled, 1);
    }
    // The creatures of the water and the air, each at its defaults and
    // filled, on the fixed AI that carries their behaviours.
    auto fixedWith = [](TemplateAIBehavior* behavior) {
        auto* t = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
        t->m_faction = 1;
        t->m_behavior = behavior;
        return t;
    };
    auto idleAction = [] { return AIIdleAction_Template::CreateNewObjectStatic(); };
    {
        ActorTemplateWriter w;
        w.add(fixedWith(Bor_AIBlowFishBehavior_Template::CreateNewObjectStatic()));
        w.add(fixedWith(Bor_AIBlowingBirdLookatBehavior_Template::CreateNewObjectStatic()));
        w.add(fixedWith(Bor_AICornBehavior_Template::CreateNewObjectStatic()));
        put("water_air_behaviours_defaults", w, 3);
    }
    {
        ActorTemplateWriter w;
        auto* blow = Bor_AIBlowFishBehavior_Template::CreateNewObjectStatic();
        blow->m_idleAction = idleAction();
        blow->m_detectAction = idleAction();
        blow->m_inflatedIdleAction = idleAction();
        blow->m_inflateAction = idleAction();
        blow->m_deflateAction = idleAction();
        blow->m_inflateDuration = 0.f;
        blow->m_rehitDelay = 0.5f;
        w.add(fixedWith(blow));
        put("blowfish_filled", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* bird = Bor_AIBlowingBirdLookatBehavior_Template::CreateNewObjectStatic();
        bird->m_uturnAction = idleAction();
        bird->m_attackAction = idleAction();
        bird->m_sweepEndAngle = Angle(true, 150.f);
        w.add(fixedWith(bird));
        auto* corn = Bor_AICornBehavior_Template::CreateNewObjectStatic();
        corn->m_launchAction = idleAction();
        corn->m_targetAction = idleAction();
        corn->m_returnAction = idleAction();
        corn->m_floatAction = Bor_AICornFloatAction_Template::CreateNewObjectStatic();
        w.add(fixedWith(corn));
        put("bird_and_corn_filled", w, 2);
    }
    {
        ActorTemplateWriter w;
        w.add(Bor_OceanSpiderAIComponent_Template::CreateNewObjectStatic());
        put("ocean_spider_defaults", w, 1);
    }
    constexpr u32 SpiderSeedName = 0x5EED0175u;
    auto spiderFilled = [&]() {
        auto* t = Bor_OceanSpiderAIComponent_Template::CreateNewObjectStatic();
        t->m_hitAnimInput = StringID("HitTime");
        t->m_receiveHitBehavior = Bor_AIReceiveHitBehavior_Template::CreateNewObjectStatic();
        auto* spider = Bor_AIOceanSpiderBehavior_Template::CreateNewObjectStatic();
        Bor_AIOceanSpiderBehavior_Template::ActionTemplate a;
        a.m_name = StringID(SpiderSeedName);
        a.m_action = idleAction();
        spider->m_actions.push_back(std::move(a));
        Bor_AIOceanSpiderBehavior_Template::InstructionTemplate i;
        i.m_actionName = StringID(SpiderSeedName);
        i.m_repeatCount = 3;
        spider->m_activeInstructions.push_back(i);
        spider->m_inactiveInstructions.push_back(i);
        t->m_defaultBehavior = spider;
        return t;
    };
    {
        ActorTemplateWriter w;
        w.add(spiderFilled());
        put("ocean_spider_filled", w, 1);
    }
    {
        // The active list's count (1, before the instruction's name) made
        // far larger than the bytes left.
        ActorTemplateWriter w;
        w.add(spiderFilled());
        std::vector<u8> bytes = write(w);
        const u8 pattern[8] = {0,
                               0,
                               0,
                               1,
                               u8(SpiderSeedName >> 24),
                               u8(SpiderSeedName >> 16),
                               u8(SpiderSeedName >> 8),
                               u8(SpiderSeedName)};
        bool patched = false;
        for (size_t k = 0; k + 8 <= bytes.size() && !patched; ++k)
            if (std::equal(pattern, pattern + 8, bytes.begin() + long(k))) {
                bytes[k] = 0x7F;
                patched = true;
            }
        putRefused("ocean_spider_count_past_end", bytes, patched);
    }
    {
        ActorTemplateWriter w;
        auto* blow = Bor_AIBlowFishBehavior_Template::CreateNewObjectStatic();
        blow->m_idleAction = Bor_AICornFloatAction_Template::CreateNewObjectStatic();
        w.add(fixedWith(blow));
        putUnknownClass("blowfish_unknown_action", w, Bor_AICornFloatAction_Template::GetClassCRCStatic());
    }
    {
        ActorTemplateWriter w;
        w.add(fixedWith(Bor_AIFishBehavior_Template::CreateNewObjectStatic()));
        w.add(fixedWith(Bor_AISwordFishBehavior_Template::CreateNewObjectStatic()));
        put("fish_and_sword_fish_defaults", w, 2);
    }
    auto swordFilled = [&]() {
        auto* sword = Bor_AISwordFishBehavior_Template::CreateNewObjectStatic();
        sword->m_idleAction = idleAction();
        sword->m_anticipationAction = idleAction();
        sword->m_attackAction = idleAction();
        sword->m_arrivalAction = idleAction();
        sword->m_detectionShape = new PhysShapeBox(Vec2d(3.f, 1.f));
        sword->m_stopDistance = 1.f;
        return fixedWith(sword);
    };
    {
        ActorTemplateWriter w;
        auto* fish = Bor_AIFishBehavior_Template::CreateNewObjectStatic();
        fish->m_struggleAction = idleAction();
        fish->m_releaseAction = idleAction();
        fish->m_spikeHitAction = Bor_AIReceiveCameraEjectHitAction_Template::CreateNewObjectStatic();
        fish->m_rotationSpeed = Angle(3.f);
        w.add(fixedWith(fish));
        w.add(swordFilled());
        put("fish_and_sword_fish_filled", w, 2);
    }
    {
        ActorTemplateWriter w;
        w.add(swordFilled());
        putUnknownClass("sword_fish_unknown_shape", w, PhysShapeBox::GetClassCRCStatic());
    }
    {
        ActorTemplateWriter w;
        w.add(Bor_AnglerFishAIComponent_Template::CreateNewObjectStatic());
        w.add(Bor_AbyssLightComponent_Template::CreateNewObjectStatic());
        put("angler_fish_and_light_defaults", w, 2);
    }
    {
        ActorTemplateWriter w;
        auto* angler = Bor_AnglerFishAIComponent_Template::CreateNewObjectStatic();
        angler->m_receiveHitBehavior = Bor_AIReceiveHitBehavior_Template::CreateNewObjectStatic();
        angler->m_lightBone = StringID("lure");
        angler->m_lightPath = Path("world/enemies/angler_light.act");
        angler->m_lightFadeDuration = 0.f;
        w.add(angler);
        auto* light = Bor_AbyssLightComponent_Template::CreateNewObjectStatic();
        light->m_shape = String8("circle");
        light->m_baseRadius = 3.f;
        light->m_useGlow = 0;
        light->m_texturePath = Path("world/enemies/glow.tga");
        light->m_boneName = StringID("tip");
        light->m_loopSound = StringID("Light_Loop");
        w.add(light);
        put("angler_fish_and_light_filled", w, 2);
    }
    {
        // The abyssal hand at its defaults (an empty zone), filled (its
        // arm's style and a zone of four points), with a zone of 2 points;
        // then the filled hand cut inside its zone (refused).
        ActorTemplateWriter defaults;
        defaults.add(Bor_AbyssalHandAIComponent_Template::CreateNewObjectStatic());
        put("abyssal_hand_defaults", defaults, 1);
        ActorTemplateWriter filled;
        auto* hand = Bor_AbyssalHandAIComponent_Template::CreateNewObjectStatic();
        hand->m_forwardSpeed = 3.f;
        hand->m_backwardSpeed = 4.f;
        hand->m_fleeSpeed = 9.f;
        hand->m_speedChangeRate = 6.f;
        hand->m_armStyle.m_texture = Path("world/demo/textures/lamp.tga");
        hand->m_armStyle.m_startWidth = 0.3f;
        const Vec2d zone[4] = {Vec2d(-5.f, -7.f), Vec2d(5.f, -7.f), Vec2d(5.f, 2.f), Vec2d(-5.f, 2.f)};
        hand->m_detectionShape.setPoints(zone, 4);
        hand->m_reachLength = 2.f;
        hand->m_turnSpeed = Angle(2.f);
        hand->m_handBone = StringID("palm");
        hand->m_attackCooldown = 0.5f;
        hand->m_attackDistance = 0.f;
        hand->m_returnDelay = 3.f;
        hand->m_baseTangentLength = 0.5f;
        hand->m_handTangentLength = 1.5f;
        hand->m_tangentMaxDistance = 2.f;
        hand->m_tangentMinDistance = 2.f;
        filled.add(hand);
        put("abyssal_hand_filled", filled, 1);
        ActorTemplateWriter segment;
        auto* two = Bor_AbyssalHandAIComponent_Template::CreateNewObjectStatic();
        two->m_detectionShape.setPoints(zone, 2);
        segment.add(two);
        put("abyssal_hand_zone_2_points", segment, 1);
        std::vector<u8> cut = write(filled);
        const bool shortened = cut.size() > 60;
        if (shortened)
            cut.resize(cut.size() - 60);
        putRefused("abyssal_hand_cut_in_its_fields", cut, shortened);
    }
    {
        // The firefly krill flock and its spawner at their defaults and
        // filled; flocks whose counts are 0 and 100,000 (read as they are:
        // the flock fixes them when it loads); the filled flock cut inside
        // its fields (refused).
        ActorTemplateWriter defaults;
        defaults.add(Bor_FireFlyKrillAIComponent_Template::CreateNewObjectStatic());
        defaults.add(Bor_FireFlyKrillSpawnerComponent_Template::CreateNewObjectStatic());
        put("firefly_krill_and_spawner_defaults", defaults, 2);
        auto filledKrill = [](u32 targets, u32 particles) {
            auto* krill = Bor_FireFlyKrillAIComponent_Template::CreateNewObjectStatic();
            krill->m_targetCount = targets;
            krill->m_particleCount = particles;
            krill->m_particleSizeMin = 0.05f;
            krill->m_particleSizeMax = 0.2f;
            krill->m_flockRadius = 2.5f;
            krill->m_reservedRadius = 2.f;
            krill->m_lifeDurationMin = 3.f;
            krill->m_fadeDuration = 0.5f;
            krill->m_lifeDurationRange = 4.f;
            krill->m_separationRadius = 0.3f;
            krill->m_separationWeight = 2.f;
            krill->m_attractionWeight = 1.5f;
            krill->m_frictionWeight = 0.5f;
            krill->m_playerSpeedAnticipation = 0.25f;
            krill->m_followSpeed = 6.f;
            krill->m_spawnerRewindSpeed = 12.f;
            krill->m_lightOffsetFactor = 0.5f;
            krill->m_texture = Path("world/demo/textures/lamp.tga");
            return krill;
        };
        ActorTemplateWriter filled;
        auto* light = Bor_AbyssLightComponent_Template::CreateNewObjectStatic();
        light->m_shape = String8("circle");
        light->m_useGlow = 0;
        filled.add(light);
        filled.add(filledKrill(6, 120));
        auto* spawner = Bor_FireFlyKrillSpawnerComponent_Template::CreateNewObjectStatic();
        spawner->m_krillPath = Path("world/demo/actors/abyss_krill.act");
        spawner->m_detectionRange = 2.5f;
        filled.add(spawner);
        put("firefly_krill_and_spawner_filled", filled, 3);
        ActorTemplateWriter none;
        none.add(filledKrill(0, 0));
        put("firefly_krill_counts_0", none, 1);
        ActorTemplateWriter huge;
        huge.add(filledKrill(100000, 100000));
        put("firefly_krill_counts_100000", huge, 1);
        ActorTemplateWriter one;
        one.add(filledKrill(6, 120));
        std::vector<u8> cut = write(one);
        const bool shortened = cut.size() > 30;
        if (shortened)
            cut.resize(cut.size() - 30);
        putRefused("firefly_krill_cut_in_its_fields", cut, shortened);
    }
    {
        // The fruit, its roam and the boulder: each at its defaults and
        // filled; a fruit whose slot names a class no factory knows is
        // refused naming it, and a boulder cut inside its own fields.
        ActorTemplateWriter w;
        auto* fruit = Bor_FruitAIComponent_Template::CreateNewObjectStatic();
        fruit->m_roamBehavior = Bor_AIFruitRoamingBehavior_Template::CreateNewObjectStatic();
        w.add(fruit);
        w.add(Bor_BoulderAIComponent_Template::CreateNewObjectStatic());
        put("fruit_and_boulder_defaults", w, 2);
    }
    auto filledRoam = []() {
        auto* roam = Bor_AIFruitRoamingBehavior_Template::CreateNewObjectStatic();
        roam->setName(StringID("roam"));
        roam->m_bounceHeight = 2.f;
        roam->m_unused3 = 9.f;
        roam->m_playerBounceTilt = Angle(0.3f);
        roam->m_initialSpeed = Vec2d(1.f, 2.f);
        roam->m_flatBounceSideSpeed = 1.5f;
        roam->m_verticalFruitReaction = 1;
        roam->m_idleAnim = StringID("Roll");
        roam->m_rotationSpeed = Angle(2.f);
        roam->m_bounceFx = StringID("bounce_fx");
        roam->m_afterFirstBounceFx = StringID("trail_fx");
        return roam;
    };
    auto fillFruit = [&](Bor_FruitAIComponent_Template* t) {
        t->m_roamBehavior = filledRoam();
        t->m_deathBehavior = Bor_AIBoulderSentBackBehavior_Template::CreateNewObjectStatic();
        t->m_receiveHitBehavior = Bor_AIReceiveHitBehavior_Template::CreateNewObjectStatic();
        t->m_stuckBehavior = Bor_AIBoulderSentBackBehavior_Template::CreateNewObjectStatic();
        t->m_snappedBehavior = Bor_AIBoulderSentBackBehavior_Template::CreateNewObjectStatic();
        t->m_wakeOnContact = 1;
        t->m_restickDelay = 0.5f;
        t->m_resetWhenInactive = 1;
        t->m_pushForce = 300.f;
        t->m_squashRadiusRatio = 0.5f;
    };
    {
        ActorTemplateWriter w;
        auto* fruit = Bor_FruitAIComponent_Template::CreateNewObjectStatic();
        fillFruit(fruit);
        w.add(fruit);
        auto* boulder = Bor_BoulderAIComponent_Template::CreateNewObjectStatic();
        fillFruit(boulder);
        boulder->m_sentBackBehavior = Bor_AIBoulderSentBackBehavior_Template::CreateNewObjectStatic();
        boulder->m_sentBackMaxTime = 2.f;
        boulder->m_maxBounces = 4.f;
        boulder->m_sentBackSpeedStrong = 25.f;
        w.add(boulder);
        put("fruit_and_boulder_filled", w, 2);
    }
    {
        ActorTemplateWriter w;
        auto* fruit = Bor_FruitAIComponent_Template::CreateNewObjectStatic();
        fruit->m_sleepBehavior = Bor_AIPokkaTweenedBehavior_Template::CreateNewObjectStatic();
        w.add(fruit);
        // Known here: the slot reads; a factory that did not know it would
        // refuse it. The odd class is dropped when the fruit loads.
        put("fruit_sleep_slot_of_another_class", w, 1);
    }
    {
        ActorTemplateWriter w;
        auto* boulder = Bor_BoulderAIComponent_Template::CreateNewObjectStatic();
        boulder->m_roamBehavior = filledRoam();
        w.add(boulder);
        std::vector<u8> bytes = write(w);
        // Cut 24 bytes short, inside its last record: refused.
        const bool cut = bytes.size() > 24;
        if (cut)
            bytes.resize(bytes.size() - 24);
        putRefused("boulder_cut_short", bytes, cut);
    }
    {
        ActorTemplateWriter w;
        auto* fruit = Bor_FruitAIComponent_Template::CreateNewObjectStatic();
        fruit->m_roamBehavior = filledRoam();
        w.add(fruit);
        putUnknownClass("fruit_roam_unknown_class", w, Bor_AIFruitRoamingBehavior_Template::GetClassCRCStatic());
    }
    // The friends: a waypoint with no shape and with a shape of each kind,
    // one whose shape names a class nobody registered; an order zone and the
    // friendly tree character at their defaults and filled (its tree holding
    // the route step), and the character cut inside its own fields.
    {
        ActorTemplateWriter none;
        none.add(Bor_AINetworkComponent_Template::CreateNewObjectStatic());
        none.add(Bor_AIBTOrderComponent_Template::CreateNewObjectStatic());
        none.add(Bor_FriendlyBTAIComponent_Template::CreateNewObjectStatic());
        put("friends_defaults", none, 3);
        auto waypoint = [](PhysShape* shape) {
            auto* t = Bor_AINetworkComponent_Template::CreateNewObjectStatic();
            t->setShape(shape);
            return t;
        };
        ActorTemplateWriter shapes;
        shapes.add(waypoint(new PhysShapeCircle(0.75f)));
        shapes.add(waypoint(new PhysShapeBox(Vec2d(0.5f, 1.f))));
        auto* polygon = new PhysShapePolygon();
        const Vec2d points[] = {Vec2d(-0.5f, 0.f), Vec2d(0.5f, 0.f), Vec2d(0.f, 1.5f)};
        polygon->setPoints(points, 3);
        shapes.add(waypoint(polygon));
        put("friends_waypoint_shapes", shapes, 3);
        ActorTemplateWriter unknownShape;
        unknownShape.add(waypoint(new PhysShapeCircle(0.75f)));
        putUnknownClass("friends_waypoint_unknown_shape", unknownShape, PhysShapeCircle::GetClassCRCStatic());

        ActorTemplateWriter filled;
        auto* zone = Bor_AIBTOrderComponent_Template::CreateNewObjectStatic();
        zone->m_order = 4;
        zone->m_detectionFact = StringID("inZone");
        zone->m_sendCancelOnLeave = 1;
        filled.add(zone);
        auto* mind = Bor_FriendlyBTAIComponent_Template::CreateNewObjectStatic();
        mind->m_punchMemoryTime = 2.5f;
        mind->m_squashRadiusFactor = 0.4f;
        mind->m_murkelPath = Path("world/demo/actors/murkel.act");
        mind->m_disappearWhenRescued = 1;
        auto* changed = BTDeciderHasFact_Template::CreateNewObjectStatic();
        changed->m_requiredFacts.push_back(StringID(0x20E34732u));
        changed->m_factsToRemove.push_back(StringID(0x20E34732u));
        BTNodeTemplate_Ref step;
        step.m_node = Bor_BTActionWaypointPathFind_Template::CreateNewObjectStatic();
        changed->m_childRefs.push_back(std::move(step));
        BTNodeTemplate_Ref root;
        root.m_node = changed;
        mind->m_behaviorTree.m_root = std::move(root);
        filled.add(mind);
        put("friends_zone_and_friend_filled", filled, 2);

        ActorTemplateWriter cut;
        auto* alone = Bor_FriendlyBTAIComponent_Template::CreateNewObjectStatic();
        alone->m_murkelPath = Path("world/demo/actors/murkel.act");
        cut.add(alone);
        std::vector<u8> bytes = write(cut);
        // Cut 6 bytes short: inside the friend's own fields, refused.
        const bool shortened = bytes.size() > 6;
        if (shortened)
            bytes.resize(bytes.size() - 6);
        putRefused("friends_friend_cut_short", bytes, shortened);
    }
    // The friend's follow and sprint walks in its tree, at their defaults
    // and filled, and the tree cut inside the follow walk's own fields.
    {
        auto friendWith = [](BTNode_Template* a, BTNode_Template* b) {
            auto* mind = Bor_FriendlyBTAIComponent_Template::CreateNewObjectStatic();
            auto* root = BTDecider_Template::CreateNewObjectStatic();
            BTNodeTemplate_Ref first, second, top;
            first.m_node = a;
            second.m_node = b;
            root->m_childRefs.push_back(std::move(first));
            root->m_childRefs.push_back(std::move(second));
            top.m_node = root;
            mind->m_behaviorTree.m_root = std::move(top);
            return mind;
        };
        ActorTemplateWriter defaults;
        defaults.add(friendWith(Bor_BTActionFollowTarget_Template::CreateNewObjectStatic(),
                                Bor_BTActionWalkToTargetSprintWithPlayer_Template::CreateNewObjectStatic()));
        put("friends_walks_defaults", defaults, 1);
        auto filledFollow = []() {
            auto* follow = Bor_BTActionFollowTarget_Template::CreateNewObjectStatic();
            follow->m_walkAnim = StringID("walk");
            follow->m_jumpAnim = StringID("jump");
            follow->m_targetActorFact = StringID("walkTarget");
            follow->m_useUTurn = 0;
            follow->m_reserved = 0.75f;
            follow->m_followFact = StringID("followed");
            return follow;
        };
        auto* sprint = Bor_BTActionWalkToTargetSprintWithPlayer_Template::CreateNewObjectStatic();
        sprint->m_targetPosFact = StringID("objectivePos");
        sprint->m_wallRun = 1;
        ActorTemplateWriter filled;
        filled.add(friendWith(filledFollow(), sprint));
        put("friends_walks_filled", filled, 1);
        ActorTemplateWriter cut;
        auto* alone = Bor_FriendlyBTAIComponent_Template::CreateNewObjectStatic();
        BTNodeTemplate_Ref top;
        top.m_node = filledFollow();
        alone->m_behaviorTree.m_root = std::move(top);
        cut.add(alone);
        std::vector<u8> bytes = write(cut);
        // The follow walk's follow fact is the record's last field but the
        // character's own: cut into the tree, refused.
        const bool shortened = bytes.size() > 40;
        if (shortened)
            bytes.resize(bytes.size() - 40);
        putRefused("friends_follow_cut_short", bytes, shortened);
    }
    // The rescued friend's disappearance and its stone activation in its
    // tree, at their defaults and filled, and the tree cut inside the
    // disappearance's spawn path.
    {
        auto friendWith = [](BTNode_Template* a, BTNode_Template* b) {
            auto* mind = Bor_FriendlyBTAIComponent_Template::CreateNewObjectStatic();
            auto* root = BTDecider_Template::CreateNewObjectStatic();
            BTNodeTemplate_Ref first, second, top;
            first.m_node = a;
            second.m_node = b;
            root->m_childRefs.push_back(std::move(first));
            root->m_childRefs.push_back(std::move(second));
            top.m_node = root;
            mind->m_behaviorTree.m_root = std::move(top);
            return mind;
        };
        ActorTemplateWriter defaults;
        defaults.add(friendWith(Bor_BTActionRescuedDisappear_Template::CreateNewObjectStatic(),
                                Bor_BTActionActivateStone_Template::CreateNewObjectStatic()));
        put("friends_stone_disappear_defaults", defaults, 1);
        auto filledDisappear = []() {
            auto* gone = Bor_BTActionRescuedDisappear_Template::CreateNewObjectStatic();
            gone->m_disappearAnim = StringID("disappear");
            gone->m_spawnPath = Path("world/demo/actors/friend_puff.act");
            return gone;
        };
        auto* stone = Bor_BTActionActivateStone_Template::CreateNewObjectStatic();
        stone->m_activateAnim = StringID("activate");
        stone->m_activateEndAnim = StringID("activateEnd");
        ActorTemplateWriter filled;
        filled.add(friendWith(filledDisappear(), stone));
        put("friends_stone_disappear_filled", filled, 1);
        // The teleport traversal has no field of its own: the tree holds it
        // twice, beside the route step's record.
        ActorTemplateWriter teleport;
        teleport.add(friendWith(Bor_BTActionUseTeleport_Template::CreateNewObjectStatic(),
                                Bor_BTActionUseTeleport_Template::CreateNewObjectStatic()));
        put("friends_use_teleport", teleport, 1);
        ActorTemplateWriter cut;
        auto* alone = Bor_FriendlyBTAIComponent_Template::CreateNewObjectStatic();
        BTNodeTemplate_Ref top;
        top.m_node = filledDisappear();
        alone->m_behaviorTree.m_root = std::move(top);
        cut.add(alone);
        std::vector<u8> bytes = write(cut);
        // Into the spawn path, past the character's own fields: refused.
        const bool shortened = bytes.size() > 40;
        if (shortened)
            bytes.resize(bytes.size() - 40);
        putRefused("friends_disappear_cut_short", bytes, shortened);
    }
    // The held friend's Murkelified run in its tree, at its defaults and
    // filled (beside the route step), and the tree cut inside the run's own
    // fields.
    {
        auto friendWith = [](BTNode_Template* a, BTNode_Template* b) {
            auto* mind = Bor_FriendlyBTAIComponent_Template::CreateNewObjectStatic();
            mind->m_murkelPath = Path("world/demo/actors/murkel.act");
            auto* root = BTDecider_Template::CreateNewObjectStatic();
            BTNodeTemplate_Ref first, second, top;
            first.m_node = a;
            second.m_node = b;
            root->m_childRefs.push_back(std::move(first));
            root->m_childRefs.push_back(std::move(second));
            top.m_node = root;
            mind->m_behaviorTree.m_root = std::move(top);
            return mind;
        };
        ActorTemplateWriter defaults;
        defaults.add(friendWith(Bor_BTActionRunMurkelified_Template::CreateNewObjectStatic(),
                                Bor_BTActionWaypointPathFind_Template::CreateNewObjectStatic()));
        put("friends_murkelified_defaults", defaults, 1);
        auto filledRun = []() {
            auto* run = Bor_BTActionRunMurkelified_Template::CreateNewObjectStatic();
            run->m_runAnim = StringID("run");
            run->m_swimAnim = StringID("swim");
            run->m_fallAnim = StringID("fall");
            run->m_flyFallEndAnim = StringID("flyFallEnd");
            run->m_crashAnim = StringID("crash");
            run->m_runTimeMin = 0.5f;
            run->m_runTimeMax = 0.75f;
            run->m_pauseTimeMin = 1.f;
            run->m_pauseTimeMax = 1.5f;
            run->m_flyFallSpeedFactor = 0.8f;
            run->m_ignoreLedges = 1;
            return run;
        };
        ActorTemplateWriter filled;
        filled.add(friendWith(filledRun(), Bor_BTActionWaypointPathFind_Template::CreateNewObjectStatic()));
        put("friends_murkelified_filled", filled, 1);
        ActorTemplateWriter cut;
        auto* alone = Bor_FriendlyBTAIComponent_Template::CreateNewObjectStatic();
        BTNodeTemplate_Ref top;
        top.m_node = filledRun();
        alone->m_behaviorTree.m_root = std::move(top);
        cut.add(alone);
        std::vector<u8> bytes = write(cut);
        // Past the character's own fields, into the run's floats: refused.
        const bool shortened = bytes.size() > 40;
        if (shortened)
            bytes.resize(bytes.size() - 40);
        putRefused("friends_murkelified_cut_short", bytes, shortened);
    }
    // The pedestal and the dance on a door with its wait, in a friend's
    // tree at their defaults and filled, and the tree cut inside the
    // pedestal's floats.
    {
        auto friendWith = [](BTNode_Template* a, BTNode_Template* b, BTNode_Template* c) {
            auto* mind = Bor_FriendlyBTAIComponent_Template::CreateNewObjectStatic();
            auto* root = BTDecider_Template::CreateNewObjectStatic();
            for (BTNode_Template* node : {a, b, c}) {
                BTNodeTemplate_Ref child;
                child.m_node = node;
                root->m_childRefs.push_back(std::move(child));
            }
            BTNodeTemplate_Ref top;
            top.m_node = root;
            mind->m_behaviorTree.m_root = std::move(top);
            return mind;
        };
        ActorTemplateWriter defaults;
        defaults.add(friendWith(Bor_BTActionPerformPedestal_Template::CreateNewObjectStatic(),
                                Bor_BTActionDanceOnDoor_Template::CreateNewObjectStatic(),
                                Bor_BTActionWaitForDanceOnDoor_Template::CreateNewObjectStatic()));
        put("friends_pedestal_dance_defaults", defaults, 1);
        auto filledPedestal = []() {
            auto* pedestal = Bor_BTActionPerformPedestal_Template::CreateNewObjectStatic();
            pedestal->m_pedestalAnim = StringID("pedestal");
            pedestal->m_jumpAnim = StringID("jump");
            pedestal->m_pedestalBone = StringID("head");
            pedestal->m_stackFactToClear = StringID("targetWaypoint");
            pedestal->m_stackPosFact = StringID("objectivePos");
            pedestal->m_detectionRadius = 0.8f;
            pedestal->m_supportDistance = 1.2f;
            pedestal->m_landingDistance = 0.6f;
            return pedestal;
        };
        auto* dance = Bor_BTActionDanceOnDoor_Template::CreateNewObjectStatic();
        dance->m_anim = StringID("dance");
        dance->m_barRate = 2.f;
        dance->m_beatOffset = 0.5f;
        auto* wait = Bor_BTActionWaitForDanceOnDoor_Template::CreateNewObjectStatic();
        wait->m_anim = StringID("wait");
        wait->m_barRate = 0.5f;
        wait->m_beatOffset = 1.f;
        ActorTemplateWriter filled;
        filled.add(friendWith(filledPedestal(), dance, wait));
        put("friends_pedestal_dance_filled", filled, 1);
        ActorTemplateWriter cut;
        auto* alone = Bor_FriendlyBTAIComponent_Template::CreateNewObjectStatic();
        BTNodeTemplate_Ref top;
        top.m_node = filledPedestal();
        alone->m_behaviorTree.m_root = std::move(top);
        cut.add(alone);
        std::vector<u8> bytes = write(cut);
        // Past the character's own fields, into the pedestal's floats: refused.
        const bool shortened = bytes.size() > 40;
        if (shortened)
            bytes.resize(bytes.size() - 40);
        putRefused("friends_pedestal_cut_short", bytes, shortened);
    }
    {
        // The robot's tree holding each combat node, at the defaults and
        // filled, and a punch whose attack count runs past the bytes left.
        auto robotWith = [](bool filled) {
            auto* robot = Bor_WizzetRobotAIComponent_Template::CreateNewObjectStatic();
            auto* find = Bor_BTActionFindAttackTarget_Template::CreateNewObjectStatic();
            auto* pos = Bor_BTDeciderFindTargetAttackPos_Template::CreateNewObjectStatic();
            auto* range = Bor_BTDeciderTargetInRangeToAttack_Template::CreateNewObjectStatic();
            auto* hit = Bor_BTActionHitTarget_Template::CreateNewObjectStatic();
            auto* receive = Bor_BTActionReceiveHit_Template::CreateNewObjectStatic();
            if (filled) {
                find->m_range = 6.f;
                find->m_targetFact = StringID("target");
                find->m_sameLevelOnly = 0;
                pos->m_targetFact = StringID("target");
                pos->m_attackPosFact = StringID("attackPos");
                pos->m_factsToRemove.push_back(StringID("attackPos"));
                pos->m_recheckCondition = 1;
                range->m_targetFact = StringID("target");
                for (u32 i = 0; i < 2; ++i) {
                    Bor_BTActionHitTarget_Template::AttackData a;
                    a.m_punchType = i ? 9u : 0u;
                    a.m_attackLevel = i;
                    a.m_stimParam = 0.5f;
                    a.m_repeatDuration = 0.25f;
                    a.m_anim = StringID(i ? "punch_up" : "punch_charge");
                    hit->m_attacks.push_back(a);
                }
                hit->m_hitFxBone = StringID("hand");
                receive->m_anim = StringID("hurt");
                receive->m_frontPushForce.m_values[2] = 1500.f;
                receive->m_bounceFriction.m_values[0] = 0.25f;
            }
            BTNodeTemplate_Ref hitRef, rangeRef, findRef, posRef, receiveRef, top;
            hitRef.m_node = hit;
            range->m_childRefs.push_back(std::move(hitRef));
            rangeRef.m_node = range;
            pos->m_childRefs.push_back(std::move(rangeRef));
            auto* root = BTDecider_Template::CreateNewObjectStatic();
            receiveRef.m_node = receive;
            findRef.m_node = find;
            posRef.m_node = pos;
            root->m_childRefs.push_back(std::move(receiveRef));
            root->m_childRefs.push_back(std::move(findRef));
            root->m_childRefs.push_back(std::move(posRef));
            top.m_node = root;
            robot->m_behaviorTree.m_root = std::move(top);
            return robot;
        };
        ActorTemplateWriter defaults;
        defaults.add(robotWith(false));
        put("friends_combat_defaults", defaults, 1);
        ActorTemplateWriter filled;
        filled.add(robotWith(true));
        put("friends_combat_filled", filled, 1);
        // One attack whose count word says far more attacks than bytes.
        ActorTemplateWriter huge;
        auto* alone = Bor_WizzetRobotAIComponent_Template::CreateNewObjectStatic();
        auto* hit = Bor_BTActionHitTarget_Template::CreateNewObjectStatic();
        Bor_BTActionHitTarget_Template::AttackData a;
        a.m_anim = StringID("punch");
        a.m_attackLevel = 0x5EED5EEDu;
        hit->m_attacks.push_back(a);
        BTNodeTemplate_Ref top;
        top.m_node = hit;
        alone->m_behaviorTree.m_root = std::move(top);
        huge.add(alone);
        std::vector<u8> bytes = write(huge);
        // The count is the word just before the attack's first field (its
        // punch type 4), which comes before the marked level.
        auto word = [&](size_t at) {
            return (u32(bytes[at]) << 24) | (u32(bytes[at + 1]) << 16) | (u32(bytes[at + 2]) << 8) | u32(bytes[at + 3]);
        };
        bool patched = false;
        for (size_t i = 8; i + 4 <= bytes.size(); ++i)
            if (word(i) == 0x5EED5EEDu && word(i - 8) == 1u) {
                bytes[i - 8] = 0x40;
                patched = true;
                break;
            }
        putRefused("friends_combat_attack_count_past_the_bytes", bytes, patched);
    }
    // The friendly ground characters and the avoidance record, at their
    // defaults and filled; a roam template in the go-to slot (read, the
    // slot left empty at load); an unknown behaviour class; the red
    // wizard's list cut short inside its last element.
    {
        ActorTemplateWriter defaults;
        defaults.add(Bor_FriendlyAIComponent_Template::CreateNewObjectStatic());
        defaults.add(Bor_RedWizardAIComponent_Template::CreateNewObjectStatic());
        defaults.add(Bor_AvoidanceComponent_Template::CreateNewObjectStatic());
        put("friendly_ground_defaults", defaults, 3);

        auto idle = []() { return AIIdleAction_Template::CreateNewObjectStatic(); };
        auto wait = [&]() {
            auto* t = Bor_AIFriendly_WaitBehavior_Template::CreateNewObjectStatic();
            t->m_idleAction = idle();
            t->m_fidgetAction = idle();
            t->m_triggerTarget = 1;
            t->m_fidgetDelayMin = 2.f;
            t->m_fidgetDelayMax = 4.f;
            return t;
        };
        auto pedestal = [&]() {
            auto* t = Bor_AIRedWizardPedestalBehavior_Template::CreateNewObjectStatic();
            t->m_pedestalAction = idle();
            t->m_bone = StringID("B_Head");
            t->m_gameMaterial = Path("world/demo/materials/rock.gmt");
            return t;
        };
        auto dance = [&]() {
            auto* t = Bor_AIRedWizardDanceBehavior_Template::CreateNewObjectStatic();
            t->m_idle = idle();
            t->m_move = AIWalkInDirAction_Template::CreateNewObjectStatic();
            t->m_barRate = 2.f;
            t->m_beatOffset = 1.f;
            return t;
        };
        auto swim = [&]() {
            auto* t = Bor_AIRedWizardWaterSwimBehavior_Template::CreateNewObjectStatic();
            t->m_pushSpeedMin = 0.5f;
            t->m_pushSpeedMax = 2.f;
            t->m_swimAction = idle();
            t->m_jumpAction = AIJumpToTargetAction_Template::CreateNewObjectStatic();
            return t;
        };
        auto* friendly = Bor_FriendlyAIComponent_Template::CreateNewObjectStatic();
        friendly->m_waitBehavior = wait();
        friendly->m_triggerBehavior = wait();
        friendly->m_exitBehavior = wait();
        friendly->m_pedestalBehavior = pedestal();
        auto* jump = Bor_AIFriendly_JumpToTargetBehavior_Template::CreateNewObjectStatic();
        jump->m_jumpAction = AIJumpToTargetAction_Template::CreateNewObjectStatic();
        friendly->m_jumpBehavior = jump;
        auto* goTo = Bor_AIFriendly_GoToTargetBehavior_Template::CreateNewObjectStatic();
        goTo->m_move = AIWalkInDirAction_Template::CreateNewObjectStatic();
        friendly->m_goToBehavior = goTo;
        friendly->m_followBehavior = Bor_AIGroundFollowBehavior_Template::CreateNewObjectStatic();
        friendly->m_danceBehavior = dance();
        friendly->m_followDetectionRange = 4.f;
        auto* wizard = Bor_RedWizardAIComponent_Template::CreateNewObjectStatic();
        auto* roam = Bor_AIRedWizardRoamBehavior_Template::CreateNewObjectStatic();
        roam->m_greetAction = idle();
        roam->m_greetRange = 3.f;
        roam->m_greetCooldown = 2.f;
        wizard->m_roamBehavior = roam;
        wizard->m_followDetectionRange = 6.f;
        wizard->m_followBehavior = Bor_AIGroundFollowBehavior_Template::CreateNewObjectStatic();
        wizard->m_eventBehaviors.push_back(dance());
        wizard->m_eventBehaviors.push_back(pedestal());
        wizard->m_eventBehaviors.push_back(swim());
        auto* avoidance = Bor_AvoidanceComponent_Template::CreateNewObjectStatic();
        avoidance->m_active = 1;
        avoidance->m_radius = 0.6f;
        avoidance->m_margin = 0.05f;
        avoidance->m_offsetScale = 0.5f;
        ActorTemplateWriter filled;
        filled.add(friendly);
        filled.add(wizard);
        filled.add(avoidance);
        put("friendly_ground_filled", filled, 3);

        ActorTemplateWriter wrongClass;
        auto* misfiled = Bor_FriendlyAIComponent_Template::CreateNewObjectStatic();
        misfiled->m_goToBehavior = Bor_AIGroundRoamBehavior_Template::CreateNewObjectStatic();
        wrongClass.add(misfiled);
        put("friendly_ground_roam_in_goto_slot", wrongClass, 1);

        ActorTemplateWriter unknown;
        auto* waiting = Bor_FriendlyAIComponent_Template::CreateNewObjectStatic();
        waiting->m_waitBehavior = wait();
        unknown.add(waiting);
        putUnknownClass("friendly_ground_unknown_behaviour", unknown,
                        Bor_AIFriendly_WaitBehavior_Template::GetClassCRCStatic());

        ActorTemplateWriter cut;
        auto* alone = Bor_RedWizardAIComponent_Template::CreateNewObjectStatic();
        alone->m_eventBehaviors.push_back(dance());
        alone->m_eventBehaviors.push_back(swim());
        cut.add(alone);
        std::vector<u8> bytes = write(cut);
        // Inside the swim's floats, the last element of the counted list.
        const bool shortened = bytes.size() > 24;
        if (shortened)
            bytes.resize(bytes.size() - 24);
        putRefused("friendly_ground_wizard_list_cut_short", bytes, shortened);
    }
    {
        // The results stage's templates as the demo's writer gives them: the
        // gauge, the four count displays (each with its particle generator
        // as an object block), the glass, the trophy and the lamps (the cue
        // is the demo's own relay, which this target does not read).
        for (const demoresults::File& file : demoresults::files()) {
            const std::string path = file.path;
            if (path == demo::ResultsCineTemplatePath)
                continue;
            const size_t slash = path.rfind('/');
            const std::string name = "demo_" + path.substr(slash + 1, path.size() - slash - 5);
            Actor_Template back(templatePath());
            if (!read(back, file.bytes.data(), file.bytes.size(), true)) {
                std::fprintf(stderr, "seed %s does not read back\n", name.c_str());
                ++failures;
            }
            if (!zokfuzz::writeSeed(dir, name.c_str(), file.bytes))
                ++failures;
        }
        // A count display cut inside its generator's block: found by a frame
        // rate of its own, the record ends four bytes after it.
        ActorTemplateWriter display;
        auto* score = Bor_PlayerScoreComponent_Template::CreateNewObjectStatic();
        score->m_particleGenerator.m_animFrameRate = 12345.5f;
        score->m_particleTexturePath = Path("world/demo/textures/lamp.tga");
        display.add(score);
        std::vector<u8> bytes = write(display);
        u32 bits = 0;
        const f32 mark = 12345.5f;
        std::memcpy(&bits, &mark, sizeof(bits));
        const u8 be[4] = {u8(bits >> 24), u8(bits >> 16), u8(bits >> 8), u8(bits)};
        const auto at = std::search(bytes.begin(), bytes.end(), be, be + 4);
        const bool found = at != bytes.end() && size_t(at - bytes.begin()) + 8 < bytes.size();
        if (found)
            bytes.resize(size_t(at - bytes.begin()) + 8);
        putRefused("player_score_generator_cut", bytes, found);
        // A gauge whose jar asks for 2^30 Glets (their records and quads are
        // reserved from the count): refused with its cause and the count.
        ActorTemplateWriter gauge;
        auto* g = Bor_ScoreGuageComponent_Template::CreateNewObjectStatic();
        g->m_jarGletCount = 0x40000000u;
        gauge.add(g);
        putRefusedWith("score_guage_jar_count_huge", gauge, ReadFailureCause::BadCount, 0x40000000u);
    }
    {
        // Big Mama and its eyes, at defaults and filled (two music events),
        // then a music count past the bytes left, a music event cut short
        // and the boss's class unknown.
        ActorTemplateWriter defaults;
        defaults.add(Bor_BigMamaAIComponent_Template::CreateNewObjectStatic());
        defaults.add(Bor_MamaEyesAIComponent_Template::CreateNewObjectStatic());
        put("big_mama_and_eyes_defaults", defaults, 2);
        auto filledMama = [] {
            auto* t = Bor_BigMamaAIComponent_Template::CreateNewObjectStatic();
            t->m_hitsNeeded = 3;
            t->m_eyesPerHit = 5;
            t->m_eyePath = Path("world/demo/actors/mama_eye.act");
            t->m_eyeBone = StringID("mouth");
            t->m_faction = 1;
            EventPlayMusic music;
            music.m_music = 0x4D414D41u;
            t->m_music.push_back(music);
            music.m_music = 0x4D414D42u;
            t->m_music.push_back(music);
            return t;
        };
        ActorTemplateWriter filled;
        filled.add(filledMama());
        auto* eyes = Bor_MamaEyesAIComponent_Template::CreateNewObjectStatic();
        eyes->m_speedRange = Vec3d(3.f, 4.f, 0.25f);
        eyes->m_gravity = -20.f;
        eyes->m_spinRange = 0.f;
        eyes->m_minScale = eyes->m_maxScale = 0.75f;
        filled.add(eyes);
        put("big_mama_and_eyes_filled", filled, 2);
        ActorTemplateWriter one;
        one.add(filledMama());
        const std::vector<u8> bytes = write(one);
        // The music count (2) just before the first event's sender (0) and
        // its music word.
        const u8 countThenFirst[] = {0, 0, 0, 2, 0, 0, 0, 0, 0x4D, 0x41, 0x4D, 0x41};
        const auto at = std::search(bytes.begin(), bytes.end(), countThenFirst, countThenFirst + sizeof countThenFirst);
        const bool found = at != bytes.end();
        std::vector<u8> huge = bytes;
        if (found)
            huge[size_t(at - bytes.begin()) + 1] = 0x10;
        putRefused("big_mama_music_count_huge", huge, found);
        std::vector<u8> cut = bytes;
        if (found)
            cut.resize(size_t(at - bytes.begin()) + 14);
        putRefused("big_mama_music_event_cut", cut, found);
        putUnknownClass("big_mama_unknown_class", one, Bor_BigMamaAIComponent_Template::GetClassCRCStatic());
    }
    {
        // The hunter boss, its node and a hunter hole, at defaults and
        // filled (hunter attacks with their four actions, a receive-hit
        // behaviour, both boxes, the counts); then the shot action's class
        // unknown and the boss's too-close box cut short.
        ActorTemplateWriter defaults;
        defaults.add(Bor_HunterBossAIComponent_Template::CreateNewObjectStatic());
        defaults.add(Bor_HunterBossNodeComponent_Template::CreateNewObjectStatic());
        defaults.add(Bor_HunterHoleAIComponent_Template::CreateNewObjectStatic());
        put("hunter_boss_node_hole_defaults", defaults, 3);
        auto attack = [](u32 shots) {
            auto* a = Bor_AIHunterAttackBehavior_Template::CreateNewObjectStatic();
            a->m_idleAction = AIIdleAction_Template::CreateNewObjectStatic();
            a->m_aimAction = AIIdleAction_Template::CreateNewObjectStatic();
            a->m_shotAction = Bor_AIHunterLaunchBulletAction_Template::CreateNewObjectStatic();
            a->m_giveUpAction = AIIdleAction_Template::CreateNewObjectStatic();
            a->m_shotsPerBurst = shots;
            a->m_aimRangeMin = Angle(-0.5f);
            a->m_victimByRadius = 0;
            a->m_victimBox = AABB(Vec2d(-1.f, -3.f), Vec2d(6.f, 3.f));
            a->m_missileLimit = 3;
            return a;
        };
        auto filledBoss = [&] {
            auto* t = Bor_HunterBossAIComponent_Template::CreateNewObjectStatic();
            t->m_idle = Bor_AIDeathBehavior_Template::CreateNewObjectStatic();
            t->m_attack = attack(3);
            t->m_hangingAttack = attack(5);
            t->m_receiveHit = Bor_AIReceiveHitBehavior_Template::CreateNewObjectStatic();
            t->m_travel = Bor_AIDeathBehavior_Template::CreateNewObjectStatic();
            t->m_useRadius = 0;
            t->m_tooCloseBox = AABB(Vec2d(-1.375f, -1.f), Vec2d(1.f, 1.f));
            t->m_damagePerNode = 40;
            t->m_nodeCount = 3;
            t->m_health = 100;
            return t;
        };
        ActorTemplateWriter filled;
        filled.add(filledBoss());
        filled.add(Bor_HunterBossNodeComponent_Template::CreateNewObjectStatic());
        auto* hole = Bor_HunterHoleAIComponent_Template::CreateNewObjectStatic();
        hole->m_detectionRadius = 5.f;
        hole->m_idle = Bor_AIDeathBehavior_Template::CreateNewObjectStatic();
        hole->m_attack = attack(2);
        filled.add(hole);
        put("hunter_boss_node_hole_filled", filled, 3);
        ActorTemplateWriter one;
        one.add(filledBoss());
        putUnknownClass("hunter_attack_shot_unknown_class", one,
                        Bor_AIHunterLaunchBulletAction_Template::GetClassCRCStatic());
        const std::vector<u8> bytes = write(one);
        // The too-close box's min x (-1.375), cut two bytes after it.
        const u8 mark[] = {0xBF, 0xB0, 0x00, 0x00};
        const auto at = std::search(bytes.begin(), bytes.end(), mark, mark + sizeof mark);
        const bool found = at != bytes.end();
        std::vector<u8> cut = bytes;
        if (found)
            cut.resize(size_t(at - bytes.begin()) + 6);
        putRefused("hunter_boss_box_cut", cut, found);
    }
    {
        // The bird boss with its pawns, the plant boss with a node and its
        // arena, at defaults and filled; then the bird's music count past
        // the bytes left, the arena's bone-list count too large, the node's
        // event cut short and the classes unknown.
        ActorTemplateWriter defaults;
        defaults.add(Bor_BossBirdAIComponent_Template::CreateNewObjectStatic());
        defaults.add(Bor_BossBirdPawnAIComponent_Template::CreateNewObjectStatic());
        defaults.add(Bor_BossPlantAIComponent_Template::CreateNewObjectStatic());
        defaults.add(Bor_BossPlantNodeComponent_Template::CreateNewObjectStatic());
        defaults.add(Bor_BossPlantArenaAIComponent_Template::CreateNewObjectStatic());
        put("level_bosses_defaults", defaults, 5);
        auto filledBird = [] {
            auto* t = Bor_BossBirdAIComponent_Template::CreateNewObjectStatic();
            t->m_medalStartsSequence = 1;
            t->m_eggPath = Path("world/demo/actors/bird_egg.act");
            t->m_eggBone = StringID("belly");
            t->m_eggsPerVolley = 3;
            t->m_eggDelay = 0.f;
            t->m_birdPath = Path("world/demo/actors/bird_small.act");
            t->m_birdsPerFlock = 5;
            t->m_gletBudget = 12;
            EventPlayMusic music;
            music.m_music = 0x42495244u;
            t->m_music.push_back(music);
            music.m_music = 0x42495245u;
            t->m_music.push_back(music);
            return t;
        };
        auto filledArena = [] {
            auto* t = Bor_BossPlantArenaAIComponent_Template::CreateNewObjectStatic();
            t->m_startCinematic = 1;
            Bor_BossPlantArenaAIComponent_Template::TobboBone bone;
            bone.m_bone = StringID(0x41524E41u);
            t->m_tobboBones.push_back(bone);
            bone.m_bone = StringID(0x41524E42u);
            t->m_tobboBones.push_back(bone);
            EventPlayMusic music;
            music.m_music = 0x41524E43u;
            t->m_music.push_back(music);
            return t;
        };
        auto filledNode = [] {
            auto* t = Bor_BossPlantNodeComponent_Template::CreateNewObjectStatic();
            t->m_anim = StringID("walk");
            t->m_playRate = 1.5f;
            t->m_step = Vec2d(2.f, 0.f);
            t->m_nodeReached.m_depth = 12.f;
            t->m_nodeReached.m_offset = Vec2d(1.f, 2.f);
            return t;
        };
        ActorTemplateWriter filled;
        filled.add(filledBird());
        auto* pawn = Bor_BossBirdPawnAIComponent_Template::CreateNewObjectStatic();
        pawn->m_pawnFaction = 2;
        pawn->m_launchVelocity = Vec2d(3.f, 1.f);
        pawn->m_deathAnim = StringID("crack");
        pawn->m_gletsWanted = 3;
        filled.add(pawn);
        auto* plant = Bor_BossPlantAIComponent_Template::CreateNewObjectStatic();
        plant->m_distanceOffset = Vec2d(0.f, 1.f);
        plant->m_nearFactor = 0.5f;
        filled.add(plant);
        filled.add(filledNode());
        filled.add(filledArena());
        put("level_bosses_filled", filled, 5);
        auto patchBefore = [&](const std::vector<u8>& bytes, const std::vector<u8>& pattern, size_t at, u8 value,
                               const char* name) {
            const auto it = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
            const bool found = it != bytes.end();
            std::vector<u8> patched = bytes;
            if (found)
                patched[size_t(it - bytes.begin()) + at] = value;
            putRefused(name, patched, found);
        };
        ActorTemplateWriter bird;
        bird.add(filledBird());
        const std::vector<u8> birdBytes = write(bird);
        // The music count (2), the first event's sender (0) and music word.
        patchBefore(birdBytes, {0, 0, 0, 2, 0, 0, 0, 0, 0x42, 0x49, 0x52, 0x44}, 1, 0x10, "boss_bird_music_count_huge");
        putUnknownClass("boss_bird_unknown_class", bird, Bor_BossBirdAIComponent_Template::GetClassCRCStatic());
        ActorTemplateWriter arena;
        arena.add(filledArena());
        const std::vector<u8> arenaBytes = write(arena);
        // The bone-list count (2) before the first bone's name.
        patchBefore(arenaBytes, {0, 0, 0, 2, 0x41, 0x52, 0x4E, 0x41}, 0, 0x20, "plant_arena_bone_count_huge");
        putUnknownClass("plant_arena_unknown_class", arena,
                        Bor_BossPlantArenaAIComponent_Template::GetClassCRCStatic());
        ActorTemplateWriter node;
        node.add(filledNode());
        std::vector<u8> nodeBytes = write(node);
        // Cut inside the node's event, just after its depth (12.0).
        const u8 depth[] = {0x41, 0x40, 0, 0};
        const auto at = std::search(nodeBytes.begin(), nodeBytes.end(), depth, depth + sizeof depth);
        const bool found = at != nodeBytes.end();
        if (found)
            nodeBytes.resize(size_t(at - nodeBytes.begin()) + 6);
        putRefused("plant_node_event_cut", nodeBytes, found);
        putUnknownClass("plant_node_unknown_class", node, Bor_BossPlantNodeComponent_Template::GetClassCRCStatic());
        ActorTemplateWriter pawns;
        pawns.add(Bor_BossBirdPawnAIComponent_Template::CreateNewObjectStatic());
        putUnknownClass("boss_bird_pawn_unknown_class", pawns,
                        Bor_BossBirdPawnAIComponent_Template::GetClassCRCStatic());
        ActorTemplateWriter plants;
        plants.add(Bor_BossPlantAIComponent_Template::CreateNewObjectStatic());
        putUnknownClass("plant_boss_unknown_class", plants, Bor_BossPlantAIComponent_Template::GetClassCRCStatic());
    }
    {
        // The multi-piece enemy at defaults and with two pieces, then a piece
        // count past the bytes left; the pirate ship at defaults and filled;
        // the shooter enemies' damage steps in a
        // creature at defaults and with three steps, then a step count past
        // the bytes left.
        ActorTemplateWriter defaults;
        defaults.add(Bor_MultiPiecesActorAIComponent_Template::CreateNewObjectStatic());
        put("armoured_enemy_defaults", defaults, 1);
        auto* pieces = Bor_MultiPiecesActorAIComponent_Template::CreateNewObjectStatic();
        Bor_PieceData armour;
        armour.m_actorFile = Path("world/demo/actors/turret_armour.act");
        armour.m_name = StringID("armour");
        armour.m_vacuumThreshold = 1;
        armour.m_breakHealth = 0;
        armour.m_breakBehavior = StringID("exposed");
        pieces->m_pieces.push_back(armour);
        armour.m_actorFile = Path("world/demo/actors/turret_cannon.act");
        armour.m_vacuumThreshold = -1;
        armour.m_breakHealth = 5;
        pieces->m_pieces.push_back(armour);
        ActorTemplateWriter filled;
        filled.add(pieces);
        put("armoured_enemy_filled", filled, 1);
        std::vector<u8> bytes = write(filled);
        // The piece count is where the filled template first differs from
        // the default one (its low byte, 0 against 2).
        const std::vector<u8> empty = write(defaults);
        size_t low = 0;
        while (low < bytes.size() && low < empty.size() && bytes[low] == empty[low])
            ++low;
        const bool found = low >= 3 && low < bytes.size() && bytes[low] == 2;
        if (found)
            bytes[low - 2] = 0x10;
        putRefused("armoured_enemy_count_huge", bytes, found);
        ActorTemplateWriter shipDefaults;
        shipDefaults.add(Bor_ShooterPirateShipAIComponent_Template::CreateNewObjectStatic());
        put("pirate_ship_defaults", shipDefaults, 1);
        auto* ship = Bor_ShooterPirateShipAIComponent_Template::CreateNewObjectStatic();
        ship->m_pieces.push_back(armour);
        ship->m_hitInput = StringID("HitTime");
        ship->m_fogAlways = 1;
        ship->m_fogColor = Vec3d(40.f, 60.f, 90.f);
        ship->m_fogDistance = 12.f;
        ActorTemplateWriter shipFilled;
        shipFilled.add(ship);
        put("pirate_ship_filled", shipFilled, 1);
        ActorTemplateWriter turretDefaults;
        turretDefaults.add(Bor_ShooterTurretAIComponent_Template::CreateNewObjectStatic());
        put("turret_defaults", turretDefaults, 1);
        auto turretFilled = [&armour]() {
            auto* turret = Bor_ShooterTurretAIComponent_Template::CreateNewObjectStatic();
            turret->m_pieces.push_back(armour);
            auto named = [](const char* name) {
                AIPlayActionsBehavior_Template* b = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
                b->setName(StringID(name));
                return b;
            };
            turret->m_idle = named("idle");
            auto* attack = Bor_AIShooterAttackBehavior_Template::CreateNewObjectStatic();
            attack->setName(StringID("attack"));
            turret->m_attack = attack;
            turret->m_receiveHit = Bor_AIReceiveHitBehavior_Template::CreateNewObjectStatic();
            turret->m_death = named("death");
            turret->m_crush = named("crush");
            turret->m_open = named("open");
            turret->m_close = named("close");
            turret->m_closed = named("closed");
            turret->m_detectionRadius = 7.f;
            turret->m_tooCloseRadius = 0.5f;
            turret->m_useRadius = 0;
            turret->m_detectionBox = AABB(Vec2d(-1.f, -3.f), Vec2d(8.f, 3.f));
            turret->m_tooCloseBox = AABB(Vec2d(-0.5f, -0.5f), Vec2d(0.5f, 0.5f));
            turret->m_triggerActivated = 1;
            turret->m_orientFromAngle = 1;
            turret->m_flipped = 1;
            return turret;
        };
        ActorTemplateWriter turretFull;
        turretFull.add(turretFilled());
        put("turret_filled", turretFull, 1);
        ActorTemplateWriter turretUnknown;
        auto* odd = turretFilled();
        delete odd->m_close;
        odd->m_close = FuzzUnlistedAIBehavior_Template::CreateNewObjectStatic();
        turretUnknown.add(odd);
        putRefusedWith("turret_unknown_behavior", turretUnknown, ReadFailureCause::UnknownClass,
                       FuzzUnlistedAIBehavior_Template::GetClassCRCStatic());

        auto stepsIn = [](ActorTemplateWriter& w, Bor_AIShooterStepDamageBehavior_Template* steps) {
            auto* creature = Bor_SimpleAIComponent_Template::CreateNewObjectStatic();
            creature->m_defaultBehavior = steps;
            w.add(creature);
        };
        ActorTemplateWriter stepDefaults;
        stepsIn(stepDefaults, Bor_AIShooterStepDamageBehavior_Template::CreateNewObjectStatic());
        put("step_damage_defaults", stepDefaults, 1);
        auto* steps = Bor_AIShooterStepDamageBehavior_Template::CreateNewObjectStatic();
        for (i32 health : {24, 12, 4}) {
            Bor_StepDamage s;
            s.m_health = health;
            s.m_hitAnim = StringID("hit");
            s.m_idleAnim = StringID("idle");
            steps->m_steps.push_back(s);
        }
        ActorTemplateWriter stepFilled;
        stepsIn(stepFilled, steps);
        put("step_damage_filled", stepFilled, 1);
        std::vector<u8> stepBytes = write(stepFilled);
        // The step count (3) then the first step's health (24).
        const u8 countThenFirst[] = {0, 0, 0, 3, 0, 0, 0, 24};
        const auto first =
            std::search(stepBytes.begin(), stepBytes.end(), countThenFirst, countThenFirst + sizeof countThenFirst);
        const bool stepFound = first != stepBytes.end();
        if (stepFound)
            stepBytes[size_t(first - stepBytes.begin()) + 1] = 0x10;
        putRefused("step_damage_count_huge", stepBytes, stepFound);
        // The shooter guardian at defaults and filled.
        ActorTemplateWriter gardianDefaults;
        gardianDefaults.add(Bor_ShooterGardianAIComponent_Template::CreateNewObjectStatic());
        put("shooter_gardian_defaults", gardianDefaults, 1);
        auto* gardian = Bor_ShooterGardianAIComponent_Template::CreateNewObjectStatic();
        gardian->m_health = 6;
        gardian->m_strongHitLevel = 1;
        gardian->m_healthPerExtraPlayer = 0.5f;
        gardian->m_deathPiece = Path("world/demo/actors/gardian_piece.act");
        gardian->m_pieceCount = 3;
        gardian->m_spawnDuration = 1.5f;
        gardian->m_pieceDistance = Vec2d(0.5f, 2.f);
        gardian->m_pieceAngle = Vec2d(-1.f, 1.f);
        ActorTemplateWriter gardianFilled;
        gardianFilled.add(gardian);
        put("shooter_gardian_filled", gardianFilled, 1);
        // The flying bomb in a creature at defaults, filled, and with a move
        // action that is no curve flight (read, then dropped).
        auto bombIn = [](ActorTemplateWriter& w, Bor_AIShooterFlyingBombBehavior_Template* bomb) {
            auto* creature = Bor_SimpleAIComponent_Template::CreateNewObjectStatic();
            creature->m_defaultBehavior = bomb;
            w.add(creature);
        };
        auto seconds = [](f32 s) {
            auto* a = AIIdleAction_Template::CreateNewObjectStatic();
            a->m_minDuration = a->m_maxDuration = s;
            return a;
        };
        ActorTemplateWriter bombDefaults;
        bombIn(bombDefaults, Bor_AIShooterFlyingBombBehavior_Template::CreateNewObjectStatic());
        put("flying_bomb_defaults", bombDefaults, 1);
        for (bool curve : {true, false}) {
            auto* bomb = Bor_AIShooterFlyingBombBehavior_Template::CreateNewObjectStatic();
            if (curve) {
                auto* fly = AIBezierAction_Template::CreateNewObjectStatic();
                fly->m_duration = 0.8f;
                bomb->m_moveAction = fly;
            } else {
                bomb->m_moveAction = seconds(0.8f);
            }
            bomb->m_openingAction = seconds(0.3f);
            bomb->m_alarmAction = seconds(5.f);
            bomb->m_explodeAction = seconds(0.5f);
            bomb->m_alarmAnim = StringID("alarm");
            bomb->m_hitAnim = StringID("hit");
            bomb->m_alarmDuration = 2.f;
            bomb->m_startScale = 0.4f;
            bomb->m_curveOffsetMin = Vec2d(-1.f, 0.5f);
            bomb->m_curveOffsetMax = Vec2d(1.f, 1.5f);
            ActorTemplateWriter filled;
            bombIn(filled, bomb);
            if (curve) {
                put("flying_bomb_filled", filled, 1);
                continue;
            }
            // Read, the move action dropped: it writes back shorter.
            const std::vector<u8> notCurve = write(filled);
            Actor_Template back(templatePath());
            if (!read(back, notCurve.data(), notCurve.size(), true)) {
                std::fprintf(stderr, "seed flying_bomb_move_not_a_curve does not read\n");
                ++failures;
            }
            if (!zokfuzz::writeSeed(dir, "flying_bomb_move_not_a_curve", notCurve))
                ++failures;
        }
    }
    {
        // The boss weak point at defaults and filled (animations, the
        // players' faction, multi-hit 3, every flag flipped), then cut inside
        // its hit count and its class unknown.
        ActorTemplateWriter defaults;
        defaults.add(Bor_BossTobboAIComponent_Template::CreateNewObjectStatic());
        put("boss_weak_point_defaults", defaults, 1);
        auto filledWeakPoint = [] {
            auto* t = Bor_BossTobboAIComponent_Template::CreateNewObjectStatic();
            t->m_idleAnim = StringID("idle");
            t->m_appearAnim = StringID("appear");
            t->m_hideAnim = StringID("hide");
            t->m_hitAnim = StringID("hit");
            t->m_deathAnim = StringID("death");
            t->m_faction = 1;
            t->m_heartCount = 0;
            t->m_notifyActivator = 1;
            t->m_deferredChildren = 1;
            t->m_stompable = 0;
            t->m_multiHit = 1;
            t->m_hitCount = 3;
            return t;
        };
        ActorTemplateWriter filled;
        filled.add(filledWeakPoint());
        put("boss_weak_point_filled", filled, 1);
        ActorTemplateWriter one;
        one.add(filledWeakPoint());
        std::vector<u8> cut = write(one);
        const bool shortened = cut.size() > 2;
        if (shortened)
            cut.resize(cut.size() - 2);
        putRefused("boss_weak_point_cut", cut, shortened);
        putUnknownClass("boss_weak_point_unknown_class", one, Bor_BossTobboAIComponent_Template::GetClassCRCStatic());
    }
    {
        // The moray boss and its two kinds of part, at defaults and filled
        // (a missile part, a weak-point part with two bones, two music
        // events, the splash), then cut inside its last music event, its
        // part's class unknown and the map end at defaults.
        ActorTemplateWriter defaults;
        auto* bare = Bor_BossMorayAIComponent_Template::CreateNewObjectStatic();
        bare->m_parts.push_back(Bor_BossMorayBodyPart_Template::CreateNewObjectStatic());
        defaults.add(bare);
        put("boss_moray_defaults", defaults, 1);
        auto filledMoray = [] {
            auto* t = Bor_BossMorayAIComponent_Template::CreateNewObjectStatic();
            auto* missile = Bor_BossMorayBodyPart_Template::CreateNewObjectStatic();
            missile->m_length = 1.f;
            missile->m_actorRenderer.m_actorPath = Path("world/demo/boss_moray_part.act");
            missile->m_missilePath = Path("world/demo/boss_moray_missile.act");
            missile->m_missileBone = StringID("B_Mouth");
            missile->m_closeRangeRadius = 4.f;
            t->m_parts.push_back(missile);
            auto* weak = Bor_BossMorayBodyPart_Template::CreateNewObjectStatic();
            weak->m_length = 1.f;
            weak->m_actorRenderer.m_actorPath = Path("world/demo/boss_moray_part.act");
            weak->m_tobboPath = Path("world/demo/boss_moray_tobbo.act");
            weak->m_tobboBones.push_back(StringID("B_Tobbo"));
            weak->m_tobboBones.push_back(StringID("B_Jaw"));
            t->m_parts.push_back(weak);
            t->m_forwardEventsToParts = 1;
            t->m_sequenceTargetSpeed = 2.f;
            t->m_shrinkDuration = 0.5f;
            t->m_retractDelay = 0.25f;
            t->m_splashPath = Path("world/demo/splash.act");
            for (u32 music : {0x4D4F5231u, 0x4D4F5232u}) {
                EventPlayMusic play;
                play.m_music = music;
                t->m_musics.push_back(play);
            }
            return t;
        };
        ActorTemplateWriter filled;
        filled.add(filledMoray());
        put("boss_moray_filled", filled, 1);
        ActorTemplateWriter one;
        one.add(filledMoray());
        std::vector<u8> cut = write(one);
        const bool shortened = cut.size() > 6;
        if (shortened)
            cut.resize(cut.size() - 6);
        putRefused("boss_moray_cut", cut, shortened);
        putUnknownClass("boss_moray_part_unknown_class", one, Bor_BossMorayBodyPart_Template::GetClassCRCStatic());
        ActorTemplateWriter end;
        end.add(Bor_BossMapEndAIComponent_Template::CreateNewObjectStatic());
        put("boss_map_end_defaults", end, 1);
    }
    {
        // The shooter guardian moray and its part, at defaults and filled
        // (two weak-point bones, a heart reward event under "NAME", both
        // enumerations, the tail and its transformation, the death
        // rewards), then cut inside its last part.
        ActorTemplateWriter defaults;
        auto* bare = Bor_ShooterGardianMoray_Template::CreateNewObjectStatic();
        bare->m_parts.push_back(Bor_ShooterGardianMorayBodyPart_Template::CreateNewObjectStatic());
        defaults.add(bare);
        put("boss_gmoray_defaults", defaults, 1);
        auto filledGardian = [] {
            auto* t = Bor_ShooterGardianMoray_Template::CreateNewObjectStatic();
            for (int i = 0; i < 2; ++i) {
                auto* part = Bor_ShooterGardianMorayBodyPart_Template::CreateNewObjectStatic();
                part->m_length = 1.f;
                part->m_health = 20;
                part->m_actorRenderer.m_actorPath = Path("world/demo/gmoray_part.act");
                part->m_firstTobbonBone = StringID("B_WeakA");
                part->m_secondTobbonBone = StringID("B_WeakB");
                part->m_tobbonHealth = 3;
                part->m_rewardsPerTobbon = 2;
                part->m_tailRewards = 5;
                part->m_rewardEvent = new Bor_EventSpawnRewardHeart();
                part->m_hitType = 21;
                part->m_punchType = 7;
                part->m_hitLevel = 1;
                part->m_tailPath = Path("world/demo/gmoray_tail.act");
                part->m_transformAnim = StringID("Transform");
                t->m_parts.push_back(part);
            }
            t->m_forwardEventsToParts = 1;
            t->m_deathRewardPath = Path("world/demo/glet.act");
            t->m_deathRewardCount = 3;
            t->m_deathRewardDuration = 0.f;
            return t;
        };
        ActorTemplateWriter filled;
        filled.add(filledGardian());
        put("boss_gmoray_filled", filled, 1);
        ActorTemplateWriter one;
        one.add(filledGardian());
        std::vector<u8> cut = write(one);
        const bool shortened = cut.size() > 6;
        if (shortened)
            cut.resize(cut.size() - 6);
        putRefused("boss_gmoray_cut", cut, shortened);
    }
    {
        // The shooter enemies' burst attack (its aim limits equal, every
        // action slot filled, its bones named) and close attack, as a simple
        // AI's default and death behaviours; then cut inside the attack.
        auto attacker = [] {
            auto* t = Bor_SimpleAIComponent_Template::CreateNewObjectStatic();
            auto* attack = Bor_AIShooterAttackBehavior_Template::CreateNewObjectStatic();
            attack->m_idleAction = AIIdleAction_Template::CreateNewObjectStatic();
            auto* shot = Bor_AIShooterLaunchBulletAction_Template::CreateNewObjectStatic();
            shot->m_bulletPath = Path("world/demo/actors/bullet.act");
            attack->m_shootAction = shot;
            attack->m_finalAction = AIIdleAction_Template::CreateNewObjectStatic();
            attack->m_aimBone = StringID("aim");
            attack->m_aimWithAnimation = 1;
            attack->m_minAimAngle = attack->m_maxAimAngle = Angle(true, 30.f);
            attack->m_fixedAim = 1;
            attack->m_baseAimAngle = Angle(true, 15.f);
            attack->m_lockAimDuringBurst = 1;
            attack->m_muzzleBone = StringID("muzzle");
            attack->m_barrelTipBone = StringID("tip");
            t->m_defaultBehavior = attack;
            auto* close = Bor_AIShooterCloseAttackBehavior_Template::CreateNewObjectStatic();
            close->m_attackAction = Bor_AIPerformHitPunchAction_Template::CreateNewObjectStatic();
            t->m_deathBehavior = close;
            return t;
        };
        ActorTemplateWriter defaults;
        auto* plain = Bor_SimpleAIComponent_Template::CreateNewObjectStatic();
        plain->m_defaultBehavior = Bor_AIShooterAttackBehavior_Template::CreateNewObjectStatic();
        plain->m_deathBehavior = Bor_AIShooterCloseAttackBehavior_Template::CreateNewObjectStatic();
        defaults.add(plain);
        put("shooter_attacks_defaults", defaults, 1);
        ActorTemplateWriter filled;
        filled.add(attacker());
        put("shooter_attacks_equal_limits", filled, 1);
        ActorTemplateWriter one;
        one.add(attacker());
        std::vector<u8> cut = write(one);
        // The muzzle bone's name, then cut two bytes into it.
        const u32 muzzle = StringID("muzzle").getId();
        const u8 be[4] = {u8(muzzle >> 24), u8(muzzle >> 16), u8(muzzle >> 8), u8(muzzle)};
        const auto at = std::search(cut.begin(), cut.end(), be, be + 4);
        const bool found = at != cut.end();
        if (found)
            cut.resize(size_t(at - cut.begin()) + 2);
        putRefused("shooter_attack_cut_in_its_bones", cut, found);
    }
    {
        // The whole-actor projectile at defaults and filled (its bullet
        // with a life, a velocity and effects, a linger time), then cut
        // inside its bullet's block.
        ActorTemplateWriter defaults;
        defaults.add(Bor_ShooterStimComponent_Template::CreateNewObjectStatic());
        put("shooter_stim_defaults", defaults, 1);
        auto filledStim = [] {
            auto* t = Bor_ShooterStimComponent_Template::CreateNewObjectStatic();
            t->m_bullet.m_lifeTime = 1.5f;
            t->m_bullet.m_velocity = Vec2d(12.f, 0.f);
            t->m_bullet.m_faction = 0;
            t->m_bullet.m_deathFx = StringID("puff");
            t->m_lingerTime = 0.75f;
            return t;
        };
        ActorTemplateWriter filled;
        filled.add(filledStim());
        put("shooter_stim_filled", filled, 1);
        ActorTemplateWriter one;
        one.add(filledStim());
        std::vector<u8> cut = write(one);
        const f32 mark = 1.5f;
        u32 bits = 0;
        std::memcpy(&bits, &mark, sizeof(bits));
        const u8 be[4] = {u8(bits >> 24), u8(bits >> 16), u8(bits >> 8), u8(bits)};
        const auto at = std::search(cut.begin(), cut.end(), be, be + 4);
        const bool found = at != cut.end();
        if (found)
            cut.resize(size_t(at - cut.begin()) + 3);
        putRefused("shooter_stim_cut_in_its_bullet", cut, found);
    }
    {
        // A shooter enemy at defaults and filled (its burst attack with
        // equal aim limits, a hit and a death behaviour, fog, scroll and
        // orientation settings), then cut inside its fog colour.
        ActorTemplateWriter defaults;
        defaults.add(Bor_ShooterAIComponent_Template::CreateNewObjectStatic());
        put("shooter_enemy_defaults", defaults, 1);
        auto filledEnemy = [] {
            auto* t = Bor_ShooterAIComponent_Template::CreateNewObjectStatic();
            auto* attack = Bor_AIShooterAttackBehavior_Template::CreateNewObjectStatic();
            attack->m_minAimAngle = attack->m_maxAimAngle = Angle(0.5f);
            attack->m_shootAction = Bor_AIShooterLaunchBulletAction_Template::CreateNewObjectStatic();
            t->m_defaultBehavior = attack;
            t->m_hitBehavior = Bor_AIReceiveHitBehavior_Template::CreateNewObjectStatic();
            t->m_deathBehavior = Bor_AIDeathBehavior_Template::CreateNewObjectStatic();
            t->m_cameraRelative = 1;
            t->m_waitForTrigger = 1;
            t->m_flipToMovement = 1;
            t->m_orientToMovement = 1;
            t->m_orientationOffset = Angle(true, 90.f);
            t->m_depthFog = 1;
            t->m_fogColor = Vec3d(12345.f, 20.f, 30.f);
            t->m_fogDistance = 10.f;
            t->m_crushable = 1;
            t->m_removeWhenOffScreen = 1;
            t->m_animScale = 0.5f;
            return t;
        };
        ActorTemplateWriter filled;
        filled.add(filledEnemy());
        put("shooter_enemy_filled", filled, 1);
        ActorTemplateWriter one;
        one.add(filledEnemy());
        std::vector<u8> cut = write(one);
        const f32 mark = 12345.f;
        u32 bits = 0;
        std::memcpy(&bits, &mark, sizeof(bits));
        const u8 be[4] = {u8(bits >> 24), u8(bits >> 16), u8(bits >> 8), u8(bits)};
        const auto at = std::search(cut.begin(), cut.end(), be, be + 4);
        const bool found = at != cut.end();
        if (found)
            cut.resize(size_t(at - cut.begin()) + 6);
        putRefused("shooter_enemy_cut_in_its_fog", cut, found);
    }
    {
        // The three bullet actors at defaults and filled (their four
        // behaviours, the seeker's search box, the walker's ground force),
        // then the seeker cut inside its search box.
        ActorTemplateWriter defaults;
        defaults.add(Bor_BulletAIComponent_Template::CreateNewObjectStatic());
        defaults.add(Bor_SeekingBulletAIComponent_Template::CreateNewObjectStatic());
        defaults.add(Bor_WalkingBulletAIComponent_Template::CreateNewObjectStatic());
        put("bullet_actors_defaults", defaults, 3);
        auto fill = [](Bor_BulletAIComponent_Template* t) {
            t->m_launchBehavior = Bor_AIDeathBehavior_Template::CreateNewObjectStatic();
            t->m_flightBehavior = Bor_AIShooterAttackBehavior_Template::CreateNewObjectStatic();
            t->m_impactDeathBehavior = Bor_AIDeathBehavior_Template::CreateNewObjectStatic();
            t->m_hitDeathBehavior = Bor_AIDeathBehavior_Template::CreateNewObjectStatic();
            t->m_speed = 6.f;
            t->m_lifeTime = 2.f;
            t->m_noseDelay = 0.1f;
            t->m_lethal = 1;
            t->m_cameraBound = 1;
            t->m_destroyOffScreen = 1;
        };
        auto seeker = [&] {
            auto* t = Bor_SeekingBulletAIComponent_Template::CreateNewObjectStatic();
            fill(t);
            t->m_turnRate = Angle(true, 45.f);
            t->m_closeDistance = 1.5f;
            t->m_autoSeek = 1;
            t->m_searchPeriod = 0.5f;
            t->m_searchBox = AABB(Vec2d(-3.f, -2.f), Vec2d(12345.f, 2.f));
            return t;
        };
        ActorTemplateWriter filled;
        auto* plain = Bor_BulletAIComponent_Template::CreateNewObjectStatic();
        fill(plain);
        filled.add(plain);
        filled.add(seeker());
        auto* walker = Bor_WalkingBulletAIComponent_Template::CreateNewObjectStatic();
        fill(walker);
        walker->m_groundForce = 25.f;
        filled.add(walker);
        put("bullet_actors_filled", filled, 3);
        ActorTemplateWriter one;
        one.add(seeker());
        std::vector<u8> cut = write(one);
        const f32 mark = 12345.f;
        u32 bits = 0;
        std::memcpy(&bits, &mark, sizeof(bits));
        const u8 be[4] = {u8(bits >> 24), u8(bits >> 16), u8(bits >> 8), u8(bits)};
        const auto at = std::search(cut.begin(), cut.end(), be, be + 4);
        const bool found = at != cut.end();
        if (found)
            cut.resize(size_t(at - cut.begin()) + 2);
        putRefused("seeking_bullet_cut_in_its_box", cut, found);
    }
    {
        // The golem, the crystal king and the jalapeno king, at defaults and
        // filled; then the golem's music count past the bytes left, its
        // music event cut, a piece triple cut inside its depth, the king cut
        // inside its beam vector, and the jalapeno's reward of an unknown
        // class.
        ActorTemplateWriter defaults;
        defaults.add(Bor_GolemAIComponent_Template::CreateNewObjectStatic());
        defaults.add(Bor_CrystalKingAIComponent_Template::CreateNewObjectStatic());
        defaults.add(Bor_JalapenoKingAiComponent_Template::CreateNewObjectStatic());
        put("golem_kings_defaults", defaults, 3);
        auto filledGolem = [] {
            auto* t = Bor_GolemAIComponent_Template::CreateNewObjectStatic();
            t->m_attackInterval = 6.f;
            t->m_flightTime = 2.5f;
            const char* bones[5] = {"brow_l", "brow_r", "eye_l", "eye_r", "nose"};
            for (u32 i = 0; i < 5; ++i) {
                t->m_pieces[i].m_path = Path("world/demo/actors/golem_piece.act");
                t->m_pieces[i].m_bone = StringID(bones[i]);
                t->m_pieces[i].m_depth = 0.02f;
            }
            EventPlayMusic music;
            music.m_music = 0x474F4C31u;
            t->m_music.push_back(music);
            music.m_music = 0x474F4C32u;
            t->m_music.push_back(music);
            return t;
        };
        auto filledKing = [] {
            auto* t = Bor_CrystalKingAIComponent_Template::CreateNewObjectStatic();
            t->m_levelSpot = StringID("spot_a");
            t->m_texturePath = Path("world/demo/textures/beam.tga");
            t->m_textureLength = 2.f;
            t->m_origin = Vec3d(0.f, 1.f, 0.f);
            t->m_beamVector = Vec3d(-123.25f, 456.5f, 0.f);
            t->m_scrollSpeed = 0.5f;
            return t;
        };
        auto filledJalapeno = [](Event* reward) {
            auto* t = Bor_JalapenoKingAiComponent_Template::CreateNewObjectStatic();
            t->m_health = 3;
            t->m_rewardEvent = DynamicCast<Bor_EventSpawnReward>(reward);
            if (!t->m_rewardEvent)
                delete reward;
            return t;
        };
        ActorTemplateWriter filled;
        filled.add(filledGolem());
        filled.add(filledKing());
        filled.add(filledJalapeno(Bor_EventSpawnRewardHeart::CreateNewObjectStatic()));
        put("golem_kings_filled", filled, 3);

        ActorTemplateWriter golem;
        golem.add(filledGolem());
        const std::vector<u8> bytes = write(golem);
        const u8 countThenFirst[] = {0, 0, 0, 2, 0, 0, 0, 0, 0x47, 0x4F, 0x4C, 0x31};
        const auto at = std::search(bytes.begin(), bytes.end(), countThenFirst, countThenFirst + sizeof countThenFirst);
        const bool found = at != bytes.end();
        std::vector<u8> huge = bytes;
        if (found)
            huge[size_t(at - bytes.begin()) + 1] = 0x10;
        putRefused("golem_music_count_huge", huge, found);
        std::vector<u8> cut = bytes;
        if (found)
            cut.resize(size_t(at - bytes.begin()) + 14);
        putRefused("golem_music_event_cut", cut, found);
        // The first piece's bone, then two bytes of its depth.
        const u32 bone = StringID("brow_l").getId();
        const u8 boneBytes[] = {u8(bone >> 24), u8(bone >> 16), u8(bone >> 8), u8(bone)};
        const auto boneAt = std::search(bytes.begin(), bytes.end(), boneBytes, boneBytes + 4);
        std::vector<u8> triple = bytes;
        if (boneAt != bytes.end())
            triple.resize(size_t(boneAt - bytes.begin()) + 6);
        putRefused("golem_fragment_triple_cut", triple, boneAt != bytes.end());

        ActorTemplateWriter king;
        king.add(filledKing());
        const std::vector<u8> kingBytes = write(king);
        const u8 vectorX[] = {0xC2, 0xF6, 0x80, 0x00}; // -123.25
        const auto vecAt = std::search(kingBytes.begin(), kingBytes.end(), vectorX, vectorX + 4);
        std::vector<u8> kingCut = kingBytes;
        if (vecAt != kingBytes.end())
            kingCut.resize(size_t(vecAt - kingBytes.begin()) + 6);
        putRefused("crystal_king_vector_cut", kingCut, vecAt != kingBytes.end());

        ActorTemplateWriter jalapeno;
        jalapeno.add(filledJalapeno(Bor_EventSpawnReward::CreateNewObjectStatic()));
        std::vector<u8> unknown = write(jalapeno);
        const bool renamed = zokfuzz::renameClass(unknown, Bor_EventSpawnReward::GetClassCRCStatic());
        putRefused("jalapeno_reward_unknown_class", unknown, renamed);
    }
    return failures;
}
