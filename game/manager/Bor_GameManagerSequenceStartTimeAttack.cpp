/*
 * Flies the living players along timed paths to a checkpoint and then lets them go. start works
 * out the target and builds one path per player, update moves all of them on one shared timer, and
 * restorePlayers sends the releasing event both at the landing and on stop. The target has to be
 * known before any path is built, because each path ends there.
 */
#include "game/manager/Bor_GameManagerSequenceStartTimeAttack.h"

#include "core/Assert.h"
#include "engine/actors/Actor_Template.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/object/Pickable.h"
#include "game/events/Bor_LevelFlowEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/gameflow/CheckpointComponent.h"

namespace ZOK {

namespace {

typedef Bor_GameManagerSequenceStartTimeAttack TimeAttackSeq;

void sendTimeAttack(Actor* actor, bool start) {
    Bor_EventTriggerStartTimeAttack event;
    event.m_start = start ? 1 : 0;
    actor->onEvent(&event);
}

} // namespace

// Can be called again for a new run: timer, target and carried count are reset first, and the
// records in m_players are reused.
void TimeAttackSeq::start(f32 flightDuration) {
    // 1. A flight of negative time is one of no time.
    m_flightDuration = flightDuration > 0.f ? flightDuration : 0.f;
    m_timer = 0.f;
    m_finished = 0;
    m_targetPos = Vec3d(0.f, 0.f, 0.f);
    m_playerCount = 0;
    ++m_startCount;
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    if (!game)
        return;
    // 2. The landing spot: the first checkpoint's spawn spot.
    if (Actor* checkpoint = game->getFirstCheckpoint(game->getCurrentMap())) {
        game->setCurrentSceneReference(checkpoint->getScene());
        if (const CheckpointComponent* component = checkpoint->GetComponent<CheckpointComponent>()) {
            const u32 main = game->getMainIndexPlayer();
            // A main index of 0xFFFFFFFF is replaced by 0, so a valid spawn index is asked for.
            const Vec2d spawn = component->getPlayerSpawnPos(main == 0xFFFFFFFFu ? 0u : main);
            m_targetPos = Vec3d(spawn.x, spawn.y, AIUtils::getSceneZFromPickable(checkpoint));
        }
    }
    // 3.
    for (u32 slot = 0; slot < game->getMaxPlayerCount() && m_playerCount < MaxCarried; ++slot) {
        Actor* actor = getLivingPlayerActor(slot);
        if (!actor)
            continue;
        // The path first: the hero answers the start event with a stop
        // that zeroes his speed, and a running one carries on his way.
        setupPlayer(m_players[m_playerCount++], slot, actor);
        sendTimeAttack(actor, true);
    }
}

void TimeAttackSeq::setupPlayer(PlayerInfo& info, u32, Actor* actor) {
    info.m_actor = ActorRef(actor);
    info.m_path.clear();
    // The speed is asked of the actor by a query event that he fills in during the call.
    EventQueryPhysicsData query;
    actor->onEvent(&query);
    const Vec2d speed = query.getSpeed();
    const Vec3d& at = actor->getPos();
    info.m_path.AddSplinePoint(at, Spline::interp_spline, 0.f);
    // The speed is added as one second's travel. At speed (4, 0) with a flight of 2 s, the path
    // passes 4 units ahead at 0.5 s and reaches the target at 2 s. A slower player flies straight
    // from his position.
    if (speed.x * speed.x + speed.y * speed.y > MovingSpeedSq)
        info.m_path.AddSplinePoint(at + Vec3d(speed.x, speed.y, 0.f), Spline::interp_spline, 0.25f * m_flightDuration);
    // The template's depth offset, whether or not the template forces it.
    Vec3d target = m_targetPos;
    if (const Actor_Template* tpl = actor->getTemplate())
        target.z += tpl->getForcedDepth();
    info.m_path.AddSplinePoint(target, Spline::interp_spline, m_flightDuration);
    info.m_startPos = at;
}

void TimeAttackSeq::update(f32 dt) {
    // 1.
    m_timer = m_timer + dt < m_flightDuration ? m_timer + dt : m_flightDuration;
    // 2. A carried actor that is gone is skipped.
    for (u32 i = 0; i < m_playerCount; ++i) {
        Actor* actor = m_players[i].m_actor.getActor();
        if (!actor)
            continue;
        // Starts from the actor's own position, so he has a valid place even if the path writes
        // nothing.
        Vec3d pos = actor->getPos();
        m_players[i].m_path.GetInterpolatedAtTime(m_timer, pos);
        actor->setPos(pos);
    }
    // 3.
    if (m_timer == m_flightDuration) {
        restorePlayers();
        m_finished = 1;
        ++m_landedCount;
    }
}

void TimeAttackSeq::restorePlayers() {
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    for (u32 slot = 0; slot < game->getMaxPlayerCount(); ++slot)
        if (Actor* actor = getLivingPlayerActor(slot))
            sendTimeAttack(actor, false);
}

} // namespace ZOK
