#pragma once
// A wave of the shooter mode: a timed spawner that keeps a record of every
// actor it spawned in the current wave and watches them until the wave is
// over. Won when every spawnee is dead or swallowed by a vacuum (and so is
// every wave linked to it): reward actors scattered where the last enemy
// fell (one big per five with both paths), or one reward event for the
// swallower of the last enemy, and linked objects held back as rewards are
// switched on. Lost when a living spawnee leaves the play area for two
// checks in a row, or a linked wave fails: it ends without reward.
//
// Through its actor's links it also pins tagged actors to the n-th spawnee,
// passes its timing to linked timed-spawner AIs, hands every spawnee a
// linked fog's colour and a linked modifier's timing, and may scroll with
// the camera and bind its spawnees to itself. A spawn bank lets a level pick
// the kind of enemy by id, with an event sent to every spawnee.
//
// Bor_ShooterSpawnerComponent_Template's fields, after the timed spawner's:
// the spawn bank (one group), the tween sets (a counted list), camera
// relative, bind spawnees, the small and big reward paths and the reward
// event (tagged). Instance fields after the timing: tween set, spawn id and,
// in scene data only, the camera-relative position.
//
// Main thread only.
#include <cfloat>

#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec3d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Spawner.h"
#include "gameplay/spawn/ActorSpawnComponent.h"
#include "gameplay/spawn/TimedSpawnerComponent.h"

namespace ZOK {

class Bor_EventDynamicFogParamSet;
class Bor_EventShooterSpawnerDataSet;
class Bor_EventSpawnReward;

class Bor_ShooterSpawnerComponent : public TimedSpawnerComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterSpawnerComponent, TimedSpawnerComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterSpawnerComponent, MemoryId::mId_Factory)

public:
    // Link-child tags.
    static constexpr u32 TagBindToSpawnee = 0x5658FFB7u; // int: the 1-based spawnee
    static constexpr u32 TagInitialDelay = 0x099FC5CFu;  // float: a linked spawner AI's delay
    static constexpr u32 TagReward = 0x391B55C8u;        // int: held back until the wave is won
    static constexpr u32 BigRewardWorth = 5;

    struct SpawnedObjData {
        ActorRef m_spawnee;
        i32 m_dead = 0;
        SafeArray<ObjectRef, 4, MemoryId::mId_Gameplay> m_boundActors;
        i32 m_notYetActive = 1;
    };
    struct RewardActor {
        ObjectRef m_actor;
        i32 m_seen = 0;
    };
    struct Bind {
        ObjectRef m_actor;
        u32 m_spawnee = 0;
    };

    Bor_ShooterSpawnerComponent();
    ~Bor_ShooterSpawnerComponent() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;
    void onBecomeInactive() override;
    void onEvent(Event* event) override;
    const Path& getSpawnActorPath() const override;
    void declareSpawnee() override;
    void processStartEvent(Event* event) override;
    void disable() override;

    // --- steps ---
    void onSpawneeCreated(Actor* spawnee);
    static void onSpawneeCreated(Actor* owner, Actor* spawnee);
    void processModifierEvent(Bor_EventShooterSpawnerDataSet* event);
    bool hasAllSpawneeDead();
    bool checkLinkedSpawners();
    void checkActorBindedToSpawnee();
    void activateRewards();
    bool checkRewardsDestruction();
    void clearBinds();
    void applyCamRelativeInitialPos();

    // --- state, for the program's report and the tests ---
    const Vector<SpawnedObjData>& getSpawned() const { return m_spawned; }
    const Vector<RewardActor>& getRewardActors() const { return m_rewardActors; }
    const Vector<Bind>& getBinds() const { return m_binds; }
    bool isTracking() const { return m_tracking; }
    bool isAllDead() const { return m_allDead; }
    bool isRewardPending() const { return m_rewardPending; }
    bool isLinkedFailed() const { return m_linkedFailed; }
    bool isEscaped() const { return m_escaped; }
    bool isRestartGuard() const { return m_restartGuard; }
    bool isKeepUntilGone() const { return m_keepUntilGone; }
    const ActorRef& getLastDeath() const { return m_lastDeath; }
    bool isLastDeathSwallowed() const { return m_lastDeathSwallowed; }
    const Bor_EventSpawnReward* getRewardEvent() const { return m_rewardEvent; }
    const Bor_EventDynamicFogParamSet* getFogEvent() const { return m_fogEvent; }
    const StringID& getTweenSet() const { return m_tweenSet; }
    const StringID& getSpawnId() const { return m_spawnId; }
    void setSpawnId(const StringID& id) { m_spawnId = id; }
    void setTweenSet(const StringID& set) { m_tweenSet = set; }
    const Vec3d& getCamRelativePos() const { return m_camRelativePos; }
    void setCamRelativePos(const Vec3d& pos) { m_camRelativePos = pos; }
    // Waves ended: won (rewards given) and lost, since the program started.
    static u32 s_wavesWon;
    static u32 s_wavesLost;

private:
    const class Bor_ShooterSpawnerComponent_Template* getShooterTemplate() const;
    void releaseBound(SpawnedObjData& record);
    Actor* spawnerActorOf(const ActorRef& ref) const;
    void bindToCamera(Pickable* object);
    void unbindFromCamera(Pickable* object);

    // Instance data.
    StringID m_tweenSet;
    StringID m_spawnId;
    Vec3d m_camRelativePos;

    Vector<SpawnedObjData> m_spawned;
    Vector<ActorRef> m_linkedSpawners;
    Vector<i32> m_linkedDone;
    Vector<ActorRef> m_rewardObjects;
    bool m_rewardPending;
    bool m_tracking;
    bool m_keepUntilGone;
    bool m_linkedFailed;
    bool m_allDead;
    bool m_escaped;
    ActorRef m_lastDeath;
    bool m_lastDeathSwallowed;
    ActorRef m_lastSwallower;
    const ActorSpawnBank_Template::ActorSpawnData* m_spawnEntry;
    Event* m_entryEvent;
    bool m_restartGuard;
    SpawneeGenerator m_smallReward;
    SpawneeGenerator m_bigReward;
    Bor_EventSpawnReward* m_rewardEvent;
    Vector<RewardActor> m_rewardActors;
    ObjectRef m_modifier;
    Vector<Bind> m_binds;
    StringID m_tweenOverride;
    Event* m_startEventCopy;
    Bor_EventDynamicFogParamSet* m_fogEvent;
    bool m_wonCounted;
};

class Bor_ShooterSpawnerComponent_Template : public TimedSpawnerComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterSpawnerComponent_Template, TimedSpawnerComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterSpawnerComponent_Template, MemoryId::mId_Factory)

public:
    Bor_ShooterSpawnerComponent_Template() = default;
    ~Bor_ShooterSpawnerComponent_Template() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_ShooterSpawnerComponent::GetClassCRCStatic(); }
    // Takes ownership, replacing the one held.
    void setRewardEvent(Event* event);

    ActorSpawnBank_Template m_spawnBank;
    Vector<StringID> m_tweenSets;
    i32 m_cameraRelative = 0;
    i32 m_bindSpawnees = 0;
    Path m_smallReward;
    Path m_bigReward;
    Event* m_rewardEvent = nullptr; // owned
};

} // namespace ZOK
