#pragma once
// The generic AI with the usual reaction to enemy hits: a default
// behaviour (the generic one), a receive-hit behaviour and a death. An enemy
// hit answers the attacker with EventHitSuccessful and switches to the
// reaction, whose end returns to the default behaviour; once the health is
// gone the next update starts the death, which only a reset or a checkpoint
// leaves. EventReset restarts the default behaviour.
//
// SimpleAIComponent_Template's fields: the generic template's, then the
// receive-hit and the death behaviours (each its class CRC under "NAME",
// then its fields; may be absent). The receive-hit behaviour must be of the
// receive-hit kind (AIReceiveHitBehavior); another kind is not driven.
//
// Main thread only.
#include "gameplay/ai/GenericAIComponent.h"

namespace ZOK {

class AIReceiveHitBehavior;

class SimpleAIComponent_Template : public GenericAIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(SimpleAIComponent_Template, GenericAIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(SimpleAIComponent_Template, MemoryId::mId_Factory)

public:
    SimpleAIComponent_Template() : m_receiveHitBehavior(nullptr), m_deathBehavior(nullptr) {}
    ~SimpleAIComponent_Template() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    TemplateAIBehavior* m_receiveHitBehavior; // owned; null: hits are not listened to
    TemplateAIBehavior* m_deathBehavior;      // owned
};

class SimpleAIComponent : public GenericAIComponent {
    ZOK_DECLARE_CLASS_CRC(SimpleAIComponent, GenericAIComponent)
    ZOK_DECLARE_CREATE_NEW(SimpleAIComponent, MemoryId::mId_ConfigTemplate)

public:
    SimpleAIComponent() : m_receiveHitBehavior(nullptr), m_deathBehavior(nullptr) {}

    // Death, then receive hit (the list then holds death, receive hit,
    // default), the hit and reset registrations, then the generic load.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;
    // The base's update; then no health starts the death.
    void Update(f32 dt) override;
    void onEvent(Event* event) override;
    // The reaction's end returns to the default behaviour.
    void onBehaviorFinished() override;

    // --- added here, in slot order ---
    virtual void processHit(HitStim* stim);

    AIBehavior* getReceiveHitBehavior() const { return m_receiveHitBehavior; }
    AIBehavior* getDeathBehavior() const { return m_deathBehavior; }

protected:
    const SimpleAIComponent_Template* getSimpleTemplate() const;

    AIBehavior* m_receiveHitBehavior;
    AIBehavior* m_deathBehavior;
};

} // namespace ZOK
