#pragma once
// The music tree: the blend-tree framework on MusicTreeResult, whose result
// names the one music part to play next. A music instance steps it with a
// time step of 0 when its music starts and again at each part boundary; each
// step moves the sequence and random nodes on by one child.
//
// Node kinds (made by the actors manager's music-tree node factory):
// - MusicTreeNodePlayMusic: one part. Alone it gives its part once and then
//   reports the end; under a sequence or random node the parent decides.
// - MusicTreeNodeSequence: its children one after the other, once or
//   looping (optionally skipping child 0 on later loops).
// - MusicTreeNodeRandom: its children drawn from a bag without repetition;
//   the bag is refilled when empty, or the node ends.
// - BlendTreeNodeChooseBranch<MusicTreeResult>: a child chosen by the music
//   inputs; of the children it merges, the last decides the part.
//
// Template records, after the blend record (name, children, lock choice):
// sequence: start child (u32, 0xFFFFFFFF: none), loop (int), skip first on
// loop (int); random: refill (int), start child (u32). The play-music record
// is the name, then the part (StringID). The tree's record is the blend-tree
// record, then the metronome type (u32).
//
// Random draws come from the engine's generator (PortableRand), 0 to 32767.
// The tree takes no lock: the steps of one tree must never overlap.
#include "core/container/SafeArray.h"
#include "core/id/StringID.h"
#include "engine/animation/BlendTree.h"

namespace ZOK {

class ObjectFactory;

class MusicTreeResult : public BlendTreeResult<MusicTreeResult> {
public:
    MusicTreeResult() : m_partName(), m_end(0) {}

    // Copies the source's part and end flag (flags and weight are not used:
    // with several sources the last one merged decides).
    void updateBlend(BlendTreeResultBase* source, int a, int b, f32 w) override;
    // Empties the played nodes only: the part and the end flag stay until a
    // node writes them.
    void clear() override { BlendTreeResult<MusicTreeResult>::clear(); }

    StringID m_partName; // the part to play; invalid at creation
    int m_end;           // the tree has no further part to give
};

typedef BlendTree<MusicTreeResult> MusicTree;
typedef BlendTreeNode<MusicTreeResult> MusicTreeNode;
typedef BlendTreeNodeTemplate<MusicTreeResult> MusicTreeNodeTemplate;

// The music tree's list of nodes and transitions keeps TemplateObj's
// identity: it is only ever the base of MusicTree_Template.
template <>
struct BlendTreeTemplateClassCRC<MusicTreeResult> {
    static constexpr u32 value = ClassCRC::hash("TemplateObj");
};

// The cooked music tree of one music. Its node factory is the actors
// manager's music-tree node factory when the manager exists at construction.
class MusicTree_Template : public BlendTreeTemplate<MusicTreeResult> {
    ZOK_DECLARE_CLASS_CRC(MusicTree_Template, BlendTreeTemplate<MusicTreeResult>)
    ZOK_DECLARE_CREATE_NEW(MusicTree_Template, MemoryId::mId_Animation)

public:
    MusicTree_Template();
    explicit MusicTree_Template(ObjectFactory* nodeFactory) : m_metronomeType(0) { m_nodeFactory = nodeFactory; }

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    u32 m_metronomeType; // the metronome the music instance starts with this music
};

// --- play music ---

class MusicTreeNodePlayMusic_Template : public BlendTreeNodeTemplate<MusicTreeResult> {
    ZOK_DECLARE_CLASS_CRC(MusicTreeNodePlayMusic_Template, BlendTreeNodeTemplate<MusicTreeResult>)
    ZOK_DECLARE_CREATE_NEW(MusicTreeNodePlayMusic_Template, MemoryId::mId_Animation)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    MusicTreeNode* createNode() const override;

    StringID m_partName; // the music part
};

class MusicTreeNodePlayMusic : public BlendTreeNode<MusicTreeResult> {
    ZOK_DECLARE_CLASS_CRC(MusicTreeNodePlayMusic, BlendTreeNode<MusicTreeResult>)
    ZOK_DECLARE_CREATE_NEW(MusicTreeNodePlayMusic, MemoryId::mId_Animation)

public:
    // This node's part, and the end: nothing follows a lone part.
    void updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result) override;
};

// --- the two stepping nodes ---

// What the sequence and random nodes share: the current child, the started
// flag, the activation of a child by index and the merge of its result.
// It has no class identity of its own: its kinds answer those of the blend
// node.
class MusicTreeNodeStepping : public BlendTreeNodeBlend<MusicTreeResult> {
public:
    static constexpr u32 NoChild = 0xFFFFFFFFu;

    MusicTreeNodeStepping() : m_current(-1), m_started(0) {}

    // A valid child becomes current and is activated; anything else leaves
    // no child current.
    void setActiveLeaf(const InputList& inputs, u32 index);
    MusicTreeNode* currentChild() const {
        return (m_current >= 0 && u32(m_current) < m_children.size()) ? m_children[u32(m_current)] : nullptr;
    }

    i32 m_current; // -1: none
    int m_started; // an update ran since activation

protected:
    // Merges the current child's result into result, sets the end flag
    // (no child current) and appends this node.
    void finishStep(f32 dt, const InputList& inputs, BlendTreeResultBase* result);

private:
    MusicTreeResult m_scratch; // the child's result before it is merged
};

class MusicTreeNodeSequence_Template : public BlendTreeNodeBlend_Template<MusicTreeResult> {
    ZOK_DECLARE_CLASS_CRC(MusicTreeNodeSequence_Template, BlendTreeNodeBlend_Template<MusicTreeResult>)
    ZOK_DECLARE_CREATE_NEW(MusicTreeNodeSequence_Template, MemoryId::mId_Animation)

public:
    MusicTreeNodeSequence_Template() : m_startChild(MusicTreeNodeStepping::NoChild), m_loop(0), m_skipFirstOnLoop(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    MusicTreeNode* createNode() const override;

    u32 m_startChild;      // none: child 0
    int m_loop;            // after the last child, start again
    int m_skipFirstOnLoop; // a loop goes back to child 1
};

class MusicTreeNodeSequence : public MusicTreeNodeStepping {
    ZOK_DECLARE_CLASS_CRC(MusicTreeNodeSequence, MusicTreeNodeStepping)
    ZOK_DECLARE_CREATE_NEW(MusicTreeNodeSequence, MemoryId::mId_Animation)

public:
    // Back to the start child (child 0 without one), not started.
    void onBecomeActive(const InputList& inputs) override;
    // The first step after activation gives the current child, each later
    // one the next; past the last child the node ends unless it loops.
    void updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result) override;

private:
    const MusicTreeNodeSequence_Template* sequenceTemplate() const {
        return static_cast<const MusicTreeNodeSequence_Template*>(m_template);
    }
};

class MusicTreeNodeRandom_Template : public BlendTreeNodeBlend_Template<MusicTreeResult> {
    ZOK_DECLARE_CLASS_CRC(MusicTreeNodeRandom_Template, BlendTreeNodeBlend_Template<MusicTreeResult>)
    ZOK_DECLARE_CREATE_NEW(MusicTreeNodeRandom_Template, MemoryId::mId_Animation)

public:
    MusicTreeNodeRandom_Template() : m_refill(1), m_startChild(MusicTreeNodeStepping::NoChild) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    MusicTreeNode* createNode() const override;

    int m_refill;     // an empty bag is filled again; otherwise the node ends
    u32 m_startChild; // the first child instead of a draw; none: a draw
};

class MusicTreeNodeRandom : public MusicTreeNodeStepping {
    ZOK_DECLARE_CLASS_CRC(MusicTreeNodeRandom, MusicTreeNodeStepping)
    ZOK_DECLARE_CREATE_NEW(MusicTreeNodeRandom, MemoryId::mId_Animation)

public:
    // Refills the bag, then takes the start child or draws the first child
    // (activated by the first update).
    void onBecomeActive(const InputList& inputs) override;
    // After the first step, each step draws the next child from the bag;
    // an empty bag (no refill) ends the node.
    void updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result) override;

    // Every child but the current one (a lone child always); with a start
    // child, child 0 never enters.
    void fillArray();

    SafeArray<u32> m_bag; // children not drawn yet

private:
    // Removes and answers a random entry of the (non-empty) bag; an emptied
    // bag is refilled when the template says so, before the current child
    // changes.
    u32 draw();
    const MusicTreeNodeRandom_Template* randomTemplate() const {
        return static_cast<const MusicTreeNodeRandom_Template*>(m_template);
    }
};

} // namespace ZOK
