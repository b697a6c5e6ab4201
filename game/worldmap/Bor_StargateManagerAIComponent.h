#pragma once
// A level's stargate manager: an AI component linked to the actors that
// play the stargate sequences. The first trigger it receives chooses one of
// three sequences from the world-map progress and triggers the linked
// actors tagged with that sequence's index; the first sequence also unlocks
// a world-map spot. Later triggers are ignored.
//
// Template record: the game AI component's, nothing more. Main thread only.
#include "game/ai/Bor_AIComponent.h"

namespace ZOK {

class LinkComponent;

namespace stargate {

// The four flag worlds and the B world whose states choose the sequence.
constexpr u32 FlagWorlds[4] = {0x7FA419A0u, 0xE13B4183u, 0x429026D4u, 0x0E620087u};
constexpr u32 BWorldSpot = 0x9031C476u;
// The spot the first sequence unlocks.
constexpr u32 UnlockedSpot = 0x24726AEAu;
// The integer link tag naming a linked actor's sequence.
constexpr u32 SequenceTag = 0xDFFBFDE5u;

} // namespace stargate

class Bor_StargateManagerAIComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_StargateManagerAIComponent_Template, Bor_AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_StargateManagerAIComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;
};

class Bor_StargateManagerAIComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_StargateManagerAIComponent, Bor_AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_StargateManagerAIComponent, MemoryId::mId_Factory)

public:
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void Update(f32 dt) override { Bor_AIComponent::Update(dt); }

    void processTrigger();
    void changeState(u32 kind);
    // An EventTrigger to every linked actor tagged with the index.
    void startSequence(i32 index);

    i32 isTriggered() const { return m_triggered; }
    // The sequence started (0 before the first trigger) and the actors it
    // triggered.
    u32 getSequence() const { return m_sequence; }
    u32 getTriggeredActors() const { return m_triggeredActors; }

private:
    LinkComponent* m_linkComponent = nullptr;
    i32 m_triggered = 0;
    u32 m_sequence = 0;
    u32 m_triggeredActors = 0;
};

} // namespace ZOK
