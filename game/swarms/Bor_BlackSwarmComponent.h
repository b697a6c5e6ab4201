#pragma once
// The dark swarm's generator, as far as its zone (game/manager/
// Bor_BlackSwarmZone.h) uses it: the region polyline it stays in, the lists
// the zone fills every frame (targets, repellers' safe circles, spawners),
// the protection actor it spawns for a player it hit, and its particle grid.
// The grid's cells are three bytes each, the second the particle count; it
// is filled by the swarm's simulation and empty until that runs.
// WAITS: «Dark zones» (the dark swarm's particle simulation, which fills
// the grid).
//
// Template record (positional): the swarm's record, then detection margin,
// hit delay, protection actor path. The target lead time is fixed.
//
// The component registers its actor with the zone manager when loaded and
// unregisters it when destroyed. Main thread only.
#include "core/container/SafeArray.h"
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "engine/actors/Actor.h"
#include "gameplay/fx/SwarmComponent.h"

namespace ZOK {

class Bor_BlackSwarmComponent_Template : public SwarmComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BlackSwarmComponent_Template, SwarmComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BlackSwarmComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_detectionMargin = 30.f; // around each player's box
    f32 m_hitDelay = 0.2f;        // seconds exposed before a hit
    Path m_protectionPath;        // the protection actor's template
    f32 m_targetLeadTime = 0.25f; // not stored
};

class Bor_BlackSwarmComponent : public SwarmComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BlackSwarmComponent, SwarmComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BlackSwarmComponent, MemoryId::mId_Factory)

public:
    static constexpr f32 GRID_CELL_SIZE_INV = 1.f;
    static constexpr u32 CellBytes = 3;
    static constexpr u32 CellCountByte = 1;

    struct Circle {
        Vec2d centre;
        f32 radius = 0.f;
    };
    using CircleList = SafeArray<Circle, 8, MemoryId::mId_Gameplay>;
    using PointList = SafeArray<Vec2d, 8, MemoryId::mId_Gameplay>;

    Bor_BlackSwarmComponent() = default;
    ~Bor_BlackSwarmComponent() override;

    void onActorLoaded(Pickable::HotReloadType type) override;

    void setContainerPolyline(const ObjectRef& polyline) { m_container = polyline; }
    const ObjectRef& getContainerPolyline() const { return m_container; }
    void clearRepellers() { m_repellers.clear(); }
    void addRepeller(const Vec2d& centre, f32 radius) { m_repellers.push_back(Circle{centre, radius}); }
    void clearSpawners() { m_spawners.clear(); }
    void addSpawner(const Vec2d& pos, f32 radius) { m_spawners.push_back(Circle{pos, radius}); }
    PointList& getTargets() { return m_targets; }
    const PointList& getTargets() const { return m_targets; }
    const CircleList& getRepellers() const { return m_repellers; }
    const CircleList& getSpawners() const { return m_spawners; }

    // A new protection actor (a repeller) of the template's path at p, or
    // none without a path, a scene or a made actor.
    ActorRef spawnPlayerProtection(const Vec2d& p);

    // The grid: its origin, its size in cells, the cells (all empty).
    void setGrid(const Vec2d& origin, u32 width, u32 height);
    const Vec2d& getGridOrigin() const { return m_gridOrigin; }
    u32 getGridWidth() const { return m_gridWidth; }
    u32 getGridHeight() const { return m_gridHeight; }
    // The particle count of the cell (x, y) inside the grid.
    void setCellCount(u32 x, u32 y, u8 count) { m_cells[(x + m_gridWidth * y) * CellBytes + CellCountByte] = count; }
    const SafeArray<u8, 8, MemoryId::mId_Gameplay>& getCells() const { return m_cells; }

    f32 getDetectionMargin() const;
    // The template's hit delay, 0 when it is negative.
    f32 getHitDelay() const;
    f32 getTargetLeadTime() const;

private:
    const Bor_BlackSwarmComponent_Template* getBlackSwarmTemplate() const {
        return static_cast<const Bor_BlackSwarmComponent_Template*>(m_template);
    }

    ObjectRef m_container;
    PointList m_targets;
    CircleList m_repellers;
    CircleList m_spawners;
    Vec2d m_gridOrigin;
    u32 m_gridWidth = 0;
    u32 m_gridHeight = 0;
    SafeArray<u8, 8, MemoryId::mId_Gameplay> m_cells;
    bool m_registered = false;
};

} // namespace ZOK
