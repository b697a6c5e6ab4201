#pragma once
// The kinds of AI component and the AI controllers, with their templates:
// the built kinds' headers, and the behaviour-tree component and the ground
// controller, known by class, with their ancestry, and default-constructible;
// a read of their data fails the load (ClassShell) until they are built.
// WAITS: the walking minds.
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/serialize/ClassShell.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AdditionalBehaviorsComponent.h"
#include "gameplay/ai/BaseAIControllerComponent.h"
#include "gameplay/ai/GenericAIComponent.h"
#include "gameplay/ai/SimpleAIComponent.h"
#include "gameplay/ai/TimedSpawnerAIComponent.h"

namespace ZOK {

// An AI whose mind is a behaviour tree.
class BTAIComponent : public ClassShell<ActorComponent> {
    ZOK_DECLARE_CLASS_CRC(BTAIComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(BTAIComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
};

class BTAIComponent_Template : public ClassShell<TemplateActorComponent> {
    ZOK_DECLARE_CLASS_CRC(BTAIComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(BTAIComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override { return BTAIComponent::CreateNewObjectStatic(); }
    u32 getComponentClassCRC() const override { return BTAIComponent::GetClassCRCStatic(); }
};

// Walks and jumps an AI on the polylines under it.
class GroundAIControllerComponent : public ClassShell<BaseAIControllerComponent> {
    ZOK_DECLARE_CLASS_CRC(GroundAIControllerComponent, BaseAIControllerComponent)
    ZOK_DECLARE_CREATE_NEW(GroundAIControllerComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
};

class GroundAIControllerComponent_Template : public ClassShell<BaseAIControllerComponent_Template> {
    ZOK_DECLARE_CLASS_CRC(GroundAIControllerComponent_Template, BaseAIControllerComponent_Template)
    ZOK_DECLARE_CREATE_NEW(GroundAIControllerComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override { return GroundAIControllerComponent::CreateNewObjectStatic(); }
    u32 getComponentClassCRC() const override { return GroundAIControllerComponent::GetClassCRCStatic(); }
};

} // namespace ZOK
