/*
 * Places actors bound to a parent actor and keeps the parent and child links between objects. A
 * bind holds offsets in the parent's frame. The handler turns them into world placement from the
 * parent's position, angle, scale and flip, or from one of its bones, and folds the children's
 * boxes into the parent's. Beside it, a binding on each object records who updates whom; links are
 * added at once but removed through a queue, so lists are not cut while they are walked. Binding a
 * child goes through both: the handler records and places it, then registers it with the owner's
 * binding. Poly line and bone access come from lookups installed at run time.
 */
#include "engine/actors/ActorBind.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Vec2dRotate.h"
#include "core/object/BaseObject.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"

namespace ZOK {

namespace {

// Tested in getBindingFromObj. An object of this class has a binding only once setPolyLineLookup
// has installed a lookup; before that it counts as having none and cannot be linked.
constexpr u32 PolyLineClassCRC = 0x732A7AA3u;
// Bounds the ancestry walks: bindings whose deferred removals are not yet
// flushed may name each other for a while.
constexpr u32 MaxBindingDepth = 256;

ObjBinding::BindingLookup s_polyLineLookup = nullptr;

// The animated-light component's class CRC and its bones (none until the
// animation layer installs them).
u32 s_boneSourceCRC = 0;
// Set and cleared together with the CRC above. While it is null no bone frame can be computed, so
// children bound to a bone keep their placement.
ActorBindHandler::BoneSourceCast s_boneSourceCast = nullptr;

// Squared length under which a bone has no direction.
constexpr f32 BoneDirEpsilon = 1e-10f;

// SerializeImpl passes the entry count, 3, by hand: change both together.
const CSerializerObject::EnumValue s_bindTypes[] = {{0, nullptr}, {1, nullptr}, {2, nullptr}};

// Children in object group 0 are kept in front.
i32 groupIndexOf(BaseObject* object) {
    // Used when a child is linked, to choose the front or the back of the list. An object that
    // does not resolve or is not a pickable counts as group 1 and goes to the back.
    if (object && object->IsClassCRC(Pickable::GetClassCRCStatic()))
        return static_cast<Pickable*>(object)->getObjectGroupIndex();
    return 1;
}

// Climbs the parent handles. Each handle is compared before it is resolved, so a parent that no
// longer resolves can still match, and the climb ends just after it. Reaching the depth bound
// answers false.
bool isAncestorBounded(const ObjBinding* b, const ObjectRef& ref, u32 depth) {
    for (; b && depth < MaxBindingDepth; ++depth) {
        if (!b->getParent().isValid())
            return false;
        if (b->getParent() == ref)
            return true;
        b = ObjBinding::getBindingFromObj(b->getParent());
    }
    return false;
}

// Looks through the direct children first, then goes down into each one. A child whose removal is
// still queued is in the list and therefore still counts as a descendant.
bool isDescendantBounded(const ObjBinding* b, const ObjectRef& ref, u32 depth) {
    if (!b || depth >= MaxBindingDepth)
        return false;
    const auto& children = b->getChildren();
    for (u32 i = 0; i < children.size(); ++i)
        if (children[i] == ref)
            return true;
    for (u32 i = 0; i < children.size(); ++i)
        if (isDescendantBounded(ObjBinding::getBindingFromObj(children[i]), ref, depth + 1))
            return true;
    return false;
}

} // namespace

// --- ActorBind ---------------------------------------------------------------

ActorBind::ActorBind()
    : m_parentPath(), m_useParentScale(0), m_useParentFlip(0), m_destroyWithParent(0), m_type(Root), m_typeData(0),
      m_temporary(0), m_parent(), m_initialPosOffset(), m_posOffset(), m_initialAngleOffset(0.f), m_angleOffset(0.f),
      m_runtimeDisabled(0) {}

void ActorBind::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // When the group does not open, nothing is read and the bind keeps the values it had.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void ActorBind::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    const u32 f = u32(flags);
    // The fields carry null names, so only the order of these calls tells them apart. The parent
    // handle, the current offsets and the runtime-disabled state are not part of the record.
    if (f & 0xF0u) {
        serializer->Serialize(nullptr, m_parentPath);
        serializer->Serialize(nullptr, m_initialPosOffset);
        serializer->Serialize(nullptr, m_initialAngleOffset);
        serializer->SerializeEnum(nullptr, m_type, s_bindTypes, 3);
        serializer->Serialize(nullptr, m_typeData);
    }
    // This mask contains the one above, so these three options go with every full record and also
    // alone: flags of 0x01 skip the first block and enter this one.
    if (f & 0xF3u) {
        serializer->Serialize(nullptr, m_useParentFlip);
        serializer->Serialize(nullptr, m_useParentScale);
        serializer->Serialize(nullptr, m_destroyWithParent);
    }
    // The current offsets are not stored, so a read starts them from the initial ones. Without
    // this step the child would be placed at whatever offset the bind held before.
    if ((f & ESerializeFlag_DataRead) && !serializer->hasProperty(SerializerProperty_NoLoadFixups)) {
        m_posOffset = m_initialPosOffset;
        m_angleOffset = m_initialAngleOffset;
    }
}

// --- ActorBindHandler ------------------------------------------------------------

void ActorBindHandler::addChild(Actor* child) {
    if (!child || !m_owner || child == m_owner)
        return;
    ActorBind* bind = child->getParentBind();
    if (!bind)
        return; // only a bound actor can be carried
    // Carried by one parent only: a former parent's list would place it too.
    if (bind->m_parent.isValid() && bind->m_parent != m_owner->getRef())
        if (Actor* former = ActorRef(bind->m_parent).getActor())
            former->getBindHandler().removeChild(child);
    const ObjectRef ref = child->getRef();
    // Adding a child that is already listed creates no second entry; it only refreshes the flip,
    // scale and placement below.
    if (m_children.find(ref, &m_findHint) < 0) {
        if (child->getObjectGroupIndex() == 0)
            m_children.insertAt(0, ref);
        else
            m_children.push_back(ref);
    }
    // Must follow the former parent's removeChild above, which empties this handle.
    bind->m_parent = m_owner->getRef();
    if (bind->m_useParentFlip)
        child->setFlipped(m_owner->isFlipped());
    if (bind->m_useParentScale)
        child->setScale(m_owner->getScale());
    // The handler's list drives placement and boxes, the binding's list drives updates; a child
    // has to be in both.
    m_owner->getBinding()->bindChild(ref);
    // Does nothing for a bind by bone index, which update converts first, or while the bone is not
    // available. The initial placement taken below is then the one the child already had.
    updateWorldCoordinates(child, *bind);
    child->setWorldInitialPos(child->getPos());
    child->setWorldInitialRot(child->getAngle());
}

void ActorBindHandler::removeChild(Actor* child) {
    if (!child)
        return;
    const ObjectRef ref = child->getRef();
    const i32 at = m_children.find(ref, &m_findHint);
    if (at >= 0)
        m_children.removeAt(u32(at));
    // Empties the handle whichever parent it names, so call this on the handler that really holds
    // the child.
    if (ActorBind* bind = child->getParentBind())
        bind->m_parent = ObjectRef();
    // The child leaves the handler's list at once but stays in the binding's list until that
    // binding next flushes its queue.
    if (m_owner)
        m_owner->getBinding()->queueChildRemoval(ref);
}

void ActorBindHandler::clear() {
    // removeChild changes the list: walk a copy.
    const SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray> children(m_children);
    for (u32 i = 0; i < children.size(); ++i)
        if (Actor* child = ActorRef(children[i]).getActor())
            removeChild(child);
    m_children.clear();
}

void ActorBindHandler::update(f32 dt) {
    Actor* owner = m_owner;
    if (!owner)
        return;
    // The union starts from the owner's own box, recomputed at its position.
    const Vec2d ownerPos = owner->get2DPos();
    // Example: an owner at (10, 0) with a relative box from (-1, -1) to (1, 1) and a child at (14,
    // 0) with the same box give a union from (9, -1) to (15, 1). Stored relative to the owner,
    // that is (-1, -1) to (5, 1).
    owner->m_absoluteAABB = AABB(owner->m_relativeAABB.m_min + ownerPos, owner->m_relativeAABB.m_max + ownerPos);
    AABB u = owner->m_absoluteAABB;
    bool grown = false;

    const u32 count = m_children.size();
    for (u32 i = 0; i < count && i < m_children.size(); ++i) {
        Actor* child = ActorRef(m_children[i]).getActor();
        if (!child || child == owner)
            continue;
        ActorBind* bind = child->getParentBind();
        if (!bind || bind->isRuntimeDisabled())
            continue;
        if (bind->m_useParentScale)
            child->setScale(owner->getScale());
        if (bind->m_useParentFlip)
            child->setFlipped(owner->isFlipped());
        // Tried on each update until the owner's skeleton and animation are available. Until then
        // the child is not moved, but its box still joins the union.
        if (bind->m_type == ActorBind::BoneIndex)
            convertBoneIndexToBoneName(owner, *bind);
        if (bind->m_type != ActorBind::BoneIndex)
            updateWorldCoordinates(child, *bind);
        const Vec2d childPos = child->get2DPos();
        child->m_absoluteAABB = AABB(child->m_relativeAABB.m_min + childPos, child->m_relativeAABB.m_max + childPos);
        const AABB& c = child->m_absoluteAABB;
        u.m_min = Vec2d(c.m_min.x < u.m_min.x ? c.m_min.x : u.m_min.x, c.m_min.y < u.m_min.y ? c.m_min.y : u.m_min.y);
        u.m_max = Vec2d(c.m_max.x > u.m_max.x ? c.m_max.x : u.m_max.x, c.m_max.y > u.m_max.y ? c.m_max.y : u.m_max.y);
        grown = true;
    }

    // Without a child the union is the owner's relative box itself: it is
    // left as it is rather than rebuilt through the position (rounding).
    const bool pending = owner->m_nextAABBPending != 0;
    if (grown || pending) {
        AABB& target = pending ? owner->m_nextRelativeAABB : owner->m_relativeAABB;
        target = AABB(u.m_min - ownerPos, u.m_max - ownerPos);
    }
    owner->setModified();
}

void ActorBindHandler::replaceReinitDataByCurrent() {
    const SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray> children(m_children);
    for (u32 i = 0; i < children.size(); ++i)
        if (Actor* child = ActorRef(children[i]).getActor())
            child->replaceReinitDataByCurrent();
}

void ActorBindHandler::requestChildrenDestruction() {
    // A spawned child that goes clears its binds, which changes the list.
    const SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray> children(m_children);
    for (u32 i = 0; i < children.size(); ++i) {
        Actor* child = ActorRef(children[i]).getActor();
        ActorBind* bind = child ? child->getParentBind() : nullptr;
        // A child whose bind is disabled at run time outlives its parent, even with the destroy
        // option set.
        if (bind && !bind->isRuntimeDisabled() && bind->m_destroyWithParent)
            child->requestDestruction();
    }
}

void ActorBindHandler::updateWorldCoordinates(Actor* child, const ActorBind& bind) const {
    Vec3d pos;
    f32 angle = 0.f;
    // Uses the current offsets, not the initial ones. Without a frame the child is left untouched.
    if (!child || !computeWorldCoordinates(bind, bind.m_posOffset, bind.m_angleOffset, pos, angle))
        return;
    child->setAngle(angle);
    child->setPos(pos);
}

// Gives the frame that local offsets are measured in. The outputs are reset first, so on failure
// they hold the origin and 0, not a usable frame.
bool ActorBindHandler::getTransform(const ActorBind& bind, Vec3d& origin, f32& angle) const {
    origin = Vec3d();
    angle = 0.f;
    if (!m_owner)
        return false;
    if (bind.m_type == ActorBind::Root) {
        origin = m_owner->getPos();
        angle = m_owner->getAngle();
        return true;
    }
    if (bind.m_type != ActorBind::BoneName)
        return false; // a bone index is converted to a name first
    // The bone must be available for the current frame; until then the
    // child keeps its placement.
    const ActorBindBoneSource* bones = getBoneSource(m_owner);
    if (!bones || !bones->isLoaded() || !bones->hasCurrentAnimation())
        return false;
    // The bone is looked up by name on every call, so the bind follows the name if the bone's
    // index changes.
    const i32 index = bones->getBoneIndex(StringID(bind.m_typeData));
    if (index == -1)
        return false;
    Vec2d start, end;
    if (!bones->getBone(u32(index), start, end))
        return false;
    Vec2d d = end - start;
    if (d.sqrnorm() <= BoneDirEpsilon)
        d = Vec2d(0.f, 0.f);
    else {
        const f32 length = std::sqrt(d.sqrnorm());
        d = Vec2d(d.x / length, d.y / length);
    }
    // With a unit direction the dot product is the cosine, and the tests on it keep rounding past
    // 1 or -1 from turning acos into NaN. The sign comes from y: a bone pointing along (0, 1)
    // gives pi/2, one along (0, -1) gives -pi/2. A bone without direction has cosine 0 and y 0,
    // hence -pi/2.
    const f32 c = d.dot(Vec2d(1.f, 0.f));
    f32 a = c > 1.f ? 0.f : (c < -1.f ? MTH_PI : std::acos(c));
    if (d.y <= 0.f)
        a = -a;
    // The bone's start is used as a world position, without adding the owner's; only the depth
    // comes from the owner.
    origin = Vec3d(start.x, start.y, m_owner->getPos().z);
    angle = a;
    return true;
}

// Order matters: mirror, scale, rotate, then translate. For a root bind on a flipped owner at (10,
// 5), angle 0, scale (2, 1), the offset (3, 1) becomes (-3, 1), then (-6, 1), and ends at (4, 6).
// Depth is only added, and the outputs are not written on failure.
bool ActorBindHandler::computeWorldCoordinates(const ActorBind& bind, const Vec3d& localPos, f32 localAngle,
                                               Vec3d& worldPos, f32& worldAngle) const {
    if (!m_owner)
        return false;
    const bool flip = bind.m_useParentFlip && m_owner->isFlipped();
    const Vec2d& scale = m_owner->getScale();
    if (bind.m_type == ActorBind::Root) {
        worldAngle = m_owner->getAngle() + localAngle;
        Vec2d p(localPos.x, localPos.y);
        if (flip)
            p.x = -p.x;
        p.x *= scale.x;
        p.y *= scale.y;
        p = rotateStd(p, m_owner->getAngle());
        const Vec3d& o = m_owner->getPos();
        worldPos = Vec3d(p.x + o.x, p.y + o.y, localPos.z + o.z);
        return true;
    }
    if (bind.m_type != ActorBind::BoneName)
        return false;
    Vec3d origin;
    f32 b = 0.f;
    if (!getTransform(bind, origin, b))
        return false;
    // A flipped bone bind mirrors both axes and the angle; the x axis is
    // mirrored once more below, so the offset ends as (x, -y) in the bone's
    // frame.
    Vec2d p(localPos.x, localPos.y);
    f32 a = localAngle;
    if (flip) {
        p = Vec2d(-p.x, -p.y);
        a = MTH_PI - localAngle;
        p.x = -p.x;
    }
    worldAngle = b + a;
    p.x *= scale.x;
    p.y *= scale.y;
    p = rotateStd(p, b);
    worldPos = Vec3d(p.x + origin.x, p.y + origin.y, localPos.z + origin.z);
    return true;
}

bool ActorBindHandler::computeLocalCoordinates(const ActorBind& bind, const Vec3d& worldPos, f32 worldAngle,
                                               Vec3d& localPos, f32& localAngle) const {
    Vec3d origin;
    f32 t = 0.f;
    // Also covers a handler without an owner, since getTransform fails then; the owner can be used
    // freely below.
    if (!getTransform(bind, origin, t))
        return false;
    // A zero scale cannot be divided out: an infinite offset would carry
    // the child nowhere.
    if (m_owner->getScale().x == 0.f || m_owner->getScale().y == 0.f)
        return false;
    localAngle = worldAngle - t;
    const Vec3d d = worldPos - origin;
    // Undoes the root placement in reverse order: translate, rotate, scale, mirror. With the owner
    // at (10, 5), angle 0, scale (2, 1) and flipped, the world point (4, 6) gives (-6, 1), then
    // (-3, 1), and back to the offset (3, 1).
    Vec2d xy = rotateStd(Vec2d(d.x, d.y), -t);
    xy.x /= m_owner->getScale().x;
    xy.y /= m_owner->getScale().y;
    if (bind.m_useParentFlip && m_owner->isFlipped())
        xy.x = -xy.x;
    localPos = Vec3d(xy.x, xy.y, d.z);
    return true;
}

// --- ObjBinding ------------------------------------------------------------------

ObjBinding::~ObjBinding() { clear(); }

void ObjBinding::setPolyLineLookup(BindingLookup lookup) { s_polyLineLookup = lookup; }

ObjBinding* ObjBinding::getBindingFromObj(const ObjectRef& ref) {
    BaseObject* object = ref.getObject();
    if (!object)
        return nullptr;
    if (object->IsClassCRC(Actor::GetClassCRCStatic()))
        return static_cast<Actor*>(object)->getBinding();
    if (object->IsClassCRC(PolyLineClassCRC) && s_polyLineLookup)
        return s_polyLineLookup(object);
    return nullptr;
}

void ObjBinding::bindChild(const ObjectRef& child) {
    // A child let go and bound again before the flush would otherwise be dropped by its old
    // request. Its link is often still whole at this point, and the test below then returns with
    // nothing to add.
    const i32 pending = m_pendingRemovals.find(child);
    if (pending >= 0)
        m_pendingRemovals.removeAtUnordered(u32(pending));
    ObjBinding* childBinding = getBindingFromObj(child);
    if (!childBinding || !m_owner)
        return;
    const ObjectRef self = m_owner->getRef();
    if (childBinding->m_parent == self && m_children.find(child) >= 0)
        return; // already this binding's child
    // Binding an ancestor as a child would close a loop, so this object first asks to leave its
    // own parent. The link goes at that parent's next flush.
    if (isAncestor(child))
        unbindFromParent();
    if (groupIndexOf(child.getObject()) == 0)
        m_children.insertAt(0, child);
    else
        m_children.push_back(child);
    // This only queues the removal with a former parent that resolves. When that parent flushes
    // later, it sees that the child names another parent and leaves the new link alone.
    if (childBinding->m_parent.isValid())
        childBinding->unbindFromParent();
    childBinding->m_parent = self;
}

void ObjBinding::unbindFromParent() {
    if (!m_parent.isValid())
        return;
    ObjBinding* parent = getBindingFromObj(m_parent);
    // The parent handle stays set until the parent flushes its queue. It is emptied here only when
    // there is nobody to do that.
    if (parent && m_owner)
        parent->queueChildRemoval(m_owner->getRef());
    else
        m_parent = ObjectRef();
}

void ObjBinding::queueChildRemoval(const ObjectRef& child) { m_pendingRemovals.push_back(child); }

void ObjBinding::unbindAllChildren() {
    for (u32 i = 0; i < m_children.size(); ++i)
        m_pendingRemovals.push_back(m_children[i]);
}

void ObjBinding::removePending() {
    const ObjectRef self = m_owner ? m_owner->getRef() : ObjectRef();
    for (u32 i = 0; i < m_pendingRemovals.size(); ++i) {
        const ObjectRef ref = m_pendingRemovals[i];
        const i32 at = m_children.find(ref);
        // A handle queued twice, or one that is no longer a child, is skipped here, so callers
        // need not check before queueing.
        if (at < 0)
            continue;
        m_children.removeAt(u32(at));
        ObjBinding* childBinding = getBindingFromObj(ref);
        // The child may have been bound elsewhere since the request; its handle is emptied only if
        // it still names this object.
        if (childBinding && self.isValid() && childBinding->m_parent == self)
            childBinding->m_parent = ObjectRef();
    }
    m_pendingRemovals.clear();
}

void ObjBinding::clear() {
    unbindFromParent();
    // This only queues the children; the flush that follows is what empties their parent handles.
    unbindAllChildren();
    removePending();
}

void ObjBinding::updateChildren(f32 dt) {
    // Flushing first keeps released children from being updated once more; the flush at the end
    // takes the removals requested by the updates themselves.
    removePending();
    // Children bound while this runs may shift the list: every index is
    // checked again, and an actor updates at most once per frame anyway.
    const u32 count = m_children.size();
    for (u32 i = 0; i < count && i < m_children.size(); ++i) {
        BaseObject* object = m_children[i].getObject();
        if (!object || !object->IsClassCRC(Pickable::GetClassCRCStatic()))
            continue;
        Pickable* p = static_cast<Pickable*>(object);
        if (p->isActive() && p->isEnabled())
            p->update(dt);
    }
    removePending();
}

i32 ObjBinding::addChildrenInGroupForUpdate(ObjectGroup* groups) {
    removePending();
    // The result is the lowest index a child returned, capped at 2: children returning 1 and 0
    // give 0, and 2 is returned when no child was added.
    i32 g = 2;
    const u32 count = m_children.size();
    for (u32 i = 0; i < count && i < m_children.size(); ++i) {
        BaseObject* object = m_children[i].getObject();
        if (!object || !object->IsClassCRC(Pickable::GetClassCRCStatic()))
            continue;
        Pickable* p = static_cast<Pickable*>(object);
        if (!p->isActive() || !p->isEnabled() || !p->isPhysicalReady())
            continue;
        if (p->IsClassCRC(Actor::GetClassCRCStatic())) {
            const ActorBind* bind = static_cast<Actor*>(p)->getParentBind();
            if (bind && bind->isRuntimeDisabled())
                continue;
        }
        const i32 index = p->addObjectInGroupForUpdate(groups, 1);
        if (index < g)
            g = index;
    }
    removePending();
    return g;
}

bool ObjBinding::isAncestor(const ObjectRef& ref) const { return isAncestorBounded(this, ref, 0); }

bool ObjBinding::isDescendant(const ObjectRef& ref) const { return isDescendantBounded(this, ref, 0); }

void ActorBindHandler::setBoneSourceLookup(u32 componentClassCRC, BoneSourceCast cast) {
    // One lookup serves all actors, and a new call replaces the previous one.
    s_boneSourceCRC = cast ? componentClassCRC : 0;
    s_boneSourceCast = cast;
}

const ActorBindBoneSource* ActorBindHandler::getBoneSource(const Actor* owner) {
    if (!owner || !s_boneSourceCast)
        return nullptr;
    const ActorComponent* c = owner->getComponentFromStaticClassCRC(s_boneSourceCRC);
    return c ? s_boneSourceCast(c) : nullptr;
}

bool convertBoneIndexToBoneName(Actor* owner, ActorBind& bind) {
    if (bind.m_type != ActorBind::BoneIndex)
        return false;
    const ActorBindBoneSource* bones = ActorBindHandler::getBoneSource(owner);
    if (!bones || !bones->isLoaded() || !bones->hasCurrentAnimation())
        return false;
    // Valid indices run from 0 to the count less one: with 5 bones, 4 passes and 5 leaves the bind
    // unconverted.
    if (bind.m_typeData >= bones->getSkeletonBoneCount())
        return false;
    StringID name;
    if (!bones->getSkeletonBoneName(bind.m_typeData, name))
        return false;
    // The type decides how the data is read, an index before and a name id after, so both change
    // together and only once every check has passed. A failed attempt leaves the bind as it was,
    // ready for another try.
    bind.m_type = ActorBind::BoneName;
    bind.m_typeData = name.getId();
    return true;
}

} // namespace ZOK
