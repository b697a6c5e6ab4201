#pragma once
// A cage stone shows the saved progress of one of the level's cages: when
// the level's saved record says that cage was broken, the stone spawns a
// row of actors from a template path, centred on itself, one more than the
// cage's index, each facing left or right at random. It reads the record
// through the game manager and never changes it. The same actors are
// enabled and disabled with the stone and destroyed with it; a cage broken
// after the stone first became active shows only on the next level load.
//
// Bor_CageStoneComponent_Template's fields: cage index (0xFFFFFFFF: none),
// spawn path, spawn spacing (the path before the spacing). No instance
// record. Main thread only.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/Spawner.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Bor_CageStoneComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_CageStoneComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_CageStoneComponent_Template, MemoryId::mId_Factory)

public:
    static constexpr u32 NoCage = 0xFFFFFFFFu;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    u32 m_cageIndex = NoCage; // bit of the level's broken-cage mask
    Path m_spawnPath;
    f32 m_spawnSpacing = 1.f; // horizontal distance between spawned actors
};

class Bor_CageStoneComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_CageStoneComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_CageStoneComponent, MemoryId::mId_Factory)

public:
    // The broken-cage mask holds this many cages: an index from it on never
    // reads as broken, so it spawns nothing and reserves nothing.
    static constexpr u32 MaskBits = 32;

    Bor_CageStoneComponent() = default;
    // Every spawned actor still there is asked to destroy itself.
    ~Bor_CageStoneComponent() override;

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;

    // The row for a stone at x: the actors' count and the first and last x.
    static void computeRow(u32 cageIndex, f32 spacing, f32 x, u32& count, f32& startX, f32& endX);

    u32 getSpawnCount() const { return m_spawnCount; }
    f32 getRowStartX() const { return m_rowStartX; }
    f32 getRowEndX() const { return m_rowEndX; }
    const Vector<ActorRef, MemoryId::mId_Vector>& getSpawned() const { return m_spawned; }

private:
    const Bor_CageStoneComponent_Template* getStoneTemplate() const;

    SpawneeGenerator m_spawnGenerator;
    Vector<ActorRef, MemoryId::mId_Vector> m_spawned;
    u32 m_spawnCount = 0;
    f32 m_rowStartX = 0.f;
    f32 m_rowEndX = 0.f;
};

} // namespace ZOK
