/*
 * Polls the guarded actors until none answers alive, then opens the door. Update walks the link
 * children first and the bound children second, stopping at the first living one. queryIsDead
 * judges a single actor, and openDoor sets the flag that ends the polling. onActorLoaded resets
 * this state, so the check starts over after a reload.
 */
#include "gameplay/components/ArenaDoorComponent.h"

#include "core/container/SafeArray.h"
#include "core/id/IdServer.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

void ArenaDoorComponent::onActorLoaded(Pickable::HotReloadType) {
    m_animLightComponent = m_actor ? m_actor->GetComponent<AnimLightComponent>() : nullptr;
    m_linkComponent = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
    m_isOpen = false;
    m_skipNextUpdate = true;
    m_linkMemos.clear();
}

bool ArenaDoorComponent::queryIsDead(Actor* actor) const {
    if (!actor->isEnabled())
        return true;
    EventQueryIsDead query;
    if (m_actor)
        query.setSender(m_actor->getRef());
    // The answer is read from the event as soon as onEvent returns, so the actor has to fill it in
    // during the call. One that does not leaves the event's initial value to decide.
    actor->onEvent(&query);
    return query.getIsDead() != 0;
}

void ArenaDoorComponent::Update(f32) {
    if (m_skipNextUpdate) {
        m_skipNextUpdate = false;
        return;
    }
    if (m_isOpen || !m_actor)
        return;
    // Starts out true, so a door with nothing to guard opens on its second update, right after the
    // skipped one.
    bool allDead = true;
    if (m_linkComponent) {
        // Children resolved relative to the door; one named by an absolute
        // path resolves to nothing and is passed over.
        AIUtils::LinkIterator it(m_linkComponent, &m_linkMemos);
        while (Actor* actor = it.getNextRelativeActor())
            if (!queryIsDead(actor)) {
                allDead = false;
                break;
            }
    }
    if (allDead) {
        // One array for the whole run: a waiting door allocates nothing per frame.
        static SafeArray<BaseObject*> s_children;
        // The array is shared by all doors. Without the clear, another door's children would be
        // judged here when there is no id server to fill it.
        s_children.clear();
        if (IdServer* ids = IdServer::instance())
            ids->getObjectListNoNull(m_actor->getBindHandler().getChildren(), s_children);
        // Bound objects that are not actors are passed over and do not hold the door shut.
        for (u32 i = 0; i < s_children.size() && allDead; ++i)
            if (Actor* actor = DynamicCast<Actor>(s_children[i]))
                allDead = queryIsDead(actor);
    }
    if (allDead)
        openDoor();
}

void ArenaDoorComponent::openDoor() {
    // Set before the tests below, so a door lacking a light component or template still counts as
    // open and stops polling.
    m_isOpen = true;
    const ArenaDoorComponent_Template* tpl = DynamicCast<ArenaDoorComponent_Template>(m_template);
    if (m_animLightComponent && tpl)
        m_animLightComponent->setAnim(tpl->m_openAnim, 0xFFFFFFFFu);
}

void ArenaDoorComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_openAnim);
}

ActorComponent* ArenaDoorComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) ArenaDoorComponent();
}

} // namespace ZOK
