/*
 * Makes linked objects follow an owner by applying one matrix, the owner's move since its initial
 * placement, to where each object started. The utility class builds that matrix and applies it to
 * actors or friezes. The component binds its children on load, keeps the bindings current through
 * link events, and passes the matrix on in every update. Because results come from initial
 * placements, rounding errors do not build up from frame to frame.
 */
#include "gameplay/components/ObjectControllerComponent.h"

#include <cmath>
#include <cstring>

#include "engine/actors/Actor.h"
#include "engine/actors/ActorBind.h"
#include "engine/events/ActorEvents.h"
#include "engine/frieze/Frise.h"
#include "engine/scene/SceneObjectPathUtils.h"

namespace ZOK {

// --- shared placement -------------------------------------------------------------

namespace {

// Rotation about z by angle, then the translation: what
// Pickable::computePlacementMatrix builds from the current placement.
Matrix44 placementMatrix(f32 angle, const Vec3d& pos) {
    Matrix44 m = MatrixIdentity;
    const f32 c = std::cos(angle);
    const f32 s = std::sin(angle);
    // The layout is for row vectors: the first row is where the x axis lands, so a quarter turn
    // sends (1, 0) to (0, 1). The translation sits in the last row, which is where transformPoint
    // reads it.
    m.m[0][0] = c;
    m.m[0][1] = s;
    m.m[1][0] = -s;
    m.m[1][1] = c;
    m.m[3][0] = pos.x;
    m.m[3][1] = pos.y;
    m.m[3][2] = pos.z;
    return m;
}

} // namespace

void ObjectControllerComponentUtils::computeControllerMatrixFromControllerActor(Matrix44& out,
                                                                                const Pickable* controller) {
    if (!controller) {
        out = MatrixIdentity;
        return;
    }
    Matrix44 current;
    controller->computePlacementMatrix(current, 0);
    const Matrix44 initial = placementMatrix(controller->getWorldInitialRot(), controller->getWorldInitialPos());
    Matrix44 inverse;
    if (!M44_inverse(&inverse, initial))
        inverse = MatrixIdentity; // the children then follow the current placement directly
    // With row vectors the left factor acts first: a point is taken out of the initial frame, then
    // placed by the current one. An unturned owner that went from (10, 0) to (15, 2) takes a child
    // that started at (12, 0) through (2, 0) to (17, 2). Swapping the factors would give wrong
    // results as soon as a rotation is involved.
    M44_mul4x4(&out, inverse, current);
}

Vec3d ObjectControllerComponentUtils::transformPoint(const Matrix44& m, const Vec3d& p) {
    return Vec3d(p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
                 p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
                 p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]);
}

void ObjectControllerComponentUtils::applyMatrixToPickable(const Matrix44& m, Pickable* pickable) {
    if (!pickable)
        return;
    const Vec3d target = transformPoint(m, pickable->getWorldInitialPos());
    const f32 a = pickable->getWorldInitialRot();
    const f32 cx = std::cos(a), sy = std::sin(a);
    // The initial angle becomes a unit direction, which goes through the rotation part of m
    // without the translation. A child that started at 30 degrees under an owner turned by 90 ends
    // at 120.
    const f32 dx = cx * m.m[0][0] + sy * m.m[1][0];
    const f32 dy = cx * m.m[0][1] + sy * m.m[1][1];
    const f32 targetAngle = std::atan2(dy, dx);
    // The pickable takes relative changes, so the absolute targets are turned into differences
    // from its present state. The position is read after the rotation, so the offset still lands
    // on the target if rotating moved the object.
    pickable->rotate(targetAngle - pickable->getAngle(), 0, nullptr);
    pickable->offsetPosition(target - pickable->getPos(), 0);
}

void ObjectControllerComponentUtils::applyMatrixToDynamicFrieze(const Matrix44& m, Frise* frieze, int apply) {
    if (!frieze || !frieze->isDynamic())
        return;
    GMatrix44 g;
    static_assert(sizeof(g.m) == sizeof(m.m), "both matrices are 16 floats");
    // The two matrix types are copied byte for byte, which the size check above guards; their
    // elements must also stay in the same order.
    std::memcpy(g.m, m.m, sizeof(g.m));
    frieze->setDynamicTransform(g);
    if (apply)
        frieze->applyDynamicTransform();
}

// --- object controller -------------------------------------------------------------

void ObjectControllerComponent::onActorLoaded(Pickable::HotReloadType type) {
    // The link component loads first, since the loop below walks the children it holds.
    LinkComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    // A hot reload skips the binding of children but still registers for link events below.
    if (type == Pickable::HotReload_None) {
        for (const ChildEntry& entry : getChildren()) {
            Pickable* child = SceneObjectPathUtils::getObjectFromRelativePath(m_actor, entry.getPath());
            if (Actor* actor = DynamicCast<Actor>(child))
                m_actor->getBinding()->bindChild(actor->getRef());
            else if (Frise* frieze = DynamicCast<Frise>(child))
                bindChildFrieze(frieze, 1);
        }
    }
    m_actor->registerEvent(EventOnLink::GetClassCRCStatic(), this);
}

void ObjectControllerComponent::bindChildFrieze(Frise* frieze, int bind) {
    if (!frieze || !m_actor)
        return;
    SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray>& controllers = frieze->getControllers();
    const ObjectRef owner = m_actor->getRef();
    const i32 at = controllers.find(owner);
    if (bind) {
        // The search keeps the list free of duplicates: binding the same frieze twice leaves one
        // entry, and unbinding an owner that is not listed changes nothing.
        if (at < 0)
            controllers.push_back(owner);
    } else if (at >= 0) {
        controllers.removeAtUnordered(u32(at));
    }
}

void ObjectControllerComponent::onEvent(Event* event) {
    const EventOnLink* onLink = DynamicCast<EventOnLink>(event);
    // Events of other types are ignored, as are links whose object no longer resolves.
    if (!onLink || !m_actor)
        return;
    BaseObject* child = onLink->m_linkedObject.getObject();
    if (!child)
        return;
    if (Frise* frieze = DynamicCast<Frise>(child)) {
        bindChildFrieze(frieze, onLink->m_flag);
    } else if (Actor* actor = DynamicCast<Actor>(child)) {
        // A non-zero flag means the link was made and binds the actor at once; zero queues its
        // removal from the binding.
        if (onLink->m_flag)
            m_actor->getBinding()->bindChild(actor->getRef());
        else
            m_actor->getBinding()->queueChildRemoval(actor->getRef());
    }
}

void ObjectControllerComponent::Update(f32) {
    if (!m_actor)
        return;
    Matrix44 m;
    ObjectControllerComponentUtils::computeControllerMatrixFromControllerActor(m, m_actor);
    // Paths are resolved anew each frame, so no child pointer outlives the loop. Friezes only
    // record the matrix here (apply is 0), while actors are moved immediately.
    for (const ChildEntry& entry : getChildren()) {
        Pickable* child = SceneObjectPathUtils::getObjectFromRelativePath(m_actor, entry.getPath());
        if (Frise* frieze = DynamicCast<Frise>(child))
            ObjectControllerComponentUtils::applyMatrixToDynamicFrieze(m, frieze, 0);
        else if (Actor* actor = DynamicCast<Actor>(child))
            ObjectControllerComponentUtils::applyMatrixToPickable(m, actor);
    }
}

ActorComponent* ObjectControllerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) ObjectControllerComponent();
}

} // namespace ZOK
