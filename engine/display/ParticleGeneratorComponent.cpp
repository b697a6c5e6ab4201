/*
 * Ties a particle emitter to an actor. Loading copies the template into the embedded generator,
 * takes a texture and registers for events; Update then turns the inputs and the actor's position
 * and angle into parameters before it steps the generator, and Draw passes on the colours and
 * renders. Events reach the emitter through m_stopEmitting, the inputs or a reset of its slots.
 * The emission period links the two frame calls: when it is 0 after the inputs, the generator is
 * neither stepped nor drawn.
 */
#include "engine/display/ParticleGeneratorComponent.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/ParticleInputs.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/events/SequenceEvents.h"

namespace ZOK {

static_assert(ParticleGeneratorComponent_Template::GetClassCRCStatic() == 0xEF03E2F5u, "class CRC of the template");
static_assert(ParticleGeneratorComponent::GetClassCRCStatic() == 0x60A3B68Bu, "class CRC of the component");

ParticleGeneratorComponent::~ParticleGeneratorComponent() { clear(); }

const ParticleGeneratorComponent_Template* ParticleGeneratorComponent::getParticleTemplate() const {
    // The cast is unchecked, so m_template must be of this type. Null passes through, and callers
    // test for it.
    return static_cast<const ParticleGeneratorComponent_Template*>(m_template);
}

void ParticleGeneratorComponent::onActorLoaded(Pickable::HotReloadType type) {
    GraphicComponent::onActorLoaded(type);
    const ParticleGeneratorComponent_Template* tpl = getParticleTemplate();
    if (!tpl || !m_actor)
        return;
    // Comes before the other settings because init overwrites the generator's parameters,
    // including the texture and direction set below.
    m_generator.init(&tpl->m_generatorTemplate);
    ParticleGeneratorParameters& params = m_generator.getParameters();
    m_baseFrequency = params.m_emitPeriod != 0.f ? 1.f / params.m_emitPeriod : 0.f;
    const f32 a = m_actor->getAngle();
    params.m_direction = Vec3d(std::cos(a), std::sin(a), 0.f);
    m_generator.setMaxParticles(params.m_maxParticles);
    // On a repeated load the earlier texture is given back first, so the component holds one at a
    // time.
    if (m_textureId.isValid()) {
        m_actor->removeResource(m_textureId);
        m_textureId = ResourceID();
    }
    m_textureId = m_actor->addResource(Resource::ResourceType_Texture, tpl->m_texturePath);
    params.m_texture = m_textureId;
    m_stopEmitting = tpl->m_startEmitting ? 0 : 1;
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventDie::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventSequenceActorActivate::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventSetFloatInput::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventSetUintInput::GetClassCRCStatic(), this);
    m_inputs.clear();
    for (const InputDesc& desc : tpl->m_inputs)
        m_inputs.push_back(Input(desc));
}

void ParticleGeneratorComponent::onBecomeActive() {
    // The depth is taken here only; Update refreshes the position but not m_depth.
    if (m_actor)
        m_generator.getParameters().m_depth = m_actor->getPos().z;
}

void ParticleGeneratorComponent::Update(f32 dt) {
    const ParticleGeneratorComponent_Template* tpl = getParticleTemplate();
    if (!tpl || !m_actor)
        return;
    ParticleGeneratorParameters& params = m_generator.getParameters();
    params.setFlip(m_actor->isFlipped());
    f32 f = params.m_emitPeriod != 0.f ? 1.f / params.m_emitPeriod : 0.f;
    if (!tpl->m_frequencyInput.hasInput()) {
        // Without an input the period never goes below the template's.
        const f32 g = f < m_baseFrequency ? f : m_baseFrequency;
        // With a base frequency of 2, a period of 0.25 means 4 and is brought back to 0.5, while a
        // period of 1 means 1 and stays. A frequency of 0 is stored as a period of 0, which avoids
        // the division.
        params.m_emitPeriod = g != 0.f ? 1.f / g : 0.f;
    } else {
        f = tpl->m_frequencyInput.getValue(f, dt, m_inputs);
        params.m_emitPeriod = f != 0.f ? 1.f / f : 0.f;
    }
    if (tpl->m_emitCountInput.hasInput())
        params.m_emitCount =
            particleCountFromFloat(tpl->m_emitCountInput.getValue(f32(params.m_emitCount), dt, m_inputs));
    // At a frequency of 0 the generator is not stepped and keeps its last position, but the box
    // and alpha are still handled below.
    if (f > 0.f) {
        params.m_position = m_actor->getPos();
        const f32 a = m_actor->getAngle();
        params.m_angle = Angle(a);
        params.m_direction = Vec3d(std::cos(a), std::sin(a), 0.f);
        m_generator.update(dt, m_stopEmitting);
    }
    // A dynamic box is handed over as absolute coordinates. Otherwise the box is relative to the
    // actor and takes the actor's scale first.
    if (m_generator.m_dynamicBox)
        m_actor->growRelativeAABBFromAbsolute(params.m_boundingBox);
    else
        m_actor->growRelativeAABB(scaledBox(params.m_boundingBox, m_actor->getScale()));
    processAlpha(dt);
}

void ParticleGeneratorComponent::Draw() {
    // The negated test also turns away a NaN period.
    if (!(m_generator.getParameters().m_emitPeriod > 0.f))
        return;
    m_generator.setColorFactor(getColorFactor());
    m_generator.m_alpha = getAlpha();
    m_generator.setFog(getColorFog());
    m_generator.setRenderInTarget(u32(getRenderInTarget()));
    m_generator.render();
}

bool ParticleGeneratorComponent::keepAlive() const { return m_generator.getActiveCount() != 0; }

void ParticleGeneratorComponent::addLight(const LightInfo& light) { m_generator.addlight(light); }

// Trigger and die events only set the flag that the next Update passes to the generator, so
// particles already out are not removed here. A sequence activation calls reInit, which frees all
// slots at once.
void ParticleGeneratorComponent::onEvent(Event* event) {
    GraphicComponent::onEvent(event);
    if (!event)
        return;
    if (EventTrigger* trigger = DynamicCast<EventTrigger>(event))
        m_stopEmitting = trigger->m_activated ? 0 : 1;
    else if (DynamicCast<EventDie>(event))
        m_stopEmitting = 1;
    else if (DynamicCast<EventSequenceActorActivate>(event))
        m_generator.reInit();
    else if (DynamicCast<EventSetFloatInput>(event) || DynamicCast<EventSetUintInput>(event))
        setInputFromEvent(m_inputs, event);
}

// Gives back the texture only; the generator frees its own storage in its destructor. Resetting
// the id keeps a second call from removing the resource twice.
void ParticleGeneratorComponent::clear() {
    if (m_actor && m_textureId.isValid()) {
        m_actor->removeResource(m_textureId);
        m_textureId = ResourceID();
    }
}

void ParticleGeneratorComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The graphic component's fields are not part of this record.
    TemplateActorComponent::SerializeImpl(serializer, flags);
    m_generatorTemplate.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_reservedFloatA);
    serializer->Serialize(nullptr, m_reservedFloatB);
    serializer->Serialize(nullptr, m_texturePath);
    serializer->Serialize(nullptr, m_startEmitting);
    serializer->Serialize(nullptr, m_inputs, flags);
    m_frequencyInput.Serialize(serializer, flags);
    m_emitCountInput.Serialize(serializer, flags);
}

ActorComponent* ParticleGeneratorComponent_Template::createComponent() const {
    // The caller receives a newly allocated component and owns it.
    return new (MemoryId::mId_ConfigTemplate) ParticleGeneratorComponent();
}

} // namespace ZOK
