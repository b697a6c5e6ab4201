/*
 * Marks its actor as always active in the scene when a configured event arrives, and takes the
 * mark off on a second event, on a deactivation, after a set time or once the actor has left the
 * screen. The template holds the two events and the limits; loading registers for the events by
 * class. Every change of the mark goes through the add and remove methods, which keep the
 * component's own flag in step, and Update checks the limits while that flag is set.
 */
#include "gameplay/gameflow/AlwaysActiveActorComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/events/Event.h"
#include "engine/events/EventActivate.h"
#include "engine/scene/Scene.h"

namespace ZOK {

const AlwaysActiveActorComponent_Template* AlwaysActiveActorComponent::getAlwaysActiveTemplate() const {
    return DynamicCast<AlwaysActiveActorComponent_Template>(m_template);
}

void AlwaysActiveActorComponent::onActorLoaded(Pickable::HotReloadType) {
    m_timer = 0.f;
    m_isAlwaysActive = 0;
    m_wasOnScreen = 0;
    const AlwaysActiveActorComponent_Template* tpl = getAlwaysActiveTemplate();
    if (!tpl || !m_actor)
        return;
    // Either event may be left out of the template, in which case there is nothing to register
    // for.
    if (tpl->m_activateEvent)
        m_actor->registerEvent(tpl->m_activateEvent->GetObjectClassCRC(), this);
    if (tpl->m_deactivateEvent)
        m_actor->registerEvent(tpl->m_deactivateEvent->GetObjectClassCRC(), this);
}

void AlwaysActiveActorComponent::onEvent(Event* event) {
    const AlwaysActiveActorComponent_Template* tpl = getAlwaysActiveTemplate();
    if (!event || !tpl)
        return;
    // Events are matched by class CRC alone; the values inside the template's event play no part.
    const u32 crc = event->GetObjectClassCRC();
    if (tpl->m_activateEvent && crc == tpl->m_activateEvent->GetObjectClassCRC() && !m_isAlwaysActive)
        AddToAlwaysActiveActors();
    if (tpl->m_deactivateEvent && crc == tpl->m_deactivateEvent->GetObjectClassCRC() && m_isAlwaysActive)
        removeFromAlwaysActiveActors(nullptr);
    if (const EventActivate* activate = DynamicCast<EventActivate>(event))
        if (!activate->getActivate() && m_isAlwaysActive)
            removeFromAlwaysActiveActors(nullptr);
}

void AlwaysActiveActorComponent::Update(f32 dt) {
    const AlwaysActiveActorComponent_Template* tpl = getAlwaysActiveTemplate();
    if (!tpl || !m_actor)
        return;
    // A negative duration means no time limit, and zero ends the activity on the first Update.
    // With a duration of 2 and steps of 0.5, the fourth Update ends it.
    if (m_isAlwaysActive && tpl->m_duration >= 0.f) {
        m_timer += dt;
        if (m_timer >= tpl->m_duration)
            removeFromAlwaysActiveActors(nullptr);
    }
    // Tested again because the timer above may just have ended the activity.
    if (!m_isAlwaysActive || !tpl->m_untilOffScreen)
        return;
    const AABB& box = m_actor->updateAbsoluteAABB();
    const CameraControllerManager* director = CameraControllerManager::instance();
    if (!director)
        return; // no camera: nothing is on screen or off it
    const AABB& screen = director->getScreenAABB();
    // The boxes are apart when one lies wholly beyond the other on either axis. The comparisons
    // are strict, so boxes that just touch count as on screen.
    const bool onScreen = !(screen.m_min.x > box.m_max.x || screen.m_min.y > box.m_max.y ||
                            screen.m_max.x < box.m_min.x || screen.m_max.y < box.m_min.y);
    // Leaving counts only after the actor has been seen once; otherwise one activated outside the
    // view would be released on its first Update.
    if (onScreen)
        m_wasOnScreen = 1;
    else if (m_wasOnScreen)
        removeFromAlwaysActiveActors(nullptr);
}

void AlwaysActiveActorComponent::AddToAlwaysActiveActors() {
    if (Scene* scene = m_actor ? m_actor->getScene() : nullptr)
        if (!scene->isAlwaysActiveActor(m_actor))
            scene->setAlwaysActiveActor(m_actor, 1);
    m_isAlwaysActive = 1;
    // Each activation starts afresh, so neither an earlier sighting nor earlier time can end it.
    m_wasOnScreen = 0;
    m_timer = 0.f;
}

void AlwaysActiveActorComponent::removeFromAlwaysActiveActors(Scene* scene) {
    // A null scene means the actor's own. The flag is cleared even when no scene is found, which
    // stops Update's checks.
    if (!scene && m_actor)
        scene = m_actor->getScene();
    if (scene && m_actor && scene->isAlwaysActiveActor(m_actor))
        scene->setAlwaysActiveActor(m_actor, 0);
    m_isAlwaysActive = 0;
}

AlwaysActiveActorComponent_Template::~AlwaysActiveActorComponent_Template() {
    // The template owns both events. Deleting a null pointer does nothing, so an event left unset
    // needs no test.
    delete m_activateEvent;
    delete m_deactivateEvent;
}

void AlwaysActiveActorComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_duration);
    serializer->Serialize(nullptr, m_untilOffScreen);
    // Events are made by the actors manager's event factory (the
    // serializer's own without one).
    ActorsManager* actors = ActorsManager::instance();
    ObjectFactory* events = actors ? actors->getEventsFactoryPtr() : nullptr;
    serializer->SerializeObject(nullptr, m_activateEvent, events, flags);
    serializer->SerializeObject(nullptr, m_deactivateEvent, events, flags);
}

ActorComponent* AlwaysActiveActorComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) AlwaysActiveActorComponent();
}

} // namespace ZOK
