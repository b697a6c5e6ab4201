#pragma once
// A jellyfish that hunts the closest live player like a slow homing
// missile: it aims where the player will be, turns at a limited rate that
// grows as it slows down, and swims faster while it faces its aim. It keeps
// inside its home region (a polyline region of a given type) and steers
// away from avoid regions, both seen by a short look-ahead ray along its
// facing; out of its home region it heads back to where it left it, then,
// after a while, to the region's centre. A boss launches it and names its
// home region, or none, right after the spawn (Bor_EventSetMissileRegion). EventActivate
// freezes and releases it; struck by EventBossTobbonHit it loses its
// collision and flees from the striker for the rest of its life, faster and
// drifting in depth.
//
// It faces along its actor's local up axis (heading = angle + pi/2).
//
// Template record: min and max speed, acceleration, fast and slow turn
// speeds and angular acceleration (float radians), start speed factor and
// duration, hit speed factor, hit depth speed, retarget delay min and max,
// target anticipation, home and avoid region types, ray length, max time
// outside. No instance data; nothing kept at checkpoints. Main thread only.
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class PolyLine;

// One hit of the look-ahead ray on a polyline: the edges of the nearest and
// the farthest hit and their ray parameters (0 at the start, 1 at the end).
struct Bor_JellyfishRayContact {
    u32 m_nearestEdge = 0;
    u32 m_farthestEdge = 0;
    f32 m_tMin = 0.f;
    f32 m_tMax = 0.f;
};
struct Bor_JellyfishRayContacts {
    static constexpr u32 Capacity = 15;
    Bor_JellyfishRayContact m_items[Capacity];
    u32 m_count = 0;
};

// The segment from-to against every edge of the polyline (point count - 1
// edges): on a hit one contact is appended (nothing when the array is
// full) and the answer is true.
bool rayCast(const Vec2d& from, const Vec2d& to, const PolyLine& polyline, Bor_JellyfishRayContacts& contacts);
// The hit edge's unit direction turned by +90 degrees.
Vec2d rayEscapeDirection(const PolyLine& polyline, const Bor_JellyfishRayContact& contact);

class Bor_SeekingJellyfishAIComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SeekingJellyfishAIComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SeekingJellyfishAIComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_minSpeed = 5.f;                          // facing away from the aim
    f32 m_maxSpeed = 10.f;                         // facing the aim
    f32 m_acceleration = 10.f;                     // speed change per second
    f32 m_turnSpeedFast = 3.14159265f / 3.f;       // radians per second at top speed
    f32 m_turnSpeedSlow = 3.14159265f / 2.f;       // radians per second at the lowest speed
    f32 m_angularAcceleration = 3.14159265f / 2.f; // radians per second per second
    f32 m_startSpeedFactor = 0.f;
    f32 m_startDuration = 0.f; // seconds
    f32 m_hitSpeedFactor = 2.f;
    f32 m_hitDepthSpeed = 0.f; // z per second once hit
    f32 m_retargetDelayMin = 1.f;
    f32 m_retargetDelayMax = 3.f;
    f32 m_targetAnticipation = 1.f;
    StringID m_homeRegionType = StringID("Jellyfish");
    StringID m_avoidRegionType = StringID("Jellyfish-avoid");
    f32 m_rayLength = 3.f;
    f32 m_maxTimeOutside = 2.f; // seconds
};

class Bor_SeekingJellyfishAIComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SeekingJellyfishAIComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SeekingJellyfishAIComponent, MemoryId::mId_Factory)

public:
    Bor_SeekingJellyfishAIComponent() {}

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // No fields of its own.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

    // The steering direction of this frame (regions, avoidance, seeking).
    Vec2d steer(f32 dt);
    // Whether an avoid region holds the jellyfish or its ray hits one (the
    // stored direction then turns away from it).
    bool avoidRegions();
    // The aim refreshed when due; the unit direction towards it.
    Vec2d seek();
    // The turn rate at a speed for a speed factor k: the fast rate at top
    // speed, the slow one at the lowest.
    f32 turnRate(f32 speed, f32 k) const;
    // The signed share of the turn rate wanted to turn from the unit
    // facing to the aim (a unit vector, or zero for the heading -pi/2): the
    // angle between them by the shorter way over a quarter turn, clamped to
    // [-1, 1], positive counter-clockwise, 1 for an aim exactly behind.
    static f32 turnShare(const Vec2d& facing, const Vec2d& aim);
    // The speed's share between k * min and k * max, clamped to [0, 1]; 0
    // when the two coincide.
    f32 speedRatio(f32 speed, f32 k) const;

    f32 getSpeed() const { return m_speed; }
    void setSpeed(f32 s) { m_speed = s; }
    f32 getAngularSpeed() const { return m_angularSpeed; }
    const Vec2d& getTargetPos() const { return m_targetPos; }
    const Vec2d& getDirection() const { return m_direction; }
    f32 getRetargetTimer() const { return m_retargetTimer; }
    f32 getTimeOutside() const { return m_timeOutside; }
    const Vec2d& getLastInsidePos() const { return m_lastInsidePos; }
    bool isDeactivated() const { return m_deactivated; }
    bool isHit() const { return m_hit; }
    u32 getHuntCount() const { return m_hunts; }

    // Written by the launcher right after the spawn.
    bool m_ignoreRegions = false;
    ObjectRef m_homeRegion;

private:
    const Bor_SeekingJellyfishAIComponent_Template* tpl() const;
    Vec2d facing() const;

    bool m_deactivated = false;
    bool m_hit = false;
    Vec2d m_targetPos;
    f32 m_retargetTimer = 0.f;
    Vec2d m_direction = Vec2d(1.f, 0.f);
    f32 m_speed = 0.f;
    f32 m_startTimer = 0.f;
    f32 m_angularSpeed = 0.f; // radians per second, signed
    Vec2d m_lastInsidePos;
    f32 m_timeOutside = 0.f;
    u32 m_hunts = 0; // aims taken at a player
    // The facing vector and the actor angle it was made for (an angle set
    // from outside makes it afresh).
    Vec2d m_facing = Vec2d(0.f, 1.f);
    f32 m_facingAngle = 0.f;
};

} // namespace ZOK
