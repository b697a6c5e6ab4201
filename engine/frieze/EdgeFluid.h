#pragma once
// The pieces of a liquid surface: a layer as the configuration gives it,
// one edge fluid (a strip of up to 128 simulated segments cut from one edge
// of a water or string frieze) and the drawing levels that the frieze
// queues as renderer kind 18. DataFluid (DataFluid.h) owns them.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/AABB.h"
#include "core/math/AABBBuilder.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"
#include "engine/adapters/GFXTypes.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

// What the drawing of one level needs.
struct EdgeData {
    f32 m_weight = 1.f;   // factor of the heights
    f32 m_levelPos = 0.f; // offsets of the level are per unit of it
    i32 m_side = 0;       // 0 a level of the strip itself, -1 or +1 a side level
    i32 m_hasSideLevels = 0;
    f32 m_sizeA = 1.f;
    f32 m_sizeB = 1.f;
    f32 m_depthOffset = 0.f;
};

class ArchiveMemory;
class FriseConfig;
class PolyLine;

// One layer of a fluid or string surface, as the frieze configuration file
// gives it (nine fields in the file, in the order serialize reads them).
struct FluidFriseLayer {
    FluidFriseLayer();

    // Reading sets the two material ids from their paths.
    void serialize(ArchiveMemory& archive);
    // The file's fields equal.
    bool sameData(const FluidFriseLayer& o) const;

    f32 m_gameMaterialHeight; // a point at least this high takes the layer's material; MTH_HUGE never
    Color m_color;
    Path m_gameMaterial;
    Path m_backGameMaterial;
    f32 m_collisionHeight; // exactly -1000: the simulated height is kept
    f32 m_collisionHeightMultiplier;
    i32 m_borderMargin;
    i32 m_mirrorBack;
    i32 m_useBorderHeight;
    f32 m_borderHeight;
    StringID m_gameMaterialId;
    StringID m_backGameMaterialId;
};

// A straight line sampled into points: a collision side or the visual line
// of an edge fluid.
struct EdgeProcessData {
    // Collision line: index of its polyline in the frieze's collision list
    // (0 before it is made, -1 no collision). Visual line: the edge index.
    i32 m_index = -1;
    u32 m_firstPoint = 0; // visual line: its points in the visual polyline
    u32 m_lastPoint = 0;
    Vec2d m_start;
    Vec2d m_stop;
    Vec2d m_step; // (stop - start) / count
    u32 m_count = 1;
    Vec2d m_normal; // left normal of the step, (0, 0) for a zero step

    // The line from start to stop in count steps (at least 1).
    void set(const Vec2d& start, const Vec2d& stop, u32 count);
};

class EdgeFluid {
public:
    static constexpr u32 MaxSegments = 128;
    static constexpr u32 PointCount = MaxSegments + 1; // every height array, whatever N
    static constexpr u32 DrawPointCount = 130;         // the draw buffer
    static constexpr u32 LayerCount = 3;
    // updateData flags.
    enum : u32 { Update_Length = 1, Update_Visual = 2, Update_Collision = 4 };

    EdgeFluid();

    // Simulated points per polyline point: a step below 1 is taken as 1.
    static u32 polylineStep(const FriseConfig* config);

    // Recomputes what the flags ask from the corners: length, angle and
    // segment count (1); the visual line (2); the collision lines (4).
    void updateData(const FriseConfig* config, u32 flags);
    // Appends the points of the visual line (flag 2) or of collision line
    // side (flag 4) to the polyline; the builder, when given, takes the
    // line's start and, for a collision line, its stop.
    void fillPolyline(PolyLine* polyline, AABBBuilder* builder, u32 flags, u32 side) const;
    // Draws one level now through the renderer's fluid primitive.
    void Draw(EdgeData* data, const Vec2d& friezePos, const Vector<FluidFriseLayer>& layers);
    // The sum of the first layers' heights at a point (0 for missing arrays).
    f32 getHeightSum(u32 point, u32 layers) const;

    Vec2d m_pos[4]; // lower start, upper start, lower end, upper end (frieze-local)
    Vec2d m_uv[4];
    u32 m_colors[12]; // four per layer: start lower, start upper, end lower, end upper
    ResourceID m_texture;
    GFX_BLENDMODE m_blendMode;
    Vec2d m_uvScroll; // per second
    u32 m_capacity;
    f32 m_depth;
    Vector<Vec2d> m_heights[LayerCount]; // (velocity, height) per point
    Vector<u8> m_stampA;                 // layer drawn at each point
    Vector<u8> m_stampB;                 // layer whose collision a point takes
    u32 m_segmentCount;                  // N, 1..128
    f32 m_length;
    f32 m_heightStart;
    f32 m_angle;
    Vec3d m_levelOffset;
    Vec2d m_levelUvOffset;
    EdgeProcessData m_collisionLines[2]; // the second for strings only
    EdgeProcessData m_visualLine;
    AABB m_aabb;
};

// One drawn copy of an edge fluid: the record the frieze queues as kind 18.
struct EdgeFluidLevel {
    EdgeFluid* m_edgeFluid = nullptr;
    EdgeData m_data;
    Color m_colorFactor;
    Vec2d m_friezePos;
    Vector<FluidFriseLayer> m_layers;

    // The depth at which the level is sorted and culled.
    f32 getDepth() const;

    ZOK_ENGINE_ALLOCATION()
};

} // namespace ZOK
