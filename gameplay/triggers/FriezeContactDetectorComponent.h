#pragma once
// Lists the actors that stand on (are stuck to) or hang from the friezes
// linked to its actor. It registers its actor as an event listener on those
// friezes, which forward every event they receive, and keeps its list from
// the sticking and hanging events that characters send them. The list
// lives across frames and changes only through events.
#include "gameplay/triggers/DetectorComponent.h"

namespace ZOK {

class Frise;
class LinkComponent;
class ObjectPath;

class FriezeContactDetectorComponent : public DetectorComponent {
    ZOK_DECLARE_CLASS_CRC(FriezeContactDetectorComponent, DetectorComponent)
    ZOK_DECLARE_CREATE_NEW(FriezeContactDetectorComponent, MemoryId::mId_Factory)

public:
    ~FriezeContactDetectorComponent() override {}

    bool needsUpdate() const override { return false; }
    // Registers for its events, then on every linked frieze. An actor
    // without a link component keeps an empty list (a data error, reported
    // once).
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorClearComponents() override { clear(); }
    void onEvent(Event* event) override;

    // The actor leaves the listener list of every linked frieze.
    void clear();
    // Listed unless it does not resolve, is of another faction than the
    // template's, or (without includeDead) answers dead; never twice.
    void checkAdd(const ActorRef& actor);
    // The last entry takes its place.
    void checkRemove(const ActorRef& actor);

private:
    Frise* resolveFrieze(const ObjectRef& ref) const;
    Frise* resolveFrieze(const ObjectPath& path) const;
    void addListener(Frise* frieze);
    void removeListener(Frise* frieze);

    LinkComponent* m_link = nullptr;
};

// Serialised in this order (clearOnCheckpoint is not in the record and
// stays 1): faction, includeDead, detectHanging.
class FriezeContactDetectorComponent_Template : public DetectorComponent_Template {
    ZOK_DECLARE_CLASS_CRC(FriezeContactDetectorComponent_Template, DetectorComponent_Template)
    ZOK_DECLARE_CREATE_NEW(FriezeContactDetectorComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return FriezeContactDetectorComponent::GetClassCRCStatic(); }

    u32 m_faction = 0xFFFFFFFFu; // all ones: any faction
    i32 m_includeDead = 0;
    i32 m_detectHanging = 1;
};

} // namespace ZOK
