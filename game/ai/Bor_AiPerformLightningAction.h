#pragma once
// Drives the actor's lightning patch from its animation's markers:
// "MRK_Flame_Start" opens it, "MRK_Charge_Start" charges it,
// "MRK_Flame_Stop" closes it through its closing phase; the action ends
// with its animation and closes the patch at once when it stops.
//
// Bor_AiPerformLightningAction_Template: the action's fields only (the
// animation defaults to "hit").
//
// Main thread only.
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class Bor_LightningPatchAIComponent;

class Bor_AiPerformLightningAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AiPerformLightningAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AiPerformLightningAction_Template, MemoryId::mId_Factory)

public:
    Bor_AiPerformLightningAction_Template();
    AIAction* createAIAction() const override;
};

class Bor_AiPerformLightningAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(Bor_AiPerformLightningAction, AIAction)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void update(f32 dt) override;
    void onDeactivate() override;

    Bor_LightningPatchAIComponent* getPatch() const { return m_patch; }

private:
    Bor_LightningPatchAIComponent* m_patch = nullptr;
};

} // namespace ZOK
