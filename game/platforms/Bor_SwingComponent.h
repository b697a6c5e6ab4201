#pragma once
// The swing: an object the hero hangs from and swings on (his swing state
// tells it each frame where he holds it). Until its behaviour is built it is
// a shell (engine/actors/ComponentShell.h): known by class with its
// ancestry, a read of its data fails the load naming the class.
// WAITS: «the swing», its fields and behaviour.
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ComponentShell.h"

namespace ZOK {

class Bor_SwingComponent : public ::ZOK::ClassShell<ActorComponent> {
    ZOK_DECLARE_CLASS_CRC(Bor_SwingComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SwingComponent, ::ZOK::MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Where a player holds the swing this frame.
    virtual void setPlayerGraspPoint(const Vec2d& point, ObjectRef player) {}
};

ZOK_COMPONENT_TEMPLATE_SHELL(Bor_SwingComponent_Template, TemplateActorComponent, Bor_SwingComponent)

} // namespace ZOK
