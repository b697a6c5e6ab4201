#pragma once
// Turns events into other events without code: the template lists relays,
// each naming an input event class and an output event. When the actor
// receives an event of an input class (or one derived from it), the relay
// sends its output, at once or after a delay, to the actor itself, to the
// children of its link component and to the event manager's listeners, as
// its flags say. The component also forwards EventActivate to the link
// children, so that a relay placed between a trigger and its targets passes
// activation on.
//
// The same output copy is sent every time: receivers see its fields as the
// last input left them. A guard per relay keeps an output that comes back
// to the same relay from being sent again; one for activation does the
// same for EventActivate coming back through the link graph.
#include "core/container/Vector.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Event;
class LinkComponent;

// One relay of the template; it owns both prototypes.
struct RelayData {
    RelayData() = default;
    ~RelayData();
    RelayData(const RelayData&) = delete;
    RelayData& operator=(const RelayData&) = delete;
    RelayData(RelayData&& other) noexcept;
    RelayData& operator=(RelayData&& other) noexcept;

    // One object with the fields in this order: input, output (each its
    // class CRC under "NAME" then its own fields), delay, self, children,
    // broadcast, sender-is-self, sender-is-activator.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

    Event* m_eventIn = nullptr;  // owned; null for a class the factory does not make
    Event* m_eventOut = nullptr; // owned
    f32 m_delay = 0.f;
    i32 m_senderIsSelf = 0;
    i32 m_senderIsActivator = 0;
    i32 m_relayToSelf = 1;
    i32 m_relayToChildren = 1;
    i32 m_broadcast = 0;
};

typedef Vector<RelayData, MemoryId::mId_Vector> RelayDataList;

class RelayEventComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(RelayEventComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(RelayEventComponent_Template, MemoryId::mId_Factory)

public:
    // The relays: a count, checked against the bytes left before the list
    // grows, then each relay as an object.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    const RelayDataList& getRelays() const { return m_relays; }
    RelayDataList& getRelays() { return m_relays; }

    // Least bytes of one relay: two class words, the delay and five flags.
    static constexpr u32 RelayMinBytes = 28;

private:
    RelayDataList m_relays;
};

class RelayEventComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(RelayEventComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(RelayEventComponent, MemoryId::mId_Factory)

public:
    // A relay at run time: copies of the template's prototypes.
    struct Relay {
        RelayEventComponent* m_owner = nullptr; // set when both copies exist
        const RelayData* m_template = nullptr;
        Event* m_in = nullptr;  // owned
        Event* m_out = nullptr; // owned
        f32 m_timer = -1.f;     // -1 when idle
        i32 m_guard = 0;
    };

    RelayEventComponent() : m_link(nullptr), m_activationGuard(0) {}
    ~RelayEventComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Pending delays count down; a relay fires once its timer is negative.
    void Update(f32 dt) override;
    // Finds the link component (and then listens to EventActivate), builds
    // the relays and listens to each input class whose relay has both
    // copies.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void validate(int& valid) override { valid = 1; }

    const Vector<Relay, MemoryId::mId_Vector>& getRelays() const { return m_relays; }
    LinkComponent* getLinkComponent() const { return m_link; }

private:
    void clearRelays();
    void relay(Relay& relay);

    LinkComponent* m_link;
    Vector<Relay, MemoryId::mId_Vector> m_relays;
    i32 m_activationGuard;
};

} // namespace ZOK
