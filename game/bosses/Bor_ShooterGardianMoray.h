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
// While the body swims through a water region's surface, every segment
// of the chain (the nose ahead of the head, the parts, the tail behind the
// last part) and its cross-section that cut the surface send the water
// frieze a splash event (its waves), bubbles rise now and then where one
// of last frame's cuts lies, and the head and the tail splash as they
// enter or leave the water; the leaving splash plays where the segment
// last cut the surface. The death rewards are placed over the screen, a
// third of its width right of its centre (around the boss without a
// camera manager), and fly out of the boss; without a current world they
// are spawned in the boss's own scene, never in none.
//
// Main thread only.
#include "core/container/SafeArray.h"
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "engine/actors/Spawner.h"
#include "game/bosses/Bor_SnakeAIComponent.h"

namespace ZOK {

class Actor;
class PolyLine;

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
    static constexpr u32 WaterRegionType = 0x4B05AAA2u;
    // Effects of the actor's FX controller.
    static constexpr u32 BubbleFx = 0xFD733F6Fu;
    static constexpr u32 HeadSplashFx = 0xC84A4E25u;
    static constexpr u32 TailSplashFx = 0x2CE111A7u;
    // A cut that is not part of the chain: no bubble this frame.
    static constexpr i32 NoSegment = -2;
    typedef SafeArray<i32, 16, MemoryId::mId_SafeArray> SegmentList;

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
    // The frame's water step: the region kept, then its pass.
    void updateWaterStep(f32 dt);
    // The water region after this frame's look (null for none).
    PolyLine* updateWaterRegion();
    // The pass over the region kept; nothing without a water region that
    // belongs to a frieze.
    void updateWater(f32 dt);

    // The water region's polyline when it still resolves.
    PolyLine* getWaterRegion() const;
    f32 getWaterSurface() const { return m_waterSurface; }
    i32 isHeadInWaterLine() const { return m_headInWaterLine; }
    i32 isTailInWaterLine() const { return m_tailInWaterLine; }
    const SegmentList& getBubbleCandidates() const { return m_bubbleCandidates; }
    // Counts for the demo's report and the tests.
    u32 getSplashEventsSent() const { return m_splashEventsSent; }
    u32 getBubblesPlayed() const { return m_bubblesPlayed; }
    u32 getHeadSplashes() const { return m_headSplashes; }
    u32 getTailSplashes() const { return m_tailSplashes; }

    const Bor_ShooterGardianMoray_Template* getGardianTemplate() const;
    i32 isFightTimerStarted() const { return m_fightTimerStarted; }
    i32 isDeathHandled() const { return m_deathHandled; }
    u32 getRewardsSpawned() const { return m_rewardsSpawned; }
    // Stands for the main view's test in tests without a camera.
    void setLastPartVisibleForTest(int visible) { m_forceVisible = visible; }

private:
    Actor* getPartActor(u32 i) const;
    void passWater(f32 dt, const PolyLine* region);

    f32 m_waterSurface = 0.f;
    ObjectRef m_waterRegion;
    f32 m_bubbleTimer = 0.f;
    i32 m_headInWaterLine = 0;
    i32 m_tailInWaterLine = 0;
    SegmentList m_bubbleCandidates;
    Vec2d m_headCrossing; // kept from the last frame that cut the surface
    Vec2d m_tailCrossing;
    u32 m_splashEventsSent = 0;
    u32 m_bubblesPlayed = 0;
    u32 m_headSplashes = 0;
    u32 m_tailSplashes = 0;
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
