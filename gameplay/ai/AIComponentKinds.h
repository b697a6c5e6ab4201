#pragma once
// The kinds of AI component and the AI controllers, with their templates.
// Each is known by class, with its ancestry, and default-constructible; a
// read of its data fails the load (ClassShell) until the kind is built here.
// WAITS: the data-driven creatures.
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/serialize/ClassShell.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/BTAIComponent.h"
#include "gameplay/ai/BaseAIControllerComponent.h"
#include "gameplay/ai/GroundAIControllerComponent.h"

namespace ZOK {

// An AI run by its template's behaviours, switched on events.
class GenericAIComponent : public ClassShell<AIComponent> {
    ZOK_DECLARE_CLASS_CRC(GenericAIComponent, AIComponent)
    ZOK_DECLARE_CREATE_NEW(GenericAIComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
};

class GenericAIComponent_Template : public ClassShell<AIComponent_Template> {
    ZOK_DECLARE_CLASS_CRC(GenericAIComponent_Template, AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(GenericAIComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override { return GenericAIComponent::CreateNewObjectStatic(); }
    u32 getComponentClassCRC() const override { return GenericAIComponent::GetClassCRCStatic(); }
};

// The generic AI with a default, a death and a receive-hit behaviour.
class SimpleAIComponent : public ClassShell<GenericAIComponent> {
    ZOK_DECLARE_CLASS_CRC(SimpleAIComponent, GenericAIComponent)
    ZOK_DECLARE_CREATE_NEW(SimpleAIComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
};

class SimpleAIComponent_Template : public ClassShell<GenericAIComponent_Template> {
    ZOK_DECLARE_CLASS_CRC(SimpleAIComponent_Template, GenericAIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(SimpleAIComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override { return SimpleAIComponent::CreateNewObjectStatic(); }
    u32 getComponentClassCRC() const override { return SimpleAIComponent::GetClassCRCStatic(); }
};

// An AI that spawns actors on a timer.
class TimedSpawnerAIComponent : public ClassShell<AIComponent> {
    ZOK_DECLARE_CLASS_CRC(TimedSpawnerAIComponent, AIComponent)
    ZOK_DECLARE_CREATE_NEW(TimedSpawnerAIComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
};

class TimedSpawnerAIComponent_Template : public ClassShell<AIComponent_Template> {
    ZOK_DECLARE_CLASS_CRC(TimedSpawnerAIComponent_Template, AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(TimedSpawnerAIComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override { return TimedSpawnerAIComponent::CreateNewObjectStatic(); }
    u32 getComponentClassCRC() const override { return TimedSpawnerAIComponent::GetClassCRCStatic(); }
};

// Extra behaviours an AI switches to on events.
class AdditionalBehaviorsComponent : public ClassShell<ActorComponent> {
    ZOK_DECLARE_CLASS_CRC(AdditionalBehaviorsComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(AdditionalBehaviorsComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
};

class AdditionalBehaviorsComponent_Template : public ClassShell<TemplateActorComponent> {
    ZOK_DECLARE_CLASS_CRC(AdditionalBehaviorsComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(AdditionalBehaviorsComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override { return AdditionalBehaviorsComponent::CreateNewObjectStatic(); }
    u32 getComponentClassCRC() const override { return AdditionalBehaviorsComponent::GetClassCRCStatic(); }
};

} // namespace ZOK
