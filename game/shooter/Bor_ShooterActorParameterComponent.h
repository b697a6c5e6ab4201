#pragma once
// Makes an actor vacuumable in the shooter mode and says what a vacuum does
// with it. A VacuumStim switches the actor to its under-vacuum behaviour,
// shakes it toward the vacuum and fills its gauge (faster near the mouth);
// a full gauge asks the vacuum's owner to take it (Bor_EventShooterVacuumed).
// Once accepted the actor is frozen (no hits, physics or tween) and
// detached; swallowed, it hands its reward to the swallower and may hit it;
// spat, it takes its ejected behaviour. Its stack data, read by the vacuum
// skill, says how many stack units it takes and what a spit brings out. It
// gives its death spawn once when it dies.
//
// Template data only; the component serialises no instance field. Main
// thread only.
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/serialize/SerializeFlags.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/Spawner.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AIBehavior;
class Bor_AIComponent;
class Bor_EventSpawnReward;
class Event;
class FXControllerComponent;
class PhysComponent;
class PunchStim;
class TemplateAIBehavior;
class TweenComponent;
class VacuumStim;

// What the vacuum skill stacks for one swallowed actor. Cooked as an object
// group holding an object group: spawn path, projectile count, unique, stack
// size, do not stack, keep actor, id.
struct Bor_ShooterActorParameter_StackData {
    static constexpr u32 UnsetStackSize = 0xFFFFFFFFu;

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    StringID m_id;                    // stack entries carry it
    Path m_spawnPath;                 // not empty: each entry spawns this when shot
    u32 m_projectileCount = 1;        // entries per swallowed actor with a spawn path
    u32 m_unique = 0;                 // swallowing drops the entries of the same id
    u32 m_stackSize = UnsetStackSize; // units per entry; unset: one unit of kind 0
    i32 m_doNotStack = 0;             // no entry at all
    i32 m_keepActor = 0;              // no entry: disabled rather than retired
};

class Bor_ShooterActorParameterComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterActorParameterComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterActorParameterComponent, MemoryId::mId_Factory)

public:
    enum vacuumFxType : int {
        VacuumFx_InfluenceBegins = 0,
        VacuumFx_InfluenceEnds = 1,
        VacuumFx_Vacuumed = 2,
        VacuumFx_Ejected = 3,
    };
    static constexpr f32 vacuumBlendDuration = 0.2f; // seconds of shake fade
    static constexpr u32 NoFx = 0xFFFFFFFFu;

    Bor_ShooterActorParameterComponent();
    ~Bor_ShooterActorParameterComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType hotReload) override;
    void onBecomeInactive() override;
    void onEvent(Event* event) override;

    // The actor's place without the shake, in its binding space.
    void get2DPosWithoutVacuumInfluence(Vec2d& out) const;

    // --- steps ---
    void reset();
    void onVacuumed();
    bool canChangeToBehavior(AIBehavior* behavior);
    void playVacuumFx(vacuumFxType type);
    void giveDeathReward();
    void updateVacuumGauge(f32 dt);
    void updateVacuumAnim(f32 dt);

    // --- read by the vacuum skill ---
    // The override when there is one, else the template's; null without a
    // template.
    const Bor_ShooterActorParameter_StackData* getStackData() const;
    SpawneeGenerator& getProjectileSpawn() { return m_projectileSpawn; }

    const class Bor_ShooterActorParameterComponent_Template* getParamTemplate() const;

    // --- state, for the owner's tests and the shooter AI ---
    i32 isUnderVacuum() const { return m_underVacuum; }
    i32 isVacuumed() const { return m_vacuumed; }
    const ObjectRef& getVacuumedBy() const { return m_vacuumedBy; }
    const ObjectRef& getVacuumOwner() const { return m_vacuumOwner; }
    f32 getVacuumGauge() const { return m_vacuumGauge; }
    void setVacuumGauge(f32 g) { m_vacuumGauge = g; }
    f32 getCloseness() const { return m_closeness; }
    f32 getShakeTime() const { return m_shakeTime; }
    f32 getShakePhase() const { return m_shakePhase; }
    const Vec2d& getShakeOffset() const { return m_shakeOffset; }
    i32 isRewardGiven() const { return m_rewardGiven; }
    i32 isCounterPending() const { return m_counterPending; }
    const Bor_ShooterActorParameter_StackData* getStackDataOverride() const { return m_stackDataOverride; }
    AIBehavior* getEjectedBehavior() const { return m_ejectedBehavior; }
    AIBehavior* getUnderVacuumBehavior() const { return m_underVacuumBehavior; }
    AIBehavior* getUnderVacuumBehavior2() const { return m_underVacuumBehavior2; }
    AIBehavior* getAspiratedBehavior() const { return m_aspiratedBehavior; }

private:
    void processVacuumStim(VacuumStim* stim);
    void processSwallow(Event* event);
    void processEject(Event* event);
    void askBehaviour(AIBehavior* behavior);
    void askBehaviour(const StringID& name);
    bool isUnderVacuumBehaviorCurrent() const;
    // The actor's binding to a parent, when it has one and it is attached.
    bool hasAttachedBinding() const;
    void deliverHit(const PunchStim* hit, Actor* swallower);
    void moveByOffset(const Vec2d& offset, bool tellPhysics);

    Bor_AIComponent* m_aiComponent;
    PhysComponent* m_physComponent;
    FXControllerComponent* m_fxController;
    TweenComponent* m_tweenComponent;
    AIBehavior* m_underVacuumBehavior;  // field 3
    AIBehavior* m_underVacuumBehavior2; // field 4
    AIBehavior* m_aspiratedBehavior;
    AIBehavior* m_ejectedBehavior;
    i32 m_underVacuum; // a stim touched the actor this frame
    i32 m_underVacuumLastFrame;
    i32 m_vacuumed; // accepted or swallowed
    ObjectRef m_vacuumedBy;
    f32 m_vacuumLength;      // outline length of the last stim
    ObjectRef m_vacuumOwner; // sender of the last stim
    f32 m_vacuumStrength;
    Vec2d m_shakeOffset;
    Vec2d m_shakeDirection; // unit vector toward the owner
    f32 m_shakePhase;       // radians
    f32 m_closeness;        // 1 at the owner, 0 at the vacuum's length
    f32 m_shakeTime;        // 0 to 0.2 seconds
    f32 m_vacuumGauge;
    u32 m_influenceFx;                     // handle of the influence-begins effect
    Bor_EventSpawnReward* m_swallowReward; // owned clone
    SpawneeGenerator m_deathSpawn;
    i32 m_rewardGiven;
    PunchStim* m_swallowHit; // owned clone
    PunchStim* m_counterHit; // owned clone
    i32 m_counterPending;
    Bor_ShooterActorParameter_StackData* m_stackDataOverride; // owned
    SpawneeGenerator m_projectileSpawn;
};

// Fields in this order: the gauge settings (a group in a group: vacuumable,
// threshold near, threshold far), the ejected, under-vacuum, second-choice
// and aspirated behaviours (polymorphic), the counter behaviour name, the
// four effect names (a group), the swallow reward (polymorphic event), the
// death spawn path and count, the stack data, the swallow hit and the counter
// hit (polymorphic events). An event of a class other than the one the field
// expects is dropped once read.
class Bor_ShooterActorParameterComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterActorParameterComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterActorParameterComponent_Template, MemoryId::mId_Factory)

public:
    Bor_ShooterActorParameterComponent_Template() = default;
    ~Bor_ShooterActorParameterComponent_Template() override;
    Bor_ShooterActorParameterComponent_Template(const Bor_ShooterActorParameterComponent_Template&) = delete;
    Bor_ShooterActorParameterComponent_Template& operator=(const Bor_ShooterActorParameterComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_ShooterActorParameterComponent::GetClassCRCStatic(); }

    // Invalid outside 0 to 3.
    StringID getVacuumFXByType(int type) const;

    i32 m_vacuumable = 1;
    f32 m_gaugeThresholdNear = 0.5f; // gauge needed at the mouth
    f32 m_gaugeThresholdFar = 0.8f;  // gauge needed at the vacuum's far end
    TemplateAIBehavior* m_ejectedBehavior = nullptr;
    TemplateAIBehavior* m_underVacuumBehavior2 = nullptr;
    TemplateAIBehavior* m_underVacuumBehavior = nullptr;
    TemplateAIBehavior* m_aspiratedBehavior = nullptr;
    StringID m_counterBehaviorName;
    Bor_EventSpawnReward* m_swallowReward = nullptr;
    Path m_deathSpawnPath;
    u32 m_deathSpawnCount = 1;
    PunchStim* m_swallowHit = nullptr;
    PunchStim* m_counterHit = nullptr;
    StringID m_vacuumFx[4]; // by vacuumFxType
    Bor_ShooterActorParameter_StackData m_stackData;
};

} // namespace ZOK
