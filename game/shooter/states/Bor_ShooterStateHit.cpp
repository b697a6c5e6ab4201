// The shooter player's hit, death and bubble death (24, 25, 26): the hit
// swells the body and may pull it toward a bounce-to-layer target; a hit that
// killed dies at its marker or at the animation's end; the death spawns its
// actor at a marker and reports the player ready to restart.
#include <cmath>

#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/shooter/Bor_ShooterCamera.h"
#include "game/shooter/Bor_ShooterCheckPointComponent.h"
#include "game/shooter/Bor_ShooterControllerComponent.h"
#include "game/shooter/Bor_ShooterGameMode.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {

using ShooterCtl = Bor_ShooterControllerComponent;

namespace {

constexpr u32 MarkerDie = 0xBA493671u;
constexpr u32 MarkerReadyToRestart = 0x47A4BB62u;
constexpr u32 MarkerSpawnDeathActor = 0x69358684u;

// Gives null when there is no game manager or controller, so a caller that reads the record must
// check it first.
Player* hitRecord(const ShooterCtl* c) {
    GameManager* game = GameManager::instance();
    return game && c ? game->getPlayer(c->getPlayerIndex()) : nullptr;
}

void reportReadyToRestart(const ShooterCtl* c) {
    if (Bor_ShooterGameModeController* mode = Bor_ShooterCheckPointComponent::getShooterController())
        mode->setPlayerReadyToRestart(hitRecord(c));
}

} // namespace

// The spawned death actors outlast the state, as onExit() leaves them in the scene; they are asked
// to go when the state object itself is destroyed.
ShooterCtl::StateHit::~StateHit() { destroyFX(); }

// Takes a snapshot of the player's condition for the three states. m_deadOnEntry then steers the
// other methods, so a later change of the record does not alter how this hit plays out.
void ShooterCtl::StateHit::onEnter() {
    ShooterCtl* c = getController();
    if (!c)
        return;
    // The swell is added to this scale each frame. onExit() puts it back, so the swelling does not
    // build up from one hit to the next.
    if (Actor* actor = c->getActor())
        m_savedScale = actor->getScale();
    // Drops the target of an earlier hit; a new one comes through onEvent() while the hit runs.
    m_pullTarget = ActorRef();
    c->setMarkerFlags(c->getMarkerFlags() | Marker_MovementLocked);
    Player* record = hitRecord(c);
    m_deadOnEntry = record && record->isDead() ? 1 : 0;
    m_restartReported = 0;
    m_bubblePending = 0;
    m_spawnDeathActor = 0;
    if (getCurStateId() == STATE_DEATH_BUBBLE) {
        const Bor_ShooterGameModeController* mode = Bor_ShooterCheckPointComponent::getShooterController();
        // Set when someone is still alive at a bubble death. The player is then deactivated at the
        // animation's end instead of being reported ready to restart.
        m_bubblePending = mode && !mode->isAllPlayerDead() ? 1 : 0;
    }
}

void ShooterCtl::StateHit::onExit() {
    Bor_ShooterStateImplement::onExit();
    ShooterCtl* c = getController();
    // Only the hit changes the scale, so the two death states leave it untouched.
    if (c && getCurStateId() == STATE_HIT)
        if (Actor* actor = c->getActor())
            actor->setScale(m_savedScale);
}

// Filters requests only while this implement is the running one, so entering it from another state
// passes unchanged. A player who was dead on entry can go on only to one of the two deaths;
// anything else is answered with NoState.
u32 ShooterCtl::StateHit::onValidateStateChange(u32 currentId, u32 requestedId) {
    if (!m_machine || m_machine->getCurImplement() != this)
        return requestedId;
    if (m_deadOnEntry && requestedId != STATE_DEATH && requestedId != STATE_DEATH_BUBBLE)
        return BasicState::NoState;
    return requestedId;
}

// A survivor may act again once the chain window opens, through the same question that the normal
// flight asks.
void ShooterCtl::StateHit::changeStateCheck(f32 dt) {
    ShooterCtl* c = getController();
    if (c && m_machine && (c->getMarkerFlags() & Marker_ChainWindow) && !m_deadOnEntry)
        m_machine->evaluateNextStateConditions(STATE_NORMAL_CHOOSE, 1);
}

void ShooterCtl::StateHit::update(f32 dt) {
    ShooterCtl* c = getController();
    Actor* actor = c ? c->getActor() : nullptr;
    if (!actor || !m_machine)
        return;
    const u32 id = getCurStateId();
    if (id == STATE_HIT) {
        // 1. A swell that rises to 2.5 and falls back over 0.3 s.
        const f32 t = m_machine->getTimeInState();
        // Past the halfway point p is mirrored: at 0.1 s it is 0.33 and adds about 1.67, at 0.2 s
        // it is 0.67, turned into 0.33. The cap leaves p at 0 after 0.3 s, so the saved scale is
        // back even if the state lasts longer.
        f32 p = t / 0.3f < 1.f ? t / 0.3f : 1.f;
        if (t > 0.15f)
            p = 1.f - p;
        actor->setScale(m_savedScale + Vec2d(5.f * p, 5.f * p));
        const Actor* target = m_pullTarget.getActor();
        if (target && !(c->getMarkerFlags() & Marker_ChainWindow)) {
            const Vec2d d = target->get2DPos() - actor->get2DPos();
            const f32 n = std::sqrt(d.x * d.x + d.y * d.y);
            const Bor_ShooterCameraComponent* camera = Bor_ShooterCameraComponent::instance();
            const Vec2d cameraSpeed = camera ? camera->getSpeed() : Vec2d(0.f, 0.f);
            // The pull weakens as the gap closes: 3.1 units away gives a speed of 10, 0.31 units
            // away a speed of 1.
            const f32 gain = n / 0.31f;
            c->m_forcedMove = 1;
            c->m_forcedGain = gain;
            // The camera's speed is taken out because a forced move follows the camera, as the
            // landing shows with its forced speed of 0. The length test avoids a division by 0 on
            // the target itself.
            c->m_forcedSpeed = (n > 1e-6f ? d * (1.f / n) : Vec2d(0.f, 0.f)) * gain - cameraSpeed;
        }
    } else if (m_spawnDeathActor && c->m_deathSpawner.isValid()) {
        // 2.
        m_spawnDeathActor = 0;
        // The marker only raises a flag and the spawn waits for this update. The actor takes the
        // body's position, angle and flip, and its reference is kept for destroyFX().
        if (Actor* spawned = c->m_deathSpawner.getSpawnee(actor->getScene(), actor->getPos(), actor->getAngle())) {
            spawned->loadResources();
            spawned->setFlipped(actor->isFlipped());
            m_deathEffects.push_back(spawned->getRef());
        }
    }
}

void ShooterCtl::StateHit::onEvent(Event* event) {
    ShooterCtl* c = getController();
    if (!c || !event)
        return;
    if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        // A survivor plays the same hit, so its markers must not kill or report anyone.
        if (!m_deadOnEntry)
            return;
        switch (marker->m_name.getId()) {
        case MarkerDie:
            c->die();
            // Set after die(), so the movement lock is on whatever die() did to the flags.
            c->setMarkerFlags(c->getMarkerFlags() | Marker_MovementLocked);
            break;
        case MarkerReadyToRestart:
            if (!m_bubblePending) {
                reportReadyToRestart(c);
                // Keeps changeStateCheckAnimFinished() from reporting the same death again.
                m_restartReported = 1;
            }
            break;
        case MarkerSpawnDeathActor:
            m_spawnDeathActor = 1;
            break;
        default:
            break;
        }
    } else if (Bor_EventBounceToLayer* layer = DynamicCast<Bor_EventBounceToLayer>(event)) {
        if (getCurStateId() == STATE_HIT && layer->m_layer)
            m_pullTarget = ActorRef(layer->m_target);
    }
}

// The fallback when the animation ends before its markers have done the work: the hit dies, a
// bubble death with a partner alive deactivates the player, and any other death reports itself
// once.
void ShooterCtl::StateHit::changeStateCheckAnimFinished() {
    ShooterCtl* c = getController();
    if (!c || !m_deadOnEntry)
        return;
    const u32 id = getCurStateId();
    if (id == STATE_HIT) {
        c->die();
    } else if (id == STATE_DEATH_BUBBLE && m_bubblePending) {
        if (GameManager* game = GameManager::instance())
            game->changePlayerActivation(c->getPlayerIndex(), 0);
    } else if ((id == STATE_DEATH || id == STATE_DEATH_BUBBLE) && !m_restartReported) {
        m_restartReported = 1;
        reportReadyToRestart(c);
    }
}

void ShooterCtl::StateHit::destroyFX() {
    // The cast skips references that no longer lead to an actor.
    for (u32 i = 0; i < m_deathEffects.size(); ++i)
        if (Actor* fx = DynamicCast<Actor>(m_deathEffects[i].getObject()))
            fx->requestDestruction();
    m_deathEffects.clear();
}

} // namespace ZOK
