#pragma once
// The data half of behaviour-tree nodes, as far as the factories need it:
// the node-template base that the behaviour-tree node factory makes, the
// action and decider kinds, and the walk-to-target action the game's walk
// and follow actions derive from. Class identity only: the node name, the
// children and the run-time nodes come with the behaviour tree.
#include "core/memory/Memory.h"
#include "core/object/IRTTIObject.h"
#include "core/serialize/ClassShell.h"
#include "core/serialize/SerializeFlags.h"

namespace ZOK {

class CSerializerObject;

class BTNode_Template : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(BTNode_Template, IRTTIObject)

public:
    ~BTNode_Template() override {}

    // The object's group around SerializeImpl.
    virtual void Serialize(CSerializerObject* serializer, ESerializeFlags flags) = 0;
    // The fields, base class first.
    virtual void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) = 0;
};

// Base of every leaf that does work.
class BTAction_Template : public BTNode_Template {
    ZOK_DECLARE_CLASS_CRC(BTAction_Template, BTNode_Template)
};

// Base of the nodes that choose among their children; a plain decider is
// made from data too. A read of its data fails the load (ClassShell) until
// the decider is built.
// WAITS: the walking minds on polylines and in trees.
class BTDecider_Template : public ClassShell<BTNode_Template> {
    ZOK_DECLARE_CLASS_CRC(BTDecider_Template, BTNode_Template)
    ZOK_DECLARE_CREATE_NEW(BTDecider_Template, MemoryId::mId_Factory)
};

// Walks the actor to a target named by a fact. A read of its data fails
// the load (ClassShell) until the walk is built.
// WAITS: the walking minds on polylines and in trees.
class BTActionWalkToTarget_Template : public ClassShell<BTAction_Template> {
    ZOK_DECLARE_CLASS_CRC(BTActionWalkToTarget_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(BTActionWalkToTarget_Template, MemoryId::mId_Factory)
};

} // namespace ZOK
