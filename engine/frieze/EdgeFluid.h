#pragma once
// A fluid edge as the depth-sorted pass reaches it (kind 18): the draw
// record that the frieze queues and the immediate draw. The fluid geometry
// comes with the fluid friezes; until then Draw draws nothing.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/memory/Memory.h"

namespace ZOK {

struct EdgeData {
    Vec2d m_pos;
    Vec2d m_size;
};

class ArchiveMemory;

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

class EdgeFluid {
public:
    // Draws one fluid edge at once.
    void Draw(const EdgeData* data, const Vec2d& offset, const Vector<FluidFriseLayer>& layers);
};

// What the frieze queues as kind 18, in this order.
struct EdgeFluidDrawRecord {
    EdgeFluid* m_fluid = nullptr;
    EdgeData m_data;
    Color m_color;
    Vec2d m_offset;
    Vector<FluidFriseLayer> m_layers;

    ZOK_ENGINE_ALLOCATION()
};

} // namespace ZOK
