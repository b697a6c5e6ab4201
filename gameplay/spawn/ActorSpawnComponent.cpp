/*
 * Spawns the actors listed in a template as children of the owner and keeps them attached to the
 * owner, one of its bones or a polyline point. Loading sizes the instance list and registers the
 * events, resource readiness resolves the bone names, and the first update or activation spawns
 * unless that is delayed. Later updates and animation events reposition the children. Instances
 * and template entries are matched by index, so the two lists must stay aligned. The spawn bank at
 * the end is separate: a list of entries looked up by id, each owning its trigger event.
 */
#include "gameplay/spawn/ActorSpawnComponent.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/animation/AnimPolyline.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/KeepAliveComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/FriezeEvents.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/triggers/TriggerComponent.h"

namespace ZOK {

// --- animation source ------------------------------------------------------------

u32 ActorSpawnAnimAccess::getBoneIndex(const StringID& name) const {
    // A lookup result of -1 casts to the same all-ones value that is returned without an animation
    // source, and updateSpawn() reads that value as no bone.
    return m_animLight ? u32(m_animLight->getBoneIndex(name)) : 0xFFFFFFFFu;
}

bool ActorSpawnAnimAccess::getBone(u32 index, Vec2d& start, Vec2d& end) const {
    const AnimBoneDyn* bone = m_animLight ? m_animLight->getBone(index) : nullptr;
    // On failure both outputs stay untouched, and updateSpawn() then leaves the child where it
    // was.
    if (!bone)
        return false;
    start = bone->m_pos;
    end = bone->m_posEnd;
    return true;
}

bool ActorSpawnAnimAccess::getPolylinePoint(const StringID& polyline, const StringID& point, Vec2d& pos,
                                            Vec2d& boneStart, Vec2d& boneEnd) const {
    if (!m_animLight)
        return false;
    const AnimPolyline* line = m_animLight->getCurrentPolyline(polyline);
    u32 count = 0;
    const Vec2d* points = m_animLight->getCurrentPolylinePointBuffer(polyline, &count);
    if (!line || !points)
        return false;
    const i32 index = line->getPointIndex(point);
    // The index must fit both the point buffer and the polyline, because the position is read from
    // the first and the bone from the second.
    if (index < 0 || u32(index) >= count || u32(index) >= line->getPointCount())
        return false;
    const AnimBone* bone = line->getPointAt(u32(index)).m_bone;
    // A point without a usable bone fails as a whole, since the caller needs the bone's two ends
    // for the angle. The position is written only after everything else has succeeded.
    if (!bone || bone->m_index < 0 || !getBone(u32(bone->m_index), boneStart, boneEnd))
        return false;
    pos = points[index];
    return true;
}

// --- placement helpers -------------------------------------------------------------

// The angle of the bone from start to end: the arc cosine of the unit
// direction's x, negative when the direction does not point up; a flipped
// owner turns it by half a turn.
static f32 boneAngle(const Vec2d& start, const Vec2d& end, bool ownerFlipped) {
    Vec2d dir = end - start;
    const f32 sq = dir.x * dir.x + dir.y * dir.y;
    // A bone of length 0.00001 or less has no usable direction and gets a zero vector. The steps
    // below then give acos(0), negated because y is 0: minus half pi, or plus half pi for a
    // flipped owner.
    if (sq > 1e-10f) {
        const f32 len = std::sqrt(sq);
        dir = Vec2d(dir.x / len, dir.y / len);
    } else {
        dir = Vec2d(0.f, 0.f);
    }
    // The clamp keeps a rounding error in the division from passing acos a value outside -1 to 1,
    // which would give NaN.
    f32 angle = dir.x > 1.f ? 0.f : (dir.x < -1.f ? MTH_PI : std::acos(dir.x));
    // For a bone from (0, 0) to (-3, 0) the unit direction is (-1, 0) and acos gives pi; y is 0,
    // so the angle becomes -pi, and a flipped owner brings it back to 0.
    if (dir.y <= 0.f)
        angle = -angle;
    if (ownerFlipped)
        angle += MTH_PI;
    return angle;
}

// --- component ---------------------------------------------------------------------

ActorSpawnComponent::~ActorSpawnComponent() { clear(0); }

const ActorSpawnComponent_Template* ActorSpawnComponent::tpl() const {
    return DynamicCast<ActorSpawnComponent_Template>(m_template);
}

// The reference is resolved on each call, so a child destroyed elsewhere gives null instead of a
// dangling pointer. An index past the end gives null too.
Actor* ActorSpawnComponent::getSpawnedActor(u32 index) const {
    return index < m_instances.size() ? ActorRef(m_instances[index].m_spawned).getActor() : nullptr;
}

void ActorSpawnComponent::onActorLoaded(Pickable::HotReloadType) {
    const ActorSpawnComponent_Template* t = tpl();
    if (!m_actor || !t)
        return;
    m_defaultAccess.setAnimLight(m_actor->GetComponent<AnimLightComponent>());
    m_instances.resize(t->m_spawns.size());
    m_actor->registerEvent(EventForceOnActor::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventAnimUpdated::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventUndelaySpawn::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventDisableCollision::GetClassCRCStatic(), this);
    m_delayed = t->m_delayedSpawn != 0;
}

void ActorSpawnComponent::onResourceReady() { resolveBoneIndices(); }

void ActorSpawnComponent::resolveBoneIndices() {
    const ActorSpawnComponent_Template* t = tpl();
    // Without an animation source nothing is resolved and the instances keep the bone indices they
    // have.
    if (!t || !m_access->exists())
        return;
    for (u32 i = 0; i < t->m_spawns.size() && i < m_instances.size(); ++i) {
        const String8& name = t->m_spawns[i].m_boneName;
        const u32 len = name.getLen();
        if (len == 0)
            continue;
        SpawnData& inst = m_instances[i];
        // A trailing '*' selects the far end of the bone: "Hand*" looks up the bone "Hand" and
        // anchors the child at its end, while plain "Hand" anchors it at the start.
        inst.m_useBoneEnd = name.cStr()[len - 1] == '*';
        const String8 bone = inst.m_useBoneEnd ? name.substr(0, len - 1) : name;
        inst.m_boneIndex = m_access->getBoneIndex(StringID(bone.cStr()));
    }
}

// Both Update() and onBecomeActive() come through here, and m_spawned lets only the first one
// spawn. The flag is set even when an actor could not be created, so a failed entry is not retried
// until clear() resets it.
void ActorSpawnComponent::spawnIfDue() {
    if (m_delayed || m_spawned)
        return;
    spawn();
    m_spawned = true;
}

void ActorSpawnComponent::spawn() {
    const ActorSpawnComponent_Template* t = tpl();
    if (!t || !m_actor)
        return;
    // After clear the instances are made again, one per entry, with their
    // bones: the owner's resources are not made ready a second time.
    if (m_instances.size() != t->m_spawns.size()) {
        m_instances.resize(t->m_spawns.size());
        resolveBoneIndices();
    }
    // An entry with an empty path spawns nothing but keeps its slot, so the later indices still
    // match the template.
    for (u32 i = 0; i < t->m_spawns.size(); ++i)
        if (!t->m_spawns[i].m_actorPath.isEmpty())
            spawnActor(i);
}

void ActorSpawnComponent::spawnActor(u32 index) {
    // spawn() has already checked the template, the owner and the index, so they are used here
    // without a test.
    const ActorSpawnComponent_Template::SpawnData& data = tpl()->m_spawns[index];
    ActorsManager* actors = ActorsManager::instance();
    if (!actors)
        return;
    // This is only a starting position. updateSpawn() moves the child to its bone or polyline
    // point afterwards.
    const Vec3d pos = m_actor->getPos() + data.m_offset;
    Actor* actor = actors->spawnActor(pos, m_actor->getScene(), data.m_actorPath, 1, nullptr);
    if (!actor)
        return;
    if (data.m_inheritScale)
        actor->setScale(m_actor->getScale());
    if (data.m_inheritFlip) {
        actor->setStartFlipped(m_actor->isFlipped());
        actor->setFlipped(m_actor->isFlipped());
    }
    m_instances[index].m_spawned = actor->getRef();
    m_actor->getBinding()->bindChild(actor->getRef());
    actor->setSerializable(0);
    actor->setActorFlag(Actor::ActorFlag_Spawned, true);
    actor->setUpdateType(m_actor->getUpdateType(), 0);
    World* world = actor->getWorld();
    if (world && !world->usesCells())
        actor->loadResources();
}

void ActorSpawnComponent::Update(f32) {
    // Spawning comes before the loop so that new children are placed in the same update.
    spawnIfDue();
    for (u32 i = 0; i < m_instances.size(); ++i)
        updateSpawn(i);
}

void ActorSpawnComponent::updateAllSpawn() {
    for (u32 i = 0; i < m_instances.size(); ++i)
        updateSpawn(i);
}

void ActorSpawnComponent::updateSpawn(u32 index) {
    const ActorSpawnComponent_Template* t = tpl();
    Actor* actor = getSpawnedActor(index);
    if (!actor || !t || index >= t->m_spawns.size() || !m_actor)
        return;
    const ActorSpawnComponent_Template::SpawnData& data = t->m_spawns[index];
    const SpawnData& inst = m_instances[index];
    // A child found under another parent, or under none, is bound to the owner again, so unbinding
    // it from outside lasts only until the next update.
    if (actor->getBinding()->getParent() != m_actor->getRef())
        m_actor->getBinding()->bindChild(actor->getRef());

    const bool flipped = m_actor->isFlipped() != 0;
    // A resolved bone wins over a polyline point, and the owner's own position is used only when
    // neither branch applies. If the chosen anchor cannot be read, the child keeps its last
    // position and angle instead of falling back to the owner.
    if (m_access->exists() && inst.m_boneIndex != 0xFFFFFFFFu) {
        Vec2d start, end;
        if (m_access->getBone(inst.m_boneIndex, start, end)) {
            const Vec2d anchor = inst.m_useBoneEnd ? end : start;
            // The offset is added as it stands, not turned by the bone's angle or mirrored by the
            // flip: anchor (4, 2), owner depth 3 and offset (1, 0, 0.5) give (5, 2, 3.5).
            actor->setPos(
                Vec3d(anchor.x + data.m_offset.x, anchor.y + data.m_offset.y, m_actor->getDepth() + data.m_offset.z));
            if (data.m_inheritAngle)
                actor->setAngle(boneAngle(start, end, flipped));
        }
    } else if (m_access->exists() && data.m_polylinePoint.isValid()) {
        Vec2d anchor, start, end;
        if (m_access->getPolylinePoint(data.m_polyline, data.m_polylinePoint, anchor, start, end)) {
            actor->setPos(
                Vec3d(anchor.x + data.m_offset.x, anchor.y + data.m_offset.y, m_actor->getDepth() + data.m_offset.z));
            if (data.m_inheritAngle)
                actor->setAngle(boneAngle(start, end, flipped));
        }
    } else {
        actor->setPos(m_actor->getPos() + data.m_offset);
        if (data.m_inheritAngle)
            actor->setAngle(m_actor->getAngle());
    }
    if (data.m_inheritScale)
        actor->setScale(m_actor->getScale());
    if (data.m_inheritFlip) {
        actor->setStartFlipped(m_actor->isFlipped());
        actor->setFlipped(m_actor->isFlipped());
    }
    // The box is computed last, after position, angle, scale and flip are final, and the owner's
    // box is then grown to take in the child.
    const AABB& box = actor->updateAbsoluteAABB();
    m_actor->growRelativeAABBFromAbsolute(box);
}

// The owner must exist; both callers test it first.
void ActorSpawnComponent::followOwnerActivation(bool activating) {
    Scene* scene = m_actor->getScene();
    // The always-active status is only passed on during activation. Deactivation does not take it
    // away from the children.
    const bool ownerAlwaysActive = activating && scene && scene->isAlwaysActiveActor(m_actor);
    for (u32 i = 0; i < m_instances.size(); ++i) {
        Actor* actor = getSpawnedActor(i);
        if (!actor)
            continue;
        actor->setAllowedCell(m_actor->isAllowedInCells());
        if (ownerAlwaysActive) {
            Scene* own = actor->getScene();
            if (own && !own->isAlwaysActiveActor(actor))
                own->setAlwaysActiveActor(actor, 1);
        }
        // This follows the owner's enabled state, not the activating argument: an owner that goes
        // inactive while still enabled leaves its children enabled.
        if (m_actor->isEnabled())
            actor->enable();
        else
            actor->disable();
    }
}

void ActorSpawnComponent::onBecomeActive() {
    if (!m_actor)
        return;
    spawnIfDue();
    followOwnerActivation(true);
}

void ActorSpawnComponent::onBecomeInactive() {
    if (m_actor)
        followOwnerActivation(false);
}

void ActorSpawnComponent::onEvent(Event* event) {
    if (const EventForceOnActor* force = DynamicCast<EventForceOnActor>(event))
        processForceOnActor(force);
    else if (DynamicCast<EventAnimUpdated>(event))
        updateAllSpawn();
    else if (DynamicCast<EventUndelaySpawn>(event))
        m_delayed = false; // the spawn comes at the next update or activation
    else if (DynamicCast<EventDisableCollision>(event))
        sendEventToSpawns(event);
}

void ActorSpawnComponent::processForceOnActor(const EventForceOnActor* event) {
    const ActorSpawnComponent_Template* t = tpl();
    if (!t || !m_actor)
        return;
    for (u32 i = 0; i < m_instances.size(); ++i) {
        // The force is aimed at a child, so the instance with that reference is looked up and the
        // force is redirected to the polyline point the child is attached to. The search ends at
        // the first match, whether or not the force can be passed on.
        if (m_instances[i].m_spawned != event->getTarget())
            continue;
        if (!getSpawnedActor(i) || i >= t->m_spawns.size())
            return;
        const ActorSpawnComponent_Template::SpawnData& data = t->m_spawns[i];
        // Without both names there is no point on the owner to receive the force, and it is
        // dropped.
        if (!data.m_polyline.isValid() || !data.m_polylinePoint.isValid())
            return;
        EventForceTransfer transfer(data.m_polyline, data.m_polylinePoint, event->getForce(),
                                    event->getApplicationPoint());
        // The transfer event lives on the stack, so a handler must not keep its address after the
        // call returns.
        transfer.setSender(m_actor->getRef());
        m_actor->onEvent(&transfer);
        return;
    }
}

void ActorSpawnComponent::sendEventToSpawns(Event* event) {
    // The living children receive the same event object in turn, so a change made by one handler
    // is visible to the next.
    for (u32 i = 0; i < m_instances.size(); ++i)
        if (Actor* actor = getSpawnedActor(i))
            actor->onEvent(event);
}

// With 0, as the destructor passes, a child that has a KeepAliveComponent is unbound and sent
// EventDie instead of a destruction request. With any other value all living children are asked to
// be destroyed. Resetting m_spawned lets the next update or activation spawn a new set unless
// spawning is delayed.
void ActorSpawnComponent::clear(int destroyAll) {
    m_spawned = false;
    for (u32 i = 0; i < m_instances.size(); ++i) {
        Actor* actor = getSpawnedActor(i);
        if (!actor)
            continue;
        if (!destroyAll && actor->GetComponent<KeepAliveComponent>()) {
            actor->getBinding()->unbindFromParent();
            EventDie die;
            if (m_actor)
                die.setSender(m_actor->getRef());
            actor->onEvent(&die);
        } else {
            actor->requestDestruction();
        }
    }
    // This also discards the resolved bone indices; spawn() notices the size mismatch and rebuilds
    // them.
    m_instances.clear();
}

// --- template ------------------------------------------------------------------------

void ActorSpawnComponent_Template::SpawnData::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    // No names are passed, so the order of these calls defines the data layout. Moving, adding or
    // removing one changes how existing data is read.
    serializer->Serialize(nullptr, m_actorPath);
    serializer->Serialize(nullptr, m_boneName);
    serializer->Serialize(nullptr, m_polyline);
    serializer->Serialize(nullptr, m_polylinePoint);
    serializer->Serialize(nullptr, m_inheritScale);
    serializer->Serialize(nullptr, m_inheritFlip);
    serializer->Serialize(nullptr, m_inheritAngle);
    serializer->Serialize(nullptr, m_offset);
}

void ActorSpawnComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The base class's fields come first in the data, so this call has to stay ahead of the
    // component's own fields.
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_delayedSpawn);
    serializer->Serialize(nullptr, m_spawns, flags);
}

ActorComponent* ActorSpawnComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) ActorSpawnComponent();
}

// --- spawn bank ----------------------------------------------------------------------

ActorSpawnBank_Template::ActorSpawnData::~ActorSpawnData() { delete m_event; }

// An entry owns its event, so the copy gets a clone; with a shared pointer both destructors would
// delete the same object.
ActorSpawnBank_Template::ActorSpawnData::ActorSpawnData(const ActorSpawnData& other)
    : m_id(other.m_id), m_actorPath(other.m_actorPath), m_flags(other.m_flags),
      m_event(cloneTriggerEvent(other.m_event)) {
    for (u32 i = 0; i < 3; ++i)
        m_values[i] = other.m_values[i];
}

ActorSpawnBank_Template::ActorSpawnData&
ActorSpawnBank_Template::ActorSpawnData::operator=(const ActorSpawnData& other) {
    // Without this test, self-assignment would delete the event and then try to clone the deleted
    // object.
    if (this == &other)
        return *this;
    m_id = other.m_id;
    m_actorPath = other.m_actorPath;
    for (u32 i = 0; i < 3; ++i)
        m_values[i] = other.m_values[i];
    m_flags = other.m_flags;
    delete m_event;
    m_event = cloneTriggerEvent(other.m_event);
    return *this;
}

void ActorSpawnBank_Template::ActorSpawnData::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_id);
    serializer->Serialize(nullptr, m_actorPath);
    for (u32 i = 0; i < 3; ++i)
        serializer->Serialize(nullptr, m_values[i]);
    serializer->Serialize(nullptr, m_flags);
    // The event is created through the factory because its concrete class depends on the data.
    serializer->SerializeObject(nullptr, m_event, triggerEventFactory(), flags);
}

void ActorSpawnBank_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_spawns, flags);
}

const ActorSpawnBank_Template::ActorSpawnData*
ActorSpawnBank_Template::getActorSpawnDataFromId(const StringID& id) const {
    // The search is linear and the first entry wins when ids repeat. The result points into
    // m_spawns, so it must not be kept across a change to that list.
    for (const ActorSpawnData& data : m_spawns)
        if (data.m_id == id)
            return &data;
    return nullptr;
}

const Path& ActorSpawnBank_Template::getActorPathFromId(const StringID& id) const {
    const ActorSpawnData* data = getActorSpawnDataFromId(id);
    // An unknown id gives the shared empty path, so the returned reference is valid even when
    // nothing was found.
    return data ? data->m_actorPath : Path::EmptyPath;
}

} // namespace ZOK
