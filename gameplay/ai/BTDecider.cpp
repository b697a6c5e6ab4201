/*
 * Runs one child at a time, chosen by order: a lower index has priority. update lets an earlier
 * child take over from the running one, updates the current child and, when that finishes, looks
 * for a successor among the later ones. setCurrentNode makes the switches, so onDeactivate and
 * onActivate stay paired around m_currentNode. The decider owns its children and deletes them.
 */
#include "gameplay/ai/BTDecider.h"

#include "core/serialize/SerializerObject.h"
#include "gameplay/ai/BehaviorTree.h"

namespace ZOK {

void BTDecider_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BTNode_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_childRefs, flags);
    serializer->Serialize(nullptr, m_factsToRemove, flags);
    serializer->Serialize(nullptr, m_recheckCondition);
}

BTNode* BTDecider_Template::createBTNode() const { return new (MemoryId::mId_System) BTDecider(); }

u32 BTDecider_Template::getNodeClassCRC() const { return BTDecider::GetClassCRCStatic(); }

BTDecider::~BTDecider() {
    for (BTNode* child : m_children)
        delete child;
    m_children.clear();
}

const BTDecider_Template* BTDecider::getDeciderTemplate() const { return DynamicCast<BTDecider_Template>(m_template); }

// Can be called again: the old children are deleted and the index is reset, as it would otherwise
// point into the new list. A node that could not be created leaves a null entry, which
// validateChildren refuses.
void BTDecider::initChildren(const Vector<BTNodeTemplate_Ref, MemoryId::mId_SafeArray>& refs) {
    for (BTNode* child : m_children)
        delete child;
    m_children.clear();
    m_currentNode = NoChild;
    if (!m_children.resize(u32(refs.size())))
        return;
    for (u32 i = 0; i < u32(refs.size()); ++i)
        m_children[i] = m_tree ? m_tree->createNode(refs[i]) : nullptr;
}

void BTDecider::init(BehaviorTree* tree, const BTNode_Template* tpl) {
    BTNode::init(tree, tpl);
    if (const BTDecider_Template* t = getDeciderTemplate())
        initChildren(t->m_childRefs);
}

// One null or invalid child makes the whole decider invalid. An empty list passes.
bool BTDecider::validateChildren() const {
    for (BTNode* child : m_children)
        if (!child || !child->validate(getActor()))
            return false;
    return true;
}

bool BTDecider::validate(Actor*) const { return validateChildren(); }

// The old child is deactivated while m_currentNode still names it. NoChild lies outside the list,
// so passing it just stops the running child.
void BTDecider::setCurrentNode(u32 index) {
    const u32 count = m_children.size();
    if (m_currentNode < count && m_children[m_currentNode])
        m_children[m_currentNode]->onDeactivate();
    m_currentNode = index;
    if (m_currentNode < count && m_children[m_currentNode])
        m_children[m_currentNode]->onActivate();
}

bool BTDecider::update(float dt) {
    const BTDecider_Template* tpl = getDeciderTemplate();
    // A failed recheck ends the decider before a child is asked or updated.
    if (tpl && tpl->m_recheckCondition && !decide(dt))
        return false;
    const u32 count = m_children.size();
    // Pre-emption by a child of higher priority than the running one.
    const u32 limit = m_currentNode < count ? m_currentNode : count;
    // With child 2 running, children 0 and 1 are asked. With none running all are asked, which is
    // how the first child starts. The one chosen here is updated in this same call.
    for (u32 i = 0; i < limit; ++i) {
        if (m_children[i] && m_children[i]->decide(dt)) {
            setCurrentNode(i);
            break;
        }
    }
    if (m_currentNode >= count || !m_children[m_currentNode])
        return false;
    if (m_children[m_currentNode]->update(dt))
        return true;
    // The child has finished: the next one after it that decides starts,
    // updated from the next frame on.
    const u32 finished = m_currentNode;
    setCurrentNode(NoChild);
    for (u32 i = finished + 1; i < count; ++i) {
        if (m_children[i] && m_children[i]->decide(dt)) {
            setCurrentNode(i);
            return true;
        }
    }
    // Earlier children are not asked again here; with no successor the decider itself finishes.
    return false;
}

void BTDecider::onDeactivate() {
    // The running child is stopped before the facts are removed, so its onDeactivate can still
    // read them.
    setCurrentNode(NoChild);
    const BTDecider_Template* tpl = getDeciderTemplate();
    Blackboard* facts = getBlackboard();
    if (!tpl || !facts)
        return;
    for (const StringID& key : tpl->m_factsToRemove)
        if (key.isValid())
            facts->removeFact(key);
}

void BTDecider::updateAnimInput() {
    if (BTNode* child = getCurrentChild())
        child->updateAnimInput();
}

void BTDecider::onEvent(Event* event) {
    if (BTNode* child = getCurrentChild())
        child->onEvent(event);
}

} // namespace ZOK
