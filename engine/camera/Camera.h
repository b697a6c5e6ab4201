#pragma once
// The render camera: a perspective camera at `position` looking down the
// negative z axis at the 2D world, with a normalised viewport on the
// screen, a vertical field of view (the focale), near and far planes and an
// optional roll. apply() hands it to the renderer, which builds the view
// and projection from it and writes back its view data (look-at, frustum
// planes). Each frame startFrame derives, from the same projection (the
// renderer's unprojection when it holds this camera's matrices, the
// camera's own for a camera used without one), the rays through the
// viewport's side middles and corners; with them the
// engine tells which rectangle the camera sees at a depth and whether a box
// at a depth is visible, without a matrix:
//   - the rectangle seen on the plane z = 0 (never narrower than 40 nor
//     shorter than 20 when it has a size),
//   - the side points on z = 0 and the side slopes,
//   - unit rays through the four corners (top-left, top-right, bottom-left,
//     bottom-right),
//   - the half extents seen per unit of distance, and computeDeltaXY's
//     (deltaX, deltaY), which cells and visibility tests multiply by a
//     depth difference,
//   - the near plane and the four side planes of the frustum (normals
//     pointing out: a point p is inside when normal . p < constant).
// A rolled view (isRotated) takes its visible area square, a side of the
// screen's diagonal, so that the rolled picture's corners stay inside it.
//
// The screen size comes from the renderer (812 by 456 pixels on the
// console); without a renderer, or before it has a size, the console's.
#include "core/math/AABB.h"
#include "core/math/Geometry.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"
#include "core/string/String8.h"
#include "core/types.h"

namespace ZOK {

class GFXAdapter;

class Camera {
public:
    enum Mode : i32 { Mode_Game = 1, Mode_Sequence = 2 };
    enum Side : u32 { Side_Left = 0, Side_Right = 1, Side_Top = 2, Side_Bottom = 3, SideCount = 4 };
    enum Corner : u32 {
        Corner_TopLeft = 0,
        Corner_TopRight = 1,
        Corner_BottomLeft = 2,
        Corner_BottomRight = 3,
        CornerCount = 4
    };
    // The renderer's frustum planes: the four sides, then the near plane.
    static constexpr u32 FrustumPlaneCount = 5;
    static constexpr u32 Plane_Near = 4;

    static constexpr f32 ScreenWidth = 812.f;
    static constexpr f32 ScreenHeight = 456.f;
    static constexpr f32 DefaultFocale = 0.7853982f; // pi / 4
    static constexpr f32 MinRectWidth = 40.f;
    static constexpr f32 MinRectHeight = 20.f;
    // A side direction parallel to the plane z = 0 takes this z instead.
    static constexpr f32 MinSideZ = 0.0001f;

    Camera();

    void setMode(Mode mode) { m_mode = mode; }
    Mode getMode() const { return m_mode; }
    void forcePosition(const Vec3d& pos) { m_position = pos; }
    const Vec3d& getPosition() const { return m_position; }

    // Hands the position and the camera to the renderer's setCamera
    // (nothing without a renderer).
    void apply();
    // Aspect ratio = the viewport's size in pixels, width over height. A
    // viewport of no height (or not a number) keeps the previous ratio.
    void update(f32 dt);
    // The per-frame derivation (see the header comment).
    void startFrame();
    // deltaX = |tan(focale)|, deltaY = |tan(focale * screen height / screen width)|.
    void computeDeltaXY();
    // Copies every field into another camera.
    void copyTo(Camera& target) const;

    // The screen width and height in pixels: the renderer's when it has
    // one, else 812 by 456.
    static void getScreenSize(f32& width, f32& height);
    // The offset per unit of distance in front of the eye, on the plane
    // one unit away, of the screen point (sx, sy) in pixels, from the
    // focale, the aspect ratio and a screen of width by height pixels: what
    // the renderer's unprojection gives, for a camera used without one.
    // The roll plays no part.
    Vec2d unprojectPerDistance(f32 sx, f32 sy, f32 width, f32 height) const;
    // The same through the renderer's own unprojection (coord2DTo3D at
    // screen depth 0, the view without its translation) when the renderer
    // holds this camera's matrices, else unprojectPerDistance.
    Vec2d unprojectPerDistance(const GFXAdapter* renderer, f32 sx, f32 sy, f32 width, f32 height) const;

    // --- what the screen shows at a depth ---
    // The four corners seen at depth z, in the corner order; a corner whose
    // ray is parallel to the plane (z 0) leaves its output as it was.
    void getScreenCornersAtZ(f32 z, Vec2d* corners) const;
    // min = the bottom-left corner at z, max = the top-right one (each
    // (0, 0) when its ray is parallel to the plane).
    AABB getAABBatZ(f32 z) const;
    // Whether the eye's x and y lie inside the box grown on each side by
    // the half extents per unit of distance times (eye z - z); borders count.
    bool isRectVisible_NotInlined(const AABB& box, f32 z) const;

    // --- what the world reads ---
    // Per-distance half extents from computeDeltaXY.
    Vec2d getDeltaXY() const { return Vec2d(m_deltaX, m_deltaY); }
    // Half width and half height seen per unit of distance.
    const Vec2d& getHalfExtentPerDepth() const { return m_halfExtentPerDepth; }
    // The view at depth 0 as a box (min = left, bottom; max = right, top).
    AABB getRectAtZero() const { return AABB(Vec2d(m_rectLeft, m_rectBottom), Vec2d(m_rectRight, m_rectTop)); }
    // The same as a line of text, for the program's frame report.
    String8 getRectAtZeroText() const;
    const Plane& getNearPlane() const { return m_frustumPlanes[Plane_Near]; }
    const Plane& getSidePlane(u32 side) const { return m_frustumPlanes[side < SideCount ? side : 0]; }
    // When set the world projects the frustum at its smallest and largest
    // object depth too, not only at depth 0.
    i32 usesDepthRange() const { return m_useDepthRange; }
    void setUseDepthRange(i32 on) { m_useDepthRange = on ? 1 : 0; }

    // --- this frame's rays ---
    const Vec3d& getEyePosition() const { return m_eyePosition; }
    // Middle points of the viewport's sides on the plane z = 0.
    const Vec2d& getSidePoint(u32 side) const;
    // (x of the side's ray, 1 / z) for left and right, (y, 1 / z) for top
    // and bottom.
    const Vec2d& getSideSlope(u32 side) const;
    const Vec3d& getCornerRay(u32 corner) const { return m_cornerRays[corner < CornerCount ? corner : 0]; }

    // --- settings ---
    f32 getFocale() const { return m_focale; }
    void setFocale(f32 focale) { m_focale = focale; }
    f32 getAspectRatio() const { return m_aspectRatio; }
    f32 getNearPlaneDistance() const { return m_nearPlane; }
    void setNearPlaneDistance(f32 d) { m_nearPlane = d; }
    f32 getFarPlaneDistance() const { return m_farPlane; }
    void setFarPlaneDistance(f32 d) { m_farPlane = d; }
    void setViewport(const Vec2d& min, const Vec2d& max) {
        m_viewportMin = min;
        m_viewportMax = max;
    }
    const Vec2d& getViewportMin() const { return m_viewportMin; }
    const Vec2d& getViewportMax() const { return m_viewportMax; }

    // Roll around the view axis (radians) and whether it is in use.
    f32 getRollAngle() const { return m_rollAngle; }
    void setRollAngle(f32 angle) { m_rollAngle = angle; }
    i32 isRotated() const { return m_isRotated; }
    void setRotated(int on) { m_isRotated = on ? 1 : 0; }
    // The renderer rolls the view only for a rotated game camera whose near
    // plane is not forced.
    bool usesRotatedView() const { return m_isRotated && !m_forceNearPlane && m_mode == Mode_Game; }

    // --- the renderer's view data (written by its setCamera) ---
    // Forces the near plane to 1 (and keeps the view unrolled).
    i32 isNearPlaneForced() const { return m_forceNearPlane; }
    void setNearPlaneForced(int on) { m_forceNearPlane = on ? 1 : 0; }
    // The near distance the projection uses.
    f32 getEffectiveNearPlane() const { return m_forceNearPlane ? 1.f : m_nearPlane; }
    const Vec3d& getLookAtEye() const { return m_lookAtEye; }
    const Vec3d& getLookAtTarget() const { return m_lookAtTarget; }
    void setLookAt(const Vec3d& eye, const Vec3d& target) {
        m_lookAtEye = eye;
        m_lookAtTarget = target;
    }
    // The view's frame axes (x, y, z).
    const Vec3d& getViewAxis(u32 axis) const { return m_viewAxes[axis < 3 ? axis : 0]; }
    void setViewAxes(const Vec3d& x, const Vec3d& y, const Vec3d& z) {
        m_viewAxes[0] = x;
        m_viewAxes[1] = y;
        m_viewAxes[2] = z;
    }
    f32 getRendererValue(u32 i) const { return m_rendererValues[i < 2 ? i : 0]; }
    void setRendererValue(u32 i, f32 v) {
        if (i < 2)
            m_rendererValues[i] = v;
    }
    // left, right, top, bottom, near; each (outward normal, constant).
    const Plane& getFrustumPlane(u32 i) const { return m_frustumPlanes[i < FrustumPlaneCount ? i : 0]; }
    void setFrustumPlane(u32 i, const Plane& plane) {
        if (i < FrustumPlaneCount)
            m_frustumPlanes[i] = plane;
    }

    // A second x/y point that replaces the position's x/y as the reference
    // of a screen-to-world conversion while its flag is set.
    void setAspectRatio(f32 aspect) { m_aspectRatio = aspect; }
    i32 m_useReferenceXY = 0;
    Vec2d m_referenceXY;

    ZOK_ENGINE_ALLOCATION()

private:
    // The viewport in pixels on a screen of w by h (step 3 of startFrame).
    void viewportPixels(f32 w, f32 h, f32 rectW, f32 rectH, f32& x0, f32& y0, f32& x1, f32& y1) const;
    // The point on z = 0 seen through the screen point: the position plus
    // its offset per unit of distance times the position's z.
    Vec2d pointAtZero(const GFXAdapter* renderer, f32 sx, f32 sy, f32 w, f32 h) const;
    // apply(); the renderer when it then holds this camera's matrices, else null.
    const GFXAdapter* applyForRays();

    f32 m_rectLeft, m_rectTop, m_rectRight, m_rectBottom; // what the screen shows at z = 0
    f32 m_nearPlane;
    f32 m_farPlane;
    Vec2d m_viewportMin; // fractions of the screen, top-left
    Vec2d m_viewportMax; // bottom-right
    f32 m_aspectRatio;
    f32 m_focale;
    Vec2d m_edgeLeft, m_edgeRight, m_edgeTop, m_edgeBottom; // side middles on z = 0
    Vec3d m_eyePosition;
    Vec2d m_slopeLeft, m_slopeRight; // (x, 1 / z) of the side's ray
    Vec2d m_slopeTop, m_slopeBottom; // (y, 1 / z) of the side's ray
    Vec3d m_cornerRays[CornerCount]; // unit rays from the eye
    // The renderer's view data.
    Vec3d m_lookAtTarget;
    i32 m_forceNearPlane;
    f32 m_rendererValues[2];
    Vec3d m_lookAtEye;
    Vec3d m_viewAxes[3];
    Plane m_frustumPlanes[FrustumPlaneCount];
    Vec2d m_halfExtentPerDepth;
    Mode m_mode;
    f32 m_deltaX;
    f32 m_deltaY;
    Vec3d m_position;
    f32 m_rollAngle;
    i32 m_isRotated;
    i32 m_useDepthRange;
};

} // namespace ZOK
