#pragma once
// The plant boss: walks a chain of Bor_BossPlantNodeComponent actors. At
// each node it plays the node's animation over and over, each cycle
// carrying it one step further (the animation's root motion on top, under
// the played sub-animation's reverse and mirror flags), until whole cycles
// have covered the way to the next node; a stationary node plays once; the
// last node loops. While it walks, its animation speed follows the lead
// live player's distance (slower near, faster far, eased at the template's
// rates). Bor_EventSetInitialNode starts or redirects the path: through the
// sender's first linked node, or cycling over the boss's own node links
// (the first 8); a forced one switches at once, another waits for the end
// of the current cycle. Starting a node aims the actor's damage stim
// (through Bor_DamageStimAccess) along the step and sends the node's node-reached event. Markers shake
// the camera.
//
// Bor_BossPlantAIComponent_Template's fields, after the AI base's:
// distance point offset, near (5) and far (10) distances, near (0.7) and
// far (1.3) factors, rising (1/s) and falling (1/s) rates. The instance
// serialises nothing of its own; a checkpoint load clears the path.
//
// Main thread only.
#include "core/math/Vec2d.h"
#include "engine/actors/Actor.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {

class Bor_BossPlantNodeComponent;
class Bor_EventSetInitialNode;
class ObjectPath;

class Bor_BossPlantAIComponent_Template : public AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BossPlantAIComponent_Template, AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BossPlantAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_BossPlantAIComponent_Template() = default;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    Vec2d m_distanceOffset = Vec2d(0.f, 0.f);
    f32 m_nearDistance = 5.f;
    f32 m_farDistance = 10.f;
    f32 m_nearFactor = 0.7f;
    f32 m_farFactor = 1.3f;
    f32 m_riseRate = 1.f; // per second
    f32 m_fallRate = 1.f; // per second
};

class Bor_BossPlantAIComponent : public AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BossPlantAIComponent, AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BossPlantAIComponent, MemoryId::mId_Factory)

public:
    // The boss's own node links taken into the cycling choice.
    static constexpr u32 MaxOwnNodes = 8;

    Bor_BossPlantAIComponent() = default;

    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;
    void onEvent(Event* event) override;

    const Bor_BossPlantAIComponent_Template* getPlantTemplate() const;

    void clear();
    void processActivateEvent(Bor_EventSetInitialNode* event);
    void setInitialNode(Bor_BossPlantNodeComponent* node, int force);
    void setCurrentNode(Bor_BossPlantNodeComponent* node);
    void startNode(Bor_BossPlantNodeComponent* node);
    static Bor_BossPlantNodeComponent* getNode(const ActorRef& ref);
    Bor_BossPlantNodeComponent* getNode(const ObjectPath& path) const;

    // The factor one step of dt brings toward target.
    static f32 easeFactor(f32 factor, f32 target, f32 dt, f32 riseRate, f32 fallRate);
    // The target factor for a squared distance.
    static f32 targetFactor(const Bor_BossPlantAIComponent_Template& tpl, f32 distanceSq);
    // The root motion of a cycle under the sub-animation's flags.
    static Vec2d cycleMotion(const Vec2d& step, const Vec2d& root, int reverse, int mirror);

    const ActorRef& getCurrentNode() const { return m_currentNode; }
    const ActorRef& getNextNodeRef() const { return m_nextNode; }
    const ActorRef& getPendingNode() const { return m_pendingNode; }
    u32 getCycleCounter() const { return m_cycleCounter; }
    // Cycles the current node walks to the next one (0 when stationary or
    // last).
    u32 getCyclesNeeded() const;
    f32 getPlayRateFactor() const { return m_playRateFactor; }
    i32 getNodeChoice() const { return m_nodeChoice; }
    // What the program's report counts: the nodes started.
    u32 getNodesStarted() const { return m_nodesStarted; }

private:
    ActorRef m_pendingNode;
    ActorRef m_currentNode;
    ActorRef m_nextNode;
    u32 m_cycleCounter = 0;
    i32 m_justStarted = 0;
    i32 m_nodeChoice = -1;
    f32 m_playRateFactor = 1.f;
    u32 m_nodesStarted = 0;
};

} // namespace ZOK
