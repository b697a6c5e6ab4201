// The chest's think nodes and its escape search. At a think node (a hiding
// spot named by its node component) the chest stops, searches the graph
// depth first for a route to another hiding spot that no player holds
// (the straightest continuation of its way in first), hands the route to
// its follower and runs; on such a route it may turn round when a player
// reaches the destination first.
//
// The search takes nothing from the heap: the neighbour, path and visited
// lists are fixed arrays of 64 nodes, and the candidates of every level
// share the behaviour's one buffer, each level working on its own slice at
// the end. A full visited list ends the search there, so a graph of any
// size is searched in bounded time.
#include "core/math/Vec2d.h"
#include "engine/actors/Actor.h"
#include "game/collectibles/Bor_AIChest2Behavior.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/TrajectoryFollowerComponent.h"
#include "gameplay/sequence/TrajectoryNodeComponent.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"

namespace ZOK {

namespace {

bool isOccupied(const PlayerDetectorComponent* detector) { return !detector->getActorsInside().empty(); }

Vec2d posOf(const TrajectoryNodeComponent* node) { return node->getActor()->get2DPos(); }

ActorRef refOf(const TrajectoryNodeComponent* node) { return ActorRef(node ? node->getActor() : nullptr); }

} // namespace

TrajectoryNodeComponent* Bor_AIChest2Behavior::getNode(const ActorRef& node) const {
    const Actor* actor = node.getActor();
    return actor ? actor->GetComponent<TrajectoryNodeComponent>() : nullptr;
}

Bor_AIChest2Behavior::EThinkNode Bor_AIChest2Behavior::getThinkNodeType(const ActorRef& node) const {
    const TrajectoryNodeComponent* component = getNode(node);
    if (!component)
        return ThinkNone;
    switch (component->getName().getId()) {
    case chest::ThinkOwnDetector:
    case chest::ThinkOwnDetectorInvincible:
        return ThinkOwnDetector;
    case chest::ThinkLinkedDetector:
    case chest::ThinkLinkedDetectorInvincible:
        return ThinkLinkedDetector;
    case chest::ThinkTimed:
    case chest::ThinkTimedInvincible:
        return ThinkTimed;
    default:
        return ThinkNone;
    }
}

int Bor_AIChest2Behavior::isInvincibleThinkNode(const ActorRef& node) const {
    const TrajectoryNodeComponent* component = getNode(node);
    if (!component)
        return 0;
    const u32 name = component->getName().getId();
    return name == chest::ThinkOwnDetectorInvincible || name == chest::ThinkLinkedDetectorInvincible ||
                   name == chest::ThinkTimedInvincible
               ? 1
               : 0;
}

PlayerDetectorComponent* Bor_AIChest2Behavior::getPlayerDetector(const ActorRef& node, EThinkNode type) const {
    const Actor* actor = node.getActor();
    if (!actor)
        return nullptr;
    if (type == ThinkOwnDetector)
        return actor->GetComponent<PlayerDetectorComponent>();
    if (type != ThinkLinkedDetector)
        return nullptr;
    AIUtils::LinkIterator links(actor->GetComponent<LinkComponent>());
    while (Actor* linked = links.getNextRelativeActor())
        if (PlayerDetectorComponent* detector = linked->GetComponent<PlayerDetectorComponent>())
            return detector;
    return nullptr;
}

void Bor_AIChest2Behavior::startThink() {
    const Bor_AIChest2Behavior_Template* tpl = getChestTemplate();
    const i32 thoughtBefore = m_hasThought;
    m_hasThought = 1;
    if (!m_follower || !tpl)
        return;
    m_thinkNode = refOf(m_follower->getData().getCurrentNode());
    m_thinkPrevNode = refOf(m_follower->getData().getPreviousNode());
    m_thinkType = getThinkNodeType(m_thinkNode);
    m_follower->m_hold = 1;
    m_follower->deactivate();
    if (m_thinkType == ThinkOwnDetector || m_thinkType == ThinkLinkedDetector) {
        // At its first detector hiding spot the chest runs straight on when
        // it has somewhere to go.
        if (!thoughtBefore)
            stopThink(0);
        if (!m_follower->isActive()) {
            m_detectorTimer = tpl->m_detectorWait;
            changeState(State_ThinkDetect);
        }
    } else {
        stopThink(1);
        if (!m_follower->isActive()) {
            m_thinkTimer = tpl->m_thinkTime;
            changeState(State_ThinkTimed);
        }
    }
}

void Bor_AIChest2Behavior::stopThink(int straightOnly) {
    const Bor_AIChest2Behavior_Template* tpl = getChestTemplate();
    TrajectoryNodeComponent* think = getNode(m_thinkNode);
    TrajectoryNodeComponent* previous = getNode(m_thinkPrevNode);
    if (!think || !previous || !m_follower || !tpl)
        return;
    NodeArray path, visited;
    visited.push_back(think);
    if (!findPath(previous, think, path, visited, 0, straightOnly))
        return; // the chest stays at the think node and searches again
    TrajectoryFollowerComponent::NodeRefList route;
    route.push_back(refOf(think));
    for (TrajectoryNodeComponent* node : path)
        route.push_back(refOf(node));
    m_follower->activate(route);
    m_thinkNode = ActorRef();
    m_thinkPrevNode = ActorRef();
    m_thinkType = ThinkNone;
    if (tpl->m_turnaroundEnabled)
        m_turnaroundTimer = tpl->m_turnaroundDelay;
}

void Bor_AIChest2Behavior::updateThinkTimers(f32 dt) {
    const Bor_AIChest2Behavior_Template* tpl = getChestTemplate();
    if (!tpl)
        return;
    if (m_state == State_ThinkDetect) {
        const PlayerDetectorComponent* detector = getPlayerDetector(m_thinkNode, m_thinkType);
        if (detector && isOccupied(detector))
            m_detectorTimer = m_detectorTimer - dt > 0.f ? m_detectorTimer - dt : 0.f;
        else
            m_detectorTimer = tpl->m_detectorWait;
        // A player has stayed in the detector long enough: flee.
        if (m_detectorTimer == 0.f)
            stopThink(0);
    } else if (m_state == State_ThinkTimed) {
        m_thinkTimer = m_thinkTimer - dt > 0.f ? m_thinkTimer - dt : 0.f;
        stopThink(m_thinkTimer > 0.f ? 1 : 0);
    }
}

void Bor_AIChest2Behavior::checkReverse(f32 dt) {
    const Bor_AIChest2Behavior_Template* tpl = getChestTemplate();
    if (!tpl || !m_vulnerable || !tpl->m_turnaroundEnabled || !m_follower)
        return;
    m_turnaroundTimer = m_turnaroundTimer - dt > 0.f ? m_turnaroundTimer - dt : 0.f;
    if (m_turnaroundTimer > 0.f)
        return;
    // Only a route of its own has a destination to turn from (the first
    // path, walked from the links, has no node list).
    const TrajectoryFollowerComponent::NodeRefList& route = m_follower->getNodeList();
    if (route.size() < 2)
        return;
    const ActorRef destination = route[route.size() - 1];
    const PlayerDetectorComponent* detector = getPlayerDetector(destination, getThinkNodeType(destination));
    if (!detector || !isOccupied(detector))
        return;
    m_follower->reverse();
    if (m_scalingLink)
        m_shrunk = m_shrunk ? 0 : 1;
    m_turnaroundTimer = tpl->m_turnaroundDelay;
}

bool Bor_AIChest2Behavior::findPath(TrajectoryNodeComponent* previous, TrajectoryNodeComponent* current,
                                    NodeArray& path, NodeArray& visited, u32 depth, int straightOnly) {
    if (!previous || !current || depth >= MaxSearchDepth)
        return false;
    TrajectoryNodeComponent::NodeList neighbours;
    current->getChildNodes(neighbours, 0);
    current->getParentNodes(neighbours, 0);

    // This level's candidates, best first, at the end of the shared buffer.
    const u32 start = m_candidates.size();
    const Vec2d in = trajectory::unit2D(posOf(current) - posOf(previous));
    const TrajectoryNodeComponent* avoided = getNode(m_avoidedNode);
    for (TrajectoryNodeComponent* n : neighbours) {
        if (!n || !n->getActor() || n == avoided || visited.find(n) >= 0)
            continue;
        const Vec2d out = trajectory::unit2D(posOf(n) - posOf(current));
        SortedNode candidate;
        candidate.m_node = n;
        candidate.m_score = in.x * out.x + in.y * out.y;
        m_candidates.push_back(candidate);
    }
    const u32 end = m_candidates.size();
    for (u32 i = start + 1; i < end; ++i) {
        const SortedNode moving = m_candidates[i];
        u32 j = i;
        for (; j > start && m_candidates[j - 1].m_score < moving.m_score; --j)
            m_candidates[j] = m_candidates[j - 1];
        m_candidates[j] = moving;
    }

    const u32 examined = (depth == 0 && straightOnly && end > start) ? 1 : end - start;
    bool found = false;
    for (u32 i = start; i < start + examined && !found; ++i) {
        TrajectoryNodeComponent* n = m_candidates[i].m_node;
        if (!visited.push_back(n))
            break; // the visited list is full: the search ends here
        const ActorRef ref = refOf(n);
        const EThinkNode type = getThinkNodeType(ref);
        if (type == ThinkOwnDetector || type == ThinkLinkedDetector) {
            if (const PlayerDetectorComponent* detector = getPlayerDetector(ref, type)) {
                if (isOccupied(detector))
                    continue; // a player holds it: neither chosen nor searched through
                found = path.push_front(n);
                break;
            }
        } else if (type == ThinkTimed) {
            found = path.push_front(n);
            break;
        }
        // Every failed branch makes the remaining siblings' depth one larger.
        ++depth;
        if (findPath(current, n, path, visited, depth, straightOnly))
            found = path.push_front(n);
    }
    m_candidates.resize(start);
    return found;
}

} // namespace ZOK
