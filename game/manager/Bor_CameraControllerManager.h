#pragma once
// The game's camera director: the engine's, made by the game interface
// (memory category 18) in its place, so that the framework's start-up
// makes no default one. After the engine's end-of-frame pass it asks the
// main camera for the camera limiter record (Bor_EventQueryCameraLimiter)
// and keeps it for the heroes; without a main camera, or when nobody
// answers, the record holds its defaults.
#include "engine/camera/CameraControllerManager.h"
#include "game/manager/Bor_CameraLimiterData.h"

namespace ZOK {

class Bor_CameraControllerManager : public CameraControllerManager {
public:
    Bor_CameraControllerManager();
    ~Bor_CameraControllerManager() override;

    // The game's director when the current one is the game's, else null.
    static Bor_CameraControllerManager* get();

    // The base pass, then the limiter query.
    void onEndUpdateProcess(f32 dt) override;

    const Bor_CameraLimiterData& getLimiterData() const { return m_limiterData; }

private:
    void refreshLimiterData();

    Bor_CameraLimiterData m_limiterData;
};

} // namespace ZOK
