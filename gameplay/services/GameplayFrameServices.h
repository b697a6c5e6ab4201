#pragma once
// The gameplay layer's answers to the engine's frame hooks: the stims
// manager's update in the scene-graph update, and a light component applied
// to an object or a particle generator in the draw. The game interface
// installs it for the run.
#include "engine/managers/EngineFrameServices.h"

namespace ZOK {

class GameplayFrameServices : public EngineFrameServices {
public:
    // The stims manager's update, when it exists (a frame driven with the
    // managers a test built may have none).
    void stimsManagerUpdate(f32 dt) override;
    // LightComponent::processLight; each receiver reached is counted for
    // the frame.
    void lightProcessLight(LightComponent* light, BaseObject* target, ZOK_ParticleGenerator* generator) override;

    // The receivers the draw pass's lights reached in the current frame (the
    // engine's frame counter): one per light given to an object or a
    // generator; 0 in a frame where none was.
    static u32 getReceiversLitThisFrame();

    // The one instance as the engine's frame services.
    static void install();
    // The engine's defaults again, when the one instance is installed.
    static void uninstall();
};

} // namespace ZOK
