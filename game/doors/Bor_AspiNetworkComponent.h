#pragma once
// The suction pipe: actors that enter its detector are drawn into the
// pipe's mouth, carried along a linked frieze to the exit and blown out.
// Known by class, with its template, and default-constructible; a read of
// either's data fails the load (ClassShell) until the pipe is built here.
// WAITS: the suction pipe's behaviour and fields.
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/serialize/ClassShell.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Bor_AspiNetworkComponent : public ClassShell<ActorComponent> {
    ZOK_DECLARE_CLASS_CRC(Bor_AspiNetworkComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_AspiNetworkComponent, MemoryId::mId_Factory)

public:
    // Updated on the main thread; draws nothing of its own.
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
};

class Bor_AspiNetworkComponent_Template : public ClassShell<TemplateActorComponent> {
    ZOK_DECLARE_CLASS_CRC(Bor_AspiNetworkComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_AspiNetworkComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override { return Bor_AspiNetworkComponent::CreateNewObjectStatic(); }
    u32 getComponentClassCRC() const override { return Bor_AspiNetworkComponent::GetClassCRCStatic(); }
};

} // namespace ZOK
