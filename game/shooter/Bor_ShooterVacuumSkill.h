#pragma once
// The shooter's suction weapon, embedded by value in its owner (the shooter
// player's controller, an enemy's vacuum behaviour) and driven by it: while
// on, it builds an outline of at most 15 points from a named polyline of
// the owner's current animation frame, registers it with the physics world
// as a wind zone, sends one VacuumStim over it a frame, accepts the actors
// that ask to be taken while its stack has room, pulls them to the mouth
// while they fade, and swallows them (parked, retired or disabled). Shoot
// pops the newest stack entry: the parked actor for the owner to launch, or
// a projectile spawned and launched here.
//
// Room: reserved units (actors being pulled) are counted apart from used
// units (stack entries); an actor's room is only taken when it is swallowed.
// Held slots are 10 references that stack entries name by index; a parked
// actor is always named by at least one entry, and the slot is emptied when
// the last entry naming it goes.
//
// Retiring an actor: one placed in the scene is disabled, one spawned at run
// time is destroyed.
//
// Main thread only: every call comes from the owner's update or events.
#include "core/container/SafeArray.h"
#include "core/id/StringID.h"
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PhysForceModifier.h"

namespace ZOK {

class AnimLightComponent;
class AnimatedComponent;
class Bor_EventShooterVacuumed;
class Bor_ShooterActorParameterComponent;
class CSerializerObject;
struct Bor_ShooterActorParameter_StackData;

// Cooked as one object group, in the order of the fields below (replace
// oldest is read before strength).
struct VacuumSkill_Template {
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    PhysForceModifier m_forceModifier; // its polyline name is the outline's source
    f32 m_aspirationTime = 0.2f;       // seconds to pull an actor in; also the fade time
    u32 m_stackCapacity = 5;           // units
    u32 m_fullThreshold = 5;           // isFull(0) from this many used units
    i32 m_replaceOldest = 0;           // room by dropping the oldest; every actor is taken
    f32 m_strength = 1.f;              // stim strength before the outline scale
    f32 m_openingTime = 0.5f;          // seconds
    f32 m_closingTime = 0.5f;          // seconds
    f32 m_loopTime = 3.f;              // seconds
    f32 m_coolDownTime = 2.f;          // seconds
};

class VacuumSkill {
public:
    static constexpr u32 MaxOutlinePoints = 15;
    static constexpr u32 HeldSlotCount = 10;
    static constexpr u32 NoSlot = 0xFFFFFFFFu;
    static constexpr u32 UnsetStackSize = 0xFFFFFFFFu;
    // Bound of the entries one swallow pushes (see processSwallowed).
    static constexpr u32 MaxProjectilePushes = 1024;

    struct VacuumedActor {
        ActorRef m_actor;
        f32 m_elapsed = 0.f; // seconds in the aspiration list
        u32 m_size = 1;      // units it is expected to take
        i32 m_done = 0;      // swallowed; never processed again
    };
    struct StackEntry {
        i32 m_kind = 0; // 0: the parked actor is the projectile; 1: a projectile is spawned
        u32 m_slot = NoSlot;
        u32 m_size = 1;
        StringID m_id;
    };
    typedef SafeArray<VacuumedActor, 8, MemoryId::mId_Gameplay> AspirationList;
    typedef SafeArray<StackEntry, 8, MemoryId::mId_Gameplay> Stack;

    VacuumSkill();
    VacuumSkill(const VacuumSkill&) = delete;
    VacuumSkill& operator=(const VacuumSkill&) = delete;
    // Unregisters the zone whenever an owner is set.
    virtual ~VacuumSkill();

    // --- set-up and switches ---
    // The animated component is kept as its light base (the polyline and
    // bone source).
    void initialize(Actor* owner, AnimatedComponent* animated, const VacuumSkill_Template* tmpl);
    void addVacuum();
    void removeVacuum();
    // Nonzero: every entry is removed with its actor retired first. Then the
    // lists, slots and counts are emptied (the zone stays as it was).
    void reset(int retire);

    // --- per frame, while on ---
    // Rebuilds the outline and sends one VacuumStim.
    void aspirate();
    void aspirationUpdate(f32 dt, const Vec3d& mouth);
    // The vacuum stopped: every actor still pulled is swallowed or released.
    void aspirationFinished();
    // Parked actors follow pos; a vanished one loses its slot and entry.
    void updateSpecificProjectiles(const Vec3d& pos);

    // --- requests and queries ---
    void processVacuumed(Bor_EventShooterVacuumed* event);
    // The parked actor of the newest entry for the owner to launch, or null.
    Actor* Shoot(const Vec3d& pos, const Vec2d& dir);
    bool isFull(int exact) const;
    bool isVacuumedActor(const ActorRef& actor) const;
    // World suction direction; pos gets the mouth (4-point outlines only).
    Vec2d getVacuumDirectionAndPos(Vec2d& pos) const;
    static Bor_ShooterActorParameterComponent* getActorShooterActorParamComponent(Actor* actor);
    static const Bor_ShooterActorParameter_StackData* getActorStackData(Actor* actor);

    // --- owner's reads and writes ---
    void setOutlineScale(f32 scale) { m_outlineScale = scale; }
    f32 getOutlineScale() const { return m_outlineScale; }
    f32 getOutlineLength() const { return m_outlineLength; }
    i32 isVacuumOn() const { return m_vacuumOn; }
    u32 getSwallowedTotal() const { return m_swallowedTotal; }
    i32 hasSwallowedThisFrame() const { return m_swallowedThisFrame; }
    u32 getUsedUnits() const { return m_usedUnits; }
    u32 getReservedUnits() const { return m_reservedUnits; }
    const AspirationList& getAspirationList() const { return m_aspiration; }
    const Stack& getStack() const { return m_stack; }
    const ActorRef& getHeldSlot(u32 slot) const { return m_held[slot]; }
    const VacuumSkill_Template* getTemplate() const { return m_template; }
    const PhysForceModifier_Instance& getForceZone() const { return m_forceZone; }
    Actor* getOwner() const { return m_owner; }

    // --- internal steps, public for their tests ---
    void updateVacuumShape();
    bool addVacuumedActor(Actor* actor);
    void processSwallowed(VacuumedActor& entry, int early);
    void stackFreeSpace(const u32& units);
    void stackRemoveAt(const u32& index, int retire);
    void removeSpecificProjectileAt(const u32& slot);
    // Test fixtures build a stack without swallowing.
    void pushEntryForTest(const StackEntry& entry, Actor* parked);

    // An actor the shooter mode is done with: one of the level's stored
    // content is disabled; one made at run time (spawned, or not
    // serialisable) is destroyed. Some actors made at run time are only
    // flagged as spawned (a text box's inline actors), so either mark says so.
    static void retireActor(Actor* actor);

private:
    u32 parkActor(Actor* actor);
    void pushEntry(const StackEntry& entry);
    // The slot's actor retired and the slot emptied.
    void retireSlot(u32 slot);
    bool slotNamedByStack(u32 slot) const;
    u32 largestEntrySize() const;
    // capacity - used (- reserved), taken as 0 unless positive.
    u32 freeUnits(bool withReserved) const;

    Actor* m_owner;
    AnimLightComponent* m_animComponent;
    PhysForceModifier_Instance m_forceZone;
    f32 m_outlineLength;
    ActorRef m_held[HeldSlotCount];
    f32 m_outlineScale;
    i32 m_vacuumOn;
    u32 m_swallowedTotal;
    AspirationList m_aspiration;
    Stack m_stack;
    u32 m_usedUnits;
    i32 m_swallowedThisFrame;
    u32 m_reservedUnits;
    const VacuumSkill_Template* m_template;
    Vec2d m_outlinePoints[MaxOutlinePoints]; // local frame, x scaled
    u32 m_outlinePointCount;
};

} // namespace ZOK
