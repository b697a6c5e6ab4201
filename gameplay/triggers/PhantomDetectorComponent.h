#pragma once
// Lists the actors whose phantoms (of the filter 4) the detection shape
// touches, one query a frame, once per actor, with the faction and dead
// filters of the template; never its own actor.
#include "gameplay/triggers/ShapeDetectorComponent.h"

namespace ZOK {

class PhantomDetectorComponent_Template : public ShapeDetectorComponent_Template {
    ZOK_DECLARE_CLASS_CRC(PhantomDetectorComponent_Template, ShapeDetectorComponent_Template)
    ZOK_DECLARE_CREATE_NEW(PhantomDetectorComponent_Template, MemoryId::mId_Factory)

public:
    // The shape detector's fields, then faction, includeDead.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    u32 m_faction = 0xFFFFFFFFu;
    i32 m_includeDead = 0;
};

class PhantomDetectorComponent : public ShapeDetectorComponent {
    ZOK_DECLARE_CLASS_CRC(PhantomDetectorComponent, ShapeDetectorComponent)
    ZOK_DECLARE_CREATE_NEW(PhantomDetectorComponent, MemoryId::mId_Factory)

public:
    void Update(f32 dt) override;
};

} // namespace ZOK
