#pragma once
// A flock of glowing krill in dark water. Its particles are born one after
// another at a krill spawner and circle the actor in twin loops while it
// waits there; once a spawner hands the flock a player and more than half
// of it lives, the actor follows the player and the particles ring around
// him. Away from every spawner the flock's life clock runs up and the
// particles fade and die one after another (the lowest index first); near
// one it runs back and they are born again (the highest index first). A
// flock with no particle left, or whose player is gone or held by a game
// manager's sequence, ends its actor. The flock's visible area sets the
// radius of the abyss light on the same actor, so it lights the way.
//
// Every particle is a textured quad drawn additively; the whole flock is one
// mesh whose vertex and index buffers are made once on load.
//
// Class-wide: the active flocks (ms_krills) and which flock follows which
// player (ms_playerMatching: one flock per player; a player already matched
// to a flock is refused to any other).
//
// Template record (positional): target count, particle count, particle size
// min and max, flock radius, reserved radius, life duration min, fade
// duration, life duration range, separation radius, separation, attraction
// and friction weights, player speed anticipation, follow speed, spawner
// rewind speed, light offset factor, texture. Counts of 0 read as 1 and
// counts above MaxParticles are cut to it; a fade duration not above 0
// fades in one frame; a separation radius not above 0.05 pushes nothing,
// one above MaxSeparationRadius is cut to it (each said on stderr at load). No instance data; nothing in checkpoints.
// Main thread only.
#include "core/container/Map.h"
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/math/Vec2d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/adapters/GFXAdapterParts.h"
#include "engine/adapters/GFXTypes.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class Bor_AbyssLightComponent;

class Bor_FireFlyKrillAIComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_FireFlyKrillAIComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_FireFlyKrillAIComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    u32 m_targetCount = 8;
    u32 m_particleCount = 160;
    f32 m_particleSizeMin = 0.1f; // half-diagonal of a particle's quad
    f32 m_particleSizeMax = 0.15f;
    f32 m_flockRadius = 3.f;
    f32 m_reservedRadius = 3.f;  // kept; nothing uses it
    f32 m_lifeDurationMin = 5.f; // seconds
    f32 m_fadeDuration = 1.f;    // seconds
    f32 m_lifeDurationRange = 5.f;
    f32 m_separationRadius = 0.25f;
    f32 m_separationWeight = 1.f;
    f32 m_attractionWeight = 1.f;
    f32 m_frictionWeight = 1.f;
    f32 m_playerSpeedAnticipation = 0.5f;
    f32 m_followSpeed = 8.f;         // units per second
    f32 m_spawnerRewindSpeed = 10.f; // life clock seconds per second
    f32 m_lightOffsetFactor = 1.f;
    Path m_texture;
};

class Bor_FireFlyKrillAIComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_FireFlyKrillAIComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_FireFlyKrillAIComponent, MemoryId::mId_Factory)

public:
    // 16-bit indices: four vertices a particle.
    static constexpr u32 MaxParticles = 16383;
    // The pair loop keeps the dead far beyond this.
    static constexpr f32 MaxSeparationRadius = 1.0e8f;
    // The renderer's additive blend: source colour by its alpha, added.
    static constexpr u32 AdditiveBlend = 7;

    enum KrillState : i32 { Krill_None = -1, Krill_Idle = 0, Krill_Follow = 1 };
    enum TargetLayout : i32 { Layout_None = -1, Layout_Ring = 0, Layout_TwinLoops = 1 };

    struct Particle {
        Vec2d pos;
        Vec2d speed;
        f32 lifeThreshold = 0.f; // the life clock's value beyond which it dies
        f32 fade = 1.f;          // 0 fully visible, 1 invisible
        f32 heading = 0.f;       // radians
        f32 size = 0.f;          // half-diagonal
        u32 alive = 0;
    };
    struct Target {
        Vec2d offset; // from the attraction centre
        f32 spinFactor = 0.f;
        f32 phase = 0.f; // radians, 0..2 pi
    };

    Bor_FireFlyKrillAIComponent();
    // Leaves the registries and gives back the mesh.
    ~Bor_FireFlyKrillAIComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return true; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The counts and rates from the template, the texture, the mesh and the
    // actor's abyss light.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // Registered; the particles and targets made anew; Idle; the clock full.
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onActorClearComponents() override;
    void Update(f32 dt) override;
    // The flock's mesh, when it has a texture.
    void Draw() override;

    // A spawner hands the flock its player. False (nothing changes) when
    // another flock already follows him.
    bool setTarget(ActorRef player);
    static bool isPlayerMatched(ActorRef player);
    static const SafeArray<ActorRef>& getKrills() { return ms_krills; }
    static const Map<ActorRef, ActorRef>& getPlayerMatching() { return ms_playerMatching; }

    // The steps of Update, for the tests.
    void initTargets(u32 n);
    void initParticles(u32 n);
    void changeState(KrillState state);
    void updateState(f32 dt);
    void updateTargets(f32 dt);
    void updateParticles(f32 dt);
    void updateLight();
    void buildMesh();
    // Separation of a particle at d from another (d = own - other), friction
    // of a speed v against a force F with the distance D to the target.
    Vec2d separationForce(const Vec2d& d) const;
    Vec2d frictionForce(const Vec2d& v, const Vec2d& force, f32 targetDistance) const;

    // --- for the tests, the report and the demo ---
    KrillState getState() const { return m_state; }
    TargetLayout getTargetLayout() const { return m_targetLayout; }
    u32 getAliveCount() const { return m_aliveCount; }
    u32 getParticleCount() const { return m_particleCountUsed; }
    u32 getTargetCount() const { return m_targetCountUsed; }
    f32 getLifeClock() const { return m_lifeClock; }
    void setLifeClock(f32 clock) { m_lifeClock = clock; }
    f32 getProtectionRadius() const { return m_protectionRadius; }
    f32 getVisibleArea() const { return m_visibleArea; }
    f32 getSpinSpeed() const { return m_spinSpeed; }
    f32 getSpinSpeedTarget() const { return m_spinSpeedTarget; }
    bool isAwayFromSpawner() const { return m_awayFromSpawner; }
    const Vec2d& getSpawnPos() const { return m_spawnPos; }
    const Vec2d& getCentreOffset() const { return m_centreOffset; }
    const Vec2d& getVelocity() const { return m_velocity; }
    ActorRef getTargetPlayer() const { return m_targetPlayer; }
    bool isRegistered() const { return m_registered; }
    Vector<Particle>& particles() { return m_particles; }
    Vector<Target>& targets() { return m_targets; }
    const Vector<VertexPCT>& getVertices() const { return m_vertices; }
    const ZOK_Mesh& getMesh() const { return m_mesh; }
    Bor_AbyssLightComponent* getLight() const { return m_light; }

private:
    const Bor_FireFlyKrillAIComponent_Template* tpl() const;
    void registerKrill();
    void unregisterKrill();
    void createMesh();
    void destroyMesh();
    void updateSpawner(f32 dt);
    void updateProtectionRadius();

    static SafeArray<ActorRef> ms_krills;
    static Map<ActorRef, ActorRef> ms_playerMatching;

    ZOK_Mesh m_mesh;
    ZOK_IndexBuffer* m_indices = nullptr;
    Vector<VertexPCT> m_vertices;
    ResourceID m_textureId;
    bool m_registered = false;
    ActorRef m_selfRef; // as registered: the actor may be gone when it leaves
    Vector<Particle> m_particles;
    // The separation's copy of the positions, one array per axis (a dead
    // particle far away): the pair loop reads only these.
    Vector<f32> m_pairX;
    Vector<f32> m_pairY;
    u32 m_particleTotal = 0;
    TargetLayout m_targetLayout = Layout_None;
    Vector<Target> m_targets;
    ActorRef m_targetPlayer;
    Vec2d m_smoothedPlayerPos;
    Vec2d m_velocity;
    Vec2d m_attractionOffset;
    KrillState m_state = Krill_None;
    Bor_AbyssLightComponent* m_light = nullptr;
    f32 m_spinSpeedTarget = 0.f;
    f32 m_spinSpeed = 0.f;
    f32 m_particleArea = 0.f;
    f32 m_protectionRadius = 0.f;
    f32 m_visibleArea = 0.f;
    u32 m_aliveCount = 0;
    Vec2d m_flockCentre;
    Vec2d m_centreOffset;
    bool m_awayFromSpawner = true;
    Vec2d m_spawnPos;
    f32 m_lifeClock = 0.f;
    // The template's counts and rates as they are used (see the header).
    u32 m_targetCountUsed = 1;
    u32 m_particleCountUsed = 1;
    f32 m_fadeRate = 1.f; // per second; 0: a whole fade in one frame
    bool m_separates = true;
    f32 m_separationRadius = 0.25f; // the template's, at most MaxSeparationRadius
};

} // namespace ZOK
