/*
 * Runs a trigger from three entries that end in sendEvent: Update compares the detector's list
 * with last frame's copy, onEvent reacts to registered events, and onCheckpointLoaded can replay
 * an earlier firing. The overload taking an enter flag picks the event; the one taking an Event
 * records the firing, then delivers synchronously to the targets set in the template.
 * onActorLoaded has to run first, because it makes the event copies, finds the detector and link,
 * and registers for events. m_triggered is shared by all paths and, with triggerOnce, blocks
 * further enter firings from Update and onEvent.
 */
#include "gameplay/triggers/TriggerComponent.h"

#include <cstdio>

#include "core/object/BinaryClone.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/ActorsManager.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventManager.h"
#include "engine/events/FriezeEvents.h"
#include "gameplay/events/EventDelayHandler.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "gameplay/triggers/ShapeDetectorComponent.h"

namespace ZOK {

ObjectFactory* triggerEventFactory() {
    ActorsManager* actors = ActorsManager::instance();
    return actors ? actors->getEventsFactoryPtr() : nullptr;
}

// CreateNewObject gives an object of the prototype's own class, and BinaryClone then fills it from
// the prototype's serialized fields. The caller owns the result.
Event* cloneTriggerEvent(const Event* prototype) {
    if (!prototype)
        return nullptr;
    Event* clone = DynamicCast<Event>(prototype->CreateNewObject());
    if (clone)
        BinaryClone<Event>(const_cast<Event*>(prototype), clone); // written, not changed
    return clone;
}

// --- template ------------------------------------------------------------------------

TriggerComponent_Template::~TriggerComponent_Template() {
    delete m_onEnterEvent;
    delete m_onExitEvent;
}

// Takes ownership of the event and deletes the one held before. With null, components loaded
// afterwards have no enter event to deliver.
void TriggerComponent_Template::setOnEnterEvent(Event* event) {
    delete m_onEnterEvent;
    m_onEnterEvent = event;
}

void TriggerComponent_Template::setOnExitEvent(Event* event) {
    delete m_onExitEvent;
    m_onExitEvent = event;
}

// The order of these calls is the order in which the fields are read or written, so reordering
// them changes the data layout.
void TriggerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_activateChildren);
    serializer->Serialize(nullptr, m_triggerOnce);
    serializer->Serialize(nullptr, m_resetOnCheckpoint);
    serializer->Serialize(nullptr, m_retriggerOnExit);
    serializer->Serialize(nullptr, m_useDetector);
    serializer->Serialize(nullptr, m_triggerOnHit);
    serializer->Serialize(nullptr, m_triggerOnWind);
    serializer->Serialize(nullptr, m_triggerOnCrush);
    serializer->Serialize(nullptr, m_sendToSelf);
    serializer->Serialize(nullptr, m_sendToChildren);
    serializer->Serialize(nullptr, m_sendToParent);
    serializer->Serialize(nullptr, m_sendToActivator);
    serializer->Serialize(nullptr, m_sendToGameManager);
    serializer->Serialize(nullptr, m_broadcast);
    serializer->Serialize(nullptr, m_perActor);
    serializer->Serialize(nullptr, m_triggerOnEventTrigger);
    ObjectFactory* events = triggerEventFactory();
    serializer->SerializeObject(nullptr, m_onEnterEvent, events, flags);
    serializer->SerializeObject(nullptr, m_onExitEvent, events, flags);
    // Stands after the two event objects, apart from the other flags; moving it up to them would
    // shift the events in the stream.
    serializer->Serialize(nullptr, m_sendWhileInside);
}

ActorComponent* TriggerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) TriggerComponent();
}

u32 TriggerComponent_Template::getComponentClassCRC() const { return TriggerComponent::GetClassCRCStatic(); }

// --- component -----------------------------------------------------------------------

TriggerComponent::~TriggerComponent() {
    clear();
    // Only the two event copies are owned. The detector and link pointers refer to components of
    // the actor and are left alone.
    delete m_enterEvent;
    delete m_exitEvent;
}

// Forgets the firing and last frame's list, but keeps m_disabled, m_lastActivator and the event
// copies.
void TriggerComponent::clear() {
    m_triggered = 0;
    m_previous.clear();
}

void TriggerComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    if (flags & ESerializeFlag_DataOrEdit)
        serializer->Serialize(nullptr, m_replayOnCheckpoint);
    if (flags & ESerializeFlag_Checkpoint) {
        serializer->Serialize(nullptr, m_triggered);
        // The reference travels as its plain u32 value and is rebuilt only when reading, so
        // writing a checkpoint leaves m_lastActivator untouched.
        u32 activator = m_lastActivator.getValue();
        serializer->Serialize(nullptr, activator);
        if (serializer->isReading())
            m_lastActivator = ObjectRef(activator);
    }
}

void TriggerComponent::onActorLoaded(Pickable::HotReloadType) {
    const TriggerComponent_Template* tpl = getTriggerTemplate();
    // Loading can happen again on the same component, so earlier copies are freed first. Each
    // trigger needs copies of its own because sendEvent writes sender, activator and position into
    // them, and the template's events must stay as configured.
    delete m_enterEvent;
    delete m_exitEvent;
    m_enterEvent = tpl ? cloneTriggerEvent(tpl->m_onEnterEvent) : nullptr;
    m_exitEvent = tpl ? cloneTriggerEvent(tpl->m_onExitEvent) : nullptr;
    if (!m_actor || !tpl)
        return;
    m_detector = m_actor->GetComponent<DetectorComponent>();
    // Null when the actor's detector is of another kind; sendEvent then leaves the trigger
    // position unset.
    m_shapeDetector = DynamicCast<ShapeDetectorComponent>(m_detector);
    m_playerDetector = DynamicCast<PlayerDetectorComponent>(m_detector);
    m_link = m_actor->GetComponent<LinkComponent>();
    // Registered whatever the template says, so any trigger can be switched off and on. The
    // registrations below follow the same template flags that onEvent tests.
    m_actor->registerEvent(EventDisableCollision::GetClassCRCStatic(), this);
    if (tpl->m_triggerOnEventTrigger)
        m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    if (tpl->m_triggerOnHit)
        m_actor->registerEvent(HitStim::GetClassCRCStatic(), this);
    if (tpl->m_triggerOnWind)
        m_actor->registerEvent(WindStim::GetClassCRCStatic(), this);
    if (tpl->m_triggerOnCrush) {
        m_actor->registerEvent(EventInteractionQuery::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventCrushed::GetClassCRCStatic(), this);
    }
    if (tpl->m_activateChildren)
        m_actor->registerEvent(EventOnLink::GetClassCRCStatic(), this);
}

void TriggerComponent::onSceneActive() {
    const TriggerComponent_Template* tpl = getTriggerTemplate();
    if (tpl && tpl->m_activateChildren)
        m_activation.deactivateChildren(m_link);
}

void TriggerComponent::Update(f32) {
    const TriggerComponent_Template* tpl = getTriggerTemplate();
    // Without a detector there is nothing to compare (bad data); impacts
    // and events still work.
    if (!tpl || m_disabled || !tpl->m_useDetector || !m_detector)
        return;
    // Must run before m_previous is refreshed, since the difference between the two lists is what
    // makes enters and exits. It gets the detector's own list, not a copy, and may empty it.
    checkSendEvent(m_detector->getActorsInside());
    // Copied in place: the list keeps its storage between frames.
    const DetectedActorList& now = m_detector->getActorsInside();
    m_previous.clear();
    for (u32 i = 0; i < now.size(); ++i)
        m_previous.push_back(now[i]);
}

// Enters are handled before exits. With perActor each arrival and departure counts by itself;
// without it only the change between an empty and an occupied list counts. For example, going from
// {A, B} to {B} sends an exit for A with perActor and nothing without it.
void TriggerComponent::checkSendEvent(DetectedActorList& current) {
    const TriggerComponent_Template* tpl = getTriggerTemplate();
    if (!tpl)
        return;
    // Tested once ahead of the loop, so with triggerOnce two actors arriving in the same frame
    // both send the enter event. Exits below are not held back by this test.
    if (!(tpl->m_triggerOnce && m_triggered)) {
        if (tpl->m_perActor) {
            for (u32 i = 0; i < current.size(); ++i)
                if (tpl->m_sendWhileInside || m_previous.find(current[i]) < 0)
                    sendEvent(current[i], 1, 0);
        } else if (m_previous.empty() && !current.empty()) {
            // Only the first actor in the list is named as activator, whereas the matching exit
            // further down is sent once for each actor of the previous list.
            sendEvent(current[0], 1, 0);
        }
    }
    bool reset = false;
    if (tpl->m_perActor) {
        for (u32 i = 0; i < m_previous.size(); ++i)
            if (current.find(m_previous[i]) < 0) {
                sendEvent(m_previous[i], 0, 0);
                if (tpl->m_retriggerOnExit) {
                    // Has to come after sendEvent, which sets m_triggered to 1 for exits as well
                    // as enters. Cleared earlier, the one-shot trigger would stay spent.
                    m_triggered = 0;
                    reset = true;
                }
            }
    } else if (!m_previous.empty() && current.empty()) {
        for (u32 i = 0; i < m_previous.size(); ++i) {
            sendEvent(m_previous[i], 0, 0);
            if (tpl->m_retriggerOnExit) {
                m_triggered = 0;
                reset = true;
            }
        }
    }
    // Emptying the detector's list makes Update store an empty m_previous, so actors that are
    // still inside count as arrivals next frame. With {A, B} before and {B} now, A exits, and B
    // enters again once the detector next reports it.
    if (reset && !current.empty())
        current.clear();
}

void TriggerComponent::sendEvent(ActorRef activator, int enter, int fromCheckpoint) {
    const TriggerComponent_Template* tpl = getTriggerTemplate();
    Event* event = enter ? m_enterEvent : m_exitEvent;
    // Without an event the firing still matters if it has children to activate. Otherwise nothing
    // is recorded: m_triggered and m_lastActivator keep their values.
    if (!event && !(tpl && tpl->m_activateChildren))
        return;
    sendEvent(activator, event, fromCheckpoint);
}

namespace {

// The actor named by the parent bind, else the binding's parent actor.
Actor* triggerParent(const Actor* actor) {
    // A bind whose parent reference does not resolve to an actor also falls through to the
    // binding's parent.
    if (const ActorBind* bind = actor->getParentBind())
        if (Actor* parent = ActorRef(bind->getParent()).getActor())
            return parent;
    return ActorRef(actor->getBinding()->getParent()).getActor();
}

} // namespace

void TriggerComponent::sendEvent(ActorRef activator, Event* event, int fromCheckpoint) {
    const TriggerComponent_Template* tpl = getTriggerTemplate();
    if (!tpl || !m_actor)
        return;
    // The depth is 0 for an outermost firing, so depths 0 to 8 go through and the tenth nested one
    // is dropped. The test comes before any state changes, so a dropped firing leaves m_triggered
    // and m_lastActivator as they were.
    if (m_firingDepth > MaxFiringDepth) {
        // Receivers answering back without end: this firing goes no further.
        ++m_droppedFirings;
        std::fprintf(stderr, "Trigger of actor 0x%08X fired more than %u deep in its own deliveries: dropped\n",
                     m_actor->getRef().getValue(), MaxFiringDepth);
        return;
    }
    m_lastActivator = activator.getObjectRef();
    if (tpl->m_activateChildren)
        m_activation.activateChildrenIfNeeded(m_link);
    // Set before any delivery, so that a receiver calling back into a one-shot trigger finds it
    // already fired and onEvent ignores it. A firing without an event ends just below, having only
    // activated the children.
    m_triggered = 1;
    if (!event)
        return;
    // Every path from here must reach the decrement at the end; a return in between would leave
    // the depth raised for good and in time block all firings.
    ++m_firingDepth;
    event->setSender(m_actor->getRef());
    event->setActivator(activator.getObjectRef());
    event->setFromCheckpoint(fromCheckpoint);
    Actor* activatorActor = activator.getActor();
    // Only an EventTrigger carries a position, given relative to the shape detector's reference
    // point. It needs both a live activator and a shape detector.
    if (EventTrigger* trigger = DynamicCast<EventTrigger>(event))
        if (activatorActor && m_shapeDetector)
            trigger->m_position = m_shapeDetector->getRefPos(activatorActor->get2DPos());
    if (tpl->m_sendToSelf)
        m_actor->onEvent(event);
    if (tpl->m_sendToActivator)
        if (Actor* target = activator.getActor())
            target->onEvent(event);
    if (tpl->m_sendToChildren && m_link) {
        ZOK_ASSERT_MSG(EventDelayHandler::instance(), "the game's hook object makes the event delay handler");
        if (EventDelayHandler* delays = EventDelayHandler::instance())
            delays->sendEventToChildren(m_link, event, 1);
    }
    if (tpl->m_sendToParent)
        if (Actor* parent = triggerParent(m_actor))
            parent->onEvent(event);
    if (tpl->m_sendToGameManager)
        if (GameManager* game = GameManager::instance())
            game->onEvent(event);
    if (tpl->m_broadcast)
        if (EventManager* manager = EventManager::instance())
            manager->broadcastEvent(event);
    --m_firingDepth;
}

void TriggerComponent::onEvent(Event* event) {
    const TriggerComponent_Template* tpl = getTriggerTemplate();
    if (!event || !tpl || !m_actor)
        return;
    if (tpl->m_activateChildren)
        m_activation.onEvent(event);
    // Handled ahead of the m_disabled test, or a disabled trigger could never be enabled again.
    // Since disabling empties m_previous, actors still inside after enabling are treated as new
    // arrivals.
    if (EventDisableCollision* disable = DynamicCast<EventDisableCollision>(event)) {
        m_disabled = disable->getDisable() ? 1 : 0;
        if (m_disabled)
            m_previous.clear(); // no exit events
        return;
    }
    if (m_disabled || (tpl->m_triggerOnce && m_triggered))
        return;
    // The sender counts as activator unless a hit names a valid instigator, which then takes its
    // place.
    ActorRef activator(event->getSender());
    if (tpl->m_triggerOnHit && DynamicCast<HitStim>(event)) {
        HitStim* hit = static_cast<HitStim*>(event);
        if (hit->getInstigator().isValid())
            activator = ActorRef(hit->getInstigator());
        sendEvent(activator, 1, 0);
        if (Actor* sender = ActorRef(hit->getSender()).getActor()) {
            // The sender of the hit, not its instigator, gets the confirmation. The event lives on
            // the stack and is valid only during this call.
            EventHitSuccessful success;
            success.setSender(m_actor->getRef());
            sender->onEvent(&success);
        }
    } else if (tpl->m_triggerOnEventTrigger && DynamicCast<EventTrigger>(event)) {
        // Ignores events sent by this same actor, since with sendToSelf the trigger's own
        // EventTrigger comes back here and would fire it again.
        if (ActorRef(event->getSender()).getActor() != m_actor)
            sendEvent(activator, 1, 0);
    } else if (tpl->m_triggerOnWind && DynamicCast<WindStim>(event)) {
        sendEvent(activator, 1, 0);
    } else if (tpl->m_triggerOnCrush) {
        if (EventInteractionQuery* query = DynamicCast<EventInteractionQuery>(event)) {
            // Whole turns off, into [0, 2pi); upright within pi/4 - 0.01.
            const f32 turn = 6.2831855f;
            // An angle of 13.0 loses two turns and becomes about 0.43, which is upright. An angle
            // of -0.5 loses none, is raised to about 5.78, and is upright too.
            f32 angle = m_actor->getAngle();
            if (angle >= turn || angle < 0.f) {
                angle = angle - turn * f32(i32(angle / turn));
                if (angle < 0.f)
                    angle += turn;
                // Adding a turn to a tiny negative angle can round to exactly one turn, which this
                // brings back to 0.
                if (angle >= turn)
                    angle -= turn;
            }
            if (angle <= 0.7753982f || angle >= 5.5077877f)
                query->setAnswer(1);
        } else if (DynamicCast<EventCrushed>(event)) {
            sendEvent(activator, 1, 0);
        }
    }
}

void TriggerComponent::onCheckpointLoaded() {
    const TriggerComponent_Template* tpl = getTriggerTemplate();
    if (!tpl)
        return;
    // Kept before the reset clears it, so that replayOnCheckpoint works together with
    // resetOnCheckpoint.
    const i32 wasTriggered = m_triggered;
    if (tpl->m_resetOnCheckpoint) {
        m_triggered = 0;
        m_previous.clear();
    }
    if (tpl->m_activateChildren)
        m_activation.deactivateChildren(m_link);
    // Comes after the children are deactivated, so the replay can activate them again. It calls
    // sendEvent directly, past the one-shot test, and marks the event as coming from a checkpoint.
    if (m_replayOnCheckpoint && wasTriggered)
        sendEvent(ActorRef(m_lastActivator), 1, 1);
}

} // namespace ZOK
