/*
 * Loads a timer's child reference and wait range, builds the child through the tree, and gates its
 * start with a count-down. init draws the first wait and decide draws each later one, both through
 * BTDelay::drawWait, while the other calls are handed on to the child if there is one.
 */
#include "gameplay/ai/BTTimer.h"

#include "core/serialize/SerializerObject.h"
#include "gameplay/ai/BTDelay.h"
#include "gameplay/ai/BehaviorTree.h"

namespace ZOK {

void BTTimer_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BTNode_Template::SerializeImpl(serializer, flags);
    // This group wraps the one the reference opens for itself, so the record holds two nested
    // objects here.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        m_childRef.Serialize(serializer, flags);
        serializer->CloseObjectGroup();
    }
    serializer->Serialize(nullptr, m_minTime);
    serializer->Serialize(nullptr, m_maxTime);
}

BTNode* BTTimer_Template::createBTNode() const { return new (MemoryId::mId_System) BTTimer(); }

u32 BTTimer_Template::getNodeClassCRC() const { return BTTimer::GetClassCRCStatic(); }

BTTimer::~BTTimer() { delete m_child; }

void BTTimer::init(BehaviorTree* tree, const BTNode_Template* tpl) {
    BTNode::init(tree, tpl);
    delete m_child;
    m_child = nullptr;
    const BTTimer_Template* t = DynamicCast<BTTimer_Template>(tpl);
    if (!t)
        return;
    // The child stays null when the reference resolves to nothing or leads back into its own
    // branch; validate then answers false.
    if (tree)
        m_child = tree->createNode(t->m_childRef);
    m_timeLeft = BTDelay::drawWait(t->m_minTime, t->m_maxTime);
}

bool BTTimer::validate(Actor*) const {
    const BTTimer_Template* t = DynamicCast<BTTimer_Template>(m_template);
    return t && m_child && !(t->m_minTime == 0.f && t->m_maxTime == 0.f);
}

bool BTTimer::decide(float dt) {
    const BTTimer_Template* t = DynamicCast<BTTimer_Template>(m_template);
    if (!t)
        return false;
    m_timeLeft -= dt;
    if (m_timeLeft > 0.f)
        return false;
    // The new wait replaces the remainder, so overshoot is lost: from 0.1 s left, a 0.3 s frame
    // reaches -0.2, and those 0.2 s do not shorten the next wait.
    m_timeLeft = BTDelay::drawWait(t->m_minTime, t->m_maxTime);
    return true;
}

void BTTimer::onActivate() {
    if (m_child)
        m_child->onActivate();
}

void BTTimer::onDeactivate() {
    if (m_child)
        m_child->onDeactivate();
}

void BTTimer::onEvent(Event* event) {
    if (m_child)
        m_child->onEvent(event);
}

} // namespace ZOK
