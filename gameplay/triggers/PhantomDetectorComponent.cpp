/*
 * Each frame this refreshes the base detector, then asks the physics world which actor phantoms
 * touch the current shape, and stores the accepted owners in m_actorsInside. The list is rebuilt
 * from nothing in Update, so it holds just that frame's result. The template supplies the faction
 * and dead filters.
 */
#include "gameplay/triggers/PhantomDetectorComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/physics/PhysWorld.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/player/PlayerControllerComponent.h"

namespace ZOK {

void PhantomDetectorComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ShapeDetectorComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_faction);
    serializer->Serialize(nullptr, m_includeDead);
}

ActorComponent* PhantomDetectorComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) PhantomDetectorComponent();
}

u32 PhantomDetectorComponent_Template::getComponentClassCRC() const {
    return PhantomDetectorComponent::GetClassCRCStatic();
}

void PhantomDetectorComponent::Update(f32 dt) {
    ShapeDetectorComponent::Update(dt);
    // Emptied before the early return below, so a disabled or shapeless detector reports no one
    // instead of the previous frame's actors.
    m_actorsInside.clear();
    const PhantomDetectorComponent_Template* tpl = static_cast<const PhantomDetectorComponent_Template*>(m_template);
    const PhysWorld* world = PhysWorld::instance();
    if (!tpl || !m_actor || !world || !m_currentShape || m_disabled)
        return;
    PhysContactsContainer contacts;
    world->collidePhantoms(m_shapePos, m_shapePos, m_actor->getAngle(), m_currentShape, m_actor->getDepth(),
                           ECollisionFilter(CollisionGroup_Actor), contacts);
    for (u32 i = 0; i < contacts.size(); ++i) {
        Actor* actor = ActorRef(contacts[i].m_owner).getActor();
        if (!actor || actor == m_actor)
            continue;
        // 0xFFFFFFFF in the template accepts every faction; another value must match exactly.
        if (tpl->m_faction != 0xFFFFFFFFu && AIUtils::getFaction(actor) != tpl->m_faction)
            continue;
        if (const PlayerControllerComponent* controller = actor->GetComponent<PlayerControllerComponent>()) {
            if (!tpl->m_includeDead && controller->isDead())
                continue;
            // A player can refuse detection by this particular detector, even when includeDead is
            // set.
            if (!controller->isDetectable(ActorRef(m_actor)))
                continue;
        } else if (!tpl->m_includeDead) {
            // Actors without a player controller are asked through an event whether they are dead.
            EventQueryIsDead query;
            actor->onEvent(&query);
            if (query.getIsDead())
                continue;
        }
        // One actor may own several contacts, so a repeat is dropped here.
        addActorIfNew(ActorRef(actor));
    }
}

} // namespace ZOK
