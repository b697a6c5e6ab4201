#pragma once
// The world map's room door: while loaded its actor is the game manager's
// room door (the room change sequence goes there and back). It is armed
// from construction; the room change clears the flag when the players land
// on it, so that the door does not send them straight back; activate()
// takes them back to the map.
//
// Bor_ChangeRoomDoorComponent_Template has no fields of its own.
//
// Main thread only.
// WAITS: the doors' and launchers' fields and behaviour (its update while no
// sequence is listed: re-armed once no player stands in the door's shape,
// and the touch of an armed door that activates it).
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Bor_ChangeRoomDoorComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ChangeRoomDoorComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ChangeRoomDoorComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;
};

class Bor_ChangeRoomDoorComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ChangeRoomDoorComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ChangeRoomDoorComponent, MemoryId::mId_Factory)

public:
    ~Bor_ChangeRoomDoorComponent() override { unregisterDoor(); }

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorRemovedFromScene(Scene* scene, int destroy) override;

    // Back to the map (the room change, leaving).
    void activate();

    bool isArmed() const { return m_armed != 0; }
    void setArmed(int armed) { m_armed = armed ? 1 : 0; }

private:
    void unregisterDoor();

    i32 m_armed = 1;
};

} // namespace ZOK
