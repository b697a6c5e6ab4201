/*
 * Switches an actor between an on and an off animation, driven by trigger events, one configurable
 * event, or the weight on its polylines. onEvent passes triggers straight to onTrigger but only
 * sums weight changes, which Update applies later in one step. onTrigger starts the animation,
 * sends an event to the linked children and raises one of two wait flags; Update reads the flags
 * to move on to the matching idle animation. Once m_isDead is set, both onEvent and Update do
 * nothing.
 */
#include "gameplay/anim/PlayAnimOnWeightChangeComponent.h"

#include "core/object/BinaryClone.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/SoundComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/FriezeEvents.h"
#include "gameplay/events/EventDelayHandler.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

namespace {
const PlayAnimOnWeightChangeComponent_Template* weightTemplate(const TemplateActorComponent* t) {
    return DynamicCast<PlayAnimOnWeightChangeComponent_Template>(t);
}

// sendEventToChilds writes the sender into the event, so the component works on its own copy and
// the template's prototype stays unchanged. A null prototype gives null, which means that no child
// event is sent.
Event* cloneWeightEvent(const Event* prototype) {
    if (!prototype)
        return nullptr;
    Event* clone = DynamicCast<Event>(prototype->CreateNewObject());
    if (clone)
        BinaryClone<Event>(const_cast<Event*>(prototype), clone);
    return clone;
}
} // namespace

PlayAnimOnWeightChangeComponent::~PlayAnimOnWeightChangeComponent() {
    delete m_onEvent;
    delete m_offEvent;
}

// The result tells onTrigger whether the switch took place; an invalid name or a missing component
// changes nothing.
bool PlayAnimOnWeightChangeComponent::play(const StringID& anim) {
    if (!anim.isValid() || !m_animLightComponent)
        return false;
    m_animLightComponent->setAnim(anim, 0xFFFFFFFFu);
    return true;
}

void PlayAnimOnWeightChangeComponent::onActorLoaded(Pickable::HotReloadType) {
    const PlayAnimOnWeightChangeComponent_Template* tpl = weightTemplate(m_template);
    if (!m_actor || !tpl)
        return;
    m_actor->registerEvent(EventDead::GetClassCRCStatic(), this);
    if (tpl->m_useTriggerEvent)
        m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    if (tpl->m_triggerOnEvent)
        m_actor->registerEvent(tpl->m_triggerOnEvent->GetObjectClassCRC(), this);
    if (tpl->m_useWeight) {
        m_actor->registerEvent(EventStickOnPolyline::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventHanging::GetClassCRCStatic(), this);
    }
    // Loading can happen more than once, so the copies from an earlier load are freed before new
    // ones are made.
    delete m_onEvent;
    delete m_offEvent;
    m_onEvent = cloneWeightEvent(tpl->m_onChildEvent);
    m_offEvent = cloneWeightEvent(tpl->m_offChildEvent);
    m_animLightComponent = m_actor->GetComponent<AnimLightComponent>();
    m_animatedComponent = m_actor->GetComponent<AnimatedComponent>();
    m_soundComponent = m_actor->GetComponent<SoundComponent>();
    m_linkComponent = m_actor->GetComponent<LinkComponent>();
}

void PlayAnimOnWeightChangeComponent::onEvent(Event* event) {
    const PlayAnimOnWeightChangeComponent_Template* tpl = weightTemplate(m_template);
    if (m_isDead || !tpl)
        return;
    // This event can only switch on. The test stands apart from the chain below, so an event that
    // matches both is handled twice: an EventDead configured here still starts the on animation
    // before m_isDead is set.
    if (tpl->m_triggerOnEvent && event->IsClassCRC(tpl->m_triggerOnEvent->GetObjectClassCRC()))
        onTrigger(1);
    if (DynamicCast<EventDead>(event)) {
        m_isDead = 1;
    } else if (EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        // Tested again because registering m_triggerOnEvent may also bring in EventTrigger.
        if (tpl->m_useTriggerEvent)
            onTrigger(trigger->m_activated != 0 ? 1 : 0);
    } else if (EventStickOnPolyline* stick = DynamicCast<EventStickOnPolyline>(event)) {
        // Arrivals add and departures subtract. An arrival of 2 and a departure of 2 before the
        // same Update cancel out, and the weight step is skipped.
        m_pendingWeightDelta += stick->getStuck() ? stick->getWeight() : -stick->getWeight();
    } else if (EventHanging* hang = DynamicCast<EventHanging>(event)) {
        m_pendingWeightDelta += hang->getHanging() ? hang->getWeight() : -hang->getWeight();
    }
}

void PlayAnimOnWeightChangeComponent::onTrigger(int on) {
    const PlayAnimOnWeightChangeComponent_Template* tpl = weightTemplate(m_template);
    if (!tpl)
        return;
    if (on) {
        // If the animation cannot be played the whole trigger is dropped: no child event is sent
        // and both wait flags keep their values.
        if (!play(tpl->m_onAnim))
            return;
        // The flag is raised only if there is an idle animation to move on to. The opposite flag
        // is cleared below, so a switch made halfway cancels the idle animation still due from the
        // other side.
        m_waitOnAnimEnd = tpl->m_onIdleAnim.isValid() ? 1 : 0;
        if (m_onEvent)
            sendEventToChilds(1);
        m_waitOffAnimEnd = 0;
    } else {
        if (!play(tpl->m_offAnim))
            return;
        m_waitOffAnimEnd = tpl->m_offIdleAnim.isValid() ? 1 : 0;
        if (m_offEvent)
            sendEventToChilds(0);
        m_waitOnAnimEnd = 0;
    }
}

void PlayAnimOnWeightChangeComponent::sendEventToChilds(int on) {
    Event* event = on ? m_onEvent : m_offEvent;
    EventDelayHandler* delays = EventDelayHandler::instance();
    if (!event || !m_actor || !delays)
        return;
    // The same event object is used for every send, so the sender is filled in each time.
    event->setSender(m_actor->getRef());
    delays->sendEventToChildren(m_linkComponent, event, 1);
}

// The animated component's answer takes precedence over the light one's. With neither, nothing
// ever finishes.
bool PlayAnimOnWeightChangeComponent::isAnimFinished() const {
    if (m_animatedComponent)
        return m_animatedComponent->isAnimToPlayFinished();
    if (m_animLightComponent)
        return m_animLightComponent->isSubAnimFinished();
    return false;
}

void PlayAnimOnWeightChangeComponent::Update(f32) {
    const PlayAnimOnWeightChangeComponent_Template* tpl = weightTemplate(m_template);
    // holdOnAnim works through m_waitOnAnimEnd, so it has an effect only when an on-idle animation
    // is set. While it holds, the weight step below is skipped too, and changes keep adding up in
    // m_pendingWeightDelta.
    if (!tpl || m_isDead || (tpl->m_holdOnAnim && m_waitOnAnimEnd))
        return;
    if (m_waitOnAnimEnd && isAnimFinished()) {
        // Cleared before the idle animation starts, so it is requested once and not again on each
        // Update.
        m_waitOnAnimEnd = 0;
        play(tpl->m_onIdleAnim);
    } else if (m_waitOffAnimEnd && isAnimFinished()) {
        m_waitOffAnimEnd = 0;
        play(tpl->m_offIdleAnim);
    }
    if (!tpl->m_useWeight)
        return;
    // However many events arrived, their sum is applied once and then zeroed, so weight causes at
    // most one onTrigger call per Update.
    if (m_pendingWeightDelta != 0.f) {
        m_weight += m_pendingWeightDelta;
        if (m_weight >= tpl->m_weightThreshold)
            onTrigger(m_pendingWeightDelta > 0.f ? 1 : 0);
        m_pendingWeightDelta = 0.f;
    }
    const StringID weightId(WeightInputId);
    // The weight is written on each Update that gets here, changed or not. The animation and the
    // sound are fed separately, and either may lack the input.
    if (m_animatedComponent) {
        const i32 i = m_animatedComponent->findInputIndex(weightId);
        if (i >= 0)
            m_animatedComponent->getInputs()[u32(i)].setValue(m_weight);
    }
    if (m_soundComponent) {
        const i32 i = m_soundComponent->findInputIndex(weightId);
        if (i >= 0)
            m_soundComponent->getInputs()[u32(i)].setValue(m_weight);
    }
}

// The weight restarts from zero, so no load counted before is carried over. m_isDead and the event
// copies are kept.
void PlayAnimOnWeightChangeComponent::onBecomeInactive() {
    m_weight = 0.f;
    m_pendingWeightDelta = 0.f;
    m_waitOnAnimEnd = 0;
    m_waitOffAnimEnd = 0;
}

// --- template ------------------------------------------------------------------

PlayAnimOnWeightChangeComponent_Template::~PlayAnimOnWeightChangeComponent_Template() {
    // The template owns these prototypes; the copies made by components are freed in their own
    // destructor.
    delete m_triggerOnEvent;
    delete m_onChildEvent;
    delete m_offChildEvent;
}

void PlayAnimOnWeightChangeComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    ActorsManager* actors = ActorsManager::instance();
    ObjectFactory* events = actors ? actors->getEventsFactoryPtr() : nullptr;
    // Event objects sit between plain values in the record, so the order of these calls must match
    // the data.
    serializer->Serialize(nullptr, m_onAnim);
    serializer->Serialize(nullptr, m_onIdleAnim);
    serializer->Serialize(nullptr, m_offAnim);
    serializer->Serialize(nullptr, m_offIdleAnim);
    serializer->Serialize(nullptr, m_useTriggerEvent);
    serializer->Serialize(nullptr, m_useWeight);
    serializer->SerializeObject(nullptr, m_triggerOnEvent, events, flags);
    serializer->Serialize(nullptr, m_holdOnAnim);
    serializer->Serialize(nullptr, m_weightThreshold);
    serializer->SerializeObject(nullptr, m_onChildEvent, events, flags);
    serializer->SerializeObject(nullptr, m_offChildEvent, events, flags);
}

ActorComponent* PlayAnimOnWeightChangeComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) PlayAnimOnWeightChangeComponent();
}

} // namespace ZOK
