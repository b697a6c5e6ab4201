#pragma once
// A row of spiky shells laid out along the actor's horizontal axis: sizes,
// gaps and tilts come from a xorshift96 generator seeded from the placed
// actor's identifier, so a trap always gets the same row. Each shell
// (Bor_SpikyShellElement) watches the enemies of the trap's faction, wakes,
// thrusts, and every enemy its spike touches gets one punch per frame, in
// the first shell's normal direction. All shells are one mesh of quads
// from one texture atlas, filled in place every frame and made again only
// when the shell count changes. A moving trap lays its shells out again
// without touching their states.
//
// The template's 40 fields, in order, are the ones below; the instance has
// no field. A row is cut at MaxShells shells, as far as 16-bit indices
// reach. Main thread only.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/math/Angle.h"
#include "core/math/Vec3d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/adapters/GFXAdapterParts.h"
#include "engine/resources/ResourceID.h"
#include "game/hazards/Bor_SpikyShellElement.h"

namespace ZOK {

class Bor_SpikyShellTrapComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SpikyShellTrapComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SpikyShellTrapComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    Path m_texturePath;
    f32 m_shellSize = 1.f;
    f32 m_minShellScale = 0.9f;
    f32 m_minGap = 0.4f;
    f32 m_maxGap = 0.6f;
    f32 m_shellHeight = 0.5f;
    f32 m_restExtension = 0.1f;
    f32 m_attackExtension = 0.9f;
    f32 m_spikeLength = 1.f;
    u32 m_restFrontTile = 4;
    u32 m_alertFrontTileFirst = 5;
    u32 m_alertFrontTileLast = 6;
    u32 m_restBackTile = 5;
    u32 m_alertBackTileFirst = 6;
    u32 m_spikeTileFirst = 0;
    u32 m_spikeTileLast = 3;
    f32 m_spikeWidth = 0.2f;
    f32 m_alertDistance = 4.f;
    f32 m_attackDistance = 2.f;
    f32 m_releaseDistance = 4.f;
    u32 m_faction = 2;
    f32 m_minAlertTime = 1.f;
    f32 m_minAttackTime = 0.5f;
    f32 m_alertWobble = 0.1f;
    f32 m_pulseRiseTime = 0.1f;
    f32 m_pulseFallTime = 0.5f;
    f32 m_pulseAmplitude = 0.05f;
    f32 m_spikeBaseOffset = 0.2f;
    f32 m_collisionMargin = 0.1f;
    u32 m_hitLevel = 0;
    f32 m_spikeTileHoldTime = 0.5f;
    f32 m_spikeTileFrameTime = 0.05f;
    f32 m_alertTileFrameTime = 0.1f;
    f32 m_attackSmoothTimeFar = 0.1f;
    f32 m_fastSmoothTime = 0.1f;
    f32 m_restSmoothTime = 0.5f;
    f32 m_smoothBlendDistance = 3.f;
    f32 m_springGain = 4.f;
    f32 m_collisionWidthFactor = 0.5f;
    Angle m_maxTilt = Angle(0.08726646f);
    // Not in the data: radians per second of the alert trembling.
    f32 m_alertWobbleFrequency = 6.f;
};

class Bor_SpikyShellTrapComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SpikyShellTrapComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SpikyShellTrapComponent, MemoryId::mId_Factory)

public:
    // 16-bit indices reach 65536 vertices: 5461 shells of 12.
    static constexpr u32 MaxShells = 5461;
    static constexpr u32 PunchType = 4;
    typedef Vector<Bor_SpikyShellElement, MemoryId::mId_Vector> ElementList;

    ~Bor_SpikyShellTrapComponent() override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return true; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void Draw() override;
    void onActorLoaded(Pickable::HotReloadType type) override;

    // Lays the row out; with reset the shells are made anew, otherwise the
    // existing ones are moved (never more of them).
    void populate(bool reset);
    void updateAABB();
    void sendStim(Actor* victim, const Vec3d& direction);

    // The layout generator, seeded for an identifier's low word.
    void seed(u32 id);
    u32 nextU32();
    f32 nextFloat();

    const ElementList& getElements() const { return m_elements; }
    ElementList& getElements() { return m_elements; }
    u32 getIndexCount() const { return m_indexCount; }
    u32 getVertexCount() const { return m_vertexCount; }
    // Shells in each state.
    void countStates(u32& rest, u32& alert, u32& attack) const;
    // Punches sent since the load.
    u32 getPunchCount() const { return m_punchCount; }

private:
    const Bor_SpikyShellTrapComponent_Template* getTrapTemplate() const;
    void fitMesh();
    void releaseMesh();

    ElementList m_elements;
    ResourceID m_textureId;
    u32 m_x = 0, m_y = 0, m_z = 0;
    ZOK_Mesh m_mesh;
    ZOK_IndexBuffer* m_indexBuffer = nullptr;
    u32 m_indexCount = 0;
    u32 m_vertexCount = 0;
    u32 m_meshShells = 0;
    Vec3d m_lastLayoutPosition = Vec3d(0.f, 0.f, 0.f);
    u32 m_punchCount = 0;
};

} // namespace ZOK
