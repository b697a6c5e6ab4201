#pragma once
// The animation tree: the blend-tree framework on AnimTreeResult, a flat list
// of weighted leaves (one per contributing sub-animation cursor, with a main
// flag, an events flag and the marker events the cursor crossed) and the
// progress of the main animation (cursor, finished, looped).
//
// Parents merge their children's results with two flags: a marks the active
// branch (its events survive and its progress becomes the parent's), b the
// dominant one (its leaves keep their main flag). Weights multiply down and
// are never normalised.
//
// The tree's init data carries the actor's input array, its load-resource
// data the actor's SubAnimSet, in which play nodes resolve their animations.
// A result holds pointers into the nodes' cursors: valid while the tree
// exists and until its next update.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "engine/animation/BlendTree.h"

namespace ZOK {

class AnimMarkerEvent;
class ObjectFactory;
class SubAnimFrameInfo;
class SubAnimSet;

class AnimTreeResultLeaf {
public:
    AnimTreeResultLeaf() : m_frameInfo(nullptr), m_weight(1.f), m_mainFlag(1), m_eventsFlag(1) {}
    AnimTreeResultLeaf(const AnimTreeResultLeaf& other);
    // Copies the events element by element, so the target keeps its storage.
    AnimTreeResultLeaf& operator=(const AnimTreeResultLeaf& other);
    virtual ~AnimTreeResultLeaf() {}

    // Empties the events.
    virtual void clear() { m_events.clear(); }
    // Weight times w; a clears the events flag when 0 (and the events with
    // it), b the main flag.
    virtual void updateBlend(int a, int b, f32 w);

    const SubAnimFrameInfo* m_frameInfo; // the producing node's cursor
    SafeArray<AnimMarkerEvent*> m_events;
    f32 m_weight;
    int m_mainFlag;
    int m_eventsFlag;
};

// The result's leaves: cleared to no leaf without giving up the leaves'
// storage (their event arrays), so that a warm update allocates nothing.
class AnimTreeResultLeafList {
public:
    AnimTreeResultLeafList() : m_count(0) {}
    u32 size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    const AnimTreeResultLeaf& operator[](u32 i) const { return m_leaves[i]; }
    AnimTreeResultLeaf& operator[](u32 i) { return m_leaves[i]; }
    void clear() { m_count = 0; }
    void push_back(const AnimTreeResultLeaf& leaf);

private:
    Vector<AnimTreeResultLeaf> m_leaves; // the first m_count are the list
    u32 m_count;
};

class AnimTreeResult : public BlendTreeResult<AnimTreeResult> {
public:
    AnimTreeResult() : m_cursor(0.f), m_finished(0), m_looped(0) {}

    // Appends the source's played nodes and its leaves (each blended with a,
    // b and w first); with a set, the source's progress replaces this one's.
    void updateBlend(BlendTreeResultBase* source, int a, int b, f32 w) override;
    // No played node, no leaf, cursor 0 and both flags clear.
    void clear() override;

    AnimTreeResultLeafList m_leaves;
    f32 m_cursor;   // normalised position of the main animation
    int m_finished; // the main animation reached its end (never when it loops)
    int m_looped;   // the main animation loops
};

typedef BlendTreeNode<AnimTreeResult> AnimTreeNode;
typedef BlendTreeNodeTemplate<AnimTreeResult> AnimTreeNodeTemplate;

// What an animation tree's init passes down: the actor's inputs.
class AnimTreeInitData : public BlendTreeInitDataBase {};

// What its onLoadResource passes down: the actor's sub-animations.
class AnimTreeLoadResource : public BlendTreeLoadResourceBase {
public:
    explicit AnimTreeLoadResource(SubAnimSet* set = nullptr) : m_subAnimSet(set) {}
    SubAnimSet* m_subAnimSet;
};

// The cooked animation tree; its record is the blend-tree record. Its node
// factory is the actors manager's anim-tree node factory when the manager
// exists at construction.
class AnimTree_Template : public BlendTreeTemplate<AnimTreeResult> {
    ZOK_DECLARE_CLASS_CRC(AnimTree_Template, BlendTreeTemplate<AnimTreeResult>)
    ZOK_DECLARE_CREATE_NEW(AnimTree_Template, MemoryId::mId_Animation)

public:
    AnimTree_Template();
    explicit AnimTree_Template(ObjectFactory* nodeFactory) { m_nodeFactory = nodeFactory; }
};

// The runtime animation tree: a running transition also ends when its
// result reports the main animation finished.
class AnimTree : public BlendTree<AnimTreeResult> {
public:
    void updateTransitions(f32 dt, const InputList& inputs) override;

    ZOK_ENGINE_ALLOCATION()
};

} // namespace ZOK
