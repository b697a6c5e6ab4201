#pragma once
// The costume room's manager: the price of each costume in rescued Brizzles,
// and the costume actors of the room, which register with it. It tells the
// costumes which are available and which is the next to earn.
//
// Template only (the price list); nothing in checkpoints. Main thread only.
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/serialize/SerializerObject.h"
#include "core/types.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Actor;
class Bor_PlayerCostumeManagerComponent_Template;

class Bor_PlayerCostumeManagerComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_PlayerCostumeManagerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_PlayerCostumeManagerComponent, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorClearComponents() override;

    void registerCostume(ObjectRef costume);
    void unregisterCostume(ObjectRef costume);
    bool isCostumeAvailable(const StringID& id) const;
    // Among the costumes priced above the Brizzle count, the nearest (the
    // first listed on a tie); its id and list index, or the invalid id and
    // -1.
    StringID getIdNextCostumeAvailable(i32& index) const;
    bool isCostumeShown(const StringID& id) const;
    // The registered costume actor of the next costume and its price; null
    // when none.
    Actor* getNextCostumeAvailable(u32& price) const;
    // The costumes available at the current count (the world map's count of
    // what the room offers).
    u32 getAvailableCostumeCount() const;

    const Vector<ObjectRef>& getCostumes() const { return m_costumes; }

private:
    const Bor_PlayerCostumeManagerComponent_Template* tpl() const;

    Vector<ObjectRef> m_costumes;
};

class Bor_PlayerCostumeManagerComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_PlayerCostumeManagerComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_PlayerCostumeManagerComponent_Template, MemoryId::mId_Factory)

public:
    // One costume's price: an object block of its identity and its price.
    struct CostumeInfo {
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
        void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

        StringID m_id;
        u32 m_price = 0; // rescued Brizzles needed
    };

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_PlayerCostumeManagerComponent::GetClassCRCStatic(); }

    // The price of a costume, or null when the list has none.
    const CostumeInfo* find(const StringID& id) const;

    Vector<CostumeInfo> m_costumes;
};

// A price count read from the data is checked against the bytes left: each
// price takes its identity and its price.
namespace SerializerDetail {
template <>
struct MinBytes<Bor_PlayerCostumeManagerComponent_Template::CostumeInfo> {
    static constexpr u32 value = 8;
};
} // namespace SerializerDetail

} // namespace ZOK
