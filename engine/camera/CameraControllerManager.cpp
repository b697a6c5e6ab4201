/*
 * Blends the registered camera controllers and an optional scripted sequence into one camera
 * position, focale and depth each frame, then adds the shake and hands the position to the main
 * view's camera. Controllers are weighted records: choosing a main controller, or starting and
 * stopping a sequence, only sets target weights, and the end-of-frame pass moves the actual
 * weights towards them. Subjects and modifier zones are kept in full lists plus active lists,
 * which are rebuilt when a dirty flag is raised, so code that edits a full list must raise its
 * flag. A teleport cuts through the blending by snapping weights and running a whole pass at once.
 * The instance registers for events in its constructor and for world changes in init(), and the
 * destructor undoes both.
 */
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/InGameCameraUtils.h"

#include <cmath>
#include <limits>

#include "core/Assert.h"
#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorBind.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraDirectorServices.h"
#include "engine/camera/CameraModifierComponent.h"
#include "engine/camera/InGameCameraComponent.h"
#include "engine/camera/View.h"
#include "engine/clock/FrameClock.h"
#include "engine/clock/FramePause.h"
#include "engine/clock/LoadingScreenState.h"
#include "engine/events/CameraEvents.h"
#include "engine/events/EventManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/templates/TemplateDatabase.h"
#include "engine/world/WorldGameServices.h"

namespace ZOK {

namespace {

// Reserved sizes, not limits: the lists are free to grow past them.
constexpr u32 InitialCapacity = 10;
constexpr u32 InitialModifierCapacity = 50;

// Removes the element at index: the last element takes its place.
template <class V>
void removeAtSwap(V& list, u32 index) {
    // The size test skips a pointless self-assignment when the element is already the last.
    // Callers that remove while looping must not advance their index, because a new, unvisited
    // element now sits there. The order of the list is not kept.
    if (index + 1 < list.size())
        list[index] = list.back();
    list.pop_back();
}

// False for a null object and for an object without a scene, so callers can pass the result of a
// failed lookup straight in.
bool isSceneActive(const Pickable* object) {
    const Scene* scene = object ? object->getScene() : nullptr;
    return scene && scene->isActive();
}

// Null when there is no main view or when the view has no camera; both callers test for it.
Camera* mainCamera() { return View::m_mainView ? View::m_mainView->getCamera() : nullptr; }

} // namespace

CameraControllerManager::CameraControllerManager() {
    setInstance(this);
    m_mainControllers.reserve(InitialCapacity);
    m_savedSubjects.reserve(InitialCapacity);
    m_controllers.reserve(InitialCapacity);
    m_modifiers.reserve(InitialModifierCapacity);
    m_activeModifiers.reserve(InitialModifierCapacity);
    m_subjects.reserve(InitialCapacity);
    m_activeSubjects.reserve(InitialCapacity);
    // A director made before the event manager (a test's) hears no events.
    if (EventManager* events = EventManager::instance()) {
        events->registerEvent(EventRegisterCameraSubject::GetClassCRCStatic(), this);
        events->registerEvent(EventCameraShake::GetClassCRCStatic(), this);
        events->registerEvent(EventCameraIgnoreShake::GetClassCRCStatic(), this);
    }
}

// The template client is released only if init() ended up with a shake library, which matches the
// way init() withdraws its own registration when the template could not be had.
CameraControllerManager::~CameraControllerManager() {
    if (m_shakeConfig) {
        // A library set directly (no path) was never asked of the database.
        ZOK_ASSERT_MSG(m_shakeConfigPath.isEmpty() || TemplateDatabase::instance(),
                       "the record releases the template database after the camera director");
        if (TemplateDatabase* db = TemplateDatabase::instance())
            db->removeTemplateClient(StringID(m_shakeConfigPath.getStringID()), this);
    }
    // A director made before the event manager: see the constructor.
    if (EventManager* events = EventManager::instance()) {
        events->unregisterEvent(EventRegisterCameraSubject::GetClassCRCStatic(), this);
        events->unregisterEvent(EventCameraShake::GetClassCRCStatic(), this);
        events->unregisterEvent(EventCameraIgnoreShake::GetClassCRCStatic(), this);
    }
    WorldManager::removeListener(this);
    clearInstance(this);
}

void CameraControllerManager::init() {
    WorldManager::addListener(this);
    // The shake library the game configuration names; none without the
    // game's services or without a path.
    if (const CameraDirectorServices* services = CameraDirectorServices::get()) {
        const Path path = services->getShakeConfigPath();
        TemplateDatabase* db = TemplateDatabase::instance();
        // The test on m_shakeConfig keeps a second init() from adding a second client for the same
        // library, since the destructor removes just one.
        if (!path.isEmpty() && db && !m_shakeConfig) {
            m_shakeConfigPath = path;
            // The client is added before the template is requested and withdrawn if none came
            // back, so a non-null m_shakeConfig with a path means exactly one registration is
            // outstanding.
            db->addTemplateClient(StringID(path.getStringID()), this);
            m_shakeConfig = db->getTemplate<CameraShakeConfig_Template>(this, path);
            if (!m_shakeConfig)
                db->removeTemplateClient(StringID(path.getStringID()), this);
        }
    }
    m_boundObjects.clear();
    m_boundLastPosition = Vec3d();
    m_boundDelta = Vec3d();
    refreshScreenRatio();
    m_initDone = 1;
}

void CameraControllerManager::onEvent(Event* event) {
    if (EventRegisterCameraSubject* subject = DynamicCast<EventRegisterCameraSubject>(event))
        processEventRegisterSubject(subject);
    else if (EventCameraShake* shake = DynamicCast<EventCameraShake>(event))
        addShake(shake->m_shake);
    else if (EventCameraIgnoreShake* ignore = DynamicCast<EventCameraIgnoreShake>(event))
        m_ignoreShake = ignore->m_ignore;
}

// --- controllers -----------------------------------------------------------------

i32 CameraControllerManager::findController(const ICameraController* controller) const {
    // Linear search by pointer. Records whose controller has gone hold null, which is why callers
    // filter out a null argument first: it would otherwise match one of those.
    for (u32 i = 0; i < m_controllers.size(); ++i)
        if (m_controllers[i].m_controller == controller)
            return i32(i);
    return -1;
}

const CameraControllerData* CameraControllerManager::getControllerData(const ICameraController* controller) const {
    const i32 i = controller ? findController(controller) : -1;
    return i >= 0 ? &m_controllers[u32(i)] : nullptr;
}

// Null and already registered controllers are ignored. The new record gets no target weight here,
// so the controller gains influence only once setMainCameraController picks it.
void CameraControllerManager::registerCameraController(ICameraController* controller) {
    if (!controller || findController(controller) >= 0)
        return;
    m_controllers.push_back(CameraControllerData());
    m_controllers.back().m_controller = controller;
}

// Detaches the controller but keeps its record while it may still count in the blend, so the
// camera glides away from its last motion instead of jumping. A controller leaves the stack of
// main ones through removeMainCameraController, not here.
void CameraControllerManager::unregisterCameraController(ICameraController* controller) {
    const i32 i = controller ? findController(controller) : -1;
    if (i < 0)
        return;
    CameraControllerData& record = m_controllers[u32(i)];
    // From here on the record is an orphan: blend() extrapolates it and updateControllers() drops
    // it once its smoothed weight is negligible.
    record.m_controller = nullptr;
    record.m_weightDest = 0.f;
    // A record that never took part in a blend goes at once; during the
    // controller update it is swept after the pass (its weight is 0).
    if (record.m_position == Vec3d::Infinity && !m_updatingControllers)
        removeAtSwap(m_controllers, u32(i));
}

// Puts the controller in the stack if it is not there yet, then gives its record the target weight
// 1 and the others 0. Nothing moves until blend() runs. A controller that is in the stack but has
// no record leaves every target at 0.
void CameraControllerManager::setMainCameraController(ICameraController* controller, f32 blendSpeed,
                                                      f32 blendSmoothing) {
    bool inStack = false;
    for (ICameraController* c : m_mainControllers)
        inStack = inStack || c == controller;
    if (!inStack)
        m_mainControllers.push_back(controller);
    m_blendSpeed = blendSpeed;
    m_blendSmoothing = blendSmoothing;
    for (CameraControllerData& record : m_controllers)
        record.m_weightDest = record.m_controller == controller ? 1.f : 0.f;
}

// Searches from the end of the stack and takes the first controller that is active. If none is,
// the targets and the blend values stay as they were.
void CameraControllerManager::setMainFromStack(f32 blendSpeed, f32 blendSmoothing) {
    for (u32 i = u32(m_mainControllers.size()); i-- > 0;)
        if (isCameraControllerActive(m_mainControllers[i])) {
            setMainCameraController(m_mainControllers[i], blendSpeed, blendSmoothing);
            return;
        }
}

// Does nothing, not even to the blend values, when the controller is not in the stack.
void CameraControllerManager::removeMainCameraController(ICameraController* controller, f32 blendSpeed,
                                                         f32 blendSmoothing) {
    for (u32 i = 0; i < m_mainControllers.size(); ++i)
        if (m_mainControllers[i] == controller) {
            removeAtSwap(m_mainControllers, i);
            setMainFromStack(blendSpeed, blendSmoothing);
            return;
        }
}

ICameraController* CameraControllerManager::getMainCameraController() const {
    // The exact comparison with 1 is sound because targets are assigned as the literals 0 and 1,
    // never computed. While a sequence holds the camera, startCameraSequence has set them all to 0
    // and the result is null.
    for (const CameraControllerData& record : m_controllers)
        if (record.m_weightDest == 1.f)
            return record.m_controller;
    return nullptr;
}

// Looks at the last entry of the stack, whereas getMainCameraController goes by the target
// weights; during a sequence the first can still be true while the second gives null.
bool CameraControllerManager::isMainCameraController(const ICameraController* controller) const {
    return !m_mainControllers.empty() && m_mainControllers.back() == controller;
}

bool CameraControllerManager::cameraControllerHasInfluence(const ICameraController* controller) const {
    const CameraControllerData* record = getControllerData(controller);
    // Uses the smoothed weight, the one blend() multiplies by, so a controller that was just
    // replaced still has influence until it has faded out.
    return record && record->m_weightSmooth > NegligibleWeight;
}

// A controller counts as active when it says it always is, or when the actor it refers to resolves
// and stands in an active scene.
bool CameraControllerManager::isCameraControllerActive(ICameraController* controller) const {
    if (!controller)
        return false;
    if (controller->isAlwaysActive())
        return true;
    return isSceneActive(ingamecamera::resolveActor(controller->getActorRef()));
}

// Drops the orphaned records whatever weight they have left, unlike the sweep in
// updateControllers(), which lets them fade first.
void CameraControllerManager::onMapLoaded() {
    for (u32 i = 0; i < m_controllers.size();)
        if (!m_controllers[i].m_controller)
            removeAtSwap(m_controllers, i);
        else
            ++i;
}

// Acts only on the call made with a non-zero 'after'. The active lists depend on which scenes are
// active, so both are marked for rebuilding, and speeds of 1 make the newly chosen controller take
// over in a single blend step.
void CameraControllerManager::onSwitchToWorld(World* world, int after) {
    if (!world || !after)
        return;
    m_subjectsDirty = 1;
    m_modifiersDirty = 1;
    setMainFromStack(1.f, 1.f);
}

// --- subjects --------------------------------------------------------------------

CameraControllerSubject* CameraControllerManager::findSubject(ObjectRef subject) {
    const i32 i = getSubjectIndex(subject);
    return i >= 0 ? &m_subjects[u32(i)] : nullptr;
}

i32 CameraControllerManager::getSubjectIndex(ObjectRef subject) const {
    for (u32 i = 0; i < m_subjects.size(); ++i)
        if (m_subjects[i].m_ref == subject)
            return i32(i);
    return -1;
}

void CameraControllerManager::removeSubjectAt(u32 index) {
    removeAtSwap(m_subjects, index);
    m_subjectsDirty = 1;
}

// Drops subjects whose reference no longer resolves to an actor. The index stays put after a
// removal so that the element swapped in is checked too.
void CameraControllerManager::removeStaleSubjects() {
    for (u32 i = 0; i < m_subjects.size();)
        if (!ingamecamera::resolveActor(m_subjects[i].m_ref))
            removeSubjectAt(i);
        else
            ++i;
}

// A subject that is already registered keeps its record unchanged; the new delay and flags are not
// applied.
void CameraControllerManager::registerSubject(ObjectRef subject, f32 delay, int isPlayer, int teleportIfFirstPlayer,
                                              int isLead) {
    removeStaleSubjects();
    if (getSubjectIndex(subject) >= 0)
        return;
    CameraControllerSubject record;
    record.m_ref = subject;
    record.m_delay = delay;
    record.m_isPlayer = isPlayer;
    record.m_isLead = isLead;
    m_subjects.push_back(record);
    m_subjectsDirty = 1;
    // The record is already in the list, so a count of 1 means this is the first player. The
    // teleport runs a full camera pass, and the subject must be in the list by then for that pass
    // to take it into account.
    if (teleportIfFirstPlayer && isPlayer && getSubjectPlayerListCount() == 1)
        if (Actor* actor = ingamecamera::resolveActor(subject))
            teleport(actor->getPos());
}

// Taking out the last player empties the whole list: with one player and two other subjects,
// unregistering the player leaves none. Unknown subjects are tolerated, and stale records are
// swept either way.
void CameraControllerManager::unregisterSubject(ObjectRef subject) {
    const i32 i = getSubjectIndex(subject);
    if (i >= 0) {
        if (m_subjects[u32(i)].m_isPlayer && getSubjectPlayerListCount() == 1)
            m_subjects.clear();
        else
            removeAtSwap(m_subjects, u32(i));
    }
    removeStaleSubjects();
    m_subjectsDirty = 1;
}

void CameraControllerManager::unregisterAllSubjects() {
    m_subjects.clear();
    m_subjectsDirty = 1;
}

// Removes every non-player subject it meets and also lets go of all bound objects. The reference
// is passed to unregisterSubject by value, so it outlives the record it came from.
void CameraControllerManager::unregisterNPCFromCamera() {
    for (u32 i = 0; i < m_subjects.size();) {
        if (!m_subjects[i].m_isPlayer) {
            const u32 before = u32(m_subjects.size());
            unregisterSubject(m_subjects[i].m_ref);
            // The list may have lost more than one record (stale ones).
            if (m_subjects.size() < before)
                continue;
        }
        ++i;
    }
    m_boundObjects.clear();
}

// The new subject takes over the old one's record, with its delay and its player and lead flags,
// so no teleport happens. Without such a record, the new one is registered as a player and may
// teleport the camera if it is the first.
void CameraControllerManager::swapSubjects(ObjectRef oldSubject, ObjectRef newSubject) {
    if (CameraControllerSubject* record = findSubject(oldSubject)) {
        record->m_ref = newSubject;
        // Visible only until clearSubjectFlags() resets it at the end of the next pass that is not
        // cut short by the loading screen.
        record->m_previousRef = oldSubject;
        m_subjectsDirty = 1;
        return;
    }
    registerSubject(newSubject, 0.f, 1, 1, 0);
}

u32 CameraControllerManager::getSubjectPlayerListCount() const {
    u32 n = 0;
    for (const CameraControllerSubject& s : m_subjects)
        n += s.m_isPlayer ? 1 : 0;
    return n;
}

// Past the end, only the reference in 'out' is reset; its other fields keep what the caller had in
// them, so test the reference before using the rest.
void CameraControllerManager::getSubjectByIndex(u32 index, CameraControllerSubject& out) const {
    if (index < m_subjects.size())
        out = m_subjects[index];
    else
        out.m_ref = ObjectRef();
}

bool CameraControllerManager::hasLeadCameraSubject() const {
    for (const CameraControllerSubject& s : m_subjects)
        if (s.m_isLead)
            return true;
    return false;
}

// The flag lasts until clearSubjectFlags() runs at the end of the pass, paused or not, so readers
// have to look within the same frame. Unregistered subjects are ignored.
void CameraControllerManager::setSubjectJustJumped(ObjectRef subject) {
    if (CameraControllerSubject* record = findSubject(subject))
        record->m_justJumped = 1;
}

void CameraControllerManager::setSubjectJustBounceJumped(ObjectRef subject) {
    if (CameraControllerSubject* record = findSubject(subject))
        record->m_justBounceJumped = 1;
}

void CameraControllerManager::setSubjectJustReceivedPunchUp(ObjectRef subject) {
    if (CameraControllerSubject* record = findSubject(subject))
        record->m_justReceivedPunchUp = 1;
}

// Reads the full list, not the active copies, so it sees flags raised since the last rebuild. An
// unregistered subject gives the defaults.
CameraControllerManager::SubjectPerform CameraControllerManager::getSubjectPerform(ObjectRef subject) const {
    SubjectPerform perform;
    const i32 i = getSubjectIndex(subject);
    if (i >= 0) {
        const CameraControllerSubject& s = m_subjects[u32(i)];
        perform.m_justJumped = s.m_justJumped;
        perform.m_justBounceJumped = s.m_justBounceJumped;
        perform.m_justReceivedPunchUp = s.m_justReceivedPunchUp;
    }
    return perform;
}

void CameraControllerManager::processEventRegisterSubject(EventRegisterCameraSubject* event) {
    // 1 registers, any other non-zero action unregisters, 0 does nothing.
    auto apply = [&](int action, Actor* actor) {
        if (!action || !actor)
            return;
        if (action == EventRegisterCameraSubject::Action_Register)
            registerSubject(actor->getRef(), event->m_weight, 0, 0, 1);
        else
            unregisterSubject(actor->getRef());
    };
    apply(event->m_activatorAction, ingamecamera::resolveActor(event->getActivator()));
    if (!event->m_childrenAction)
        return;
    // The child paths are relative to the sender, so without a sender that resolves to an actor,
    // or without links on it, only the activator is handled.
    const Actor* sender = ingamecamera::resolveActor(event->getSender());
    const ActorLinkedChildren* links = sender ? sender->getLinkedChildren() : nullptr;
    if (!links)
        return;
    for (u32 i = 0; i < links->getLinkedChildCount(); ++i)
        apply(event->m_childrenAction, DynamicCast<Actor>(SceneObjectPathUtils::getObjectFromRelativePath(
                                           sender, links->getLinkedChildPath(i))));
}

// Rebuilds the active subjects as copies, so later changes to a registered record reach them only
// after the dirty flag is raised again. m_subjectsChanged stays up until an unpaused or teleported
// pass has shown it to the controllers.
void CameraControllerManager::updateCameraControllerSubjectActiveList() {
    if (!m_subjectsDirty)
        return;
    m_subjectsDirty = 0;
    m_subjectsChanged = 1;
    m_activeSubjects.clear();
    for (const CameraControllerSubject& s : m_subjects) {
        const Actor* actor = ingamecamera::resolveActor(s.m_ref);
        // Players are kept even when their scene is inactive; other subjects need an active one.
        if (actor && (s.m_isPlayer || isSceneActive(actor)))
            m_activeSubjects.push_back(s);
    }
}

// --- modifier zones --------------------------------------------------------------

void CameraControllerManager::registerCamModifierComponent(CameraModifierComponent* zone) {
    for (CameraModifierComponent* z : m_modifiers)
        if (z == zone)
            return;
    m_modifiers.push_back(zone);
    m_modifiersDirty = 1;
}

// Removes the zone from the active list as well, at once: waiting for the rebuild would leave a
// pointer to a departed zone there for getCameraModifierComponent to follow.
void CameraControllerManager::unregisterCamModifierComponent(CameraModifierComponent* zone) {
    for (auto* list : {&m_modifiers, &m_activeModifiers})
        for (u32 i = 0; i < list->size(); ++i)
            if ((*list)[i] == zone) {
                removeAtSwap(*list, i);
                // Leaves only the inner loop, so the second list is still searched.
                break;
            }
    m_modifiersDirty = 1;
}

bool CameraControllerManager::isCamModifierComponentActive(CameraModifierComponent* zone) const {
    for (const CameraModifierComponent* z : m_activeModifiers)
        if (z == zone)
            return true;
    return false;
}

void CameraControllerManager::updateCameraModifierComponentActiveList() {
    if (!m_modifiersDirty)
        return;
    m_modifiersDirty = 0;
    m_activeModifiers.clear();
    for (CameraModifierComponent* zone : m_modifiers)
        if (zone->getActor() && isSceneActive(zone->getActor()))
            m_activeModifiers.push_back(zone);
}

// Picks the overlapping zone with the highest priority and, among equals, the one whose actor's
// depth is nearest to z. With overlapping priorities 2, 5 and 5 at depth distances 0, 3 and 1, the
// third wins. Only active zones are considered, so the list must be up to date.
CameraModifierComponent* CameraControllerManager::getCameraModifierComponent(const AABB& box, f32 z) const {
    CameraModifierComponent* best = nullptr;
    i32 bestPriority = std::numeric_limits<i32>::min();
    for (CameraModifierComponent* zone : m_activeModifiers) {
        const i32 priority = zone->getPriority();
        if (priority < bestPriority || !zone->getModifierAABBMax().checkOverlap(box))
            continue;
        if (!best || priority > bestPriority) {
            best = zone;
            bestPriority = priority;
        } else if (std::fabs(zone->getActor()->getDepth() - z) < std::fabs(best->getActor()->getDepth() - z)) {
            best = zone;
        }
    }
    return best;
}

// May be called outside the end-of-frame pass, so it refreshes the active zones itself. When no
// zone covers the point, 'direction' is left untouched.
bool CameraControllerManager::getMapDirection(Vec2d& direction, const Vec3d& point) {
    updateCameraModifierComponentActiveList();
    const CameraModifierComponent* zone = getCameraModifierComponent(AABB(Vec2d(point.x, point.y)), point.z);
    if (!zone)
        return false;
    direction = zone->getMapDirection();
    return true;
}

// --- what the camera sees --------------------------------------------------------

bool CameraControllerManager::getAABB(f32 z, AABB& out) const {
    // Gives the visible box on the plane at z. The negated test refuses a plane level with the
    // camera or in front of it on the z axis, and also a NaN distance; 'out' is not written then.
    const f32 distance = m_cameraPosition.z - z;
    if (!(distance > 0.f))
        return false;
    // m_cameraFocale is the full vertical angle in radians, hence the half. For an angle of pi/2
    // at distance 10, the half height is 10, and with a ratio of 1.5 the half width is 15.
    const f32 halfHeight = std::fabs(std::tan(0.5f * m_cameraFocale) * distance);
    const f32 halfWidth = m_screenRatio * halfHeight;
    out = AABB(Vec2d(m_cameraPosition.x - halfWidth, m_cameraPosition.y - halfHeight),
               Vec2d(m_cameraPosition.x + halfWidth, m_cameraPosition.y + halfHeight));
    return true;
}

// Same geometry as getAABB, but for a view the caller supposes rather than the current one; the
// sign of the distance does not matter because of the absolute value.
void CameraControllerManager::predictViewAABB(AABB& out, const Vec2d& centre, f32 distance, f32 angle,
                                              f32 screenRatio) {
    const f32 halfHeight = std::fabs(distance * std::tan(0.5f * angle));
    const f32 halfWidth = screenRatio * halfHeight;
    out = AABB(Vec2d(centre.x - halfWidth, centre.y - halfHeight), Vec2d(centre.x + halfWidth, centre.y + halfHeight));
}

void CameraControllerManager::predictViewAABB(AABB& out, const Vec2d& centre, f32 distance, f32 angle) const {
    predictViewAABB(out, centre, distance, angle, m_screenRatio);
}

// Without a main camera the last known ratio stays in use.
void CameraControllerManager::refreshScreenRatio() {
    if (const Camera* camera = mainCamera())
        m_screenRatio = camera->getAspectRatio();
}

// --- teleport, shake, sequence, binding ------------------------------------------

void CameraControllerManager::teleport(const Vec3d& point) {
    m_shakesSuspended = 0;
    updateCameraControllerSubjectActiveList();
    updateCameraModifierComponentActiveList();
    // Both positions are set because blend() falls back on the unshaken one when there are no
    // controllers; setting only the other would throw the camera back to its old place.
    m_cameraPosition = m_unshakenPosition = point;
    setTeleported();
    // The teleported flag raised just before lets this pass run even in a paused game. The pass
    // may blend the camera elsewhere and clears the flag, so the position and the teleported state
    // are set again after it, which also lets the next regular pass through a pause.
    onEndUpdateProcess(FrameClock::main().getFrameTime());
    m_cameraPosition = m_unshakenPosition = point;
    setTeleported();
}

void CameraControllerManager::setTeleported() {
    m_isTeleported = 1;
    for (CameraControllerData& record : m_controllers) {
        if (record.m_controller) {
            record.m_controller->teleport(m_cameraPosition);
            // Smoothed weights jump to their targets, so no trace of the earlier blend remains.
            record.m_weight = record.m_weightSmooth = record.m_weightDest;
            record.m_speed = Vec3d();
            record.m_position = m_cameraPosition;
        } else {
            record.m_weightSmooth = 0.f; // gone at once
        }
    }
    for (CameraModifierComponent* zone : m_modifiers)
        zone->resetExtension();
    // During a sequence the controllers' targets are 0, so the snap above gave them no weight.
    // Stopping the sequence restores a main target, and the speeds of 1 below bring it to full
    // weight in the next blend.
    stopCameraSequence(1.f);
    m_blendSpeed = m_blendSmoothing = 1.f;
    m_shake = CameraShake();
    m_shakeTimeLeft = 0.f;
}

// A new shake replaces the one in progress; the two do not add up. Unknown names and invalid
// shakes leave the current one running.
void CameraControllerManager::addShake(const StringID& name) {
    if (m_ignoreShake || m_shakesSuspended || !name.isValid() || !m_shakeConfig)
        return;
    const CameraShake* shake = m_shakeConfig->findShake(name);
    if (!shake || !shake->isValid())
        return;
    m_shake = *shake;
    m_shakeTimeLeft = shake->getDuration();
}

// Fades from the controllers to a fixed viewpoint. A request made while a sequence is running is
// ignored, so the first must be stopped before another can start.
void CameraControllerManager::startCameraSequence(const Vec3d& position, f32 blendSpeed, f32 depth, int saveSubjects,
                                                  f32 focale) {
    if (isCameraSequenceRunning())
        return;
    m_sequencePosition = position;
    m_sequenceDepth = depth;
    m_sequenceFocale = focale;
    m_blendSpeed = m_blendSmoothing = blendSpeed;
    m_sequenceWeightDest = 1.f;
    // The sequence starts from no weight while the controllers' targets drop to 0. At a blend
    // speed of 0.5, the first step gives it a smoothed weight of 0.25 and takes a lone main
    // controller from 1 to 0.75.
    m_sequenceWeight = m_sequenceWeightSmooth = 0.f;
    for (CameraControllerData& record : m_controllers)
        record.m_weightDest = 0.f;
    if (saveSubjects) {
        // Set aside so that the controllers follow nobody meanwhile; stopCameraSequence puts the
        // list back.
        m_savedSubjects = m_subjects;
        m_subjects.clear();
        m_subjectsDirty = 1;
    }
}

void CameraControllerManager::setCameraSequencePosition(const Vec3d& position, f32 depth) {
    m_sequencePosition = position;
    // MTH_HUGE stands for "keep the current depth".
    if (depth != MTH_HUGE)
        m_sequenceDepth = depth;
}

void CameraControllerManager::stopCameraSequence(f32 blend) {
    if (!isCameraSequenceRunning())
        return;
    // Set here as well as by setMainFromStack below, since that one changes nothing when no
    // controller in the stack is active and the sequence must still fade at this rate.
    m_blendSpeed = m_blendSmoothing = blend;
    m_sequenceWeightDest = 0.f;
    if (!m_savedSubjects.empty()) {
        // The saved list replaces the current one, so subjects registered during the sequence are
        // lost here.
        m_subjects = m_savedSubjects;
        m_savedSubjects.clear();
        m_subjectsDirty = 1;
        CameraSequenceTeleport();
    }
    setMainFromStack(blend, blend);
}

// Moves the controllers to a point derived from the sequence's position, offset along Front by the
// last blended depth, so they resume from where the sequence was looking rather than from where
// they stood before it.
void CameraControllerManager::CameraSequenceTeleport() {
    const Vec3d point = m_sequencePosition - Vec3d::Front * m_cameraDepth;
    for (CameraControllerData& record : m_controllers)
        if (record.m_controller)
            record.m_controller->teleport(point);
    // Raises only the flag: weights are not snapped as in setTeleported(), so the fade out of the
    // sequence still happens.
    m_isTeleported = 1;
}

// Binding an object twice would move it twice per frame, so duplicates are refused.
// moveInitialPosition makes its world initial position travel along too.
void CameraControllerManager::bindObject(Pickable* object, int moveInitialPosition) {
    if (!object || isObjectBound(object))
        return;
    BoundObject entry;
    entry.m_ref = object->getRef();
    entry.m_moveInitialPosition = moveInitialPosition;
    m_boundObjects.push_back(entry);
}

void CameraControllerManager::unbindObject(Pickable* object) {
    if (!object)
        return;
    for (u32 i = 0; i < m_boundObjects.size(); ++i)
        if (m_boundObjects[i].m_ref == object->getRef()) {
            removeAtSwap(m_boundObjects, i);
            return;
        }
}

bool CameraControllerManager::isObjectBound(Pickable* object) const {
    if (!object)
        return false;
    for (const BoundObject& entry : m_boundObjects)
        if (entry.m_ref == object->getRef())
            return true;
    return false;
}

String8 CameraControllerManager::getReportText() const {
    String8 text;
    const ICameraController* main = getMainCameraController();
    const CameraControllerData* record = getControllerData(main);
    const u32 n = getControllerCount();
    if (record)
        text.setTextFormat("director %u controller%s, main %.2f", n, n == 1 ? "" : "s", double(record->m_weightSmooth));
    else
        text.setTextFormat("director %u controller%s, main none", n, n == 1 ? "" : "s");
    // The follow camera, when one is registered here.
    if (const InGameCameraComponent* follow = getReportedFollowCamera()) {
        text += ", ";
        text += follow->getReportText();
    }
    return text;
}

const InGameCameraComponent* CameraControllerManager::getReportedFollowCamera() const {
    // The main camera when it is an in-game one (a world loading beside the
    // current one registers its own camera, the last one loaded).
    if (ICameraController* main = getMainCameraController()) {
        const Actor* actor = DynamicCast<Actor>(main->getActorRef().getObject());
        const InGameCameraComponent* follow = actor ? actor->GetComponent<InGameCameraComponent>() : nullptr;
        // The actor may carry an in-game camera while another of its controllers is the main one,
        // so the component has to be the main controller itself.
        if (follow && static_cast<const ICameraController*>(follow) == main)
            return follow;
    }
    const InGameCameraComponent* last = InGameCameraComponent::instance();
    return last && getControllerData(last) ? last : nullptr;
}

// --- the end-of-frame pass -------------------------------------------------------
//
// 1. Nothing while the loading screen is up.
// 2. The screen ratio of the main render camera.
// 3. The active subject and modifier lists.
// 4. Unless teleported, a paused game (the game manager's pause, the
//    director's paused field, the cheat pause) skips to step 9.
// 5. The controllers' update, then the sweep of records that have gone.
// 6. The blend of the controllers and the sequence, then the shake.
// 7. The camera speed; the render camera in game mode.
// 8. The bound objects; the teleport and subjects-changed flags cleared.
// 9. The subjects' per-frame flags cleared; the screen box.

void CameraControllerManager::onEndUpdateProcess(f32 dt) {
    if (LoadingScreenState::isUp())
        return;
    refreshScreenRatio();
    updateCameraControllerSubjectActiveList();
    updateCameraModifierComponentActiveList();
    const bool paused = WorldGameServices::get().isInPause() || m_paused || FramePause::isGameHeld();
    if (m_isTeleported || !paused) {
        updateControllers(dt);
        const Vec3d previous = m_cameraPosition;
        blend(dt);
        applyShake(dt);
        // A zero step would divide by zero, so the previous speed is kept. Both positions include
        // their shake, and so does the speed.
        if (dt != 0.f)
            m_cameraSpeed = (m_cameraPosition - previous) / dt;
        applyToRenderCamera();
        moveBoundObjects();
        m_isTeleported = 0;
        m_subjectsChanged = 0;
    }
    // Done in a paused pass too, so a jump flagged during a pause is not reported once the game
    // resumes.
    clearSubjectFlags();
    updateScreenAABB();
}

void CameraControllerManager::updateControllers(f32 dt) {
    // A controller's update may unregister another controller (or itself):
    // unregistration only marks the record then, and the sweep below removes
    // it, so no record is skipped or visited twice.
    m_updatingControllers = 1;
    // The size is read again each time and no reference to a record is held across the call,
    // because an update may also register a controller and make the list reallocate.
    for (u32 i = 0; i < m_controllers.size(); ++i) {
        ICameraController* controller = m_controllers[i].m_controller;
        if (controller && isCameraControllerActive(controller))
            controller->onManagerUpdate(dt);
    }
    m_updatingControllers = 0;
    for (u32 i = 0; i < m_controllers.size();)
        if (!m_controllers[i].m_controller && !(m_controllers[i].m_weightSmooth > NegligibleWeight))
            removeAtSwap(m_controllers, i);
        else
            ++i;
}

void CameraControllerManager::blend(f32 dt) {
    if (m_controllers.empty() || m_mainControllers.empty()) {
        // Last frame's values stay; the shake starts from the unshaken one.
        m_cameraPosition = m_unshakenPosition;
        return;
    }
    // Each weight closes a fixed fraction of its gap per call, independent of dt, and the smoothed
    // weight then chases it the same way. From 0 to 1 with speed 0.1 and smoothing 0.5, the weight
    // goes 0.1, 0.19 and the smoothed one 0.05, 0.12. Values of 1 for both give a cut.
    m_sequenceWeight += m_blendSpeed * (m_sequenceWeightDest - m_sequenceWeight);
    m_sequenceWeightSmooth += m_blendSmoothing * (m_sequenceWeight - m_sequenceWeightSmooth);
    f32 total = m_sequenceWeightSmooth;
    Vec3d position = m_sequencePosition * total;
    f32 focale = m_sequenceFocale * total;
    f32 depth = m_sequenceDepth * total;
    for (CameraControllerData& record : m_controllers) {
        record.m_weight += m_blendSpeed * (record.m_weightDest - record.m_weight);
        record.m_weightSmooth += m_blendSmoothing * (record.m_weight - record.m_weightSmooth);
        total += record.m_weightSmooth;
        Vec3d p;
        if (const ICameraController* controller = record.m_controller) {
            p = controller->getCameraPosition();
            // An infinite position marks a record blended for the first time: there is no earlier
            // position to derive a speed from, so it starts at rest.
            if (record.m_position == Vec3d::Infinity)
                record.m_speed = Vec3d();
            else if (dt != 0.f)
                record.m_speed = (p - record.m_position) / dt;
            record.m_position = p;
            record.m_focale = controller->getCameraFocale();
            record.m_depth = controller->getDepth();
        } else {
            // Gone: extrapolated at its last speed, with its last focale and depth.
            record.m_position += record.m_speed * dt;
            p = record.m_position;
        }
        position += p * record.m_weightSmooth;
        focale += record.m_focale * record.m_weightSmooth;
        depth += record.m_depth * record.m_weightSmooth;
    }
    // Smoothed weights need not add up to 1 in mid-blend, so the sums are divided by their total.
    // Weights 0.5 and 0.25 on x positions 10 and 40 sum to 15, and 15 / 0.75 gives 20.
    if (total > 0.f) {
        const f32 k = 1.f / total;
        m_cameraPosition = position * k;
        m_cameraFocale = focale * k;
        m_cameraDepth = depth * k;
    } else {
        m_cameraPosition = Vec3d();
        m_cameraFocale = ICameraController::DefaultFocale;
        m_cameraDepth = 0.f;
    }
    // Kept apart from the shaken position so that a frame without controllers does not pile one
    // shake offset on another.
    m_unshakenPosition = m_cameraPosition;
}

void CameraControllerManager::applyShake(f32 dt) {
    if (!(m_shakeTimeLeft > 0.f))
        return;
    // Time since the shake began, counted up from 0, while m_shakeTimeLeft counts down. With a
    // duration of 2 and 1.5 left, the curves are read at 0.5.
    const f32 t = m_shake.getDuration() - m_shakeTimeLeft;
    m_cameraPosition.x += m_shake.m_shakeX.getValue(t);
    m_cameraPosition.y += m_shake.m_shakeY.getValue(t);
    m_cameraPosition.z += m_shake.m_shakeZ.getValue(t);
    m_shakeTimeLeft -= dt;
    if (m_shakeTimeLeft < 0.f) {
        m_shake = CameraShake();
        m_shakeTimeLeft = 0.f;
    }
}

void CameraControllerManager::applyToRenderCamera() {
    Camera* camera = mainCamera();
    if (!camera)
        return;
    if (camera->getMode() == Camera::Mode_Game) {
        // The renderer stores the position in the camera and builds its
        // matrices; without a renderer (a test) the position is stored alone.
        camera->forcePosition(m_cameraPosition);
        if (GFXAdapter* gfx = GFXAdapter::instance())
            gfx->setCamera(m_cameraPosition.x, m_cameraPosition.y, m_cameraPosition.z, camera);
    } else if (isCameraSequenceRunning()) {
        stopCameraSequence(1.f);
    }
}

// Shifts the bound objects by the camera's movement since the last call. It runs after the shake,
// so they move with that too and hold their place on screen.
void CameraControllerManager::moveBoundObjects() {
    if (m_boundLastPosition == Vec3d())
        m_boundLastPosition = m_cameraPosition; // the first frame moves nothing
    m_boundDelta = m_cameraPosition - m_boundLastPosition;
    for (u32 i = 0; i < m_boundObjects.size();) {
        BaseObject* object = m_boundObjects[i].m_ref.getObject();
        if (!object) {
            // The object no longer exists: its entry is dropped, and the index stays for the one
            // swapped in.
            removeAtSwap(m_boundObjects, i);
            continue;
        }
        if (Pickable* pickable = DynamicCast<Pickable>(object)) {
            pickable->setPos(pickable->getPos() + m_boundDelta);
            if (m_boundObjects[i].m_moveInitialPosition)
                pickable->setWorldInitialPos(pickable->getWorldInitialPos() + m_boundDelta);
        }
        ++i;
    }
    m_boundLastPosition = m_cameraPosition;
}

void CameraControllerManager::clearSubjectFlags() {
    for (CameraControllerSubject& s : m_subjects) {
        s.m_justJumped = s.m_justBounceJumped = s.m_justReceivedPunchUp = 0;
        s.m_previousRef = ObjectRef();
    }
}

// The view box at the blended depth, computed on paused passes as well. Unlike getAABB, which
// measures to a given z, it takes the distance from m_cameraDepth.
void CameraControllerManager::updateScreenAABB() {
    const f32 halfHeight = std::fabs(m_cameraDepth * std::tan(0.5f * m_cameraFocale));
    const f32 halfWidth = halfHeight * m_screenRatio;
    m_screenAABB = AABB(Vec2d(m_cameraPosition.x - halfWidth, m_cameraPosition.y - halfHeight),
                        Vec2d(m_cameraPosition.x + halfWidth, m_cameraPosition.y + halfHeight));
}

} // namespace ZOK
