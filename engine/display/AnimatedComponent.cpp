/*
 * Feeds the animated light's play list from an animation tree, one frame at a time. Update stores
 * the frame time that the input updater step and the magic-box glide read later. A request waits
 * in m_pendingRequest until processAnim passes it to the tree. updateAnimTime then advances the
 * tree on m_inputs and turns the result's leaves into play-list entries, marker events and
 * EventAnimChanged messages. postUpdateData comes last because the glide needs this frame's
 * evaluated bones.
 */
#include "engine/display/AnimatedComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimInfo.h"
#include "engine/animation/AnimMeshScene.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/UpdateInputCriteria.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/PhysicsEvents.h"

namespace ZOK {

namespace {

// The sub-animation names of one result: room for 32 on the stack, the
// rest in a growing array.
class NameList {
public:
    static constexpr u32 Room = 32;
    NameList() : m_count(0) {}
    void push_back(StringID name) {
        if (m_count < Room)
            m_names[m_count] = name;
        else
            m_more.push_back(name);
        ++m_count;
    }
    u32 size() const { return m_count; }
    StringID operator[](u32 i) const { return i < Room ? m_names[i] : m_more[i - Room]; }
    // Looks only at the first below entries. Passing the index of a name asks whether that name
    // occurred earlier in the list, and passing size() searches all of it.
    bool contains(StringID name, u32 below) const {
        for (u32 i = 0; i < below; ++i)
            if ((*this)[i] == name)
                return true;
        return false;
    }

private:
    StringID m_names[Room];
    u32 m_count;
    SafeArray<StringID> m_more;
};

// Works for NameList and SafeArray alike, since all it needs is push_back.
template <class List>
void appendResultNames(const AnimTreeResult& result, List& names) {
    for (u32 i = 0; i < result.m_leaves.size(); ++i) {
        const SubAnimFrameInfo* info = result.m_leaves[i].m_frameInfo;
        const SubAnim* sub = info ? info->getSubAnim() : nullptr;
        // A leaf without a sub-animation still adds an invalid name, so position i in the list
        // stays leaf i of the result when the list starts empty.
        names.push_back(sub && sub->getTemplate() ? sub->getTemplate()->m_name : StringID());
    }
}

} // namespace

// --- template ---

AnimatedComponent_Template::AnimatedComponent_Template() { m_useBase = 1; }

void AnimatedComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AnimLightComponent_Template::SerializeImpl(serializer, flags);
    // The test passes if the flags share any bit with ESerializeFlag_Data. Other passes handle the
    // base fields alone.
    if (u32(flags) & u32(ESerializeFlag_Data)) {
        serializer->Serialize(nullptr, m_inputs, flags);
        m_tree.Serialize(serializer, flags);
    }
}

ActorComponent* AnimatedComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) AnimatedComponent();
}

// --- component ---

AnimatedComponent::AnimatedComponent()
    : m_inputUpdater(nullptr), m_pendingRequest(), m_lastRequest(), m_lastRequestBlend(DefaultBlend), m_snapBone(-1),
      m_treeReady(0), m_frameDt(0.f), m_lockActive(0), m_lockFirstFrame(0), m_lockStart(), m_lockTarget(),
      m_lockRemaining(0.f), m_lockTotal(0.f) {}

// Members are destroyed in reverse order of declaration, so m_inputs goes before m_tree. Clearing
// here empties the tree while the inputs it was initialised with still exist.
AnimatedComponent::~AnimatedComponent() { m_tree.clear(); }

const AnimatedComponent_Template* AnimatedComponent::getAnimatedTemplate() const {
    return DynamicCast<AnimatedComponent_Template>(m_template);
}

void AnimatedComponent::Update(f32 dt) {
    // Stored even when activity is off, and before the base update, because updateData and
    // updateLockMagicBox take no time argument and read this field.
    m_frameDt = dt;
    if (!m_activity)
        return;
    AnimLightComponent::Update(dt);
}

void AnimatedComponent::onActorLoaded(Pickable::HotReloadType type) {
    // Holds setFirstAnim back while the base loads: until the tree is rebuilt below there are no
    // nodes to choose from.
    m_treeReady = 0;
    AnimLightComponent::onActorLoaded(type);
    const AnimatedComponent_Template* tpl = getAnimatedTemplate();
    // The tree goes before the inputs because it was given a pointer to them. The array gets its
    // full size before init, as growing it afterwards could move the elements.
    m_tree.clear();
    m_inputs.clear();
    if (tpl) {
        m_inputs.resize(tpl->m_inputs.size());
        for (u32 i = 0; i < m_inputs.size(); ++i)
            m_inputs[i] = Input(tpl->m_inputs[i]);
        AnimTreeInitData init;
        init.m_inputs = &m_inputs;
        m_tree.init(&init, &tpl->m_tree);
    }
    m_treeReady = 1;
    // The base chose its first animation before the tree existed.
    setFirstAnim();
    if (m_actor) {
        m_actor->registerEvent(EventReset::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventSetFloatInput::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventSetUintInput::GetClassCRCStatic(), this);
    }
}

void AnimatedComponent::onResourceLoaded() {
    AnimLightComponent::onResourceLoaded();
    // Looked up once the base has handled the resources, then kept for the frames. A skeleton
    // without the bone gives -1, and the lock then never moves the actor.
    m_snapBone = getBoneIndex(StringID("b_snapon"));
    AnimTreeLoadResource load(&getSubAnimSet());
    m_tree.onLoadResource(&load);
}

void AnimatedComponent::onEvent(Event* event) {
    AnimLightComponent::onEvent(event);
    if (DynamicCast<EventReset>(event)) {
        // A reset ends the lock at once and leaves the actor wherever the glide had brought it.
        releaseMagicBox();
    } else if (const EventSetFloatInput* f = DynamicCast<EventSetFloatInput>(event)) {
        // The value is stored as its 32-bit word whatever the input's type.
        const i32 i = findInputIndex(f->m_input);
        // An event naming an unknown input is ignored. If two inputs share a name, the first one
        // gets the value.
        if (i >= 0)
            m_inputs[u32(i)].setValue(f->m_value);
    } else if (const EventSetUintInput* u = DynamicCast<EventSetUintInput>(event)) {
        const i32 i = findInputIndex(u->m_input);
        if (i >= 0)
            m_inputs[u32(i)].setValue(u->m_value);
    }
}

// --- requests ---

void AnimatedComponent::setAnim(const StringID& name, u32 blendFrames) {
    // A second call before processAnim replaces the first, so the last request wins. m_lastRequest
    // stays set after the pending one is consumed.
    m_pendingRequest = name;
    m_lastRequest = name;
    m_lastRequestBlend = blendFrames;
}

void AnimatedComponent::processAnim() {
    if (!m_pendingRequest.isValid())
        return;
    m_tree.playNode(m_pendingRequest);
    m_pendingRequest.invalidate();
}

// Tries the sources in order and stops at the first that yields a name: a request already waiting,
// the template's default, the tree's first node, the first sub-animation of the set. If none does,
// nothing is requested.
void AnimatedComponent::setFirstAnim() {
    if (!m_treeReady)
        return;
    if (m_pendingRequest.isValid()) {
        // The name is already pending. The call brings m_lastRequest in line with it and resets
        // the recorded blend to DefaultBlend.
        setAnim(m_pendingRequest, DefaultBlend);
        return;
    }
    const AnimLightComponent_Template* tpl = getAnimTemplate();
    if (tpl && tpl->m_defaultAnim.isValid()) {
        setAnim(tpl->m_defaultAnim, DefaultBlend);
        return;
    }
    if (m_tree.getNodeCount() > 0) {
        setAnim(m_tree.getNodeID(0), DefaultBlend);
        return;
    }
    if (const SubAnim* first = getSubAnimSet().getSubAnimAt(0))
        if (first->getTemplate())
            setAnim(first->getTemplate()->m_name, DefaultBlend);
}

bool AnimatedComponent::isAnimToPlayFinished() const {
    if (m_animLock || m_tree.getCurrentTransition() || m_pendingRequest.isValid())
        return false;
    // A tree with nodes answers from its own result. Only an empty tree falls back on the base's
    // sub-animation test.
    if (m_tree.getNodeCount() > 0)
        return m_tree.getResult().m_finished != 0;
    return isSubAnimFinished();
}

void AnimatedComponent::resetCurTime() {
    const AnimTreeResult& result = m_tree.getResult();
    // Rewinds each leaf that has a cursor and leaves the choice of node and the inputs alone.
    for (u32 i = 0; i < result.m_leaves.size(); ++i)
        if (const SubAnimFrameInfo* info = result.m_leaves[i].m_frameInfo)
            const_cast<SubAnimFrameInfo*>(info)->resetCurTime(); // the cursor of a node of this tree
}

void AnimatedComponent::getResultSubAnimNames(const AnimTreeResult& result, SafeArray<StringID>& names) {
    appendResultNames(result, names);
}

// --- the frame ---

bool AnimatedComponent::updateData() {
    // The updater runs before the tree reads m_inputs in updateAnimTime. A frame time of 0 skips
    // it, so a paused frame keeps the inputs it had.
    if (m_inputUpdater && m_frameDt != 0.f)
        m_inputUpdater->updateAnimInput();
    return AnimLightComponent::updateData();
}

void AnimatedComponent::updateAnimTime(f32 dt) {
    // While an animation is forced the tree stands still: it gets no update and no
    // EventAnimChanged is sent from here.
    if (m_forceAnim) {
        AnimLightComponent::updateAnimTime(dt);
        return;
    }
    // The names are copied now because the update below changes the result they are read from.
    NameList before;
    appendResultNames(m_tree.getResult(), before);
    // With a time of 0 the tree is not advanced, but the play list is still rebuilt from its
    // current result.
    if (dt != 0.f)
        m_tree.update(dt, m_inputs);
    if (m_tree.m_blendFrames != AnimTree::BlendFramesUnchanged)
        setCurrentBlendFrames(m_tree.m_blendFrames);
    const AnimTreeResult& result = m_tree.getResult();
    NameList after;
    appendResultNames(result, after);
    // Compares the two lists by name. With A, A, B before and B, C after, the actor hears of A
    // once; B still plays and C is new, so neither is reported.
    if (m_actor)
        for (u32 i = 0; i < before.size(); ++i) {
            const StringID name = before[i];
            // Once per name that left.
            if (!name.isValid() || before.contains(name, i) || after.contains(name, after.size()))
                continue;
            EventAnimChanged changed;
            changed.m_animation = name;
            m_actor->onEvent(&changed);
        }

    SafeArray<AnimMarkerEvent*>& events = pendingMarkerEvents();
    events.clear();
    // The play list is rebuilt from empty, filled leaf by leaf, then committed. Leaves without
    // frame info add neither an entry nor events.
    resetSubAnimsToPlay();
    for (u32 i = 0; i < result.m_leaves.size(); ++i) {
        const AnimTreeResultLeaf& leaf = result.m_leaves[i];
        if (!leaf.m_frameInfo)
            continue;
        addSubAnimToPlay(*leaf.m_frameInfo, leaf.m_weight, leaf.m_mainFlag);
        // The flag governs the marker events only; the leaf's play-list entry is added either way.
        if (leaf.m_eventsFlag)
            for (AnimMarkerEvent* e : leaf.m_events)
                events.push_back(e);
    }
    commitSubAnimsToPlay();
}

bool AnimatedComponent::isSynchronous() const { return m_lockActive || AnimLightComponent::isSynchronous(); }

bool AnimatedComponent::postUpdateData() {
    if (m_lockActive)
        updateLockMagicBox();
    return true;
}

// --- magic-box lock ---

void AnimatedComponent::lockMagicBox(const Vec3d& target, f32 time) {
    // A call during a lock keeps the start point and the time left. Once the glide has run out, a
    // new target is therefore reached on the next update without another glide.
    if (!m_lockActive) {
        m_lockActive = 1;
        m_lockRemaining = m_lockTotal = time;
        m_lockFirstFrame = 1;
    }
    m_lockTarget = target;
}

bool AnimatedComponent::getRoot(Vec3d& out) const {
    const i32 root = getBoneIndex(StringID("root"));
    Vec2d pos;
    if (root < 0 || !getBonePos(u32(root), pos, 0))
        return false;
    out = Vec3d(pos.x, pos.y, m_actor ? m_actor->getDepth() : 0.f);
    return true;
}

// Moves the actor by the gap between where the snap bone is and where the glide wants it. As the
// gap is measured afresh each frame, the animation's own movement of the bone is cancelled too,
// and after the glide the bone stays pinned to the target until releaseMagicBox.
void AnimatedComponent::updateLockMagicBox() {
    // Without the snap bone, world bones or a play list the actor stays
    // where it is (and the glide starts once they are there).
    AnimInfo* info = getAnimInfo();
    const AnimSkeleton* skeleton = info ? info->getSkeleton() : nullptr;
    if (!m_actor || !isLoaded() || m_snapBone < 0 || !info || !skeleton || getSubAnimsToPlayCount() == 0 ||
        u32(m_snapBone) >= info->m_currentFrame.m_bones.size())
        return;
    const f32 depth = m_actor->getDepth();
    const Vec2d snap = info->m_currentFrame.m_bones[u32(m_snapBone)].m_pos;
    if (m_lockFirstFrame) {
        m_lockStart = Vec3d(snap.x, snap.y, depth);
        m_lockFirstFrame = 0;
    }
    m_lockRemaining = m_lockRemaining - m_frameDt > 0.f ? m_lockRemaining - m_frameDt : 0.f;
    // A glide of no length (or a negative one) is at its target at once.
    f32 t = m_lockTotal > 0.f ? 1.f - m_lockRemaining / m_lockTotal : 1.f;
    t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
    const Vec3d wanted = m_lockStart + (m_lockTarget - m_lockStart) * t;
    const Vec3d d = wanted - Vec3d(snap.x, snap.y, depth);
    m_actor->updateComponentPosAngle(m_actor->getPos() + d, m_actor->getAngle(), this);
    // The bones were evaluated before the actor moved, so they are shifted by the same amount.
    // Without this the pose would stay at the old place for this frame.
    skeleton->Translate(info->m_currentFrame.m_bones, d.truncateTo2D(), info->m_globalData, info->m_minimal);
    info->m_position = m_actor->get2DPos() + getOffset();
}

} // namespace ZOK
