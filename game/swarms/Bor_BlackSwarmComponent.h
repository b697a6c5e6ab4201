#pragma once
// The dark swarm: hundreds of black particles that crowd inside a closed
// polyline (its container), drift toward the players, keep apart, shun the
// repellers' circles and stream out of the spawners. Its dark-swarm zone
// (game/manager/Bor_BlackSwarmZone.h) hands it, every frame, the container,
// the repellers' circles, the spawners and one target per player, and
// reads back the grid of particle counts that says where a player is hit.
//
// The particles are driven one by one in the generators' manual mode
// across two generators (the base's and a second one). A coarse grid of
// unit cells, sized once from the container, lists per cell at most four
// container edges, four particles and four repellers; each frame a
// particle adds one of three costly forces (its phase: container, then
// repellers, then separation twice) and the pull toward its target. A
// particle past its lifetime, or caught inside 90 % of a repeller, fades
// out and respawns at a spawner that serves its target. Two sound inputs
// follow how spread out the swarm is. A frame allocates nothing.
//
// Template record (positional): the swarm base's record (texture, base
// particle count, scatter radius, initial speed, ..., base generator),
// then the 20 fields of Bor_BlackSwarmComponent_Template in their declared
// order, the second generator last (embedded). Nothing of the component is
// serialised. The component registers its actor with the zone manager when
// loaded and unregisters it when destroyed. Main thread only.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/math/AABB.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Spawner.h"
#include "engine/display/ParticleGenerator.h"
#include "gameplay/fx/SwarmComponent.h"

namespace ZOK {

class PolyLine;
class SoundComponent;

class Bor_BlackSwarmComponent_Template : public SwarmComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BlackSwarmComponent_Template, SwarmComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BlackSwarmComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_playerDetectionMargin = 30.f; // the zone tracks players this near its box
    f32 m_maxSpeed = 4.f;               // units per second
    f32 m_particleSize = 0.35f;
    f32 m_particleSizeVariation = 0.f; // relative spread, clamped to [0, 0.99]
    Color m_particleColor = Color(1.f, 1.f, 1.f, 1.f);
    f32 m_particleLifetime = 5.f; // seconds
    u32 m_fadeOutSpeed = 500;     // alpha units per second
    u32 m_fadeInSpeed = 100;      // alpha units per second
    f32 m_containerRepulsion = 200.f;
    f32 m_repellerRepulsion = 150.f;
    f32 m_separation = 50.f;
    f32 m_attraction = 10.f;
    f32 m_hitDelay = 0.2f;        // seconds an exposed player may stay before a hit
    f32 m_densityCloseMax = 8.5f; // the spread radius where "SwarmDensity_close" reaches 0
    f32 m_densityCloseMin = 6.5f; // and where it is 1
    f32 m_densityFarMax = 20.f;   // the same for "SwarmDensity_far"
    f32 m_densityFarMin = 8.f;
    Path m_playerProtectionPath; // the protection actor the zone spawns
    u32 m_secondParticleCount = 200;
    ZOK_ParticleGenerator_Template m_secondGenerator;
    f32 m_targetAnticipation = 0.25f; // seconds the zone aims ahead; not stored
};

class Bor_BlackSwarmComponent : public SwarmComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BlackSwarmComponent, SwarmComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BlackSwarmComponent, MemoryId::mId_Factory)

public:
    static constexpr f32 GRID_CELL_SIZE_INV = 1.f;
    // The counts of a cell: edges, particles, repellers.
    static constexpr u32 CellBytes = 3;
    static constexpr u32 CellCountByte = 1;
    static constexpr u32 CellEntries = 4; // of each kind per cell
    static constexpr u32 CellIndexCount = CellBytes * CellEntries;
    // A container whose grid would pass this many cells is refused.
    static constexpr u32 MaxGridCells = 1u << 20;
    // A repeller catches what is inside 90 % of its radius.
    static constexpr f32 InsideRadiusSq = 0.81f;
    // A spawner this near a repeller (squared, in radius²) is covered.
    static constexpr f32 CoveredRadiusSq = 0.9f;

    struct RepellerData {
        Vec2d position;
        f32 radius = 0.f;
    };
    struct SpawnerData {
        Vec2d position;
        f32 sqrRadius = 0.f;
    };
    // One particle. The packed word, from the top bit down: generator (1),
    // index in it (10), alpha (8), force phase (2), inside a repeller (1),
    // 10 bits of 0.
    struct ParticleData {
        Vec2d velocity;
        f32 age = 0.f;
        f32 size = 0.f;
        u32 packed = 0;

        u32 generator() const { return packed >> 31; }
        u32 index() const { return (packed >> 21) & 0x3FFu; }
        u32 alpha() const { return (packed >> 13) & 0xFFu; }
        u32 phase() const { return (packed >> 11) & 0x3u; }
        bool inside() const { return ((packed >> 10) & 1u) != 0; }
        void setAlpha(u32 a) { packed = (packed & ~(0xFFu << 13)) | ((a & 0xFFu) << 13); }
        void setPhase(u32 p) { packed = (packed & ~(0x3u << 11)) | ((p & 0x3u) << 11); }
        void setInside(bool in) { packed = (packed & ~(1u << 10)) | (u32(in) << 10); }
        static u32 pack(u32 generator, u32 index, u32 alpha, u32 phase, bool inside) {
            return ((generator & 1u) << 31) | ((index & 0x3FFu) << 21) | ((alpha & 0xFFu) << 13) |
                   ((phase & 0x3u) << 11) | (u32(inside) << 10);
        }
    };

    using RepellerList = SafeArray<RepellerData, 8, MemoryId::mId_Gameplay>;
    using SpawnerList = SafeArray<SpawnerData, 8, MemoryId::mId_Gameplay>;
    using IndexList = SafeArray<u32, 8, MemoryId::mId_Gameplay>;
    using PointList = SafeArray<Vec2d, 8, MemoryId::mId_Gameplay>;
    using ParticleList = SafeArray<ParticleData, 8, MemoryId::mId_Gameplay>;
    using CellList = SafeArray<u16, 8, MemoryId::mId_Gameplay>;
    using CountList = SafeArray<i8, 8, MemoryId::mId_Gameplay>;

    Bor_BlackSwarmComponent() = default;
    // Unregisters from the zone manager, stops the sound.
    ~Bor_BlackSwarmComponent() override;

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onDepthChanged(f32 oldZ, f32 newZ) override;
    // The sound stopped while the actor's sound component still lives.
    void onActorClearComponents() override;
    void Draw() override;
    void initGenerator() override;
    void updateGenerator(f32 dt) override;
    void updateParticles(f32 dt) override;
    // Nothing: the particles are made when the container is set.
    void initParticles() override {}
    void updateSwarmComponentAABB() override;

    // --- driven by the zone ---
    // A reference to a polyline sets the swarm up in it; one that resolves
    // to nothing tears a set swarm down.
    void setContainerPolyline(const ObjectRef& polyline);
    // The last reference the zone gave.
    const ObjectRef& getContainerPolyline() const { return m_containerRef; }
    void clearRepellers() { m_repellers.clear(); }
    void addRepeller(const Vec2d& position, f32 radius) { m_repellers.push_back(RepellerData{position, radius}); }
    void clearSpawners() { m_spawners.clear(); }
    void addSpawner(const Vec2d& position, f32 radius) { m_spawners.push_back(SpawnerData{position, radius * radius}); }
    PointList& getTargets() { return m_targets; }
    const PointList& getTargets() const { return m_targets; }
    const RepellerList& getRepellers() const { return m_repellers; }
    const SpawnerList& getSpawners() const { return m_spawners; }
    // A new protection actor of the template's path at p (the swarm's depth,
    // angle 0), or the invalid reference when none was made.
    ActorRef spawnPlayerProtection(const Vec2d& p);

    // --- the set-up and its steps ---
    // Copies the container, makes the particles at the spawners and builds
    // the grid; a container whose grid passes MaxGridCells is refused (the
    // swarm stays empty).
    void init(const PolyLine* container);
    // Forgets the container and switches every particle off.
    void destroy();
    void initBlackSwarmParticles();
    void initParticlesPosition();
    void destroyParticles();
    // Sizes the grid from the container's box and lists its edges.
    bool createGrids();
    void computeContainerGrid();
    void updateGrids();
    void computeTargetsSpawners();
    // Where particle i appears: a valid spawner serving its target, any
    // valid one, any spawner, else the actor's position.
    void getBestSpawnPosition(u32 i, Vec2d& out) const;

    // --- the forces, each added into force ---
    void computeParticleContainerRepulsion(const Vec2d& p, i32 cell, f32 strength, Vec2d& force) const;
    // True when p is inside insideRatioSq x radius² of a listed repeller.
    bool computeParticleRepellersRepulsion(const Vec2d& p, i32 cell, f32 insideRatioSq, f32 strength,
                                           Vec2d& force) const;
    void computeParticleSeparation(u32 i, const Vec2d& p, i32 cell, f32 strength, Vec2d& force) const;
    void computeParticleAttraction(u32 i, const Vec2d& p, f32 strength, Vec2d& force) const;
    // The cell of p, or -1 outside the grid.
    i32 cellOf(const Vec2d& p) const;

    // --- sound ---
    void startSound();
    void stopSound();
    void updateSound(const Vec2d& centre, f32 spread);
    // (b² - clamp(spread, a², b²)) / (b² - a²); with a and b equal, 1 at or
    // below the radius and 0 above.
    static f32 densityInput(f32 spread, f32 minRadius, f32 maxRadius);
    // Sets the sound's two density inputs for that spread; an input the
    // sound component lacks is skipped.
    static void setDensityInputs(SoundComponent& sound, f32 spread, const Bor_BlackSwarmComponent_Template& tpl);
    // The fade step of a frame: trunc(dt x speed), at most 255.
    static u32 fadeStep(f32 dt, u32 speed);

    // --- the grid the zone reads ---
    // Sets the grid without a container (the zone's tests); every cell empty.
    void setGrid(const Vec2d& origin, u32 width, u32 height);
    const Vec2d& getGridOrigin() const { return m_gridOrigin; }
    u32 getGridWidth() const { return m_gridWidth; }
    u32 getGridHeight() const { return m_gridHeight; }
    // The particle count of the cell (x, y) inside the grid.
    void setCellCount(u32 x, u32 y, u8 count) {
        m_gridCounts[(x + m_gridWidth * y) * CellBytes + CellCountByte] = i8(count);
    }
    // Three counts per cell (edges, particles, repellers).
    const CountList& getCells() const { return m_gridCounts; }
    const CellList& getCellIndices() const { return m_gridCells; }

    // --- what the zone and the report read ---
    f32 getDetectionMargin() const;
    // The template's hit delay, 0 when it is negative.
    f32 getHitDelay() const;
    f32 getTargetLeadTime() const;
    bool isContainerSet() const { return m_containerSet; }
    const PointList& getContainerPoints() const { return m_container; }
    const ParticleList& getParticles() const { return m_particles; }
    const PointList& getPositions() const { return m_positions; }
    const SpawnerList& getValidSpawners() const { return m_validSpawners; }
    const Vector<IndexList>& getTargetSpawners() const { return m_targetSpawners; }
    const Vec2d& getCenter() const { return m_center; }
    f32 getSpread() const { return m_spread; }
    u32 getBaseParticleCount() const { return m_baseCount; }
    u32 getSecondParticleCount() const { return m_secondCount; }
    // Particles alive (alpha above 0), respawns since the set-up.
    u32 getAliveCount() const;
    u32 getRespawnCount() const { return m_respawnCount; }
    u32 getSoundHandle() const { return m_soundHandle; }
    ZOK_ParticleGenerator& getSecondGenerator() { return m_secondGenerator; }
    ZOK_ParticleGenerator* getGeneratorOf(const ParticleData& particle) { return m_generators[particle.generator()]; }

private:
    const Bor_BlackSwarmComponent_Template* getBlackSwarmTemplate() const;
    void resizeGrid(u32 cells);

    ZOK_ParticleGenerator m_secondGenerator;
    ZOK_ParticleGenerator* m_generators[2] = {nullptr, nullptr};
    bool m_registered = false;
    bool m_containerSet = false;
    bool m_aiRegistered = false;
    // The container's points in the level's coordinates, first to last
    // (a closed container repeats its first point at its end), and its box.
    PointList m_container;
    AABB m_containerBox;
    ObjectRef m_containerRef;
    RepellerList m_repellers;
    SpawnerList m_spawners;
    SpawnerList m_validSpawners;
    Vector<IndexList> m_targetSpawners;
    PointList m_targets;
    ParticleList m_particles;
    PointList m_positions;
    Vec2d m_gridOrigin;
    Vec2d m_gridFar;
    u32 m_gridWidth = 0;
    u32 m_gridHeight = 0;
    CellList m_gridCells;
    CountList m_gridCounts;
    SpawneeGenerator m_protectionGenerator;
    SoundComponent* m_sound = nullptr;
    Vec2d m_center;
    f32 m_spread = 0.f;
    u32 m_soundHandle = 0xFFFFFFFFu;
    u32 m_baseCount = 0;
    u32 m_secondCount = 0;
    u32 m_respawnCount = 0;
};

} // namespace ZOK
