// The hidden-area doors' run: entering players led in (or stopped), the
// fade-out once everyone entered or the wait ran out, everybody teleported
// to the exit door with the camera, the fade-in and the walk out.
#include "engine/camera/CameraControllerManager.h"
#include "engine/object/Pickable.h"
#include "game/events/Bor_PageEvents.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"

namespace ZOK {

namespace {

typedef Bor_GameManagerSequenceHiddenArea HiddenAreaSeq;

// The current actor of a player slot that is active, not dying, and whose
// actor resolves; null otherwise.
Actor* hiddenAreaPlayerActor(const Bor_GameManager& game, u32 slot) {
    const Bor_Player* player = game.getBorPlayer(slot);
    if (!player || !player->isActive() || player->m_dying)
        return nullptr;
    return player->getCurrentActorObject();
}

// The stop is a switch that stays on the actor, so each path out of the sequence has to send it
// again with false.
void hiddenAreaStop(Actor* actor, bool stop) {
    EventStopPlayer event;
    event.setStop(stop ? 1 : 0);
    actor->onEvent(&event);
}

void hiddenAreaMoveTo(Actor* actor, const Vec2d& point) {
    Bor_EventMoveToPoint event;
    event.m_point = point;
    actor->onEvent(&event);
}

// Without a config the fade gets a default StringID.
StringID hiddenAreaFade(const Bor_GameManager& game) {
    const Bor_GameManagerConfig_Template* config = game.getTemplate();
    return config ? config->m_hiddenAreaFade : StringID();
}

} // namespace

// The door fills the event in while onEvent() runs. This is called for the entry door in start()
// and for the exit door in updateFadeOut(), so from the teleport on both points and the stop flag
// are the exit door's.
void HiddenAreaSeq::queryDoorData(Actor* door) {
    Bor_EventQueryDoorData query;
    door->onEvent(&query);
    m_entryPoint = query.m_entryPoint;
    m_exitPoint = query.m_exitPoint;
    m_stopPlayers = query.m_flag;
}

const char* HiddenAreaSeq::stateName(State state) {
    switch (state) {
    case WaitForPlayersEntry:
        return "WaitForPlayersEntry";
    case FadeOut:
        return "FadeOut";
    case Wait:
        return "Wait";
    case FadeIn:
        return "FadeIn";
    }
    // Reached only for a value outside the enumeration.
    return "?";
}

void HiddenAreaSeq::start(ObjectRef entryDoor, ObjectRef exitDoor, f32 entryWaitTime, f32 waitTime) {
    m_entryDoor = entryDoor;
    m_exitDoor = exitDoor;
    m_entryWaitTime = entryWaitTime;
    m_waitTime = waitTime;
    m_movingPlayers.clear();
    m_finished = 0;
    m_enteredCount = 0;
    // An entry door that resolves gives the players time to walk in. Without one, the exit
    // object's position serves as both points and the fade starts at once, with no waiting state.
    if (Actor* door = AIUtils::getActor(entryDoor)) {
        queryDoorData(door);
        m_state = WaitForPlayersEntry;
        m_timer = m_entryWaitTime;
    } else if (Pickable* placed = DynamicCast<Pickable>(exitDoor.getObject())) {
        // A plain placed object: everyone goes there at once, stopped.
        m_entryPoint = placed->get2DPos();
        m_exitPoint = m_entryPoint;
        m_stopPlayers = 1;
        startFadeOut();
    }
}

// A player already walking in is ignored, so a repeated entry neither restarts the walk nor counts
// twice. A reference that resolves to no actor is not counted.
void HiddenAreaSeq::addPlayerEntering(ObjectRef player) {
    if (m_movingPlayers.contains(player))
        return;
    Actor* actor = AIUtils::getActor(player);
    if (!actor)
        return;
    if (m_stopPlayers) {
        hiddenAreaStop(actor, true);
    } else {
        hiddenAreaMoveTo(actor, m_entryPoint);
        m_movingPlayers.add(player);
    }
    // Counts the players sent in, not those who have arrived: with two active players, the second
    // entry lets the fade start while both may still be walking.
    ++m_enteredCount;
}

void HiddenAreaSeq::updateMoving() {
    // The same list serves both walks: towards the entry point before the teleport, towards the
    // exit point during the fade-in.
    const Vec2d& target = m_state == FadeIn ? m_exitPoint : m_entryPoint;
    u32 i = 0;
    while (i < m_movingPlayers.size()) {
        Actor* actor = AIUtils::getActor(m_movingPlayers[i]);
        if (!actor) {
            ++i;
            continue;
        }
        const Vec2d d = actor->get2DPos() - target;
        // Squared lengths are compared, which avoids a square root; ArrivalDistanceSq is therefore
        // a squared distance.
        if (d.x * d.x + d.y * d.y > ArrivalDistanceSq) {
            ++i;
            continue;
        }
        // Players arriving at the entry are held there for the fade. Those arriving at the exit
        // have finished and stay free to move.
        if (m_state != FadeIn)
            hiddenAreaStop(actor, true);
        Bor_EventResetMoveToPoint reset;
        actor->onEvent(&reset);
        m_movingPlayers.removeSwapLast(i); // the same index is examined again
    }
}

// The state changes even without a game manager; only the fade itself needs one.
void HiddenAreaSeq::startFadeOut() {
    m_state = FadeOut;
    if (Bor_GameManager* game = Bor_GameManager::get())
        game->startFade(hiddenAreaFade(*game), 0);
}

void HiddenAreaSeq::update(f32 dt) {
    switch (m_state) {
    case WaitForPlayersEntry:
        updateWaitForPlayersEntry(dt);
        break;
    case FadeOut:
        updateFadeOut(dt);
        break;
    case Wait:
        updateWait(dt);
        break;
    case FadeIn:
        updateFadeIn(dt);
        break;
    }
}

void HiddenAreaSeq::updateWaitForPlayersEntry(f32 dt) {
    // Clamped to exactly 0, which the equality test below depends on: with 0.01 s left and a step
    // of 0.016 s the timer becomes 0, not -0.006.
    m_timer = m_timer - dt > 0.f ? m_timer - dt : 0.f;
    updateMoving();
    Bor_GameManager* game = Bor_GameManager::get();
    if (m_timer == 0.f || (game && m_enteredCount == game->getNumActivePlayers()))
        startFadeOut();
}

void HiddenAreaSeq::updateFadeOut(f32) {
    // The fade can start before the last player reaches the entry point, so the walks go on behind
    // it.
    updateMoving();
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    if (!game || !game->isFadeOutFinished())
        return;
    Actor* exitDoor = AIUtils::getActor(m_exitDoor);
    if (!exitDoor) {
        // The exit door is gone: everyone is released where they stand,
        // and the screen comes back rather than staying black.
        for (u32 slot = 0; slot < game->getMaxPlayerCount(); ++slot)
            if (Actor* actor = hiddenAreaPlayerActor(*game, slot))
                hiddenAreaStop(actor, false);
        game->stopFade(0);
        m_finished = 1;
        return;
    }
    // 1, 2.
    queryDoorData(exitDoor);
    // From here on everything up to the timer happens in a single update, once the fade-out has
    // finished, so the jump is not seen.
    m_state = Wait;
    const f32 z = AIUtils::getSceneZFromPickable(exitDoor);
    // 3. The camera jumps with the players.
    game->setCurrentSceneReference(exitDoor->getScene());
    if (CameraControllerManager* cameras = CameraControllerManager::instance())
        cameras->teleport(Vec3d(m_entryPoint.x, m_entryPoint.y, exitDoor->getPos().z));
    // 4.
    Actor* last = nullptr;
    // Every active, living player is moved, including those who never entered when the wait ran
    // out.
    for (u32 slot = 0; slot < game->getMaxPlayerCount(); ++slot) {
        Actor* actor = hiddenAreaPlayerActor(*game, slot);
        if (!actor)
            continue;
        Vec3d at(m_entryPoint.x, m_entryPoint.y, z);
        // An actor with a forced depth keeps its own offset from the scene: at scene depth 2 with
        // a local depth of 0.5 it lands at 2.5.
        if (actor->isZForced())
            at.z += actor->getLocalInitialZ();
        // The detach goes out before the teleport, so the actor is told to let go of what it is
        // attached to before its position changes.
        EventDetach detach;
        actor->onEvent(&detach);
        EventTeleport teleport;
        teleport.m_position = at;
        teleport.m_angle = exitDoor->getAngle();
        teleport.m_forceMove = 0;
        actor->onEvent(&teleport);
        // Sent to all, because late or uncounted players may not have been stopped yet.
        // updateWait() releases them.
        hiddenAreaStop(actor, true);
        // Ends as the teleported player with the highest slot. The friendlies get one event naming
        // that player, not one per player.
        last = actor;
    }
    // 5. The rescued friendlies that follow through teleports are told.
    if (last) {
        Bor_EventTeleportUsed used(last->getRef(), exitDoor->getRef(), m_entryPoint);
        for (const Bor_GameManager::RescuedFriendly& entry : game->getLevelRescued()) {
            if (!entry.m_teleport)
                continue;
            if (Actor* friendly = AIUtils::getActor(entry.m_friendly))
                friendly->onEvent(&used);
        }
    }
    // 6.
    m_timer = m_waitTime;
}

void HiddenAreaSeq::updateWait(f32 dt) {
    m_timer -= dt;
    if (m_timer > 0.f)
        return;
    // Set before the manager is tested: with no manager, updateFadeIn() then finds an empty list
    // and ends the run.
    m_state = FadeIn;
    // Players who never reached the entry point are still listed. They have been teleported since,
    // and would otherwise be measured against the exit point.
    m_movingPlayers.clear();
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    game->stopFade(0);
    for (u32 slot = 0; slot < game->getMaxPlayerCount(); ++slot) {
        Actor* actor = hiddenAreaPlayerActor(*game, slot);
        if (!actor)
            continue;
        // The stop is lifted before the walk is ordered. m_stopPlayers is the exit door's flag by
        // now; when it is set, players are freed where they stand and nobody is listed.
        hiddenAreaStop(actor, false);
        if (!m_stopPlayers) {
            hiddenAreaMoveTo(actor, m_exitPoint);
            m_movingPlayers.add(actor->getRef());
        }
    }
}

void HiddenAreaSeq::updateFadeIn(f32 dt) {
    updateMoving();
    m_timer = m_timer - dt > 0.f ? m_timer - dt : 0.f;
    Bor_GameManager* game = Bor_GameManager::get();
    // Both the fade and the last walk must be over. When nobody was sent walking, the fade alone
    // decides.
    if ((!game || game->isFadeInFinished()) && m_movingPlayers.size() == 0)
        m_finished = 1;
}

// Releases the players whatever the state, so an early end leaves nobody held. The fade is stopped
// with 1 here, where the normal course of the run passes 0.
void HiddenAreaSeq::stop() {
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    for (u32 slot = 0; slot < game->getMaxPlayerCount(); ++slot)
        if (Actor* actor = hiddenAreaPlayerActor(*game, slot))
            hiddenAreaStop(actor, false);
    game->stopFade(1);
}

} // namespace ZOK
