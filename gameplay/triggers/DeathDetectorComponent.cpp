/*
 * Polls instead of listening: an update walks the link component's children, asks the tagged ones
 * whether they are dead by handing them a query event, and rebuilds the list from the answers. The
 * link component is looked up at load and kept, so Update does not search for it again.
 */
#include "gameplay/triggers/DeathDetectorComponent.h"

#include "core/serialize/SerializerObject.h"
#include "core/string/String.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

static const StringID DeathTag("DEATH");

void DeathDetectorComponent::onActorLoaded(Pickable::HotReloadType type) {
    DetectorComponent::onActorLoaded(type);
    m_link = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
    if (m_actor && !m_link)
        m_actor->setDataError(String("DeathDetectorComponent: the actor has no LinkComponent"));
}

void DeathDetectorComponent::Update(f32) {
    // Clearing ahead of the guard makes a disabled detector report nobody, rather than the actors
    // from its last active frame.
    m_actorsInside.clear();
    if (m_disabled || !m_link || !m_actor)
        return;
    const DeathDetectorComponent_Template* tpl = DynamicCast<DeathDetectorComponent_Template>(m_template);
    const bool allDead = tpl && tpl->m_allDead;
    // The dead children of all-dead mode, gathered aside for the whole run.
    static DetectedActorList s_dead;
    s_dead.clear();
    u32 queried = 0;
    const ChildEntryList& children = m_link->getChildren();
    for (u32 i = 0; i < children.size(); ++i) {
        const ChildEntry& child = children[i];
        if (!child.hasTag(DeathTag))
            continue;
        Actor* actor = DynamicCast<Actor>(SceneObjectPathUtils::getObjectFromRelativePath(m_actor, child.getPath()));
        // A child that does not resolve to an actor is left out of the queried count, so it cannot
        // hold back all-dead mode.
        if (!actor)
            continue;
        EventQueryIsDead query;
        query.setSender(m_actor->getRef());
        actor->onEvent(&query);
        ++queried;
        if (!query.getIsDead())
            continue;
        if (allDead)
            s_dead.push_back(ActorRef(actor));
        else
            m_actorsInside.push_back(ActorRef(actor));
    }
    // With three tagged children of which one does not resolve, queried is 2. If both others are
    // dead, s_dead holds 2 and both are listed; if one is alive it holds 1 and the list stays
    // empty.
    if (allDead && queried != 0 && s_dead.size() == queried)
        for (u32 i = 0; i < s_dead.size(); ++i)
            m_actorsInside.push_back(s_dead[i]);
}

void DeathDetectorComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    DetectorComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_allDead);
}

ActorComponent* DeathDetectorComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) DeathDetectorComponent();
}

} // namespace ZOK
