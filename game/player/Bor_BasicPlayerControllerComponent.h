#pragma once
// The game's layer over the engine's player controller, base of the platform
// hero's controller: the death drop. While a hero is dead and still holds
// collectibles in the level he loses them one at a time, on a repeating
// cycle of weighted drop slots; each lost collectible is spawned near him
// and launched away.
//
// Main thread only.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "engine/actors/Spawner.h"
#include "gameplay/player/PlayerControllerComponent.h"

namespace ZOK {

class Bor_BasicPlayerControllerComponent_Template;

// One drop slot of the cycle: its length, the direction the collectible
// leaves in and how far from the hero it appears.
struct DeathDropEntry {
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    f32 m_weight = 1.f;
    Angle m_angle;
    f32 m_distance = 1.f;
};

class Bor_BasicPlayerControllerComponent : public PlayerControllerComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BasicPlayerControllerComponent, PlayerControllerComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BasicPlayerControllerComponent, MemoryId::mId_Factory)

public:
    // A slot of the cycle: its entry, the running total of the weights up to
    // and including it, and the unit vector of its angle.
    struct GletDrop {
        const DeathDropEntry* m_entry;
        f32 m_threshold;
        Vec2d m_launchDir;
    };
    typedef SafeArray<GletDrop*, 8, MemoryId::mId_Gameplay> DropList;

    Bor_BasicPlayerControllerComponent();
    ~Bor_BasicPlayerControllerComponent() override;

    // The engine controller's, then the drop slots; an animated sibling
    // reports its bone data as always there.
    void onActorLoaded(Pickable::HotReloadType hotReload) override;

    // Declares the drop actor with the spawner and builds the slots (once).
    void initializeDeathDropGlet();
    void destroyDeathDropGlet();
    // Advances the drop cycle; drops at most one collectible.
    void updateDeathDropGlet(f32 dt);
    // Spawns one collectible at the slot's place and launches it.
    virtual void deathSpawnGlet(const GletDrop* slot);

    const Bor_BasicPlayerControllerComponent_Template* getBasicTemplate() const;
    const DropList& getDropSlots() const { return m_dropSlots; }
    f32 getDropTimer() const { return m_dropTimer; }
    void setDropTimer(f32 t) { m_dropTimer = t; }
    f32 getDropCycle() const { return m_dropCycle; }
    const SpawneeGenerator& getDropSpawner() const { return m_dropSpawner; }

private:
    // Where a clock stands in the cycle of length w; 0 outside (0, w).
    static f32 dropPhase(f32 clock, f32 w);

    SpawneeGenerator m_dropSpawner;
    f32 m_dropTimer;
    f32 m_dropCycle;
    DropList m_dropSlots; // owned records
};

// Fields after the engine controller's: the drop slots (a count, then one
// record per slot: weight, angle, distance), then the drop actor's path.
class Bor_BasicPlayerControllerComponent_Template : public PlayerControllerComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BasicPlayerControllerComponent_Template, PlayerControllerComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BasicPlayerControllerComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_BasicPlayerControllerComponent::GetClassCRCStatic(); }

    Vector<DeathDropEntry> m_deathDrops; // the slots of one cycle, in order
    Path m_deathDropActorPath;           // spawned for each dropped collectible
};

} // namespace ZOK
