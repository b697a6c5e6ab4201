#pragma once
// A ribbon left behind a moving point: each frame its owner adds the point's
// position; the trail keeps the last N positions in a ring, gives each a
// width, an alpha and a texture coordinate along the ribbon, and writes a
// textured strip through them into its mesh. The depth-sorted pass reaches
// it as kind 16: directDraw, then the mesh drawn at once.
//
// The renderer's grid index buffer of the strip has 128 rows: at most the
// newest 129 points are drawn, the rest are counted (getPointsNotDrawn).
#include "core/container/SafeArray.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/AABB.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"
#include "core/types.h"
#include "engine/adapters/GFXAdapterParts.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class CSerializerObject;
enum ESerializeFlags : u32;

// The trail's parameters. Positional: the field order is the format.
class Trail_Template {
public:
    static constexpr u32 BlendModeCount = 20;

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    // The twelve fields; a blend mode outside the 20 kept values reads as
    // the default.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    Path m_texture;
    u32 m_pointCount = 1;
    f32 m_fadeTime = 1.f;
    f32 m_startWidth = 1.f;
    f32 m_endWidth = 0.f;
    f32 m_startAlpha = 1.f;
    f32 m_endAlpha = 1.f;
    f32 m_normalSmoothing = 0.f;
    f32 m_fadeDistance = 0.f;
    u32 m_blendMode = 2;
    Color m_color = Color(1.f, 1.f, 1.f, 1.f);
    StringID m_name;

    ZOK_ENGINE_ALLOCATION()
};

class Trail {
public:
    // Rows of the renderer's strip grid: one fewer than the points drawn.
    static constexpr u32 GridRows = 128;

    struct Point {
        Vec3d m_pos;
        Vec2d m_normal;
        f32 m_width = 0.f;
        Vec2d m_uv0;
        Vec2d m_uv1;
        f32 m_alpha = 0.f;
        i32 m_life = 0;
    };

    explicit Trail(const Trail_Template* tpl = nullptr) : m_template(tpl) {}
    // A copy has the points and settings but a mesh of its own (initMesh).
    Trail(const Trail& other);
    Trail& operator=(const Trail& other);
    ~Trail();

    void setTemplate(const Trail_Template* tpl) { m_template = tpl; }
    const Trail_Template* getTemplate() const { return m_template; }

    void initData();
    void initMesh();
    void addPoint(const Vec3d& position, f32 angle);
    void update();
    void updateAABB(AABB& box) const;
    // Writes the strip into the mesh: 1 when there is something to draw.
    int directDraw();
    void setColor(const Color& color);
    void startFade();
    // One fade step: 0 once faded out.
    int fade(f32 dt);
    void clear();

    ZOK_Mesh& getMesh() { return m_mesh; }
    const Point& getPoint(u32 index) const { return m_points[index]; }
    u32 getPointCount() const { return m_count; }
    u32 getHead() const { return m_head; }
    const Color& getColor() const { return m_color; }
    // Points written by the last directDraw, and those it left out.
    u32 getPointsWritten() const { return m_pointsWritten; }
    u32 getPointsNotDrawn() const { return m_pointsNotDrawn; }

    u32 m_subdivisions = 4;
    u32 m_gridRows = GridRows;
    ResourceID m_texture;
    f32 m_widthScale = 1.f;
    int m_screenMode = 0;
    f32 m_alphaMultiplier = 1.f;
    f32 m_fadeTimer = 0.f;
    int m_shrink = 0;
    int m_colorOverride = 0;
    Color m_overrideColor = Color(1.f, 1.f, 1.f, 1.f);

    ZOK_ENGINE_ALLOCATION()

private:
    u32 ringSize() const;
    f32 effectiveWidthScale() const;
    void copyFrom(const Trail& other);

    const Trail_Template* m_template;
    Color m_color = Color(1.f, 1.f, 1.f, 1.f);
    u32 m_count = 0;
    u32 m_head = 0;
    SafeArray<Point, 8, MemoryId::mId_GraphicVertex> m_points;
    ZOK_Mesh m_mesh;
    u32 m_pointsWritten = 0;
    u32 m_pointsNotDrawn = 0;
};

} // namespace ZOK
