#pragma once
// A breakable stack: one actor owning a grid of square cells and the blocks
// placed on it. A block is a rectangle of boxes (holes allowed) handed over
// by an element actor (Bor_BreakableStackElementAIComponent) or written by
// the end credits. Every present box has four one-sided edge polylines,
// joined with its neighbours' into one outline that characters stand on,
// walk along and hang from, and a hit phantom that is in the world only
// while one of its faces is exposed.
//
// Each frame: gravity (support climbs from the ground row, from falling and
// from anchored blocks), hits and destruction (hit points by level, pictures
// switched, fragments, rewards, explosions blasting the neighbours), falls
// cell by cell, and, in scroll mode, one row at a time up or down with an
// EventGeneric to the linked children per row. All boxes are drawn in one
// vertex buffer from the stack's UV atlas, fragments from a second atlas.
//
// Grid row 0 is the bottom row; the cell of (row, column) is column + row x
// width. The stack origin is the actor's bound initial position plus the
// scroll offset.
//
// Bor_BreakableStackManagerAIComponent_Template's fields, after the game AI
// base's: fall delay, hit cooldown, debris gravity, debris duration (s),
// atlas path, particle atlas path, box size, reserved word.
// The instance's, in data or edit passes (0xC3), after the AI base's: grid
// width, grid height, fall speed (per frame), scrolling, sync animation,
// scroll speed (units per second; its sign is the direction). A stack above
// MaxCells cells fails its load.
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "engine/display/AtlasDynamicObject.h"
#include "engine/physics/PhysShapes.h"
#include "game/ai/Bor_AIComponent.h"
#include "game/procedural/Bor_BreakableStackRecords.h"
#include "gameplay/platforms/ProceduralPolyline.h"

namespace ZOK {

class Actor;
class Bor_EventBreakableQuery;
class Event;
class FXControllerComponent;
class IEventListener;
class LinkComponent;
class PhysPhantom;

class Bor_BreakableStackManagerAIComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BreakableStackManagerAIComponent_Template, Bor_AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BreakableStackManagerAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_BreakableStackManagerAIComponent_Template() = default;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    const Path& getAtlasPath() const { return m_atlasPath; }
    const Path& getAtlasParticlesPath() const { return m_atlasParticlesPath; }

    f32 m_fallDelay = 0.3f;      // seconds about to fall before the drop
    f32 m_hitCooldown = 0.5f;    // seconds a hit blocks the next on that block
    f32 m_debrisGravity = -15.f; // units/s^2 of the flying boxes
    f32 m_debrisDuration = 3.f;  // seconds the boxes fly
    Path m_atlasPath;            // the box pictures
    Path m_atlasParticlesPath;   // the fragment pictures
    f32 m_boxSize = 1.f;         // side of a cell, world units
    u32 m_reserved = 0;          // kept
};

class Bor_BreakableStackManagerAIComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BreakableStackManagerAIComponent, Bor_AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BreakableStackManagerAIComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 EmptyCell = 0xFFFFFFFFu;
    static constexpr u32 NoIndex = 0xFFFFFFFFu;
    // The most cells a stack may have; a larger grid (or one whose product
    // overflows) fails its load.
    static constexpr u32 MaxCells = 65536;
    // The box buffer holds twice the grid (the flying boxes of destroyed
    // blocks and the new blocks in their cells), the particle buffer eight
    // quads per cell.
    static constexpr u32 BoxQuadsPerCell = 2;
    static constexpr u32 ParticleQuadsPerCell = 8;
    static constexpr u32 ScrollRowEvent = 0x71E6ACF3u;
    static constexpr u32 ExplosionFx = 0xBBD1CBECu;
    static constexpr u32 ExplosionSound = 0x284BD1B5u;
    static constexpr u32 RewardCap = 900;
    static constexpr u32 PhantomGroup = 4;

    enum BlockState : u32 {
        State_Resting = 0,
        State_AboutToFall = 1,
        State_Falling = 2,
        State_Flying = 3,
        State_Gone = 4
    };
    enum Edge : u32 { Edge_Left = 0, Edge_Top = 1, Edge_Right = 2, Edge_Bottom = 3 };
    enum Neighbor : u32 { UpLeft = 0, Up, UpRight, Right, DownRight, Down, DownLeft, Left, NeighborCount };

    class Particle {
    public:
        virtual ~Particle() {}
        Vec2d m_velocity;
        Vec2d m_startPos;
        Vec2d m_pos;
        f32 m_alpha = 1.f;
        f32 m_angle = 0.f;
        f32 m_scale = 1.f;
        f32 m_time = 0.f;
        f32 m_lifeTime = 2.f;
        u32 m_fragment = 0;
        i32 m_movingRight = 0;
    };

    class ParticlesGenerator {
    public:
        static constexpr f32 LifeTime = 2.f;
        static constexpr f32 Gravity = -15.f;
        static constexpr f32 SpinPerFrame = 0.04712389f; // 3 pi / 200
        virtual ~ParticlesGenerator() {}
        // One particle from pos along dir (seeder: speed, then the turn).
        void addParticles(u32 fragment, const Vec2d& pos, const Vec2d& dir, f32 scale);
        void update(f32 dt);
        void clear() { m_particles.clear(); }
        Vector<Particle> m_particles;
    };

    class PolylineBox {
    public:
        virtual ~PolylineBox() {}
        ProceduralPolyline m_poly;
        ProceduralPolyline::PointArray m_points; // exactly two
    };

    class Box {
    public:
        Box() = default;
        virtual ~Box();
        Box(const Box&) = delete;
        Box& operator=(const Box&) = delete;

        // Edges on exactly where no present box lies beyond them; the
        // phantom follows (in while an edge is exposed). The active count.
        u32 updateOnOffPolylineBox(Box* const* neighbors, f32 depth);
        // Each active edge linked to the one that follows it clockwise
        // around the solid.
        void updateConnectionBox(Box* const* neighbors);
        void activeBox(f32 depth);
        void desactiveBox();
        void insertPhantom(f32 depth);
        void removePhantom();
        // The edges' points of a box whose lower-left corner is (x0, y0).
        void setEdgePoints(f32 x0, f32 y0, f32 size);
        void setEdgeCorners(const Vec2d& ll, const Vec2d& ul, const Vec2d& ur, const Vec2d& lr);
        bool ownsPolyline(const ObjectRef& polyline) const;
        PolyLine* edge(u32 e) const { return m_polylines[e].m_poly.getPolyline(); }

        AnimationAtlas m_idleAtlas;
        AnimationAtlas m_hitAtlas;
        AnimationAtlasPlayer m_atlasPlayer;
        Vector<u32> m_fragments;
        Vec2d m_relPos;
        i32 m_present = 1;
        f32 m_depthTarget = 0.f;
        f32 m_depthOffset = 0.f;
        f32 m_angle = 0.f;
        Vec2d m_velocity;
        Vec2d m_startPos;
        u32 m_reward = 0;
        PhysPhantom* m_phantom = nullptr; // owned
        i32 m_phantomInserted = 0;
        PolylineBox m_polylines[4]; // left, top, right, bottom
        ParticlesGenerator m_particles;

        ZOK_ENGINE_ALLOCATION()
    };

    class Block {
    public:
        Block() = default;
        virtual ~Block();
        Block(const Block&) = delete;
        Block& operator=(const Block&) = delete;

        // The settings, the boxes and their edges (deactivated), placed on
        // the cell (row, col) of a grid whose origin is the actor's initial
        // position. Phantoms and pictures are the caller's.
        void Init(Actor* actor, IEventListener* listener, u32 row, u32 col, f32 size, const InfoHeadElement& head,
                  const FxData& fx, const PhysShape* shape);
        // Pictures, fragments, presence and reward of each box from the
        // layout; a missing cell is a hole.
        void copyLayout(const InfoElementLayout& layout);
        // Bottom rows without a present box skipped; true when any was.
        bool checkEmptyRow();
        Box* getBox(u32 i, u32 j) const { return i < m_height && j < m_width ? m_boxes[i * m_width + j] : nullptr; }
        // The box at a grid cell; none outside the block.
        Box* getGlobalBox(u32 row, u32 col) const;
        // The eight boxes around local (i, j) inside the block.
        void getLocalBoxNeighbor(u32 i, u32 j, Box** out) const;
        Vec2d getRelativeCenterPos() const;
        // Asks the game manager for one reward at actor + offset (turned by
        // the actor's angle), for the receiver.
        static void spawnReward(Actor* actor, const ObjectRef& receiver, const Vec3d& offset, u32 count);
        // Hit points a hit of that level takes.
        static i32 hitDamage(u32 level);
        // Flight start of every present box (seeder: depth, angle, factor).
        static void startFlight(Box& box, const Vec2d& start, const Vec2d& dir);
        // The flying boxes' step; true when the flight is over.
        bool updatePosBallistics(f32 dt, f32 gravity, f32 duration);

        u32 m_width = 0;
        u32 m_height = 0;
        u32 m_row = 0;
        u32 m_col = 0;
        Vec2d m_pos;
        u32 m_state = 0;
        f32 m_timer = 0.f;
        f32 m_flightTime = 0.f;
        f32 m_hitTimer = 0.f;
        i32 m_life = 2;
        u32 m_firstRow = 0;
        f32 m_alpha = 1.f;
        f32 m_boxSize = 1.f;
        i32 m_updated = 0;
        i32 m_unsupported = 1;
        i32 m_fallsRight = 0;
        i32 m_shaking = 0;
        i32 m_anchored = 0;
        i32 m_explosive = 0;
        f32 m_explosionRadius = 1.f;
        f32 m_explosionDelay = 0.f;
        i32 m_explosionPending = 0;
        f32 m_explosionTimer = 0.f;
        Vec2d m_pendingDir;
        u32 m_pendingLevel = 0;
        f32 m_blinkTimer = 0.f;
        i32 m_blinkLit = 1;
        u32 m_blinkCount = 0;
        ObjectRef m_pendingHitter;
        ObjectRef m_element;
        FxData m_fx;
        Vector<Box*> m_boxes; // row-major, row 0 at the bottom; owned

        ZOK_ENGINE_ALLOCATION()
    };

    Bor_BreakableStackManagerAIComponent();
    ~Bor_BreakableStackManagerAIComponent() override;

    bool needsDraw() const override { return true; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void Draw() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onEvent(Event* event) override;

    const Bor_BreakableStackManagerAIComponent_Template* getStackTemplate() const;

    // --- building ---
    void gridInit();
    // After edited properties: every block deleted, the grid rebuilt, and
    // the elements that handed over theirs asked to hand over again.
    void postLoadProperties();
    void createBlocks(Actor* element, u32 row, u32 col);
    void createCreditsBlocks(const InfoHeadElement& head, const FxData& fx, const InfoElementLayout& layout, u32 row,
                             u32 col);

    // --- grid ---
    Block* getBlock(u32 row, u32 col) const;
    Box* getBox(u32 row, u32 col) const;
    void setGridIdBlock(u32 value, u32 row, u32 col);
    void setNextGridIdBlock(u32 value, u32 row, u32 col);
    u32 getGridId(u32 row, u32 col) const;
    u32 getNextGridId(u32 row, u32 col) const;
    u32 getIndexBlock(const Block& block) const;
    void activateAllBox(int on);
    void sendEventToPolyline(Event* event, const ObjectRef& polyline);
    void receiveQueryBreakable(Bor_EventBreakableQuery* query);
    Vec2d getOrigin() const;

    // --- hits ---
    void receiveHit(const Event* stim, const Vec2d& dir, u32 level, const ObjectRef& sender, ObjectRef attacker);
    bool searchDestroyBlock(const ObjectRef& collidable, const Vec2d& dir, u32 level, const ObjectRef& sender,
                            const ObjectRef& attacker);
    Block* searchBlockbyPhysCollidable(const ObjectRef& collidable) const;
    void hitBlock(Block& block, const Vec2d& dir, u32 level, const ObjectRef& sender, const ObjectRef& attacker);
    void destroyBlock(Block& block, const Vec2d& dir, u32 level, const ObjectRef& sender, const ObjectRef& attacker);

    // --- frame steps, in Update's order ---
    void updateOffset(f32 dt);
    void updateGravityTree();
    void updateBlock(f32 dt);
    void clearConnection();
    void removeAllDisabledBlock();
    void updatePosPolyline();
    void updateConnection();
    void updatePolyline(f32 dt);
    void updateParticles(f32 dt);
    void growAABB();
    void startFallBlock(Block& block, int shift);

    // --- drawing ---
    void drawAtlas();
    void drawParticles(const Box& box);
    // The UVs of every atlas entry, when its texture has its atlas.
    void cacheUVs();

    u32 getGridWidth() const { return m_gridWidth; }
    u32 getGridHeight() const { return m_gridHeight; }
    u32 getBlockSlotCount() const { return u32(m_blocks.size()); }
    Block* getBlockAt(u32 slot) const { return slot < m_blocks.size() ? m_blocks[slot] : nullptr; }
    u32 getLiveBlockCount() const;
    u32 getFallingBlockCount() const;
    AtlasDynamicObject& getAtlas() { return m_atlas; }
    AtlasDynamicObject& getParticlesAtlas() { return m_particlesAtlas; }
    // Quads the draw wanted beyond either buffer's room, since the start.
    u32 getDroppedQuads() const { return m_droppedQuads + m_particlesAtlas.getDroppedQuads(); }
    static const Vector<Bor_BreakableStackManagerAIComponent*>& getManagerList() { return s_managerList; }

    // Instance fields.
    u32 m_gridWidth = 4;
    u32 m_gridHeight = 4;
    f32 m_fallSpeed = 0.1f;
    i32 m_scrolling = 0;
    i32 m_syncAnimation = 1;
    f32 m_scrollSpeed = 0.5f;

    // Run-time state.
    FXControllerComponent* m_fxController = nullptr;
    LinkComponent* m_linkComponent = nullptr;
    Vector<u32> m_grid;
    Vector<u32> m_nextGrid;
    Vector<Block*> m_blocks;
    Vector<u32> m_freeBlockSlots;
    AtlasDynamicObject m_particlesAtlas;
    AtlasDynamicObject m_atlas;
    f32 m_drawMarginRatio = 1.f / 6.f;
    f32 m_time = 0.f;
    u32 m_uvCount = 0;
    Vector<Vec2d> m_uvs;
    Vec2d m_offset;
    f32 m_boxSize = 1.f;
    u32 m_frame = 0;
    PhysShapePolygon m_boxShape;
    i32 m_rewardLimited = 0;
    u32 m_rewardCount = 0;
    u32 m_droppedQuads = 0;

private:
    bool addBlockInGrid(Block* block);
    bool gridZoneIsFree(const Block& block) const;
    // Phantoms (life at least 1), pictures and fragments of a new block.
    void finishBlock(Block* block, const InfoElementLayout& layout);
    void getGlobalBoxNeighbor(u32 row, u32 col, Box** out) const;
    void checkContacts(Block& block);
    void deleteBlocks();
    void playFx(const StringID& name, const Vec3d& pos);
    void playSound(const StringID& name, const Vec2d& offset);
    void throwFragments(Box& box, const Vec2d& dir, f32 scale);
    void blast(Block& block, Box& box, const ObjectRef& attacker);
    void writeQuad(VertexPCT* out, u32& count, u32 capacity, u32 entry, const Vec2d* corners, f32 z, u32 color);
    bool inGrid(u32 row, u32 col) const { return row < m_gridHeight && col < m_gridWidth; }
    u32 cell(u32 row, u32 col) const { return col + row * m_gridWidth; }

    static Vector<Bor_BreakableStackManagerAIComponent*> s_managerList;
};

// The square phantom shape of a box of that side, centred on the origin.
void makeBoxShape(PhysShapePolygon& shape, f32 size);
// Corners turned about a centre.
Vec2d turnAbout(const Vec2d& p, const Vec2d& c, f32 angle);
// A packed vertex colour from its components in [0, 1].
u32 packColor(f32 r, f32 g, f32 b, f32 a);

} // namespace ZOK
