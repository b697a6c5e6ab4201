#include "engine/camera/CameraControllerManager.h"

#include <cmath>

#include "core/math/AABB.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"

namespace ZOK {

CameraControllerManager::CameraControllerManager() : m_screenRatio(1.f) { setInstance(this); }

CameraControllerManager::~CameraControllerManager() { clearInstance(this); }

void CameraControllerManager::predictViewAABB(AABB& out, const Vec2d& centre, f32 distance, f32 angle,
                                              f32 screenRatio) {
    const f32 halfHeight = std::fabs(distance * std::tan(0.5f * angle));
    const f32 halfWidth = screenRatio * halfHeight;
    out = AABB(Vec2d(centre.x - halfWidth, centre.y - halfHeight), Vec2d(centre.x + halfWidth, centre.y + halfHeight));
}

void CameraControllerManager::predictViewAABB(AABB& out, const Vec2d& centre, f32 distance, f32 angle) const {
    predictViewAABB(out, centre, distance, angle, m_screenRatio);
}

void CameraControllerManager::refreshScreenRatio() {
    if (View::m_mainView && View::m_mainView->getCamera())
        m_screenRatio = View::m_mainView->getCamera()->getAspectRatio();
}

} // namespace ZOK
