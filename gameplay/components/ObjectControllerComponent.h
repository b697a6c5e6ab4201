#pragma once
// Controllers make other level objects follow their owner as if rigidly
// attached to it, without reparenting them in the data. Every frame the
// rigid move that takes the owner from its initial placement to its current
// one is applied to each controlled object's initial placement: objects are
// placed absolutely, never step by step, and scale plays no part.
//
// ObjectControllerComponentUtils holds what the three controllers share
// (object, frieze and sub-scene controllers). ObjectControllerComponent
// controls its link children that resolve relative to the owner: actors
// (adopted by the owner's binding) and dynamic friezes (which list it as a
// controller and receive the transform). Its template adds no field to the
// link template; its instance record is the link record.
#include "core/math/Matrix44.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

class Frise;
class Pickable;

class ObjectControllerComponentUtils {
public:
    // out = inverse(initial) x current: current is the controller's placement
    // matrix, initial the same built from its world initial rotation and
    // position. An initial matrix of determinant exactly 0 counts as the
    // identity.
    static void computeControllerMatrixFromControllerActor(Matrix44& out, const Pickable* controller);
    // Places the pickable at m applied to its world initial position, turned
    // to the direction m gives its world initial rotation, through its own
    // rotate (no pivot) and offsetPosition.
    static void applyMatrixToPickable(const Matrix44& m, Pickable* pickable);
    // A dynamic frieze records m (and applies it when apply is non-zero);
    // any other frieze is left alone.
    static void applyMatrixToDynamicFrieze(const Matrix44& m, Frise* frieze, int apply);
    // m applied to a point (row vector, with the translation).
    static Vec3d transformPoint(const Matrix44& m, const Vec3d& p);
};

class ObjectControllerComponent : public LinkComponent {
    ZOK_DECLARE_CLASS_CRC(ObjectControllerComponent, LinkComponent)
    ZOK_DECLARE_CREATE_NEW(ObjectControllerComponent, MemoryId::mId_Factory)

public:
    ObjectControllerComponent() {}

    bool needsUpdate() const override { return true; }
    // The link loading, then (normal loads only) every child resolved
    // relative to the owner is bound; listens to EventOnLink.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // Links made or removed bind or unbind their object.
    void onEvent(Event* event) override;
    // The owner's move applied to every relatively resolved child.
    void Update(f32 dt) override;

    // With bind set the owner joins the frieze's controller list (once);
    // with bind 0 it leaves it (the last entry takes its place).
    void bindChildFrieze(Frise* frieze, int bind);
};

class ObjectControllerComponent_Template : public LinkComponent_Template {
    ZOK_DECLARE_CLASS_CRC(ObjectControllerComponent_Template, LinkComponent_Template)
    ZOK_DECLARE_CREATE_NEW(ObjectControllerComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return ObjectControllerComponent::GetClassCRCStatic(); }
};

} // namespace ZOK
