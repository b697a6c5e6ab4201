#pragma once
// A place of the hunter boss's arena. The node actor keeps its parameters
// (a Bor_EventQueryHunterNode: teleport flag, hanging, shots per burst,
// burst limit, slot index, stay time) and answers the boss's query with
// them. The boss actor carries one too: its links name the node actors.
//
// Instance data: the links, then, under the scene-data flags (0xC3), one
// object group holding the parameters as their event writes itself.
// Bor_HunterBossNodeComponent_Template has no fields of its own.
//
// Main thread only.
#include "game/events/Bor_BossEvents.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

class Bor_HunterBossNodeComponent_Template : public LinkComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_HunterBossNodeComponent_Template, LinkComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_HunterBossNodeComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;
};

class Bor_HunterBossNodeComponent : public LinkComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_HunterBossNodeComponent, LinkComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_HunterBossNodeComponent, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The links' load step, then the query registered on the actor.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // A query gets the parameters (the sender with them).
    void onEvent(Event* event) override;
    void validate(int& valid) override { valid = 1; }

    const Bor_EventQueryHunterNode& getParameters() const { return m_parameters; }
    Bor_EventQueryHunterNode& getParameters() { return m_parameters; }

private:
    Bor_EventQueryHunterNode m_parameters;
};

} // namespace ZOK
