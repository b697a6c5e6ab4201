#pragma once
// The room door: an area on the door's actor that starts the game manager's
// change-room sequence out of the room (a fade to black, then the world map)
// as soon as an armed door is touched by a player's collision shape. While
// loaded with its register flag the actor is the game manager's room door;
// the sequence into the room lands the players on it and disarms it, and
// the door arms itself again in the first checking frame in which nobody
// touches it, so that players who just arrived do not leave at once.
//
// The area test is shared with the land-of-the-dead portal
// (Bor_LandOfTheDeadTeleportComponent.h): rebuildArea scales the template
// shape into the component's own copy (a new shape only when the class
// changes), placeArea places it once a frame and touchingPlayer tests one
// player slot against it (a live player of the door's depth layer whose
// shape touches it).
//
// Bor_ChangeRoomDoorComponent_Template: the area (a polymorphic PhysShape,
// its class name under "NAME", made by the physics world's shape factory),
// the area's offset (Vec2d, in the actor's frame before scaling).
// The instance, in the data pass only (flags of 0xC3): the register flag
// (int, 1), the active flag (int, 1). The armed flag is run-time only.
//
// Main thread only.
#include "core/container/FixedArray.h"
#include "core/id/ObjectRef.h"
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/physics/PhysTypes.h"

namespace ZOK {

class Actor;
class PhysShape;

class Bor_ChangeRoomDoorComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ChangeRoomDoorComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ChangeRoomDoorComponent_Template, MemoryId::mId_Factory)

public:
    ~Bor_ChangeRoomDoorComponent_Template() override;
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    PhysShape* m_shape = nullptr; // owned
    Vec2d m_shapeOffset = Vec2d(0.f, 0.f);
};

class Bor_ChangeRoomDoorComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ChangeRoomDoorComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ChangeRoomDoorComponent, MemoryId::mId_Factory)

public:
    // The touching players a frame remembers; more are counted, not kept.
    static constexpr u32 MaxTouching = 32;
    // The contacts one player's shape may give against the area.
    static constexpr u32 MaxContacts = 15;

    ~Bor_ChangeRoomDoorComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorClearComponents() override;
    void onActorRemovedFromScene(Scene* scene, int destroy) override;
    // While no game-manager sequence runs and the door is active: the area
    // rebuilt, then the players tested.
    void Update(f32 dt) override;
    void validate(int& valid) override { valid = 1; }

    // Back to the map (the change-room sequence, leaving); the game manager
    // refuses it without a registered door or while it already runs.
    void activate();

    bool isArmed() const { return m_armed != 0; }
    void setArmed(int armed) { m_armed = armed ? 1 : 0; }
    i32 getRegisterAsRoomDoor() const { return m_registerAsRoomDoor; }
    void setRegisterAsRoomDoor(i32 on) { m_registerAsRoomDoor = on ? 1 : 0; }
    i32 isActive() const { return m_active; }
    void setActive(i32 on) { m_active = on ? 1 : 0; }
    const PhysShape* getScaledShape() const { return m_scaledShape; }
    typedef FixedArray<ObjectRef, MaxTouching> TouchingList;
    // The players that touched the area in the last checked frame (the
    // first 32).
    const TouchingList& getTouching() const { return m_touching; }
    u32 getActivations() const { return m_activations; }

    // The template shape scaled by the actor's 2D scale into scaled, which
    // is made anew (through the physics world's shape factory) only when it
    // is missing or of another class. No template shape: scaled is deleted.
    static void rebuildArea(const PhysShape* shape, PhysShape*& scaled, const Actor& actor);
    // The area's centre: the offset times the actor's x scale, negated when
    // the actor is flipped, turned by its angle, from its position.
    static Vec2d areaPosition(const Actor& actor, const Vec2d& offset);
    // The area's box placed at pos and the actor's angle.
    static AABB areaBox(const Actor& actor, const PhysShape& area, const Vec2d& pos);
    // The area placed for one frame's test: its box and its sweep at pos and
    // the door's angle, made once for every player slot, and the contacts
    // of the slot being tested (one container for the frame: it is large,
    // and only whether it holds any is read).
    struct PlacedArea {
        AABB box;
        PhysSweepInfo sweep;
        PhysContactsContainer contacts;
    };
    static void placeArea(const Actor& door, const PhysShape& area, const Vec2d& pos, PlacedArea& out);
    // The actor of player slot index when that player is active and alive,
    // its actor stands in the door's depth layer and its collision shape
    // (EventQueryPhysShape) touches the placed area; null otherwise.
    static Actor* touchingPlayer(u32 index, const Actor& door, PlacedArea& area);

private:
    const Bor_ChangeRoomDoorComponent_Template* getDoorTemplate() const;
    void unregisterDoor();
    void triggerActors();

    PhysShape* m_scaledShape = nullptr;
    TouchingList m_touching;
    i32 m_registerAsRoomDoor = 1;
    i32 m_active = 1;
    i32 m_armed = 1;
    u32 m_activations = 0;
};

} // namespace ZOK
