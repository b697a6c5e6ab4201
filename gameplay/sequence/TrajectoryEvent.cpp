/*
 * Plays keyed curves on an actor or on the camera, and edits those curves for the tools. The
 * shared template holds the keys and the camera flag that postLoad derives; the runtime event
 * keeps its own reference position and state. onBecomeActive takes control, forceCurrentFrame
 * evaluates the curves and hands the values to the apply methods, and onBecomeInactive gives
 * control back. m_controlling joins the two ends, so that nothing is released that was not taken.
 * Prefetching does not wait for activation, which is why its view is cleaned up apart from the
 * control.
 */
#include "gameplay/sequence/TrajectoryEvent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/View.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "gameplay/sequence/SequencePlayerComponent.h"

namespace ZOK {

namespace {

Camera* trajectoryMainCamera() { return View::m_mainView ? View::m_mainView->getCamera() : nullptr; }

const TrajectoryDataType TrajectoryKeyKinds[] = {TrajectoryData_Position, TrajectoryData_Rotation,
                                                 TrajectoryData_Scale};

// The keys of from whose times lie in [begin, end), moved by shift.
void copyTrajectoryKeys(const Trajectory_Template& from, Trajectory_Template& to, f32 begin, f32 end, f32 shift) {
    // The count is read again on each pass, so from and to must be different objects: adding to
    // the curve being read would keep the loop going.
    for (TrajectoryDataType kind : TrajectoryKeyKinds)
        for (u32 i = 0; i < from.getCount(kind); ++i) {
            const f32 time = from.getDataTimeAt(kind, i);
            // The end is left out so that two ranges meeting at one time share no key. Reading and
            // adding both use a zero reference, so no base position enters the copy.
            if (time >= begin && time < end)
                to.addData(kind, from.getDataAt(kind, i, Vec3d::Zero), Vec3d::Zero, from.getDataInterpAt(kind, i),
                           time + shift, 0);
        }
}

} // namespace

// --- the template ---

void PlayTrajectory_evtTemplate::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    SequenceEventWithActor_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_unused1);
    m_trajectory.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_unused2);
    serializer->Serialize(nullptr, m_takeBlendIn);
    serializer->Serialize(nullptr, m_takeBlendOut);
    serializer->Serialize(nullptr, m_giveBackBlendIn);
    serializer->Serialize(nullptr, m_giveBackBlendOut);
    if (serializer->isReading())
        postLoad();
}

// Runs after a read and on the new half of a split, since the camera flag is worked out and not
// part of the record.
void PlayTrajectory_evtTemplate::postLoad() {
    m_isCamera = isCameraPath() ? 1 : 0;
    m_trajectory.setOwner(this);
    // One zero is enough to replace both times: a give-back pair of 0 and 2 with take times of 1
    // and 3 becomes 1 and 3.
    if (m_giveBackBlendIn == 0.f || m_giveBackBlendOut == 0.f) {
        m_giveBackBlendIn = m_takeBlendIn;
        m_giveBackBlendOut = m_takeBlendOut;
    }
}

int PlayTrajectory_evtTemplate::fillFromActor(const Actor* actor, const Vec3d& pos) {
    if (!m_trajectory.isEmpty())
        return 0;
    Vec3d where, rotation, scale(1.f, 1.f, 1.f);
    if (isCameraPath()) {
        const Camera* camera = trajectoryMainCamera();
        if (!camera)
            return 0;
        where = camera->getPosition();
    } else {
        if (!actor)
            return 0;
        where = actor->getPos();
        rotation = Vec3d(0.f, 0.f, actor->getAngle());
        scale = Vec3d(actor->getScale(), 1.f);
    }
    // The three keys share time 0, and pos goes in as the reference for the position, in step with
    // the reference given to computeGlobalPosAtTime at playback.
    m_trajectory.addGlobalPosData(where, pos, DefaultInterpolation, 0.f, 0);
    m_trajectory.addRotData(rotation, DefaultInterpolation, 0.f, 0);
    m_trajectory.addScaleData(scale, DefaultInterpolation, 0.f, 0);
    return 1;
}

SequenceEvent_Template* PlayTrajectory_evtTemplate::split(int frame) {
    // A cut on either edge would leave one side without length.
    if (frame <= getBegin() || frame >= getEnd())
        return nullptr;
    PlayTrajectory_evtTemplate* after = CreateNewObjectStatic();
    if (!after)
        return nullptr;
    // Key times count from m_startFrame, not from getBegin. With a start of 100 and a cut at 130,
    // at is 30: a key at 45 moves to 15 in the new event, one at 30 to 0, and one at 10 stays
    // here.
    const f32 at = f32(frame - m_startFrame);
    after->m_startFrame = frame;
    after->m_offset = 0;
    after->m_length = getEnd() - frame;
    after->m_order = m_order;
    after->m_channel = m_channel;
    after->computeChannelID();
    after->m_disabled = m_disabled;
    after->m_objectPath = m_objectPath;
    after->m_option = m_option;
    after->m_actorName = m_actorName;
    after->m_unused1 = m_unused1;
    after->m_unused2 = m_unused2;
    after->m_takeBlendIn = m_takeBlendIn;
    after->m_takeBlendOut = m_takeBlendOut;
    after->m_giveBackBlendIn = m_giveBackBlendIn;
    after->m_giveBackBlendOut = m_giveBackBlendOut;
    // Both copies read the full curves, so this one must come before m_trajectory is replaced
    // below.
    copyTrajectoryKeys(m_trajectory, after->m_trajectory, at, 3.0e38f, -at);
    after->postLoad();
    Trajectory_Template before;
    copyTrajectoryKeys(m_trajectory, before, -3.0e38f, at, 0.f);
    before.setOwner(this);
    m_trajectory = before;
    m_length = frame - getBegin();
    return after;
}

int PlayTrajectory_evtTemplate::concat(SequenceEvent_Template* other) {
    auto* next = DynamicCast<PlayTrajectory_evtTemplate>(other);
    if (!next || next == this)
        return 0;
    // With starts at 100 and 150 the shift is 50, so the other's key at 10 lands at 60. The new
    // length runs to the other's end and takes in a gap between the two.
    copyTrajectoryKeys(next->m_trajectory, m_trajectory, -3.0e38f, 3.0e38f, f32(next->m_startFrame - m_startFrame));
    m_length = next->getEnd() - getBegin();
    return 1;
}

// --- the runtime event ---

PlayTrajectory_evt::PlayTrajectory_evt(SequencePlayerComponent* owner, const PlayTrajectory_evtTemplate* tpl)
    : SequenceEventWithActor(owner, tpl) {
    m_trajectory.init(&tpl->m_trajectory);
    m_trajectory.setAllowedCell(0);
}

// The owner and the template must still be alive, since onBecomeInactive reads both. The second
// call covers a view made by prefetching before the event became active.
PlayTrajectory_evt::~PlayTrajectory_evt() {
    if (m_active)
        onBecomeInactive();
    deletePrefetchView();
}

void PlayTrajectory_evt::deletePrefetchView() {
    if (m_prefetchView) {
        View::deleteView(m_prefetchView);
        m_prefetchView = nullptr;
    }
}

void PlayTrajectory_evt::init(const Vec3d& basePos) {
    m_trajectory.setAllowedCell(0);
    m_trajectory.setPos(basePos);
}

void PlayTrajectory_evt::applyPosOnActor(Actor* actor, const Vec3d& pos) { actor->setPos(pos); }

void PlayTrajectory_evt::applyRotOnCam(const Vec3d& rot) {
    if (Camera* camera = trajectoryMainCamera())
        camera->setRollAngle(rot.z);
}

void PlayTrajectory_evt::applyRotOnActor(Actor* actor, const Vec3d& rot) { actor->setAngle(rot.z); }

void PlayTrajectory_evt::applyScaleOnActor(Actor* actor, const Vec3d& scale) {
    actor->setScale(Vec2d(scale.x, scale.y));
}

void PlayTrajectory_evt::forceCurrentFrame(int frame) {
    // A frame may arrive before an activation, so the event takes control first.
    if (!m_active)
        onBecomeActive();
    const PlayTrajectory_evtTemplate* tpl = getTrajectoryTemplate();
    const bool camera = tpl->isCamera() != 0;
    Actor* actor = camera ? nullptr : getBindedActor();
    if (!camera && !actor)
        return;
    bool parented = false;
    if (actor && actor->getParentBind())
        if (const Actor* parent = actor->getBoundParent()) {
            // The curves run from the parent, which may move.
            m_trajectory.setPos(parent->getPos());
            parented = true;
        }
    const f32 t = f32(frame - tpl->m_startFrame);
    Vec3d value;
    // A value is applied where the evaluation succeeds; otherwise the actor or camera keeps what
    // it had for that kind.
    if (tpl->m_trajectory.computeGlobalPosAtTime(t, value, m_trajectory.getPos())) {
        if (camera)
            applyPosOnCam(value);
        else
            applyPosOnActor(actor, value);
    }
    if (tpl->m_trajectory.computeRotAtTime(t, value)) {
        if (camera)
            applyRotOnCam(value);
        else
            applyRotOnActor(actor, value);
    }
    if (!camera && tpl->m_trajectory.computeScaleAtTime(t, value))
        applyScaleOnActor(actor, value);
    if (!actor)
        return;
    // Reads back what the curves just set, so it has to follow the position and rotation steps.
    if (parented) {
        actor->setBoundWorldPos(actor->getPos());
        actor->setBoundWorldAngle(actor->getAngle());
    }
    // A double of a player: the player comes back where the double is.
    if (m_playerIndex != 0xFFFFFFFFu)
        if (CinematicManager* cinematics = CinematicManager::instance())
            if (CinematicManager::SequencePlayers* saved = cinematics->getSavedPlayer(m_playerIndex)) {
                saved->m_pos.x = actor->getPos().x;
                saved->m_pos.y = actor->getPos().y;
                saved->m_angle = actor->getAngle();
            }
}

void PlayTrajectory_evt::onBecomeActive() {
    SequenceEventWithActor::onBecomeActive();
    const PlayTrajectory_evtTemplate* tpl = getTrajectoryTemplate();
    // Starts at 0 so that an event without a bound actor has nothing to release later.
    m_controlling = 0;
    if (tpl->isCamera()) {
        if (CameraControllerManager* cameras = CameraControllerManager::instance()) {
            // Registered before being made main; onBecomeInactive undoes the two in the opposite
            // order.
            cameras->registerCameraController(this);
            cameras->setMainCameraController(this, tpl->m_takeBlendIn, tpl->m_takeBlendOut);
        }
        if (CinematicManager* cinematics = CinematicManager::instance())
            cinematics->controlCamera();
        // Set even when a manager was absent; the release side tests the managers itself.
        m_controlling = 1;
        return;
    }
    if (Actor* actor = getBindedActor()) {
        if (m_owner)
            m_owner->controlActor(actor->getRef(), tpl->m_option);
        m_controlling = 1;
    }
}

void PlayTrajectory_evt::onBecomeInactive() {
    m_active = 0;
    const PlayTrajectory_evtTemplate* tpl = getTrajectoryTemplate();
    if (m_controlling) {
        // Cleared before the releases, so a nested or second call gives nothing back twice.
        m_controlling = 0;
        if (tpl->isCamera()) {
            if (CameraControllerManager* cameras = CameraControllerManager::instance()) {
                cameras->removeMainCameraController(this, tpl->m_giveBackBlendIn, tpl->m_giveBackBlendOut);
                cameras->unregisterCameraController(this);
            }
            if (CinematicManager* cinematics = CinematicManager::instance())
                cinematics->releaseCamera(0);
        } else if (m_owner) {
            if (Actor* actor = getBindedActor())
                m_owner->releaseActor(actor->getRef(), tpl->m_option);
        }
    }
    deletePrefetchView();
}

int PlayTrajectory_evt::isBindedActorOk() { return getTrajectoryTemplate()->isCamera() || getBindedActor() ? 1 : 0; }

void PlayTrajectory_evt::prefetchResources(int frame) {
    SequenceEventWithActor::prefetchResources(frame);
    const PlayTrajectory_evtTemplate* tpl = getTrajectoryTemplate();
    if (!tpl->isCamera())
        return;
    // Created on the first call and kept for later ones. If its camera cannot be made the view is
    // deleted at once, so a later call tries again from the start.
    if (!m_prefetchView) {
        m_prefetchView = View::createView(PrefetchViewName, 0, 0);
        if (!m_prefetchView)
            return;
        if (!m_prefetchView->createCamera()) {
            deletePrefetchView();
            return;
        }
        if (const Camera* main = trajectoryMainCamera())
            main->copyTo(*m_prefetchView->getCamera());
    }
    m_prefetchView->setActive(1);
    Camera* camera = m_prefetchView->getCamera();
    Vec3d pos = camera->getPosition();
    if (tpl->m_trajectory.computeGlobalPosAtTime(f32(frame - tpl->m_startFrame), pos, m_trajectory.getPos()))
        camera->forcePosition(pos);
    camera->startFrame();
}

} // namespace ZOK
