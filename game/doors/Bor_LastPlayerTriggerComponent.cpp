/*
 * Decides when the trigger's single firing takes place. checkSendEvent adds newly detected actors
 * to m_entered, fires if each active, living player is in that list, and otherwise falls back on
 * m_timer, which Update lowers after the base trigger's update. fire sets m_fired, which ends all
 * later checks until onActorLoaded resets the state.
 */
#include "game/doors/Bor_LastPlayerTriggerComponent.h"

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {

void Bor_LastPlayerTriggerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TriggerComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_delayedFiring);
}

ActorComponent* Bor_LastPlayerTriggerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_LastPlayerTriggerComponent();
}

u32 Bor_LastPlayerTriggerComponent_Template::getComponentClassCRC() const {
    return Bor_LastPlayerTriggerComponent::GetClassCRCStatic();
}

void Bor_LastPlayerTriggerComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TriggerComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_delay);
}

void Bor_LastPlayerTriggerComponent::onActorLoaded(Pickable::HotReloadType type) {
    TriggerComponent::onActorLoaded(type);
    // A reload makes the trigger ready to fire again. m_delay is left alone, since it comes from
    // the instance record and is not running state.
    m_entered.clear();
    m_timer = 0.f;
    m_fired = 0;
    m_firedByDelay = 0;
}

bool Bor_LastPlayerTriggerComponent::delayedFiring() const {
    const Bor_LastPlayerTriggerComponent_Template* tpl = getLastPlayerTemplate();
    return tpl && tpl->m_delayedFiring != 0;
}

void Bor_LastPlayerTriggerComponent::Update(f32 dt) {
    TriggerComponent::Update(dt);
    // The clamp makes the timer land on exactly 0, which checkSendEvent compares against: 0.01
    // left with a step of 0.016 gives 0, not -0.006.
    if (delayedFiring())
        m_timer = m_timer - dt > 0.f ? m_timer - dt : 0.f;
}

void Bor_LastPlayerTriggerComponent::fire(i32 byDelay) {
    // Set before the event goes out, so that a check reached while receivers handle it returns at
    // once.
    m_fired = 1;
    m_firedByDelay = byDelay;
    sendEvent(ActorRef(m_actor), 1, 0);
}

void Bor_LastPlayerTriggerComponent::checkSendEvent(DetectedActorList& current) {
    if (m_fired)
        return;
    // 1.-2. Actors stay in the list after they leave the area.
    const u32 before = m_entered.size();
    // find gives a negative index for an unknown actor, so an actor detected over many updates is
    // still recorded once.
    for (u32 i = 0; i < current.size(); ++i) {
        m_searchIndex = m_entered.find(current[i]);
        if (m_searchIndex < 0)
            m_entered.push_back(current[i]);
    }
    // 3.
    const GameManager* game = GameManager::instance();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    // Without this flag, everyone would stay true when no player qualifies, and the trigger would
    // fire with nobody there.
    bool counted = false;
    bool everyone = true;
    for (u32 i = 0; game && i < game->getMaxPlayerCount(); ++i) {
        Player* player = game->getPlayer(i);
        // Inactive and dead players are not waited for; one who dies outside the area stops
        // holding the others back.
        if (!player || !player->isActive() || player->isDead())
            continue;
        counted = true;
        if (m_entered.find(ActorRef(player->getCurrentActor())) < 0)
            everyone = false;
    }
    // 4.
    if (counted && everyone) {
        fire(0);
        return;
    }
    // 5. The timer counts down after this check, so a delay fires at the
    // first check after it has reached 0; a delay of 0 fires in the check
    // of the first entry itself.
    if (!delayedFiring())
        return;
    // Starts the timer only when the list goes from empty to filled. With a delay of 3, the first
    // actor sets it to 3; a second one arriving a second later finds before at 1 and leaves the
    // countdown running.
    if (before == 0 && m_entered.size() != 0)
        m_timer = m_delay;
    if (m_entered.size() != 0 && m_timer == 0.f)
        fire(1);
}

} // namespace ZOK
