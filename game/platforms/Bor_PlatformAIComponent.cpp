/*
 * Runs a platform through four states, from closed over active and open to fully open, in steps
 * driven by counters. Events, hits and setState change the counters or the hit timer;
 * evaluateState derives the wanted state from them, and Update moves m_state one neighbour at a
 * time toward it, starting a transition animation for each step. m_currentAnim names the
 * transition or reaction in progress and blocks others while it is set; idle animations leave it
 * empty. m_state changes when a transition starts, whereas m_displayedState generally follows when
 * an idle begins, and canMove and updateWeight go by the displayed one.
 */
#include "game/platforms/Bor_PlatformAIComponent.h"

#include "core/object/ClassCRC.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/Event.h"
#include "game/events/Bor_BounceTriggerAccess.h"
#include "game/events/Bor_ShooterEvents.h"
#include "game/platforms/Bor_PlatformTreeComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/platforms/PolylineComponent.h"
#include "gameplay/triggers/TriggerComponent.h"

namespace ZOK {

// One mask for every platform together, with bit n set once some platform has entered state n.
u32 Bor_PlatformAIComponent::s_statesReached = 0;

namespace {
constexpr u32 BounceTriggerClassCRC = ClassCRC::hash("Bor_TriggerBounceComponent");
} // namespace

Bor_PlatformAIComponent_Template::~Bor_PlatformAIComponent_Template() {
    // The template owns its events.
    for (Event*& event : m_events) {
        delete event;
        event = nullptr;
    }
}

void Bor_PlatformAIComponent_Template::setEvent(EventSlot slot, Event* event) {
    // Takes ownership of the new event. Without this test, setting the same pointer again would
    // delete the event and then keep the dangling pointer.
    if (m_events[slot] == event)
        return;
    delete m_events[slot];
    m_events[slot] = event;
}

void Bor_PlatformAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // The event slots are polymorphic, so they go through the factory. They are interleaved with
    // the plain fields in the order of the record, which has to stay as it is because no names are
    // passed.
    ObjectFactory* events = triggerEventFactory();
    serializer->Serialize(nullptr, m_startActive);
    serializer->Serialize(nullptr, m_startOpen);
    serializer->SerializeObject(nullptr, m_events[Event_Activate], events, flags);
    serializer->Serialize(nullptr, m_activateAnim);
    serializer->Serialize(nullptr, m_activeIdleAnim);
    serializer->SerializeObject(nullptr, m_events[Event_Deactivate], events, flags);
    serializer->Serialize(nullptr, m_deactivateAnim);
    serializer->Serialize(nullptr, m_closedIdleAnim);
    serializer->Serialize(nullptr, m_deactivateDelay);
    serializer->Serialize(nullptr, m_activeMayReverse);
    serializer->SerializeObject(nullptr, m_events[Event_Open], events, flags);
    serializer->Serialize(nullptr, m_openAnim);
    serializer->Serialize(nullptr, m_openIdleAnim);
    serializer->Serialize(nullptr, m_loadedIdleAnim);
    serializer->SerializeObject(nullptr, m_events[Event_Close], events, flags);
    serializer->Serialize(nullptr, m_closeAnim);
    serializer->Serialize(nullptr, m_openMayReverse);
    serializer->Serialize(nullptr, m_closeDelay);
    serializer->Serialize(nullptr, m_reactsToHits);
    serializer->Serialize(nullptr, m_hitAnim);
    serializer->Serialize(nullptr, m_hitDuration);
    serializer->SerializeObject(nullptr, m_events[Event_OpenFull], events, flags);
    serializer->Serialize(nullptr, m_toFullAnim);
    serializer->Serialize(nullptr, m_fullIdleAnim);
    serializer->SerializeObject(nullptr, m_events[Event_CloseFull], events, flags);
    serializer->Serialize(nullptr, m_fromFullAnim);
    serializer->Serialize(nullptr, m_fullMayReverse);
    serializer->Serialize(nullptr, m_weightUpAnim);
    serializer->Serialize(nullptr, m_weightDownAnim);
    serializer->Serialize(nullptr, m_weightThreshold);
    serializer->Serialize(nullptr, m_reactsToVacuum);
}

ActorComponent* Bor_PlatformAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_PlatformAIComponent();
}

u32 Bor_PlatformAIComponent_Template::getComponentClassCRC() const {
    return Bor_PlatformAIComponent::GetClassCRCStatic();
}

const Bor_PlatformAIComponent_Template* Bor_PlatformAIComponent::getPlatformTemplate() const {
    return DynamicCast<Bor_PlatformAIComponent_Template>(m_template);
}

void Bor_PlatformAIComponent::onActorLoaded(Pickable::HotReloadType) {
    const Bor_PlatformAIComponent_Template* tpl = getPlatformTemplate();
    if (!m_actor || !tpl)
        return;
    m_animLight = m_actor->GetComponent<AnimLightComponent>();
    m_animated = m_actor->GetComponent<AnimatedComponent>();
    m_polyline = m_actor->GetComponent<PolylineComponent>();
    // The bounce trigger is a kind of the doors' folder: known here by its
    // class alone.
    m_bounceTrigger = m_actor->getComponentFromStaticClassCRC(BounceTriggerClassCRC);
    // Registration is by class alone and may let through events that differ in content; onEvent
    // compares them with the configured ones.
    for (u32 i = 0; i < Bor_PlatformAIComponent_Template::EventSlotCount; ++i)
        if (const Event* event = tpl->getEvent(Bor_PlatformAIComponent_Template::EventSlot(i)))
            m_actor->registerEvent(event->GetObjectClassCRC(), this);
    if (tpl->m_reactsToHits)
        m_actor->registerEvent(HitStim::GetClassCRCStatic(), this);
    if (tpl->m_reactsToVacuum)
        m_actor->registerEvent(Bor_EventHasBeenVacuumed::GetClassCRCStatic(), this);

    // Nothing survives a load: the state comes from the two start flags.
    m_activationCounter = tpl->m_startActive || tpl->m_startOpen ? 1 : 0;
    // A platform that starts open also counts as activated, since evaluateState asks for
    // activation before it looks at the open counter. With just the start-open flag the counters
    // are 1, 1 and 0, which gives the open state.
    m_openCounter = tpl->m_startOpen ? 1 : 0;
    m_fullOpenCounter = 0;
    m_hitTimer = 0.f;
    m_lastWeight = 0.f;
    m_currentAnim = StringID();
    m_delay = 0.f;
    m_vacuumed = 0;
    m_pendingCoordinates = 0;
    m_targetPos = Vec2d();
    m_targetAngle = 0.f;
    // The state has to be set first: the idle animation is chosen from it. Loading jumps straight
    // to the state, with no transition played.
    setStateValue(evaluateState());
    playNewStateIdleAnim();
}

void Bor_PlatformAIComponent::onEvent(Event* event) {
    const Bor_PlatformAIComponent_Template* tpl = getPlatformTemplate();
    if (!event || !tpl)
        return;
    typedef Bor_PlatformAIComponent_Template T;
    const auto matches = [&](T::EventSlot slot) {
        const Event* wanted = tpl->getEvent(slot);
        return wanted && AIUtils::matchEvent(wanted, event);
    };
    // The first matching slot wins, so an event configured for two slots acts for the earlier one.
    // A handler changes no animation itself; the next Update that runs its transitions picks the
    // change up.
    if (matches(T::Event_Activate))
        onActivate();
    else if (matches(T::Event_Deactivate))
        onDeactivate();
    else if (matches(T::Event_Open))
        onOpen();
    else if (matches(T::Event_Close))
        onClose();
    else if (matches(T::Event_OpenFull))
        onOpenFull();
    else if (matches(T::Event_CloseFull))
        onCloseFull();
    else if (HitStim* hit = DynamicCast<HitStim>(event))
        onReceiveHit(hit);
    else if (DynamicCast<Bor_EventHasBeenVacuumed>(event))
        m_vacuumed = 1;
}

// The counters never go below 0.
static void lowerCounter(i32& counter) {
    // A surplus closing event is dropped instead of being owed, so the next opening event still
    // takes the counter from 0 to 1.
    if (counter > 0)
        --counter;
}

// Requests are counted, not flagged: after two activations, one deactivation leaves the platform
// active and the second one closes it.
void Bor_PlatformAIComponent::onActivate() { ++m_activationCounter; }
void Bor_PlatformAIComponent::onDeactivate() { lowerCounter(m_activationCounter); }
void Bor_PlatformAIComponent::onOpen() { ++m_openCounter; }
void Bor_PlatformAIComponent::onClose() { lowerCounter(m_openCounter); }
void Bor_PlatformAIComponent::onOpenFull() { ++m_fullOpenCounter; }
void Bor_PlatformAIComponent::onCloseFull() { lowerCounter(m_fullOpenCounter); }

void Bor_PlatformAIComponent::onReceiveHit(HitStim*) {
    const Bor_PlatformAIComponent_Template* tpl = getPlatformTemplate();
    // A further hit restarts the full duration. The counters are left alone, so the platform
    // returns to the state they ask for once the time is up.
    if (tpl && tpl->m_reactsToHits)
        m_hitTimer = tpl->m_hitDuration;
}

i32 Bor_PlatformAIComponent::evaluateState() const {
    // A hit overrides the counters in both directions: it pulls an open platform back to active
    // and raises a closed one to it.
    if (m_hitTimer > 0.f)
        return State_Active;
    // The counters are tested as a chain, where a later one matters only if those before it are
    // above zero. An open counter of 2 with an activation counter of 0 still means closed.
    if (m_activationCounter == 0)
        return State_Closed;
    if (m_openCounter == 0)
        return State_Active;
    if (m_fullOpenCounter == 0)
        return State_Open;
    return State_FullOpen;
}

void Bor_PlatformAIComponent::setState(i32 direction, f32 progress, i32 restartIdle,
                                       const Bor_PlatformTreeComponent_Template* tree) {
    // Stands in when the caller has no tree template, so the thresholds then come from that
    // class's default values.
    static const Bor_PlatformTreeComponent_Template defaults;
    const Bor_PlatformTreeComponent_Template& t = tree ? *tree : defaults;
    i32 result;
    // Two pairs of thresholds: growing and shrinking cross at other points.
    if (direction)
        result = progress > t.m_openingOpenLevel ? State_Open
                                                 : (progress > t.m_openingHalfLevel ? State_Active : State_Closed);
    else
        result = progress < t.m_closingClosedLevel ? State_Closed
                                                   : (progress < t.m_closingHalfLevel ? State_Active : State_Open);
    // Overwrites whatever the events had counted. Without restartIdle this is all that happens,
    // and Update then plays the transitions toward the new state.
    m_activationCounter = result == State_Closed ? 0 : 1;
    m_openCounter = result == State_Open ? 1 : 0;
    // Jumps to the state at once: a transition in progress is forgotten and the idle replaces it.
    if (restartIdle) {
        setStateValue(result);
        m_currentAnim = StringID();
        playNewStateIdleAnim();
    }
}

bool Bor_PlatformAIComponent::canMove(i32 force) const {
    if (m_vacuumed || m_locked)
        return false;
    // Force ignores the displayed state and a running open or close animation, but a vacuumed,
    // locked or bouncing platform stays put even then.
    if (force)
        return !isBouncing();
    const Bor_PlatformAIComponent_Template* tpl = getPlatformTemplate();
    if (m_displayedState != State_Closed && m_displayedState != State_Active)
        return false;
    // The displayed state still says active while the opening animation runs, so the animation has
    // to be checked as well.
    if (tpl && m_currentAnim.isValid() && (m_currentAnim == tpl->m_openAnim || m_currentAnim == tpl->m_closeAnim))
        return false;
    return !isBouncing();
}

// Kept until updateCoordinates applies it in Update. Of several calls before that, the last one
// counts.
void Bor_PlatformAIComponent::setTargetCoordinates(const Vec2d& pos, f32 angle) {
    m_targetPos = pos;
    m_targetAngle = angle;
    m_pendingCoordinates = 1;
}

void Bor_PlatformAIComponent::updateCoordinates(f32) {
    if (!m_pendingCoordinates || !m_actor)
        return;
    m_actor->set2DPos(m_targetPos);
    m_actor->setAngle(m_targetAngle);
    m_pendingCoordinates = 0;
}

// The trigger's class is not known here, so the question goes through the access object; without
// one the platform counts as not bouncing.
bool Bor_PlatformAIComponent::isBouncing() const {
    if (!m_bounceTrigger)
        return false;
    const Bor_BounceTriggerAccess* access = Bor_BounceTriggerAccess::get();
    return access && access->isBouncing(m_bounceTrigger);
}

void Bor_PlatformAIComponent::setAnim(const StringID& anim) {
    // An invalid name leaves the animation that is playing untouched, which lets templates omit
    // animations.
    if (m_animLight && anim.isValid())
        m_animLight->setAnim(anim, 0xFFFFFFFFu);
}

void Bor_PlatformAIComponent::setStateValue(i32 state) {
    m_state = state;
    // The range test keeps the shift valid for the mask; m_state itself takes the value unchecked.
    if (state >= State_Closed && state <= State_FullOpen)
        s_statesReached |= 1u << u32(state);
}

// Tries to start the animation named by from, where to is the one that runs the opposite way. True
// means the caller may change state, false that another animation must finish first.
bool Bor_PlatformAIComponent::playTransition(const StringID& from, const StringID& to, i32 mayReverse) {
    const Bor_PlatformAIComponent_Template* tpl = getPlatformTemplate();
    // Weight reactions are mere decoration and give way to a change of state.
    if (tpl && m_currentAnim.isValid() &&
        (m_currentAnim == tpl->m_weightUpAnim || m_currentAnim == tpl->m_weightDownAnim))
        m_currentAnim = StringID();
    // With an invalid from, m_currentAnim stays empty and the result is still true: the state
    // changes without an animation, and the caller sees from the empty name that it has to play
    // the idle.
    if (!m_currentAnim.isValid()) {
        m_currentAnim = from;
        setAnim(from);
        return true;
    }
    if (mayReverse && m_currentAnim == to) {
        m_currentAnim = from;
        if (!m_animLight)
            return true;
        // Read before the switch, as afterwards the time belongs to the new animation.
        const f32 t = m_animLight->getCurTime(0);
        if (const SubAnim* sub = m_animLight->getSubAnimSet().getSubAnim(from)) {
            // Run back from the same point: the request is committed at once
            // so that the time lands on the new animation.
            m_animLight->setAnim(from, 0xFFFFFFFFu);
            m_animLight->processAnim();
            const SubAnim_Template* st = sub->getTemplate();
            // The mirrored time: 0.5 into the old animation becomes 1.5 in a new one of length 2,
            // so the platform turns around where it is instead of jumping. This fits when both
            // animations have the same length.
            if (st)
                m_animLight->setCurTime((st->m_stop - st->m_start) - t, 0);
        }
        return true;
    }
    return false;
}

// The variant for animations that carry no change of state. It never interrupts: a current
// transition or reaction makes it do nothing.
void Bor_PlatformAIComponent::playTransition(const StringID& anim) {
    if (m_currentAnim.isValid())
        return;
    if (anim.isValid()) {
        m_currentAnim = anim;
        setAnim(anim);
    } else {
        playNewStateIdleAnim();
    }
}

void Bor_PlatformAIComponent::playNewStateIdleAnim() {
    const Bor_PlatformAIComponent_Template* tpl = getPlatformTemplate();
    // The displayed state catches up here, even when there is no template to take an idle from.
    m_displayedState = m_state;
    if (!tpl)
        return;
    // Uses the weight remembered by updateWeight, not the present one, and has to exceed the
    // threshold; an equal weight still counts as unloaded.
    const bool loaded = m_lastWeight > tpl->m_weightThreshold;
    switch (m_state) {
    case State_Closed:
        setAnim(tpl->m_closedIdleAnim);
        break;
    case State_Active:
        setAnim(tpl->m_activeIdleAnim);
        break;
    case State_Open:
        setAnim(loaded ? tpl->m_loadedIdleAnim : tpl->m_openIdleAnim);
        break;
    default:
        setAnim(loaded ? tpl->m_loadedIdleAnim : tpl->m_fullIdleAnim);
        break;
    }
}

bool Bor_PlatformAIComponent::waitDelay(f32 dt, f32 delay) {
    // A zero dt means do not wait; onTransitionFinished uses it to chain the next step directly.
    // Otherwise time adds up over calls: with a delay of 0.5 and frames of 0.2 seconds, the third
    // call returns true.
    if (dt == 0.f)
        return true;
    m_delay += dt;
    return m_delay >= delay;
}

// Takes at most one step. From closed to fully open it needs three, through active and open, and
// the steps in between wait until playTransition accepts them. Returns whether m_state changed.
bool Bor_PlatformAIComponent::playTransitionToNewState(f32 dt) {
    const Bor_PlatformAIComponent_Template* tpl = getPlatformTemplate();
    const i32 wanted = evaluateState();
    if (!tpl || wanted == m_state)
        return false;
    const i32 start = m_state;
    i32 next = m_state;
    switch (m_state) {
    case State_Closed:
        if (playTransition(tpl->m_activateAnim, tpl->m_deactivateAnim, tpl->m_activeMayReverse))
            next = State_Active;
        break;
    case State_Active:
        if (wanted < State_Active) {
            // Leaves before m_delay is reset below, so the waiting time is kept for the next
            // frame.
            if (!waitDelay(dt, tpl->m_deactivateDelay))
                return false;
            if (playTransition(tpl->m_deactivateAnim, tpl->m_activateAnim, tpl->m_activeMayReverse))
                next = State_Closed;
        } else if (playTransition(tpl->m_openAnim, tpl->m_closeAnim, tpl->m_openMayReverse)) {
            next = State_Open;
        }
        break;
    case State_Open:
        if (wanted < State_Open) {
            if (m_hitTimer > 0.f) {
                // A hit does not wait for the close delay or for the current animation. The name
                // must be cleared first, or playTransition would refuse the hit animation.
                m_currentAnim = StringID();
                playTransition(tpl->m_hitAnim);
                next = State_Active;
            } else {
                if (!waitDelay(dt, tpl->m_closeDelay))
                    return false;
                if (playTransition(tpl->m_closeAnim, tpl->m_openAnim, tpl->m_openMayReverse))
                    next = State_Active;
            }
        } else if (playTransition(tpl->m_toFullAnim, tpl->m_fromFullAnim, tpl->m_openMayReverse)) {
            next = State_FullOpen;
        }
        break;
    default:
        if (playTransition(tpl->m_fromFullAnim, tpl->m_toFullAnim, tpl->m_fullMayReverse))
            next = State_Open;
        break;
    }
    // The wait belongs to one step; the next delayed step starts counting from zero.
    m_delay = 0.f;
    if (next == start)
        return false;
    setStateValue(next);
    // A transition without an animation of its own has nothing whose end
    // would show the new state: its idle plays at once.
    if (!m_currentAnim.isValid())
        playNewStateIdleAnim();
    return true;
}

void Bor_PlatformAIComponent::onTransitionFinished() {
    const Bor_PlatformAIComponent_Template* tpl = getPlatformTemplate();
    if (tpl && tpl->m_openAnim.isValid() && m_currentAnim == tpl->m_openAnim) {
        m_currentAnim = StringID();
        // The counters may have changed while the opening animation ran, so the wanted state is
        // worked out again.
        const i32 wanted = evaluateState();
        if (wanted == State_FullOpen) {
            // The to-full animation is skipped.
            setStateValue(State_FullOpen);
            playNewStateIdleAnim();
            return;
        }
        if (wanted == State_Open) {
            setStateValue(State_Open);
            m_displayedState = State_Open;
            playTransition(tpl->m_fromFullAnim);
            return;
        }
    }
    // Cleared before the next step is tried, since playTransition would otherwise take the
    // finished animation for a running one. If no step follows, the name is still empty and the
    // idle of the reached state plays.
    m_currentAnim = StringID();
    playTransitionToNewState(0.f);
    if (!m_currentAnim.isValid())
        playNewStateIdleAnim();
}

void Bor_PlatformAIComponent::updateWeight() {
    const Bor_PlatformAIComponent_Template* tpl = getPlatformTemplate();
    if (!tpl || !m_polyline || m_displayedState < State_Open)
        return;
    const f32 w = m_polyline->getWeight();
    // The previous weight decides whether there is a reaction. With a threshold of 10, going from
    // 5 to 12 is merely remembered, from 12 to 15 plays the up animation and from 15 to 0 the down
    // one.
    if (w != m_lastWeight && m_lastWeight >= tpl->m_weightThreshold) {
        const StringID& reaction = w > m_lastWeight ? tpl->m_weightUpAnim : tpl->m_weightDownAnim;
        // The same reaction is already running: it is rewound and its name cleared, so that the
        // call below can start it again.
        if (reaction.isValid() && m_currentAnim == reaction) {
            m_currentAnim = StringID();
            if (m_animLight)
                m_animLight->resetCurTime();
        }
        playTransition(reaction);
    }
    // Updated last, because the comparison above needs the old weight. While the platform shows
    // less than open, the function returns early and the old value stays.
    m_lastWeight = w;
}

void Bor_PlatformAIComponent::Update(f32 dt) {
    // A bounce suspends everything else: the current transition is dropped, the hit timer and
    // delays stand still, and target coordinates stay pending until it is over.
    if (isBouncing()) {
        m_currentAnim = StringID();
        m_displayedState = m_state;
        return;
    }
    updateCoordinates(dt);
    // May run below zero without effect, as the timer is only ever tested for being above it.
    m_hitTimer -= dt;
    // A transition started in this frame is not tested for its end until the next one. Weight
    // comes last, so changes of state get the first claim on m_currentAnim.
    const bool changed = playTransitionToNewState(dt);
    if (!changed && m_currentAnim.isValid() && AIUtils::isAnimFinished(m_animLight, m_animated))
        onTransitionFinished();
    updateWeight();
}

} // namespace ZOK
