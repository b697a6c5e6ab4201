/*
 * Steps a small state machine that decides whether a Pokka carried by a tween idles, bristles, is
 * squashed or stands stopped. Events leave a crush flag for the next update, which reads it and
 * then clears it, while punches are passed straight on to the Pokka component. States are entered
 * through setState, which restarts the state timer, puts the mover back to neutral multipliers and
 * then applies what the new state needs. Loading and activation both begin in the tweening state,
 * and deactivation ends in the stopped one.
 */
#include "game/enemies/Bor_AIPokkaTweenedBehavior.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "game/enemies/Bor_PokkaAIComponent.h"
#include "game/events/Bor_CreatureEvents.h"
#include "game/events/Bor_GameplayStims.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/sequence/TweenComponent.h"

namespace ZOK {

namespace {
const StringID TweenedIdleAnim("Idle");
const StringID TweenedTinyCrushAnim("TINYCRUSH");
const StringID TweenedBristleAnim("bristle");
} // namespace

void Bor_AIPokkaTweenedBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIPokkaRoamingBaseBehavior_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_unused1);
    serializer->Serialize(nullptr, m_unused2);
}

AIBehavior* Bor_AIPokkaTweenedBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIPokkaTweenedBehavior();
}

const char* Bor_AIPokkaTweenedBehavior::getStateName(State_t state) {
    // The table is indexed by the enum's value, so its order must follow State_t and the range
    // test must name the last state.
    static const char* const names[] = {"None", "Tweening", "Stopped", "TinyCrush", "Bristle"};
    return state >= State_None && state <= State_Bristle ? names[state] : "?";
}

TweenComponent* Bor_AIPokkaTweenedBehavior::getTween() const {
    return m_actor ? m_actor->GetComponent<TweenComponent>() : nullptr;
}

void Bor_AIPokkaTweenedBehavior::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    if (m_aiComponent) {
        m_actor->registerEvent(EventCrushed::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(Bor_EventAttackGranted::GetClassCRCStatic(), m_aiComponent);
    }
    m_mover = m_actor->GetComponent<StickToPolylinePhysComponent>();
    if (m_mover) {
        m_mover->setRotationEnabled(0);
        m_mover->setGravityMultiplier(1.f);
    }
    resetState();
}

// The crush flag is cleared first, so a crush noted before a reset cannot squash the Pokka in its
// first update.
void Bor_AIPokkaTweenedBehavior::resetState() {
    m_crushed = 0;
    m_state = State_None;
    if (m_animLightComponent)
        m_animLightComponent->setAnim(TweenedIdleAnim);
    setState(State_Tweening);
}

void Bor_AIPokkaTweenedBehavior::onDeactivate() {
    Bor_AIPokkaRoamingBaseBehavior::onDeactivate();
    setState(State_Stopped);
}

void Bor_AIPokkaTweenedBehavior::setState(State_t state) {
    m_timeInState = 0.f;
    m_state = state;
    // Neutral values are set before the switch, so a state sets just what differs from them and
    // nothing is left over from the state before.
    if (m_mover) {
        m_mover->setSpeedMultiplier(Vec2d(1.f, 1.f));
        m_mover->setGravityMultiplier(1.f);
        m_mover->setThirdMultiplier(0.f);
    }
    setBristling(0);
    TweenComponent* tween = getTween();
    switch (state) {
    case State_Tweening:
        if (m_mover) {
            m_mover->setGravityMultiplier(0.f);
            m_mover->setSpeedMultiplier(Vec2d(0.f, 0.f));
        }
        if (m_animLightComponent)
            m_animLightComponent->setAnim(TweenedIdleAnim);
        // A tween that is already running is left alone, as after a bristle or a squash, neither
        // of which pauses it. A mover still enabled in that case is disabled by the next update.
        if (tween && tween->isPaused()) {
            if (m_mover)
                m_mover->setDisabled(1);
            tween->resumeTweening();
        }
        break;
    case State_Stopped:
        // The mover is enabled before the tween is paused, so the body is not left without either
        // of them driving it. With no running tween there is nothing to hand back.
        if (tween && !tween->isPaused()) {
            if (m_mover)
                m_mover->setDisabled(0);
            tween->pause();
        }
        break;
    case State_TinyCrush:
        if (m_animLightComponent)
            m_animLightComponent->setAnim(TweenedTinyCrushAnim);
        break;
    case State_Bristle:
        if (m_animLightComponent)
            m_animLightComponent->setAnim(TweenedBristleAnim);
        if (m_mover) {
            m_mover->setSpeed(Vec2d(0.f, 0.f));
            m_mover->setGravityMultiplier(0.f);
        }
        break;
    case State_None:
        break;
    }
}

bool Bor_AIPokkaTweenedBehavior::checkIfSwitchToBristle() { return findPlayerContact(m_mover, nullptr); }

void Bor_AIPokkaTweenedBehavior::update(f32 dt) {
    Bor_AIPokkaRoamingBaseBehavior::update(dt);
    m_timeInState += dt;
    switch (m_state) {
    case State_Tweening:
        // This covers the entries into tweening that did not resume a paused tween, including an
        // actor without one.
        if (m_mover && !m_mover->isDisabled())
            m_mover->setDisabled(1);
        // Contact is tested before the crush, so a player who touches and crushes in the same
        // frame gets the bristle.
        if (checkIfSwitchToBristle())
            setState(State_Bristle);
        else if (m_crushed)
            setState(State_TinyCrush);
        break;
    case State_TinyCrush:
        if (AIUtils::isAnimFinished(m_animLightComponent, m_animatedComponent))
            setState(State_Tweening);
        break;
    case State_Bristle: {
        const Bor_AIPokkaRoamingBaseBehavior_Template* tpl = getBaseTemplate();
        // The timer was zeroed on entry and has just grown by dt. Entered in one frame, it reads
        // 0.016 in the next with a dt of 0.016, so the hits begin there and not in the frame of
        // the touch.
        const bool past = m_timeInState >= dt;
        setBristling(past ? 1 : 0);
        // A crush ends the bristle early unless a player is still touching; then the bristle goes
        // on and the crush is dropped below.
        if (m_crushed && !checkIfSwitchToBristle()) {
            setState(State_TinyCrush);
            break;
        }
        if (past && checkIfSwitchToBristle())
            attackEnnemies();
        // The end is tested after the hits, so the last frame of the bristle still strikes.
        // Without a template the duration is 0 and the bristle ends in its first update.
        if (m_timeInState >= (tpl ? tpl->m_bristleDuration : 0.f))
            setState(State_Tweening);
        break;
    }
    case State_Stopped:
    case State_None:
        break;
    }
    // A crush lasts for one update whatever the state, so one that arrives during the squash or
    // while stopped is not replayed later.
    m_crushed = 0;
}

void Bor_AIPokkaTweenedBehavior::onEvent(Event* event) {
    Bor_AIPokkaRoamingBaseBehavior::onEvent(event);
    if (EventCrushed* crushed = DynamicCast<EventCrushed>(event)) {
        // Size 0 is the light crush; larger crushers leave the flag as it is.
        if (crushed->getCrusherSize() == 0)
            m_crushed = 1;
    } else if (PunchStim* punch = DynamicCast<PunchStim>(event)) {
        if (Bor_PokkaAIComponent* pokka = getPokka())
            pokka->processHit(punch);
    }
}

} // namespace ZOK
