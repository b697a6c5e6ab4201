#pragma once
// Attaching objects to other objects.
//
// ActorBind: the record, owned by a child actor, that attaches it to a parent
// actor at an offset and angle in the parent's frame (the parent's origin, or
// one of its animation bones). It is part of the child's serialised record.
// ActorBindHandler: the parent actor's list of the children bound to it.
// ObjBinding: the looser parent/child relation held by every actor and every
// collision polyline; removals are deferred to flushes so that a list is
// never changed while it is walked.
//
// Children are kept as handles and resolved at each use: a child or parent
// that no longer exists is skipped silently. Main thread only.
//
// Two small interfaces let the binds reach components that live in higher
// layers without including them: the bones of the parent's animated-light
// component (ActorBindBoneSource) and the linked children of an actor's
// link component (ActorLinkedChildren). Each is found on the actor by the
// class CRC that its layer installs, with the conversion from that
// component to the interface.
#include "core/container/SafeArray.h"
#include "core/id/ObjectPath.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"

namespace ZOK {

class Actor;
class ActorComponent;
class BaseObject;
class CSerializerObject;
class ObjectGroup;

// What bone binds need of the parent's animated-light component: whether it
// is loaded, the bones of its current animation's skeleton, and each bone
// as evaluated for the current frame, in world space. The animation layer's
// component implements it and installs its class CRC with
// ActorBindHandler::setBoneSourceLookup; until one is installed no bone
// frame exists, bone binds are not placed and bone indexes stay indexes.
class ActorBindBoneSource {
public:
    virtual ~ActorBindBoneSource() {}
    // The component has an actor and animation data, and the actor is
    // physically ready.
    virtual bool isLoaded() const = 0;
    // An animation is current (its skeleton answers the two calls below).
    virtual bool hasCurrentAnimation() const = 0;
    // Bone count of the current animation's skeleton; 0 without one.
    virtual u32 getSkeletonBoneCount() const = 0;
    // Name of the skeleton's bone at index; false when there is none.
    virtual bool getSkeletonBoneName(u32 index, StringID& name) const = 0;
    // Index of the named bone in the current skeleton; -1 when the component
    // is not loaded or the bone does not exist.
    virtual i32 getBoneIndex(const StringID& name) const = 0;
    // Origin and end point of the evaluated bone, in world space; false when
    // the component is not loaded (an invalid index gives its default bone).
    virtual bool getBone(u32 index, Vec2d& origin, Vec2d& end) const = 0;
};

// What editor-change notifications need of an actor's link component: the
// paths of the children it links to (each resolved as an absolute path).
// The gameplay layer's link component implements it and installs its class
// CRC with Actor::setLinkedChildrenLookup; until then an actor has none.
class ActorLinkedChildren {
public:
    virtual ~ActorLinkedChildren() {}
    virtual u32 getLinkedChildCount() const = 0;
    virtual const ObjectPath& getLinkedChildPath(u32 index) const = 0;
};

class ActorBind {
public:
    enum Type : int {
        Root = 0,      // the parent's origin
        BoneIndex = 1, // a bone given by index (type data)
        BoneName = 2   // a bone given by the StringID of its name (type data)
    };

    ActorBind();

    // The owned-object creator the serializer uses for a bind read from data.
    static ActorBind* CreateNewObjectStatic() { return new (MemoryId::mId_Factory) ActorBind(); }

    // Object group, SerializeImpl, CloseObjectGroup.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    // Parent path, initial offset, initial angle, type, type data (state or
    // data passes); then use parent flip, use parent scale, destroy with
    // parent (data or edit passes). A data read copies the initial offset
    // and angle to the current ones.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    const ObjectPath& getParentPath() const { return m_parentPath; }
    void setParentPath(const ObjectPath& path) { m_parentPath = path; }
    const ObjectRef& getParent() const { return m_parent; }
    void setParent(const ObjectRef& parent) { m_parent = parent; }
    Type getType() const { return m_type; }
    u32 getTypeData() const { return m_typeData; }
    bool isTemporary() const { return m_temporary != 0; }
    bool isRuntimeDisabled() const { return m_runtimeDisabled != 0; }
    void setRuntimeDisabled(int disabled) { m_runtimeDisabled = disabled ? 1 : 0; }

    ZOK_ENGINE_ALLOCATION()

    ObjectPath m_parentPath; // relative to the child, or absolute
    i32 m_useParentScale;    // the child takes the parent's scale
    i32 m_useParentFlip;     // the child's flip follows the parent's
    i32 m_destroyWithParent; // the child is destroyed with the parent
    Type m_type;
    u32 m_typeData;           // bone index (type 1) or bone name id (type 2)
    i32 m_temporary;          // never written: dropped when the child is saved
    ObjectRef m_parent;       // the resolved parent, 0 while unresolved
    Vec3d m_initialPosOffset; // offset in the parent's frame at load
    Vec3d m_posOffset;        // current offset
    f32 m_initialAngleOffset; // radians, at load
    f32 m_angleOffset;        // current relative angle
    i32 m_runtimeDisabled;    // while set the parent does not carry the child
};

// The children bound to one actor (its m_bindHandler).
class ActorBindHandler {
public:
    // Conversion from the component found by class CRC to its bones.
    typedef const ActorBindBoneSource* (*BoneSourceCast)(const ActorComponent* component);

    ActorBindHandler() : m_owner(nullptr), m_findHint(0) {}
    ~ActorBindHandler() {}

    ActorBindHandler(const ActorBindHandler&) = delete;
    ActorBindHandler& operator=(const ActorBindHandler&) = delete;

    void setOwner(Actor* owner) { m_owner = owner; }
    Actor* getOwner() const { return m_owner; }

    // The child's handle goes to the front (object group index 0) or the
    // back (a child still listed by another parent leaves it first; an
    // actor is never its own child); its bind gets the owner as parent;
    // flip and scale are passed on as the bind asks; the owner's ObjBinding
    // binds it too; the child is placed through its bind and its initial
    // placement taken from there.
    void addChild(Actor* child);
    // The child's handle leaves the list (order kept), its bind loses the
    // parent, and it is queued for removal from the owner's ObjBinding.
    void removeChild(Actor* child);
    // Every child that still resolves is removed as by removeChild; then the
    // list is emptied.
    void clear();

    // Run at the end of the owner's update: every child whose bind is not
    // runtime disabled takes the owner's scale and flip as its bind asks and
    // is placed through its bind; the owner's box (the next one while it is
    // pending) grows to hold the children's boxes.
    void update(f32 dt);
    // Every child's replaceReinitDataByCurrent.
    void replaceReinitDataByCurrent();
    // Every child whose bind is not runtime disabled and asks to be
    // destroyed with its parent gets requestDestruction.
    void requestChildrenDestruction();

    // Places the child from its bind's current offset and angle (only when
    // the bind's frame is available).
    void updateWorldCoordinates(Actor* child, const ActorBind& bind) const;
    // Frame transforms of a bind in the owner's frame; false when the frame
    // cannot be had (a bone frame is not available yet). Type 0 is the
    // owner's origin and angle, type 2 the named bone (its origin at the
    // owner's depth); type 1 and unknown types have no frame. The owner's
    // flip (when the bind follows it) mirrors the offset, its scale scales
    // it. computeLocalCoordinates also fails when a scale component of the
    // owner is 0 (the frame cannot be inverted).
    bool computeWorldCoordinates(const ActorBind& bind, const Vec3d& localPos, f32 localAngle, Vec3d& worldPos,
                                 f32& worldAngle) const;
    bool computeLocalCoordinates(const ActorBind& bind, const Vec3d& worldPos, f32 worldAngle, Vec3d& localPos,
                                 f32& localAngle) const;
    // The bind's frame: origin and angle; false (origin 0, angle 0) when
    // unavailable.
    bool getTransform(const ActorBind& bind, Vec3d& origin, f32& angle) const;

    const SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray>& getChildren() const { return m_children; }
    u32 getChildCount() const { return m_children.size(); }

    // Bones: the class CRC of the animated-light component and the
    // conversion to its bones (a null cast removes the lookup).
    static void setBoneSourceLookup(u32 componentClassCRC, BoneSourceCast cast);
    // The bones of the owner's component, or null.
    static const ActorBindBoneSource* getBoneSource(const Actor* owner);

private:
    Actor* m_owner;
    SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray> m_children;
    int m_findHint;
};

// Parent/child relation of actors and polylines.
class ObjBinding {
public:
    // How the binding of an object of another class than Actor is found
    // (polylines install theirs); answers null when the object has none.
    typedef ObjBinding* (*BindingLookup)(BaseObject* object);

    ObjBinding() : m_parent(), m_owner(nullptr) {}
    // clear(), then the lists are freed.
    ~ObjBinding();

    ObjBinding(const ObjBinding&) = delete;
    ObjBinding& operator=(const ObjBinding&) = delete;

    // The owner (actor or polyline) is set by the owner's constructor.
    void setOwner(BaseObject* owner) { m_owner = owner; }
    BaseObject* getOwner() const { return m_owner; }

    // Takes the child out of the pending removals; nothing more when the
    // child has no binding. A child that is an ancestor of this binding makes
    // this binding leave its own parent first (no cycle). The child goes to
    // the front (object group index 0) or the back, leaves a former parent,
    // and takes this binding's owner as its parent.
    void bindChild(const ObjectRef& child);
    // Queued in the parent's pending removals (the parent reference is
    // cleared by the parent's next flush); cleared at once when the parent
    // has no binding any more.
    void unbindFromParent();
    // Every child is queued for removal.
    void unbindAllChildren();
    // One child is queued for removal.
    void queueChildRemoval(const ObjectRef& child);
    // Flush: every pending handle's first child entry is erased, and a child
    // that still names this owner as parent loses it; the pending list is
    // emptied.
    void removePending();
    void forceRemovePending() { removePending(); }
    // Leaves the parent, queues every child, flushes.
    void clear();

    // Flush; every child that resolves, is active and enabled gets
    // update(dt), in list order; flush. Owners of moving polylines call it
    // after they moved them.
    void updateChildren(f32 dt);
    // Flush; every child that resolves, is active, enabled and physically
    // ready, and whose actor bind (if any) is not runtime disabled, adds
    // itself to the groups (activation asked); flush. Answers the lowest
    // group index they answered, 2 when no child was added.
    i32 addChildrenInGroupForUpdate(ObjectGroup* groups);

    // Whether ref is the parent or, recursively, an ancestor of the parent's
    // binding; whether it is a child or a descendant of a child's binding.
    bool isAncestor(const ObjectRef& ref) const;
    bool isDescendant(const ObjectRef& ref) const;

    const ObjectRef& getParent() const { return m_parent; }
    bool hasParent() const { return m_parent.isValid(); }
    const SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray>& getChildren() const { return m_children; }
    u32 getChildCount() const { return m_children.size(); }
    bool hasChildren() const { return m_children.size() != 0; }
    const SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray>& getPendingRemovals() const { return m_pendingRemovals; }

    // The binding of an actor (class CRC 0x97CA628B) or of a polyline
    // (0x732A7AA3, through the installed lookup); null otherwise or for a
    // stale handle.
    static ObjBinding* getBindingFromObj(const ObjectRef& ref);
    static void setPolyLineLookup(BindingLookup lookup);

private:
    ObjectRef m_parent;
    // Ordered: children in object group 0 in front, the others behind.
    SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray> m_children;
    SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray> m_pendingRemovals;
    BaseObject* m_owner;
};

// A bone given by index (type 1) becomes a bone given by name (type 2) once
// the owner's animated-light component is loaded and the skeleton of its
// current animation holds the index; true then, else false and the bind is
// left as it is.
bool convertBoneIndexToBoneName(Actor* owner, ActorBind& bind);

} // namespace ZOK
