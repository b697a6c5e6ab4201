#pragma once
// A hunter hole: a fixed enemy of the hunter arenas that idles until a
// player is within its reach (a radius, or a box relative to it and
// mirrored with its flip) and attacks that player with its hunter attack,
// idling again the moment nobody is in reach, even mid-attack. An attack
// that ends with the player still in reach idles for that frame and starts
// again on the next.
//
// Bor_HunterHoleAIComponent_Template's fields, after the AI component's:
// detection radius, use radius, detection box (one object group: min,
// max), then the idle and attack behaviours (tagged behaviour templates,
// owned).
//
// Main thread only.
#include "core/id/ObjectRef.h"
#include "core/math/AABB.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {

class Bor_HunterHoleAIComponent_Template : public AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_HunterHoleAIComponent_Template, AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_HunterHoleAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_HunterHoleAIComponent_Template();
    ~Bor_HunterHoleAIComponent_Template() override;
    Bor_HunterHoleAIComponent_Template(const Bor_HunterHoleAIComponent_Template&) = delete;
    Bor_HunterHoleAIComponent_Template& operator=(const Bor_HunterHoleAIComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_detectionRadius;                // 4
    i32 m_useRadius;                      // 1
    AABB m_detectionBox;                  // (-2, -2) (5, 2)
    TemplateAIBehavior* m_idle = nullptr; // owned
    TemplateAIBehavior* m_attack = nullptr;
};

class Bor_HunterHoleAIComponent : public AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_HunterHoleAIComponent, AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_HunterHoleAIComponent, MemoryId::mId_Factory)

public:
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;
    void onBehaviorFinished() override;

    // The target (the too-close flag is written 0 in box mode only).
    ObjectRef findEnemy(int& tooClose) const;

    const Bor_HunterHoleAIComponent_Template* getHoleTemplate() const;
    AIBehavior* getIdle() const { return m_idle; }
    AIBehavior* getAttack() const { return m_attack; }
    bool isAttacking() const { return m_attack && m_currentBehavior == m_attack; }
    // Attacks started since the load.
    u32 getAttacksStarted() const { return m_attacksStarted; }

private:
    AIBehavior* m_idle = nullptr;
    AIBehavior* m_attack = nullptr;
    u32 m_attacksStarted = 0;
};

} // namespace ZOK
