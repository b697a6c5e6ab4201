#pragma once
// A sword fish waiting in its niche, its sword pointed at a target
// sub-anchor (0x35FFD448). When a live player of its depth range enters its
// detection shape it winds up for anticipationDuration, then dashes in a
// straight line at attackSpeed and stops stopDistance short of the target.
// Until it has arrived, the sword's anim polyline (0xEFE6784D) hurts what it
// sweeps: a player at most once per 0.5 s, any other actor every frame.
// While the behaviour runs the fish's mover is off and its phantom does not
// collide; deactivation gives both back.
//
// Bor_AISwordFishBehavior_Template's fields, after the behaviour name:
// idle, anticipation, attack and arrival actions (tagged action templates,
// owned), detection shape (a tagged physics shape, owned; the behaviour
// keeps its own copy), anticipation duration (seconds), a float kept in the
// format, attack speed (units per second), a float kept in the format, stop
// distance.
//
// Scene data only; main thread only.
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "game/ai/Bor_AIGroundBaseBehavior.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {

class PhantomComponent;
class PhysShape;

class Bor_AISwordFishBehavior_Template : public Bor_AIGroundBaseBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AISwordFishBehavior_Template, Bor_AIGroundBaseBehavior_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AISwordFishBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AISwordFishBehavior_Template() = default;
    ~Bor_AISwordFishBehavior_Template() override;
    Bor_AISwordFishBehavior_Template(const Bor_AISwordFishBehavior_Template&) = delete;
    Bor_AISwordFishBehavior_Template& operator=(const Bor_AISwordFishBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_idleAction = nullptr;         // owned
    AIAction_Template* m_anticipationAction = nullptr; // owned
    AIAction_Template* m_attackAction = nullptr;       // owned
    AIAction_Template* m_arrivalAction = nullptr;      // owned
    PhysShape* m_detectionShape = nullptr;             // owned; null: detects nobody
    f32 m_anticipationDuration = 1.f;                  // seconds
    f32 m_unusedFloat1 = 100.f;                        // kept in the format, not read
    f32 m_attackSpeed = 10.f;                          // units per second
    f32 m_unusedFloat2 = 5.f;                          // kept in the format, not read
    f32 m_stopDistance = 2.f;
};

class Bor_AISwordFishBehavior : public Bor_AIGroundBaseBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AISwordFishBehavior, Bor_AIGroundBaseBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AISwordFishBehavior, MemoryId::mId_Factory)

public:
    static constexpr u32 TargetAnchor = 0x35FFD448u;
    static constexpr u32 SwordPolyline = 0xEFE6784Du;
    static constexpr u32 StimFilter = 30;
    static constexpr i32 StimPunchType = 4;
    static constexpr f32 PlayerRehitDelay = 0.5f; // seconds
    static constexpr u32 MaxMemory = 15;

    Bor_AISwordFishBehavior() = default;
    ~Bor_AISwordFishBehavior() override;

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorBecomeActive() override;
    void update(f32 dt) override;
    void onActivate() override;
    void onDeactivate() override;

    bool checkDetection();
    void startAnticipation();
    void updateAttack(f32 dt);
    void updateStim(f32 dt);

    const Vec3d& getAttackTarget() const { return m_attackTarget; }
    f32 getTimer() const { return m_timer; }
    const PhysShape* getDetectionShape() const { return m_detectionShape; }
    u32 getHitMemoryCount() const { return m_hitMemoryCount; }
    AIAction* getIdleAction() const { return m_idleAction; }
    AIAction* getAnticipationAction() const { return m_anticipationAction; }
    AIAction* getAttackAction() const { return m_attackAction; }
    AIAction* getArrivalAction() const { return m_arrivalAction; }

private:
    struct Memory {
        ObjectRef actor;
        f32 delay;
    };
    const Bor_AISwordFishBehavior_Template* getSwordTemplate() const;
    void orientToTarget();

    AIAction* m_idleAction = nullptr;
    AIAction* m_anticipationAction = nullptr;
    AIAction* m_attackAction = nullptr;
    AIAction* m_arrivalAction = nullptr;
    PhysShape* m_detectionShape = nullptr; // owned copy
    f32 m_timer = 0.f;
    f32 m_savedGravityMultiplier = 1.f;
    AIUtils::HitShape m_hitShape;
    Memory m_hitMemory[MaxMemory];
    u32 m_hitMemoryCount = 0;
    PhantomComponent* m_phantom = nullptr;
    Vec3d m_attackTarget;
    Vec2d m_previousPosition;
};

} // namespace ZOK
