#pragma once
// A component recording the marker and animation-change events its actor
// hears, and the event classes the playback fixtures register.
#include <vector>

#include "core/object/ObjectFactory.h"
#include "engine/actors/ActorComponent.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventActivate.h"
#include "engine/events/PhysicsEvents.h"

namespace smallcomptest {

class AnimEventRecorder : public ZOK::ActorComponent {
    ZOK_DECLARE_CLASS_CRC(AnimEventRecorder, ZOK::ActorComponent)
    ZOK_DECLARE_CREATE_NEW(AnimEventRecorder, ZOK::MemoryId::mId_ConfigTemplate)
public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onEvent(ZOK::Event* e) override {
        if (ZOK::AnimGameplayEvent* g = ZOK::DynamicCast<ZOK::AnimGameplayEvent>(e))
            m_markers.push_back(g->m_worldPos);
        if (ZOK::EventAnimChanged* c = ZOK::DynamicCast<ZOK::EventAnimChanged>(e))
            m_changed.push_back(c->m_animation);
    }
    std::vector<ZOK::Vec2d> m_markers;
    std::vector<ZOK::StringID> m_changed;
};

// Reset and activation, and the two events the recorder hears.
inline void registerPlaybackEvents(ZOK::ObjectFactory& events) {
    events.RegisterObject<ZOK::EventReset>();
    events.RegisterObject<ZOK::EventActivate>();
    events.RegisterObject<ZOK::EventAnimChanged>();
    events.RegisterObject<ZOK::AnimGameplayEvent>();
}

} // namespace smallcomptest
