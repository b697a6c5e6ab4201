#pragma once
// The flight of a simple projectile, embedded by its owners (the AI's bullet
// action, the shooter's ejected projectile): each update it moves its actor
// along its direction (spinning, following the camera's scroll, turning
// toward the nearest enemy when asked), sweeps the actor's shape against the
// characters (a punch stim per touched object) and the environment (death
// or a bounce off edges), dies by age, off screen, by hits or by bounces,
// and plays an effect for each outcome. The owner reads the dead flag after
// update and ends its actor.
//
// Shape of the sweeps and stims: the template's; else, with a physics
// component on the actor, a circle of its radius; else the actor's shape
// component's current shape; else none, and nothing is swept.
//
// Bor_BasicBullet_Template's fields, one object group, in this order (the
// file format): shape (polymorphic, by class name), faction, life time, max
// hits, one hit per victim, hit type, hit level, destroy off screen,
// destroy on environment, an unread switch, environment contacts, velocity
// (Vec2d), spin speed, bounce, max bounces, follow camera, auto seek, seek
// delay, seek period, seek range, turn rate, the four effects (environment
// impact, bounce, character hit, death) and stop effects first.
//
// Both classes carry class CRCs of the data's (not the hashes of their
// names). Main thread only; a warm update allocates nothing.
#include "core/container/SafeArray.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"
#include "engine/actors/Actor.h"
#include "engine/events/IEventListener.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysTypes.h"

namespace ZOK {

class AIComponent;
class Bor_GameMaterial_Template;
class CSerializerObject;
class Event;
class EventHitSuccessful;
class FXControllerComponent;
class PunchStim;

class Bor_BasicBullet_Template {
public:
    static constexpr u32 s_classCRC = 0xC00229D2u;
    static constexpr u32 GetClassCRCStatic() { return s_classCRC; }

    Bor_BasicBullet_Template() = default;
    Bor_BasicBullet_Template(const Bor_BasicBullet_Template&) = delete;
    Bor_BasicBullet_Template& operator=(const Bor_BasicBullet_Template&) = delete;
    virtual ~Bor_BasicBullet_Template();
    virtual bool IsClassCRC(u32 crc) const { return crc == s_classCRC; }
    virtual u32 GetObjectClassCRC() const { return s_classCRC; }
    virtual Bor_BasicBullet_Template* CreateNewObject() const;

    // The object's group around SerializeImpl.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    // A hit type outside the punch hit types (-1, 0, 1, 3 to 7) reads as 0.
    i32 getHitType() const;
    // A faction outside the declared values (-1, 0 to 16, 19 to 23) is -1.
    u32 getFaction() const;

    PhysShape* m_shape = nullptr; // owned
    i32 m_faction = -1;
    f32 m_lifeTime = -1.f; // seconds; 0 or less: unlimited
    u32 m_maxHits = 1;     // 0: unlimited
    i32 m_oneHitPerVictim = 0;
    i32 m_hitType = 0;
    u32 m_hitLevel = 0;
    i32 m_destroyOffScreen = 1;
    i32 m_destroyOnEnvironment = 1;
    i32 m_unreadSwitch = 0;
    i32 m_environmentContacts = 0;
    Vec2d m_velocity = Vec2d(0.f, 0.f); // direction and speed
    f32 m_spinSpeed = 0.f;              // radians per second
    i32 m_bounce = 0;
    u32 m_maxBounces = 60;
    i32 m_followCamera = 0;
    i32 m_autoSeek = 0;
    f32 m_seekDelay = 1.f;          // seconds
    f32 m_seekPeriod = 1.f;         // seconds
    f32 m_seekRange = 1.f;          // distance
    f32 m_turnRate = 0.17453292f;   // radians per second
    StringID m_environmentImpactFx; // invalid: the default effect
    StringID m_bounceFx;
    StringID m_characterHitFx;
    StringID m_deathFx;
    i32 m_stopEffectsFirst = 0;
};

class Bor_BasicBullet : public IEventListener {
public:
    static constexpr u32 s_classCRC = 0x014D5392u;
    static constexpr u32 GetClassCRCStatic() { return s_classCRC; }
    // The effect occasions.
    enum FXInputType : u32 {
        FX_Bounce = 0,
        FX_EnvironmentImpact = 1,
        FX_CharacterHit = 2,
        FX_Death = 3,
    };
    // What ended the flight (0 while it flies), for the owners' counts.
    enum EndCause : u32 {
        End_None = 0,
        End_Environment = 1,
        End_LifeTime = 2,
        End_OffScreen = 3,
        End_Hits = 4,
        End_Bounces = 5,
    };
    static constexpr u32 DefaultFxBounce = 0xCAD894B3u;
    static constexpr u32 DefaultFxEnvironmentImpact = 0x6D0CD2D9u;
    static constexpr u32 DefaultFxCharacterHit = 0x7F4FFCB0u;
    static constexpr u32 DefaultFxDeath = 0x65E3F5E9u;
    static constexpr ECollisionFilter CharacterFilter = 30;
    static constexpr ECollisionFilter EnvironmentFilter = 2;

    Bor_BasicBullet();
    Bor_BasicBullet(const Bor_BasicBullet&) = delete;
    Bor_BasicBullet& operator=(const Bor_BasicBullet&) = delete;
    virtual ~Bor_BasicBullet();
    virtual bool IsClassCRC(u32 crc) const { return crc == s_classCRC; }
    virtual u32 GetObjectClassCRC() const { return s_classCRC; }
    virtual Bor_BasicBullet* CreateNewObject() const;

    virtual void update(f32 dt);
    void onEvent(Event* event) override;
    virtual void onBecomeActive();
    virtual void onBecomeInactive();

    // Keeps both (either may be null: the bullet then does nothing) and
    // registers its events on the actor.
    void init(Actor* actor, const Bor_BasicBullet_Template* tpl);
    void setFaction(u32 faction);
    // The faction override, else the template's; -1 without either.
    u32 getEffectiveFaction() const;
    // Pushes a circle bullet's actor out of the environment.
    void setPosOutOfEnvCollisions();

    // --- state ---
    bool isDead() const { return m_dead != 0; }
    bool isFinished() const { return m_dead != 0; }
    i32 isDeadByHits() const { return m_deadByHits; }
    i32 isOffScreen() const { return m_offScreen; }
    u32 getEndCause() const { return m_endCause; }
    const Bor_BasicBullet_Template* getTemplate() const { return m_template; }
    const Vec2d& getDirection() const { return m_direction; }
    void setDirection(const Vec2d& dir) { m_direction = dir; }
    f32 getSpeed() const { return m_speed; }
    void setSpeed(f32 speed) { m_speed = speed; }
    const ObjectRef& getLauncher() const { return m_launcher; }
    void setLauncher(const ObjectRef& launcher) { m_launcher = launcher; }
    const ObjectRef& getOwner() const { return m_launcher; }
    void setOwner(const ObjectRef& owner) { m_launcher = owner; }
    u32 getFaction() const { return getEffectiveFaction(); }
    u32 getHitCount() const { return m_hitCount; }
    u32 getBounceCount() const { return m_bounceCount; }
    f32 getLifeLeft() const { return m_lifeLeft; }
    i32 isActive() const { return m_active; }
    const ActorRef& getSeekTarget() const { return m_seekTarget; }
    const Vec2d& getTouchedNormal() const { return m_touchedNormal; }
    const Vec2d& getTouchedPos() const { return m_touchedPos; }
    u32 getHitThisFrameCapacity() const { return m_hitThisFrame.capacity(); }
    const PhysContactsContainer& getContacts() const { return m_contacts; }
    // Tests: the last sweep's contacts, then a bounce on them.
    PhysContactsContainer& getContactsForTest() { return m_contacts; }
    bool bounceForTest() { return bounce(); }
    void setPreviousPosForTest(const Vec2d& p) { m_prevPos = p; }

private:
    const PhysShape* getShape();
    bool checkCharactersContacts();
    void checkEnvContacts();
    void filterContacts();
    bool computeEnvTouchedData(const SCollidableContact& contact);
    bool bounce();
    void onHitSuccessful(EventHitSuccessful* event);
    PunchStim* setupStim();
    void updateAutoSeek(f32 dt);
    void playFXInput(FXInputType occasion);
    void die(u32 cause, int fx);
    Vec2d contactNormal(const SCollidableContact& contact) const;

    Vec2d m_direction;
    f32 m_speed;
    Vec2d m_prevDirection;
    Vec2d m_prevPos;
    f32 m_lifeLeft;
    u32 m_hitCount;
    ObjectRef m_lastVictim;
    u32 m_hitCountAtLastStim;
    i32 m_dead;
    i32 m_deadByHits;
    i32 m_offScreen;
    PhysShapeCircle m_circle;
    ObjectRef m_lastBouncedOn;
    i32 m_mayBounceOnVictim;
    ObjectRef m_hitVictim;
    u32 m_bounceCount;
    PhysContactsContainer m_contacts;
    const Bor_GameMaterial_Template* m_touchedMaterial;
    Vec2d m_touchedPos;
    Vec2d m_touchedNormal;
    ObjectRef m_touchedActor;
    SafeArray<ObjectRef, 2, MemoryId::mId_Gameplay> m_hitThisFrame;
    const Bor_BasicBullet_Template* m_template;
    Actor* m_actor;
    AIComponent* m_aiComponent;
    FXControllerComponent* m_fxController;
    u32 m_savedFaction;
    u32 m_factionOverride;
    i32 m_active;
    ObjectRef m_launcher;
    i32 m_seeking;
    f32 m_seekTimer;
    ActorRef m_seekTarget;
    u32 m_endCause;
};

} // namespace ZOK
