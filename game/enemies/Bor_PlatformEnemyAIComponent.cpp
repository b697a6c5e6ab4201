/*
 * Layers a tween on the ground enemy by deciding at each state change whether the tween or the
 * mover has control. Each start method pauses the tween before the base class begins the reaction,
 * and the two finish handlers may resume it before the base class goes on. Update() measures the
 * distance moved, which updateAnimInput() then feeds to the animation.
 */
#include "game/enemies/Bor_PlatformEnemyAIComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/sequence/TweenComponent.h"

namespace ZOK {

void Bor_PlatformEnemyAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_GroundEnemyAIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_stayOnTweenWhenHit);
}

ActorComponent* Bor_PlatformEnemyAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_PlatformEnemyAIComponent();
}

u32 Bor_PlatformEnemyAIComponent_Template::getComponentClassCRC() const {
    return Bor_PlatformEnemyAIComponent::GetClassCRCStatic();
}

const Bor_PlatformEnemyAIComponent_Template* Bor_PlatformEnemyAIComponent::getPlatformTemplate() const {
    return DynamicCast<Bor_PlatformEnemyAIComponent_Template>(m_template);
}

void Bor_PlatformEnemyAIComponent::pauseTween() const {
    // An actor without a tween leaves m_tween null, which turns pausing and resuming into no-ops.
    if (m_tween)
        m_tween->pause();
}

void Bor_PlatformEnemyAIComponent::resumeTween() const {
    if (m_tween)
        m_tween->resumeTweening();
}

void Bor_PlatformEnemyAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    // The tween places it: no snap onto the ground below.
    m_groundSnapEnabled = 0;
    // The snap flag is cleared first so that it is already off when the base load runs.
    Bor_GroundEnemyAIComponent::onActorLoaded(type);
    m_tween = m_actor ? m_actor->GetComponent<TweenComponent>() : nullptr;
    if (m_mover)
        m_mover->setDisabled(1);
}

void Bor_PlatformEnemyAIComponent::Update(f32 dt) {
    Bor_GroundEnemyAIComponent::Update(dt);
    if (!m_actor)
        return;
    const Vec2d pos = m_actor->get2DPos();
    // Moving from (2, 1) to (2.3, 1.4) gives a motion of (0.3, 0.4), so "Speed" receives 0.5
    // whatever dt was. The old position may be overwritten only after this subtraction.
    m_frameMotion = pos - m_previousPos;
    m_previousPos = pos;
}

void Bor_PlatformEnemyAIComponent::updateAnimInput() {
    Bor_GroundEnemyAIComponent::updateAnimInput();
    AnimatedComponent* animated = m_actor ? m_actor->GetComponent<AnimatedComponent>() : nullptr;
    if (!animated)
        return;
    static const StringID s_speed("Speed");
    const i32 index = animated->findInputIndex(s_speed);
    // The distance of the last frame, not divided by its time.
    if (index >= 0)
        animated->getInputs()[u32(index)].setFromF32(m_frameMotion.norm());
}

void Bor_PlatformEnemyAIComponent::startReceiveHit(HitStim* stim) {
    pauseTween();
    const Bor_PlatformEnemyAIComponent_Template* tpl = getPlatformTemplate();
    // A missing template counts as not staying, so the mover is then enabled.
    if (!(tpl && tpl->m_stayOnTweenWhenHit) && m_mover)
        m_mover->setDisabled(0);
    Bor_GroundEnemyAIComponent::startReceiveHit(stim);
}

void Bor_PlatformEnemyAIComponent::startCrushed() {
    pauseTween();
    Bor_GroundEnemyAIComponent::startCrushed();
}

void Bor_PlatformEnemyAIComponent::startCloseRangeAttack(int fromBehind) {
    pauseTween();
    Bor_GroundEnemyAIComponent::startCloseRangeAttack(fromBehind);
}

void Bor_PlatformEnemyAIComponent::startDeath() {
    pauseTween();
    // Unlike a hit, death enables the mover whatever m_stayOnTweenWhenHit says.
    if (m_mover)
        m_mover->setDisabled(0);
    Bor_GroundEnemyAIComponent::startDeath();
}

void Bor_PlatformEnemyAIComponent::onFinishedCloseRangeAttack() {
    // Undoes the pause made in startCloseRangeAttack().
    resumeTween();
    Bor_GroundEnemyAIComponent::onFinishedCloseRangeAttack();
}

void Bor_PlatformEnemyAIComponent::onBehaviorFinished() {
    const Bor_PlatformEnemyAIComponent_Template* tpl = getPlatformTemplate();
    // Tested before the base handler, which may switch behaviours; the ended reaction might then
    // no longer be current.
    if (tpl && tpl->m_stayOnTweenWhenHit && isCurrent(m_receiveHitBehavior))
        resumeTween();
    Bor_GroundEnemyAIComponent::onBehaviorFinished();
}

} // namespace ZOK
