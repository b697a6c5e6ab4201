/*
 * Reads behaviour-tree templates and builds the run-time nodes from them. A tree's init asks
 * createNode for the root; createNode resolves the reference to a template, has it make its node,
 * and calls the node's init, which may call createNode again for children. The finished root then
 * receives the updates and events. Nodes keep plain pointers to their tree and template, so both
 * must outlive them.
 */
#include "gameplay/ai/BehaviorTree.h"

#include "core/serialize/SerializerObject.h"
#include "engine/templates/TemplateDatabase.h"
#include "gameplay/ai/BTNode.h"

namespace ZOK {

// --- node templates ------------------------------------------------------------

ObjectFactory* getBTNodeFactory() {
    TemplateDatabase* templates = TemplateDatabase::instance();
    return templates ? &templates->getBTTemplateFactory() : nullptr;
}

void BTNode_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

// An override calls this first, because the name comes before the derived fields in the record.
void BTNode_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_name);
}

BTNode* BTAction_Template::createBTNode() const { return new (MemoryId::mId_System) BTAction(); }

u32 BTAction_Template::getNodeClassCRC() const { return BTAction::GetClassCRCStatic(); }

void BTNodeTemplate_Ref::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void BTNodeTemplate_Ref::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_name);
    // With no factory yet, a null one is passed here, so node templates are to be read once the
    // template database exists.
    serializer->SerializeObject(nullptr, m_node, getBTNodeFactory(), flags);
}

// --- tree template -----------------------------------------------------------------

BehaviorTree_Template::~BehaviorTree_Template() {
    // Only listed templates are deleted here; one written in place belongs to its reference and
    // goes with that.
    for (BTNode_Template* node : m_nodes)
        delete node;
    m_nodes.clear();
}

void BehaviorTree_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void BehaviorTree_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    m_root.Serialize(serializer, flags);
    serializer->SerializeObjectList(nullptr, m_nodes, getBTNodeFactory(), flags);
}

const BTNode_Template* BehaviorTree_Template::findNode(const StringID& name) const {
    // The search is linear and the first match wins, so a later entry with a duplicate name is
    // never reached by name.
    for (const BTNode_Template* node : m_nodes)
        if (node && node->m_name == name)
            return node;
    return nullptr;
}

const BTNode_Template* BehaviorTree_Template::getNodeFromRef(const BTNodeTemplate_Ref& ref) const {
    // A node written in place hides any listed node, even when the reference also carries a name.
    if (ref.m_node)
        return ref.m_node;
    return findNode(ref.m_name);
}

// --- nodes -----------------------------------------------------------------------------

void BTNode::init(BehaviorTree* tree, const BTNode_Template* tpl) {
    m_tree = tree;
    m_template = tpl;
}

Actor* BTNode::getActor() const { return m_tree ? m_tree->getActor() : nullptr; }

Blackboard* BTNode::getBlackboard() const { return m_tree ? &m_tree->getBlackboard() : nullptr; }

// --- tree ----------------------------------------------------------------------------------

BehaviorTree::~BehaviorTree() {
    delete m_root;
    m_root = nullptr;
    m_blackboard.clear();
}

BTNode* BehaviorTree::createNode(const BTNodeTemplate_Ref& ref) {
    const BTNode_Template* tpl = m_template ? m_template->getNodeFromRef(ref) : nullptr;
    if (!tpl)
        return nullptr;
    // The comparison is by template address, and only against the branch now being built. If A
    // lists B twice, both get a node of their own, since the first B is popped before the second
    // starts. If A holds B and B refers to A, the inner A gives null.
    for (const BTNode_Template* building : m_building)
        if (building == tpl)
            return nullptr; // a reference back into its own branch
    BTNode* node = tpl->createBTNode();
    if (!node)
        return nullptr;
    // The push must come before init, since init is where children call back into createNode, and
    // the pop after it, or a sibling using the same template would be refused.
    m_building.push_back(tpl);
    node->init(this, tpl);
    m_building.pop_back();
    return node;
}

void BehaviorTree::init(const BehaviorTree_Template* tpl, Actor* actor) {
    // The old nodes are deleted while the template and actor they were built with are still set.
    delete m_root;
    m_root = nullptr;
    m_blackboard.clear();
    m_template = tpl;
    m_actor = actor;
    m_building.clear();
    // The template, actor and empty build stack must be in place first, as createNode resolves
    // through m_template and nodes can ask the tree for its actor during init.
    if (tpl)
        m_root = createNode(tpl->m_root);
}

bool BehaviorTree::update(float dt) { return m_root ? m_root->update(dt) : false; }

void BehaviorTree::updateAnimInput() {
    if (m_root)
        m_root->updateAnimInput();
}

void BehaviorTree::onEvent(Event* event) {
    if (m_root)
        m_root->onEvent(event);
}

} // namespace ZOK
