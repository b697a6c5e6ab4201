#pragma once
// The camera director: decides where the game camera is at the end of every
// frame. Camera controllers (ICameraController) register; each keeps a
// weight that moves in two per-frame stages towards 1 for the main
// controller and 0 for the others. The end-of-update pass (a world listener)
// blends the controllers' positions, focales and depths with a scripted
// camera sequence, adds the running shake, hands the result to the main
// render camera in game mode and moves the objects bound to the camera.
//
// It is also the registry the in-game camera reads: the camera subjects
// (actors to frame, with per-frame jump and punch flags), the modifier zones
// with the choice of the zone that applies to a box at a depth, and the view
// rectangle (getAABB, getScreenAABB, predictViewAABB) that world prefetching
// uses.
//
// Main thread only.
#include "core/TemplateSingleton.h"
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"
#include "core/string/String8.h"
#include "core/types.h"
#include "engine/camera/CameraShake.h"
#include "engine/camera/ICameraController.h"
#include "engine/events/IEventListener.h"
#include "engine/managers/WorldManager.h"

namespace ZOK {

class CameraModifierComponent;
class EventRegisterCameraSubject;
class InGameCameraComponent;
class Pickable;

// One registered controller and its weights.
struct CameraControllerData {
    ICameraController* m_controller = nullptr; // null once unregistered while it fades out
    f32 m_weightDest = 0.f;                    // 1 for the main controller, else 0
    f32 m_weight = 0.f;                        // first stage, towards m_weightDest
    f32 m_weightSmooth = 0.f;                  // second stage, towards m_weight: the blend weight
    Vec3d m_position = Vec3d::Infinity;        // last frame's camera position; infinite before the first blend
    Vec3d m_speed = Vec3d();                   // per second, to extrapolate a controller that has gone
    f32 m_focale = ICameraController::DefaultFocale;
    f32 m_depth = 0.f; // last frame's depth, blended while a gone controller fades out
};

// One actor the camera frames.
struct CameraControllerSubject {
    ObjectRef m_ref;
    ObjectRef m_previousRef; // the subject this record replaced this frame (swapSubjects)
    f32 m_delay = 0.f;
    i32 m_isPlayer = 0;
    i32 m_isLead = 0;
    i32 m_justJumped = 0;
    i32 m_justBounceJumped = 0;
    i32 m_justReceivedPunchUp = 0;
};

class CameraControllerManager : public TemplateSingleton<CameraControllerManager>,
                                public IEventListener,
                                public Interface_WorldEventsListener {
public:
    // Weights at or below this have no influence.
    static constexpr f32 NegligibleWeight = 0.00001f;
    static constexpr f32 DefaultDepth = 13.f;

    struct SubjectPerform {
        i32 m_justJumped = 0;
        i32 m_justBounceJumped = 0;
        i32 m_justReceivedPunchUp = 0;
    };

    // Publishes the instance and listens for the subject, shake and
    // ignore-shake events when the event manager exists.
    CameraControllerManager();
    // Leaves the shake library, the events and the world listeners.
    ~CameraControllerManager() override;

    CameraControllerManager(const CameraControllerManager&) = delete;
    CameraControllerManager& operator=(const CameraControllerManager&) = delete;

    // Start-up, once the managers exist: the world listener, the shake
    // library (through CameraDirectorServices), the bound objects emptied,
    // the screen ratio.
    void init();
    bool isInitDone() const { return m_initDone != 0; }

    void onEvent(Event* event) override;

    // --- world listener ---
    void onSwitchToWorld(World* world, int after) override;
    // The end-of-frame pass; the game's director overrides it.
    void onEndUpdateProcess(f32 dt) override;

    // --- controllers ---
    void registerCameraController(ICameraController* controller);
    void unregisterCameraController(ICameraController* controller);
    void setMainCameraController(ICameraController* controller, f32 blendSpeed, f32 blendSmoothing);
    void removeMainCameraController(ICameraController* controller, f32 blendSpeed, f32 blendSmoothing);
    ICameraController* getMainCameraController() const;
    bool isMainCameraController(const ICameraController* controller) const;
    bool cameraControllerHasInfluence(const ICameraController* controller) const;
    bool isCameraControllerActive(ICameraController* controller) const;
    // Drops the records of controllers that have gone.
    void onMapLoaded();

    // --- subjects ---
    void registerSubject(ObjectRef subject, f32 delay, int isPlayer, int teleportIfFirstPlayer, int isLead);
    void unregisterSubject(ObjectRef subject);
    void unregisterAllSubjects();
    void unregisterNPCFromCamera();
    void swapSubjects(ObjectRef oldSubject, ObjectRef newSubject);
    i32 getSubjectIndex(ObjectRef subject) const;
    u32 getSubjectListCount() const { return u32(m_subjects.size()); }
    u32 getSubjectPlayerListCount() const;
    // Copies the record; past the end only the output's reference is set (0).
    void getSubjectByIndex(u32 index, CameraControllerSubject& out) const;
    bool hasLeadCameraSubject() const;
    void setSubjectJustJumped(ObjectRef subject);
    void setSubjectJustBounceJumped(ObjectRef subject);
    void setSubjectJustReceivedPunchUp(ObjectRef subject);
    SubjectPerform getSubjectPerform(ObjectRef subject) const;
    void processEventRegisterSubject(EventRegisterCameraSubject* event);
    const Vector<CameraControllerSubject, MemoryId::mId_Vector>& getActiveSubjects() const { return m_activeSubjects; }

    // --- modifier zones ---
    void registerCamModifierComponent(CameraModifierComponent* zone);
    void unregisterCamModifierComponent(CameraModifierComponent* zone);
    bool isCamModifierComponentActive(CameraModifierComponent* zone) const;
    // The zone that applies to a box at depth z, or null: the highest
    // priority among the active zones whose widest box overlaps the box
    // (touching counts), then the one whose actor is nearest in depth.
    CameraModifierComponent* getCameraModifierComponent(const AABB& box, f32 z) const;
    // The map direction of the zone at the point; false outside every zone.
    bool getMapDirection(Vec2d& direction, const Vec3d& point);

    // --- what the camera sees ---
    // The rectangle seen on the plane at depth z; false (out untouched) for
    // a plane at or in front of the camera.
    bool getAABB(f32 z, AABB& out) const;
    // The rectangle a camera at `distance` from the centre with vertical
    // field of view `angle` sees: half height |distance * tan(angle / 2)|,
    // half width the screen ratio times that, around the centre.
    void predictViewAABB(AABB& out, const Vec2d& centre, f32 distance, f32 angle) const;
    static void predictViewAABB(AABB& out, const Vec2d& centre, f32 distance, f32 angle, f32 screenRatio);
    // Width over height of the main render camera (1 until refreshed).
    f32 getScreenRatio() const { return m_screenRatio; }
    void setScreenRatio(f32 ratio) { m_screenRatio = ratio; }
    // Takes the main view camera's aspect ratio, when there is one.
    void refreshScreenRatio();

    // --- teleport, shake, sequence, binding ---
    void teleport(const Vec3d& point);
    // Raises the flag and snaps everything to the teleport: each camera
    // teleported, blends cut, zone extensions, the shake and the camera
    // sequence stopped.
    void setTeleported();
    // Only the flag: the next end-of-frame pass runs as a teleport's (even
    // in pause) and the cameras snap their smoothing, nothing else stops.
    void setIsTeleported() { m_isTeleported = 1; }
    bool isTeleported() const { return m_isTeleported != 0; }
    void addShake(const StringID& name);
    void startCameraSequence(const Vec3d& position, f32 blendSpeed, f32 depth, int saveSubjects, f32 focale);
    // A depth of MTH_HUGE keeps the sequence depth.
    void setCameraSequencePosition(const Vec3d& position, f32 depth);
    void stopCameraSequence(f32 blend);
    bool isCameraSequenceRunning() const { return m_sequenceWeightDest == 1.f; }
    const Vec3d& getCameraSequencePosition() const { return m_sequencePosition; }
    f32 getCameraSequenceDepth() const { return m_sequenceDepth; }
    void CameraSequenceTeleport();
    void bindObject(Pickable* object, int moveInitialPosition);
    void unbindObject(Pickable* object);
    bool isObjectBound(Pickable* object) const;

    // The cheat "camera_maxdezoom": switches the widest zoom on or off.
    void switchCheatDezoomMax() { m_cheatDezoomMax = !m_cheatDezoomMax; }
    bool isCheatDezoomMax() const { return m_cheatDezoomMax != 0; }

    // --- state ---
    // Set by the game manager around its pause.
    void setPaused(bool paused) { m_paused = paused ? 1 : 0; }
    bool isPaused() const { return m_paused != 0; }
    void setShakesSuspended(bool suspended) { m_shakesSuspended = suspended ? 1 : 0; }
    bool isIgnoringShake() const { return m_ignoreShake != 0; }
    // While set, addShake starts nothing (a smashing cage holds the camera
    // still).
    void setIgnoreShake(bool ignore) { m_ignoreShake = ignore ? 1 : 0; }
    // The running shake replaced by no shake, with no time left.
    void clearShake() {
        m_shake = CameraShake();
        m_shakeTimeLeft = 0.f;
    }
    void setShakeConfig(const CameraShakeConfig_Template* config) { m_shakeConfig = config; }
    const CameraShakeConfig_Template* getShakeConfig() const { return m_shakeConfig; }
    const CameraShake& getShake() const { return m_shake; }
    f32 getShakeTimeLeft() const { return m_shakeTimeLeft; }

    const Vec3d& getCameraPosition() const { return m_cameraPosition; }
    // The camera's movement over the last frame, per second: what the
    // floating dead soul follows.
    const Vec3d& getCameraSpeed() const { return m_cameraSpeed; }
    // Tests and tools place the camera directly (position, focal angle and
    // the last frame's movement); the next end-of-update pass blends again.
    void setCameraView(const Vec3d& position, f32 focale, const Vec3d& speed) {
        m_cameraPosition = m_unshakenPosition = position;
        m_cameraFocale = focale;
        m_cameraSpeed = speed;
    }
    f32 getCameraFocale() const { return m_cameraFocale; }
    f32 getCameraDepth() const { return m_cameraDepth; }
    // Tests and tools set the depth directly; the next end-of-update pass
    // blends it again.
    void setCameraDepth(f32 depth) { m_cameraDepth = depth; }
    const AABB& getScreenAABB() const { return m_screenAABB; }
    // Tests and tools set the rectangle directly; the next end-of-update
    // pass computes it again.
    void setScreenAABB(const AABB& box) { m_screenAABB = box; }
    f32 getInGameDefaultDepth() const { return m_inGameDefaultDepth; }
    void setInGameDefaultDepth(f32 depth) { m_inGameDefaultDepth = depth; }
    bool haveSubjectsChanged() const { return m_subjectsChanged != 0; }
    // The refresh flag: the active subject list is rebuilt at the next
    // camera update (callers raise it after giving subjects back).
    void requestSubjectsRefresh() { m_subjectsDirty = 1; }
    bool isSubjectsRefreshRequested() const { return m_subjectsDirty != 0; }

    u32 getControllerCount() const { return u32(m_controllers.size()); }
    // The registered controller at index, null past the list or once it has
    // unregistered (while it fades out).
    ICameraController* getControllerAt(u32 index) const {
        return index < m_controllers.size() ? m_controllers[index].m_controller : nullptr;
    }
    const CameraControllerData* getControllerData(const ICameraController* controller) const;
    const Vector<ICameraController*, MemoryId::mId_Vector>& getMainControllers() const { return m_mainControllers; }
    f32 getSequenceWeight() const { return m_sequenceWeightSmooth; }
    // One line for the program's frame report: "director N controller(s),
    // main W" (W the main controller's blend weight; "main none"), then the
    // reported follow camera's own line.
    String8 getReportText() const;
    // The follow camera the report tells of: the main camera when it is an
    // in-game camera, else the last in-game camera loaded when it is
    // registered here; null without either.
    const InGameCameraComponent* getReportedFollowCamera() const;

    ZOK_ENGINE_ALLOCATION()

protected:
    // Steps of the end-of-frame pass, for the game's director.
    void updateCameraControllerSubjectActiveList();
    void updateCameraModifierComponentActiveList();

private:
    i32 findController(const ICameraController* controller) const;
    // The active controller nearest the end of the main stack becomes main
    // with the two factors; nothing without one.
    void setMainFromStack(f32 blendSpeed, f32 blendSmoothing);
    void removeStaleSubjects();
    void removeSubjectAt(u32 index);
    CameraControllerSubject* findSubject(ObjectRef subject);
    void updateControllers(f32 dt);
    void blend(f32 dt);
    void applyShake(f32 dt);
    void applyToRenderCamera();
    void moveBoundObjects();
    void clearSubjectFlags();
    void updateScreenAABB();

    struct BoundObject {
        ObjectRef m_ref;
        i32 m_moveInitialPosition = 0;
    };

    i32 m_initDone = 0;
    i32 m_isTeleported = 0;
    f32 m_screenRatio = 1.f;
    Vec3d m_cameraPosition = Vec3d();
    // The blended position before the shake: a frame without blending
    // shakes around it, not around the last shaken position.
    Vec3d m_unshakenPosition = Vec3d();
    Vec3d m_cameraSpeed = Vec3d();
    f32 m_cameraFocale = 0.f;
    f32 m_cameraDepth = 0.f;
    AABB m_screenAABB;
    i32 m_cheatDezoomMax = 0;
    f32 m_inGameDefaultDepth = DefaultDepth;
    Vector<ICameraController*, MemoryId::mId_Vector> m_mainControllers;
    f32 m_blendSpeed = 0.f;
    f32 m_blendSmoothing = 0.f;
    f32 m_sequenceWeightDest = 0.f;
    f32 m_sequenceWeight = 0.f;
    f32 m_sequenceWeightSmooth = 0.f;
    Vec3d m_sequencePosition = Vec3d();
    f32 m_sequenceFocale = ICameraController::DefaultFocale;
    f32 m_sequenceDepth = DefaultDepth;
    Vector<CameraControllerSubject, MemoryId::mId_Vector> m_savedSubjects;
    Vector<CameraControllerData, MemoryId::mId_Vector> m_controllers;
    Vector<CameraModifierComponent*, MemoryId::mId_Vector> m_modifiers;
    Vector<CameraModifierComponent*, MemoryId::mId_Vector> m_activeModifiers;
    Vector<CameraControllerSubject, MemoryId::mId_Vector> m_subjects;
    Vector<CameraControllerSubject, MemoryId::mId_Vector> m_activeSubjects;
    i32 m_modifiersDirty = 0;
    i32 m_subjectsDirty = 0;
    i32 m_subjectsChanged = 0;
    i32 m_paused = 0;
    i32 m_ignoreShake = 0;
    i32 m_shakesSuspended = 0;
    // The controller update runs: unregistration only marks records, which
    // the sweep after the pass removes.
    i32 m_updatingControllers = 0;
    f32 m_shakeTimeLeft = 0.f;
    CameraShake m_shake;
    const CameraShakeConfig_Template* m_shakeConfig = nullptr;
    Path m_shakeConfigPath; // the library this director is a client of
    Vector<BoundObject, MemoryId::mId_Vector> m_boundObjects;
    Vec3d m_boundLastPosition = Vec3d();
    Vec3d m_boundDelta = Vec3d();
};

} // namespace ZOK
