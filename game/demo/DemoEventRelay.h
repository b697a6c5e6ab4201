#pragma once
// DemoEventRelayComponent: the demo's stand-in for a level object that tells
// a player who enters it something: its actor's trigger sends it an
// activated EventTrigger when a player's actor enters, and the relay sends
// that player the template's event, with its own actor as the sender. A
// swing latch (the relay's actor is the swing: the rope's length, the
// maximum angle and the gravity factor), a snap dance that starts on the
// entry and ends danceTime seconds later, or a jump to the collision of the
// frieze the template names in the relay's scene (the point of it under the
// player), or the level's end: endTime seconds after the won level (a
// victory event to the relay's actor), once the heroes' exit animations
// have played, the players back to the world map (the end-of-level
// checkpoint beside the exit completed and saved the level), a bounce
// to another depth layer: a bounce-to-layer event whose target is the
// relay's first linked actor (a bounce event names its target at run time,
// which no cooked trigger event can hold). Or a scale door: the player is
// told to go through it (a
// Bor_EventScaleDoorTrigger of the template's scale, alone, out 2 units to
// the door's right). Or the level's challenges weighed by its medal.
// The demo's swing and bouncers are the game's own now; the swing-latch and
// bounce kinds stay for data that names them, the swing latch as the
// default. The game's dance stone (Bor_DanceStoneComponent) and activation
// stones (Bor_ActivationSequenceStoneComponent) are built too; the water
// road's snap dance and the activation kinds still come from this relay
// until the demo's sections place those instead.
// Or the level's end through the end-of-level map, or a cue passed on once
// (the results stage of demo_data --results).
// The game has no component of its own that sends the scale-door trigger
// (its fields are not cooked, so a plain trigger cannot carry them): the
// relay's scale-door kind is what sends it.
#include "core/id/ObjectRef.h"
#include "core/string/String8.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Actor;
class DemoEventRelayComponent_Template;

class DemoEventRelayComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(DemoEventRelayComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(DemoEventRelayComponent, MemoryId::mId_ConfigTemplate)

public:
    enum Kind : i32 {
        Kind_SwingLatch = 0,
        Kind_SnapDance = 1,
        Kind_JumpToPos = 2,
        Kind_LevelEnd = 3,
        Kind_BounceToLayer = 4,
        // 5 was the page door's stand-in: the door's own trigger sends its
        // travellers now.
        // 6 was the hidden area's entry door: the enter door's own trigger
        // sends its walker, and its animation's polylines give its points.
        Kind_ScaleDoor = 7,
        // An activation stone's step: the player who enters the stone's
        // box activates it (a Bor_EventActivateStone to the relay's own
        // actor on his behalf) when the stone answers that he may.
        Kind_StandOnStone = 8,
        // An activation sequence's trigger without an animation: endTime
        // seconds after the trigger's slots are all full, the activation
        // marker its animation would send, to the relay's own actor, once.
        Kind_ActivationMarker = 9,
        // The level's challenges: the first player who enters the box has
        // the level's medal weigh the level's Glet challenges against the
        // players' level scores (the medal's show event with the challenge
        // flag, the time attack left out, the relay's actor its sender),
        // once; each challenge won is a Brizzle rescued.
        Kind_LevelChallenges = 10,
        // The level's end through the end-of-level map (demo_data
        // --results): the won level asks the game manager to preload the
        // end-of-level map, as the level's medal does, and endTime seconds
        // later, once it has loaded, the game switches to it (the
        // end-of-level checkpoint beside the exit completed and saved the
        // level).
        Kind_LevelEndResults = 11,
        // A cue: endTime seconds after the first activated trigger, one
        // activated trigger to the relay's first linked actor, once (the
        // results stage's cine actor bringing the gauge in).
        Kind_Cue = 12,
        // A slot opened: at its first update, the activation-sequence
        // visual of the relay's own actor is unlocked, once, so that its
        // trigger offers the slot (what a boss's behaviour does; demo_data
        // --friends's stone for the freed friend).
        Kind_OpenSlot = 13
    };

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    // The dance's end, when its time is up.
    void Update(f32 dt) override;

    u32 getSent() const { return m_sent; }

private:
    ObjectRef m_dancer;
    f32 m_danceTimer = 0.f;
    f32 m_endTimer = -1.f; // below 0: no end pending
    bool m_endStarted = false;
    f32 m_cueTimer = -1.f; // below 0: no cue pending
    bool m_cueStarted = false;
    f32 m_markerTimer = 0.f; // seconds since the trigger's slots were all full
    u32 m_sent = 0;          // events sent
};

class DemoEventRelayComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(DemoEventRelayComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(DemoEventRelayComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    // The kind, the rope's length, the maximum angle, the gravity factor,
    // the dance's time, the jump's frieze, the level end's time, the scale
    // door's scale.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return DemoEventRelayComponent::GetClassCRCStatic(); }

    i32 m_kind = DemoEventRelayComponent::Kind_SwingLatch;
    f32 m_length = 3.f;
    f32 m_maxAngle = 0.9f; // radians
    f32 m_gravityFactor = 1.f;
    f32 m_danceTime = 1.5f; // seconds
    String8 m_jumpTarget;   // the frieze's name
    f32 m_endTime = 0.6f;   // seconds
    f32 m_doorScale = 1.f;  // the scale door's, of the player's own
};

} // namespace ZOK
