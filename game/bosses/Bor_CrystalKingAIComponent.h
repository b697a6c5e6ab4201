#pragma once
// The crystal king: a world-map figure whose look follows the player's
// progress. At its first update it reads the save's state of its level's
// world-map spot and of spot 0x9031C476 and stands in one of four states
// (0 waiting, 2 the other spot reached, 3 its level completed; 1 comes only
// from an EventGeneric 0x1887EA6C), each playing an animation on the king,
// on a linked figure and on a linked target. In state 3 it plays a sound,
// unblocks its seal's slot of the activation sequence and shines two light
// beams it builds itself every frame as four quads (one beam along a fixed
// vector, one toward the target), their texture scrolling along them and
// fading out at their ends. The quads go into buffers made once at load:
// a frame only fills and copies 16 vertices.
//
// Partners, by link tag: figure 0xA1579926, target 0x19B343BB, seal
// 0x8C1EFC6B (the first child carrying each wins).
//
// Bor_CrystalKingAIComponent_Template's fields, after the game AI base's:
// the level's spot, the beam texture, the texture length (1), the beam
// origin (a Vec3d offset), the first beam's vector (a Vec3d), the first
// beam's outer and inner widths, the second beam's widths at the origin
// and at the target (all 1), the scroll speed (1 u per second), and the
// two beams' depth offsets (0). The instance serialises nothing of its own.
//
// Main thread only.
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/adapters/GFXAdapterParts.h"
#include "engine/adapters/GFXTypes.h"
#include "engine/resources/ResourceID.h"
#include "game/ai/Bor_AIComponent.h"

namespace ZOK {

class LinkComponent;

class Bor_CrystalKingAIComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_CrystalKingAIComponent_Template, Bor_AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_CrystalKingAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_CrystalKingAIComponent_Template() = default;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    StringID m_levelSpot;
    Path m_texturePath;
    f32 m_textureLength = 1.f; // units per u; at or below 0 counts as 1
    Vec3d m_origin = Vec3d(0.f, 0.f, 0.f);
    Vec3d m_beamVector = Vec3d(0.f, 0.f, 0.f);
    f32 m_beamOuterWidth = 1.f;
    f32 m_beamInnerWidth = 1.f;
    f32 m_targetBeamOriginWidth = 1.f;
    f32 m_targetBeamTargetWidth = 1.f;
    f32 m_scrollSpeed = 1.f; // u per second
    f32 m_beamDepth = 0.f;
    f32 m_targetBeamDepth = 0.f;
};

class Bor_CrystalKingAIComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_CrystalKingAIComponent, Bor_AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_CrystalKingAIComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 FigureTag = 0xA1579926u;
    static constexpr u32 TargetTag = 0x19B343BBu;
    static constexpr u32 SealTag = 0x8C1EFC6Bu;
    static constexpr u32 OtherSpot = 0x9031C476u;
    static constexpr u32 ToStateOneEvent = 0x1887EA6Cu;
    static constexpr u32 ShineSound = 0x417254C9u;
    static constexpr u32 MeshCount = 4;
    static constexpr u32 QuadVertexCount = 4;
    static constexpr u32 QuadIndexCount = 6;

    Bor_CrystalKingAIComponent() = default;
    ~Bor_CrystalKingAIComponent() override;

    bool needsDraw() const override { return true; }
    void Update(f32 dt) override;
    void Draw() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onActorClearComponents() override;
    void onEvent(Event* event) override;

    const Bor_CrystalKingAIComponent_Template* getKingTemplate() const;

    void init();
    void changeState(u32 state);
    void updateState(f32 dt);
    void buildMesh();
    void playAnim(StringID name);
    void playAnimOtherAct(const ActorRef& actor, StringID name);
    void playSound();

    u32 getState() const { return m_state; }
    const ActorRef& getFigure() const { return m_figure; }
    const ActorRef& getTarget() const { return m_target; }
    const ActorRef& getSeal() const { return m_seal; }
    const ResourceID& getTextureId() const { return m_texture; }
    const ZOK_Mesh& getMesh(u32 i) const { return m_meshes[i < MeshCount ? i : 0]; }
    const VertexPCT* getVertices(u32 i) const { return m_vertices[i < MeshCount ? i : 0]; }
    const Vec2d& getScroll() const { return m_scroll; }
    // Quads queued by the last Draw, and over the actor's life (what the
    // program's frame line and report count).
    u32 getQuadsDrawn() const { return m_quadsDrawn; }
    u32 getFramesDrawn() const { return m_framesDrawn; }

private:
    void createMesh(ZOK_Mesh& mesh);
    void destroyMesh(ZOK_Mesh& mesh);
    void loadResource();
    void unloadResource();
    void fillQuad(VertexPCT* out, const Vec3d& first, f32 firstWidth, int firstClear, const Vec3d& second,
                  f32 secondWidth, int secondClear, f32 length, f32 textureLength) const;

    LinkComponent* m_linkComponent = nullptr;
    i32 m_initialised = 0;
    u32 m_state = 0;
    ActorRef m_figure;
    ActorRef m_target;
    ActorRef m_seal;
    ResourceID m_texture;
    ZOK_Mesh m_meshes[MeshCount];
    VertexPCT m_vertices[MeshCount][QuadVertexCount];
    Vec2d m_scroll = Vec2d(0.f, 0.f);
    u32 m_quadsDrawn = 0;
    u32 m_framesDrawn = 0;
};

} // namespace ZOK
