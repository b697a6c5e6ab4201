/*
 * Cycles a ball between a small harmless disc and a big dangerous one. Notifications start the two
 * transitions, Update carries each to its end by elapsed time, and setState is the one place where
 * the state changes, with the timer and the stim. Draw builds a ring mesh from the resulting
 * radius, spike amount and colour. onActorLoaded has to run first, because it registers for the
 * notification and sets up the mesh.
 */
#include "game/hazards/Bor_WaveBallComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/resources/Resource.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/hazards/Bor_StimComponent.h"
#include "gameplay/triggers/ShapeDetectorComponent.h"

namespace ZOK {

Bor_SpikeRing::Profile Bor_WaveBallComponent::m_profile;

void Bor_WaveBallComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // The calls pass no field names, so their order is the record's layout and has to match the
    // data.
    serializer->Serialize(nullptr, m_smallRadius);
    serializer->Serialize(nullptr, m_bigRadius);
    serializer->Serialize(nullptr, m_growDuration);
    serializer->Serialize(nullptr, m_shrinkDuration);
    serializer->Serialize(nullptr, m_texturePath);
    serializer->Serialize(nullptr, m_preparingSpikes);
    serializer->Serialize(nullptr, m_idleSpikes);
    serializer->Serialize(nullptr, m_dangerColor);
    serializer->Serialize(nullptr, m_idleColor);
}

ActorComponent* Bor_WaveBallComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_WaveBallComponent();
}

u32 Bor_WaveBallComponent_Template::getComponentClassCRC() const { return Bor_WaveBallComponent::GetClassCRCStatic(); }

const Bor_WaveBallComponent_Template* Bor_WaveBallComponent::getWaveTemplate() const {
    return DynamicCast<Bor_WaveBallComponent_Template>(m_template);
}

f32 Bor_WaveBallComponent::detectorScale(f32 radius, f32 bigRadius) {
    // Scale 1 stands for the big radius; the default radii give 0.0666666 / 0.15, about 0.44, at
    // rest.
    return bigRadius > 0.f ? radius / bigRadius : 1.f;
}

f32 Bor_WaveBallComponent::stepFraction(f32 stateTime, f32 duration) {
    // Written as a negated test so that a NaN duration also yields 1 instead of reaching the
    // division.
    if (!(duration > 0.f))
        return 1.f;
    const f32 t = stateTime / duration;
    return t < 1.f ? t : 1.f;
}

Bor_WaveBallComponent::~Bor_WaveBallComponent() { Bor_SpikeRing::release(m_mesh, m_indexBuffer, m_actor, m_texture); }

void Bor_WaveBallComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    const Bor_WaveBallComponent_Template* tpl = getWaveTemplate();
    if (!tpl || !m_actor)
        return;
    m_actor->registerEvent(Bor_EventWaveGeneratorNotification::GetClassCRCStatic(), this);
    m_profile.prepareShaper();
    m_preparing = 0;
    // The buffer comes before the mesh, which is initialised with it. The checks keep a second
    // load from creating the buffer, mesh or texture again.
    if (!m_indexBuffer)
        m_indexBuffer = Bor_SpikeRing::createFanIndexBuffer();
    if (m_mesh.m_elements.empty())
        m_mesh.initStaticIndexMesh(Bor_SpikeRing::VertexFormat, m_indexBuffer, Bor_SpikeRing::MeshVertexCount);
    if (!m_texture.isValid() && !tpl->m_texturePath.isEmpty())
        m_texture = m_actor->addResource(Resource::ResourceType_Texture, tpl->m_texturePath);
    computeAABB();
}

void Bor_WaveBallComponent::computeAABB() {
    if (!m_actor)
        return;
    // The box does not follow m_radius, so growth needs no new one; at scale 1 it reaches 1.5 each
    // way, against a default big radius of 0.15.
    const f32 h = 1.5f * m_actor->getScale().x;
    m_actor->growRelativeAABB(AABB(Vec2d(-h, -h), Vec2d(h, h)));
}

void Bor_WaveBallComponent::setDetectorScale(f32 scale) {
    if (!m_actor)
        return;
    if (ShapeDetectorComponent* detector = m_actor->GetComponent<ShapeDetectorComponent>()) {
        detector->setShapeScaleFactor(scale);
        detector->scaleFactoryShape();
    }
}

void Bor_WaveBallComponent::setState(State_t state) {
    m_state = state;
    // The timer restarts at 0 for the new state, so time past the end of the previous one is
    // dropped.
    m_stateTime = 0.f;
    const Bor_WaveBallComponent_Template* tpl = getWaveTemplate();
    if (tpl) {
        switch (state) {
        case State_Rest:
            m_color = tpl->m_idleColor;
            m_radius = tpl->m_smallRadius;
            setDetectorScale(detectorScale(tpl->m_smallRadius, tpl->m_bigRadius));
            m_spikeAmount = 0.f;
            break;
        case State_Growing:
            m_color = tpl->m_dangerColor;
            break;
        case State_Dangerous:
            m_color = tpl->m_dangerColor;
            m_radius = tpl->m_bigRadius;
            setDetectorScale(1.f);
            m_spikeAmount = 1.f;
            break;
        case State_Shrinking:
            m_color = tpl->m_idleColor;
            break;
        }
    }
    if (m_actor)
        if (Bor_StimComponent* stim = m_actor->GetComponent<Bor_StimComponent>()) {
            if (state == State_Dangerous)
                stim->unpause();
            else
                stim->pause();
        }
}

void Bor_WaveBallComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    const Bor_EventWaveGeneratorNotification* note = DynamicCast<Bor_EventWaveGeneratorNotification>(event);
    if (!note)
        return;
    if (note->m_excite) {
        // Only a resting ball reacts; an exciting wave that arrives while it shrinks is not
        // remembered.
        if (m_state == State_Rest)
            setState(State_Growing);
        return;
    }
    m_preparing = note->m_preparing ? 1 : 0;
    // During growth a harmless notification only stores the flag: the ball still reaches the
    // dangerous state and waits there for the next one.
    if (m_state == State_Dangerous)
        setState(State_Shrinking);
}

void Bor_WaveBallComponent::Update(f32 dt) {
    m_stateTime += dt;
    const Bor_WaveBallComponent_Template* tpl = getWaveTemplate();
    if (tpl) {
        const f32 target = m_preparing ? tpl->m_preparingSpikes : tpl->m_idleSpikes;
        switch (m_state) {
        case State_Rest:
            m_spikeAmount = target;
            break;
        case State_Growing: {
            const f32 t = stepFraction(m_stateTime, tpl->m_growDuration);
            // With target 0 and half the duration gone, spikes are 0.5, the default radius is
            // about 0.108 and the detector scale about 0.72.
            m_spikeAmount = target + (1.f - target) * t;
            m_radius = tpl->m_smallRadius + (tpl->m_bigRadius - tpl->m_smallRadius) * t;
            setDetectorScale(detectorScale(m_radius, tpl->m_bigRadius));
            if (m_stateTime > tpl->m_growDuration)
                setState(State_Dangerous);
            break;
        }
        case State_Dangerous:
            break;
        case State_Shrinking: {
            const f32 t = stepFraction(m_stateTime, tpl->m_shrinkDuration);
            // Runs from full spikes to the target, so a ball whose wave is preparing, with the
            // default target of 1, keeps them full throughout.
            m_spikeAmount = 1.f + (target - 1.f) * t;
            m_radius = tpl->m_bigRadius + (tpl->m_smallRadius - tpl->m_bigRadius) * t;
            setDetectorScale(detectorScale(m_radius, tpl->m_bigRadius));
            if (m_stateTime > tpl->m_shrinkDuration)
                setState(State_Rest);
            break;
        }
        }
    }
    m_profile.computeWave();
}

void Bor_WaveBallComponent::Draw() {
    if (!m_actor)
        return;
    const f32 r = m_radius * m_actor->getScale().x;
    // The order matters: computeRing fills m_ringPoints, which fillMesh then reads. Full spikes
    // are passed as 0.5.
    Bor_SpikeRing::computeRing(m_profile, m_actor->get2DPos(), r, 0.5f * m_spikeAmount, m_ringPoints);
    Bor_SpikeRing::fillMesh(m_mesh, m_actor->getPos(), m_ringPoints, m_color, m_texture);
    Bor_SpikeRing::draw(m_mesh, m_actor, m_texture);
}

} // namespace ZOK
