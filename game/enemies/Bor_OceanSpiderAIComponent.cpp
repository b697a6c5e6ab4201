/*
 * Runs the spider on top of the simple AI and adds a second way to take hits, chosen by
 * hitsInPlace(). In that mode processHit() applies the damage itself and sets m_timeSinceHit back
 * to 0, Update() lets it grow, and updateAnimInput() hands it to the animation. In the other mode
 * processHit() passes the hit to the base class. Activation and the end of a hit reaction both
 * lead back to the default behaviour.
 */
#include "game/enemies/Bor_OceanSpiderAIComponent.h"

#include <algorithm>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/EventActivate.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/enemies/Bor_AIOceanSpiderBehavior.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/fx/FXControllerComponent.h"

namespace ZOK {

void Bor_OceanSpiderAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_SimpleAIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_hitAnimInput);
}

ActorComponent* Bor_OceanSpiderAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_OceanSpiderAIComponent();
}

u32 Bor_OceanSpiderAIComponent_Template::getComponentClassCRC() const {
    return Bor_OceanSpiderAIComponent::GetClassCRCStatic();
}

const Bor_OceanSpiderAIComponent_Template* Bor_OceanSpiderAIComponent::getSpiderTemplate() const {
    return DynamicCast<Bor_OceanSpiderAIComponent_Template>(m_template);
}

bool Bor_OceanSpiderAIComponent::hitsInPlace() const {
    const Bor_OceanSpiderAIComponent_Template* tpl = getSpiderTemplate();
    // The template is checked here, so callers that get true may dereference getSpiderTemplate()
    // without a test of their own.
    return m_animatedComponent && tpl && tpl->m_hitAnimInput.isValid();
}

void Bor_OceanSpiderAIComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_SimpleAIComponent::SerializeImpl(serializer, flags);
    if (!(u32(flags) & (ESerializeFlag_Checkpoint | ESerializeFlag_State)))
        return;
    serializer->Serialize(nullptr, m_timeSinceHit);
    // A restored time is kept within what the update itself can reach.
    if (!(m_timeSinceHit >= 0.f))
        m_timeSinceHit = 0.f;
    // The negated test above also catches a NaN, which fails every comparison. A stored -3 or NaN
    // comes back as 0, and 250 comes back as 99.
    m_timeSinceHit = std::min(m_timeSinceHit, MaxTimeSinceHit);
}

void Bor_OceanSpiderAIComponent::Update(f32 dt) {
    Bor_SimpleAIComponent::Update(dt);
    const Bor_OceanSpiderAIComponent_Template* tpl = getSpiderTemplate();
    if (tpl && tpl->m_hitAnimInput.isValid())
        m_timeSinceHit = std::min(m_timeSinceHit + dt, MaxTimeSinceHit);
}

void Bor_OceanSpiderAIComponent::updateAnimInput() {
    Bor_SimpleAIComponent::updateAnimInput();
    if (hitsInPlace())
        setAIAnimInputF32(m_animatedComponent, getSpiderTemplate()->m_hitAnimInput, m_timeSinceHit);
}

void Bor_OceanSpiderAIComponent::onBehaviorFinished() {
    // Only the end of the receive-hit behaviour is handled; when another behaviour ends, nothing
    // is switched here.
    if (m_receiveHitBehavior && m_currentBehavior == m_receiveHitBehavior && m_defaultBehavior)
        setBehavior(m_defaultBehavior, 0);
}

void Bor_OceanSpiderAIComponent::processActivate(EventActivate* event) {
    const Bor_OceanSpiderAIComponent_Template* tpl = getSpiderTemplate();
    if (!event || !tpl || !tpl->m_listenToActivateEvent)
        return;
    // The default behaviour is made current before it is asked for a list. One of another class is
    // still entered, but gets no activate call.
    setBehavior(m_defaultBehavior, 0);
    if (Bor_AIOceanSpiderBehavior* spider = DynamicCast<Bor_AIOceanSpiderBehavior>(m_defaultBehavior))
        spider->activate(event->getActivate());
}

void Bor_OceanSpiderAIComponent::processHit(HitStim* stim) {
    if (!hitsInPlace()) {
        Bor_SimpleAIComponent::processHit(stim);
        return;
    }
    const Bor_OceanSpiderAIComponent_Template* tpl = getSpiderTemplate();
    // In this mode the flag gates every hit, since no reaction is ever entered.
    if (!stim || !tpl->m_allowHitDuringReceiveHit)
        return;
    if (m_deathBehavior && m_currentBehavior == m_deathBehavior)
        return;
    if (m_actor && stim->getSender() == m_actor->getRef())
        return;
    // A reaction of another kind than the game's takes every hit.
    if (Bor_AIReceiveHitBehavior* reaction = DynamicCast<Bor_AIReceiveHitBehavior>(m_receiveHitBehavior))
        if (!reaction->canReceiveHit(stim))
            return;
    // Health is kept from before the damage so the answer can tell whether it changed: 3 to 2
    // sends flag 1, 3 to 3 sends 0.
    const i32 before = m_health;
    receiveHit(stim, 1, 0);
    if (Actor* sender = AIUtils::getActor(stim->getSender())) {
        if (m_fxControllerComponent && m_actor) {
            const u32 handle = m_fxControllerComponent->playFeedback(stim->getSender(), stim->getActionFromHit(),
                                                                     m_actor->getRef(), StringID());
            m_fxControllerComponent->setFXPos(handle, stim->getFxPos());
        }
        EventHitSuccessful answer;
        if (m_actor)
            answer.setSender(m_actor->getRef());
        answer.setFlag(m_health != before ? 1 : 0);
        sender->onEvent(&answer);
    }
    // Reached even when the sender no longer resolves, as the damage has been applied by then. The
    // refusals above return earlier and leave the time running.
    m_timeSinceHit = 0.f;
}

} // namespace ZOK
