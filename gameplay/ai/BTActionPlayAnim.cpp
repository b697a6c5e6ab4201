/*
 * Starts the template's animation on activation, then decides at each update whether the action
 * goes on. A blackboard fact can rewind the animation while it runs, and m_firstUpdate keeps that
 * from happening in the update right after the start.
 */
#include "gameplay/ai/BTActionPlayAnim.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "gameplay/ai/Blackboard.h"

namespace ZOK {

void BTActionPlayAnim_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BTAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_anim);
    serializer->Serialize(nullptr, m_restartFact);
    serializer->Serialize(nullptr, m_waitForEnd);
}

BTNode* BTActionPlayAnim_Template::createBTNode() const { return new (MemoryId::mId_System) BTActionPlayAnim(); }

u32 BTActionPlayAnim_Template::getNodeClassCRC() const { return BTActionPlayAnim::GetClassCRCStatic(); }

void BTActionPlayAnim::init(BehaviorTree* tree, const BTNode_Template* tpl) {
    BTAction::init(tree, tpl);
    Actor* actor = getActor();
    m_animComponent = actor ? actor->GetComponent<AnimLightComponent>() : nullptr;
}

bool BTActionPlayAnim::validate(Actor*) const {
    const BTActionPlayAnim_Template* tpl = DynamicCast<BTActionPlayAnim_Template>(m_template);
    // The component is looked up in init, so validate gives a meaningful answer only after it.
    return tpl && tpl->m_anim.isValid() && m_animComponent;
}

void BTActionPlayAnim::onActivate() {
    const BTActionPlayAnim_Template* tpl = DynamicCast<BTActionPlayAnim_Template>(m_template);
    if (tpl && m_animComponent && tpl->m_anim.isValid())
        m_animComponent->setAnim(tpl->m_anim, 0xFFFFFFFFu);
    m_firstUpdate = 1;
}

bool BTActionPlayAnim::update(float) {
    const BTActionPlayAnim_Template* tpl = DynamicCast<BTActionPlayAnim_Template>(m_template);
    // True means still running: without a template or component the action stays active instead of
    // finishing.
    if (!tpl || !m_animComponent)
        return true;
    Blackboard* facts = getBlackboard();
    // Tests for presence, not value, so a bool fact holding false also rewinds the animation. The
    // fact is not removed here.
    if (!m_firstUpdate && tpl->m_restartFact.isValid() && facts && facts->hasFact(tpl->m_restartFact))
        m_animComponent->resetCurTime();
    m_firstUpdate = 0;
    // Comes before the wait test because a loop has no end to wait for; m_waitForEnd has no effect
    // on it.
    if (m_animComponent->isAnimLooped())
        return true;
    if (tpl->m_waitForEnd)
        return !m_animComponent->isAnimToPlayFinished();
    return true;
}

} // namespace ZOK
