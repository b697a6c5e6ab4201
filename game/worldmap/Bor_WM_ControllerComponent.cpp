/*
 * Moves one world-map character per frame and feeds the result to its animation. Update lets the
 * active ability place the actor and set the state, then measures the speed from the distance
 * covered. updateAnimInput, registered with the animated component on load, turns that speed into
 * U-turns and animation inputs. Markers from the animation come back through onEvent and tell the
 * U-turn when to mirror the actor and when to end. Four fields carry the U-turn between these
 * calls: its type, whether it has flipped, whether it is done, and a pending flip request.
 */
#include "game/worldmap/Bor_WM_ControllerComponent.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimatedComponent.h"
#include "game/manager/Bor_GameManager.h"
#include "game/worldmap/Bor_WM_AnimInputs.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PlayerAndTargetEvents.h"

namespace ZOK {

namespace {

// The main player's index; unset counts as 0.
u32 controllerMainPlayerIndex() {
    // Without a game manager, or with the index unset (0xFFFFFFFF), player 0 counts as the main
    // one.
    const GameManager* game = GameManager::instance();
    const u32 main = game ? game->getMainIndexPlayer() : 0;
    return main == 0xFFFFFFFFu ? 0 : main;
}

} // namespace

// --- template ----------------------------------------------------------------

void Bor_WM_ControllerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The fields are read by position, with no names passed, so this order is the record's format:
    // adding or moving a line changes how existing data is read.
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_moveInputValue);
    serializer->Serialize(nullptr, m_moveCursorRate);
    serializer->Serialize(nullptr, m_standAnim);
    serializer->Serialize(nullptr, m_walkAnim);
    serializer->Serialize(nullptr, m_jumpAnim);
    serializer->Serialize(nullptr, m_swimAnim);
    serializer->Serialize(nullptr, m_altMoveAnim);
    m_leadAbilityTemplate.Serialize(serializer, flags);
    m_followAbilityTemplate.Serialize(serializer, flags);
    m_heartShieldTemplate.Serialize(serializer, flags);
}

ActorComponent* Bor_WM_ControllerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_WM_ControllerComponent();
}

u32 Bor_WM_ControllerComponent_Template::getComponentClassCRC() const {
    return Bor_WM_ControllerComponent::GetClassCRCStatic();
}

// --- component ---------------------------------------------------------------

const Bor_WM_ControllerComponent_Template* Bor_WM_ControllerComponent::controllerTemplate() const {
    return DynamicCast<Bor_WM_ControllerComponent_Template>(m_template);
}

void Bor_WM_ControllerComponent::onActorLoaded(Pickable::HotReloadType type) {
    const Bor_WM_ControllerComponent_Template* tpl = controllerTemplate();
    // The abilities are told of the load even without a template or an actor, so they must accept
    // null for both. The rest needs the actor.
    m_leadAbility.onActorLoaded(type, tpl ? &tpl->m_leadAbilityTemplate : nullptr, this, m_actor);
    m_followAbility.onActorLoaded(type, tpl ? &tpl->m_followAbilityTemplate : nullptr, this, m_actor);
    if (!m_actor)
        return;
    m_animComponent = m_actor->GetComponent<AnimatedComponent>();
    if (m_animComponent)
        m_animComponent->setUpdateAnimInput(this);
    // Event classes handled in onEvent have to be registered here as well.
    for (u32 crc : {AnimGameplayEvent::GetClassCRCStatic(), EventPlayerIndexChange::GetClassCRCStatic(),
                    EventPlayerModeChanged::GetClassCRCStatic(), EventTeleportToActor::GetClassCRCStatic()})
        m_actor->registerEvent(crc, this);
    // The shield is set up only when there is a template, because it takes its settings from it.
    // The player index may still be NoPlayer here; processPlayerIndexChange passes the real one on
    // later.
    if (tpl) {
        m_heartShield.init(m_actor, m_playerIndex, &tpl->m_heartShieldTemplate);
        m_heartShield.onActorLoaded(type);
        m_heartShield.onBecomeActive();
        m_heartShield.show(1);
    }
}

void Bor_WM_ControllerComponent::onBecomeActive() {
    init();
    m_heartShield.onBecomeActive();
}

void Bor_WM_ControllerComponent::onBecomeInactive() {
    reset();
    m_heartShield.onBecomeInactive();
}

// Can be called repeatedly: each ability is switched only if it is not already in the wanted
// state, so a second call changes nothing. If the main index has moved, the call swaps the
// abilities. With main index 1, player 1's character leads and player 0's follows.
void Bor_WM_ControllerComponent::init() {
    if (m_playerIndex == Bor_WM_BaseAbility::NoPlayer)
        return;
    if (m_playerIndex == controllerMainPlayerIndex()) {
        if (!m_leadAbility.isActive())
            m_leadAbility.onBecomeActive(m_playerIndex);
        if (m_followAbility.isActive())
            m_followAbility.onBecomeInactive();
    } else {
        if (m_leadAbility.isActive())
            m_leadAbility.onBecomeInactive();
        if (!m_followAbility.isActive())
            m_followAbility.onBecomeActive(m_playerIndex);
    }
}

void Bor_WM_ControllerComponent::reset() {
    // WMState_None plays no animation and leaves a running U-turn as it is; it only makes the
    // character count as not moving.
    changeState(WMState_None);
    if (m_followAbility.isActive())
        m_followAbility.onBecomeInactive();
    if (m_leadAbility.isActive())
        m_leadAbility.onBecomeInactive();
}

// The lead ability takes precedence, so at most one ability moves the actor per frame. The speed
// is measured after that move; measured before it, it would lag one frame behind.
void Bor_WM_ControllerComponent::Update(f32 dt) {
    if (m_leadAbility.isActive())
        m_leadAbility.update(dt);
    else if (m_followAbility.isActive())
        m_followAbility.update(dt);
    postUpdateAbility(dt);
    m_heartShield.update(dt);
}

void Bor_WM_ControllerComponent::postUpdateAbility(f32 dt) {
    if (!m_actor)
        return;
    const Vec2d pos(m_actor->getPos().x, m_actor->getPos().y);
    // Speed is distance over time: moving from x 2 to x 2.5 in 0.1 s gives 5. A frame of zero
    // length gives speed 0 instead of a division by zero.
    if (dt > 0.f)
        m_speed = Vec2d((pos.x - m_prevPos.x) / dt, (pos.y - m_prevPos.y) / dt);
    else
        m_speed = Vec2d(0.f, 0.f);
    m_prevPos = pos;
    const Bor_WM_ControllerComponent_Template* tpl = controllerTemplate();
    // The cursor adds up time spent in a moving state, scaled by the template's rate, and starts
    // again from 0 after a standing one.
    if (!isMoving())
        m_moveCursor = 0.f;
    else
        m_moveCursor += dt * (tpl ? tpl->m_moveCursorRate : 1.f);
}

// Safe to call every frame with the same state, as the follow ability does: the early return keeps
// the animation from being restarted. A real change picks the animation and decides whether a
// U-turn in progress must end.
void Bor_WM_ControllerComponent::changeState(u32 state) {
    if (state == m_state)
        return;
    m_state = state;
    const Bor_WM_ControllerComponent_Template* tpl = controllerTemplate();
    StringID anim;
    bool uturnReset = false;
    bool treeReset = false;
    switch (state) {
    case WMState_Stand:
        anim = tpl ? tpl->m_standAnim : StringID();
        // Coming to rest ends a U-turn and also restarts the animation tree.
        uturnReset = treeReset = true;
        break;
    case WMState_StandSwim:
        anim = tpl ? tpl->m_swimAnim : StringID();
        uturnReset = treeReset = true;
        break;
    case WMState_Walk:
        // Walking and swimming leave a U-turn running, so its animation can finish across the
        // change of state.
        anim = tpl ? tpl->m_walkAnim : StringID();
        break;
    case WMState_Jump:
    case WMState_JumpAlt:
        anim = tpl ? tpl->m_jumpAnim : StringID();
        // Jumps cut a U-turn short, and resetUTurn then makes sure that the actor ends up
        // mirrored.
        uturnReset = true;
        break;
    case WMState_Swim:
        anim = tpl ? tpl->m_swimAnim : StringID();
        break;
    case WMState_MoveAlt:
        anim = tpl ? tpl->m_altMoveAnim : StringID();
        uturnReset = true;
        break;
    default:
        break;
    }
    // None, the inactive state, keeps whatever animation is playing, as its name would be empty.
    if (m_animComponent && state != WMState_None) {
        m_animComponent->setAnim(anim, 0xFFFFFFFFu);
        if (treeReset)
            m_animComponent->resetTree();
    }
    if (uturnReset)
        resetUTurn();
}

void Bor_WM_ControllerComponent::validate(int& valid) {
    // One flag goes through all three parts in turn, starting from 1.
    valid = 1;
    m_heartShield.validate(valid);
    m_leadAbility.validate(valid);
    m_followAbility.validate(valid);
}

// Index and mode changes are handled before the player test, because an index change is how a
// character without a player gets one. Markers, teleports and the shield's events then need a
// valid index, and they see the one just set.
void Bor_WM_ControllerComponent::onEvent(Event* event) {
    if (const EventPlayerIndexChange* index = DynamicCast<EventPlayerIndexChange>(event))
        processPlayerIndexChange(*index);
    else if (EventPlayerModeChanged* mode = DynamicCast<EventPlayerModeChanged>(event))
        processPlayerModeChanged(*mode);
    if (m_playerIndex == Bor_WM_BaseAbility::NoPlayer)
        return;
    if (const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event))
        processAnimGameplayEvent(*marker);
    else if (const EventTeleportToActor* teleport = DynamicCast<EventTeleportToActor>(event))
        processTeleport(*teleport);
    m_heartShield.onEvent(event);
}

void Bor_WM_ControllerComponent::processPlayerIndexChange(const EventPlayerIndexChange& event) {
    // A repeated index is ignored, which saves the follow ability from signing off and on with the
    // leader for nothing. The choice between lead and follow is not made here but in init.
    if (event.getNewIndex() == m_playerIndex)
        return;
    m_playerIndex = event.getNewIndex();
    if (m_followAbility.isActive())
        m_followAbility.onPlayerIndexChange(m_playerIndex);
    m_heartShield.setPlayerIndex(m_playerIndex);
}

void Bor_WM_ControllerComponent::processPlayerModeChanged(EventPlayerModeChanged& event) {
    const Pickable* activator = DynamicCast<Pickable>(event.getActivator().getObject());
    // The world-map mode starts the abilities only if the activator is an enabled actor. Any other
    // mode, or a missing or disabled activator, takes the path below that switches both off.
    const bool enabledActor = activator && activator->getObjectType() == BaseObject::eActor && activator->isEnabled();
    if (enabledActor && event.getMode() == wmcontroller::WorldMapMode) {
        init();
        return;
    }
    changeState(WMState_None);
    if (m_followAbility.isActive())
        m_followAbility.onBecomeInactive();
    if (m_leadAbility.isActive())
        m_leadAbility.onBecomeInactive();
}

void Bor_WM_ControllerComponent::processTeleport(const EventTeleportToActor& event) {
    // Only a lead is moved to the target. Lead or follower, the actor goes back to its unflipped
    // side.
    if (m_leadAbility.isActive())
        m_leadAbility.teleport(event.m_target.getActor());
    if (m_actor)
        m_actor->setFlipped(0);
}

void Bor_WM_ControllerComponent::flip() {
    if (!m_actor)
        return;
    m_actor->setFlipped(m_actor->isFlipped() ? 0 : 1);
    ++m_flipCount;
}

// While jumping, in the alternative move or running, the actor is mirrored on the spot with no
// turning phase. Otherwise the kind is stored and the animation's markers decide when the flip
// happens; a request made during a U-turn is dropped.
void Bor_WM_ControllerComponent::startUTurn(i32 kind) {
    if (m_state == WMState_Jump || m_state == WMState_JumpAlt || m_state == WMState_MoveAlt || m_run) {
        flip();
        return;
    }
    if (m_uturnType != 0)
        return;
    m_uturnType = kind;
    m_uturnFlipped = 0;
    m_uturnDone = 0;
}

// Ends a U-turn so that it results in exactly one flip. If the animation has not mirrored the
// actor yet, it is done here and the pending request is cleared, or the next updateAnimInput would
// flip it back. If it has, only the fields are cleared.
void Bor_WM_ControllerComponent::resetUTurn() {
    if (m_uturnType == 0)
        return;
    m_uturnType = 0;
    m_uturnDone = 0;
    if (!m_uturnFlipped) {
        flip();
        m_flipRequested = 0;
    }
}

void Bor_WM_ControllerComponent::processAnimGameplayEvent(const AnimGameplayEvent& event) {
    const u32 marker = event.m_name.getId();
    // The flip marker only leaves a request. It is carried out by the next updateAnimInput or by
    // the end marker, whichever comes first.
    if (marker == wmcontroller::MarkerFlip) {
        m_flipRequested = 1;
    } else if (marker == wmcontroller::MarkerUTurnEnd) {
        // The end marker does not close the U-turn itself: updateAnimInput sees this field and
        // calls resetUTurn. A flip still pending is applied now and recorded, so that resetUTurn
        // does not flip again.
        m_uturnDone = 1;
        if (m_flipRequested) {
            flip();
            if (m_animComponent)
                m_animComponent->forceUpdateFlip();
            m_flipRequested = 0;
            if (m_uturnType != 0)
                m_uturnFlipped = 1;
        }
    }
}

void Bor_WM_ControllerComponent::updateAnimInput() {
    if (m_playerIndex == Bor_WM_BaseAbility::NoPlayer || !m_animComponent || !m_actor)
        return;
    // The U-turn: the character turns to face its direction of travel.
    if (std::fabs(m_speed.x) > wmcontroller::UTurnSpeed && m_uturnType == 0) {
        // Unflipped goes with positive x. At speed 3 a flipped actor starts a turn and an
        // unflipped one does not; at 0.05, under the 0.1 threshold, neither does, which avoids
        // turning on tiny movements.
        const bool flipped = m_actor->isFlipped() != 0;
        if ((m_speed.x > 0.f && flipped) || (m_speed.x <= 0.f && !flipped))
            startUTurn(1);
    }
    // The pending flip goes before the done test. If both markers came since the last call, the
    // flip is recorded first and resetUTurn then has nothing left to mirror.
    if (m_flipRequested) {
        flip();
        if (m_uturnType != 0)
            m_uturnFlipped = 1;
        m_flipRequested = 0;
    }
    if (m_uturnDone)
        resetUTurn();
    // The inputs.
    const bool moving = isMoving();
    // From WMState_Jump up, the inputs get the speed's two components; below it, the whole length
    // goes into x. A speed of (3, 4) gives (5, 0) when walking and (3, 4) when jumping. A walk at
    // 12 is then capped to 10.
    Vec2d dir =
        m_state >= WMState_Jump ? m_speed : Vec2d(std::sqrt(m_speed.x * m_speed.x + m_speed.y * m_speed.y), 0.f);
    if (dir.x > wmcontroller::SpeedInputCap)
        dir.x = wmcontroller::SpeedInputCap;
    const Bor_WM_ControllerComponent_Template* tpl = controllerTemplate();
    const f32 moveValue = tpl ? tpl->m_moveInputValue : 1.f;
    AnimatedComponent* anim = m_animComponent;
    // The sign carries the direction, and a moving character with no horizontal speed counts as
    // going the positive way.
    wmanim::setInput(anim, wmcontroller::InputMove, moving ? (m_speed.x >= 0.f ? moveValue : -moveValue) : 0.f);
    wmanim::setInput(anim, ClassCRC::hash("move"), u32(moving ? 1 : 0));
    wmanim::setInput(anim, wmcontroller::InputSpeedX, dir.x);
    wmanim::setInput(anim, wmcontroller::InputSpeedY, dir.y);
    // Computed from the capped vector, so it agrees with the two component inputs above.
    wmanim::setInput(anim, ClassCRC::hash("Speed"), std::sqrt(dir.x * dir.x + dir.y * dir.y));
    wmanim::setInput(anim, wmcontroller::InputCursor, m_moveCursor);
    wmanim::setInput(anim, wmcontroller::InputConstA, 1.f);
    wmanim::setInput(anim, wmcontroller::InputConstB, 1u);
    wmanim::setInput(anim, wmcontroller::InputUTurn, u32(m_uturnType));
    wmanim::setInput(anim, wmcontroller::InputConstC, 0.5f);
    wmanim::setInput(anim, wmcontroller::InputConstD, 1u);
    wmanim::setInput(anim, wmcontroller::InputRun, u32(m_run));
}

} // namespace ZOK
