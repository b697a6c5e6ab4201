/*
 * Ties the bones of an animated actor to the bodies of a SoftPlatform, in both directions.
 * readModel resolves the template's bone names once, hands the platform its init data and builds a
 * parent-first bone order. From then on Update snaps bodies to bones after a teleport, feeds bone
 * distances into the constraint lengths, updates the platform and writes body positions back into
 * the bones, while body angles follow EventAnimUpdated. The template's body list, m_bodies and the
 * platform's bodies share one index. Until m_modelRead is set, Update and the forwarding of events
 * do nothing.
 */
#include "gameplay/platforms/SoftPlatformComponent.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/physics/PhysBody.h"
#include "engine/physics/PhysConstraint.h"
#include "engine/world/World.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/platforms/SoftPlatform.h"

namespace ZOK {

// A change in either class id stops the build here instead of showing up at run time.
static_assert(SoftPlatformComponent::GetClassCRCStatic() == 0xC60F0FAFu, "class CRC of SoftPlatformComponent");
static_assert(SoftPlatformComponent_Template::GetClassCRCStatic() == 0x44047C07u,
              "class CRC of SoftPlatformComponent_Template");

// The skeleton frame starts at the origin with unit axes and scale 1, so toSkeleton has usable
// values before the first updateTransforms.
SoftPlatformComponent::SoftPlatformComponent()
    : m_animLight(nullptr), m_softPlatform(nullptr), m_bodies(), m_boneOrder(), m_modelRead(0), m_resetPending(0),
      m_skelOrigin(), m_skelX(1.f, 0.f), m_skelY(0.f, 1.f), m_skelScale(1.f) {}

SoftPlatformComponent::~SoftPlatformComponent() { clear(); }

// Null if the template is of another class, which callers have to test.
const SoftPlatformComponent_Template* SoftPlatformComponent::getSoftTemplate() const {
    return DynamicCast<SoftPlatformComponent_Template>(m_template);
}

// Turns the opposite way to the usual formula because y is flipped in skeleton space: (1, 0)
// turned by a quarter turn gives (0, -1). Calling it with the negated angle undoes the turn.
Vec2d SoftPlatformComponent::skelTurn(const Vec2d& v, f32 angle) {
    const f32 c = std::cos(angle), s = std::sin(angle);
    return Vec2d(v.x * c + v.y * s, v.y * c - v.x * s);
}

// Expects a unit vector; the two outer branches catch components that rounding has pushed past 1
// or -1, where acos would return NaN. (0, 1) gives half of pi and (0, -1) minus half of pi. The
// (0, 0) that normalizeVec returns for no direction also reads as minus half of pi. Since skelTurn
// flips y, the angle that turns (1, 0) onto d is the negated result.
f32 SoftPlatformComponent::skelAngleOf(const Vec2d& d) {
    f32 a;
    if (d.x > 1.f)
        a = 0.f;
    else if (d.x < -1.f)
        a = MTH_PI;
    else
        a = std::acos(d.x);
    return d.y > 0.f ? a : -a;
}

void SoftPlatformComponent::clear() {
    m_bodies.clear();
    m_boneOrder.clear();
    // The platform's destructor also detaches its users and unregisters it from the actor.
    delete m_softPlatform;
    m_softPlatform = nullptr;
}

void SoftPlatformComponent::createSoftPlatform() { m_softPlatform = new (MemoryId::mId_Gameplay) SoftPlatform(); }

void SoftPlatformComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    const SoftPlatformComponent_Template* tpl = getSoftTemplate();
    if (tpl && tpl->m_gameMaterial.getStringID() != GameMaterial_Template::nullMatName.getStringID())
        World::addGameMaterialFromFile(tpl->m_gameMaterial, m_actor->getResourceGroup());
    m_animLight = m_actor->GetComponent<AnimLightComponent>();
    // The template may name any bone of the skeleton, and the positions of those bones are read
    // directly, so they all have to be kept up to date.
    if (m_animLight)
        m_animLight->setUpdateAllBones(1);
    // A second load replaces the platform of the first instead of leaking it.
    delete m_softPlatform;
    m_softPlatform = nullptr;
    createSoftPlatform();
    // Has to precede readModel, since init takes the owner reference and position from it.
    if (m_softPlatform)
        m_softPlatform->setOwner(m_actor);
    m_actor->setObjectGroupIndex(0);
    // Just the two events this component handles itself; the platform registered its own classes
    // in setOwner.
    m_actor->registerEvent(EventAnimUpdated::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventTeleport::GetClassCRCStatic(), this);
}

void SoftPlatformComponent::onResourceReady() {
    // readModel leaves the flag at 0 when something it needs is absent, so a later call can try
    // again.
    if (!m_modelRead)
        readModel();
}

void SoftPlatformComponent::onBecomeActive() {
    // May come before the model is read: the platform then just notes the state, and its init
    // inserts the bodies.
    if (m_softPlatform)
        m_softPlatform->registerPhysics(true);
}

void SoftPlatformComponent::onBecomeInactive() {
    if (m_softPlatform)
        m_softPlatform->registerPhysics(false);
}

void SoftPlatformComponent::Update(f32 dt) {
    if (!m_modelRead)
        return;
    // Runs before the rest so that constraints and forces work with bodies already at the new
    // place.
    if (m_resetPending) {
        syncPhysWithAnim();
        m_resetPending = 0;
    }
    updateConstraints();
    if (m_softPlatform)
        m_softPlatform->update(dt);
    // Follows the platform's update, which still works with static bodies where the last frame put
    // them.
    updateTransforms();
}

void SoftPlatformComponent::onEvent(Event* event) {
    if (!event)
        return;
    if (DynamicCast<EventAnimUpdated>(event))
        processAnimUpdated();
    else if (DynamicCast<EventTeleport>(event))
        m_resetPending = 1;
    // Passes on events of every class, including the two handled above, which the platform
    // ignores.
    if (m_softPlatform && m_modelRead)
        m_softPlatform->onEvent(event);
}

void SoftPlatformComponent::processAnimUpdated() {
    if (m_modelRead)
        updatePhysBodyRotations();
}

// Compares the full name, asterisk included: "arm" and "arm*" are two bodies on the same bone, one
// at its start and one at its end. The first match wins. NoIndex for an unknown name makes the
// platform's init skip the constraint.
u32 SoftPlatformComponent::findBodyIndex(const std::string& name) const {
    const StringID id(name.c_str());
    const i32 end = !name.empty() && name.back() == '*' ? 1 : 0;
    for (u32 i = 0; i < m_bodies.size(); ++i)
        if (m_bodies[i].m_boneId == id && m_bodies[i].m_useBoneEnd == end)
            return i;
    return NoIndex;
}

// Leaves out untouched when it returns false. A body without a bone holds NoIndex and fails the
// range test.
bool SoftPlatformComponent::getBodyBonePoint(u32 body, Vec2d& out) const {
    if (!m_animLight || body >= m_bodies.size())
        return false;
    const u32 bone = m_bodies[body].m_boneIndex;
    if (bone >= m_animLight->getBoneCount())
        return false;
    const AnimBoneDyn& b = m_animLight->getBones()[bone];
    out = m_bodies[body].m_useBoneEnd ? b.m_posEnd : b.m_pos;
    return true;
}

void SoftPlatformComponent::readModel() {
    const SoftPlatformComponent_Template* tpl = getSoftTemplate();
    if (!tpl || !m_actor || !m_softPlatform)
        return;
    // Set after the early return, so an attempt that lacks template, actor or platform does not
    // count.
    m_modelRead = 1;
    const u32 bodyCount = u32(tpl->m_bodies.size());
    m_bodies.resize(bodyCount);

    SoftPlatform::SoftPlatformInitData data;
    data.m_depth = m_actor->getDepth();
    data.m_movingPolylineForceFactor = tpl->m_movingPolylineForceFactor;
    data.m_weightFactor = tpl->m_weightFactor;
    data.m_landForceFactor = tpl->m_landForceFactor;
    data.m_hitForceFactor = tpl->m_hitForceFactor;
    data.m_impulseFactor = tpl->m_impulseFactor;
    data.m_gameMaterial = StringID(tpl->m_gameMaterial.getStringID());
    data.m_usePolyline = tpl->m_usePolyline;
    data.m_bodies.resize(bodyCount);
    data.m_constraints.resize(u32(tpl->m_constraints.size()));

    const u32 boneCount = m_animLight ? m_animLight->getBoneCount() : 0u;
    for (u32 i = 0; i < bodyCount; ++i) {
        const SoftPlatformComponent_Template::BodyData& tb = tpl->m_bodies[i];
        BodyData& body = m_bodies[i];
        body = BodyData();
        body.m_boneId = StringID(tb.m_boneName.c_str());
        i32 index = -1;
        // For "arm*" the skeleton is asked for "arm", while m_boneId keeps the name with its
        // asterisk so that findBodyIndex can match it.
        if (!tb.m_boneName.empty() && tb.m_boneName.back() == '*') {
            body.m_useBoneEnd = 1;
            if (m_animLight)
                index = m_animLight->getBoneIndex(StringID(tb.m_boneName.substr(0, tb.m_boneName.size() - 1).c_str()));
        } else if (m_animLight) {
            index = m_animLight->getBoneIndex(body.m_boneId);
        }
        // A lookup result of -1 and an index past the bone count both become NoIndex, which the
        // later range tests reject.
        body.m_boneIndex = index >= 0 && u32(index) < boneCount ? u32(index) : NoIndex;
        SoftPlatform::BodyInitData& rec = data.m_bodies[i];
        Vec2d pos;
        // A body without a bone stands where the one before it stands, and the first one at (0,
        // 0). It is kept because dropping it would shift the indices shared with the template.
        if (!getBodyBonePoint(i, pos))
            pos = i > 0 ? data.m_bodies[i - 1].m_pos : Vec2d();
        rec.m_pos = pos;
        rec.m_static = tb.m_static;
        rec.m_gravityMultiplier = tb.m_gravityMultiplier;
        rec.m_windMultiplier = tb.m_windMultiplier;
    }
    // Needs the loop above to be finished: findBodyIndex searches the ids stored there, and a
    // constraint may name bodies in either order.
    for (u32 c = 0; c < tpl->m_constraints.size(); ++c) {
        const SoftPlatformComponent_Template::ConstraintData& tc = tpl->m_constraints[c];
        SoftPlatform::ConstraintInitData& rec = data.m_constraints[c];
        rec.m_bodyA = findBodyIndex(tc.m_boneA);
        rec.m_bodyB = findBodyIndex(tc.m_boneB);
        rec.m_minAngle = tc.m_minAngle.ToRadians();
        rec.m_maxAngle = tc.m_maxAngle.ToRadians();
        rec.m_minLengthOffset = tc.m_minLengthOffset;
        rec.m_maxLengthOffset = tc.m_maxLengthOffset;
        rec.m_stiffness = tc.m_stiffness;
        rec.m_damping = tc.m_damping;
        rec.m_limitAngle = tc.m_limitAngle;
        rec.m_limitLength = tc.m_limitLength;
    }
    m_softPlatform->init(data);

    // Parents before children, built once.
    m_boneOrder.clear();
    const AnimSkeleton* skeleton = m_animLight ? m_animLight->getSkeleton() : nullptr;
    const u32 skeletonBones = skeleton ? skeleton->getBoneCount() : 0u;
    // The smaller count keeps an index valid for both the skeleton and the animated bone list.
    const u32 count = skeletonBones < boneCount ? skeletonBones : boneCount;
    SafeArray<u8, 8, MemoryId::mId_Gameplay> visited;
    // Maps a bone to its place in m_boneOrder, because entries refer to their parent by place and
    // not by bone index.
    SafeArray<u32, 8, MemoryId::mId_Gameplay> entryOf;
    visited.resize(count);
    entryOf.resize(count);
    for (u32 i = 0; i < count; ++i) {
        visited[i] = 0;
        entryOf[i] = NoIndex;
    }
    for (u32 i = 0; i < count; ++i)
        orderBonesRecursive(i, visited, entryOf);
}

// Appends a bone after its parent. If bone 0 has parent 2, bone 1 has parent 0 and bone 2 is a
// root, the call for bone 0 visits 2 first and the order becomes 2, 0, 1, with entryOf holding 1,
// 2, 0.
void SoftPlatformComponent::orderBonesRecursive(u32 bone, SafeArray<u8, 8, MemoryId::mId_Gameplay>& visited,
                                                SafeArray<u32, 8, MemoryId::mId_Gameplay>& entryOf) {
    if (bone >= visited.size() || visited[bone])
        return;
    // Marked before its parent is visited: a parent cycle in the data ends,
    // and the depth is bounded by the bone count.
    visited[bone] = 1;
    const AnimSkeleton* skeleton = m_animLight->getSkeleton();
    const AnimBone* b = skeleton->getBoneAt(i32(bone));
    const i32 parent = b && b->m_parent ? b->m_parent->m_index : -1;
    // A parent outside the range, or a bone naming itself, makes the bone a root.
    const bool hasParent = parent >= 0 && u32(parent) < visited.size() && u32(parent) != bone;
    if (hasParent && !visited[u32(parent)])
        orderBonesRecursive(u32(parent), visited, entryOf);
    BoneOrderEntry entry;
    entry.m_boneIndex = bone;
    // In a parent cycle the parent is marked but has no entry yet, so this reads NoIndex and the
    // bone is treated as a root.
    entry.m_parentEntry = hasParent ? entryOf[u32(parent)] : NoIndex;
    // Takes the first body at the bone's start; bodies at a bone's end are not linked to an entry.
    for (u32 k = 0; k < m_bodies.size(); ++k)
        if (m_bodies[k].m_boneIndex == bone && !m_bodies[k].m_useBoneEnd) {
            entry.m_bodyIndex = k;
            break;
        }
    // Read before push_back, when the size is still the place the new entry will get.
    entryOf[bone] = m_boneOrder.size();
    m_boneOrder.push_back(entry);
}

// Lets the animation stretch or shorten the structure: bones 3 apart set a length of 3 for this
// frame. A constraint with a boneless body keeps the length it got in init.
void SoftPlatformComponent::updateConstraints() {
    if (!m_softPlatform || !m_animLight || m_animLight->getBoneCount() == 0)
        return;
    const SoftPlatform::ConstraintList& constraints = m_softPlatform->getConstraints();
    for (u32 c = 0; c < constraints.size(); ++c) {
        if (!constraints[c].m_constraint)
            continue;
        Vec2d a, b;
        if (!getBodyBonePoint(constraints[c].m_bodyA, a) || !getBodyBonePoint(constraints[c].m_bodyB, b))
            continue;
        constraints[c].m_constraint->setLength(SoftPlatform::lengthOf(b - a));
    }
}

// Projects onto the actor's axes, divides by the scale and flips y. With origin (10, 5), angle 0
// and scale 2, the point (14, 9) gives d = (4, 4) and the result (2, -2). The frame has to be
// refreshed by updateTransforms first, which also rules out a scale of 0.
Vec2d SoftPlatformComponent::toSkeleton(const Vec2d& p) const {
    const Vec2d d = p - m_skelOrigin;
    return Vec2d(d.dot(m_skelX) / m_skelScale, -(d.dot(m_skelY) / m_skelScale));
}

void SoftPlatformComponent::updateTransforms() {
    if (!m_softPlatform || !m_animLight || m_animLight->getBoneCount() == 0 || !m_actor)
        return;
    const SoftPlatformComponent_Template* tpl = getSoftTemplate();
    for (u32 k = 0; k < m_bodies.size() && tpl && k < tpl->m_bodies.size(); ++k) {
        // Static bodies follow their bones, while for the others the bone follows the body. This
        // is done ahead of the bone pass because updateBodyBone also reads the position of the
        // next body, which may be a static one.
        if (!tpl->m_bodies[k].m_static)
            continue;
        Vec2d p;
        PhysBody* body = m_softPlatform->getBody(k);
        if (body && getBodyBonePoint(k, p))
            body->setPos(p);
    }
    const f32 a = m_actor->getAngle();
    m_skelOrigin = m_actor->get2DPos();
    m_skelX = Vec2d(std::cos(a), std::sin(a));
    m_skelY = Vec2d(-std::sin(a), std::cos(a));
    m_skelScale = m_actor->getScale().x;
    // Skeleton space divides by the x scale: a scale of 0 leaves the bones
    // as the animation gave them this frame.
    if (!(m_skelScale != 0.f) || !std::isfinite(m_skelScale))
        return;
    // The parent-first order guarantees that a parent's m_endPos and m_angle are this frame's when
    // its children read them.
    for (u32 i = 0; i < m_boneOrder.size(); ++i)
        updateBodyBone(m_boneOrder[i]);
}

// Works out where a bone starts and how it is turned in skeleton space, from its body if it has
// one and otherwise from the animation, and leaves end point and angle in the entry for its
// children. It changes the bone's local position, angle and length, not m_pos or m_posEnd.
void SoftPlatformComponent::updateBodyBone(BoneOrderEntry& e) {
    AnimBoneDynList& bones = m_animLight->getBones();
    if (e.m_boneIndex >= bones.size())
        return;
    AnimBoneDyn& b = bones[e.m_boneIndex];
    // A root's m_parentEntry is NoIndex, which is not below the size; it starts from (0, 0) with
    // angle 0.
    const bool root = e.m_parentEntry >= m_boneOrder.size();
    const Vec2d P = root ? Vec2d() : m_boneOrder[e.m_parentEntry].m_endPos;
    const f32 A = root ? 0.f : m_boneOrder[e.m_parentEntry].m_angle;
    const SoftPlatformComponent_Template* tpl = getSoftTemplate();
    const u32 k = e.m_bodyIndex;
    PhysBody* body = m_softPlatform ? m_softPlatform->getBody(k) : nullptr;
    f32 theta;
    Vec2d start;
    if (!body || !tpl || k >= tpl->m_bodies.size() || k >= m_bodies.size()) {
        // Without a body the animated local values are simply chained onto the parent.
        theta = root ? b.m_angleLocal : A + b.m_angleLocal;
        start = root ? Vec2d() : P + skelTurn(b.m_posLocal, A);
    } else {
        const bool isStatic = tpl->m_bodies[k].m_static != 0;
        const bool useEnd = m_bodies[k].m_useBoneEnd != 0;
        // The same point in two frames: q1 in skeleton space, q2 relative to the parent's end and
        // angle. With P (2, 0) and A 0, q1 (5, 1) gives q2 (3, 1). For a root both stay (0, 0).
        Vec2d q1, q2;
        if (root) {
        } else if (isStatic && useEnd) {
            const Vec2d tip = skelTurn(Vec2d(b.m_length * b.m_scale.x, 0.f), b.m_angleLocal);
            q1 = P + skelTurn(b.m_posLocal, A) + tip;
            q2 = b.m_posLocal + tip;
        } else if (isStatic) {
            q1 = P + skelTurn(b.m_posLocal, A);
            q2 = b.m_posLocal;
        } else {
            q1 = toSkeleton(body->getPos());
            q2 = skelTurn(q1 - P, -A);
        }
        // A static body took its position from the bone, so there is nothing to write back.
        if (!body->isStatic()) {
            if (useEnd) {
                // The stretch divides by the bone's x scale: 0 keeps the length.
                if (b.m_scale.x != 0.f)
                    b.m_length = SoftPlatform::lengthOf(b.m_posLocal - q2) / b.m_scale.x;
            } else {
                b.m_posLocal = q2;
            }
        }
        if (const PhysBody* next = m_softPlatform->getNextBody(k)) {
            const Vec2d n = toSkeleton(next->getPos());
            const Vec2d v = skelTurn(n - P, -A);
            if (v != q2) {
                // Points the bone at the next body. If that body lies at (0, -3) from q2,
                // skelAngleOf gives minus half of pi and the bone gets plus half of pi, which
                // skelTurn maps back to (0, -1). The local angle is measured in the parent's
                // frame, theta in skeleton space.
                b.m_angleLocal = -skelAngleOf(SoftPlatform::normalizeVec(v - q2));
                theta = -skelAngleOf(SoftPlatform::normalizeVec(n - q1));
            } else {
                // Two bodies at one point give no direction; without this case the zero vector
                // would read as a quarter turn.
                b.m_angleLocal = 0.f;
                theta = 0.f;
            }
        } else {
            // The last body of a chain has nothing to point at, so its bone keeps the animated
            // local angle on top of the parent's.
            theta = A + b.m_angleLocal;
        }
        start = q1;
    }
    e.m_angle = theta;
    // Where the children attach: start (1, 0), length 2, x scale 1.5 and theta 0 give (4, 0).
    e.m_endPos = start + skelTurn(Vec2d(b.m_length * b.m_scale.x, 0.f), theta);
}

void SoftPlatformComponent::updatePhysBodyRotations() {
    if (!m_softPlatform || !m_animLight || m_animLight->getBoneCount() == 0 || !m_animLight->hasCurrentAnimation())
        return;
    const SoftPlatformComponent_Template* tpl = getSoftTemplate();
    const AnimSkeleton* skeleton = m_animLight->getSkeleton();
    const AnimBoneDynList& bones = m_animLight->getBones();
    const u32 boneCount = bones.size();
    const SoftPlatform::ConstraintList& constraints = m_softPlatform->getConstraints();
    for (u32 k = 0; k < m_bodies.size(); ++k) {
        PhysBody* body = m_softPlatform->getBody(k);
        if (!body)
            continue;
        const bool useBoneAngle = tpl && k < tpl->m_bodies.size() && tpl->m_bodies[k].m_useBoneAngle;
        // A body that asks for the bone angle but has no valid bone falls through to the
        // constraint directions below.
        if (useBoneAngle && m_bodies[k].m_boneIndex < boneCount) {
            const AnimBone* bone = skeleton ? skeleton->getBoneAt(i32(m_bodies[k].m_boneIndex)) : nullptr;
            const i32 parent = bone && bone->m_parent ? bone->m_parent->m_index : -1;
            if (bone && bone->m_parent && (parent < 0 || u32(parent) >= boneCount))
                continue; // a parent beyond the bone count leaves the angle
            // Sums the template's offset, the actor's angle and the angle of the parent bone, not
            // of the body's own bone. A root bone gets the first two.
            f32 angle = tpl->m_bodies[k].m_angleOffset.ToRadians() + m_actor->getAngle();
            if (parent >= 0)
                angle += bones[u32(parent)].m_angle;
            body->setAngle(angle);
            continue;
        }
        f32 sum = 0.f;
        u32 count = 0;
        for (u32 c = 0; c < constraints.size(); ++c) {
            if (constraints[c].m_bodyB != k)
                continue;
            const PhysBody* a = m_softPlatform->getBody(constraints[c].m_bodyA);
            if (!a)
                continue;
            // Averages the directions of the constraints that end at this body: one arriving along
            // (1, 0) and one along (0, 1) give 0 and half of pi, so the body is set to a quarter
            // of pi.
            sum += skelAngleOf(SoftPlatform::normalizeVec(body->getPos() - a->getPos()));
            ++count;
        }
        // A body at which no constraint ends, such as the head of a chain, keeps its angle.
        if (count)
            body->setAngle(sum / f32(count));
    }
}

void SoftPlatformComponent::syncPhysWithAnim() {
    if (!m_modelRead || !m_actor)
        return;
    // Refreshes the skeleton frame for the actor's new place. The bone points read below are not
    // written by it, so the bodies land on the animated bones and not on ones derived from their
    // old positions.
    updateTransforms();
    if (m_softPlatform && m_animLight && m_animLight->getBoneCount() > 0) {
        for (u32 k = 0; k < m_bodies.size(); ++k) {
            PhysBody* body = m_softPlatform->getBody(k);
            Vec2d p;
            if (!body || !getBodyBonePoint(k, p))
                continue;
            body->setPos3D(Vec3d(p.x, p.y, m_actor->getDepth()));
            body->synchronizePos();
        }
    }
    // False because the loop above has already given the bodies their depth.
    if (m_softPlatform)
        m_softPlatform->setDepth(m_actor->getDepth(), false);
}

// --- template ------------------------------------------------------------------

void SoftPlatformComponent_Template::BodyData::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    // If the group cannot be opened the fields keep their values, and the close below is not
    // reached.
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    // A trailing asterisk attaches the body to the bone's end instead of its start.
    serializer->Serialize("boneName", m_boneName);
    serializer->Serialize("static", m_static);
    serializer->Serialize("gravityMultiplier", m_gravityMultiplier);
    serializer->Serialize("windMultiplier", m_windMultiplier);
    serializer->Serialize("useBoneAngle", m_useBoneAngle);
    serializer->Serialize("angleOffset", m_angleOffset);
    serializer->CloseObjectGroup();
}

void SoftPlatformComponent_Template::ConstraintData::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    // Both names must repeat a body's boneName exactly, asterisk included, or the constraint is
    // not built.
    serializer->Serialize("boneA", m_boneA);
    serializer->Serialize("boneB", m_boneB);
    // Held as angles here and turned into radians by readModel.
    serializer->Serialize("minAngle", m_minAngle);
    serializer->Serialize("maxAngle", m_maxAngle);
    serializer->Serialize("minLengthOffset", m_minLengthOffset);
    serializer->Serialize("maxLengthOffset", m_maxLengthOffset);
    serializer->Serialize("stiffness", m_stiffness);
    serializer->Serialize("damping", m_damping);
    serializer->Serialize("limitAngle", m_limitAngle);
    serializer->Serialize("limitLength", m_limitLength);
    serializer->CloseObjectGroup();
}

SoftPlatformComponent_Template::SoftPlatformComponent_Template() : m_gameMaterial() {}

void SoftPlatformComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // The order of this list gives the body indices, which are also the polyline's point and edge
    // indices, so bodies have to be listed along the walkable line.
    serializer->Serialize("bodies", m_bodies, flags);
    serializer->Serialize("constraints", m_constraints, flags);
    serializer->Serialize("weightFactor", m_weightFactor);
    serializer->Serialize("landForceFactor", m_landForceFactor);
    serializer->Serialize("hitForceFactor", m_hitForceFactor);
    serializer->Serialize("impulseFactor", m_impulseFactor);
    // A value other than 0 brings in the polyline and phantom even if usePolyline is 0.
    serializer->Serialize("movingPolylineForceFactor", m_movingPolylineForceFactor);
    serializer->Serialize("gameMaterial", m_gameMaterial);
    serializer->Serialize("usePolyline", m_usePolyline);
}

ActorComponent* SoftPlatformComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) SoftPlatformComponent();
}

} // namespace ZOK
