#pragma once
// The one call that other components make on an actor's simple animated
// render component, which lives with the generic gameplay components and is
// reached by its class CRC: switching off its own per-frame computation of
// the bones and polyline points, so that the polylines keep the points of
// the last computed frame. That component's code installs the
// implementation; while none is installed no such component exists.
#include "core/object/ClassCRC.h"
#include "core/types.h"

namespace ZOK {

class Actor;
class ActorComponent;

class RenderSimpleAnimServices {
public:
    static constexpr u32 ComponentClassCRC = ClassCRC::hash("RenderSimpleAnimComponent");

    virtual ~RenderSimpleAnimServices() {}
    // The component computes (on) or keeps (0) its bones and polyline points.
    virtual void setComputeBonesAndPolylines(ActorComponent* component, i32 on) = 0;

    static void install(RenderSimpleAnimServices* services); // null removes it
    static RenderSimpleAnimServices* get();                  // null when none

    // The actor's first component of that class, or null.
    static ActorComponent* findComponent(const Actor* actor);
};

} // namespace ZOK
