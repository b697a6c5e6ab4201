/*
 * Runs a button that goes down when an actor stands on it or a hit strikes it downwards, and
 * signals its linked children. Stand and hit events are recorded as a count, a pending flag or a
 * charge percentage, which Update reads to move the state and the press amount, 0 for up and 1 for
 * down. The children get one stored event, sent as a press starts or as a hit completes the
 * charge. A checkpoint keeps the activator and the trigger count, and loading it sends the
 * triggers again up to a limit.
 */
#include "game/hazards/Bor_PushButtonComponent.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/FriezeEvents.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/EventDelayHandler.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

namespace {
// A hit counts when it pushes within 60 degrees of straight down: between
// 120 and 240 degrees from the button's up direction.
constexpr f32 ButtonHitMinAngle = 2.0943952f;
constexpr f32 ButtonHitMaxAngle = 4.1887903f;
} // namespace

Bor_PushButtonComponent_Template::Bor_PushButtonComponent_Template() {
    // One share per hit level.
    const u32 shares[] = {5, 25, 50, 100};
    // The index is the hit level: with these defaults level 1 adds 25 percent, and a level of 4 or
    // more is outside the list and adds nothing.
    for (u32 share : shares)
        m_chargePerHitLevel.push_back(share);
}

void Bor_PushButtonComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_pressDuration);
    serializer->Serialize(nullptr, m_holdDuration);
    serializer->Serialize(nullptr, m_activateChildren);
    serializer->Serialize(nullptr, m_pressOnStand);
    serializer->Serialize(nullptr, m_pressOnHit);
    serializer->Serialize(nullptr, m_chargeMode);
    serializer->Serialize(nullptr, m_chargeSpeed);
    serializer->Serialize("VAL", m_chargePerHitLevel, flags);
    serializer->Serialize(nullptr, m_stayPressed);
}

ActorComponent* Bor_PushButtonComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_PushButtonComponent();
}

u32 Bor_PushButtonComponent_Template::getComponentClassCRC() const {
    return Bor_PushButtonComponent::GetClassCRCStatic();
}

// --- component -----------------------------------------------------------------

const Bor_PushButtonComponent_Template* Bor_PushButtonComponent::getButtonTemplate() const {
    return DynamicCast<Bor_PushButtonComponent_Template>(m_template);
}

void Bor_PushButtonComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    if (!(flags & ESerializeFlag_Checkpoint))
        return;
    // Both values pass through local copies and are stored back only when reading, so writing a
    // checkpoint leaves the members untouched.
    u32 activator = m_activator.getValue();
    serializer->Serialize(nullptr, activator);
    i32 count = i32(m_triggerCount);
    serializer->Serialize(nullptr, count);
    if (serializer->isReading()) {
        m_activator = ObjectRef(activator);
        // A negative count from a damaged save replays nothing.
        m_triggerCount = count > 0 ? u32(count) : 0;
    }
}

void Bor_PushButtonComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_linkComponent = m_actor->GetComponent<LinkComponent>();
    // The event is a member prepared once here; later sends change only its activator.
    m_triggerEvent.setSender(m_actor->getRef());
    m_triggerEvent.m_activated = 1;
    m_triggerEvent.m_toggle = 1;
    m_animComponent = m_actor->GetComponent<AnimatedComponent>();
    if (m_animComponent)
        m_animComponent->setUpdateAnimInput(this);
    m_actor->registerEvent(EventOnLink::GetClassCRCStatic(), this);
    m_actor->registerEvent(HitStim::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventStickOnPolyline::GetClassCRCStatic(), this);
    m_actor->registerEvent(Bor_EventQueryOpen::GetClassCRCStatic(), this);
}

void Bor_PushButtonComponent::onActorClearComponents() {
    ActorComponent::onActorClearComponents();
    // Another provider may have replaced this one since loading, and it must keep its place.
    if (m_animComponent && m_animComponent->getUpdateAnimInput() == this)
        m_animComponent->setUpdateAnimInput(nullptr);
    m_animComponent = nullptr;
    m_linkComponent = nullptr;
}

void Bor_PushButtonComponent::onSceneActive() {
    ActorComponent::onSceneActive();
    const Bor_PushButtonComponent_Template* tpl = getButtonTemplate();
    if (tpl && tpl->m_activateChildren)
        m_activateHandler.deactivateChildren(m_linkComponent);
}

void Bor_PushButtonComponent::onCheckpointLoaded() {
    ActorComponent::onCheckpointLoaded();
    const Bor_PushButtonComponent_Template* tpl = getButtonTemplate();
    // Deactivation comes before the replay, because trigger activates the children again. Passing
    // false keeps the restored count as it is: with 3 saved, three events go out and the count
    // stays 3. The limit bounds the loop when the saved count is huge.
    if (tpl && tpl->m_activateChildren)
        m_activateHandler.deactivateChildren(m_linkComponent);
    const u32 replays = m_triggerCount < MaxReplayedTriggers ? m_triggerCount : MaxReplayedTriggers;
    for (u32 i = 0; i < replays; ++i)
        trigger(false);
}

void Bor_PushButtonComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    const Bor_PushButtonComponent_Template* tpl = getButtonTemplate();
    if (!tpl)
        return;
    if (tpl->m_activateChildren)
        m_activateHandler.onEvent(event);
    if (EventStickOnPolyline* stick = DynamicCast<EventStickOnPolyline>(event)) {
        if (!tpl->m_pressOnStand)
            return;
        // Arrivals are counted so that with two actors on the button, one leaving takes the count
        // from 2 to 1 and it stays pressed. The activator is the latest arrival and is kept after
        // a leave.
        if (stick->getStuck()) {
            ++m_standCount;
            m_activator = stick->getActor();
        } else if (m_standCount > 0) {
            // A leave without an arrival is not counted below 0.
            --m_standCount;
        }
    } else if (HitStim* hit = DynamicCast<HitStim>(event)) {
        processHit(hit);
    } else if (Bor_EventQueryOpen* query = DynamicCast<Bor_EventQueryOpen>(event)) {
        // A button still moving or charging answers 0.
        query->m_open = m_state == State_Down ? 1 : 0;
    }
}

// Standing counts as pressed until the last actor leaves, while a hit is used up by one call. The
// hit is cleared even if someone stands on the button, so it cannot cause a late press after they
// step off.
bool Bor_PushButtonComponent::getAndResetTriggered() {
    const Bor_PushButtonComponent_Template* tpl = getButtonTemplate();
    if (!tpl)
        return false;
    bool pressed = tpl->m_pressOnStand && m_standCount != 0;
    if (tpl->m_pressOnHit) {
        pressed = pressed || m_hitPending;
        m_hitPending = false;
    }
    return pressed;
}

void Bor_PushButtonComponent::trigger(bool count) {
    const Bor_PushButtonComponent_Template* tpl = getButtonTemplate();
    // Activation comes before the send, so that children deactivated at scene start or checkpoint
    // load are woken ahead of the event.
    if (tpl && tpl->m_activateChildren)
        m_activateHandler.activateChildrenIfNeeded(m_linkComponent);
    m_triggerEvent.setActivator(m_activator);
    if (m_linkComponent) {
        ZOK_ASSERT_MSG(EventDelayHandler::instance(), "the game's hook object makes the event delay handler");
        if (EventDelayHandler* delays = EventDelayHandler::instance())
            delays->sendEventToChildren(m_linkComponent, &m_triggerEvent, 0);
    }
    if (count)
        ++m_triggerCount;
}

// Gives the share of the full travel made in one update: a duration of 0.5 and a dt of 0.1 give
// 0.2. A duration that is zero, negative or NaN gives 1, which ends the move in one update without
// dividing by it.
f32 Bor_PushButtonComponent::pressStep(f32 dt) const {
    const Bor_PushButtonComponent_Template* tpl = getButtonTemplate();
    if (!tpl || !(tpl->m_pressDuration > 0.f))
        return 1.f;
    return dt / tpl->m_pressDuration;
}

void Bor_PushButtonComponent::Update(f32 dt) {
    const Bor_PushButtonComponent_Template* tpl = getButtonTemplate();
    if (!tpl)
        return;
    switch (m_state) {
    case State_Up:
        if (tpl->m_chargeMode) {
            m_state = State_Charging;
        } else if (getAndResetTriggered()) {
            m_state = State_GoingDown;
            // Sent as the travel starts, not when the button reaches the bottom.
            trigger(true);
        }
        break;
    case State_GoingDown:
        m_pressAmount = std::fmin(m_pressAmount + pressStep(dt), 1.f);
        if (m_pressAmount >= 1.f) {
            m_state = State_Down;
            m_holdTimer = tpl->m_holdDuration;
        }
        break;
    case State_Down:
        if (tpl->m_stayPressed)
            break;
        // A press while down restarts the hold time without another trigger, so a standing actor
        // keeps the button down and the children hear of it once.
        if (getAndResetTriggered()) {
            m_holdTimer = tpl->m_holdDuration;
        } else {
            m_holdTimer = std::fmax(m_holdTimer - dt, 0.f);
            if (m_holdTimer <= 0.f)
                m_state = State_GoingUp;
        }
        break;
    case State_GoingUp:
        // A new press on the way up sends another trigger and carries on from the current amount:
        // at 0.6 the button goes down from 0.6, not from 0.
        if (getAndResetTriggered()) {
            m_state = State_GoingDown;
            trigger(true);
            break;
        }
        m_pressAmount = std::fmax(m_pressAmount - pressStep(dt), 0.f);
        if (m_pressAmount <= 0.f)
            m_state = State_Up;
        break;
    case State_Charging:
        // The amount climbs towards the charge and waits there: at 30 percent it stops at 0.3
        // until another hit raises the limit. Only a full charge lets it reach 1.
        m_pressAmount = std::fmin(m_pressAmount + dt * tpl->m_chargeSpeed, f32(m_chargePercent) / 100.f);
        if (m_pressAmount >= 1.f)
            m_state = State_Down;
        break;
    }
}

void Bor_PushButtonComponent::processHit(HitStim* hit) {
    const Bor_PushButtonComponent_Template* tpl = getButtonTemplate();
    if (!tpl || !tpl->m_pressOnHit || !m_actor)
        return;
    // 1. Only a hit pushing the button down counts.
    f32 up = std::fmod(m_actor->getAngle(), MTH_2PI);
    // fmod keeps the sign, so an angle of -90 degrees becomes 270 here.
    if (up < 0.f)
        up += MTH_2PI;
    const Vec2d upDir = Vec2d::Up.Rotate(up);
    const f32 dot = hit->getDirection().dot(upDir);
    // Rounding can push the dot product just past 1 or -1, where acos would give NaN, so the ends
    // are handled apart. The hit direction must have unit length for the angle to be right. A
    // sideways hit gives a dot of 0 and 1.57, below the minimum, and is refused; one straight down
    // gives pi and counts.
    const f32 angle = dot >= 1.f ? 0.f : dot <= -1.f ? MTH_PI : std::acos(dot);
    if (angle < ButtonHitMinAngle || angle > ButtonHitMaxAngle)
        return;
    bool success = false;
    if (tpl->m_chargeMode) {
        // 2. Filled by its share for the hit's level.
        const u32 level = hit->getLevel();
        // At 75 percent a default level 2 hit makes 125, which is cut to 100 and triggers. Later
        // hits fail this test, so they neither trigger again nor get an answer.
        if (m_chargePercent < 100 && level < tpl->m_chargePerHitLevel.size()) {
            m_chargePercent += tpl->m_chargePerHitLevel[level];
            if (m_chargePercent >= 100) {
                m_chargePercent = 100;
                m_activator = hit->getSender();
                trigger(true);
            }
            success = true;
        }
    } else if (m_state == State_Down && tpl->m_stayPressed) {
        // 3. Down for good: nothing to press.
    } else if (m_state == State_Up || m_state == State_Down) {
        m_activator = hit->getSender();
        // Only the first hit before the next Update reads the flag is a success; a second one
        // replaces the activator but gets no answer. Hits on a moving button do not reach this
        // branch.
        success = !m_hitPending;
        m_hitPending = true;
    }
    // 4.
    if (!success)
        return;
    // Only a hit that had an effect is answered, and only if its sender resolves to an actor.
    if (Actor* sender = AIUtils::getActor(hit->getSender())) {
        EventHitSuccessful answer;
        answer.setSender(m_actor->getRef());
        answer.setReference(ObjectRef());
        answer.setFlag(1);
        sender->onEvent(&answer);
    }
}

void Bor_PushButtonComponent::updateAnimInput() {
    if (!m_animComponent)
        return;
    const i32 index = m_animComponent->findInputIndex(StringID(PressInput));
    if (index >= 0)
        m_animComponent->getInputs()[u32(index)].setValue(m_pressAmount);
}

} // namespace ZOK
