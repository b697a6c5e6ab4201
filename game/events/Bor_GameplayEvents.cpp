/*
 * Enters the game's event and stim classes into the object factory it is given, so that data
 * naming one of them can be turned into an instance. Each entry passes its class as a template
 * argument, so the class definition has to be visible here, which is what the theme headers are
 * included for. The function keeps no state of its own: what it sets up lives in the factory. It
 * has to run before data holding these events is loaded, since a class without an entry yields
 * nothing.
 */
#include "game/events/Bor_GameplayEvents.h"

#include "core/object/ObjectFactory.h"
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
#include "game/events/Bor_ShooterEvents.h"
#include "game/events/Bor_StargateEvents.h"
#include "game/events/Bor_StoneEvents.h"

namespace ZOK {

// The calls do not depend on one another and no result is looked at, so the groups follow the
// themes and impose no order. An entry covers exactly one class: a receiver registered for a base
// also gets the derived events, but the factory needs the derived class entered by itself, as
// PunchStim and RehitStim both are. A new event class that data may name needs its header above
// and one line here; an event that only code constructs can do without.
void registerGameEventClasses(ObjectFactory& factory) {
    // The hero's movement and hanging.
    factory.RegisterObject<Bor_EventSwingLatch>();
    factory.RegisterObject<Bor_EventSwingDetach>();
    factory.RegisterObject<Bor_EventHangOnCharacter>();
    factory.RegisterObject<Bor_EventQueryHangInfo>();
    factory.RegisterObject<Bor_EventQueryStanceInfo>();
    factory.RegisterObject<Bor_EventHangCoopJump>();
    factory.RegisterObject<Bor_EventQueryIsAccrobatic>();
    factory.RegisterObject<Bor_EventPlayLockAnim>();
    factory.RegisterObject<Bor_EventMagnetTrigger>();
    factory.RegisterObject<Bor_EventJumpToPos>();
    factory.RegisterObject<Bor_EventQueryCanBeAttacked>();
    factory.RegisterObject<Bor_EventAINetworkWaypoint>();
    // The class names are part of the data format, the irregular ones such as this included: for
    // most classes the identity is the CRC of the bare name, so a rename would compile and yet cut
    // the class off from the data that refers to it.
    factory.RegisterObject<Bor_MoveOnPolylineFromNautilus>();
    factory.RegisterObject<Bor_EventBounceToLayer>();
    factory.RegisterObject<Bor_EventAddSoftCollForce>();
    factory.RegisterObject<Bor_EventQueryAIData>();
    factory.RegisterObject<Bor_EventQueryHitType>();
    // Scripted moves and special states.
    factory.RegisterObject<Bor_EventMoveToPoint>();
    factory.RegisterObject<Bor_EventResetMoveToPoint>();
    factory.RegisterObject<Bor_EventQueryReachedMoveToPoint>();
    factory.RegisterObject<Bor_DoorTeleport>();
    factory.RegisterObject<Bor_EventScaleDoorTrigger>();
    factory.RegisterObject<Bor_EventScaleFunnelTrigger>();
    factory.RegisterObject<Bor_EventScaleTunnelTrigger>();
    factory.RegisterObject<Bor_EventQueryWindTunnelInfo>();
    factory.RegisterObject<Bor_EventQueryGeyserBehavior>();
    factory.RegisterObject<Bor_EventQueryCanJumpFromCurrent>();
    factory.RegisterObject<Bor_EventQueryDisableAirControlInfo>();
    factory.RegisterObject<Bor_EventQueryPaintTrail>();
    factory.RegisterObject<Bor_EventCheckPedestalSupport>();
    factory.RegisterObject<Bor_EventQueryPedestalInfo>();
    factory.RegisterObject<Bor_EventReleasePedestal>();
    factory.RegisterObject<Bor_EventQueryIsInPedestal>();
    factory.RegisterObject<Bor_EventInstantKill>();
    factory.RegisterObject<Bor_EventHandsCaught>();
    factory.RegisterObject<Bor_EventHandsRelease>();
    factory.RegisterObject<Bor_EventCaughtInPipe>();
    factory.RegisterObject<Bor_EventSnapDance>();
    factory.RegisterObject<Bor_EventPlayAnimState>();
    factory.RegisterObject<Bor_EventSuperPunchLaunch>();
    factory.RegisterObject<EventHurtNotification>();
    factory.RegisterObject<Bor_EventQueryIsReceivingHit>();
    factory.RegisterObject<Bor_EventTriggerVictory>();
    // Rewards and collectibles.
    factory.RegisterObject<Bor_EventSpawnReward>();
    factory.RegisterObject<Bor_EventSpawnRewardGlet>();
    factory.RegisterObject<Bor_EventSpawnRewardHeart>();
    factory.RegisterObject<Bor_EventSpawnRewardTun>();
    factory.RegisterObject<Bor_EventGletEjection>();
    factory.RegisterObject<Bor_EventRewardPickedUp>();
    factory.RegisterObject<EventPickRewardNotification>();
    factory.RegisterObject<Bor_EventAddGlet>();
    factory.RegisterObject<Bor_EventGletReachesScore>();
    factory.RegisterObject<Bor_EventQueryGletStage>();
    factory.RegisterObject<Bor_EventPowerUp>();
    factory.RegisterObject<Bor_EventSetBubblePrizeRewardNumber>();
    factory.RegisterObject<Bor_EventSetDeathReward>();
    factory.RegisterObject<Bor_EventSetPickedUp>();
    factory.RegisterObject<Bor_EventReuse>();
    factory.RegisterObject<Bor_EventHunterBirdBind>();
    factory.RegisterObject<Bor_EventHunterBirdUnbind>();
    factory.RegisterObject<Bor_EventTakeTooth>();
    factory.RegisterObject<Bor_EventChestUpsideDown>();
    // Medals and HUD.
    factory.RegisterObject<Bor_EventMedalCinematicEnded>();
    factory.RegisterObject<Bor_EventMedalNonCinematicEnded>();
    factory.RegisterObject<Bor_EventHUDDisplayElem>();
    factory.RegisterObject<Bor_EventHUDSetText>();
    // Pages, doors and teleports.
    factory.RegisterObject<Bor_EventTriggerChangePage>();
    factory.RegisterObject<Bor_EventChangePage>();
    factory.RegisterObject<Bor_EventChangePageQueryPoints>();
    factory.RegisterObject<Bor_EventTriggerEnterDoor>();
    factory.RegisterObject<Bor_EventQueryDoorData>();
    factory.RegisterObject<Bor_EventTeleportUsed>();
    // Stargates.
    factory.RegisterObject<Bor_EventTriggerStargate>();
    factory.RegisterObject<Bor_EventStargateUse>();
    factory.RegisterObject<Bor_EventStargateStageFinished>();
    // Dance and activation stones.
    factory.RegisterObject<Bor_EventCanDanceOnStone>();
    factory.RegisterObject<Bor_EventQueryEmptyStone>();
    factory.RegisterObject<Bor_EventActivateStone>();
    factory.RegisterObject<Bor_EventQueryCanActivateStone>();
    factory.RegisterObject<Bor_EventStoneActivationFinished>();
    factory.RegisterObject<Bor_EventDance>();
    // Requests to the game manager and sequence notices.
    factory.RegisterObject<Bor_EventGoToWorldMap>();
    factory.RegisterObject<Bor_EventWorldMapUnlock>();
    factory.RegisterObject<Bor_EventEndSequence>();
    factory.RegisterObject<Bor_EventFxScreen>();
    factory.RegisterObject<Bor_EventSequenceFinished>();
    factory.RegisterObject<Bor_EventTriggerStartTimeAttack>();
    factory.RegisterObject<Bor_EventReturnTeeth>();
    factory.RegisterObject<Bor_EventRestoreDeath>();
    // Orders to friendly characters.
    factory.RegisterObject<Bor_EventAIOrder>();
    factory.RegisterObject<Bor_EventAIOrderProcessed>();
    factory.RegisterObject<Bor_EventAIQueryNextOrder>();
    factory.RegisterObject<Bor_EventRescueFriendly>();
    factory.RegisterObject<Bor_EventQueryIsRescued>();
    factory.RegisterObject<Bor_EventReinitializeNPC>();
    // Creatures, fruit and bouncing.
    factory.RegisterObject<Bor_EventSpawn>();
    // Bor_EventSpawn and Bor_EventUturn add no fields to Event, so for a receiver the class itself
    // is the whole message.
    factory.RegisterObject<Bor_EventUturn>();
    // This event and Bor_EventBouncePropagate below come from data only, so their entries are what
    // lets them exist at run time. Dropping one would give no compile error; the creatures that
    // react to it would just stop receiving it.
    factory.RegisterObject<Bor_EventReleaseChild>();
    // The fruit events do not override SerializeImpl, so their own fields are not stored. A copy
    // of this query made from data has no reference, two zero positions and both answers 0,
    // whatever the source object held.
    factory.RegisterObject<Bor_EventFruitAttachQuery>();
    factory.RegisterObject<Bor_EventFruitDetach>();
    factory.RegisterObject<Bor_EventBouncePropagate>();
    // Unlike the fruit events, this one stores its field: a template's event holding 3 in m_value
    // gives a clone that also holds 3.
    factory.RegisterObject<Bor_EventSetSpikyFlower>();
    // Breakables, launchers and musical scores.
    factory.RegisterObject<Bor_EventBreakableBreak>();
    factory.RegisterObject<Bor_EventBreakableQuery>();
    factory.RegisterObject<Bor_EventQueryOpen>();
    factory.RegisterObject<Bor_EventBulletLaunch>();
    factory.RegisterObject<Bor_EventChildLaunch>();
    factory.RegisterObject<Bor_EventChildLaunchAll>();
    factory.RegisterObject<Bor_EventQueryChildLaunch>();
    factory.RegisterObject<Bor_EventSpawnWave>();
    factory.RegisterObject<Bor_MusicScoreOpenEvent>();
    factory.RegisterObject<Bor_MusicScoreCloseEvent>();
    // Hunters, stone men and bosses.
    factory.RegisterObject<Bor_EventHunterBulletLaunched>();
    factory.RegisterObject<Bor_EventStoneManLaunch>();
    factory.RegisterObject<Bor_EventQueryHunterNode>();
    factory.RegisterObject<Bor_EventBossSpawnActor>();
    factory.RegisterObject<Bor_EventBossMorayNodeReached>();
    factory.RegisterObject<Bor_EventBossMorayFireMissile>();
    factory.RegisterObject<Bor_EventSetInitialNode>();
    factory.RegisterObject<Bor_EventSetNodeSelector>();
    factory.RegisterObject<Bor_EventNodeReached>();
    // The game cameras.
    factory.RegisterObject<Bor_EventQueryCameraLimiter>();
    // Both camera events store all their own fields. A notification with duration 1.5, type 3 and
    // z 2 comes back from its record with those same values.
    factory.RegisterObject<Bor_EventShooterCamera_TransitionNotify>();
    // Shooter mode and vacuum.
    factory.RegisterObject<Bor_EventShooterVacuumed>();
    factory.RegisterObject<Bor_EventShooterSwallow>();
    factory.RegisterObject<Bor_EventShooterEjectActor>();
    factory.RegisterObject<Bor_EventCanBeVacuum>();
    factory.RegisterObject<Bor_EventIsInfluencedByVacuum>();
    factory.RegisterObject<Bor_EventQueryHasBeenVacuumed>();
    factory.RegisterObject<Bor_EventHasBeenVacuumed>();
    factory.RegisterObject<Bor_EventShooterVacuumBhvChangeState>();
    factory.RegisterObject<Bor_EventShooterInvulnerableActor>();
    factory.RegisterObject<Bor_EventShooterSpawnerDataSet>();
    factory.RegisterObject<Bor_EventShooterBossDataSet>();
    factory.RegisterObject<Bor_EventDynamicFogParamSet>();
    // The game manager's own.
    factory.RegisterObject<Bor_EventWMShowNewNotification>();
    // Neither world-map switch stores its field, so an instance made from data starts with m_value
    // or m_show at 0, and a 1 has to be set on the instance after it is created.
    factory.RegisterObject<Bor_EventWMShow>();
    // The Murkel's take-over.
    factory.RegisterObject<Bor_EventQueryMurkelificationPosition>();
    factory.RegisterObject<Bor_EventQueryCanMurkelify>();
    factory.RegisterObject<Bor_EventUnmurkelify>();
    // The stims.
    factory.RegisterObject<PunchStim>();
    // Its record is the same as PunchStim's, so m_attacker refers to no actor in an instance made
    // from data until code fills it in.
    factory.RegisterObject<RehitStim>();
    // An instance starts at bounce type 2 and force factor 1, and reading a record then replaces
    // both; m_runValue is not in the record and stays 0.
    factory.RegisterObject<BounceStim>();
    // Data is the only user of this stim, so a search of the code for senders or handlers says
    // nothing about whether the entry can go.
    factory.RegisterObject<ScareStim>();
    // The outline length and strength are not stored: made from data, the stim has 0 and 1 there
    // until code sets them.
    factory.RegisterObject<VacuumStim>();
}

} // namespace ZOK
