/*
 * Mirrors one actor into a record owned by the avoidance manager. Activation fetches the record
 * and fills it, each Update copies the position and the active word into it, and deactivation or
 * destruction gives it back. The cached record pointer doubles as the registered flag, so Update
 * and unregistering do nothing while it is null.
 */
#include "game/manager/Bor_AvoidanceComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "game/manager/Bor_AvoidanceManager.h"

namespace ZOK {

Bor_AvoidanceComponent::~Bor_AvoidanceComponent() { unregisterAvoidance(); }

void Bor_AvoidanceComponent::onActorLoaded(Pickable::HotReloadType) {
    if (const Bor_AvoidanceComponent_Template* tpl = DynamicCast<Bor_AvoidanceComponent_Template>(m_template))
        m_active = tpl->m_active;
}

void Bor_AvoidanceComponent::onBecomeActive() { registerAvoidance(); }

void Bor_AvoidanceComponent::onBecomeInactive() { unregisterAvoidance(); }

void Bor_AvoidanceComponent::registerAvoidance() {
    Bor_AvoidanceManager* manager = Bor_AvoidanceManager::instance();
    if (!m_actor || !manager)
        return;
    // An actor that already has a record gets the same one back, and the lines below overwrite its
    // settings.
    m_member = manager->addMember(m_actor->getRef());
    if (!m_member)
        return;
    const Bor_AvoidanceComponent_Template* tpl = DynamicCast<Bor_AvoidanceComponent_Template>(m_template);
    m_member->active = m_active;
    // The template's margin, not the manager's default.
    m_member->radius = tpl ? tpl->m_radius : 1.f;
    m_member->margin = tpl ? tpl->m_margin : 0.1f;
    m_member->pos = m_actor->get2DPos();
    m_member->targetPos = m_member->pos;
}

void Bor_AvoidanceComponent::unregisterAvoidance() {
    if (!m_member)
        return;
    // Cleared before the manager is called, so a second call, such as the destructor's after
    // onBecomeInactive, returns at the top.
    m_member = nullptr;
    // The manager may have ended first (its records went with it).
    if (Bor_AvoidanceManager* manager = Bor_AvoidanceManager::instance())
        if (m_actor)
            manager->removeMember(m_actor->getRef());
}

void Bor_AvoidanceComponent::Update(f32) {
    if (!m_member || !m_actor)
        return;
    m_member->active = m_active;
    m_member->pos = m_actor->get2DPos();
    m_member->targetPos = m_member->pos;
    // Registration leaves this alone, so a new record stays at 0 until its first Update.
    m_member->blocked = 1;
}

void Bor_AvoidanceComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_active);
    serializer->Serialize(nullptr, m_radius);
    serializer->Serialize(nullptr, m_margin);
    serializer->Serialize(nullptr, m_offsetScale);
}

ActorComponent* Bor_AvoidanceComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_AvoidanceComponent();
}

} // namespace ZOK
