#pragma once
// A string-wave generator sends waves along a string frieze (a frieze built
// with the String method that carries a fluid surface). Each wave is a fluid
// shaper, a smooth bump or a row of spikes, moved along the string's nearest
// edge and registered on one layer of the frieze's fluid (bumps layer 1,
// spikes layer 2), so that the frieze draws and collides with the deformed
// surface. The generator either keeps one permanent wave under its actor or
// spawns travelling waves on Bor_EventSpawnWave (newest first, at most
// m_maxWaves, the oldest dropped).
//
// States: 1 off, 2 starting, 3 on (0 before load; load enters 3). The fade
// scales every wave: 0 off, the start amplitude during the hold of the
// starting state, then a ramp to 1. The generator runs while enabled (and,
// when synchronised, inside a window of each metronome bar), or always when
// m_stopWhenInactive is false. Each frame the newest wave is told to the
// actor with Bor_EventWaveGeneratorNotification.
//
// The string is searched near the actor's initial position while none is
// known; while none is found the search runs at most once every
// SearchInterval frames, and at once when the world's scene count changes.
// The string's projection on the wave axis is computed once per frame and
// shared among the waves.
//
// Template record (bools as 32-bit ints): see the fields below, in order.
// Instance record, data pass only (flags of 0xC3): m_startEnabled (int, 1).
// Main thread only.
#include "core/container/SafeArray.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Frise;
class FluidShaper;
class FXControllerComponent;

class Bor_StringWaveGeneratorComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_StringWaveGeneratorComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_StringWaveGeneratorComponent_Template, MemoryId::mId_Factory)

public:
    Bor_StringWaveGeneratorComponent_Template();
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    i32 m_syncToMetronome = 0;
    f32 m_metronomeOffset = 0.f;
    f32 m_metronomeBarScale = 1.f;
    i32 m_defaultWaveSpikes = 0;
    f32 m_waveHeight = 1.f;
    f32 m_metronomeWindow = 0.1f;
    f32 m_dangerMinScaleY = 0.5f;
    i32 m_coverWholeString = 0;
    f32 m_startDuration = 1.f;
    f32 m_startHoldDuration = 0.8f;
    f32 m_spikeMargin = 1.f;
    i32 m_spawnOnEvent = 0;
    u32 m_maxWaves = 8;
    i32 m_stopWhenInactive = 1;
    f32 m_startAmplitude = 0.1f;
    i32 m_clampSpikesToString = 0;
    f32 m_entryMargin = 0.3f;
    f32 m_preparePulseAmplitude = 2.f;
    f32 m_preparePulseFrequency = 5.f;
    StringID m_startFXSpikes;
    StringID m_startFXBump;
    StringID m_moveFXSpikes;
    StringID m_moveFXBump;
    StringID m_prepareFXSpikes;
    StringID m_prepareFXBump;
};

class Bor_StringWaveGeneratorComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_StringWaveGeneratorComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_StringWaveGeneratorComponent, MemoryId::mId_Factory)

public:
    enum State_t : i32 { State_None = 0, State_Off = 1, State_Starting = 2, State_On = 3 };
    enum WaveType_t : i32 { Wave_Bump = 0, Wave_Spikes = 1 };
    static constexpr u32 NoFX = 0xFFFFFFFFu;
    static constexpr u32 NewStamp = 0xFFFFFFFFu;
    static constexpr u32 BumpLayer = 1;
    static constexpr u32 SpikesLayer = 2;
    static constexpr u32 SearchInterval = 30;

    struct FluidShaperDesc {
        i32 m_type = Wave_Bump;
        FluidShaper* m_shaper = nullptr;
        f32 m_offset = 0.f;
        f32 m_prepareTime = 0.f;
        f32 m_speed = 0.f;
        i32 m_startBehind = 0;
        u32 m_waveFX = NoFX;
        u32 m_prepareFX = NoFX;
        f32 m_stringMin = 3.4028235e38f;
        f32 m_stringMax = -3.4028235e38f;
    };

    struct WaveApplication {
        ObjectRef m_frieze;
        u32 m_layer = 0;
        FluidShaper* m_shaper = nullptr;
        u32 m_frame = NewStamp;
    };

    Bor_StringWaveGeneratorComponent() = default;
    ~Bor_StringWaveGeneratorComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeInactive() override;
    void onEvent(Event* event) override;

    void createNewDefaultWave();
    // Nothing is made for a type other than bump or spikes.
    void createNewWave(i32 type, f32 speed, f32 prepareTime, int startBehind);
    void setState(i32 s);
    void computeRelatedFrieze();
    void invalidateRelatedFrieze();

    // The nearest edge of the frieze's point list to the position (holes of
    // the visual bit skipped), or -1; see the .cpp.
    static i32 projectOnPointList(const Frise& frieze, const Vec2d& position, f32& ratio, Vec2d& direction,
                                  f32& distance, Vec3d& origin);
    // The extent of the string's edges on the axis and the centre of their
    // box; false (largest min, lowest max, centre 0) when no edge counts.
    static bool getFriezeProjectionOnEdge(const Frise& frieze, const Vec2d& axis, f32& min, f32& max, Vec2d& centre);

    // The fade over the starting state at time t, safe for any durations.
    static f32 startingFade(f32 t, f32 startAmplitude, f32 hold, f32 duration);
    // The fade at and above which a wave marks its draw layer.
    static f32 drawLayerThreshold(f32 hold, f32 duration);
    // Layer 2's collision multiplier for a fluid collision mode at a frame.
    static f32 spikesCollisionMultiplier(i32 mode, u32 frame);

    i32 getEnabled() const { return m_enabled; }
    void setEnabled(i32 v) { m_enabled = v; }
    i32 getStartEnabled() const { return m_startEnabled; }
    void setStartEnabled(i32 v) { m_startEnabled = v; }
    i32 getState() const { return m_state; }
    f32 getStateTime() const { return m_stateTime; }
    f32 getFade() const { return m_fade; }
    u32 getWaveCount() const { return m_waves.size(); }
    const FluidShaperDesc& getWave(u32 i) const { return m_waves[i]; }
    FluidShaperDesc& getWave(u32 i) { return m_waves[i]; }
    const ObjectRef& getRelatedFrieze() const { return m_relatedFrieze; }
    const Vec2d& getStringDirection() const { return m_stringDirection; }
    const Vec3d& getStringOrigin() const { return m_stringOrigin; }
    bool getNoWaveBall() const { return m_noWaveBall; }
    u32 getStateFX() const { return m_stateFX; }
    u32 getApplicationCount() const { return m_waveApplications.size(); }
    const WaveApplication& getApplication(u32 i) const { return m_waveApplications[i]; }
    // The last excite decision of the newest wave.
    bool getLastExcite() const { return m_lastExcite; }
    u32 getSearchCount() const { return m_searchCount; }
    // Tests and benchmarks: search every frame (the unthrottled search).
    void setSearchEveryFrame(bool v) { m_searchEveryFrame = v; }

private:
    const Bor_StringWaveGeneratorComponent_Template* getGeneratorTemplate() const;
    Frise* resolveRelatedFrieze() const;
    void applyStringWave(u32 i, Frise* frieze);
    void setShaperDynamicParameters(u32 i, f32 dt);
    bool decideIfMustSendExciterMessageToWaveBall(const Frise* frieze, const FluidShaperDesc& desc, f32 previousOffset,
                                                  bool& preparing) const;
    void updateWaveFX(u32 i, bool stop);
    void registerWaveApplication(Frise* frieze, const FluidShaperDesc& desc);
    void stopWaveFX(FluidShaperDesc& desc);
    void sendNotification(i32 type, f32 fade, bool excite, bool preparing);
    Vec3d stringPoint(f32 s) const;
    void refreshProjection(const Frise* frieze);

    i32 m_startEnabled = 1;
    i32 m_enabled = 1;
    SafeArray<FluidShaperDesc, 8, MemoryId::mId_SafeArray> m_waves;
    i32 m_state = State_None;
    f32 m_stateTime = 0.f;
    f32 m_fade = 1.f;
    ObjectRef m_relatedFrieze;
    Vec2d m_stringDirection = Vec2d(1.f, 0.f);
    Vec3d m_stringOrigin = Vec3d(0.f, 0.f, 0.f);
    bool m_noWaveBall = true;
    FXControllerComponent* m_fxController = nullptr;
    u32 m_stateFX = NoFX;
    SafeArray<WaveApplication, 8, MemoryId::mId_SafeArray> m_waveApplications;

    // The string's projection for the current frame, shared by the waves.
    u32 m_projectionFrame = NewStamp;
    const Frise* m_projectionFrieze = nullptr;
    bool m_projectionValid = false;
    f32 m_projectionMin = 0.f;
    f32 m_projectionMax = 0.f;
    Vec2d m_projectionCentre = Vec2d(0.f, 0.f);

    u32 m_lastSearchFrame = NewStamp;
    u32 m_lastSearchSceneCount = 0;
    u32 m_searchCount = 0;
    bool m_searchEveryFrame = false;
    bool m_lastExcite = false;
};

} // namespace ZOK
