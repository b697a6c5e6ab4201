#pragma once
// The stone man: a ground enemy that holds a boulder and throws it (its
// throwing cycle is a behaviour, Bor_AIStoneManAttackBehavior, usually its
// roam), reacts to a hit differently while a boulder is in hand (the
// boulder is lost and it cannot die during that reaction), attacks at close
// range with or without a boulder and at a target behind it, and keeps a
// list of the boulders it threw: a boulder that leaves the active area is
// destroyed and forgotten, and when a hit reaction ends every boulder still
// listed is told that its stone man is dying (the boulders crumble) and the
// list starts again.
//
// Bor_StoneManAIComponent_Template's fields, after the ground enemy's: the
// receive-hit-with-boulder (a Bor_AIReceiveHitBehavior kind; another class
// leaves it empty), close-attack-with-boulder, close-attack-behind and
// close-attack-behind-with-boulder behaviours (tagged behaviour templates,
// owned by the template). Instance data: the ground enemy's.
//
// The boulder list and the boulder in hand are scene state only, not in
// checkpoints. Main thread only; the boulder list grows only at launches.
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "game/ai/Bor_GroundEnemyAIComponent.h"

namespace ZOK {

class Bor_StoneManAIComponent_Template : public Bor_GroundEnemyAIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_StoneManAIComponent_Template, Bor_GroundEnemyAIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_StoneManAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_StoneManAIComponent_Template() = default;
    ~Bor_StoneManAIComponent_Template() override;
    Bor_StoneManAIComponent_Template(const Bor_StoneManAIComponent_Template&) = delete;
    Bor_StoneManAIComponent_Template& operator=(const Bor_StoneManAIComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    TemplateAIBehavior* m_receiveHitWithBoulderBehavior = nullptr; // each owned, null when empty
    TemplateAIBehavior* m_closeAttackWithBoulderBehavior = nullptr;
    TemplateAIBehavior* m_closeAttackBehindBehavior = nullptr;
    TemplateAIBehavior* m_closeAttackBehindWithBoulderBehavior = nullptr;
};

class Bor_StoneManAIComponent : public Bor_GroundEnemyAIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_StoneManAIComponent, Bor_GroundEnemyAIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_StoneManAIComponent, MemoryId::mId_Factory)

public:
    struct BoulderEntry {
        ObjectRef m_boulder;
        i32 m_wasActive = 0;
    };
    typedef Vector<BoulderEntry, MemoryId::mId_Vector> BoulderList;

    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;
    void onEvent(Event* event) override;
    void onBehaviorFinished() override;

    void startReceiveHit(HitStim* stim) override;
    void startCloseRangeAttack(int fromBehind) override;
    int checkHealthDeath() override;
    void onFinishedReceiveHit() override;
    // Forgets boulders that are gone; destroys and forgets those that were
    // active and are no longer.
    virtual void updateBoulderList();

    // Set and cleared by the throwing behaviour.
    i32 hasBoulder() const { return m_hasBoulder; }
    void setHasBoulder(int on) { m_hasBoulder = on ? 1 : 0; }
    const BoulderList& getBoulders() const { return m_boulders; }
    // Boulders launched and reported since load (the demo reports them).
    u32 getThrowCount() const { return m_throwCount; }

    AIBehavior* getReceiveHitWithBoulderBehavior() const { return m_receiveHitWithBoulder; }
    AIBehavior* getCloseAttackWithBoulderBehavior() const { return m_closeAttackWithBoulder; }
    AIBehavior* getCloseAttackBehindBehavior() const { return m_closeAttackBehind; }
    AIBehavior* getCloseAttackBehindWithBoulderBehavior() const { return m_closeAttackBehindWithBoulder; }

private:
    const Bor_StoneManAIComponent_Template* getStoneManTemplate() const;

    AIBehavior* m_receiveHitWithBoulder = nullptr;
    AIBehavior* m_closeAttackWithBoulder = nullptr;
    AIBehavior* m_closeAttackBehind = nullptr;
    AIBehavior* m_closeAttackBehindWithBoulder = nullptr;
    BoulderList m_boulders; // in launch order
    i32 m_hasBoulder = 0;
    u32 m_throwCount = 0;
};

} // namespace ZOK
