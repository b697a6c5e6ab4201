/*
 * Simulates a sliding handle whose position runs from 0 at the bottom to 1 at the top, and passes
 * it on to linked objects. Events set the inputs: actors standing on the polyline push the handle
 * down, and a punch on it gives it downward speed. The update then integrates speed and position,
 * bounces at the ends, drives effects and the animation input, and finally derives the on/off
 * state and scales the linked objects. That order matters, because the trigger sent to them
 * carries the state just computed.
 */
#include "game/hazards/Bor_StringWaveFaderComponent.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/FriezeEvents.h"
#include "engine/frieze/Frise.h"
#include "engine/physics/PolyLine.h"
#include "game/events/Bor_GameplayStims.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/platforms/PolylineComponent.h"

namespace ZOK {

Bor_StringWaveFaderComponent_Template::Bor_StringWaveFaderComponent_Template()
    : m_clicFX("Fader_Clic"), m_moveFX("Fader_Move") {}

void Bor_StringWaveFaderComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // Stream order: these reads must stay in step with the stored record.
    serializer->Serialize(nullptr, m_bounceMinSpeed);
    serializer->Serialize(nullptr, m_maxDownSpeed);
    serializer->Serialize(nullptr, m_maxUpSpeed);
    serializer->Serialize(nullptr, m_riseAcceleration);
    serializer->Serialize(nullptr, m_pushAcceleration);
    serializer->Serialize(nullptr, m_bounceFactor);
    serializer->Serialize(nullptr, m_onThreshold);
    serializer->Serialize(nullptr, m_scaleAtBottom);
    serializer->Serialize(nullptr, m_scaleAtTop);
    serializer->Serialize(nullptr, m_punchSpeed);
    serializer->Serialize(nullptr, m_clicFX);
    serializer->Serialize(nullptr, m_moveFX);
    serializer->Serialize(nullptr, m_fxMinSpeed);
}

ActorComponent* Bor_StringWaveFaderComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_StringWaveFaderComponent();
}

u32 Bor_StringWaveFaderComponent_Template::getComponentClassCRC() const {
    return Bor_StringWaveFaderComponent::GetClassCRCStatic();
}

const Bor_StringWaveFaderComponent_Template* Bor_StringWaveFaderComponent::getFaderTemplate() const {
    // Gives null when the template is of another class, which is why the callers test the result
    // before using it.
    return DynamicCast<Bor_StringWaveFaderComponent_Template>(m_template);
}

Bor_StringWaveFaderComponent::~Bor_StringWaveFaderComponent() { m_standingActors.clear(); }

void Bor_StringWaveFaderComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_animatedComponent = m_actor->GetComponent<AnimatedComponent>();
    m_linkComponent = m_actor->GetComponent<LinkComponent>();
    m_fxController = m_actor->GetComponent<FXControllerComponent>();
    m_actor->registerEvent(EventStickOnPolyline::GetClassCRCStatic(), this);
    m_actor->registerEvent(PunchStim::GetClassCRCStatic(), this);
    // Must come after the component lookups: the reset already scales the linked objects through
    // m_linkComponent and would skip them while it is null.
    resetState();
}

void Bor_StringWaveFaderComponent::resetState() {
    // The handle starts at the top, at rest.
    m_value = 1.f;
    m_velocity = 0.f;
    updateOnOff();
    updateLinkeeScale();
}

void Bor_StringWaveFaderComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    if (const EventStickOnPolyline* stick = DynamicCast<EventStickOnPolyline>(event)) {
        const ObjectRef who = stick->getActor();
        const i32 at = m_standingActors.find(who);
        if (stick->getStuck()) {
            // A repeated stick event adds no second entry, so a single release is enough to remove
            // the actor.
            if (at < 0)
                m_standingActors.push_back(who);
        } else if (at >= 0) {
            // Unordered removal is fine, since the update only asks whether the list is empty.
            m_standingActors.removeAtUnordered(u32(at));
        }
    } else if (const PunchStim* punch = DynamicCast<PunchStim>(event)) {
        processPunch(punch);
    }
}

void Bor_StringWaveFaderComponent::processPunch(const PunchStim* punch) {
    const Bor_StringWaveFaderComponent_Template* tpl = getFaderTemplate();
    if (!tpl || !m_actor || punch->m_receiveHitType != HandlePunchType)
        return;
    const PolylineComponent* polylines = m_actor->GetComponent<PolylineComponent>();
    const PolyLine* handle = polylines ? polylines->getPolylineFromAnimRef(StringID(HandleAnimRef)) : nullptr;
    if (!handle)
        return;
    for (u32 i = 0; i < punch->getContactCount(); ++i) {
        // Only a contact with the handle's own polyline counts; a punch on another part of the
        // actor changes nothing.
        if (punch->getContact(i).m_collidable == handle->getRef()) {
            // A punch never slows a handle that is already falling faster. With a punch speed of
            // 3, a velocity of 1 becomes -3 while -4 stays. The next update still limits the
            // result to m_maxDownSpeed.
            if (-tpl->m_punchSpeed < m_velocity)
                m_velocity = -tpl->m_punchSpeed;
            return;
        }
    }
}

void Bor_StringWaveFaderComponent::updateOnOff() {
    const Bor_StringWaveFaderComponent_Template* tpl = getFaderTemplate();
    if (!tpl)
        return;
    // On is the side where linked objects are larger. With scales 0 at the bottom and 1 at the top
    // and a threshold of 0.5, a value of 0.7 is on; with the scales swapped 0.7 is off and 0.3 is
    // on. A value equal to the threshold is off either way.
    if (tpl->m_scaleAtBottom < tpl->m_scaleAtTop)
        m_on = m_value > tpl->m_onThreshold ? 1 : 0;
    else
        m_on = m_value < tpl->m_onThreshold ? 1 : 0;
}

void Bor_StringWaveFaderComponent::Update(f32 dt) {
    ActorComponent::Update(dt);
    const Bor_StringWaveFaderComponent_Template* tpl = getFaderTemplate();
    if (!tpl || !m_actor)
        return;
    // One standing actor pushes as hard as several: the acceleration does not depend on their
    // number.
    const f32 acceleration = m_standingActors.empty() ? tpl->m_riseAcceleration : -tpl->m_pushAcceleration;
    const f32 previousSpeed = m_velocity;
    // Taken before the move. The exact comparison works because a strike stores exactly 0 or 1.
    const bool wasAtEnd = m_value == 0.f || m_value == 1.f;
    m_velocity += acceleration * dt;
    if (m_velocity > 0.f && m_velocity > tpl->m_maxUpSpeed)
        m_velocity = tpl->m_maxUpSpeed;
    else if (m_velocity < 0.f && m_velocity < -tpl->m_maxDownSpeed)
        m_velocity = -tpl->m_maxDownSpeed;
    m_value += m_velocity * dt;
    bool strike = false;
    if (m_velocity > 0.f && m_value >= 1.f) {
        m_value = 1.f;
        strike = true;
    } else if (m_velocity < 0.f && m_value <= 0.f) {
        m_value = 0.f;
        strike = true;
    }
    m_value = m_value < 0.f ? 0.f : (m_value > 1.f ? 1.f : m_value);
    if (strike) {
        // With a minimum speed of 0.3 and a factor of 0.5, hitting the bottom at -2 gives +1,
        // while hitting it at -0.2 stops the handle. Without this cut-off a resting handle would
        // keep making tiny bounces, as the acceleration drives it into the end again on later
        // updates.
        if (std::fabs(m_velocity) < tpl->m_bounceMinSpeed)
            m_velocity = 0.f;
        else
            m_velocity = -m_velocity * tpl->m_bounceFactor;
    }
    if (m_fxController) {
        const bool fast = std::fabs(previousSpeed) > tpl->m_fxMinSpeed;
        if (strike) {
            // The click needs a real arrival at speed. A handle held against its end strikes again
            // on later updates, and wasAtEnd keeps those silent.
            if (!wasAtEnd && fast)
                m_fxController->playFX(tpl->m_clicFX);
            if (m_moveFXHandle != NoFX)
                m_fxController->stopFX(m_moveFXHandle, 0);
            // Clearing the handle lets the move effect start again after a bounce that is fast
            // enough.
            m_moveFXHandle = NoFX;
        } else if (m_moveFXHandle == NoFX && fast) {
            m_moveFXHandle = m_fxController->playFX(tpl->m_moveFX);
        }
    }
    if (m_animatedComponent) {
        const i32 index = m_animatedComponent->findInputIndex(StringID(ValueInput));
        // The animation input runs the other way: 0 at the top, 1 at the bottom.
        if (index >= 0)
            m_animatedComponent->getInputs()[u32(index)].setFromF32(1.f - m_value);
    }
    updateOnOff();
    updateLinkeeScale();
}

void Bor_StringWaveFaderComponent::applyToActor(Actor* target, f32 scale, Event* trigger) {
    // Only the vertical scale changes, and it is set before the event so that the target's handler
    // sees the new size.
    target->setScale(Vec2d(target->getScale().x, scale));
    target->onEvent(trigger);
}

void Bor_StringWaveFaderComponent::updateLinkeeScale() {
    const Bor_StringWaveFaderComponent_Template* tpl = getFaderTemplate();
    if (!tpl || !m_actor || !m_linkComponent)
        return;
    const f32 v = m_value < 0.f ? 0.f : (m_value > 1.f ? 1.f : m_value);
    // Linear blend: with 0.5 at the bottom, 1.5 at the top and a value of 0.25, the scale is 0.375
    // + 0.375 = 0.75.
    const f32 scale = tpl->m_scaleAtBottom * (1.f - v) + tpl->m_scaleAtTop * v;
    // One event on the stack serves all targets, so a receiver must not keep the pointer after
    // onEvent returns. It goes out on each update, whether or not m_on has changed.
    EventTrigger trigger;
    trigger.setSender(m_actor->getRef());
    trigger.setActivator(m_actor->getRef());
    trigger.m_toggle = 0;
    trigger.m_activated = m_on;
    const ChildEntryList& children = m_linkComponent->getChildren();
    for (u32 i = 0; i < children.size(); ++i) {
        Pickable* child = m_linkComponent->getChildObject(children[i].getPath());
        if (Actor* actor = DynamicCast<Actor>(child)) {
            applyToActor(actor, scale, &trigger);
        } else if (Frise* frieze = DynamicCast<Frise>(child)) {
            // A frieze is not scaled itself; its wave generators get the scale and the trigger in
            // its place.
            const Vector<ObjectRef>* generators = frieze->getStringWaveGenerators();
            if (!generators)
                continue;
            for (u32 g = 0; g < generators->size(); ++g)
                if (Actor* generator = DynamicCast<Actor>((*generators)[g].getObject()))
                    applyToActor(generator, scale, &trigger);
        }
    }
}

} // namespace ZOK
