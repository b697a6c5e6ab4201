#pragma once
// One costume of the costume room, an actor on its pedestal: locked and
// hidden, shown as the next costume to earn, available, or in use by a
// player (its animation per state). A player who walks into an available
// costume's shape takes it: when an inactive player slot already holds
// the costume's identity the two slots swap; otherwise the costume's
// characters are spawned and replace the player's, and the player takes the
// costume's identity. Either way the player keeps its HUD slot. The costume
// registers with the room's manager (Bor_PlayerCostumeManagerComponent),
// which decides from the rescued Brizzles what is available.
//
// Template only (no instance record, nothing in checkpoints). Main thread
// only.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/types.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/Spawner.h"
#include "engine/actors/TemplateActorComponent.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {

class Actor;
class AnimLightComponent;
class Bor_PlayerCostumeComponent_Template;
class Bor_PlayerCostumeManagerComponent;
class PhysShape;

// A costume's state, in the order it is earned.
enum CostumeState : u32 {
    CostumeState_Locked = 0,    // hidden
    CostumeState_Shown = 1,     // the next costume to earn
    CostumeState_Available = 2, // a player may take it
    CostumeState_Used = 3,      // a player slot wears it
};

class Bor_PlayerCostumeComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_PlayerCostumeComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_PlayerCostumeComponent, MemoryId::mId_Factory)

public:
    ~Bor_PlayerCostumeComponent() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    bool keepAlive() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorClearComponents() override;
    void onEvent(Event* event) override;

    // The room's manager (through the game manager's reference), or null.
    static Bor_PlayerCostumeManagerComponent* getManager();
    CostumeState calculateState() const;
    void setState(CostumeState state);
    void updateNewIcon();
    void scaleShape();
    Vec2d getShapePos() const;
    // The costume's characters spawned in its scene; false when its identity
    // gives none for the current screen.
    bool spawnPlayerActors();
    // The player characters inside the shape this frame; a new one takes
    // the costume.
    void triggerActors();
    // The player takes the costume (or swaps with the slot that wears it).
    // False when nothing changed (no spawned character).
    bool applyCostume(Player& player, Actor& character);

    const StringID& getCostumeId() const;
    CostumeState getState() const { return m_costumeState; }
    const Vector<ObjectRef>& getTouchingActors() const { return m_touchingActors; }
    u32 getAppliedCount() const { return m_appliedCount; }

private:
    const Bor_PlayerCostumeComponent_Template* tpl() const;
    void releaseSpawned();

    AnimLightComponent* m_animComponent = nullptr;
    Vector<Player::RegisteredActor> m_costumeActors;
    Vector<ObjectRef> m_touchingActors;
    CostumeState m_costumeState = CostumeState_Locked;
    PhysShape* m_shape = nullptr; // owned; the template's scaled by the actor's
    SpawneeGenerator m_effectSpawner;
    ObjectRef m_newIcon;
    i32 m_registered = 0;
    u32 m_appliedCount = 0;
};

class Bor_PlayerCostumeComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_PlayerCostumeComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_PlayerCostumeComponent_Template, MemoryId::mId_Factory)

public:
    ~Bor_PlayerCostumeComponent_Template() override;
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_PlayerCostumeComponent::GetClassCRCStatic(); }

    // In the record's order.
    Path m_newIconPath;
    Vec3d m_newIconOffset = Vec3d(0.f, 0.f, 0.f); // x, y turned with the actor; z added to its depth
    StringID m_costumeId;                         // the identity it gives
    StringID m_lockedAnim;
    StringID m_shownAnim;
    StringID m_availableAnim;
    StringID m_usedAnim;
    Path m_changeEffectPath;
    PhysShape* m_shape = nullptr; // owned; by class name
    Vec2d m_shapeOffset = Vec2d(0.f, 0.f);
};

} // namespace ZOK
