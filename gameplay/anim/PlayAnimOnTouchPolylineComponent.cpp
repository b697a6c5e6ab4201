/*
 * Turns contact with the actor's polylines into blend tree inputs. Update adds up the time and
 * steps the spring in advance; updateAnimInput, reached through the updater interface, copies both
 * results to the animated component. That component holds a pointer to this one from onActorLoaded
 * until onActorClearComponents takes it back.
 */
#include "gameplay/anim/PlayAnimOnTouchPolylineComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "gameplay/platforms/PolylineComponent.h"

namespace ZOK {

// Before any component of the actor is destroyed: the animated component
// forgets this updater.
void PlayAnimOnTouchPolylineComponent::onActorClearComponents() {
    // An updater that has since replaced this one is left in place.
    if (m_animatedComponent && m_animatedComponent->getUpdateAnimInput() == this)
        m_animatedComponent->setUpdateAnimInput(nullptr);
    m_animatedComponent = nullptr;
    m_polylineComponent = nullptr;
}

void PlayAnimOnTouchPolylineComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    m_animatedComponent = m_actor->GetComponent<AnimatedComponent>();
    m_polylineComponent = m_actor->GetComponent<PolylineComponent>();
    if (m_animatedComponent)
        m_animatedComponent->setUpdateAnimInput(this);
}

void PlayAnimOnTouchPolylineComponent::advance(f32 dt, bool touched) {
    const PlayAnimOnTouchPolylineComponent_Template* tpl =
        DynamicCast<PlayAnimOnTouchPolylineComponent_Template>(m_template);
    if (!tpl)
        return;
    const f32 target = touched ? tpl->m_speed : -tpl->m_speed;
    // Damping makes the speed settle below the target, at acceleration * target / (acceleration +
    // damping): 5 / 6, about 0.83, with the defaults. From rest, a touched step of 0.1 s gives a
    // speed of 0.5 and then a position of 0.05, since the new speed is used at once.
    m_animSpeed += (tpl->m_acceleration * (target - m_animSpeed) - tpl->m_damping * m_animSpeed) * dt;
    m_animPos += m_animSpeed * dt;
    // The speed is kept at the bounds: the position only is held.
    m_animPos = m_animPos < 0.f ? 0.f : (m_animPos > 1.f ? 1.f : m_animPos);
}

void PlayAnimOnTouchPolylineComponent::Update(f32 dt) {
    // Time runs even without a polyline component; the position does not.
    m_time += dt;
    if (!m_polylineComponent)
        return;
    const bool touched =
        m_polylineComponent->getUsers().size() != 0 || m_polylineComponent->getHangingActors().size() != 0;
    advance(dt, touched);
}

void PlayAnimOnTouchPolylineComponent::updateAnimInput() {
    if (!m_animatedComponent)
        return;
    static const StringID timeId("Time");
    static const StringID animPosId("AnimPos");
    SafeArray<Input>& inputs = m_animatedComponent->getInputs();
    const i32 t = m_animatedComponent->findInputIndex(timeId);
    // A negative index means the tree lacks this input, so a tree may use just one of the two.
    if (t >= 0)
        inputs[u32(t)].setValue(m_time);
    const i32 p = m_animatedComponent->findInputIndex(animPosId);
    if (p >= 0)
        inputs[u32(p)].setValue(m_animPos);
}

void PlayAnimOnTouchPolylineComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_speed);
    serializer->Serialize(nullptr, m_acceleration);
    serializer->Serialize(nullptr, m_damping);
}

ActorComponent* PlayAnimOnTouchPolylineComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) PlayAnimOnTouchPolylineComponent();
}

} // namespace ZOK
