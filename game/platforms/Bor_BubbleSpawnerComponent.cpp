/*
 * Turns trigger events into bubbles. Loading registers for the event and declares the bubble's
 * path to the Spawner, which ties it to the generator; an activating trigger then takes one actor
 * from that generator and sets it up. The destructor withdraws the declaration.
 */
#include "game/platforms/Bor_BubbleSpawnerComponent.h"

#include "engine/events/ActorEvents.h"
#include "engine/world/World.h"
#include "game/platforms/Bor_BubbleAiComponent.h"

namespace ZOK {

void Bor_BubbleSpawnerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_bubblePath);
}

ActorComponent* Bor_BubbleSpawnerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_BubbleSpawnerComponent();
}

u32 Bor_BubbleSpawnerComponent_Template::getComponentClassCRC() const {
    return Bor_BubbleSpawnerComponent::GetClassCRCStatic();
}

Bor_BubbleSpawnerComponent::~Bor_BubbleSpawnerComponent() {
    // The Spawner may already be gone when this component is destroyed, so its existence is
    // checked first.
    if (m_generator.isValid() && Spawner::exists())
        Spawner::instance()->declareNoLongerNeedsSpawnee(&m_generator);
}

void Bor_BubbleSpawnerComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    // The two values travel only with data or edit passes; other passes stop after the base class.
    if (!(flags & ESerializeFlag_DataOrEdit))
        return;
    serializer->Serialize(nullptr, m_lifetime);
    serializer->Serialize(nullptr, m_floatForce);
}

void Bor_BubbleSpawnerComponent::onActorLoaded(Pickable::HotReloadType) {
    const Bor_BubbleSpawnerComponent_Template* tpl =
        static_cast<const Bor_BubbleSpawnerComponent_Template*>(m_template);
    if (!m_actor || !tpl)
        return;
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    // With an empty path the event stays registered but no bubble is declared.
    if (tpl->m_bubblePath.isEmpty())
        return;
    Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
    if (spawner)
        spawner->declareNeedsSpawnee(m_actor, &m_generator, tpl->m_bubblePath);
}

void Bor_BubbleSpawnerComponent::onEvent(Event* event) {
    const EventTrigger* trigger = DynamicCast<EventTrigger>(event);
    if (trigger && trigger->m_activated)
        spawn();
}

// Null when the generator isn't valid or the actor has no world or root scene; spawn then counts
// nothing.
Actor* Bor_BubbleSpawnerComponent::makeBubble(const Vec3d& pos) {
    World* world = m_actor ? m_actor->getWorld() : nullptr;
    Scene* root = world ? world->getRootScene() : nullptr;
    if (!m_generator.isValid() || !root)
        return nullptr;
    return m_generator.getSpawnee(root, pos, 0.f);
}

// Earlier bubbles aren't tracked, so a second trigger during growth puts another bubble at the
// same place.
void Bor_BubbleSpawnerComponent::spawn() {
    if (!m_actor)
        return;
    Actor* bubble = makeBubble(m_actor->getPos());
    if (!bubble)
        return;
    ++m_spawned;
    if (Bor_BubbleAiComponent* ai = bubble->GetComponent<Bor_BubbleAiComponent>()) {
        // The maker is what lets the bubble grow. Lifetime and force reach it only if its death
        // behaviour already exists, so the actor must come back loaded from makeBubble. Strength
        // is left unset, so these bubbles grow at the plain rate.
        ai->setMaker(m_actor);
        ai->setLifetime(m_lifetime);
        ai->setFloatForceX(m_floatForce);
    }
}

} // namespace ZOK
