#include "game/doors/Bor_ChangePageComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "game/events/Bor_PageEvents.h"

namespace ZOK {

void Bor_ChangePageComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_waitTime);
    serializer->Serialize(nullptr, m_fade);
    serializer->Serialize(nullptr, m_farDoor);
    serializer->Serialize(nullptr, m_teleportMode);
    serializer->Serialize(nullptr, m_teleportScale);
    serializer->Serialize(nullptr, m_closeFadeTime);
    serializer->Serialize(nullptr, m_openingRadius);
    serializer->Serialize(nullptr, m_openingTime);
    serializer->Serialize(nullptr, m_detectionDelay);
    serializer->Serialize(nullptr, m_sideOffsetUp);
    serializer->Serialize(nullptr, m_sideUp);
    serializer->Serialize(nullptr, m_sideOffsetDown);
    serializer->Serialize(nullptr, m_sideDown);
    serializer->Serialize(nullptr, m_leftDistance);
    serializer->Serialize(nullptr, m_rightDistance);
    serializer->Serialize(nullptr, m_oneWay);
    serializer->Serialize(nullptr, m_cageMapDoor);
    serializer->Serialize(nullptr, m_callEffectPeriod);
}

ActorComponent* Bor_ChangePageComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_ChangePageComponent();
}

u32 Bor_ChangePageComponent_Template::getComponentClassCRC() const {
    return Bor_ChangePageComponent::GetClassCRCStatic();
}

const Bor_ChangePageComponent_Template* Bor_ChangePageComponent::getPageTemplate() const {
    return DynamicCast<Bor_ChangePageComponent_Template>(m_template);
}

bool Bor_ChangePageComponent::isTeleportMode() const {
    const Bor_ChangePageComponent_Template* tpl = getPageTemplate();
    return tpl && tpl->m_teleportMode != 0;
}

bool Bor_ChangePageComponent::isCageMapDoor() const {
    const Bor_ChangePageComponent_Template* tpl = getPageTemplate();
    return tpl && tpl->m_cageMapDoor != 0;
}

void Bor_ChangePageComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    if (flags & (ESerializeFlag_Checkpoint | ESerializeFlag_State))
        serializer->Serialize(nullptr, m_spawnPosition);
}

void Bor_ChangePageComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_spawnPosition = m_actor->get2DPos();
    m_actor->registerEvent(Bor_EventChangePageQueryPoints::GetClassCRCStatic(), this);
}

void Bor_ChangePageComponent::setTravelPoints(const Vec2d& exitPoint, const Vec2d& finalPoint, i32 verticalEject) {
    m_exitPoint = exitPoint;
    m_finalPoint = finalPoint;
    m_verticalEject = verticalEject;
    m_pointsSet = true;
}

void Bor_ChangePageComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    auto* query = DynamicCast<Bor_EventChangePageQueryPoints>(event);
    if (!query)
        return;
    const Vec2d at = m_actor ? m_actor->get2DPos() : Vec2d();
    const Vec2d exit = m_pointsSet ? m_exitPoint : at;
    const Vec2d final = m_pointsSet ? m_finalPoint : at;
    query->m_firstPoint = Vec3d(exit.x, exit.y, 0.f);
    query->m_secondPoint = Vec3d(final.x, final.y, 0.f);
    query->m_value = m_pointsSet ? m_verticalEject : 0;
}

} // namespace ZOK
