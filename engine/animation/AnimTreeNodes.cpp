/*
 * Implements tree nodes that decide over time which child animation feeds the result, along with
 * the serialization and creation of their template records. A template's createNode gives a bare
 * node; for the on/off node, init then builds children and criteria from that template. After
 * that, onBecomeActive picks the starting child and updateResult runs it. The m_finished flag that
 * an update leaves in the result drives the switching: a node reads it, starts what comes next,
 * and in the looping or chained nodes clears it so the caller does not see an end too early.
 * Playing state lives in the node, while the template is only read during play.
 */
#include "engine/animation/AnimTreeNodes.h"

#include "core/math/PortableRand.h"
#include "core/serialize/SerializerObject.h"
#include "engine/animation/BlendTreeNodesImpl.h"

namespace ZOK {

// The header declares these same instantiations as extern template, which stops other translation
// units from instantiating them implicitly. The two lists must stay paired: dropping a line here
// while its extern declaration remains leads to unresolved symbols at link time.
template class BlendTreeNodeChooseBranch_Template<AnimTreeResult>;
template class BlendTreeNodeChooseBranch<AnimTreeResult>;
template class BlendTreeNodeBlendBranches_Template<AnimTreeResult>;
template class BlendTreeNodeBlendBranches<AnimTreeResult>;
template class BlendTreeNodeAddBranch_Template<AnimTreeResult>;
template class BlendTreeNodeAddBranch<AnimTreeResult>;
template class BlendTreeNodeBranchTransition_Template<AnimTreeResult>;
template class BlendTreeNodeBranchTransition<AnimTreeResult>;

// Weight first, then its input, inside a group of their own. If the group does not open, both
// members keep the values they had.
void BlendTreeBranchWeight::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize(nullptr, m_weight);
        m_input.Serialize(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

// This is a real update with a time step of zero, so a child that changes state inside
// updateResult can still do so here. The previous content of scratch is lost. Using scratch keeps
// the look out of the caller's result, including the m_playedNodes entries the child adds.
AnimChildProgress peekAnimChild(AnimTreeNode* child, const InputList& inputs, AnimTreeResult& scratch) {
    if (!child)
        return AnimChildProgress{1.f, 1};
    scratch.clear();
    child->updateResult(0.f, inputs, &scratch);
    return AnimChildProgress{scratch.m_cursor, scratch.m_finished};
}

namespace {

// The list owns its criteria. It is emptied after the deletes so that a second call finds no
// dangling pointers.
void deleteCriteria(Vector<Criteria*>& list) {
    for (Criteria* c : list)
        delete c;
    list.clear();
}

// Frees the old list first, so it can be called again on a filled one. A description for which
// createCriteria gives null is skipped, so an index in the list need not match the index in descs.
void buildCriteria(Vector<Criteria*>& list, const Vector<CriteriaDesc>& descs, SafeArray<Input>* inputs) {
    deleteCriteria(list);
    for (const CriteriaDesc& desc : descs)
        if (Criteria* c = Criteria::createCriteria(desc, inputs))
            list.push_back(c);
}

// An embedded play-animation record: its own object inside an object.
void serializeEmbedded(CSerializerObject* serializer, AnimTreeNodePlayAnim_Template& anim, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        anim.Serialize(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

} // namespace

// --- play on/off ---

AnimTreeNodePlayOnOff_Template::~AnimTreeNodePlayOnOff_Template() {
    delete m_onNode;
    delete m_offNode;
}

// The order of the calls is the record layout, so reading and writing both depend on it. The two
// state nodes are handled only under the data flag, while the transition animations and criteria
// go through with any flags.
void AnimTreeNodePlayOnOff_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AnimTreeNodeTemplate::SerializeImpl(serializer, flags);
    // The serializer's factory is the tree's node factory while a tree reads.
    if (flags & ESerializeFlag_Data) {
        serializer->SerializeObject(nullptr, m_onNode, nullptr, flags);
        serializer->SerializeObject(nullptr, m_offNode, nullptr, flags);
    }
    serializeEmbedded(serializer, m_toOnAnim, flags);
    serializeEmbedded(serializer, m_toOffAnim, flags);
    serializer->Serialize(nullptr, m_onCriteria, flags);
}

AnimTreeNode* AnimTreeNodePlayOnOff_Template::createNode() const {
    return AnimTreeNodePlayOnOff::CreateNewObjectStatic();
}

// Resets the pointers after deleting, because both init and the destructor come through here and
// init may leave a node unset afterwards.
void AnimTreeNodePlayOnOff::clear() {
    delete m_onNode;
    delete m_offNode;
    m_onNode = m_offNode = nullptr;
    deleteCriteria(m_criteria);
}

// Clearing before building lets a node be initialised again without leaking its earlier children.
// The template must really be the play on/off one, as the cast is unchecked. The node starts in
// State_Off; onBecomeActive later sets the state from the criteria.
void AnimTreeNodePlayOnOff::init(BlendTreeInitDataBase* data, const AnimTreeNodeTemplate* nodeTemplate) {
    AnimTreeNode::init(data, nodeTemplate);
    clear();
    const auto* t = static_cast<const AnimTreeNodePlayOnOff_Template*>(nodeTemplate);
    buildCriteria(m_criteria, t->m_onCriteria, data->m_inputs);
    // Either the template or the created node may be null. The member then stays null, which the
    // other methods check for before using it.
    if (t->m_onNode && (m_onNode = t->m_onNode->createNode()) != nullptr)
        m_onNode->init(data, t->m_onNode);
    if (t->m_offNode && (m_offNode = t->m_offNode->createNode()) != nullptr)
        m_offNode->init(data, t->m_offNode);
    m_toOnAnim.init(data, &t->m_toOnAnim);
    m_toOffAnim.init(data, &t->m_toOffAnim);
    m_state = State_Off;
}

void AnimTreeNodePlayOnOff::onLoadResource(BlendTreeLoadResourceBase* data) {
    if (m_onNode)
        m_onNode->onLoadResource(data);
    if (m_offNode)
        m_offNode->onLoadResource(data);
    m_toOnAnim.onLoadResource(data);
    m_toOffAnim.onLoadResource(data);
}

// A missing on or off node is accepted, but both transition animations must validate.
bool AnimTreeNodePlayOnOff::validate() const {
    if ((m_onNode && !m_onNode->validate()) || (m_offNode && !m_offNode->validate()))
        return false;
    return m_toOnAnim.validate() && m_toOffAnim.validate();
}

void AnimTreeNodePlayOnOff::addTransitionFrom(BlendTreeTransition<AnimTreeResult>* transition) {
    AnimTreeNode::addTransitionFrom(transition);
    // All four children are told, whatever the current state. The casts give the braced list a
    // single element type; without them the pointer types differ and the loop does not compile.
    for (AnimTreeNode* node :
         {m_onNode, m_offNode, static_cast<AnimTreeNode*>(&m_toOnAnim), static_cast<AnimTreeNode*>(&m_toOffAnim)})
        if (node)
            node->addTransitionFrom(transition);
}

void AnimTreeNodePlayOnOff::addTransitionTo(BlendTreeTransition<AnimTreeResult>* transition) {
    AnimTreeNode::addTransitionTo(transition);
    for (AnimTreeNode* node :
         {m_onNode, m_offNode, static_cast<AnimTreeNode*>(&m_toOnAnim), static_cast<AnimTreeNode*>(&m_toOffAnim)})
        if (node)
            node->addTransitionTo(transition);
}

AnimTreeNodePlayOnOff::State AnimTreeNodePlayOnOff::getTargetState() const {
    return Criteria::matchCriteria(m_criteria) ? State_On : State_Off;
}

// Activation goes straight to the state the criteria ask for, without playing a transition
// animation.
void AnimTreeNodePlayOnOff::onBecomeActive(const InputList& inputs) {
    m_state = getTargetState();
    activate(m_state == State_On ? m_onNode : m_offNode, inputs);
}

// Compares the wished state with the current one and starts or turns round a transition. The
// target is only ever on or off, so during a transition the early return is not taken and the
// direction is checked on each call. The state stays State_GoingOn or State_GoingOff when the clip
// is reversed; updateLocalResult relies on that to work out where it ends.
void AnimTreeNodePlayOnOff::setActiveAnim(const InputList& inputs) {
    const State target = getTargetState();
    if (target == m_state)
        return;
    if (target == State_Off) {
        if (m_state == State_On) {
            // The clip may still be reversed from an earlier change of mind, so the direction is
            // reset before it starts.
            m_toOffAnim.setReverse(0);
            m_toOffAnim.onBecomeActive(inputs);
            m_state = State_GoingOff;
        } else if (m_state == State_GoingOff) {
            if (m_toOffAnim.getIsReversed())
                m_toOffAnim.setReverse(0);
        } else if (m_state == State_GoingOn) {
            // Only the direction changes. Calling onBecomeActive here would activate the clip anew
            // instead of turning round the one in progress.
            if (!m_toOnAnim.getIsReversed())
                m_toOnAnim.setReverse(1);
        }
    } else {
        if (m_state == State_Off) {
            m_toOnAnim.setReverse(0);
            m_toOnAnim.onBecomeActive(inputs);
            m_state = State_GoingOn;
        } else if (m_state == State_GoingOn) {
            if (m_toOnAnim.getIsReversed())
                m_toOnAnim.setReverse(0);
        } else if (m_state == State_GoingOff) {
            if (!m_toOffAnim.getIsReversed())
                m_toOffAnim.setReverse(1);
        }
    }
}

void AnimTreeNodePlayOnOff::updateLocalResult(f32 dt, const InputList& inputs, AnimTreeResult* result) {
    switch (m_state) {
    case State_On:
        if (m_onNode)
            m_onNode->updateResult(dt, inputs, result);
        break;
    case State_Off:
        if (m_offNode)
            m_offNode->updateResult(dt, inputs, result);
        break;
    case State_GoingOn:
    case State_GoingOff: {
        AnimTreeNodePlayAnim& anim = m_state == State_GoingOn ? m_toOnAnim : m_toOffAnim;
        anim.updateResult(dt, inputs, result);
        // The flag belongs to this update only because updateResult clears the scratch result
        // beforehand.
        if (result->m_finished) {
            // Run backwards: back where it came from; forwards: arrived.
            const bool backwards = anim.getIsReversed() != 0;
            // Going on and run forwards gives true != false, so on; going on but reversed gives
            // true != true, so off. Going off and reversed gives false != true, so back on.
            const bool on = (m_state == State_GoingOn) != backwards;
            m_state = on ? State_On : State_Off;
            // The state reached is activated now but first updated on the next call; this call's
            // result is still that of the transition clip.
            activate(on ? m_onNode : m_offNode, inputs);
        }
        break;
    }
    }
}

void AnimTreeNodePlayOnOff::updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result) {
    static_cast<AnimTreeResult*>(result)->m_playedNodes.push_back(this);
    // The state must be settled before the local update, so that a change in the criteria takes
    // effect in the same call.
    setActiveAnim(inputs);
    m_scratch.clear();
    updateLocalResult(dt, inputs, &m_scratch);
    result->updateBlend(&m_scratch, 1, 1, 1.f);
}

// Reports what the next update would play, without changing the state. With m_state on and the
// criteria no longer holding, it already gives m_toOffAnim, although setActiveAnim has not started
// it yet. The node adds itself after its child.
void AnimTreeNodePlayOnOff::getPlayingNodes(const InputList& inputs, BlendTreePlayingNodes<AnimTreeResult>& playing) {
    const State target = getTargetState();
    AnimTreeNode* node = nullptr;
    if (target == m_state) {
        switch (m_state) {
        case State_On:
            node = m_onNode;
            break;
        case State_Off:
            node = m_offNode;
            break;
        case State_GoingOn:
            node = &m_toOnAnim;
            break;
        case State_GoingOff:
            node = &m_toOffAnim;
            break;
        }
    } else if (target == State_Off) {
        node = m_state == State_GoingOn ? static_cast<AnimTreeNode*>(&m_toOnAnim) : &m_toOffAnim;
    } else {
        node = m_state == State_GoingOff ? static_cast<AnimTreeNode*>(&m_toOffAnim) : &m_toOnAnim;
    }
    if (node)
        node->getPlayingNodes(inputs, playing);
    playing.add(this);
}

// --- march blend ---

void AnimTreeNodeMarchBlend_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AnimTreeNodeChooseBranch_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_switchThreshold);
}

AnimTreeNode* AnimTreeNodeMarchBlend_Template::createNode() const {
    return AnimTreeNodeMarchBlend::CreateNewObjectStatic();
}

// The first leaf whose criteria all hold wins, so leaf order is priority. With no match the target
// is left at -1, and updateResult puts the previous one back.
void AnimTreeNodeMarchBlend::updateActiveChild(const InputList& inputs, int immediate) {
    m_targetLeaf = -1;
    for (u32 i = 0; i < m_leaves.size(); ++i)
        if (leafAllHold(i)) {
            m_targetLeaf = i32(i);
            break;
        }
    if (m_targetLeaf >= 0 && immediate)
        setActiveLeaf(inputs, u32(m_targetLeaf), 1);
}

// Forgetting the target makes the next updateResult see -1 and take the matching leaf at once,
// with no leaving animation.
void AnimTreeNodeMarchBlend::onTransitionPlay() {
    m_targetLeaf = -1;
    m_transitionLeaf = -1;
}

// Picks the wanted state, then decides whether to go there directly or through the animation that
// leaves the old one. Going from state 0 to 1 plays child 2 first, and child 1 follows when that
// finishes.
void AnimTreeNodeMarchBlend::updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result) {
    const i32 previous = m_targetLeaf;
    updateActiveChild(inputs, previous == -1 ? 1 : 0);
    // No leaf holding any more: the current state is kept.
    if (previous != -1 && m_targetLeaf == -1)
        m_targetLeaf = previous;
    const f32 threshold = static_cast<const AnimTreeNodeMarchBlend_Template*>(m_template)->m_switchThreshold;
    const u32 children = m_children.size();
    auto child = [&](i32 i) { return (i >= 0 && u32(i) < children) ? m_children[u32(i)] : nullptr; };
    if (previous != -1 && m_targetLeaf != previous) {
        // The leaving animation sits two places after its state: child 2 for state 0, child 3 for
        // state 1.
        const i32 leaving = previous + 2;
        if (m_transitionLeaf != -1) {
            // The wish changed again during a leaving animation. Say child 2 is playing towards
            // state 1, the wish returns to 0 and the threshold is 0.5: at cursor 0.3 it
            // cross-fades to child 0, while at 0.7 it cross-fades to child 3, the way out of state
            // 1.
            if (peekAnimChild(child(m_transitionLeaf), inputs, m_scratch).m_cursor < threshold) {
                setActiveLeaf(inputs, u32(m_targetLeaf), 0);
                m_transitionLeaf = -1;
            } else if (child(leaving)) {
                m_transitionLeaf = leaving;
                setActiveLeaf(inputs, u32(leaving), 0);
            } else {
                setActiveLeaf(inputs, u32(m_targetLeaf), 0);
                m_transitionLeaf = -1;
            }
        } else if (child(leaving)) {
            m_transitionLeaf = leaving;
            setActiveLeaf(inputs, u32(leaving), 1);
        } else {
            // No animation leaves that state: straight to the new one.
            setActiveLeaf(inputs, u32(m_targetLeaf), 1);
        }
    } else if (m_transitionLeaf != -1) {
        // A missing child counts as finished, so the node cannot get stuck waiting for it.
        if (peekAnimChild(child(m_transitionLeaf), inputs, m_scratch).m_finished) {
            setActiveLeaf(inputs, u32(m_targetLeaf), 1);
            m_transitionLeaf = -1;
        }
    }
    // Blending comes after the choice of leaf, so a switch made above already shows in this
    // result.
    processBlend(dt, inputs, result);
    static_cast<AnimTreeResult*>(result)->m_playedNodes.push_back(this);
}

// --- random branch ---

void AnimTreeNodeRandomBranch_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AnimTreeNodeChooseBranch_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_repickOnFinish);
}

AnimTreeNode* AnimTreeNodeRandomBranch_Template::createNode() const {
    return AnimTreeNodeRandomBranch::CreateNewObjectStatic();
}

// The current child is not excluded from the draw, so the same one can come up twice running. With
// no children nothing is drawn.
void AnimTreeNodeRandomBranch::pick(const InputList& inputs) {
    if (!m_children.empty())
        setActiveLeaf(inputs, PortableRand::drawBelow(m_children.size()), 1);
}

void AnimTreeNodeRandomBranch::onBecomeActive(const InputList& inputs) {
    // The draw comes first, so the base activation runs with the new leaf already chosen.
    pick(inputs);
    AnimTreeNodeChooseBranch::onBecomeActive(inputs);
}

void AnimTreeNodeRandomBranch::updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result) {
    AnimTreeNodeChooseBranch::updateResult(dt, inputs, result);
    AnimTreeResult* r = static_cast<AnimTreeResult*>(result);
    const auto* t = static_cast<const AnimTreeNodeRandomBranch_Template*>(m_template);
    // With the repick flag off, the finished flag passes through to the caller. With it on, a new
    // child is set and the flag cleared, so this node does not report an end while it has a child
    // to play.
    if (m_activeLeaf >= 0 && r->m_finished && t->m_repickOnFinish) {
        pick(inputs);
        r->m_finished = 0;
    }
}

void AnimTreeNodeRandomBranch::getPlayingNodes(const InputList& inputs,
                                               BlendTreePlayingNodes<AnimTreeResult>& playing) {
    if (AnimTreeNode* child = getActiveChild())
        child->getPlayingNodes(inputs, playing);
    playing.add(this);
}

// --- sequence ---

void AnimTreeNodeSequence_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BlendTreeNodeBlend_Template<AnimTreeResult>::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_loopCount);
    serializer->Serialize(nullptr, m_randomLoopCount);
    // The maximum comes before the minimum in the record; swapping these lines would exchange the
    // two bounds.
    serializer->Serialize(nullptr, m_loopCountMax);
    serializer->Serialize(nullptr, m_loopCountMin);
}

AnimTreeNode* AnimTreeNodeSequence_Template::createNode() const {
    return AnimTreeNodeSequence::CreateNewObjectStatic();
}

i32 AnimTreeNodeSequence::drawLoopCount(u32 loopCountMin, u32 loopCountMax) {
    // Bounds the wrong way round would wrap (max + 1 - min) as unsigned.
    f64 v = loopCountMin;
    // With bounds 2 and 4, a draw of 16384 gives 2 + 3 x 0.5 = 3.5, cut to 3, and the top draw of
    // 32767 gives just under 5, cut to 4. Working in f64 also keeps max + 1 from wrapping when max
    // is the largest u32.
    if (loopCountMax >= loopCountMin)
        v += (f64(loopCountMax) + 1.0 - f64(loopCountMin)) * f64(PortableRand::next()) / 32768.0;
    // Converting a value beyond the i32 range would be undefined, so large bounds are capped. The
    // value is never negative, so a random count cannot become the -1 that means forever.
    return v >= 2147483647.0 ? 2147483647 : i32(v);
}

void AnimTreeNodeSequence::setActiveLeaf(const InputList& inputs, u32 index) {
    m_current = i32(index);
    if (AnimTreeNode* child = currentChild())
        child->onBecomeActive(inputs);
}

void AnimTreeNodeSequence::onBecomeActive(const InputList& inputs) {
    if (!m_children.empty())
        setActiveLeaf(inputs, 0);
    const auto* t = static_cast<const AnimTreeNodeSequence_Template*>(m_template);
    // The count is drawn once per activation and holds for all the loops that follow.
    m_loops = t->m_randomLoopCount ? drawLoopCount(t->m_loopCountMin, t->m_loopCountMax) : t->m_loopCount;
    m_loopsDone = 0;
}

void AnimTreeNodeSequence::updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result) {
    AnimTreeResult* r = static_cast<AnimTreeResult*>(result);
    r->m_playedNodes.push_back(this);
    AnimTreeNode* child = currentChild();
    if (!child)
        return;
    child->updateResult(dt, inputs, result);
    if (!r->m_finished)
        return;
    // The next child is activated here and gets its first time step on the following call.
    // Clearing the flag hides the end of a single child from the caller.
    if (u32(m_current) + 1 < m_children.size()) {
        setActiveLeaf(inputs, u32(m_current) + 1);
        r->m_finished = 0;
        return;
    }
    // Stops at the largest i32, as a sequence that loops forever would otherwise overflow the
    // counter.
    if (m_loopsDone < 2147483647)
        ++m_loopsDone;
    // A count of 2 gives three plays: after the first, 1 <= 2 restarts; after the second, 2 <= 2
    // restarts; after the third, 3 <= 2 fails and the finished flag reaches the caller. A count of
    // 0 plays once.
    if (m_loops == -1 || (m_loops != 0 && m_loopsDone <= m_loops)) {
        setActiveLeaf(inputs, 0);
        r->m_finished = 0;
    }
}

void AnimTreeNodeSequence::getPlayingNodes(const InputList& inputs, BlendTreePlayingNodes<AnimTreeResult>& playing) {
    if (AnimTreeNode* child = currentChild())
        child->getPlayingNodes(inputs, playing);
    playing.add(this);
}

void AnimTreeNodeSequence::onTransitionPlay() {
    if (AnimTreeNode* child = currentChild())
        child->onTransitionPlay();
}

// --- chained cross-fades ---

AnimTreeNode* AnimTreeNodeBranchTransition_Template::createNode() const {
    return AnimTreeNodeBranchTransition::CreateNewObjectStatic();
}

void AnimTreeNodeBranchTransition::onBecomeActive(const InputList& inputs) {
    if (!m_children.empty())
        setActiveLeaf(inputs, 0, 1);
    AnimTreeNodeChooseBranch::onBecomeActive(inputs);
}

void AnimTreeNodeBranchTransition::updateResult(f32 dt, const InputList& inputs, BlendTreeResultBase* result) {
    AnimTreeNodeChooseBranch::updateResult(dt, inputs, result);
    AnimTreeResult* r = static_cast<AnimTreeResult*>(result);
    // The last child has no successor, so its finished flag is left for the caller. With three
    // children, leaf 2 fails the test because 2 + 1 is not below 3.
    if (m_activeLeaf >= 0 && u32(m_activeLeaf) + 1 < m_children.size() && r->m_finished) {
        // The final 0 asks for a cross-fade, unlike the 1 used on activation, where the first
        // child is taken at once.
        setActiveLeaf(inputs, u32(m_activeLeaf) + 1, 0);
        r->m_finished = 0;
    }
}

void AnimTreeNodeBranchTransition::getPlayingNodes(const InputList& inputs,
                                                   BlendTreePlayingNodes<AnimTreeResult>& playing) {
    if (AnimTreeNode* child = getActiveChild())
        child->getPlayingNodes(inputs, playing);
    playing.add(this);
}

} // namespace ZOK
