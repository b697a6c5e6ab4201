// The chase swarm's data, its graph and critic chain, its first pool and
// its start (the motion, the damage and the drawing are in
// Bor_SwarmChaseAIComponentMotion.cpp).
#include "game/swarms/Bor_SwarmChaseAIComponent.h"

#include <algorithm>
#include <unordered_set>

#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "engine/events/ActorEvents.h"
#include "engine/resources/Resource.h"
#include "game/swarms/Bor_SwarmChaseNodeComponent.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

// A namespace of its own: the swarms share a unity batch.
namespace swarmchase {

// One counter for every swarm in the process, raised and lowered only by Node's constructor and
// destructor. It is a plain integer, so nodes must be made and freed on one thread.
u32 s_liveNodes = 0;

// The accepted numbers skip 2. The table must stay in step with isPunchType, which checks the same
// set after a read.
const CSerializerObject::EnumValue PunchTypes[] = {
    {-1, "-1"}, {0, "0"}, {1, "1"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
};

// Each tag is built on the first call rather than during static initialisation, so it does not
// depend on the order in which translation units are set up.
const StringID& criticTag() {
    static const StringID tag("critic");
    return tag;
}
const StringID& triggerTag() {
    static const StringID tag("trigger");
    return tag;
}
const StringID& speedMinTag() {
    static const StringID tag("speedMin");
    return tag;
}

// Null both for a missing actor and for one without links; the two builders treat that as the end
// of a path.
LinkComponent* linksOf(const Actor* actor) { return actor ? actor->GetComponent<LinkComponent>() : nullptr; }

} // namespace swarmchase

ActorComponent* Bor_SwarmChaseNodeComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_SwarmChaseNodeComponent();
}

bool Bor_SwarmChaseAIComponent_Template::isPunchType(i32 v) {
    return v == -1 || v == 0 || v == 1 || (v >= 3 && v <= 7);
}

// 17 and 18 fall in the gap between the two ranges and are refused.
bool Bor_SwarmChaseAIComponent_Template::isFaction(i32 v) { return (v >= -1 && v <= 16) || (v >= 19 && v <= 23); }

// The fields carry no names here, so their order is the record's layout: adding, removing or
// moving one changes how existing data is read.
void Bor_SwarmChaseAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_atlasPath);
    serializer->Serialize(nullptr, m_hitLevel);
    serializer->SerializeEnum(nullptr, m_punchType, swarmchase::PunchTypes,
                              u32(sizeof(swarmchase::PunchTypes) / sizeof(swarmchase::PunchTypes[0])));
    // The check runs only after a read that has worked so far, so an earlier failure keeps its own
    // cause and writing is never refused.
    if (serializer->isReading() && !serializer->hasFailed() && !isPunchType(m_punchType))
        serializer->failRead(ReadFailureCause::BadValue, u32(m_punchType), 4);
    serializer->SerializeEnum(nullptr, m_faction);
    if (serializer->isReading() && !serializer->hasFailed() && !isFaction(m_faction))
        serializer->failRead(ReadFailureCause::BadValue, u32(m_faction), 4);
    serializer->Serialize(nullptr, m_followFactorMin);
    serializer->Serialize(nullptr, m_speedMin);
    serializer->Serialize(nullptr, m_speedMax);
    serializer->Serialize(nullptr, m_cameraLeadDistance);
    serializer->Serialize(nullptr, m_objectCount);
    serializer->Serialize(nullptr, m_objectSize);
}

ActorComponent* Bor_SwarmChaseAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_SwarmChaseAIComponent();
}

u32 Bor_SwarmChaseAIComponent_Template::getComponentClassCRC() const {
    return Bor_SwarmChaseAIComponent::GetClassCRCStatic();
}

Bor_SwarmChaseAIComponent::Node::Node() { ++swarmchase::s_liveNodes; }
Bor_SwarmChaseAIComponent::Node::~Node() { --swarmchase::s_liveNodes; }
u32 Bor_SwarmChaseAIComponent::Node::liveCount() { return swarmchase::s_liveNodes; }

Bor_SwarmChaseAIComponent::Bor_SwarmChaseAIComponent() {}

// Live and spare pools are held in separate lists, and each pool must be in exactly one of them or
// it would be deleted twice. The graph and the critic chain share no Node, even where they stand
// for the same actor, so each is freed by its own walk with its own visited list. Pools only
// borrow their node pointers.
Bor_SwarmChaseAIComponent::~Bor_SwarmChaseAIComponent() {
    for (Pool* p : m_pools)
        delete p;
    m_pools.clear();
    for (Pool* p : m_freePools)
        delete p;
    m_freePools.clear();
    {
        std::vector<Node*> visited;
        deleteNode(m_root, visited, m_root);
    }
    {
        std::vector<Node*> visited;
        deleteNode(m_criticRoot, visited, m_criticRoot);
    }
    m_root = m_criticRoot = m_leaderNode = m_leaderNextNode = nullptr;
    m_atlas.clear();
    m_uvs.clear();
}

// Made by its own template only (createComponent).
const Bor_SwarmChaseAIComponent_Template* Bor_SwarmChaseAIComponent::tpl() const {
    return static_cast<const Bor_SwarmChaseAIComponent_Template*>(m_template);
}

void Bor_SwarmChaseAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_links = m_actor->GetComponent<LinkComponent>();
    m_fx = m_actor->GetComponent<FXControllerComponent>();
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventStimNotify::GetClassCRCStatic(), this);
    const Bor_SwarmChaseAIComponent_Template* t = tpl();
    if (t && !t->m_atlasPath.isEmpty())
        m_atlas.createTexture(m_actor->getResourceGroup(), t->m_atlasPath);
    readUVs();
}

// The old UVs and the cell count must be cleared first, because readUVs returns at once when it
// already holds UVs.
void Bor_SwarmChaseAIComponent::setAtlasTexture(const ResourceID& texture) {
    m_atlas.setTexture(texture);
    m_uvs.clear();
    m_cellCount = 0;
    readUVs();
}

// Can be called again at no cost: it does nothing once filled, and leaves the cell count at 0
// while there is no valid texture or atlas.
void Bor_SwarmChaseAIComponent::readUVs() {
    if (!m_uvs.empty() || !m_atlas.isValid())
        return;
    const Resource* r = m_atlas.getTexture().getResource();
    const UVAtlas* atlas = r ? static_cast<const Texture*>(r)->getAtlas() : nullptr;
    if (!atlas || atlas->getNumberUV() == 0)
        return;
    m_cellCount = atlas->getNumberUV();
    // Four corners per cell, stored in a row: cell 3 takes entries 12 to 15.
    m_uvs.assign(size_t(m_cellCount) * 4, Vec2d());
    for (u32 i = 0; i < m_cellCount; ++i)
        atlas->get4UVAt(i32(i), &m_uvs[size_t(i) * 4]);
}

// The set-up runs once, however often the actor becomes active again. The pool made here waits at
// the origin with no nodes until processTrigger places it.
void Bor_SwarmChaseAIComponent::onBecomeActive() {
    AIComponent::onBecomeActive();
    const Bor_SwarmChaseAIComponent_Template* t = tpl();
    if (m_initialised || !t)
        return;
    initPool(t->m_objectCount);
    createNodeTree();
    // Has to come after createNodeTree, which adds up the extra objects while it reads the links.
    // With 50 base objects and two trigger links of 20, the buffer is made for 90.
    m_atlas.initVertexBuffer(u32(m_extraObjectCount) + t->m_objectCount);
    // Room for a node's branches, so that a segment change does not allocate.
    m_branchScratch.reserve(16);
    m_initialised = true;
}

void Bor_SwarmChaseAIComponent::onEvent(Event* event) {
    Bor_AIComponent::onEvent(event);
    if (EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        processTrigger(trigger);
    } else if (DynamicCast<EventStimNotify>(event)) {
        // Deliveries to players only (a detector's phantom answers too).
        const GameManager* game = GameManager::instance();
        if (!game || !game->isPlayerActor(event->getSender()))
            return;
        // A touch is counted when no delivery came on this frame or the one before. Deliveries on
        // frames 10, 11 and 13 make two touches: 11 continues the run begun at 10, while 13 is
        // more than 11 + 1. The test for 0 lets the very first delivery count on frame 0 or 1 too,
        // when the last touch frame still has its initial 0.
        if (m_touches == 0 || m_frame > m_lastTouchFrame + 1)
            ++m_touches;
        m_lastTouchFrame = m_frame;
    }
}

u32 Bor_SwarmChaseAIComponent::objectCount() const {
    u32 n = 0;
    for (const Pool* p : m_pools)
        n += u32(p->objects.size());
    return n;
}

// --- the graph ---

Bor_SwarmChaseAIComponent::Node* Bor_SwarmChaseAIComponent::newNode(Actor* actor, f32 width) {
    // The caller must hook the node into the graph or the chain, since deleteNode frees only what
    // it can reach from there.
    Node* n = new Node();
    n->actor = ActorRef(actor);
    n->width = width;
    return n;
}

void Bor_SwarmChaseAIComponent::createNodeTree() {
    if (!m_links && m_actor)
        m_links = m_actor->GetComponent<LinkComponent>();
    // An existing root stops a second build, which would leak the first graph and count the extra
    // objects twice.
    if (!m_links || m_root)
        return;
    Actor* start = nullptr;
    for (const ChildEntry& e : m_links->getChildren()) {
        Actor* a = DynamicCast<Actor>(m_links->getChildObject(e.getPath()));
        if (a && a->GetComponent<Bor_SwarmChaseNodeComponent>()) {
            start = a;
            break;
        }
    }
    if (!start)
        return;
    m_root = newNode(start, start->getScale().x);
    generateNodeTree(m_root);
    // The same start actor gets a second Node, so that the leader's chain can have its own
    // children and speeds without touching the pools' graph.
    m_criticRoot = newNode(start, start->getScale().x);
    generateCriticTree(m_criticRoot);
}

// Depth first, as a recursion into each new node would go, on a stack of
// its own so that a long path cannot overflow the thread's.
void Bor_SwarmChaseAIComponent::generateNodeTree(Node* node) {
    if (!node || !m_links)
        return;
    // Every node already in the graph, by actor: the search's answer
    // without walking the graph once per link.
    m_nodeIndex.clear();
    if (m_root) {
        std::vector<Node*> all;
        searchNodeByActorRef(ActorRef(), m_root, all);
        for (Node* n : all)
            m_nodeIndex.emplace(n->actor.getValue(), n);
    }
    // Has no effect when the search above has already entered this node.
    m_nodeIndex.emplace(node->actor.getValue(), node);
    struct Frame {
        Node* node;
        LinkComponent* links;
        u32 next;
    };
    std::vector<Frame> stack;
    stack.push_back({node, swarmchase::linksOf(node->actor.getActor()), 0});
    while (!stack.empty()) {
        Frame& f = stack.back();
        // A frame is dropped once its links are used up, or at once when its actor has none.
        if (!f.links || f.next >= f.links->getChildren().size()) {
            stack.pop_back();
            continue;
        }
        Node* parent = f.node;
        // The index moves on before the child is pushed, so the parent resumes at its next link
        // once the child's whole branch is done.
        const ChildEntry& e = f.links->getChildren()[f.next++];
        Actor* a = DynamicCast<Actor>(m_links->getChildObject(e.getPath()));
        if (!a || !a->GetComponent<Bor_SwarmChaseNodeComponent>())
            continue;
        i32 spawn = 0;
        const bool trigger = e.getTagValue(swarmchase::triggerTag(), spawn) != 0;
        if (spawn < 0)
            spawn = 0;
        // Added for each trigger link to a node actor, before the critic and duplicate tests
        // below, so such links also enlarge the total that sizes the vertex buffer.
        if (trigger)
            m_extraObjectCount += spawn;
        // These links serve the leader's chain only and give the pools no branch.
        if (e.hasTag(swarmchase::criticTag()))
            continue;
        const ActorRef ref(a);
        // One Node per actor: if A links to B and C, and both link to D, then B and C share a
        // single D. This also closes loops and ends the walk, as an actor's links are read only
        // once. The first link to reach an actor decides its trigger flag and spawn count; later
        // ones only add an edge.
        auto found = m_nodeIndex.find(ref.getValue());
        if (found != m_nodeIndex.end()) {
            parent->children.push_back(found->second);
            continue;
        }
        Node* child = newNode(a, a->getScale().x);
        child->trigger = trigger;
        child->spawnCount = spawn;
        parent->children.push_back(child);
        m_nodeIndex.emplace(ref.getValue(), child);
        stack.push_back({child, swarmchase::linksOf(a), 0}); // f is not used past here
    }
    m_nodeIndex.clear();
}

// A single line: a node's only link, else its first link tagged "critic".
// A link back to a node already on the chain makes that node the chain's
// last.
void Bor_SwarmChaseAIComponent::generateCriticTree(Node* node) {
    if (!node || !m_links)
        return;
    std::unordered_set<u32> onChain;
    onChain.insert(node->actor.getValue());
    Node* at = node;
    for (;;) {
        const LinkComponent* links = swarmchase::linksOf(at->actor.getActor());
        if (!links)
            return;
        // Counts all links, including those to actors that are not nodes. A node with one link to
        // a path node and one to something else therefore needs the "critic" tag for the chain to
        // go on.
        const bool single = links->getChildren().size() == 1;
        Node* made = nullptr;
        bool repeated = false;
        for (const ChildEntry& e : links->getChildren()) {
            Actor* a = DynamicCast<Actor>(m_links->getChildObject(e.getPath()));
            if (!a || !a->GetComponent<Bor_SwarmChaseNodeComponent>())
                continue;
            if (!single && !e.hasTag(swarmchase::criticTag()))
                continue;
            made = newNode(a, a->getScale().x);
            f32 speed = 0.f;
            // A missing, zero or negative value leaves leaderSpeed at -1, its mark for no speed of
            // its own.
            if (e.getTagValue(swarmchase::speedMinTag(), speed) && speed > 0.f)
                made->leaderSpeed = speed;
            at->children.push_back(made);
            // The repeated actor still gets a fresh Node, which ends the chain without children. A
            // to B and back to A gives three nodes in a row, so the chain never loops in memory
            // and can be followed to a null end.
            repeated = !onChain.insert(made->actor.getValue()).second;
            break;
        }
        if (!made || repeated)
            return;
        at = made;
    }
}

// Every node reachable from root that is not in visited is appended to it,
// in depth-first order; the first of them whose actor is ref is returned
// (none for an invalid ref).
Bor_SwarmChaseAIComponent::Node* Bor_SwarmChaseAIComponent::searchNodeByActorRef(const ActorRef& ref, Node* root,
                                                                                 std::vector<Node*>& visited) {
    if (!root)
        return nullptr;
    // Nodes already in visited act as a barrier: neither they nor what lies only behind them is
    // entered.
    std::unordered_set<const Node*> seen(visited.begin(), visited.end());
    std::vector<Node*> stack{root};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        // A node can wait on the stack several times when several parents share it; only its first
        // pop counts. Null slots left by removeMyPointer are passed over here.
        if (!n || !seen.insert(n).second)
            continue;
        visited.push_back(n);
        if (ref.isValid() && n->actor == ref)
            return n;
        // Pushed last to first, so that the first child is popped next and the order matches a
        // recursion in link order.
        for (size_t i = n->children.size(); i-- > 0;)
            stack.push_back(n->children[i]);
    }
    return nullptr;
}

// Frees node and every node below it not yet visited, each once; the
// references to them from nodes kept (below root) are cleared.
void Bor_SwarmChaseAIComponent::deleteNode(Node* node, std::vector<Node*>& visited, Node* root) {
    if (!node)
        return;
    // Entries before this index came from the caller and are spared; only those the search appends
    // are freed.
    const size_t first = visited.size();
    searchNodeByActorRef(ActorRef(), node, visited);
    if (visited.size() == first)
        return;
    // The whole graph goes when node is its root: nothing is left to point
    // at the freed nodes.
    if (root && root != node)
        for (size_t i = first; i < visited.size(); ++i)
            removeMyPointer(root, visited[i]);
    // Deleting starts only after all the pointers have been cleared, because removeMyPointer may
    // walk through nodes that are about to go. The freed entries become null in visited, so the
    // list holds no dangling pointer.
    for (size_t i = first; i < visited.size(); ++i) {
        visited[i]->actor = ActorRef();
        delete visited[i];
        visited[i] = nullptr;
    }
}

// Nulls every child slot below from that points at target, without
// entering target.
void Bor_SwarmChaseAIComponent::removeMyPointer(Node* from, Node* target) {
    if (!from || from == target)
        return;
    // The graph can contain loops and shared nodes, so without this set the walk might not end.
    std::unordered_set<const Node*> seen;
    std::vector<Node*> stack{from};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (!seen.insert(n).second)
            continue;
        for (Node*& c : n->children) {
            if (c == target)
                c = nullptr;
            else if (c)
                stack.push_back(c);
        }
    }
}

// --- the pools ---

Bor_SwarmChaseAIComponent::Pool* Bor_SwarmChaseAIComponent::takePool() {
    Pool* p = nullptr;
    if (!m_freePools.empty()) {
        p = m_freePools.back();
        m_freePools.pop_back();
        // The two vectors are moved out around the reset and put back empty, so every other field
        // returns to its default while their buffers are kept for reuse.
        std::vector<SwarmObj> objects = std::move(p->objects);
        std::vector<Vec3d> trail = std::move(p->m_trail);
        *p = Pool();
        objects.clear();
        trail.clear();
        p->objects = std::move(objects);
        p->m_trail = std::move(trail);
    } else {
        p = new Pool();
        const Bor_SwarmChaseAIComponent_Template* t = tpl();
        // Room for the base objects plus all the extra ones found so far, so a pool can usually
        // take in others without reallocating. The first pool is taken before the graph is read,
        // when the extra count is still 0.
        p->objects.reserve(size_t(t ? t->m_objectCount : 0) + size_t(m_extraObjectCount));
        p->m_trail.reserve(TrailCapacity);
        m_trailLengths.reserve(TrailCapacity);
    }
    return p;
}

// The caller must also take the pool out of m_pools, since both lists are freed by the destructor.
void Bor_SwarmChaseAIComponent::givePool(Pool* pool) {
    pool->objects.clear();
    pool->m_trail.clear();
    m_freePools.push_back(pool);
}

void Bor_SwarmChaseAIComponent::addObjects(Pool* pool, u32 count, const Vec2d& at) {
    Seeder& seeder = Seeder::getSharedSeeder();
    for (u32 i = 0; i < count; ++i) {
        // The lateral offset stays 0 here, so repartObjInPool has to follow to spread the objects
        // across the pool.
        SwarmObj o;
        o.pos = o.prevPos = o.target = at;
        // Each object takes six draws from the shared seeder, and changing their order or number
        // changes every later draw. A draw of 0.5 gives an amplitude of 0.25, a frequency or phase
        // of 3.5 and a trail distance of 2.
        o.lateralAmplitude = 0.5f * seeder.GetFloat();
        o.lateralFrequency = 3.f * seeder.GetFloat() + 2.f;
        o.lateralPhase = 3.f * seeder.GetFloat() + 2.f;
        o.trailDistance = 4.f * seeder.GetFloat();
        o.trailFrequency = 3.f * seeder.GetFloat() + 2.f;
        o.trailPhase = 3.f * seeder.GetFloat() + 2.f;
        pool->objects.push_back(o);
    }
}

void Bor_SwarmChaseAIComponent::initPool(u32 count) {
    Pool* p = takePool();
    m_pools.push_back(p);
    addObjects(p, count, Vec2d());
    repartObjInPool(p);
}

void Bor_SwarmChaseAIComponent::repartObjInPool(Pool* pool) {
    const size_t n = pool ? pool->objects.size() : 0;
    if (!n)
        return;
    // Cuts the width from -1 to 1 into n equal slots and puts each object at the middle of its
    // slot, in list order. Four objects get -0.75, -0.25, 0.25 and 0.75; a single one gets 0.
    const f32 step = 2.f / f32(n);
    for (size_t i = 0; i < n; ++i)
        pool->objects[i].lateralOffset = -1.f + (f32(i) + 0.5f) * step;
}

// Starts the swarm once. Deactivating events and later triggers are ignored, and so is a trigger
// that comes before the graph has a root, which leaves the swarm free to start on a later one.
void Bor_SwarmChaseAIComponent::processTrigger(EventTrigger* event) {
    if (!event || !event->m_activated || m_started || !m_root)
        return;
    m_started = true;
    m_warmedUp = false;
    m_warmUpTimer = WarmUpDuration;
    // The handle test keeps a second effect from being started over one already held.
    if (m_fx && m_fxHandle == FXControllerComponent::InvalidHandle && m_actor) {
        m_fxHandle = m_fx->playFX(StringID("SwarmChase"));
        if (m_fxHandle != FXControllerComponent::InvalidHandle)
            m_fx->setFXPos(m_fxHandle, m_actor->getPos());
    }
    // Only the single pool made by initPool is placed on the path's start.
    if (m_pools.size() == 1) {
        Pool* p = m_pools[0];
        p->current = m_root;
        p->next = m_root->children.empty() ? nullptr : m_root->children[0];
        // With no next node, or no live start actor, the pool keeps the position it had.
        if (p->next)
            if (const Actor* a = m_root->actor.getActor())
                p->pos = p->m_stimPos = p->prevPos = p->target = a->getPos();
        Seeder& seeder = Seeder::getSharedSeeder();
        for (SwarmObj& o : p->objects) {
            // Scatters the objects in a 10 by 10 square whose offset from the pool runs from -10
            // in x and is centred in y. Draws of 0.25 and 0.75 give (-7.5, 2.5).
            const f32 x = 10.f * seeder.GetFloat() - 10.f;
            // Previous position and target are set to the same point, so the jump from the origin
            // is not taken for movement.
            const f32 y = 10.f * seeder.GetFloat() - 5.f;
            o.pos = o.prevPos = o.target = p->pos.truncateTo2D() + Vec2d(x, y);
        }
    }
    // The leader starts on the critic chain's own nodes, not the pools', so the two sets of
    // pointers must not be compared; only their actors can match.
    m_leaderNode = m_criticRoot;
    m_leaderNextNode = m_criticRoot && !m_criticRoot->children.empty() ? m_criticRoot->children[0] : nullptr;
    if (const Actor* a = m_criticRoot ? m_criticRoot->actor.getActor() : nullptr)
        m_leaderPos = m_leaderPrevPos = a->getPos();
}

void Bor_SwarmChaseAIComponent::updateAnimation() {
    // The test also guards the modulo against a count of 0 before the UVs are read. With 8 cells,
    // cell 7 is followed by cell 0.
    if (m_cellCount)
        m_currentCell = (m_currentCell + 1) % m_cellCount;
}

} // namespace ZOK
