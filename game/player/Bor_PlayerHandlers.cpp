// The hero's answers to the engine and to other actors: the mover's stick
// updates (a bouncy edge, a take-off), characters landing on him and asking
// whether they may, detection while a page door carries him, forced moves,
// star gates, the pedestal queries between a support and his passengers,
// scale funnels, the waypoint network, and the actor lock the lock state
// takes on a partner. The snap data answer lives with the holds
// (Bor_PlayerHang.cpp).
//
// Main thread only.
#include <cmath>

#include "core/object/IRTTIObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorBind.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventShow.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/World.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/friends/Bor_AINetworkManager.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

// The effects of leaving a scale funnel: smaller than before, or not.
constexpr u32 FunnelShrinkFx = 0x49795F9Au;
constexpr u32 FunnelGrowFx = 0x538A3A0Bu;

// What a query asking whether the asker may land on the hero answers.
constexpr i32 InteractionNone = 0;
constexpr i32 InteractionCrush = 1;

const Color FunnelWhite(1.f, 1.f, 1.f, 1.f);

void handlersSendShow(Actor* actor, f32 alpha, f32 time) {
    EventShow show(alpha, time);
    show.setColor(FunnelWhite);
    show.setChangeColor(0);
    actor->onEvent(&show);
}

void handlersSendTrail(Actor* actor, i32 start) {
    EventTrail trail;
    trail.setColor(FunnelWhite);
    trail.setStart(start);
    trail.setStopAtOnce(0);
    actor->onEvent(&trail);
}

void handlersSendStop(Actor* actor, i32 stop) {
    EventStopPlayer event;
    event.setStop(stop);
    actor->onEvent(&event);
}

// The controller holds a phantom and has it enabled.
bool handlersPhantomUsable(const PhysPhantom* phantom, u32 enabled) { return phantom && enabled; }

} // namespace

// --- the mover and the characters around --------------------------------------

void Bor_PlayerControllerComponent::processEventPolylineUpdate(EventStickOnPolylineUpdate* event) {
    if (!event)
        return;
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    // 1. Left the polyline: the wall sticking ends, but not during the jump
    // off a wall the hero ran on.
    if (!event->getPolyline().isValid()) {
        if (!(getCurrentState() == &m_stateJump && m_wallRunJumpActive)) {
            if (mover) {
                mover->setWallRunAllowed(0);
                mover->setWallGravity(1);
                mover->setDetachAtFallingWallCorners(1);
            }
            m_wallRunTimer = 0.f;
        }
        return;
    }
    // 2. The polyline bounced on in this frame.
    if (event->getPolyline() == m_blockedThisFrame)
        return;
    // 3.
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    AIUtils::getPolyLine(event->getPolyline(), event->getEdgeIndex(), polyline, edge);
    if (!edge)
        return;
    // 4. A bouncy edge bounces at the next check of the frame.
    const StringID material = edge->getGameMaterial();
    if (const Bor_GameMaterial_Template* bouncy =
            DynamicCast<Bor_GameMaterial_Template>(World::getGameMaterial(material)))
        if (bouncy->isBouncingEdge()) {
            setBounceEdgeCheck(edge->getDirection(), bouncy->getHurtLevel(), event->getPolyline(),
                               event->getEdgeIndex(), event->getVector(), material);
            return;
        }
    // 5. Off the ground: the late jump's window opens.
    if (!mover || !mover->getStickedEdge()) {
        const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
        if (tpl)
            m_lateJumpTimer = tpl->m_hitReleaseTakeOffTime;
        resetStance(m_stance);
    }
}

void Bor_PlayerControllerComponent::processCrush(EventCrushed* event) {
    if (!event)
        return;
    if (getCurrentState() == &m_stateDeadSoul) {
        // The soul is not a floor: the character does not bounce off it.
        m_stateDeadSoul.processCrush(event);
        event->setCrushed(0);
    } else if (getCurrentState() == &m_stateCrushedByCharacter) {
        // A second crush restarts the squash in place.
        m_stateCrushedByCharacter.restart();
    } else {
        changeState(&m_stateCrushedByCharacter);
    }
}

void Bor_PlayerControllerComponent::processInteractionQuery(EventInteractionQuery* event) {
    if (!event)
        return;
    if (getCurrentState() == &m_stateDeadSoul) {
        event->setAnswer(InteractionCrush);
        return;
    }
    // A run without a game manager has no scene setting: players are not
    // crushable then.
    const GameManager* game = GameManager::instance();
    const bool crushable = game && game->arePlayersCrushable();
    event->setAnswer(crushable && !(m_moveFlags & MoveFlag_Supporting) ? InteractionCrush : InteractionNone);
}

bool Bor_PlayerControllerComponent::isDetectable(const ActorRef& actor) const {
    return !(m_changePageTravel && actor != m_changePageDoor);
}

void Bor_PlayerControllerComponent::onForceMove() {
    if (!m_actor || getCurrentState() != &m_stateHanging)
        return;
    clearHanging();
    clearClimbing();
    clearSwing();
    if (StickToPolylinePhysComponent* mover = getCharacterPhys())
        mover->unstick(0);
}

void Bor_PlayerControllerComponent::processStargateUse(Bor_EventStargateUse* event) {
    if (!event || getCurrentState() == &m_stateStargate)
        return;
    changeState(&m_stateStargate);
    m_stateStargate.onEvent(event);
}

// --- pedestals ----------------------------------------------------------------------

void Bor_PlayerControllerComponent::processCheckPedestalSupport(Bor_EventCheckPedestalSupport* event) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!event || !m_actor || !tpl || !mover)
        return;
    // 1. Not back onto the support just left while the lock runs.
    if (m_pedestalLockTimer > 0.f && event->getSender() == m_lastPedestalActor.getObjectRef())
        return;
    // 2. Coming down through the air.
    const PlayerControllerState* current = getCurrentState();
    if (current != &m_stateJump && current != &m_stateFalling && current != &m_stateHelicopter)
        return;
    if (mover->isStuck() || m_currentGravityDir.dot(mover->getSpeed()) < 0.f)
        return;
    // 3, 4. The feet within the support radius of the head point.
    const f32 reach = tpl->m_pedestalSupportRadius * getScaleRatio();
    const f32 a = m_actor->getAngle();
    const Vec2d feet = m_actor->get2DPos() + Vec2d(std::sin(a), -std::cos(a)) * mover->getRadius();
    if ((feet - event->m_position).sqrnorm() > reach * reach)
        return;
    event->m_flag = 1;
    startOnPedestal(event->getSender(), event->m_position);
}

void Bor_PlayerControllerComponent::processQueryPedestalInfo(Bor_EventQueryPedestalInfo* event) {
    if (!event || !(m_moveFlags & MoveFlag_Supporting) || m_supportedPlayers.find(event->getSender()) < 0)
        return;
    event->m_isPedestal = 1;
    event->m_pedestalPos = getPedestalPos();
    // A full list of ten drops the further passengers.
    for (const ObjectRef& passenger : m_supportedPlayers)
        if (!event->addSupported(passenger))
            break;
}

void Bor_PlayerControllerComponent::processReleasePedestal(Bor_EventReleasePedestal* event) {
    if (!event || !(m_moveFlags & MoveFlag_Supporting))
        return;
    const i32 i = m_supportedPlayers.find(event->getSender());
    if (i >= 0)
        m_supportedPlayers.removeAtUnordered(u32(i));
}

// --- scale funnels and the waypoint network -------------------------------------------

StringID Bor_PlayerControllerComponent::scaleFunnelExitFx(f32 factor) {
    return StringID(factor < 1.f ? FunnelShrinkFx : FunnelGrowFx);
}

void Bor_PlayerControllerComponent::processScaleFunnelTrigger(Bor_EventScaleFunnelTrigger* event) {
    if (!event || !m_actor)
        return;
    if (event->m_value) {
        // In: faded out, trailed and held.
        handlersSendShow(m_actor, 0.f, 0.25f);
        handlersSendTrail(m_actor, 1);
        handlersSendStop(m_actor, 1);
        return;
    }
    // Out: at the new scale, on the exit, shown again and let go.
    const f32 factor = event->m_float;
    m_actor->setScale(m_actor->getWorldInitialScale() * factor);
    EventTeleport teleport;
    teleport.m_position = Vec3d(event->m_position.x, event->m_position.y, m_actor->getDepth());
    teleport.m_angle = 0.f;
    teleport.m_apply = 1;
    teleport.m_forceMove = 0;
    teleport.m_flip = 0;
    teleport.m_setFlip = 0;
    m_actor->onEvent(&teleport);
    handlersSendShow(m_actor, 1.f, 0.2f);
    handlersSendTrail(m_actor, 0);
    handlersSendStop(m_actor, 0);
    if (FXControllerComponent* fx = getFxController())
        fx->playFX(scaleFunnelExitFx(factor));
}

void Bor_PlayerControllerComponent::processAINetworkWaypointEvent(Bor_EventAINetworkWaypoint* event) {
    if (!event)
        return;
    m_currentWaypoint = ActorRef(event->m_waypoint);
    if (m_aiNetworkRegistered && m_actor)
        if (Bor_AINetworkManager* network = Bor_AINetworkManager::instance())
            network->updateWaypoint(ActorRef(m_actor->getRef()), ActorRef(event->m_waypoint));
}

// --- the actor lock ----------------------------------------------------------------------

void Bor_PlayerControllerComponent::actorLock() {
    if (!m_actor)
        return;
    if (StickToPolylinePhysComponent* mover = getCharacterPhys()) {
        m_lockMoverWasDisabled = u32(mover->isDisabled());
        mover->setDisabled(1, 0, 1);
        mover->resetForces();
        mover->setSpeed(Vec2d(0.f, 0.f));
    }
    m_actorLocked = 1;
    ObjBinding* binding = m_actor->getBinding();
    m_lockPreviousParent = binding->getParent();
    // The partner carries the hero as its child.
    if (Actor* partner = ActorRef(m_lockPartner).getActor())
        if (partner->getRef() != m_lockPreviousParent)
            partner->getBinding()->bindChild(m_actor->getRef());
    PhysPhantom* phantom = getPhantom();
    PhysWorld* world = PhysWorld::instance();
    m_lockPhantomRemoved = 0;
    if (world && handlersPhantomUsable(phantom, isPhantomEnabled()) && phantom->getIsland()) {
        world->removePhantom(phantom);
        m_lockPhantomRemoved = 1;
    }
}

void Bor_PlayerControllerComponent::updateActorLock() {
    if (!m_actor)
        return;
    AnimatedComponent* anim = getAnimComponent();
    // 1, 2. The magic box follows the partner's snap point, or the hold.
    if (m_lockPartner.isValid()) {
        if (Actor* partner = ActorRef(m_lockPartner).getActor()) {
            EventQuerySnapData snap;
            snap.setAngle(0.f);
            snap.setPosition(Vec3d(0.f, 0.f, 0.f));
            snap.setFacing(0);
            partner->onEvent(&snap);
            if (anim)
                anim->lockMagicBox(snap.getPosition(), AnimatedComponent::s_MagicBoxLockTimer);
            m_actor->setAngle(snap.getAngle());
        }
    } else if (m_hangPolyline.isValid() || m_hangCharacter.isValid()) {
        Vec2d pos(0.f, 0.f);
        f32 angle = 0.f;
        if (getWorldHangPos(pos, angle) && anim)
            anim->lockMagicBox(Vec3d(pos.x, pos.y, m_actor->getDepth()), AnimatedComponent::s_MagicBoxLockTimer);
    }
    // 3. Facing the stick.
    if (m_moveData.m_moveDir == MoveDir_Right && m_actor->isFlipped())
        m_actor->setFlipped(0);
    else if (m_moveData.m_moveDir == MoveDir_Left && !m_actor->isFlipped())
        m_actor->setFlipped(1);
    m_desiredLookDir = m_actor->isFlipped() ? MoveDir_Left : MoveDir_Right;
}

void Bor_PlayerControllerComponent::clearActorLock() {
    if (!m_actor)
        return;
    if (AnimatedComponent* anim = getAnimComponent())
        anim->releaseMagicBox();
    m_actor->getBinding()->unbindFromParent();
    if (StickToPolylinePhysComponent* mover = getCharacterPhys())
        mover->setDisabled(i32(m_lockMoverWasDisabled), 0, 1);
    m_lockPartner = ObjectRef();
    m_actorLocked = 0;
    // Back onto the parent the hero had before the lock (a moving
    // platform), when it still exists.
    if (m_lockPreviousParent.isValid())
        if (Actor* parent = ActorRef(m_lockPreviousParent).getActor())
            parent->getBinding()->bindChild(m_actor->getRef());
    m_lockPreviousParent = ObjectRef();
    // The phantom the lock took out goes back, unless something else put it
    // back or dropped it meanwhile.
    PhysPhantom* phantom = getPhantom();
    PhysWorld* world = PhysWorld::instance();
    if (m_lockPhantomRemoved && world && handlersPhantomUsable(phantom, isPhantomEnabled()) && !phantom->getIsland())
        world->insertPhantom(phantom, m_actor->getDepth());
    m_lockPhantomRemoved = 0;
}

} // namespace ZOK
