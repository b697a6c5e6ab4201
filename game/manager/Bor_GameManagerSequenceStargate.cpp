/*
 * Drives a group of players from a gate through a chain of linked nodes, as a two-state machine
 * stepped by update. start collects the living players and hands each a spot on a ring; their
 * reports come back through onEvent, which marks or drops entries of m_players. Once all remaining
 * entries have finished, one spline leg per player is built from m_currentNode and sent out, and
 * this repeats after a teleport. m_tripEnded, set while a leg is built or when a teleport leads
 * nowhere, makes the next full arrival the landing. An empty player list finishes the sequence
 * from either state.
 */
#include "game/manager/Bor_GameManagerSequenceStargate.h"

#include <cmath>

#include "core/Assert.h"
#include "core/math/Color.h"
#include "core/math/MathConstants.h"
#include "engine/actors/Actor_Template.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/display/AfterFxHandler.h"
#include "engine/object/Pickable.h"
#include "game/doors/Bor_StargateNodeComponent.h"
#include "game/events/Bor_StargateEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/gameflow/AABBPrefetchComponent.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

namespace {

typedef Bor_GameManagerSequenceStargate StargateSeq;

// Null at any missing step (no actor, no node component), so a caller can pass an end point and
// test only the result.
const Bor_StargateNodeComponent_Template* nodeTemplateOf(const Actor* actor) {
    const Bor_StargateNodeComponent* node = actor ? actor->GetComponent<Bor_StargateNodeComponent>() : nullptr;
    return node ? node->getNodeTemplate() : nullptr;
}

bool isStargateNode(const Actor* actor) { return actor && actor->GetComponent<Bor_StargateNodeComponent>() != nullptr; }

// The first child actor of the actor's links that passes the test; null
// without links.
template <class F>
Actor* firstLinkedActor(const Actor* owner, F&& accept) {
    const LinkComponent* links = owner ? owner->GetComponent<LinkComponent>() : nullptr;
    if (!links)
        return nullptr;
    // Children are tried in link order, and one whose path does not resolve to an Actor is skipped
    // rather than ending the search.
    for (const ChildEntry& child : links->getChildren())
        if (Actor* actor = DynamicCast<Actor>(links->getChildObject(child.getPath())))
            if (accept(actor))
                return actor;
    return nullptr;
}

void sendUse(Actor* actor, i32 stage, const Spline* path, const Vec3d& first, const Vec3d& second, i32 lastLeg) {
    Bor_EventStargateUse use;
    use.m_stage = stage;
    // The path is assigned into the event's own member, so the caller can rebuild its one kept
    // spline for the next player. Stages without a path pass null and leave the event's path as
    // constructed.
    if (path)
        use.m_path = *path;
    use.m_firstPos = first;
    use.m_secondPos = second;
    use.m_value = lastLeg;
    actor->onEvent(&use);
}

void startScreenFade(bool toBlack, f32 duration) {
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    if (!game)
        return;
    // Both colours are black and differ in alpha alone, so the fade changes only how much of the
    // picture is covered.
    const Color clear(0.f, 0.f, 0.f, 0.f), black(0.f, 0.f, 0.f, 1.f);
    if (toBlack)
        game->getAfterFxHandler().startFade(clear, black, duration, 0);
    else
        game->getAfterFxHandler().startFade(black, clear, duration, 1);
}

CameraControllerManager* stargateCameras() {
    CameraControllerManager* cameras = CameraControllerManager::instance();
    ZOK_ASSERT_MSG(cameras, "the game's managers make the camera manager");
    return cameras;
}

// Shifts x and y only and keeps the node's depth, so the players hold their ring formation around
// each node they pass.
Vec3d nodeSpotOffset(const Vec3d& at, const Vec2d& offset) { return Vec3d(at.x + offset.x, at.y + offset.y, at.z); }

} // namespace

StargateSeq::Bor_GameManagerSequenceStargate() { m_players.reserve(4); }

void StargateSeq::start(ActorRef gate, const Vec3d& position, f32 speed, f32 waitTime, f32 startRadius,
                        f32 startAngleStep, f32 startDepthOffset, f32 approachTimeFactor, const Vec3d& cameraOffset) {
    m_gatePosition = position;
    m_speed = speed;
    m_waitTime = waitTime;
    m_startRadius = startRadius;
    m_startAngleStep = startAngleStep;
    m_startDepthOffset = startDepthOffset;
    m_approachTimeFactor = approachTimeFactor;
    m_cameraOffset = cameraOffset;
    m_state = TakeOff;
    m_timer = 0.f;
    m_flightTime = 0.f;
    m_prefetchWait = 0.f;
    m_finished = 0;
    // Having the current node equal the gate is what makes setPlayerSpline build the approach from
    // each hero's own position on the first leg.
    m_gate = m_currentNode = gate;
    clearPrefetch();
    m_tripEnded = m_fadeOutPending = m_fadeInPending = 0;
    m_fadeDuration = m_fadeTimer = 0.f;
    m_players.clear();
    ++m_startCount;
    if (Actor* gateActor = gate.getActor()) {
        Bor_EventTriggerStargate used;
        gateActor->onEvent(&used);
    }
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    if (!game)
        return;
    // The actors are gathered before any entry is set up, because the ring layout depends on the
    // final number of players.
    Actor* actors[Bor_GameManager::MaxPlayers] = {};
    u32 count = 0;
    for (u32 slot = 0; slot < game->getMaxPlayerCount() && count < Bor_GameManager::MaxPlayers; ++slot)
        if (Actor* actor = getLivingPlayerActor(slot))
            actors[count++] = actor;
    // Rescued friends do not follow through a star gate.
    game->clearRescuedFriendlies();
    // The size must be set before the loop: calculateStartPosForPlayer reads it to choose between
    // the even and the odd layout. With no living player the list stays empty and the next update
    // finishes the sequence.
    m_players.resize(count);
    for (u32 i = 0; i < count; ++i)
        setupPlayer(i, actors[i], position, speed);
}

// Angle 0 is straight above the gate, and a positive angle lies towards lower x. With a step of
// 0.3, three players get 0, 0.3 and -0.6, while four get -0.3, 0.6, -0.9 and 1.2. At radius 4, the
// angle -0.3 puts the spot about 1.18 right of the gate and 3.82 above it. Depth comes from the
// actor, or from the gate position when there is none.
void StargateSeq::calculateStartPosForPlayer(u32 index, const Actor* actor, const Vec3d& position, Vec3d& out) const {
    const u32 n = u32(m_players.size());
    const f32 i = f32(index);
    f32 angle;
    if (n % 2 == 0)
        angle = index % 2 == 0 ? -(m_startAngleStep * (i + 1.f)) : m_startAngleStep * (i + 1.f);
    else
        angle = index == 0 ? 0.f : index % 2 == 0 ? -(m_startAngleStep * i) : m_startAngleStep * i;
    const f32 depth = actor ? actor->getPos().z : position.z;
    out = Vec3d(position.x - m_startRadius * std::sin(angle), position.y + m_startRadius * std::cos(angle),
                depth + m_startDepthOffset);
}

void StargateSeq::setupPlayer(u32 index, Actor* actor, const Vec3d& position, f32) {
    Vec3d spot;
    calculateStartPosForPlayer(index, actor, position, spot);
    ActorInfo& info = m_players[index];
    info.m_actor = ActorRef(actor);
    info.m_stage = Stage_TakingPosition;
    // Kept for the whole flight: the same offset is added to every later path point, so the ring
    // spot also sets the player's place in the formation.
    info.m_offset = Vec2d(spot.x - position.x, spot.y - position.y);
    sendUse(actor, Use_TakePosition, nullptr, spot, position, 0);
}

// Reports from actors not in the list are ignored. The stage is not compared with the one asked
// for, so any report without the left flag marks the entry finished.
void StargateSeq::onEvent(Event* event) {
    const Bor_EventStargateStageFinished* finished = DynamicCast<Bor_EventStargateStageFinished>(event);
    if (!finished)
        return;
    const ActorRef sender(finished->getSender());
    for (u32 i = 0; i < u32(m_players.size()); ++i) {
        if (m_players[i].m_actor != sender)
            continue;
        if (finished->m_value1)
            m_players.erase(m_players.begin() + i);
        else
            m_players[i].m_stage = Stage_Finished;
        // Returning right after the match also means that the loop never goes on over a list whose
        // indices the erase has shifted.
        return;
    }
}

void StargateSeq::update(f32 dt) {
    if (m_players.empty()) {
        m_finished = 1;
        return;
    }
    if (m_state == TakeOff)
        updateTakeOff(dt);
    else
        updateTravel(dt);
}

// True for an empty list as well; update returns before reaching the callers in that case, so an
// empty group does not count as arrived.
bool StargateSeq::allPlayersAtStage(i32 stage) const {
    for (const ActorInfo& info : m_players)
        if (info.m_stage != stage)
            return false;
    return true;
}

// The wait counts only time with everyone in position: a single unfinished entry sets it back to
// 0. With a wait of 2 seconds, take-off comes once 2 unbroken seconds have added up.
void StargateSeq::updateTakeOff(f32 dt) {
    if (!allPlayersAtStage(Stage_Finished)) {
        m_timer = 0.f;
        return;
    }
    m_timer += dt;
    if (m_timer < m_waitTime)
        return;
    m_state = Travel;
    m_timer = 0.f;
    preparePlayersTrip();
    if (CameraControllerManager* cameras = stargateCameras())
        cameras->startCameraSequence(m_gatePosition + m_cameraOffset, CameraBlendIn, std::fabs(m_cameraOffset.z), 1,
                                     CameraFocale);
}

Actor* StargateSeq::getNextNode(const Actor* node) const {
    // The gate is admitted by reference because it may carry no node component. An end point is
    // neither, so the chain stops there even if it has links of its own.
    if (!node || (!isStargateNode(node) && node->getRef() != m_gate.getObjectRef()))
        return nullptr;
    if (Actor* next = firstLinkedActor(node, [](const Actor* child) { return isStargateNode(child); }))
        return next;
    return firstLinkedActor(node, [](const Actor*) { return true; });
}

f32 StargateSeq::legTime(f32 distance) const {
    // A speed of 0 or less (or not a number) flies every leg in no time.
    if (!(m_speed > 0.f))
        return 0.f;
    return distance / m_speed;
}

// Point times add up along the chain. From 5 units away at speed 10 with an approach factor of 3,
// the gate is reached at 1.5 s; a node 20 units further with a time factor of 1 follows at 3.5 s.
void StargateSeq::setPlayerSpline(Actor* actor, ActorInfo& info, int advance, Spline& path) {
    path.clear();
    f32 t = 0.f;
    Vec3d from;
    // 1.
    Actor* current = m_currentNode.getActor();
    if (m_currentNode == m_gate) {
        path.AddSplinePoint(actor->getPos(), Spline::interp_spline, 0.f);
        t = m_approachTimeFactor * legTime((m_gatePosition - actor->getPos()).norm());
        // A negative factor from the data would send the path back in time.
        t = t > 0.f ? t : 0.f;
        path.AddSplinePoint(m_gatePosition, Spline::interp_spline, t);
        from = m_gatePosition;
    } else {
        if (!current) {
            m_tripEnded = 1;
            return;
        }
        path.AddSplinePoint(nodeSpotOffset(current->getPos(), info.m_offset), Spline::interp_spline, 0.f);
        from = current->getPos();
    }
    // With nothing to fly to, the path keeps just the points added so far and the trip is marked
    // as ended, so the next full arrival leads to the landing.
    Actor* next = getNextNode(current);
    if (!next) {
        m_tripEnded = 1;
        return;
    }
    // 3.
    Actor* reached = nullptr;
    bool lastPoint = false;
    // A chain that loops back on itself stops after MaxPathPoints.
    while (next && !lastPoint && path.GetNumPoints() < MaxPathPoints) {
        Vec3d to = nodeSpotOffset(next->getPos(), info.m_offset);
        const bool node = isStargateNode(next);
        const Bor_StargateNodeComponent_Template* tpl = nodeTemplateOf(next);
        if (tpl && tpl->isTeleport()) {
            m_fadeOutPending = 1;
            m_fadeInPending = 0;
            m_fadeDuration = tpl->m_fadeDuration;
            lastPoint = true;
        } else if (!node) {
            // The end point takes its depth from the scene instead of its own position, plus the
            // hero's forced depth where his template asks for it, so he lands on the layer he
            // plays on.
            to.z = AIUtils::getSceneZFromPickable(next);
            if (const Actor_Template* actorTpl = actor->getTemplate())
                if (actorTpl->isDepthForced())
                    to.z += actorTpl->getForcedDepth();
            m_tripEnded = 1;
            lastPoint = true;
        }
        f32 leg = legTime((to - from).norm());
        if (tpl)
            leg *= tpl->m_timeFactor;
        // A negative time factor adds no time, which keeps the point times from running backwards.
        t += leg > 0.f ? leg : 0.f;
        path.AddSplinePoint(to, Spline::interp_spline, t);
        from = to;
        reached = next;
        if (lastPoint) {
            // The fade has to start one fade length before arrival: arriving at 3.5 s with a fade
            // of 0.5 s sets the timer to 3 s. A fade longer than the leg starts at once.
            if (tpl && tpl->isTeleport())
                m_fadeTimer = t - m_fadeDuration > 0.f ? t - m_fadeDuration : 0.f;
            break;
        }
        next = getNextNode(next);
    }
    // A chain that stops without an end point ends the flight all the same.
    if (!lastPoint)
        m_tripEnded = 1;
    // 4.
    if (advance && reached) {
        m_currentNode = ActorRef(reached);
        findCurrentPrefetch();
    }
}

void StargateSeq::preparePlayersTrip() {
    const u32 count = u32(m_players.size());
    // The second bound is needed because a hero may answer the event with the left flag, and
    // onEvent then shortens the list during this loop.
    for (u32 i = 0; i < count && i < u32(m_players.size()); ++i) {
        ActorInfo& info = m_players[i];
        Actor* actor = info.m_actor.getActor();
        if (!actor)
            continue;
        // Set before the event goes out, so that a report sent back during the call is not
        // overwritten by the flying stage.
        info.m_stage = Stage_Flying;
        setPlayerSpline(actor, info, i + 1 == count ? 1 : 0, m_legPath);
        // m_tripEnded is read after the spline is built, since building it is what finds out
        // whether this leg is the last.
        sendUse(actor, Use_Fly, &m_legPath, Vec3d(), Vec3d(), m_tripEnded);
    }
}

void StargateSeq::updateTravel(f32 dt) {
    // 1.
    updateFade(dt);
    // 2. The camera on the players' centre.
    Vec3d centre(0.f, 0.f, 0.f);
    u32 resolved = 0;
    // Entries whose actor no longer resolves are left out of both sum and count. Two players at x
    // 2 and 6 centre the camera on 4, and with none resolved it stays where it was.
    for (const ActorInfo& info : m_players)
        if (const Actor* actor = info.m_actor.getActor()) {
            centre = centre + actor->getPos();
            ++resolved;
        }
    if (resolved)
        if (CameraControllerManager* cameras = stargateCameras())
            cameras->setCameraSequencePosition(centre * (1.f / f32(resolved)) + m_cameraOffset, MTH_HUGE);
    // 3.
    if (allPlayersAtStage(Stage_Finished)) {
        if (m_tripEnded) {
            clearPrefetch();
            m_timer += dt;
            if (m_timer < m_waitTime)
                return;
            m_finished = 1;
            m_timer = 0.f;
            if (CameraControllerManager* cameras = stargateCameras())
                cameras->stopCameraSequence(CameraBlendOutLanded);
            ++m_landedCount;
            m_lastLandedPlayers = u32(m_players.size());
            for (const ActorInfo& info : m_players)
                if (Actor* actor = info.m_actor.getActor())
                    sendUse(actor, Use_Leave, nullptr, Vec3d(), Vec3d(), 0);
        } else if (!updateTeleport(dt)) {
            startScreenFade(false, m_fadeDuration);
            m_fadeInPending = m_fadeOutPending = 0;
            m_fadeTimer = 0.f;
            // No node is linked to the teleport, so the screen is cleared here and the following
            // frames run the landing wait instead of another leg.
            m_tripEnded = 1;
        }
        return;
    }
    // 4.
    m_flightTime += dt;
}

void StargateSeq::updateFade(f32 dt) {
    if (!m_fadeOutPending && !m_fadeInPending)
        return;
    // A fade due at once (no time left before it) starts now: waiting for
    // a timer of 0 would leave the screen clear on the teleport, or black
    // for good after it.
    if (m_fadeTimer > 0.f) {
        m_fadeTimer -= dt;
        if (m_fadeTimer > 0.f)
            return;
    }
    m_fadeTimer = 0.f;
    // A pending fade-out goes to black; otherwise it is the fade-in. Both flags are then cleared,
    // so each fade starts once.
    startScreenFade(m_fadeOutPending != 0, m_fadeDuration);
    m_fadeOutPending = m_fadeInPending = 0;
}

bool StargateSeq::updateTeleport(f32 dt) {
    if (waitPrefetch() && m_prefetchWait < MaxPrefetchWait) {
        m_prefetchWait += dt;
        return true;
    }
    Actor* linked =
        firstLinkedActor(m_currentNode.getActor(), [](const Actor* child) { return isStargateNode(child); });
    if (!linked)
        return false;
    const Bor_StargateNodeComponent_Template* tpl = nodeTemplateOf(linked);
    m_fadeInPending = 1;
    m_fadeOutPending = 0;
    m_fadeTimer = tpl ? tpl->m_fadeInDelay : 0.f;
    m_fadeDuration = tpl ? tpl->m_fadeDuration : 0.f;
    // The linked node becomes current before the legs are built, so each new path starts at that
    // node and carries the players across the gap.
    m_currentNode = ActorRef(linked);
    preparePlayersTrip();
    return true;
}

// Runs while the leg to the current node is being built, not on arrival, and restarts the wait
// limit for that node.
void StargateSeq::findCurrentPrefetch() {
    clearPrefetch();
    m_prefetchWait = 0.f;
    if (Actor* prefetcher = firstLinkedActor(m_currentNode.getActor(), [](const Actor* child) {
            return child->GetComponent<AABBPrefetchComponent>() != nullptr;
        }))
        m_prefetch.setActor(prefetcher->getRef());
}

bool StargateSeq::waitPrefetch() const {
    const Actor* actor = DynamicCast<Actor>(m_prefetch.getActor().getObject());
    const AABBPrefetchComponent* prefetch = actor ? actor->GetComponent<AABBPrefetchComponent>() : nullptr;
    // A node without a prefetch actor gives false, so the flight goes on without waiting.
    return prefetch && !prefetch->prefetchComplete();
}

// Goes through the game manager's slots rather than m_players, so players already dropped from the
// sequence are told to leave too.
void StargateSeq::stop() {
    if (Bor_GameManager* game = Bor_GameManager::get())
        for (u32 slot = 0; slot < game->getMaxPlayerCount(); ++slot) {
            const Bor_Player* player = game->getBorPlayer(slot);
            if (!player || !player->isActive())
                continue;
            if (Actor* actor = player->getCurrentActorObject())
                sendUse(actor, Use_Leave, nullptr, Vec3d(), Vec3d(), 0);
        }
    clearPrefetch();
    if (CameraControllerManager* cameras = stargateCameras())
        cameras->stopCameraSequence(CameraBlendOutStopped);
}

} // namespace ZOK
