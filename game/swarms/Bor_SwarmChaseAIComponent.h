#pragma once
// A chase swarm: a cloud of small textured squares pouring along a path of
// node actors (Bor_SwarmChaseNodeComponent, joined by their LinkComponents)
// behind the players, hurting what it touches. The swarm actor's first
// link to a node actor is the path's start. An invisible leader travels the
// critic chain (a single line through the same graph: a node's only link,
// else its link tagged "critic"), at the base speed while the camera is
// behind it, faster as the camera leads it along its segment, and, once the
// camera leads it by more than the lead distance, it jumps to that distance
// behind the camera within the frame (softened over a 2 s warm-up). Pools
// of objects follow the graph's segments level with the leader, split at
// branching nodes by their place across the swarm, grow new pools where a
// link carries a "trigger" value, and merge when they travel the same
// segment the same way. Each pool drags a box punch stim behind it; a pool
// at the end of its path keeps hurting where it stopped. Nothing moves or
// draws before an activating EventTrigger starts it.
//
// The follow factors use t = clamp(leader step / m_speedMax, 0, 1): the
// leader's step is in units per frame and m_speedMax in units per second,
// so the factors depend on the frame rate; kept as the data was tuned.
//
// Template record: the game AI base's fields, then the 10 fields below in
// their declared order; a punch type or faction outside its list fails the
// load. Instance record: the AI component's. Nothing is saved.
// Limits: a critic chain that comes back to one of its nodes ends there;
// the graph and the chain are built and freed without recursion; a
// negative "trigger" value counts as 0; Draw never writes more quads than
// its buffer holds; a frame of dt not above 0 moves no leader, and an
// m_speedMax not above 0 makes t 1. Main thread only.
#include <unordered_map>
#include <vector>

#include "core/file/Path.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/actors/Actor.h"
#include "engine/display/AtlasDynamicObject.h"
#include "engine/physics/PhysShapes.h"
#include "game/ai/Bor_AIComponent.h"

namespace ZOK {

class EventTrigger;
class FXControllerComponent;
class LinkComponent;
class ResourceID;

class Bor_SwarmChaseAIComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_SwarmChaseAIComponent_Template, Bor_AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_SwarmChaseAIComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    // Whether a punch type and a faction are among the stored lists.
    static bool isPunchType(i32 v);
    static bool isFaction(i32 v);

    Path m_atlasPath; // each atlas cell one animation frame
    u32 m_hitLevel = 0;
    i32 m_punchType = 3; // -1, 0, 1, 3 to 7
    i32 m_faction = 2;   // -1, 0 to 16, 19 to 23
    f32 m_followFactorMin = 0.1f;
    f32 m_speedMin = 7.f;  // units per second
    f32 m_speedMax = 15.f; // units per second
    f32 m_cameraLeadDistance = 10.f;
    u32 m_objectCount = 50;
    f32 m_objectSize = 1.f;
};

class Bor_SwarmChaseAIComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SwarmChaseAIComponent, Bor_AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SwarmChaseAIComponent, MemoryId::mId_Factory)

public:
    static constexpr f32 WarmUpDuration = 2.f;
    static constexpr u32 TrailCapacity = 200;

    // A node of the graph or of the critic chain; its position is always
    // its actor's, read at each use.
    struct Node {
        Node();
        ~Node();
        ActorRef actor;
        std::vector<Node*> children; // in link order; not owned
        f32 width = 0.f;             // the node actor's X scale
        f32 leaderSpeed = -1.f;      // from a "speedMin" link value on the critic chain
        bool trigger = false;        // the link that made it carried "trigger"
        bool spawned = false;        // a pool was spawned here
        i32 spawnCount = 0;          // the "trigger" value, at least 0
        // Nodes alive (tests: freeing leaves none).
        static u32 liveCount();
    };

    // One object: fifteen floats.
    struct SwarmObj {
        Vec2d pos;
        Vec2d prevPos;
        Vec2d displacement;
        Vec2d target;
        f32 lateralOffset = 0.f; // in (-1, 1), across the pool
        f32 lateralAmplitude = 0.f;
        f32 lateralFrequency = 0.f;
        f32 lateralPhase = 0.f;
        f32 trailDistance = 0.f;
        f32 trailFrequency = 0.f;
        f32 trailPhase = 0.f;
    };

    struct Pool {
        Node* current = nullptr;
        Node* next = nullptr; // null at the end of the path
        Vec3d pos;
        Vec3d prevPos;
        Vec2d normal; // unit left normal of the last step
        Vec3d target;
        f32 progress = 0.f;
        Vec3d m_stimPos;
        f32 m_width = 0.f;
        bool m_segmentEnd = false;
        std::vector<SwarmObj> objects;
        u32 m_trailCapacity = TrailCapacity;
        u32 frameCounter = 0;
        std::vector<Vec3d> m_trail; // a ring of the last positions
    };

    Bor_SwarmChaseAIComponent();
    ~Bor_SwarmChaseAIComponent() override;

    bool needsDraw() const override { return true; }
    void Update(f32 dt) override;
    void Draw() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onEvent(Event* event) override;

    void processTrigger(EventTrigger* event);

    // --- the graph ---
    void createNodeTree();
    void generateNodeTree(Node* node);
    void generateCriticTree(Node* node);
    // Depth first from root, each node entered once.
    static Node* searchNodeByActorRef(const ActorRef& ref, Node* root, std::vector<Node*>& visited);
    void deleteNode(Node* node, std::vector<Node*>& visited, Node* root);
    static void removeMyPointer(Node* from, Node* target);

    // --- the pools ---
    void initPool(u32 count);
    static void repartObjInPool(Pool* pool);
    void updateLeaderPos(f32 dt);
    void updatePoolPos(f32 dt);
    void updatePoolSplit(f32 dt);
    void chooseNextNode(Pool* pool);
    void mergePool();
    void updateObj(f32 dt);
    void sendStim(const Vec2d& position, const Vec2d& direction, f32 width);
    void growAABB();
    void updateAnimation();

    // The leader's speed for a camera lead e along its segment (units per
    // second); dt above 0.
    f32 leaderSpeed(f32 lead, f32 baseSpeed, f32 dt) const;
    // clamp(m_leaderStep / m_speedMax, 0, 1); 1 when m_speedMax is not above 0.
    f32 followT() const;
    // The stim's angle for a unit direction: acos of x, negated when y <= 0.
    static f32 headingAngle(const Vec2d& dir);

    // --- for the tests, the report and tools ---
    void setAtlasTexture(const ResourceID& texture);
    // The camera the leader reads instead of the camera manager's.
    void setCameraOverride(const Vec2d& pos) {
        m_cameraOverride = pos;
        m_hasCameraOverride = true;
    }
    const std::vector<Pool*>& getPools() const { return m_pools; }
    std::vector<Pool*>& pools() { return m_pools; }
    Node* getRoot() const { return m_root; }
    Node* getCriticRoot() const { return m_criticRoot; }
    Node* getLeaderNode() const { return m_leaderNode; }
    Node* getLeaderNextNode() const { return m_leaderNextNode; }
    const Vec3d& getLeaderPos() const { return m_leaderPos; }
    const Vec2d& getLeaderNormal() const { return m_leaderNormal; }
    f32 getLeaderStep() const { return m_leaderStep; }
    f32 getLeaderProgress() const { return m_leaderProgress; }
    void setLeaderStep(f32 v) { m_leaderStep = v; }
    void setLeaderPos(const Vec3d& v) { m_leaderPos = v; }
    void setLeaderNormal(const Vec2d& v) { m_leaderNormal = v; }
    bool isStarted() const { return m_started; }
    // Started without a trigger (the drawing's tests).
    void setStarted() { m_started = true; }
    bool isInitialised() const { return m_initialised; }
    bool isWarmedUp() const { return m_warmedUp; }
    f32 getWarmUpTimer() const { return m_warmUpTimer; }
    void setWarmUp(bool warmedUp, f32 timer) {
        m_warmedUp = warmedUp;
        m_warmUpTimer = timer;
    }
    i32 getExtraObjectCount() const { return m_extraObjectCount; }
    u32 getCurrentCell() const { return m_currentCell; }
    u32 getCellCount() const { return m_cellCount; }
    u32 getFxHandle() const { return m_fxHandle; }
    f32 getTime() const { return m_time; }
    u32 objectCount() const;
    const AtlasDynamicObject& getAtlas() const { return m_atlas; }
    AtlasDynamicObject& atlas() { return m_atlas; }
    // What happened since the start.
    u32 getSplitCount() const { return m_splits; }
    u32 getSpawnCount() const { return m_spawns; }
    u32 getMergeCount() const { return m_merges; }
    u32 getStimsSent() const { return m_stimsSent; }
    // Touches: runs of consecutive frames on which a stim of the swarm was
    // delivered to a player (each delivery answers with an EventStimNotify).
    u32 getTouchCount() const { return m_touches; }
    // The camera's lead on the leader along the segment it last travelled,
    // after its step (0 before a step).
    f32 getCameraLeadAfterStep() const { return m_cameraLeadAfterStep; }
    // Whether the last leader step reached a node (its overshoot dropped).
    bool leaderReachedNode() const { return m_leaderReachedNode; }
    // The last stim sent: where, which way, its angle and its box's half
    // extents.
    struct StimRecord {
        Vec2d pos;
        Vec2d dir;
        f32 angle = 0.f;
        Vec2d extent;
    };
    const StimRecord& getLastStim() const { return m_lastStim; }
    // Pools kept for reuse.
    size_t getFreePoolCount() const { return m_freePools.size(); }

private:
    const Bor_SwarmChaseAIComponent_Template* tpl() const;
    void readUVs();
    Node* newNode(Actor* actor, f32 width);
    Pool* takePool();
    void givePool(Pool* pool);
    void addObjects(Pool* pool, u32 count, const Vec2d& at);
    Vec2d cameraPosition() const;

    LinkComponent* m_links = nullptr;
    FXControllerComponent* m_fx = nullptr;
    std::vector<Pool*> m_pools;
    std::vector<Pool*> m_freePools; // destroyed by merging, kept for the next split
    // The frame's lengths along a pool's trail (updateObj), kept for its buffer.
    std::vector<f32> m_trailLengths;
    f32 m_time = 0.f;
    u32 m_cellCount = 0;
    u32 m_currentCell = 0;
    std::vector<Vec2d> m_uvs; // four per cell
    AtlasDynamicObject m_atlas;
    Node* m_root = nullptr;
    Node* m_criticRoot = nullptr;
    bool m_initialised = false;
    bool m_started = false;
    Node* m_leaderNode = nullptr;
    Node* m_leaderNextNode = nullptr;
    Vec3d m_leaderPos;
    Vec3d m_leaderPrevPos;
    Vec2d m_leaderNormal;
    f32 m_leaderStep = 0.f;
    f32 m_leaderProgress = 0.f;
    bool m_warmedUp = false;
    f32 m_warmUpTimer = 0.f;
    i32 m_extraObjectCount = 0;
    u32 m_fxHandle = 0xFFFFFFFFu;
    bool m_leaderReachedNode = false;
    bool m_hasCameraOverride = false;
    Vec2d m_cameraOverride;
    // The graph's nodes by actor while it is built (the search's answer:
    // each actor has at most one node in the graph).
    std::unordered_map<u32, Node*> m_nodeIndex;
    u32 m_splits = 0;
    u32 m_spawns = 0;
    u32 m_merges = 0;
    u32 m_stimsSent = 0;
    u32 m_touches = 0;
    u32 m_frame = 0;
    u32 m_lastTouchFrame = 0;
    f32 m_cameraLeadAfterStep = 0.f;
    std::vector<Node*> m_branchScratch; // chooseNextNode's normal branches
    PhysShapeBox m_stimShape;           // the stims' box, copied by the manager
    StimRecord m_lastStim;
};

} // namespace ZOK
