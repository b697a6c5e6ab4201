#pragma once
// The blend-tree framework: a data-driven graph of nodes that turns the
// owner's inputs into a result once per update. One generic implementation,
// instantiated on its result R (the animation tree's AnimTreeResult, the
// music tree's result).
//
// A template (BlendTreeTemplate<R>, cooked and shared) holds the node
// templates and the transition templates; a runtime tree (BlendTree<R>, one
// per user) owns one runtime node per node template. Named top-level nodes
// are the states a user asks for (playNode); a transition describes what
// plays while the tree moves from one set of playing nodes to another.
//
// Template record, positional: the node templates (a list of polymorphic
// records: count, then per element its class CRC and its record), then the
// transition templates (count, then one record each). Both are read with the
// template's node factory swapped into the serializer, so that every nested
// node (children, transition nodes) is made by it too; the serializer's
// factory is restored after. Nested node records are bounded in depth.
//
// Generic classes answer the class CRC of their bare name whatever R is:
// only the factory in use decides which instantiation a record makes.
//
// The member definitions are in BlendTreeImpl.h, included by the one source
// file that instantiates each result kind.
#include "core/container/Map.h"
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/object/IRTTIObject.h"
#include "engine/events/InputCriterias.h"
#include "engine/templates/TemplateObj.h"

namespace ZOK {

class ObjectFactory;
template <class R>
class BlendTreeNode;
template <class R>
class BlendTreeTransition;

typedef SafeArray<Input> InputList;

// --- results ---

// Base of every result: merging a child's result, clearing.
class BlendTreeResultBase {
public:
    virtual ~BlendTreeResultBase() {}
    // Merges source into this result with the two flags a parent passes (their
    // meaning is the result kind's) and the source's blend weight.
    virtual void updateBlend(BlendTreeResultBase* source, int a, int b, f32 weight) = 0;
    virtual void clear() = 0;
};

template <class R>
class BlendTreeResult : public BlendTreeResultBase {
public:
    void clear() override { m_playedNodes.clear(); }

    // The nodes that contributed, in the order they were added; the storage
    // is kept across clears.
    SafeArray<BlendTreeNode<R>*> m_playedNodes;
};

// What init hands down to every node.
class BlendTreeInitDataBase {
public:
    BlendTreeInitDataBase() : m_inputs(nullptr), m_nodeMap(nullptr) {}
    virtual ~BlendTreeInitDataBase() {}

    SafeArray<Input>* m_inputs;             // the owner's inputs; must not move after init
    Map<StringID, IRTTIObject*>* m_nodeMap; // the tree's map of named nodes (set by the tree)
};

// What onLoadResource hands down to every node; each tree kind derives it.
class BlendTreeLoadResourceBase {
public:
    virtual ~BlendTreeLoadResourceBase() {}
};

// The nodes playing in one update: a fixed list of 24. Nodes beyond it are
// dropped (left out of the transition search) and counted.
template <class R>
class BlendTreePlayingNodes {
public:
    static constexpr u32 Capacity = 24;

    BlendTreePlayingNodes() : m_count(0), m_dropped(0) {}

    void add(BlendTreeNode<R>* node) {
        if (m_count < Capacity)
            m_nodes[m_count++] = node;
        else
            ++m_dropped;
    }
    void clear() {
        m_count = 0;
        m_dropped = 0;
    }
    bool contains(const BlendTreeNode<R>* node) const {
        for (u32 i = 0; i < m_count; ++i)
            if (m_nodes[i] == node)
                return true;
        return false;
    }
    u32 size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    BlendTreeNode<R>* operator[](u32 i) const { return m_nodes[i]; }
    u32 getDropped() const { return m_dropped; }

private:
    BlendTreeNode<R>* m_nodes[Capacity];
    u32 m_count;
    u32 m_dropped; // nodes left out since the last clear
};

// --- templates ---

// Base of every node template: the node's name.
template <class R>
class BlendTreeNodeTemplate : public TemplateObjBase {
    ZOK_DECLARE_CLASS_CRC(BlendTreeNodeTemplate, TemplateObjBase, ClassCRC::hash("BlendTreeNodeTemplate"))

public:
    // How deep node records may nest (children, transition nodes, sub-nodes)
    // before a read fails: far beyond real trees, well within the stack.
    static constexpr u32 MaxNestingDepth = 32;

    BlendTreeNodeTemplate() : m_name() {}
    ~BlendTreeNodeTemplate() override {}

    // The object group around SerializeImpl; a read nested deeper than
    // MaxNestingDepth fails the stream instead.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    // A new runtime node of the matching kind (null when out of memory).
    virtual BlendTreeNode<R>* createNode() const = 0;
    // How many children a template of this kind may hold.
    virtual u32 getCapacity() const { return 0; }

    StringID m_name; // invalid by default
};

// Base of the node templates that own child node templates.
template <class R>
class BlendTreeNodeBlend_Template : public BlendTreeNodeTemplate<R> {
    ZOK_DECLARE_CLASS_CRC(BlendTreeNodeBlend_Template, BlendTreeNodeTemplate<R>,
                          ClassCRC::hash("BlendTreeNodeBlend_Template"))

public:
    BlendTreeNodeBlend_Template() : m_lockChoice(0) {}
    ~BlendTreeNodeBlend_Template() override;

    // After the name: the children (only in the persistent-data passes), then
    // the lock-choice flag.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    u32 getCapacity() const override { return 1000; }

    SafeArray<BlendTreeNodeTemplate<R>*> m_children; // owned, in order
    int m_lockChoice;
};

// One transition: the nodes it leaves and leads to, what plays during it,
// and its blend lengths.
template <class R>
class BlendTreeTransition_Template : public TemplateObj {
    ZOK_DECLARE_CLASS_CRC(BlendTreeTransition_Template, TemplateObj, ClassCRC::hash("BlendTreeTransition_Template"))
    ZOK_DECLARE_CREATE_NEW(BlendTreeTransition_Template, MemoryId::mId_Animation)

public:
    BlendTreeTransition_Template() : m_blend(0), m_blendFromTransition(4), m_node(nullptr) {}
    ~BlendTreeTransition_Template() override { delete m_node; }

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    // Blend, blend from a transition, the from names, the to names, then the
    // node (its class CRC and record) in the persistent-data passes only.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    u32 m_blend;               // frames of blend when it starts (0: none)
    u32 m_blendFromTransition; // used instead when it starts during another transition and m_blend is 0
    Vector<StringID> m_from;   // empty: from any node
    Vector<StringID> m_to;
    BlendTreeNodeTemplate<R>* m_node; // owned; null: no node
};

// The class CRC of the cooked tree of a result kind: "BlendTreeTemplate";
// a result kind whose tree keeps TemplateObj's identity specialises it.
template <class R>
struct BlendTreeTemplateClassCRC {
    static constexpr u32 value = ClassCRC::hash("BlendTreeTemplate");
};

// The cooked tree: node templates and transition templates.
template <class R>
class BlendTreeTemplate : public TemplateObj {
    ZOK_DECLARE_CLASS_CRC(BlendTreeTemplate, TemplateObj, BlendTreeTemplateClassCRC<R>::value)

public:
    BlendTreeTemplate() : m_nodeFactory(nullptr) {}
    ~BlendTreeTemplate() override;

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    ObjectFactory* getNodeFactory() const { return m_nodeFactory; }
    void setNodeFactory(ObjectFactory* factory) { m_nodeFactory = factory; }

    SafeArray<BlendTreeNodeTemplate<R>*> m_nodes;              // owned, top-level, in data order
    SafeArray<BlendTreeTransition_Template<R>*> m_transitions; // owned, in data order
    ObjectFactory* m_nodeFactory; // makes node templates by class CRC (set by the derived template)
};

// --- runtime ---

// Base of every runtime node.
template <class R>
class BlendTreeNode : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(BlendTreeNode, IRTTIObject, ClassCRC::hash("BlendTreeNode"))

public:
    BlendTreeNode() : m_template(nullptr) {}
    ~BlendTreeNode() override {}

    // Keeps the template; a named node enters the init data's node map (a
    // later node of the same name replaces an earlier one).
    virtual void init(BlendTreeInitDataBase* data, const BlendTreeNodeTemplate<R>* nodeTemplate);
    virtual void onLoadResource(BlendTreeLoadResourceBase* data) {}
    // Appends the nodes that play now (this node by default).
    virtual void getPlayingNodes(const InputList& inputs, BlendTreePlayingNodes<R>& playing) { playing.add(this); }
    // Computes this node's contribution into result (by default: appends
    // this node to the played nodes).
    virtual void updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result);
    virtual void onBecomeActive(const InputList& inputs) {}
    virtual void onTransitionPlay() {}
    virtual bool validate() const { return true; }
    virtual void addTransitionFrom(BlendTreeTransition<R>* transition) { m_transitionsFrom.push_back(transition); }
    virtual void addTransitionTo(BlendTreeTransition<R>* transition) { m_transitionsTo.push_back(transition); }

    const BlendTreeNodeTemplate<R>* getTemplate() const { return m_template; }
    StringID getName() const { return m_template ? m_template->m_name : StringID(); }

    const BlendTreeNodeTemplate<R>* m_template;
    SafeArray<BlendTreeTransition<R>*> m_transitionsFrom; // transitions that leave this node
    SafeArray<BlendTreeTransition<R>*> m_transitionsTo;   // transitions that lead to it
};

// Runtime node with children, made from a BlendTreeNodeBlend_Template.
template <class R>
class BlendTreeNodeBlend : public BlendTreeNode<R> {
    ZOK_DECLARE_CLASS_CRC(BlendTreeNodeBlend, BlendTreeNode<R>, ClassCRC::hash("BlendTreeNodeBlend"))

public:
    ~BlendTreeNodeBlend() override { clear(); }

    // The base init, then each child made from its template and initialised
    // with the same data, depth first.
    void init(BlendTreeInitDataBase* data, const BlendTreeNodeTemplate<R>* nodeTemplate) override;
    void onLoadResource(BlendTreeLoadResourceBase* data) override;
    bool validate() const override;
    // A transition bound to this node is bound to every descendant too.
    void addTransitionFrom(BlendTreeTransition<R>* transition) override;
    void addTransitionTo(BlendTreeTransition<R>* transition) override;
    void clear();

    SafeArray<BlendTreeNode<R>*> m_children; // owned, in template order
};

template <class R>
class BlendTreeTransition {
public:
    BlendTreeTransition() : m_template(nullptr), m_node(nullptr) {}
    ~BlendTreeTransition() { clear(); }
    BlendTreeTransition(const BlendTreeTransition&) = delete;
    BlendTreeTransition& operator=(const BlendTreeTransition&) = delete;

    // Binds to the named nodes (names not found are ignored), then makes and
    // initialises its node.
    void init(BlendTreeInitDataBase* data, const BlendTreeTransition_Template<R>* transitionTemplate);
    void clear();
    bool validate() const { return !m_node || m_node->validate(); }
    void onLoadResource(BlendTreeLoadResourceBase* data) {
        if (m_node)
            m_node->onLoadResource(data);
    }

    u32 getBlend() const { return m_template->m_blend; }
    u32 getBlendFromTransition() const { return m_template->m_blendFromTransition; }
    bool hasFrom() const { return !m_template->m_from.empty(); }

    const BlendTreeTransition_Template<R>* m_template;
    BlendTreeNode<R>* m_node; // owned; null: no node

    ZOK_ENGINE_ALLOCATION()
};

// The runtime tree of one user.
template <class R>
class BlendTree {
public:
    static constexpr u32 BlendFramesUnchanged = 0xFFFFFFFFu;

    BlendTree();
    virtual ~BlendTree();
    BlendTree(const BlendTree&) = delete;
    BlendTree& operator=(const BlendTree&) = delete;

    // Builds the nodes (nameless top-level templates make none) and then the
    // transitions. The init data's inputs are the owner's array: it must not
    // move or change size afterwards (criteria point into it).
    void init(BlendTreeInitDataBase* data, const BlendTreeTemplate<R>* treeTemplate);
    // To every node, then to every transition's node.
    void onLoadResource(BlendTreeLoadResourceBase* data);
    void clear();
    // The state to play from the next update (restarts the current one when
    // the name differs from it).
    void playNode(StringID name);
    const R& getResult() const { return m_result; }
    R& getResult() { return m_result; }
    // The node of that name at any depth, or null.
    BlendTreeNode<R>* getNode(StringID name) const;
    // The name of the top-level node at index, or the invalid id.
    StringID getNodeID(u32 index) const;
    BlendTreeNode<R>* getCurrentNode() const { return m_currentNode; }
    BlendTreeTransition<R>* getCurrentTransition() const { return m_currentTransition; }
    const BlendTreePlayingNodes<R>& getPlayingNodes() const { return m_playingNodes; }
    // Playing nodes left out of the transition search because the list was
    // full, counted since init.
    u32 getDroppedPlayingNodes() const { return m_droppedPlayingNodes; }
    u32 getNodeCount() const { return m_nodes.size(); }
    u32 getTransitionCount() const { return m_transitions.size(); }

    // One evaluation: a pending request, restarts, the transition search and
    // the result of the current node or of the running transition's node.
    virtual void update(f32 dt, const InputList& inputs);
    virtual bool validate() const;
    virtual void setTransition(BlendTreeTransition<R>* transition);
    virtual void updateTransitions(f32 dt, const InputList& inputs);
    void findTransitions(f32 dt, const InputList& inputs, const BlendTreePlayingNodes<R>& previous);

    const BlendTreeTemplate<R>* m_template;
    SafeArray<BlendTreeNode<R>*> m_nodes; // owned, top-level, in template order
    Map<StringID, IRTTIObject*> m_nodeMap;
    SafeArray<BlendTreeTransition<R>*> m_transitions; // owned, in template order
    R m_result;
    BlendTreePlayingNodes<R> m_playingNodes;
    BlendTreePlayingNodes<R> m_previousPlayingNodes; // the last update's, during an update
    BlendTreeNode<R>* m_currentNode;
    BlendTreeTransition<R>* m_previousTransition;
    BlendTreeTransition<R>* m_currentTransition;
    StringID m_requestedNode;
    u32 m_blendFrames; // set each update: BlendFramesUnchanged, or the blend to apply now (frames)
    int m_restartRequested;
    int m_resetTransitionRequested;

private:
    const Input* m_inputsData; // the array init saw, checked at each update
    u32 m_inputsCount;
    u32 m_droppedPlayingNodes;
};

// The nesting bound of node records while reading (one per thread).
class BlendTreeReadDepth {
public:
    // False, with the stream failed, when one more level would pass max.
    static bool enter(CSerializerObject* serializer, u32 max);
    static void leave();
};

} // namespace ZOK
