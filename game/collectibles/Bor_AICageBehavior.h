#pragma once
// A cage holding captive Brizzles, the single behaviour of a
// Bor_CageAIComponent. Players break its two locks by punching them (a
// level-0 hit damages a lock, the next breaks it, a strong hit breaks it at
// once) or crush the whole cage; with both locks gone the cage plays its
// smash animation, and at its "MRK_Smash_opens" marker releases its
// Brizzles toward the linked targets (EventSetTarget), then five updates
// later broadcasts Bor_EventShowBrizzleMedal. After the medal cinematic it
// activates its linked page doors and other linked objects. A cage that the
// saved progress marks broken is drawn at the template's alpha, stays
// hittable and shows its standing Brizzles beside the rescue place.
//
// While a cage smashes, s_globalLocksOptOut is 1: no player may join or
// leave (Bor_GameManager::canOptInOptOut).
//
// Bor_AICageBehavior_Template's fields, after the behaviour name: Brizzle
// count (u32), scatter radius, spawn height (floats), released, standing
// Brizzle templates (Paths), a float not read, a third template declared
// with the cage (Path), a float not read, an array of u32 not read, a Vec3d
// not read, last-cage index (int), broken alpha, standing offset (floats),
// medal-time template of an ordinary cage and of the last cage (Paths).
//
// The behaviour's state is run time only (the cage component keeps the
// smashed flag over checkpoints). Draws come from the shared Seeder in the
// order the release lists them. Main thread only.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/math/Vec3d.h"
#include "core/types.h"
#include "engine/actors/Spawner.h"
#include "engine/events/IEventListener.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class Bor_CageAIComponent;
class PunchStim;

class Bor_AICageBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AICageBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AICageBehavior_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    u32 m_brizzleCount = 10;
    f32 m_scatterRadius = 0.4f;
    f32 m_spawnHeight = 0.3f; // times the actor's vertical scale
    Path m_brizzlePath;
    Path m_standingBrizzlePath;
    f32 m_unused6 = 5.f;
    Path m_thirdPath; // declared with the cage, never spawned
    f32 m_unused8 = 0.5f;
    Vector<u32, MemoryId::mId_Vector> m_unused9;
    Vec3d m_unused10 = Vec3d(0.f, 0.f, 0.f);
    i32 m_lastCageIndex = 4;
    f32 m_brokenAlpha = 0.75f;
    f32 m_standingOffset = 0.5f; // horizontal, from the rescue place
    Path m_medalActorPath;
    Path m_lastCageMedalActorPath;
};

class Bor_AICageBehavior : public AIBehavior, public IEventListener {
    ZOK_DECLARE_CLASS_CRC(Bor_AICageBehavior, AIBehavior)

public:
    enum State_t : i32 { State_None = 0, State_Stand = 2, State_Smash = 3, State_Broken = 4 };
    enum LockState : u32 { Lock_Intact = 0, Lock_Damaged = 2, Lock_Broken = 5, Lock_Smashed = 6 };
    enum : u32 { Lock_Left = 0, Lock_Right = 1, LockCount = 2 };
    // Targets collected from the links at most.
    static constexpr u32 MaxTargets = 32;
    // Brizzles one release spawns at most: the template's count is bounded
    // by what the spawner is made to hold at once.
    static constexpr u32 MaxReleasedBrizzles = Spawner::InitialCapacity;
    // Frames the medal event waits after the release.
    static constexpr i32 MedalCountdown = 5;

    static i32 s_globalLocksOptOut;

    Bor_AICageBehavior();
    // Leaves the game-wide listener and the global lock.
    ~Bor_AICageBehavior() override;
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    // --- AIBehavior ---
    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    int isActivatedByEvent(Event*) override { return 0; }
    void onActivate() override {}
    void setData(Event*) override {}
    void onActionFinished() override {}

    // --- the cage's own operations ---
    void resetState();
    void setState(State_t state);
    void setStandInputs();
    void updateLock(u32 lock, u32 value);
    void setCageRumbleAnim(int on);
    void setLockRumbleAnim(u32 lock, int on);
    void processSmashOpenEvent();
    void getBrizzleTargets(SafeArray<ObjectRef>& out, u32 count) const;
    // count entries taken from the k targets in turn (entry i gets target
    // i mod k); none without a target.
    static void handOutTargets(const ObjectRef* targets, u32 k, u32 count, SafeArray<ObjectRef>& out);
    void sendSpawnBrizzlesIfNotAlreadyDone();
    bool isLastCage() const;
    bool isLinkedToForceField() const;
    void sendCloseCageDoor();
    void sendActivationToChangePage(int activate);
    void sendActivationToAfterFX(int activate);
    void sendActivationMessageToMostObjects();
    void setLockOptOut(int optOut);

    // --- state, for the program's frame line and tests ---
    State_t getState() const { return m_state; }
    u32 getLockState(u32 lock) const { return lock < LockCount ? m_lockState[lock] : 0; }
    i32 isLockBusy(u32 lock) const { return lock < LockCount ? m_lockBusy[lock] : 0; }
    u32 getLocksLeft() const;
    i32 getMedalCountdown() const { return m_medalCountdown; }
    i32 isActivationPending() const { return m_activationPending; }
    i32 areStandingBrizzlesSpawned() const { return m_standingSpawned; }
    u32 getReleasedCount() const { return m_releasedCount; }
    const ObjectRef& getAttacker() const { return m_attacker; }
    const SpawneeGenerator& getMedalActorGenerator() const { return m_medalActorGenerator; }

private:
    const Bor_AICageBehavior_Template* getCageTemplate() const;
    void processPunch(PunchStim* stim);
    void broadcastMedal();
    void playAnim(const StringID& name);
    // Frames in half a second at the engine's frame time (60 a second when
    // the frame time is not a positive number).
    static u32 halfSecondFrames();
    // Whether a contact of the stim names the procedural polyline of that
    // animation name.
    bool touches(const PunchStim* stim, const StringID& polyline) const;
    // Spawns count Brizzles from the generator on a disc around origin +
    // offset (turned by angle), each flipped at random; releasing Brizzles
    // also get their targets.
    void spawnBrizzles(SpawneeGenerator& generator, Scene* scene, const Vec3d& origin, const Vec2d& offset, f32 angle,
                       u32 count, const SafeArray<ObjectRef>* targets);

    State_t m_state = State_None;
    u32 m_lockState[LockCount] = {0, 0};
    u32 m_prevLockState[LockCount] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    i32 m_lockBusy[LockCount] = {0, 0};
    u32 m_lastLockHitFrame = 0;
    i32 m_medalCountdown = -1;
    i32 m_activationPending = 0;
    i32 m_standingSpawned = 0;
    i32 m_smashOpened = 0;
    ObjectRef m_attacker;
    i32 m_lockOptOut = 0;
    u32 m_releasedCount = 0;
    Bor_CageAIComponent* m_cageComponent = nullptr;
    SpawneeGenerator m_brizzleGenerator;
    SpawneeGenerator m_standingGenerator;
    SpawneeGenerator m_thirdGenerator;
    SpawneeGenerator m_medalActorGenerator;
    i32 m_listening = 0;
};

} // namespace ZOK
