/*
 * Builds a sequence node from its template and steps it through its children, with the index
 * m_currentNode as the record of progress. The template reads the child references, init hands
 * them to initChildren, and update moves the index forward until it equals the child count.
 */
#include "gameplay/ai/BTSequence.h"

#include "core/serialize/SerializerObject.h"
#include "gameplay/ai/BehaviorTree.h"

namespace ZOK {

void BTSequence_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BTNode_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_childRefs, flags);
}

BTNode* BTSequence_Template::createBTNode() const { return new (MemoryId::mId_System) BTSequence(); }

u32 BTSequence_Template::getNodeClassCRC() const { return BTSequence::GetClassCRCStatic(); }

void BTSequence::init(BehaviorTree* tree, const BTNode_Template* tpl) {
    BTNode::init(tree, tpl);
    if (const BTSequence_Template* t = DynamicCast<BTSequence_Template>(tpl))
        initChildren(t->m_childRefs);
}

bool BTSequence::validate(Actor*) const { return m_children.size() != 0 && validateChildren(); }

bool BTSequence::update(float dt) {
    const u32 count = m_children.size();
    if (m_currentNode != NoChild) {
        // An index equal to the count marks a finished run; update keeps answering false until
        // activation or deactivation sets NoChild again.
        if (m_currentNode >= count)
            return false; // already run through
        if (m_children[m_currentNode] && m_children[m_currentNode]->update(dt))
            return true;
    }
    for (;;) {
        // If child 0 finishes at once and child 1 refuses in decide, one call updates 0, passes
        // over 1 and updates 2.
        u32 next = m_currentNode == NoChild ? 0 : m_currentNode + 1;
        while (next < count && !(m_children[next] && m_children[next]->decide(dt)))
            ++next;
        if (next >= count) {
            if (m_currentNode < count)
                m_children[m_currentNode] ? m_children[m_currentNode]->onDeactivate() : void();
            m_currentNode = count;
            return false;
        }
        setCurrentNode(next);
        if (m_children[next]->update(dt))
            return true;
    }
}

} // namespace ZOK
