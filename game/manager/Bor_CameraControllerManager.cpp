/*
 * Remembers the game's own director beside the engine's current one, and renews the limiter record
 * at the end of each frame. The main camera answers by writing into the query event, whose data is
 * copied out right after the call.
 */
#include "game/manager/Bor_CameraControllerManager.h"

#include "game/events/Bor_CameraEvents.h"

namespace ZOK {

namespace {

Bor_CameraControllerManager* s_gameDirector = nullptr;

} // namespace

Bor_CameraControllerManager::Bor_CameraControllerManager() { s_gameDirector = this; }

Bor_CameraControllerManager::~Bor_CameraControllerManager() {
    // A director constructed later has already taken the pointer over; clearing it then would lose
    // the newer one.
    if (s_gameDirector == this)
        s_gameDirector = nullptr;
}

Bor_CameraControllerManager* Bor_CameraControllerManager::get() {
    CameraControllerManager* current = CameraControllerManager::instance();
    return current && current == static_cast<CameraControllerManager*>(s_gameDirector) ? s_gameDirector : nullptr;
}

void Bor_CameraControllerManager::onEndUpdateProcess(f32 dt) {
    CameraControllerManager::onEndUpdateProcess(dt);
    refreshLimiterData();
}

void Bor_CameraControllerManager::refreshLimiterData() {
    ICameraController* main = getMainCameraController();
    if (!main) {
        // Without this reset the heroes would go on reading the limits of a camera that is gone.
        m_limiterData = Bor_CameraLimiterData();
        return;
    }
    // The record comes back as the camera left it: the defaults when it
    // does not know the query.
    Bor_EventQueryCameraLimiter query;
    main->onCameraEvent(&query);
    m_limiterData = query.m_data;
}

} // namespace ZOK
