/*
 * Steps a tree of music nodes to find the next part to play. Activating a sequence or random node
 * picks its first child; after that, an update activates one child, runs it into a scratch result
 * and merges that into the caller's. A play-music leaf writes the part, and the stepping parent
 * then replaces the leaf's end flag with its own. Nodes keep the current child and the started
 * flag between steps, so onBecomeActive has to come before the first updateResult.
 */
#include "engine/animation/MusicTree.h"

#include "core/math/PortableRand.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/ActorsManager.h"
#include "engine/animation/BlendTreeImpl.h"
#include "engine/animation/BlendTreeNodesImpl.h"

namespace ZOK {

// The member bodies come from the Impl headers; these explicit instantiations emit them for
// MusicTreeResult in this translation unit.
template class BlendTreeNodeTemplate<MusicTreeResult>;
template class BlendTreeNodeBlend_Template<MusicTreeResult>;
template class BlendTreeTransition_Template<MusicTreeResult>;
template class BlendTreeTemplate<MusicTreeResult>;
template class BlendTreeNode<MusicTreeResult>;
template class BlendTreeNodeBlend<MusicTreeResult>;
template class BlendTreeTransition<MusicTreeResult>;
template class BlendTree<MusicTreeResult>;
template class BlendTreeNodeChooseBranch_Template<MusicTreeResult>;
template class BlendTreeNodeChooseBranch<MusicTreeResult>;

static_assert(MusicTree_Template::GetClassCRCStatic() == ClassCRC::hash("MusicTree_Template"),
              "class CRC of MusicTree_Template");

// --- result and template ---

void MusicTreeResult::updateBlend(BlendTreeResultBase* source, int, int, f32) {
    const MusicTreeResult* s = static_cast<const MusicTreeResult*>(source);
    m_partName = s->m_partName;
    m_end = s->m_end;
}

MusicTree_Template::MusicTree_Template() : m_metronomeType(0) {
    // Tests and tools may read a tree without the program's managers; such a
    // template is given its factory by the caller.
    if (ActorsManager* actors = ActorsManager::instance())
        m_nodeFactory = &actors->getMusicTreeNodesFactory();
}

void MusicTree_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BlendTreeTemplate<MusicTreeResult>::SerializeImpl(serializer, flags);
    // No label is passed, so the order of the calls has to match the record: the base part first,
    // then this value.
    serializer->Serialize(nullptr, m_metronomeType);
}

// --- play music ---

void MusicTreeNodePlayMusic_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BlendTreeNodeTemplate<MusicTreeResult>::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_partName);
}

MusicTreeNode* MusicTreeNodePlayMusic_Template::createNode() const {
    return MusicTreeNodePlayMusic::CreateNewObjectStatic();
}

void MusicTreeNodePlayMusic::updateResult(f32, const InputList&, BlendTreeResultBase* result) {
    MusicTreeResult* r = static_cast<MusicTreeResult*>(result);
    r->m_playedNodes.push_back(this);
    r->m_partName = static_cast<const MusicTreeNodePlayMusic_Template*>(m_template)->m_partName;
    r->m_end = 1;
}

// --- stepping nodes ---

void MusicTreeNodeStepping::setActiveLeaf(const InputList& inputs, u32 index) {
    // A child that is already current is activated again, which restarts a nested sequence. A null
    // child still becomes current; currentChild then answers null and finishStep reports the end.
    if (index < m_children.size()) {
        m_current = i32(index);
        if (MusicTreeNode* child = m_children[index])
            child->onBecomeActive(inputs);
    } else {
        m_current = -1;
    }
}

void MusicTreeNodeStepping::finishStep(f32 dt, const InputList& inputs, BlendTreeResultBase* result) {
    MusicTreeResult* r = static_cast<MusicTreeResult*>(result);
    MusicTreeNode* child = currentChild();
    if (child) {
        m_scratch.clear();
        child->updateResult(dt, inputs, &m_scratch);
        r->updateBlend(&m_scratch, 1, 1, 1.f);
    }
    // Has to follow the merge, which copies the child's own end flag: a play-music child sets 1,
    // yet this step gives 0 as long as there is a child. Without a child the part name in result
    // stays as it was.
    r->m_end = child ? 0 : 1;
    r->m_playedNodes.push_back(this);
}

// --- sequence ---

void MusicTreeNodeSequence_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BlendTreeNodeBlend_Template<MusicTreeResult>::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_startChild);
    serializer->Serialize(nullptr, m_loop);
    serializer->Serialize(nullptr, m_skipFirstOnLoop);
}

MusicTreeNode* MusicTreeNodeSequence_Template::createNode() const {
    return MusicTreeNodeSequence::CreateNewObjectStatic();
}

void MusicTreeNodeSequence::onBecomeActive(const InputList& inputs) {
    m_started = 0;
    const u32 start = sequenceTemplate()->m_startChild;
    setActiveLeaf(inputs, start == NoChild ? 0u : start);
}

void MusicTreeNodeSequence::updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result) {
    if (m_started) {
        const MusicTreeNodeSequence_Template* t = sequenceTemplate();
        const u32 count = m_children.size();
        u32 next = NoChild;
        // A node that has ended (or has no children) stays ended: there is
        // no child to count on from, and no modulo by zero.
        if (m_current >= 0 && count > 0) {
            // With three children and child 2 current, next is 3. Without looping that is out of
            // range and ends the node; looping turns it into 0, or into 1 when the first child is
            // skipped.
            next = u32(m_current) + 1;
            if (t->m_loop) {
                next %= count;
                if (next == 0 && t->m_skipFirstOnLoop)
                    next = 1;
            }
        }
        setActiveLeaf(inputs, next);
    } else {
        // The first step does not advance; it activates the child chosen by onBecomeActive, which
        // would otherwise be passed over.
        setActiveLeaf(inputs, m_current >= 0 ? u32(m_current) : NoChild);
        m_started = 1;
    }
    finishStep(dt, inputs, result);
}

// --- random ---

void MusicTreeNodeRandom_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BlendTreeNodeBlend_Template<MusicTreeResult>::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_refill);
    serializer->Serialize(nullptr, m_startChild);
}

MusicTreeNode* MusicTreeNodeRandom_Template::createNode() const { return MusicTreeNodeRandom::CreateNewObjectStatic(); }

// With four children and child 2 current the bag becomes 0, 1 and 3, or 1 and 3 when a start child
// is set. On a new node m_current is -1 and excludes nothing.
void MusicTreeNodeRandom::fillArray() {
    m_bag.clear();
    const u32 count = m_children.size();
    if (randomTemplate()->m_startChild == NoChild) {
        for (u32 i = 0; i < count; ++i)
            if (count == 1 || i32(i) != m_current)
                m_bag.push_back(i);
    } else {
        for (u32 i = 1; i < count; ++i)
            if (i32(i) != m_current)
                m_bag.push_back(i);
    }
}

// The bag must hold an entry, since the drawn position is used as an index at once. m_current is
// still the previous child during the refill: with children 0 to 2, child 0 current and 2 the last
// entry, the new bag is 1 and 2, so 2 stays possible for the following draw.
u32 MusicTreeNodeRandom::draw() {
    const u32 position = PortableRand::drawBelow(m_bag.size());
    const u32 index = m_bag[position];
    m_bag.removeAt(position);
    if (m_bag.empty() && randomTemplate()->m_refill)
        fillArray(); // without the child current before this draw
    return index;
}

void MusicTreeNodeRandom::onBecomeActive(const InputList&) {
    m_started = 0;
    fillArray();
    const u32 start = randomTemplate()->m_startChild;
    if (start != NoChild)
        m_current = i32(start);
    else
        m_current = m_bag.empty() ? -1 : i32(draw());
}

void MusicTreeNodeRandom::updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result) {
    if (m_started) {
        // The bag can be empty when refilling is off or when there was nothing to refill it with.
        setActiveLeaf(inputs, m_bag.empty() ? NoChild : draw());
    } else {
        setActiveLeaf(inputs, m_current >= 0 ? u32(m_current) : NoChild);
        m_started = 1;
    }
    finishStep(dt, inputs, result);
}

} // namespace ZOK
