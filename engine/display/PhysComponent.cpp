/*
 * Holds the physics state an actor carries and answers events about it, but integrates nothing
 * itself. Loading copies three tunable multipliers out of the shared template and registers for
 * events; from then on EventAddForce accumulates into m_force until something resets it. Radius
 * and weight are computed on demand from the template, the actor's scale and the instance
 * multipliers, so a query sees the values of that moment.
 */
#include "engine/display/PhysComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/clock/FrameClock.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/events/SequenceEvents.h"

namespace ZOK {

// This CRC is also the key by which Actor::getRadius finds the component, so a changed value stops
// the build here.
static_assert(PhysComponent::GetClassCRCStatic() == 0x4CABF630u, "class CRC of PhysComponent");

PhysComponent::PhysComponent()
    : m_gravityMultiplier(1.f), m_windMultiplier(1.f), m_thirdMultiplier(1.f), m_weightMultiplier(1.f),
      m_radiusMultiplier(1.f), m_speed(0.f, 0.f), m_force(0.f, 0.f), m_totalForce(0.f, 0.f), m_currentGravity(0.f, 0.f),
      m_currentGravityDir(0.f, 0.f), m_windSpeedLimitation(1), m_disabled(0) {}

const PhysComponent_Template* PhysComponent::getPhysTemplate() const {
    return DynamicCast<PhysComponent_Template>(m_template);
}

// Without a template or an actor the missing factor counts as 1. A template radius of 0.5, a scale
// y of 2 and a multiplier of 3 give 3.
f32 PhysComponent::getRadius() const {
    const PhysComponent_Template* tpl = getPhysTemplate();
    const f32 base = tpl ? tpl->getRadius() : 1.f;
    const f32 scale = m_actor ? m_actor->getScale().y : 1.f;
    return base * scale * m_radiusMultiplier;
}

// The actor's own radius is its physics component's: defined here so that
// the actors area needs no include of this one.
f32 Actor::getRadius() const {
    // The cast is unchecked and relies on the lookup by class CRC to return a PhysComponent. An
    // actor without one has radius 0, not the default of 1.
    const ActorComponent* c = getComponentFromStaticClassCRC(PhysComponent::GetClassCRCStatic());
    return c ? static_cast<const PhysComponent*>(c)->getRadius() : 0.f;
}

f32 PhysComponent::getWeight() const {
    const PhysComponent_Template* tpl = getPhysTemplate();
    const f32 base = tpl ? tpl->getWeight() : 1.f;
    const f32 scale = m_actor ? m_actor->getScale().y : 1.f;
    return base * scale * m_weightMultiplier;
}

void PhysComponent::onActorLoaded(Pickable::HotReloadType) {
    if (const PhysComponent_Template* tpl = getPhysTemplate()) {
        // Overwrites whatever the setters stored before loading; the weight and radius multipliers
        // are left as they were.
        m_gravityMultiplier = tpl->getGravityMultiplier();
        m_windMultiplier = tpl->getWindMultiplier();
        m_thirdMultiplier = tpl->getThirdMultiplier();
    }
    if (m_actor) {
        m_actor->registerEvent(EventQueryPhysicsData::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventAddForce::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventSequenceActorActivate::GetClassCRCStatic(), this);
    }
}

void PhysComponent::onEvent(Event* event) {
    if (EventQueryPhysicsData* query = DynamicCast<EventQueryPhysicsData>(event)) {
        processQueryPhysics(query);
    } else if (EventAddForce* add = DynamicCast<EventAddForce>(event)) {
        const PhysComponent_Template* tpl = getPhysTemplate();
        // The template's factor applies only when the flag is exactly 1 and a template exists.
        // With a force multiplier of 0.5, a flagged force of (4, 0) adds (2, 0), an unflagged one
        // (4, 0).
        const f32 factor = add->m_scaled == 1 && tpl ? tpl->getForceMultiplier() : 1.f;
        m_force += add->m_force * factor;
    } else if (EventSequenceActorActivate* activate = DynamicCast<EventSequenceActorActivate>(event)) {
        setDisabled(activate->m_active);
        m_force = Vec2d(0.f, 0.f);
    }
}

void PhysComponent::onCheckpointLoaded() {
    // Goes through the virtual setter, so a derived class that overrides setSpeed also sees the
    // reset.
    setSpeed(Vec2d(0.f, 0.f));
    m_force = Vec2d(0.f, 0.f);
}

void PhysComponent::processQueryPhysics(EventQueryPhysicsData* query) const {
    query->setSpeed(m_speed);
    query->setWeight(getWeight());
    query->setRadius(getRadius());
}

// --- template ------------------------------------------------------------------

static_assert(PhysComponent_Template::GetClassCRCStatic() == 0x9EAA0C3Bu, "class CRC of PhysComponent_Template");

// The wind limit scale samples the frame clock once, at construction, and does not follow it
// afterwards.
PhysComponent_Template::PhysComponent_Template()
    : m_radius(1.f), m_weight(1.f), m_gravityMultiplier(1.f), m_windMultiplier(1.f), m_thirdMultiplier(1.f),
      m_windLimitScale(FrameClock::main().getFrameTime()), m_windSpeedLimit(20.f), m_windBoostBound(1.5f),
      m_forceMultiplier(1.f) {}

void PhysComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // The fields are passed without names, so their order must match the stored data.
    serializer->Serialize(nullptr, m_radius);
    serializer->Serialize(nullptr, m_weight);
    serializer->Serialize(nullptr, m_gravityMultiplier);
    serializer->Serialize(nullptr, m_windMultiplier);
    serializer->Serialize(nullptr, m_thirdMultiplier);
    serializer->Serialize(nullptr, m_windLimitScale);
    serializer->Serialize(nullptr, m_windSpeedLimit);
    serializer->Serialize(nullptr, m_windBoostBound);
    serializer->Serialize(nullptr, m_forceMultiplier);
}

ActorComponent* PhysComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) PhysComponent();
}

} // namespace ZOK
