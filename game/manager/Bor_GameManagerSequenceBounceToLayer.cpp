/*
 * While one player bounces to another layer, flies up to MaxCarried other living players to spots
 * fanned around the target. start stops and hides them and gives each a three-point spline through
 * the bouncing player's position. update moves them along it by one shared timer while the end
 * point follows the target. When the timer reaches the flight duration, the players are released
 * and shown again and the sequence finishes.
 */
#include "game/manager/Bor_GameManagerSequenceBounceToLayer.h"

#include <cmath>

#include "core/math/Color.h"
#include "engine/events/EventShow.h"
#include "engine/object/Pickable.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"

namespace ZOK {

namespace {

typedef Bor_GameManagerSequenceBounceToLayer Seq;

void sendTrail(Actor* actor, bool on) {
    EventTrail trail;
    trail.setColor(Color(1.f, 1.f, 1.f, 1.f));
    trail.setStart(on ? 1 : 0);
    actor->onEvent(&trail);
}

// The same event stops and releases a player, so each stop sent by start relies on the release in
// restorePlayers.
void sendStop(Actor* actor, bool stop) {
    EventStopPlayer event;
    event.setStop(stop ? 1 : 0);
    actor->onEvent(&event);
}

} // namespace

void Seq::start(Actor* bouncingPlayer, ObjectRef target, const Vec2d& targetOffset, f32 spreadRadius,
                f32 flightDuration, f32 spreadAngleStep) {
    // 1.
    m_bouncingPlayer = bouncingPlayer ? bouncingPlayer->getRef() : ObjectRef();
    m_target = target;
    m_targetOffset = targetOffset;
    m_spreadRadius = spreadRadius;
    // A negative duration becomes zero, and the first update then ends the flight at once.
    m_flightDuration = flightDuration > 0.f ? flightDuration : 0.f;
    m_spreadAngleStep = spreadAngleStep;
    m_timer = 0.f;
    m_finished = 0;
    m_playerCount = 0;
    ++m_startCount;
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    // 2. The target's scene becomes the current one.
    if (Pickable* pickable = DynamicCast<Pickable>(target.getObject()))
        game->setCurrentSceneReference(pickable->getScene());
    // 3. Every other living player, at most four of them.
    for (u32 slot = 0; slot < game->getMaxPlayerCount() && m_playerCount < MaxCarried; ++slot) {
        Actor* actor = getLivingPlayerActor(slot);
        if (!actor || actor == bouncingPlayer)
            continue;
        EventDetach detach;
        detach.setPolyline(ObjectRef());
        detach.setEdgeIndex(0xFFFFFFFFu);
        actor->onEvent(&detach);
        sendStop(actor, true);
        sendTrail(actor, true);
        EventShow hide(0.f, 0.25f);
        actor->onEvent(&hide);
        // The count is raised before setupPlayer, since getTargetPoint reads it and must count
        // this player too.
        PlayerInfo& info = m_players[m_playerCount++];
        setupPlayer(info, slot, actor, bouncingPlayer);
        ++m_carriedTotal;
    }
}

void Seq::setupPlayer(PlayerInfo& info, u32 index, Actor* actor, Actor* bouncingPlayer) {
    info.m_actor = ActorRef(actor);
    info.m_path.clear();
    const Vec3d& at = actor->getPos();
    info.m_path.AddSplinePoint(at, Spline::interp_spline, 0.f);
    // The path reaches the bouncing player after a quarter of the flight: for a duration of 2 the
    // three times are 0, 0.5 and 2. Without a bouncing player the second point repeats the actor's
    // own position.
    info.m_path.AddSplinePoint(bouncingPlayer ? bouncingPlayer->getPos() : at, Spline::interp_spline,
                               0.25f * m_flightDuration);
    // This end point is provisional; update replaces it every frame, using the final player count
    // and the place in m_players.
    info.m_path.AddSplinePoint(getTargetPoint(index, actor), Spline::interp_spline, m_flightDuration);
    info.m_startPos = at;
}

Vec3d Seq::getTargetPoint(u32 index, const Actor* actor) const {
    // 1. The centre of the landing spots.
    Vec3d centre(0.f, 0.f, 0.f);
    // A target that does not resolve leaves the centre at the origin.
    if (Pickable* target = DynamicCast<Pickable>(m_target.getObject()))
        centre = Vec3d(target->getPos().x + m_targetOffset.x, target->getPos().y + m_targetOffset.y,
                       AIUtils::getSceneZFromPickable(target));
    // 2. Fanned around the centre: one spot straight up for an odd count.
    const u32 n = m_playerCount;
    const f32 i = f32(index);
    f32 a;
    // Angles are in radians from straight up, positive towards negative x, and even indices are
    // negated. With three players and a step of 0.5 they are 0, 0.5 and -1.
    if (n % 2 == 1)
        a = index == 0 ? 0.f : i * m_spreadAngleStep;
    else
        a = (i + 1.f) * m_spreadAngleStep;
    if (index % 2 == 0)
        a = -a;
    // 3, 4.
    Vec3d spot = centre + Vec3d(-std::sin(a), std::cos(a), 0.f) * m_spreadRadius;
    if (actor && actor->isZForced())
        spot.z += actor->getLocalInitialZ();
    return spot;
}

void Seq::update(f32 dt) {
    // 1.
    m_timer = m_timer + dt < m_flightDuration ? m_timer + dt : m_flightDuration;
    // 2. The last point follows the target; a carried actor that is gone
    // is skipped.
    for (u32 i = 0; i < m_playerCount; ++i) {
        PlayerInfo& info = m_players[i];
        Actor* actor = info.m_actor.getActor();
        if (!actor)
            continue;
        // Index 2 is the last of the three points added by setupPlayer, so the number and order of
        // points there must match.
        info.m_path.setSplinePointAt(getTargetPoint(i, actor), Spline::interp_spline, m_flightDuration, 2);
        Vec3d pos = actor->getPos();
        info.m_path.GetInterpolatedAtTime(m_timer, pos);
        actor->setPos(pos);
    }
    // 3.
    if (m_timer == m_flightDuration) {
        restorePlayers();
        m_finished = 1;
    }
}

void Seq::restorePlayers() {
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    const Actor* bouncing = AIUtils::getActor(m_bouncingPlayer);
    // Walks the player slots rather than m_players, so it also reaches living players that start
    // did not carry, and passes over carried ones that have since died.
    for (u32 slot = 0; slot < game->getMaxPlayerCount(); ++slot) {
        Actor* actor = getLivingPlayerActor(slot);
        // The reference is compared as well as the pointer, which still excludes the bouncing
        // player when its reference did not resolve to an actor.
        if (!actor || actor == bouncing || (m_bouncingPlayer.isValid() && actor->getRef() == m_bouncingPlayer))
            continue;
        sendStop(actor, false);
        sendTrail(actor, false);
        EventShow show(1.f, 0.f);
        actor->onEvent(&show);
    }
}

} // namespace ZOK
