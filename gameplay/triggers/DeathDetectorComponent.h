#pragma once
// Lists the link children tagged "DEATH" that answer EventQueryIsDead with
// dead, rebuilt every frame; in all-dead mode it lists them only once every
// tagged child is dead. Uses no shape. A trigger on the same actor turns
// the list into enter and exit events.
#include "gameplay/triggers/DetectorComponent.h"

namespace ZOK {

class LinkComponent;

class DeathDetectorComponent : public DetectorComponent {
    ZOK_DECLARE_CLASS_CRC(DeathDetectorComponent, DetectorComponent)
    ZOK_DECLARE_CREATE_NEW(DeathDetectorComponent, MemoryId::mId_Factory)

public:
    ~DeathDetectorComponent() override {}

    // The base's load, then the link component (a missing one is a data
    // error, reported once; the list then stays empty).
    void onActorLoaded(Pickable::HotReloadType type) override;
    void Update(f32 dt) override;

private:
    LinkComponent* m_link = nullptr;
};

// Serialised in this order: clearOnCheckpoint (the base's), allDead.
class DeathDetectorComponent_Template : public DetectorComponent_Template {
    ZOK_DECLARE_CLASS_CRC(DeathDetectorComponent_Template, DetectorComponent_Template)
    ZOK_DECLARE_CREATE_NEW(DeathDetectorComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return DeathDetectorComponent::GetClassCRCStatic(); }

    i32 m_allDead = 0;
};

} // namespace ZOK
