#include "game/registration/Bor_Registration.h"

#include <cstddef>

#include "core/object/ObjectFactory.h"
#include "game/AnimNodeSwing_Template.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/Bor_MusicManager_Template.h"
#include "game/Bor_PersistentGameData.h"
#include "game/ai/Bor_AIActionShells.h"
#include "game/ai/Bor_AIBehaviorShells.h"
#include "game/camera/Bor_BossCameraComponent.h"
#include "game/camera/Bor_CameraLimiterComponent.h"
#include "game/camera/Bor_PlatformerCameraComponent.h"
#include "game/doors/Bor_AspiNetworkComponent.h"
#include "game/events/Bor_AIOrderEvents.h"
#include "game/events/Bor_BossEvents.h"
#include "game/events/Bor_CameraEvents.h"
#include "game/events/Bor_CreatureEvents.h"
#include "game/events/Bor_GameManagerEvents.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_HUDEvents.h"
#include "game/events/Bor_LevelFlowEvents.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/events/Bor_MurkelEvents.h"
#include "game/events/Bor_PageEvents.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "game/events/Bor_ShooterEvents.h"
#include "game/events/Bor_StargateEvents.h"
#include "game/events/Bor_StoneEvents.h"
#include "game/friends/Bor_BTNodeTemplates.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/player/Bor_BasicPlayerControllerComponent.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/screens/Bor_GameScreens.h"
#include "game/screens/GameScreen_Initial.h"
#include "game/shooter/Bor_ShooterCamera.h"

namespace ZOK {

namespace {

// One row of a table: the class's entry, its CRC a constant of the class (no
// name is hashed at start-up).
typedef void (ObjectFactory::*Row)();
template <class T>
constexpr Row row = &ObjectFactory::RegisterObject<T>;

template <size_t N>
void enterRows(ObjectFactory& factory, const Row (&rows)[N]) {
    for (Row r : rows)
        (factory.*r)();
}

} // namespace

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
}

void registerEvents_Object1(ObjectFactory& factory) {
    static const Row rows[] = {
        row<Bor_EventFruitAttachQuery>,
        row<Bor_EventFruitDetach>,
        row<Bor_EventPowerUp>,
        row<Bor_EventPlayLockAnim>,
        row<Bor_EventSwingLatch>,
        row<Bor_EventSwingDetach>,
        row<Bor_EventQueryIsAccrobatic>,
        row<Bor_EventQueryIsReceivingHit>,
        row<Bor_EventHangOnCharacter>,
        row<Bor_EventQueryHangInfo>,
        row<Bor_EventQueryStanceInfo>,
        row<Bor_EventHangCoopJump>,
        row<Bor_EventSetPickedUp>,
        row<Bor_EventReuse>,
        row<Bor_EventSpawnRewardGlet>,
        row<Bor_EventSpawnRewardTun>,
        row<Bor_EventSpawnRewardHeart>,
        row<Bor_EventGletEjection>,
        row<Bor_EventBossSpawnActor>,
        row<Bor_EventRewardPickedUp>,
        row<Bor_EventSetDeathReward>,
        row<Bor_EventMagnetTrigger>,
        row<Bor_EventQueryCanBeAttacked>,
        row<Bor_EventAttackGranted>,
        row<Bor_EventMainGletDestroyed>,
        row<Bor_EventQueryMurkelificationPosition>,
        row<Bor_EventQueryCanMurkelify>,
        row<Bor_EventUnmurkelify>,
        row<Bor_EventDance>,
        row<Bor_DoorTeleport>,
        row<Bor_EventSetInitialNode>,
        row<Bor_EventSetNodeSelector>,
        row<Bor_EventQueryCameraLimiter>,
        row<Bor_EventChestUpsideDown>,
        row<Bor_EventNodeReached>,
        row<Bor_EventBossMorayNodeReached>,
        row<Bor_EventBossMorayFireMissile>,
        row<Bor_EventTriggerVictory>,
        row<Bor_EventChangePage>,
        row<Bor_EventChangePageQueryPoints>,
        row<Bor_EventMoveToPoint>,
        row<Bor_EventResetMoveToPoint>,
        row<Bor_EventQueryDoorData>,
        row<Bor_EventShowUI>,
        row<Bor_EventShowBrizzleMedal>,
        row<Bor_EventReleaseChild>,
        row<Bor_EventUturn>,
        row<Bor_EventSpawn>,
        row<Bor_EventAddGlet>,
        row<Bor_EventGletReachesScore>,
        row<Bor_EventQueryHunterNode>,
        row<Bor_EventQueryReachedMoveToPoint>,
        row<Bor_EventQueryGletStage>,
        row<Bor_EventBounceToLayer>,
        row<Bor_EventTriggerBounce>,
        row<Bor_EventJumpToPos>,
        row<Bor_EventShooterVacuumed>,
        row<Bor_EventShooterSwallow>,
        row<Bor_EventShooterVacuumReleased>,
        row<Bor_EventShooterEjectActor>,
        row<Bor_EventCanBeVacuum>,
        row<Bor_EventQueryHasBeenVacuumed>,
        row<Bor_EventIsInfluencedByVacuum>,
        row<Bor_EventHasBeenVacuumed>,
        row<Bor_EventShooterCamera_TransitionNotify>,
        row<Bor_EventShooterLandingRequested>,
        row<Bor_EventShooterVacuumBhvChangeState>,
        row<Bor_EventShooterInvulnerableActor>,
        row<Bor_EventShooterSpawnerDataSet>,
        row<Bor_EventShooterBossDataSet>,
        row<Bor_EventQueryChildLaunch>,
        row<Bor_EventChildLaunch>,
        row<Bor_EventChildLaunchAll>,
        row<Bor_EventBulletLaunch>,
        row<Bor_EventSetBubblePrizeRewardNumber>,
        row<Bor_EventHunterBirdBind>,
        row<Bor_EventHunterBirdUnbind>,
    };
    enterRows(factory, rows);
}

void registerEvents_Object2(ObjectFactory& factory) {
    static const Row rows[] = {
        row<Bor_EventQueryAIData>,
        row<Bor_EventSuperPunchLaunch>,
        row<Bor_EventAIOrder>,
        row<Bor_EventAIOrderProcessed>,
        row<Bor_EventAIQueryNextOrder>,
        row<Bor_EventInstantKill>,
        row<Bor_EventSnapDance>,
        row<Bor_EventHandsCaught>,
        row<Bor_EventHandsRelease>,
        row<Bor_EventCaughtInPipe>,
        row<Bor_EventTeleportUsed>,
        row<Bor_EventTriggerChangePage>,
        row<Bor_EventTriggerEnterDoor>,
        row<Bor_EventTriggerStargate>,
        row<Bor_EventCanDanceOnStone>,
        row<Bor_EventQueryEmptyStone>,
        row<Bor_EventStoneActivationFinished>,
        row<Bor_EventQueryIsInPedestal>,
        row<Bor_MusicScoreOpenEvent>,
        row<Bor_MusicScoreCloseEvent>,
        row<Bor_EventRestoreDeath>,
        row<Bor_EventQueryCanJumpFromCurrent>,
        row<Bor_EventActivateStone>,
        row<Bor_EventQueryCanActivateStone>,
        row<Bor_EventStargateUse>,
        row<Bor_EventStargateStageFinished>,
        row<Bor_EventBouncePropagate>,
        row<Bor_EventAIOrderBT>,
        row<Bor_EventAIBTSetDetectionArea>,
        row<Bor_EventDisableAIOrderBT>,
        row<Bor_EventAINetworkWaypoint>,
        row<Bor_EventMedalCinematicEnded>,
        row<Bor_EventMedalNonCinematicEnded>,
        row<Bor_EventSpawnWave>,
        row<Bor_EventWaveGeneratorNotification>,
        row<Bor_EventDynamicFogParamSet>,
        row<Bor_EventDynamicFogParamQuery>,
        row<Bor_EventQueryWindTunnelInfo>,
        row<Bor_EventQueryGeyserBehavior>,
        row<Bor_EventRescueFriendly>,
        row<Bor_EventQueryIsRescued>,
        row<Bor_EventBreakableBreak>,
        row<Bor_EventBreakableQuery>,
        row<Bor_EventSetSpikyFlower>,
        row<Bor_EventQueryOpen>,
        row<Bor_EventAddSoftCollForce>,
        row<Bor_EventScaleDoorTrigger>,
        row<Bor_EventScaleFunnelTrigger>,
        row<Bor_EventScaleTunnelTrigger>,
        row<Bor_EventCheckPedestalSupport>,
        row<Bor_EventQueryPedestalInfo>,
        row<Bor_EventReleasePedestal>,
        row<Bor_EventReinitializeNPC>,
        row<Bor_EventQueryPaintTrail>,
        row<Bor_EventQueryGletCount>,
        row<Bor_EventRegisterBubblePrizeHub>,
        row<Bor_EventNotifyBubblePrizeHub>,
        row<Bor_EventQueryHitType>,
        row<Bor_EventScoreGuageAddGlet>,
        row<Bor_EventScoreSetup>,
        row<Bor_EventGoToWorldMap>,
        row<Bor_EventStoneManLaunch>,
        row<Bor_EventTakeTooth>,
        row<Bor_EventQueryDisableAirControlInfo>,
        row<Bor_EventReturnTeeth>,
        row<Bor_EventHunterBulletLaunched>,
        row<Bor_EventPlayAnimState>,
        row<Bor_EventDyingStoneMan>,
        row<Bor_EventWorldMapUnlock>,
        row<Bor_EventEndSequence>,
        row<Bor_EventFxScreen>,
        row<Bor_EventTriggerStartTimeAttack>,
        row<Bor_EventShowBrizzleToothScore>,
        row<Bor_EventFetchBrizzleToothScoreInfos>,
        row<Bor_EventWMOpenPaths>,
        row<Bor_MoveOnPolylineFromNautilus>,
        row<Bor_EventFetchWMOpenPaths>,
        row<Bor_EventWMDisplayWorldRecap>,
    };
    enterRows(factory, rows);
}

void registerEvents_Misc(ObjectFactory& factory) {
    static const Row rows[] = {
        row<Bor_EventHUDDisplayElem>,
        row<Bor_EventHUDSetText>,
        row<EventHurtNotification>,
        row<EventPickRewardNotification>,
        row<PunchStim>,
        row<BounceStim>,
        row<RehitStim>,
        row<ScareStim>,
        row<VacuumStim>,
    };
    enterRows(factory, rows);
}

void registerEvents(ObjectFactory& factory) {
    registerEvents_Object1(factory);
    registerEvents_Object2(factory);
    registerEvents_Misc(factory);
}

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
}

void registerAiBehaviorsFactory(ObjectFactory& factory) {
    static const Row rows[] = {
        row<Bor_AIBounceRoamingBehavior_Template>,
        row<Bor_AIBubblePrizeBehavior_Template>,
        row<Bor_AIBubblePrizeFixedBehavior_Template>,
        row<Bor_AICageBehavior_Template>,
        row<Bor_AIChest2Behavior_Template>,
        row<Bor_AICornBehavior_Template>,
        row<Bor_AIBrizzleBehavior_Template>,
        row<Bor_AIGlets2Behavior_Template>,
        row<Bor_AIScoreGletBehavior_Template>,
        row<Bor_AIGrumbelWindBehavior_Template>,
        row<Bor_AIGrumbelDrowningBehavior_Template>,
        row<Bor_AIGrumbelStaticBehavior_Template>,
        row<Bor_AIMedalBehavior_Template>,
        row<Bor_AINotePiafBehavior_Template>,
        row<Bor_AIShooterAttackBehavior_Template>,
        row<Bor_AIHunterAttackBehavior_Template>,
        row<Bor_AIShooterCloseAttackBehavior_Template>,
        row<Bor_AIGroundRoamBehavior_Template>,
        row<Bor_AIGrumbelRoamBehavior_Template>,
        row<Bor_AISleepBehavior_Template>,
        row<Bor_AIGroundRunAwayBehavior_Template>,
        row<Bor_AIGroundAttackBehavior_Template>,
        row<Bor_AIMurkelAttackBehavior_Template>,
        row<Bor_AIMurkelLaunchBehavior_Template>,
        row<Bor_AIMurkelTrapBehavior_Template>,
        row<Bor_AIRedWizardRoamBehavior_Template>,
        row<Bor_AIReceiveHitBehavior_Template>,
        row<Bor_AIDeathBehavior_Template>,
        row<Bor_AIBubbleDeathBehavior_Template>,
        row<Bor_AIGroundFollowBehavior_Template>,
        row<Bor_AIRedWizardDanceBehavior_Template>,
        row<Bor_AIRedWizardPedestalBehavior_Template>,
        row<Bor_AIRelicBehavior_Template>,
        row<Bor_AIGroundMurkeledBehavior_Template>,
        row<Bor_AIFruitRoamingBehavior_Template>,
        row<Bor_AIFruitTrapBehavior_Template>,
        row<Bor_AIPokkaRoamingBehavior_Template>,
        row<Bor_AIPokkaTweenedBehavior_Template>,
        row<Bor_AIWaterFloatingBehavior_Template>,
        row<Bor_AIRedWizardWaterSwimBehavior_Template>,
        row<Bor_AIOrangeFloatingBehavior_Template>,
        row<Bor_AIMurkelusVorrixBehavior_Template>,
        row<Bor_AIShooterEjectedBehavior_Template>,
        row<Bor_AIShooterStepDamageBehavior_Template>,
        row<Bor_AIShooterFlyingBombBehavior_Template>,
        row<Bor_AIShooterVacuumBehavior_Template>,
        row<Bor_AIHitWallBehavior_Template>,
        row<Bor_AIBonusSkullBehavior_Template>,
        row<Bor_AIUtensilTrapBehavior_Template>,
        row<Bor_AIFriendly_WaitBehavior_Template>,
        row<Bor_AIFriendly_GoToTargetBehavior_Template>,
        row<Bor_AIFriendly_JumpToTargetBehavior_Template>,
        row<Bor_AIRestoreAngleBehavior_Template>,
        row<Bor_AISkorboStaticBehavior_Template>,
        row<Bor_AISkorboPatrolBehavior_Template>,
        row<Bor_AILookatBehavior_Template>,
        row<Bor_AIBlowingBirdLookatBehavior_Template>,
        row<Bor_AIHarissaToggleBehavior_Template>,
        row<Bor_AIUmbrellaBehavior_Template>,
        row<Bor_AISkorboWaiterBehavior_Template>,
        row<Bor_AIBlowFishBehavior_Template>,
        row<Bor_AIOceanSpiderBehavior_Template>,
        row<Bor_AISwordFishBehavior_Template>,
        row<Bor_AIFishBehavior_Template>,
        row<Bor_AIRobotPatrolBehavior_Template>,
        row<Bor_AIBoulderSentBackBehavior_Template>,
        row<Bor_AIStoneManAttackBehavior_Template>,
        row<Bor_TextBubbleBehavior_Template>,
    };
    enterRows(factory, rows);
}

void registerAiActionsFactory(ObjectFactory& factory) {
    static const Row rows[] = {
        row<Bor_AIBasicBulletAction_Template>,
        row<Bor_AIBlowOffAction_Template>,
        row<Bor_AIFlyIdleAction_Template>,
        row<Bor_AIFollowBezierCurveAction_Template>,
        row<Bor_AIPerformHitPunchAction_Template>,
        row<Bor_AIPerformHitPolylinePunchAction_Template>,
        row<Bor_AIPerformHitPolylineJumpPunchAction_Template>,
        row<Bor_AIMurkelificationAction_Template>,
        row<Bor_AIShooterLaunchBulletAction_Template>,
        row<Bor_AIHunterLaunchBulletAction_Template>,
        row<Bor_AICartoonFallAction_Template>,
        row<Bor_AICornFloatAction_Template>,
        row<Bor_AIReceiveCameraEjectHitAction_Template>,
        row<Bor_AIReceiveHitAction_Template>,
        row<Bor_AIGround_ReceiveNormalHitAction_Template>,
        row<Bor_AIGround_ReceiveUpperHitAction_Template>,
        row<Bor_AIGround_ReceiveInAirHitAction_Template>,
        row<Bor_AIGround_ReceiveEarthquakeHitAction_Template>,
        row<Bor_AIShooterReceiveHitAction_Template>,
        row<Bor_AIWaterFloatAction_Template>,
        row<Bor_AIShooterProjectileAction_Template>,
        row<Bor_AIGeyserAction_Template>,
        row<Bor_AIExplodeAction_Template>,
        row<Bor_AILightningAction_Template>,
        row<Bor_AiPerformLightningAction_Template>,
        row<Bor_AIGround_ReceiveHitLaunchBulletAction_Template>,
    };
    enterRows(factory, rows);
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
