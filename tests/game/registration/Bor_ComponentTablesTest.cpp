// The game's component and component-template tables: after each function
// alone its factory holds exactly the classes of its list, each under the
// hash of its name, with the ancestry its is-class function accepts; the
// tables overlap neither one another nor the generic ones; the classes not
// built yet are shells whose data fails its read naming the class; a
// create function whose allocation fails gives null and a list reading it
// fails cleanly.
#include "game/registration/Bor_Registration.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/archive/ReadFailure.h"
#include "core/id/StringID.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/Actor_Template.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/templates/TemplateDatabase.h"
#include "game/camera/Bor_CameraLimiterComponent.h"
#include "game/manager/Bor_PauseActorComponent.h"
#include "game/manager/Bor_UIFadeScreenComponent.h"
#include "game/shooter/Bor_BulletAIComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/AllocationLog.h"
#include "support/Bytes.h"
#include "support/FactoryRead.h"
#include "tests/gameplay/services/GenericFactories.h"
#include "tools/writers/ActorTemplateWriter.h"

// A namespace of its own: the registration tests share a unity batch.
namespace componenttables {
namespace {

using namespace ZOK;
using testsupport::Bytes;
using testsupport::putBE32;
using testsupport::readAs;

// One row of a table: the class and its direct base.
struct Row {
    // Points to a string literal, so rows can be copied into the vectors of a Table without any
    // care for ownership. The spelling matters twice: find() compares it character by character,
    // and crcOf() turns it into the class CRC that the factory is asked for.
    const char* name;
    // The direct base alone; ancestry() follows it from row to row. It must name another row of
    // the same family or a key of the family's base map, otherwise the chain cannot go on and the
    // test reports a failure. Bor_WM_LevelSpotComponent names Bor_WM_SpotComponent, which is a
    // row, and that one names ActorComponent, which is a base.
    const char* base;
};

// The tables, in registration order.
const Row PlayerRows[] = {
    {"Bor_PlayerControllerComponent", "Bor_BasicPlayerControllerComponent"},
    {"Bor_CharacterDebuggerComponent", "CharacterDebuggerComponent"},
    {"Bor_ChangeRoomDoorComponent", "ActorComponent"},
    {"Bor_ShooterControllerComponent", "Bor_BasicPlayerControllerComponent"},
    {"Bor_ShooterStimComponent", "ActorComponent"},
    {"Bor_ShooterSpawnerComponent", "TimedSpawnerComponent"},
    {"Bor_ShooterSpawnerModifierComponent", "TimedSpawnerModifierComponent"},
    {"Bor_PlayerCostumeComponent", "ActorComponent"},
    {"Bor_PlayerCostumeManagerComponent", "ActorComponent"},
    {"Bor_PlayerCostumePriceComponent", "ActorComponent"},
    {"Bor_PlayerOffScreenIconComponent", "ActorComponent"},
    {"Bor_PlayerDeadSoul2DComponent", "ActorComponent"},
    {"Bor_PlayerHudScoreComponent", "GraphicComponent"},
    {"Bor_WM_ControllerComponent", "ActorComponent"},
};
// A base may lie in another table of the family. Bor_GeyserComponent and the bubble prize bumper,
// hub and platform derive from Bor_ChildLaunchComponent, a row of the AI table, while
// Bor_FixedAIComponent, listed here, is the base of several rows there. Moving a class between
// tables leaves its ancestry as it was, but changes the sizes the tests spell out for both tables.
const Row MiscRows[] = {
    {"Bor_PlatformerCameraComponent", "InGameCameraComponent"},
    {"Bor_ShooterCameraComponent", "BaseCameraComponent"},
    {"Bor_ShooterCameraModifierComponent", "ActorComponent"},
    {"Bor_PauseActorComponent", "TriggerComponent"},
    {"Bor_SkullCoinComponent", "GraphicComponent"},
    {"Bor_SceneSettingsComponent", "ActorComponent"},
    {"Bor_FixedAIComponent", "Bor_AIComponent"},
    {"Bor_EyeAnimationComponent", "ActorComponent"},
    {"Bor_GletMusicManagerAIComponent", "Bor_AIComponent"},
    {"Bor_ScoreBoardComponent", "ActorComponent"},
    {"Bor_CageMapAmbianceComponent", "ActorComponent"},
    {"Bor_SwingComponent", "ActorComponent"},
    {"Bor_SwingRopeComponent", "SoftPlatformComponent"},
    {"Bor_DoorTeleportComponent", "ActorComponent"},
    {"Bor_LandOfTheDeadTeleportComponent", "ActorComponent"},
    {"Bor_EnterDoorComponent", "TriggerComponent"},
    {"Bor_StargateComponent", "ActorComponent"},
    {"Bor_StargateNodeComponent", "ActorComponent"},
    {"Bor_ScaleTunnelComponent", "ActorComponent"},
    {"Bor_ScaleFunnelComponent", "ActorComponent"},
    {"Bor_DarkArenaDoorComponent", "ArenaDoorComponent"},
    {"Bor_PlatformAIComponent", "ActorComponent"},
    {"Bor_GeyserComponent", "Bor_ChildLaunchComponent"},
    {"Bor_SubAnchorComponent", "ActorComponent"},
    {"Bor_LastPlayerTriggerComponent", "TriggerComponent"},
    {"Bor_PlatformChainAIComponent", "ActorComponent"},
    {"Bor_BubblePrizeBumperComponent", "Bor_ChildLaunchComponent"},
    {"Bor_BubblePrizeHubComponent", "Bor_ChildLaunchComponent"},
    {"Bor_BubblePrizePlatformComponent", "Bor_ChildLaunchComponent"},
    {"Bor_BubblePrizeSpawnerComponent", "ActorComponent"},
    {"Bor_DanceDoorComponent", "ActorComponent"},
    {"Bor_DanceStoneComponent", "ActorComponent"},
    {"Bor_DanceEyeComponent", "ActorComponent"},
    {"Bor_ActivationSequenceStoneComponent", "ActorComponent"},
    {"Bor_ActivationSequenceVisualComponent", "GraphicComponent"},
    {"Bor_ActivationSequenceTriggerComponent", "ActorComponent"},
    {"Bor_SpawnerComponent", "ActorComponent"},
    {"Bor_MurkelTrapHoleComponent", "ActorComponent"},
    {"Bor_DispenserComponent", "ActorComponent"},
    {"Bor_BulletLauncherComponent", "ActorComponent"},
    {"Bor_StringWaveGeneratorComponent", "ActorComponent"},
    {"Bor_CageStoneComponent", "ActorComponent"},
    {"Bor_BrizzleSpawnerComponent", "ActorComponent"},
    {"Bor_BezierTreeAIComponent", "GraphicComponent"},
    {"Bor_AvoidanceComponent", "ActorComponent"},
    {"Bor_BabyPiranhaComponent", "ActorComponent"},
    {"Bor_DynamicFogComponent", "ActorComponent"},
    {"Bor_BabyPiranhaAIComponent", "AIComponent"},
    {"Bor_BlackSwarmComponent", "SwarmComponent"},
    {"Bor_BlackSwarmSpawnerComponent", "ActorComponent"},
    {"Bor_BlackSwarmRepellerAIComponent", "ActorComponent"},
    {"Bor_ShooterCheckPointComponent", "CheckpointComponent"},
    {"Bor_ShooterDoorComponent", "EventReceivePlayAnimComponent"},
    {"Bor_ShooterActorParameterComponent", "ActorComponent"},
    {"Bor_MenuE3Component", "ActorComponent"},
};
// A base may also come after the classes derived from it: Bor_ShooterTurretAIComponent stands
// before Bor_MultiPiecesActorAIComponent, and Bor_BossMorayAIComponent before
// Bor_SnakeAIComponent. That changes nothing for the checks, because find() searches the whole
// family by name and the contents of a factory are compared as sets.
const Row AIRows[] = {
    {"Bor_BossCameraComponent", "BaseCameraComponent"},
    {"Bor_CameraLimiterComponent", "ActorComponent"},
    {"Bor_GroundAIControllerComponent", "GroundAIControllerComponent"},
    {"Bor_GroundEnemyAIComponent", "Bor_AIComponent"},
    {"Bor_GroundAIComponent", "Bor_AIComponent"},
    {"Bor_SimpleAIComponent", "Bor_AIComponent"},
    {"Bor_GrumbelAIComponent2", "Bor_GroundEnemyAIComponent"},
    {"Bor_VorrixAIComponent", "Bor_SimpleAIComponent"},
    {"Bor_DarkBirdAIComponent", "Bor_GroundEnemyAIComponent"},
    {"Bor_MurkelAIComponent", "Bor_GroundAIComponent"},
    {"Bor_MurkelTrapAIComponent", "Bor_AIComponent"},
    {"Bor_FruitAIComponent", "Bor_AIComponent"},
    {"Bor_PokkaAIComponent", "Bor_FixedAIComponent"},
    {"Bor_GrumbelHatAIComponent", "Bor_AIComponent"},
    {"Bor_HandsAIComponent", "Bor_AIComponent"},
    {"Bor_PlatformEnemyAIComponent", "Bor_GroundEnemyAIComponent"},
    {"Bor_OceanSpiderAIComponent", "Bor_SimpleAIComponent"},
    {"Bor_AnglerFishAIComponent", "Bor_SimpleAIComponent"},
    {"Bor_BoulderAIComponent", "Bor_FruitAIComponent"},
    {"Bor_StoneManAIComponent", "Bor_GroundEnemyAIComponent"},
    {"Bor_RewardAIComponent", "AIComponent"},
    {"Bor_TutorialComponent", "ActorComponent"},
    {"Bor_WMContentUnlockComponent", "ActorComponent"},
    {"Bor_LoadNotificationComponent", "ActorComponent"},
    {"Bor_LevelTitleComponent", "ActorComponent"},
    {"Bor_CageAIComponent", "Bor_FixedAIComponent"},
    {"Bor_AIGlets2Component", "Bor_FixedAIComponent"},
    {"Bor_ScoreGletAIComponent", "Bor_FixedAIComponent"},
    {"Bor_BrizzleTeethComponent", "ActorComponent"},
    {"Bor_CheckpointComponent", "CheckpointComponent"},
    {"Bor_ChildLaunchComponent", "ActorComponent"},
    {"Bor_TriggerBounceComponent", "ActorComponent"},
    {"Bor_SkipLevelComponent", "ActorComponent"},
    {"Bor_WaterPerturbationComponent", "ActorComponent"},
    {"Bor_PlatformTreeComponent", "ActorComponent"},
    {"Bor_PushedAIComponent", "Bor_AIComponent"},
    {"Bor_ChangePageComponent", "ActorComponent"},
    {"Bor_ChangePageWithAnimComponent", "ActorComponent"},
    {"Bor_ElevatorAIComponent", "ActorComponent"},
    {"Bor_ElevatorWheelAIComponent", "ActorComponent"},
    {"Bor_ElevatorMonsterAIComponent", "ActorComponent"},
    {"Bor_NautilusAIComponent", "ActorComponent"},
    {"Bor_SinkingPlatformComponent", "ActorComponent"},
    {"Bor_BasculePlatformComponent", "ActorComponent"},
    {"Bor_WaterFloatingPlatformComponent", "ActorComponent"},
    {"Bor_BubbleAiComponent", "Bor_AIComponent"},
    {"Bor_DrowzoAiComponent", "AIComponent"},
    {"Bor_BubbleSpawnerComponent", "ActorComponent"},
    {"Bor_ScreenSideTrajectoryFollowerComponent", "TrajectoryFollowerComponent"},
    {"Bor_SpikyPlatformAIComponent", "ActorComponent"},
    {"Bor_ConditionalTriggerComponent", "TriggerComponent"},
    {"Bor_StimComponent", "ShapeComponent"},
    {"Bor_PushButtonComponent", "ActorComponent"},
    {"Bor_ForceFieldComponent", "GraphicComponent"},
    {"Bor_StringWaveFaderComponent", "ActorComponent"},
    {"Bor_BreakableCageComponent", "ActorComponent"},
    {"Bor_BrizzleTargetComponent", "ActorComponent"},
    {"Bor_WaveBallComponent", "ActorComponent"},
    {"Bor_SpikyBallComponent", "ActorComponent"},
    {"Bor_SpikyShellTrapComponent", "ActorComponent"},
    {"Bor_SequenceSwitchComponent", "ActorComponent"},
    {"Bor_BreakableAIComponent", "Bor_AIComponent"},
    {"Bor_BreakableStackManagerAIComponent", "Bor_AIComponent"},
    {"Bor_BreakableStackElementAIComponent", "Bor_AIComponent"},
    {"Bor_CreditsManagerAIComponent", "Bor_AIComponent"},
    {"Bor_GeyserPlatformAIComponent", "GraphicComponent"},
    {"Bor_MusicScoreAIComponent", "GraphicComponent"},
    {"Bor_FluidFallAIComponent", "GraphicComponent"},
    {"Bor_FirePatchAIComponent", "GraphicComponent"},
    {"Bor_MusicScoreSnapComponent", "ActorComponent"},
    {"Bor_LightningGeneratorAIComponent", "TimedSpawnerAIComponent"},
    {"Bor_LightningPatchAIComponent", "ActorComponent"},
    {"Bor_RedWizardAIComponent", "Bor_GroundAIComponent"},
    {"Bor_FriendlyAIComponent", "Bor_GroundAIComponent"},
    {"Bor_WaterHandsAIComponent", "Bor_AIComponent"},
    {"Bor_FriendlyBTAIComponent", "BTAIComponent"},
    {"Bor_DeadGuyBTAIComponent", "BTAIComponent"},
    {"Bor_TalkingHatAIComponent", "ActorComponent"},
    {"Bor_FizboAIComponent", "ActorComponent"},
    {"Bor_TalkingBubbleComponent", "ActorComponent"},
    {"Bor_WizzetRobotAIComponent", "BTAIComponent"},
    {"Bor_AIBTOrderComponent", "ActorComponent"},
    {"Bor_AINetworkComponent", "ActorComponent"},
    {"Bor_SlumbrelAIComponent", "ActorComponent"},
    {"Bor_FishSwarmAIComponent", "Bor_AIComponent"},
    {"Bor_SwarmChaseAIComponent", "Bor_AIComponent"},
    {"Bor_SwarmChaseNodeComponent", "ActorComponent"},
    {"Bor_SeekingJellyfishAIComponent", "ActorComponent"},
    {"Bor_AbyssalHandAIComponent", "ActorComponent"},
    {"Bor_AbyssLightComponent", "LightComponent"},
    {"Bor_FireFlyKrillAIComponent", "ActorComponent"},
    {"Bor_RockFishAIComponent", "ActorComponent"},
    {"Bor_FireFlyKrillSpawnerComponent", "ActorComponent"},
    {"Bor_ShooterTurretAIComponent", "Bor_MultiPiecesActorAIComponent"},
    {"Bor_ShooterPirateShipAIComponent", "Bor_MultiPiecesActorAIComponent"},
    {"Bor_HunterHoleAIComponent", "AIComponent"},
    {"Bor_HunterBossAIComponent", "Bor_AIComponent"},
    {"Bor_HunterBossNodeComponent", "LinkComponent"},
    {"Bor_BossTobboAIComponent", "Bor_AIComponent"},
    {"Bor_BossMapEndAIComponent", "Bor_AIComponent"},
    {"Bor_BossPlantAIComponent", "AIComponent"},
    {"Bor_BossPlantNodeComponent", "ActorComponent"},
    {"Bor_BossPlantArenaAIComponent", "AIComponent"},
    {"Bor_BossBirdAIComponent", "Bor_AIComponent"},
    {"Bor_BossBirdPawnAIComponent", "Bor_AIComponent"},
    {"Bor_BigMamaAIComponent", "Bor_AIComponent"},
    {"Bor_MamaEyesAIComponent", "Bor_AIComponent"},
    {"Bor_BossMorayAIComponent", "Bor_SnakeAIComponent"},
    {"Bor_BossMorayNodeComponent", "ActorComponent"},
    {"Bor_GolemAIComponent", "Bor_AIComponent"},
    {"Bor_CrystalKingAIComponent", "Bor_AIComponent"},
    {"Bor_JalapenoKingAiComponent", "AIComponent"},
    {"Bor_SnakeAIComponent", "ActorComponent"},
    {"Bor_ShooterGardianMoray", "Bor_SnakeAIComponent"},
    {"Bor_MultiPiecesActorAIComponent", "Bor_AIComponent"},
    {"Bor_ShooterGardianAIComponent", "Bor_SimpleAIComponent"},
    {"Bor_BulletAIComponent", "Bor_AIComponent"},
    {"Bor_WalkingBulletAIComponent", "Bor_BulletAIComponent"},
    {"Bor_SeekingBulletAIComponent", "Bor_BulletAIComponent"},
    {"Bor_ShooterAIComponent", "Bor_AIComponent"},
    {"Bor_StargateManagerAIComponent", "Bor_AIComponent"},
    {"Bor_ChronoAIComponent", "ActorComponent"},
    {"Bor_TimeAttackHUDTimerComponent", "ActorComponent"},
    {"Bor_TimeAttackHUDResultsComponent", "ActorComponent"},
    {"Bor_TimeAttackFlagComponent", "ActorComponent"},
    {"Bor_ScoreGuageComponent", "ActorComponent"},
    {"Bor_PlayerScoreComponent", "ActorComponent"},
    {"Bor_MoviePlayerComponent", "MoviePlayerComponent"},
};
// The longest chain of this table starts at Bor_WM_BonusLevelSpotComponent and passes through two
// more rows before it leaves the table. ancestry() gives four names for it: the class itself,
// Bor_WM_LevelSpotComponent, Bor_WM_SpotComponent and ActorComponent.
const Row Misc2Rows[] = {
    {"Bor_UIFadeScreenComponent", "UIComponent"},
    {"Bor_WM_SpotComponent", "ActorComponent"},
    {"Bor_WM_WorldSpotComponent", "Bor_WM_SpotComponent"},
    {"Bor_WM_LevelSpotComponent", "Bor_WM_SpotComponent"},
    {"Bor_WM_BonusLevelSpotComponent", "Bor_WM_LevelSpotComponent"},
    {"Bor_WM_GameStatsComponent", "ActorComponent"},
    {"Bor_WM_LoadingScreenComponent", "ActorComponent"},
    {"Bor_WM_FootpathComponent", "GraphicComponent"},
    {"Bor_WM_PanelComponent", "ActorComponent"},
    {"Bor_WM_WorldRecapComponent", "ActorComponent"},
    {"Bor_WM_LevelRecapComponent", "ActorComponent"},
    {"Bor_WM_NewComponent", "ActorComponent"},
    {"Bor_WM_ShowComponent", "ActorComponent"},
};
// The names end in _Template, and the pairing test relies on that when it cuts the suffix to get
// the component's name. One row has its base in another table: Bor_BossMorayAIComponent_Template
// derives from Bor_SnakeAIComponent_Template, which the second template table holds.
const Row Template1Rows[] = {
    {"Bor_PlayerCostumeComponent_Template", "TemplateActorComponent"},
    {"Bor_PlayerCostumeManagerComponent_Template", "TemplateActorComponent"},
    {"Bor_PlayerCostumePriceComponent_Template", "TemplateActorComponent"},
    {"Bor_ChangeRoomDoorComponent_Template", "TemplateActorComponent"},
    {"Bor_SwingComponent_Template", "TemplateActorComponent"},
    {"Bor_DoorTeleportComponent_Template", "TemplateActorComponent"},
    {"Bor_LandOfTheDeadTeleportComponent_Template", "TemplateActorComponent"},
    {"Bor_DynamicFogComponent_Template", "TemplateActorComponent"},
    {"Bor_StargateComponent_Template", "TemplateActorComponent"},
    {"Bor_StargateNodeComponent_Template", "TemplateActorComponent"},
    {"Bor_ActivationSequenceStoneComponent_Template", "TemplateActorComponent"},
    {"Bor_ActivationSequenceTriggerComponent_Template", "TemplateActorComponent"},
    {"Bor_ScaleTunnelComponent_Template", "TemplateActorComponent"},
    {"Bor_ScaleFunnelComponent_Template", "TemplateActorComponent"},
    {"Bor_BulletLauncherComponent_Template", "TemplateActorComponent"},
    {"Bor_ChildLaunchComponent_Template", "TemplateActorComponent"},
    {"Bor_TriggerBounceComponent_Template", "TemplateActorComponent"},
    {"Bor_TutorialComponent_Template", "TemplateActorComponent"},
    {"Bor_WMContentUnlockComponent_Template", "TemplateActorComponent"},
    {"Bor_LoadNotificationComponent_Template", "TemplateActorComponent"},
    {"Bor_SkipLevelComponent_Template", "TemplateActorComponent"},
    {"Bor_LevelTitleComponent_Template", "TemplateActorComponent"},
    {"Bor_WaterPerturbationComponent_Template", "TemplateActorComponent"},
    {"Bor_PlayerOffScreenIconComponent_Template", "TemplateActorComponent"},
    {"Bor_PlayerDeadSoul2DComponent_Template", "TemplateActorComponent"},
    {"Bor_WM_ControllerComponent_Template", "TemplateActorComponent"},
    {"Bor_ShooterStimComponent_Template", "TemplateActorComponent"},
    {"Bor_ShooterCameraModifierComponent_Template", "TemplateActorComponent"},
    {"Bor_AvoidanceComponent_Template", "TemplateActorComponent"},
    {"Bor_SceneSettingsComponent_Template", "TemplateActorComponent"},
    {"Bor_DanceDoorComponent_Template", "TemplateActorComponent"},
    {"Bor_DanceStoneComponent_Template", "TemplateActorComponent"},
    {"Bor_DanceEyeComponent_Template", "TemplateActorComponent"},
    {"Bor_PlatformAIComponent_Template", "TemplateActorComponent"},
    {"Bor_EyeAnimationComponent_Template", "TemplateActorComponent"},
    {"Bor_BossPlantNodeComponent_Template", "TemplateActorComponent"},
    {"Bor_BossMorayNodeComponent_Template", "TemplateActorComponent"},
    {"Bor_CameraLimiterComponent_Template", "TemplateActorComponent"},
    {"Bor_PlatformTreeComponent_Template", "TemplateActorComponent"},
    {"Bor_PushButtonComponent_Template", "TemplateActorComponent"},
    {"Bor_BreakableAIComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_BreakableStackManagerAIComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_BreakableStackElementAIComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_BossTobboAIComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_BossMapEndAIComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_BossBirdAIComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_BossBirdPawnAIComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_BigMamaAIComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_MamaEyesAIComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_ShooterAIComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_MurkelTrapAIComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_GrumbelHatAIComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_BulletAIComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_FruitAIComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_GroundAIComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_RewardAIComponent_Template", "AIComponent_Template"},
    {"Bor_BossPlantAIComponent_Template", "AIComponent_Template"},
    {"Bor_BossPlantArenaAIComponent_Template", "AIComponent_Template"},
    {"Bor_BabyPiranhaAIComponent_Template", "AIComponent_Template"},
    {"Bor_RedWizardAIComponent_Template", "Bor_GroundAIComponent_Template"},
    {"Bor_FriendlyAIComponent_Template", "Bor_GroundAIComponent_Template"},
    {"Bor_MurkelAIComponent_Template", "Bor_GroundAIComponent_Template"},
    {"Bor_ActivationSequenceVisualComponent_Template", "GraphicComponent_Template"},
    {"Bor_PlayerHudScoreComponent_Template", "GraphicComponent_Template"},
    {"Bor_SkullCoinComponent_Template", "GraphicComponent_Template"},
    {"Bor_ShooterCameraComponent_Template", "BaseCameraComponent_Template"},
    {"Bor_BossCameraComponent_Template", "BaseCameraComponent_Template"},
    {"Bor_PlayerControllerComponent_Template", "Bor_BasicPlayerControllerComponent_Template"},
    {"Bor_ShooterControllerComponent_Template", "Bor_BasicPlayerControllerComponent_Template"},
    {"Bor_SeekingBulletAIComponent_Template", "Bor_BulletAIComponent_Template"},
    {"Bor_WalkingBulletAIComponent_Template", "Bor_BulletAIComponent_Template"},
    {"Bor_CheckpointComponent_Template", "CheckpointComponent_Template"},
    {"Bor_ShooterCheckPointComponent_Template", "CheckpointComponent_Template"},
    {"Bor_EnterDoorComponent_Template", "TriggerComponent_Template"},
    {"Bor_PauseActorComponent_Template", "TriggerComponent_Template"},
    {"Bor_BossMorayAIComponent_Template", "Bor_SnakeAIComponent_Template"},
    {"Bor_CharacterDebuggerComponent_Template", "CharacterDebuggerComponent_Template"},
    {"Bor_ShooterDoorComponent_Template", "EventReceivePlayAnimComponent_Template"},
    {"Bor_GroundAIControllerComponent_Template", "GroundAIControllerComponent_Template"},
    {"Bor_StimComponent_Template", "ShapeComponent_Template"},
    {"Bor_SwingRopeComponent_Template", "SoftPlatformComponent_Template"},
};
// Three rows have their base in another table: Bor_PokkaAIComponent_Template and
// Bor_ScoreGletAIComponent_Template in the last template table, Bor_BoulderAIComponent_Template in
// the first. Registering this table alone must still give them their full ancestry, because
// expectTable() fills a factory with one table and checks it against chains worked out over the
// whole family.
const Row Template2Rows[] = {
    {"Bor_SwarmChaseNodeComponent_Template", "TemplateActorComponent"},
    {"Bor_ElevatorAIComponent_Template", "TemplateActorComponent"},
    {"Bor_ElevatorWheelAIComponent_Template", "TemplateActorComponent"},
    {"Bor_ElevatorMonsterAIComponent_Template", "TemplateActorComponent"},
    {"Bor_NautilusAIComponent_Template", "TemplateActorComponent"},
    {"Bor_TalkingHatAIComponent_Template", "TemplateActorComponent"},
    {"Bor_FizboAIComponent_Template", "TemplateActorComponent"},
    {"Bor_ChronoAIComponent_Template", "TemplateActorComponent"},
    {"Bor_TimeAttackHUDTimerComponent_Template", "TemplateActorComponent"},
    {"Bor_TimeAttackHUDResultsComponent_Template", "TemplateActorComponent"},
    {"Bor_TimeAttackFlagComponent_Template", "TemplateActorComponent"},
    {"Bor_TalkingBubbleComponent_Template", "TemplateActorComponent"},
    {"Bor_AIBTOrderComponent_Template", "TemplateActorComponent"},
    {"Bor_AINetworkComponent_Template", "TemplateActorComponent"},
    {"Bor_MusicScoreSnapComponent_Template", "TemplateActorComponent"},
    {"Bor_BreakableCageComponent_Template", "TemplateActorComponent"},
    {"Bor_StringWaveFaderComponent_Template", "TemplateActorComponent"},
    {"Bor_SnakeAIComponent_Template", "TemplateActorComponent"},
    {"Bor_BlackSwarmRepellerAIComponent_Template", "TemplateActorComponent"},
    {"Bor_BlackSwarmSpawnerComponent_Template", "TemplateActorComponent"},
    {"Bor_BrizzleTargetComponent_Template", "TemplateActorComponent"},
    {"Bor_WaveBallComponent_Template", "TemplateActorComponent"},
    {"Bor_SpikyBallComponent_Template", "TemplateActorComponent"},
    {"Bor_SeekingJellyfishAIComponent_Template", "TemplateActorComponent"},
    {"Bor_CageMapAmbianceComponent_Template", "TemplateActorComponent"},
    {"Bor_SinkingPlatformComponent_Template", "TemplateActorComponent"},
    {"Bor_BasculePlatformComponent_Template", "TemplateActorComponent"},
    {"Bor_WaterFloatingPlatformComponent_Template", "TemplateActorComponent"},
    {"Bor_SpikyShellTrapComponent_Template", "TemplateActorComponent"},
    {"Bor_AbyssalHandAIComponent_Template", "TemplateActorComponent"},
    {"Bor_FireFlyKrillAIComponent_Template", "TemplateActorComponent"},
    {"Bor_RockFishAIComponent_Template", "TemplateActorComponent"},
    {"Bor_FireFlyKrillSpawnerComponent_Template", "TemplateActorComponent"},
    {"Bor_LightningPatchAIComponent_Template", "TemplateActorComponent"},
    {"Bor_ScoreGuageComponent_Template", "TemplateActorComponent"},
    {"Bor_PlayerScoreComponent_Template", "TemplateActorComponent"},
    {"Bor_SlumbrelAIComponent_Template", "TemplateActorComponent"},
    {"Bor_SpikyPlatformAIComponent_Template", "TemplateActorComponent"},
    {"Bor_SimpleAIComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_HunterBossAIComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_GroundEnemyAIComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_PushedAIComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_FishSwarmAIComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_GolemAIComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_CrystalKingAIComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_StargateManagerAIComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_CreditsManagerAIComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_SwarmChaseAIComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_GletMusicManagerAIComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_WaterHandsAIComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_HandsAIComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_MultiPiecesActorAIComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_BubbleAiComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_GeyserPlatformAIComponent_Template", "GraphicComponent_Template"},
    {"Bor_MusicScoreAIComponent_Template", "GraphicComponent_Template"},
    {"Bor_FluidFallAIComponent_Template", "GraphicComponent_Template"},
    {"Bor_FirePatchAIComponent_Template", "GraphicComponent_Template"},
    {"Bor_ForceFieldComponent_Template", "GraphicComponent_Template"},
    {"Bor_VorrixAIComponent_Template", "Bor_SimpleAIComponent_Template"},
    {"Bor_ShooterGardianAIComponent_Template", "Bor_SimpleAIComponent_Template"},
    {"Bor_OceanSpiderAIComponent_Template", "Bor_SimpleAIComponent_Template"},
    {"Bor_AnglerFishAIComponent_Template", "Bor_SimpleAIComponent_Template"},
    {"Bor_HunterHoleAIComponent_Template", "AIComponent_Template"},
    {"Bor_JalapenoKingAiComponent_Template", "AIComponent_Template"},
    {"Bor_DrowzoAiComponent_Template", "AIComponent_Template"},
    {"Bor_FriendlyBTAIComponent_Template", "BTAIComponent_Template"},
    {"Bor_DeadGuyBTAIComponent_Template", "BTAIComponent_Template"},
    {"Bor_WizzetRobotAIComponent_Template", "BTAIComponent_Template"},
    {"Bor_DarkBirdAIComponent_Template", "Bor_GroundEnemyAIComponent_Template"},
    {"Bor_GrumbelAIComponent2_Template", "Bor_GroundEnemyAIComponent_Template"},
    {"Bor_StoneManAIComponent_Template", "Bor_GroundEnemyAIComponent_Template"},
    {"Bor_PokkaAIComponent_Template", "Bor_FixedAIComponent_Template"},
    {"Bor_ScoreGletAIComponent_Template", "Bor_FixedAIComponent_Template"},
    {"Bor_ShooterTurretAIComponent_Template", "Bor_MultiPiecesActorAIComponent_Template"},
    {"Bor_ShooterPirateShipAIComponent_Template", "Bor_MultiPiecesActorAIComponent_Template"},
    {"Bor_BoulderAIComponent_Template", "Bor_FruitAIComponent_Template"},
    {"Bor_ShooterGardianMoray_Template", "Bor_SnakeAIComponent_Template"},
    {"Bor_AbyssLightComponent_Template", "LightComponent_Template"},
    {"Bor_HunterBossNodeComponent_Template", "LinkComponent_Template"},
    {"Bor_BlackSwarmComponent_Template", "SwarmComponent_Template"},
    {"Bor_LightningGeneratorAIComponent_Template", "TimedSpawnerAIComponent_Template"},
    {"Bor_ConditionalTriggerComponent_Template", "TriggerComponent_Template"},
};
// The geyser template and three of the bubble prize templates have their base in the first
// template table, Bor_PlatformEnemyAIComponent_Template has its base in the second.
// Bor_CageAIComponent_Template and Bor_AIGlets2Component_Template find theirs,
// Bor_FixedAIComponent_Template, further down in this one.
const Row MiscTemplateRows[] = {
    {"Bor_WM_SpotComponent_Template", "TemplateActorComponent"},
    {"Bor_WM_GameStatsComponent_Template", "TemplateActorComponent"},
    {"Bor_WM_LoadingScreenComponent_Template", "TemplateActorComponent"},
    {"Bor_WM_PanelComponent_Template", "TemplateActorComponent"},
    {"Bor_WM_WorldRecapComponent_Template", "TemplateActorComponent"},
    {"Bor_WM_LevelRecapComponent_Template", "TemplateActorComponent"},
    {"Bor_WM_NewComponent_Template", "TemplateActorComponent"},
    {"Bor_WM_ShowComponent_Template", "TemplateActorComponent"},
    {"Bor_BabyPiranhaComponent_Template", "TemplateActorComponent"},
    {"Bor_SpawnerComponent_Template", "TemplateActorComponent"},
    {"Bor_MurkelTrapHoleComponent_Template", "TemplateActorComponent"},
    {"Bor_DispenserComponent_Template", "TemplateActorComponent"},
    {"Bor_ChangePageComponent_Template", "TemplateActorComponent"},
    {"Bor_ChangePageWithAnimComponent_Template", "TemplateActorComponent"},
    {"Bor_ShooterActorParameterComponent_Template", "TemplateActorComponent"},
    {"Bor_StringWaveGeneratorComponent_Template", "TemplateActorComponent"},
    {"Bor_SubAnchorComponent_Template", "TemplateActorComponent"},
    {"Bor_MenuE3Component_Template", "TemplateActorComponent"},
    {"Bor_ScoreBoardComponent_Template", "TemplateActorComponent"},
    {"Bor_CageStoneComponent_Template", "TemplateActorComponent"},
    {"Bor_PlatformChainAIComponent_Template", "TemplateActorComponent"},
    {"Bor_BubbleSpawnerComponent_Template", "TemplateActorComponent"},
    {"Bor_SequenceSwitchComponent_Template", "TemplateActorComponent"},
    {"Bor_BrizzleSpawnerComponent_Template", "TemplateActorComponent"},
    {"Bor_BrizzleTeethComponent_Template", "TemplateActorComponent"},
    {"Bor_BubblePrizeSpawnerComponent_Template", "TemplateActorComponent"},
    {"Bor_GeyserComponent_Template", "Bor_ChildLaunchComponent_Template"},
    {"Bor_BubblePrizeBumperComponent_Template", "Bor_ChildLaunchComponent_Template"},
    {"Bor_BubblePrizeHubComponent_Template", "Bor_ChildLaunchComponent_Template"},
    {"Bor_BubblePrizePlatformComponent_Template", "Bor_ChildLaunchComponent_Template"},
    {"Bor_CageAIComponent_Template", "Bor_FixedAIComponent_Template"},
    {"Bor_AIGlets2Component_Template", "Bor_FixedAIComponent_Template"},
    {"Bor_WM_WorldSpotComponent_Template", "Bor_WM_SpotComponent_Template"},
    {"Bor_WM_LevelSpotComponent_Template", "Bor_WM_SpotComponent_Template"},
    {"Bor_WM_FootpathComponent_Template", "GraphicComponent_Template"},
    {"Bor_BezierTreeAIComponent_Template", "GraphicComponent_Template"},
    {"Bor_DarkArenaDoorComponent_Template", "ArenaDoorComponent_Template"},
    {"Bor_FixedAIComponent_Template", "Bor_AIComponent_Template"},
    {"Bor_PlatformEnemyAIComponent_Template", "Bor_GroundEnemyAIComponent_Template"},
    {"Bor_WM_BonusLevelSpotComponent_Template", "Bor_WM_LevelSpotComponent_Template"},
    {"Bor_PlatformerCameraComponent_Template", "InGameCameraComponent_Template"},
    {"Bor_MoviePlayerComponent_Template", "MoviePlayerComponent_Template"},
    {"Bor_ShooterSpawnerComponent_Template", "TimedSpawnerComponent_Template"},
    {"Bor_ShooterSpawnerModifierComponent_Template", "TimedSpawnerModifierComponent_Template"},
    {"Bor_ScreenSideTrajectoryFollowerComponent_Template", "TrajectoryFollowerComponent_Template"},
    {"Bor_LastPlayerTriggerComponent_Template", "TriggerComponent_Template"},
    {"Bor_UIFadeScreenComponent_Template", "UIComponent_Template"},
};

// The bases that no game table holds, with the ancestors each accepts
// besides itself, nearest first: the engine's and gameplay's, and the
// game's two that no factory makes.
const std::map<std::string, std::vector<std::string>> ComponentBases = {
    {"ActorComponent", {}},
    {"AIComponent", {"ActorComponent"}},
    {"Bor_AIComponent", {"AIComponent", "ActorComponent"}},
    {"Bor_BasicPlayerControllerComponent", {"PlayerControllerComponent", "ActorComponent"}},
    {"PlayerControllerComponent", {"ActorComponent"}},
    {"GraphicComponent", {"ActorComponent"}},
    {"BaseCameraComponent", {"ActorComponent"}},
    {"InGameCameraComponent", {"BaseCameraComponent", "ActorComponent"}},
    {"CheckpointComponent", {"ActorComponent"}},
    {"TriggerComponent", {"ActorComponent"}},
    {"CharacterDebuggerComponent", {"ActorComponent"}},
    {"EventReceivePlayAnimComponent", {"ActorComponent"}},
    {"GroundAIControllerComponent", {"BaseAIControllerComponent", "ActorComponent"}},
    {"BaseAIControllerComponent", {"ActorComponent"}},
    {"BTAIComponent", {"ActorComponent"}},
    {"TimedSpawnerAIComponent", {"AIComponent", "ActorComponent"}},
    {"ShapeComponent", {"ActorComponent"}},
    {"SoftPlatformComponent", {"ActorComponent"}},
    {"LightComponent", {"ActorComponent"}},
    {"LinkComponent", {"ActorComponent"}},
    {"SwarmComponent", {"ActorComponent"}},
    {"ArenaDoorComponent", {"ActorComponent"}},
    {"MoviePlayerComponent", {"ActorComponent"}},
    {"TimedSpawnerComponent", {"ActorComponent"}},
    {"TimedSpawnerModifierComponent", {"ActorComponent"}},
    {"TrajectoryFollowerComponent", {"ActorComponent"}},
    {"UIComponent", {"ActorComponent"}},
};
// A list here is the whole rest of the chain and not just the next step: ancestry() appends it as
// it stands and stops, so a forgotten entry would make the expected chain too short. The order
// counts as well, since TheNamedAncestriesHold compares chains as vectors. TemplateObjBase closes
// each list but has no key of its own, which is why names() collects the entries of the lists
// along with the keys.
const std::map<std::string, std::vector<std::string>> TemplateBases = {
    {"TemplateActorComponent", {"TemplateObjBase"}},
    {"AIComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"Bor_AIComponent_Template", {"AIComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"Bor_BasicPlayerControllerComponent_Template",
     {"PlayerControllerComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"PlayerControllerComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"GraphicComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"BaseCameraComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"InGameCameraComponent_Template", {"BaseCameraComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"CheckpointComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"TriggerComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"CharacterDebuggerComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"EventReceivePlayAnimComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"GroundAIControllerComponent_Template",
     {"BaseAIControllerComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"BaseAIControllerComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"BTAIComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"TimedSpawnerAIComponent_Template", {"AIComponent_Template", "TemplateActorComponent", "TemplateObjBase"}},
    {"ShapeComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"SoftPlatformComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"LightComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"LinkComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"SwarmComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"ArenaDoorComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"MoviePlayerComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"TimedSpawnerComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"TimedSpawnerModifierComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"TrajectoryFollowerComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
    {"UIComponent_Template", {"TemplateActorComponent", "TemplateObjBase"}},
};

// The classes built so far: every other row is a shell.
const std::set<std::string> BuiltComponents = {
    "Bor_AvoidanceComponent",
    "Bor_HunterHoleAIComponent",
    "Bor_HunterBossAIComponent",
    "Bor_HunterBossNodeComponent",
    "Bor_RedWizardAIComponent",
    "Bor_FriendlyAIComponent",
    "Bor_SnakeAIComponent",
    "Bor_BigMamaAIComponent",
    "Bor_MamaEyesAIComponent",
    "Bor_BossBirdAIComponent",
    "Bor_BossBirdPawnAIComponent",
    "Bor_BossPlantAIComponent",
    "Bor_BossPlantNodeComponent",
    "Bor_BossPlantArenaAIComponent",
    "Bor_MultiPiecesActorAIComponent",
    "Bor_ShooterPirateShipAIComponent",
    "Bor_ShooterGardianMoray",
    "Bor_ShooterTurretAIComponent",
    "Bor_ShooterGardianAIComponent",
    "Bor_BossTobboAIComponent",
    "Bor_ShooterStimComponent",
    "Bor_ShooterAIComponent",
    "Bor_BulletAIComponent",
    "Bor_SeekingBulletAIComponent",
    "Bor_WalkingBulletAIComponent",
    "Bor_GolemAIComponent",
    "Bor_CrystalKingAIComponent",
    "Bor_JalapenoKingAiComponent",
    "Bor_BossMorayNodeComponent",
    "Bor_BossMapEndAIComponent",
    "Bor_BossMorayAIComponent",
    "Bor_TalkingBubbleComponent",
    "Bor_TalkingHatAIComponent",
    "Bor_FizboAIComponent",
    "Bor_DeadGuyBTAIComponent",
    "Bor_SlumbrelAIComponent",
    "Bor_FruitAIComponent",
    "Bor_BoulderAIComponent",
    "Bor_MurkelAIComponent",
    "Bor_OceanSpiderAIComponent",
    "Bor_GrumbelAIComponent2",
    "Bor_GrumbelHatAIComponent",
    "Bor_VorrixAIComponent",
    "Bor_DarkBirdAIComponent",
    "Bor_StoneManAIComponent",
    "Bor_PlatformEnemyAIComponent",
    "Bor_PokkaAIComponent",
    "Bor_HandsAIComponent",
    "Bor_MurkelTrapAIComponent",
    "Bor_PlayerControllerComponent",
    "Bor_PlatformerCameraComponent",
    "Bor_ShooterCameraComponent",
    "Bor_ShooterDoorComponent",
    "Bor_ShooterCheckPointComponent",
    "Bor_ShooterCameraModifierComponent",
    "Bor_ShooterControllerComponent",
    "Bor_ShooterActorParameterComponent",
    "Bor_ShooterSpawnerComponent",
    "Bor_ShooterSpawnerModifierComponent",
    "Bor_BossCameraComponent",
    "Bor_CameraLimiterComponent",
    "Bor_SceneSettingsComponent",
    "Bor_UIFadeScreenComponent",
    "Bor_FixedAIComponent",
    "Bor_SimpleAIComponent",
    "Bor_GroundAIComponent",
    "Bor_GroundEnemyAIComponent",
    "Bor_GroundAIControllerComponent",
    "Bor_PauseActorComponent",
    "Bor_FriendlyBTAIComponent",
    "Bor_WizzetRobotAIComponent",
    "Bor_AIBTOrderComponent",
    "Bor_AINetworkComponent",
    "Bor_BlackSwarmComponent",
    "Bor_BlackSwarmSpawnerComponent",
    "Bor_BabyPiranhaComponent",
    "Bor_BabyPiranhaAIComponent",
    "Bor_WaterHandsAIComponent",
    "Bor_BlackSwarmRepellerAIComponent",
    "Bor_FishSwarmAIComponent",
    "Bor_SwarmChaseAIComponent",
    "Bor_SwarmChaseNodeComponent",
    "Bor_AIGlets2Component",
    "Bor_ScoreGletAIComponent",
    "Bor_GletMusicManagerAIComponent",
    "Bor_ChildLaunchComponent",
    "Bor_TriggerBounceComponent",
    "Bor_DoorTeleportComponent",
    "Bor_GeyserComponent",
    "Bor_BubblePrizeBumperComponent",
    "Bor_BubblePrizeHubComponent",
    "Bor_BubblePrizePlatformComponent",
    "Bor_BubblePrizeSpawnerComponent",
    "Bor_StargateNodeComponent",
    "Bor_RewardAIComponent",
    "Bor_WM_ControllerComponent",
    "Bor_StargateManagerAIComponent",
    "Bor_WM_SpotComponent",
    "Bor_WM_WorldSpotComponent",
    "Bor_WM_LevelSpotComponent",
    "Bor_WM_FootpathComponent",
    "Bor_WM_PanelComponent",
    "Bor_WM_ShowComponent",
    "Bor_WM_NewComponent",
    "Bor_WM_LoadingScreenComponent",
    "Bor_WM_BonusLevelSpotComponent",
    "Bor_WM_GameStatsComponent",
    "Bor_WM_WorldRecapComponent",
    "Bor_WM_LevelRecapComponent",
    "Bor_MoviePlayerComponent",
    "Bor_MenuE3Component",
    "Bor_SubAnchorComponent",
    "Bor_StimComponent",
    "Bor_ChangeRoomDoorComponent",
    "Bor_LandOfTheDeadTeleportComponent",
    "Bor_DarkArenaDoorComponent",
    "Bor_SkipLevelComponent",
    "Bor_ScreenSideTrajectoryFollowerComponent",
    "Bor_EnterDoorComponent",
    "Bor_ChangePageComponent",
    "Bor_ElevatorAIComponent",
    "Bor_ElevatorWheelAIComponent",
    "Bor_ElevatorMonsterAIComponent",
    "Bor_NautilusAIComponent",
    "Bor_BubbleAiComponent",
    "Bor_DrowzoAiComponent",
    "Bor_BubbleSpawnerComponent",
    "Bor_CageAIComponent",
    "Bor_BrizzleTargetComponent",
    "Bor_BrizzleSpawnerComponent",
    "Bor_BulletLauncherComponent",
    "Bor_SpikyShellTrapComponent",
    "Bor_PlatformAIComponent",
    "Bor_PlatformChainAIComponent",
    "Bor_SpikyPlatformAIComponent",
    "Bor_BasculePlatformComponent",
    "Bor_SinkingPlatformComponent",
    "Bor_PlatformTreeComponent",
    "Bor_BezierTreeAIComponent",
    "Bor_WaterFloatingPlatformComponent",
    "Bor_WaterPerturbationComponent",
    "Bor_SwingRopeComponent",
    "Bor_SwingComponent",
    "Bor_PushedAIComponent",
    "Bor_ChangePageWithAnimComponent",
    "Bor_CheckpointComponent",
    "Bor_LastPlayerTriggerComponent",
    "Bor_StargateComponent",
    "Bor_ScaleFunnelComponent",
    "Bor_ScaleTunnelComponent",
    "Bor_SkullCoinComponent",
    "Bor_BrizzleTeethComponent",
    "Bor_PlayerHudScoreComponent",
    "Bor_PlayerCostumeComponent",
    "Bor_PlayerCostumeManagerComponent",
    "Bor_PlayerCostumePriceComponent",
    "Bor_PlayerOffScreenIconComponent",
    "Bor_PlayerDeadSoul2DComponent",
    "Bor_ChronoAIComponent",
    "Bor_TimeAttackHUDTimerComponent",
    "Bor_TimeAttackHUDResultsComponent",
    "Bor_TimeAttackFlagComponent",
    "Bor_ScoreGuageComponent",
    "Bor_PlayerScoreComponent",
    "Bor_WMContentUnlockComponent",
    "Bor_LevelTitleComponent",
    "Bor_LoadNotificationComponent",
    "Bor_ScoreBoardComponent",
    "Bor_EyeAnimationComponent",
    "Bor_TutorialComponent",
    "Bor_CharacterDebuggerComponent",
    "Bor_CageMapAmbianceComponent",
    "Bor_BreakableAIComponent",
    "Bor_GeyserPlatformAIComponent",
    "Bor_FluidFallAIComponent",
    "Bor_BreakableStackManagerAIComponent",
    "Bor_BreakableStackElementAIComponent",
    "Bor_CreditsManagerAIComponent",
    "Bor_DispenserComponent",
    "Bor_BreakableCageComponent",
    "Bor_CageStoneComponent",
    "Bor_ActivationSequenceStoneComponent",
    "Bor_ActivationSequenceVisualComponent",
    "Bor_ActivationSequenceTriggerComponent",
    "Bor_DanceDoorComponent",
    "Bor_DanceEyeComponent",
    "Bor_DanceStoneComponent",
    "Bor_StringWaveGeneratorComponent",
    "Bor_StringWaveFaderComponent",
    "Bor_WaveBallComponent",
    "Bor_SpikyBallComponent",
    "Bor_PushButtonComponent",
    "Bor_SequenceSwitchComponent",
    "Bor_ConditionalTriggerComponent",
    "Bor_SpawnerComponent",
    "Bor_ForceFieldComponent",
    "Bor_MurkelTrapHoleComponent",
    "Bor_FirePatchAIComponent",
    "Bor_LightningPatchAIComponent",
    "Bor_LightningGeneratorAIComponent",
    "Bor_MusicScoreAIComponent",
    "Bor_MusicScoreSnapComponent",
    "Bor_AbyssLightComponent",
    "Bor_AbyssalHandAIComponent",
    "Bor_FireFlyKrillAIComponent",
    "Bor_FireFlyKrillSpawnerComponent",
    "Bor_AnglerFishAIComponent",
    "Bor_DynamicFogComponent",
    "Bor_RockFishAIComponent",
    "Bor_SeekingJellyfishAIComponent",
};
// Decides what expectTable() wants of isShell(): a row named here must be registered as a full
// class, a row left out as a shell. The set is asked about row names alone and by exact spelling,
// so a misspelt entry leaves its row expected as a shell. The order of the names has no meaning.
const std::set<std::string> BuiltTemplates = {
    "Bor_HunterHoleAIComponent_Template",
    "Bor_HunterBossAIComponent_Template",
    "Bor_HunterBossNodeComponent_Template",
    "Bor_AvoidanceComponent_Template",
    "Bor_RedWizardAIComponent_Template",
    "Bor_FriendlyAIComponent_Template",
    "Bor_SnakeAIComponent_Template",
    "Bor_BigMamaAIComponent_Template",
    "Bor_MamaEyesAIComponent_Template",
    "Bor_BossBirdAIComponent_Template",
    "Bor_BossBirdPawnAIComponent_Template",
    "Bor_BossPlantAIComponent_Template",
    "Bor_BossPlantNodeComponent_Template",
    "Bor_BossPlantArenaAIComponent_Template",
    "Bor_MultiPiecesActorAIComponent_Template",
    "Bor_ShooterPirateShipAIComponent_Template",
    "Bor_ShooterGardianMoray_Template",
    "Bor_ShooterTurretAIComponent_Template",
    "Bor_ShooterGardianAIComponent_Template",
    "Bor_BossTobboAIComponent_Template",
    "Bor_ShooterStimComponent_Template",
    "Bor_ShooterAIComponent_Template",
    "Bor_BulletAIComponent_Template",
    "Bor_SeekingBulletAIComponent_Template",
    "Bor_WalkingBulletAIComponent_Template",
    "Bor_GolemAIComponent_Template",
    "Bor_CrystalKingAIComponent_Template",
    "Bor_JalapenoKingAiComponent_Template",
    "Bor_BossMorayNodeComponent_Template",
    "Bor_BossMapEndAIComponent_Template",
    "Bor_BossMorayAIComponent_Template",
    "Bor_TalkingBubbleComponent_Template",
    "Bor_TalkingHatAIComponent_Template",
    "Bor_FizboAIComponent_Template",
    "Bor_DeadGuyBTAIComponent_Template",
    "Bor_SlumbrelAIComponent_Template",
    "Bor_FruitAIComponent_Template",
    "Bor_BoulderAIComponent_Template",
    "Bor_MurkelAIComponent_Template",
    "Bor_OceanSpiderAIComponent_Template",
    "Bor_GrumbelAIComponent2_Template",
    "Bor_GrumbelHatAIComponent_Template",
    "Bor_VorrixAIComponent_Template",
    "Bor_DarkBirdAIComponent_Template",
    "Bor_StoneManAIComponent_Template",
    "Bor_PlatformEnemyAIComponent_Template",
    "Bor_PokkaAIComponent_Template",
    "Bor_HandsAIComponent_Template",
    "Bor_MurkelTrapAIComponent_Template",
    "Bor_ChangePageWithAnimComponent_Template",
    "Bor_CheckpointComponent_Template",
    "Bor_LastPlayerTriggerComponent_Template",
    "Bor_StargateComponent_Template",
    "Bor_PlayerControllerComponent_Template",
    "Bor_PlatformerCameraComponent_Template",
    "Bor_ShooterControllerComponent_Template",
    "Bor_ShooterActorParameterComponent_Template",
    "Bor_ShooterCameraComponent_Template",
    "Bor_ShooterSpawnerComponent_Template",
    "Bor_ShooterSpawnerModifierComponent_Template",
    "Bor_ShooterDoorComponent_Template",
    "Bor_ShooterCheckPointComponent_Template",
    "Bor_ShooterCameraModifierComponent_Template",
    "Bor_BossCameraComponent_Template",
    "Bor_CameraLimiterComponent_Template",
    "Bor_UIFadeScreenComponent_Template",
    "Bor_FixedAIComponent_Template",
    "Bor_SimpleAIComponent_Template",
    "Bor_GroundAIComponent_Template",
    "Bor_GroundEnemyAIComponent_Template",
    "Bor_GroundAIControllerComponent_Template",
    "Bor_PauseActorComponent_Template",
    "Bor_FriendlyBTAIComponent_Template",
    "Bor_WizzetRobotAIComponent_Template",
    "Bor_AIBTOrderComponent_Template",
    "Bor_AINetworkComponent_Template",
    "Bor_BlackSwarmComponent_Template",
    "Bor_BlackSwarmSpawnerComponent_Template",
    "Bor_BabyPiranhaComponent_Template",
    "Bor_BabyPiranhaAIComponent_Template",
    "Bor_WaterHandsAIComponent_Template",
    "Bor_BlackSwarmRepellerAIComponent_Template",
    "Bor_FishSwarmAIComponent_Template",
    "Bor_SwarmChaseAIComponent_Template",
    "Bor_SwarmChaseNodeComponent_Template",
    "Bor_ChildLaunchComponent_Template",
    "Bor_BubblePrizeBumperComponent_Template",
    "Bor_BubblePrizeHubComponent_Template",
    "Bor_BubblePrizePlatformComponent_Template",
    "Bor_BubblePrizeSpawnerComponent_Template",
    "Bor_StargateNodeComponent_Template",
    "Bor_RewardAIComponent_Template",
    "Bor_WM_ControllerComponent_Template",
    "Bor_StargateManagerAIComponent_Template",
    "Bor_WM_SpotComponent_Template",
    "Bor_WM_WorldSpotComponent_Template",
    "Bor_WM_LevelSpotComponent_Template",
    "Bor_WM_FootpathComponent_Template",
    "Bor_WM_PanelComponent_Template",
    "Bor_WM_ShowComponent_Template",
    "Bor_WM_NewComponent_Template",
    "Bor_WM_LoadingScreenComponent_Template",
    "Bor_WM_BonusLevelSpotComponent_Template",
    "Bor_WM_GameStatsComponent_Template",
    "Bor_WM_WorldRecapComponent_Template",
    "Bor_WM_LevelRecapComponent_Template",
    "Bor_MoviePlayerComponent_Template",
    "Bor_MenuE3Component_Template",
    "Bor_AIGlets2Component_Template",
    "Bor_ScoreGletAIComponent_Template",
    "Bor_GletMusicManagerAIComponent_Template",
    "Bor_SubAnchorComponent_Template",
    "Bor_StimComponent_Template",
    "Bor_SceneSettingsComponent_Template",
    "Bor_ChangeRoomDoorComponent_Template",
    "Bor_LandOfTheDeadTeleportComponent_Template",
    "Bor_DarkArenaDoorComponent_Template",
    "Bor_SkipLevelComponent_Template",
    "Bor_ScreenSideTrajectoryFollowerComponent_Template",
    "Bor_EnterDoorComponent_Template",
    "Bor_ChangePageComponent_Template",
    "Bor_ElevatorAIComponent_Template",
    "Bor_ElevatorWheelAIComponent_Template",
    "Bor_ElevatorMonsterAIComponent_Template",
    "Bor_NautilusAIComponent_Template",
    "Bor_BubbleAiComponent_Template",
    "Bor_DrowzoAiComponent_Template",
    "Bor_BubbleSpawnerComponent_Template",
    "Bor_PlatformAIComponent_Template",
    "Bor_PlatformChainAIComponent_Template",
    "Bor_SpikyPlatformAIComponent_Template",
    "Bor_BasculePlatformComponent_Template",
    "Bor_PushedAIComponent_Template",
    "Bor_SinkingPlatformComponent_Template",
    "Bor_PlatformTreeComponent_Template",
    "Bor_BezierTreeAIComponent_Template",
    "Bor_WaterFloatingPlatformComponent_Template",
    "Bor_WaterPerturbationComponent_Template",
    "Bor_SwingRopeComponent_Template",
    "Bor_SwingComponent_Template",
    "Bor_ScaleFunnelComponent_Template",
    "Bor_ScaleTunnelComponent_Template",
    "Bor_SkullCoinComponent_Template",
    "Bor_BrizzleTeethComponent_Template",
    "Bor_PlayerHudScoreComponent_Template",
    "Bor_PlayerCostumeComponent_Template",
    "Bor_PlayerCostumeManagerComponent_Template",
    "Bor_PlayerCostumePriceComponent_Template",
    "Bor_PlayerOffScreenIconComponent_Template",
    "Bor_PlayerDeadSoul2DComponent_Template",
    "Bor_ChronoAIComponent_Template",
    "Bor_TimeAttackHUDTimerComponent_Template",
    "Bor_TimeAttackHUDResultsComponent_Template",
    "Bor_TimeAttackFlagComponent_Template",
    "Bor_ScoreGuageComponent_Template",
    "Bor_PlayerScoreComponent_Template",
    "Bor_WMContentUnlockComponent_Template",
    "Bor_LevelTitleComponent_Template",
    "Bor_LoadNotificationComponent_Template",
    "Bor_ScoreBoardComponent_Template",
    "Bor_EyeAnimationComponent_Template",
    "Bor_TutorialComponent_Template",
    "Bor_CharacterDebuggerComponent_Template",
    "Bor_CageMapAmbianceComponent_Template",
    "Bor_TriggerBounceComponent_Template",
    "Bor_DoorTeleportComponent_Template",
    "Bor_GeyserComponent_Template",
    "Bor_BreakableAIComponent_Template",
    "Bor_GeyserPlatformAIComponent_Template",
    "Bor_FluidFallAIComponent_Template",
    "Bor_BreakableStackManagerAIComponent_Template",
    "Bor_BreakableStackElementAIComponent_Template",
    "Bor_CreditsManagerAIComponent_Template",
    "Bor_DispenserComponent_Template",
    "Bor_BreakableCageComponent_Template",
    "Bor_CageStoneComponent_Template",
    "Bor_ActivationSequenceStoneComponent_Template",
    "Bor_ActivationSequenceVisualComponent_Template",
    "Bor_ActivationSequenceTriggerComponent_Template",
    "Bor_DanceDoorComponent_Template",
    "Bor_DanceEyeComponent_Template",
    "Bor_DanceStoneComponent_Template",
    "Bor_StringWaveGeneratorComponent_Template",
    "Bor_StringWaveFaderComponent_Template",
    "Bor_WaveBallComponent_Template",
    "Bor_SpikyBallComponent_Template",
    "Bor_PushButtonComponent_Template",
    "Bor_SequenceSwitchComponent_Template",
    "Bor_ConditionalTriggerComponent_Template",
    "Bor_SpawnerComponent_Template",
    "Bor_ForceFieldComponent_Template",
    "Bor_MurkelTrapHoleComponent_Template",
    "Bor_FirePatchAIComponent_Template",
    "Bor_LightningPatchAIComponent_Template",
    "Bor_LightningGeneratorAIComponent_Template",
    "Bor_MusicScoreAIComponent_Template",
    "Bor_MusicScoreSnapComponent_Template",
    "Bor_BrizzleSpawnerComponent_Template",
    "Bor_BulletLauncherComponent_Template",
    "Bor_SpikyShellTrapComponent_Template",
    "Bor_AbyssLightComponent_Template",
    "Bor_AbyssalHandAIComponent_Template",
    "Bor_FireFlyKrillAIComponent_Template",
    "Bor_FireFlyKrillSpawnerComponent_Template",
    "Bor_AnglerFishAIComponent_Template",
    "Bor_DynamicFogComponent_Template",
    "Bor_RockFishAIComponent_Template",
    "Bor_SeekingJellyfishAIComponent_Template",
};
// With the rescue's templates (the cage's AI component, the Brizzles'
// target).
const std::set<std::string> BuiltTemplatesAll = [] {
    // A copy, since BuiltTemplates is const. The lambda runs during static initialisation, and
    // within one source file such objects are initialised in the order of their definitions, so
    // BuiltTemplates is already filled at this point. Moved above it, the lambda would copy a set
    // that has not been constructed yet.
    std::set<std::string> all = BuiltTemplates;
    all.insert({"Bor_CageAIComponent_Template", "Bor_BrizzleTargetComponent_Template"});
    return all;
}();

// The class CRC of a name: its hash, but for the bullet actors' classes,
// whose CRCs the data fixes to other values.
const std::map<std::string, u32> FixedCrcs = {
    {"Bor_BulletAIComponent", 0x8A12A76Cu},        {"Bor_BulletAIComponent_Template", 0x18FDE236u},
    {"Bor_SeekingBulletAIComponent", 0x3B5F23C1u}, {"Bor_SeekingBulletAIComponent_Template", 0x4D6FF211u},
    {"Bor_WalkingBulletAIComponent", 0x2294243Du}, {"Bor_WalkingBulletAIComponent_Template", 0xBB70C027u},
};
// Gives the CRC the tests expect for a class name. The six bullet names take theirs from the map,
// so Bor_BulletAIComponent yields 0x8A12A76C; other names go through StringID. The map is matched
// by exact spelling while the hash ignores case, so a bullet name written in another case would
// miss the map and yield its hash.
u32 crcOf(const std::string& name) {
    const auto fixed = FixedCrcs.find(name);
    return fixed != FixedCrcs.end() ? fixed->second : StringID(name.c_str()).getId();
}

// Taking the array by reference lets the compiler deduce N, so the length of a table comes from
// its initialiser and adding a row needs no count here. For PlayerRows N is 14. The copy into a
// vector gives tables of different lengths one common type, which Table needs for its rows.
template <size_t N>
std::vector<Row> rowsOf(const Row (&rows)[N]) {
    return std::vector<Row>(rows, rows + N);
}

// One family: its tables with their functions, and the bases outside them.
struct Table {
    // Serves the failure messages, so that a report tells which registration function it belongs
    // to; no check compares it.
    const char* function;
    // Registers the classes of this table in the factory it is given. expectTable() calls it twice
    // on one factory, so it has to bear repetition.
    void (*fill)(ObjectFactory&);
    std::vector<Row> rows;
};
// Describes the components or the templates in one shape, so the same checks can run on both.
// Chains cross from one table to another, which is why the lookups go over the whole family. The
// chains of the two families do not meet: that of a component ends in ActorComponent, that of a
// template in TemplateObjBase.
struct Family {
    std::vector<Table> tables;
    // References and not copies, so the map and the set must live as long as the family. Both
    // families bind them to constants at namespace scope, which last until the program ends.
    const std::map<std::string, std::vector<std::string>>& bases;
    const std::set<std::string>& built;

    // The class and every ancestor, nearest first, from the tables' direct
    // bases down to the bases' own lists.
    std::vector<std::string> ancestry(const std::string& name) const {
        // The class opens its own chain, because an is-class function is expected to accept the
        // CRC of the class itself as well.
        std::vector<std::string> chain{name};
        std::string at = name;
        // Each turn moves one step to the direct base. For Bor_BoulderAIComponent the first turn
        // adds Bor_FruitAIComponent, which is a row; the second reaches Bor_AIComponent, a base,
        // adds it together with its list of AIComponent and ActorComponent, and returns five
        // names. There is no limit on the steps, so rows must not name one another in a circle.
        for (;;) {
            const Row* row = find(at);
            // Null means that the walk has come to a name that no table holds, without having met
            // a base on the way. A base name passed in from outside ends here too: for
            // ActorComponent the very first lookup finds no row. The method therefore takes the
            // names of rows.
            if (!row)
                break;
            at = row->base;
            auto base = bases.find(at);
            // The base map is asked before the tables are searched again, so the walk ends at the
            // first name the map holds. The list stored there supplies the rest of the chain, and
            // no further lookup is made.
            if (base != bases.end()) {
                chain.push_back(at);
                chain.insert(chain.end(), base->second.begin(), base->second.end());
                return chain;
            }
            chain.push_back(at);
        }
        // ADD_FAILURE records the failure and lets the code go on. The partial chain is still
        // returned, so the comparisons of the caller run as well and show which names are
        // affected.
        ADD_FAILURE() << name << ": its chain ends at " << at << ", which no table or base list holds";
        return chain;
    }
    // Searches the tables in their order and gives the first row of that name, or null. A
    // std::string is compared with a C string here, so the contents decide and not the pointers.
    // The result points into the vectors of the family and holds as long as these stay unchanged;
    // components() and templates() return const statics, so for them it lasts.
    const Row* find(const std::string& name) const {
        for (const Table& t : tables)
            for (const Row& row : t.rows)
                if (name == row.name)
                    return &row;
        return nullptr;
    }
    // Every name of the family: the rows' and the bases'.
    std::set<std::string> names() const {
        // A set, because the same ancestor turns up in many lists. For the components the 210 rows
        // and the 27 bases make 237 names. The templates come to 238, since TemplateObjBase is
        // added from the lists without being a key.
        std::set<std::string> out;
        for (const Table& t : tables)
            for (const Row& row : t.rows)
                out.insert(row.name);
        for (const auto& base : bases) {
            out.insert(base.first);
            out.insert(base.second.begin(), base.second.end());
        }
        return out;
    }
    // Takes the rows and leaves out the bases, unlike names(), because the callers want just what
    // the game's own tables register: to count it and to look for it in other factories. Two rows
    // with the same CRC would fall together in the set, so a size of 210 also shows that no two
    // names of the family collide.
    std::set<u32> crcs() const {
        std::set<u32> out;
        for (const Table& t : tables)
            for (const Row& row : t.rows)
                out.insert(crcOf(row.name));
        return out;
    }
};

// The family is built on the first call and shared by the tests after that. The order of the
// tables has to match the sizes in EachComponentTableHoldsExactlyItsClasses, which pairs the two
// by index.
const Family& components() {
    static const Family family{
        {
            {"registerActorComponentsFactory_Player", &registerActorComponentsFactory_Player, rowsOf(PlayerRows)},
            {"registerActorComponentsFactory_Misc", &registerActorComponentsFactory_Misc, rowsOf(MiscRows)},
            {"registerActorComponentsFactory_AI", &registerActorComponentsFactory_AI, rowsOf(AIRows)},
            {"registerActorComponentsFactory_Misc2", &registerActorComponentsFactory_Misc2, rowsOf(Misc2Rows)},
        },
        ComponentBases,
        BuiltComponents};
    return family;
}

// Refers to BuiltTemplatesAll and not to BuiltTemplates, so that Bor_CageAIComponent_Template and
// Bor_BrizzleTargetComponent_Template are expected as full classes. With the smaller set
// expectTable() would want isShell() to be true for both.
const Family& templates() {
    static const Family family{
        {
            {"registerTemplatesFactory_Template_1", &registerTemplatesFactory_Template_1, rowsOf(Template1Rows)},
            {"registerTemplatesFactory_Template_2", &registerTemplatesFactory_Template_2, rowsOf(Template2Rows)},
            {"registerTemplatesFactory_Misc", &registerTemplatesFactory_Misc, rowsOf(MiscTemplateRows)},
        },
        TemplateBases,
        BuiltTemplatesAll};
    return family;
}

// A factory after one table's function holds exactly the table's classes,
// each key the hash of the class name (the registration hashes nothing:
// the key is the class's constant), each entry's CRC its key; each entry
// makes an object of its class; each is-class function accepts the class's
// ancestry and no other name of the family; the shells are the rows not
// built. Running the function again changes nothing.
void expectTable(const Family& family, const Table& table) {
    // A new factory for each table. Nothing registered by another function can stand in for a
    // class this one leaves out, and a class too many shows up in the comparison of the keys.
    ObjectFactory factory;
    table.fill(factory);
    std::set<u32> expected;
    // insert() does two jobs here: it fills the expected set, and the second value it returns is
    // false when the CRC was there before. A row listed twice, or two names with one CRC, is thus
    // reported by name and not merely as a count that does not fit further down.
    for (const Row& row : table.rows)
        EXPECT_TRUE(expected.insert(crcOf(row.name)).second) << table.function << ": " << row.name << " twice";
    std::vector<u32> keys;
    factory.getClassCRCs(keys);
    // Comparing sets finds a class left out as well as one too many, whatever the order of
    // registration. The count in the next check adds what the set hides, since equal keys would
    // fall together in it.
    EXPECT_EQ(std::set<u32>(keys.begin(), keys.end()), expected) << table.function;
    EXPECT_EQ(factory.getClassCount(), table.rows.size()) << table.function;
    const std::set<std::string> names = family.names();
    u32 shells = 0;
    for (const Row& row : table.rows) {
        const u32 crc = crcOf(row.name);
        const ObjectFactory::ClassInfo* info = factory.GetClassInfo(crc);
        // ASSERT because info is used right below. On failure it returns from this helper alone:
        // the test that called expectTable() goes on with its next table, while the remaining rows
        // of this one are not looked at.
        ASSERT_NE(info, nullptr) << row.name;
        EXPECT_EQ(info->m_crc.getId(), crc) << row.name;
        // The unique_ptr frees the object at the end of the turn, so the loop keeps one object
        // alive at a time.
        std::unique_ptr<IRTTIObject> made(factory.CreateObjectRaw(crc));
        ASSERT_NE(made, nullptr) << row.name;
        EXPECT_EQ(made->GetObjectClassCRC(), crc) << row.name;
        // The chain is worked out over the whole family although the factory holds a single table.
        // Bor_PokkaAIComponent, for one, has its base Bor_FixedAIComponent in the misc table and
        // must accept it in a factory that was filled with the AI table alone.
        const std::vector<std::string> chain = family.ancestry(row.name);
        const std::set<std::string> accepted(chain.begin(), chain.end());
        // Goes through every name of the family and not just the ancestors, so a class that
        // accepts a sibling or one of its own descendants fails too. Bor_FruitAIComponent has to
        // accept Bor_AIComponent but refuse Bor_BoulderAIComponent, which derives from it. For a
        // component this makes 237 names, put both to the function held by the factory and to the
        // object, and the two must give the same answer.
        for (const std::string& name : names) {
            const bool expect = accepted.count(name) != 0;
            EXPECT_EQ(info->m_isClass(crcOf(name)), expect) << row.name << " against " << name;
            EXPECT_EQ(made->IsClassCRC(crcOf(name)), expect) << row.name << " against " << name;
        }
        // The invalid id is the CRC of no name in the family, so the loop above does not ask for
        // it. A class that took it for an ancestor would match an id that was left unset.
        EXPECT_FALSE(info->m_isClass(StringID::InvalidId)) << row.name;
        const bool shell = family.built.count(row.name) == 0;
        EXPECT_EQ(factory.isShell(crc), shell) << row.name;
        // Counted row by row from the built set and held against the factory's own figure after
        // the loop, so the total is checked as well as the single answers.
        shells += shell ? 1 : 0;
    }
    EXPECT_EQ(factory.getShellCount(), shells) << table.function;
    // The second run goes into the same, already filled factory. Both counts must stay as they
    // were: registering a class again neither adds an entry nor changes the number of shells.
    table.fill(factory);
    EXPECT_EQ(factory.getClassCount(), table.rows.size()) << table.function << " run twice";
    EXPECT_EQ(factory.getShellCount(), shells) << table.function << " run twice";
}

TEST(Bor_ComponentTablesTest, EachComponentTableHoldsExactlyItsClasses) {
    // The sizes are written out although the rows have a length of their own. expectTable()
    // compares the factory with the rows, so a class dropped from both would pass there; these
    // numbers would catch it. 14, 55, 128 and 13 add up to the 210 components that the pairing
    // test counts.
    const u32 sizes[] = {14, 55, 128, 13};
    // ASSERT and not EXPECT, because the loop indexes four tables and would read past the end if
    // there were fewer.
    ASSERT_EQ(components().tables.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(components().tables[i].rows.size(), sizes[i]) << components().tables[i].function;
        expectTable(components(), components().tables[i]);
    }
}

TEST(Bor_ComponentTablesTest, EachComponentTemplateTableHoldsExactlyItsClasses) {
    // In the order of templates(): 81, 82 and 47 rows, which make 210 again, one template for each
    // component. The split differs from that of the components, so the tables of the two families
    // do not match one to one; only the families as a whole do.
    const u32 sizes[] = {81, 82, 47};
    ASSERT_EQ(templates().tables.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(templates().tables[i].rows.size(), sizes[i]) << templates().tables[i].function;
        expectTable(templates(), templates().tables[i]);
    }
}

// The 210 components and the 210 templates are distinct, pair one to one
// (a template makes the component of its name without "_Template"), and
// none is a generic class or a class of the other family.
TEST(Bor_ComponentTablesTest, TheTablesPairUpAndOverlapNoGenericClass) {
    // Components and templates go into separate factories, so that the checks below can ask
    // whether a class of one family has found its way into the other.
    ObjectFactory game, gameTemplates;
    // One call covers the four component tables, 14 + 55 + 128 + 13 = 210. The templates are
    // registered through their three functions, one after the other.
    registerActorComponentsFactory(game);
    registerTemplatesFactory_Template_1(gameTemplates);
    registerTemplatesFactory_Template_2(gameTemplates);
    registerTemplatesFactory_Misc(gameTemplates);
    EXPECT_EQ(game.getClassCount(), 210u);
    EXPECT_EQ(gameTemplates.getClassCount(), 210u);
    // The same number taken from the lists of this file. It would be lower than the number of rows
    // if two names shared a CRC.
    EXPECT_EQ(components().crcs().size(), 210u);
    EXPECT_EQ(templates().crcs().size(), 210u);
    // With zero shells in both factories, each row needs its name in the built sets: expectTable()
    // would otherwise want a shell where these two lines allow none. A class registered as a shell
    // calls for a change in both places.
    EXPECT_EQ(game.getShellCount(), 0u);
    EXPECT_EQ(gameTemplates.getShellCount(), 0u);
    // The repetition goes through the combined function this time; expectTable() does the same
    // with the function of each single table.
    registerActorComponentsFactory(game);
    EXPECT_EQ(game.getClassCount(), 210u) << "run twice";

    testsupport::GenericFactories filled;
    // The ten names are bound by reference to the members of filled, in the order of their
    // declaration, and there must be as many names as members. Registering into generic further
    // down therefore changes filled itself. Swapping two names here would still compile, as long
    // as their types allow the later uses.
    auto& [generic, genericTemplates, behaviours, actions, sequence, events, anim, music, bt, classes] = filled;
    const ObjectFactory* others[] = {
        &generic, &genericTemplates, &behaviours, &actions, &sequence, &events, &anim, &music, &bt, &classes};
    // Must run before the game's classes are registered into generic and genericTemplates below.
    // After that, each of them would be found there and the check would fail for every CRC.
    for (u32 crc : components().crcs()) {
        for (const ObjectFactory* other : others)
            EXPECT_FALSE(other->IsRegistered(crc)) << std::hex << crc;
        // A component's CRC must not turn up among the templates either. The loop over the
        // template CRCs asks the same question the other way round.
        EXPECT_FALSE(gameTemplates.IsRegistered(crc)) << std::hex << crc;
    }
    for (u32 crc : templates().crcs()) {
        for (const ObjectFactory* other : others)
            EXPECT_FALSE(other->IsRegistered(crc)) << std::hex << crc;
        EXPECT_FALSE(game.IsRegistered(crc)) << std::hex << crc;
    }
    // With the generic ones and the suction pipe: the program's counts.
    registerActorComponentsFactory(generic);
    // The templates join the generic ones, as the components did one line earlier. The three calls
    // bring 210 entries, and the loops above have shown that none of them was in this factory
    // before.
    registerTemplatesFactory_Template_1(genericTemplates);
    registerTemplatesFactory_Template_2(genericTemplates);
    registerTemplatesFactory_Misc(genericTemplates);
    registerSuctionNetwork(generic, genericTemplates);
    // Of the 329 classes 210 are the game's components, so 119 come from the generic factory and
    // the suction network together. Among the templates it is 330 less 210, that is 120. A class
    // added on either side changes these totals.
    EXPECT_EQ(generic.getClassCount(), 329u);
    EXPECT_EQ(genericTemplates.getClassCount(), 330u);

    for (const Table& table : templates().tables)
        for (const Row& row : table.rows) {
            std::unique_ptr<TemplateActorComponent> t(
                gameTemplates.CreateObject<TemplateActorComponent>(crcOf(row.name)));
            // ASSERT, as the template is used below; a failure ends the whole test here, with the
            // rows after it unchecked, because this is the body of the test and not a helper.
            ASSERT_NE(t, nullptr) << row.name;
            std::string component(row.name);
            // Cuts the nine characters of the suffix: Bor_SwingComponent_Template has 27
            // characters and becomes the 18 of Bor_SwingComponent. The length alone is used and
            // the ending is not compared, so a row name has to end in _Template for this to give
            // the component.
            component.resize(component.size() - std::string("_Template").size());
            // Three sources have to agree on the component: its name must be registered in the
            // component factory, the template must report its CRC, and the object made by
            // createComponent() further down must carry that CRC as its class.
            EXPECT_TRUE(game.IsRegistered(crcOf(component))) << row.name;
            EXPECT_EQ(t->getComponentClassCRC(), crcOf(component)) << row.name;
            // Started after the template was made, so that its first entry belongs to
            // createComponent(). Started any earlier, entry 0 would be the allocation of the
            // template.
            testsupport::AllocationLog log;
            std::unique_ptr<ActorComponent> c(t->createComponent());
            ASSERT_NE(c, nullptr) << row.name;
            EXPECT_EQ(c->GetObjectClassCRC(), crcOf(component)) << row.name;
            ASSERT_FALSE(log.allocations().empty()) << row.name;
            // A component made by its template is allocated under mId_ConfigTemplate, whereas
            // CreateObjectRaw() allocates the same class under mId_Factory, as the test of failed
            // allocations checks. The category thus tells the two ways apart. Only the first entry
            // is looked at, because the constructor of a component may allocate more after it.
            EXPECT_EQ(log.allocations()[0].category, u32(MemoryId::mId_ConfigTemplate)) << row.name;
        }
}

// The Parts' own cases: ancestors accepted nearest first, and a relative
// refused.
TEST(Bor_ComponentTablesTest, TheNamedAncestriesHold) {
    ObjectFactory game, gameTemplates;
    registerActorComponentsFactory(game);
    registerTemplatesFactory_Template_1(gameTemplates);
    registerTemplatesFactory_Template_2(gameTemplates);
    registerTemplatesFactory_Misc(gameTemplates);
    struct Case {
        const ObjectFactory& factory;
        const char* name;
        std::vector<std::string> accepts; // nearest first, the class's own first
        const char* refused;
    };
    // The refused class is a near relative and not an arbitrary one: it shares a base with the
    // class itself or with its parent. Bor_WM_WorldSpotComponent and Bor_WM_LevelSpotComponent
    // both derive from Bor_WM_SpotComponent; Bor_FixedAIComponent has the same base as
    // Bor_FruitAIComponent, the parent of Bor_BoulderAIComponent. An is-class function that went
    // by a common base would let these through.
    const Case cases[] = {
        {game,
         "Bor_WM_LevelSpotComponent",
         {"Bor_WM_LevelSpotComponent", "Bor_WM_SpotComponent", "ActorComponent"},
         "Bor_WM_WorldSpotComponent"},
        {game,
         "Bor_GroundEnemyAIComponent",
         {"Bor_GroundEnemyAIComponent", "Bor_AIComponent", "AIComponent", "ActorComponent"},
         "Bor_GroundAIComponent"},
        {game,
         "Bor_BoulderAIComponent",
         {"Bor_BoulderAIComponent", "Bor_FruitAIComponent", "Bor_AIComponent", "AIComponent", "ActorComponent"},
         "Bor_FixedAIComponent"},
        {game,
         "Bor_ShooterControllerComponent",
         {"Bor_ShooterControllerComponent", "Bor_BasicPlayerControllerComponent", "PlayerControllerComponent",
          "ActorComponent"},
         "Bor_PlayerControllerComponent"},
        {gameTemplates,
         "Bor_WalkingBulletAIComponent_Template",
         {"Bor_WalkingBulletAIComponent_Template", "Bor_BulletAIComponent_Template", "Bor_AIComponent_Template",
          "AIComponent_Template", "TemplateActorComponent", "TemplateObjBase"},
         "Bor_SeekingBulletAIComponent_Template"},
        {gameTemplates,
         "Bor_WM_BonusLevelSpotComponent_Template",
         {"Bor_WM_BonusLevelSpotComponent_Template", "Bor_WM_LevelSpotComponent_Template",
          "Bor_WM_SpotComponent_Template", "TemplateActorComponent", "TemplateObjBase"},
         "Bor_WM_WorldSpotComponent_Template"},
        {gameTemplates,
         "Bor_PokkaAIComponent_Template",
         {"Bor_PokkaAIComponent_Template", "Bor_FixedAIComponent_Template", "Bor_AIComponent_Template",
          "AIComponent_Template", "TemplateActorComponent", "TemplateObjBase"},
         "Bor_GroundEnemyAIComponent_Template"},
    };
    for (const Case& c : cases) {
        // The case holds a reference to its factory, so the address tells which of the two it is
        // and with that which family describes it.
        const Family& family = &c.factory == &game ? components() : templates();
        // Vectors are compared, so the order counts, nearest ancestor first. This line holds the
        // tables of this file against the chain written out in the case. The loop after it puts
        // the same names to the factory, where a yes or no is all there is and the order plays no
        // part.
        EXPECT_EQ(family.ancestry(c.name), c.accepts) << c.name;
        for (const std::string& a : c.accepts)
            EXPECT_TRUE(c.factory.IsClassCRC(crcOf(c.name), crcOf(a))) << c.name << " accepts " << a;
        EXPECT_FALSE(c.factory.IsClassCRC(crcOf(c.name), crcOf(c.refused))) << c.name << " refuses " << c.refused;
    }
    // The deepest templates accept six values.
    u32 accepted = 0;
    // Runs over every name of the family, so an ancestor too many would be noticed, which a list
    // of accepted names cannot do. The six are the class itself, Bor_BulletAIComponent_Template,
    // Bor_AIComponent_Template, AIComponent_Template, TemplateActorComponent and TemplateObjBase.
    for (const std::string& name : templates().names())
        accepted += gameTemplates.IsClassCRC(crcOf("Bor_WalkingBulletAIComponent_Template"), crcOf(name)) ? 1 : 0;
    EXPECT_EQ(accepted, 6u);

    // The game's bases that no data may name are in no factory.
    for (const char* base : {"Bor_AIComponent", "Bor_BasicPlayerControllerComponent"})
        EXPECT_FALSE(game.IsRegistered(crcOf(base))) << base;
    // The same rule on the template side. These two stand in the chains and are accepted by the
    // classes derived from them, but the factory has no entry that would make one.
    for (const char* base : {"Bor_AIComponent_Template", "Bor_BasicPlayerControllerComponent_Template"})
        EXPECT_FALSE(gameTemplates.IsRegistered(crcOf(base))) << base;
    // The small i of "Ai" is no other class: the class CRC ignores case.
    for (const char* name : {"Bor_BubbleAIComponent_Template", "Bor_JalapenoKingAIComponent_Template",
                             "Bor_DrowzoAIComponent_Template", "BOR_BUBBLEAICOMPONENT_TEMPLATE"})
        EXPECT_TRUE(gameTemplates.IsRegistered(crcOf(name))) << name;
    // Neither spelling is in FixedCrcs, so both go through StringID and two hashes are compared.
    // The names differ in one letter's case alone.
    EXPECT_EQ(crcOf("Bor_BubbleAIComponent"), crcOf("Bor_BubbleAiComponent"));
    // The component class is the template's name without "_Template".
    std::unique_ptr<TemplateActorComponent> moray(
        gameTemplates.CreateObject<TemplateActorComponent>(crcOf("Bor_ShooterGardianMoray_Template")));
    ASSERT_NE(moray, nullptr);
    // The name of this class does not end in Component, so the rule has to be about the suffix and
    // nothing else: taking away _Template leaves Bor_ShooterGardianMoray, which is a row of the AI
    // table.
    EXPECT_EQ(moray->getComponentClassCRC(), crcOf("Bor_ShooterGardianMoray"));
    std::unique_ptr<TemplateActorComponent> grumbel(
        gameTemplates.CreateObject<TemplateActorComponent>(crcOf("Bor_GrumbelAIComponent2_Template")));
    ASSERT_NE(grumbel, nullptr);
    // Here a digit stands between Component and the suffix and has to stay:
    // Bor_GrumbelAIComponent2_Template gives Bor_GrumbelAIComponent2, again a row of the AI table.
    EXPECT_EQ(grumbel->getComponentClassCRC(), crcOf("Bor_GrumbelAIComponent2"));
}

// The fixed AI's template and its two kinds in the other table: each table
// alone makes its classes with the same ancestry, whatever ran first.
TEST(Bor_ComponentTablesTest, TheFixedAIAndItsKindsDoNotDependOnTheOrder) {
    // Four factories hold the two tables in either order and each table alone. The fixed AI
    // template comes from the misc function and its two kinds from the second one, so the kinds
    // are seen with their base registered after them, before them and not at all.
    ObjectFactory secondFirst, miscFirst, misc, second;
    registerTemplatesFactory_Template_2(secondFirst);
    registerTemplatesFactory_Misc(secondFirst);
    registerTemplatesFactory_Misc(miscFirst);
    registerTemplatesFactory_Template_2(miscFirst);
    registerTemplatesFactory_Misc(misc);
    registerTemplatesFactory_Template_2(second);
    const u32 fixed = crcOf("Bor_FixedAIComponent_Template");
    // The factory named second is left out of this loop, because its one table has no fixed AI
    // template to create and the pointer would be null.
    for (const ObjectFactory* f : {&secondFirst, &miscFirst, &misc}) {
        std::unique_ptr<IRTTIObject> made(f->CreateObjectRaw(fixed));
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->IsClassCRC(crcOf("Bor_AIComponent_Template")));
    }
    // Here misc is left out instead, as the kinds are not in its table. The factory second stays
    // in: it does not know the fixed AI template, yet its kinds must accept that CRC. The ancestry
    // therefore has to come with the class itself and cannot depend on finding the base in the
    // factory.
    for (const ObjectFactory* f : {&secondFirst, &miscFirst, &second})
        for (const char* kind : {"Bor_PokkaAIComponent_Template", "Bor_ScoreGletAIComponent_Template"}) {
            std::unique_ptr<IRTTIObject> made(f->CreateObjectRaw(crcOf(kind)));
            ASSERT_NE(made, nullptr) << kind;
            EXPECT_TRUE(made->IsClassCRC(fixed)) << kind;
            // The same question put to the factory, by the two CRCs and without the object made
            // above. For second the CRC of the base is one that the factory has no entry for, and
            // the answer must still be yes.
            EXPECT_TRUE(f->IsClassCRC(crcOf(kind), fixed)) << kind;
        }
}

// A new fade template holds no fade, and has no storage for one: the one
// allocation is the template's own, in the factories' category.
TEST(Bor_ComponentTablesTest, ANewFadeTemplateHoldsNoFade) {
    ObjectFactory factory;
    registerTemplatesFactory_Misc(factory);
    // The log starts after the registration, so whatever the factory allocated for its own entries
    // is not counted and the template is entry 0.
    testsupport::AllocationLog log;
    std::unique_ptr<IRTTIObject> made(factory.CreateObjectRaw(crcOf("Bor_UIFadeScreenComponent_Template")));
    ASSERT_NE(made, nullptr);
    // ASSERT, as entry 0 is read next. A second allocation would mean that the constructor had
    // reserved storage for something besides the object.
    ASSERT_EQ(log.allocations().size(), 1u);
    EXPECT_EQ(log.allocations()[0].category, u32(MemoryId::mId_Factory));
    // The cast is not checked at run time. It holds because the object was created under the CRC
    // of this very class and has been tested for null above.
    const auto* fades = static_cast<const Bor_UIFadeScreenComponent_Template*>(made.get());
    EXPECT_EQ(fades->m_fades.size(), 0u);
    // A size of 0 would also fit a vector that had reserved room in advance; a capacity of 0 rules
    // that out. It agrees with the single allocation counted above and ties it to this member.
    EXPECT_EQ(fades->m_fades.capacity(), 0u);
    EXPECT_TRUE(made->IsClassCRC(crcOf("UIComponent_Template")));
}

// Every shell of the two families fails a read of its data with its class
// CRC right after the class name; a shell writes no field.
TEST(Bor_ComponentTablesTest, AReadOfEveryShellFailsNamingItsClass) {
    ObjectFactory game, gameTemplates;
    registerActorComponentsFactory(game);
    registerTemplatesFactory_Template_1(gameTemplates);
    registerTemplatesFactory_Template_2(gameTemplates);
    registerTemplatesFactory_Misc(gameTemplates);
    struct Case {
        const Family& family;
        ObjectFactory& factory;
        // Carries the instance of readAs for the family's base type, because components and
        // templates are read through different types. The same pointer tells further down which
        // type the made object has to be cast to.
        ReadFailure (*read)(const ObjectFactory&, u32);
    };
    const Case cases[] = {{components(), game, &readAs<ActorComponent>},
                          {templates(), gameTemplates, &readAs<TemplateActorComponent>}};
    for (const Case& c : cases)
        for (const Table& table : c.family.tables)
            for (const Row& row : table.rows) {
                // Rows in the built set are passed over, because what follows holds for shells
                // alone: a full class reads its data instead of refusing it.
                if (c.family.built.count(row.name))
                    continue;
                const u32 crc = crcOf(row.name);
                const ReadFailure failure = c.read(c.factory, crc);
                // Three values pin the failure down. The cause says that the class is known but
                // its data is not read, as distinct from UnknownClass. The detail carries the CRC,
                // and the offset of 4 puts the stop right behind the four bytes of that CRC,
                // before any field.
                EXPECT_EQ(failure.cause, ReadFailureCause::ClassNotRead) << row.name;
                EXPECT_EQ(failure.detail, crc) << row.name;
                EXPECT_EQ(failure.offset, 4u) << row.name;
                // Another object of the class, made directly, for the writing side. It writes into
                // an archive that starts out empty, so the size of the archive afterwards shows
                // whether any field was written.
                std::unique_ptr<IRTTIObject> made(c.factory.CreateObjectRaw(crc));
                ArchiveMemory archive;
                CSerializerObjectBinary s(&archive);
                // Serialize() is called through the family's base type, so the IRTTIObject pointer
                // has to be cast first, and to the right one. The read function marks the family:
                // the case with readAs<ActorComponent> holds components, the other one templates.
                // A third case would need a branch of its own here.
                if (c.read == &readAs<ActorComponent>)
                    static_cast<ActorComponent*>(made.get())->Serialize(&s, ESerializeFlag_DataWrite);
                else
                    static_cast<TemplateActorComponent*>(made.get())->Serialize(&s, ESerializeFlag_DataWrite);
                EXPECT_EQ(archive.getSize(), 0u) << row.name;
            }
}

// Every create function whose allocation fails gives null and constructs
// nothing; an actor template whose component list names such a class fails
// its read there, with the class, and keeps no component.
TEST(Bor_ComponentTablesTest, AFailedAllocationGivesNullAndTheListFailsCleanly) {
    ObjectFactory game, gameTemplates;
    registerActorComponentsFactory(game);
    registerTemplatesFactory_Template_1(gameTemplates);
    registerTemplatesFactory_Template_2(gameTemplates);
    registerTemplatesFactory_Misc(gameTemplates);
    // Goes by the keys the factories report and not by the rows of this file, so it covers
    // whatever is registered: 210 components and 210 templates, 420 creations in all.
    for (const ObjectFactory* f : {&game, &gameTemplates}) {
        std::vector<u32> keys;
        f->getClassCRCs(keys);
        for (u32 crc : keys) {
            // A new log for each class, so that index 0 means the first allocation of this
            // creation. With one log for the whole loop, only the first class would have its
            // allocation refused.
            testsupport::AllocationLog log;
            log.failAllocation(0);
            EXPECT_EQ(f->CreateObjectRaw(crc), nullptr) << std::hex << crc;
            // The refused request is logged as well, so one entry means that the create function
            // asked once and then gave up. A constructor that ran all the same and allocated for
            // its members would add to the count.
            ASSERT_EQ(log.allocations().size(), 1u) << std::hex << crc;
            EXPECT_EQ(log.allocations()[0].category, u32(MemoryId::mId_Factory)) << std::hex << crc;
        }
    }

    // A condition for the rest of the test and not one of its results: with a database present,
    // what the message says about the factory could not be relied on. ASSERT ends the test before
    // anything is read.
    ASSERT_EQ(TemplateDatabase::instance(), nullptr) << "the list reads through the serializer's factory";
    tools::ActorTemplateWriter writer;
    // One component is enough: the list then has a single element, and the creation of that
    // element is what shall fail. A full class is used, so that the read can succeed when no
    // allocation is refused.
    writer.add(Bor_CameraLimiterComponent_Template::CreateNewObjectStatic());
    ArchiveMemory written;
    {
        CSerializerObjectBinary s(&written);
        writer.Serialize(&s, ESerializeFlag_DataWrite);
        // ASSERT, since the bytes written here are the input of each read below; a failed write
        // would make their results meaningless.
        ASSERT_FALSE(s.hasFailed());
    }
    // Kept apart from the archive that was written. Each read starts a new archive over these
    // bytes, so no read begins where an earlier one stopped.
    const std::vector<u8> bytes = testsupport::bytesOf(written);
    // Reads the actor template back with allocation number failAt refused, and returns the failure
    // by value, as the serializer ends with the call. With -1 no allocation is refused, which the
    // first use confirms. The number of components comes out through the reference, after a failed
    // read too. Inside the lambda the name components means that parameter and not the function
    // above.
    auto readBack = [&](int failAt, u32& components) {
        ArchiveMemory archive(bytes.data(), u32(bytes.size()));
        CSerializerObjectBinary s(&archive);
        // The classes of the list are looked up in this factory, so it has to be set before
        // Serialize() is called.
        s.setFactory(&gameTemplates);
        Actor_Template tpl;
        // Made after the actor template, so that allocations in its constructor do not shift the
        // numbering: index 0 is the first allocation of the read itself.
        testsupport::AllocationLog log;
        log.failAllocation(failAt);
        tpl.Serialize(&s, ESerializeFlag_DataRead);
        components = tpl.getComponentCount();
        return s.getReadFailure();
    };
    u32 count = 0;
    // The control run. The same bytes give one component when nothing is refused, so a failure in
    // the loop below comes from the refused allocation and not from the data.
    EXPECT_EQ(readBack(-1, count).cause, ReadFailureCause::None);
    EXPECT_EQ(count, 1u);
    // The list's own storage, then the element: fail each allocation in turn
    // until the read gets through.
    bool failedOnTheElement = false;
    // The loop does not assume which allocation is the element's. A failure with another cause, as
    // may come from the list's own storage, is passed over, and the search ends at the first
    // UnknownClass. Once the index lies beyond the last allocation of the read, nothing is refused
    // any more and the read succeeds, so a small limit is enough.
    for (int at = 0; at < 8 && !failedOnTheElement; ++at) {
        const ReadFailure failure = readBack(at, count);
        // An element whose create function gives null is reported under the same cause as a class
        // the factory does not know. The detail tells which class it was, and a count of 0 shows
        // that the list kept neither the element nor an empty place for it.
        if (failure.cause == ReadFailureCause::UnknownClass) {
            EXPECT_EQ(failure.detail, Bor_CameraLimiterComponent_Template::GetClassCRCStatic());
            EXPECT_EQ(count, 0u);
            failedOnTheElement = true;
        }
    }
    // Without this check the loop could run out with no UnknownClass seen, none of its
    // expectations tried, and the test would still pass.
    EXPECT_TRUE(failedOnTheElement);
}

// The bullet actors' classes carry the data's CRCs, which are not the hashes
// of their names; the factories file them under those.
TEST(Bor_ComponentTablesTest, TheBulletActorsCarryTheDataClassCRCs) {
    // GetClassCRCStatic() gives what the classes themselves declare, and the names beside it are
    // the keys of FixedCrcs. The loop holds the two against one another, so a value changed in a
    // class but not in the map, or the other way round, is found here by name.
    const std::pair<const char*, u32> declared[] = {
        {"Bor_BulletAIComponent", Bor_BulletAIComponent::GetClassCRCStatic()},
        {"Bor_BulletAIComponent_Template", Bor_BulletAIComponent_Template::GetClassCRCStatic()},
        {"Bor_SeekingBulletAIComponent", Bor_SeekingBulletAIComponent::GetClassCRCStatic()},
        {"Bor_SeekingBulletAIComponent_Template", Bor_SeekingBulletAIComponent_Template::GetClassCRCStatic()},
        {"Bor_WalkingBulletAIComponent", Bor_WalkingBulletAIComponent::GetClassCRCStatic()},
        {"Bor_WalkingBulletAIComponent_Template", Bor_WalkingBulletAIComponent_Template::GetClassCRCStatic()},
    };
    ObjectFactory game, gameTemplates;
    registerActorComponentsFactory(game);
    registerTemplatesFactory_Template_1(gameTemplates);
    registerTemplatesFactory_Template_2(gameTemplates);
    registerTemplatesFactory_Misc(gameTemplates);
    for (const auto& [name, crc] : declared) {
        // at() throws for a name that the map does not hold, which fails the test; operator[] is
        // not available on a const map.
        EXPECT_EQ(crc, FixedCrcs.at(name)) << name;
        // Shows that the entry in FixedCrcs is needed. If the declared CRC were equal to the hash,
        // crcOf() would give the same value without the map.
        EXPECT_NE(crc, StringID(name).getId()) << name;
        // A name belongs to one of the two families, so it is enough that one of the factories has
        // the CRC; the pairing test already excludes that both do.
        EXPECT_TRUE(game.IsRegistered(crc) || gameTemplates.IsRegistered(crc)) << name;
        // Neither factory may have an entry under the plain hash. A class filed under both values
        // would pass the check before this one, and data that used the hash would then create an
        // object whose own CRC is a different number.
        EXPECT_FALSE(game.IsRegistered(StringID(name).getId()) || gameTemplates.IsRegistered(StringID(name).getId()))
            << name;
    }
}

} // namespace
} // namespace componenttables
