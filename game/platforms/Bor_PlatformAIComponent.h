#pragma once
// A platform in one of four states, closed (0), active or half open (1),
// open (2) and fully open (3), that plays a transition animation each time it
// moves to a neighbouring state. The state it wants comes from three counters
// (activation, open, full open) that the template's six events raise and
// lower, from a hit timer, and from the tree platforms, which set the
// counters from their progress (setState), ask whether it may move (canMove)
// and hand it a position and angle (setTargetCoordinates). While it is open
// the weight on its polylines plays reaction animations; while its own
// bounce trigger bounces it is frozen.
//
// Bor_PlatformAIComponent_Template's record, in order: starts active, starts
// open (truth values); activate event, activate animation, state-1 idle;
// deactivate event, deactivate animation, state-0 idle, deactivate delay
// (seconds), 0/1 may reverse; open event, open animation, state-2 idle,
// loaded idle; close event, close animation, 1/2 may reverse, close delay;
// reacts to hits, hit animation, hit duration (seconds); open-full event,
// to-full animation, state-3 idle; close-full event, from-full animation,
// 3-to-2 may reverse; weight-up and weight-down animations, weight
// threshold; reacts to vacuuming. An event is its class CRC under "NAME" then
// its fields (0xFFFFFFFF alone: none); an animation is a sub-animation name
// (invalid: none). The component stores no field: on every load the state
// comes from the two start flags and every counter and timer starts afresh;
// nothing is kept in checkpoints. Main thread only.
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimatedComponent;
class AnimLightComponent;
class Bor_PlatformTreeComponent_Template;
class Event;
class HitStim;
class PolylineComponent;

class Bor_PlatformAIComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_PlatformAIComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_PlatformAIComponent_Template, MemoryId::mId_Factory)

public:
    // The six events, in record order.
    enum EventSlot { Event_Activate, Event_Deactivate, Event_Open, Event_Close, Event_OpenFull, Event_CloseFull };
    static constexpr u32 EventSlotCount = 6;

    Bor_PlatformAIComponent_Template() = default;
    ~Bor_PlatformAIComponent_Template() override;
    Bor_PlatformAIComponent_Template(const Bor_PlatformAIComponent_Template&) = delete;
    Bor_PlatformAIComponent_Template& operator=(const Bor_PlatformAIComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    const Event* getEvent(EventSlot slot) const { return m_events[slot]; }
    // Owns the event from here on (null: none); the one it held is deleted.
    void setEvent(EventSlot slot, Event* event);

    i32 m_startActive = 0;
    i32 m_startOpen = 0; // wins over m_startActive
    StringID m_activateAnim;
    StringID m_activeIdleAnim;
    StringID m_deactivateAnim;
    StringID m_closedIdleAnim;
    f32 m_deactivateDelay = 0.f; // seconds
    i32 m_activeMayReverse = 0;  // the 0/1 transitions
    StringID m_openAnim;
    StringID m_openIdleAnim;
    StringID m_loadedIdleAnim; // states 2 and 3 while the weight exceeds the threshold
    StringID m_closeAnim;
    i32 m_openMayReverse = 0; // the 1/2 transitions and 2 to 3
    f32 m_closeDelay = 0.f;   // seconds
    i32 m_reactsToHits = 0;
    StringID m_hitAnim;
    f32 m_hitDuration = 5.f; // seconds
    StringID m_toFullAnim;
    StringID m_fullIdleAnim;
    StringID m_fromFullAnim;  // 3 to 2, also played when the open animation ends in state 2
    i32 m_fullMayReverse = 0; // 3 to 2
    StringID m_weightUpAnim;
    StringID m_weightDownAnim;
    f32 m_weightThreshold = 0.f;
    i32 m_reactsToVacuum = 0;

private:
    Event* m_events[EventSlotCount] = {}; // owned
};

class Bor_PlatformAIComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_PlatformAIComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_PlatformAIComponent, MemoryId::mId_Factory)

public:
    enum State { State_Closed = 0, State_Active = 1, State_Open = 2, State_FullOpen = 3 };

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void Update(f32 dt) override;

    // --- counters ---
    void onActivate();
    void onDeactivate();
    void onOpen();
    void onClose();
    void onOpenFull();
    void onCloseFull();
    void onReceiveHit(HitStim* stim);

    // --- the tree platforms ---
    // The counters from the progress along the branch (direction 1 growing,
    // 0 shrinking) against the tree's thresholds (null: its defaults); with
    // restartIdle the state's idle at once, without a transition.
    void setState(i32 direction, f32 progress, i32 restartIdle, const Bor_PlatformTreeComponent_Template* tree);
    // Whether the tree may move the platform now.
    bool canMove(i32 force) const;
    // While locked the tree neither moves the platform nor shows its link.
    i32 isLocked() const { return m_locked; }
    void setLocked(i32 locked) { m_locked = locked ? 1 : 0; }
    // Applied at the next update.
    void setTargetCoordinates(const Vec2d& pos, f32 angle);
    void updateCoordinates(f32 dt);

    // The state the counters and the hit timer ask for.
    i32 evaluateState() const;

    i32 getState() const { return m_state; }
    i32 getDisplayedState() const { return m_displayedState; }
    const StringID& getCurrentAnim() const { return m_currentAnim; }
    i32 getActivationCounter() const { return m_activationCounter; }
    i32 getOpenCounter() const { return m_openCounter; }
    i32 getFullOpenCounter() const { return m_fullOpenCounter; }
    f32 getHitTimer() const { return m_hitTimer; }
    f32 getDelayAccumulator() const { return m_delay; }
    i32 isVacuumed() const { return m_vacuumed; }
    i32 hasPendingCoordinates() const { return m_pendingCoordinates; }

    // Every state reached by any platform since the start of the run, one
    // bit per state (the program's closing report).
    static u32 getStatesReached() { return s_statesReached; }

private:
    const Bor_PlatformAIComponent_Template* getPlatformTemplate() const;
    bool isBouncing() const;
    void setAnim(const StringID& anim);
    // Pair play: from, reversing a running `to` when allowed; false when
    // another animation runs.
    bool playTransition(const StringID& from, const StringID& to, i32 mayReverse);
    // Single play: nothing while an animation is tracked; an invalid one
    // plays the state's idle.
    void playTransition(const StringID& anim);
    void playNewStateIdleAnim();
    // One state toward the wanted one; whether the state changed.
    bool playTransitionToNewState(f32 dt);
    // False while the delay has not passed (dt 0 waits nothing).
    bool waitDelay(f32 dt, f32 delay);
    void onTransitionFinished();
    void setStateValue(i32 state);
    void updateWeight();

    AnimLightComponent* m_animLight = nullptr; // each possibly absent
    AnimatedComponent* m_animated = nullptr;
    PolylineComponent* m_polyline = nullptr;
    ActorComponent* m_bounceTrigger = nullptr; // the actor's Bor_TriggerBounceComponent

    i32 m_activationCounter = 0;
    i32 m_openCounter = 0;
    i32 m_fullOpenCounter = 0;
    f32 m_hitTimer = 0.f; // seconds, may go negative
    f32 m_lastWeight = 0.f;
    i32 m_state = State_Closed;
    i32 m_displayedState = State_Closed; // the state whose idle was last chosen
    StringID m_currentAnim;              // the transition or reaction tracked; invalid: none
    f32 m_delay = 0.f;                   // seconds waited toward a close
    i32 m_vacuumed = 0;                  // never cleared once set
    i32 m_pendingCoordinates = 0;
    i32 m_locked = 0;
    Vec2d m_targetPos;
    f32 m_targetAngle = 0.f; // radians

    static u32 s_statesReached;
};

} // namespace ZOK
