#pragma once
// A creature that does one thing until it is hit or dies: a default
// behaviour, a reaction to hits (usually Bor_AIReceiveHitBehavior) and a
// death. Hit stims switch to the reaction; its end returns to the default
// behaviour, or starts the death when no health is left; the marker
// "MRK_Death" starts the death of an actor without health; EventReset
// restarts the default behaviour.
//
// Bor_SimpleAIComponent_Template's fields, after the game AI base's: the
// default, receive-hit and death behaviours (tagged behaviour templates),
// then whether a hit may restart a running reaction.
#include "game/ai/Bor_AIComponent.h"

namespace ZOK {

class Bor_SimpleAIComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_SimpleAIComponent_Template, Bor_AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_SimpleAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_SimpleAIComponent_Template()
        : m_defaultBehavior(nullptr), m_receiveHitBehavior(nullptr), m_deathBehavior(nullptr),
          m_allowHitDuringReceiveHit(0) {}
    ~Bor_SimpleAIComponent_Template() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    TemplateAIBehavior* m_defaultBehavior;    // owned
    TemplateAIBehavior* m_receiveHitBehavior; // owned; null: hit stims are ignored
    TemplateAIBehavior* m_deathBehavior;      // owned
    i32 m_allowHitDuringReceiveHit;           // 0
};

class Bor_SimpleAIComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SimpleAIComponent, Bor_AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SimpleAIComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 DeathMarker = 0x47A4BB62u; // "MRK_Death"

    Bor_SimpleAIComponent() : m_defaultBehavior(nullptr), m_receiveHitBehavior(nullptr), m_deathBehavior(nullptr) {}

    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;
    void onEvent(Event* event) override;
    void onBehaviorFinished() override;

    // --- added here, in slot order ---
    virtual void updateBehaviors(f32 dt);
    virtual void updateDeath(f32 dt);
    virtual void processHit(HitStim* stim);
    virtual void startDeath();
    virtual void onReceiveHitBehaviorFinished();

    AIBehavior* getDefaultBehavior() const { return m_defaultBehavior; }
    AIBehavior* getReceiveHitBehavior() const { return m_receiveHitBehavior; }
    AIBehavior* getDeathBehavior() const { return m_deathBehavior; }

protected:
    const Bor_SimpleAIComponent_Template* getSimpleTemplate() const;

    // In the component's behaviour list.
    AIBehavior* m_defaultBehavior;
    AIBehavior* m_receiveHitBehavior;
    AIBehavior* m_deathBehavior;
};

} // namespace ZOK
