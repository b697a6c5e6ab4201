#pragma once
// The camera controller manager: the registry that blends the game's
// cameras. Only the view prediction that world prefetching uses is built
// so far, with the screen ratio it reads from the main render camera.
#include "core/TemplateSingleton.h"
#include "core/memory/Memory.h"
#include "core/types.h"

namespace ZOK {

class AABB;
class Vec2d;

class CameraControllerManager : public TemplateSingleton<CameraControllerManager> {
public:
    // Publishes the instance.
    CameraControllerManager();
    ~CameraControllerManager();

    CameraControllerManager(const CameraControllerManager&) = delete;
    CameraControllerManager& operator=(const CameraControllerManager&) = delete;

    // The rectangle a camera at `distance` from the centre with vertical
    // field of view `angle` sees: half height |distance * tan(angle / 2)|,
    // half width the screen ratio times that, around the centre.
    void predictViewAABB(AABB& out, const Vec2d& centre, f32 distance, f32 angle) const;
    static void predictViewAABB(AABB& out, const Vec2d& centre, f32 distance, f32 angle, f32 screenRatio);

    // Width over height of the main render camera (1 until refreshed).
    f32 getScreenRatio() const { return m_screenRatio; }
    void setScreenRatio(f32 ratio) { m_screenRatio = ratio; }
    // Takes the main view camera's aspect ratio, when there is one.
    void refreshScreenRatio();

    // Start-up, once the managers exist: the screen ratio of the main view.
    void init() { refreshScreenRatio(); }
    // The cheat "camera_maxdezoom": switches the widest zoom on or off.
    void switchCheatDezoomMax() { m_cheatDezoomMax = !m_cheatDezoomMax; }
    bool isCheatDezoomMax() const { return m_cheatDezoomMax; }

    ZOK_ENGINE_ALLOCATION()

private:
    f32 m_screenRatio;
    bool m_cheatDezoomMax = false;
};

} // namespace ZOK
