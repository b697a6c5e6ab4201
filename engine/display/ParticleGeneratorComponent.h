#pragma once
// An actor's own particle emitter for its whole life: one generator held by
// value (not lent by the pool), placed each update at the actor's position,
// angle and flip, emitting from load or from an activating EventTrigger, and
// stopped by a deactivating trigger or EventDie. Named inputs may drive its
// emission frequency (particles per second) and its count; a frequency of 0
// freezes its particles and hides them. The actor is kept alive while
// particles remain.
//
// Template record (positional; the graphic component's fields are not part
// of it): generator template (an object group), two reserved floats, texture,
// start emitting (int), inputs (count, then each in a group), frequency
// input, emit count input (each in a group).
//
// Main thread only.
#include "core/container/SafeArray.h"
#include "core/file/Path.h"
#include "engine/display/GraphicComponent.h"
#include "engine/display/ParticleGenerator.h"
#include "engine/events/InputCriterias.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class ParticleGeneratorComponent_Template;

class ParticleGeneratorComponent : public GraphicComponent {
    ZOK_DECLARE_CLASS_CRC(ParticleGeneratorComponent, GraphicComponent)
    ZOK_DECLARE_CREATE_NEW(ParticleGeneratorComponent, MemoryId::mId_Factory)

public:
    ParticleGeneratorComponent() {}
    ~ParticleGeneratorComponent() override;

    // The component's own record is an empty object.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override {}
    bool needsDraw() const override { return true; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void Update(f32 dt) override;
    void Draw() override;
    bool keepAlive() const override;
    void addLight(const LightInfo& light) override;
    void onEvent(Event* event) override;
    // Gives the texture back to the actor.
    void clear();

    const ParticleGeneratorComponent_Template* getParticleTemplate() const;
    ZOK_ParticleGenerator& getGenerator() { return m_generator; }
    const ZOK_ParticleGenerator& getGenerator() const { return m_generator; }
    SafeArray<Input>& getInputs() { return m_inputs; }
    const ResourceID& getTextureId() const { return m_textureId; }
    f32 getBaseFrequency() const { return m_baseFrequency; }
    i32 getStopEmitting() const { return m_stopEmitting; }

private:
    ZOK_ParticleGenerator m_generator;
    ResourceID m_textureId;
    f32 m_baseFrequency = 0.f;
    i32 m_stopEmitting = 0;
    SafeArray<Input> m_inputs;
};

class ParticleGeneratorComponent_Template : public GraphicComponent_Template {
    ZOK_DECLARE_CLASS_CRC(ParticleGeneratorComponent_Template, GraphicComponent_Template)
    ZOK_DECLARE_CREATE_NEW(ParticleGeneratorComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    ParticleGeneratorComponent_Template() {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return ParticleGeneratorComponent::GetClassCRCStatic(); }

    ZOK_ParticleGenerator_Template m_generatorTemplate;
    f32 m_reservedFloatA = 1.f; // read and kept
    f32 m_reservedFloatB = 1.f; // read and kept
    Path m_texturePath;
    i32 m_startEmitting = 1;
    Vector<InputDesc> m_inputs;
    ProceduralInputData m_frequencyInput;
    ProceduralInputData m_emitCountInput;
};

} // namespace ZOK
