#pragma once
// Links actors without a path between them: parents and children meet on a
// named channel, wherever they are loaded. Every child listens game-wide; a
// parent, when first active, broadcasts a query on its channel, each child
// there answers it with EventVirtualLinkChildQuery, and the parent keeps the
// answering actors. Events of the template's listed classes (exact class,
// not derived ones) that reach the parent are then wrapped in
// EventVirtualLinkBroadcast and sent to those actors, which unwrap them for
// their own actor. Children that appear after the query are found only when
// the parent loads again. A component that is both parent and child does
// both and ignores its own broadcasts; while it forwards, it does not
// forward again what comes back to it.
//
// Template record: channel (StringID), is parent, is child (32-bit bools),
// the broadcast list (a count, then per event its class CRC under "NAME"
// and its fields). Instance record (any of 0xC3): the channel override.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class VirtualLinkComponent_Template;

class VirtualLinkComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(VirtualLinkComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(VirtualLinkComponent, MemoryId::mId_Factory)

public:
    typedef SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray> RefList;

    VirtualLinkComponent() {}
    // Stops listening to the game-wide broadcasts.
    ~VirtualLinkComponent() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    // A parent asks for its children once.
    void onBecomeActive() override;
    void onEvent(Event* event) override;
    void validate(int& valid) override { valid = 1; }

    // Parents only, once per load.
    void requestChildren();
    // Parents only: the event wrapped and delivered to every child that
    // still exists, in list order.
    void broadcastEventToChildren(Event* event);
    // A game-wide EventVirtualLinkBroadcast with these values.
    static void broadcastEventToChannel(const ObjectRef& broadcaster, const StringID& channel, Event* event,
                                        int queryFlag);

    // The override when valid, else the template's channel.
    StringID getChannel() const;
    bool isParent() const;
    bool isChild() const;
    const StringID& getChannelOverride() const { return m_channelOverride; }
    void setChannelOverride(const StringID& channel) { m_channelOverride = channel; }
    const RefList& getChildren() const { return m_children; }
    const RefList& getParents() const { return m_parents; }
    const ObjectRef& getLastBroadcaster() const { return m_lastBroadcaster; }
    bool childrenRequested() const { return m_childrenRequested != 0; }
    const VirtualLinkComponent_Template* getVirtualLinkTemplate() const;

private:
    StringID m_channelOverride;
    ObjectRef m_lastBroadcaster;
    RefList m_children;
    i32 m_childrenRequested = 0;
    RefList m_parents;
    i32 m_forwarding = 0;      // inside broadcastEventToChildren
    i32 m_listeningGlobal = 0; // registered with the event manager
};

class VirtualLinkComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(VirtualLinkComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(VirtualLinkComponent_Template, MemoryId::mId_Factory)

public:
    VirtualLinkComponent_Template() {}
    ~VirtualLinkComponent_Template() override;
    VirtualLinkComponent_Template(const VirtualLinkComponent_Template&) = delete;
    VirtualLinkComponent_Template& operator=(const VirtualLinkComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return VirtualLinkComponent::GetClassCRCStatic(); }

    StringID m_channel;
    i32 m_isParent = 0;
    i32 m_isChild = 1;
    Vector<Event*, MemoryId::mId_Vector> m_broadcastList; // owned; only the classes matter
};

} // namespace ZOK
