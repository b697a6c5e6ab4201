/*
 * Drives an actor along a chain of nodes, one animation cycle at a time. An initial-node event
 * picks a node, which either starts at once or is kept as pending; starting a node sets the
 * current and next references, sends the node's event and launches its animation. Update then
 * counts finished cycles, moves on to the next or pending node, and otherwise places the actor
 * from the node's position, the cycles done and the root motion. Nodes are held as actor
 * references and looked up at each use, so one that no longer resolves is treated as absent.
 */
#include "game/bosses/Bor_BossPlantAIComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "game/bosses/Bor_BossPlantNodeComponent.h"
#include "game/bosses/Bor_BossSteps.h"
#include "game/events/Bor_BossEvents.h"
#include "game/events/Bor_DamageStimAccess.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

typedef Bor_BossPlantAIComponent Plant;
typedef Bor_BossPlantNodeComponent Node;

void Bor_BossPlantAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIComponent_Template::SerializeImpl(serializer, flags);
    // The fields carry no names here, so their order is the data layout and must stay as it is.
    serializer->Serialize(nullptr, m_distanceOffset);
    serializer->Serialize(nullptr, m_nearDistance);
    serializer->Serialize(nullptr, m_farDistance);
    serializer->Serialize(nullptr, m_nearFactor);
    serializer->Serialize(nullptr, m_farFactor);
    serializer->Serialize(nullptr, m_riseRate);
    serializer->Serialize(nullptr, m_fallRate);
}

ActorComponent* Bor_BossPlantAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Plant();
}

u32 Bor_BossPlantAIComponent_Template::getComponentClassCRC() const { return Plant::GetClassCRCStatic(); }

const Bor_BossPlantAIComponent_Template* Plant::getPlantTemplate() const {
    return DynamicCast<Bor_BossPlantAIComponent_Template>(m_template);
}

void Plant::onActorLoaded(Pickable::HotReloadType type) {
    AIComponent::onActorLoaded(type);
    if (m_actor) {
        // onEvent acts on these two event classes, so both are registered here.
        m_actor->registerEvent(Bor_EventSetInitialNode::GetClassCRCStatic(), this);
        m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), this);
    }
    clear();
}

void Plant::onCheckpointLoaded() {
    AIComponent::onCheckpointLoaded();
    clear();
}

// Drops only the path. The cycling choice carries on from where it was, while the cycle counter
// and play rate factor are reset when a node is next set.
void Plant::clear() {
    m_pendingNode = ActorRef();
    m_currentNode = ActorRef();
    m_nextNode = ActorRef();
}

void Plant::onEvent(Event* event) {
    AIComponent::onEvent(event);
    if (Bor_EventSetInitialNode* initial = DynamicCast<Bor_EventSetInitialNode>(event))
        processActivateEvent(initial);
    else if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event))
        bossSteps::shakeCameraForMarker(marker->m_name.getId());
}

Node* Plant::getNode(const ActorRef& ref) {
    Actor* actor = ref.getActor();
    return actor ? actor->GetComponent<Node>() : nullptr;
}

Node* Plant::getNode(const ObjectPath& path) const {
    if (!m_actor)
        return nullptr;
    Actor* actor = DynamicCast<Actor>(SceneObjectPathUtils::getObjectFromRelativePath(m_actor, path));
    return actor ? actor->GetComponent<Node>() : nullptr;
}

// Picks the node to start, either from the sender's links or from the boss's own. If no linked
// node is found, the current path is left as it is.
void Plant::processActivateEvent(Bor_EventSetInitialNode* event) {
    if (!event || !m_actor)
        return;
    const int force = event->m_value;
    if (event->m_fromSender) {
        Actor* sender = DynamicCast<Actor>(event->getSender().getObject());
        const LinkComponent* links = sender ? sender->GetComponent<LinkComponent>() : nullptr;
        if (!links)
            return;
        for (const ChildEntry& child : links->getChildren())
            if (Node* node = getNode(child.getPath())) {
                setInitialNode(node, force);
                return;
            }
        return;
    }
    const LinkComponent* links = m_actor->GetComponent<LinkComponent>();
    if (!links)
        return;
    // The first eight node links are the choice; any more are ignored.
    Node* nodes[MaxOwnNodes];
    u32 count = 0;
    for (const ChildEntry& child : links->getChildren()) {
        if (count == MaxOwnNodes)
            break;
        if (Node* node = getNode(child.getPath()))
            nodes[count++] = node;
    }
    if (count == 0)
        return;
    // The choice starts at -1, so the first event takes index 0; with three nodes the picks run 0,
    // 1, 2, 0. It also advances when the pick only ends up pending.
    ++m_nodeChoice;
    // The links are gathered anew for each event, so the old index may lie beyond the present
    // count.
    if (m_nodeChoice < 0 || u32(m_nodeChoice) >= count)
        m_nodeChoice = 0;
    setInitialNode(nodes[m_nodeChoice], force);
}

void Plant::setInitialNode(Node* node, int force) {
    if (!node)
        return;
    // While a node is current, an unforced request only replaces the pending one, so the latest
    // request wins. With no current node it starts at once.
    if (!force && m_currentNode.getActor()) {
        m_pendingNode.setActor(node->getActor());
        return;
    }
    m_pendingNode = ActorRef();
    // Only a new path resets the factor. Ordinary moves from node to node go through
    // setCurrentNode and keep the eased value.
    m_playRateFactor = 1.f;
    setCurrentNode(node);
}

void Plant::setCurrentNode(Node* node) {
    if (!node)
        return;
    m_currentNode.setActor(node->getActor());
    Node* next = node->getNextNode();
    // Must be set before startNode, which reads it when the node has no animation.
    m_nextNode = next ? ActorRef(next->getActor()) : ActorRef();
    startNode(node);
}

void Plant::startNode(Node* node) {
    if (!node || !m_actor)
        return;
    ++m_nodesStarted;
    node->onNodeReached(m_actor);
    // Only a walking node snaps the actor to its position; a stationary one plays wherever the
    // actor stands.
    if (node->hasStep()) {
        if (Actor* at = node->getActor())
            m_actor->set2DPos(at->get2DPos());
        m_actor->onForceMove();
        // The actor's damage stim, when it has one (hasStep keeps a zero
        // step out).
        if (const Bor_DamageStimAccess* stim = Bor_DamageStimAccess::get())
            if (stim->setAngle)
                stim->setAngle(m_actor, bossSteps::signedAngle(node->getStep()));
    }
    // Update multiplies the step by this counter, so it must be zero before the new node's first
    // cycle is placed.
    m_cycleCounter = 0;
    const StringID anim = node->getAnim();
    if (anim.isValid()) {
        // Makes the next Update ignore the finished state, so the end of the animation being
        // replaced is not counted as the end of this one.
        m_justStarted = 1;
        if (m_animLightComponent) {
            m_animLightComponent->resetCurTime();
            m_animLightComponent->setAnim(anim, 0xFFFFFFFFu);
            // The node's own rate, without the distance factor. Update multiplies the factor in,
            // and only for walking nodes.
            m_animLightComponent->setPlayRate(node->getPlayRate());
        }
        return;
    }
    Node* next = getNode(m_nextNode);
    if (!next)
        return;
    // A node without an animation has nothing to wait for, so the path shifts along by one
    // straight away.
    m_currentNode = m_nextNode;
    Node* after = next->getNextNode();
    m_nextNode = after ? ActorRef(after->getActor()) : ActorRef();
}

// Measured between the two node positions, not from the actor, so the result does not change as
// the actor walks.
u32 Plant::getCyclesNeeded() const {
    Node* current = getNode(m_currentNode);
    Actor* next = m_nextNode.getActor();
    Actor* at = m_currentNode.getActor();
    if (!current || !next || !at || !current->hasStep())
        return 0;
    return Node::getCycleCount(current->getRawCycleCount(next->get2DPos() - at->get2DPos(), nullptr));
}

// Moves by rate times dt and stops at the target instead of overshooting. From 1.0 toward 1.3 at
// rate 1 and dt 0.2, the factor becomes 1.2, then 1.3.
f32 Plant::easeFactor(f32 factor, f32 target, f32 dt, f32 riseRate, f32 fallRate) {
    if (factor < target) {
        factor += dt * riseRate;
        return factor > target ? target : factor;
    }
    if (factor > target) {
        factor -= dt * fallRate;
        return factor < target ? target : factor;
    }
    return factor;
}

// Compares squares to avoid a square root. With the default 5 and 10, a distance of 4 gives 0.7, 7
// gives 1 and 12 gives 1.3; exactly 5 or 10 also gives 1.
f32 Plant::targetFactor(const Bor_BossPlantAIComponent_Template& tpl, f32 distanceSq) {
    if (distanceSq < tpl.m_nearDistance * tpl.m_nearDistance)
        return tpl.m_nearFactor;
    if (distanceSq > tpl.m_farDistance * tpl.m_farDistance)
        return tpl.m_farFactor;
    return 1.f;
}

// Mirroring negates the root motion, and reversing counts it back from the end of the step. With
// step 2 and root 0.5, plain gives 0.5 and reversed 1.5; with a mirrored root of -0.5 the results
// are again 0.5 and 1.5.
Vec2d Plant::cycleMotion(const Vec2d& step, const Vec2d& root, int reverse, int mirror) {
    if (reverse && mirror)
        return step + root;
    if (reverse)
        return step - root;
    if (mirror)
        return -root;
    return root;
}

void Plant::Update(f32 dt) {
    AIComponent::Update(dt);
    // Taken and cleared before any node can start below, so a start made during this Update still
    // holds for the next one.
    const int justStarted = m_justStarted;
    m_justStarted = 0;
    Node* current = getNode(m_currentNode);
    if (!current)
        return;
    Node* next = getNode(m_nextNode);
    const bool finished = m_animLightComponent && m_animLightComponent->isSubAnimFinished();
    // The last node has nowhere to go: at each end it switches to a pending node or rewinds.
    if (!next) {
        if (!justStarted && finished) {
            // Forced, because the current node still resolves and an unforced call would only
            // store the node as pending again.
            if (Node* pending = getNode(m_pendingNode))
                setInitialNode(pending, 1);
            else if (m_animLightComponent)
                m_animLightComponent->resetCurTime();
        }
        return;
    }
    if (!justStarted && finished) {
        if (Node* pending = getNode(m_pendingNode)) {
            setInitialNode(pending, 1);
            return;
        }
        bool advance = !current->hasStep();
        if (!advance) {
            const u32 cycles = getCyclesNeeded();
            ++m_cycleCounter;
            // The cycle just ended is already counted. If 3 are needed, the first two ends rewind
            // and the third advances; a need of 0 or 1 advances at the first end.
            advance = m_cycleCounter >= cycles;
        }
        if (advance)
            setCurrentNode(next);
        else if (m_animLightComponent)
            m_animLightComponent->resetCurTime();
        return;
    }
    if (!current->hasStep() || !m_actor)
        return;
    const Bor_BossPlantAIComponent_Template* tpl = getPlantTemplate();
    if (tpl && m_animLightComponent)
        if (Actor* lead = AIUtils::getLeadLivePlayer(m_actor)) {
            // Subtracting the offset measures the distance from the actor's position plus the
            // offset. Without a live lead player the last play rate stays.
            const Vec2d d = lead->get2DPos() - m_actor->get2DPos() - tpl->m_distanceOffset;
            m_playRateFactor =
                easeFactor(m_playRateFactor, targetFactor(*tpl, d.sqrnorm()), dt, tpl->m_riseRate, tpl->m_fallRate);
            m_animLightComponent->setPlayRate(m_playRateFactor * current->getPlayRate());
        }
    Vec2d root(0.f, 0.f);
    int reverse = 0, mirror = 0;
    if (m_animLightComponent) {
        root = m_animLightComponent->getRootDeltaCumulated(1);
        if (m_animLightComponent->getSubAnimsToPlayCount() > 0)
            if (const SubAnim* sub = m_animLightComponent->getSubAnimToPlay(0).m_cursor.getSubAnim())
                if (const SubAnim_Template* t = sub->getTemplate()) {
                    reverse = t->m_reverse;
                    mirror = t->m_flip;
                }
    }
    const Vec2d step = current->getStep();
    const Actor* at = m_currentNode.getActor();
    // Computed from the node each time rather than added to the actor's last position, so errors
    // do not build up. With the node at x 10, step 2, three cycles done and a motion of 0.5, the
    // actor stands at 16.5.
    const Vec2d base = at->get2DPos() + step * f32(m_cycleCounter);
    m_actor->set2DPos(base + cycleMotion(step, root, reverse, mirror));
}

} // namespace ZOK
