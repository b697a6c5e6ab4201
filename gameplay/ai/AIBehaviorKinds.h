#pragma once
// The generic AI behaviour templates that the AI behaviour factory makes.
// Each is known by class, with its ancestry, and default-constructible; a
// read of its data fails the load (ClassShell) until the behaviour is built.
// WAITS: the data-driven creatures.
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/serialize/ClassShell.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

// Plays one animation.
class AISimplePlayAnimBehavior_Template : public ClassShell<TemplateAIBehavior> {
    ZOK_DECLARE_CLASS_CRC(AISimplePlayAnimBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(AISimplePlayAnimBehavior_Template, MemoryId::mId_Factory)
};

// Plays its actions one after the other.
class AIPlayActionsBehavior_Template : public ClassShell<TemplateAIBehavior> {
    ZOK_DECLARE_CLASS_CRC(AIPlayActionsBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(AIPlayActionsBehavior_Template, MemoryId::mId_Factory)
};

// Plays the actions of a death, then ends the actor.
class AIDeathBehavior_Template : public ClassShell<AIPlayActionsBehavior_Template> {
    ZOK_DECLARE_CLASS_CRC(AIDeathBehavior_Template, AIPlayActionsBehavior_Template)
    ZOK_DECLARE_CREATE_NEW(AIDeathBehavior_Template, MemoryId::mId_Factory)
};

// Walks to and fro, turning at walls and holes.
class AIRoamingBehavior_Template : public ClassShell<TemplateAIBehavior> {
    ZOK_DECLARE_CLASS_CRC(AIRoamingBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(AIRoamingBehavior_Template, MemoryId::mId_Factory)
};

// Plays the animation its parent actor plays.
class AIReplicateParentAnimBehavior_Template : public ClassShell<TemplateAIBehavior> {
    ZOK_DECLARE_CLASS_CRC(AIReplicateParentAnimBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(AIReplicateParentAnimBehavior_Template, MemoryId::mId_Factory)
};

} // namespace ZOK
