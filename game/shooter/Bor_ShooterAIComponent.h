#pragma once
// The mind of the shooter mode's ordinary enemies: a default behaviour, a
// hit behaviour (played when a shot lands) and a death behaviour (when the
// hit behaviour ends with no health left). Around them:
//   - the players' shots (PunchStim) with a cooldown of 0.25 s per
//     attacker: the last attacker cannot hit again before it has passed,
//     another attacker can at once;
//   - the vacuum: no contact damage while a VacuumStim pulls it, nor from
//     its swallow until it is spat out; reported vacuumed, it switches its
//     actor's other components off;
//   - orientation: facing or turning toward its movement (measured without
//     the camera's scroll and without the vacuum's pull), or a fixed angle;
//     an enemy that has not moved keeps its angle and flip;
//   - scrolling: bound to the camera when triggered, held back disabled
//     until an EventTrigger, removed when it leaves the play area (in the
//     level whose rule asks for it);
//   - depth fog: behind the play plane it is tinted in proportion to its
//     distance, full at the fog distance;
//   - crushed from above, where the level allows it.
//
// Bor_ShooterAIComponent_Template's fields, after the game AI base's: the
// default, hit and death behaviours (tagged behaviour templates), camera
// relative, wait for trigger, flip to movement, start flipped, fixed angle,
// fixed angle value, orient to movement, orientation offset, depth fog, fog
// colour (x blue, y green, z red, 0 to 255), fog distance (1), crushable,
// remove when off screen, animation scale (1). The instance adds, in scene
// data only, the camera-relative position (FLT_MAX on each axis: unset).
//
// Main thread only.
#include "core/id/ObjectRef.h"
#include "core/math/Angle.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "game/ai/Bor_AIComponent.h"

namespace ZOK {

class Bor_ShooterActorParameterComponent;
class EventCrushed;
class EventInteractionQuery;
class PunchStim;
class TweenComponent;

class Bor_ShooterAIComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterAIComponent_Template, Bor_AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_ShooterAIComponent_Template() = default;
    ~Bor_ShooterAIComponent_Template() override;
    Bor_ShooterAIComponent_Template(const Bor_ShooterAIComponent_Template&) = delete;
    Bor_ShooterAIComponent_Template& operator=(const Bor_ShooterAIComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    TemplateAIBehavior* m_defaultBehavior = nullptr; // owned
    TemplateAIBehavior* m_hitBehavior = nullptr;     // owned
    TemplateAIBehavior* m_deathBehavior = nullptr;   // owned
    i32 m_cameraRelative = 0;
    i32 m_waitForTrigger = 0;
    i32 m_flipToMovement = 0;
    i32 m_startFlipped = 0;
    i32 m_fixedAngle = 0;
    Angle m_fixedAngleValue = Angle(0.f);
    i32 m_orientToMovement = 0;
    Angle m_orientationOffset = Angle(0.f);
    i32 m_depthFog = 0;
    Vec3d m_fogColor = Vec3d(0.f, 0.f, 0.f); // x blue, y green, z red, 0 to 255
    f32 m_fogDistance = 1.f;                 // behind the play plane, where the fog is full
    i32 m_crushable = 0;
    i32 m_removeWhenOffScreen = 0;
    f32 m_animScale = 1.f;
};

class Bor_ShooterAIComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterAIComponent, Bor_AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterAIComponent, MemoryId::mId_Factory)

public:
    static constexpr f32 HitCooldown = 0.25f;              // seconds, per attacker
    static constexpr u32 OffScreenRuleLevel = 0x4712EBA5u; // the level tag
    static constexpr u32 FlippedInput = 0xD0F83DD8u;

    Bor_ShooterAIComponent();

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onDepthChanged(f32 oldZ, f32 newZ) override;
    void onEvent(Event* event) override;
    void updateAnimInput() override;
    void onBehaviorFinished() override;

    void processInteractionQuery(EventInteractionQuery* query);
    void processCrushed(EventCrushed* event);
    void receivePunch(PunchStim* stim);
    void disableComponents();
    void applyCamRelativeInitialPos();

    const Bor_ShooterAIComponent_Template* getShooterTemplate() const;
    AIBehavior* getDefaultBehavior() const { return m_defaultBehavior; }
    AIBehavior* getHitBehavior() const { return m_hitBehavior; }
    AIBehavior* getDeathBehavior() const { return m_deathBehavior; }
    int isSwallowed() const { return m_swallowed ? 1 : 0; }
    int isPulledNow() const { return m_pulledNow ? 1 : 0; }
    // Whether the last update let the enemy do contact damage.
    int isStimAllowed() const { return m_stimAllowed ? 1 : 0; }
    const ObjectRef& getLastAttacker() const { return m_lastAttacker; }
    f32 getHitCooldown() const { return m_hitCooldown; }
    const Color& getFogColor() const { return m_fogColor; }
    f32 getFogDistance() const { return m_fogDistance; }
    int wasSeenOnScreen() const { return m_seenOnScreen ? 1 : 0; }
    u32 getShotsTaken() const { return m_shotsTaken; }
    u32 getShotsRefused() const { return m_shotsRefused; }

private:
    Vec2d currentPosition() const;
    void updateOrientation(const Vec2d& position, f32 dt);
    // True when the enemy left the play area and was disabled.
    bool checkOffScreen();

    AIBehavior* m_defaultBehavior = nullptr;
    AIBehavior* m_hitBehavior = nullptr;
    AIBehavior* m_deathBehavior = nullptr;
    bool m_swallowed = false;
    bool m_pulledNow = false;
    bool m_pulledLastFrame = false;
    bool m_stimAllowed = false;
    Vec2d m_previousPos = Vec2d(0.f, 0.f);
    ObjectRef m_lastAttacker;
    f32 m_hitCooldown = HitCooldown;
    Color m_fogColor;
    f32 m_fogDistance = 30.f;
    TweenComponent* m_tween = nullptr;                          // not owned
    Bor_ShooterActorParameterComponent* m_parameters = nullptr; // not owned
    bool m_started = false;
    bool m_cameraBound = false;
    bool m_seenOnScreen = false;
    bool m_offScreenRuleLevel = false;
    Vec3d m_camRelativePos;
    u32 m_shotsTaken = 0;   // accepted shots, for the program's counts
    u32 m_shotsRefused = 0; // refused by the cooldown
    // The template's cast, made again only when the template changes (asked
    // several times a frame).
    mutable const TemplateActorComponent* m_castFrom = nullptr;
    mutable const Bor_ShooterAIComponent_Template* m_shooterTemplate = nullptr;
};

} // namespace ZOK
