#pragma once
// The demo's order givers for a friendly ground character
// (Bor_FriendlyAIComponent), the level actors that answer its next-order
// query. Two roles:
// - a box: its actor's trigger tells it when a player enters; the first
//   entry sends its first linked actor (the friend) a "goto" order with
//   the box as sender and an arrival distance of 0, so the friend asks it
//   at once what follows; the box answers with the next order of its
//   second linked actor (the marker).
// - a marker: it holds a list of orders (each its word, wait mode and
//   range) given in turn with the marker as sender. While the friend (its
//   first linked actor) is locked to its next order and that order's
//   sender is the marker, the marker sends it that order as soon as the
//   friend is within radius of it; it answers the friend's query with the
//   order after it, and once the list is done no more.
//
// DemoOrderMarkerComponent_Template's fields: role (0 box, 1 marker),
// distance (the orders' arrival distance), radius, then the orders (a
// counted list of word, wait mode, range). Main thread only.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Actor;
class Bor_EventAIOrder;

class DemoOrderMarkerComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(DemoOrderMarkerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(DemoOrderMarkerComponent, MemoryId::mId_ConfigTemplate)

public:
    enum Role : i32 { Role_Box = 0, Role_Marker = 1 };

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void Update(f32 dt) override;

    // The marker's next order into order, its own actor the sender; false
    // once its list is done (or for a box).
    bool fillNextOrder(Bor_EventAIOrder& order) const;
    // Orders sent (the box's goto, the marker's list) and queries answered.
    u32 getSent() const { return m_sent; }
    u32 getAnswered() const { return m_answered; }
    u32 getNextIndex() const { return m_next; }

private:
    Actor* linked(u32 index) const;

    u32 m_next = 0; // the marker's next order
    u32 m_sent = 0;
    u32 m_answered = 0;
    bool m_entered = false;
};

class DemoOrderMarkerComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(DemoOrderMarkerComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(DemoOrderMarkerComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    struct Order {
        StringID m_word;
        i32 m_waitMode = 0;
        f32 m_range = 3.f;
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    };

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return DemoOrderMarkerComponent::GetClassCRCStatic(); }

    i32 m_role = DemoOrderMarkerComponent::Role_Marker;
    f32 m_distance = 0.3f;
    f32 m_radius = 1.5f;
    Vector<Order, MemoryId::mId_Vector> m_orders;
};

} // namespace ZOK
