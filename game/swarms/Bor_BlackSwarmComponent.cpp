#include "game/swarms/Bor_BlackSwarmComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/ActorsManager.h"
#include "game/manager/Bor_BlackSwarmZoneManager.h"

namespace ZOK {

void Bor_BlackSwarmComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    SwarmComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_detectionMargin);
    serializer->Serialize(nullptr, m_hitDelay);
    serializer->Serialize(nullptr, m_protectionPath);
}

ActorComponent* Bor_BlackSwarmComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_BlackSwarmComponent();
}

u32 Bor_BlackSwarmComponent_Template::getComponentClassCRC() const {
    return Bor_BlackSwarmComponent::GetClassCRCStatic();
}

Bor_BlackSwarmComponent::~Bor_BlackSwarmComponent() {
    if (m_registered && m_actor)
        if (Bor_BlackSwarmZoneManager* zones = Bor_BlackSwarmZoneManager::getSingleton())
            zones->unregisterSwarmGenerator(ActorRef(m_actor));
}

void Bor_BlackSwarmComponent::onActorLoaded(Pickable::HotReloadType type) {
    SwarmComponent::onActorLoaded(type);
    if (m_actor && !m_registered)
        if (Bor_BlackSwarmZoneManager* zones = Bor_BlackSwarmZoneManager::getSingleton()) {
            zones->registerSwarmGenerator(ActorRef(m_actor));
            m_registered = true;
        }
}

ActorRef Bor_BlackSwarmComponent::spawnPlayerProtection(const Vec2d& p) {
    const Bor_BlackSwarmComponent_Template* tpl = getBlackSwarmTemplate();
    ActorsManager* actors = ActorsManager::instance();
    if (!tpl || tpl->m_protectionPath.isEmpty() || !m_actor || !m_actor->getScene() || !actors)
        return ActorRef();
    const Vec3d at(p.x, p.y, m_actor->getPos().z);
    Actor* made = actors->spawnActor(at, m_actor->getScene(), tpl->m_protectionPath, 1, nullptr);
    return made ? ActorRef(made) : ActorRef();
}

void Bor_BlackSwarmComponent::setGrid(const Vec2d& origin, u32 width, u32 height) {
    m_gridOrigin = origin;
    m_gridWidth = width;
    m_gridHeight = height;
    m_cells.clear();
    for (u32 i = 0; i < width * height * CellBytes; ++i)
        m_cells.push_back(0);
}

f32 Bor_BlackSwarmComponent::getDetectionMargin() const {
    const Bor_BlackSwarmComponent_Template* tpl = getBlackSwarmTemplate();
    return tpl ? tpl->m_detectionMargin : 30.f;
}

// A negative delay from the data reads as none: below the -1 a hit leaves
// behind, it would hit a player in the swarm every frame.
f32 Bor_BlackSwarmComponent::getHitDelay() const {
    const Bor_BlackSwarmComponent_Template* tpl = getBlackSwarmTemplate();
    if (!tpl)
        return 0.2f;
    return tpl->m_hitDelay > 0.f ? tpl->m_hitDelay : 0.f;
}

f32 Bor_BlackSwarmComponent::getTargetLeadTime() const {
    const Bor_BlackSwarmComponent_Template* tpl = getBlackSwarmTemplate();
    return tpl ? tpl->m_targetLeadTime : 0.25f;
}

} // namespace ZOK
