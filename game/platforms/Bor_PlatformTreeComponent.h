#pragma once
// The platform tree: a plant that grows its linked platforms out of itself
// and pulls them back in. Each linked child (links without the hidden tag
// 0xE9A02DA4, in link order) waits its own random delay, then travels a
// cubic Bezier path from the link curve's attach point to its placed
// position at a pace set by its distance (seconds = distance / grow speed),
// turns to its placed rotation near the end and fades its link curve in. A
// child with a Bor_PlatformAIComponent is driven through it (state,
// canMove, target coordinates); any other child is moved, turned, shown and
// hidden directly.
//
// The tree opens and closes on EventGeneric "Open", "Close" and the toggle
// id 0x34AAE99D, and on EventTrigger (a toggle; from a checkpoint replay the
// placement opposite to the start state, at once). Its thirteen states play
// the start, loop, wait and end animations of a transition, wiggle when a
// player lands in its detector, and switch the actor's collision off while
// moving.
//
// Template record, in order: ignore triggers (truth value), max child delay
// (s), grow speed (units/s), grow speed variation, split curve (truth
// value), rotation blend start, link fade end, opening half level, closing
// closed level, opening open level, closing half level, open idle, closed
// idle, transition end, transition start, transition loop (animations),
// open wait, close wait (s), the soft collision (nested object), wiggle
// enabled (truth value), wiggle rumble, open wiggle, closed wiggle
// (names), drive collision, disable when open (truth values). Instance
// record (scene and edit passes): start open. Nothing is kept in
// checkpoints: a checkpoint load places the tree again from its start
// state while it is still unplaced. Main thread only.
#include "core/container/Map.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "game/ai/Bor_SoftCollision.h"

namespace ZOK {

class AnimatedComponent;
class AnimLightComponent;
class Bor_PlatformAIComponent;
class LinkComponent;
class LinkCurveComponent;
class LogisticParams;
class PlayerDetectorComponent;
class TweenComponent;

class Bor_PlatformTreeComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_PlatformTreeComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_PlatformTreeComponent_Template, MemoryId::mId_Factory)

public:
    Bor_PlatformTreeComponent_Template() = default;
    ~Bor_PlatformTreeComponent_Template() override {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;
    // The inverse of the link fade end (0 when that end is not above 0: the
    // links are then fully opaque at once).
    void onTemplateLoaded() override;

    i32 m_ignoreTriggers = 0;
    f32 m_maxChildDelay = 1.f;      // seconds
    f32 m_growSpeed = 3.f;          // distance units per second
    f32 m_growSpeedVariation = 0.f; // relative; read by the Bezier tree's anemone only
    i32 m_useSplitCurve = 0;
    f32 m_rotationBlendStart = 0.8f; // eased progress
    f32 m_linkFadeEnd = 0.5f;        // eased progress
    // Progress of a child along its path, 0 at the closed end, 1 open.
    f32 m_openingHalfLevel = 0.1f;   // opening: above it, shown (half open)
    f32 m_closingClosedLevel = 0.1f; // closing: below it, hidden (closed)
    f32 m_openingOpenLevel = 0.7f;   // opening: above it, open
    f32 m_closingHalfLevel = 0.7f;   // closing: below it, half open
    StringID m_openIdleAnim;
    StringID m_closedIdleAnim;
    StringID m_transitionEndAnim;
    StringID m_transitionStartAnim;
    StringID m_transitionLoopAnim;
    f32 m_openWaitTime = 0.f;  // seconds
    f32 m_closeWaitTime = 0.f; // seconds
    Bor_SoftCollision_Template m_softCollision;
    i32 m_wiggleEnabled = 0;
    StringID m_wiggleRumble;
    StringID m_openWiggleAnim;
    StringID m_closedWiggleAnim;
    i32 m_driveCollision = 1;
    i32 m_disableWhenOpen = 0;

    // Computed.
    f32 m_invLinkFadeEnd = 2.f;
};

// The ease every tree shares: L(o), or with the split curve the upper half
// of the curve while opening and the lower half while closing. Not clamped:
// the upper half reaches slightly above 1 at o = 1.
f32 platformTreeEase(f32 openness, bool activated, i32 splitCurve);

class Bor_PlatformTreeComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_PlatformTreeComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_PlatformTreeComponent, MemoryId::mId_Factory)

public:
    enum State : i32 {
        State_None = 0,
        State_Open = 1,
        State_OpenWiggle = 2,
        State_Closed = 3,
        State_ClosedWiggle = 4,
        State_OpeningStart = 5,
        State_OpeningLoop = 6,
        State_OpeningWait = 7,
        State_OpeningEnd = 8,
        State_ClosingStart = 9,
        State_ClosingLoop = 10,
        State_ClosingWait = 11,
        State_ClosingEnd = 12,
    };
    // The generic event id that toggles.
    static constexpr u32 ToggleId = 0x34AAE99Du;
    // Links with this tag are not children.
    static constexpr u32 NotAChildTag = 0xE9A02DA4u;

    struct ChildData {
        f32 m_delay = 0.f;     // seconds after creation before it moves
        f32 m_pathRatio = 0.f; // seconds its whole path takes
        f32 m_openness = 0.f;  // 0 at the tree, 1 at its placed position
        // Found at the child's first use.
        Bor_PlatformAIComponent* m_platform = nullptr;
        TweenComponent* m_tween = nullptr;
    };
    typedef Map<ActorRef, ChildData> ChildMap;

    Bor_PlatformTreeComponent() {}
    ~Bor_PlatformTreeComponent() override {}

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void onSceneActive() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    // Also the answer to onBecomeActive: places the tree while unplaced.
    void onCheckpointLoaded() override;
    void onBecomeActive() override { onCheckpointLoaded(); }
    void onEvent(Event* event) override;

    void tryOpen();
    void tryClose();
    // The tree and every child at once at the open or closed end.
    void applyStateForced(int open);
    void changeState(State state);
    bool isActivated() const;

    State getState() const { return m_state; }
    f32 getStateTimer() const { return m_stateTimer; }
    f32 getElapsed() const { return m_elapsed; }
    const ChildMap& getChildren() const { return m_children; }
    // Null for an actor that is no child yet.
    const ChildData* getChildData(const Actor* child) const;
    i32 getStartOpen() const { return m_startOpen; }
    void setStartOpen(i32 open) { m_startOpen = open; }
    i32 isCollisionDisabled() const { return m_collisionDisabled; }
    u32 getDetectedCount() const { return m_detectedCount; }
    // Children at their open end (openness 1) over all children known.
    u32 countOpenChildren() const;
    const Bor_SoftCollision& getSoftCollision() const { return m_softCollider; }

private:
    const Bor_PlatformTreeComponent_Template* getTreeTemplate() const;
    ChildData& getOrAddChild(Actor* child);
    void updateChildren(f32 dt);
    void updateChild(f32 dt, ChildData& data, Actor* child, const Vec3d& p0, const Vec2d& n);
    void updateState(f32 dt);
    void detectWiggle();
    // Whether the animation played (an AnimLightComponent and a valid name).
    bool playAnim(const StringID& anim);
    void setCollisionDisabled(int disabled);
    bool isAnimFinished() const;
    bool allChildrenOpen() const;
    bool allChildrenClosed() const;

    i32 m_startOpen = 1;
    LinkComponent* m_link = nullptr; // each possibly absent
    LinkCurveComponent* m_linkCurve = nullptr;
    AnimLightComponent* m_animLight = nullptr;
    AnimatedComponent* m_animated = nullptr;
    PlayerDetectorComponent* m_detector = nullptr;
    f32 m_elapsed = 0.f; // seconds since creation
    ChildMap m_children;
    State m_state = State_None;
    f32 m_stateTimer = 0.f;
    u32 m_detectedCount = 0;
    Bor_SoftCollision m_softCollider;
    i32 m_collisionDisabled = 0;
};

} // namespace ZOK
