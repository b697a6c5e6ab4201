#pragma once
// A door that opens once its dance has been danced. Its eyes
// (Bor_DanceEyeComponent) are bound to it and register with it; each eye
// watches one dance stone. When every eye's stone is occupied the door warms
// up, counting 3, 2, 1, 0 on its first linked actor, with the metronome at
// 80 bpm in 4/4 (once in its life); a dance phase of fixed length follows,
// which the eyes' success neither shortens nor lengthens; then, once every
// eye has played its door-open animation, it opens, sets the metronome to
// 120 bpm and snaps every player out of the dance. It sends a character
// entering its trigger zone to the free stone farthest from it, and answers
// a query for a free stone (with none, its anchor position and itself).
//
// States: 0 idle, 1 warm-up, 2 dance, 3 ready for open, 4 open (final).
//
// Bor_DanceDoorComponent_Template's fields: closed, warm-up and open
// animations, the dance duration, then the warm-up duration (seconds). No
// instance record; a checkpoint load returns the door to idle (the timer,
// the countdown step and the tempo flag stay). Main thread only.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimLightComponent;
class LinkComponent;

class Bor_DanceDoorComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_DanceDoorComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_DanceDoorComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    StringID m_closedAnim; // carried by the data; nothing plays it
    StringID m_warmupAnim;
    StringID m_openAnim;
    f32 m_danceDuration = 10.f; // seconds
    f32 m_warmupDuration = 3.f; // seconds
};

class Bor_DanceDoorComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_DanceDoorComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_DanceDoorComponent, MemoryId::mId_Factory)

public:
    enum State : i32 {
        State_Idle = 0,
        State_Warmup = 1,
        State_Dance = 2,
        State_ReadyForOpen = 3,
        State_Open = 4,
    };
    // The anchor a character waits at when every stone is taken.
    static constexpr StringID WaitAnchor{0x7961F90Eu};
    // The countdown's animations, steps 1 to 4 (3, 2, 1 and 0 seconds left).
    static constexpr StringID CountdownAnims[4] = {StringID(0xC522EEE2u), StringID(0xF3F9738Bu), StringID(0x1B400D3Du),
                                                   StringID(0x48B19774u)};
    static constexpr u32 DanceBpm = 80;
    static constexpr u32 OpenBpm = 120;

    Bor_DanceDoorComponent() = default;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorClearComponents() override;
    void onCheckpointLoaded() override { m_state = State_Idle; }
    void onEvent(Event* event) override;

    // Appends an eye (an empty reference is ignored; no duplicate check).
    void registerEye(ActorRef eye);
    // The registered eyes' stone that is free and farthest from the door.
    ActorRef searchEmptyStone() const;
    // The countdown step for the time left: each step played once.
    void updateWarmupCountdown(f32 timeLeft);

    bool isReadyForOpen() const { return m_state == State_ReadyForOpen; }
    bool isOpen() const { return m_state == State_Open; }
    bool warmupIsStarted() const { return m_state == State_Warmup; }
    bool isDancing() const { return m_state == State_Dance; }

    const Bor_DanceDoorComponent_Template* getDoorTemplate() const;
    State getState() const { return m_state; }
    f32 getTimer() const { return m_timer; }
    i32 getCountdownStep() const { return m_countdownStep; }
    const ActorRef& getCountdownActor() const { return m_countdownActor; }
    const Vector<ActorRef, MemoryId::mId_Vector>& getEyes() const { return m_eyes; }

private:
    bool playAnim(const StringID& name);

    AnimLightComponent* m_animComponent = nullptr;
    LinkComponent* m_linkComponent = nullptr;
    State m_state = State_Idle;
    f32 m_timer = 0.f; // seconds left in the warm-up or the dance
    bool m_linkResolved = false;
    ActorRef m_countdownActor;
    i32 m_countdownStep = 0;
    Vector<ActorRef, MemoryId::mId_Vector> m_eyes;
    bool m_musicStarted = false;
};

} // namespace ZOK
