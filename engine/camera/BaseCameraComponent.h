#pragma once
// Camera components. BaseCameraComponent turns an actor into a camera
// controller of the director: it registers when its actor loads, may make
// itself the main camera (at once when the template says so), and leaves the
// director when destroyed, which hands the main role at once to the next
// active camera of the director's stack. FixedCameraComponent looks at its
// actor from a fixed distance.
//
// Template records: BaseCameraComponent_Template stores startAsMainCamera
// (int), blendSpeed, blendSmoothing (floats); FixedCameraComponent_Template
// adds depth (float). The components store no instance field.
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/camera/ICameraController.h"

namespace ZOK {

class BaseCameraComponent_Template;
class FixedCameraComponent_Template;

class BaseCameraComponent : public ActorComponent, public ICameraController {
    ZOK_DECLARE_CLASS_CRC(BaseCameraComponent, ActorComponent)

public:
    BaseCameraComponent() {}
    // Leaves the director: unregistered, then out of the main stack with an
    // instant cut.
    ~BaseCameraComponent() override;

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Registers with the director; main at once with startAsMainCamera.
    void onActorLoaded(Pickable::HotReloadType type) override;

    f32 getCameraFocale() const override { return DefaultFocale; }
    void teleport(const Vec3d& point) override {}
    ObjectRef getActorRef() override;

    // Not 0: becomes the main camera; 0: leaves the main stack. Both with the
    // template's blend factors.
    void setAsMainCamera(int main);

    const BaseCameraComponent_Template* getBaseCameraTemplate() const;
};

class BaseCameraComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(BaseCameraComponent_Template, TemplateActorComponent)

public:
    BaseCameraComponent_Template() {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    i32 m_startAsMainCamera = 0;
    f32 m_blendSpeed = 0.05f;     // first weight-blending stage of setAsMainCamera
    f32 m_blendSmoothing = 0.03f; // second stage
};

class FixedCameraComponent : public BaseCameraComponent {
    ZOK_DECLARE_CLASS_CRC(FixedCameraComponent, BaseCameraComponent)
    ZOK_DECLARE_CREATE_NEW(FixedCameraComponent, MemoryId::mId_ConfigTemplate)

public:
    FixedCameraComponent() {}

    // The actor's position with the depth added to its z; zero without an
    // actor.
    Vec3d getCameraPosition() const override;
    // The template's depth.
    f32 getDepth() const override;

    const FixedCameraComponent_Template* getFixedCameraTemplate() const;
};

class FixedCameraComponent_Template : public BaseCameraComponent_Template {
    ZOK_DECLARE_CLASS_CRC(FixedCameraComponent_Template, BaseCameraComponent_Template)
    ZOK_DECLARE_CREATE_NEW(FixedCameraComponent_Template, MemoryId::mId_Factory)

public:
    FixedCameraComponent_Template() {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return FixedCameraComponent::GetClassCRCStatic(); }

    static constexpr f32 DefaultDepth = 10.f;

    f32 m_depth = DefaultDepth; // distance between the camera and its actor
};

} // namespace ZOK
