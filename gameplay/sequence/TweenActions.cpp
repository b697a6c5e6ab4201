/*
 * Carries out the steps of a tween set that jump the actor or act on arrival. Template objects
 * hold the serialized settings; run-time objects find the component or make the event copy they
 * need when the actor loads, and where they have settings read them through a DynamicCast of
 * m_template that yields null for another class. The tween component's walk drives them:
 * onBecomeActive when an instruction is reached, executeEnd once its time is up, onSetFinished
 * when the set ends. Teleport works wholly in its template, on the coordinates handed to it.
 */
#include "gameplay/sequence/TweenActions.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/Event.h"
#include "engine/events/EventManager.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/sequence/TweenComponent.h"
#include "gameplay/triggers/TriggerComponent.h"

namespace ZOK {

// --- teleport ------------------------------------------------------------------------

ZOK_DEFINE_TWEEN_TEMPLATE(TweenTeleport_Template, TweenTeleport)

void TweenTeleport_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The base block comes first and the fields follow in record order. The names passed are null,
    // so the order of the calls is what ties a value to its field.
    TweenInstruction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_position);
    serializer->Serialize(nullptr, m_resetAngle);
}

void TweenTeleport_Template::execute(f32, TweenCoordinates& coordinates) const { coordinates.m_pos = m_position; }

// Writes the position again because a teleport of duration 0, the default, gets no execute call
// from the walk. Clearing the path and exit angles keeps the direction of the move before the jump
// from turning the moves after it.
void TweenTeleport_Template::executeEnd(TweenCoordinates& coordinates) const {
    coordinates.m_pos = m_position;
    coordinates.m_pathAngle = 0.f;
    coordinates.m_exitAngle = 0.f;
    if (m_resetAngle)
        coordinates.m_angle = 0.f;
}

// --- wait ----------------------------------------------------------------------------

ZOK_DEFINE_TWEEN_TEMPLATE(TweenInstructionWait_Template, TweenInstructionWait)

// --- event ---------------------------------------------------------------------------

ZOK_DEFINE_TWEEN_TEMPLATE(TweenInstructionEvent_Template, TweenInstructionEvent)

TweenInstructionEvent_Template::~TweenInstructionEvent_Template() { delete m_event; }

// Setting the event already held must return first, or the delete would leave m_event pointing at
// freed memory.
void TweenInstructionEvent_Template::setEvent(Event* event) {
    if (event == m_event)
        return;
    delete m_event;
    m_event = event;
}

void TweenInstructionEvent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TweenInstruction_Template::SerializeImpl(serializer, flags);
    serializer->SerializeObject(nullptr, m_event, triggerEventFactory(), flags);
    serializer->Serialize(nullptr, m_toSelf);
    serializer->Serialize(nullptr, m_toLinkChildren);
    serializer->Serialize(nullptr, m_toBoundChildren);
    serializer->Serialize(nullptr, m_toGameManager);
    serializer->Serialize(nullptr, m_broadcast);
}

TweenInstructionEvent::~TweenInstructionEvent() { delete m_event; }

// Can run again on a hot reload, so the old copy goes first. The instruction needs a copy of its
// own because activation writes the sender into it, while the template is only read.
void TweenInstructionEvent::onActorLoaded(Pickable::HotReloadType) {
    delete m_event;
    m_event = nullptr;
    if (const TweenInstructionEvent_Template* tpl = DynamicCast<TweenInstructionEvent_Template>(m_template))
        m_event = cloneTriggerEvent(tpl->getEvent());
}

// One event object goes to the targets in a fixed order: the actor, link children, bound children,
// the game manager, then the broadcast. What one target writes into it is there for the next. If
// the actor hands it back to the tween component that is walking, a resulting switch or stop waits
// for the walk's end.
void TweenInstructionEvent::onBecomeActive(const TweenCoordinates&) {
    const TweenInstructionEvent_Template* tpl = DynamicCast<TweenInstructionEvent_Template>(m_template);
    if (!m_event || !tpl || !m_actor)
        return;
    m_event->setSender(m_actor->getRef());
    if (tpl->m_toSelf)
        m_actor->onEvent(m_event);
    // Link children are reached through the owning tween component, which holds the link
    // component.
    if (tpl->m_toLinkChildren && m_owner)
        m_owner->sendEventToChildren(m_event);
    if (tpl->m_toBoundChildren)
        AIUtils::sendEventToBoundChildren(m_actor, m_event);
    if (tpl->m_toGameManager) {
        // Start-up makes the game manager; a test without one sends nowhere.
        if (GameManager* game = GameManager::instance())
            game->onEvent(m_event);
    }
    if (tpl->m_broadcast) {
        if (EventManager* events = EventManager::instance())
            events->broadcastEvent(m_event);
    }
}

// --- FX ------------------------------------------------------------------------------

ZOK_DEFINE_TWEEN_TEMPLATE(TweenInstructionFX_Template, TweenInstructionFX)

void TweenInstructionFX_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TweenInstruction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_fxName);
    serializer->Serialize(nullptr, m_stop);
}

void TweenInstructionFX::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TweenInstruction::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_targetPath);
}

// The controller is looked up once and kept. An actor without one leaves it null, which turns
// activation into a no-op.
void TweenInstructionFX::onActorLoaded(Pickable::HotReloadType) {
    m_fxController = m_actor ? m_actor->GetComponent<FXControllerComponent>() : nullptr;
}

void TweenInstructionFX::onBecomeActive(const TweenCoordinates&) {
    const TweenInstructionFX_Template* tpl = DynamicCast<TweenInstructionFX_Template>(m_template);
    if (!m_fxController || !tpl)
        return;
    // A stop instruction clears only its own m_playing; another FX instruction that started the
    // same effect keeps its flag.
    if (tpl->m_stop) {
        m_fxController->stopFX(tpl->m_fxName);
        m_playing = false;
        return;
    }
    // A null control does not block playing: only a control marked m_singlePlay holds back a
    // second start while m_playing is set.
    const FXControl* control = m_fxController->getFXControl(tpl->m_fxName);
    if (m_playing && control && control->m_singlePlay)
        return; // still running from the last time it was reached
    // The handle is used just below to place this one playback and is not kept; later stops go by
    // the effect's name.
    const u32 handle = m_fxController->playFX(tpl->m_fxName);
    m_playing = true;
    if (!m_targetPath.isEmpty())
        if (const Pickable* target = SceneObjectPathUtils::getObjectFromRelativePath(m_actor, m_targetPath))
            m_fxController->setFXPos(handle, target->getPos());
}

void TweenInstructionFX::onSetFinished() {
    const TweenInstructionFX_Template* tpl = DynamicCast<TweenInstructionFX_Template>(m_template);
    if (!m_playing)
        return;
    // Cleared even when the control lets the effect run on, so the next activation after the set
    // has ended plays it again, single play or not.
    m_playing = false;
    if (!m_fxController || !tpl)
        return;
    const FXControl* control = m_fxController->getFXControl(tpl->m_fxName);
    if (control && control->m_stopListed)
        m_fxController->stopFX(tpl->m_fxName);
}

// --- input ---------------------------------------------------------------------------

ZOK_DEFINE_TWEEN_TEMPLATE(TweenInstructionInput_Template, TweenInstructionInput)

void TweenInstructionInput_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TweenInstruction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_inputName);
    serializer->Serialize(nullptr, m_floatValue);
    serializer->Serialize(nullptr, m_uintValue);
}

// The two values are independent: with 0.5 and an unset unsigned value one event goes out, with
// both set two do. Zero counts as a set value, since only the exact unset constants are skipped.
void TweenInstructionInput::onBecomeActive(const TweenCoordinates&) {
    const TweenInstructionInput_Template* tpl = DynamicCast<TweenInstructionInput_Template>(m_template);
    if (!tpl || !m_actor || !tpl->m_inputName.isValid())
        return;
    if (tpl->m_floatValue != TweenInstructionInput_Template::UnsetFloat) {
        EventSetFloatInput event;
        event.m_input = tpl->m_inputName;
        event.m_value = tpl->m_floatValue;
        m_actor->onEvent(&event);
    }
    if (tpl->m_uintValue != TweenInstructionInput_Template::UnsetUint) {
        EventSetUintInput event;
        event.m_input = tpl->m_inputName;
        event.m_value = tpl->m_uintValue;
        m_actor->onEvent(&event);
    }
}

// --- anim ----------------------------------------------------------------------------

ZOK_DEFINE_TWEEN_TEMPLATE(TweenInstructionAnim_Template, TweenInstructionAnim)

void TweenInstructionAnim_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TweenInstruction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_animName);
}

void TweenInstructionAnim::onActorLoaded(Pickable::HotReloadType) {
    m_animComponent = m_actor ? m_actor->GetComponent<AnimLightComponent>() : nullptr;
}

void TweenInstructionAnim::onBecomeActive(const TweenCoordinates&) {
    const TweenInstructionAnim_Template* tpl = DynamicCast<TweenInstructionAnim_Template>(m_template);
    if (m_animComponent && tpl)
        m_animComponent->setAnim(tpl->m_animName, 0xFFFFFFFFu);
}

// --- flip ----------------------------------------------------------------------------

ZOK_DEFINE_TWEEN_TEMPLATE(TweenInstructionFlip_Template, TweenInstructionFlip)

void TweenInstructionFlip::onBecomeActive(const TweenCoordinates&) {
    // Works from the current state, so a set with one flip leaves the actor mirrored after one
    // pass and back as it was after two.
    if (m_actor)
        m_actor->setFlipped(m_actor->isFlipped() ? 0 : 1);
}

// --- play-set ------------------------------------------------------------------------

ZOK_DEFINE_TWEEN_TEMPLATE(TweenInstructionPlaySet_Template, TweenInstructionPlaySet)

void TweenInstructionPlaySet_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TweenInstruction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_setName);
}

// Runs inside the owner's walk, so the set does not change here. If the current set is
// interruptible the switch is deferred to the walk's end; otherwise the request waits for the end
// of the pass. With duration 0 the instruction after this one can still become active in the same
// walk.
void TweenInstructionPlaySet::onBecomeActive(const TweenCoordinates&) {
    const TweenInstructionPlaySet_Template* tpl = DynamicCast<TweenInstructionPlaySet_Template>(m_template);
    if (m_owner && tpl)
        m_owner->playSet(tpl->m_setName);
}

} // namespace ZOK
