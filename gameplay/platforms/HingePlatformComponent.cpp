/*
 * Turns chosen bones of an actor's skeleton into sprung hinges that swing and squash under
 * standing and hanging actors, wind, hits, pushes and the animation's own movement. readModel
 * builds hinge and platform records whose indices match the template's lists. Events between
 * frames add to torques and speeds. Update then turns weights into target angles, torques into
 * angular speeds, and writes the sprung angles and scales into the pose. The animation step that
 * follows moves the collision polylines and records the bones' end points, from which the next
 * Update measures levers and forces.
 */
#include "gameplay/platforms/HingePlatformComponent.h"

#include <cmath>

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimPolyline.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysTypes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/physics/StickToPolylineMath.h"
#include "gameplay/platforms/BoneChain.h"

namespace ZOK {

static_assert(HingePlatformComponent::GetClassCRCStatic() == 0xEAABBA84u, "class CRC of HingePlatformComponent");
static_assert(HingePlatformComponent_Template::GetClassCRCStatic() == 0x0B2FF7DBu,
              "class CRC of HingePlatformComponent_Template");

using stickmath::acosClamped;
using stickmath::clampf;
using stickmath::lerp;
using stickmath::rangeFraction;
using stickmath::unit;

namespace {

// Weight units to radians of target angle, and the resistance that makes a
// hinge immune to wind and hits (20 x 0.05 = 1).
constexpr f32 HingeWeightToAngle = 0.05f;
// The smallest x scale that the squash spring in updatePlatforms may leave on a hinge; it keeps an
// overshooting spring from taking the bone's scale to zero or below, where the bone would collapse
// or mirror.
constexpr f32 HingeSquashFloor = 0.1f;

// What is left of wind and hits after the resistance.
f32 hingeResistanceFactor(f32 resistance) { return 1.f - clampf(HingeWeightToAngle * resistance, 0.f, 1.f); }

// min(a, tilt) / tilt; 0 for a tilt of 0 (a default platform does not tilt).
f32 hingeTiltFraction(f32 a, f32 tilt) { return tilt != 0.f ? std::fmin(a, tilt) / tilt : 0.f; }

// The component of v across a bone (start to end): v turned by minus the
// bone's angle, its y. 0 for a bone of no length.
f32 hingeAcross(const Vec2d& start, const Vec2d& end, const Vec2d& v) { return unit(end - start).cross(v); }

} // namespace

// --- template ---------------------------------------------------------------

HingePlatformComponent_Template::HingeBoneData::HingeBoneData()
    : m_bone(), m_endBone(), m_minAngle(), m_maxAngle(), m_extraFactor(0.f), m_resistance(0.f), m_hitFactor(5.f),
      m_windFactor(1.f), m_forceFactor(1.f), m_stiffness(5.f), m_damping(0.2f), m_animImpulse(20.f), m_noScale(0),
      m_noCollision(0), m_stiffnessByAngle(0), m_stiffnessAngleMin(), m_stiffnessAngleMax(), m_stiffnessAtMax(1.f),
      m_stiffnessOnlyAway(0), m_clampTarget(0) {}

// When the group cannot be opened the method leaves before the first field, so the constructor's
// values stand, and CloseObjectGroup is called just for a group that was opened.
void HingePlatformComponent_Template::HingeBoneData::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    serializer->Serialize("bone", m_bone);
    serializer->Serialize("endBone", m_endBone);
    serializer->Serialize("minAngle", m_minAngle);
    serializer->Serialize("maxAngle", m_maxAngle);
    serializer->Serialize("extraFactor", m_extraFactor);
    serializer->Serialize("resistance", m_resistance);
    serializer->Serialize("hitFactor", m_hitFactor);
    serializer->Serialize("windFactor", m_windFactor);
    serializer->Serialize("forceFactor", m_forceFactor);
    serializer->Serialize("stiffness", m_stiffness);
    serializer->Serialize("damping", m_damping);
    serializer->Serialize("animImpulse", m_animImpulse);
    serializer->Serialize("noScale", m_noScale);
    serializer->Serialize("noCollision", m_noCollision);
    serializer->Serialize("stiffnessByAngle", m_stiffnessByAngle);
    serializer->Serialize("stiffnessAngleMin", m_stiffnessAngleMin);
    serializer->Serialize("stiffnessAngleMax", m_stiffnessAngleMax);
    serializer->Serialize("stiffnessAtMax", m_stiffnessAtMax);
    serializer->Serialize("stiffnessOnlyAway", m_stiffnessOnlyAway);
    serializer->Serialize("clampTarget", m_clampTarget);
    serializer->CloseObjectGroup();
}

// With these defaults the squash does not depend on weight, as both ends take 0.5 off: one user
// gives a target scale of 1 - 0.5 = 0.5, a second would give 0 and is held at m_squashMin, 0.1. A
// platform gets no collision polyline of its own unless the data clears m_noCollision, the reverse
// of a hinge bone.
HingePlatformComponent_Template::PlatformData::PlatformData()
    : m_polyline(), m_bone(), m_weightBone(), m_tiltAngle(), m_squashWeightMin(1.f), m_squashAtMin(0.5f),
      m_squashWeightMax(10.f), m_squashAtMax(0.5f), m_squashMin(0.1f), m_squashStiffness(5.f), m_squashDamping(0.2f),
      m_tiltWeightMin(0.f), m_noCollision(1), m_hitImpulse(1.f), m_downHitsOnly(0) {}

void HingePlatformComponent_Template::PlatformData::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    serializer->Serialize("polyline", m_polyline);
    serializer->Serialize("bone", m_bone);
    serializer->Serialize("weightBone", m_weightBone);
    serializer->Serialize("tiltAngle", m_tiltAngle);
    serializer->Serialize("squashWeightMin", m_squashWeightMin);
    serializer->Serialize("squashAtMin", m_squashAtMin);
    serializer->Serialize("squashWeightMax", m_squashWeightMax);
    serializer->Serialize("squashAtMax", m_squashAtMax);
    serializer->Serialize("squashMin", m_squashMin);
    serializer->Serialize("squashStiffness", m_squashStiffness);
    serializer->Serialize("squashDamping", m_squashDamping);
    serializer->Serialize("tiltWeightMin", m_tiltWeightMin);
    serializer->Serialize("noCollision", m_noCollision);
    serializer->Serialize("hitImpulse", m_hitImpulse);
    serializer->Serialize("downHitsOnly", m_downHitsOnly);
    serializer->CloseObjectGroup();
}

void HingePlatformComponent_Template::MovingPolylineData::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    serializer->Serialize("polyline", m_polyline);
    serializer->Serialize("pushResistance", m_pushResistance);
    serializer->Serialize("pushFactor", m_pushFactor);
    serializer->CloseObjectGroup();
}

// The position of an entry in hingeBones and platforms is its identity at run time: the component
// keeps its records at the same indices and looks the data up by them.
void HingePlatformComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    PolylineComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize("hingeBones", m_hingeBones, flags);
    serializer->Serialize("platforms", m_platforms, flags);
    serializer->Serialize("movingPolylines", m_movingPolylines, flags);
}

ActorComponent* HingePlatformComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) HingePlatformComponent();
}

// --- component: model ----------------------------------------------------------

HingePlatformComponent::HingePlatformComponent()
    : m_hinges(), m_leaves(), m_platforms(), m_order(), m_weights(), m_torques(), m_gravityDir(), m_lastDt(0.f) {}

// A call inside a destructor resolves to this class's clear(), so the polylines held by the hinges
// and platforms are freed while those arrays still exist.
HingePlatformComponent::~HingePlatformComponent() { clear(); }

// A null m_template stays null through the cast. readModel, findPlatformDataFromPolylineRef and
// matchesTemplate test for that; the update steps lean on matchesTemplate having done so.
const HingePlatformComponent_Template* HingePlatformComponent::getHingeTemplate() const {
    return static_cast<const HingePlatformComponent_Template*>(m_template);
}

// Null means that the hinge has no bone to turn, and callers use the result as that test. The
// pointer is fetched from the pose at each use and not kept in the hinge.
AnimBoneDyn* HingePlatformComponent::hingeBone(const HingeBone& hinge) const {
    // getBone checks the index against the pose's bones.
    return (hinge.m_hasBone && m_animComponent) ? m_animComponent->getBone(hinge.m_boneIndex) : nullptr;
}

// The records hold raw owning pointers, so the polylines must be deleted before the arrays are
// cleared; the other way round they would leak.
void HingePlatformComponent::freeModel() {
    for (HingeBone& hinge : m_hinges)
        deleteOwnPolyline(hinge.m_polyline);
    for (Platform& platform : m_platforms)
        deleteOwnPolyline(platform.m_polyline);
    m_hinges.clear();
    m_leaves.clear();
    m_platforms.clear();
    m_order.clear();
    m_weights.clear();
    m_torques.clear();
}

// This class's part goes before the base's, the reverse of the order in which readModel builds
// them.
void HingePlatformComponent::clear() {
    freeModel();
    PolylineComponent::clear();
}

// The base reads first, and m_modelRead tells whether it succeeded. The numbered steps then build
// on one another: links need the bone index of each hinge, leaves and the order need the children,
// and platforms look hinges up by bone.
void HingePlatformComponent::readModel() {
    PolylineComponent::readModel();
    const HingePlatformComponent_Template* tpl = getHingeTemplate();
    if (!m_modelRead || !tpl || !m_animComponent || tpl->m_hingeBones.empty())
        return;
    const AnimSkeleton* skeleton = m_animComponent->getSkeleton();
    const u32 hingeCount = tpl->m_hingeBones.size();
    // A model from an earlier read is dropped here, so reading again does not leak its polylines
    // or append to its leaves and order.
    freeModel();

    m_weights.resize(hingeCount);
    m_torques.resize(hingeCount);
    m_hinges.resize(hingeCount);
    // Storage that cannot be had builds nothing.
    if (m_weights.size() != hingeCount || m_torques.size() != hingeCount || m_hinges.size() != hingeCount) {
        // With m_hinges empty, matchesTemplate answers false and Update does nothing.
        freeModel();
        return;
    }
    for (u32 i = 0; i < hingeCount; ++i)
        m_weights[i] = m_torques[i] = 0.f;

    // Step 1: the hinges and their own polylines.
    for (u32 i = 0; i < hingeCount; ++i) {
        const HingePlatformComponent_Template::HingeBoneData& data = tpl->m_hingeBones[i];
        HingeBone& hinge = m_hinges[i];
        const i32 index = m_animComponent->getBoneIndex(data.m_bone);
        // A negative index means the bone was not found. It becomes NoIndex, for which getBone
        // gives null.
        hinge.m_boneIndex = index < 0 ? NoIndex : u32(index);
        const AnimBoneDyn* bone = m_animComponent->getBone(hinge.m_boneIndex);
        const AnimBone* skeletonBone = skeleton ? skeleton->getBoneAt(index) : nullptr;
        // A hinge whose bone is missing keeps its slot, so index i goes on meaning entry i of the
        // template. It gets no polyline, parent or leaf.
        if (!bone || !skeletonBone)
            continue;
        hinge.m_hasBone = 1;
        // The scale starts from the pose because updateTransforms writes it back whole: the squash
        // spring changes x alone, and y keeps the value read here.
        hinge.m_squashScale = bone->m_scale;
        // Seeding the last positions from the current pose makes the first updateHinges measure
        // movement from here; otherwise the distance from an unset point would count as a kick.
        hinge.m_lastStart = bone->m_pos;
        hinge.m_lastEnd = bone->m_posEnd;
        hinge.m_lastAnimatedEnd = bone->m_posEnd;
        const AnimBone* parent = skeletonBone->m_parent;
        // The parent index is taken over when the pose also has that bone, so it can be used to
        // index the pose later.
        hinge.m_parentBoneIndex =
            (parent && parent->m_index >= 0 && u32(parent->m_index) < m_animComponent->getBoneCount())
                ? u32(parent->m_index)
                : NoIndex;
        if (!data.m_noCollision) {
            // Point 0 is the bone's start and point 1 its end; updateHinges moves them by these
            // numbers.
            const Vec2d points[2] = {bone->m_pos, bone->m_posEnd};
            hinge.m_polyline = createOwnPolyline(data.m_bone, points, 2);
        }
    }
    // Step 2: parents and children. A bone that is its own parent (bad
    // data) makes no link.
    for (u32 i = 0; i < hingeCount; ++i) {
        HingeBone& hinge = m_hinges[i];
        if (hinge.m_parentBoneIndex == NoIndex)
            continue;
        // Just the direct skeleton parent counts. For bones A, B, C in a row with A and C as
        // hinges, C finds that B is no hinge and becomes the top of its own chain, so a torque on
        // C does not reach A.
        const u32 parent = findHingeDataFromBoneIndex(hinge.m_parentBoneIndex);
        if (parent == NoIndex || parent == i) {
            hinge.m_parentBoneIndex = NoIndex;
            hinge.m_parentHingeIndex = NoIndex;
            continue;
        }
        hinge.m_parentHingeIndex = parent;
        // Children are listed in ascending hinge index. calculateTargetAngle takes the gravity of
        // a parent from the first one in this list.
        m_hinges[parent].m_children.push_back(i);
    }
    // Step 3: a leaf record for each hinge without children.
    for (u32 i = 0; i < hingeCount; ++i) {
        HingeBone& hinge = m_hinges[i];
        // A hinge with children gets no leaf record. tiltedHinge asks for one, so a platform is
        // tilted by standing users and hits when its weight bone is a childless hinge.
        if (!hinge.m_hasBone || !hinge.m_children.empty())
            continue;
        Leaf leaf;
        leaf.m_hingeIndex = i;
        BoneChain::walk(skeleton, hinge.m_boneIndex, leaf.m_bones);
        // m_angles runs parallel to m_bones, from the leaf to the root; storeLeafLocalAngle fills
        // it on each update.
        leaf.m_angles.resize(leaf.m_bones.size());
        for (u32 k = 0; k < leaf.m_angles.size(); ++k)
            leaf.m_angles[k] = 0.f;
        // The index is the size before the push, which is where the new leaf will stand.
        hinge.m_leafIndex = m_leaves.size();
        m_leaves.push_back(leaf);
    }
    // Step 4: the platforms.
    m_platforms.resize(tpl->m_platforms.size());
    // The loop runs to the size that the array really has; if storage fell short, the size check
    // in matchesTemplate keeps the update from running.
    for (u32 i = 0; i < m_platforms.size(); ++i) {
        const HingePlatformComponent_Template::PlatformData& data = tpl->m_platforms[i];
        Platform& platform = m_platforms[i];
        const i32 bone = m_animComponent->getBoneIndex(data.m_bone);
        const i32 weightBone = m_animComponent->getBoneIndex(data.m_weightBone);
        platform.m_boneIndex = bone < 0 ? NoIndex : u32(bone);
        platform.m_weightBoneIndex = weightBone < 0 ? NoIndex : u32(weightBone);
        if (!data.m_noCollision) {
            u32 count = 0;
            const Vec2d* points = m_animComponent->getCurrentPolylinePointBuffer(data.m_polyline, &count);
            // A frame that shows no points for this polyline gives the platform no collision
            // polyline, and none is made later for it.
            if (points && count)
                platform.m_polyline = createOwnPolyline(data.m_polyline, points, count);
        }
        // A platform can name two hinges: the one under weightBone takes the load and the tilt,
        // the one under bone has its x scale squashed. Either can be NoIndex, and the code that
        // uses them tests the index against the array.
        platform.m_weightHingeIndex = findHingeDataFromBoneIndex(platform.m_weightBoneIndex);
        platform.m_hingeIndex = findHingeDataFromBoneIndex(platform.m_boneIndex);
    }
    // Step 5: children before parents.
    SafeArray<u8, 8, MemoryId::mId_SafeArray> visited;
    visited.resize(hingeCount);
    for (u32 i = 0; i < visited.size(); ++i)
        visited[i] = 0;
    // Starting from each index in turn also reaches hinges that hang under no other hinge. One
    // already listed through its parent is skipped.
    for (u32 i = 0; i < visited.size(); ++i)
        orderBonesRecursive(i, visited);
}

// Lists a hinge after its children have been listed, which is the order calculateTargetAngle
// needs. For hinge 0 with child 1 and grandchild 2, the call for 0 goes down to 2 first and
// m_order becomes 2, 1, 0. If instead hinge 0 is the child of hinge 1, 0 is listed first and the
// later call for 1 adds 1 behind it.
void HingePlatformComponent::orderBonesRecursive(u32 index, SafeArray<u8, 8, MemoryId::mId_SafeArray>& visited) {
    // Marked before the children: a parent cycle in bad data comes back
    // here and stops, so every hinge is listed once.
    if (index >= visited.size() || visited[index])
        return;
    visited[index] = 1;
    const HingeBone& hinge = m_hinges[index];
    for (u32 k = 0; k < hinge.m_children.size(); ++k)
        orderBonesRecursive(hinge.m_children[k], visited);
    m_order.push_back(index);
}

// If two entries of the template name the same bone, the first one is found, so children,
// platforms and weights go to that one.
u32 HingePlatformComponent::findHingeDataFromBoneIndex(u32 boneIndex) const {
    if (boneIndex == NoIndex)
        return NoIndex;
    for (u32 i = 0; i < m_hinges.size(); ++i)
        if (m_hinges[i].m_hasBone && m_hinges[i].m_boneIndex == boneIndex)
            return i;
    return NoIndex;
}

// Testing both sizes makes a returned index valid in the template's list and in m_platforms alike.
// The event handlers that check just m_modelRead depend on this, as they index both with the
// result.
u32 HingePlatformComponent::findPlatformDataFromPolylineRef(const StringID& polyline) const {
    const HingePlatformComponent_Template* tpl = getHingeTemplate();
    if (!tpl)
        return NoIndex;
    for (u32 i = 0; i < tpl->m_platforms.size() && i < m_platforms.size(); ++i)
        if (tpl->m_platforms[i].m_polyline == polyline)
            return i;
    return NoIndex;
}

// --- own polylines ---------------------------------------------------------------

HingePlatformComponent::ProceduralPolyline* HingePlatformComponent::createOwnPolyline(const StringID& name,
                                                                                      const Vec2d* points, u32 count) {
    // The result belongs to the hinge or platform that stores it and is given back through
    // deleteOwnPolyline. Null is a valid outcome, and the code that uses the stored pointer tests
    // for it.
    PhysWorld* world = PhysWorld::instance();
    ZOK_ASSERT_MSG(world, "hinge polylines are built without physics world");
    if (!world)
        return nullptr;
    ProceduralPolyline* proc = newProcPolyline(name, points, count, 0);
    if (!proc)
        return nullptr;
    PolyLine* polyline = proc->m_polyline;
    PhysShapePolyline* shape = new (MemoryId::mId_Physics) PhysShapePolyline(polyline);
    polyline->setPhysShape(shape);
    // Hits find it; characters do not stand on it (no body).
    polyline->setPhysicWanted(0);
    // The phantom is allocated from the shape set just above, so the shape must be attached first.
    // Without a phantom the polyline is still kept, and later steps skip the phantom's part.
    proc->m_phantom = polyline->allocShapePhantom();
    if (proc->m_phantom) {
        proc->m_phantom->setPos3D(m_actor ? m_actor->getPos() : Vec3d());
        proc->m_phantom->updateAABB();
    }
    // When the component is not registered yet, the polyline waits for onBecomeActive, which puts
    // in those that are not in the world.
    if (m_registered)
        putInWorld(proc);
    return proc;
}

// Null is accepted because a hinge or platform without collision stores no polyline. The order
// matters: out of the world first, then the phantom, then the polyline, whose destructor takes
// away the shape the phantom was allocated from.
void HingePlatformComponent::deleteOwnPolyline(ProceduralPolyline* proc) {
    if (!proc)
        return;
    if (proc->m_inWorld)
        takeOutOfWorld(proc);
    if (proc->m_phantom) {
        ZOK_ASSERT_MSG(PhysWorld::instance(), "the phantom came from the physics world");
        if (PhysWorld* world = PhysWorld::instance())
            world->deallocPhantom(proc->m_phantom);
    }
    proc->m_phantom = nullptr;
    // The polyline's destructor deletes its shape.
    delete proc->m_polyline;
    delete proc;
}

// To be called after setPosAt has moved points: the edge data are recomputed first, then the
// phantom's box is brought up to date with them. The argument must not be null; both callers test
// it.
void HingePlatformComponent::refreshOwnPolyline(ProceduralPolyline* proc) {
    PolyLine* polyline = proc->m_polyline;
    polyline->setNeedRecompute();
    polyline->executeRecomputeData();
    if (proc->m_phantom) {
        proc->m_phantom->setPos3D(m_actor ? m_actor->getPos() : Vec3d());
        proc->m_phantom->setAABBDirty();
        proc->m_phantom->updateAABB();
    }
}

// Maps the owner named in a contact back to a hinge. Contacts with polylines that are not hinge
// polylines of this component give NoIndex, which processHitStim takes as a cue to try the
// platforms.
u32 HingePlatformComponent::findHingeFromOwnPolyline(const ObjectRef& ref) const {
    for (u32 i = 0; i < m_hinges.size(); ++i)
        if (m_hinges[i].m_polyline && m_hinges[i].m_polyline->m_polyline->getRef() == ref)
            return i;
    return NoIndex;
}

u32 HingePlatformComponent::findPlatformFromOwnPolyline(const ObjectRef& ref) const {
    for (u32 i = 0; i < m_platforms.size(); ++i)
        if (m_platforms[i].m_polyline && m_platforms[i].m_polyline->m_polyline->getRef() == ref)
            return i;
    return NoIndex;
}

// The m_inWorld test skips polylines that createOwnPolyline has already put in, so none is entered
// twice.
void HingePlatformComponent::onBecomeActive() {
    PolylineComponent::onBecomeActive();
    for (HingeBone& hinge : m_hinges)
        if (hinge.m_polyline && !hinge.m_polyline->m_inWorld)
            putInWorld(hinge.m_polyline);
    for (Platform& platform : m_platforms)
        if (platform.m_polyline && !platform.m_polyline->m_inWorld)
            putInWorld(platform.m_polyline);
}

// The polylines leave the world but are not deleted, so the next activation can put the same ones
// back. They leave before the base's own work, the mirror of onBecomeActive.
void HingePlatformComponent::onBecomeInactive() {
    for (HingeBone& hinge : m_hinges)
        if (hinge.m_polyline && hinge.m_polyline->m_inWorld)
            takeOutOfWorld(hinge.m_polyline);
    for (Platform& platform : m_platforms)
        if (platform.m_polyline && platform.m_polyline->m_inWorld)
            takeOutOfWorld(platform.m_polyline);
    PolylineComponent::onBecomeInactive();
}

// --- frames ------------------------------------------------------------------------

Vec2d HingePlatformComponent::transformVectorToLocalLeaf(const Vec2d& v, u32 leafIndex) const {
    // A leaf index outside the list leaves the vector unturned instead of failing.
    if (leafIndex >= m_leaves.size())
        return v;
    // The local angles from the leaf up to the root add up to the leaf's angle in the skeleton,
    // and turning by minus that sum gives the vector as the leaf sees it. With local angles 0.3
    // and 0.2 the vector turns by -0.5. The angles are those kept by storeLeafLocalAngle, without
    // the swing that updateTransforms adds later in the same update.
    f32 angle = 0.f;
    const Leaf& leaf = m_leaves[leafIndex];
    for (u32 k = 0; k < leaf.m_angles.size(); ++k)
        angle += leaf.m_angles[k];
    return v.Rotate(-angle);
}

// Two turns in a row: the actor's angle is taken out first, then the leaf's angle within the
// skeleton. Just directions and lengths survive, so callers pass differences of points or forces,
// not positions.
Vec2d HingePlatformComponent::toLeaf(const Vec2d& worldVector, u32 leafIndex) const {
    const f32 actorAngle = m_actor ? m_actor->getAngle() : 0.f;
    return transformVectorToLocalLeaf(worldVector.Rotate(-actorAngle), leafIndex);
}

// The angle is measured from the leaf's x axis, along which the bone points: 0 straight ahead, pi
// straight behind, with side giving the half-plane. A local lever of (3, -4) has the unit vector
// (0.6, -0.8), so the angle is acos(0.6), about 0.93, and the side -1. A lever of no length gives
// false and leaves both outputs as they were.
bool HingePlatformComponent::leverAngle(const Vec2d& worldLever, u32 leafIndex, f32& angle, f32& side) const {
    const Vec2d n = unit(toLeaf(worldLever, leafIndex));
    if (n.x == 0.f && n.y == 0.f)
        return false;
    angle = acosClamped(n.x);
    side = n.y > 0.f ? 1.f : -1.f;
    return true;
}

// A non-null result vouches for three things callers then use untested: the platform index is in
// range, the weight hinge has a leaf frame, and its bone is in the pose.
HingePlatformComponent::HingeBone* HingePlatformComponent::tiltedHinge(u32 platformIndex) {
    if (platformIndex >= m_platforms.size())
        return nullptr;
    const u32 index = m_platforms[platformIndex].m_weightHingeIndex;
    if (index >= m_hinges.size())
        return nullptr;
    HingeBone& hinge = m_hinges[index];
    return (hinge.m_leafIndex < m_leaves.size() && hingeBone(hinge)) ? &hinge : nullptr;
}

// Finds which hinge drives point i of an animated polyline, through the bone that the skeleton's
// polyline names for that point. NoIndex when the polyline or point is unknown or its bone is no
// hinge; such a point then takes no weight or push.
u32 HingePlatformComponent::hingeOfPoint(const ProceduralPolyline* proc, u32 i) const {
    if (!proc || !m_animComponent || !m_animComponent->getSkeleton())
        return NoIndex;
    AnimPolyline* anim = nullptr;
    if (!m_animComponent->getSkeleton()->getPolyline(proc->m_animRef, anim) || !anim)
        return NoIndex;
    const u32 count = anim->getPointCount();
    if (i >= count)
        return NoIndex;
    // A mirrored frame lists the points the other way round.
    const bool mirrored = (m_actor && m_actor->isFlipped()) != (m_animComponent->isFrameFlipped() != 0);
    // With 5 points and a mirrored frame, point 1 is looked up as 5 - 1 - 1 = 3. A flipped actor
    // showing a flipped frame counts as not mirrored, as the two flips cancel.
    const u32 point = mirrored ? count - 1u - i : i;
    const i32 bone = m_animComponent->getSkeleton()->getBoneIndexFromIdentifier(anim->getPointAt(point).m_boneId);
    return bone < 0 ? NoIndex : findHingeDataFromBoneIndex(u32(bone));
}

// --- update ------------------------------------------------------------------------

bool HingePlatformComponent::matchesTemplate() const {
    // The guard for the update, animation and hit paths. Once it holds, the steps behind it use
    // the actor, the animation component and the template without a null test, and index the
    // template's lists with hinge and platform indices.
    const HingePlatformComponent_Template* tpl = getHingeTemplate();
    return m_modelRead && m_actor && m_animComponent && tpl && !m_hinges.empty() &&
           tpl->m_hingeBones.size() == m_hinges.size() && tpl->m_platforms.size() == m_platforms.size();
}

// The order of the steps carries meaning. Leaf angles come first because gravity and levers are
// put in leaf frames with them; updatePlatforms adds tilts to the targets that
// calculateTargetAngle has set afresh; torques must be complete before applyForces; and
// updateTransforms comes last, when targets, speeds and scales are final.
void HingePlatformComponent::Update(f32 dt) {
    if (!matchesTemplate())
        return;
    PhysWorld* world = PhysWorld::instance();
    // Without a physics world gravity is the zero vector; weights are then still summed, but no
    // child lies on the positive side of it.
    m_gravityDir = world ? unit(world->getGravity(m_actor->get2DPos(), m_actor->getDepth())) : Vec2d();
    // Kept for updateHinges, which runs from the animation event and is given no time step.
    m_lastDt = dt;
    storeLeafLocalAngle();
    calculateCurrentWeights();
    calculateTargetAngle();
    updateMovingPolylines();
    addForces();
    applyForces(dt);
    updatePlatforms(dt);
    updateTransforms(dt);
    // Cleared at the end and not at the start, so that torques added by hits, landings and forces
    // between two updates are still there for the next applyForces.
    for (u32 i = 0; i < m_torques.size(); ++i)
        m_torques[i] = 0.f;
}

// Must run before updateTransforms adds the hinges' swing to the same angles. A bone that the pose
// lacks counts as 0 and leaves the sum of its chain unchanged.
void HingePlatformComponent::storeLeafLocalAngle() {
    for (Leaf& leaf : m_leaves)
        for (u32 k = 0; k < leaf.m_bones.size() && k < leaf.m_angles.size(); ++k) {
            const AnimBoneDyn* bone = m_animComponent->getBone(leaf.m_bones[k]);
            leaf.m_angles[k] = bone ? bone->m_angleLocal : 0.f;
        }
}

// Weights are rebuilt from zero on each update from the lists of standing and hanging actors, so
// an actor that has left needs no subtraction.
void HingePlatformComponent::calculateCurrentWeights() {
    for (u32 i = 0; i < m_weights.size(); ++i)
        m_weights[i] = 0.f;
    auto addWeight = [this](u32 hinge, f32 weight) {
        if (hinge < m_weights.size())
            m_weights[hinge] += weight;
    };
    for (const PolyUsers& user : m_users) {
        const ProceduralPolyline* proc = getProcPolylineFromAnimRef(user.m_animRef);
        const f32 weight =
            getPolylineParametersFromPolyPoint(proc, user.m_edgeIndex).m_weightMultiplier * user.m_weight;
        const u32 platform = findPlatformDataFromPolylineRef(user.m_animRef);
        // On a named platform the full weight goes to its weight hinge, wherever on the platform
        // the user stands; the place along it matters later, in updatePlatforms.
        if (platform != NoIndex) {
            addWeight(m_platforms[platform].m_weightHingeIndex, weight);
            continue;
        }
        // Any other polyline: shared by the hinges that drive the edge's
        // two points, by the user's place along the edge.
        const Actor* actor = AIUtils::getActor(user.m_actor);
        if (!actor || !isEdgeValid(proc, user.m_edgeIndex))
            continue;
        const PolyLineEdge& edge = proc->m_polyline->getEdgeAt(user.m_edgeIndex);
        const f32 length = edge.getLength();
        // The user's place along the edge as a fraction, 0 at its first point and 1 at its second.
        // On an edge of length 4 with the user 1 along it, t is 0.25, and a weight of 8 is split
        // into 6 and 2. An edge of no length gives it all to the first point.
        const f32 t =
            length > 0.f ? clampf(edge.getDirection().dot(actor->get2DPos() - edge.getPos()) / length, 0.f, 1.f) : 0.f;
        // The wrap makes the edge that starts at the last point end at point 0.
        const u32 next = (user.m_edgeIndex + 1u) % proc->m_polyline->getPosCount();
        // A point that no hinge drives gives NoIndex, and addWeight drops that share instead of
        // passing it to the other point.
        addWeight(hingeOfPoint(proc, user.m_edgeIndex), (1.f - t) * weight);
        addWeight(hingeOfPoint(proc, next), t * weight);
    }
    for (const HangingActor& hanging : m_hangingActors) {
        const u32 platform = findPlatformDataFromPolylineRef(hanging.m_animRef);
        // Unlike a standing user, an actor hanging from a polyline that is no platform adds no
        // weight.
        if (platform == NoIndex)
            continue;
        const ProceduralPolyline* proc = getProcPolylineFromAnimRef(hanging.m_animRef);
        addWeight(m_platforms[platform].m_weightHingeIndex,
                  getPolylineParametersFromPolyPoint(proc, hanging.m_edgeIndex).m_weightMultiplier * hanging.m_weight);
    }
}

// Works from the leaves to the roots along m_order, since a parent needs the gravity and target
// angle of its children. A childless hinge gets target 0 here: its own weight bends its parent,
// and its own tilt is added later by updatePlatforms.
void HingePlatformComponent::calculateTargetAngle() {
    const HingePlatformComponent_Template* tpl = getHingeTemplate();
    const Vec2d gravity = m_gravityDir.Rotate(-m_actor->getAngle());
    for (u32 k = 0; k < m_order.size(); ++k) {
        HingeBone& hinge = m_hinges[m_order[k]];
        if (hinge.m_children.empty()) {
            hinge.m_targetAngle = 0.f;
            hinge.m_localGravity = transformVectorToLocalLeaf(gravity, hinge.m_leafIndex);
            continue;
        }
        const HingeBone& first = m_hinges[hinge.m_children[0]];
        const AnimBoneDyn* firstBone = hingeBone(first);
        // The child's frame is the parent's turned by the child's local angle, so turning the
        // child's gravity by that angle brings it into the parent's frame. One child is enough, as
        // the others would lead to the same direction.
        hinge.m_localGravity = first.m_localGravity.Rotate(firstBone ? firstBone->m_angleLocal : 0.f);
        f32 sum = 0.f;
        for (u32 c = 0; c < hinge.m_children.size(); ++c) {
            const u32 childIndex = hinge.m_children[c];
            const HingeBone& child = m_hinges[childIndex];
            const AnimBoneDyn* childBone = hingeBone(child);
            if (!childBone)
                continue;
            // A child on the positive side of gravity pulls clockwise.
            const Vec2d direction = Vec2d(1.f, 0.f).Rotate(childBone->m_angleLocal + child.m_targetAngle);
            // A weight of 10 pulls with 0.05 x 10 = 0.5 radians. Just the child's own weight
            // counts; weight on a grandchild acts here through the target angle it gave the child,
            // which may move the child to the other side of gravity.
            const f32 pull = HingeWeightToAngle * m_weights[childIndex];
            sum += hinge.m_localGravity.cross(direction) > 0.f ? -pull : pull;
        }
        // Balanced or absent pulls give 0 at once, without the clamp below, so a range that leaves
        // out 0 does not push an unloaded hinge into it.
        if (sum == 0.f) {
            hinge.m_targetAngle = 0.f;
            continue;
        }
        const HingePlatformComponent_Template::HingeBoneData& data = tpl->m_hingeBones[m_order[k]];
        // Resistance takes a fixed amount off the pull and cannot reverse it. Weights pulling 0.5
        // in total against a resistance of 4 leave 0.5 - 0.2 = 0.3; a resistance of 10 or more
        // leaves 0.
        const f32 magnitude = std::fmax(std::fabs(sum) - HingeWeightToAngle * data.m_resistance, 0.f);
        hinge.m_targetAngle =
            ClampAngle(Angle(sum > 0.f ? magnitude : -magnitude), data.m_minAngle, data.m_maxAngle).ToRadians();
    }
}

void HingePlatformComponent::updateMovingPolylines() {
    const HingePlatformComponent_Template* tpl = getHingeTemplate();
    for (const HingePlatformComponent_Template::MovingPolylineData& data : tpl->m_movingPolylines) {
        // The phantom is the body that is tested for contacts, so a polyline without one cannot be
        // pushed.
        const ProceduralPolyline* proc = getProcPolylineFromAnimRef(data.m_polyline);
        // A push resistance of 5 leaves 1 - 5/20 = 0.75 of the factor, and 20 or more leaves
        // nothing.
        if (proc && proc->m_phantom)
            processMovingPolyline(proc, data.m_pushFactor * (1.f - clampf(data.m_pushResistance / 20.f, 0.f, 1.f)));
    }
}

void HingePlatformComponent::processMovingPolyline(const ProceduralPolyline* proc, f32 pushFactor) {
    PhysWorld* world = PhysWorld::instance();
    if (!world)
        return;
    const PhysPhantom* phantom = proc->m_phantom;
    PhysContactsContainer contacts;
    // Start and end position are the same, so this finds what overlaps the polyline where it now
    // is, not what it would sweep through.
    world->collidePhantoms(phantom->getPos(), phantom->getPos(), phantom->getAngle(), phantom->getShape(),
                           m_actor->getDepth(), CollisionGroup_Actor, contacts);
    for (u32 i = 0; i < contacts.size(); ++i) {
        const SCollidableContact& contact = contacts[i];
        if (!isEdgeValid(proc, contact.m_edgeIndex))
            continue;
        Actor* actor = AIUtils::getActor(contact.m_owner);
        // Contacts with this component's own actor are left out, so the platform does not push
        // itself.
        if (!actor || actor == m_actor)
            continue;
        // The speed is asked for by an event, so the pushing actor's type need not be known here.
        EventQueryPhysicsData query;
        actor->onEvent(&query);
        const Vec2d speed = query.getSpeed();
        if (speed.x == 0.f && speed.y == 0.f)
            continue;
        // An edge's push goes to the hinge behind its first point alone, not shared between both
        // points as a weight is. An actor that touches several edges adds one push for each
        // contact.
        const u32 index = hingeOfPoint(proc, contact.m_edgeIndex);
        if (index == NoIndex || !hingeBone(m_hinges[index]))
            continue;
        const HingeBone& hinge = m_hinges[index];
        // The part of the speed along the bone is dropped: moving along a branch does not swing
        // it, moving across it does.
        m_torques[index] += hingeAcross(hinge.m_lastStart, hinge.m_lastEnd, speed) * pushFactor;
    }
}

void HingePlatformComponent::addForces() {
    PhysWorld* world = PhysWorld::instance();
    if (!world)
        return;
    const HingePlatformComponent_Template* tpl = getHingeTemplate();
    for (u32 i = 0; i < m_hinges.size(); ++i) {
        const HingeBone& hinge = m_hinges[i];
        if (!hingeBone(hinge))
            continue;
        PhysActorForcesContainer forces;
        // Wind is sampled at the bone's end as the last animation step left it. The separate
        // forces are summed before the across part is taken.
        world->getWindForces(hinge.m_lastEnd, Vec2d(), m_actor->getDepth(), forces);
        Vec2d wind;
        for (const PhysActorForce& force : forces)
            wind += force.m_force;
        const HingePlatformComponent_Template::HingeBoneData& data = tpl->m_hingeBones[i];
        // Adds to what hits and pushes have already put into the torque. A resistance of 10 halves
        // the wind, as 1 - 0.05 x 10 = 0.5.
        m_torques[i] += hingeAcross(hinge.m_lastStart, hinge.m_lastEnd, wind) * data.m_windFactor *
                        hingeResistanceFactor(data.m_resistance);
    }
}

// A torque speeds up its own hinge and, undiminished, the hinges above it. With a torque of 6 and
// a step of 0.02, the hinge, its parent and its grandparent each gain 0.12. m_torques itself is
// not changed here, so the order of the hinges does not affect the sums.
void HingePlatformComponent::applyForces(f32 dt) {
    for (u32 i = 0; i < m_hinges.size(); ++i) {
        const f32 impulse = m_torques[i] * dt;
        m_hinges[i].m_angularSpeed += impulse;
        // Bounded by the hinge count: a parent cycle in the data ends.
        u32 parent = m_hinges[i].m_parentHingeIndex;
        for (u32 steps = 0; parent < m_hinges.size() && steps < m_hinges.size(); ++steps) {
            m_hinges[parent].m_angularSpeed += impulse;
            parent = m_hinges[parent].m_parentHingeIndex;
        }
    }
}

// Sets the squash target of each platform from its users, adds their tilts to the hinge targets,
// then moves the squash springs. Must follow calculateTargetAngle, which would overwrite the
// tilts.
void HingePlatformComponent::updatePlatforms(f32 dt) {
    const HingePlatformComponent_Template* tpl = getHingeTemplate();
    for (Platform& platform : m_platforms)
        platform.m_targetSquash = 1.f;
    auto squashOff = [](const HingePlatformComponent_Template::PlatformData& data, f32 weight) {
        // With 0.2 at weight 1 and 0.5 at weight 10, a weight of 5.5 lies halfway and takes off
        // 0.35.
        const f32 t = rangeFraction(weight, data.m_squashWeightMin, data.m_squashWeightMax);
        return lerp(data.m_squashAtMin, data.m_squashAtMax, t);
    };
    for (const PolyUsers& user : m_users) {
        const u32 index = findPlatformDataFromPolylineRef(user.m_animRef);
        if (index == NoIndex)
            continue;
        const HingePlatformComponent_Template::PlatformData& data = tpl->m_platforms[index];
        Platform& platform = m_platforms[index];
        // Users subtract one after another from the same target, which starts at 1, with
        // m_squashMin as the lower bound after each. The plain weight is used here, without the
        // multiplier that calculateCurrentWeights applies.
        platform.m_targetSquash = std::fmax(platform.m_targetSquash - squashOff(data, user.m_weight), data.m_squashMin);
        HingeBone* hinge = tiltedHinge(index);
        const Actor* actor = AIUtils::getActor(user.m_actor);
        // A user lighter than m_tiltWeightMin still squashes the platform, as the target was
        // lowered above, but does not tilt it.
        if (!hinge || !actor || user.m_weight < data.m_tiltWeightMin)
            continue;
        f32 a = 0.f, side = 0.f;
        // The tilt follows the user's angle off the bone's axis up to the full tilt: with a tilt
        // angle of 0.3, a user at 0.1 adds 0.1 and one at 1.2 adds 0.3. Near the axis the tilt
        // fades out, so crossing it causes no jump. Users on opposite sides cancel; those on the
        // same side add up, and the sum can pass the tilt angle.
        if (leverAngle(actor->get2DPos() - hinge->m_lastStart, hinge->m_leafIndex, a, side))
            hinge->m_targetAngle += side * std::fmin(a, data.m_tiltAngle.ToRadians());
    }
    for (const HangingActor& hanging : m_hangingActors) {
        const u32 index = findPlatformDataFromPolylineRef(hanging.m_animRef);
        // For a hanging actor the weight hinge is needed for the squash as well; a standing user
        // squashes even without one.
        if (index == NoIndex || m_platforms[index].m_weightHingeIndex >= m_hinges.size())
            continue;
        const HingePlatformComponent_Template::PlatformData& data = tpl->m_platforms[index];
        Platform& platform = m_platforms[index];
        platform.m_targetSquash =
            std::fmax(platform.m_targetSquash - squashOff(data, hanging.m_weight), data.m_squashMin);
        // m_t is the place along the platform: 0 adds the full tilt, 0.5 adds none and 1 subtracts
        // it.
        m_hinges[platform.m_weightHingeIndex].m_targetAngle -= (2.f * hanging.m_t - 1.f) * data.m_tiltAngle.ToRadians();
    }
    for (u32 i = 0; i < m_platforms.size(); ++i) {
        Platform& platform = m_platforms[i];
        if (platform.m_hingeIndex >= m_hinges.size())
            continue;
        const HingePlatformComponent_Template::PlatformData& data = tpl->m_platforms[i];
        // A reference into the hinge, so the new scale is the one updateTransforms writes to the
        // bone in the same update.
        f32& s = m_hinges[platform.m_hingeIndex].m_squashScale.x;
        if (platform.m_squashSpeed == 0.f && platform.m_targetSquash == s)
            continue;
        // The speed is updated first and the scale then moves with the new speed, which keeps a
        // spring steadier than using the old one. From scale 1 at rest towards 0.5, with stiffness
        // 5 and a step of 0.02, the speed becomes -0.05 and the scale 0.999.
        platform.m_squashSpeed += dt * ((platform.m_targetSquash - s) * data.m_squashStiffness -
                                        platform.m_squashSpeed * data.m_squashDamping);
        s += platform.m_squashSpeed * dt;
        // This test must come before the floor, because a comparison with NaN is false and would
        // let the bad value through.
        if (!std::isfinite(s) || !std::isfinite(platform.m_squashSpeed)) {
            s = 1.f;
            platform.m_squashSpeed = 0.f;
        }
        // The speed is stopped together with the scale; otherwise it would keep pressing against
        // the floor and delay the way back.
        if (s < HingeSquashFloor) {
            s = HingeSquashFloor;
            platform.m_squashSpeed = 0.f;
        }
    }
}

// Moves each hinge's spring by one step and puts the result on top of the pose. Hinges are
// independent here, as influence between parent and child has already gone into targets and
// speeds.
void HingePlatformComponent::updateTransforms(f32 dt) {
    const HingePlatformComponent_Template* tpl = getHingeTemplate();
    for (u32 i = 0; i < m_hinges.size(); ++i) {
        HingeBone& hinge = m_hinges[i];
        AnimBoneDyn* bone = hingeBone(hinge);
        if (!bone)
            continue;
        const HingePlatformComponent_Template::HingeBoneData& data = tpl->m_hingeBones[i];
        f32 target = hinge.m_targetAngle;
        // The tilts were added after calculateTargetAngle clamped its result, so the sum may lie
        // outside the limits. Just the local copy is clamped.
        if (data.m_clampTarget)
            target = ClampAngle(Angle(target), data.m_minAngle, data.m_maxAngle).ToRadians();
        f32 k = data.m_stiffness;
        // The product is negative when the target pulls the hinge back from where it has swung: at
        // angle 0.4 with target 0 it is -0.16 and the factor applies, with target 0.6 it is 0.08
        // and, with m_stiffnessOnlyAway set, the plain stiffness is kept.
        if (data.m_stiffnessByAngle && (!data.m_stiffnessOnlyAway || hinge.m_angle * (target - hinge.m_angle) < 0.f)) {
            // Equal limits give fraction 0: the factor stays 1.
            const f32 t = rangeFraction(std::fabs(hinge.m_angle), data.m_stiffnessAngleMin.ToRadians(),
                                        data.m_stiffnessAngleMax.ToRadians());
            // Between the two limits the factor goes from 1 to m_stiffnessAtMax. With limits 0.2
            // and 0.6 and a value of 3 at the maximum, an angle of 0.4 doubles the stiffness.
            k *= lerp(1.f, data.m_stiffnessAtMax, t);
        }
        // As with the squash, speed first and then the angle with the new speed. The hinge's angle
        // is its swing alone, kept apart from the animation's angle.
        hinge.m_angularSpeed += dt * ((target - hinge.m_angle) * k - hinge.m_angularSpeed * data.m_damping);
        hinge.m_angle += hinge.m_angularSpeed * dt;
        // Data that makes the spring diverge puts the hinge back at rest.
        if (!std::isfinite(hinge.m_angle) || !std::isfinite(hinge.m_angularSpeed)) {
            hinge.m_angle = 0.f;
            hinge.m_angularSpeed = 0.f;
        }
        // Added, not assigned, so the swing sits on top of the local angle that the pose holds.
        bone->m_angleLocal += hinge.m_angle;
        // The scale, by contrast, is assigned whole: unless m_noScale is set, the scale in the
        // pose is replaced, even for a hinge that no platform squashes.
        if (!data.m_noScale)
            bone->m_scale = hinge.m_squashScale;
    }
}

// --- animation step ------------------------------------------------------------------

void HingePlatformComponent::processAnimUpdated(EventAnimUpdated* event) {
    // The base handles the event first; the hinges then follow with the bones' new positions.
    PolylineComponent::processAnimUpdated(event);
    if (matchesTemplate())
        updateHinges();
}

// Moves the collision polylines to the new pose, turns movement of the animation into swing and
// stores the end points that the next Update, hits and landings measure against.
void HingePlatformComponent::updateHinges() {
    const HingePlatformComponent_Template* tpl = getHingeTemplate();
    for (u32 i = 0; i < m_hinges.size(); ++i) {
        HingeBone& hinge = m_hinges[i];
        const AnimBoneDyn* bone = hingeBone(hinge);
        if (!bone)
            continue;
        if (ProceduralPolyline* own = hinge.m_polyline) {
            own->m_polyline->setPosAt(bone->m_pos, 0);
            own->m_polyline->setPosAt(bone->m_posEnd, 1);
            refreshOwnPolyline(own);
        }
        // The end as the animation puts it: the hinge's own swing taken out,
        // else that swing would kick the hinge further on every frame and
        // the branch would swing ever wider.
        const Vec2d animatedEnd = bone->m_pos + (bone->m_posEnd - bone->m_pos).Rotate(-hinge.m_angle);
        const Vec2d movement = animatedEnd - hinge.m_lastAnimatedEnd;
        const f32 moved = std::sqrt(movement.sqrnorm());
        // Small movements are ignored so that rounding does not keep a resting hinge in motion.
        // The positions are world points, so moving the whole actor counts as movement too.
        if (moved > 0.001f) {
            // The cross product gives the side to which the end moved, and a movement along the
            // bone gives no kick. The strength comes from the full distance: 0.1 moved in a step
            // of 0.02 with an impulse of 20 adds 0.04 to the speed.
            const f32 turn = unit(bone->m_posEnd - bone->m_pos).cross(movement);
            if (std::fabs(turn) > 1e-5f)
                hinge.m_angularSpeed +=
                    (turn > 0.f ? 1.f : -1.f) * moved * m_lastDt * tpl->m_hingeBones[i].m_animImpulse;
        }
        // Stored after the comparison above, which needs the previous end point.
        hinge.m_lastStart = bone->m_pos;
        hinge.m_lastEnd = bone->m_posEnd;
        hinge.m_lastAnimatedEnd = animatedEnd;
    }
    for (u32 i = 0; i < m_platforms.size(); ++i) {
        ProceduralPolyline* own = m_platforms[i].m_polyline;
        if (!own)
            continue;
        u32 count = 0;
        const Vec2d* points = m_animComponent->getCurrentPolylinePointBuffer(tpl->m_platforms[i].m_polyline, &count);
        // Without points in the current frame the polyline keeps its last shape and place.
        if (!points)
            continue;
        // Only the points both have: the frame may show more or fewer.
        const u32 n = count < own->m_polyline->getPosCount() ? count : own->m_polyline->getPosCount();
        for (u32 p = 0; p < n; ++p)
            own->m_polyline->setPosAt(points[p], p);
        refreshOwnPolyline(own);
    }
}

// --- events ---------------------------------------------------------------------------

void HingePlatformComponent::applyForceOnPlatform(const Vec2d& position, const Vec2d& force, f32 tiltAngle,
                                                  const ProceduralPolyline*, u32 platformIndex) {
    // Shared by landings and transferred forces. The part of the force along the bone goes into
    // the squash speed and the part across it into a torque, both of which the next
    // updatePlatforms and applyForces work off.
    HingeBone* hinge = tiltedHinge(platformIndex);
    if (!hinge)
        return;
    const Vec2d local = toLeaf(force, hinge->m_leafIndex);
    // Added before the lever is tested, so a force right at the hinge's start still squashes the
    // platform though it cannot turn it.
    m_platforms[platformIndex].m_squashSpeed += local.x;
    f32 a = 0.f, side = 0.f;
    if (!leverAngle(position - hinge->m_lastStart, hinge->m_leafIndex, a, side))
        return;
    // The torque turns the hinge towards the side where the force is
    // applied, as a standing user's tilt and a hit do: counter-clockwise for
    // a lever with positive y in the leaf's frame, clockwise otherwise.
    const u32 index = m_platforms[platformIndex].m_weightHingeIndex;
    // An across part of 10, applied at 0.15 off the axis with a tilt angle of 0.3, gives 0.05 x 10
    // x 0.5 = 0.25. The sign comes from the side alone, and a platform with tilt angle 0 gets no
    // torque.
    m_torques[index] += side * HingeWeightToAngle * std::fabs(local.y) * hingeTiltFraction(a, tiltAngle);
}

void HingePlatformComponent::processNewUser(EventStickOnPolyline* event) {
    PolylineComponent::processNewUser(event);
    // The event also reports actors leaving; a push is given just when one sticks.
    if (!event->getStuck() || !m_modelRead)
        return;
    const ProceduralPolyline* proc = nullptr;
    const u32 platform = findPlatformAtEdge(event->getPolyline(), event->getEdgeIndex(), proc);
    if (platform != NoIndex)
        landOnPlatform(platform, proc, event->getEdgeIndex(), event->getPosition(), event->getSpeed(),
                       event->getWeight());
}

// Grabbing the platform pushes it as landing does, with the grab point worked out from the edge.
void HingePlatformComponent::processNewHanging(EventHanging* event) {
    PolylineComponent::processNewHanging(event);
    if (!event->getHanging() || !m_modelRead)
        return;
    const ProceduralPolyline* proc = nullptr;
    const u32 platform = findPlatformAtEdge(event->getPolyline(), event->getEdgeIndex(), proc);
    if (platform == NoIndex)
        return;
    // The event carries the speed then the position along the edge.
    const PolyLineEdge& edge = proc->m_polyline->getEdgeAt(event->getEdgeIndex());
    landOnPlatform(platform, proc, event->getEdgeIndex(), edge.getPos() + edge.getVector() * event->getEnd(),
                   event->getPosition(), event->getWeight());
}

// proc is set even when the result is NoIndex, and may then be null or have no such edge. Callers
// use it just after a valid index.
u32 HingePlatformComponent::findPlatformAtEdge(const ObjectRef& polyline, u32 edgeIndex,
                                               const ProceduralPolyline*& proc) const {
    proc = getProcPolylineFromObjRef(polyline);
    if (!proc || !isEdgeValid(proc, edgeIndex))
        return NoIndex;
    return findPlatformDataFromPolylineRef(proc->m_animRef);
}

// The force is the speed times weight and both multipliers of the edge: a speed of (0, -6) with
// weight 2, weight multiplier 1 and landing multiplier 0.5 gives (0, -6). The platform index must
// come from findPlatformAtEdge, as it is not tested here.
void HingePlatformComponent::landOnPlatform(u32 platform, const ProceduralPolyline* proc, u32 edgeIndex,
                                            const Vec2d& at, const Vec2d& speed, f32 weight) {
    const PolylineParameters& set = getPolylineParametersFromPolyPoint(proc, edgeIndex);
    applyForceOnPlatform(at, speed * (weight * set.m_weightMultiplier * set.m_landForceMultiplier),
                         getHingeTemplate()->m_platforms[platform].m_tiltAngle.ToRadians(), proc, platform);
}

// The sender names the platform and gives a ready force and point, so no edge is looked up and no
// landing multiplier applies.
void HingePlatformComponent::processPhysBodyForceEvent(EventForceTransfer* event) {
    if (!m_modelRead)
        return;
    const u32 platform = findPlatformDataFromPolylineRef(event->getPolylineId());
    if (platform == NoIndex)
        return;
    const ProceduralPolyline* proc = getProcPolylineFromAnimRef(event->getPolylineId());
    if (!proc)
        proc = m_platforms[platform].m_polyline;
    applyForceOnPlatform(event->getApplicationPoint(), event->getForce(),
                         getHingeTemplate()->m_platforms[platform].m_tiltAngle.ToRadians(), proc, platform);
}

void HingePlatformComponent::processHitStim(HitStim* hit) {
    if (!matchesTemplate())
        return;
    const HingePlatformComponent_Template* tpl = getHingeTemplate();
    const Vec2d direction = hit->getDirection();
    // Counting from 1 lets a hit of level 0 still move the hinge.
    const f32 level = f32(hit->getLevel()) + 1.f;
    for (u32 k = 0; k < hit->getContactCount(); ++k) {
        const SCollidableContact& contact = hit->getContact(k);
        const u32 hingeIndex = findHingeFromOwnPolyline(contact.m_owner);
        if (hingeIndex != NoIndex) {
            const HingeBone& hinge = m_hinges[hingeIndex];
            const HingePlatformComponent_Template::HingeBoneData& data = tpl->m_hingeBones[hingeIndex];
            // A hit on a bone is a torque: it waits for the next Update, is scaled by the time
            // step and also speeds up the parents. An across part of 1 at level 1 with hit factor
            // 5 and no resistance adds 1 x 2 x 5 = 10.
            m_torques[hingeIndex] += hingeAcross(hinge.m_lastStart, hinge.m_lastEnd, direction) * level *
                                     data.m_hitFactor * hingeResistanceFactor(data.m_resistance);
            continue;
        }
        const u32 platform = findPlatformFromOwnPolyline(contact.m_owner);
        HingeBone* hinge = platform != NoIndex ? tiltedHinge(platform) : nullptr;
        if (!hinge)
            continue;
        const HingePlatformComponent_Template::PlatformData& data = tpl->m_platforms[platform];
        // Accepts just directions that point straight down, with x practically 0 and y negative.
        if (data.m_downHitsOnly && !(std::fabs(direction.x) < 1e-5f && direction.y < -1e-5f))
            continue;
        f32 a = 0.f, side = 0.f;
        if (!leverAngle(contact.m_contactPoint - hinge->m_lastStart, hinge->m_leafIndex, a, side))
            continue;
        const f32 tilt = data.m_tiltAngle.ToRadians();
        // Already turned that way: only the room left to the full tilt.
        const f32 room = side * hinge->m_angle > 0.f
                             ? hingeTiltFraction(tilt - std::fmin(std::fabs(hinge->m_angle), tilt), tilt)
                             : 1.f;
        // A hit on a platform changes the speed at once, without time step, level or resistance,
        // and does not pass to the parents.
        hinge->m_angularSpeed += side * hingeTiltFraction(a, tilt) * data.m_hitImpulse * room;
    }
}

// One contact with a hinge's own polyline is enough to answer that the hit is not blocked, and the
// base is then not asked. Contacts with a platform's polyline do not count here and are left to
// the base.
void HingePlatformComponent::processQueryBlockHits(EventQueryBlocksHits* event) {
    const SCollidableContact* contacts = event->getContacts();
    for (u32 i = 0; i < event->getContactCount(); ++i)
        if (contacts[i].m_edgeIndex != PhysNoEdge && findHingeFromOwnPolyline(contacts[i].m_owner) != NoIndex) {
            event->setBlocks(0);
            return;
        }
    PolylineComponent::processQueryBlockHits(event);
}

} // namespace ZOK
