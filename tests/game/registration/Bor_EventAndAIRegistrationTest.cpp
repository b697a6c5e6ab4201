// The game's event, AI behaviour and AI action tables: each function enters
// exactly the classes of its list, each under the hash of its name, with the
// ancestry its is-class function accepts, and none of them is a generic
// class; a second run changes nothing; every entry makes its own class, and
// nothing when the allocation fails; the AI templates are known by name but
// their data fails its read; an actor listens only for classes with an
// entry, a base's registration covering its kinds.
#include "game/registration/Bor_Registration.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/archive/ReadFailure.h"
#include "core/id/StringID.h"
#include "core/object/ClassCRC.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/ClassShell.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/events/Event.h"
#include "engine/events/IEventListener.h"
#include "engine/templates/TemplateDatabase.h"
#include "game/ai/Bor_AIActionShells.h"
#include "game/ai/Bor_AIBehaviorShells.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/events/Bor_ShooterEvents.h"
#include "game/shooter/Bor_AIShooterAttackBehavior.h"
#include "game/shooter/Bor_AIShooterCloseAttackBehavior.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/Bytes.h"
#include "support/FactoryRead.h"
#include "tests/gameplay/services/ClassTableExpectations.h"

namespace bor_eventairegistrationtest {

using namespace ZOK;
using testsupport::Bytes;
using testsupport::putBE32;
using testsupport::readAs;

// A class and the ancestors its is-class function accepts besides its own
// CRC, nearest first.
using Row = testsupport::ClassRow;

// --- the event tables ----------------------------------------------------------------

const char* const Object1Classes[] = {
    "Bor_EventFruitAttachQuery",
    "Bor_EventFruitDetach",
    "Bor_EventPowerUp",
    "Bor_EventPlayLockAnim",
    "Bor_EventSwingLatch",
    "Bor_EventSwingDetach",
    "Bor_EventQueryIsAccrobatic",
    "Bor_EventQueryIsReceivingHit",
    "Bor_EventHangOnCharacter",
    "Bor_EventQueryHangInfo",
    "Bor_EventQueryStanceInfo",
    "Bor_EventHangCoopJump",
    "Bor_EventSetPickedUp",
    "Bor_EventReuse",
    "Bor_EventSpawnRewardGlet",
    "Bor_EventSpawnRewardTun",
    "Bor_EventSpawnRewardHeart",
    "Bor_EventGletEjection",
    "Bor_EventBossSpawnActor",
    "Bor_EventRewardPickedUp",
    "Bor_EventSetDeathReward",
    "Bor_EventMagnetTrigger",
    "Bor_EventQueryCanBeAttacked",
    "Bor_EventAttackGranted",
    "Bor_EventMainGletDestroyed",
    "Bor_EventQueryMurkelificationPosition",
    "Bor_EventQueryCanMurkelify",
    "Bor_EventUnmurkelify",
    "Bor_EventDance",
    "Bor_DoorTeleport",
    "Bor_EventSetInitialNode",
    "Bor_EventSetNodeSelector",
    "Bor_EventQueryCameraLimiter",
    "Bor_EventChestUpsideDown",
    "Bor_EventNodeReached",
    "Bor_EventBossMorayNodeReached",
    "Bor_EventBossMorayFireMissile",
    "Bor_EventSetMissileRegion",
    "Bor_EventTriggerVictory",
    "Bor_EventChangePage",
    "Bor_EventChangePageQueryPoints",
    "Bor_EventMoveToPoint",
    "Bor_EventResetMoveToPoint",
    "Bor_EventQueryDoorData",
    "Bor_EventShowUI",
    "Bor_EventShowBrizzleMedal",
    "Bor_EventReleaseChild",
    "Bor_EventUturn",
    "Bor_EventSpawn",
    "Bor_EventAddGlet",
    "Bor_EventGletReachesScore",
    "Bor_EventQueryHunterNode",
    "Bor_EventQueryReachedMoveToPoint",
    "Bor_EventQueryGletStage",
    "Bor_EventBounceToLayer",
    "Bor_EventTriggerBounce",
    "Bor_EventJumpToPos",
    "Bor_EventShooterVacuumed",
    "Bor_EventShooterSwallow",
    "Bor_EventShooterVacuumReleased",
    "Bor_EventShooterEjectActor",
    "Bor_EventCanBeVacuum",
    "Bor_EventQueryHasBeenVacuumed",
    "Bor_EventIsInfluencedByVacuum",
    "Bor_EventHasBeenVacuumed",
    "Bor_EventShooterCamera_TransitionNotify",
    "Bor_EventShooterLandingRequested",
    "Bor_EventShooterVacuumBhvChangeState",
    "Bor_EventShooterInvulnerableActor",
    "Bor_EventShooterSpawnerDataSet",
    "Bor_EventShooterBossDataSet",
    "Bor_EventQueryChildLaunch",
    "Bor_EventChildLaunch",
    "Bor_EventChildLaunchAll",
    "Bor_EventBulletLaunch",
    "Bor_EventSetBubblePrizeRewardNumber",
    "Bor_EventHunterBirdBind",
    "Bor_EventHunterBirdUnbind",
};
// These names share no entry with the two other lists: registerEvents has to reach 78 + 78 + 9 =
// 165 classes. Bor_EventAIOrder is the one name here with a row in EventChains; the other 77 are
// expected on Event alone. A name added here needs the count in the table test raised too, and a
// chain row if it stands on more than Event.
const char* const Object2Classes[] = {
    "Bor_EventQueryAIData",
    "Bor_EventSuperPunchLaunch",
    "Bor_EventAIOrder",
    "Bor_EventAIOrderProcessed",
    "Bor_EventAIQueryNextOrder",
    "Bor_EventInstantKill",
    "Bor_EventSnapDance",
    "Bor_EventHandsCaught",
    "Bor_EventHandsRelease",
    "Bor_EventCaughtInPipe",
    "Bor_EventTeleportUsed",
    "Bor_EventTriggerChangePage",
    "Bor_EventTriggerEnterDoor",
    "Bor_EventTriggerStargate",
    "Bor_EventCanDanceOnStone",
    "Bor_EventQueryEmptyStone",
    "Bor_EventStoneActivationFinished",
    "Bor_EventQueryIsInPedestal",
    "Bor_MusicScoreOpenEvent",
    "Bor_MusicScoreCloseEvent",
    "Bor_EventRestoreDeath",
    "Bor_EventQueryCanJumpFromCurrent",
    "Bor_EventActivateStone",
    "Bor_EventQueryCanActivateStone",
    "Bor_EventStargateUse",
    "Bor_EventStargateStageFinished",
    "Bor_EventBouncePropagate",
    "Bor_EventAIOrderBT",
    "Bor_EventAIBTSetDetectionArea",
    "Bor_EventDisableAIOrderBT",
    "Bor_EventAINetworkWaypoint",
    "Bor_EventMedalCinematicEnded",
    "Bor_EventMedalNonCinematicEnded",
    "Bor_EventSpawnWave",
    "Bor_EventWaveGeneratorNotification",
    "Bor_EventDynamicFogParamSet",
    "Bor_EventDynamicFogParamQuery",
    "Bor_EventQueryWindTunnelInfo",
    "Bor_EventQueryGeyserBehavior",
    "Bor_EventRescueFriendly",
    "Bor_EventQueryIsRescued",
    "Bor_EventBreakableBreak",
    "Bor_EventBreakableQuery",
    "Bor_EventSetSpikyFlower",
    "Bor_EventQueryOpen",
    "Bor_EventAddSoftCollForce",
    "Bor_EventScaleDoorTrigger",
    "Bor_EventScaleFunnelTrigger",
    "Bor_EventScaleTunnelTrigger",
    "Bor_EventCheckPedestalSupport",
    "Bor_EventQueryPedestalInfo",
    "Bor_EventReleasePedestal",
    "Bor_EventReinitializeNPC",
    "Bor_EventQueryPaintTrail",
    "Bor_EventQueryGletCount",
    "Bor_EventRegisterBubblePrizeHub",
    "Bor_EventNotifyBubblePrizeHub",
    "Bor_EventQueryHitType",
    "Bor_EventScoreGuageAddGlet",
    "Bor_EventScoreSetup",
    "Bor_EventGoToWorldMap",
    "Bor_EventStoneManLaunch",
    "Bor_EventTakeTooth",
    "Bor_EventQueryDisableAirControlInfo",
    "Bor_EventReturnTeeth",
    "Bor_EventHunterBulletLaunched",
    "Bor_EventPlayAnimState",
    "Bor_EventDyingStoneMan",
    "Bor_EventWorldMapUnlock",
    "Bor_EventEndSequence",
    "Bor_EventFxScreen",
    "Bor_EventTriggerStartTimeAttack",
    "Bor_EventShowBrizzleToothScore",
    "Bor_EventFetchBrizzleToothScoreInfos",
    "Bor_EventWMOpenPaths",
    "Bor_MoveOnPolylineFromNautilus",
    "Bor_EventFetchWMOpenPaths",
    "Bor_EventWMDisplayWorldRecap",
};
// The five stims have rows in EventChains, the four others stand on Event alone. Prefixes play no
// part in the checks, so the names without Bor_ are handled like the rest.
const char* const MiscClasses[] = {
    "Bor_EventHUDDisplayElem",
    "Bor_EventHUDSetText",
    "EventHurtNotification",
    "EventPickRewardNotification",
    "PunchStim",
    "BounceStim",
    "RehitStim",
    "ScareStim",
    "VacuumStim",
};

// The 16 game events that stand on more than Event; the other 148 derive
// from Event directly.
const Row EventChains[] = {
    {"Bor_EventMagnetTrigger", {"EventTrigger", "Event"}},
    {"Bor_EventChestUpsideDown", {"EventTrigger", "Event"}},
    {"Bor_EventNodeReached", {"EventTrigger", "Event"}},
    {"Bor_EventBossMorayNodeReached", {"EventTrigger", "Event"}},
    {"Bor_EventChangePage", {"EventTrigger", "Event"}},
    {"Bor_DoorTeleport", {"EventTeleport", "Event"}},
    {"Bor_EventAIOrder", {"EventGeneric", "Event"}},
    {"Bor_EventShooterSpawnerDataSet", {"EventTimedSpawnerDataSet", "Event"}},
    {"Bor_EventSpawnRewardGlet", {"Bor_EventSpawnReward", "Event"}},
    {"Bor_EventSpawnRewardTun", {"Bor_EventSpawnReward", "Event"}},
    {"Bor_EventSpawnRewardHeart", {"Bor_EventSpawnReward", "Event"}},
    {"BounceStim", {"EventStim", "Event"}},
    {"ScareStim", {"EventStim", "Event"}},
    {"PunchStim", {"HitStim", "EventStim", "Event"}},
    {"RehitStim", {"PunchStim", "HitStim", "EventStim", "Event"}},
    {"VacuumStim", {"WindStim", "EventStim", "Event"}},
};

// --- the AI tables -------------------------------------------------------------------

const char* const BehaviourClasses[] = {
    "Bor_AIBounceRoamingBehavior_Template",
    "Bor_AIBubblePrizeBehavior_Template",
    "Bor_AIBubblePrizeFixedBehavior_Template",
    "Bor_AICageBehavior_Template",
    "Bor_AIChest2Behavior_Template",
    "Bor_AICornBehavior_Template",
    "Bor_AIBrizzleBehavior_Template",
    "Bor_AIGlets2Behavior_Template",
    "Bor_AIScoreGletBehavior_Template",
    "Bor_AIGrumbelWindBehavior_Template",
    "Bor_AIGrumbelDrowningBehavior_Template",
    "Bor_AIGrumbelStaticBehavior_Template",
    "Bor_AIMedalBehavior_Template",
    "Bor_AINotePiafBehavior_Template",
    "Bor_AIShooterAttackBehavior_Template",
    "Bor_AIHunterAttackBehavior_Template",
    "Bor_AIShooterCloseAttackBehavior_Template",
    "Bor_AIGroundRoamBehavior_Template",
    "Bor_AIGrumbelRoamBehavior_Template",
    "Bor_AISleepBehavior_Template",
    "Bor_AIGroundRunAwayBehavior_Template",
    "Bor_AIGroundAttackBehavior_Template",
    "Bor_AIMurkelAttackBehavior_Template",
    "Bor_AIMurkelLaunchBehavior_Template",
    "Bor_AIMurkelTrapBehavior_Template",
    "Bor_AIRedWizardRoamBehavior_Template",
    "Bor_AIReceiveHitBehavior_Template",
    "Bor_AIDeathBehavior_Template",
    "Bor_AIBubbleDeathBehavior_Template",
    "Bor_AIGroundFollowBehavior_Template",
    "Bor_AIRedWizardDanceBehavior_Template",
    "Bor_AIRedWizardPedestalBehavior_Template",
    "Bor_AIRelicBehavior_Template",
    "Bor_AIGroundMurkeledBehavior_Template",
    "Bor_AIFruitRoamingBehavior_Template",
    "Bor_AIFruitTrapBehavior_Template",
    "Bor_AIPokkaRoamingBehavior_Template",
    "Bor_AIPokkaTweenedBehavior_Template",
    "Bor_AIWaterFloatingBehavior_Template",
    "Bor_AIRedWizardWaterSwimBehavior_Template",
    "Bor_AIOrangeFloatingBehavior_Template",
    "Bor_AIMurkelusVorrixBehavior_Template",
    "Bor_AIShooterEjectedBehavior_Template",
    "Bor_AIShooterStepDamageBehavior_Template",
    "Bor_AIShooterFlyingBombBehavior_Template",
    "Bor_AIShooterVacuumBehavior_Template",
    "Bor_AIHitWallBehavior_Template",
    "Bor_AIBonusSkullBehavior_Template",
    "Bor_AIUtensilTrapBehavior_Template",
    "Bor_AIFriendly_WaitBehavior_Template",
    "Bor_AIFriendly_GoToTargetBehavior_Template",
    "Bor_AIFriendly_JumpToTargetBehavior_Template",
    "Bor_AIRestoreAngleBehavior_Template",
    "Bor_AISkorboStaticBehavior_Template",
    "Bor_AISkorboPatrolBehavior_Template",
    "Bor_AILookatBehavior_Template",
    "Bor_AIBlowingBirdLookatBehavior_Template",
    "Bor_AIHarissaToggleBehavior_Template",
    "Bor_AIUmbrellaBehavior_Template",
    "Bor_AISkorboWaiterBehavior_Template",
    "Bor_AIBlowFishBehavior_Template",
    "Bor_AIOceanSpiderBehavior_Template",
    "Bor_AISwordFishBehavior_Template",
    "Bor_AIFishBehavior_Template",
    "Bor_AIRobotPatrolBehavior_Template",
    "Bor_AIBoulderSentBackBehavior_Template",
    "Bor_AIStoneManAttackBehavior_Template",
    "Bor_TextBubbleBehavior_Template",
};
// The behaviours whose is-class function accepts more than the root.
const Row BehaviourChains[] = {
    {"Bor_AIGrumbelWindBehavior_Template",
     {"Bor_AIGroundBaseMovementBehavior_Template", "Bor_AIGroundBaseBehavior_Template", "TemplateAIBehavior"}},
    {"Bor_AIGrumbelDrowningBehavior_Template", {"Bor_AIWaterBaseBehavior_Template", "TemplateAIBehavior"}},
    {"Bor_AIGrumbelStaticBehavior_Template", {"Bor_AIGroundBaseBehavior_Template", "TemplateAIBehavior"}},
    {"Bor_AIGroundRoamBehavior_Template",
     {"Bor_AIGroundBaseMovementBehavior_Template", "Bor_AIGroundBaseBehavior_Template", "TemplateAIBehavior"}},
    {"Bor_AIGrumbelRoamBehavior_Template",
     {"Bor_AIGroundBaseMovementBehavior_Template", "Bor_AIGroundBaseBehavior_Template", "TemplateAIBehavior"}},
    {"Bor_AIGroundRunAwayBehavior_Template",
     {"Bor_AIGroundBaseMovementBehavior_Template", "Bor_AIGroundBaseBehavior_Template", "TemplateAIBehavior"}},
    {"Bor_AIGroundAttackBehavior_Template",
     {"Bor_AIGroundBaseMovementAttackBehavior_Template", "Bor_AIGroundBaseMovementBehavior_Template",
      "Bor_AIGroundBaseBehavior_Template", "TemplateAIBehavior"}},
    {"Bor_AIMurkelAttackBehavior_Template",
     {"Bor_AIGroundBaseMovementAttackBehavior_Template", "Bor_AIGroundBaseMovementBehavior_Template",
      "Bor_AIGroundBaseBehavior_Template", "TemplateAIBehavior"}},
    {"Bor_AIRedWizardRoamBehavior_Template",
     {"Bor_AIGroundRoamBehavior_Template", "Bor_AIGroundBaseMovementBehavior_Template",
      "Bor_AIGroundBaseBehavior_Template", "TemplateAIBehavior"}},
    {"Bor_AIDeathBehavior_Template",
     {"AIDeathBehavior_Template", "AIPlayActionsBehavior_Template", "TemplateAIBehavior"}},
    {"Bor_AIGroundFollowBehavior_Template",
     {"Bor_AIGroundRoamBehavior_Template", "Bor_AIGroundBaseMovementBehavior_Template",
      "Bor_AIGroundBaseBehavior_Template", "TemplateAIBehavior"}},
    {"Bor_AIRedWizardDanceBehavior_Template",
     {"Bor_AIGroundBaseMovementBehavior_Template", "Bor_AIGroundBaseBehavior_Template", "TemplateAIBehavior"}},
    {"Bor_AIGroundMurkeledBehavior_Template",
     {"Bor_AIGroundRoamBehavior_Template", "Bor_AIGroundBaseMovementBehavior_Template",
      "Bor_AIGroundBaseBehavior_Template", "TemplateAIBehavior"}},
    {"Bor_AIPokkaRoamingBehavior_Template", {"Bor_AIPokkaRoamingBaseBehavior_Template", "TemplateAIBehavior"}},
    {"Bor_AIPokkaTweenedBehavior_Template", {"Bor_AIPokkaRoamingBaseBehavior_Template", "TemplateAIBehavior"}},
    {"Bor_AIWaterFloatingBehavior_Template", {"Bor_AIWaterBaseBehavior_Template", "TemplateAIBehavior"}},
    {"Bor_AIOrangeFloatingBehavior_Template",
     {"Bor_AIWaterFloatingBehavior_Template", "Bor_AIWaterBaseBehavior_Template", "TemplateAIBehavior"}},
    {"Bor_AIFriendly_GoToTargetBehavior_Template",
     {"Bor_AIGroundRoamBehavior_Template", "Bor_AIGroundBaseMovementBehavior_Template",
      "Bor_AIGroundBaseBehavior_Template", "TemplateAIBehavior"}},
    {"Bor_AIFriendly_JumpToTargetBehavior_Template", {"Bor_AIGroundBaseBehavior_Template", "TemplateAIBehavior"}},
    {"Bor_AIRestoreAngleBehavior_Template", {"AIPlayActionsBehavior_Template", "TemplateAIBehavior"}},
    {"Bor_AISkorboStaticBehavior_Template", {"Bor_AIGroundBaseBehavior_Template", "TemplateAIBehavior"}},
    {"Bor_AISkorboPatrolBehavior_Template",
     {"Bor_AIGroundBaseMovementBehavior_Template", "Bor_AIGroundBaseBehavior_Template", "TemplateAIBehavior"}},
    {"Bor_AISkorboWaiterBehavior_Template",
     {"Bor_AIGroundBaseMovementBehavior_Template", "Bor_AIGroundBaseBehavior_Template", "TemplateAIBehavior"}},
    {"Bor_AIBlowFishBehavior_Template", {"Bor_AIGroundBaseBehavior_Template", "TemplateAIBehavior"}},
    {"Bor_AISwordFishBehavior_Template", {"Bor_AIGroundBaseBehavior_Template", "TemplateAIBehavior"}},
    {"Bor_AIFishBehavior_Template", {"Bor_AIGroundBaseBehavior_Template", "TemplateAIBehavior"}},
    {"Bor_AIRobotPatrolBehavior_Template",
     {"Bor_AISkorboPatrolBehavior_Template", "Bor_AIGroundBaseMovementBehavior_Template",
      "Bor_AIGroundBaseBehavior_Template", "TemplateAIBehavior"}},
};
// Every action, in its registration order, and what it accepts.
const Row ActionRows[] = {
    {"Bor_AIBasicBulletAction_Template", {"AIAction_Template"}},
    {"Bor_AIBlowOffAction_Template", {"AIAction_Template"}},
    {"Bor_AIFlyIdleAction_Template", {"AIAction_Template"}},
    {"Bor_AIFollowBezierCurveAction_Template", {"AIAction_Template"}},
    {"Bor_AIPerformHitPunchAction_Template",
     {"Bor_AIPerformHitAction_Template", "AIPerformHitAction_Template", "AIAction_Template"}},
    {"Bor_AIPerformHitPolylinePunchAction_Template",
     {"Bor_AIPerformHitAction_Template", "AIPerformHitAction_Template", "AIAction_Template"}},
    {"Bor_AIPerformHitPolylineJumpPunchAction_Template",
     {"Bor_AIPerformHitPolylinePunchAction_Template", "Bor_AIPerformHitAction_Template", "AIPerformHitAction_Template",
      "AIAction_Template"}},
    {"Bor_AIMurkelificationAction_Template",
     {"Bor_AIPerformHitPunchAction_Template", "Bor_AIPerformHitAction_Template", "AIPerformHitAction_Template",
      "AIAction_Template"}},
    {"Bor_AIShooterLaunchBulletAction_Template",
     {"Bor_AIPerformHitAction_Template", "AIPerformHitAction_Template", "AIAction_Template"}},
    {"Bor_AIHunterLaunchBulletAction_Template",
     {"Bor_AIPerformHitAction_Template", "AIPerformHitAction_Template", "AIAction_Template"}},
    {"Bor_AICartoonFallAction_Template", {"AIAction_Template"}},
    {"Bor_AICornFloatAction_Template", {"AIAction_Template"}},
    {"Bor_AIReceiveCameraEjectHitAction_Template",
     {"Bor_AIReceiveHitAction_Template", "AIReceiveHitAction_Template", "AIAction_Template"}},
    {"Bor_AIReceiveHitAction_Template", {"AIReceiveHitAction_Template", "AIAction_Template"}},
    {"Bor_AIGround_ReceiveNormalHitAction_Template",
     {"Bor_AIGroundReceiveHitAction_Template", "Bor_AIReceiveHitAction_Template", "AIReceiveHitAction_Template",
      "AIAction_Template"}},
    {"Bor_AIGround_ReceiveUpperHitAction_Template",
     {"Bor_AIGroundReceiveHitAction_Template", "Bor_AIReceiveHitAction_Template", "AIReceiveHitAction_Template",
      "AIAction_Template"}},
    {"Bor_AIGround_ReceiveInAirHitAction_Template",
     {"Bor_AIGroundReceiveHitAction_Template", "Bor_AIReceiveHitAction_Template", "AIReceiveHitAction_Template",
      "AIAction_Template"}},
    {"Bor_AIGround_ReceiveEarthquakeHitAction_Template",
     {"Bor_AIGround_ReceiveNormalHitAction_Template", "Bor_AIGroundReceiveHitAction_Template",
      "Bor_AIReceiveHitAction_Template", "AIReceiveHitAction_Template", "AIAction_Template"}},
    {"Bor_AIShooterReceiveHitAction_Template",
     {"Bor_AIReceiveHitAction_Template", "AIReceiveHitAction_Template", "AIAction_Template"}},
    {"Bor_AIWaterFloatAction_Template", {"AIPlayAnimAction_Template", "AIAction_Template"}},
    {"Bor_AIShooterProjectileAction_Template", {"AIAction_Template"}},
    {"Bor_AIGeyserAction_Template", {"AIAction_Template"}},
    {"Bor_AIExplodeAction_Template", {"AIAction_Template"}},
    {"Bor_AILightningAction_Template", {"AIAction_Template"}},
    {"Bor_AiPerformLightningAction_Template", {"AIAction_Template"}},
    {"Bor_AIGround_ReceiveHitLaunchBulletAction_Template",
     {"Bor_AIGround_ReceiveNormalHitAction_Template", "Bor_AIGroundReceiveHitAction_Template",
      "Bor_AIReceiveHitAction_Template", "AIReceiveHitAction_Template", "AIAction_Template"}},
};

// The bases no factory makes.
const char* const UnregisteredBases[] = {
    "Bor_AIGroundBaseBehavior_Template",
    "Bor_AIGroundBaseMovementBehavior_Template",
    "Bor_AIGroundBaseMovementAttackBehavior_Template",
    "Bor_AIWaterBaseBehavior_Template",
    "Bor_AIPokkaRoamingBaseBehavior_Template",
    "Bor_AIPerformHitAction_Template",
    "Bor_AIGroundReceiveHitAction_Template",
    "AIPerformHitAction_Template",
    "AIReceiveHitAction_Template",
    "TemplateAIBehavior",
    "AIAction_Template",
};

// The class CRC of a name: its hash, but for the classes whose CRC the data
// fixes to another value.
u32 crcOf(const char* name) {
    // A class whose declared CRC differs from the hash of its name needs a row here, or the
    // expectations look for it under a key the factory does not use. The rows cover names that
    // pass through crcOf. Bor_AIShooterAttackBehavior and Bor_AIShooterCloseAttackBehavior,
    // without the _Template ending, also carry fixed CRCs, but the test that checks them has those
    // values in its own table.
    static const struct {
        const char* name;
        u32 crc;
    } Fixed[] = {
        {"Bor_EventDynamicFogParamQuery", 0x89F9D426u},
        {"Bor_AIShooterStepDamageBehavior_Template", 0xA9B7DFCDu},
        {"Bor_AIShooterFlyingBombBehavior_Template", 0x877B0B35u},
        {"Bor_AIShooterAttackBehavior_Template", 0x961F5753u},
        {"Bor_AIShooterCloseAttackBehavior_Template", 0x57732622u},
    };
    // The std::string makes this a comparison of text, where comparing two const char pointers
    // would compare addresses. It respects letter case, unlike the hash below, so a fixed name has
    // to be written exactly as in its row to get its fixed value.
    for (const auto& row : Fixed)
        if (std::string(name) == row.name)
            return row.crc;
    // The hash folds letter case, so names outside the table give the same CRC in whatever case
    // they are written; the AI table test relies on this for the lightning action.
    return StringID(name).getId();
}

// Taking the array by reference lets the compiler deduce N, so a list can grow without a size
// being kept beside it. Passed as a pointer, the array would lose its length.
template <size_t N>
std::vector<const char*> namesOf(const char* const (&names)[N]) {
    // Only the pointers are copied. They point at string literals, which live as long as the
    // program, so the vector and the rows built from it may be passed around freely.
    return std::vector<const char*>(names, names + N);
}

// The rows of a list of names: each accepts what its chain row says, or the
// root alone.
template <size_t N, size_t M>
std::vector<Row> rowsOf(const char* const (&names)[N], const Row (&chains)[M], const char* root) {
    // The rows come out in the order of the names, one for each name, whether or not a chain row
    // exists for it.
    std::vector<Row> rows;
    for (const char* name : names) {
        // The root alone is the starting answer. Bor_AICageBehavior_Template has no row in
        // BehaviourChains, so it keeps {"TemplateAIBehavior"}.
        Row row{name, {root}};
        // A matching chain replaces the default instead of extending it, so a chain row has to end
        // with the root itself. Bor_AIGrumbelDrowningBehavior_Template goes from
        // {"TemplateAIBehavior"} to {"Bor_AIWaterBaseBehavior_Template", "TemplateAIBehavior"}.
        // The loop runs to its end, so with two rows of one name the later one would win, and a
        // row whose name is in no list has no effect.
        for (const Row& chain : chains)
            if (std::string(chain.name) == name)
                row.accepts = chain.accepts;
        rows.push_back(row);
    }
    return rows;
}

// Does for events what rowsOf does for behaviours, with the root fixed to Event. It takes a vector
// and not an array so that several lists joined with operator+ can go through it in one call.
std::vector<Row> eventRows(const std::vector<const char*>& names) {
    std::vector<Row> rows;
    for (const char* name : names) {
        Row row{name, {"Event"}};
        // EventChains serves all the event lists at once, so rows for names outside the list at
        // hand are simply passed over. For MiscClasses, PunchStim picks up {"HitStim",
        // "EventStim", "Event"}, while the Bor_EventMagnetTrigger row matches nothing.
        for (const Row& chain : EventChains)
            if (std::string(chain.name) == name)
                row.accepts = chain.accepts;
        rows.push_back(row);
    }
    return rows;
}

// Lets allEventRows write the joined lists as one sum. The left side is taken by value, so in a +
// b + c the temporary from the first sum is moved on and not copied again.
std::vector<const char*> operator+(std::vector<const char*> a, const std::vector<const char*>& b) {
    // The insertion goes into the function's own copy, so the caller's lists stay as they were,
    // and adding a list to itself still reads from a separate buffer. Duplicates are kept.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The rows of the three event lists in one run, 78 + 78 + 9 = 165 of them, which is what
// registerEvents is held to.
std::vector<Row> allEventRows() {
    return eventRows(namesOf(Object1Classes) + namesOf(Object2Classes) + namesOf(MiscClasses));
}
// Of these 68 rows, 27 take their ancestry from BehaviourChains and the remaining 41 keep the root
// alone.
std::vector<Row> behaviourRows() { return rowsOf(BehaviourClasses, BehaviourChains, "TemplateAIBehavior"); }
// ActionRows spells out the ancestry of each action, those on the root alone included, so there is
// no default to merge in and the array is copied as it stands.
std::vector<Row> actionRows() { return std::vector<Row>(std::begin(ActionRows), std::end(ActionRows)); }

// Every name a set of rows gives: the classes and the ancestors they name.
std::set<std::string> namesIn(const std::vector<Row>& rows) {
    // A set, because the rows repeat their ancestors: EventStim is named by five event rows but
    // has to be asked about once.
    std::set<std::string> names;
    for (const Row& row : rows) {
        // Both the class and its ancestors go in, so a base without an entry, such as
        // Bor_EventSpawnReward, is among the names asked about. That lets the check find a class
        // that wrongly accepts such a base, not only one that fails to accept its own.
        names.insert(row.name);
        names.insert(row.accepts.begin(), row.accepts.end());
    }
    return names;
}

// One table against its rows, the is-class answers checked against every
// name the rows give.
void expectTable(const ObjectFactory& factory, const std::vector<Row>& rows, const char* what) {
    // Handing over crcOf makes the shared helper use the fixed CRCs of this file. With the plain
    // hash, Bor_EventDynamicFogParamQuery would be looked for under a key that has no entry. The
    // set of names is built from this table's own rows, so the Misc table is not asked about names
    // found only in the Object lists.
    testsupport::expectClassTable(factory, rows, namesIn(rows), &crcOf, what);
}

// A second run of a table function enters the same keys again: nothing
// added, nothing lost.
void expectSameAfterASecondRun(void (*fill)(ObjectFactory&), const char* what) {
    // Starts from an empty factory of its own, so the caller's factory is not touched and the
    // first list holds just what one run enters.
    ObjectFactory factory;
    fill(factory);
    // Two separate vectors, so the comparison holds whether getClassCRCs replaces its output or
    // adds to it. Comparing the lists and not the counts also catches one key lost while another
    // is gained.
    std::vector<u32> once, twice;
    factory.getClassCRCs(once);
    fill(factory);
    factory.getClassCRCs(twice);
    EXPECT_EQ(once, twice) << what;
}

// None of the factory's keys stands in the generic factory.
void expectNoOverlap(const ObjectFactory& game, const ObjectFactory& generic, const char* what) {
    // With an empty generic factory the loop below would pass without checking anything. A failed
    // ASSERT leaves this helper alone; the test that called it runs on.
    ASSERT_GT(generic.getClassCount(), 0u);
    std::vector<u32> keys;
    game.getClassCRCs(keys);
    // One direction is enough, since a key in both factories is met while walking either of them.
    for (u32 crc : keys)
        EXPECT_FALSE(generic.IsRegistered(crc)) << what << ": " << std::hex << crc;
}

// Runs each registration function through the same checks: the number of classes, their ancestry,
// no key in common with the engine's events, and an unchanged result after a second run.
// registerEvents comes last and is held to the three lists together, so a part it failed to call
// would show as missing rows.
TEST(Bor_EventAndAIRegistrationTest, EachEventTableHoldsItsClassesWithTheirAncestry) {
    // The count is written out beside the rows and not taken from them, so a name dropped from
    // both a list and its registration function still fails the test.
    struct Case {
        const char* name;
        void (*fill)(ObjectFactory&);
        std::vector<Row> rows;
        u32 count;
    };
    const Case cases[] = {
        {"registerEvents_Object1", &registerEvents_Object1, eventRows(namesOf(Object1Classes)), 78},
        {"registerEvents_Object2", &registerEvents_Object2, eventRows(namesOf(Object2Classes)), 78},
        {"registerEvents_Misc", &registerEvents_Misc, eventRows(namesOf(MiscClasses)), 9},
        {"registerEvents", &registerEvents, allEventRows(), 165},
    };
    // Filled once and only read afterwards, so the four cases can share it.
    ObjectFactory generic;
    GameplayFactoryFiller::fillEventComponents(generic);
    for (const Case& c : cases) {
        // The helpers report failures at their own lines, which are the same for each case; the
        // trace adds which registration function was under test.
        SCOPED_TRACE(c.name);
        // A new factory for each case. Had they shared one, the second case would count 78 + 78 =
        // 156 classes and not 78.
        ObjectFactory factory;
        c.fill(factory);
        EXPECT_EQ(factory.getClassCount(), c.count);
        expectTable(factory, c.rows, c.name);
        expectNoOverlap(factory, generic, c.name);
        // Gets the function and not the filled factory, because it has to see the state after
        // exactly one run and after exactly two.
        expectSameAfterASecondRun(c.fill, c.name);
        // The game's events read their records: none is a shell.
        EXPECT_EQ(factory.getShellCount(), 0u);
    }
    // Counts the rows with a single ancestor, which in these tables is Event itself.
    u32 direct = 0;
    for (const Row& row : allEventRows())
        direct += row.accepts.size() == 1 ? 1 : 0;
    // The 165 events less the 16 with a chain row leave 149. A chain row with a misspelt name
    // would match no event, leave that event on the default and push this number to 150.
    EXPECT_EQ(direct, 149u) << "the events on Event alone";
}

// The Parts' own cases, and the classes with no entry.
TEST(Bor_EventAndAIRegistrationTest, TheEventTablesEdgeCases) {
    ObjectFactory factory;
    // The engine's events go in first and the game's on top, as in the listener test below, so the
    // is-class questions here can reach across both sets.
    GameplayFactoryFiller::fillEventComponents(factory);
    EXPECT_EQ(factory.getClassCount(), 126u);
    registerEvents(factory);
    // 126 + 165 = 291 holds only if no game event shares a key with an engine event; each shared
    // key would make the sum one smaller.
    EXPECT_EQ(factory.getClassCount(), 291u);
    // Takes names and turns both into CRCs through crcOf, so the checks below can be read as
    // "class is base". The argument order matters: the derived class comes first.
    auto is = [&](const char* cls, const char* base) { return factory.IsClassCRC(crcOf(cls), crcOf(base)); };
    // The list begins with RehitStim itself, since a class also accepts its own CRC, and then
    // climbs one step at a time to the root.
    for (const char* base : {"RehitStim", "PunchStim", "HitStim", "EventStim", "Event"})
        EXPECT_TRUE(is("RehitStim", base)) << base;
    // WindStim also stands on EventStim, as the VacuumStim row shows. Sharing an ancestor does not
    // make one class a kind of the other.
    EXPECT_FALSE(is("RehitStim", "WindStim"));
    for (const char* base : {"Bor_EventChangePage", "EventTrigger", "Event"})
        EXPECT_TRUE(is("Bor_EventChangePage", base)) << base;
    // The two names look alike but are unrelated: Bor_EventTriggerChangePage is a class of its own
    // in Object2Classes, on Event alone, while Bor_EventChangePage stands on EventTrigger.
    EXPECT_FALSE(is("Bor_EventChangePage", "Bor_EventTriggerChangePage"));
    // The base is accepted although it has no entry of its own, as the loop below checks. The
    // answer therefore has to come from the derived class and cannot depend on finding the base in
    // the factory.
    EXPECT_TRUE(is("Bor_EventSpawnRewardGlet", "Bor_EventSpawnReward"));
    EXPECT_FALSE(is("Bor_EventSpawnRewardGlet", "Bor_EventSpawnRewardTun"));
    // Made only by the code that sends them: no entry, so data naming one
    // makes nothing.
    for (const char* name : {"Bor_EventSpawnReward", "Bor_EventSequenceFinished", "Bor_EventWMShow",
                             "Bor_EventWMShowNewNotification", "EventOnLinkedToWaveGenerator"})
        EXPECT_FALSE(factory.IsRegistered(crcOf(name))) << name;
    // Event has no row among the fixed CRCs, so this compares the hash itself with a constant.
    // Where both sides of a check are computed, a change to the hash would shift them together and
    // go unnoticed.
    EXPECT_EQ(crcOf("Event"), 0x2E0A36E9u);
    // The fog query's CRC is the data's, not its name's hash.
    EXPECT_EQ(Bor_EventDynamicFogParamQuery::GetClassCRCStatic(), 0x89F9D426u);
    // Shows that the fixed row in crcOf is needed: if the two values agreed, the row would be
    // redundant.
    EXPECT_NE(StringID("Bor_EventDynamicFogParamQuery").getId(), 0x89F9D426u);
    // The entry is filed under the CRC the class declares, so data that carries this value finds
    // the class.
    EXPECT_TRUE(factory.IsRegistered(0x89F9D426u));
}

// The shooter attacks' classes carry the data's CRCs, which are not the
// hashes of their names; the behaviour factory files the templates under
// them.
TEST(Bor_EventAndAIRegistrationTest, TheShooterAttacksCarryTheDataClassCRCs) {
    // Each row sets the expected literal beside the CRC the class declares, which is read while
    // the table is built. The behaviours and their templates are separate classes with separate
    // CRCs, so both kinds are listed.
    const struct {
        const char* name;
        u32 crc;
        u32 declared;
    } rows[] = {
        {"Bor_AIShooterAttackBehavior", 0x87681141u, Bor_AIShooterAttackBehavior::GetClassCRCStatic()},
        {"Bor_AIShooterAttackBehavior_Template", 0x961F5753u,
         Bor_AIShooterAttackBehavior_Template::GetClassCRCStatic()},
        {"Bor_AIShooterCloseAttackBehavior", 0x6F13E356u, Bor_AIShooterCloseAttackBehavior::GetClassCRCStatic()},
        {"Bor_AIShooterCloseAttackBehavior_Template", 0x57732622u,
         Bor_AIShooterCloseAttackBehavior_Template::GetClassCRCStatic()},
    };
    ObjectFactory behaviours;
    registerAiBehaviorsFactory(behaviours);
    // Two checks for each class: the declared value is the literal, and the hash of the name is
    // something else. The second one keeps the fixed values in crcOf justified.
    for (const auto& row : rows) {
        EXPECT_EQ(row.declared, row.crc) << row.name;
        EXPECT_NE(StringID(row.name).getId(), row.crc) << row.name;
    }
    EXPECT_TRUE(behaviours.IsRegistered(0x961F5753u));
    EXPECT_TRUE(behaviours.IsRegistered(0x57732622u));
    // The hash of the name has no entry. Code that looks this template up by hashing its name
    // finds nothing and has to use the declared CRC.
    EXPECT_FALSE(behaviours.IsRegistered(StringID("Bor_AIShooterAttackBehavior_Template").getId()));
}

// Holds the two AI tables to their lists as the event test does, and adds what is particular to
// them: the two factories must not share keys, bases without an entry must be absent everywhere,
// and the engine classes they build on must be in the engine's factories.
TEST(Bor_EventAndAIRegistrationTest, TheAITablesHoldTheirTemplatesWithTheirAncestry) {
    // Behaviours and actions are created through different root types, TemplateAIBehavior and
    // AIAction_Template, so each gets a factory of its own. The engine's filler below takes its
    // pair in the same order.
    ObjectFactory behaviours, actions;
    registerAiBehaviorsFactory(behaviours);
    registerAiActionsFactory(actions);
    EXPECT_EQ(behaviours.getClassCount(), 68u);
    EXPECT_EQ(actions.getClassCount(), 26u);
    expectTable(behaviours, behaviourRows(), "behaviours");
    expectTable(actions, actionRows(), "actions");
    // These two counts guard the expectations and not the factories. A chain row that goes missing
    // puts its behaviour back on the root alone, so the number of rows is pinned here as well.
    EXPECT_EQ(std::size(BehaviourChains), 27u);
    EXPECT_EQ(std::size(ActionRows), 26u);
    ObjectFactory genericBehaviours, genericActions;
    GameplayFactoryFiller::fillAIComponents(genericBehaviours, genericActions);
    expectNoOverlap(behaviours, genericBehaviours, "behaviours");
    expectNoOverlap(actions, genericActions, "actions");
    expectSameAfterASecondRun(&registerAiBehaviorsFactory, "behaviours");
    expectSameAfterASecondRun(&registerAiActionsFactory, "actions");
    // Each list lives in its own factory.
    std::vector<u32> keys;
    // This direction already covers shared keys between the two factories; the loop after it
    // repeats the question from the side of the actions.
    behaviours.getClassCRCs(keys);
    for (u32 crc : keys)
        EXPECT_FALSE(actions.IsRegistered(crc)) << std::hex << crc;
    // The vector is used again. A behaviour key left in it would be found in the behaviours
    // factory by the next loop and fail the check without there being an overlap.
    keys.clear();
    actions.getClassCRCs(keys);
    for (u32 crc : keys)
        EXPECT_FALSE(behaviours.IsRegistered(crc)) << std::hex << crc;
    // Looked for in all four factories, so none of these can be made from data, whichever side
    // would enter it. Being a base does not by itself keep a class out:
    // Bor_AIGroundRoamBehavior_Template is an ancestor in four chain rows and has its own entry,
    // which is why it is not in this list.
    for (const char* base : UnregisteredBases) {
        EXPECT_FALSE(behaviours.IsRegistered(crcOf(base))) << base;
        EXPECT_FALSE(actions.IsRegistered(crcOf(base))) << base;
        EXPECT_FALSE(genericBehaviours.IsRegistered(crcOf(base))) << base;
        EXPECT_FALSE(genericActions.IsRegistered(crcOf(base))) << base;
    }
    // The hash folds letter case: the small i and the capital one are one
    // key.
    const u32 lightning = Bor_AiPerformLightningAction_Template::GetClassCRCStatic();
    EXPECT_EQ(crcOf("Bor_AIPerformLightningAction_Template"), lightning);
    EXPECT_EQ(crcOf("bor_aiperformlightningaction_template"), lightning);
    EXPECT_TRUE(actions.IsRegistered(crcOf("BOR_AIPERFORMLIGHTNINGACTION_TEMPLATE")));
    // The ground roam's entry makes a ground roam of its chain, not an action.
    std::unique_ptr<TemplateAIBehavior> roam(
        behaviours.CreateObject<TemplateAIBehavior>(crcOf("Bor_AIGroundRoamBehavior_Template")));
    // An ASSERT, because the next line goes through the pointer. The unique_ptr owns the created
    // template and deletes it at the end of the test.
    ASSERT_NE(roam, nullptr);
    // Asks the created object and not the factory's entry, so this also shows that the entry made
    // a class of the behaviour family.
    EXPECT_FALSE(roam->IsClassCRC(crcOf("AIAction_Template")));
    // The engine's classes the game's stand on.
    EXPECT_TRUE(genericBehaviours.IsRegistered(crcOf("AIDeathBehavior_Template")));
    // Bor_AIDeathBehavior_Template and Bor_AIRestoreAngleBehavior_Template both name this class as
    // an ancestor. With expectNoOverlap above, finding it in the engine's factory also means the
    // game's tables do not enter it a second time.
    EXPECT_TRUE(genericBehaviours.IsRegistered(crcOf("AIPlayActionsBehavior_Template")));
    EXPECT_TRUE(genericActions.IsRegistered(crcOf("AIPlayAnimAction_Template")));
}

// The AI templates built so far: the receive-hit behaviour and its
// reactions, the Glet and the score Glet, the cage, the Brizzle and the
// medal, the strikes, the shots and the
// movements, the ground roam, attack, follow, Murkeled and run-away, the
// Grumbels' roam, static, wind and drowning behaviours, the Murkels'
// attack, launch and trap, the Skorbos and the robot, the text bubble, the
// note bird, the friendly order behaviours and the red wizard's roam,
// dance, pedestal and swim, and the shooter enemies' damage steps and
// flying bomb.
const std::set<std::string> BuiltAITemplates = {
    "Bor_AIRedWizardRoamBehavior_Template",
    "Bor_AIRedWizardDanceBehavior_Template",
    "Bor_AIRedWizardPedestalBehavior_Template",
    "Bor_AIRedWizardWaterSwimBehavior_Template",
    "Bor_AIFriendly_WaitBehavior_Template",
    "Bor_AIFriendly_GoToTargetBehavior_Template",
    "Bor_AIFriendly_JumpToTargetBehavior_Template",
    "Bor_AIMurkelusVorrixBehavior_Template",
    "Bor_AIHarissaToggleBehavior_Template",
    "Bor_AIUmbrellaBehavior_Template",
    "Bor_AIUtensilTrapBehavior_Template",
    "Bor_AIReceiveHitBehavior_Template",
    "Bor_AIGlets2Behavior_Template",
    "Bor_AIScoreGletBehavior_Template",
    "Bor_AIReceiveHitAction_Template",
    "Bor_AIReceiveCameraEjectHitAction_Template",
    "Bor_AIGround_ReceiveNormalHitAction_Template",
    "Bor_AIGround_ReceiveUpperHitAction_Template",
    "Bor_AIGround_ReceiveInAirHitAction_Template",
    "Bor_AIGround_ReceiveEarthquakeHitAction_Template",
    "Bor_AIGround_ReceiveHitLaunchBulletAction_Template",
    "Bor_AIPerformHitPunchAction_Template",
    "Bor_AIPerformHitPolylinePunchAction_Template",
    "Bor_AIPerformHitPolylineJumpPunchAction_Template",
    "Bor_AIMurkelificationAction_Template",
    "Bor_AIBasicBulletAction_Template",
    "Bor_AIShooterLaunchBulletAction_Template",
    "Bor_AIHunterLaunchBulletAction_Template",
    "Bor_AIShooterReceiveHitAction_Template",
    "Bor_AIShooterProjectileAction_Template",
    "Bor_AILightningAction_Template",
    "Bor_AiPerformLightningAction_Template",
    "Bor_AIExplodeAction_Template",
    "Bor_AIBlowOffAction_Template",
    "Bor_AICartoonFallAction_Template",
    "Bor_AICornFloatAction_Template",
    "Bor_AIFlyIdleAction_Template",
    "Bor_AIFollowBezierCurveAction_Template",
    "Bor_AIGeyserAction_Template",
    "Bor_AIWaterFloatAction_Template",
    "Bor_AIWaterFloatingBehavior_Template",
    "Bor_AIOrangeFloatingBehavior_Template",
    "Bor_AIBubblePrizeBehavior_Template",
    "Bor_AIBubblePrizeFixedBehavior_Template",
    "Bor_AIDeathBehavior_Template",
    "Bor_AIBubbleDeathBehavior_Template",
    "Bor_AIHitWallBehavior_Template",
    "Bor_AILookatBehavior_Template",
    "Bor_AIRestoreAngleBehavior_Template",
    "Bor_AISleepBehavior_Template",
    "Bor_AIBounceRoamingBehavior_Template",
    "Bor_AIChest2Behavior_Template",
    "Bor_AIRelicBehavior_Template",
    "Bor_AIBonusSkullBehavior_Template",
    "Bor_AICageBehavior_Template",
    "Bor_AIBrizzleBehavior_Template",
    "Bor_AIMedalBehavior_Template",
    "Bor_AIGroundRoamBehavior_Template",
    "Bor_AIGroundAttackBehavior_Template",
    "Bor_AIGrumbelRoamBehavior_Template",
    "Bor_AIGrumbelStaticBehavior_Template",
    "Bor_AIGrumbelWindBehavior_Template",
    "Bor_AIGrumbelDrowningBehavior_Template",
    "Bor_AIGroundFollowBehavior_Template",
    "Bor_AIGroundMurkeledBehavior_Template",
    "Bor_AIGroundRunAwayBehavior_Template",
    "Bor_AIMurkelAttackBehavior_Template",
    "Bor_AIMurkelLaunchBehavior_Template",
    "Bor_AIMurkelTrapBehavior_Template",
    "Bor_AISkorboPatrolBehavior_Template",
    "Bor_AIRobotPatrolBehavior_Template",
    "Bor_AISkorboStaticBehavior_Template",
    "Bor_AISkorboWaiterBehavior_Template",
    "Bor_AIFruitTrapBehavior_Template",
    "Bor_AIBoulderSentBackBehavior_Template",
    "Bor_AIStoneManAttackBehavior_Template",
    "Bor_AIFruitRoamingBehavior_Template",
    "Bor_AIPokkaRoamingBehavior_Template",
    "Bor_AIPokkaTweenedBehavior_Template",
    "Bor_AIBlowingBirdLookatBehavior_Template",
    "Bor_AIOceanSpiderBehavior_Template",
    "Bor_AICornBehavior_Template",
    "Bor_AIBlowFishBehavior_Template",
    "Bor_AISwordFishBehavior_Template",
    "Bor_AIFishBehavior_Template",
    "Bor_TextBubbleBehavior_Template",
    "Bor_AINotePiafBehavior_Template",
    "Bor_AIShooterStepDamageBehavior_Template",
    "Bor_AIShooterFlyingBombBehavior_Template",
    "Bor_AIShooterEjectedBehavior_Template",
    "Bor_AIShooterVacuumBehavior_Template",
    "Bor_AIShooterAttackBehavior_Template",
    "Bor_AIShooterCloseAttackBehavior_Template",
    "Bor_AIHunterAttackBehavior_Template",
};

// A behaviour template known by class whose data is not read (no game
// behaviour is a shell any more).
class CodeMadeShell_Template : public ClassShell<TemplateAIBehavior> {
    // The parent named here is TemplateAIBehavior, though the C++ base is the ClassShell wrapper
    // around it. No registration function in this test enters the class; it is made directly,
    // further down.
    ZOK_DECLARE_CLASS_CRC(CodeMadeShell_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(CodeMadeShell_Template, MemoryId::mId_Factory)
};

// Every other AI template is a shell: its data fails its read right after
// the class name, with the class named, instead of being misread.
TEST(Bor_EventAndAIRegistrationTest, AReadOfAnAITemplateFailsNamingItsClass) {
    ObjectFactory behaviours, actions;
    registerAiBehaviorsFactory(behaviours);
    registerAiActionsFactory(actions);
    // No shells in either factory means that all 68 behaviours and all 26 actions read their data.
    // The loop below then ties this to the names, one key at a time.
    EXPECT_EQ(behaviours.getShellCount(), 0u);
    EXPECT_EQ(actions.getShellCount(), 0u);
    // Holds CRCs and not names, because the factories hand out their keys as CRCs. The names go
    // through crcOf, since four of the templates have fixed values; with the plain hash those four
    // would be taken for classes outside the list.
    std::set<u32> built;
    for (const std::string& name : BuiltAITemplates)
        built.insert(crcOf(name.c_str()));
    // Lets one loop serve both factories. The read function differs because readAs is instantiated
    // for the root type each factory creates; after that the two instances share one signature.
    // The factory is held by reference, so it has to outlive the row.
    struct Family {
        const char* name;
        ObjectFactory& factory;
        ReadFailure (*read)(const ObjectFactory&, u32);
    };
    const Family families[] = {
        {"behaviour", behaviours, &readAs<TemplateAIBehavior>},
        {"action", actions, &readAs<AIAction_Template>},
    };
    for (const Family& f : families) {
        std::vector<u32> keys;
        f.factory.getClassCRCs(keys);
        for (u32 crc : keys) {
            // The set mixes behaviours and actions, which does no harm because the table test
            // shows that the two factories share no key. A listed class must not be a shell, and
            // the continue skips the read below, which expects a failure.
            if (built.count(crc)) {
                EXPECT_FALSE(f.factory.isShell(crc)) << f.name << " " << std::hex << crc;
                continue;
            }
            EXPECT_TRUE(f.factory.isShell(crc)) << f.name << " " << std::hex << crc;
            // The rule for a shell: the failure names the class by its CRC, and its offset is 4
            // because the CRC is a u32 of four bytes and nothing after it has been consumed.
            const ReadFailure failure = f.read(f.factory, crc);
            EXPECT_EQ(failure.cause, ReadFailureCause::ClassNotRead) << f.name << " " << std::hex << crc;
            EXPECT_EQ(failure.detail, crc) << f.name;
            EXPECT_EQ(failure.offset, 4u) << f.name;
        }
    }
    // A shell made in code does nothing: it makes no behaviour.
    CodeMadeShell_Template shell;
    // The shell is a local object, so this concerns the class itself and involves no factory or
    // archive. Callers of createAIBehavior on a shell have to expect null.
    EXPECT_EQ(shell.createAIBehavior(), nullptr);
}

// Fails every allocation of the factories' category while it lives.
struct FactoryAllocationsFail {
    FactoryAllocationsFail() {
        // The previous function has to be saved before the new one goes in. The other way round,
        // s_previous would hold fail, and a request of another category would call itself without
        // end. For the same reason only one of these objects may be alive at a time: a second one
        // would save fail as its previous function.
        s_previous = Memory::m_mallocCategoryFunction;
        Memory::m_mallocCategoryFunction = &fail;
    }
    // Restoring in the destructor ties the failure to a block, so the old function is back however
    // the block is left, and the next test does not inherit the failing one.
    ~FactoryAllocationsFail() { Memory::m_mallocCategoryFunction = s_previous; }
    // A static member, so that its address fits the plain function pointer of the hook. With no
    // object to reach through, it has to find the previous function in static storage.
    static void* fail(unsigned long size, MemoryId::ZOK_ALLOCATOR_IDS category) {
        // Only the factories' category fails. Other requests go on to the function that was in
        // place before, so the code around the creation still gets its memory.
        if (category == MemoryId::mId_Factory)
            return nullptr;
        return s_previous(size, category);
    }
    // Declared inline, so the struct needs no separate definition of it. It is null until the
    // first constructor runs, which is before fail can be installed.
    static inline Memory::MallocCategoryFunction s_previous = nullptr;
};

// A failed allocation makes nothing and constructs nothing; an event member
// read at that moment fails its read and stays empty.
TEST(Bor_EventAndAIRegistrationTest, AFailedAllocationMakesNothing) {
    // The three factories are filled before any failing object exists, so what the registration
    // itself allocates is not affected.
    ObjectFactory events, behaviours, actions;
    registerEvents(events);
    registerAiBehaviorsFactory(behaviours);
    registerAiActionsFactory(actions);
    // The list holds pointers because an initializer list cannot hold references, and listing the
    // factories by value would copy them.
    for (const ObjectFactory* factory : {&events, &behaviours, &actions}) {
        std::vector<u32> keys;
        factory->getClassCRCs(keys);
        // Created after the keys are gathered and destroyed at the end of each pass, so
        // getClassCRCs runs with the normal allocation function each time.
        FactoryAllocationsFail failing;
        // Calls the creation function of the entry directly, so the null comes from that function
        // and not from a check in CreateObject. The class info is used without a test because the
        // CRC was just listed by the same factory.
        for (u32 crc : keys)
            EXPECT_EQ(factory->GetClassInfo(crc)->m_create(), nullptr) << std::hex << crc;
    }
    // A small record that starts with the CRC of a class registered in events. The class is
    // therefore known, and the read gets as far as trying to create it.
    Bytes bytes;
    putBE32(bytes, Bor_EventSpawnRewardGlet::GetClassCRCStatic());
    putBE32(bytes, 0);
    // Null before the read, so the check after the block shows that the failed read stored
    // nothing.
    Event* member = nullptr;
    {
        // Declared first and so destroyed last: the failure covers the whole life of the archive
        // and the serializer.
        FactoryAllocationsFail failing;
        ArchiveMemory archive(bytes.data(), u32(bytes.size()));
        CSerializerObjectBinary s(&archive);
        // The events factory passed here is what turns the CRC in the record into a class. Its
        // creation function returns null at this moment, and the serializer has to report that as
        // a failed read.
        s.SerializeObject("event", member, &events, ESerializeFlag_DataRead);
        EXPECT_TRUE(s.hasFailed());
    }
    EXPECT_EQ(member, nullptr);
}

// --- listeners ------------------------------------------------------------------------

struct Listener : IEventListener {
    // Records the class of the event object itself, not the class that was registered for. That is
    // how the stim test can tell a punch heard through a HitStim registration. Only the CRC is
    // kept, as the events are locals of the tests.
    void onEvent(Event* e) override { got.push_back(e->GetObjectClassCRC()); }
    // A vector and not a set, so an event delivered twice shows up as two elements.
    std::vector<u32> got;
};

// Lists the CRCs an actor is registered for, in the order the actor keeps them. Registrations
// point at the class info of the factory entry, which fits the rule that a class without an entry
// cannot be listened for.
std::vector<u32> classesOf(const Actor& actor) {
    std::vector<u32> out;
    for (const Actor::RegisteredEvent& r : actor.getRegisteredEvents())
        out.push_back(r.m_classInfo->m_crc.getId());
    return out;
}

// Covers both sides of event registration: a class without an entry is dropped without a
// registration, and a class is not kept beside its registered base. Delivery is checked each time,
// since the list of registrations alone does not show who hears what.
TEST(Bor_EventAndAIRegistrationTest, ActorsListenOnlyForClassesWithAnEntry) {
    ActorsManager actors;
    TemplateDatabase templates;
    // Both fills come before the first registerEvent. Until its class has an entry, a registration
    // is dropped, and no later fill is shown to bring it back.
    GameplayFactoryFiller::fillFactories(actors, templates);
    registerEvents(actors.getEventsFactory());
    const u32 glet = Bor_EventSpawnRewardGlet::GetClassCRCStatic();
    {
        Actor actor;
        Listener l;
        // Bor_EventSpawnReward is an ancestor of registered classes but has no entry, so the
        // request leaves nothing behind. A listener for the rewards has to name each kind.
        actor.registerEvent(Bor_EventSpawnReward::GetClassCRCStatic(), &l);
        EXPECT_TRUE(actor.getRegisteredEvents().empty()) << "the base has no entry";
        actor.registerEvent(glet, &l);
        EXPECT_EQ(classesOf(actor), std::vector<u32>{glet});
        Bor_EventSpawnRewardGlet event;
        Bor_EventSpawnRewardHeart heart;
        actor.onEvent(&event);
        // The heart shares only the base with the registered glet. The listener must not hear it,
        // so got still holds the single glet CRC.
        actor.onEvent(&heart);
        EXPECT_EQ(l.got, std::vector<u32>{glet});
    }
    // The hit stim and its punch kind, in both orders: the base's
    // registration alone is kept, and it still hears punches.
    const u32 hit = HitStim::GetClassCRCStatic();
    const u32 punch = PunchStim::GetClassCRCStatic();
    // With the base first, the later punch registration is already covered and is not added. With
    // the punch first, the later base registration has to take its place. Both orders end with
    // HitStim alone.
    for (bool baseFirst : {true, false}) {
        SCOPED_TRACE(baseFirst ? "HitStim first" : "PunchStim first");
        Actor actor;
        Listener l;
        actor.registerEvent(baseFirst ? hit : punch, &l);
        actor.registerEvent(baseFirst ? punch : hit, &l);
        // Comparing the whole list and not just looking for the hit also fails if the punch
        // registration is still there beside it.
        EXPECT_EQ(classesOf(actor), std::vector<u32>{hit});
        PunchStim stim;
        actor.onEvent(&stim);
        // The recorded CRC is the punch's although the registration is for the hit, since the
        // listener notes the event's own class. A punch registration left beside the base's could
        // deliver the same event a second time, and the one-element list rules that out.
        EXPECT_EQ(l.got, std::vector<u32>{punch}) << "once";
    }
}

} // namespace bor_eventairegistrationtest
