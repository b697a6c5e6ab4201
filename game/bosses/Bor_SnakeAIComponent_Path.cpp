// The snake's path following: the head travels from node to node of a graph
// of Bor_BossMorayNodeComponent actors at the speed each reached node sets,
// choosing the next node at each one (a one-shot selector first, else the
// child most in the leading player's direction), avoiding the node it came
// from and, optionally, the nodes it left most recently.
#include <cmath>

#include "engine/actors/Actor.h"
#include "game/bosses/Bor_BossIds.h"
#include "game/bosses/Bor_SnakeAIComponent.h"
#include "game/events/Bor_BossEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

namespace {

// Vectors no longer than about 0.00001 (squared length 1e-10) give a default Vec2d instead of a
// division by almost zero.
Vec2d snakePathUnit(const Vec2d& v) {
    const f32 sq = v.sqrnorm();
    return sq > 1e-10f ? v * (1.f / std::sqrt(sq)) : Vec2d();
}

// Removal moves the last candidate into the freed place.
void snakeRemoveCandidate(Bor_SnakeAIComponent::NodeList& list, u32 i) {
    // The list must not be empty, or size() - 1 wraps. Order is not kept: removing index 0 from A,
    // B, C leaves C, B, so indices found earlier are stale afterwards.
    const u32 last = list.size() - 1;
    if (i != last)
        list[i] = list[last];
    list.pop_back();
}

i32 snakeFindCandidate(const Bor_SnakeAIComponent::NodeList& list, const Bor_BossMorayNodeComponent* node) {
    for (u32 i = 0; i < list.size(); ++i)
        if (list[i].m_node == node)
            return i32(i);
    return -1;
}

} // namespace

// Nodes are held as references and looked up again on use; a null result covers both an actor that
// is not found and one without the node component.
Bor_BossMorayNodeComponent* Bor_SnakeAIComponent::getNode(const ObjectRef& ref) {
    Actor* actor = AIUtils::getActor(ref);
    return actor ? actor->GetComponent<Bor_BossMorayNodeComponent>() : nullptr;
}

void Bor_SnakeAIComponent::updateNodes(f32 dt) {
    if (!m_actor)
        return;
    Bor_BossMorayNodeComponent* previous = getNode(m_previousNode);
    Bor_BossMorayNodeComponent* current = getNode(m_currentNode);
    Bor_BossMorayNodeComponent* next = getNode(m_nextNode);
    // previous may be null, as it is on the first segment, but a segment needs both its ends.
    // Without them the head stays where it is.
    if (!current || !next)
        return;
    // The speed and its multiplier are blended separately and meet here: 5 units per second times
    // 1.3 over 0.02 s adds 0.13.
    m_distanceOnSegment += dt * m_speed * m_speedMultiplier;
    Vec3d pos;
    // A false result from getPosAtDistCached ends the loop with pos ready to use; a true one moves
    // on by one node, so a long frame can cross several short segments.
    for (;;) {
        const Bor_BossMorayNodeComponent::Segment segment(previous ? previous->getActor() : nullptr,
                                                          current->getActor(), next->getActor());
        // The curve's length is walked once per segment and kept.
        if (m_segmentCurveLength < 0.f)
            m_segmentCurveLength = segment.computeCurveLength();
        if (!segment.getPosAtDistCached(m_distanceOnSegment, pos, m_segmentCurveLength))
            break;
        // This also resets m_segmentCurveLength to -1, so the next turn measures the new segment
        // instead of using the old length.
        setCurrentNode(current, next, 0);
        Bor_BossMorayNodeComponent* following = getNode(m_nextNode);
        // No next node was found. startNode has already run for the node just reached, and the
        // actor keeps its last position this frame.
        if (!following)
            return;
        previous = current;
        current = next;
        next = following;
    }
    pos.z += m_actor->getLocalInitialZ();
    m_actor->setPos(pos);
}

void Bor_SnakeAIComponent::processActivateEvent(Event* event) {
    Actor* sender = event ? AIUtils::getActor(event->getSender()) : nullptr;
    const LinkComponent* link = sender ? sender->GetComponent<LinkComponent>() : nullptr;
    if (!link)
        return;
    AIUtils::LinkIterator it(link);
    while (Actor* actor = it.getNextRelativeActor())
        if (Bor_BossMorayNodeComponent* node = actor->GetComponent<Bor_BossMorayNodeComponent>()) {
            // The first linked actor that has a node component becomes the start; later links are
            // not looked at.
            setInitialNode(node);
            return;
        }
}

void Bor_SnakeAIComponent::setInitialNode(Bor_BossMorayNodeComponent* node) {
    if (m_activationMode == 1 && m_actor)
        AIUtils::setAlwaysActive(m_actor, 1);
    // The reset has to come first, since setCurrentNode stores the new path state that a later
    // reset could wipe.
    resetMovement();
    setCurrentNode(nullptr, node, 1);
}

void Bor_SnakeAIComponent::setCurrentNode(Bor_BossMorayNodeComponent* prev, Bor_BossMorayNodeComponent* current,
                                          int initialise) {
    const Bor_SnakeAIComponent_Template* tpl = getSnakeTemplate();
    // All three references are cleared up front, so the early return below leaves no stale node
    // and updateNodes stops on the missing ones.
    m_previousNode = ObjectRef();
    m_currentNode = ObjectRef();
    m_nextNode = ObjectRef();
    m_segmentCurveLength = -1.f;
    if (prev && prev->getActor()) {
        m_previousNode = prev->getActor()->getRef();
        if (tpl && tpl->m_recentNodeMemory) {
            // A nonzero m_recentNodeMemory switches the memory on; the list's capacity sets how
            // many nodes it holds. When full, the entries shift down by one and the oldest at
            // index 0 is lost. The push comes before chooseNextNode, which reads the list.
            if (m_recentNodes.size() >= m_recentNodes.capacity() && !m_recentNodes.empty()) {
                for (u32 i = 1; i < m_recentNodes.size(); ++i)
                    m_recentNodes[i - 1] = m_recentNodes[i];
                m_recentNodes.pop_back();
            }
            m_recentNodes.push_back(m_previousNode);
        }
    }
    if (!current || !current->getActor())
        return;
    m_currentNode = current->getActor()->getRef();
    const NodeData next = chooseNextNode(prev, current);
    if (next.m_node && next.m_node->getActor())
        m_nextNode = next.m_node->getActor()->getRef();
    // The trajectory starts at the node, pointing to the next one, or straight up (0, 1) if there
    // is none.
    if (initialise) {
        const Vec2d here = current->getActor()->get2DPos();
        const Vec2d dir = next.m_node && next.m_node->getActor()
                              ? snakePathUnit(next.m_node->getActor()->get2DPos() - here)
                              : Vec2d(0.f, 1.f);
        initTrajectory(here, dir);
    }
    // Called last, so the references and the trajectory are in place when the node's callback or
    // onEndReached runs.
    startNode(current, next);
}

void Bor_SnakeAIComponent::startNode(Bor_BossMorayNodeComponent* node, const NodeData& next) {
    if (!m_actor || !node)
        return;
    ++m_nodesReached;
    node->onNodeReached(m_actor);
    // The flip is read from the link towards the next node. A link without the tag leaves the
    // actor's flip as it was.
    i32 flip = 0;
    if (next.m_entry && next.m_entry->getTagValue(StringID(BossIds::SnakeLinkFlipTag), flip))
        m_actor->setFlipped(flip);
    if (!next.m_node)
        onEndReached();
}

void Bor_SnakeAIComponent::processNodeReached(const Bor_EventBossMorayNodeReached* event) {
    const Bor_SnakeAIComponent_Template* tpl = getSnakeTemplate();
    if (!event)
        return;
    m_targetSpeed = event->m_targetSpeed;
    // An acceleration of exactly 0 stands for the template's default: 0 with a default of 1 gives
    // 1, while 3 stays 3. m_speed is not changed here; blendSpeedAndMultiplier moves it towards
    // the target.
    m_acceleration = event->m_acceleration == 0.f && tpl ? tpl->m_acceleration : event->m_acceleration;
    m_multiplierDisabled = event->m_multiplierDisabled;
}

Bor_SnakeAIComponent::NodeData Bor_SnakeAIComponent::chooseNextNode(Bor_BossMorayNodeComponent* prev,
                                                                    Bor_BossMorayNodeComponent* current) {
    const Bor_SnakeAIComponent_Template* tpl = getSnakeTemplate();
    NodeList candidates;
    if (current)
        Bor_BossMorayNodeComponent::getChildNodes(current->getLinkComponent(), candidates);
    // The node the head came from is removed with no way back in, so a node whose one link leads
    // back there ends the path.
    if (prev) {
        const i32 i = snakeFindCandidate(candidates, prev);
        if (i >= 0)
            snakeRemoveCandidate(candidates, u32(i));
    }
    if (candidates.empty())
        return NodeData();
    if (tpl && tpl->m_recentNodeMemory) {
        // Recent nodes are a preference, not a ban: if A and B are the choices and both are
        // remembered, the list empties and the copy restores both.
        const NodeList copy = candidates;
        for (u32 k = 0; k < m_recentNodes.size(); ++k) {
            const i32 i = snakeFindCandidate(candidates, getNode(m_recentNodes[k]));
            if (i >= 0)
                snakeRemoveCandidate(candidates, u32(i));
        }
        if (candidates.empty())
            candidates = copy;
    }
    i32 i = chooseNextNode_usingSelector(prev, current, candidates);
    if (i < 0)
        i = chooseNextNode_targetPlayer(prev, current, candidates);
    return i >= 0 && u32(i) < candidates.size() ? candidates[u32(i)] : NodeData();
}

i32 Bor_SnakeAIComponent::chooseNextNode_usingSelector(Bor_BossMorayNodeComponent*, Bor_BossMorayNodeComponent*,
                                                       const NodeList& candidates) {
    Actor* selector = AIUtils::getActor(m_nodeSelector);
    const LinkComponent* link = selector ? selector->GetComponent<LinkComponent>() : nullptr;
    if (!link)
        return -1;
    Bor_BossMorayNodeComponent::NodeComponentList named;
    Bor_BossMorayNodeComponent::getChildNodes(link, named);
    // The selector's own link order decides, and the lookup is in the filtered candidates, so it
    // cannot bring back an excluded node. With no match the selector is kept for a later node.
    for (u32 k = 0; k < named.size(); ++k) {
        const i32 i = snakeFindCandidate(candidates, named[k]);
        if (i >= 0) {
            m_nodeSelector = ObjectRef(); // a selector is used once
            return i;
        }
    }
    return -1;
}

i32 Bor_SnakeAIComponent::chooseNextNode_targetPlayer(Bor_BossMorayNodeComponent*, Bor_BossMorayNodeComponent*,
                                                      const NodeList& candidates) {
    Actor* player = m_actor ? AIUtils::getLeadLivePlayer(m_actor) : nullptr;
    if (!player)
        return 0;
    const Vec2d head = m_actor->get2DPos();
    const Vec2d dir = snakePathUnit(player->get2DPos() - head);
    const StringID noChoice = StringID(BossIds::SnakeLinkNoPlayerChoiceTag);
    // The dot product of unit directions, seen from the head, ranks the nodes. With the player
    // straight to the right, a node 45 degrees up scores about 0.71 and beats one straight up at
    // 0. Equal scores keep the earlier candidate, and if none beats -1, index 0 is returned.
    f32 best = -1.f;
    i32 result = 0;
    for (u32 i = 0; i < candidates.size(); ++i) {
        if (candidates[i].m_entry && candidates[i].m_entry->hasTag(noChoice))
            continue;
        const Actor* nodeActor = candidates[i].m_node ? candidates[i].m_node->getActor() : nullptr;
        if (!nodeActor)
            continue;
        const Vec2d d = snakePathUnit(nodeActor->get2DPos() - head);
        const f32 dot = dir.x * d.x + dir.y * d.y;
        if (dot > best) {
            best = dot;
            result = i32(i);
        }
    }
    return result;
}

bool Bor_SnakeAIComponent::useUpdateSpeedMultiplier() const {
    const Bor_SnakeAIComponent_Template* tpl = getSnakeTemplate();
    return tpl && tpl->m_useMultiplier && !m_multiplierDisabled;
}

void Bor_SnakeAIComponent::updateSpeedMultiplier(f32 squaredDistance) {
    if (!useUpdateSpeedMultiplier())
        return;
    const Bor_SnakeAIComponent_Template* tpl = getSnakeTemplate();
    // Distances are compared squared to avoid a root. With near 5 and far 10, a squared distance
    // of 16 gives the near multiplier, 64 gives 1 and 144 the far one; exactly 25 or 100 also
    // gives 1. tpl needs no check here, as useUpdateSpeedMultiplier has already required it.
    m_targetMultiplier = 1.f;
    if (squaredDistance < tpl->m_nearDistance * tpl->m_nearDistance)
        m_targetMultiplier = tpl->m_nearMultiplier;
    else if (squaredDistance > tpl->m_farDistance * tpl->m_farDistance)
        m_targetMultiplier = tpl->m_farMultiplier;
}

void Bor_SnakeAIComponent::blendSpeedAndMultiplier(f32 dt) {
    const Bor_SnakeAIComponent_Template* tpl = getSnakeTemplate();
    // Both values move at a constant rate and stop on the target instead of swinging around it. At
    // acceleration 10 and dt 0.02 the step is 0.2: speed 2 becomes 2.2, and 4.9 with target 5
    // becomes 5, not 5.1.
    if (m_speed < m_targetSpeed) {
        const f32 v = m_speed + m_acceleration * dt;
        m_speed = v < m_targetSpeed ? v : m_targetSpeed;
    } else if (m_speed > m_targetSpeed) {
        const f32 v = m_speed - m_acceleration * dt;
        m_speed = v > m_targetSpeed ? v : m_targetSpeed;
    }
    const f32 rise = tpl ? tpl->m_multiplierRise : 1.f;
    const f32 fall = tpl ? tpl->m_multiplierFall : 1.f;
    // Rise and fall have separate rates; at a fall rate of 1, going from 1 to 0.7 takes 0.3 s.
    if (m_speedMultiplier < m_targetMultiplier) {
        const f32 v = m_speedMultiplier + rise * dt;
        m_speedMultiplier = v < m_targetMultiplier ? v : m_targetMultiplier;
    } else if (m_speedMultiplier > m_targetMultiplier) {
        const f32 v = m_speedMultiplier - fall * dt;
        m_speedMultiplier = v > m_targetMultiplier ? v : m_targetMultiplier;
    }
}

} // namespace ZOK
