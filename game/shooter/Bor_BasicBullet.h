#pragma once
// The logic of a bullet, held by the actions that fly one (the AI's bullet
// and the shooter's ejected projectile): each update it moves its actor
// along its direction at its speed and ends at its first contact with
// level geometry (one ray a frame from where it was to where it goes) or
// after its lifetime. The owner and faction are recorded for the hits the
// bullet will deal.
//
// Bor_BasicBullet_Template's fields, one nested object: initial speed
// (a Vec2d; its length is the bullet's speed, (0, 0) lets the launcher
// give one).
//
// Main thread only; an update allocates nothing.
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"

namespace ZOK {

class Actor;
class CSerializerObject;

class Bor_BasicBullet_Template {
public:
    Bor_BasicBullet_Template() : m_initialSpeed(0.f, 0.f) {}
    // The object's group around the fields.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

    Vec2d m_initialSpeed;
};

class Bor_BasicBullet {
public:
    // Seconds a bullet flies at most.
    static constexpr f32 Lifetime = 3.f;
    // Level geometry.
    static constexpr u32 EnvironmentFilter = 2;

    Bor_BasicBullet();

    // The actor it moves and its template (either may be null: it then
    // moves nothing).
    void init(Actor* actor, const Bor_BasicBullet_Template* tpl);
    // A new flight: not finished, its clock at 0, the template's speed and,
    // when that is not zero, its direction.
    void onBecomeActive();
    void onBecomeInactive() {}
    void update(f32 dt);

    bool isFinished() const { return m_finished != 0; }
    const Bor_BasicBullet_Template* getTemplate() const { return m_template; }
    const Vec2d& getDirection() const { return m_direction; }
    // Normalised; a zero vector keeps the direction it had.
    void setDirection(const Vec2d& dir);
    f32 getSpeed() const { return m_speed; }
    void setSpeed(f32 speed) { m_speed = speed; }
    const ObjectRef& getOwner() const { return m_owner; }
    void setOwner(const ObjectRef& owner) { m_owner = owner; }
    u32 getFaction() const { return m_faction; }
    void setFaction(u32 faction) { m_faction = faction; }
    // Asks that the bullet start clear of level geometry; recorded.
    void setPosOutOfEnvCollisions() { ++m_outOfEnvRequests; }
    u32 getOutOfEnvRequests() const { return m_outOfEnvRequests; }
    f32 getTime() const { return m_time; }
    // 1 when the flight ended against level geometry, 2 when its time ran
    // out, 0 while it flies.
    u32 getEndCause() const { return m_endCause; }

private:
    Actor* m_actor;
    const Bor_BasicBullet_Template* m_template;
    Vec2d m_direction;
    f32 m_speed;
    f32 m_time;
    ObjectRef m_owner;
    u32 m_faction;
    u32 m_outOfEnvRequests;
    u32 m_endCause;
    int m_finished;
};

} // namespace ZOK
