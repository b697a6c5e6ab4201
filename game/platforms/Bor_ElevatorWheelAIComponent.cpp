/*
 * Passes player hits on the wheel to the lift as force and watches the lift's skeleton for the
 * moment the wheel has to go. The two paths are independent: onEvent acts at once through
 * sendForce, while Update polls the bone the wheel is bound to. Both reach the lift through the
 * actor's parent bind, looked up afresh on every call, so a missing bind or parent simply means
 * nothing happens.
 */
#include "game/platforms/Bor_ElevatorWheelAIComponent.h"

#include "engine/actors/Actor.h"
#include "engine/actors/ActorBind.h"
#include "engine/display/AnimLightComponent.h"
#include "game/platforms/Bor_ElevatorAIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayStims.h"

namespace ZOK {

ActorComponent* Bor_ElevatorWheelAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_ElevatorWheelAIComponent();
}

u32 Bor_ElevatorWheelAIComponent_Template::getComponentClassCRC() const {
    return Bor_ElevatorWheelAIComponent::GetClassCRCStatic();
}

void Bor_ElevatorWheelAIComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    m_actor->registerEvent(HitStim::GetClassCRCStatic(), this);
    m_animLight = m_actor->GetComponent<AnimLightComponent>();
}

Bor_ElevatorAIComponent* Bor_ElevatorWheelAIComponent::getElevator() const {
    const ActorBind* bind = m_actor ? m_actor->getParentBind() : nullptr;
    Actor* parent = bind ? AIUtils::getActor(bind->getParent()) : nullptr;
    return parent ? parent->GetComponent<Bor_ElevatorAIComponent>() : nullptr;
}

void Bor_ElevatorWheelAIComponent::sendForce(u32 level) const {
    if (Bor_ElevatorAIComponent* lift = getElevator())
        lift->addForce(level);
}

void Bor_ElevatorWheelAIComponent::onEvent(Event* event) {
    const HitStim* hit = DynamicCast<HitStim>(event);
    if (hit && AIUtils::getStimFaction(hit) == PlayerFaction)
        sendForce(hit->getLevel());
}

void Bor_ElevatorWheelAIComponent::Update(f32) {
    if (!m_actor)
        return;
    // From here on the bone is no longer looked at. The actor stays enabled until its animation
    // has ended; without an animation component it is disabled on the first update after the
    // break.
    if (m_broken) {
        if (!m_animLight || AIUtils::isAnimFinished(m_animLight, nullptr))
            m_actor->disable();
        return;
    }
    const ActorBind* bind = m_actor->getParentBind();
    if (!bind || bind->getType() != ActorBind::BoneName)
        return;
    Actor* parent = AIUtils::getActor(bind->getParent());
    const AnimLightComponent* parentAnim = parent ? parent->GetComponent<AnimLightComponent>() : nullptr;
    if (!parentAnim)
        return;
    const i32 bone = parentAnim->getBoneIndex(StringID(bind->getTypeData()));
    const AnimBoneDyn* dyn = bone >= 0 ? parentAnim->getBone(u32(bone)) : nullptr;
    // Any fading counts: an alpha of 0.99 breaks the wheel, exactly 1 does not. An unknown bone
    // gives a null dyn and leaves the wheel whole.
    if (dyn && dyn->m_alpha < 1.f) {
        m_broken = 1;
        if (m_animLight)
            m_animLight->setAnim(StringID(BreakAnim));
    }
}

} // namespace ZOK
