#pragma once
// A trigger that also sends events on named animation markers, with its
// own actor as activator and regardless of its one-shot state or the
// disabled flag.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "gameplay/triggers/TriggerComponent.h"

namespace ZOK {

class AnimLightComponent;

// A marker name and the event it sends; the event is owned.
struct MarkerEvent {
    MarkerEvent() = default;
    ~MarkerEvent();
    MarkerEvent(const MarkerEvent&) = delete;
    MarkerEvent& operator=(const MarkerEvent&) = delete;
    MarkerEvent(MarkerEvent&& other) noexcept { *this = static_cast<MarkerEvent&&>(other); }
    MarkerEvent& operator=(MarkerEvent&& other) noexcept;

    // marker, event (class CRC under "NAME", then its record).
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

    StringID m_marker;
    Event* m_event = nullptr;
};

class AnimMarkerTriggerComponent_Template : public TriggerComponent_Template {
    ZOK_DECLARE_CLASS_CRC(AnimMarkerTriggerComponent_Template, TriggerComponent_Template)
    ZOK_DECLARE_CREATE_NEW(AnimMarkerTriggerComponent_Template, MemoryId::mId_Factory)

public:
    // Least bytes of one marker event: the name and a class word.
    static constexpr u32 MarkerEventMinBytes = 8;

    // The trigger's fields, then markerEvents.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    Vector<MarkerEvent, MemoryId::mId_Vector> m_markerEvents;
};

class AnimMarkerTriggerComponent : public TriggerComponent {
    ZOK_DECLARE_CLASS_CRC(AnimMarkerTriggerComponent, TriggerComponent)
    ZOK_DECLARE_CREATE_NEW(AnimMarkerTriggerComponent, MemoryId::mId_Factory)

public:
    struct Entry {
        StringID m_marker;
        Event* m_event; // owned copy
    };

    AnimMarkerTriggerComponent() = default;
    ~AnimMarkerTriggerComponent() override;

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

    u32 getEntryCount() const { return m_entries.size(); }
    const Entry& getEntry(u32 i) const { return m_entries[i]; }

private:
    void clearEntries();

    AnimLightComponent* m_animLight = nullptr;
    SafeArray<Entry, 4, MemoryId::mId_SafeArray> m_entries;
};

} // namespace ZOK
