#pragma once
// A gong (or a light) that opens a circle the dark swarm cannot enter. It
// cycles rest -> growing -> open -> shrinking -> rest on a period of its
// own or on the music's bar, each state a window of the cycle; a negative
// window holds its state for ever. Its radius grows from the rest radius to
// the open one and back; a halo pulses over it (a textured square drawn at
// the actor's depth), the gong animation and effects mark the openings. An
// interactive repeller opens when punched, from where its radius is; the
// swarm power-up forces one open the same way. After its cycle limit the
// state stops advancing. The dark-swarm zone reads its centre and radius
// every frame and hands them to its swarm.
//
// Template record (positional): the 24 fields of
// Bor_BlackSwarmRepellerAIComponent_Template in their declared order.
// Instance record (scene data only): music offset, open radius, rest
// radius, cycle period; a negative radius or period, or the largest float
// as the offset, stands for the template's value (resolved on load).
// Nothing is saved. It registers its actor with the zone manager when
// loaded and unregisters it when destroyed. Main thread only.
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/adapters/GFXAdapterParts.h"
#include "engine/adapters/GFXTypes.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class AnimLightComponent;
class AnimGameplayEvent;
class FXControllerComponent;

class Bor_BlackSwarmRepellerAIComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BlackSwarmRepellerAIComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BlackSwarmRepellerAIComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    i32 m_interactive = 0;      // punches open it; no periodic or loop effect
    f32 m_radiusMargin = 0.2f;  // the zone adds it to a positive radius
    f32 m_minRadius = 3.f;      // at rest
    f32 m_maxRadius = 9.f;      // open
    f32 m_musicOffset = 0.f;    // handed to the music bar query
    i32 m_initialState = 0;     // entered on activation (-1 to 3; else -1)
    f32 m_cyclePeriod = 2.f;    // seconds; not above 0: the state never changes by itself
    i32 m_maxCycles = -1;       // cycles before the state stops advancing; -1 never
    f32 m_restFraction = 0.25f; // shares of the cycle; negative: held for ever
    f32 m_growFraction = 0.25f;
    f32 m_openFraction = 0.25f;
    f32 m_shrinkFraction = 0.25f;
    i32 m_syncToMusic = 0;        // the cycle position from the music's bar
    f32 m_pulseAmplitude = 0.25f; // radius offset at the top of a halo pulse
    f32 m_pulseDuration = 1.f;    // seconds of each half of a pulse
    f32 m_pulseAlphaLow = 0.25f;
    f32 m_pulseAlphaHigh = 0.5f;
    Vec2d m_centerOffset; // the repel centre from the actor
    Path m_pulseTexture;  // the halo; none drawn without it
    StringID m_gongFx = StringID("FXGong");
    f32 m_ratio = 0.33f; // kept in its place; the repeller does not read it
    u32 m_pulseBlendMode = 2;
    StringID m_interactiveFx = StringID("Swarm_Interactive");
    StringID m_periodicFx = StringID("Swarm_Periodic");
};

class Bor_BlackSwarmRepellerAIComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BlackSwarmRepellerAIComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BlackSwarmRepellerAIComponent, MemoryId::mId_Factory)

public:
    enum State : i32 { State_None = -1, State_Rest = 0, State_Expand = 1, State_Full = 2, State_Shrink = 3 };
    enum RadiusPulseState : i32 { Pulse_Off = 0, Pulse_Rising = 1, Pulse_Falling = 2 };
    static constexpr u32 StateCount = 4;
    static constexpr u32 HaloVertexCount = 6; // the buffer's; four are filled
    static constexpr u32 HaloIndexCount = 6;
    static constexpr f32 HaloScale = 1.25f;
    static constexpr f32 PunchEffectInterval = 0.25f; // seconds
    static constexpr f32 UnsetOffset = 3.402823466e+38f;

    struct StateWindow {
        f32 start = 0.f; // cycle fractions
        f32 end = 0.f;
        bool held = false;
    };

    Bor_BlackSwarmRepellerAIComponent();
    // Unregisters from the zone manager, gives back the halo.
    ~Bor_BlackSwarmRepellerAIComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return true; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    // The halo, when it has a texture and a radius.
    void Draw() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onEvent(Event* event) override;

    // Enters a state with the cycle time placed where the radius is on the
    // growing window, so that the radius goes on without a jump.
    void forceRepellerState(i32 state);

    // --- the cycle ---
    void computeRepellerStateData();
    void ChangeRepellerState(i32 state);
    void UpdateRepellerState(f32 dt);
    f32 getCurrentRepellerStateTimeRatio() const;
    f32 getCurrentCycleRatio() const;
    void ChangeRadiusPulseState(i32 state);
    void UpdateRadiusPulse(f32 dt);
    void computeRepelCenter();
    f32 computeCycleTimerFromRadius() const;

    // --- what the zone reads ---
    i32 getState() const { return m_state; }
    // The actor position plus the scaled, rotated offset.
    const Vec2d& getCentre() const { return m_repelCenter; }
    // The cycle radius plus the pulse's offset.
    f32 getCurrentRadius() const { return m_repelRadius; }
    // The zone's tests set the published radius (until the next Update).
    void setCurrentRadius(f32 radius) { m_repelRadius = radius; }
    // Interactive (punched open).
    i32 getFlag() const;
    // The cycle period (negative: it never cycles).
    f32 getDuration() const { return m_cyclePeriod; }
    u32 getCycleCount() const { return m_cycleCount; }
    f32 getRadiusMargin() const;
    i32 getMaxCycleCount() const;

    // --- for the tests and the report ---
    f32 getRadius() const { return m_radius; }
    f32 getMinRadius() const { return m_minRadius; }
    f32 getMaxRadius() const { return m_maxRadius; }
    f32 getCyclePeriod() const { return m_cyclePeriod; }
    f32 getMusicOffset() const { return m_musicOffset; }
    f32 getCycleTimer() const { return m_cycleTimer; }
    const StateWindow& getWindow(u32 state) const { return m_windows[state]; }
    i32 getPulseState() const { return m_pulseState; }
    f32 getPulseOffset() const { return m_pulseOffset; }
    f32 getHaloAlpha() const { return m_haloAlpha; }
    const VertexPCT* getHaloVertices() const { return m_haloVertices; }
    const ZOK_Mesh& getHaloMesh() const { return m_haloMesh; }
    u32 getPunchEffectCount() const { return m_punchEffects; }
    u32 getGongCount() const { return m_gongs; }

private:
    const Bor_BlackSwarmRepellerAIComponent_Template* tpl() const;
    void createPulseMesh();
    void destroyPulseMesh();
    void computePulseVertexBuffer();
    void updateAABB();
    void processAnimEvent(const AnimGameplayEvent* event);
    void playLoopSound();
    void playInteractiveSound();
    void playPeriodicSound();
    void playFx(const StringID& name, u32& handle);
    void stopFx(u32& handle);

    // The instance record's values; sentinels until loaded.
    f32 m_instanceMusicOffset = UnsetOffset;
    f32 m_instanceMaxRadius = -1.f;
    f32 m_instanceMinRadius = -1.f;
    f32 m_instanceCyclePeriod = -1.f;

    f32 m_maxRadius = 0.f;
    f32 m_minRadius = 0.f;
    f32 m_radius = 0.f;
    i32 m_state = State_Rest; // until activation enters the initial state
    StateWindow m_windows[StateCount];
    u32 m_windowCount = 0;
    f32 m_cyclePeriod = 0.f;
    f32 m_cycleTimer = 0.f; // seconds since the cycle restarted
    f32 m_musicOffset = 0.f;
    i32 m_pulseState = Pulse_Off;
    f32 m_pulseTimer = 0.f;
    f32 m_pulseOffset = 0.f;
    f32 m_haloAlpha = 0.f;
    bool m_registered = false;
    Vec2d m_repelCenter;
    f32 m_repelRadius = 0.f;
    f32 m_sincePunchEffect = PunchEffectInterval + 1.f;
    AnimLightComponent* m_anim = nullptr;
    FXControllerComponent* m_fx = nullptr;
    u32 m_loopHandle = 0xFFFFFFFFu;
    u32 m_gongHandle = 0xFFFFFFFFu;
    ResourceID m_haloTexture;
    ZOK_Mesh m_haloMesh;
    ZOK_IndexBuffer* m_haloIndices = nullptr;
    VertexPCT m_haloVertices[4];
    u32 m_cycleCount = 0; // entries into the rest state
    u32 m_punchEffects = 0;
    u32 m_gongs = 0;
};

} // namespace ZOK
