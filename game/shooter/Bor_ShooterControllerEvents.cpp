// The shooter controller's input, events and camera-depth mode.
#include <cmath>

#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/camera/View.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/events/SequenceEvents.h"
#include "game/events/Bor_CameraEvents.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/events/Bor_ShooterEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_PowerUpManager.h"
#include "game/shooter/Bor_ShooterCheckPointComponent.h"
#include "game/shooter/Bor_ShooterControllerComponent.h"
#include "game/shooter/Bor_ShooterGameMode.h"
#include "gameplay/events/CheckpointEvents.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/events/PlayerAndTargetEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

// The pad's actions.
constexpr u32 ActionMoveX = 0x39850699u;
constexpr u32 ActionMoveY = 0x38B18EF7u;
constexpr u32 ActionPrimaryAttack = 0xD99FC56Cu;
constexpr u32 ActionGiveUp = 0x3A8E8172u;
constexpr u32 ActionSecondaryAttack = 0x5128F49Bu;
constexpr u32 ActionVacuumA = 0xC081A149u; // "VACUUM"
constexpr u32 ActionVacuumB = 0x55EAB3CBu;
constexpr u32 ActionUnread1 = 0x9A3EC0AEu;
constexpr u32 ActionUnread2 = 0xED855B7Au;

// The animation's markers.
constexpr u32 MarkerSpit = 0x8065C619u;
constexpr u32 MarkerChainWindow = 0xBA493671u;
constexpr u32 MarkerPunch = 0xD72B73E9u;
constexpr u32 MarkerEnd = 0x582395E1u;
constexpr u32 MarkerReshootWindow = 0x7E6FF100u;
constexpr u32 PolylinePunch = 0x5BCF685Au;

constexpr u32 FxDepthChange = 0x2EE00B00u;

} // namespace

// --- input ---------------------------------------------------------------------

void Bor_ShooterControllerComponent::Receive(u32 player, f32 value, StringID const& action) {
    // Reports for another player, or while the controller is disabled, are dropped, releases
    // included. A button held at that moment keeps its stored value until cleanListener clears it.
    if (m_disabled || player != getPlayerIndex())
        return;
    const bool held = value > 0.f;
    switch (action.getId()) {
    case ActionMoveX:
        m_moveStick.x = value;
        break;
    case ActionMoveY:
        m_moveStick.y = value;
        break;
    case ActionPrimaryAttack:
        m_primaryAttack = held;
        break;
    case ActionGiveUp:
        m_giveUp = held;
        break;
    case ActionSecondaryAttack:
        m_secondaryAttack = held;
        break;
    case ActionVacuumA:
        m_vacuumA = held;
        break;
    case ActionVacuumB:
        m_vacuumB = held;
        break;
    case ActionUnread1:
        m_unreadFlag1 = held;
        break;
    case ActionUnread2:
        m_unreadFlag2 = 1;
        break;
    default:
        break;
    }
}

// Receive stores the last reported state, so without this reset a stick left at (1, 0) would keep
// steering updateMove until the next report for that axis.
void Bor_ShooterControllerComponent::cleanListener() {
    m_moveStick = Vec2d(0.f, 0.f);
    m_primaryAttack = 0;
    m_giveUp = 0;
    m_secondaryAttack = 0;
    m_vacuumA = 0;
    m_vacuumB = 0;
    m_unreadFlag1 = 0;
    m_unreadFlag2 = 0;
}

// --- events ----------------------------------------------------------------------

void Bor_ShooterControllerComponent::onEvent(Event* event) {
    Bor_BasicPlayerControllerComponent::onEvent(event);
    if (!event)
        return;
    // At most one branch handles the event, the first whose cast succeeds, so a class derived from
    // another one tested here has to stand before its base. Health and checkpoint events match an
    // empty branch, yet still reach the three forwarding calls at the end.
    if (DynamicCast<EventPlayerActivationChanged>(event)) {
        processPlayerActivationChanged(event);
    } else if (DynamicCast<EventPlayerHpChanged>(event) || DynamicCast<EventCheckpointReached>(event)) {
    } else if (DynamicCast<EventRevertToLastCheckpoint>(event)) {
        if (m_stateHit)
            m_stateHit->destroyFX();
    } else if (EventPlayerModeChanged* mode = DynamicCast<EventPlayerModeChanged>(event)) {
        processGameModeChanged(mode);
    } else if (PunchStim* punch = DynamicCast<PunchStim>(event)) {
        processHitStim(punch);
    } else if (SolidStim* solid = DynamicCast<SolidStim>(event)) {
        processSolidStim(solid);
    } else if (VacuumStim* vacuum = DynamicCast<VacuumStim>(event)) {
        processVacuumStim(vacuum);
    } else if (BounceStim* bounce = DynamicCast<BounceStim>(event)) {
        processBounceStim(bounce);
    } else if (EventQueryIsDead* dead = DynamicCast<EventQueryIsDead>(event)) {
        dead->setIsDead(m_dead);
    } else if (AnimPolylineEvent* polyline = DynamicCast<AnimPolylineEvent>(event)) {
        if (polyline->m_name.getId() == PolylinePunch)
            m_punchShape.setShape(polyline, getAnimComponent(), m_actor);
    } else if (Bor_EventShooterVacuumed* vacuumed = DynamicCast<Bor_EventShooterVacuumed>(event)) {
        if (BasicStateMachine::isStateInGroupRange(m_machine.getCurStateId(), STATE_VACCUM_START, STATE_VACCUM_QUICK))
            m_vacuum.processVacuumed(vacuumed);
    } else if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        onAnimEvent(marker);
    } else if (DynamicCast<EventAnimChanged>(event)) {
        // The count belongs to one animation. Markers left over from the previous one would let
        // the full-stack catch in onAnimEvent pass on its first marker instead of its second.
        m_endMarkerCount = 0;
    } else if (Bor_EventShooterCamera_TransitionNotify* camera =
                   DynamicCast<Bor_EventShooterCamera_TransitionNotify>(event)) {
        if (m_actor && m_actor->isEnabled())
            onCameraEvent(camera);
    } else if (EventSequenceActorActivate* sequence = DynamicCast<EventSequenceActorActivate>(event)) {
        disablePlayer(sequence->m_active);
    } else if (Bor_EventPowerUp* power = DynamicCast<Bor_EventPowerUp>(event)) {
        if (Bor_GameManager* game = Bor_GameManager::get())
            game->getPowerUpManager().processPowerUp(power, getPlayerIndex());
    } else if (DynamicCast<EventPoolActorRecycle>(event)) {
        m_baseShotPool.onEvent(event);
    } else if (DynamicCast<Bor_EventShooterLandingRequested>(event)) {
        // A second request during travel or exit is ignored, so a landing under way is not sent
        // back to its beginning.
        const u32 id = m_machine.getCurStateId();
        if (isPlayerInShooterMode() && id != STATE_SEQUENCE_LAND_TRAVEL && id != STATE_SEQUENCE_LAND_EXIT) {
            m_machine.changeState(STATE_SEQUENCE_LAND_TRAVEL);
            // The mode's controller learns that this player travels to land.
            if (Bor_ShooterGameModeController* mode = Bor_ShooterCheckPointComponent::getShooterController())
                if (Bor_ShooterGameModeController::PlayerRecord* record = mode->getRecord(getPlayerIndex()))
                    record->m_travellingToLand = 1;
        }
    } else if (Bor_EventBounceToLayer* layer = DynamicCast<Bor_EventBounceToLayer>(event)) {
        if (layer->m_layer)
            receiveDamage(1);
    } else if (DynamicCast<Bor_EventShooterSwallow>(event)) {
        // An enemy's vacuum swallowed the player.
        if (!m_dead)
            die();
    } else if (DynamicCast<Bor_EventShooterVacuumReleased>(event)) {
        // The caught flag, this frame's pull and the accumulated time go together. Time left
        // standing would give the next enemy vacuum a head start in the count that
        // processCollisions keeps.
        m_caughtByEnemy = 0;
        m_vacuumedThisFrame = 0;
        m_timeUnderEnemyVacuum = 0.f;
    }
    // These three receive the event whichever branch ran, and after it. Where a branch has called
    // changeState, the machine gets the event with that change already requested.
    m_machine.onEvent(event);
    m_heartShield.onEvent(event);
    m_swarmRepeller.onEvent(event);
}

void Bor_ShooterControllerComponent::onAnimEvent(AnimGameplayEvent* event) {
    switch (event->m_name.getId()) {
    case MarkerSpit:
        // One marker serves two cases: in STATE_SPIT_START it moves the machine on to
        // STATE_SPIT_END without calling spit here, and in other states it spits at once.
        if (m_machine.getCurStateId() == STATE_SPIT_START)
            m_machine.changeState(STATE_SPIT_END);
        else
            spit();
        break;
    case MarkerChainWindow:
        m_markerFlags = (m_markerFlags | Marker_ChainWindow) & ~u32(Marker_MovementLocked);
        break;
    case MarkerPunch:
        performHit();
        break;
    case MarkerEnd:
        ++m_endMarkerCount;
        // The full-stack catch plays its marker twice: the first is the
        // catch, the second its end.
        if (!(m_machine.getCurStateId() == STATE_VACCUM_FINISHED_FULL && m_endMarkerCount < 2))
            m_machine.setEndMarkerReached(true);
        break;
    case MarkerReshootWindow:
        m_markerFlags |= Marker_ReshootWindow;
        break;
    default:
        break;
    }
}

// --- camera-depth mode ---------------------------------------------------------------

bool Bor_ShooterControllerComponent::canChangeMode(u32 mode, f32 depth) const {
    // Only a depth transition is judged by distance, and it needs a change above 0.3: from depth 1
    // a target of 1.2 is refused and 1.5 accepted. Without an actor the comparison starts from 0.
    if (mode != Mode_DepthTransition)
        return true;
    const f32 actorDepth = m_actor ? m_actor->getDepth() : 0.f;
    return std::fabs(depth - actorDepth) > 0.3f;
}

void Bor_ShooterControllerComponent::onCameraEvent(Bor_EventShooterCamera_TransitionNotify* event) {
    if (!m_actor || !canChangeMode(Mode_DepthTransition, event->m_z))
        return;
    const Camera* camera = View::m_mainView ? View::m_mainView->getCamera() : nullptr;
    // A player off screen when the camera changes depth dies instead of following, and a missing
    // camera counts as off screen. The test stands after canChangeMode, so a notice with too small
    // a depth change does not kill.
    if (!camera || !m_actor->isVisible(camera)) {
        die();
        return;
    }
    m_mode = Mode_DepthTransition;
    m_transitionStartDepth = m_actor->getDepth();
    m_transitionTargetDepth = event->m_z;
    m_transition.m_duration = event->m_duration;
    // The event carries the curve as a plain integer. A value below 0, or from Type_Count up,
    // falls back to linear, which keeps the cast within the known curves.
    const i32 type = event->m_type;
    m_transition.m_type = type >= 0 && type < ShooterCameraModifier_Transition::Type_Count
                              ? ShooterCameraModifier_Transition::TransitionType(type)
                              : ShooterCameraModifier_Transition::Type_Linear;
    m_transition.start(0);
    if (FXControllerComponent* fx = getFxController()) {
        const u32 handle = fx->playFX(StringID(FxDepthChange));
        fx->setFXPos(handle, m_actor->getPos());
    }
}

void Bor_ShooterControllerComponent::updateModes(f32 dt) {
    if (m_mode != Mode_DepthTransition || !m_actor)
        return;
    if (m_transition.m_cursor <= ShooterCameraModifier_Transition::DoneCursor) {
        m_transition.update(dt);
        // The depth is blended from the two recorded ends and not summed frame by frame: going
        // from 1 to 5 with the cursor at 0.25 gives 1 + 0.25 * 4 = 2. Uneven frame times therefore
        // add no drift.
        m_actor->setDepth(m_transitionStartDepth +
                          m_transition.m_cursor * (m_transitionTargetDepth - m_transitionStartDepth));
    }
    // Tested again after the update, so the frame that carries the cursor past DoneCursor also
    // returns to normal mode, with its depth already written.
    if (m_transition.m_cursor > ShooterCameraModifier_Transition::DoneCursor)
        m_mode = Mode_Normal;
}

void Bor_ShooterControllerComponent::processGameModeChanged(EventPlayerModeChanged* event) {
    GameManager* game = GameManager::instance();
    if (!game || !m_actor)
        return;
    const ObjectRef actor = event->getActivator().isValid() ? event->getActivator() : m_actor->getRef();
    Player* player = game->getPlayerFromActor(actor);
    if (!player)
        return;
    // Mode 1 enters the shooter and mode 0 leaves it; other values change nothing here. Both run
    // initialize first, so that the state and the shield setting chosen afterwards are not undone
    // by the reset.
    if (event->getMode() == 1) {
        initialize();
        if (player->isDead())
            die();
        else
            m_machine.changeState(STATE_NORMAL_RIDE_ON);
        m_heartShield.show(1);
        // This starts as the actor's own depth, so the comparisons below can pass only if
        // isInTransition has put another depth in it. During a transition a gap above 0.3 joins
        // the camera's movement. Otherwise a gap above 0.1, such as 0.2, is closed in one step,
        // and a smaller one is left alone.
        f32 depth = m_actor->getDepth();
        const Bor_ShooterCameraComponent* camera = Bor_ShooterCameraComponent::instance();
        if (camera && camera->isInTransition(depth) && canChangeMode(Mode_DepthTransition, depth)) {
            m_mode = Mode_DepthTransition;
            f32 ignored = 0.f;
            camera->getCurTransitionInfo(&m_transition, ignored);
            m_transition.start(m_transition.m_active);
            m_transitionStartDepth = m_actor->getDepth();
            m_transitionTargetDepth = depth;
        } else if (camera && std::fabs(depth - m_actor->getDepth()) > 0.1f) {
            m_actor->setDepth(depth);
        }
        registerDatas();
        // Tells the next processTeleport that this entry has already been initialized. A forced
        // teleport would otherwise reset the state just chosen, and could revive a player who
        // entered dead.
        m_modeEntered = 1;
    } else if (event->getMode() == 0) {
        initialize();
        if (StickToPolylinePhysComponent* mover = getCharacterPhys())
            mover->setSpeed(Vec2d(0.f, 0.f));
        m_heartShield.show(0);
        m_machine.changeState(STATE_WAIT_PLAYER);
        unregisterDatas();
    }
}

void Bor_ShooterControllerComponent::processTeleport(EventTeleport* event) {
    if (!event || !m_actor)
        return;
    if (StickToPolylinePhysComponent* mover = getCharacterPhys()) {
        mover->setDisabled(0);
        mover->resetForces();
        mover->setSpeed(Vec2d(0.f, 0.f));
    }
    // The force-move flag is the teleport's reset request.
    if (event->m_forceMove && !m_joining && !m_modeEntered) {
        // Revival comes before the reset, and a disabled player is not revived. Outside shooter
        // mode the player is then put in the waiting state; inside it, the state stays as
        // initialize left it.
        if (m_dead && !m_disabled)
            revive();
        initialize();
        if (!isPlayerInShooterMode())
            m_machine.changeState(STATE_WAIT_PLAYER);
    }
    m_actor->setWorldInitialPos(event->m_position);
    m_actor->setWorldInitialRot(event->m_angle);
    m_actor->setPos(event->m_position);
    // Both flags hold off the reset for one teleport and are used up here, even if that teleport
    // was not a forced one. updatePhantom runs last, with the new position in place.
    m_joining = 0;
    m_modeEntered = 0;
    updatePhantom();
}

void Bor_ShooterControllerComponent::processPlayerIndexChange(EventPlayerIndexChange* event) {
    const u32 before = getPlayerIndex();
    Bor_BasicPlayerControllerComponent::processPlayerIndexChange(event);
    // Comparing the index before and after the base call catches a real change, whatever the event
    // asked for. The shield and the repeller are told separately and would otherwise keep the
    // previous player's index.
    if (getPlayerIndex() != before) {
        m_heartShield.setPlayerIndex(getPlayerIndex());
        m_swarmRepeller.setPlayerIndex(getPlayerIndex());
    }
}

} // namespace ZOK
