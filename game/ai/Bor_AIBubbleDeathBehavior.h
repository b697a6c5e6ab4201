#pragma once
// A defeated creature turned into a prize bubble: it swells (enter action),
// floats up with a sway while its life time runs (pulsing in the last
// part), lets small players stand on it (up to its rider slots, never more
// than the game's players), is pushed about by its layer's other actors
// and drifts sideways. It pops on a punch, a crush, a vacuum, a player's
// touch (when asked), a squash against a wall or ceiling, water, a
// dangerous edge or the end of its life: the pop action plays, the popper
// gets the pop reward, and the creature is then disabled (placed in the
// level) or destroyed (spawned). Bubbling itself sends the bubble reward.
//
// Bor_AIBubbleDeathBehavior_Template's fields, after the behaviour name:
// pop reward, bubble reward (tagged events), death effect path, effect on
// marker, enter, float and pop actions (tagged action templates), life
// time, float force, rider force, sway frequency, sway angle, air
// friction, a spare float, soft force, soft radius scale, float speed low
// and high, boost speed low and high, rider speed low and high, drift
// speed low and high, soft ramp time, soft collision scale, squash factor,
// soft radius from the physics radius, pop on player contact, drift force,
// warning time, pulse speed, pulse amplitude, boost time, rider slots,
// rider distance, pop in water, rider retake delay, punch immunity.
//
// A bubble without a mover floats nowhere: its float, rider and soft steps
// are skipped. Main thread only.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "engine/actors/Spawner.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class Bor_EventSpawnReward;
class PhantomComponent;
class StickToPolylinePhysComponent;

class Bor_AIBubbleDeathBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIBubbleDeathBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIBubbleDeathBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIBubbleDeathBehavior_Template();
    ~Bor_AIBubbleDeathBehavior_Template() override;
    Bor_AIBubbleDeathBehavior_Template(const Bor_AIBubbleDeathBehavior_Template&) = delete;
    Bor_AIBubbleDeathBehavior_Template& operator=(const Bor_AIBubbleDeathBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    Bor_EventSpawnReward* m_popReward = nullptr;    // owned
    Bor_EventSpawnReward* m_bubbleReward = nullptr; // owned
    Path m_deathFxPath;
    i32 m_fxOnMarker = 1;
    AIAction_Template* m_enterAction = nullptr; // owned
    AIAction_Template* m_floatAction = nullptr; // owned
    AIAction_Template* m_popAction = nullptr;   // owned
    f32 m_lifeTime = 5.f;                       // seconds of floating
    f32 m_floatForce = 25.f;
    f32 m_riderForce = 4.f;
    f32 m_swayFrequency = 0.2f; // sways per second
    Angle m_swayAngle;          // 5 degrees
    f32 m_airFriction = 20.f;
    f32 m_spareA = 800.f; // read, unused
    f32 m_softForce = 50.f;
    f32 m_softRadiusScale = 0.7f;
    f32 m_floatSpeedLow = 1.f;
    f32 m_floatSpeedHigh = 3.f;
    f32 m_boostSpeedLow = 2.f;
    f32 m_boostSpeedHigh = 6.f;
    f32 m_riderSpeedLow = 1.f;
    f32 m_riderSpeedHigh = 3.f;
    f32 m_driftSpeedLow = 1.f;
    f32 m_driftSpeedHigh = 3.f;
    f32 m_softRampTime = 0.5f;
    f32 m_softCollisionScale = 1.f;
    f32 m_squashFactor = 0.9f; // 0: never squashed
    i32 m_softFromPhysRadius = 0;
    i32 m_popOnPlayerContact = 0;
    f32 m_driftForce = 0.5f;
    f32 m_warningTime = 1.f;
    f32 m_pulseSpeed = 10.f;
    f32 m_pulseAmplitude = 0.5f;
    f32 m_boostTime = 1.f;
    u32 m_riderSlots = 4;
    f32 m_riderDistance = 1.f;
    i32 m_popInWater = 1;
    f32 m_riderRetakeDelay = 0.2f;
    f32 m_punchImmunity = 0.f;
};

class Bor_AIBubbleDeathBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIBubbleDeathBehavior, AIBehavior)

public:
    static constexpr u32 DeathMarker = 0x3D7EFB87u;
    static constexpr u32 BubbleShapeName = 0x44215721u;
    static constexpr u32 PopFeedbackAction = 0xBCE3AFFAu;
    // Rider slots when no game manager says how many players there are.
    static constexpr u32 DefaultMaxRiders = 4;

    enum Phase { Phase_None = 0, Phase_Enter, Phase_Float, Phase_Pop, Phase_Done, Phase_Held };

    Bor_AIBubbleDeathBehavior();
    ~Bor_AIBubbleDeathBehavior() override;
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void onActivate() override;
    void onActionFinished() override;

    // The band rule: 1 up to low, 0 from high, a line between (equal
    // limits make a step).
    static f32 ramp(f32 v, f32 low, f32 high);
    // The float and drift force for the mover's speed.
    Vec2d computeFloatForce(const Vec2d& speed) const;
    void pop();
    // A bubble held by its maker waits (Phase_Held: no action, no float, no
    // life time) from its activation until startFloat lets it float away.
    void holdUntilFloat() { m_holdOnActivate = 1; }
    void startFloat();
    // The float time (its life) and the horizontal float force, as the
    // bubble's maker gives them.
    void setFloatTime(f32 seconds) { m_lifeTime = seconds; }
    void setFloatForceX(f32 force) { m_driftForce = force; }
    f32 getFloatForceX() const { return m_driftForce; }
    f32 getLifeTime() const { return m_lifeTime; }

    const Bor_AIBubbleDeathBehavior_Template* getBubbleTemplate() const;
    Phase getPhase() const { return m_phase; }
    const char* getPhaseName() const;
    f32 getLifeTimer() const { return m_lifeTimer; }
    f32 getBoostTimer() const { return m_boostTimer; }
    i32 isPopped() const { return m_popped; }
    const Vec2d& getPopDir() const { return m_popDir; }
    u32 getRiderSlotCount() const { return m_riders.size(); }
    u32 getRiderCount() const;
    bool isRider(const ObjectRef& actor) const;
    bool isRetaking(const ObjectRef& actor) const;
    // The stand point of rider slot `slot`.
    Vec2d getRiderPoint(u32 slot) const;
    u32 getPopRewardsSent() const { return m_popRewardsSent; }
    u32 getBubbleRewardsSent() const { return m_bubbleRewardsSent; }
    f32 getFloatTime() const { return m_floatTime; }

private:
    struct Retake {
        ObjectRef m_actor;
        f32 m_delay;
    };

    void startFloating();
    void finishPop();
    void swellStep(f32 dt);
    void floatStep(f32 dt);
    bool squashStep();
    bool waterStep();
    void updatePedestal();
    // True when a player's touch popped it.
    bool softCollisionStep();
    void applyFloatForce();
    void spawnFx();
    void spawnReward(const Vec2d& dir, const ObjectRef& receiver);
    void onPunch(class PunchStim* punch);
    void answerInteraction(class EventInteractionQuery* query);
    void answerPedestal(class Bor_EventQueryPedestalInfo* query);
    i32 findRider(const ObjectRef& actor) const;
    i32 findFreeSlot() const;
    void removeRetake(const ObjectRef& actor);

    StickToPolylinePhysComponent* m_stickPhys;
    PhantomComponent* m_phantomComponent;
    SpawneeGenerator m_fxGenerator;
    Bor_EventSpawnReward* m_popRewardEvent;    // owned copy
    Bor_EventSpawnReward* m_bubbleRewardEvent; // owned copy
    AIAction* m_enterAction;
    AIAction* m_floatAction;
    AIAction* m_popAction;
    f32 m_lifeTimer;
    f32 m_startAngle;
    f32 m_swayTime;
    i32 m_popped;
    Vec2d m_popDir;
    f32 m_softRampTimer;
    i32 m_firstFrame;
    Vector<ObjectRef> m_riders;
    Vector<Retake> m_retakeList;
    f32 m_boostTimer;
    f32 m_immunityTimer;
    f32 m_lifeTime;
    f32 m_driftForce;
    Phase m_phase;
    f32 m_floatTime; // seconds since floating started
    u32 m_popRewardsSent;
    u32 m_bubbleRewardsSent;
    i32 m_holdOnActivate = 0;
};

} // namespace ZOK
