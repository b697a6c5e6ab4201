#pragma once
// A light component whose sub-animation the test ends at will: two run-time
// sub-animations, one already at its end ("done", of no length) and one far
// from it ("running"); play() puts one of them alone in the play list, as a
// committed animation would be.
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"

namespace doortest {

class ControlledAnim {
public:
    ControlledAnim() {
        m_done.m_name = ZOK::StringID("done");
        m_running.m_name = ZOK::StringID("running");
        m_running.m_stop = 10.f;
    }
    // Registers both sub-animations with the light (once, before use).
    void attach(ZOK::AnimLightComponent& light) {
        m_light = &light;
        light.getSubAnimSet().addSubAnim(&m_done);
        light.getSubAnimSet().addSubAnim(&m_running);
    }
    void play(bool finished) {
        m_light->resetSubAnimsToPlay();
        m_light->addSubAnimToPlay(finished ? m_done.m_name : m_running.m_name, 1.f, 0);
    }

private:
    ZOK::SubAnim_Template m_done;
    ZOK::SubAnim_Template m_running;
    ZOK::AnimLightComponent* m_light = nullptr;
};

} // namespace doortest
