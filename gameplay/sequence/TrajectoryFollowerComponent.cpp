/*
 * Moves an actor through linked nodes by adding speed times dt to the distance along the current
 * link and passing that to the node's move, which answers when the link is done. Update calls
 * updatePosAndAngle, which leaves the pose in m_data, and then writes that pose to the actor. The
 * route is a given node list or, without one, leads from a node to its first child. activate has
 * to come first, as it fills m_data and takes the camera and facing as starting values; deactivate
 * clears the travel state and the list.
 */
#include "gameplay/sequence/TrajectoryFollowerComponent.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/TrajectoryNodeComponent.h"

namespace ZOK {

namespace {

Vec2d mainCameraPos() {
    const View* view = View::m_mainView;
    const Camera* camera = view ? view->getCamera() : nullptr;
    return camera ? camera->getPosition().truncateTo2D() : Vec2d();
}

} // namespace

// Another input source may have been set since, so the hook is cleared only if it still points
// here; left in place it would point at a destroyed object.
TrajectoryFollowerComponent::~TrajectoryFollowerComponent() {
    if (m_animated && m_animated->getUpdateAnimInput() == this)
        m_animated->setUpdateAnimInput(nullptr);
}

const TrajectoryFollowerComponent_Template* TrajectoryFollowerComponent::getFollowerTemplate() const {
    return DynamicCast<TrajectoryFollowerComponent_Template>(m_template);
}

void TrajectoryFollowerComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    const TrajectoryFollowerComponent_Template* tpl = getFollowerTemplate();
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_link = m_actor->GetComponent<LinkComponent>();
    m_animated = m_actor->GetComponent<AnimatedComponent>();
    if (tpl && tpl->m_driveProgressInput && m_animated)
        m_animated->setUpdateAnimInput(this);
    // m_data starts from the actor's own pose, and the speed from 0, so the first travel builds up
    // through the smoothing.
    m_data.m_pos = m_actor->getPos();
    m_data.m_angle = m_actor->getAngle();
    m_data.m_flipped = m_actor->isFlipped();
    m_segmentStartFlip = m_actor->isFlipped();
    m_speed = 0.f;
    m_targetSpeed = tpl ? tpl->m_speed : 1.f;
    m_startOnFirstUpdate = tpl ? tpl->m_autoStart : 0;
}

void TrajectoryFollowerComponent::onEvent(Event* event) {
    if (EventTrigger* trigger = DynamicCast<EventTrigger>(event))
        processTrigger(trigger);
}

TrajectoryNodeComponent* TrajectoryFollowerComponent::getNode(const ActorRef& ref) {
    const Actor* actor = ref.getActor();
    return actor ? actor->GetComponent<TrajectoryNodeComponent>() : nullptr;
}

TrajectoryNodeComponent* TrajectoryFollowerComponent::firstLinkedNode() const {
    if (!m_link)
        return nullptr;
    for (const ChildEntry& entry : m_link->getChildren()) {
        Pickable* object = m_link->getChildObject(entry.getPath());
        if (!object || object->getObjectType() != BaseObject::eActor)
            continue;
        if (TrajectoryNodeComponent* node = static_cast<Actor*>(object)->GetComponent<TrajectoryNodeComponent>())
            return node;
    }
    return nullptr;
}

TrajectoryNodeComponent* TrajectoryFollowerComponent::selectNextNode(TrajectoryNodeComponent* node) const {
    if (!node)
        return nullptr;
    if (m_nodeList.empty()) {
        TrajectoryNodeComponent::NodeList children;
        node->getChildNodes(children, 1);
        return children.empty() ? nullptr : children[0];
    }
    // The last entry is left out because nothing follows it, so it falls through to null. A node
    // is found by its first place in the list; a repeated one goes on from there.
    for (u32 i = 0; i + 1 < m_nodeList.size(); ++i)
        if (getNode(m_nodeList[i]) == node)
            return getNode(m_nodeList[i + 1]);
    return nullptr;
}

void TrajectoryFollowerComponent::faceFirstLink() {
    if (!m_actor)
        return;
    // Reads the link from m_data, so call this after m_data.init or m_data.reverse.
    const int leftwards = m_data.m_curToNext.m_leftwards;
    if (leftwards && !m_actor->isFlipped())
        m_actor->setFlipped(1);
    else if (!leftwards && m_actor->isFlipped())
        m_actor->setFlipped(0);
}

void TrajectoryFollowerComponent::activate() {
    if (TrajectoryNodeComponent* node = firstLinkedNode())
        activate(node);
}

void TrajectoryFollowerComponent::activate(TrajectoryNodeComponent* node) {
    if (!node || !m_actor)
        return;
    TrajectoryNodeComponent* next = selectNextNode(node);
    TrajectoryNodeComponent* nextNext = selectNextNode(next);
    m_data.init(nullptr, node, next, nextNext);
    if (!m_nodeList.empty())
        faceFirstLink();
    m_data.m_flipped = m_actor->isFlipped();
    m_segmentStartFlip = m_actor->isFlipped();
    // Without a fresh reading, the first update would count camera movement from before the start
    // as offset.
    m_lastCamera = mainCameraPos();
    m_cameraOffset = Vec2d();
    m_active = 1;
}

void TrajectoryFollowerComponent::activate(const NodeRefList& nodes) {
    if (nodes.empty())
        return;
    m_nodeList = nodes;
    m_listIndex = 0;
    activate(getNode(m_nodeList[0]));
}

void TrajectoryFollowerComponent::processTrigger(EventTrigger* event) {
    const TrajectoryFollowerComponent_Template* tpl = getFollowerTemplate();
    if (!event || !event->m_activated)
        return;
    // A follower at rest on its last node is still active, so it too needs m_retrigger to start
    // again. No template counts as no retrigger.
    if (m_active && !(tpl && tpl->m_retrigger))
        return;
    activate();
}

// Without immediate, m_speed closes in on the target through the smoothing. The override holds
// until deactivate clears it.
void TrajectoryFollowerComponent::setRuntimeSpeed(f32 speed, int immediate) {
    m_targetSpeed = speed;
    if (immediate)
        m_speed = speed;
    m_runtimeSpeed = 1;
}

void TrajectoryFollowerComponent::reverse() {
    if (m_nodeList.size() < 2 || !m_actor)
        return;
    for (u32 i = 0, j = m_nodeList.size() - 1; i < j; ++i, --j) {
        const ActorRef keep = m_nodeList[i];
        m_nodeList[i] = m_nodeList[j];
        m_nodeList[j] = keep;
    }
    m_data.reverse();
    m_speed = m_targetSpeed = 0.f;
    faceFirstLink();
    m_data.m_flipped = m_actor->isFlipped();
    m_segmentStartFlip = m_actor->isFlipped();
}

void TrajectoryFollowerComponent::deactivate() {
    m_active = 0;
    m_nodeList.clear();
    m_listIndex = 0;
    m_data.reset();
    m_skipProgressInput = 0;
    m_speed = m_targetSpeed = 0.f;
    m_runtimeSpeed = 0;
    m_hold = 0;
    m_segmentStartFlip = 0;
    m_lastCamera = m_cameraOffset = Vec2d();
    m_startOnFirstUpdate = 0;
}

void TrajectoryFollowerComponent::Update(f32 dt) {
    if (m_startOnFirstUpdate) {
        m_startOnFirstUpdate = 0;
        activate();
    }
    const TrajectoryFollowerComponent_Template* tpl = getFollowerTemplate();
    if (!m_active || !m_actor || !tpl)
        return;
    if (tpl->m_cameraRelative) {
        const Vec2d camera = mainCameraPos();
        // Adds up the camera's movement since activation: from x 10 to 12 to 15 the offset is 2,
        // then 5.
        m_cameraOffset += camera - m_lastCamera;
        m_lastCamera = camera;
    }
    updatePosAndAngle(dt, Vec3d(m_cameraOffset.x, m_cameraOffset.y, 0.f));
    if (!m_actor || m_actor->isDestructionRequested())
        return;
    const f32 angle = tpl->m_applyAngle ? m_data.m_angle : m_actor->getAngle();
    Vec3d pos = m_data.m_pos;
    if (!tpl->m_applyDepth)
        pos.z = m_actor->getPos().z;
    m_actor->updateComponentPosAngle(pos, angle, nullptr);
    m_actor->setFlipped(m_data.m_flipped);
}

void TrajectoryFollowerComponent::updatePosAndAngle(f32 dt, const Vec3d& offset) {
    const TrajectoryFollowerComponent_Template* tpl = getFollowerTemplate();
    TrajectoryNodeComponent* cur = m_data.getCurrentNode();
    TrajectoryNodeComponent* next = m_data.getNextNode();
    if (!cur || !m_actor || !tpl)
        return;
    if (!next) {
        // Resting on the last node.
        m_data.m_pos = cur->getActor()->getPos();
        m_data.m_angle = cur->getActor()->getAngle();
        return;
    }
    if (!m_runtimeSpeed) {
        // -1 marks a link without a speed of its own. The order is run-time speed, link, pursuer,
        // template.
        if (m_data.m_curToNext.m_speed != -1.f) {
            m_targetSpeed = m_data.m_curToNext.m_speed;
        } else if (tpl->m_pursuerRange > 0.f) {
            f32 d = 0.f;
            AIUtils::getClosestPursuer(m_actor, d);
            // With range 10, speeds 2 and 6 and a distance of 2.5, share is 0.75 and the target 5.
            // The clamp keeps distances beyond the range at the low speed and negative ones at the
            // high speed.
            f32 share = 1.f - d / tpl->m_pursuerRange;
            share = share < 0.f ? 0.f : (share > 1.f ? 1.f : share);
            m_targetSpeed = tpl->m_pursuerMinSpeed + (tpl->m_pursuerMaxSpeed - tpl->m_pursuerMinSpeed) * share;
        } else {
            m_targetSpeed = tpl->m_speed;
        }
    }
    // The fraction applies per update, not per second: with smoothing 0.25 and a target of 4, the
    // speed goes from 0 to 1, then 1.75. A smoothing of 1 takes the target at once.
    m_speed += (m_targetSpeed - m_speed) * tpl->m_smoothing;
    m_data.m_distance += m_speed * dt;

    int flip = m_actor->isFlipped();
    Vec3d pos = m_data.m_pos, dir(1.f, 0.f, 0.f);
    u32 steps = 0;
    while (cur->move(m_data, m_hold, pos, dir, flip)) {
        // Links that all finish at once (hops round a cycle): hold here.
        if (++steps >= MaxStepsPerUpdate)
            return;
        // The facing at the start of a link decides the half turn added below for its whole
        // length, even if move flips the actor midway.
        m_segmentStartFlip = flip;
        TrajectoryNodeComponent* prev = cur;
        cur = next;
        next = selectNextNode(cur);
        m_data.init(prev, cur, next, selectNextNode(next));
        if (m_animated && m_data.m_curToNext.m_anim.isValid())
            m_animated->setAnim(m_data.m_curToNext.m_anim, 0xFFFFFFFFu);
        else
            m_skipProgressInput = 1;
        // Returns before the pose is written, so the next update places the actor on the last node
        // through the resting branch above.
        if (!next) {
            if (tpl->m_destroyAtEnd)
                m_actor->requestDestruction();
            return;
        }
    }
    f32 angle = trajectory::angleOf(trajectory::unit2D(dir.truncateTo2D()));
    // Going straight left, a flipped actor has a half turn plus a half turn, which wraps to 0 and
    // keeps it level.
    if (m_segmentStartFlip)
        angle += MTH_PI;
    // One correction brings the angle into the range from 0 to 2 pi; -0.5 becomes about 5.78.
    if (angle < 0.f)
        angle += MTH_2PI;
    else if (angle >= MTH_2PI)
        angle -= MTH_2PI;
    if (m_actor->isZForced())
        pos.z += m_actor->getLocalInitialZ();
    m_data.m_pos = pos + offset;
    m_data.m_angle = angle;
    m_data.m_flipped = flip;
}

void TrajectoryFollowerComponent::updateAnimInput() {
    if (!m_animated)
        return;
    if (m_skipProgressInput) {
        m_skipProgressInput = 0;
        return;
    }
    const i32 index = m_animated->findInputIndex(StringID(ProgressInput));
    // An animation without this input gives a negative index, which would be far out of range once
    // cast to u32.
    if (index >= 0)
        m_animated->getInputs()[u32(index)].setFromF32(m_data.m_progress);
}

// --- template ------------------------------------------------------------------------

void TrajectoryFollowerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // No names are passed, so the order of the calls is the record's layout and must match
    // existing data.
    serializer->Serialize(nullptr, m_speed);
    serializer->Serialize(nullptr, m_smoothing);
    serializer->Serialize(nullptr, m_cameraRelative);
    serializer->Serialize(nullptr, m_retrigger);
    serializer->Serialize(nullptr, m_destroyAtEnd);
    serializer->Serialize(nullptr, m_driveProgressInput);
    serializer->Serialize(nullptr, m_autoStart);
    serializer->Serialize(nullptr, m_applyAngle);
    serializer->Serialize(nullptr, m_applyDepth);
    serializer->Serialize(nullptr, m_pursuerRange);
    serializer->Serialize(nullptr, m_pursuerMinSpeed);
    serializer->Serialize(nullptr, m_pursuerMaxSpeed);
}

ActorComponent* TrajectoryFollowerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) TrajectoryFollowerComponent();
}

} // namespace ZOK
