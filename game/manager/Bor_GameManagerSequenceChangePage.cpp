// The page doors' run: the travellers flown along their splines into the
// door, the optional fade while the destination loads, the teleport onto
// the destination door, the exit, the destination checkpoint and the door
// recorded as used.
#include <cmath>

#include "engine/actors/Actor.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/ICameraController.h"
#include "engine/camera/View.h"
#include "engine/events/ActorEvents.h"
#include "engine/managers/RewardManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/world/World.h"
#include "game/Bor_PersistentGameData.h"
#include "game/ai/Bor_AIUtils.h"
#include "game/collectibles/Bor_AIScoreGletBehavior.h"
#include "game/events/Bor_PageEvents.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/manager/Bor_GameManagerRestoreDeath.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/AABBPrefetchComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

typedef Bor_GameManagerSequenceChangePage ChangePageSeq;

// A player of the slot that exists, is active and is not dying.
Bor_Player* changePagePlayer(const Bor_GameManager& game, u32 slot) {
    Bor_Player* player = game.getBorPlayer(slot);
    return player && player->isActive() && !player->m_dying ? player : nullptr;
}

// The actor answers inside onEvent, so the result can be read from the query right after the call.
bool pageActorIsDead(Actor* actor) {
    EventQueryIsDead query;
    actor->onEvent(&query);
    return query.getIsDead() != 0;
}

// The actor is always set upright, with angle 0. Only the jump under the black screen passes
// forceMove as 1; the flight along the path and the placing at the exit pass 0.
void pageTeleportActor(Actor* actor, const Vec3d& at, int forceMove) {
    EventTeleport teleport;
    teleport.m_position = at;
    teleport.m_angle = 0.f;
    teleport.m_forceMove = forceMove;
    actor->onEvent(&teleport);
}

// A zero vector stays zero instead of being divided by its length. A later dot product with it
// gives 0, which the travel code takes as no speed gain.
Vec3d pageUnitOrZero(const Vec3d& v) {
    const f32 n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return n > 0.f ? Vec3d(v.x / n, v.y / n, v.z / n) : Vec3d(0.f, 0.f, 0.f);
}

f32 pageDot3(const Vec3d& a, const Vec3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The untagged children of the door's links that resolve to actors.
template <class F>
void forEachPageLinkedActor(const Actor* door, F&& f) {
    // The callback returns true to end the walk. setPrefetch uses that to take the first match,
    // while start returns false so that every linked actor is reached. A null door, or one without
    // links, calls nothing.
    const LinkComponent* links = door ? door->GetComponent<LinkComponent>() : nullptr;
    if (!links)
        return;
    for (const ChildEntry& child : links->getChildren()) {
        if (child.hasTags())
            continue;
        const ObjectPath& path = child.getPath();
        Pickable* object = path.isAbsolute() ? SceneObjectPathUtils::getObjectFromAbsolutePath(path)
                                             : SceneObjectPathUtils::getObjectFromRelativePath(door, path);
        if (Actor* actor = DynamicCast<Actor>(object))
            if (f(actor))
                return;
    }
}

} // namespace

// Entries from m_travellerCount on are leftovers of earlier runs and must not be searched.
bool ChangePageSeq::isActorOnList(ActorRef actor) const {
    for (u32 i = 0; i < m_travellerCount; ++i)
        if (m_travellers[i].m_player == actor)
            return true;
    return false;
}

// Callers lay the path with initPlayerTravel before sending this, so the start position and speed
// are read before the hero reacts to the notice.
void ChangePageSeq::sendEnter(Actor* actor) const {
    Bor_EventChangePage event;
    event.m_enter = 1;
    event.m_sourceDoor = m_sourceDoor;
    event.m_destinationDoor = m_destinationDoor;
    event.m_fade = 1;
    actor->onEvent(&event);
}

const char* ChangePageSeq::stateName(State state) {
    switch (state) {
    case FirstPlayerTravel:
        return "FirstPlayerTravel";
    case AllPlayersTravel:
        return "AllPlayersTravel";
    case AllArrived:
        return "AllArrived";
    case FadeOut:
        return "FadeOut";
    case Teleported:
        return "Teleported";
    case FadeIn:
        return "FadeIn";
    case Enter:
        return "Enter";
    case Done:
        return "Done";
    case Idle:
        return "Idle";
    }
    return "?";
}

void ChangePageSeq::start(const Vec3d& exitPoint, const Vec3d& enterPoint, const Vec3d& finalPoint, int verticalEject,
                          ActorRef triggerPlayer, ActorRef sourceDoor, ActorRef destinationDoor, ActorRef checkpoint,
                          f32 waitTime, int useFade, int recordDoor) {
    // 1.
    m_travellerCount = 0;
    // Setting the count to zero is enough to empty the list, because initPlayerTravel refills
    // every field of an entry when it is taken.
    m_exitPoint = exitPoint;
    m_enterPoint = enterPoint;
    m_finalPoint = finalPoint;
    m_verticalEject = verticalEject;
    m_triggerPlayer = triggerPlayer;
    m_sourceDoor = sourceDoor;
    m_destinationDoor = destinationDoor;
    m_checkpoint = checkpoint;
    m_waitTime = waitTime;
    m_useFade = useFade;
    m_recordDoor = recordDoor;
    m_finished = 0;
    m_allArrived = 0;
    m_loadWait = 0.f;
    // 2.
    Actor* source = sourceDoor.getActor();
    // The door's path is packed now, while its actor is at hand. updateDone needs it only at the
    // end of the run, when the source door may no longer resolve to an actor.
    m_recordSourceDoor = recordDoor && source ? 1 : 0;
    m_sourceDoorPath = m_recordSourceDoor ? PackedObjectPath(source) : PackedObjectPath();
    // 3. A destination that is not running yet loads behind the black screen.
    if (const Actor* destination = destinationDoor.getActor())
        if (!destination->isActive())
            m_useFade = 1;
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    if (!game)
        return;
    // 4.
    if (Actor* chrono = AIUtils::getActor(game->getChronoActor()))
        chrono->disable();
    // 5.
    forEachPageLinkedActor(source, [&](Actor* linked) {
        EventTrigger trigger;
        trigger.setSender(sourceDoor.getObjectRef());
        trigger.m_activated = 1;
        linked->onEvent(&trigger);
        return false;
    });
    // 6.
    changeState(m_waitTime > 0.f && needWaitForPlayers() ? FirstPlayerTravel : AllPlayersTravel);
    // 7.
    setPrefetch();
}

// Tells start whether the grace time has a purpose. With a wait time of 3 and two living players
// the triggering player flies first and the others may still join; with one living player, or a
// wait time of 0, the run begins in AllPlayersTravel.
bool ChangePageSeq::needWaitForPlayers() const {
    const Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return false;
    u32 living = 0;
    for (u32 slot = 0; slot < game->getMaxPlayerCount(); ++slot) {
        // Two checks are made: changePagePlayer drops inactive and dying players, and the query
        // below drops actors that report themselves dead.
        const Bor_Player* player = changePagePlayer(*game, slot);
        Actor* actor = player ? player->getCurrentActorObject() : nullptr;
        if (actor && !pageActorIsDead(actor))
            ++living;
    }
    return living > 1;
}

// Runs the entry actions of a state once. AllArrived and FadeIn call changeState again from
// inside, so m_state has to be set before the switch: the nested call then has the last word.
// Without a game manager the state changes but no action runs.
void ChangePageSeq::changeState(State state) {
    m_state = state;
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    switch (state) {
    case FirstPlayerTravel: {
        Bor_Player* player = static_cast<Bor_Player*>(game->getPlayerFromActor(m_triggerPlayer.getObjectRef(), 1));
        // If the triggering player can't be found the list stays empty, and the grace time still
        // runs out in update.
        if (!player || m_travellerCount >= 4)
            break;
        PlayerTravelInfo& info = m_travellers[m_travellerCount++];
        initPlayerTravel(player, info);
        if (Actor* actor = player->getCurrentActorObject())
            sendEnter(actor);
        break;
    }
    case AllPlayersTravel:
        // The flag may have been raised already, when the first player reached the door during the
        // grace time. Left up, it would make updateTravellingState return at once and the players
        // added below would never fly.
        m_allArrived = 0;
        for (u32 slot = 0; slot < game->getMaxPlayerCount() && m_travellerCount < 4; ++slot) {
            Bor_Player* player = changePagePlayer(*game, slot);
            Actor* actor = player ? player->getCurrentActorObject() : nullptr;
            if (!actor || isActorOnList(ActorRef(actor)))
                continue;
            // The mode is changed before the path is laid. initPlayerTravel and the notice below
            // both ask the player for his current actor again, so they use whichever one he has
            // after the change.
            if (player->getCurrentGameMode() != 0)
                game->changePlayerGameMode(player, 0, 1);
            PlayerTravelInfo& info = m_travellers[m_travellerCount++];
            initPlayerTravel(player, info);
            if (Actor* now = player->getCurrentActorObject())
                sendEnter(now);
        }
        break;
    case AllArrived:
        if (Bor_AIScoreGletBehavior* score = Bor_AIUtils::fetchScoreGletBehavior())
            score->clearRedMode();
        // With the fade the run goes through FadeOut, Teleported and FadeIn before it gets to
        // Enter. Without it Enter follows at once, and enterActions alone moves the players to the
        // other door.
        changeState(m_useFade ? FadeOut : Enter);
        break;
    case FadeOut: {
        const Bor_GameManagerConfig_Template* config = game->getTemplate();
        // The loading wait is counted anew for each fade, and update adds to it only once the
        // screen is fully black.
        m_loadWait = 0.f;
        game->startFade(config ? config->m_changePageFade : StringID(), 0);
        break;
    }
    case Teleported:
        teleportActions();
        break;
    case FadeIn:
        // Enter follows in the same call, so the heroes are already coming out while the picture
        // returns.
        game->stopFade(0);
        changeState(Enter);
        break;
    case Enter:
        enterActions();
        break;
    case Done:
    case Idle:
        break;
    }
}

// Gathers the travellers and the camera at the destination door while the screen is black. This is
// only a first placing: enterActions later asks the door for its points and moves each actor to
// his own exit spot.
void ChangePageSeq::teleportActions() {
    Bor_GameManager* game = Bor_GameManager::get();
    Actor* door = m_destinationDoor.getActor();
    if (!door || !game) {
        // With no door to go to there is nothing to let settle, so the next update moves straight
        // on to FadeIn.
        m_framesToWait = 0;
        return;
    }
    const f32 z = AIUtils::getSceneZFromPickable(door);
    for (u32 i = 0; i < m_travellerCount; ++i) {
        Actor* actor = m_travellers[i].m_player.getActor();
        if (!actor)
            continue;
        Vec3d at(door->getPos().x, door->getPos().y, z);
        // An actor with a forced depth keeps his own offset from the scene. With a scene depth of
        // 2 and a local initial depth of 0.5 he is placed at 2.5.
        if (actor->isZForced())
            at.z += actor->getLocalInitialZ();
        // The manager's current scene is switched before the teleport event, so whatever handles
        // that event already finds the destination's scene as the current one.
        game->setCurrentSceneReference(door->getScene());
        pageTeleportActor(actor, at, 1);
    }
    if (CameraControllerManager* cameras = CameraControllerManager::instance())
        cameras->teleport(door->getPos());
    // The first update in Teleported counts this down to 0 and the second one starts FadeIn, which
    // leaves a full update between the jump and the returning picture.
    m_framesToWait = 1;
}

// Puts the travellers at the exit and sends them towards the final point. It serves both routes,
// so it can't rely on teleportActions having run.
void ChangePageSeq::enterActions() {
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    // 1.
    Actor* door = m_destinationDoor.getActor();
    i32 eject = 0;
    if (door) {
        // The door is asked now, not at the start, because it may have been inactive then. Its
        // answer replaces the points that start was given.
        Bor_EventChangePageQueryPoints query;
        door->onEvent(&query);
        m_enterPoint = query.m_firstPoint;
        m_finalPoint = query.m_secondPoint;
        eject = query.m_value;
    } else if (m_destinationDoor.isValid()) {
        // A destination is named but has no actor, so the travellers are told to stop at the enter
        // point. When no destination was given at all, the points from start stand.
        m_finalPoint = m_enterPoint;
    }
    // 2. Every traveller leaves at the triggering player's scale.
    f32 ratio = 0.f;
    if (const Actor* trigger = m_triggerPlayer.getActor()) {
        const f32 initial = trigger->getWorldInitialScale().x;
        // The ratio compares the triggering player's scale with his own initial one. At scale 1
        // with an initial 0.5 it is 2, and a traveller with an initial 0.4 then gets 0.8. A ratio
        // of 0 makes the loop below skip the rescaling.
        ratio = initial != 0.f ? trigger->getScale().x / initial : 0.f;
        game->setPlayersScale(ratio);
    }
    // 3.
    Vec2d usedAt(0.f, 0.f);
    bool first = true;
    Actor* last = nullptr;
    for (u32 i = 0; i < m_travellerCount; ++i) {
        PlayerTravelInfo& info = m_travellers[i];
        Actor* actor = info.m_player.getActor();
        if (!actor)
            continue;
        if (ratio != 0.f)
            actor->setScale(actor->getWorldInitialScale() * ratio);
        if (door) {
            Vec3d out;
            // The enter point is corrected for each actor's feet, so heroes of different sizes get
            // different positions from the same point.
            AIUtils::getTravelExitPointWithActorFeet(m_enterPoint, out, actor);
            pageTeleportActor(actor, out, 0);
            if (first)
                usedAt = out.truncateTo2D();
            // Without this flag the entry keeps the force worked out on arrival in
            // updateTravellingState, or the zero from initPlayerTravel, and that is what the exit
            // notice carries.
            if (eject)
                info.m_ejectForce = AIUtils::computeChangePageVerticalEjectForce(actor, m_finalPoint.truncateTo2D());
        } else if (first) {
            usedAt = actor->get2DPos();
        }
        first = false;
        Bor_EventChangePage exit;
        exit.m_exit = 1;
        exit.m_exitPoint = m_finalPoint.truncateTo2D();
        exit.m_ejectForce = info.m_ejectForce;
        // The notice names the door the hero comes out of: the destination when its actor exists,
        // otherwise the door he entered.
        exit.m_sourceDoor = door ? m_destinationDoor : m_sourceDoor;
        exit.m_fade = 1;
        actor->onEvent(&exit);
        last = actor;
    }
    // 4.
    if (door)
        if (CameraControllerManager* cameras = CameraControllerManager::instance())
            cameras->teleport(door->getPos());
    // 5.
    if (last) {
        // The event joins the last traveller's reference with the spot where the first one came
        // out. It goes only to rescued friendlies marked for teleporting, and to nobody if no
        // traveller had an actor.
        Bor_EventTeleportUsed used(last->getRef(), m_sourceDoor.getObjectRef(), usedAt);
        for (const Bor_GameManager::RescuedFriendly& entry : game->getLevelRescued())
            if (entry.m_teleport)
                if (Actor* friendly = AIUtils::getActor(entry.m_friendly))
                    friendly->onEvent(&used);
    }
}

// Fills an entry and lays its path. A player without an actor gets an empty path and a null
// reference, and the update loops pass over such an entry without waiting for it.
void ChangePageSeq::initPlayerTravel(Bor_Player* player, PlayerTravelInfo& info) {
    // 1.
    Actor* actor = player ? player->getCurrentActorObject() : nullptr;
    info.m_player = ActorRef(actor);
    // Kept so that updateEnterState can tell a player who died during the run from one who was
    // dead when it began.
    info.m_wasDead = player && player->isDead() ? 1 : 0;
    info.m_travelTime = 0.f;
    info.m_moveDir = Vec3d(0.f, 0.f, 0.f);
    info.m_arrived = 0;
    info.m_reached = 0;
    info.m_ejectForce = Vec2d(0.f, 0.f);
    info.m_path.clear();
    if (!actor)
        return;
    // The triggering player is treated apart: he is not pulled to the camera's edge, and he flies
    // straight from his place to the door with keys at times 0 and 1.
    const bool trigger = ActorRef(actor) == m_triggerPlayer;
    // 2. Off screen: first moved to the camera's edge.
    CameraControllerManager* cameras = CameraControllerManager::instance();
    ICameraController* camera = cameras ? cameras->getMainCameraController() : nullptr;
    if (!trigger && camera) {
        const Vec3d c = camera->getCameraPosition();
        // Half the visible height at the camera's depth, with the focale taken as the full
        // vertical angle. At 90 degrees and a depth of 10 it is 10, and a screen ratio of 1.78
        // makes the half width 17.8.
        const f32 halfV = std::tan(0.5f * camera->getCameraFocale()) * camera->getDepth();
        const f32 halfH = halfV * cameras->getScreenRatio();
        Vec3d at = actor->getPos();
        const f32 dx = c.x - at.x;
        const f32 dy = c.y - at.y;
        bool moved = false;
        if (std::fabs(dx) > halfH) {
            // Adds just the excess, so the actor lands on the edge. With the camera at 0, a half
            // width of 17.8 and the actor at -25, he moves by 7.2 to -17.8.
            at.x += (dx > 0.f ? 1.f : -1.f) * (std::fabs(dx) - halfH);
            moved = true;
        }
        if (std::fabs(dy) > halfV) {
            at.y += (dy > 0.f ? 1.f : -1.f) * (std::fabs(dy) - halfV);
            moved = true;
        }
        if (moved) {
            // The position is set directly as well as by event, because the path's first point is
            // read back from the actor below.
            actor->setPos(at);
            pageTeleportActor(actor, at, 0);
        }
    }
    // 3.
    const Vec3d p = actor->getPos();
    info.m_path.AddSplinePoint(p, Spline::interp_spline, 0.f);
    Vec3d e;
    AIUtils::getTravelExitPointWithActorFeet(m_enterPoint, e, actor);
    if (trigger) {
        info.m_path.AddSplinePoint(e, Spline::interp_spline, 1.f);
        return;
    }
    Vec2d v(0.f, 0.f);
    if (const StickToPolylinePhysComponent* phys = actor->GetComponent<StickToPolylinePhysComponent>())
        v = phys->getSpeed();
    const f32 sq = v.x * v.x + v.y * v.y;
    const f32 s = sq > 1e-10f ? std::sqrt(sq) : 0.f;
    const Vec2d u = s > 0.f ? Vec2d(v.x / s, v.y / s) : Vec2d(0.f, 0.f);
    // A moving player first drifts on in his own direction, so that the flight doesn't begin with
    // a sharp turn. The drift is at most 2 units long and its key time at most 0.5: a speed of 3
    // gives 2 units at time 0.3, a speed of 10 gives 2 units at 0.5.
    const f32 reach = s < 2.f ? s : 2.f;
    info.m_path.AddSplinePoint(Vec3d(p.x + u.x * reach, p.y + u.y * reach, p.z), Spline::interp_spline,
                               0.5f * (s < 5.f ? s : 5.f) / 5.f);
    // Example on one line: with the player at 0, this point at 5 and the door at -2, the first
    // product is -10 and both unit directions are -1. The point is then replaced by the door, and
    // the player isn't sent out to 5 and back.
    Vec3d m(m_exitPoint.x, m_exitPoint.y, p.z);
    // The middle point is dropped when the door lies between the player
    // and it, roughly on his way.
    if (pageDot3(e - p, m - p) < 0.f && pageDot3(pageUnitOrZero(e - m), pageUnitOrZero(e - p)) > 0.7f)
        m = e;
    info.m_path.AddSplinePoint(m, Spline::interp_spline, 1.5f);
    info.m_path.AddSplinePoint(e, Spline::interp_spline, 2.5f);
}

// Moves one traveller by one step: it finds the current stretch of the path, works out how fast
// path time runs there, advances the time and teleports the actor to the interpolated point.
void ChangePageSeq::updatePlayerTravel(f32 dt, PlayerTravelInfo& info) {
    Actor* actor = info.m_player.getActor();
    if (!actor)
        return;
    const Spline& path = info.m_path;
    const i32 count = i32(path.GetNumPoints());
    if (count == 0)
        return;
    // 1.
    i32 i0 = -1, i1 = -1;
    // The indices belong to the time before this step. The arrival test at the end uses them, so
    // arrival is noticed one update after the time has passed the last key.
    path.getPointsAtTime(info.m_travelTime, i0, i1);
    // Aims two points ahead, held at the last one. With four points, index 0 looks at point 2, and
    // indices 1 and 2 both look at point 3.
    const i32 ahead = i0 < 0 ? i1 : (i0 + 2 < count - 1 ? i0 + 2 : count - 1);
    const Vec3d lookAhead =
        ahead >= 0 ? pageUnitOrZero(path.GetNthPoint(ahead) - actor->getPos()) : Vec3d(0.f, 0.f, 0.f);
    // 2.
    f32 t = 0.f;
    if (i0 >= 0) {
        const i32 next = i0 + 1 < count - 1 ? i0 + 1 : count - 1;
        t = path.GetTimeAt(next) - path.GetTimeAt(i0);
    }
    f32 step;
    if (i0 <= 0) {
        // On the first stretch time speeds up only if the last movement points towards the
        // look-ahead point. The first step has no movement yet and runs at plain dt; once fully
        // aligned on a stretch of length 1, time runs twice as fast.
        const f32 along = pageDot3(info.m_moveDir, lookAhead);
        step = dt * (1.f + (along > 0.f ? along : 0.f) * t);
    } else {
        // Later stretches accelerate with the time already travelled. At time 1 on a stretch of
        // length 1 the rate is 1 + 1 + 3 = 5, so a dt of 0.02 advances the path by 0.1. The test
        // keeps a stretch of length 0 from dividing by zero.
        step = dt * (1.f + t) + (t != 0.f ? dt * 3.f * info.m_travelTime / t : 0.f);
    }
    info.m_travelTime += step;
    // 3.
    Vec3d p = actor->getPos();
    path.GetInterpolatedAtTime(info.m_travelTime, p);
    // Must be taken before the teleport, while the actor is still at his old place. The next
    // update compares it with its look-ahead direction.
    info.m_moveDir = pageUnitOrZero(p - actor->getPos());
    pageTeleportActor(actor, p, 0);
    // 4.
    if (i0 < 0 || i0 == i1)
        info.m_arrived = 1;
}

void ChangePageSeq::updateTravellingState(f32 dt) {
    // Once everyone listed is in, nothing moves until AllPlayersTravel lowers the flag again.
    if (m_allArrived)
        return;
    // Travellers whose actor is gone don't hold the others up, and an empty list counts as arrived
    // at once.
    bool all = true;
    for (u32 i = 0; i < m_travellerCount; ++i) {
        PlayerTravelInfo& info = m_travellers[i];
        // Comparing with the earlier value makes the eject force be computed just once, on the
        // update in which the traveller arrives.
        const i32 before = info.m_arrived;
        updatePlayerTravel(dt, info);
        if (m_verticalEject && info.m_arrived && !before)
            if (Actor* actor = info.m_player.getActor())
                info.m_ejectForce = AIUtils::computeChangePageVerticalEjectForce(actor, m_finalPoint.truncateTo2D());
        if (!info.m_arrived && info.m_player.getActor())
            all = false;
    }
    if (!all)
        return;
    // The door effect is asked for once, through the second traveller, when the whole group is in.
    // The grace-time state never sends it.
    if (m_state == AllPlayersTravel && m_travellerCount > 1)
        if (Actor* second = m_travellers[1].m_player.getActor()) {
            Bor_EventChangePage door;
            door.setSender(m_sourceDoor.getObjectRef());
            door.m_fade = 1;
            door.m_doorFx = 1;
            second->onEvent(&door);
        }
    m_allArrived = 1;
}

// Waits until each traveller has reached his final point, then closes the run in order: loading
// request released, checkpoint reached, travellers told, door told.
void ChangePageSeq::updateEnterState(f32) {
    Bor_GameManager* game = Bor_GameManager::get();
    bool all = true;
    for (u32 i = 0; i < m_travellerCount; ++i) {
        PlayerTravelInfo& info = m_travellers[i];
        Actor* actor = info.m_player.getActor();
        if (info.m_reached || !actor)
            continue;
        Player* player = game ? game->getPlayerFromActor(actor->getRef()) : nullptr;
        // A hero who dies on the way out will not walk to his point, so he counts as having
        // reached it. One who was already dead at the start is still asked through the query.
        if (player && player->isDead() && !info.m_wasDead) {
            info.m_reached = 1;
            info.m_wasDead = 1;
        } else {
            Bor_EventQueryReachedMoveToPoint query;
            actor->onEvent(&query);
            info.m_reached = query.m_reached;
        }
        if (!info.m_reached)
            all = false;
    }
    if (!all)
        return;
    clearPrefetch();
    if (game && m_checkpoint.isValid())
        game->onReachedCheckpoint(m_checkpoint.getObjectRef(), 1);
    // Two door choices are made here. The travellers hear of the destination only if its actor
    // exists. The closing notice below goes by the reference alone, so a destination that is named
    // but has no actor gets none, and the source door isn't told in its place.
    const ActorRef through = m_destinationDoor.getActor() ? m_destinationDoor : m_sourceDoor;
    for (u32 i = 0; i < m_travellerCount; ++i)
        if (Actor* actor = m_travellers[i].m_player.getActor()) {
            Bor_EventChangePage done;
            done.m_sourceDoor = through;
            done.m_done = 1;
            done.m_fade = 1;
            actor->onEvent(&done);
        }
    const ActorRef own = m_destinationDoor.isValid() ? m_destinationDoor : m_sourceDoor;
    if (Actor* door = own.getActor()) {
        Bor_EventChangePage done;
        done.m_sourceDoor = own;
        done.m_done = 1;
        done.m_fade = 1;
        door->onEvent(&done);
    }
    changeState(Done);
}

void ChangePageSeq::updateDone() {
    Bor_GameManager* game = Bor_GameManager::get();
    if (m_recordSourceDoor && game) {
        if (Bor_PersistentGameData_Universe* universe = game->getPersistentGameData()) {
            // The packed path is joined with the current level's tag, so equal paths in different
            // levels count as different doors.
            const AbsoluteObjectPath path(m_sourceDoorPath, game->getCurrentLevelTag());
            bool known = false;
            for (u32 i = 0; i < universe->m_passedDoors.size() && !known; ++i)
                known = universe->m_passedDoors[i] == path;
            // The reward belongs to the first passage only: a door already listed gives no reward
            // and is not added a second time.
            if (!known) {
                if (RewardManager* rewards = RewardManager::instance()) {
                    const u32 main = game->getMainIndexPlayer();
                    rewards->Action_New(RewardFirstUse, main == 0xFFFFFFFFu ? 0 : main, 1.f);
                }
                universe->m_passedDoors.push_back(path);
            }
        }
        // The door is marked as taken on its page every time.
        if (const Actor* source = m_sourceDoor.getActor())
            if (World* world = source->getWorld())
                if (Scene* root = world->getRootScene())
                    if (auto* isd = static_cast<Bor_PersistentGameData_ISD*>(
                            game->getCurrentLevelData().getISD(root->getPath())))
                        Bor_PersistentGameData_ISD::setIsObjectTaken(isd->m_markedObjects, m_sourceDoorPath, 1);
        resetSkipForCurrentCheckpoint(*game);
    }
    // The owner sees the run as over, and Idle makes further updates do nothing.
    m_finished = 1;
    changeState(Idle);
}

void ChangePageSeq::update(f32 dt) {
    Bor_GameManager* game = Bor_GameManager::get();
    // 1. Every active player dead: the restore after death takes over.
    if (game) {
        // Counted over the active players, so with no active player 0 equals 0 and the run is
        // finished as well.
        u32 dead = 0;
        for (u32 slot = 0; slot < game->getMaxPlayerCount(); ++slot)
            if (Player* player = game->getPlayer(slot))
                if (player->isActive() && player->isDead())
                    ++dead;
        if (dead == game->getNumActivePlayers())
            m_finished = 1;
    }
    // 2.
    switch (m_state) {
    case FirstPlayerTravel:
        updateTravellingState(dt);
        // The grace time runs on even after the first player has reached the door. Only its end,
        // or addPlayer setting it to zero, lets the run go on.
        m_waitTime -= dt;
        if (m_waitTime <= 0.f) {
            m_waitTime = 0.f;
            changeState(AllPlayersTravel);
        }
        break;
    case AllPlayersTravel:
        updateTravellingState(dt);
        if (m_allArrived)
            changeState(AllArrived);
        break;
    case FadeOut:
        if (!game || !game->isFadeOutFinished())
            break;
        // Reached only under a fully black screen, so the time spent fading out doesn't use up the
        // loading limit.
        m_loadWait += dt;
        // A destination that never loads does not keep the screen black.
        if (checkPrefetchFinished() || m_loadWait >= MaxLoadWait) {
            clearPrefetch();
            changeState(Teleported);
        }
        break;
    case Teleported:
        if (m_framesToWait > 0)
            --m_framesToWait;
        else
            changeState(FadeIn);
        break;
    case Enter:
        updateEnterState(dt);
        break;
    case Done:
        updateDone();
        break;
    case AllArrived:
    case FadeIn:
    case Idle:
        break;
    }
}

// Lets another player join during the grace time. Later calls, repeated ones and those beyond four
// travellers are ignored.
void ChangePageSeq::addPlayer(ActorRef player) {
    if (m_state != FirstPlayerTravel || isActorOnList(player) || m_travellerCount >= 4)
        return;
    Bor_GameManager* game = Bor_GameManager::get();
    Bor_Player* owner = game ? static_cast<Bor_Player*>(game->getPlayerFromActor(player.getObjectRef(), 1)) : nullptr;
    if (!owner)
        return;
    PlayerTravelInfo& info = m_travellers[m_travellerCount++];
    initPlayerTravel(owner, info);
    if (Actor* actor = owner->getCurrentActorObject())
        sendEnter(actor);
    // Nobody else can join: the grace time ends now.
    for (u32 slot = 0; slot < game->getMaxPlayerCount(); ++slot) {
        Bor_Player* other = changePagePlayer(*game, slot);
        Actor* actor = other ? other->getCurrentActorObject() : nullptr;
        if (actor && !other->isDead() && !isActorOnList(ActorRef(actor)))
            return;
    }
    // Reached only when no living player is left off the list. The next update then switches to
    // AllPlayersTravel, without waiting for the rest of the grace time.
    m_waitTime = 0.f;
}

// Starts the loading of the destination's surroundings. A prefetch actor linked to the source door
// is preferred; otherwise a view of the sequence's own covers the destination. If neither can be
// had, nothing is requested and checkPrefetchFinished answers true.
void ChangePageSeq::setPrefetch() {
    clearPrefetch();
    ObjectRef found;
    forEachPageLinkedActor(m_sourceDoor.getActor(), [&](Actor* linked) {
        if (!linked->GetComponent<AABBPrefetchComponent>())
            return false;
        found = linked->getRef();
        return true;
    });
    if (found.isValid()) {
        m_prefetch.setActor(found);
        return;
    }
    const Actor* door = m_destinationDoor.getActor();
    if (!door)
        return;
    View* view = View::createView("Bor_GameManagerSequenceChangePage", 0, 1);
    if (!view)
        return;
    const Vec2d at = door->get2DPos();
    // A square of 10 by 10 units around the door: at (100, 20) it spans 95 to 105 and 15 to 25. It
    // is then widened for the door's depth.
    const AABB box(Vec2d(at.x - 5.f, at.y - 5.f), Vec2d(at.x + 5.f, at.y + 5.f));
    view->setTargetAABB(Bor_SequencePrefetch::widenForDepth(box, door->getPos().z));
    m_prefetch.setView(view);
}

// Everything that can't be waited for counts as finished: a prefetch actor that is gone, a missing
// world, or no request at all. Only an existing request that is still loading holds the black
// screen.
bool ChangePageSeq::checkPrefetchFinished() const {
    if (m_prefetch.getActor().isValid()) {
        const Actor* actor = DynamicCast<Actor>(m_prefetch.getActor().getObject());
        const AABBPrefetchComponent* prefetch = actor ? actor->GetComponent<AABBPrefetchComponent>() : nullptr;
        return !prefetch || prefetch->prefetchComplete();
    }
    if (View* view = m_prefetch.getView()) {
        World* world = WorldManager::instance() ? WorldManager::instance()->getCurrentWorldPtr() : nullptr;
        return !world || world->isPhysicalReady(*view);
    }
    return true;
}

// Breaks the run off wherever it is. The state and the list are left as they are, since start sets
// both anew.
void ChangePageSeq::stop() {
    Bor_GameManager* game = Bor_GameManager::get();
    if (m_state == FadeOut && game)
        game->stopFade(1);
    for (u32 i = 0; i < m_travellerCount; ++i)
        if (Actor* actor = m_travellers[i].m_player.getActor()) {
            Bor_EventChangePage fade;
            fade.m_fade = 1;
            actor->onEvent(&fade);
            EventReset reset;
            actor->onEvent(&reset);
        }
    clearPrefetch();
}

} // namespace ZOK
