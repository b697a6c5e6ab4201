/*
 * Drives a boss that travels between linked nodes, fights from each one and leaves when it has
 * taken enough damage there or has no target. The state is the current behaviour: Update picks the
 * next one from health, damage at the node and the closest player, and onBehaviorFinished handles
 * those that end by themselves. A move is always startVoid, then m_travel, then onFinishedVoid and
 * startIdle, which teleports the boss and reads the node's parameters. Those parameters set
 * m_hanging and m_currentAttack, on which the later decisions rest. Punch and crush events can
 * break in between updates through onEvent.
 */
#include "game/bosses/Bor_HunterBossAIComponent.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysWorld.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/world/DepthRange.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/ai/Bor_AIHunterAttackBase.h"
#include "game/ai/Bor_GroundAIComponent.h"
#include "game/bosses/Bor_HunterBossNodeComponent.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIReceiveHitBehavior.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"

namespace ZOK {

namespace {

// The node's parameters, asked of its component (or its actor's
// listeners when it has none).
void askNode(Pickable* node, Bor_EventQueryHunterNode& query) {
    Actor* actor = DynamicCast<Actor>(node);
    // A node that is not an actor leaves the query with the values it came with.
    if (!actor)
        return;
    if (Bor_HunterBossNodeComponent* component = actor->GetComponent<Bor_HunterBossNodeComponent>())
        component->onEvent(&query);
    else
        actor->onEvent(&query);
}

} // namespace

// The radii apply while m_useRadius is set and the two boxes only when it is 0. The default boxes
// are equal, so in box mode they make every player found count as too close.
Bor_HunterBossAIComponent_Template::Bor_HunterBossAIComponent_Template()
    : m_detectionRadius(4.f), m_tooCloseRadius(1.f), m_useRadius(1), m_detectionBox(Vec2d(-2.f, -2.f), Vec2d(5.f, 2.f)),
      m_tooCloseBox(Vec2d(-2.f, -2.f), Vec2d(5.f, 2.f)), m_damagePerNode(50), m_nodeCount(20) {}

// The template owns its eight behaviour templates and frees them here; the component's own
// behaviours are separate objects made by createAiBehavior.
Bor_HunterBossAIComponent_Template::~Bor_HunterBossAIComponent_Template() {
    for (TemplateAIBehavior* slot :
         {m_idle, m_attack, m_hangingAttack, m_receiveHit, m_death, m_closeRange, m_crush, m_travel})
        delete slot;
}

// Values are passed without names, so the order of the calls is what matches them to the data:
// eight behaviours, two radii, the mode, two boxes, then the two counts. Moving one shifts all
// those after it.
void Bor_HunterBossAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIComponent_Template::SerializeImpl(serializer, flags);
    for (TemplateAIBehavior** slot :
         {&m_idle, &m_attack, &m_hangingAttack, &m_receiveHit, &m_death, &m_closeRange, &m_crush, &m_travel})
        TemplateAIBehavior::SerializeMember(serializer, *slot, flags);
    serializer->Serialize(nullptr, m_detectionRadius);
    serializer->Serialize(nullptr, m_tooCloseRadius);
    serializer->Serialize(nullptr, m_useRadius);
    Bor_GroundAIComponent_Template::serializeBox(serializer, m_detectionBox);
    Bor_GroundAIComponent_Template::serializeBox(serializer, m_tooCloseBox);
    serializer->Serialize(nullptr, m_damagePerNode);
    serializer->Serialize(nullptr, m_nodeCount);
}

ActorComponent* Bor_HunterBossAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_HunterBossAIComponent();
}

u32 Bor_HunterBossAIComponent_Template::getComponentClassCRC() const {
    return Bor_HunterBossAIComponent::GetClassCRCStatic();
}

Bor_HunterBossAIComponent::Bor_HunterBossAIComponent() {}

Bor_HunterBossAIComponent::~Bor_HunterBossAIComponent() { clear(); }

const Bor_HunterBossAIComponent_Template* Bor_HunterBossAIComponent::getHunterTemplate() const {
    return DynamicCast<Bor_HunterBossAIComponent_Template>(m_template);
}

// Null when no attack is chosen yet or when the chosen behaviour is of another class, so callers
// must test the result.
Bor_AIHunterAttackBase* Bor_HunterBossAIComponent::getCurrentHunterAttack() const {
    return m_currentAttack ? DynamicCast<Bor_AIHunterAttackBase>(asObject(m_currentAttack)) : nullptr;
}

const char* Bor_HunterBossAIComponent::getBehaviorName() const {
    const struct {
        const AIBehavior* behavior;
        const char* name;
    } names[] = {{m_idle, "idle"},
                 {m_attack, "attack"},
                 {m_hangingAttack, "hanging_attack"},
                 {m_receiveHit, "receive_hit"},
                 {m_death, "death"},
                 {m_closeRange, "close_range"},
                 {m_crush, "crush"},
                 {m_travel, "travel"}};
    for (const auto& entry : names)
        if (isCurrent(entry.behavior))
            return entry.name;
    return "none";
}

// The nodes are held as references, so emptying the table destroys no node. An index of -1 means
// there is nowhere to go, and getNextNode then does nothing.
void Bor_HunterBossAIComponent::clear() {
    m_nodes.clear();
    m_currentNode = -1;
    m_damageAtNode = 0;
}

void Bor_HunterBossAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    const Bor_HunterBossAIComponent_Template* tpl = getHunterTemplate();
    // Behaviours are made only while the list is empty, so a second load does not create another
    // set. They exist before the base class's load runs.
    if (tpl && m_behaviors.empty()) {
        m_idle = createAiBehavior(tpl->m_idle);
        m_attack = createAiBehavior(tpl->m_attack);
        m_hangingAttack = createAiBehavior(tpl->m_hangingAttack);
        m_receiveHit = createAiBehavior(tpl->m_receiveHit);
        m_death = createAiBehavior(tpl->m_death);
        m_closeRange = createAiBehavior(tpl->m_closeRange);
        m_crush = createAiBehavior(tpl->m_crush);
        m_travel = createAiBehavior(tpl->m_travel);
    }
    Bor_AIComponent::onActorLoaded(type);
    if (!m_actor || !tpl)
        return;
    m_actor->registerEvent(PunchStim::GetClassCRCStatic(), this);
    // The two crush events are asked for only when the template gives a crush behaviour;
    // processCrushed makes the same test.
    if (m_crush) {
        m_actor->registerEvent(EventInteractionQuery::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventCrushed::GetClassCRCStatic(), this);
    }
    m_ownNode = m_actor->GetComponent<Bor_HunterBossNodeComponent>();
    m_polylinePhys = m_actor->GetComponent<StickToPolylinePhysComponent>();
    clear();
    // The table starts with m_nodeCount empty references because each node names its own slot: the
    // order of visits comes from the slots, not from the order of the links. If two nodes name the
    // same slot, the later link wins.
    m_nodes.assign(tpl->m_nodeCount, ObjectRef());
    if (m_ownNode) {
        for (const ChildEntry& child : m_ownNode->getChildren()) {
            Pickable* node = SceneObjectPathUtils::getObjectFromRelativePath(m_actor, child.getPath());
            if (!node)
                continue;
            Bor_EventQueryHunterNode query;
            askNode(node, query);
            // A slot the table does not have leaves the link unused.
            if (query.m_unsigned2 < m_nodes.size())
                m_nodes[query.m_unsigned2] = node->getRef();
        }
        // This is a starting point for the search, not the first stop, because startVoid below
        // advances at once. With slots 0, 3 and 7 filled, the boss first goes to 3, then 7, then
        // 0.
        if (!m_ownNode->getChildren().empty() && !m_nodes.empty())
            m_currentNode = 0;
    }
    startVoid();
}

void Bor_HunterBossAIComponent::setPhantom(int enabled) {
    if (m_phantomComponent)
        m_phantomComponent->setDisabled(enabled ? 0 : 1);
}

// Leaves the current node. The damage count restarts, which also stops Update from coming back
// here on the next frame, and the objects and phantom stay off until onFinishedVoid restores them.
// The next node is chosen now, but the teleport waits until m_travel ends.
void Bor_HunterBossAIComponent::startVoid() {
    m_damageAtNode = 0;
    unregisterObjects();
    setPhantom(0);
    getNextNode();
    setBehavior(m_travel, 0);
}

void Bor_HunterBossAIComponent::onFinishedVoid() {
    registerObjects();
    setPhantom(1);
    startIdle();
}

// Takes up position at the current node. With no live node the boss idles where it is and keeps
// its earlier parameters and attack.
void Bor_HunterBossAIComponent::startIdle() {
    Actor* node =
        m_currentNode >= 0 && u32(m_currentNode) < m_nodes.size() ? AIUtils::getActor(m_nodes[m_currentNode]) : nullptr;
    if (node && m_actor) {
        // Must come before the teleport, which takes its flip from these parameters, and before
        // the hanging flag and attack data set below.
        askNode(node, m_nodeParameters);
        EventTeleport teleport;
        teleport.setSender(m_actor->getRef());
        teleport.m_apply = 1;
        teleport.m_position = node->getPos();
        teleport.m_angle = node->getAngle();
        teleport.m_forceMove = 1;
        teleport.m_flip = m_nodeParameters.m_signed0;
        teleport.m_setFlip = 1;
        m_actor->onEvent(&teleport);
        m_hanging = m_nodeParameters.m_signed1 ? 1 : 0;
        // A hanging boss is off the ground, so the component that sticks it to polylines is
        // disabled there and enabled again at a standing node.
        if (m_polylinePhys)
            m_polylinePhys->setDisabled(m_hanging);
        // Needs the new m_hanging. This pointer is also what Update and onBehaviorFinished compare
        // with to recognise an attack.
        m_currentAttack = m_hanging ? m_hangingAttack : m_attack;
        if (Bor_AIHunterAttackBase* attack = getCurrentHunterAttack())
            attack->setData(m_nodeParameters.m_unsigned0, m_nodeParameters.m_unsigned1);
        ++m_arrivals;
    }
    setBehavior(m_idle, 0);
}

// Searches forward from the current slot, wrapping at the end and skipping empty or dead nodes.
// With 20 slots and the current one 7, it tries 8 to 19, then 0 to 6.
void Bor_HunterBossAIComponent::getNextNode() {
    if (m_currentNode < 0 || m_nodes.empty())
        return;
    const u32 count = m_nodes.size();
    const u32 start = u32(m_currentNode) % count;
    u32 index = start;
    for (;;) {
        index = (index + 1) % count;
        // A full lap found no other live node. The current one does not count as a destination, so
        // the index becomes -1 and later calls return at once.
        if (index == start) {
            m_currentNode = -1;
            return;
        }
        if (AIUtils::getActor(m_nodes[index])) {
            m_currentNode = i32(index);
            return;
        }
    }
}

void Bor_HunterBossAIComponent::startAttack(AIBehavior* attack, ObjectRef target) {
    if (!attack)
        return;
    // The victim is set before the switch, so the behaviour already has its target when it starts.
    if (Bor_AIHunterAttackBase* hunter = DynamicCast<Bor_AIHunterAttackBase>(asObject(attack)))
        hunter->setVictim(target);
    setBehavior(attack, 0);
}

void Bor_HunterBossAIComponent::startCloseRange(ObjectRef target) {
    if (!m_closeRange)
        return;
    if (Bor_AIHunterAttackBase* hunter = DynamicCast<Bor_AIHunterAttackBase>(asObject(m_closeRange)))
        hunter->setVictim(target);
    setBehavior(m_closeRange, 0);
}

Actor* Bor_HunterBossAIComponent::getClosestEnemy(f32 radius) const {
    if (!m_actor)
        return nullptr;
    // A scratch list shared by both overloads and refilled by each call, so nothing may keep it
    // across calls.
    AIUtils::ActorList& players = m_players;
    players.clear();
    AIUtils::getPlayers(DepthRange(m_actor->getDepth()), players);
    const Vec2d pos = m_actor->get2DPos();
    Actor* best = nullptr;
    // Starting from the squared radius makes one comparison do both the range test and the search
    // for the closest. With radius 4, a player at distance 3 passes (9 < 16) and one at exactly 4
    // does not.
    f32 bestSq = radius * radius;
    for (u32 i = 0; i < players.size(); ++i) {
        Actor* player = players[i];
        if (!player)
            continue;
        const f32 sq = (player->get2DPos() - pos).sqrnorm();
        if (sq < bestSq) {
            bestSq = sq;
            best = player;
        }
    }
    return best;
}

Actor* Bor_HunterBossAIComponent::getClosestEnemy(const AABB& relative) const {
    if (!m_actor)
        return nullptr;
    const Vec2d pos = m_actor->get2DPos();
    // The box is relative to the boss, so its position and flip are applied at each call.
    const AABB box = AIUtils::getAbsoluteAABB(relative, pos, m_actor->isFlipped() ? 1 : 0);
    AIUtils::ActorList& players = m_players;
    players.clear();
    AIUtils::getPlayers(DepthRange(m_actor->getDepth()), players);
    Actor* best = nullptr;
    f32 bestSq = 0.f;
    for (u32 i = 0; i < players.size(); ++i) {
        Actor* player = players[i];
        if (!player)
            continue;
        const Vec2d p = player->get2DPos();
        if (p.x < box.m_min.x || p.x > box.m_max.x || p.y < box.m_min.y || p.y > box.m_max.y)
            continue;
        const f32 sq = (p - pos).sqrnorm();
        // There is no radius to start from here, so the first player inside is taken whatever the
        // distance. Players on the box's edge count as inside.
        if (!best || sq < bestSq) {
            bestSq = sq;
            best = player;
        }
    }
    return best;
}

// Returns the target and says through tooClose whether it is within close range; an invalid
// reference means nobody was detected, and tooClose is then 0.
ObjectRef Bor_HunterBossAIComponent::findEnemy(int& tooClose) const {
    tooClose = 0;
    const Bor_HunterBossAIComponent_Template* tpl = getHunterTemplate();
    if (!tpl || !m_actor)
        return ObjectRef();
    if (tpl->m_useRadius) {
        Actor* found = getClosestEnemy(tpl->m_detectionRadius);
        if (!found)
            return ObjectRef();
        const f32 sq = (found->get2DPos() - m_actor->get2DPos()).sqrnorm();
        // With the default radii 4 and 1, a player at 3 is detected but not too close (9 against
        // 1), and one at 0.5 is both (0.25 < 1).
        tooClose = sq < tpl->m_tooCloseRadius * tpl->m_tooCloseRadius ? 1 : 0;
        return found->getRef();
    }
    // The close box is tried first, so a player inside both is reported as too close, and one
    // found only there is still a target even if the detection box misses it.
    if (Actor* near = getClosestEnemy(tpl->m_tooCloseBox)) {
        tooClose = 1;
        return near->getRef();
    }
    Actor* found = getClosestEnemy(tpl->m_detectionBox);
    return found ? found->getRef() : ObjectRef();
}

// Stretches the actor's box over its own position and all live nodes, the places it can teleport
// to. For a boss at (0, 0) with nodes at (10, 0) and (10, 6), it spans (0, 0) to (10, 6). It is
// redone at each update because the box is stored relative to an actor that moves.
void Bor_HunterBossAIComponent::growBox() {
    if (!m_actor)
        return;
    AABB box(m_actor->get2DPos());
    for (u32 i = 0; i < m_nodes.size(); ++i)
        if (const Actor* node = AIUtils::getActor(m_nodes[i]))
            box.grow(node->get2DPos());
    m_actor->growRelativeAABBFromAbsolute(box);
}

void Bor_HunterBossAIComponent::Update(f32 dt) {
    growBox();
    Bor_AIComponent::Update(dt);
    const Bor_HunterBossAIComponent_Template* tpl = getHunterTemplate();
    if (!tpl)
        return;
    // Death comes before every other decision, so a dead boss neither travels nor attacks. The
    // test on m_death makes the switch and the unregistering happen once.
    if (m_health <= 0) {
        if (!isCurrent(m_death)) {
            setBehavior(m_death, 0);
            unregisterObjects();
        }
        return;
    }
    // Checked before the behaviour steps, so enough damage sends the boss away whatever it was
    // doing. At 50 per node, hits of 30 and 25 add up to 55 and trigger it.
    if (m_damageAtNode >= tpl->m_damagePerNode) {
        startVoid();
        return;
    }
    // The travel behaviour has no branch and the crush one returns: both run until
    // onBehaviorFinished moves the boss on.
    if (isCurrent(m_receiveHit) || isCurrent(m_idle))
        updateIdle();
    else if (isCurrent(m_crush))
        return;
    else if (isCurrent(m_currentAttack))
        updateAttack();
    else if (isCurrent(m_closeRange))
        updateCloseRange();
}

void Bor_HunterBossAIComponent::updateIdle() {
    int tooClose = 0;
    const ObjectRef target = findEnemy(tooClose);
    if (!target.isValid())
        return;
    // Without a close-range behaviour the normal attack serves at any distance.
    if (!tooClose || !m_closeRange) {
        startAttack(m_currentAttack, target);
        return;
    }
    // A hanging boss has no close-range answer, so it leaves for another node instead.
    if (m_hanging)
        startVoid();
    else
        startCloseRange(target);
}

void Bor_HunterBossAIComponent::updateAttack() {
    int tooClose = 0;
    const ObjectRef target = findEnemy(tooClose);
    if (!target.isValid()) {
        startVoid();
        return;
    }
    // A target still at attack distance needs no action: the attack in progress goes on without
    // being restarted.
    if (!tooClose || !m_closeRange)
        return;
    if (m_hanging)
        startVoid();
    else
        startCloseRange(target);
}

// The mirror of updateAttack. With radii 4 and 1, a player at 0.8 keeps the close-range behaviour
// going, one at 2 brings back the normal attack, and one at 5 is lost and sends the boss away.
void Bor_HunterBossAIComponent::updateCloseRange() {
    int tooClose = 0;
    const ObjectRef target = findEnemy(tooClose);
    if (!target.isValid()) {
        startVoid();
        return;
    }
    if (!tooClose)
        startAttack(m_currentAttack, target);
    else if (m_hanging)
        startVoid();
}

void Bor_HunterBossAIComponent::onBehaviorFinished() {
    // Kept before the base call so that the tests below see the behaviour that ended, even if that
    // call changes m_currentBehavior.
    AIBehavior* ended = m_currentBehavior;
    Bor_AIComponent::onBehaviorFinished();
    const Bor_HunterBossAIComponent_Template* tpl = getHunterTemplate();
    if (!ended || !tpl)
        return;
    // When the boss stands and is under the damage limit, nothing is started here; the choice is
    // left to the updates that follow.
    if (ended == m_receiveHit || ended == m_currentAttack || ended == m_closeRange) {
        if (m_hanging || m_damageAtNode >= tpl->m_damagePerNode)
            startVoid();
    } else if (ended == m_crush) {
        startVoid();
    } else if (ended == m_travel) {
        onFinishedVoid();
    }
}

void Bor_HunterBossAIComponent::onEvent(Event* event) {
    if (PunchStim* punch = DynamicCast<PunchStim>(event))
        processHit(punch);
    else if (EventInteractionQuery* query = DynamicCast<EventInteractionQuery>(event))
        processInteractionQuery(query);
    else if (EventCrushed* crushed = DynamicCast<EventCrushed>(event))
        processCrushed(crushed);
    // The base class gets every event, including those handled above, and only after this class
    // has acted on them.
    Bor_AIComponent::onEvent(event);
}

void Bor_HunterBossAIComponent::processHit(PunchStim* stim) {
    if (!stim || m_health <= 0 || !m_receiveHit)
        return;
    // The reaction behaviour may refuse a hit. The refusal comes before the answer, so the sender
    // is not told of a successful hit.
    AIReceiveHitBehavior* reaction = DynamicCast<AIReceiveHitBehavior>(asObject(m_receiveHit));
    if (reaction && !reaction->canReceiveHit(stim))
        return;
    if (Actor* sender = AIUtils::getActor(stim->getSender())) {
        EventHitSuccessful answer;
        if (m_actor)
            answer.setSender(m_actor->getRef());
        answer.setReference(ObjectRef());
        answer.setFlag(1);
        sender->onEvent(&answer);
    }
    // The loss is measured across the two calls below rather than read from the stim, so the
    // node's count follows what health really lost: from 100 to 70 adds 30. A hit that leaves
    // exactly 0 adds nothing, and Update then goes to death.
    const i32 before = m_health;
    setBehavior(m_receiveHit, 0);
    if (reaction)
        reaction->setData(stim);
    if (m_health != 0 && before > m_health)
        m_damageAtNode += u32(before - m_health);
}

void Bor_HunterBossAIComponent::processInteractionQuery(EventInteractionQuery* query) {
    // The game manager's stomp setting is the scene settings' enemies one
    // (on unless a scene turns it off), not the players' crush setting.
    const Bor_GameManager* manager = Bor_GameManager::get();
    if (query && m_health >= 1 && manager && manager->areEnemiesCrushable() && !isCurrent(m_crush))
        query->setAnswer(1);
}

void Bor_HunterBossAIComponent::processCrushed(EventCrushed* event) {
    if (!event || !m_crush)
        return;
    // Must precede the health test, which decides whether this crush was the last. If it was, the
    // objects and phantom go off now and the next Update replaces m_crush with m_death.
    receiveCrush(event);
    playLastHitFx();
    if (m_health <= 0) {
        unregisterObjects();
        setPhantom(0);
    }
    setBehavior(m_crush, 0);
}

void Bor_HunterBossAIComponent::updateAnimInput() {
    Bor_AIComponent::updateAnimInput();
    if (!m_actor)
        return;
    // Stays 0 when there is no physics world; the input is written all the same, so no old value
    // lingers.
    f32 wind = 0.f;
    if (const PhysWorld* world = PhysWorld::instance()) {
        PhysActorForcesContainer forces;
        world->getWindForces(m_actor->get2DPos(), Vec2d(0.f, 0.f), m_actor->getDepth(), forces);
        Vec2d sum(0.f, 0.f);
        for (u32 i = 0; i < forces.size(); ++i)
            sum = sum + forces[i].m_force;
        // The wind is projected on the way the boss faces, so a positive value blows from behind.
        // At angle 0 a force of (2, 0) gives 2; flipped, the facing is pi and the same force gives
        // -2.
        const f32 facing = m_actor->isFlipped() ? MTH_PI - m_actor->getAngle() : m_actor->getAngle();
        wind = sum.x * std::cos(facing) + sum.y * std::sin(facing);
    }
    setAIAnimInputF32(m_animatedComponent, StringID(WindInput), wind);
    setAIAnimInput(m_animatedComponent, StringID(HangingInput), u32(m_hanging));
}

} // namespace ZOK
