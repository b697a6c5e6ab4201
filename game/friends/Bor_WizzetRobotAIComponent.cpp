/*
 * Turns the events an actor receives into blackboard facts, and the state of its movement into
 * animation inputs. Waypoint events and punches are written to the facts as they arrive; Update
 * then lets the base component run and drops the one-frame hit fact. Between registerObjects and
 * unregisterObjects the friend managers know the actor, and in that span waypoint and depth
 * changes are passed on to them too.
 */
#include "game/friends/Bor_WizzetRobotAIComponent.h"

#include <cmath>

#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/world/DepthRange.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/ai/Bor_GroundAIControllerComponent.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/friends/Bor_AINetworkManager.h"
#include "game/friends/Bor_FriendFacts.h"
#include "game/friends/Bor_FriendManagersLink.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

using namespace friendfacts;

namespace {

StringID robotKey(u32 value) { return StringID(value); }

} // namespace

ActorComponent* Bor_WizzetRobotAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_WizzetRobotAIComponent();
}

u32 Bor_WizzetRobotAIComponent_Template::getComponentClassCRC() const {
    return Bor_WizzetRobotAIComponent::GetClassCRCStatic();
}

void Bor_WizzetRobotAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    BTAIComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    // The four classes onEvent tells apart. A branch added there needs its class registered as
    // well.
    for (u32 crc : {Bor_EventAINetworkWaypoint::GetClassCRCStatic(), PunchStim::GetClassCRCStatic(),
                    EventCrushed::GetClassCRCStatic(), EventInteractionQuery::GetClassCRCStatic()})
        m_actor->registerEvent(crc, this);
    // May be null on an actor without this controller, so updateAnimInput tests it before each
    // use.
    m_groundController = m_actor->GetComponent<Bor_GroundAIControllerComponent>();
    getFacts().setInternalFact<u32>(robotKey(HitFaction), RobotFaction);
}

void Bor_WizzetRobotAIComponent::Update(f32 dt) {
    BTAIComponent::Update(dt);
    // Must follow the base update, which would otherwise run without the hit fact. While the tree
    // is paused the fact stays, so a punch taken during the pause is still marked once the tree
    // resumes.
    if (!m_treePaused)
        cleanFacts();
}

// Drops the one-frame mark alone: HitPending and the details of the punch stay on the blackboard.
void Bor_WizzetRobotAIComponent::cleanFacts() { getFacts().removeFact(robotKey(HitThisFrame)); }

// --- registration -----------------------------------------------------------------

void Bor_WizzetRobotAIComponent::registerObjects() {
    // The flag pairs each add with one remove, however often either method is called.
    if (m_registered || !m_actor)
        return;
    m_registered = 1;
    // Hands over the last waypoint received, which may have arrived before registration.
    friendmanagers::add(*m_actor, RobotFaction, m_currentWaypoint);
}

void Bor_WizzetRobotAIComponent::unregisterObjects() {
    if (!m_registered || !m_actor)
        return;
    m_registered = 0;
    friendmanagers::remove(*m_actor);
}

void Bor_WizzetRobotAIComponent::onDepthChanged(f32 oldZ, f32 newZ) {
    if (m_registered && m_actor)
        friendmanagers::changeDepth(*m_actor, oldZ, newZ);
}

// --- events -----------------------------------------------------------------------

void Bor_WizzetRobotAIComponent::onEvent(Event* event) {
    BTAIComponent::onEvent(event);
    if (!event || !m_actor)
        return;
    if (Bor_EventAINetworkWaypoint* waypoint = DynamicCast<Bor_EventAINetworkWaypoint>(event))
        receiveWaypoint(waypoint);
    else if (PunchStim* punch = DynamicCast<PunchStim>(event))
        receivePunch(punch);
    else if (DynamicCast<EventCrushed>(event))
        return; // crushable only: the crush itself does nothing
    else if (EventInteractionQuery* interaction = DynamicCast<EventInteractionQuery>(event))
        interaction->setAnswer(1); // crush
}

void Bor_WizzetRobotAIComponent::receiveWaypoint(Bor_EventAINetworkWaypoint* event) {
    // The waypoint is the event's sender; the event is asked for nothing else.
    const ObjectRef waypoint = event->getSender();
    Blackboard& facts = getFacts();
    facts.setInternalFact<ObjectRef>(robotKey(CurrentWaypoint), waypoint);
    facts.setInternalFact<bool>(robotKey(WaypointChanged), true);
    // Kept even while unregistered, so that a later registerObjects starts from the right
    // waypoint.
    m_currentWaypoint = waypoint;
    if (m_registered)
        if (Bor_AINetworkManager* network = Bor_AINetworkManager::instance())
            network->updateWaypoint(ActorRef(m_actor->getRef()), ActorRef(waypoint));
}

void Bor_WizzetRobotAIComponent::receivePunch(PunchStim* stim) {
    // 1.
    const ObjectRef sender = stim->getSender();
    // The robot's own punches leave no facts and are not counted.
    if (sender == m_actor->getRef())
        return;
    // 2.
    const u32 level = stim->getLevel();
    Vec2d direction = stim->getDirection();
    const u32 type = u32(stim->m_receiveHitType);
    // 3.
    Vec3d position = stim->getFxPos();
    // With contacts, the hit position is their average at the actor's depth: (1, 2) and (3, 4)
    // give (2, 3). Without any, the stim's effect position stands, and the test also avoids a
    // division by zero.
    if (const u32 n = stim->getContactCount()) {
        Vec2d sum(0.f, 0.f);
        for (u32 i = 0; i < n; ++i)
            sum += stim->getContact(i).m_contactPoint;
        position = Vec3d(sum.x / f32(n), sum.y / f32(n), m_actor->getDepth());
    }
    // 4. A radial hurt bounce pushes straight away from the stim's start.
    if (type == 4 && stim->m_radial) {
        // With the actor at (5, 1) and the stim's start at (2, 5), d is (3, -4), its length 5 and
        // the direction (0.6, -0.8). If the two points all but coincide, the direction is zero
        // instead of a division by nearly nothing.
        const Vec2d d = m_actor->get2DPos() - stim->getPrevPos();
        const f32 lengthSq = d.sqrnorm();
        direction = lengthSq > 1e-10f ? d * (1.f / std::sqrt(lengthSq)) : Vec2d(0.f, 0.f);
    }
    // 5.
    Blackboard& facts = getFacts();
    facts.setInternalFact<bool>(robotKey(HitThisFrame), true);
    facts.setInternalFact<bool>(robotKey(HitPending), true);
    facts.setInternalFact<ObjectRef>(robotKey(HitAttacker), sender);
    facts.setInternalFact<u32>(robotKey(HitLevel), level);
    facts.setInternalFact<Vec3d>(robotKey(HitPosition), position);
    facts.setInternalFact<u32>(robotKey(HitType), type);
    facts.setInternalFact<Vec2d>(robotKey(HitDirection), direction);
    facts.setInternalFact<StringID>(robotKey(HitAction), stim->getActionFromHit());
    ++m_punchesReceived;
}

// --- animation inputs --------------------------------------------------------------

void Bor_WizzetRobotAIComponent::updateAnimInput() {
    BTAIComponent::updateAnimInput();
    if (!m_animatedComponent || !m_actor)
        return;
    static const StringID s_move(friendinputs::Move);
    static const StringID s_moveX(friendinputs::MoveX);
    static const StringID s_moveY(friendinputs::MoveY);
    static const StringID s_sprinting(friendinputs::IsSprinting);
    static const StringID s_stance(friendinputs::Stance);
    static const StringID s_inAir(friendinputs::InAir);
    const bool swimming =
        m_groundController && m_groundController->m_navMode == GroundAIControllerComponent::NavMode_Swim;
    setAIAnimInputF32(m_animatedComponent, s_stance, swimming ? StanceSwim : 0.f);
    if (m_physComponent) {
        // Input is split along the actor's own axes, so it holds under any gravity. With gravity
        // (0, -1), right is (1, 0), and input (0.6, 0.8) gives moveX 0.6 and moveY 0.8. A flipped
        // actor gets moveX -0.6: positive means forwards.
        const Vec2d g = m_physComponent->getCurrentGravityDir();
        Vec2d right(-g.y, g.x);
        if (m_actor->isFlipped())
            right = right * -1.f;
        // Without a controller the input counts as zero, so the move inputs are reset rather than
        // left stale.
        const Vec2d d = m_groundController ? m_groundController->getMoveInput() : Vec2d(0.f, 0.f);
        const f32 moveX = d.dot(right);
        const f32 moveY = -d.dot(g);
        setAIAnimInputF32(m_animatedComponent, s_moveX, moveX);
        setAIAnimInputF32(m_animatedComponent, s_moveY, moveY);
        const f32 lengthSq = moveX * moveX + moveY * moveY;
        setAIAnimInputF32(m_animatedComponent, s_move, lengthSq > 0.f ? std::sqrt(lengthSq) : 0.f);
    }
    if (m_groundController)
        setAIAnimInputF32(m_animatedComponent, s_sprinting, f32(m_groundController->m_sprint));
    // A physics component of another class leaves the in-air input untouched.
    if (const StickToPolylinePhysComponent* mover = DynamicCast<StickToPolylinePhysComponent>(m_physComponent))
        setAIAnimInputF32(m_animatedComponent, s_inAir, mover->isStuck() ? 0.f : 1.f);
}

} // namespace ZOK
