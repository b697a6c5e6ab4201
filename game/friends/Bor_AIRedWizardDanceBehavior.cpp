/*
 * Walks the actor towards the sender of the last dance event and holds it in place once close,
 * with a flag telling the animation to wait for a bar. The event both makes the behaviour eligible
 * to start and supplies the partner that update looks up again each frame. Activation sets the
 * wait again and deactivation drops the partner, so a later run depends on a new event.
 */
#include "game/friends/Bor_AIRedWizardDanceBehavior.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/sound/MetronomeManager.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/events/Bor_StoneEvents.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/AIWalkInDirAction.h"

namespace ZOK {

void Bor_AIRedWizardDanceBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIGroundBaseMovementBehavior_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_barRate);
    serializer->Serialize(nullptr, m_beatOffset);
}

AIBehavior* Bor_AIRedWizardDanceBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIRedWizardDanceBehavior();
}

const Bor_AIRedWizardDanceBehavior_Template* Bor_AIRedWizardDanceBehavior::getDanceTemplate() const {
    static const Bor_AIRedWizardDanceBehavior_Template s_defaults;
    const Bor_AIRedWizardDanceBehavior_Template* tpl = DynamicCast<Bor_AIRedWizardDanceBehavior_Template>(m_template);
    // A template of another type gives the shared defaults, so callers need no null check.
    return tpl ? tpl : &s_defaults;
}

void Bor_AIRedWizardDanceBehavior::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIGroundBaseMovementBehavior::onActorLoaded(type);
    if (m_actor && m_aiComponent)
        m_actor->registerEvent(Bor_EventDance::GetClassCRCStatic(), m_aiComponent);
}

int Bor_AIRedWizardDanceBehavior::isActivatedByEvent(Event* event) {
    return DynamicCast<Bor_EventDance>(event) ? 1 : 0;
}

void Bor_AIRedWizardDanceBehavior::onEvent(Event* event) {
    Bor_AIGroundBaseMovementBehavior::onEvent(event);
    // A dance event from someone else replaces the partner; other events leave it alone.
    if (DynamicCast<Bor_EventDance>(event))
        m_partner = event->getSender();
}

void Bor_AIRedWizardDanceBehavior::onActivate() {
    Bor_AIGroundBaseMovementBehavior::onActivate();
    m_waitForBar = 1;
}

void Bor_AIRedWizardDanceBehavior::onDeactivate() {
    Bor_AIGroundBaseMovementBehavior::onDeactivate();
    m_partner = ObjectRef();
}

void Bor_AIRedWizardDanceBehavior::update(f32 dt) {
    Actor* partner = AIUtils::getActor(m_partner);
    if (!partner || !m_actor) {
        // Returns before the base update, so no movement runs without a partner.
        if (m_aiComponent)
            m_aiComponent->onBehaviorFinished();
        return;
    }
    // Only the horizontal distance counts.
    const f32 dx = partner->get2DPos().x - m_actor->get2DPos().x;
    // With the partner at x = 3 and the actor at x = 5, dx is -2 and it walks left. A distance of
    // exactly 0.1 counts as reached.
    if (std::fabs(dx) > ReachDistance) {
        if (AIWalkInDirAction* walk = DynamicCast<AIWalkInDirAction>(m_move))
            walk->setWalkLeft(dx < 0.f ? 1 : 0);
        setAction(m_move, 0);
    } else {
        m_actor->setFlipped(0);
        setAction(m_idle, 0);
        if (m_waitForBar) {
            const Bor_AIRedWizardDanceBehavior_Template* tpl = getDanceTemplate();
            // No metronome counts as the start of a bar.
            const MetronomeManager* metronome = MetronomeManager::instance();
            const f32 p =
                metronome ? metronome->getBarPercentage(tpl->m_beatOffset, tpl->m_barRate, 1, MetronomeType_Game) : 0.f;
            // With dt = 0.02 the wait ends once p is below 0.04. The flag then stays 0 until the
            // next activation, even if the partner moves off and is reached again.
            if (p < 2.f * dt)
                m_waitForBar = 0;
        }
        setAIAnimInput(m_animatedComponent, StringID(WaitForBarInputId), m_waitForBar ? 1u : 0u);
    }
    Bor_AIGroundBaseMovementBehavior::update(dt);
}

} // namespace ZOK
