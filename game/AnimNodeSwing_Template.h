#pragma once
// The game's swinging node of animation trees: a six-child state machine
// that walks a character between two rest poses through directional
// transitions and one-shots. Known by class in the anim-tree node factory
// and default-constructible; a read of its record fails the load
// (ClassShell) and it makes no run-time node, until the node is built here
// on the choose-branch node.
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/serialize/ClassShell.h"
#include "engine/animation/AnimTree.h"

namespace ZOK {

class AnimNodeSwing_Template : public ClassShell<BlendTreeNodeBlend_Template<AnimTreeResult>> {
    ZOK_DECLARE_CLASS_CRC(AnimNodeSwing_Template, BlendTreeNodeBlend_Template<AnimTreeResult>)
    ZOK_DECLARE_CREATE_NEW(AnimNodeSwing_Template, MemoryId::mId_Factory)

public:
    AnimTreeNode* createNode() const override { return nullptr; }
    u32 getCapacity() const override { return 6; }
};

} // namespace ZOK
