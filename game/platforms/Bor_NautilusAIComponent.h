#pragma once
// The Nautilus shell: a round shell that the actors standing on it turn by
// the angle they cover around its centre. It accelerates toward that wanted
// speed, may be limited to an angle range (slowing near the ends, locking
// at an end when asked), may roll sideways as it turns, and turns back to
// its rest angle when nobody stood on it for a while. Spinning fast it
// slides its riders along its surface (Bor_MoveOnPolylineFromNautilus); it
// answers the jumping player's air-control query, publishes its angle as a
// float input (0..1 between the limits when limited) and drives a spin
// effect, an end-stop effect and a sound input.
//
// Template record: 26 fields (gains, accelerations, rest delay, turn-back
// speed, rolling radius, default limits and locks, slow-down zone, the angle
// input's name, air-control speeds and values, effects, end zone, slide
// gain); angles in radians. Instance record (scene data, 0xC3): lower and
// upper limit, mode (0 turning in place, 1 rolling), lock lower, lock
// upper; unset values (the largest float, -1) take the template's at load.
// The shell is limited when its two limits differ. Angle, speed and riders
// start at zero on every load. A frame of no time (the game paused) turns
// nothing. Main thread only.
#include "core/container/SafeArray.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "core/serialize/SerializerObject.h"
#include "core/serialize/SerializerTypes.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/UpdateInputCriteria.h"

namespace ZOK {

class Bor_EventQueryDisableAirControlInfo;
class EventStickOnPolyline;
class FXControllerComponent;
class LinkComponent;
class SoundComponent;

class Bor_NautilusAIComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_NautilusAIComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_NautilusAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_NautilusAIComponent_Template();
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void onTemplateLoaded() override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_pushGain = 1.f;   // wanted speed per radian of push per second
    Angle m_acceleration;   // per second
    Angle m_deceleration;   // per second, when no speed is wanted
    f32 m_restDelay = 0.1f; // seconds without riders before turning back
    Angle m_turnBackSpeed;
    f32 m_rollingRadius = 10.f;
    AngleAmount m_lowerLimit;
    AngleAmount m_upperLimit;
    i32 m_lockLower = 0;
    i32 m_lockUpper = 0;
    Angle m_slowDownZone;
    StringID m_angleInput;
    Angle m_airControlLow;
    Angle m_airControlHigh;
    f32 m_airFirstLow = 0.5f;
    f32 m_airFirstHigh = 0.f;
    f32 m_airSecondLow = 0.1f;
    f32 m_airSecondHigh = 0.5f;
    StringID m_spinFx;
    Angle m_spinFxStart;
    Angle m_spinFxStop;
    StringID m_speedSoundInput;
    StringID m_endStopFx;
    Angle m_endZone;
    Angle m_endRearm;
    f32 m_slideGain = 0.5f;
    // Fixed, not read: the zone near the rest angle in which the turn back
    // slows, and its inverse (0 for a zero zone).
    Angle m_returnZone;
    f32 m_returnZoneInverse = 0.f;
};

class Bor_NautilusAIComponent : public ActorComponent, public IUpdateSoundInputCriteria {
    ZOK_DECLARE_CLASS_CRC(Bor_NautilusAIComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_NautilusAIComponent, MemoryId::mId_Factory)

public:
    enum Mode : i32 { Mode_InPlace = 0, Mode_Rolling = 1 };
    static constexpr u32 NoFx = 0xFFFFFFFFu;
    // Riders slide only while the shell turns faster than this (rad/s).
    static constexpr f32 SlideSpeed = 0.3f;
    static constexpr f32 SlideDeadAngle = 0.01f;
    static constexpr f32 NoPush = 1e-5f;

    struct Rider {
        ObjectRef m_actor;
        Vec2d m_offset; // from the shell centre when it stepped on
        f32 m_angle;    // polar angle around the centre, radians
    };

    Bor_NautilusAIComponent();

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onSceneActive() override;
    void onEvent(Event* event) override;
    void Update(f32 dt) override;
    void updateSoundInput() override;

    void init();
    void processStick(const EventStickOnPolyline* event);
    void processQueryDisableAirControl(Bor_EventQueryDisableAirControlInfo* query) const;
    // The air-control answer at that turning speed: nothing below the low
    // speed; between the low and the high speed the two values go linearly
    // from their low to their high ends (equal speeds: the high ends).
    static void fillAirControl(const Bor_NautilusAIComponent_Template& tpl, f32 speed,
                               Bor_EventQueryDisableAirControlInfo& query);
    void updateTweenInput();
    void move(f32 dt, f32 step);

    bool isLimited() const { return m_lowerLimit.ToRadians() != m_upperLimit.ToRadians(); }
    f32 getAngle() const { return m_angle; }
    // Puts the shell at an angle and turning speed (tools and tests; a load
    // starts at rest).
    void setTurn(f32 angle, f32 speed) {
        m_angle = angle;
        m_speed = speed;
    }
    f32 getSpeed() const { return m_speed; }
    u32 getRiderCount() const { return m_riders.size(); }
    const ObjectRef& getRider(u32 i) const { return m_riders[i].m_actor; }
    // The published input: the angle mapped to 0..1 between the limits when
    // limited, else the angle.
    f32 getTweenInput() const;
    bool isSpinFxPlaying() const { return m_spinFx != NoFx; }
    bool isEndStopRaised() const { return m_endStop != 0; }

    // The instance record (writers and tests).
    AngleAmount m_lowerLimit;
    AngleAmount m_upperLimit;
    i32 m_mode;
    i32 m_lockLower;
    i32 m_lockUpper;

private:
    const Bor_NautilusAIComponent_Template* getNautilusTemplate() const;
    void updateFx();
    void initFx();
    f32 endDistance() const;

    LinkComponent* m_link;
    FXControllerComponent* m_fxController;
    SoundComponent* m_sound;
    SafeArray<Rider, 5, MemoryId::mId_SafeArray> m_riders;
    f32 m_speed; // radians per second
    f32 m_idleTime;
    f32 m_angle; // radians
    u32 m_spinFx;
    i32 m_endStop;
};

} // namespace ZOK
