#pragma once
// A launched prize bubble: it waits hidden until its launcher releases it
// (Bor_EventChildLaunch, from a child launcher or a bubble spawner), flies
// on a Bezier path from the launch origin to its placed position, then
// either blows off (path mode 0) or follows a curve and hovers. From the
// end of the flight on, a player's touch (its player detector) or a
// player's hit pops it: the prize shown goes to that player
// (Bor_BubblePrize.h) and its AI component's health drops to 0, which
// hands the actor to the component's death. A blow-off or hover that ends
// takes the bubble away without a pop.
//
// Bor_AIBubblePrizeBehavior_Template's fields: the behaviour name, path
// mode, the prizes (Bor_BubblePrize_Template), launch drop, arrival
// offset, the flight, blow-off, curve and hover actions (tagged action
// templates), detection scale in water.
//
// States: 0 waiting for launch, 1 launched, 2 blowing off, 3 following the
// curve, 4 hovering, 5 popped or gone. Nothing is saved: a checkpoint
// reload reloads the bubble.
//
// Main thread only.
#include "core/math/Vec3d.h"
#include "game/collectibles/Bor_BubblePrize.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class AIBezierAction;
class Bor_EventChildLaunch;
class Bor_EventQueryChildLaunch;
class HitStim;
class PlayerDetectorComponent;

class Bor_AIBubblePrizeBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIBubblePrizeBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIBubblePrizeBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIBubblePrizeBehavior_Template() = default;
    ~Bor_AIBubblePrizeBehavior_Template() override;
    Bor_AIBubblePrizeBehavior_Template(const Bor_AIBubblePrizeBehavior_Template&) = delete;
    Bor_AIBubblePrizeBehavior_Template& operator=(const Bor_AIBubblePrizeBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    i32 m_pathMode = 0; // 0: blow off after the flight; other: curve, then hover
    Bor_BubblePrize_Template m_prize;
    f32 m_launchDrop = 1.f;                 // the flight's second point: this far below the origin
    f32 m_arrivalOffset = 1.f;              // the third: this far from the rest position, against the up axis
    AIAction_Template* m_flight = nullptr;  // owned (an AIBezierAction)
    AIAction_Template* m_blowOff = nullptr; // owned; path mode 0
    AIAction_Template* m_curve = nullptr;   // owned; other path modes
    AIAction_Template* m_hover = nullptr;   // owned; other path modes
    f32 m_waterScale = 1.5f;                // the detector's scale in water
};

class Bor_AIBubblePrizeBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIBubblePrizeBehavior, AIBehavior)

public:
    enum State : i32 {
        State_WaitLaunch = 0,
        State_Launched = 1,
        State_BlowOff = 2,
        State_Curve = 3,
        State_Hover = 4,
        State_Done = 5,
    };
    // The water regions' identifier.
    static constexpr u32 WaterRegionId = 0x4B05AAA2u;

    Bor_AIBubblePrizeBehavior();
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void validate(int& valid) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void onActivate() override {}
    void onActionFinished() override;

    void processLaunchQuery(Bor_EventQueryChildLaunch* query);
    void processLaunch(Bor_EventChildLaunch* launch);
    void processHit(HitStim* stim);
    void updatePlayerDetectorRadius();

    i32 getState() const { return m_state; }
    const Vec3d& getLaunchOrigin() const { return m_launchOrigin; }
    const Bor_BubblePrize& getPrize() const { return m_prize; }
    AIBezierAction* getFlight() const { return m_flight; }

    // Every launched bubble's releases since the run began.
    static u32 s_releasedTotal;

private:
    const Bor_AIBubblePrizeBehavior_Template* getBubbleTemplate() const;
    void setState(i32 state);
    void startAction(AIAction* action);
    void startFlight();

    Bor_BubblePrize m_prize;
    i32 m_state = State_WaitLaunch;
    Vec3d m_launchOrigin;
    ObjectRef m_hitBy;
    AIBezierAction* m_flight = nullptr;
    AIAction* m_blowOff = nullptr;
    AIAction* m_curve = nullptr;
    AIAction* m_hover = nullptr;
    u32 m_serial = 0;
    PlayerDetectorComponent* m_detector = nullptr;

    static u32 s_serialCounter;
};

} // namespace ZOK
