#pragma once
// The fleeing chest: a treasure chest with legs that runs from the players
// along a trajectory graph, moved by the TrajectoryFollowerComponent on its
// actor. Its first EventTrigger starts it; from then on the link under it
// sets its state every frame (run, jump, turn around, slow down and wait at
// a stop point or a trigger gate) and its speed rises as the nearest
// player comes within the safe distance. It shrinks along scaling links and
// grows back on the next, its eyes follow the nearest player and it keeps
// the camera on itself while running.
//
// At the end of its route, or from a link tagged vulnerable on, it can be
// broken for good: a hit or a crush then plays its break action; the break
// animation's markers spawn the break effect, the relic (given its index,
// rising from the chest) and send the break events (a sequence start, the
// power-ups for every player, the tooth for the game manager).
//
// At think nodes (hiding spots) it stops and searches the graph for a route
// to a hiding spot no player holds (Bor_AIChest2Think.cpp); while running on
// such a route it may turn round when a player reaches its destination
// first.
//
// Bor_AIChest2Behavior_Template's fields, after the behaviour name: the
// speeds, the shrunk scale, the eyes' ranges, centre, sensitivity and
// height, the break effect's path, the relic's index and path, the three
// break switches, the break events (a polymorphic list), the detector wait,
// the think time, the turnaround switch and delay, then the fifteen actions
// of states 1 to 15 (each a tagged action template, none allowed).
//
// The link record is read from the follower every frame and not kept.
//
// Main thread only.
#include "core/container/FixedArray.h"
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/math/Vec2d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Spawner.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/sequence/TrajectorySegment.h"

namespace ZOK {

class AIAction_Template;
class ChildEntry;
class Event;
class LinkComponent;
class PlayerDetectorComponent;
class TrajectoryFollowerComponent;
class TrajectoryNodeComponent;

namespace chest {

// Link tags the chest reads beside the follower's.
constexpr u32 TagCameraOff = 0x8938AAD6u;    // bool: no camera subject on this link
constexpr u32 TagCameraOn = 0xFB2C253Eu;     // bool: camera subject whatever the state
constexpr u32 TagScaling = 0xBCB30EDDu;      // bool: the chest changes size along it
constexpr u32 TagVulnerable = 0x8CEBDD28u;   // bool: vulnerable from here on
constexpr u32 TagInvincible = 0xC96A4FCFu;   // bool: invincible on this link
constexpr u32 TagSafeDistance = 0x1868CDD1u; // float: -1 for the template's
constexpr u32 TagMinSpeed = 0x83AFE6CAu;     // float: negative for none
constexpr u32 TagMaxSpeed = 0x4C65CD85u;     // float: negative for none

// Link kinds only the chest reads.
constexpr u32 LinkStopPoint = 0x88214080u;
constexpr u32 LinkTriggerGate = 0x45761407u;

// Think node names (a node component's name).
constexpr u32 ThinkOwnDetector = 0xBF36591Eu;
constexpr u32 ThinkOwnDetectorInvincible = 0xE430B2D7u;
constexpr u32 ThinkLinkedDetector = 0x23BA64EFu;
constexpr u32 ThinkLinkedDetectorInvincible = 0xDCAD82DBu;
constexpr u32 ThinkTimed = 0x9CD9DAC9u;
constexpr u32 ThinkTimedInvincible = 0xB1593A94u;

// Animation names.
constexpr u32 SpeedInput = 0x3A42CC55u;
constexpr u32 BreakFxMarker = 0x54FAB36Du;
constexpr const char* RelicMarker = "MRK_Smash_opens";
constexpr const char* EyeLeftRightInput = "EyeLeftToRight";
constexpr const char* EyeUpDownInput = "EyeUpToDown";

} // namespace chest

// The link under the chest: the follower's record of the current-to-next
// link (by reference) and the chest's own tags of that link's entry.
struct Chest2LinkInfo {
    explicit Chest2LinkInfo(const TrajectoryLinkInfo& link);
    // Reads the chest's tags from the link's entry (null: the defaults).
    void readTags(const ChildEntry* entry);
    u32 getType() const { return m_link.m_type.getId(); }

    const TrajectoryLinkInfo& m_link;
    i32 m_cameraOff = 0;
    i32 m_cameraOn = 0;
    i32 m_scaling = 0;
    i32 m_vulnerable = 0;
    i32 m_invincible = 0;
    f32 m_safeDistance = -1.f;
    f32 m_minSpeed = -1.f;
    f32 m_maxSpeed = -1.f;
};

class Bor_AIChest2Behavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIChest2Behavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIChest2Behavior_Template, MemoryId::mId_Factory)

public:
    static constexpr u32 StateCount = 15;

    Bor_AIChest2Behavior_Template();
    ~Bor_AIChest2Behavior_Template() override;
    Bor_AIChest2Behavior_Template(const Bor_AIChest2Behavior_Template&) = delete;
    Bor_AIChest2Behavior_Template& operator=(const Bor_AIChest2Behavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    f32 m_safeDistance = 1.f;
    f32 m_minSpeed = 0.f; // also state 10's speed and the speed after a turn
    f32 m_maxSpeed = 1.f;
    f32 m_minSpeedCurved = 0.f; // on 0x4B05AAA2 links
    f32 m_maxSpeedCurved = 1.f;
    f32 m_crawlSpeed = 0.f; // the slowing-down floor, the waiting speed
    f32 m_turnStartSpeed = 1.f;
    f32 m_turnEndSpeed = 1.f;
    f32 m_vulnerableSpeed = 1.f;
    f32 m_shrunkScale = 1.f;
    f32 m_eyeLeft = 0.f;
    f32 m_eyeRight = 1.f;
    f32 m_eyeUp = 0.2f;
    f32 m_eyeDown = 0.8f;
    Vec2d m_eyeCenter = Vec2d(0.f, 0.4f); // relative to the chest, scaled and turned with it
    f32 m_eyeSensitivity = 0.2f;
    f32 m_eyeHeight = 0.4f; // above the nearest player
    Path m_breakFxPath;
    i32 m_relicIndex = -1;
    Path m_relicPath;
    i32 m_breakEventsAtOnce = 0;
    i32 m_disableAfterBreakEvents = 0;
    i32 m_moveSequence = 0;
    Vector<Event*, MemoryId::mId_ArrayPointer> m_breakEvents; // owned
    f32 m_detectorWait = 1.f;                                 // seconds
    f32 m_thinkTime = 1.f;                                    // seconds
    i32 m_turnaroundEnabled = 0;
    f32 m_turnaroundDelay = 1.f;                   // seconds
    AIAction_Template* m_actions[StateCount] = {}; // owned; null: none
};

class Bor_AIChest2Behavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIChest2Behavior, AIBehavior)

public:
    enum State_t : u32 {
        State_None = 0,
        State_Wait = 1,         // before the first trigger
        State_Run = 2,          // running link, or resuming
        State_Jump = 3,         // high jump and the turnarounds
        State_LowJump = 4,      // 0x033946B4
        State_Horizontal = 5,   // 0x562C0D7D
        State_Straight = 6,     // 0xFF151929
        State_SlowDown = 7,     // a stop point or a closed trigger gate
        State_WaitPlayer = 8,   // stopped at a stop point or the route's end
        State_WaitTrigger = 9,  // stopped at a trigger gate
        State_Constant = 10,    // 0xCC7648CC
        State_Curved = 11,      // 0x4B05AAA2
        State_ThinkDetect = 12, // at a detector think node
        State_ThinkTimed = 13,  // at a timed think node
        State_Break = 14,       // hit
        State_Broken = 15       // the break action finished
    };
    enum EThinkNode : i32 {
        ThinkNone = -1,
        ThinkOwnDetector = 0,    // the node actor's own player detector
        ThinkLinkedDetector = 1, // that of the first linked actor with one
        ThinkTimed = 2
    };
    struct SortedNode {
        TrajectoryNodeComponent* m_node = nullptr;
        f32 m_score = 0.f;
    };
    static constexpr u32 MaxPathNodes = 64;
    static constexpr u32 MaxSearchDepth = 16;
    typedef FixedArray<TrajectoryNodeComponent*, MaxPathNodes> NodeArray;

    Bor_AIChest2Behavior();
    ~Bor_AIChest2Behavior() override;
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorBecomeInactive() override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void updateAnimInputs() override;
    int isActivatedByEvent(Event*) override { return 0; }
    void setData(Event*) override {}
    void onActivate() override;
    void onDeactivate() override;
    void onActionFinished() override;

    // --- states and moves (Bor_AIChest2Behavior.cpp) ---
    void changeState(State_t state);
    void updateState(const Chest2LinkInfo& link, f32 progress, f32 dt);
    f32 computeTargetSpeed(const Chest2LinkInfo& link) const;
    void updateSafeDistance(const Chest2LinkInfo& link);
    void updateScale(const Chest2LinkInfo& link, f32 progress);
    void updateCamera(const Chest2LinkInfo& link);
    void updateClosestPlayerRef();
    void updateEyePos(Actor* player);
    void computeEyeFromTargetPosition(const Vec2d& target, f32 factor, f32& leftRight, f32& upDown) const;
    void processTrigger();
    void processHit();
    void processInteractionQuery(class EventInteractionQuery* query) const;
    void processAnimEvent(const class AnimGameplayEvent* event);
    void spawnBreakFx();
    void spawnRelic();
    void sendBreakEvents();

    // --- think nodes and the escape search (Bor_AIChest2Think.cpp) ---
    EThinkNode getThinkNodeType(const ActorRef& node) const;
    int isInvincibleThinkNode(const ActorRef& node) const;
    PlayerDetectorComponent* getPlayerDetector(const ActorRef& node, EThinkNode type) const;
    TrajectoryNodeComponent* getNode(const ActorRef& node) const;
    void startThink();
    void stopThink(int straightOnly);
    void checkReverse(f32 dt);
    // States 12 and 13's timers, and the searches they start.
    void updateThinkTimers(f32 dt);
    bool findPath(TrajectoryNodeComponent* previous, TrajectoryNodeComponent* current, NodeArray& path,
                  NodeArray& visited, u32 depth, int straightOnly);

    // --- state ---
    State_t getState() const { return m_state; }
    i32 isTriggered() const { return m_triggered; }
    i32 isVulnerable() const { return m_vulnerable; }
    i32 isInvincible() const { return m_invincible; }
    i32 hasThought() const { return m_hasThought; }
    i32 isShrunk() const { return m_shrunk; }
    i32 getTriggerCounter() const { return m_triggerCounter; }
    f32 getTargetSpeed() const { return m_targetSpeed; }
    f32 getSafeDistance() const { return m_safeDistance; }
    f32 getPlayerDistance() const { return m_playerDistance; }
    EThinkNode getThinkType() const { return m_thinkType; }
    const ActorRef& getThinkNode() const { return m_thinkNode; }
    f32 getThinkTimer() const { return m_thinkTimer; }
    f32 getDetectorTimer() const { return m_detectorTimer; }
    f32 getTurnaroundTimer() const { return m_turnaroundTimer; }
    TrajectoryFollowerComponent* getFollower() const { return m_follower; }
    const Vector<Event*, MemoryId::mId_ArrayPointer>& getBreakEvents() const { return m_breakEvents; }
    // The candidate buffer's capacity (it grows only past a node with more
    // neighbours than it has yet seen).
    u32 getCandidateCapacity() const { return m_candidates.capacity(); }
    // Set by the chest's own flow; tests and tools set them to start from a
    // given state.
    void setVulnerable(i32 vulnerable) { m_vulnerable = vulnerable; }
    void setAvoidedNode(const ActorRef& node) { m_avoidedNode = node; }
    void setNearestPlayer(const ActorRef& player, f32 distance) {
        m_nearestPlayer = player;
        m_playerDistance = distance;
    }

private:
    const Bor_AIChest2Behavior_Template* getChestTemplate() const;
    // The follower's current-to-next link's entry, from either end.
    const ChildEntry* currentLinkEntry() const;
    // The sequence actor of the break: the first linked actor with a
    // sequence player, else the first among the links of the node the chest
    // stands on.
    Actor* findSequenceActor() const;
    bool isCameraSubject() const;
    void removeCameraSubject();
    void setFollowerHold(i32 hold);

    State_t m_state = State_None;
    i32 m_triggered = 0;
    i32 m_vulnerable = 0; // never cleared once set
    i32 m_invincible = 0;
    i32 m_hasThought = 0;
    i32 m_turning = 0;
    f32 m_playerDistance = 3.402823e38f;
    ActorRef m_nearestPlayer;
    f32 m_targetSpeed = 0.f;
    f32 m_slowStartSpeed = 0.f;
    f32 m_safeDistance = 1.f;
    i32 m_triggerCounter = 0;
    i32 m_onGate = 0;
    i32 m_scalingLink = 0;
    i32 m_shrunk = 0;
    ActorRef m_avoidedNode;
    ActorRef m_thinkNode;
    ActorRef m_thinkPrevNode;
    EThinkNode m_thinkType = ThinkNone;
    f32 m_thinkTimer = 0.f;
    f32 m_detectorTimer = 0.f;
    f32 m_turnaroundTimer = 0.f;
    AIAction* m_stateActions[Bor_AIChest2Behavior_Template::StateCount] = {};
    Vector<Event*, MemoryId::mId_ArrayPointer> m_breakEvents; // owned clones
    SpawneeGenerator m_breakFxGenerator;
    SpawneeGenerator m_relicGenerator;
    TrajectoryFollowerComponent* m_follower = nullptr;
    LinkComponent* m_link = nullptr;
    // The escape search's candidates: each call of findPath works on its
    // own slice at the end and gives it back before it returns.
    SafeArray<SortedNode, 64, MemoryId::mId_Gameplay> m_candidates;
};

} // namespace ZOK
