// The world map's room: into it and back out to the map behind a black
// screen, the destination's area loaded by a view meanwhile, every player
// switched to the room's game mode (0) or the map's (2) and placed, the
// map's displays hidden and shown.
#include "core/Assert.h"
#include "core/math/AABB.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/View.h"
#include "engine/events/EventManager.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/world/World.h"
#include "game/Bor_PersistentGameData.h"
#include "game/doors/Bor_ChangeRoomDoorComponent.h"
#include "game/events/Bor_GameManagerEvents.h"
#include "game/hud/Bor_PlayerCostumeComponent.h"
#include "game/hud/Bor_PlayerCostumeManagerComponent.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"

namespace ZOK {

namespace {

typedef Bor_GameManagerSequenceChangeRoom RoomSeq;

// The game modes of a player inside the room and on the map.
constexpr u32 RoomGameMode = 0;
constexpr u32 MapGameMode = 2;

// The test after the assert covers a run that carries on without an event manager: the event is
// then dropped.
void roomBroadcast(Event* event) {
    ZOK_ASSERT_MSG(EventManager::instance(), "the singletons record makes the event manager");
    if (EventManager* events = EventManager::instance())
        events->broadcastEvent(event);
}

// One event serves both ways: start() sends 1 to hold the player, updateFadeBlack() and stop()
// send 0 to let go. The actor is used without a test, so callers pass only one they have found.
void roomStopPlayer(Actor* actor, bool stop) {
    EventStopPlayer event;
    event.setStop(stop ? 1 : 0);
    actor->onEvent(&event);
}

// The flag is written even when the notification actor cannot be resolved, so the wait in
// updateFadeBlack() tries to show it once and not on every frame.
void roomShowLoadNotice(Bor_GameManager& game, bool show) {
    if (Actor* notice = DynamicCast<Actor>(game.m_loadNotificationActor.getObject())) {
        if (show)
            notice->enable();
        else
            notice->disable();
    }
    game.m_loadNotificationShown = show ? 1 : 0;
}

// The map's spot to go back to: the current level's, or the current
// world's when no level path is kept; only an actor counts.
Actor* roomMapDestination(const Bor_GameManager& game) {
    // The level's path wins over the world's. When both are empty the result is null, and start()
    // then creates no view for the way out.
    ObjectPath path = game.getWMCurrentLevelObjectPath();
    if (path.isEmpty())
        path = game.getWMCurrentWorldObjectPath();
    if (path.isEmpty())
        return nullptr;
    return DynamicCast<Actor>(SceneObjectPathUtils::getObjectFromAbsolutePath(path));
}

} // namespace

void RoomSeq::start(int enterRoom, ObjectRef door) {
    m_enterRoom = enterRoom;
    m_door = door;
    m_finished = 0;
    m_timer = 0.f;
    m_state = FadeBlack;
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    if (!game)
        return;
    const Bor_GameManagerConfig_Template* config = game->getTemplate();
    // Without a template the fade gets a default StringID; updateFadeBlack() waits for
    // isFadeOutFinished() all the same.
    game->startFade(config ? config->m_changeRoomFade : StringID(), 0);
    Actor* destination = nullptr;
    if (m_enterRoom) {
        // The recap is hidden only when no level is current. updateFadeToGame() makes the matching
        // test before it shows the recap again on the way out.
        if (!game->getWMCurrentLevelTag().isValid()) {
            Bor_EventWMDisplayWorldRecap recap;
            recap.m_worldTag = game->getWMCurrentWorldTag();
            recap.m_show = 0;
            roomBroadcast(&recap);
        }
        Bor_EventWMShowNewNotification notification;
        notification.m_value = 0;
        roomBroadcast(&notification);
        // Going in, the door is the destination itself: the view loads around it now and the
        // players are teleported onto it later.
        destination = AIUtils::getActor(m_door);
    } else {
        // Leaving the costume room: the costumes available now are known,
        // and the first world's costume warning is cleared.
        if (const Bor_PlayerCostumeManagerComponent* costumes = Bor_PlayerCostumeComponent::getManager())
            if (Bor_PersistentGameData_Universe* universe = game->getPersistentGameData()) {
                universe->m_knownCostumeCount = costumes->getAvailableCostumeCount();
                game->setWMSpotHasWarning(GameIds::FirstWorldTag, 0);
            }
        destination = roomMapDestination(*game);
    }
    if (destination) {
        View* view = m_prefetch.getView();
        // A view still held by the prefetch is aimed anew, so a second start() without a stop()
        // between does not create another.
        if (!view)
            view = View::createView("Bor_GameManagerSequenceChangeRoom", 0, 1);
        if (view) {
            const Vec2d at = destination->get2DPos();
            // The half extent reaches out to each side: if it were 5, a destination at (10, 20)
            // would give a box from (5, 15) to (15, 25), which widenForDepth() then adjusts for
            // the destination's depth.
            const Vec2d half(PrefetchHalfExtent, PrefetchHalfExtent);
            view->setTargetAABB(
                Bor_SequencePrefetch::widenForDepth(AABB(at - half, at + half), destination->getDepth()));
            m_prefetch.setView(view);
        }
    }
    for (u32 slot = 0; slot < game->getMaxPlayerCount(); ++slot) {
        const Bor_Player* player = game->getBorPlayer(slot);
        if (!player || !player->isActive() || player->m_dying)
            continue;
        if (Actor* actor = player->getCurrentActorObject())
            roomStopPlayer(actor, true);
    }
}

// The state only moves from FadeBlack to FadeToGame. The second step leaves it there, so
// m_finished is what marks the end of a run.
void RoomSeq::update(f32 dt) {
    if (m_state == FadeBlack)
        updateFadeBlack(dt);
    else
        updateFadeToGame(dt);
}

void RoomSeq::updateFadeBlack(f32 dt) {
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    // Loading is not checked and m_timer does not advance until the fade out is over, so
    // MaxLoadWait counts black-screen time only.
    if (!game || !game->isFadeOutFinished())
        return;
    Actor* door = AIUtils::getActor(m_door);
    // No view, no door to take the world from, or the time limit each end the wait, so an area
    // that never gets ready cannot hold the screen black for ever. The world comes from the door
    // on the way out too, although the view then surrounds the map's spot.
    bool ready = !m_prefetch.getView() || !door || m_timer >= MaxLoadWait;
    if (!ready) {
        World* world = door->getWorld();
        ready = !world || world->isPhysicalReady(*m_prefetch.getView());
    }
    if (!ready) {
        // The time is added after the limit was tested. With a limit of 10 and frames of 0.5,
        // twenty frames wait and the twenty-first, which enters with 10, goes on.
        m_timer += dt;
        if (m_timer >= LoadNoticeDelay && !game->m_loadNotificationShown)
            roomShowLoadNotice(*game, true);
        return;
    }
    // The state changes first, so everything below runs once per run, in the same frame that asks
    // for the fade back.
    m_state = FadeToGame;
    if (game->m_loadNotificationShown)
        roomShowLoadNotice(*game, false);
    game->stopFade(0);
    Bor_EventWMShow show;
    show.m_show = m_enterRoom ? 0 : 1;
    roomBroadcast(&show);
    Vec3d landing(0.f, 0.f, 0.f);
    if (door) {
        const Vec2d at = door->get2DPos();
        landing = Vec3d(at.x, at.y, AIUtils::getSceneZFromPickable(door));
        game->setCurrentSceneReference(door->getScene());
    }
    Vec3d cameraTarget = landing;
    CameraControllerManager* cameras = CameraControllerManager::instance();
    ZOK_ASSERT_MSG(cameras, "the game's managers make the camera manager");
    const u32 mode = m_enterRoom ? RoomGameMode : MapGameMode;
    for (u32 slot = 0; slot < game->getMaxPlayerCount(); ++slot) {
        Bor_Player* player = game->getBorPlayer(slot);
        // Inactive players pass this test on purpose of the mode change below: they get the new
        // mode too, but no release, teleport or camera work.
        if (!player || player->m_dying)
            continue;
        const bool active = player->isActive();
        if (active)
            if (Actor* actor = player->getCurrentActorObject())
                roomStopPlayer(actor, false);
        game->changePlayerGameMode(player, mode, 1);
        // The release above went to the actor the player had in the old mode. It is fetched again
        // here, so nothing below relies on the mode change keeping the same one.
        Actor* actor = active ? player->getCurrentActorObject() : nullptr;
        if (!actor)
            continue;
        if (m_enterRoom && door) {
            EventTeleport teleport;
            teleport.m_apply = 1;
            teleport.m_position = landing;
            // An actor with a forced z keeps its own offset on top of the scene's: a scene z of 2
            // and a local z of 0.5 land it at 2.5.
            if (actor->isZForced())
                teleport.m_position.z += actor->getLocalInitialZ();
            teleport.m_angle = door->getAngle();
            teleport.m_forceMove = 1;
            actor->onEvent(&teleport);
            if (cameras)
                cameras->registerSubject(actor->getRef(), 0.f, 1, 1, 0);
        } else {
            // Without a teleport the actor's position after the mode change is taken as it is.
            // With several active players the last slot decides where the camera goes; with none
            // it stays on the landing point.
            cameraTarget = actor->getPos();
        }
    }
    // The players landed on the door: it triggers again only once they left.
    if (m_enterRoom && door)
        if (Bor_ChangeRoomDoorComponent* roomDoor = door->GetComponent<Bor_ChangeRoomDoorComponent>())
            roomDoor->setArmed(0);
    if (cameras)
        cameras->teleport(cameraTarget);
}

void RoomSeq::updateFadeToGame(f32) {
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    // With no game manager there is no fade to wait for, so the run goes on to its end.
    if (game && !game->isFadeInFinished())
        return;
    if (!m_enterRoom) {
        const Bor_PersistentGameData_Universe* universe = game ? game->getPersistentGameData() : nullptr;
        // Missing persistent data counts as having no current level: the recap is shown, with a
        // default world tag.
        if (!universe || !universe->m_worldMap.m_currentLevelTag.isValid()) {
            Bor_EventWMDisplayWorldRecap recap;
            recap.m_worldTag = universe ? universe->m_worldMap.m_currentWorldTag : StringID();
            recap.m_show = 1;
            roomBroadcast(&recap);
        }
        Bor_EventWMShowNewNotification notification;
        notification.m_value = 1;
        roomBroadcast(&notification);
    }
    // The view is held through the whole fade back and let go only here, not when the players
    // land.
    m_finished = 1;
    m_prefetch.release();
}

// Can end a run in either state. It puts the players in the destination's mode but sends no
// teleport and leaves the camera alone; the prefetch and the timer are cleared before the manager
// is looked up, so they are reset even without one.
void RoomSeq::stop() {
    m_prefetch.release();
    m_timer = 0.f;
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    game->stopFade(1);
    if (game->m_loadNotificationShown)
        roomShowLoadNotice(*game, false);
    const u32 mode = m_enterRoom ? RoomGameMode : MapGameMode;
    for (u32 slot = 0; slot < game->getMaxPlayerCount(); ++slot) {
        Bor_Player* player = game->getBorPlayer(slot);
        if (!player)
            continue;
        // Dying players change mode here as well, unlike in updateFadeBlack(). The release follows
        // the change, so it reaches the actor the player has in the new mode.
        game->changePlayerGameMode(player, mode, 1);
        if (!player->isActive() || player->m_dying)
            continue;
        if (Actor* actor = player->getCurrentActorObject())
            roomStopPlayer(actor, false);
    }
}

} // namespace ZOK
