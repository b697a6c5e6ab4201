/*
 * Scrolls the shooter camera's actor and blends its speed, depth and z from one set of values to
 * another. Mode-change events switch the camera between main and idle; while it is active, Update
 * advances the transition first and then applies the blended values to the actor. A trigger zone
 * reaches the camera through its singleton and calls registerModifier, which takes the current
 * values as the start of the blend and the zone's as its target. One signed timer orders the start
 * of a transition and its announcement. A checkpoint load rewrites the target values and moves the
 * actor without starting a transition.
 */
#include "game/shooter/Bor_ShooterCamera.h"

#include <cmath>

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventManager.h"
#include "game/events/Bor_CameraEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/shooter/Bor_ShooterGameMode.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/links/LinkManager.h"

namespace ZOK {

namespace {

// The game mode of the shooter levels.
constexpr u32 ShooterCameraMode = 1;

// SerializeEnum is given Type_Count as the length of this table, so it needs one entry for each
// type from 0 to 5. A new type needs its entry here and its case in both switches below, or it
// eases as linear.
const CSerializerObject::EnumValue s_shooterTransitionTypes[] = {
    {ShooterCameraModifier_Transition::Type_Linear, "Linear"},
    {ShooterCameraModifier_Transition::Type_InOut, "InOut"},
    {ShooterCameraModifier_Transition::Type_InQuadratic, "InQuadratic"},
    {ShooterCameraModifier_Transition::Type_OutQuadratic, "OutQuadratic"},
    {ShooterCameraModifier_Transition::Type_InCubic, "InCubic"},
    {ShooterCameraModifier_Transition::Type_OutCubic, "OutCubic"},
};

} // namespace

// --- records -------------------------------------------------------------------

void ShooterCameraModifier::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    // When the group does not open, the members keep the values they had. m_z is left out because
    // it is set at run time: resetModifierTo, the zone's onEvent and the checkpoint placement each
    // overwrite it.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize(nullptr, m_speed);
        serializer->Serialize(nullptr, m_depth);
        serializer->CloseObjectGroup();
    }
}

void ShooterCameraModifier_Transition::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->SerializeEnum(nullptr, m_type, s_shooterTransitionTypes, u32(Type_Count));
        serializer->Serialize(nullptr, m_duration);
        serializer->Serialize(nullptr, m_offset);
        serializer->Serialize(nullptr, m_notifyDelay);
        serializer->CloseObjectGroup();
    }
    // An unknown shape would never finish: it runs as the linear one.
    if (serializer->isReading() && (m_type < Type_Linear || m_type >= Type_Count))
        m_type = Type_Linear;
}

// Maps the elapsed share t to the eased cursor. t is taken by reference and snapped to 1 near the
// end, so the caller's value changes too and each curve then yields exactly 1 instead of a value
// just below it.
void ShooterCameraModifier_Transition::computeBlendCursorFromType(f32& out, const TransitionType& type, f32& t) {
    if (t >= DoneCursor)
        t = 1.f;
    switch (type) {
    case Type_InOut:
        // Two half parabolas that meet at 0.5: t = 0.25 gives 2 * 0.0625 = 0.125, and t = 0.75
        // gives 1 - 2 * 0.0625 = 0.875.
        out = t <= 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
        break;
    case Type_InQuadratic:
        out = t * t;
        break;
    case Type_OutQuadratic:
        out = 1.f - (1.f - t) * (1.f - t);
        break;
    case Type_InCubic:
        out = t * t * t;
        break;
    case Type_OutCubic:
        out = 1.f - (1.f - t) * (1.f - t) * (1.f - t);
        break;
    default: // Type_Linear, and any type outside the six
        out = t;
        break;
    }
}

// With keepRemaining the whole curve is replayed in the time that was left: 0.5 s remaining of 2 s
// becomes a new 0.5 s run from cursor 0. The duration has to be replaced before m_timeLeft is
// refilled from it.
void ShooterCameraModifier_Transition::start(int keepRemaining) {
    if (keepRemaining)
        m_duration = m_timeLeft;
    m_timeLeft = m_duration;
    m_cursor = 0.f;
    m_currentOffset = Vec2d(0.f, 0.f);
    m_active = 1;
}

void ShooterCameraModifier_Transition::update(f32 dt) {
    m_timeLeft -= dt;
    // A duration of 0 or less gives t = 1, which avoids the division and finishes the transition
    // on its first update. With a duration of 2 and a first step of 0.5, 1.5 s are left and t is
    // 0.25; InQuadratic then gives a cursor of 0.0625.
    f32 t = m_duration > 0.f ? 1.f - m_timeLeft / m_duration : 1.f;
    // A step past the end is cut off here, so t never exceeds 1 and m_timeLeft does not stay
    // negative.
    if (m_timeLeft <= 0.f) {
        t = 1.f;
        m_timeLeft = 0.f;
    }
    computeBlendCursorFromType(m_cursor, m_type, t);
    switch (m_type) {
    case Type_InOut: {
        // Rises to the full offset at mid-time and falls back.
        const f32 c = m_cursor > 0.5f ? 1.f - m_cursor : m_cursor;
        // The shape follows the eased cursor, not the time: at t = 0.25 the cursor is 0.125 and
        // the extra speed is 0.125 / 0.5, a quarter of m_offset. At t = 0.75 the cursor is 0.875,
        // which folds back to the same quarter.
        m_currentOffset = m_offset * (c / 0.5f);
        break;
    }
    case Type_InQuadratic:
    case Type_InCubic:
        m_currentOffset = m_offset * m_cursor;
        break;
    default: // linear, out-quadratic, out-cubic: the extra speed fades out
        m_currentOffset = m_offset * (1.f - m_cursor);
        break;
    }
}

// --- shooter camera --------------------------------------------------------------

Bor_ShooterCameraComponent::Bor_ShooterCameraComponent() {
    setInstance(this);
    listenToModeChanges(true);
}

Bor_ShooterCameraComponent::~Bor_ShooterCameraComponent() {
    // A later camera may have taken the instance: only this one lets go.
    clearInstance(this);
    listenToModeChanges(false);
}

// Registers or unregisters once per change of state. m_listening changes only when the event
// manager was really called, so a camera made without one does not try to unregister in its
// destructor.
void Bor_ShooterCameraComponent::listenToModeChanges(bool listen) {
    // Components made outside a running game (tools, fuzzing) have no event
    // manager to listen to.
    EventManager* events = EventManager::instance();
    if (!events || (m_listening != 0) == listen)
        return;
    if (listen)
        events->registerEvent(EventPlayerModeChanged::GetClassCRCStatic(), this);
    else
        events->unregisterEvent(EventPlayerModeChanged::GetClassCRCStatic(), this);
    m_listening = listen ? 1 : 0;
}

const Bor_ShooterCameraComponent_Template* Bor_ShooterCameraComponent::getShooterCameraTemplate() const {
    return DynamicCast<Bor_ShooterCameraComponent_Template>(m_template);
}

// The order of the calls is the record's layout for reading and writing alike. m_hasSavedModifier
// has to come before the test on it, because on reading it tells whether a modifier follows.
void Bor_ShooterCameraComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The position is refreshed from the actor just before it is written. With the NoLoadFixups
    // property the stored m_savedPosition is written as it stands.
    if ((flags & ESerializeFlag_CheckpointWrite) && !serializer->hasProperty(SerializerProperty_NoLoadFixups))
        presaveCheckpoint();
    if (flags & ESerializeFlag_Checkpoint)
        serializer->Serialize(nullptr, m_savedPosition);
    serializer->Serialize(nullptr, m_hasSavedModifier);
    if (m_hasSavedModifier)
        m_savedModifier.Serialize(serializer, flags);
}

void Bor_ShooterCameraComponent::presaveCheckpoint() {
    if (m_actor)
        m_savedPosition = m_actor->getPos();
}

void Bor_ShooterCameraComponent::onActorLoaded(Pickable::HotReloadType type) {
    BaseCameraComponent::onActorLoaded(type);
    m_isActive = 0;
    // Must be set before reset, which copies m_currentZ into the target's z; otherwise the first
    // active update would move the actor to a stale z.
    m_currentZ = m_actor ? m_actor->getDepth() : 0.f;
    reset();
}

void Bor_ShooterCameraComponent::reset() {
    resetModifierTo();
    // At blend 1 the start values have no weight, so the next active update takes the target
    // values at once, whatever m_modifierFrom still holds.
    m_blend = 1.f;
    m_isTransitionRunning = 0;
    m_transitionOffset = Vec2d(0.f, 0.f);
}

// A saved modifier wins over the template. With neither, speed and depth keep their previous
// values. The z is set in each case, since a modifier's record does not carry one.
void Bor_ShooterCameraComponent::resetModifierTo() {
    if (m_hasSavedModifier) {
        m_modifierTo = m_savedModifier;
    } else if (const Bor_ShooterCameraComponent_Template* tpl = getShooterCameraTemplate()) {
        m_modifierTo.m_speed = tpl->m_speed;
        m_modifierTo.m_depth = tpl->m_depth;
    }
    m_modifierTo.m_z = m_currentZ;
}

void Bor_ShooterCameraComponent::onEvent(Event* event) {
    if (!DynamicCast<EventPlayerModeChanged>(event))
        return;
    const GameManager* game = GameManager::instance();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    const Bor_ShooterCameraComponent_Template* tpl = getShooterCameraTemplate();
    CameraControllerManager* director = CameraControllerManager::instance();
    ZOK_ASSERT_MSG(director, "the game's hook object makes the camera director");
    if (!game || !tpl || !director)
        return;
    // With no active player (a level's start, before the players are
    // placed) every player is trivially in the mode: the camera waits for
    // one to be.
    if (game->getNumActivePlayers() != 0 && game->areAllActivePlayersInGameMode(ShooterCameraMode)) {
        // Runs again for each mode event while the condition holds, active or not. The removal
        // below is guarded by m_isActive, so a camera that never became main is not taken off.
        director->setMainCameraController(this, tpl->m_blendSpeed, tpl->m_blendSmoothing);
        m_isActive = 1;
    } else if (m_isActive) {
        director->removeMainCameraController(this, tpl->m_blendSpeed, tpl->m_blendSmoothing);
        m_isActive = 0;
    }
}

// An inactive camera does not move, and its transition and notify timer stand still with it. A
// transition registered meanwhile continues from there once the camera is active.
void Bor_ShooterCameraComponent::Update(f32 dt) {
    if (!m_isActive)
        return;
    updateCameraTransition(dt);
    updateCameraFromModifier(dt);
}

void Bor_ShooterCameraComponent::computeModifierFromCamera(ShooterCameraModifier& out) {
    out.m_speed = m_currentSpeed;
    out.m_depth = m_currentDepth;
    out.m_z = m_currentZ;
    // m_currentSpeed, as captured above, already contains the extra speed of an interrupted
    // transition. Leaving the offset set would add it a second time on updates made while the new
    // transition waits to start.
    m_transitionOffset = Vec2d(0.f, 0.f);
}

// Both arguments are copied, so the caller may change or reuse its own afterwards. The current
// values have to be captured before anything is replaced; a transition interrupted halfway then
// continues from the halfway speed, depth and z without a jump.
void Bor_ShooterCameraComponent::registerModifier(const ShooterCameraModifier& modifier,
                                                  const ShooterCameraModifier_Transition& transition) {
    computeModifierFromCamera(m_modifierFrom);
    m_modifierTo = modifier;
    m_transition = transition;
    startTransition();
}

// Writes the target z even when no transition runs, unlike getCurTransitionInfo, which leaves both
// outputs untouched and returns 0 in that case.
int Bor_ShooterCameraComponent::isInTransition(f32& z) const {
    z = m_modifierTo.m_z;
    return m_isTransitionRunning;
}

int Bor_ShooterCameraComponent::getCurTransitionInfo(ShooterCameraModifier_Transition* out, f32& z) const {
    if (!m_isTransitionRunning)
        return 0;
    if (out)
        *out = m_transition;
    z = m_modifierTo.m_z;
    return 1;
}

Vec2d Bor_ShooterCameraComponent::getSpeed() const { return m_isActive ? m_currentSpeed : Vec2d(0.f, 0.f); }

Vec3d Bor_ShooterCameraComponent::getCameraPosition() const {
    if (!m_actor)
        return Vec3d();
    return m_actor->getPos() + Vec3d(0.f, 0.f, m_currentDepth);
}

// Sets the blend to 0 at once, so during the wait of a negative delay the camera holds the
// captured values. With a delay of -0.5 the notification goes out here and the curve starts about
// half a second of active updates later.
void Bor_ShooterCameraComponent::startTransition() {
    m_isTransitionRunning = 1;
    m_blend = 0.f;
    m_notifyTimer = m_transition.m_notifyDelay;
    // A positive delay starts now and notifies later, a negative one
    // notifies now and starts later, 0 does both now.
    if (m_notifyTimer >= 0.f)
        m_transition.start(0);
    if (m_notifyTimer <= 0.f)
        sendTransitionNotifyEvent();
}

void Bor_ShooterCameraComponent::updateCameraTransition(f32 dt) {
    // 1. The notification of a started transition. A delay of whole frame
    // times lands on 0 exactly: 0 counts as due.
    if (m_notifyTimer > 0.f) {
        // This countdown comes before the test for a running transition, so a notification can
        // outlast its transition: with a delay of 3 and a duration of 2 it is still sent, a second
        // after the blend has ended.
        m_notifyTimer -= dt;
        if (m_notifyTimer <= 0.f) {
            m_notifyTimer = 0.f;
            sendTransitionNotifyEvent();
        }
    }
    if (!m_isTransitionRunning)
        return;
    // 2. The wait of a notified transition.
    if (m_notifyTimer < 0.f) {
        // With a delay of -0.5 and steps of 0.25, the first update leaves -0.25 and returns; the
        // second reaches 0, starts the transition and also advances it by its 0.25.
        m_notifyTimer += dt;
        if (m_notifyTimer < 0.f)
            return;
        m_notifyTimer = 0.f;
        m_transition.start(0);
    }
    // 3.
    m_transition.update(dt);
    m_blend = m_transition.m_cursor;
    m_transitionOffset = m_transition.m_currentOffset;
    // The test is on the eased cursor, so the out curves finish a little before their duration:
    // OutCubic passes 0.9999 once 1 - t is below about 0.046, that is after about 1.91 s of 2.
    if (m_transition.m_cursor > ShooterCameraModifier_Transition::DoneCursor) {
        m_blend = 1.f;
        m_isTransitionRunning = 0;
        // The in-quadratic and in-cubic shapes end with the extra speed at its full value, so it
        // has to be cleared here or the camera would keep scrolling at the raised speed.
        m_transitionOffset = Vec2d(0.f, 0.f);
    }
}

// Runs on each active update, also without a transition: the blend is then 1 and the current
// values equal the target. A change to m_modifierTo outside a transition therefore shows on the
// next update with no easing.
void Bor_ShooterCameraComponent::updateCameraFromModifier(f32 dt) {
    const f32 w = m_blend;
    m_currentSpeed = m_modifierFrom.m_speed + (m_modifierTo.m_speed - m_modifierFrom.m_speed) * w + m_transitionOffset;
    m_currentDepth = m_modifierFrom.m_depth + (m_modifierTo.m_depth - m_modifierFrom.m_depth) * w;
    m_currentZ = m_modifierFrom.m_z + (m_modifierTo.m_z - m_modifierFrom.m_z) * w;
    if (!m_actor)
        return;
    m_actor->set2DPos(m_actor->get2DPos() + m_currentSpeed * dt);
    m_actor->setDepth(m_currentZ);
}

void Bor_ShooterCameraComponent::sendTransitionNotifyEvent() {
    Bor_EventShooterCamera_TransitionNotify notify;
    if (m_actor)
        notify.setSender(m_actor->getRef());
    notify.m_duration = m_transition.m_duration;
    notify.m_type = i32(m_transition.m_type);
    notify.m_z = m_modifierTo.m_z;
    ZOK_ASSERT_MSG(EventManager::instance(), "the singletons record makes the event manager");
    if (EventManager* events = EventManager::instance())
        events->broadcastEvent(&notify);
}

void Bor_ShooterCameraComponent::onCheckpointLoaded() {
    // The shooter mode's controller is the game manager's of mode 1.
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    if (!game)
        return;
    const Vector<GameModeController*>& controllers = game->getGameModeControllers();
    // The list is indexed by mode. The size, null and mode id tests come first because the
    // static_cast below has no run-time check of its own.
    if (controllers.size() <= ShooterCameraMode || !controllers[ShooterCameraMode] ||
        controllers[ShooterCameraMode]->getModeId() != ShooterCameraMode)
        return;
    const auto* shooter = static_cast<const Bor_ShooterGameModeController*>(controllers[ShooterCameraMode]);
    if (Actor* checkpoint = DynamicCast<Actor>(shooter->getActiveCheckPoint().getObject()))
        shooterTeleportToCheckPoint(checkpoint, shooter->getActiveCheckPointFlag());
}

// Resets the target values, places the actor, then applies the values of the "cam" child and the
// resulting z. The order matters: without such a child the placement uses the depth that
// resetModifierTo has just restored.
void Bor_ShooterCameraComponent::shooterTeleportToCheckPoint(Actor* checkpoint, int placeAtCheckpoint) {
    if (!checkpoint || !m_actor)
        return;
    // Only the target values: a running transition goes on towards them.
    resetModifierTo();
    // The checkpoint's first child tagged "cam" may carry the values to
    // take.
    const Bor_ShooterCameraModifierComponent* camModifier = nullptr;
    if (const LinkComponent* link = checkpoint->GetComponent<LinkComponent>()) {
        const StringID camTag("cam");
        for (const ChildEntry& entry : link->getChildren()) {
            if (!entry.hasTag(camTag))
                continue;
            if (const Actor* child = DynamicCast<Actor>(link->getChildObject(entry.getPath())))
                camModifier = child->GetComponent<Bor_ShooterCameraModifierComponent>();
            // Stops at the first tagged child even when it has no modifier component; the reset
            // values then stay in force.
            break;
        }
    }
    CameraControllerManager* director = CameraControllerManager::instance();
    ZOK_ASSERT_MSG(director, "the game's hook object makes the camera director");
    if (placeAtCheckpoint) {
        // The checkpoint at the left edge: the camera half a visible width
        // to its right.
        const f32 d = camModifier ? camModifier->m_modifier.m_depth : m_modifierTo.m_depth;
        // Half the visible height at distance d, from half the view angle in radians. An angle of
        // 0.8 and a depth of 15 give tan(0.4) * 15, about 6.34; a screen ratio of 16/9 makes the
        // shift to the right about 11.3.
        const f32 halfHeight = std::tan(getCameraFocale() * 0.5f) * d;
        const f32 ratio = director ? director->getScreenRatio() : 1.f;
        m_actor->setPos(checkpoint->getPos() + Vec3d(halfHeight * ratio, 0.f, 0.f));
    } else {
        // Back to the x and y the camera actor had in the level, with the checkpoint's depth as z.
        Vec3d back = m_actor->getWorldInitialPos();
        back.z = checkpoint->getDepth();
        m_actor->setPos(back);
    }
    if (camModifier)
        m_modifierTo = camModifier->m_modifier;
    // Read back after the actor was moved, and after the child's modifier replaced the target,
    // since that copy brings its own m_z. Otherwise the next update could pull the actor off the
    // checkpoint's depth.
    m_currentZ = m_actor->getDepth();
    m_modifierTo.m_z = m_currentZ;
    // Only the flag: the other cameras, a running shake or camera sequence
    // and the blends are left as they are.
    if (director)
        director->setIsTeleported();
}

void Bor_ShooterCameraComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BaseCameraComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_speed);
    serializer->Serialize(nullptr, m_depth);
}

ActorComponent* Bor_ShooterCameraComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_ShooterCameraComponent();
}

// --- modifier zone ----------------------------------------------------------------

void Bor_ShooterCameraModifierComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    m_modifier.Serialize(serializer, flags);
    m_transition.Serialize(serializer, flags);
}

void Bor_ShooterCameraModifierComponent::onActorLoaded(Pickable::HotReloadType) {
    if (m_actor)
        m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
}

// Only an activating trigger counts, so leaving the zone does not restore the earlier values. The
// z is looked up anew at each trigger and falls back to the zone actor's own depth when there is
// no child or the first one is not a Pickable.
void Bor_ShooterCameraModifierComponent::onEvent(Event* event) {
    const EventTrigger* trigger = DynamicCast<EventTrigger>(event);
    // Only a shooter level has a shooter camera; elsewhere a trigger does nothing.
    Bor_ShooterCameraComponent* camera = Bor_ShooterCameraComponent::instance();
    if (!trigger || !trigger->m_activated || !camera || !m_actor)
        return;
    f32 z = m_actor->getDepth();
    ZOK_ASSERT_MSG(LinkManager::instance(), "the game's hook object makes the link manager");
    if (const LinkManager* links = LinkManager::instance())
        if (const LinkManager::RefArray* children = links->getChildren(m_actor->getRef()))
            if (children->size() > 0)
                if (const Pickable* child = DynamicCast<Pickable>((*children)[0].getObject()))
                    z = child->getDepth();
    m_modifier.m_z = z;
    camera->registerModifier(m_modifier, m_transition);
}

ActorComponent* Bor_ShooterCameraModifierComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_ShooterCameraModifierComponent();
}

} // namespace ZOK
