#pragma once
// A fluid edge as the depth-sorted pass reaches it (kind 18): the draw
// record that the frieze queues and the immediate draw. The fluid geometry
// comes with the fluid friezes; until then Draw draws nothing.
#include "core/container/Vector.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/memory/Memory.h"

namespace ZOK {

struct EdgeData {
    Vec2d m_pos;
    Vec2d m_size;
};

struct FluidFriseLayer {
    f32 m_height = 0.f;
    u32 m_color = 0xFFFFFFFF;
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
