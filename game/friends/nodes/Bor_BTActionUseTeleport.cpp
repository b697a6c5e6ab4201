/*
 * Moves a friend through a page exit or a door as a behaviour tree action. Activation turns the
 * trigger event into a mode and its starting data, and update passes each frame to that mode's
 * step, which answers false once the traversal is over. The page step drives the actor along a
 * timed spline by teleport events, with physics off. The door step steers through the AI
 * controller and teleports once, between the two doors.
 */
#include "game/friends/nodes/Bor_BTActionUseTeleport.h"

#include <algorithm>
#include <cmath>

#include "engine/actors/Actor.h"
#include "engine/actors/Actor_Template.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/ICameraController.h"
#include "engine/display/PhysComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/world/DepthRange.h"
#include "game/friends/Bor_FriendFacts.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/BaseAIControllerComponent.h"
#include "gameplay/ai/Blackboard.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

// Named: the game's sources share unity batches.
namespace useteleport {

constexpr u32 SwimRegionId = 0x4B05AAA2u;

// A length of 1e-5 or less gives the zero vector instead of a division by almost nothing; (3, 4)
// gives (0.6, 0.8).
Vec2d unit(const Vec2d& v) {
    const f32 sq = v.sqrnorm();
    return sq > 1e-10f ? v * (1.f / std::sqrt(sq)) : Vec2d(0.f, 0.f);
}

Vec3d unit(const Vec3d& v) {
    const f32 sq = v.sqrnorm();
    return sq > 0.f ? v * (1.f / std::sqrt(sq)) : Vec3d(0.f, 0.f, 0.f);
}

Bor_EventQueryDoorData queryDoor(Actor& door) {
    Bor_EventQueryDoorData data;
    door.onEvent(&data);
    return data;
}

} // namespace useteleport

using namespace useteleport;

BTNode* Bor_BTActionUseTeleport_Template::createBTNode() const {
    return new (MemoryId::mId_System) Bor_BTActionUseTeleport();
}

u32 Bor_BTActionUseTeleport_Template::getNodeClassCRC() const { return Bor_BTActionUseTeleport::GetClassCRCStatic(); }

void Bor_BTActionUseTeleport::init(BehaviorTree* tree, const BTNode_Template* tpl) {
    BTAction::init(tree, tpl);
    Actor* actor = getActor();
    m_aiController = actor ? actor->GetComponent<BaseAIControllerComponent>() : nullptr;
}

bool Bor_BTActionUseTeleport::validate(Actor*) const { return m_aiController != nullptr; }

bool Bor_BTActionUseTeleport::decide(float) {
    const Blackboard* facts = getBlackboard();
    return facts && facts->hasFact(StringID(friendfacts::TeleportTrigger));
}

void Bor_BTActionUseTeleport::onActivate() {
    Blackboard* facts = getBlackboard();
    Actor* actor = getActor();
    if (!facts || !actor)
        return;
    // 1. The copies taken, 2. then the fact and its event go.
    m_mode = Mode_None;
    EventPtr trigger = nullptr;
    facts->getFact<EventPtr>(StringID(friendfacts::TeleportTrigger), trigger);
    if (const Bor_EventTriggerChangePage* page = DynamicCast<Bor_EventTriggerChangePage>(trigger))
        prepareChangePage(page);
    else if (const Bor_EventTriggerEnterDoor* door = DynamicCast<Bor_EventTriggerEnterDoor>(trigger))
        prepareEnterDoor(door);
    facts->removeFact(StringID(friendfacts::TeleportTrigger));
    // 3.
    facts->setInternalFact<int>(StringID(friendfacts::UsingTeleport), 1);
    // 4.
    if (m_mode == Mode_ChangePage)
        if (PhysComponent* phys = actor->GetComponent<PhysComponent>()) {
            // Comes after prepareChangePage, which reads the mover's speed to place the momentum
            // point; a speed zeroed before that would be lost to the spline.
            phys->setDisabled(1);
            phys->setSpeed(Vec2d(0.f, 0.f));
        }
}

bool Bor_BTActionUseTeleport::update(float dt) {
    const Blackboard* facts = getBlackboard();
    if (!facts || !facts->hasFact(StringID(friendfacts::UsingTeleport)))
        return false;
    if (m_mode == Mode_ChangePage)
        return updateChangePage(dt);
    if (m_mode == Mode_Door)
        return updateEnterDoor(dt);
    return false;
}

void Bor_BTActionUseTeleport::onDeactivate() {
    Actor* actor = getActor();
    if (m_mode == Mode_ChangePage && actor)
        if (PhysComponent* phys = actor->GetComponent<PhysComponent>())
            phys->setDisabled(0);
    if (Blackboard* facts = getBlackboard())
        facts->removeFact(StringID(friendfacts::UsingTeleport));
}

void Bor_BTActionUseTeleport::teleportTo(const Vec3d& p) {
    EventTeleport teleport;
    teleport.m_apply = 1;
    teleport.m_position = p;
    teleport.m_angle = 0.f;
    teleport.m_forceMove = 0;
    teleport.m_flip = 0;
    teleport.m_setFlip = 0;
    getActor()->onEvent(&teleport);
}

void Bor_BTActionUseTeleport::prepareChangePage(const Bor_EventTriggerChangePage* event) {
    Actor* actor = getActor();
    // 1.
    m_mode = Mode_ChangePage;
    ++m_pageCount;
    m_changePage.m_enterPoint = event->m_enterPoint;
    m_changePage.m_exitPoint = event->m_exitPoint;
    m_changePage.m_finalPoint = event->m_finalPoint;
    m_changePage.m_direction = event->m_direction;
    m_changePage.m_destinationDoor = event->m_destinationDoor;
    m_changePage.m_sourceDoor = event->m_sourceDoor;
    m_changePage.m_speed = event->m_speed;
    m_changePage.m_activateCheckpoint = event->m_activateCheckpoint;
    m_changePage.m_flag = event->m_flag;
    m_changePage.setSender(event->getSender());
    // The node can be activated again, so the last run's spline state is wiped. The zero direction
    // makes the first update's alignment 0.
    m_splineTime = 0.f;
    m_lastMoveDir = Vec3d(0.f, 0.f, 0.f);
    m_finished = 0;
    m_spline.clear();
    // 2. Into the main camera's view (no clamp without a main controller).
    const CameraControllerManager* cameras = CameraControllerManager::instance();
    if (const ICameraController* main = cameras ? cameras->getMainCameraController() : nullptr) {
        // Half the view's height at the camera's depth, from half its opening angle. With 90
        // degrees, a depth of 10 and a screen ratio of 1.5, h is 10 and w is 15, so a friend 20 to
        // the right of the camera is moved to 15.
        const f32 h = std::tan(0.5f * main->getCameraFocale()) * main->getDepth();
        const f32 w = h * cameras->getScreenRatio();
        const Vec3d k = main->getCameraPosition();
        Vec3d p = actor->getPos();
        p.x = std::clamp(p.x, k.x - w, k.x + w);
        p.y = std::clamp(p.y, k.y - h, k.y + h);
        if (p.x != actor->getPos().x || p.y != actor->getPos().y)
            teleportTo(p);
    }
    // 3. The points, built once.
    const Vec3d at = actor->getPos();
    // The position is read after the clamp, so the path starts inside the view.
    m_spline.AddSplinePoint(at, Spline::interp_spline, 0.f);
    if (const StickToPolylinePhysComponent* mover = actor->GetComponent<StickToPolylinePhysComponent>()) {
        const Vec2d v = mover->getSpeed();
        const f32 s = std::sqrt(v.sqrnorm());
        const Vec2d d = v.sqrnorm() > 1e-10f ? v * (1.f / s) : Vec2d(0.f, 0.f);
        // Speed 1 puts the point 1 ahead at time 0.1, speed 2.5 puts it 2 ahead at 0.25, and from
        // speed 5 on it stays 2 ahead at 0.5. Speed 0 puts it on the first point at time 0, a
        // segment without duration.
        const f32 reach = std::min(s, MomentumReach);
        m_spline.AddSplinePoint(Vec3d(at.x + d.x * reach, at.y + d.y * reach, at.z), Spline::interp_spline,
                                0.5f * std::min(s, SpeedMax) / SpeedMax);
    }
    m_spline.AddSplinePoint(Vec3d(event->m_enterPoint.x, event->m_enterPoint.y, at.z), Spline::interp_spline, 1.5f);
    Vec3d exit = event->m_exitPoint;
    const Vec2d exit2D = exit.truncateTo2D();
    // Outside the swim region the exit point is treated as a spot for the feet, while the spline
    // moves the actor's position. With the position 0.8 above the feet, an exit at y 2 becomes
    // 2.8.
    if (!AIUtils::getPolylineRegion(DepthRange(actor->getDepth()), StringID(useteleport::SwimRegionId), exit2D)) {
        const Vec2d lift = actor->get2DPos() - AIUtils::getFeetPos(actor);
        exit.x += lift.x;
        exit.y += lift.y;
    }
    m_spline.AddSplinePoint(exit, Spline::interp_spline, 2.5f);
}

bool Bor_BTActionUseTeleport::updateChangePage(float dt) {
    Actor* actor = getActor();
    // 1.
    i32 i0 = -1, i1 = -1;
    // These indices belong to the time at the start of the frame and also decide the end test
    // below, so the frame that runs past the last point still moves the friend and the next one
    // ends the run.
    m_spline.getPointsAtTime(m_splineTime, i0, i1);
    const i32 last = i32(m_spline.GetNumPoints()) - 1;
    if (last < 0)
        return false;
    const i32 from = std::max(i0, 0);
    // 2.
    const Vec3d aimPoint = m_spline.GetNthPoint(std::min(from + 2, last));
    const Vec3d aim = unit(aimPoint - actor->getPos());
    // 3.
    f32 align = std::max(m_lastMoveDir.dot(aim), 0.f);
    f32 bonus = 0.f;
    // Past the first segment the pace grows with the time already run. At time 2.0 in the last
    // segment, which lasts 1.0, bonus is 6, and a dt of 0.1 advances the time by 0.1 + 0.1 + 0.6 =
    // 0.8.
    if (i0 > 0) {
        bonus = 3.f * m_splineTime;
        align = 1.f;
    }
    // 4.
    const f32 segment = m_spline.GetTimeAt(std::min(from + 1, last)) - m_spline.GetTimeAt(from);
    // segment is 0 at the last point, where both indices are the same, and between two points that
    // share a time; there the boost is dropped.
    const f32 boost = segment != 0.f ? bonus / segment : 0.f;
    // 5.
    m_splineTime += dt + align * dt * segment + boost * dt;
    // 6.
    Vec3d p = actor->getPos();
    m_spline.GetInterpolatedAtTime(m_splineTime, p);
    m_lastMoveDir = unit(p - actor->getPos());
    teleportTo(p);
    // 7.
    if (!m_finished && (i0 < 0 || i0 == i1))
        m_finished = 1;
    return !m_finished;
}

void Bor_BTActionUseTeleport::prepareEnterDoor(const Bor_EventTriggerEnterDoor* event) {
    Actor* actor = getActor();
    // 1.
    m_mode = Mode_Door;
    m_enterDoor = event->getSender();
    // 0 is nothing to do, 1 walking to the used door, 2 walking out of the linked one. The early
    // return below leaves it at 0, and updateEnterDoor then ends the node.
    m_doorState = 0;
    m_destinationDoor = ObjectRef();
    // 2.
    Actor* door = m_enterDoor.isValid() ? AIUtils::getActor(m_enterDoor) : nullptr;
    const LinkComponent* links = door ? door->GetComponent<LinkComponent>() : nullptr;
    Pickable* target =
        links && !links->getChildren().empty() ? links->getChildObject(links->getChildren()[0].getPath()) : nullptr;
    Actor* destination = DynamicCast<Actor>(target);
    // A destination implies a door, since links is null without one; the query below relies on
    // that when it dereferences door.
    if (!destination)
        return;
    ++m_doorCount;
    // 3.
    m_doorDir = unit(queryDoor(*door).m_entryPoint - actor->get2DPos());
    // 4.
    m_doorState = 1;
    m_destinationDoor = destination->getRef();
}

bool Bor_BTActionUseTeleport::updateEnterDoor(float) {
    Actor* actor = getActor();
    if (m_doorState == 1) {
        Actor* door = m_enterDoor.isValid() ? AIUtils::getActor(m_enterDoor) : nullptr;
        if (!door)
            return false;
        const Vec2d u = unit(queryDoor(*door).m_entryPoint - actor->get2DPos());
        // m_doorDir is the direction at the start, so the sign flips once the point is passed.
        // Walking from x 0 to an entry at x 3, the dot product is 1 at x 2.9 and -1 at x 3.1,
        // where the teleport follows.
        if (u.dot(m_doorDir) >= 0.f) {
            if (m_aiController)
                m_aiController->setMoveInputs(u);
            return true;
        }
        Actor* destination = m_destinationDoor.isValid() ? AIUtils::getActor(m_destinationDoor) : nullptr;
        if (!destination)
            return false;
        const Bor_EventQueryDoorData data = queryDoor(*destination);
        f32 depth = destination->getDepth();
        const Actor_Template* tpl = actor->getTemplate();
        if (tpl && tpl->isDepthForced())
            depth += tpl->getForcedDepth();
        teleportTo(Vec3d(data.m_entryPoint, depth));
        // The second walk gets its own reference direction, from the destination door's two
        // points; the first door's direction may point elsewhere.
        m_doorDir = unit(data.m_exitPoint - data.m_entryPoint);
        m_doorState = 2;
        return true;
    }
    if (m_doorState == 2) {
        Actor* destination = m_destinationDoor.isValid() ? AIUtils::getActor(m_destinationDoor) : nullptr;
        if (!destination)
            return false;
        const Vec2d u = unit(queryDoor(*destination).m_exitPoint - actor->get2DPos());
        if (u.dot(m_doorDir) < 0.f)
            return false;
        if (m_aiController)
            m_aiController->setMoveInputs(u);
        return true;
    }
    return false;
}

} // namespace ZOK
