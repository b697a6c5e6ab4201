/*
 * Replaces the base trigger's list comparison with a test of the pad buttons of each active player
 * inside the detector. When a player holds them all, the previous list is emptied and the base
 * comparison is run, so everyone inside looks newly arrived. On other frames nothing is compared.
 * Loading, event handling and delivery stay with TriggerComponent.
 */
#include "gameplay/triggers/TriggerOnButtonPressedComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/adapters/InputAdapter.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {

void TriggerOnButtonPressedComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TriggerComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_buttons, flags);
}

ActorComponent* TriggerOnButtonPressedComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) TriggerOnButtonPressedComponent();
}

u32 TriggerOnButtonPressedComponent_Template::getComponentClassCRC() const {
    return TriggerOnButtonPressedComponent::GetClassCRCStatic();
}

void TriggerOnButtonPressedComponent::onActorLoaded(Pickable::HotReloadType type) {
    TriggerComponent::onActorLoaded(type);
    // Emptied first because loading may run again, and the buttons would otherwise be appended a
    // second time.
    m_buttons.clear();
    const TriggerOnButtonPressedComponent_Template* tpl =
        static_cast<const TriggerOnButtonPressedComponent_Template*>(m_template);
    if (tpl)
        for (u32 i = 0; i < tpl->m_buttons.size(); ++i)
            m_buttons.push_back(tpl->m_buttons[i]);
}

void TriggerOnButtonPressedComponent::checkSendEvent(DetectedActorList& current) {
    const TriggerComponent_Template* tpl = getTriggerTemplate();
    GameManager* game = GameManager::instance();
    const InputAdapter* input = InputAdapter::instance();
    if (!tpl || !game)
        return;
    const u32 n = game->getMaxPlayerCount();
    for (u32 i = 0; i < n; ++i) {
        Player* player = game->getPlayer(i);
        if (!player || !player->isActive())
            continue;
        Actor* actor = player->getCurrentActorObject();
        if (!actor || current.find(ActorRef(actor)) < 0)
            continue;
        InputAdapter::PressStatus states[PadButtonCount] = {};
        if (input)
            input->getGamePadButtons(InputAdapter::Environment_Menu, i, states, PadButtonCount);
        // Counts the configured buttons that are down. With buttons {2, 5} both must be down to
        // reach 2; with {2, 40} the count stops at 1, so the trigger never fires. An empty list
        // matches at once, and being inside is enough.
        u32 held = 0;
        for (u32 b = 0; b < m_buttons.size(); ++b) {
            // An index outside the pad's buttons is never down.
            if (m_buttons[b] >= PadButtonCount)
                continue;
            const InputAdapter::PressStatus s = states[m_buttons[b]];
            held += (s == InputAdapter::PressStatus_Pressed || s == InputAdapter::PressStatus_JustPressed) ? 1u : 0u;
        }
        if (held != m_buttons.size())
            continue;
        // Tested per player, so once one player has fired a one-shot trigger, a second one holding
        // the buttons in the same frame adds nothing.
        if (tpl->m_triggerOnce && m_triggered)
            continue;
        // With no previous actors the base finds only arrivals and has nobody to send an exit for.
        // Without this, actors copied by Update last frame would not enter again.
        m_previous.clear();
        TriggerComponent::checkSendEvent(current);
    }
}

} // namespace ZOK
