#pragma once
// The visible ball of a string-wave generator, on the generator's actor: a
// small white disc at rest that swells into a larger red one when the
// generator reports an exciting wave, turns the actor's damage stim on while
// it is big, and shrinks back once the generator reports a harmless frame.
// Its rim shows spikes while the generator's newest wave prepares. It is
// drawn as the spiky ball's ring (game/hazards/Bor_SpikyBallComponent.h),
// with its own class-wide copy of the spikes profile.
//
// States: 0 rest, 1 growing, 2 dangerous, 3 shrinking. Loading enters none:
// until the first change the ball keeps radius 0.3, white, the detector's
// own scale and the stim as it was; from then on the stim runs only in
// state 2.
//
// Bor_WaveBallComponent_Template's record: small radius, big radius, grow
// duration, shrink duration, texture path, preparing spikes, idle spikes,
// danger colour, idle colour. No instance record. Main thread only.
#include "core/file/Path.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/adapters/GFXAdapterParts.h"
#include "engine/resources/ResourceID.h"
#include "game/hazards/Bor_SpikyBallComponent.h"

namespace ZOK {

class Bor_WaveBallComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_WaveBallComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WaveBallComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_smallRadius = 0.0666666f;
    f32 m_bigRadius = 0.15f;
    f32 m_growDuration = 0.1f;
    f32 m_shrinkDuration = 0.1f;
    Path m_texturePath;
    f32 m_preparingSpikes = 1.f;
    f32 m_idleSpikes = 0.f;
    Color m_dangerColor = Color(1.f, 0.f, 0.f, 1.f);
    Color m_idleColor = Color(1.f, 1.f, 1.f, 1.f);
};

class Bor_WaveBallComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_WaveBallComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WaveBallComponent, MemoryId::mId_Factory)

public:
    enum State_t : i32 { State_Rest = 0, State_Growing = 1, State_Dangerous = 2, State_Shrinking = 3 };
    static constexpr f32 virtualWaveRadius = Bor_SpikeRing::virtualWaveRadius;

    Bor_WaveBallComponent() = default;
    ~Bor_WaveBallComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return true; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void Draw() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

    void setState(State_t state);
    void computeAABB();

    State_t getState() const { return m_state; }
    f32 getStateTime() const { return m_stateTime; }
    f32 getRadius() const { return m_radius; }
    const Color& getColor() const { return m_color; }
    f32 getSpikeAmount() const { return m_spikeAmount; }
    bool isPreparing() const { return m_preparing != 0; }
    const Vec2d* getRingPoints() const { return m_ringPoints; }
    ZOK_Mesh& getMesh() { return m_mesh; }

    // The detector scale of a radius: radius / big radius, 1 when the big
    // radius is not above 0.
    static f32 detectorScale(f32 radius, f32 bigRadius);
    // stateTime / duration capped at 1; 1 when the duration is not above 0.
    static f32 stepFraction(f32 stateTime, f32 duration);

    static Bor_SpikeRing::Profile& profile() { return m_profile; }

private:
    const Bor_WaveBallComponent_Template* getWaveTemplate() const;
    void setDetectorScale(f32 scale);

    Vec2d m_ringPoints[Bor_SpikeRing::RingPoints];
    f32 m_radius = 0.3f;
    Color m_color = Color(1.f, 1.f, 1.f, 1.f);
    ZOK_Mesh m_mesh;
    ZOK_IndexBuffer* m_indexBuffer = nullptr;
    ResourceID m_texture;
    State_t m_state = State_Rest;
    f32 m_stateTime = 0.f;
    f32 m_spikeAmount = 0.f;
    i32 m_preparing = 0;

    static Bor_SpikeRing::Profile m_profile;
};

} // namespace ZOK
