#pragma once
// The engine-wide services that the frame update and draw call at fixed
// points: the physics world's step and the UI menus' update (by default the
// engine's own, when they exist), the frieze animations, the particle
// generators' pool and the lights (nothing by default: their code is still
// to come), and the stims manager's update (the gameplay layer's). The
// gameplay layer (or a test that records the order of the frame) installs
// its answers with install().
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

    // PhysWorld::update: steps the physics world (by default the one
    // world, when it exists).
    virtual void physWorldUpdate(f32 dt);
    // Frise::UpdateAllAnimations: advances every frieze animation.
    virtual void friseUpdateAllAnimations(f32 dt);
    // Frise::DrawAllAnimations: draws them.
    virtual void friseDrawAllAnimations();
    // ZOK_ParticleGenerator::FlushGenerators: frees pooled generators
    // queued for release.
    virtual void particleFlushGenerators() {}
    // StimsManager::update: the frame's stims.
    virtual void stimsManagerUpdate(f32 dt) {}
    // UIMenuManager::update: the menus (by default the one UI menu
    // manager, when it exists).
    virtual void uiMenuManagerUpdate();
    // LightComponent::processLight: one light applied to an object about to
    // be drawn (null generator) or, with a null target, to a generator.
    virtual void lightProcessLight(LightComponent* light, BaseObject* target, ZOK_ParticleGenerator* generator) {}

    // Null restores the defaults.
    static void install(EngineFrameServices* services);
    // The installed services, or the defaults; never null.
    static EngineFrameServices* get();
};

} // namespace ZOK
