#pragma once
// A bullet that is a whole actor (its own behaviours, animation and body).
// Launchers send it Bor_EventBulletLaunch to hold it in its launch
// behaviour (no motion, no polyline stops its nose), then EventSetDirection
// to start the flight: each frame a force brings its body to the flight
// velocity against gravity, and its nose (the animation polyline
// "L_Col_Trigger") is tested against the environment and the characters.
// It dies (impact death) by nose contact, life time, water or lost health,
// or (hit death) by a hit that takes its last health; leaving the screen
// removes it at once once it has been seen, after an 8-second grace before.
// Bor_SeekingBulletAIComponent turns its flight toward a target at a
// limited rate; Bor_WalkingBulletAIComponent walks along the ground it
// sticks to.
//
// Bor_BulletAIComponent_Template's fields, after the game AI base's:
// launch, flight, impact death and hit death behaviours (tagged behaviour
// templates), speed (2), life time (5 s), nose hits environment (1), nose
// hits characters (1), nose delay (0 s), lethal (0), camera bound (0), hit
// every edge (0), disable polyline on death (1), destroy off screen (0),
// destroy when inactive (1). The seeking template adds turn rate (10
// degrees per second, in radians), close distance (0), auto seek (0),
// search period (1 s) and search box (its own object group); the walking
// template a ground force (10). The instances serialise nothing of their
// own.
//
// All six classes carry the data's class CRCs, not the hashes of their
// names. Main thread only.
#include "core/container/SafeArray.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/AABB.h"
#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "engine/physics/PhysShapes.h"
#include "game/ai/Bor_AIComponent.h"

namespace ZOK {

class PhysComponent;
class PolylineComponent;
class PhysShape;
class StickToPolylinePhysComponent;

class Bor_BulletAIComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BulletAIComponent_Template, Bor_AIComponent_Template, 0x18FDE236u)
    ZOK_DECLARE_CREATE_NEW(Bor_BulletAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_BulletAIComponent_Template() = default;
    ~Bor_BulletAIComponent_Template() override;
    Bor_BulletAIComponent_Template(const Bor_BulletAIComponent_Template&) = delete;
    Bor_BulletAIComponent_Template& operator=(const Bor_BulletAIComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    TemplateAIBehavior* m_launchBehavior = nullptr;      // owned
    TemplateAIBehavior* m_flightBehavior = nullptr;      // owned
    TemplateAIBehavior* m_impactDeathBehavior = nullptr; // owned
    TemplateAIBehavior* m_hitDeathBehavior = nullptr;    // owned
    f32 m_speed = 2.f;
    f32 m_lifeTime = 5.f; // seconds of flight
    i32 m_noseHitsEnvironment = 1;
    i32 m_noseHitsCharacters = 1;
    f32 m_noseDelay = 0.f; // seconds after the flight's start
    i32 m_lethal = 0;
    i32 m_cameraBound = 0;
    i32 m_hitEveryEdge = 0;
    i32 m_disablePolylineOnDeath = 1;
    i32 m_destroyOffScreen = 0;
    i32 m_destroyWhenInactive = 1;
};

class Bor_BulletAIComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BulletAIComponent, Bor_AIComponent, 0x8A12A76Cu)
    ZOK_DECLARE_CREATE_NEW(Bor_BulletAIComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 WaterRegion = 0x4B05AAA2u;
    static constexpr f32 OffScreenGrace = 8.f; // seconds before a bullet is first seen

    Bor_BulletAIComponent();
    ~Bor_BulletAIComponent() override;

    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onEvent(Event* event) override;
    void updateAnimInput() override;

    // --- added here ---
    virtual void processHit(HitStim* stim);
    virtual void updateMovement(f32 dt);

    void startFlight(const Vec2d& direction);
    // A hit stops the scan; the nose delay and the hit immunity test nothing.
    void checkCollisions(const PhysShape& shape);
    void checkOutOfScreen(f32 dt);
    void die(int byImpact);
    void directDestroy();

    const Bor_BulletAIComponent_Template* getBulletTemplate() const;
    AIBehavior* getLaunchBehavior() const { return m_launchBehavior; }
    AIBehavior* getFlightBehavior() const { return m_flightBehavior; }
    AIBehavior* getImpactDeathBehavior() const { return m_impactDeathBehavior; }
    AIBehavior* getHitDeathBehavior() const { return m_hitDeathBehavior; }
    const Vec2d& getDirection() const { return m_direction; }
    f32 getLifeLeft() const { return m_lifeLeft; }
    f32 getOffScreenGrace() const { return m_offScreenGrace; }
    int hasBeenOnScreen() const { return m_beenOnScreen ? 1 : 0; }
    int isEnvironmentDeath() const { return m_environmentDeath ? 1 : 0; }
    const ObjectRef& getLauncher() const { return m_launcher; }
    bool isDeathCurrent() const;

protected:
    // (speed along dir − current speed) ÷ dt − gravity, into the body's forces.
    void pushToward(const Vec2d& velocity, f32 dt);

    AIBehavior* m_launchBehavior = nullptr;
    AIBehavior* m_flightBehavior = nullptr;
    AIBehavior* m_impactDeathBehavior = nullptr;
    AIBehavior* m_hitDeathBehavior = nullptr;
    PhysComponent* m_physComponent = nullptr;         // not owned; may stay null
    PolylineComponent* m_polylineComponent = nullptr; // not owned; may stay null
    // The template's bullet cast, made again only when the template changes
    // (asked several times a frame).
    mutable const TemplateActorComponent* m_castFrom = nullptr;
    mutable const Bor_BulletAIComponent_Template* m_bulletTemplate = nullptr;
    Vec2d m_direction = Vec2d(1.f, 0.f);
    f32 m_lifeLeft = 0.f;
    f32 m_noseDelayLeft = 0.f;
    bool m_environmentDeath = false;
    Vec2d m_previousNosePos = Vec2d(0.f, 0.f);
    bool m_beenOnScreen = false;
    f32 m_offScreenGrace = OffScreenGrace;
    StringID m_nosePolyline;
    PhysShapePolygon m_noseShape;
    SafeArray<Vec2d> m_noseScratch;
    SafeArray<Vec2d> m_nosePoints;
    ObjectRef m_launcher;

private:
    void reset();
    void sendDeathStim(Actor* victim);
};

class Bor_SeekingBulletAIComponent_Template : public Bor_BulletAIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_SeekingBulletAIComponent_Template, Bor_BulletAIComponent_Template, 0x4D6FF211u)
    ZOK_DECLARE_CREATE_NEW(Bor_SeekingBulletAIComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    Angle m_turnRate = Angle(0.17453292f); // per second
    f32 m_closeDistance = 0.f;             // inside it the aim height is dropped
    i32 m_autoSeek = 0;
    f32 m_searchPeriod = 1.f; // seconds
    AABB m_searchBox;         // about the actor, mirrored by its flip
};

class Bor_SeekingBulletAIComponent : public Bor_BulletAIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SeekingBulletAIComponent, Bor_BulletAIComponent, 0x3B5F23C1u)
    ZOK_DECLARE_CREATE_NEW(Bor_SeekingBulletAIComponent, MemoryId::mId_Factory)

public:
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void updateMovement(f32 dt) override;

    const ObjectRef& getTarget() const { return m_target; }
    f32 getAimHeight() const { return m_aimHeight; }

private:
    const Bor_SeekingBulletAIComponent_Template* getSeekingTemplate() const;

    ObjectRef m_target;
    f32 m_aimHeight = 0.f;
    f32 m_searchTimer = 0.f;
    // The template's cast, made again only when the template changes.
    mutable const TemplateActorComponent* m_seekCastFrom = nullptr;
    mutable const Bor_SeekingBulletAIComponent_Template* m_seekingTemplate = nullptr;
};

class Bor_WalkingBulletAIComponent_Template : public Bor_BulletAIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_WalkingBulletAIComponent_Template, Bor_BulletAIComponent_Template, 0xBB70C027u)
    ZOK_DECLARE_CREATE_NEW(Bor_WalkingBulletAIComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_groundForce = 10.f;
};

class Bor_WalkingBulletAIComponent : public Bor_BulletAIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_WalkingBulletAIComponent, Bor_BulletAIComponent, 0x2294243Du)
    ZOK_DECLARE_CREATE_NEW(Bor_WalkingBulletAIComponent, MemoryId::mId_Factory)

public:
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void updateAnimInput() override;
    void updateMovement(f32 dt) override;

private:
    StickToPolylinePhysComponent* m_stick = nullptr; // not owned; may stay null
};

} // namespace ZOK
