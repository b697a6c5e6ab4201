#pragma once
// The one-eyed Vorrix's mind: a simple creature whose default behaviour is
// the Vorrix routine (Bor_AIMurkelusVorrixBehavior), whose pupil it updates
// every frame. Hits count only while the routine can be hurt (it reacts,
// charges or recovers), never while it is hurt or dying, and not beyond the
// stack limit since the last completed reaction; an accepted hit is
// acknowledged to its sender, told to the parent the Vorrix is bound to,
// and played by the receive-hit behaviour, after which the hurt behaviour
// plays (the default one again when the slot is empty).
//
// Bor_VorrixAIComponent_Template's fields, after the simple creature's: the
// hurt behaviour (a tagged behaviour template), the stack limit (uint).
//
// Scene data only, not in checkpoints. Main thread only.
#include "game/ai/Bor_SimpleAIComponent.h"

namespace ZOK {

class Bor_AIMurkelusVorrixBehavior;

class Bor_VorrixAIComponent_Template : public Bor_SimpleAIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_VorrixAIComponent_Template, Bor_SimpleAIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_VorrixAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_VorrixAIComponent_Template() = default;
    ~Bor_VorrixAIComponent_Template() override;
    Bor_VorrixAIComponent_Template(const Bor_VorrixAIComponent_Template&) = delete;
    Bor_VorrixAIComponent_Template& operator=(const Bor_VorrixAIComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    TemplateAIBehavior* m_hurtBehavior = nullptr; // owned; null: none
    u32 m_maxStackedHits = 3;
};

class Bor_VorrixAIComponent : public Bor_SimpleAIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_VorrixAIComponent, Bor_SimpleAIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_VorrixAIComponent, MemoryId::mId_Factory)

public:
    Bor_VorrixAIComponent() = default;

    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBehaviorFinished() override;
    void processHit(HitStim* stim) override;
    void onReceiveHitBehaviorFinished() override;

    virtual void onHurtBehaviorFinished();
    void UpdatePupil(f32 dt);

    AIBehavior* getHurtBehavior() const { return m_hurtBehavior; }
    // The default behaviour when it is the Vorrix routine, else null.
    Bor_AIMurkelusVorrixBehavior* getVorrixBehavior() const;
    u32 getHitCount() const { return m_hitCount; }
    // Hits taken and hurt behaviours started since load (the demo reports them).
    u32 getHitsTaken() const { return m_hitsTaken; }
    u32 getHurtCount() const { return m_hurtCount; }

private:
    const Bor_VorrixAIComponent_Template* getVorrixTemplate() const;

    AIBehavior* m_hurtBehavior = nullptr; // in the component's behaviour list
    u32 m_hitCount = 0;
    u32 m_hitsTaken = 0;
    u32 m_hurtCount = 0;
};

} // namespace ZOK
