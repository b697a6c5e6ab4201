// The hero's answers to the game's flow: players joining and leaving (a
// joining player spawns beside the first other live player), hit points
// reaching zero or coming back, the return to the last checkpoint, travel
// through a page door, switches between a player's actors of two game
// modes, teleports, slot changes, sequences freezing and releasing the
// hero, victory, the general reset, and the small records of magnets,
// swings and partners hanging on the hero. Main thread only, during event
// delivery; nothing here waits.
#include <cmath>

#include "core/Assert.h"
#include "core/object/IRTTIObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorBind.h"
#include "engine/actors/Actor_Template.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventShow.h"
#include "engine/events/SequenceEvents.h"
#include "engine/managers/RewardManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubSceneActor.h"
#include "game/camera/Bor_PlatformerCameraComponent.h"
#include "game/doors/Bor_DoorShells.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "game/shooter/Bor_ShooterCamera.h"
#include "game/shooter/Bor_ShooterGameMode.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/CheckpointEvents.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PlayerAndTargetEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/gameflow/CheckpointComponent.h"
#include "gameplay/gameflow/GameModeController.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/DetectorComponent.h"

namespace ZOK {

namespace {

// The region type of water, as the fluid friezes register it.
const StringID& heroSwimRegionType() {
    // The id is built on the first call and then kept, so comparing many regions does not build it
    // again.
    static const StringID swim("swim");
    return swim;
}

void heroRegisterWithCamera(Actor* actor, int teleportIfFirst) {
    // A null actor is simply ignored. Callers may register a hero freely on joining, on a
    // checkpoint return or on leaving a page.
    if (!actor)
        return;
    CameraControllerManager* cameras = CameraControllerManager::instance();
    ZOK_ASSERT_MSG(cameras, "the game's hook object makes the camera director");
    if (cameras)
        cameras->registerSubject(actor->getRef(), 0.f, 1, teleportIfFirst, 0);
}

void heroUnregisterFromCamera(Actor* actor) {
    CameraControllerManager* cameras = CameraControllerManager::instance();
    ZOK_ASSERT_MSG(cameras, "the game's hook object makes the camera director");
    if (cameras && actor)
        cameras->unregisterSubject(actor->getRef());
}

// The main player's index, none read as player 0.
u32 heroMainIndex(const GameManager& game) {
    const u32 main = game.getMainIndexPlayer();
    return main == 0xFFFFFFFFu ? 0u : main;
}

// The current game mode of the player runs the shooter's parameters.
bool heroShooterModeRunning(GameManager& game, const Player& player) {
    // The mode is used as an index into the controllers. A mode past the end, a negative one
    // turned into a huge unsigned number, or an empty slot all answer false.
    const u32 mode = player.getCurrentGameMode();
    Vector<GameModeController*>& controllers = game.getGameModeControllers();
    if (mode >= u32(controllers.size()) || !controllers[mode])
        return false;
    const GameModeParameters* params = controllers[mode]->getParameters();
    return params && params->IsClassCRC(Bor_ShooterGameModeParameters::GetClassCRCStatic());
}

// This asks the world for the regions at the given place instead of reading the hero's own
// m_polylineRegions, so it also works for a spot where the hero does not stand, such as a door.
bool heroHasSwimRegionAt(const DepthRange& depth, const Vec2d& pos) {
    AIUtils::PolylineRegionList regions;
    AIUtils::getPolylineRegions(depth, pos, regions);
    for (const AIUtils::PolylineRegionData& region : regions)
        if (region.m_regionType == heroSwimRegionType())
            return true;
    return false;
}

// The actor must not be null here. Page travel sends 1 on entry and 0 when the travel ends or is
// called off, so a started trail is also ended.
void heroSendTrail(Actor* actor, int start) {
    EventTrail trail;
    trail.setStart(start);
    trail.setColor(Color(1.f, 1.f, 1.f, 1.f));
    actor->onEvent(&trail);
}

// The shortest turn from a to b, radians in [-pi, pi].
f32 heroShortestTurn(f32 a, f32 b) {
    // fmod keeps the sign of the difference and leaves it within one full turn, so a single
    // correction is enough. From 3 to -3 the difference is -6, which is below -pi, and adding
    // 6.283 gives a turn of about 0.283.
    f32 d = std::fmod(b - a, 2.f * MTH_PI);
    if (d > MTH_PI)
        d -= 2.f * MTH_PI;
    else if (d < -MTH_PI)
        d += 2.f * MTH_PI;
    return d;
}

} // namespace

// --- shared steps ----------------------------------------------------------------

void Bor_PlayerControllerComponent::setIdleState() {
    // In water (the first swim region of the regions at hand whose polyline
    // exists becomes the swim polyline): the swim idle state; else idle.
    PlayerControllerState* target = trySwim(0) ? static_cast<PlayerControllerState*>(&m_stateSwimIdle)
                                               : static_cast<PlayerControllerState*>(&m_stateIdle);
    // A hero already in the wanted state is left there, so calling this repeatedly does not
    // request the same state again.
    if (getCurrentState() != target)
        changeState(target);
}

// Mirrors all four move records together, so that raw, analog and rotated input agree after the
// actor is flipped. The y parts stay: (-0.8, 0.2) with Left becomes (0.8, 0.2) with Right. A
// second call undoes the first, so it must run once per real flip.
void Bor_PlayerControllerComponent::flipMoveData() {
    MoveData* const all[] = {&m_moveData, &m_analogMoveData, &m_rotatedMoveData, &m_rotatedAnalogMoveData};
    for (MoveData* data : all) {
        data->m_appliedVector.x = -data->m_appliedVector.x;
        data->m_appliedDirection.x = -data->m_appliedDirection.x;
        // The two tests must exclude each other. As separate ifs, Left would become Right and then
        // Left again.
        if (data->m_moveDir == MoveDir_Left)
            data->m_moveDir = MoveDir_Right;
        else if (data->m_moveDir == MoveDir_Right)
            data->m_moveDir = MoveDir_Left;
    }
}

// Freezes the hero for a non-zero argument and releases him for 0. The flags are set, not counted,
// so one release ends any number of freezes.
void Bor_PlayerControllerComponent::disablePlayer(int disable) {
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!disable) {
        if (AnimatedComponent* anim = getAnimComponent())
            anim->m_drawEnabled = 1;
        // The wanted look direction is taken again from where the hero faces now, so a turn wanted
        // before the freeze is not carried out on release.
        m_desiredLookDir = isLookingRight() ? MoveDir_Right : MoveDir_Left;
    } else {
        // The holds are let go before the speed and forces are cleared, so that anything detaching
        // adds to the movement is cleared as well.
        detachFromEverything();
        m_moveInput = Vec2d(0.f, 0.f);
        if (mover) {
            mover->setSpeed(Vec2d(0.f, 0.f));
            mover->resetForces();
        }
        // A dead hero keeps his state, since going idle would take him out of death. For a living
        // one the pipe must be told before setIdleState, because afterwards the current state no
        // longer shows that he was caught.
        if (!isDead()) {
            if (getCurrentState() == &m_stateCaughtInPipe) {
                if (Actor* pipe = AIUtils::getActor(m_pipeActor)) {
                    Bor_EventCaughtInPipe release;
                    if (m_actor)
                        release.setSender(m_actor->getRef());
                    pipe->onEvent(&release);
                }
            }
            setIdleState();
        }
    }
    // From here on the steps run for both freeze and release. A walk to a point, a sprint or a
    // roll therefore survives neither, and a caller who wants a new walk must set it after this
    // call.
    resetMoveToPoint();
    // Both flags get the same value, so a release also lifts an input block that
    // processSequenceActorPrepare has set.
    m_playerDisabled = m_inputBlocked = disable ? 1u : 0u;
    setSprinting(0);
    setRolling(0);
    enablePhantom(disable ? 0 : 1);
    if (mover)
        mover->setDisabled(disable ? 1 : 0);
}

// --- joining and leaving ------------------------------------------------------------

void Bor_PlayerControllerComponent::processPlayerActivationChanged(EventPlayerActivationChanged* event) {
    // An event about this hero's own player is fully handled in the first block, which returns.
    // The last block therefore sees just the events about other players.
    if (!event || getPlayerIndex() == NoPlayer || !m_actor)
        return;
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    if (!game)
        return;
    // 1.
    const bool single = game->getNumActivePlayers() == 1;
    Player* mine = game->getPlayer(getPlayerIndex());
    if (!mine)
        return;
    // 2. About this hero's player.
    if (event->m_player == mine) {
        const bool active = mine->isActive() != 0;
        if (active && mine->getCurrentGameMode() == 0) {
            registerDatas();
            // The flag is stored with the frame number because processPlayerModeChanged compares
            // both. A mode change in this same frame puts the hero at the spawn point; in a later
            // frame the old flag no longer counts.
            m_activationChangedThisFrame = 1;
            m_activationFrame = Singletons::m_this.getFrameCount();
            Bor_Player* record = game->getBorPlayer(getPlayerIndex());
            if (event->m_restoring) {
                // The level's start.
                heroRegisterWithCamera(m_actor, 1);
                changeState(&m_stateStartLevel);
                // The level marks belong to the main player's record, so other players leave
                // theirs alone here. m_walkedInLevel starts at 1 when the shooter mode runs and at
                // 0 otherwise.
                if (record && getPlayerIndex() == heroMainIndex(*game)) {
                    record->m_hurtInLevel = 0;
                    record->m_walkedInLevel = heroShooterModeRunning(*game, *mine) ? 1 : 0;
                }
            } else {
                // Joining a running level.
                game->setPlayerLevelScore(getPlayerIndex(), 0);
                EventStopPlayer stop;
                m_actor->onEvent(&stop);
                // This is a first guess that teleportToCurrentSpawnPoint may improve. With
                // m_previouslyChanged set it starts at 0, and a checkpoint that can spawn the
                // player raises it to 1, so the hero falls in with revive hit points instead of
                // becoming a soul.
                int alive = event->m_previouslyChanged ? 0 : 1;
                teleportToCurrentSpawnPoint(alive);
                if (alive) {
                    heroRegisterWithCamera(m_actor, 1);
                    changeState(&m_stateFalling);
                    restoreReviveHitPoints();
                } else {
                    changeState(&m_stateDeadSoul);
                    if (record)
                        record->m_hitPoints = 0;
                }
            }
        } else {
            // A player active in mode 1 does not use this actor, which is cleaned up below just as
            // if the player had left. The frame is still noted, so a switch to this actor within
            // the same frame finds the spawn point.
            if (active && mine->getCurrentGameMode() == 1) {
                m_activationChangedThisFrame = 1;
                m_activationFrame = Singletons::m_this.getFrameCount();
            }
            heroUnregisterFromCamera(m_actor);
            // The partner is unbound only if this hero is still his parent, since he may have been
            // bound elsewhere in the meantime. The parent's own binding then deals with the
            // removal left pending.
            if (m_coopHangRole == 1)
                if (Actor* partner = m_carriedPartner.getActor())
                    if (partner->getBinding()->getParent() == m_actor->getRef()) {
                        partner->getBinding()->unbindFromParent();
                        m_actor->getBinding()->forceRemovePending();
                    }
            detachFromEverything();
            if (!isDead())
                changeState(&m_stateIdle);
        }
        return;
    }
    // 3. Another player left this dead hero alone.
    const Player* other = event->m_player;
    // This hero is active and one active player is counted, so he is the one left. If he is also
    // dead, nobody remains to revive him, and the restore sequence is triggered. A negative
    // isPlayingSeq means that it is not running yet, which keeps a second event from triggering it
    // again.
    if (mine->isActive() && other && !other->isActive() && single && isDead() &&
        getPlayerIndex() == heroMainIndex(*game) && game->isPlayingSeq(&game->m_seqRestoreDeath) < 0)
        game->triggerRestoreDeath(m_actor->getRef());
}

// The argument is both input and output: it can be raised from 0 to 1 but is never lowered. If
// there is no other live player, the method returns without moving the hero or touching the
// argument.
void Bor_PlayerControllerComponent::teleportToCurrentSpawnPoint(int& alive) {
    if (!m_actor)
        return;
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    if (!game)
        return;
    // 1.
    Actor* checkpoint = game->getCurrentCheckpoint();
    // An inactive checkpoint yields no detector, so its spawn point is not used further down. It
    // can still supply the sorting direction and the depth.
    const DetectorComponent* detector =
        checkpoint && checkpoint->isActive() ? checkpoint->GetComponent<DetectorComponent>() : nullptr;
    // 2.
    AIUtils::ActorList players;
    AIUtils::getLivePlayersForGameMode(players, 0);
    if (checkpoint) {
        // The list is sorted only if the camera director knows a map direction at the checkpoint.
        // Otherwise the players keep the order in which they were listed.
        Vec2d direction(0.f, 0.f);
        CameraControllerManager* cameras = CameraControllerManager::instance();
        if (cameras && cameras->getMapDirection(direction, checkpoint->getPos()))
            AIUtils::sortOnDirection(direction, players);
    }
    // 3.
    Actor* buddy = nullptr;
    // The hero himself may be in the list of live players, so he is skipped. Otherwise he could be
    // placed beside himself.
    for (u32 i = 0; i < players.size() && !buddy; ++i)
        if (players[i] && players[i] != m_actor)
            buddy = players[i];
    if (!buddy)
        return;
    // find answers with an index, so 0 is a hit and a negative number means that the buddy is not
    // inside.
    const bool buddyInDetector = detector && detector->getActorsInside().find(ActorRef(buddy)) >= 0;
    // 4.
    f32 depth = buddy->getDepth();
    const CheckpointComponent* spawn = nullptr;
    const Scene* scene = game->getCurrentSceneReference();
    const Actor* root = scene ? scene->getSubSceneActorHolder() : nullptr;
    // The depth comes from the first source present: the scene's root actor, then the checkpoint,
    // then the buddy.
    if (root) {
        depth = root->getDepth();
    } else if (checkpoint) {
        depth = checkpoint->getDepth();
    }
    if (checkpoint)
        spawn = checkpoint->GetComponent<CheckpointComponent>();
    // 5, 6.
    Vec3d pos = buddy->getPos();
    // The checkpoint's own spawn position is used only while the buddy stands in its detector.
    // Otherwise the hero appears at the buddy's position, which keeps the two together away from
    // the checkpoint.
    if (buddyInDetector && spawn) {
        const Vec2d at = spawn->getPlayerSpawnPos(getPlayerIndex());
        pos = Vec3d(at.x, at.y, pos.z);
        if (spawn->canSpawnPlayer())
            alive = 1;
    } else {
        // A world initial scale of 0 (bad data) would make the ratio
        // infinite: the ratio is then 1.
        const f32 buddyInitial = buddy->getWorldInitialScale().x;
        // The hero takes over the buddy's growth relative to his initial size, not his absolute
        // scale. A buddy at 1.5 with an initial 1 gives the ratio 1.5, and a hero with an initial
        // 0.8 becomes 1.2.
        const f32 ratio = buddyInitial != 0.f ? buddy->getScale().x / buddyInitial : 1.f;
        const Vec2d initial = m_actor->getWorldInitialScale();
        m_actor->setScale(Vec2d(initial.x * ratio, initial.y * ratio));
    }
    // 7.
    const Actor_Template* tpl = m_actor->getTemplate();
    // The z taken from the buddy is replaced in both cases. With a depth of 10 and a forced depth
    // of 0.5 in the template, the hero stands at 10.5.
    pos.z = depth + (tpl ? tpl->getForcedDepth() : 0.f);
    EventTeleport teleport;
    teleport.m_position = pos;
    teleport.m_angle = m_actor->getAngle();
    // The forced move makes processTeleport set a hero who is neither dead nor starting the level
    // to falling. Callers that want another state must change it after this call.
    teleport.m_forceMove = 1;
    m_actor->onEvent(&teleport);
}

// --- hit points and the checkpoint ----------------------------------------------------

void Bor_PlayerControllerComponent::processPlayerHpChanged(EventPlayerHpChanged* event) {
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    if (!event || !game || getPlayerIndex() == NoPlayer)
        return;
    Bor_Player* mine = game->getBorPlayer(getPlayerIndex());
    // Events for other players are dropped, as are those that come while this player is in mode 1
    // or marked as dying.
    if (!mine || event->m_player != mine || mine->getCurrentGameMode() == 1 || mine->m_dying)
        return;
    // The revival is tested first, so it wins if both marks are set. An event with neither mark
    // changes nothing.
    if (event->m_revived)
        changeState(&m_stateIdle);
    else if (event->m_changed)
        changeState(&m_stateDeadSoul);
}

void Bor_PlayerControllerComponent::processRevertToLastCheckpoint(EventRevertToLastCheckpoint*) {
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    Player* mine = game && getPlayerIndex() != NoPlayer ? game->getPlayer(getPlayerIndex()) : nullptr;
    if (!mine || !mine->isActive() || !m_actor)
        return;
    // 1.
    if (isDead()) {
        // A dead hero is brought back before the cleaning below, which then runs for living and
        // dead heroes alike.
        cleanListener();
        UpdateMoveDir();
        m_desiredLookDir = isLookingRight() ? MoveDir_Right : MoveDir_Left;
        changeState(&m_stateIdle);
        restoreReviveHitPoints();
        EventReset reset;
        m_actor->onEvent(&reset);
    }
    // 2.
    m_stateDeath.destroyFX();
    m_lastHitNature = 3;
    // 3.
    const Vec2d initial = m_actor->getWorldInitialScale();
    // The scale is computed from the initial one and not from the current one, so repeated returns
    // do not add up. An initial 1 with a factor of 1.2 gives 1.2 every time.
    const f32 factor = game->getPlayersScale();
    m_actor->setScale(Vec2d(initial.x * factor, initial.y * factor));
    // 4.
    detachFromEverything();
    enablePhantom(1);
    resetPendingEvents();
    // 5.
    resetBounce();
    // The records of the last bounce and hit are emptied, so nothing received before the return is
    // applied to the hero at the checkpoint.
    m_bounceSender = ObjectRef();
    m_bounceSpeed = Vec2d(0.f, 0.f);
    m_bounceStimPos = Vec2d(0.f, 0.f);
    m_bounceId = StringID();
    // Index 0 could name a real edge, so the largest value stands for no edge.
    m_bounceEdgeIndex = 0xFFFFFFFFu;
    m_receivedHitSender = ObjectRef();
    m_receivedHitDir = Vec2d(0.f, 0.f);
    m_receivedHitOrigin = Vec2d(0.f, 0.f);
    m_receivedHitPos = Vec3d(0.f, 0.f, 0.f);
    // 6.
    m_forceFindStickEdgeRequest = 1;
    m_inputBlocked = 0;
    if (StickToPolylinePhysComponent* mover = getCharacterPhys()) {
        // The multipliers go back to the neutral 1 together with the two modes below, so that the
        // mover and the hero's record of it agree.
        mover->setFrictionMultiplier(1.f);
        mover->setSpeedMultiplier(Vec2d(1.f, 1.f));
        mover->setGravityMultiplier(1.f);
    }
    m_frictionMode = 0;
    m_gravityMode = 0;
    // 7.
    if (RewardManager* rewards = RewardManager::instance()) {
        rewards->Action_TimerStop(2, getPlayerIndex());
        rewards->Action_TimerStart(1, getPlayerIndex());
    }
    // 8.
    if (mine->getCurrentGameMode() != 1)
        heroRegisterWithCamera(m_actor, 1);
}

// --- page travel ----------------------------------------------------------------------

void Bor_PlayerControllerComponent::processChangePage(Bor_EventChangePage* event) {
    // The event's marks choose one of four paths, tested in the order enter, exit, refuse; with
    // none of them set the travel is called off. Letting go of the hands and the pedestal and
    // noting the door happen before that choice, so they apply to all four.
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    Player* mine = game && getPlayerIndex() != NoPlayer ? game->getPlayer(getPlayerIndex()) : nullptr;
    if (!event || !mine || !mine->isActive() || !m_actor)
        return;
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    // 1. A caught hero dies, and his catcher lets go.
    if (getCurrentState() == &m_stateCaught) {
        if (Actor* hands = AIUtils::getActor(m_handsActor)) {
            Bor_EventHandsRelease release;
            release.setSender(m_actor->getRef());
            hands->onEvent(&release);
        }
        triggerDeath(DeathType_Other);
    }
    // 2.
    if (m_pedestalActor.isValid())
        stopOnPedestal();
    m_changePageDoor = event->m_sourceDoor;
    const Vec3d& pos = m_actor->getPos();
    if (event->m_enter) {
        // 3. The travel starts.
        detachFromEverything();
        disableSoftCollision();
        // This leaves a living hero idle or swim idle according to the water where he is now. The
        // block below corrects that for the place he is going to.
        disablePlayer(1);
        m_changePageTravel = m_changePageSoftCollisionOff = true;
        if (!isDead()) {
            // What counts is the water at the destination door, or at the source door if the
            // destination is gone. If there is none, a swimming hero changes to plain idle, so
            // that he does not arrive swimming on land.
            const Actor* door = event->m_destinationDoor.getActor();
            if (!door)
                door = event->m_sourceDoor.getActor();
            if (door && !heroHasSwimRegionAt(DepthRange(door->getDepth()), door->get2DPos()) &&
                getCurrentState() != &m_stateIdle)
                changeState(&m_stateIdle);
        }
        // The parent's binding is fetched before unbinding, because the link to it is gone
        // afterwards.
        if (m_actor->getBinding()->getParent().isValid()) {
            ObjBinding* parent = ObjBinding::getBindingFromObj(m_actor->getBinding()->getParent());
            m_actor->getBinding()->unbindFromParent();
            if (parent)
                parent->forceRemovePending();
        }
        // The exit shows the hero again only if its event has this mark too, so both events of a
        // faded travel must carry it.
        if (event->m_fade) {
            EventShow hide(0.f, 0.25f);
            hide.setColor(Color(1.f, 1.f, 1.f, 1.f));
            m_actor->onEvent(&hide);
        }
        // The camera does not follow the hero during the travel. The exit registers him again if
        // he is not dead.
        heroUnregisterFromCamera(m_actor);
        // The leader, who entered the door, travels without the effect and
        // the trail.
        if (!game->m_seqChangePage.isLeader(m_actor)) {
            if (FXControllerComponent* fx = getFxController())
                fx->playFX(StringID(Bor_PlayerInputIds::FxPageTravel));
            heroSendTrail(m_actor, 1);
        }
    } else if (event->m_exit) {
        // 4. The travel ends.
        if (isDead()) {
            // A revival under way is left to finish, and a soul stays a soul. Any other dead state
            // becomes the soul state on arrival.
            if (getCurrentState() != &m_stateRevive && getCurrentState() != &m_stateDeadSoul)
                changeState(&m_stateDeadSoul);
        } else {
            setIdleState();
        }
        heroSendTrail(m_actor, 0);
        if (event->m_fade) {
            EventShow show(1.f, 0.2f);
            show.setColor(Color(1.f, 1.f, 1.f, 1.f));
            m_actor->onEvent(&show);
        }
        // The release must come before setMoveToPoint below, because disablePlayer clears the walk
        // target and the hero would not walk out to the exit point.
        disablePlayer(0);
        m_changePageTravel = false;
        // Without an eject force the hero walks to the exit point. With one, the force is added to
        // what already acts on him: (0, -5) plus (10, 0) gives (10, -5).
        if (event->m_ejectForce.x == 0.f && event->m_ejectForce.y == 0.f) {
            setMoveToPoint(event->m_exitPoint, 0.1f);
            if (mover)
                mover->forceFindStickEdge();
            // The previous position is set to the new one, so the jump between pages is not taken
            // for movement within one step.
            m_previousPosition = m_actor->get2DPos();
        } else if (mover) {
            mover->setForce(mover->getForce() + event->m_ejectForce);
        }
        // The swim polyline may belong to the page just left. It is dropped when there is no water
        // at the hero's place, and kept otherwise.
        if (m_swimPolyline.isValid() && !heroHasSwimRegionAt(DepthRange(pos.z), Vec2d(pos.x, pos.y)))
            setSwimingPolyline(nullptr);
        if (!isDead())
            heroRegisterWithCamera(m_actor, 1);
    } else if (event->m_refuse) {
        // 5. A teleport door refuses without the effect.
        const Actor* door = AIUtils::getActor(event->getSender());
        const Bor_ChangePageComponent* page = door ? door->GetComponent<Bor_ChangePageComponent>() : nullptr;
        if (page && !page->isTeleportMode())
            if (FXControllerComponent* fx = getFxController())
                fx->playFX(StringID(Bor_PlayerInputIds::FxPageRefused));
    } else {
        // 6.
        m_changePageTravel = m_changePageSoftCollisionOff = false;
        restoreSoftCollision();
        disablePlayer(0);
        heroSendTrail(m_actor, 0);
    }
}

// --- game modes -------------------------------------------------------------------------

void Bor_PlayerControllerComponent::processPlayerModeChanged(EventPlayerModeChanged* event) {
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    if (!event || !game || !m_actor)
        return;
    // The event names the player's new current actor.
    const ObjectRef concerned = event->getActivator();
    Player* player = game->getPlayerFromActor(concerned, 0);
    if (!player || !player->isActive())
        return;
    if (concerned != m_actor->getRef()) {
        // This actor stops being the player's current one.
        stopSlideFx();
        // The effects are stopped before the actor is disabled, while its components still run.
        stopWallSlideFx();
        stopHelicoFx();
        stopLianaSlideFx();
        m_actor->disable();
        m_heartShield.show(0);
        heroUnregisterFromCamera(m_actor);
        unregisterDatas();
        return;
    }
    registerDatas();
    m_actor->enable();
    EventStopPlayer stop;
    m_actor->onEvent(&stop);
    int alive = isDead() ? 0 : 1;
    // A player who joined in this very frame has no place to take over and goes to the spawn
    // point. Otherwise the hero appears where the player's mode 1 actor is.
    if (m_activationChangedThisFrame && m_activationFrame == Singletons::m_this.getFrameCount()) {
        teleportToCurrentSpawnPoint(alive);
    } else if (Actor* other = DynamicCast<Actor>(player->getActorForMode(1, 1).getObject())) {
        if (other != m_actor) {
            const Actor_Template* tpl = m_actor->getTemplate();
            // The forced move is not set, so processTeleport does not start a fall. The state is
            // chosen below, once the regions are known.
            EventTeleport teleport;
            teleport.m_position = other->getPos();
            teleport.m_position.z += tpl ? tpl->getForcedDepth() : 0.f;
            teleport.m_angle = m_actor->getAngle();
            m_actor->onEvent(&teleport);
        }
    }
    // teleportToCurrentSpawnPoint may have raised this value, so it is tested here instead of
    // isDead. A soul gets neither the heart shield nor a place with the camera.
    if (!alive) {
        changeState(&m_stateDeadSoul);
        return;
    }
    const Vec3d& pos = m_actor->getPos();
    AIUtils::PolylineRegionList regions;
    AIUtils::getPolylineRegions(DepthRange(pos.z), Vec2d(pos.x, pos.y), regions);
    // The region list must be refilled before setIdleState, which looks in it for water. The old
    // entries date from before the switch, and the hero could start swimming on land or stand idle
    // in water.
    m_polylineRegions.clear();
    for (const AIUtils::PolylineRegionData& region : regions)
        m_polylineRegions.push_back({region.m_polyline, region.m_regionType});
    setIdleState();
    m_heartShield.show(1);
    heroRegisterWithCamera(m_actor, 0);
    // Back from the shooter's flight: the platform camera the shooter camera
    // left behind is brought to the hero, and the director cuts to it.
    if (Bor_ShooterCameraComponent::exists())
        if (CameraControllerManager* cameras = CameraControllerManager::instance())
            for (u32 i = 0; i < cameras->getControllerCount(); ++i) {
                ICameraController* controller = cameras->getControllerAt(i);
                // The shooter camera itself is skipped. Of the others, the first whose owner
                // carries the platform camera component is moved, and the search ends there.
                if (!controller || controller == Bor_ShooterCameraComponent::instance())
                    continue;
                Actor* owner = DynamicCast<Actor>(controller->getActorRef().getObject());
                if (!owner || !owner->GetComponent<Bor_PlatformerCameraComponent>())
                    continue;
                controller->teleport(m_actor->getPos());
                cameras->setIsTeleported();
                break;
            }
}

void Bor_PlayerControllerComponent::processPlayerModeSet(EventPlayerModeSet* event) {
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    if (!event || !game || !m_actor)
        return;
    if (Player* player = game->getPlayerFromActor(m_actor->getRef(), 0))
        game->changePlayerGameMode(player, event->getMode(), 1);
}

// --- teleports and slots ----------------------------------------------------------------

void Bor_PlayerControllerComponent::processTeleport(EventTeleport* event) {
    // The base class handles the event first, even a null one, so the steps below work on the
    // actor as it leaves him.
    Bor_BasicPlayerControllerComponent::processTeleport(event);
    if (!event || !m_actor)
        return;
    // 1.
    resetMoveToPoint();
    restoreSoftCollision();
    if (m_uTurning)
        resetUTurn();
    m_desiredLookDir = isLookingRight() ? MoveDir_Right : MoveDir_Left;
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    // Dead heroes and those starting a level keep their state, because both have a course of their
    // own that a fall would break off.
    if (event->m_forceMove) {
        // 2.
        if (!isDead() && getCurrentState() != &m_stateStartLevel)
            changeState(&m_stateFalling);
    } else if (const Bor_DoorTeleport* door = DynamicCast<Bor_DoorTeleport>(event); door && mover) {
        // 3. The speed follows the door's turn.
        const Vec2d speed = mover->getSpeed();
        // In the air the speed turns with the door and keeps its length. With door angles 0 and
        // pi/2, a speed of (2, 0) becomes (0, 2).
        if (!mover->isStuck()) {
            const f32 turn = heroShortestTurn(door->m_value0, door->m_value1);
            const f32 c = std::cos(turn), s = std::sin(turn);
            mover->setSpeed(Vec2d(speed.x * c - speed.y * s, speed.x * s + speed.y * c));
        } else if (const PolyLineEdge* edge = mover->getStickedEdge()) {
            // On the ground only the length of the speed is kept and the edge gives the direction.
            // A speed of (3, 4) becomes 5 along the edge, or 5 the other way if the hero is
            // flipped.
            const f32 length = std::sqrt(speed.x * speed.x + speed.y * speed.y);
            Vec2d along = edge->getDirection() * length;
            if (event->m_flip)
                along = -along;
            mover->setSpeed(along);
        }
    }
    // 4.
    if (event->m_setFlip && (event->m_flip != 0) != (m_actor->isFlipped() != 0)) {
        m_actor->setFlipped(event->m_flip ? 1 : 0);
        m_desiredLookDir = isLookingRight() ? MoveDir_Right : MoveDir_Left;
        // Held input is mirrored along with the actor. This stays inside the test for a real
        // change of flip, since mirroring without one would reverse the player's movement.
        flipMoveData();
    }
    // 5.
    m_regionCurrentPolyline = 0;
    // The current belonged to the old place and must not go on pushing the hero at the new one.
    m_regionCurrentVelocity = Vec2d(0.f, 0.f);
}

// --- sequences, victory, reset --------------------------------------------------------

void Bor_PlayerControllerComponent::processSequenceActorActivate(EventSequenceActorActivate* event) {
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    if (!event || !game || getPlayerIndex() == NoPlayer)
        return;
    const Bor_Player* record = game->getBorPlayer(getPlayerIndex());
    // A dying player is left alone by both the taking and the releasing, so the sequence does not
    // break into his death.
    if (record && record->m_dying)
        return;
    const int taken = event->m_active ? 1 : 0;
    disablePlayer(taken);
    if (taken) {
        // disablePlayer may have left the hero swim idle or dead. A sequence takes him over in
        // plain idle whatever he was before.
        if (getCurrentState() != &m_stateIdle)
            changeState(&m_stateIdle);
    } else {
        // Catches, bounces and kills requested during the sequence are dropped. Otherwise they
        // would take effect as soon as the player has control again.
        resetPendingEvents();
        m_pendingHandsCaught = m_pendingHandsRelease = m_pendingCaughtInPipe = 0;
        m_pendingBounceToLayer = 0;
        m_instantKillRequest = 0;
        enablePhantom(1);
        StickToPolylinePhysComponent* mover = getCharacterPhys();
        if (mover) {
            mover->resetForces();
            mover->setSpeed(Vec2d(0.f, 0.f));
            // The search for an edge is requested before the test below, which chooses idle for a
            // hero on the ground and falling for one in the air.
            mover->forceFindStickEdge();
        }
        // Buffered presses are forgotten, so a jump or hit pressed earlier does not fire on
        // release.
        m_jumpBufferTimer = m_hitBufferTimer = 0.f;
        resetBounce();
        if (mover && mover->isStuck())
            changeState(&m_stateIdle);
        else
            changeState(&m_stateFalling);
        if (AnimatedComponent* anim = getAnimComponent()) {
            // The animation is reset after the change of state, so the new state does not blend in
            // from the sequence's pose.
            anim->resetTree();
            anim->resetTransition();
        }
    }
    m_actionPose = 0;
}

void Bor_PlayerControllerComponent::processSequenceActorPrepare(EventSequenceActorPrepare* event) {
    if (!event)
        return;
    m_inputBlocked = event->m_prepare ? 1u : 0u;
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    // The friction is set whether the preparation begins or ends, so the closing event must carry
    // 1 to bring back normal friction.
    if (mover)
        mover->setFrictionMultiplier(event->m_factor);
    if (!event->m_prepare)
        return;
    if (mover)
        mover->setSpeed(Vec2d(0.f, 0.f));
    if (event->m_revive && getCurrentState() == &m_stateDeadSoul)
        m_stateDeadSoul.reviveOnFirstLivePlayer();
}

void Bor_PlayerControllerComponent::processSequenceActorReady(EventSequenceActorReady* event) {
    // The answer is written into the event for its sender. It is never set to 0 here, and swim
    // idle does not count as ready.
    if (event && (getCurrentState() == &m_stateIdle || isDead()))
        event->m_ready = 1;
}

void Bor_PlayerControllerComponent::processTriggerVictory(Bor_EventTriggerVictory*) { changeState(&m_stateExitLevel); }

void Bor_PlayerControllerComponent::processReset() {
    resetMoveToPoint();
    // This also lifts any input block and cancels a sprint or roll, since disablePlayer clears
    // them on release too.
    disablePlayer(0);
    m_pendingHandsCaught = m_pendingHandsRelease = 0;
    m_pendingCaughtInPipe = 0;
    m_pipeActor = ObjectRef();
}

// --- magnets and swings -----------------------------------------------------------------

void Bor_PlayerControllerComponent::processMagnetTrigger(Bor_EventMagnetTrigger* event) {
    if (!event)
        return;
    if (event->m_activated) {
        // One magnet is remembered at a time, so a newer one replaces it. It is kept as a
        // reference and looked up at each use, so a magnet that has gone simply stops pulling.
        m_magnetActor = event->getSender();
        m_magnetStrength = event->m_force;
    } else {
        m_magnetActor = ObjectRef();
        m_magnetStrength = 0.f;
    }
}

Vec2d Bor_PlayerControllerComponent::getMagnetForce(int enabled) const {
    const Actor* magnet = enabled ? AIUtils::getActor(m_magnetActor) : nullptr;
    if (!magnet || !m_actor)
        return Vec2d(0.f, 0.f);
    // The pull grows with the distance instead of fading. A hero at (1, 0), a magnet at (4, 4) and
    // a strength of 2 give (6, 8), and the force is zero when both are at the same place.
    return (magnet->get2DPos() - m_actor->get2DPos()) * m_magnetStrength;
}

} // namespace ZOK
