#pragma once
// One block of breakable boxes, described on its own actor: its layout of
// boxes, pictures, hit points, effects and explosion settings. Two modes,
// by the instance's manager path:
//   - attached (the path names a breakable stack): the element hands its
//     block to the stack at its first update (create at start) or one per
//     EventTrigger, up to the most blocks, and stays passive; the stack
//     tells it where the block landed and whether it was destroyed, and
//     these stay in the element's data so that a checkpoint reload rebuilds
//     the block where it rested, or not at all;
//   - standalone (no stack found): the element is one breakable block
//     itself, turned and moved with its actor, hit, thrown apart and drawn
//     as a stack's block is, without grid, gravity or explosions.
//
// Bor_BreakableStackElementAIComponent_Template's fields, after the game AI
// base's: layout (rows of InfoElementList, row 0 first), width, height, fx
// data (object group), game material, life, atlas path, particle atlas
// path, hit cooldown, debris gravity, debris duration, box size, anchored,
// create at start, explosive, explosion radius, explosion delay.
// The instance's, in data, edit and checkpoint passes: manager path, most blocks
// (0: no limit), destroyed, saved row, saved column (0xFFFFFFFF: from the
// element's position), saved state. A layout shorter than the declared
// size has holes where it stops; extra cells are ignored.
//
// Main thread only.
#include "game/procedural/Bor_BreakableStackManagerAIComponent.h"

namespace ZOK {

class Bor_BreakableStackElementAIComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BreakableStackElementAIComponent_Template, Bor_AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BreakableStackElementAIComponent_Template, MemoryId::mId_Factory)

public:
    // The most boxes one element describes.
    static constexpr u32 MaxCells = Bor_BreakableStackManagerAIComponent::MaxCells;

    Bor_BreakableStackElementAIComponent_Template() = default;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    const InfoElementLayout& getGridElement() const { return m_layout; }
    const FxData& getFxData() const { return m_fxData; }
    const Path& getGmatPath() const { return m_gmatPath; }
    const Path& getAtlasPath() const { return m_atlasPath; }
    const Path& getAtlasParticlesPath() const { return m_atlasParticlesPath; }

    InfoElementLayout m_layout;
    u32 m_width = 0;
    u32 m_height = 0;
    FxData m_fxData;
    Path m_gmatPath;
    u32 m_life = 2;
    Path m_atlasPath;
    Path m_atlasParticlesPath;
    f32 m_hitCooldown = 0.5f;
    f32 m_debrisGravity = -15.f;
    f32 m_debrisDuration = 3.f;
    f32 m_boxSize = 1.f;
    i32 m_anchored = 0;
    i32 m_createAtStart = 0;
    i32 m_explosive = 0;
    f32 m_explosionRadius = 1.f;
    f32 m_explosionDelay = 0.f;
};

class Bor_BreakableStackElementAIComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BreakableStackElementAIComponent, Bor_AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BreakableStackElementAIComponent, MemoryId::mId_Factory)

public:
    typedef Bor_BreakableStackManagerAIComponent M;
    static constexpr u32 NoCell = 0xFFFFFFFFu;

    Bor_BreakableStackElementAIComponent();
    ~Bor_BreakableStackElementAIComponent() override;

    bool needsDraw() const override { return true; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void Draw() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onEvent(Event* event) override;

    const Bor_BreakableStackElementAIComponent_Template* getElementTemplate() const;

    // --- for the stack ---
    InfoHeadElement getInfoElement() const;
    const FxData& getFxData() const;
    const InfoElementLayout& getGridElement() const;
    void flagDestroy() { m_destroyed = 1; }
    void saveCheckpointPos(u32 row, u32 col) {
        m_savedRow = row;
        m_savedCol = col;
    }
    void setBlockState(u32 state);
    // The stack asks an edited element to hand its block over again.
    void clearHandedOver() { m_handedOver = 0; }
    const ObjectRef& getManagerRef() const { return m_manager; }
    // The stack, as the manager path names it at load (for a program or a
    // test that places actors without a scene).
    void setManagerRef(const ObjectRef& stack) { m_manager = stack; }
    bool isDestroyed() const { return m_destroyed != 0; }
    bool isAttached() const { return m_manager.isValid(); }
    static const Vector<Bor_BreakableStackElementAIComponent*>& getElementList() { return s_elementList; }

    // --- the hand-over and the standalone block ---
    void printBlock();
    void hitBlock(const Vec2d& dir, u32 level, const ObjectRef& sender);
    void destroyBlock(const Vec2d& dir, u32 level, const ObjectRef& sender);
    void updatePolyline(f32 dt);
    void activateAllBox(int on);
    Vec2d getShake(f32 ampX, f32 freqX, f32 ampY, f32 freqY, int upOnly);
    void drawAtlas();

    M::Block& getBlock() { return m_block; }
    const M::Block& getBlock() const { return m_block; }
    u32 getBlocksCreated() const { return m_blocksCreated; }
    i32 isHandedOver() const { return m_handedOver; }
    AtlasDynamicObject& getAtlas() { return m_atlas; }

    // Instance fields.
    ObjectPath m_managerPath;
    u32 m_maxBlocks = 0;
    i32 m_destroyed = 0;
    u32 m_savedRow = NoCell;
    u32 m_savedCol = NoCell;
    u32 m_savedState = 0;

private:
    void initAtlas();
    void initBlock();
    void drawParticles(const M::Box& box);
    void playFx(const StringID& name);

    FXControllerComponent* m_fxController = nullptr;
    f32 m_time = 0.f;
    u32 m_width = 0;
    u32 m_height = 0;
    f32 m_boxSize = 1.f;
    u32 m_blocksCreated = 0;
    ObjectRef m_manager;
    AtlasDynamicObject m_atlas;
    AtlasDynamicObject m_particlesAtlas;
    f32 m_drawMarginRatio = 1.f / 6.f;
    Vec2d m_halfExtent;
    i32 m_handedOver = 0;
    PhysShapePolygon m_boxShape;
    M::Block m_block;

    static Vector<Bor_BreakableStackElementAIComponent*> s_elementList;
};

} // namespace ZOK
