/*
 * Keeps an actor's wind zones in step with the physics world. Loading builds the instance array
 * from the template, activation hands the address of each instance to the world, and deactivation
 * or destruction takes them back. m_registered ties these steps together, so the array is resized
 * or cleared only after the zones have been taken out. Scale events write straight into the
 * registered instances.
 */
#include "gameplay/WindComponent.h"

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysWorld.h"

namespace ZOK {

// Pins both class CRCs at build time: a change to either value stops the compilation.
static_assert(WindComponent::GetClassCRCStatic() == 0x4FE542FFu, "class CRC of WindComponent");
static_assert(WindComponent_Template::GetClassCRCStatic() == 0xCB67A691u, "class CRC of WindComponent_Template");

WindComponent::~WindComponent() { clear(); }

void WindComponent::clear() {
    // The zones go first, since unregisterZones() walks m_instances to name what it removes.
    if (m_registered)
        unregisterZones();
    m_instances.clear();
}

void WindComponent::registerZones() {
    PhysWorld* world = PhysWorld::instance();
    ZOK_ASSERT_MSG(world, "wind zones registered without physics world");
    if (world && m_actor)
        for (const PhysForceModifier_Instance& instance : m_instances)
            world->addWindForce(m_actor->getRef(), &instance, m_actor->getDepth());
    m_registered = 1;
}

// Removal passes the same actor reference and instance addresses as registerZones(), so the array
// must not have moved or changed size in between.
void WindComponent::unregisterZones() {
    // Without a world its registrations went with it.
    if (PhysWorld* world = PhysWorld::instance())
        if (m_actor)
            for (const PhysForceModifier_Instance& instance : m_instances)
                world->removeWindForce(m_actor->getRef(), &instance);
    m_registered = 0;
}

void WindComponent::onActorLoaded(Pickable::HotReloadType) {
    const WindComponent_Template* tpl = static_cast<const WindComponent_Template*>(m_template);
    // No template counts as zero zones, which empties the array.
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

void WindComponent::onBecomeActive() {
    // The flag check keeps a second activation from adding the same forces twice.
    if (!m_instances.empty() && !m_registered)
        registerZones();
}

void WindComponent::onBecomeInactive() {
    if (m_registered)
        unregisterZones();
}

void WindComponent::onEvent(Event* event) {
    if (!event || !m_actor || !event->IsClassCRC(EventScaleChanged::GetClassCRCStatic()))
        return;
    // The world reads the same instances: the zones change size at once.
    for (PhysForceModifier_Instance& instance : m_instances)
        instance.setScale(m_actor->getScale());
}

void WindComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize("modifiers", m_modifiers, flags);
}

// The new component has no zones until onActorLoaded() reads its template.
ActorComponent* WindComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) WindComponent();
}

} // namespace ZOK
