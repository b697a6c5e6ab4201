#pragma once
// The game's shared reaction to being punched. The creature's AI component
// asks canReceiveHit, makes the behaviour current and hands it the stim
// (setData): the behaviour has the component apply the damage, picks one
// reaction from its table (by the hit's type and level, whether the actor
// is alive or dead, in the air or on the ground), restarts that reaction
// on every new hit, plays the hit feedback, and may turn the thrown actor
// into a projectile whose rehit stims hit what it flies into. It finishes
// when its reaction does, when no reaction fits, or on the death marker
// while dead.
//
// Bor_AIReceiveHitBehavior_Template's fields, after the behaviour name:
// the reaction table (a counted list of ReceiveHitData), accept rehit,
// reaction time, max hit count, rehit shape (its class id under "NAME",
// then its fields), rehit enabled, hit success speed factor, rehit min
// level, reset edge detach, rehit is damage, report kills, roof action,
// wall action (tagged action templates), end marker.
//
// A ReceiveHitData row: its types (a counted list of uint, empty: any),
// level (0xFFFFFFFF: any), when alive, when dead, in air, on ground,
// interruptible, action (a tagged action template).
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIReceiveHitBehavior.h"

namespace ZOK {

class AIReceiveHitAction;
class Bor_AvoidanceComponent;
class HitStim;
class PhantomComponent;
class PhysShape;
class StickToPolylinePhysComponent;

struct ReceiveHitData {
    static constexpr u32 AnyLevel = 0xFFFFFFFFu;

    ReceiveHitData() = default;
    ~ReceiveHitData();
    ReceiveHitData(ReceiveHitData&& other) noexcept;
    ReceiveHitData& operator=(ReceiveHitData&& other) noexcept;
    ReceiveHitData(const ReceiveHitData&) = delete;
    ReceiveHitData& operator=(const ReceiveHitData&) = delete;

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    // Empty types accept every type.
    bool acceptsType(i32 type) const;

    Vector<u32, MemoryId::mId_Vector> m_types;
    u32 m_level = AnyLevel;
    i32 m_whenAlive = 1;
    i32 m_whenDead = 1;
    i32 m_inAir = 1;
    i32 m_onGround = 1;
    i32 m_interruptible = 1;
    AIAction_Template* m_action = nullptr; // owned
    i32 m_searchHint = 0;                  // run time, not in the data
};

class Bor_AIReceiveHitBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIReceiveHitBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIReceiveHitBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIReceiveHitBehavior_Template();
    ~Bor_AIReceiveHitBehavior_Template() override;
    Bor_AIReceiveHitBehavior_Template(const Bor_AIReceiveHitBehavior_Template&) = delete;
    Bor_AIReceiveHitBehavior_Template& operator=(const Bor_AIReceiveHitBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    Vector<ReceiveHitData, MemoryId::mId_Vector> m_receiveHitData;
    i32 m_acceptRehit;               // 1
    f32 m_reactionTime;              // 0.5 s
    u32 m_maxHitCount;               // 5
    PhysShape* m_rehitShape;         // owned; null: the phantom's shape
    i32 m_rehitEnabled;              // 0
    f32 m_hitSuccessSpeedFactor;     // 0.2
    u32 m_rehitMinLevel;             // 1
    i32 m_resetEdgeDetach;           // 0
    i32 m_rehitIsDamage;             // 1
    i32 m_reportBubblizer;           // 1
    AIAction_Template* m_roofAction; // owned
    AIAction_Template* m_wallAction; // owned
    StringID m_endMarker;            // invalid
};

class Bor_AIReceiveHitBehavior : public AIReceiveHitBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIReceiveHitBehavior, AIReceiveHitBehavior)

public:
    static constexpr u32 NotCurrent = 0xFFFFFFFFu;
    static constexpr u32 ReactionShapeName = 0x7DA61FFBu; // the phantom's shape while reacting
    static constexpr u32 TimerRunningInput = 0xB1EEC949u; // 1 while the reaction timer runs
    static constexpr u32 RehitFilter = 30;
    static constexpr u32 UnslowedFaction = 8; // its successful hits keep the projectile's speed
    static constexpr u32 MaxRehitActors = 15;

    Bor_AIReceiveHitBehavior();
    // The actions go with the base; the shape is this behaviour's.
    ~Bor_AIReceiveHitBehavior() override;
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void updateAnimInputs() override;
    void onActivate() override;
    void onDeactivate() override;
    void onActionFinished() override;

    // The engine's receive-hit operations.
    using AIBehavior::setData;
    void setData(HitStim* stim) override;
    int canReceiveHit(HitStim* stim) override;

    // One sweep of the rehit shape: a RehitStim to each actor touched.
    void updateRehit();

    const Bor_AIReceiveHitBehavior_Template* getHitTemplate() const;
    u32 getHitCount() const { return m_hitCount; }
    f32 getReactionTimer() const { return m_reactionTimer; }
    i32 isInAir() const { return m_inAir; }
    i32 isRehitActive() const { return m_rehitActive; }
    u32 getHitValue() const { return m_hitValue; }
    u32 getLastFeedbackFrame() const { return m_lastFeedbackFrame; }
    // Hit feedbacks played so far, and punches applied.
    u32 getFeedbackCount() const { return m_feedbackCount; }
    u32 getHitsApplied() const { return m_hitsApplied; }
    // The reaction of table row i (null when the row has none usable).
    AIReceiveHitAction* getRowAction(u32 i) const { return i < m_hitActions.size() ? m_hitActions[i] : nullptr; }
    AIAction* getRoofAction() const { return m_roofAction; }
    AIAction* getWallAction() const { return m_wallAction; }
    const PhysShape* getRehitShape() const { return m_rehitShape; }

private:
    // 1 when the actor has a mover stuck to no polyline.
    i32 computeInAir() const;
    void playHitFeedback(HitStim* stim, const ObjectRef& previousAttacker);

    PhantomComponent* m_phantomComponent;
    Bor_AvoidanceComponent* m_avoidanceComponent; // the actor's, looked up at load
    StickToPolylinePhysComponent* m_stickPhys;
    i32 m_inAir;
    // One entry per table row (the rows' actions, in the base's list too).
    Vector<AIReceiveHitAction*, MemoryId::mId_ArrayPointer> m_hitActions;
    PhysShape* m_rehitShape; // owned, scaled by the actor
    i32 m_rehitActive;
    u32 m_hitCount;
    f32 m_reactionTimer;
    i32 m_firstFrame;
    u32 m_lastFeedbackFrame;
    u32 m_hitValue;
    u32 m_feedbackCount = 0;
    u32 m_hitsApplied = 0;
    AIAction* m_roofAction;
    AIAction* m_wallAction;
};

} // namespace ZOK
