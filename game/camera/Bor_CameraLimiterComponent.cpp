/*
 * Fills in the camera limiter query that reaches its actor, from margins kept in the component and
 * from switches and values read from the template. The margins start as copies of the template's
 * and are replaced by node events, so an answer reflects the last node that carried a margin. Both
 * kinds of event arrive through the actor, so onActorLoaded has to register them first. Setting
 * m_answered tells the sender that it need not fill in the data itself.
 */
#include "game/camera/Bor_CameraLimiterComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "game/events/Bor_BossEvents.h"
#include "game/events/Bor_CameraEvents.h"

namespace ZOK {

namespace {

bool limiterMarginIsZero(const Margin& m) {
    return m.m_left == 0.f && m.m_right == 0.f && m.m_top == 0.f && m.m_bottom == 0.f;
}

} // namespace

const Bor_CameraLimiterComponent_Template* Bor_CameraLimiterComponent::getLimiterTemplate() const {
    return DynamicCast<Bor_CameraLimiterComponent_Template>(m_template);
}

void Bor_CameraLimiterComponent::onActorLoaded(Pickable::HotReloadType) {
    if (m_actor) {
        m_actor->registerEvent(Bor_EventNodeReached::GetClassCRCStatic(), this);
        m_actor->registerEvent(Bor_EventQueryCameraLimiter::GetClassCRCStatic(), this);
    }
    // Working on copies keeps a node's change out of the template. Without a template the margins
    // from the class declaration stay.
    if (const Bor_CameraLimiterComponent_Template* tpl = getLimiterTemplate()) {
        m_ejectMargin = tpl->m_ejectMargin;
        m_deathMargin = tpl->m_deathMargin;
    }
}

void Bor_CameraLimiterComponent::onEvent(Event* event) {
    if (const Bor_EventNodeReached* node = DynamicCast<Bor_EventNodeReached>(event))
        processNodeReached(node);
    else if (Bor_EventQueryCameraLimiter* query = DynamicCast<Bor_EventQueryCameraLimiter>(event))
        processQueryCameraLimiter(query);
}

void Bor_CameraLimiterComponent::processNodeReached(const Bor_EventNodeReached* event) {
    // A margin is replaced whole as soon as one side is not zero: one with only its top at 5 also
    // sets the other three sides to 0.
    if (!limiterMarginIsZero(event->m_ejectMargin))
        m_ejectMargin = event->m_ejectMargin;
    if (!limiterMarginIsZero(event->m_deathMargin))
        m_deathMargin = event->m_deathMargin;
}

void Bor_CameraLimiterComponent::processQueryCameraLimiter(Bor_EventQueryCameraLimiter* query) const {
    const Bor_CameraLimiterComponent_Template* tpl = getLimiterTemplate();
    // The query stays unanswered, so Bor_PlatformerCameraComponent goes on to its own answer.
    if (!tpl)
        return;
    Bor_CameraLimiterData& d = query->m_data;
    d.m_ejectEnabled = tpl->m_useEjectMargin;
    if (tpl->m_useEjectMargin) {
        d.m_ejectMarginLeft = m_ejectMargin.m_left;
        d.m_ejectMarginRight = m_ejectMargin.m_right;
        d.m_ejectMarginTop = m_ejectMargin.m_top;
        d.m_ejectMarginBottom = m_ejectMargin.m_bottom;
        // All four sides are switched on here, whatever the zone's direction.
        d.m_ejectLeft = d.m_ejectRight = d.m_ejectTop = d.m_ejectBottom = 1;
        d.m_ejectStateChange = tpl->m_ejectFlag;
        d.m_ejectStrength = tpl->m_ejectValue;
    }
    d.m_deathEnabled = tpl->m_useDeathMargin;
    if (tpl->m_useDeathMargin) {
        d.m_deathMarginLeft = m_deathMargin.m_left;
        d.m_deathMarginRight = m_deathMargin.m_right;
        d.m_deathMarginTop = m_deathMargin.m_top;
        d.m_deathMarginBottom = m_deathMargin.m_bottom;
    }
    // Clears edges the sender may have set beforehand; with the option off they stay as they came.
    if (tpl->m_ignoreConstraint)
        d.m_constraintLeft = d.m_constraintRight = d.m_constraintTop = d.m_constraintBottom = 0;
    // Replaces the delay the platformer camera writes before it asks the zone's actor.
    d.m_offscreenDeathDelay = tpl->m_deathValue;
    d.m_limiterActive = tpl->m_deathFlag;
    query->m_answered = 1;
}

void Bor_CameraLimiterComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // Fields are passed without names, so this order is the record's layout.
    serializer->Serialize(nullptr, m_useEjectMargin);
    m_ejectMargin.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_ejectFlag);
    serializer->Serialize(nullptr, m_ejectValue);
    serializer->Serialize(nullptr, m_useDeathMargin);
    m_deathMargin.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_ignoreConstraint);
    serializer->Serialize(nullptr, m_deathValue);
    serializer->Serialize(nullptr, m_deathFlag);
}

ActorComponent* Bor_CameraLimiterComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_CameraLimiterComponent();
}

} // namespace ZOK
