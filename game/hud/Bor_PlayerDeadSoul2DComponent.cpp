/*
 * Plays a looping display over a player's character while it waits as a dead soul. The player
 * index comes in through EventPlayerIndexChange, and until one has arrived Update leaves early.
 * Each frame Update looks up player, character and controller, asks computeShown for the verdict,
 * and calls toggleFX only when that verdict changes. While shown, it then recolours the effect and
 * moves the actor. toggleFX and updateFXColor share m_fxHandle: the first sets or drops it, the
 * second needs it to find the particle generators.
 */
#include "game/hud/Bor_PlayerDeadSoul2DComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/ParticleGenerator.h"
#include "engine/feedback/FXControl.h"
#include "game/manager/Bor_GameManager.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/gameflow/GameManagerConfig_Template.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {

void Bor_PlayerDeadSoul2DComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_fxName);
}

ActorComponent* Bor_PlayerDeadSoul2DComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_PlayerDeadSoul2DComponent();
}

void Bor_PlayerDeadSoul2DComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
}

void Bor_PlayerDeadSoul2DComponent::onActorLoaded(Pickable::HotReloadType) {
    m_fxController = m_actor ? m_actor->GetComponent<FXControllerComponent>() : nullptr;
    // onEvent is where m_playerIndex gets its value, so without this registration it would stay
    // NoPlayer and Update would never get past its lookup.
    if (m_actor)
        m_actor->registerEvent(EventPlayerIndexChange::GetClassCRCStatic(), this);
}

void Bor_PlayerDeadSoul2DComponent::onEvent(Event* event) {
    if (const auto* change = DynamicCast<EventPlayerIndexChange>(event))
        m_playerIndex = change->getNewIndex();
}

// With 2 active players and 1 dead the soul shows; when the second dies, 2 > 2 fails and every
// soul's display goes off.
bool Bor_PlayerDeadSoul2DComponent::computeShown(bool active, bool inDeadSoul, u32 activePlayers, u32 deadPlayers) {
    return active && inDeadSoul && activePlayers > deadPlayers;
}

void Bor_PlayerDeadSoul2DComponent::toggleFX(bool on) {
    const auto* t = DynamicCast<Bor_PlayerDeadSoul2DComponent_Template>(getTemplate());
    // Without an effect controller the display shows nothing.
    if (!m_fxController || !t)
        return;
    if (on) {
        m_fxHandle = m_fxController->playFX(t->m_fxName);
    } else {
        m_fxController->stopFX(t->m_fxName);
        m_fxHandle = NoHandle;
    }
}

void Bor_PlayerDeadSoul2DComponent::updateActor3DPosition(const Vec3d& position) {
    if (m_actor)
        m_actor->setPos(position);
}

void Bor_PlayerDeadSoul2DComponent::updateFXColor(const Player& player) {
    const auto* t = DynamicCast<Bor_PlayerDeadSoul2DComponent_Template>(getTemplate());
    const GameManager* game = GameManager::instance();
    const PlayerIDInfo* info = game ? game->getPlayerIDInfoFromPlayerIndex(player.getIndex()) : nullptr;
    const FXControl* control = m_fxController && t ? m_fxController->getFXControl(t->m_fxName) : nullptr;
    // The handle is NoHandle unless toggleFX has started the effect, so nothing is painted before
    // that or after a stop.
    if (!info || !control || m_fxHandle == NoHandle)
        return;
    // An effect control may name one effect, a list, or both; a name with no generator under this
    // handle is passed over.
    auto paint = [&](const StringID& fx) {
        if (ZOK_ParticleGenerator* generator = m_fxController->getParticleGenerator(m_fxHandle, fx))
            generator->applyDefaultColor(info->m_color);
    };
    if (control->m_fx.isValid())
        paint(control->m_fx);
    for (const StringID& fx : control->m_fxs)
        paint(fx);
}

void Bor_PlayerDeadSoul2DComponent::Update(f32) {
    // 1.
    Bor_GameManager* game = Bor_GameManager::get();
    Player* player = game && m_playerIndex != NoPlayer ? game->getPlayer(m_playerIndex) : nullptr;
    Actor* character = player ? player->getCurrentActorObject() : nullptr;
    auto* controller = character ? character->GetComponent<Bor_PlayerControllerComponent>() : nullptr;
    if (!controller)
        return;
    // 2.
    const bool shown =
        computeShown(player->isActive() != 0, controller->getCurrentState() == &controller->m_stateDeadSoul,
                     game->getNumActivePlayers(), game->getNumDeadPlayers());
    // 3.
    if (i32(shown) != m_isShown) {
        m_isShown = shown ? 1 : 0;
        toggleFX(shown);
    }
    // 4.
    if (shown) {
        // This runs after toggleFX so that the handle of an effect started this frame is already
        // there to be coloured.
        updateFXColor(*player);
        updateActor3DPosition(character->getPos());
    }
}

} // namespace ZOK
