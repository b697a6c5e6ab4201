/*
 * Flies the players on short splines to one target point while an animation plays on them, blacks
 * the screen out when they have arrived and brings them out of the destination door. The update
 * passes through three states: the flight, the black screen, which lasts until both the fade and
 * the loading are over, and the walk out, which ends the run. start builds the traveller list that
 * the later steps work on, and requests the destination's area early so that loading overlaps the
 * flight. Heroes and camera must jump before the fade is lifted.
 */
#include "game/manager/Bor_GameManagerSequenceChangePageWithAnim.h"

#include <cmath>

#include "core/Assert.h"
#include "core/math/AABB.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/View.h"
#include "engine/events/ActorEvents.h"
#include "engine/managers/WorldManager.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/world/World.h"
#include "game/events/Bor_PageEvents.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/gameflow/AABBPrefetchComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

typedef Bor_GameManagerSequenceChangePageWithAnim PageAnimSeq;

namespace {

Vec3d pageAnimUnit(const Vec3d& v) {
    const f32 length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0.f ? Vec3d(v.x / length, v.y / length, v.z / length) : Vec3d();
}

void pageAnimTeleport(Actor& actor, const Vec3d& to) {
    EventTeleport teleport;
    teleport.m_apply = 1;
    teleport.m_angle = 0.f;
    teleport.m_position = to;
    actor.onEvent(&teleport);
}

// The page-change notice as the players read it: stage, value, position,
// the two floats and the three words, the flag and the last value, and
// what each says to the hero (the travel starts, ends with the stop point
// and the push, or neither: the walk out is over).
void pageAnimNotify(Actor& to, i32 stage, i32 value, const Vec3d& position, const Vec2d& force, ObjectRef first,
                    ObjectRef second, i32 third, i32 flag) {
    Bor_EventChangePage page;
    page.m_stage = stage;
    page.m_value0 = value;
    page.m_pagePos = position;
    page.m_float0 = force.x;
    page.m_float1 = force.y;
    page.m_value1 = i32(first.getValue());
    page.m_value2 = i32(second.getValue());
    page.m_value3 = third;
    page.m_flag = flag;
    page.m_value4 = 0;
    // Stage 1 means entering, stage 0 with value 1 means coming out, and stage 0 with value 0 sets
    // neither flag.
    page.m_enter = stage == 1 ? 1 : 0;
    page.m_exit = stage == 0 && value == 1 ? 1 : 0;
    page.m_exitPoint = position.truncateTo2D();
    page.m_ejectForce = force;
    page.m_sourceDoor = ActorRef(first);
    // After the flight the callers pass the destination as the first door, so it fills both door
    // fields. The second one counts only at stage 1.
    page.m_destinationDoor = ActorRef(stage == 1 ? second : first);
    to.onEvent(&page);
}

} // namespace

const char* PageAnimSeq::stateName(i32 state) {
    switch (state) {
    case State_Enter:
        return "Enter";
    case State_FadeBlack:
        return "FadeBlack";
    case State_FadeToGame:
        return "FadeToGame";
    }
    return "Unknown";
}

PageAnimSeq::~Bor_GameManagerSequenceChangePageWithAnim() {
    // The loading request must not outlive the sequence. The paths are cleared in every slot,
    // including those beyond the current count.
    clearPrefetch();
    for (PlayerTravelInfo& info : m_travellers)
        info.m_path.clear();
}

void PageAnimSeq::start(ActorRef door, ActorRef destinationDoor, ActorRef checkpoint, const StringID& anim,
                        const Vec3d& targetPos) {
    // setupPlayer and setPrefetch read these members, so they all have to be set before the loop
    // below.
    m_door = door;
    m_destinationDoor = destinationDoor;
    m_checkpoint = checkpoint;
    m_anim = anim;
    m_targetPos = targetPos;
    m_state = State_Enter;
    m_travellerCount = 0;
    m_finished = 0;
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    // Without a game manager the list stays empty, and updateEnter then takes the flight as
    // finished on its first call.
    for (u32 i = 0; game && i < game->getMaxPlayerCount(); ++i)
        if (Bor_Player* player = getSequencePlayer(i))
            setupPlayer(*player);
    setPrefetch();
}

void PageAnimSeq::setupPlayer(Bor_Player& player) {
    Actor* actor = player.getCurrentActorObject();
    if (!actor || m_travellerCount >= MaxTravellers)
        return;
    PlayerTravelInfo& info = m_travellers[m_travellerCount++];
    // The path is laid before the notice and the animation, so it uses the position and speed the
    // hero had when the door took him.
    initPlayerTravel(player, *actor, m_targetPos, info);
    pageAnimNotify(*actor, 1, 0, Vec3d(), Vec2d(0.f, 0.f), m_door.getObjectRef(), m_destinationDoor.getObjectRef(), 0,
                   0);
    Bor_EventPlayAnimState play;
    play.m_anim = m_anim;
    actor->onEvent(&play);
}

void PageAnimSeq::initPlayerTravel(Bor_Player& player, Actor& actor, const Vec3d& targetPos, PlayerTravelInfo& info) {
    info.m_actor = actor.getRef();
    info.m_playerIndex = player.getIndex();
    // Lets updateFadeGame tell a death during the run from one before it.
    info.m_deadAtStart = player.isDead() ? 1 : 0;
    info.m_time = 0.f;
    info.m_lastDir = Vec3d();
    info.m_arrived = 0;
    info.m_done = 0;
    info.m_ejectForce = Vec2d(0.f, 0.f);
    info.m_path.clear();
    const Vec3d at = actor.getPos();
    info.m_path.AddSplinePoint(at, Spline::interp_spline, 0.f);
    if (const StickToPolylinePhysComponent* phys = actor.GetComponent<StickToPolylinePhysComponent>()) {
        const Vec2d speed = phys->getSpeed();
        const f32 squared = speed.x * speed.x + speed.y * speed.y;
        // Only a speed above 1 earns a middle point in the direction of movement; slower players
        // fly straight to the target. The point's time grows with the clamped speed, so a clamped
        // speed of 3 puts it at 0.3.
        if (squared > 1.f) {
            const f32 s = std::sqrt(squared);
            const Vec2d d(speed.x / s, speed.y / s);
            const f32 step = s < StepLengthMax ? s : StepLengthMax;
            const f32 clamped = s < SpeedMax ? s : SpeedMax;
            info.m_path.AddSplinePoint(Vec3d(at.x + d.x * step, at.y + d.y * step, at.z), Spline::interp_spline,
                                       0.5f * clamped / 5.f);
        }
    }
    // The target gives only x and y, and the player keeps his own depth during the flight.
    // TargetTime has to stay above the middle point's largest time, 0.5 * SpeedMax / 5, or the
    // keys would no longer rise.
    info.m_path.AddSplinePoint(Vec3d(targetPos.x, targetPos.y, at.z), Spline::interp_spline, TargetTime);
}

void PageAnimSeq::updatePlayerTravel(f32 dt, PlayerTravelInfo& info) {
    Actor* actor = DynamicCast<Actor>(info.m_actor.getObject());
    if (!actor)
        return;
    const i32 n = i32(info.m_path.GetNumPoints());
    // A path of one point (or none) is walked already.
    if (n < 2) {
        info.m_arrived = 1;
        return;
    }
    i32 i = -1, j = -1;
    // The pair is found for the time before this step, so the arrival test at the end sees the
    // last key passed only on the next update.
    info.m_path.getPointsAtTime(info.m_time, i, j);
    const Vec3d at = actor->getPos();
    // Looks two points ahead, held at the last one: with three points, index 0 already looks at
    // point 2.
    const i32 ahead = i >= 0 ? (i + 2 < n - 1 ? i + 2 : n - 1) : j;
    const Vec3d dir = ahead >= 0 ? pageAnimUnit(info.m_path.GetNthPoint(ahead) - at) : Vec3d();
    f32 factor = 0.f, extra = 0.f;
    if (i > 0) {
        // From the second stretch on time accelerates with the time travelled. At time 0.8 on a
        // stretch of length 1.2 the rate is 1 + 1.2 + 2.4 / 1.2 = 4.2, so a dt of 0.02 advances
        // the path by 0.084.
        factor = 1.f;
        extra = 3.f * info.m_time;
    } else {
        // On the first stretch only movement towards the look-ahead point adds speed; moving away
        // from it never slows time below plain dt.
        const f32 dot = info.m_lastDir.x * dir.x + info.m_lastDir.y * dir.y + info.m_lastDir.z * dir.z;
        factor = dot > 0.f ? dot : 0.f;
    }
    // At the last point both indices are the same and the length is 0, which is why the division
    // below is guarded.
    const f32 duration = i >= 0 ? info.m_path.GetTimeAt(i + 1 < n - 1 ? i + 1 : n - 1) - info.m_path.GetTimeAt(i) : 0.f;
    info.m_time += dt * (1.f + factor * duration) + (duration != 0.f ? dt * (extra / duration) : 0.f);
    Vec3d p = at;
    info.m_path.GetInterpolatedAtTime(info.m_time, p);
    // Taken from the position before the teleport, for the next update's comparison.
    info.m_lastDir = pageAnimUnit(p - at);
    pageAnimTeleport(*actor, p);
    info.m_arrived = i < 0 || i == j ? 1 : 0;
}

void PageAnimSeq::update(f32 dt) {
    switch (m_state) {
    case State_Enter:
        updateEnter(dt);
        break;
    case State_FadeBlack:
        updateFadeBlack(dt);
        break;
    case State_FadeToGame:
        updateFadeGame(dt);
        break;
    default:
        break;
    }
}

void PageAnimSeq::updateEnter(f32 dt) {
    bool allArrived = true;
    for (u32 k = 0; k < m_travellerCount; ++k) {
        PlayerTravelInfo& info = m_travellers[k];
        // Travellers who are in stay where they are and don't hold back the rest.
        if (info.m_arrived)
            continue;
        updatePlayerTravel(dt, info);
        allArrived = allArrived && info.m_arrived;
    }
    if (!allArrived)
        return;
    Bor_GameManager* game = Bor_GameManager::get();
    // Without a manager no fade starts, but the state still moves on, and updateFadeBlack then has
    // no fade to wait for.
    if (game) {
        const Bor_GameManagerConfig_Template* config = game->getTemplate();
        game->startFade(config ? config->m_changePageWithAnimFade : GameIds::DefaultFade, 0);
    }
    m_state = State_FadeBlack;
}

// Holds the black screen only for a request that is really pending. A vanished prefetch actor, a
// missing world or no request at all counts as ready.
bool PageAnimSeq::isAreaReady() const {
    if (m_prefetch.getActor().isValid()) {
        const Actor* actor = DynamicCast<Actor>(m_prefetch.getActor().getObject());
        const AABBPrefetchComponent* prefetch = actor ? actor->GetComponent<AABBPrefetchComponent>() : nullptr;
        return !prefetch || prefetch->prefetchComplete();
    }
    if (const View* view = m_prefetch.getView()) {
        const WorldManager* worlds = WorldManager::instance();
        World* world = worlds ? worlds->getCurrentWorldPtr() : nullptr;
        return !world || world->isPhysicalReady(*view);
    }
    return true;
}

void PageAnimSeq::updateFadeBlack(f32) {
    Bor_GameManager* game = Bor_GameManager::get();
    if (game && !game->isFadeOutFinished())
        return;
    if (!isAreaReady())
        return;
    // The order matters: the jump has to happen while the screen is still black, and the loading
    // request is given up only after the players stand in the new area.
    setFinalMove();
    if (game)
        game->stopFade(0);
    m_state = State_FadeToGame;
    clearPrefetch();
}

// Places the travellers at the destination door and sends them out. If the door has no actor they
// stay where they are and get no exit notice.
void PageAnimSeq::setFinalMove() {
    Actor* destination = m_destinationDoor.getActor();
    if (!destination)
        return;
    Bor_EventChangePageQueryPoints query;
    destination->onEvent(&query);
    const Vec3d inner = query.m_firstPoint;
    const Vec3d outer = query.m_secondPoint;
    // Points from the outer stop point back to the door, the direction in which the stop points
    // are lined up.
    const Vec3d dir = pageAnimUnit(inner - outer);
    Actor* first = nullptr;
    Actor* last = nullptr;
    Vec3d firstPoint;
    for (u32 k = 0; k < m_travellerCount; ++k) {
        PlayerTravelInfo& info = m_travellers[k];
        Actor* actor = DynamicCast<Actor>(info.m_actor.getObject());
        if (!actor)
            continue;
        Vec3d exit = inner;
        AIUtils::getTravelExitPointWithActorFeet(inner, exit, actor);
        pageAnimTeleport(*actor, exit);
        if (query.m_value)
            info.m_ejectForce = AIUtils::computeChangePageVerticalEjectForce(actor, outer.truncateTo2D());
        // The first traveller stops at the outer point and each later one a further spacing
        // towards the door: 0, 1 and 2 spacings for indices 0, 1 and 2. The list index is used, so
        // an entry without an actor leaves its gap.
        const f32 back = StopPointSpacing * f32(k);
        pageAnimNotify(*actor, 0, 1, Vec3d(outer.x + dir.x * back, outer.y + dir.y * back, outer.z + dir.z * back),
                       info.m_ejectForce, m_destinationDoor.getObjectRef(), ObjectRef(), 0, 0);
        if (!first) {
            first = actor;
            firstPoint = exit;
        }
        last = actor;
    }
    ZOK_ASSERT_MSG(CameraControllerManager::instance(), "the game's managers make the camera manager");
    if (CameraControllerManager* cameras = CameraControllerManager::instance())
        cameras->teleport(destination->getPos());
    Bor_GameManager* game = Bor_GameManager::get();
    if (!last || !game)
        return;
    // Carries the last traveller's reference but the first one's exit spot.
    Bor_EventTeleportUsed used(last->getRef(), m_destinationDoor.getObjectRef(), firstPoint.truncateTo2D());
    for (const Bor_GameManager::RescuedFriendly& friendly : game->getLevelRescued())
        if (friendly.m_teleport)
            if (Actor* actor = DynamicCast<Actor>(friendly.m_friendly.getObject()))
                actor->onEvent(&used);
}

// Waits for the picture to be back and for the travellers to reach their stop points, then closes
// the run. Entries without an actor are passed over.
void PageAnimSeq::updateFadeGame(f32) {
    Bor_GameManager* game = Bor_GameManager::get();
    if (game && !game->isFadeInFinished())
        return;
    bool allDone = true;
    for (u32 k = 0; k < m_travellerCount; ++k) {
        PlayerTravelInfo& info = m_travellers[k];
        Actor* actor = DynamicCast<Actor>(info.m_actor.getObject());
        if (info.m_done || !actor)
            continue;
        Bor_Player* player = game ? game->getBorPlayer(info.m_playerIndex) : nullptr;
        // A hero who died during the run can't walk to his point and counts as done. One who was
        // dead at the start is still asked below.
        if (player && player->isDead() && !info.m_deadAtStart) {
            info.m_done = 1;
            info.m_deadAtStart = 1;
        } else {
            Bor_EventQueryReachedMoveToPoint reached;
            actor->onEvent(&reached);
            info.m_done = reached.m_reached ? 1 : 0;
        }
        allDone = allDone && info.m_done;
    }
    if (!allDone)
        return;
    // The checkpoint is reported before the closing notices to the travellers and the door, and
    // the run counts as finished only after all of them.
    if (game && m_checkpoint.isValid())
        game->onReachedCheckpoint(m_checkpoint.getObjectRef(), 1);
    for (u32 k = 0; k < m_travellerCount; ++k)
        if (Actor* actor = DynamicCast<Actor>(m_travellers[k].m_actor.getObject()))
            pageAnimNotify(*actor, 0, 0, Vec3d(), Vec2d(0.f, 0.f), m_destinationDoor.getObjectRef(), ObjectRef(), 1, 1);
    if (Actor* destination = m_destinationDoor.getActor())
        pageAnimNotify(*destination, 0, 0, Vec3d(), Vec2d(0.f, 0.f), destination->getRef(), ObjectRef(), 1, 1);
    m_finished = 1;
}

void PageAnimSeq::setPrefetch() {
    clearPrefetch();
    if (const Actor* door = m_door.getActor())
        if (const LinkComponent* links = door->GetComponent<LinkComponent>())
            for (const ChildEntry& entry : links->getChildren()) {
                // Links are not filtered by tags here, and the first linked actor with a prefetch
                // component wins. The view further down is made only when there is none.
                const ObjectPath& path = entry.getPath();
                Pickable* child = path.isAbsolute() ? SceneObjectPathUtils::getObjectFromAbsolutePath(path)
                                                    : SceneObjectPathUtils::getObjectFromRelativePath(door, path);
                const Actor* actor = DynamicCast<Actor>(child);
                if (actor && actor->GetComponent<AABBPrefetchComponent>()) {
                    m_prefetch.setActor(actor->getRef());
                    return;
                }
            }
    const Actor* destination = m_destinationDoor.getActor();
    if (!destination)
        return;
    View* view = View::createView("Bor_GameManagerSequenceChangePageWithAnim", 0, 1);
    if (!view)
        return;
    const Vec2d at = destination->get2DPos();
    const Vec2d half(PrefetchHalfExtent, PrefetchHalfExtent);
    // A square reaching PrefetchHalfExtent to each side of the door, widened for the door's depth.
    view->setTargetAABB(Bor_SequencePrefetch::widenForDepth(AABB(at - half, at + half), destination->getDepth()));
    m_prefetch.setView(view);
}

void PageAnimSeq::stop() {
    // Only in this state is a fade out still standing; updateFadeBlack lifts it before moving on.
    if (m_state == State_FadeBlack)
        if (Bor_GameManager* game = Bor_GameManager::get())
            game->stopFade(1);
    clearPrefetch();
}

} // namespace ZOK
