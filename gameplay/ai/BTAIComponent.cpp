/*
 * Ties a behaviour tree to its actor. Loading caches the physics and animation components,
 * registers this object as the animation input source, starts the tree and subscribes to
 * EventDetach. Update draws a random number and ticks the tree; updateAnimInput later publishes
 * that number together with values derived from the physics velocity. Detach events bypass the
 * tree and act on the physics component directly.
 */
#include "gameplay/ai/BTAIComponent.h"

#include <cmath>

#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/PhysComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

void BTAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    m_behaviorTree.Serialize(serializer, flags);
}

ActorComponent* BTAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) BTAIComponent();
}

u32 BTAIComponent_Template::getComponentClassCRC() const { return BTAIComponent::GetClassCRCStatic(); }

const BTAIComponent_Template* BTAIComponent::getTemplate() const {
    return DynamicCast<BTAIComponent_Template>(m_template);
}

void BTAIComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    m_physComponent = m_actor->GetComponent<PhysComponent>();
    m_animatedComponent = m_actor->GetComponent<AnimatedComponent>();
    if (m_animatedComponent)
        m_animatedComponent->setUpdateAnimInput(this);
    const BTAIComponent_Template* tpl = getTemplate();
    // Without a usable template the tree is still initialised, with a null template.
    m_behaviorTree.init(tpl ? &tpl->m_behaviorTree : nullptr, m_actor);
    m_actor->registerEvent(EventDetach::GetClassCRCStatic(), this);
}

void BTAIComponent::Update(f32 dt) {
    // Drawn before the pause test, so the random input keeps changing while the tree is paused.
    m_randomAnimNumber = Seeder::getSharedSeeder().GetFloat();
    if (!m_treePaused) {
        m_behaviorTree.update(dt);
        ++m_ticks;
    }
}

void BTAIComponent::onEvent(Event* event) {
    EventDetach* detach = DynamicCast<EventDetach>(event);
    if (!detach)
        return;
    // Other kinds of physics component fail this cast, and the event is then ignored.
    StickToPolylinePhysComponent* mover = DynamicCast<StickToPolylinePhysComponent>(m_physComponent);
    if (!mover)
        return;
    // An event without a valid polyline releases the actor from whatever it is stuck to.
    if (!detach->getPolyline().isValid()) {
        mover->unstick(0);
        return;
    }
    // Edge 0xFFFFFFFF matches any edge. An event for edge 3 of the right polyline does nothing
    // while the actor is stuck to edge 4.
    if (detach->getPolyline() == mover->getStickedPolylineRef() &&
        (detach->getEdgeIndex() == 0xFFFFFFFFu || detach->getEdgeIndex() == mover->getStickedEdgeIndex()))
        mover->unstick(0);
}

namespace {

void setInput(AnimatedComponent* animated, const StringID& name, f32 value) {
    // A negative index means the animation has no such input, so the value is dropped.
    const i32 index = animated->findInputIndex(name);
    if (index >= 0)
        animated->getInputs()[u32(index)].setFromF32(value);
}

} // namespace

void BTAIComponent::updateAnimInput() {
    if (m_animatedComponent) {
        static const StringID s_speed("Speed");
        static const StringID s_speedX("SpeedX");
        static const StringID s_speedY("SpeedY");
        static const StringID s_random("RandomN");
        if (m_physComponent && m_actor) {
            const Vec2d v = m_physComponent->getSpeed();
            const Vec2d g = m_physComponent->getCurrentGravityDir();
            // Gravity turned by a quarter turn gives the ground axis: gravity (0, -1) yields ref
            // (1, 0) and up (0, 1), so the inputs follow gravity, not the world axes.
            const Vec2d ref(-g.y, g.x);
            const Vec2d up = g * -1.f;
            setInput(m_animatedComponent, s_speed, v.sqrnorm() > 0.f ? v.norm() : 0.f);
            const f32 h = ref.dot(v);
            const f32 side = ref.dot(AIUtils::getLookDir(m_actor->getAngle(), m_actor->isFlipped()));
            // Compares the signs of movement and look direction along ref. With h = -3 and side =
            // -1 they agree and SpeedX is 3; with h = 3 and side = -1 it is -3.
            const bool same = (h >= 0.f) == (side >= 0.f);
            setInput(m_animatedComponent, s_speedX, same ? std::fabs(h) : -std::fabs(h));
            setInput(m_animatedComponent, s_speedY, up.dot(v));
        }
        setInput(m_animatedComponent, s_random, m_randomAnimNumber);
    }
    m_behaviorTree.updateAnimInput();
}

} // namespace ZOK
