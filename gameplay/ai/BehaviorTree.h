#pragma once
// A behaviour tree: the run-time nodes built once from a tree template, the
// blackboard of facts they share, and the actor they drive. Its owner (the
// behaviour-tree AI component) ticks it once per frame; the root is never
// activated or deactivated, so a root decider that finishes chooses again at
// the next tick.
//
// BehaviorTree_Template's record: the root reference (one object), then the
// node list: a 32-bit count and per entry one object holding the node
// template's class CRC under "NAME" and its fields. An entry under the
// invalid id is dropped (the list ends one shorter); a class the behaviour-
// tree node factory does not make fails the read naming the class.
//
// A named template that refers back to itself, directly or through other
// names, would build without end: while a node builds its children the
// tree keeps the templates on the way down, and a reference back into them
// gives a null child (which its parent's validate reports).
//
// Main thread only.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "engine/events/IEventListener.h"
#include "gameplay/ai/BTNode_Template.h"
#include "gameplay/ai/Blackboard.h"

namespace ZOK {

class Actor;
class BTNode;

class BehaviorTree_Template {
public:
    BehaviorTree_Template() {}
    ~BehaviorTree_Template();
    BehaviorTree_Template(const BehaviorTree_Template&) = delete;
    BehaviorTree_Template& operator=(const BehaviorTree_Template&) = delete;

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    // The in-place node, else the first listed node of the reference's name.
    const BTNode_Template* getNodeFromRef(const BTNodeTemplate_Ref& ref) const;
    const BTNode_Template* findNode(const StringID& name) const;

    BTNodeTemplate_Ref m_root;
    SafeArray<BTNode_Template*, 8, MemoryId::mId_SafeArray> m_nodes; // owned
};

class BehaviorTree : public IEventListener {
public:
    BehaviorTree() : m_root(nullptr), m_blackboard(), m_template(nullptr), m_actor(nullptr) {}
    ~BehaviorTree();
    BehaviorTree(const BehaviorTree&) = delete;
    BehaviorTree& operator=(const BehaviorTree&) = delete;

    // Builds the tree from scratch: old nodes and every fact go.
    void init(const BehaviorTree_Template* tpl, Actor* actor);
    // The root's update; false without a root.
    bool update(float dt);
    void updateAnimInput();
    void onEvent(Event* event) override;

    // Resolves the reference and builds its node (null when it resolves to
    // nothing or back into a template being built).
    BTNode* createNode(const BTNodeTemplate_Ref& ref);

    BTNode* getRoot() const { return m_root; }
    Blackboard& getBlackboard() { return m_blackboard; }
    const Blackboard& getBlackboard() const { return m_blackboard; }
    const BehaviorTree_Template* getTemplate() const { return m_template; }
    Actor* getActor() const { return m_actor; }

private:
    BTNode* m_root;
    Blackboard m_blackboard;
    const BehaviorTree_Template* m_template;
    Actor* m_actor;
    // The templates whose nodes are being built, outermost first.
    Vector<const BTNode_Template*, MemoryId::mId_Gameplay> m_building;
};

} // namespace ZOK
