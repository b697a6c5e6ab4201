#pragma once
// One point of a collision polyline and the edge that runs from it to the
// next point. Only the position, hole mode, border scale and texture-switch
// flag are stored in data (20 bytes in binary streams: x, y, hole mode,
// scale, switch); vector, direction and length are recomputed by the point
// list and the game material is set by the owner.
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"

namespace ZOK {

class CSerializerObject;

class PolyLineEdge {
public:
    // Bit flags: bit 0 no collision, bit 1 not drawn.
    enum HoleMode : int { Hole_None = 0, Hole_Collision = 1, Hole_Visual = 2, Hole_Both = 3 };

    // A new point at (0, 0): zero vectors and length, no hole, no texture
    // switch, invalid material, scale 1.
    PolyLineEdge() : PolyLineEdge(Vec2d()) {}
    explicit PolyLineEdge(const Vec2d& pos)
        : m_vector(), m_direction(), m_length(0.f), m_holeMode(Hole_None), m_switchTexture(0), m_pos(pos),
          m_gameMaterial(), m_scale(1.f) {}
    virtual ~PolyLineEdge() {}

    // Object group around SerializeImpl.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    // Position (flags 0xF3), then hole mode, scale and texture switch (0xC3).
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    const Vec2d& getPos() const { return m_pos; }
    void setPos(const Vec2d& pos) { m_pos = pos; }
    const Vec2d& getVector() const { return m_vector; }
    const Vec2d& getDirection() const { return m_direction; }
    f32 getLength() const { return m_length; }
    HoleMode getHoleMode() const { return m_holeMode; }
    void setHoleMode(HoleMode mode) { m_holeMode = mode; }
    const StringID& getGameMaterial() const { return m_gameMaterial; }
    void setGameMaterial(const StringID& id) { m_gameMaterial = id; }
    f32 getScale() const { return m_scale; }
    void setScale(f32 scale) { m_scale = scale; }
    i32 getSwitchTexture() const { return m_switchTexture; }
    void setSwitchTexture(i32 on) { m_switchTexture = on; }

    // vector = next - this; length and direction from it (direction (0, 0)
    // for a zero-length edge).
    void computeEdgeTo(const Vec2d& next);

    Vec2d m_vector;    // next point minus this one
    Vec2d m_direction; // m_vector / m_length, or (0, 0)
    f32 m_length;
    HoleMode m_holeMode;
    i32 m_switchTexture; // the frieze switches texture here
    Vec2d m_pos;
    StringID m_gameMaterial;
    f32 m_scale; // frieze border scale at the point
};

} // namespace ZOK
