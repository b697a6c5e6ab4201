#include "game/doors/Bor_ChildLaunchComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

void Bor_ChildLaunchComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_disableWhenEmpty);
    serializer->Serialize(nullptr, m_launchPolyline);
    serializer->Serialize(nullptr, m_hintPath);
    serializer->Serialize(nullptr, m_hintDestroyInstantly);
}

ActorComponent* Bor_ChildLaunchComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_ChildLaunchComponent();
}

u32 Bor_ChildLaunchComponent_Template::getComponentClassCRC() const {
    return Bor_ChildLaunchComponent::GetClassCRCStatic();
}

const Bor_ChildLaunchComponent_Template* Bor_ChildLaunchComponent::getLaunchTemplate() const {
    return DynamicCast<Bor_ChildLaunchComponent_Template>(m_template);
}

void Bor_ChildLaunchComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    if (flags & ESerializeFlag_Checkpoint)
        serializer->Serialize(nullptr, m_launchedCount);
    if (flags & ESerializeFlag_DataOrEdit)
        serializer->Serialize(nullptr, m_showHint);
}

void Bor_ChildLaunchComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_linkComponent = m_actor->GetComponent<LinkComponent>();
    m_actor->registerEvent(Bor_EventChildLaunchAll::GetClassCRCStatic(), this);
    // WAITS: «Bounce triggers, child launchers and geysers»: the hint actor
    // kept at the launch point, the launch point read from the launch
    // polyline, and the link hook (EventOnLink).
}

void Bor_ChildLaunchComponent::onBecomeActive() {
    ActorComponent::onBecomeActive();
    if (m_collected)
        return;
    collectChildren();
    m_collected = true;
}

void Bor_ChildLaunchComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    if (DynamicCast<Bor_EventChildLaunchAll>(event))
        launchAll();
}

Actor* Bor_ChildLaunchComponent::resolveChild(const ObjectPath& path) const {
    Pickable* object = path.isAbsolute() ? SceneObjectPathUtils::getObjectFromAbsolutePath(path)
                                         : SceneObjectPathUtils::getObjectFromRelativePath(m_actor, path);
    if (!object || object->getObjectType() != BaseObject::eActor)
        return nullptr;
    return static_cast<Actor*>(object);
}

void Bor_ChildLaunchComponent::collectChildren() {
    if (!m_linkComponent || !m_actor)
        return;
    m_children.clear();
    Vector<ObjectPath, MemoryId::mId_Vector> grouped;
    for (const ChildEntry& child : m_linkComponent->getChildren()) {
        Actor* actor = resolveChild(child.getPath());
        if (!actor)
            continue;
        Bor_EventQueryChildLaunch query;
        actor->onEvent(&query);
        if (!query.m_value)
            continue;
        bool together = false;
        if (child.getTagValue(StringID(LaunchAllTag), together) && together)
            grouped.push_back(child.getPath());
        else
            m_children.push_back(child.getPath());
    }
    if (!grouped.empty()) {
        m_launchAllFrom = u32(m_children.size());
        for (const ObjectPath& path : grouped)
            m_children.push_back(path);
    }
}

void Bor_ChildLaunchComponent::launch() {
    if (!canLaunch())
        return;
    if (m_launchAllFrom == NoGroup || m_launchedCount < m_launchAllFrom) {
        launchOne();
        return;
    }
    while (canLaunch())
        launchOne();
}

void Bor_ChildLaunchComponent::launchAll() {
    while (canLaunch())
        launch();
}

void Bor_ChildLaunchComponent::launchAsAsked(bool all) {
    if (!canLaunch())
        return;
    if (all)
        launchAll();
    else
        launch();
}

void Bor_ChildLaunchComponent::launchOne() {
    if (!canLaunch())
        return;
    const ObjectPath& path = m_children[m_launchedCount];
    ++m_launchedCount;
    Actor* child = resolveChild(path);
    if (!child || !m_actor)
        return;
    Bor_EventQueryChildLaunch query;
    child->onEvent(&query);
    if (!query.m_value)
        return;
    child->enable();
    Bor_EventChildLaunch launched;
    launched.setSender(m_actor->getRef());
    launched.m_launchOrigin = m_actor->getPos();
    child->onEvent(&launched);
}

void Bor_ChildLaunchComponent::Update(f32 dt) {
    ActorComponent::Update(dt);
    // The children not yet launched stay disabled.
    for (u32 i = m_launchedCount; i < u32(m_children.size()); ++i)
        if (Actor* child = resolveChild(m_children[i]))
            child->disable();
    const Bor_ChildLaunchComponent_Template* tpl = getLaunchTemplate();
    if (tpl && tpl->m_disableWhenEmpty && !canLaunch() && m_actor)
        m_actor->disable();
}

} // namespace ZOK
