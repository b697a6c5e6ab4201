#pragma once
// The shooter guardian moray: a snake (Bor_SnakeAIComponent) whose parts
// (Bor_ShooterGardianMorayBodyPart.h) carry two weak points each and turn,
// from the tail end, into a tail the flying players shoot down. The
// component starts the fight timer once, when the last part's actor first
// shows in the main view, reports the death once, sends a shower of death
// rewards out of the boss, and hands the parts the boss health multiplier a
// Bor_EventShooterBossDataSet of kind 1 brings (parts of another class are
// skipped).
//
// Template fields after the snake's: splash speed factor (10), body width
// (5), weak-point width (2), tail length (2) and width (4), nose length (2)
// and head width (4), bubble interval (0.1 s), the death reward actor's
// path, death reward count (1), duration (2 s; 0: all at once), distance
// range ((0, 1)) and angle range ((0, pi)).
//
// Not yet here (WAITS: the guardian moray's arena): the water pass (waves,
// bubbles and splashes where the body cuts a water surface); the rewards
// are placed around the boss rather than over the screen.
//
// Main thread only.
#include "core/file/Path.h"
#include "core/math/Vec2d.h"
#include "engine/actors/Spawner.h"
#include "game/bosses/Bor_SnakeAIComponent.h"

namespace ZOK {

class Bor_ShooterGardianMoray_Template : public Bor_SnakeAIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterGardianMoray_Template, Bor_SnakeAIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterGardianMoray_Template, MemoryId::mId_Factory)

public:
    Bor_ShooterGardianMoray_Template();

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_splashSpeedFactor = 10.f;
    f32 m_bodyWidth = 5.f;
    f32 m_tobbonWidth = 2.f;
    f32 m_tailLength = 2.f;
    f32 m_tailWidth = 4.f;
    f32 m_noseLength = 2.f;
    f32 m_headWidth = 4.f;
    f32 m_bubbleInterval = 0.1f;
    Path m_deathRewardPath;
    u32 m_deathRewardCount = 1;
    f32 m_deathRewardDuration = 2.f;
    Vec2d m_deathRewardDistance;
    Vec2d m_deathRewardAngle;
};

class Bor_ShooterGardianMoray : public Bor_SnakeAIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterGardianMoray, Bor_SnakeAIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterGardianMoray, MemoryId::mId_Factory)

public:
    // The rewards service's fight timer and kill action.
    static constexpr u32 FightTimer = 4;
    static constexpr u32 KillAction = 25;

    Bor_ShooterGardianMoray() = default;
    ~Bor_ShooterGardianMoray() override;
    Bor_ShooterGardianMoray(const Bor_ShooterGardianMoray&) = delete;
    Bor_ShooterGardianMoray& operator=(const Bor_ShooterGardianMoray&) = delete;

    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onEvent(Event* event) override;

    void updateFightTimer();
    void updateDeathReward(f32 dt);
    void spawnDeathReward();

    const Bor_ShooterGardianMoray_Template* getGardianTemplate() const;
    i32 isFightTimerStarted() const { return m_fightTimerStarted; }
    i32 isDeathHandled() const { return m_deathHandled; }
    u32 getRewardsSpawned() const { return m_rewardsSpawned; }
    // Stands for the main view's test in tests without a camera.
    void setLastPartVisibleForTest(int visible) { m_forceVisible = visible; }

private:
    i32 m_deathHandled = 0;
    i32 m_fightTimerStarted = 0;
    i32 m_listening = 0;
    i32 m_forceVisible = -1;
    SpawneeGenerator m_rewardGenerator;
    f32 m_rewardClock = 0.f;
    f32 m_nextRewardTime = 0.f;
    f32 m_lastJitter = 0.f;
    u32 m_rewardsSpawned = 0;
};

} // namespace ZOK
