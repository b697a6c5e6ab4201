#pragma once
// The render camera: a perspective camera at `position` looking down the
// negative z axis at the 2D world, with a vertical field of view (the
// focale), a near plane and an aspect ratio. Each frame startFrame derives
// what the world's cell streaming and the visibility tests read: the
// rectangle the screen shows on the plane z = 0, the near plane and the four
// side planes of the frustum (normals pointing out: a point p is inside
// when normal . p < constant), the half extents seen per unit of distance,
// and computeDeltaXY's per-distance half extents (deltaX, deltaY), which
// the cells and the visibility tests multiply by a depth difference.
//
// The renderer's screen is 812 by 456 pixels; the frustum is derived here
// from the projection that the renderer builds from the same values.
#include "core/math/AABB.h"
#include "core/math/Geometry.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"
#include "core/types.h"

namespace ZOK {

class Camera {
public:
    enum Mode : i32 { Mode_Game = 1, Mode_Sequence = 2 };
    enum Side : u32 { Side_Left = 0, Side_Right = 1, Side_Top = 2, Side_Bottom = 3, SideCount = 4 };

    static constexpr f32 ScreenWidth = 812.f;
    static constexpr f32 ScreenHeight = 456.f;
    static constexpr f32 DefaultFocale = 0.7853982f; // pi / 4
    static constexpr f32 MinRectWidth = 40.f;
    static constexpr f32 MinRectHeight = 20.f;

    Camera();

    void setMode(Mode mode) { m_mode = mode; }
    Mode getMode() const { return m_mode; }
    void forcePosition(const Vec3d& pos) { m_position = pos; }
    const Vec3d& getPosition() const { return m_position; }

    // Aspect ratio = the viewport's size in pixels, width over height.
    void update(f32 dt);
    // The per-frame derivation (see the header comment).
    void startFrame();
    // deltaX = |tan(focale)|, deltaY = |tan(focale * screen height / screen width)|.
    void computeDeltaXY();

    // --- what the world reads ---
    // Per-distance half extents from computeDeltaXY.
    Vec2d getDeltaXY() const { return Vec2d(m_deltaX, m_deltaY); }
    // Half width and half height seen per unit of distance.
    const Vec2d& getHalfExtentPerDepth() const { return m_halfExtentPerDepth; }
    // The view at depth 0 as a box (min = left, bottom; max = right, top).
    AABB getRectAtZero() const { return AABB(Vec2d(m_rectLeft, m_rectBottom), Vec2d(m_rectRight, m_rectTop)); }
    const Plane& getNearPlane() const { return m_nearClip; }
    const Plane& getSidePlane(u32 side) const { return m_sides[side]; }
    // When set the world projects the frustum at its smallest and largest
    // object depth too, not only at depth 0.
    i32 usesDepthRange() const { return m_useDepthRange; }
    void setUseDepthRange(i32 on) { m_useDepthRange = on ? 1 : 0; }

    // --- settings ---
    f32 getFocale() const { return m_focale; }
    void setFocale(f32 focale) { m_focale = focale; }
    f32 getAspectRatio() const { return m_aspectRatio; }
    f32 getNearPlaneDistance() const { return m_nearPlane; }
    void setNearPlaneDistance(f32 d) { m_nearPlane = d; }
    f32 getFarPlaneDistance() const { return m_farPlane; }
    void setViewport(const Vec2d& min, const Vec2d& max) {
        m_viewportMin = min;
        m_viewportMax = max;
    }

    // --- what the renderer reads and writes when the camera is applied ---
    // Near plane forced to 1 (and no rolled view); the roll set by the
    // cinematics; the look-at eye and target and the frustum planes (left,
    // right, top, bottom, near; normal and distance) the renderer writes
    // back; a second x/y point that replaces the position's x/y as the
    // reference of a screen-to-world conversion when its flag is set.
    enum RenderPlane : u32 { Plane_Left = 0, Plane_Right, Plane_Top, Plane_Bottom, Plane_Near, RenderPlaneCount };
    const Vec2d& getViewportMin() const { return m_viewportMin; }
    const Vec2d& getViewportMax() const { return m_viewportMax; }
    void setAspectRatio(f32 aspect) { m_aspectRatio = aspect; }
    void setFarPlaneDistance(f32 d) { m_farPlane = d; }
    i32 m_forceNearPlaneOne = 0;
    i32 m_rotationEnabled = 0;
    f32 m_rotationAngle = 0.f;
    Vec3d m_lookAtEye;
    Vec3d m_lookAtTarget;
    Plane m_renderPlanes[RenderPlaneCount];
    i32 m_useReferenceXY = 0;
    Vec2d m_referenceXY;

    ZOK_ENGINE_ALLOCATION()

private:
    f32 m_rectLeft, m_rectTop, m_rectRight, m_rectBottom; // what the screen shows at z = 0
    f32 m_nearPlane;
    f32 m_farPlane;
    Vec2d m_viewportMin;
    Vec2d m_viewportMax;
    f32 m_aspectRatio;
    f32 m_focale;
    Vec3d m_eyePosition;
    Plane m_nearClip;         // the frustum's near plane
    Plane m_sides[SideCount]; // left, right, top, bottom
    Vec2d m_halfExtentPerDepth;
    Mode m_mode;
    f32 m_deltaX;
    f32 m_deltaY;
    Vec3d m_position;
    i32 m_useDepthRange;
};

} // namespace ZOK
