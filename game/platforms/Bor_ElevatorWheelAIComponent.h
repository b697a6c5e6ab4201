#pragma once
// A wheel of the lift, bound to one of the lift's bones: a hit from the
// players' faction pushes the lift by the hit's level
// (Bor_ElevatorAIComponent::addForce). When the lift's animation fades the
// wheel's bone out (a broken lift part), the wheel plays its break
// animation and then switches itself off. No template field, no instance
// record. Main thread only.
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimLightComponent;
class Bor_ElevatorAIComponent;

class Bor_ElevatorWheelAIComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ElevatorWheelAIComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ElevatorWheelAIComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;
};

class Bor_ElevatorWheelAIComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ElevatorWheelAIComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ElevatorWheelAIComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 PlayerFaction = 9;
    static constexpr u32 BreakAnim = 0x33FC8B21u;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void Update(f32 dt) override;

    // Pushes the lift the wheel is bound to, when both exist.
    void sendForce(u32 level) const;
    // The lift of the actor the wheel is bound to, or null.
    Bor_ElevatorAIComponent* getElevator() const;
    bool isBroken() const { return m_broken != 0; }

private:
    AnimLightComponent* m_animLight = nullptr;
    i32 m_broken = 0;
};

} // namespace ZOK
