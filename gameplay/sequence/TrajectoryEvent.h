#pragma once
// PlayTrajectory (kind 2): moves its bound actor, or the camera, along the
// keyed position, rotation and scale curves of an embedded
// Trajectory_Template for the length of its span. The curves run from a
// Trajectory object placed at the sequence's base position (or at the
// parent's position for an actor bound to a parent), at the local time
// sequence frame - start frame (the offset is not taken off); one curve
// evaluation of each kind a frame.
//
// On the path "camera" the event is a camera controller: for its span it is
// the main controller (taken with the two take times, given back with the
// two give-back times) and the cinematic manager holds the camera; the
// curves' position is the camera position it publishes and their rotation
// rolls the main camera. From 90 frames before its span it keeps a prefetch
// view (made once) whose camera stands where the path will be, so that the
// cells ahead stream in; the view goes when the span ends.
//
// Templates shared and read-only; main thread only.
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "engine/animation/Trajectory.h"
#include "engine/camera/ICameraController.h"
#include "gameplay/sequence/SequenceEvent.h"

namespace ZOK {

class View;

class PlayTrajectory_evtTemplate : public SequenceEventWithActor_Template, public TrajectoryOwner {
    ZOK_DECLARE_CLASS_CRC(PlayTrajectory_evtTemplate, SequenceEventWithActor_Template)
    ZOK_DECLARE_CREATE_NEW(PlayTrajectory_evtTemplate, MemoryId::mId_Factory)

public:
    // The interpolation of the keys the tools add.
    static constexpr Spline::Interpolation DefaultInterpolation = Spline::interp_linear;

    i32 getType() const override { return SequenceEventKind_PlayTrajectory; }
    // The actor-bound fields (the option is the send-activation flag), an
    // unused int, the curves (an object block), an unused int, the two take
    // times and the two give-back times; a read runs postLoad.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The camera flag, the curves' owner, and give-back times of 0 taken
    // from the take times.
    void postLoad();

    // The key times are bounded by the span's length.
    f32 getFrameCount() const override { return f32(m_length); }

    // --- tools ---
    // Empty curves only: one key at time 0 of the actor's (or the main
    // camera's) position, its angle and its scale. 1 when keys were added.
    int fillFromActor(const Actor* actor, const Vec3d& pos);
    // A new event with the keys after the local frame, moved to start there;
    // this one keeps the keys before it. Null outside the span's keys.
    SequenceEvent_Template* split(int frame) override;
    // Appends another PlayTrajectory's keys, moved by the difference of the
    // start frames, and reaches to its end: 1, else 0.
    int concat(SequenceEvent_Template* other) override;

    i32 isCamera() const { return m_isCamera; }

    i32 m_unused1 = 1;
    Trajectory_Template m_trajectory;
    i32 m_unused2 = 0;
    f32 m_takeBlendIn = 1.f;
    f32 m_takeBlendOut = 1.f;
    f32 m_giveBackBlendIn = 0.f;
    f32 m_giveBackBlendOut = 0.f;

private:
    i32 m_isCamera = 0; // the path is "camera"
};

class PlayTrajectory_evt : public SequenceEventWithActor, public ICameraController {
    ZOK_DECLARE_CLASS_CRC(PlayTrajectory_evt, SequenceEventWithActor)

public:
    static constexpr const char* PrefetchViewName = "PlayTrajectory_evt";

    PlayTrajectory_evt(SequencePlayerComponent* owner, const PlayTrajectory_evtTemplate* tpl);
    // An active event leaves its span; the prefetch view goes.
    ~PlayTrajectory_evt() override;

    // The trajectory object at the base position, outside the world cells.
    void init(const Vec3d& basePos) override;
    void forceCurrentFrame(int frame) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    int isBindedActorOk() override;
    void prefetchResources(int frame) override;

    void applyPosOnCam(const Vec3d& pos) { m_cameraPos = pos; }
    void applyPosOnActor(Actor* actor, const Vec3d& pos);
    void applyRotOnCam(const Vec3d& rot);
    void applyRotOnActor(Actor* actor, const Vec3d& rot);
    void applyScaleOnActor(Actor* actor, const Vec3d& scale);

    // --- camera controller ---
    Vec3d getCameraPosition() const override { return m_cameraPos; }
    f32 getDepth() const override { return 0.f; }
    int isAlwaysActive() override { return 1; }

    const PlayTrajectory_evtTemplate* getTrajectoryTemplate() const {
        return static_cast<const PlayTrajectory_evtTemplate*>(m_template);
    }
    const Trajectory& getTrajectory() const { return m_trajectory; }
    View* getPrefetchView() const { return m_prefetchView; }

private:
    void deletePrefetchView();

    Trajectory m_trajectory; // owned; its position is the curves' reference
    Vec3d m_cameraPos = Vec3d();
    View* m_prefetchView = nullptr;
    i32 m_controlling = 0; // the camera taken, or the actor held, by this activation
};

} // namespace ZOK
