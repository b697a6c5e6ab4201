/*
 * Takes a projectile actor through flight, a hidden linger and removal. Update advances the bullet
 * before it tests for the end, so the end is handled in the frame it happens. m_ending and
 * m_stopped keep the hiding and the removal from running twice, and onBecomeActive clears both so
 * that a disabled actor can fly again.
 */
#include "game/shooter/Bor_ShooterStimComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/GraphicComponent.h"
#include "game/shooter/Bor_ShooterVacuumSkill.h"
#include "gameplay/fx/FXControllerComponent.h"

namespace ZOK {

typedef Bor_ShooterStimComponent Stim;

void Bor_ShooterStimComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    m_bullet.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_lingerTime);
}

ActorComponent* Bor_ShooterStimComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Stim();
}

u32 Bor_ShooterStimComponent_Template::getComponentClassCRC() const { return Stim::GetClassCRCStatic(); }

const Bor_ShooterStimComponent_Template* Stim::getStimTemplate() const {
    return DynamicCast<Bor_ShooterStimComponent_Template>(m_template);
}

void Stim::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    const Bor_ShooterStimComponent_Template* tpl = getStimTemplate();
    m_bullet.init(m_actor, tpl ? &tpl->m_bullet : nullptr);
    if (!m_actor)
        return;
    m_fxController = m_actor->GetComponent<FXControllerComponent>();
    // A bullet that ends off screen must be updated out of view to end.
    if (tpl && tpl->m_bullet.m_destroyOffScreen)
        m_actor->setUpdateType(Pickable::UpdateType_CellEnabled, 0);
}

void Stim::onBecomeActive() {
    ActorComponent::onBecomeActive();
    m_bullet.onBecomeActive();
    m_ending = false;
    m_lingerTimer = 0.f;
    m_stopped = false;
    setAlpha(1.f);
}

void Stim::onBecomeInactive() {
    ActorComponent::onBecomeInactive();
    m_bullet.onBecomeInactive();
    // A projectile that leaves the active area is done.
    if (!m_stopped)
        stop();
}

void Stim::setAlpha(f32 alpha) {
    if (GraphicComponent* graphic = m_actor ? m_actor->GetComponent<GraphicComponent>() : nullptr)
        graphic->setAlpha(alpha);
}

void Stim::Update(f32 dt) {
    m_bullet.update(dt);
    if (m_bullet.isFinished() && !m_ending) {
        const Bor_ShooterStimComponent_Template* tpl = getStimTemplate();
        // With a linger time of 0 the timer drops to 0 or below in this same call, so the actor is
        // removed in the frame its bullet ends.
        m_lingerTimer = tpl ? tpl->m_lingerTime : 0.f;
        setAlpha(0.f);
        m_ending = true;
    }
    if (!m_ending || m_stopped)
        return;
    m_lingerTimer -= dt;
    // Without an effects controller only the timer can end the linger; with one, whichever
    // finishes first does.
    if (m_lingerTimer <= 0.f || (m_fxController && !m_fxController->keepAlive()))
        stop();
}

void Stim::stop() {
    // Set before the actor is retired: should disabling it lead to onBecomeInactive, that method
    // sees the flag and does not call stop a second time.
    m_stopped = true;
    if (!m_actor)
        return;
    VacuumSkill::retireActor(m_actor);
}

} // namespace ZOK
