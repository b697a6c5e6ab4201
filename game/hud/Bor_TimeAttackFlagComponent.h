#pragma once
// The time attack's finish flag: its trigger stops the clock (the game
// manager's finished flag) and starts a countdown; when the countdown ends
// every active player is prepared for the closing sequence and the results
// actor is enabled. A trigger while the countdown runs is ignored.
//
// Template data only (nothing in checkpoints); seconds. Main thread only.
#include "core/types.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Bor_TimeAttackFlagComponent_Template;

class Bor_TimeAttackFlagComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_TimeAttackFlagComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_TimeAttackFlagComponent, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject*, ESerializeFlags) override {}
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorClearComponents() override;
    void onEvent(Event* event) override;

    // Seconds left before the players are prepared; 0: not running.
    f32 getCountdown() const { return m_countdown; }

private:
    f32 m_countdown = 0.f;
};

class Bor_TimeAttackFlagComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_TimeAttackFlagComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_TimeAttackFlagComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_TimeAttackFlagComponent::GetClassCRCStatic(); }

    f32 m_delay = 2.f; // seconds from the trigger to the closing sequence
};

} // namespace ZOK
