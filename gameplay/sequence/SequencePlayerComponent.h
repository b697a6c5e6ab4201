#pragma once
// The sequence player and its template. Known by class and
// default-constructible; a read of either's data fails the load
// (ClassShell) until the player is built here.
// WAITS: the rest of the sequence events.
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/serialize/ClassShell.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

// Plays a sequence of timed events on the actors of a cut-scene.
class SequencePlayerComponent : public ClassShell<ActorComponent> {
    ZOK_DECLARE_CLASS_CRC(SequencePlayerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(SequencePlayerComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
};

class SequencePlayerComponent_Template : public ClassShell<TemplateActorComponent> {
    ZOK_DECLARE_CLASS_CRC(SequencePlayerComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(SequencePlayerComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override { return SequencePlayerComponent::CreateNewObjectStatic(); }
    u32 getComponentClassCRC() const override { return SequencePlayerComponent::GetClassCRCStatic(); }
};

} // namespace ZOK
