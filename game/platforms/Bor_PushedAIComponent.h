#pragma once
// A loose object (a crate, a ball) that slides and rolls on collision
// polylines under its StickToPolylinePhysComponent: pushes, punches and
// actors landing on it add force, gathered over the frame and handed to the
// physics at the next update, less as the object nears its maximum speed
// along +x or +y. It caps its own speed, rebounds from the walls that block
// it, plays its rolling effect while it moves on the ground and feeds its
// speed to its sound's "Speed" input. Its AI base's update is replaced by
// its own; its events are handled after the base's.
//
// Bor_PushedAIComponent_Template's record, after the Bor_AIComponent
// template's: faction (u32, 16, answered to EventQueryFaction), force gain
// (1), maximum speed (3), rebound factor (0.2), punch force of hit levels 0
// and 1 (800) and of level 2 (800), landing factor (25, force per unit of
// the lander's speed), extra horizontal landing factor (5).
//
// An actor that leaves the object and lands again within 60 frames adds no
// landing force. A frame of no time (the cheats' pause) changes nothing;
// a maximum speed of 0 or less lets no force through. Main thread only.
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "game/ai/Bor_AIComponent.h"

namespace ZOK {

class EventBlockedByPolyline;
class EventPushForce;
class EventStickOnPolyline;
class FXControllerComponent;
class PunchStim;
class SoundComponent;

class Bor_PushedAIComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_PushedAIComponent_Template, Bor_AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_PushedAIComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    u32 m_queryFaction = 16; // answered to EventQueryFaction (the AI base has its own)
    f32 m_forceGain = 1.f;
    f32 m_maxSpeed = 3.f;
    f32 m_reboundFactor = 0.2f;
    f32 m_punchForce = 800.f;       // hit levels 0 and 1
    f32 m_strongPunchForce = 800.f; // hit level 2
    f32 m_landingFactor = 25.f;
    f32 m_extraHorizontalLandingFactor = 5.f;
};

class Bor_PushedAIComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_PushedAIComponent, Bor_AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_PushedAIComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 RollingFx = 0xFFAB87B6u;
    // Frames after leaving the object within which a new landing adds nothing.
    static constexpr u32 LandAgainFrames = 60;

    // An actor that left the object, and the frame it last did.
    struct ActorSticked {
        ObjectRef m_actor;
        u32 m_frame = 0;
    };
    typedef Vector<ActorSticked, MemoryId::mId_Vector> LeaverList;

    Bor_PushedAIComponent();

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void Update(f32 dt) override;

    void processPush(const EventPushForce* event);
    void processHit(PunchStim* stim);
    void processStickOnPolyline(const EventStickOnPolyline* event);
    void processBlockedByPolyline(const EventBlockedByPolyline* event);

    const Vec2d& getGatheredForce() const { return m_force; }
    i32 isBlocked() const { return m_blocked; }
    const Vec2d& getPreviousSpeed() const { return m_previousSpeed; }
    u32 getRollingFx() const { return m_rollingFx; }
    const LeaverList& getLeavers() const { return m_leavers; }
    // The largest speed any pushed object had after its cap since the start
    // of the run (the program's closing report).
    static f32 getTopSpeed() { return s_topSpeed; }

private:
    const Bor_PushedAIComponent_Template* getPushedTemplate() const;
    void updateRollingFx(f32 speed);

    StickToPolylinePhysComponent* m_phys = nullptr; // each possibly absent
    FXControllerComponent* m_fx = nullptr;
    SoundComponent* m_sound = nullptr;
    Vec2d m_force; // gathered since the last update
    i32 m_blocked = 0;
    Vec2d m_previousSpeed;
    u32 m_rollingFx = 0xFFFFFFFFu; // none
    LeaverList m_leavers;

    static f32 s_topSpeed;
};

} // namespace ZOK
