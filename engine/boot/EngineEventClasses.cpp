/*
 * Fills a caller's ObjectFactory with the engine's event classes, one RegisterObject call per
 * class, so that the factory can create them by class CRC when events are read from data. The code
 * keeps no state of its own: what it enters lives in the factory passed in, so several factories
 * can be filled by calling it once for each. A class has to be entered before data that names it
 * is read through that factory.
 */
#include "engine/boot/EngineEventClasses.h"

#include "core/object/ObjectFactory.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/CameraEvents.h"
#include "engine/events/EventActivate.h"
#include "engine/events/EventShow.h"
#include "engine/events/FriezeEvents.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/events/SequenceEvents.h"
#include "engine/sound/SoundEvents.h"

namespace ZOK {

// Adding or removing a line here means changing EngineEventClassCount in the header by the same
// amount, since this function does not compare the two. The count is the sum of the groups below:
// 1 for Event, then 11, 9, 2, 15, 7, 5 and 4, which makes 54.
void registerEngineEventClasses(ObjectFactory& factory) {
    // Event is entered as a class in its own right, beside the specific ones. The factory gets a
    // create function for the template argument, which needs the complete type, so a new event
    // class also needs its header included above.
    factory.RegisterObject<Event>();
    // Triggers, teleport and actor state.
    factory.RegisterObject<EventTrigger>();
    factory.RegisterObject<EventTeleport>();
    factory.RegisterObject<EventActivateCheckpoint>();
    factory.RegisterObject<EventOnLink>();
    factory.RegisterObject<EventPause>();
    factory.RegisterObject<EventDie>();
    factory.RegisterObject<EventReset>();
    factory.RegisterObject<EventScaleChanged>();
    factory.RegisterObject<EventChildActorDestroyed>();
    factory.RegisterObject<EventGeneric>();
    factory.RegisterObject<EventBossTobbonHit>();
    // Physics and animation.
    factory.RegisterObject<EventAddForce>();
    factory.RegisterObject<EventSetSpeed>();
    factory.RegisterObject<EventUnstick>();
    factory.RegisterObject<EventAnimChanged>();
    factory.RegisterObject<EventSetFloatInput>();
    factory.RegisterObject<EventSetUintInput>();
    factory.RegisterObject<EventResetAfterFxAlpha>();
    factory.RegisterObject<EventShow>();
    factory.RegisterObject<EventActivate>();
    // Collision polylines and friezes.
    factory.RegisterObject<EventStickOnPolyline>();
    factory.RegisterObject<EventDisableCollision>();
    // Sequences.
    factory.RegisterObject<EventSequenceControl>();
    factory.RegisterObject<EventSequenceSetPlayerPos>();
    factory.RegisterObject<EventSequenceSpeedChange>();
    factory.RegisterObject<EventSequenceActivatePlayers>();
    factory.RegisterObject<EventSequenceActorActivate>();
    factory.RegisterObject<EventSequenceActorPrepare>();
    factory.RegisterObject<EventSequenceActorReady>();
    factory.RegisterObject<EventSequenceActorSaveZ>();
    factory.RegisterObject<EventWaitForActor>();
    factory.RegisterObject<EventEndWait>();
    factory.RegisterObject<EventSkipSequence>();
    factory.RegisterObject<EventGoToMainMenu>();
    factory.RegisterObject<EventVideoCapture>();
    factory.RegisterObject<EventPlayMovie>();
    factory.RegisterObject<EventShowScoreboard>();
    // Sound, music and metronome.
    factory.RegisterObject<EventSetBusVolume>();
    factory.RegisterObject<EventSetBusReverb>();
    factory.RegisterObject<EventSetBusFilter>();
    factory.RegisterObject<EventBusMix>();
    factory.RegisterObject<EventPlayMusic>();
    factory.RegisterObject<EventStopMusic>();
    factory.RegisterObject<EventMetronomeSetBPM>();
    // Camera and pad.
    factory.RegisterObject<EventRegisterCameraSubject>();
    factory.RegisterObject<EventCameraShake>();
    factory.RegisterObject<EventCameraIgnoreShake>();
    factory.RegisterObject<EventPadRumbleStart>();
    factory.RegisterObject<EventPadRumbleStop>();
    // The animation markers' events (AnimMarkerEvent and AnimPartitionEvent
    // are not made from data).
    factory.RegisterObject<AnimFXEvent>();
    factory.RegisterObject<AnimAnimationEvent>();
    factory.RegisterObject<AnimGameplayEvent>();
    factory.RegisterObject<AnimPolylineEvent>();
}

} // namespace ZOK
