/*
 * Carries a finish trigger over to the closing sequence, with m_countdown as the only state kept
 * between the two. onActorLoaded publishes the actor to the game manager and registers for the
 * trigger event. onEvent loads the countdown from the template, and Update drains it, sends a
 * prepare event to the active players' actors and then asks the manager for the sequence.
 */
#include "game/hud/Bor_TimeAttackFlagComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/SequenceEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {

void Bor_TimeAttackFlagComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_delay);
}

ActorComponent* Bor_TimeAttackFlagComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_TimeAttackFlagComponent();
}

void Bor_TimeAttackFlagComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    if (Bor_GameManager* game = Bor_GameManager::get())
        game->setTimeAttackFlagActor(m_actor->getRef());
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
}

void Bor_TimeAttackFlagComponent::onActorClearComponents() {
    // The reference is dropped only while it still names this actor, so clearing an old flag
    // leaves a newer one in place.
    if (Bor_GameManager* game = Bor_GameManager::get())
        if (m_actor && game->getTimeAttackFlagActor() == m_actor->getRef())
            game->setTimeAttackFlagActor(ObjectRef());
}

void Bor_TimeAttackFlagComponent::onEvent(Event* event) {
    // Zero is the idle mark, so a countdown of exactly 0 is what lets a trigger in.
    if (!DynamicCast<EventTrigger>(event) || m_countdown != 0.f)
        return;
    const auto* t = DynamicCast<Bor_TimeAttackFlagComponent_Template>(getTemplate());
    m_countdown = t ? t->m_delay : 0.f;
    // The clock stops at once; the players are prepared after the delay.
    if (Bor_GameManager* game = Bor_GameManager::get())
        game->m_timeAttackFinished = 1;
    // A delay of 0 or less prepares the players on the next update.
    if (!(m_countdown > 0.f))
        m_countdown = -1.f;
}

void Bor_TimeAttackFlagComponent::Update(f32 dt) {
    if (m_countdown == 0.f)
        return;
    // With a delay of 2 and steps of 0.5 the fourth update reaches 0 and goes on; the -1 stored
    // for an empty delay goes on at the first.
    m_countdown -= dt;
    if (m_countdown > 0.f)
        return;
    // Back to idle before the manager is looked up, so the steps below run once per trigger.
    m_countdown = 0.f;
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    for (u32 i = 0; i < game->getMaxPlayerCount(); ++i) {
        const Player* player = game->getPlayer(i);
        if (!player || !player->isActive())
            continue;
        if (Actor* actor = DynamicCast<Actor>(player->getCurrentActor().getObject())) {
            EventSequenceActorPrepare prepare;
            prepare.m_prepare = 1;
            prepare.m_factor = 1.f;
            prepare.setSender(m_actor ? m_actor->getRef() : ObjectRef());
            actor->onEvent(&prepare);
        }
    }
    game->setTriggerTimeAttackSequence();
}

} // namespace ZOK
