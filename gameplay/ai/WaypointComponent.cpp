/*
 * Keeps an actor listed in the waypoints registry while it is active. Activation hands over the
 * actor's reference, the template's id and the current depth, and deactivation or destruction
 * takes the reference out again. m_registered links the two, so a repeated activation adds no
 * second element.
 */
#include "gameplay/ai/WaypointComponent.h"

#include "core/object/IRTTIObject.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/world/DepthRange.h"
#include "gameplay/ai/WaypointsManager.h"

namespace ZOK {

WaypointComponent::~WaypointComponent() { clear(); }

const WaypointComponent_Template* WaypointComponent::getTemplate() const {
    return static_cast<const WaypointComponent_Template*>(m_template);
}

void WaypointComponent::onBecomeActive() {
    if (m_registered || !m_actor)
        return;
    // The game's start-up makes the registry; a test that builds none runs
    // without one.
    if (WaypointsManager* waypoints = WaypointsManager::instance()) {
        const WaypointComponent_Template* tpl = getTemplate();
        waypoints->addWaypoint(m_actor->getRef(), tpl ? tpl->m_waypointId : StringID(),
                               DepthRange(m_actor->getDepth()));
    }
    // Set even when no registry exists, so a registry made later lists this actor only after it
    // has gone inactive and active again.
    m_registered = 1;
}

void WaypointComponent::onBecomeInactive() {
    if (!m_registered)
        return;
    if (WaypointsManager* waypoints = WaypointsManager::instance())
        if (m_actor)
            waypoints->removeWaypoint(m_actor->getRef());
    m_registered = 0;
}

// The flag is dropped even when nothing is removed, so a second call does nothing.
void WaypointComponent::clear() {
    if (m_actor && m_actor->isActive() && m_registered)
        if (WaypointsManager* waypoints = WaypointsManager::instance())
            waypoints->removeWaypoint(m_actor->getRef());
    m_registered = 0;
}

void WaypointComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_waypointId);
}

ActorComponent* WaypointComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) WaypointComponent();
}

} // namespace ZOK
