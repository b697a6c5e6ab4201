#include "gameplay/zones/ForceZoneComponent.h"

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysWorld.h"

namespace ZOK {

ForceZoneComponent::~ForceZoneComponent() { clear(); }

void ForceZoneComponent::clear() {
    // The instances mirror the template's zones, so the template (which
    // may already be gone) is not read here.
    if (m_registered)
        unregisterZones();
    m_instances.clear();
}

void ForceZoneComponent::registerZones() {
    PhysWorld* world = PhysWorld::instance();
    ZOK_ASSERT_MSG(world, "force zones registered without physics world");
    if (world && m_actor)
        for (const PhysForceModifier_Instance& instance : m_instances) {
            if (m_kind == Kind_Gravity)
                world->addGravityModifier(m_actor->getRef(), &instance, m_actor->getDepth());
            else
                world->addWindForce(m_actor->getRef(), &instance, m_actor->getDepth());
        }
    m_registered = 1;
}

void ForceZoneComponent::unregisterZones() {
    // Without a world its registrations went with it.
    if (PhysWorld* world = PhysWorld::instance())
        if (m_actor)
            for (const PhysForceModifier_Instance& instance : m_instances) {
                if (m_kind == Kind_Gravity)
                    world->removeGravityModifier(m_actor->getRef(), &instance);
                else
                    world->removeWindForce(m_actor->getRef(), &instance);
            }
    m_registered = 0;
}

void ForceZoneComponent::onActorLoaded(Pickable::HotReloadType) {
    const ForceZoneComponent_Template* tpl = static_cast<const ForceZoneComponent_Template*>(m_template);
    const u32 count = tpl ? u32(tpl->getModifiers().size()) : 0u;
    // The world keeps pointers into the array: a reload while registered
    // takes the zones out before the array may move, and puts them back.
    const i32 wasRegistered = m_registered;
    if (wasRegistered)
        unregisterZones();
    m_instances.resize(count);
    for (u32 i = 0; i < count; ++i) {
        const PhysForceModifier& modifier = tpl->getModifiers()[i];
        m_instances[i].setScale(m_actor ? m_actor->getScale() : Vec2d(1.f, 1.f));
        m_instances[i].setModifier(&modifier);
        m_instances[i].setFalloff(modifier.m_falloff);
    }
    if (m_actor)
        m_actor->registerEvent(EventScaleChanged::GetClassCRCStatic(), this);
    if (wasRegistered)
        registerZones();
}

void ForceZoneComponent::onBecomeActive() {
    if (m_registered || (m_kind == Kind_Wind && m_instances.empty()))
        return;
    registerZones();
}

void ForceZoneComponent::onBecomeInactive() {
    if (m_registered)
        unregisterZones();
}

void ForceZoneComponent::onEvent(Event* event) {
    if (!event || !m_actor || !event->IsClassCRC(EventScaleChanged::GetClassCRCStatic()))
        return;
    // The world reads the same instances: the zones change size at once.
    for (PhysForceModifier_Instance& instance : m_instances)
        instance.setScale(m_actor->getScale());
}

void ForceZoneComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize("modifiers", m_modifiers, flags);
}

} // namespace ZOK
