#pragma once
// Drives the actor's geyser platform from its animation's markers: the
// geyser is closed when the actor is loaded, the open marker (0x832E8F20)
// opens it, the close marker (0x9D3EC3E1) closes it; the action ends with
// its animation and closes the geyser when it stops.
//
// Bor_AIGeyserAction_Template: the action's fields only.
//
// Main thread only.
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class Bor_GeyserPlatformAIComponent;

class Bor_AIGeyserAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGeyserAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIGeyserAction_Template, MemoryId::mId_Factory)

public:
    AIAction* createAIAction() const override;
};

class Bor_AiGeyserAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(Bor_AiGeyserAction, AIAction)

public:
    static constexpr u32 OpenMarker = 0x832E8F20u;
    static constexpr u32 CloseMarker = 0x9D3EC3E1u;

    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void update(f32 dt) override;
    void onDeactivate() override;

    Bor_GeyserPlatformAIComponent* getGeyser() const { return m_geyser; }

private:
    Bor_GeyserPlatformAIComponent* m_geyser = nullptr;
};

} // namespace ZOK
