#include "engine/camera/Camera.h"

#include <cmath>
#include <cstdio>

#include "engine/adapters/GFXAdapter.h"

namespace ZOK {

Camera::Camera()
    : m_rectLeft(0.f), m_rectTop(0.f), m_rectRight(0.f), m_rectBottom(0.f), m_nearPlane(1.f), m_farPlane(10000.f),
      m_viewportMin(0.f, 0.f), m_viewportMax(1.f, 1.f), m_aspectRatio(1.f), m_focale(DefaultFocale), m_edgeLeft(),
      m_edgeRight(), m_edgeTop(), m_edgeBottom(), m_eyePosition(), m_slopeLeft(), m_slopeRight(), m_slopeTop(),
      m_slopeBottom(), m_cornerRays(), m_lookAtTarget(), m_forceNearPlane(0), m_rendererValues{0.f, 0.f}, m_lookAtEye(),
      m_viewAxes(), m_frustumPlanes(), m_halfExtentPerDepth(), m_mode(Mode_Game), m_deltaX(0.f), m_deltaY(0.f),
      m_position(0.f, 0.f, 150.f), m_rollAngle(0.f), m_isRotated(0), m_useDepthRange(0) {
    setMode(Mode_Game);
}

void Camera::getScreenSize(f32& width, f32& height) {
    width = ScreenWidth;
    height = ScreenHeight;
    // Before the renderer opens its screen it has no size: the console's.
    if (const GFXAdapter* gfx = GFXAdapter::instance())
        if (gfx->getScreenWidth() && gfx->getScreenHeight()) {
            width = f32(gfx->getScreenWidth());
            height = f32(gfx->getScreenHeight());
        }
}

void Camera::apply() {
    // Start-up makes the renderer; the camera, cell and world tests build none.
    if (GFXAdapter* gfx = GFXAdapter::instance())
        gfx->setCamera(m_position.x, m_position.y, m_position.z, this);
}

void Camera::update(f32) {
    f32 screenW, screenH;
    getScreenSize(screenW, screenH);
    const f32 w = std::fabs(m_viewportMax.x - m_viewportMin.x) * screenW;
    const f32 h = std::fabs(m_viewportMax.y - m_viewportMin.y) * screenH;
    // No height (or a viewport that is not a number): the ratio stays.
    if (!(h > 0.f))
        return;
    const f32 ratio = w / h;
    if (std::isfinite(ratio))
        m_aspectRatio = ratio;
}

void Camera::computeDeltaXY() {
    f32 screenW, screenH;
    getScreenSize(screenW, screenH);
    m_deltaX = std::fabs(std::tan(m_focale));
    m_deltaY = std::fabs(std::tan(m_focale * screenH / screenW));
}

void Camera::copyTo(Camera& target) const {
    if (&target != this)
        target = *this;
}

Vec2d Camera::unprojectPerDistance(f32 sx, f32 sy, f32 width, f32 height) const {
    // The projection's half extents one unit in front of the eye, then the
    // screen point as a fraction of them (screen y grows downwards).
    const f32 ty = std::fabs(std::tan(0.5f * m_focale));
    const f32 tx = m_aspectRatio * ty;
    const f32 nx = 2.f * sx / width - 1.f;
    const f32 ny = 1.f - 2.f * sy / height;
    return Vec2d(nx * tx, ny * ty);
}

void Camera::viewportPixels(f32 w, f32 h, f32 rectW, f32 rectH, f32& x0, f32& y0, f32& x1, f32& y1) const {
    // Centred on the viewport; its size taken on a screen of rectW by
    // rectH (the screen itself, or the diagonal square of a rolled view).
    const f32 cx = 0.5f * (m_viewportMin.x + m_viewportMax.x) * w;
    const f32 cy = 0.5f * (m_viewportMin.y + m_viewportMax.y) * h;
    const f32 hw = 0.5f * (m_viewportMax.x - m_viewportMin.x) * rectW;
    const f32 hh = 0.5f * (m_viewportMax.y - m_viewportMin.y) * rectH;
    x0 = cx - hw;
    x1 = cx + hw;
    y0 = cy - hh;
    y1 = cy + hh;
}

Vec2d Camera::unprojectPerDistance(const GFXAdapter* renderer, f32 sx, f32 sy, f32 width, f32 height) const {
    if (!renderer)
        return unprojectPerDistance(sx, sy, width, height);
    // Screen depth 0 is the near plane: the offset there over the near
    // distance is the offset one unit away.
    Vec2d o;
    renderer->coord2DTo3D(Vec2d(sx, sy), 0.f, o, true);
    const f32 nearPlane = getEffectiveNearPlane();
    return Vec2d(o.x / nearPlane, o.y / nearPlane);
}

const GFXAdapter* Camera::applyForRays() {
    GFXAdapter* gfx = GFXAdapter::instance();
    if (gfx)
        gfx->forgetCameraMatrices();
    apply();
    // A renderer without a screen size, or one that did not build this
    // camera's matrices, leaves the rays to the camera.
    if (!gfx || gfx->getMatrixCamera() != this || !gfx->getScreenWidth() || !gfx->getScreenHeight())
        return nullptr;
    return gfx;
}

Vec2d Camera::pointAtZero(const GFXAdapter* renderer, f32 sx, f32 sy, f32 w, f32 h) const {
    const Vec2d o = unprojectPerDistance(renderer, sx, sy, w, h);
    return Vec2d(m_position.x + o.x * m_position.z, m_position.y + o.y * m_position.z);
}

namespace {

// The unit direction from the eye to a point on z = 0 (zero stays zero).
Vec3d cameraRayTo(const Vec3d& eye, const Vec2d& point) {
    Vec3d d(point.x - eye.x, point.y - eye.y, 0.f - eye.z);
    d.normalize();
    return d;
}

// (along, 1 / z) of a side's direction; a direction parallel to the plane
// takes the smallest z instead of 0.
Vec2d cameraSideSlope(const Vec3d& eye, const Vec2d& point, bool horizontal) {
    Vec3d d = cameraRayTo(eye, point);
    if (d.z == 0.f)
        d.z = Camera::MinSideZ;
    return Vec2d(horizontal ? d.x : d.y, 1.f / d.z);
}

// Outward plane through the eye: inside is normal . p < constant.
Plane cameraPlaneThroughEye(const Vec3d& normal, const Vec3d& eye) {
    Vec3d n = normal;
    n.normalize();
    return Plane(n, n.dot(eye));
}

} // namespace

void Camera::startFrame() {
    const GFXAdapter* renderer = applyForRays();
    m_eyePosition = m_position;

    f32 w, h;
    getScreenSize(w, h);
    // A rolled view covers the square of the screen's diagonal.
    f32 rectW = w, rectH = h;
    if (m_isRotated) {
        rectW = std::sqrt(w * w + h * h);
        rectH = rectW;
    }
    f32 x0, y0, x1, y1;
    viewportPixels(w, h, rectW, rectH, x0, y0, x1, y1);
    const f32 cx = 0.5f * (x0 + x1);
    const f32 cy = 0.5f * (y0 + y1);

    // Side middles on z = 0, and the slopes of the rays through them.
    m_edgeLeft = pointAtZero(renderer, x0, cy, w, h);
    m_edgeRight = pointAtZero(renderer, x1, cy, w, h);
    m_edgeTop = pointAtZero(renderer, cx, y0, w, h);
    m_edgeBottom = pointAtZero(renderer, cx, y1, w, h);
    m_slopeLeft = cameraSideSlope(m_eyePosition, m_edgeLeft, true);
    m_slopeRight = cameraSideSlope(m_eyePosition, m_edgeRight, true);
    m_slopeTop = cameraSideSlope(m_eyePosition, m_edgeTop, false);
    m_slopeBottom = cameraSideSlope(m_eyePosition, m_edgeBottom, false);

    // The corners, the same way, after the renderer had the camera again.
    renderer = applyForRays();
    const Vec2d corners[CornerCount] = {pointAtZero(renderer, x0, y0, w, h), pointAtZero(renderer, x1, y0, w, h),
                                        pointAtZero(renderer, x0, y1, w, h), pointAtZero(renderer, x1, y1, w, h)};

    // Rectangle on z = 0, never narrower than 40 nor shorter than 20.
    m_rectLeft = corners[Corner_TopLeft].x;
    m_rectTop = corners[Corner_TopLeft].y;
    m_rectRight = corners[Corner_BottomRight].x;
    m_rectBottom = corners[Corner_BottomRight].y;
    const f32 rw = m_rectRight - m_rectLeft;
    if (rw > 0.f && rw < MinRectWidth) {
        const f32 c = 0.5f * (m_rectLeft + m_rectRight);
        m_rectLeft = c - 0.5f * MinRectWidth;
        m_rectRight = c + 0.5f * MinRectWidth;
    }
    const f32 rh = m_rectTop - m_rectBottom;
    if (rh > 0.f && rh < MinRectHeight) {
        const f32 c = 0.5f * (m_rectTop + m_rectBottom);
        m_rectTop = c + 0.5f * MinRectHeight;
        m_rectBottom = c - 0.5f * MinRectHeight;
    }
    for (u32 i = 0; i < CornerCount; ++i)
        m_cornerRays[i] = cameraRayTo(m_eyePosition, corners[i]);

    m_halfExtentPerDepth.x = std::fabs(m_slopeLeft.x * m_slopeLeft.y);
    m_halfExtentPerDepth.y = std::fabs(m_halfExtentPerDepth.x * rectH / rectW);

    // Frustum: the side planes hold the eye and the rays through the
    // viewport's sides; the near plane lies the near distance in front of
    // the eye. The renderer's setCamera fills the same planes from its
    // matrices; these serve the world when there is no renderer.
    const f32 left = unprojectPerDistance(renderer, x0, cy, w, h).x;
    const f32 right = unprojectPerDistance(renderer, x1, cy, w, h).x;
    const f32 top = unprojectPerDistance(renderer, cx, y0, w, h).y;
    const f32 bottom = unprojectPerDistance(renderer, cx, y1, w, h).y;
    const Vec3d& p = m_eyePosition;
    m_frustumPlanes[Side_Left] = cameraPlaneThroughEye(Vec3d(-1.f, 0.f, -left), p);
    m_frustumPlanes[Side_Right] = cameraPlaneThroughEye(Vec3d(1.f, 0.f, right), p);
    m_frustumPlanes[Side_Top] = cameraPlaneThroughEye(Vec3d(0.f, 1.f, top), p);
    m_frustumPlanes[Side_Bottom] = cameraPlaneThroughEye(Vec3d(0.f, -1.f, -bottom), p);
    m_frustumPlanes[Plane_Near] = Plane(Vec3d(0.f, 0.f, 1.f), p.z - getEffectiveNearPlane());

    computeDeltaXY();
}

const Vec2d& Camera::getSidePoint(u32 side) const {
    switch (side) {
    case Side_Right:
        return m_edgeRight;
    case Side_Top:
        return m_edgeTop;
    case Side_Bottom:
        return m_edgeBottom;
    default:
        return m_edgeLeft;
    }
}

const Vec2d& Camera::getSideSlope(u32 side) const {
    switch (side) {
    case Side_Right:
        return m_slopeRight;
    case Side_Top:
        return m_slopeTop;
    case Side_Bottom:
        return m_slopeBottom;
    default:
        return m_slopeLeft;
    }
}

void Camera::getScreenCornersAtZ(f32 z, Vec2d* corners) const {
    for (u32 i = 0; i < CornerCount; ++i) {
        const Vec3d& ray = m_cornerRays[i];
        if (ray.z == 0.f)
            continue;
        const f32 t = (z - m_eyePosition.z) / ray.z;
        corners[i] = Vec2d(m_eyePosition.x + ray.x * t, m_eyePosition.y + ray.y * t);
    }
}

AABB Camera::getAABBatZ(f32 z) const {
    Vec2d corners[CornerCount];
    getScreenCornersAtZ(z, corners);
    return AABB(corners[Corner_BottomLeft], corners[Corner_TopRight]);
}

bool Camera::isRectVisible_NotInlined(const AABB& box, f32 z) const {
    const f32 d = m_eyePosition.z - z;
    const f32 gx = m_halfExtentPerDepth.x * d;
    const f32 gy = m_halfExtentPerDepth.y * d;
    const f32 x = m_eyePosition.x, y = m_eyePosition.y;
    return x >= box.m_min.x - gx && x <= box.m_max.x + gx && y >= box.m_min.y - gy && y <= box.m_max.y + gy;
}

String8 Camera::getRectAtZeroText() const {
    char text[128];
    std::snprintf(text, sizeof(text), "camera at z 0: (%.1f, %.1f) to (%.1f, %.1f)", m_rectLeft, m_rectBottom,
                  m_rectRight, m_rectTop);
    return String8(text);
}

} // namespace ZOK
