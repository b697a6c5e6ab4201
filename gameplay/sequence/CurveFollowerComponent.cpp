/*
 * Advances a travelled distance by speed times dt on each running update and places the actor at
 * that distance on its curve. onActorLoaded has to come first, since it subscribes to the event
 * and caches the curve; activation and EventActivate both lead to start, which rewinds to the
 * beginning.
 */
#include "gameplay/sequence/CurveFollowerComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/EventActivate.h"
#include "gameplay/sequence/CurveComponent.h"

namespace ZOK {

void CurveFollowerComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    m_actor->registerEvent(EventActivate::GetClassCRCStatic(), this);
    m_curve = m_actor->GetComponent<CurveComponent>();
    m_waitsForActivation = 0;
}

void CurveFollowerComponent::onBecomeActive() {
    if (!m_waitsForActivation)
        start();
}

void CurveFollowerComponent::onEvent(Event* event) {
    const EventActivate* activate = DynamicCast<EventActivate>(event);
    if (!activate)
        return;
    // A set flag starts the run only when a flag of 0 has arrived since loading.
    if (!activate->getActivate())
        m_waitsForActivation = 1;
    else if (m_waitsForActivation)
        start();
}

void CurveFollowerComponent::start() {
    m_distance = 0.f;
    m_running = 1;
}

void CurveFollowerComponent::Update(f32 dt) {
    const CurveFollowerComponent_Template* tpl = DynamicCast<CurveFollowerComponent_Template>(m_template);
    // Nothing to follow without a curve on the actor.
    if (m_paused || !m_running || !m_curve || !m_actor || !tpl)
        return;
    const f32 before = m_distance;
    m_distance += dt * tpl->m_speed;
    // On a length of 10, a step of 0.5 from 9.8 overshoots: a loop restarts at 0 without carrying
    // the extra 0.3, while a single run stops and keeps 9.8.
    if (m_distance > m_curve->getTotalLength()) {
        if (tpl->m_loop) {
            m_distance = 0.f;
        } else {
            m_running = 0;
            m_distance = before;
        }
    }
    m_actor->setPos(m_curve->getPosAtDist(m_distance));
}

void CurveFollowerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_speed);
    serializer->Serialize(nullptr, m_loop);
}

ActorComponent* CurveFollowerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) CurveFollowerComponent();
}

} // namespace ZOK
