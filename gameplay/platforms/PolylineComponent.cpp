/*
 * Keeps a set of physics polylines in step with the polylines that the actor's current animation
 * frame shows, and tracks the actors standing on or hanging from them. EventAnimUpdated drives the
 * work: each shown polyline is found or built by name, its points are copied from the frame, it
 * enters the world while the component is active, and those no longer shown are deleted. Template
 * parameter sets, chosen by polyline or point name, decide on collision, phantom, region and
 * materials. The other events edit the two lists of actors, which the weight and count queries
 * read.
 */
#include "gameplay/platforms/PolylineComponent.h"

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimPolyline.h"
#include "engine/boot/Singletons.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/physics/PhysBody.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysTypes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "engine/world/World.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/anim/RenderSimpleAnimComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/events/PolylineEvents.h"

namespace ZOK {

// The class identifiers are pinned at compile time: a change of class name or of the hash stops
// the build here instead of altering a value that component lookups compare at run time.
static_assert(PolylineComponent::GetClassCRCStatic() == 0xFF243AF5u, "class CRC of PolylineComponent");
static_assert(PolylineComponent_Template::GetClassCRCStatic() == 0x72853946u,
              "class CRC of PolylineComponent_Template");

namespace {

// Regions are filed with the registry that the Singletons record holds.
void addPolylineRegion(const ObjectRef& polyline, const StringID& type, f32 z) {
    RegionsManager* regions = RegionsManager::instance();
    ZOK_ASSERT_MSG(regions, "a region polyline without regions manager");
    if (regions)
        regions->addRegion(polyline, type, DepthRange(z));
}

// Takes the same polyline reference that the region was added with, so it has to run while the
// polyline still exists.
void removePolylineRegion(const ObjectRef& polyline) {
    ZOK_ASSERT_MSG(RegionsManager::instance(), "the region was filed with the regions manager");
    if (RegionsManager* regions = RegionsManager::instance())
        regions->removeRegion(polyline);
}

} // namespace

// --- parameters -------------------------------------------------------------

PolylineParameters::PolylineParameters()
    : m_spare0(0.f), m_weightMultiplier(1.f), m_landForceMultiplier(1.f), m_spare3(5.f), m_spare4(1.f), m_spare5(1.f),
      m_regionType(), m_gameMaterial(GameMaterial_Template::nullMatName), m_hasCollision(1), m_hasPhantom(0),
      m_isMoving(0), m_letHitsThrough(0), m_polylineNames(), m_pointNames() {}

// The group is closed only if it was opened. When it does not open, the members keep the values
// they had, which for a new object are those of the constructor.
void PolylineParameters::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void PolylineParameters::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize("spare0", m_spare0);
    serializer->Serialize("weightMultiplier", m_weightMultiplier);
    serializer->Serialize("landForceMultiplier", m_landForceMultiplier);
    serializer->Serialize("spare3", m_spare3);
    serializer->Serialize("spare4", m_spare4);
    serializer->Serialize("spare5", m_spare5);
    serializer->Serialize("gameMaterial", m_gameMaterial);
    serializer->Serialize("hasCollision", m_hasCollision);
    serializer->Serialize("hasPhantom", m_hasPhantom);
    serializer->Serialize("isMoving", m_isMoving);
    serializer->Serialize("regionType", m_regionType);
    serializer->Serialize("letHitsThrough", m_letHitsThrough);
    serializer->Serialize("polylineNames", m_polylineNames, flags);
    serializer->Serialize("pointNames", m_pointNames, flags);
}

// --- template ---------------------------------------------------------------

void PolylineComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize("polylineParams", m_polylineParams, flags);
    serializer->Serialize("keepAnimUpdate", m_keepAnimUpdate);
}

ActorComponent* PolylineComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) PolylineComponent();
}

const PolylineParameters& PolylineComponent_Template::getDefaultPolylineParams() {
    // Made on first use: the null material path is another file's static.
    static const PolylineParameters s_defaultPolylineParams;
    return s_defaultPolylineParams;
}

// An index past the end, NoIndex included, gives the default set, so callers may pass on a failed
// search unchecked. The result is a reference into the template's list or to the static default;
// do not keep it across a change of that list.
const PolylineParameters& PolylineComponent_Template::getPolylineParameters(u32 index) const {
    return index < m_polylineParams.size() ? m_polylineParams[index] : getDefaultPolylineParams();
}

// Returns the first set in list order that names the point or the polyline, so an earlier match by
// polyline name hides a later match by point name. A set without names is only a fallback, and the
// last such set wins. With sets 0 (no names), 1 (polyline A) and 2 (no names), A gives 1 and B
// gives 2; without 0 and 2, B gives NoIndex.
u32 PolylineComponent_Template::getPolylineParametersIndex(const StringID& polylineName,
                                                           const StringID& pointName) const {
    u32 fallback = PolylineComponent::NoIndex;
    for (u32 i = 0; i < m_polylineParams.size(); ++i) {
        const PolylineParameters& set = m_polylineParams[i];
        if (set.m_polylineNames.empty() && set.m_pointNames.empty()) {
            fallback = i;
            continue;
        }
        for (const StringID& name : set.m_pointNames)
            if (name == pointName)
                return i;
        for (const StringID& name : set.m_polylineNames)
            if (name == polylineName)
                return i;
    }
    return fallback;
}

// --- component --------------------------------------------------------------

PolylineComponent::PolylineComponent()
    : m_disabled(0), m_procPolylines(), m_animComponent(nullptr), m_hangingActors(), m_users(), m_modelRead(0),
      m_applyGameMaterials(1), m_registered(0) {}

PolylineComponent::~PolylineComponent() { clear(); }

// The cast is unchecked and relies on the component having been made from a
// PolylineComponent_Template. The result can be null, which the callers test for.
const PolylineComponent_Template* PolylineComponent::getPolylineTemplate() const {
    return static_cast<const PolylineComponent_Template*>(m_template);
}

// Requests the materials, looks up the animation component and subscribes to the events. No
// polyline is built here; that waits for the first EventAnimUpdated.
void PolylineComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    const PolylineComponent_Template* tpl = getPolylineTemplate();
    // Sets still carrying the null material path are skipped, as there is no file to load for
    // them.
    if (tpl)
        for (const PolylineParameters& set : tpl->m_polylineParams)
            if (set.m_gameMaterial.getStringID() != GameMaterial_Template::nullMatName.getStringID())
                World::addGameMaterialFromFile(set.m_gameMaterial, m_actor->getResourceGroup());
    m_animComponent = m_actor->GetComponent<AnimLightComponent>();

    // This list and the chain of casts in onEvent belong together: a new event type needs an entry
    // in both, or its branch there is not reached through this registration.
    static const u32 s_events[] = {EventStickOnPolyline::GetClassCRCStatic(),
                                   EventStickOnPolylineChangeEdge::GetClassCRCStatic(),
                                   EventHanging::GetClassCRCStatic(),
                                   EventHangUpdate::GetClassCRCStatic(),
                                   HitStim::GetClassCRCStatic(),
                                   EventAnimUpdated::GetClassCRCStatic(),
                                   EventForceTransfer::GetClassCRCStatic(),
                                   EventQueryBlocksHits::GetClassCRCStatic(),
                                   EventDisableCollision::GetClassCRCStatic()};
    for (u32 crc : s_events)
        m_actor->registerEvent(crc, this);
    m_actor->setObjectGroupIndex(0);

    // The points of the frame computed last stay with the polylines when the
    // simple render does not compute its own (only for a plain polyline
    // component that is the actor's only one).
    if (GetObjectClassCRC() == PolylineComponent::GetClassCRCStatic() && !(tpl && tpl->m_keepAnimUpdate)) {
        if (RenderSimpleAnimComponent* render = m_actor->GetComponent<RenderSimpleAnimComponent>()) {
            bool alone = true;
            for (u32 i = 0; i < m_actor->getComponentCount(); ++i) {
                const ActorComponent* other = m_actor->getComponentAt(i);
                if (other != this && other && other->IsClassCRC(PolylineComponent::GetClassCRCStatic()))
                    alone = false;
            }
            if (alone)
                render->setComputeBonesAndPolylines(0);
        }
    }
}

void PolylineComponent::readModel() {
    if (m_animComponent && m_animComponent->isLoaded())
        m_modelRead = 1;
}

// Once the model is marked as read, further notifications do nothing; clear() resets the mark.
void PolylineComponent::onResourceReady() {
    if (!m_modelRead)
        readModel();
}

// Only raises the flag. The polylines enter the world in the next updatePolylines, after their
// points have been refreshed, so none is inserted with stale positions.
void PolylineComponent::onBecomeActive() { m_registered = 1; }

// Takes the polylines out of the world but keeps them and the actor lists. After reactivation, a
// polyline that is still shown is inserted again by the next update, because its m_inWorld is then
// zero.
void PolylineComponent::onBecomeInactive() {
    if (!m_registered)
        return;
    for (u32 i = 0; i < m_procPolylines.size(); ++i)
        if (m_procPolylines[i]->m_inWorld)
            takeOutOfWorld(m_procPolylines[i]);
    m_registered = 0;
}

// Inserts the body, phantom and region, each only if the polyline has it, all at the actor's depth
// read at this moment. The caller checks m_inWorld first; this method does not guard against a
// second insertion.
void PolylineComponent::putInWorld(ProceduralPolyline* proc) {
    PhysWorld* world = PhysWorld::instance();
    ZOK_ASSERT_MSG(world, "polylines enter the world without physics world");
    const f32 z = m_actor ? m_actor->getDepth() : 0.f;
    if (world) {
        if (PhysBody* body = proc->m_polyline->getPhysBody()) {
            world->insertBody(body, z);
            proc->m_polyline->setPhysRegistered(1);
        }
        if (proc->m_phantom)
            world->insertPhantom(proc->m_phantom, z);
    }
    if (proc->m_regionType.isValid())
        addPolylineRegion(proc->m_polyline->getRef(), proc->m_regionType, z);
    proc->m_inWorld = 1;
}

// Undoes putInWorld without freeing anything: the phantom and body stay allocated so that the
// polyline can go back in. Freeing is left to deletePolyline.
void PolylineComponent::takeOutOfWorld(ProceduralPolyline* proc) {
    PhysWorld* world = PhysWorld::instance();
    if (world && proc->m_phantom)
        world->removePhantom(proc->m_phantom);
    if (proc->m_polyline->isPhysicWanted()) {
        if (world && proc->m_polyline->getPhysBody())
            world->removeBody(proc->m_polyline->getPhysBody());
        proc->m_polyline->setPhysRegistered(0);
    }
    if (proc->m_regionType.isValid())
        removePolylineRegion(proc->m_polyline->getRef());
    proc->m_inWorld = 0;
}

// --- events -----------------------------------------------------------------

void PolylineComponent::onEvent(Event* event) {
    if (!event)
        return;
    if (EventStickOnPolyline* e = DynamicCast<EventStickOnPolyline>(event))
        processNewUser(e);
    else if (EventStickOnPolylineChangeEdge* e = DynamicCast<EventStickOnPolylineChangeEdge>(event))
        processUserEdgeChange(e);
    else if (EventHanging* e = DynamicCast<EventHanging>(event))
        processNewHanging(e);
    else if (EventHangUpdate* e = DynamicCast<EventHangUpdate>(event))
        processHangingUpdate(e);
    else if (HitStim* e = DynamicCast<HitStim>(event))
        processHitStim(e);
    else if (EventAnimUpdated* e = DynamicCast<EventAnimUpdated>(event))
        processAnimUpdated(e);
    else if (EventForceTransfer* e = DynamicCast<EventForceTransfer>(event))
        processPhysBodyForceEvent(e);
    else if (EventQueryBlocksHits* e = DynamicCast<EventQueryBlocksHits>(event))
        processQueryBlockHits(e);
    else if (EventDisableCollision* e = DynamicCast<EventDisableCollision>(event))
        processDisableCollision(e);
}

bool PolylineComponent::isEdgeValid(const ProceduralPolyline* proc, u32 edgeIndex) {
    // n points make n - 1 edges (a loop repeats its first point as its last):
    // the record of the last point starts no edge.
    const u32 points = proc && proc->m_polyline ? proc->m_polyline->getPosCount() : 0u;
    // The test for zero points has to come first, since 0 - 1 wraps to 0xFFFFFFFF in unsigned
    // arithmetic and would let nearly every index through. With 4 points, edges 0 to 2 pass and 3
    // is refused; with 1 point nothing passes.
    return points && edgeIndex < points - 1;
}

// Gives the position as of the last update. On failure it returns false and leaves out untouched,
// so the caller must test the result before using it.
bool PolylineComponent::getNamedPointPos(const ProceduralPolyline* proc, const StringID& pointName, Vec2d& out) {
    if (!proc || !proc->m_polyline || !pointName.isValid())
        return false;
    const u32 posCount = proc->m_polyline->getPosCount();
    // The name records were sized when the polyline was built; taking the smaller count keeps the
    // index valid in both lists.
    const u32 count = proc->m_pointInfos.size() < posCount ? proc->m_pointInfos.size() : posCount;
    for (u32 i = 0; i < count; ++i)
        if (proc->m_pointInfos[i].m_pointName == pointName) {
            out = proc->m_polyline->getPosAt(i);
            return true;
        }
    return false;
}

// Leaving is handled before the polyline is looked up, so an actor can be removed even when its
// polyline is already gone. Arriving needs a polyline of this component and an existing edge;
// otherwise the event is ignored.
void PolylineComponent::processNewUser(EventStickOnPolyline* event) {
    if (!event->getStuck()) {
        onRemoveUser(event);
        return;
    }
    ProceduralPolyline* proc = getProcPolylineFromObjRef(event->getPolyline());
    if (proc && isEdgeValid(proc, event->getEdgeIndex()))
        onNewUser(event, proc);
}

void PolylineComponent::onNewUser(EventStickOnPolyline* event, ProceduralPolyline* proc) {
    PolyUsers user;
    // The record holds the animation name of the polyline, not a pointer, so it does not dangle
    // when the polyline is deleted and still matches if one of that name is built again.
    user.m_animRef = proc->m_animRef;
    user.m_edgeIndex = event->getEdgeIndex();
    user.m_actor = event->getActor();
    user.m_weight = event->getWeight();
    m_users.push_back(user);
}

void PolylineComponent::onRemoveUser(EventStickOnPolyline* event) {
    for (u32 i = 0; i < m_users.size(); ++i)
        if (m_users[i].m_actor == event->getActor()) {
            m_users.removeAt(i);
            return;
        }
}

// Three outcomes for a listed actor: a polyline that is not ours means it has moved elsewhere, and
// its record is dropped; a valid edge of ours updates the record; an invalid edge of ours leaves
// the record as it was.
void PolylineComponent::processUserEdgeChange(EventStickOnPolylineChangeEdge* event) {
    for (u32 i = 0; i < m_users.size(); ++i) {
        if (m_users[i].m_actor != event->getActor())
            continue;
        ProceduralPolyline* proc = getProcPolylineFromObjRef(event->getPolyline());
        if (!proc) {
            m_users.removeAt(i);
        } else if (isEdgeValid(proc, event->getEdgeIndex())) {
            m_users[i].m_animRef = proc->m_animRef;
            m_users[i].m_edgeIndex = event->getEdgeIndex();
        }
        return;
    }
}

// Follows the same rules as processNewUser. The edge check here is what allows onNewHangActor to
// read the edge without testing the index again.
void PolylineComponent::processNewHanging(EventHanging* event) {
    if (!event->getHanging()) {
        onRemoveHangActor(event);
        return;
    }
    ProceduralPolyline* proc = getProcPolylineFromObjRef(event->getPolyline());
    if (proc && isEdgeValid(proc, event->getEdgeIndex()))
        onNewHangActor(event, proc);
}

void PolylineComponent::onNewHangActor(EventHanging* event, ProceduralPolyline* proc) {
    const PolyLineEdge& edge = proc->m_polyline->getEdgeAt(event->getEdgeIndex());
    HangingActor hanging;
    hanging.m_actor = event->getActor();
    hanging.m_animRef = proc->m_animRef;
    hanging.m_edgeIndex = event->getEdgeIndex();
    // The event carries the speed then the position along the edge.
    hanging.m_t = event->getEnd();
    hanging.m_weight = event->getWeight();
    hanging.m_speed = event->getPosition();
    // The world point is the edge start plus the edge vector times m_t: start (2, 1), vector (4,
    // 0) and m_t 0.25 give (3, 1). It is stored because the next hang update measures its speed
    // from it.
    hanging.m_pos = edge.m_pos + edge.m_vector * hanging.m_t;
    m_hangingActors.push_back(hanging);
}

void PolylineComponent::onRemoveHangActor(EventHanging* event) {
    for (u32 i = 0; i < m_hangingActors.size(); ++i)
        if (m_hangingActors[i].m_actor == event->getActor()) {
            m_hangingActors.removeAt(i);
            return;
        }
}

// Unlike an edge change, an update that names a foreign polyline or an invalid edge does not
// remove the record; it is simply left alone.
void PolylineComponent::processHangingUpdate(EventHangUpdate* event) {
    for (u32 i = 0; i < m_hangingActors.size(); ++i) {
        HangingActor& hanging = m_hangingActors[i];
        if (hanging.m_actor != event->getActor())
            continue;
        ProceduralPolyline* proc = getProcPolylineFromObjRef(event->getPolyline());
        if (!proc || !isEdgeValid(proc, event->getEdgeIndex()))
            return;
        hanging.m_edgeIndex = event->getEdgeIndex();
        hanging.m_t = event->getPositionOnEdge();
        hanging.m_weight = event->getWeight();
        hanging.m_animRef = proc->m_animRef;
        const PolyLineEdge& edge = proc->m_polyline->getEdgeAt(hanging.m_edgeIndex);
        const Vec2d p = edge.m_pos + edge.m_vector * hanging.m_t;
        // Speed is the distance from the previously stored point divided by the frame time, so
        // m_pos may be overwritten only afterwards. Going from (3, 1) to (3.5, 1) in 0.02 gives
        // (25, 0). The edge is read afresh, so movement of the polyline itself counts as well as
        // movement along it.
        hanging.m_speed = (p - hanging.m_pos) / Singletons::m_this.getFrameTime();
        hanging.m_pos = p;
        return;
    }
}

// The first contact that has an edge on one of our polylines decides the answer, and later ones
// are not looked at. If none qualifies, the event keeps the value it came with.
void PolylineComponent::processQueryBlockHits(EventQueryBlocksHits* event) {
    const SCollidableContact* contacts = event->getContacts();
    const u32 count = event->getContactCount();
    for (u32 i = 0; i < count; ++i) {
        const SCollidableContact& contact = contacts[i];
        if (contact.m_edgeIndex == PhysNoEdge)
            continue;
        const ProceduralPolyline* proc = getProcPolylineFromObjRef(contact.m_owner);
        if (!proc || !isEdgeValid(proc, contact.m_edgeIndex))
            continue;
        // The let-through flag is taken from the set of the whole polyline, not of the single
        // point, and it wins over the material.
        if (getPolylineTemplate() &&
            getPolylineTemplate()->getPolylineParameters(proc->m_paramsIndex).m_letHitsThrough) {
            event->setBlocks(0);
            return;
        }
        const GameMaterial_Template* material =
            World::getGameMaterial(proc->m_polyline->getEdgeAt(contact.m_edgeIndex).getGameMaterial());
        // An edge whose material cannot be found blocks hits, just like a solid one.
        event->setBlocks(material ? (material->isSolid() ? 1 : 0) : 1);
        return;
    }
}

void PolylineComponent::processDisableCollision(EventDisableCollision* event) { setDisabled(event->getDisable()); }

// Going from enabled to disabled deletes the polylines and empties both lists; repeating the same
// state does no such work. Enabling only clears the flag: the list is empty by then, and the next
// animation update builds the shown polylines anew.
void PolylineComponent::setDisabled(i32 flag) {
    if (flag && !m_disabled) {
        for (u32 i = 0; i < m_procPolylines.size(); ++i)
            deletePolyline(m_procPolylines[i]);
        m_procPolylines.clear();
        m_users.clear();
        m_hangingActors.clear();
    }
    m_disabled = flag;
}

// The flags are reset last because deletePolyline reads m_registered to decide whether bodies,
// phantoms and regions must first leave the world. Clearing it earlier would free polylines that
// are still filed there.
void PolylineComponent::clear() {
    for (u32 i = 0; i < m_procPolylines.size(); ++i)
        deletePolyline(m_procPolylines[i]);
    m_procPolylines.clear();
    m_users.clear();
    m_hangingActors.clear();
    m_modelRead = 0;
    m_registered = 0;
}

// --- queries ----------------------------------------------------------------

f32 PolylineComponent::getWeight() const {
    f32 weight = 0.f;
    for (u32 i = 0; i < m_hangingActors.size(); ++i)
        weight += m_hangingActors[i].m_weight;
    for (u32 i = 0; i < m_users.size(); ++i)
        weight += m_users[i].m_weight;
    return weight;
}

// Looks at standing actors only; hanging ones do not count. The search starts from zero, which is
// also the result for an empty list.
f32 PolylineComponent::getMaxUserWeight() const {
    f32 weight = 0.f;
    for (u32 i = 0; i < m_users.size(); ++i)
        if (m_users[i].m_weight > weight)
            weight = m_users[i].m_weight;
    return weight;
}

// Counts standing and hanging records together, for the one polyline of that name.
u32 PolylineComponent::getUserCount(const StringID& animRef) const {
    u32 count = 0;
    for (u32 i = 0; i < m_users.size(); ++i)
        count += m_users[i].m_animRef == animRef ? 1u : 0u;
    for (u32 i = 0; i < m_hangingActors.size(); ++i)
        count += m_hangingActors[i].m_animRef == animRef ? 1u : 0u;
    return count;
}

bool PolylineComponent::containsPolyline(const ObjectRef& ref) const {
    return getProcPolylineFromObjRef(ref) != nullptr;
}

PolyLine* PolylineComponent::getPolylineFromAnimRef(const StringID& name) const {
    const ProceduralPolyline* proc = getProcPolylineFromAnimRef(name);
    return proc ? proc->m_polyline : nullptr;
}

// Relies on names being unique in the list, which updatePolylines ensures by building a polyline
// only when this search finds none.
PolylineComponent::ProceduralPolyline* PolylineComponent::getProcPolylineFromAnimRef(const StringID& name) const {
    for (u32 i = 0; i < m_procPolylines.size(); ++i)
        if (m_procPolylines[i]->m_animRef == name)
            return m_procPolylines[i];
    return nullptr;
}

// A null result is how the event handlers recognise a polyline that belongs to another owner or
// has already been deleted.
PolylineComponent::ProceduralPolyline* PolylineComponent::getProcPolylineFromObjRef(const ObjectRef& ref) const {
    for (u32 i = 0; i < m_procPolylines.size(); ++i)
        if (m_procPolylines[i]->m_polyline && m_procPolylines[i]->m_polyline->getRef() == ref)
            return m_procPolylines[i];
    return nullptr;
}

const PolylineParameters& PolylineComponent::getPolylineParametersFromPolyPoint(const ProceduralPolyline* proc,
                                                                                u32 i) const {
    const PolylineComponent_Template* tpl = getPolylineTemplate();
    if (!tpl)
        return PolylineComponent_Template::getDefaultPolylineParams();
    // A point with its own record uses the set stored there. An index past the records falls back
    // to the set of the polyline, and a null polyline gives NoIndex, which resolves to the
    // defaults.
    const u32 index = (proc && i < proc->m_pointInfos.size()) ? proc->m_pointInfos[i].m_paramsIndex
                                                              : (proc ? proc->m_paramsIndex : NoIndex);
    return tpl->getPolylineParameters(index);
}

// --- polylines --------------------------------------------------------------

PolylineComponent::ProceduralPolyline* PolylineComponent::newProcPolyline(const StringID& animRef, const Vec2d* points,
                                                                          u32 count, i32 loop) {
    ProceduralPolyline* proc = new (MemoryId::mId_Gameplay) ProceduralPolyline();
    if (!proc)
        return nullptr;
    PolyLine* polyline = new (MemoryId::mId_Gameplay) PolyLine();
    if (!polyline) {
        delete proc;
        return nullptr;
    }
    proc->m_animRef = animRef;
    proc->m_polyline = polyline;
    polyline->setOwnerActor(m_actor);
    polyline->setStandalone(0);
    polyline->setLoop(loop);
    for (u32 i = 0; i < count; ++i)
        polyline->addPoint(points[i]);
    // The edges are derived from the points, so they are computed before the polyline is handed
    // out; event handlers read them by index. The caller owns the result and must release it with
    // deletePolyline.
    polyline->forceRecomputeData();
    return proc;
}

// Builds the polyline with its shape, body, phantom and materials but neither lists it nor inserts
// it into the world; updatePolylines does both. Null means nothing is to be made, and as no trace
// of that is kept, the next update tries again.
PolylineComponent::ProceduralPolyline* PolylineComponent::createPolylineFromAnim(const AnimPolyline* anim) {
    const PolylineComponent_Template* tpl = getPolylineTemplate();
    if (!tpl || !anim || !m_animComponent)
        return nullptr;
    // An empty point name is passed because the search is for the polyline as a whole; the named
    // points get their own search below.
    const u32 paramsIndex = tpl->getPolylineParametersIndex(anim->getName(), StringID());
    if (paramsIndex == NoIndex)
        return nullptr;
    const PolylineParameters& set = tpl->getPolylineParameters(paramsIndex);
    // A set that asks for no collision, no phantom and no region would give a polyline without
    // effect, so none is built.
    if (!set.m_hasCollision && !set.m_hasPhantom && !set.m_regionType.isValid())
        return nullptr;
    u32 count = 0;
    const Vec2d* points = m_animComponent->getCurrentPolylinePointBuffer(anim->getName(), &count);
    if (!points)
        return nullptr;

    ProceduralPolyline* proc = newProcPolyline(anim->getName(), points, count, anim->isLooping() ? 1 : 0);
    if (!proc)
        return nullptr;
    PolyLine* polyline = proc->m_polyline;

    const u32 pointCount = polyline->getPosCount();
    proc->m_pointInfos.resize(pointCount);
    const u32 named = anim->getNamedPointCount();
    for (u32 k = 0; k < named; ++k) {
        const i32 index = anim->m_pointNameIndices[k];
        // Animation data is untrusted: a name pointing outside the points
        // is skipped.
        if (index < 0 || u32(index) >= pointCount || u32(index) >= anim->getPointCount())
            continue;
        PointInfo& info = proc->m_pointInfos[u32(index)];
        const AnimPolylinePoint& point = anim->getPointAt(u32(index));
        info.m_pointName = StringID(anim->m_pointNameKeys[k]);
        info.m_boneIdentifier = point.m_boneId;
        info.m_boneName = point.m_bone ? point.m_bone->m_name.getId() : 0xFFFFFFFFu;
        // A named point may select a different set from its polyline, which lets one stretch of
        // the line carry another material.
        info.m_paramsIndex = tpl->getPolylineParametersIndex(anim->getName(), info.m_pointName);
    }
    proc->m_paramsIndex = paramsIndex;
    proc->m_regionType = set.m_regionType;

    PhysShapePolyline* shape = set.m_isMoving ? new (MemoryId::mId_Physics) PhysShapeMovingPolyline(polyline)
                                              : new (MemoryId::mId_Physics) PhysShapePolyline(polyline);
    polyline->setPhysShape(shape);
    PhysWorld* world = PhysWorld::instance();
    ZOK_ASSERT_MSG(world, "polylines are built without physics world");
    // The body depends on the collision flag, while the phantom below has its own. A set with only
    // the phantom flag gives a polyline that can be overlapped but has no body, and the wanted
    // flag then makes takeOutOfWorld skip the body.
    if (set.m_hasCollision && world && shape) {
        polyline->allocPhysBody();
        polyline->setPhysicWanted(1);
    } else {
        polyline->setPhysicWanted(0);
    }
    if (set.m_hasPhantom && world)
        proc->m_phantom = polyline->allocShapePhantom();
    // Runs after the point records and m_paramsIndex are filled in, since the choice of material
    // reads both.
    for (u32 i = 0; i < pointCount; ++i)
        polyline->getPointList().setGameMaterialAt(
            m_applyGameMaterials ? StringID(getPolylineParametersFromPolyPoint(proc, i).m_gameMaterial.getStringID())
                                 : GameMaterial_Template::s_nullMatID,
            i);
    return proc;
}

void PolylineComponent::processAnimUpdated(EventAnimUpdated* event) { updatePolylines(event->getDt()); }

// Works by mark and sweep: the marks are cleared, each polyline shown by the frame is marked as it
// is updated, and those left unmarked are deleted. While the animation is not loaded or the
// component is disabled it returns before touching any mark, so nothing is swept.
void PolylineComponent::updatePolylines(f32 dt) {
    if (!m_animComponent || !m_animComponent->isLoaded() || m_disabled)
        return;
    const AnimSkeleton* skeleton = m_animComponent->getSkeleton();
    for (u32 i = 0; i < m_procPolylines.size(); ++i)
        m_procPolylines[i]->m_seen = 0;
    // The actor flip and the frame flip cancel out: only when exactly one of them is set are the
    // points mirrored.
    const i32 mirrored = (m_actor && m_actor->isFlipped()) != (m_animComponent->isFrameFlipped() != 0);
    const u32 shown = m_animComponent->getCurrentPolylineCount();
    for (u32 k = 0; k < shown; ++k) {
        const StringID name = m_animComponent->getCurrentPolylineName(k);
        AnimPolyline* anim = nullptr;
        if (!skeleton->getPolyline(name, anim))
            continue;
        // An existing polyline is reused as long as its name stays on show, so the reference that
        // users and contacts hold remains valid from frame to frame.
        ProceduralPolyline* proc = getProcPolylineFromAnimRef(name);
        if (!proc) {
            proc = createPolylineFromAnim(anim);
            if (!proc)
                continue;
            // If the list cannot take the entry, the new polyline is deleted at once; nothing else
            // would own it.
            if (!m_procPolylines.push_back(proc)) {
                deletePolyline(proc);
                continue;
            }
        }
        // The update comes before the insertion so that a polyline enters the world with this
        // frame's points and bounds.
        updateAnimPolyline(dt, proc, mirrored);
        if (m_registered && !proc->m_inWorld)
            putInWorld(proc);
    }
    // The index does not advance after a removal. With A, B, C and B unmarked, C moves to index 1
    // and is examined there next; stepping on would miss it.
    for (u32 i = 0; i < m_procPolylines.size();) {
        if (m_procPolylines[i]->m_seen) {
            ++i;
            continue;
        }
        // The last entry moves here and is looked at in turn.
        deletePolyline(m_procPolylines[i]);
        m_procPolylines.removeAtUnordered(i);
    }
}

void PolylineComponent::updateAnimPolyline(f32 dt, ProceduralPolyline* proc, i32 mirrored) {
    PolyLine* polyline = proc->m_polyline;
    PhysShapeMovingPolyline* moving = DynamicCast<PhysShapeMovingPolyline>(polyline->getPhysShape());
    // Runs before the points are overwritten, while its counterpart updateMoved waits until
    // points, edges and bounds are all new. Keep the two on either side of the changes.
    if (moving)
        moving->sync();
    // Marked even when the frame gives no point buffer: the polyline then keeps its previous
    // points instead of being swept.
    proc->m_seen = 1;
    u32 count = 0;
    const Vec2d* points = m_animComponent->getCurrentPolylinePointBuffer(proc->m_animRef, &count);
    if (points) {
        // Only the points that both have: the frame's buffer may hold fewer
        // (or more) points than the polyline was built with.
        const u32 posCount = polyline->getPosCount();
        const u32 n = posCount < count ? posCount : count;
        // Mirroring reverses the direction in which a line runs, so the buffer is read from its
        // end to restore it. With 5 points in both, point 0 takes entry 4 and point 4 takes entry
        // 0.
        for (u32 i = 0; i < n; ++i)
            polyline->setPosAt(points[mirrored ? count - 1u - i : i], i);
        polyline->setNeedRecompute();
    }
    if (polyline->needsRecompute())
        polyline->executeRecomputeData();
    // Whatever is bound to the polyline follows only now, when the edges match the new points.
    polyline->getBinding()->updateChildren(dt);
    const Vec3d actorPos = m_actor ? m_actor->getPos() : Vec3d();
    if (PhysBody* body = polyline->getPhysBody()) {
        body->setAABBDirty();
        body->updateAABB();
        body->setPos3D(actorPos);
    }
    if (proc->m_phantom) {
        proc->m_phantom->setPos3D(actorPos);
        proc->m_phantom->setAABBDirty();
        proc->m_phantom->updateAABB();
    }
    if (moving)
        moving->updateMoved();
}

// Detaches the actors, then takes the phantom, region and body out of the world, then frees the
// lot. It does not touch m_procPolylines: the caller has to drop the entry, whose pointer is dead
// after this call.
void PolylineComponent::deletePolyline(ProceduralPolyline* proc) {
    if (!proc)
        return;
    // The references are gathered before any event goes out, because an actor that reacts may send
    // its own leave event back here, and that removes entries from the lists being walked.
    ObjectRef gathered[MaxDetachedActors];
    u32 count = 0;
    for (u32 i = 0; i < m_users.size() && count < MaxDetachedActors; ++i)
        if (m_users[i].m_animRef == proc->m_animRef)
            gathered[count++] = m_users[i].m_actor;
    for (u32 i = 0; i < m_hangingActors.size() && count < MaxDetachedActors; ++i)
        if (m_hangingActors[i].m_animRef == proc->m_animRef)
            gathered[count++] = m_hangingActors[i].m_actor;
    // References that no longer resolve to an actor are passed over. The others are told while the
    // polyline still exists; the empty reference and the edge 0xFFFFFFFF say that they are now on
    // nothing.
    for (u32 i = 0; i < count; ++i)
        if (Actor* actor = AIUtils::getActor(gathered[i])) {
            EventDetach detach;
            detach.setPolyline(ObjectRef());
            detach.setEdgeIndex(0xFFFFFFFFu);
            detach.setSender(ObjectRef());
            actor->onEvent(&detach);
        }
    PhysWorld* world = PhysWorld::instance();
    if (proc->m_phantom) {
        if (world) {
            // Removal from the world is needed only if the phantom was inserted, but it is given
            // back in either case. A polyline that never entered the world takes just the second
            // step.
            if (m_registered && proc->m_inWorld)
                world->removePhantom(proc->m_phantom);
            world->deallocPhantom(proc->m_phantom);
        }
        proc->m_phantom = nullptr;
    }
    // Region and body are found through the polyline, so both must leave the world before it is
    // deleted below.
    if (m_registered && proc->m_inWorld) {
        if (proc->m_regionType.isValid())
            removePolylineRegion(proc->m_polyline->getRef());
        if (proc->m_polyline->isPhysicWanted() && world && proc->m_polyline->getPhysBody())
            world->removeBody(proc->m_polyline->getPhysBody());
    }
    // The polyline's destructor deletes its shape and gives its body back:
    // both go there, once.
    delete proc->m_polyline;
    proc->m_polyline = nullptr;
    delete proc;
}

} // namespace ZOK
