/*
 * Collects stick and unstick events between updates and turns them into steps through five ordered
 * states. onEvent only queues characters; Update first lets a finished animation move the state
 * on, then looks for landings, so both can happen in one update. The numeric order of STATES
 * carries the logic: a step is the state plus 1, and setState uses the state as an index.
 */
#include "game/hazards/Bor_BreakableCageComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/FriezeEvents.h"

namespace ZOK {

void Bor_BreakableCageComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // The order of the data, which is not the order of the states: the three resting poses come
    // first, then the two transitions.
    serializer->Serialize(nullptr, m_cageIntactAnim);
    serializer->Serialize(nullptr, m_cageDamagedAnim);
    serializer->Serialize(nullptr, m_cageBrokenAnim);
    serializer->Serialize(nullptr, m_cageCrackAnim);
    serializer->Serialize(nullptr, m_cageBreakAnim);
}

ActorComponent* Bor_BreakableCageComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_BreakableCageComponent();
}

u32 Bor_BreakableCageComponent_Template::getComponentClassCRC() const {
    return Bor_BreakableCageComponent::GetClassCRCStatic();
}

const Bor_BreakableCageComponent_Template* Bor_BreakableCageComponent::getCageTemplate() const {
    return DynamicCast<Bor_BreakableCageComponent_Template>(m_template);
}

void Bor_BreakableCageComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    // Looked up before setState, which plays the intact pose through it.
    m_animComponent = m_actor->GetComponent<AnimLightComponent>();
    m_actor->registerEvent(EventStickOnPolyline::GetClassCRCStatic(), this);
    setState(State_Intact);
    m_landedThisFrame.clear();
    m_leftCage.clear();
}

void Bor_BreakableCageComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    // A broken cage counts nothing more; its lists stay empty.
    if (m_state == State_Broken)
        return;
    // Nothing is compared here, so a departure and a landing that fall between the same two
    // updates still find each other in Update.
    if (EventStickOnPolyline* stick = DynamicCast<EventStickOnPolyline>(event)) {
        if (stick->getStuck())
            m_landedThisFrame.push_back(stick->getActor());
        else
            m_leftCage.push_back(stick->getActor());
    }
}

void Bor_BreakableCageComponent::setState(STATES state) {
    // Stored before the checks, so the cage goes through its states even with nothing to animate.
    m_state = state;
    const Bor_BreakableCageComponent_Template* tpl = getCageTemplate();
    if (!tpl || !m_animComponent)
        return;
    // Indexed by state, so the entries must keep the order of STATES.
    const StringID* anims[] = {&tpl->m_cageIntactAnim, &tpl->m_cageCrackAnim, &tpl->m_cageDamagedAnim,
                               &tpl->m_cageBreakAnim, &tpl->m_cageBrokenAnim};
    static_assert(sizeof(anims) / sizeof(anims[0]) == State_Broken + 1, "one animation per state");
    // A state without an animation leaves the previous one playing.
    if (anims[state]->isValid())
        m_animComponent->setAnim(*anims[state]);
}

void Bor_BreakableCageComponent::Update(f32) {
    // 1. The crack and break animations end in the next pose (at once
    // without an animation component, so that the cage still breaks).
    if ((m_state == State_Cracking || m_state == State_Breaking) &&
        (!m_animComponent || m_animComponent->isSubAnimFinished()))
        setState(STATES(m_state + 1));
    // Leaving here also keeps the step below from going past State_Broken, the last index of
    // setState's table.
    if (m_state == State_Broken) {
        m_landedThisFrame.clear();
        return;
    }
    // 2. Landings of characters that had left the cage.
    bool landed = false;
    // A landing with no match is a first landing and is dropped. A match is removed by moving the
    // last entry into its place: from A, B, C, the return of A leaves C, B. That entry is used up,
    // so the character must leave again before it can count again.
    for (u32 i = 0; i < m_landedThisFrame.size(); ++i)
        for (u32 j = 0; j < m_leftCage.size(); ++j)
            if (m_leftCage[j] == m_landedThisFrame[i]) {
                m_leftCage[j] = m_leftCage[m_leftCage.size() - 1];
                m_leftCage.pop_back();
                landed = true;
                break;
            }
    m_landedThisFrame.clear();
    // A single flag, so two characters landing together cost the cage one step and not two.
    if (landed)
        setState(STATES(m_state + 1));
}

} // namespace ZOK
