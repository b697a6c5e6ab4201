#pragma once
// Lists one actor while the detector is inside the main camera's view: the
// camera controller's actor, or the detector's own. Without a shape the
// actor's position is tested, with one its box at the actor's position. On
// a camera teleport frame the list keeps last frame's content. The disabled
// flag is not honoured.
#include "gameplay/triggers/ShapeDetectorComponent.h"

namespace ZOK {

class CameraDetectorComponent_Template : public ShapeDetectorComponent_Template {
    ZOK_DECLARE_CLASS_CRC(CameraDetectorComponent_Template, ShapeDetectorComponent_Template)
    ZOK_DECLARE_CREATE_NEW(CameraDetectorComponent_Template, MemoryId::mId_Factory)

public:
    // The shape detector's fields, then detectCameraActor.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    i32 m_detectCameraActor = 1;
};

class CameraDetectorComponent : public ShapeDetectorComponent {
    ZOK_DECLARE_CLASS_CRC(CameraDetectorComponent, ShapeDetectorComponent)
    ZOK_DECLARE_CREATE_NEW(CameraDetectorComponent, MemoryId::mId_Factory)

public:
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;

private:
    DetectedActorList m_kept; // last frame's list across a teleport frame
};

} // namespace ZOK
