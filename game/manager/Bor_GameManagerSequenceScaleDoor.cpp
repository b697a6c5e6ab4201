// The scale doors' runs: each entry pulled in by a damped spring, the
// players rescaled once everybody is inside, faded back in and pushed out
// to the exit point.
#include "core/math/Color.h"
#include "engine/display/PhysComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventShow.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/events/GameplayEvents.h"

namespace ZOK {

namespace {

typedef Bor_GameManagerSequenceScaleDoor ScaleDoorSeq;

// The colour is fixed at white, so only the opacity and the time taken to reach it differ between
// calls.
void scaleDoorShow(Actor* actor, f32 alpha, f32 time) {
    EventShow show(alpha, time);
    show.setColor(Color(1.f, 1.f, 1.f, 1.f));
    actor->onEvent(&show);
}

void scaleDoorTrail(Actor* actor, bool on) {
    EventTrail trail;
    trail.setColor(Color(1.f, 1.f, 1.f, 1.f));
    trail.setStart(on ? 1 : 0);
    actor->onEvent(&trail);
}

void scaleDoorStop(Actor* actor, bool stop) {
    EventStopPlayer event;
    event.setStop(stop ? 1 : 0);
    actor->onEvent(&event);
}

} // namespace

void ScaleDoorSeq::start(ActorRef door, ActorRef player, f32 targetScale, int group, const Vec2d& exitPoint,
                         f32 gatherTime, f32 springStiffness, f32 springDamping) {
    m_finished = 0;
    // 1. A group run takes nobody else's door.
    if (!m_runs.empty() && m_runs[0].m_group) {
        // A group run is the only one in the list, because starting it clears the others. While it
        // lasts, a player at its door joins it and a start for another door is ignored, leaving
        // the spring values unchanged.
        if (door == m_runs[0].m_door)
            setPlayerGoIn(m_runs[0], player);
        return;
    }
    DoorRun run;
    run.m_door = door;
    run.m_exitPoint = exitPoint;
    run.m_targetScale = targetScale;
    run.m_group = group ? 1 : 0;
    if (group) {
        // 2. Every living player takes part; the others' runs go.
        m_runs.clear();
        run.m_gatherTimer = gatherTime;
        if (Bor_GameManager* game = Bor_GameManager::get())
            for (u32 slot = 0; slot < game->getMaxPlayerCount() && run.m_entryCount < 4; ++slot) {
                const Bor_Player* p = game->getBorPlayer(slot);
                if (!p || !p->isActive() || p->m_dying)
                    continue;
                // Slots whose actor does not resolve take no entry. The list is filled from the
                // front, so an entry's index is not the player's slot.
                if (Actor* actor = p->getCurrentActorObject())
                    run.m_entries[run.m_entryCount++].m_player = ActorRef(actor);
            }
    }
    // 3.
    m_runs.push_back(run);
    // The player who used the door goes in at once. In a group run, the entries still Outside
    // follow when the gather time ends or when they use the door themselves.
    setPlayerGoIn(m_runs.back(), player);
    // 4.
    m_springStiffness = springStiffness;
    // The spring values belong to the sequence, not to the run: a later start changes them for
    // runs already under way.
    m_springDamping = springDamping;
}

// Reuses the player's entry if there is one, otherwise takes the next free one. A run holds 4
// entries, and a further player is left untouched: neither hidden nor stopped.
void ScaleDoorSeq::setPlayerGoIn(DoorRun& run, ActorRef player) {
    Entry* entry = nullptr;
    for (u32 i = 0; i < run.m_entryCount && !entry; ++i)
        if (run.m_entries[i].m_player == player)
            entry = &run.m_entries[i];
    if (!entry) {
        if (run.m_entryCount >= 4)
            return;
        entry = &run.m_entries[run.m_entryCount++];
        entry->m_player = player;
    }
    entry->m_state = PulledIn;
    if (Actor* actor = player.getActor()) {
        scaleDoorShow(actor, 0.f, 0.25f);
        scaleDoorTrail(actor, true);
        scaleDoorStop(actor, true);
    }
}

void ScaleDoorSeq::updateDoorSeq(DoorRun& run, f32 dt) {
    const Actor* door = run.m_door.getActor();
    if (!door)
        return;
    // Clamped to exactly 0 for the equality test below.
    run.m_gatherTimer = run.m_gatherTimer - dt > 0.f ? run.m_gatherTimer - dt : 0.f;
    bool atRest = true;
    for (u32 i = 0; i < run.m_entryCount; ++i) {
        Entry& entry = run.m_entries[i];
        Actor* actor = entry.m_player.getActor();
        if (!actor)
            continue; // gone: at rest
        if (entry.m_state == Outside) {
            if (run.m_gatherTimer == 0.f)
                setPlayerGoIn(run, entry.m_player);
            // An entry sent in just now starts moving on the next update, so the run cannot count
            // as at rest yet.
            atRest = false;
            continue;
        }
        // Entries already at rest are left alone and do not hold the run back; they wait for the
        // others.
        if (entry.m_state != PulledIn && entry.m_state != PushedOut)
            continue;
        const Vec2d target = entry.m_state == PulledIn ? door->get2DPos() : run.m_exitPoint;
        PhysComponent* phys = actor->GetComponent<PhysComponent>();
        const Vec2d v = phys ? phys->getSpeed() : Vec2d(0.f, 0.f);
        const Vec2d p = actor->get2DPos();
        // The new speed is computed first and then used for the position, which keeps the spring
        // steadier than using the old one. With stiffness 100, damping 10, a step of 0.01 s and a
        // target 1 unit away, a still actor gets speed 1 and moves 0.01; the next step gives speed
        // 1.89 and position 0.0289.
        const Vec2d v2 = v + ((target - p) * m_springStiffness - v * m_springDamping) * dt;
        const Vec2d p2 = p + v2 * dt;
        EventTeleport teleport;
        teleport.m_position = Vec3d(p2.x, p2.y, actor->getPos().z);
        teleport.m_angle = 0.f;
        teleport.m_forceMove = 0;
        actor->onEvent(&teleport);
        // The speed is carried to the next update by the component. Without one, each update
        // starts again from zero.
        if (phys)
            phys->setSpeed(v2);
        const Vec2d d = p2 - target;
        // A squared distance, measured from the new position.
        if (d.x * d.x + d.y * d.y < RestDistanceSq) {
            if (entry.m_state == PushedOut)
                scaleDoorTrail(actor, false);
            entry.m_state = AtRest;
        } else {
            atRest = false;
        }
    }
    if (!atRest)
        return;
    if (run.m_state == Entering) {
        // Everybody is inside: rescaled, shown again and pushed out.
        for (u32 i = 0; i < run.m_entryCount; ++i) {
            if (Actor* actor = run.m_entries[i].m_player.getActor()) {
                // Scaled from the initial size, not the current one, so doors do not add up: with
                // an initial scale of 1, a target of 0.5 gives 0.5 however often it is used.
                actor->setScale(actor->getWorldInitialScale() * run.m_targetScale);
                scaleDoorShow(actor, 1.f, 0.2f);
            }
            // Set for missing actors too; they are skipped during the push and never delay the
            // end.
            run.m_entries[i].m_state = PushedOut;
        }
        run.m_state = Exiting;
    } else if (run.m_state == Exiting) {
        // Controls come back only when all have reached the exit point. The trails were already
        // turned off one by one on arrival.
        run.m_state = Done;
        for (u32 i = 0; i < run.m_entryCount; ++i)
            if (Actor* actor = run.m_entries[i].m_player.getActor())
                scaleDoorStop(actor, false);
    }
}

void ScaleDoorSeq::releaseRun(DoorRun& run) {
    for (u32 i = 0; i < run.m_entryCount; ++i) {
        // An Outside entry was never hidden or stopped by this run, so there is nothing to give
        // back.
        if (run.m_entries[i].m_state == Outside)
            continue;
        if (Actor* actor = run.m_entries[i].m_player.getActor()) {
            scaleDoorStop(actor, false);
            scaleDoorTrail(actor, false);
            // A time of 0 brings the actor back without a fade.
            scaleDoorShow(actor, 1.f, 0.f);
        }
    }
}

// Closes the gaps in place while it goes through the runs: with A, B and C where B ends, C moves
// to index 1 and the list is cut to two. kept never exceeds i, so no run is overwritten before it
// has been updated.
void ScaleDoorSeq::update(f32 dt) {
    u32 kept = 0;
    for (u32 i = 0; i < m_runs.size(); ++i) {
        DoorRun& run = m_runs[i];
        if (!run.m_door.getActor()) {
            // The door is gone: its run could never end, and its players
            // would stay stopped and invisible.
            releaseRun(run);
            continue;
        }
        updateDoorSeq(run, dt);
        if (run.m_state == Done)
            continue;
        if (kept != i)
            m_runs[kept] = run;
        ++kept;
    }
    m_runs.resize(kept);
    m_finished = m_runs.empty() ? 1 : 0;
}

// The players are released before the list is cleared, since the runs hold the only references to
// them here. With the list empty, the next start() is not held back by an old group run.
void ScaleDoorSeq::stop() {
    for (DoorRun& run : m_runs)
        releaseRun(run);
    m_runs.clear();
}

} // namespace ZOK
