/*
 * Registers the gameplay event classes with an object factory supplied by the caller. It is one
 * flat run of calls without conditions or state of its own, and it keeps no hold on the factory.
 * It has to run before the factory is asked for one of these classes. EventTrigger, EventActivate
 * and EventTeleport, which gameplay code also uses, are not in the list.
 */
#include "gameplay/events/GameplayEventClasses.h"

#include "core/object/ObjectFactory.h"
#include "gameplay/events/CheckpointEvents.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/events/PlayerAndTargetEvents.h"
#include "gameplay/events/PolylineEvents.h"

namespace ZOK {

void registerGameplayEventClasses(ObjectFactory& factory) {
    // The class is given as a template argument, so its header has to be included above. A new
    // event class needs its own line here: leaving it out still compiles, and the gap shows only
    // when the factory is asked for that class.
    factory.RegisterObject<EventTrail>();
    factory.RegisterObject<EventAnimUpdated>();
    factory.RegisterObject<EventDead>();
    factory.RegisterObject<EventDetach>();
    factory.RegisterObject<EventCrushed>();
    factory.RegisterObject<EventInteractionQuery>();
    factory.RegisterObject<EventHitSuccessful>();
    factory.RegisterObject<EventQueryFaction>();
    factory.RegisterObject<EventQueryIsDead>();
    factory.RegisterObject<EventQueryBlocksHits>();
    factory.RegisterObject<EventQueryCanReceiveHit>();
    factory.RegisterObject<EventChangeBehaviourQuery>();
    factory.RegisterObject<EventChangeExternBhvValidationQuery>();
    factory.RegisterObject<EventTriggerBehaviour>();
    factory.RegisterObject<EventSetDirection>();
    factory.RegisterObject<EventSetTarget>();
    factory.RegisterObject<EventQueryIsSprinting>();
    factory.RegisterObject<EventTrajectorySpawn>();
    factory.RegisterObject<EventDisplayText>();
    factory.RegisterObject<EventPlayerModeChanged>();
    factory.RegisterObject<EventPlayerModeSet>();
    factory.RegisterObject<EventPlayerActivationChanged>();
    factory.RegisterObject<EventPlayerIndexChange>();
    factory.RegisterObject<EventLockPlayers>();
    factory.RegisterObject<EventStopPlayer>();
    factory.RegisterObject<EventZoneTrigger>();
    factory.RegisterObject<EventVirtualLinkBroadcast>();
    factory.RegisterObject<EventVirtualLinkChildQuery>();
    factory.RegisterObject<EventPoolActorRegistration>();
    factory.RegisterObject<EventPoolActorRecycle>();
    factory.RegisterObject<EventTimedSpawnerDataSet>();
    factory.RegisterObject<EventStickOnPolylineChangeEdge>();
    factory.RegisterObject<EventStickOnPolylineUpdate>();
    factory.RegisterObject<EventHanging>();
    factory.RegisterObject<EventHangUpdate>();
    factory.RegisterObject<EventRopeSwingImpulse>();
    factory.RegisterObject<EventWallJump>();
    factory.RegisterObject<EventBlockedByPolyline>();
    factory.RegisterObject<EventPolylineBlockingContact>();
    factory.RegisterObject<EventBouncedOnPolyline>();
    factory.RegisterObject<EventForceStickOnEdge>();
    factory.RegisterObject<EventGetPolylineConstrainedPosition>();
    factory.RegisterObject<EventPhysicsUpdated>();
    factory.RegisterObject<EventQueryPhysicsData>();
    factory.RegisterObject<EventCollide>();
    factory.RegisterObject<EventQueryPhysShape>();
    factory.RegisterObject<EventQuerySnapData>();
    factory.RegisterObject<EventForceOnActor>();
    factory.RegisterObject<EventForceTransfer>();
    factory.RegisterObject<EventPushForce>();
    factory.RegisterObject<EventOrangeContact>();
    factory.RegisterObject<EventQueryWaterInfluence>();
    factory.RegisterObject<EventQueryCanStickOrCollide>();
    factory.RegisterObject<EventQueryCanZoomOnTarget>();
    factory.RegisterObject<EventSetPlayer>();
    factory.RegisterObject<EventSetOriginalSender>();
    factory.RegisterObject<EventFluidCollisionPolylineChanged>();
    // The stims and their acknowledgement.
    factory.RegisterObject<EventStim>();
    // The three stims are registered under their own types; the line for EventStim does not cover
    // them, because each call handles just the class it names.
    factory.RegisterObject<HitStim>();
    factory.RegisterObject<WindStim>();
    factory.RegisterObject<SolidStim>();
    factory.RegisterObject<EventStimNotify>();
    // The game manager's checkpoint events.
    factory.RegisterObject<EventCheckpointReached>();
    factory.RegisterObject<EventPreCheckpointSave>();
    factory.RegisterObject<EventRevertToLastCheckpoint>();
    // Not one of the checkpoint events, although it stands in their group: CheckpointEvents.h
    // declares just the three above.
    factory.RegisterObject<EventUndelaySpawn>();
    // The teleport to an actor, the player's hit points and queries, a
    // mover's target position and Bezier set-up.
    factory.RegisterObject<EventTeleportToActor>();
    factory.RegisterObject<EventPlayerHpChanged>();
    factory.RegisterObject<EventQueryIsDisabled>();
    factory.RegisterObject<EventQueryIsCaught>();
    factory.RegisterObject<EventSetTargetPos>();
    factory.RegisterObject<EventSetupBezier>();
}

} // namespace ZOK
