#pragma once
// What the camera director needs of a camera: where it puts the camera, its
// field of view and depth, and a few hooks. Camera components and scripted
// camera moves implement it and register with the director
// (CameraControllerManager::registerCameraController).
#include "core/id/ObjectRef.h"
#include "core/math/Vec3d.h"
#include "core/types.h"

namespace ZOK {

class CameraModifierComponent;
class Event;

class ICameraController {
public:
    // pi/4: the focale of a controller that does not choose one.
    static constexpr f32 DefaultFocale = 0.7853982f;

    virtual ~ICameraController() {}

    // Where the controller puts the camera (x, y and the camera's own z).
    virtual Vec3d getCameraPosition() const = 0;
    // Vertical field of view, radians.
    virtual f32 getCameraFocale() const { return DefaultFocale; }
    // Distance from the camera to the plane it frames.
    virtual f32 getDepth() const = 0;
    // Jumps at once to frame the point, dropping all smoothing.
    virtual void teleport(const Vec3d& point) {}
    // The actor that carries the controller; the invalid reference for none.
    virtual ObjectRef getActorRef() { return ObjectRef(); }
    virtual void onCameraEvent(Event* event) {}
    // Per-frame update with the frame time, before the director blends.
    virtual void onManagerUpdate(f32 dt) {}
    // Not 0: active whatever its actor does.
    virtual int isAlwaysActive() { return 0; }
    // The modifier zone the controller obeys now, or null.
    virtual CameraModifierComponent* getCameraModifier() const { return nullptr; }
};

} // namespace ZOK
