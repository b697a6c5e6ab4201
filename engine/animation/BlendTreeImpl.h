/*
 * Reads and writes blend-tree templates, builds the runtime tree from them and evaluates it once
 * per update. Building makes the nodes first, entering the named ones in one shared map, and then
 * the transitions, which look up their ends in that map and add themselves to those nodes' lists.
 * An update applies the pending request, collects the playing nodes, and compares them with the
 * last update's to start, keep or drop a transition. The result then comes from the running
 * transition's node, or from the current node when none runs. Runtime objects keep pointers to
 * their templates, so the templates must outlive them.
 */
#pragma once
// Member definitions of the blend-tree framework (BlendTree.h). Included by
// the source file that instantiates a result kind, and by no header.
#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/animation/BlendTree.h"

namespace ZOK {

// --- node templates ---

template <class R>
void BlendTreeNodeTemplate<R>::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    // Only reads are bounded, because there the depth comes from the data. With a limit of 32, 32
    // nested records pass and the 33rd finds the counter at 32 and fails the stream. The group
    // opened above is closed in every case.
    if (!serializer->isReading()) {
        SerializeImpl(serializer, flags);
    } else if (BlendTreeReadDepth::enter(serializer, MaxNestingDepth)) {
        SerializeImpl(serializer, flags);
        BlendTreeReadDepth::leave();
    }
    serializer->CloseObjectGroup();
}

template <class R>
void BlendTreeNodeTemplate<R>::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_name);
}

template <class R>
BlendTreeNodeBlend_Template<R>::~BlendTreeNodeBlend_Template() {
    for (BlendTreeNodeTemplate<R>* child : m_children)
        delete child;
}

// The base call comes first because the layout is positional: the name precedes the children.
// Reading in another order would misread every later field.
template <class R>
void BlendTreeNodeBlend_Template<R>::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BlendTreeNodeTemplate<R>::SerializeImpl(serializer, flags);
    // The serializer's factory is the tree's node factory while a tree reads.
    if (flags & ESerializeFlag_Data)
        serializer->SerializeObjectList(nullptr, m_children, nullptr, flags);
    serializer->Serialize(nullptr, m_lockChoice);
}

// --- transition and tree templates ---

template <class R>
void BlendTreeTransition_Template<R>::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

template <class R>
void BlendTreeTransition_Template<R>::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_blend);
    serializer->Serialize(nullptr, m_blendFromTransition);
    serializer->Serialize(nullptr, m_from, flags);
    serializer->Serialize(nullptr, m_to, flags);
    if (flags & ESerializeFlag_Data)
        serializer->SerializeObject(nullptr, m_node, nullptr, flags);
}

template <class R>
BlendTreeTemplate<R>::~BlendTreeTemplate() {
    for (BlendTreeNodeTemplate<R>* node : m_nodes)
        delete node;
    for (BlendTreeTransition_Template<R>* transition : m_transitions)
        delete transition;
}

template <class R>
void BlendTreeTemplate<R>::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

template <class R>
void BlendTreeTemplate<R>::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // Kept so that the last line can put it back. There is no early return in between, so a failed
    // read restores the caller's factory as well; a new exit path would have to do the same.
    ObjectFactory* previous = serializer->getFactory();
    serializer->setFactory(m_nodeFactory);
    serializer->SerializeObjectList(nullptr, m_nodes, m_nodeFactory, flags);

    // The transitions: a plain counted array of owned records.
    if (!serializer->isReading()) {
        serializer->WriteArrayCount(nullptr, m_transitions.size());
        for (u32 i = 0; i < m_transitions.size(); ++i)
            if (serializer->OpenObjectGroup(nullptr, i)) {
                m_transitions[i]->Serialize(serializer, flags);
                serializer->CloseObjectGroup();
            }
    } else {
        u32 n = 0;
        // The count is checked before the array is resized, so a count too large for the remaining
        // bytes fails the stream and becomes 0 instead of asking for a huge allocation.
        if (!serializer->hasFailed() && serializer->ReadArrayCount(nullptr, n)) {
            // Two blend words and two counts at the least.
            if (n > serializer->getReadRoom(16)) {
                serializer->failRead(ReadFailureCause::BadCount, n, 4);
                n = 0;
            }
            // The array holds raw pointers, so surplus records are deleted before it shrinks.
            // Holding 5 and reading 3 deletes entries 3 and 4, while 0 to 2 are reused and read
            // over.
            for (u32 i = n; i < m_transitions.size(); ++i)
                delete m_transitions[i];
            // The number of old records that survive the loop above. If growing from 2 to 6 fails,
            // the array goes back to these 2, and the failure branch below deletes them.
            const u32 kept = m_transitions.size() < n ? m_transitions.size() : n;
            if (!m_transitions.resize(n)) {
                serializer->failRead(ReadFailureCause::OutOfMemory, 0, 0);
                m_transitions.resize(kept);
                n = kept;
            }
            for (u32 i = 0; i < n && !serializer->hasFailed(); ++i) {
                // Only empty slots get a new record; this relies on resize leaving the added slots
                // null.
                if (!m_transitions[i])
                    m_transitions[i] = BlendTreeTransition_Template<R>::CreateNewObjectStatic();
                if (!m_transitions[i]) {
                    serializer->failRead(ReadFailureCause::OutOfMemory, 0, 0);
                    break;
                }
                if (serializer->OpenObjectGroup(nullptr, i)) {
                    m_transitions[i]->Serialize(serializer, flags);
                    serializer->CloseObjectGroup();
                }
            }
            // A partly read list is never kept: once the stream has failed, every record goes,
            // including reused ones. Slots not reached are null, which delete accepts.
            if (serializer->hasFailed()) {
                for (BlendTreeTransition_Template<R>* t : m_transitions)
                    delete t;
                m_transitions.resize(0);
            }
        }
    }
    serializer->setFactory(previous);
}

// --- runtime nodes ---

template <class R>
void BlendTreeNode<R>::init(BlendTreeInitDataBase* data, const BlendTreeNodeTemplate<R>* nodeTemplate) {
    m_template = nodeTemplate;
    if (nodeTemplate && nodeTemplate->m_name.isValid() && data->m_nodeMap)
        (*data->m_nodeMap)[nodeTemplate->m_name] = this;
}

// The cast is unchecked, so a caller must pass a result derived from BlendTreeResult of the same
// R.
template <class R>
void BlendTreeNode<R>::updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result) {
    static_cast<BlendTreeResult<R>*>(result)->m_playedNodes.push_back(this);
}

template <class R>
void BlendTreeNodeBlend<R>::init(BlendTreeInitDataBase* data, const BlendTreeNodeTemplate<R>* nodeTemplate) {
    // The base registers this node before its children exist, so a descendant with the same name
    // takes over the map entry. The clear that follows drops children from an earlier init.
    BlendTreeNode<R>::init(data, nodeTemplate);
    clear();
    const auto* blendTemplate = static_cast<const BlendTreeNodeBlend_Template<R>*>(nodeTemplate);
    for (const BlendTreeNodeTemplate<R>* childTemplate : blendTemplate->m_children) {
        BlendTreeNode<R>* child = childTemplate ? childTemplate->createNode() : nullptr;
        if (!child)
            continue; // validate reports the missing child
        child->init(data, childTemplate);
        m_children.push_back(child);
    }
}

template <class R>
void BlendTreeNodeBlend<R>::onLoadResource(BlendTreeLoadResourceBase* data) {
    for (BlendTreeNode<R>* child : m_children)
        child->onLoadResource(data);
}

template <class R>
bool BlendTreeNodeBlend<R>::validate() const {
    // The cast holds because init was given a blend template. A child that could not be made was
    // skipped there, so 3 child templates with 2 children fail the count test. Before init the
    // template is null and only the children are checked.
    const auto* blendTemplate = static_cast<const BlendTreeNodeBlend_Template<R>*>(this->m_template);
    if (blendTemplate && m_children.size() != blendTemplate->m_children.size())
        return false;
    for (const BlendTreeNode<R>* child : m_children)
        if (!child || !child->validate())
            return false;
    return true;
}

// The transition search looks only at the lists of the nodes that are playing, and those may be
// children. Passing the transition down lets one that names a parent match whichever descendant
// plays. Children must exist by then, which is why the tree builds its nodes before its
// transitions.
template <class R>
void BlendTreeNodeBlend<R>::addTransitionFrom(BlendTreeTransition<R>* transition) {
    BlendTreeNode<R>::addTransitionFrom(transition);
    for (BlendTreeNode<R>* child : m_children)
        child->addTransitionFrom(transition);
}

template <class R>
void BlendTreeNodeBlend<R>::addTransitionTo(BlendTreeTransition<R>* transition) {
    BlendTreeNode<R>::addTransitionTo(transition);
    for (BlendTreeNode<R>* child : m_children)
        child->addTransitionTo(transition);
}

template <class R>
void BlendTreeNodeBlend<R>::clear() {
    for (BlendTreeNode<R>* child : m_children)
        delete child;
    m_children.clear();
}

// --- runtime transition ---

template <class R>
void BlendTreeTransition<R>::init(BlendTreeInitDataBase* data,
                                  const BlendTreeTransition_Template<R>* transitionTemplate) {
    clear();
    m_template = transitionTemplate;
    // The map must be set by now; the tree's init does this before it makes any node or
    // transition.
    Map<StringID, IRTTIObject*>& nodes = *data->m_nodeMap;
    // A name that is not found binds nothing, but hasFrom still reads the template's list. A
    // transition whose from names are all missing is therefore not treated as leaving from any
    // node, and it never matches.
    for (StringID name : transitionTemplate->m_from) {
        auto it = nodes.find(name);
        if (it != nodes.end())
            static_cast<BlendTreeNode<R>*>(it->second)->addTransitionFrom(this);
    }
    for (StringID name : transitionTemplate->m_to) {
        auto it = nodes.find(name);
        if (it != nodes.end())
            static_cast<BlendTreeNode<R>*>(it->second)->addTransitionTo(this);
    }
    // Made after the binding above. If this node is named it enters the same map, so transitions
    // initialised later can bind to it, but this one and earlier ones cannot.
    if (transitionTemplate->m_node) {
        m_node = transitionTemplate->m_node->createNode();
        if (m_node)
            m_node->init(data, transitionTemplate->m_node);
    }
}

template <class R>
void BlendTreeTransition<R>::clear() {
    delete m_node;
    m_node = nullptr;
}

// --- runtime tree ---

template <class R>
BlendTree<R>::BlendTree()
    : m_template(nullptr), m_currentNode(nullptr), m_previousTransition(nullptr), m_currentTransition(nullptr),
      m_requestedNode(), m_blendFrames(BlendFramesUnchanged), m_restartRequested(0), m_resetTransitionRequested(0),
      m_inputsData(nullptr), m_inputsCount(0), m_droppedPlayingNodes(0) {}

template <class R>
BlendTree<R>::~BlendTree() {
    clear();
}

template <class R>
void BlendTree<R>::init(BlendTreeInitDataBase* data, const BlendTreeTemplate<R>* treeTemplate) {
    clear();
    m_template = treeTemplate;
    // Must come before the first node init, since nodes register themselves through this pointer.
    data->m_nodeMap = &m_nodeMap;
    // Remembered only for comparison in update. With no inputs the pointer stays null and that
    // check passes.
    m_inputsData = data->m_inputs ? data->m_inputs->data() : nullptr;
    m_inputsCount = data->m_inputs ? data->m_inputs->size() : 0;
    if (!treeTemplate)
        return;
    m_nodes.reserve(treeTemplate->m_nodes.size());
    for (const BlendTreeNodeTemplate<R>* nodeTemplate : treeTemplate->m_nodes) {
        if (!nodeTemplate || !nodeTemplate->m_name.isValid())
            continue; // a state needs a name
        BlendTreeNode<R>* node = nodeTemplate->createNode();
        if (!node)
            continue;
        m_nodes.push_back(node);
        node->init(data, nodeTemplate);
    }
    // All top-level nodes and their descendants are in the map by now, so a transition can bind to
    // a name at any depth. Template order is kept, and the search relies on it to choose between
    // candidates.
    m_transitions.reserve(treeTemplate->m_transitions.size());
    for (const BlendTreeTransition_Template<R>* transitionTemplate : treeTemplate->m_transitions) {
        BlendTreeTransition<R>* transition = new (MemoryId::mId_Animation) BlendTreeTransition<R>();
        if (!transition)
            continue;
        m_transitions.push_back(transition);
        transition->init(data, transitionTemplate);
    }
}

template <class R>
void BlendTree<R>::onLoadResource(BlendTreeLoadResourceBase* data) {
    for (BlendTreeNode<R>* node : m_nodes)
        node->onLoadResource(data);
    for (BlendTreeTransition<R>* transition : m_transitions)
        transition->onLoadResource(data);
}

template <class R>
bool BlendTree<R>::validate() const {
    for (const BlendTreeNode<R>* node : m_nodes)
        if (!node->validate())
            return false;
    for (const BlendTreeTransition<R>* transition : m_transitions)
        if (!transition->validate())
            return false;
    return true;
}

// Nodes and transitions point at each other without owning, so both sets are deleted together. The
// map, the current pointers and the playing lists refer to the same objects and must be emptied
// too.
template <class R>
void BlendTree<R>::clear() {
    for (BlendTreeNode<R>* node : m_nodes)
        delete node;
    m_nodes.clear();
    for (BlendTreeTransition<R>* transition : m_transitions)
        delete transition;
    m_transitions.clear();
    m_nodeMap.clear();
    m_currentNode = nullptr;
    m_currentTransition = nullptr;
    m_previousTransition = nullptr;
    m_requestedNode.invalidate();
    m_result.clear();
    m_playingNodes.clear();
    m_previousPlayingNodes.clear();
}

// Only records the request; the last one before an update wins. While A plays, asking for B sets
// the restart flag as well: if B exists the update switches to it, otherwise A becomes active
// again. Asking for A alone changes nothing.
template <class R>
void BlendTree<R>::playNode(StringID name) {
    m_requestedNode = name;
    if (m_currentNode && m_currentNode->getName() != name)
        m_restartRequested = 1;
}

template <class R>
BlendTreeNode<R>* BlendTree<R>::getNode(StringID name) const {
    if (!name.isValid())
        return nullptr;
    // The cast is valid because only node init stores entries in this map.
    auto it = m_nodeMap.find(name);
    return it == m_nodeMap.end() ? nullptr : static_cast<BlendTreeNode<R>*>(it->second);
}

template <class R>
StringID BlendTree<R>::getNodeID(u32 index) const {
    return index < m_nodes.size() ? m_nodes[index]->getName() : StringID();
}

// Setting the transition already running does nothing, so the current node is told once per start.
// Passing null stops the transition without a notice.
template <class R>
void BlendTree<R>::setTransition(BlendTreeTransition<R>* transition) {
    if (transition == m_currentTransition)
        return;
    m_currentTransition = transition;
    if (transition && m_currentNode)
        m_currentNode->onTransitionPlay();
}

template <class R>
void BlendTree<R>::update(f32 dt, const InputList& inputs) {
    ZOK_ASSERT_MSG(!m_inputsData || (inputs.data() == m_inputsData && inputs.size() == m_inputsCount),
                   "a blend tree's input array moved or changed size after init");
    bool restart = m_restartRequested != 0;
    if (m_requestedNode.isValid()) {
        BlendTreeNode<R>* node = getNode(m_requestedNode);
        // The request is used up even when no node has that name, so it is not looked up again on
        // later updates.
        m_requestedNode.invalidate();
        if (node && node != m_currentNode) {
            m_currentNode = node;
            node->onBecomeActive(inputs);
            // Done before m_previousTransition is taken below, so a switch by request never counts
            // as starting during another transition.
            setTransition(nullptr);
            restart = false;
        }
    }
    if (restart && m_currentNode)
        m_currentNode->onBecomeActive(inputs);
    if (!m_currentNode)
        return;

    m_restartRequested = 0;
    m_blendFrames = BlendFramesUnchanged;
    m_previousTransition = m_currentTransition;

    // The copy must come before the clear: the search compares the old set with the one collected
    // next.
    m_previousPlayingNodes = m_playingNodes;
    m_playingNodes.clear();
    m_currentNode->getPlayingNodes(inputs, m_playingNodes);
    m_droppedPlayingNodes += m_playingNodes.getDropped();

    // A reset skips the search for this update, so no new transition starts and the blend stays
    // unchanged.
    if (m_resetTransitionRequested) {
        m_currentTransition = nullptr;
        m_previousTransition = nullptr;
        m_resetTransitionRequested = 0;
    } else {
        findTransitions(dt, inputs, m_previousPlayingNodes);
        updateTransitions(dt, inputs);
    }
    // With a transition running, updateTransitions has already filled the result from its node, so
    // the current node must not replace it.
    if (!m_currentTransition) {
        m_result.clear();
        m_currentNode->updateResult(dt, inputs, &m_result);
    }
}

template <class R>
void BlendTree<R>::findTransitions(f32 dt, const InputList& inputs, const BlendTreePlayingNodes<R>& previous) {
    if (previous.empty())
        return; // nothing was playing: the first update starts no transition
    // Nodes are tried in playing order, and the first one that also played last time ends the
    // search. With A playing before, the list A, B stops at once, while B, A first looks for a
    // transition to B.
    for (u32 i = 0; i < m_playingNodes.size(); ++i) {
        BlendTreeNode<R>* x = m_playingNodes[i];
        if (previous.contains(x))
            return;
        if (m_currentTransition) {
            if (x->m_transitionsTo.find(m_currentTransition) >= 0)
                return; // the running transition leads here already
            // The running transition does not lead to this node, so it is dropped;
            // m_previousTransition still remembers it when the blend length is chosen.
            setTransition(nullptr);
        }
        // A node that was not playing has appeared. If no transition is found for it, the change
        // happens with no blend.
        m_blendFrames = 0;
        // The first candidate in template order wins. Say Walk was playing and Run plays now: a
        // transition from Idle to Run fails the from test, and the next, from Walk to Run, is
        // taken. One with an empty from list would be accepted as well, unless it also leads to
        // Walk.
        for (BlendTreeTransition<R>* t : x->m_transitionsTo) {
            bool rejected = false;
            bool matched = false;
            for (u32 j = 0; j < previous.size() && !rejected; ++j)
                rejected = previous[j]->m_transitionsTo.find(t) >= 0;
            if (rejected)
                continue; // it also leads to a node that was playing
            for (u32 j = 0; j < previous.size() && !matched; ++j)
                matched = previous[j]->m_transitionsFrom.find(t) >= 0;
            if (matched || !t->hasFrom()) {
                setTransition(t);
                return;
            }
        }
    }
}

template <class R>
void BlendTree<R>::updateTransitions(f32 dt, const InputList& inputs) {
    BlendTreeTransition<R>* t = m_currentTransition;
    // The length is chosen only in the update that starts a transition. A blend of 6 gives 6 in
    // both cases; a blend of 0 with the default 4 gives 4 when another transition was running and
    // 0 otherwise.
    if (t && t != m_previousTransition) {
        if (t->getBlend() != 0)
            m_blendFrames = t->getBlend();
        else if (m_previousTransition && t->getBlendFromTransition() != 0)
            m_blendFrames = t->getBlendFromTransition();
        else
            m_blendFrames = 0;
        // A transition without a node is dropped at once. If none ran before, its blend length
        // still applies to the current node's result.
        if (t->m_node)
            t->m_node->onBecomeActive(inputs);
        else
            setTransition(nullptr);
    }
    if (m_currentTransition) {
        m_result.clear();
        // The node cannot be null here, because a transition without one was dropped in the update
        // that started it.
        m_currentTransition->m_node->updateResult(dt, inputs, &m_result);
    } else if (m_previousTransition) {
        // The earlier transition ended with none left running, so the current node's result takes
        // over without a blend.
        m_blendFrames = 0;
    }
}

} // namespace ZOK
