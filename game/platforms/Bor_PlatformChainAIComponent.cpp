#include "game/platforms/Bor_PlatformChainAIComponent.h"

#include <algorithm>

#include "core/serialize/SerializerObject.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/FriezeEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/TweenComponent.h"

namespace ZOK {

u32 Bor_PlatformChainAIComponent::s_liveCount = 0;
u32 Bor_PlatformChainAIComponent::s_appearCount = 0;
u32 Bor_PlatformChainAIComponent::s_disappearCount = 0;

void Bor_PlatformChainAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_disappearDepth);
}

ActorComponent* Bor_PlatformChainAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_PlatformChainAIComponent();
}

u32 Bor_PlatformChainAIComponent_Template::getComponentClassCRC() const {
    return Bor_PlatformChainAIComponent::GetClassCRCStatic();
}

Bor_PlatformChainAIComponent::Bor_PlatformChainAIComponent() {
    m_parents.reserve(5);
    ++s_liveCount;
}

Bor_PlatformChainAIComponent::~Bor_PlatformChainAIComponent() { --s_liveCount; }

const Bor_PlatformChainAIComponent_Template* Bor_PlatformChainAIComponent::getChainTemplate() const {
    return DynamicCast<Bor_PlatformChainAIComponent_Template>(m_template);
}

void Bor_PlatformChainAIComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    m_link = m_actor->GetComponent<LinkComponent>();
    m_tween = m_actor->GetComponent<TweenComponent>();
    m_actor->registerEvent(EventSetTarget::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventStickOnPolyline::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventHanging::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventWallJump::GetClassCRCStatic(), this);
}

void Bor_PlatformChainAIComponent::onSceneActive() {
    sendDataToChildren();
    AIUtils::addListenersToBoundFrises(m_actor);
}

void Bor_PlatformChainAIComponent::onCheckpointLoaded() { onSceneActive(); }

void Bor_PlatformChainAIComponent::onActorClearComponents() { AIUtils::removeListenersToBoundFrises(m_actor); }

void Bor_PlatformChainAIComponent::sendDataToChildren() const {
    if (!m_link || !m_actor)
        return;
    EventSetTarget event;
    event.setTarget(m_actor->getRef());
    m_link->sendEventToChildren(&event, 0);
}

void Bor_PlatformChainAIComponent::receiveDataFromParent(const ActorRef& parent) {
    // Parents announce themselves on every activation and checkpoint load.
    if (std::find(m_parents.begin(), m_parents.end(), parent) == m_parents.end())
        m_parents.push_back(parent);
}

void Bor_PlatformChainAIComponent::onEvent(Event* event) {
    if (const EventSetTarget* target = DynamicCast<EventSetTarget>(event)) {
        receiveDataFromParent(ActorRef(target->getTarget()));
    } else if (const EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        if (trigger->m_activated)
            appear();
    } else if (const EventStickOnPolyline* stick = DynamicCast<EventStickOnPolyline>(event)) {
        if (stick->getStuck())
            onUsed();
    } else if (const EventHanging* hang = DynamicCast<EventHanging>(event)) {
        if (hang->getHanging())
            onUsed();
    } else if (DynamicCast<EventWallJump>(event)) {
        onUsed();
    }
}

void Bor_PlatformChainAIComponent::onUsed() {
    makeChildrenAppear();
    forceParentsToDisappear();
}

void Bor_PlatformChainAIComponent::playSet(u32 set) {
    if (m_tween)
        m_tween->playSet(StringID(set));
}

void Bor_PlatformChainAIComponent::appear() {
    if (m_appeared)
        return;
    m_appeared = 1;
    ++s_appearCount;
    playSet(AppearSet);
}

void Bor_PlatformChainAIComponent::disappear() {
    if (!m_appeared)
        return;
    m_appeared = 0;
    ++s_disappearCount;
    playSet(DisappearSet);
}

void Bor_PlatformChainAIComponent::makeChildrenAppear() {
    if (!m_link)
        return;
    AIUtils::LinkIterator it(m_link);
    while (Actor* child = it.getNextRelativeActor())
        if (Bor_PlatformChainAIComponent* chain = child->GetComponent<Bor_PlatformChainAIComponent>())
            chain->appear();
}

void Bor_PlatformChainAIComponent::forceParentsToDisappear() {
    const Bor_PlatformChainAIComponent_Template* tpl = getChainTemplate();
    if (!tpl || tpl->m_disappearDepth == 0)
        return;
    u32 counter = tpl->m_disappearDepth;
    VisitList visited;
    visited.reserve(std::min<u32>(s_liveCount, 16u));
    forceParentsToDisappear(counter, visited);
}

void Bor_PlatformChainAIComponent::forceParentsToDisappear(u32& counter, VisitList& visited) {
    if (counter == 1) {
        for (const ActorRef& ref : m_parents)
            if (Actor* parent = ref.getActor())
                if (Bor_PlatformChainAIComponent* chain = parent->GetComponent<Bor_PlatformChainAIComponent>())
                    chain->disappear();
        return;
    }
    if (counter == 0)
        return;
    // Each platform goes on walking once: a loop in the parents ends, and
    // the walk never goes deeper than the level has chain platforms.
    if (std::find(visited.begin(), visited.end(), this) != visited.end() || visited.size() >= s_liveCount)
        return;
    visited.push_back(this);
    --counter;
    // One counter for the whole walk: each parent's walk lowers it for the
    // parents after it.
    for (u32 i = 0; i < m_parents.size(); ++i)
        if (Actor* parent = m_parents[i].getActor())
            if (Bor_PlatformChainAIComponent* chain = parent->GetComponent<Bor_PlatformChainAIComponent>())
                chain->forceParentsToDisappear(counter, visited);
}

} // namespace ZOK
