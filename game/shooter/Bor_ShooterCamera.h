#pragma once
// The camera of the shooter mode and the trigger zones that retune it.
//
// Bor_ShooterCameraComponent scrolls its actor every frame by a speed and
// sits at a depth in front of it; it becomes main while every active player
// is in the shooter mode. A zone's Bor_ShooterCameraModifierComponent, when
// triggered, hands it new values (speed, depth, the actor's z) and an eased
// transition that may add a temporary extra speed and announces itself
// (Bor_EventShooterCamera_TransitionNotify) before or after it starts. At a
// checkpoint the camera is placed so that the checkpoint lies at the left
// edge of the screen. The last camera made is the instance the zones reach.
//
// Records:
// - ShooterCameraModifier: one object group, speed (Vec2d) then depth.
// - ShooterCameraModifier_Transition: one object group, type (enum 0..5),
//   duration, offset (Vec2d), notifyDelay.
// - Bor_ShooterCameraComponent_Template: the base camera's, then speed
//   (Vec2d) and depth.
// - Bor_ShooterCameraComponent instance: under the checkpoint flags (0x4,
//   0x8) the saved position (Vec3d); then always hasSavedModifier (int)
//   and, when it is not 0, a ShooterCameraModifier.
// - Bor_ShooterCameraModifierComponent instance, whatever the flags: a
//   ShooterCameraModifier then a ShooterCameraModifier_Transition.
//
// Main thread only.
#include "core/TemplateSingleton.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/serialize/SerializeFlags.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/camera/BaseCameraComponent.h"
#include "game/shooter/Bor_ShooterGameMode.h"

namespace ZOK {

class Actor;
class CSerializerObject;

struct ShooterCameraModifier {
    static constexpr f32 DefaultDepth = 15.f;

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

    Vec2d m_speed = k_ShooterCameraDefaultSpeed;
    f32 m_depth = DefaultDepth; // camera distance in front of the actor
    f32 m_z = 0.f;              // the camera actor's z; not stored
};

struct ShooterCameraModifier_Transition {
    // The easing of the cursor and the shape of the extra speed.
    enum TransitionType : int {
        Type_Linear = 0,       // cursor t; the extra speed fades out
        Type_InOut = 1,        // quadratic in and out; the extra speed peaks at mid-time
        Type_InQuadratic = 2,  // t^2; the extra speed grows
        Type_OutQuadratic = 3, // 1 - (1 - t)^2; fades out
        Type_InCubic = 4,      // t^3; grows
        Type_OutCubic = 5,     // 1 - (1 - t)^3; fades out
        Type_Count = 6,
    };
    // At or above this the cursor counts as done.
    static constexpr f32 DoneCursor = 0.9999f;

    // A type outside 0 to 5 read from data becomes 0.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    // With keepRemaining the remaining time becomes the duration; then the
    // transition runs from its start.
    void start(int keepRemaining);
    void update(f32 dt);
    // The eased cursor of t (0..1; at or above DoneCursor counts as 1). A
    // type outside 0 to 5 eases as type 0.
    static void computeBlendCursorFromType(f32& out, const TransitionType& type, f32& t);

    TransitionType m_type = Type_Linear;
    f32 m_duration = 2.f;             // seconds
    Vec2d m_offset = Vec2d(0.f, 0.f); // extra speed at the peak
    // Positive: the notification follows the start by that long; negative:
    // the notification now, the start that long later.
    f32 m_notifyDelay = 0.f;
    // Run time.
    i32 m_active = 0;
    f32 m_timeLeft = 0.f;
    f32 m_cursor = 1.f;
    Vec2d m_currentOffset = Vec2d(0.f, 0.f);
};

class Bor_ShooterCameraComponent_Template;

class Bor_ShooterCameraComponent : public BaseCameraComponent, public TemplateSingleton<Bor_ShooterCameraComponent> {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterCameraComponent, BaseCameraComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterCameraComponent, MemoryId::mId_Factory)

public:
    // Becomes the instance; listens game-wide for mode changes.
    Bor_ShooterCameraComponent();
    // Lets go of the instance only when it is this camera.
    ~Bor_ShooterCameraComponent() override;

    using TemplateSingleton<Bor_ShooterCameraComponent>::instance;

    bool needsUpdate() const override { return true; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The base's registration; idle; the actor's z kept; reset.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // EventPlayerModeChanged: main and active while every active player is
    // in the shooter mode, else off the main stack when it was active.
    void onEvent(Event* event) override;
    // While active: the transition, then the scroll.
    void Update(f32 dt) override;
    // The shooter mode's active checkpoint, when there is one.
    void onCheckpointLoaded() override;

    // The actor's position with the depth added to z; zero without an actor.
    Vec3d getCameraPosition() const override;
    f32 getDepth() const override { return m_currentDepth; }

    // The target values from the saved modifier or the template, at the
    // current z; no transition.
    void reset();
    // From the current values to the given ones by the given transition.
    void registerModifier(const ShooterCameraModifier& modifier, const ShooterCameraModifier_Transition& transition);
    int isInTransition(f32& z) const;
    int getCurTransitionInfo(ShooterCameraModifier_Transition* out, f32& z) const;
    // Zero while inactive.
    Vec2d getSpeed() const;
    // Places the camera for the checkpoint (see the .cpp).
    void shooterTeleportToCheckPoint(Actor* checkpoint, int placeAtCheckpoint);
    // The actor's position into the saved position.
    void presaveCheckpoint();

    // --- state, read by the shooter controller and tests ---
    const ShooterCameraModifier& getModifierFrom() const { return m_modifierFrom; }
    const ShooterCameraModifier& getModifierTo() const { return m_modifierTo; }
    const ShooterCameraModifier_Transition& getTransition() const { return m_transition; }
    f32 getBlend() const { return m_blend; }
    const Vec2d& getTransitionOffset() const { return m_transitionOffset; }
    f32 getNotifyTimer() const { return m_notifyTimer; }
    i32 isActive() const { return m_isActive; }
    f32 getCurrentZ() const { return m_currentZ; }
    const Vec3d& getSavedPosition() const { return m_savedPosition; }
    i32 hasSavedModifier() const { return m_hasSavedModifier; }
    const ShooterCameraModifier& getSavedModifier() const { return m_savedModifier; }
    const Bor_ShooterCameraComponent_Template* getShooterCameraTemplate() const;

private:
    // The saved modifier or the template's values, at the current z.
    void resetModifierTo();
    void computeModifierFromCamera(ShooterCameraModifier& out);
    void startTransition();
    void updateCameraTransition(f32 dt);
    void updateCameraFromModifier(f32 dt);
    void sendTransitionNotifyEvent();
    void listenToModeChanges(bool listen);

    ShooterCameraModifier m_modifierFrom;
    ShooterCameraModifier m_modifierTo;
    ShooterCameraModifier m_savedModifier;
    f32 m_blend = 1.f; // 0..1 from m_modifierFrom to m_modifierTo
    ShooterCameraModifier_Transition m_transition;
    i32 m_isTransitionRunning = 0; // runs or waits to start
    Vec2d m_transitionOffset = Vec2d(0.f, 0.f);
    f32 m_notifyTimer = 0.f; // above 0: to the notification; below 0: to the start
    i32 m_isActive = 0;
    Vec2d m_currentSpeed = Vec2d(0.f, 0.f);
    f32 m_currentDepth = ShooterCameraModifier::DefaultDepth;
    f32 m_currentZ = 0.f;
    Vec3d m_savedPosition = Vec3d();
    i32 m_hasSavedModifier = 0;
    i32 m_listening = 0;
};

class Bor_ShooterCameraComponent_Template : public BaseCameraComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterCameraComponent_Template, BaseCameraComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterCameraComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_ShooterCameraComponent::GetClassCRCStatic(); }

    Vec2d m_speed = k_ShooterCameraDefaultSpeed;
    f32 m_depth = ShooterCameraModifier::DefaultDepth;
};

// A trigger zone's new values for the shooter camera.
class Bor_ShooterCameraModifierComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterCameraModifierComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterCameraModifierComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // Listens on its actor for EventTrigger.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // An activating trigger hands the values, at the z of the actor's first
    // linked child (or of the actor), to the shooter camera.
    void onEvent(Event* event) override;

    ShooterCameraModifier m_modifier;
    ShooterCameraModifier_Transition m_transition;
};

class Bor_ShooterCameraModifierComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterCameraModifierComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterCameraModifierComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_ShooterCameraModifierComponent::GetClassCRCStatic(); }
};

} // namespace ZOK
