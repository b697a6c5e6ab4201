#include "engine/camera/Camera.h"

#include <cmath>

namespace ZOK {

Camera::Camera()
    : m_rectLeft(0.f), m_rectTop(0.f), m_rectRight(0.f), m_rectBottom(0.f), m_nearPlane(1.f), m_farPlane(10000.f),
      m_viewportMin(0.f, 0.f), m_viewportMax(1.f, 1.f), m_aspectRatio(1.f), m_focale(DefaultFocale), m_eyePosition(),
      m_nearClip(), m_sides(), m_halfExtentPerDepth(), m_mode(Mode_Game), m_deltaX(0.f), m_deltaY(0.f),
      m_position(0.f, 0.f, 150.f), m_useDepthRange(0) {
    setMode(Mode_Game);
}

void Camera::update(f32) {
    const f32 w = std::fabs(m_viewportMax.x - m_viewportMin.x) * ScreenWidth;
    const f32 h = std::fabs(m_viewportMax.y - m_viewportMin.y) * ScreenHeight;
    if (h > 0.f)
        m_aspectRatio = w / h;
}

void Camera::computeDeltaXY() {
    m_deltaX = std::fabs(std::tan(m_focale));
    m_deltaY = std::fabs(std::tan(m_focale * ScreenHeight / ScreenWidth));
}

namespace {

// Outward plane through the eye: inside is normal . p < constant.
Plane planeThroughEye(const Vec3d& normal, const Vec3d& eye) {
    Vec3d n = normal;
    n.normalize();
    return Plane(n, n.dot(eye));
}

} // namespace

void Camera::startFrame() {
    m_eyePosition = m_position;
    const Vec3d& p = m_position;

    // The projection's half extents per unit of distance in front of the
    // eye: the vertical field of view and the aspect ratio.
    const f32 ty = std::fabs(std::tan(0.5f * m_focale));
    const f32 tx = m_aspectRatio * ty;
    // The viewport's sides as fractions of the screen, turned into offsets
    // per unit of distance (y of the screen grows downwards).
    const f32 left = (2.f * m_viewportMin.x - 1.f) * tx;
    const f32 right = (2.f * m_viewportMax.x - 1.f) * tx;
    const f32 top = (1.f - 2.f * m_viewportMin.y) * ty;
    const f32 bottom = (1.f - 2.f * m_viewportMax.y) * ty;

    // Rectangle on z = 0, never narrower than 40 nor shorter than 20.
    m_rectLeft = p.x + left * p.z;
    m_rectRight = p.x + right * p.z;
    m_rectTop = p.y + top * p.z;
    m_rectBottom = p.y + bottom * p.z;
    const f32 w = m_rectRight - m_rectLeft;
    if (w > 0.f && w < MinRectWidth) {
        const f32 c = 0.5f * (m_rectLeft + m_rectRight);
        m_rectLeft = c - 0.5f * MinRectWidth;
        m_rectRight = c + 0.5f * MinRectWidth;
    }
    const f32 h = m_rectTop - m_rectBottom;
    if (h > 0.f && h < MinRectHeight) {
        const f32 c = 0.5f * (m_rectTop + m_rectBottom);
        m_rectTop = c + 0.5f * MinRectHeight;
        m_rectBottom = c - 0.5f * MinRectHeight;
    }

    // Frustum: the side planes hold the eye and the rays through the
    // viewport's sides; the near plane lies nearPlane in front of the eye.
    m_sides[Side_Left] = planeThroughEye(Vec3d(-1.f, 0.f, -left), p);
    m_sides[Side_Right] = planeThroughEye(Vec3d(1.f, 0.f, right), p);
    m_sides[Side_Top] = planeThroughEye(Vec3d(0.f, 1.f, top), p);
    m_sides[Side_Bottom] = planeThroughEye(Vec3d(0.f, -1.f, -bottom), p);
    m_nearClip = Plane(Vec3d(0.f, 0.f, 1.f), p.z - m_nearPlane);

    // The left side's slope; an eye on the plane z = 0 sees no extent.
    const f32 hx = p.z != 0.f ? std::fabs(left) : 0.f;
    m_halfExtentPerDepth = Vec2d(hx, std::fabs(hx * ScreenHeight / ScreenWidth));
    computeDeltaXY();
}

} // namespace ZOK
