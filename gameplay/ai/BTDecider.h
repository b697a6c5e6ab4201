#pragma once
// The priority selector of behaviour trees: children in priority order
// (first = highest). Each tick the children before the running one are
// asked to decide, and the first that does takes over; when the running
// child finishes, the children after it are asked and the first that
// decides starts (updated from the next frame on). With m_recheckCondition
// the decider asks its own decide at every update and finishes when it
// fails; condition deciders (has fact, player near ...) replace decide.
// Deactivation stops the running branch top down, then removes the
// template's m_factsToRemove from the blackboard.
//
// BTDecider_Template's record after the name: m_childRefs (a count, each
// element an object holding one reference object), m_factsToRemove (a
// count of StringID), m_recheckCondition (int).
// Main thread only.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "gameplay/ai/BTNode.h"
#include "gameplay/ai/BTNode_Template.h"

namespace ZOK {

class BTDecider_Template : public BTNode_Template {
    ZOK_DECLARE_CLASS_CRC(BTDecider_Template, BTNode_Template)
    ZOK_DECLARE_CREATE_NEW(BTDecider_Template, MemoryId::mId_Factory)

public:
    BTDecider_Template() : m_childRefs(), m_factsToRemove(), m_recheckCondition(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    Vector<BTNodeTemplate_Ref, MemoryId::mId_SafeArray> m_childRefs;
    SafeArray<StringID, 8, MemoryId::mId_SafeArray> m_factsToRemove;
    int m_recheckCondition;
};

class BTDecider : public BTNode {
    ZOK_DECLARE_CLASS_CRC(BTDecider, BTNode)
    ZOK_DECLARE_CREATE_NEW(BTDecider, MemoryId::mId_System)

public:
    static constexpr u32 NoChild = 0xFFFFFFFFu;

    BTDecider() : m_children(), m_currentNode(NoChild) {}
    ~BTDecider() override;

    void init(BehaviorTree* tree, const BTNode_Template* tpl) override;
    bool validate(Actor* actor) const override;
    bool update(float dt) override;
    bool decide(float dt) override { return m_children.size() != 0; }
    void onActivate() override { m_currentNode = NoChild; }
    void onDeactivate() override;
    void updateAnimInput() override;
    void onEvent(Event* event) override;

    void setCurrentNode(u32 index);
    u32 getCurrentNode() const { return m_currentNode; }
    u32 getChildCount() const { return m_children.size(); }
    BTNode* getChild(u32 i) const { return i < m_children.size() ? m_children[i] : nullptr; }
    // The running child, or null.
    BTNode* getCurrentChild() const { return getChild(m_currentNode); }

protected:
    // The children of the template's references (shared with BTSequence).
    void initChildren(const Vector<BTNodeTemplate_Ref, MemoryId::mId_SafeArray>& refs);
    bool validateChildren() const;
    const BTDecider_Template* getDeciderTemplate() const;

    SafeArray<BTNode*, 4, MemoryId::mId_SafeArray> m_children; // owned; null where a reference resolved to nothing
    u32 m_currentNode;
};

} // namespace ZOK
