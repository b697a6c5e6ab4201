/*
 * Links a door to another one and reports where characters enter and leave it. Every update
 * refreshes the two points in the door's frame from the current animation; a query turns them into
 * world positions at the moment it is asked. A trigger event instead resolves the linked door and
 * passes its reference to the activating character, which does the rest.
 */
#include "game/doors/Bor_EnterDoorComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "game/events/Bor_PageEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

void Bor_EnterDoorComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TriggerComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_enterPolyline);
    serializer->Serialize(nullptr, m_exitPolyline);
    serializer->Serialize(nullptr, m_doorFlag);
}

ActorComponent* Bor_EnterDoorComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_EnterDoorComponent();
}

u32 Bor_EnterDoorComponent_Template::getComponentClassCRC() const {
    return Bor_EnterDoorComponent::GetClassCRCStatic();
}

// Turns first and moves second, undoing setPoints. For a door at (4, 0) turned by pi, the local
// point (1, 2) becomes (3, -2). Without an actor the point comes back unchanged.
Vec2d Bor_EnterDoorComponent::toWorld(const Vec2d& local) const {
    if (!m_actor)
        return local;
    return m_actor->get2DPos() + local.Rotate(m_actor->getAngle());
}

void Bor_EnterDoorComponent::onActorLoaded(Pickable::HotReloadType type) {
    TriggerComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    // onEvent handles both of these event types, so a new branch there needs its own registration
    // here.
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_actor->registerEvent(Bor_EventQueryDoorData::GetClassCRCStatic(), this);
}

void Bor_EnterDoorComponent::Update(f32 dt) {
    TriggerComponent::Update(dt);
    setPoints();
}

// Runs on each update, so points given through the two-argument overload last only until the next
// one when the animation supplies the matching polylines. The two points are handled separately:
// one missing polyline does not stop the other from being read.
void Bor_EnterDoorComponent::setPoints() {
    const auto* tpl = DynamicCast<Bor_EnterDoorComponent_Template>(m_template);
    const AnimLightComponent* anim = m_actor ? m_actor->GetComponent<AnimLightComponent>() : nullptr;
    if (!tpl || !anim)
        return;
    const Vec2d at = m_actor->get2DPos();
    const f32 back = -m_actor->getAngle();
    if (tpl->m_enterPolyline.isValid())
        if (const Vec2d* first = anim->getCurrentFirstPolylinePoint(tpl->m_enterPolyline))
            m_enterPoint = (*first - at).Rotate(back);
    if (tpl->m_exitPolyline.isValid())
        if (const Vec2d* first = anim->getCurrentFirstPolylinePoint(tpl->m_exitPolyline))
            m_exitPoint = (*first - at).Rotate(back);
}

void Bor_EnterDoorComponent::triggerDoor(const EventTrigger* trigger) {
    LinkComponent* links = getLinkComponent();
    if (!links || links->getChildren().empty() || !m_actor)
        return;
    const ObjectPath& path = links->getChildren()[0].getPath();
    // The path is resolved again at every firing and nothing is cached. A relative path is
    // resolved from this door.
    Pickable* object = path.isAbsolute() ? SceneObjectPathUtils::getObjectFromAbsolutePath(path)
                                         : SceneObjectPathUtils::getObjectFromRelativePath(m_actor, path);
    // A link may resolve to something other than an actor; then no event is sent.
    if (!object || object->getObjectType() != BaseObject::eActor)
        return;
    Actor* activator = AIUtils::getActor(trigger->getActivator());
    if (!activator)
        return;
    Bor_EventTriggerEnterDoor enter;
    enter.setSender(m_actor->getRef());
    // The door travels as a reference value, not as a pointer.
    enter.m_door = object->getRef().getValue();
    // The handler runs before this call returns and the event lives on the stack, so a receiver
    // must copy what it wants to keep.
    activator->onEvent(&enter);
}

void Bor_EnterDoorComponent::onEvent(Event* event) {
    TriggerComponent::onEvent(event);
    if (const EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        triggerDoor(trigger);
    } else if (auto* query = DynamicCast<Bor_EventQueryDoorData>(event)) {
        const auto* tpl = DynamicCast<Bor_EnterDoorComponent_Template>(m_template);
        // The answer is written into the event itself, so the asker reads it there after the call.
        // Without a template the flag is 0.
        query->setData(toWorld(m_enterPoint), toWorld(m_exitPoint), tpl ? tpl->m_doorFlag : 0);
    }
}

} // namespace ZOK
