/*
 * Copies the animation of another actor's AI onto this one by polling. Activation looks up the
 * link parent, unless the template asks for the bound parent; each update then walks from the
 * parent actor to its current action's template and compares the name found there with m_lastAnim.
 * That field holds the last name chosen here, so an unchanged animation is not set again and keeps
 * running.
 */
#include "gameplay/ai/AIReplicateParentAnimBehavior.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/links/LinkManager.h"

namespace ZOK {

void AIReplicateParentAnimBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_useBindParent);
    serializer->Serialize(nullptr, m_fallbackAnim);
    serializer->Serialize(nullptr, m_excludedAnims, flags);
}

AIBehavior* AIReplicateParentAnimBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) AIReplicateParentAnimBehavior();
}

const AIReplicateParentAnimBehavior_Template* AIReplicateParentAnimBehavior::getReplicateTemplate() const {
    return DynamicCast<AIReplicateParentAnimBehavior_Template>(m_template);
}

void AIReplicateParentAnimBehavior::onActivate() {
    const AIReplicateParentAnimBehavior_Template* tpl = getReplicateTemplate();
    // The bound parent needs no lookup here, since getParentAnimation reads it at each call. An
    // actor without a LinkComponent leaves m_parent as it was.
    if (!m_actor || (tpl && tpl->m_useBindParent) || !m_actor->GetComponent<LinkComponent>())
        return;
    // The link registry exists whenever links are loaded.
    if (const LinkManager* links = LinkManager::instance())
        if (const LinkManager::RefArray* parents = links->getParents(m_actor->getRef()))
            if (parents->size())
                m_parent = (*parents)[0];
}

StringID AIReplicateParentAnimBehavior::getParentAnimation(Actor*& parent) const {
    const AIReplicateParentAnimBehavior_Template* tpl = getReplicateTemplate();
    parent = nullptr;
    if (!m_actor)
        return StringID();
    // A change of binding is followed at the next call, while the link parent stays the one stored
    // at activation.
    parent = (tpl && tpl->m_useBindParent) ? m_actor->getBoundParent() : AIUtils::getActor(m_parent);
    if (!parent)
        return StringID();
    const AIComponent* ai = parent->GetComponent<AIComponent>();
    const AIBehavior* behavior = ai ? ai->getCurrentBehavior() : nullptr;
    const AIAction* action = behavior ? behavior->getCurrentAction() : nullptr;
    const AIAction_Template* actionTpl = action ? action->getTemplate() : nullptr;
    return actionTpl ? actionTpl->m_animName : StringID();
}

void AIReplicateParentAnimBehavior::replicateParentAnimation() {
    Actor* parent = nullptr;
    const StringID anim = getParentAnimation(parent);
    // Without a parent the actor simply keeps the animation it has.
    if (!parent || anim == m_lastAnim || !m_animLightComponent)
        return;
    const AIReplicateParentAnimBehavior_Template* tpl = getReplicateTemplate();
    bool excluded = false;
    if (tpl)
        for (const StringID& name : tpl->m_excludedAnims)
            if (name == anim)
                excluded = true;
    // An excluded name is not stored in m_lastAnim, which the fallback test below relies on.
    if (!excluded) {
        m_lastAnim = anim;
        if (m_animLightComponent->getSubAnimSet().getSubAnim(m_lastAnim)) {
            m_animLightComponent->setAnim(m_lastAnim, 0xFFFFFFFFu);
            return;
        }
    }
    // Example with excluded animation A and fallback F: the first frame stores and sets F. On the
    // next frame A still differs from m_lastAnim, but F equals it, so F is not restarted. With no
    // valid fallback the current animation goes on.
    if (tpl && tpl->m_fallbackAnim.isValid() && tpl->m_fallbackAnim != m_lastAnim) {
        m_lastAnim = tpl->m_fallbackAnim;
        m_animLightComponent->setAnim(tpl->m_fallbackAnim, 0xFFFFFFFFu);
    }
}

} // namespace ZOK
