#pragma once
// A platform that switches between two tween sets by whether anybody uses
// its polylines: when an actor stands on or hangs from it, its occupied set
// plays (spikes pushed out, say); when the last one has left, its vacated
// set. A running set is never interrupted: once it has ended the platform
// answers the users there are then.
//
// Bor_SpikyPlatformAIComponent_Template's record: the occupied set and the
// vacated set (StringIDs, 0x26E6BA08 and 0xD6E10CAC). The component stores
// no field; it counts as empty at load. Main thread only.
#include "core/id/StringID.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class PolylineComponent;
class TweenComponent;

class Bor_SpikyPlatformAIComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SpikyPlatformAIComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SpikyPlatformAIComponent_Template, MemoryId::mId_Factory)

public:
    static constexpr u32 DefaultOccupiedSet = 0x26E6BA08u;
    static constexpr u32 DefaultVacatedSet = 0xD6E10CACu;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    StringID m_occupiedSet = StringID(DefaultOccupiedSet);
    StringID m_vacatedSet = StringID(DefaultVacatedSet);
};

class Bor_SpikyPlatformAIComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SpikyPlatformAIComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SpikyPlatformAIComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void Update(f32 dt) override;

    i32 isEmpty() const { return m_empty; }
    // Occupied and vacated sets played since the start of the run, by every
    // platform (the program's closing report).
    static u32 getOccupiedCount() { return s_occupiedCount; }
    static u32 getVacatedCount() { return s_vacatedCount; }

private:
    TweenComponent* m_tween = nullptr;
    PolylineComponent* m_polyline = nullptr;
    i32 m_empty = 1;

    static u32 s_occupiedCount;
    static u32 s_vacatedCount;
};

} // namespace ZOK
