#pragma once
// A bouncer: every actor that enters the actor's ShapeDetectorComponent is
// thrown off, once per entry, by a bounce stim (hit level 0), a punch stim
// of hit level m_hitLevel - 1, or, when the actor links target objects, a
// bounce to another depth layer aimed at the nearest linked target. The
// direction is fixed (the actor's frame or the world's), radial from the
// trigger's centre, or radial snapped to six directions. Bounced actors are
// memorised for m_memoryDuration seconds (at most MaxMemorized at once:
// past that they are bounced but not kept); an entry cone limits the sides
// an actor may come from. With m_receivePunches the trigger takes punches
// through a phantom of its own and bounces the puncher back at the next
// update. Attached fruits are never bounced. Each successful bounce plays
// the bounce animation (then the idle one, or the actor is disabled) and
// tells the trigger's own actor with Bor_EventTriggerBounce.
//
// Bor_TriggerBounceComponent_Template's fields, in order: shape (polymorphic,
// by class name), hit level, bounce type, faction, memory duration
// (seconds), idle anim, bounce anim, bounce direction, world-space
// direction, accept fruits, receive punches, radial, radial constrained,
// layer bounce speed, first and second arc height, bounce strength, layer
// bounce offset, detection angle (radians), repeat while inside, bounce to
// linked objects, linked object on the same side, max punch level, blocks
// hits, disable after the bounce anim, register in the AI manager, anim on
// punch bounce. The instance has no record.
//
// Main thread only.
#include "core/container/SafeArray.h"
#include "core/id/StringID.h"
#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimLightComponent;
class LinkComponent;
class PhysPhantom;
class PhysShape;
class PunchStim;
class ShapeDetectorComponent;

class Bor_TriggerBounceComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_TriggerBounceComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_TriggerBounceComponent_Template, MemoryId::mId_Factory)

public:
    enum BounceType : int { BounceType_1 = 1, BounceType_2 = 2 };
    static constexpr u32 NoFaction = 0xFFFFFFFFu;

    Bor_TriggerBounceComponent_Template() = default;
    ~Bor_TriggerBounceComponent_Template() override;
    Bor_TriggerBounceComponent_Template(const Bor_TriggerBounceComponent_Template&) = delete;
    Bor_TriggerBounceComponent_Template& operator=(const Bor_TriggerBounceComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;
    void setShape(PhysShape* shape);

    PhysShape* m_shape = nullptr; // owned; the phantom's shape
    u32 m_hitLevel = 0;           // 0: bounce stims; n: punch stims of level n - 1
    BounceType m_bounceType = BounceType_2;
    u32 m_faction = NoFaction;
    f32 m_memoryDuration = 1.f; // seconds
    StringID m_idleAnim;
    StringID m_bounceAnim;
    Vec2d m_bounceDirection = Vec2d(0.f, 1.f);
    i32 m_worldSpaceDirection = 0;
    i32 m_acceptFruits = 0;
    i32 m_receivePunches = 0;
    i32 m_radial = 0;
    i32 m_radialConstrained = 0;
    f32 m_layerBounceSpeed = 3.f;
    f32 m_layerBounceHeight1 = 5.f;
    f32 m_layerBounceHeight2 = 7.f;
    f32 m_bounceStrength = 1.f;
    Vec2d m_layerBounceOffset;
    Angle m_detectionAngle; // radians; 0: any side
    i32 m_repeatWhileInside = 0;
    i32 m_bounceToLinkedObjects = 1;
    i32 m_linkedObjectSameSide = 0;
    u32 m_maxPunchLevel = 1;
    i32 m_blocksHits = 0;
    i32 m_disableAfterBounceAnim = 0;
    i32 m_registerInAIManager = 1;
    i32 m_animOnPunchBounce = 1;
};

class Bor_TriggerBounceComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_TriggerBounceComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_TriggerBounceComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 MaxMemorized = 10;
    static constexpr u32 MaxPunchMemory = 3;
    // The punch type of the punch stims a hit-level trigger sends.
    static constexpr i32 BouncePunchType = 4;
    // The collision group of the phantom that takes punches.
    static constexpr u32 PhantomGroup = 4;

    struct MemorizedActor {
        ActorRef m_actor;
        f32 m_timer = 0.f; // seconds
        i32 m_byPunch = 0;
    };

    Bor_TriggerBounceComponent() = default;
    ~Bor_TriggerBounceComponent() override;
    Bor_TriggerBounceComponent(const Bor_TriggerBounceComponent&) = delete;
    Bor_TriggerBounceComponent& operator=(const Bor_TriggerBounceComponent&) = delete;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onDepthChanged(f32 oldZ, f32 newZ) override;
    void onEvent(Event* event) override;

    // Disabling takes the trigger out of the physics world and the AI
    // manager and forgets every memorised actor.
    void setDisabled(bool disabled);
    bool isDisabled() const { return m_disabled; }
    // Raised with the bounce animation, lowered when it ends.
    bool isBouncing() const { return m_bounceAnimPlaying; }
    bool isRegistered() const { return m_registered; }

    // The direction an actor is thrown in (not through a linked target).
    Vec2d getBounceDirection(const Actor* actor) const;

    u32 getMemorizedCount() const { return m_memorizedCount; }
    const MemorizedActor& getMemorized(u32 i) const { return m_memorizedActors[i]; }
    u32 getPunchMemoryCount() const { return m_punchMemoryCount; }
    const MemorizedActor& getPunchMemory(u32 i) const { return m_punchMemory[i]; }
    u32 getAttachedFruitCount() const { return m_attachedFruits.size(); }
    const PhysPhantom* getPhantom() const { return m_phantom; }
    // Bounces sent to a receiver that took them, and their kind (for the
    // demo's frame line).
    enum BounceKind : i32 { Bounce_None = 0, Bounce_Stim, Bounce_Punch, Bounce_Layer };
    u32 getBounceCount() const { return m_bounceCount; }
    BounceKind getLastBounceKind() const { return m_lastBounceKind; }

private:
    const Bor_TriggerBounceComponent_Template* getBounceTemplate() const {
        return static_cast<const Bor_TriggerBounceComponent_Template*>(m_template);
    }
    void registerObjects();
    void unregisterObjects();
    void processNewDetectedActor(Actor* actor);
    bool isInsideEntryCone(const Actor* actor) const;
    void updateMemorized(f32 dt);
    void sendBounce(Actor* actor, const Vec2d& direction, bool byPunch);
    Actor* findBounceToObj(const Actor* actor) const;
    bool sendBounceToObj(Actor* actor, const Actor* target);
    bool sendBounceRegular(Actor* actor, const Vec2d& direction);
    void processReceivePunch(const PunchStim* punch);
    i32 findMemorized(const ActorRef& ref) const;
    i32 findPunchMemory(const ActorRef& ref) const;
    bool isAttachedFruit(const ActorRef& ref) const { return m_attachedFruits.find(ref) >= 0; }
    bool isDetected(const ActorRef& ref) const;

    PhysPhantom* m_phantom = nullptr;
    MemorizedActor m_memorizedActors[MaxMemorized];
    u32 m_memorizedCount = 0;
    MemorizedActor m_punchMemory[MaxPunchMemory];
    u32 m_punchMemoryCount = 0;
    ShapeDetectorComponent* m_detector = nullptr;
    AnimLightComponent* m_animComponent = nullptr;
    LinkComponent* m_linkComponent = nullptr;
    SafeArray<ActorRef, 8, MemoryId::mId_SafeArray> m_attachedFruits;
    SafeArray<ActorRef, 8, MemoryId::mId_SafeArray> m_previousDetected;
    ActorRef m_pendingPunchActor;
    Vec2d m_pendingPunchDirection;
    bool m_bounceAnimPlaying = false;
    bool m_disabled = false;
    bool m_registered = false;
    u32 m_bounceCount = 0;
    BounceKind m_lastBounceKind = Bounce_None;
};

} // namespace ZOK
