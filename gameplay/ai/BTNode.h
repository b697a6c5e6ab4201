#pragma once
// The run-time node of a behaviour tree. A node carries its state to its
// parent through two answers: update returns true while the node still
// runs (false once it has finished; there is no failure result), decide
// returns true when the node may start now or take over. Its parent calls
// onActivate when it becomes the running child and onDeactivate when it
// stops being it. Nodes reach the actor and the blackboard through their
// tree.
//
// BTAction is the base of every leaf that does work; it overrides nothing.
// Main thread only.
#include "core/memory/Memory.h"
#include "core/object/IRTTIObject.h"

namespace ZOK {

class Actor;
class BehaviorTree;
class Blackboard;
class BTNode_Template;
class Event;

class BTNode : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(BTNode, IRTTIObject)

public:
    BTNode() : m_template(nullptr), m_tree(nullptr) {}
    ~BTNode() override {}
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    // Stores template and tree; composite nodes build their children here.
    virtual void init(BehaviorTree* tree, const BTNode_Template* tpl);
    // Whether the node's configuration is usable.
    virtual bool validate(Actor* actor) const { return true; }
    virtual bool update(float dt) { return true; }
    virtual bool decide(float dt) { return true; }
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    virtual void updateAnimInput() {}
    virtual void onEvent(Event* event) {}

    const BTNode_Template* getTemplate() const { return m_template; }
    BehaviorTree* getTree() const { return m_tree; }
    Actor* getActor() const;
    Blackboard* getBlackboard() const;

protected:
    const BTNode_Template* m_template;
    BehaviorTree* m_tree;
};

class BTAction : public BTNode {
    ZOK_DECLARE_CLASS_CRC(BTAction, BTNode)
};

} // namespace ZOK
