/*
 * Runs a behaviour tree action that switches between standing as a pedestal and jumping, with
 * m_isPedestal as the mode. The bond between carrier and rider is stored on both sides: the
 * carrier holds the rider in m_riders, and the rider holds the carrier in the PedestalSupporter
 * fact. Bor_EventCheckPedestalSupport makes the bond and Bor_EventReleasePedestal undoes it, so a
 * change to one side needs the other. In pedestal mode an update follows the supporter, turns the
 * actor upright, then offers its own top. init comes first, since the other methods work on the
 * component pointers it caches.
 */
#include "game/friends/nodes/Bor_BTActionPerformPedestal.h"

#include <algorithm>
#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Trigonometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/friends/Bor_FriendFacts.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/BehaviorTree.h"
#include "gameplay/ai/Blackboard.h"
#include "gameplay/ai/GroundAIControllerComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"

namespace ZOK {

// Named: the game's sources share unity batches.
namespace pedestalnode {

// The asked actor's node writes the answer into the event from its own m_isPedestal, so a friend
// in jump mode answers no.
bool isInPedestal(Actor& actor) {
    Bor_EventQueryIsInPedestal ask;
    actor.onEvent(&ask);
    return ask.m_onPedestal != 0;
}

void setInput(AnimatedComponent* animated, const StringID& name, f32 value) {
    const i32 index = animated->findInputIndex(name);
    // A negative index means the name was not found. Cast to u32 it would become a huge index, so
    // the write is skipped.
    if (index >= 0)
        animated->getInputs()[u32(index)].setFromF32(value);
}

} // namespace pedestalnode

void Bor_BTActionPerformPedestal_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BTAction_Template::SerializeImpl(serializer, flags);
    // The fields are passed without names, so the order of these calls is the layout of the
    // record. Moving or inserting one changes what the later fields read.
    serializer->Serialize(nullptr, m_pedestalAnim);
    serializer->Serialize(nullptr, m_jumpAnim);
    serializer->Serialize(nullptr, m_pedestalBone);
    serializer->Serialize(nullptr, m_stackFactToClear);
    serializer->Serialize(nullptr, m_stackPosFact);
    serializer->Serialize(nullptr, m_detectionRadius);
    serializer->Serialize(nullptr, m_supportDistance);
    serializer->Serialize(nullptr, m_landingDistance);
}

BTNode* Bor_BTActionPerformPedestal_Template::createBTNode() const {
    return new (MemoryId::mId_System) Bor_BTActionPerformPedestal();
}

u32 Bor_BTActionPerformPedestal_Template::getNodeClassCRC() const {
    return Bor_BTActionPerformPedestal::GetClassCRCStatic();
}

// The cast can give null, and the callers test for it before they read a field.
const Bor_BTActionPerformPedestal_Template* Bor_BTActionPerformPedestal::getPedestalTemplate() const {
    return DynamicCast<Bor_BTActionPerformPedestal_Template>(m_template);
}

void Bor_BTActionPerformPedestal::init(BehaviorTree* tree, const BTNode_Template* tpl) {
    BTAction::init(tree, tpl);
    Actor* actor = getActor();
    // Without an actor the four component pointers stay null, and validate then refuses the node.
    if (!actor)
        return;
    m_animComponent = actor->GetComponent<AnimatedComponent>();
    m_physComponent = actor->GetComponent<StickToPolylinePhysComponent>();
    m_aiController = actor->GetComponent<GroundAIControllerComponent>();
    m_phantomComponent = actor->GetComponent<PhantomComponent>();
    // Room for as many riders as one query answer can hold. It is no limit: checkTriggerPedestal
    // may push more, and the list then grows.
    m_riders.reserve(Bor_EventQueryPedestalInfo::MaxSupported);
    if (tree)
        for (u32 crc :
             {Bor_EventQueryIsInPedestal::GetClassCRCStatic(), Bor_EventQueryPedestalInfo::GetClassCRCStatic(),
              Bor_EventReleasePedestal::GetClassCRCStatic(), Bor_EventCheckPedestalSupport::GetClassCRCStatic()})
            actor->registerEvent(crc, tree);
}

// Tests the pointers cached by init and ignores the actor passed in. The two stack facts are not
// required, because updatePedestal tests them where it uses them.
bool Bor_BTActionPerformPedestal::validate(Actor*) const {
    const Bor_BTActionPerformPedestal_Template* t = getPedestalTemplate();
    return m_animComponent && m_physComponent && m_aiController && m_phantomComponent && t &&
           t->m_pedestalAnim.isValid() && t->m_jumpAnim.isValid() && t->m_pedestalBone.isValid();
}

// There are two ways in: the actor is stuck to an edge, or it has a supporter fact, which also
// holds for a friend that is carried and touches no edge.
bool Bor_BTActionPerformPedestal::decide(float) {
    if (m_physComponent && m_physComponent->isStuck())
        return true;
    const Blackboard* facts = getBlackboard();
    return facts && facts->hasFact(StringID(friendfacts::PedestalSupporter));
}

// The supporter is kept as a reference in the blackboard and resolved on each call, so no pointer
// to it outlives a frame. Callers must expect null at any time.
const Actor* Bor_BTActionPerformPedestal::supporter() const {
    const Blackboard* facts = getBlackboard();
    ObjectRef ref;
    if (!facts || !facts->getFact<ObjectRef>(StringID(friendfacts::PedestalSupporter), ref) || !ref.isValid())
        return nullptr;
    return AIUtils::getActor(ref);
}

// The jump is chosen when the actor already overlaps another pedestal that stands on an edge; in
// the other cases it takes its pose at once.
void Bor_BTActionPerformPedestal::onActivate() {
    m_isPedestal = false;
    if (checkNeedJump())
        setJump();
    else
        setPedestal();
}

void Bor_BTActionPerformPedestal::setPedestal() {
    const Bor_BTActionPerformPedestal_Template* t = getPedestalTemplate();
    Actor* actor = getActor();
    m_isPedestal = true;
    if (m_animComponent && t)
        m_animComponent->setAnim(t->m_pedestalAnim);
    // updatePedestal turns the actor by hand, so the rotation of the physics component is switched
    // off to keep the two from working against each other.
    if (m_physComponent)
        m_physComponent->setRotationEnabled(0);
    // Controller physics is disabled only for a rider, whose position is set directly from the
    // supporter's top. A pedestal on the ground keeps it.
    if (supporter() && actor) {
        m_blendTimer = BlendTime;
        m_blendStartPos = actor->get2DPos();
        m_hasSupporter = true;
        if (m_aiController)
            m_aiController->m_disablePhysics = 1;
    } else {
        m_hasSupporter = false;
    }
}

void Bor_BTActionPerformPedestal::setJump() {
    const Bor_BTActionPerformPedestal_Template* t = getPedestalTemplate();
    m_isPedestal = false;
    if (m_animComponent && t)
        m_animComponent->setAnim(t->m_jumpAnim);
    if (m_aiController)
        m_aiController->m_disablePhysics = 0;
    if (m_physComponent)
        m_physComponent->setRotationEnabled(1);
    // Once this fact is gone supporter() returns null, so a caller that still has to send a
    // release must do it before calling setJump.
    if (Blackboard* facts = getBlackboard())
        facts->removeFact(StringID(friendfacts::PedestalSupporter));
    if (m_aiController) {
        // Both flags are raised to start the jump. The next update in jump mode keeps the request
        // and clears m_airJumpAllowed.
        m_aiController->m_jumpRequested = 1;
        m_aiController->m_airJumpAllowed = 1;
    }
}

bool Bor_BTActionPerformPedestal::update(float dt) {
    if (m_isPedestal)
        updatePedestal(dt);
    else
        updateJump(dt);
    // A supporter fact without m_hasSupporter means that the supporter did not answer or could not
    // be resolved, and the result is false. With neither, the actor stands on the ground or jumps,
    // and the action goes on.
    if (m_hasSupporter)
        return true;
    const Blackboard* facts = getBlackboard();
    return !facts || !facts->hasFact(StringID(friendfacts::PedestalSupporter));
}

void Bor_BTActionPerformPedestal::updateJump(float) {
    if (!m_aiController)
        return;
    m_aiController->m_jumpRequested = 1;
    m_aiController->m_airJumpAllowed = 0;
}

void Bor_BTActionPerformPedestal::updatePedestal(float dt) {
    Actor* actor = getActor();
    const Bor_BTActionPerformPedestal_Template* t = getPedestalTemplate();
    if (!actor || !t)
        return;
    const Vec2d g = m_physComponent ? m_physComponent->getCurrentGravityDir() : Vec2d(0.f, -1.f);
    // 1. Riding the supporter.
    if (Actor* support = const_cast<Actor*>(supporter())) {
        Bor_EventQueryPedestalInfo info;
        info.setSender(actor->getRef());
        support->onEvent(&info);
        // An unset m_isPedestal means that the supporter does not count this actor among its
        // riders. The fact is left in place on purpose of the flow: update sees it without
        // m_hasSupporter and returns false in the same frame.
        if (!info.m_isPedestal) {
            m_hasSupporter = false;
            return;
        }
        // 1.2 Another pedestal on the same supporter: this one jumps off.
        if (info.m_supported.size() >= 2) {
            const ObjectRef self = actor->getRef();
            for (const ObjectRef& other : info.m_supported) {
                if (other == self)
                    continue;
                Actor* rider = AIUtils::getActor(other);
                if (!rider || !pedestalnode::isInPedestal(*rider))
                    continue;
                Blackboard* facts = getBlackboard();
                // Both names are optional in the template. Without them the jump still takes
                // place, only no position is recorded.
                if (facts && t->m_stackFactToClear.isValid() && t->m_stackPosFact.isValid()) {
                    rider->onEvent(&info);
                    facts->setInternalFact<Vec2d>(t->m_stackPosFact, info.m_pedestalPos);
                    facts->removeFact(t->m_stackFactToClear);
                }
                // The release has to be sent here: setJump clears m_isPedestal, and onDeactivate
                // sends a release only while that is set.
                Bor_EventReleasePedestal release;
                release.setSender(self);
                support->onEvent(&release);
                setJump();
                return;
            }
        }
        // 1.3, 1.4 One radius above the supporter's top, after the glide.
        const f32 radius = m_physComponent ? m_physComponent->getRadius() : actor->getRadius();
        // Gravity points down, so subtracting it lifts the centre until the feet touch the top.
        // With a top at (2, 3), gravity (0, -1) and radius 0.5 the target is (2, 3.5).
        const Vec2d target = info.m_pedestalPos - g * radius;
        if (m_blendTimer == 0.f) {
            actor->set2DPos(target);
        } else {
            // The position is set before the timer runs down, so the first frame still shows the
            // start point. With dt 0.02 the timer goes 0.1, 0.08, 0.06 and the share of the way 0,
            // 0.2, 0.4. The target is taken anew each frame, so the glide follows a moving
            // supporter. The clamp to 0 is what lets the exact comparison above succeed.
            actor->set2DPos(m_blendStartPos + (target - m_blendStartPos) * (1.f - m_blendTimer / BlendTime));
            m_blendTimer = std::max(m_blendTimer - dt, 0.f);
        }
    }
    // 2. Upright against gravity.
    const f32 c = -g.y;
    // The limits keep acos inside its domain, since rounding can push c slightly past 1 and acos
    // would return NaN. Gravity (0, -1) gives c = 1 and angle 0; gravity (1, 0) gives c = 0 and a
    // quarter turn, positive because g.x > 0.
    f32 upright = c > 1.f ? 0.f : (c < -1.f ? MTH_PI : std::acos(c));
    if (!(g.x > 0.f))
        upright = -upright;
    const f32 angle = actor->getAngle();
    // The turn uses the shortest way round and closes in without overshooting: from 0 towards 1
    // radian it goes 0.1, 0.19, 0.271.
    const f32 turned = angle + UprightRate * getShortestAngleDelta(angle, upright);
    // Already upright: nothing moves, the components are not told again.
    if (turned != angle)
        actor->updateComponentPosAngle(actor->getPos(), turned, nullptr);
    // 3.
    checkTriggerPedestal();
}

// The zero vector is the answer for no position, and checkTriggerPedestal makes no offers when it
// gets it. The bone index is cached in a mutable member, so the lookup by name stops once it has
// succeeded.
Vec2d Bor_BTActionPerformPedestal::getPedestalPos() const {
    const Bor_BTActionPerformPedestal_Template* t = getPedestalTemplate();
    if (!m_animComponent || !t)
        return Vec2d(0.f, 0.f);
    // Looked up again while missing: the skeleton may come after the node.
    if (m_boneIndex == NoBone) {
        const i32 index = m_animComponent->getBoneIndex(t->m_pedestalBone);
        m_boneIndex = index >= 0 ? u32(index) : NoBone;
    }
    Vec2d pos(0.f, 0.f);
    if (m_boneIndex != NoBone && m_animComponent->getBonePos(m_boneIndex, pos, 0))
        return pos;
    return Vec2d(0.f, 0.f);
}

void Bor_BTActionPerformPedestal::checkTriggerPedestal() {
    const Bor_BTActionPerformPedestal_Template* t = getPedestalTemplate();
    Actor* actor = getActor();
    const PhysWorld* world = PhysWorld::instance();
    if (!t || !actor || !world)
        return;
    // 1.
    const Vec2d top = getPedestalPos();
    if (top.x == 0.f && top.y == 0.f)
        return;
    // 2.
    const PhysShapeCircle probe(t->m_detectionRadius);
    PhysContactsContainer contacts;
    // Start and end are the same point, so this sweep is an overlap test at the top.
    world->collidePhantoms(top, top, actor->getAngle(), &probe, actor->getDepth(), PhantomFilter, contacts);
    // 3.
    const ObjectRef self = actor->getRef();
    // Distances are compared squared, which saves the root: a supportDistance of 0.5 gives a reach
    // of 0.25.
    const f32 reach = t->m_supportDistance * t->m_supportDistance;
    for (const SCollidableContact& contact : contacts) {
        if (contact.m_owner == self)
            continue;
        Actor* owner = AIUtils::getActor(contact.m_owner);
        // Riders are looked up again for each contact, because the list grows inside this loop. An
        // owner that accepted at its first contact is thus not added twice.
        if (!owner || std::find(m_riders.begin(), m_riders.end(), contact.m_owner) != m_riders.end())
            continue;
        // This measures to the owner's position, not to the contact, so a large actor can touch
        // the circle and still be too far away.
        if ((owner->get2DPos() - top).sqrnorm() > reach)
            continue;
        Bor_EventCheckPedestalSupport check;
        check.setSender(self);
        check.m_position = top;
        check.m_flag = 0;
        owner->onEvent(&check);
        // The owner answers within the onEvent call. By now a friend that accepted has already
        // stored this actor as its supporter, so adding it here completes the bond.
        if (check.m_flag) {
            m_riders.push_back(contact.m_owner);
            ++m_carriedCount;
        }
    }
}

bool Bor_BTActionPerformPedestal::checkNeedJump() const {
    Actor* actor = getActor();
    const PhysWorld* world = PhysWorld::instance();
    // With no phantom or no shape there is nothing to test with, and the actor takes its pose
    // without a jump.
    const PhysPhantom* phantom = m_phantomComponent ? m_phantomComponent->getPhantom() : nullptr;
    if (!actor || !world || !phantom || !phantom->getShape())
        return false;
    PhysContactsContainer contacts;
    world->collidePhantoms(phantom->getPos(), phantom->getPos(), actor->getAngle(), phantom->getShape(),
                           actor->getDepth(), PhantomFilter, contacts);
    const ObjectRef self = actor->getRef();
    const Actor* support = supporter();
    const ObjectRef supportRef = support ? support->getRef() : ObjectRef();
    for (const SCollidableContact& contact : contacts) {
        // The supporter is meant to be touched, so it must not count as an obstacle; otherwise a
        // rider would jump off the pedestal that carries it.
        if (contact.m_owner == self || (support && contact.m_owner == supportRef))
            continue;
        Actor* other = AIUtils::getActor(contact.m_owner);
        if (!other || !pedestalnode::isInPedestal(*other))
            continue;
        EventQueryPhysicsData physics;
        other->onEvent(&physics);
        // The index 0xFFFFFFFF means stuck to no edge. A pedestal that is itself carried or in the
        // air therefore does not force a jump.
        if (physics.getStuckEdgeIndex() != 0xFFFFFFFFu)
            return true;
    }
    return false;
}

void Bor_BTActionPerformPedestal::onEvent(Event* event) {
    if (Bor_EventQueryPedestalInfo* info = DynamicCast<Bor_EventQueryPedestalInfo>(event))
        processQueryPedestalInfo(info);
    else if (Bor_EventReleasePedestal* release = DynamicCast<Bor_EventReleasePedestal>(event))
        processReleasePedestal(release);
    else if (Bor_EventCheckPedestalSupport* check = DynamicCast<Bor_EventCheckPedestalSupport>(event))
        processCheckPedestalSupport(check);
    else if (Bor_EventQueryIsInPedestal* ask = DynamicCast<Bor_EventQueryIsInPedestal>(event))
        ask->m_onPedestal = m_isPedestal ? 1 : 0;
}

// Here m_isPedestal in the answer tells the sender that it is carried, whatever mode this node is
// in. A sender not in the list gets its event back unchanged.
void Bor_BTActionPerformPedestal::processQueryPedestalInfo(Bor_EventQueryPedestalInfo* event) {
    if (std::find(m_riders.begin(), m_riders.end(), event->getSender()) == m_riders.end())
        return;
    event->m_isPedestal = 1;
    event->m_pedestalPos = getPedestalPos();
    // The answer holds at most its capacity: further riders are left out.
    for (const ObjectRef& rider : m_riders)
        if (!event->addSupported(rider))
            break;
}

void Bor_BTActionPerformPedestal::processReleasePedestal(Bor_EventReleasePedestal* event) {
    // The last rider is moved into the gap, so the order is not kept: releasing A from A, B, C
    // leaves C, B. Nothing here depends on the order. A second release from the same sender finds
    // nothing and does no harm.
    auto it = std::find(m_riders.begin(), m_riders.end(), event->getSender());
    if (it == m_riders.end())
        return;
    *it = m_riders.back();
    m_riders.pop_back();
}

void Bor_BTActionPerformPedestal::processCheckPedestalSupport(Bor_EventCheckPedestalSupport* event) {
    Actor* actor = getActor();
    const Bor_BTActionPerformPedestal_Template* t = getPedestalTemplate();
    if (m_isPedestal || !actor || !t || !m_physComponent)
        return;
    // A negative product means moving against gravity. With gravity (0, -1), a speed of (0, 3)
    // gives -3 and the offer is refused, while (0, -2) gives 2 and passes, as does standing still.
    if (m_physComponent->getCurrentGravityDir().dot(m_physComponent->getSpeed()) < 0.f)
        return;
    // The feet lie one radius from the centre, a quarter turn below the actor's own x axis. At
    // angle 0, centre (2, 3.5) and radius 0.5 they are at (2, 3).
    const f32 a = actor->getAngle() - MTH_PIBY2;
    const Vec2d feet = actor->get2DPos() + Vec2d(std::cos(a), std::sin(a)) * m_physComponent->getRadius();
    if ((feet - event->m_position).sqrnorm() > t->m_landingDistance * t->m_landingDistance)
        return;
    event->m_flag = 1;
    // The fact must be written before setPedestal, which looks the supporter up to choose between
    // riding and standing on the ground.
    if (Blackboard* facts = getBlackboard())
        facts->setInternalFact<ObjectRef>(StringID(friendfacts::PedestalSupporter), event->getSender());
    ++m_rideCount;
    setPedestal();
}

void Bor_BTActionPerformPedestal::onDeactivate() {
    // In jump mode setJump has already given back physics and rotation and removed the fact.
    if (m_isPedestal) {
        if (m_aiController)
            m_aiController->m_disablePhysics = 0;
        if (m_physComponent)
            m_physComponent->setRotationEnabled(1);
        Blackboard* facts = getBlackboard();
        if (facts && facts->hasFact(StringID(friendfacts::PedestalSupporter))) {
            // supporter() reads the fact, so the release goes out before the fact is removed. If
            // the supporter cannot be resolved, the fact is removed all the same.
            if (Actor* support = const_cast<Actor*>(supporter())) {
                Bor_EventReleasePedestal release;
                if (Actor* actor = getActor())
                    release.setSender(actor->getRef());
                support->onEvent(&release);
            }
            facts->removeFact(StringID(friendfacts::PedestalSupporter));
        }
    }
    // The riders are not told. Their next Bor_EventQueryPedestalInfo finds them missing from the
    // list, and that ends their ride.
    m_riders.clear();
}

void Bor_BTActionPerformPedestal::updateAnimInput() {
    // Taken from the riders, not from the mode: a pedestal that carries nobody gives 0.
    if (m_animComponent)
        pedestalnode::setInput(m_animComponent, StringID(friendinputs::IsSupporting), m_riders.empty() ? 0.f : 1.f);
}

} // namespace ZOK
