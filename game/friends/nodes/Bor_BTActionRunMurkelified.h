#pragma once
// A friend held by a Murkel runs about on its own: in random bursts and
// pauses along its ground, turning 2.0 before a ledge (unless ignoreLedges),
// crashing into walls and coming back reversed once the crash animation
// ends, flying on with its speed when it runs off a ledge after more than
// 1.0 s on the ground (the speed shrinking by flyFallSpeedFactor a frame
// until both axes are within 0.2, then flyFallEndAnim, then gravity again),
// and swimming in "Swim" regions until it leaves the water: back onto the
// water's closest edge from within 0.5 of it, else falling. The node runs
// for as long as the fact heldByMurkel exists.
//
// States, by number (WalkState): 0 none (before the first is entered),
// 1 ground, 2 fall, 3 swim, 4 crashed, 5 fly-fall. Every frame the regions
// at the actor are read again (at most ten), the state changes until it
// settles, and the state's step runs. Moves go through the game's ground
// controller (move input, sprint flag, swim data) and the character mover
// (disabled while crashed, gravity multiplier 0 while flying on).
//
// Swim data: the surface and closest edge indices are all ones until the
// water gives one, and every read of an edge by index checks it against the
// water polyline's edge count first: an index the polyline does not have
// is not read (no snap back onto it, surface distance 0 to the controller).
//
// Template record after the name: runAnim, swimAnim, fallAnim,
// flyFallEndAnim, crashAnim (StringID each, invalid), runTimeMin (1.0),
// runTimeMax (2.0), pauseTimeMin (2.0), pauseTimeMax (3.0) in seconds,
// flyFallSpeedFactor (0.9, per frame), ignoreLedges (int, 0). Random times
// come from the shared seeder. Main thread only.
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/BTNode.h"
#include "gameplay/ai/BTNode_Template.h"

namespace ZOK {

class AnimatedComponent;
class Bor_GroundAIControllerComponent;
class PolyLine;
class StickToPolylinePhysComponent;

class Bor_BTActionRunMurkelified_Template : public BTAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionRunMurkelified_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionRunMurkelified_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    StringID m_runAnim;
    StringID m_swimAnim;
    StringID m_fallAnim;
    StringID m_flyFallEndAnim;
    StringID m_crashAnim;
    f32 m_runTimeMin = 1.f;          // seconds
    f32 m_runTimeMax = 2.f;          // seconds
    f32 m_pauseTimeMin = 2.f;        // seconds
    f32 m_pauseTimeMax = 3.f;        // seconds
    f32 m_flyFallSpeedFactor = 0.9f; // per frame, not per second
    i32 m_ignoreLedges = 0;
};

class Bor_BTActionRunMurkelified : public BTAction {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionRunMurkelified, BTAction)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionRunMurkelified, MemoryId::mId_System)

public:
    enum WalkState : u32 {
        WalkState_None = 0,
        WalkState_Ground = 1,
        WalkState_Fall = 2,
        WalkState_Swim = 3,
        WalkState_Crashed = 4,
        WalkState_FlyFall = 5,
    };
    // Running off a ledge after longer than this on the ground flies on.
    static constexpr f32 FlyFallGroundTime = 1.f;
    // The character turns this far before the end of its ground.
    static constexpr f32 LedgeTurnDistance = 2.f;
    // A fly-fall ends once both speed axes are within this.
    static constexpr f32 FlyFallEndSpeed = 0.2f;
    // Out of the water farther than this (squared) from its closest edge,
    // the character falls; nearer, it is put back on that edge.
    static constexpr f32 SwimSnapDistSq = 0.25f;
    // A wall stops the run when the speed into it is beyond this.
    static constexpr f32 CrashSpeed = -1.f;
    static constexpr u32 NoEdge = 0xFFFFFFFFu;

    void init(BehaviorTree* tree, const BTNode_Template* tpl) override;
    bool validate(Actor* actor) const override;
    bool update(float dt) override;
    void onActivate() override;
    void onDeactivate() override;
    void onEvent(Event* event) override;

    WalkState getState() const { return m_state; }
    const Vec2d& getMoveDir() const { return m_moveDir; }
    f32 getRunTimer() const { return m_runTimer; }
    f32 getPauseTimer() const { return m_pauseTimer; }
    f32 getTimeOnGround() const { return m_timeOnGround; }
    bool isPausing() const { return m_pauseTimer != 0.f; }
    ObjectRef getSwimPolylineRef() const { return m_swimPolyline; }
    u32 getSurfaceEdge() const { return m_surfaceEdge; }
    f32 getSurfaceDist() const { return m_surfaceDist; }
    u32 getClosestEdge() const { return m_closestEdge; }
    // Turns taken before a ledge and crashes into walls since the node was
    // made (the demo's counts).
    u32 getTurnCount() const { return m_turnCount; }
    u32 getCrashCount() const { return m_crashCount; }

    // The steps of a frame, public for the tests.
    bool checkStateChange();
    void setState(WalkState state);
    // The polyline of the first "Swim" region at the actor, or null.
    PolyLine* getSwimPolyline() const;
    void refreshRegions();
    void updateGround(f32 dt);
    void updateFall(f32 dt);
    void updateSwim(f32 dt);
    void updateCrashed(f32 dt);
    void updateFlyFall(f32 dt);
    bool swimHandleInsideOutside(f32 dt, u32 edge);

private:
    const Bor_BTActionRunMurkelified_Template* getRunTemplate() const;
    f32 randomRunTime() const;
    f32 randomPauseTime() const;
    void playAnim(const StringID& anim);
    Vec2d gravityDir() const;

    Bor_GroundAIControllerComponent* m_controller = nullptr;
    StickToPolylinePhysComponent* m_mover = nullptr;
    AnimatedComponent* m_animComponent = nullptr;
    AIUtils::PolylineRegionList m_regions;
    WalkState m_state = WalkState_Ground;
    ObjectRef m_swimPolyline;
    u32 m_surfaceEdge = NoEdge;
    f32 m_surfaceDist = 0.f;
    u32 m_closestEdge = NoEdge;
    f32 m_closestEdgePos = 0.f; // a fraction along the closest edge
    i32 m_onSurface = 0;
    i32 m_inside = 0;
    Vec2d m_moveDir = Vec2d(0.f, 0.f);
    ObjectRef m_blockingPolyline;
    u32 m_blockingEdge = NoEdge;
    f32 m_crashPos = 0.f; // along the blocking edge, from its start
    f32 m_timeOnGround = 0.f;
    f32 m_runTimer = 0.f;
    f32 m_pauseTimer = 0.f;
    bool m_blocked = false;
    u32 m_turnCount = 0;
    u32 m_crashCount = 0;
};

} // namespace ZOK
