#pragma once
// Marks its actor as a checkpoint of its world: registered in the game
// manager's checkpoint list while its scene is active, reached when a
// player enters the actor's trigger (while active), switched off and on by
// EventActivateCheckpoint, and answering where each player respawns and
// facing which way. The game derives its own checkpoints from it.
//
// Instance record: with any placed-data flag (0xC3) the index (u32) and a
// second placed value (int); with any checkpoint flag (0x0C) the active
// flag (int). Template record: canSpawnPlayer (int, 1).
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class CheckpointComponent_Template;

class CheckpointComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(CheckpointComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(CheckpointComponent, MemoryId::mId_Factory)

public:
    CheckpointComponent() {}
    // Leaves the game manager's list.
    ~CheckpointComponent() override;

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void onSceneActive() override;
    void onSceneInactive() override { clear(); }
    // Listens for EventActivateCheckpoint and EventTrigger, then registers.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

    // The position of the first link child tagged with the player's name;
    // the checkpoint actor's own position without one.
    virtual Vec2d getPlayerSpawnPos(u32 playerIndex) const;
    // The checkpoint actor's flip, for every player.
    virtual bool getPlayerSpawnFlipped(u32 playerIndex) const;
    // Tells the game manager (onReachedCheckpoint with force 0); the
    // activator is not passed on.
    virtual void checkpointReached(ObjectRef activator);

    // The template's switch; true without a template.
    bool canSpawnPlayer() const;
    // Registers with the game manager once. The component counts as
    // registered even when its actor has no world at that moment.
    void registerToManager();
    // Leaves the game manager's list (the pair it registered).
    void unregisterFromManager();
    void clear() { unregisterFromManager(); }

    u32 getIndex() const { return m_index; }
    void setIndex(u32 index) { m_index = index; }
    u32 isRegistered() const { return m_registered; }
    u32 isActiveCheckpoint() const { return m_active; }
    void setActiveCheckpoint(u32 active) { m_active = active ? 1u : 0u; }
    i32 getPlacedValue() const { return m_placedValue; }
    void setPlacedValue(i32 value) { m_placedValue = value; }

    const CheckpointComponent_Template* getCheckpointTemplate() const;

private:
    u32 m_index = 0xFFFFFFFFu;
    u32 m_registered = 0;
    u32 m_active = 1;
    i32 m_placedValue = 0;
    // The pair given to the manager, so that the same pair leaves even
    // after the actor has left its world.
    ObjectRef m_registeredWorld;
    ObjectRef m_registeredActor;
};

class CheckpointComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(CheckpointComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(CheckpointComponent_Template, MemoryId::mId_Factory)

public:
    CheckpointComponent_Template() {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return CheckpointComponent::GetClassCRCStatic(); }

    i32 m_canSpawnPlayer = 1;
};

} // namespace ZOK
