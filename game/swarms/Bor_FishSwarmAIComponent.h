#pragma once
// A school of small sprite fish filling a rectangle of water centred on its
// actor: one fish per grid cell, cruising left and right in rows, turning
// back at the side edges, rippling up and down in groups, scattering from
// near players (harder from fast ones) and drifting back to their rows; the
// whole school bobs with its actor. The fish are split between two layers,
// each one quad batch on the atlas texture with its own depth, tint and fog
// colour. Decoration only: no damage dealt or taken. It keeps the game AI
// base's update, hit and event handling and runs no behaviour of its own.
//
// Template record: the game AI base's fields, then the 29 fields of
// Bor_FishSwarmAIComponent_Template in their declared order.
// Instance record (after the AI base's instance fields): area width and
// height, then the four colours (first layer, its fog, second layer, its
// fog), each written as every colour is.
// Limits: a count (waves, looks, frames per look, frame period) of 0 reads
// as 1; a cell size not above 0, or a grid past MaxFish cells, is refused on
// load (no fish, logged); a cell index past the atlas's cells is taken
// modulo its cell count. Nothing is saved: the school restarts from its grid
// when its actor is loaded again. Main thread only.
#include <vector>

#include "core/file/Path.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "engine/display/AtlasDynamicObject.h"
#include "game/ai/Bor_AIComponent.h"

namespace ZOK {

class ResourceID;

class Bor_FishSwarmAIComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_FishSwarmAIComponent_Template, Bor_AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_FishSwarmAIComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    const Path& getPathAtlas() const { return m_pathAtlas; }

    Path m_pathAtlas; // the texture whose UV atlas holds the fish
    f32 m_secondLayerZOffset = 1.f;
    f32 m_cellWidth = 1.f; // one fish per cell
    f32 m_cellHeight = 1.f;
    f32 m_cruiseSpeedMin = 2.f;
    f32 m_cruiseSpeedMax = 4.f;
    f32 m_avoidRadius = 1.f;
    f32 m_fleeSpeedMin = 4.f; // push from a slow player
    f32 m_fleeSpeedMax = 8.f; // from a fast one
    u32 m_waveCount = 5;      // ripple groups
    f32 m_waveAmplitudeMin = 0.f;
    f32 m_waveAmplitudeMax = 0.5f;
    f32 m_waveFrequencyMin = 2.f; // radians per second
    f32 m_waveFrequencyMax = 2.f;
    f32 m_waveTimeOffsetMin = 2.f; // seconds
    f32 m_waveTimeOffsetMax = 5.f;
    f32 m_spriteWidth = 1.f;
    f32 m_spriteHeight = 1.f;
    f32 m_scaleMin = 1.f;
    f32 m_scaleMax = 1.f;
    u32 m_variantCount = 1;     // looks in the atlas
    u32 m_framesPerVariant = 1; // animation frames of each look
    u32 m_framePeriod = 2;      // update frames between two animation steps
    f32 m_positionSmoothing = 0.1f;
    f32 m_angleSmoothing = 0.1f;
    f32 m_bobAmplitudeMin = 0.5f;
    f32 m_bobAmplitudeMax = 0.5f;
    f32 m_bobFrequencyMin = 2.f; // radians per second
    f32 m_bobFrequencyMax = 2.f;
};

class Bor_FishSwarmAIComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_FishSwarmAIComponent, Bor_AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_FishSwarmAIComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 PlayerSlotCount = 4;
    // The largest grid a school is built on.
    static constexpr u32 MaxFish = 16384;

    // One fish; positions are from the actor.
    struct SwarmObj {
        Vec2d pos;         // smoothed
        Vec2d home;        // steered, integrated from the velocity
        Vec2d drawPos;     // pos plus the group's ripple
        Vec2d prevDrawPos; // last frame's
        Vec2d velocity;
        Vec2d cruiseDir; // (1, 0) or (-1, 0)
        f32 cruiseSpeed = 0.f;
        f32 rowY = 0.f;
        f32 scale = 1.f;
        f32 flip = -1.f; // -1 going to +x at the start, +1 to -x; mirrors the sprite
        f32 angle = 0.f; // radians
        u8 group = 0;
        u8 variant = 0;
        u8 frame = 0;
    };
    // One ripple group.
    struct Wave {
        f32 value = 0.f; // the current vertical offset
        f32 amplitude = 0.f;
        f32 frequency = 0.f;
        f32 timeOffset = 0.f;
    };
    // One player as the fish see it.
    struct PlayerInfo {
        Vec2d pos;
        f32 speed = 0.f;   // on its polyline mover; 0 without one
        f32 present = 0.f; // 1 for a live player
    };

    Bor_FishSwarmAIComponent();
    ~Bor_FishSwarmAIComponent() override;

    bool needsDraw() const override { return true; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void Draw() override;
    void onActorLoaded(Pickable::HotReloadType type) override;

    // Builds the school on its grid (load does).
    void init();
    // One layer's frame with the given player slots (Update gathers them).
    void updateLayer(std::vector<SwarmObj>& layer, f32 dt);
    // Both batches on this texture (tests, tools); the UV corners are read
    // again from its atlas.
    void setAtlasTexture(const ResourceID& texture);
    // The instance values, for the level writers (before the load).
    void setArea(f32 width, f32 height) {
        m_areaWidth = width;
        m_areaHeight = height;
    }
    void setLayerColors(const Color& first, const Color& firstFog, const Color& second, const Color& secondFog) {
        m_firstLayerColor = first;
        m_firstLayerFogColor = firstFog;
        m_secondLayerColor = second;
        m_secondLayerFogColor = secondFog;
    }

    // The template's counts as the school reads them (0 as 1).
    u32 waveCount() const;
    u32 variantCount() const;
    u32 framesPerVariant() const;
    u32 framePeriod() const;

    // --- for the tests and the report ---
    const std::vector<SwarmObj>& getFirstLayer() const { return m_firstLayer; }
    const std::vector<SwarmObj>& getSecondLayer() const { return m_secondLayer; }
    std::vector<SwarmObj>& firstLayer() { return m_firstLayer; }
    std::vector<SwarmObj>& secondLayer() { return m_secondLayer; }
    const std::vector<Wave>& getWaves() const { return m_waves; }
    PlayerInfo* playerSlots() { return m_players; }
    u32 getObjCount() const { return m_objCount; }
    u32 getUVCellCount() const { return m_uvCellCount; }
    const std::vector<Vec2d>& getUVs() const { return m_uvs; }
    f32 getBobAmplitude() const { return m_bobAmplitude; }
    f32 getBobFrequency() const { return m_bobFrequency; }
    f32 getTime() const { return m_time; }
    u32 getFrameCounter() const { return m_frameCounter; }
    f32 getAreaWidth() const { return m_areaWidth; }
    f32 getAreaHeight() const { return m_areaHeight; }
    const Color& getFirstLayerColor() const { return m_firstLayerColor; }
    const Color& getFirstLayerFogColor() const { return m_firstLayerFogColor; }
    const Color& getSecondLayerColor() const { return m_secondLayerColor; }
    const Color& getSecondLayerFogColor() const { return m_secondLayerFogColor; }
    const AtlasDynamicObject& getFirstLayerAtlas() const { return m_firstLayerAtlas; }
    const AtlasDynamicObject& getSecondLayerAtlas() const { return m_secondLayerAtlas; }
    // Fish whose home is further than `distance` from its row (both layers).
    u32 countOffRow(f32 distance) const;
    // The atlas cell a fish shows.
    u32 cellOf(const SwarmObj& fish) const;

private:
    const Bor_FishSwarmAIComponent_Template* tpl() const;
    void readUVs();
    void gatherPlayers();
    void writeLayer(AtlasDynamicObject& batch, const std::vector<SwarmObj>& layer);

    u32 m_frameCounter = 0;
    f32 m_time = 0.f;
    u32 m_uvCellCount = 0;
    AtlasDynamicObject m_firstLayerAtlas;
    AtlasDynamicObject m_secondLayerAtlas;
    u32 m_objCount = 0;
    f32 m_areaWidth = 10.f;
    f32 m_areaHeight = 10.f;
    std::vector<Vec2d> m_uvs; // four corners per cell, in cell order
    std::vector<SwarmObj> m_firstLayer;
    std::vector<SwarmObj> m_secondLayer;
    f32 m_bobAmplitude = 0.f;
    f32 m_bobFrequency = 0.f;
    std::vector<Wave> m_waves;
    Color m_firstLayerColor = Color(1.f, 1.f, 1.f, 1.f);
    Color m_firstLayerFogColor = Color(0.f, 0.f, 0.f, 0.f);
    Color m_secondLayerColor = Color(1.f, 1.f, 1.f, 1.f);
    Color m_secondLayerFogColor = Color(0.f, 0.f, 0.f, 0.f);
    PlayerInfo m_players[PlayerSlotCount];
};

} // namespace ZOK
