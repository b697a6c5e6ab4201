/*
 * Moves its actor's height between a rest position and a depth below it, sinking or rising at each
 * update as the weight on the platform compares with the template's threshold. Loading finds the
 * sibling components and registers the events; the events only fill the load list or answer the
 * water query, and the update alone moves the actor. The weight seen in the previous update is the
 * sole memory of direction: crossing the threshold starts one effect and stops the other. Loading
 * must come before the resource step, which looks up the bone in the component found there.
 */
#include "game/platforms/Bor_SinkingPlatformComponent.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/FluidEvents.h"
#include "engine/events/FriezeEvents.h"
#include "gameplay/components/ObjectControllerComponent.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/platforms/PolylineComponent.h"
#include "gameplay/sequence/TweenComponent.h"
#include "gameplay/sequence/TweenInstruction.h"

namespace ZOK {

namespace {
// Within this of its goal the movement has settled.
constexpr f32 SettleDistance = 0.001f;
} // namespace

void Bor_SinkingPlatformComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // No field is given a name, so the order of these calls is the record's layout: moving one
    // makes existing data load into the wrong fields.
    serializer->Serialize(nullptr, m_sinkWeight);
    serializer->Serialize(nullptr, m_sinkSpeed);
    serializer->Serialize(nullptr, m_weightStep);
    serializer->Serialize(nullptr, m_maxSinkDepth);
    serializer->Serialize(nullptr, m_riseSpeed);
    serializer->Serialize(nullptr, m_waterBone);
    serializer->Serialize(nullptr, m_sinkFX);
    serializer->Serialize(nullptr, m_riseFX);
}

ActorComponent* Bor_SinkingPlatformComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_SinkingPlatformComponent();
}

u32 Bor_SinkingPlatformComponent_Template::getComponentClassCRC() const {
    return Bor_SinkingPlatformComponent::GetClassCRCStatic();
}

const Bor_SinkingPlatformComponent_Template* Bor_SinkingPlatformComponent::getSinkingTemplate() const {
    return DynamicCast<Bor_SinkingPlatformComponent_Template>(m_template);
}

void Bor_SinkingPlatformComponent::onActorLoaded(Pickable::HotReloadType) {
    m_weights.clear();
    if (!m_actor)
        return;
    const Bor_SinkingPlatformComponent_Template* tpl = getSinkingTemplate();
    m_polyline = m_actor->GetComponent<PolylineComponent>();
    m_animLight = m_actor->GetComponent<AnimLightComponent>();
    m_tween = m_actor->GetComponent<TweenComponent>();
    m_objectController = m_actor->GetComponent<ObjectControllerComponent>();
    m_fx = m_actor->GetComponent<FXControllerComponent>();
    // Registered only when the template names a bone, as there is nothing to answer from
    // otherwise.
    if (tpl && tpl->m_waterBone.isValid())
        m_actor->registerEvent(EventQueryWaterInfluence::GetClassCRCStatic(), this);
    // The tween still computes its position: that is the rest position,
    // from which this component places the actor.
    if (m_tween)
        m_tween->setOptions(m_tween->getOptions() & ~TweenComponent::ApplyOptions);
    if (m_objectController) {
        m_actor->registerEvent(EventHanging::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventStickOnPolyline::GetClassCRCStatic(), this);
    }
    // The world has one update group for actors (engine/scene/Scene.cpp
    // fillUpdateList), the first one, so the actor is already in group 0.
}

void Bor_SinkingPlatformComponent::onResourceReady() {
    const Bor_SinkingPlatformComponent_Template* tpl = getSinkingTemplate();
    if (m_animLight && tpl)
        m_waterBoneIndex = m_animLight->getBoneIndex(tpl->m_waterBone);
}

void Bor_SinkingPlatformComponent::onEvent(Event* event) {
    // The water query is answered before the object controller test, since it does not depend on
    // it. With no bone index (-1) or no bone position the query is left as it came.
    if (EventQueryWaterInfluence* query = DynamicCast<EventQueryWaterInfluence>(event)) {
        Vec2d bone;
        if (m_waterBoneIndex != -1 && m_animLight && m_animLight->getBonePos(u32(m_waterBoneIndex), bone, 0))
            query->setPosition(bone);
        return;
    }
    if (!m_objectController)
        return;
    if (const EventStickOnPolyline* stick = DynamicCast<EventStickOnPolyline>(event)) {
        if (stick->getStuck())
            addPlatformLoad(m_weights, stick->getWeight(), stick->getActor());
        else
            removePlatformLoad(m_weights, stick->getActor());
    } else if (const EventHanging* hang = DynamicCast<EventHanging>(event)) {
        if (hang->getHanging())
            addPlatformLoad(m_weights, hang->getWeight(), hang->getActor());
        else
            removePlatformLoad(m_weights, hang->getActor());
    }
}

f32 Bor_SinkingPlatformComponent::getTotalWeight() const {
    // The polyline's own figure wins, so the loads gathered from the events count only on an actor
    // without that component. Adding the two could count the same actor twice.
    if (m_polyline)
        return m_polyline->getWeight();
    f32 w = 0.f;
    for (const Load& load : m_weights)
        w += load.m_weight;
    return w;
}

// Needs m_actor, which both callers test first. The tween's offset is turned by the actor's
// initial angle before it is added, and a running tween moves the rest position from update to
// update.
Vec3d Bor_SinkingPlatformComponent::getRestPos() const {
    const Vec3d initial = m_actor->getBoundLocalInitialPos();
    if (!m_tween)
        return initial;
    // Where the tween would have put the actor (TweenComponent's
    // applyCoordinates), in the same frame as the initial position.
    return initial + tweenRotate(m_tween->getAppliedCoordinates().m_pos, m_actor->getBoundLocalInitialAngle());
}

f32 Bor_SinkingPlatformComponent::getDepth() const {
    if (!m_actor)
        return 0.f;
    return m_actor->getBoundLocal2DPos().y - getRestPos().y;
}

void Bor_SinkingPlatformComponent::playFX(const StringID& name, u32& handle) {
    if (m_fx)
        handle = m_fx->playFX(name);
}

void Bor_SinkingPlatformComponent::stopFX(u32& handle) {
    if (!m_fx)
        return;
    // Clearing the handle makes a repeated call do nothing, which the update relies on: once
    // settled it calls this every frame.
    if (handle != NoFX)
        m_fx->stopFX(handle, 0);
    handle = NoFX;
}

void Bor_SinkingPlatformComponent::Update(f32) {
    const Bor_SinkingPlatformComponent_Template* tpl = getSinkingTemplate();
    if (!tpl || !m_actor)
        return;
    const f32 w = getTotalWeight();
    const Vec3d rest = getRestPos();
    const Vec2d p = m_actor->getBoundLocal2DPos();
    // The depth coordinate stays (a bound actor's offset keeps its own).
    const f32 z = m_actor->getParentBind() ? rest.z : m_actor->getLocalPos().z;
    // Negative below the rest height. It is measured from the actor's real position each time, so
    // no separate depth has to be kept in step.
    const f32 d = p.y - rest.y;
    if (w < tpl->m_sinkWeight) {
        // True only in the first update after the weight fell below the threshold; without this
        // test the effect would start again every frame.
        if (m_previousWeight >= tpl->m_sinkWeight) {
            playFX(tpl->m_riseFX, m_riseFXHandle);
            stopFX(m_sinkFXHandle);
        }
        // With a rise speed of 0.02 an offset of -3 becomes -2.94, then -2.8812: the steps shrink
        // and the rest height is only approached, hence the settle distance.
        const f32 next = d - d * tpl->m_riseSpeed;
        m_actor->setBoundLocalPos(Vec3d(p.x, rest.y + next, z));
        if (std::fabs(next) < SettleDistance)
            stopFX(m_riseFXHandle);
    } else {
        // The previous weight starts at 0, so with a threshold above 0 a platform already loaded
        // at its first update counts as starting to sink.
        if (m_previousWeight < tpl->m_sinkWeight) {
            playFX(tpl->m_sinkFX, m_sinkFXHandle);
            stopFX(m_riseFXHandle);
        }
        // A step of 0 (or less) has no modulus: the factor is then 1.
        const f32 factor = tpl->m_weightStep > 0.f ? 1.f + std::fmod(w, tpl->m_weightStep) : 1.f;
        // With the defaults and a weight of 1.1, fmod gives 0.1 and the factor is 1.1, so the
        // first step from rest is 1.1 * -3 * 0.01 = -0.033. The factor does not grow steadily with
        // the weight: at 1.25 the remainder is 0 and the factor is back at 1.
        const f32 next = d + factor * (-tpl->m_maxSinkDepth - d) * tpl->m_sinkSpeed;
        m_actor->setBoundLocalPos(Vec3d(p.x, rest.y + next, z));
        if (std::fabs(next + tpl->m_maxSinkDepth) < SettleDistance)
            stopFX(m_sinkFXHandle);
    }
    // Stored last, because both branches compare the old value with the new weight.
    m_previousWeight = w;
}

} // namespace ZOK
