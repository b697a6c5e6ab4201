/*
 * Tracks frieze contact purely through events. Loading subscribes the actor to the contact and
 * link events and adds it to the listener list of the linked friezes; from then on onEvent routes
 * hanging and sticking changes to checkAdd or checkRemove, and link changes to addListener or
 * removeListener. The faction and death filters are applied when an actor is added, not
 * afterwards.
 */
#include "gameplay/triggers/FriezeContactDetectorComponent.h"

#include "core/id/IdServer.h"
#include "core/serialize/SerializerObject.h"
#include "core/string/String.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/FriezeEvents.h"
#include "engine/frieze/Frise.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

Frise* FriezeContactDetectorComponent::resolveFrieze(const ObjectPath& path) const {
    return m_actor ? DynamicCast<Frise>(SceneObjectPathUtils::getObjectFromRelativePath(m_actor, path)) : nullptr;
}

Frise* FriezeContactDetectorComponent::resolveFrieze(const ObjectRef& ref) const {
    IdServer* ids = IdServer::instance();
    return ids ? DynamicCast<Frise>(ids->getObject(ref)) : nullptr;
}

void FriezeContactDetectorComponent::addListener(Frise* frieze) {
    if (!frieze || !m_actor)
        return;
    SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray>& listeners = frieze->getEventListeners();
    // The search keeps the actor in the list once, however often a frieze is linked or the
    // component is reloaded. removeListener depends on this, since it takes out a single entry.
    if (listeners.find(m_actor->getRef()) < 0)
        listeners.push_back(m_actor->getRef());
}

void FriezeContactDetectorComponent::removeListener(Frise* frieze) {
    if (!frieze || !m_actor)
        return;
    SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray>& listeners = frieze->getEventListeners();
    const i32 at = listeners.find(m_actor->getRef());
    if (at >= 0)
        listeners.removeAtUnordered(u32(at));
}

void FriezeContactDetectorComponent::onActorLoaded(Pickable::HotReloadType type) {
    DetectorComponent::onActorLoaded(type);
    // Runs before m_link is looked up again, so a reload first leaves the friezes reached through
    // the previous link component. On the first load m_link is still null and this does nothing.
    clear();
    const FriezeContactDetectorComponent_Template* tpl =
        DynamicCast<FriezeContactDetectorComponent_Template>(m_template);
    if (!m_actor)
        return;
    // A missing template acts like one with default values: hanging counts, any faction is
    // accepted and dead actors are refused.
    if (!tpl || tpl->m_detectHanging)
        m_actor->registerEvent(EventHanging::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventStickOnPolyline::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventOnLink::GetClassCRCStatic(), this);
    m_link = m_actor->GetComponent<LinkComponent>();
    if (!m_link) {
        m_actor->setDataError(String("FriezeContactDetectorComponent: the actor has no LinkComponent"));
        return;
    }
    // A child that is not a frieze, or does not resolve yet, comes back as null and addListener
    // ignores it. An EventOnLink can still add a frieze later.
    const ChildEntryList& children = m_link->getChildren();
    for (u32 i = 0; i < children.size(); ++i)
        addListener(resolveFrieze(children[i].getPath()));
}

void FriezeContactDetectorComponent::clear() {
    if (!m_link)
        return;
    const ChildEntryList& children = m_link->getChildren();
    for (u32 i = 0; i < children.size(); ++i)
        removeListener(resolveFrieze(children[i].getPath()));
}

void FriezeContactDetectorComponent::onEvent(Event* event) {
    // The base handles EventDisableCollision. The flag it sets is not read in this class, so
    // contacts go on being recorded while the detector is disabled.
    DetectorComponent::onEvent(event);
    if (const EventHanging* hanging = DynamicCast<EventHanging>(event)) {
        const ActorRef actor(hanging->getActor());
        if (hanging->getHanging())
            checkAdd(actor);
        else
            checkRemove(actor);
    } else if (const EventStickOnPolyline* stick = DynamicCast<EventStickOnPolyline>(event)) {
        const ActorRef actor(stick->getActor());
        if (stick->getStuck())
            checkAdd(actor);
        else
            checkRemove(actor);
    } else if (const EventOnLink* link = DynamicCast<EventOnLink>(event)) {
        // The event carries an object reference, not a path, so this picks the overload that asks
        // the id server. A linked object that is no frieze gives null, which both calls below
        // accept.
        Frise* frieze = resolveFrieze(link->m_linkedObject);
        if (link->m_flag)
            addListener(frieze);
        else
            removeListener(frieze);
    }
}

void FriezeContactDetectorComponent::checkAdd(const ActorRef& ref) {
    Actor* actor = ref.getActor();
    if (!actor)
        return;
    const FriezeContactDetectorComponent_Template* tpl =
        DynamicCast<FriezeContactDetectorComponent_Template>(m_template);
    // The faction is looked up only when the template names one; all ones skips the test.
    if (tpl && tpl->m_faction != 0xFFFFFFFFu && AIUtils::getFaction(actor) != tpl->m_faction)
        return;
    if (!tpl || !tpl->m_includeDead) {
        // The actor fills in the answer during onEvent, so it can be read straight after the call.
        EventQueryIsDead query;
        actor->onEvent(&query);
        if (query.getIsDead())
            return;
    }
    addActorIfNew(ref);
}

void FriezeContactDetectorComponent::checkRemove(const ActorRef& ref) {
    // Works on the reference alone, without resolving it or repeating the filters. An actor that
    // died, changed faction or no longer exists since it was added can therefore still be taken
    // out; one that was refused is simply not found.
    const i32 at = m_actorsInside.find(ref);
    if (at >= 0)
        m_actorsInside.removeAtUnordered(u32(at));
}

void FriezeContactDetectorComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The base's clearOnCheckpoint is not part of this record.
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_faction);
    serializer->Serialize(nullptr, m_includeDead);
    serializer->Serialize(nullptr, m_detectHanging);
}

ActorComponent* FriezeContactDetectorComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) FriezeContactDetectorComponent();
}

} // namespace ZOK
