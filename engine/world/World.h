#pragma once
// A loaded level (or a static world of the world manager): the set of its
// scenes, its grid of cells in four layers, the lists of objects active this
// frame, the views that prefetch areas of it, its particle generators and
// its optional after-effects.
//
// The cell grid (WorldCells.cpp): the plane from -2500 to 2500 on both axes
// is split into square cells of 20, 80, 320 and 1280 units (layers 0 to 3);
// every pickable that may use cells is registered in the cells of one layer
// chosen by its size. Each frame startFrame asks which cells the views see,
// activates the objects of those cells, loads the resources of the objects
// that came into range (one column in eight per frame), unloads those that
// left the range and deactivates the objects that were not activated this
// frame. A world that ignores cells has no grid: all its enabled objects are
// active every frame.
//
// Main thread only. The scratch lists of the frame work, the clipping
// polygons and the reference-resolving array are shared by every world, so
// these operations are not reentrant.
#include "core/container/ContainerFwd.h"
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectPath.h"
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "core/object/BaseObject.h"
#include "core/string/String.h"
#include "core/types.h"
#include "engine/managers/SceneManager.h"

namespace ZOK {

class Camera;
class Cell;
class GameMaterial_Template;
class Path;
class ResourceGroup;
class StringID;
class TemplateClientHandler;
class LightComponent;
class ObjectGroup;
class Pickable;
class Plane;
class Scene;
class Vec3d;
class View;
class WorldFile;

// One of the world's particle generators (the particle system's
// `ZOK_ParticleGenerator` implements it). A world's slots hold them, not
// owned, and empty slots are skipped.
class WorldParticleGenerator {
public:
    virtual ~WorldParticleGenerator() {}
    virtual void update(f32 dt, int) = 0;
    virtual void render() = 0;
};

// The world's after-effects: queued for drawing after the world's particles.
// Each world starts with an AFTERFXManager (engine/display); it owns and
// deletes whatever it is given.
class WorldAfterFx {
public:
    virtual ~WorldAfterFx() {}
    virtual void addFxPrimitive() = 0;
};

// What worlds, scenes and pickables fill each frame for the world manager:
// two update groups, two 2D update groups and two draw groups (indexed by a
// pickable's object group index), the lights collected while scenes fill
// their draw lists, and the world file applied to a world that has none.
// The world manager owns these and installs them with World::setFrameLists;
// until it does, the world layer keeps one set of its own.
struct WorldFrameLists {
    ObjectGroup* m_updateGroups;   // two groups
    ObjectGroup* m_update2DGroups; // two groups
    ObjectGroup* m_drawGroups;     // two groups
    SafeArray<LightComponent*>* m_frameLights;
    WorldFile* m_defaultWorldFile; // not owned; may be null
};

class World : public BaseObject, public Interface_SceneEventsListener {
    ZOK_DECLARE_CLASS_CRC(World, BaseObject)
    ZOK_DECLARE_CREATE_NEW(World, MemoryId::mId_Factory)

public:
    enum : u32 {
        LayerCount = 4,
        ParticleGeneratorCount = 16,
        NoCell = 0xFFFF, // grid index value of a position without cell
        AnyFrame = 1     // frame argument of prefetch cell queries
    };
    // Placement flag of a pickable registered in cells (bit 4 from the most
    // significant bit).
    static constexpr u32 Placement_RegisteredInCells = 0x08000000u;

    typedef SafeArray<Scene*, 8, MemoryId::mId_SafeArray> SceneList;
    typedef SafeArray<u16, 8, MemoryId::mId_SafeArray> CellIndexList;
    typedef SafeArray<View*, 8, MemoryId::mId_SafeArray> ViewList;
    typedef SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray> RefList;
    typedef SafeArray<Cell*, 8, MemoryId::mId_Scene> CellList;
    typedef FixedArray<Vec3d, 64> ClipPolygon;

    // Object kind 8, a handle and a fresh object id; listens to the scene
    // manager's events when it exists.
    World();
    // stopPrefetch, the world file, the after-effects, the grid and the
    // cells go; the scenes do not (their owner unloads them first).
    ~World() override;

    // --- scenes and state ---
    // The scene takes this world's handle and is appended; the first scene
    // names the world; sub-scenes of its sub-scene actors follow, depth
    // first.
    void addScene(Scene* scene);
    Scene* getRootScene() const { return m_scenes.size() ? m_scenes[0] : nullptr; }
    const SceneList& getScenes() const { return m_scenes; }
    const String& getName() const { return m_name; }
    // The first entry equal to the scene leaves (the last takes its place).
    void onDeleteScene(const Scene* scene) override;

    // Unless loading, the root scene's activity; the flag in every case.
    void setActive(int active);
    i32 isActive() const { return m_active; }
    // Unless loading, the root scene's always-active flag (and activity
    // when set); the flags in every case.
    void setAlwaysActive(int on);
    i32 isAlwaysActive() const { return m_alwaysActive; }
    // activeAll(0) on every scene.
    void activeAll();
    // Unloading off, then every scene loads all its resources.
    void forceLoadResourcesAndDisableUnload();
    i32 isUnloadEnabled() const { return m_unloadEnabled; }
    // The first scene that knows the id, else null.
    BaseObject* getObject(const ObjectId& id) const;
    // Settings of the world's file, else of the default world file.
    void applyWorldFileSettings();

    // Draw and update switches (both 1 at construction). The game clears
    // the update flag while it pauses the map.
    i32 getDrawFlag() const { return m_drawFlag; }
    void setDrawFlag(i32 on) { m_drawFlag = on; }
    i32 getUpdateFlag() const { return m_updateFlag; }
    void setUpdateFlag(i32 on) { m_updateFlag = on; }

    // 1 while the root scene loads asynchronously: no frame work meanwhile.
    i32 isLoading() const { return m_loading; }
    void setLoading(i32 loading) { m_loading = loading; }
    i32 isLoadedAsynchronously() const { return m_loadedAsync; }
    void setLoadedAsynchronously(i32 async) { m_loadedAsync = async; }

    WorldFile* getWorldFile() const { return m_worldFile; }
    // Takes the file over, deleting any previous one.
    void setWorldFile(WorldFile* file);

    // Particle generator slot i (below 16); not owned.
    void setParticleGenerator(u32 i, WorldParticleGenerator* generator);
    WorldParticleGenerator* getParticleGenerator(u32 i) const { return m_particleGenerators[i]; }
    // Takes the after-effects over, deleting any previous one.
    void setAfterFx(WorldAfterFx* fx);
    WorldAfterFx* getAfterFx() const { return m_afterFx; }

    // Set by a frieze that finished its collision list.
    void setFriezeConnectionsDirty() { m_friezeConnectionsDirty = 1; }
    i32 areFriezeConnectionsDirty() const { return m_friezeConnectionsDirty; }

    // Objects that become inactive at the next startFrame.
    void addPendingDeactivation(ObjectRef ref) { m_pendingDeactivations.push_back(ref); }
    const RefList& getPendingDeactivations() const { return m_pendingDeactivations; }

    // Places whose surroundings prefetchResource loads.
    Vector<ObjectPath>& getPrefetchTargets() { return m_prefetchTargets; }
    const ViewList& getPrefetchViews() const { return m_prefetchViews; }

    // False while loading, when a prefetch view's area is not ready, else
    // the root scene's answer.
    bool isPhysicalReady();
    // The view's cell rectangle.
    bool isPhysicalReady(const View& view);
    // False while loading or when a cell over the box holds an object not
    // ready yet (which is asked to load); else the root scene's answer.
    bool isPhysicalReady(const AABB& box);

    // --- frame work (called by the world manager) ---
    // The other active list becomes current and is emptied, and so is
    // every scene's active-object list.
    void swapActiveObjectsList();
    const BaseObjectList& getActiveObjects(u32 which) const { return m_activeObjects[which]; }
    u32 getCurrentActiveList() const { return u32(m_currentActiveList); }
    void flushPending();
    // Cell streaming and the filling of the update groups (WorldCells.cpp).
    void startFrame();
    // Particle generators, then the frieze connections.
    void update(f32 dt);
    // The root scene fills the 2D update groups.
    void update2D(f32 dt);
    void fillDrawList();
    // Particle generators' render, then the after-effects unless the
    // loading screen is up.
    void postDraw();
    void draw2D();
    // When dirty: the connection records of every frieze pair whose
    // collision ends meet are rebuilt and applied.
    void updateFriezeConnections();

    // --- prefetch ---
    // Registers every pickable in the cells, collects the cells around each
    // prefetch target (or the first checkpoint), makes a prefetch view for
    // each and loads the resources of every object of those cells.
    void prefetchResource();
    // Deletes the prefetch views.
    void stopPrefetch();

    // --- cell grid (WorldCells.cpp) ---
    // Allocates the missing grid indexes, each filled with NoCell; an index
    // already there keeps the cells it names.
    void createCellIndexes();
    // Non-zero: ignoreCells(); zero: createCellIndexes().
    void setIgnoreCells(int ignore);
    // Every scene leaves the cells and the grid indexes go (cells stay).
    void ignoreCells();
    bool usesCells() const { return m_gridIndex[0] != nullptr; }

    Cell* createCellAt(u32 layer, int column, int row);
    Cell* getCellAtIndex(u32 layer, u16 column, u16 row) const;
    bool getCellIndexAtPos(u32 layer, const Vec2d& pos, int& column, int& row) const;
    // Grows the layer's occupied bounds to hold the cell.
    void cellHasObjects(Cell* cell, u32 layer);
    // action 0 registers (or moves) the pickable, 1 removes it; a box to
    // keep (with its layer) names cells the removal leaves alone.
    void registerOrRemoveObjectInCells(Pickable* pickable, int action, const AABB* keep = nullptr, i8 keepLayer = -1);
    void clearCellsEnable(u32 layer);
    void getCellsFromBox(u32 layer, const Vec2d& c1, const Vec2d& c2, CellIndexList& out, u32 frame, int unique,
                         int enable);
    void getCellsFromCamera(u32 layer, CellIndexList& out);
    bool projectViewToAABB(View* view, AABB& out) const;
    bool projectFrustumOnPlane(const Camera* camera, f32 z, int nearClip, AABB& out) const;
    // Keeps the side where normal . point < constant.
    static void intersectPolygonWithNegativePlane(const ClipPolygon& in, ClipPolygon& out, const Plane& plane);

    void buildActiveObjectsList(u32 layer, CellIndexList& cells, u32 frame);
    void loadInRangeResources(u32 layer, const CellIndexList& cells);
    void unloadOutOfRangeResources(u32 layer);
    void desactivateOutOfRangeObjects(u32 frame);

    // --- grid inspection ---
    u32 getGridWidth(u32 layer) const { return m_gridWidth[layer]; }
    u32 getGridHeight(u32 layer) const { return m_gridHeight[layer]; }
    const Vec2d& getCellSize(u32 layer) const { return m_cellSize[layer]; }
    u32 getCellCount(u32 layer) const { return m_cells[layer].size(); }
    Cell* getCell(u32 layer, u32 index) const { return m_cells[layer][index]; }
    // NoCell, or the cell's index in the layer.
    u16 getGridValue(u32 layer, u32 column, u32 row) const;
    const Vec2d& getOccupiedMin(u32 layer) const { return m_occupiedMin[layer]; }
    const Vec2d& getOccupiedMax(u32 layer) const { return m_occupiedMax[layer]; }
    f32 getMinDepth() const { return m_minDepth; }
    f32 getMaxDepth() const { return m_maxDepth; }
    const CellIndexList& getEnabledCells(u32 layer) const { return m_enabledCells[layer]; }
    const CellIndexList& getPreviousInRangeCells(u32 layer) const { return m_previousInRangeCells[layer]; }

    // The world manager's lists (see WorldFrameLists); null restores the
    // world layer's own.
    static void setFrameLists(const WorldFrameLists* lists);
    static const WorldFrameLists& getFrameLists();

    static const f32 m_fminCellXCoord;
    static const f32 m_fminCellYCoord;
    static const f32 m_fmaxCellXCoord;
    static const f32 m_fmaxCellYCoord;
    // Cells whose resources load this frame: (frame & mask) == the cell's
    // column slot; 0xFFFFFFFF loads every in-range cell every frame.
    static u32 m_loadResourcesMask;

    // --- game materials (they use no world) ---
    // The material of a path the template database holds (loading it when
    // needed), registered as used by every world; null, registering
    // nothing, when the database does not hold the path.
    static const GameMaterial_Template* getGameMaterial(const Path& path);
    // The loaded material of that id, registered as used; never loads.
    static const GameMaterial_Template* getGameMaterial(const StringID& id);
    // getGameMaterial(path), else the game interface's allocateGameMaterial;
    // a material found is added to the group (when one is given) as a
    // member with a logical user, once. Null when there is none.
    static const GameMaterial_Template* addGameMaterialFromFile(const Path& path, ResourceGroup* group);
    // The handler through which all worlds hold their materials.
    static TemplateClientHandler& getMaterialClients();

private:
    // Range of cells a box covers on a layer, clamped to the grid.
    struct CellRange {
        int firstColumn, lastColumn, firstRow, lastRow;
    };
    CellRange computeCellRange(u32 layer, const AABB& box) const;
    u32 chooseLayer(const AABB& box) const;
    // The main view camera's per-distance half extents, or (0, 0).
    static Vec2d mainViewGrowth();
    void freeGrid();

    u32 m_gridWidth[LayerCount];
    u32 m_gridHeight[LayerCount];
    String m_name;
    i32 m_active;
    i32 m_alwaysActive;
    SceneList m_scenes; // not owned; root first
    i32 m_drawFlag;
    i32 m_updateFlag;
    WorldParticleGenerator* m_particleGenerators[ParticleGeneratorCount];
    WorldAfterFx* m_afterFx; // owned
    Vec2d m_occupiedMin[LayerCount];
    Vec2d m_occupiedMax[LayerCount];
    i32 m_friezeConnectionsDirty;
    i32 m_loading;
    WorldFile* m_worldFile; // owned
    i32 m_currentActiveList;
    BaseObjectList m_activeObjects[2];
    CellIndexList m_previousInRangeCells[LayerCount];
    Vector<ObjectPath> m_prefetchTargets;
    Vec2d m_cellSize[LayerCount];
    CellIndexList m_enabledCells[LayerCount];
    i32 m_unloadEnabled;
    ViewList m_prefetchViews;
    f32 m_minDepth;
    f32 m_maxDepth;
    u16* m_gridIndex[LayerCount]; // category 6; null: no cells
    CellList m_cells[LayerCount]; // each cell allocated once: its address never changes
    i32 m_loadedAsync;
    RefList m_pendingDeactivations;
};

} // namespace ZOK
