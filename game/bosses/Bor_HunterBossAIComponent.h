#pragma once
// The hunter boss: it appears at one node of its arena after another (the
// node actors its own node component links to, by the slot each node's
// parameters name, in increasing slot order, empty slots skipped), stands
// or hangs there as the node says, attacks with the node's shots per burst
// and burst limit, fights a too-close player at close range (flees instead
// when hanging), and vanishes to travel to the next node (out of the AI
// registries, its phantom off) after losing the damage per node there, a
// lost target or a crush, and, when hanging, after any hit or attack end.
// It dies at zero health; a killing hit does not count towards the damage
// at the node. Animation inputs: the wind along its facing (0x8687948C)
// and the hanging flag (0xC56FF1E0).
//
// Bor_HunterBossAIComponent_Template's fields, after the game AI's: the
// idle, attack, hanging attack, receive hit, death, close range, crush and
// travel behaviours (tagged behaviour templates, owned), detection radius,
// too-close radius, use radius, detection box, too-close box (each one
// object group: min, max), damage per node, node count.
//
// A node whose slot is at or beyond the node count has no place in the
// table: its link is left unused. A node count of 0 leaves the table empty
// and the boss at no node (it never teleports).
//
// Main thread only; nothing is allocated after load.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/math/AABB.h"
#include "game/ai/Bor_AIComponent.h"
#include "game/events/Bor_BossEvents.h"

namespace ZOK {

class Actor;
class Bor_AIHunterAttackBase;
class Bor_HunterBossNodeComponent;
class EventInteractionQuery;
class PunchStim;
class StickToPolylinePhysComponent;

class Bor_HunterBossAIComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_HunterBossAIComponent_Template, Bor_AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_HunterBossAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_HunterBossAIComponent_Template();
    ~Bor_HunterBossAIComponent_Template() override;
    Bor_HunterBossAIComponent_Template(const Bor_HunterBossAIComponent_Template&) = delete;
    Bor_HunterBossAIComponent_Template& operator=(const Bor_HunterBossAIComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    TemplateAIBehavior* m_idle = nullptr; // each owned, null when absent
    TemplateAIBehavior* m_attack = nullptr;
    TemplateAIBehavior* m_hangingAttack = nullptr;
    TemplateAIBehavior* m_receiveHit = nullptr;
    TemplateAIBehavior* m_death = nullptr;
    TemplateAIBehavior* m_closeRange = nullptr;
    TemplateAIBehavior* m_crush = nullptr;
    TemplateAIBehavior* m_travel = nullptr;
    f32 m_detectionRadius; // 4
    f32 m_tooCloseRadius;  // 1
    i32 m_useRadius;       // 1
    AABB m_detectionBox;   // (-2, -2) (5, 2)
    AABB m_tooCloseBox;    // (-2, -2) (5, 2)
    u32 m_damagePerNode;   // 50
    u32 m_nodeCount;       // 20
};

class Bor_HunterBossAIComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_HunterBossAIComponent, Bor_AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_HunterBossAIComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 WindInput = 0x8687948Cu;
    static constexpr u32 HangingInput = 0xC56FF1E0u;

    Bor_HunterBossAIComponent();
    ~Bor_HunterBossAIComponent() override;

    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void onBehaviorFinished() override;
    void updateAnimInput() override;

    // The target and whether it is too close (the out flag).
    ObjectRef findEnemy(int& tooClose) const;
    Actor* getClosestEnemy(f32 radius) const;
    Actor* getClosestEnemy(const AABB& box) const;
    // Empties the node table: no current node, no damage.
    void clear();

    const Bor_HunterBossAIComponent_Template* getHunterTemplate() const;
    i32 getCurrentNode() const { return m_currentNode; }
    u32 getNodeSlotCount() const { return m_nodes.size(); }
    const ObjectRef& getNodeSlot(u32 slot) const { return m_nodes[slot]; }
    i32 isHanging() const { return m_hanging; }
    u32 getDamageAtNode() const { return m_damageAtNode; }
    const Bor_EventQueryHunterNode& getNodeParameters() const { return m_nodeParameters; }
    AIBehavior* getIdle() const { return m_idle; }
    AIBehavior* getAttack() const { return m_attack; }
    AIBehavior* getHangingAttack() const { return m_hangingAttack; }
    AIBehavior* getReceiveHit() const { return m_receiveHit; }
    AIBehavior* getDeath() const { return m_death; }
    AIBehavior* getCloseRange() const { return m_closeRange; }
    AIBehavior* getCrush() const { return m_crush; }
    AIBehavior* getTravel() const { return m_travel; }
    AIBehavior* getCurrentAttack() const { return m_currentAttack; }
    // The current attack as a hunter attack (null otherwise).
    Bor_AIHunterAttackBase* getCurrentHunterAttack() const;
    // "idle", "attack", "hanging_attack", "receive_hit", "death",
    // "close_range", "crush", "travel" or "none".
    const char* getBehaviorName() const;
    // Arrivals at a node since the load.
    u32 getArrivals() const { return m_arrivals; }

private:
    bool isCurrent(const AIBehavior* behavior) const { return behavior && m_currentBehavior == behavior; }
    void startVoid();
    void onFinishedVoid();
    void startIdle();
    void getNextNode();
    void startAttack(AIBehavior* attack, ObjectRef target);
    void startCloseRange(ObjectRef target);
    void updateIdle();
    void updateAttack();
    void updateCloseRange();
    void processHit(PunchStim* stim);
    void processInteractionQuery(EventInteractionQuery* query);
    void processCrushed(EventCrushed* event);
    void setPhantom(int enabled);
    void growBox();

    AIBehavior* m_idle = nullptr;
    AIBehavior* m_attack = nullptr;
    AIBehavior* m_hangingAttack = nullptr;
    AIBehavior* m_receiveHit = nullptr;
    AIBehavior* m_death = nullptr;
    AIBehavior* m_closeRange = nullptr;
    AIBehavior* m_crush = nullptr;
    AIBehavior* m_travel = nullptr;
    AIBehavior* m_currentAttack = nullptr;
    Bor_HunterBossNodeComponent* m_ownNode = nullptr;
    StickToPolylinePhysComponent* m_polylinePhys = nullptr;
    Bor_EventQueryHunterNode m_nodeParameters;
    i32 m_currentNode = -1;
    Vector<ObjectRef> m_nodes;
    i32 m_hanging = 0;
    u32 m_damageAtNode = 0;
    u32 m_arrivals = 0;
    // The players the closest-enemy searches list, kept from search to
    // search (every frame of an attack): its room is taken once.
    mutable SafeArray<Actor*> m_players;
};

} // namespace ZOK
