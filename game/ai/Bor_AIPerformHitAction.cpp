/*
 * Turns an animation marker into one hit, in two steps: onEvent raises a flag, and the next update
 * calls the derived strike's performHit and lowers it. The same update then reports the action
 * finished if the animation is over and the template does not loop. Settings are read through
 * hitTemplate, which works without a template.
 */
#include "game/ai/Bor_AIPerformHitAction.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/events/GameplayEvents.h"

namespace ZOK {

namespace {

// The accepted values have gaps: 2 and 4 are not in the list. The entry count passed to
// SerializeEnum follows the array's size.
const CSerializerObject::EnumValue StrikeHitTypes[] = {
    {0, "0"},
    {1, "1"},
    {3, "3"},
    {5, "5"},
};

} // namespace

Bor_AIPerformHitAction_Template::Bor_AIPerformHitAction_Template()
    : m_hitLevel(0), m_hitType(0), m_hitMarker("MRK_Perform_Hit"), m_loop(0) {
    // Set in the body because the field belongs to the base class, which an initializer list here
    // cannot name.
    m_animName = StringID("hit");
}

void Bor_AIPerformHitAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIPerformHitAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_hitLevel);
    serializer->SerializeEnum(nullptr, m_hitType, StrikeHitTypes,
                              u32(sizeof(StrikeHitTypes) / sizeof(StrikeHitTypes[0])));
    serializer->Serialize(nullptr, m_hitMarker);
    serializer->Serialize(nullptr, m_loop);
}

Bor_AIPerformHitAction::Bor_AIPerformHitAction() : m_hitPending(0), m_originalSender() {}

const Bor_AIPerformHitAction_Template* Bor_AIPerformHitAction::getHitTemplate() const {
    return DynamicCast<Bor_AIPerformHitAction_Template>(m_template);
}

const Bor_AIPerformHitAction_Template& Bor_AIPerformHitAction::hitTemplate() const {
    static const Bor_AIPerformHitAction_Template defaults;
    const Bor_AIPerformHitAction_Template* tpl = getHitTemplate();
    return tpl ? *tpl : defaults;
}

void Bor_AIPerformHitAction::onActorLoaded(Pickable::HotReloadType type) {
    AIPerformHitAction::onActorLoaded(type);
    if (m_actor && m_aiComponent) {
        m_actor->registerEvent(EventInteractionQuery::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(EventSetOriginalSender::GetClassCRCStatic(), m_aiComponent);
    }
}

void Bor_AIPerformHitAction::onEvent(Event* event) {
    AIPerformHitAction::onEvent(event);
    if (const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        // Being a flag and not a count, it merges several markers that arrive before the next
        // update into one hit.
        if (marker->m_name == hitTemplate().m_hitMarker)
            m_hitPending = 1;
    } else if (const EventSetOriginalSender* original = DynamicCast<EventSetOriginalSender>(event)) {
        // Stays in force for later hits until another such event replaces it.
        m_originalSender = original->getOriginalSender();
    }
}

void Bor_AIPerformHitAction::update(f32 dt) {
    AIPerformHitAction::update(dt);
    // Sent on the update after the marker, never inside the event.
    if (m_hitPending) {
        performHit();
        m_hitPending = 0;
    }
    // Tested after the pending hit, so a marker on the animation's last frame still gets its hit
    // out before the behavior is told.
    if (!hitTemplate().m_loop && isAnimFinished() && m_aiBehavior)
        m_aiBehavior->onActionFinished();
}

} // namespace ZOK
