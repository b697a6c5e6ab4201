/*
 * Keeps a static table that leads from a world to the actor carrying this component. Loading makes
 * the actor always active in its scene and adds an entry; leaving the scene undoes both. The
 * entries in use fill the first s_count slots without gaps, and lookup and removal scan just that
 * range.
 */
#include "game/collectibles/Bor_GletMusicManagerAIComponent.h"

#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"

namespace ZOK {

Bor_GletMusicManagerAIComponent::Entry Bor_GletMusicManagerAIComponent::s_musicManagers[MaxManagers];
u32 Bor_GletMusicManagerAIComponent::s_count = 0;

ActorComponent* Bor_GletMusicManagerAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_GletMusicManagerAIComponent();
}

u32 Bor_GletMusicManagerAIComponent_Template::getComponentClassCRC() const {
    return Bor_GletMusicManagerAIComponent::GetClassCRCStatic();
}

void Bor_GletMusicManagerAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    Scene* scene = m_actor->getScene();
    if (scene && !scene->isAlwaysActiveActor(m_actor))
        scene->setAlwaysActiveActor(m_actor, 1);
    // Without a scene the entry is stored under a default ObjectRef. The result is not looked at,
    // so an actor that finds the table full still loads but has no entry.
    registerMusicManager(scene ? scene->getWorldID() : ObjectRef(), ActorRef(m_actor));
}

void Bor_GletMusicManagerAIComponent::onActorRemovedFromScene(Scene* scene, int destroy) {
    Bor_AIComponent::onActorRemovedFromScene(scene, destroy);
    if (scene && m_actor && scene->isAlwaysActiveActor(m_actor))
        scene->setAlwaysActiveActor(m_actor, 0);
    unregisterActor(ActorRef(m_actor));
}

bool Bor_GletMusicManagerAIComponent::registerMusicManager(const ObjectRef& world, const ActorRef& actor) {
    if (s_count >= MaxManagers)
        return false;
    s_musicManagers[s_count].m_world = world;
    s_musicManagers[s_count].m_actor = actor;
    ++s_count;
    return true;
}

ActorRef Bor_GletMusicManagerAIComponent::findMusicManager(const ObjectRef& world) {
    // Registration does not test for duplicates; with two entries for one world, the lower slot
    // answers.
    for (u32 i = 0; i < s_count; ++i)
        if (s_musicManagers[i].m_world == world)
            return s_musicManagers[i].m_actor;
    return ActorRef();
}

void Bor_GletMusicManagerAIComponent::unregisterActor(const ActorRef& actor) {
    for (u32 i = 0; i < s_count; ++i)
        if (s_musicManagers[i].m_actor == actor) {
            // The last entry fills the gap: removing slot 0 of three moves slot 2 there and leaves
            // a count of 2. Slot order is therefore not kept.
            s_musicManagers[i] = s_musicManagers[s_count - 1];
            --s_count;
            return;
        }
}

void Bor_GletMusicManagerAIComponent::destroyAllExisting() {
    // The count drops first: a destruction that reaches onActorRemovedFromScene
    // finds nothing left to remove.
    const u32 count = s_count;
    s_count = 0;
    // Resetting the count leaves the slots' contents in place, so the saved count can still walk
    // them. References that no longer lead to an actor are skipped.
    for (u32 i = 0; i < count; ++i)
        if (Actor* actor = s_musicManagers[i].m_actor.getActor())
            actor->requestDestruction();
}

} // namespace ZOK
