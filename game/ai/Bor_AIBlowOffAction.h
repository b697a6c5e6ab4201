#pragma once
// A creature blown away: pushed along the direction it was moving in when
// the action started for the initial time, then along a direction blended
// to straight up over the blend time, then straight up; past the three
// times the action ends (and goes on pushing until its behaviour moves
// on). The push works against its speed and the AI's gravity; the actor's
// angle wobbles. A creature that has not moved (per axis, by more than the
// stuck distance) for longer than the stuck time ends the action too. Its
// clocks run from the action's creation: a second activation goes on from
// where the first left them.
//
// Bor_AIBlowOffAction_Template's fields, after the action's: push force (5),
// speed damping (10), direction wobble frequency (1) and amplitude (0, an
// angle; carried, not applied: the push follows its direction),
// angle wobble frequency (1) and amplitude (0, an angle), initial direction
// time (1), blend-to-up time (1), up time (1), stuck time (1), stuck
// distance (0.00001).
//
// Main thread only; nothing is allocated per frame.
#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class PhysComponent;

class Bor_AIBlowOffAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIBlowOffAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIBlowOffAction_Template, MemoryId::mId_Factory)

public:
    static constexpr u32 DefaultAnim = 0x266BE9D1u;

    Bor_AIBlowOffAction_Template();
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    f32 m_pushForce;
    f32 m_speedDamping;
    f32 m_dirWobbleFrequency;
    Angle m_dirWobbleAmplitude;
    f32 m_angleWobbleFrequency;
    Angle m_angleWobbleAmplitude;
    f32 m_initialDirTime;
    f32 m_blendToUpTime;
    f32 m_upTime;
    f32 m_stuckTime;
    f32 m_stuckDistance;
};

class Bor_AIBlowOffAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(Bor_AIBlowOffAction, AIAction)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActivate() override;
    void update(f32 dt) override;

    // The push direction at a time since the action's creation.
    static Vec2d pushDirection(const Bor_AIBlowOffAction_Template& tpl, const Vec2d& initialDir, f32 time);

    f32 getTime() const { return m_time; }
    f32 getStuckTimer() const { return m_stuckTimer; }
    const Vec2d& getInitialDir() const { return m_initialDir; }

private:
    PhysComponent* m_phys = nullptr;
    f32 m_time = 0.f;
    f32 m_stuckTimer = 0.f;
    Vec2d m_initialDir = Vec2d(0.f, 0.f);
    Vec2d m_lastPos = Vec2d(0.f, 0.f);
};

} // namespace ZOK
