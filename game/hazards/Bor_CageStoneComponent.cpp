/*
 * Places a centred row of actors at the stone once the cage with the template's index is broken.
 * Loading works out the row and declares the actor to spawn; the first activation that finds the
 * cage broken fills m_spawned. From then on activation and deactivation only enable and disable
 * those actors, and the destructor requests their destruction.
 */
#include "game/hazards/Bor_CageStoneComponent.h"

#include "core/serialize/SerializerObject.h"
#include "game/manager/Bor_GameManager.h"
#include "sdk/libc/CRand.h"

namespace ZOK {

void Bor_CageStoneComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_cageIndex);
    serializer->Serialize(nullptr, m_spawnPath);
    serializer->Serialize(nullptr, m_spawnSpacing);
}

ActorComponent* Bor_CageStoneComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_CageStoneComponent();
}

u32 Bor_CageStoneComponent_Template::getComponentClassCRC() const {
    return Bor_CageStoneComponent::GetClassCRCStatic();
}

const Bor_CageStoneComponent_Template* Bor_CageStoneComponent::getStoneTemplate() const {
    return DynamicCast<Bor_CageStoneComponent_Template>(m_template);
}

Bor_CageStoneComponent::~Bor_CageStoneComponent() {
    for (u32 i = 0; i < m_spawned.size(); ++i)
        if (Actor* actor = m_spawned[i].getActor())
            actor->requestDestruction();
    m_spawned.clear();
}

void Bor_CageStoneComponent::computeRow(u32 cageIndex, f32 spacing, f32 x, u32& count, f32& startX, f32& endX) {
    // One actor more than the index; none for an index the mask cannot hold
    // (the default one included), whose count would also wrap or run huge.
    count = cageIndex < MaskBits ? cageIndex + 1 : 0;
    // Half the row's length: index 2 with spacing 1.5 at x 10 gives 3 actors and h 1.5, so they
    // stand at 8.5, 10 and 11.5.
    const f32 h = count ? 0.5f * spacing * f32(i32(count) - 1) : 0.f;
    startX = x - h;
    endX = x + h;
}

void Bor_CageStoneComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    const Bor_CageStoneComponent_Template* tpl = getStoneTemplate();
    if (!tpl || !m_actor)
        return;
    if (!tpl->m_spawnPath.isEmpty()) {
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        if (spawner)
            spawner->declareNeedsSpawnee(m_actor, &m_spawnGenerator, tpl->m_spawnPath);
    }
    computeRow(tpl->m_cageIndex, tpl->m_spawnSpacing, m_actor->getPos().x, m_spawnCount, m_rowStartX, m_rowEndX);
    m_spawned.reserve(m_spawnCount);
}

void Bor_CageStoneComponent::onBecomeActive() {
    ActorComponent::onBecomeActive();
    // A filled row is reused, so it is not spawned twice and keeps its flips. While it is empty,
    // each activation asks about the cage again.
    if (!m_spawned.empty()) {
        for (u32 i = 0; i < m_spawned.size(); ++i)
            if (Actor* actor = m_spawned[i].getActor())
                actor->enable();
        return;
    }
    const Bor_CageStoneComponent_Template* tpl = getStoneTemplate();
    const Bor_GameManager* game = Bor_GameManager::get();
    // The count is tested before the cage is asked about, so an index beyond the mask does not
    // reach getIsCageBroken.
    if (!tpl || !m_actor || !game || m_spawnCount == 0 || !game->getIsCageBroken(tpl->m_cageIndex))
        return;
    const Vec3d& at = m_actor->getPos();
    for (u32 i = 0; i < m_spawnCount; ++i) {
        // The position comes from i, not from the number spawned, so a failed spawn leaves a gap
        // and the others keep their places.
        const Vec3d pos(m_rowStartX + f32(i) * tpl->m_spawnSpacing, at.y, at.z);
        Actor* spawned = m_spawnGenerator.getSpawnee(m_actor->getScene(), pos, 0.f);
        if (!spawned)
            continue;
        // The console's rand(): 0 to 32767, so the flip is 0 or 1.
        spawned->setFlipped(int(f32(SDKRand()) / 32768.f * 2.f));
        m_spawned.push_back(ActorRef(spawned));
    }
}

void Bor_CageStoneComponent::onBecomeInactive() {
    ActorComponent::onBecomeInactive();
    // Disabled rather than destroyed, because onBecomeActive enables the same actors again.
    for (u32 i = 0; i < m_spawned.size(); ++i)
        if (Actor* actor = m_spawned[i].getActor())
            actor->disable();
}

} // namespace ZOK
