#pragma once
// The two calls of the world manager's frame that go up to the gameplay
// layer: the stims manager's update in the scene-graph update, and a light
// applied to a particle generator in the draw (the light component is a
// gameplay component). Both do nothing by default; the gameplay layer (or a
// test that records the order of the frame) installs its answers with
// install(). The frame's engine calls (physics step, frieze animations, UI
// menus) are made directly by the world manager and the frame driver.
//
// Main thread only.
#include "core/types.h"

namespace ZOK {

class BaseObject;
class LightComponent;
class ZOK_ParticleGenerator;

class EngineFrameServices {
public:
    virtual ~EngineFrameServices() {}

    // StimsManager::update: the frame's stims.
    virtual void stimsManagerUpdate(f32 dt) {}
    // LightComponent::processLight: one light applied to an object about to
    // be drawn (null generator) or, with a null target, to a generator.
    virtual void lightProcessLight(LightComponent* light, BaseObject* target, ZOK_ParticleGenerator* generator) {}

    // Null restores the defaults.
    static void install(EngineFrameServices* services);
    // The installed services, or the defaults; never null.
    static EngineFrameServices* get();
};

} // namespace ZOK
