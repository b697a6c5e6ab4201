#pragma once
// A floating puffer fish. It idles in place (or follows its tween), notices
// a player within detectRange, inflates when one comes within inflateRange,
// stays inflated while a live player of its depth range is within
// detectRange and deflates inflatedStayDuration after the last one left.
// While it inflates, stays inflated or deflates it hurts every actor its
// circle touches, each at most once per rehitDelay; fully inflated it
// cannot be hit, and a punch that reaches it comes back as a counter-punch.
// Without a tween it drifts back home and apart from the fish of its own
// faction. The tween is paused from the notice until the fish idles again.
//
// The actor's PhantomComponent with a circle is the fish's body: without
// one (or with another shape) the fish neither hurts nor drifts apart, and
// its inflation changes no shape. A duration not above 0 completes its
// change at once; a touching radius not above 1e-6 pushes nothing.
//
// Bor_AIBlowFishBehavior_Template's fields, after the behaviour name: idle,
// detect, inflated idle, inflate and deflate actions (tagged action
// templates, owned); detect range, inflate range, inflate duration
// (seconds), inflated scale, deflate duration (seconds), a float kept in
// the format, inflated stay duration (seconds), repulsion factor, home
// attraction, velocity damping, rehit delay (seconds).
//
// Scene data only; main thread only. A frame makes one or two phantom
// queries and allocates nothing: contacts are grouped in a fixed table.
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "game/ai/Bor_AIGroundBaseBehavior.h"

namespace ZOK {

class PhantomComponent;
class PhysShapeCircle;
class TweenComponent;
struct SCollidableContact;

class Bor_AIBlowFishBehavior_Template : public Bor_AIGroundBaseBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIBlowFishBehavior_Template, Bor_AIGroundBaseBehavior_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIBlowFishBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIBlowFishBehavior_Template() = default;
    ~Bor_AIBlowFishBehavior_Template() override;
    Bor_AIBlowFishBehavior_Template(const Bor_AIBlowFishBehavior_Template&) = delete;
    Bor_AIBlowFishBehavior_Template& operator=(const Bor_AIBlowFishBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_idleAction = nullptr;         // owned
    AIAction_Template* m_detectAction = nullptr;       // owned
    AIAction_Template* m_inflatedIdleAction = nullptr; // owned
    AIAction_Template* m_inflateAction = nullptr;      // owned
    AIAction_Template* m_deflateAction = nullptr;      // owned
    f32 m_detectRange = 10.f;
    f32 m_inflateRange = 1.f;
    f32 m_inflateDuration = 1.f; // seconds
    f32 m_inflatedScale = 10.f;
    f32 m_deflateDuration = 2.f;      // seconds
    f32 m_unusedFloat = 1.f;          // kept in the format, not read
    f32 m_inflatedStayDuration = 1.f; // seconds
    f32 m_repulsionFactor = 1.f;
    f32 m_homeAttraction = 1.f;
    f32 m_velocityDamping = 0.9f;
    f32 m_rehitDelay = 0.2f; // seconds
};

class Bor_AIBlowFishBehavior : public Bor_AIGroundBaseBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIBlowFishBehavior, Bor_AIGroundBaseBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIBlowFishBehavior, MemoryId::mId_Factory)

public:
    // The contact-damage stim's filter, and the drift's.
    static constexpr u32 StimFilter = 30;
    static constexpr u32 DriftFilter = 4;
    static constexpr u32 StimLevel = 2;
    static constexpr u32 CounterPunchLevel = 1;
    static constexpr i32 StimPunchType = 4;
    // The punch type answered with a plain hit notice instead.
    static constexpr i32 NoticedPunchType = 7;
    // Actors grouped per frame (a query gives at most this many contacts).
    static constexpr u32 MaxGrouped = 15;

    Bor_AIBlowFishBehavior() = default;
    ~Bor_AIBlowFishBehavior() override = default;

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void updateAnimInputs() override;
    void onActivate() override;
    void onDeactivate() override { Bor_AIGroundBaseBehavior::onDeactivate(); }
    void onActionFinished() override;

    // --- steps ---
    void updateIdle();
    void updateDetect();
    void updateInflate(f32 dt);
    void updateInflatedIdle(f32 dt);
    void updateDeflate(f32 dt);
    void startIdle();
    void startDetect();
    void startInflate();
    void startInflatedIdle();
    void startDeflate();
    void onDetectFinished() {}
    void onInflateFinished() {}
    void onInflatedIdleFinished() {}
    void onDeflateFinished();
    bool isPlayerDetected(bool useInflateRange) const;
    void updateScale();
    void updateStim(f32 dt);
    void updatePosition(f32 dt);

    // --- state ---
    f32 getTimer() const { return m_timer; }
    f32 getInflateProgress() const { return m_inflateProgress; }
    f32 getBaseRadius() const { return m_baseRadius; }
    // The body's radius now (the base radius without a circle).
    f32 getCurrentRadius() const;
    const Vec2d& getVelocity() const { return m_velocity; }
    bool isPlayerSeen() const { return m_playerSeen; }
    u32 getHitMemoryCount() const { return m_hitMemoryCount; }
    // Actors past the table's room in one frame, dropped (over the life).
    u32 getDroppedCount() const { return m_dropped; }
    // The touch hits sent so far (one per actor hurt, each at most once per
    // rehit delay).
    u32 getHitsDelivered() const { return m_hitsDelivered; }
    AIAction* getIdleAction() const { return m_idleAction; }
    AIAction* getDetectAction() const { return m_detectAction; }
    AIAction* getInflatedIdleAction() const { return m_inflatedIdleAction; }
    AIAction* getInflateAction() const { return m_inflateAction; }
    AIAction* getDeflateAction() const { return m_deflateAction; }
    TweenComponent* getTweenComponent() const { return m_tween; }

private:
    // One touched actor and its contacts, in the order the query gave them.
    struct Group {
        ObjectRef actor;
        u8 contacts[MaxGrouped];
        u32 count;
    };
    struct Memory {
        ObjectRef actor;
        f32 delay; // seconds left
    };

    const Bor_AIBlowFishBehavior_Template* getFishTemplate() const;
    // The body's circle, or null when the phantom has none.
    PhysShapeCircle* getCircle() const;
    const PhysShapeCircle* getScaledCircle() const;
    // Sorts the contacts into m_groups by actor reference; the drift takes
    // only actors, the stim also polylines' owners.
    u32 groupContacts(const SCollidableContact* contacts, u32 count, bool polylineOwners);
    bool remembers(const ObjectRef& actor) const;
    void remember(const ObjectRef& actor, f32 delay);
    void resumeTween();
    void pauseTween();

    AIAction* m_idleAction = nullptr;
    AIAction* m_detectAction = nullptr;
    AIAction* m_inflatedIdleAction = nullptr;
    AIAction* m_inflateAction = nullptr;
    AIAction* m_deflateAction = nullptr;
    PhantomComponent* m_phantom = nullptr;
    TweenComponent* m_tween = nullptr;
    f32 m_timer = 0.f;
    bool m_playerSeen = false;
    f32 m_inflateProgress = 1.f;
    f32 m_baseRadius = 1.f;
    Vec2d m_velocity;
    Group m_groups[MaxGrouped];
    u32 m_groupCount = 0;
    Memory m_hitMemory[MaxGrouped];
    u32 m_hitMemoryCount = 0;
    u32 m_hitsDelivered = 0;
    u32 m_dropped = 0;
};

} // namespace ZOK
